// A single-document controller in a frame, as the office makes one: initialised with its frame
// and data source, its view in the frame's window, menus through the frame's layout manager,
// commands dispatched and their states heard on the toolkit's virtual clock; connections to
// dBASE and flat-text data sources through the data source connector, with the error dialog
// (answered by the test's script) for sources that are not there.
#include <controller/dataview.hxx>
#include <misc/dbuitools.hxx>
#include <misc/dsconnector.hxx>
#include <controller/singledoccontroller.hxx>

#include "controllerframe.hxx"
#include "dbfrontoffice.hxx"
#include "dbfwriter.hxx"
#include "silentmodel.hxx"
#include "stubconnection.hxx"
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <com/tav/quor/document/XScriptInvocationContext.hxx>
#include <com/tav/quor/document/XEmbeddedScripts.hxx>
#include <com/tav/quor/qdbc/XDataSource.hxx>
#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include "tempdir.hxx"

#include <appframe/docfilt.hxx>
#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <com/tav/quor/util/XNumberFormatter.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/silentproperties.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <dbcommon/dbtools.hxx>
#include <itemstore/numfmtsupplier.hxx>
#include <office/bootstrap.hxx>
#include <office/resource.hxx>
#include <osl/file.h>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;
using rtl::OUString;

using quortest::arg;
using quortest::fileUrlOf;
using quortest::ou;
using quortest::utf8;

// Sets just the Complete part of the address and leaves the parsed parts empty, so the commands in
// these tests are told apart by their full text, such as ".orv:Undo".
util::URL url(const char16_t* p)
{
    util::URL a;
    a.Complete = p;
    return a;
}

using quortest::LayoutManager;
using quortest::TestFrame;
using Listener = quortest::StatusListener;

// A view that records the area it is given instead of laying out a document in it.
// TestController::Construct installs it, which is why tests may cast getView() of such a
// controller to TestView.
class TestView : public dared::ODataView
{
public:
    using ODataView::ODataView;
    Rectangle m_aDocumentArea;

protected:
    // Keeps a copy of the area left for the document and does not change rPlayground, although the
    // reference would allow it. In a view of 400 by 300 the recorded area begins at 3 and is 297
    // high, so the separator has taken 3 pixels from the top.
    void resizeDocumentView(Rectangle& rPlayground) override { m_aDocumentArea = rPlayground; }
};

// The concrete controller the tests drive: it brings its own view, four commands and a fixed
// title. Its end takes two steps in a fixed order, dispose() and then dropView(), because the base
// class does not delete the view on dispose.
class TestController : public dared::OSingleDocumentController
{
public:
    using OSingleDocumentController::OSingleDocumentController;

    // The view is created and set before the base class's Construct runs, so getView() already
    // answers with it while the base does its part. pParent becomes the view's parent window,
    // which means the view has to be deleted before that window is.
    bool Construct(Window* pParent) override
    {
        setView(new TestView(pParent, *this, getORB()));
        return OSingleDocumentController::Construct(pParent);
    }
    /** The view is the controller's to delete, after the controller is done with it. */
    void dropView()
    {
        // Deleting a null view does nothing, so this may also be called when the view is already
        // gone. The pointer is reset straight after, so getView() answers null rather than a dead
        // window.
        delete getView();
        setView(nullptr);
    }

protected:
    // The base class's commands are described first and these four are added to them. A command
    // has to be described here before a listener can be told its state; Save is described with no
    // behaviour behind it, and its listener accordingly hears "off".
    void describeSupportedFeatures() override
    {
        OSingleDocumentController::describeSupportedFeatures();
        implDescribeSupportedFeature(".orv:CloseWin", ID_CLOSE_WIN);
        implDescribeSupportedFeature(".orv:Undo", ID_UNDO, 2);
        implDescribeSupportedFeature(".orv:Redo", ID_REDO, 2);
        implDescribeSupportedFeature(".orv:Save", ID_SAVE, 5);
    }
    // The fixed part of the title that this controller supplies; getTitle() is expected to give
    // the same "fruit" for a controller opened on a data source.
    OUString getPrivateTitle() const override { return OUString(u"fruit"); }
};

// A text edit that can be taken back.
class TypingAction : public QfxUndoAction
{
public:
    // Creating the action performs the typing, so the text has already changed when the action is
    // handed to the undo manager, and Redo is for later repeats. The action keeps a reference to
    // the caller's string, which must still exist whenever Undo or Redo runs.
    TypingAction(std::string& rText, std::string aTyped)
        : m_rText(rText), m_aTyped(std::move(aTyped))
    {
        m_rText += m_aTyped;
    }
    // Cuts as many characters off the end as were typed, without comparing them. This gives the
    // old text back only while the typed part is still the tail: "plum" of length 4 loses 4
    // characters and leaves the empty string.
    void Undo() override { m_rText.resize(m_rText.size() - m_aTyped.size()); }
    void Redo() override { m_rText += m_aTyped; }
    // This text ends up in the state the listeners hear, as in "Undo: Typing" and "Redo: Typing".
    OUString GetComment() const override { return OUString(u"Typing"); }

private:
    std::string& m_rText;
    std::string m_aTyped;
};

using Strings = std::vector<std::string>;

// The tests share one office context and one folder of table files, made once for the suite, while
// window, frame, database context and controller are made afresh for each test. A test that wants
// a controller in m_xFrame usually calls open(), and TearDown takes it down again.
class DocumentControllerTest : public quortest::DatabaseOfficeTest
{
protected:
    // Runs once before the first test of the suite. The two tables are meant to be read and not
    // changed, since later tests rely on the same rows.
    static void SetUpTestSuite()
    {
        startOffice("dbfront", DATAACCESS_DEFAULTS_QCD,
                    {u"libdbasedrv.so", u"libflatdrv.so", u"libnumberformats.so"});
        ASSERT_TRUE(s_xContext.is());

        // The dBASE table is written byte by byte, apart from the driver that reads it.
        std::filesystem::create_directories(s_pDir->file("dbase"));
        // Two rows here against three in the flat file: the row "fig" exists only in the flat
        // source, so a query that finds it proves which source was reached.
        const std::vector<std::vector<std::string>> aRows{{"1", "pear"}, {"2", "apple"}};
        // Each column is given as name, type, width and decimals: ID is a number of 5 digits
        // without decimals, NAME is text of 20 characters. The writer asks the callback for the
        // rows by index, so the callback must return its values in the order of the columns.
        rpttest::writeDbf(s_pDir->file("dbase/fruit.dbf"),
                          {{"ID", 'N', 5, 0}, {"NAME", 'C', 20, 0}}, aRows.size(),
                          [&](size_t i) { return aRows[i]; });
        std::filesystem::create_directories(s_pDir->file("flat"));
        // The first line holds the column names and the semicolon separates the fields, so "SELECT
        // NAME FROM fruit" yields pear, apple and fig.
        quortest::writeFile(s_pDir->file("flat/fruit.csv"), "ID;NAME\n1;pear\n2;apple\n3;fig\n");
    }

    void SetUp() override
    {
        // Application state and the dialog script are global to the process. They are reset before
        // the first window is made, so that neither posted events nor unanswered dialog answers of
        // an earlier test reach this one.
        Application::ImplResetForTest();
        ModalScript::Reset();
        // The window comes before the frame because the frame is given a plain pointer to it and
        // does not own it. Its size of 400 by 300 is the one the layout check of the view uses
        // again.
        m_pContainer = std::make_unique<WorkWindow>(nullptr);
        m_pContainer->SetPosSizePixel(Point(0, 0), Size(400, 300));
        m_pContainer->Show();
        m_xFrame = new TestFrame(m_pContainer.get());
        m_pDatabases = std::make_unique<dataaccess::ODatabaseContext>(s_xContext);
    }
    void TearDown() override
    {
        // Tests that end their controller themselves clear the reference, and the block is skipped
        // for them. Others have called dispose() but kept the reference, so dispose() may run a
        // second time here and has to tolerate it.
        if (m_xController.is())
        {
            m_xController->dispose();
            m_xController->dropView();
            m_xController.clear();
        }
        // The view is a child of this window, so the window goes only after dropView() has deleted
        // the view.
        m_pContainer.reset();
        ModalScript::Reset();
        Application::ImplResetForTest();
    }

    // The folder is not looked at here, so a source for a folder that does not exist can be made
    // as well; the failure comes when something connects to it. The tests of driver errors use it
    // that way.
    static rtl::Reference<dataaccess::ODataSource> dbaseSource(const std::string& rFolder)
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:dbase:" + fileUrlOf(rFolder);
        return new dataaccess::ODataSource(s_xContext, aSettings);
    }
    static rtl::Reference<dataaccess::ODataSource> flatSource()
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:flat:" + fileUrlOf(s_pDir->file("flat"));
        // Tells the driver which files of the folder are tables, so that fruit.csv is found under
        // the table name fruit.
        aSettings.Info.push_back(arg(u"Extension", orv::Any(OUString(u"csv"))));
        return new dataaccess::ODataSource(s_xContext, aSettings);
    }

    /** Initialises a controller in the test's frame with these arguments and the frame. */
    void open(std::vector<beans::PropertyValue> aArgs)
    {
        // The controller is stored in the member before it is initialised. Should initialize()
        // throw, TearDown still finds the controller and disposes it.
        m_xController = new TestController(s_xORB);
        // The frame is put in front of the test's own arguments, so a caller passes just what it
        // wants to vary, such as DataSource, ActiveConnection or Preview.
        aArgs.insert(aArgs.begin(),
                     arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get()))));
        orv::Sequence<orv::Any> aSeq(sal_Int32(aArgs.size()));
        // initialize() takes a sequence of Any, so each named value is wrapped in one of its own,
        // in the same order.
        for (size_t i = 0; i < aArgs.size(); ++i)
            aSeq[sal_Int32(i)] <<= aArgs[i];
        m_xController->initialize(aSeq);
        // The frame was already among the arguments and is now attached explicitly too. Attaching
        // the same frame again must not register a second listener; the first test checks that the
        // frame has exactly one.
        m_xController->attachFrame(m_xFrame.get());
    }

    // Runs the query and returns the first column of its rows as UTF-8, in the order the result
    // set delivers them. No row gives an empty list. The queries have no ORDER BY, so the expected
    // names stand in the order of the table file.
    static std::vector<std::string> names(const orv::Reference<qdbc::XConnection>& xConnection,
                                          const char16_t* pSQL)
    {
        std::vector<std::string> aNames;
        orv::Reference<qdbc::XResultSet> xRows = xConnection->createStatement()->executeQuery(pSQL);
        // The same result set seen through its row interface: next() on xRows moves the row that
        // xRow reads. The first next() is needed before any value is read, because a result set
        // starts in front of its first row.
        orv::Reference<qdbc::XRow> xRow(xRows, orv::QUERY);
        while (xRows->next())
            aNames.push_back(utf8(xRow->getString(1)));
        return aNames;
    }

    // The window that stands for the frame's container. The frame and the view hold plain pointers
    // to it, so this member decides how long those pointers are good.
    std::unique_ptr<WorkWindow> m_pContainer;
    rtl::Reference<TestFrame> m_xFrame;
    std::unique_ptr<dataaccess::ODatabaseContext> m_pDatabases;
    rtl::Reference<TestController> m_xController;
};

