// The module's print dialog: the platform's dialog with the group of the presentation's print
// contents below it.

#include <printnav/printdialog.hxx>

#include <viewshell/optpoolitems.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/lstbox.hxx>

#include <algorithm>
#include <iterator>

namespace
{
// Builds eleven controls for a presentation, fills them from the print options and reads them
// back. The constructor stores them in maControls in the order of their ids, and the getters fetch
// them through that array. Init sets the selections and connects one handler; a later change runs
// UpdateControls, which enables what the choice needs and picks the picture number. FillOptions
// writes the selections into an option item and tells whether something differed. For a drawing
// the constructor stops early, the array stays null, and Init, UpdateControls and FillOptions
// return at once.
constexpr sal_uInt16 MODULE_PRESENTATION = 2;
constexpr sal_uInt16 MODULE_DRAWING = 3;
constexpr long APPFONT_HEIGHT = 130; // the group's height in application-font units
constexpr long ROW = 24;
constexpr long MARGIN = 8;
constexpr long LABEL_WIDTH = 120;
// Slides per handout for the entries of list 5.
constexpr sal_uInt16 HANDOUT_PAGES[] = {1, 2, 3, 4, 6, 9};
constexpr sal_uInt16 HANDOUT_ENTRY_MANY = 3; // from 4 a page the order matters
constexpr sal_uInt16 PORTRAIT_PICTURES = 20501;
constexpr sal_uInt16 LANDSCAPE_PICTURES = 20401;

template <class T> T* as(const std::shared_ptr<Control>& p)
{
    // Null both for an empty pointer, as in a drawing's dialog, and for a control of another type.
    return dynamic_cast<T*>(p.get());
}

// The entry of list 5 for a number of slides a page: 5 shows as 6, unknown counts as 9.
sal_uInt16 handoutEntryOf(sal_uInt16 nPages)
{
    if (nPages == 5)
        nPages = 6;
    // Traced: 4 gives entry 3, 5 has become 6 and gives entry 4, and 7 is not in the table and
    // gives the last entry, 5.
    const auto* pAt = std::find(std::begin(HANDOUT_PAGES), std::end(HANDOUT_PAGES), nPages);
    return pAt == std::end(HANDOUT_PAGES) ? sal_uInt16(std::size(HANDOUT_PAGES) - 1)
                                          : sal_uInt16(pAt - HANDOUT_PAGES);
}

// The slides a page of an entry of list 5; no entry (or entry 4) is 6.
sal_uInt16 handoutPagesOf(sal_uInt16 nEntry)
{
    return nEntry < std::size(HANDOUT_PAGES) ? HANDOUT_PAGES[nEntry] : sal_uInt16(6);
}

// An entry position that a list without selection gives.
sal_uInt16 selected(const ListBox* pList)
{
    return pList && pList->GetSelectEntryCount() ? pList->GetSelectEntryPos()
                                                 : LISTBOX_ENTRY_NOTFOUND;
}
} // namespace

QdPrintDialog* QdPrintDialog::Create(::Window* pParent, bool bPresentation)
{
    // The constructor is private, so this is the way to get a dialog; the caller owns the result.
    return new QdPrintDialog(pParent, bPresentation);
}

