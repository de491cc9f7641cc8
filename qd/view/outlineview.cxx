// The outline view: slides made and deleted as page paragraphs come and go, titles and outline
// texts kept in step with the slides, and the undo of each change.

#include <view/outlineview.hxx>

#include <docshell/drawdocshell.hxx>
#include <viewshell/eventmultiplexer.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <pres.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/qdresid.hxx>

#include <appframe/docfac.hxx>
#include <appframe/progress.hxx>
#include <appframe/uiconfig.hxx>
#include <basetools/color.hxx>
#include <cppo/exception.hxx>
#include <guikit/font.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdundo.hxx>
#include <uitools/undo.hxx>

#include <algorithm>
#include <functional>
#include <vector>

namespace qd
{
namespace
{
// The layout given to a page without any layout that needs a title, and one of those
// CreateOutlineObject replaces when the page needs an outline.
constexpr AutoLayout LAYOUT_TITLE_ONLY = 19;

// The progress texts of many slides deleted and made.
constexpr sal_uInt16 STR_DELETE_PAGES = 20332;
constexpr sal_uInt16 STR_CREATE_PAGES = 20282;
// Bulk operations on more slides than this show a progress.
constexpr sal_uInt16 PROGRESS_ABOVE = 5;

/** The undo comment of one change made from the outline. */
constexpr char16_t OUTLINE_CHANGE_COMMENT[] = u"Edit outline";

/** The text's left margin, in hundredths of a millimetre: room for the slide numbers. */
constexpr long OUTLINE_TEXT_LEFT = 2000;
// The line height a title's number is placed by in flat mode.
constexpr long FLAT_TITLE_LINE = 953;
// Where the slide icon ends, from the window's left, and the gap between it and the number.
constexpr long SLIDE_ICON_RIGHT = 1900;
constexpr long NUMBER_GAP = 100;
/** The command whose image stands for a slide in front of each title. */
constexpr char16_t SLIDE_ICON_COMMAND[] = u".orv:ShowSlide";
constexpr long LARGE_ICON_SIZE = 24;

/** A length in hundredths of a millimetre in the device's logical unit, as the text's margin
    is: the same pixels at every zoom. */
long marginUnits(const OutputDevice& rDev, long n100thMM)
{
    // The first conversion goes through a fixed map mode and so ignores the device's zoom. The
    // second turns those pixels back into the device's current units, so the result has to be
    // worked out again whenever the zoom changes.
    return rDev.PixelToLogic(rDev.LogicToPixel(Size(n100thMM, 0), MapMode(MAP_100TH_MM))).Width();
}

/** The page paragraph of slide k is at page number 2k+1, its notes page at 2k+2. */
sal_uInt16 slidePageNum(sal_uInt16 nSlide)
{
    // Slide 0 is at 1 with its notes at 2, and slide 3 is at 7 with its notes at 8. Number 0
    // belongs to no slide.
    return sal_uInt16(2 * nSlide + 1);
}

/** How many of a text's first paragraphs fit into one paragraph with a line break after each
    but the last. */
sal_uInt16 joinableParagraphs(const EditTextObject& rText)
{
    // Starts at -1 because the loop adds one for a line break before each paragraph, the first
    // included. Lengths 3 and 4 give -1 + 1 + 3 = 3, then 3 + 1 + 4 = 8, which is the joined
    // length with its single break.
    sal_Int32 nLength = -1;
    for (sal_uInt16 i = 0; i < rText.GetParagraphCount(); ++i)
    {
        nLength += 1 + rText.paras()[i].aText.getLength();
        // The paragraph that goes over the limit is left out, so its index is the count of those
        // that fit. A first paragraph that is too long by itself still counts as one, so a text
        // with paragraphs never gives 0.
        if (nLength > EE_PARA_MAX_LEN)
            return std::max<sal_uInt16>(i, 1);
    }
    return rText.GetParagraphCount();
}

/** The joinable paragraphs of a text as one, each after a line break, their character
    attributes moved along; the first paragraph's attributes and style. */
std::unique_ptr<EditTextObject> joinParagraphs(const EditTextObject& rText)
{
    // The result has exactly one paragraph, even for a text without any, which gives an empty one.
    // Paragraphs beyond joinableParagraphs are not in it, and a caller that replaces the text has
    // to carry them over itself, as SyncTitleObject does.
    auto pJoined = std::make_unique<EditTextObject>();
    pJoined->SetVertical(rText.IsVertical());
    EEParaData aJoined;
    const sal_uInt16 nJoined = joinableParagraphs(rText);
    for (sal_uInt16 i = 0; i < nJoined; ++i)
    {
        const EEParaData& rPara = rText.paras()[i];
        if (i == 0)
        {
            // Copying the whole first paragraph brings its paragraph attributes and style. Its
            // text and character attributes are then emptied because the loop adds them again like
            // those of the later paragraphs, and its spelling marks are dropped.
            aJoined = rPara;
            aJoined.aText = rtl::OUString();
            aJoined.aCharAttribs.clear();
            aJoined.aWrongs.clear();
        }
        else
            aJoined.aText += u"\n";
        // Taken after the line break is added, so it is the offset at which this paragraph's text
        // begins. After "Ab" and a break it is 3, and an attribute over 0 to 2 of the next
        // paragraph moves to 3 to 5.
        const sal_uInt16 nShift = sal_uInt16(aJoined.aText.getLength());
        aJoined.aText += rPara.aText;
        // Each attribute is taken by value, since its positions are changed and the source text
        // must stay as it is.
        for (EECharAttrib aAttrib : rPara.aCharAttribs)
        {
            aAttrib.nStart = sal_uInt16(aAttrib.nStart + nShift);
            aAttrib.nEnd = sal_uInt16(aAttrib.nEnd + nShift);
            aJoined.aCharAttribs.push_back(std::move(aAttrib));
        }
    }
    pJoined->paras().push_back(std::move(aJoined));
    return pJoined;
}

/** A paragraph written into a slide without a style gets the style of its place. */
void giveStyle(EEParaData& rPara, QfxStyleSheet* pSheet)
{
    // A style the paragraph already has wins, and without a sheet the paragraph is left alone.
    if (rPara.pStyle || !pSheet)
        return;
    // Pointer, name and family describe the same sheet and are set together, so that they cannot
    // disagree.
    rPara.pStyle = pSheet;
    rPara.aStyleName = pSheet->GetName();
    rPara.nStyleFamily = sal_uInt16(pSheet->GetFamily());
}

bool isDrawingLayerText(const QdrObject* pObj, sal_uInt16 nIdentifier)
{
    // The identifier is compared only for objects of the drawing layer's own inventor, as another
    // inventor may use the same number for something else.
    return pObj && pObj->GetObjInventor() == QdrInventor && pObj->GetObjIdentifier() == nIdentifier;
}
} // namespace

// The outliner belongs to the document and is shared by its outline views. Only the first view
// sets it up and fills it, and a later view joins the text already there. The order matters: the
// outliner view must exist before the slides are loaded, because the load ends by setting a
// selection in it.
OutlineView::OutlineView(DrawDocShell& rDocShell, ::Window* pWindow, ViewShell* pShell)
    : View(*rDocShell.GetDoc(), pWindow, pShell), mrDocShell(rDocShell), mpOutlineViewShell(pShell),
      mpOutliner(GetDocumentOutliner(*rDocShell.GetDoc()))
{
    const bool bFirstView = mpOutliner->GetOutlineViewCount() == 0;
    if (bFirstView)
    {
        mpOutliner->Init(OUTLINERMODE_OUTLINEVIEW);
        mpOutliner->SetStyleSheetPool(rDocShell.GetDoc()->GetQdStyleSheetPool());
        // Laid out in the document's unit, as the window shows it.
        if (VirtualDevice* pDevice = GetModuleRefDevice())
            mpOutliner->SetRefDevice(pDevice);
        mpOutliner->SetPaperSize(Size(19000, 400000000));
    }
    // Counted only after the test for the first view. The destructor takes the count down again
    // and empties the outliner when it reaches zero.
    mpOutliner->AddOutlineView();
    if (pWindow)
    {
        maOutlinerViews[0] = std::make_unique<OutlinerView>(mpOutliner, pWindow);
        setTextMargin(*maOutlinerViews[0]);
    }
    if (bFirstView)
        LoadSlidesIntoOutliner();
    maSlideIcon = slideIcon();
    if (pShell)
        mpEventMultiplexer = pShell->GetViewShellBase().GetEventMultiplexer();
    if (mpEventMultiplexer)
        mpEventMultiplexer->AddEventListener(LINK(this, OutlineView, OnEventMultiplexerEvent),
                                             tools::EventMultiplexerEvent::EventPageOrder);
}

// Everything that could still call into this view is undone first: the multiplexer listener, a
// posted event and the outliner's links. The outliner views go before the outliner is cleared,
// since they work on its text.
OutlineView::~OutlineView()
{
    mpProgress.reset();
    setWaitCursor(false);
    // Closed while the outline still holds the dropped text it writes back.
    mpDropBracket.reset();
    if (mpEventMultiplexer)
        mpEventMultiplexer->RemoveEventListener(LINK(this, OutlineView, OnEventMultiplexerEvent));
    // A posted event that is still waiting would otherwise be delivered to a view that no longer
    // exists.
    if (mnPageOrderEvent)
        Application::RemoveUserEvent(mnPageOrderEvent);
    for (auto& pView : maOutlinerViews)
        pView.reset();
    // The links may be this view's: another view connects its own when it is used again.
    DisconnectOutlinerLinks();
    // With the last outline view gone, the shared outliner gives up its text and returns to the
    // plain text mode. While other views remain, its text is left for them.
    if (mpOutliner->RemoveOutlineView() == 0)
    {
        mpOutliner->Clear();
        mpOutliner->Init(OUTLINERMODE_TEXTOBJECT);
    }
}

// ---- windows -------------------------------------------------------------------------------

OutlinerView* OutlineView::GetViewByWindow(const ::Window* pWin) const
{
    for (const auto& pView : maOutlinerViews)
        if (pView && pView->GetWindow() == pWin)
            return pView.get();
    return nullptr;
}

// The view of the shell's active window is preferred. Otherwise the first slot is used, which may
// be empty, so callers have to test the result for null.
OutlinerView* OutlineView::GetActiveOutlinerView() const
{
    if (mpOutlineViewShell)
        if (OutlinerView* pView = GetViewByWindow(mpOutlineViewShell->GetActiveWindow()))
            return pView;
    return maOutlinerViews[0].get();
}

// Only attributes of the text range that the target set also covers are touched. An attribute with
// differing values in the selection is marked invalid in the target rather than given one of them.
// False means there is no outliner view to ask.
bool OutlineView::GetAttributes(QfxItemSet& rTargetSet, bool bOnlyHardAttr) const
{
    OutlinerView* pOLV = GetActiveOutlinerView();
    if (!pOLV)
        return false;
    const QfxItemSet aText = mpOutliner->GetAttribs(pOLV->GetSelection(), bOnlyHardAttr ? 1 : 0);
    for (sal_uInt16 nWhich = EE_PARA_START; nWhich <= EE_CHAR_END; ++nWhich)
    {
        if (!rTargetSet.IsInRanges(nWhich))
            continue;
        const QfxItemState eState = aText.GetItemState(nWhich, false);
        if (eState == QFX_ITEM_SET)
            rTargetSet.Put(aText.Get(nWhich));
        else if (eState == QFX_ITEM_DONTCARE)
            rTargetSet.InvalidateItem(nWhich);
    }
    return true;
}

// Only paragraph and character attributes are passed on, and other items in the set are ignored. A
// set with none of them counts as handled and leaves the text alone.
bool OutlineView::SetAttributes(const QfxItemSet& rSet, bool)
{
    OutlinerView* pOLV = GetActiveOutlinerView();
    if (!pOLV)
        return false;
    QfxItemSet aText(mpOutliner->GetEmptyItemSet());
    QfxItemIter aIter(rSet);
    for (const QfxPoolItem* pItem = aIter.FirstItem(); pItem; pItem = aIter.NextItem())
        if (pItem->Which() >= EE_PARA_START && pItem->Which() <= EE_CHAR_END)
            aText.Put(*pItem);
    if (aText.Count() == 0)
        return true;
    mpOutliner->QuickSetAttribs(aText, pOLV->GetSelection());
    InvalidateTextViews();
    return true;
}

void OutlineView::InvalidateTextViews()
{
    // The whole window: the slide numbers in the margin move with their titles.
    for (auto& pView : maOutlinerViews)
        if (pView && pView->GetWindow())
            pView->GetWindow()->Invalidate();
}

// The window takes the first free slot. A window that already has a view is not given a second
// one, and when all the slots are taken nothing happens.
void OutlineView::AddWindowToPaintView(::Window* pWin)
{
    if (!pWin || GetViewByWindow(pWin))
        return;
    for (auto& pView : maOutlinerViews)
        if (!pView)
        {
            pView = std::make_unique<OutlinerView>(mpOutliner, pWin);
            setTextMargin(*pView);
            return;
        }
}

// The output area is held in logical units, so it depends on each window's size and zoom and has
// to be set again after either changes.
void OutlineView::UpdateOutputAreas()
{
    for (auto& pView : maOutlinerViews)
        if (pView)
            setTextMargin(*pView);
}

// Emptying the slot destroys the outliner view and leaves the place free for a later
// AddWindowToPaintView.
void OutlineView::DeleteWindowFromPaintView(::Window* pWin)
{
    for (auto& pView : maOutlinerViews)
        if (pView && pView->GetWindow() == pWin)
        {
            pView.reset();
            return;
        }
}

// ---- paragraphs and slides -----------------------------------------------------------------

bool OutlineView::IsTitle(const ::Outliner& rOutliner, const Paragraph* pPara)
{
    return rOutliner.HasParaFlag(pPara, PARAFLAG_ISPAGE);
}

// For a title this is the index of its slide, because titles and slides pair up in order. In the
// order title, text, title, text, title, the last title has two before it and belongs to slide 2.
// The paragraph itself is never counted, so the result is the same just before and just after its
// page flag changes.
sal_uInt16 OutlineView::titlesBefore(Paragraph* pPara) const
{
    const sal_uInt16 nPos = mpOutliner->GetAbsPos(pPara);
    sal_uInt16 nTitles = 0;
    for (sal_uInt16 i = 0; i < nPos && i < mpOutliner->GetParagraphCount(); ++i)
        if (IsTitle(*mpOutliner, mpOutliner->GetParagraph(i)))
            ++nTitles;
    return nTitles;
}

Paragraph* OutlineView::FindPreviousTitle(Paragraph* pPara) const
{
    const sal_uInt16 nPos = mpOutliner->GetAbsPos(pPara);
    if (nPos == EE_PARA_NOT_FOUND)
        return nullptr;
    // The decrement happens in the test, so the search begins one place before the paragraph and
    // still reaches position 0 without the unsigned index wrapping inside the loop.
    for (sal_uInt16 i = nPos; i-- > 0;)
        if (IsTitle(*mpOutliner, mpOutliner->GetParagraph(i)))
            return mpOutliner->GetParagraph(i);
    return nullptr;
}

Paragraph* OutlineView::FindNextTitle(Paragraph* pPara) const
{
    const sal_uInt16 nPos = mpOutliner->GetAbsPos(pPara);
    if (nPos == EE_PARA_NOT_FOUND)
        return nullptr;
    // Begins behind the paragraph, so calling this again with its own result walks through the
    // titles one after another, as WriteBackToSlides does.
    for (sal_uInt16 i = sal_uInt16(nPos + 1); i < mpOutliner->GetParagraphCount(); ++i)
        if (IsTitle(*mpOutliner, mpOutliner->GetParagraph(i)))
            return mpOutliner->GetParagraph(i);
    return nullptr;
}

// Text belongs to the slide of the nearest title above it, and text above the first title to the
// first slide. The result is null for a paragraph outside the outline and for a title whose slide
// does not exist yet, which happens in the middle of a change.
QdPage* OutlineView::FindSlideForParagraph(Paragraph* pPara) const
{
    if (mpOutliner->GetAbsPos(pPara) == EE_PARA_NOT_FOUND)
        return nullptr;
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    if (!IsTitle(*mpOutliner, pPara))
        pPara = FindPreviousTitle(pPara);
    if (!pPara)
        return rDoc.GetQdPage(0, PK_STANDARD);
    const sal_uInt16 nSlide = titlesBefore(pPara);
    return nSlide < rDoc.GetQdPageCount(PK_STANDARD) ? rDoc.GetQdPage(nSlide, PK_STANDARD)
                                                     : nullptr;
}

Paragraph* OutlineView::FindTitleOfSlide(const QdPage* pPage) const
{
    if (!pPage || pPage->GetPageKind() != PK_STANDARD || pPage->IsMasterPage() ||
        pPage->GetModel() != mrDocShell.GetDoc())
        return nullptr;
    // The reverse of slidePageNum: page numbers 1, 3 and 5 give slides 0, 1 and 2.
    const sal_uInt16 nSlide = sal_uInt16((pPage->GetPageNum() - 1) / 2);
    sal_uInt16 nSeen = 0;
    // The counter moves only on titles, because the test before it stops the evaluation for other
    // paragraphs. The title found is the one with as many titles before it as there are slides
    // before the page.
    for (sal_uInt16 i = 0; i < mpOutliner->GetParagraphCount(); ++i)
        if (IsTitle(*mpOutliner, mpOutliner->GetParagraph(i)) && nSeen++ == nSlide)
            return mpOutliner->GetParagraph(i);
    return nullptr;
}

// Taken from the start of the selection, put in order first because a selection made backwards has
// its start after its end. The first slide stands in when there is no view or no slide for that
// paragraph.
QdPage* OutlineView::GetCurrentSlide() const
{
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    if (OutlinerView* pView = GetActiveOutlinerView())
    {
        ESelection aSel = pView->GetSelection();
        aSel.Adjust();
        if (QdPage* pPage = FindSlideForParagraph(mpOutliner->GetParagraph(aSel.nStartPara)))
            return pPage;
    }
    return rDoc.GetQdPage(0, PK_STANDARD);
}

void OutlineView::SelectSlideTitle(QdPage* pPage)
{
    // While the view itself is making or removing slides, a page change must not move the user's
    // selection.
    if (!pPage || mpOutliner->GetIgnoreCurrentPageChangesLevel() > 0)
        return;
    Paragraph* pTitle = FindTitleOfSlide(pPage);
    OutlinerView* pView = maOutlinerViews[0].get();
    if (!pTitle || !pView)
        return;
    const sal_uInt16 nPara = mpOutliner->GetAbsPos(pTitle);
    pView->SetSelection(ESelection(nPara, 0, nPara, mpOutliner->GetTextLen(nPara)));
}

// The common walk for reading the slides whose titles are selected. It pairs the titles with the
// slides by order and ends at the first title that has no slide. A slide counts as selected only
// if its title paragraph lies in the selection, and selected text below the title is not enough.
// The first view's selection is used, not the active view's.
void OutlineView::forEachTitledSlide(const std::function<void(QdPage&, bool)>& rVisit) const
{
    OutlinerView* pView = maOutlinerViews[0].get();
    if (!pView)
        return;
    ESelection aSel = pView->GetSelection();
    aSel.Adjust();
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    sal_uInt16 nSlide = 0;
    for (sal_uInt16 i = 0; i < mpOutliner->GetParagraphCount(); ++i)
    {
        if (!IsTitle(*mpOutliner, mpOutliner->GetParagraph(i)))
            continue;
        QdPage* pSlide = rDoc.GetQdPage(nSlide++, PK_STANDARD);
        if (!pSlide)
            return;
        rVisit(*pSlide, i >= aSel.nStartPara && i <= aSel.nEndPara);
    }
}

// Sets or clears the flag of every slide visited, so a selection left from before does not survive
// on a slide that has a title.
void OutlineView::SyncPageSelectionFromTitles()
{
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    forEachTitledSlide([&rDoc](QdPage& rSlide, bool bSelected)
                       { rDoc.SetPageSelection(rSlide, bSelected); });
}

std::vector<QdPage*> OutlineView::GetSlidesOfSelectedTitles() const
{
    std::vector<QdPage*> aSlides;
    forEachTitledSlide(
        [&aSlides](QdPage& rSlide, bool bSelected)
        {
            if (bSelected)
                aSlides.push_back(&rSlide);
        });
    return aSlides;
}

// A slide with a subtitle uses the subtitle's sheet at any depth. Elsewhere the depth picks the
// outline sheet, so a paragraph must have its final depth before this is asked.
QfxStyleSheet* OutlineView::StyleSheetFor(const QdPage& rSlide, Paragraph* pPara) const
{
    if (IsTitle(*mpOutliner, pPara))
        return rSlide.GetStyleSheetForPresObj(PRESOBJ_TITLE);
    if (rSlide.GetPresObj(PRESOBJ_TEXT))
        return rSlide.GetStyleSheetForPresObj(PRESOBJ_TEXT);
    // The outline sheets are numbered from 1: depth 0 is the first level.
    const sal_Int16 nDepth = std::max<sal_Int16>(pPara ? pPara->GetDepth() : 0, 0);
    // Depth 2 gives the third outline sheet. A depth of -1 was raised to 0 above and gives the
    // first.
    return rSlide.getPresentationStyle(HID_PSEUDOSHEET_OUTLINE + sal_uInt32(nDepth) + 1);
}

// ---- slides made and removed by the outline ------------------------------------------------

QdPage* OutlineView::CreateSlideForTitle(Paragraph* pTitle)
{
    PageChangeSuppressor aSuppressor(*this);
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    mpOutliner->SetParaFlag(pTitle, PARAFLAG_ISPAGE);

    sal_uInt16 nTitles = titlesBefore(pTitle);
    const sal_uInt16 nSlides = rDoc.GetQdPageCount(PK_STANDARD);
    // With three titles before it, the new slide is modelled on slide 2 and goes in at page number
    // 7. The upper bound covers an outline that already has more titles than the document has
    // slides, as when several are pasted at once.
    const sal_uInt16 nExample =
        nTitles > 0 ? std::min<sal_uInt16>(sal_uInt16(nTitles - 1), sal_uInt16(nSlides - 1)) : 0;
    // A title with no title before it gets the second place, not the first.
    if (nTitles == 0)
        nTitles = 1;
    QdPage* pExample = nSlides ? rDoc.GetQdPage(nExample, PK_STANDARD) : nullptr;
    QdPage* pExampleNotes = nSlides ? rDoc.GetQdPage(nExample, PK_NOTES) : nullptr;
    if (!pExample || !pExampleNotes)
        return nullptr;
    // Read once, so that the slide and its notes page are either both recorded or both not.
    const bool bUndo = IsRecordingUndo();
    const auto setUp = [](QdPage& rPage, const QdPage& rFrom)
    {
        rPage.SetLayoutName(rFrom.GetLayoutName());
        if (rFrom.TRG_HasMasterPage())
            rPage.TRG_SetMasterPage(rFrom.TRG_GetMasterPage());
        rPage.SetSize(rFrom.GetSize());
        rPage.SetBorder(rFrom.GetLftBorder(), rFrom.GetUppBorder(), rFrom.GetRgtBorder(),
                        rFrom.GetLwrBorder());
    };

    auto* pSlide = static_cast<QdPage*>(rDoc.AllocPage(false));
    if (!pSlide)
        return nullptr;
    pSlide->SetLayoutName(pExample->GetLayoutName());
    // The page goes in before its undo action is made. The notes page must follow at once, because
    // slides and notes alternate and every slide number is worked out from that.
    rDoc.InsertPage(pSlide, slidePageNum(nTitles));
    if (bUndo)
        rDoc.AddUndo(rDoc.GetQdrUndoFactory().CreateUndoNewPage(*pSlide));
    setUp(*pSlide, *pExample);
    pSlide->setHeaderFooterSettings(pExample->getHeaderFooterSettings());
    pSlide->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, false);

