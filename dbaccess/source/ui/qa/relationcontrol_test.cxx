// The relation key columns: the two table choices and the field-pair grid of the relation
// dialog, over dBASE tables whose columns the grid's drop-downs offer, driven by clicks and
// keys on the virtual clock.
#include <querydesign/relationcontrol.hxx>
#include "dbfrontoffice.hxx"
#include "dbfwriter.hxx"
#include "listcellscript.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;

// The relation view's table window: it shows the name its data carries.
class RelationWindow : public dared::OTableWindow
{
public:
    using OTableWindow::OTableWindow;
    // The name comes from the data, so a window made by addTables shows the table name it was
    // given.
    OUString displayName() const override { return windowData()->windowName(); }
};

// Plays the part of the dialog towards the group and records what the group reports, so that a
// test can check both the result and how often it was told.
class Host : public dared::IRelationControlInterface
{
public:
    // Hands out the shared pointer, not a copy of the relation: the group edits the object the
    // tests then read through m_aHost.pData.
    dared::TTableConnectionData relationData() const override { return pData; }
    // Keeps all reports in order. Comparing the whole vector with {false} therefore also proves
    // that there was exactly one report.
    void reportValidity(bool bValid) override { aValidity.push_back(bValid); }
    orv::Reference<qdbc::XConnection> hostConnection() const override { return {}; }
    void onConnectionDataChanged() override { ++nChanged; }

    // Starts as a new relation, without lines. A test for an existing relation fills it before it
    // calls makeGroup.
    dared::TTableConnectionData pData = std::make_shared<dared::ORelationTableConnectionData>();
    std::vector<bool> aValidity;
    int nChanged = 0;
};

// Writes the pairs in list order, each closed by a semicolon. A half-filled pair reads "ID=;", a
// cleared one "=;", and a relation without lines gives the empty string, so a cleared line and no
// line can be told apart.
std::string lines(const dared::OTableConnectionData& rData)
{
    std::string aOut;
    for (const dared::OConnectionLineDataRef& p : rData.lineDataList())
        aOut += utf8(p->sourceFieldName()) + "=" + utf8(p->destinationFieldName()) + ";";
    return aOut;
}

// A leading comma means that the first entry is empty, as in ",ID,REGION". A box with one empty
// entry gives the same empty text as a box with none.
std::string entries(const ListBox& rBox)
{
    std::string aOut;
    for (sal_uInt16 i = 0; i < rBox.GetEntryCount(); ++i)
        aOut += (i ? "," : "") + utf8(rBox.GetEntry(i));
    return aOut;
}

