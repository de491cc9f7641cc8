// The outline view shell: its command interface, outline editing and its undo, the clipboard
// formats it takes, and an outline read in.

#include <drawviewsh/outlineviewshell.hxx>
#include <viewshell/frameview.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/qdfielddlg.hxx>
#include <docmodel/stlsheet.hxx>
#include <appframe/tplitem.hxx>
#include <drawviewsh/rulerslots.hxx>

#include <appframe/commonslots.hxx>

#include <controller/drawcontroller.hxx>
#include <docshell/drawdocshell.hxx>
#include <slots/editslots.hxx>
#include <func/fuattrdlg.hxx>
#include <func/futempl.hxx>
#include <func/fubullet.hxx>
#include <func/fucushow.hxx>
#include <func/fuexpandpage.hxx>
#include <func/fuinsert.hxx>
#include <func/fuobjdlg.hxx>
#include <func/fuoutlinetext.hxx>
#include <func/fuprlout.hxx>
#include <func/fuslideshowdlg.hxx>
#include <func/futhesaurus.hxx>
#include <func/fuzoom.hxx>
#include <view/changecase.hxx>
#include <view/outlineview.hxx>
#include <view/spelldlgchildwindow.hxx>
#include <viewshell/window.hxx>
#include <pres.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/upperviews.hxx>
#include <modulebase/qdresid.hxx>
#include <slideshow/slideshow.hxx>
#include <viewshell/zoomlist.hxx>
#include <slots/slottable.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/items.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/hlnkitem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/zoomitem.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/transfer.hxx>
#include <guikit/event.hxx>
#include <guikit/mapmod.hxx>
#include <shapekit/itemids.hxx>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace qd
{
TYPEINIT1(OutlineViewShell, ViewShell);

QfxInterface* OutlineViewShell::pInterface = nullptr;

namespace
{
constexpr sal_uInt16 SID_OUTLINEMODE = 27010;
constexpr sal_uInt16 SID_DIAMODE = 27011;
constexpr sal_uInt16 SID_DRAWINGMODE = 27009;
constexpr sal_uInt16 SID_NOTESMODE = 27069;
constexpr sal_uInt16 SID_HANDOUTMODE = 27070;
constexpr sal_uInt16 SID_PREVIEW_STATE = 27329;
constexpr sal_uInt16 SID_SAVEASDOC = 5502;
constexpr sal_uInt16 SID_SAVEDOC = 5505;
constexpr sal_uInt16 SID_TEMPLATE_FAMILY5 = 5545;
constexpr sal_uInt16 SID_OUTLINE_FORMAT = 10154;
constexpr sal_uInt16 SID_OUTLINE_COLLAPSE_ALL = 10155;
constexpr sal_uInt16 SID_OUTLINE_COLLAPSE = 10231;
constexpr sal_uInt16 SID_OUTLINE_EXPAND_ALL = 10232;
constexpr sal_uInt16 SID_OUTLINE_EXPAND = 10233;
constexpr sal_uInt16 SID_PRESENTATIONOBJECT = 27113;
constexpr sal_uInt16 SID_COLORVIEW = 27257;
constexpr sal_uInt16 SID_EDIT_OUTLINE = 27044;

// The width the outline is laid out in, in 1/100 mm.
constexpr long OUTLINE_TEXT_WIDTH = 42000;
// The edit engine's control bit of the text shown in its own colours.
constexpr sal_uInt32 EE_CNTRL_NOCOLORS = 0x100;
// The clipboard formats the outline takes: plain text, RTF, the edit engine's, the drawing's.
constexpr sal_uInt32 aPasteFormats[] = {1, 10, 51, 15};

// Handlers are given the general shell type. The checked cast gives null for a shell of another
// class, which the two wrappers below turn into an ignored request or disabled items.
OutlineViewShell* outlineShell(QfxShell& rShell)
{
    return dynamic_cast<OutlineViewShell*>(&rShell);
}

// Makes a plain function out of a member function, since the command table calls handlers with a
// shell reference. Each member used as template argument yields its own function, whose address is
// bound below.
template <void (OutlineViewShell::*Execute)(QfxRequest&)>
void executeOnOutline(QfxShell& rShell, QfxRequest& rReq)
{
    if (OutlineViewShell* pShell = outlineShell(rShell))
        (pShell->*Execute)(rReq);
    else
        rReq.Ignore();
}

// The state counterpart: for a shell that is no outline shell all asked items are disabled, so its
// commands do not look available.
template <void (OutlineViewShell::*State)(QfxItemSet&)>
void stateOfOutline(QfxShell& rShell, QfxItemSet& rSet)
{
    if (OutlineViewShell* pShell = outlineShell(rShell))
        (pShell->*State)(rSet);
    else
        slots::DisableAll(rSet);
}

// The command table's handlers, bound to the shell's members.
void initOutlineInterface()
{
    // Each string is the key under which a handler is bound, and names the member given as
    // template argument beside it. Key and member have to be changed together, or commands would
    // run the wrong handler.
    slots::BindExecMember("qd::OutlineViewShell::ExecuteDocumentCommands",
                          &executeOnOutline<&OutlineViewShell::ExecuteDocumentCommands>);
    slots::BindExecMember("qd::OutlineViewShell::ExecuteCommands",
                          &executeOnOutline<&OutlineViewShell::ExecuteCommands>);
    slots::BindExecMember("qd::OutlineViewShell::ExecuteSupportCommands",
                          &executeOnOutline<&OutlineViewShell::ExecuteSupportCommands>);
    slots::BindExecMember("qd::OutlineViewShell::ExecuteControlCommands",
                          &executeOnOutline<&OutlineViewShell::ExecuteControlCommands>);
    slots::BindExecMember("qd::OutlineViewShell::ExecuteTextCommands",
                          &executeOnOutline<&OutlineViewShell::ExecuteTextCommands>);
    slots::BindStateMember("qd::OutlineViewShell::GetMenuState",
                           &stateOfOutline<&OutlineViewShell::GetMenuState>);
    slots::BindStateMember("qd::OutlineViewShell::GetControlState",
                           &stateOfOutline<&OutlineViewShell::GetControlState>);
    slots::BindStateMember("qd::OutlineViewShell::GetAttributeState",
                           &stateOfOutline<&OutlineViewShell::GetAttributeState>);
    slots::BindStateMember("qd::OutlineViewShell::GetStatusBarState",
                           &stateOfOutline<&OutlineViewShell::GetStatusBarState>);
    slots::BindStateMember("qd::OutlineViewShell::GetSearchState",
                           &stateOfOutline<&OutlineViewShell::GetSearchState>);
}

// Marks the commands' shown states as out of date, so that the bindings ask the state methods
// again. It changes no state itself, and a null frame is accepted, so callers need not test for
// one.
void invalidateOutlineSlots(QfxViewFrame* pFrame, std::initializer_list<sal_uInt16> aSlots)
{
    if (pFrame)
        for (sal_uInt16 nSlot : aSlots)
            pFrame->GetBindings().Invalidate(nSlot);
}

// The caret may stand in a paragraph of another style now: the style commands are asked again
// (EditStyle, NewStyle, DeleteStyle, StyleUpdateByExample, StyleNewByExample,
// StyleWatercanMode, TemplateFamily5).
void invalidateStyleSlots(QfxViewFrame* pFrame)
{
    invalidateOutlineSlots(pFrame, {5550, 5549, 5551, 5556, 5555, 5554, 5545});
}
} // namespace

QfxInterface* OutlineViewShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "OutlineViewShell", &initOutlineInterface);
}

// Builds the outline view, makes it the shell's view, starts the text function on it and then
// applies the frame view's settings, in this order because each step uses the one before. Without
// a document shell mpOutlineView stays null, which is why the other methods test it before use.
OutlineViewShell::OutlineViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                   ::Window* pParentWindow, FrameView* pFrameView)
    : ViewShell(pFrame, pParentWindow, rBase)
{
    SetShellType(ST_OUTLINE);
    ConnectFrameView(pFrameView);
    if (DrawDocShell* pDocShell = GetDoc() ? GetDoc()->GetDocSh() : nullptr)
    {
        // Read before the outline view is built, since filling the outliner can set its modify
        // flag. For an unchanged document the flag is cleared again below; otherwise the
        // SID_SAVEDOC state in GetMenuState would take the document for changed though nobody
        // typed anything.
        const bool bModified = GetDoc()->IsChanged();
        mpOutlineView = std::make_unique<OutlineView>(*pDocShell, GetContentWindow(), this);
        SetView(mpOutlineView.get());
        // Editing the outline is the shell's one function.
        QfxRequest aReq(SID_EDIT_OUTLINE, QFX_CALLMODE_SLOT, GetDoc()->GetItemPool());
        SetCurrentFunction(
            FuOutlineText::Create(this, GetActiveWindow(), mpOutlineView.get(), GetDoc(), aReq));
        // Needs mpOutlineView: without it the method returns at once, and neither the display
        // settings nor the selected slide would reach the new view.
        ReadFrameViewData(GetFrameView());
        if (!bModified)
            mpOutlineView->GetOutliner().ClearModifyFlag();
    }
    SetName(rtl::OUString(u"OutlineViewShell"));
    constexpr sal_uInt32 HID_OUTLINE_VIEW = 205;
    SetHelpId(HID_OUTLINE_VIEW);
    if (qd::Window* pWin = GetActiveWindow())
    {
        pWin->SetHelpId(std::to_string(HID_OUTLINE_VIEW));
        pWin->SetUniqueId(HID_OUTLINE_VIEW);
    }
}

OutlineViewShell::~OutlineViewShell()
{
    // The listener exists only if the paste state was ever asked for. It is taken off the window
    // and its link cleared before the reference is dropped, so that a clipboard change cannot call
    // into a destroyed shell even if someone else still holds the listener.
    if (mxClipListener.is())
    {
        mxClipListener->AddRemoveListener(GetActiveWindow(), false);
        mxClipListener->ClearCallbackLink();
        mxClipListener.clear();
    }
    // The function works on the view: it goes first.
    SetCurrentFunction(FunctionReference());
    // The outline view is a member and is destroyed after this body, so the base must not keep a
    // pointer to it.
    SetView(nullptr);
}