    if (auto* pNotes = static_cast<QdPage*>(rDoc.AllocPage(false)))
    {
        pNotes->SetLayoutName(pExampleNotes->GetLayoutName());
        // The kind is set before the page goes in, so the document does not hold it there as a
        // page of another kind.
        pNotes->SetPageKind(PK_NOTES);
        rDoc.InsertPage(pNotes, sal_uInt16(slidePageNum(nTitles) + 1));
        if (bUndo)
            rDoc.AddUndo(rDoc.GetQdrUndoFactory().CreateUndoNewPage(*pNotes));
        setUp(*pNotes, *pExampleNotes);
        // The notes page keeps the layout of the notes it is modelled on, whereas the slide above
        // gets title and content whatever its example has.
        pNotes->SetAutoLayout(pExampleNotes->GetAutoLayout(), true, false);
    }
    return pSlide;
}

void OutlineView::removeSlideOfTitle(sal_uInt16 nTitles)
{
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    // For the third title, with two before it, both removals happen at number 5: the notes page
    // moves from 6 to 5 once the slide is gone.
    const sal_uInt16 nNum = slidePageNum(nTitles);
    // The slide, then its notes page, which then has the slide's number.
    for (int nPage = 0; nPage < 2 && nNum < rDoc.GetPageCount(); ++nPage)
    {
        QdrPage* pPage = rDoc.GetPage(nNum);
        if (IsRecordingUndo())
        {
            // The action is made while the page is still in the document. Without undo nobody
            // takes over the removed page, so it is deleted here.
            rDoc.AddUndo(rDoc.GetQdrUndoFactory().CreateUndoDeletePage(*pPage));
            rDoc.RemovePage(nNum); // the undo action owns it now
        }
        else
            delete rDoc.RemovePage(nNum);
    }
}