TEST_F(DocumentControllerTest, OpensInItsFrameWithViewMenusAndConnection)
{
    rtl::Reference<dataaccess::ODataSource> xSource = dbaseSource(s_pDir->file("dbase"));
    // A data source is given but no connection, so the controller has to connect by itself during
    // initialisation.
    open({arg(u"DataSource", orv::Any(orv::Reference<qdbc::XDataSource>(xSource.get())))});

    // The view fills the frame's window below the separator.
    auto* pView = static_cast<TestView*>(m_xController->getView());
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetParent(), m_pContainer.get());
    EXPECT_TRUE(pView->IsVisible());
    EXPECT_TRUE(pView->IsInputEnabled());
    EXPECT_TRUE(pView->isSeparatorEnabled());
    // A size set explicitly makes the view lay itself out, which fills m_aDocumentArea for the two
    // checks that follow: 3 for the separator plus 297 for the document are the 300 given here.
    pView->SetPosSizePixel(Point(0, 0), Size(400, 300));
    EXPECT_EQ(pView->m_aDocumentArea.Top(), 3);
    EXPECT_EQ(pView->m_aDocumentArea.GetHeight(), 297);
    EXPECT_EQ(pView->getFrame(), orv::Reference<frame::XFrame>(m_xFrame.get()));

    // Menu bar and tool bar come in one lock of the layout manager.
    EXPECT_EQ(m_xFrame->m_xLayouter->m_aLog, (Strings{"+menubar@1", "+toolbar@1", "layout"}));
    ASSERT_EQ(m_xFrame->m_aListeners.size(), 1u);

    // The frame's activation is tracked.
    EXPECT_FALSE(m_xController->isFrameActive());
    // The controller learns of its activation only through its frame listener: it counts as
    // inactive until the frame reports activation, and again as soon as the frame reports that it
    // is being deactivated.
    m_xFrame->fire(frame::FrameAction_FRAME_ACTIVATED);
    EXPECT_TRUE(m_xController->isFrameActive());
    m_xFrame->fire(frame::FrameAction_FRAME_DEACTIVATING);
    EXPECT_FALSE(m_xController->isFrameActive());

    // Connected to the dBASE folder, whose table the connection reads.
    ASSERT_TRUE(m_xController->isConnected());
    EXPECT_TRUE(m_xController->getMetaData().is());
    EXPECT_EQ(names(m_xController->getConnection(), u"SELECT NAME FROM fruit"),
              (Strings{"pear", "apple"}));
    EXPECT_EQ(utf8(m_xController->getTitle()), "fruit");
    // A successful connect must not show any dialog; one shown on the way would be recorded here.
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

// Given only a connection of a data source, the controller takes the data source as the
// connection's parent; the connection stays its giver's.
TEST_F(DocumentControllerTest, AConnectionAloneBringsItsDataSource)
{
    rtl::Reference<dataaccess::ODataSource> xSource = dbaseSource(s_pDir->file("dbase"));
    // The test makes this connection and therefore has to close it at the end; the controller
    // merely borrows it.
    const orv::Reference<qdbc::XConnection> xConnection = xSource->connect();
    open({arg(u"ActiveConnection", orv::Any(xConnection))});
    ASSERT_TRUE(m_xController->isConnected());
    // The controller must work on the very connection it was given, not on a second one to the
    // same source.
    EXPECT_EQ(m_xController->getConnection(), xConnection);
    ASSERT_TRUE(m_xController->haveDataSource());
    EXPECT_EQ(m_xController->getDataSource(),
              orv::Reference<qdbc::XDataSource>(static_cast<qdbc::XDataSource*>(xSource.get())));
    EXPECT_EQ(names(m_xController->getConnection(), u"SELECT NAME FROM fruit WHERE ID = 2"),
              Strings{"apple"});
    // a number formatter over the data source's formats
    const orv::Reference<beans::XPropertySet> xSourceProps(
        static_cast<qdbc::XDataSource*>(xSource.get()), orv::QUERY_THROW);
    // The formatter must use the supplier the data source itself offers as a property, so formats
    // added there are seen in the controller too. As a check of the formats, 0.5 under key 10
    // comes out as "50%".
    ASSERT_TRUE(m_xController->getNumberFormatter().is());
    EXPECT_EQ(m_xController->getNumberFormatter()->getNumberFormatsSupplier(),
              orv::Reference<util::XNumberFormatsSupplier>(
                  xSourceProps->getPropertyValue(u"NumberFormatsSupplier"), orv::QUERY));
    EXPECT_EQ(utf8(m_xController->getNumberFormatter()->convertNumberToString(10, 0.5)), "50%");
    // The controller is ended here and not in TearDown, because the question is whether the
    // connection survives it. Clearing the reference makes TearDown skip its own clean-up.
    m_xController->dispose();
    m_xController->dropView();
    m_xController.clear();
    EXPECT_FALSE(xConnection->isClosed()) << "closed a connection the controller was given";
    xConnection->close();
}

// Three ways to fail, each further along: no frame at all, a frame without a window, and a proper
// frame with nothing to connect to. After each one the caller must find an exception and no view.
TEST_F(DocumentControllerTest, InitialisationFailuresLeaveNoView)
{
    struct Case
    {
        const char* name;
        bool bFrame;
        bool bWindow;
        const char* message;
    };
    // The first case passes no arguments and is refused with "need a frame". The second passes a
    // frame made over a null window, so the frame is accepted and the parent window is what is
    // lacking.
    for (const Case& c : {Case{"no frame", false, false, "need a frame"},
                          Case{"no window", true, false, "Parent window is null"}})
    {
        SCOPED_TRACE(c.name);
        rtl::Reference<TestController> xController = new TestController(s_xORB);
        rtl::Reference<TestFrame> xFrame = new TestFrame(nullptr);
        orv::Sequence<orv::Any> aArgs;
        if (c.bFrame)
            aArgs = {
                orv::Any(arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(xFrame.get()))))};
        try
        {
            // The line after this call is reached only when nothing was thrown, so a silent
            // success is reported as a failure of the test.
            xController->initialize(aArgs);
            ADD_FAILURE() << "initialised";
        }
        catch (const orv::Exception& e)
        {
            EXPECT_EQ(utf8(e.Message), c.message);
        }
        EXPECT_EQ(xController->getView(), nullptr);
        // The controller still has to be disposed after a failed initialisation. dropView() is not
        // needed, since the view was just found to be null.
        xController->dispose();
    }

    // A data source that cannot be reached: no question to the user, no box, and the caller
    // gets the failure with the view gone.
    rtl::Reference<TestController> xController = new TestController(s_xORB);
    try
    {
        // The frame has a window here, but neither a data source nor a connection is named, so
        // initialisation gets past the window and fails for want of a connection. The exception is
        // expected to carry an empty message.
        xController->initialize(
            {orv::Any(arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get()))))});
        ADD_FAILURE() << "initialised without a connection";
    }
    catch (const orv::Exception& e)
    {
        EXPECT_TRUE(e.Message.isEmpty());
    }
    EXPECT_EQ(xController->getView(), nullptr);
    // A view that was built and then merely forgotten would still be a child of the window.
    // Counting the children shows that it was destroyed and not just unset.
    EXPECT_EQ(m_pContainer->GetChildCount(), 0);
    xController->dispose();
}

TEST_F(DocumentControllerTest, PreviewDisablesInputWhateverItsValue)
{
    // Preview is passed with the value false, and input is disabled all the same: the controller
    // goes by the presence of the argument, not by its value. A caller that wants an editable view
    // has to leave the argument out.
    open({arg(u"ActiveConnection",
              orv::Any(orv::Reference<qdbc::XConnection>(flatSource()->connect()))),
          arg(u"Preview", orv::Any(false))});
    ASSERT_NE(m_xController->getView(), nullptr);
    EXPECT_FALSE(m_xController->getView()->IsInputEnabled());
}

TEST_F(DocumentControllerTest, UndoAndRedoStatesFollowTheCommands)
{
    open({arg(u"ActiveConnection",
              orv::Any(orv::Reference<qdbc::XConnection>(flatSource()->connect())))});
    rtl::Reference<Listener> xListener = new Listener;
    // Registering tells a listener the current state at once, without waiting for posted events.
    // The one listener is registered for three commands, so it hears three states now and is told
    // of the disposal three times at the end.
    m_xController->addStatusListener(xListener.get(), url(u".orv:Undo"));
    m_xController->addStatusListener(xListener.get(), url(u".orv:Redo"));
    m_xController->addStatusListener(xListener.get(), url(u".orv:Save"));
    // Save is described here but served by no derived controller: it has no behaviour.
    EXPECT_EQ(xListener->take(), (Strings{".orv:Undo off", ".orv:Redo off", ".orv:Save off"}));

    std::string aText;
    // Adding the action marks the document as modified immediately, while the command states are
    // only invalidated. The listener therefore hears nothing until the posted event has run.
    m_xController->addUndoActionAndInvalidate(new TypingAction(aText, "plum"));
    EXPECT_TRUE(m_xController->isModified());
    // Heard when the posted invalidation runs.
    EXPECT_TRUE(xListener->take().empty());
    Application::ProcessPending();
    // Only the change is reported: Undo has become available, while Redo was off before and still
    // is, so nothing is said about it.
    EXPECT_EQ(xListener->take(), Strings{".orv:Undo on 'Undo: Typing'"});

    // The command itself works synchronously, and the text is already empty when dispatch()
    // returns. Only the news about the states takes the way over the posted event.
    m_xController->dispatch(url(u".orv:Undo"), {});
    EXPECT_EQ(aText, "");
    Application::ProcessPending();
    // In both directions the command that has just become available is reported first and the one
    // that went off second, so the expected lists are not simply the same order with other values.
    EXPECT_EQ(xListener->take(), (Strings{".orv:Redo on 'Redo: Typing'", ".orv:Undo off"}));

    m_xController->dispatch(url(u".orv:Redo"), {});
    EXPECT_EQ(aText, "plum");
    Application::ProcessPending();
    EXPECT_EQ(xListener->take(), (Strings{".orv:Undo on 'Undo: Typing'", ".orv:Redo off"}));

    // A read-only document offers neither.
    m_xController->setEditable(false);
    EXPECT_FALSE(m_xController->isCommandEnabled(u".orv:Undo"));
    // Besides reporting the command as disabled, the controller must ignore it when it is
    // dispatched anyway. An action that could be undone does exist at this point, so "plum" would
    // vanish if the check were left to the menus.
    m_xController->dispatch(url(u".orv:Undo"), {});
    EXPECT_EQ(aText, "plum");

    // Disposal tells each registration once.
    m_xController->dispose();
    EXPECT_EQ(xListener->m_nDisposings, 3);
}