class RelationControlTest : public quortest::DatabaseOfficeTest
{
protected:
    // Runs once for all tests of the class; the tables, the connection and the windows are made
    // anew for each test in SetUp.
    static void SetUpTestSuite()
    {
        startOffice("relationcontrol", DATAACCESS_DEFAULTS_QCD, {u"libdbasedrv.so"});
        quortest::useProgramResources();
    }
    void SetUp() override
    {
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs and
        // must cope with members that were never set.
        ASSERT_TRUE(s_xContext.is());
        Application::ImplResetForTest();
        // The counter is shared by all tests of the class, so each gets a folder of its own,
        // tables1, tables2 and so on, and finds no files from an earlier test.
        m_sDir = s_pDir->file("tables" + std::to_string(++s_nCase));
        std::filesystem::create_directories(m_sDir);
        const auto oneRow = [](size_t) { return std::vector<std::string>{"1", "1", "x"}; };
        // No column name occurs in two of the three tables, so a name in a drop-down or a line
        // shows which table it came from. The single row only fills the file; the tests look at
        // columns.
        rpttest::writeDbf(m_sDir + "/customer.dbf",
                          {{"ID", 'N', 5, 0}, {"REGION", 'N', 5, 0}, {"NAME", 'C', 10, 0}}, 1,
                          oneRow);
        rpttest::writeDbf(m_sDir + "/orders.dbf",
                          {{"ONR", 'N', 5, 0}, {"CUSTID", 'N', 5, 0}, {"ITEM", 'C', 10, 0}}, 1,
                          oneRow);
        rpttest::writeDbf(m_sDir + "/region.dbf",
                          {{"RID", 'N', 5, 0}, {"RNAME", 'C', 10, 0}, {"NOTE", 'C', 10, 0}}, 1,
                          oneRow);
        const OUString sURL = u"qdbc:dbase:" + quortest::fileUrlOf(m_sDir);
        orv::Reference<qdbc::XDriverManager> xManager(
            s_xORB->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        // The driver is fetched itself, not just a connection, because the catalog with the tables
        // is asked of the driver for that connection.
        m_xDriver =
            orv::Reference<qdbc::XDriverAccess>(xManager, orv::QUERY_THROW)->getDriverByURL(sURL);
        ASSERT_TRUE(m_xDriver.is());
        m_xConnection = m_xDriver->connect(sURL, {});
        ASSERT_TRUE(m_xConnection.is());
        m_xCatalog = orv::Reference<qdbcx::XDataDefinitionSupplier>(m_xDriver, orv::QUERY_THROW)
                         ->getDataDefinitionByConnection(m_xConnection);
        ASSERT_TRUE(m_xCatalog.is());

        m_pTop = std::make_unique<WorkWindow>(nullptr);
        m_pTop->SetPosSizePixel(Point(0, 0), Size(420, 260));
        m_pView = new dared::OJoinTableView(m_pTop.get());
        m_pTop->Show();
    }
    void TearDown() override
    {
        // The windows go first, while the catalog and the connection their table data came from
        // are still there; the connection is closed only after the catalog has been let go.
        m_pTop.reset();
        m_xCatalog.clear();
        // Null when SetUp stopped before connecting.
        if (m_xConnection.is())
            m_xConnection->close();
        m_xConnection.clear();
        m_xDriver.clear();
        Application::ImplResetForTest();
    }

    dared::TTableWindowData windowData(const char16_t* pTable)
    {
        // Looks the table up in the catalog on each call, so the window data carries the real
        // columns of the file, which the grid's drop-downs then list.
        orv::Reference<beans::XPropertySet> xTable(m_xCatalog->getTables()->getByName(pTable),
                                                   orv::QUERY_THROW);
        return std::make_shared<dared::OTableWindowData>(xTable, OUString(pTable));
    }
    /** Puts the tables on the view, in the view's order of names. */
    void addTables(std::initializer_list<const char16_t*> aTables)
    {
        for (const char16_t* p : aTables)
        {
            auto* pWindow = new RelationWindow(m_pView, windowData(p));
            m_pView->addTableWindow(pWindow);
        }
    }
    /** The group as the relation dialog makes it for a new relation. */
    dared::OTableListBoxControl* makeGroup(bool bOfferAll = true)
    {
        // The group gets pointers to the view's table map and to m_aHost, so both have to outlive
        // it. The tables must be on the view before this call, as the lists are filled from them
        // here. The relation is handed over before the choice between offering all tables and
        // fixing the relation's own two. Once makeGroup is done, the tests count exactly one
        // validity report.
        auto* pGroup =
            new dared::OTableListBoxControl(m_pTop.get(), &m_pView->tableWindowMap(), &m_aHost);
        pGroup->SetPosSizePixel(Point(0, 0), Size(420, 260));
        pGroup->Show();
        pGroup->takeConnectionData(m_aHost.pData);
        if (bOfferAll)
            pGroup->offerAllTables();
        else
            pGroup->fixTables(m_aHost.pData);
        pGroup->layOut();
        pGroup->notifyGridChange();
        return pGroup;
    }
    /** Chooses an entry of a table list box as the user does. */
    static void choose(ListBox& rBox, const char16_t* pName)
    {
        // SelectEntry sets the entry, and Select() then raises the event the group reacts to; both
        // are needed to act like a user's choice.
        rBox.SelectEntry(pName);
        rBox.Select();
    }
    /** Clicks the grid's cell and picks the field in its drop-down. */
    void pickField(dared::OTableListBoxControl& rGroup, long nRow, sal_uInt16 nColId,
                   const char16_t* pField)
    {
        dared::ORelationControl& rGrid = rGroup.grid();
        // The rectangle is relative to the grid. Adding the grid's position gives a point in the
        // top window, which works because makeGroup puts the group at 0,0 there.
        const Rectangle aCell = rGrid.GetFieldRectPixel(nRow, nColId);
        // The click opens the cell's list, where the field is chosen.
        const ListCellChoice aChoice(pField);
        // aChoice has to exist before this click and stay alive through it, since the list opens
        // and is answered while the click is handled.
        m_pTop->SimulateClick(rGrid.GetPosPixel() + aCell.Center());
        // A failure here leaves only this helper, and the calling test goes on. On success the
        // cell stays in edit mode, so the caller can read the entries of listCell() afterwards.
        ASSERT_TRUE(rGrid.IsEditing());
        EXPECT_EQ(rtl::OUString(pField), rGrid.listCell()->GetSelectEntry());
    }

    std::string m_sDir;
    static inline int s_nCase = 0;
    orv::Reference<qdbc::XDriver> m_xDriver;
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<qdbcx::XTablesSupplier> m_xCatalog;
    std::unique_ptr<WorkWindow> m_pTop;
    dared::OJoinTableView* m_pView = nullptr;
    // As the last member it is destroyed first, while the group keeps a pointer to it; TearDown
    // has dropped the top window before that.
    Host m_aHost;
};

} // namespace

