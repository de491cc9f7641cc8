// The table designer in a frame, as a user works with it: a new design typed into the grid and
// saved under a name, a stored table loaded with its key, columns added, dropped and changed on
// a table with rows, and the undo history driving the modified state; over SQLite through ODBC,
// the tables read back by sqlite3 itself, and a design saved into a schema of a PostgreSQL server
// the suite starts, read back by psql. Boxes and the save-as dialog are answered by the test.
#include <tabledesign/tablecontroller.hxx>
#include <tabledesign/tabledesignview.hxx>
#include <tabledesign/tableeditor.hxx>
#include <dlg/dlgsize.hxx>
#include <dlg/sqlmessage.hxx>

#include <dlg/saveas.hxx>

#include "controllerframe.hxx"
#include "dbfwriter.hxx"
#include "dbfrontoffice.hxx"
#include "odbcservers.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/dialog.hxx>
#include <shapekit/cellformat.hxx>
#include <itemstore/numfmtsupplier.hxx>
#include <guikit/edit.hxx>
#include <guikit/button.hxx>
#include <appframe/tabdlg.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace DataType = com::tav::quor::qdbc::DataType;
using rtl::OUString;
using Strings = std::vector<std::string>;
using quortest::arg;
using quortest::fileUrlOf;
using quortest::ou;
using quortest::utf8;

void settle()
{
    while (Application::AnyPendingEvents())
        Application::Reschedule(true);
}

class TableDesignTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("tabledesign", DATAACCESS_DEFAULTS_QCD,
                    {u"libodbcdrv.so", u"libdbasedrv.so", u"libdbfront.so", u"libdesktop.so",
                     u"libnumberformats.so"});
        ASSERT_TRUE(s_xContext.is());
        s_sOdbc = useSqliteOdbc();
        ASSERT_FALSE(s_sOdbc.empty());
    }

    void SetUp() override
    {
        Application::ImplResetForTest();
        ModalScript::Reset();
        m_sDir = s_pDir->file("case" + std::to_string(++s_nCase));
        std::filesystem::create_directories(m_sDir);
        m_sDb = m_sDir + "/design.db";
        sqlite(
            "CREATE TABLE fruit (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), QTY INTEGER);"
            "INSERT INTO fruit VALUES (1, 'apple', 3); INSERT INTO fruit VALUES (2, 'pear', 5);");
        const std::string aDsn = "design" + std::to_string(s_nCase);
        addSqliteSource(aDsn, m_sDb);
        m_pDatabases = std::make_unique<dataaccess::ODatabaseContext>(s_xContext);
        registerSource(u"Design", ou("qdbc:odbc:" + aDsn), "design.odb");

        m_pContainer = std::make_unique<WorkWindow>(nullptr);
        m_pContainer->SetPosSizePixel(Point(0, 0), Size(800, 600));
        m_pContainer->Show();
        m_xFrame = new quortest::TestFrame(m_pContainer.get());
    }

    void TearDown() override
    {
        close();
        m_pDatabases->revokeDatabaseLocation(u"Design");
        m_pDatabases.reset();
        m_pContainer.reset();
        ModalScript::Reset();
        DialogScript::Reset();
        Application::ImplResetForTest();
    }

    /** A database document of the case's folder over the connection URL, registered under the
        name. */
    void registerSource(const char16_t* pName, const OUString& rConnectionURL,
                        const std::string& rFile)
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = rConnectionURL;
        const OUString aURL = fileUrlOf(m_sDir + "/" + rFile);
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::createNew(s_xContext, aURL, aSettings);
        xDocument->store();
        xDocument->close();
        m_pDatabases->registerDatabaseLocation(pName, aURL);
    }

    void close()
    {
        if (!m_xDesign.is())
            return;
        m_xDesign->dispose();
        m_xDesign.clear();
        settle();
    }

    /** Opens the designer on the table, a new design without a name, of the registered data
        source. */
    dared::OTableController& open(const char16_t* pTable = nullptr,
                                  const char16_t* pSource = u"Design",
                                  const orv::Reference<qdbc::XConnection>& xConnection = {})
    {
        close();
        const orv::Reference<frame::XController> xController(
            dared::OTableController::Create(s_xORB), orv::QUERY);
        m_xDesign = dynamic_cast<dared::OTableController*>(xController.get());
        EXPECT_TRUE(m_xDesign.is());
        std::vector<beans::PropertyValue> aArgs{
            arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get())))};
        if (xConnection.is())
            aArgs.push_back(arg(u"ActiveConnection", orv::Any(xConnection)));
        else
            aArgs.push_back(arg(u"DataSourceName", orv::Any(OUString(pSource))));
        if (pTable)
            aArgs.push_back(arg(u"CurrentTable", orv::Any(OUString(pTable))));
        orv::Sequence<orv::Any> aSeq(sal_Int32(aArgs.size()));
        for (size_t i = 0; i < aArgs.size(); ++i)
            aSeq[sal_Int32(i)] <<= aArgs[i];
        m_xDesign->initialize(aSeq);
        m_xDesign->attachFrame(m_xFrame.get());
        m_xDesign->getView()->SetPosSizePixel(Point(0, 0), Size(800, 600));
        m_xDesign->setNameAsker(
            [this](const OUString& rProposal)
            {
                m_aProposals.push_back(utf8(rProposal));
                return ou(m_sNextName);
            });
        settle();
        return *m_xDesign;
    }

    dared::OTableEditorCtrl& editor() { return *m_xDesign->getDesignView()->GetEditorCtrl(); }

    /** Stores the database document of the design's data source, then closes the design. */
    void storeDocumentAndClose(dared::OTableController& r)
    {
        const rtl::Reference<dataaccess::ODataSource> xSource(
            dynamic_cast<dataaccess::ODataSource*>(r.getDataSource().get()));
        ASSERT_TRUE(xSource.is());
        orv::Reference<com::tav::quor::frame::XStorable>(xSource->getDatabaseDocument(),
                                                         orv::QUERY_THROW)
            ->store();
        close();
    }

    /** Types a field name into the grid's name cell of the row, as the user does. */
    void typeName(long nRow, const std::string& rName)
    {
        dared::OTableEditorCtrl& r = editor();
        r.GoToRowColumnId(nRow, dared::FIELD_NAME);
        r.ActivateCell(nRow, dared::FIELD_NAME);
        ASSERT_TRUE(r.IsEditing());
        r.getNameEdit().SetText(ou(rName));
        r.getNameEdit().Modify();
    }

    /** Chooses the connection's type of the name in the row's type cell. */
    void chooseType(long nRow, const std::string& rTypeName)
    {
        dared::OTableEditorCtrl& r = editor();
        r.GoToRowColumnId(nRow, dared::FIELD_TYPE);
        r.ActivateCell(nRow, dared::FIELD_TYPE);
        ASSERT_TRUE(r.IsEditing());
        const dared::TypeInfoPositions& rTypes = m_xDesign->getTypeInfoIndex();
        for (size_t i = 0; i < rTypes.size(); ++i)
            if (utf8(rTypes[i]->second->aTypeName) == rTypeName)
            {
                r.getTypeList().SelectEntryPos(sal_uInt16(i));
                r.handleCellChange(-1, dared::FIELD_TYPE);
                return;
            }
        FAIL() << "no type " << rTypeName;
    }

    void setKey(long nRow)
    {
        editor().GoToRow(nRow);
        editor().applyPrimaryKey(true);
    }

    /** Answers the next save-as dialog: the proposal it shows goes to m_aProposals, then each
        name is typed and OK pressed, the dialog staying open for all but the last; the schema,
        when given, is chosen first. */
    void answerSaveAs(const Strings& rNames, const OUString& rSchema = OUString())
    {
        m_xDesign->setNameAsker({});
        DialogScript::Push(
            [this, rNames, rSchema](Dialog& rDialog)
            {
                auto& rAsk = dynamic_cast<dared::OSaveAsDlg&>(rDialog);
                m_aProposals.push_back(utf8(rAsk.nameEdit().GetText()));
                if (!rSchema.isEmpty())
                {
                    ASSERT_TRUE(rAsk.schemaBox().IsVisible());
                    rAsk.schemaBox().SelectEntryPos(rAsk.schemaBox().GetEntryPos(rSchema));
                }
                for (const std::string& rName : rNames)
                {
                    EXPECT_TRUE(rAsk.IsInExecute()) << "ended before " << rName;
                    rAsk.nameEdit().SetText(ou(rName));
                    rAsk.nameEdit().Modify();
                    rAsk.okButton().Click();
                }
            });
    }

    bool enabled(sal_uInt16 nId) { return m_xDesign->isCommandEnabled(nId); }

    /** Answers the next offer to drop and add a column the table would not change, and keeps
        what it said: its question, then the table's reason. */
    void answerDropAndAdd(short nAnswer)
    {
        DialogScript::Push(
            [this, nAnswer](Dialog& rDialog)
            {
                auto& rBox = dynamic_cast<dared::OSQLMessageBox&>(rDialog);
                std::string aSaid = utf8(rBox.secondaryText().GetText());
                if (!rBox.chain().empty())
                    aSaid += " | " + utf8(rBox.chain().back().aMessage);
                m_aDropAndAdd.push_back(aSaid);
                rBox.EndDialog(nAnswer);
            });
    }

    /** Types the text into a row of the field's page below the grid for the grid's row; the
        page takes it when the focus goes back to the grid. */
    void typeOnPage(long nRow, sal_uInt16 nPageRow, const std::string& rText)
    {
        editor().GoToRow(nRow);
        settle();
        Window* pControl = editor().getFieldDescWin()->getGeneralPage().GetRowControl(nPageRow);
        ASSERT_NE(pControl, nullptr) << nPageRow;
        pControl->GrabFocus();
        pControl->SetText(ou(rText));
        editor().GrabFocus();
        settle();
    }

    /** Chooses an entry of a list on the field's page for the grid's row. */
    void chooseOnPage(long nRow, sal_uInt16 nPageRow, sal_uInt16 nEntry)
    {
        editor().GoToRow(nRow);
        settle();
        auto* pList = dynamic_cast<ListBox*>(
            editor().getFieldDescWin()->getGeneralPage().GetRowControl(nPageRow));
        ASSERT_NE(pList, nullptr) << nPageRow;
        pList->GrabFocus();
        pList->SelectEntryPos(nEntry);
        pList->Select();
        editor().GrabFocus();
        settle();
    }

    std::string sqlite(const std::string& rSql)
    {
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/sqlite3", m_sDb, rSql}, &aOut), 0)
            << "install sqlite3: " << aOut;
        return aOut;
    }

    /** The table's columns as sqlite3 lists them: "name type notnull pk" a column. */
    Strings columnsOf(const std::string& rTable)
    {
        std::istringstream aIn(sqlite("SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' "
                                      "|| pk FROM pragma_table_info('" +
                                      rTable + "');"));
        Strings aLines;
        for (std::string aLine; std::getline(aIn, aLine);)
            aLines.push_back(aLine);
        return aLines;
    }

    static inline std::string s_sOdbc;
    static inline int s_nCase = 0;
    std::string m_sDir;
    std::string m_sDb;
    std::string m_sNextName = "basket";
    Strings m_aProposals;
    Strings m_aDropAndAdd;
    std::unique_ptr<dataaccess::ODatabaseContext> m_pDatabases;
    std::unique_ptr<WorkWindow> m_pContainer;
    rtl::Reference<quortest::TestFrame> m_xFrame;
    rtl::Reference<dared::OTableController> m_xDesign;
};

