// The table privileges grid over the MySQL driver's catalog of a MariaDB server the test
// starts (through odbc-mariadb): the boxes show what the server's grants say, a click grants
// or revokes on the server (checked with SHOW GRANTS through the server's own client), and a
// refused change shows the error and reloads the rows. The user administration over the same
// server: users added, given passwords and deleted, as the server's own catalog tells.
#include <control/tablegrantctrl.hxx>
#include <dlg/useradmin.hxx>
#include "dbfrontoffice.hxx"
#include "odbcservers.hxx"
#include "stubconnection.hxx"

#include <appframe/passwd.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <dataaccess/datasource.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XUsersSupplier.hxx>
#include <cppo/implbase.hxx>
#include <guikit/accessible.hxx>
#include <guikit/dialog.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace container = com::tav::quor::container;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;

// The part after the second colon pair, qgrant, is the name of the ODBC source that SetUpTestSuite
// writes, so the two must stay the same. The last test reaches the same source with
// qdbc:odbc:qgrant, which goes round the MySQL driver.
constexpr const char* URL = "qdbc:mysql:odbc:qgrant";

// The server and its start-up error belong to the suite, while the driver, connection, catalog and
// window are made anew for a test. Grants outlive a test because the server keeps running, so
// TearDown has to put back what a test may have changed.
class TableGrantTest : public quortest::DatabaseOfficeTest
{
protected:
    // Failures are kept in s_sError instead of being asserted here, and SetUp turns them into a
    // failure of the test with the server's own words.
    static void SetUpTestSuite()
    {
        startOffice("tablegrant", DATAACCESS_DEFAULTS_QCD,
                    {u"libmysqldrv.so", u"libodbcdrv.so", u"libdbfront.so"});
        quortest::useProgramResources();
        s_pMaria = std::make_unique<odbctest::MariadbServer>();
        s_sError = odbctest::startServerForOdbc(*s_pMaria);
        // Leaving early keeps s_pMaria set, so TearDownTestSuite still stops whatever was started.
        if (!s_sError.empty())
            return;
        odbctest::OdbcConfig aConfig;
        aConfig.drivers = odbctest::serverOdbcDriverSections();
        // The port is known once the server has been started, which is why the ODBC configuration
        // is written after the start and before the first connection.
        aConfig.addSource("qgrant", "MariaDB", odbctest::mariadbSettings(s_pMaria->port()));
        aConfig.writeForProcess();
        std::string aOut;
        // The test user administers: it may grant on Stock, but on Orders nothing.
        const std::string sUser = "'" + odbctest::testUser() + "'@'%'";
        // The tables come first because MariaDB refuses these grants on a table that does not
        // exist. The second batch runs only if the first succeeded, so aOut holds the output of
        // the one that failed. DROP is left out of the administrator's rights on Stock, and this
        // is what makes column 8 a box that cannot be changed in the expected rows.
        if (!s_pMaria->sql("CREATE TABLE Orders (id INTEGER); CREATE TABLE Stock (id INTEGER);",
                           &aOut) ||
            // It administers users too: it creates them and sets their passwords.
            !s_pMaria->rootSql("GRANT SELECT, UPDATE ON mysql.* TO " + sUser +
                                   "; GRANT CREATE USER ON *.* TO " + sUser +
                                   "; GRANT SELECT, INSERT, UPDATE, DELETE, ALTER, REFERENCES "
                                   "ON quordb.Stock TO " +
                                   sUser +
                                   " WITH GRANT OPTION; CREATE USER 'clerk'@'%' "
                                   "IDENTIFIED BY 'c'; GRANT SELECT ON quordb.Stock TO "
                                   "'clerk'@'%'; GRANT INSERT ON quordb.Orders TO 'clerk'@'%';",
                               &aOut))
            s_sError = "MariaDB: " + aOut;
    }
    static void TearDownTestSuite()
    {
        // The pointer is still null if the suite's set-up ended before the server object was made.
        if (s_pMaria)
            s_pMaria->stop();
        s_pMaria.reset();
        DatabaseOfficeTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so
        // TearDown must cope with a connection that was never opened.
        ASSERT_EQ("", s_sError) << "the MariaDB server could not start";
        ASSERT_TRUE(s_xContext.is());
        // The answers and the record of shown boxes are static and would carry over from the test
        // before. Tests compare GetShown().size() with exact numbers, so they have to start from
        // nothing.
        Application::ImplResetForTest();
        ModalScript::Reset();
        DialogScript::Reset();
        orv::Reference<qdbc::XDriverManager> xManager(
            s_xORB->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        const orv::Sequence<com::tav::quor::beans::PropertyValue> aInfo{
            quortest::arg(u"user", orv::Any(ou(odbctest::testUser()))),
            quortest::arg(u"password", orv::Any(ou(odbctest::testPassword()))),
            // The server's privileges, not a stand-in for them.
            quortest::arg(u"IgnoreDriverPrivileges", orv::Any(false))};
        orv::Reference<qdbc::XDriverAccess> xDrivers(xManager, orv::QUERY_THROW);
        // The driver's connections live while the driver does.
        m_xDriver = xDrivers->getDriverByURL(ou(URL));
        ASSERT_TRUE(m_xDriver.is());
        m_xConnection = m_xDriver->connect(ou(URL), aInfo);
        ASSERT_TRUE(m_xConnection.is());
        orv::Reference<qdbcx::XDataDefinitionSupplier> xDefinitions(m_xDriver, orv::QUERY_THROW);
        // Tables and users both come from this one catalog object: the grid gets it as its tables
        // supplier, and user() queries it for the users.
        m_xCatalog = xDefinitions->getDataDefinitionByConnection(m_xConnection);
        ASSERT_TRUE(m_xCatalog.is());
        m_pTop = std::make_unique<WorkWindow>(nullptr);
        m_pTop->SetPosSizePixel(Point(0, 0), Size(760, 140));
        m_pGrid = new dared::OTableGrantControl(m_pTop.get());
        m_pGrid->SetPosSizePixel(Point(0, 0), Size(760, 140));
        m_pGrid->useTablesSupplier(m_xCatalog);
        m_pGrid->setServiceFactory(s_xORB);
        // Two users are involved. The granting user, given as an object, is the one logged in and
        // decides which boxes can be changed; the shown user, given by name, decides which boxes
        // are checked. user() reads m_xCatalog, so the catalog must be there before this call.
        m_pGrid->setGrantingUser(user(odbctest::testUser()));
        m_pGrid->showUser(u"clerk");
        m_pGrid->Init();
        m_pGrid->Show();
        m_pTop->Show();
    }
    void TearDown() override
    {
        // The window goes first, while the catalog given to the grid and the connection below it
        // are still alive. The connection is then closed before the references are dropped, and
        // the driver is released last because its connections depend on it.
        m_pTop.reset();
        if (m_xConnection.is())
            m_xConnection->close();
        m_xCatalog.clear();
        m_xConnection.clear();
        m_xDriver.clear();
        Application::ImplResetForTest();
        ModalScript::Reset();
        DialogScript::Reset();
        // The user is left over when the administration test stops halfway. IF EXISTS lets the
        // statement succeed after the tests that never created her.
        root("DROP USER IF EXISTS 'hana'@'%'");
        // This gives back the grant option that the refused change test takes away. Where nothing
        // was revoked, granting the same rights again changes nothing.
        root("GRANT SELECT, INSERT, UPDATE, DELETE, ALTER, REFERENCES ON quordb.Stock TO '" +
             odbctest::testUser() + "'@'%' WITH GRANT OPTION");
        // Clerk is stripped first so that rights added by clicks disappear too, then gets back
        // SELECT on Stock and INSERT on Orders, the state the tests expect from their first rows()
        // call.
        root("REVOKE ALL PRIVILEGES, GRANT OPTION FROM 'clerk'@'%'; GRANT SELECT ON "
             "quordb.Stock TO 'clerk'@'%'; GRANT INSERT ON quordb.Orders TO 'clerk'@'%';");
    }

    orv::Reference<qdbcx::XAuthorizable> user(const std::string& sName)
    {
        // QUERY_THROW ends in an exception instead of a null reference, both when the catalog has
        // no users and when the user found cannot be asked for its privileges.
        orv::Reference<qdbcx::XUsersSupplier> xUsers(m_xCatalog, orv::QUERY_THROW);
        return orv::Reference<qdbcx::XAuthorizable>(xUsers->getUsers()->getByName(ou(sName)),
                                                    orv::QUERY_THROW);
    }
    // Runs statements as root through the server's client, apart from the connection under test,
    // so a check does not rely on the driver it is checking. A failed statement marks the test as
    // failed and the output is still returned; ASSERT could not be used here, since it needs a
    // function returning void.
    static std::string root(const std::string& sql)
    {
        std::string aOut;
        EXPECT_TRUE(s_pMaria->rootSql(sql, &aOut)) << sql << ": " << aOut;
        return aOut;
    }
    /** The row of a table of the test's database. */
    long rowOf(const char16_t* pTable)
    {
        // The row's number is not fixed, because the server's system tables are listed as well.
        // The name to look for includes the database, as in quordb.Stock.
        for (long nRow = 0; nRow < m_pGrid->GetRowCount(); ++nRow)
            if (m_pGrid->GetCellText(nRow, 1) == pTable)
                return nRow;
        ADD_FAILURE() << "no row of " << utf8(pTable);
        return -1;
    }
    /** The rows of the test's tables (the server shows its system tables too) as the name and
        seven boxes ('x' checked, '-' unchecked; upper case 'X'/'_' where the box can be
        changed), after the grid was painted. */
    std::string rows()
    {
        m_pTop->Update();
        std::string aOut;
        for (long nRow = 0; nRow < m_pGrid->GetRowCount(); ++nRow)
        {
            // Which system tables exist depends on the server, so they are left out of the text
            // that the tests compare in full.
            if (!m_pGrid->GetCellText(nRow, 1).startsWith(u"quordb."))
                continue;
            aOut += utf8(m_pGrid->GetCellText(nRow, 1)) + " ";
            for (sal_uInt16 nCol = 2; nCol <= 8; ++nCol)
            {
                // Rows out of sight are read when a cell of theirs is edited.
                m_pGrid->GoToRowColumnId(nRow, nCol);
                // Whether a box can be changed is found by trying: after ActivateCell an editor is
                // open for a changeable box and none for a fixed one. Closing it again keeps one
                // probe from affecting the next, but the cursor stays on the last cell visited.
                m_pGrid->ActivateCell();
                const bool bEditable = m_pGrid->IsEditing();
                m_pGrid->DeactivateCell(false);
                const bool bChecked = m_pGrid->GetCellText(nRow, nCol) == u"1";
                // For example, clerk's SELECT on Stock is changeable and reads "1", which gives
                // 'X'. DROP on Stock is fixed and reads "0", which gives '-'. The whole row
                // becomes "X_____-".
                aOut += bEditable ? (bChecked ? 'X' : '_') : (bChecked ? 'x' : '-');
            }
            aOut += "\n";
        }
        return aOut;
    }
    /** Clicks the box of a row and column. */
    void click(long nRow, sal_uInt16 nColId)
    {
        // The grid lies at (0, 0) in m_pTop, so a rectangle in the grid's pixels can be clicked
        // through the window without converting it.
        const Rectangle aCell = m_pGrid->GetFieldRectPixel(nRow, nColId);
        m_pTop->SimulateClick(aCell.Center());
    }

    static inline std::unique_ptr<odbctest::MariadbServer> s_pMaria;
    // Empty means that the server runs and the tables, users and grants are in place.
    static inline std::string s_sError;
    orv::Reference<qdbc::XDriver> m_xDriver;
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<qdbcx::XTablesSupplier> m_xCatalog;
    std::unique_ptr<WorkWindow> m_pTop;
    // TearDown resets only m_pTop and never uses this pointer. The Tab test deletes the grid
    // itself and sets it to null.
    dared::OTableGrantControl* m_pGrid = nullptr;
};

} // namespace