// A slide range handed over by another view is taken up first, then the outliner's links are
// connected, so that typing reaches this view's handlers. The focus comes last and lets the
// keyboard work in the outline at once.
void OutlineViewShell::Activate(bool bIsMDIActivate)
{
    ViewShell::Activate(bIsMDIActivate);
    if (!mpOutlineView)
        return;
    // Only while the form layer is set up for this shell as the frame's new main view.
    if (IsDrawFlag())
        takeUpSlideSelection();
    mpOutlineView->ConnectOutlinerLinks();
    if (qd::Window* pWin = GetActiveWindow())
        pWin->GrabFocus();
}

// Turns the range of slides left in the document's hand-over into a text selection, from the first
// slide's title to the end of the last slide's text. The range holds slide indexes counted from 0.
// Without the flag bOutlineSelection nothing is touched.
void OutlineViewShell::takeUpSlideSelection()
{
    QdDrawDocument* pDoc = GetDoc();
    OutlinerView* pView = mpOutlineView->GetActiveOutlinerView();
    if (!pDoc || !pView || !pDoc->GetViewHandOver().bOutlineSelection)
        return;
    QdDrawDocument::ViewHandOver& rHandOver = pDoc->GetViewHandOver();
    const sal_uInt16 nCount = pDoc->GetQdPageCount(PK_STANDARD);
    // An index at or beyond the slide count gives no paragraph instead of a page lookup out of
    // range: slides may have been deleted since the range was written.
    Paragraph* pFirst =
        rHandOver.nRangeStart < nCount
            ? mpOutlineView->FindTitleOfSlide(pDoc->GetQdPage(rHandOver.nRangeStart, PK_STANDARD))
            : nullptr;
    Paragraph* pLast =
        rHandOver.nRangeEnd < nCount
            ? mpOutlineView->FindTitleOfSlide(pDoc->GetQdPage(rHandOver.nRangeEnd, PK_STANDARD))
            : nullptr;
    // The hand-over serves once. It is cleared before the paragraphs are tested, so that a range
    // that can't be resolved is not tried again at the next activation.
    rHandOver.bOutlineSelection = false;
    rHandOver.nRangeStart = rHandOver.nRangeEnd = 0;
    if (!pFirst || !pLast)
        return;
    const ::Outliner& rOutliner = mpOutlineView->GetOutliner();
    // The last slide's text ends before the next title, or with the outline.
    Paragraph* pNext = mpOutlineView->FindNextTitle(pLast);
    // With the next title at paragraph 7 the selection ends in paragraph 6. If the last slide is
    // also the outline's last and there are 9 paragraphs, it ends in paragraph 8.
    const sal_Int32 nEnd =
        pNext ? rOutliner.GetAbsPos(pNext) - 1 : rOutliner.GetParagraphCount() - 1;
    // Held until the method returns, so that setting the selection is not taken for the user going
    // to another slide.
    const PageChangeSuppressor aSuppressor(*mpOutlineView);
    pView->SetSelection(ESelection(sal_uInt16(rOutliner.GetAbsPos(pFirst)), 0, sal_uInt16(nEnd),
                                   rOutliner.GetTextLen(sal_uInt16(nEnd))));
}

// Leaves the selected slides' range in the document's hand-over, then lets the base exit and
// writes the outline into the slides through PrepareClose. The selection is read first, while the
// outliner view is still in use.
void OutlineViewShell::Shutdown()
{
    if (QdDrawDocument* pDoc = GetDoc();
        pDoc && mpOutlineView && mpOutlineView->GetActiveOutlinerView())
    {
        ESelection aSel = mpOutlineView->GetActiveOutlinerView()->GetSelection();
        // A selection made backwards has its end before its start. Adjust puts them in order, so
        // that nRangeStart is not greater than nRangeEnd.
        aSel.Adjust();
        const ::Outliner& rOutliner = mpOutlineView->GetOutliner();
        const QdPage* pFirst =
            mpOutlineView->FindSlideForParagraph(rOutliner.GetParagraph(aSel.nStartPara));
        const QdPage* pLast =
            mpOutlineView->FindSlideForParagraph(rOutliner.GetParagraph(aSel.nEndPara));
        if (pFirst && pLast)
        {
            // Slides and their notes pages alternate in the page numbers, the first slide having
            // number 1. So numbers 1, 3 and 5 become the slide indexes 0, 1 and 2.
            pDoc->GetViewHandOver().nRangeStart = sal_uInt16((pFirst->GetPageNum() - 1) / 2);
            pDoc->GetViewHandOver().nRangeEnd = sal_uInt16((pLast->GetPageNum() - 1) / 2);
        }
    }
    ViewShell::Exit();
    PrepareClose(true, false);
}

// The slide the caret is in. A shell without an outline view falls back to the document's first
// slide, and the result may be null, which UpdatePreview accepts.
QdPage* OutlineViewShell::GetActualPage() const
{
    return mpOutlineView ? mpOutlineView->GetCurrentSlide() : GetFirstSlide();
}

// Applies the frame view's settings to the outliner and goes to its selected slide;
// WriteFrameViewData is the way back. Settings are compared first and set only where they differ,
// which spares needless formatting and repainting.
void OutlineViewShell::ReadFrameViewData(FrameView* pView)
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pView || !mpOutlineView || !pDoc)
        return;
    Outliner& rOutliner = mpOutlineView->GetOutliner();
    const FrameView::DrawSettings& rSettings = pView->GetSettings();
    if (rOutliner.IsFlatMode() != rSettings.bNoAttribs)
        rOutliner.SetFlatMode(rSettings.bNoAttribs);
    const sal_uInt32 nControl = rOutliner.GetControlWord();
    // Only the colour bit changes, the other control bits are kept. A control word 0x105 becomes
    // 0x005 when colours are wanted, and 0x005 becomes 0x105 when they are not.
    const sal_uInt32 nWanted =
        rSettings.bNoColors ? nControl | EE_CNTRL_NOCOLORS : nControl & ~EE_CNTRL_NOCOLORS;
    if (nWanted != nControl)
    {
        rOutliner.SetControlWord(nWanted);
        InvalidateContentWindow();
    }
    // Every activation reads the data again: a caret inside the selected slide stays.
    const sal_uInt16 nSelected = pView->GetSelectedPage();
    // An index from a document that had more slides is skipped. The comparison with the actual
    // page matters because SelectSlideTitle would otherwise move the caret to the title at each
    // activation.
    if (nSelected < pDoc->GetQdPageCount(PK_STANDARD))
        if (QdPage* pPage = pDoc->GetQdPage(nSelected, PK_STANDARD); pPage != GetActualPage())
        {
            mpOutlineView->SelectSlideTitle(pPage);
            UpdatePreview(pPage);
        }
}

// Stores what ReadFrameViewData reads: the colour bit, the flat mode and the caret's slide. Page
// number 5 is stored as slide index 2. When the caret has no slide, the selected page stored
// earlier stays.
void OutlineViewShell::WriteFrameViewData()
{
    FrameView* pView = GetFrameView();
    if (!pView || !mpOutlineView)
        return;
    const Outliner& rOutliner = mpOutlineView->GetOutliner();
    pView->GetSettings().bNoColors = (rOutliner.GetControlWord() & EE_CNTRL_NOCOLORS) != 0;
    pView->GetSettings().bNoAttribs = rOutliner.IsFlatMode();
    if (const QdPage* pPage = mpOutlineView->GetCurrentSlide())
        pView->SetSelectedPage(sal_uInt16((pPage->GetPageNum() - 1) / 2));
}

// Makes one slide the selected and current one for the document and the controller's listeners,
// then puts the outline's selection on its title. UpdatePreview calls it with a suppressor held,
// since there the caret has already arrived.
void OutlineViewShell::SetCurrentPage(QdPage* pPage)
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pPage || !pDoc)
        return;
    // All slides are deselected before the one is selected, so that no earlier selection remains
    // beside it.
    for (sal_uInt16 i = 0; i < pDoc->GetQdPageCount(PK_STANDARD); ++i)
        pDoc->SetPageSelection(*pDoc->GetQdPage(i, PK_STANDARD), false);
    pDoc->SetPageSelection(*pPage, true);
    if (DrawController* pController = GetViewShellBase().GetDrawController())
    {
        // The notifications come after the page flags are set, so a listener that asks for the
        // selection finds the new one.
        pController->NotifySelectionChanged();
        pController->NotifyCurrentPageChanged(pPage);
    }
    if (mpOutlineView)
        mpOutlineView->SelectSlideTitle(pPage);
}

// Sends the key on, then brings up to date what depends on caret and text: style commands, scroll
// area, preview. Without an outline view the base alone handles the key.
bool OutlineViewShell::KeyInput(const KeyEvent& rKEvt, qd::Window* pWin)
{
    if (!mpOutlineView)
        return ViewShell::KeyInput(rKEvt, pWin);
    // Kept from before the key is handled, because afterwards GetActualPage answers for the new
    // caret position and a change of slide could no longer be seen.
    QdPage* pBefore = GetActualPage();
    const sal_uInt16 nCode = rKEvt.GetKeyCode().GetCode();
    // Page up and down are handled here when pressed alone or with Shift. With any other modifier
    // they go to the base like the remaining keys.
    const bool bPageKey = (nCode == KEY_PAGEUP || nCode == KEY_PAGEDOWN) &&
                          (rKEvt.GetKeyCode().GetModifier() & ~KEY_SHIFT) == 0;
    // The outline text function posts the key to the outliner view.
    const bool bDone = bPageKey ? pageCaret(rKEvt, pWin) : ViewShell::KeyInput(rKEvt, pWin);
    invalidateStyleSlots(GetViewFrame());
    // The scroll bars reach as far as the text has grown or shrunk.
    updateTextArea();
    // Caret and function keys change the preview only when they reach another slide.
    const sal_uInt16 nGroup = rKEvt.GetKeyCode().GetCode() & 0x0F00;
    // A typed letter asks for the preview state again even within one slide, since it changes the
    // text. A cursor key that stays in its slide changes nothing to show and is left out.
    if ((nGroup != 0x0400 && nGroup != 0x0300) || GetActualPage() != pBefore)
        if (QfxViewFrame* pFrame = GetViewFrame())
            pFrame->GetBindings().Invalidate(SID_PREVIEW_STATE);
    // Cheap to call after each key: UpdatePreview returns at once while the caret stays in the
    // slide it showed last.
    UpdatePreview(GetActualPage());
    return bDone;
}

