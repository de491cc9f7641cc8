// What a database document tells its listeners: its own events around showing, storing and
// closing, the events its windows tell, and listeners that fail or call back.
#include <dataaccess/databasedocument.hxx>

#include <office/bootstrap.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/document/DocumentEvent.hxx>
#include <com/tav/quor/document/XDocumentEventListener.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/implbase.hxx>

#include <com/tav/quor/io/IOException.hxx>

#include <gtest/gtest.h>

#include "tempdir.hxx"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace documenteventstest
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
using dataaccess::DataSourceSettings;
using dataaccess::ODatabaseDocument;
using rtl::OUString;
using Strings = std::vector<std::string>;

// Runs a real ODatabaseDocument against listeners that write down what they are told, and compares
// the whole record, in order, so that an event missing, extra or out of place fails. The fixture
// builds an office context over a temporary directory and leaves a stored document there, which
// the tests load or make anew. A test attaches listeners through listen(), drives the document by
// storing, connecting windows or closing, and then reads aHeard. Reactions set on a listener let
// it throw or call back in the middle of an event.
std::string utf8(const OUString& s)
{
    return s.toUtf8().getStr();
}

// A window's controller as the document sees it: it is only named in events.
class ShowingWindow : public cppo::WeakImplHelper<frame::XController2>
{
public:
    // The getters return empty references, so a document that asked its window for a frame, a
    // model or view data would get nothing to work with.
    orv::Reference<frame::XModel> getModel() override { return {}; }
    orv::Reference<frame::XFrame> getFrame() override { return {}; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }
    orv::Reference<com::tav::quor::awt::XWindow> getComponentWindow() override { return {}; }
    void attachFrame(const orv::Reference<frame::XFrame>&) override {}
    bool attachModel(const orv::Reference<frame::XModel>&) override { return true; }
};

// Records "name" for each event ("name@window" when told with a window) and "gone" when the
// document goes; the reaction runs after the record.
class RecordingListener : public cppo::WeakImplHelper<document::XDocumentEventListener>
{
public:
    // The entry is written before the reaction runs, so a listener whose reaction throws has still
    // recorded the event; the exception then goes on to the document.
    void documentEventOccured(const document::DocumentEvent& rEvent) override
    {
        std::string aEntry = utf8(rEvent.EventName);
        // With no m_xWindow set, an event that names a window is recorded as "@other"; an event
        // without one stays a bare name.
        if (rEvent.ViewController.is())
            aEntry += rEvent.ViewController == m_xWindow ? "@window" : "@other";
        aHeard.push_back(aEntry);
        xSource = rEvent.Source;
        aSupplement = rEvent.Supplement;
        if (aReact)
            aReact(*this);
    }
    // The reaction is not run here, and xSource is overwritten, so after a close it shows the
    // source given on disposing and not that of the last event.
    void disposing(const lang::EventObject& rSource) override
    {
        aHeard.push_back("gone");
        xSource = rSource.Source;
    }

    Strings aHeard;
    // Holds a counted reference to the document, which therefore lives at least as long as a
    // listener that has heard from it.
    orv::Reference<orv::XInterface> xSource;
    // Replaced by each event, also by an empty one: a test must read it before the next event is
    // told.
    orv::Any aSupplement;
    // Empty unless a test sets it. It gets the listener itself, so a reaction can name its
    // listener without capturing it.
    std::function<void(RecordingListener&)> aReact;
    orv::Reference<frame::XController2> m_xWindow;
};

