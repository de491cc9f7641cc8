// The view factory: a view shell made for each view URL in its pane, wrapped and put on the shell
// stack, and side views parked for reuse.

#include <framework/basicviewfactory.hxx>
#include <slots/editslots.hxx>

#include <controller/drawcontroller.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/pane.hxx>
#include <framework/upperviews.hxx>
#include <framework/viewshellwrapper.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/drawing/framework/AnchorBindingMode.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XRelocatableResource.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactoryManager.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/window.hxx>

#include <algorithm>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;
using rtl::OUString;

// Builds, tracks, parks and ends the views of the eight registered URLs. createResource finds the
// pane's window, takes a parked view or makes a shell with its wrapper, and lists the descriptor
// in maActiveViews; releaseResource finds it there by its view and hands it to ReleaseView, which
// parks or ends it. A descriptor ties shell, wrapper and id together and moves between the active
// list and the cache. initialize must come first, because no view is made without mpBase and the
// configuration controller. Once mbParkingEnded is set, nothing is parked again.
struct BasicViewFactory::ViewDescriptor
{
    orv::Reference<dfw::XResource> mxView;
    std::shared_ptr<ViewShell> mpViewShell;
    // Points at the same object as mxView without counting a reference, so it is valid only as
    // long as mxView holds the wrapper.
    ViewShellWrapper* mpWrapper = nullptr;
    orv::Reference<dfw::XResourceId> mxViewId;
};

namespace
{
// The view URLs in the order they are registered and matched.
const OUString* const VIEW_URLS[] = {
    &FrameworkHelper::BrevantViewUrl,  &FrameworkHelper::GraphicViewUrl,
    &FrameworkHelper::OutlineViewUrl,  &FrameworkHelper::NotesViewUrl,
    &FrameworkHelper::HandoutViewUrl,  &FrameworkHelper::PresentationViewUrl,
    &FrameworkHelper::TaskPaneViewUrl, &FrameworkHelper::SlideSorterViewUrl,
};

constexpr WinBits LOCAL_PANE_WINDOW_STYLE = 0x520;

bool isCenterView(const orv::Reference<dfw::XResourceId>& xViewId)
{
    // DIRECT asks for the center pane as the immediate anchor, so a view nested deeper does not
    // count; nor does a null id.
    return xViewId.is() &&
           xViewId->isBoundToURL(FrameworkHelper::CenterPaneUrl, dfw::AnchorBindingMode_DIRECT);
}

// Made once, the first time a cacheability test finds the list empty.
const std::vector<orv::Reference<dfw::XResourceId>>& cacheableViewIds()
{
    // One list serves all factories. The ids name URL and pane together: a slide sorter in either
    // left pane is listed, the same URL anchored in the center pane is not.
    static std::vector<orv::Reference<dfw::XResourceId>> s_aIds;
    if (s_aIds.empty())
    {
        s_aIds.push_back(FrameworkHelper::CreateResourceId(FrameworkHelper::SlideSorterViewUrl,
                                                           FrameworkHelper::LeftDrawPaneUrl));
        s_aIds.push_back(FrameworkHelper::CreateResourceId(FrameworkHelper::SlideSorterViewUrl,
                                                           FrameworkHelper::LeftBrevantPaneUrl));
        s_aIds.push_back(FrameworkHelper::CreateResourceId(FrameworkHelper::TaskPaneViewUrl,
                                                           FrameworkHelper::RightPaneUrl));
    }
    return s_aIds;
}
} // namespace

// The window comes first because the pane is given a bare pointer to it; the factory stays the
// window's owner.
BasicViewFactory::BasicViewFactory()
    : WeakComponentImplHelper(m_aMutex),
      mpWindow(std::make_unique<WorkWindow>(nullptr, LOCAL_PANE_WINDOW_STYLE))
{
    // The window is never shown: parked views wait in it.
    mxLocalPane = new Pane(FrameworkHelper::CreateResourceId(OUString()), mpWindow.get());
}

BasicViewFactory::~BasicViewFactory()
{
    if (const orv::Reference<lang::XComponent> xPane(mxLocalPane, orv::QUERY); xPane.is())
        xPane->dispose();
    mxLocalPane.clear();
    mpWindow.reset();
}

OUString BasicViewFactory::getImplementationName_static()
{
    return u"com.tav.quor.comp.Draw.framework.BasicViewFactory";
}

orv::Sequence<OUString> BasicViewFactory::getSupportedServiceNames_static()
{
    return {OUString(u"com.tav.quor.drawing.framework.BasicViewFactory")};
}

size_t BasicViewFactory::GetCachedViewCount() const
{
    return maViewCache.size();
}

