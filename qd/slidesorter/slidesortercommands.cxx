// The slide sorter view shell's control commands, the slide show commands, renaming slides
// through the shared name dialog, and the editing functions that work on the selected slides.

#include <slidesorter/slidesorterviewshell.hxx>

#include <slidesorter/controller/currentslidemanager.hxx>
#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/view/slidesorterview.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/modifypageundo.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <slots/editslots.hxx>
#include <func/fucushow.hxx>
#include <func/fuexpandpage.hxx>
#include <func/fuslideshowdlg.hxx>
#include <modulebase/optsitem.hxx>
#include <modulebase/qdresid.hxx>
#include <slideshow/slideshow.hxx>
#include <slots/slottable.hxx>
#include <viewshell/outputquality.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/namedlg.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/zoomdlg.hxx>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qd::slidesorter
{
namespace
{
constexpr sal_uInt16 SID_REHEARSE_TIMINGS = 10159;
constexpr sal_uInt16 SID_NAVIGATOR_INIT = 27289;
constexpr sal_uInt16 SID_RELOAD = 5508;

constexpr sal_uInt16 STR_TITLE_RENAMESLIDE = 20723;
constexpr sal_uInt16 STR_DESC_RENAMESLIDE = 20682;
constexpr sal_uInt16 STR_TITLE_RENAMEMASTER = 20721;
constexpr sal_uInt16 STR_TITLE_RENAMEPAGE = 20722;
constexpr sal_uInt32 HID_QD_NAMEDIALOG_PAGE = 59897;

// The quality of the content window's draw mode; a mode no command sets counts as colour.
sal_uInt16 activeQuality(sal_uInt32 nDrawMode)
{
    // Looks the draw mode up in the table and returns the slot of the first match. The fallback to
    // the first entry means that GetControlState has a quality to show as active whatever the mode
    // is.
    for (const OutputQuality& r : OUTPUT_QUALITIES)
        if (r.nDrawMode == nDrawMode)
            return r.nSlot;
    return OUTPUT_QUALITIES[0].nSlot;
}

// The placeholder holds the user's text.
bool hasText(const QdPage& rPage, PresObjKind eKind)
{
    // The cast gives null both for a missing placeholder and for one that is not a text object. An
    // object still marked as an empty placeholder does not count, even if it carries text.
    const auto* pObj = dynamic_cast<const QdrTextObj*>(rPage.GetPresObj(eKind));
    return pObj && !pObj->IsEmptyPresObj() && pObj->GetOutlinerParaObject();
}

// Every execution of the search dialog command toggles the flag the view shells consult when
// they are activated and deactivated.
unsigned g_nSearchDialogToggles = 0;
} // namespace

bool SlideSorterViewShell::IsPresentationCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_PRESENTATION || nSlot == SID_REHEARSE_TIMINGS ||
           nSlot == SID_PRESENTATION_FIRST;
}

// Silently does nothing without a document or a slide show object for it.
void SlideSorterViewShell::ExecutePresentation(QfxRequest& rRequest)
{
    QdDrawDocument* pDocument = GetDoc();
    if (!pDocument)
        return;
    // Written before the show starts. Only SID_PRESENTATION begins with the current slide; the
    // other two presentation commands reset the setting to false, so a value from an earlier start
    // does not carry over.
    pDocument->getPresentationSettings().mbStartWithActualPage =
        rRequest.GetSlot() == SID_PRESENTATION;
    const rtl::Reference<SlideShow> xShow = SlideShow::GetSlideShowOfDocument(pDocument);
    if (!xShow.is())
        return;
    if (rRequest.GetSlot() == SID_REHEARSE_TIMINGS)
        xShow->rehearseShow();
    else
        xShow->startShow();
}

// Each branch either finishes the request itself, passes it on, or ignores it. The branches that
// return early have marked the request done or left that to the method they call.
void SlideSorterViewShell::ExecuteControlCommands(QfxRequest& rRequest)
{
    const sal_uInt16 nSlot = rRequest.GetSlot();
    if (nSlot == SID_SEARCH_DLG)
    {
        ++g_nSearchDialogToggles;
        // The first execution makes the counter 1 and sets the flag, the second makes it 2 and
        // clears it, and so on. The flag changes even when there is no frame or the frame does not
        // know the child window.
        SetSearchDialogFlag(g_nSearchDialogToggles % 2 == 1);
        // A frame that does not know this child window is not asked to toggle it.
        if (QfxViewFrame* pFrame = GetViewFrame(); pFrame && pFrame->KnowsChildWindow(nSlot))
            pFrame->ToggleChildWindow(nSlot);
        rRequest.Done();
        return;
    }
    if (nSlot == SID_SCROLL_BODY_PAGE_DOWN || FindOutputQuality(nSlot))
    {
        ExecuteOutputQuality(rRequest);
        return;
    }
    if (nSlot == SID_OPT_LOCALE_CHANGED)
    {
        // A changed locale can alter texts and number formats on the slides, so the window, the
        // view and the preview of the current page are all refreshed.
        mpSlideSorter->GetContentWindow()->Invalidate();
        mpSlideSorter->GetView().RequestRepaint();
        if (QdPage* pPage = GetActualPage())
            UpdatePreview(pPage);
        rRequest.Done();
        return;
    }
    // Reloading replaces the document, which only the frame can do.
    if (nSlot == SID_RELOAD)
        ExecuteOnFrame(rRequest);
    else
        rRequest.Ignore();
}

