// The view shell base: its window and managers, the commands it runs and reports, and zoom, resize,
// verbs and user data passed to the main view shell.

#include <viewshell/viewshellbase.hxx>
#include <slots/editslots.hxx>

#include <viewshell/viewshellbasekinds.hxx>
#include <viewshell/masterpageobserver.hxx>
#include <viewshell/printservices.hxx>
#include <viewshell/customhandlemanager.hxx>

#include <viewshell/showcalls.hxx>
#include <viewshell/formshellmanager.hxx>

#include <controller/drawcontroller.hxx>
#include <previewcache/pagecachemanager.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/updatelockmanager.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <viewshell/window.hxx>
#include <docmodel/apiobjects.hxx>
#include <docmodel/drawdoc.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/frameworkaccess.hxx>
#include <viewshell/toolbarmanager.hxx>
#include <viewshell/viewtabbar.hxx>
#include <slots/qdconstants.hxx>
#include <slots/slottable.hxx>
#include <viewshell/eventmultiplexer.hxx>

#include <cppo/exception.hxx>
#include <appframe/basemodel.hxx>
#include <appframe/eventhint.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <com/tav/quor/drawing/framework/ResourceActivationMode.hxx>
#include <com/tav/quor/drawing/framework/XConfiguration.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/window.hxx>
#include <guikit/wall.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <office/context.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <map>

using com::tav::quor::orv::Reference;
namespace dfw = com::tav::quor::drawing::framework;
using qd::framework::FrameworkAccess;

namespace qd
{
// Stands between the frame of a document window and the views shown in it: calls for resizing,
// zoom, verbs, user data and closing arrive here and go on to the shell that GetMainViewShell
// finds. The constructors make only the print, lock and shell managers and, given a frame, the
// view window; CompleteInitialization then adds the controller, the event multiplexer and the
// managers fed by it, and requests the first view. Pane and view commands build nothing
// themselves: they send requests to the configuration controller, and the command states are read
// back from the configuration it holds. These paths share the Implementation object, which the
// destructor empties in a fixed order.
TYPEINIT1(ViewShellBase, QfxViewShell);

QfxInterface* ViewShellBase::pInterface = nullptr;

namespace
{
// Requests and item sets name the commands by these numbers: Execute switches on them and the
// state code looks for them in the set, so a value must agree with the one the sender uses.
constexpr sal_uInt16 SID_FULLSCREEN = 5627;
constexpr sal_uInt16 SID_PRINTPREVIEW = 5325;
constexpr sal_uInt16 SID_PRINTDOC = 5504;
constexpr sal_uInt16 SID_PRINTDOCDIRECT = 5509;
constexpr sal_uInt16 SID_RESTORE_EDITING_VIEW = 6663;
constexpr sal_uInt16 SID_DRAWINGMODE = 27009;
constexpr sal_uInt16 ID_VAL_PANEL_INDEX = 27249;
// Compared with the panel index argument of SID_TASK_PANE_SHOW_PANEL; it only decides whether the
// request is dropped while the outline is shown.
constexpr sal_uInt32 PID_LAYOUT = 2;
constexpr sal_uInt16 SID_SWITCH_SHELL = 27406;
constexpr sal_uInt16 SID_NORMAL_MULTI_PANE_GUI = 27420;
constexpr sal_uInt16 SID_SLIDE_SORTER_MULTI_PANE_GUI = 27421;
constexpr sal_uInt16 SID_OUTLINEMODE = 27010;
constexpr sal_uInt16 SID_DIAMODE = 27011;
constexpr sal_uInt16 SID_NOTESMODE = 27069;
constexpr sal_uInt16 SID_HANDOUTMODE = 27070;
constexpr sal_uInt16 VIEW_FLAGS = 0x3F;

// A free function, because the slot binding takes one that works on any QfxShell. The cast finds
// the base again, and a shell of another class has its request ignored instead of being treated as
// a base.
void executeBase(QfxShell& rShell, QfxRequest& rReq)
{
    if (auto* pBase = dynamic_cast<ViewShellBase*>(&rShell))
        pBase->Execute(rReq);
    else
        rReq.Ignore();
}

// The counterpart of executeBase for states. With a shell that is no base there is nobody to ask,
// so the whole set is disabled rather than left with stale values.
void getBaseState(QfxShell& rShell, QfxItemSet& rSet)
{
    if (auto* pBase = dynamic_cast<ViewShellBase*>(&rShell))
        pBase->GetState(rSet);
    else
        slots::DisableAll(rSet);
}

// The window of the base, parent of every pane: what reaches it goes to the main view's
// active content window. An event that a pane below did not take bubbles up to this window
// too; it goes on to the frame above, never back down, or a key nobody takes would circle
// between this window and the content window until the stack ends.
class FocusForwardingWindow : public ::Window
{
public:
    // The base is kept by reference and asked on each key and command, so the window must receive
    // no input once the base is gone.
    FocusForwardingWindow(::Window* pParent, ViewShellBase& rBase)
        : ::Window(pParent, 0), mrBase(rBase)
    {
    }
    void KeyInput(const KeyEvent& rKEvt) override
    {
        // Two cases end up without a target: an event that came back up from a pane, and a base
        // that has no view yet. Both take the window's own handling, which leads to the frame.
        qd::Window* pWindow = cameFromBelow() ? nullptr : target();
        if (!pWindow)
        {
            ::Window::KeyInput(rKEvt);
            return;
        }
        // The flag has to be up before the content window sees the key. If that window hands the
        // key up again during the call, cameFromBelow is true and the key goes on to the frame.
        // The focus moves first, so that later keys reach the pane directly.
        ForwardGuard aGuard(mbForwarding);
        pWindow->GrabFocus();
        pWindow->KeyInput(rKEvt);
    }
    // The focus given to the base's window (the frame passes its own on) goes to the view.
    void GetFocus() override
    {
        // The focus is passed on only while this window itself holds it and only to a content
        // window that input can reach; otherwise it stays here and KeyInput tries again with the
        // next key.
        if (qd::Window* pWindow = HasFocus() ? target() : nullptr)
            if (pWindow->IsInputReachable())
                pWindow->GrabFocus();
    }
    void Command(const CommandEvent& rCEvt) override
    {
        qd::Window* pWindow = cameFromBelow() ? nullptr : target();
        if (!pWindow)
        {
            ::Window::Command(rCEvt);
            return;
        }
        // Guarded as in KeyInput, but the focus is left where it is: a command does not move it to
        // the view.
        ForwardGuard aGuard(mbForwarding);
        pWindow->Command(rCEvt);
    }

private:
    // Clears the flag on every way out, an exception included. Setting it to false instead of
    // restoring a former value is enough, since cameFromBelow keeps a second forwarding from
    // starting while the first one runs.
    struct ForwardGuard
    {
        explicit ForwardGuard(bool& rFlag) : mrFlag(rFlag) { mrFlag = true; }
        ~ForwardGuard() { mrFlag = false; }
        bool& mrFlag;
    };
    // True while forwarding (the event came back up) or when the focus is in a pane below,
    // whose window handed the event up after not taking it.
    bool cameFromBelow() const { return mbForwarding || (HasChildPathFocus() && !HasFocus()); }

private:
    // Looked up for each event, because the main view shell changes whenever another view is
    // shown. Null while there is no view or its shell has no active window.
    qd::Window* target() const
    {
        std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
        return pMain ? pMain->GetActiveWindow() : nullptr;
    }
    ViewShellBase& mrBase;
    bool mbForwarding = false;
};
} // namespace

// The state behind the base. Several getters test the pointer to it and answer null without it,
// because shells and managers may still ask the base while it is being taken down.
class ViewShellBase::Implementation
{
public:
    // Empty until CompleteInitialization. GetMainViewShell takes its presence as the sign that the
    // framework can be asked for the panes' shells.
    rtl::Reference<DrawController> mxController;
    std::shared_ptr<ToolBarManager> mpToolBarManager;
    std::shared_ptr<tools::EventMultiplexer> mpEventMultiplexer;
    // The view window's area in its own coordinates, so it starts at (0, 0) and leaves out the
    // height of the tab bar.
    Rectangle maClientArea;
    // What the frame last gave the base: the tab bar and the view window share it.
    Point maArrangedOrigin;
    Size maArrangedSize;
    // False until the frame has given a first rectangle. Before that SetViewTabBar only stores the
    // bar, as there is nothing to divide yet.
    bool mbArranged = false;
    rtl::Reference<ViewTabBar> mxViewTabBar;
    // Set once closing has been agreed to by the base class and cleared by CloseCancelled. While
    // it is set, arrangeGUIElements leaves all windows where they are.
    bool mbIsClosing = false;
    // Owned here, yet also a child of the frame's window, which can destroy it first; the
    // destructor checks for that before this pointer deletes anything.
    std::unique_ptr<::Window> mpViewWindow;
    std::shared_ptr<ViewShellManager> mpViewShellManager;
    std::shared_ptr<UpdateLockManager> mpUpdateLockManager;
    std::shared_ptr<FormShellManager> mpFormShellManager;
    std::shared_ptr<CustomHandleManager> mpCustomHandleManager;
    /** Held for the window's life, so that the previews its slide sorters give back are kept
        for the next one. */
    std::shared_ptr<slidesorter::cache::PageCacheManager> mpPageCacheManager =
        slidesorter::cache::PageCacheManager::GetInstance();
    // This flag and the two after it are set when the left pane command is run in the view
    // concerned. From then on getSlotState disables that command whenever the same view is shown.
    bool mbLeftPaneHiddenForNotes = false;
    bool mbLeftPaneHiddenForOutline = false;
    bool mbLeftPaneHiddenForHandout = false;
    // The shells set directly by SetCenterViewShell and SetFullScreenViewShell. GetMainViewShell
    // falls back on them when the framework names no shell, or when there is no controller at all.
    std::shared_ptr<ViewShell> mpCenterShell;
    std::shared_ptr<ViewShell> mpFullScreenShell;
    // May be set from outside with SetConfigurationController; if the controller made in
    // CompleteInitialization brings one of its own, that one takes its place.
    Reference<dfw::XConfigurationController> mxConfigurationController;