class DatabaseDocumentEventsTest : public ::testing::Test
{
protected:
    // The order matters: the defaults file must lie in the configuration directory before the
    // context is created on it, and the context must exist before a document can be made.
    void SetUp() override
    {
        m_pDir = std::make_unique<quortest::TempDir>("dbdocevents");
        std::filesystem::create_directories(m_pDir->path() / "config" / "defaults");
        std::filesystem::copy_file(DATAACCESS_DEFAULTS_QCD,
                                   m_pDir->path() / "config" / "defaults" /
                                       "org.lumivex.Office.DataAccess.qcd");
        office::OfficeSetup setup;
        setup.configuration = OUString::fromUtf8(m_pDir->file("config"));
        m_xContext = office::createOfficeContext(setup);
        DataSourceSettings aSettings;
        // No test here connects to the data source, so the location need not exist.
        aSettings.URL = u"qdbc:flat:file:///nowhere";
        // Made and closed at once, this leaves a file at url() for the tests that begin with
        // load().
        ODatabaseDocument::createNew(m_xContext, url(), aSettings)->close();
    }
    // Also runs when SetUp() stopped early, hence the check for a context. The directory is a
    // member and goes only after this, when the context is disposed.
    void TearDown() override
    {
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    }

    // Needs m_pDir, so it may be called only once SetUp() has made the directory.
    OUString url() const { return m_pDir->url() + u"/told.odb"; }

    // The window is set before the listener is added, so that the very first event can already be
    // compared with it. The caller keeps the returned reference to read the record later.
    rtl::Reference<RecordingListener>
    listen(ODatabaseDocument& rDocument, const orv::Reference<frame::XController2>& xWindow = {})
    {
        rtl::Reference<RecordingListener> xListener(new RecordingListener);
        xListener->m_xWindow = xWindow;
        rDocument.addDocumentEventListener(xListener.get());
        return xListener;
    }

    std::unique_ptr<quortest::TempDir> m_pDir;
    orv::Reference<orv::XComponentContext> m_xContext;
};

// The first window brings "OnLoad" (or "OnNew" for a document just made), later windows
// nothing; the document's own events name the window shown last, while it lives.
TEST_F(DatabaseDocumentEventsTest, ShowingAndStoringAreToldWithTheWindow)
{
    struct Case
    {
        const char* pWhat;
        bool bNew;
        // The entry expected when the first window connects, the only one that differs between the
        // two cases.
        const char* pFirst;
    };
    // Both cases use the same url(): the second makes its document over the file that the first
    // has closed.
    for (const Case& c :
         {Case{"loaded", false, "OnLoad@window"}, Case{"made", true, "OnNew@window"}})
    {
        SCOPED_TRACE(c.pWhat);
        DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:flat:file:///nowhere";
        rtl::Reference<ODatabaseDocument> xDocument =
            c.bNew ? ODatabaseDocument::createNew(m_xContext, url(), aSettings)
                   : ODatabaseDocument::load(m_xContext, url());
        rtl::Reference<ShowingWindow> xWindow(new ShowingWindow);
        const rtl::Reference<RecordingListener> xListener = listen(*xDocument, xWindow.get());
        // Stored before any window is connected, so these two events must carry no window.
        xDocument->store();
        xDocument->connectController(xWindow.get());
        rtl::Reference<ShowingWindow> xSecond(new ShowingWindow);
        xDocument->connectController(xSecond.get());
        xDocument->store();
        // With the second window gone the first is the last one shown again, so the next store is
        // told with "@window".
        xDocument->disconnectController(xSecond.get());
        xDocument->store();
        xDocument->disconnectController(xWindow.get());
        xDocument->store();
        // Four stores give four pairs: no window yet, the second window ("@other"), the first
        // after the second left, and none after both left. Between the first two pairs stands one
        // entry for two connects, as the second window brings none.
        EXPECT_EQ(xListener->aHeard,
                  (Strings{"OnSave", "OnSaveDone", c.pFirst, "OnSave@other", "OnSaveDone@other",
                           "OnSave@window", "OnSaveDone@window", "OnSave", "OnSaveDone"}));
        // The cast picks one interface of the document as the way to XInterface; the references
        // then compare by object identity.
        EXPECT_EQ(xListener->xSource,
                  orv::Reference<orv::XInterface>(static_cast<frame::XStorable*>(xDocument.get())));

        // A window that went without saying so is named no more.
        xDocument->connectController(xSecond.get());
        // This drops the test's last reference. Had the document kept the window alive, the store
        // below would be told with "@other".
        xSecond.clear();
        xListener->aHeard.clear();
        xDocument->store();
        EXPECT_EQ(xListener->aHeard, (Strings{"OnSave", "OnSaveDone"}));
        xDocument->close();
    }
}