// A new design has only empty rows: nothing to save; a typed name makes a text column.
TEST_F(TableDesignTest, NewDesignHasEmptyRowsUntilANameIsTyped)
{
    dared::OTableController& r = open();
    EXPECT_TRUE(r.isNewTable());
    EXPECT_EQ(r.getRows().size(), dared::OTableController::MIN_ROWS);
    EXPECT_FALSE(r.hasColumns());
    EXPECT_FALSE(enabled(dared::OTableController::ID_SAVE));
    EXPECT_FALSE(enabled(dared::OTableController::ID_SAVE_AS));
    EXPECT_FALSE(enabled(dared::OTableController::ID_INDEX_DESIGN));
    typeName(0, "NAME");
    const dared::TableFieldDescription* pField = r.getRows()[0]->GetActFieldDescr();
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(utf8(pField->GetName()), "NAME");
    EXPECT_EQ(pField->GetType(), DataType::VARCHAR);
    EXPECT_EQ(pField->GetPrecision(), 50);
    EXPECT_TRUE(r.isModified());
    EXPECT_TRUE(enabled(dared::OTableController::ID_SAVE));
    // The document, then the design with its untitled number.
    EXPECT_EQ(utf8(r.getTitle()), "design.odb : Table 1");
}

// Designs saved as new tables: the columns sqlite3 lists afterwards, with the key where the
// design set it; a design without key offers one (answered yes: an ID column in front).
TEST_F(TableDesignTest, DesignsAreSavedAsTablesSqliteLists)
{
    struct Field
    {
        std::string name;
        std::string type;
        bool key;
    };
    struct Case
    {
        const char* table;
        std::vector<Field> fields;
        std::vector<short> answers; // the boxes the save shows
        Strings columns;
    };
    const Case aCases[] = {
        {"basket",
         {{"ID", "integer", true}, {"LABEL", "varchar", false}, {"PRICE", "double", false}},
         {},
         {"ID INTEGER 1 1", "LABEL varchar(50) 0 0", "PRICE double 0 0"}},
        {"notes",
         {{"TEXT", "varchar", false}},
         {RET_YES},
         {"ID INTEGER 1 1", "TEXT varchar(50) 0 0"}},
        {"plain", {{"TEXT", "varchar", false}}, {RET_NO}, {"TEXT varchar(50) 0 0"}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.table);
        dared::OTableController& r = open();
        for (size_t i = 0; i < c.fields.size(); ++i)
        {
            typeName(long(i), c.fields[i].name);
            chooseType(long(i), c.fields[i].type);
            if (c.fields[i].key)
                setKey(long(i));
        }
        for (short n : c.answers)
            ModalScript::PushAnswer(n);
        m_sNextName = c.table;
        r.Execute(dared::OTableController::ID_SAVE, {});
        settle();
        EXPECT_EQ(columnsOf(c.table), c.columns);
        EXPECT_FALSE(r.isNewTable());
        EXPECT_FALSE(r.isModified());
        EXPECT_EQ(utf8(r.getTableName()), c.table);
        EXPECT_EQ(ModalScript::GetShown().size(), c.answers.size());
        ModalScript::Reset();
    }
    EXPECT_EQ(m_aProposals, (Strings{"Table1", "Table1", "Table1"}));
}