void BasicViewFactory::disposing()
{
    // Set first, so that a view released from here on is ended rather than parked, and no frame
    // view is taken up again.
    mbParkingEnded = true;
    if (const orv::Reference<lang::XComponent> xController(mxConfigurationController, orv::QUERY);
        xController.is())
        xController->removeEventListener(static_cast<lang::XEventListener*>(this));
    if (mpFrameView)
    {
        mpFrameView->Disconnect();
        mpFrameView = nullptr;
    }
    // Parked views go for good; views still handed out stay with their holders, and stay
    // known, so that the configuration controller can still end them when it lets them go
    // (forgotten, they would live on in their pane window's listeners after the base).
    const ViewCache aCache = std::move(maViewCache);
    // The cache is empty before the first view is ended, so a lookup made during the loop cannot
    // hand out a view that is going.
    maViewCache.clear();
    for (const std::shared_ptr<ViewDescriptor>& rpDescriptor : aCache)
        ReleaseView(rpDescriptor, true);
}

void BasicViewFactory::disposing(const lang::EventObject& rEvent)
{
    if (!mxConfigurationController.is() ||
        rEvent.Source != orv::Reference<orv::XInterface>(mxConfigurationController, orv::QUERY))
        return;
    // Views released after this (the controller releases all of them as it goes) are ended
    // too: a parked view would outlive the base its shell belongs to.
    mbParkingEnded = true;
    const ViewCache aCache = std::move(maViewCache);
    maViewCache.clear();
    for (const std::shared_ptr<ViewDescriptor>& rpDescriptor : aCache)
        ReleaseView(rpDescriptor, true);
}

void BasicViewFactory::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    if (aArguments.getLength() == 0)
        return;
    try
    {
        const orv::Reference<frame::XController> xController =
            FrameworkHelper::ControllerArgument(aArguments);
        const orv::Reference<lang::XOrvTunnel> xTunnel(xController, orv::QUERY);
        if (!xTunnel.is())
            throw orv::RuntimeException();
        mpBase = DrawController::ViewShellBaseOf(xTunnel);

        const orv::Reference<dfw::XControllerManager> xManager(xController, orv::QUERY);
        if (!xManager.is())
            throw orv::RuntimeException();
        mxConfigurationController = xManager->getConfigurationController();
        if (!mxConfigurationController.is())
            throw orv::RuntimeException();
        const orv::Reference<dfw::XResourceFactoryManager> xFactories(mxConfigurationController,
                                                                      orv::QUERY_THROW);
        // All eight URLs are registered with the same object, so a single removal by reference
        // takes them all back.
        for (const OUString* pURL : VIEW_URLS)
            xFactories->addResourceFactory(*pURL, this);
        // Added last, so a failure in an earlier step leaves no listener behind.
        if (const orv::Reference<lang::XComponent> xComponent(mxConfigurationController,
                                                              orv::QUERY);
            xComponent.is())
            xComponent->addEventListener(static_cast<lang::XEventListener*>(this));
    }
    catch (const orv::RuntimeException&)
    {
        mpBase = nullptr;
        // Plain QUERY, since the failure may have come before the controller was set; an empty
        // result skips the removal.
        if (const orv::Reference<dfw::XResourceFactoryManager> xFactories(mxConfigurationController,
                                                                          orv::QUERY);
            xFactories.is())
            xFactories->removeResourceFactoryForReference(this);
        throw;
    }
}

// Answers with an empty reference, not an exception, when the pane, its window, the base or the
// view frame is missing, or when no shell could be made.
orv::Reference<dfw::XResource>
BasicViewFactory::createResource(const orv::Reference<dfw::XResourceId>& rxViewId)
{
    const bool bIsCenterView = isCenterView(rxViewId);

    orv::Reference<dfw::XPane> xPane;
    if (mxConfigurationController.is() && rxViewId.is())
        xPane.set(mxConfigurationController->getResource(rxViewId->getAnchor()), orv::QUERY);
    // Null for side views, and for center views made before the first one was released; later
    // center views get the kept settings.
    FrameView* pFrameView = xPane.is() && bIsCenterView ? mpFrameView : nullptr;
    ::Window* pWindow = xPane.is() ? ZAVOrvHelper::GetWindow(xPane->getWindow()) : nullptr;
    QfxViewFrame* pFrame = mpBase ? mpBase->GetViewFrame() : nullptr;
    // A null id ends here as well: it leaves xPane and so pWindow empty, which is why the code
    // below may use rxViewId unchecked.
    if (!mpBase || !pFrame || !pWindow)
        return {};

    std::shared_ptr<ViewDescriptor> pDescriptor = GetViewFromCache(rxViewId, xPane);
    if (!pDescriptor)
    {
        pDescriptor = CreateView(rxViewId, *pFrame, *pWindow, xPane, pFrameView);
        if (!pDescriptor->mpViewShell)
            return {};
    }
    maActiveViews.push_back(pDescriptor);
    if (bIsCenterView)
        ActivateCenterView(pDescriptor);
    else
        pWindow->Resize();
    return pDescriptor->mxView;
}

