// The direct SQL dialog over a SQLite database reached through ODBC (read back by sqlite3): the
// run button, the numbered log, the history and the lost connection; the dialog services made
// by name; and the interaction handler's boxes and the continuations its answers select.
#include <dlg/collectionview.hxx>
#include <dlg/dbinteraction.hxx>
#include <dlg/definitionfolder.hxx>
#include <dlg/directsql.hxx>
#include <dlg/logindlg.hxx>
#include <dlg/paramdialog.hxx>
#include <dlg/queryfilter.hxx>
#include <dlg/queryorder.hxx>
#include <dlg/sqlmessage.hxx>
#include <dlg/tablefilter.hxx>
#include <dlg/textconnection.hxx>

#include <misc/dsconnector.hxx>

#include "dbfrontoffice.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/awt/XPeerControl.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdb/DocumentSaveRequest.hxx>
#include <com/tav/quor/qdb/ParametersRequest.hxx>
#include <com/tav/quor/qdb/XSingleSelectQueryAnalyzer.hxx>
#include <com/tav/quor/qdb/XInteractionSupplyParameters.hxx>
#include <com/tav/quor/qdb/XInteractionDocumentSave.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/ucb/XContentIdentifier.hxx>
#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <com/tav/quor/task/XInteractionAbort.hxx>
#include <com/tav/quor/task/XInteractionApprove.hxx>
#include <com/tav/quor/task/XInteractionDisapprove.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <com/tav/quor/task/XInteractionRetry.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <cppo/implbase.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/documentdefinitions.hxx>
#include <dataaccess/querycomposer.hxx>
#include <dataaccess/rowset.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace directsqltest
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
namespace task = com::tav::quor::task;
namespace ucb = com::tav::quor::ucb;
using dared::DirectSQLDialog;
using dared::OInteractionHandler;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;

// Handling one event may post another, so the queue is asked again after each round until nothing
// is pending. The lost connection case needs this for the close its dialog posts, and TearDown so
// that no event of one case is left for the next.
void settle()
{
    while (Application::AnyPendingEvents())
        Application::Reschedule(true);
}

/** Types the text into the edit key by key, as a person does (a line feed is Return). */
void typeKeys(Window& rWindow, const std::u16string& rText)
{
    for (char16_t c : rText)
        rWindow.KeyInput(c == u'\n' ? KeyEvent(0, KeyCode(KEY_RETURN)) : KeyEvent(c, KeyCode(0)));
}

// Each round is one Backspace without modifiers, so what goes depends on the caret: after typing
// it stands at the end and the last characters are removed. A count of 0 sends nothing.
void backspaces(Window& rWindow, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        rWindow.KeyInput(KeyEvent(0, KeyCode(KEY_BACKSPACE)));
}

/** Replaces the editor's text as a person would (select all, type) and presses Execute. */
void runStatement(DirectSQLDialog& rDialog, const std::u16string& rStatement)
{
    MultiLineEdit& rEdit = rDialog.statementEdit();
    // With everything from 0 to the text's length selected, the first key typed replaces the old
    // statement. Without this the new statement would be typed into whatever the edit still holds.
    rEdit.SetSelection(Selection(0, rEdit.GetText().getLength()));
    typeKeys(rEdit, rStatement);
    // A failed ASSERT leaves this helper but not the test that called it: the button is then not
    // clicked, and the caller goes on to its own checks.
    ASSERT_TRUE(rDialog.executeButton().IsEnabled());
    rDialog.executeButton().Click();
}

// Packs a name and a value into a PropertyValue inside an Any, the form in which the dialog
// services take their arguments when they are created. The handle is 0, so the argument is known
// by its name.
orv::Any propertyArg(const char16_t* pName, const orv::Any& rValue)
{
    return orv::Any(beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE));
}

// The office and the ODBC setup are shared by the whole suite, while every case gets its own
// directory, database file, data source name and connection. Rows written by one case are
// therefore not seen by another. Dialogs and boxes are answered by scripts, which a case has to
// queue before the call that shows them.
class DirectSqlTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        // The two libraries named here come on top of the office's defaults: the ODBC driver the
        // connections go through and the front end whose services the cases make by name.
        startOffice("directsql", DATAACCESS_DEFAULTS_QCD, {u"libodbcdrv.so", u"libdbfront.so"});
        ASSERT_TRUE(s_xContext.is());
        // Needed before any case adds its source in SetUp. An empty result means there is no
        // usable SQLite ODBC setup, and the suite stops here instead of failing in every
        // connection.
        s_sOdbc = useSqliteOdbc();
        ASSERT_FALSE(s_sOdbc.empty());
    }

    void SetUp() override
    {
        // The application and both scripts start afresh before anything else is done, so that an
        // answer or a shown box left by an earlier case cannot be taken for one of this case.
        Application::ImplResetForTest();
        ModalScript::Reset();
        DialogScript::Reset();
        // The counter is raised here and read again for the data source name below, so the two
        // agree: the first case works in case1 with the source directsql1, the second in case2
        // with directsql2.
        const std::string aDir = s_pDir->file("case" + std::to_string(++s_nCase));
        std::filesystem::create_directories(aDir);
        m_sDb = aDir + "/shop.db";
        // m_sDb must be set by now, as sqlite() works on that file. The table is made by the
        // sqlite3 program before the ODBC connection is opened, so the connection finds the schema
        // in place.
        sqlite("CREATE TABLE fruit (ID INTEGER PRIMARY KEY, NAME VARCHAR(20));");
        const std::string aDsn = "directsql" + std::to_string(s_nCase);
        addSqliteSource(aDsn, m_sDb);
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = ou("qdbc:odbc:" + aDsn);
        // The source is kept as a member and not just used for the connection: later cases read
        // its URL and its table filter, or hand it to a service.
        m_xSource = new dataaccess::ODataSource(s_xContext, aSettings);
        m_xConnection = m_xSource->getConnection(OUString(), OUString());
        ASSERT_TRUE(m_xConnection.is());
    }

    void TearDown() override
    {
        // The reference is empty when SetUp stopped early or when the case cleared it because it
        // had disposed the connection itself.
        if (m_xConnection.is())
            m_xConnection->close();
        // The connection is let go before the source that made it, and both before the events are
        // drained, so that events posted by the closing are still handled within this case.
        m_xConnection.clear();
        m_xSource.clear();
        settle();
        // Asked before the script is reset below, since after that nothing would tell that a
        // queued dialog did not appear. This catches a case whose service returned without showing
        // its dialog.
        EXPECT_FALSE(DialogScript::HasPending()) << "a scripted dialog was never shown";
        DialogScript::Reset();
        ModalScript::Reset();
        Application::ImplResetForTest();
    }

    // Runs the SQL in a separate sqlite3 process on this case's file and returns what it prints,
    // columns parted by a bar: the row (1, 'apple') comes back as "1|apple" and a line feed. As it
    // reads the file and not the test's connection, it sees what was really stored. A failing run
    // is recorded but does not stop the case; the output so far is returned.
    std::string sqlite(const std::string& rSql)
    {
        std::string aOut;
        // The test's own ODBC connection is usually open on the same file. The timeout makes
        // sqlite3 wait up to 20000 milliseconds for a lock to go instead of failing at once with a
        // busy error.
        EXPECT_EQ(quortest::run({"/usr/bin/sqlite3", "-cmd", ".timeout 20000", m_sDb, rSql}, &aOut),
                  0)
            << "install sqlite3: " << aOut;
        return aOut;
    }

    static inline std::string s_sOdbc;
    // Shared by the suite and not set back between cases, which keeps the directories and data
    // source names of one run apart.
    static inline int s_nCase = 0;
    std::string m_sDb;
    rtl::Reference<dataaccess::ODataSource> m_xSource;
    // Open from SetUp on. A case that disposes the connection has to clear this reference, or
    // TearDown closes a disposed object.
    orv::Reference<qdbc::XConnection> m_xConnection;
};

