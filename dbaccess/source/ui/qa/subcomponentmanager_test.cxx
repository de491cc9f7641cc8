// The record of what the database window opened, on its own: over frames, controllers and
// documents made here, with vetoes, a document shown in two views and the events its
// document hears.
#include <app/subcomponentmanager.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/document/XDocumentEventBroadcaster.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XModel2.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
namespace subcomponenttest
{
namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using dared::SubComponentManager;
using rtl::OUString;

/** The listeners of one component, told when it is disposed. */
class Listeners
{
public:
    void add(const orv::Reference<lang::XEventListener>& x) { m_aList.push_back(x); }
    // Takes out every entry equal to x, so one remove() undoes repeated add() calls with the same
    // listener.
    void remove(const orv::Reference<lang::XEventListener>& x) { std::erase(m_aList, x); }
    void disposed(const orv::Reference<orv::XInterface>& xSource)
    {
        const lang::EventObject aEvent(xSource);
        // The list is emptied before the first call, so a listener that calls remove() or add()
        // from disposing() changes the member and not the vector being walked. A second disposal
        // finds an empty list and tells nobody.
        for (const auto& x : std::exchange(m_aList, {}))
            x->disposing(aEvent);
    }
    size_t size() const { return m_aList.size(); }

private:
    std::vector<orv::Reference<lang::XEventListener>> m_aList;
};

// Declared ahead because Controller keeps a Model pointer while Model lists controllers. The two
// Controller methods that need the whole Model are defined after it.
class Model;

// A view that can refuse to close and counts how often it was asked. Without a model it plays a
// designer that has no document behind it.
class Controller : public cppo::WeakImplHelper<frame::XController, lang::XComponent>
{
public:
    explicit Controller(Model* pModel = nullptr) : m_pModel(pModel) {}
    orv::Reference<frame::XModel> getModel() override;
    orv::Reference<frame::XFrame> getFrame() override { return m_xFrame; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    // Returns false to refuse, as XController::suspend does. The argument is ignored, so a call
    // that resumes the controller would be counted and answered in the same way.
    bool suspend(bool) override
    {
        ++m_nAsked;
        return !m_bVeto;
    }
    void dispose() override;
    void addEventListener(const orv::Reference<lang::XEventListener>& x) override
    {
        m_aListeners.add(x);
    }
    void removeEventListener(const orv::Reference<lang::XEventListener>& x) override
    {
        m_aListeners.remove(x);
    }

    // A plain pointer, since the model holds references to its controllers and a counted one back
    // would make a cycle. The model has to live as long as this controller may still be asked or
    // disposed.
    Model* m_pModel;
    // Together with Frame::m_xController this is a cycle of references; Frame::dispose() breaks it
    // by clearing the frame's side.
    orv::Reference<frame::XFrame> m_xFrame;
    bool m_bVeto = false;
    int m_nAsked = 0;
    Listeners m_aListeners;
};

/** A frame that closes by disposing its controller, as the office's frames do. */
class Frame : public cppo::WeakImplHelper<frame::XFrame, util::XCloseable, lang::XComponent>
{
public:
    orv::Reference<frame::XController> getController() override { return m_xController; }
    bool isActive() override { return false; }
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void addCloseListener(const orv::Reference<util::XCloseListener>&) override {}
    void removeCloseListener(const orv::Reference<util::XCloseListener>&) override {}
    // The controller's suspend() is not called here, so a veto has effect only if the caller asks
    // the controller before closing. The count tells a real close from a refused one, and a second
    // call would raise it again.
    void close(bool) override
    {
        ++m_nClosed;
        dispose();
    }
    void dispose() override
    {
        // Clearing m_xController can free the controller and with it the reference it holds to
        // this frame. A listener may let go of another one, so the frame keeps itself alive until
        // the method ends.
        const rtl::Reference<Frame> xKeep(this);
        // The query on an empty reference gives an empty one, so a frame that shows nothing, or
        // one already disposed, skips this step.
        if (const orv::Reference<lang::XComponent> xController(m_xController, orv::QUERY);
            xController.is())
            xController->dispose();
        // Cleared after the controller's disposal, so the controller's listeners can still reach
        // it through the frame, whereas the frame's own listeners, told next, get none.
        m_xController.clear();
        // Several bases lead to XInterface, so the cast names the one by which the frame gives
        // itself as the event's source.
        m_aListeners.disposed(static_cast<frame::XFrame*>(this));
    }
    void addEventListener(const orv::Reference<lang::XEventListener>& x) override
    {
        m_aListeners.add(x);
    }
    void removeEventListener(const orv::Reference<lang::XEventListener>& x) override
    {
        m_aListeners.remove(x);
    }