QdPrintDialog::QdPrintDialog(::Window* pParent, bool bPresentation)
    : PrintDialog(pParent, bPresentation ? MODULE_PRESENTATION : MODULE_DRAWING),
      mbPresentation(bPresentation)
{
    // A drawing's dialog keeps null pointers in maControls, so code that dereferences a control
    // must first check mbPresentation.
    if (!bPresentation)
        return;
    // The group's height: 130 application-font units (2 pixels each) below the platform's.
    const long nTop = AddExtraHeight(APPFONT_HEIGHT * 2);
    const long nWidth = GetContentWidth();
    // Three margins: left of the label, between label and field, and right of the field. With a
    // width of 400 the field is 256 wide, starts at 136 and ends at 392.
    const long nField = nWidth - LABEL_WIDTH - 3 * MARGIN;
    const auto place = [](Control& r, long x, long y, long w, long h)
    {
        r.SetPosSizePixel(Point(x, y), Size(w, h));
        r.Show();
    };
    const long x0 = MARGIN, x1 = 2 * MARGIN + LABEL_WIDTH;
    // Rows are 28 pixels apart, and row 0 is left to the heading. Row 4 starts 120 below nTop and
    // ends at 144, inside the 260 pixels added.
    const auto row = [nTop](int n) { return nTop + MARGIN + n * (ROW + MARGIN / 2); };

    auto pGroup = std::make_shared<FixedLine>(this);
    pGroup->SetText(rtl::OUString(u"Contents"));
    place(*pGroup, x0, nTop, nWidth, ROW / 2);
    auto pContentLabel = std::make_shared<FixedText>(this);
    pContentLabel->SetText(rtl::OUString(u"Content:"));
    place(*pContentLabel, x0, row(1), LABEL_WIDTH, ROW);
    auto pContent = std::make_shared<ListBox>(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN);
    // The order has to match QdPrintContent, because selections are compared with its values by
    // position.
    for (const char16_t* p : {u"Slides", u"Handouts", u"Notes", u"Outline"})
        pContent->InsertEntry(rtl::OUString(p));
    place(*pContent, x1, row(1), nField, ROW);
    auto pSlidesLabel = std::make_shared<FixedText>(this);
    pSlidesLabel->SetText(rtl::OUString(u"Slides per page:"));
    place(*pSlidesLabel, x0, row(2), LABEL_WIDTH, ROW);
    auto pSlides = std::make_shared<ListBox>(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN);
    // Filled from the table that handoutEntryOf and handoutPagesOf use, so an entry's position is
    // also its index there.
    for (sal_uInt16 n : HANDOUT_PAGES)
        pSlides->InsertEntry(rtl::OUString::number(n));
    place(*pSlides, x1, row(2), 60, ROW);
    auto pOrderLabel = std::make_shared<FixedText>(this);
    pOrderLabel->SetText(rtl::OUString(u"Order:"));
    place(*pOrderLabel, x0, row(3), LABEL_WIDTH, ROW);
    // WB_GROUP stands on the first button only: it opens the group that the second one joins,
    // which makes the two exclude each other.
    auto pHorizontal = std::make_shared<RadioButton>(this, WB_TABSTOP | WB_GROUP);
    pHorizontal->SetText(rtl::OUString(u"Left to right"));
    place(*pHorizontal, x1, row(3), nField / 2, ROW);
    auto pVertical = std::make_shared<RadioButton>(this, WB_TABSTOP);
    pVertical->SetText(rtl::OUString(u"Top to bottom"));
    place(*pVertical, x1 + nField / 2, row(3), nField / 2, ROW);
    auto pPicture = std::make_shared<FixedImage>(this);
    place(*pPicture, x1 + 80, row(2), 40, ROW);
    auto pQualityLabel = std::make_shared<FixedText>(this);
    pQualityLabel->SetText(rtl::OUString(u"Quality:"));
    place(*pQualityLabel, x0, row(4), LABEL_WIDTH, ROW);
    auto pQuality = std::make_shared<ListBox>(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN);
    for (const char16_t* p : {u"Colour", u"Greyscale", u"Black and white"})
        pQuality->InsertEntry(rtl::OUString(p));
    place(*pQuality, x1, row(4), nField, ROW);

    // The order must follow QdPrintControl, since a control is found at its id minus one. A new
    // control needs its place here, its id there and a higher CONTROL_COUNT.
    maControls = {pGroup,      pContentLabel, pContent, pSlidesLabel,  pSlides, pOrderLabel,
                  pHorizontal, pVertical,     pPicture, pQualityLabel, pQuality};
    for (sal_uInt16 i = 0; i < CONTROL_COUNT; ++i)
        maControls[i]->SetId(sal_uInt16(i + 1));
}