// Moves the caret a window's height by sending single Up or Down keys through the normal key path,
// then scrolls the window by the distance the caret went. Shift is passed along with each key, so
// the selection grows as with single steps. The result is true if at least one of the keys was
// handled.
bool OutlineViewShell::pageCaret(const KeyEvent& rKEvt, qd::Window* pWin)
{
    qd::Window* pWindow = pWin ? pWin : GetActiveWindow();
    OutlinerView* pView = mpOutlineView->GetActiveOutlinerView();
    if (!pWindow || !pView)
        return ViewShell::KeyInput(rKEvt, pWin);
    const Rectangle aShown =
        pWindow->PixelToLogic(Rectangle(Point(), pWindow->GetOutputSizePixel()));
    const Rectangle aCaret = pView->GetEditView().GetCaretRect();
    // At least 1, because it is the divisor below and an empty caret rectangle has no height. A
    // window 10000 high with lines of 500 gives 20 - 1 = 19 steps; a window lower than two lines
    // still moves by one.
    const long nLine = std::max(aCaret.GetHeight(), 1L);
    // A window's lines less one, so that a line of the last page stays in sight.
    const long nLines = std::max(aShown.GetHeight() / nLine - 1, 1L);
    const long nOffset = aCaret.Top() - aShown.Top();
    const bool bDown = rKEvt.GetKeyCode().GetCode() == KEY_PAGEDOWN;
    const KeyEvent aLine(
        0, KeyCode(bDown ? KEY_DOWN : KEY_UP, rKEvt.GetKeyCode().GetModifier() & KEY_SHIFT));
    bool bDone = false;
    // The key call stands before the or: with bDone in front, the first handled key would stop the
    // others from being sent.
    for (long i = 0; i < nLines; ++i)
        bDone = ViewShell::KeyInput(aLine, pWin) || bDone;
    // The text goes a page along with the caret, which keeps its place in the window.
    const Rectangle aMoved = pView->GetEditView().GetCaretRect();
    Point aPos = pWindow->GetWinPos();
    // Adds just the caret's movement: with the window's top at 1000 and the caret at 3000 the
    // offset is 2000, and a caret moved to 9000 adds 9000 - 2000 - 1000 = 6000. The next line
    // keeps the window from going above the text.
    aPos.Y() += aMoved.Top() - nOffset - aShown.Top();
    aPos.Y() = std::max(aPos.Y(), 0L);
    SetWindowPosition(aPos, true);
    // Where the position was limited, at the start or end of the text, the caret may not be at its
    // old place in the window. It is brought into view in any case.
    MakeVisible(pView->GetEditView().GetCaretRect(), *pWindow);
    return bDone;
}

// A click can set the caret into another slide. The slide is compared before and after the base
// has handled the click, and the preview follows only on a change; the style commands are asked
// again either way, as the paragraph may differ within a slide.
void OutlineViewShell::MouseButtonUp(const MouseEvent& rMEvt, qd::Window* pWin)
{
    QdPage* pBefore = GetActualPage();
    ViewShell::MouseButtonUp(rMEvt, pWin);
    invalidateStyleSlots(GetViewFrame());
    if (GetActualPage() == pBefore)
        return;
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetBindings().Invalidate(SID_PREVIEW_STATE);
    UpdatePreview(GetActualPage());
}

// Each window has its own outliner view. A window for which none is found paints nothing here.
void OutlineViewShell::Paint(const Rectangle& rRect, qd::Window* pWin)
{
    if (mpOutlineView)
        if (OutlinerView* pView = mpOutlineView->GetViewByWindow(pWin))
            pView->GetEditView().Paint(rRect);
}

// Gives the text position under the mouse, or nothing if the window shows no outline or the
// document is missing or read-only. AcceptDrop and ExecuteDrop both ask it, so a drop is taken
// exactly where the drag was offered one.
std::optional<EPosition> OutlineViewShell::dropPosition(const ::Window* pWin,
                                                        const Point& rPosPixel) const
{
    const DrawDocShell* pDocShell = GetDoc() ? GetDoc()->GetDocSh() : nullptr;
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetViewByWindow(pWin) : nullptr;
    if (!pView || !pDocShell || pDocShell->IsReadOnly())
        return std::nullopt;
    return pView->GetEditView().GetTextPositionAt(rPosPixel);
}

// Text is taken by the outline itself, and everything without a string format goes to the base.
// The test looks at the formats only, as the data is not fetched before the drop.
sal_Int8 OutlineViewShell::AcceptDrop(const AcceptDropEvent& rEvt, DropTargetHelper& rTarget,
                                      ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer)
{
    if (std::find(rEvt.maFormats.begin(), rEvt.maFormats.end(), QOT_FORMAT_STRING) ==
        rEvt.maFormats.end())
        return ViewShell::AcceptDrop(rEvt, rTarget, pWindow, nPage, nLayer);
    if (rEvt.mbLeaving || !dropPosition(pWindow, rEvt.maPosPixel))
        return DND_ACTION_NONE;
    // Of the action the drag asks for only copy and move are kept; a pure link request leaves 0
    // and so refuses the drop.
    return sal_Int8(rEvt.mnAction & DND_ACTION_COPYMOVE);
}

sal_Int8 OutlineViewShell::ExecuteDrop(const ExecuteDropEvent& rEvt, DropTargetHelper& rTarget,
                                       ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer)
{
    const TransferableDataHelper aData(rEvt.mxTransferable);
    if (!aData.HasFormat(QOT_FORMAT_STRING))
        return ViewShell::ExecuteDrop(rEvt, rTarget, pWindow, nPage, nLayer);
    const std::optional<EPosition> oAt = dropPosition(pWindow, rEvt.maPosPixel);
    rtl::OUString aText;
    // The text is fetched only if there is a place for it. Since dropPosition gave one, the
    // outline view and the window's outliner view exist, and the pointer below needs no test.
    if (!oAt || !aData.GetString(QOT_FORMAT_STRING, aText))
        return DND_ACTION_NONE;
    OutlinerView* pView = mpOutlineView->GetViewByWindow(pWindow);
    {
        // The suppressor covers the insertion alone. Its scope ends before UpdatePreview, which
        // makes the slide of the dropped text the current one.
        PageChangeSuppressor aSuppressor(*mpOutlineView);
        if (!pView->DropText(aText, *oAt))
            return DND_ACTION_NONE;
    }
    mpOutlineView->InvalidateTextViews();
    if (QfxViewFrame* pFrame = GetViewFrame())
        invalidateOutlineSlots(pFrame, {SID_PREVIEW_STATE});
    UpdatePreview(GetActualPage());
    return sal_Int8(rEvt.mnAction & DND_ACTION_COPYMOVE);
}

// Asks for the text's size in pixels, at least 200 each way, limited to the proportion 4 to 3,
// plus the scroll bars. Without a window or view only the minimum counts.
Size OutlineViewShell::GetPreferredSizePixel() const
{
    constexpr long MIN_SIDE = 200;
    Size aText;
    if (const qd::Window* pWin = GetActiveWindow(); pWin && mpOutlineView)
    {
        const ::Outliner& rOutliner = mpOutlineView->GetOutliner();
        aText = pWin->LogicToPixel(
            Size(long(rOutliner.CalcTextWidth()), long(rOutliner.GetTextHeight())));
    }
    Size aSize(std::max(aText.Width(), MIN_SIDE), std::max(aText.Height(), MIN_SIDE));
    // A long outline asks for a landscape window, not for the screen's height.
    if (3 * aSize.Width() < 4 * aSize.Height())
        aSize.Height() = aSize.Width() * 3 / 4;
    aSize.Width() += GetScrollBarSizePixel().Width();
    aSize.Height() += GetScrollBarSizePixel().Height();
    return aSize;
}

void OutlineViewShell::ArrangeWindows()
{
    ViewShell::ArrangeWindows();
    // Turned off before the text area is set up below: the area grows with the text, and the
    // smallest zoom is not to be worked out from it.
    if (qd::Window* pWin = GetActiveWindow())
        pWin->SetMinZoomAutomatic(false);
    updateTextArea();
}

// Fits the scrollable area to the text's present height and keeps the window's position inside it.
// To be called whenever text height, window size or zoom changes, as KeyInput, ArrangeWindows and
// SetZoom do; else the scroll bars would show an old length.
void OutlineViewShell::updateTextArea()
{
    qd::Window* pWin = GetActiveWindow();
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    if (!pWin || !pView)
        return;
    mpOutlineView->UpdateOutputAreas();
    const MapMode aTextUnits(MAP_100TH_MM);
    // The width is a constant in 1/100 mm. It goes to pixels by that unit and back by the window's
    // own mapping, so that it matches the other sizes here, which are in the window's logical
    // units.
    const long nWidth =
        pWin->PixelToLogic(pWin->LogicToPixel(Size(OUTLINE_TEXT_WIDTH, 0), aTextUnits)).Width();
    const Size aWindow = pWin->PixelToLogic(pWin->GetOutputSizePixel());
    const long nText = pView->GetEditView().GetTextHeight();
    // The text starts at the top left; a window made before its pane had a size centred its
    // origin on nothing, which would leave the text in the middle of the pane.
    const Point aWinPos = pWin->GetWinPos();
    // The inner maximum keeps the upper bound from falling below 0, which std::clamp does not
    // allow. With a width of 42000 and a window of 30000, x may lie between 0 and 12000; a wider
    // window has x at 0.
    const Point aKept(std::clamp(aWinPos.X(), 0L, std::max(0L, nWidth - aWindow.Width())),
                      std::clamp(aWinPos.Y(), 0L, std::max(0L, nText)));
    // The area is the text plus one window height. So the window's top can go down to nText, the
    // limit used above, and the last lines can be scrolled up to the top.
    SetupWindowGeometry(Point(0, 0), Size(nWidth, nText + aWindow.Height()), aKept, false);
    pWin->SetCenterAllowed(false);
    pWin->KeepOriginInView(true);
    UpdateScrollBars();
}

