// The framework helper: the resource URLs and event types, the view shell of a view URL, and per
// window requests for views, panels and mode changes.

#include <framework/frameworkhelper.hxx>

#include <controller/drawcontroller.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellhint.hxx>
#include <framework/configurationcontroller.hxx>
#include <framework/pane.hxx>
#include <framework/resourceid.hxx>
#include <framework/viewshellwrapper.hxx>

#include <cppo/exception.hxx>
#include <appframe/request.hxx>
#include <com/tav/quor/drawing/framework/AnchorBindingMode.hxx>
#include <com/tav/quor/drawing/framework/ResourceActivationMode.hxx>
#include <com/tav/quor/drawing/framework/XConfiguration.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/brdcst.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <osl/mutex.hxx>

#include <map>
#include <unordered_map>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// In the order the URLs are built: each prefix before the URLs made from it.
const OUString FrameworkAccess::PaneUrlPrefix(u"private:resource/pane/");
const OUString FrameworkAccess::CenterPaneUrl(PaneUrlPrefix + u"CenterPane");
const OUString FrameworkAccess::FullScreenPaneUrl(PaneUrlPrefix + u"FullScreenPane");
const OUString FrameworkAccess::LeftBrevantPaneUrl(PaneUrlPrefix + u"LeftBrevantPane");
const OUString FrameworkAccess::LeftDrawPaneUrl(PaneUrlPrefix + u"LeftDrawPane");
const OUString FrameworkAccess::RightPaneUrl(PaneUrlPrefix + u"RightPane");

// GetView also tests this prefix to tell a view id from a pane id, so the URL of anything that is
// to be looked up as a view has to start with it.
const OUString FrameworkAccess::ViewUrlPrefix(u"private:resource/view/");
const OUString FrameworkAccess::BrevantViewUrl(ViewUrlPrefix + u"BrevantView");
const OUString FrameworkAccess::GraphicViewUrl(ViewUrlPrefix + u"GraphicView");
const OUString FrameworkAccess::OutlineViewUrl(ViewUrlPrefix + u"OutlineView");
const OUString FrameworkAccess::NotesViewUrl(ViewUrlPrefix + u"NotesView");
const OUString FrameworkAccess::HandoutViewUrl(ViewUrlPrefix + u"HandoutView");
const OUString FrameworkAccess::SlideSorterViewUrl(ViewUrlPrefix + u"SlideSorter");
const OUString FrameworkAccess::PresentationViewUrl(ViewUrlPrefix + u"PresentationView");
const OUString FrameworkAccess::TaskPaneViewUrl(ViewUrlPrefix + u"TaskPane");

const OUString FrameworkAccess::ToolBarUrlPrefix(u"private:resource/toolbar/");
const OUString FrameworkAccess::ViewTabBarUrl(ToolBarUrlPrefix + u"ViewTabBar");

const OUString FrameworkAccess::TaskPanelUrlPrefix(u"private:resource/taskpanel/");
const OUString FrameworkAccess::MasterPagesPanelUrl(TaskPanelUrlPrefix + u"MasterPages");
const OUString FrameworkAccess::LayoutsPanelUrl(TaskPanelUrlPrefix + u"Layouts");
const OUString FrameworkAccess::TableDesignPanelUrl(TaskPanelUrlPrefix + u"TableDesign");
const OUString FrameworkAccess::CustomAnimationsPanelUrl(TaskPanelUrlPrefix + u"CustomAnimations");
const OUString FrameworkAccess::SlideTransitionsPanelUrl(TaskPanelUrlPrefix + u"SlideTransitions");
const OUString FrameworkAccess::AnimationSchemesPanelUrl(TaskPanelUrlPrefix + u"AnimationSchemes2");

const OUString FrameworkAccess::ResourceActivationRequestedEvent(u"ResourceActivationRequested");
const OUString FrameworkAccess::ResourceDeactivationRequestEvent(u"ResourceDeactivationRequest");
// RunOnResourceActivation waits for this type, narrowed to one resource id. The Requested type
// above is a separate string, so a callback registered for one does not run for the other.
const OUString FrameworkAccess::ResourceActivationEvent(u"ResourceActivation");
const OUString FrameworkAccess::ResourceDeactivationEvent(u"ResourceDeactivation");
const OUString FrameworkAccess::ConfigurationUpdateStartEvent(u"ConfigurationUpdateStart");
// WaitForUpdate turns the main loop until an event of this type arrives.
const OUString FrameworkAccess::ConfigurationUpdateEndEvent(u"ConfigurationUpdateEnd");