QdPrintDialog::~QdPrintDialog() = default;

Control* QdPrintDialog::GetQdControl(sal_uInt16 nId) const
{
    // Ids start at 1, so id 11 is the last and reads index 10; 0 would otherwise wrap around to a
    // huge index.
    return nId >= 1 && nId <= CONTROL_COUNT ? maControls[nId - 1].get() : nullptr;
}

ListBox* QdPrintDialog::GetContentList() const
{
    return as<ListBox>(maControls[QDPRINT_CONTENT - 1]);
}

ListBox* QdPrintDialog::GetSlidesPerPageList() const
{
    return as<ListBox>(maControls[QDPRINT_SLIDES_PER_PAGE - 1]);
}

ListBox* QdPrintDialog::GetQualityList() const
{
    return as<ListBox>(maControls[QDPRINT_QUALITY - 1]);
}

RadioButton* QdPrintDialog::GetOrderButton(bool bHorizontal) const
{
    return as<RadioButton>(maControls[(bHorizontal ? QDPRINT_HORIZONTAL : QDPRINT_VERTICAL) - 1]);
}

void QdPrintDialog::Init(const QdOptionsPrintItem* pItem)
{
    if (!mbPresentation)
        return;
    // These values stand when there is no item: slides, six to a handout, left to right.
    bool bDraw = true, bHandout = false, bNotes = false, bOutline = false, bHorizontal = true;
    sal_uInt16 nPages = 6;
    if (pItem)
    {
        const QdOptionsPrint& r = pItem->GetOptionsPrint();
        bDraw = r.IsDraw();
        bHandout = r.IsHandout();
        bNotes = r.IsNotes();
        bOutline = r.IsOutline();
        nPages = r.GetHandoutPages();
        bHorizontal = r.IsHandoutHorizontal();
    }
    // The list takes one entry while the options hold four separate flags, so the first set flag
    // wins: with handouts and notes both set, handouts is selected. No flag at all means slides.
    const sal_uInt16 nContent = bDraw      ? QDPRINT_CONTENT_SLIDES
                                : bHandout ? QDPRINT_CONTENT_HANDOUTS
                                : bNotes   ? QDPRINT_CONTENT_NOTES
                                : bOutline ? QDPRINT_CONTENT_OUTLINE
                                           : QDPRINT_CONTENT_SLIDES;
    GetContentList()->SelectEntryPos(nContent);
    GetSlidesPerPageList()->SelectEntryPos(handoutEntryOf(nPages));
    GetOrderButton(bHorizontal)->Check();
    LoadImages();
    // One handler serves the three lists and both buttons, because UpdateControls reads the whole
    // state again and does not need to know which control changed.
    const Link aChange = LINK(this, QdPrintDialog, ChangeHdl);
    GetContentList()->SetSelectHdl(aChange);
    GetSlidesPerPageList()->SetSelectHdl(aChange);
    GetQualityList()->SetSelectHdl(aChange);
    GetOrderButton(true)->SetClickHdl(aChange);
    GetOrderButton(false)->SetClickHdl(aChange);
    // The quality always starts at colour, whatever the options say.
    GetQualityList()->SelectEntryPos(0);
    // Brings the enabled state and the picture number in line with the selections just made.
    UpdateControls();
}

void QdPrintDialog::LoadImages()
{
    // The layout pictures are bitmap resources the module does not ship: the lists stay empty
    // and the image control shows none.
    const sal_uInt16 nFirst = mbHandoutLandscape ? LANDSCAPE_PICTURES : PORTRAIT_PICTURES;
    (void)nFirst;
    maImages.fill(nullptr);
    maImagesHC.fill(nullptr);
}