TEST_F(TableGrantTest, ColumnsNameTheTableAndThePrivilegesInTheirOrder)
{
    struct Case
    {
        sal_uInt16 nColumnId;
        const char* pTitle;
        sal_Int32 nPrivilege;
    };
    // The privileges are single bits, and the columns do not follow the order of the bits: column
    // 4 is 8 and column 5 is 4. The name column and number 9, one past the last column, stand for
    // no privilege and give 0.
    const Case aCases[] = {
        {1, "Table name", 0},          {2, "Read data", 1},   {3, "Insert data", 2},
        {4, "Delete data", 8},         {5, "Modify data", 4}, {6, "Alter structure", 64},
        {7, "Modify references", 128}, {8, "Drop", 256},      {9, "", 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nColumnId);
        EXPECT_EQ(c.pTitle, utf8(m_pGrid->GetColumnTitle(c.nColumnId)));
        EXPECT_EQ(c.nPrivilege, dared::OTableGrantControl::privilegeOfColumn(c.nColumnId));
    }
    // The table's name has to stay in sight while the privilege columns scroll sideways, otherwise
    // a box could not be matched with its table.
    EXPECT_TRUE(m_pGrid->IsFrozen(1));
    EXPECT_FALSE(m_pGrid->IsFrozen(2));
    // Every title fits its column, every table's name the first.
    for (sal_uInt16 nId = 1; nId <= 8; ++nId)
        EXPECT_GT(m_pGrid->GetColumnWidth(nId),
                  m_pGrid->GetTextWidth(m_pGrid->GetColumnTitle(nId)));
    // More than two rows means that system tables are listed beside Orders and Stock. It also
    // keeps the loop below from passing without having compared anything.
    ASSERT_GT(m_pGrid->GetRowCount(), 2);
    for (long nRow = 0; nRow < m_pGrid->GetRowCount(); ++nRow)
        EXPECT_GT(m_pGrid->GetColumnWidth(1), m_pGrid->GetTextWidth(m_pGrid->GetCellText(nRow, 1)))
            << utf8(m_pGrid->GetCellText(nRow, 1));
}