// Not the same as PresentationViewUrl, which ends in PresentationView. This URL has no row in
// VIEW_TYPES, so GetViewShellType answers 0 for it, yet GetView still takes it for a view id
// because it begins with the view prefix.
const OUString FrameworkAccess::SlideShowViewUrl(u"private:resource/view/Presentation");

namespace
{
struct ViewType
{
    // The address of a static URL, not a copy. The table can therefore be set up without reading
    // the string, and the text is first read when a lookup runs.
    const OUString* pURL;
    sal_Int32 nType;
};

// Read in both directions: GetViewShellType goes from URL to number and GetViewURL from number to
// URL. Both the URLs and the numbers must stay unique, and 0 must stay unused because it is the
// answer for an unknown URL.
const ViewType VIEW_TYPES[] = {
    {&FrameworkHelper::BrevantViewUrl, 2},      {&FrameworkHelper::GraphicViewUrl, 1},
    {&FrameworkHelper::OutlineViewUrl, 5},      {&FrameworkHelper::NotesViewUrl, 3},
    {&FrameworkHelper::HandoutViewUrl, 4},      {&FrameworkHelper::SlideSorterViewUrl, 6},
    {&FrameworkHelper::PresentationViewUrl, 7}, {&FrameworkHelper::TaskPaneViewUrl, 8},
};

struct OUStringHash
{
    size_t operator()(const OUString& s) const
    {
        // Hashes the characters in place over the string's full length, without copying them.
        // Strings with equal text get equal hashes, which the map needs to find a key through
        // another string object.
        return std::hash<std::u16string_view>()(std::u16string_view(
            reinterpret_cast<const char16_t*>(s.getStr()), size_t(s.getLength())));
    }
};
} // namespace

orv::Reference<dfw::XResourceId> FrameworkAccess::CreateResourceId(const OUString& rsResourceURL)
{
    return new ResourceId(rsResourceURL);
}

orv::Reference<dfw::XResourceId> FrameworkAccess::CreateResourceId(const OUString& rsResourceURL,
                                                                   const OUString& rsAnchorURL)
{
    return new ResourceId(rsResourceURL, rsAnchorURL);
}

orv::Reference<dfw::XResourceId>
FrameworkAccess::CreateResourceId(const OUString& rsResourceURL, const OUString& rsFirstAnchorURL,
                                  const OUString& rsSecondAnchorURL)
{
    // The anchors go from the nearest outwards: a task panel has the task pane view as first
    // anchor and the right pane, which holds that view, as second.
    return new ResourceId(rsResourceURL,
                          std::vector<OUString>{rsFirstAnchorURL, rsSecondAnchorURL});
}

orv::Reference<dfw::XResourceId>
FrameworkAccess::CreateResourceId(const OUString& rsResourceURL,
                                  const orv::Reference<dfw::XResourceId>& xAnchorId)
{
    // A null anchor, or one with an empty resource URL, gives an id without anchors rather than
    // one anchored to an empty URL.
    if (!xAnchorId.is() || xAnchorId->getResourceURL().isEmpty())
        return new ResourceId(rsResourceURL);
    // The anchor's own URL becomes the nearest anchor and its anchors follow. An anchor V that
    // sits in pane P gives the new resource the anchors V, P.
    return new ResourceId(rsResourceURL, xAnchorId->getResourceURL(), xAnchorId->getAnchorURLs());
}

OUString FrameworkAccess::ResourceIdToString(const orv::Reference<dfw::XResourceId>& xId)
{
    const std::vector<OUString> aURLs = GetResourceURLs(xId);
    OUString sText;
    // The separator goes in front of each URL but the first, so two URLs A and B give "A | B" and
    // an empty list gives an empty text.
    for (size_t i = 0; i < aURLs.size(); ++i)
        sText += (i ? OUString(u" | ") : OUString()) + aURLs[i];
    return sText;
}