void QdPrintDialog::UpdateControls()
{
    if (!mbPresentation)
        return;
    const sal_uInt16 nEntry = selected(GetSlidesPerPageList());
    const bool bHandout = selected(GetContentList()) == QDPRINT_CONTENT_HANDOUTS;
    // The order of the slides counts only for handouts with at least four slides, which is entry 3
    // or higher.
    const bool bMany = bHandout && nEntry != LISTBOX_ENTRY_NOTFOUND && nEntry >= HANDOUT_ENTRY_MANY;
    for (sal_uInt16 nId : {QDPRINT_GROUP, QDPRINT_SLIDES_LABEL, QDPRINT_SLIDES_PER_PAGE})
        GetQdControl(nId)->Enable(bHandout);
    for (sal_uInt16 nId : {QDPRINT_ORDER_LABEL, QDPRINT_HORIZONTAL, QDPRINT_VERTICAL})
        GetQdControl(nId)->Enable(bMany);
    Control* pPicture = GetQdControl(QDPRINT_PICTURE);
    pPicture->Show();
    // Reset first, so that the early return below leaves no picture from an earlier selection.
    mnShownPicture = -1;
    if (nEntry == LISTBOX_ENTRY_NOTFOUND || nEntry > 5)
        return;
    // Pictures 0 to 5 belong to the entries, 6 to 8 to the top-to-bottom variants of entries 3 to
    // 5. Six slides a page is entry 4: picture 4 from left to right, 7 from top to bottom. The
    // highest, 5 + 3 = 8, is the last of PICTURE_COUNT.
    mnShownPicture = nEntry + (bMany && !GetOrderButton(true)->IsChecked() ? 3 : 0);
}

IMPL_LINK(QdPrintDialog, ChangeHdl, void*, /*pCaller*/)
{
    UpdateControls();
    return 0;
}

bool QdPrintDialog::FillOptions(QdOptionsPrintItem& rItem) const
{
    if (!mbPresentation)
        return false;
    QdOptionsPrint& r = rItem.GetOptionsPrint();
    bool bChanged = false;
    // Calls the setter only on a difference, so bChanged stays false when the controls match the
    // item.
    const auto set = [&bChanged](bool bOld, bool bNew, auto&& aSetter)
    {
        if (bOld != bNew)
        {
            aSetter(bNew);
            bChanged = true;
        }
    };
    // Slides is whatever is none of the other three, so a list without selection counts as slides
    // and exactly one of the four flags is set afterwards.
    const sal_uInt16 e = selected(GetContentList());
    set(r.IsDraw(),
        e != QDPRINT_CONTENT_HANDOUTS && e != QDPRINT_CONTENT_NOTES && e != QDPRINT_CONTENT_OUTLINE,
        [&r](bool b) { r.SetDraw(b); });
    set(r.IsNotes(), e == QDPRINT_CONTENT_NOTES, [&r](bool b) { r.SetNotes(b); });
    set(r.IsHandout(), e == QDPRINT_CONTENT_HANDOUTS, [&r](bool b) { r.SetHandout(b); });
    set(r.IsOutline(), e == QDPRINT_CONTENT_OUTLINE, [&r](bool b) { r.SetOutline(b); });
    // An item holding 5 was shown as 6, so it is written back as 6 and reported as a change even
    // if the user touched nothing.
    const sal_uInt16 nPages = handoutPagesOf(selected(GetSlidesPerPageList()));
    if (r.GetHandoutPages() != nPages)
    {
        r.SetHandoutPages(nPages);
        bChanged = true;
    }
    set(r.IsHandoutHorizontal(), GetOrderButton(true)->IsChecked(),
        [&r](bool b) { r.SetHandoutHorizontal(b); });
    const sal_uInt16 nQuality = selected(GetQualityList());
    // Without a selection the quality is entry 0, colour, the one Init selects.
    const sal_uInt16 nNewQuality = nQuality == LISTBOX_ENTRY_NOTFOUND ? 0 : nQuality;
    if (r.GetOutputQuality() != nNewQuality)
    {
        r.SetOutputQuality(nNewQuality);
        bChanged = true;
    }
    return bChanged;
}