// A stored table opens with one row a column, its key marked, and empty rows after them.
TEST_F(TableDesignTest, StoredTableOpensWithItsColumnsAndKey)
{
    dared::OTableController& r = open(u"fruit");
    EXPECT_FALSE(r.isNewTable());
    EXPECT_FALSE(r.isModified());
    ASSERT_EQ(r.getRows().size(), dared::OTableController::MIN_ROWS);
    Strings aRows;
    for (size_t i = 0; i < 4; ++i)
    {
        const dared::TableFieldDescription* p = r.getRows()[i]->GetActFieldDescr();
        aRows.push_back(p ? utf8(p->GetName()) + " " + std::to_string(p->GetType()) + " " +
                                (p->IsPrimaryKey() ? "key" : "-")
                          : "empty");
    }
    EXPECT_EQ(aRows, (Strings{"ID 4 key", "NAME 12 -", "QTY 4 -", "empty"}));
    EXPECT_EQ(utf8(r.getTitle()), "design.odb : fruit");
    EXPECT_TRUE(r.canAddColumns());
    EXPECT_TRUE(r.canDropColumns());
}

// The columns of a stored table over ODBC tell their own names, reached by name and by
// position: SQLite's driver gives a value of its row only at the first read.
TEST_F(TableDesignTest, StoredColumnsTellTheirNames)
{
    dared::OTableController& r = open(u"fruit");
    const orv::Reference<qdbcx::XColumnsSupplier> xTable(r.getTable(), orv::QUERY_THROW);
    const orv::Reference<com::tav::quor::container::XNameAccess> xColumns = xTable->getColumns();
    const orv::Reference<com::tav::quor::container::XIndexAccess> xByPosition(xColumns,
                                                                              orv::QUERY_THROW);
    Strings aByName, aByPosition;
    for (const OUString& rName : xColumns->getElementNames())
    {
        orv::Reference<beans::XPropertySet> xColumn;
        xColumns->getByName(rName) >>= xColumn;
        aByName.push_back(utf8(xColumn->getPropertyValue(u"Name").get<OUString>()));
    }
    for (sal_Int32 i = 0; i < xByPosition->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xColumn;
        xByPosition->getByIndex(i) >>= xColumn;
        aByPosition.push_back(utf8(xColumn->getPropertyValue(u"Name").get<OUString>()));
    }
    EXPECT_EQ(aByName, (Strings{"ID", "NAME", "QTY"}));
    EXPECT_EQ(aByPosition, aByName);
}

// Changes to a table with rows: a column added, one dropped, one changed in type (which
// SQLite cannot alter: dropped and appended again, as the user agreed), the rows kept.
TEST_F(TableDesignTest, ColumnsOfATableWithRowsAreAddedDroppedAndChanged)
{
    dared::OTableController& r = open(u"fruit");
    typeName(3, "COLOR");
    chooseType(3, "varchar");
    r.Execute(dared::OTableController::ID_SAVE, {});
    settle();
    EXPECT_EQ(columnsOf("fruit"), (Strings{"ID INTEGER 0 1", "NAME VARCHAR(20) 0 0",
                                           "QTY INTEGER 0 0", "COLOR varchar(50) 0 0"}));
    EXPECT_EQ(sqlite("SELECT NAME, QTY FROM fruit ORDER BY ID;"), "apple|3\npear|5\n");

    // QTY goes.
    editor().GoToRow(2);
    editor().deleteRows();
    r.Execute(dared::OTableController::ID_SAVE, {});
    settle();
    EXPECT_EQ(columnsOf("fruit"),
              (Strings{"ID INTEGER 0 1", "NAME VARCHAR(20) 0 0", "COLOR varchar(50) 0 0"}));

    // NAME becomes a number: asked, agreed, its data lost, the other rows' data kept.
    chooseType(1, "double");
    answerDropAndAdd(RET_YES);
    r.Execute(dared::OTableController::ID_SAVE, {});
    settle();
    EXPECT_EQ(m_aDropAndAdd.size(), 1u);
    EXPECT_TRUE(ModalScript::GetShown().empty());
    EXPECT_EQ(columnsOf("fruit"),
              (Strings{"ID INTEGER 0 1", "COLOR varchar(50) 0 0", "NAME double 0 0"}));
    EXPECT_EQ(sqlite("SELECT ID, NAME IS NULL FROM fruit ORDER BY ID;"), "1|1\n2|1\n");
    EXPECT_FALSE(r.isModified());
    // The design follows the table again.
    EXPECT_EQ(utf8(r.getRows()[2]->GetActFieldDescr()->GetName()), "NAME");
}

// A column renamed and given a type the table cannot change in place, the offer to drop and
// add it declined: the column stays under its old name with its data, and the design shows the
// table as it is.
TEST_F(TableDesignTest, ADeclinedDropAndAddKeepsTheColumnAndItsData)
{
    dared::OTableController& r = open(u"fruit");
    typeName(1, "LABEL");
    chooseType(1, "double");
    answerDropAndAdd(RET_NO);
    r.Execute(dared::OTableController::ID_SAVE, {});
    settle();
    EXPECT_EQ(m_aDropAndAdd.size(), 1u);
    EXPECT_EQ(columnsOf("fruit"),
              (Strings{"ID INTEGER 0 1", "NAME VARCHAR(20) 0 0", "QTY INTEGER 0 0"}));
    EXPECT_EQ(sqlite("SELECT NAME, QTY FROM fruit ORDER BY ID;"), "apple|3\npear|5\n");
    EXPECT_EQ(utf8(r.getRows()[1]->GetActFieldDescr()->GetName()), "NAME");
    EXPECT_FALSE(r.isModified());
}

// Changes to the columns of a stored table with rows, each on the table as it was, as SQLite
// through ODBC takes them: a name changes in place; a change of type, length or entry required
// is refused by the table and offered as drop and add (declined: nothing changes; agreed: the
// column is made again at the end, without its data); a default stays with the column's
// settings and changes no column; a deleted column is dropped, a key column after a question.
TEST_F(TableDesignTest, ChangesToStoredColumnsAsSqliteTakesThem)
{
    const Strings aAsItWas{"ID INTEGER 0 1", "NAME VARCHAR(20) 0 0", "QTY INTEGER 0 0"};
    const std::string aRows = "1|apple|3\n2|pear|5\n";
    struct Case
    {
        const char* what;
        std::function<void()> change;
        short dropAndAdd; // the answer to the offer, 0 where none is made
        short dropKey;    // the answer to the question before a key column is dropped
        Strings columns;
        std::string rows;
    };
    const auto length = [this]() { typeOnPage(1, dared::FIELD_ROW_LENGTH, "30"); };
    const auto required = [this]() { chooseOnPage(1, dared::FIELD_ROW_REQUIRED, 0); };
    const auto type = [this]() { chooseType(2, "double"); };
    const Case aCases[] = {
        {"rename",
         [this]() { typeName(1, "LABEL"); },
         0,
         0,
         {"ID INTEGER 0 1", "LABEL VARCHAR(20) 0 0", "QTY INTEGER 0 0"},
         aRows},
        {"rename the key",
         [this]() { typeName(0, "FRUIT_ID"); },
         0,
         0,
         {"FRUIT_ID INTEGER 0 1", "NAME VARCHAR(20) 0 0", "QTY INTEGER 0 0"},
         aRows},
        {"type declined", type, RET_NO, 0, aAsItWas, aRows},
        {"length declined", length, RET_NO, 0, aAsItWas, aRows},
        {"entry required declined", required, RET_NO, 0, aAsItWas, aRows},
        {"type agreed",
         type,
         RET_YES,
         0,
         {"ID INTEGER 0 1", "NAME VARCHAR(20) 0 0", "QTY double 0 0"},
         "1|apple|\n2|pear|\n"},
        {"length agreed",
         length,
         RET_YES,
         0,
         {"ID INTEGER 0 1", "QTY INTEGER 0 0", "NAME varchar(30) 0 0"},
         "1|3|\n2|5|\n"},
        {"default", [this]() { typeOnPage(2, dared::FIELD_ROW_DEFAULT, "7"); }, 0, 0, aAsItWas,
         aRows},
        {"delete",
         [this]()
         {
             editor().GoToRow(2);
             editor().deleteRows();
         },
         0,
         0,
         {"ID INTEGER 0 1", "NAME VARCHAR(20) 0 0"},
         "1|apple\n2|pear\n"},
        {"delete the key declined",
         [this]()
         {
             editor().GoToRow(0);
             editor().deleteRows();
         },
         0, RET_NO, aAsItWas, aRows},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        close();
        sqlite("DROP TABLE fruit; CREATE TABLE fruit (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), "
               "QTY INTEGER); INSERT INTO fruit VALUES (1, 'apple', 3), (2, 'pear', 5);");
        dared::OTableController& r = open(u"fruit");
        c.change();
        EXPECT_TRUE(r.isModified());
        m_aDropAndAdd.clear();
        if (c.dropAndAdd)
            answerDropAndAdd(c.dropAndAdd);
        if (c.dropKey)
            ModalScript::PushAnswer(c.dropKey);
        r.Execute(dared::OTableController::ID_SAVE, {});
        settle();
        EXPECT_EQ(ModalScript::GetShown().size(), c.dropKey ? 1u : 0u);
        ASSERT_EQ(m_aDropAndAdd.size(), c.dropAndAdd ? 1u : 0u);
        // The offer says why: the table changes nothing but a name in place.
        if (c.dropAndAdd)
        {
            EXPECT_NE(m_aDropAndAdd[0].find(" | The type, length, decimals, entry required or "
                                            "auto value of the column \""),
                      std::string::npos)
                << m_aDropAndAdd[0];
        }
        EXPECT_EQ(columnsOf("fruit"), c.columns);
        EXPECT_EQ(sqlite("SELECT * FROM fruit ORDER BY rowid;"), c.rows);
        EXPECT_FALSE(r.isModified());
        // The design shows the table as it now is.
        Strings aNames;
        for (const auto& pRow : r.getRows())
            if (const dared::TableFieldDescription* p = pRow->GetActFieldDescr())
                aNames.push_back(utf8(p->GetName()));
        Strings aStored;
        for (const std::string& rColumn : c.columns)
            aStored.push_back(rColumn.substr(0, rColumn.find(' ')));
        EXPECT_EQ(aNames, aStored);
        ModalScript::Reset();
    }
}