// The dialog is not executed here: the keys go straight to its edit, and the button's state is
// read after each change. One character is enough to enable the button, and removing it disables
// the button again.
TEST_F(DirectSqlTest, TheRunButtonFollowsTheStatementText)
{
    DirectSQLDialog aDialog(nullptr, m_xConnection);
    EXPECT_FALSE(aDialog.executeButton().IsEnabled());
    EXPECT_TRUE(aDialog.statementEdit().HasFocus());
    typeKeys(aDialog.statementEdit(), u"S");
    EXPECT_TRUE(aDialog.executeButton().IsEnabled());
    backspaces(aDialog.statementEdit(), 1);
    EXPECT_FALSE(aDialog.executeButton().IsEnabled());
    // Blanks are text: the database judges them.
    typeKeys(aDialog.statementEdit(), u"  ");
    EXPECT_TRUE(aDialog.executeButton().IsEnabled());
}

TEST_F(DirectSqlTest, StatementsRunOnTheConnectionAndTheirOutcomesAreNumbered)
{
    // Execute() does not return before the dialog is closed, so the steps inside it are queued
    // first and run while the dialog is up. The script has to close the dialog itself, which the
    // click at its end does.
    DialogScript::Push(
        [this](Dialog& rShown)
        {
            // The cast to a reference throws when another dialog than the expected one is shown,
            // so a wrong dialog fails the case instead of being driven by mistake.
            auto& rDialog = dynamic_cast<DirectSQLDialog&>(rShown);
            runStatement(rDialog, u"INSERT INTO fruit VALUES (1, 'apple')");
            // There is no such table, so this one fails between two statements that succeed. The
            // checks below show that a failure takes a number of its own and does not keep the
            // next statement from running.
            runStatement(rDialog, u"INSERT INTO nowhere VALUES (2)");
            runStatement(rDialog, u"INSERT INTO fruit VALUES (2, 'pear')");
            const std::string aLog = utf8(rDialog.statusOutput().GetText());
            const std::string aOk = "Command successfully executed.";
            // An entry is its number, a colon and a blank (3 characters), the message, and two
            // line feeds. With the 30 characters of the success message the first entry takes 35.
            EXPECT_EQ(aLog.substr(0, 3 + aOk.size() + 2), "1: " + aOk + "\n\n");
            // The failure's own message is the second line; the next success is the third.
            const size_t nSecond = aLog.find("\n\n2: ");
            ASSERT_NE(nSecond, std::string::npos) << aLog;
            EXPECT_NE(aLog.find("nowhere", nSecond), std::string::npos) << aLog;
            // The 5 is the 3 characters of "3: " and the 2 closing line feeds; the last entry is
            // compared whole, up to the end of the log.
            EXPECT_EQ(aLog.substr(aLog.size() - (aOk.size() + 5)), "3: " + aOk + "\n\n");
            // The failed statement is in the history too, so that it can be recalled and
            // corrected.
            EXPECT_EQ(rDialog.statementHistory().size(), 3u);
            // The log's caret stands behind the last character, which keeps the newest entry in
            // view. The byte length of the UTF-8 text equals the character position as long as the
            // log is plain ASCII.
            EXPECT_EQ(rDialog.statusOutput().GetSelection().Min(), long(aLog.size()));
            // A selection whose upper end is 0 is empty and at the start: after a run the edit has
            // nothing selected and its caret is in front of the statement.
            EXPECT_EQ(rDialog.statementEdit().GetSelection().Max(), 0);
            rDialog.closeButton().Click();
        });
    DirectSQLDialog aDialog(nullptr, m_xConnection);
    EXPECT_EQ(aDialog.Execute(), RET_OK);
    // Read from the file by another process, so both inserts reached the database, and the failure
    // between them did not undo the first.
    EXPECT_EQ(sqlite("SELECT ID, NAME FROM fruit ORDER BY ID;"), "1|apple\n2|pear\n");
}

TEST_F(DirectSqlTest, TheHistoryKeepsTwentyStatementsAndRecallsThemAsTyped)
{
    DirectSQLDialog aDialog(nullptr, m_xConnection);
    // This line, the loop and the repeated "SELECT 21" make 1 + 20 + 1 = 22 runs. With a limit of
    // 20 the first two, "SELECT 1" with its line feed and "SELECT 2", have to go.
    runStatement(aDialog, u"SELECT\n1");
    for (int i = 2; i <= 21; ++i)
        runStatement(aDialog, u"SELECT " + std::u16string(ou(std::to_string(i)).getStr()));
    runStatement(aDialog, u"SELECT 21");
    dared::LargeEntryListBox& rList = aDialog.historyList();
    ASSERT_EQ(aDialog.statementHistory().size(), DirectSQLDialog::HISTORY_LIMIT);
    ASSERT_EQ(rList.GetEntryCount(), DirectSQLDialog::HISTORY_LIMIT);
    // The two oldest went from both histories and the list; equal statements stand twice.
    EXPECT_EQ(utf8(aDialog.statementHistory().front()), "SELECT 3");
    EXPECT_EQ(utf8(rList.GetEntry(0)), "SELECT 3");
    // After two removals entry 0 is "SELECT 3", so entry n is "SELECT n+3" up to entry 18, "SELECT
    // 21". Entry 19 is its repetition, which is kept as an entry of its own.
    EXPECT_EQ(utf8(rList.GetEntry(18)), "SELECT 21");
    EXPECT_EQ(utf8(rList.GetEntry(19)), "SELECT 21");
    const std::string aLog = utf8(aDialog.statusOutput().GetText());
    // The log's numbers count the runs and not the entries in the history: the last one is 22
    // although 20 statements are kept.
    const std::string aLast = "\n\n22: Command successfully executed.\n\n";
    // The subtraction below is unsigned. For a log shorter than the expected ending it would wrap
    // to a huge position and substr would throw, so the length is asserted first.
    ASSERT_GE(aLog.size(), aLast.size());
    EXPECT_EQ(aLog.substr(aLog.size() - aLast.size()), aLast);

    DirectSQLDialog aLines(nullptr, m_xConnection);
    // Pasted text keeps its carriage returns; typed line feeds become blanks in the list.
    aLines.statementEdit().SetText(u"SELECT\n2,\r\n3");
    // The text was set from code, so the change is announced by hand; the run button follows the
    // text through this notification and must be enabled for the click.
    aLines.statementEdit().Modify();
    aLines.executeButton().Click();
    runStatement(aLines, u"SELECT 4");
    // Each line feed becomes one blank and the carriage return stays: the 12 characters "SELECT",
    // line feed, "2,", carriage return, line feed, "3" are shown as "SELECT 2,", carriage return,
    // blank, "3". The list and the display history must agree on this.
    EXPECT_EQ(utf8(aLines.historyList().GetEntry(0)), "SELECT 2,\r 3");
    EXPECT_EQ(utf8(aLines.displayHistory()[0]), "SELECT 2,\r 3");
    // The closed list shows the newest statement; Up picks the one before, with its line
    // breaks as typed.
    EXPECT_EQ(aLines.historyList().GetSelectEntryPos(), 1);
    // A key and not a direct call, so the way from the list's selection to the edit is tested as
    // well. The selection goes from position 1 to 0, and the edit gets the statement from the
    // unaltered history, not the list's text.
    aLines.historyList().KeyInput(KeyEvent(0, KeyCode(KEY_UP)));
    EXPECT_EQ(utf8(aLines.statementEdit().GetText()), "SELECT\n2,\r\n3");
    // The recalled statement has 6 + 1 + 2 + 2 + 1 = 12 characters, line feeds and carriage return
    // included, so the caret stands at its end, ready for more typing.
    EXPECT_EQ(aLines.statementEdit().GetSelection().Min(), 12);
    EXPECT_TRUE(aLines.executeButton().IsEnabled());
    // Here the entry is recalled by position and not through the list. The list stood at 0 after
    // the key, so finding it at 1 shows that its selection is moved along.
    aLines.recallHistoryEntry(1, true);
    EXPECT_EQ(utf8(aLines.statementEdit().GetText()), "SELECT 4");
    EXPECT_EQ(aLines.historyList().GetSelectEntryPos(), 1);
    // Outside the history nothing changes.
    aLines.recallHistoryEntry(2, true);
    aLines.recallHistoryEntry(-1, true);
    EXPECT_EQ(utf8(aLines.statementEdit().GetText()), "SELECT 4");
}

