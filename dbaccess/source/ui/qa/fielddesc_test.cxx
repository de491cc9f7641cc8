// The column editor over the column descriptors of real tables: a dBASE table written by
// python3-dbf and an SQLite table made by sqlite3, read through the office's drivers. For each
// kind of column the rows its type needs are shown, the values are those of the descriptor,
// and what the user changes is written back into the descriptor. The format dialog and the
// size dialog are answered by scripts.
#include <control/columncontrol.hxx>
#include <control/columncontrolwindow.hxx>
#include <dlg/dlgsize.hxx>
#include <control/propertyctrls.hxx>
#include <misc/windowtools.hxx>

#include <misc/dbuitools.hxx>
#include <dbcommon/dbconversion.hxx>
#include <dbcommon/qdbcx/objects.hxx>
#include <misc/moduledbu.hxx>

#include "dbfrontoffice.hxx"
#include "odbcservers.hxx"
#include "odbctest.hxx"
#include "runcommand.hxx"

#include <awtbridge/device.hxx>
#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/KeyEvent.hxx>
#include <com/tav/quor/awt/MouseEvent.hxx>
#include <com/tav/quor/awt/PaintEvent.hxx>
#include <com/tav/quor/awt/PosSize.hxx>
#include <com/tav/quor/awt/XKeyListener.hxx>
#include <com/tav/quor/awt/XMouseListener.hxx>
#include <com/tav/quor/awt/XPaintListener.hxx>
#include <com/tav/quor/awt/XView.hxx>
#include <com/tav/quor/awt/XPeerControl.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/awt/XWindowPeerProperties.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/io/XObjectInputStream.hxx>
#include <com/tav/quor/io/XObjectOutputStream.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <appframe/tabdlg.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/tabctrl.hxx>
#include <guikit/taskpanelist.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>
#include <uitools/editbrowsebox.hxx>
#include <itemstore/numformat.hxx>
#include <shapekit/cellformat.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

namespace
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using quortest::fileUrlOf;
using quortest::utf8;
using rtl::OUString;

constexpr char SQLITE_DRIVER[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

class ColumnEditorTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("columneditor", DATAACCESS_DEFAULTS_QCD,
                    {u"libdbasedrv.so", u"libodbcdrv.so", u"libnumberformats.so"});
        if (!s_pDir)
            return;
        writeOdbcConfig(0);
    }

    /** The ODBC data sources of the tests (the MariaDB server's when nMariaPort is set). */
    static void writeOdbcConfig(int nMariaPort)
    {
        odbctest::OdbcConfig aConfig;
        aConfig.addDriver("SQLite3", SQLITE_DRIVER);
        aConfig.addSource("Columns", "SQLite3", {{"Database", s_pDir->file("columns.db")}});
        aConfig.addSource("Flags", "SQLite3", {{"Database", s_pDir->file("flags.db")}});
        if (nMariaPort)
        {
            aConfig.drivers += odbctest::serverOdbcDriverSections();
            aConfig.addSource("Stock", "MariaDB", odbctest::mariadbSettings(nMariaPort));
        }
        aConfig.writeForProcess();
    }

    /** Makes the SQLite database by the sqlite3 tool. */
    static void sqlite(const std::string& rFile, const char* pSql)
    {
        ASSERT_TRUE(std::filesystem::exists(SQLITE_DRIVER))
            << "the SQLite ODBC driver is not installed (install libsqliteodbc)";
        std::string sOut;
        ASSERT_EQ(quortest::run({"sqlite3", s_pDir->file(rFile), pSql}, &sOut), 0)
            << "install sqlite3: " << sOut;
    }
    void SetUp() override { DialogScript::Reset(); }
    void TearDown() override { DialogScript::Reset(); }

    orv::Reference<qdbc::XConnection> connect(const OUString& rURL, const std::string& rUser = {},
                                              const std::string& rPassword = {})
    {
        orv::Reference<qdbc::XDriverManager> xManager(
            s_xORB->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        std::vector<beans::PropertyValue> aInfo;
        if (!rUser.empty())
        {
            aInfo.push_back(quortest::arg(u"user", orv::Any(quortest::ou(rUser))));
            aInfo.push_back(quortest::arg(u"password", orv::Any(quortest::ou(rPassword))));
        }
        const orv::Reference<qdbc::XConnection> xConnection = xManager->getConnectionWithInfo(
            rURL, orv::Sequence<beans::PropertyValue>(aInfo.data(), sal_Int32(aInfo.size())));
        orv::Reference<qdbcx::XDataDefinitionSupplier> xDefinitions(
            orv::Reference<qdbc::XDriverAccess>(xManager, orv::QUERY_THROW)->getDriverByURL(rURL),
            orv::QUERY);
        // the tables close their files when the catalog goes: it lives as long as the test
        if (xDefinitions.is())
            m_xCatalog = xDefinitions->getDataDefinitionByConnection(xConnection);
        return xConnection;
    }

    /** The columns of a table as the connection's metadata describes them, for a driver
        without a catalog: name, type, size, scale and nullability; the columns named in
        rAutoIncrement are auto-increment columns. */
    static std::map<std::string, std::unique_ptr<dared::TableFieldDescription>>
    metadataColumns(const orv::Reference<qdbc::XConnection>& xConnection,
                    const dared::TypeInfoMap& rTypes, const OUString& rTable,
                    const std::vector<std::string>& rAutoIncrement = {})
    {
        std::map<std::string, std::unique_ptr<dared::TableFieldDescription>> aColumns;
        const orv::Reference<qdbc::XResultSet> xColumns =
            xConnection->getMetaData()->getColumns(orv::Any(), u"%", rTable, u"%");
        const orv::Reference<qdbc::XRow> xRow(xColumns, orv::QUERY_THROW);
        while (xColumns->next())
        {
            auto pField = std::make_unique<dared::TableFieldDescription>();
            const OUString sName = xRow->getString(4);
            const sal_Int32 nType = xRow->getInt(5);
            const OUString sTypeName = xRow->getString(6);
            const sal_Int32 nSize = xRow->getInt(7);
            const sal_Int32 nScale = xRow->getInt(9);
            bool bForced = false;
            const bool bAuto = std::find(rAutoIncrement.begin(), rAutoIncrement.end(),
                                         utf8(sName)) != rAutoIncrement.end();
            pField->AssignTypeInfo(dared::GetTypeInfoFromType(rTypes, nType, sTypeName, u"x", nSize,
                                                              nScale, bAuto, bForced));
            pField->SetAutoIncrement(bAuto);
            pField->SetName(sName);
            pField->SetPrecision(nSize);
            pField->SetScale(nScale);
            pField->SetIsNullable(xRow->getInt(11));
            aColumns[utf8(sName)] = std::move(pField);
        }
        return aColumns;
    }

    /** A writable descriptor of every column of the table, by name. */
    std::map<std::string, orv::Reference<beans::XPropertySet>> descriptors(const OUString& rTable)
    {
        std::map<std::string, orv::Reference<beans::XPropertySet>> aColumns;
        const orv::Reference<qdbcx::XTablesSupplier>& xTables = m_xCatalog;
        EXPECT_TRUE(xTables.is());
        orv::Reference<qdbcx::XColumnsSupplier> xTable(xTables->getTables()->getByName(rTable),
                                                       orv::QUERY_THROW);
        const orv::Reference<container::XNameAccess> xColumns = xTable->getColumns();
        for (const OUString& rName : xColumns->getElementNames())
        {
            orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(xColumns->getByName(rName),
                                                                   orv::QUERY_THROW);
            aColumns[utf8(rName)] = xFactory->createDataDescriptor();
        }
        return aColumns;
    }

    /** The rows shown, as their ids in order. */
    static std::string shownRows(const dared::OFieldDescControl& rPage)
    {
        std::string s;
        for (sal_uInt16 nRow = 0; nRow < dared::FIELD_ROW_COUNT; ++nRow)
            if (rPage.GetRowControl(nRow))
                s += (s.empty() ? "" : " ") + std::to_string(nRow);
        return s;
    }

    /** The column as the table designer has it: its descriptor with the connection's type. */
    static std::unique_ptr<dared::TableFieldDescription>
    field(const dared::OFieldDescControl& rWindow,
          const orv::Reference<beans::XPropertySet>& xColumn)
    {
        auto pField = std::make_unique<dared::TableFieldDescription>(xColumn);
        OUString sTypeName;
        xColumn->getPropertyValue(u"TypeName") >>= sTypeName;
        bool bForced = false;
        pField->AssignTypeInfo(dared::GetTypeInfoFromType(
            rWindow.GetTypeInfoMap(), pField->GetType(), sTypeName, u"x", pField->GetPrecision(),
            pField->GetScale(), pField->IsAutoIncrement(), bForced));
        return pField;
    }

    orv::Reference<qdbcx::XTablesSupplier> m_xCatalog;
    WorkWindow maFrame{nullptr};
};