// As a document model, the document knows its windows, the one connected or made current
// last being current, keeps the arguments it was given and counts its locks.
TEST_F(DatabaseDocumentEventsTest, TheDocumentIsAModelOfItsWindows)
{
    DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:flat:file:///nowhere";
    rtl::Reference<ODatabaseDocument> xDocument =
        ODatabaseDocument::createNew(m_xContext, url(), aSettings);
    // The model is reached by a query from another interface, as a caller holding only the
    // storable document would do it.
    const orv::Reference<frame::XModel> xModel(static_cast<frame::XStorable*>(xDocument.get()),
                                               orv::QUERY);
    ASSERT_TRUE(xModel.is());
    EXPECT_EQ(xModel->getURL(), url());
    EXPECT_TRUE(
        xModel->attachResource(url(), {beans::PropertyValue(u"ReadOnly", 0, orv::Any(false),
                                                            beans::PropertyState_DIRECT_VALUE)}));
    // An assertion that ends the test, since the next line reads element 0.
    ASSERT_EQ(xModel->getArgs().getLength(), 1);
    EXPECT_EQ(utf8(xModel->getArgs()[0].Name), "ReadOnly");

    rtl::Reference<ShowingWindow> xFirst(new ShowingWindow);
    rtl::Reference<ShowingWindow> xSecond(new ShowingWindow);
    EXPECT_FALSE(xModel->getCurrentController().is());
    xModel->connectController(xFirst.get());
    xModel->connectController(xSecond.get());
    EXPECT_EQ(xDocument->countControllers(), 2u);
    EXPECT_EQ(xModel->getCurrentController(), orv::Reference<frame::XController>(xSecond.get()));
    xModel->setCurrentController(xFirst.get());
    EXPECT_EQ(xModel->getCurrentController(), orv::Reference<frame::XController>(xFirst.get()));
    rtl::Reference<ShowingWindow> xStranger(new ShowingWindow);
    // This window was never connected, so it cannot be made current.
    EXPECT_THROW(xModel->setCurrentController(xStranger.get()),
                 com::tav::quor::container::NoSuchElementException);
    // Disconnecting the current window hands the role to the one still connected.
    xModel->disconnectController(xFirst.get());
    EXPECT_EQ(xModel->getCurrentController(), orv::Reference<frame::XController>(xSecond.get()));

    EXPECT_FALSE(xModel->hasControllersLocked());
    // Two locks and one unlock leave a count of 1, still locked; only the second unlock brings it
    // to 0.
    xModel->lockControllers();
    xModel->lockControllers();
    xModel->unlockControllers();
    EXPECT_TRUE(xModel->hasControllersLocked());
    xModel->unlockControllers();
    EXPECT_FALSE(xModel->hasControllersLocked());
    xDocument->close();
}