TEST_F(DirectSqlTest, TheStatusShowsTheNewestLineAndTheEditorWrapsLongStatements)
{
    DirectSQLDialog aDialog(nullptr, m_xConnection);
    // Failures are used because their entries are longer than a success: eight of them, with the
    // blank lines between, are more than the status box can show at once, so it has to scroll.
    for (int i = 1; i <= 8; ++i)
        runStatement(aDialog, u"INSERT INTO nowhere VALUES (" +
                                  std::u16string(ou(std::to_string(i)).getStr()) + u")");
    const std::vector<rtl::OUString> aStatus = aDialog.statusOutput().GetShownLines();
    ASSERT_FALSE(aStatus.empty());
    // Scrolled down: the first line is out of view, the eighth in it.
    EXPECT_FALSE(utf8(aStatus.front()).starts_with("1: "));
    // The entry's first line is looked for anywhere among the shown lines, as the driver's message
    // and the closing blank lines may follow it.
    const bool bNewestShown =
        std::any_of(aStatus.begin(), aStatus.end(),
                    [](const rtl::OUString& r) { return utf8(r).starts_with("8: "); });
    EXPECT_TRUE(bNewestShown);

    const long nWidth = aDialog.statementEdit().GetSizePixel().Width();
    // Builds "SELECT column0, column1," and so on up to "column39,", all in one line without a
    // line feed, so every break seen below comes from the wrapping.
    rtl::OUString aLong = u"SELECT";
    for (int i = 0; i < 40; ++i)
        aLong += u" column" + rtl::OUString::number(i) + u",";
    aDialog.statementEdit().SetText(aLong);
    // The caret at the end keeps the end in view; at the start, the start.
    EXPECT_TRUE(utf8(aDialog.statementEdit().GetShownLines().back()).ends_with("column39,"));
    // Moving the caret must scroll the view: the same text is shown from its beginning once the
    // caret is at 0.
    aDialog.statementEdit().SetSelection(Selection(0, 0));
    const std::vector<rtl::OUString> aShown = aDialog.statementEdit().GetShownLines();
    // One line of text is broken into lines that fit the box.
    ASSERT_GT(aShown.size(), 1u);
    EXPECT_TRUE(utf8(aShown.front()).starts_with("SELECT column0,"));
    for (const rtl::OUString& rLine : aShown)
    {
        SCOPED_TRACE(utf8(rLine));
        // Each line is measured by the edit itself, in its own font, and compared with the width
        // of the whole control.
        EXPECT_LE(aDialog.statementEdit().GetTextWidth(rLine), nWidth);
    }
}

TEST_F(DirectSqlTest, ALostConnectionIsReportedAndClosesTheDialog)
{
    DialogScript::Push(
        [this](Dialog& rShown)
        {
            // Disposing stands for the loss of the connection while the dialog is running. The
            // dialog hears of it at once but must still be executing on the next line; the error
            // box and the closing come when settle() handles the posted event.
            orv::Reference<lang::XComponent>(m_xConnection, orv::QUERY_THROW)->dispose();
            EXPECT_TRUE(rShown.IsInExecute()) << "the dialog closes by a posted event";
            settle();
        });
    // Queued before Execute() because the error box is shown from within the dialog's script,
    // during settle().
    ModalScript::PushAnswer(RET_OK);
    DirectSQLDialog aDialog(nullptr, m_xConnection);
    // No button was pressed: the dialog ended itself, and does so with RET_OK.
    EXPECT_EQ(aDialog.Execute(), RET_OK);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aKind), "ErrorBox");
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage),
              "The connection to the database has been lost. This dialog will be closed.");
    // The object is already disposed. With the reference cleared, TearDown skips its close().
    m_xConnection.clear();
}

TEST_F(DirectSqlTest, TheDirectSqlServiceRunsOnTheConnectionItIsGiven)
{
    // The open connection is handed over, so the service has no need to connect by itself and the
    // dialog works on the very connection of the fixture.
    const orv::Any aArgs[] = {propertyArg(u"ActiveConnection", orv::Any(m_xConnection))};
    const orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog> xDialog(
        s_xORB->createInstanceWithArguments(u"org.lumivex.comp.vov.DirectSqlDialog",
                                            orv::Sequence<orv::Any>(aArgs, 1)),
        orv::QUERY);
    ASSERT_TRUE(xDialog.is());
    const orv::Reference<lang::XServiceInfo> xInfo(xDialog, orv::QUERY);
    // The implementation name and the service name are from different name spaces. The service
    // answers to the name it was created by and not to the similar one asked for last.
    EXPECT_EQ(utf8(xInfo->getImplementationName()), "com.tav.quor.comp.qdb.DirectSQLDialog");
    EXPECT_TRUE(xInfo->supportsService(u"org.lumivex.comp.vov.DirectSqlDialog"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.qdb.DirectSQLDialog"));
    DialogScript::Push(
        [](Dialog& rShown)
        {
            auto& rDialog = dynamic_cast<DirectSQLDialog&>(rShown);
            runStatement(rDialog, u"INSERT INTO fruit VALUES (7, 'plum')");
            rDialog.closeButton().Click();
        });
    EXPECT_EQ(xDialog->execute(), RET_OK);
    EXPECT_EQ(sqlite("SELECT NAME FROM fruit;"), "plum\n");

    // A data source that is not registered: the connector reports it, no dialog runs.
    const orv::Any aUnknown[] = {propertyArg(u"InitialSelection", orv::Any(OUString(u"Nowhere")))};
    const orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog> xNoSource(
        s_xORB->createInstanceWithArguments(u"org.lumivex.comp.vov.DirectSqlDialog",
                                            orv::Sequence<orv::Any>(aUnknown, 1)),
        orv::QUERY);
    ASSERT_TRUE(xNoSource.is());
    ModalScript::PushAnswer(RET_OK);
    // No dialog ran, so there is no button to report, and execute() gives 0. The single box
    // counted below is the connector's error.
    EXPECT_EQ(xNoSource->execute(), 0);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage),
              "The connection to the data source \"Nowhere\" could not be established.");
    // The one dialog counted is that of the first half of this case: the list of shown dialogs is
    // not reset in between.
    EXPECT_EQ(DialogScript::GetShown().size(), 1u) << "no statement dialog after the error";
}