// Leaves the list box's row as a user does: focus in, choose, focus out.
void chooseEntry(dared::OFieldDescControl& rPage, sal_uInt16 nRow, sal_uInt16 nPos)
{
    auto* pList = dynamic_cast<dared::OPropListBoxCtrl*>(rPage.GetRowControl(nRow));
    ASSERT_NE(nullptr, pList) << "row " << nRow;
    pList->GrabFocus();
    pList->SelectEntryPos(nPos);
    pList->Select();
    rPage.GetRowControl(dared::FIELD_ROW_TYPE)->GrabFocus();
}

void typeInto(dared::OFieldDescControl& rPage, sal_uInt16 nRow, const OUString& rText)
{
    Window* pEdit = rPage.GetRowControl(nRow);
    ASSERT_NE(nullptr, pEdit) << "row " << nRow;
    pEdit->GrabFocus();
    pEdit->SetText(rText);
    rPage.GetRowControl(dared::FIELD_ROW_TYPE)->GrabFocus();
}

// The page as the table designer hosts it: every row, over a connection's types and the
// default number formats; it counts the changes it is told of.
class DesignPage : public dared::OFieldDescControl
{
public:
    DesignPage(Window* pParent, dared::OTableDesignHelpBar* pHelpBar,
               const orv::Reference<qdbc::XConnection>& xConnection,
               const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory)
        : OFieldDescControl(pParent, pHelpBar), m_xConnection(xConnection)
    {
        dared::FillTypeInfo(xConnection, dared::ModuleResString(19568), m_aTypes, m_aPositions);
        m_xFormatter = dared::CreateConnectionNumberFormatter(xConnection, xFactory);
    }
    ~DesignPage() override { HideAllRows(); }

    orv::Reference<com::tav::quor::util::XNumberFormatter> GetFormatter() override
    {
        return m_xFormatter;
    }
    com::tav::quor::lang::Locale GetLocale() const override { return {u"en", u"US", u""}; }
    void NotifyValueChanged(sal_Int32, sal_uInt16 nValueId) override
    {
        aNotified.push_back(nValueId);
    }
    void MarkModified(bool bModified) override { nModified += bModified ? 1 : 0; }
    const dared::TypeInfoMap& GetTypeInfoMap() const override { return m_aTypes; }
    dared::TOTypeInfoSP GetTypeInfoAt(sal_Int32 nPos) const override
    {
        return nPos < 0 || size_t(nPos) >= m_aPositions.size() ? nullptr
                                                               : m_aPositions[nPos]->second;
    }
    bool IsReadOnly() const override { return bReadOnly; }
    bool AllowsAutoIncrementStatement() const override { return false; }
    OUString GetAutoIncrementStatement() const override { return OUString(); }
    orv::Reference<qdbc::XDatabaseMetaData> GetDatabaseMetaData() override
    {
        return m_xConnection->getMetaData();
    }
    orv::Reference<qdbc::XConnection> GetConnection() override { return m_xConnection; }

    std::vector<sal_uInt16> aNotified;
    int nModified = 0;
    bool bReadOnly = false;

private:
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<com::tav::quor::util::XNumberFormatter> m_xFormatter;
    dared::TypeInfoMap m_aTypes;
    dared::TypeInfoPositions m_aPositions;
};

// Presses the dialog's OK button, as the user does.
void pressOK(Dialog& rDialog)
{
    for (sal_uInt16 i = 0; i < rDialog.GetChildCount(); ++i)
        if (auto* pOK = dynamic_cast<OKButton*>(rDialog.GetChild(i)))
            return pOK->Click();
    FAIL() << "the dialog has no OK button";
}

} // namespace

TEST_F(ColumnEditorTest, DbaseColumnsShowTheRowsTheirTypesNeedAndTakeChanges)
{
    ASSERT_TRUE(s_xContext.is());
    const std::string sFolder = s_pDir->file("dbase");
    std::filesystem::create_directories(sFolder);
    std::string sOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c",
                             "import dbf, sys\n"
                             "t = dbf.Table(sys.argv[1] + '/parts.dbf',\n"
                             "  'NAME C(20); QTY N(8,2); MADE D; OK L; NOTE M',\n"
                             "  dbf_type='db3')\n"
                             "t.open(dbf.READ_WRITE)\n"
                             "t.append(('bolt', 3.5, None, True, 'x'))\n"
                             "t.close()\n",
                             sFolder},
                            &sOut),
              0)
        << "install python3-dbf: " << sOut;

    const orv::Reference<qdbc::XConnection> xConnection =
        connect(u"qdbc:dbase:" + fileUrlOf(sFolder));
    ASSERT_TRUE(xConnection.is());
    auto aColumns = descriptors(u"parts");
    ASSERT_EQ(aColumns.size(), 5u);

    dared::OColumnControlWindow aWindow(&maFrame, s_xORB);
    aWindow.SetPosSizePixel(Point(0, 0), Size(360, 400));
    aWindow.SetConnection(xConnection);
    maFrame.Show();
    aWindow.Show();

    // The rows by kind: the length for text, precision and scale for decimals, the boolean
    // default for a logical field (and its type's precision of 1); never the default value,
    // format or name rows, and no required row: dBASE has no NOT NULL columns.
    struct Case
    {
        const char* column;
        const char* rows;
        const char* type;
    };
    const Case aCases[] = {
        {"NAME", "2 10", "Text [ VARCHAR ]"},     {"QTY", "4 5 10", "Decimal [ DECIMAL ]"},
        {"MADE", "10", "Date [ DATE ]"},          {"OK", "4 8 10", "Yes/No [ BOOLEAN ]"},
        {"NOTE", "2 10", "Memo [ LONGVARCHAR ]"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.column);
        auto pField = field(aWindow, aColumns.at(c.column));
        aWindow.DisplayColumn(pField.get());
        EXPECT_EQ(shownRows(aWindow), c.rows);
        EXPECT_EQ(utf8(aWindow.GetValueText(dared::FIELD_PROPERTY_TYPE)), c.type);
        // the length row shows the size the driver gives the column
        sal_Int32 nSize = 0;
        aColumns.at(c.column)->getPropertyValue(u"Precision") >>= nSize;
        if (aWindow.GetRowControl(dared::FIELD_ROW_LENGTH))
            EXPECT_EQ(utf8(aWindow.GetValueText(dared::FIELD_PROPERTY_LENGTH)),
                      std::to_string(nSize));
        else
            EXPECT_EQ(utf8(aWindow.GetValueText(dared::FIELD_PROPERTY_LENGTH)), "");
        aWindow.DisplayColumn(nullptr);
        EXPECT_EQ(shownRows(aWindow), "");
    }

    // A decimal's precision and scale come from the descriptor and go back into it.
    auto pQty = field(aWindow, aColumns.at("QTY"));
    aWindow.DisplayColumn(pQty.get());
    sal_Int32 nPrecision = 0, nScale = 0;
    aColumns.at("QTY")->getPropertyValue(u"Precision") >>= nPrecision;
    EXPECT_EQ(utf8(aWindow.GetValueText(dared::FIELD_PROPERTY_PRECISION)),
              std::to_string(nPrecision));
    EXPECT_EQ(utf8(aWindow.GetValueText(dared::FIELD_PROPERTY_SCALE)), "2");
    typeInto(aWindow, dared::FIELD_ROW_PRECISION, u"12");
    typeInto(aWindow, dared::FIELD_ROW_SCALE, u"3");
    aColumns.at("QTY")->getPropertyValue(u"Precision") >>= nPrecision;
    aColumns.at("QTY")->getPropertyValue(u"Scale") >>= nScale;
    EXPECT_EQ(nPrecision, 12);
    EXPECT_EQ(nScale, 3);

    // A text's length likewise.
    auto pName = field(aWindow, aColumns.at("NAME"));
    aWindow.DisplayColumn(pName.get());
    typeInto(aWindow, dared::FIELD_ROW_LENGTH, u"40");
    aColumns.at("NAME")->getPropertyValue(u"Precision") >>= nPrecision;
    EXPECT_EQ(nPrecision, 40);

    // Choosing another type applies it at once: a date column becomes a text column.
    auto pMade = field(aWindow, aColumns.at("MADE"));
    aWindow.DisplayColumn(pMade.get());
    auto* pTypes = dynamic_cast<ListBox*>(aWindow.GetRowControl(dared::FIELD_ROW_TYPE));
    ASSERT_NE(nullptr, pTypes);
    chooseEntry(aWindow, dared::FIELD_ROW_TYPE, pTypes->GetEntryPos(OUString(u"Text [ VARCHAR ]")));
    sal_Int32 nType = 0;
    aColumns.at("MADE")->getPropertyValue(u"Type") >>= nType;
    EXPECT_EQ(nType, 12);
    EXPECT_EQ(shownRows(aWindow), "2 10");

    // The page is in its window's task pane list while it shows a column.
    EXPECT_TRUE(GetTaskPaneList(&aWindow)->IsInList(&aWindow));
    aWindow.DisplayColumn(nullptr);
    EXPECT_FALSE(GetTaskPaneList(&aWindow)->IsInList(&aWindow));
    EXPECT_FALSE(aWindow.GetShownTypeInfo());
}

