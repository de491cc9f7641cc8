/*
 * Shows a presentation's slides as one editable text outline and keeps text and slides in step.
 * The shell owns an OutlineView, made in the constructor only when the document has a shell, so
 * the entry points allow for its absence. Keys go to the base shell first and then to the active
 * outliner view, inside a change bracket. Undo, redo and reading an outline from a stream change
 * the slides and then load the text anew from them.
 */
#include <viewshell/outlineviewshell.hxx>

#include <appframe/commonslots.hxx>

#include <controller/drawcontroller.hxx>
#include <docshell/drawdocshell.hxx>
#include <unoapi/unoviewcontroller.hxx>
#include <view/outlineview.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <slots/slottable.hxx>

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/items.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>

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

// The handlers below receive a plain QfxShell. Null means another kind of shell: the request is
// then ignored, or the state set passed to DisableAll.
OutlineViewShell* outlineShell(QfxShell& rShell)
{
    return dynamic_cast<OutlineViewShell*>(&rShell);
}

void executeOutlineSupportCommands(QfxShell& rShell, QfxRequest& rReq)
{
    if (OutlineViewShell* pShell = outlineShell(rShell))
        pShell->ExecuteSupportCommands(rReq);
    else
        rReq.Ignore();
}

void getOutlineMenuState(QfxShell& rShell, QfxItemSet& rSet)
{
    if (OutlineViewShell* pShell = outlineShell(rShell))
        pShell->GetMenuState(rSet);
    else
        slots::DisableAll(rSet);
}

// The outline's other command handlers are not built; their commands stay unavailable.
void initOutlineInterface()
{
    slots::BindExecMember("qd::OutlineViewShell::ExecuteSupportCommands",
                          &executeOutlineSupportCommands);
    slots::BindStateMember("qd::OutlineViewShell::GetMenuState", &getOutlineMenuState);
}
} // namespace

QfxInterface* OutlineViewShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "OutlineViewShell", &initOutlineInterface);
}

OutlineViewShell::OutlineViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                   ::Window* pParentWindow, FrameView* pFrameView)
    : ViewShell(pFrame, pParentWindow, rBase)
{
    SetShellType(ST_OUTLINE);
    ConnectFrameView(pFrameView);
    if (DrawDocShell* pDocShell = GetDoc() ? GetDoc()->GetDocSh() : nullptr)
    {
        // Read before the outline view is built. If the document had no changes then, the
        // outliner's modify flag is cleared afterwards, so that opening the view does not count as
        // an edit.
        const bool bModified = GetDoc()->IsChanged();
        mpOutlineView = std::make_unique<OutlineView>(*pDocShell, GetContentWindow(), this);
        SetView(mpOutlineView.get());
        if (!bModified)
            mpOutlineView->GetOutliner().ClearModifyFlag();
    }
    SetName(rtl::OUString(u"OutlineViewShell"));
}

OutlineViewShell::~OutlineViewShell()
{
    // Runs before the members are destroyed, so the base class does not keep a pointer to the view
    // that mpOutlineView is about to delete.
    SetView(nullptr);
}

QdPage* OutlineViewShell::GetActualPage() const
{
    return mpOutlineView ? mpOutlineView->GetCurrentSlide() : GetFirstSlide();
}

void OutlineViewShell::SetCurrentPage(QdPage* pPage)
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pPage || !pDoc)
        return;
    // All slides are deselected first, so the given page ends up as the only selected one. The
    // controller is told after that and finds the new selection in the document; the outline
    // follows last.
    for (sal_uInt16 i = 0; i < pDoc->GetQdPageCount(PK_STANDARD); ++i)
        pDoc->SetPageSelection(*pDoc->GetQdPage(i, PK_STANDARD), false);
    pDoc->SetPageSelection(*pPage, true);
    if (DrawController* pController = GetViewShellBase().GetDrawController())
    {
        pController->NotifySelectionChanged();
        pController->NotifyCurrentPageChanged(pPage);
    }
    if (mpOutlineView)
        mpOutlineView->SelectSlideTitle(pPage);
}

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
OutlineViewShell::CreateSubController()
{
    if (!IsMainViewShell())
        return {};
    return static_cast<cppo::OWeakObject*>(new QdOrvOutlineView(*this));
}