    orv::Reference<frame::XController> m_xController;
    int m_nClosed = 0;
    Listeners m_aListeners;
};

// Walks its own copy of a list of controllers, so a view that leaves the model during the walk
// neither shifts the position nor invalidates an iterator.
class Enumeration : public cppo::WeakImplHelper<container::XEnumeration>
{
public:
    explicit Enumeration(std::vector<orv::Reference<frame::XController>> aItems)
        : m_aItems(std::move(aItems))
    {
    }
    bool hasMoreElements() override { return m_nNext < m_aItems.size(); }
    orv::Any nextElement() override
    {
        // XEnumeration asks for this exception past the end; without the check the index would run
        // out of the vector.
        if (!hasMoreElements())
            throw container::NoSuchElementException(OUString(u"no more"), nullptr);
        return orv::Any(m_aItems[m_nNext++]);
    }

private:
    std::vector<orv::Reference<frame::XController>> m_aItems;
    size_t m_nNext = 0;
};

/** A document that lists its views and records the document events sent to it, with the
    frame each names. */
class Model : public cppo::WeakImplHelper<frame::XModel2, document::XDocumentEventBroadcaster>
{
public:
    orv::Reference<container::XEnumeration> getControllers() override
    {
        return new Enumeration(m_aControllers);
    }
    bool attachResource(const OUString&,
                        const orv::Sequence<com::tav::quor::beans::PropertyValue>&) override
    {
        return false;
    }
    OUString getURL() override { return {}; }
    orv::Sequence<com::tav::quor::beans::PropertyValue> getArgs() override { return {}; }
    // Adds the view without making it the current one; that takes setCurrentController(), which
    // newView() calls on request.
    void connectController(const orv::Reference<frame::XController>& x) override
    {
        m_aControllers.push_back(x);
    }
    void disconnectController(const orv::Reference<frame::XController>& x) override
    {
        std::erase(m_aControllers, x);
        // When the current view leaves, no other is chosen in its place. With views A (current)
        // and B, closing A leaves getCurrentController() empty while getControllers() still gives
        // B.
        if (m_xCurrent == x)
            m_xCurrent.clear();
    }
    void lockControllers() override {}
    void unlockControllers() override {}
    bool hasControllersLocked() override { return false; }
    orv::Reference<frame::XController> getCurrentController() override { return m_xCurrent; }
    void setCurrentController(const orv::Reference<frame::XController>& x) override
    {
        m_xCurrent = x;
    }
    orv::Reference<orv::XInterface> getCurrentSelection() override { return {}; }
    // Tells the model's own listeners and nothing else: its views stay connected and their frames
    // stay open. A test can thus tell the end of a document from the closing of its windows.
    void dispose() override { m_aListeners.disposed(static_cast<frame::XModel2*>(this)); }
    void addEventListener(const orv::Reference<lang::XEventListener>& x) override
    {
        m_aListeners.add(x);
    }
    void removeEventListener(const orv::Reference<lang::XEventListener>& x) override
    {
        m_aListeners.remove(x);
    }
    void addDocumentEventListener(const orv::Reference<document::XDocumentEventListener>&) override
    {
    }
    void
    removeDocumentEventListener(const orv::Reference<document::XDocumentEventListener>&) override
    {
    }
    void notifyDocumentEvent(const OUString& rName, const orv::Reference<frame::XController2>&,
                             const orv::Any& rSupplement) override
    {
        orv::Reference<frame::XFrame> xFrame;
        // The extraction leaves xFrame empty when the supplement holds something other than a
        // frame, so such an event is still recorded, with no frame beside its name.
        rSupplement >>= xFrame;
        m_aEvents.push_back({rName.toUtf8().getStr(), xFrame});
    }