TEST_F(ColumnEditorTest, BooleanDefaultOffersTheUndefinedEntryOnlyWhileNullsAreAllowed)
{
    ASSERT_TRUE(s_xContext.is());
    sqlite("flags.db", "CREATE TABLE flags (ok BIT)");
    const orv::Reference<qdbc::XConnection> xConnection = connect(u"qdbc:odbc:Flags");
    ASSERT_TRUE(xConnection.is());
    dared::OColumnControlWindow aWindow(&maFrame, s_xORB);
    aWindow.SetPosSizePixel(Point(0, 0), Size(360, 300));
    aWindow.SetConnection(xConnection);

    auto aColumns = metadataColumns(xConnection, aWindow.GetTypeInfoMap(), u"flags");
    ASSERT_EQ(aColumns.size(), 1u);
    dared::TableFieldDescription* pField = aColumns.at("ok").get();
    aWindow.DisplayColumn(pField);
    auto* pBool = dynamic_cast<ListBox*>(aWindow.GetRowControl(dared::FIELD_ROW_BOOL_DEFAULT));
    ASSERT_NE(nullptr, pBool);
    ASSERT_TRUE(aWindow.GetRowControl(dared::FIELD_ROW_REQUIRED));
    EXPECT_EQ(pBool->GetEntryCount(), 3);
    EXPECT_EQ(utf8(pBool->GetSelectEntry()), "<not defined>");

    // "Entry required: yes" drops the undefined entry, "no" brings it back, once.
    chooseEntry(aWindow, dared::FIELD_ROW_REQUIRED, 0);
    EXPECT_EQ(pBool->GetEntryCount(), 2);
    EXPECT_EQ(utf8(pBool->GetSelectEntry()), "No");
    chooseEntry(aWindow, dared::FIELD_ROW_REQUIRED, 1);
    chooseEntry(aWindow, dared::FIELD_ROW_REQUIRED, 0);
    chooseEntry(aWindow, dared::FIELD_ROW_REQUIRED, 1);
    EXPECT_EQ(pBool->GetEntryCount(), 3);

    // "Yes" as the default is stored as "1", and the required entry makes it NOT NULL.
    chooseEntry(aWindow, dared::FIELD_ROW_REQUIRED, 0);
    pBool->GrabFocus();
    pBool->SelectEntry(u"Yes");
    aWindow.GetRowControl(dared::FIELD_ROW_TYPE)->GrabFocus();
    aWindow.StoreColumn(pField);
    OUString sDefault;
    pField->GetControlDefault() >>= sDefault;
    EXPECT_EQ(utf8(sDefault), "1");
    EXPECT_FALSE(pField->IsNullable());
    aWindow.DisplayColumn(nullptr);
}

TEST_F(ColumnEditorTest, SqliteColumnsThroughOdbcAndTheEditorAsAPicture)
{
    ASSERT_TRUE(s_xContext.is());
    sqlite("columns.db", "CREATE TABLE items (id INTEGER NOT NULL, label VARCHAR(30), "
                         "price DOUBLE, added DATE)");
    const orv::Reference<qdbc::XConnection> xConnection = connect(u"qdbc:odbc:Columns");
    ASSERT_TRUE(xConnection.is());

    dared::OColumnControlWindow aWindow(&maFrame, s_xORB);
    aWindow.SetPosSizePixel(Point(0, 0), Size(360, 260));
    aWindow.SetConnection(xConnection);
    auto aColumns = metadataColumns(xConnection, aWindow.GetTypeInfoMap(), u"items");
    ASSERT_EQ(aColumns.size(), 4u);
    maFrame.SetPosSizePixel(Point(0, 0), Size(360, 260));
    maFrame.Show();
    aWindow.Show();

    // Positions outside the type list have no type; the fallback type is OTHER, named by the
    // type names' last entry.
    EXPECT_FALSE(aWindow.GetTypeInfoAt(-1));
    EXPECT_FALSE(aWindow.GetTypeInfoAt(sal_Int32(aWindow.GetTypeInfoMap().size())));
    EXPECT_TRUE(aWindow.GetTypeInfoAt(0));
    EXPECT_EQ(aWindow.GetFallbackTypeInfo()->nType, 1111);
    EXPECT_EQ(utf8(aWindow.GetFallbackTypeInfo()->aUIName), "Other");
    EXPECT_EQ(aWindow.GetFallbackTypeInfo(), aWindow.GetFallbackTypeInfo());
    {
        dared::OColumnControlWindow aUnconnected(&maFrame, s_xORB);
        EXPECT_FALSE(aUnconnected.GetFormatter().is());
        EXPECT_FALSE(aUnconnected.GetDatabaseMetaData().is());
        aUnconnected.DisplayColumn(nullptr);
        aUnconnected.DisplayColumn(nullptr);
        EXPECT_EQ(shownRows(aUnconnected), "");
        EXPECT_FALSE(aUnconnected.IsRegistered());
    }

    // A required integer and a nullable text: the required row tells them apart.
    aWindow.DisplayColumn(aColumns.at("id").get());
    EXPECT_EQ(utf8(aWindow.GetValueText(dared::FIELD_PROPERTY_REQUIRED)), "Yes");
    dared::TableFieldDescription* pLabel = aColumns.at("label").get();
    aWindow.DisplayColumn(pLabel);
    EXPECT_EQ(utf8(aWindow.GetValueText(dared::FIELD_PROPERTY_REQUIRED)), "No");
    EXPECT_TRUE(aWindow.GetRowControl(dared::FIELD_ROW_LENGTH));
    EXPECT_EQ(utf8(aWindow.GetValueText(dared::FIELD_PROPERTY_LENGTH)), "30");

    // Making the text required writes NOT NULL into its description.
    chooseEntry(aWindow, dared::FIELD_ROW_REQUIRED, 0);
    EXPECT_FALSE(pLabel->IsNullable());

    const std::string sPng = s_pDir->file("columneditor.png");
    ASSERT_TRUE(RenderWindowToPNG(maFrame, quortest::ou(sPng)));
    if (const char* pKeep = std::getenv("QUOR_KEEP_PNG"))
        std::filesystem::copy_file(sPng, pKeep, std::filesystem::copy_options::overwrite_existing);
}