// Drop and add agreed for a change the database then refuses (SQLite adds no column that
// takes no nulls to a table with rows): the column comes back as it was, without its data,
// and the save reports the database's refusal, not one of the restoring.
TEST_F(TableDesignTest, ARefusedAddBringsTheOldColumnBack)
{
    dared::OTableController& r = open(u"fruit");
    chooseOnPage(1, dared::FIELD_ROW_REQUIRED, 0);
    answerDropAndAdd(RET_YES);
    Strings aErrors;
    ModalScript::SetHandler(
        [&aErrors](const ModalRecord& rShown)
        {
            aErrors.push_back(utf8(rShown.aMessage));
            return short(RET_OK);
        });
    EXPECT_FALSE(r.saveTable(false));
    settle();
    EXPECT_EQ(m_aDropAndAdd.size(), 1u);
    ASSERT_EQ(aErrors.size(), 1u);
    EXPECT_NE(aErrors[0].find("Cannot add a NOT NULL column"), std::string::npos) << aErrors[0];
    EXPECT_EQ(columnsOf("fruit"),
              (Strings{"ID INTEGER 0 1", "QTY INTEGER 0 0", "NAME VARCHAR(20) 0 0"}));
    EXPECT_EQ(sqlite("SELECT * FROM fruit ORDER BY ID;"), "1|3|\n2|5|\n");
}