    std::vector<orv::Reference<frame::XController>> m_aControllers;
    orv::Reference<frame::XController> m_xCurrent;
    // The events in the order of their arrival; names are kept as UTF-8 strings so that the test
    // framework can compare and print them.
    std::vector<std::pair<std::string, orv::Reference<frame::XFrame>>> m_aEvents;
    Listeners m_aListeners;
};

orv::Reference<frame::XModel> Controller::getModel()
{
    return m_pModel;
}

// Leaves the model first and then tells the listeners, so a listener that asks the model for its
// views from disposing() no longer finds this one. The other order would offer it a view that is
// just going.
void Controller::dispose()
{
    // The model's list may hold one of the last references to this controller, and
    // disconnectController() drops it while the method is still running.
    const rtl::Reference<Controller> xKeep(this);
    if (m_pModel)
        m_pModel->disconnectController(this);
    m_aListeners.disposed(static_cast<frame::XController*>(this));
}

/** A view in a frame of its own, of the model when one is given. */
rtl::Reference<Frame> newView(Model* pModel = nullptr, bool bCurrent = true)
{
    rtl::Reference<Frame> xFrame = new Frame;
    rtl::Reference<Controller> xController = new Controller(pModel);
    // The frame and its controller must know each other before the view is registered: the tests
    // hand over either one and expect the record to name both.
    xController->m_xFrame = xFrame.get();
    xFrame->m_xController = xController.get();
    if (pModel)
    {
        pModel->connectController(xController.get());
        // With bCurrent false the model keeps the current view it had, which is how a second view
        // is added behind the first.
        if (bCurrent)
            pModel->setCurrentController(xController.get());
    }
    return xFrame;
}

Controller& controllerOf(const rtl::Reference<Frame>& xFrame)
{
    // The frame must still be open, because dispose() clears m_xController. A controller of
    // another class would make the cast throw std::bad_cast.
    return dynamic_cast<Controller&>(*xFrame->m_xController.get());
}

orv::Reference<lang::XComponent> asComponent(const orv::Reference<orv::XInterface>& x)
{
    // Throws when the object has no XComponent, so a mistake in a test's set-up shows here and
    // does not reach the manager as an empty reference.
    return orv::Reference<lang::XComponent>(x, orv::QUERY_THROW);
}

class SubComponentManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is given the fixture's mutex, which is declared first among the members and
        // so is destroyed after the reference to the manager.
        m_xManager = new SubComponentManager(m_aMutex);
        // The window's own controller, whose document hears the openings and closings.
        m_xWindow = new Controller(m_xDocument.get());
        // The window's controller is the manager's one link to m_xDocument, by way of getModel().
        // The controller is not connected to the document as a view and stands in no frame.
        m_xManager->setController(m_xWindow.get());
    }

    // Forgets what a test left open, without closing it, before the fixture's members are
    // destroyed.
    void TearDown() override { m_xManager->clear(); }

    // Gives the names without their frames, for comparing a whole sequence at once; where the
    // frame matters, tests read m_aEvents themselves.
    std::vector<std::string> eventNames() const
    {
        std::vector<std::string> aNames;
        for (const auto& r : m_xDocument->m_aEvents)
            aNames.push_back(r.first);
        return aNames;
    }

    osl::Mutex m_aMutex;
    rtl::Reference<Model> m_xDocument = new Model;
    rtl::Reference<Controller> m_xWindow;
    rtl::Reference<SubComponentManager> m_xManager;
};