void OutlineViewShell::SetZoom(long nZoom)
{
    ViewShell::SetZoom(nZoom);
    updateTextArea();
    // updateTextArea sets the output areas before it changes the window's geometry. This call
    // comes after it, so that the areas fit the new origin and zoom.
    if (mpOutlineView)
        mpOutlineView->UpdateOutputAreas();
    invalidateOutlineSlots(GetViewFrame(), {SID_ATTR_ZOOM, SID_ZOOM_SLIDER});
}

// The rectangle gives both zoom and position, so the output areas are all that is adjusted here.
// The zoom history commands come this way.
void OutlineViewShell::SetZoomRect(const Rectangle& rZoomRect)
{
    ViewShell::SetZoomRect(rZoomRect);
    if (mpOutlineView)
        mpOutlineView->UpdateOutputAreas();
    invalidateOutlineSlots(GetViewFrame(), {SID_ATTR_ZOOM, SID_ZOOM_SLIDER});
}

// Reads the outline again from the slides and puts the caret where the selection ended: a
// selection from paragraph 2 to position 5 of paragraph 4 becomes a caret at (4, 5). Needs
// mpOutlineView, which the callers have tested.
void OutlineViewShell::reloadOutline()
{
    OutlinerView* pView = mpOutlineView->GetActiveOutlinerView();
    const ESelection aSel = pView ? pView->GetSelection() : ESelection();
    mpOutlineView->LoadSlidesIntoOutliner();
    if (pView)
        pView->SetSelection(ESelection(aSel.nEndPara, aSel.nEndPos));
}

// Handles the spelling dialog and saving, and passes every other command on to the document shell.
// Without a frame or document the request is ignored.
void OutlineViewShell::ExecuteDocumentCommands(QfxRequest& rReq)
{
    QfxViewFrame* pFrame = GetViewFrame();
    QfxObjectShell* pObjShell = pFrame ? pFrame->GetObjectShell() : nullptr;
    if (!pObjShell)
    {
        rReq.Ignore();
        return;
    }
    if (rReq.GetSlot() == SpellDialogChildWindow::ID)
    {
        SpellDialogChildWindow::Switch(*pFrame, rReq);
        rReq.Done();
        return;
    }
    // The document saves what the slides hold: the outline goes into them first. Then the
    // shell below that saves documents (the frame's) saves it, as it does for other views.
    if (rReq.GetSlot() == SID_SAVEDOC || rReq.GetSlot() == SID_SAVEASDOC)
    {
        // Called for its commit of the outline, not to close anything. Without it the text typed
        // last would be missing from the saved file.
        PrepareClose(true, false);
        // If no shell below knows the command, the document shell gets it after the block.
        if (QfxShell* pSaver = shellBelowFor(rReq.GetSlot()))
        {
            pSaver->ExecuteSlot(rReq);
            return;
        }
    }
    pObjShell->ExecuteSlot(rReq);
}

// Finds the nearest shell under this one whose interface has the command. Higher levels in the
// dispatcher lie deeper, so the search starts at this shell's own level + 1, which also keeps it
// from finding this shell and calling itself without end.
QfxShell* OutlineViewShell::shellBelowFor(sal_uInt16 nSlot)
{
    QfxDispatcher* pDispatcher = GetDispatcher();
    if (!pDispatcher)
        return nullptr;
    const sal_uInt16 nCount = pDispatcher->GetShellCount();
    const sal_uInt16 nOwn = pDispatcher->GetShellLevel(*this);
    // A shell that is not on the dispatcher's stack has no level within the count, and so nothing
    // below it.
    if (nOwn >= nCount)
        return nullptr;
    for (sal_uInt16 i = sal_uInt16(nOwn + 1); i < nCount; ++i)
        if (QfxShell* pShell = pDispatcher->GetShell(i); pShell && pShell != this)
            if (const QfxInterface* pIF = pShell->GetInterface(); pIF && pIF->GetSlot(nSlot))
                return pShell;
    return nullptr;
}

// Zooms and enters the visible area into the zoom list, which the previous and next zoom commands
// walk through. The rectangle is taken after zooming, as it must show the new state. The
// percentage and slider commands call SetZoom directly and leave no entry.
void OutlineViewShell::zoomTo(long nZoom)
{
    SetZoom(nZoom);
    if (::Window* pWin = GetActiveWindow())
        GetZoomList()->InsertZoomRect(
            pWin->PixelToLogic(Rectangle(Point(), pWin->GetOutputSizePixel())));
}

// The view commands: selection, zoom, display modes, collapsing, styles and the slide show.
// Without an outline view or window they are ignored. Whatever ran, the outline and clipboard
// commands are asked for their state again at the end.
void OutlineViewShell::ExecuteCommands(QfxRequest& rReq)
{
    qd::Window* pWin = GetActiveWindow();
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    if (!mpOutlineView || !pWin)
    {
        rReq.Ignore();
        return;
    }
    ::Outliner& rOutliner = mpOutlineView->GetOutliner();
    QfxViewFrame* pFrame = GetViewFrame();
    const QfxItemSet* pArgs = rReq.GetArgs();
    switch (rReq.GetSlot())
    {
    case SID_SELECTALL:
        // An empty outliner is left out, because count - 1 would wrap round to 65535 in
        // sal_uInt16.
        if (pView && rOutliner.GetParagraphCount() > 0)
        {
            const sal_uInt16 nLast = sal_uInt16(rOutliner.GetParagraphCount() - 1);
            pView->SetSelection(ESelection(0, 0, nLast, rOutliner.GetTextLen(nLast)));
        }
        rReq.Done();
        break;
    case SID_ATTR_ZOOM:
    {
        const auto* pZoom =
            pArgs ? dynamic_cast<const QvxZoomItem*>(pArgs->GetItem(SID_ATTR_ZOOM)) : nullptr;
        // Only a percentage: the outline has no page to fit.
        if (pZoom && pZoom->GetType() == QVX_ZOOM_PERCENT)
        {
            SetZoom(pZoom->GetValue());
            invalidateOutlineSlots(pFrame, {SID_ATTR_ZOOM, SID_ZOOM_SLIDER});
        }
        rReq.Done();
        break;
    }
    case SID_ZOOM_IN:
        // Doubles the zoom up to the window's maximum: 80 goes to 160, and the last step stops at
        // the limit. Zooming out halves in the same way down to the minimum.
        zoomTo(std::min<long>(pWin->GetZoom() * 2, pWin->GetMaxZoom()));
        invalidateOutlineSlots(pFrame,
                               {SID_ZOOM_OUT, SID_ZOOM_IN, SID_ZOOM_PANNING, SID_ZOOM_TOOLBOX});
        rReq.Done();
        break;
    case SID_ZOOM_OUT:
        zoomTo(std::max<long>(pWin->GetZoom() / 2, pWin->GetMinZoom()));
        invalidateOutlineSlots(pFrame, {SID_ATTR_ZOOM, SID_ZOOM_IN, SID_ZOOM_OUT, SID_ZOOM_SLIDER});
        rReq.Done();
        break;
    case SID_SIZE_REAL:
        zoomTo(100);
        invalidateOutlineSlots(pFrame, {SID_ATTR_ZOOM, SID_ZOOM_SLIDER});
        rReq.Done();
        break;
    case SID_ZOOM_SLIDER:
    {
        const auto* pValue =
            pArgs && pArgs->Count() == 1
                ? dynamic_cast<const QfxUInt16Item*>(pArgs->GetItem(SID_ZOOM_SLIDER))
                : nullptr;
        // The value comes from outside, so it is used only within the window's fixed limits; one
        // outside them leaves the zoom as it is.
        if (pValue && pValue->GetValue() >= qd::Window::DEFAULT_MIN_ZOOM &&
            pValue->GetValue() <= qd::Window::MAX_ZOOM)
        {
            SetZoom(pValue->GetValue());
            invalidateOutlineSlots(pFrame,
                                   {SID_ATTR_ZOOM, SID_ZOOM_OUT, SID_ZOOM_IN, SID_ZOOM_SLIDER});
        }
        rReq.Done();
        break;
    }
    case SID_STYLE_EDIT:
    case SID_STYLE_UPDATE_BY_EXAMPLE:
        // The style function runs over the outline once, the outline text function staying
        // current: a named style's dialog, or the caret paragraph's style updated (no name).
        if (pArgs || rReq.GetSlot() == SID_STYLE_UPDATE_BY_EXAMPLE)
            FuTemplate::Create(this, pWin, mpOutlineView.get(), GetDoc(), rReq);
        rReq.Ignore();
        break;
    case SID_PRESENTATION_DLG:
        FuSlideShowDlg::Create(this, pWin, mpOutlineView.get(), GetDoc(), rReq);
        rReq.Done();
        break;
    case SID_CUSTOMSHOW_DLG:
        FuCustomShowDlg::Create(this, pWin, mpOutlineView.get(), GetDoc(), rReq);
        rReq.Done();
        break;
    case SID_OUTLINE_COLLAPSE_ALL:
    case SID_OUTLINE_COLLAPSE:
    case SID_OUTLINE_EXPAND_ALL:
    case SID_OUTLINE_EXPAND:
        if (pView)
        {
            const sal_uInt16 nSlot = rReq.GetSlot();
            if (nSlot == SID_OUTLINE_COLLAPSE_ALL)
                pView->CollapseAll();
            else if (nSlot == SID_OUTLINE_COLLAPSE)
                pView->Collapse();
            else if (nSlot == SID_OUTLINE_EXPAND_ALL)
                pView->ExpandAll();
            else
                pView->Expand();
            // The outline's height changed: the scroll area follows.
            ArrangeWindows();
        }
        rReq.Done();
        break;
    case SID_OUTLINE_FORMAT:
        rOutliner.SetFlatMode(!rOutliner.IsFlatMode());
        pWin->Invalidate();
        // Colours can't be switched in flat mode: GetMenuState disables SID_COLORVIEW there, so
        // its state is asked again when the mode flips.
        invalidateOutlineSlots(pFrame, {SID_COLORVIEW});
        rReq.Done();
        break;
    case SID_COLORVIEW:
        // The exclusive or flips the colour bit and leaves the other control bits alone.
        rOutliner.SetControlWord(rOutliner.GetControlWord() ^ EE_CNTRL_NOCOLORS);
        InvalidateContentWindow();
        invalidateOutlineSlots(pFrame, {SID_COLORVIEW});
        rReq.Done();
        break;
    case SID_PRESENTATION:
    case SID_PRESENTATION_FIRST:
    {
        // The show plays the slides: what the outline holds goes into them first.
        mpOutlineView->CommitToDocument();
        const rtl::Reference<SlideShow> xShow = SlideShow::GetSlideShowOfDocument(GetDoc());
        // Tells the two commands apart: SID_PRESENTATION starts at the current slide,
        // SID_PRESENTATION_FIRST does not. It has to be set before startShow.
        GetDoc()->getPresentationSettings().mbStartWithActualPage =
            rReq.GetSlot() == SID_PRESENTATION;
        if (xShow.is())
            xShow->startShow();
        rReq.Ignore();
        break;
    }
    default:
        break;
    }
    invalidateOutlineSlots(pFrame, {SID_OUTLINE_COLLAPSE_ALL, SID_OUTLINE_COLLAPSE,
                                    SID_OUTLINE_EXPAND_ALL, SID_OUTLINE_EXPAND, SID_OUTLINE_FORMAT,
                                    SID_COLORVIEW, SID_CUT, SID_COPY, SID_PASTE});
}