IMPL_LINK(OutlineView, OnParagraphInserted, ::Outliner*, pOutliner)
{
    // Dropped paragraphs are sorted at the drop's end.
    if (mpDropBracket)
        return 0;
    PageChangeSuppressor aSuppressor(*this);
    Paragraph* pPara = pOutliner->GetHdlParagraph();
    const sal_uInt16 nPos = pOutliner->GetAbsPos(pPara);
    if (nPos == EE_PARA_NOT_FOUND)
        return 0;
    // Three cases make a title: the first paragraph of the outline, one that arrives with the page
    // flag, and one directly behind a title, as when a title is split. Any other new paragraph is
    // text of the slide above and needs no page.
    if (nPos == 0 || IsTitle(*pOutliner, pPara) ||
        IsTitle(*pOutliner, pOutliner->GetParagraph(sal_uInt16(nPos - 1))))
        CreateSlideForTitle(pPara);
    return 0;
}

// Relies on the paragraph still being in the outline: the titles before it then give the index of
// the slide that goes with it.
IMPL_LINK(OutlineView, OnParagraphRemoving, ::Outliner*, pOutliner)
{
    PageChangeSuppressor aSuppressor(*this);
    Paragraph* pPara = pOutliner->GetHdlParagraph();
    if (!IsTitle(*pOutliner, pPara))
        return 0;
    removeSlideOfTitle(titlesBefore(pPara));
    countPageProcessed();
    return 0;
}