// The same changes where the driver rebuilds the table for a changed column (dBASE): the name,
// the length, or both change in place with the rows kept, nothing is offered
// as drop and add, and a deleted column goes; dbfread reads the files back.
TEST_F(TableDesignTest, ChangesToStoredColumnsAsDbaseTakesThem)
{
    const std::string aFolder = m_sDir + "/dbase";
    std::filesystem::create_directories(aFolder);
    registerSource(u"Files", u"qdbc:dbase:" + fileUrlOf(aFolder), "dbase.odb");
    struct Case
    {
        const char* what;
        std::function<void()> change;
        std::string fields; // name, type, length and decimals as dbfread reads them
        std::string rows;
    };
    const Case aCases[] = {
        {"rename", [this]() { typeName(0, "LABEL"); }, "LABEL C 20 0, QTY N 5 0",
         "apple 3, pear 5"},
        {"length", [this]() { typeOnPage(0, dared::FIELD_ROW_LENGTH, "30"); },
         "NAME C 30 0, QTY N 5 0", "apple 3, pear 5"},
        {"rename and length",
         [this]()
         {
             typeName(0, "LABEL");
             typeOnPage(0, dared::FIELD_ROW_LENGTH, "8");
         },
         "LABEL C 8 0, QTY N 5 0", "apple 3, pear 5"},
        {"delete",
         [this]()
         {
             editor().GoToRow(1);
             editor().deleteRows();
         },
         "NAME C 20 0", "apple, pear"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        close();
        rpttest::writeDbf(aFolder + "/fruit.dbf", {{"NAME", 'C', 20, 0}, {"QTY", 'N', 5, 0}},
                          {{"apple", "3"}, {"pear", "5"}});
        dared::OTableController& r = open(u"fruit", u"Files");
        EXPECT_TRUE(r.canAlterColumns());
        c.change();
        EXPECT_TRUE(r.isModified());
        r.Execute(dared::OTableController::ID_SAVE, {});
        settle();
        EXPECT_TRUE(m_aDropAndAdd.empty());
        EXPECT_TRUE(ModalScript::GetShown().empty());
        EXPECT_FALSE(r.isModified());
        close();
        std::string aOut;
        ASSERT_EQ(
            quortest::run({"/usr/bin/python3", "-c",
                           "import dbfread, sys\n"
                           "t = dbfread.DBF(sys.argv[1])\n"
                           "print(', '.join('%s %s %d %d' % (f.name, f.type, f.length, "
                           "f.decimal_count) for f in t.fields))\n"
                           "print(', '.join(' '.join(str(v) for v in r.values()) for r in t))\n",
                           aFolder + "/fruit.dbf"},
                          &aOut),
            0)
            << "install python3-dbfread: " << aOut;
        EXPECT_EQ(aOut, c.fields + "\n" + c.rows + "\n");
        ModalScript::Reset();
    }
    m_pDatabases->revokeDatabaseLocation(u"Files");
}

// Undo walks the design back: undoing every change leaves it not modified and Save disabled,
// redo makes it modified again; a deleted row comes back where it was.
TEST_F(TableDesignTest, UndoingEveryChangeLeavesTheDesignNotModified)
{
    dared::OTableController& r = open(u"fruit");
    EXPECT_FALSE(enabled(dared::OTableController::ID_SAVE));
    editor().GoToRow(1);
    editor().deleteRows();
    EXPECT_EQ(utf8(r.getRows()[1]->GetActFieldDescr()->GetName()), "QTY");
    chooseType(1, "double");
    EXPECT_TRUE(r.isModified());
    r.Execute(dared::OTableController::ID_UNDO, {});
    settle();
    EXPECT_EQ(r.getRows()[1]->GetActFieldDescr()->GetType(), DataType::INTEGER);
    EXPECT_TRUE(r.isModified());
    r.Execute(dared::OTableController::ID_UNDO, {});
    settle();
    EXPECT_EQ(utf8(r.getRows()[1]->GetActFieldDescr()->GetName()), "NAME");
    EXPECT_EQ(utf8(r.getRows()[2]->GetActFieldDescr()->GetName()), "QTY");
    EXPECT_FALSE(r.isModified());
    EXPECT_FALSE(enabled(dared::OTableController::ID_SAVE));
    r.Execute(dared::OTableController::ID_REDO, {});
    settle();
    EXPECT_TRUE(r.isModified());
    EXPECT_EQ(utf8(r.getRows()[1]->GetActFieldDescr()->GetName()), "QTY");
}

// A name erased in the name cell keeps the column until the cell is left with the name still
// empty: then the column goes, and one undo brings it back with its name, type and length.
TEST_F(TableDesignTest, AnErasedNameRemovesTheColumnOnlyWhenTheCellIsLeft)
{
    dared::OTableController& r = open(u"fruit");
    auto row1 = [&r]
    {
        const dared::TableFieldDescription* p = r.getRows()[1]->GetActFieldDescr();
        return p ? "'" + utf8(p->GetName()) + "' " + std::to_string(p->GetType()) + " " +
                       std::to_string(p->GetPrecision())
                 : std::string("empty");
    };
    typeName(1, "");
    EXPECT_EQ(row1(), "'' 12 20");
    typeName(1, "LABEL");
    EXPECT_EQ(row1(), "'LABEL' 12 20");
    typeName(1, "");
    editor().GoToRowColumnId(2, dared::FIELD_NAME);
    settle();
    EXPECT_EQ(row1(), "empty");
    r.Execute(dared::OTableController::ID_UNDO, {});
    settle();
    EXPECT_EQ(row1(), "'LABEL' 12 20");
    r.Execute(dared::OTableController::ID_REDO, {});
    settle();
    EXPECT_EQ(row1(), "empty");
}

// Undoing a new column's name from another of its cells takes the column back, and only that:
// the name it empties on the way is no erased name (which would remove the column again, as
// an undo step of its own, made while undoing).
TEST_F(TableDesignTest, UndoingANewColumnFromAnotherOfItsCellsTakesBackOnlyThat)
{
    dared::OTableController& r = open();
    typeName(0, "WEIGHT");
    editor().GoToRowColumnId(0, dared::FIELD_DESCR);
    settle();
    ASSERT_NE(r.getRows()[0]->GetActFieldDescr(), nullptr);
    r.Execute(dared::OTableController::ID_UNDO, {});
    settle();
    EXPECT_EQ(r.getRows()[0]->GetActFieldDescr(), nullptr);
    EXPECT_FALSE(enabled(dared::OTableController::ID_UNDO));
    r.Execute(dared::OTableController::ID_REDO, {});
    settle();
    const dared::TableFieldDescription* pField = r.getRows()[0]->GetActFieldDescr();
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(utf8(pField->GetName()), "WEIGHT");
}

// What the save refuses before anything reaches the database: a name twice (SQLite compares
// names without case), a cancelled key question, a cancelled name dialog.
TEST_F(TableDesignTest, RefusedSavesChangeNothing)
{
    struct Case
    {
        const char* what;
        Strings names;
        std::vector<short> answers;
        const char* tableName;
        size_t shown;
    };
    const Case aCases[] = {
        {"twice", {"Name", "NAME"}, {RET_OK}, "twice", 1},
        {"key cancelled", {"TEXT"}, {RET_CANCEL}, "cancelled", 1},
        {"no name", {"TEXT"}, {}, "", 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        dared::OTableController& r = open();
        for (size_t i = 0; i < c.names.size(); ++i)
            typeName(long(i), c.names[i]);
        for (short n : c.answers)
            ModalScript::PushAnswer(n);
        m_sNextName = c.tableName;
        EXPECT_FALSE(r.saveTable(false));
        EXPECT_EQ(ModalScript::GetShown().size(), c.shown);
        EXPECT_TRUE(r.isModified());
        EXPECT_EQ(sqlite("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"),
                  "fruit\n");
        ModalScript::Reset();
    }
}

// Closing asks only about what would be lost: an emptied stored table may be dropped, changed
// columns may be saved; a design without changes, or new and empty, closes at once.
TEST_F(TableDesignTest, ClosingAsksAboutWhatWouldBeLost)
{
    struct Case
    {
        const char* what;
        const char16_t* table;
        int deleteRows;   // rows deleted from the top
        const char* name; // typed into the first free row
        std::vector<short> answers;
        bool closes;
        const char* tables; // what sqlite3 lists afterwards
    };
    const Case aCases[] = {
        {"unchanged", u"fruit", 0, "", {}, true, "fruit\n"},
        {"new and empty", nullptr, 0, "", {}, true, "fruit\n"},
        {"emptied, dropped", u"fruit", 3, "", {RET_YES}, true, ""},
        {"emptied, kept", u"fruit", 3, "", {RET_NO}, true, "fruit\n"},
        {"emptied, cancelled", u"fruit", 3, "", {RET_CANCEL}, false, "fruit\n"},
        {"changed, not saved", u"fruit", 0, "COLOR", {RET_NO}, true, "fruit\n"},
        {"new, saved", nullptr, 0, "TEXT", {RET_YES, RET_NO}, true, "basket\nfruit\n"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        sqlite("DROP TABLE IF EXISTS basket; CREATE TABLE IF NOT EXISTS fruit (ID INTEGER "
               "PRIMARY KEY, NAME VARCHAR(20), QTY INTEGER);");
        dared::OTableController& r = open(c.table);
        for (int i = 0; i < c.deleteRows; ++i)
        {
            editor().GoToRow(0);
            editor().deleteRows();
        }
        if (*c.name)
            typeName(r.firstFreeRowIndex(), c.name);
        for (short n : c.answers)
            ModalScript::PushAnswer(n);
        EXPECT_EQ(r.suspend(true), c.closes);
        EXPECT_EQ(ModalScript::GetShown().size(), c.answers.size());
        EXPECT_EQ(sqlite("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"),
                  c.tables);
        ModalScript::Reset();
    }
}

// Resuming the window asks nothing, even with changes: only giving it up does.
TEST_F(TableDesignTest, ResumingAsksNothing)
{
    dared::OTableController& r = open(u"fruit");
    typeName(r.firstFreeRowIndex(), "SPARE");
    ASSERT_TRUE(r.isModified());
    EXPECT_TRUE(r.suspend(false));
    EXPECT_TRUE(ModalScript::GetShown().empty());
    EXPECT_TRUE(r.isModified());
}

// A row copied through the clipboard and pasted comes in behind the columns under a name of
// its own, with its type; undoing the paste takes it out again.
TEST_F(TableDesignTest, RowsTravelThroughTheClipboard)
{
    dared::OTableController& r = open(u"fruit");
    editor().GoToRow(1);
    ASSERT_TRUE(editor().canCopy());
    editor().copyRows();
    ASSERT_TRUE(editor().canPaste());
    editor().pasteClipboard();
    settle();
    const dared::TableFieldDescription* pPasted = r.getRows()[3]->GetActFieldDescr();
    ASSERT_NE(pPasted, nullptr);
    EXPECT_EQ(utf8(pPasted->GetName()), "NAME1");
    EXPECT_EQ(pPasted->GetType(), DataType::VARCHAR);
    EXPECT_EQ(pPasted->GetPrecision(), 20);
    EXPECT_TRUE(r.isModified());
    r.Execute(dared::OTableController::ID_UNDO, {});
    settle();
    EXPECT_EQ(r.getRows()[3]->GetActFieldDescr(), nullptr);
    EXPECT_FALSE(r.isModified());
}

// The row handle marks the current row with a triangle at its right, and only that row; the
// mark follows the cursor.
TEST_F(TableDesignTest, TheRowHandleMarksTheCurrentRow)
{
    open(u"fruit");
    dared::OTableEditorCtrl& rEditor = editor();
    const auto marked = [&](long nRow)
    {
        // Black pixels in the right half of the handle cell, where the key mark never is.
        const Rectangle aCell = rEditor.GetFieldRectPixel(nRow, dared::FIELD_HANDLE);
        const Point aFrom = m_pContainer->ScreenToOutputPixel(rEditor.OutputToScreenPixel(
            Point(aCell.Left() + aCell.GetWidth() / 2 + 1, aCell.Top() + 3)));
        Bitmap aShot = RenderWindow(*m_pContainer);
        Bitmap::ScopedReadAccess pAccess(aShot);
        int nBlack = 0;
        for (long y = aFrom.Y(); y < aFrom.Y() + aCell.GetHeight() - 6; ++y)
            for (long x = aFrom.X(); x < aFrom.X() + aCell.GetWidth() / 2 - 2; ++x)
            {
                const BitmapColor c = pAccess->GetColor(y, x);
                nBlack += RGB_COLORDATA(c.GetRed(), c.GetGreen(), c.GetBlue()) == COL_BLACK;
            }
        return nBlack > 5;
    };
    rEditor.GoToRow(1);
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(0));
    EXPECT_FALSE(marked(2));
    rEditor.GoToRow(2);
    EXPECT_TRUE(marked(2));
    EXPECT_FALSE(marked(1));
}

// Edit mode off: no cell can be edited and the commands that change the design are disabled;
// on again, the name cell edits.
TEST_F(TableDesignTest, EditModeSwitchesTheGridReadOnly)
{
    dared::OTableController& r = open(u"fruit");
    EXPECT_TRUE(enabled(dared::OTableController::ID_EDIT_DOC));
    r.Execute(dared::OTableController::ID_EDIT_DOC, {});
    settle();
    EXPECT_FALSE(r.isEditable());
    EXPECT_TRUE(editor().isReadOnly());
    editor().ActivateCell(0, dared::FIELD_NAME);
    EXPECT_FALSE(editor().IsEditing());
    EXPECT_FALSE(enabled(dared::OTableController::ID_SAVE_AS));
    r.Execute(dared::OTableController::ID_EDIT_DOC, {});
    settle();
    EXPECT_TRUE(r.isEditable());
    editor().ActivateCell(0, dared::FIELD_NAME);
    EXPECT_TRUE(editor().IsEditing());
    EXPECT_EQ(utf8(editor().getNameEdit().GetText()), "ID");
}

// A right click on the title of the name or the type column offers its width: the dialog's
// value (30 mm are 113 pixels) becomes the column's width; the description's title has no menu.
TEST_F(TableDesignTest, AColumnTitlesMenuSetsItsWidth)
{
    open(u"fruit");
    dared::OTableEditorCtrl& r = editor();
    const auto titleOf = [&](sal_uInt16 nColId)
    { return Point(r.GetFieldRectPixel(0, nColId).Center().X(), BrowseBox::TITLE_HEIGHT / 2); };
    for (sal_uInt16 nColId : {dared::FIELD_NAME, dared::FIELD_TYPE})
    {
        SCOPED_TRACE(nColId);
        ASSERT_NE(r.GetColumnWidth(nColId), 113);
        DialogScript::Push(
            [](Dialog& rDialog)
            {
                auto& rSize = dynamic_cast<dared::DlgSize&>(rDialog);
                if (rSize.GetStandardBox().IsChecked())
                    rSize.GetStandardBox().Click();
                rSize.GetValueField().SetValue(300, FUNIT_CM);
                rDialog.EndDialog(RET_OK);
            });
        PopupMenu::PushScriptedChoice(dared::COLUMN_WIDTH);
        r.Command(CommandEvent(titleOf(nColId), COMMAND_CONTEXTMENU, true));
        EXPECT_FALSE(DialogScript::HasPending());
        EXPECT_EQ(r.GetColumnWidth(nColId), 113);
    }
    int nMenus = 0;
    PopupMenu::SetScript(
        [&](PopupMenu&) -> sal_uInt16
        {
            ++nMenus;
            return 0;
        });
    r.Command(CommandEvent(titleOf(dared::FIELD_DESCR), COMMAND_CONTEXTMENU, true));
    PopupMenu::ResetScript();
    EXPECT_EQ(nMenus, 0);
}

// What a person tells of a column in the design (its description, a new row's default) is kept
// with the table in the database document: stored, the document read again gives the columns
// these properties, python3-odf reads them as the format has them, and the design shows them.
// A default of a number column is kept as the number its format reads.
TEST_F(TableDesignTest, DescriptionsAndDefaultsAreKeptInTheDocument)
{
    struct Field
    {
        long row;
        const char16_t* name;
        const char* type;
        const char* description;
        const char* typed; // into the default's row of the field's page
        orv::Any stored;
    };
    const Field aFields[] = {
        {1, u"LABEL", "varchar", "The fruit's name", "unnamed", orv::Any(OUString(u"unnamed"))},
        {2, u"QTY", "integer", "How many are left", "7", orv::Any(7.0)}};
    dared::OTableController& r = open();
    typeName(0, "ID");
    chooseType(0, "integer");
    setKey(0);
    dared::OFieldDescControl& rPage = editor().getFieldDescWin()->getGeneralPage();
    for (const Field& f : aFields)
    {
        typeName(f.row, utf8(f.name));
        chooseType(f.row, f.type);
        dared::OTableEditorCtrl& rEditor = editor();
        rEditor.GoToRowColumnId(f.row, dared::FIELD_DESCR);
        rEditor.ActivateCell(f.row, dared::FIELD_DESCR);
        rEditor.getDescriptionEdit().SetText(ou(f.description));
        rEditor.getDescriptionEdit().Modify();
        rEditor.handleCellChange(-1, dared::FIELD_DESCR);
        Window* pDefault = rPage.GetRowControl(dared::FIELD_ROW_DEFAULT);
        ASSERT_NE(pDefault, nullptr) << f.row;
        pDefault->GrabFocus();
        pDefault->SetText(ou(f.typed));
        rEditor.GrabFocus();
    }
    for (const Field& f : aFields)
    {
        const dared::TableFieldDescription* p = r.getRows()[size_t(f.row)]->GetActFieldDescr();
        EXPECT_EQ(utf8(p->GetDescription()), f.description);
        EXPECT_TRUE(p->GetControlDefault() == f.stored) << f.typed;
    }
    m_sNextName = "basket";
    r.Execute(dared::OTableController::ID_SAVE, {});
    settle();
    ASSERT_EQ(columnsOf("basket").size(), 3u);
    EXPECT_FALSE(r.isModified());
    storeDocumentAndClose(r);

    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c",
                             "import sys\n"
                             "from odf.opendocument import load\n"
                             "from odf.namespaces import DBNS, OFFICENS\n"
                             "d = load(sys.argv[1])\n"
                             "def walk(e):\n"
                             "    if e.qname == (DBNS, 'column'):\n"
                             "        a = e.attributes\n"
                             "        print(a.get((DBNS, 'name')), a.get((DBNS, 'description')),\n"
                             "              a.get((OFFICENS, 'value-type')),\n"
                             "              a.get((OFFICENS, 'string-value')),\n"
                             "              a.get((OFFICENS, 'value')))\n"
                             "    for k in e.childNodes:\n"
                             "        if k.nodeType == k.ELEMENT_NODE: walk(k)\n"
                             "walk(d.body)\n",
                             m_sDir + "/design.odb"},
                            &aOut),
              0)
        << "install python3-odf: " << aOut;
    EXPECT_EQ(aOut, "LABEL The fruit's name string unnamed None\n"
                    "QTY How many are left float None 7\n");

    const rtl::Reference<dataaccess::ODatabaseDocument> xStored =
        dataaccess::ODatabaseDocument::load(s_xContext, fileUrlOf(m_sDir + "/design.odb"), true);
    const orv::Reference<qdbcx::XTablesSupplier> xTables(
        xStored->getDataSource()->getConnection(OUString(), OUString()), orv::QUERY_THROW);
    orv::Reference<qdbcx::XColumnsSupplier> xTable;
    xTables->getTables()->getByName(u"basket") >>= xTable;
    ASSERT_TRUE(xTable.is());
    for (const Field& f : aFields)
    {
        orv::Reference<beans::XPropertySet> xColumn;
        xTable->getColumns()->getByName(f.name) >>= xColumn;
        ASSERT_TRUE(xColumn.is());
        ASSERT_TRUE(xColumn->getPropertySetInfo()->hasPropertyByName(u"HelpText"));
        EXPECT_EQ(utf8(xColumn->getPropertyValue(u"HelpText").get<OUString>()), f.description);
        EXPECT_TRUE(xColumn->getPropertyValue(u"ControlDefault") == f.stored) << f.typed;
    }
    xTable.clear();
    xStored->close();

    dared::OTableController& rAgain = open(u"basket");
    for (const Field& f : aFields)
    {
        const dared::TableFieldDescription* p = rAgain.getRows()[size_t(f.row)]->GetActFieldDescr();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(utf8(p->GetDescription()), f.description);
        EXPECT_TRUE(p->GetControlDefault() == f.stored) << f.typed;
        // The field's page shows the default as it was typed.
        editor().GoToRow(f.row);
        settle();
        Window* pDefault =
            editor().getFieldDescWin()->getGeneralPage().GetRowControl(dared::FIELD_ROW_DEFAULT);
        ASSERT_NE(pDefault, nullptr);
        EXPECT_EQ(utf8(pDefault->GetText()), f.typed);
    }
}

