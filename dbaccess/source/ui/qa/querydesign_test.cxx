// The query designer in a frame, as a user works with it: tables added, joined by dragging a
// field, fields and criteria typed into the grid, the statement the design makes, each change
// undone and redone, the switch to the SQL text and back, a stored query opened and saved back
// into the database document, a view saved on SQLite (through ODBC) that sqlite3 then runs, and
// stored queries offered by the add-table dialog and added as tables.
// Boxes are answered by the test.
#include <browser/unodatbr.hxx>
#include <querydesign/querycontroller.hxx>
#include <querydesign/querydesignview.hxx>
#include <querydesign/queryjoindlg.hxx>
#include <dlg/dlgsize.hxx>
#include <dlg/sqlmessage.hxx>

#include <misc/imageprovider.hxx>
#include <misc/objecttools.hxx>

#include "staterecorder.hxx"
#include "controllerframe.hxx"
#include "dbfrontoffice.hxx"
#include "dbfwriter.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <appframe/uiconfig.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/dialog.hxx>
#include <guikit/accessible.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <uitools/undo.hxx>
#include <guikit/clipboard.hxx>
#include <uitools/transfer.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace querydesigntest
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
using quortest::arg;
using quortest::fileUrlOf;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;

void settle()
{
    while (Application::AnyPendingEvents())
        Application::Reschedule(true);
}

class QueryDesignTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("querydesign", DATAACCESS_DEFAULTS_QCD,
                    {u"libodbcdrv.so", u"libdbasedrv.so", u"libflatdrv.so", u"libaddrbookdrv.so",
                     u"libdbfront.so", u"libdesktop.so"});
        ASSERT_TRUE(s_xContext.is());
        ASSERT_TRUE(std::filesystem::exists("/usr/bin/sqlite3"))
            << "sqlite3 is not installed (install sqlite3)";
        s_sOdbc = useSqliteOdbc();
        ASSERT_FALSE(s_sOdbc.empty());
    }

    void SetUp() override
    {
        Application::ImplResetForTest();
        ModalScript::Reset();
        DialogScript::Reset();
        m_sDir = s_pDir->file("case" + std::to_string(++s_nCase));
        std::filesystem::create_directories(m_sDir);
        m_sDb = m_sDir + "/shop.db";
        sqlite("CREATE TABLE cust (id INTEGER PRIMARY KEY, name VARCHAR(20), city VARCHAR(20));"
               "CREATE TABLE orders (id INTEGER PRIMARY KEY, cust_id INTEGER, amount INTEGER);"
               "INSERT INTO cust VALUES (1, 'Ann', 'Oslo'), (2, 'Bob', 'Rome'), (3, 'Cid', 'Oslo');"
               "INSERT INTO orders VALUES (1, 1, 10), (2, 1, 20), (3, 2, 5);");
        const std::string aDsn = "shop" + std::to_string(s_nCase);
        addSqliteSource(aDsn, m_sDb);
        m_pDatabases = std::make_unique<dataaccess::ODatabaseContext>(s_xContext);
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = ou("qdbc:odbc:" + aDsn);
        m_aDocumentURL = fileUrlOf(m_sDir + "/shop.odb");
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::createNew(s_xContext, m_aDocumentURL, aSettings);
        xDocument->getDataSource()->setQuery(
            u"big", {u"SELECT \"name\", \"amount\" FROM \"cust\", \"orders\" WHERE \"cust\".\"id\" "
                     u"= \"orders\".\"cust_id\" AND \"amount\" > 8",
                     true});
        xDocument->store();
        xDocument->close();
        m_pDatabases->registerDatabaseLocation(u"Shop", m_aDocumentURL);

        m_pContainer = std::make_unique<WorkWindow>(nullptr);
        m_pContainer->SetPosSizePixel(Point(0, 0), Size(900, 700));
        m_pContainer->Show();
        m_xFrame = new quortest::TestFrame(m_pContainer.get());
    }

    void TearDown() override
    {
        close();
        m_pDatabases->revokeDatabaseLocation(u"Shop");
        m_pDatabases.reset();
        m_pContainer.reset();
        ModalScript::Reset();
        PopupMenu::ResetScript();
        EXPECT_FALSE(DialogScript::HasPending()) << "a dialog expected was not shown";
        DialogScript::Reset();
        Application::ImplResetForTest();
    }

    void close()
    {
        if (!m_xDesign.is())
            return;
        m_xDesign->dispose();
        m_xDesign.clear();
        settle();
    }

    /** Opens the designer with the data source and the extra arguments. */
    dared::OQueryController& open(std::vector<beans::PropertyValue> aArgs,
                                  const orv::Reference<orv::XInterface>& xMade = {})
    {
        close();
        const orv::Reference<frame::XController> xController(
            xMade.is() ? xMade : dared::OQueryController::Create(s_xORB), orv::QUERY);
        m_xDesign = dynamic_cast<dared::OQueryController*>(xController.get());
        EXPECT_TRUE(m_xDesign.is());
        aArgs.push_back(arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get()))));
        aArgs.push_back(arg(u"DataSourceName", orv::Any(m_aSourceName)));
        orv::Sequence<orv::Any> aSeq(sal_Int32(aArgs.size()));
        for (size_t i = 0; i < aArgs.size(); ++i)
            aSeq[sal_Int32(i)] <<= aArgs[i];
        m_xDesign->initialize(aSeq);
        m_xDesign->attachFrame(m_xFrame.get());
        m_xDesign->getView()->SetPosSizePixel(Point(0, 0), Size(900, 700));
        m_xDesign->setNameAsker(
            [this](dared::OQueryController::SaveTarget& rTarget)
            {
                m_aProposals.push_back(utf8(rTarget.aName));
                rTarget.aName = ou(m_sNextName);
                return true;
            });
        settle();
        return *m_xDesign;
    }

    /** A new graphical design whose add-table dialog (opened by itself) is closed again. */
    dared::OQueryController& openNewDesign()
    {
        dared::OQueryController& r = open({arg(u"GraphicalDesign", orv::Any(true))});
        EXPECT_NE(r.addTableDialog(), nullptr) << "a new design opens the add-table dialog";
        if (r.addTableDialog())
            r.addTableDialog()->Close();
        return r;
    }

    dared::OSelectionBrowseBox& grid() { return *m_xDesign->designView()->grid(); }
    dared::OQueryDesignTableView& tables() { return *m_xDesign->designView()->tableView(); }

    dared::OTableWindow& addTable(const char16_t* pName)
    {
        m_xDesign->addTableObject(pName, OUString());
        dared::OTableWindow* pWindow = tables().findWindow(pName);
        EXPECT_NE(pWindow, nullptr) << utf8(pName);
        return *pWindow;
    }

    /** The field of one window dropped on the field of another. */
    void join(dared::OTableWindow& rFrom, const char16_t* pFrom, dared::OTableWindow& rTo,
              const char16_t* pTo)
    {
        dared::OJoinDragInfo aSource{rFrom.listBox(), rFrom.listBox()->findEntryByText(pFrom)};
        dared::OJoinDragInfo aDest{rTo.listBox(), rTo.listBox()->findEntryByText(pTo)};
        ASSERT_NE(aSource.pEntry, nullptr);
        ASSERT_NE(aDest.pEntry, nullptr);
        tables().addConnection(aSource, aDest);
    }

    /** A double click on the window's field, which puts it into the next free column. */
    void doubleClick(dared::OTableWindow& rWindow, const char16_t* pField)
    {
        tables().onFieldDoubleClicked(rWindow.listBox(),
                                      rWindow.listBox()->findEntryByText(pField));
    }

    /** The cell of row kind nRowId in column nColumn (1-based) edited as a user does: the
        change made in its control, then the cursor leaves it. */
    bool edit(sal_uInt16 nRowId, sal_uInt16 nColumn, const std::function<void()>& rChange)
    {
        dared::OSelectionBrowseBox& r = grid();
        r.GoToRowColumnId(r.displayRowOf(nRowId), nColumn);
        r.ActivateCell(r.displayRowOf(nRowId), nColumn);
        EXPECT_TRUE(r.IsEditing());
        rChange();
        return r.commitPendingEdit();
    }
    /** The text typed key by key in place of the edit's, as a user replaces it. */
    static void typeInto(Edit& rEdit, const std::string& rText)
    {
        rEdit.SetText(u"x");
        rEdit.SetSelection(Selection(1, 1));
        rEdit.KeyInput(KeyEvent(0, KeyCode(KEY_BACKSPACE)));
        const OUString aText = ou(rText);
        for (sal_Int32 i = 0; i < aText.getLength(); ++i)
            rEdit.KeyInput(KeyEvent(aText[i], KeyCode()));
    }
    bool type(sal_uInt16 nRowId, sal_uInt16 nColumn, const std::string& rText)
    {
        return edit(nRowId, nColumn,
                    [&]
                    {
                        Edit& rEdit = nRowId == dared::BROW_FIELD_ROW
                                          ? static_cast<Edit&>(grid().fieldCell())
                                          : grid().textCell();
                        typeInto(rEdit, rText);
                    });
    }
    bool choose(sal_uInt16 nRowId, sal_uInt16 nColumn, const std::string& rEntry)
    {
        return edit(nRowId, nColumn,
                    [&]
                    {
                        ListBox& rList = nRowId == dared::BROW_ORDER_ROW   ? grid().orderCell()
                                         : nRowId == dared::BROW_TABLE_ROW ? grid().tableCell()
                                                                           : grid().functionCell();
                        rList.SelectEntry(ou(rEntry));
                    });
    }
    bool check(sal_uInt16 nColumn, bool bCheck)
    {
        return edit(dared::BROW_VIS_ROW, nColumn,
                    [&] { grid().visibleCell().GetBox().Check(bCheck); });
    }

    /** A database document of these settings, registered under the name, which the next
        designer opens. */
    void useSource(const char16_t* pName, const dataaccess::DataSourceSettings& rSettings)
    {
        const OUString aURL = fileUrlOf(m_sDir + "/" + utf8(pName) + ".odb");
        rtl::Reference<dataaccess::ODatabaseDocument> xDoc =
            dataaccess::ODatabaseDocument::createNew(s_xContext, aURL, rSettings);
        xDoc->store();
        xDoc->close();
        m_pDatabases->registerDatabaseLocation(pName, aURL);
        m_aSourceName = pName;
    }

    /** The rows the preview's browser shows, each its values joined by '|'. */
    std::vector<std::string> previewRows()
    {
        settle();
        std::vector<std::string> aRows;
        const orv::Reference<frame::XWindowFrame> xFrame(
            m_xDesign->containerWindow()->previewFrame(), orv::QUERY);
        auto* pBrowser =
            xFrame.is() ? dynamic_cast<dared::QbaTableQueryBrowser*>(xFrame->getController().get())
                        : nullptr;
        if (!pBrowser || !pBrowser->getRowSet().is())
            return aRows;
        const rtl::Reference<dataaccess::ORowSet> xRows = pBrowser->getRowSet();
        const sal_Int32 nColumns = xRows->getMetaData()->getColumnCount();
        xRows->beforeFirst();
        while (xRows->next())
        {
            std::string aRow;
            for (sal_Int32 i = 1; i <= nColumns; ++i)
                aRow += (i > 1 ? "|" : "") + utf8(xRows->getString(i));
            aRows.push_back(aRow);
        }
        return aRows;
    }

    std::string statement() { return utf8(m_xDesign->composeFromDesign()); }
    /** The windows shown, the joins drawn and the statement. */
    std::string designState()
    {
        std::string aWindows;
        for (const auto& rEntry : tables().tableWindowMap())
            aWindows += (aWindows.empty() ? "" : ",") + utf8(rEntry.first);
        return "[" + aWindows + "] joins " + std::to_string(tables().connectionList().size()) +
               ": " + statement();
    }

    std::string sqlite(const std::string& rSql)
    {
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/sqlite3", m_sDb, rSql}, &aOut), 0)
            << "install sqlite3: " << aOut;
        return aOut;
    }

    /** The query of the name as the document keeps it, read from the file again. */
    std::string storedQuery(const char16_t* pName)
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, m_aDocumentURL, true);
        EXPECT_TRUE(xDocument.is());
        std::string aCommand;
        if (xDocument.is() && xDocument->getDataSource()->hasQuery(pName))
            aCommand = utf8(xDocument->getDataSource()->getQuery(pName).Command);
        if (xDocument.is())
            xDocument->close();
        return aCommand;
    }

    static inline std::string s_sOdbc;
    static inline int s_nCase = 0;
    std::string m_sDir;
    std::string m_sDb;
    OUString m_aDocumentURL;
    std::string m_sNextName = "fromdesign";
    OUString m_aSourceName = u"Shop";
    std::vector<std::string> m_aProposals;
    std::unique_ptr<dataaccess::ODatabaseContext> m_pDatabases;
    std::unique_ptr<WorkWindow> m_pContainer;
    rtl::Reference<quortest::TestFrame> m_xFrame;
    rtl::Reference<dared::OQueryController> m_xDesign;
};

