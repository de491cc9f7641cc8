// The HTML publishing dialog: its controls laid out, kept consistent with the mode chosen, and read
// back as the export's filter data.

#include <dialogs/pubdlg.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <shapekit/dlgcontrols.hxx>

#include <vector>

namespace qd
{
namespace
{
namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
using rtl::OUString;
using shapekit::placeControl;

// The layout grid, in pixels: row n of a page starts at 12 + 26 * n. Rows 0 to 7 fit, the last at
// 194, and the buttons follow below them at 228.
constexpr long ROW = 26;
constexpr long LEFT = 12;
constexpr long LABEL_WIDTH = 130;
constexpr long FIELD_WIDTH = 220;
// The rows a page of the dialog has room for.
constexpr long PAGE_ROWS = 8;

// The image formats in the list's order; their positions are the export's format numbers.
constexpr const char16_t* FORMATS[] = {u"GIF", u"JPEG", u"PNG"};
// An index into FORMATS, so it has to move with the entry if the list is reordered. It sets the
// first selection, the fallback and when the quality applies.
constexpr sal_uInt16 FORMAT_JPEG = 1;

// Places a label with its edit field to the right and returns the field. The field takes the
// label's id plus one, so in the enum each ED_ id must directly follow its FT_ id. Rows may be
// fractions: row 3.5 gives 12 + 91 = 103.
Edit* placeLabelled(Window* pParent, sal_uInt16 nLabel, double fRow, const char16_t* pLabel,
                    long nX = LEFT)
{
    const long nY = 12 + long(ROW * fRow);
    placeControl<FixedText>(pParent, nLabel, nX, nY, LABEL_WIDTH, 20, pLabel);
    return placeControl<Edit>(pParent, sal_uInt16(nLabel + 1), nX + LABEL_WIDTH, nY, FIELD_WIDTH,
                              22);
}

// Every entry carries the same handle, -1, so only the name tells one option from another.
beans::PropertyValue value(const char16_t* pName, const orv::Any& rValue)
{
    beans::PropertyValue a;
    a.Name = pName;
    a.Handle = -1;
    a.Value = rValue;
    return a;
}
} // namespace

// All controls are children of the dialog itself, and the four pages lie over each other at the
// same coordinates. They are placed first, then assigned to pages, and only then is a page shown
// and the enabling worked out.
QdPublishingDlg::QdPublishingDlg(Window* pParent, bool bPresentation)
    : ModalDialog(pParent), mbPresentation(bPresentation), maPages(PAGE_COUNT)
{
    SetText(OUString(u"HTML Export"));
    SetOutputSizePixel(Size(LEFT + LABEL_WIDTH + FIELD_WIDTH + 12, 12 + ROW * PAGE_ROWS + 40));

    // Page 1, the publishing modes, in the order of the export's mode numbers but the last two:
    // the export counts WebCast as 2 and the kiosk pages as 3.
    placeControl<FixedLine>(this, FL_MODE, LEFT, 12, 340, 20, u"Publication type");
    placeControl<RadioButton>(this, RB_STANDARD, LEFT, 12 + ROW, 340, 20, u"~Standard HTML format")
        ->Check();
    placeControl<RadioButton>(this, RB_FRAMES, LEFT, 12 + ROW * 2, 340, 20,
                              u"Standard HTML with ~frames");
    placeControl<RadioButton>(this, RB_KIOSK, LEFT, 12 + ROW * 3, 340, 20, u"~Automatic");
    placeControl<RadioButton>(this, RB_WEBCAST, LEFT, 12 + ROW * 4, 340, 20, u"~WebCast");
    // The handlers are set after the first button is checked, so that Check cannot reach
    // UpdateControls while the controls it looks up are still missing.
    for (sal_uInt16 nId : {RB_STANDARD, RB_FRAMES, RB_KIOSK, RB_WEBCAST})
        GetControl<RadioButton>(nId)->SetToggleHdl(LINK(this, QdPublishingDlg, ModeHdl));

    // Page 2, the slides: the image format and width side by side, each list showing all its
    // entries, and what goes with the slides.
    constexpr long LIST_HEIGHT = 3 * 18 + 4;
    placeControl<FixedText>(this, FT_FORMAT, LEFT, 12, 150, 20, u"~Images");
    ListBox* pFormat = placeControl<ListBox>(this, LB_FORMAT, LEFT, 12 + ROW, 150, LIST_HEIGHT);
    for (const char16_t* pFormatName : FORMATS)
        pFormat->InsertEntry(pFormatName);
    pFormat->SelectEntryPos(FORMAT_JPEG);
    // Set after the preselection for the same reason as the mode buttons' handler. The format
    // shares that handler because it decides whether the quality can be edited.
    pFormat->SetSelectHdl(LINK(this, QdPublishingDlg, ModeHdl));
    placeControl<FixedText>(this, FT_WIDTH, LEFT + 170, 12, 170, 20, u"~Resolution");
    ListBox* pWidth = placeControl<ListBox>(this, LB_WIDTH, LEFT + 170, 12 + ROW, 170, LIST_HEIGHT);
    // The text is for display only. GetFeatureSequence takes the position and looks it up in
    // WIDTHS, so entries must keep that order.
    for (sal_Int32 nWidth : WIDTHS)
        pWidth->InsertEntry(OUString::number(nWidth) + u" pixels wide");
    pWidth->SelectEntryPos(0);
    // Row 3.5 starts at 103, clear of the two lists, which end at 38 + 58 = 96. The quality is
    // free text and is exported as typed, percent sign included.
    placeLabelled(this, FT_COMPRESSION, 3.5, u"~Quality")->SetText(OUString(u"75%"));
    placeControl<CheckBox>(this, CBX_DOWNLOAD, LEFT, 12 + ROW * 5, 340, 20,
                           u"Link to a ~copy of the original presentation");
    placeControl<CheckBox>(this, CBX_HIDDEN, LEFT, 12 + ROW * 6, 340, 20, u"Export ~hidden slides")
        ->Check();
    placeControl<CheckBox>(this, CBX_SOUND, LEFT, 12 + ROW * 7, 170, 20, u"Slide ~sounds")
        ->Check(bPresentation);
    placeControl<CheckBox>(this, CBX_DOC_COLORS, LEFT + 170, 12 + ROW * 7, 170, 20,
                           u"~Document colours");

    // Page 3, the title page and its lines.
    placeControl<CheckBox>(this, CBX_CONTENTS, LEFT, 12, 340, 20, u"Create ~title page");
    placeControl<CheckBox>(this, CBX_NOTES, LEFT, 12 + ROW, 340, 20, u"Show ~notes");
    placeLabelled(this, FT_AUTHOR, 2, u"A~uthor");
    placeLabelled(this, FT_EMAIL, 3, u"~E-mail address");
    placeLabelled(this, FT_HOMEPAGE, 4, u"Your ~homepage");
    placeLabelled(this, FT_USER_TEXT, 5, u"Further ~information");

    // Page 4, the kiosk's timing and the WebCast scripts: only for those modes.
    placeControl<FixedText>(this, FT_DURATION, LEFT, 12, LABEL_WIDTH, 20, u"Slide ~view time (s)");
    NumericField* pDuration =
        placeControl<NumericField>(this, NUM_DURATION, LEFT + LABEL_WIDTH, 12, 80, 22);
    // Zero is allowed and stands for no view time; GetFeatureSequence then leaves the duration
    // out.
    pDuration->SetMin(0);
    pDuration->SetMax(3600);
    pDuration->SetValue(0);
    placeControl<CheckBox>(this, CBX_ENDLESS, LEFT, 12 + ROW, 340, 20, u"~Endless")->Check();
    placeControl<RadioButton>(this, RB_ASP, LEFT, 12 + ROW * 3, 100, 20, u"~ASP")->Check();
    placeControl<RadioButton>(this, RB_PERL, LEFT + 110, 12 + ROW * 3, 100, 20, u"~Perl");
    placeLabelled(this, FT_CGI_URL, 4, u"URL for ~listeners");
    placeLabelled(this, FT_TARGET_URL, 5, u"URL for ~presentation");
    placeLabelled(this, FT_INDEX_URL, 6, u"~Index file name");

    const long nButtons = 12 + ROW * PAGE_ROWS + 8;
    const long nRight = LEFT + LABEL_WIDTH + FIELD_WIDTH;
    placeControl<PushButton>(this, BTN_BACK, nRight - 320, nButtons, 72, 24, u"<< ~Back")
        ->SetClickHdl(LINK(this, QdPublishingDlg, PageHdl));
    placeControl<PushButton>(this, BTN_NEXT, nRight - 240, nButtons, 72, 24, u"~Next >>")
        ->SetClickHdl(LINK(this, QdPublishingDlg, PageHdl));
    placeControl<OKButton>(this, BTN_OK, nRight - 160, nButtons, 72, 24, u"~Create");
    placeControl<CancelButton>(this, BTN_CANCEL, nRight - 72, nButtons, 72, 24, u"Cancel");

    // Each row lists one page's controls, in page order. A new control has to be added here as
    // well as placed above, or it belongs to no page. The four buttons are left out on purpose, as
    // they serve all pages.
    const std::initializer_list<sal_uInt16> aPageControls[PAGE_COUNT] = {
        {FL_MODE, RB_STANDARD, RB_FRAMES, RB_KIOSK, RB_WEBCAST},
        {FT_FORMAT, LB_FORMAT, FT_WIDTH, LB_WIDTH, FT_COMPRESSION, ED_COMPRESSION, CBX_DOWNLOAD,
         CBX_HIDDEN, CBX_SOUND, CBX_DOC_COLORS},
        {CBX_CONTENTS, CBX_NOTES, FT_AUTHOR, ED_AUTHOR, FT_EMAIL, ED_EMAIL, FT_HOMEPAGE,
         ED_HOMEPAGE, FT_USER_TEXT, ED_USER_TEXT},
        {FT_DURATION, NUM_DURATION, CBX_ENDLESS, RB_ASP, RB_PERL, FT_CGI_URL, ED_CGI_URL,
         FT_TARGET_URL, ED_TARGET_URL, FT_INDEX_URL, ED_INDEX_URL}};
    // The array counts from 0 and the pages from 1, hence the added one. Each id must have been
    // placed by now, since the lookup's result is used unchecked.
    for (int nPage = 0; nPage < PAGE_COUNT; ++nPage)
        for (sal_uInt16 nId : aPageControls[nPage])
            maPages.InsertControl(nPage + 1, static_cast<Control*>(FindChildById(nId)));
    // The page is chosen before the update, because Back and Next are enabled by the current page.
    maPages.GotoPage(1);
    UpdateControls();
}

// The sender is ignored, so radio buttons and the format list can share this handler.
IMPL_LINK_NOARG(QdPublishingDlg, ModeHdl)
{
    UpdateControls();
    return 0;
}

// Any button other than Next goes back. The update that follows sets Back and Next for the page
// reached.
IMPL_LINK(QdPublishingDlg, PageHdl, PushButton*, pButton)
{
    if (pButton == GetControl<PushButton>(BTN_NEXT))
        maPages.NextPage();
    else
        maPages.PreviousPage();
    UpdateControls();
    return 0;
}

// Only what the chosen mode and format use can be changed.
void QdPublishingDlg::UpdateControls()
{
    // Everything is worked out afresh from the controls and nothing is remembered between calls,
    // so this can run any number of times. For the standard and frames modes both flags are false.
    const bool bKiosk = GetControl<RadioButton>(RB_KIOSK)->IsChecked();
    const bool bWebCast = GetControl<RadioButton>(RB_WEBCAST)->IsChecked();
    // the last page holds the settings of those two modes only
    if (bKiosk || bWebCast)
        maPages.EnablePage(PAGE_COUNT);
    else
        maPages.DisablePage(PAGE_COUNT);
    for (sal_uInt16 nId : {FT_DURATION, NUM_DURATION, CBX_ENDLESS})
        FindChildById(nId)->Enable(bKiosk);
    for (sal_uInt16 nId : {RB_ASP, RB_PERL, FT_CGI_URL, ED_CGI_URL, FT_TARGET_URL, ED_TARGET_URL,
                           FT_INDEX_URL, ED_INDEX_URL})
        FindChildById(nId)->Enable(bWebCast);
    // The kiosk pages have neither a contents page nor notes; a drawing has no notes or sounds.
    GetControl<CheckBox>(CBX_CONTENTS)->Enable(!bKiosk);
    // A drawing never gets notes; a presentation gets them in every mode but the kiosk's.
    GetControl<CheckBox>(CBX_NOTES)->Enable(mbPresentation && !bKiosk);
    GetControl<CheckBox>(CBX_SOUND)->Enable(mbPresentation);
    // This compares list positions, not names; GIF is 0, JPEG 1 and PNG 2.
    const bool bJpeg = GetControl<ListBox>(LB_FORMAT)->GetSelectEntryPos() == FORMAT_JPEG;
    FindChildById(FT_COMPRESSION)->Enable(bJpeg);
    FindChildById(ED_COMPRESSION)->Enable(bJpeg);
    // Asked after the last page was enabled or disabled above, since that can change which page is
    // the last.
    GetControl<PushButton>(BTN_BACK)->Enable(!maPages.IsFirstPage());
    GetControl<PushButton>(BTN_NEXT)->Enable(!maPages.IsLastPage());
}

// Pages the user never visited count too: their controls exist from the constructor on and give
// their starting values.
orv::Sequence<beans::PropertyValue> QdPublishingDlg::GetFeatureSequence() const
{
    const auto checked = [this](sal_uInt16 nId) { return GetControl<CheckBox>(nId)->IsChecked(); };
    const auto text = [this](sal_uInt16 nId) { return GetControl<Edit>(nId)->GetText(); };
    // The standard mode is not tested for; it is the 0 that stays when no other button is checked.
    sal_Int32 nMode = 0;
    if (GetControl<RadioButton>(RB_FRAMES)->IsChecked())
        nMode = 1;
    else if (GetControl<RadioButton>(RB_WEBCAST)->IsChecked())
        nMode = 2;
    else if (GetControl<RadioButton>(RB_KIOSK)->IsChecked())
        nMode = 3;
    // These are positions, not values, and are checked against the arrays below. Width position 2
    // gives 1024, while a position past the end falls back to 640, and for the format to JPEG.
    const sal_uInt16 nFormat = GetControl<ListBox>(LB_FORMAT)->GetSelectEntryPos();
    const sal_uInt16 nWidth = GetControl<ListBox>(LB_WIDTH)->GetSelectEntryPos();

    std::vector<beans::PropertyValue> aValues{
        value(u"PublishMode", orv::Any(nMode)),
        value(u"Format", orv::Any(sal_Int32(nFormat < std::size(FORMATS) ? nFormat : FORMAT_JPEG))),
        value(u"Width", orv::Any(nWidth < std::size(WIDTHS) ? WIDTHS[nWidth] : WIDTHS[0])),
        value(u"IsExportContentsPage", orv::Any(checked(CBX_CONTENTS))),
        value(u"EnableDownload", orv::Any(checked(CBX_DOWNLOAD))),
        value(u"HiddenSlides", orv::Any(checked(CBX_HIDDEN))),
        value(u"IsUseDocumentColors", orv::Any(checked(CBX_DOC_COLORS))),
        value(u"Author", orv::Any(text(ED_AUTHOR))),
        value(u"EMail", orv::Any(text(ED_EMAIL))),
        value(u"HomepageURL", orv::Any(text(ED_HOMEPAGE))),
        value(u"UserText", orv::Any(text(ED_USER_TEXT))),
    };
    // For GIF and PNG the entry is missing altogether, whatever the disabled field still holds.
    if (nFormat == FORMAT_JPEG)
        aValues.push_back(value(u"Compression", orv::Any(text(ED_COMPRESSION))));
    // For a drawing the two names are left out rather than sent as false.
    if (mbPresentation)
    {
        aValues.push_back(value(u"IsExportNotes", orv::Any(checked(CBX_NOTES))));
        aValues.push_back(value(u"SlideSound", orv::Any(checked(CBX_SOUND))));
    }
    if (nMode == 3)
    {
        // No view time: each slide keeps its own timing.
        const sal_Int64 nSeconds = GetControl<NumericField>(NUM_DURATION)->GetValue();
        // A time of 15 is sent as 15, and 0 sends no entry. The field's maximum of 3600 keeps the
        // cast to 32 bits from losing anything.
        if (nSeconds > 0)
            aValues.push_back(value(u"KioskSlideDuration", orv::Any(sal_Int32(nSeconds))));
        aValues.push_back(value(u"KioskEndless", orv::Any(checked(CBX_ENDLESS))));
    }
    if (nMode == 2)
    {
        // Perl is taken whenever ASP is not checked, so the script language always has a value.
        const bool bAsp = GetControl<RadioButton>(RB_ASP)->IsChecked();
        aValues.push_back(
            value(u"WebCastScriptLanguage", orv::Any(OUString(bAsp ? u"asp" : u"perl"))));
        aValues.push_back(value(u"WebCastCGIURL", orv::Any(text(ED_CGI_URL))));
        aValues.push_back(value(u"WebCastTargetURL", orv::Any(text(ED_TARGET_URL))));
        // The two addresses above are sent even when empty; only the index name is dropped then.
        if (const OUString aIndex = text(ED_INDEX_URL); !aIndex.isEmpty())
            aValues.push_back(value(u"IndexURL", orv::Any(aIndex)));
    }
    // The length varies with the choices: a drawing as standard HTML with PNG images gives 11
    // entries, a presentation as WebCast with JPEG images and an index name 11 + 1 + 2 + 4 = 18.
    // Readers must go by name, not position.
    return orv::Sequence<beans::PropertyValue>(aValues.data(), sal_Int32(aValues.size()));
}
} // namespace qd