void BasicViewFactory::releaseResource(const orv::Reference<dfw::XResource>& rxView)
{
    if (!rxView.is())
        throw lang::IllegalArgumentException(OUString(), nullptr, 0);
    if (!mpBase)
        return;
    const auto it =
        std::find_if(maActiveViews.begin(), maActiveViews.end(),
                     [&](const std::shared_ptr<ViewDescriptor>& p) { return p->mxView == rxView; });
    if (it == maActiveViews.end())
        throw lang::IllegalArgumentException(OUString(), nullptr, 0);
    const std::shared_ptr<ViewDescriptor> pDescriptor = *it;

    // Done before ReleaseView, while the shell still runs: its frame view is read ahead of
    // Shutdown, and the controller lets go of the sub-controller that the shell made.
    if (isCenterView(pDescriptor->mxViewId))
    {
        // The first center view's settings carry over to every later center view (none come
        // once the factory or its controller has ended: the view would be held for nobody).
        if (!mpFrameView && !mbParkingEnded && pDescriptor->mpViewShell)
            if ((mpFrameView = pDescriptor->mpViewShell->GetFrameView()))
                mpFrameView->Connect();
        if (DrawController* pController = mpBase->GetDrawController())
            pController->SetSubController({});
        // No embedded object clients exist to disconnect: objects are not activated in place.
    }
    ReleaseView(pDescriptor, false);
    // Searched again because an iterator kept from above would be invalid if the list changed
    // while ReleaseView called out to the shell and the view.
    maActiveViews.erase(std::find(maActiveViews.begin(), maActiveViews.end(), pDescriptor));
}

// Returns a descriptor in every case; an empty mpViewShell in it tells the caller that no shell
// could be made. The outline handling further down runs either way.
std::shared_ptr<BasicViewFactory::ViewDescriptor>
BasicViewFactory::CreateView(const orv::Reference<dfw::XResourceId>& rxViewId, QfxViewFrame& rFrame,
                             ::Window& rWindow, const orv::Reference<dfw::XPane>& rxPane,
                             FrameView* pFrameView)
{
    auto pDescriptor = std::make_shared<ViewDescriptor>();
    pDescriptor->mpViewShell = CreateViewShell(rxViewId, rFrame, rWindow, pFrameView);
    pDescriptor->mxViewId = rxViewId;
    if (pDescriptor->mpViewShell)
    {
        pDescriptor->mpViewShell->Init(isCenterView(rxViewId));
        mpBase->GetViewShellManager()->ActivateViewShell(pDescriptor->mpViewShell.get());
        auto* pWrapper =
            new ViewShellWrapper(pDescriptor->mpViewShell, rxViewId, rxPane->getWindow());
        pDescriptor->mpWrapper = pWrapper;
        // This counted reference keeps the wrapper alive; it is also what releaseResource compares
        // to find the descriptor.
        pDescriptor->mxView = static_cast<dfw::XView*>(pWrapper);
    }

    // While the outline view is the main view, every new view brings the side panes' state
    // in line with it.
    const std::shared_ptr<ViewShell> pMain = mpBase->GetMainViewShell();
    if (pMain && pMain->GetShellType() == ViewShell::ST_OUTLINE)
        if (QfxDispatcher* pDispatcher = rFrame.GetDispatcher())
        {
            // Asynchronous calls are queued, so the panes change after this view has been made,
            // not in the middle of making it.
            const QfxCallMode nMode = QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD;
            pDispatcher->Execute(SID_LEFT_PANE_IMPRESS, nMode);
            // Set before the right pane call is queued, so the request is in place by the time
            // that call runs.
            pMain->SetInitialRightPaneRequest(true);
            pDispatcher->Execute(SID_RIGHT_PANE, nMode);
        }
    return pDescriptor;
}