// Edits of the grid, one after the other on a design of two joined tables, and the statement
// the design makes after each; every statement runs in sqlite3 with the rows expected.
TEST_F(QueryDesignTest, GridEditsMakeTheStatement)
{
    openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    dared::OTableWindow& rOrders = addTable(u"orders");
    join(rCust, u"id", rOrders, u"cust_id");
    doubleClick(rCust, u"name");
    doubleClick(rOrders, u"amount");
    EXPECT_EQ(grid().usedFieldCount(), 2);
    const std::string aFrom =
        " FROM \"cust\", \"orders\" WHERE (\"cust\".\"id\" = \"orders\".\"cust_id\")";
    EXPECT_EQ(statement(), "SELECT \"cust\".\"name\", \"orders\".\"amount\"" + aFrom);

    struct Step
    {
        const char* what;
        std::function<bool()> edit;
        std::string statement;
        std::string rows;
    };
    using dared::BROW_COLUMNALIAS_ROW;
    using dared::BROW_CRIT1_ROW;
    using dared::BROW_FIELD_ROW;
    using dared::BROW_ORDER_ROW;
    const std::string aAnn = " AND ((\"cust\".\"name\" = 'Ann'))";
    const std::string aAnnOrLess =
        " AND ((\"cust\".\"name\" = 'Ann') OR (\"orders\".\"amount\" < 8))";
    const Step aSteps[] = {
        {"a criterion typed without quotes on a text column",
         [&] { return type(BROW_CRIT1_ROW, 1, "Ann"); },
         "SELECT \"cust\".\"name\", \"orders\".\"amount\"" + aFrom + aAnn, "Ann|10\nAnn|20\n"},
        {"an alias", [&] { return type(BROW_COLUMNALIAS_ROW, 2, "howmuch"); },
         "SELECT \"cust\".\"name\", \"orders\".\"amount\" AS \"howmuch\"" + aFrom + aAnn,
         "Ann|10\nAnn|20\n"},
        {"sorted descending", [&] { return choose(BROW_ORDER_ROW, 2, "descending"); },
         "SELECT \"cust\".\"name\", \"orders\".\"amount\" AS \"howmuch\"" + aFrom + aAnn +
             " ORDER BY \"howmuch\" DESC",
         "Ann|20\nAnn|10\n"},
        {"an alternative on the next criteria line",
         [&] { return type(BROW_CRIT1_ROW + 1, 2, "< 8"); },
         "SELECT \"cust\".\"name\", \"orders\".\"amount\" AS \"howmuch\"" + aFrom + aAnnOrLess +
             " ORDER BY \"howmuch\" DESC",
         "Ann|20\nAnn|10\nBob|5\n"},
        {"a typed field of one of the tables", [&] { return type(BROW_FIELD_ROW, 3, "city"); },
         "SELECT \"cust\".\"name\", \"orders\".\"amount\" AS \"howmuch\", \"cust\".\"city\"" +
             aFrom + aAnnOrLess + " ORDER BY \"howmuch\" DESC",
         "Ann|20|Oslo\nAnn|10|Oslo\nBob|5|Rome\n"},
        {"the amount hidden", [&] { return check(2, false); },
         "SELECT \"cust\".\"name\", \"cust\".\"city\"" + aFrom + aAnnOrLess +
             " ORDER BY \"orders\".\"amount\" DESC",
         "Ann|Oslo\nAnn|Oslo\nBob|Rome\n"},
    };
    for (const Step& rStep : aSteps)
    {
        SCOPED_TRACE(rStep.what);
        ASSERT_TRUE(rStep.edit());
        const std::string aMade = statement();
        EXPECT_EQ(aMade, rStep.statement);
        EXPECT_EQ(sqlite(aMade), rStep.rows);
    }
    EXPECT_TRUE(m_xDesign->isModified());
    // Run: the data browser shows the rows above the design; run again from the preview
    // command, it closes.
    m_xDesign->Execute(dared::ID_BROWSER_EXECUTE, {});
    ASSERT_TRUE(m_xDesign->containerWindow()->hasPreview());
    const std::string aRun = statement();
    std::string aShown;
    for (const std::string& rRow : previewRows())
        aShown += rRow + "\n";
    EXPECT_EQ(aShown, sqlite(aRun));
    EXPECT_NE(aShown.find("Rome"), std::string::npos) << aShown;
    const Window& rRows = *m_xDesign->containerWindow()->previewWindow();
    EXPECT_LT(rRows.GetPosPixel().Y(), m_xDesign->designView()->GetPosPixel().Y());
    // The splitter below the rows moved 40 pixels down: the rows take 40 more, the design
    // 40 less.
    const long nRows = rRows.GetSizePixel().Height();
    const long nDesign = m_xDesign->designView()->GetSizePixel().Height();
    Splitter& rSplitter = m_xDesign->containerWindow()->previewSplitter();
    rSplitter.SetSplitPosPixel(rSplitter.GetSplitPosPixel() + 40);
    rSplitter.Split();
    EXPECT_EQ(rRows.GetSizePixel().Height(), nRows + 40);
    EXPECT_EQ(m_xDesign->designView()->GetSizePixel().Height(), nDesign - 40);
    m_xDesign->Execute(dared::ID_QUERY_PREVIEW, {});
    EXPECT_FALSE(m_xDesign->containerWindow()->hasPreview());
    EXPECT_EQ(m_xDesign->containerWindow()->previewWindow(), nullptr);
    // A column without a field edits its field only.
    grid().ActivateCell(grid().displayRowOf(BROW_CRIT1_ROW), 5);
    EXPECT_FALSE(grid().IsEditing());
    grid().ActivateCell(grid().displayRowOf(BROW_FIELD_ROW), 5);
    EXPECT_TRUE(grid().IsEditing());
    // A text the database cannot read as a field, and names no table of the query has, are
    // refused with a message, the cell kept; an expression is a field of its own.
    const struct
    {
        const char* text;
        bool accepted;
    } aTyped[] = {{"amount +", false},
                  {"price", false},
                  {"cust.price", false},
                  {"stock.name", false},
                  {"amount * 2", true}};
    for (const auto& c : aTyped)
    {
        SCOPED_TRACE(c.text);
        ModalScript::Reset();
        ModalScript::PushAnswer(RET_OK);
        EXPECT_EQ(type(BROW_FIELD_ROW, 4, c.text), c.accepted);
        ASSERT_EQ(ModalScript::GetShown().size(), c.accepted ? 0u : 1u);
        if (!c.accepted)
        {
            EXPECT_NE(utf8(ModalScript::GetShown()[0].aMessage).find(c.text), std::string::npos);
        }
    }
    EXPECT_EQ(sqlite(statement() + ";"), "Ann|Oslo|40\nAnn|Oslo|20\nBob|Rome|10\n");
    ModalScript::Reset();
}

// Grouping and an aggregate chosen in the function row: the statement groups, and sqlite3
// gives one sum per customer.
TEST_F(QueryDesignTest, FunctionsGroupAndAggregate)
{
    openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    dared::OTableWindow& rOrders = addTable(u"orders");
    join(rCust, u"id", rOrders, u"cust_id");
    doubleClick(rCust, u"name");
    doubleClick(rOrders, u"amount");
    ASSERT_TRUE(choose(dared::BROW_FUNCTION_ROW, 1, "Group"));
    ASSERT_TRUE(choose(dared::BROW_FUNCTION_ROW, 2, "SUM"));
    const std::string aMade = statement();
    EXPECT_EQ(aMade, "SELECT \"cust\".\"name\", SUM(\"orders\".\"amount\") FROM \"cust\", "
                     "\"orders\" WHERE (\"cust\".\"id\" = \"orders\".\"cust_id\") GROUP BY "
                     "\"cust\".\"name\"");
    EXPECT_EQ(sqlite(aMade + " ORDER BY 1"), "Ann|30\nBob|5\n");

    // An aggregate typed into the field row is the column with its function: its criterion
    // goes to HAVING, as one chosen in the function row does.
    ASSERT_TRUE(type(dared::BROW_FIELD_ROW, 2, "sum(amount)"));
    EXPECT_EQ(statement(), aMade);
    ASSERT_TRUE(type(dared::BROW_CRIT1_ROW, 2, "> 10"));
    const std::string aHaving = statement();
    EXPECT_NE(aHaving.find("HAVING"), std::string::npos) << aHaving;
    EXPECT_EQ(sqlite(aHaving), "Ann|30\n");
    // Typed into a free column, the field and its function come and go as one step.
    ASSERT_TRUE(type(dared::BROW_FIELD_ROW, 3, "count(cust.name)"));
    EXPECT_NE(statement().find("COUNT(\"cust\".\"name\")"), std::string::npos) << statement();
    m_xDesign->Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(statement(), aHaving);
    // An aggregate of an expression stays an expression (in the column freed by the undo).
    ASSERT_TRUE(type(dared::BROW_FIELD_ROW, 3, "MAX(amount + 1)"));
    const std::string aMax = statement();
    EXPECT_NE(aMax.find("MAX("), std::string::npos) << aMax;
}

// Each action of the design undone brings back the design before it (its statement, windows and
// joins), and redone the one after it; undoing everything leaves an empty design.
TEST_F(QueryDesignTest, EveryActionIsUndoneAndRedone)
{
    openNewDesign();
    dared::OTableWindow* pCust = nullptr;
    dared::OTableWindow* pOrders = nullptr;
    struct Action
    {
        const char* what;
        std::function<void()> run;
    };
    using dared::BROW_COLUMNALIAS_ROW;
    using dared::BROW_CRIT1_ROW;
    const Action aActions[] = {
        {"a table window added", [&] { pCust = &addTable(u"cust"); }},
        {"another table window", [&] { pOrders = &addTable(u"orders"); }},
        {"a field placed by a double click", [&] { doubleClick(*pCust, u"name"); }},
        {"a join drawn", [&] { join(*pCust, u"id", *pOrders, u"cust_id"); }},
        {"a field typed", [&] { EXPECT_TRUE(type(dared::BROW_FIELD_ROW, 2, "amount")); }},
        {"an alias", [&] { EXPECT_TRUE(type(BROW_COLUMNALIAS_ROW, 1, "who")); }},
        {"a criterion", [&] { EXPECT_TRUE(type(BROW_CRIT1_ROW, 2, "> 5")); }},
        {"a sort", [&] { EXPECT_TRUE(choose(dared::BROW_ORDER_ROW, 1, "ascending")); }},
        {"an aggregate", [&] { EXPECT_TRUE(choose(dared::BROW_FUNCTION_ROW, 2, "MAX")); }},
        {"a field hidden", [&] { EXPECT_TRUE(check(1, false)); }},
        {"a column deleted", [&] { grid().deleteColumn(1); }},
        {"a table window removed by Delete, with its join and fields",
         [&] { pOrders->listBox()->KeyInput(KeyEvent(0, KeyCode(KEY_DELETE))); }},
    };
    QfxUndoManager& rUndo = m_xDesign->getUndoMgr();
    std::vector<std::string> aStates{designState()};
    std::vector<size_t> aCounts{rUndo.GetUndoActionCount()};
    for (const Action& rAction : aActions)
    {
        SCOPED_TRACE(rAction.what);
        rAction.run();
        aStates.push_back(designState());
        aCounts.push_back(rUndo.GetUndoActionCount());
        EXPECT_EQ(aCounts.back(), aCounts[aCounts.size() - 2] + 1) << "one undo step each";
        EXPECT_NE(aStates.back(), aStates[aStates.size() - 2]);
    }
    for (size_t i = std::size(aActions); i > 0; --i)
    {
        SCOPED_TRACE(aActions[i - 1].what);
        m_xDesign->Execute(dared::OJoinController::ID_UNDO, {});
        EXPECT_EQ(designState(), aStates[i - 1]) << "undone";
        m_xDesign->Execute(dared::OJoinController::ID_REDO, {});
        EXPECT_EQ(designState(), aStates[i]) << "redone";
        m_xDesign->Execute(dared::OJoinController::ID_UNDO, {});
    }
    EXPECT_EQ(designState(), "[] joins 0: ");
    EXPECT_EQ(grid().usedFieldCount(), 0);
    EXPECT_FALSE(m_xDesign->isCommandEnabled(dared::OJoinController::ID_UNDO));
}

// A table added to the design comes joined along the foreign keys between it and the tables
// shown already, whichever side holds the key; tables without one stay apart, and undoing the
// addition takes its joins with the window.
TEST_F(QueryDesignTest, AddedTablesComeJoinedAlongTheirForeignKeys)
{
    sqlite("CREATE TABLE lines (id INTEGER PRIMARY KEY, order_id INTEGER REFERENCES orders (id), "
           "qty INTEGER);"
           "INSERT INTO lines VALUES (1, 1, 4), (2, 3, 6);");
    openNewDesign();
    // The key is the shown table's: the new one is the table it refers to.
    dared::OTableWindow& rLines = addTable(u"lines");
    dared::OTableWindow& rOrders = addTable(u"orders");
    ASSERT_EQ(tables().connectionList().size(), 1u);
    // The referenced side is the orders' key.
    const auto* pKeyJoin = dynamic_cast<const dared::OQueryTableConnectionData*>(
        tables().connectionList().front()->connectionData().get());
    ASSERT_NE(pKeyJoin, nullptr);
    EXPECT_EQ(pKeyJoin->fieldType(0), 0);
    EXPECT_EQ(pKeyJoin->fieldType(1), dared::FIELD_KIND_PRIMARY_KEY);
    doubleClick(rOrders, u"amount");
    doubleClick(rLines, u"qty");
    const std::string aMade = statement();
    EXPECT_NE(aMade.find("\"lines\".\"order_id\" = \"orders\".\"id\""), std::string::npos) << aMade;
    EXPECT_EQ(sqlite(aMade + " ORDER BY 1;"), "5|6\n10|4\n");
    addTable(u"cust");
    EXPECT_EQ(tables().connectionList().size(), 1u) << "no key between cust and the others";

    // Undoing the addition takes its join with the window; redoing brings both back.
    for (int i = 0; i < 4; ++i)
        m_xDesign->Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(designState(), "[lines] joins 0: ");
    m_xDesign->Execute(dared::OJoinController::ID_REDO, {});
    EXPECT_EQ(tables().connectionList().size(), 1u);

    // The key is the new table's: it joins the table it refers to.
    tables().removeTableWindow(tables().findWindow(u"lines"));
    EXPECT_TRUE(tables().connectionList().empty());
    addTable(u"lines");
    EXPECT_EQ(tables().connectionList().size(), 1u);
}

// A list of fields typed into one field cell puts each into a column of its own, the first in
// the cell's; one undo takes them all back.
TEST_F(QueryDesignTest, ATypedListOfFieldsFillsAColumnEach)
{
    openNewDesign();
    addTable(u"cust");
    ASSERT_TRUE(type(dared::BROW_FIELD_ROW, 1, "name, cust.city"));
    const std::string aMade = statement();
    EXPECT_EQ(aMade, "SELECT \"name\", \"city\" FROM \"cust\"");
    EXPECT_EQ(sqlite(aMade + " ORDER BY 1 LIMIT 1;").empty(), false);
    m_xDesign->Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(statement(), "");
    m_xDesign->Execute(dared::OJoinController::ID_REDO, {});
    EXPECT_EQ(statement(), aMade);
}

// A table added again is named with "_1", "_2" ...; its statement names each under its own
// alias; double quotes are left out of an alias.
TEST_F(QueryDesignTest, ATableAddedAgainIsNamedWithANumber)
{
    openNewDesign();
    addTable(u"cust");
    m_xDesign->addTableObject(u"cust", OUString());
    m_xDesign->addTableObject(u"cust", OUString());
    ASSERT_NE(tables().findWindow(u"cust_1"), nullptr);
    ASSERT_NE(tables().findWindow(u"cust_2"), nullptr);
    EXPECT_EQ(tables().tableWindowMap().size(), 3u);
    doubleClick(*tables().findWindow(u"cust_2"), u"name");
    const std::string aMade = statement();
    EXPECT_NE(aMade.find("\"cust_2\".\"name\""), std::string::npos) << aMade;
    EXPECT_EQ(sqlite(aMade + " LIMIT 1;").empty(), false) << aMade;
    EXPECT_EQ(utf8(dared::uniqueTableAlias(tables().tableWindowMap(), u"c\"u\"st")), "cust_3");
    EXPECT_EQ(utf8(dared::uniqueTableAlias(tables().tableWindowMap(), u"or\"ders")), "orders");
}

// The switch between the design and the SQL text: the design's statement is the text, a typed
// text comes back as a design, and a statement the design cannot show keeps the text view with
// a message.
TEST_F(QueryDesignTest, TheViewSwitchCarriesTheStatement)
{
    dared::OQueryController& r = openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    doubleClick(rCust, u"city");
    ASSERT_TRUE(type(dared::BROW_CRIT1_ROW, 1, "'Oslo'"));
    ASSERT_TRUE(r.switchDesignMode());
    EXPECT_FALSE(r.isGraphicalDesign());
    dared::OQueryTextView& rText = *r.containerWindow()->textView();
    EXPECT_EQ(utf8(rText.statement()), "SELECT \"city\" FROM \"cust\" WHERE ((\"city\" = 'Oslo'))");

    rText.setStatement(u"SELECT c.name, o.amount FROM cust c LEFT JOIN orders o ON c.id = "
                       u"o.cust_id WHERE o.amount > 15 OR c.city = 'Rome'");
    ASSERT_TRUE(r.switchDesignMode());
    EXPECT_TRUE(r.isGraphicalDesign());
    EXPECT_EQ(tables().tableWindowMap().size(), 2u);
    ASSERT_EQ(tables().connectionList().size(), 1u);
    const auto* pJoin = dynamic_cast<const dared::OQueryTableConnectionData*>(
        tables().connectionList().front()->connectionData().get());
    ASSERT_NE(pJoin, nullptr);
    EXPECT_EQ(pJoin->joinType(), dared::EJoinType::LeftOuter);
    EXPECT_EQ(sqlite(statement() + " ORDER BY 1"), "Ann|20\nBob|5\n");

    ASSERT_TRUE(r.switchDesignMode());
    rText.setStatement(u"UPDATE cust SET city = 'Lima'");
    std::string aShown;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            aShown = utf8(dynamic_cast<dared::OSQLMessageBox&>(rDialog).primaryText().GetText());
            rDialog.EndDialog(RET_OK);
        });
    EXPECT_FALSE(r.switchDesignMode());
    EXPECT_EQ(aShown, "The statement is not a SELECT query: it can only be edited as SQL text.");
    EXPECT_FALSE(r.isGraphicalDesign());
    EXPECT_EQ(utf8(rText.statement()), "UPDATE cust SET city = 'Lima'");
    EXPECT_EQ(sqlite("SELECT count(*) FROM cust WHERE city = 'Lima';"), "0\n");
}