TEST_F(DirectSqlTest, TheErrorMessageServiceTakesOnlySqlErrors)
{
    const orv::Reference<beans::XPropertySet> xBox(
        s_xORB->createInstance(u"com.tav.quor.qdb.ErrorMessageDialog"), orv::QUERY);
    ASSERT_TRUE(xBox.is());
    // A string is refused as soon as the property is set and not when the box is shown, so the
    // service is still usable and takes the warning below.
    EXPECT_THROW(xBox->setPropertyValue(u"SQLException", orv::Any(OUString(u"no error"))),
                 lang::IllegalArgumentException);
    // A warning is a kind of SQLException and has to be accepted as well. It carries a plain
    // exception as its next one, which makes a chain of two; the box shows the text of the first
    // link, "careful", and not that of the second.
    qdbc::SQLWarning aWarning;
    aWarning.Message = u"careful";
    qdbc::SQLException aNext;
    aNext.Message = u"boom";
    aWarning.NextException <<= aNext;
    xBox->setPropertyValue(u"SQLException", orv::Any(aWarning));
    const orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog> xRun(xBox, orv::QUERY);
    // The SQL message box is scripted as a dialog, through DialogScript, whereas the plain error
    // box of the lost connection went through ModalScript. An answer queued in the wrong script
    // would not reach the box.
    DialogScript::Push(
        [](Dialog& rShown)
        {
            auto& rMessage = dynamic_cast<dared::OSQLMessageBox&>(rShown);
            EXPECT_EQ(rMessage.chain().size(), 2u);
            EXPECT_EQ(utf8(rMessage.primaryText().GetText()), "careful");
            rMessage.EndDialog(RET_OK);
        });
    EXPECT_EQ(xRun->execute(), RET_OK);

    // Without an error: a box for an empty one, with no Help button.
    const orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog> xEmpty(
        s_xORB->createInstance(u"com.tav.quor.qdb.ErrorMessageDialog"), orv::QUERY);
    DialogScript::Push(
        [](Dialog& rShown)
        {
            auto& rMessage = dynamic_cast<dared::OSQLMessageBox&>(rShown);
            EXPECT_EQ(utf8(rMessage.primaryText().GetText()), "");
            EXPECT_EQ(rMessage.GetPushButton(dared::OSQLMessageBox::RET_HELP), nullptr);
            rMessage.EndDialog(RET_OK);
        });
    EXPECT_EQ(xEmpty->execute(), RET_OK);
}

// ---- the interaction handler ------------------------------------------------------------------

/** A continuation of one kind that counts its selections. */
template <class Ifc> class Continuation : public cppo::WeakImplHelper<Ifc>
{
public:
    // A count and not a flag, so that a test can tell no selection, one selection and a repeated
    // one apart.
    void select() override { ++m_nSelected; }
    int m_nSelected = 0;
};

// Keeps the values handed over last, beside the count of selections. Values and selection are
// separate calls, so a test checks both: values without a selection would not count as an answer.
class SupplyParameters : public Continuation<qdb::XInteractionSupplyParameters>
{
public:
    void setParameters(const orv::Sequence<beans::PropertyValue>& rValues) override
    {
        m_aValues = rValues;
    }
    orv::Sequence<beans::PropertyValue> m_aValues;
};

// Gives the handler the request and the list of continuations it was made with. The test keeps its
// own references to the continuations and reads their counts after handle() has returned.
class Request : public cppo::WeakImplHelper<task::XInteractionRequest>
{
public:
    Request(orv::Any aRequest, OInteractionHandler::Continuations aContinuations)
        : m_aRequest(std::move(aRequest)), m_aContinuations(std::move(aContinuations))
    {
    }
    orv::Any getRequest() override { return m_aRequest; }
    OInteractionHandler::Continuations getContinuations() override { return m_aContinuations; }

private:
    orv::Any m_aRequest;
    OInteractionHandler::Continuations m_aContinuations;
};

/** The parameter column the handler reads the name of. */
class ParameterColumn : public cppo::WeakImplHelper<beans::XPropertySet>
{
public:
    explicit ParameterColumn(OUString aName) : m_aName(std::move(aName)) {}
    // The members below that are empty or return nothing complete the interface. Writing a
    // property has no effect, and listeners are not kept, so nobody is told of changes.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    orv::Any getPropertyValue(const OUString& rName) override
    {
        // "Name" is the one property with a value. Any other name gives an empty Any instead of an
        // exception, so code that asks for a type or a size gets no value and has to go on without
        // it.
        return rName == u"Name" ? orv::Any(m_aName) : orv::Any();
    }
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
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

private:
    OUString m_aName;
};

// The parameter columns in their order, as the handler reads them by index. This order is also the
// one in which the dialog lists them and the values come back.
class Columns : public cppo::WeakImplHelper<com::tav::quor::container::XIndexAccess>
{
public:
    explicit Columns(std::vector<orv::Reference<beans::XPropertySet>> aColumns)
        : m_aColumns(std::move(aColumns))
    {
    }
    sal_Int32 getCount() override { return sal_Int32(m_aColumns.size()); }
    // at() checks the index and throws std::out_of_range for one beyond the end. A negative index
    // turns into a huge unsigned one and ends the same way.
    orv::Any getByIndex(sal_Int32 nIndex) override { return orv::Any(m_aColumns.at(nIndex)); }
    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<beans::XPropertySet>>();
    }
    bool hasElements() override { return !m_aColumns.empty(); }

private:
    std::vector<orv::Reference<beans::XPropertySet>> m_aColumns;
};

// Collects the ids in the box's own order, so comparing the result with a list checks the buttons,
// their number and their sequence at once.
std::vector<sal_uInt16> buttonsOf(const dared::OSQLMessageBox& rBox)
{
    std::vector<sal_uInt16> aIds;
    for (sal_uInt16 i = 0; i < rBox.GetButtonCount(); ++i)
        aIds.push_back(rBox.GetButtonId(i));
    return aIds;
}

TEST_F(DirectSqlTest, SqlErrorsGetTheButtonsOfTheirContinuationsAndTheAnswerSelectsOne)
{
    using Sel = std::vector<int>; // selections of approve, disapprove, abort, retry
    // One row is a set of offered continuations, the buttons the box must then have, the answer
    // given, and how often each continuation must have been selected. {0, 0, 1, 0}, for example,
    // means abort once and nothing else.
    struct Case
    {
        const char* pWhat;
        bool bApprove, bDisapprove, bAbort, bRetry;
        std::vector<sal_uInt16> aButtons;
        short nAnswer;
        Sel aSelected;
    };
    // Some rows are not obvious. With disapprove alone the box still has Yes and No, and Cancel
    // counts as No. With retry offered the buttons are Retry and Cancel, and approve is left
    // unselected although it is offered. OK selects nothing when there is no approve, even if
    // abort is in the list.
    const Case aCases[] = {
        {"none: OK selects nothing", false, false, false, false, {RET_OK}, RET_OK, {0, 0, 0, 0}},
        {"yes/no/cancel: cancel aborts",
         true,
         true,
         true,
         false,
         {RET_YES, RET_NO, RET_CANCEL},
         RET_CANCEL,
         {0, 0, 1, 0}},
        {"yes/no/cancel: yes approves",
         true,
         true,
         true,
         false,
         {RET_YES, RET_NO, RET_CANCEL},
         RET_YES,
         {1, 0, 0, 0}},
        {"yes/no: no disapproves",
         true,
         true,
         false,
         false,
         {RET_YES, RET_NO},
         RET_NO,
         {0, 1, 0, 0}},
        {"disapprove alone: cancel disapproves",
         false,
         true,
         false,
         false,
         {RET_YES, RET_NO},
         RET_CANCEL,
         {0, 1, 0, 0}},
        {"approve and retry: retry only",
         true,
         false,
         false,
         true,
         {RET_RETRY, RET_CANCEL},
         RET_RETRY,
         {0, 0, 0, 1}},
        {"ok/cancel: ok selects nothing",
         false,
         false,
         true,
         false,
         {RET_OK, RET_CANCEL},
         RET_OK,
         {0, 0, 0, 0}},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.pWhat);
        // All four objects are made for every row, but just those the row names are put into the
        // list. One that was not offered must therefore keep the count 0.
        rtl::Reference<Continuation<task::XInteractionApprove>> xApprove =
            new Continuation<task::XInteractionApprove>;
        rtl::Reference<Continuation<task::XInteractionDisapprove>> xDisapprove =
            new Continuation<task::XInteractionDisapprove>;
        rtl::Reference<Continuation<task::XInteractionAbort>> xAbort =
            new Continuation<task::XInteractionAbort>;
        rtl::Reference<Continuation<task::XInteractionRetry>> xRetry =
            new Continuation<task::XInteractionRetry>;
        std::vector<orv::Reference<task::XInteractionContinuation>> aList;
        if (r.bApprove)
            aList.emplace_back(xApprove.get());
        if (r.bDisapprove)
            aList.emplace_back(xDisapprove.get());
        if (r.bAbort)
            aList.emplace_back(xAbort.get());
        if (r.bRetry)
            aList.emplace_back(xRetry.get());
        qdbc::SQLException aError;
        aError.Message = u"the table is locked";
        std::vector<sal_uInt16> aShownButtons;
        // The script works on this round's variables by reference. That holds because handle()
        // shows the box and returns after it is closed, within the same round.
        DialogScript::Push(
            [&](Dialog& rShown)
            {
                auto& rBox = dynamic_cast<dared::OSQLMessageBox&>(rShown);
                aShownButtons = buttonsOf(rBox);
                EXPECT_EQ(utf8(rBox.primaryText().GetText()), "the table is locked");
                // The box is ended with the answer directly instead of by a click, so a row can
                // also give an answer that has no button, such as Cancel in a box with Yes and No.
                rBox.EndDialog(r.nAnswer);
            });
        const rtl::Reference<OInteractionHandler> xHandler = new OInteractionHandler(s_xORB);
        xHandler->handle(new Request(orv::Any(aError), OInteractionHandler::Continuations(
                                                           aList.data(), sal_Int32(aList.size()))));
        EXPECT_EQ(aShownButtons, r.aButtons);
        // All four counts are compared together, so a continuation selected by mistake beside the
        // right one fails the row too.
        EXPECT_EQ((Sel{xApprove->m_nSelected, xDisapprove->m_nSelected, xAbort->m_nSelected,
                       xRetry->m_nSelected}),
                  r.aSelected);
    }
}

