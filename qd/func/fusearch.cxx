// The search function's run and its outliner, which follows the kind of the main view.
#include <func/fusearch.hxx>

#include <docshell/drawdocshell.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <view/outliner.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/bindings.hxx>
#include <appframe/objsh.hxx>
#include <appframe/viewfrm.hxx>

namespace qd
{
namespace
{
// The view mode commands, asked again when a search starts and ends.
constexpr sal_uInt16 aViewModeSlots[] = {27009, 27010, 27011, 27069, 27070, 0};
} // namespace

FunctionReference FuSearch::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                   QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuSearch(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

FuSearch::FuSearch(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                   QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FuSearch::~FuSearch()
{
    Dispose();
}

void FuSearch::invalidateViewModes() const
{
    QfxViewFrame* pFrame = GetViewShell() ? GetViewShell()->GetViewFrame() : nullptr;
    if (pFrame)
        pFrame->GetBindings().Invalidate(aViewModeSlots);
}

void FuSearch::takeOwnOutliner()
{
    mbOwnOutliner = true;
    mpOutliner = new Outliner(GetDoc(), OUTLINERMODE_TEXTOBJECT);
}

void FuSearch::takeDocumentOutliner()
{
    mbOwnOutliner = false;
    mpOutliner = GetDocumentOutliner(*GetDoc());
}

void FuSearch::endRun()
{
    EndOutlinerRun(mpOutliner, mbOwnOutliner);
}

void FuSearch::DoExecute(QfxRequest&)
{
    invalidateViewModes();
    if (!GetDoc())
        return;
    if (dynamic_cast<DrawShellAccess*>(GetViewShell()))
        takeOwnOutliner();
    else if (dynamic_cast<OutlineShellAccess*>(GetViewShell()))
        takeDocumentOutliner();
    if (mpOutliner)
        mpOutliner->PrepareSpellCheck();
}

void FuSearch::disposing()
{
    const DrawDocShell* pDocShell = GetDoc() ? GetDoc()->GetDocSh() : nullptr;
    if (pDocShell && !pDocShell->IsInDestruction() && pDocShell->GetActiveViewShell())
        if (QfxViewFrame* pFrame = pDocShell->GetActiveViewShell()->GetViewFrame())
            pFrame->GetBindings().Invalidate(aViewModeSlots);
    endRun();
}

void FuSearch::SearchAndReplace(const QvxSearchItem* pSearchItem)
{
    ViewShellBase* pBase = GetDoc() ? CurrentViewShellBase(*GetDoc()) : nullptr;
    const std::shared_ptr<ViewShell> pMain = pBase ? pBase->GetMainViewShell() : nullptr;
    if (!pMain)
        return;
    if (mpOutliner)
    {
        // The main view changed its kind since the run began: the run goes on with the
        // outliner of the new kind.
        if (dynamic_cast<DrawShellAccess*>(pMain.get()) && !mbOwnOutliner)
        {
            mpOutliner->EndSpellCheck();
            takeOwnOutliner();
            mpOutliner->PrepareSpellCheck();
        }
        else if (dynamic_cast<OutlineShellAccess*>(pMain.get()) && mbOwnOutliner)
        {
            endRun();
            takeDocumentOutliner();
            mpOutliner->PrepareSpellCheck();
        }
    }
    if (mpOutliner && mpOutliner->RunSearchAndReplace(pSearchItem))
    {
        // The end of the document: the next request starts a new run.
        mpOutliner->EndSpellCheck();
        mpOutliner->PrepareSpellCheck();
    }
}
} // namespace qd