// While the preview's browser loads, its message on a failing statement runs the event loop:
// the preview asked for again meanwhile is refused, and the browser keeps its frame.
TEST_F(QueryDesignTest, APreviewAskedForWhileOneLoadsIsRefused)
{
    dared::OQueryController& r = open({arg(u"GraphicalDesign", orv::Any(false))});
    r.containerWindow()->textView()->setStatement(u"SELECT * FROM nosuch");
    bool bAsked = false;
    ModalScript::SetHandler(
        [&](const ModalRecord&)
        {
            bAsked = true;
            EXPECT_FALSE(r.isCommandEnabled(dared::ID_QUERY_PREVIEW));
            EXPECT_FALSE(r.isCommandEnabled(dared::ID_BROWSER_EXECUTE));
            r.Execute(dared::ID_QUERY_PREVIEW, {});
            r.Execute(dared::ID_BROWSER_EXECUTE, {});
            return short(RET_OK);
        });
    r.Execute(dared::ID_BROWSER_EXECUTE, {});
    settle();
    ModalScript::SetHandler(nullptr);
    EXPECT_TRUE(bAsked) << "the failing statement was not said";
    EXPECT_TRUE(r.containerWindow()->hasPreview());
    EXPECT_TRUE(r.isCommandEnabled(dared::ID_QUERY_PREVIEW));
    r.Execute(dared::ID_QUERY_PREVIEW, {});
    EXPECT_FALSE(r.containerWindow()->hasPreview());
}

// Delete All is one step undone and redone: in the design its windows, joins and fields come
// back, in the SQL text its statement.
TEST_F(QueryDesignTest, DeleteAllIsUndoneInOneStep)
{
    dared::OQueryController& r = openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    dared::OTableWindow& rOrders = addTable(u"orders");
    join(rCust, u"id", rOrders, u"cust_id");
    doubleClick(rCust, u"name");
    doubleClick(rOrders, u"amount");
    const std::string aDesigned = designState();
    const size_t nSteps = r.getUndoMgr().GetUndoActionCount();
    r.Execute(dared::ID_BROWSER_CLEAR_QUERY, {});
    EXPECT_EQ(designState(), "[] joins 0: ");
    EXPECT_EQ(r.getUndoMgr().GetUndoActionCount(), nSteps + 1);
    r.Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(designState(), aDesigned);
    r.Execute(dared::OJoinController::ID_REDO, {});
    EXPECT_EQ(designState(), "[] joins 0: ");
    r.Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(designState(), aDesigned);

    ASSERT_TRUE(r.switchDesignMode());
    dared::OSqlEdit& rText = *r.containerWindow()->textView()->edit();
    const OUString aStatement = rText.GetText();
    ASSERT_FALSE(aStatement.isEmpty());
    r.Execute(dared::ID_BROWSER_CLEAR_QUERY, {});
    EXPECT_TRUE(rText.GetText().isEmpty());
    r.Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(utf8(rText.GetText()), utf8(aStatement));
}

// The add-table dialog serves the design: a switch to the SQL text closes it, the switch back
// shows it again; closed before the switch, it stays closed.
TEST_F(QueryDesignTest, TheAddTableDialogGoesAndComesBackWithTheDesign)
{
    dared::OQueryController& r = openNewDesign();
    addTable(u"cust");
    r.Execute(dared::OJoinController::ID_ADD_TABLE, {});
    ASSERT_NE(r.addTableDialog(), nullptr);
    ASSERT_TRUE(r.addTableDialog()->IsVisible());
    ASSERT_TRUE(r.switchDesignMode());
    EXPECT_FALSE(r.addTableDialog()->IsVisible());
    ASSERT_TRUE(r.switchDesignMode());
    EXPECT_TRUE(r.addTableDialog()->IsVisible());
    EXPECT_TRUE(r.isCommandChecked(dared::OJoinController::ID_ADD_TABLE));

    r.addTableDialog()->Close();
    ASSERT_TRUE(r.switchDesignMode());
    ASSERT_TRUE(r.switchDesignMode());
    EXPECT_FALSE(r.addTableDialog()->IsVisible());
}

// Return on a field of a table window puts it into the grid, as a double click does.
TEST_F(QueryDesignTest, ReturnOnAFieldPutsItIntoTheGrid)
{
    openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    rCust.listBox()->Select(rCust.listBox()->findEntryByText(u"city"));
    rCust.listBox()->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    const std::string aMade = statement();
    EXPECT_NE(aMade.find("\"city\""), std::string::npos) << aMade;
    EXPECT_EQ(aMade.find("\"name\""), std::string::npos) << aMade;
}

// A field dragged from a table window and let go over the grid goes into the grid's first free
// column, whose field cell is then edited; a criterion being typed when the drag comes is kept.
// Let go over the table view or over its own list, the field goes nowhere.
TEST_F(QueryDesignTest, FieldsDraggedOntoTheGridGoIntoItsFirstFreeColumn)
{
    using dared::BROW_CRIT1_ROW;
    using dared::BROW_FIELD_ROW;
    openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    doubleClick(rCust, u"name");
    dared::OSelectionBrowseBox& rGrid = grid();
    dared::OTableWindowListBox& rList = *rCust.listBox();
    const auto drag = [&](const char16_t* pField, const Point& rScreen)
    {
        const Point aFrom = rList.OutputToScreenPixel(
            rList.GetEntryPosition(rList.findEntryByText(pField)) + Point(8, 4));
        const auto at = [&](const Point& r) { return m_pContainer->ScreenToOutputPixel(r); };
        m_pContainer->DispatchMouseButtonDown(
            MouseEvent(at(aFrom), 1, MOUSE_SIMPLECLICK, MOUSE_LEFT));
        m_pContainer->DispatchMouseMove(
            MouseEvent(at(aFrom + Point(10, 10)), 0, MOUSE_SIMPLEMOVE, MOUSE_LEFT));
        m_pContainer->DispatchMouseMove(MouseEvent(at(rScreen), 0, MOUSE_SIMPLEMOVE, MOUSE_LEFT));
        m_pContainer->DispatchMouseButtonUp(
            MouseEvent(at(rScreen), 1, MOUSE_SIMPLECLICK, MOUSE_LEFT));
        settle();
    };
    const auto gridCell = [&](sal_uInt16 nRowId, sal_uInt16 nColumn)
    {
        return rGrid.OutputToScreenPixel(
            rGrid.GetFieldRectPixel(rGrid.displayRowOf(nRowId), nColumn).Center());
    };

    rGrid.GoToRowColumnId(rGrid.displayRowOf(BROW_CRIT1_ROW), 1);
    rGrid.ActivateCell(rGrid.displayRowOf(BROW_CRIT1_ROW), 1);
    ASSERT_TRUE(rGrid.IsEditing());
    typeInto(rGrid.textCell(), "'Ann'");
    drag(u"city", gridCell(BROW_FIELD_ROW, 4));
    EXPECT_EQ(rGrid.usedFieldCount(), 2);
    EXPECT_EQ(utf8(rGrid.fieldAt(1)->getField()), "city");
    EXPECT_TRUE(rGrid.IsEditing());
    EXPECT_EQ(rGrid.GetCurColumnId(), 2);
    EXPECT_EQ(rGrid.rowIdAt(rGrid.GetCurRow()), BROW_FIELD_ROW);
    const std::string aMade = statement();
    EXPECT_NE(aMade.find("\"city\""), std::string::npos) << aMade;
    EXPECT_NE(aMade.find("'Ann'"), std::string::npos) << aMade;
    EXPECT_EQ(sqlite(aMade), "Ann|Oslo\n");

    const Point aEmpty = tables().OutputToScreenPixel(Point(
        tables().GetOutputSizePixel().Width() - 40, tables().GetOutputSizePixel().Height() - 40));
    drag(u"id", aEmpty);
    drag(u"id", rList.OutputToScreenPixel(rList.GetEntryPosition(rList.findEntryByText(u"city")) +
                                          Point(8, 4)));
    EXPECT_EQ(rGrid.usedFieldCount(), 2);
    EXPECT_TRUE(tables().connectionList().empty());
    EXPECT_EQ(statement(), aMade);
}

// An address book sorts only by the columns it selects: a sorted field stays selected, and a
// sorted field that a statement leaves out of the selection is selected again when its visible
// cell is reached, with a word why.
TEST_F(QueryDesignTest, SortedFieldsStaySelectedWhereTheDatabaseSortsOnlyBySelectedOnes)
{
    using dared::BROW_ORDER_ROW;
    using dared::BROW_VIS_ROW;
    const std::string aRoot = m_sDir + "/Thunderbird";
    std::filesystem::create_directories(aRoot + "/Profiles/x1.default");
    std::ofstream(aRoot + "/profiles.ini") << "[General]\nStartWithLastProfile=1\n[Profile0]\n"
                                              "Name=default\nIsRelative=1\n"
                                              "Path=Profiles/x1.default\nDefault=1\n";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/sqlite3", aRoot + "/Profiles/x1.default/abook.sqlite",
                             "CREATE TABLE cards (uid TEXT PRIMARY KEY, localId INTEGER);"
                             "CREATE TABLE properties (card TEXT, name TEXT, value TEXT);"
                             "INSERT INTO cards VALUES ('a', 1), ('b', 2);"
                             "INSERT INTO properties VALUES ('a', 'FirstName', 'Ada'),"
                             " ('a', 'LastName', 'Lovelace'), ('b', 'FirstName', 'Grace'),"
                             " ('b', 'LastName', 'Hopper');"},
                            &aOut),
              0)
        << aOut;
    ::setenv("MOZILLA_THUNDERBIRD_PROFILE_ROOT", (aRoot + "/").c_str(), 1);
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:address:thunderbird";
    useSource(u"Book", aSettings);

    dared::OQueryController& r = openNewDesign();
    dared::OTableWindow& rBook = addTable(u"Personal Address Book");
    doubleClick(rBook, u"FirstName");
    doubleClick(rBook, u"LastName");
    ASSERT_TRUE(check(2, false));
    EXPECT_FALSE(grid().fieldAt(1)->isVisible());
    ASSERT_TRUE(choose(BROW_ORDER_ROW, 2, "ascending"));
    EXPECT_TRUE(grid().fieldAt(1)->isVisible()) << "the sort did not select the field";
    ASSERT_TRUE(check(2, false));
    EXPECT_TRUE(grid().fieldAt(1)->isVisible()) << "a sorted field was taken out";
    EXPECT_TRUE(ModalScript::GetShown().empty());

    // Sorted by LastName, then FirstName, which stands left of it: a second FirstName, not
    // selected, sorts after LastName.
    ASSERT_TRUE(r.switchDesignMode());
    r.containerWindow()->textView()->setStatement(
        u"SELECT FirstName, LastName FROM \"Personal Address Book\" ORDER BY LastName, "
        u"FirstName");
    ASSERT_TRUE(r.switchDesignMode());
    ASSERT_EQ(grid().usedFieldCount(), 3);
    ASSERT_FALSE(grid().fieldAt(2)->isVisible());
    ModalScript::PushAnswer(RET_OK);
    grid().GoToRowColumnId(grid().displayRowOf(BROW_VIS_ROW), 3);
    grid().ActivateCell(grid().displayRowOf(BROW_VIS_ROW), 3);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aKind), "InfoBox");
    EXPECT_NE(utf8(ModalScript::GetShown()[0].aMessage).find("must stay visible"),
              std::string::npos);
    EXPECT_TRUE(grid().fieldAt(2)->isVisible());
    EXPECT_TRUE(grid().visibleCell().GetBox().IsChecked());
    EXPECT_FALSE(grid().visibleCell().IsEnabled());
    close();
    m_pDatabases->revokeDatabaseLocation(u"Book");
    ::unsetenv("MOZILLA_THUNDERBIRD_PROFILE_ROOT");
}

// The window is not given up while one of its dialogs runs (closing it would take the window
// away under the dialog), and resuming asks nothing even when the design changed.
TEST_F(QueryDesignTest, ADialogRunningKeepsTheWindowAndResumingAsksNothing)
{
    dared::OQueryController& r = openNewDesign();
    doubleClick(addTable(u"cust"), u"name");
    addTable(u"orders");
    ASSERT_TRUE(r.isModified());
    int nAsked = 0;
    bool bGivenUp = true;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            ++nAsked;
            bGivenUp = r.suspend(true);
            rDialog.EndDialog(RET_CANCEL);
        });
    r.Execute(dared::OJoinController::ID_ADD_RELATION, {});
    EXPECT_EQ(nAsked, 1) << "the join dialog ran";
    EXPECT_FALSE(bGivenUp);
    ModalScript::Reset();
    EXPECT_TRUE(r.suspend(false));
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

// The switch to the SQL text and back makes the table windows anew: nothing done before it is
// left to undo, and Undo after it changes nothing.
TEST_F(QueryDesignTest, TheViewSwitchLeavesNothingToUndo)
{
    dared::OQueryController& r = openNewDesign();
    doubleClick(addTable(u"cust"), u"name");
    ASSERT_TRUE(r.isCommandEnabled(dared::OJoinController::ID_UNDO));
    ASSERT_TRUE(r.switchDesignMode());
    EXPECT_FALSE(r.isCommandEnabled(dared::OJoinController::ID_UNDO)) << "in the SQL text";
    ASSERT_TRUE(r.switchDesignMode());
    EXPECT_EQ(r.getUndoMgr().GetUndoActionCount(), 0u);
    EXPECT_FALSE(r.isCommandEnabled(dared::OJoinController::ID_UNDO));
    const std::string aState = designState();
    r.Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(designState(), aState);
    EXPECT_EQ(tables().tableWindowMap().size(), 1u);
}