// The embedded HSQLDB's auto values are identity columns, which are the key: there a column
// leaving the key loses its auto value; the other kinds keep it.
TEST(TableDesignKinds, OnlyTheEmbeddedHsqldbTiesAutoValuesToTheKey)
{
    const std::pair<const char16_t*, bool> aCases[] = {
        {u"qdbc:embedded:hsqldb", true},
        {u"qdbc:odbc:design", false},
        {u"qdbc:mysql:odbc:shop", false},
        {u"qdbc:dbase:/tmp", false},
        {u"", false},
    };
    for (const auto& [pURL, bTied] : aCases)
        EXPECT_EQ(dared::autoValueNeedsPrimaryKey(pURL), bTied) << utf8(pURL);
}

// Unique column names count on from the base name past every name the design holds.
// The field page shows a column's default in its number format: the design has the data
// source's formats. A format chosen with the page's button is shown, saved with the table into
// the document (python3-odf reads its number style), read back by a fresh load of the document
// and shown again by a design opened on the table.
TEST_F(TableDesignTest, ANumberFormatIsShownSavedAndShownAgain)
{
    dared::OTableController& r = open();
    ASSERT_TRUE(r.getNumberFormatter().is()) << "the design has no number formatter";
    typeName(0, "ID");
    chooseType(0, "integer");
    setKey(0);
    typeName(1, "PRICE");
    chooseType(1, "integer");
    dared::OFieldDescControl& rPage = editor().getFieldDescWin()->getGeneralPage();
    Window* pDefault = rPage.GetRowControl(dared::FIELD_ROW_DEFAULT);
    ASSERT_NE(pDefault, nullptr);
    pDefault->GrabFocus();
    pDefault->SetText(u"1234");
    editor().GrabFocus();
    EXPECT_EQ(utf8(rPage.GetValueText(dared::FIELD_PROPERTY_FORMAT)), "1234");
    ASSERT_NE(rPage.GetFormatButton(), nullptr);
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto* pFormats = static_cast<QfxTabDialog&>(rDialog).GetTabPage(QID_PAGE_NUMBERFORMAT);
            ASSERT_NE(pFormats, nullptr);
            dynamic_cast<Edit*>(pFormats->FindChildById(1))->SetText(u"#,##0.00");
            for (sal_uInt16 i = 0; i < rDialog.GetChildCount(); ++i)
                if (auto* pOK = dynamic_cast<OKButton*>(rDialog.GetChild(i)))
                    return pOK->Click();
            FAIL() << "the dialog has no OK button";
        });
    rPage.GetFormatButton()->Click();
    EXPECT_EQ(utf8(rPage.GetValueText(dared::FIELD_PROPERTY_FORMAT)), "1,234.00");
    EXPECT_TRUE(r.isModified());

    m_sNextName = "basket";
    r.Execute(dared::OTableController::ID_SAVE, {});
    settle();
    ASSERT_EQ(columnsOf("basket").size(), 2u);
    storeDocumentAndClose(r);

    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", QUOR_ODB_DISPLAY, m_sDir + "/design.odb"}, &aOut),
              0)
        << "install python3-odf: " << aOut;
    EXPECT_NE(aOut.find("  column PRICE None default-cell-style-name=[('data-style', "
                        "'number-style[number(decimal-places=2,grouping=true,"
                        "min-integer-digits=1)]')]\n"),
              std::string::npos)
        << aOut;

    const rtl::Reference<dataaccess::ODatabaseDocument> xStored =
        dataaccess::ODatabaseDocument::load(s_xContext, fileUrlOf(m_sDir + "/design.odb"), true);
    const dataaccess::ObjectDisplaySettings aStored =
        xStored->getDataSource()->getDisplaySettings(dataaccess::DisplayedObject::Table, u"basket");
    const dataaccess::ColumnDisplaySettings* pPrice = aStored.findColumn(u"PRICE");
    ASSERT_NE(pPrice, nullptr);
    sal_Int32 nKey = -1;
    ASSERT_TRUE(pPrice->FormatKey >>= nKey);
    orv::Reference<com::tav::quor::util::XNumberFormatsSupplier> xFormats;
    xStored->getDataSource()->getPropertyValue(u"NumberFormatsSupplier") >>= xFormats;
    EXPECT_EQ(utf8(QvNumberFormatsSupplierObj::getImplementation(xFormats)
                       ->GetNumberFormatter()
                       ->GetFormatString(sal_uInt32(nKey))),
              "#,##0.00");
    xStored->close();

    open(u"basket");
    editor().GoToRow(1);
    settle();
    EXPECT_EQ(utf8(editor().getFieldDescWin()->getGeneralPage().GetValueText(
                  dared::FIELD_PROPERTY_FORMAT)),
              "1,234.00");
}