// Works on the data alone, without office or windows. A line is incomplete when either name is
// empty. In the second case A= and =c go behind B=b and D=d, and both halves keep their order.
// With no complete line at all, nothing moves.
TEST(RelationData, IncompleteLinesMoveToTheEndInOrder)
{
    struct Case
    {
        std::vector<std::pair<const char16_t*, const char16_t*>> aLines;
        const char* pAfter;
    };
    const Case aCases[] = {
        {{}, ""},
        {{{u"A", u""}, {u"B", u"b"}, {u"", u"c"}, {u"D", u"d"}}, "B=b;D=d;A=;=c;"},
        {{{u"A", u"a"}, {u"B", u"b"}}, "A=a;B=b;"},
        {{{u"", u""}, {u"", u"x"}}, "=;=x;"},
    };
    for (const Case& c : aCases)
    {
        dared::ORelationTableConnectionData aData;
        for (const auto& [pSource, pDest] : c.aLines)
            aData.lineDataList().push_back(
                std::make_shared<dared::OConnectionLineData>(pSource, pDest));
        aData.moveIncompleteLinesToEnd();
        EXPECT_EQ(c.pAfter, lines(aData));
    }
}

TEST_F(RelationControlTest, WithTwoTablesChoosingTheOtherOnOneSideSwapsBoth)
{
    // With only two tables, each list offers both, since choosing the other's table can be
    // answered by a swap.
    addTables({u"customer", u"orders"});
    dared::OTableListBoxControl* pGroup = makeGroup();
    EXPECT_EQ("customer,orders", entries(pGroup->leftListBox()));
    EXPECT_EQ("customer,orders", entries(pGroup->rightListBox()));
    EXPECT_EQ("customer", utf8(pGroup->leftListBox().GetSelectEntry()));
    EXPECT_EQ("orders", utf8(pGroup->rightListBox().GetSelectEntry()));
    EXPECT_EQ("customer", utf8(pGroup->grid().GetColumnTitle(1)));
    EXPECT_EQ("orders", utf8(pGroup->grid().GetColumnTitle(2)));
    // One row for a new pair, and the relation not yet valid.
    EXPECT_EQ(1, pGroup->grid().GetRowCount());
    EXPECT_EQ(std::vector<bool>{false}, m_aHost.aValidity);

    // Only the left box is touched; the right box, both column titles and both tables of the
    // relation have to follow.
    choose(pGroup->leftListBox(), u"orders");
    EXPECT_EQ("customer", utf8(pGroup->rightListBox().GetSelectEntry()));
    EXPECT_EQ("orders", utf8(pGroup->grid().GetColumnTitle(1)));
    EXPECT_EQ("customer", utf8(pGroup->grid().GetColumnTitle(2)));
    EXPECT_EQ(u"orders", m_aHost.pData->referencingTableData()->windowName());
    EXPECT_EQ(u"customer", m_aHost.pData->referencedTableData()->windowName());
    // Each half of the grid is one column.
    const long nWidth = pGroup->grid().GetOutputSizePixel().Width();
    EXPECT_EQ(nWidth / 2, pGroup->grid().GetColumnWidth(1));
    EXPECT_EQ(nWidth / 2, pGroup->grid().GetColumnWidth(2));
}

TEST_F(RelationControlTest, WithThreeTablesTheTableOfOneSideIsNotOfferedOnTheOther)
{
    // With three tables, each list leaves out the one chosen opposite: orders is missing on the
    // left and customer on the right.
    addTables({u"customer", u"orders", u"region"});
    dared::OTableListBoxControl* pGroup = makeGroup();
    EXPECT_EQ("customer,region", entries(pGroup->leftListBox()));
    EXPECT_EQ("orders,region", entries(pGroup->rightListBox()));
    choose(pGroup->leftListBox(), u"region");
    // The left side gave up customer: it is offered on the right, region no longer.
    EXPECT_EQ("orders,customer", entries(pGroup->rightListBox()));
    // The right side keeps its choice although its list was changed around it.
    EXPECT_EQ("orders", utf8(pGroup->rightListBox().GetSelectEntry()));
    EXPECT_EQ("region", utf8(pGroup->grid().GetColumnTitle(1)));
    EXPECT_EQ(u"region", m_aHost.pData->referencingTableData()->windowName());
    choose(pGroup->rightListBox(), u"customer");
    // The freed table is added at the end, not sorted in: customer leaves the left list and orders
    // comes after region.
    EXPECT_EQ("region,orders", entries(pGroup->leftListBox()));
    EXPECT_EQ(u"customer", m_aHost.pData->referencedTableData()->windowName());
}