TEST_F(DocumentControllerTest, CloseWinClosesTheFrameLaterUnlessDisposed)
{
    open({arg(u"ActiveConnection",
              orv::Any(orv::Reference<qdbc::XConnection>(flatSource()->connect())))});
    // Closing is posted and not done inside the dispatch, so the frame is still untouched when the
    // call returns. The frame notes one close, with the value false, once the posted event has
    // run.
    m_xController->dispatch(url(u".orv:CloseWin"), {});
    EXPECT_TRUE(m_xFrame->m_aCloses.empty());
    Application::ProcessPending();
    EXPECT_EQ(m_xFrame->m_aCloses, (std::vector<bool>{false}));

    m_xController->dispatch(url(u".orv:CloseWin"), {});
    // Disposed between the command and its event: the pending close must be dropped, or it would
    // run on a controller that has ended. The count of closes stays at 1, and the frame has lost
    // its listener.
    m_xController->dispose();
    Application::ProcessPending();
    EXPECT_EQ(m_xFrame->m_aCloses.size(), 1u);
    EXPECT_TRUE(m_xFrame->m_aListeners.empty());
}

TEST_F(DocumentControllerTest, LostConnectionAsksToReconnect)
{
    rtl::Reference<dataaccess::ODataSource> xSource = flatSource();
    open({arg(u"DataSource", orv::Any(orv::Reference<qdbc::XDataSource>(xSource.get())))});
    ASSERT_TRUE(m_xController->isConnected());
    // The first connection is kept, so it can be disposed from outside as a lost one would be and
    // later be compared with its replacement.
    orv::Reference<qdbc::XConnection> xFirst = m_xController->getConnection();

    // Yes: a new connection to the same data source.
    ModalScript::PushAnswer(RET_YES);
    // Disposing the connection tells the controller at once, and the question appears inside this
    // very call. That is why the answer has to be pushed beforehand.
    orv::Reference<lang::XComponent>(xFirst, orv::QUERY_THROW)->dispose();
    // The record of dialogs grows through the whole test, so the expected counts are running
    // totals: 1 after the first loss, 2 after the refusal and 3 after the explicit reconnect.
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aKind), "QueryBox");
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage),
              "The connection to the database has been lost. Do you want to reconnect?");
    ASSERT_TRUE(m_xController->isConnected());
    EXPECT_NE(m_xController->getConnection(), xFirst);
    EXPECT_EQ(names(m_xController->getConnection(), u"SELECT NAME FROM fruit"),
              (Strings{"pear", "apple", "fig"}));

    // No: the controller stays without one.
    ModalScript::PushAnswer(RET_NO);
    // The connection disposed here is the replacement, since the first one is already gone. After
    // the answer No the metadata must be gone too, because it belonged to the lost connection.
    orv::Reference<lang::XComponent>(m_xController->getConnection(), orv::QUERY_THROW)->dispose();
    EXPECT_EQ(ModalScript::GetShown().size(), 2u);
    EXPECT_FALSE(m_xController->isConnected());
    EXPECT_FALSE(m_xController->getMetaData().is());

    // Suspended, a lost connection is dropped without a question.
    ModalScript::PushAnswer(RET_YES);
    // Asks again although the user has refused before, and connects on Yes. This gives the last
    // step a live connection to lose.
    ASSERT_TRUE(m_xController->ensureConnected(true));
    EXPECT_EQ(ModalScript::GetShown().size(), 3u);
    // From here on the controller may no longer put a question to the user. The total therefore
    // stays at 3 when the connection goes, and the controller simply ends up unconnected.
    m_xController->suspend(true);
    orv::Reference<lang::XComponent>(m_xController->getConnection(), orv::QUERY_THROW)->dispose();
    EXPECT_EQ(ModalScript::GetShown().size(), 3u);
    EXPECT_FALSE(m_xController->isConnected());
}

TEST_F(DocumentControllerTest, ConnectorConnectsToFileDataSources)
{
    dared::ODataSourceConnectHelper aConnector(s_xORB, m_pContainer.get());
    for (const auto& xSource : {dbaseSource(s_pDir->file("dbase")), flatSource()})
    {
        dbtools::SQLExceptionInfo aError;
        // Because an error target is passed, a failure would be returned in aError and not shown.
        // The message of the assertion below describes that error, should there be one.
        orv::Reference<qdbc::XConnection> xConnection =
            aConnector.connect(orv::Reference<qdbc::XDataSource>(xSource.get()), &aError);
        ASSERT_TRUE(xConnection.is()) << utf8(dared::describeSQLError(aError));
        EXPECT_FALSE(aError.isValid());
        // The row with ID 2 is "apple" in both tables, so the same query serves both drivers.
        EXPECT_EQ(names(xConnection, u"SELECT NAME FROM fruit WHERE ID = 2"), Strings{"apple"});
        xConnection->close();
    }

    // A registered name reaches the data source of its document.
    const std::string sDocument = s_pDir->file("fruit.odb");
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:flat:" + fileUrlOf(s_pDir->file("flat"));
    aSettings.Info.push_back(arg(u"Extension", orv::Any(OUString(u"csv"))));
    // Creates the document file with the settings of the flat source stored in it; the name
    // registered next points at this file and not at the source itself.
    dataaccess::ODatabaseDocument::createNew(s_xContext, fileUrlOf(sDocument), aSettings);
    m_pDatabases->registerDatabaseLocation(u"Fruit", fileUrlOf(sDocument));
    // The fourth argument is the database context in which names are looked up. The helper without
    // it, used above, is handed data source objects directly.
    dared::ODataSourceConnectHelper aByName(s_xORB, m_pContainer.get(), OUString(),
                                            m_pDatabases.get());
    orv::Reference<qdbc::XConnection> xConnection = aByName.connect(u"Fruit", nullptr);
    ASSERT_TRUE(xConnection.is());
    // ID 3 exists in the flat table alone, so "fig" proves that the name led to the document's own
    // source.
    EXPECT_EQ(names(xConnection, u"SELECT NAME FROM fruit WHERE ID = 3"), Strings{"fig"});
    xConnection->close();
    // The registration is taken back at the end of the test, so the name does not stand for this
    // file any longer.
    m_pDatabases->revokeDatabaseLocation(u"Fruit");
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(DocumentControllerTest, MissingFolderShowsTheDriversErrorWithItsState)
{
    const std::string sMissing = s_pDir->file("no-such-folder");
    rtl::Reference<dataaccess::ODataSource> xSource = dbaseSource(sMissing);

    // Handed back: no dialog.
    dared::ODataSourceConnectHelper aConnector(s_xORB, m_pContainer.get());
    dbtools::SQLExceptionInfo aError;
    EXPECT_FALSE(
        aConnector.connect(orv::Reference<qdbc::XDataSource>(xSource.get()), &aError).is());
    ASSERT_TRUE(aError.isValid());
    const qdbc::SQLException* pError = aError.getException();
    const std::string sURL = utf8(fileUrlOf(sMissing));
    // The error arrives as a chain: the driver's message with its state at the top and the reason
    // below it. describeSQLError() writes the message, then the state, then the text of the next
    // exception, each on its own line.
    EXPECT_EQ(utf8(pError->Message), "The connection URL " + sURL + " is not valid.");
    EXPECT_EQ(utf8(pError->SQLState), "S1000");
    EXPECT_EQ(utf8(dared::describeSQLError(aError)), "The connection URL " + sURL +
                                                         " is not valid.\nSQL state: S1000\n" +
                                                         "The folder does not exist.");
    EXPECT_TRUE(ModalScript::GetShown().empty());

    // Shown, after the caller's context.
    ModalScript::PushAnswer(RET_OK);
    // The third argument is the caller's own description of what was being tried. It becomes the
    // first line of the dialog, above the text that describeSQLError() gives for the same error.
    dared::ODataSourceConnectHelper aShowing(s_xORB, m_pContainer.get(),
                                             OUString(u"Opening the table fruit failed."));
    // With a null error target the failure has to go to the user, so this call shows the dialog
    // that the earlier call avoided, and the answer pushed above is used up by it.
    EXPECT_FALSE(aShowing.connect(orv::Reference<qdbc::XDataSource>(xSource.get()), nullptr).is());
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    const ModalRecord& rBox = ModalScript::GetShown()[0];
    EXPECT_EQ(utf8(rBox.aKind), "ErrorBox");
    EXPECT_EQ(utf8(rBox.aTitle), "Database Error");
    EXPECT_EQ(utf8(rBox.aMessage),
              "Opening the table fruit failed.\nThe connection URL " + sURL +
                  " is not valid.\nSQL state: S1000\nThe folder does not exist.");
}

TEST_F(DocumentControllerTest, MissingDocumentIsToldWithItsPath)
{
    const std::string sDocument = s_pDir->file("gone.odb");
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:flat:" + fileUrlOf(s_pDir->file("flat"));
    dataaccess::ODatabaseDocument::createNew(s_xContext, fileUrlOf(sDocument), aSettings);
    m_pDatabases->registerDatabaseLocation(u"Gone", fileUrlOf(sDocument));
    // The file is removed after it was registered, so the name is still known but leads to
    // nothing. That is a different case from a name nobody registered, which is tried further
    // down.
    std::filesystem::remove(sDocument);

    dbtools::SQLExceptionInfo aError;
    // Both a vanished document and an unknown name give an empty data source. A caller tells them
    // apart by the error, which is set for the first and left invalid for the second.
    EXPECT_FALSE(
        dared::GetDataSourceByName(u"Gone", m_pContainer.get(), m_pDatabases.get(), &aError).is());
    ASSERT_TRUE(aError.isValid());
    EXPECT_EQ(utf8(aError.getException()->Message),
              "The file \"" + sDocument + "\" does not exist.");
    EXPECT_FALSE(std::filesystem::exists(sDocument)) << "looking made no file";

    // An unknown name is no error.
    dbtools::SQLExceptionInfo aNone;
    EXPECT_FALSE(
        dared::GetDataSourceByName(u"Unknown", m_pContainer.get(), m_pDatabases.get(), &aNone)
            .is());
    EXPECT_FALSE(aNone.isValid());

    // Through the connector, without a target: the dialog.
    ModalScript::PushAnswer(RET_OK);
    dared::ODataSourceConnectHelper aConnector(s_xORB, m_pContainer.get(), OUString(),
                                               m_pDatabases.get());
    // The connector applies the same rule to names as to data source objects: without an error
    // target the lookup's error is shown to the user, with the same text the function returned
    // above.
    EXPECT_FALSE(aConnector.connect(u"Gone", nullptr).is());
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage),
              "The file \"" + sDocument + "\" does not exist.");
    m_pDatabases->revokeDatabaseLocation(u"Gone");
}