// A data source that asks for a password it does not keep: the connection asks for the login
// in the login dialog (its user proposed), connects with what is typed, and connects nothing,
// telling nothing, when the user gives up.
TEST_F(DirectSqlTest, APasswordAskedForIsAskedInTheLoginDialog)
{
    dataaccess::DataSourceSettings aSettings;
    // The same database as the fixture's source, but with a user and the demand for a password
    // while no password is given. This is what makes the connecting helper ask.
    aSettings.URL = m_xSource->getSettings().URL;
    aSettings.User = u"ann";
    aSettings.IsPasswordRequired = true;
    const rtl::Reference<dataaccess::ODataSource> xSource =
        new dataaccess::ODataSource(s_xContext, aSettings);
    for (const bool bGiven : {true, false})
    {
        SCOPED_TRACE(bGiven ? "given" : "given up");
        std::string aMessage, aUser;
        DialogScript::Push(
            [&](Dialog& rShown)
            {
                auto& rLogin = dynamic_cast<dared::OLoginDialog&>(rShown);
                aMessage = utf8(rLogin.message().GetText());
                aUser = utf8(rLogin.userField().GetText());
                // The password is typed in both rounds, so giving up is tested with a filled
                // field: a typed password must not be used after Cancel.
                typeKeys(rLogin.passwordField(), u"secret");
                if (bGiven)
                    rLogin.okButton().Click();
                else
                    rLogin.cancelButton().Click();
            });
        dared::ODataSourceConnectHelper aConnector(s_xORB, nullptr);
        dbtools::SQLExceptionInfo aError;
        const orv::Reference<qdbc::XConnection> xConnection =
            aConnector.connect(orv::Reference<qdbc::XDataSource>(xSource.get()), &aError);
        EXPECT_FALSE(DialogScript::HasPending()) << "the login was not asked for";
        // The source's name is looked for with its quotation marks, so the message must really
        // name the source and not merely contain the same letters.
        EXPECT_NE(aMessage.find("\"" + utf8(xSource->getName()) + "\""), std::string::npos)
            << aMessage;
        EXPECT_EQ(aUser, "ann");
        EXPECT_EQ(xConnection.is(), bGiven);
        // Giving up is not an error: the reference is empty, yet the error information stays
        // invalid and no message box was shown. A caller has to test the connection itself to
        // notice it.
        EXPECT_FALSE(aError.isValid());
        EXPECT_TRUE(ModalScript::GetShown().empty());
        if (xConnection.is())
            xConnection->close();
    }
}

TEST_F(DirectSqlTest, ParameterAndSaveRequestsSelectTheAnswersGiven)
{
    const rtl::Reference<OInteractionHandler> xHandler = new OInteractionHandler(s_xORB);
    EXPECT_TRUE(xHandler->supportsService(u"com.tav.quor.qdb.InteractionHandler"));
    qdb::ParametersRequest aParameters;
    // Two columns, "lowest" and "name", which the dialog must ask for in this order.
    aParameters.Parameters =
        new Columns({new ParameterColumn(u"lowest"), new ParameterColumn(u"name")});
    aParameters.Connection = m_xConnection;

    // OK hands the values to the supply continuation and selects it.
    rtl::Reference<SupplyParameters> xSupply = new SupplyParameters;
    rtl::Reference<Continuation<task::XInteractionAbort>> xAbort =
        new Continuation<task::XInteractionAbort>;
    // Abort comes first on purpose of the check: the handler has to find the supply continuation
    // by its interface and not by its place in the list.
    const orv::Reference<task::XInteractionContinuation> aBoth[] = {xAbort.get(), xSupply.get()};
    DialogScript::Push(
        [](Dialog& rShown)
        {
            auto& rDialog = dynamic_cast<dared::OParameterDialog&>(rShown);
            ASSERT_EQ(rDialog.parameterList().GetEntryCount(), 2u);
            EXPECT_EQ(utf8(rDialog.parameterList().GetSelectEntry()), "lowest");
            typeKeys(rDialog.valueField(), u"3");
            // Next stores "3" for the first parameter and moves the list on to the second. The
            // value field then belongs to "name", so what is typed afterwards must not change
            // "lowest".
            rDialog.nextButton().Click();
            EXPECT_EQ(utf8(rDialog.parameterList().GetSelectEntry()), "name");
            typeKeys(rDialog.valueField(), u"pear");
            rDialog.okButton().Click();
        });
    xHandler->handle(
        new Request(orv::Any(aParameters), OInteractionHandler::Continuations(aBoth, 2)));
    EXPECT_EQ(xSupply->m_nSelected, 1);
    EXPECT_EQ(xAbort->m_nSelected, 0);
    // Asserted before the two elements are read, as indexing a shorter sequence would be invalid.
    ASSERT_EQ(xSupply->m_aValues.getLength(), 2);
    EXPECT_EQ(utf8(xSupply->m_aValues[0].Name), "lowest");
    EXPECT_EQ(xSupply->m_aValues[1].Value, orv::Any(OUString(u"pear")));

    // Without a supply continuation the dialog still asks; Cancel aborts.
    const orv::Reference<task::XInteractionContinuation> aAbortOnly[] = {xAbort.get()};
    // Ends the next dialog with this result without running any steps in it, which is enough where
    // just the answer matters.
    DialogScript::PushResult(RET_CANCEL);
    xHandler->handle(
        new Request(orv::Any(aParameters), OInteractionHandler::Continuations(aAbortOnly, 1)));
    // The same abort object is used from the beginning of this case, so its count goes from 0 to 1
    // here. It stays at 1 in the checks at the end, where no further selection may happen.
    EXPECT_EQ(xAbort->m_nSelected, 1);

    // Saving: Yes without a document-save continuation approves; No disapproves; Cancel aborts.
    qdb::DocumentSaveRequest aSave;
    aSave.Name = u"shop.odb";
    // The save question is a plain message box, so its answer goes through ModalScript and a row
    // needs no more than the button and the three counts.
    struct Case
    {
        short nAnswer;
        std::vector<int> aSelected; // approve, disapprove, abort
    };
    const Case aCases[] = {{RET_YES, {1, 0, 0}}, {RET_NO, {0, 1, 0}}, {RET_CANCEL, {0, 0, 1}}};
    for (const Case& r : aCases)
    {
        rtl::Reference<Continuation<task::XInteractionApprove>> xApprove =
            new Continuation<task::XInteractionApprove>;
        rtl::Reference<Continuation<task::XInteractionDisapprove>> xDisapprove =
            new Continuation<task::XInteractionDisapprove>;
        rtl::Reference<Continuation<task::XInteractionAbort>> xSaveAbort =
            new Continuation<task::XInteractionAbort>;
        const orv::Reference<task::XInteractionContinuation> aAll[] = {
            xApprove.get(), xDisapprove.get(), xSaveAbort.get()};
        ModalScript::PushAnswer(r.nAnswer);
        xHandler->handle(new Request(orv::Any(aSave), OInteractionHandler::Continuations(aAll, 3)));
        EXPECT_EQ((std::vector<int>{xApprove->m_nSelected, xDisapprove->m_nSelected,
                                    xSaveAbort->m_nSelected}),
                  r.aSelected);
    }
    ASSERT_FALSE(ModalScript::GetShown().empty());
    // The boxes of all three rounds are in the list; the last one is looked at, and its text must
    // name the document.
    EXPECT_NE(utf8(ModalScript::GetShown().back().aMessage).find("shop.odb"), std::string::npos);

    // Another request goes to the office's general handler, whose dialogs are not these: none
    // of the front end's boxes shows and nothing is selected here.
    const size_t nShown = ModalScript::GetShown().size() + DialogScript::GetShown().size();
    xHandler->handle(new Request(orv::Any(lang::IllegalArgumentException()),
                                 OInteractionHandler::Continuations(aAbortOnly, 1)));
    EXPECT_EQ(ModalScript::GetShown().size() + DialogScript::GetShown().size(), nShown);
    EXPECT_EQ(xAbort->m_nSelected, 1);

    // An empty request is answered by nobody.
    xHandler->handle(new Request(orv::Any(), OInteractionHandler::Continuations(aAbortOnly, 1)));
    EXPECT_EQ(xAbort->m_nSelected, 1);
}