IMPL_LINK(OutlineView, OnRemovingPages, ::Outliner*, pOutliner)
{
    // A new bulk operation: what an earlier one left uncounted is over.
    mpProgress.reset();
    // A total of 0 turns counting off. Five selected pages give 0 and no progress, while six give
    // 6 and a progress that countPageProcessed moves on and ends.
    mnPagesToProcess =
        pOutliner->GetSelPageCount() > PROGRESS_ABOVE ? pOutliner->GetSelPageCount() : 0;
    mnPagesProcessed = 0;
    if (mnPagesToProcess)
        startProgress(STR_DELETE_PAGES);
    return 1;
}

void OutlineView::startProgress(sal_uInt16 nResource)
{
    // The old progress ends before the new one is made. The assignment alone would have both alive
    // for a moment.
    mpProgress.reset();
    mpProgress =
        std::make_unique<QfxProgress>(&mrDocShell, QdResId(nResource).toString(), mnPagesToProcess);
}

// Counts the paragraphs that one promotion turns into titles: those at depth 0 or less that are
// not titles yet. Deeper ones only move up a level and get no slide.
sal_uInt16 OutlineView::promotableInSelection() const
{
    OutlinerView* pView = GetActiveOutlinerView();
    if (!pView)
        return 0;
    ESelection aSel = pView->GetSelection();
    aSel.Adjust();
    sal_uInt16 nCount = 0;
    for (sal_uInt16 i = aSel.nStartPara; i <= aSel.nEndPara; ++i)
        if (Paragraph* pPara = mpOutliner->GetParagraph(i);
            pPara && !IsTitle(*mpOutliner, pPara) && pPara->GetDepth() <= 0)
            ++nCount;
    return nCount;
}

// One step of a bulk operation, and nothing when none is being counted. At the last page the
// progress and the wait cursor go and both counters return to 0, which lets the next operation set
// its own total.
void OutlineView::countPageProcessed()
{
    if (!mnPagesToProcess)
        return;
    ++mnPagesProcessed;
    if (mpProgress)
        mpProgress->SetState(mnPagesProcessed);
    if (mnPagesProcessed < mnPagesToProcess)
        return;
    mpProgress.reset();
    setWaitCursor(false);
    mnPagesToProcess = 0;
    mnPagesProcessed = 0;
}

void OutlineView::setWaitCursor(bool bWait)
{
    ::Window* pWin = mpOutlineViewShell ? mpOutlineViewShell->GetActiveWindow() : nullptr;
    // The flag keeps EnterWait and LeaveWait in pairs, so repeated calls with the same value do
    // nothing. Without an active window the flag stays as it is, because no cursor was changed.
    if (bWait == mbWaiting || !pWin)
        return;
    mbWaiting = bWait;
    if (bWait)
        pWin->EnterWait();
    else
        pWin->LeaveWait();
}

// A paragraph that becomes a title gets a slide, one that stops being a title loses its
// slide; a depth the slide's kind of text cannot show is put back, and the paragraph takes the
// style of its slide and level.
IMPL_LINK(OutlineView, OnDepthChanged, ::Outliner*, pOutliner)
{
    PageChangeSuppressor aSuppressor(*this);
    // Held: setting the depth here notifies again and clears the outliner's own pointer.
    Paragraph* pPara = pOutliner->GetHdlParagraph();
    // Read before any SetDepth below, for the same reason as the paragraph: a nested notification
    // replaces the outliner's previous depth and flags.
    const sal_Int16 nPrevDepth = pOutliner->GetPrevDepth();
    const bool bWasTitle = (pOutliner->GetPrevFlags() & PARAFLAG_ISPAGE) != 0;
    const bool bIsTitle = IsTitle(*pOutliner, pPara);
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    if (bIsTitle && !bWasTitle)
    {
        // Titles are kept at depth -1, whatever depth the paragraph had as text.
        pOutliner->SetDepth(pPara, -1);
        // The first of a promotion counts the selection's paragraphs that become titles too.
        if (!mnPagesToProcess)
        {
            // This paragraph already has its page flag and is not counted by
            // promotableInSelection, hence the one added. With seven top level lines selected, the
            // first call finds six more and sets 7, which is enough for a progress.
            mnPagesToProcess = sal_uInt16(promotableInSelection() + 1);
            mnPagesProcessed = 0;
            if (mnPagesToProcess > PROGRESS_ABOVE)
                startProgress(STR_CREATE_PAGES);
            else
                setWaitCursor(true);
        }
        if (pOutliner->GetAbsPos(pPara) != EE_PARA_NOT_FOUND)
            CreateSlideForTitle(pPara);
        countPageProcessed();
        setWaitCursor(false);
    }
    else if (!bIsTitle && bWasTitle)
    {
        // The paragraph has already lost its flag, but the titles before it still give the index
        // of the slide it had.
        const sal_uInt16 nTitles = titlesBefore(pPara);
        if (slidePageNum(nTitles) >= rDoc.GetPageCount())
            return 0;
        // The slide goes first. Only then does FindSlideForParagraph give the slide above, whose
        // text the former title becomes and whose layout decides the depth: -1 on a title slide, 0
        // on others.
        removeSlideOfTitle(nTitles);
        QdPage* pSlide = FindSlideForParagraph(pPara);
        pOutliner->SetDepth(pPara, pSlide && pSlide->GetAutoLayout() == AUTOLAYOUT_TITLE ? -1 : 0);
        countPageProcessed();
    }
    else if (nPrevDepth == 1 && pPara->GetDepth() == 2)
    {
        // Text belongs to the title before it, so its slide is one less than the number of titles
        // before it. On a slide with a subtitle the step from depth 1 to 2 is set back to 0, as a
        // subtitle has no levels.
        const sal_Int32 nSlide = sal_Int32(titlesBefore(pPara)) - 1;
        QdPage* pSlide = nSlide >= 0 ? rDoc.GetQdPage(sal_uInt16(nSlide), PK_STANDARD) : nullptr;
        if (pSlide && pSlide->GetPresObj(PRESOBJ_TEXT))
            pOutliner->SetDepth(pPara, 0);
    }

    // The third title has two titles before it and belongs to slide 2. A line below it has three
    // before it, and less one that is slide 2 again. A line above the first title comes to -1 and
    // takes its style from slide 0.
    const sal_Int32 nSlide = sal_Int32(titlesBefore(pPara)) - (bIsTitle ? 0 : 1);
    const sal_Int32 nStyleSlide = bIsTitle ? nSlide : std::max<sal_Int32>(nSlide, 0);
    if (QdPage* pSlide = rDoc.GetQdPage(sal_uInt16(nStyleSlide), PK_STANDARD))
    {
        const sal_uInt16 nPos = pOutliner->GetAbsPos(pPara);
        if (QfxStyleSheet* pSheet = StyleSheetFor(*pSlide, pPara);
            pSheet && nPos != EE_PARA_NOT_FOUND)
            pOutliner->SetStyleSheet(nPos, pSheet);
    }
    return 0;
}

// Nothing needs to be prepared, as the handler for the end is given the range of paragraphs.
IMPL_LINK(OutlineView, OnBeginPasteOrDrop, PasteOrDropInfos*, /*pInfos*/)
{
    return 0;
}

// The pasted paragraphs were not told one by one: each title among them but the first (which
// continues the paragraph the paste started in) makes its slide now, the others take the
// styles of the slide they land in.
IMPL_LINK(OutlineView, OnEndPasteOrDrop, PasteOrDropInfos*, pInfos)
{
    if (!pInfos)
        return 0;
    PageChangeSuppressor aSuppressor(*this);
    QdPage* pSlide = nullptr;
    // The slide is remembered from one paragraph to the next, so it is looked up only until one is
    // known. Each new title replaces it with the slide just made, and the lines after it take
    // their styles from that slide.
    for (sal_uInt16 nPos = pInfos->nStartPara; nPos <= pInfos->nEndPara; ++nPos)
    {
        Paragraph* pPara = mpOutliner->GetParagraph(nPos);
        if (!pPara)
            continue;
        // Text copied from a title may come without the page flag, so a paragraph with the title
        // sheet counts as a title too.
        const auto* pSheet = dynamic_cast<const QdStyleSheet*>(mpOutliner->GetStyleSheet(nPos));
        const bool bTitle =
            IsTitle(*mpOutliner, pPara) || (pSheet && pSheet->GetApiName() == u"title");
        if (bTitle && nPos != pInfos->nStartPara)
        {
            mpOutliner->SetDepth(pPara, -1);
            pSlide = CreateSlideForTitle(pPara);
            continue;
        }
        if (!pSlide)
            pSlide = FindSlideForParagraph(pPara);
        if (pSlide && !bTitle)
        {
            // A pasted line at title depth that is no title is outline text.
            if (pPara->GetDepth() < 0 && pSlide->GetAutoLayout() != AUTOLAYOUT_TITLE)
                mpOutliner->SetDepth(pPara, 0);
            if (QfxStyleSheet* pOutlineSheet = StyleSheetFor(*pSlide, pPara))
                mpOutliner->SetStyleSheet(nPos, pOutlineSheet);
        }
        else if (pSlide)
            mpOutliner->SetStyleSheet(nPos, pSlide->GetStyleSheetForPresObj(PRESOBJ_TITLE));
    }
    return 0;
}

