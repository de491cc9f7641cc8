// The event multiplexer: listening to the controller, the document and the framework for a view
// shell base, and telling its own listeners.

#include <viewshell/eventmultiplexer.hxx>

#include <viewshell/viewshellbase.hxx>
#include <docmodel/drawdoc.hxx>
#include <viewshell/frameworkaccess.hxx>

#include <cppo/exception.hxx>
#include <appframe/viewfrm.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/framework/ConfigurationChangeEvent.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationChangeListener.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationControllerBroadcaster.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/frame/FrameActionEvent.hxx>
#include <com/tav/quor/frame/XFrameActionListener.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/view/XSelectionChangeListener.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <itemstore/brdcst.hxx>
#include <orv/WeakReference.hxx>
#include <shapekit/svdhint.hxx>

#include <algorithm>
#include <vector>

namespace qd::tools
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace view = com::tav::quor::view;
namespace dfw = com::tav::quor::drawing::framework;
using qd::framework::FrameworkAccess;
using rtl::OUString;

namespace
{
// The two controller properties that are listened to; propertyChange turns each into an event of
// its own.
const OUString CURRENT_PAGE_PROPERTY(u"CurrentPage");
const OUString EDIT_MODE_PROPERTY(u"IsMasterPageMode");

// The user data the configuration controller hands back with each event kind.
enum ConfigurationEventKind : sal_Int32
{
    // Each value goes out with a registration in Connect and comes back in
    // notifyConfigurationChange as the user data.
    ResourceActivation = 0,
    ResourceDeactivation = 1,
    ConfigurationUpdateEnd = 2,
};
} // namespace

// The listener object that the sources hold, kept apart from EventMultiplexer because its lifetime
// is counted by references and may go on after the multiplexer is gone. BaseMutex stands first
// among the bases, since its mutex is passed to the component helper's constructor and must exist
// by then.
class EventMultiplexer::Implementation
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<
          beans::XPropertyChangeListener, frame::XFrameActionListener,
          view::XSelectionChangeListener, dfw::XConfigurationChangeListener>,
      public QfxListener
{
public:
    explicit Implementation(ViewShellBase& rBase);
    ~Implementation() override;

    // Kept out of the constructor: registering hands out references to this object, and with no
    // reference held yet, the release of a temporary one would destroy it.
    void Connect();

    void AddEventListener(const Link& rCallback, EventMultiplexerEvent::EventType aEventTypes);
    void RemoveEventListener(const Link& rCallback, EventMultiplexerEvent::EventType aEventTypes);
    void CallListeners(EventMultiplexerEvent::EventType eEventId, const void* pUserData);

    void disposing(const lang::EventObject& rEventObject) override;
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override;
    void frameAction(const frame::FrameActionEvent& rEvent) override;
    void selectionChanged(const lang::EventObject& rEvent) override;
    void notifyConfigurationChange(const dfw::ConfigurationChangeEvent& rEvent) override;
    void disposing() override;
    void Notify(QfxBroadcaster& rBroadcaster, const QfxHint& rHint) override;

private:
    void ReleaseListeners();
    void ConnectToController();
    void DisconnectFromController();
    void ThrowIfDisposed();
    orv::Reference<orv::XInterface> Self() { return static_cast<cppo::OWeakObject*>(this); }

    struct ListenerEntry
    {
        Link maCallback;
        EventMultiplexerEvent::EventType maEventTypes;
    };

    // A plain reference, so this object has to be disposed while the base still exists; the
    // multiplexer's destructor sees to that.
    ViewShellBase& mrBase;
    std::vector<ListenerEntry> maListeners;
    // True from the first registration at the controller until DisconnectFromController or the
    // controller's own end clears it.
    bool mbListeningToController = false;
    bool mbListeningToFrame = false;
    // Weak, so that listening keeps none of these sources alive; each is checked again before its
    // listener is removed.
    orv::WeakReference<frame::XController> mxControllerWeak;
    orv::WeakReference<frame::XFrame> mxFrameWeak;
    orv::WeakReference<dfw::XConfigurationController> mxConfigurationControllerWeak;
    // Not owned; set only while this object listens to the document.
    QfxBroadcaster* mpDocument = nullptr;
};