bool OutlineViewShell::KeyInput(const KeyEvent& rKEvt, qd::Window* pWin)
{
    if (!mpOutlineView)
        return ViewShell::KeyInput(rKEvt, pWin);
    // Taken before the key is handled, as the key may move the caret to another slide.
    QdPage* pBefore = GetActualPage();
    bool bDone = ViewShell::KeyInput(rKEvt, pWin);
    if (!bDone)
        if (OutlinerView* pView = mpOutlineView->GetActiveOutlinerView())
        {
            // Another outline view of the document may have had the outliner's links.
            mpOutlineView->ConnectOutlinerLinks();
            OutlineChangeBracket aBracket(*mpOutlineView);
            bDone = pView->PostKeyEvent(rKEvt);
        }
    // Caret and function keys change the preview only when they reach another slide.
    const sal_uInt16 nGroup = rKEvt.GetKeyCode().GetCode() & 0x0F00;
    // The mask leaves the key group. A code of 0x0401 gives 0x0400, so the preview state is
    // invalidated only if the slide differs; 0x0201 gives 0x0200 and invalidates it in any case,
    // even when the key was not handled.
    if ((nGroup != 0x0400 && nGroup != 0x0300) || GetActualPage() != pBefore)
        if (QfxViewFrame* pFrame = GetViewFrame())
            pFrame->GetBindings().Invalidate(SID_PREVIEW_STATE);
    return bDone;
}

void OutlineViewShell::Paint(const Rectangle& rRect, qd::Window* pWin)
{
    if (mpOutlineView)
        if (OutlinerView* pView = mpOutlineView->GetViewByWindow(pWin))
            pView->GetEditView().Paint(rRect);
}

void OutlineViewShell::reloadOutline()
{
    // Needs an outline view, which the caller has checked. Only the end of the selection is
    // restored, as a caret: a selection from paragraph 2, position 0 to paragraph 3, position 5
    // comes back as an empty one at 3, 5.
    OutlinerView* pView = mpOutlineView->GetActiveOutlinerView();
    const ESelection aSel = pView ? pView->GetSelection() : ESelection();
    mpOutlineView->LoadSlidesIntoOutliner();
    if (pView)
        pView->SetSelection(ESelection(aSel.nEndPara, aSel.nEndPos));
}

void OutlineViewShell::ExecuteSupportCommands(QfxRequest& rReq)
{
    if (!mpOutlineView || (rReq.GetSlot() != SID_UNDO && rReq.GetSlot() != SID_REDO))
    {
        rReq.Ignore();
        return;
    }
    {
        // The suppressor lives for this inner block and is gone before reloadOutline runs.
        PageChangeSuppressor aSuppressor(*mpOutlineView);
        // The edit engine keeps no text undo of its own: each step is the document's, and the
        // outline is read back from the slides it restored.
        if (rReq.GetSlot() == SID_UNDO)
            ExecuteUndo(rReq);
        else
            ExecuteRedo(rReq);
    }
    reloadOutline();
}

void OutlineViewShell::GetMenuState(QfxItemSet& rSet)
{
    // The common state is filled first: the undo and redo slots below keep what it put, and the
    // default branch disables whatever else was asked for, even if the common state had given it a
    // value.
    GetCommonMenuState(rSet);
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
        switch (nWhich)
        {
        case SID_UNDO:
        case SID_REDO:
        case SID_GETUNDOSTRINGS:
        case SID_GETREDOSTRINGS:
            break;
        case SID_OUTLINEMODE:
            rSet.Put(QfxBoolItem(nWhich, true));
            break;
        case SID_DIAMODE:
        case SID_DRAWINGMODE:
        case SID_NOTESMODE:
        case SID_HANDOUTMODE:
            rSet.Put(QfxBoolItem(nWhich, false));
            break;
        default:
            rSet.DisableItem(nWhich);
            break;
        }
}

rtl::OUString OutlineViewShell::GetSelectedSlideList() const
{
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    if (!pView)
        return rtl::OUString();
    ESelection aSel = pView->GetSelection();
    // A selection made backwards has its end before its start; Adjust puts them in order, so the
    // first slide does not come after the last.
    aSel.Adjust();
    const ::Outliner& rOutliner = mpOutlineView->GetOutliner();
    QdPage* pFirst = mpOutlineView->FindSlideForParagraph(rOutliner.GetParagraph(aSel.nStartPara));
    QdPage* pLast = mpOutlineView->FindSlideForParagraph(rOutliner.GetParagraph(aSel.nEndPara));
    // A paragraph of more titles than slides has no slide: the list stops short of it.
    if (!pFirst || !pLast)
        return rtl::OUString();
    rtl::OUString aList;
    // Slides have the odd page numbers, with their notes pages between them, so page 3 is slide (3
    // - 1) / 2 + 1 = 2. A selection from page 3 to page 7 gives "2,3,4,", with a comma after the
    // last number too.
    for (int n = (pFirst->GetPageNum() - 1) / 2 + 1; n <= (pLast->GetPageNum() - 1) / 2 + 1; ++n)
        aList += rtl::OUString::number(n) + u",";
    return aList;
}

bool OutlineViewShell::HasSelection(bool bText) const
{
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    return bText && pView && !pView->GetEditView().GetSelected().isEmpty();
}