sal_Int32 FrameworkAccess::GetViewShellType(const OUString& rsViewURL)
{
    // Filled on the first lookup, on the user-interface thread.
    static std::unordered_map<OUString, sal_Int32, OUStringHash> s_aViewUrlShellTypeMap(100);
    // Emptiness is the mark for "not filled yet", so the table is copied in once and later calls
    // go straight to the lookup.
    if (s_aViewUrlShellTypeMap.empty())
        for (const ViewType& r : VIEW_TYPES)
            s_aViewUrlShellTypeMap.emplace(*r.pURL, r.nType);
    const auto it = s_aViewUrlShellTypeMap.find(rsViewURL);
    // 0 means that the URL is not in the table. The types there run from 1 to 8, so it cannot be
    // mistaken for a real one.
    return it == s_aViewUrlShellTypeMap.end() ? 0 : it->second;
}

OUString FrameworkAccess::GetViewURL(sal_Int32 nViewShellType)
{
    // A plain scan is enough for so short a table. Type 2 gives BrevantViewUrl; a type without a
    // row, 0 included, gives an empty string.
    for (const ViewType& r : VIEW_TYPES)
        if (r.nType == nViewShellType)
            return *r.pURL;
    return OUString();
}

std::shared_ptr<ViewShell>
FrameworkHelper::GetViewShellOfView(const orv::Reference<dfw::XView>& xView)
{
    try
    {
        // The tunnel yields the implementation object only when the view really is a
        // ViewShellWrapper. Any other view, like a failing one, ends at the null return below.
        if (auto* pWrapper = cppo::getFromTunnel<ViewShellWrapper>(xView))
            return pWrapper->GetViewShell();
    }
    catch (const orv::RuntimeException&)
    {
        // A view that cannot answer has no view shell of ours.
        cppo::logDroppedException();
    }
    return nullptr;
}

// ---- one helper per window ------------------------------------------------------------------

namespace
{
// Keyed by the base's address: a base that died and one built at the same address later are
// told apart by the lifetime controller removing the entry first.
std::map<const ViewShellBase*, std::shared_ptr<FrameworkHelper>>& HelperInstanceMap()
{
    // Local to the function, so that the map is built on first use and does not depend on the
    // order in which static objects of different sources are initialised.
    static std::map<const ViewShellBase*, std::shared_ptr<FrameworkHelper>> s_aMap;
    return s_aMap;
}

orv::Reference<dfw::XControllerManager> controllerManagerOf(const ViewShellBase& rBase)
{
    // A query that fails gives an empty reference instead of throwing, so callers have to test the
    // result before using it.
    return orv::Reference<dfw::XControllerManager>(rBase.GetController(), orv::QUERY);
}
} // namespace

/** Tells the helper when its configuration controller goes. */
class FrameworkHelper::DisposeListener
    : private cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::lang::XEventListener>
{
public:
    // The listener owns the helper and the helper owns the listener through mxDisposeListener.
    // Neither is freed until Dispose breaks this cycle.
    explicit DisposeListener(const std::shared_ptr<FrameworkHelper>& rpHelper)
        : WeakComponentImplHelper(m_aMutex), mpHelper(rpHelper)
    {
        const orv::Reference<lang::XComponent> xComponent(mpHelper->mxConfigurationController,
                                                          orv::QUERY);
        if (xComponent.is())
            xComponent->addEventListener(this);
    }
    // Called by the configuration controller when it goes. The helper only drops its reference
    // here; the cycle between helper and listener stays until Dispose runs.
    void disposing(const lang::EventObject& rEvent) override
    {
        if (mpHelper)
            mpHelper->HandleControllerDisposing(rEvent);
    }

private:
    // Runs when the listener itself is disposed, which FrameworkHelper::Dispose does. It differs
    // from the overload with an event, which reports the end of the object listened to.
    void disposing() override
    {
        if (!mpHelper)
            return;
        // Reads the helper's controller reference to sign off, so Dispose must not clear that
        // reference earlier. If the controller went first the reference is already empty and there
        // is nothing to remove.
        const orv::Reference<lang::XComponent> xComponent(mpHelper->mxConfigurationController,
                                                          orv::QUERY);
        if (xComponent.is())
            xComponent->removeEventListener(this);
        // Gives up the listener's share of the helper and so ends the ownership cycle.
        mpHelper.reset();
    }
    std::shared_ptr<FrameworkHelper> mpHelper;
};

/** Ends the helper with its base or its frame controller; it keeps itself alive until the
    base dies. */