TEST_F(TableGrantTest, BoxesShowTheGrantsAndOnlyGrantableOnesChange)
{
    // Stock: the administrator may grant all but DROP; Orders: nothing.
    EXPECT_EQ("quordb.Orders -x-----\n"
              "quordb.Stock X_____-\n",
              rows());
    // A click on a disabled box opens no editor and changes nothing.
    click(rowOf(u"quordb.Orders"), 3);
    EXPECT_FALSE(m_pGrid->IsEditing());
    // The server is asked as well as the grid, because a box that looks unchanged would not prove
    // that clerk still has INSERT on Orders.
    const std::string aGrants = root("SHOW GRANTS FOR 'clerk'@'%'");
    EXPECT_NE(std::string::npos, aGrants.find("GRANT INSERT ON `quordb`.`Orders`")) << aGrants;
    // Assistive technology sees the boxes as painted.
    struct Cell
    {
        const char16_t* pTable;
        sal_uInt16 nColId;
        AccessibleRole eRole;
        const char* pName;
        bool bChecked;
        bool bEnabled;
    };
    // Checked and enabled are independent: INSERT on Orders is checked but disabled, INSERT on
    // Stock is the reverse. A box has its cell text, "1" or "0", as its name, and the table's name
    // is plain text that is enabled and never checked.
    const Cell aCells[] = {
        {u"quordb.Stock", 1, AccessibleRole::Text, "quordb.Stock", false, true},
        {u"quordb.Stock", 2, AccessibleRole::CheckBox, "1", true, true},
        {u"quordb.Stock", 3, AccessibleRole::CheckBox, "0", false, true},
        {u"quordb.Stock", 8, AccessibleRole::CheckBox, "0", false, false},
        {u"quordb.Orders", 3, AccessibleRole::CheckBox, "1", true, false},
    };
    for (const Cell& c : aCells)
    {
        SCOPED_TRACE(utf8(c.pTable) + " " + std::to_string(c.nColId));
        const AccessibleCell aCell = m_pGrid->CreateAccessibleCell(rowOf(c.pTable), c.nColId);
        EXPECT_EQ(c.eRole, aCell.eRole);
        EXPECT_EQ(c.pName, utf8(aCell.aName));
        EXPECT_EQ(c.bChecked, (aCell.nStates & ACCESSIBLE_STATE_CHECKED) != 0);
        EXPECT_EQ(c.bEnabled, (aCell.nStates & ACCESSIBLE_STATE_ENABLED) != 0);
    }
    // Only the success of the drawing is tested here; the picture itself is not compared with
    // anything.
    const std::string aPng = s_pDir->file("tablegrant.png");
    ASSERT_TRUE(RenderWindowToPNG(*m_pTop, ou(aPng)));
}