    void executePaneCommand(ViewShellBase& rBase, QfxRequest& rRequest,
                            const rtl::OUString& rsPaneURL, const rtl::OUString& rsViewURL);
    void getSlotState(ViewShellBase& rBase, QfxItemSet& rSet);
};

QfxInterface* ViewShellBase::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "ViewShellBase", &InitInterface_Impl);
}

void ViewShellBase::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

QfxInterfaceId ViewShellBase::GetInterfaceId()
{
    return 216;
}

// The menus, bars and child windows the shell registers come with its views; none are built.
void ViewShellBase::InitInterface_Impl()
{
    slots::BindExecMember("qd::ViewShellBase::Execute", &executeBase);
    slots::BindStateMember("qd::ViewShellBase::GetState", &getBaseState);
}

// A base without a frame gets no view window. What needs one copes with null: ShowPrintPreview
// returns at once, and arrangeGUIElements only records the rectangle and the client area.
ViewShellBase::ViewShellBase(QdDrawDocument* pDocument)
    : mpImpl(std::make_unique<Implementation>()),
      mpPrintManager(printing::CreatePrintManager(*this)), mpDocument(pDocument)
{
    mpImpl->mpUpdateLockManager = std::make_shared<UpdateLockManager>(*this);
    mpImpl->mpViewShellManager = std::make_shared<ViewShellManager>(*this);
    // Paired with UnregisterDocument in the destructor under the same test, so a base without a
    // document never touches the observer.
    if (mpDocument)
        MasterPageObserver::Instance().RegisterDocument(*mpDocument);
}

ViewShellBase::ViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument)
    : QfxViewShell(pFrame, VIEW_FLAGS), mpImpl(std::make_unique<Implementation>()),
      mpPrintManager(printing::CreatePrintManager(*this)), mpDocument(pDocument)
{
    ::Window* pFrameWindow = pFrame ? &pFrame->GetWindow() : nullptr;
    mpImpl->mpViewWindow = std::make_unique<FocusForwardingWindow>(pFrameWindow, *this);
    mpImpl->mpViewWindow->SetBackground();
    mpImpl->mpUpdateLockManager = std::make_shared<UpdateLockManager>(*this);
    if (pFrameWindow)
        pFrameWindow->SetBackground();
    mpImpl->mpViewShellManager = std::make_shared<ViewShellManager>(*this);
    // The base class must know the window before anything is laid out: RefreshBorder and
    // RelayoutViews give up while GetWindow is null.
    SetWindow(mpImpl->mpViewWindow.get());
    mpImpl->mpViewWindow->Show();
    if (mpDocument)
        MasterPageObserver::Instance().RegisterDocument(*mpDocument);
}