class FrameworkHelper::LifetimeController
    : private cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::lang::XEventListener>,
      public QfxListener
{
public:
    explicit LifetimeController(ViewShellBase& rBase)
        : WeakComponentImplHelper(m_aMutex), mrBase(rBase)
    {
        StartListening(rBase);
        mbListeningToBase = true;
        // Paired with the release in Notify. The creator discards its pointer at once, so without
        // this reference the object would depend on others holding it, and a base without a frame
        // controller offers no such holder.
        acquire();
        const orv::Reference<lang::XComponent> xController(rBase.GetController(), orv::QUERY);
        // Without a frame controller the flag stays false, and only the death of the base will
        // trigger Update.
        if (xController.is())
        {
            xController->addEventListener(this);
            mbListeningToController = true;
        }
    }
    void Notify(QfxBroadcaster&, const QfxHint& rHint) override
    {
        const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
        // The base broadcasts other hints too; only the dying one ends the helper.
        if (!pSimple || pSimple->GetId() != QFX_HINT_DYING)
            return;
        mbListeningToBase = false;
        Update();
        // Gives back the reference taken in the constructor. It has to be the last statement,
        // since it may destroy this object, and Update still needs the members.
        release();
    }
    void disposing(const lang::EventObject&) override
    {
        // The frame controller has gone but the base still lives. Update then disposes the helper
        // and leaves it in the map, so Instance keeps returning this invalid helper instead of
        // building a new one.
        mbListeningToController = false;
        Update();
    }

private:
    void disposing() override {}
    // Can run twice, first for the frame controller and then for the base. The second
    // DisposeInstance finds a helper with nothing left to give up, and the map entry goes only
    // when the base does.
    void Update()
    {
        if (mbListeningToBase && mbListeningToController)
            return;
        // The base gone, its helper is disposed as well as forgotten: the helper and its
        // dispose listener hold each other until then.
        FrameworkHelper::DisposeInstance(mrBase);
        if (!mbListeningToBase)
            FrameworkHelper::ReleaseInstance(mrBase);
    }
    ViewShellBase& mrBase;
    bool mbListeningToBase = false;
    bool mbListeningToController = false;
};

orv::Reference<frame::XController>
FrameworkHelper::ControllerArgument(const orv::Sequence<orv::Any>& rArguments)
{
    orv::Reference<orv::XInterface> xArgument;
    if (rArguments.getLength() > 0)
        rArguments[0] >>= xArgument;
    // Without arguments, or with a first argument that is no interface, xArgument is still null
    // here. The throwing query turns that into the same runtime error as an object that is no
    // controller.
    return orv::Reference<frame::XController>(xArgument, orv::QUERY_THROW);
}

void FrameworkAccess::ProcessRequestsUntilActive(
    const orv::Reference<dfw::XConfigurationController>& xController,
    const orv::Reference<dfw::XResourceId>& xId)
{
    // Single requests can be processed only through the implementation class, so another
    // implementation of the interface is left alone. The loop also ends when the queue runs dry,
    // so the caller cannot take it for granted that the resource is active afterwards.
    if (auto* pOwn = dynamic_cast<ConfigurationController*>(xController.get()))
        while (!pOwn->getResource(xId).is() && pOwn->hasPendingRequests())
            pOwn->ProcessOneRequest();
}

::Window* FrameworkAccess::GetPaneWindow(const orv::Reference<dfw::XPane>& xPane)
{
    auto* pPane = cppo::getFromTunnel<Pane>(xPane);
    return pPane ? pPane->GetWindow() : nullptr;
}

std::shared_ptr<FrameworkAccess> FrameworkAccess::Of(ViewShellBase& rBase)
{
    return FrameworkHelper::Instance(rBase);
}

std::shared_ptr<FrameworkHelper> FrameworkHelper::Instance(ViewShellBase& rBase)
{
    auto& rMap = HelperInstanceMap();
    if (auto it = rMap.find(&rBase); it != rMap.end())
        return it->second;
    osl::MutexGuard aGuard(*osl::Mutex::getGlobalMutex());
    if (auto it = rMap.find(&rBase); it != rMap.end())
        return it->second;
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<FrameworkHelper> pHelper(new FrameworkHelper(rBase));
    // Separate from the constructor because it calls shared_from_this, which works only once a
    // shared_ptr owns the object.
    pHelper->Initialize();
    if (QdGlobalResourceContainer* pContainer = QdGlobalResourceContainer::Instance())
        pContainer->AddResource(std::shared_ptr<QdGlobalResource>(pHelper));
    rMap[&rBase] = pHelper;
    return pHelper;
}

