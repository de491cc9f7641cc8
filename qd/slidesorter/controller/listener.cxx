#include <slidesorter/controller/listener.hxx>

#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellhint.hxx>

#include <guikit/svapp.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdobj.hxx>

namespace qd::slidesorter::controller
{
Listener::Listener(SlideSorter& rSlideSorter)
    : mrSlideSorter(rSlideSorter), mrController(rSlideSorter.GetController())
{
    if (QdDrawDocument* pDocument = mrSlideSorter.GetModel().GetDocument())
        StartListening(*pDocument);
    ViewShell* pOwnShell = mrSlideSorter.GetViewShell();
    if (ViewShellBase* pBase = mrSlideSorter.GetViewShellBase())
        if (const std::shared_ptr<ViewShell> pMain = pBase->GetMainViewShell();
            pMain && pMain.get() != pOwnShell)
            StartListening(*pMain);
}

Listener::~Listener()
{
    EndListeningAll();
    if (mnPageOrderEvent)
        Application::RemoveUserEvent(mnPageOrderEvent);
}

IMPL_LINK_NOARG(Listener, PageOrderChangedHdl)
{
    mnPageOrderEvent = 0;
    QdDrawDocument* pDocument = mrSlideSorter.GetModel().GetDocument();
    // A master pair still missing its notes master is no settled state.
    if (pDocument &&
        pDocument->GetMasterQdPageCount(PK_STANDARD) == pDocument->GetMasterQdPageCount(PK_NOTES))
        mrController.HandleModelChange();
    return 0;
}

void Listener::Notify(QfxBroadcaster& rBroadcaster, const QfxHint& rHint)
{
    if (const auto* pHint = dynamic_cast<const QdrHint*>(&rHint))
    {
        QdDrawDocument* pDocument = dynamic_cast<QdDrawDocument*>(&rBroadcaster);
        if (!pDocument)
            return;
        switch (pHint->GetKind())
        {
        case HINT_PAGEORDERCHG:
            if (!mnPageOrderEvent)
                mnPageOrderEvent =
                    Application::PostUserEvent(LINK(this, Listener, PageOrderChangedHdl));
            break;
        case HINT_OBJCHG:
        case HINT_OBJINSERTED:
        case HINT_OBJREMOVED:
        {
            const QdrPage* pPage = pHint->GetPage();
            if (!pPage && pHint->GetObject())
                pPage = pHint->GetObject()->GetPage();
            if (const auto* pQdPage = dynamic_cast<const QdPage*>(pPage))
                mrController.HandlePageChange(pQdPage);
            break;
        }
        default:
            break;
        }
        return;
    }
    const auto* pHint = dynamic_cast<const ViewShellHint*>(&rHint);
    if (!pHint)
        return;
    switch (pHint->GetHintId())
    {
    case ViewShellHint::HINT_PAGE_RESIZE_START:
    case ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_START:
        mpModelChangeLock = std::make_shared<SlideSorterController::ModelChangeLock>(mrController);
        break;
    case ViewShellHint::HINT_PAGE_RESIZE_END:
    case ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_END:
        mpModelChangeLock.reset();
        break;
    case ViewShellHint::HINT_CHANGE_EDIT_MODE_START:
        mrController.PrepareEditModeChange();
        break;
    case ViewShellHint::HINT_CHANGE_EDIT_MODE_END:
        mrController.FinishEditModeChange();
        break;
    }
}
} // namespace qd::slidesorter::controller