std::shared_ptr<ViewShell>
BasicViewFactory::CreateViewShell(const orv::Reference<dfw::XResourceId>& rxViewId,
                                  QfxViewFrame& rFrame, ::Window& rWindow, FrameView* pFrameView)
{
    const OUString sURL = rxViewId->getResourceURL();
    ViewShellBase& rBase = *mpBase;
    if (sURL == FrameworkHelper::TaskPaneViewUrl)
        return toolpanel::services::CreateViewShell(&rFrame, rBase, &rWindow, pFrameView);
    if (sURL == FrameworkHelper::SlideSorterViewUrl)
        return slidesorter::services::CreateViewShell(&rFrame, rBase, &rWindow, pFrameView);
    // The remaining six URLs end up here, as would an unknown one; the URL is passed on to tell
    // them apart.
    return drawviewshells::CreateViewShell(sURL, &rFrame, rBase, &rWindow, pFrameView);
}

// Needs a descriptor with a shell, which createResource has made sure of. A release undoes the two
// steps in reverse: the sub-controller is cleared first, then ReleaseView disconnects the shell
// from the document.
void BasicViewFactory::ActivateCenterView(const std::shared_ptr<ViewDescriptor>& rpDescriptor)
{
    if (DrawDocShell* pDocShell = mpBase->GetDocShell())
        pDocShell->Connect(rpDescriptor->mpViewShell.get());
    // Objects are never active in place here, so the frame keeps its size.
    if (DrawController* pController = mpBase->GetDrawController())
        pController->SetSubController(rpDescriptor->mpViewShell->CreateSubController());
}

void BasicViewFactory::ReleaseView(const std::shared_ptr<ViewDescriptor>& rpDescriptor,
                                   bool bDoNotCache)
{
    // For example, the task pane view of the right pane, released while parking is on, is moved to
    // the hidden pane and kept; its shell is neither shut down nor taken off the shell stack. With
    // bDoNotCache set, after parking has ended, or if the move is refused, the same view goes
    // through the full ending below.
    if (!bDoNotCache && !mbParkingEnded && IsCacheable(rpDescriptor))
    {
        const orv::Reference<dfw::XRelocatableResource> xResource(rpDescriptor->mxView, orv::QUERY);
        if (xResource.is() && mxLocalPane.is() && xResource->relocateToAnchor(mxLocalPane))
        {
            maViewCache.push_back(rpDescriptor);
            return;
        }
    }
    if (ViewShell* pShell = rpDescriptor->mpViewShell.get())
    {
        // The shell is shut down while the document and the shell manager still know it, then
        // removed from both. With no base the removal is skipped, but the view is still disposed.
        pShell->Shutdown();
        if (mpBase)
        {
            if (DrawDocShell* pDocShell = mpBase->GetDocShell())
                pDocShell->Disconnect(pShell);
            mpBase->GetViewShellManager()->DeactivateViewShell(pShell);
        }
    }
    if (const orv::Reference<lang::XComponent> xComponent(rpDescriptor->mxView, orv::QUERY);
        xComponent.is())
        xComponent->dispose();
}

bool BasicViewFactory::IsCacheable(const std::shared_ptr<ViewDescriptor>& rpDescriptor)
{
    // A view that cannot change its pane could never move to the hidden one, so its id is not even
    // looked at.
    const orv::Reference<dfw::XRelocatableResource> xResource(rpDescriptor->mxView, orv::QUERY);
    if (!xResource.is())
        return false;
    for (const orv::Reference<dfw::XResourceId>& xId : cacheableViewIds())
        if (xId->compareTo(rpDescriptor->mxViewId) == 0)
            return true;
    return false;
}

std::shared_ptr<BasicViewFactory::ViewDescriptor>
BasicViewFactory::GetViewFromCache(const orv::Reference<dfw::XResourceId>& rxViewId,
                                   const orv::Reference<dfw::XPane>& rxPane)
{
    const auto it = std::find_if(maViewCache.begin(), maViewCache.end(),
                                 [&](const std::shared_ptr<ViewDescriptor>& p)
                                 { return p->mxViewId->compareTo(rxViewId) == 0; });
    if (it == maViewCache.end())
        return nullptr;
    // Copied before the erase, which destroys the cache's own pointer. From here the view is out
    // of the cache whether or not the move succeeds, so it cannot be handed out twice.
    const std::shared_ptr<ViewDescriptor> pDescriptor = *it;
    maViewCache.erase(it);

    const orv::Reference<dfw::XRelocatableResource> xResource(pDescriptor->mxView, orv::QUERY);
    const orv::Reference<dfw::XResource> xPane(rxPane, orv::QUERY);
    if (!xResource.is() || !xPane.is() || !xResource->relocateToAnchor(xPane))
    {
        // It cannot move into the pane: a fresh view is made instead.
        ReleaseView(pDescriptor, true);
        return nullptr;
    }
    return pDescriptor;
}
} // namespace qd::framework