IMPL_LINK(OutlineView, OnBeginDrop, ::Outliner*, /*pOutliner*/)
{
    // The old bracket is closed before the new one opens. With the assignment alone the new one
    // would open inside the old, and the old one's end would then not be the outermost and would
    // write nothing back.
    mpDropBracket.reset();
    mpDropBracket = std::make_unique<OutlineChangeBracket>(*this);
    return 0;
}

// Closing the outermost bracket writes the dropped text into the slides and ends the undo step
// that OnBeginDrop began. From here on OnParagraphInserted handles new paragraphs again.
IMPL_LINK(OutlineView, OnEndDrop, ::Outliner*, /*pOutliner*/)
{
    mpDropBracket.reset();
    return 0;
}

// A title's slide icon stands just left of the text, its number left of the icon; both are
// as high as a share of the title's first line.
IMPL_LINK(OutlineView, OnPaintingFirstLine, PaintFirstLineInfo*, pInfo)
{
    Paragraph* pPara = pInfo ? mpOutliner->GetParagraph(pInfo->mnPara) : nullptr;
    if (!pPara || !IsTitle(*mpOutliner, pPara) || !pInfo->mpOutDev)
        return 0;
    // Slides are numbered from 1 for the reader, so a title with none before it shows 1.
    const rtl::OUString aNumber = rtl::OUString::number(titlesBefore(pPara) + 1);
    OutputDevice& rDev = *pInfo->mpOutDev;
    const Point aStart = pInfo->maStartPos;
    const long nLine =
        mpOutliner->IsFlatMode() ? FLAT_TITLE_LINE : mpOutliner->GetLineHeight(pInfo->mnPara, 0);
    if (!maSlideIcon && !mbIconAskedAgain)
    {
        // Once more at the first paint: the module's configuration is read anew each time.
        mbIconAskedAgain = true;
        maSlideIcon = slideIcon();
        if (!!maSlideIcon && mpOutlineViewShell && mpOutlineViewShell->GetActiveWindow())
            mpOutlineViewShell->GetActiveWindow()->Invalidate();
    }
    // The text starts at the output area's left; the icon ends a little before it.
    long nIconRight = aStart.X() - marginUnits(rDev, OUTLINE_TEXT_LEFT - SLIDE_ICON_RIGHT);
    if (!!maSlideIcon)
    {
        // Four sevenths of the line height. In flat mode that is 953 * 4 / 7, cut off to 544.
        const long nIconHeight = long(float(nLine) * 4 * 0.14285715f);
        const Size aPixels = rDev.PixelToLogic(maSlideIcon.GetSizePixel());
        const long nIconWidth =
            aPixels.Width() > 0 ? nIconHeight * aPixels.Height() / aPixels.Width() : nIconHeight;
        // The icon's right edge is fixed and its width grows to the left. Half of the height left
        // over goes above it, which is 204 for a line of 953 and an icon of 544.
        const Point aIconPos(nIconRight - nIconWidth, aStart.Y() + (nLine - nIconHeight) / 2);
        rDev.DrawBitmapEx(aIconPos, Size(nIconWidth, nIconHeight), maSlideIcon.GetBitmapEx());
        // The number now ends before the icon's left edge. Without an icon it moves right and ends
        // where the icon would have ended.
        nIconRight = aIconPos.X();
    }
    // The font set below is for the number only. Push and Pop give the device back its own state
    // for painting the title's text.
    rDev.Push();
    Font aFont = OutputDevice::GetDefaultFont(DEFAULTFONT_SANS_UNICODE,
                                              mpOutliner->GetDefaultLanguage(), 0, &rDev);
    // A line of 953 gives a number 381 high in flat mode, and otherwise the number is a fifth of
    // the line. The font must be set before the width and height of the number are measured below.
    aFont.SetHeight(mpOutliner->IsFlatMode() ? nLine * 10 / 25 : nLine / 5);
    aFont.SetColor(Color(COL_BLACK));
    aFont.SetAlign(ALIGN_TOP);
    rDev.SetFont(aFont);
    // The number's width is subtracted, so 9 and 10 end at the same place and the longer one
    // reaches further left.
    const Point aPos(nIconRight - marginUnits(rDev, NUMBER_GAP) - rDev.GetTextWidth(aNumber),
                     aStart.Y() + (nLine - rDev.GetTextHeight()) / 2);
    rDev.DrawText(aPos, aNumber);
    rDev.Pop();
    return 0;
}

// Gives the first icon found for the command in the module's user interface elements, skipping
// entries that have the command but no icon. The result is an empty image when there is none,
// which the paint handler tests for.
Image OutlineView::slideIcon() const
{
    // The image the module's user interface gives the command, in the large size.
    try
    {
        const qfx::UIConfiguration aConfig =
            qfx::UIConfiguration::ForModule(mrDocShell.GetFactory().GetShortName());
        for (const auto& [rURL, rItems] : aConfig.GetElements())
            for (const qfx::UIItem& rItem : rItems)
                if (rItem.aCommand == SLIDE_ICON_COMMAND && !rItem.aIcon.isEmpty())
                    return qfx::FindThemeIcon(rItem.aIcon, LARGE_ICON_SIZE);
    }
    catch (const qfx::UIConfigError&)
    {
        // A broken configuration gives no icon: the numbers stand alone.
        cppo::logDroppedException();
    }
    return Image();
}

// The stored event id shows that a reload is already waiting, so any number of changes before it
// runs leads to one reload.
IMPL_LINK(OutlineView, OnEventMultiplexerEvent, void*, pData)
{
    const auto* pEvent = static_cast<const tools::EventMultiplexerEvent*>(pData);
    // The view's own slide changes are suppressed. The outline is read once the change is
    // over: a move of several slides tells of each.
    if (pEvent && pEvent->meEventId == tools::EventMultiplexerEvent::EventPageOrder &&
        mpOutliner->GetIgnoreCurrentPageChangesLevel() == 0 && !mnPageOrderEvent)
        mnPageOrderEvent = Application::PostUserEvent(LINK(this, OutlineView, OnPageOrderChanged));
    return 0;
}

IMPL_LINK(OutlineView, OnPageOrderChanged, void*, /*pData*/)
{
    // Cleared first, so that a later change can post again and the destructor does not try to
    // remove an event that has already arrived.
    mnPageOrderEvent = 0;
    // An odd count is a slide without its notes page yet, in the middle of an insertion.
    const QdDrawDocument* pDoc = mrDocShell.GetDoc();
    // One page stands before the slides and each slide adds two. Three slides make 7 pages, and 6
    // is even. An eighth page is a slide whose notes are still to come, and loading waits for a
    // later page order event.
    if (!pDoc || mpOutliner->GetIgnoreCurrentPageChangesLevel() > 0 ||
        (pDoc->GetPageCount() - 1) % 2 != 0)
        return 0;
    LoadSlidesIntoOutliner();
    if (mpOutlineViewShell && mpOutlineViewShell->GetActiveWindow())
        mpOutlineViewShell->GetActiveWindow()->Invalidate();
    return 0;
}

// Keeps the left margin free for icons and numbers by starting the text area behind it. A window
// narrower than the margin still gives an area one unit wide, never a zero or negative width.
void OutlineView::setTextMargin(OutlinerView& rView)
{
    ::Window* pWin = rView.GetWindow();
    if (!pWin)
        return;
    // The edit view paints in the window's own units.
    const long nMargin = marginUnits(*pWin, OUTLINE_TEXT_LEFT);
    const Size aSize = pWin->PixelToLogic(pWin->GetOutputSizePixel());
    rView.GetEditView().SetOutputArea(Rectangle(
        Point(nMargin, 0), Size(std::max<long>(aSize.Width() - nMargin, 1), aSize.Height())));
}

// Records what OnEndMoving needs while the old order still stands: the titles that move and the
// order of all titles. It also selects exactly the slides of the moving titles, because the move
// is later carried out on the selected pages.
IMPL_LINK(OutlineView, OnBeginMoving, ::Outliner*, pOutliner)
{
    PageChangeSuppressor aSuppressor(*this);
    maOldTitleOrder.clear();
    maMovedTitles.clear();
    if (OutlinerView* pView = maOutlinerViews[0].get())
    {
        ESelection aSel = pView->GetSelection();
        aSel.Adjust();
        for (sal_uInt16 i = aSel.nStartPara; i <= aSel.nEndPara; ++i)
            if (Paragraph* pPara = pOutliner->GetParagraph(i); IsTitle(*pOutliner, pPara))
                maMovedTitles.push_back(pPara);
    }
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    sal_uInt16 nSlide = 0;
    for (sal_uInt16 i = 0; i < pOutliner->GetParagraphCount(); ++i)
    {
        Paragraph* pPara = pOutliner->GetParagraph(i);
        if (!IsTitle(*pOutliner, pPara))
            continue;
        // The position in this list is the slide's index before the move, which is how OnEndMoving
        // translates a title into a place among the slides.
        maOldTitleOrder.push_back(pPara);
        QdPage* pSlide = rDoc.GetQdPage(nSlide++, PK_STANDARD);
        if (!pSlide)
            break;
        rDoc.SetPageSelection(*pSlide, std::find(maMovedTitles.begin(), maMovedTitles.end(),
                                                 pPara) != maMovedTitles.end());
    }
    return 0;
}