// Takes the name and folder a document is to be saved under.
class DocumentSave : public Continuation<qdb::XInteractionDocumentSave>
{
public:
    // Stores the place but does not count as a selection: the handler has to call select() as
    // well, and the test checks the two separately.
    void setName(const OUString& rName, const orv::Reference<ucb::XContent>& xFolder) override
    {
        m_aName = rName;
        m_xFolder = xFolder;
    }
    OUString m_aName;
    orv::Reference<ucb::XContent> m_xFolder;
};

// Saving with a document-save continuation: the folder and name chooser starts in the folder
// of the forms the request names, and its folder and name go to the continuation; Cancel
// aborts, and a place the chooser cannot show is given up without asking for it.
TEST_F(DirectSqlTest, ASaveRequestAsksForTheFolderAndName)
{
    const rtl::Reference<OInteractionHandler> xHandler = new OInteractionHandler(s_xORB);
    // A tree with one folder, "Sales", that holds one document, "Summary". The request's folder
    // and the chooser both work on this tree.
    dataaccess::DocumentDefinitions aTree;
    aTree.insertFolder(OUString(), u"Sales");
    aTree.insertDocument(u"Sales", u"Summary");
    // bOurFolder tells whether the request names a folder of the tree above; bSave is the answer
    // in the chooser. In the third row bSave has no effect, because no chooser appears there.
    struct Case
    {
        const char* what;
        bool bOurFolder, bSave;
        std::vector<int> aSelected; // approve, save, abort
    };
    const Case aCases[] = {{"saved", true, true, {0, 1, 0}},
                           {"cancelled", true, false, {0, 0, 1}},
                           {"unknown place", false, true, {0, 0, 1}}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        qdb::DocumentSaveRequest aSave;
        aSave.Name = u"Plan";
        // Otherwise Content stays empty, which is the place the chooser cannot show. The handler
        // must then select abort although the user said Yes to saving.
        if (c.bOurFolder)
            aSave.Content = new dared::ODefinitionFolderContent(aTree, true, u"Sales");
        rtl::Reference<Continuation<task::XInteractionApprove>> xApprove =
            new Continuation<task::XInteractionApprove>;
        rtl::Reference<DocumentSave> xSave = new DocumentSave;
        rtl::Reference<Continuation<task::XInteractionAbort>> xAbort =
            new Continuation<task::XInteractionAbort>;
        const orv::Reference<task::XInteractionContinuation> aAll[] = {xApprove.get(), xSave.get(),
                                                                       xAbort.get()};
        ModalScript::PushAnswer(RET_YES); // saving at all
        // Queued just for the rows in which the chooser must appear. In the third row a chooser is
        // not expected, and a queued script would be left over and fail the check after handle().
        if (c.bOurFolder)
            DialogScript::Push(
                [&c](Dialog& rShown)
                {
                    auto& rChooser = dynamic_cast<dared::OCollectionView&>(rShown);
                    // The chooser writes the folder with a leading slash, "/Sales", while the
                    // content's own path further below is "Sales" without one. The name proposed
                    // is the one from the request.
                    EXPECT_EQ(utf8(rChooser.currentPath()), "/Sales");
                    EXPECT_EQ(utf8(rChooser.nameEdit().GetText()), "Plan");
                    if (c.bSave)
                        rChooser.saveButton().Click();
                    else
                        rChooser.EndDialog(RET_CANCEL);
                });
        xHandler->handle(new Request(orv::Any(aSave), OInteractionHandler::Continuations(aAll, 3)));
        EXPECT_FALSE(DialogScript::HasPending());
        EXPECT_EQ(
            (std::vector<int>{xApprove->m_nSelected, xSave->m_nSelected, xAbort->m_nSelected}),
            c.aSelected);
        // The other rows end with abort, so there is no name or folder to look at.
        if (!c.bSave || !c.bOurFolder)
            continue;
        EXPECT_EQ(utf8(xSave->m_aName), "Plan");
        // The folder arrives as a general content. The cast checks that it is the front end's own
        // kind, whose path and forms flag can be read; a null pointer stops the case before they
        // are used.
        auto* pFolder = dynamic_cast<dared::ODefinitionFolderContent*>(xSave->m_xFolder.get());
        ASSERT_NE(pFolder, nullptr);
        EXPECT_EQ(utf8(pFolder->path()), "Sales");
        EXPECT_TRUE(pFolder->forms());
        // The identifier joins the kind and the path: a folder of forms with the path "Sales"
        // gives "forms:Sales".
        EXPECT_EQ(utf8(xSave->m_xFolder->getIdentifier()->getContentIdentifier()), "forms:Sales");
    }
}

