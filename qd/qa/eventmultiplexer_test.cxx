// The event multiplexer of a view shell base: listener masks, and the events that the frame,
// the controller, the document and a real configuration controller cause, in order.
#include <viewshell/viewshellbase.hxx>
#include <docmodel/drawdoc.hxx>
#include <framework/configurationcontroller.hxx>
#include <viewshell/eventmultiplexer.hxx>

#include "frameworktesting.hxx"

#include <appframe/viewfrm.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactoryManager.hxx>
#include <com/tav/quor/frame/FrameActionEvent.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFrameActionListener.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/view/XSelectionChangeListener.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/svdhint.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace qdtest;
using qd::tools::EventMultiplexer;
using qd::tools::EventMultiplexerEvent;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace view = com::tav::quor::view;

namespace
{
// Joins the entries with single spaces, so that order and number can be checked in one comparison.
// An empty log gives an empty string, which the tests read as "nothing happened".
std::string joined(const std::vector<std::string>& rLog)
{
    std::string s;
    for (const auto& e : rLog)
        s += (s.empty() ? "" : " ") + e;
    return s;
}

// An event with no case here still leaves a "?" in the log, so an unexpected event breaks a
// comparison and is not lost.
const char* eventName(EventMultiplexerEvent::EventType e)
{
    switch (e)
    {
    case EventMultiplexerEvent::EventDisposing:
        return "Disposing";
    case EventMultiplexerEvent::EventEditViewSelection:
        return "EditViewSelection";
    case EventMultiplexerEvent::EventSlideSorterSelection:
        return "SlideSorterSelection";
    case EventMultiplexerEvent::EventCurrentPage:
        return "CurrentPage";
    case EventMultiplexerEvent::EventMainViewRemoved:
        return "MainViewRemoved";
    case EventMultiplexerEvent::EventMainViewAdded:
        return "MainViewAdded";
    case EventMultiplexerEvent::EventViewRemoved:
        return "ViewRemoved";
    case EventMultiplexerEvent::EventViewAdded:
        return "ViewAdded";
    case EventMultiplexerEvent::EventEditMode:
        return "EditMode";
    case EventMultiplexerEvent::EventPageOrder:
        return "PageOrder";
    case EventMultiplexerEvent::EventBeginTextEdit:
        return "BeginTextEdit";
    case EventMultiplexerEvent::EventEndTextEdit:
        return "EndTextEdit";
    case EventMultiplexerEvent::EventControllerAttached:
        return "ControllerAttached";
    case EventMultiplexerEvent::EventControllerDetached:
        return "ControllerDetached";
    case EventMultiplexerEvent::EventShapeChanged:
        return "ShapeChanged";
    case EventMultiplexerEvent::EventShapeInserted:
        return "ShapeInserted";
    case EventMultiplexerEvent::EventShapeRemoved:
        return "ShapeRemoved";
    case EventMultiplexerEvent::EventConfigurationUpdated:
        return "ConfigurationUpdated";
    default:
        return "?";
    }
}

// Writes the events it hears into a log, with the user data when there is one.
struct EventSpy
{
    explicit EventSpy(std::string sName) : msName(std::move(sName)) {}
    std::string msName;
    std::vector<std::string> maEvents;
    // Holds the pointer of the latest event and is not cleared by take(); a test that expects no
    // user data has to reset it first.
    const void* mpLastUserData = nullptr;
    const qd::ViewShellBase* mpLastBase = nullptr;
    // Runs inside the callback, after the event is logged, so a test can change the listener list
    // in the middle of a broadcast.
    std::function<void()> maOnEvent;
    DECL_LINK(EventHdl, EventMultiplexerEvent*);
    // Each call builds an equal link from the same object and handler, which is how a later
    // removal finds the entry added before. The link holds the spy's address, so the spy must be
    // removed before it goes out of scope, unless the multiplexer goes first.
    Link link() { return LINK(this, EventSpy, EventHdl); }
    // Reading empties the log, so each check covers only the events since the one before.
    std::string take()
    {
        const std::string s = joined(maEvents);
        maEvents.clear();
        return s;
    }
};
IMPL_LINK(EventSpy, EventHdl, EventMultiplexerEvent*, pEvent)
{
    maEvents.push_back(eventName(pEvent->meEventId));
    mpLastUserData = pEvent->mpUserData;
    mpLastBase = &pEvent->mrBase;
    if (maOnEvent)
        maOnEvent();
    return 0;
}

// The frame's controller: two properties, a selection, and the drawing framework's managers.
class FakeController
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<frame::XController, beans::XPropertySet,
                                           view::XSelectionSupplier, dfw::XControllerManager>
{
public:
    // The mutex comes from BaseMutex, which stands first among the bases so that it is constructed
    // before the helper that takes a reference to it.
    FakeController() : WeakComponentImplHelper(m_aMutex) {}
    orv::Reference<frame::XModel> getModel() override { return {}; }
    orv::Reference<frame::XFrame> getFrame() override { return {}; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    orv::Any getPropertyValue(const OUString&) override { return {}; }
    void addPropertyChangeListener(const OUString& rsName,
                                   const orv::Reference<beans::XPropertyChangeListener>& x) override
    {
        // Thrown before anything is stored or logged, so a refused property leaves neither a
        // listener nor an entry in maLog.
        if (rsName == msMissingProperty)
            throw beans::UnknownPropertyException(rsName, {});
        maPropertyListeners.emplace(rsName, x);
        maLog.push_back("+" + str(rsName));
    }
    void
    removePropertyChangeListener(const OUString& rsName,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
        if (rsName == msMissingProperty)
            throw beans::UnknownPropertyException(rsName, {});
        // Erases by name, whichever listener is passed. That suffices while there is one listener
        // for each property.
        maPropertyListeners.erase(rsName);
        maLog.push_back("-" + str(rsName));
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    bool select(const orv::Any&) override { return false; }
    orv::Any getSelection() override { return {}; }
    // Keeps a single listener, which the tests call directly; a second registration would replace
    // the first.
    void
    addSelectionChangeListener(const orv::Reference<view::XSelectionChangeListener>& x) override
    {
        mxSelectionListener = x;
        maLog.push_back("+selection");
    }
    void
    removeSelectionChangeListener(const orv::Reference<view::XSelectionChangeListener>&) override
    {
        mxSelectionListener.clear();
        maLog.push_back("-selection");
    }
    // Hands out the real configuration controller that SetUp() stores here, so that resource
    // events come from the real framework and not from a fake.
    orv::Reference<dfw::XConfigurationController> getConfigurationController() override
    {
        return mxConfigurationController;
    }
    orv::Reference<dfw::XModuleController> getModuleController() override { return {}; }

    // Calls the listeners registered under this name; with none, nothing happens. The event
    // carries only the name, without old or new value. The loop runs over the live map, so a
    // listener must not register or leave during the call, as erasing the current entry would
    // invalidate the iterator.
    void changeProperty(const OUString& rsName)
    {
        beans::PropertyChangeEvent aEvent;
        aEvent.PropertyName = rsName;
        for (auto& [sName, xListener] : maPropertyListeners)
            if (sName == rsName)
                xListener->propertyChange(aEvent);
    }

    std::multimap<OUString, orv::Reference<beans::XPropertyChangeListener>> maPropertyListeners;
    orv::Reference<view::XSelectionChangeListener> mxSelectionListener;
    orv::Reference<dfw::XConfigurationController> mxConfigurationController;
    // The property this controller claims not to know. It must be set before create(), because the
    // multiplexer registers its listeners while it is constructed.
    OUString msMissingProperty;
    // Registrations and removals in the order they came, "+" for added and "-" for removed.
    std::vector<std::string> maLog;
};

class FakeFrame : public cppo::WeakImplHelper<frame::XFrame>
{
public:
    orv::Reference<frame::XController> getController() override { return {}; }
    bool isActive() override { return true; }
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>& x) override
    {
        maListeners.push_back(x);
    }
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>& x) override
    {
        maListeners.erase(std::remove(maListeners.begin(), maListeners.end(), x),
                          maListeners.end());
    }
    // The frame named in the event is passed separately from the frame that sends it, so a test
    // can deliver another frame's action to this frame's listeners.
    void fire(frame::FrameAction eAction, const orv::Reference<frame::XFrame>& xFrame)
    {
        frame::FrameActionEvent aEvent;
        aEvent.Frame = xFrame;
        aEvent.Action = eAction;
        // Iterates over a copy, so a listener may be added or removed while an action is being
        // sent.
        for (const auto& x : std::vector(maListeners))
            x->frameAction(aEvent);
    }
    std::vector<orv::Reference<frame::XFrameActionListener>> maListeners;
};

class EventMultiplexerTest : public ::testing::Test
{
protected:
    // Builds the sources from the outside in: document, view frame with its frame interface,
    // controller, configuration controller, then the base that joins them. The multiplexer is left
    // to create(), so that a test can first change or take away a source.
    void SetUp() override
    {
        Application::ImplResetForTest();
        mpDocument = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        mpViewFrame = std::make_unique<QfxViewFrame>(nullptr, true);
        mxFrame = new FakeFrame;
        mpViewFrame->GetFrame().SetFrameInterface(mxFrame.get());
        mxController = new FakeController;
        mxFactory = new TestFactory(maFactoryLog);
        mxConfigurationController =
            startConfigurationController(mxController.get(), mxFactory.get());
        // Stored before the base receives the controller, so whoever asks the controller for it
        // finds it there.
        mxController->mxConfigurationController = mxConfigurationController.get();
        mpBase = std::make_unique<qd::ViewShellBase>(mpViewFrame.get(), mpDocument.get());
        mpBase->SetController(mxController.get());
    }
    // Takes things down from the user to the used: the multiplexer refers to the base, and the
    // base was given the view frame and the document. Tests may already have destroyed the
    // multiplexer or the document; resetting an empty pointer does nothing.
    void TearDown() override
    {
        mpMultiplexer.reset();
        mpBase.reset();
        if (mxConfigurationController.is())
            mxConfigurationController->dispose();
        // Drops the controller's reference to the disposed configuration controller, so the two
        // don't keep each other alive.
        mxController->mxConfigurationController.clear();
        mxController->dispose();
        mpViewFrame.reset();
        mpDocument.reset();
        Application::ImplResetForTest();
    }
    void create() { mpMultiplexer = std::make_unique<EventMultiplexer>(*mpBase); }
    // Only requests the resource; the tests run Application::ProcessPending() before they look at
    // the events. ADD leaves what is already requested in place.
    void activate(const orv::Reference<dfw::XResourceId>& xId)
    {
        mxConfigurationController->requestResourceActivation(xId, dfw::ResourceActivationMode_ADD);
    }