// The slides of the moved titles go behind the slide whose title now stands before the first
// of them.
IMPL_LINK(OutlineView, OnEndMoving, ::Outliner*, pOutliner)
{
    PageChangeSuppressor aSuppressor(*this);
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    if (!maMovedTitles.empty())
    {
        // With titles A, B, C and D and B moved behind C, the outline reads A, C, B, D. The last
        // title before B is C, which was at index 2 in the old order, so the selected slide goes
        // behind slide 2. The document's slides have not moved yet, which is why the old index is
        // needed.
        const sal_uInt16 nFirst = pOutliner->GetAbsPos(maMovedTitles.front());
        sal_uInt16 nBefore = 0;
        Paragraph* pLastBefore = nullptr;
        for (sal_uInt16 i = 0; i < nFirst; ++i)
            if (Paragraph* pPara = pOutliner->GetParagraph(i); IsTitle(*pOutliner, pPara))
            {
                ++nBefore;
                pLastBefore = pPara;
            }
        const auto it = std::find(maOldTitleOrder.begin(), maOldTitleOrder.end(), pLastBefore);
        // When no title stands before the moved ones there is no slide to go behind, and 0xFFFF is
        // passed instead of an index.
        const sal_uInt16 nTarget = pLastBefore && it != maOldTitleOrder.end()
                                       ? sal_uInt16(it - maOldTitleOrder.begin())
                                       : sal_uInt16(0xFFFF);
        rDoc.MoveSelectedPages(nTarget);
        // The moved slides now follow the slides of the titles before them, so they start at index
        // nBefore. Their selection served only the move and is taken off again.
        for (sal_uInt16 k = nBefore; k < nBefore + maMovedTitles.size(); ++k)
            if (QdPage* pSlide = rDoc.GetQdPage(k, PK_STANDARD))
                rDoc.SetPageSelection(*pSlide, false);
    }
    // These are plain pointers to paragraphs, which are not kept past the move because later edits
    // may delete the paragraphs.
    maOldTitleOrder.clear();
    maMovedTitles.clear();
    return 0;
}

// The shared outliner holds one handler of each kind, so connecting takes the links over from any
// other outline view.
void OutlineView::ConnectOutlinerLinks()
{
    mpOutliner->SetParaInsertedHdl(LINK(this, OutlineView, OnParagraphInserted));
    mpOutliner->SetParaRemovingHdl(LINK(this, OutlineView, OnParagraphRemoving));
    mpOutliner->SetDepthChangedHdl(LINK(this, OutlineView, OnDepthChanged));
    mpOutliner->SetRemovingPagesHdl(LINK(this, OutlineView, OnRemovingPages));
    // Titles that are indented lose their slides just as deleted ones do, so both go through the
    // same counting.
    mpOutliner->SetIndentingPagesHdl(LINK(this, OutlineView, OnRemovingPages));
    mpOutliner->SetBeginMovingHdl(LINK(this, OutlineView, OnBeginMoving));
    mpOutliner->SetEndMovingHdl(LINK(this, OutlineView, OnEndMoving));
    mpOutliner->SetPaintingFirstLineHdl(LINK(this, OutlineView, OnPaintingFirstLine));
    mpOutliner->SetBeginPasteOrDropHdl(LINK(this, OutlineView, OnBeginPasteOrDrop));
    mpOutliner->SetEndPasteOrDropHdl(LINK(this, OutlineView, OnEndPasteOrDrop));
    mpOutliner->SetBeginDropHdl(LINK(this, OutlineView, OnBeginDrop));
    mpOutliner->SetEndDropHdl(LINK(this, OutlineView, OnEndDrop));
}

// Empties every link, whichever view set it. After this, changes in the outliner no longer make or
// remove slides until a view connects again.
void OutlineView::DisconnectOutlinerLinks()
{
    mpOutliner->SetParaInsertedHdl(Link());
    mpOutliner->SetParaRemovingHdl(Link());
    mpOutliner->SetDepthChangedHdl(Link());
    mpOutliner->SetRemovingPagesHdl(Link());
    mpOutliner->SetIndentingPagesHdl(Link());
    mpOutliner->SetBeginMovingHdl(Link());
    mpOutliner->SetEndMovingHdl(Link());
    mpOutliner->SetPaintingFirstLineHdl(Link());
    mpOutliner->SetBeginPasteOrDropHdl(Link());
    mpOutliner->SetEndPasteOrDropHdl(Link());
    mpOutliner->SetBeginDropHdl(Link());
    mpOutliner->SetEndDropHdl(Link());
}

// ---- the slides into the outline and back --------------------------------------------------

void OutlineView::LoadSlidesIntoOutliner()
{
    ::Outliner& rOutliner = *mpOutliner;
    // The links must be gone before the text is cleared. Otherwise each title removed by Clear
    // would delete its slide, and each text added would make a new one.
    DisconnectOutlinerLinks();
    // Not switched on again after the load. Outline changes are undone through the document's undo
    // actions, not the outliner's own.
    rOutliner.EnableUndo(false);
    rOutliner.SetUpdateMode(false);
    rOutliner.Clear();
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    const sal_uInt16 nSlides = rDoc.GetQdPageCount(PK_STANDARD);
    sal_uInt16 nSelectedTitle = EE_PARA_NOT_FOUND;
    for (sal_uInt16 k = 0; k < nSlides; ++k)
    {
        QdPage& rSlide = *rDoc.GetQdPage(k, PK_STANDARD);
        if (const OutlinerParaObject* pTitleText = userText(FindTitleObject(rSlide)))
            rOutliner.AddText(*shownTitle(*pTitleText, rSlide));
        else
        {
            // A slide without a title of its own still gets an empty title paragraph, because
            // titles and slides are matched by count alone. One missing title would pair each
            // later title with the wrong slide.
            Paragraph* pEmpty = rOutliner.Insert(rtl::OUString(), EE_PARA_ALL, -1);
            rOutliner.SetStyleSheet(rOutliner.GetAbsPos(pEmpty),
                                    rSlide.GetStyleSheetForPresObj(PRESOBJ_TITLE));
        }
        // A shown title is always a single paragraph, so the last paragraph at this point is the
        // slide's title. The flag is set before the slide's text is added behind it.
        const sal_uInt16 nTitle = sal_uInt16(rOutliner.GetParagraphCount() - 1);
        rOutliner.SetParaFlag(rOutliner.GetParagraph(nTitle), PARAFLAG_ISPAGE);
        if (rSlide.IsSelected())
            nSelectedTitle = nTitle;

        const bool bSubtitle = rSlide.GetPresObj(PRESOBJ_TEXT) != nullptr;
        if (const OutlinerParaObject* pText = userText(textObjectOf(rSlide)))
            rOutliner.AddText(*shownOutline(*pText, rSlide, bSubtitle));
    }
    // If several slides are selected, the last one's title is selected in the outline. If none is,
    // the cursor goes to the very start.
    if (OutlinerView* pView = maOutlinerViews[0].get())
        pView->SetSelection(nSelectedTitle != EE_PARA_NOT_FOUND
                                ? ESelection(nSelectedTitle, 0, nSelectedTitle,
                                             rOutliner.GetTextLen(nSelectedTitle))
                                : ESelection(0, 0));
    // Filling the outline is not an edit by the user.
    rOutliner.ClearModifyFlag();
    // Connected before updating is switched on, so that whatever this sets off already finds the
    // handlers, the one that paints numbers and icons included.
    ConnectOutlinerLinks();
    rOutliner.SetUpdateMode(true);
}

// A placeholder's prompt is not the user's text, so an empty presentation object gives null just
// like a missing one.
const OutlinerParaObject* OutlineView::userText(const QdrObject* pObj)
{
    return pObj && !pObj->IsEmptyPresObj() ? pObj->GetOutlinerParaObject() : nullptr;
}

// A subtitle takes precedence over an outline object. Loading and writing back both ask here, so
// text goes back to the object it came from.
QdrTextObj* OutlineView::textObjectOf(QdPage& rSlide)
{
    if (auto* pSubtitle = dynamic_cast<QdrTextObj*>(rSlide.GetPresObj(PRESOBJ_TEXT)))
        return pSubtitle;
    return FindOutlineObject(rSlide);
}

// A separate outliner with the same item pool and style sheets but without this view's links. Text
// can be shaped in it without making slides or disturbing the outline on screen.
std::unique_ptr<::Outliner> OutlineView::scratchOutliner() const
{
    auto pScratch =
        std::make_unique<::Outliner>(mpOutliner->GetEmptyItemSetPool(), OUTLINERMODE_OUTLINEVIEW);
    pScratch->SetStyleSheetPool(mpOutliner->GetStyleSheetPool());
    return pScratch;
}