TEST(ColumnFormatDialogTest, ATextColumnGetsTheTextFormatAndTheChosenAlignment)
{
    DialogScript::Reset();
    QvNumberFormatter aFormatter;
    const sal_Int32 nNumber = sal_Int32(aFormatter.GetStandardFormat(16));
    const sal_Int32 nText = sal_Int32(aFormatter.GetStandardFormat(256));
    ASSERT_NE(nNumber, nText);

    struct Case
    {
        sal_Int32 nType;
        bool bHasFormat;
        sal_uInt16 nExpectedFlags;
        sal_uInt16 nPages;
        sal_Int32 nExpectedKey;
    };
    const Case aCases[] = {
        {12, true, 0x06, 2, nText},   // VARCHAR: the text format replaces a number format
        {4, true, 0x06, 2, nNumber},  // INTEGER keeps its number format
        {4, false, 0x04, 1, nNumber}, // without a format only the alignment page
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nType);
        sal_Int32 nKey = nNumber;
        sal_uInt16 nJustify = QVX_HOR_JUSTIFY_LEFT;
        sal_uInt16 nFlags = 0;
        sal_uInt16 nPageCount = 0;
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                auto& rTabs = *static_cast<TabDialog&>(rDialog).GetTabControl();
                nPageCount = rTabs.GetPageCount();
                // the alignment page, as the user clicks its tab: "Right"
                EXPECT_EQ(rTabs.GetPageId(0),
                          c.bHasFormat ? QID_PAGE_NUMBERFORMAT : QID_PAGE_ALIGNMENT);
                rTabs.SelectTabPage(QID_PAGE_ALIGNMENT);
                auto* pPage = static_cast<QfxTabDialog&>(rDialog).GetTabPage(QID_PAGE_ALIGNMENT);
                ASSERT_NE(nullptr, pPage);
                auto* pList = dynamic_cast<ListBox*>(pPage->FindChildById(1));
                ASSERT_NE(nullptr, pList);
                pList->SelectEntryPos(3);
                pressOK(rDialog);
            });
        EXPECT_TRUE(dared::RunColumnFormatDialog(nullptr, &aFormatter, c.nType, nKey, nJustify,
                                                 nFlags, c.bHasFormat));
        EXPECT_EQ(nFlags, c.nExpectedFlags);
        EXPECT_EQ(nPageCount, c.nPages);
        EXPECT_EQ(nKey, c.nExpectedKey);
        EXPECT_EQ(nJustify, QVX_HOR_JUSTIFY_RIGHT);
    }

    // A format code typed on the format page becomes the key; cancel changes nothing.
    sal_Int32 nKey = nNumber;
    sal_uInt16 nJustify = QVX_HOR_JUSTIFY_CENTER;
    sal_uInt16 nFlags = 0;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pPage = static_cast<QfxTabDialog&>(rDialog).GetTabPage(QID_PAGE_NUMBERFORMAT);
            ASSERT_NE(nullptr, pPage);
            auto* pCode = dynamic_cast<Edit*>(pPage->FindChildById(1));
            ASSERT_NE(nullptr, pCode);
            pCode->SetText(u"0.000");
            pressOK(rDialog);
        });
    EXPECT_TRUE(
        dared::RunColumnFormatDialog(nullptr, &aFormatter, 8, nKey, nJustify, nFlags, true));
    EXPECT_EQ(utf8(aFormatter.GetFormatString(sal_uInt32(nKey))), "0.000");
    EXPECT_EQ(utf8(aFormatter.GetOutputString(1234.56789, sal_uInt32(nKey))), "1234.568");
    EXPECT_EQ(nJustify, QVX_HOR_JUSTIFY_CENTER);

    const sal_Int32 nBefore = nKey;
    DialogScript::Push([](Dialog& rDialog) { rDialog.EndDialog(RET_CANCEL); });
    EXPECT_FALSE(
        dared::RunColumnFormatDialog(nullptr, &aFormatter, 8, nKey, nJustify, nFlags, true));
    EXPECT_EQ(nKey, nBefore);
}

TEST(SizeDialogTest, TheStandardBoxStandsForTheStandardSize)
{
    DialogScript::Reset();
    struct Case
    {
        sal_Int32 nValue;
        bool bRow;
        sal_Int32 nAlternative;
        bool bUncheck;
        sal_Int32 nExpected;
    };
    const Case aCases[] = {
        {-1, true, -1, true, 45},    // unchecking shows the row standard
        {-1, false, -1, true, 227},  // and the column standard
        {-1, false, 300, true, 300}, // or the alternative standard
        {-1, true, -1, false, -1},   // checked: -1 whatever the field shows
        {120, false, -1, false, 120},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nValue);
        dared::DlgSize aDlg(nullptr, c.nValue, c.bRow, c.nAlternative);
        EXPECT_EQ(aDlg.GetStandardBox().IsChecked(), c.nValue == -1);
        EXPECT_EQ(aDlg.GetValueField().IsEnabled(), c.nValue != -1);
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                auto& rSize = static_cast<dared::DlgSize&>(rDialog);
                if (c.bUncheck)
                    rSize.GetStandardBox().Click();
                rDialog.EndDialog(RET_OK);
            });
        EXPECT_EQ(aDlg.Execute(), RET_OK);
        EXPECT_EQ(aDlg.GetValue(), c.nExpected);
    }
}