    // Declared before the factory that writes to it, so it is destroyed after it.
    std::vector<std::string> maFactoryLog;
    std::unique_ptr<QdDrawDocument> mpDocument;
    std::unique_ptr<QfxViewFrame> mpViewFrame;
    rtl::Reference<FakeFrame> mxFrame;
    rtl::Reference<FakeController> mxController;
    rtl::Reference<qd::framework::ConfigurationController> mxConfigurationController;
    rtl::Reference<TestFactory> mxFactory;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::unique_ptr<EventMultiplexer> mpMultiplexer;
};
} // namespace

TEST_F(EventMultiplexerTest, MasksMergeAndNarrowButDoNotFilter)
{
    create();
    EventSpy aSpy("a");
    mpMultiplexer->AddEventListener(aSpy.link(), EventMultiplexerEvent::EventCurrentPage);
    // The same link again extends the mask of the existing entry.
    mpMultiplexer->AddEventListener(aSpy.link(), EventMultiplexerEvent::EventEditViewSelection);
    // One entry: a second link would double every event.
    mpMultiplexer->BroadcastEvent(EventMultiplexerEvent::EventPageOrder, nullptr);
    EXPECT_EQ("PageOrder", aSpy.take()); // outside the mask, and still delivered
    // Takes away only the bits named; the entry stays as long as one bit is left.
    mpMultiplexer->RemoveEventListener(aSpy.link(), EventMultiplexerEvent::EventCurrentPage);
    mpMultiplexer->BroadcastEvent(EventMultiplexerEvent::EventCurrentPage, nullptr);
    EXPECT_EQ("CurrentPage", aSpy.take()); // mask 0x2 is left: still registered
    // The last bit goes and the entry with it, so the next broadcast reaches nobody.
    mpMultiplexer->RemoveEventListener(aSpy.link(), EventMultiplexerEvent::EventEditViewSelection);
    mpMultiplexer->BroadcastEvent(EventMultiplexerEvent::EventCurrentPage, nullptr);
    EXPECT_EQ("", aSpy.take());

    // All bits remove a listener whatever its mask; a kind of 0 goes to nobody.
    mpMultiplexer->AddEventListener(aSpy.link(), EventMultiplexerEvent::EventPageOrder);
    mpMultiplexer->BroadcastEvent(0, nullptr);
    EXPECT_EQ("", aSpy.take());
    int nText = 0;
    // The address of a local serves as user data: the multiplexer passes the pointer on, and the
    // test compares it without reading through it.
    mpMultiplexer->BroadcastEvent(EventMultiplexerEvent::EventBeginTextEdit, &nText);
    EXPECT_EQ("BeginTextEdit", aSpy.take());
    EXPECT_EQ(&nText, aSpy.mpLastUserData);
    EXPECT_EQ(mpBase.get(), aSpy.mpLastBase);
    mpMultiplexer->RemoveEventListener(aSpy.link());
    mpMultiplexer->BroadcastEvent(EventMultiplexerEvent::EventPageOrder, nullptr);
    EXPECT_EQ("", aSpy.take());
}