// The form a slide's title takes in the outline: one paragraph at depth -1 with line breaks where
// the title had paragraphs. It serves both to load the title and to tell, when writing back,
// whether the outline still shows what the slide holds.
std::unique_ptr<OutlinerParaObject> OutlineView::shownTitle(const OutlinerParaObject& rText,
                                                            QdPage& rSlide) const
{
    const std::unique_ptr<EditTextObject> pJoined = joinParagraphs(rText.GetTextObject());
    std::unique_ptr<::Outliner> pScratch = scratchOutliner();
    pScratch->AddText(
        OutlinerParaObject(*pJoined, {ParagraphData{-1, 0}}, OUTLINERMODE_TITLEOBJECT));
    if (!pScratch->GetStyleSheet(0))
        pScratch->SetStyleSheet(0, rSlide.GetStyleSheetForPresObj(PRESOBJ_TITLE));
    return std::unique_ptr<OutlinerParaObject>(pScratch->CreateParaObject());
}

// The form a slide's text takes in the outline, used for loading and for the comparison when
// writing back. It must follow the same rules in both, or unchanged text would look edited.
std::unique_ptr<OutlinerParaObject> OutlineView::shownOutline(const OutlinerParaObject& rText,
                                                              QdPage& rSlide, bool bSubtitle) const
{
    std::unique_ptr<::Outliner> pScratch = scratchOutliner();
    pScratch->AddText(rText);
    for (sal_uInt16 i = 0; i < pScratch->GetParagraphCount(); ++i)
    {
        Paragraph* pPara = pScratch->GetParagraph(i);
        // A subtitle has no levels; outline text has no titles.
        pScratch->SetDepth(pPara, bSubtitle ? 0 : std::clamp<sal_Int16>(pPara->GetDepth(), 0, 9));
        // Asked after the depth is set, since the sheet depends on the level.
        if (!pScratch->GetStyleSheet(i))
            pScratch->SetStyleSheet(i, StyleSheetFor(rSlide, pPara));
    }
    return std::unique_ptr<OutlinerParaObject>(pScratch->CreateParaObject());
}

// Takes paragraphs out of the outline in a form that can be compared with shownTitle and
// shownOutline. A page flag or a spelling mark is no change to a slide's text, but left in it
// would make equal texts compare as different.
std::unique_ptr<OutlinerParaObject> OutlineView::outlineText(sal_uInt16 nStart,
                                                             sal_uInt16 nCount) const
{
    std::unique_ptr<OutlinerParaObject> pText(mpOutliner->CreateParaObject(nStart, nCount));
    if (!pText)
        return pText;
    // As the shown forms have them: no page flags, no spelling marks.
    std::vector<ParagraphData> aData;
    for (sal_uInt16 i = 0; i < pText->Count(); ++i)
        aData.push_back(ParagraphData{pText->GetDepth(i), 0});
    for (EEParaData& rPara : pText->GetTextObject().paras())
        rPara.aWrongs.clear();
    return std::make_unique<OutlinerParaObject>(pText->GetTextObject(), aData,
                                                OUTLINERMODE_OUTLINEVIEW);
}

// The first title object in the page's order counts, and further ones are ignored. Null tells the
// caller that one has to be made.
QdrTextObj* OutlineView::FindTitleObject(QdPage& rPage)
{
    for (sal_uInt32 i = 0; i < rPage.GetObjCount(); ++i)
        if (isDrawingLayerText(rPage.GetObj(i), OBJ_TITLETEXT))
            return dynamic_cast<QdrTextObj*>(rPage.GetObj(i));
    return nullptr;
}

QdrTextObj* OutlineView::FindOutlineObject(QdPage& rPage)
{
    for (sal_uInt32 i = 0; i < rPage.GetObjCount(); ++i)
        if (isDrawingLayerText(rPage.GetObj(i), OBJ_OUTLINETEXT))
            return dynamic_cast<QdrTextObj*>(rPage.GetObj(i));
    return nullptr;
}

// A page without a layout is given one that has a title. On any other page only the title shape is
// added and the layout stays. The object is then looked up on the page, so the result is null if
// none was made.
QdrTextObj* OutlineView::CreateTitleObject(QdPage& rPage)
{
    if (rPage.GetAutoLayout() == AUTOLAYOUT_NONE)
        rPage.SetAutoLayout(LAYOUT_TITLE_ONLY, true, false);
    else
        rPage.InsertAutoLayoutShape(nullptr, PRESOBJ_TITLE, false, true, rPage.GetTitleRect());
    return FindTitleObject(rPage);
}

QdrTextObj* OutlineView::CreateOutlineObject(QdPage& rPage)
{
    // The nearest layout that has an outline.
    AutoLayout eLayout = rPage.GetAutoLayout();
    // Layouts without an outline are exchanged for one that has it: 2 becomes 7, and 5, 8 and 11
    // become 13. Any other layout is kept.
    switch (eLayout)
    {
    case AUTOLAYOUT_TITLE:
    case LAYOUT_TITLE_ONLY:
    case AUTOLAYOUT_NONE:
        eLayout = AUTOLAYOUT_TITLE_CONTENT;
        break;
    case 2:
        eLayout = 7;
        break;
    case 5:
    case 8:
    case 11:
        eLayout = 13;
        break;
    default:
        break;
    }
    // If the layout is kept, only the missing outline shape is added in the layout's area.
    // Otherwise setting the new layout brings the outline shape with it.
    if (eLayout == rPage.GetAutoLayout())
        rPage.InsertAutoLayoutShape(nullptr, PRESOBJ_OUTLINE, false, true, rPage.GetLayoutRect());
    else
        rPage.SetAutoLayout(eLayout, true, false);
    return FindOutlineObject(rPage);
}

// Writes a text into its object and passes back whether the object was created for it. A text that
// is not needed is freed on return.
bool OutlineView::syncObject(QdrTextObj* pObj, bool bCreated, bool bUnchanged,
                             std::unique_ptr<OutlinerParaObject> pText)
{
    // What the outline shows of the object as it is: written again it would only lose what the
    // outline cannot show (a title's paragraph breaks, levels of a subtitle).
    if (bUnchanged)
        return bCreated;
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    // Recorded before the new text is set, so that the action can hold the old one. An object made
    // just now has no earlier text to go back to.
    if (!bCreated && IsRecordingUndo())
        rDoc.AddUndo(rDoc.GetQdrUndoFactory().CreateUndoObjectSetText(*pObj, 0));
    // The object takes ownership of the text.
    pObj->SetOutlinerParaObject(pText.release());
    // Without this the text would still count as a placeholder's, and userText would ignore it at
    // the next load.
    pObj->SetEmptyPresObj(false);
    pObj->BroadcastObjectChange();
    return bCreated;
}

// An object whose text was emptied in the outline is treated in two ways. One that is not a
// presentation object of the page is removed, while a presentation object stays and shows its
// default text as a placeholder again.
void OutlineView::clearObject(QdPage& rPage, QdrTextObj* pObj)
{
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    if (!rPage.IsPresObj(pObj))
    {
        if (IsRecordingUndo())
            rDoc.AddUndo(rDoc.GetQdrUndoFactory().CreateUndoRemoveObject(*pObj));
        // With undo the recorded action keeps the removed object. Without it the object is deleted
        // here.
        QdrObject* pRemoved = rPage.RemoveObject(pObj->GetOrdNum());
        if (!IsRecordingUndo())
            delete pRemoved;
        return;
    }
    // Already a placeholder, so there is nothing to change and no undo action to record.
    if (pObj->IsEmptyPresObj())
        return;
    if (IsRecordingUndo())
        rDoc.AddUndo(rDoc.GetQdrUndoFactory().CreateUndoObjectSetText(*pObj, 0));
    rPage.RestoreDefaultText(pObj);
    pObj->SetEmptyPresObj(true);
    pObj->BroadcastObjectChange();
}

// Brings the slide's title object in line with the title paragraph. An empty paragraph clears the
// object, and a missing object is made only when there is text for it. True means that an object
// had to be made, even if that did not succeed.
bool OutlineView::SyncTitleObject(QdPage* pPage, Paragraph* pTitle)
{
    const sal_uInt16 nPos = pTitle ? mpOutliner->GetAbsPos(pTitle) : EE_PARA_NOT_FOUND;
    if (!pPage || nPos == EE_PARA_NOT_FOUND)
        return false;
    QdrTextObj* pObj = FindTitleObject(*pPage);
    if (mpOutliner->GetTextLen(nPos) == 0)
    {
        if (pObj)
            clearObject(*pPage, pObj);
        return false;
    }
    bool bCreated = false;
    if (!pObj)
    {
        pObj = CreateTitleObject(*pPage);
        if (!pObj)
            return true;
        bCreated = true;
    }
    const std::unique_ptr<OutlinerParaObject> pShown = outlineText(nPos, 1);
    // shownTitle fills in a missing style in the same way, so a style missing on one side only
    // does not count as a change.
    giveStyle(pShown->GetTextObject().paras().front(),
              pPage->GetStyleSheetForPresObj(PRESOBJ_TITLE));
    const OutlinerParaObject* pOld = bCreated ? nullptr : userText(pObj);
    // The old title is compared in its shown form, not as stored. A title of two paragraphs thus
    // equals the single paragraph with a line break in the outline and is left alone.
    const bool bUnchanged = pOld && *shownTitle(*pOld, *pPage) == *pShown;
    // Paragraphs too long to join into the title paragraph stay as they were behind it.
    EditTextObject aTitle(pShown->GetTextObject());
    // If two of three old paragraphs could be joined, the outline shows only those two, and the
    // third is added again here so that editing the title does not lose it.
    if (pOld)
        for (sal_uInt16 i = joinableParagraphs(pOld->GetTextObject()); i < pOld->Count(); ++i)
            aTitle.paras().push_back(pOld->GetTextObject().paras()[i]);
    auto pText = std::make_unique<OutlinerParaObject>(
        aTitle, std::vector<ParagraphData>(aTitle.GetParagraphCount(), ParagraphData{-1, 0}),
        OUTLINERMODE_TITLEOBJECT);
    pText->SetVertical(pObj->IsVerticalWriting());
    return syncObject(pObj, bCreated, bUnchanged, std::move(pText));
}