TEST_F(RelationControlTest, PickedFieldsBecomeLinesAndAnExtraRowStaysForTheNext)
{
    addTables({u"customer", u"orders"});
    dared::OTableListBoxControl* pGroup = makeGroup();
    // Row 0 is the empty row a new relation starts with.
    pickField(*pGroup, 0, 1, u"ID");
    // The drop-down lists the table's columns after an empty entry.
    EXPECT_EQ(",ID,REGION,NAME", entries(*pGroup->grid().listCell()));
    // One saved cell is a line already: valid, and a new empty row below it.
    EXPECT_EQ("ID=;", lines(*m_aHost.pData));
    EXPECT_TRUE(m_aHost.aValidity.back());
    EXPECT_EQ(2, pGroup->grid().GetRowCount());

    pickField(*pGroup, 0, 2, u"CUSTID");
    EXPECT_EQ(",ONR,CUSTID,ITEM", entries(*pGroup->grid().listCell()));
    EXPECT_EQ("ID=CUSTID;", lines(*m_aHost.pData));
    // Row 1 exists only because the first pick added it. Filling it must add row 2 in turn, so one
    // empty row is always left to write in.
    pickField(*pGroup, 1, 1, u"REGION");
    EXPECT_EQ("ID=CUSTID;REGION=;", lines(*m_aHost.pData));
    EXPECT_EQ(3, pGroup->grid().GetRowCount());
    EXPECT_EQ(u"CUSTID", pGroup->grid().GetCellText(0, 2));
    EXPECT_EQ(u"", pGroup->grid().GetCellText(2, 1));

    // Saving the group moves an incomplete pair behind the complete ones.
    pickField(*pGroup, 1, 2, u"ITEM");
    // Picking the empty entry clears that side but keeps the line and its place; pairs are not
    // reordered while the user edits.
    pickField(*pGroup, 0, 1, u"");
    EXPECT_EQ("=CUSTID;REGION=ITEM;", lines(*m_aHost.pData));
    // Here the order changes: REGION=ITEM is complete and moves ahead of =CUSTID, which is kept.
    EXPECT_TRUE(pGroup->saveGrid());
    EXPECT_EQ("REGION=ITEM;=CUSTID;", lines(*m_aHost.pData));

    m_pTop->Update();
    const std::string aPng = s_pDir->file("relationcontrol.png");
    ASSERT_TRUE(RenderWindowToPNG(*m_pTop, ou(aPng)));
}

TEST_F(RelationControlTest, AStoredNameThatIsNoColumnIsStillShown)
{
    addTables({u"customer", u"orders"});
    // The tables and the line are set before makeGroup(false), which takes them as they are and
    // fixes the tables.
    m_aHost.pData->setReferencingTableData(m_pView->findWindow(u"customer")->windowData());
    m_aHost.pData->setReferencedTableData(m_pView->findWindow(u"orders")->windowData());
    m_aHost.pData->lineDataList().push_back(
        std::make_shared<dared::OConnectionLineData>(u"GONE", u"CUSTID"));
    dared::OTableListBoxControl* pGroup = makeGroup(false);
    // An existing relation: its tables are fixed.
    EXPECT_EQ("customer", entries(pGroup->leftListBox()));
    EXPECT_FALSE(pGroup->leftListBox().IsEnabled());
    EXPECT_FALSE(pGroup->rightListBox().IsEnabled());
    EXPECT_EQ(std::vector<bool>{true}, m_aHost.aValidity);
    // One row for the stored line and the empty one below it.
    EXPECT_EQ(2, pGroup->grid().GetRowCount());
    pGroup->grid().GoToRowColumnId(0, 1);
    pGroup->grid().ActivateCell();
    ASSERT_TRUE(pGroup->grid().IsEditing());
    // GONE is not a column of customer, so it is added after the real ones. Without it the cell
    // could not show the stored name.
    EXPECT_EQ(",ID,REGION,NAME,GONE", entries(*pGroup->grid().listCell()));
    EXPECT_EQ("GONE", utf8(pGroup->grid().listCell()->GetSelectEntry()));
    EXPECT_EQ("38922", pGroup->grid().listCell()->GetHelpId());
}