TEST_F(EventMultiplexerTest, ListenersMayLeaveAndJoinWhileCalled)
{
    create();
    EventSpy aFirst("first"), aSecond("second"), aLate("late");
    // The first removes the second and adds a late one while the event is being sent.
    aFirst.maOnEvent = [&]
    {
        // The second was registered when the broadcast began but has not been called yet. It must
        // be skipped, as a removed listener may already be destroyed.
        mpMultiplexer->RemoveEventListener(aSecond.link());
        mpMultiplexer->AddEventListener(aLate.link(), EventMultiplexerEvent::EventAll);
    };
    mpMultiplexer->AddEventListener(aFirst.link(), EventMultiplexerEvent::EventAll);
    mpMultiplexer->AddEventListener(aSecond.link(), EventMultiplexerEvent::EventAll);
    mpMultiplexer->BroadcastEvent(EventMultiplexerEvent::EventPageOrder, nullptr);
    EXPECT_EQ("PageOrder", aFirst.take());
    EXPECT_EQ("", aSecond.take());
    EXPECT_EQ("", aLate.take()); // joined during this event: hears the next one
    // Otherwise the second broadcast would remove and add the listeners again.
    aFirst.maOnEvent = nullptr;
    mpMultiplexer->BroadcastEvent(EventMultiplexerEvent::EventPageOrder, nullptr);
    // Exactly one event: the late listener joined once and hears the second broadcast only.
    EXPECT_EQ("PageOrder", aLate.take());
    mpMultiplexer->RemoveEventListener(aFirst.link());
    mpMultiplexer->RemoveEventListener(aLate.link());
}