std::shared_ptr<FrameworkHelper>
FrameworkHelper::Instance(const orv::Reference<com::tav::quor::frame::XController>& xController)
{
    if (ViewShellBase* pBase = DrawController::ViewShellBaseOf(xController))
        return Instance(*pBase);
    return nullptr;
}

void FrameworkHelper::ReleaseInstance(const ViewShellBase& rBase)
{
    // Uses the base only as a key, as DisposeInstance does, so both can be called while the base
    // is being destroyed. A base without an entry is ignored.
    HelperInstanceMap().erase(&rBase);
}

void FrameworkHelper::DisposeInstance(const ViewShellBase& rBase)
{
    auto& rMap = HelperInstanceMap();
    // The map's own share keeps the helper alive while Dispose makes the listener let go of it.
    if (auto it = rMap.find(&rBase); it != rMap.end())
        it->second->Dispose();
}

FrameworkHelper::FrameworkHelper(ViewShellBase& rBase) : mrBase(rBase)
{
    if (const orv::Reference<dfw::XControllerManager> xManager = controllerManagerOf(rBase);
        xManager.is())
    {
        try
        {
            mxConfigurationController = xManager->getConfigurationController();
        }
        catch (const orv::RuntimeException&)
        {
            // A disposed frame controller leaves the helper invalid from the start.
            cppo::logDroppedException();
        }
    }
    // It keeps itself alive until the base dies.
    (void)new LifetimeController(rBase);
}

FrameworkHelper::~FrameworkHelper() = default;

void FrameworkHelper::Initialize()
{
    mxDisposeListener = new DisposeListener(shared_from_this());
}

void FrameworkHelper::Dispose()
{
    // The local reference keeps the listener alive through its dispose call. The member is cleared
    // before that call, so a nested or repeated Dispose finds no listener and skips this part.
    if (const orv::Reference<lang::XComponent> xListener = mxDisposeListener; xListener.is())
    {
        mxDisposeListener.clear();
        xListener->dispose();
    }
    mxConfigurationController.clear();
}

void FrameworkHelper::HandleControllerDisposing(const lang::EventObject& rEvent)
{
    // Both sides are compared as XInterface, the interface that settles object identity;
    // references of other interface types to one object need not be equal. Events from other
    // sources change nothing.
    if (mxConfigurationController.is() &&
        rEvent.Source == orv::Reference<orv::XInterface>(mxConfigurationController, orv::QUERY))
        mxConfigurationController.clear();
}

// The narrower handler comes first, otherwise a disposed controller would only be logged and the
// helper would stay valid. Exceptions that are not runtime exceptions pass through to the caller.
// A call may leave mxConfigurationController empty.
template <class F> void FrameworkHelper::Guarded(F aCall)
{
    try
    {
        aCall();
    }
    catch (const lang::DisposedException&)
    {
        Dispose();
    }
    catch (const orv::RuntimeException&)
    {
        // The request is dropped; the caller sees an empty result.
        cppo::logDroppedException();
    }
}

orv::Reference<dfw::XView>
FrameworkHelper::GetView(const orv::Reference<dfw::XResourceId>& xPaneOrViewId)
{
    orv::Reference<dfw::XView> xView;
    if (!xPaneOrViewId.is() || !mxConfigurationController.is())
        return xView;
    Guarded(
        [&]
        {
            if (xPaneOrViewId->getResourceURL().startsWith(ViewUrlPrefix))
            {
                // For a view id the resource is fetched directly, without a look at the requested
                // configuration. The query leaves xView empty when there is no such resource or it
                // is no view.
                xView.set(mxConfigurationController->getResource(xPaneOrViewId), orv::QUERY);
                return;
            }
            const orv::Reference<dfw::XConfiguration> xConfiguration =
                mxConfigurationController->getRequestedConfiguration();
            if (!xConfiguration.is())
                return;
            // Any other id is taken as a pane. DIRECT restricts the result to views anchored in
            // the pane itself, not in something nested inside it.
            const orv::Sequence<orv::Reference<dfw::XResourceId>> aViewIds =
                xConfiguration->getResources(xPaneOrViewId, ViewUrlPrefix,
                                             dfw::AnchorBindingMode_DIRECT);
            // The id comes from the requested configuration but the resource from the active ones,
            // so a view that is requested and not yet created gives an empty result.
            if (aViewIds.getLength() > 0)
                xView.set(mxConfigurationController->getResource(aViewIds[0]), orv::QUERY);
        });
    return xView;
}