// A record's key is the name, the category and the mode together. Registering "fruit" as a table
// design twice, with two frames, has to leave the first frame's record alone and send no second
// opening event.
TEST_F(SubComponentManagerTest, one_record_per_object_and_mode_found_again_and_gone_with_it)
{
    rtl::Reference<Frame> xFirst = newView();
    rtl::Reference<Frame> xSecond = newView();
    m_xManager->registerOpened(u"fruit", dared::Tables, dared::ElementOpenMode::Design,
                               asComponent(static_cast<frame::XFrame*>(xFirst.get())));
    m_xManager->registerOpened(u"fruit", dared::Tables, dared::ElementOpenMode::Design,
                               asComponent(static_cast<frame::XFrame*>(xSecond.get())));
    // An assertion that ends the test, since front() on an empty list in the next line would be
    // undefined.
    ASSERT_EQ(m_xManager->size(), 1u);
    const SubComponentManager::Opened aOpened = m_xManager->getOpened().front();
    EXPECT_EQ(aOpened.xFrame, orv::Reference<frame::XFrame>(xFirst.get()));
    EXPECT_EQ(aOpened.xController, xFirst->m_xController);
    // These views were made without a model, so the record has a frame and a controller but no
    // document.
    EXPECT_FALSE(aOpened.xModel.is());
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"OnSubComponentOpened"}));
    EXPECT_EQ(m_xDocument->m_aEvents.front().second, aOpened.xFrame);

    struct Case
    {
        const char16_t* pName;
        dared::ElementCategory eCategory;
        dared::ElementOpenMode eMode;
        bool bFound;
    };
    // Against the one record, the first row matches in full and the others differ in a single part
    // of the key: the mode, then the category, then the name.
    for (const Case& c : {Case{u"fruit", dared::Tables, dared::ElementOpenMode::Design, true},
                          Case{u"fruit", dared::Tables, dared::ElementOpenMode::Browse, false},
                          Case{u"fruit", dared::Queries, dared::ElementOpenMode::Design, false},
                          Case{u"veg", dared::Tables, dared::ElementOpenMode::Design, false}})
        EXPECT_EQ(m_xManager->activateOpened(c.pName, c.eCategory, c.eMode), c.bFound)
            << OUString(c.pName).toUtf8().getStr() << " " << int(c.eCategory);

    // New objects have no name yet: each designer is a record of its own, registered by its
    // controller.
    rtl::Reference<Frame> xNew1 = newView();
    rtl::Reference<Frame> xNew2 = newView();
    // Only the controller is handed over, so the frame in the record has to come from its
    // getFrame().
    for (const auto& xNew : {xNew1, xNew2})
        m_xManager->registerOpened(OUString(), dared::Queries, dared::ElementOpenMode::Design,
                                   asComponent(xNew->m_xController));
    // One record for "fruit" and two for the unnamed queries: having the same empty name, category
    // and mode does not merge them as it did for the two "fruit" frames.
    EXPECT_EQ(m_xManager->size(), 3u);
    EXPECT_EQ(m_xManager->getOpened().back().xFrame, orv::Reference<frame::XFrame>(xNew2.get()));

    // A designer whose window closes goes, and the document hears it once.
    xFirst->close(true);
    // Closing the frame disposes its controller, whose listeners are told first, and then tells
    // the frame's own listeners. Whichever the manager hears, one of the three records goes.
    EXPECT_EQ(m_xManager->size(), 2u);
    // The second "fruit" frame is still open, but its registration was not kept, so it does not
    // step in for the first.
    EXPECT_FALSE(
        m_xManager->activateOpened(u"fruit", dared::Tables, dared::ElementOpenMode::Design));
    // Three openings, for "fruit" and the two new queries, and a single closing even though both
    // the controller and the frame were disposed.
    EXPECT_EQ(eventNames(),
              (std::vector<std::string>{"OnSubComponentOpened", "OnSubComponentOpened",
                                        "OnSubComponentOpened", "OnSubComponentClosed"}));
    // The closing event still names the frame, although the frame is already disposed by the time
    // of this check.
    EXPECT_EQ(m_xDocument->m_aEvents.back().second, orv::Reference<frame::XFrame>(xFirst.get()));
}