TEST_F(EventMultiplexerTest, ControllerPropertiesSelectionAndFrameActions)
{
    create();
    // Registration happens in the constructor, in this order, without waiting for a listener or a
    // frame action.
    EXPECT_EQ(mxController->maLog,
              (std::vector<std::string>{"+CurrentPage", "+IsMasterPageMode", "+selection"}));
    mxController->maLog.clear();
    EventSpy aSpy("a");
    mpMultiplexer->AddEventListener(aSpy.link(), EventMultiplexerEvent::EventAll);

    mxController->changeProperty(u"CurrentPage");
    mxController->changeProperty(u"IsMasterPageMode");
    // Calls the listener that the multiplexer left with the controller, as a changed selection
    // would. The event's content is empty, since only its arrival counts.
    mxController->mxSelectionListener->selectionChanged(lang::EventObject());
    EXPECT_EQ("CurrentPage EditMode EditViewSelection", aSpy.take());

    // Reattachment: detached, then the connection is renewed, then attached.
    mxFrame->fire(frame::FrameAction_COMPONENT_REATTACHED, mxFrame.get());
    EXPECT_EQ("ControllerDetached ControllerAttached", aSpy.take());
    // All three old registrations go before the new ones come. If they stayed, each later change
    // would be reported twice.
    EXPECT_EQ(mxController->maLog,
              (std::vector<std::string>{"-CurrentPage", "-IsMasterPageMode", "-selection",
                                        "+CurrentPage", "+IsMasterPageMode", "+selection"}));
    mxController->maLog.clear();

    mxFrame->fire(frame::FrameAction_COMPONENT_DETACHING, mxFrame.get());
    EXPECT_EQ("ControllerDetached", aSpy.take());
    EXPECT_EQ(mxController->maLog,
              (std::vector<std::string>{"-CurrentPage", "-IsMasterPageMode", "-selection"}));
    // The controller has no listeners left after the detaching, so this change reaches nobody.
    mxController->changeProperty(u"CurrentPage");
    EXPECT_EQ("", aSpy.take());
    mxFrame->fire(frame::FrameAction_COMPONENT_ATTACHED, mxFrame.get());
    mxFrame->fire(frame::FrameAction_FRAME_ACTIVATED, mxFrame.get()); // not of interest
    // One event from two actions: attaching is reported, activation is not.
    EXPECT_EQ("ControllerAttached", aSpy.take());

    // Another frame's actions are not ours.
    rtl::Reference<FakeFrame> xOther(new FakeFrame);
    // Sent through the watched frame but naming another one, so only a comparison of the event's
    // Frame member can turn it away.
    mxFrame->fire(frame::FrameAction_COMPONENT_DETACHING, xOther.get());
    EXPECT_EQ("", aSpy.take());
    mpMultiplexer->RemoveEventListener(aSpy.link());
}