std::shared_ptr<ViewShell> FrameworkHelper::GetViewShell(const OUString& rsPaneURL)
{
    return GetViewShellOfView(GetView(CreateResourceId(rsPaneURL)));
}

orv::Reference<dfw::XResourceId> FrameworkHelper::RequestView(const OUString& rsViewURL,
                                                              const OUString& rsPaneURL)
{
    orv::Reference<dfw::XResourceId> xViewId;
    if (!mxConfigurationController.is())
        return xViewId;
    Guarded(
        [&]
        {
            // The pane is requested before the view that is anchored in it. ADD leaves other panes
            // in place, while REPLACE below makes the view take over from another one in the same
            // pane.
            mxConfigurationController->requestResourceActivation(CreateResourceId(rsPaneURL),
                                                                 dfw::ResourceActivationMode_ADD);
            const orv::Reference<dfw::XResourceId> xId = CreateResourceId(rsViewURL, rsPaneURL);
            mxConfigurationController->requestResourceActivation(
                xId, dfw::ResourceActivationMode_REPLACE);
            // Set only after both requests went through. If either throws, Guarded swallows the
            // exception and the caller gets an empty id.
            xViewId = xId;
        });
    return xViewId;
}

void FrameworkHelper::RequestTaskPanel(const OUString& rsTaskPanelURL)
{
    if (!mxConfigurationController.is())
        return;
    Guarded(
        [&]
        {
            mxConfigurationController->requestResourceActivation(CreateResourceId(RightPaneUrl),
                                                                 dfw::ResourceActivationMode_ADD);
            mxConfigurationController->requestResourceActivation(
                CreateResourceId(TaskPaneViewUrl, RightPaneUrl),
                dfw::ResourceActivationMode_REPLACE);
            // The panel is anchored in the task pane view, which is anchored in the right pane, so
            // the requests run from the outside in. For the layouts panel the URLs are
            // taskpanel/Layouts, view/TaskPane and pane/RightPane, each after private:resource/.
            mxConfigurationController->requestResourceActivation(
                CreateResourceId(rsTaskPanelURL, TaskPaneViewUrl, RightPaneUrl),
                dfw::ResourceActivationMode_REPLACE);
        });
}

namespace
{
struct ModeSlot
{
    sal_uInt16 nSlotId;
    const OUString* pViewURL;
    bool bToggles; // the five mode commands may carry a switch-off argument
};

// 27420 and 27421 lead to the same views as 27009 and 27011 but ignore any switch argument. Slot
// ids must be unique, as the search in HandleModeChangeSlot keeps the last match.
const ModeSlot MODE_SLOTS[] = {
    {27009, &FrameworkHelper::BrevantViewUrl, true},
    {27010, &FrameworkHelper::OutlineViewUrl, true},
    {27011, &FrameworkHelper::SlideSorterViewUrl, true},
    {27069, &FrameworkHelper::NotesViewUrl, true},
    {27070, &FrameworkHelper::HandoutViewUrl, true},
    {27420, &FrameworkHelper::BrevantViewUrl, false},
    {27421, &FrameworkHelper::SlideSorterViewUrl, false},
};
} // namespace