TEST_F(TableDesignTest, UniqueColumnNamesCountOn)
{
    open();
    typeName(0, "ID");
    typeName(1, "ID1");
    EXPECT_EQ(utf8(m_xDesign->makeUniqueColumnName(u"ID")), "ID2");
    EXPECT_EQ(utf8(m_xDesign->makeUniqueColumnName(u"NAME")), "NAME");
}

// The save-as dialog proposes a name no table has; a name the connection already has is
// refused with the reason while the dialog stays open, and the next name is the table's.
TEST_F(TableDesignTest, TheSaveAsDialogRefusesATakenName)
{
    dared::OTableController& r = open();
    typeName(0, "CODE");
    setKey(0);
    typeName(1, "LABEL");
    ModalScript::PushAnswer(RET_OK);
    answerSaveAs({"fruit", "crates"});
    EXPECT_TRUE(r.saveTable(false));
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_EQ(m_aProposals, (Strings{"Table1"}));
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_NE(utf8(ModalScript::GetShown()[0].aMessage).find("fruit"), std::string::npos)
        << utf8(ModalScript::GetShown()[0].aMessage);
    EXPECT_EQ(columnsOf("crates"), (Strings{"CODE varchar(50) 1 1", "LABEL varchar(50) 0 0"}));
    EXPECT_EQ(columnsOf("fruit"),
              (Strings{"ID INTEGER 0 1", "NAME VARCHAR(20) 0 0", "QTY INTEGER 0 0"}));
    EXPECT_EQ(utf8(r.getTableName()), "crates");
    EXPECT_TRUE(r.getTable().is());
    EXPECT_FALSE(r.isModified());
    EXPECT_EQ(utf8(r.getTitle()), "design.odb : crates");
}