TEST_F(DocumentControllerTest, PasswordWithoutInteractionHandlerIsAMissingService)
{
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:flat:" + fileUrlOf(s_pDir->file("flat"));
    // The source demands a password and none is stored, so connecting needs someone to ask. This
    // fixture starts no component that provides an interaction handler.
    aSettings.IsPasswordRequired = true;
    rtl::Reference<dataaccess::ODataSource> xSource =
        new dataaccess::ODataSource(s_xContext, aSettings);
    // An answer is prepared although an error target is passed below. The lack of a service is not
    // an error of the database, so it goes to the user as a dialog and the target stays invalid.
    ModalScript::PushAnswer(RET_OK);
    dared::ODataSourceConnectHelper aConnector(s_xORB, m_pContainer.get());
    dbtools::SQLExceptionInfo aError;
    EXPECT_FALSE(
        aConnector.connect(orv::Reference<qdbc::XDataSource>(xSource.get()), &aError).is());
    EXPECT_FALSE(aError.isValid());
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    // Just the name of the service is looked for, so the wording around it may change without
    // breaking the test.
    EXPECT_NE(utf8(ModalScript::GetShown()[0].aMessage).find("com.tav.quor.qdb.InteractionHandler"),
              std::string::npos);
}

// Counts the requests it is asked and answers none: the person gave up.
class CountingHandler : public cppo::WeakImplHelper<com::tav::quor::task::XInteractionHandler>
{
public:
    // Counts the request and selects none of its continuations, which the asking side has to take
    // as giving up. No connection can come of it.
    void handle(const orv::Reference<com::tav::quor::task::XInteractionRequest>&) override
    {
        ++m_nAsked;
    }
    int m_nAsked = 0;
};

// The handler a database document was loaded with asks for the missing password, before the
// office's own service.
TEST_F(DocumentControllerTest, TheDocumentsInteractionHandlerAsksForThePassword)
{
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:flat:" + fileUrlOf(s_pDir->file("flat"));
    aSettings.IsPasswordRequired = true;
    const rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
        dataaccess::ODatabaseDocument::createNew(
            s_xContext, fileUrlOf(s_pDir->file("password.odb")), aSettings);
    rtl::Reference<CountingHandler> xHandler = new CountingHandler;
    // The handler is passed as part of the document's loading arguments, under the name
    // InteractionHandler. The data source finds it through its document, so the connector is given
    // nothing about it.
    xDocument->attachResource(
        xDocument->getURL(),
        {beans::PropertyValue(
            u"InteractionHandler", 0,
            orv::Any(orv::Reference<com::tav::quor::task::XInteractionHandler>(xHandler.get())),
            beans::PropertyState_DIRECT_VALUE)});
    dared::ODataSourceConnectHelper aConnector(s_xORB, m_pContainer.get());
    dbtools::SQLExceptionInfo aError;
    EXPECT_FALSE(
        aConnector
            .connect(orv::Reference<qdbc::XDataSource>(xDocument->getDataSource().get()), &aError)
            .is());
    // Asked exactly once: a request left unanswered must not be repeated. No dialog may follow
    // either, because the one seen in the previous test would mean that the document's handler had
    // been passed over.
    EXPECT_EQ(xHandler->m_nAsked, 1);
    EXPECT_TRUE(ModalScript::GetShown().empty()) << "the office's handler was looked for";
    xDocument->close();
}

// A connection that reports warnings from its connect until they are cleared.
class WarningConnection : public quortest::StubConnection<qdbc::XWarningsSupplier>
{
public:
    // Gives a single warning until clearWarnings() has been called and an empty Any afterwards.
    // The state 01000 is the SQL standard's general warning, so the connect counts as successful.
    orv::Any getWarnings() override
    {
        return m_bCleared ? orv::Any()
                          : orv::Any(qdbc::SQLWarning(u"the charset was guessed", {}, u"01000", 0,
                                                      orv::Any()));
    }
    void clearWarnings() override { m_bCleared = true; }
    bool m_bCleared = false;
};

// Hands out the same connection on each request and ignores user and password. The tests reach it
// through m_xConnection, to see afterwards whether its warnings were cleared.
class WarningDataSource : public cppo::WeakImplHelper<qdbc::XDataSource>
{
public:
    orv::Reference<qdbc::XConnection> getConnection(const OUString&, const OUString&) override
    {
        return m_xConnection.get();
    }
    void setLoginTimeout(sal_Int32) override {}
    sal_Int32 getLoginTimeout() override { return 0; }
    rtl::Reference<WarningConnection> m_xConnection = new WarningConnection;
};

// Warnings of a connect come with the connection: shown (the message names the button that
// shows them, the warnings chained below it, the window's context above) or handed to the
// caller, and cleared either way.
TEST_F(DocumentControllerTest, WarningsOfAConnectAreToldWithTheConnection)
{
    // The first round passes no error target, so the warning is shown; the second passes one, so
    // it is handed over. Connection and clearing must be the same in both.
    for (const bool bRecord : {false, true})
    {
        SCOPED_TRACE(bRecord ? "handed over" : "shown");
        // Both rounds count dialogs from zero, so the script is emptied between them. The source
        // is new in each round for a like reason: a cleared connection would have no warning left
        // to report.
        ModalScript::Reset();
        rtl::Reference<WarningDataSource> xSource = new WarningDataSource;
        dared::ODataSourceConnectHelper aConnector(s_xORB, m_pContainer.get(), u"Opening shop");
        dbtools::SQLExceptionInfo aInfo;
        // Pushed in both rounds, though only the first shows a dialog that takes it. In the second
        // round it stays unused until TearDown resets the script.
        ModalScript::PushAnswer(RET_OK);
        const orv::Reference<qdbc::XConnection> xConnection =
            aConnector.connect(xSource.get(), bRecord ? &aInfo : nullptr);
        EXPECT_EQ(xConnection, orv::Reference<qdbc::XConnection>(xSource->m_xConnection.get()));
        EXPECT_TRUE(xSource->m_xConnection->m_bCleared);
        EXPECT_EQ(ModalScript::GetShown().size(), bRecord ? 0u : 1u);
        if (bRecord)
        {
            ASSERT_TRUE(aInfo.isValid());
            qdbc::SQLException aContext;
            // The chain is unpacked link by link through NextException: first the window's
            // context, then the general message, and last the warning of the connection. Each
            // extraction fails the test if the link has another type.
            ASSERT_TRUE(aInfo.get() >>= aContext);
            EXPECT_EQ(utf8(aContext.Message), "Opening shop");
            qdbc::SQLException aMessage;
            ASSERT_TRUE(aContext.NextException >>= aMessage);
            EXPECT_EQ(utf8(aMessage.Message),
                      "Warnings were encountered while connecting to the data source. Press "
                      "\"More\" to view them.");
            qdbc::SQLWarning aWarning;
            ASSERT_TRUE(aMessage.NextException >>= aWarning);
            EXPECT_EQ(utf8(aWarning.Message), "the charset was guessed");
        }
        else
            EXPECT_NE(utf8(ModalScript::GetShown()[0].aMessage).find("Press \"More\""),
                      std::string::npos)
                << utf8(ModalScript::GetShown()[0].aMessage);
    }
}

// New designs of one data source, without a document, are numbered apart: each takes the
// lowest number no other open design of that source holds; another source counts for itself.
TEST_F(DocumentControllerTest, NewDesignsOfADataSourceAreNumberedApart)
{
    const rtl::Reference<dataaccess::ODataSource> xSource = dbaseSource(s_pDir->file("dbase"));
    const rtl::Reference<dataaccess::ODataSource> xOther = flatSource();
    // The members are destroyed in reverse order, so the controller is released first, then the
    // frame, and the window last, which keeps the frame's plain pointer to the window good to the
    // end.
    struct Design
    {
        std::unique_ptr<WorkWindow> pContainer;
        rtl::Reference<TestFrame> xFrame;
        rtl::Reference<TestController> xController;
    };
    std::vector<Design> aDesigns;
    // Opens another design of the given source, keeps it open in aDesigns and returns its number.
    // The frame is passed to initialize() alone, without the attachFrame() that open() adds.
    auto design = [&](const rtl::Reference<dataaccess::ODataSource>& xOf)
    {
        Design aDesign;
        aDesign.pContainer = std::make_unique<WorkWindow>(nullptr);
        aDesign.xFrame = new TestFrame(aDesign.pContainer.get());
        aDesign.xController = new TestController(s_xORB);
        aDesign.xController->initialize(
            {orv::Any(arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(aDesign.xFrame.get())))),
             orv::Any(arg(u"DataSource", orv::Any(orv::Reference<qdbc::XDataSource>(xOf.get()))))});
        // Moving the design passes on the pointer to the window and leaves the window where it is,
        // so the frame and the view stay correct even when the vector grows and moves its
        // elements.
        aDesigns.push_back(std::move(aDesign));
        return aDesigns.back().xController->getCurrentStartNumber();
    };
    // Ends the controller and its view but leaves the entry in the vector, so the indices of the
    // other designs do not shift.
    auto close = [&](size_t i)
    {
        aDesigns[i].xController->dispose();
        aDesigns[i].xController->dropView();
    };
    // The numbers run as follows: 1 and 2 for the first source, 1 for the other source, then
    // number 1 is given up by close(0). The next design fills that gap with 1, and the one after
    // it gets 3, because 2 is still held.
    EXPECT_EQ(design(xSource), 1);
    EXPECT_EQ(design(xSource), 2);
    EXPECT_EQ(design(xOther), 1);
    close(0);
    EXPECT_EQ(design(xSource), 1) << "the number of a closed design is free again";
    EXPECT_EQ(design(xSource), 3);
    // Starts at 1 because the design at 0 was closed above.
    for (size_t i = 1; i < aDesigns.size(); ++i)
        close(i);
}