// Editing, undo, clipboard, zoom history, spelling and view switching. The style family is taken
// over before the view is tested, since it belongs to the document shell and needs no outline.
void OutlineViewShell::ExecuteSupportCommands(QfxRequest& rReq)
{
    const sal_uInt16 nSlot = rReq.GetSlot();
    if (nSlot == SID_STYLE_FAMILY)
        if (const QfxItemSet* pArgs = rReq.GetArgs())
            if (const auto* pFamily = dynamic_cast<const QfxUInt16Item*>(pArgs->GetItem(nSlot)))
                if (DrawDocShell* pDocShell = GetDoc()->GetDocSh())
                    pDocShell->SetStyleFamily(pFamily->GetValue());
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    if (!mpOutlineView)
    {
        rReq.Ignore();
        return;
    }
    QfxViewFrame* pFrame = GetViewFrame();
    // The commands that change the text change the slides as one step each.
    std::unique_ptr<OutlineChangeBracket> pBracket;
    // The bracket lives until the method returns, so the whole command falls into one change. Undo
    // and redo get none, as they run steps already recorded, and neither does copy, which changes
    // no text.
    if (nSlot == SID_CUT || nSlot == SID_PASTE || nSlot == SID_DELETE ||
        (pView && GetChangeCaseMode(nSlot)))
    {
        mpOutlineView->ConnectOutlinerLinks();
        pBracket = std::make_unique<OutlineChangeBracket>(*mpOutlineView);
    }
    switch (nSlot)
    {
    case SID_UNDO:
    case SID_REDO:
    {
        {
            PageChangeSuppressor aSuppressor(*mpOutlineView);
            // The edit engine keeps no text undo of its own: each step is the document's, and
            // the outline is read back from the slides it restored.
            if (nSlot == SID_UNDO)
                ExecuteUndo(rReq);
            else
                ExecuteRedo(rReq);
        }
        // Runs after the suppressor's scope. The outliner still holds the text from before the
        // undo; writing that back later would cancel what undo restored in the slides.
        reloadOutline();
        break;
    }
    case SID_CUT:
    case SID_COPY:
        if (pView)
        {
            if (nSlot == SID_CUT)
                pView->Cut();
            else
                pView->GetEditView().Copy();
        }
        rReq.Done();
        invalidateOutlineSlots(pFrame, {SID_PREVIEW_STATE});
        break;
    case SID_PASTE:
        if (pView)
        {
            PageChangeSuppressor aSuppressor(*mpOutlineView);
            pView->Paste();
        }
        rReq.Done();
        invalidateOutlineSlots(pFrame, {SID_PREVIEW_STATE});
        break;
    case SID_DELETE:
        if (pView)
        {
            PageChangeSuppressor aSuppressor(*mpOutlineView);
            // Posted as a key, so that the command does the same as pressing Delete: it removes
            // the selection, or the character after the caret.
            pView->PostKeyEvent(KeyEvent(0, KeyCode(KEY_DELETE)));
        }
        rReq.Done();
        invalidateOutlineSlots(pFrame, {SID_PREVIEW_STATE});
        break;
    case SID_ZOOM_NEXT:
    case SID_ZOOM_PREV:
    {
        ZoomList& rList = *GetZoomList();
        // The rectangles go to SetZoomRect and not through zoomTo, so that moving through the
        // history adds no new entries to it.
        if (nSlot == SID_ZOOM_NEXT && rList.IsNextPossible())
            SetZoomRect(rList.GetNextZoomRect());
        else if (nSlot == SID_ZOOM_PREV && rList.IsPreviousPossible())
            SetZoomRect(rList.GetPreviousZoomRect());
        rReq.Done();
        break;
    }
    case SID_AUTOSPELL_CHECK:
        GetDoc()->EnableOnlineSpelling(!GetDoc()->GetOnlineSpell());
        if (::Window* pWin = GetActiveWindow())
            pWin->Invalidate();
        rReq.Done();
        break;
    case SID_DRAWINGMODE:
    case SID_OUTLINEMODE:
    case SID_DIAMODE:
    case SID_NOTESMODE:
    case SID_HANDOUTMODE:
        framework::FrameworkHelper::Instance(GetViewShellBase())->HandleModeChangeSlot(nSlot, rReq);
        rReq.Done();
        break;
    default:
        // The change case commands have no labels above. GetChangeCaseMode gives a mode only for
        // them; for other commands the request is left as it came.
        if (const auto eMode = GetChangeCaseMode(nSlot); eMode && pView)
        {
            ExecuteChangeCase(*pView, *eMode);
            rReq.Done();
            invalidateOutlineSlots(pFrame, {SID_PREVIEW_STATE});
        }
        break;
    }
    invalidateOutlineSlots(pFrame, {SID_CUT, SID_COPY, SID_PASTE});
}

void OutlineViewShell::ExecuteControlCommands(QfxRequest& rReq)
{
    switch (rReq.GetSlot())
    {
    case SID_SCROLL_BODY_PAGE_DOWN:
        ExecuteOutputQuality(rReq);
        break;
    case SID_OPT_LOCALE_CHANGED:
        // The edit engine holds no fields to format again: only the preview follows.
        UpdatePreview(GetActualPage());
        rReq.Done();
        break;
    default:
        rReq.Ignore();
        break;
    }
}

// Commands that insert into the text or open a text dialog. The slide functions and the bullet
// inserts return at once. The other branches end at the test below, where a request that no one
// marked as done is ignored, also when there is no outline view.
void OutlineViewShell::ExecuteTextCommands(QfxRequest& rReq)
{
    const sal_uInt16 nSlot = rReq.GetSlot();
    if (mpOutlineView && (nSlot == SID_EXPAND_PAGE || nSlot == SID_SUMMARY_PAGE))
    {
        executeSlideFunction(rReq);
        return;
    }
    if (nSlot == SID_THESAURUS && mpOutlineView)
        FuThesaurus::Create(this, GetActiveWindow(), mpOutlineView.get(), GetDoc(), rReq);
    // Special characters, symbols and bullets go into the outline's text.
    else if (mpOutlineView && FuBullet::IsInsertSlot(nSlot))
    {
        FuBullet::Create(this, GetActiveWindow(), mpOutlineView.get(), GetDoc(), rReq);
        return;
    }
    else if (mpOutlineView && nSlot == SID_OUTLINE_BULLET)
        FuOutlineBullet::Create(this, GetActiveWindow(), mpOutlineView.get(), GetDoc(), rReq);
    else if (mpOutlineView && nSlot == SID_CHAR_DLG)
        FuChar::Create(this, GetActiveWindow(), mpOutlineView.get(), GetDoc(), rReq);
    else if (rReq.GetSlot() == SID_PRESENTATIONOBJECT && mpOutlineView)
        FuPresentationObjects::Create(this, GetActiveWindow(), mpOutlineView.get(), GetDoc(), rReq);
    else if (mpOutlineView && nSlot == SID_INSERTFILE)
        FuInsertFile::Create(this, GetActiveWindow(), mpOutlineView.get(), GetDoc(), rReq);
    else if (mpOutlineView && DrawViewShell::IsFieldCommand(nSlot))
        insertField(rReq);
    else if (mpOutlineView && nSlot == SID_MODIFY_FIELD)
    {
        // As typed text: its slide follows, in one undo step.
        OutlinerView* pView = mpOutlineView->GetActiveOutlinerView();
        mpOutlineView->ConnectOutlinerLinks();
        OutlineChangeBracket aBracket(*mpOutlineView);
        // The dialog runs only if there is an outliner view, and the request counts as done only
        // if it reports a change.
        if (pView && ModifyFieldAtSelection(*pView, GetActiveWindow()))
            rReq.Done();
    }
    else if (mpOutlineView && nSlot == SID_HYPERLINK_DIALOG)
        DrawViewShell::RunHyperlinkDialog(GetViewFrame(),
                                          [this](QfxItemSet& rSet) { GetControlState(rSet); });
    else if (mpOutlineView && nSlot == SID_HYPERLINK_SETLINK)
        insertHyperlink(rReq);
    if (!rReq.IsDone())
        rReq.Ignore();
}

// A field at the caret; on a field with nothing selected the new one takes the old one's place.
void OutlineViewShell::insertField(QfxRequest& rReq)
{
    OutlinerView* pView = mpOutlineView->GetActiveOutlinerView();
    const std::unique_ptr<QvxFieldData> pField =
        DrawViewShell::MakeCommandField(rReq.GetSlot(), GetDoc());
    // Nothing has been opened yet, so leaving here records no change. The request stays undone and
    // ExecuteTextCommands ignores it.
    if (!pView || !pField)
        return;
    // As typed text: its slide follows, in one undo step.
    mpOutlineView->ConnectOutlinerLinks();
    OutlineChangeBracket aBracket(*mpOutlineView);
    // A field takes one position in the text. With the caret at 4 in front of a field, the
    // selection becomes 4 to 5, and inserting replaces it. With a selection already made, that is
    // what gets replaced.
    if (pView->GetFieldAtSelection() && !pView->GetEditView().HasSelection())
    {
        ESelection aSel = pView->GetSelection();
        ++aSel.nEndPos;
        pView->SetSelection(aSel);
    }
    pView->InsertField(QvxFieldItem(*pField, EE_FEATURE_FIELD));
    rReq.Done();
}