TEST_F(TableGrantTest, AClickGrantsOrRevokesOnTheServerAndTheRowIsReadBack)
{
    ASSERT_EQ("quordb.Orders -x-----\nquordb.Stock X_____-\n", rows());
    struct Step
    {
        sal_uInt16 nColId;
        const char* pGrants; // clerk's grant on Stock as SHOW GRANTS gives it
        const char* pRow;
    };
    // The steps build on one another and must stay in this order. Clerk starts with SELECT; column
    // 3 adds INSERT, column 6 adds ALTER, column 2 takes SELECT away, and the second click on
    // column 3 takes INSERT away, so ALTER alone remains.
    const Step aSteps[] = {
        {3, "GRANT SELECT, INSERT ON `quordb`.`Stock`", "quordb.Stock XX____-\n"},
        {6, "GRANT SELECT, INSERT, ALTER ON `quordb`.`Stock`", "quordb.Stock XX__X_-\n"},
        {2, "GRANT INSERT, ALTER ON `quordb`.`Stock`", "quordb.Stock _X__X_-\n"},
        {3, "GRANT ALTER ON `quordb`.`Stock`", "quordb.Stock ____X_-\n"},
    };
    for (const Step& s : aSteps)
    {
        SCOPED_TRACE(s.nColId);
        click(rowOf(u"quordb.Stock"), s.nColId);
        // The click leaves the editor open on the box, and still nothing is waiting to be saved.
        // The server can therefore be asked without first moving to another cell.
        EXPECT_TRUE(m_pGrid->IsEditing());
        EXPECT_FALSE(m_pGrid->IsModified()) << "the change was written at once";
        const std::string aGrants = root("SHOW GRANTS FOR 'clerk'@'%'");
        EXPECT_NE(std::string::npos, aGrants.find(s.pGrants)) << aGrants;
        const std::string aRows = rows();
        // rows() lists Orders before Stock, so the text after the first line break is Stock's row.
        // Probing the cells again also shows that the grid agrees with the server after its editor
        // was closed.
        EXPECT_EQ(s.pRow, aRows.substr(aRows.find('\n') + 1));
    }
    // A grant or revoke that the server accepts must not bring up a message.
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(TableGrantTest, ARefusedChangeShowsTheServersErrorAndReloadsTheRows)
{
    ASSERT_EQ("quordb.Orders -x-----\nquordb.Stock X_____-\n", rows());
    // The administrator loses its grant option after the grid read it.
    root("REVOKE GRANT OPTION ON quordb.Stock FROM '" + odbctest::testUser() + "'@'%'");
    // The error box is shown while the click is being handled, so its answer has to be queued
    // before the click.
    ModalScript::PushAnswer(RET_OK);
    click(rowOf(u"quordb.Stock"), 3);
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    const ModalRecord& rShown = ModalScript::GetShown()[0];
    EXPECT_EQ("ErrorBox", utf8(rShown.aKind));
    EXPECT_EQ("Database Error", utf8(rShown.aTitle));
    // The server's own words (MariaDB's error 1142 names the command refused).
    EXPECT_NE(std::string::npos, utf8(rShown.aMessage).find("GRANT command denied"))
        << utf8(rShown.aMessage);
    // Nothing was granted, nothing is being edited, and the box still shows the server's state.
    EXPECT_FALSE(m_pGrid->IsEditing());
    // The table is part of the text searched for, because clerk does hold INSERT on Orders and a
    // search for INSERT alone would find that grant.
    EXPECT_EQ(std::string::npos,
              root("SHOW GRANTS FOR 'clerk'@'%'").find("INSERT ON `quordb`.`Stock`"));
    EXPECT_EQ(u"0", m_pGrid->GetCellText(rowOf(u"quordb.Stock"), 3));
}

TEST_F(TableGrantTest, AnotherUserIsReadAfresh)
{
    ASSERT_EQ("quordb.Orders -x-----\nquordb.Stock X_____-\n", rows());
    // The administrator itself: it holds the privileges on Stock it may grant.
    m_pGrid->showUser(ou(odbctest::testUser()));
    // The administrator does hold SELECT, yet the box reads "0" at first: changing the user
    // forgets the old rows, and a row's privileges are fetched when it is painted or a cell is
    // edited. rows() does both, so the next line sees the real state.
    EXPECT_EQ(u"0", m_pGrid->GetCellText(rowOf(u"quordb.Stock"), 2))
        << "nothing is known before the row is read";
    // The administrator has six of the seven privileges on Stock, each with the grant option, so
    // six boxes are checked and changeable. On Orders it was granted nothing.
    EXPECT_EQ("quordb.Orders -------\nquordb.Stock XXXXXX-\n", rows());
    // A user the catalog does not know shows empty, disabled boxes.
    m_pGrid->showUser(u"nobody");
    EXPECT_EQ("quordb.Orders -------\nquordb.Stock -------\n", rows());
}

TEST_F(TableGrantTest, TabLeavesTheGridOnlyAtItsEnds)
{
    // Giving the focus may post events, and these are run now so that they do not disturb the key
    // presses below.
    m_pGrid->GrabFocus();
    Application::ProcessPending();
    const long nLast = m_pGrid->GetRowCount() - 1;
    // With at least two rows, the first and the last cell lie in different rows, and the steps
    // between rows 0 and 1 have somewhere to go.
    ASSERT_GT(nLast, 0);
    struct Case
    {
        long nRow;
        sal_uInt16 nColId;
        sal_uInt16 nKey;
        long nNewRow;
        sal_uInt16 nNewColId;
    };
    // Leaving the grid shows as a cursor that stays where it was: Shift+Tab at row 0, column 1 and
    // Tab at the last row, column 8. The other cases move by one cell, going over to column 1 of
    // the next row or column 8 of the row before.
    const Case aCases[] = {
        {0, 1, KEY_TAB | KEY_SHIFT, 0, 1}, // the first cell: Shift+Tab leaves
        {0, 8, KEY_TAB, 1, 1},             // on to the next row
        {1, 1, KEY_TAB | KEY_SHIFT, 0, 8}, // back to the row before
        {nLast, 8, KEY_TAB, nLast, 8},     // the last cell: Tab leaves
        {nLast, 7, KEY_TAB, nLast, 8},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::to_string(c.nRow) + "/" + std::to_string(c.nColId));
        m_pGrid->GoToRowColumnId(c.nRow, c.nColId);
        // Moving to a cell may open its editor. It is closed and the focus returned to the grid,
        // so that the key goes to the grid and starts from the cell just set.
        m_pGrid->DeactivateCell(false);
        m_pGrid->GrabFocus();
        Window::DispatchKeyInput(KeyEvent(0, KeyCode(c.nKey)));
        EXPECT_EQ(c.nNewRow, m_pGrid->GetCurRow());
        EXPECT_EQ(c.nNewColId, m_pGrid->GetCurColumnId());
    }
    // A grid that goes with a focus change still posted leaves nothing behind to run.
    m_pGrid->GoToRowColumnId(rowOf(u"quordb.Stock"), 2);
    m_pGrid->ActivateCell();
    // The focus goes into the editor's window and straight back, and ProcessPending is not called
    // in between, so anything posted for these changes is still waiting when the grid is deleted.
    m_pGrid->Controller()->GetWindow().GrabFocus();
    m_pGrid->GrabFocus();
    delete m_pGrid;
    m_pGrid = nullptr;
    // An event left behind by the grid would now run against a deleted object. The check after it
    // makes sure that nothing is still queued either.
    Application::ProcessPending();
    EXPECT_FALSE(Application::AnyPendingEvents());
}