TEST_F(EventMultiplexerTest, AControllerWithoutAPropertyStillServesTheOther)
{
    mxController->msMissingProperty = u"IsMasterPageMode";
    create();
    EventSpy aSpy("a");
    mpMultiplexer->AddEventListener(aSpy.link(), EventMultiplexerEvent::EventAll);
    // The refusal of IsMasterPageMode during construction must not undo or prevent the
    // registration for CurrentPage.
    mxController->changeProperty(u"CurrentPage");
    // Finds no listener under this name, so the log below holds one event.
    mxController->changeProperty(u"IsMasterPageMode");
    EXPECT_EQ("CurrentPage", aSpy.take());
    mpMultiplexer->RemoveEventListener(aSpy.link());
}

TEST_F(EventMultiplexerTest, ConfigurationChangesInOrder)
{
    create();
    EventSpy aSpy("a");
    mpMultiplexer->AddEventListener(aSpy.link(), EventMultiplexerEvent::EventAll);
    // The pane is requested before the view that is anchored in it, and the same goes for the
    // right pane.
    activate(id(FH::CenterPaneUrl));
    activate(id(FH::BrevantViewUrl, FH::CenterPaneUrl));
    activate(id(FH::RightPaneUrl));
    activate(id(FH::TaskPaneViewUrl, FH::RightPaneUrl));
    Application::ProcessPending();
    // Panes are no views; a view outside the center pane is no main view. The updater makes
    // resources in the configuration's order, the right pane's first.
    EXPECT_EQ("+RightPane +TaskPane +CenterPane +BrevantView", joined(maFactoryLog));
    // The task pane view gives the first ViewAdded; the center pane's view gives the second and,
    // being the main view, MainViewAdded as well. A single ConfigurationUpdated closes the whole
    // update, not one for each of the four requests.
    EXPECT_EQ("ViewAdded ViewAdded MainViewAdded ConfigurationUpdated", aSpy.take());

    // REPLACE puts the notes view in the place of the one in the center pane. The right pane and
    // its view stay, so they cause no events.
    mxConfigurationController->requestResourceActivation(id(FH::NotesViewUrl, FH::CenterPaneUrl),
                                                         dfw::ResourceActivationMode_REPLACE);
    Application::ProcessPending();
    // The old view is reported gone, both as a view and as the main view, before the new one is
    // announced.
    EXPECT_EQ("ViewRemoved MainViewRemoved ViewAdded MainViewAdded ConfigurationUpdated",
              aSpy.take());
    mpMultiplexer->RemoveEventListener(aSpy.link());
}