// Users go before what they use: the preview before its parent window, the framework before the
// managers its shells unregister from, and mpImpl last, because the getters called on the way
// still read it.
ViewShellBase::~ViewShellBase()
{
    if (mpDocument)
        MasterPageObserver::Instance().UnregisterDocument(*mpDocument);
    mpPrintPreview.reset(); // a child of the view window, which goes below
    // The handler set in followPaneWidths captures this base. Left in place, the next drag of a
    // side pane would call into a destroyed object.
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->SetChildWindowWidthHdl(nullptr);
    showcalls::EndShowStartedFrom(*this);
    // The framework goes first: its views release their shells while the managers exist.
    const rtl::Reference<DrawController> xController = mpImpl->mxController;
    // Fetched before the controller lets go of the base, since afterwards the framework may no
    // longer find the shell. The reference keeps the shell alive until the pane around its window
    // has been hidden.
    std::shared_ptr<ViewShell> pMain = GetMainViewShell();
    if (xController.is())
        xController->ReleaseViewShellBase();
    if (pMain)
        if (::Window* pActive = pMain->GetActiveWindow())
            if (::Window* pParent = pActive->GetParent())
                pParent->Hide();
    // Given up before the managers shut down; held any longer, this local reference alone could
    // keep the shell alive beyond the managers it has to unregister from.
    pMain.reset();
    mpImpl->mpUpdateLockManager->Disable();
    if (mpImpl->mpToolBarManager)
        mpImpl->mpToolBarManager->Shutdown();
    mpImpl->mpViewShellManager->Shutdown();
    // The panes' shells go while the managers they unregister from still exist.
    mpImpl->mpCenterShell.reset();
    mpImpl->mpFullScreenShell.reset();
    // The base class would otherwise keep a pointer to the view window, which is deleted together
    // with mpImpl below.
    SetWindow(nullptr);
    // Letting the pointer go without deleting keeps a window that is already destroyed from being
    // destroyed a second time by the unique_ptr.
    if (mpImpl->mpViewWindow && !::Window::IsAlive(mpImpl->mpViewWindow.get()))
        (void)mpImpl->mpViewWindow.release(); // the frame's window took it with it
    // A tab bar the framework did not end must not call back into a base that is gone.
    if (mpImpl->mxViewTabBar.is())
        mpImpl->mxViewTabBar->ReleaseViewShellBase();
    mpImpl->mxViewTabBar.clear();
    mpImpl->mpFormShellManager.reset();
    mpImpl->mpToolBarManager.reset();
    mpImpl->mpEventMultiplexer.reset();
    mpImpl->mxController.clear();
    // The local reference has kept the controller alive although the member is already cleared. It
    // leaves the model and the base class first and is disposed last, so that neither is left
    // holding a disposed controller.
    if (xController.is())
    {
        if (const Reference<com::tav::quor::frame::XModel> xModel = xController->getModel();
            xModel.is())
            xModel->disconnectController(xController.get());
        SetController({});
        xController->dispose();
    }
    mpImpl.reset();
}

// The document's model is shown by this controller, and the model's current controller is
// the one of its first editing frame: a full-screen show's frame is only connected.
void ViewShellBase::ConnectControllerToModel()
{
    // A base without a frame, with an object shell of another kind or with a document without a
    // model stays unconnected; its controller then works without a model.
    DrawDocShell* pDocShell = GetDocShell();
    QfxBaseModel* pModel = pDocShell ? pDocShell->GetBaseModel() : nullptr;
    if (!pModel)
        return;
    namespace frame = com::tav::quor::frame;
    const Reference<frame::XModel> xModel(pModel);
    const Reference<frame::XController> xController(mpImpl->mxController.get());
    // The controller learns its model before the model learns of the controller, so that whatever
    // the model asks it on connecting already finds the model attached.
    mpImpl->mxController->AttachModel(xModel);
    xModel->connectController(xController);
    // Done after connecting, as a model's current controller has to be one of its connected ones.
    // A second window on the same document finds a current controller and leaves it in place.
    if (!xModel->getCurrentController().is() && !IsA(PresentationViewShellBase::StaticType()))
        xModel->setCurrentController(xController);
}

// Answers null both for a null shell and for a view shell of another kind, so callers can pass in
// whatever shell they have without testing it first.
ViewShellBase* ViewShellBase::GetViewShellBase(QfxViewShell* pShell)
{
    return pShell && pShell->IsA(ViewShellBase::StaticType()) ? static_cast<ViewShellBase*>(pShell)
                                                              : nullptr;
}

// Asks the framework for the shell in the center pane, then for the one in the full-screen pane,
// and only then takes the shells set directly. The result may be null, before the first view as
// well as during destruction, and it can change between two calls, so callers fetch it anew and
// test it.
std::shared_ptr<ViewShell> ViewShellBase::GetMainViewShell() const
{
    if (!mpImpl)
        return nullptr;
    if (mpImpl->mxController.is())
    {
        // FrameworkAccess::Of wants a base it may change; the cast serves only this lookup, so
        // that the getter can stay const.
        auto& rBase = const_cast<ViewShellBase&>(*this);
        const std::shared_ptr<FrameworkAccess> pHelper = FrameworkAccess::Of(rBase);
        if (std::shared_ptr<ViewShell> pShell =
                pHelper->GetViewShell(FrameworkAccess::CenterPaneUrl))
            return pShell;
        if (std::shared_ptr<ViewShell> pShell =
                pHelper->GetViewShell(FrameworkAccess::FullScreenPaneUrl))
            return pShell;
    }
    return mpImpl->mpCenterShell ? mpImpl->mpCenterShell : mpImpl->mpFullScreenShell;
}

// Null without a frame and also when the frame shows an object shell that is no DrawDocShell,
// hence the dynamic cast.
DrawDocShell* ViewShellBase::GetDocShell() const
{
    QfxViewFrame* pFrame = GetViewFrame();
    return pFrame ? dynamic_cast<DrawDocShell*>(pFrame->GetObjectShell()) : nullptr;
}

DrawController* ViewShellBase::GetDrawController() const
{
    return mpImpl ? mpImpl->mxController.get() : nullptr;
}

std::shared_ptr<ToolBarManager> ViewShellBase::GetToolBarManager() const
{
    return mpImpl ? mpImpl->mpToolBarManager : nullptr;
}

std::shared_ptr<tools::EventMultiplexer> ViewShellBase::GetEventMultiplexer() const
{
    return mpImpl ? mpImpl->mpEventMultiplexer : nullptr;
}

void ViewShellBase::SetCenterViewShell(std::shared_ptr<ViewShell> pShell)
{
    mpImpl->mpCenterShell = std::move(pShell);
}

void ViewShellBase::SetFullScreenViewShell(std::shared_ptr<ViewShell> pShell)
{
    mpImpl->mpFullScreenShell = std::move(pShell);
}

void ViewShellBase::SetConfigurationController(
    const Reference<dfw::XConfigurationController>& xController)
{
    mpImpl->mxConfigurationController = xController;
}

Reference<dfw::XConfigurationController> ViewShellBase::GetConfigurationController() const
{
    return mpImpl->mxConfigurationController;
}

namespace
{
// The configurations kept by Reload, by document URL, until the document's next base takes it.
std::map<rtl::OUString, Reference<dfw::XConfiguration>>& configurationsKeptForReload()
{
    // One map for the whole process, because the base that takes a configuration is not the one
    // that kept it. Being local to the function, it is built on first use.
    static std::map<rtl::OUString, Reference<dfw::XConfiguration>> s_aKept;
    return s_aKept;
}

// Empty when there is no document shell or no model, or the model has no URL.
// KeepConfigurationForReload stores nothing under an empty URL, so the lookup in
// CompleteInitialization needs no test of its own.
rtl::OUString documentURLOf(const ViewShellBase& rBase)
{
    const DrawDocShell* pShell = rBase.GetDocShell();
    QfxBaseModel* pModel = pShell ? pShell->GetBaseModel() : nullptr;
    return pModel ? pModel->getURL() : rtl::OUString();
}
} // namespace

void ViewShellBase::KeepConfigurationForReload() const
{
    const Reference<dfw::XConfigurationController>& xController = mpImpl->mxConfigurationController;
    const rtl::OUString aURL = documentURLOf(*this);
    if (aURL.isEmpty() || !xController.is())
        return;
    try
    {
        // A clone is kept, since the controller's own configuration goes on changing while the
        // views are taken down. Keeping twice for one URL replaces the earlier entry.
        if (const Reference<dfw::XConfiguration> xCurrent = xController->getCurrentConfiguration();
            xCurrent.is())
            configurationsKeptForReload()[aURL] =
                Reference<dfw::XConfiguration>(xCurrent->createClone(), com::tav::quor::orv::QUERY);
    }
    catch (const com::tav::quor::orv::RuntimeException&)
    {
        // A framework going away keeps nothing: the document comes back as a new one would.
        cppo::logDroppedException();
    }
}