// Walks the ids the set asks for; the iterator ends with 0. The quality slots behave like radio
// buttons: each gets a boolean that is true only for the slot matching the window's draw mode.
// Without a window, draw mode 0 is looked up instead.
void SlideSorterViewShell::GetControlState(QfxItemSet& rSet)
{
    const qd::Window* pWindow = mpSlideSorter->GetContentWindow();
    const sal_uInt16 nActive = activeQuality(pWindow ? pWindow->GetDrawMode() : 0);
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
        if (FindOutputQuality(nWhich))
            rSet.Put(QfxBoolItem(nWhich, nWhich == nActive));
        else if (nWhich == SID_SCROLL_BODY_PAGE_DOWN)
            rSet.Put(QfxBoolItem(nWhich, true));
        else if (nWhich == SID_RELOAD)
            GetFrameState(rSet, nWhich);
        else if (nWhich != SID_OPT_LOCALE_CHANGED)
            rSet.DisableItem(nWhich);
}

// The name dialog asks for a name for the first selected slide; the name is taken only when it
// is free.
void SlideSorterViewShell::ShowRenameSlideDialog()
{
    // Only standard and notes pages can be renamed this way; for other page kinds the dialog does
    // not open.
    model::SlideSorterModel& rModel = GetModel();
    if (rModel.GetPageType() != PK_STANDARD && rModel.GetPageType() != PK_NOTES)
        return;
    // The selection may be empty, and front() on an empty container is undefined, so emptiness is
    // tested first.
    const auto pSelection = GetSelectionManager().GetSelectionTracker().GetPageSelection();
    QdPage* pPage = pSelection->empty() ? nullptr : pSelection->front();
    if (!pPage)
        return;
    sal_uInt16 nTitle = STR_TITLE_RENAMESLIDE;
    if (pPage->IsMasterPage())
        nTitle = STR_TITLE_RENAMEMASTER;
    // Tested after the master page case and therefore wins over it: in a drawing document the page
    // title is used for every page.
    if (GetDoc()->GetDocumentType() == DOCUMENT_TYPE_DRAW)
        nTitle = STR_TITLE_RENAMEPAGE;
    // Kept so that confirming the dialog with an unchanged name does not reach RenameSlide and its
    // undo step.
    const rtl::OUString aOldName = ShownPageName(*pPage);
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    if (!pFactory)
        return;
    std::unique_ptr<AbstractQvxNameDialog> pDialog(pFactory->CreateQvxNameDialog(
        mpSlideSorter->GetContentWindow(), aOldName, QdResId(STR_DESC_RENAMESLIDE).toString()));
    if (!pDialog)
        return;
    pDialog->SetEditHelpId(std::to_string(HID_QD_NAMEDIALOG_PAGE));
    pDialog->SetText(QdResId(nTitle).toString());
    // The dialog calls back into IsNewSlideNameValid to check the name being typed. The link holds
    // this view shell, which stays alive because Execute returns before the dialog is destroyed.
    pDialog->SetCheckNameHdl(LINK(this, SlideSorterViewShell, IsNewSlideNameValid));
    if (pDialog->Execute() != RET_OK)
        return;
    const rtl::OUString aNewName = pDialog->GetName();
    if (aNewName != aOldName)
        RenameSlide(pPage->GetPageNum() / 2, aNewName);
}

IMPL_LINK(SlideSorterViewShell, IsNewSlideNameValid, QvxNameDialog*, pDialog)
{
    if (!pDialog)
        return 0;
    rtl::OUString aName = pDialog->GetName();
    const model::SharedPageDescriptor pCurrent =
        mpSlideSorter->GetController().GetCurrentSlideManager()->GetCurrentSlide();
    if (pCurrent && pCurrent->GetPage() && aName == ShownPageName(*pCurrent->GetPage()))
        return 1;
    // The document shell's check knows the made names; pages' own names are looked for too.
    const DrawDocShell* pDocShell = GetViewShellBase().GetDocShell();
    // The document shell's check and the search through the pages must both accept the name.
    // Without a document shell no name can be checked, so the answer is 0.
    return pDocShell && pDocShell->IsNewPageNameValid(aName) && !IsPageNameTaken(*GetDoc(), aName)
               ? 1
               : 0;
}