// Notes whether the window it was given has a child that shows the wait pointer while it is
// asked for a connection.
class WatchingDataSource : public WarningDataSource
{
public:
    // Borrows the window of the test, which must outlive the source. It is the container and not
    // the view, since the view does not exist yet when the source is made.
    explicit WatchingDataSource(Window* pContainer) : m_pContainer(pContainer) {}
    orv::Reference<qdbc::XConnection> getConnection(const OUString& rUser,
                                                    const OUString& rPassword) override
    {
        // The view is not known to the source, so it looks through the children of the container.
        // The result is gathered with |=, so one child with the wait pointer in one of the calls
        // is enough and later calls cannot undo it.
        for (sal_uInt16 i = 0; i < m_pContainer->GetChildCount(); ++i)
            m_bViewWaited |= m_pContainer->GetChild(i)->GetShownPointer() == POINTER_WAIT;
        return WarningDataSource::getConnection(rUser, rPassword);
    }
    Window* m_pContainer;
    bool m_bViewWaited = false;
};

// Connecting can take long: the view shows the wait pointer meanwhile, and not after.
TEST_F(DocumentControllerTest, TheViewShowsTheWaitPointerWhileConnecting)
{
    rtl::Reference<WatchingDataSource> xSource = new WatchingDataSource(m_pContainer.get());
    // The connection comes from WarningDataSource and so always brings a warning, which is shown
    // as a dialog while the controller connects; it needs an answer prepared before open().
    ModalScript::PushAnswer(RET_OK); // the connection's warning
    open({arg(u"DataSource", orv::Any(orv::Reference<qdbc::XDataSource>(xSource.get())))});
    ASSERT_TRUE(m_xController->isConnected());
    EXPECT_TRUE(xSource->m_bViewWaited);
    ASSERT_NE(m_xController->getView(), nullptr);
    // The pointer must be back to the arrow after the connect, including the way through the
    // warning dialog.
    EXPECT_EQ(m_xController->getView()->GetShownPointer(), POINTER_ARROW);
}

class ConnectionListener : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    void disposing(const lang::EventObject&) override { ++m_nDisposings; }
    int m_nDisposings = 0;
};

TEST_F(DocumentControllerTest, ConnectionsByToolAndTheirErrors)
{
    rtl::Reference<ConnectionListener> xListener = new ConnectionListener;
    orv::Reference<qdbc::XConnection> xConnection;
    // The result is the error, and the connection comes back through the last argument. The
    // listener is attached to the new connection, so it hears when that connection is disposed.
    // The data source is a temporary here, and the connection goes on working after this
    // statement.
    dbtools::SQLExceptionInfo aError = dared::CreateConnectionFromDataSource(
        dbaseSource(s_pDir->file("dbase")).get(), s_xORB, xListener.get(), xConnection);
    EXPECT_FALSE(aError.isValid());
    ASSERT_TRUE(xConnection.is());
    EXPECT_EQ(names(xConnection, u"SELECT NAME FROM fruit WHERE ID = 1"), Strings{"pear"});
    orv::Reference<lang::XComponent>(xConnection, orv::QUERY_THROW)->dispose();
    EXPECT_EQ(xListener->m_nDisposings, 1);

    // A failure leaves the connection as it was.
    orv::Reference<qdbc::XConnection> xKept = flatSource()->connect();
    // A second reference to an open connection serves as the target, so the test can see whether a
    // failed attempt replaced or emptied it.
    orv::Reference<qdbc::XConnection> xTarget = xKept;
    aError = dared::CreateConnectionFromDataSource(
        dbaseSource(s_pDir->file("no-such-folder")).get(), s_xORB, {}, xTarget);
    ASSERT_TRUE(aError.isValid());
    EXPECT_EQ(utf8(aError.getException()->SQLState), "S1000");
    EXPECT_EQ(xTarget, xKept);

    // By name; an unknown one is no error.
    const std::string sDocument = s_pDir->file("tools.odb");
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:flat:" + fileUrlOf(s_pDir->file("flat"));
    aSettings.Info.push_back(arg(u"Extension", orv::Any(OUString(u"csv"))));
    dataaccess::ODatabaseDocument::createNew(s_xContext, fileUrlOf(sDocument), aSettings);
    m_pDatabases->registerDatabaseLocation(u"Tools", fileUrlOf(sDocument));
    orv::Reference<qdbc::XConnection> xByName;
    EXPECT_FALSE(
        dared::CreateConnectionByName(u"Tools", m_pDatabases.get(), s_xORB, {}, xByName).isValid());
    ASSERT_TRUE(xByName.is());
    EXPECT_EQ(names(xByName, u"SELECT NAME FROM fruit WHERE ID = 2"), Strings{"apple"});
    orv::Reference<qdbc::XConnection> xNone;
    // As with the lookup of data sources, an unknown name gives neither an error nor a connection,
    // so a caller has to check the connection as well as the error.
    EXPECT_FALSE(
        dared::CreateConnectionByName(u"Nobody", m_pDatabases.get(), s_xORB, {}, xNone).isValid());
    EXPECT_FALSE(xNone.is());

    // A source counts as registered both by its name and by the address of its document.
    EXPECT_TRUE(dared::IsDataSourceRegistered(u"Tools", m_pDatabases.get()));
    EXPECT_TRUE(dared::IsDataSourceRegistered(fileUrlOf(sDocument), m_pDatabases.get()));
    EXPECT_FALSE(dared::IsDataSourceRegistered(u"Nobody", m_pDatabases.get()));
    m_pDatabases->revokeDatabaseLocation(u"Tools");
    xKept->close();
    xByName->close();
}

// A new table joins the table filter of a registered data source unless a pattern shows it
// already; an unregistered one keeps its filter and the user is told.
TEST_F(DocumentControllerTest, NewTablesJoinTheTableFilterOfARegisteredDataSource)
{
    rtl::Reference<dataaccess::ODataSource> xSource = dbaseSource(s_pDir->file("dbase"));
    // The source is registered directly as an object, without a document. The helper must
    // recognise it from the connection's parent, since it is handed only the connection.
    m_pDatabases->registerObject(u"Shop", xSource);
    const orv::Reference<beans::XPropertySet> xProps(static_cast<qdbc::XDataSource*>(xSource.get()),
                                                     orv::QUERY_THROW);
    orv::Reference<qdbc::XConnection> xConnection = xSource->connect();
    // Reads the filter back from the source each time it is called, so a check sees what was
    // really stored there.
    auto filterOf = [&]
    {
        orv::Sequence<OUString> aFilter;
        xProps->getPropertyValue(u"TableFilter") >>= aFilter;
        Strings aNames;
        for (const OUString& rName : aFilter)
            aNames.push_back(utf8(rName));
        return aNames;
    };
    struct Case
    {
        std::vector<OUString> filter;
        const char16_t* table;
        Strings after;
    };
    // A lone % covers any table and "shop.%" covers the tables of shop, so "shop.fresh" adds
    // nothing while "other.fresh" and the shorter "sh" are appended. "fr%" is not taken as
    // covering "fresh", which is appended too. An empty filter ends up with just the new name.
    const Case aCases[] = {
        {{u"%"}, u"fresh", {"%"}},
        {{u"shop.%"}, u"shop.fresh", {"shop.%"}},
        {{u"shop.%"}, u"other.fresh", {"shop.%", "other.fresh"}},
        {{u"shop.%"}, u"sh", {"shop.%", "sh"}},
        {{u"fruit"}, u"fresh", {"fruit", "fresh"}},
        {{u"fr%"}, u"fresh", {"fr%", "fresh"}},
        {{}, u"fresh", {"fresh"}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(OUString(c.table)));
        orv::Sequence<OUString> aFilter(c.filter.data(), sal_Int32(c.filter.size()));
        xProps->setPropertyValue(u"TableFilter", orv::Any(aFilter));
        // True is returned also when a pattern covered the table already and nothing was written:
        // it means that the table is shown, not that the filter changed.
        EXPECT_TRUE(
            dared::AppendTableToTableFilter(xConnection, c.table, m_pDatabases.get(), nullptr));
        EXPECT_EQ(filterOf(), c.after);
    }
    EXPECT_TRUE(ModalScript::GetShown().empty());
    // From here the same source and the same connection count as unregistered, so the next call
    // differs from the ones above in nothing but the registration.
    m_pDatabases->revokeObject(u"Shop");

    // Not registered: nothing appended, and the user is told.
    ModalScript::PushAnswer(RET_OK);
    xProps->setPropertyValue(u"TableFilter", orv::Any(orv::Sequence<OUString>{u"fruit"}));
    EXPECT_FALSE(dared::AppendTableToTableFilter(xConnection, u"fresh", m_pDatabases.get(),
                                                 m_pContainer.get()));
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage),
              "The table was created, but the data source is not registered, so the table could "
              "not be added to the tables it shows.");
    EXPECT_EQ(filterOf(), Strings{"fruit"});
    // A connection without a data source behind it.
    rtl::Reference<quortest::StubConnection<>> xOrphan = new quortest::StubConnection<>;
    // A connection without a parent has no source whose filter could be extended, so the answer is
    // false here as well.
    EXPECT_FALSE(
        dared::AppendTableToTableFilter(xOrphan.get(), u"fresh", m_pDatabases.get(), nullptr));
    xConnection->close();
}

// A file address is cut down to its last part, decoded and freed of its extension:
// "My%20Fruit.odb" becomes "My Fruit". A name that is no address stays as it is, so "Fruit.odb"
// keeps its ending, since it may be a registered name that contains a dot.
TEST(DataSourceNames, StrippedNameOfADocumentIsItsFileName)
{
    struct Case
    {
        const char16_t* name;
        const char* stripped;
    };
    for (const Case& c : {Case{u"file:///home/ann/My%20Fruit.odb", "My Fruit"},
                          Case{u"file:///home/ann/plain", "plain"}, Case{u"Fruit", "Fruit"},
                          Case{u"Fruit.odb", "Fruit.odb"}})
    {
        OUString aName(c.name);
        EXPECT_EQ(utf8(dared::GetStrippedDataSourceName({}, aName)), c.stripped) << utf8(aName);
    }
}