// A store that fails says so after "OnSave", and its error still reaches the caller; the
// file keeps what it had.
TEST_F(DatabaseDocumentEventsTest, AFailedStoreIsToldAndStillRaised)
{
    rtl::Reference<ODatabaseDocument> xDocument = ODatabaseDocument::load(m_xContext, url());
    const rtl::Reference<RecordingListener> xListener = listen(*xDocument);
    xDocument->getDataSource()->setQuery(u"kept", {u"SELECT * FROM t", true});
    xDocument->store();
    // The settings are taken, changed and handed back. setSettings() accepts the Int8 value; it is
    // the next store that refuses it.
    DataSourceSettings aOdd = xDocument->getDataSource()->getSettings();
    aOdd.Info.emplace_back(u"Odd", 0, orv::Any(sal_Int8(3)), beans::PropertyState_DIRECT_VALUE);
    xDocument->getDataSource()->setSettings(aOdd);
    // Set after the good store, so "lost" exists in memory only; finding it in the reloaded file
    // would mean that the failed store had written something.
    xDocument->getDataSource()->setQuery(u"lost", {u"SELECT 1", true});
    EXPECT_THROW(xDocument->store(), lang::IllegalArgumentException);
    EXPECT_EQ(xListener->aHeard, (Strings{"OnSave", "OnSaveDone", "OnSave", "OnSaveFailed"}));
    xDocument->close();
    rtl::Reference<ODatabaseDocument> xAgain = ODatabaseDocument::load(m_xContext, url(), true);
    EXPECT_EQ(xAgain->getDataSource()->getQueryNames(), std::vector<OUString>{u"kept"});
    xAgain->close();
}

// Storing as and to another file is told as such, a failure too; storing "as" the document's
// own file is no save of its own.
TEST_F(DatabaseDocumentEventsTest, SavingAsAndToAnotherFileIsTold)
{
    rtl::Reference<ODatabaseDocument> xDocument = ODatabaseDocument::load(m_xContext, url());
    const rtl::Reference<RecordingListener> xListener = listen(*xDocument);
    xDocument->storeToURL(m_pDir->url() + u"/copy.odb", {});
    xDocument->storeAsURL(m_pDir->url() + u"/moved.odb", {});
    // The document already lives at moved.odb after the line above, yet the call is told as
    // "OnSaveAs" again and not as "OnSave".
    xDocument->storeAsURL(m_pDir->url() + u"/moved.odb", {});
    // The folders do not exist, so the copy fails after "OnSaveTo" was told.
    EXPECT_THROW(xDocument->storeToURL(m_pDir->url() + u"/no/such/folder/x.odb", {}),
                 com::tav::quor::io::IOException);
    EXPECT_EQ(xListener->aHeard,
              (Strings{"OnSaveTo", "OnSaveToDone", "OnSaveAs", "OnSaveAsDone", "OnSaveAs",
                       "OnSaveAsDone", "OnSaveTo", "OnSaveToFailed"}));
    xDocument->close();
}

// A listener that throws keeps neither the others nor the store from going on; one that says
// it is gone itself hears nothing more; listeners are told without the document's lock, so
// one may call the document from another thread while it is told.
TEST_F(DatabaseDocumentEventsTest, FailingAndCallingBackListenersHoldUpNothing)
{
    rtl::Reference<ODatabaseDocument> xDocument = ODatabaseDocument::load(m_xContext, url());
    const rtl::Reference<RecordingListener> xThrowing = listen(*xDocument);
    xThrowing->aReact = [](RecordingListener&) { throw orv::RuntimeException(u"refused", {}); };
    const rtl::Reference<RecordingListener> xStd = listen(*xDocument);
    xStd->aReact = [](RecordingListener&) { throw std::runtime_error("refused"); };
    const rtl::Reference<RecordingListener> xGone = listen(*xDocument);
    // The exception names the listener itself as its context, which tells the document that this
    // listener is gone, not some other object it called.
    xGone->aReact = [](RecordingListener& rSelf) {
        throw lang::DisposedException(u"gone",
                                      static_cast<document::XDocumentEventListener*>(&rSelf));
    };
    // Not attached through listen(), as it is to be added in the middle of an event.
    const rtl::Reference<RecordingListener> xLate(new RecordingListener);
    const rtl::Reference<RecordingListener> xCalling = listen(*xDocument);
    xCalling->aReact = [&](RecordingListener&)
    {
        // The entry is already recorded here, so the size is 1 at the first event and the listener
        // is added just once.
        if (xCalling->aHeard.size() > 1)
            return;
        // A second thread is needed because a recursive lock would let the notifying thread in
        // again. With the lock held during the telling, join() would wait for ever.
        std::thread aOther([&] { xDocument->addDocumentEventListener(xLate.get()); });
        aOther.join();
    };
    xDocument->getDataSource()->setQuery(u"kept", {u"SELECT * FROM t", true});
    xDocument->store();
    EXPECT_EQ(xThrowing->aHeard, (Strings{"OnSave", "OnSaveDone"}));
    EXPECT_EQ(xStd->aHeard, (Strings{"OnSave", "OnSaveDone"}));
    EXPECT_EQ(xGone->aHeard, (Strings{"OnSave"}));
    EXPECT_EQ(xCalling->aHeard, (Strings{"OnSave", "OnSaveDone"}));
    // Added while "OnSave" was being told, it misses that event and hears from the next one on.
    EXPECT_EQ(xLate->aHeard, (Strings{"OnSaveDone"}));
    xDocument->close();
    EXPECT_EQ(xGone->aHeard, (Strings{"OnSave"})) << "let go before the document closed";
    rtl::Reference<ODatabaseDocument> xAgain = ODatabaseDocument::load(m_xContext, url(), true);
    EXPECT_EQ(xAgain->getDataSource()->getQueryNames(), std::vector<OUString>{u"kept"});
    xAgain->close();
}