// Takes a page index within the current page kind, not a page number. It returns false, with no
// repaint and no navigator update, when the index is out of range, no such page exists or the
// rename itself fails.
bool SlideSorterViewShell::RenameSlide(int nPageId, const rtl::OUString& rName)
{
    QdDrawDocument* pDocument = GetDoc();
    // The range test protects the casts to sal_uInt16 below: 65536 would otherwise wrap to 0 and
    // rename the first page.
    if (!pDocument || nPageId < 0 || nPageId > 0xFFFF)
        return false;
    const PageKind eKind = GetModel().GetPageType();
    // The page the dialog was asked for, which need not be the current one.
    QdPage* pPage = GetModel().GetEditMode() == model::SlideSorterModel::EM_MASTERPAGE
                        ? pDocument->GetMasterQdPage(sal_uInt16(nPageId), eKind)
                        : pDocument->GetQdPage(sal_uInt16(nPageId), eKind);
    if (!pPage || !RenamePageWithUndo(*pDocument, *pPage, rName))
        return false;
    // The navigator is told to rebuild its list so that it shows the new name. The call is
    // asynchronous, so it does not run inside the rename.
    if (QfxViewFrame* pFrame = GetViewFrame())
    {
        const QfxBoolItem aInit(SID_NAVIGATOR_INIT, true);
        pFrame->GetDispatcher()->Execute(SID_NAVIGATOR_INIT,
                                         QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD, {&aInit});
    }
    mpSlideSorter->GetView().RequestRepaint();
    return true;
}

bool SlideSorterViewShell::IsSlideFunctionCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_EXPAND_PAGE || nSlot == SID_SUMMARY_PAGE || nSlot == SID_PRESENTATION_DLG ||
           nSlot == SID_CUSTOMSHOW_DLG;
}

void SlideSorterViewShell::ExecuteSlideFunction(QfxRequest& rRequest)
{
    QdDrawDocument* pDocument = GetDoc();
    if (!pDocument)
        return;
    // The functions read the selection from the pages.
    GetModel().SynchronizeDocumentSelection();
    qd::Window* pWindow = GetActiveWindow();
    switch (rRequest.GetSlot())
    {
    case SID_EXPAND_PAGE:
        FuExpandPage::Create(this, pWindow, nullptr, pDocument, rRequest);
        break;
    case SID_SUMMARY_PAGE:
    {
        // The index list is built here and its ownership moves to the function.
        auto pIndexes = std::make_unique<std::vector<sal_uInt16>>();
        const auto pSelection = GetPageSelection();
        // Turns page numbers into slide indexes. Integer division maps numbers 1 and 2 to 0, 3 and
        // 4 to 1, and 5 to 2.
        for (QdPage* pPage : *pSelection)
            pIndexes->push_back(sal_uInt16((pPage->GetPageNum() - 1) / 2));
        // Sorting puts the indexes in document order, whatever order the selection was made in.
        std::sort(pIndexes->begin(), pIndexes->end());
        FuSummaryPage::Create(this, pWindow, nullptr, pDocument, rRequest, std::move(pIndexes));
        break;
    }
    case SID_PRESENTATION_DLG:
        FuSlideShowDlg::Create(this, pWindow, nullptr, pDocument, rRequest);
        break;
    case SID_CUSTOMSHOW_DLG:
        FuCustomShowDlg::Create(this, pWindow, nullptr, pDocument, rRequest);
        break;
    default:
        break;
    }
}

// Decides only about expanding a slide and making a summary slide. Any other id returns at once
// and keeps its state.
void SlideSorterViewShell::GetSlideFunctionState(sal_uInt16 nWhich, QfxItemSet& rSet)
{
    if (nWhich != SID_EXPAND_PAGE && nWhich != SID_SUMMARY_PAGE)
        return;
    bool bEnabled = false;
    // Both commands are unavailable while master pages are being edited.
    if (GetModel().GetEditMode() == model::SlideSorterModel::EM_PAGE)
    {
        const auto pSelection = GetPageSelection();
        // Expanding needs exactly one selected slide with outline text; the size test also guards
        // front() against an empty selection. A summary needs at least one selected slide with a
        // title, and any_of is false for an empty selection, so the command is then disabled.
        if (nWhich == SID_EXPAND_PAGE)
            bEnabled = pSelection->size() == 1 && hasText(*pSelection->front(), PRESOBJ_OUTLINE);
        else
            bEnabled = std::any_of(pSelection->begin(), pSelection->end(),
                                   [](const QdPage* p) { return hasText(*p, PRESOBJ_TITLE); });
    }
    if (!bEnabled)
        rSet.DisableItem(nWhich);
}
} // namespace qd::slidesorter