// Builds a named value with handle 0, marked as set directly, for use in a source's driver
// settings.
beans::PropertyValue setting(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

// A data source with these driver settings, and nothing to connect to.
rtl::Reference<dataaccess::ODataSource> sourceWithInfo(std::vector<beans::PropertyValue> aInfo)
{
    dataaccess::DataSourceSettings aSettings;
    aSettings.Info = std::move(aInfo);
    // The component context is null, which is enough here because these tests read the source's
    // properties and do not connect.
    return new dataaccess::ODataSource(orv::Reference<orv::XComponentContext>(), aSettings);
}

// A connection whose parent is the given data source, as the data access core's connections are.
class ChildConnection : public quortest::StubConnection<com::tav::quor::container::XChild>
{
public:
    // Takes the parent once and holds a counted reference to it, so the source lives at least as
    // long as the connection. Passing an empty reference gives a connection that has the parent
    // interface but no parent.
    explicit ChildConnection(const orv::Reference<orv::XInterface>& xParent) : m_xParent(xParent) {}
    orv::Reference<orv::XInterface> getParent() override { return m_xParent; }
    // Ignored: the parent is fixed when the connection is made.
    void setParent(const orv::Reference<orv::XInterface>&) override {}

private:
    orv::Reference<orv::XInterface> m_xParent;
};

// The auto-increment settings come from the driver's settings of the data source, directly or
// as a connection's parent; what is not set leaves the caller's value.
TEST(DataSourceSettingsReaders, AutoIncrementSettingsComeFromTheDriverSettings)
{
    struct Case
    {
        const char* what;
        std::vector<beans::PropertyValue> info;
        bool retrieving;
        const char* creation;
    };
    // Besides the plain cases, the table fixes two rules: a name in other letter case is not
    // found, though the setting next to it still is, and a value of another type is not converted,
    // so the number 1 does not become a creation text.
    const Case aCases[] = {
        {"both",
         {setting(u"AutoIncrementCreation", orv::Any(OUString(u"AUTO_INCREMENT"))),
          setting(u"IsAutoRetrievingEnabled", orv::Any(true))},
         true,
         "AUTO_INCREMENT"},
        {"none", {setting(u"CharSet", orv::Any(OUString(u"IBM850")))}, false, "kept"},
        {"names match exactly",
         {setting(u"autoincrementcreation", orv::Any(OUString(u"IDENTITY"))),
          setting(u"IsAutoRetrievingEnabled", orv::Any(true))},
         true,
         "kept"},
        {"a value of another type is not read",
         {setting(u"AutoIncrementCreation", orv::Any(sal_Int32(1)))},
         false,
         "kept"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        rtl::Reference<dataaccess::ODataSource> xSource = sourceWithInfo(c.info);
        const orv::Reference<beans::XPropertySet> xProps(
            static_cast<qdbc::XDataSource*>(xSource.get()), orv::QUERY_THROW);
        // The starting values are chosen to be recognisable: "kept" and false survive only where
        // the reader has not written. They are set again before the second reader runs, so it
        // cannot profit from the results of the first.
        bool bRetrieving = false;
        OUString aCreation(u"kept");
        dared::ReadAutoIncrementSettings(xProps, bRetrieving, aCreation);
        EXPECT_EQ(bRetrieving, c.retrieving);
        EXPECT_EQ(utf8(aCreation), c.creation);

        bRetrieving = false;
        aCreation = u"kept";
        rtl::Reference<ChildConnection> xConnection = new ChildConnection(xProps);
        dared::ReadConnectionAutoIncrementSettings(xConnection.get(), bRetrieving, aCreation);
        EXPECT_EQ(bRetrieving, c.retrieving);
        EXPECT_EQ(utf8(aCreation), c.creation);
    }
    // Nothing to read from: the values stay.
    bool bRetrieving = true;
    OUString aCreation(u"kept");
    dared::ReadAutoIncrementSettings({}, bRetrieving, aCreation);
    rtl::Reference<quortest::StubConnection<>> xOrphan = new quortest::StubConnection<>;
    dared::ReadConnectionAutoIncrementSettings(xOrphan.get(), bRetrieving, aCreation);
    rtl::Reference<ChildConnection> xNoParent = new ChildConnection({});
    dared::ReadConnectionAutoIncrementSettings(xNoParent.get(), bRetrieving, aCreation);
    EXPECT_TRUE(bRetrieving);
    EXPECT_EQ(utf8(aCreation), "kept");
}

// The boolean settings of a connection's data source, by their names; what is not a boolean,
// not there, or has no data source behind it, is off.
TEST(DataSourceSettingsReaders, BooleanSettingsOfTheConnectionsDataSource)
{
    struct Case
    {
        const char* what;
        std::vector<beans::PropertyValue> info;
        bool sql92, alias, as;
    };
    // Unlike the auto-increment readers, these functions return their result, so there is no
    // earlier value to keep and whatever cannot be read is false. That includes the text "true",
    // which is not taken for a boolean, and a name in other letter case.
    const Case aCases[] = {
        {"all on",
         {setting(u"EnableSQL92Check", orv::Any(true)),
          setting(u"AppendTableAliasName", orv::Any(true)),
          setting(u"GenerateASBeforeCorrelationName", orv::Any(true))},
         true,
         true,
         true},
        {"one on, one off",
         {setting(u"AppendTableAliasName", orv::Any(true)),
          setting(u"EnableSQL92Check", orv::Any(false))},
         false,
         true,
         false},
        {"none", {}, false, false, false},
        {"not a boolean",
         {setting(u"EnableSQL92Check", orv::Any(OUString(u"true")))},
         false,
         false,
         false},
        {"another name's case",
         {setting(u"enablesql92check", orv::Any(true))},
         false,
         false,
         false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        rtl::Reference<dataaccess::ODataSource> xSource = sourceWithInfo(c.info);
        rtl::Reference<ChildConnection> xConnection =
            new ChildConnection(static_cast<qdbc::XDataSource*>(xSource.get()));
        EXPECT_EQ(dared::IsSQL92CheckEnabled(xConnection.get()), c.sql92);
        EXPECT_EQ(dared::IsAppendTableAliasEnabled(xConnection.get()), c.alias);
        EXPECT_EQ(dared::IsASBeforeCorrelationNameEnabled(xConnection.get()), c.as);
    }
    rtl::Reference<quortest::StubConnection<>> xOrphan = new quortest::StubConnection<>;
    EXPECT_FALSE(dared::IsSQL92CheckEnabled(xOrphan.get()));
    rtl::Reference<ChildConnection> xNoParent = new ChildConnection({});
    EXPECT_FALSE(dared::IsSQL92CheckEnabled(xNoParent.get()));
}

// BaseMutex stands first among the bases because base classes are built in that order and the
// component helper is given m_aMutex in its constructor; the other way round it would get a mutex
// that does not exist yet.
class Disposable : public cppo::BaseMutex,
                   public cppo::WeakComponentImplHelper<lang::XEventListener>
{
public:
    Disposable() : WeakComponentImplHelper(m_aMutex) {}
    void disposing(const lang::EventObject&) override {}
    // Called when the component itself is disposed. The overload with an event, above, belongs to
    // the listener interface and says something about another object, so it does not set the flag.
    void disposing() override { m_bDisposed = true; }
    bool m_bDisposed = false;
};

// One look-up serves every reader: the connection's parent as the data source, and a driver
// setting by its exact name with whatever value it holds.
TEST(DataSourceSettingsReaders, TheDataSourceAndASettingOfAConnection)
{
    rtl::Reference<dataaccess::ODataSource> xSource =
        sourceWithInfo({setting(u"CharSet", orv::Any(OUString(u"IBM850"))),
                        setting(u"MaxRowCount", orv::Any(sal_Int32(20)))});
    const orv::Reference<beans::XPropertySet> xProps(static_cast<qdbc::XDataSource*>(xSource.get()),
                                                     orv::QUERY_THROW);
    rtl::Reference<ChildConnection> xConnection =
        new ChildConnection(static_cast<qdbc::XDataSource*>(xSource.get()));
    EXPECT_EQ(dbtools::getDataSource(xConnection.get()), xProps);

    orv::Any aValue;
    // The value is handed back as it was stored, a 32-bit number here, and the caller extracts it
    // in its own type.
    ASSERT_TRUE(dbtools::getDataSourceSetting(xConnection.get(), u"MaxRowCount", aValue));
    sal_Int32 nRows = 0;
    EXPECT_TRUE(aValue >>= nRows);
    EXPECT_EQ(nRows, 20);
    // Filled with a known value before the look-ups that fail, so the check at the end can show
    // that they left it alone.
    aValue = orv::Any(true);
    EXPECT_FALSE(dbtools::getDataSourceSetting(xConnection.get(), u"maxrowcount", aValue));
    // IsPasswordRequired is a setting of the source itself and not one of the driver's settings,
    // so it is not found under them.
    EXPECT_FALSE(dbtools::getDataSourceSetting(xProps, u"IsPasswordRequired", aValue));
    bool bUntouched = false;
    EXPECT_TRUE((aValue >>= bUntouched) && bUntouched) << "a missing setting leaves the value";

    // without a data source behind it, nothing
    EXPECT_FALSE(dbtools::getDataSource(new ChildConnection({})).is());
    EXPECT_FALSE(dbtools::getDataSource(new quortest::StubConnection<>).is());
    EXPECT_FALSE(dbtools::getDataSource(nullptr).is());
    EXPECT_FALSE(dbtools::getDataSourceSetting(
        orv::Reference<qdbc::XConnection>(new ChildConnection({})), u"CharSet", aValue));
}

TEST(DataSourceSettingsReaders, DisposeAndClearLetsGoOfComponentsOnly)
{
    // A second reference keeps the object alive after DisposeAndClear() has let go of its own, so
    // the flag can still be read.
    rtl::Reference<Disposable> xKeep = new Disposable;
    orv::Reference<lang::XEventListener> xComponent(xKeep.get());
    dared::DisposeAndClear(xComponent);
    EXPECT_FALSE(xComponent.is());
    EXPECT_TRUE(xKeep->m_bDisposed);

    rtl::Reference<dataaccess::ODataSource> xSource = sourceWithInfo({});
    orv::Reference<qdbc::XDataSource> xNoComponent(xSource.get());
    dared::DisposeAndClear(xNoComponent);
    // The data source does not offer the component interface, so there is nothing to dispose and
    // the reference is left set. A caller cannot rely on the reference being empty afterwards.
    EXPECT_TRUE(xNoComponent.is()) << "not a component: kept";
    orv::Reference<qdbc::XDataSource> xNothing;
    dared::DisposeAndClear(xNothing);
}

} // namespace

// Number formatters for a connection: over its data source's formats, which all its users
// share, or the factory's default formats; the evaluation mode reaches the office's formatter.
class ConnectionNumberFormatter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This fixture starts an office of its own with nothing but the number formats, and makes
        // a new one for each test.
        office::OfficeSetup setup;
        setup.components = {u"libnumberformats.so"};
        m_xContext = office::createOfficeContext(setup);
        m_xFactory.set(m_xContext->getServiceManager(), orv::QUERY_THROW);
    }
    void TearDown() override
    {
        // The factory is the service manager seen through another interface, so this reference is
        // dropped before the context is disposed.
        m_xFactory.clear();
        // The context and its service manager hold each other until the context is disposed.
        if (const orv::Reference<lang::XComponent> x(m_xContext, orv::QUERY); x.is())
            x->dispose();
    }
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<lang::XMultiServiceFactory> m_xFactory;
};