namespace
{

/** A data source over the test's server, logging in as the test user. */
struct MariaSource
{
    explicit MariaSource(const orv::Reference<orv::XComponentContext>& xContext)
        : aContext(xContext)
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = ou(URL);
        aSettings.User = ou(odbctest::testUser());
        // The setting is the same as for the fixture's connection, so a connection the dialog
        // opens from this source reports the server's own privileges too.
        aSettings.Info = {quortest::arg(u"IgnoreDriverPrivileges", orv::Any(false))};
        xSource = aContext.createDataSource(aSettings);
        xSource->setPropertyValue(u"Password", orv::Any(ou(odbctest::testPassword())));
    }
    orv::Any asArgument() const
    {
        // The cast names one base class to convert through, since an object with several
        // interfaces has more than one way to XInterface.
        return orv::Any(
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xSource.get())));
    }
    // Members are destroyed in reverse order, so the source is released before the context that
    // created it.
    dataaccess::ODatabaseContext aContext;
    rtl::Reference<dataaccess::ODataSource> xSource;
};

orv::Any propertyArg(const char16_t* pName, const orv::Any& rValue)
{
    // The service factory takes its arguments as a sequence of Any, so the name and value pair is
    // wrapped once more.
    return orv::Any(quortest::arg(pName, rValue));
}

orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog>
userAdministration(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                   const std::vector<orv::Any>& rArgs)
{
    // QUERY gives an empty reference if the service is missing or is not a dialog, and callers
    // therefore check is() before they go on.
    return orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog>(
        xORB->createInstanceWithArguments(
            u"com.tav.quor.qdb.UserAdministrationDialog",
            orv::Sequence<orv::Any>(rArgs.data(), sal_Int32(rArgs.size()))),
        orv::QUERY);
}

std::vector<std::string> entriesOf(ListBox& rList)
{
    // The order of the list is kept, so comparing the result with sorted names also tests the
    // sorting of the list box.
    std::vector<std::string> aOut;
    for (sal_uInt16 i = 0; i < rList.GetEntryCount(); ++i)
        aOut.push_back(utf8(rList.GetEntry(i)));
    return aOut;
}

/** The lines of the client's output, sorted. */
std::vector<std::string> sortedLines(const std::string& rText)
{
    std::vector<std::string> aOut;
    size_t nStart = 0;
    // A line counts when it ends in a line break; text after the last one is dropped. "b\na\n"
    // gives "a" and "b", and an empty text gives no lines.
    for (size_t nEnd; (nEnd = rText.find('\n', nStart)) != std::string::npos; nStart = nEnd + 1)
        aOut.push_back(rText.substr(nStart, nEnd - nStart));
    std::sort(aOut.begin(), aOut.end());
    return aOut;
}

} // namespace