TEST_F(EventMultiplexerTest, DocumentHintsUntilTheDocumentDies)
{
    create();
    EventSpy aSpy("a");
    mpMultiplexer->AddEventListener(aSpy.link(), EventMultiplexerEvent::EventAll);
    // The address stands in for a page, so none has to be built; it must not be dereferenced.
    const QdrPage* pPage = reinterpret_cast<const QdrPage*>(&aSpy); // only compared
    // Pairs each hint with the event expected from it. Two different hints lead to PageOrder, and
    // an empty string means the hint is not passed on.
    const struct
    {
        QdrHintKind eKind;
        const char* pEvent;
    } aCases[] = {
        {HINT_PAGEORDERCHG, "PageOrder"},
        {HINT_MODELCLEARED, "PageOrder"},
        {HINT_SWITCHTOPAGE, "CurrentPage"},
        {HINT_OBJCHG, "ShapeChanged"},
        {HINT_OBJINSERTED, "ShapeInserted"},
        {HINT_OBJREMOVED, "ShapeRemoved"},
        {HINT_LAYERCHG, ""},
        {HINT_BEGEDIT, ""},
    };
    for (const auto& c : aCases)
    {
        // Hints that cause no event leave the spy untouched, so without this reset a shape case's
        // pointer would still be there for the layer hint.
        aSpy.mpLastUserData = nullptr;
        mpDocument->Broadcast(QdrHint(c.eKind, pPage));
        EXPECT_EQ(c.pEvent, aSpy.take()) << c.eKind;
        const bool bShape =
            c.eKind == HINT_OBJCHG || c.eKind == HINT_OBJINSERTED || c.eKind == HINT_OBJREMOVED;
        // Only the three shape events carry user data; the other events come with null although
        // the hint named a page.
        EXPECT_EQ(bShape ? static_cast<const void*>(pPage) : nullptr, aSpy.mpLastUserData)
            << c.eKind;
    }

    // The document goes, clearing its model on the way; then the frame and the controller
    // still report, and no hint reaches the multiplexer's dropped document.
    mpDocument.reset();
    // This comes from the model being cleared during destruction, the HINT_MODELCLEARED row of the
    // table above.
    EXPECT_EQ("PageOrder", aSpy.take());
    // Losing the document must not cut the connection to the controller.
    mxController->changeProperty(u"CurrentPage");
    EXPECT_EQ("CurrentPage", aSpy.take());
    mpMultiplexer->RemoveEventListener(aSpy.link());
}

TEST_F(EventMultiplexerTest, DestructionSendsDisposingAndReleasesEverySource)
{
    create();
    EventSpy aSpy("a");
    mpMultiplexer->AddEventListener(aSpy.link(), EventMultiplexerEvent::EventAll);
    // This reference keeps the listener object alive beyond the multiplexer, so that it can be
    // called once more at the end.
    const orv::Reference<beans::XPropertyChangeListener> xImpl =
        mxController->maPropertyListeners.begin()->second;
    ASSERT_EQ(1u, mxFrame->maListeners.size());
    // Drops the three registrations from construction, leaving only what destruction logs.
    mxController->maLog.clear();

    mpMultiplexer.reset();
    // The spy is still registered when destruction starts, so it gets this last event. It needs no
    // removal afterwards, as the list is gone.
    EXPECT_EQ("Disposing", aSpy.take());
    EXPECT_TRUE(mxFrame->maListeners.empty());
    EXPECT_EQ(mxController->maLog,
              (std::vector<std::string>{"-CurrentPage", "-IsMasterPageMode", "-selection"}));
    // The configuration controller no longer reaches it.
    activate(id(FH::CenterPaneUrl));
    activate(id(FH::BrevantViewUrl, FH::CenterPaneUrl));
    // The update really runs here, so the silence below shows that the multiplexer has left the
    // configuration controller, not that nothing happened.
    Application::ProcessPending();
    EXPECT_EQ("", aSpy.take());
    beans::PropertyChangeEvent aEvent;
    aEvent.PropertyName = u"CurrentPage";
    // The surviving object is disposed and refuses late calls with an exception; it does not reach
    // for the destroyed multiplexer.
    EXPECT_THROW(xImpl->propertyChange(aEvent), lang::DisposedException);
}

TEST_F(EventMultiplexerTest, MissingSourcesAreSkipped)
{
    // No frame interface, no controller: the document alone still reports.
    mpViewFrame->GetFrame().SetFrameInterface({});
    // Both sources are taken away before create(), because the constructor is where they are
    // looked up.
    mpBase->SetController({});
    create();
    EventSpy aSpy("a");
    mpMultiplexer->AddEventListener(aSpy.link(), EventMultiplexerEvent::EventAll);
    mpDocument->Broadcast(QdrHint(HINT_PAGEORDERCHG));
    EXPECT_EQ("PageOrder", aSpy.take());
    mpMultiplexer.reset();
    // Destruction has to get past the sources it never connected to and still tell its listeners.
    EXPECT_EQ("Disposing", aSpy.take());
}