::Window* ViewShellBase::GetViewWindow() const
{
    return mpImpl->mpViewWindow.get();
}

std::shared_ptr<ViewShellManager> ViewShellBase::GetViewShellManager() const
{
    return mpImpl ? mpImpl->mpViewShellManager : nullptr;
}

std::shared_ptr<UpdateLockManager> ViewShellBase::GetUpdateLockManager() const
{
    return mpImpl ? mpImpl->mpUpdateLockManager : nullptr;
}

std::shared_ptr<FormShellManager> ViewShellBase::GetFormShellManager() const
{
    return mpImpl ? mpImpl->mpFormShellManager : nullptr;
}

// Made on the first call, unlike the other managers, so a window that never asks for it has none.
// Null is returned only once the Implementation is gone.
std::shared_ptr<CustomHandleManager> ViewShellBase::GetCustomHandleManager()
{
    if (!mpImpl)
        return nullptr;
    if (!mpImpl->mpCustomHandleManager)
        mpImpl->mpCustomHandleManager = std::make_shared<CustomHandleManager>();
    return mpImpl->mpCustomHandleManager;
}

// The reference leads into the Implementation: it shows the new area after each arrangement and
// must not be kept beyond the life of the base.
const Rectangle& ViewShellBase::GetClientArea() const
{
    return mpImpl->maClientArea;
}

// ---- arrangement -------------------------------------------------------------------------

void ViewShellBase::InvalidateBorder()
{
    RefreshBorder(false);
}

// Takes over the room that the main shell's scroll bars and rulers need. With bForce the
// comparison with the old border is skipped. Without a main shell or a window the old border stays
// as it is.
void ViewShellBase::RefreshBorder(bool bForce)
{
    std::shared_ptr<ViewShell> pMain = GetMainViewShell();
    if (!pMain || !GetWindow())
        return;
    const BorderPixel aBorder = pMain->GetBorder(true);
    if (!bForce && aBorder == maBorder)
        return;
    maBorder = aBorder;
}

void ViewShellBase::RelayoutViews()
{
    if (!GetWindow())
        return;
    // Cleared first because RefreshBorder returns early without a main view shell; the border is
    // then empty instead of being that of a view which has gone.
    maBorder = BorderPixel();
    RefreshBorder(true);
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->Resize(true);
}

// Null takes the tab bar away. In both cases the rectangle last given by the frame is divided
// again, so the caller need not ask for a resize.
void ViewShellBase::SetViewTabBar(ViewTabBar* pViewTabBar)
{
    if (!mpImpl)
        return;
    mpImpl->mxViewTabBar = pViewTabBar;
    // A tab bar that comes or goes changes the room of the view below it.
    if (mpImpl->mbArranged)
        arrangeGUIElements(mpImpl->maArrangedOrigin, mpImpl->maArrangedSize);
}

ViewTabBar* ViewShellBase::GetViewTabBar() const
{
    return mpImpl ? mpImpl->mxViewTabBar.get() : nullptr;
}

// Divides the frame's rectangle between the tab bar on top and the view window below. With origin
// (0, 20), size 800 x 600 and tabs 30 high, the bar gets 800 x 30 at (0, 20), the view window 800
// x 570 at (0, 50), and the client area becomes (0, 0) with 800 x 570.
void ViewShellBase::arrangeGUIElements(const Point& rOrigin, const Size& rSize)
{
    // Not even the rectangle is recorded while closing; CloseCancelled makes the frame send it
    // again.
    if (mpImpl->mbIsClosing)
        return;
    mpImpl->maArrangedOrigin = rOrigin;
    mpImpl->maArrangedSize = rSize;
    mpImpl->mbArranged = true;
    ::Window* pViewWindow = mpImpl->mpViewWindow.get();
    SetWindow(pViewWindow);
    // The tab bar takes the whole area first, so that it knows the height of its tabs.
    const std::shared_ptr<::TabControl> pTabControl =
        mpImpl->mxViewTabBar.is() ? mpImpl->mxViewTabBar->GetTabControl() : nullptr;
    // Being alive is tested before visibility: the pointer may still be held after the control's
    // window has been destroyed, and such a control must not be called.
    const bool bTabBarShown =
        pTabControl && ::Window::IsAlive(pTabControl.get()) && pTabControl->IsVisible();
    long nTabBarHeight = 0;
    if (bTabBarShown)
    {
        pTabControl->SetPosSizePixel(rOrigin, rSize);
        // Capped at the height there is, so that the view's height does not fall below zero: with
        // 20 pixels of room and tabs 30 high, the bar gets 20 and the view 0.
        nTabBarHeight = std::min<long>(mpImpl->mxViewTabBar->GetHeight(), rSize.Height());
        pTabControl->SetPosSizePixel(rOrigin, Size(rSize.Width(), nTabBarHeight));
    }
    if (std::shared_ptr<ViewShell> pMain = GetMainViewShell())
    {
        const BorderPixel aBorder = pMain->GetBorder(true);
        if (!(aBorder == maBorder))
            maBorder = aBorder;
    }
    const Size aViewSize(rSize.Width(), rSize.Height() - nTabBarHeight);
    if (pViewWindow)
        pViewWindow->SetPosSizePixel(Point(rOrigin.X(), rOrigin.Y() + nTabBarHeight), aViewSize);
    mpImpl->maClientArea = Rectangle(Point(0, 0), aViewSize);
}

// Arranges just as ResizeWithoutZoom does; the zoom is not touched by either, and a change of it
// comes through SetZoomFactor.
void ViewShellBase::ResizeWithZoom(const Point& rOrigin, const Size& rSize)
{
    arrangeGUIElements(rOrigin, rSize);
}

void ViewShellBase::ResizeWithoutZoom(const Point& rOrigin, const Size& rSize)
{
    arrangeGUIElements(rOrigin, rSize);
}

void ViewShellBase::SetPrintPreviewMode(bool bOn)
{
    mbPrintPreview = bOn;
    SetControlsVisible(!bOn);
    // Needed for switching the preview on: SetControlsVisible lays the views out again only when
    // it shows the controls, not when it hides them.
    RelayoutViews();
}

void ViewShellBase::SetControlsVisible(bool bVisible)
{
    if (std::shared_ptr<ViewShell> pMain = GetMainViewShell())
        pMain->ShowControls(bVisible);
    RefreshBorder(false);
    if (bVisible)
        RelayoutViews();
}

void ViewShellBase::Activate(bool bMDI)
{
    // During the preview the activation is dropped whole, the base class's part included, so
    // neither the configuration nor the tool bars are updated behind it.
    if (mbPrintPreview)
        return;
    QfxViewShell::Activate(bMDI);
    if (mpImpl->mxConfigurationController.is())
        mpImpl->mxConfigurationController->update();
    if (mpImpl->mpToolBarManager)
        mpImpl->mpToolBarManager->RequestAsyncUpdate();
}