TEST_F(RelationControlTest, AnExistingConnectionIsTakenOverOnlyWhenTheRelationHasLines)
{
    addTables({u"customer", u"orders", u"region"});
    // The existing connection runs from region to customer, the opposite direction to the pair the
    // group starts with on its left side.
    auto pExisting = std::make_shared<dared::ORelationTableConnectionData>(
        m_pView->findWindow(u"region")->windowData(),
        m_pView->findWindow(u"customer")->windowData());
    pExisting->lineDataList().push_back(
        std::make_shared<dared::OConnectionLineData>(u"RID", u"REGION"));
    m_pView->addConnection(std::make_unique<dared::OTableConnection>(m_pView, pExisting));

    dared::OTableListBoxControl* pGroup = makeGroup();
    // Without lines of its own the relation keeps its (cleared) lines and takes the tables.
    choose(pGroup->rightListBox(), u"region");
    // The pair customer and region is connected already, but the relation has no line yet, so
    // nothing is taken over.
    EXPECT_EQ(0, m_aHost.nChanged);
    EXPECT_EQ("", lines(*m_aHost.pData));
    EXPECT_EQ(u"region", m_aHost.pData->referencedTableData()->windowName());

    // With a line, choosing the connected pair takes the connection's pairs over.
    pickField(*pGroup, 0, 1, u"REGION");
    // No connection joins customer and orders, so the line loses its names but stays in the list.
    // That cleared line is enough for the next choice to count as a relation with lines.
    choose(pGroup->rightListBox(), u"orders");
    EXPECT_EQ("=;", lines(*m_aHost.pData)) << "the pair of other tables is cleared";
    choose(pGroup->rightListBox(), u"region");
    EXPECT_EQ(1, m_aHost.nChanged);
    EXPECT_EQ("RID=REGION;", lines(*m_aHost.pData));
    // The direction is taken over too: region, just chosen on the right, becomes the referencing
    // table as in the existing connection.
    EXPECT_EQ(u"region", m_aHost.pData->referencingTableData()->windowName());
    // A copy: editing it leaves the existing connection alone.
    m_aHost.pData->lineDataList()[0]->clearFieldNames();
    // The line objects themselves must be copied; a copied list of shared pointers would fail
    // here.
    EXPECT_EQ("RID=REGION;", lines(*pExisting));
}

TEST_F(RelationControlTest, FocusChangesActivateTheCellLaterAndTabLeavesAtTheEnds)
{
    addTables({u"customer", u"orders"});
    dared::OTableListBoxControl* pGroup = makeGroup();
    dared::ORelationControl& rGrid = pGroup->grid();
    rGrid.GrabFocus();
    // Getting the focus only posts the activation; the cell opens when ProcessPending runs the
    // posted event.
    EXPECT_FALSE(rGrid.IsEditing()) << "not inside the focus notification";
    Application::ProcessPending();
    EXPECT_TRUE(rGrid.IsEditing());
    EXPECT_TRUE(rGrid.listCell()->HasFocus());
    // Shift+Tab on the first cell leaves the grid (for the dialog to move on).
    Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_TAB | KEY_SHIFT)));
    // The column is still the first, as the grid has no cell before it to go to.
    EXPECT_EQ(1, rGrid.GetCurColumnId());
    Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_TAB)));
    EXPECT_EQ(2, rGrid.GetCurColumnId());
    Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_TAB)));
    // There are no lines, so the single empty row is also the last one and Tab finds no further
    // cell.
    EXPECT_EQ(2, rGrid.GetCurColumnId()) << "the last cell of the last row";
    // The focus going elsewhere ends the editing, after the notification.
    pGroup->leftListBox().GrabFocus();
    // Still editing, because the end of it is posted as well.
    EXPECT_TRUE(rGrid.IsEditing());
    Application::ProcessPending();
    EXPECT_FALSE(rGrid.IsEditing());
    pGroup->enableGrid(false);
    Application::ProcessPending();
    EXPECT_FALSE(rGrid.IsEnabled());

    // A group that goes with focus changes still posted leaves nothing behind to run.
    pGroup->enableGrid(true);
    // Leaves work posted on purpose, with no ProcessPending before the group is deleted.
    rGrid.GrabFocus();
    pGroup->enableGrid(false);
    // From here on pGroup and rGrid refer to a deleted object and must not be used. The group has
    // to withdraw its posted events as it goes, or the next call would run them on freed memory.
    delete pGroup;
    Application::ProcessPending();
    EXPECT_FALSE(Application::AnyPendingEvents());
}