// Save As of a stored table makes a new table with the same columns and key; the stored one
// stays, and the design goes on as the new table.
TEST_F(TableDesignTest, SaveAsOfAStoredTableMakesANewOne)
{
    dared::OTableController& r = open(u"fruit");
    answerSaveAs({"fruit2"});
    r.Execute(dared::OTableController::ID_SAVE_AS, {});
    settle();
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_EQ(m_aProposals, (Strings{"Table1"}));
    EXPECT_EQ(columnsOf("fruit2"),
              (Strings{"ID INTEGER 1 1", "NAME varchar(20) 0 0", "QTY INTEGER 0 0"}));
    EXPECT_EQ(sqlite("SELECT count(*) FROM fruit;"), "2\n");
    EXPECT_EQ(utf8(r.getTableName()), "fruit2");
    EXPECT_FALSE(r.isModified());
    // Cancelled, nothing is made.
    m_xDesign->setNameAsker({});
    DialogScript::Push([](Dialog& rDialog) { rDialog.EndDialog(RET_CANCEL); });
    EXPECT_FALSE(r.saveTable(true));
    EXPECT_EQ(sqlite("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"),
              "fruit\nfruit2\n");
}

// The designer over a PostgreSQL server the suite starts: a new design saved into a schema the
// save-as dialog offers, as psql lists it.
class TableDesignServerTest : public TableDesignTest
{
protected:
    static void SetUpTestSuite()
    {
        TableDesignTest::SetUpTestSuite();
        s_pPostgres = std::make_unique<odbctest::PostgresServer>();
        s_sServerError = odbctest::startServerForOdbc(*s_pPostgres);
        if (s_sServerError.empty())
            odbctest::serverSources(s_pPostgres.get(), nullptr).writeForProcess();
    }
    static void TearDownTestSuite()
    {
        s_pPostgres.reset();
        TableDesignTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        TableDesignTest::SetUp();
        ASSERT_EQ(s_sServerError, "") << "PostgreSQL could not start";
    }

    void TearDown() override
    {
        close();
        if (m_xServer.is())
            m_xServer->close();
        TableDesignTest::TearDown();
    }

    orv::Reference<qdbc::XConnection> server()
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:odbc:qpg";
        aSettings.User = ou(odbctest::testUser());
        m_xServerSource = new dataaccess::ODataSource(s_xContext, aSettings);
        m_xServer = m_xServerSource->getConnection(aSettings.User, ou(odbctest::testPassword()));
        return m_xServer;
    }

    std::string psql(const std::string& rSql)
    {
        std::string aOut;
        EXPECT_TRUE(s_pPostgres->psql("quordb", rSql, &aOut)) << rSql << ": " << aOut;
        return aOut;
    }

    static inline std::unique_ptr<odbctest::PostgresServer> s_pPostgres;
    static inline std::string s_sServerError;
    rtl::Reference<dataaccess::ODataSource> m_xServerSource;
    orv::Reference<qdbc::XConnection> m_xServer;
};

TEST_F(TableDesignServerTest, ANewDesignIsSavedIntoASchema)
{
    psql("DROP SCHEMA IF EXISTS stock CASCADE; CREATE SCHEMA stock; "
         "DROP TABLE IF EXISTS public.crates");
    const orv::Reference<qdbc::XConnection> xServer = server();
    ASSERT_TRUE(xServer.is());
    dared::OTableController& r = open(nullptr, nullptr, xServer);
    typeName(0, "CODE");
    setKey(0);
    typeName(1, "LABEL");
    answerSaveAs({"crates"}, u"stock");
    EXPECT_TRUE(r.saveTable(false));
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_EQ(m_aProposals, (Strings{"Table1"}));
    EXPECT_EQ(psql("SELECT c.column_name || ' ' || c.data_type || ' ' || "
                   "coalesce(c.character_maximum_length, 0) || ' ' || c.is_nullable FROM "
                   "information_schema.columns c WHERE c.table_schema = 'stock' AND "
                   "c.table_name = 'crates' ORDER BY c.ordinal_position"),
              "CODE character varying 50 NO\nLABEL character varying 50 YES\n");
    EXPECT_EQ(psql("SELECT kcu.column_name FROM information_schema.table_constraints tc JOIN "
                   "information_schema.key_column_usage kcu ON kcu.constraint_name = "
                   "tc.constraint_name AND kcu.table_schema = tc.table_schema WHERE "
                   "tc.constraint_type = 'PRIMARY KEY' AND tc.table_schema = 'stock' AND "
                   "tc.table_name = 'crates'"),
              "CODE\n");
    EXPECT_EQ(psql("SELECT table_schema FROM information_schema.tables WHERE table_name = "
                   "'crates'"),
              "stock\n");
    // The design is bound to the stored table under the name the tables know it by.
    EXPECT_EQ(utf8(r.getTableName()), "quordb.stock.crates");
    EXPECT_TRUE(r.getTable().is());
    EXPECT_FALSE(r.isNewTable());
    EXPECT_FALSE(r.isModified());

    // A second design under the same name in that schema is refused by the dialog.
    open(nullptr, nullptr, xServer);
    typeName(0, "OTHER");
    setKey(0);
    ModalScript::PushAnswer(RET_OK);
    m_aProposals.clear();
    answerSaveAs({"crates", "boxes"}, u"stock");
    EXPECT_TRUE(m_xDesign->saveTable(false));
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_EQ(ModalScript::GetShown().size(), 1u) << "the taken name is said";
    EXPECT_EQ(psql("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                   "'stock' ORDER BY table_name"),
              "boxes\ncrates\n");
}

// The lower pane's layout by its size: the help bar beside the properties when wide, below
// them when narrow and tall, hidden when narrow and short; the splitter at two thirds.
TEST_F(TableDesignTest, PanesAreLaidOutBySize)
{
    open();
    dared::OTableDesignView& rView = *m_xDesign->getDesignView();
    dared::OTableFieldDescWin& rDesc = *rView.GetDescWin();
    struct Case
    {
        Size size;
        bool shown;
        Rectangle help;
    };
    const Case aCases[] = {
        {Size(500, 200), false, Rectangle()},
        {Size(500, 300), true, Rectangle(Point(0, 200), Size(500, 100))},
        {Size(700, 300), true, Rectangle(Point(500, 26), Size(200, 274))},
    };
    for (const Case& c : aCases)
    {
        rDesc.SetSizePixel(c.size);
        EXPECT_EQ(rDesc.getHelpBar().IsVisible(), c.shown) << c.size.Width();
        if (c.shown)
        {
            EXPECT_EQ(
                Rectangle(rDesc.getHelpBar().GetPosPixel(), rDesc.getHelpBar().GetSizePixel()),
                c.help);
        }
    }
    dared::OTableBorderWindow& rBorder = *rView.GetBorderWindow();
    rBorder.GetSplitter().SetSplitPosPixel(50);
    rBorder.SetSizePixel(Size(400, 300));
    EXPECT_EQ(rBorder.GetSplitter().GetPosPixel().Y(), 195);
    EXPECT_EQ(rView.GetDescWin()->GetPosPixel().Y(), 198);
}

} // namespace