// ---- forwarding --------------------------------------------------------------------------

void ViewShellBase::SetZoomFactor(const Fraction& rZoomX, const Fraction& rZoomY)
{
    QfxViewShell::SetZoomFactor(rZoomX, rZoomY);
    if (std::shared_ptr<ViewShell> pMain = GetMainViewShell())
        pMain->SetZoomFactor(rZoomX, rZoomY);
}

sal_uInt32 ViewShellBase::DoVerb(long nVerb)
{
    std::shared_ptr<ViewShell> pMain = GetMainViewShell();
    return pMain ? pMain->DoVerb(nVerb) : 0;
}

// 1 means that closing may go on; another result is a refusal and is passed back unchanged. The
// base class is asked first, and the main view shell only if it agrees.
sal_uInt16 ViewShellBase::PrepareClose(bool bUI, bool bForBrowsing)
{
    const sal_uInt16 nResult = QfxViewShell::PrepareClose(bUI, bForBrowsing);
    if (nResult != 1)
        return nResult;
    // Stays set even if the main view shell refuses below. CloseCancelled has to follow such a
    // refusal, or the windows would no longer be arranged.
    mpImpl->mbIsClosing = true;
    std::shared_ptr<ViewShell> pMain = GetMainViewShell();
    return pMain ? pMain->PrepareClose(bUI, bForBrowsing) : 1;
}

void ViewShellBase::CloseCancelled()
{
    mpImpl->mbIsClosing = false;
    // Makes up for arrangements that were skipped while the flag was set.
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->Resize(true);
}

// The base class writes first and the main shell gets the same string after it; ReadUserData keeps
// that order and gives both the whole string. Without a main view only the base class's part is
// written.
void ViewShellBase::WriteUserData(rtl::OUString& rData, bool bBrowse)
{
    QfxViewShell::WriteUserData(rData, bBrowse);
    if (std::shared_ptr<ViewShell> pMain = GetMainViewShell())
        pMain->WriteUserData(rData);
}

void ViewShellBase::ReadUserData(const rtl::OUString& rData, bool bBrowse)
{
    QfxViewShell::ReadUserData(rData, bBrowse);
    if (std::shared_ptr<ViewShell> pMain = GetMainViewShell())
        pMain->ReadUserData(rData);
}

void ViewShellBase::WriteUserDataSequence(
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence, bool bBrowse)
{
    if (std::shared_ptr<ViewShell> pMain = GetMainViewShell())
        pMain->WriteUserDataSequence(rSequence, bBrowse);
}

void ViewShellBase::ReadUserDataSequence(
    const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence,
    bool bBrowse)
{
    std::shared_ptr<ViewShell> pMain = GetMainViewShell();
    if (!pMain)
        return;
    // Has to come before the page kind is asked for, as the frame view read below takes its values
    // from the stored data.
    pMain->ReadUserDataSequence(rSequence, bBrowse);
    // The view for the stored page kind, in the center pane.
    const ViewShell::ShellType eType = pMain->GetShellType();
    // Only the views that show single pages are exchanged. An outline or a slide sorter stays,
    // whatever page kind was stored.
    if ((eType == ViewShell::ST_IMPRESS || eType == ViewShell::ST_NOTES ||
         eType == ViewShell::ST_HANDOUT) &&
        mpImpl->mxConfigurationController.is() && pMain->GetFrameView())
    {
        const PageKind eKind = pMain->GetFrameView()->GetPageKind();
        const rtl::OUString& rsView = eKind == PK_NOTES     ? FrameworkAccess::NotesViewUrl
                                      : eKind == PK_HANDOUT ? FrameworkAccess::HandoutViewUrl
                                                            : FrameworkAccess::BrevantViewUrl;
        // REPLACE puts the requested view in the place of the one in the center pane. Stored notes
        // pages thus bring up the notes view even if the normal view was showing.
        mpImpl->mxConfigurationController->requestResourceActivation(
            FrameworkAccess::CreateResourceId(rsView, FrameworkAccess::CenterPaneUrl),
            dfw::ResourceActivationMode_REPLACE);
    }
}

// ---- start ---------------------------------------------------------------------------------

const rtl::OUString& ViewShellBase::GetViewURLOfPageKind(PageKind eKind)
{
    switch (eKind)
    {
    case PK_NOTES:
        return FrameworkAccess::NotesViewUrl;
    case PK_HANDOUT:
        return FrameworkAccess::HandoutViewUrl;
    // Also catches numbers that name no page kind: GetDefaultViewURL casts a stored value without
    // checking it, so an odd one leads to the normal view.
    default:
        return FrameworkAccess::BrevantViewUrl;
    }
}

rtl::OUString ViewShellBase::GetDefaultViewURL(
    const com::tav::quor::orv::Sequence<
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>>& rViewData)
{
    // Only the first view's data counts, and in it the first property named PageKind. Without any
    // view data or without that property, the normal view is the answer.
    if (rViewData.getLength() > 0)
        for (const com::tav::quor::beans::PropertyValue& rProperty : rViewData[0])
            if (rProperty.Name == u"PageKind")
            {
                // If the stored value does not convert to a short, the extraction leaves this 0 in
                // place and the page kind numbered 0 decides.
                sal_Int16 nKind = 0;
                rProperty.Value >>= nKind;
                return GetViewURLOfPageKind(PageKind(nKind));
            }
    return FrameworkAccess::BrevantViewUrl;
}

com::tav::quor::orv::Sequence<com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>>
ViewShellBase::GetDocumentViewData() const
{
    com::tav::quor::orv::Sequence<
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>>
        aData;
    if (mpDocument)
        for (auto& rView : api::GetDocumentViewData(*mpDocument))
        {
            // Grows by one for each view and keeps the document's order, which matters because
            // GetDefaultViewURL reads only entry 0. The array is fetched anew after each realloc,
            // since an older pointer could refer to the former buffer.
            aData.realloc(aData.getLength() + 1);
            aData.getArray()[aData.getLength() - 1] = std::move(rView);
        }
    return aData;
}

void ViewShellBase::restoreEditingView()
{
    const std::shared_ptr<ViewShell> pMain = GetMainViewShell();
    FrameView* pFrameView = pMain ? pMain->GetFrameView() : nullptr;
    if (!pFrameView)
        return;
    // Edit mode and page kind are put back before the view is requested, so that a view made for
    // the request finds them already in the frame view.
    pFrameView->SetEditModeOfPageKind(pFrameView->GetEditModeOnLoad(),
                                      pFrameView->GetPageKindOnLoad());
    pFrameView->SetPageKind(pFrameView->GetPageKindOnLoad());
    const rtl::OUString sViewURL =
        FrameworkAccess::GetViewURL(pFrameView->GetViewShellTypeOnLoad());
    // A shell type without a view of its own gives an empty URL; the view now in the center pane
    // is then kept.
    if (!sViewURL.isEmpty())
        FrameworkAccess::Of(*this)->RequestView(sViewURL, FrameworkAccess::CenterPaneUrl);
}