void FrameworkHelper::HandleModeChangeSlot(sal_uInt16 nSlotId, QfxRequest& rRequest)
{
    if (!mxConfigurationController.is())
        return;
    const ModeSlot* pSlot = nullptr;
    for (const ModeSlot& r : MODE_SLOTS)
        if (r.nSlotId == nSlotId)
            pSlot = &r;

    // On is the default: a command without arguments, or without a bool item under its own slot
    // id, counts as switching on. Slot 27010 with a false item sets this to false.
    bool bSwitchOn = true;
    if (pSlot && pSlot->bToggles)
    {
        const QfxItemSet* pArgs = rRequest.GetArgs();
        if (pArgs && pArgs->Count() > 0)
            if (const auto* pOn = rRequest.GetArg<QfxBoolItem>(nSlotId))
                bSwitchOn = pOn->GetValue();
    }

    const orv::Reference<dfw::XView> xCenterView = GetView(CreateResourceId(CenterPaneUrl));
    const std::shared_ptr<ViewShell> pCenterShell = GetViewShellOfView(xCenterView);
    const OUString sRequestedURL = bSwitchOn && pSlot ? *pSlot->pViewURL : OUString();

    // Stays false when there is no center view or when asking it for its id fails; the view is
    // then requested as if it were not shown.
    bool bIsActive = false;
    Guarded(
        [&]
        {
            bIsActive =
                xCenterView.is() && xCenterView->getResourceId()->getResourceURL() == sRequestedURL;
        });
    if (!bIsActive)
    {
        Guarded(
            [&]
            {
                mxConfigurationController->requestResourceActivation(
                    CreateResourceId(sRequestedURL, CenterPaneUrl),
                    dfw::ResourceActivationMode_REPLACE);
            });
        return;
    }
    // The view is shown already: a draw view shell goes back from master pages to pages.
    auto* pDraw = dynamic_cast<DrawShellAccess*>(pCenterShell.get());
    // Also covers an empty center shell, since the cast of a null pointer gives null. Views
    // without draw shell access have no edit mode to reset.
    if (!pDraw)
        return;
    // The start and end hints must enclose the change, so that listeners of the shell can tell
    // when the switch is under way. The layer mode is passed on as it is; only the edit mode is
    // set.
    pCenterShell->Broadcast(ViewShellHint(ViewShellHint::HINT_CHANGE_EDIT_MODE_START));
    pDraw->ChangeEditMode(EM_PAGE, pDraw->IsLayerModeActive());
    pCenterShell->Broadcast(ViewShellHint(ViewShellHint::HINT_CHANGE_EDIT_MODE_END));
}

void FrameworkHelper::UpdateConfiguration()
{
    if (mxConfigurationController.is())
        Guarded([&] { mxConfigurationController->update(); });
}

void FrameworkHelper::RequestSynchronousUpdate()
{
    // Working off the queue is not part of the interface, hence the cast. It gives null for an
    // invalid helper or another implementation, and the call then does nothing.
    if (auto* pOwn = dynamic_cast<ConfigurationController*>(mxConfigurationController.get()))
        pOwn->ProcessAllRequests();
}

void FrameworkHelper::RunOnEvent(const OUString& rsEventType, const EventFilter& rFilter,
                                 const EventCallback& rCallback) const
{
    // Registers through the window's frame controller rather than mxConfigurationController, so
    // mrBase must still be alive, whatever state the helper is in.
    CallbackCaller::Run(mrBase.GetController(), rsEventType, rFilter, rCallback);
}

void FrameworkHelper::RunOnConfigurationEvent(const OUString& rsEventType,
                                              const EventCallback& rCallback)
{
    RunOnEvent(rsEventType, AllEventsFilter, rCallback);
}

void FrameworkHelper::RunOnResourceActivation(const orv::Reference<dfw::XResourceId>& xId,
                                              const EventCallback& rCallback)
{
    // An active resource may send no further activation event, so waiting for one could leave the
    // callback hanging. An invalid helper skips this test and goes on to the registration.
    if (mxConfigurationController.is() && mxConfigurationController->getResource(xId).is())
    {
        rCallback(false);
        return;
    }
    RunOnEvent(ResourceActivationEvent, ResourceIdEventFilter(xId), rCallback);
}

void FrameworkHelper::WaitForEvent(const OUString& rsEventType) const
{
    // Shared with the callback, because the time limit can end this function while the callback is
    // still registered. A flag on the stack would then be written after its end.
    const auto pbDone = std::make_shared<bool>(false);
    const bool& bDone = *pbDone;
    // Registered before the loop first turns, so an event raised by the very first Reschedule is
    // not missed.
    RunOnEvent(rsEventType, AllEventsFilter, DoneFlagSetter(pbDone));
    constexpr sal_uInt64 MAX_WAIT_MS = 60000;
    const sal_uInt64 nStart = Application::GetVirtualTime();
    while (!bDone)
    {
        // The loop's clock moves only when asked to: each turn moves it on, so that the
        // configuration controller's timers and the time limit are reached.
        Application::Reschedule();
        // Tested again before the clock moves, so that no time passes once the event has been
        // seen.
        if (bDone)
            break;
        Application::AdvanceTime(1);
        // Measured against the start: with a clock at 1,000 the loop gives up at 61,001. It
        // returns in the same way as after the event, so the caller cannot tell the two apart.
        if (Application::GetVirtualTime() - nStart > MAX_WAIT_MS)
            break;
    }
}

void FrameworkHelper::WaitForUpdate() const
{
    WaitForEvent(ConfigurationUpdateEndEvent);
}
} // namespace qd::framework