TEST_F(ColumnEditorTest, DefaultValuesShowInTheColumnsFormatAndAreStoredAsValues)
{
    ASSERT_TRUE(s_xContext.is());
    const std::string sFolder = s_pDir->file("design");
    std::filesystem::create_directories(sFolder);
    std::string sOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c",
                             "import dbf, sys\n"
                             "t = dbf.Table(sys.argv[1] + '/orders.dbf',\n"
                             "  'CODE C(10); AMOUNT N(10,2); DUE D', dbf_type='db3')\n"
                             "t.open(dbf.READ_WRITE)\n"
                             "t.close()\n",
                             sFolder},
                            &sOut),
              0)
        << "install python3-dbf: " << sOut;
    const orv::Reference<qdbc::XConnection> xConnection =
        connect(u"qdbc:dbase:" + fileUrlOf(sFolder));
    ASSERT_TRUE(xConnection.is());
    auto aColumns = descriptors(u"orders");

    dared::OTableDesignHelpBar aHelp(&maFrame);
    DesignPage aPage(&maFrame, &aHelp, xConnection, s_xORB);
    ASSERT_TRUE(aPage.GetFormatter().is());
    aHelp.SetPosSizePixel(Point(0, 300), Size(480, 40));
    aPage.SetPosSizePixel(Point(0, 0), Size(480, 300));
    maFrame.SetPosSizePixel(Point(0, 0), Size(480, 340));
    maFrame.Show();
    aPage.Show();
    aHelp.Show();

    // A date's default of 45000 days after 12/30/1899 shows in the date format (Python's
    // datetime: 2023-03-15); a date typed there is stored as its day number again.
    auto pDue = field(aPage, aColumns.at("DUE"));
    pDue->SetControlDefault(orv::Any(45000.0));
    aPage.DisplayColumn(pDue.get());
    EXPECT_EQ(shownRows(aPage), "0 6 9 10");
    EXPECT_EQ(utf8(aPage.GetValueText(dared::FIELD_PROPERTY_DEFAULT)), "03/15/23");
    EXPECT_EQ(utf8(aPage.GetValueText(dared::FIELD_PROPERTY_COLUMNNAME)), "DUE");
    typeInto(aPage, dared::FIELD_ROW_DEFAULT, u"03/16/2023");
    aPage.StoreColumn(pDue.get());
    double fDays = 0;
    ASSERT_TRUE(pDue->GetControlDefault() >>= fDays);
    EXPECT_EQ(fDays, 45001.0);

    // Values are kept from the standard null date whatever date the formatter counts from:
    // with 1/1/1904 (1462 days later, Python's datetime) the same default shows the same day.
    const orv::Reference<beans::XPropertySet> xSettings(
        aPage.GetFormatter()->getNumberFormatsSupplier(), orv::QUERY_THROW);
    com::tav::quor::util::Date aNull;
    aNull.Day = 1;
    aNull.Month = 1;
    aNull.Year = 1904;
    xSettings->setPropertyValue(u"NullDate", orv::Any(aNull));
    const com::tav::quor::util::Date aRead =
        dbtools::DBTypeConversion::getNULLDate(aPage.GetFormatter()->getNumberFormatsSupplier());
    EXPECT_EQ(aRead.Year, 1904);
    EXPECT_EQ(dbtools::DBTypeConversion::toDays(aRead), 1462);
    pDue->SetControlDefault(orv::Any(45000.0));
    aPage.DisplayColumn(pDue.get());
    EXPECT_EQ(utf8(aPage.GetValueText(dared::FIELD_PROPERTY_DEFAULT)), "03/15/23");
    typeInto(aPage, dared::FIELD_ROW_DEFAULT, u"02/29/2024");
    aPage.StoreColumn(pDue.get());
    ASSERT_TRUE(pDue->GetControlDefault() >>= fDays);
    EXPECT_EQ(fDays, 45351.0);
    aNull.Day = 30;
    aNull.Month = 12;
    aNull.Year = 1899;
    xSettings->setPropertyValue(u"NullDate", orv::Any(aNull));
    // the default row reported its change, the sample follows the stored default
    ASSERT_FALSE(aPage.aNotified.empty());
    EXPECT_EQ(aPage.aNotified.back(), dared::FIELD_PROPERTY_DEFAULT);

    // Defaults as they are stored: text of a text column, a value of a number column, text
    // the formatter cannot read as a number as text, nothing as void.
    struct Case
    {
        const char* column;
        const char16_t* typed;
        const char* stored; // "" for void
    };
    const Case aCases[] = {
        {"CODE", u"A-1", "string A-1"},
        {"AMOUNT", u"12.5", "double 12.5"},
        {"AMOUNT", u"twelve", "string twelve"},
        {"CODE", u"", ""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.column);
        auto pField = field(aPage, aColumns.at(c.column));
        pField->SetControlDefault(orv::Any(OUString(u"x")));
        aPage.DisplayColumn(pField.get());
        typeInto(aPage, dared::FIELD_ROW_DEFAULT, c.typed);
        aPage.StoreColumn(pField.get());
        const orv::Any aStored = pField->GetControlDefault();
        OUString sText;
        double fValue = 0;
        std::string sStored;
        if (aStored >>= sText)
            sStored = "string " + utf8(sText);
        else if (aStored >>= fValue)
            sStored = "double " + utf8(OUString::number(fValue));
        EXPECT_EQ(sStored, c.stored);
        aPage.DisplayColumn(nullptr);
    }

    // An unchanged default row keeps the stored default as it is.
    auto pCode = field(aPage, aColumns.at("CODE"));
    pCode->SetControlDefault(orv::Any(OUString(u"kept")));
    aPage.DisplayColumn(pCode.get());
    aPage.StoreColumn(pCode.get());
    OUString sKept;
    pCode->GetControlDefault() >>= sKept;
    EXPECT_EQ(utf8(sKept), "kept");

    // The help bar shows the focused row's help; copying takes the selected text.
    Edit* pName = dynamic_cast<Edit*>(aPage.GetRowControl(dared::FIELD_ROW_NAME));
    ASSERT_NE(nullptr, pName);
    pName->GrabFocus();
    EXPECT_EQ(utf8(aHelp.GetHelpText()), utf8(dared::ModuleResString(19479)));
    EXPECT_FALSE(aPage.CanCopy());
    pName->SetSelection(Selection(0, 2));
    EXPECT_TRUE(aPage.CanCopy());
    aPage.Copy();
    EXPECT_TRUE(aPage.CanPaste());

    // The page gives the focus back to the row the user left it from.
    aHelp.GrabFocus();
    EXPECT_NE(utf8(aHelp.GetHelpText()), "")
        << "the help bar keeps its text while it has the focus";
    pName->GrabFocus();
    maFrame.GrabFocus();
    EXPECT_EQ(utf8(aHelp.GetHelpText()), "") << "elsewhere it empties when the row is left";
    aPage.GrabFocus();
    EXPECT_TRUE(pName->HasFocus());

    // The format button opens the format dialog: a new code and alignment are stored and the
    // sample shows them.
    auto pAmount = field(aPage, aColumns.at("AMOUNT"));
    pAmount->SetControlDefault(orv::Any(1234.5));
    aPage.DisplayColumn(pAmount.get());
    ASSERT_NE(nullptr, aPage.GetFormatButton());
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto& rTabs = *static_cast<TabDialog&>(rDialog).GetTabControl();
            auto* pPage = static_cast<QfxTabDialog&>(rDialog).GetTabPage(QID_PAGE_NUMBERFORMAT);
            ASSERT_NE(nullptr, pPage);
            dynamic_cast<Edit*>(pPage->FindChildById(1))->SetText(u"#,##0.000");
            rTabs.SelectTabPage(QID_PAGE_ALIGNMENT);
            auto* pAlign = static_cast<QfxTabDialog&>(rDialog).GetTabPage(QID_PAGE_ALIGNMENT);
            ASSERT_NE(nullptr, pAlign);
            dynamic_cast<ListBox*>(pAlign->FindChildById(1))->SelectEntryPos(QVX_HOR_JUSTIFY_RIGHT);
            pressOK(rDialog);
        });
    const int nModifiedBefore = aPage.nModified;
    aPage.GetFormatButton()->Click();
    EXPECT_EQ(aPage.nModified, nModifiedBefore + 1);
    EXPECT_EQ(pAmount->GetAlign(), QVX_HOR_JUSTIFY_RIGHT);
    EXPECT_NE(pAmount->GetFormatKey(), 0);
    EXPECT_EQ(utf8(aPage.GetValueText(dared::FIELD_PROPERTY_FORMAT)), "1,234.500");

    // A short page scrolls its rows; a tall one hides the bar and moves them back.
    aPage.SetSizePixel(Size(480, 60));
    EXPECT_TRUE(aPage.GetVScrollBar().IsVisible());
    EXPECT_GT(aPage.GetVScrollBar().GetRangeMax(), 0);
    const long nTop = aPage.GetRowControl(dared::FIELD_ROW_NAME)->GetPosPixel().Y();
    aPage.GetVScrollBar().DoScroll(1);
    EXPECT_LT(aPage.GetRowControl(dared::FIELD_ROW_NAME)->GetPosPixel().Y(), nTop);
    aPage.SetSizePixel(Size(480, 300));
    EXPECT_FALSE(aPage.GetVScrollBar().IsVisible());
    EXPECT_EQ(aPage.GetVScrollBar().GetThumbPos(), 0);
    EXPECT_EQ(aPage.GetRowControl(dared::FIELD_ROW_NAME)->GetPosPixel().Y(), nTop);

    const std::string sPng = s_pDir->file("designpage.png");
    ASSERT_TRUE(RenderWindowToPNG(maFrame, quortest::ou(sPng)));
    if (const char* pKeep = std::getenv("QUOR_KEEP_DESIGN_PNG"))
        std::filesystem::copy_file(sPng, pKeep, std::filesystem::copy_options::overwrite_existing);
    aPage.DisplayColumn(nullptr);
}

// A MariaDB server the test starts, through its ODBC driver: NOT NULL columns and an
// auto-increment column with its statement row.
class ServerColumnEditorTest : public ColumnEditorTest
{
protected:
    static void SetUpTestSuite()
    {
        ColumnEditorTest::SetUpTestSuite();
        s_pMaria = std::make_unique<odbctest::MariadbServer>();
        s_sError = odbctest::startServerForOdbc(*s_pMaria);
        if (!s_sError.empty())
            return;
        writeOdbcConfig(s_pMaria->port());
        std::string sOut;
        if (!s_pMaria->sql("CREATE TABLE stock (id INTEGER NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                           "name VARCHAR(40) NOT NULL, price DECIMAL(10,2))",
                           &sOut))
            s_sError = "MariaDB: " + sOut;
    }
    static void TearDownTestSuite()
    {
        if (s_pMaria)
            s_pMaria->stop();
        s_pMaria.reset();
        ColumnEditorTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        ASSERT_EQ("", s_sError) << "the MariaDB server could not start";
        ColumnEditorTest::SetUp();
    }

    static inline std::unique_ptr<odbctest::MariadbServer> s_pMaria;
    static inline std::string s_sError;
};

TEST_F(ServerColumnEditorTest, RequiredAndAutoIncrementRowsFollowTheServersColumns)
{
    ASSERT_TRUE(s_xContext.is());
    const orv::Reference<qdbc::XConnection> xConnection =
        connect(u"qdbc:odbc:Stock", odbctest::testUser(), odbctest::testPassword());
    ASSERT_TRUE(xConnection.is());
    dared::OColumnControlWindow aWindow(&maFrame, s_xORB);
    aWindow.SetPosSizePixel(Point(0, 0), Size(360, 300));
    aWindow.SetConnection(xConnection);
    auto aColumns = metadataColumns(xConnection, aWindow.GetTypeInfoMap(), u"stock", {"id"});
    ASSERT_EQ(aColumns.size(), 3u);

    // The rows by the columns the server reports (its CREATE TABLE above); MariaDB's type
    // information lets DECIMAL values increase automatically, so it has the AutoValue row too.
    ASSERT_TRUE(aColumns.at("price")->GetTypeInfo());
    EXPECT_TRUE(aColumns.at("price")->GetTypeInfo()->bAutoIncrement);
    struct Case
    {
        const char* column;
        const char* rows;
        const char* required;
    };
    const Case aCases[] = {
        {"id", "4 7 10 11", ""},
        {"name", "1 2 10", "Yes"},
        {"price", "1 4 5 7 10", "No"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.column);
        aWindow.DisplayColumn(aColumns.at(c.column).get());
        EXPECT_EQ(shownRows(aWindow), c.rows);
        EXPECT_EQ(utf8(aWindow.GetValueText(dared::FIELD_PROPERTY_REQUIRED)), c.required);
    }

    // An auto-increment column shows its statement; "AutoValue: no" trades it for the
    // required row and stores the column as a plain one.
    dared::TableFieldDescription* pId = aColumns.at("id").get();
    pId->SetAutoIncrementCreation(u"AUTO_INCREMENT");
    aWindow.DisplayColumn(pId);
    EXPECT_EQ(utf8(aWindow.GetValueText(dared::FIELD_PROPERTY_AUTOINC)), "Yes");
    EXPECT_EQ(utf8(aWindow.GetValueText(dared::FIELD_PROPERTY_AUTOINCREMENT)), "AUTO_INCREMENT");
    chooseEntry(aWindow, dared::FIELD_ROW_AUTOINCREMENT, 1);
    EXPECT_EQ(shownRows(aWindow), "1 4 7 10");
    EXPECT_FALSE(pId->IsAutoIncrement());
    chooseEntry(aWindow, dared::FIELD_ROW_AUTOINCREMENT, 0);
    EXPECT_EQ(shownRows(aWindow), "4 7 10 11");
    EXPECT_TRUE(pId->IsAutoIncrement());
    aWindow.DisplayColumn(nullptr);
}