// A stored query opens as its design, is changed and saved back: the document read from its
// file again holds the new statement, and a new design is saved under the name asked for.
TEST_F(QueryDesignTest, StoredQueriesOpenAndAreSavedBackIntoTheDocument)
{
    dared::OQueryController& r = open({arg(u"CurrentQuery", orv::Any(OUString(u"big"))),
                                       arg(u"GraphicalDesign", orv::Any(true))});
    EXPECT_TRUE(r.isGraphicalDesign());
    EXPECT_EQ(utf8(r.getTitle()), "shop.odb : big");
    EXPECT_EQ(tables().tableWindowMap().size(), 2u);
    EXPECT_EQ(grid().usedFieldCount() >= 2, true);
    EXPECT_EQ(utf8(grid().GetCellText(grid().displayRowOf(dared::BROW_FIELD_ROW), 1)), "name");
    EXPECT_FALSE(r.isModified());
    EXPECT_EQ(sqlite(statement() + " ORDER BY 2"), "Ann|10\nAnn|20\n");

    // The amount's criterion narrowed.
    const dared::OTableFields& rFields = r.fieldDescriptions();
    sal_uInt16 nAmount = 0;
    for (size_t i = 0; i < rFields.size(); ++i)
        if (rFields[i]->getField() == u"amount" && rFields[i]->isVisible())
            nAmount = sal_uInt16(i + 1);
    ASSERT_NE(nAmount, 0);
    ASSERT_TRUE(type(dared::BROW_CRIT1_ROW, nAmount, "> 15"));
    EXPECT_TRUE(r.isModified());
    ASSERT_TRUE(r.storeDesign(false));
    EXPECT_FALSE(r.isModified());
    EXPECT_TRUE(m_aProposals.empty()) << "a stored query is saved under its name";
    const std::string aSaved = storedQuery(u"big");
    EXPECT_EQ(sqlite(aSaved), "Ann|20\n") << aSaved;

    // Saved as a new query: the proposal is the first free name.
    ASSERT_TRUE(r.storeDesign(true));
    EXPECT_EQ(m_aProposals, std::vector<std::string>{"big"});
    EXPECT_EQ(storedQuery(u"fromdesign"), aSaved);

    // Opened again, the saved design is back.
    open({arg(u"CurrentQuery", orv::Any(OUString(u"fromdesign"))),
          arg(u"GraphicalDesign", orv::Any(true))});
    EXPECT_EQ(sqlite(statement()), "Ann|20\n");
}

// A saved query keeps how its design was laid out: opened again, a table window dragged
// elsewhere by its title stands there, a widened column keeps its width and the hidden rows
// stay hidden; saving it writes the queries alone, so a change of the document's own layout
// not saved yet stays unsaved.
TEST_F(QueryDesignTest, ASavedQueryOpensAsItWasLaidOut)
{
    dared::OQueryController& r = open({arg(u"CurrentQuery", orv::Any(OUString(u"big"))),
                                       arg(u"GraphicalDesign", orv::Any(true))});
    dared::OTableWindow* pOrders = tables().findWindow(u"orders");
    ASSERT_NE(pOrders, nullptr);
    const Point aPlaced = pOrders->windowData()->position();
    // Dragged by its title, 10 pixels inside the window, to the right and down.
    const Point aTitle =
        m_pContainer->ScreenToOutputPixel(pOrders->OutputToScreenPixel(Point(10, 10)));
    const auto press = [&](const Point& rAt, int nEvent)
    {
        const MouseEvent aEvt(rAt, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT);
        if (nEvent == 0)
            m_pContainer->DispatchMouseButtonDown(aEvt);
        else if (nEvent == 1)
            m_pContainer->DispatchMouseMove(aEvt);
        else
            m_pContainer->DispatchMouseButtonUp(aEvt);
    };
    press(aTitle, 0);
    press(aTitle + Point(150, 60), 1);
    press(aTitle + Point(150, 60), 2);
    const Point aMoved = pOrders->windowData()->position();
    ASSERT_EQ(aMoved, aPlaced + Point(150, 60));
    grid().SetColumnWidth(1, 173);
    grid().ColumnResized(1);
    r.Execute(dared::ID_BROWSER_QUERY_VIEW_TABLES, {});
    EXPECT_FALSE(grid().isRowShown(dared::BROW_TABLE_ROW));

    auto* pSource = dynamic_cast<dataaccess::ODataSource*>(r.getDataSource().get());
    ASSERT_NE(pSource, nullptr);
    beans::PropertyValue aUnsaved;
    aUnsaved.Name = u"NotSavedYet";
    aUnsaved.Value <<= true;
    pSource->setLayoutInformation({aUnsaved});
    ASSERT_TRUE(r.storeDesign(false));

    rtl::Reference<dataaccess::ODatabaseDocument> xStored =
        dataaccess::ODatabaseDocument::load(s_xContext, m_aDocumentURL, true);
    ASSERT_TRUE(xStored.is());
    EXPECT_TRUE(xStored->getDataSource()->getLayoutInformation().empty())
        << "the document's own layout was saved with the query";
    EXPECT_FALSE(xStored->getDataSource()->getQuery(u"big").LayoutInformation.empty());
    xStored->close();

    // Opened from the file again, through a document of its own.
    m_pDatabases->revokeDatabaseLocation(u"Shop");
    m_pDatabases = std::make_unique<dataaccess::ODatabaseContext>(s_xContext);
    m_pDatabases->registerDatabaseLocation(u"Shop", m_aDocumentURL);
    open({arg(u"CurrentQuery", orv::Any(OUString(u"big"))),
          arg(u"GraphicalDesign", orv::Any(true))});
    pOrders = tables().findWindow(u"orders");
    ASSERT_NE(pOrders, nullptr);
    EXPECT_EQ(pOrders->windowData()->position(), aMoved);
    ASSERT_NE(tables().findWindow(u"cust"), nullptr);
    EXPECT_EQ(tables().findWindow(u"cust")->windowData()->position(), Point(17, 17))
        << "a window not moved stays where new windows go";
    EXPECT_EQ(grid().GetColumnWidth(1), 173);
    EXPECT_NE(grid().GetColumnWidth(2), 173);
    EXPECT_FALSE(grid().isRowShown(dared::BROW_TABLE_ROW));
    EXPECT_FALSE(m_xDesign->isModified());

    // Through the text and back, the windows keep their places.
    ASSERT_TRUE(m_xDesign->switchDesignMode());
    ASSERT_TRUE(m_xDesign->switchDesignMode());
    pOrders = tables().findWindow(u"orders");
    ASSERT_NE(pOrders, nullptr);
    EXPECT_EQ(pOrders->windowData()->position(), aMoved);
}

// A stored layout is the file's word: windows placed before the view's corner, unknown tables
// and fields of other names open as if nothing were stored for them.
TEST_F(QueryDesignTest, AStoredLayoutThatMakesNoSenseIsPassedOver)
{
    const auto set = [](std::initializer_list<std::pair<const char16_t*, orv::Any>> aValues)
    {
        orv::Sequence<beans::PropertyValue> aSet;
        for (const auto& [pName, aValue] : aValues)
        {
            const sal_Int32 n = aSet.getLength();
            aSet.realloc(n + 1);
            aSet[n].Name = pName;
            aSet[n].Value = aValue;
        }
        return orv::Any(aSet);
    };
    const orv::Any aTables = set({{u"Table1", set({{u"ComposedName", orv::Any(OUString(u"orders"))},
                                                   {u"WindowName", orv::Any(OUString(u"orders"))},
                                                   {u"WindowLeft", orv::Any(sal_Int32(-5000))},
                                                   {u"WindowTop", orv::Any(sal_Int32(40))}})},
                                  {u"Table2", set({{u"ComposedName", orv::Any(OUString(u"gone"))},
                                                   {u"WindowName", orv::Any(OUString(u"gone"))},
                                                   {u"WindowLeft", orv::Any(sal_Int32(300))},
                                                   {u"WindowTop", orv::Any(sal_Int32(300))}})}});
    const orv::Any aFields = set(
        {{u"Field99999", orv::Any(OUString(u"no record"))}, {u"Fieldx", orv::Any(sal_Int32(3))}});
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, m_aDocumentURL, false);
        dataaccess::QueryDefinition aQuery = xDocument->getDataSource()->getQuery(u"big");
        aQuery.LayoutInformation = {{u"Tables", 0, aTables, beans::PropertyState_DIRECT_VALUE},
                                    {u"Fields", 0, aFields, beans::PropertyState_DIRECT_VALUE},
                                    {u"SplitterPosition", 0, orv::Any(OUString(u"half")),
                                     beans::PropertyState_DIRECT_VALUE}};
        xDocument->getDataSource()->setQuery(u"big", aQuery);
        xDocument->store();
        xDocument->close();
    }
    open({arg(u"CurrentQuery", orv::Any(OUString(u"big"))),
          arg(u"GraphicalDesign", orv::Any(true))});
    EXPECT_EQ(tables().tableWindowMap().size(), 2u) << "the tables of the statement";
    EXPECT_EQ(tables().findWindow(u"gone"), nullptr);
    dared::OTableWindow* pOrders = tables().findWindow(u"orders");
    ASSERT_NE(pOrders, nullptr);
    EXPECT_GE(pOrders->windowData()->position().X(), 0);
    EXPECT_EQ(sqlite(statement() + " ORDER BY 2"), "Ann|10\nAnn|20\n");
}

// A connection that goes under the designer is made again once the person agrees: the table
// windows then show the new connection's tables, so that a name typed into the grid is bound
// to its window and the statement runs.
TEST_F(QueryDesignTest, AConnectionMadeAgainBindsTheWindowsToItsTables)
{
    dared::OQueryController& r = openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    const orv::Reference<com::tav::quor::qdbc::XConnection> xOld = r.getConnection();
    const orv::Reference<beans::XPropertySet> xOldTable = rCust.windowData()->tableObject();
    ASSERT_TRUE(xOldTable.is());
    ModalScript::Reset();
    ModalScript::PushAnswer(RET_YES);
    orv::Reference<com::tav::quor::lang::XComponent>(xOld, orv::QUERY_THROW)->dispose();
    settle();
    EXPECT_EQ(ModalScript::GetShown().size(), 1u) << "the person is asked once";
    ASSERT_TRUE(r.isConnected());
    EXPECT_NE(r.getConnection(), xOld);
    EXPECT_TRUE(rCust.windowData()->tableObject().is());
    EXPECT_NE(rCust.windowData()->tableObject(), xOldTable);
    EXPECT_NE(rCust.listBox()->findEntryByText(u"city"), nullptr);
    ASSERT_TRUE(type(dared::BROW_FIELD_ROW, 1, "city"));
    EXPECT_EQ(sqlite(statement()), "Oslo\nRome\nOslo\n") << statement();
}

// Declined, the lost connection leaves the design as its SQL text, which is kept, and the
// statement can no longer be run.
TEST_F(QueryDesignTest, WithoutAConnectionTheDesignGoesOnAsItsText)
{
    dared::OQueryController& r = openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    doubleClick(rCust, u"city");
    const std::string aStatement = statement();
    ASSERT_NE(aStatement.find("\"city\""), std::string::npos) << aStatement;
    ModalScript::Reset();
    ModalScript::PushAnswer(RET_NO);
    orv::Reference<com::tav::quor::lang::XComponent>(r.getConnection(), orv::QUERY_THROW)
        ->dispose();
    settle();
    EXPECT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_FALSE(r.isConnected());
    EXPECT_FALSE(r.isGraphicalDesign());
    EXPECT_EQ(utf8(r.containerWindow()->currentStatement()), aStatement);
    EXPECT_FALSE(r.isCommandEnabled(dared::ID_BROWSER_EXECUTE));
    EXPECT_FALSE(r.isCommandEnabled(dared::ID_QUERY_PREVIEW));
    EXPECT_FALSE(r.isCommandEnabled(dared::ID_CHANGE_DESIGN_MODE));
}

// Save As on a new design follows its content as the menu hears it: off while there is nothing
// to save, on as soon as a table and a field are there, however the field came in.
TEST_F(QueryDesignTest, SaveAsOnANewDesignIsOfferedOnceItHoldsSomething)
{
    struct Case
    {
        const char* what;
        std::function<void(dared::OTableWindow&)> addField;
    };
    const Case aCases[] = {
        {"a field double-clicked in the table window",
         [this](dared::OTableWindow& rCust) { doubleClick(rCust, u"city"); }},
        {"a field typed into the grid", [this](dared::OTableWindow&)
         { ASSERT_TRUE(type(dared::BROW_FIELD_ROW, 1, "cust.city")); }},
        {"a bare name typed into the grid",
         [this](dared::OTableWindow&) { ASSERT_TRUE(type(dared::BROW_FIELD_ROW, 1, "city")); }},
        {"a name still being typed into the grid",
         [this](dared::OTableWindow&)
         {
             dared::OSelectionBrowseBox& rGrid = grid();
             rGrid.GoToRowColumnId(rGrid.displayRowOf(dared::BROW_FIELD_ROW), 1);
             rGrid.ActivateCell(rGrid.displayRowOf(dared::BROW_FIELD_ROW), 1);
             typeInto(rGrid.fieldCell(), "city");
         }},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.what);
        dared::OQueryController& r = openNewDesign();
        const rtl::Reference<StateRecorder> xRecorder = StateRecorder::listen(r, u".orv:SaveAs");
        ASSERT_TRUE(xRecorder.is());
        settle();
        ASSERT_FALSE(xRecorder->aStates.empty());
        EXPECT_FALSE(xRecorder->aStates.back()) << "an empty design has nothing to save";
        dared::OTableWindow& rCust = addTable(u"cust");
        settle();
        EXPECT_FALSE(xRecorder->aStates.back()) << "a table without a field";
        rCase.addField(rCust);
        settle();
        EXPECT_TRUE(r.isCommandEnabled(dared::OQueryController::ID_SAVE_AS));
        EXPECT_TRUE(xRecorder->aStates.back());
        // Save As then stores the field, one still in its cell too.
        m_sNextName = "saved" + std::to_string(&rCase - aCases);
        r.Execute(dared::OQueryController::ID_SAVE_AS, {});
        EXPECT_NE(storedQuery(ou(m_sNextName).getStr()).find("city"), std::string::npos);
        xRecorder->stop();
    }
}

// A new view designed and saved on SQLite: sqlite3 lists it and gives its rows; saving again
// after a change replaces it, and a change SQLite refuses keeps the view it had.
TEST_F(QueryDesignTest, ViewsAreSavedWhereSqliteRunsThem)
{
    const orv::Reference<orv::XInterface> xView = dared::OQueryController::CreateView(s_xORB);
    dared::OQueryController& r =
        open({arg(u"CreateView", orv::Any(true)), arg(u"GraphicalDesign", orv::Any(true))}, xView);
    EXPECT_TRUE(r.isView());
    if (r.addTableDialog())
        r.addTableDialog()->Close();
    EXPECT_FALSE(r.isCommandEnabled(dared::OQueryController::ID_SAVE_AS));
    dared::OTableWindow& rCust = addTable(u"cust");
    doubleClick(rCust, u"name");
    doubleClick(rCust, u"city");
    ASSERT_TRUE(type(dared::BROW_CRIT1_ROW, 2, "'Oslo'"));
    m_sNextName = "oslo";
    ASSERT_TRUE(r.storeDesign(false));
    EXPECT_EQ(m_aProposals, std::vector<std::string>{"View1"});
    EXPECT_EQ(sqlite("SELECT name FROM sqlite_master WHERE type = 'view';"), "oslo\n");
    EXPECT_EQ(sqlite("SELECT * FROM oslo ORDER BY 1;"), "Ann|Oslo\nCid|Oslo\n");

    ASSERT_TRUE(check(2, false));
    ASSERT_TRUE(r.storeDesign(false));
    EXPECT_EQ(sqlite("SELECT * FROM oslo ORDER BY 1;"), "Ann\nCid\n");

    // SQLite takes no parameter in a view: the refused statement leaves the view as it was.
    ASSERT_TRUE(type(dared::BROW_CRIT1_ROW, 1, "= :who"));
    std::string aShown;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            aShown = utf8(dynamic_cast<dared::OSQLMessageBox&>(rDialog).primaryText().GetText());
            rDialog.EndDialog(RET_OK);
        });
    EXPECT_FALSE(r.storeDesign(false));
    EXPECT_NE(aShown.find("parameters are not allowed"), std::string::npos) << aShown;
    EXPECT_TRUE(r.isModified());
    EXPECT_EQ(sqlite("SELECT * FROM oslo ORDER BY 1;"), "Ann\nCid\n");
}