// The dialog's link as a URL field over the selection, its slide following in one undo step.
void OutlineViewShell::insertHyperlink(QfxRequest& rReq)
{
    OutlinerView* pView = mpOutlineView->GetActiveOutlinerView();
    const auto* pLink = rReq.GetArg<QvxHyperlinkItem>(SID_HYPERLINK_SETLINK);
    // Tested before the bracket is opened, so a request without a link leaves no undo step. The
    // caller then ignores it.
    if (!pView || !pLink)
        return;
    mpOutlineView->ConnectOutlinerLinks();
    OutlineChangeBracket aBracket(*mpOutlineView);
    DrawViewShell::InsertURLFieldAtSelection(*pView, pLink->GetURL(), pLink->GetName());
    rReq.Done();
}

// Slides made from the outline's slides: the outline is written into them first and shows
// the new ones afterwards; the outline text function stays in charge.
void OutlineViewShell::executeSlideFunction(QfxRequest& rReq)
{
    // Stays open for the whole method, so the new slides and the outline's own changes belong to
    // one step.
    OutlineChangeBracket aBracket(*mpOutlineView);
    DeactivateCurrentFunction(false);
    // The functions work on the document's selected slides. The titles selected in the outline are
    // therefore carried over into the page selection before one of them is created.
    mpOutlineView->SyncPageSelectionFromTitles();
    if (rReq.GetSlot() == SID_EXPAND_PAGE)
        SetCurrentFunction(
            FuExpandPage::Create(this, GetActiveWindow(), mpOutlineView.get(), GetDoc(), rReq));
    else
        SetCurrentFunction(FuSummaryPage::Create(this, GetActiveWindow(), mpOutlineView.get(),
                                                 GetDoc(), rReq, nullptr));
    // Puts the outline text function back in place of the slide function that just ran. It is
    // activated again below, after the outline has been reloaded.
    ActivateOldFunction();
    // The expansion reloads the outline itself before it asks whether its slide goes.
    if (rReq.GetSlot() == SID_SUMMARY_PAGE)
        reloadOutline();
    if (const FunctionReference xFunc = GetCurrentFunction())
        xFunc->Activate();
    invalidateOutlineSlots(GetViewFrame(),
                           {SID_OUTLINE_COLLAPSE_ALL, SID_OUTLINE_COLLAPSE, SID_OUTLINE_EXPAND_ALL,
                            SID_OUTLINE_EXPAND, SID_OUTLINE_FORMAT, SID_COLORVIEW, SID_CUT,
                            SID_COPY, SID_PASTE});
    rReq.Done();
}

// Expanding needs exactly one selected slide whose outline object holds text; an empty placeholder
// has nothing to make slides from. The selection comes from the page selection service, not from
// the text selection.
bool OutlineViewShell::canExpandSlide()
{
    const std::shared_ptr<std::vector<QdPage*>> pSelection =
        slidesorter::services::GetPageSelection(GetViewShellBase());
    if (!pSelection || pSelection->size() != 1)
        return false;
    const QdrObject* pOutline = pSelection->front()->GetPresObj(PRESOBJ_OUTLINE);
    return pOutline && !pOutline->IsEmptyPresObj();
}

// One selected slide with a filled title is enough. Slides without a title, or with just its
// placeholder, do not count.
bool OutlineViewShell::canSummarizeSlides()
{
    // A state query reads the outline's selection; only the command writes it into the pages.
    for (const QdPage* pSlide : mpOutlineView->GetSlidesOfSelectedTitles())
        if (const QdrObject* pTitle = pSlide->GetPresObj(PRESOBJ_TITLE);
            pTitle && !pTitle->IsEmptyPresObj())
            return true;
    return false;
}

// The clipboard is read in full only at the first call. After that the listener keeps
// mbPastePossible up to date, and later calls return at once, which matters because the menu state
// is asked for often. The listener's existence serves as the mark that this has been done.
void OutlineViewShell::queryPasteState()
{
    if (mxClipListener.is())
        return;
    mxClipListener =
        new TransferableClipboardListener(LINK(this, OutlineViewShell, OnClipboardChanged));
    mxClipListener->AddRemoveListener(GetActiveWindow(), true);
    const TransferableDataHelper aData =
        TransferableDataHelper::CreateFromSystemClipboard(GetActiveWindow());
    mbPastePossible = std::any_of(std::begin(aPasteFormats), std::end(aPasteFormats),
                                  [&aData](sal_uInt32 n) { return aData.HasFormat(n); });
}

// Takes over the new clipboard content's formats and has the paste command asked again;
// GetMenuState then uses the stored value. No data leaves the last known state.
IMPL_LINK(OutlineViewShell, OnClipboardChanged, TransferableDataHelper*, pData)
{
    if (!pData)
        return 0;
    mbPastePossible = pData->GetFormatCount() != 0 &&
                      std::any_of(std::begin(aPasteFormats), std::end(aPasteFormats),
                                  [pData](sal_uInt32 n) { return pData->HasFormat(n); });
    invalidateOutlineSlots(GetViewFrame(), {SID_PASTE});
    return 0;
}

// Which commands are off and which checked in the outline: the zoom's bounds and history, the
// outline's display, the clipboard, saving and online spelling.
namespace
{
// The field dialog only on a field it changes, in a document that may change; a preview never
// starts the show.
void disableWhatTheDocumentRefuses(const OutlinerView* pView, const DrawDocShell* pDocShell,
                                   QfxItemSet& rSet)
{
    // An item in the state QFX_ITEM_UNKNOWN is not part of this query, and must not be touched.
    // The same test guards the show commands below.
    if (rSet.GetItemState(SID_MODIFY_FIELD) != QFX_ITEM_UNKNOWN &&
        (!pView || !GetEditableFieldAtSelection(*pView) || !pDocShell || pDocShell->IsReadOnly()))
        rSet.DisableItem(SID_MODIFY_FIELD);
    if (pDocShell && pDocShell->IsPreview())
        for (sal_uInt16 nSlot : {SID_PRESENTATION, SID_PRESENTATION_FIRST})
            if (rSet.GetItemState(nSlot) != QFX_ITEM_UNKNOWN)
                rSet.DisableItem(nSlot);
}
} // namespace

// Answers for each command in the set by disabling it, giving it a value or leaving it alone. The
// base's common states come first, and the bullet commands and the document's refusals after the
// loop, so that these have the last word.
void OutlineViewShell::GetMenuState(QfxItemSet& rSet)
{
    GetCommonMenuState(rSet);
    qd::Window* pWin = GetActiveWindow();
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    DrawDocShell* pDocShell = GetDoc()->GetDocSh();
    ZoomList& rZoomList = *GetZoomList();
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        const ::Outliner* pOutliner = mpOutlineView ? &mpOutlineView->GetOutliner() : nullptr;
        switch (nWhich)
        {
        // Listed so that the default does not disable them. Their state is left to the other
        // steps, or they stay enabled.
        case SID_UNDO:
        case SID_REDO:
        case SID_GETUNDOSTRINGS:
        case SID_GETREDOSTRINGS:
        case SID_STYLE_FAMILY:
        case SID_PRESENTATION:
        case SID_PRESENTATION_FIRST:
        case SID_SIZE_REAL:
        case SID_DELETE:
        case SID_PREVIEW_STATE:
            break;
        case SID_OUTLINEMODE:
            // The outline is the mode being shown, so it alone of the five view modes is checked.
            rSet.Put(QfxBoolItem(nWhich, true));
            break;
        case SID_DIAMODE:
        case SID_DRAWINGMODE:
        case SID_NOTESMODE:
        case SID_HANDOUTMODE:
            rSet.Put(QfxBoolItem(nWhich, false));
            break;
        case SID_ZOOM_NEXT:
            if (!rZoomList.IsNextPossible())
                rSet.DisableItem(nWhich);
            break;
        case SID_ZOOM_PREV:
            if (!rZoomList.IsPreviousPossible())
                rSet.DisableItem(nWhich);
            break;
        case SID_ZOOM_OUT:
            if (!pWin || pWin->GetMinZoom() >= pWin->GetZoom())
                rSet.DisableItem(nWhich);
            break;
        case SID_ZOOM_IN:
            if (!pWin || pWin->GetZoom() >= pWin->GetMaxZoom())
                rSet.DisableItem(nWhich);
            break;
        case SID_SELECTALL:
            // A single empty paragraph counts as an empty outline, as there would be nothing to
            // select in it.
            if (!pOutliner || pOutliner->GetParagraphCount() == 0 ||
                (pOutliner->GetParagraphCount() == 1 && pOutliner->GetTextLen(0) == 0))
                rSet.DisableItem(nWhich);
            break;
        case SID_OUTLINE_FORMAT:
            // Checked means that attributes are shown, the reverse of flat mode.
            if (pOutliner)
                rSet.Put(QfxBoolItem(nWhich, !pOutliner->IsFlatMode()));
            break;
        case SID_OUTLINE_COLLAPSE:
        case SID_OUTLINE_EXPAND:
        case SID_OUTLINE_COLLAPSE_ALL:
        case SID_OUTLINE_EXPAND_ALL:
        {
            // Collapse needs an expanded paragraph with children, expand a collapsed one: in
            // the selection, or for the All forms anywhere in the text.
            const bool bAll =
                nWhich == SID_OUTLINE_COLLAPSE_ALL || nWhich == SID_OUTLINE_EXPAND_ALL;
            const bool bCollapse =
                nWhich == SID_OUTLINE_COLLAPSE || nWhich == SID_OUTLINE_COLLAPSE_ALL;
            bool bFound = false;
            if (pOutliner && (bAll || pView))
            {
                ESelection aSel = pView ? pView->GetSelection() : ESelection();
                // The loop counts upwards from the start paragraph, so a backward selection has to
                // be put in order first, or it would find nothing.
                aSel.Adjust();
                const sal_uInt16 nFirst = bAll ? 0 : aSel.nStartPara;
                const sal_uInt16 nLast =
                    bAll ? sal_uInt16(pOutliner->GetParagraphCount() - 1) : aSel.nEndPara;
                for (sal_uInt16 i = nFirst; i <= nLast && !bFound; ++i)
                {
                    const Paragraph* pPara = pOutliner->GetParagraph(i);
                    bFound =
                        pOutliner->HasChildren(pPara) && pOutliner->IsExpanded(pPara) == bCollapse;
                }
            }
            if (!bFound)
                rSet.DisableItem(nWhich);
            break;
        }
        case SID_COLORVIEW:
            if (!pOutliner || pOutliner->IsFlatMode())
                rSet.DisableItem(nWhich);
            else
                rSet.Put(
                    QfxBoolItem(nWhich, (pOutliner->GetControlWord() & EE_CNTRL_NOCOLORS) != 0));
            break;
        case SID_PRESENTATIONOBJECT:
            if (!isPresentationObjectEditable())
                rSet.DisableItem(nWhich);
            break;
        case SID_PASTE:
            queryPasteState();
            if (!mbPastePossible)
                rSet.DisableItem(nWhich);
            break;
        case SID_CUT:
        case SID_COPY:
            if (!pView || !pView->GetEditView().HasSelection())
                rSet.DisableItem(nWhich);
            break;
        case SID_SAVEDOC:
            // Typed text may still be in the outliner only. The document is marked as changed
            // here, before it is asked, so that saving is offered for such text too; this query
            // therefore can change the document's state.
            if (pOutliner && pOutliner->IsModified())
                GetDoc()->SetChanged(true);
            if (!pDocShell || !pDocShell->IsModified())
                rSet.DisableItem(nWhich);
            break;
        case SID_AUTOSPELL_CHECK:
            if (!pDocShell || pDocShell->IsReadOnly())
                rSet.DisableItem(nWhich);
            else
                rSet.Put(QfxBoolItem(nWhich, GetDoc()->GetOnlineSpell()));
            break;
        case SpellDialogChildWindow::ID:
            if (QfxViewFrame* pFrame = GetViewFrame())
                rSet.Put(QfxBoolItem(nWhich, pFrame->HasChildWindow(nWhich)));
            break;
        case SID_THESAURUS:
        {
            // Only a language the system has a thesaurus for.
            if (!pView ||
                !FuThesaurus::IsLanguageSupported(GetDoc()->GetScriptLanguage(EE_CHAR_LANGUAGE)))
                rSet.DisableItem(nWhich);
            break;
        }
        case SID_EXPAND_PAGE:
            if (!mpOutlineView || !canExpandSlide())
                rSet.DisableItem(nWhich);
            break;
        case SID_SUMMARY_PAGE:
            if (!mpOutlineView || !canSummarizeSlides())
                rSet.DisableItem(nWhich);
            break;
        default:
            // Of the text commands (fields, bullets, dialogs) those of the special characters,
            // the bullets, the font dialog, the field inserts and the field dialog are built; the
            // file import is never offered here (it runs for files dropped on the outline).
            if (DrawViewShell::IsFieldCommand(nWhich))
            {
                if (!pView || !pDocShell || pDocShell->IsReadOnly())
                    rSet.DisableItem(nWhich);
            }
            else if (!FuBullet::IsInsertSlot(nWhich) && nWhich != SID_OUTLINE_BULLET &&
                     nWhich != SID_CHAR_DLG && nWhich != SID_MODIFY_FIELD)
                rSet.DisableItem(nWhich);
            break;
        }
    }
    // Comes after the loop because the loop leaves the insert commands alone, and this call sets
    // their state.
    FuBullet::GetSlotState(rSet, this, GetViewFrame());
    disableWhatTheDocumentRefuses(pView, pDocShell, rSet);
}