TEST_F(DirectSqlTest, TheAdministrationServicesAreMadeByNameAndTheTextSettingsAreProperties)
{
    struct Service
    {
        const char16_t* pService;
        const char* pImplementation;
    };
    // The implementation names follow no single rule: two services share the beginning
    // ODBTypeWizDialog, and the last one is from another name space. They are written out in full,
    // since callers may ask for them.
    const Service aServices[] = {
        {u"com.tav.quor.qdb.DatasourceAdministrationDialog",
         "org.lumivex.comp.vov.ODatasourceAdministrationDialog"},
        {u"com.tav.quor.qdb.AdvancedDatabaseSettingsDialog",
         "org.lumivex.comp.vov.OAdvancedSettingsDialog"},
        {u"com.tav.quor.qdb.DataSourceTypeChangeDialog", "org.lumivex.comp.vov.ODBTypeWizDialog"},
        {u"com.tav.quor.qdb.DatabaseWizardDialog", "org.lumivex.comp.vov.ODBTypeWizDialogSetup"},
        {u"com.tav.quor.qdb.UserAdministrationDialog", "org.lumivex.comp.vov.OUserSettingsDialog"},
        {u"com.tav.quor.qdb.AdabasAdministrationDialog",
         "org.lumivex.comp.vov.OAdabasSettingsDialog"},
        {u"com.tav.quor.qdb.TableFilterDialog", "org.lumivex.comp.vov.OTableFilterDialog"},
        {u"com.tav.quor.qdb.TextConnectionSettings",
         "com.tav.quor.comp.dbaccess.OTextConnectionSettingsDialog"},
    };
    for (const Service& c : aServices)
    {
        SCOPED_TRACE(utf8(c.pService));
        const orv::Reference<lang::XServiceInfo> xInfo(s_xORB->createInstance(c.pService),
                                                       orv::QUERY);
        ASSERT_TRUE(xInfo.is());
        EXPECT_EQ(c.pImplementation, utf8(xInfo->getImplementationName()));
        EXPECT_TRUE(xInfo->supportsService(c.pService));
        // Exactly one name is supported, so together with the check before it, the service answers
        // to the name it was made by and to no other.
        EXPECT_EQ(1, xInfo->getSupportedServiceNames().getLength());
        EXPECT_TRUE(
            orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog>(xInfo, orv::QUERY).is());
    }

    // The wizard tells what the user chose only after OK: cancelled, its answers stay.
    const orv::Reference<beans::XPropertySet> xWizard(
        s_xORB->createInstance(u"com.tav.quor.qdb.DatabaseWizardDialog"), orv::QUERY);
    ASSERT_TRUE(xWizard.is());
    DialogScript::PushResult(RET_CANCEL);
    EXPECT_EQ(RET_CANCEL,
              orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog>(xWizard, orv::QUERY)
                  ->execute());
    EXPECT_EQ(orv::Any(true), xWizard->getPropertyValue(u"OpenDatabase"));
    EXPECT_EQ(orv::Any(false), xWizard->getPropertyValue(u"StartTableWizard"));

    // The text settings: a value set is the item the dialog shows; OK writes the dialog's
    // back, Cancel keeps what was set.
    const orv::Reference<beans::XPropertySet> xText(
        s_xORB->createInstance(u"com.tav.quor.qdb.TextConnectionSettings"), orv::QUERY);
    ASSERT_TRUE(xText.is());
    xText->setPropertyValue(u"FieldDelimiter", orv::Any(OUString(u";")));
    xText->setPropertyValue(u"HeaderLine", orv::Any(false));
    xText->setPropertyValue(u"Title", orv::Any(OUString(u"Text")));
    EXPECT_EQ(orv::Any(OUString(u";")), xText->getPropertyValue(u"FieldDelimiter"));
    EXPECT_EQ(orv::Any(false), xText->getPropertyValue(u"HeaderLine"));
    EXPECT_EQ(orv::Any(OUString(u"Text")), xText->getPropertyValue(u"Title"));
    // These four are only looked up in the property set's information; their values depend on
    // defaults that this case does not fix.
    for (const char16_t* pName :
         {u"StringDelimiter", u"DecimalDelimiter", u"ThousandDelimiter", u"CharSet"})
        EXPECT_TRUE(xText->getPropertySetInfo()->hasPropertyByName(pName)) << utf8(pName);
    const orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog> xRun(xText, orv::QUERY);
    // Cancel goes first because both rounds expect to find ";" in the field. After the OK round
    // the property is "|", so the other order would fail at the start of the second round.
    for (const bool bOK : {false, true})
    {
        DialogScript::Push(
            [bOK](Dialog& rShown)
            {
                auto& rDialog = dynamic_cast<dared::TextConnectionSettingsDialog&>(rShown);
                EXPECT_EQ(u";", rDialog.settings().fieldSeparator().GetText());
                // The field is changed in both rounds, so the Cancel round shows that a changed
                // field is thrown away, not just that an untouched one is kept.
                rDialog.settings().fieldSeparator().SetText(u"|");
                rDialog.settings().fieldSeparator().Modify();
                if (!bOK)
                    return rDialog.EndDialog(RET_CANCEL);
                // The OK button is found by its type among the dialog's direct children and
                // clicked, so the values are written back on the same way as for a user.
                for (sal_uInt16 i = 0; i < rDialog.GetChildCount(); ++i)
                    if (auto* pOK = dynamic_cast<OKButton*>(rDialog.GetChild(i)))
                        pOK->Click();
            });
        EXPECT_EQ(bOK ? RET_OK : RET_CANCEL, xRun->execute());
        EXPECT_EQ(orv::Any(OUString(bOK ? u"|" : u";")),
                  xText->getPropertyValue(u"FieldDelimiter"));
    }
}
// Picks an entry by its text as a user would: the position is selected first, then Select() runs
// the handler that reacts to a choice. An unknown text stops the helper before anything is
// selected, since LISTBOX_ENTRY_NOTFOUND is no position.
void chooseEntry(ListBox& rList, const char16_t* pEntry)
{
    const sal_uInt16 nPos = rList.GetEntryPos(OUString(pEntry));
    ASSERT_NE(nPos, LISTBOX_ENTRY_NOTFOUND) << utf8(pEntry);
    rList.SelectEntryPos(nPos);
    rList.Select();
}