TEST_F(TableGrantTest, TheUserAdministrationAddsAUserGrantsAndDeletesOnTheServer)
{
    MariaSource aSource(s_xContext);
    const auto xDialog =
        userAdministration(s_xORB, {propertyArg(u"InitialSelection", aSource.asArgument())});
    ASSERT_TRUE(xDialog.is());
    const orv::Reference<com::tav::quor::lang::XServiceInfo> xInfo(xDialog, orv::QUERY);
    EXPECT_EQ("org.lumivex.comp.vov.OUserSettingsDialog", utf8(xInfo->getImplementationName()));
    // Users are made through GRANT: the administrator needs the grant option on the database.
    const std::string sAdmin = "'" + odbctest::testUser() + "'@'%'";
    root("GRANT GRANT OPTION ON quordb.* TO " + sAdmin);
    // The destructor takes the grant back however the test is left, including the return made by a
    // failed ASSERT. TearDown does not undo this grant, so without it the later tests would run
    // with an administrator who may do more.
    struct Revoke
    {
        std::function<void()> f;
        ~Revoke() { f(); }
    } aRevoke{[&] { root("REVOKE GRANT OPTION ON quordb.* FROM " + sAdmin); }};
    // The value of a one-row query (the client's first line is the column's title).
    const auto value = [this](const std::string& sql)
    {
        // An output of "COUNT(*)\n1\n" becomes "1\n", which is why the expected values below end
        // in a line break.
        const std::string aOut = root(sql);
        return aOut.substr(aOut.find('\n') + 1);
    };
    const auto users = [this]
    {
        // Grouping lists a name once even if it has accounts for several hosts. The column's title
        // is sorted in among the names, so it is removed by its value and not by its position.
        std::vector<std::string> aNames =
            sortedLines(root("SELECT User FROM mysql.user GROUP BY User"));
        // the client's column title
        aNames.erase(std::find(aNames.begin(), aNames.end(), "User"));
        return aNames;
    };
    // The quote and the backslash both have a meaning inside an SQL string, so the password
    // arrives intact only if it is quoted properly on its way to the server.
    const std::string sSecret = "S3cr'et\\x";
    // The checks below sit in a script that runs when the dialog is shown. If it never ran they
    // would be skipped without a word, and this flag turns that into a failure.
    bool bRan = false;
    DialogScript::Push(
        [&](Dialog& rShown)
        {
            bRan = true;
            // Casting to a reference throws if another dialog was opened, while the page is cast
            // to a pointer and tested for null. The ASSERT leaves this lambda only, not the test.
            auto& rDialog = dynamic_cast<dared::OUserAdminDlg&>(rShown);
            auto* pPage =
                dynamic_cast<dared::OUserAdmin*>(rDialog.GetTabPage(dared::USER_ADMIN_PAGE_ID));
            ASSERT_NE(nullptr, pPage);
            // The server's users in order, the first selected; the catalog adds and drops.
            std::vector<std::string> aShown = entriesOf(pPage->userList());
            EXPECT_EQ(users(), aShown);
            EXPECT_EQ(0, pPage->userList().GetSelectEntryPos());
            EXPECT_TRUE(pPage->newUserButton().IsEnabled());
            EXPECT_TRUE(pPage->deleteUserButton().IsEnabled());
            EXPECT_TRUE(pPage->changePasswordButton().IsEnabled());

            // A new user: the confirmation typed wrong first keeps the dialog open.
            DialogScript::Push(
                [&](Dialog& rPasswordShown)
                {
                    auto& rPassword = dynamic_cast<QfxPasswordDialog&>(rPasswordShown);
                    EXPECT_TRUE(rPassword.GetUserEdit().IsVisible());
                    EXPECT_TRUE(rPassword.GetConfirmEdit().IsVisible());
                    rPassword.GetUserEdit().SetText(u"hana");
                    rPassword.GetPasswordEdit().SetText(ou(sSecret));
                    rPassword.GetConfirmEdit().SetText(u"other");
                    // The confirmation differs, so the dialog stays open and the password comes
                    // back empty. Both fields are then filled in again, and the second click
                    // closes the dialog.
                    rPassword.GetOKButton().Click();
                    EXPECT_EQ(u"", rPassword.GetPassword());
                    rPassword.GetPasswordEdit().SetText(ou(sSecret));
                    rPassword.GetConfirmEdit().SetText(ou(sSecret));
                    rPassword.GetOKButton().Click();
                });
            // The script had to be queued first, as this click opens the password dialog and
            // returns after it has closed. The server can then be asked at once.
            pPage->newUserButton().Click();
            // C++ halves the four backslashes, and the server then reads the remaining pair as one
            // backslash and the doubled quote as one quote. That is the text of sSecret again.
            EXPECT_EQ("1\n", value("SELECT COUNT(*) FROM mysql.user WHERE User = 'hana' AND "
                                   "authentication_string = PASSWORD('S3cr''et\\\\x')"))
                << "the server keeps the password typed";
            aShown = entriesOf(pPage->userList());
            EXPECT_NE(aShown.end(), std::find(aShown.begin(), aShown.end(), "hana"));
            EXPECT_EQ(users(), aShown) << "the new user is sorted in, not appended";
            EXPECT_EQ(0, pPage->userList().GetSelectEntryPos()) << "the first is selected again";

            // A name taken already is said so, and that user keeps its password.
            DialogScript::Push(
                [&](Dialog& rPasswordShown)
                {
                    auto& rPassword = dynamic_cast<QfxPasswordDialog&>(rPasswordShown);
                    rPassword.GetUserEdit().SetText(u"clerk");
                    rPassword.GetPasswordEdit().SetText(ou(sSecret));
                    rPassword.GetConfirmEdit().SetText(ou(sSecret));
                    rPassword.GetOKButton().Click();
                });
            // The two passwords match, so the password dialog closes normally and the refusal
            // comes from adding the user. The error box that follows needs an answer queued
            // beforehand.
            ModalScript::PushAnswer(RET_OK);
            pPage->newUserButton().Click();
            // Clerk was created with this password in SetUpTestSuite, so a count of 1 shows that
            // the failed attempt did not overwrite it.
            EXPECT_EQ("1\n", value("SELECT COUNT(*) FROM mysql.user WHERE User = 'clerk' AND "
                                   "authentication_string = PASSWORD('c')"));
            ASSERT_EQ(1u, ModalScript::GetShown().size());
            EXPECT_EQ("ErrorBox", utf8(ModalScript::GetShown()[0].aKind));
            EXPECT_NE(-1, ModalScript::GetShown()[0].aMessage.indexOf(u"\"clerk\" already exists"))
                << utf8(ModalScript::GetShown()[0].aMessage);

            // The new user chosen, a click on its box grants SELECT on Stock.
            pPage->userList().SelectEntry(u"hana");
            // Selecting an entry from code is followed by Select so that the list's handler runs
            // as it would for a user's choice and the grid changes over to hana.
            pPage->userList().Select();
            dared::OTableGrantControl& rGrid = pPage->grantGrid();
            long nStock = -1;
            // rowOf() searches the fixture's own grid, while this one belongs to the dialog's page
            // and has to be searched separately.
            for (long nRow = 0; nRow < rGrid.GetRowCount(); ++nRow)
                if (rGrid.GetCellText(nRow, 1) == u"quordb.Stock")
                    nStock = nRow;
            ASSERT_GE(nStock, 0);
            // The click below aims at a pixel position, so the dialog is shown and painted before
            // the cell's rectangle is asked for.
            rDialog.Show();
            rDialog.Update();
            // The row is brought into sight (the server's own tables come first) and clicked.
            rGrid.GoToRowColumnId(nStock, 1);
            rGrid.DeactivateCell(false);
            // The rectangle is in the grid's own pixels, and inside a dialog the grid need not
            // start at the corner. The click is therefore sent to the grid and not to the dialog.
            rGrid.SimulateClick(rGrid.GetFieldRectPixel(nStock, 2).Center());
            EXPECT_NE(std::string::npos,
                      root("SHOW GRANTS FOR 'hana'@'%'").find("GRANT SELECT ON `quordb`.`Stock`"))
                << root("SHOW GRANTS FOR 'hana'@'%'");

            // A new password; an empty one changes nothing.
            pPage->userList().SelectEntry(u"hana");
            // The empty password has to come first: after it the old password still matches and
            // the count is 1, and after the second round it no longer matches and the count is 0.
            for (const char16_t* pNew : {u"", u"n3w"})
            {
                DialogScript::Push(
                    [pNew](Dialog& rPasswordShown)
                    {
                        auto& rPassword = dynamic_cast<dared::OPasswordDialog&>(rPasswordShown);
                        EXPECT_FALSE(rPassword.okButton().IsEnabled());
                        rPassword.oldPasswordEdit().SetText(u"old");
                        // Setting the text from code does not stand for typing, so Modify is
                        // called to run the handler that enables the OK button.
                        rPassword.oldPasswordEdit().Modify();
                        EXPECT_TRUE(rPassword.okButton().IsEnabled());
                        EXPECT_EQ(u"User \"hana\"", rPassword.userLine().GetText());
                        rPassword.newPasswordEdit().SetText(pNew);
                        rPassword.confirmEdit().SetText(pNew);
                        rPassword.okButton().Click();
                    });
                pPage->changePasswordButton().Click();
                EXPECT_EQ(*pNew ? "0\n" : "1\n",
                          value("SELECT COUNT(*) FROM mysql.user WHERE User = 'hana' AND "
                                "authentication_string = PASSWORD('S3cr''et\\\\x')"));
                // The entry is chosen again for the next round, so that the change is made to hana
                // whatever the list selected after the last one.
                pPage->userList().SelectEntry(u"hana");
            }
            EXPECT_EQ("1\n", value("SELECT COUNT(*) FROM mysql.user WHERE User = 'hana' AND "
                                   "authentication_string = PASSWORD('n3w')"));

            // Deleting asks first: No keeps the user, Yes drops it.
            for (const short nAnswer : {RET_NO, RET_YES})
            {
                // No comes before Yes, because after Yes there is no hana left to select. She is
                // chosen in both rounds, since the button deletes the selected user.
                pPage->userList().SelectEntry(u"hana");
                ModalScript::PushAnswer(nAnswer);
                pPage->deleteUserButton().Click();
                EXPECT_EQ(nAnswer == RET_NO ? "1\n" : "0\n",
                          value("SELECT COUNT(*) FROM mysql.user WHERE User = 'hana'"));
            }
            aShown = entriesOf(pPage->userList());
            EXPECT_EQ(aShown.end(), std::find(aShown.begin(), aShown.end(), "hana"));
            // The value given here is what execute() returns to the test below.
            rDialog.EndDialog(RET_OK);
        });
    EXPECT_EQ(RET_OK, xDialog->execute());
    EXPECT_TRUE(bRan);
    // The taken name's error and the two delete questions were shown; no text held a password.
    ASSERT_EQ(3u, ModalScript::GetShown().size());
    // The part searched for ends before the quote, so it would be found however the rest of the
    // password had been escaped in a message.
    for (const ModalRecord& r : ModalScript::GetShown())
        EXPECT_EQ(-1, r.aMessage.indexOf(u"S3cr")) << utf8(r.aMessage);
    EXPECT_EQ("QueryBox", utf8(ModalScript::GetShown()[2].aKind));
}

