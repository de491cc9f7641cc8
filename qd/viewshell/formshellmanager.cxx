// The form shell manager: the form shell placed above or below the main view shell as the focus
// moves, and followed when the main view shell changes.

#include <viewshell/formshellmanager.hxx>

#include <viewshell/shellfactory.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>
#include <viewshell/eventmultiplexer.hxx>

#include <guikit/event.hxx>
#include <itemstore/hint.hxx>
#include <shapekit/fmshell.hxx>

using qd::tools::EventMultiplexer;
using qd::tools::EventMultiplexerEvent;

namespace qd
{
namespace
{
// Keeps at most one form shell attached to the main view shell and reports it, with its place on
// the stack, to the view shell manager. Registering adds a factory and activates its sub shell;
// the factory makes the shell and hands it to SetFormShell, which sets up the activation handler,
// the listening and the view. Multiplexer events move this registration to a new main view shell,
// while control activation and window focus only change whether the shell stands above or below.
// Teardown detaches the shell while it still exists.
constexpr EventMultiplexerEvent::EventType FORM_SHELL_EVENTS =
    EventMultiplexerEvent::EventMainViewRemoved | EventMultiplexerEvent::EventMainViewAdded |
    EventMultiplexerEvent::EventConfigurationUpdated;

// The drawing view of a view shell, which is the form view its form shell serves; none for a
// view shell without one (the slide sorter).
FmFormView* formViewOf(const ViewShell& rViewShell)
{
    return rViewShell.GetView();
}
} // namespace

/** Makes the form shell of one view shell when the view shell manager asks for it. */
class FormShellManager::Factory : public ShellFactory<QfxShell>
{
public:
    Factory(ViewShell& rViewShell, FormShellManager& rManager)
        : mrViewShell(rViewShell), mrManager(rManager)
    {
    }
    QfxShell* CreateShell(ShellId nId, ::Window*, FrameView*) override
    {
        if (nId != FmFormShell::SHELL_ID)
            return nullptr;
        auto* pShell = new FmFormShell(&mrViewShell.GetViewShellBase(), formViewOf(mrViewShell));
        mrManager.SetFormShell(pShell);
        return pShell;
    }
    void ReleaseShell(QfxShell* pShell) override
    {
        if (!pShell)
            return;
        // Detach first: SetFormShell clears the handler, stops listening and takes the view away
        // through the pointer, which would dangle after the delete. It also means that this delete
        // does not come back through Notify.
        mrManager.SetFormShell(nullptr);
        delete pShell;
    }

private:
    // Plain references tie the factory to one view shell, so that shell and the manager must
    // outlive it, and each registration makes a new factory.
    ViewShell& mrViewShell;
    FormShellManager& mrManager;
};

FormShellManager::FormShellManager(ViewShellBase& rBase,
                                   const std::shared_ptr<EventMultiplexer>& rpMultiplexer)
    : mrBase(rBase), mpMultiplexer(rpMultiplexer)
{
    if (rpMultiplexer)
        rpMultiplexer->AddEventListener(LINK(this, FormShellManager, ConfigurationUpdateHandler),
                                        FORM_SHELL_EVENTS);
    RegisterAtCenterPane();
}

FormShellManager::~FormShellManager()
{
    SetFormShell(nullptr);
    UnregisterAtCenterPane();
    // The multiplexer is held weakly and may be gone before this object. If it is still there the
    // link has to go, as it would otherwise call into a destroyed manager.
    if (std::shared_ptr<EventMultiplexer> pMultiplexer = mpMultiplexer.lock())
        pMultiplexer->RemoveEventListener(LINK(this, FormShellManager, ConfigurationUpdateHandler));
    if (mpSubShellFactory)
    {
        std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
        if (pMain)
            if (std::shared_ptr<ViewShellManager> pManager = mrBase.GetViewShellManager())
                pManager->RemoveSubShellFactory(pMain.get(), mpSubShellFactory);
    }
}

// Passing the shell that is already set does nothing, so the repeated null calls during teardown
// have no further effect. The old shell is detached before the new one is stored, and the view
// shell manager is told last, also when the shell becomes null.
void FormShellManager::SetFormShell(FmFormShell* pFormShell)
{
    if (mpFormShell == pFormShell)
        return;
    if (mpFormShell)
    {
        mpFormShell->SetControlActivationHandler(Link());
        EndListening(*mpFormShell);
        mpFormShell->SetView(nullptr);
    }
    mpFormShell = pFormShell;
    std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    if (mpFormShell)
    {
        mpFormShell->SetControlActivationHandler(
            LINK(this, FormShellManager, FormControlActivated));
        StartListening(*mpFormShell);
        if (pMain && formViewOf(*pMain) != mpFormShell->GetFormView())
            mpFormShell->SetView(formViewOf(*pMain));
    }
    if (std::shared_ptr<ViewShellManager> pManager = mrBase.GetViewShellManager())
        pManager->SetFormShell(pMain.get(), mpFormShell, mbFormShellAboveViewShell);
}

void FormShellManager::RegisterAtCenterPane()
{
    std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    if (!pMain || pMain->GetShellType() == ViewShell::ST_SLIDE_SORTER)
        return; // a slide sorter shows no form controls
    mpMainViewShellWindow = pMain->GetActiveWindow();
    if (!mpMainViewShellWindow)
        return;
    mpMainViewShellWindow->AddEventListener(LINK(this, FormShellManager, WindowEventHandler));

    mpSubShellFactory = std::make_shared<Factory>(*pMain, *this);
    std::shared_ptr<ViewShellManager> pManager = mrBase.GetViewShellManager();
    if (!pManager)
        return;
    // The factory must be added before the activation below, because it is what supplies the shell
    // for SHELL_ID.
    pManager->AddSubShellFactory(pMain.get(), mpSubShellFactory);
    const ViewShell::ShellType eType = pMain->GetShellType();
    if (eType == ViewShell::ST_IMPRESS || eType == ViewShell::ST_OUTLINE)
        pMain->SetDrawFlag(true);
    pManager->ActivateSubShell(*pMain, FmFormShell::SHELL_ID);
    pMain->SetDrawFlag(false);
}

void FormShellManager::UnregisterAtCenterPane()
{
    if (mpMainViewShellWindow)
    {
        mpMainViewShellWindow->RemoveEventListener(
            LINK(this, FormShellManager, WindowEventHandler));
        mpMainViewShellWindow = nullptr;
    }
    // With the pointer null from here on, the SetFormShell call in Factory::ReleaseShell returns
    // at once and only the delete is left to do.
    SetFormShell(nullptr);
    std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    std::shared_ptr<ViewShellManager> pManager = mrBase.GetViewShellManager();
    if (pMain && pManager && mpSubShellFactory)
    {
        pManager->DeactivateSubShell(*pMain, FmFormShell::SHELL_ID);
        pManager->RemoveSubShellFactory(pMain.get(), mpSubShellFactory);
    }
    mpSubShellFactory.reset();
}

void FormShellManager::placeFormShell(bool bAbove)
{
    std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    if (!pMain || mbFormShellAboveViewShell == bAbove)
        return;
    // Stored even when there is no view shell manager, so that the next SetFormShell passes on the
    // right position.
    mbFormShellAboveViewShell = bAbove;
    std::shared_ptr<ViewShellManager> pManager = mrBase.GetViewShellManager();
    if (!pManager)
        return;
    ViewShellManager::UpdateLock aLock(pManager);
    pManager->SetFormShell(pMain.get(), mpFormShell, bAbove);
}

// An added main view only sets a flag; registration waits for the next configuration update. An
// update without an added view before it does nothing, whereas a removal is acted on at once.
IMPL_LINK(FormShellManager, ConfigurationUpdateHandler, tools::EventMultiplexerEvent*, pEvent)
{
    switch (pEvent->meEventId)
    {
    case EventMultiplexerEvent::EventMainViewRemoved:
        UnregisterAtCenterPane();
        break;
    case EventMultiplexerEvent::EventMainViewAdded:
        mbIsMainViewChangePending = true;
        break;
    case EventMultiplexerEvent::EventConfigurationUpdated:
        if (mbIsMainViewChangePending)
        {
            mbIsMainViewChangePending = false;
            RegisterAtCenterPane();
        }
        break;
    default:
        break; // the multiplexer tells every listener of every kind
    }
    return 0;
}

IMPL_LINK_NOARG(FormShellManager, FormControlActivated)
{
    placeFormShell(true);
    return 0;
}

IMPL_LINK(FormShellManager, WindowEventHandler, VclWindowEvent*, pEvent)
{
    if (!pEvent)
        return 0;
    switch (pEvent->GetId())
    {
    case VCLEVENT_OBJECT_DYING:
        // Forgetting the window keeps UnregisterAtCenterPane from calling RemoveEventListener on a
        // window that no longer exists.
        mpMainViewShellWindow = nullptr;
        break;
    case VCLEVENT_WINDOW_GETFOCUS:
        placeFormShell(false);
        break;
    default:
        break;
    }
    return 0;
}

// Reached when a shell is destroyed while it is still set here. SetFormShell is not used for this,
// since it would call into the dying shell. Other hints, and those that come once the pointer is
// null, are ignored.
void FormShellManager::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
    if (!pSimple || pSimple->GetId() != QFX_HINT_DYING || !mpFormShell)
        return;
    // The shell is going: forget it without touching it further.
    mpFormShell = nullptr;
    std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    if (std::shared_ptr<ViewShellManager> pManager = mrBase.GetViewShellManager())
        pManager->SetFormShell(pMain.get(), nullptr, false);
}
} // namespace qd