// The join properties dialog turns an inner join into a left one; a cross join compares no
// columns.
TEST_F(QueryDesignTest, TheJoinDialogChangesTheKindOfJoin)
{
    openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    dared::OTableWindow& rOrders = addTable(u"orders");
    join(rCust, u"id", rOrders, u"cust_id");
    doubleClick(rCust, u"name");
    doubleClick(rOrders, u"amount");
    const dared::TTableConnectionData pData = tables().connectionList().front()->connectionData();
    struct Case
    {
        dared::EJoinType kind;
        std::string rows;
    };
    const Case aCases[] = {
        {dared::EJoinType::LeftOuter, "Ann|10\nAnn|20\nBob|5\nCid|\n"},
        {dared::EJoinType::Inner, "Ann|10\nAnn|20\nBob|5\n"},
        {dared::EJoinType::Cross, ""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(int(c.kind));
        dared::DlgQryJoin aDialog(&tables(), pData, false);
        aDialog.selectJoinType(c.kind);
        aDialog.okButton().Click();
        pData->copyConnectionData(*aDialog.relationData());
        const std::string aMade = statement();
        if (c.kind == dared::EJoinType::Cross)
        {
            EXPECT_NE(aMade.find("CROSS JOIN"), std::string::npos) << aMade;
            EXPECT_TRUE(pData->lineDataList().empty());
            EXPECT_EQ(sqlite("SELECT count(*) FROM (" + aMade + ");"), "9\n");
        }
        else
            EXPECT_EQ(sqlite(aMade + " ORDER BY 1, 2"), c.rows) << aMade;
    }
}

// The menus of the grid: the row titles' menu hides and shows rows (kept in the design's
// layout), a field title's menu deletes the column (undone like any deletion), and the visible
// row is a check box to assistive technology.
TEST_F(QueryDesignTest, TheGridsMenusShowRowsAndDeleteColumns)
{
    dared::OQueryController& r = openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    doubleClick(rCust, u"name");
    doubleClick(rCust, u"city");
    dared::OSelectionBrowseBox& rGrid = grid();
    const auto menuAt = [&](const Point& rPos, sal_uInt16 nChoice)
    {
        PopupMenu::PushScriptedChoice(nChoice);
        rGrid.Command(CommandEvent(rPos, COMMAND_CONTEXTMENU, true));
    };
    const Point aRowTitle(35, BrowseBox::TITLE_HEIGHT + 10);
    const Point aSecondFieldTitle(70 + 100 + 50, 10);

    ASSERT_TRUE(rGrid.isRowShown(dared::BROW_FUNCTION_ROW));
    const long nCriteria = rGrid.displayRowOf(dared::BROW_CRIT1_ROW);
    menuAt(aRowTitle, dared::OSelectionBrowseBox::MENU_FUNCTIONS);
    EXPECT_FALSE(rGrid.isRowShown(dared::BROW_FUNCTION_ROW));
    EXPECT_EQ(rGrid.displayRowOf(dared::BROW_CRIT1_ROW), nCriteria - 1);
    EXPECT_EQ(r.invisibleRows(), 0x400 | 0x20);
    menuAt(aRowTitle, dared::OSelectionBrowseBox::MENU_DISTINCT);
    EXPECT_TRUE(r.isDistinct());
    EXPECT_EQ(statement(), "SELECT DISTINCT \"name\", \"city\" FROM \"cust\"");

    menuAt(aSecondFieldTitle, dared::OSelectionBrowseBox::MENU_DELETE_COLUMN);
    EXPECT_EQ(statement(), "SELECT DISTINCT \"name\" FROM \"cust\"");
    r.Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(statement(), "SELECT DISTINCT \"name\", \"city\" FROM \"cust\"");

    // The width dialog sizes the field's column (30 mm are 113 pixels); undo gives the width
    // back, and a dialog cancelled changes nothing.
    const long nWidth = rGrid.GetColumnWidth(2);
    ASSERT_NE(nWidth, 113);
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto& rSize = dynamic_cast<dared::DlgSize&>(rDialog);
            if (rSize.GetStandardBox().IsChecked())
                rSize.GetStandardBox().Click();
            rSize.GetValueField().SetValue(300, FUNIT_CM);
            rDialog.EndDialog(RET_OK);
        });
    menuAt(aSecondFieldTitle, dared::OSelectionBrowseBox::MENU_COLUMN_WIDTH);
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_EQ(rGrid.GetColumnWidth(2), 113);
    EXPECT_EQ(r.fieldDescriptions()[1]->getColWidth(), 113);
    const size_t nUndo = r.getUndoMgr().GetUndoActionCount();
    DialogScript::Push([](Dialog& rDialog) { rDialog.EndDialog(RET_CANCEL); });
    menuAt(aSecondFieldTitle, dared::OSelectionBrowseBox::MENU_COLUMN_WIDTH);
    EXPECT_EQ(r.getUndoMgr().GetUndoActionCount(), nUndo);
    r.Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(rGrid.GetColumnWidth(2), nWidth);
    r.Execute(dared::OJoinController::ID_REDO, {});
    EXPECT_EQ(rGrid.GetColumnWidth(2), 113);

    const long nVisible = rGrid.displayRowOf(dared::BROW_VIS_ROW);
    const AccessibleCell aCell = rGrid.CreateAccessibleCell(nVisible, 1);
    EXPECT_EQ(aCell.eRole, AccessibleRole::CheckBox);
    EXPECT_EQ(utf8(aCell.aName), "Visible");
    EXPECT_NE(aCell.nStates & ACCESSIBLE_STATE_CHECKED, 0u);
    EXPECT_EQ(rGrid.CreateAccessibleCell(nVisible, 5).eRole, AccessibleRole::Text);
}