// Does for the text below a title what SyncTitleObject does for the title itself, with the same
// meaning of the result. It writes to the subtitle if the slide has one, and otherwise to the
// outline object.
bool OutlineView::SyncOutlineObject(QdPage* pPage, Paragraph* pTitle)
{
    const sal_uInt16 nTitle = pTitle ? mpOutliner->GetAbsPos(pTitle) : EE_PARA_NOT_FOUND;
    if (!pPage || nTitle == EE_PARA_NOT_FOUND)
        return false;
    const bool bSubtitle = pPage->GetPresObj(PRESOBJ_TEXT) != nullptr;
    QdrTextObj* pObj = textObjectOf(*pPage);
    const sal_uInt16 nMode = bSubtitle ? OUTLINERMODE_TITLEOBJECT : OUTLINERMODE_OUTLINEOBJECT;
    // The text runs up to the next title or the end of the outline. With titles at 4 and 7, nEnd
    // becomes 7 and the text is the two paragraphs 5 and 6. If nEnd stays at 5 there is no text
    // and the object is cleared.
    sal_uInt16 nEnd = sal_uInt16(nTitle + 1);
    while (nEnd < mpOutliner->GetParagraphCount() &&
           !IsTitle(*mpOutliner, mpOutliner->GetParagraph(nEnd)))
        ++nEnd;
    if (nEnd == nTitle + 1)
    {
        if (pObj)
            clearObject(*pPage, pObj);
        return false;
    }
    bool bCreated = false;
    if (!pObj)
    {
        pObj = CreateOutlineObject(*pPage);
        if (!pObj)
            return true;
        bCreated = true;
    }
    const std::unique_ptr<OutlinerParaObject> pShown =
        outlineText(sal_uInt16(nTitle + 1), sal_uInt16(nEnd - nTitle - 1));
    // The levels to be stored are kept apart from pShown, which still has the outline's own depths
    // for the comparison. A subtitle is shown at depth 0 but stored at -1.
    std::vector<ParagraphData> aData;
    for (sal_uInt16 i = 0; i < pShown->Count(); ++i)
    {
        giveStyle(pShown->GetTextObject().paras()[i],
                  StyleSheetFor(*pPage, mpOutliner->GetParagraph(sal_uInt16(nTitle + 1 + i))));
        // A subtitle's paragraphs have no level, and so no label.
        aData.push_back(ParagraphData{
            bSubtitle ? sal_Int16(-1) : std::max<sal_Int16>(pShown->GetDepth(i), 0), 0});
    }
    const OutlinerParaObject* pOld = bCreated ? nullptr : userText(pObj);
    const bool bUnchanged = pOld && *shownOutline(*pOld, *pPage, bSubtitle) == *pShown;
    auto pText = std::make_unique<OutlinerParaObject>(pShown->GetTextObject(), aData, nMode);
    pText->SetVertical(pObj->IsVerticalWriting());
    return syncObject(pObj, bCreated, bUnchanged, std::move(pText));
}

// Walks slides and titles side by side and writes only those texts that differ. Text above the
// first title belongs to no title and is skipped. A slide left without a title keeps its contents,
// and a title left without a slide gets a new one.
void OutlineView::WriteBackToSlides()
{
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    Paragraph* pTitle = mpOutliner->GetParagraph(0);
    if (pTitle && !IsTitle(*mpOutliner, pTitle))
        pTitle = FindNextTitle(pTitle);
    const sal_uInt16 nSlides = rDoc.GetQdPageCount(PK_STANDARD);
    for (sal_uInt16 k = 0; k < nSlides; ++k)
    {
        QdPage* pSlide = rDoc.GetQdPage(k, PK_STANDARD);
        // Each slide visited is taken out of the page selection. CommitToDocument selects the
        // current slide again afterwards.
        rDoc.SetPageSelection(*pSlide, false);
        SyncTitleObject(pSlide, pTitle);
        SyncOutlineObject(pSlide, pTitle);
        pTitle = pTitle ? FindNextTitle(pTitle) : nullptr;
    }
    // These slides are made in order, so each new title finds the slide of the title before it as
    // its example.
    for (; pTitle; pTitle = FindNextTitle(pTitle))
    {
        QdPage* pSlide = CreateSlideForTitle(pTitle);
        if (!pSlide)
            return;
        rDoc.SetPageSelection(*pSlide, false);
        SyncTitleObject(pSlide, pTitle);
        SyncOutlineObject(pSlide, pTitle);
    }
}

// Undo actions are recorded only inside a change bracket, where they become part of one step.
// Outside one, removed pages and objects are deleted at once.
bool OutlineView::IsRecordingUndo() const
{
    return mnBracketLevel > 0 && mrDocShell.GetDoc()->IsUndoEnabled();
}

// Brackets nest, and only the outermost one begins the document's undo step. Each call needs its
// CloseChangeBracket.
void OutlineView::OpenChangeBracket()
{
    if (mnBracketLevel++ == 0)
        mrDocShell.GetDoc()->BegUndo(rtl::OUString(OUTLINE_CHANGE_COMMENT));
}

void OutlineView::CloseChangeBracket()
{
    if (mnBracketLevel == 0)
        return;
    // Written back while the level is still 1, so that IsRecordingUndo holds and the changed texts
    // join the same undo step. Lowering the level first would leave them out of it.
    if (mnBracketLevel == 1)
        WriteBackToSlides();
    if (--mnBracketLevel == 0)
        mrDocShell.GetDoc()->EndUndo();
}

// Joins characters typed in a row into one undo step. After "a" its step is remembered. When "b"
// follows at the place where "a" ended, its actions move into that step and its own is dropped, so
// one undo takes back both. Anything but typing ends the run.
void OutlineView::NoteTyping(bool bTyped, const ESelection& rFrom, const ESelection& rTo)
{
    QdDrawDocument* pDoc = mrDocShell.GetDoc();
    if (!bTyped || !pDoc || !pDoc->IsUndoEnabled())
    {
        maTypingStep = nullptr;
        return;
    }
    QfxUndoManager& rUndo = pDoc->GetActiveUndoManager();
    const sal_uInt16 nCount = rUndo.GetUndoActionCount();
    // Index 0 is the newest action and 1 the one before it. Either pointer is null if that action
    // is not a list, and then nothing is joined.
    auto* pNew = nCount ? dynamic_cast<QfxListUndoAction*>(rUndo.GetUndoAction(0)) : nullptr;
    auto* pBefore = nCount > 1 ? dynamic_cast<QfxListUndoAction*>(rUndo.GetUndoAction(1)) : nullptr;
    // The earlier step's texts end where the new one's begin: undone in reverse, the joined
    // list gives back the text before the first character.
    if (pNew && pBefore && maTypingStep == pBefore && rFrom == maTypingEnd &&
        !rUndo.IsInListAction())
    {
        pBefore->aUndoActions.insert(pBefore->aUndoActions.end(), pNew->aUndoActions.begin(),
                                     pNew->aUndoActions.end());
        // Points behind the last action, so that an undo of the joined list begins with the newest
        // one.
        pBefore->nCurUndoAction = sal_uInt16(pBefore->aUndoActions.size());
        // The moved actions now belong to the earlier step. The list is emptied before its action
        // is removed, so that they are not deleted with it.
        pNew->aUndoActions.clear();
        pNew->nCurUndoAction = 0;
        rUndo.RemoveLastUndoAction();
        pNew = pBefore;
    }
    // Compared with later steps but never used to reach the action here. If the newest action is
    // no list it is null, and the next character starts a new run.
    maTypingStep = pNew;
    maTypingEnd = rTo;
}

bool OutlineView::CommitToDocument()
{
    {
        // An empty bracket, opened only for what its end does: if it is the outermost, the outline
        // is written to the slides as one undo step. Inside another bracket the writing waits
        // until that one closes.
        OutlineChangeBracket aBracket(*this);
    }
    // Comes after the bracket, because writing back clears the page selection.
    mrDocShell.GetDoc()->SetPageSelection(*GetCurrentSlide(), true);
    return true;
}
} // namespace qd