void ViewShellBase::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    const auto* pEvent = dynamic_cast<const QfxEventHint*>(&rHint);
    if (!pEvent || pEvent->GetEventId() != QFX_EVENT_OPENDOC)
        return;
    QfxViewFrame* pFrame = GetViewFrame();
    if (!mpDocument || !mpDocument->IsShowOnOpen() || !pFrame)
        return;
    // Cleared before the show is started, so that it runs once even if several windows of the
    // document hear the same event.
    mpDocument->SetShowOnOpen(false);
    // Dispatched asynchronously, so that the show starts after the broadcast has returned and not
    // in the middle of opening the document.
    pFrame->GetDispatcher()->Execute(SID_PRESENTATION, QFX_CALLMODE_ASYNCHRON);
}

// Brings up the controller, the managers and the first view. An empty rsDefaultView means the view
// for the page kind in the document's stored view data. If a controller exists already, it and the
// managers are kept, and only the view is requested again.
void ViewShellBase::CompleteInitialization(const rtl::OUString& rsDefaultView)
{
    if (QfxViewFrame* pFrame = GetViewFrame())
        if (QfxObjectShell* pObjectShell = pFrame->GetObjectShell())
            StartListening(*pObjectShell, true);
    if (!mpImpl->mxController.is())
    {
        mpImpl->mxController = new DrawController(*this);
        // The base class and the model get the controller before the framework starts, because the
        // framework's controllers are provided through it.
        SetController(mpImpl->mxController.get());
        ConnectControllerToModel();
        mpImpl->mxController->ProvideFrameworkControllers(office::getProcessComponentContext());
        if (const Reference<dfw::XConfigurationController> xOwn =
                mpImpl->mxController->getConfigurationController();
            xOwn.is())
            mpImpl->mxConfigurationController = xOwn;
        InitializeFramework();
        // Made before the form shell manager and the tool bar manager, as both are handed this
        // multiplexer.
        mpImpl->mpEventMultiplexer = std::make_shared<tools::EventMultiplexer>(*this);
        mpImpl->mpFormShellManager =
            std::make_shared<FormShellManager>(*this, mpImpl->mpEventMultiplexer);
        mpImpl->mpToolBarManager =
            ToolBarManager::Create(*this, mpImpl->mpEventMultiplexer, mpImpl->mpViewShellManager);
    }
    const Reference<dfw::XConfigurationController>& xController = mpImpl->mxConfigurationController;
    try
    {
        if (xController.is())
        {
            const rtl::OUString aView =
                rsDefaultView.isEmpty() ? GetDefaultViewURL(GetDocumentViewData()) : rsDefaultView;
            const Reference<dfw::XResourceId> xCenterId =
                FrameworkAccess::CreateResourceId(FrameworkAccess::CenterPaneUrl);
            const Reference<dfw::XResourceId> xViewId =
                FrameworkAccess::CreateResourceId(aView, FrameworkAccess::CenterPaneUrl);
            // The pane is requested before the view that is bound to it. ADD leaves other
            // resources alone, while REPLACE makes the view the only one in its pane.
            xController->requestResourceActivation(xCenterId, dfw::ResourceActivationMode_ADD);
            xController->requestResourceActivation(xViewId, dfw::ResourceActivationMode_REPLACE);
            // Waits for the view, since the steps after the try block need the main shell for its
            // border, its frame view and its type.
            FrameworkAccess::ProcessRequestsUntilActive(xController, xViewId);
            // A document loaded again shows what its window showed before.
            auto& rKept = configurationsKeptForReload();
            if (const auto it = rKept.find(documentURLOf(*this)); it != rKept.end())
            {
                // Taken out of the map before it is restored: should restoring throw, the entry is
                // gone all the same and does not come back when the document is opened later.
                const Reference<dfw::XConfiguration> xKept = it->second;
                rKept.erase(it);
                xController->restoreConfiguration(xKept);
                xController->update();
            }
        }
    }
    catch (const com::tav::quor::orv::RuntimeException&)
    {
        // The base then shows no view; the rest still runs.
        cppo::logDroppedException();
    }
    if (mpDocument)
        mpDocument->StopWorkStartupDelay();
    RefreshBorder(false);
    // Remembers the kind of view that the window came up with; restoreEditingView goes back to it.
    if (std::shared_ptr<ViewShell> pMain = GetMainViewShell())
        if (FrameView* pFrameView = pMain->GetFrameView())
            pFrameView->SetViewShellTypeOnLoad(pMain->GetShellType());
    followPaneWidths();
}

// The side panes open as wide as the view data left them, and a drag is kept there.
void ViewShellBase::followPaneWidths()
{
    QfxViewFrame* pFrame = GetViewFrame();
    if (!pFrame)
        return;
    const std::shared_ptr<ViewShell> pMain = GetMainViewShell();
    if (const FrameView* pFrameView = pMain ? pMain->GetFrameView() : nullptr)
    {
        // A width of 0 or less counts as not stored and leaves the pane's own width. One stored
        // value serves both left panes, so it is set under both ids.
        if (const sal_Int32 nLeft = pFrameView->GetLeftPaneWidth(); nLeft > 0)
        {
            pFrame->SetChildWindowWidth(SID_LEFT_PANE_IMPRESS, nLeft);
            pFrame->SetChildWindowWidth(SID_LEFT_PANE_DRAW, nLeft);
        }
        if (const sal_Int32 nRight = pFrameView->GetRightPaneWidth(); nRight > 0)
            pFrame->SetChildWindowWidth(SID_RIGHT_PANE, nRight);
    }
    // The handler looks up the shell and its frame view at each drag, because another view may
    // have brought another frame view since. Widths of other child windows are ignored.
    pFrame->SetChildWindowWidthHdl(
        [this](sal_uInt16 nId, long nWidth)
        {
            const std::shared_ptr<ViewShell> pShell = GetMainViewShell();
            FrameView* pView = pShell ? pShell->GetFrameView() : nullptr;
            if (!pView)
                return;
            if (nId == SID_RIGHT_PANE)
                pView->SetRightPaneWidth(sal_Int32(nWidth));
            else if (nId == SID_LEFT_PANE_IMPRESS || nId == SID_LEFT_PANE_DRAW)
                pView->SetLeftPaneWidth(sal_Int32(nWidth));
        });
}

// ---- commands ----------------------------------------------------------------------------