// ---- EventMultiplexer ----

EventMultiplexer::EventMultiplexer(ViewShellBase& rBase) : mpImpl(new Implementation(rBase))
{
    mpImpl->Connect();
}

EventMultiplexer::~EventMultiplexer()
{
    try
    {
        // This runs disposing(), which tells the listeners and leaves the sources. Dropping the
        // reference alone would not do, as the sources may hold references too.
        mpImpl->dispose();
    }
    catch (const orv::RuntimeException&)
    {
        // A source that fails while it is released must not stop the base's teardown.
        cppo::logDroppedException();
    }
    mpImpl.clear();
}

void EventMultiplexer::AddEventListener(const Link& rCallback,
                                        EventMultiplexerEvent::EventType aEventTypes)
{
    mpImpl->AddEventListener(rCallback, aEventTypes);
}

void EventMultiplexer::RemoveEventListener(const Link& rCallback,
                                           EventMultiplexerEvent::EventType aEventTypes)
{
    mpImpl->RemoveEventListener(rCallback, aEventTypes);
}

// Lets other code send an event along the same path as those from the sources.
void EventMultiplexer::BroadcastEvent(EventMultiplexerEvent::EventType eEventId,
                                      const void* pUserData)
{
    mpImpl->CallListeners(eEventId, pUserData);
}

// ---- Implementation ----

EventMultiplexer::Implementation::Implementation(ViewShellBase& rBase)
    : WeakComponentImplHelper(m_aMutex), mrBase(rBase)
{
}

EventMultiplexer::Implementation::~Implementation() = default;

// Registers at the frame, the controller, the document and the configuration controller, in that
// order. The last stage ends early where the framework offers no such interface; what was
// registered before stays in force.
void EventMultiplexer::Implementation::Connect()
{
    if (QfxViewFrame* pViewFrame = mrBase.GetViewFrame())
    {
        // The top frame is the one watched for controllers coming and going.
        const orv::Reference<frame::XFrame> xFrame(
            pViewFrame->GetFrame().GetTopFrame()->GetFrameInterface());
        mxFrameWeak = xFrame;
        if (xFrame.is())
        {
            xFrame->addFrameActionListener(this);
            mbListeningToFrame = true;
        }
    }

    ConnectToController();

    if (QdDrawDocument* pDocument = mrBase.GetDocument())
    {
        mpDocument = pDocument;
        StartListening(*mpDocument);
    }

    const orv::Reference<dfw::XControllerManager> xManager(mrBase.GetController(), orv::QUERY);
    if (!xManager.is())
        return;
    const orv::Reference<dfw::XConfigurationController> xConfigurationController(
        xManager->getConfigurationController());
    mxConfigurationControllerWeak = xConfigurationController;
    if (!xConfigurationController.is())
        return;
    // Several bases bring in the event listener interface, so the cast names one path to it; the
    // removal uses the same one.
    if (const orv::Reference<lang::XComponent> xComponent(xConfigurationController, orv::QUERY);
        xComponent.is())
        xComponent->addEventListener(static_cast<beans::XPropertyChangeListener*>(this));
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        xConfigurationController, orv::QUERY);
    if (!xBroadcaster.is())
        return;
    // One registration for each event kind, with its own user data; ReleaseListeners takes them
    // back with a single call.
    xBroadcaster->addConfigurationChangeListener(this, FrameworkAccess::ResourceActivationEvent,
                                                 orv::Any(sal_Int32(ResourceActivation)));
    xBroadcaster->addConfigurationChangeListener(this, FrameworkAccess::ResourceDeactivationEvent,
                                                 orv::Any(sal_Int32(ResourceDeactivation)));
    xBroadcaster->addConfigurationChangeListener(this, FrameworkAccess::ConfigurationUpdateEndEvent,
                                                 orv::Any(sal_Int32(ConfigurationUpdateEnd)));
}