TEST_F(SubComponentManagerTest, what_cannot_be_a_record_is_refused_and_leaves_none)
{
    // A document without a view, a frame that shows nothing, a controller in no frame and
    // something that is none of the three.
    rtl::Reference<Model> xViewless = new Model;
    rtl::Reference<Frame> xEmpty = new Frame;
    rtl::Reference<Controller> xFrameless = new Controller;
    // The casts choose one of the several paths to XInterface; without them the conversion to the
    // helper's parameter would be ambiguous.
    const std::vector<orv::Reference<lang::XComponent>> aRefused{
        asComponent(static_cast<frame::XModel2*>(xViewless.get())),
        asComponent(static_cast<frame::XFrame*>(xEmpty.get())),
        asComponent(static_cast<frame::XController*>(xFrameless.get()))};
    // Refusal is by exception, and the same name serves for each try, so a record left by one of
    // them would show in the check for emptiness below.
    for (const auto& xComponent : aRefused)
        EXPECT_THROW(m_xManager->registerOpened(u"x", dared::Forms, dared::ElementOpenMode::Browse,
                                                xComponent),
                     orv::RuntimeException);
    // Has XComponent, which the parameter's type asks for, and none of XFrame, XController and
    // XModel2, so the refusal must come from the manager looking at the object.
    class Plain : public cppo::WeakImplHelper<lang::XComponent>
    {
        void dispose() override {}
        void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
        void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
    };
    EXPECT_THROW(
        m_xManager->registerOpened(u"x", dared::Forms, dared::ElementOpenMode::Browse, new Plain),
        orv::RuntimeException);
    EXPECT_TRUE(m_xManager->empty());
    // No opening was announced for a component that was then refused.
    EXPECT_TRUE(m_xDocument->m_aEvents.empty());
}

// The two ways of closing treat a veto differently: closeByName() stops at it, while
// closeSubComponents() passes over it and returns false at the end.
TEST_F(SubComponentManagerTest, a_veto_keeps_its_record_and_stops_closing_by_name)
{
    rtl::Reference<Frame> xDesign = newView();
    rtl::Reference<Frame> xBrowse = newView();
    rtl::Reference<Frame> xOther = newView();
    m_xManager->registerOpened(u"fruit", dared::Tables, dared::ElementOpenMode::Design,
                               asComponent(static_cast<frame::XFrame*>(xDesign.get())));
    m_xManager->registerOpened(u"fruit", dared::Tables, dared::ElementOpenMode::Browse,
                               asComponent(static_cast<frame::XFrame*>(xBrowse.get())));
    m_xManager->registerOpened(u"veg", dared::Tables, dared::ElementOpenMode::Browse,
                               asComponent(static_cast<frame::XFrame*>(xOther.get())));
    // The designer has unsaved changes and its user cancels: the data view of the same
    // table is left open too.
    controllerOf(xDesign).m_bVeto = true;
    EXPECT_FALSE(m_xManager->closeByName(u"fruit", dared::Tables));
    // The designer was asked through suspend() and refused, so its close() must not have been
    // called.
    EXPECT_EQ(xDesign->m_nClosed, 0);
    EXPECT_EQ(xBrowse->m_nClosed, 0);
    // The data view is not even asked. This holds because the designer was registered before it
    // and its veto ends the search through the records of "fruit".
    EXPECT_EQ(controllerOf(xBrowse).m_nAsked, 0);
    EXPECT_EQ(m_xManager->size(), 3u);

    // Closing all goes on past the veto and says that something is left.
    EXPECT_FALSE(m_xManager->closeSubComponents());
    EXPECT_EQ(xBrowse->m_nClosed, 1);
    EXPECT_EQ(xOther->m_nClosed, 1);
    // Of three records the two willing views are gone and the vetoing designer's is left.
    ASSERT_EQ(m_xManager->size(), 1u);
    EXPECT_EQ(m_xManager->getOpened().front().eMode, dared::ElementOpenMode::Design);

    controllerOf(xDesign).m_bVeto = false;
    // With the veto lifted the same call succeeds, so the earlier refusal has not marked the
    // record in a lasting way.
    EXPECT_TRUE(m_xManager->closeByName(u"fruit", dared::Tables));
    EXPECT_TRUE(m_xManager->empty());
    // With nothing open there is nothing that could refuse, and the answer is true.
    EXPECT_TRUE(m_xManager->closeSubComponents());
    // Each closing was told once.
    const std::vector<std::string> aEvents = eventNames();
    // Two closings come from closeSubComponents() and one from the last closeByName(); the refused
    // attempts sent none.
    EXPECT_EQ(std::count(aEvents.begin(), aEvents.end(), "OnSubComponentClosed"), 3);
}