// The type information chooses the rows: a length only for a text type with a size, decimal
// places only for a type with a scale (read-only where the type takes no such parameter),
// and the rows stay as they are while the type information is the same object.
TEST_F(ColumnEditorTest, TypeInformationChoosesTheRows)
{
    ASSERT_TRUE(s_xContext.is());
    const std::string sFolder = s_pDir->file("types");
    std::filesystem::create_directories(sFolder);
    const orv::Reference<qdbc::XConnection> xConnection =
        connect(u"qdbc:dbase:" + fileUrlOf(sFolder));
    ASSERT_TRUE(xConnection.is());
    DesignPage aPage(&maFrame, nullptr, xConnection, s_xORB);
    aPage.SetPosSizePixel(Point(0, 0), Size(480, 300));

    auto type =
        [](sal_Int32 nType, sal_Int32 nPrecision, sal_Int16 nMaxScale, const char16_t* pParams)
    {
        auto pType = std::make_shared<dared::OTypeInfo>();
        pType->nType = nType;
        pType->nPrecision = nPrecision;
        pType->nMaximumScale = nMaxScale;
        pType->aCreateParams = pParams;
        pType->aTypeName = u"T";
        pType->aUIName = u"T";
        return pType;
    };
    struct Case
    {
        const char* what;
        dared::TOTypeInfoSP pType;
        const char* rows;
        bool bScaleReadOnly;
    };
    const Case aCases[] = {
        {"a text type without a size", type(12, 0, 0, u"length"), "0 6 9 10", false},
        {"a text type with a size", type(12, 80, 0, u"length"), "0 2 6 9 10", false},
        {"a decimal type with a scale", type(3, 18, 4, u"precision,scale"), "0 4 5 6 9 10", false},
        {"its scale fixed by the precision", type(3, 18, 4, u"PRECISION"), "0 4 5 6 9 10", true},
        {"a type without a scale", type(4, 10, 0, u""), "0 4 6 9 10", false},
        {"binary", type(-3, 0, 0, u""), "6 9 10", false},
        {"an object type", type(2000, 0, 0, u""), "0 9 10", false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        dared::TableFieldDescription aField;
        aField.AssignTypeInfo(c.pType);
        aPage.DisplayColumn(&aField);
        EXPECT_EQ(shownRows(aPage), c.rows);
        if (auto* pScale = dynamic_cast<dared::OPropNumericEditCtrl*>(
                aPage.GetRowControl(dared::FIELD_ROW_SCALE)))
        {
            EXPECT_EQ(pScale->IsReadOnly(), c.bScaleReadOnly);
        }
        aPage.DisplayColumn(nullptr);
    }

    // The same type information object keeps the rows (a host hid one); the values follow
    // the column.
    const dared::TOTypeInfoSP pText = type(12, 80, 0, u"length");
    dared::TableFieldDescription aFirst, aSecond;
    aFirst.AssignTypeInfo(pText);
    aFirst.SetName(u"FIRST");
    aSecond.AssignTypeInfo(pText);
    aSecond.SetName(u"SECOND");
    aPage.DisplayColumn(&aFirst);
    aPage.HideRow(dared::FIELD_ROW_LENGTH);
    aPage.DisplayColumn(&aSecond);
    EXPECT_EQ(shownRows(aPage), "0 6 9 10");
    EXPECT_EQ(utf8(aPage.GetValueText(dared::FIELD_PROPERTY_COLUMNNAME)), "SECOND");

    // Values of hidden rows and of unknown ids are empty.
    EXPECT_EQ(utf8(aPage.GetValueText(dared::FIELD_PROPERTY_LENGTH)), "");
    for (sal_uInt16 nId : {0, 3, 16, 65535})
        EXPECT_EQ(utf8(aPage.GetValueText(nId)), "") << nId;

    // A read-only host disables the rows, but not the format sample or the boolean default.
    aPage.bReadOnly = true;
    aPage.DisplayColumn(&aFirst);
    EXPECT_FALSE(aPage.GetRowControl(dared::FIELD_ROW_NAME)->IsEnabled());
    EXPECT_FALSE(aPage.GetRowControl(dared::FIELD_ROW_DEFAULT)->IsEnabled());
    EXPECT_FALSE(aPage.GetFormatButton()->IsEnabled());
    aPage.SetRowsReadOnly(false);
    EXPECT_TRUE(aPage.GetRowControl(dared::FIELD_ROW_NAME)->IsEnabled());
    EXPECT_FALSE(aPage.GetRowControl(dared::FIELD_ROW_FORMAT)->IsEnabled());
    aPage.DisplayColumn(nullptr);
}

// A grid column's width through the size dialog: the standard width (the title's) is offered
// as the checked box, a width in tenths of a millimetre becomes pixels at 96 dpi.
TEST(ColumnWidthDialogTest, TheWidthInMillimetresOrTheTitlesWidth)
{
    DialogScript::Reset();
    // a grid without rows: only its columns matter here
    class Grid : public BrowseBox
    {
    public:
        using BrowseBox::BrowseBox;
        bool SeekRow(long) override { return false; }
        void PaintCell(OutputDevice&, const Rectangle&, sal_uInt16) const override {}
    };
    WorkWindow aFrame(nullptr);
    Grid aBox(&aFrame);
    aBox.InsertDataColumn(1, u"Name", 40);
    const long nDefault = aBox.GetDefaultColumnWidth(u"Name");
    ASSERT_GT(nDefault, 0);

    struct Case
    {
        const char* what;
        long nStart;
        bool bExpectChecked;
        int nAction; // 0 OK as offered, 1 uncheck and type 30 mm, 2 check the box
        long nExpected;
    };
    const Case aCases[] = {
        {"the standard width stays", nDefault, true, 0, nDefault},
        {"30 mm are 113 pixels", nDefault, true, 1, 113},
        {"checking the box restores the title's width", 200, false, 2, nDefault},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        aBox.SetColumnWidth(1, c.nStart);
        bool bChecked = false;
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                auto& rSize = static_cast<dared::DlgSize&>(rDialog);
                bChecked = rSize.GetStandardBox().IsChecked();
                if (c.nAction == 1)
                {
                    rSize.GetStandardBox().Click();
                    rSize.GetValueField().SetValue(300, FUNIT_CM);
                }
                else if (c.nAction == 2)
                    rSize.GetStandardBox().Click();
                rDialog.EndDialog(RET_OK);
            });
        dared::RunColumnWidthDialog(&aBox, 1);
        EXPECT_EQ(bChecked, c.bExpectChecked);
        EXPECT_EQ(aBox.GetColumnWidth(1), c.nExpected);
    }

    // Cancel keeps the width.
    aBox.SetColumnWidth(1, 77);
    DialogScript::Push([](Dialog& rDialog) { rDialog.EndDialog(RET_CANCEL); });
    dared::RunColumnWidthDialog(&aBox, 1);
    EXPECT_EQ(aBox.GetColumnWidth(1), 77);
}