namespace
{
/** The names of a users container, without appending or dropping, one name hidden. */
class ReadOnlyUsers : public cppo::WeakImplHelper<container::XNameAccess>
{
public:
    // Only XNameAccess is implemented, so a query for an interface that appends or drops users
    // finds none. The hidden name is left out of all the lookups below alike, otherwise a user
    // missing from the list could still be reached by name.
    ReadOnlyUsers(const orv::Reference<container::XNameAccess>& xUsers, OUString aHidden)
        : m_xUsers(xUsers), m_aHidden(std::move(aHidden))
    {
    }
    orv::Type getElementType() override { return m_xUsers->getElementType(); }
    // The visible names are counted, so a container whose single user is hidden reports that it is
    // empty.
    bool hasElements() override { return getElementNames().getLength() > 0; }
    orv::Any getByName(const OUString& rName) override
    {
        // The hidden user fails with the exception for an unknown name, and a caller cannot tell
        // the two cases apart.
        if (rName == m_aHidden)
            throw container::NoSuchElementException(rName, *this);
        return m_xUsers->getByName(rName);
    }
    orv::Sequence<OUString> getElementNames() override
    {
        std::vector<OUString> aNames;
        for (const OUString& r : m_xUsers->getElementNames())
            if (r != m_aHidden)
                aNames.push_back(r);
        return orv::Sequence<OUString>(aNames.data(), sal_Int32(aNames.size()));
    }
    bool hasByName(const OUString& rName) override
    {
        return rName != m_aHidden && m_xUsers->hasByName(rName);
    }

private:
    orv::Reference<container::XNameAccess> m_xUsers;
    OUString m_aHidden;
};

/** A connection to the server whose tables are the catalog's and whose users are read only. */
class FencedConnection
    : public quortest::StubConnection<qdbcx::XTablesSupplier, qdbcx::XUsersSupplier>
{
public:
    // Metadata, statements and tables are passed on to the real server, so privileges are read and
    // granted there as usual. The list of users alone is replaced.
    FencedConnection(const orv::Reference<qdbc::XConnection>& xReal,
                     const orv::Reference<qdbcx::XTablesSupplier>& xCatalog, OUString aHidden)
        : m_xReal(xReal), m_xCatalog(xCatalog), m_aHidden(std::move(aHidden))
    {
    }
    orv::Reference<qdbc::XDatabaseMetaData> getMetaData() override
    {
        return m_xReal->getMetaData();
    }
    orv::Reference<qdbc::XStatement> createStatement() override
    {
        return m_xReal->createStatement();
    }
    orv::Reference<container::XNameAccess> getTables() override { return m_xCatalog->getTables(); }
    orv::Reference<container::XNameAccess> getUsers() override
    {
        // A new wrapper is made on each call and belongs to the reference returned. It asks the
        // catalog's container for its names when needed and keeps no copy of them.
        return new ReadOnlyUsers(
            orv::Reference<qdbcx::XUsersSupplier>(m_xCatalog, orv::QUERY_THROW)->getUsers(),
            m_aHidden);
    }

private:
    // This is the fixture's own connection, and TearDown is what closes it.
    orv::Reference<qdbc::XConnection> m_xReal;
    orv::Reference<qdbcx::XTablesSupplier> m_xCatalog;
    OUString m_aHidden;
};
} // namespace