// The link at the selection: a URL field exactly selected, else only the selected text as its
// name.
QvxHyperlinkItem OutlineViewShell::selectedHyperlink() const
{
    QvxHyperlinkItem aItem(SID_HYPERLINK_GETLINK);
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    if (!pView)
        return aItem;
    // Makes a selection dragged backwards count like a forward one in the test below.
    ESelection aSel = pView->GetSelection();
    aSel.Adjust();
    const QvxFieldItem* pField = pView->GetFieldAtSelection();
    const auto* pURL = pField ? dynamic_cast<const QvxURLField*>(pField->GetField()) : nullptr;
    // A field fills one position, so positions 4 to 5 in one paragraph are the field itself. A
    // longer selection that merely contains a field gives its text as the name and leaves the URL
    // empty.
    if (pURL && aSel.nStartPara == aSel.nEndPara && aSel.nEndPos == aSel.nStartPos + 1)
    {
        aItem.SetName(pURL->GetRepresentation());
        aItem.SetURL(pURL->GetURL());
        aItem.SetTargetFrame(pURL->GetTargetFrame());
    }
    else
        aItem.SetName(pView->GetEditView().GetSelected());
    return aItem;
}

void OutlineViewShell::GetControlState(QfxItemSet& rSet)
{
    DrawDocShell* pDocShell = GetDoc()->GetDocSh();
    // Empty until one of the Asian commands comes up, then kept, so that the options are read at
    // most once for each query.
    std::optional<bool> bAsianCase;
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        if (GetChangeCaseMode(nWhich))
        {
            // Asked for one of the Asian four, they are shown or hidden as the options say.
            if (IsAsianChangeCase(nWhich) && !bAsianCase)
                bAsianCase =
                    ShowAsianChangeCase(GetViewFrame() ? &GetViewFrame()->GetBindings() : nullptr);
            if (IsAsianChangeCase(nWhich) && !*bAsianCase)
                rSet.DisableItem(nWhich);
            // Skips the switch, whose default would disable the change case commands.
            continue;
        }
        switch (nWhich)
        {
        case SID_READONLY_MODE:
            rSet.Put(QfxBoolItem(nWhich, pDocShell && pDocShell->IsReadOnly()));
            break;
        case SID_SCROLL_BODY_PAGE_DOWN:
            rSet.Put(QfxBoolItem(nWhich, true));
            break;
        case SID_OPT_LOCALE_CHANGED:
            break;
        case SID_HYPERLINK_GETLINK:
            rSet.Put(selectedHyperlink());
            break;
        case SID_HYPERLINK_DIALOG:
            if (!mpOutlineView || !mpOutlineView->GetActiveOutlinerView() || !pDocShell ||
                pDocShell->IsReadOnly())
                rSet.DisableItem(nWhich);
            break;
        default:
            rSet.DisableItem(nWhich);
            break;
        }
    }
}

void OutlineViewShell::GetAttributeState(QfxItemSet& rSet)
{
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
        switch (nWhich)
        {
        case SID_STYLE_UPDATE_BY_EXAMPLE:
        {
            OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
            // The example is the paragraph at the caret. A selection might cover several styles,
            // so the command is off while there is one.
            if (!pView || pView->GetEditView().HasSelection())
                rSet.DisableItem(nWhich);
            break;
        }
        case SID_TEMPLATE_FAMILY5:
            rSet.Put(QfxTemplateItem(nWhich, caretPseudoStyleName()));
            break;
        case SID_STYLE_EDIT:
        {
            // The presentation styles are edited only for a selection the layout field names.
            const DrawDocShell* pDocShell = GetDoc()->GetDocSh();
            // Outside the presentation style family the command stays enabled whatever is
            // selected. hasLayoutStatus uses the status bar's own rule for the selection.
            if (pDocShell && pDocShell->GetStyleFamily() == QFX_STYLE_FAMILY_PSEUDO &&
                !hasLayoutStatus())
                rSet.DisableItem(nWhich);
            break;
        }
        default:
            // New, delete, apply, the watering can and new by example belong to the drawing.
            rSet.DisableItem(nWhich);
            break;
        }
}

// Gives zoom, slide number and layout, each only if asked for. hasLayoutStatus calls it as well,
// so the rule for when the layout text is empty also decides about style editing and presentation
// objects.
void OutlineViewShell::GetStatusBarState(QfxItemSet& rSet)
{
    qd::Window* pWin = GetActiveWindow();
    if (rSet.GetItemState(SID_ATTR_ZOOM) != QFX_ITEM_UNKNOWN)
    {
        QvxZoomItem aZoom(QVX_ZOOM_PERCENT, sal_uInt16(pWin ? pWin->GetZoom() : 100));
        aZoom.SetValueSet(31);
        rSet.Put(aZoom);
    }
    if (rSet.GetItemState(SID_ZOOM_SLIDER) != QFX_ITEM_UNKNOWN)
    {
        if (pWin)
            rSet.Put(QfxUInt16Item(SID_ZOOM_SLIDER, sal_uInt16(pWin->GetZoom())));
        else
            rSet.DisableItem(SID_ZOOM_SLIDER);
    }
    if (rSet.GetItemState(SID_ZOOM_TOOLBOX) != QFX_ITEM_UNKNOWN)
        rSet.DisableItem(SID_ZOOM_TOOLBOX);

    // The page and the layout of a selection within one slide.
    rtl::OUString aPageStatus;
    rtl::OUString aLayoutStatus;
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    if (pView)
    {
        ESelection aSel = pView->GetSelection();
        aSel.Adjust();
        const ::Outliner& rOutliner = mpOutlineView->GetOutliner();
        // Leads from a paragraph to its slide's title: a title gives itself, other text the
        // nearest title before it. A missing paragraph gives null.
        const auto titleOf = [&](sal_uInt16 nPara)
        {
            Paragraph* pPara = rOutliner.GetParagraph(nPara);
            return pPara && !OutlineView::IsTitle(rOutliner, pPara)
                       ? mpOutlineView->FindPreviousTitle(pPara)
                       : pPara;
        };
        Paragraph* pFirst = titleOf(aSel.nStartPara);
        QdPage* pSlide = pFirst ? mpOutlineView->FindSlideForParagraph(pFirst) : nullptr;
        // Start and end must lead to the same title. A selection over two slides leaves both texts
        // empty, and they are still put into the set so that the old display is cleared.
        if (pFirst && pFirst == titleOf(aSel.nEndPara) && pSlide)
        {
            const sal_uInt16 nSlides = GetDoc()->GetQdPageCount(PK_STANDARD);
            aPageStatus = QdResId(STR_SD_PAGE).toString() + " " +
                          rtl::OUString::number((pSlide->GetPageNum() - 1) / 2 + 1) + " / " +
                          rtl::OUString::number(nSlides);
            aLayoutStatus = QdLayoutMasterName(pSlide->GetLayoutName());
        }
    }
    if (rSet.GetItemState(SID_STATUS_PAGE) != QFX_ITEM_UNKNOWN)
        rSet.Put(QfxStringItem(SID_STATUS_PAGE, aPageStatus));
    if (rSet.GetItemState(SID_STATUS_LAYOUT) != QFX_ITEM_UNKNOWN)
        rSet.Put(QfxStringItem(SID_STATUS_LAYOUT, aLayoutStatus));
}