// Covers which formats a formatter gets: those of the connection's source when there is one,
// otherwise the factory's defaults, and no formatter at all without a factory.
TEST_F(ConnectionNumberFormatter, FormatsOfTheDataSourceOrTheDefault)
{
    rtl::Reference<dataaccess::ODataSource> xSource = sourceWithInfo({});
    rtl::Reference<ChildConnection> xConnection =
        new ChildConnection(static_cast<qdbc::XDataSource*>(xSource.get()));
    const orv::Reference<util::XNumberFormatter> xFormatter =
        dared::CreateConnectionNumberFormatter(xConnection.get(), m_xFactory);
    ASSERT_TRUE(xFormatter.is());
    const orv::Reference<beans::XPropertySet> xProps(static_cast<qdbc::XDataSource*>(xSource.get()),
                                                     orv::QUERY_THROW);
    const orv::Reference<util::XNumberFormatsSupplier> xOwn(
        xProps->getPropertyValue(u"NumberFormatsSupplier"), orv::QUERY_THROW);
    // The same supplier object is expected, not merely equal formats, because the users of one
    // source are to see each other's formats.
    EXPECT_EQ(xOwn, xFormatter->getNumberFormatsSupplier());
    EXPECT_EQ(utf8(xFormatter->convertNumberToString(20, -1234.5)), "-$1,234.50");
    // a second formatter of the same data source sees the same formats
    EXPECT_EQ(xOwn, dared::CreateConnectionNumberFormatter(xConnection.get(), m_xFactory)
                        ->getNumberFormatsSupplier());
    // The property cannot be replaced, not even by the supplier it already holds, so formatters
    // made earlier never end up with a different set from the source's.
    EXPECT_THROW(xProps->setPropertyValue(u"NumberFormatsSupplier", orv::Any(xOwn)),
                 lang::IllegalArgumentException);

    // without a data source: the factory's default formats
    for (const orv::Reference<qdbc::XConnection>& xOther :
         {orv::Reference<qdbc::XConnection>(new quortest::StubConnection<>),
          orv::Reference<qdbc::XConnection>(new ChildConnection({})),
          orv::Reference<qdbc::XConnection>()})
    {
        const orv::Reference<util::XNumberFormatter> xDefault =
            dared::CreateConnectionNumberFormatter(xOther, m_xFactory);
        ASSERT_TRUE(xDefault.is());
        ASSERT_TRUE(xDefault->getNumberFormatsSupplier().is());
        EXPECT_NE(xOwn, xDefault->getNumberFormatsSupplier());
        // A date is the number of days since 30 December 1899. The first of January 1996 is 35065;
        // 31 days of January and 12 of February more give 35108 for 13 February.
        EXPECT_EQ(xDefault->convertStringToNumber(0, u"2/13/96"), 35108);
    }
    // no factory: no formatter
    EXPECT_FALSE(dared::CreateConnectionNumberFormatter(xConnection.get(), {}).is());
    // the data source's formats without a default
    EXPECT_EQ(xOwn, dbtools::getNumberFormats(xConnection.get(), false, {}));
    // The flag false asks for the source's own formats and nothing else. With it the source's
    // supplier is found even without a factory, and a connection without a source gives nothing
    // even though a factory is there.
    EXPECT_FALSE(dbtools::getNumberFormats(new ChildConnection({}), false, m_xFactory).is());
}

TEST_F(ConnectionNumberFormatter, EvaluationModeReachesTheOfficesFormatter)
{
    const orv::Reference<util::XNumberFormatter> xFormatter =
        dared::CreateConnectionNumberFormatter(new ChildConnection({}), m_xFactory);
    ASSERT_TRUE(xFormatter.is());
    // Steps from the interface to the object behind it, because the evaluation mode can be read
    // only on the inner formatter.
    QvNumberFormatsSupplierObj* pSupplier =
        QvNumberFormatsSupplierObj::getImplementation(xFormatter->getNumberFormatsSupplier());
    ASSERT_NE(pSupplier, nullptr);
    EXPECT_EQ(pSupplier->GetNumberFormatter()->GetEvalDateFormat(), 0);
    // Changes the mode from 0 to 1 on the supplier's formatter and not on xFormatter itself, so it
    // holds for whatever else uses the same supplier.
    dared::SetFormatterEvaluationMode(xFormatter);
    EXPECT_EQ(pSupplier->GetNumberFormatter()->GetEvalDateFormat(), 1);
    // nothing to do without a formatter, or for a formatter without supplier
    dared::SetFormatterEvaluationMode({});
    const orv::Reference<util::XNumberFormatter> xBare(
        m_xFactory->createInstance(u"com.tav.quor.util.NumberFormatter"), orv::QUERY_THROW);
    // A formatter fresh from the factory has no supplier attached. The call must neither fail nor
    // attach one.
    dared::SetFormatterEvaluationMode(xBare);
    EXPECT_FALSE(xBare->getNumberFormatsSupplier().is());
}

// A data source kept in a document and that document are each other's counterpart; a data
// source of no document and any other object have none.
TEST_F(DocumentControllerTest, ADataSourceAndItsDocumentAreEachOthersCounterpart)
{
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:dbase:" + fileUrlOf(s_pDir->file("dbase"));
    const rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
        dataaccess::ODatabaseDocument::createNew(
            s_xContext, fileUrlOf(s_pDir->file("counterpart.odb")), aSettings);
    // The document has more than one way up to the basic interface, so the cast picks one; the
    // query then gives a reference that can be compared with what the function returns.
    const orv::Reference<orv::XInterface> xDocumentObject(
        static_cast<frame::XStorable*>(xDocument.get()), orv::QUERY);
    const orv::Reference<orv::XInterface> xSourceObject(
        static_cast<qdbc::XDataSource*>(xDocument->getDataSource().get()), orv::QUERY);
    // Asked in both directions, so applying the function twice leads back to the object one
    // started with.
    EXPECT_EQ(dared::GetDataSourceOrDocument(xSourceObject), xDocumentObject);
    EXPECT_EQ(dared::GetDataSourceOrDocument(xDocumentObject), xSourceObject);

    const rtl::Reference<dataaccess::ODataSource> xLoose = dbaseSource(s_pDir->file("dbase"));
    // A source without a document, an empty reference and an object of quite another kind all give
    // an empty result and no exception.
    EXPECT_FALSE(dared::GetDataSourceOrDocument(
                     orv::Reference<orv::XInterface>(static_cast<qdbc::XDataSource*>(xLoose.get())))
                     .is());
    EXPECT_FALSE(dared::GetDataSourceOrDocument({}).is());
    EXPECT_FALSE(
        dared::GetDataSourceOrDocument(
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(new Disposable)))
            .is());
    xDocument->close();
}

// A design of a document's data source runs scripts in the document's context, which lets no
// macro run; a data source without a document gives no context at all.
TEST_F(DocumentControllerTest, ScriptsRunInTheContextOfTheDataSourcesDocument)
{
    namespace document = com::tav::quor::document;
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:dbase:" + fileUrlOf(s_pDir->file("dbase"));
    const rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
        dataaccess::ODatabaseDocument::createNew(s_xContext, fileUrlOf(s_pDir->file("scripts.odb")),
                                                 aSettings);
    open({arg(u"DataSource",
              orv::Any(orv::Reference<qdbc::XDataSource>(xDocument->getDataSource().get())))});
    // Whether the controller offers this interface depends on its data source, so it has to be
    // asked through a query. A plain conversion would succeed for any controller whose class has
    // the interface.
    const orv::Reference<document::XScriptInvocationContext> xContext(
        static_cast<frame::XController*>(m_xController.get()), orv::QUERY);
    ASSERT_TRUE(xContext.is());
    const orv::Sequence<orv::Type> aOffered = m_xController->getTypes();
    // Counted and not just searched, because the list of types must name the interface once and
    // not repeat it.
    EXPECT_EQ(std::count(aOffered.begin(), aOffered.end(),
                         orv::typeOf<document::XScriptInvocationContext>()),
              1);
    const orv::Reference<document::XEmbeddedScripts> xScripts = xContext->getScriptContainer();
    ASSERT_TRUE(xScripts.is());
    // The script container is the document itself, seen through another interface, not an object
    // made for the purpose.
    EXPECT_EQ(orv::Reference<orv::XInterface>(xScripts, orv::QUERY),
              orv::Reference<orv::XInterface>(static_cast<frame::XStorable*>(xDocument.get()),
                                              orv::QUERY));
    EXPECT_FALSE(xScripts->getAllowMacroExecution());
    EXPECT_EQ(orv::Reference<orv::XInterface>(m_xController->getDatabaseDocument(), orv::QUERY),
              orv::Reference<orv::XInterface>(xScripts, orv::QUERY));
    // open() below puts a new controller in the member without ending the old one, so this one is
    // taken down first, and that before its document is closed.
    m_xController->dispose();
    m_xController->dropView();
    m_xController.clear();
    xDocument->close();

    rtl::Reference<dataaccess::ODataSource> xLoose = dbaseSource(s_pDir->file("dbase"));
    open({arg(u"DataSource", orv::Any(orv::Reference<qdbc::XDataSource>(xLoose.get())))});
    // The same class now refuses the interface, because the source has no document. Query, direct
    // call and list of types have to agree on this, as a client may use any of them.
    EXPECT_FALSE(orv::Reference<document::XScriptInvocationContext>(
                     static_cast<frame::XController*>(m_xController.get()), orv::QUERY)
                     .is());
    EXPECT_FALSE(m_xController->getScriptContainer().is());
    EXPECT_FALSE(m_xController->getDatabaseDocument().is());
    // Nor do its types list the interface.
    const orv::Sequence<orv::Type> aTypes = m_xController->getTypes();
    EXPECT_EQ(
        std::count(aTypes.begin(), aTypes.end(), orv::typeOf<document::XScriptInvocationContext>()),
        0);
    EXPECT_GT(aTypes.getLength(), 0);
}