// Events told by others reach every listener as told, until the listener is removed; a
// closed document tells "OnUnload", lets its listeners go and takes no more.
TEST_F(DatabaseDocumentEventsTest, EventsOfOthersAreToldUntilTheDocumentCloses)
{
    rtl::Reference<ODatabaseDocument> xDocument = ODatabaseDocument::load(m_xContext, url());
    rtl::Reference<ShowingWindow> xWindow(new ShowingWindow);
    const rtl::Reference<RecordingListener> xStays = listen(*xDocument, xWindow.get());
    const rtl::Reference<RecordingListener> xLeaves = listen(*xDocument, xWindow.get());
    xDocument->notifyDocumentEvent(u"OnSubComponentOpened", xWindow.get(), orv::Any(sal_Int32(7)));
    sal_Int32 nSupplement = 0;
    // Read before the next event, whose empty supplement would replace the 7.
    EXPECT_TRUE(xLeaves->aSupplement >>= nSupplement);
    EXPECT_EQ(nSupplement, 7);
    xDocument->notifyDocumentEvent(u"OnFocus", {}, {});
    xDocument->removeDocumentEventListener(xLeaves.get());
    xDocument->notifyDocumentEvent(u"OnPrepareViewClosing", xWindow.get(), {});
    // An event without a name is refused and reaches nobody: the full record below has no entry
    // for it.
    EXPECT_THROW(xDocument->notifyDocumentEvent(OUString(), {}, {}),
                 lang::IllegalArgumentException);
    EXPECT_EQ(xLeaves->aHeard, (Strings{"OnSubComponentOpened@window", "OnFocus"}));

    xDocument->connectController(xWindow.get());
    xDocument->close();
    // Three events told from outside, then the first window's "OnLoad", then from close()
    // "OnUnload", still with the connected window, and last the disposing.
    EXPECT_EQ(xStays->aHeard,
              (Strings{"OnSubComponentOpened@window", "OnFocus", "OnPrepareViewClosing@window",
                       "OnLoad@window", "OnUnload@window", "gone"}));
    // By now this is the source passed to disposing().
    EXPECT_EQ(xStays->xSource,
              orv::Reference<orv::XInterface>(static_cast<frame::XStorable*>(xDocument.get())));
    EXPECT_THROW(xDocument->notifyDocumentEvent(u"OnFocus", {}, {}), lang::DisposedException);
    EXPECT_THROW(xDocument->addDocumentEventListener(xStays.get()), lang::DisposedException);
    // A second close is allowed and tells nothing: the record stays at its six entries.
    xDocument->close();
    EXPECT_EQ(xStays->aHeard.size(), 6u) << "closed once";
}

} // namespace documenteventstest