rtl::OUString OutlineViewShell::GetSelectionText(bool bCompleteWords) const
{
    OutlinerView* pView = mpOutlineView ? mpOutlineView->GetActiveOutlinerView() : nullptr;
    if (!pView)
        return rtl::OUString();
    if (!bCompleteWords)
        return pView->GetEditView().GetSelected();
    ::Outliner& rOutliner = mpOutlineView->GetOutliner();
    // The delimiters are a setting of the whole outliner, so they are saved here and put back once
    // the word is found. The result is the one word at the end of the selection, not every word
    // selected.
    const rtl::OUString aDelimiters = rOutliner.GetWordDelimiters();
    rOutliner.SetWordDelimiters(rtl::OUString(u" .,;\"'"));
    const ESelection aSel = pView->GetSelection();
    const ESelection aWord = rOutliner.GetWord(ESelection(aSel.nEndPara, aSel.nEndPos), 0);
    rOutliner.SetWordDelimiters(aDelimiters);
    return rOutliner.GetText(aWord);
}

// Adds or deletes slides at the end until there are nTitles of them; deleting stops at one slide.
// The document must exist, which holds for ReadOutline because an outline view is made only with
// one.
void OutlineViewShell::matchSlideCount(sal_uInt16 nTitles)
{
    QdDrawDocument& rDoc = *GetDoc();
    if (rDoc.GetQdPageCount(PK_STANDARD) == 0)
        rDoc.CreateFirstPages();
    // A result of 0xFFFF means that no slide was inserted; going on would loop without end.
    while (rDoc.GetQdPageCount(PK_STANDARD) < nTitles)
        if (rDoc.InsertNewSlide(sal_uInt16(rDoc.GetQdPageCount(PK_STANDARD) - 1)) == 0xFFFF)
            return;
    // The outline read holds every slide: those past its last title are no longer in it.
    while (rDoc.GetQdPageCount(PK_STANDARD) > std::max<sal_uInt16>(nTitles, 1))
    {
        const sal_uInt16 nLast = sal_uInt16(rDoc.GetQdPageCount(PK_STANDARD) - 1);
        QdPage* pNotes = rDoc.GetQdPage(nLast, PK_NOTES);
        // The slide's number is read before its notes page is deleted. The notes page comes after
        // the slide, so the number still holds.
        const sal_uInt16 nSlidePos = rDoc.GetQdPage(nLast, PK_STANDARD)->GetPageNum();
        if (pNotes)
            rDoc.DeletePage(pNotes->GetPageNum());
        rDoc.DeletePage(nSlidePos);
    }
}

ErrCode OutlineViewShell::ReadOutline(QvStream& rInput, const rtl::OUString& rBaseURL,
                                      EETextFormat eFormat)
{
    if (!mpOutlineView)
        return ERRCODE_IO_GENERAL;
    PageChangeSuppressor aSuppressor(*mpOutlineView);
    qd::Outliner& rOutliner = mpOutlineView->GetOutliner();
    // With the links off, the outline view's handlers are not called for the paragraphs being
    // read.
    mpOutlineView->DisconnectOutlinerLinks();
    const ErrCode nError = rOutliner.Read(rInput, rBaseURL, eFormat);
    if (nError != ERRCODE_NONE)
    {
        mpOutlineView->ConnectOutlinerLinks();
        return nError;
    }
    // Level 0 (and the first paragraph) is a title; the levels below are the outline's.
    sal_uInt16 nTitles = 0;
    // Read depths 0, 1, 2, 0 become -1, 0, 1, -1 and count two titles. The first paragraph becomes
    // a title whatever its depth, so no text stands before the first slide.
    for (sal_uInt16 i = 0; i < rOutliner.GetParagraphCount(); ++i)
    {
        Paragraph* pPara = rOutliner.GetParagraph(i);
        const sal_Int16 nDepth = rOutliner.GetDepth(i);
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
    matchSlideCount(nTitles);
    {
        // The bracket's constructor and destructor do the work here, with nothing between them.
        // The slides have to exist before it, and it has to end before the load below, which fills
        // the outliner from the slides.
        OutlineChangeBracket aBracket(*mpOutlineView);
    }
    // Read back: each paragraph with its slide's style of its level.
    mpOutlineView->LoadSlidesIntoOutliner();
    return ERRCODE_NONE;
}

void OutlineViewShell::UpdatePreview(QdPage* pPage, bool bForce)
{
    if (!pPage || pPage->GetPageKind() != PK_STANDARD || pPage->GetModel() != GetDoc())
        return;
    // The same page again counts as an update only when forced.
    if (!bForce && pPage == mpPreviewPage)
        return;
    mpPreviewPage = pPage;
    ++mnPreviewUpdates;
}

sal_uInt16 OutlineViewShell::PrepareClose(bool bUI, bool bForBrowse)
{
    // The value 1 means the shell may close. Any other answer from the base becomes 0 and the
    // outline is not committed; a failed commit gives 0 as well.
    if (ViewShell::PrepareClose(bUI, bForBrowse) != 1)
        return 0;
    return !mpOutlineView || mpOutlineView->CommitToDocument() ? 1 : 0;
}
} // namespace qd