// The database document filter is the application framework's of that name, once registered.
TEST(DataSourceSettingsReaders, TheStandardDatabaseFilterIsTheFrameworksBaseFilter)
{
    // The list of filters is global, so it is emptied before the test and again afterwards.
    // Without the first reset the null expected next would depend on which tests ran before.
    QfxFilter::ImplResetForTest();
    EXPECT_EQ(dared::GetStandardDatabaseFilter(), nullptr);
    // The template filter is registered first and its name begins with the name wanted. It must
    // not be picked, so the look-up has to compare the whole name and not just the beginning.
    QfxFilter::RegisterFilter(
        std::make_unique<QfxFilter>(u"QuorOffice XML (Base) Template", u"*.otb", QFX_FILTER_IMPORT,
                                    u"base_template", u"com.tav.quor.qdb.OfficeDatabaseDocument"));
    // The list takes ownership of the filter and gives back a plain pointer, which is good until
    // the list is reset at the end of the test.
    const QfxFilter* pBase = QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
        u"QuorOffice XML (Base)", u"*.odb", QFX_FILTER_IMPORT | QFX_FILTER_EXPORT, u"base",
        u"com.tav.quor.qdb.OfficeDatabaseDocument"));
    EXPECT_EQ(dared::GetStandardDatabaseFilter(), pBase);
    QfxFilter::ImplResetForTest();
}

namespace
{
// A model that lies in a database document as a report does: over a connection, below a
// parent.
class ModelInDocument : public quortest::SilentModel<cppo::SilentProperties<cppo::WeakImplHelper<
                            frame::XModel, beans::XPropertySet, com::tav::quor::container::XChild>>>
{
public:
    ModelInDocument(const orv::Reference<qdbc::XConnection>& xConnection,
                    const orv::Reference<orv::XInterface>& xParent)
        : m_xConnection(xConnection), m_xParent(xParent)
    {
    }
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    orv::Any getPropertyValue(const OUString& rName) override
    {
        // Only the connection is known by name; any other property gives an empty Any. A model
        // made without a connection answers with an empty reference.
        return rName == u"ActiveConnection" ? orv::Any(m_xConnection) : orv::Any();
    }

    orv::Reference<orv::XInterface> getParent() override { return m_xParent; }
    // This one really changes the parent, unlike the one of ChildConnection, because the test has
    // to tie a ring of parents and untie it again.
    void setParent(const orv::Reference<orv::XInterface>& x) override { m_xParent = x; }

private:
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<orv::XInterface> m_xParent;
};

// A design of a model, as the report designer is.
class ModelController : public TestController
{
public:
    using TestController::TestController;
    // Keeps the model and accepts it in any case. It has to be attached before initialize(), which
    // then finds the connection through getModel() when the arguments name none.
    bool attachModel(const orv::Reference<frame::XModel>& xModel) override
    {
        m_xModel = xModel;
        return true;
    }
    orv::Reference<frame::XModel> getModel() override { return m_xModel; }

private:
    orv::Reference<frame::XModel> m_xModel;
};
} // namespace

// An object belongs to a database document when it works over a connection of the document's
// data source (which it hands over) or lies in the document; nothing else does, and a chain
// of parents that comes round again ends.
TEST_F(DocumentControllerTest, ObjectsOfADatabaseDocumentAreToldByTheirConnectionOrParents)
{
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:dbase:" + fileUrlOf(s_pDir->file("dbase"));
    const rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
        dataaccess::ODatabaseDocument::createNew(s_xContext, fileUrlOf(s_pDir->file("embed.odb")),
                                                 aSettings);
    const orv::Reference<orv::XInterface> xDocumentObject(
        static_cast<frame::XStorable*>(xDocument.get()), orv::QUERY);
    const orv::Reference<qdbc::XConnection> xOfDocument = xDocument->getDataSource()->connect();
    const rtl::Reference<dataaccess::ODataSource> xLoose = dbaseSource(s_pDir->file("dbase"));
    const orv::Reference<qdbc::XConnection> xOfLoose = xLoose->connect();
    const rtl::Reference<ModelInDocument> xCycle = new ModelInDocument({}, {});
    // The parent of xCycle is a second model whose parent is xCycle again. Following the parents
    // would never reach an end, so the search must notice that it has come round.
    xCycle->setParent(static_cast<frame::XModel*>(
        new ModelInDocument({}, static_cast<frame::XModel*>(xCycle.get()))));
    // The two ways of belonging differ in what they hand back. The report is found by its
    // connection and returns it; the document itself and the form inside it are found without one,
    // so the answer is true while the connection stays empty.
    const struct
    {
        const char* pWhat;
        orv::Reference<orv::XInterface> xObject;
        bool bEmbedded;
        orv::Reference<qdbc::XConnection> xConnection;
    } aCases[] = {
        {"the document", xDocumentObject, true, {}},
        {"a report over its connection",
         static_cast<frame::XModel*>(new ModelInDocument(xOfDocument, {})), true, xOfDocument},
        {"a form inside it",
         static_cast<frame::XModel*>(new ModelInDocument({}, xDocumentObject)),
         true,
         {}},
        {"a model over a source without a document",
         static_cast<frame::XModel*>(new ModelInDocument(xOfLoose, {})),
         false,
         {}},
        {"a chain of parents going round", static_cast<frame::XModel*>(xCycle.get()), false, {}},
        {"nothing", {}, false, {}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        // New for each case, so a connection found earlier cannot pass for the result of a later
        // one.
        orv::Reference<qdbc::XConnection> xFound;
        EXPECT_EQ(dbtools::isEmbeddedInDatabase(c.xObject, xFound), c.bEmbedded);
        EXPECT_EQ(xFound, c.xConnection);
    }
    // The two models of the ring hold counted references to each other, so the ring is opened by
    // hand; otherwise neither would ever be freed.
    xCycle->setParent({});

    // A design of such a model works over the document's connection, and leaves it open.
    m_xController = new ModelController(s_xORB);
    // The controller is set up step by step and not with open(), which would make a plain
    // TestController and leave no moment to attach the model before it is initialised.
    ASSERT_TRUE(m_xController->attachModel(new ModelInDocument(xOfDocument, {})));
    const orv::Any aFrame(arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get()))));
    m_xController->initialize(orv::Sequence<orv::Any>(&aFrame, 1));
    ASSERT_TRUE(m_xController->isConnected());
    // The arguments contain nothing but the frame, so this connection can only have come from the
    // model.
    EXPECT_EQ(m_xController->getConnection(), xOfDocument);
    EXPECT_EQ(m_xController->getVizMetaData().getConnection(), xOfDocument);
    EXPECT_TRUE(m_xController->getVizMetaData().getMetaData().is());
    EXPECT_EQ(orv::Reference<orv::XInterface>(m_xController->getDatabaseDocument(), orv::QUERY),
              xDocumentObject);
    m_xController->dispose();
    // The metadata holder must let go of the connection on dispose even though the connection
    // itself stays open, as it belongs to the document.
    EXPECT_FALSE(m_xController->getVizMetaData().isConnected());
    m_xController->dropView();
    m_xController.clear();
    EXPECT_FALSE(xOfDocument->isClosed()) << "closed the document's connection";
    xOfDocument->close();
    xOfLoose->close();
    xDocument->close();
}

namespace
{
// A frame inside another one (a frame of a document's window).
class InnerFrame : public TestFrame
{
public:
    using TestFrame::TestFrame;
    // Makes the search for the top frame go on to this frame's creator instead of stopping here.
    bool isTop() override { return false; }
};
} // namespace

// A message about the whole document goes over the window of the top frame the controller's
// frame lies in; a frame whose creator is no frame keeps its own window.
TEST_F(DocumentControllerTest, TheTopMostContainerWindowIsTheTopFramesOne)
{
    rtl::Reference<dataaccess::ODataSource> xSource = dbaseSource(s_pDir->file("dbase"));
    open({arg(u"DataSource", orv::Any(orv::Reference<qdbc::XDataSource>(xSource.get())))});
    // Turns a toolkit window into the interface that the controller returns, so the two can be
    // compared.
    const auto windowOf = [](Window* p) { return ZAVOrvHelper::GetInterface(p); };
    EXPECT_EQ(m_xController->getTopMostContainerWindow(), windowOf(m_pContainer.get()));

    // Both windows are declared before the frames that point at them, so they are destroyed after
    // the test's references to those frames.
    WorkWindow aInner(nullptr);
    WorkWindow aMiddle(nullptr);
    rtl::Reference<InnerFrame> xInner = new InnerFrame(&aInner);
    rtl::Reference<InnerFrame> xMiddle = new InnerFrame(&aMiddle);
    // The frames form a chain from xInner over xMiddle to m_xFrame, the only one that calls itself
    // a top frame. From xInner the walk takes two steps and ends at the window of m_xFrame.
    xInner->m_xCreator = static_cast<frame::XWindowFrame*>(xMiddle.get());
    xMiddle->m_xCreator = static_cast<frame::XWindowFrame*>(m_xFrame.get());
    m_xController->attachFrame(xInner.get());
    EXPECT_EQ(m_xController->getTopMostContainerWindow(), windowOf(m_pContainer.get()));

    // The walk stops where a creator is no frame: the window reached so far is the answer.
    xMiddle->m_xCreator = static_cast<cppo::OWeakObject*>(new Disposable);
    EXPECT_EQ(m_xController->getTopMostContainerWindow(), windowOf(&aMiddle));
    // Without any creator the walk cannot take a first step, so the controller's own frame
    // provides the window although it is not a top frame.
    xInner->m_xCreator.clear();
    EXPECT_EQ(m_xController->getTopMostContainerWindow(), windowOf(&aInner));
    // Gives the controller its original frame back before aInner and aMiddle go out of scope, so
    // TearDown does not dispose a controller attached to a frame whose window is already
    // destroyed.
    m_xController->attachFrame(m_xFrame.get());
}