void ViewShellBase::Execute(QfxRequest& rRequest)
{
    switch (rRequest.GetSlot())
    {
    case SID_FULLSCREEN:
        toggleFullScreen(rRequest);
        break;
    case SID_PRINTDOC:
    case SID_PRINTDOCDIRECT:
        executePrint(rRequest);
        break;
    case SID_PRINTPREVIEW:
        // The document's command, served by the window it is shown in.
        ShowPrintPreview();
        rRequest.Done();
        break;
    case SID_RESTORE_EDITING_VIEW:
        restoreEditingView();
        break;
    case SID_SWITCH_SHELL:
        if (mpImpl->mxConfigurationController.is())
            mpImpl->mxConfigurationController->update();
        rRequest.Done();
        break;
    case SID_LEFT_PANE_IMPRESS:
        // Both left pane commands show the slide sorter; they differ only in the pane it is placed
        // in.
        mpImpl->executePaneCommand(*this, rRequest, FrameworkAccess::LeftBrevantPaneUrl,
                                   FrameworkAccess::SlideSorterViewUrl);
        break;
    case SID_LEFT_PANE_DRAW:
        mpImpl->executePaneCommand(*this, rRequest, FrameworkAccess::LeftDrawPaneUrl,
                                   FrameworkAccess::SlideSorterViewUrl);
        break;
    case SID_RIGHT_PANE:
        mpImpl->executePaneCommand(*this, rRequest, FrameworkAccess::RightPaneUrl,
                                   FrameworkAccess::TaskPaneViewUrl);
        break;
    case SID_DRAWINGMODE:
    case SID_OUTLINEMODE:
    case SID_DIAMODE:
    case SID_NOTESMODE:
    case SID_HANDOUTMODE:
    case SID_NORMAL_MULTI_PANE_GUI:
    case SID_SLIDE_SORTER_MULTI_PANE_GUI:
        FrameworkAccess::Of(*this)->HandleModeChangeSlot(rRequest.GetSlot(), rRequest);
        break;
    case SID_TASK_PANE_SHOW_PANEL:
    {
        // Whatever panel is named, the layouts panel is the one asked for; the visibility
        // argument is not used.
        const QfxItemSet* pArgs = rRequest.GetArgs();
        // The panel index and the visibility have to be there together; with any other number of
        // arguments nothing is shown.
        if (!pArgs || pArgs->Count() != 2)
            break;
        const auto* pPanel = rRequest.GetArg<QfxUInt32Item>(ID_VAL_PANEL_INDEX);
        if (!pPanel)
            break;
        const std::shared_ptr<ViewShell> pMain = GetMainViewShell();
        // In the outline view a request for the layout panel by its own index is dropped, while
        // other indexes still get through.
        if (pPanel->GetValue() == PID_LAYOUT && pMain &&
            pMain->GetShellType() == ViewShell::ST_OUTLINE)
            break;
        FrameworkAccess::Of(*this)->RequestTaskPanel(FrameworkAccess::LayoutsPanelUrl);
        break;
    }
    default:
        // The insert commands belong to the bullet function, which is not here.
        rRequest.Ignore();
        break;
    }
}

// Shows or hides the view in the pane (the request's flag, else the opposite of now) through
// the configuration controller, and records the answer in the request.
void ViewShellBase::Implementation::executePaneCommand(ViewShellBase& rBase, QfxRequest& rRequest,
                                                       const rtl::OUString& rsPaneURL,
                                                       const rtl::OUString& rsViewURL)
{
    // Without a configuration controller, or without a requested configuration to toggle against,
    // the command cannot be answered and throws instead of reporting success.
    const Reference<dfw::XConfigurationController>& xController = mxConfigurationController;
    if (!xController.is())
        throw com::tav::quor::orv::RuntimeException();
    const Reference<dfw::XResourceId> xPaneId = FrameworkAccess::CreateResourceId(rsPaneURL);
    const Reference<dfw::XResourceId> xViewId =
        FrameworkAccess::CreateResourceId(rsViewURL, rsPaneURL);

    bool bShow;
    const QfxItemSet* pArgs = rRequest.GetArgs();
    if (pArgs && pArgs->Count() > 0)
    {
        // As soon as the request has arguments, only the flag under its own slot id can show the
        // pane. Arguments without that flag count as a wish to hide it.
        const auto* pShow = rRequest.GetArg<QfxBoolItem>(rRequest.GetSlot());
        bShow = pShow && pShow->GetValue();
    }
    else
    {
        Reference<dfw::XConfiguration> xConfiguration = xController->getRequestedConfiguration();
        if (!xConfiguration.is())
            throw com::tav::quor::orv::RuntimeException();
        // Asks what has been requested, not what is on screen yet, so two quick calls cancel each
        // other even if the first has not taken effect.
        bShow = !xConfiguration->hasResource(xPaneId);
    }

    std::shared_ptr<ViewShell> pMain = rBase.GetMainViewShell();
    const ViewShell::ShellType eType = pMain ? pMain->GetShellType() : ViewShell::ST_NONE;
    // These three views do not go with the left pane: whatever was asked, the pane is hidden, and
    // the flag lets getSlotState disable the command there.
    if (rRequest.GetSlot() == SID_LEFT_PANE_IMPRESS)
    {
        switch (eType)
        {
        case ViewShell::ST_OUTLINE:
            bShow = false;
            mbLeftPaneHiddenForOutline = true;
            break;
        case ViewShell::ST_NOTES:
            bShow = false;
            mbLeftPaneHiddenForNotes = true;
            break;
        case ViewShell::ST_HANDOUT:
            bShow = false;
            mbLeftPaneHiddenForHandout = true;
            break;
        default:
            break;
        }
    }
    // The first request for the right pane in an outline view shows it even if the argument says
    // hide; the mark is cleared, so later requests count as given. pMain needs no test, as eType
    // is ST_OUTLINE only when there is a main shell.
    if (rRequest.GetSlot() == SID_RIGHT_PANE && eType == ViewShell::ST_OUTLINE &&
        pMain->IsInitialRightPaneRequest())
    {
        pMain->SetInitialRightPaneRequest(false);
        bShow = true;
    }

    if (bShow)
    {
        // The pane is added before its view is put into it. For hiding, the pane alone is named,
        // since the view is bound to it.
        xController->requestResourceActivation(xPaneId, dfw::ResourceActivationMode_ADD);
        xController->requestResourceActivation(xViewId, dfw::ResourceActivationMode_REPLACE);
    }
    else
        xController->requestResourceDeactivation(xPaneId);
    rRequest.Done();
}

void ViewShellBase::ShowPrintPreview()
{
    ::Window* pParent = GetViewWindow();
    if (!pParent || !mpDocument)
        return;
    // The old preview goes before the new one is made; a plain assignment would build the second
    // one while the first was still a child of the same window.
    mpPrintPreview.reset();
    mpPrintPreview = printing::CreatePrintPreview(*pParent, *this);
    printing::EnterPrintPreview(*mpPrintPreview, *pParent);
}

QfxPrinter* ViewShellBase::GetPrinter(bool bCreate)
{
    return printing::GetPrinter(*mpPrintManager, bCreate);
}

sal_uInt16 ViewShellBase::SetPrinter(QfxPrinter* pNewPrinter, sal_uInt16 nDiffFlags)
{
    return printing::SetPrinter(*mpPrintManager, pNewPrinter, nDiffFlags);
}

QfxTabPage* ViewShellBase::CreatePrintOptionsPage(::Window* pParent, const QfxItemSet& rOptions)
{
    return printing::CreatePrintOptionsPage(*mpPrintManager, pParent, rOptions);
}

PrintDialog* ViewShellBase::CreatePrintDialog(::Window* pParent)
{
    return printing::CreatePrintDialog(*mpPrintManager, pParent);
}

void ViewShellBase::PreparePrint(PrintDialog* pPrintDialog)
{
    // The base class prepares the dialog first, and the print manager then works on what it has
    // set up.
    QfxViewShell::PreparePrint(pPrintDialog);
    printing::PreparePrint(*mpPrintManager, pPrintDialog);
}