// A field's title selects its column (Delete then deletes it; without a selection Delete does
// nothing), dragged onto another title it moves the field there, and its right edge sizes the
// column: each one undo step. Widths go with their fields when fields move.
TEST_F(QueryDesignTest, TheGridsTitlesSelectMoveSizeAndDeleteColumns)
{
    dared::OQueryController& r = openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    for (const char16_t* pName : {u"id", u"name", u"city"})
        doubleClick(rCust, pName);
    dared::OSelectionBrowseBox& rGrid = grid();
    rGrid.GrabFocus();
    QfxUndoManager& rUndo = r.getUndoMgr();
    const auto title = [&](sal_uInt16 nColumn, long nDx = 0)
    {
        const Rectangle aCell = rGrid.GetFieldRectPixel(0, nColumn);
        return Point(aCell.Left() + aCell.GetWidth() / 2 + nDx, BrowseBox::TITLE_HEIGHT / 2);
    };
    const auto drag = [&](const Point& rFrom, const Point& rTo)
    {
        rGrid.MouseButtonDown(MouseEvent(rFrom, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
        rGrid.MouseMove(MouseEvent(rTo, 0, 0, MOUSE_LEFT, 0));
        rGrid.MouseButtonUp(MouseEvent(rTo, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
    };
    const std::string aAll = "SELECT \"id\", \"name\", \"city\" FROM \"cust\"";
    ASSERT_EQ(statement(), aAll);

    // A cell's Delete is the cell's: a click on the field row, then Delete, keeps the column.
    rGrid.ActivateCell(rGrid.displayRowOf(dared::BROW_FIELD_ROW), 1);
    rGrid.DeactivateCell();
    rGrid.KeyInput(KeyEvent(0, KeyCode(KEY_DELETE)));
    EXPECT_EQ(statement(), aAll) << "Delete without a column selected";

    struct Case
    {
        const char* what;
        std::function<void()> run;
        std::string aStatement;
    };
    const Case aCases[] = {
        {"the first title dragged onto the third moves id last", [&] { drag(title(1), title(3)); },
         "SELECT \"name\", \"city\", \"id\" FROM \"cust\""},
        {"the moved column stays selected: Delete deletes it",
         [&]
         {
             EXPECT_TRUE(rGrid.IsColumnSelected(3));
             EXPECT_FALSE(rGrid.IsEditing());
             rGrid.KeyInput(KeyEvent(0, KeyCode(KEY_DELETE)));
         },
         "SELECT \"name\", \"city\" FROM \"cust\""},
        {"a click on the second title and Delete deletes city",
         [&]
         {
             rGrid.MouseButtonDown(MouseEvent(title(2), 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
             rGrid.MouseButtonUp(MouseEvent(title(2), 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
             EXPECT_EQ(rGrid.GetSelectColumnCount(), 1);
             rGrid.KeyInput(KeyEvent(0, KeyCode(KEY_DELETE)));
         },
         "SELECT \"name\" FROM \"cust\""},
    };
    std::vector<std::string> aStates{statement()};
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.what);
        const size_t nBefore = rUndo.GetUndoActionCount();
        rCase.run();
        EXPECT_EQ(statement(), rCase.aStatement);
        EXPECT_EQ(rUndo.GetUndoActionCount(), nBefore + 1) << "one undo step";
        aStates.push_back(statement());
    }
    for (size_t i = std::size(aCases); i > 0; --i)
    {
        SCOPED_TRACE(aCases[i - 1].what);
        r.Execute(dared::OJoinController::ID_UNDO, {});
        EXPECT_EQ(statement(), aStates[i - 1]) << "undone";
        r.Execute(dared::OJoinController::ID_REDO, {});
        EXPECT_EQ(statement(), aStates[i]) << "redone";
        r.Execute(dared::OJoinController::ID_UNDO, {});
    }
    ASSERT_EQ(statement(), aAll);

    // The edge of the second title dragged 40 pixels right widens name's column; moving name
    // first takes its width along, and undo gives both back.
    const long nWidth = rGrid.GetColumnWidth(2);
    const Rectangle aSecond = rGrid.GetFieldRectPixel(0, 2);
    const size_t nBefore = rUndo.GetUndoActionCount();
    drag(Point(aSecond.Right() + 1, 5), Point(aSecond.Right() + 41, 5));
    EXPECT_EQ(rGrid.GetColumnWidth(2), nWidth + 40);
    EXPECT_EQ(rUndo.GetUndoActionCount(), nBefore + 1);
    EXPECT_TRUE(r.isModified());
    drag(title(2), title(1));
    EXPECT_EQ(statement(), "SELECT \"name\", \"id\", \"city\" FROM \"cust\"");
    EXPECT_EQ(rGrid.GetColumnWidth(1), nWidth + 40);
    EXPECT_EQ(rGrid.GetColumnWidth(2), nWidth);
    r.Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(rGrid.GetColumnWidth(2), nWidth + 40);
    r.Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(rGrid.GetColumnWidth(2), nWidth);
    EXPECT_EQ(statement(), aAll);

    // A title let go on the handle column or on itself moves nothing.
    const size_t nNow = rUndo.GetUndoActionCount();
    drag(title(2), Point(10, 5));
    drag(title(2), title(2, 5));
    EXPECT_EQ(statement(), aAll);
    EXPECT_EQ(rUndo.GetUndoActionCount(), nNow);
}

// The table view lies in a scroll window: its bars, the wheel and a window dragged to an edge
// scroll the windows, which keep their places in the design; a window's border sizes it (one
// undo step). Each window shows its kind's icon, and key columns are marked.
TEST_F(QueryDesignTest, TheTableViewScrollsAndItsWindowsAreSizedByTheirBorders)
{
    dared::OQueryController& r = openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    dared::OTableWindow& rOrders = addTable(u"orders");
    dared::OQueryDesignTableView& rView = tables();
    dared::OScrollWindowHelper* pScroll = rView.scrollWindow();
    ASSERT_NE(pScroll, nullptr);
    EXPECT_TRUE(pScroll->horzScrollBar().IsVisible());
    EXPECT_TRUE(pScroll->vertScrollBar().IsVisible());
    // The bars lie beside the view, not over it.
    EXPECT_EQ(rView.GetSizePixel().Width() + pScroll->vertScrollBar().GetSizePixel().Width(),
              pScroll->GetOutputSizePixel().Width());

    // Icons: a table's before the title; the key column marked, the others not.
    ASSERT_NE(rCust.typeIcon(), nullptr);
    EXPECT_TRUE(rCust.typeIcon()->IsVisible());
    EXPECT_GT(rCust.title()->GetPosPixel().X(), rCust.typeIcon()->GetPosPixel().X());
    const auto marked = [](dared::OTableWindow& rWindow)
    {
        std::string aOut;
        for (QvLBoxEntry* p = rWindow.listBox()->First(); p; p = rWindow.listBox()->Next(p))
            aOut += !p->GetImage() ? "." : "K";
        return aOut;
    };
    EXPECT_EQ(marked(rCust), ".K..") << "*, id, name, city";
    EXPECT_TRUE(rCust.isKeyField(rCust.listBox()->findEntryByText(u"id")));
    EXPECT_FALSE(rCust.isKeyField(rCust.listBox()->findEntryByText(u"city")));

    // The horizontal bar's arrow scrolls by 50 pixels; the place in the design stays.
    const Point aPixel = rOrders.GetPosPixel();
    const Point aPlace = rOrders.windowData()->position();
    pScroll->horzScrollBar().DoScrollAction(SCROLL_LINEDOWN);
    EXPECT_EQ(rView.scrollOffset(), Point(50, 0));
    EXPECT_EQ(rOrders.GetPosPixel(), aPixel - Point(50, 0));
    EXPECT_EQ(rOrders.windowData()->position(), aPlace);
    // The wheel, three lines down: 30 pixels; back to the start with the bars' up arrows.
    CommandWheelData aWheel(-120, -120, 3, COMMAND_WHEEL_SCROLL, 0);
    rView.Command(CommandEvent(Point(10, 10), COMMAND_WHEEL, true, &aWheel));
    EXPECT_EQ(rView.scrollOffset(), Point(50, 30));
    EXPECT_EQ(rOrders.GetPosPixel(), aPixel - Point(50, 30));
    pScroll->horzScrollBar().DoScrollAction(SCROLL_LINEUP);
    pScroll->vertScrollBar().DoScrollAction(SCROLL_LINEUP);
    EXPECT_EQ(rView.scrollOffset(), Point(0, 0));
    EXPECT_EQ(rOrders.GetPosPixel(), aPixel);
    // Nothing scrolls before the start.
    EXPECT_FALSE(rView.scrollBy(-50, true, true));

    // A window taken by its title to the right edge scrolls the view while it is held there.
    const Point aTitle = rOrders.GetPosPixel() + Point(40, 10);
    const Point aEdge(rView.GetOutputSizePixel().Width() - 2, aTitle.Y());
    rView.MouseButtonDown(MouseEvent(aTitle, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
    rOrders.title()->MouseButtonDown(MouseEvent(Point(35, 5), 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
    rView.MouseMove(MouseEvent(aEdge, 0, 0, MOUSE_LEFT, 0));
    EXPECT_EQ(rView.scrollOffset().X(), 50);
    EXPECT_TRUE(rView.autoScroll()) << "held at the edge, it scrolls on";
    EXPECT_EQ(rView.scrollOffset().X(), 100);
    rView.MouseButtonUp(MouseEvent(aEdge, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
    // It ends inside the view, its place in the design beyond the first screen.
    EXPECT_LT(rOrders.GetPosPixel().X() + rOrders.GetSizePixel().Width(),
              rView.GetOutputSizePixel().Width());
    EXPECT_EQ(rOrders.windowData()->position().X(), rOrders.GetPosPixel().X() + 100);
    r.Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(rOrders.windowData()->position(), aPlace);

    // The bottom right corner of the customers' window dragged 30 pixels down and right: the
    // edges go to the pointer.
    const Size aSize = rCust.GetSizePixel();
    QfxUndoManager& rUndo = r.getUndoMgr();
    const size_t nSteps = rUndo.GetUndoActionCount();
    const Point aCorner(aSize.Width() - 2, aSize.Height() - 2);
    EXPECT_EQ(rCust.sizingFlags(aCorner),
              dared::OTableWindow::SIZING_RIGHT | dared::OTableWindow::SIZING_BOTTOM);
    EXPECT_EQ(rCust.sizingFlags(Point(40, 40)), 0);
    rCust.MouseButtonDown(MouseEvent(aCorner, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
    const Point aTo = rCust.GetPosPixel() + aCorner + Point(30, 30);
    rView.MouseMove(MouseEvent(aTo, 0, 0, MOUSE_LEFT, 0));
    rView.MouseButtonUp(MouseEvent(aTo, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
    const Size aSized(aCorner.X() + 30 + 1, aCorner.Y() + 30 + 1);
    EXPECT_EQ(rCust.GetSizePixel(), aSized);
    EXPECT_EQ(rCust.windowData()->size(), rCust.GetSizePixel());
    EXPECT_EQ(rUndo.GetUndoActionCount(), nSteps + 1);
    EXPECT_EQ(utf8(rUndo.GetUndoActionComment()), "Modify table window");
    r.Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(rCust.GetSizePixel(), aSize);
    r.Execute(dared::OJoinController::ID_REDO, {});
    EXPECT_EQ(rCust.GetSizePixel(), aSized);
    // Not smaller than the smallest window.
    rCust.MouseButtonDown(MouseEvent(Point(2, 2), 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
    const Point aFar = rCust.GetPosPixel() + Point(300, 300);
    rView.MouseButtonUp(MouseEvent(aFar, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
    EXPECT_EQ(rCust.GetSizePixel(),
              Size(dared::OTableWindow::MIN_WIDTH, dared::OTableWindow::MIN_HEIGHT));
}

// A criterion typed is kept as the parser prints it: spaced, the comparison of a value alone
// written out, brackets that change nothing gone; what does not parse keeps the cell.
TEST_F(QueryDesignTest, CriteriaAreKeptInTheParsersForm)
{
    openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    doubleClick(rCust, u"id");
    doubleClick(rCust, u"city");
    struct Case
    {
        sal_uInt16 nColumn;
        const char* pTyped;
        const char* pKept; // nullptr: refused
        const char* pWhere;
    };
    const Case aCases[] = {
        {1, ">8", "> 8", "\"id\" > 8"},
        {2, "'Oslo'", "= 'Oslo'", "\"city\" = 'Oslo'"},
        {2, "Rome", "= 'Rome'", "\"city\" = 'Rome'"},
        {1, "((>1))", "> 1", "\"id\" > 1"},
        {1, "> 1 AND < 9", "> 1 AND < 9", "\"id\" > 1 AND \"id\" < 9"},
        {1, "< 2 OR (> 8)", "< 2 OR > 8", "(\"id\" < 2 OR \"id\" > 8)"},
        {2, "not like 'O%'", "NOT LIKE 'O%'", "\"city\" NOT LIKE 'O%'"},
    };
    dared::OSelectionBrowseBox& rGrid = grid();
    const long nRow = rGrid.displayRowOf(dared::BROW_CRIT1_ROW);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pTyped);
        ASSERT_TRUE(type(dared::BROW_CRIT1_ROW, c.nColumn, c.pTyped));
        EXPECT_EQ(utf8(rGrid.GetCellText(nRow, c.nColumn)), c.pKept);
        EXPECT_NE(statement().find(c.pWhere), std::string::npos) << statement();
        ASSERT_TRUE(type(dared::BROW_CRIT1_ROW, c.nColumn, ""));
    }
    // A criterion that does not parse is refused with the parser's message; nothing is kept.
    ModalScript::Reset();
    ModalScript::PushAnswer(RET_OK);
    EXPECT_FALSE(type(dared::BROW_CRIT1_ROW, 1, "> > 1"));
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_FALSE(ModalScript::GetShown()[0].aMessage.isEmpty());
    rGrid.DeactivateCell(false);
    EXPECT_EQ(utf8(rGrid.GetCellText(nRow, 1)), "");
    ModalScript::Reset();
}

namespace
{
// Writes down each property change it hears as "Name: old -> new".
class ChangeLog : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override
    {
        const auto text = [](const orv::Any& rValue)
        {
            bool b = false;
            OUString s;
            if (rValue >>= s)
                return quortest::utf8(s);
            return std::string((rValue >>= b) && b ? "true" : "false");
        };
        aHeard.push_back(quortest::utf8(rEvent.PropertyName) + ": " + text(rEvent.OldValue) +
                         " -> " + text(rEvent.NewValue));
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    std::vector<std::string> aHeard;
};
} // namespace

// The designer's statement and its escape processing are read-only bound properties: the
// listeners hear the statement a switch makes and Delete All clears, and native SQL mode.
TEST_F(QueryDesignTest, TheStatementAndEscapeProcessingAreBoundProperties)
{
    dared::OQueryController& r = openNewDesign();
    doubleClick(addTable(u"cust"), u"city");
    const orv::Reference<beans::XPropertySet> xSet(static_cast<beans::XPropertySet*>(&r));
    ASSERT_TRUE(xSet.is());
    ASSERT_TRUE(xSet->getPropertySetInfo()->hasPropertyByName(u"ActiveCommand"));
    rtl::Reference<ChangeLog> xLog = new ChangeLog;
    xSet->addPropertyChangeListener(OUString(), xLog.get());
    EXPECT_EQ(xSet->getPropertyValue(u"EscapeProcessing").get<bool>(), true);

    ASSERT_TRUE(r.switchDesignMode());
    const std::string aStatement = "SELECT \"city\" FROM \"cust\"";
    EXPECT_EQ(utf8(xSet->getPropertyValue(u"ActiveCommand").get<OUString>()), aStatement);
    r.Execute(dared::ID_BROWSER_ESACPEPROCESSING, {});
    r.Execute(dared::ID_BROWSER_CLEAR_QUERY, {});
    EXPECT_EQ((std::vector<std::string>{"ActiveCommand:  -> " + aStatement,
                                        "EscapeProcessing: true -> false",
                                        "ActiveCommand: " + aStatement + " -> "}),
              xLog->aHeard);
    // Read-only: set from outside, nothing changes.
    EXPECT_THROW(xSet->setPropertyValue(u"ActiveCommand", orv::Any(OUString(u"SELECT 1"))),
                 beans::PropertyVetoException);
    EXPECT_EQ(xLog->aHeard.size(), 3u);
    xSet->removePropertyChangeListener(OUString(), xLog.get());
}

// In a table window's field list Ctrl+arrow moves the window, faster while the key is held,
// and Ctrl+Shift+arrow sizes it; each press is one undo step, and a read-only design keeps it.
TEST_F(QueryDesignTest, TableWindowsAreMovedAndSizedByKeys)
{
    dared::OQueryController& r = openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    QfxUndoManager& rUndo = r.getUndoMgr();
    const auto press = [&](sal_uInt16 nCode)
    { rCust.listBox()->KeyInput(KeyEvent(0, KeyCode(nCode))); };
    const Point aStart = rCust.GetPosPixel();
    const size_t nSteps = rUndo.GetUndoActionCount();
    // Five presses of 1, then steps of 10.
    for (int i = 0; i < 7; ++i)
        press(KEY_RIGHT | KEY_MOD1);
    EXPECT_EQ(rCust.GetPosPixel(), aStart + Point(5 + 10 + 10, 0));
    EXPECT_EQ(rCust.windowData()->position(), rCust.GetPosPixel());
    EXPECT_EQ(rUndo.GetUndoActionCount(), nSteps + 7);
    // Another key starts slowly again.
    press(KEY_HOME);
    press(KEY_DOWN | KEY_MOD1);
    EXPECT_EQ(rCust.GetPosPixel(), aStart + Point(25, 1));
    // Not past the view's top: a step that would go there starts slowly again.
    for (int i = 0; i < 20; ++i)
        press(KEY_UP | KEY_MOD1);
    EXPECT_EQ(rCust.GetPosPixel().Y(), 0);

    const Size aSize = rCust.GetSizePixel();
    press(KEY_DOWN | KEY_MOD1 | KEY_SHIFT);
    press(KEY_RIGHT | KEY_MOD1 | KEY_SHIFT);
    EXPECT_EQ(rCust.GetSizePixel(), Size(aSize.Width() + 1, aSize.Height() + 1));
    r.Execute(dared::OJoinController::ID_UNDO, {});
    r.Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(rCust.GetSizePixel(), aSize);

    // Without Ctrl the arrows move in the list.
    const Point aNow = rCust.GetPosPixel();
    press(KEY_DOWN);
    EXPECT_EQ(rCust.GetPosPixel(), aNow);
    r.Execute(dared::ID_BROWSER_EDITDOC, {});
    ASSERT_TRUE(r.isReadOnly());
    press(KEY_RIGHT | KEY_MOD1);
    EXPECT_EQ(rCust.GetPosPixel(), aNow);
}

// A double click on a table window's title fits the window to its title and fields; its menu
// (from the title or the field list) deletes it, as Delete does.
TEST_F(QueryDesignTest, TableWindowsFitTheirFieldsAndTheirMenuDeletesThem)
{
    dared::OQueryController& r = openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    addTable(u"orders");
    const Size aBefore = rCust.GetSizePixel();
    const long nAroundList = aBefore.Height() - rCust.listBox()->GetSizePixel().Height();
    rCust.title()->MouseButtonDown(MouseEvent(Point(5, 5), 2, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
    const long nList = rCust.listBox()->GetEntryHeight() * long(4 + 2); // *, id, name, city
    const Size aFitted(rCust.title()->GetTextWidth(u"cust") + 20, nAroundList + nList);
    EXPECT_EQ(rCust.GetSizePixel(),
              Size(std::max(aFitted.Width(), dared::OTableWindow::MIN_WIDTH),
                   std::max(aFitted.Height(), dared::OTableWindow::MIN_HEIGHT)));
    EXPECT_NE(rCust.GetSizePixel(), aBefore);
    EXPECT_TRUE(r.isModified());

    PopupMenu::PushScriptedChoice(dared::OTableWindow::MENU_DELETE);
    rCust.listBox()->Command(CommandEvent(Point(10, 10), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(tables().findWindow(u"cust"), nullptr);
    r.Execute(dared::OJoinController::ID_UNDO, {});
    ASSERT_NE(tables().findWindow(u"cust"), nullptr);
    // A menu closed without a choice deletes nothing.
    PopupMenu::PushScriptedChoice(0);
    tables().findWindow(u"cust")->title()->Command(
        CommandEvent(Point(5, 5), COMMAND_CONTEXTMENU, true));
    EXPECT_NE(tables().findWindow(u"cust"), nullptr);
}

// The context menu of a join's line deletes the join (undone as Delete's) or opens its dialog;
// a click beside every line offers no menu.
TEST_F(QueryDesignTest, AJoinLinesMenuDeletesOrEditsIt)
{
    dared::OQueryController& r = openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    dared::OTableWindow& rOrders = addTable(u"orders");
    join(rOrders, u"cust_id", rCust, u"id");
    ASSERT_EQ(tables().connectionList().size(), 1u);
    dared::OTableConnection& rJoin = *tables().connectionList().front();
    rJoin.recomputeLines();
    const dared::OConnectionLine& rLine = rJoin.lines().front();
    const Point aOnLine((rLine.aSourceConnPos.X() + rLine.aDestConnPos.X()) / 2,
                        (rLine.aSourceConnPos.Y() + rLine.aDestConnPos.Y()) / 2);
    const auto menuAt = [&](const Point& rPos, sal_uInt16 nChoice)
    {
        PopupMenu::PushScriptedChoice(nChoice);
        tables().Command(CommandEvent(rPos, COMMAND_CONTEXTMENU, true));
    };
    // Edit opens the join dialog, cancelled here.
    DialogScript::Push([](Dialog& rDialog) { rDialog.EndDialog(RET_CANCEL); });
    menuAt(aOnLine, dared::OJoinTableView::MENU_EDIT_CONNECTION);
    EXPECT_FALSE(DialogScript::HasPending()) << "no join dialog";
    EXPECT_EQ(tables().connectionList().size(), 1u);

    menuAt(aOnLine, dared::OJoinTableView::MENU_DELETE_CONNECTION);
    EXPECT_TRUE(tables().connectionList().empty());
    r.Execute(dared::OJoinController::ID_UNDO, {});
    EXPECT_EQ(tables().connectionList().size(), 1u);

    // Beside the line the menu does not open: the choice waiting for it is not taken.
    PopupMenu::PushScriptedChoice(dared::OJoinTableView::MENU_DELETE_CONNECTION);
    tables().Command(CommandEvent(Point(2, 2), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(tables().connectionList().size(), 1u);
    PopupMenu::ResetScript();
}

// Tab goes from table window to table window, then to the join lines and back to the first
// window; Shift+Tab the other way; Return on a selected line opens its join's dialog.
TEST_F(QueryDesignTest, TabTravelsThroughTheWindowsAndTheLines)
{
    openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    dared::OTableWindow& rOrders = addTable(u"orders");
    join(rOrders, u"cust_id", rCust, u"id");
    dared::OQueryDesignTableView& rView = tables();
    const auto where = [&]
    {
        if (rCust.HasChildPathFocus())
            return std::string("cust");
        if (rOrders.HasChildPathFocus())
            return std::string("orders");
        return std::string(rView.HasFocus() && rView.selectedConnection() ? "line" : "?");
    };
    rCust.listBox()->GrabFocus();
    const auto key = [](sal_uInt16 nCode)
    { Window::DispatchKeyInput(KeyEvent(0, KeyCode(nCode))); };
    std::vector<std::string> aVisited{where()};
    const sal_uInt16 nBack = KEY_TAB | KEY_SHIFT;
    for (sal_uInt16 nCode : std::vector<sal_uInt16>{KEY_TAB, KEY_TAB, KEY_TAB, nBack, nBack, nBack})
    {
        key(nCode);
        aVisited.push_back(where());
    }
    EXPECT_EQ(aVisited, (std::vector<std::string>{"cust", "orders", "line", "cust", "line",
                                                  "orders", "cust"}));
    key(KEY_TAB);
    key(KEY_TAB);
    ASSERT_EQ(where(), "line");
    DialogScript::Push([](Dialog& rDialog) { rDialog.EndDialog(RET_CANCEL); });
    key(KEY_RETURN);
    EXPECT_FALSE(DialogScript::HasPending()) << "Return opened no join dialog";
}

// A join drawn from a field onto another knows of each side whether its field is a column of
// its table's primary key.
TEST_F(QueryDesignTest, AJoinKnowsWhichOfItsFieldsAreKeys)
{
    openNewDesign();
    dared::OTableWindow& rCust = addTable(u"cust");
    dared::OTableWindow& rOrders = addTable(u"orders");
    join(rOrders, u"cust_id", rCust, u"id");
    join(rCust, u"name", rOrders, u"id");
    ASSERT_EQ(tables().connectionList().size(), 1u);
    // The second pair went into the first join, in its direction.
    const auto* pData = dynamic_cast<const dared::OQueryTableConnectionData*>(
        tables().connectionList().front()->connectionData().get());
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->fieldType(0), 0) << "orders.cust_id is no key";
    EXPECT_EQ(pData->fieldType(1), dared::FIELD_KIND_PRIMARY_KEY) << "cust.id is";

    // Apart, the other way round: the key is on the source side.
    ASSERT_TRUE(tables().removeConnection(tables().connectionList().front().get(), true));
    join(rCust, u"id", rOrders, u"amount");
    ASSERT_EQ(tables().connectionList().size(), 1u);
    pData = dynamic_cast<const dared::OQueryTableConnectionData*>(
        tables().connectionList().front()->connectionData().get());
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->fieldType(0), dared::FIELD_KIND_PRIMARY_KEY);
    EXPECT_EQ(pData->fieldType(1), 0);
}

// The grid below the tables shows all its rows where the window is tall enough, keeps its
// height when the window is resized, and takes part of a window too low for it.
TEST_F(QueryDesignTest, TheSplitGivesTheGridTheHeightOfItsRows)
{
    openNewDesign();
    dared::OSelectionBrowseBox& rGrid = grid();
    // The title and the eleven rows shown by default, and room to spare.
    ASSERT_EQ(rGrid.visibleRowCount(), 11);
    const long nOptimal = BrowseBox::TITLE_HEIGHT + 11 * BrowseBox::ROW_HEIGHT + 40;
    EXPECT_EQ(rGrid.preferredHeight(), nOptimal);
    Window& rDesign = *m_xDesign->designView();
    const long nHeight = rDesign.GetOutputSizePixel().Height();
    ASSERT_GT(nHeight, nOptimal + 100);
    struct Case
    {
        long nHeight;
        long nGridHeight;
    };
    const Case aCases[] = {
        {nHeight, nOptimal},
        {nHeight - 100, nOptimal},        // the tables give up the height
        {nHeight + 50, nOptimal},         // and take it back
        {200, 200 - 5 - long(0.2 * 200)}, // too low: the tables keep a fifth
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nHeight);
        rDesign.SetSizePixel(Size(rDesign.GetSizePixel().Width(), c.nHeight));
        EXPECT_EQ(rGrid.GetSizePixel().Height(), c.nGridHeight);
        EXPECT_EQ(rGrid.GetPosPixel().Y() + rGrid.GetSizePixel().Height(), c.nHeight);
        EXPECT_EQ(tables().scrollWindow()->GetSizePixel().Height(), c.nHeight - 5 - c.nGridHeight);
    }
}

// Cut, Copy and Paste work on the grid cell typed in and on the SQL text, and are disabled
// with no text field focused or nothing selected; Edit Mode off makes the design read-only.
TEST_F(QueryDesignTest, CutCopyPasteAndTheEditModeWorkOnTheFieldTypedIn)
{
    dared::OQueryController& r = openNewDesign();
    doubleClick(addTable(u"cust"), u"city");
    const auto enabled = [&]
    {
        std::string aOut;
        for (sal_uInt16 nId : {dared::ID_EDIT_CUT, dared::ID_EDIT_COPY, dared::ID_EDIT_PASTE})
            aOut += r.isCommandEnabled(nId) ? "1" : "0";
        return aOut;
    };
    grid().GrabFocus();
    EXPECT_EQ(enabled(), "000") << "no cell typed in";

    dared::OSelectionBrowseBox& rGrid = grid();
    rGrid.GoToRowColumnId(rGrid.displayRowOf(dared::BROW_CRIT1_ROW), 1);
    rGrid.ActivateCell(rGrid.displayRowOf(dared::BROW_CRIT1_ROW), 1);
    Edit& rCell = rGrid.textCell();
    rCell.GrabFocus();
    typeInto(rCell, "'Oslo'");
    rCell.SetSelection(Selection(0, 0));
    EXPECT_EQ(enabled().substr(0, 2), "00") << "nothing selected";
    rCell.SetSelection(Selection(0, 6));
    EXPECT_EQ(enabled(), "110") << "the clipboard holds no text yet";
    r.Execute(dared::ID_EDIT_CUT, {});
    EXPECT_EQ(utf8(rCell.GetText()), "");
    EXPECT_EQ(enabled(), "001");
    r.Execute(dared::ID_EDIT_PASTE, {});
    r.Execute(dared::ID_EDIT_PASTE, {});
    EXPECT_EQ(utf8(rCell.GetText()), "'Oslo''Oslo'");
    rCell.SetSelection(Selection(0, 6));
    r.Execute(dared::ID_EDIT_COPY, {});
    rCell.SetText(u"");
    r.Execute(dared::ID_EDIT_PASTE, {});
    ASSERT_TRUE(rGrid.commitPendingEdit());
    EXPECT_EQ(statement(), "SELECT \"city\" FROM \"cust\" WHERE ((\"city\" = 'Oslo'))");

    ASSERT_TRUE(r.switchDesignMode());
    dared::OSqlEdit& rText = *r.containerWindow()->textView()->edit();
    rText.GrabFocus();
    rText.SetSelection(Selection(0, 6));
    EXPECT_EQ(enabled(), "111");
    r.Execute(dared::ID_EDIT_COPY, {});
    rText.SetSelection(Selection(0, 0));
    r.Execute(dared::ID_EDIT_PASTE, {});
    EXPECT_EQ(utf8(rText.GetText()).substr(0, 13), "SELECTSELECT ");

    // Edit Mode off: nothing can be typed, cut or pasted, and no table added. (As after a
    // save, so that it asks nothing: the question is a test of its own.)
    ASSERT_TRUE(r.isCommandEnabled(dared::ID_BROWSER_EDITDOC));
    r.setModified(false);
    r.Execute(dared::ID_BROWSER_EDITDOC, {});
    EXPECT_FALSE(r.isEditable());
    EXPECT_TRUE(rText.IsReadOnly());
    rText.SetSelection(Selection(0, 6));
    EXPECT_EQ(enabled(), "010");
    r.Execute(dared::ID_BROWSER_EDITDOC, {});
    EXPECT_TRUE(r.isEditable());
    EXPECT_FALSE(rText.IsReadOnly());
}

// Edit Mode off over unsaved changes asks first: Cancel keeps the design editable and
// changed, No brings the stored design back, Yes saves it; either way it is read-only then.
TEST_F(QueryDesignTest, EditModeOffAsksAboutUnsavedChanges)
{
    struct Case
    {
        short nAnswer;
        bool bEditable;
        bool bModified;
        const char* pStoredRows;
        const char* pDesignRows;
    };
    const Case aCases[] = {{RET_CANCEL, true, true, "Ann|10\nAnn|20\n", "Ann|20\n"},
                           {RET_NO, false, false, "Ann|10\nAnn|20\n", "Ann|10\nAnn|20\n"},
                           {RET_YES, false, false, "Ann|20\n", "Ann|20\n"}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nAnswer);
        dared::OQueryController& r = open({arg(u"CurrentQuery", orv::Any(OUString(u"big"))),
                                           arg(u"GraphicalDesign", orv::Any(true))});
        const dared::OTableFields& rFields = r.fieldDescriptions();
        sal_uInt16 nAmount = 0;
        for (size_t i = 0; i < rFields.size(); ++i)
            if (rFields[i]->getField() == u"amount" && rFields[i]->isVisible())
                nAmount = sal_uInt16(i + 1);
        ASSERT_NE(nAmount, 0);
        ASSERT_TRUE(type(dared::BROW_CRIT1_ROW, nAmount, "> 15"));
        ASSERT_TRUE(r.isModified());
        ModalScript::Reset();
        ModalScript::PushAnswer(c.nAnswer);
        r.Execute(dared::ID_BROWSER_EDITDOC, {});
        EXPECT_EQ(ModalScript::GetShown().size(), 1u) << "asked once";
        EXPECT_EQ(r.isEditable(), c.bEditable);
        EXPECT_EQ(r.isModified(), c.bModified);
        EXPECT_EQ(sqlite(storedQuery(u"big") + " ORDER BY 2"), c.pStoredRows);
        EXPECT_EQ(sqlite(statement() + " ORDER BY 2"), c.pDesignRows);
        if (c.nAnswer == RET_NO)
        {
            EXPECT_EQ(r.getUndoMgr().GetUndoActionCount(), 0u)
                << "nothing of the discarded changes is left to undo";
        }
        if (c.nAnswer == RET_YES)
            break;
        // Unchanged, it is switched without a question.
        if (!r.isEditable())
        {
            ModalScript::Reset();
            r.Execute(dared::ID_BROWSER_EDITDOC, {});
            EXPECT_TRUE(r.isEditable());
            r.Execute(dared::ID_BROWSER_EDITDOC, {});
            EXPECT_TRUE(ModalScript::GetShown().empty());
        }
        close();
    }
    ModalScript::Reset();
}

// The last state told to the listeners of a command.
class LastStateListener final : public cppo::WeakImplHelper<frame::XStatusListener>
{
public:
    void statusChanged(const frame::FeatureStateEvent& rEvent) override
    {
        aStates.push_back(rEvent.IsEnabled);
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    std::vector<bool> aStates;
};

// The last check mark told to the listeners of a command.
class CheckedStateListener final : public cppo::WeakImplHelper<frame::XStatusListener>
{
public:
    void statusChanged(const frame::FeatureStateEvent& rEvent) override
    {
        bool bChecked = false;
        rEvent.State >>= bChecked;
        aChecked.push_back(bChecked);
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    std::vector<bool> aChecked;
};

// Text copied elsewhere while a grid cell is typed in offers Paste at once, and a clipboard
// emptied elsewhere takes it back: the state follows the clipboard, not only keys and clicks.
TEST_F(QueryDesignTest, PasteFollowsWhatTheClipboardHolds)
{
    guikit::SystemClipboard::get()->setContents({}, {});
    dared::OQueryController& r = openNewDesign();
    doubleClick(addTable(u"cust"), u"city");
    dared::OSelectionBrowseBox& rGrid = grid();
    rGrid.GoToRowColumnId(rGrid.displayRowOf(dared::BROW_CRIT1_ROW), 1);
    rGrid.ActivateCell(rGrid.displayRowOf(dared::BROW_CRIT1_ROW), 1);
    rGrid.textCell().GrabFocus();
    com::tav::quor::util::URL aURL;
    aURL.Complete = u".orv:Paste";
    const orv::Reference<frame::XDispatch> xDispatch = r.queryDispatch(aURL, OUString(), 0);
    ASSERT_TRUE(xDispatch.is());
    const rtl::Reference<LastStateListener> xListener = new LastStateListener;
    xDispatch->addStatusListener(xListener.get(), aURL);
    settle();
    ASSERT_FALSE(xListener->aStates.empty());
    EXPECT_FALSE(xListener->aStates.back()) << "nothing to paste yet";

    WorkWindow aElsewhere(nullptr);
    OStringTransfer::CopyString(u"'Rome'", &aElsewhere);
    settle();
    EXPECT_TRUE(xListener->aStates.back());
    guikit::SystemClipboard::get()->setContents({}, {});
    settle();
    EXPECT_FALSE(xListener->aStates.back());
    xDispatch->removeStatusListener(xListener.get(), aURL);
}

// Running a design that makes no statement says what a query needs, in either view; the
// command stays offered.
TEST_F(QueryDesignTest, RunningAnEmptyDesignSaysWhatAQueryNeeds)
{
    dared::OQueryController& r = openNewDesign();
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        const char* pShown;
    };
    const std::string aDesign = "The query is empty: add a table and at least one field.";
    const Case aCases[] = {
        {"a new design", [] {}, aDesign.c_str()},
        {"a table without fields", [&] { addTable(u"cust"); }, aDesign.c_str()},
        {"the empty SQL text",
         [&]
         {
             ASSERT_TRUE(r.switchDesignMode());
             r.containerWindow()->textView()->setStatement(u"  ");
         },
         "The query is empty: type a SELECT statement."},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        c.prepare();
        std::vector<std::string> aShown;
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                aShown.push_back(
                    utf8(dynamic_cast<dared::OSQLMessageBox&>(rDialog).primaryText().GetText()));
                rDialog.EndDialog(RET_OK);
            });
        EXPECT_TRUE(r.isCommandEnabled(dared::ID_BROWSER_EXECUTE));
        r.Execute(dared::ID_BROWSER_EXECUTE, {});
        EXPECT_EQ(aShown, std::vector<std::string>{c.pShown});
        DialogScript::Reset();
    }
}

// A result of more rows than a screen holds is all there in the preview's browser, to its
// last row.
TEST_F(QueryDesignTest, ThePreviewShowsEveryRowOfALargeResult)
{
    constexpr int ROWS = 10050;
    sqlite("CREATE TABLE many (x INTEGER); WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + "
           "1 FROM n WHERE x < " +
           std::to_string(ROWS) + ") INSERT INTO many SELECT x FROM n;");
    dared::OQueryController& r = openNewDesign();
    doubleClick(addTable(u"many"), u"x");
    r.executeInPreview();
    const std::vector<std::string> aRows = previewRows();
    ASSERT_EQ(aRows.size(), size_t(ROWS));
    EXPECT_EQ(aRows.back(), std::to_string(ROWS));
}

// The rows shown above the design take their room for a while only: a query saved while they
// show keeps the design's own split, and opened again its tables have their height.
TEST_F(QueryDesignTest, TheRowsAboveTheDesignDoNotBecomeItsSplit)
{
    dared::OQueryController& r = openNewDesign();
    doubleClick(addTable(u"orders"), u"amount");
    const auto tablesHeight = [](dared::OQueryController& rDesign)
    { return rDesign.designView()->tableView()->GetParent()->GetSizePixel().Height(); };
    const long nTables = tablesHeight(r);
    const sal_Int32 nSplit = r.splitterPosition();
    ASSERT_GT(nTables, 0);
    r.executeInPreview();
    ASSERT_TRUE(r.containerWindow()->hasPreview());
    EXPECT_LT(tablesHeight(r), nTables);
    EXPECT_EQ(r.splitterPosition(), nSplit);
    m_sNextName = "kept";
    ASSERT_TRUE(r.storeDesign(false));
    dared::OQueryController& rAgain = open({arg(u"CurrentQuery", orv::Any(OUString(u"kept"))),
                                            arg(u"GraphicalDesign", orv::Any(true))});
    EXPECT_EQ(rAgain.splitterPosition(), nSplit);
    EXPECT_EQ(tablesHeight(rAgain), nTables);
}

// The preview's frame disposed from elsewhere takes the rows away: the design has the whole
// window again, and the next run opens a new preview.
TEST_F(QueryDesignTest, APreviewFrameDisposedElsewhereLeavesTheDesignWhole)
{
    dared::OQueryController& r = openNewDesign();
    doubleClick(addTable(u"orders"), u"amount");
    const long nHeight = r.designView()->GetSizePixel().Height();
    r.executeInPreview();
    ASSERT_TRUE(r.containerWindow()->hasPreview());
    com::tav::quor::util::URL aURL;
    aURL.Complete = u".orv:DBQueryPreview";
    const orv::Reference<frame::XDispatch> xDispatch = r.queryDispatch(aURL, OUString(), 0);
    ASSERT_TRUE(xDispatch.is());
    const rtl::Reference<CheckedStateListener> xListener = new CheckedStateListener;
    xDispatch->addStatusListener(xListener.get(), aURL);
    settle();
    ASSERT_FALSE(xListener->aChecked.empty());
    EXPECT_TRUE(xListener->aChecked.back()) << "the rows show";
    orv::Reference<lang::XComponent>(r.containerWindow()->previewFrame(), orv::QUERY_THROW)
        ->dispose();
    settle();
    EXPECT_FALSE(xListener->aChecked.back()) << "the Preview command still shows the rows";
    xDispatch->removeStatusListener(xListener.get(), aURL);
    EXPECT_FALSE(r.containerWindow()->hasPreview());
    EXPECT_EQ(r.containerWindow()->previewWindow(), nullptr);
    EXPECT_GE(r.designView()->GetSizePixel().Height(), nHeight);
    r.executeInPreview();
    ASSERT_TRUE(r.containerWindow()->hasPreview());
    EXPECT_EQ(previewRows(), (std::vector<std::string>{"10", "20", "5"}));
}

// A sort on "*" cannot be written (a criterion on it the grid refuses as it is typed): the
// statement leaves it out and says so.
TEST_F(QueryDesignTest, ASortOnTheAsteriskIsToldAndLeftOut)
{
    openNewDesign();
    doubleClick(addTable(u"cust"), u"*");
    ASSERT_TRUE(choose(dared::BROW_ORDER_ROW, 1, "ascending"));
    std::vector<std::string> aShown;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            aShown.push_back(
                utf8(dynamic_cast<dared::OSQLMessageBox&>(rDialog).primaryText().GetText()));
            rDialog.EndDialog(RET_OK);
        });
    EXPECT_EQ(statement(), "SELECT * FROM \"cust\"");
    EXPECT_EQ(aShown, std::vector<std::string>{
                          "[*] cannot be used as a sort criterion: it is left out of the query."});
}

// Every command of the designer's menus, bars and keys is one the designer serves (closing the
// window is the frame's), and the view's bars are there to exchange.
TEST_F(QueryDesignTest, TheModulesMenusBarsAndKeysNameServedCommands)
{
    openNewDesign();
    const char* pProgram = std::getenv("QUOR_PROGRAM_DIR");
    ASSERT_NE(pProgram, nullptr);
    const qfx::UIConfiguration aConfig =
        qfx::UIConfiguration::Load(std::string(pProgram) + "/uiconfig", u"dbquery");
    for (const char16_t* pElement :
         {u"private:resource/menubar/menubar", u"private:resource/toolbar/standardbar",
          u"private:resource/toolbar/designobjectbar", u"private:resource/toolbar/sqlobjectbar"})
        EXPECT_NE(aConfig.GetElement(pElement), nullptr) << utf8(pElement);
    std::vector<OUString> aCommands;
    std::function<void(const std::vector<qfx::UIItem>&)> collect =
        [&](const std::vector<qfx::UIItem>& rItems)
    {
        for (const qfx::UIItem& r : rItems)
        {
            if (r.eKind == qfx::UIItem::Kind::Command)
                aCommands.push_back(r.aCommand);
            collect(r.aChildren);
        }
    };
    for (const auto& rElement : aConfig.GetElements())
        collect(rElement.second);
    std::ifstream aKeys(std::string(pProgram) + "/../share/uiconfig/dbquery/accelerator.tsv");
    ASSERT_TRUE(aKeys.good()) << "the designer's keys are not installed";
    for (std::string aLine; std::getline(aKeys, aLine);)
        if (!aLine.empty() && aLine[0] != '#')
            aCommands.push_back(ou(aLine.substr(aLine.find('\t') + 1)));
    EXPECT_GT(aCommands.size(), 20u);
    const orv::Reference<frame::XDispatchProvider> xProvider(
        static_cast<frame::XController*>(m_xDesign.get()), orv::QUERY);
    ASSERT_TRUE(xProvider.is());
    for (const OUString& rCommand : aCommands)
    {
        if (rCommand == u".orv:CloseDoc")
            continue;
        com::tav::quor::util::URL aURL;
        aURL.Complete = rCommand;
        EXPECT_TRUE(xProvider->queryDispatch(aURL, OUString(), 0).is()) << utf8(rCommand);
    }
}
/** The entries of a list, in order, joined by ",". */
std::string entries(const QvTreeListBox& rList)
{
    std::string aTexts;
    for (QvLBoxEntry* p = rList.First(); p; p = rList.Next(p))
        aTexts += (aTexts.empty() ? "" : ",") + utf8(rList.GetEntryText(p));
    return aTexts;
}

// The add-table dialog of a query on SQLite offers the stored queries beside the tables: the
// radio buttons switch the lists, the query list follows queries added and removed, and a query
// added becomes a table window whose statement runs as the query's rows.
TEST_F(QueryDesignTest, TheAddTableDialogOffersTheStoredQueries)
{
    dared::OQueryController& r = open({arg(u"GraphicalDesign", orv::Any(true))});
    dared::OAddTableDlg* pDialog = r.addTableDialog();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(r.queriesAllowed()) << "SQLite takes subqueries in FROM";
    EXPECT_EQ(utf8(pDialog->GetText()), "Add Table or Query");
    EXPECT_TRUE(pDialog->tablesButton().IsVisible());
    EXPECT_TRUE(pDialog->queriesButton().IsVisible());
    EXPECT_TRUE(pDialog->tablesButton().IsChecked());
    EXPECT_TRUE(pDialog->tableList().IsVisible());
    EXPECT_FALSE(pDialog->queryList().IsVisible());

    auto* pSource = dynamic_cast<dataaccess::ODataSource*>(r.getDataSource().get());
    ASSERT_NE(pSource, nullptr);
    pSource->setQuery(u"cheap", {u"SELECT \"amount\" FROM \"orders\" WHERE \"amount\" < 8", true});
    pDialog->queriesButton().Click();
    EXPECT_TRUE(pDialog->queriesButton().IsChecked());
    EXPECT_FALSE(pDialog->tablesButton().IsChecked());
    EXPECT_TRUE(pDialog->queryList().IsVisible());
    EXPECT_FALSE(pDialog->tableList().IsVisible());
    EXPECT_EQ(entries(pDialog->queryList()), "big,cheap");
    ASSERT_NE(pDialog->queryList().First(), nullptr);
    const Image aQueryImage = dared::ImageProvider::getDefaultImage(1, false);
    EXPECT_FALSE(!aQueryImage);
    EXPECT_TRUE(pDialog->queryList().First()->GetImage() == aQueryImage)
        << "queries show the query image";
    EXPECT_FALSE(pDialog->addButton().IsEnabled()) << "nothing selected yet";

    // The list follows the data source: an insertion is appended, a removal refills, a
    // replaced query stays where it is.
    pSource->setQuery(u"dear", {u"SELECT \"amount\" FROM \"orders\" WHERE \"amount\" > 8", true});
    EXPECT_EQ(entries(pDialog->queryList()), "big,cheap,dear");
    pSource->removeQuery(u"cheap");
    EXPECT_EQ(entries(pDialog->queryList()), "big,dear");
    pSource->setQuery(u"dear", {u"SELECT \"amount\" FROM \"orders\"", true});
    EXPECT_EQ(entries(pDialog->queryList()), "big,dear");

    pDialog->queryList().Select(pDialog->queryList().First());
    pDialog->queryList().SelectHdl(); // as a click on the entry tells
    EXPECT_TRUE(pDialog->addButton().IsEnabled());
    pDialog->addButton().Click();
    dared::OTableWindow* pBig = tables().findWindow(u"big");
    ASSERT_NE(pBig, nullptr) << "the query is added as a window";
    EXPECT_TRUE(pBig->windowData()->isQuery());
    EXPECT_EQ(utf8(pBig->listBox()->GetEntryText(pBig->listBox()->First())), "*");

    // Back to the tables, which are listed again.
    pDialog->tablesButton().Click();
    EXPECT_TRUE(pDialog->tableList().IsVisible());
    EXPECT_FALSE(pDialog->queryList().IsVisible());
    EXPECT_NE(entries(pDialog->tableList()).find("orders"), std::string::npos);
    pDialog->Close();

    // The design selects from the query by its name; run, the query's statement stands in.
    doubleClick(*pBig, u"name");
    doubleClick(*pBig, u"amount");
    const std::string aMade = statement();
    EXPECT_NE(aMade.find("FROM \"big\""), std::string::npos) << aMade;
    const std::string aRun = utf8(dared::GetSubstitutedStatement(ou(aMade), r.getConnection()));
    EXPECT_EQ(sqlite(aRun + " ORDER BY 2;"), "Ann|10\nAnn|20\n") << aRun;
    r.executeInPreview();
    EXPECT_EQ(previewRows(), (std::vector<std::string>{"Ann|10", "Ann|20"}));

    // Saved and opened again, the design shows the query's window once more.
    m_sNextName = "onbig";
    ASSERT_TRUE(r.storeDesign(false));
    dared::OQueryController& rAgain = open({arg(u"CurrentQuery", orv::Any(OUString(u"onbig"))),
                                            arg(u"GraphicalDesign", orv::Any(true))});
    EXPECT_TRUE(rAgain.isGraphicalDesign());
    ASSERT_NE(tables().findWindow(u"big"), nullptr);
    EXPECT_TRUE(tables().findWindow(u"big")->windowData()->isQuery());
    EXPECT_EQ(statement(), aMade);
}

// No query list where a query cannot be named in FROM: in the view designer (the database
// knows no stored queries) and on dBASE (no subqueries in FROM). A query's name is not taken as
// a table there either.
TEST_F(QueryDesignTest, NoQueriesAreOfferedForViewsOrWithoutSubqueriesInFrom)
{
    const std::string aFolder = m_sDir + "/flat";
    std::filesystem::create_directories(aFolder);
    rpttest::writeDbf(aFolder + "/stock.dbf", {{"ID", 'N', 5, 0}, {"NAME", 'C', 20, 0}},
                      {{"1", "pear"}, {"2", "fig"}});
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:dbase:" + fileUrlOf(aFolder);
    const OUString aFlatURL = fileUrlOf(m_sDir + "/flat.odb");
    rtl::Reference<dataaccess::ODatabaseDocument> xFlat =
        dataaccess::ODatabaseDocument::createNew(s_xContext, aFlatURL, aSettings);
    xFlat->getDataSource()->setQuery(u"figs", {u"SELECT * FROM stock WHERE ID = 2", true});
    xFlat->store();
    xFlat->close();
    m_pDatabases->registerDatabaseLocation(u"Flat", aFlatURL);

    struct Case
    {
        const char* what;
        bool view;
        const char16_t* source;
        const char16_t* query;
    };
    for (const Case& c : {Case{"view on SQLite", true, u"Shop", u"big"},
                          Case{"query on dBASE", false, u"Flat", u"figs"}})
    {
        SCOPED_TRACE(c.what);
        m_aSourceName = c.source;
        dared::OQueryController& r = c.view ? open({arg(u"CreateView", orv::Any(true)),
                                                    arg(u"GraphicalDesign", orv::Any(true))},
                                                   dared::OQueryController::CreateView(s_xORB))
                                            : open({arg(u"GraphicalDesign", orv::Any(true))});
        EXPECT_FALSE(r.queriesAllowed());
        dared::OAddTableDlg* pDialog = r.addTableDialog();
        ASSERT_NE(pDialog, nullptr);
        EXPECT_EQ(utf8(pDialog->GetText()), "Add Tables");
        EXPECT_FALSE(pDialog->tablesButton().IsVisible());
        EXPECT_FALSE(pDialog->queriesButton().IsVisible());
        EXPECT_TRUE(pDialog->tableList().IsVisible());
        // The table list starts where the radio buttons would be.
        EXPECT_EQ(pDialog->tableList().GetPosPixel().Y(),
                  pDialog->tablesButton().GetPosPixel().Y());
        pDialog->switchTo(1);
        EXPECT_TRUE(pDialog->tableList().IsVisible()) << "no switch to queries";
        EXPECT_FALSE(pDialog->queryList().IsVisible());
        pDialog->Close();
        r.addTableObject(c.query, OUString());
        EXPECT_EQ(tables().findWindow(c.query), nullptr);
    }
    close();
    m_pDatabases->revokeDatabaseLocation(u"Flat");
}
// dBASE takes one table in a SELECT: with one window shown, Add Tables is disabled and no
// other window comes; removing the window offers it again.
TEST_F(QueryDesignTest, NoMoreTablesThanTheDatabaseTakesInASelect)
{
    const std::string aFolder = m_sDir + "/single";
    std::filesystem::create_directories(aFolder);
    for (const char* pName : {"/stock.dbf", "/price.dbf"})
        rpttest::writeDbf(aFolder + pName, {{"ID", 'N', 5, 0}}, {{"1"}});
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:dbase:" + fileUrlOf(aFolder);
    useSource(u"Single", aSettings);
    dared::OQueryController& r = open({arg(u"GraphicalDesign", orv::Any(true))});
    EXPECT_TRUE(r.additionAllowed());
    EXPECT_TRUE(r.isCommandEnabled(dared::OJoinController::ID_ADD_TABLE));
    r.addTableObject(u"stock", OUString());
    ASSERT_NE(tables().findWindow(u"stock"), nullptr);
    EXPECT_FALSE(r.additionAllowed());
    EXPECT_FALSE(r.isCommandEnabled(dared::OJoinController::ID_ADD_TABLE));
    r.addTableObject(u"price", OUString());
    EXPECT_EQ(tables().findWindow(u"price"), nullptr);
    EXPECT_EQ(tables().tableWindowMap().size(), 1u);
    tables().removeTableWindow(tables().findWindow(u"stock"));
    EXPECT_TRUE(r.isCommandEnabled(dared::OJoinController::ID_ADD_TABLE));
    r.addTableObject(u"price", OUString());
    EXPECT_NE(tables().findWindow(u"price"), nullptr);
    close();
    m_pDatabases->revokeDatabaseLocation(u"Single");
}
// A table the database lists without any column opens no empty window: the person is told
// why nothing of it can be taken.
TEST_F(QueryDesignTest, ATableWithoutColumnsIsRefusedWithAMessage)
{
    const std::string aFolder = m_sDir + "/bare";
    std::filesystem::create_directories(aFolder);
    // A text file without even a header line.
    std::ofstream(aFolder + "/bare.csv").close();
    std::ofstream(aFolder + "/full.csv") << "ID\n1\n";
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:flat:" + fileUrlOf(aFolder);
    aSettings.Info.push_back(
        com::tav::quor::beans::PropertyValue(u"Extension", 0, orv::Any(OUString(u"csv")),
                                             com::tav::quor::beans::PropertyState_DIRECT_VALUE));
    useSource(u"Bare", aSettings);
    dared::OQueryController& r = open({arg(u"GraphicalDesign", orv::Any(true))});
    std::string aShown;
    DialogScript::Push(
        [&aShown](Dialog& rDialog)
        {
            aShown = utf8(dynamic_cast<dared::OSQLMessageBox&>(rDialog).primaryText().GetText());
            rDialog.EndDialog(RET_OK);
        });
    r.addTableObject(u"bare", OUString());
    EXPECT_EQ(tables().findWindow(u"bare"), nullptr);
    EXPECT_EQ(aShown, "The table \"bare\" has no columns the design could show.");
    EXPECT_TRUE(r.getTableWindowData().empty());
    r.addTableObject(u"full", OUString());
    EXPECT_NE(tables().findWindow(u"full"), nullptr);
    close();
    m_pDatabases->revokeDatabaseLocation(u"Bare");
}
} // namespace querydesigntest
} // namespace