namespace
{
// The column descriptor control's model: its properties, their attributes, its clone and its
// empty persistence.
TEST_F(ColumnEditorTest, TheColumnDescriptorModelHoldsItsSettings)
{
    using dared::OColumnControlModel;
    const rtl::Reference<OColumnControlModel> xModel = new OColumnControlModel(s_xORB);
    struct Property
    {
        const char16_t* pName;
        sal_Int32 nHandle;
        sal_Int16 nAttributes;
        orv::Any aInitial;
    };
    const Property aProperties[] = {
        {u"ActiveConnection", 57, 10, orv::Any(orv::Reference<qdbc::XConnection>())},
        {u"Column", 123, 10, orv::Any(orv::Reference<beans::XPropertySet>())},
        {u"TabStop", 119, 3, orv::Any()},
        {u"DefaultControl", 120, 2, orv::Any(OUString(u"com.tav.quor.comp.vov.OColumnControl"))},
        {u"Enabled", 121, 2, orv::Any(true)},
        {u"Border", 122, 2, orv::Any(sal_Int16(0))},
        {u"EditWidth", 128, 2, orv::Any(sal_Int32(50))},
    };
    const orv::Reference<beans::XPropertySetInfo> xInfo = xModel->getPropertySetInfo();
    for (const Property& r : aProperties)
    {
        SCOPED_TRACE(utf8(r.pName));
        ASSERT_TRUE(xInfo->hasPropertyByName(r.pName));
        const beans::Property aProperty = xInfo->getPropertyByName(r.pName);
        EXPECT_EQ(aProperty.Handle, r.nHandle);
        EXPECT_EQ(aProperty.Attributes, r.nAttributes);
        EXPECT_EQ(xModel->getPropertyValue(r.pName), r.aInitial);
    }
    EXPECT_EQ(utf8(xModel->getImplementationName()), "com.tav.quor.comp.vov.OColumnControlModel");
    EXPECT_TRUE(xModel->supportsService(u"com.tav.quor.qdb.ColumnDescriptorControlModel"));
    EXPECT_TRUE(xModel->supportsService(u"com.tav.quor.awt.OrvControlModel"));
    EXPECT_FALSE(xModel->supportsService(u"com.tav.quor.qdb.ColumnDescriptorControl"));
    EXPECT_EQ(utf8(xModel->getServiceName()), "");
    xModel->write(nullptr);
    xModel->read(nullptr);

    // The clone keeps the display settings and starts with its own width, column and
    // connection.
    const orv::Reference<beans::XPropertySet> xColumn(new connectivity::qdbcx::OColumn(
        u"label", u"VARCHAR", u"", u"", 1, 30, 0, 12, false, false, false, true));
    xModel->setPropertyValue(u"EditWidth", orv::Any(sal_Int32(120)));
    xModel->setPropertyValue(u"Border", orv::Any(sal_Int16(2)));
    xModel->setPropertyValue(u"Enabled", orv::Any(false));
    xModel->setPropertyValue(u"TabStop", orv::Any(sal_Int16(1)));
    // A 16-bit property takes no text.
    EXPECT_THROW(xModel->setPropertyValue(u"Border", orv::Any(OUString(u"x"))),
                 com::tav::quor::lang::IllegalArgumentException);
    xModel->setPropertyValue(u"Column", orv::Any(xColumn));
    const orv::Reference<beans::XPropertySet> xClone(xModel->createClone(), orv::QUERY);
    ASSERT_TRUE(xClone.is());
    EXPECT_EQ(xClone->getPropertyValue(u"EditWidth"), orv::Any(sal_Int32(50)));
    EXPECT_EQ(xClone->getPropertyValue(u"Border"), orv::Any(sal_Int16(2)));
    EXPECT_EQ(xClone->getPropertyValue(u"Enabled"), orv::Any(false));
    EXPECT_EQ(xClone->getPropertyValue(u"TabStop"), orv::Any(sal_Int16(1)));
    EXPECT_EQ(xClone->getPropertyValue(u"Column"), orv::Any(orv::Reference<beans::XPropertySet>()));
    EXPECT_EQ(xModel->getPropertyValue(u"Column"), orv::Any(xColumn));
    orv::Reference<com::tav::quor::lang::XComponent>(xClone, orv::QUERY_THROW)->dispose();
    xModel->dispose();
}

// The peer shows a column with the type the connection's type information gives it, and the
// control makes it from its model.
TEST_F(ColumnEditorTest, TheColumnDescriptorPeerShowsTheColumnWithItsType)
{
    sqlite("columns.db", "CREATE TABLE IF NOT EXISTS descriptor (id INTEGER)");
    const orv::Reference<qdbc::XConnection> xConnection = connect(u"qdbc:odbc:Columns");
    ASSERT_TRUE(xConnection.is());
    const auto column = [](const char16_t* pTypeName, sal_Int32 nType, sal_Int32 nPrecision)
    {
        return orv::Reference<beans::XPropertySet>(new connectivity::qdbcx::OColumn(
            u"label", pTypeName, u"", u"", 1, nPrecision, 0, nType, false, false, false, true));
    };
    const orv::Reference<beans::XPropertySet> xText = column(u"VARCHAR", 12, 30);

    const rtl::Reference<dared::OColumnPeer> xPeer = new dared::OColumnPeer(&maFrame, s_xORB);
    ASSERT_NE(nullptr, xPeer->window());
    xPeer->setProperty(u"ActiveConnection", orv::Any(xConnection));
    // The window's connection, not a copy kept by the peer.
    EXPECT_EQ(xPeer->getProperty(u"ActiveConnection"), orv::Any(xConnection));
    EXPECT_EQ(xPeer->window()->GetConnection(), xConnection);
    xPeer->setProperty(u"Column", orv::Any(xText));
    ASSERT_NE(nullptr, xPeer->description());
    ASSERT_TRUE(xPeer->description()->GetTypeInfo());
    EXPECT_EQ(xPeer->description()->GetTypeInfo()->nType, 12);
    EXPECT_EQ(xPeer->window()->GetCurrentColumn(), xPeer->description());
    EXPECT_EQ(utf8(xPeer->window()->GetValueText(dared::FIELD_PROPERTY_LENGTH)), "30");

    // Without a connection no type information fits: the window's default type serves.
    {
        const rtl::Reference<dared::OColumnPeer> xUnconnected =
            new dared::OColumnPeer(&maFrame, s_xORB);
        xUnconnected->applyColumn(xText);
        ASSERT_NE(nullptr, xUnconnected->description());
        ASSERT_TRUE(xUnconnected->description()->GetTypeInfo());
        EXPECT_EQ(xUnconnected->description()->GetTypeInfo(),
                  xUnconnected->window()->GetFallbackTypeInfo());
    }

    // An empty value, or one of another kind, clears the editor; the column is remembered.
    xPeer->applyColumn(xText);
    for (const orv::Any& rNone : {orv::Any(), orv::Any(sal_Int32(5))})
    {
        xPeer->setProperty(u"Column", rNone);
        EXPECT_EQ(nullptr, xPeer->description());
        EXPECT_EQ(nullptr, xPeer->window()->GetCurrentColumn());
        EXPECT_EQ(xPeer->getProperty(u"Column"), orv::Any(xText));
    }
    xPeer->setProperty(u"ActiveConnection", orv::Any(OUString(u"no connection")));
    EXPECT_FALSE(xPeer->window()->GetConnection().is());

    // The control hands its model's values to the one peer it makes, with or without a parent.
    const rtl::Reference<dared::OColumnControlModel> xModel =
        new dared::OColumnControlModel(s_xORB);
    xModel->setPropertyValue(u"ActiveConnection", orv::Any(xConnection));
    xModel->setPropertyValue(u"Column", orv::Any(xText));
    xModel->setPropertyValue(u"EditWidth", orv::Any(sal_Int32(120)));
    for (Window* pParent : {static_cast<Window*>(&maFrame), static_cast<Window*>(nullptr)})
    {
        const rtl::Reference<dared::OColumnControl> xControl = new dared::OColumnControl(s_xORB);
        xControl->setModel(xModel.get());
        xControl->createPeer(pParent);
        dared::OColumnPeer* pPeer = xControl->getColumnPeer();
        ASSERT_NE(nullptr, pPeer);
        ASSERT_NE(nullptr, pPeer->window());
        EXPECT_EQ(pPeer->window()->GetConnection(), xConnection);
        ASSERT_NE(nullptr, pPeer->description());
        EXPECT_EQ(pPeer->description()->GetTypeInfo()->nType, 12);
        EXPECT_EQ(pPeer->window()->GetEditWidth(), 120);
        xControl->createPeer(pParent);
        EXPECT_EQ(xControl->getColumnPeer(), pPeer);
        EXPECT_EQ(xControl->getModel(),
                  orv::Reference<com::tav::quor::awt::XControlModel>(xModel.get()));
    }

    // Through the component interfaces alone: the control takes its model, is placed, hidden
    // and disabled before its peer exists, and its peer's window follows.
    const orv::Reference<com::tav::quor::awt::XPeerControl> xByName(
        new dared::OColumnControl(s_xORB));
    xByName->setModel(xModel.get());
    const orv::Reference<com::tav::quor::awt::XWindow> xControlWindow(xByName, orv::QUERY_THROW);
    xControlWindow->setPosSize(10, 20, 300, 150, com::tav::quor::awt::PosSize::POSSIZE);
    xControlWindow->setVisible(false);
    xControlWindow->setEnable(false);
    EXPECT_FALSE(xByName->getPeer().is());
    xByName->createPeer({}, ZAVOrvHelper::GetInterface(&maFrame));
    const orv::Reference<com::tav::quor::awt::XWindowPeerProperties> xPeerByName(xByName->getPeer(),
                                                                                 orv::QUERY);
    ASSERT_TRUE(xPeerByName.is());
    Window* pEditor = ZAVOrvHelper::GetWindow(xPeerByName->getWindow());
    ASSERT_NE(nullptr, pEditor);
    EXPECT_EQ(pEditor->GetParent(), &maFrame);
    EXPECT_EQ(pEditor->GetPosPixel(), Point(10, 20));
    EXPECT_EQ(pEditor->GetSizePixel(), Size(300, 150));
    EXPECT_FALSE(pEditor->IsVisible());
    EXPECT_FALSE(pEditor->IsEnabled());
    EXPECT_EQ(xPeerByName->getProperty(u"ActiveConnection"), orv::Any(xConnection));
    EXPECT_EQ(xPeerByName->getProperty(u"Column"), orv::Any(xText));
    EXPECT_FALSE(xPeerByName->getProperty(u"Unknown").hasValue());
    // Set on the control afterwards, the window follows at once; a second peer is not made.
    xControlWindow->setPosSize(0, 0, 200, 0, com::tav::quor::awt::PosSize::WIDTH);
    xControlWindow->setVisible(true);
    EXPECT_EQ(pEditor->GetSizePixel(), Size(200, 150));
    EXPECT_TRUE(pEditor->IsVisible());
    xByName->createPeer({}, ZAVOrvHelper::GetInterface(&maFrame));
    EXPECT_EQ(xByName->getPeer(), orv::Reference<com::tav::quor::awt::XWindowPeer>(xPeerByName));

    EXPECT_EQ(utf8(dared::OColumnControl::GetComponentServiceName()),
              "com.tav.quor.qdb.ColumnDescriptorControl");
    xModel->dispose();
}

// An editor that goes while one of its fields holds a change and the focus ends quietly: the
// field losing the focus no longer reaches the half-destroyed editor.
TEST_F(ColumnEditorTest, AnEditorGoingWhileAChangedFieldHasTheFocusEndsQuietly)
{
    sqlite("columns.db", "CREATE TABLE IF NOT EXISTS descriptor (id INTEGER)");
    const orv::Reference<qdbc::XConnection> xConnection = connect(u"qdbc:odbc:Columns");
    ASSERT_TRUE(xConnection.is());
    maFrame.Show();
    Window* pField = nullptr;
    {
        const rtl::Reference<dared::OColumnPeer> xPeer = new dared::OColumnPeer(&maFrame, s_xORB);
        xPeer->applyConnection(xConnection);
        xPeer->applyColumn(new connectivity::qdbcx::OColumn(u"label", u"VARCHAR", u"", u"", 1, 30,
                                                            0, 12, false, false, false, true));
        pField = xPeer->window()->GetRowControl(dared::FIELD_ROW_LENGTH);
        ASSERT_NE(nullptr, pField);
        pField->GrabFocus();
        ASSERT_EQ(Window::GetFocusWindow(), pField);
        pField->SetText(u"31");
    }
    EXPECT_FALSE(Window::IsAlive(pField));
    EXPECT_NE(Window::GetFocusWindow(), pField);
}

// What reaches a control's key, mouse and paint listeners, in order.
class ControlInputLog : public cppo::WeakImplHelper<com::tav::quor::awt::XKeyListener,
                                                    com::tav::quor::awt::XMouseListener,
                                                    com::tav::quor::awt::XPaintListener>
{
public:
    void keyPressed(const com::tav::quor::awt::KeyEvent& e) override
    {
        log.push_back("key " + std::string(1, char(e.KeyChar)));
    }
    void keyReleased(const com::tav::quor::awt::KeyEvent&) override {}
    void mousePressed(const com::tav::quor::awt::MouseEvent& e) override
    {
        log.push_back("click " + std::to_string(e.X) + "," + std::to_string(e.Y));
    }
    void mouseReleased(const com::tav::quor::awt::MouseEvent&) override {}
    void mouseEntered(const com::tav::quor::awt::MouseEvent&) override {}
    void mouseExited(const com::tav::quor::awt::MouseEvent&) override {}
    void windowPaint(const com::tav::quor::awt::PaintEvent& e) override
    {
        log.push_back("paint " + std::to_string(e.UpdateRect.Width) + "x" +
                      std::to_string(e.UpdateRect.Height));
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    std::vector<std::string> log;
};

// The listeners, zoom and graphics set on the control before its peer exists reach the
// column editor: a key typed into one of its fields, a click on it and its repaint are heard.
TEST_F(ColumnEditorTest, TheColumnDescriptorControlsListenersHearItsEditor)
{
    namespace awt = com::tav::quor::awt;
    sqlite("columns.db", "CREATE TABLE IF NOT EXISTS descriptor (id INTEGER)");
    const orv::Reference<qdbc::XConnection> xConnection = connect(u"qdbc:odbc:Columns");
    ASSERT_TRUE(xConnection.is());
    const rtl::Reference<dared::OColumnControlModel> xModel =
        new dared::OColumnControlModel(s_xORB);
    xModel->setPropertyValue(u"ActiveConnection", orv::Any(xConnection));
    xModel->setPropertyValue(
        u"Column", orv::Any(orv::Reference<beans::XPropertySet>(new connectivity::qdbcx::OColumn(
                       u"label", u"VARCHAR", u"", u"", 1, 30, 0, 12, false, false, false, true))));
    VirtualDevice aDevice;
    aDevice.SetOutputSizePixel(Size(10, 10));
    const rtl::Reference<ZAVXDevice> xDevice = new ZAVXDevice(&aDevice);
    const orv::Reference<awt::XGraphics> xGraphics = xDevice->createGraphics();

    const rtl::Reference<dared::OColumnControl> xControl = new dared::OColumnControl(s_xORB);
    const rtl::Reference<ControlInputLog> xLog = new ControlInputLog;
    xControl->setModel(xModel.get());
    xControl->addKeyListener(xLog.get());
    xControl->addMouseListener(xLog.get());
    xControl->addPaintListener(xLog.get());
    xControl->setZoom(1.25f, 1.25f);
    xControl->setGraphics(xGraphics);
    xControl->setPosSize(0, 0, 300, 150, awt::PosSize::POSSIZE);
    maFrame.SetPosSizePixel(Point(), Size(400, 300));
    maFrame.Show();
    xControl->createPeer({}, ZAVOrvHelper::GetInterface(&maFrame));
    dared::OColumnPeer* pPeer = xControl->getColumnPeer();
    ASSERT_NE(nullptr, pPeer);
    dared::OColumnControlWindow* pEditor = pPeer->window();
    ASSERT_NE(nullptr, pEditor);
    EXPECT_EQ(pEditor->GetZoom(), Fraction(5, 4));
    const orv::Reference<awt::XView> xPeerView(pPeer->getWindow(), orv::QUERY);
    ASSERT_TRUE(xPeerView.is());
    EXPECT_EQ(xPeerView->getGraphics(), xGraphics);

    RenderWindow(maFrame);
    Window* pField = pEditor->GetRowControl(dared::FIELD_ROW_LENGTH);
    ASSERT_NE(nullptr, pField);
    pField->GrabFocus();
    Window::DispatchKeyInput(KeyEvent('7', KeyCode(KEY_0 + 7)));
    // A click on the field, heard at the field's place in the editor.
    const Point aOnField = pField->OutputToScreenPixel(Point(2, 3));
    maFrame.SimulateClick(maFrame.ScreenToOutputPixel(aOnField));
    const Point aInEditor = pEditor->ScreenToOutputPixel(aOnField);
    EXPECT_EQ(xLog->log, (std::vector<std::string>{"paint 300x150", "key 7",
                                                   "click " + std::to_string(aInEditor.X()) + "," +
                                                       std::to_string(aInEditor.Y())}));
    EXPECT_GT(aInEditor.Y(), 3) << "the field lies inside the editor, not at its top";

    xControl->removeKeyListener(xLog.get());
    xLog->log.clear();
    Window::DispatchKeyInput(KeyEvent('8', KeyCode(KEY_0 + 8)));
    EXPECT_TRUE(xLog->log.empty());
    xDevice->SetOutputDevice(nullptr);
    xModel->dispose();
}
} // namespace