// Takes back what Connect registered. Each part is passed over if its source was never found or is
// gone.
void EventMultiplexer::Implementation::ReleaseListeners()
{
    if (mbListeningToFrame)
    {
        mbListeningToFrame = false;
        const orv::Reference<frame::XFrame> xFrame(mxFrameWeak.get());
        if (xFrame.is())
            xFrame->removeFrameActionListener(this);
    }

    DisconnectFromController();

    if (mpDocument != nullptr)
    {
        EndListening(*mpDocument);
        mpDocument = nullptr;
    }

    const orv::Reference<dfw::XConfigurationController> xConfigurationController(
        mxConfigurationControllerWeak.get());
    if (!xConfigurationController.is())
        return;
    if (const orv::Reference<lang::XComponent> xComponent(xConfigurationController, orv::QUERY);
        xComponent.is())
        xComponent->removeEventListener(static_cast<beans::XPropertyChangeListener*>(this));
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        xConfigurationController, orv::QUERY);
    if (xBroadcaster.is())
        xBroadcaster->removeConfigurationChangeListener(this);
}

// One entry per callback: a second call for the same callback widens its mask. With 1 stored,
// adding 4 gives 5; removing 1 then leaves 4, and removing 4 drops the entry.
void EventMultiplexer::Implementation::AddEventListener(
    const Link& rCallback, EventMultiplexerEvent::EventType aEventTypes)
{
    if (aEventTypes == 0)
        return; // a stored entry never has an empty mask
    for (ListenerEntry& rEntry : maListeners)
    {
        if (rEntry.maCallback == rCallback)
        {
            rEntry.maEventTypes |= aEventTypes;
            return;
        }
    }
    maListeners.push_back({rCallback, aEventTypes});
}

void EventMultiplexer::Implementation::RemoveEventListener(
    const Link& rCallback, EventMultiplexerEvent::EventType aEventTypes)
{
    const auto it = std::find_if(maListeners.begin(), maListeners.end(),
                                 [&](const ListenerEntry& r) { return r.maCallback == rCallback; });
    if (it == maListeners.end())
        return;
    it->maEventTypes &= ~aEventTypes;
    if (it->maEventTypes == 0)
        maListeners.erase(it);
}

void EventMultiplexer::Implementation::CallListeners(EventMultiplexerEvent::EventType eEventId,
                                                     const void* pUserData)
{
    if (eEventId == 0)
        return;
    // Lives on this stack frame, so a listener must not keep the pointer it is called with.
    const EventMultiplexerEvent aEvent(mrBase, eEventId, pUserData);
    // A listener may add or remove listeners while it is called: walk a copy, and skip an
    // entry that was removed meanwhile, since its object may be gone.
    const std::vector<ListenerEntry> aCopy(maListeners);
    for (const ListenerEntry& rEntry : aCopy)
    {
        // Looked up in the live list before each call, so a removal by an earlier listener takes
        // effect at once; a callback added during the round waits for the next event.
        const bool bStillListening =
            std::any_of(maListeners.begin(), maListeners.end(),
                        [&](const ListenerEntry& r) { return r.maCallback == rEntry.maCallback; });
        if (bStillListening)
            rEntry.maCallback.Call(const_cast<EventMultiplexerEvent*>(&aEvent));
    }
}

// Follows the controller that the base has now. It runs again when the frame reports a controller
// attached, hence the disconnect first, which keeps the listener from being registered twice.
void EventMultiplexer::Implementation::ConnectToController()
{
    DisconnectFromController();
    const orv::Reference<frame::XController> xController(mrBase.GetController());
    // Stored even when empty, so that an old controller is not mistaken for the current one.
    mxControllerWeak = xController;
    if (!xController.is())
        return;
    try
    {
        const orv::Reference<lang::XComponent> xComponent(xController, orv::QUERY);
        if (xComponent.is())
            xComponent->addEventListener(static_cast<beans::XPropertyChangeListener*>(this));
        // Set before the remaining registrations, so that if one of them fails,
        // DisconnectFromController can still take back those already made.
        mbListeningToController = true;

        const orv::Reference<beans::XPropertySet> xSet(xController, orv::QUERY);
        if (xSet.is())
        {
            for (const OUString& rsName : {CURRENT_PAGE_PROPERTY, EDIT_MODE_PROPERTY})
            {
                // Caught for each name, so that a controller without one property is still watched
                // for the other.
                try
                {
                    xSet->addPropertyChangeListener(rsName, this);
                }
                catch (const beans::UnknownPropertyException&)
                {
                    // That property's events are never sent.
                    cppo::logDroppedException();
                }
            }
        }
        const orv::Reference<view::XSelectionSupplier> xSelection(xController, orv::QUERY);
        if (xSelection.is())
            xSelection->addSelectionChangeListener(this);
    }
    catch (const lang::DisposedException&)
    {
        // A disposed controller needs no removal, so the flag drops and a later disconnect does
        // nothing.
        cppo::logDroppedException();
        mbListeningToController = false;
    }
}