TEST_F(DirectSqlTest, TheFilterAndSortServicesChangeTheComposerOfARowSet)
{
    sqlite("INSERT INTO fruit VALUES (1, 'apple'); INSERT INTO fruit VALUES (2, 'pear'); "
           "INSERT INTO fruit VALUES (3, 'plum');");
    const rtl::Reference<dataaccess::ORowSet> xRowSet = new dataaccess::ORowSet;
    // Connection and command are set before the row set is given to a service, because the
    // composer is made for them. The last part of this case shows what happens without a
    // connection.
    xRowSet->setActiveConnection(m_xConnection);
    xRowSet->setCommand(u"fruit", dataaccess::CommandType::TABLE);
    // Makes the service and hands it the row set. When the service cannot be made, the empty
    // reference is returned after the failure is recorded, so the caller has to test it before
    // use.
    const auto make = [&](const char16_t* pService)
    {
        const orv::Reference<beans::XPropertySet> xService(s_xORB->createInstance(pService),
                                                           orv::QUERY);
        EXPECT_TRUE(xService.is()) << utf8(pService);
        if (xService.is())
            xService->setPropertyValue(
                u"RowSet", orv::Any(orv::Reference<beans::XPropertySet>(xRowSet.get())));
        return xService;
    };
    const auto run = [](const orv::Reference<beans::XPropertySet>& xService)
    {
        return orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog>(xService, orv::QUERY)
            ->execute();
    };
    // The statement the composer makes, run by sqlite3.
    const auto rowsOf = [this](const orv::Reference<beans::XPropertySet>& xService)
    {
        orv::Reference<com::tav::quor::qdb::XSingleSelectQueryAnalyzer> xComposer;
        xService->getPropertyValue(u"QueryComposer") >>= xComposer;
        // The composed statement is read from the implementation class, so the interface is cast
        // to it. A null pointer, from an empty reference or another class, gives an empty string
        // here instead of a crash.
        auto* pComposer = dynamic_cast<dataaccess::OSingleSelectQueryComposer*>(xComposer.get());
        EXPECT_NE(nullptr, pComposer) << "a composer was made for the row set";
        return pComposer ? sqlite(utf8(pComposer->getComposedQuery()) + ";") : std::string();
    };

    // The filter: a row of the dialog becomes the composer's filter after OK.
    const auto xFilter = make(u"com.tav.quor.qdb.FilterDialog");
    ASSERT_TRUE(xFilter.is());
    DialogScript::Push(
        [](Dialog& rShown)
        {
            auto& rDialog = dynamic_cast<dared::DlgFilterCrit&>(rShown);
            chooseEntry(rDialog.getFieldList(0), u"NAME");
            chooseEntry(rDialog.getOperatorList(0), u"=");
            rDialog.getValueField(0).SetText(u"pear");
            rDialog.getValueField(0).Modify();
            // The dialog is ended directly with RET_OK and no button is clicked, so the filter has
            // to be taken from its fields after the dialog has returned.
            rDialog.EndDialog(RET_OK);
        });
    EXPECT_EQ(RET_OK, run(xFilter));
    // Of the three rows, NAME = 'pear' leaves the one with ID 2. The composed statement really
    // runs, so a filter that is not valid SQL would fail as well.
    EXPECT_EQ("2|pear\n", rowsOf(xFilter));

    // The order: OK sets it; Cancel puts back the one it had, whatever the dialog did.
    const auto xOrder = make(u"com.tav.quor.qdb.OrderDialog");
    ASSERT_TRUE(xOrder.is());
    // OK goes first: it leaves the order by NAME descending, which the Cancel round must find
    // again. With Cancel first there would be no order to put back, and the two rounds could not
    // expect the same rows.
    for (const bool bOK : {true, false})
    {
        DialogScript::Push(
            [bOK](Dialog& rShown)
            {
                auto& rDialog = dynamic_cast<dared::DlgOrderCrit&>(rShown);
                chooseEntry(rDialog.getFieldList(0), u"NAME");
                rDialog.getDirectionList(0).SelectEntryPos(bOK ? dared::DlgOrderCrit::DESCENDING
                                                               : dared::DlgOrderCrit::ASCENDING);
                rDialog.getDirectionList(0).Select();
                if (!bOK)
                    rDialog.applyOrder();
                rDialog.EndDialog(bOK ? RET_OK : RET_CANCEL);
            });
        run(xOrder);
        // Descending by name gives plum, pear, apple in both rounds. Apple first after Cancel
        // would mean that the order applied in the dialog was kept.
        EXPECT_EQ("3|plum\n2|pear\n1|apple\n", rowsOf(xOrder)) << (bOK ? "OK" : "Cancel");
    }

    // A row set without a connection: no dialog.
    const rtl::Reference<dataaccess::ORowSet> xUnconnected = new dataaccess::ORowSet;
    const orv::Reference<beans::XPropertySet> xNone(
        s_xORB->createInstance(u"com.tav.quor.qdb.FilterDialog"), orv::QUERY);
    xNone->setPropertyValue(u"RowSet",
                            orv::Any(orv::Reference<beans::XPropertySet>(xUnconnected.get())));
    // The three dialogs shown so far are still counted, so the number is compared before and after
    // instead of with 0.
    const size_t nShown = DialogScript::GetShown().size();
    run(xNone);
    EXPECT_EQ(nShown, DialogScript::GetShown().size());
}

// The table filter service edits the data source it is given: the tables left checked are its
// filter after OK, nothing changes after Cancel.
TEST_F(DirectSqlTest, TheTableFilterServiceStoresTheCheckedTablesOfItsSource)
{
    // With the table fruit from SetUp the database now has three tables.
    sqlite("CREATE TABLE veg (ID INTEGER); CREATE TABLE nuts (ID INTEGER);");
    // The source is shared by both rounds. Cancel goes first and must leave its filter at "%", so
    // the OK round starts with all tables checked again.
    for (const bool bOK : {false, true})
    {
        SCOPED_TRACE(bOK ? "OK" : "Cancel");
        const orv::Reference<lang::XInitialization> xInit(
            s_xORB->createInstance(u"com.tav.quor.qdb.TableFilterDialog"), orv::QUERY);
        ASSERT_TRUE(xInit.is());
        // The source is passed as an object, where the direct SQL service was given a name under
        // the same property. Changes therefore go into this very source, whose settings are read
        // below.
        const orv::Reference<orv::XInterface> xSource(
            static_cast<cppo::OWeakObject*>(m_xSource.get()));
        xInit->initialize({orv::Any(beans::PropertyValue(u"InitialSelection", 0, orv::Any(xSource),
                                                         beans::PropertyState_DIRECT_VALUE))});
        std::vector<std::string> aShown;
        DialogScript::Push(
            [&aShown, bOK](Dialog& rShown)
            {
                auto& rDialog = dynamic_cast<dared::OTableSubscriptionDialog&>(rShown);
                dared::OTableTreeListBox& rTree = rDialog.page().tree();
                for (QvLBoxEntry* p = rTree.First(); p; p = rTree.Next(p))
                {
                    // Written down before the entry is changed, so the list shows the state the
                    // dialog opened with: "fruit=1" is a checked table.
                    aShown.push_back(utf8(p->GetText()) + "=" +
                                     std::to_string(int(rTree.GetCheckButtonState(p))));
                    if (p->GetText() == u"fruit")
                    {
                        rTree.SetCheckButtonState(p, QV_BUTTON_UNCHECKED);
                        // Called after the new state is set, so that the entries related to this
                        // one are brought into line with it before the dialog is closed.
                        rTree.propagateCheckState(p);
                    }
                }
                if (!bOK)
                    return rDialog.EndDialog(RET_CANCEL);
                rDialog.okButton().Click();
            });
        EXPECT_EQ(bOK ? RET_OK : RET_CANCEL,
                  orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog>(xInit, orv::QUERY)
                      ->execute());
        // Every table shows, checked by the filter that lets all through.
        ASSERT_EQ(aShown.size(), 4u);
        EXPECT_EQ((std::vector<std::string>{"fruit=1", "nuts=1", "veg=1"}),
                  std::vector<std::string>(aShown.begin() + 1, aShown.end()));
        std::vector<std::string> aFilter;
        for (const OUString& r : m_xSource->getSettings().TableFilter)
            aFilter.push_back(utf8(r));
        // The filter "%" matches every name. After OK the checked tables are listed one by one
        // instead, so with fruit unchecked it becomes "nuts" and "veg".
        EXPECT_EQ(aFilter, bOK ? (std::vector<std::string>{"nuts", "veg"})
                               : (std::vector<std::string>{"%"}));
    }
}

// The column descriptor control's model and control are made by their service names; the
// model's default control names the control's implementation.
TEST_F(DirectSqlTest, TheColumnDescriptorControlIsMadeByName)
{
    const orv::Reference<beans::XPropertySet> xModel(
        s_xORB->createInstance(u"com.tav.quor.qdb.ColumnDescriptorControlModel"), orv::QUERY);
    ASSERT_TRUE(xModel.is());
    OUString aDefaultControl;
    // If the property held no string, the name would stay empty and the comparison with the
    // control's implementation name below would fail.
    xModel->getPropertyValue(u"DefaultControl") >>= aDefaultControl;
    const orv::Reference<lang::XServiceInfo> xControl(
        s_xORB->createInstance(u"com.tav.quor.qdb.ColumnDescriptorControl"), orv::QUERY);
    ASSERT_TRUE(xControl.is());
    EXPECT_EQ(utf8(xControl->getImplementationName()), utf8(aDefaultControl));
    EXPECT_TRUE(xControl->supportsService(u"com.tav.quor.awt.OrvControl"));
    EXPECT_TRUE(orv::Reference<com::tav::quor::awt::XPeerControl>(xControl, orv::QUERY).is())
        << "its model and peer are given through the component model";
    EXPECT_EQ(
        utf8(orv::Reference<lang::XServiceInfo>(xModel, orv::QUERY_THROW)->getImplementationName()),
        "com.tav.quor.comp.vov.OColumnControlModel");
    // The model is disposed explicitly once its checks are done. QUERY_THROW makes a model that is
    // no component fail the case instead of leading to a call on an empty reference.
    orv::Reference<lang::XComponent>(xModel, orv::QUERY_THROW)->dispose();
}
} // namespace directsqltest
} // namespace