sal_uInt16 ViewShellBase::Print(QfxProgress& rProgress, bool bIsAPI, PrintDialog* pPrintDialog)
{
    return printing::Print(*mpPrintManager, rProgress, bIsAPI, pPrintDialog);
}

sal_uInt32 ViewShellBase::DoPrint(QfxPrinter* pPrinter, PrintDialog* pPrintDialog, bool bSilent,
                                  bool bIsAPI)
{
    return printing::DoPrint(*mpPrintManager, pPrinter, pPrintDialog, bSilent, bIsAPI);
}

// The print commands: Print asks with the dialog, PrintDefault prints at once. A job that
// could not be delivered says why (an error box, unless the call came over the API).
void ViewShellBase::executePrint(QfxRequest& rRequest)
{
    const bool bAPI = rRequest.IsAPI();
    // The first argument tells whether to ask: true for Print, false for PrintDefault. The result
    // is 0 for success, otherwise an error code.
    const sal_uInt32 nError = ExecutePrint(rRequest.GetSlot() == SID_PRINTDOC, bAPI);
    // Set before the ways part, so that a cancelled job also reports false to its caller.
    // Cancelling is then ignored without a message, while another error still ends with Done after
    // the box.
    rRequest.SetReturnValue(QfxBoolItem(rRequest.GetSlot(), nError == 0));
    if (nError == PRINT_ERROR_ABORT)
    {
        rRequest.Ignore();
        return;
    }
    if (nError != 0 && !bAPI)
    {
        ErrorBox aBox(GetWindow(), WB_OK, u"Printing failed: " + GetPrintError());
        aBox.Execute();
    }
    rRequest.Done();
}

// The frame's window covers its screen, or goes back to where it was: the flag of the request,
// else the opposite of now. The menus stay, so that the same command (or key) leaves it again.
void ViewShellBase::toggleFullScreen(QfxRequest& rRequest)
{
    QfxViewFrame* pFrame = GetViewFrame();
    // Without a frame there is no window to switch, so the request is left unanswered instead of
    // being marked as done.
    if (!pFrame)
    {
        rRequest.Ignore();
        return;
    }
    WorkWindow& rWindow = pFrame->GetWindow();
    const auto* pFull = rRequest.GetArg<QfxBoolItem>(SID_FULLSCREEN);
    const bool bFull = pFull ? pFull->GetValue() : !rWindow.IsFullScreenMode();
    rWindow.ShowFullScreenMode(bFull);
    rRequest.Done();
}

void ViewShellBase::GetState(QfxItemSet& rSet)
{
    if (rSet.GetItemState(SID_PRINTPREVIEW) != QFX_ITEM_UNKNOWN)
        rSet.Put(QfxBoolItem(SID_PRINTPREVIEW, mbPrintPreview));
    mpImpl->getSlotState(*this, rSet);
    // Comes after getSlotState, whose loop puts a false item for each id that it has no resource
    // for. The state is given only if the set asks for this command.
    if (rSet.GetItemState(SID_FULLSCREEN) != QFX_ITEM_UNKNOWN)
    {
        QfxViewFrame* pFrame = GetViewFrame();
        if (pFrame)
            rSet.Put(QfxBoolItem(SID_FULLSCREEN, pFrame->GetWindow().IsFullScreenMode()));
        else
            rSet.DisableItem(SID_FULLSCREEN);
    }
}

// The checked state of every pane and view mode command in the set, from the requested
// configuration and the main view shell's type.
void ViewShellBase::Implementation::getSlotState(ViewShellBase& rBase, QfxItemSet& rSet)
{
    // Without a controller or a requested configuration the set is left as it came, with no state
    // given and nothing disabled.
    if (!mxConfigurationController.is())
        return;
    Reference<dfw::XConfiguration> xConfiguration =
        mxConfigurationController->getRequestedConfiguration();
    if (!xConfiguration.is())
        return;
    std::shared_ptr<ViewShell> pMain = rBase.GetMainViewShell();
    const ViewShell::ShellType eType = pMain ? pMain->GetShellType() : ViewShell::ST_NONE;

    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        Reference<dfw::XResourceId> xId;
        const rtl::OUString& rCenter = FrameworkAccess::CenterPaneUrl;
        switch (nWhich)
        {
        case SID_OUTLINEMODE:
            xId = FrameworkAccess::CreateResourceId(FrameworkAccess::OutlineViewUrl, rCenter);
            break;
        case SID_DIAMODE:
        // Two commands for one view: both are checked as soon as the slide sorter is requested in
        // the center pane.
        case SID_SLIDE_SORTER_MULTI_PANE_GUI:
            xId = FrameworkAccess::CreateResourceId(FrameworkAccess::SlideSorterViewUrl, rCenter);
            break;
        case SID_NOTESMODE:
            xId = FrameworkAccess::CreateResourceId(FrameworkAccess::NotesViewUrl, rCenter);
            break;
        case SID_HANDOUTMODE:
            xId = FrameworkAccess::CreateResourceId(FrameworkAccess::HandoutViewUrl, rCenter);
            break;
        case SID_NORMAL_MULTI_PANE_GUI:
            xId = FrameworkAccess::CreateResourceId(FrameworkAccess::BrevantViewUrl, rCenter);
            break;
        case SID_LEFT_PANE_IMPRESS:
            xId = FrameworkAccess::CreateResourceId(FrameworkAccess::LeftBrevantPaneUrl);
            break;
        case SID_LEFT_PANE_DRAW:
            xId = FrameworkAccess::CreateResourceId(FrameworkAccess::LeftDrawPaneUrl);
            break;
        case SID_RIGHT_PANE:
            xId = FrameworkAccess::CreateResourceId(FrameworkAccess::RightPaneUrl);
            break;
        default:
            break;
        }
        // An id the switch does not know leaves xId empty and is put as unchecked.
        bool bState = xId.is() && xConfiguration->hasResource(xId);
        // While master pages are edited, the notes or normal view is still the one requested, but
        // neither command is shown as checked. A missing center shell, or one without
        // DrawShellAccess, leaves the state unchanged.
        if (nWhich == SID_NOTESMODE || nWhich == SID_NORMAL_MULTI_PANE_GUI)
            if (auto* pDraw = dynamic_cast<DrawShellAccess*>(mpCenterShell.get()))
                if (pDraw->GetEditMode() == EM_MASTERPAGE)
                    bState = false;
        rSet.Put(QfxBoolItem(nWhich, bState));
    }

    // Follows the loop, which would otherwise put an item over the disabled state. In the slide
    // sorter the command is always disabled; in the others only after it was run there: once used
    // in the notes view, it is disabled in notes but stays enabled in the normal view.
    if (rSet.GetItemState(SID_LEFT_PANE_IMPRESS) != QFX_ITEM_UNKNOWN)
        if (eType == ViewShell::ST_SLIDE_SORTER ||
            (mbLeftPaneHiddenForOutline && eType == ViewShell::ST_OUTLINE) ||
            (mbLeftPaneHiddenForNotes && eType == ViewShell::ST_NOTES) ||
            (mbLeftPaneHiddenForHandout && eType == ViewShell::ST_HANDOUT))
            rSet.DisableItem(SID_LEFT_PANE_IMPRESS);
}
} // namespace qd