void EventMultiplexer::Implementation::DisconnectFromController()
{
    if (!mbListeningToController)
        return;
    // Cleared first, so a call that comes back in during the removals ends at once. It also stays
    // cleared if the controller has died.
    mbListeningToController = false;
    const orv::Reference<frame::XController> xController(mxControllerWeak.get());
    if (!xController.is())
        return;
    const orv::Reference<beans::XPropertySet> xSet(xController, orv::QUERY);
    if (xSet.is())
    {
        for (const OUString& rsName : {CURRENT_PAGE_PROPERTY, EDIT_MODE_PROPERTY})
        {
            try
            {
                xSet->removePropertyChangeListener(rsName, this);
            }
            catch (const beans::UnknownPropertyException&)
            {
                // It was never registered.
                cppo::logDroppedException();
            }
        }
    }
    const orv::Reference<view::XSelectionSupplier> xSelection(xController, orv::QUERY);
    if (xSelection.is())
        xSelection->removeSelectionChangeListener(this);
    const orv::Reference<lang::XComponent> xComponent(xController, orv::QUERY);
    if (xComponent.is())
        xComponent->removeEventListener(static_cast<beans::XPropertyChangeListener*>(this));
}

// A source that is going away needs no removal from this side; only the note of it is cleared, so
// that none is tried later.
void EventMultiplexer::Implementation::disposing(const lang::EventObject& rEventObject)
{
    if (mbListeningToController)
    {
        const orv::Reference<frame::XController> xController(mxControllerWeak.get());
        if (rEventObject.Source == xController)
            mbListeningToController = false;
    }
    const orv::Reference<dfw::XConfigurationController> xConfigurationController(
        mxConfigurationControllerWeak.get());
    if (xConfigurationController.is() && rEventObject.Source == xConfigurationController)
        mxConfigurationControllerWeak = orv::Reference<dfw::XConfigurationController>();
}

void EventMultiplexer::Implementation::propertyChange(const beans::PropertyChangeEvent& rEvent)
{
    // A call that arrives during or after disposal gets an exception instead of reaching the
    // listeners.
    ThrowIfDisposed();
    if (rEvent.PropertyName == CURRENT_PAGE_PROPERTY)
        CallListeners(EventMultiplexerEvent::EventCurrentPage, nullptr);
    else if (rEvent.PropertyName == EDIT_MODE_PROPERTY)
        CallListeners(EventMultiplexerEvent::EventEditMode, nullptr);
}

void EventMultiplexer::Implementation::frameAction(const frame::FrameActionEvent& rEvent)
{
    const orv::Reference<frame::XFrame> xFrame(mxFrameWeak.get());
    // Actions of other frames, or any that come after the watched one is gone, are ignored.
    if (!xFrame.is() || rEvent.Frame != xFrame)
        return;
    switch (rEvent.Action)
    {
    case frame::FrameAction_COMPONENT_ATTACHED:
        // Connected before the event goes out, so that the new controller is already watched when
        // the listeners hear of it.
        ConnectToController();
        CallListeners(EventMultiplexerEvent::EventControllerAttached, nullptr);
        break;
    case frame::FrameAction_COMPONENT_DETACHING:
        DisconnectFromController();
        CallListeners(EventMultiplexerEvent::EventControllerDetached, nullptr);
        break;
    case frame::FrameAction_COMPONENT_REATTACHED:
        // One action stands for a change of controller: listeners get a detached event, then an
        // attached one, with the registrations renewed in between.
        CallListeners(EventMultiplexerEvent::EventControllerDetached, nullptr);
        DisconnectFromController();
        ConnectToController();
        CallListeners(EventMultiplexerEvent::EventControllerAttached, nullptr);
        break;
    default:
        break;
    }
}