// Asks GetStatusBarState with a set made for the layout item alone and tests whether a text came
// back. It is true for a selection within one slide that has a layout name.
bool OutlineViewShell::hasLayoutStatus()
{
    QfxItemSet aStatus(GetDoc()->GetItemPool(), SID_STATUS_LAYOUT, SID_STATUS_LAYOUT);
    GetStatusBarState(aStatus);
    const auto* pLayout = aStatus.GetItem<QfxStringItem>(SID_STATUS_LAYOUT, false);
    return pLayout && !pLayout->GetValue().isEmpty();
}

// The name of the pseudo style behind the paragraph where the selection starts. It is empty
// without a view, without a style sheet of the expected class, or if that sheet has no pseudo
// style.
rtl::OUString OutlineViewShell::caretPseudoStyleName() const
{
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    if (!pView)
        return rtl::OUString();
    const ESelection aSel = pView->GetSelection();
    auto* pSheet =
        dynamic_cast<QdStyleSheet*>(mpOutlineView->GetOutliner().GetStyleSheet(aSel.nStartPara));
    const QdStyleSheet* pPseudo = pSheet ? pSheet->FindPseudoStyleSheet() : nullptr;
    return pPseudo ? pPseudo->GetName() : rtl::OUString();
}

// ModifyPresentationObject: the selection lies within one slide, its paragraphs of one depth,
// all titles or all outline text.
bool OutlineViewShell::isPresentationObjectEditable()
{
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    if (!pView || !hasLayoutStatus())
        return false;
    sal_Int16 nDepth = 0;
    bool bTitle = false;
    // hasLayoutStatus has already made sure of a single slide. This checks the common depth and
    // kind; the two values it fills in are not needed here.
    return GetUniformSelection(*pView, mpOutlineView->GetOutliner(), nDepth, bTitle);
}

void OutlineViewShell::GetSearchState(QfxItemSet& rSet)
{
    if (DrawDocShell* pDocShell = GetDoc()->GetDocSh())
        pDocShell->GetState(rSet);
    else
        slots::DisableAll(rSet);
}

// The numbers count from 1 and each is followed by a comma: slides with the page numbers 3 to 7
// give "2,3,4,". Callers have to expect the comma at the end.
rtl::OUString OutlineViewShell::GetSelectedSlideList() const
{
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    if (!pView)
        return rtl::OUString();
    ESelection aSel = pView->GetSelection();
    aSel.Adjust();
    const ::Outliner& rOutliner = mpOutlineView->GetOutliner();
    QdPage* pFirst = mpOutlineView->FindSlideForParagraph(rOutliner.GetParagraph(aSel.nStartPara));
    QdPage* pLast = mpOutlineView->FindSlideForParagraph(rOutliner.GetParagraph(aSel.nEndPara));
    // A paragraph of more titles than slides has no slide: the list stops short of it.
    if (!pFirst || !pLast)
        return rtl::OUString();
    rtl::OUString aList;
    for (int n = (pFirst->GetPageNum() - 1) / 2 + 1; n <= (pLast->GetPageNum() - 1) / 2 + 1; ++n)
        aList += rtl::OUString::number(n) + u",";
    return aList;
}

// The outline has nothing but text to select, so a question about other selections (bText false)
// is answered with false.
bool OutlineViewShell::HasSelection(bool bText) const
{
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    return bText && pView && !pView->GetEditView().GetSelected().isEmpty();
}

// Gives the selected text, or with bCompleteWords the word at the selection's end. In that case
// the rest of the selection plays no part, so a caret alone also gives a word.
rtl::OUString OutlineViewShell::GetSelectionText(bool bCompleteWords) const
{
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    if (!pView)
        return rtl::OUString();
    if (!bCompleteWords)
        return pView->GetEditView().GetSelected();
    ::Outliner& rOutliner = mpOutlineView->GetOutliner();
    const rtl::OUString aDelimiters = rOutliner.GetWordDelimiters();
    // The outliner is shared with editing, so its own delimiters are put back right after the word
    // is found. A return added between the two calls would leave the changed set in force.
    rOutliner.SetWordDelimiters(rtl::OUString(u" .,;\"'"));
    const ESelection aSel = pView->GetSelection();
    const ESelection aWord = rOutliner.GetWord(ESelection(aSel.nEndPara, aSel.nEndPos), 0);
    rOutliner.SetWordDelimiters(aDelimiters);
    return rOutliner.GetText(aWord);
}

// Adds slides at the end or removes them from the end until there are as many as titles, but keeps
// at least one. For 3 titles and 5 slides, index 4 goes first, then index 3.
void OutlineViewShell::matchSlideCount(sal_uInt16 nTitles)
{
    QdDrawDocument& rDoc = *GetDoc();
    // An empty document gets its first pages before the loop, where count - 1 would otherwise
    // start from 0.
    if (rDoc.GetQdPageCount(PK_STANDARD) == 0)
        rDoc.CreateFirstPages();
    while (rDoc.GetQdPageCount(PK_STANDARD) < nTitles)
        if (rDoc.InsertNewSlide(sal_uInt16(rDoc.GetQdPageCount(PK_STANDARD) - 1)) == 0xFFFF)
            return;
    // The outline read holds every slide: those past its last title are no longer in it.
    while (rDoc.GetQdPageCount(PK_STANDARD) > std::max<sal_uInt16>(nTitles, 1))
    {
        const sal_uInt16 nLast = sal_uInt16(rDoc.GetQdPageCount(PK_STANDARD) - 1);
        QdPage* pNotes = rDoc.GetQdPage(nLast, PK_NOTES);
        // The slide's number is read before anything is deleted. The notes page stands behind its
        // slide, so deleting it first does not move the slide, and the number is still right for
        // the second call.
        const sal_uInt16 nSlidePos = rDoc.GetQdPage(nLast, PK_STANDARD)->GetPageNum();
        if (pNotes)
            rDoc.DeletePage(pNotes->GetPageNum());
        rDoc.DeletePage(nSlidePos);
    }
}

// Reads a file into the outliner, marks the titles, matches the slides to them, writes the text
// into the slides and loads it back. A failed read returns the reader's error before any slide is
// touched.
ErrCode OutlineViewShell::ReadOutline(QvStream& rInput, const rtl::OUString& rBaseURL,
                                      EETextFormat eFormat)
{
    if (!mpOutlineView)
        return ERRCODE_IO_GENERAL;
    PageChangeSuppressor aSuppressor(*mpOutlineView);
    qd::Outliner& rOutliner = mpOutlineView->GetOutliner();
    // The handlers are off while the file is read, so that they do not act on each incoming
    // paragraph before titles and levels are settled. After an error they are connected again
    // before returning.
    mpOutlineView->DisconnectOutlinerLinks();
    const ErrCode nError = rOutliner.Read(rInput, rBaseURL, eFormat);
    if (nError != ERRCODE_NONE)
    {
        mpOutlineView->ConnectOutlinerLinks();
        return nError;
    }
    // Level 0 (and the first paragraph) is a title; the levels below are the outline's.
    sal_uInt16 nTitles = 0;
    for (sal_uInt16 i = 0; i < rOutliner.GetParagraphCount(); ++i)
    {
        Paragraph* pPara = rOutliner.GetParagraph(i);
        const sal_Int16 nDepth = rOutliner.GetDepth(i);
        // Depths 0, 1, 2, 1 become -1, 0, 1, 0: one title with three outline paragraphs. A first
        // paragraph read with depth 1 is made a title all the same, since text before any title
        // would have no slide.
        if (nDepth > 0 && i != 0)
        {
            rOutliner.SetDepth(pPara, sal_Int16(nDepth - 1));
            rOutliner.RemoveParaFlag(pPara, PARAFLAG_ISPAGE);
        }
        else
        {
            rOutliner.SetDepth(pPara, -1);
            rOutliner.SetParaFlag(pPara, PARAFLAG_ISPAGE);
            ++nTitles;
        }
    }
    // Must come before the text is written, so that there is a slide for each title counted.
    matchSlideCount(nTitles);
    {
        // The empty block is intended: opening and closing the bracket writes the outline into the
        // slides, which has to be finished before they are read back below.
        OutlineChangeBracket aBracket(*mpOutlineView);
    }
    // Read back: each paragraph with its slide's style of its level.
    mpOutlineView->LoadSlidesIntoOutliner();
    return ERRCODE_NONE;
}

// Makes the given slide the current one for the other views. Pages that are null, no slides, or
// from another document are skipped, and so is the slide shown last unless bForce is set, which
// lets the key and mouse handlers call this freely.
void OutlineViewShell::UpdatePreview(QdPage* pPage, bool bForce)
{
    if (!pPage || pPage->GetPageKind() != PK_STANDARD || pPage->GetModel() != GetDoc())
        return;
    if (!bForce && pPage == mpPreviewPage)
        return;
    // Stored before SetCurrentPage notifies others, so that a call coming back here for the same
    // slide returns at once.
    mpPreviewPage = pPage;
    ++mnPreviewUpdates;
    // The slide the caret went into is the current one for the other views (the slide pane,
    // the status bar); the caret stays where it is.
    std::optional<PageChangeSuppressor> oSuppressor;
    // Lives until the method returns and so covers SetCurrentPage, which also selects the slide's
    // title. Without it the caret would jump there while the user is typing further down.
    if (mpOutlineView)
        oSuppressor.emplace(*mpOutlineView);
    SetCurrentPage(pPage);
}

// Returns 1 if the shell may close. The base is asked first, and if it refuses, the outline is not
// written. Then CommitToDocument must succeed, unless there is no outline view. Saving and
// Shutdown also use this method to get the text into the slides.
sal_uInt16 OutlineViewShell::PrepareClose(bool bUI, bool bForBrowse)
{
    if (ViewShell::PrepareClose(bUI, bForBrowse) != 1)
        return 0;
    return !mpOutlineView || mpOutlineView->CommitToDocument() ? 1 : 0;
}
} // namespace qd