// Users that cannot be added or dropped disable those two buttons; when the connection's own
// user is not among them, nothing says what it may grant: every privilege box is read only.
TEST_F(TableGrantTest, ReadOnlyUsersAndAGranterNotAmongThemLeaveTheBoxesReadOnly)
{
    MariaSource aSource(s_xContext);
    const OUString aOwn = ou(odbctest::testUser());
    // The two rounds differ in one thing, whether the administrator is among the users. A
    // difference in the boxes can therefore come only from that.
    for (const bool bHideOwn : {false, true})
    {
        SCOPED_TRACE(bHideOwn);
        const orv::Reference<qdbc::XConnection> xFenced =
            new FencedConnection(m_xConnection, m_xCatalog, bHideOwn ? aOwn : OUString());
        const auto xDialog =
            userAdministration(s_xORB, {propertyArg(u"InitialSelection", aSource.asArgument()),
                                        propertyArg(u"ActiveConnection", orv::Any(xFenced))});
        ASSERT_TRUE(xDialog.is());
        // Counted inside the script but judged after the dialog has closed, where the two rounds
        // expect different results.
        size_t nEnabled = 0;
        DialogScript::Push(
            [&](Dialog& rShown)
            {
                auto& rDialog = dynamic_cast<dared::OUserAdminDlg&>(rShown);
                auto* pPage =
                    dynamic_cast<dared::OUserAdmin*>(rDialog.GetTabPage(dared::USER_ADMIN_PAGE_ID));
                ASSERT_NE(nullptr, pPage);
                const std::vector<std::string> aShown = entriesOf(pPage->userList());
                EXPECT_EQ(std::find(aShown.begin(), aShown.end(), utf8(aOwn)) == aShown.end(),
                          bHideOwn);
                EXPECT_NE(aShown.end(), std::find(aShown.begin(), aShown.end(), "clerk"));
                EXPECT_FALSE(pPage->newUserButton().IsEnabled());
                EXPECT_FALSE(pPage->deleteUserButton().IsEnabled());
                // Setting a password needs the user itself and not a container that can add or
                // drop, so this button stays enabled in both rounds.
                EXPECT_TRUE(pPage->changePasswordButton().IsEnabled());
                // Show clerk's row of privileges.
                pPage->userList().SelectEntry(u"clerk");
                pPage->userList().Select();
                dared::OTableGrantControl& rGrid = pPage->grantGrid();
                ASSERT_GT(rGrid.GetRowCount(), 0);
                // The state is read from the accessible cells, so no editor has to be opened.
                // Every table and the seven privilege columns are covered, because a single
                // changeable box would break the rule for a hidden administrator.
                for (long nRow = 0; nRow < rGrid.GetRowCount(); ++nRow)
                    for (sal_uInt16 nCol = 2; nCol <= 8; ++nCol)
                        if (rGrid.CreateAccessibleCell(nRow, nCol).nStates &
                            ACCESSIBLE_STATE_ENABLED)
                            ++nEnabled;
                rDialog.EndDialog(RET_CANCEL);
            });
        EXPECT_EQ(RET_CANCEL, xDialog->execute());
        // The administrator may grant on the server: its boxes change while it is known.
        if (bHideOwn)
            EXPECT_EQ(nEnabled, 0u);
        else
            EXPECT_GT(nEnabled, 0u);
    }
}

TEST_F(TableGrantTest, TheUserAdministrationUsesTheGivenConnectionAndRefusesOneWithoutUsers)
{
    MariaSource aSource(s_xContext);
    // The data source's connection given is the one used, and left open.
    const orv::Reference<qdbc::XConnection> xGiven = aSource.xSource->connect();
    ASSERT_TRUE(xGiven.is());
    const auto xDialog =
        userAdministration(s_xORB, {propertyArg(u"InitialSelection", aSource.asArgument()),
                                    propertyArg(u"ActiveConnection", orv::Any(xGiven))});
    ASSERT_TRUE(xDialog.is());
    DialogScript::Push(
        [&xGiven](Dialog& rShown)
        {
            auto& rDialog = dynamic_cast<dared::OUserAdminDlg&>(rShown);
            // The connection must be the very object passed in; a second one opened from the same
            // data source would not be equal to it.
            EXPECT_EQ(xGiven, rDialog.connection());
            auto* pPage =
                dynamic_cast<dared::OUserAdmin*>(rDialog.GetTabPage(dared::USER_ADMIN_PAGE_ID));
            ASSERT_NE(nullptr, pPage);
            const std::vector<std::string> aShown = entriesOf(pPage->userList());
            EXPECT_NE(aShown.end(), std::find(aShown.begin(), aShown.end(), "clerk"));
            rDialog.EndDialog(RET_CANCEL);
        });
    EXPECT_EQ(RET_CANCEL, xDialog->execute());
    // The dialog has to leave a connection it was given to its owner, so the test finds it open
    // and closes it itself.
    EXPECT_FALSE(xGiven->isClosed());
    xGiven->close();
    EXPECT_TRUE(ModalScript::GetShown().empty());

    // A database whose driver keeps no users: the error instead of the dialog.
    dataaccess::DataSourceSettings aSettings;
    // The server and the ODBC source are the same as before, but the address names the plain ODBC
    // driver. What is missing is thus the driver's support for users and not the users themselves.
    aSettings.URL = u"qdbc:odbc:qgrant";
    aSettings.User = ou(odbctest::testUser());
    const rtl::Reference<dataaccess::ODataSource> xPlain =
        aSource.aContext.createDataSource(aSettings);
    xPlain->setPropertyValue(u"Password", orv::Any(ou(odbctest::testPassword())));
    const auto xRefused = userAdministration(
        s_xORB,
        {propertyArg(u"InitialSelection", orv::Any(orv::Reference<orv::XInterface>(
                                              static_cast<cppo::OWeakObject*>(xPlain.get()))))});
    ASSERT_TRUE(xRefused.is());
    ModalScript::PushAnswer(RET_OK);
    // A refused dialog returns 0, which differs from both RET_OK and RET_CANCEL as the tests above
    // use them only if those are not 0; here it marks that no dialog ran.
    EXPECT_EQ(0, xRefused->execute());
    // The one dialog recorded is that of the first half of this test, since the record is not
    // reset in between. A count of 2 would mean that the administration had opened after the
    // error.
    EXPECT_EQ(1u, DialogScript::GetShown().size()) << "no dialog after the error";
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ("The database does not support user administration.\nSQL state: S1000",
              utf8(ModalScript::GetShown()[0].aMessage));
}