// Sends no data with the event; a listener has to ask for the selection itself.
void EventMultiplexer::Implementation::selectionChanged(const lang::EventObject&)
{
    CallListeners(EventMultiplexerEvent::EventEditViewSelection, nullptr);
}

// Turns the framework's resource changes into view events. A view bound directly to the centre
// pane sends two: on activation EventViewAdded, then EventMainViewAdded.
void EventMultiplexer::Implementation::notifyConfigurationChange(
    const dfw::ConfigurationChangeEvent& rEvent)
{
    // -1 matches none of the kinds, so user data that holds no number sends nothing.
    sal_Int32 nEventType = -1;
    rEvent.UserData >>= nEventType;
    const bool bActivation = nEventType == ResourceActivation;
    if (!bActivation && nEventType != ResourceDeactivation)
    {
        if (nEventType == ConfigurationUpdateEnd)
            CallListeners(EventMultiplexerEvent::EventConfigurationUpdated, nullptr);
        return;
    }
    // Only activation and deactivation get here, and both need a resource to look at.
    if (!rEvent.ResourceId.is())
        return;
    if (rEvent.ResourceId->getResourceURL().startsWith(FrameworkAccess::ViewUrlPrefix))
        CallListeners(bActivation ? EventMultiplexerEvent::EventViewAdded
                                  : EventMultiplexerEvent::EventViewRemoved,
                      nullptr);
    // Asks about the anchor alone: directly at the centre pane, not through another resource in
    // it.
    if (rEvent.ResourceId->isBoundToURL(FrameworkAccess::CenterPaneUrl,
                                        dfw::AnchorBindingMode_DIRECT))
        CallListeners(bActivation ? EventMultiplexerEvent::EventMainViewAdded
                                  : EventMultiplexerEvent::EventMainViewRemoved,
                      nullptr);
}

// Called by dispose(). The listeners hear of it first, while the sources are still connected, and
// then the registrations are released.
void EventMultiplexer::Implementation::disposing()
{
    CallListeners(EventMultiplexerEvent::EventDisposing, nullptr);
    ReleaseListeners();
}

void EventMultiplexer::Implementation::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    if (const QdrHint* pHint = dynamic_cast<const QdrHint*>(&rHint))
    {
        switch (pHint->GetKind())
        {
        // A cleared model is reported as a change of page order as well.
        case HINT_PAGEORDERCHG:
        case HINT_MODELCLEARED:
            CallListeners(EventMultiplexerEvent::EventPageOrder, nullptr);
            break;
        case HINT_SWITCHTOPAGE:
            // The same event as for the controller's CurrentPage property, so listeners need not
            // know where it came from.
            CallListeners(EventMultiplexerEvent::EventCurrentPage, nullptr);
            break;
        case HINT_OBJCHG:
            // Shape events carry the hint's page as their user data.
            CallListeners(EventMultiplexerEvent::EventShapeChanged, pHint->GetPage());
            break;
        case HINT_OBJINSERTED:
            CallListeners(EventMultiplexerEvent::EventShapeInserted, pHint->GetPage());
            break;
        case HINT_OBJREMOVED:
            CallListeners(EventMultiplexerEvent::EventShapeRemoved, pHint->GetPage());
            break;
        default:
            break;
        }
        return;
    }
    // The dying document detaches its listeners itself.
    if (const QfxSimpleHint* pSimpleHint = dynamic_cast<const QfxSimpleHint*>(&rHint);
        pSimpleHint != nullptr && pSimpleHint->GetId() == QFX_HINT_DYING)
        mpDocument = nullptr;
}

// Both flags count: bInDispose covers the time in which disposing() is still at work, bDisposed
// the time after.
void EventMultiplexer::Implementation::ThrowIfDisposed()
{
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(u"EventMultiplexer object has already been disposed",
                                      static_cast<cppo::OWeakObject*>(this));
}
} // namespace qd::tools