TEST_F(SubComponentManagerTest, a_document_in_two_views_stays_until_its_last_view_closes)
{
    rtl::Reference<Model> xForm = new Model;
    rtl::Reference<Frame> xFirstView = newView(xForm.get());
    // Connected but not current, so that the record has to begin with the first view.
    rtl::Reference<Frame> xSecondView = newView(xForm.get(), false);
    // Registered as the document: its current view is recorded.
    m_xManager->registerOpened(u"Sales/Entry", dared::Forms, dared::ElementOpenMode::Browse,
                               asComponent(static_cast<frame::XModel2*>(xForm.get())));
    ASSERT_EQ(m_xManager->size(), 1u);
    EXPECT_EQ(m_xManager->getOpened().front().xFrame,
              orv::Reference<frame::XFrame>(xFirstView.get()));
    // For a record with a document the component given out is the document, not the frame or the
    // controller of its view.
    EXPECT_EQ(m_xManager->getSubComponents()[0],
              asComponent(static_cast<frame::XModel2*>(xForm.get())));

    // The current view closes: the record follows the other view.
    xFirstView->close(true);
    // The first view took itself out of the model and left it without a current view, so the other
    // one can be found only through getControllers().
    ASSERT_EQ(m_xManager->size(), 1u);
    EXPECT_EQ(m_xManager->getOpened().front().xFrame,
              orv::Reference<frame::XFrame>(xSecondView.get()));
    // Moving the record to another view is neither a closing nor a new opening, so the document
    // hears nothing.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"OnSubComponentOpened"}));
    EXPECT_TRUE(
        m_xManager->activateOpened(u"Sales/Entry", dared::Forms, dared::ElementOpenMode::Browse));

    // The last view closes: the record goes and the document hears it once.
    xSecondView->close(true);
    // Now getControllers() has nothing left to offer, and this time the record goes.
    EXPECT_TRUE(m_xManager->empty());
    EXPECT_EQ(eventNames(),
              (std::vector<std::string>{"OnSubComponentOpened", "OnSubComponentClosed"}));
    // The model's own disposal later finds nothing more to tell.
    xForm->dispose();
    // Still the one opening and the one closing.
    EXPECT_EQ(m_xDocument->m_aEvents.size(), 2u);
}

TEST_F(SubComponentManagerTest, a_disposed_document_takes_its_record_and_the_rest_is_forgotten)
{
    rtl::Reference<Model> xReport = new Model;
    rtl::Reference<Frame> xView = newView(xReport.get());
    rtl::Reference<Frame> xDesigner = newView();
    m_xManager->registerOpened(u"Monthly", dared::Reports, dared::ElementOpenMode::Design,
                               asComponent(static_cast<frame::XModel2*>(xReport.get())));
    m_xManager->registerOpened(u"fruit", dared::Tables, dared::ElementOpenMode::Design,
                               asComponent(static_cast<frame::XFrame*>(xDesigner.get())));
    // Neither the frame nor the controller of the report is disposed here, so the record can go
    // only because the manager listens to the model itself.
    xReport->dispose();
    ASSERT_EQ(m_xManager->size(), 1u);
    EXPECT_EQ(std::string(m_xManager->getOpened().front().sName.toUtf8().getStr()), "fruit");

    // Forgotten records are not closed, and the manager no longer listens.
    m_xManager->clear();
    EXPECT_TRUE(m_xManager->empty());
    EXPECT_EQ(xDesigner->m_nClosed, 0);
    // The manager must have taken its listener off the controller and off the frame; one left
    // behind would be called when the designer closes later, for a record that no longer exists.
    EXPECT_EQ(controllerOf(xDesigner).m_aListeners.size(), 0u);
    EXPECT_EQ(xDesigner->m_aListeners.size(), 0u);
}

} // namespace subcomponenttest
} // namespace
