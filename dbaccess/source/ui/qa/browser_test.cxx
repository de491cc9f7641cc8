// The data source browser in a frame, as a user works with it: the tree of the registered data
// sources, a table picked there and shown in the grid a page at a time, rows moved through by
// keys, sorted and filtered by the tool bar's commands, cells typed into and rows saved,
// inserted and deleted; over dBASE (the file read back by dbfread), flat text, SQLite through
// ODBC, and MariaDB and PostgreSQL servers the tests start (read back by their own clients).
// Boxes are answered by the test's script, command states heard by a status listener after the
// posted invalidations ran.
#include <browser/brwctrlr.hxx>
#include <browser/brwview.hxx>
#include <browser/dbexchange.hxx>
#include <dlg/dbregistration.hxx>
#include <dlg/dlgsize.hxx>
#include <dlg/paramdialog.hxx>
#include <dlg/queryfilter.hxx>
#include <browser/unodatbr.hxx>
#include <copytable/wizardpages.hxx>

#include "controllerframe.hxx"
#include "dbfrontoffice.hxx"
#include "dbfwriter.hxx"
#include "odbcservers.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/document/XScriptInvocationContext.hxx>
#include <com/tav/quor/document/XEmbeddedScripts.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/registry/XSimpleRegistry.hxx>
#include <com/tav/quor/frame/FrameActionEvent.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XFrameLoader.hxx>
#include <com/tav/quor/frame/XLoadEventListener.hxx>
#include <com/tav/quor/frame/XModule.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/qdb/application/XDatabaseDocumentUI.hxx>
#include <com/tav/quor/qdb/application/XTableUIProvider.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/qdb/application/DatabaseObject.hxx>
#include <com/tav/quor/qdb/application/NamedDatabaseObject.hxx>
#include <com/tav/quor/ui/ContextMenuExecuteEvent.hxx>
#include <com/tav/quor/ui/XContextMenuInterceptor.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <app/databaseobjectview.hxx>
#include <stubconnection.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XRowSetListener.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/util/XChangesBatch.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <cppo/factory.hxx>
#include <office/registry.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/implbase.hxx>
#include <orv/WeakReference.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <appframe/filedlghelper.hxx>
#include <appframe/tabdlg.hxx>
#include <shapekit/cellformat.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <misc/imageprovider.hxx>
#include <misc/tablerowexchange.hxx>
#include <basetools/stream.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/transfer.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <uitools/controlfontdialog.hxx>
#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/awt/FontWeight.hxx>
#include <guikit/split.hxx>
#include <guikit/tabctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/treelist.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/winrender.hxx>
#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/ui/XUIElement.hxx>
#include <com/tav/quor/frame/status/Visibility.hxx>
#include <guikit/toolbox.hxx>
#include <com/tav/quor/awt/XPeerControl.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <guikit/button.hxx>
#include <office/bootstrap.hxx>
#include <office/resource.hxx>
#include <osl/file.h>
#include <shapekit/dbaexchange.hxx>
#include <shapekit/fmsearch.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/transfer.hxx>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace util = com::tav::quor::util;
namespace container = com::tav::quor::container;
using rtl::OUString;
using Strings = std::vector<std::string>;

using quortest::arg;
using quortest::fileUrlOf;
using quortest::ou;
using quortest::utf8;

constexpr int ROWS = 40;
const char* const COLORS[] = {"red", "green", "yellow"};

// Row i (from 0): ID i+1, NAME "fruit" and two digits, COLOR cycling through three colours.
std::vector<std::string> fruitRow(size_t i)
{
    char aName[16];
    std::snprintf(aName, sizeof aName, "fruit%02d", int(i + 1));
    return {std::to_string(i + 1), aName, COLORS[i % 3]};
}

// A data source the browser shows: its registered name and whether its rows can be changed.
struct Source
{
    const char16_t* name;
    bool editable;
};
// SQLite through ODBC scrolls by row number (its cursor has no bookmarks) and offers changes.
const Source SOURCES[] = {{u"DbaseFruit", true}, {u"FlatFruit", false}, {u"SqliteFruit", true}};

const char* const SQLITE_ODBC_DRIVER = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

/** The SQL that makes the table "fruit" with the rows of fruitRow, and the table "empty". */
std::string fruitTableSql(const char* pCreate)
{
    std::string aSql = std::string(pCreate) + "; CREATE TABLE empty (ID INTEGER);";
    for (int i = 0; i < ROWS; ++i)
    {
        const std::vector<std::string> r = fruitRow(size_t(i));
        aSql += "INSERT INTO fruit VALUES (" + r[0] + ", '" + r[1] + "', '" + r[2] + "');";
    }
    return aSql;
}

// The rows of every HTML table in the file as html.parser reads them, "a|b|c" a row.
Strings readHtmlTable(const std::string& rFile)
{
    std::string aOut;
    EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c",
                             "import sys, html.parser\n"
                             "class P(html.parser.HTMLParser):\n"
                             "  def __init__(s):\n"
                             "    super().__init__(); s.rows = []; s.cell = None\n"
                             "  def handle_starttag(s, t, a):\n"
                             "    if t == 'tr': s.rows.append([])\n"
                             "    elif t in ('td', 'th'): s.cell = ''\n"
                             "  def handle_endtag(s, t):\n"
                             "    if t in ('td', 'th'): s.rows[-1].append(s.cell.strip()); "
                             "s.cell = None\n"
                             "  def handle_data(s, d):\n"
                             "    if s.cell is not None: s.cell += d\n"
                             "p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read())\n"
                             "for r in p.rows: print('|'.join(r))\n",
                             rFile},
                            &aOut),
              0)
        << aOut;
    Strings aLines;
    std::istringstream aIn(aOut);
    for (std::string aLine; std::getline(aIn, aLine);)
        aLines.push_back(aLine);
    return aLines;
}

class BrowserTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("dbbrowser", DATAACCESS_DEFAULTS_QCD,
                    {u"libdbasedrv.so", u"libflatdrv.so", u"libodbcdrv.so", u"libdbfront.so",
                     u"libcontrolfontdlg.so", u"libdesktop.so"});
        ASSERT_TRUE(s_xContext.is());
        ASSERT_TRUE(std::filesystem::exists(SQLITE_ODBC_DRIVER))
            << "the SQLite ODBC driver is not installed (install libsqliteodbc)";
        ASSERT_FALSE(useSqliteOdbc().empty());
    }

    // Every test gets fresh tables and documents, registered under the names of SOURCES.
    void SetUp() override
    {
        Application::ImplResetForTest();
        ModalScript::Reset();
        DialogScript::Reset();
        m_sDir = s_pDir->file("case" + std::to_string(++s_nCase));
        std::filesystem::create_directories(m_sDir + "/dbase");
        rpttest::writeDbf(m_sDir + "/dbase/fruit.dbf",
                          {{"ID", 'N', 5, 0}, {"NAME", 'C', 20, 0}, {"COLOR", 'C', 10, 0}}, ROWS,
                          fruitRow);
        rpttest::writeDbf(m_sDir + "/dbase/empty.dbf", {{"ID", 'N', 5, 0}}, 0,
                          [](size_t) { return std::vector<std::string>(); });
        std::filesystem::create_directories(m_sDir + "/flat");
        std::string aCsv = "ID;NAME;COLOR\n";
        for (int i = 0; i < ROWS; ++i)
        {
            const std::vector<std::string> aRow = fruitRow(size_t(i));
            aCsv += aRow[0] + ";" + aRow[1] + ";" + aRow[2] + "\n";
        }
        quortest::writeFile(m_sDir + "/flat/fruit.csv", aCsv);

        m_pDatabases = std::make_unique<dataaccess::ODatabaseContext>(s_xContext);
        dataaccess::DataSourceSettings aDbase;
        aDbase.URL = u"qdbc:dbase:" + fileUrlOf(m_sDir + "/dbase");
        registerDocument(u"DbaseFruit", aDbase,
                         {{u"reds", u"SELECT * FROM fruit WHERE COLOR = 'red'"},
                          {u"bycolor", u"SELECT * FROM fruit WHERE COLOR = ?"}});
        dataaccess::DataSourceSettings aFlat;
        aFlat.URL = u"qdbc:flat:" + fileUrlOf(m_sDir + "/flat");
        aFlat.Info.push_back(arg(u"Extension", orv::Any(OUString(u"csv"))));
        registerDocument(u"FlatFruit", aFlat, {});

        // The same rows in SQLite, written by sqlite3.
        std::filesystem::create_directories(m_sDir + "/sqlite");
        std::string aOut;
        ASSERT_EQ(quortest::run({"/usr/bin/sqlite3", m_sDir + "/sqlite/fruit.db",
                                 fruitTableSql("CREATE TABLE fruit (ID INTEGER PRIMARY KEY, "
                                               "NAME VARCHAR(20), COLOR VARCHAR(10))")},
                                &aOut),
                  0)
            << "install sqlite3: " << aOut;
        const std::string aDsn = "fruit" + std::to_string(s_nCase);
        addSqliteSource(aDsn, m_sDir + "/sqlite/fruit.db");
        dataaccess::DataSourceSettings aSqlite;
        aSqlite.URL = ou("qdbc:odbc:" + aDsn);
        registerDocument(u"SqliteFruit", aSqlite, {});

        m_pContainer = std::make_unique<WorkWindow>(nullptr);
        m_pContainer->SetPosSizePixel(Point(0, 0), Size(420, 300));
        m_pContainer->Show();
        m_xFrame = new quortest::TestFrame(m_pContainer.get());
    }
    void TearDown() override
    {
        if (m_xBrowser.is())
        {
            m_xBrowser->dispose();
            m_xBrowser.clear();
        }
        for (const Source& s : SOURCES)
            m_pDatabases->revokeDatabaseLocation(s.name);
        m_pDatabases.reset();
        m_pContainer.reset();
        ModalScript::Reset();
        Application::ImplResetForTest();
    }

    void registerDocument(const char16_t* pName, const dataaccess::DataSourceSettings& rSettings,
                          const std::vector<std::pair<const char16_t*, const char16_t*>>& rQueries)
    {
        const OUString aURL = fileUrlOf(m_sDir + "/" + utf8(pName) + ".odb");
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::createNew(s_xContext, aURL, rSettings);
        for (const auto& [pQuery, pStatement] : rQueries)
        {
            dataaccess::QueryDefinition aQuery;
            aQuery.Command = pStatement;
            xDocument->getDataSource()->setQuery(pQuery, aQuery);
        }
        xDocument->store();
        xDocument->close();
        m_pDatabases->registerDatabaseLocation(pName, aURL);
    }

    /** Opens the browser in the test's frame; the status listener follows the commands. */
    void open(std::vector<beans::PropertyValue> aArgs = {})
    {
        // A browser left open by a check that failed goes first.
        if (m_xBrowser.is())
            m_xBrowser->dispose();
        m_xBrowser = new dared::QbaTableQueryBrowser(s_xORB);
        aArgs.insert(aArgs.begin(),
                     arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get()))));
        orv::Sequence<orv::Any> aSeq(sal_Int32(aArgs.size()));
        for (size_t i = 0; i < aArgs.size(); ++i)
            aSeq[sal_Int32(i)] <<= aArgs[i];
        m_xBrowser->initialize(aSeq);
        m_xBrowser->attachFrame(m_xFrame.get());
        // As the frame lays out its component window.
        m_xBrowser->getView()->SetPosSizePixel(Point(0, 0), Size(420, 300));
        m_xStates = new quortest::StatusListener;
        for (const char16_t* p :
             {u".orv:RecSave", u".orv:RecUndo", u".orv:Sortup", u".orv:AutoFilter",
              u".orv:RemoveFilterSort", u".orv:FormFiltered", u".orv:DSBEditDoc",
              u".orv:FormSlots/insertRecord", u".orv:FormSlots/deleteRecord"})
            m_xBrowser->addStatusListener(m_xStates.get(), url(p));
        settle();
        m_xStates->take();
    }

    static util::URL url(const char16_t* p)
    {
        util::URL a;
        a.Complete = p;
        return a;
    }

    /** Runs what the commands posted (the coalesced state broadcasts). */
    static void settle()
    {
        while (Application::AnyPendingEvents())
            Application::Reschedule(true);
    }

    void dispatch(const char16_t* pURL)
    {
        m_xBrowser->dispatch(url(pURL), {});
        settle();
    }

    dared::QbaGridControl& grid() { return *m_xBrowser->getGridWindow(); }
    // Where the grid starts in the rendered container: right of the tree and the splitter.
    long gridX()
    {
        return grid().GetPosPixel().X() + m_xBrowser->getBrowserView()->GetPosPixel().X();
    }
    QvTreeListBox& tree() { return *m_xBrowser->getTreeView(); }

    /** A key pressed in the focused window. */
    void key(sal_uInt16 nCode, sal_uInt16 nModifier = 0)
    {
        Window::DispatchKeyInput(KeyEvent(0, KeyCode(nCode, nModifier)));
        settle();
    }
    void type(const std::string& rText)
    {
        for (char c : rText)
            Window::DispatchKeyInput(KeyEvent(sal_Unicode(c), KeyCode(0)));
        settle();
    }

    /** Selects a query of a source in the tree; none when there is no such query. */
    QvLBoxEntry* pickQuery(const char16_t* pQuery, const char16_t* pSource = u"DbaseFruit")
    {
        QvLBoxEntry* pEntry = m_xBrowser->findObjectEntry(pSource, pQuery, 1);
        if (!pEntry)
            return nullptr;
        tree().Select(pEntry);
        tree().SelectHdl();
        settle();
        return pEntry;
    }

    /** Picks a table in the tree with the keyboard: down to the data source, open it, down
        to the tables, open them, down to the table. */
    void pickTable(const char16_t* pSource, const char16_t* pTable)
    {
        tree().GrabFocus();
        QvLBoxEntry* pEntry = m_xBrowser->findObjectEntry(pSource, pTable, 0);
        ASSERT_NE(pEntry, nullptr);
        std::vector<QvLBoxEntry*> aVisible = tree().GetVisibleEntries();
        key(KEY_DOWN); // the first entry
        while (tree().FirstSelected() != pEntry)
        {
            QvLBoxEntry* pBefore = tree().FirstSelected();
            key(KEY_DOWN);
            ASSERT_NE(tree().FirstSelected(), pBefore) << "the table is not reached";
        }
        grid().GrabFocus();
    }

    /** Types the row "41|quince|orange" from its first cell and leaves it upwards, which
        saves it. */
    void typeNewRow()
    {
        type("41");
        key(KEY_RIGHT);
        type("quince");
        key(KEY_RIGHT);
        type("orange");
        key(KEY_UP);
    }

    /** Copies the table or query of the tree and reads the clipboard: rich text, both HTML
        formats and the object's descriptor, in that order; the rows read by html.parser, and
        the rich text by pandoc, are the expected ones. */
    void expectCopied(const char16_t* pSource, const char16_t* pObject, sal_Int32 nCommandType,
                      const Strings& rExpected)
    {
        open();
        pickTable(pSource, u"fruit");
        // The query is picked by the mouse: the keys would pass a query that asks for a value.
        QvLBoxEntry* pEntry = m_xBrowser->findObjectEntry(pSource, pObject, nCommandType);
        ASSERT_NE(pEntry, nullptr);
        tree().Select(tree().FirstSelected(), false);
        tree().Select(pEntry);
        settle();
        tree().GrabFocus();
        ASSERT_TRUE(m_xBrowser->isCommandEnabled(u".orv:Copy"));
        dispatch(u".orv:Copy");
        TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(&tree());
        EXPECT_EQ(aData.GetFormats(),
                  (std::vector<sal_uInt32>{QOT_FORMAT_RTF, QOT_FORMATSTR_ID_HTML,
                                           QOT_FORMATSTR_ID_HTML_SIMPLE,
                                           nCommandType ? QOT_FORMATSTR_ID_DBACCESS_QUERY
                                                        : QOT_FORMATSTR_ID_DBACCESS_TABLE}));
        auto save = [&](sal_uInt32 nFormat, const std::string& rFile)
        {
            orv::Sequence<sal_Int8> aBytes;
            EXPECT_TRUE(aData.GetSequence(nFormat, aBytes));
            quortest::writeFile(rFile,
                                std::string(reinterpret_cast<const char*>(aBytes.getConstArray()),
                                            size_t(aBytes.getLength())));
        };
        for (sal_uInt32 nFormat : {QOT_FORMATSTR_ID_HTML, QOT_FORMATSTR_ID_HTML_SIMPLE})
        {
            save(nFormat, m_sDir + "/copied.html");
            EXPECT_EQ(readHtmlTable(m_sDir + "/copied.html"), rExpected);
        }
        save(QOT_FORMAT_RTF, m_sDir + "/copied.rtf");
        std::string aOut;
        ASSERT_EQ(quortest::run({"pandoc", "-f", "rtf", "-t", "html", "-o", m_sDir + "/rtf.html",
                                 m_sDir + "/copied.rtf"},
                                &aOut),
                  0)
            << "install pandoc: " << aOut;
        EXPECT_EQ(readHtmlTable(m_sDir + "/rtf.html"), rExpected);

        // The descriptor names the object; in this process it holds the connection too.
        const qvx::ODataAccessDescriptor aDescriptor =
            qvx::ODataAccessObjectTransferable::extractObjectDescriptor(aData);
        OUString aSource, aCommand;
        sal_Int32 nType = -1;
        aDescriptor[qvx::DataAccessDescriptorProperty::DataSource] >>= aSource;
        aDescriptor[qvx::DataAccessDescriptorProperty::Command] >>= aCommand;
        aDescriptor[qvx::DataAccessDescriptorProperty::CommandType] >>= nType;
        EXPECT_EQ(aSource, pSource);
        // A table goes by its qualified name, as statements name it.
        EXPECT_TRUE(aCommand == pObject ||
                    (nCommandType == 0 && aCommand.endsWith(OUString(u".") + pObject)))
            << utf8(aCommand);
        EXPECT_EQ(nType, nCommandType);
        // A query is copied without connecting; a table with its connection.
        EXPECT_EQ(aDescriptor.has(qvx::DataAccessDescriptorProperty::Connection),
                  nCommandType == 0);
    }

    /** The rows the grid shows, "ID|NAME|COLOR". */
    Strings page()
    {
        Strings aRows;
        for (const auto& rRow : grid().GetPageTexts())
        {
            std::string s;
            for (size_t i = 0; i < rRow.size(); ++i)
                s += (i ? "|" : "") + utf8(rRow[i]);
            aRows.push_back(s);
        }
        return aRows;
    }
    std::string currentRow()
    {
        std::string s;
        for (sal_uInt16 i = 0; i < grid().GetColumnCount(); ++i)
            s += (i ? "|" : "") + utf8(grid().GetCellText(grid().GetCurrentPos(), i));
        return s;
    }
    /** The grid model's search look: whether the grid follows the row set, when it shows its
        cursor and in which colour. */
    std::string searchLook()
    {
        const auto& xModel = m_xBrowser->getGridModel();
        bool bFollows = false, bAlways = true;
        xModel->getPropertyValue(u"DisplayIsSynchron") >>= bFollows;
        xModel->getPropertyValue(u"AlwaysShowCursor") >>= bAlways;
        const orv::Any aColor = xModel->getPropertyValue(u"CursorColor");
        sal_Int32 nColor = 0;
        aColor >>= nColor;
        return std::string("follows ") + (bFollows ? "yes" : "no") + ", cursor " +
               (bAlways ? "always" : "when focused") + ", color " +
               (aColor.hasValue() ? std::to_string(nColor) : "none");
    }
    sal_Int32 rowCount()
    {
        sal_Int32 n = 0;
        m_xBrowser->getRowSet()->getPropertyValue(u"RowCount") >>= n;
        return n;
    }
    /** The dBASE table as dbfread reads it (deleted records left out), "ID|NAME|COLOR". */
    Strings readByDbfread()
    {
        std::string out;
        EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c",
                                 "import dbfread, sys\n"
                                 "for r in dbfread.DBF(sys.argv[1]):\n"
                                 "  print('%d|%s|%s' % (r['ID'], r['NAME'], r['COLOR']))\n",
                                 m_sDir + "/dbase/fruit.dbf"},
                                &out),
                  0)
            << "install python3-dbfread: " << out;
        return linesOf(out);
    }
    /** The SQLite table as sqlite3 reads it, by ID: "ID|NAME|COLOR". */
    Strings readBySqlite()
    {
        std::string out;
        EXPECT_EQ(quortest::run({"/usr/bin/sqlite3", m_sDir + "/sqlite/fruit.db",
                                 "SELECT ID, NAME, COLOR FROM fruit ORDER BY ID"},
                                &out),
                  0)
            << "install sqlite3: " << out;
        return linesOf(out);
    }
    static Strings linesOf(const std::string& rText)
    {
        Strings aLines;
        std::istringstream aIn(rText);
        for (std::string aLine; std::getline(aIn, aLine);)
            aLines.push_back(aLine);
        return aLines;
    }
    static std::string row(int nId)
    {
        const std::vector<std::string> r = fruitRow(size_t(nId - 1));
        return r[0] + "|" + r[1] + "|" + r[2];
    }

    /** The table "fruit" of the source shown a page at a time and paged by keys. */
    void pageThrough(const Source& s)
    {
        open();
        pickTable(s.name, u"fruit");
        EXPECT_EQ(m_xBrowser->getCurrentEntry(), m_xBrowser->findObjectEntry(s.name, u"fruit", 0));

        // The grid's page: 15 rows in its height; only those have been fetched.
        const sal_Int32 nVisible = grid().GetVisibleRows();
        ASSERT_EQ(nVisible, 15);
        Strings aPage = page();
        ASSERT_EQ(aPage.size(), 15u);
        EXPECT_EQ(aPage[0], row(1));
        EXPECT_EQ(aPage[14], row(15));
        EXPECT_EQ(grid().GetCurrentPos(), 0);
        EXPECT_LE(rowCount(), 16);

        // Down, page down, to the end and back to the start.
        key(KEY_DOWN);
        EXPECT_EQ(currentRow(), row(2));
        key(KEY_PAGEDOWN);
        EXPECT_EQ(currentRow(), row(17));
        EXPECT_EQ(grid().GetTopRow(), 15);
        EXPECT_EQ(page().front(), row(16));
        EXPECT_LT(rowCount(), ROWS);
        key(KEY_END, KEY_MOD1);
        EXPECT_EQ(currentRow(), row(ROWS));
        EXPECT_EQ(rowCount(), ROWS);
        EXPECT_EQ(page().back(), row(ROWS));
        key(KEY_PAGEUP);
        EXPECT_EQ(currentRow(), row(ROWS - 15));
        key(KEY_HOME, KEY_MOD1);
        EXPECT_EQ(currentRow(), row(1));
        EXPECT_EQ(page().front(), row(1));

        // Along the columns.
        key(KEY_RIGHT);
        EXPECT_EQ(grid().GetCurColumn(), 1);
        key(KEY_END);
        EXPECT_EQ(grid().GetCurColumn(), 2);

        // Editing is offered where the driver can change rows.
        m_xStates->take();
        EXPECT_EQ(m_xBrowser->isCommandEnabled(u".orv:DSBEditDoc"), s.editable);
        EXPECT_EQ(m_xBrowser->isCommandEnabled(u".orv:FormSlots/insertRecord"), s.editable);
        m_xBrowser->dispose();
        m_xBrowser.clear();
    }

    /** The table "fruit" of the source sorted and filtered by the tool bar's commands. */
    void sortAndFilter(const Source& s)
    {
        open();
        pickTable(s.name, u"fruit");
        EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:RemoveFilterSort"));

        // Descending by NAME, the grid staying in its column.
        key(KEY_RIGHT);
        ASSERT_TRUE(m_xBrowser->isCommandEnabled(u".orv:Sortup"));
        dispatch(u".orv:SortDown");
        EXPECT_EQ(page().front(), row(ROWS));
        EXPECT_EQ(page()[1], row(ROWS - 1));
        EXPECT_EQ(grid().GetCurColumn(), 1);
        EXPECT_TRUE(m_xBrowser->isCommandEnabled(u".orv:RemoveFilterSort"));
        dispatch(u".orv:Sortup");
        EXPECT_EQ(page().front(), row(1));

        // The automatic filter takes the value of the current cell: the third row is yellow.
        key(KEY_DOWN);
        key(KEY_DOWN);
        key(KEY_RIGHT);
        ASSERT_EQ(currentRow(), row(3));
        dispatch(u".orv:AutoFilter");
        Strings aYellow;
        for (int i = 3; i <= ROWS; i += 3)
            aYellow.push_back(row(i));
        EXPECT_EQ(page(), Strings(aYellow.begin(), aYellow.end()))
            << utf8(m_xBrowser->getRowSet()->getActiveCommand());
        EXPECT_TRUE(m_xBrowser->isCommandEnabled(u".orv:FormFiltered"));
        EXPECT_TRUE(
            m_xBrowser->isCommandChecked(dared::QbaXDataBrowserController::ID_BROWSER_FILTERED));

        // Switched off the filter keeps its criteria; on again, it applies them.
        dispatch(u".orv:FormFiltered");
        EXPECT_EQ(page().size(), 15u);
        EXPECT_EQ(page()[2], row(3));
        EXPECT_FALSE(
            m_xBrowser->isCommandChecked(dared::QbaXDataBrowserController::ID_BROWSER_FILTERED));
        dispatch(u".orv:FormFiltered");
        EXPECT_EQ(page(), aYellow);

        // A second automatic filter while on narrows it: yellow and this name.
        key(KEY_LEFT);
        key(KEY_DOWN);
        ASSERT_EQ(currentRow(), row(6));
        dispatch(u".orv:AutoFilter");
        EXPECT_EQ(page(), Strings{row(6)});

        // Removing filter and sort brings every row back in the table's order.
        dispatch(u".orv:RemoveFilterSort");
        EXPECT_EQ(page().front(), row(1));
        EXPECT_EQ(page().size(), 15u);
        EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:RemoveFilterSort"));
        EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:FormFiltered"));
        m_xBrowser->dispose();
        m_xBrowser.clear();
    }

    static inline int s_nCase = 0;
    std::string m_sDir;
    std::unique_ptr<dataaccess::ODatabaseContext> m_pDatabases;
    std::unique_ptr<WorkWindow> m_pContainer;
    rtl::Reference<quortest::TestFrame> m_xFrame;
    rtl::Reference<dared::QbaTableQueryBrowser> m_xBrowser;
    rtl::Reference<quortest::StatusListener> m_xStates;
};

TEST_F(BrowserTest, TreeListsSourcesWithTheirQueriesAndTables)
{
    open();
    const std::vector<QvLBoxEntry*> aRoots = tree().GetVisibleEntries();
    ASSERT_EQ(aRoots.size(), 3u);
    EXPECT_EQ(utf8(aRoots[0]->GetText()), "DbaseFruit");
    EXPECT_EQ(utf8(aRoots[1]->GetText()), "FlatFruit");
    EXPECT_EQ(utf8(aRoots[2]->GetText()), "SqliteFruit");
    for (QvLBoxEntry* pRoot : aRoots)
    {
        ASSERT_EQ(pRoot->GetChildCount(), 2u);
        EXPECT_EQ(utf8(pRoot->GetChild(0)->GetText()), "Queries");
        EXPECT_EQ(utf8(pRoot->GetChild(1)->GetText()), "Tables");
        EXPECT_EQ(dared::QbaTableQueryBrowser::entryKindOf(pRoot->GetChild(1)),
                  dared::TreeEntryKind::TablesContainer);
        // Nothing is connected before a container of tables is opened.
        EXPECT_FALSE(m_xBrowser->existingConnectionFor(pRoot).is());
    }
    QvLBoxEntry* pTable = m_xBrowser->findObjectEntry(u"DbaseFruit", u"fruit", 0);
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(dared::QbaTableQueryBrowser::entryKindOf(pTable), dared::TreeEntryKind::TableOrView);
    EXPECT_TRUE(m_xBrowser->existingConnectionFor(pTable).is());
    QvLBoxEntry* pQuery = m_xBrowser->findObjectEntry(u"DbaseFruit", u"reds", 1);
    ASSERT_NE(pQuery, nullptr);
    EXPECT_EQ(dared::QbaTableQueryBrowser::entryKindOf(pQuery), dared::TreeEntryKind::Query);
    EXPECT_EQ(m_xBrowser->findObjectEntry(u"FlatFruit", u"reds", 1), nullptr);
    EXPECT_EQ(m_xBrowser->findObjectEntry(u"NoSuchSource", u"fruit", 0), nullptr);
    EXPECT_TRUE(ModalScript::GetShown().empty());

    // Each kind of entry shows its icon.
    namespace application = com::tav::quor::qdb::application;
    using dared::ImageProvider;
    const struct
    {
        const char* pWhat;
        const QvLBoxEntry* pEntry;
        Image aImage;
    } aIcons[] = {
        {"data source", aRoots[0], ImageProvider::getDatabaseImage(false)},
        {"queries", aRoots[0]->GetChild(0),
         ImageProvider::getFolderImage(application::DatabaseObject::QUERY, false)},
        {"tables", aRoots[0]->GetChild(1),
         ImageProvider::getFolderImage(application::DatabaseObject::TABLE, false)},
        {"table", pTable,
         ImageProvider::getDefaultImage(application::DatabaseObject::TABLE, false)},
        {"query", pQuery,
         ImageProvider::getDefaultImage(application::DatabaseObject::QUERY, false)},
    };
    for (const auto& c : aIcons)
    {
        SCOPED_TRACE(c.pWhat);
        EXPECT_FALSE(!c.aImage);
        EXPECT_TRUE(c.pEntry->GetImage() == c.aImage);
    }

    // On a dark background every entry takes the high-contrast icon of its kind.
    tree().SetBackground(Wallpaper(Color(COL_BLACK)));
    m_xBrowser->notifyHiContrastChanged();
    const struct
    {
        const char* pWhat;
        const QvLBoxEntry* pEntry;
        Image aImage;
        Image aNormal;
    } aDarkIcons[] = {
        {"data source", aRoots[0], ImageProvider::getDatabaseImage(true),
         ImageProvider::getDatabaseImage(false)},
        {"queries", aRoots[0]->GetChild(0),
         ImageProvider::getFolderImage(application::DatabaseObject::QUERY, true),
         ImageProvider::getFolderImage(application::DatabaseObject::QUERY, false)},
        {"table", pTable, ImageProvider::getDefaultImage(application::DatabaseObject::TABLE, true),
         ImageProvider::getDefaultImage(application::DatabaseObject::TABLE, false)},
        {"query", pQuery, ImageProvider::getDefaultImage(application::DatabaseObject::QUERY, true),
         ImageProvider::getDefaultImage(application::DatabaseObject::QUERY, false)},
    };
    for (const auto& c : aDarkIcons)
    {
        SCOPED_TRACE(c.pWhat);
        EXPECT_FALSE(c.aImage == c.aNormal);
        EXPECT_TRUE(c.pEntry->GetImage() == c.aImage);
    }
}

// The path from the object shown up to its data source is bold, and only that path.
TEST_F(BrowserTest, PathOfTheObjectShownIsBold)
{
    open();
    auto bold = [&]
    {
        Strings a;
        for (QvLBoxEntry* p = tree().First(); p; p = tree().Next(p))
            if (p->IsBold())
                a.push_back(utf8(p->GetText()));
        return a;
    };
    EXPECT_TRUE(bold().empty());
    pickTable(u"DbaseFruit", u"fruit");
    EXPECT_EQ(bold(), (Strings{"DbaseFruit", "Tables", "fruit"}));
    ASSERT_NE(pickQuery(u"reds"), nullptr);
    EXPECT_EQ(bold(), (Strings{"DbaseFruit", "Queries", "reds"}));
    // Closing the source's connection unloads the query: nothing is bold.
    tree().Select(tree().FirstSelected(), false);
    tree().Select(m_xBrowser->findDataSourceEntry(u"DbaseFruit"));
    m_xBrowser->executeChecked(dared::QbaTableQueryBrowser::ID_TREE_CLOSE_CONN, {});
    settle();
    EXPECT_TRUE(bold().empty());
}

// A data source given by its document's URL joins the tree under the document's base name,
// beside the registered source of that name, and is reached by its URL: the table shown over
// it, its quick help the document's path, the title the object and that name.
TEST_F(BrowserTest, SourceGivenByItsDocumentsUrlJoinsTheTree)
{
    const OUString aURL = fileUrlOf(m_sDir + "/DbaseFruit.odb");
    open({arg(u"DataSourceName", orv::Any(aURL)), arg(u"Command", orv::Any(OUString(u"fruit"))),
          arg(u"CommandType", orv::Any(sal_Int32(0)))});
    Strings aRoots;
    for (sal_uInt32 i = 0; QvLBoxEntry* p = tree().GetEntry(nullptr, i); ++i)
        aRoots.push_back(utf8(p->GetText()));
    EXPECT_EQ(aRoots, (Strings{"DbaseFruit", "FlatFruit", "SqliteFruit", "DbaseFruit"}));
    QvLBoxEntry* pRegistered = m_xBrowser->findDataSourceEntry(u"DbaseFruit");
    QvLBoxEntry* pByURL = m_xBrowser->findDataSourceEntry(aURL);
    ASSERT_NE(pByURL, nullptr);
    EXPECT_NE(pByURL, pRegistered);
    EXPECT_EQ(m_xBrowser->dataSourceAccessorOf(pByURL), aURL);
    EXPECT_EQ(m_xBrowser->dataSourceAccessorOf(pRegistered), u"DbaseFruit");

    EXPECT_EQ(m_xBrowser->getCurrentEntry(), m_xBrowser->findObjectEntry(aURL, u"fruit", 0));
    EXPECT_EQ(dared::QbaTableQueryBrowser::entryKindOf(m_xBrowser->getCurrentEntry()),
              dared::TreeEntryKind::TableOrView);
    EXPECT_EQ(page().front(), row(1));
    EXPECT_EQ(utf8(m_xBrowser->getTitle()).rfind("fruit - DbaseFruit", 0), 0u)
        << utf8(m_xBrowser->getTitle());
    OUString aHelp;
    EXPECT_TRUE(m_xBrowser->provideQuickHelp(pByURL, aHelp));
    EXPECT_EQ(utf8(aHelp), m_sDir + "/DbaseFruit.odb");
    EXPECT_FALSE(m_xBrowser->provideQuickHelp(pRegistered, aHelp));
    // The queries of the document are read through its URL.
    EXPECT_NE(m_xBrowser->findObjectEntry(aURL, u"reds", 1), nullptr);
}

TEST_F(BrowserTest, PickedTableIsShownAPageAtATimeAndPagedByKeys)
{
    for (const Source& s : SOURCES)
    {
        SCOPED_TRACE(utf8(s.name));
        pageThrough(s);
    }
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

// Each property change of the row set as "Name:old>new"; each of its moves as "m".
class RowSetLog : public cppo::WeakImplHelper<beans::XPropertyChangeListener, qdbc::XRowSetListener>
{
public:
    void propertyChange(const beans::PropertyChangeEvent& e) override
    {
        m_aHeard.push_back(utf8(e.PropertyName) + ":" + text(e.OldValue) + ">" + text(e.NewValue));
    }
    void cursorMoved(const lang::EventObject&) override { ++m_nMoves; }
    void rowChanged(const lang::EventObject&) override {}
    void rowSetChanged(const lang::EventObject&) override {}
    void disposing(const lang::EventObject&) override {}
    /** What the changes since the last call come to: for each property its first old value and
        its last new one, in the order of each property's last change. */
    std::vector<std::string> takeSettled()
    {
        std::vector<std::string> aSettled;
        for (size_t i = 0; i < m_aHeard.size(); ++i)
        {
            const std::string aName = m_aHeard[i].substr(0, m_aHeard[i].find(':'));
            auto named = [&](const std::string& r) { return r.rfind(aName + ":", 0) == 0; };
            if (std::any_of(m_aHeard.begin() + long(i) + 1, m_aHeard.end(), named))
                continue;
            const std::string& rFirst = *std::find_if(m_aHeard.begin(), m_aHeard.end(), named);
            aSettled.push_back(rFirst.substr(0, rFirst.find('>')) +
                               m_aHeard[i].substr(m_aHeard[i].find('>')));
        }
        m_aHeard.clear();
        return aSettled;
    }
    std::vector<std::string> m_aHeard;
    int m_nMoves = 0;

private:
    static std::string text(const orv::Any& a)
    {
        bool bFlag = false;
        sal_Int32 nNumber = 0;
        return (a >>= bFlag)     ? (bFlag ? "true" : "false")
               : (a >>= nNumber) ? std::to_string(nNumber)
                                 : "?";
    }
};

// The browser's controller hears of the row set's properties, and its grid still reads a page
// in one call: what the controller, its commands' states, the grid and a listener of the row
// set's properties come to after each key is what they come to when each of the page's moves
// is a call of its own (a listener of the row set's moves makes the grid take the calls).
TEST_F(BrowserTest, APageReadInOneCallLeavesTheBrowserAsTheMovesByCallsDo)
{
    struct Step
    {
        sal_uInt16 nKey, nModifier;
        // What the one call's listener hears: the grid's move to its new current row, then the
        // page read, once.
        std::vector<std::string> aHeard;
    };
    const std::vector<Step> aSteps = {
        {KEY_PAGEDOWN, 0, {"RowCount:15>16", "RowCount:16>30"}},
        {KEY_PAGEDOWN, 0, {"RowCount:30>31", "RowCount:31>40", "IsRowCountFinal:false>true"}},
        {KEY_PAGEUP, 0, {}},
        {KEY_HOME, KEY_MOD1, {}},
        {KEY_END, KEY_MOD1, {}},
        {KEY_UP, 0, {}}};
    std::vector<std::vector<std::string>> aSeen[2];
    int nMoves[2] = {0, 0};
    for (int nCalls = 0; nCalls < 2; ++nCalls)
    {
        SCOPED_TRACE(nCalls ? "moves by calls" : "a page in one call");
        open();
        pickTable(u"DbaseFruit", u"fruit");
        const rtl::Reference<dataaccess::ORowSet> xRowSet = m_xBrowser->getRowSet();
        rtl::Reference<RowSetLog> xLog = new RowSetLog;
        xRowSet->addPropertyChangeListener(OUString(), xLog.get());
        if (nCalls)
            xRowSet->addRowSetListener(xLog.get());
        m_xStates->take();
        for (const Step& rStep : aSteps)
        {
            key(rStep.nKey, rStep.nModifier);
            Strings aShown = page();
            aShown.push_back("current " + currentRow() + " of " + std::to_string(rowCount()) +
                             (m_xBrowser->isRecordModified() ? " modified" : ""));
            for (const std::string& rState : m_xStates->take())
                aShown.push_back(rState);
            aSeen[nCalls].push_back(aShown);
            if (nCalls)
                aSeen[nCalls].push_back(xLog->takeSettled());
            else
            {
                // Heard once from the page, and what the calls' events come to.
                EXPECT_EQ(xLog->m_aHeard, rStep.aHeard);
                aSeen[nCalls].push_back(xLog->takeSettled());
            }
        }
        nMoves[nCalls] = xLog->m_nMoves;
        xRowSet->removePropertyChangeListener(OUString(), xLog.get());
        xRowSet->removeRowSetListener(xLog.get());
        m_xBrowser->dispose();
        m_xBrowser.clear();
    }
    EXPECT_EQ(aSeen[0], aSeen[1]);
    EXPECT_EQ(aSeen[0].at(0).front(), row(16));
    // The calls moved over each page's rows.
    EXPECT_GT(nMoves[1], 40);
}

TEST_F(BrowserTest, SortAndFilterByTheToolbarCommands)
{
    for (const Source& s : SOURCES)
    {
        SCOPED_TRACE(utf8(s.name));
        sortAndFilter(s);
    }
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(BrowserTest, StoredQueryIsShownAndSortedLikeATable)
{
    open();
    QvLBoxEntry* pQuery = pickQuery(u"reds");
    ASSERT_NE(pQuery, nullptr);
    Strings aReds;
    for (int i = 1; i <= ROWS; i += 3)
        aReds.push_back(row(i));
    EXPECT_EQ(page(), aReds);
    grid().GrabFocus();
    dispatch(u".orv:SortDown");
    EXPECT_EQ(page().front(), row(40));
    EXPECT_EQ(page().back(), row(1));
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(BrowserTest, EditedCellIsSavedToTheTable)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    // The grid starts read-only: typing changes nothing.
    key(KEY_DOWN);
    key(KEY_RIGHT);
    type("x");
    EXPECT_FALSE(grid().IsEditing());
    EXPECT_FALSE(
        m_xBrowser->isCommandChecked(dared::QbaXDataBrowserController::ID_BROWSER_EDITDOC));

    dispatch(u".orv:DSBEditDoc");
    EXPECT_TRUE(m_xBrowser->isCommandChecked(dared::QbaXDataBrowserController::ID_BROWSER_EDITDOC));
    type("kiwi");
    EXPECT_TRUE(grid().IsEditing());
    key(KEY_RETURN); // the cell into the row, the row not yet saved
    EXPECT_FALSE(grid().IsEditing());
    EXPECT_TRUE(m_xBrowser->isRecordModified());
    m_xStates->take();
    EXPECT_TRUE(m_xBrowser->isCommandEnabled(u".orv:RecSave"));
    EXPECT_EQ(readByDbfread()[1], row(2));

    // Saving never asks.
    dispatch(u".orv:RecSave");
    EXPECT_FALSE(m_xBrowser->isRecordModified());
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:RecSave"));
    Strings aExpected;
    for (int i = 1; i <= ROWS; ++i)
        aExpected.push_back(i == 2 ? "2|kiwi|green" : row(i));
    EXPECT_EQ(readByDbfread(), aExpected);

    // A row left by a key is saved on the way.
    type("plum");
    key(KEY_DOWN);
    aExpected[1] = "2|plum|green";
    EXPECT_EQ(readByDbfread(), aExpected);
    EXPECT_EQ(currentRow(), row(3));

    // Undo gives the row back as it is stored.
    type("pear");
    key(KEY_RETURN);
    EXPECT_EQ(currentRow(), "3|pear|yellow");
    dispatch(u".orv:RecUndo");
    EXPECT_EQ(currentRow(), row(3));
    EXPECT_FALSE(m_xBrowser->isRecordModified());
    EXPECT_EQ(readByDbfread(), aExpected);
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(BrowserTest, RowsAreInsertedAndDeleted)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    dispatch(u".orv:DSBEditDoc");

    // A new row after the last one, saved when the grid leaves it.
    dispatch(u".orv:FormSlots/insertRecord");
    EXPECT_EQ(grid().GetCurrentPos(), ROWS);
    EXPECT_TRUE(m_xBrowser->getRowSet()->isNew());
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:FormSlots/deleteRecord"));
    typeNewRow();
    Strings aExpected;
    for (int i = 1; i <= ROWS; ++i)
        aExpected.push_back(row(i));
    aExpected.push_back("41|quince|orange");
    EXPECT_EQ(readByDbfread(), aExpected);
    EXPECT_EQ(currentRow(), row(ROWS));

    // Deleting the current row asks first; no keeps it.
    key(KEY_HOME, KEY_MOD1);
    key(KEY_DOWN);
    ModalScript::PushAnswer(RET_NO);
    dispatch(u".orv:FormSlots/deleteRecord");
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aKind), "QueryBox");
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage),
              "Do you want to delete the selected data?");
    EXPECT_EQ(readByDbfread(), aExpected);

    ModalScript::PushAnswer(RET_YES);
    dispatch(u".orv:FormSlots/deleteRecord");
    aExpected.erase(aExpected.begin() + 1);
    EXPECT_EQ(readByDbfread(), aExpected);
    EXPECT_EQ(currentRow(), row(3));

    // With rows selected, exactly those go.
    grid().SelectRow(2);
    grid().SelectRow(4);
    ModalScript::PushAnswer(RET_YES);
    dispatch(u".orv:FormSlots/deleteRecord");
    aExpected.erase(aExpected.begin() + 4);
    aExpected.erase(aExpected.begin() + 2);
    EXPECT_EQ(readByDbfread(), aExpected);
    EXPECT_EQ(page().front(), row(1));
    EXPECT_EQ(page()[1], row(3));
    EXPECT_EQ(page()[2], row(5));
}

// SQLite's ODBC driver changes only rows whose every column it was given: the rows are saved by
// their key.
TEST_F(BrowserTest, SqliteRowsAreEditedInsertedAndDeleted)
{
    open();
    pickTable(u"SqliteFruit", u"fruit");
    dispatch(u".orv:DSBEditDoc");
    key(KEY_DOWN);
    key(KEY_RIGHT);
    type("kiwi");
    key(KEY_RETURN);
    dispatch(u".orv:RecSave");
    Strings aExpected;
    for (int i = 1; i <= ROWS; ++i)
        aExpected.push_back(i == 2 ? "2|kiwi|green" : row(i));
    EXPECT_EQ(readBySqlite(), aExpected);
    EXPECT_EQ(currentRow(), "2|kiwi|green");

    key(KEY_DOWN);
    ModalScript::PushAnswer(RET_YES);
    dispatch(u".orv:FormSlots/deleteRecord");
    aExpected.erase(aExpected.begin() + 2);
    EXPECT_EQ(readBySqlite(), aExpected);
    EXPECT_EQ(currentRow(), row(4));

    dispatch(u".orv:FormSlots/insertRecord");
    key(KEY_HOME);
    typeNewRow();
    aExpected.push_back("41|quince|orange");
    EXPECT_EQ(readBySqlite(), aExpected);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u) << "only the question before deleting";
}

// The browser's own commands: the tree view shown and hidden, the loaded object's title, the
// object read again from scratch, and closing (only for a browser without a tree).
TEST_F(BrowserTest, TreeViewTitleAndRebuildCommands)
{
    rtl::Reference<quortest::StatusListener> xStates = new quortest::StatusListener;
    const char16_t* const aCommands[] = {u".orv:DSBrowserExplorer", u".orv:Title",
                                         u".orv:DBRebuildData", u".orv:CloseWin"};
    open();
    for (const char16_t* p : aCommands)
        m_xBrowser->addStatusListener(xStates.get(), url(p));
    EXPECT_EQ(xStates->take(), (Strings{".orv:DSBrowserExplorer on", ".orv:Title off",
                                        ".orv:DBRebuildData off", ".orv:CloseWin off"}));
    EXPECT_TRUE(m_xBrowser->isCommandChecked(dared::QbaTableQueryBrowser::ID_BROWSER_EXPLORER));
    EXPECT_EQ(utf8(m_xBrowser->getTitle()).find(" - "), std::string::npos) << "nothing loaded";

    pickTable(u"DbaseFruit", u"fruit");
    settle();
    Strings aStates = xStates->take();
    EXPECT_NE(std::find(aStates.begin(), aStates.end(), ".orv:Title on 'Table fruit'"),
              aStates.end());
    EXPECT_NE(std::find(aStates.begin(), aStates.end(), ".orv:DBRebuildData on"), aStates.end());
    EXPECT_EQ(utf8(m_xBrowser->getTitle()).rfind("fruit - DbaseFruit", 0), 0u)
        << utf8(m_xBrowser->getTitle());

    // Hidden, the grid takes the whole width; shown again, the tree is back at the left.
    const long nWithTree = grid().GetSizePixel().Width();
    dispatch(u".orv:DSBrowserExplorer");
    EXPECT_FALSE(m_xBrowser->isTreeViewVisible());
    EXPECT_FALSE(m_xBrowser->isCommandChecked(dared::QbaTableQueryBrowser::ID_BROWSER_EXPLORER));
    EXPECT_GT(grid().GetSizePixel().Width(), nWithTree);
    EXPECT_EQ(grid().GetPosPixel().X(), 0);
    dispatch(u".orv:DSBrowserExplorer");
    EXPECT_TRUE(m_xBrowser->isTreeViewVisible());
    EXPECT_EQ(grid().GetSizePixel().Width(), nWithTree);

    // A column added by another program: the refresh reads the open table and fails, the
    // rebuild opens it again.
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c",
                             "import dbf, sys\n"
                             "t = dbf.Table(sys.argv[1])\n"
                             "t.open(dbf.READ_WRITE)\n"
                             "t.add_fields('TASTE C(10)')\n"
                             "t.close()\n",
                             m_sDir + "/dbase/fruit.dbf"}),
              0)
        << "install python3-dbf";
    const sal_uInt16 nColumns = grid().GetColumnCount();
    ModalScript::PushAnswer(RET_OK);
    dispatch(u".orv:Refresh");
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_NE(utf8(ModalScript::GetShown()[0].aMessage).find("header changed"), std::string::npos);
    EXPECT_EQ(grid().GetColumnCount(), nColumns);
    dispatch(u".orv:DBRebuildData");
    EXPECT_EQ(grid().GetColumnCount(), nColumns + 1);
    EXPECT_EQ(m_xBrowser->getCurrentEntry(),
              m_xBrowser->findObjectEntry(u"DbaseFruit", u"fruit", 0));
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:CloseWin"));
    EXPECT_EQ(ModalScript::GetShown().size(), 1u) << "the rebuild shows no error";
}

// A refresh after the stored query's definition changed loads it again, columns and all;
// with the definition unchanged it reads the rows only.
TEST_F(BrowserTest, RefreshOfAChangedQueryLoadsItAgain)
{
    open();
    QvLBoxEntry* pQuery = pickQuery(u"reds");
    ASSERT_NE(pQuery, nullptr);
    EXPECT_EQ(grid().GetColumnCount(), 3);
    dispatch(u".orv:Refresh");
    EXPECT_EQ(grid().GetColumnCount(), 3);
    EXPECT_EQ(page().front(), row(1));

    // As the query designer changes it, in the browser's own data source.
    m_xBrowser->getDatabaseContext()
        ->getByName(u"DbaseFruit")
        ->setQuery(u"reds", {u"SELECT ID, NAME FROM fruit WHERE COLOR = 'green'", true});
    dispatch(u".orv:Refresh");
    EXPECT_EQ(grid().GetColumnCount(), 2);
    EXPECT_EQ(page().front(), "2|fruit02");
    EXPECT_EQ(m_xBrowser->getCurrentEntry(), pQuery);
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

// Closing a data source's connection from the tree, or its disposal elsewhere: the object
// shown below it is unloaded, its containers are emptied and filled again on the next
// expansion, over a new connection.
TEST_F(BrowserTest, ClosedConnectionUnloadsTheSourceAndReconnectsOnDemand)
{
    constexpr sal_uInt16 nClose = dared::QbaTableQueryBrowser::ID_TREE_CLOSE_CONN;
    open();
    QvLBoxEntry* pSource = m_xBrowser->findDataSourceEntry(u"SqliteFruit");
    ASSERT_NE(pSource, nullptr);
    tree().Select(pSource);
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(nClose)) << "no connection yet";
    pickTable(u"SqliteFruit", u"fruit");
    const orv::Reference<qdbc::XConnection> xOld = m_xBrowser->getRowSet()->getActiveConnection();
    ASSERT_TRUE(xOld.is());
    EXPECT_TRUE(m_xBrowser->isCommandEnabled(nClose));

    m_xBrowser->executeChecked(nClose, {});
    EXPECT_TRUE(xOld->isClosed());
    EXPECT_EQ(m_xBrowser->getCurrentEntry(), nullptr);
    EXPECT_EQ(grid().GetColumnCount(), 0);
    EXPECT_FALSE(tree().IsExpanded(pSource));
    EXPECT_EQ(pSource->GetChild(1)->GetChildCount(), 0u);
    EXPECT_TRUE(pSource->GetChild(1)->HasChildren()) << "filled again when expanded";
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(nClose));

    pickTable(u"SqliteFruit", u"fruit");
    EXPECT_EQ(page().front(), row(1));
    const orv::Reference<qdbc::XConnection> xNew = m_xBrowser->getRowSet()->getActiveConnection();
    EXPECT_FALSE(xNew == xOld);

    // Disposed by someone else, the connection takes what its source showed with it.
    orv::Reference<lang::XComponent>(xNew, orv::QUERY_THROW)->dispose();
    EXPECT_EQ(m_xBrowser->getCurrentEntry(), nullptr);
    EXPECT_EQ(grid().GetColumnCount(), 0);
    EXPECT_FALSE(tree().IsExpanded(pSource));
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(nClose));
    pickTable(u"SqliteFruit", u"fruit");
    EXPECT_EQ(page().front(), row(1));
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

// The arguments that hide the tree view at first or take it away: what the tree view and close
// commands then say.
TEST_F(BrowserTest, ArgumentsHideOrDisableTheTreeView)
{
    struct Case
    {
        std::vector<std::pair<const char16_t*, bool>> args;
        bool visible;
        bool explorerOffered;
        bool explorerEnabled;
        bool closeEnabled;
    };
    const Case aCases[] = {
        {{}, true, true, true, false},
        {{{u"ShowTreeView", false}}, false, true, true, false},
        {{{u"ShowBrowser", false}}, false, true, true, false},
        {{{u"EnableBrowser", false}}, false, true, false, true},
        // "EnableBrowser" is not read once the button is off, nor "ShowTreeView" after that.
        {{{u"ShowTreeViewButton", false}, {u"EnableBrowser", true}, {u"ShowTreeView", true}},
         false,
         true,
         false,
         true},
        {{{u"ShowMenu", true}}, true, false, false, false},
    };
    for (const Case& c : aCases)
    {
        std::vector<beans::PropertyValue> aArgs;
        std::string aTrace;
        for (const auto& [pName, bValue] : c.args)
        {
            aArgs.push_back(arg(pName, orv::Any(bValue)));
            aTrace += utf8(OUString(pName)) + (bValue ? "=1 " : "=0 ");
        }
        SCOPED_TRACE(aTrace);
        open(aArgs);
        EXPECT_EQ(m_xBrowser->queryDispatch(url(u".orv:DSBrowserExplorer"), OUString(), 0).is(),
                  c.explorerOffered);
        EXPECT_EQ(m_xBrowser->isTreeViewVisible(), c.visible);
        EXPECT_EQ(m_xBrowser->isCommandEnabled(u".orv:DSBrowserExplorer"), c.explorerEnabled);
        EXPECT_EQ(m_xBrowser->isCommandEnabled(u".orv:CloseWin"), c.closeEnabled);
        EXPECT_EQ(grid().GetPosPixel().X() > 0, c.visible);
        if (c.explorerEnabled)
        {
            dispatch(u".orv:DSBrowserExplorer");
            EXPECT_EQ(m_xBrowser->isTreeViewVisible(), !c.visible);
        }
    }
}

TEST_F(BrowserTest, ClosingWithAChangedRecordAsksWhetherToSave)
{
    struct Case
    {
        const char* name;
        short answer;
        bool closes;
        const char* stored;
    };
    for (const Case& c :
         {Case{"cancel", RET_CANCEL, false, "2|fruit02|green"},
          Case{"no", RET_NO, true, "2|fruit02|green"}, Case{"yes", RET_YES, true, "2|fig|green"}})
    {
        SCOPED_TRACE(c.name);
        open();
        pickTable(u"DbaseFruit", u"fruit");
        // Nothing changed: no question; the browser hides its view, shown again here to go on.
        EXPECT_TRUE(m_xBrowser->suspend(true));
        EXPECT_TRUE(ModalScript::GetShown().empty());
        EXPECT_FALSE(m_xBrowser->getView()->IsVisible());
        m_xBrowser->getView()->Show();
        grid().GrabFocus();

        dispatch(u".orv:DSBEditDoc");
        key(KEY_DOWN);
        key(KEY_RIGHT);
        type("fig");
        key(KEY_RETURN);
        // While the question is asked, another suspension is refused.
        ModalScript::SetHandler(
            [&](const ModalRecord&)
            {
                EXPECT_FALSE(m_xBrowser->suspend(true));
                return c.answer;
            });
        EXPECT_EQ(m_xBrowser->suspend(true), c.closes);
        EXPECT_EQ(m_xBrowser->getView()->IsVisible(), !c.closes);
        ASSERT_EQ(ModalScript::GetShown().size(), 1u);
        EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage),
                  "The data has been modified. Do you want to save the changes?");
        EXPECT_EQ(readByDbfread()[1], c.stored);
        // Cancelled, the record stays as typed.
        EXPECT_EQ(m_xBrowser->getRowSet()->isModified(), !c.closes);
        ModalScript::Reset();
        m_xBrowser->dispose();
        m_xBrowser.clear();
    }
}

TEST_F(BrowserTest, TableGoneWhileShownReportsTheErrorAndKeepsTheRows)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    const Strings aShown = page();
    std::filesystem::remove(m_sDir + "/dbase/fruit.dbf");
    ModalScript::PushAnswer(RET_OK);
    dispatch(u".orv:Refresh");
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    const ModalRecord& rBox = ModalScript::GetShown()[0];
    EXPECT_EQ(utf8(rBox.aKind), "ErrorBox");
    EXPECT_EQ(utf8(rBox.aTitle), "Database Error");
    // The driver's own message and state.
    EXPECT_NE(utf8(rBox.aMessage).find("fruit.dbf: input/output error: cannot open again"),
              std::string::npos)
        << utf8(rBox.aMessage);
    EXPECT_NE(utf8(rBox.aMessage).find("SQL state: HY000"), std::string::npos);
    EXPECT_EQ(page(), aShown);
}

TEST_F(BrowserTest, SourceThatCannotConnectShowsItsErrorAndListsNothing)
{
    std::filesystem::remove_all(m_sDir + "/dbase");
    open();
    QvLBoxEntry* pSource = m_xBrowser->findDataSourceEntry(u"DbaseFruit");
    ASSERT_NE(pSource, nullptr);
    ModalScript::PushAnswer(RET_OK);
    tree().Expand(pSource);
    EXPECT_FALSE(tree().Expand(pSource->GetChild(1)));
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aKind), "ErrorBox");
    EXPECT_NE(utf8(ModalScript::GetShown()[0].aMessage).find("DbaseFruit"), std::string::npos);
    EXPECT_EQ(pSource->GetChild(1)->GetChildCount(), 0u);
    EXPECT_FALSE(m_xBrowser->existingConnectionFor(pSource).is());
}

TEST_F(BrowserTest, RefusedSaveShowsTheErrorAndKeepsTheTypedRow)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    dispatch(u".orv:DSBEditDoc");
    key(KEY_DOWN);
    type("1234567"); // wider than the column's five digits
    key(KEY_RETURN);
    const Strings aStored = readByDbfread();

    // Saved by the command, and by leaving the row: the driver's message and state each time;
    // the grid stays on the row with what was typed, and the file is as it was.
    for (const char* pHow : {"save", "move"})
    {
        SCOPED_TRACE(pHow);
        ModalScript::Reset();
        ModalScript::PushAnswer(RET_OK);
        if (std::string(pHow) == "save")
            dispatch(u".orv:RecSave");
        else
            key(KEY_DOWN);
        ASSERT_EQ(ModalScript::GetShown().size(), 1u);
        EXPECT_EQ(utf8(ModalScript::GetShown()[0].aKind), "ErrorBox");
        EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage),
                  m_sDir +
                      "/dbase/fruit.dbf: The value 1234567 does not fit column ID (precision 5, "
                      "scale 0).\nSQL state: 22003");
        EXPECT_EQ(grid().GetCurrentPos(), 1);
        EXPECT_EQ(currentRow(), "1234567|fruit02|green");
        EXPECT_TRUE(m_xBrowser->getRowSet()->isModified());
        EXPECT_EQ(readByDbfread(), aStored);
    }

    // Corrected, the row is saved.
    ModalScript::Reset();
    type("42");
    key(KEY_RETURN);
    dispatch(u".orv:RecSave");
    EXPECT_TRUE(ModalScript::GetShown().empty());
    EXPECT_EQ(readByDbfread()[1], "42|fruit02|green");
}

// The window is not given up while one of its dialogs runs: closing it would take the window
// away under the dialog; once it has ended the window goes.
TEST_F(BrowserTest, ADialogRunningKeepsTheWindow)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    int nAsked = 0;
    bool bGivenUp = true;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            ++nAsked;
            bGivenUp = m_xBrowser->suspend(true);
            rDialog.EndDialog(RET_CANCEL);
        });
    dispatch(u".orv:RecSearch");
    EXPECT_EQ(nAsked, 1) << "the search dialog ran";
    EXPECT_FALSE(bGivenUp);
    EXPECT_TRUE(m_xBrowser->getView()->IsVisible());
    EXPECT_TRUE(m_xBrowser->suspend(true));
}

TEST_F(BrowserTest, SearchFindsTheTextAndTheGridFollows)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    key(KEY_RIGHT); // in NAME
    Strings aSeen;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rSearch = dynamic_cast<FmSearchDialog&>(rDialog);
            aSeen.push_back("initial " + utf8(rSearch.GetSearchText().GetText()));
            aSeen.push_back("grid " + searchLook());
            auto find = [&](const char* pText)
            {
                rSearch.GetSearchText().SetText(ou(pText));
                rSearch.GetSearchButton().Click();
                aSeen.push_back(std::string(pText) + ": " + currentRow() + " in " +
                                std::to_string(grid().GetCurColumn()) + " " +
                                utf8(rSearch.GetStatusText()));
            };
            find("ruit2");
            find("ruit2");
            find("yellow"); // only NAME is searched
            rSearch.GetAllFields().Check();
            find("yellow");
            rSearch.GetCloseButton().Click();
        });
    dispatch(u".orv:RecSearch");
    EXPECT_EQ(aSeen, (Strings{"initial fruit01", "grid follows no, cursor always, color 16711680",
                              "ruit2: 20|fruit20|green in 1 ", "ruit2: 21|fruit21|yellow in 1 ",
                              "yellow: 21|fruit21|yellow in 1 Not found",
                              "yellow: 24|fruit24|yellow in 2 "}));
    // Closed, the grid has its look back and stays on the last hit.
    EXPECT_EQ(searchLook(), "follows yes, cursor when focused, color none");
    EXPECT_EQ(currentRow(), row(24));
    EXPECT_EQ(grid().GetCurColumn(), 2);
    key(KEY_DOWN);
    EXPECT_EQ(currentRow(), row(25));
}

TEST_F(BrowserTest, BrowserWindowRendersTreeAndGrid)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    key(KEY_DOWN);
    key(KEY_RIGHT);
    EXPECT_EQ(utf8(grid().GetAccessibleDescription()),
              "The data of the table, query or command shown, one record a row");
    const std::string sPng = m_sDir + "/browser.png";
    // The status line below the tree, as while a table loads.
    m_xBrowser->getBrowserView()->showStatusText(u"Loading the table fruit ...");
    ASSERT_TRUE(RenderWindowToPNG(*m_pContainer, ou(sPng)));
    m_xBrowser->getBrowserView()->showStatusText(u"");
    EXPECT_GT(std::filesystem::file_size(sPng), 1000u);

    // The grid right of the tree: its header, then the second row, whose cell in the second
    // column is the current one; probed right of the texts.
    Bitmap aBitmap = RenderWindow(*m_pContainer);
    Bitmap::ScopedReadAccess pAccess(aBitmap);
    auto at = [&](long x, long y)
    {
        const BitmapColor c = pAccess->GetColor(y, x);
        return RGB_COLORDATA(c.GetRed(), c.GetGreen(), c.GetBlue());
    };
    const long nGridX = gridX();
    const long nRowY = dared::QbaGridControl::HEADER_HEIGHT + dared::QbaGridControl::ROW_HEIGHT;
    EXPECT_EQ(at(nGridX + 90, 10), COL_LIGHTGRAY);
    EXPECT_EQ(at(nGridX + 190, nRowY + 9), COL_YELLOW);
    EXPECT_EQ(at(nGridX + 90, nRowY + 9), COL_WHITE);
    EXPECT_EQ(at(nGridX + 290, nRowY + 9), COL_WHITE);
}

// Where the splitter is dragged to decides the tree's width; one dragged past the right edge is
// pulled back inside, one at the left edge goes to a fifth of the width. The status line takes
// the bottom of the tree's column while it shows a text.
TEST_F(BrowserTest, SplitterAndStatusLineLayTheTreeBesideTheGrid)
{
    open();
    dared::OrvDataBrowserView& rView = *m_xBrowser->getBrowserView();
    Splitter& rSplitter = *rView.getSplitter();
    ASSERT_EQ(rView.GetOutputSizePixel(), Size(420, 300));
    struct Case
    {
        long dragTo;
        long splitterX;
    };
    // The splitter is 3 pixels wide; the drag stops at the view's right edge (420).
    for (const Case& c :
         {Case{150, 150}, Case{500, 417}, Case{419, 417}, Case{0, 84}, Case{200, 200}})
    {
        SCOPED_TRACE(c.dragTo);
        rSplitter.SetSplitPosPixel(c.dragTo);
        rSplitter.Split();
        EXPECT_EQ(rSplitter.GetPosPixel(), Point(c.splitterX, 0));
        EXPECT_EQ(rSplitter.GetSizePixel(), Size(3, 300));
        EXPECT_EQ(rView.getTreeView()->GetPosPixel(), Point(0, 0));
        EXPECT_EQ(rView.getTreeView()->GetSizePixel(), Size(c.splitterX, 300));
        EXPECT_EQ(tree().GetSizePixel(), Size(c.splitterX, 300)) << "the list fills its window";
        EXPECT_EQ(grid().GetPosPixel(), Point(c.splitterX + 3, 0));
        EXPECT_EQ(grid().GetSizePixel(), Size(420 - 3 - c.splitterX, 300));
    }

    // 8 application-font units of text height and 2 more: 13 + 2 units are 24 pixels.
    EXPECT_EQ(rView.getStatusLine(), nullptr);
    rView.showStatusText(u"Working");
    FixedText* pLine = rView.getStatusLine();
    ASSERT_NE(pLine, nullptr);
    EXPECT_TRUE(pLine->IsVisible());
    EXPECT_EQ(utf8(pLine->GetText()), "Working");
    const long nLine =
        rView.LogicToPixel(Size(0, rView.GetTextHeight() + 2), MapMode(MAP_APPFONT)).Height();
    EXPECT_GT(nLine, rView.GetTextHeight());
    EXPECT_EQ(pLine->GetPosPixel(), Point(2, 300 - nLine));
    EXPECT_EQ(pLine->GetSizePixel(), Size(200 - 4, nLine));
    EXPECT_EQ(rView.getTreeView()->GetSizePixel(), Size(200, 300 - nLine));
    EXPECT_EQ(grid().GetSizePixel(), Size(217, 300)) << "the grid keeps its height";
    rView.showStatusText(u"");
    EXPECT_FALSE(pLine->IsVisible());
    EXPECT_EQ(rView.getTreeView()->GetSizePixel(), Size(200, 300));
    {
        const dared::StatusTextScope aScope(&rView, u"Again");
        EXPECT_EQ(rView.getStatusLine(), pLine) << "the same line shows the next text";
        EXPECT_TRUE(pLine->IsVisible());
    }
    EXPECT_FALSE(pLine->IsVisible());

    // The tree hidden, the grid fills the view; the same tree installed again stays.
    dispatch(u".orv:DSBrowserExplorer");
    EXPECT_EQ(grid().GetPosPixel(), Point(0, 0));
    EXPECT_EQ(grid().GetSizePixel(), Size(420, 300));
    dared::DBTreeView* pTree = rView.getTreeView();
    rView.installTreeView(pTree);
    EXPECT_TRUE(Window::IsAlive(pTree));
    EXPECT_EQ(rView.getTreeView(), pTree);
}

// Loading a table or a query says so below the tree for as long as it loads.
TEST_F(BrowserTest, LoadingATableOrQueryShowsItsNameBelowTheTree)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    FixedText* pLine = m_xBrowser->getBrowserView()->getStatusLine();
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(utf8(pLine->GetText()), "Loading the table fruit ...");
    EXPECT_FALSE(pLine->IsVisible());
    ASSERT_NE(pickQuery(u"reds"), nullptr);
    EXPECT_EQ(utf8(pLine->GetText()), "Loading the query reds ...");
    EXPECT_FALSE(pLine->IsVisible());
    EXPECT_EQ(page().front(), "1|fruit01|red");
}

// Shift+Tab and Ctrl+Shift+E move the focus between tree and grid once rows are loaded; the
// view's focus goes to the tree first. Before that the keys are the tree's own.
TEST_F(BrowserTest, KeysMoveTheFocusBetweenTreeAndGridOnceRowsAreLoaded)
{
    open();
    dared::OrvDataBrowserView& rView = *m_xBrowser->getBrowserView();
    tree().GrabFocus();
    EXPECT_FALSE(rView.isGridFocusAllowed()) << "nothing loaded";
    const KeyEvent aShiftTab(0, KeyCode(KEY_TAB, KEY_SHIFT));
    NotifyEvent aShiftTabEvent(EVENT_KEYINPUT, &tree(), &aShiftTab);
    EXPECT_EQ(rView.PreNotify(aShiftTabEvent), 0) << "the key goes on to the tree";
    EXPECT_TRUE(tree().HasFocus());

    pickTable(u"DbaseFruit", u"fruit");
    EXPECT_TRUE(rView.isGridFocusAllowed());
    struct Case
    {
        sal_uInt16 code;
        sal_uInt16 modifier;
        bool gridAfter;
    };
    grid().GrabFocus();
    for (const Case& c :
         {Case{KEY_TAB, KEY_SHIFT, false}, Case{KEY_TAB, KEY_SHIFT, true},
          Case{KEY_E, KEY_SHIFT | KEY_MOD1, false}, Case{KEY_E, KEY_SHIFT | KEY_MOD1, true}})
    {
        SCOPED_TRACE(c.code);
        const KeyEvent aKey(0, KeyCode(c.code, c.modifier));
        NotifyEvent aEvent(EVENT_KEYINPUT, Window::GetFocusWindow(), &aKey);
        EXPECT_EQ(rView.PreNotify(aEvent), 1) << "the key is consumed";
        EXPECT_EQ(grid().HasChildPathFocus(), c.gridAfter);
        EXPECT_EQ(tree().HasChildPathFocus(), !c.gridAfter);
    }
    // A plain Tab is not the view's.
    const KeyEvent aTab(0, KeyCode(KEY_TAB, 0));
    NotifyEvent aTabEvent(EVENT_KEYINPUT, &grid(), &aTab);
    EXPECT_EQ(rView.PreNotify(aTabEvent), 0);

    // The view's focus goes on to the tree; with the tree hidden, to the loaded grid.
    rView.GrabFocus();
    EXPECT_TRUE(tree().HasFocus());
    dispatch(u".orv:DSBrowserExplorer");
    rView.GrabFocus();
    EXPECT_TRUE(grid().HasChildPathFocus());
}

// The view maps its grid's shown columns to the model's, skipping hidden ones; once the grid's
// peer is gone the view has no grid window and no mapping.
TEST_F(BrowserTest, ViewColumnsMapToModelColumnsWhileTheGridLives)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    dared::OrvDataBrowserView& rView = *m_xBrowser->getBrowserView();
    orv::Reference<beans::XPropertySet>(m_xBrowser->getGridModel()->getByIndex(1), orv::QUERY)
        ->setPropertyValue(u"Hidden", orv::Any(true));
    settle();
    EXPECT_EQ(grid().GetColumnCount(), 2);
    EXPECT_EQ(rView.viewToModelColumnPos(0), 0);
    EXPECT_EQ(rView.viewToModelColumnPos(1), 2);
    EXPECT_EQ(rView.viewToModelColumnPos(7), 0xFFFF) << "no column: the grid's 16-bit none";

    const orv::Reference<lang::XComponent> xPeer(rView.getGridControl()->getPeer(), orv::QUERY);
    ASSERT_TRUE(xPeer.is());
    xPeer->dispose();
    EXPECT_EQ(rView.getGridWindow(), nullptr);
    EXPECT_EQ(rView.viewToModelColumnPos(0), -1);
    EXPECT_FALSE(rView.isGridFocusAllowed());
}

// A preview shows a query that asks for values as its columns without rows, and asks nobody;
// a query that asks for nothing shows its rows. Nothing a preview shows can be edited.
// A control model without a name, which a view cannot file its grid under.
class NamelessModel
    : public cppo::ImplInheritanceHelper<FmPropertyBag, com::tav::quor::awt::XControlModel>
{
};

// A view whose grid cannot be made passes the failure on, keeps its control container and has
// no grid: nothing needing the grid does anything.
TEST_F(BrowserTest, AViewWhoseGridCannotBeMadeHasNoGridAndKeepsItsControls)
{
    open();
    dared::OrvDataBrowserView aView(m_pContainer.get(), *m_xBrowser, s_xORB);
    aView.SetPosSizePixel(Point(0, 0), Size(200, 100));
    EXPECT_THROW(aView.ConstructGrid(new NamelessModel), beans::UnknownPropertyException);
    EXPECT_FALSE(aView.getGridControl().is());
    EXPECT_TRUE(aView.getControlContainer().is());
    EXPECT_EQ(aView.getGridWindow(), nullptr);
    EXPECT_EQ(aView.viewToModelColumnPos(0), -1);
    EXPECT_FALSE(aView.isGridFocusAllowed());
    // Without a tree the status line has no column to stand in.
    aView.showStatusText(u"Working");
    ASSERT_NE(aView.getStatusLine(), nullptr);
    EXPECT_EQ(aView.getStatusLine()->GetSizePixel(), Size(0, 0));
}

TEST_F(BrowserTest, PreviewShowsAQueryThatAsksForValuesWithoutRowsAndEditsNothing)
{
    open({arg(u"Preview", orv::Any(true))});
    ASSERT_NE(pickQuery(u"bycolor"), nullptr);
    EXPECT_TRUE(DialogScript::GetShown().empty()) << "nobody is asked for the colour";
    const rtl::Reference<dataaccess::ORowSet> xRowSet = m_xBrowser->getRowSet();
    EXPECT_EQ(xRowSet->getPropertyValue(u"CommandType"), orv::Any(sal_Int32(2)));
    EXPECT_EQ(utf8(xRowSet->getPropertyValue(u"Command").get<OUString>()),
              "SELECT * FROM fruit WHERE 0=1");
    EXPECT_EQ(grid().GetColumnCount(), 3);
    EXPECT_TRUE(page().empty());
    for (const char16_t* pName : {u"AllowInserts", u"AllowUpdates", u"AllowDeletes"})
        EXPECT_EQ(xRowSet->getPropertyValue(pName), orv::Any(false)) << utf8(pName);
    EXPECT_FALSE(grid().IsInputEnabled());
    EXPECT_EQ(m_xBrowser->getGridModel()->getPropertyValue(u"Border"), orv::Any(sal_Int16(0)));
    EXPECT_EQ(m_xBrowser->getGridModel()->getPropertyValue(u"AlwaysShowCursor"), orv::Any(false));

    ASSERT_NE(pickQuery(u"reds"), nullptr);
    EXPECT_EQ(xRowSet->getPropertyValue(u"CommandType"), orv::Any(sal_Int32(1)));
    EXPECT_EQ(page().front(), "1|fruit01|red");
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:FormSlots/insertRecord"));
    EXPECT_TRUE(DialogScript::GetShown().empty());
}

TEST_F(BrowserTest, ParameterQueryAsksForItsValuesAtEveryLoad)
{
    open();
    Strings aAsked;
    auto answer = [&](const char* pValue)
    {
        DialogScript::Push(
            [&aAsked, pValue](Dialog& rDialog)
            {
                auto& rEntry = dynamic_cast<dared::OParameterDialog&>(rDialog);
                ASSERT_EQ(rEntry.parameterList().GetEntryCount(), 1u);
                aAsked.push_back(utf8(rEntry.parameterList().GetEntry(0)));
                if (!pValue)
                    return rEntry.cancelButton().Click();
                rEntry.valueField().SetText(ou(pValue));
                rEntry.valueField().Modify();
                rEntry.okButton().Click();
            });
    };
    Strings aGreens;
    for (int i = 2; i <= ROWS; i += 3)
        aGreens.push_back(row(i));

    QvLBoxEntry* pQuery = m_xBrowser->findObjectEntry(u"DbaseFruit", u"bycolor", 1);
    ASSERT_NE(pQuery, nullptr);
    answer("green");
    tree().Select(pQuery);
    tree().SelectHdl();
    settle();
    EXPECT_EQ(aAsked, Strings{"COLOR"});
    EXPECT_EQ(page(), aGreens);

    // A sort runs the query again, which asks again.
    grid().GrabFocus();
    key(KEY_RIGHT);
    answer("green");
    dispatch(u".orv:SortDown");
    EXPECT_EQ(page().front(), row(ROWS - 2));
    EXPECT_EQ(aAsked.size(), 2u);

    // Cancelled, the refresh shows nothing new and no error; the rows stay.
    const Strings aShown = page();
    answer(nullptr);
    dispatch(u".orv:Refresh");
    EXPECT_EQ(aAsked.size(), 3u);
    EXPECT_TRUE(m_xBrowser->isLoadCanceled());
    EXPECT_EQ(page(), aShown);
    EXPECT_TRUE(ModalScript::GetShown().empty());
    EXPECT_FALSE(DialogScript::HasPending());
}

TEST_F(BrowserTest, EmptyTableOffersOnlyItsFirstRowUntilFiltered)
{
    open();
    // An empty table has nothing to refresh, sort or search, but takes its first row.
    const std::pair<const char16_t*, bool> aCommands[] = {{u".orv:Refresh", false},
                                                          {u".orv:Sortup", false},
                                                          {u".orv:RecSearch", false},
                                                          {u".orv:DSBEditDoc", true},
                                                          {u".orv:FormSlots/insertRecord", true}};
    pickTable(u"DbaseFruit", u"empty");
    ASSERT_EQ(grid().GetColumnCount(), 1);
    for (const auto& [pCommand, bEnabled] : aCommands)
        EXPECT_EQ(m_xBrowser->isCommandEnabled(OUString(pCommand)), bEnabled) << utf8(pCommand);
    // Editing switched on, the grid stands on its insert row: the only row there is.
    dispatch(u".orv:DSBEditDoc");
    EXPECT_EQ(grid().GetCurrentPos(), 0);
    EXPECT_TRUE(grid().IsInsertRow(0));

    // A table whose rows a filter took away: each command follows its own rule.
    m_xBrowser->dispose();
    open();
    pickTable(u"DbaseFruit", u"fruit");
    m_xBrowser->getRowSet()->setFilter(u"ID > 100");
    m_xBrowser->getRowSet()->setApplyFilter(true);
    dispatch(u".orv:Refresh");
    EXPECT_TRUE(page().empty());
    EXPECT_TRUE(m_xBrowser->isCommandEnabled(u".orv:Refresh"));
    EXPECT_TRUE(m_xBrowser->isCommandEnabled(u".orv:RemoveFilterSort"));
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:Sortup"));
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:RecSearch"));
    // Rows coming back (none to some) are heard by every command.
    m_xStates->take();
    dispatch(u".orv:RemoveFilterSort");
    const Strings aHeard = m_xStates->take();
    EXPECT_NE(std::find(aHeard.begin(), aHeard.end(), ".orv:Sortup on"), aHeard.end());
    EXPECT_EQ(page().front(), row(1));
}

TEST_F(BrowserTest, SwitchingEditingOffAsksForAChangedRecordAndDropsIt)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    dispatch(u".orv:DSBEditDoc");
    key(KEY_RIGHT);
    type("kiwi");
    key(KEY_RETURN);
    ModalScript::PushAnswer(RET_NO);
    dispatch(u".orv:DSBEditDoc");
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_TRUE(grid().IsReadOnly());
    EXPECT_EQ(currentRow(), row(1));
    EXPECT_FALSE(m_xBrowser->getRowSet()->isModified());
    EXPECT_EQ(readByDbfread()[0], row(1));
    type("x");
    EXPECT_FALSE(grid().IsEditing());
}

// A browser that has nothing to show.
class RefusingBrowser : public dared::QbaXDataBrowserController
{
public:
    using QbaXDataBrowserController::QbaXDataBrowserController;

protected:
    bool prepareRowSet(const orv::Reference<qdbc::XRowSet>&) override { return false; }
};

TEST_F(BrowserTest, BrowserThatCannotPrepareItsRowSetLeavesNoView)
{
    rtl::Reference<RefusingBrowser> xBrowser = new RefusingBrowser(s_xORB);
    orv::Sequence<orv::Any> aArgs{
        orv::Any(arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get()))))};
    try
    {
        xBrowser->initialize(aArgs);
        ADD_FAILURE() << "initialised";
    }
    catch (const orv::Exception& e)
    {
        EXPECT_EQ(utf8(e.Message), "unable to create a view");
    }
    EXPECT_EQ(xBrowser->getView(), nullptr);
    EXPECT_EQ(xBrowser->getGridWindow(), nullptr);
    xBrowser->dispose();
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(BrowserTest, TableCutShortWhileShownReportsTheFailedMoveAndStays)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    key(KEY_DOWN);
    const std::string sCurrent = currentRow();
    // Another program cuts the file after its first rows.
    std::filesystem::resize_file(m_sDir + "/dbase/fruit.dbf", 200);
    ModalScript::PushAnswer(RET_OK);
    key(KEY_END, KEY_MOD1);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    const ModalRecord& rBox = ModalScript::GetShown()[0];
    EXPECT_EQ(utf8(rBox.aKind), "ErrorBox");
    // The driver's message and state; which record it found cut depends on how far it read
    // ahead.
    const std::string aMessage = utf8(rBox.aMessage);
    EXPECT_EQ(aMessage.rfind(m_sDir + "/dbase/fruit.dbf: invalid format: record ", 0), 0u)
        << aMessage;
    EXPECT_NE(aMessage.find(" is cut short\nSQL state: HY000"), std::string::npos) << aMessage;
    EXPECT_EQ(currentRow(), sCurrent);
    EXPECT_EQ(grid().GetCurrentPos(), 1);
}

// A table or query copied from the tree: the clipboard offers rich text, both HTML formats and
// the object's descriptor, in that order; the rows read by html.parser, and the rich text by
// pandoc, are the table's.
TEST_F(BrowserTest, CopiedTableOrQueryCarriesItsRowsAsHtmlAndRichText)
{
    struct Case
    {
        const char16_t* source;
        const char16_t* object;
        sal_Int32 commandType;
        int step; // every step-th row of the table
    };
    const Case aCases[] = {{u"DbaseFruit", u"fruit", 0, 1},
                           {u"DbaseFruit", u"reds", 1, 3},
                           {u"SqliteFruit", u"fruit", 0, 1}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.source) + " " + utf8(c.object));
        Strings aExpected{"ID|NAME|COLOR"};
        for (int i = 1; i <= ROWS; i += c.step)
            aExpected.push_back(row(i));
        expectCopied(c.source, c.object, c.commandType, aExpected);
    }
}

// Rows dragged from the grid: the data clipboard offers only the descriptor of the rows (no
// rich text, no HTML) with the rows chosen and a cursor of its own over them, until the drag
// ends. When the connection goes away during a drag, the object offers nothing.
TEST_F(BrowserTest, DraggedRowsCarryTheirDescriptorAndACursorOfTheirOwn)
{
    struct Case
    {
        std::vector<sal_Int32> select;  // grid rows from 0; {-1}: all
        sal_Int32 row;                  // the row dragged
        std::vector<sal_Int32> dragged; // row numbers from 1; empty: the whole result
    };
    const Case aCases[] = {
        {{1, 3}, 0, {2, 4}}, // the selection, not the row under the pointer
        {{}, 5, {6}},        // no selection: the row
        {{-1}, 0, {}},       // all rows selected: the whole result
    };
    open();
    pickTable(u"DbaseFruit", u"fruit");
    // The grid knows the rows it has reached.
    grid().MoveToPosition(8);
    grid().MoveToFirst();
    rtl::Reference<dared::ODataClipboard> xLast;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.row);
        grid().SetNoSelection();
        for (sal_Int32 n : c.select)
            n < 0 ? grid().SelectAll() : grid().SelectRow(n, true, true);
        grid().startRowDrag(c.row);
        auto* pDrag = dynamic_cast<dared::ODataClipboard*>(TransferableHelper::GetRunningDrag());
        ASSERT_NE(pDrag, nullptr);
        xLast = pDrag;
        EXPECT_EQ(pDrag->GetTransferDataFormats(),
                  std::vector<sal_uInt32>{QOT_FORMATSTR_ID_DBACCESS_TABLE});
        EXPECT_FALSE(pDrag->GetTransferData(QOT_FORMATSTR_ID_HTML).mbSet);

        const qvx::ODataAccessDescriptor& rDescriptor = pDrag->getDescriptor();
        orv::Sequence<orv::Any> aSelection;
        ASSERT_TRUE(rDescriptor[qvx::DataAccessDescriptorProperty::Selection] >>= aSelection);
        std::vector<sal_Int32> aDragged;
        for (const orv::Any& r : aSelection)
            aDragged.push_back(r.get<sal_Int32>());
        EXPECT_EQ(aDragged, c.dragged);
        orv::Reference<qdbc::XResultSet> xCursor;
        ASSERT_TRUE(rDescriptor[qvx::DataAccessDescriptorProperty::Cursor] >>= xCursor);
        EXPECT_NE(xCursor.get(), m_xBrowser->getRowSet().get()) << "a cursor of its own";
        for (sal_Int32 n : c.dragged)
        {
            ASSERT_TRUE(xCursor->absolute(n));
            EXPECT_EQ(utf8(orv::Reference<qdbc::XRow>(xCursor, orv::QUERY_THROW)->getString(2)),
                      fruitRow(size_t(n - 1))[1]);
        }
        // Another program reads the rows chosen in the descriptor's text.
        orv::Sequence<sal_Int8> aText;
        ASSERT_TRUE(
            TransferableDataHelper(pDrag).GetSequence(QOT_FORMATSTR_ID_DBACCESS_TABLE, aText));
        std::string aExpected =
            "DataSourceName=DbaseFruit\nCommand=fruit\nCommandType=0\nSelection=";
        for (size_t i = 0; i < c.dragged.size(); ++i)
            aExpected += (i ? "," : "") + std::to_string(c.dragged[i]);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(aText.getConstArray()),
                              size_t(aText.getLength())),
                  aExpected + "\nBookmarkSelection=false\n");
        // Let go over the tree, which takes no drops.
        EXPECT_EQ(TransferableHelper::DropRunningDrag(&tree(), Point(5, 5), DND_ACTION_COPY),
                  DND_ACTION_NONE);
        EXPECT_EQ(TransferableHelper::GetRunningDrag(), nullptr);
    }
    EXPECT_TRUE(xLast->getDescriptor().empty()) << "released when its drag ended";
    // A drag under way when the connection goes.
    grid().SetNoSelection();
    grid().startRowDrag(0);
    xLast = dynamic_cast<dared::ODataClipboard*>(TransferableHelper::GetRunningDrag());
    ASSERT_TRUE(xLast.is());
    ASSERT_FALSE(xLast->GetTransferDataFormats().empty());
    orv::Reference<lang::XComponent>(m_xBrowser->getRowSet()->getActiveConnection(),
                                     orv::QUERY_THROW)
        ->dispose();
    EXPECT_TRUE(xLast->GetTransferDataFormats().empty());
    EXPECT_TRUE(xLast->getDescriptor().empty());
    TransferableHelper::DropRunningDrag(&tree(), Point(5, 5), DND_ACTION_COPY);
}

// A table dragged from another data source onto the grid that shows its insert row: its rows
// are appended, after the drop returned (dbfread reads them); an object none of whose columns
// the grid has gives the error box, and the grid shows its rows again.
namespace
{
/** Rows of another program that went away: their columns raise a runtime error, no SQL one. */
class VanishedCursor
    : public cppo::WeakImplHelper<qdbc::XResultSet, qdbc::XResultSetMetaDataSupplier>
{
public:
    bool SAL_CALL next() override { return false; }
    bool SAL_CALL isBeforeFirst() override { return true; }
    bool SAL_CALL isAfterLast() override { return false; }
    bool SAL_CALL isFirst() override { return false; }
    bool SAL_CALL isLast() override { return false; }
    void SAL_CALL beforeFirst() override {}
    void SAL_CALL afterLast() override {}
    bool SAL_CALL first() override { return false; }
    bool SAL_CALL last() override { return false; }
    sal_Int32 SAL_CALL getRow() override { return 0; }
    bool SAL_CALL absolute(sal_Int32) override { return false; }
    bool SAL_CALL relative(sal_Int32) override { return false; }
    bool SAL_CALL previous() override { return false; }
    void SAL_CALL refreshRow() override {}
    bool SAL_CALL rowUpdated() override { return false; }
    bool SAL_CALL rowInserted() override { return false; }
    bool SAL_CALL rowDeleted() override { return false; }
    orv::Reference<orv::XInterface> SAL_CALL getStatement() override { return {}; }
    orv::Reference<qdbc::XResultSetMetaData> SAL_CALL getMetaData() override
    {
        throw orv::RuntimeException(u"the program holding the rows went away", *this);
    }
};
} // namespace

TEST_F(BrowserTest, TableDroppedOnTheGridHasItsRowsAppended)
{
    const orv::Reference<qdbc::XConnection> xSqlite =
        m_pDatabases->getByName(u"SqliteFruit")->connect();
    open();
    pickTable(u"DbaseFruit", u"fruit");
    auto dropOnGrid = [&](sal_Int32 nCommandType, const char16_t* pCommand)
    {
        rtl::Reference<dared::ODataClipboard> xDragged =
            new dared::ODataClipboard(u"SqliteFruit", nCommandType, pCommand, xSqlite, {});
        xDragged->StartDrag(&tree(), DND_ACTION_COPY);
        return TransferableHelper::DropRunningDrag(&grid(), Point(20, 40), DND_ACTION_COPY);
    };
    // Read only: no insert row, no drop.
    EXPECT_EQ(dropOnGrid(0, u"fruit"), DND_ACTION_NONE);
    dispatch(u".orv:DSBEditDoc");
    key(KEY_END, KEY_MOD1);
    // The table is dragged from the tree.
    ASSERT_TRUE(
        m_xBrowser->startEntryDrag(m_xBrowser->findObjectEntry(u"SqliteFruit", u"fruit", 0)));
    ASSERT_EQ(TransferableHelper::DropRunningDrag(&grid(), Point(20, 40), DND_ACTION_COPY),
              DND_ACTION_COPY);
    EXPECT_EQ(readByDbfread().size(), size_t(ROWS)) << "nothing is appended within the drop";
    settle();
    Strings aExpected;
    for (int n = 0; n < 2; ++n)
        for (int i = 1; i <= ROWS; ++i)
            aExpected.push_back(row(i));
    EXPECT_EQ(readByDbfread(), aExpected);
    EXPECT_TRUE(grid().IsVisible());
    EXPECT_EQ(grid().getDataSource().get(),
              static_cast<qdbc::XResultSet*>(m_xBrowser->getRowSet().get()));
    EXPECT_TRUE(ModalScript::GetShown().empty());

    key(KEY_END, KEY_MOD1);
    ModalScript::PushAnswer(RET_OK);
    ASSERT_EQ(dropOnGrid(2, u"SELECT NAME AS NOPE FROM fruit"), DND_ACTION_COPY);
    settle();
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_NE(utf8(ModalScript::GetShown()[0].aMessage)
                  .find("None of the columns of the dropped object is a column of the grid."),
              std::string::npos)
        << utf8(ModalScript::GetShown()[0].aMessage);
    EXPECT_EQ(readByDbfread(), aExpected);
    EXPECT_TRUE(grid().IsVisible());
    EXPECT_EQ(page().front(), row(1));

    // Rows whose program went away fail for no SQL reason: that is told in words, and the
    // grid is shown and attached again.
    key(KEY_END, KEY_MOD1);
    ModalScript::PushAnswer(RET_OK);
    const rtl::Reference<dared::ODataClipboard> xGone =
        new dared::ODataClipboard(m_xBrowser->getRowSet().get(), {}, new VanishedCursor);
    xGone->StartDrag(&tree(), DND_ACTION_COPY);
    ASSERT_EQ(TransferableHelper::DropRunningDrag(&grid(), Point(20, 40), DND_ACTION_COPY),
              DND_ACTION_COPY);
    settle();
    ASSERT_EQ(ModalScript::GetShown().size(), 2u);
    EXPECT_NE(utf8(ModalScript::GetShown()[1].aMessage)
                  .find("The data could not be copied into the data source."),
              std::string::npos)
        << utf8(ModalScript::GetShown()[1].aMessage);
    EXPECT_NE(utf8(ModalScript::GetShown()[1].aMessage).find("went away"), std::string::npos);
    EXPECT_EQ(readByDbfread(), aExpected);
    EXPECT_TRUE(grid().IsVisible());
    EXPECT_EQ(grid().getDataSource().get(),
              static_cast<qdbc::XResultSet*>(m_xBrowser->getRowSet().get()));
}

// Copy with the grid focused puts its current cell's text on the clipboard, unless a cell is
// being edited; a cell is dragged as its text.
TEST_F(BrowserTest, GridCopiesTheCurrentCellsTextAndDragsACell)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    key(KEY_DOWN);
    key(KEY_RIGHT);
    ASSERT_TRUE(m_xBrowser->isCommandEnabled(u".orv:Copy"));
    dispatch(u".orv:Copy");
    TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(&grid());
    EXPECT_EQ(aData.GetFormats(), std::vector<sal_uInt32>{QOT_FORMAT_STRING});
    OUString aText;
    ASSERT_TRUE(aData.GetString(QOT_FORMAT_STRING, aText));
    EXPECT_EQ(utf8(aText), fruitRow(1)[1]);

    grid().startCellDrag(2, 3);
    TransferableHelper* pDrag = TransferableHelper::GetRunningDrag();
    ASSERT_NE(pDrag, nullptr);
    ASSERT_TRUE(TransferableDataHelper(pDrag).GetString(QOT_FORMAT_STRING, aText));
    EXPECT_EQ(utf8(aText), fruitRow(3)[2]);
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&tree(), Point(5, 5), DND_ACTION_COPY),
              DND_ACTION_NONE);
    // Off the rows nothing is dragged.
    grid().startCellDrag(0, ROWS + 5);
    EXPECT_EQ(TransferableHelper::GetRunningDrag(), nullptr);

    // While a cell is edited, copying takes the part of its text selected: none here.
    dispatch(u".orv:DSBEditDoc");
    type("x");
    ASSERT_TRUE(grid().IsEditing());
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:Copy"));
}

// Clicks as a user makes them: on a cell it becomes current, a double click edits it; on a
// row's handle the row alone is selected, with Ctrl added or taken out; a Ctrl double click on
// the handle is not the grid's and changes nothing; a click on the header moves nothing.
TEST_F(BrowserTest, ClicksMakeACellCurrentEditItOrSelectRows)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    dispatch(u".orv:DSBEditDoc");
    struct Click
    {
        long x;
        sal_Int32 shownRow; // -1: the header
        sal_uInt16 clicks;
        sal_uInt16 modifier;
        sal_Int32 current;             // the current row afterwards
        sal_uInt16 column;             // the current column afterwards
        std::vector<sal_Int32> select; // the rows selected afterwards
        bool editing;
    };
    const Click aClicks[] = {
        {150, 3, 1, 0, 3, 1, {}, false},          {60, 1, 1, 0, 1, 0, {}, false},
        {150, 1, 2, 0, 1, 1, {}, true},           {5, 2, 1, 0, 2, 1, {2}, false},
        {5, 4, 1, KEY_MOD1, 4, 1, {2, 4}, false}, {5, 2, 1, KEY_MOD1, 2, 1, {4}, false},
        {5, 5, 2, KEY_MOD1, 2, 1, {4}, false},    {5, 5, 2, 0, 5, 1, {5}, false},
        {250, 6, 1, 0, 6, 2, {}, false},          {150, -1, 1, 0, 6, 2, {}, false},
    };
    for (const Click& c : aClicks)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.shownRow));
        grid().SimulateClick(
            Point(c.x, c.shownRow < 0 ? 5
                                      : dared::QbaGridControl::HEADER_HEIGHT +
                                            c.shownRow * dared::QbaGridControl::ROW_HEIGHT + 5),
            c.clicks, c.modifier);
        settle();
        EXPECT_EQ(grid().GetCurrentPos(), c.current);
        EXPECT_EQ(grid().GetCurColumn(), c.column);
        std::vector<sal_Int32> aSelected;
        for (sal_Int32 n = 0; n < 10; ++n)
            if (grid().IsRowSelected(n))
                aSelected.push_back(n);
        EXPECT_EQ(aSelected, c.select);
        EXPECT_EQ(grid().IsEditing(), c.editing);
    }
    // What was typed after a double click is the cell's.
    grid().SimulateClick(Point(150, dared::QbaGridControl::HEADER_HEIGHT + 5), 2);
    key(KEY_HOME, KEY_SHIFT);
    type("fig");
    key(KEY_RETURN);
    dispatch(u".orv:RecSave");
    EXPECT_EQ(readByDbfread()[0], "1|fig|" + fruitRow(0)[2]);
}

// While a cell is edited in the active frame, cut and copy take the part of its text selected
// (Shift with Home or the arrows), paste puts the clipboard's text in its place. The states
// are sent again every 300 ms while the cell is edited and at once when the clipboard
// changes. The row saved is read back by dbfread.
TEST_F(BrowserTest, EditedCellsTextIsCutCopiedAndPasted)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    rtl::Reference<quortest::StatusListener> xStates = new quortest::StatusListener;
    for (const char16_t* p : {u".orv:Cut", u".orv:Copy", u".orv:Paste"})
        m_xBrowser->addStatusListener(xStates.get(), url(p));
    // Enabled commands as letters: C cut, X copy, V paste.
    auto offered = [&]
    {
        std::string a;
        a += m_xBrowser->isCommandEnabled(u".orv:Cut") ? 'C' : '.';
        a += m_xBrowser->isCommandEnabled(u".orv:Copy") ? 'X' : '.';
        a += m_xBrowser->isCommandEnabled(u".orv:Paste") ? 'V' : '.';
        return a;
    };
    auto clipboardText = [&]
    {
        OUString aText;
        TransferableDataHelper::CreateFromSystemClipboard(&grid()).GetString(QOT_FORMAT_STRING,
                                                                             aText);
        return utf8(aText);
    };
    OStringTransfer::CopyString(u"pear", &grid());
    dispatch(u".orv:DSBEditDoc");
    key(KEY_DOWN);
    key(KEY_RIGHT);
    type("kiwi");
    ASSERT_TRUE(grid().IsEditing());
    // The frame's top window holds the focus, so the frame is active until it says otherwise.
    EXPECT_EQ(offered(), "..V");
    m_xFrame->fire(frame::FrameAction_FRAME_DEACTIVATING);
    EXPECT_EQ(offered(), "...") << "the frame is not active";
    m_xFrame->fire(frame::FrameAction_FRAME_ACTIVATED);
    settle();

    struct Step
    {
        std::function<void()> act;
        const char* text;      // the cell's text afterwards
        const char* selected;  // its selected part
        const char* offered;   // the commands enabled
        const char* clipboard; // the clipboard's text
    };
    const Step aSteps[] = {
        {[] {}, "kiwi", "", "..V", "pear"},
        {[&] { key(KEY_HOME, KEY_SHIFT); }, "kiwi", "kiwi", "CXV", "pear"},
        {[&] { dispatch(u".orv:Copy"); }, "kiwi", "kiwi", "CXV", "kiwi"},
        {[&] { key(KEY_RIGHT, KEY_SHIFT); }, "kiwi", "iwi", "CXV", "kiwi"},
        {[&] { key(KEY_END, KEY_SHIFT); }, "kiwi", "", "..V", "kiwi"},
        {[&]
         {
             key(KEY_LEFT, KEY_SHIFT);
             key(KEY_LEFT, KEY_SHIFT);
         },
         "kiwi", "wi", "CXV", "kiwi"},
        {[&] { dispatch(u".orv:Cut"); }, "ki", "", "..V", "wi"},
        {[&] { dispatch(u".orv:Paste"); }, "kiwi", "", "..V", "wi"},
        {[&] { dispatch(u".orv:Paste"); }, "kiwiwi", "", "..V", "wi"},
        {[&] { key(KEY_HOME, KEY_SHIFT); }, "kiwiwi", "kiwiwi", "CXV", "wi"},
        {[&] { type("fig"); }, "fig", "", "..V", "wi"},
        {[&] { key(KEY_BACKSPACE); }, "fi", "", "..V", "wi"},
        {[&] { dispatch(u".orv:Paste"); }, "fiwi", "", "..V", "wi"},
    };
    for (const Step& rStep : aSteps)
    {
        rStep.act();
        SCOPED_TRACE(rStep.text);
        EXPECT_EQ(utf8(grid().GetEditText()), rStep.text);
        EXPECT_EQ(utf8(grid().GetSelectedEditText()), rStep.selected);
        EXPECT_EQ(offered(), rStep.offered);
        EXPECT_EQ(clipboardText(), rStep.clipboard);
    }

    // A selection made is told when the timer comes round; a clipboard change at once.
    key(KEY_HOME, KEY_SHIFT);
    xStates->take();
    Application::AdvanceTime(299);
    settle();
    EXPECT_TRUE(xStates->take().empty());
    Application::AdvanceTime(1);
    settle();
    EXPECT_EQ(xStates->take(), (std::vector<std::string>{".orv:Cut on", ".orv:Copy on"}));
    // A table on the clipboard is no text to paste.
    rtl::Reference<dared::ODataClipboard> xTable =
        new dared::ODataClipboard(u"DbaseFruit", 0, u"fruit", {}, {});
    xTable->CopyToClipboard(&tree());
    settle();
    EXPECT_EQ(xStates->take(), std::vector<std::string>{".orv:Paste off"});
    OStringTransfer::CopyString(u"plum", &tree());
    settle();
    EXPECT_EQ(xStates->take(), std::vector<std::string>{".orv:Paste on"});

    // The cell's text goes into the row, which is saved; the timer stops with the editing.
    key(KEY_END, KEY_SHIFT);
    key(KEY_RETURN);
    EXPECT_FALSE(grid().IsEditing());
    dispatch(u".orv:RecSave");
    Strings aExpected;
    for (int i = 1; i <= ROWS; ++i)
        aExpected.push_back(i == 2 ? "2|fiwi|green" : row(i));
    EXPECT_EQ(readByDbfread(), aExpected);
    xStates->take();
    Application::AdvanceTime(900);
    settle();
    EXPECT_TRUE(xStates->take().empty());
    EXPECT_EQ(offered(), ".X.") << "the grid copies its current cell";

    // Read only, nothing is edited and nothing pasted, text on the clipboard or not.
    dispatch(u".orv:DSBEditDoc");
    type("x");
    EXPECT_FALSE(grid().IsEditing());
    EXPECT_EQ(offered(), ".X.");
    // Editing in a frame no longer active offers nothing.
    dispatch(u".orv:DSBEditDoc");
    type("x");
    ASSERT_TRUE(grid().IsEditing());
    key(KEY_HOME, KEY_SHIFT);
    EXPECT_EQ(offered(), "CXV");
    xStates->take();
    Application::AdvanceTime(300);
    settle();
    EXPECT_EQ(xStates->take(), (std::vector<std::string>{".orv:Cut on", ".orv:Copy on"}));
    m_xFrame->fire(frame::FrameAction_FRAME_DEACTIVATING);
    settle();
    EXPECT_EQ(offered(), "...");
    EXPECT_EQ(xStates->take(),
              (std::vector<std::string>{".orv:Cut off", ".orv:Copy off", ".orv:Paste off"}));
    key(KEY_ESCAPE);
    key(KEY_ESCAPE);
}

// Text dropped on a cell of a grid that inserts goes into the cell's editor, and is saved with
// the row (read back by dbfread); elsewhere it is refused.
TEST_F(BrowserTest, TextDroppedOnACellGoesIntoItsEditor)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    auto dropText = [&](const char16_t* pText, long nX, sal_Int32 nShownRow)
    {
        OStringTransfer::StartStringDrag(pText, &tree(), DND_ACTION_COPY);
        const Point aPos(nX, dared::QbaGridControl::HEADER_HEIGHT +
                                 nShownRow * dared::QbaGridControl::ROW_HEIGHT + 5);
        return TransferableHelper::DropRunningDrag(&grid(), aPos, DND_ACTION_COPY);
    };
    EXPECT_EQ(dropText(u"kiwi", 150, 1), DND_ACTION_NONE) << "read only";
    dispatch(u".orv:DSBEditDoc");
    key(KEY_END, KEY_MOD1);
    key(KEY_HOME, KEY_MOD1);
    EXPECT_EQ(dropText(u"kiwi", 350, 1), DND_ACTION_NONE) << "right of the columns";
    ASSERT_EQ(dropText(u"kiwi", 150, 1), DND_ACTION_COPY);
    EXPECT_TRUE(grid().IsEditing());
    EXPECT_EQ(grid().GetCurrentPos(), 1);
    EXPECT_EQ(grid().GetCurColumn(), 1);
    EXPECT_EQ(utf8(grid().GetEditText()), "kiwi");
    key(KEY_DOWN);
    EXPECT_EQ(readByDbfread()[1], "2|kiwi|green");

    // The current row holds a change: text for another row is refused, the change stays.
    type("x");
    EXPECT_EQ(dropText(u"lime", 150, 4), DND_ACTION_NONE);
    EXPECT_EQ(grid().GetCurrentPos(), 2);
    EXPECT_EQ(utf8(grid().GetEditText()), "x");
}

// The document a browser is docked in (its commands asked for in the order of their ids): its
// dispatchers of the commands that take the browser's
// rows, each call recorded; status sent to the browser as the document would.
class DocumentDispatcher : public cppo::WeakImplHelper<frame::XDispatch>
{
public:
    void dispatch(const util::URL& rURL, const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        m_aDispatched.emplace_back(utf8(rURL.Complete), rArgs);
    }
    void addStatusListener(const orv::Reference<frame::XStatusListener>& x,
                           const util::URL& rURL) override
    {
        m_aListeners.emplace_back(utf8(rURL.Complete), x);
    }
    void removeStatusListener(const orv::Reference<frame::XStatusListener>& x,
                              const util::URL& rURL) override
    {
        std::erase(m_aListeners, std::make_pair(utf8(rURL.Complete), x));
    }
    Strings listened() const
    {
        Strings a;
        for (const auto& [aURL, x] : m_aListeners)
            a.push_back(aURL);
        return a;
    }
    void tell(const char* pURL, bool bEnabled, const orv::Any& rState = {})
    {
        frame::FeatureStateEvent aEvent;
        aEvent.FeatureURL.Complete = OUString::createFromAscii(pURL);
        aEvent.IsEnabled = bEnabled;
        aEvent.State = rState;
        for (const auto& [aURL, x] : std::vector(m_aListeners))
            if (aURL == pURL)
                x->statusChanged(aEvent);
    }
    void disposeListeners()
    {
        lang::EventObject aEvent(static_cast<frame::XDispatch*>(this));
        for (const auto& [aURL, x] : std::vector(m_aListeners))
            x->disposing(aEvent);
    }
    std::vector<std::pair<std::string, orv::Reference<frame::XStatusListener>>> m_aListeners;
    std::vector<std::pair<std::string, orv::Sequence<beans::PropertyValue>>> m_aDispatched;
};

class DocumentDispatchProvider : public cppo::WeakImplHelper<frame::XDispatchProvider>
{
public:
    explicit DocumentDispatchProvider(const rtl::Reference<DocumentDispatcher>& x)
        : m_xDispatcher(x)
    {
    }
    orv::Reference<frame::XDispatch> queryDispatch(const util::URL& rURL, const OUString& rTarget,
                                                   sal_Int32 nFlags) override
    {
        m_aQueries.push_back(utf8(rURL.Complete) + " " + utf8(rTarget) + " " +
                             std::to_string(nFlags));
        if (rURL.Complete.startsWith(u".orv:DataSourceBrowser/") && rURL.Complete != m_aRefused)
            return m_xDispatcher.get();
        return {};
    }
    OUString m_aRefused; // the command the document does not take
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>&) override
    {
        return {};
    }
    rtl::Reference<DocumentDispatcher> m_xDispatcher;
    Strings m_aQueries;
};

// "Name=value" of each argument a document received, values as texts where they have one.
Strings argumentsOf(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    Strings a;
    for (const beans::PropertyValue& r : rArgs)
    {
        std::string aValue;
        OUString aText;
        sal_Int32 nNumber = 0;
        bool bFlag = false;
        orv::Sequence<orv::Any> aRows;
        if (r.Value >>= aText)
            aValue = utf8(aText);
        else if (r.Value >>= nNumber)
            aValue = std::to_string(nNumber);
        else if (r.Value >>= bFlag)
            aValue = bFlag ? "true" : "false";
        else if (r.Value >>= aRows)
            for (const orv::Any& rRow : aRows)
                aValue += (aValue.empty() ? "" : ",") + std::to_string(rRow.get<sal_Int32>());
        else
            aValue = r.Value.hasValue() ? "object" : "void";
        a.push_back(utf8(r.Name) + "=" + aValue);
    }
    return a;
}

const char* const DOCUMENT_COMMAND_URLS[] = {
    ".orv:DataSourceBrowser/DocumentDataSource", ".orv:DataSourceBrowser/FormLetter",
    ".orv:DataSourceBrowser/InsertColumns", ".orv:DataSourceBrowser/InsertContent"};

/** A tool bar element of the frame: its window's component face. */
class ToolBarElement : public cppo::WeakImplHelper<com::tav::quor::ui::XUIElement>
{
public:
    explicit ToolBarElement(Window* pWindow) : m_pWindow(pWindow) {}
    orv::Reference<orv::XInterface> getRealInterface() override
    {
        return orv::Reference<orv::XInterface>(ZAVOrvHelper::GetInterface(m_pWindow));
    }
    OUString getResourceURL() override { return u"private:resource/toolbar/toolbar"; }

private:
    Window* m_pWindow;
};

// The buttons of the document's commands on the browser's tool bar show exactly where the
// document takes the command; the others stay as they are.
TEST_F(BrowserTest, TheDocumentsCommandsShowOnTheToolBarWhereItTakesThem)
{
    static const char* const aOnBar[] = {".orv:Sortup", ".orv:DataSourceBrowser/InsertColumns",
                                         ".orv:DataSourceBrowser/InsertContent",
                                         ".orv:DataSourceBrowser/FormLetter",
                                         ".orv:DataSourceBrowser/DocumentDataSource"};
    ToolBox aBox(m_pContainer.get());
    for (sal_uInt16 n = 0; n < std::size(aOnBar); ++n)
    {
        aBox.InsertItem(n + 1, u"item");
        aBox.SetItemCommand(n + 1, OUString::createFromAscii(aOnBar[n]));
    }
    const auto shown = [&]
    {
        Strings aShown;
        for (sal_uInt16 n = 0; n < std::size(aOnBar); ++n)
            if (aBox.IsItemVisible(n + 1))
                aShown.push_back(aOnBar[n]);
        return aShown;
    };
    m_xFrame->m_xLayouter->m_aElements[u"private:resource/toolbar/toolbar"] =
        new ToolBarElement(&aBox);

    // Alone, without a document, none of the document's commands shows.
    open();
    EXPECT_EQ(shown(), (Strings{".orv:Sortup"}));

    rtl::Reference<quortest::TestFrame> xDocumentFrame = new quortest::TestFrame(nullptr);
    rtl::Reference<DocumentDispatcher> xDispatcher = new DocumentDispatcher;
    rtl::Reference<DocumentDispatchProvider> xProvider = new DocumentDispatchProvider(xDispatcher);
    xProvider->m_aRefused = u".orv:DataSourceBrowser/FormLetter";
    m_xFrame->m_xCreator = static_cast<frame::XWindowFrame*>(xDocumentFrame.get());
    m_xFrame->m_xDispatchProvider = xProvider.get();
    open();
    EXPECT_EQ(shown(), (Strings{".orv:Sortup", ".orv:DataSourceBrowser/InsertColumns",
                                ".orv:DataSourceBrowser/InsertContent",
                                ".orv:DataSourceBrowser/DocumentDataSource"}));
    // The state the frame's bars are told agrees.
    struct Visibility : cppo::WeakImplHelper<frame::XStatusListener>
    {
        std::optional<bool> bVisible;
        void statusChanged(const frame::FeatureStateEvent& rEvent) override
        {
            if (frame::status::Visibility aVisibility; rEvent.State >>= aVisibility)
                bVisible = aVisibility.bVisible;
        }
        void disposing(const lang::EventObject&) override {}
    };
    for (const char* p : DOCUMENT_COMMAND_URLS)
    {
        util::URL aURL;
        aURL.Complete = OUString::createFromAscii(p);
        const orv::Reference<frame::XDispatch> xDispatch = m_xBrowser->queryDispatch(aURL, {}, 0);
        ASSERT_TRUE(xDispatch.is()) << p;
        rtl::Reference<Visibility> xState = new Visibility;
        xDispatch->addStatusListener(xState.get(), aURL);
        EXPECT_EQ(xState->bVisible, std::string(p) != ".orv:DataSourceBrowser/FormLetter") << p;
        xDispatch->removeStatusListener(xState.get(), aURL);
    }
    m_xFrame->m_xLayouter->m_aElements.clear();
    m_xFrame->m_xDispatchProvider.clear();
    m_xFrame->m_xCreator.clear();
}

// Docked in a document's frame, the browser hands the rows shown (or those selected) to the
// document's commands, which are offered as the document's dispatchers tell.
TEST_F(BrowserTest, DocumentCommandsHandTheRowsToTheDocument)
{
    rtl::Reference<quortest::TestFrame> xDocumentFrame = new quortest::TestFrame(nullptr);
    rtl::Reference<DocumentDispatcher> xDispatcher = new DocumentDispatcher;
    rtl::Reference<DocumentDispatchProvider> xProvider = new DocumentDispatchProvider(xDispatcher);
    m_xFrame->m_xCreator = static_cast<frame::XWindowFrame*>(xDocumentFrame.get());
    m_xFrame->m_xDispatchProvider = xProvider.get();
    open();
    EXPECT_EQ(xProvider->m_aQueries,
              (Strings{".orv:DataSourceBrowser/InsertContent _parent 1",
                       ".orv:DataSourceBrowser/InsertColumns _parent 1",
                       ".orv:DataSourceBrowser/FormLetter _parent 1",
                       ".orv:DataSourceBrowser/DocumentDataSource _parent 1"}));
    EXPECT_EQ(xDispatcher->listened(),
              Strings(std::rbegin(DOCUMENT_COMMAND_URLS), std::rend(DOCUMENT_COMMAND_URLS)));
    // Docked, the browser brings its tool bar and no menu bar.
    EXPECT_EQ(m_xFrame->m_xLayouter->m_aLog, (Strings{"+toolbar@1", "layout"}));

    pickTable(u"DbaseFruit", u"fruit");
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:DSBFormLetter"));
    for (const char* p : DOCUMENT_COMMAND_URLS)
        xDispatcher->tell(p, true);
    settle();
    EXPECT_TRUE(m_xBrowser->isCommandEnabled(u".orv:DSBFormLetter"));
    // Content and columns need selected rows.
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:DSBInsertContent"));
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:DataSourceBrowser/InsertColumns"));

    // Rows of the page shown are picked.
    ASSERT_EQ(page().size(), 15u);
    for (sal_Int32 nRow : {6, 1, 4})
        grid().SelectRow(nRow);
    settle();
    EXPECT_EQ(grid().GetSelectRowCount(), 3);
    ASSERT_TRUE(m_xBrowser->isCommandEnabled(u".orv:DSBInsertContent"));
    dispatch(u".orv:DSBInsertContent");
    ASSERT_EQ(xDispatcher->m_aDispatched.size(), 1u);
    EXPECT_EQ(xDispatcher->m_aDispatched[0].first, ".orv:DataSourceBrowser/InsertContent");
    EXPECT_EQ(
        argumentsOf(xDispatcher->m_aDispatched[0].second),
        (Strings{"DataSourceName=DbaseFruit", "ActiveConnection=object", "Command=fruit",
                 "CommandType=0", "Cursor=object", "Selection=2,5,7", "BookmarkSelection=false"}));
    // The cursor handed over reads the rows of its own.
    orv::Reference<qdbc::XResultSet> xCursor;
    for (const beans::PropertyValue& r : xDispatcher->m_aDispatched[0].second)
        if (r.Name == u"Cursor")
            r.Value >>= xCursor;
    ASSERT_TRUE(xCursor.is());
    ASSERT_TRUE(xCursor->absolute(5));
    EXPECT_EQ(utf8(orv::Reference<qdbc::XRow>(xCursor, orv::QUERY_THROW)->getString(2)), "fruit05");
    EXPECT_EQ(currentRow(), row(1));

    // Every row selected is the whole result: no selection goes.
    grid().SelectAll();
    settle();
    dispatch(u".orv:DSBInsertColumns");
    ASSERT_EQ(xDispatcher->m_aDispatched.size(), 2u);
    EXPECT_EQ(argumentsOf(xDispatcher->m_aDispatched[1].second),
              (Strings{"DataSourceName=DbaseFruit", "ActiveConnection=object", "Command=fruit",
                       "CommandType=0", "Cursor=object"}));

    // The document's data source is offered when the tree knows it, and shown when asked.
    auto tellDataSource = [&](const char16_t* pSource, const char16_t* pCommand, sal_Int32 nType)
    {
        qvx::ODataAccessDescriptor aSource;
        aSource[qvx::DataAccessDescriptorProperty::DataSource] <<= OUString(pSource);
        aSource[qvx::DataAccessDescriptorProperty::Command] <<= OUString(pCommand);
        aSource[qvx::DataAccessDescriptorProperty::CommandType] <<= nType;
        xDispatcher->tell(".orv:DataSourceBrowser/DocumentDataSource", true,
                          orv::Any(aSource.createPropertyValueSequence()));
        settle();
    };
    tellDataSource(u"Nowhere", u"fruit", 0);
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:DSBDocumentDataSource"));
    tellDataSource(u"DbaseFruit", u"reds", 1);
    ASSERT_TRUE(m_xBrowser->isCommandEnabled(u".orv:DSBDocumentDataSource"));
    dispatch(u".orv:DataSourceBrowser/DocumentDataSource");
    EXPECT_EQ(m_xBrowser->getCurrentEntry(),
              m_xBrowser->findObjectEntry(u"DbaseFruit", u"reds", 1));
    EXPECT_EQ(page().front(), row(1));
    EXPECT_EQ(page()[1], row(4));

    // While the document's component is away its commands are not offered.
    xDocumentFrame->fire(frame::FrameAction_COMPONENT_DETACHING);
    settle();
    EXPECT_TRUE(xDispatcher->listened().empty());
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:DSBFormLetter"));
    xDocumentFrame->fire(frame::FrameAction_COMPONENT_REATTACHED);
    xDispatcher->tell(".orv:DataSourceBrowser/FormLetter", true);
    settle();
    EXPECT_EQ(xDispatcher->listened().size(), 4u);
    EXPECT_TRUE(m_xBrowser->isCommandEnabled(u".orv:DSBFormLetter"));
    // A dispatcher that goes takes its commands along.
    xDispatcher->disposeListeners();
    settle();
    EXPECT_FALSE(m_xBrowser->isCommandEnabled(u".orv:DSBFormLetter"));
    dispatch(u".orv:DSBFormLetter");
    EXPECT_EQ(xDispatcher->m_aDispatched.size(), 2u);
}

// With menus of its own the browser offers none of the document's commands, and brings its
// menu bar.
TEST_F(BrowserTest, BrowserWithMenusOffersNoDocumentCommands)
{
    rtl::Reference<DocumentDispatcher> xDispatcher = new DocumentDispatcher;
    m_xFrame->m_xDispatchProvider = new DocumentDispatchProvider(xDispatcher);
    open({arg(u"ShowMenu", orv::Any(true))});
    EXPECT_EQ(m_xFrame->m_xLayouter->m_aLog, (Strings{"+menubar@1", "+toolbar@1", "layout"}));
    pickTable(u"DbaseFruit", u"fruit");
    for (const char* p : DOCUMENT_COMMAND_URLS)
        xDispatcher->tell(p, true);
    settle();
    for (const char16_t* p :
         {u".orv:DSBFormLetter", u".orv:DSBInsertColumns", u".orv:DSBInsertContent",
          u".orv:DSBDocumentDataSource", u".orv:DataSourceBrowser/FormLetter"})
        EXPECT_FALSE(m_xBrowser->queryDispatch(url(p), OUString(), 0).is()) << utf8(OUString(p));
    for (const char16_t* p : {u".orv:Title", u".orv:CloseWin", u".orv:DBRebuildData"})
        EXPECT_TRUE(m_xBrowser->queryDispatch(url(p), OUString(), 0).is()) << utf8(OUString(p));
}

// Records what the browser asks the desktop to open.
class RecordingLoader : public cppo::WeakImplHelper<frame::XComponentLoader>
{
public:
    orv::Reference<lang::XComponent>
    loadComponentFromURL(const OUString& rURL, const OUString& rTarget, sal_Int32 nFlags,
                         const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        Strings aNames;
        for (const beans::PropertyValue& r : rArgs)
            aNames.push_back(utf8(r.Name));
        s_aLoads.push_back(utf8(rURL) + " " + utf8(rTarget) + " " + std::to_string(nFlags));
        s_aLoadArgs = argumentsOf(rArgs);
        return {};
    }
    static inline Strings s_aLoads;
    static inline Strings s_aLoadArgs;
};

// Takes the second entry out of the tree's menu and keeps what the menu was about.
class TreeMenuInterceptor : public cppo::WeakImplHelper<com::tav::quor::ui::XContextMenuInterceptor>
{
public:
    com::tav::quor::ui::ContextMenuInterceptorAction
    notifyContextMenuExecute(const com::tav::quor::ui::ContextMenuExecuteEvent& rEvent) override
    {
        rEvent.Selection->getSelection() >>= aAbout;
        rEvent.ActionTriggerContainer->removeByIndex(1);
        return com::tav::quor::ui::ContextMenuInterceptorAction_EXECUTE_MODIFIED;
    }
    com::tav::quor::qdb::application::NamedDatabaseObject aAbout;
};

TEST_F(BrowserTest, TreeContextMenuGoesThroughItsInterceptors)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    rtl::Reference<TreeMenuInterceptor> xInterceptor(new TreeMenuInterceptor);
    m_xBrowser->registerContextMenuInterceptor(xInterceptor.get());
    std::vector<sal_uInt16> aOffered;
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu)
        {
            for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                if (rMenu.GetItemType(i) == MENUITEM_STRING)
                    aOffered.push_back(rMenu.GetItemId(i));
            return sal_uInt16(0);
        });
    QvLBoxEntry* pTable = m_xBrowser->findObjectEntry(u"DbaseFruit", u"fruit", 0);
    tree().Select(pTable);
    tree().GrabFocus();
    tree().Command(CommandEvent(Point(), COMMAND_CONTEXTMENU));
    settle();
    PopupMenu::ResetScript();
    // "Close Connection" taken out; the browser's own items keep their ids.
    EXPECT_EQ(aOffered, (std::vector<sal_uInt16>{1, 4, 5711}));
    EXPECT_EQ(xInterceptor->aAbout.Type, 0);
    EXPECT_EQ(utf8(xInterceptor->aAbout.Name), "fruit");
    m_xBrowser->releaseContextMenuInterceptor(xInterceptor.get());
}

// The tree's context menu: what it offers for the entry under it, and its commands.
TEST_F(BrowserTest, TreeContextMenuOffersTheEntrysCommands)
{
    orv::Reference<container::XSet>(s_xContext->getServiceManager(), orv::QUERY_THROW)
        ->insert(orv::Any(cppo::createSingleComponentFactory(
            [](const orv::Reference<orv::XComponentContext>&) -> orv::Reference<orv::XInterface>
            { return static_cast<cppo::OWeakObject*>(new RecordingLoader); },
            u"com.tav.quor.comp.test.RecordingDesktop",
            {OUString(u"com.tav.quor.frame.Desktop")})));
    open();
    pickTable(u"DbaseFruit", u"fruit");
    std::vector<sal_uInt16> aOffered;
    sal_uInt16 nChoice = 0;
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu)
        {
            aOffered.clear();
            for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                if (rMenu.GetItemType(i) == MENUITEM_STRING)
                    aOffered.push_back(rMenu.GetItemId(i));
            return nChoice;
        });
    auto contextMenu = [&](QvLBoxEntry* pEntry, sal_uInt16 nChosen)
    {
        nChoice = nChosen;
        while (QvLBoxEntry* pSelected = tree().FirstSelected())
            tree().Select(pSelected, false);
        tree().Select(pEntry);
        tree().GrabFocus();
        aOffered.clear();
        tree().Command(CommandEvent(Point(), COMMAND_CONTEXTMENU));
        settle();
        return aOffered;
    };
    QvLBoxEntry* pTable = m_xBrowser->findObjectEntry(u"DbaseFruit", u"fruit", 0);
    QvLBoxEntry* pSource = m_xBrowser->findDataSourceEntry(u"DbaseFruit");
    EXPECT_EQ(contextMenu(pTable, 0), (std::vector<sal_uInt16>{1, 2, 4, 5711}));
    EXPECT_EQ(contextMenu(pSource, 0), (std::vector<sal_uInt16>{1, 2, 4}));

    // Closing the connection takes the table out of the grid.
    EXPECT_EQ(contextMenu(pSource, 2), (std::vector<sal_uInt16>{1, 2, 4}));
    EXPECT_EQ(m_xBrowser->getCurrentEntry(), nullptr);
    EXPECT_EQ(grid().GetColumnCount(), 0);
    EXPECT_FALSE(m_xBrowser->existingConnectionFor(pSource).is());
    EXPECT_EQ(contextMenu(pSource, 0), (std::vector<sal_uInt16>{1, 4}));

    // Editing the database opens its document in a frame of its own.
    RecordingLoader::s_aLoads.clear();
    contextMenu(pSource, 1);
    EXPECT_EQ(RecordingLoader::s_aLoads,
              Strings{utf8(fileUrlOf(m_sDir + "/DbaseFruit.odb")) + " _default 55"});
    EXPECT_EQ(RecordingLoader::s_aLoadArgs,
              (Strings{"InteractionHandler=object", "MacroExecutionMode=3"}));

    // The configuration can take the command away; the registered databases stay offered.
    auto setEditing = [&](bool bOn)
    {
        orv::Reference<lang::XMultiServiceFactory> xProvider(
            s_xORB->createInstance(u"com.tav.quor.configuration.ConfigurationProvider"),
            orv::QUERY_THROW);
        const orv::Any aPath(beans::PropertyValue(
            u"nodepath", 0,
            orv::Any(OUString(
                u"/org.lumivex.Office.DataAccess/ApplicationIntegration/InstalledFeatures/Common")),
            beans::PropertyState_DIRECT_VALUE));
        orv::Reference<beans::XPropertySet> xCommon(
            xProvider->createInstanceWithArguments(
                u"com.tav.quor.configuration.ConfigurationUpdateAccess",
                orv::Sequence<orv::Any>(&aPath, 1)),
            orv::QUERY_THROW);
        xCommon->setPropertyValue(u"EditDatabaseFromDataSourceView", orv::Any(bOn));
        orv::Reference<util::XChangesBatch>(xCommon, orv::QUERY_THROW)->commitChanges();
    };
    setEditing(false);
    EXPECT_EQ(contextMenu(pSource, 0), (std::vector<sal_uInt16>{4}));
    setEditing(true);
    PopupMenu::ResetScript();
}

// Hears how a load ended, and from whom.
class LoadListener : public cppo::WeakImplHelper<frame::XLoadEventListener>
{
public:
    void loadFinished(const orv::Reference<frame::XFrameLoader>& x) override
    {
        m_aEvents.push_back(x.is() ? "finished" : "finished without loader");
    }
    void loadCancelled(const orv::Reference<frame::XFrameLoader>& x) override
    {
        m_aEvents.push_back(x.is() ? "cancelled" : "cancelled without loader");
    }
    void disposing(const lang::EventObject&) override {}
    Strings m_aEvents;
};

// The frame framework's loader of ".component:DB" URLs, reached by its service name in the
// office that loaded the front end's library: each URL to its controller in the frame, or a
// cancelled load.
TEST_F(BrowserTest, ComponentLoaderPutsTheControllerOfTheUrlIntoTheFrame)
{
    orv::Reference<frame::XFrameLoader> xLoader(
        s_xORB->createInstance(u"com.tav.quor.frame.FrameLoader"), orv::QUERY);
    ASSERT_TRUE(xLoader.is()) << "the office did not register the front end's loader";
    orv::Reference<lang::XServiceInfo> xInfo(xLoader, orv::QUERY_THROW);
    EXPECT_EQ(utf8(xInfo->getImplementationName()), "org.lumivex.comp.vov.DBContentLoader");
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.qdb.ContentLoader"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.qdb.contentloader"));

    struct Case
    {
        const char16_t* url;
        std::vector<std::pair<const char16_t*, orv::Any>> args;
        const char* outcome;
        const char* identifier; // the browser's module identifier; none: no controller
    };
    const Case aCases[] = {
        {u".component:DB/DataSourceBrowser", {}, "finished", "com.tav.quor.qdb.DataSourceBrowser"},
        {u".component:DB/DataSourceBrowser",
         {{u"EnableBrowser", orv::Any(false)}},
         "finished",
         "com.tav.quor.qdb.TableDataView"},
        {u".component:DB/DataSourceBrowser",
         {{u"ShowTreeViewButton", orv::Any(false)}, {u"EnableBrowser", orv::Any(true)}},
         "finished",
         "com.tav.quor.qdb.TableDataView"},
        // Exactly as the table writes it.
        {u".component:db/DataSourceBrowser", {}, "cancelled", nullptr},
        {u".component:DB/DataSourceBrowser/", {}, "cancelled", nullptr},
        {u".component:DB/Unknown", {}, "cancelled", nullptr},
        {u".component:DB/ReportDesign",
         {{u"Preview", orv::Any(true)}, {u"Model", orv::Any()}},
         "cancelled",
         nullptr},
        {u".component:DB/ReportDesign", {}, "cancelled", nullptr},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(OUString(c.url)));
        rtl::Reference<quortest::TestFrame> xFrame = new quortest::TestFrame(m_pContainer.get());
        rtl::Reference<LoadListener> xListener = new LoadListener;
        std::vector<beans::PropertyValue> aArgs;
        for (const auto& [pName, aValue] : c.args)
            aArgs.push_back(arg(pName, aValue));
        xLoader->load(xFrame.get(), c.url,
                      orv::Sequence<beans::PropertyValue>(aArgs.data(), sal_Int32(aArgs.size())),
                      xListener.get());
        EXPECT_EQ(xListener->m_aEvents, Strings{c.outcome});
        orv::Reference<frame::XModule> xModule(xFrame->m_xController, orv::QUERY);
        ASSERT_EQ(xModule.is(), c.identifier != nullptr);
        if (!xModule.is())
            continue;
        EXPECT_EQ(utf8(xModule->getIdentifier()), c.identifier);
        // Initialised with the frame, its window in the frame and attached to it.
        auto* pBrowser = dynamic_cast<dared::QbaTableQueryBrowser*>(xModule.get());
        ASSERT_NE(pBrowser, nullptr);
        EXPECT_EQ(xFrame->m_xComponentWindow, ZAVOrvHelper::GetInterface(pBrowser->getView()));
        EXPECT_EQ(pBrowser->getFrame(), orv::Reference<frame::XFrame>(xFrame.get()));
        EXPECT_EQ(pBrowser->getView()->GetParent(), m_pContainer.get());
        pBrowser->dispose();
    }
}

// A disposed controller lets go of what it was initialised with, the frame among it: once the
// view is gone, nothing holds the frame or the controller any more.
TEST_F(BrowserTest, ADisposedControllerLetsGoOfItsFrame)
{
    orv::WeakReferenceHelper aFrame;
    orv::WeakReferenceHelper aController;
    {
        orv::Reference<frame::XFrameLoader> xLoader(
            s_xORB->createInstance(u"com.tav.quor.frame.FrameLoader"), orv::QUERY_THROW);
        rtl::Reference<quortest::TestFrame> xFrame = new quortest::TestFrame(m_pContainer.get());
        xLoader->load(xFrame.get(), u".component:DB/DataSourceBrowser", {}, {});
        ASSERT_TRUE(xFrame->m_xController.is());
        aFrame = orv::Reference<orv::XInterface>(orv::Reference<frame::XFrame>(xFrame.get()),
                                                 orv::QUERY);
        aController = orv::Reference<orv::XInterface>(xFrame->m_xController, orv::QUERY);
        auto* pBrowser = dynamic_cast<dared::QbaTableQueryBrowser*>(xFrame->m_xController.get());
        ASSERT_NE(pBrowser, nullptr);
        pBrowser->dispose();
    }
    // The container takes the view, which holds the controller, along, as a frame takes its
    // component window.
    m_pContainer.reset();
    EXPECT_FALSE(aFrame.get().is());
    EXPECT_FALSE(aController.get().is());
}

// The form grid view by its URL: a browser without data of its own, framed and offered by
// its implementation name.
TEST_F(BrowserTest, ComponentLoaderPutsTheFormGridViewIntoTheFrame)
{
    orv::Reference<frame::XFrameLoader> xLoader(
        s_xORB->createInstance(u"com.tav.quor.frame.FrameLoader"), orv::QUERY_THROW);
    rtl::Reference<LoadListener> xListener = new LoadListener;
    xLoader->load(m_xFrame.get(), u".component:DB/FormGridView", {}, xListener.get());
    EXPECT_EQ(xListener->m_aEvents, Strings{"finished"});
    orv::Reference<lang::XServiceInfo> xInfo(m_xFrame->m_xController, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    EXPECT_EQ(utf8(xInfo->getImplementationName()), "org.lumivex.comp.vov.OFormGridView");
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.qdb.FormGridView"));
    EXPECT_TRUE(orv::Reference<frame::XDispatchProvider>(xInfo, orv::QUERY).is());
    EXPECT_TRUE(m_xFrame->m_xComponentWindow.is());
    auto* pBrowser = dynamic_cast<dared::QbaXDataBrowserController*>(m_xFrame->m_xController.get());
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_EQ(m_xFrame->m_xComponentWindow, ZAVOrvHelper::GetInterface(pBrowser->getView()));
    pBrowser->dispose();
}

// The browser loaded by URL with the object to show: the table's rows in its grid; a frame
// without a window makes the initialisation fail, and the load is cancelled with no controller
// left in the frame.
TEST_F(BrowserTest, LoadedBrowserShowsTheObjectItWasGiven)
{
    orv::Reference<frame::XFrameLoader> xLoader(
        s_xORB->createInstance(u"org.lumivex.comp.vov.DBContentLoader"), orv::QUERY_THROW);
    rtl::Reference<LoadListener> xListener = new LoadListener;
    const beans::PropertyValue aArgs[] = {arg(u"DataSourceName", orv::Any(OUString(u"DbaseFruit"))),
                                          arg(u"Command", orv::Any(OUString(u"fruit"))),
                                          arg(u"CommandType", orv::Any(sal_Int32(0)))};
    xLoader->load(m_xFrame.get(), u".component:DB/DataSourceBrowser",
                  orv::Sequence<beans::PropertyValue>(aArgs, 3), xListener.get());
    ASSERT_EQ(xListener->m_aEvents, Strings{"finished"});
    auto* pBrowser = dynamic_cast<dared::QbaTableQueryBrowser*>(m_xFrame->m_xController.get());
    ASSERT_NE(pBrowser, nullptr);
    m_xBrowser = pBrowser;
    m_xBrowser->getView()->SetPosSizePixel(Point(0, 0), Size(420, 300));
    settle();
    EXPECT_EQ(m_xBrowser->getCurrentEntry(),
              m_xBrowser->findObjectEntry(u"DbaseFruit", u"fruit", 0));
    EXPECT_EQ(page().front(), row(1));
    EXPECT_EQ(page().size(), 15u);

    rtl::Reference<quortest::TestFrame> xWindowless = new quortest::TestFrame(nullptr);
    rtl::Reference<LoadListener> xSecond = new LoadListener;
    xLoader->load(xWindowless.get(), u".component:DB/DataSourceBrowser", {}, xSecond.get());
    EXPECT_EQ(xSecond->m_aEvents, Strings{"cancelled"});
    EXPECT_FALSE(xWindowless->m_xController.is());
    EXPECT_FALSE(xWindowless->m_xComponentWindow.is());
}

// The library's extern "C" entry point that writes its registrations answers a registry that
// refuses them with false: no exception leaves it.
TEST_F(BrowserTest, TheLibrarysWriteInfoIntoARegistryThatRefusesIsFalse)
{
    const OUString aFile = OUString::fromUtf8(m_sDir + "/services.rdb");
    office::openSimpleRegistry(aFile, false, true)->close();
    const orv::Reference<com::tav::quor::registry::XSimpleRegistry> xReadOnly =
        office::openSimpleRegistry(aFile, true, false);
    const char* pProgram = std::getenv("QUOR_PROGRAM_DIR");
    ASSERT_NE(pProgram, nullptr);
    void* pLibrary = dlopen((std::string(pProgram) + "/libdbfront.so").c_str(), RTLD_NOW);
    ASSERT_NE(pLibrary, nullptr) << dlerror();
    using WriteInfo = sal_Bool (*)(void*, void*);
    const auto pWrite = reinterpret_cast<WriteInfo>(dlsym(pLibrary, "component_writeInfo"));
    ASSERT_NE(pWrite, nullptr);
    bool bWritten = true;
    EXPECT_NO_THROW(bWritten = pWrite(nullptr, xReadOnly->getRootKey().get()));
    EXPECT_FALSE(bWritten);
    dlclose(pLibrary);
}

// A report model and its designer's controller, each call written to one log in order.
Strings g_aReportLog;

class ReportModel : public cppo::WeakImplHelper<frame::XModel>
{
public:
    void dispose() override {}
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
    bool attachResource(const OUString&, const orv::Sequence<beans::PropertyValue>&) override
    {
        return false;
    }
    OUString getURL() override { return {}; }
    orv::Sequence<beans::PropertyValue> getArgs() override { return {}; }
    void connectController(const orv::Reference<frame::XController>&) override
    {
        g_aReportLog.push_back("model: connect");
    }
    void disconnectController(const orv::Reference<frame::XController>&) override {}
    void lockControllers() override {}
    void unlockControllers() override {}
    bool hasControllersLocked() override { return false; }
    orv::Reference<frame::XController> getCurrentController() override { return m_xCurrent; }
    void setCurrentController(const orv::Reference<frame::XController>& x) override
    {
        g_aReportLog.push_back("model: current");
        m_xCurrent = x;
    }
    orv::Reference<orv::XInterface> getCurrentSelection() override { return {}; }
    orv::Reference<frame::XController> m_xCurrent;
};

class ReportController : public cppo::WeakImplHelper<frame::XController2, lang::XInitialization>
{
public:
    orv::Reference<frame::XModel> getModel() override { return m_xModel; }
    orv::Reference<frame::XFrame> getFrame() override { return m_xFrame; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }
    orv::Reference<com::tav::quor::awt::XWindow> getComponentWindow() override
    {
        g_aReportLog.push_back("controller: window");
        return {};
    }
    void attachFrame(const orv::Reference<frame::XFrame>& x) override
    {
        g_aReportLog.push_back("controller: frame");
        m_xFrame = x;
    }
    bool attachModel(const orv::Reference<frame::XModel>& x) override
    {
        g_aReportLog.push_back("controller: model");
        m_xModel = x;
        return true;
    }
    void initialize(const orv::Sequence<orv::Any>& rArgs) override
    {
        std::string aNames;
        for (const orv::Any& r : rArgs)
            aNames += " " + utf8(r.get<beans::PropertyValue>().Name);
        g_aReportLog.push_back("controller: initialize" + aNames);
        if (aNames.find(" Refuse") != std::string::npos)
            throw orv::RuntimeException(u"the designer cannot start", {});
    }
    orv::Reference<frame::XModel> m_xModel;
    orv::Reference<frame::XFrame> m_xFrame;
};

// The report design URL makes the report designer's controller for the model it is given: the
// model's current controller before the controller is initialised, framed after it.
TEST_F(BrowserTest, ComponentLoaderAttachesTheReportDesignerToItsModel)
{
    orv::Reference<container::XSet>(s_xContext->getServiceManager(), orv::QUERY_THROW)
        ->insert(orv::Any(cppo::createSingleComponentFactory(
            [](const orv::Reference<orv::XComponentContext>&) -> orv::Reference<orv::XInterface>
            { return static_cast<cppo::OWeakObject*>(new ReportController); },
            u"com.tav.quor.comp.test.ReportDesign", {OUString(u"com.tav.quor.qdb.ReportDesign")})));
    orv::Reference<frame::XFrameLoader> xLoader(
        s_xORB->createInstance(u"com.tav.quor.qdb.ContentLoader"), orv::QUERY_THROW);
    rtl::Reference<ReportModel> xModel = new ReportModel;
    struct Case
    {
        const char* what;
        bool preview;
        bool refuse;
        Strings log;
        const char* outcome;
    };
    const Case aCases[] = {
        {"design",
         false,
         false,
         {"controller: model", "model: connect", "model: current",
          "controller: initialize Frame Preview Model", "controller: window", "controller: frame"},
         "finished"},
        // A preview is cancelled before anything is made.
        {"preview", true, false, {}, "cancelled"},
        // A controller that cannot start is not put into the frame.
        {"refused",
         false,
         true,
         {"controller: model", "model: connect", "model: current",
          "controller: initialize Frame Preview Model Refuse"},
         "cancelled"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        g_aReportLog.clear();
        xModel->m_xCurrent.clear();
        rtl::Reference<LoadListener> xListener = new LoadListener;
        const beans::PropertyValue aArgs[] = {
            arg(u"Preview", orv::Any(c.preview)),
            arg(u"Model", orv::Any(orv::Reference<frame::XModel>(xModel.get()))),
            arg(u"Refuse", orv::Any(true))};
        rtl::Reference<quortest::TestFrame> xFrame = new quortest::TestFrame(m_pContainer.get());
        xLoader->load(xFrame.get(), u".component:DB/ReportDesign",
                      orv::Sequence<beans::PropertyValue>(aArgs, c.refuse ? 3 : 2),
                      xListener.get());
        EXPECT_EQ(g_aReportLog, c.log);
        EXPECT_EQ(xListener->m_aEvents, Strings{c.outcome});
        EXPECT_EQ(xModel->m_xCurrent.is(), !c.preview);
        EXPECT_EQ(xFrame->m_xController.is(), !c.preview && !c.refuse);
        if (!c.refuse)
        {
            EXPECT_EQ(xFrame->m_xController, xModel->m_xCurrent);
        }
        // The stand-in controller holds its frame and model until both let go of it.
        xFrame->setComponent({}, {});
        xModel->m_xCurrent.clear();
    }
}

// Where a drag starts in the grid decides what it carries: rows from the handle column, a
// column from its header (not at a divider, where the header resizes), a cell's text from the
// cell; nothing right of the columns or from the current row's handle alone.
TEST_F(BrowserTest, PointerDragsRowsAColumnOrACellByWhereItStarts)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    ASSERT_EQ(page().size(), 15u);
    using Grid = dared::QbaGridControl;
    const long nNameX = Grid::HANDLE_WIDTH + 150; // the middle of the second column
    auto rowY = [](sal_Int32 nShownRow)
    { return Grid::HEADER_HEIGHT + nShownRow * Grid::ROW_HEIGHT + 5; };
    auto startDrag = [&](long nX, long nY)
    {
        grid().Command(CommandEvent(Point(nX, nY), COMMAND_STARTDRAG, true));
        return TransferableHelper::GetRunningDrag();
    };
    auto letGo = [&]
    { TransferableHelper::DropRunningDrag(&tree(), Point(5, 5), DND_ACTION_COPY); };
    auto textOf = [](TransferableHelper* pDrag, sal_uInt32 nFormat)
    {
        orv::Sequence<sal_Int8> aBytes;
        EXPECT_TRUE(TransferableDataHelper(pDrag).GetSequence(nFormat, aBytes));
        return std::string(reinterpret_cast<const char*>(aBytes.getConstArray()),
                           size_t(aBytes.getLength()));
    };

    // The header of NAME: the column, its field for other programs and its descriptor here.
    TransferableHelper* pDrag = startDrag(nNameX, 5);
    auto* pColumn = dynamic_cast<qvx::OColumnTransferable*>(pDrag);
    ASSERT_NE(pColumn, nullptr);
    EXPECT_EQ(pDrag->GetTransferDataFormats(), std::vector<sal_uInt32>{QOT_FORMATSTR_ID_DBFIELD});
    EXPECT_EQ(textOf(pDrag, QOT_FORMATSTR_ID_DBFIELD),
              "DataSourceName=DbaseFruit\nCommand=fruit\nCommandType=0\nColumnName=NAME\n");
    const qvx::ODataAccessDescriptor aColumn =
        qvx::OColumnTransferable::extractColumnDescriptor(TransferableDataHelper(pDrag));
    EXPECT_EQ(aColumn[qvx::DataAccessDescriptorProperty::ColumnName].get<OUString>(), u"NAME");
    EXPECT_TRUE(aColumn.has(qvx::DataAccessDescriptorProperty::Connection));
    letGo();

    // At a divider the header resizes: no drag, either side of it.
    for (long nX : {Grid::HANDLE_WIDTH + 98, Grid::HANDLE_WIDTH + 101})
    {
        EXPECT_EQ(startDrag(nX, 5), nullptr) << nX;
        letGo();
    }
    // A cell: its text.
    pDrag = startDrag(nNameX, rowY(2));
    ASSERT_NE(pDrag, nullptr);
    OUString aText;
    EXPECT_TRUE(TransferableDataHelper(pDrag).GetString(QOT_FORMAT_STRING, aText));
    EXPECT_EQ(utf8(aText), "fruit03");
    letGo();
    EXPECT_EQ(startDrag(Grid::HANDLE_WIDTH + 350, rowY(2)), nullptr) << "right of the columns";

    // The handle of the current row alone starts nothing; with rows selected it drags them.
    ASSERT_EQ(grid().GetCurrentPos(), 0);
    EXPECT_EQ(startDrag(5, rowY(0)), nullptr);
    grid().SelectRow(1);
    grid().SelectRow(3);
    auto* pRows = dynamic_cast<dared::ODataClipboard*>(startDrag(5, rowY(0)));
    ASSERT_NE(pRows, nullptr);
    EXPECT_EQ(
        argumentsOf(pRows->getDescriptor().createPropertyValueSequence()),
        (Strings{"DataSourceName=DbaseFruit", "ActiveConnection=object", "Command=fruit",
                 "CommandType=0", "Cursor=object", "Selection=2,4", "BookmarkSelection=false"}));
    letGo();
    // The corner over the handles, nothing selected: every row, the whole result.
    grid().SetNoSelection();
    pRows = dynamic_cast<dared::ODataClipboard*>(startDrag(5, 5));
    ASSERT_NE(pRows, nullptr);
    EXPECT_EQ(grid().GetSelectRowCount(), 15) << "the rows known";
    EXPECT_EQ(argumentsOf(pRows->getDescriptor().createPropertyValueSequence()),
              (Strings{"DataSourceName=DbaseFruit", "ActiveConnection=object", "Command=fruit",
                       "CommandType=0", "Cursor=object", "Selection=", "BookmarkSelection=false"}));
    letGo();
}

// Opened without a tree view on its caller's connection (as a database document opens one of
// its tables), the browser lists that one data source, shows the table over the connection and
// leaves the connection open when the connection is closed in it or the browser goes.
TEST_F(BrowserTest, BrowserWithoutTreeViewShowsItsOneSourceOnTheConnectionItWasGiven)
{
    const orv::Reference<qdbc::XConnection> xConnection =
        m_pDatabases->getByName(u"SqliteFruit")->getConnection(OUString(), OUString());
    ASSERT_TRUE(xConnection.is());
    open({arg(u"ShowTreeViewButton", orv::Any(false)),
          arg(u"ActiveConnection", orv::Any(xConnection)),
          arg(u"DataSourceName", orv::Any(OUString(u"SqliteFruit"))),
          arg(u"Command", orv::Any(OUString(u"fruit"))),
          arg(u"CommandType", orv::Any(sal_Int32(0)))});
    const std::vector<QvLBoxEntry*> aRoots = tree().GetVisibleEntries();
    ASSERT_GE(aRoots.size(), 1u);
    EXPECT_EQ(utf8(aRoots[0]->GetText()), "SqliteFruit");
    EXPECT_EQ(m_xBrowser->findDataSourceEntry(u"DbaseFruit"), nullptr);
    EXPECT_TRUE(tree().IsExpanded(aRoots[0]));
    EXPECT_EQ(m_xBrowser->existingConnectionFor(aRoots[0]), xConnection);
    EXPECT_EQ(m_xBrowser->getRowSet()->getActiveConnection(), xConnection);
    EXPECT_EQ(page().front(), row(1));

    // Closing the connection in the browser lets it go; it stays open for its owner.
    tree().Select(aRoots[0]);
    m_xBrowser->executeChecked(dared::QbaTableQueryBrowser::ID_TREE_CLOSE_CONN, {});
    settle();
    EXPECT_FALSE(m_xBrowser->existingConnectionFor(aRoots[0]).is());
    EXPECT_FALSE(xConnection->isClosed());

    // Shown again on the same connection, then the browser goes: the connection stays open.
    m_xBrowser->dispose();
    m_xBrowser.clear();
    open({arg(u"EnableBrowser", orv::Any(false)), arg(u"ActiveConnection", orv::Any(xConnection)),
          arg(u"DataSourceName", orv::Any(OUString(u"SqliteFruit")))});
    EXPECT_EQ(m_xBrowser->existingConnectionFor(tree().GetVisibleEntries()[0]), xConnection);
    m_xBrowser->dispose();
    m_xBrowser.clear();
    EXPECT_FALSE(xConnection->isClosed());
    orv::Reference<lang::XComponent>(xConnection, orv::QUERY_THROW)->dispose();
}

// A browser limited to one source of a database document runs scripts in that document's
// context; a browser of every source has no document of its own.
TEST_F(BrowserTest, ABrowserOfOneDocumentsSourceRunsScriptsInItsContext)
{
    namespace document = com::tav::quor::document;
    orv::Reference<frame::XFrameLoader> xLoader(
        s_xORB->createInstance(u"com.tav.quor.frame.FrameLoader"), orv::QUERY_THROW);
    for (const bool bTree : {false, true})
    {
        SCOPED_TRACE(bTree ? "every source" : "one source");
        const beans::PropertyValue aArgs[] = {
            arg(u"ShowTreeViewButton", orv::Any(bTree)),
            arg(u"DataSourceName", orv::Any(OUString(u"SqliteFruit")))};
        xLoader->load(m_xFrame.get(), u".component:DB/DataSourceBrowser",
                      orv::Sequence<beans::PropertyValue>(aArgs, 2), {});
        const orv::Reference<document::XScriptInvocationContext> xContext(m_xFrame->m_xController,
                                                                          orv::QUERY);
        EXPECT_EQ(xContext.is(), !bTree);
        // The types say what the interface queries answer.
        const orv::Reference<lang::XTypeProvider> xTypes(m_xFrame->m_xController, orv::QUERY);
        ASSERT_TRUE(xTypes.is());
        const orv::Sequence<orv::Type> aTypes = xTypes->getTypes();
        EXPECT_EQ(std::count(aTypes.begin(), aTypes.end(),
                             orv::typeOf<document::XScriptInvocationContext>()),
                  bTree ? 0 : 1);
        if (xContext.is())
        {
            const orv::Reference<document::XEmbeddedScripts> xScripts =
                xContext->getScriptContainer();
            ASSERT_TRUE(xScripts.is());
            EXPECT_FALSE(xScripts->getAllowMacroExecution());
        }
        orv::Reference<lang::XComponent>(m_xFrame->m_xController, orv::QUERY_THROW)->dispose();
        m_xFrame->m_xController.clear();
        settle();
    }
}

// A statement opened with the table its rows come from and without escape processing runs as
// written and writes to that table; the next object shown takes neither.
TEST_F(BrowserTest, AStatementOpenedWithItsUpdateTableAndEscapeProcessingKeepsThem)
{
    const OUString aStatement(u"SELECT * FROM fruit WHERE ID < 3");
    open({arg(u"ShowTreeViewButton", orv::Any(false)),
          arg(u"DataSourceName", orv::Any(OUString(u"SqliteFruit"))),
          arg(u"Command", orv::Any(aStatement)), arg(u"CommandType", orv::Any(sal_Int32(2))),
          arg(u"EscapeProcessing", orv::Any(false)),
          arg(u"UpdateTableName", orv::Any(OUString(u"fruit")))});
    const rtl::Reference<dataaccess::ORowSet> xRowSet = m_xBrowser->getRowSet();
    EXPECT_EQ(utf8(xRowSet->getActiveCommand()), utf8(aStatement));
    EXPECT_EQ(xRowSet->getPropertyValue(u"EscapeProcessing"), orv::Any(false));
    EXPECT_EQ(xRowSet->getPropertyValue(u"UpdateTableName"), orv::Any(OUString(u"fruit")));
    EXPECT_EQ(page().front(), row(1));

    ASSERT_TRUE(
        m_xBrowser->loadObject(u"SqliteFruit", u"fruit", 0, xRowSet->getActiveConnection()));
    EXPECT_EQ(xRowSet->getPropertyValue(u"EscapeProcessing"), orv::Any(true));
    EXPECT_EQ(xRowSet->getPropertyValue(u"UpdateTableName"), orv::Any(OUString()));
}

// Hears when the browser shows another object.
class SelectionListener
    : public cppo::WeakImplHelper<com::tav::quor::view::XSelectionChangeListener>
{
public:
    void selectionChanged(const lang::EventObject& e) override
    {
        ++m_nChanges;
        if (m_bGone)
            throw lang::DisposedException(OUString(), static_cast<cppo::OWeakObject*>(this));
        EXPECT_TRUE(e.Source.is());
    }
    void disposing(const lang::EventObject&) override { ++m_nDisposings; }
    int m_nChanges = 0;
    int m_nDisposings = 0;
    bool m_bGone = false;
};

// Another window (a document's data source view) makes the browser show an object by selecting
// its descriptor, and reads what is shown; listeners hear each object loaded.
TEST_F(BrowserTest, SelectingADescriptorShowsItsObject)
{
    orv::Reference<frame::XFrameLoader> xLoader(
        s_xORB->createInstance(u"com.tav.quor.frame.FrameLoader"), orv::QUERY_THROW);
    xLoader->load(m_xFrame.get(), u".component:DB/DataSourceBrowser", {}, {});
    m_xBrowser = dynamic_cast<dared::QbaTableQueryBrowser*>(m_xFrame->m_xController.get());
    ASSERT_TRUE(m_xBrowser.is());
    m_xBrowser->getView()->SetPosSizePixel(Point(0, 0), Size(420, 300));
    orv::Reference<com::tav::quor::view::XSelectionSupplier> xSupplier(m_xFrame->m_xController,
                                                                       orv::QUERY_THROW);
    rtl::Reference<SelectionListener> xListener = new SelectionListener;
    xSupplier->addSelectionChangeListener(xListener.get());
    EXPECT_FALSE(xSupplier->getSelection().hasValue()) << "nothing shown yet";

    auto descriptor = [](const char16_t* pSource, const char16_t* pCommand, sal_Int32 nType)
    {
        qvx::ODataAccessDescriptor a;
        a[qvx::DataAccessDescriptorProperty::DataSource] <<= OUString(pSource);
        a[qvx::DataAccessDescriptorProperty::Command] <<= OUString(pCommand);
        a[qvx::DataAccessDescriptorProperty::CommandType] <<= nType;
        return orv::Any(a.createPropertyValueSequence());
    };
    // Found in the tree: selected there and shown (the answer is false, as for any entry).
    EXPECT_FALSE(xSupplier->select(descriptor(u"DbaseFruit", u"fruit", 0)));
    settle();
    EXPECT_EQ(m_xBrowser->getCurrentEntry(),
              m_xBrowser->findObjectEntry(u"DbaseFruit", u"fruit", 0));
    EXPECT_EQ(page().front(), row(1));
    EXPECT_EQ(xListener->m_nChanges, 1);
    orv::Sequence<beans::PropertyValue> aShown;
    ASSERT_TRUE(xSupplier->getSelection() >>= aShown);
    EXPECT_EQ(argumentsOf(aShown),
              (Strings{"DataSourceName=DbaseFruit", "Command=fruit", "CommandType=0"}));

    // A statement has no entry: loaded as it is, the bold path gone.
    EXPECT_TRUE(xSupplier->select(
        descriptor(u"DbaseFruit", u"SELECT * FROM fruit WHERE COLOR = 'green'", 2)));
    EXPECT_EQ(m_xBrowser->getCurrentEntry(), nullptr);
    EXPECT_EQ(page().front(), row(2));
    EXPECT_EQ(xListener->m_nChanges, 2);
    // A table the source does not list is not shown: the statement stays.
    EXPECT_FALSE(xSupplier->select(descriptor(u"DbaseFruit", u"nosuchtable", 0)));
    EXPECT_EQ(page().front(), row(2));

    // Anything but a descriptor naming its object is refused.
    qvx::ODataAccessDescriptor aNoCommand;
    aNoCommand[qvx::DataAccessDescriptorProperty::DataSource] <<= OUString(u"DbaseFruit");
    aNoCommand[qvx::DataAccessDescriptorProperty::CommandType] <<= sal_Int32(0);
    for (const orv::Any& rBad :
         {orv::Any(sal_Int32(5)), orv::Any(aNoCommand.createPropertyValueSequence())})
        EXPECT_THROW(xSupplier->select(rBad), lang::IllegalArgumentException);

    // A listener that has gone is told no more.
    xListener->m_bGone = true;
    xSupplier->select(descriptor(u"DbaseFruit", u"reds", 1));
    settle();
    xSupplier->select(descriptor(u"DbaseFruit", u"fruit", 0));
    settle();
    EXPECT_EQ(xListener->m_nChanges, 3);
}

// The browser over the servers the tests start (in a temporary directory, on a free loopback
// port, as the build user): MariaDB through Connector/ODBC and PostgreSQL through psqlODBC.
// What the browser saved is read back with the servers' own clients. The password reaches the
// clients through their environment, as the servers' tools take it.
// MariaDB's ODBC driver gives a prepared statement a cursor that neither positions by number
// nor changes rows: the row set reads it forward and changes the rows by their key.
struct ServerSource
{
    const char16_t* name;
    const char* dsn;
    bool postgres;
};
const ServerSource SERVER_SOURCES[] = {{u"MariaFruit", "qmaria", false}, {u"PgFruit", "qpg", true}};

class ServerBrowserTest : public BrowserTest
{
protected:
    static void SetUpTestSuite()
    {
        BrowserTest::SetUpTestSuite();
        s_pMaria = std::make_unique<odbctest::MariadbServer>();
        s_pPostgres = std::make_unique<odbctest::PostgresServer>();
        s_sError = odbctest::startServersForOdbc(*s_pPostgres, *s_pMaria);
        if (!s_sError.empty())
            return;
        odbctest::OdbcConfig aConfig;
        aConfig.drivers = odbctest::serverOdbcDriverSections();
        aConfig.addSource(
            "qmaria", "MariaDB",
            odbctest::mariadbSettings(s_pMaria->port(), {{"CharacterSet", "utf8mb4"}}));
        aConfig.addSource("qpg", "PostgreSQL", odbctest::postgresSettings(s_pPostgres->port()));
        // Five rows a fetch, so that moving on needs the server while the rows are shown.
        aConfig.addSource("qpgcursor", "PostgreSQL",
                          odbctest::postgresSettings(s_pPostgres->port(),
                                                     {{"UseDeclareFetch", "1"}, {"Fetch", "5"}}));
        // Nobody listens there.
        aConfig.addSource("qdown", "PostgreSQL", odbctest::postgresSettings(odbctest::freePort()));
        aConfig.writeForProcess();
        ::setenv("PGPASSWORD", odbctest::testPassword().c_str(), 1);
        ::setenv("MYSQL_PWD", odbctest::testPassword().c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        // The servers' own tools are run as their administrators again.
        ::unsetenv("PGPASSWORD");
        ::unsetenv("MYSQL_PWD");
        if (s_pMaria)
            s_pMaria->stop();
        if (s_pPostgres)
            s_pPostgres->stop();
        s_pMaria.reset();
        s_pPostgres.reset();
        BrowserTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        ASSERT_EQ(s_sError, "") << "the servers could not start";
        BrowserTest::SetUp();
        std::string aOut;
        ASSERT_TRUE(
            s_pMaria->sql("DROP TABLE IF EXISTS fruit, empty; " +
                              fruitTableSql("CREATE TABLE fruit (ID INTEGER PRIMARY KEY, "
                                            "NAME VARCHAR(20) NOT NULL, COLOR VARCHAR(10))"),
                          &aOut))
            << aOut;
        ASSERT_TRUE(s_pPostgres->psql("quordb",
                                      "DROP TABLE IF EXISTS fruit, empty; " +
                                          fruitTableSql("CREATE TABLE fruit (id INTEGER PRIMARY "
                                                        "KEY, name VARCHAR(20) NOT NULL, color "
                                                        "VARCHAR(10))"),
                                      &aOut))
            << aOut;
        for (const ServerSource& r : SERVER_SOURCES)
            registerServer(r.name, r.dsn);
    }
    void TearDown() override
    {
        for (const OUString& rName : m_aRegistered)
            m_pDatabases->revokeDatabaseLocation(rName);
        BrowserTest::TearDown();
    }

    void registerServer(const OUString& rName, const std::string& rDsn)
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = ou("qdbc:odbc:" + rDsn);
        aSettings.User = ou(odbctest::testUser());
        registerDocument(rName.getStr(), aSettings, {});
        m_aRegistered.push_back(rName);
    }

    /** The table as the server's own client reads it, by ID: "ID|NAME|COLOR". */
    static Strings readByClient(const ServerSource& r)
    {
        std::string aOut;
        bool bDone = r.postgres
                         ? s_pPostgres->psql("quordb",
                                             "SELECT id, name, color FROM fruit ORDER BY id", &aOut)
                         : s_pMaria->sql("SELECT ID, NAME, COLOR FROM fruit ORDER BY ID", &aOut);
        EXPECT_TRUE(bDone) << aOut;
        Strings aLines;
        std::istringstream aIn(aOut);
        for (std::string aLine; std::getline(aIn, aLine);)
        {
            std::replace(aLine.begin(), aLine.end(), '\t', '|');
            aLines.push_back(aLine);
        }
        return aLines;
    }
    /** The message of the one box shown, which is an error box. */
    static std::string errorShown()
    {
        const std::vector<ModalRecord>& rShown = ModalScript::GetShown();
        EXPECT_EQ(rShown.size(), 1u);
        if (rShown.empty())
            return std::string();
        EXPECT_EQ(utf8(rShown[0].aKind), "ErrorBox");
        return utf8(rShown[0].aMessage);
    }
    /** The browser on the source's table, editing on, the text typed into a column of the
        second row (0 ID, 1 NAME); the row is not saved yet. */
    void typeInto(const ServerSource& r, int nColumn, const std::string& rText)
    {
        open();
        pickTable(r.name, u"fruit");
        dispatch(u".orv:DSBEditDoc");
        key(KEY_DOWN);
        for (int i = 0; i < nColumn; ++i)
            key(KEY_RIGHT);
        type(rText);
        key(KEY_RETURN);
    }
    /** Saves the typed row: the error box shows the server's message and SQL state, and the
        row stays as typed and unsaved. */
    void expectSaveRefused(const char* pMessage, const char* pState, const std::string& rRow)
    {
        ModalScript::PushAnswer(RET_OK);
        dispatch(u".orv:RecSave");
        const std::string aMessage = errorShown();
        EXPECT_NE(aMessage.find(pMessage), std::string::npos) << aMessage;
        EXPECT_NE(aMessage.find(std::string("SQL state: ") + pState), std::string::npos)
            << aMessage;
        EXPECT_EQ(currentRow(), rRow);
        EXPECT_TRUE(m_xBrowser->getRowSet()->isModified());
    }
    void closeBrowser()
    {
        ModalScript::Reset();
        m_xBrowser->dispose();
        m_xBrowser.clear();
    }

    static bool serverSql(const ServerSource& r, const std::string& rSql, std::string* pOut)
    {
        return r.postgres ? s_pPostgres->psql("quordb", rSql, pOut) : s_pMaria->sql(rSql, pOut);
    }

    static inline std::unique_ptr<odbctest::MariadbServer> s_pMaria;
    static inline std::unique_ptr<odbctest::PostgresServer> s_pPostgres;
    static inline std::string s_sError;
    std::vector<OUString> m_aRegistered;
};

TEST_F(ServerBrowserTest, ServerTablesArePagedSortedAndFiltered)
{
    for (const ServerSource& r : SERVER_SOURCES)
    {
        SCOPED_TRACE(utf8(r.name));
        const Source aSource{r.name, true};
        pageThrough(aSource);
        sortAndFilter(aSource);
    }
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

// The tables a database window lists are those of the connection's table container: on
// PostgreSQL a table outside the current schema is among them, by its name qualified with the
// database and the schema, as the server's catalog read by psql has it.
TEST_F(ServerBrowserTest, TheSourcesTablesAreThoseOfEverySchema)
{
    std::string aOut;
    ASSERT_TRUE(s_pPostgres->psql(
        "quordb", "CREATE SCHEMA quorfar; CREATE TABLE quorfar.faraway (id INTEGER PRIMARY KEY)",
        &aOut))
        << aOut;
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:odbc:qpg";
    aSettings.User = ou(odbctest::testUser());
    rtl::Reference<dataaccess::ODataSource> xSource =
        new dataaccess::ODataSource(s_xContext, aSettings);
    orv::Reference<qdbc::XConnection> xConnection =
        xSource->getConnection(ou(odbctest::testUser()), ou(odbctest::testPassword()));
    const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> xTables(xConnection, orv::QUERY);
    ASSERT_TRUE(xTables.is());
    Strings aListed;
    for (const OUString& rName : xTables->getTables()->getElementNames())
        aListed.push_back(utf8(rName));
    std::sort(aListed.begin(), aListed.end());
    ASSERT_TRUE(s_pPostgres->psql("quordb",
                                  "SELECT table_catalog || '.' || table_schema || '.' || "
                                  "table_name FROM "
                                  "information_schema.tables WHERE table_schema IN ('public', "
                                  "'quorfar')",
                                  &aOut))
        << aOut;
    Strings aServers;
    std::istringstream aIn(aOut);
    for (std::string aLine; std::getline(aIn, aLine);)
        aServers.push_back(aLine);
    std::sort(aServers.begin(), aServers.end());
    EXPECT_EQ(aListed, aServers);
    EXPECT_NE(std::find(aListed.begin(), aListed.end(), "quordb.quorfar.faraway"), aListed.end());
    xConnection->close();
    ASSERT_TRUE(s_pPostgres->psql("quordb", "DROP SCHEMA quorfar CASCADE", &aOut)) << aOut;
}

// Tables of one name in two schemas of PostgreSQL are two entries of the tree, each under its
// qualified name, and each shows its own rows.
TEST_F(ServerBrowserTest, TablesOfOneNameInTwoSchemasAreTwoEntries)
{
    std::string aOut;
    ASSERT_TRUE(s_pPostgres->psql("quordb",
                                  "CREATE SCHEMA quorfar; CREATE TABLE quorfar.fruit (id INTEGER "
                                  "PRIMARY KEY, name VARCHAR(20)); INSERT INTO quorfar.fruit "
                                  "VALUES (1, 'faraway')",
                                  &aOut))
        << aOut;
    struct DropSchema
    {
        ~DropSchema()
        {
            std::string aGone;
            EXPECT_TRUE(s_pPostgres->psql("quordb", "DROP SCHEMA quorfar CASCADE", &aGone))
                << aGone;
        }
    } aDrop;
    open();
    ASSERT_NE(m_xBrowser->findObjectEntry(u"PgFruit", u"quordb.public.fruit", 0), nullptr);
    ASSERT_NE(m_xBrowser->findObjectEntry(u"PgFruit", u"quordb.quorfar.fruit", 0), nullptr);
    // A name without its schema names no table when two have it.
    EXPECT_EQ(m_xBrowser->findObjectEntry(u"PgFruit", u"fruit", 0), nullptr);
    pickTable(u"PgFruit", u"quordb.public.fruit");
    EXPECT_EQ(currentRow().find("faraway"), std::string::npos) << currentRow();
    pickTable(u"PgFruit", u"quordb.quorfar.fruit");
    EXPECT_NE(currentRow().find("faraway"), std::string::npos) << currentRow();
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(ServerBrowserTest, CopiedServerTableCarriesItsRows)
{
    for (const ServerSource& r : SERVER_SOURCES)
    {
        SCOPED_TRACE(utf8(r.name));
        Strings aExpected{r.postgres ? "id|name|color" : "ID|NAME|COLOR"};
        for (int i = 1; i <= ROWS; ++i)
            aExpected.push_back(row(i));
        expectCopied(r.name, u"fruit", 0, aExpected);
        closeBrowser();
    }
}

TEST_F(ServerBrowserTest, EditedInsertedAndDeletedRowsReachTheServer)
{
    for (const ServerSource& r : SERVER_SOURCES)
    {
        SCOPED_TRACE(utf8(r.name));
        typeInto(r, 1, "kiwi");
        dispatch(u".orv:RecSave");
        Strings aExpected;
        for (int i = 1; i <= ROWS; ++i)
            aExpected.push_back(i == 2 ? "2|kiwi|green" : row(i));
        EXPECT_EQ(readByClient(r), aExpected);

        // Deleted after the question.
        key(KEY_DOWN);
        ModalScript::PushAnswer(RET_YES);
        dispatch(u".orv:FormSlots/deleteRecord");
        aExpected.erase(aExpected.begin() + 2);
        EXPECT_EQ(readByClient(r), aExpected);

        // A new row, saved when the grid leaves it.
        dispatch(u".orv:FormSlots/insertRecord");
        key(KEY_HOME);
        typeNewRow();
        aExpected.push_back("41|quince|orange");
        EXPECT_EQ(readByClient(r), aExpected);
        ASSERT_EQ(ModalScript::GetShown().size(), 1u) << "only the question before deleting";
        closeBrowser();
    }
}

// What the server refuses or cannot do: its message and SQL state in the error box, the rows
// shown and the row being edited kept, nothing written.
TEST_F(ServerBrowserTest, RefusedValueShowsTheServersErrorAndKeepsTheTypedRow)
{
    struct Case
    {
        int column;
        const char* typed;
        const char* row;        // as the grid keeps it
        const char* message[2]; // MariaDB's, PostgreSQL's
        const char* state[2];
    };
    const Case aCases[] = {
        {0,
         "1",
         "1|fruit02|green",
         {"Duplicate entry '1' for key 'PRIMARY'",
          "duplicate key value violates unique constraint"},
         {"23000", "23505"}},
        {1,
         "a name longer than its column",
         "2|a name longer than its column|green",
         {"Data too long for column 'NAME'", "value too long for type character varying(20)"},
         {"22001", "22001"}},
    };
    for (const ServerSource& r : SERVER_SOURCES)
    {
        for (const Case& c : aCases)
        {
            SCOPED_TRACE(utf8(r.name) + " " + c.typed);
            typeInto(r, c.column, c.typed);
            expectSaveRefused(c.message[r.postgres], c.state[r.postgres], c.row);
            EXPECT_EQ(readByClient(r)[1], row(2));
            closeBrowser();
        }
    }
}

TEST_F(ServerBrowserTest, TableDroppedWhileShownShowsTheServersErrorAndKeepsTheRows)
{
    for (const ServerSource& r : SERVER_SOURCES)
    {
        SCOPED_TRACE(utf8(r.name));
        open();
        pickTable(r.name, u"fruit");
        const Strings aShown = page();
        std::string aOut;
        ASSERT_TRUE(serverSql(r, "DROP TABLE fruit", &aOut)) << aOut;
        ModalScript::PushAnswer(RET_OK);
        dispatch(u".orv:Refresh");
        const std::string aMessage = errorShown();
        EXPECT_NE(aMessage.find(r.postgres ? "relation \"public.fruit\" does not exist"
                                           : "Table 'quordb.fruit' doesn't exist"),
                  std::string::npos)
            << aMessage;
        EXPECT_NE(aMessage.find(r.postgres ? "SQL state: 42P01" : "SQL state: 42S02"),
                  std::string::npos)
            << aMessage;
        EXPECT_EQ(page(), aShown);
        closeBrowser();
    }
}

// A typed row saved after the table was dropped or the browser's session was ended by the
// server: the server's message in the error box, the typed row kept.
TEST_F(ServerBrowserTest, RowSavedAfterTheTableOrTheSessionWentShowsTheErrorAndKeepsIt)
{
    struct Case
    {
        bool dropTable;
        const char* message[2]; // MariaDB's, PostgreSQL's
        const char* state[2];
    };
    // The dropped table last: the other case needs it.
    const Case aCases[] = {
        // psqlODBC gives the lost session the general state.
        {false,
         {"Lost connection to server during query",
          "terminating connection due to administrator command"},
         {"08S01", "HY000"}},
        {true,
         {"Table 'quordb.fruit' doesn't exist", "relation \"public.fruit\" does not exist"},
         {"42S02", "42P01"}},
    };
    for (const ServerSource& r : SERVER_SOURCES)
        for (const Case& c : aCases)
        {
            SCOPED_TRACE(utf8(r.name) + (c.dropTable ? " dropped" : " session ended"));
            typeInto(r, 1, "kiwi");
            std::string aOut;
            if (c.dropTable)
                ASSERT_TRUE(serverSql(r, "DROP TABLE fruit", &aOut)) << aOut;
            else if (r.postgres)
                ASSERT_TRUE(s_pPostgres->psql(
                    "postgres",
                    "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname "
                    "= 'quordb' AND pid <> pg_backend_pid()",
                    &aOut))
                    << aOut;
            else
            {
                // The test user sees and ends its own sessions.
                ASSERT_TRUE(s_pMaria->sql("SELECT id FROM information_schema.processlist "
                                          "WHERE db = 'quordb' AND id <> CONNECTION_ID()",
                                          &aOut))
                    << aOut;
                std::istringstream aIds(aOut);
                std::string aId;
                ASSERT_TRUE(std::getline(aIds, aId)) << "the browser's session was not there";
                ASSERT_TRUE(s_pMaria->sql("KILL " + aId, &aOut)) << aOut;
            }
            expectSaveRefused(c.message[r.postgres], c.state[r.postgres], "2|kiwi|green");
            closeBrowser();
            if (c.dropTable)
                continue;
            Strings aAll;
            for (int i = 1; i <= ROWS; ++i)
                aAll.push_back(row(i));
            EXPECT_EQ(readByClient(r), aAll) << "nothing written";
        }
}

TEST_F(ServerBrowserTest, ServerThatIsDownShowsItsErrorAndListsNothing)
{
    registerServer(u"DownFruit", "qdown");
    open();
    QvLBoxEntry* pSource = m_xBrowser->findDataSourceEntry(u"DownFruit");
    ASSERT_NE(pSource, nullptr);
    ModalScript::PushAnswer(RET_OK);
    tree().Expand(pSource);
    EXPECT_FALSE(tree().Expand(pSource->GetChild(1)));
    const std::string aMessage = errorShown();
    EXPECT_NE(aMessage.find("Connection refused"), std::string::npos) << aMessage;
    EXPECT_NE(aMessage.find("SQL state: 08001"), std::string::npos) << aMessage;
    EXPECT_EQ(pSource->GetChild(1)->GetChildCount(), 0u);
    EXPECT_FALSE(m_xBrowser->existingConnectionFor(pSource).is());
}

// The server ends the browser's session while rows are still to be fetched: the failed move is
// shown with the driver's message and state, and the grid stays on the row it has. A row already
// read is shown again without the server; the next fetch fails the same way.
TEST_F(ServerBrowserTest, ConnectionLostDuringAFetchShowsTheErrorAndStays)
{
    registerServer(u"PgCursorFruit", "qpgcursor");
    open();
    pickTable(u"PgCursorFruit", u"fruit");
    key(KEY_DOWN);
    const std::string aCurrent = currentRow();
    std::string aOut;
    ASSERT_TRUE(s_pPostgres->psql("postgres",
                                  "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                  "WHERE datname = 'quordb' AND pid <> pg_backend_pid()",
                                  &aOut))
        << aOut;
    EXPECT_NE(aOut, "0\n") << "the browser's session was not there";
    ModalScript::PushAnswer(RET_OK);
    key(KEY_END, KEY_MOD1);
    const std::string aMessage = errorShown();
    EXPECT_NE(aMessage.find("SQL state: "), std::string::npos) << aMessage;
    EXPECT_EQ(currentRow(), aCurrent);
    EXPECT_EQ(grid().GetCurrentPos(), 1);
    ModalScript::Reset();
    key(KEY_UP);
    EXPECT_TRUE(ModalScript::GetShown().empty());
    EXPECT_EQ(grid().GetCurrentPos(), 0);
    const std::string aFirst = currentRow();
    ModalScript::PushAnswer(RET_OK);
    key(KEY_END, KEY_MOD1);
    EXPECT_NE(errorShown().find("SQL state: 08S01"), std::string::npos);
    EXPECT_EQ(currentRow(), aFirst);
    EXPECT_EQ(grid().GetCurrentPos(), 0);
}

// ---- the grid as a control and its peer: grid commands, status, menus and dialogs ----------

// Each status event as "URL on|off running|idle".
class GridSlotListener : public cppo::WeakImplHelper<frame::XStatusListener>
{
public:
    void statusChanged(const frame::FeatureStateEvent& e) override
    {
        bool bRunning = false;
        e.State >>= bRunning;
        m_aCalls.push_back(utf8(e.FeatureURL.Complete) + (e.IsEnabled ? " on" : " off") +
                           (bRunning ? " running" : " idle"));
        m_xLastSource = e.Source;
    }
    void disposing(const lang::EventObject&) override { ++m_nDisposings; }
    std::vector<std::string> take()
    {
        std::vector<std::string> v;
        v.swap(m_aCalls);
        return v;
    }
    std::vector<std::string> m_aCalls;
    orv::Reference<orv::XInterface> m_xLastSource;
    int m_nDisposings = 0;
};

using Calls = std::vector<std::string>;
namespace awt = com::tav::quor::awt;

class GridControlTest : public BrowserTest
{
protected:
    void openFruit(const char16_t* pSource = u"DbaseFruit")
    {
        open();
        pickTable(pSource, u"fruit");
        settle();
    }
    rtl::Reference<dared::QbaXGridControl> control()
    {
        return m_xBrowser->getBrowserView()->getGridControl();
    }
    orv::Reference<frame::XDispatch> peerDispatch(const char16_t* pURL)
    {
        orv::Reference<frame::XDispatchProvider> xProvider(control()->getPeer(), orv::QUERY);
        return xProvider.is() ? xProvider->queryDispatch(url(pURL), OUString(), 0)
                              : orv::Reference<frame::XDispatch>();
    }
    orv::Reference<beans::XPropertySet> columnModel(sal_Int32 nPos)
    {
        return orv::Reference<beans::XPropertySet>(m_xBrowser->getGridModel()->getByIndex(nPos),
                                                   orv::QUERY);
    }
    static beans::PropertyValue shortArg(const char16_t* pName, sal_Int16 nValue)
    {
        return arg(pName, orv::Any(nValue));
    }
    /** Answers the next size dialog: the standard box as given, else the value typed. The
        listener's calls while the dialog is open are kept in rSeen. */
    static void answerSize(std::optional<sal_Int32> aValue, GridSlotListener* pListener = nullptr,
                           Calls* pSeen = nullptr, bool* pOpenedWithStandard = nullptr)
    {
        DialogScript::Push(
            [=](Dialog& rDialog)
            {
                auto& rSize = dynamic_cast<dared::DlgSize&>(rDialog);
                if (pListener && pSeen)
                    *pSeen = pListener->take();
                if (pOpenedWithStandard)
                    *pOpenedWithStandard = rSize.GetStandardBox().IsChecked();
                if (rSize.GetStandardBox().IsChecked() == aValue.has_value())
                    rSize.GetStandardBox().Click();
                if (aValue)
                    rSize.GetValueField().SetValue(*aValue, FUNIT_CM);
                rSize.GetOKButton().Click();
            });
    }
    /** Opens a context menu at the grid position; the script sees the menu and chooses. */
    void contextMenu(const Point& rPos, std::function<sal_uInt16(PopupMenu&)> aChoose)
    {
        PopupMenu::SetScript(std::move(aChoose));
        grid().Command(CommandEvent(rPos, COMMAND_CONTEXTMENU, true));
        PopupMenu::ResetScript();
        settle();
    }
    /** The entries of the menu: "id" or "-" for a separator, "(id)" when disabled. */
    static std::string entries(const Menu& rMenu)
    {
        std::string s;
        for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
        {
            const sal_uInt16 nId = rMenu.GetItemId(i);
            std::string e = rMenu.GetItemType(i) == MENUITEM_SEPARATOR ? "-" : std::to_string(nId);
            if (e != "-" && !rMenu.IsItemEnabled(nId))
                e = "(" + e + ")";
            s += (s.empty() ? "" : " ") + e;
        }
        return s;
    }
    // Positions in the grid: the header row and a data row; the handle and the view columns.
    static Point header(long nX) { return Point(nX, 5); }
    static Point row(long nX) { return Point(nX, dared::QbaGridControl::HEADER_HEIGHT + 5); }
    static long columnX(int nViewPos)
    {
        return dared::QbaGridControl::HANDLE_WIDTH + 100 * nViewPos + 50;
    }
};

TEST_F(GridControlTest, PeerServesTheFourGridCommandsAndReportsTheirStatus)
{
    openFruit();
    for (const char16_t* p : {u".orv:GridSlots/BrowserAttribs", u".orv:GridSlots/RowHeight",
                              u".orv:GridSlots/ColumnAttribs", u".orv:GridSlots/ColumnWidth"})
        EXPECT_TRUE(peerDispatch(p) == control()->getPeer()) << utf8(p);
    // Other URLs are the platform grid's, which serves none.
    EXPECT_FALSE(peerDispatch(u".orv:GridSlots/rowheight").is());
    EXPECT_FALSE(peerDispatch(u".orv:Sortup").is());

    // A new listener hears the state at once: enabled (the source is writable), idle.
    rtl::Reference<GridSlotListener> xListener = new GridSlotListener;
    const orv::Reference<frame::XDispatch> xDispatch = peerDispatch(u".orv:GridSlots/RowHeight");
    xDispatch->addStatusListener(xListener.get(), url(u".orv:GridSlots/RowHeight"));
    EXPECT_EQ(xListener->take(), Calls{".orv:GridSlots/RowHeight on idle"});
    EXPECT_TRUE(xListener->m_xLastSource == control()->getPeer());

    // Running while its dialog is open, idle after; 6 mm are 23 pixels of the screen.
    Calls aWhileOpen;
    answerSize(60, xListener.get(), &aWhileOpen);
    xDispatch->dispatch(url(u".orv:GridSlots/RowHeight"), {});
    EXPECT_EQ(aWhileOpen, Calls{".orv:GridSlots/RowHeight on running"});
    EXPECT_EQ(xListener->take(), Calls{".orv:GridSlots/RowHeight on idle"});
    EXPECT_EQ(m_xBrowser->getGridModel()->getPropertyValue(u"RowHeight"), orv::Any(sal_Int32(60)));
    EXPECT_EQ(grid().GetDataRowHeight(), 23);
    EXPECT_EQ(DialogScript::GetShown(), std::vector<OUString>{u"Row Height"});

    // The standard box gives the model's default (void), not -1; the grid's standard again.
    bool bOpenedWithStandard = true;
    answerSize(std::nullopt, nullptr, nullptr, &bOpenedWithStandard);
    xDispatch->dispatch(url(u".orv:GridSlots/RowHeight"), {});
    EXPECT_FALSE(bOpenedWithStandard);
    EXPECT_FALSE(m_xBrowser->getGridModel()->getPropertyValue(u"RowHeight").hasValue());
    EXPECT_EQ(grid().GetDataRowHeight(), dared::QbaGridControl::ROW_HEIGHT);
    EXPECT_EQ(xListener->take(),
              (Calls{".orv:GridSlots/RowHeight on running", ".orv:GridSlots/RowHeight on idle"}));

    // An unknown URL dispatched to the peer does nothing and tells nobody.
    xDispatch->dispatch(url(u".orv:GridSlots/Nothing"), {});
    EXPECT_TRUE(xListener->take().empty());
    EXPECT_FALSE(DialogScript::HasPending());
    xDispatch->removeStatusListener(xListener.get(), url(u".orv:GridSlots/RowHeight"));
    answerSize(50);
    xDispatch->dispatch(url(u".orv:GridSlots/RowHeight"), {});
    EXPECT_TRUE(xListener->take().empty());
}

TEST_F(GridControlTest, ColumnWidthCommandFindsItsColumnByTheFirstColumnArgument)
{
    openFruit(u"SqliteFruit");
    rtl::Reference<GridSlotListener> xListener = new GridSlotListener;
    const orv::Reference<frame::XDispatch> xDispatch = peerDispatch(u".orv:GridSlots/ColumnWidth");
    xDispatch->addStatusListener(xListener.get(), url(u".orv:GridSlots/ColumnWidth"));
    xListener->take();
    struct Case
    {
        std::vector<beans::PropertyValue> args;
        int widened; // the model position whose width changes; -1: no dialog
    };
    const Case CASES[] = {
        {{shortArg(u"ColumnModelPos", 1)}, 1},
        {{shortArg(u"ColumnViewPos", 2)}, 2},
        {{shortArg(u"ColumnId", 1), shortArg(u"ColumnViewPos", 2)}, 0},
        {{shortArg(u"ColumnViewPos", 0), shortArg(u"ColumnId", 3)}, 0},
        {{arg(u"Other", orv::Any(sal_Int16(1)))}, -1},
        {{}, -1},
    };
    for (const Case& c : CASES)
    {
        for (sal_Int32 i = 0; i < 3; ++i)
            columnModel(i)->setPropertyValue(u"Width", orv::Any());
        DialogScript::Reset();
        bool bOpenedWithStandard = false;
        if (c.widened >= 0)
            answerSize(300, nullptr, nullptr, &bOpenedWithStandard);
        xDispatch->dispatch(
            url(u".orv:GridSlots/ColumnWidth"),
            orv::Sequence<beans::PropertyValue>(c.args.data(), sal_Int32(c.args.size())));
        // Without a column no dialog opens, but the two status events are sent.
        EXPECT_EQ(xListener->take(), (Calls{".orv:GridSlots/ColumnWidth on running",
                                            ".orv:GridSlots/ColumnWidth on idle"}));
        EXPECT_FALSE(DialogScript::HasPending());
        EXPECT_EQ(DialogScript::GetShown().size(), c.widened >= 0 ? 1u : 0u);
        for (sal_Int32 i = 0; i < 3; ++i)
        {
            // 30 mm are 113 pixels of the screen; a void width shows the standard 100.
            const bool bWidened = i == c.widened;
            EXPECT_EQ(columnModel(i)->getPropertyValue(u"Width"),
                      bWidened ? orv::Any(sal_Int32(300)) : orv::Any())
                << i;
            EXPECT_EQ(grid().GetColumn(sal_uInt16(i)).Width, bWidened ? 113 : 100) << i;
        }
        EXPECT_EQ(bOpenedWithStandard, c.widened >= 0) << "a void width opens with the standard";
    }
}

TEST_F(GridControlTest, ColumnFormatCommandAlignsTheColumnAsTheFormatDialogSays)
{
    openFruit(u"SqliteFruit");
    DialogScript::Reset();
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto& rTabs = *static_cast<TabDialog&>(rDialog).GetTabControl();
            rTabs.SelectTabPage(QID_PAGE_ALIGNMENT);
            auto* pPage = static_cast<QfxTabDialog&>(rDialog).GetTabPage(QID_PAGE_ALIGNMENT);
            ASSERT_NE(nullptr, pPage);
            auto* pList = dynamic_cast<ListBox*>(pPage->FindChildById(1));
            ASSERT_NE(nullptr, pList);
            pList->SelectEntryPos(3); // "Right"
            for (sal_uInt16 i = 0; i < rDialog.GetChildCount(); ++i)
                if (auto* pOK = dynamic_cast<OKButton*>(rDialog.GetChild(i)))
                    return pOK->Click();
            FAIL() << "the format dialog has no OK button";
        });
    const std::vector<beans::PropertyValue> aArgs{shortArg(u"ColumnModelPos", 1)};
    peerDispatch(u".orv:GridSlots/ColumnAttribs")
        ->dispatch(url(u".orv:GridSlots/ColumnAttribs"),
                   orv::Sequence<beans::PropertyValue>(aArgs.data(), sal_Int32(aArgs.size())));
    EXPECT_EQ(DialogScript::GetShown().size(), 1u);
    EXPECT_EQ(columnModel(1)->getPropertyValue(u"Align"), orv::Any(sal_Int16(2)));
}
TEST_F(GridControlTest, DispatchesFromAnotherThreadRunOnTheMainLoopInCallOrder)
{
    openFruit();
    const orv::Reference<frame::XDispatch> xDispatch = peerDispatch(u".orv:GridSlots/RowHeight");
    std::thread aWorker(
        [&]
        {
            xDispatch->dispatch(url(u".orv:GridSlots/RowHeight"), {});
            xDispatch->dispatch(url(u".orv:GridSlots/ColumnWidth"),
                                {shortArg(u"ColumnModelPos", 2)});
        });
    aWorker.join();
    // Nothing ran on the worker.
    EXPECT_TRUE(DialogScript::GetShown().empty());
    answerSize(50);
    answerSize(200);
    settle();
    EXPECT_EQ(DialogScript::GetShown(), (std::vector<OUString>{u"Row Height", u"Column Width"}));
    EXPECT_EQ(m_xBrowser->getGridModel()->getPropertyValue(u"RowHeight"), orv::Any(sal_Int32(50)));
    EXPECT_EQ(columnModel(2)->getPropertyValue(u"Width"), orv::Any(sal_Int32(200)));

    // A request still queued when the peer goes is never run.
    std::thread([&] { xDispatch->dispatch(url(u".orv:GridSlots/RowHeight"), {}); }).join();
    m_xBrowser->dispose();
    m_xBrowser.clear();
    DialogScript::Reset();
    settle();
    EXPECT_TRUE(DialogScript::GetShown().empty());
}

TEST_F(GridControlTest, ControlKeepsItsStatusListenersAcrossPeers)
{
    // The control as a service, over a model with no form: nothing can be written.
    orv::Reference<awt::XPeerControl> xControl(
        s_xORB->createInstance(u"com.tav.quor.form.control.InteractionGridControl"), orv::QUERY);
    ASSERT_TRUE(xControl.is()) << "the grid control service is not registered";
    orv::Reference<lang::XServiceInfo> xInfo(xControl, orv::QUERY);
    EXPECT_EQ(utf8(xInfo->getImplementationName()), "com.tav.quor.comp.vov.QbaXGridControl");
    std::vector<std::string> aNames;
    for (const OUString& rName : xInfo->getSupportedServiceNames())
        aNames.push_back(utf8(rName));
    EXPECT_EQ(aNames, (std::vector<std::string>{"com.tav.quor.form.control.InteractionGridControl",
                                                "com.tav.quor.form.control.GridControl",
                                                "com.tav.quor.awt.OrvControl"}));
    orv::Reference<lang::XTypeProvider> xTypes(xControl, orv::QUERY);
    const orv::Sequence<orv::Type> aTypes = xTypes->getTypes();
    EXPECT_TRUE(aTypes[aTypes.getLength() - 1] == orv::typeOf<orv::Reference<frame::XDispatch>>());
    EXPECT_EQ(xTypes->getImplementationId().getLength(), 16);
    orv::Reference<lang::XTypeProvider> xOther(
        s_xORB->createInstance(u"com.tav.quor.form.control.GridControl"), orv::QUERY);
    ASSERT_TRUE(xOther.is());
    EXPECT_TRUE(xOther->getImplementationId() == xTypes->getImplementationId());
    EXPECT_FALSE(xOther == xTypes) << "a new control for each request";

    rtl::Reference<FmGridModel> xModel = new FmGridModel;
    xControl->setModel(xModel.get());
    orv::Reference<frame::XDispatch> xDispatch(xControl, orv::QUERY);
    ASSERT_TRUE(xDispatch.is());
    // Without a peer a dispatch does nothing, and listeners wait for one.
    xDispatch->dispatch(url(u".orv:GridSlots/RowHeight"), {});
    rtl::Reference<GridSlotListener> xRows = new GridSlotListener;
    rtl::Reference<GridSlotListener> xWidths = new GridSlotListener;
    xDispatch->addStatusListener(xRows.get(), url(u".orv:GridSlots/RowHeight"));
    xDispatch->addStatusListener(xWidths.get(), url(u".orv:GridSlots/ColumnWidth"));
    EXPECT_TRUE(xRows->take().empty());
    EXPECT_TRUE(DialogScript::GetShown().empty());

    const orv::Reference<awt::XWindow> xParent = ZAVOrvHelper::GetInterface(m_pContainer.get());
    xControl->createPeer({}, xParent);
    ASSERT_TRUE(xControl->getPeer().is());
    EXPECT_EQ(xRows->take(), Calls{".orv:GridSlots/RowHeight off idle"});
    EXPECT_EQ(xWidths->take(), Calls{".orv:GridSlots/ColumnWidth off idle"});
    // The events come from the control, never from its peer.
    EXPECT_TRUE(xRows->m_xLastSource == xControl);
    // A second listener of a URL hears the last status at once.
    rtl::Reference<GridSlotListener> xLate = new GridSlotListener;
    xDispatch->addStatusListener(xLate.get(), url(u".orv:GridSlots/RowHeight"));
    EXPECT_EQ(xLate->take(), Calls{".orv:GridSlots/RowHeight off idle"});

    // A new peer gets the registrations again; commands pass to it.
    xControl->createPeer({}, xParent);
    EXPECT_EQ(xRows->take(), Calls{".orv:GridSlots/RowHeight off idle"});
    EXPECT_EQ(xLate->take(), Calls{".orv:GridSlots/RowHeight off idle"});
    EXPECT_EQ(xWidths->take(), Calls{".orv:GridSlots/ColumnWidth off idle"});
    answerSize(80);
    xDispatch->dispatch(url(u".orv:GridSlots/RowHeight"), {});
    EXPECT_EQ(xRows->take(),
              (Calls{".orv:GridSlots/RowHeight off running", ".orv:GridSlots/RowHeight off idle"}));
    EXPECT_EQ(xModel->getPropertyValue(u"RowHeight"), orv::Any(sal_Int32(80)));
    EXPECT_TRUE(xWidths->take().empty());

    orv::Reference<lang::XComponent>(xControl, orv::QUERY)->dispose();
    EXPECT_EQ(xRows->m_nDisposings, 1);
    EXPECT_EQ(xWidths->m_nDisposings, 1);
    EXPECT_FALSE(xControl->getPeer().is());
}

TEST_F(GridControlTest, SizeDialogRemembersTheValueWhileTheStandardIsChecked)
{
    struct Case
    {
        sal_Int32 value;
        bool row;
        sal_Int32 alternative;
        const char* title;
        sal_Int32 afterUncheck; // what the field shows once the standard box is unchecked
    };
    const Case CASES[] = {{-1, true, -1, "Row Height", 45}, {-1, false, -1, "Column Width", 227},
                          {-1, true, 60, "Row Height", 60}, {-1, false, 0, "Column Width", 227},
                          {80, true, -1, "Row Height", 80}, {310, false, 50, "Column Width", 310}};
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(std::to_string(c.value) + (c.row ? " row " : " column ") +
                     std::to_string(c.alternative));
        dared::DlgSize aDialog(m_pContainer.get(), c.value, c.row, c.alternative);
        EXPECT_EQ(utf8(aDialog.GetText()), c.title);
        CheckBox& rStandard = aDialog.GetStandardBox();
        MetricField& rField = aDialog.GetValueField();
        const bool bStandard = c.value == -1;
        EXPECT_EQ(rStandard.IsChecked(), bStandard);
        EXPECT_EQ(rField.IsEnabled(), !bStandard);
        EXPECT_EQ(rField.IsEmptyFieldValue(), bStandard);
        EXPECT_EQ(aDialog.GetValue(), c.value);
        if (!bStandard)
        {
            rStandard.Click(); // checked: the value is kept for later, the field emptied
            EXPECT_EQ(aDialog.GetValue(), -1);
            EXPECT_TRUE(rField.IsEmptyFieldValue());
        }
        rStandard.Click();
        EXPECT_TRUE(rField.IsEnabled());
        EXPECT_EQ(aDialog.GetValue(), c.afterUncheck);
    }
}

// The column information entry puts the column's field on the clipboard as a row of the table
// design, described as the database describes the column (sqlite3's table information).
TEST_F(GridControlTest, ColumnInformationIsARowOfTheTableDesignOnTheClipboard)
{
    openFruit(u"SqliteFruit");
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/sqlite3", "-separator", "|", m_sDir + "/sqlite/fruit.db",
                             "SELECT type FROM pragma_table_info('fruit') WHERE name = 'NAME'"},
                            &aOut),
              0)
        << aOut;
    EXPECT_EQ(linesOf(aOut), (Strings{"VARCHAR(20)"}));

    // the header does not offer the entry itself: the menu's other users put it in
    contextMenu(header(columnX(1)),
                [](PopupMenu& rMenu)
                {
                    rMenu.InsertItem(dared::QbaGridControl::ID_BROWSER_COLUMNINFO,
                                     OUString(u"Column Information"));
                    return dared::QbaGridControl::ID_BROWSER_COLUMNINFO;
                });
    const TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(&grid());
    ASSERT_TRUE(aData.HasFormat(QOT_FORMATSTR_ID_SBA_TABED));
    orv::Sequence<sal_Int8> aBytes;
    ASSERT_TRUE(aData.GetSequence(QOT_FORMATSTR_ID_SBA_TABED, aBytes));
    QvMemoryStream aStream(aBytes.getConstArray(), sal_Size(aBytes.getLength()));
    const std::vector<dared::OTableRowSP> aRows = dared::ReadTableRows(aStream);
    ASSERT_EQ(aRows.size(), 1u);
    ASSERT_NE(aRows[0]->GetActFieldDescr(), nullptr);
    const dared::TableFieldDescription& r = *aRows[0]->GetActFieldDescr();
    EXPECT_EQ(aRows[0]->GetPos(), -1);
    EXPECT_EQ(utf8(r.GetName()), "NAME");
    EXPECT_EQ(r.GetType(), com::tav::quor::qdbc::DataType::VARCHAR);
    EXPECT_EQ(r.GetPrecision(), 20);
    EXPECT_TRUE(r.IsNullable());
    EXPECT_FALSE(r.IsAutoIncrement());
}

TEST_F(GridControlTest, MenusOfAWritableSourceOfferTheBrowsersEntries)
{
    openFruit();
    // The row menu: table format and row height on top, then the platform's deleting.
    std::string aRowMenu;
    contextMenu(row(columnX(1)),
                [&](PopupMenu& r)
                {
                    aRowMenu = entries(r);
                    return sal_uInt16(0);
                });
    EXPECT_EQ(aRowMenu, "22 23 - (10516)");

    // A column header: format and width on top, then hiding and showing columns.
    std::string aColumnMenu, aShowMenu;
    contextMenu(header(columnX(1)),
                [&](PopupMenu& r)
                {
                    aColumnMenu = entries(r);
                    aShowMenu = entries(*r.GetPopupMenu(FmGridHeader::SID_FM_SHOWCOLS));
                    return sal_uInt16(0);
                });
    EXPECT_EQ(aColumnMenu, "20 - 21 - 10753 10754");
    EXPECT_EQ(aShowMenu, "(10756)");
    // The handle column and the space right of the columns get only the platform's entries.
    for (long nX : {5L, columnX(5)})
    {
        contextMenu(header(nX),
                    [&](PopupMenu& r)
                    {
                        aColumnMenu = entries(r);
                        return sal_uInt16(0);
                    });
        EXPECT_EQ(aColumnMenu, "(10753) 10754") << nX;
    }

    // Width from the column menu, row height from the row menu.
    answerSize(300);
    contextMenu(header(columnX(2)), [](PopupMenu&) { return sal_uInt16(21); });
    EXPECT_EQ(columnModel(2)->getPropertyValue(u"Width"), orv::Any(sal_Int32(300)));
    answerSize(60);
    contextMenu(row(columnX(0)), [](PopupMenu&) { return sal_uInt16(23); });
    EXPECT_EQ(grid().GetDataRowHeight(), 23);
    // The table format: the control font dialog writes the font chosen into the grid model.
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto* pName = rDialog.GetControl<ListBox>(controlfontdialog::ID_FONT_NAME);
            ASSERT_NE(pName, nullptr);
            pName->SelectEntryPos(pName->GetEntryPos(OUString(u"DejaVu Serif")));
            rDialog.GetControl<ListBox>(controlfontdialog::ID_TYPEFACE)
                ->SelectEntryPos(controlfontdialog::TYPEFACE_BOLD);
            rDialog.GetControl<NumericField>(controlfontdialog::ID_FONT_SIZE)->SetValue(12);
            rDialog.EndDialog(RET_OK);
        });
    contextMenu(row(columnX(0)), [](PopupMenu&) { return sal_uInt16(22); });
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_TRUE(ModalScript::GetShown().empty());
    com::tav::quor::awt::FontDescriptor aFont;
    ASSERT_TRUE(m_xBrowser->getGridModel()->getPropertyValue(u"FontDescriptor") >>= aFont);
    EXPECT_EQ(utf8(aFont.Name), "DejaVu Serif");
    EXPECT_EQ(aFont.Height, 12);
    EXPECT_EQ(aFont.Weight, 150.0f);

    // Hiding a column and showing it again by its entry in the submenu.
    contextMenu(header(columnX(1)), [](PopupMenu&) { return FmGridHeader::SID_FM_HIDECOL; });
    ASSERT_EQ(grid().GetColumnCount(), 2);
    EXPECT_EQ(utf8(grid().GetColumn(1).Label), "COLOR");
    EXPECT_EQ(utf8(grid().GetCellText(0, 1)), "red");
    contextMenu(header(columnX(1)),
                [&](PopupMenu& r)
                {
                    PopupMenu* pShow = r.GetPopupMenu(FmGridHeader::SID_FM_SHOWCOLS);
                    aShowMenu = entries(*pShow) + " " + utf8(pShow->GetItemText(1));
                    return sal_uInt16(1);
                });
    EXPECT_EQ(aShowMenu, "1 - 10756 NAME");
    ASSERT_EQ(grid().GetColumnCount(), 3);
    EXPECT_EQ(utf8(grid().GetColumn(1).Label), "NAME");

    // The grid with a taller row and a wider column, looked at.
    const std::string sPng = m_sDir + "/grid.png";
    ASSERT_TRUE(RenderWindowToPNG(*m_pContainer, ou(sPng)));
    Bitmap aBitmap = RenderWindow(*m_pContainer);
    Bitmap::ScopedReadAccess pAccess(aBitmap);
    auto at = [&](long x, long y)
    {
        const BitmapColor c = pAccess->GetColor(y, x);
        return RGB_COLORDATA(c.GetRed(), c.GetGreen(), c.GetBlue());
    };
    // The current cell (first row, first column) is 23 pixels high now.
    const long nGridX = gridX();
    const long nTop = dared::QbaGridControl::HEADER_HEIGHT;
    EXPECT_EQ(at(nGridX + 90, nTop + 21), COL_YELLOW);
    EXPECT_NE(at(nGridX + 90, nTop + 25), COL_YELLOW);
}

// The grid model's font is the cells' font: its name, weight and slant, its height in points;
// rows grow to show a taller font unless the model sets their height; the header keeps the
// window's font.
TEST_F(GridControlTest, CellsArePaintedInTheModelsFont)
{
    openFruit();
    EXPECT_FALSE(grid().GetDataFont());
    EXPECT_EQ(grid().GetDataRowHeight(), dared::QbaGridControl::ROW_HEIGHT);
    const Font aWindowFont = grid().GetFont();
    // Dark pixels of the header and of the first row's three cells.
    const long nGridX = gridX() + dared::QbaGridControl::HANDLE_WIDTH;
    const long nTop = dared::QbaGridControl::HEADER_HEIGHT;
    auto ink = [&](long nY, long nHeight)
    {
        Bitmap aBitmap = RenderWindow(*m_pContainer);
        Bitmap::ScopedReadAccess pAccess(aBitmap);
        long nDark = 0;
        for (long y = nY + 1; y < nY + nHeight - 1; ++y)
            for (long x = nGridX + 1; x < nGridX + 300; ++x)
            {
                const BitmapColor c = pAccess->GetColor(y, x);
                nDark += c.GetRed() + c.GetGreen() + c.GetBlue() < 200;
            }
        return nDark;
    };
    const long nHeaderInk = ink(0, nTop);
    const long nPlainInk = ink(nTop, grid().GetDataRowHeight());
    ASSERT_GT(nPlainInk, 20) << "the first row shows no text";

    com::tav::quor::awt::FontDescriptor aFont;
    aFont.Name = u"Liberation Serif";
    aFont.Height = 20;
    aFont.Weight = com::tav::quor::awt::FontWeight::BOLD;
    aFont.Slant = com::tav::quor::awt::FontSlant_ITALIC;
    m_xBrowser->getGridModel()->setPropertyValue(u"FontDescriptor", orv::Any(aFont));
    settle();
    ASSERT_TRUE(grid().GetDataFont());
    const Font& rFont = *grid().GetDataFont();
    EXPECT_EQ(utf8(rFont.GetName()), "Liberation Serif");
    EXPECT_EQ(rFont.GetHeight(), 27) << "20 points at 96 pixels an inch";
    EXPECT_EQ(rFont.GetWeight(), WEIGHT_BOLD);
    EXPECT_EQ(rFont.GetItalic(), ITALIC_NORMAL);
    EXPECT_TRUE(grid().GetFont() == aWindowFont);
    const long nRowHeight = grid().GetDataRowHeight();
    EXPECT_GE(nRowHeight, 31) << "a row lower than a line of its text";
    EXPECT_EQ(ink(0, nTop), nHeaderInk) << "the header's text changed";
    EXPECT_GT(ink(nTop, nRowHeight), 2 * nPlainInk) << "the cells kept their small font";
    const std::string sPng = m_sDir + "/gridfont.png";
    ASSERT_TRUE(RenderWindowToPNG(*m_pContainer, ou(sPng)));

    // The model's own row height wins (10 mm: 38 pixels); void again, all is as it was.
    m_xBrowser->getGridModel()->setPropertyValue(u"RowHeight", orv::Any(sal_Int32(100)));
    EXPECT_EQ(grid().GetDataRowHeight(), 38);
    m_xBrowser->getGridModel()->setPropertyValue(u"RowHeight", orv::Any());
    EXPECT_EQ(grid().GetDataRowHeight(), nRowHeight);
    m_xBrowser->getGridModel()->setPropertyValue(u"FontDescriptor", orv::Any());
    settle();
    EXPECT_FALSE(grid().GetDataFont());
    EXPECT_EQ(grid().GetDataRowHeight(), dared::QbaGridControl::ROW_HEIGHT);
    EXPECT_EQ(ink(nTop, grid().GetDataRowHeight()), nPlainInk);
}

TEST_F(GridControlTest, ColumnMenuLeavesOutTheFormatOfColumnsWithoutOne)
{
    // SQLite's driver tells a BLOB as binary and TEXT as long text.
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/sqlite3", m_sDir + "/sqlite/fruit.db",
                             "CREATE TABLE pics (ID INTEGER PRIMARY KEY, PIC BLOB, NOTE TEXT); "
                             "INSERT INTO pics VALUES (1, x'0102', 'first');"},
                            &aOut),
              0)
        << aOut;
    open();
    pickTable(u"SqliteFruit", u"pics");
    struct Case
    {
        int viewPos;
        sal_Int32 type;
        const char* menu;
    };
    const Case CASES[] = {{0, qdbc::DataType::INTEGER, "20 - 21 - 10753 10754"},
                          {1, qdbc::DataType::BINARY, "21 - 10753 10754"},
                          {2, qdbc::DataType::LONGVARCHAR, "20 - 21 - 10753 10754"}};
    for (const Case& c : CASES)
    {
        sal_Int32 nType = 0;
        grid().getBoundField(sal_uInt16(c.viewPos))->getPropertyValue(u"Type") >>= nType;
        EXPECT_EQ(nType, c.type) << c.viewPos;
        std::string aMenu;
        contextMenu(header(columnX(c.viewPos)),
                    [&](PopupMenu& r)
                    {
                        aMenu = entries(r);
                        return sal_uInt16(0);
                    });
        EXPECT_EQ(aMenu, c.menu) << c.viewPos;
    }
}

TEST_F(GridControlTest, ReadOnlySourceGetsNoEntriesAndCannotHideColumns)
{
    dataaccess::DataSourceSettings aDbase;
    aDbase.URL = u"qdbc:dbase:" + fileUrlOf(m_sDir + "/dbase");
    aDbase.IsReadOnly = true;
    registerDocument(u"DbaseLocked", aDbase, {});
    open();
    pickTable(u"DbaseLocked", u"fruit");
    EXPECT_TRUE(grid().isDataSourceReadOnly());
    std::string aRowMenu, aColumnMenu, aShowMenu;
    contextMenu(row(columnX(0)),
                [&](PopupMenu& r)
                {
                    aRowMenu = entries(r);
                    return sal_uInt16(0);
                });
    EXPECT_EQ(aRowMenu, "(10516)");
    contextMenu(header(columnX(0)),
                [&](PopupMenu& r)
                {
                    aColumnMenu = entries(r);
                    aShowMenu = entries(*r.GetPopupMenu(FmGridHeader::SID_FM_SHOWCOLS));
                    return sal_uInt16(0);
                });
    EXPECT_EQ(aColumnMenu, "(10753) 10754");
    EXPECT_EQ(aShowMenu, "(10756)");
    // The peer's commands are disabled there.
    rtl::Reference<GridSlotListener> xListener = new GridSlotListener;
    peerDispatch(u".orv:GridSlots/ColumnWidth")
        ->addStatusListener(xListener.get(), url(u".orv:GridSlots/ColumnWidth"));
    EXPECT_EQ(xListener->take(), Calls{".orv:GridSlots/ColumnWidth off idle"});
    m_xBrowser->dispose();
    m_xBrowser.clear();
    m_pDatabases->revokeDatabaseLocation(u"DbaseLocked");
}

// The widths, hidden columns, alignment, number format, row height, text colour and filter set
// in the grid go to the table's definition, which the document stores (read back by
// python3-odf); the table shows them when it is loaded again, and another table keeps the
// grid's own.
TEST_F(GridControlTest, DisplaySettingsChangedInTheGridAreKeptWithTheTableAndShownAtItsNextLoad)
{
    for (const char16_t* pSource : {u"DbaseFruit", u"SqliteFruit"})
    {
        SCOPED_TRACE(utf8(pSource));
        openFruit(pSource);
        const orv::Reference<frame::XDispatch> xWidth = peerDispatch(u".orv:GridSlots/ColumnWidth");
        answerSize(300);
        xWidth->dispatch(url(u".orv:GridSlots/ColumnWidth"), {shortArg(u"ColumnModelPos", 1)});
        // A width set and then reset to the grid's standard is kept as the standard width.
        columnModel(0)->setPropertyValue(u"Width", orv::Any(sal_Int32(150)));
        columnModel(0)->setPropertyValue(u"Width", orv::Any());
        answerSize(60);
        peerDispatch(u".orv:GridSlots/RowHeight")->dispatch(url(u".orv:GridSlots/RowHeight"), {});
        columnModel(2)->setPropertyValue(u"Hidden", orv::Any(true));
        columnModel(1)->setPropertyValue(u"Align", orv::Any(sal_Int16(2)));
        // The standard format "0.00", as the column format dialog sets it.
        columnModel(0)->setPropertyValue(u"FormatKey", orv::Any(sal_Int32(2)));
        m_xBrowser->getGridModel()->setPropertyValue(u"TextColor", orv::Any(sal_Int32(0xc00000)));
        m_xBrowser->getGridModel()->setPropertyValue(u"FontRelief", orv::Any(sal_Int16(1)));
        m_xBrowser->getRowSet()->setFilter(u"ID > 2");
        m_xBrowser->getRowSet()->setApplyFilter(true);
        EXPECT_FALSE(DialogScript::HasPending());

        m_xBrowser->getDatabaseContext()->getDocument(pSource)->store();
        const std::string aFile = m_sDir + "/" + utf8(pSource) + ".odb";
        EXPECT_EQ(quortest::run({"/usr/bin/unzip", "-tq", aFile}), 0);
        std::string aOut;
        ASSERT_EQ(quortest::run({"/usr/bin/python3", QUOR_ODB_DISPLAY, aFile}, &aOut), 0) << aOut;
        // The columns in the order they were first changed.
        // The dBASE source's queries carry no settings of their own; the SQLite one has none.
        const std::string aQueries =
            std::u16string_view(pSource) == u"DbaseFruit" ? "query bycolor\nquery reds\n" : "";
        EXPECT_EQ(aOut, aQueries + "table-representation fruit style-name=[('color', '#c00000'), "
                                   "('font-relief', 'embossed')] "
                                   "default-row-style-name=[('row-height', '6.0mm')]\n"
                                   "  filter-statement ID > 2 true\n"
                                   "  column NAME None style-name=[('column-width', '30.0mm')] "
                                   "default-cell-style-name=[('text-align', 'end')]\n"
                                   "  column ID None style-name=[('column-width', '22.7mm')] "
                                   "default-cell-style-name=[('data-style', 'number-style["
                                   "number(decimal-places=2,min-integer-digits=1)]')]\n"
                                   "  column COLOR false\n");

        // Another table is shown with the grid's own settings.
        ASSERT_TRUE(m_xBrowser->selectEntry(m_xBrowser->findObjectEntry(pSource, u"empty", 0)));
        settle();
        EXPECT_FALSE(m_xBrowser->getGridModel()->getPropertyValue(u"RowHeight").hasValue());
        EXPECT_FALSE(m_xBrowser->getGridModel()->getPropertyValue(u"TextColor").hasValue());
        EXPECT_FALSE(m_xBrowser->getGridModel()->getPropertyValue(u"FontRelief").hasValue());
        EXPECT_EQ(grid().GetDataRowHeight(), dared::QbaGridControl::ROW_HEIGHT);
        EXPECT_EQ(utf8(m_xBrowser->getRowSet()->getFilter()), "");

        // A browser opened afresh shows the table as it was left.
        open();
        pickTable(pSource, u"fruit");
        settle();
        EXPECT_EQ(m_xBrowser->getGridModel()->getPropertyValue(u"RowHeight"),
                  orv::Any(sal_Int32(60)));
        EXPECT_EQ(grid().GetDataRowHeight(), 23) << "6 mm are 23 pixels of the screen";
        EXPECT_EQ(columnModel(1)->getPropertyValue(u"Width"), orv::Any(sal_Int32(300)));
        EXPECT_EQ(m_xBrowser->getGridModel()->getPropertyValue(u"FontRelief"),
                  orv::Any(sal_Int16(1)));
        EXPECT_EQ(columnModel(0)->getPropertyValue(u"Width"), orv::Any(sal_Int32(227)));
        EXPECT_EQ(columnModel(0)->getPropertyValue(u"FormatKey"), orv::Any(sal_Int32(2)));
        EXPECT_EQ(columnModel(1)->getPropertyValue(u"Align"), orv::Any(sal_Int16(2)));
        EXPECT_EQ(columnModel(2)->getPropertyValue(u"Hidden"), orv::Any(true));
        EXPECT_EQ(grid().GetColumnCount(), 2) << "the hidden column is not shown";
        EXPECT_EQ(utf8(m_xBrowser->getRowSet()->getFilter()), "ID > 2");
        EXPECT_TRUE(m_xBrowser->getRowSet()->getApplyFilter());
        m_xBrowser->dispose();
        m_xBrowser.clear();
    }
}

// Each column of a table is shown by the control kind its type asks for, as the SQLite ODBC
// driver types the columns sqlite3 made: truth values in check boxes (a nullable one with a
// third, undetermined state, which a new row starts in), long text in multi-line text fields,
// binary values in text fields, the rest in formatted fields that take numbers unless the
// column holds characters.
TEST_F(GridControlTest, ColumnsAreShownByTheControlKindOfTheirType)
{
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/sqlite3", m_sDir + "/sqlite/fruit.db",
                             "CREATE TABLE kinds (ID INTEGER PRIMARY KEY, RIPE BOOLEAN NOT NULL, "
                             "SWEET BOOLEAN, NOTE TEXT, PHOTO BLOB, NAME VARCHAR(10), "
                             "CODE CHAR(2), PRICE REAL)"},
                            &aOut),
              0)
        << aOut;
    open();
    pickTable(u"SqliteFruit", u"kinds");
    settle();
    struct Case
    {
        const char* field;
        const char* kind;
        const char* settings;
    };
    const Case aCases[] = {
        {"ID", "FormattedField", "number"},
        {"RIPE", "CheckBox", "effect 2, two states, default 2"},
        {"SWEET", "CheckBox", "effect 2, three states, default 2"},
        {"NOTE", "TextField", "multi-line"},
        {"PHOTO", "TextField", "one line"},
        {"NAME", "FormattedField", "text"},
        {"CODE", "FormattedField", "text"},
        {"PRICE", "FormattedField", "number"},
    };
    ASSERT_EQ(m_xBrowser->getGridModel()->getCount(), sal_Int32(std::size(aCases)));
    for (sal_Int32 i = 0; i < sal_Int32(std::size(aCases)); ++i)
    {
        const Case& c = aCases[i];
        SCOPED_TRACE(c.field);
        const orv::Reference<beans::XPropertySet> xColumn = columnModel(i);
        EXPECT_EQ(utf8(xColumn->getPropertyValue(u"DataField").get<OUString>()), c.field);
        const std::string aKind =
            utf8(xColumn->getPropertyValue(u"ColumnServiceName").get<OUString>());
        EXPECT_EQ(aKind, c.kind);
        std::string aSettings;
        if (aKind == "CheckBox")
            aSettings =
                "effect " +
                std::to_string(xColumn->getPropertyValue(u"VisualEffect").get<sal_Int16>()) +
                (xColumn->getPropertyValue(u"TriState").get<bool>() ? ", three states"
                                                                    : ", two states") +
                ", default " +
                std::to_string(xColumn->getPropertyValue(u"DefaultState").get<sal_Int16>());
        else if (aKind == "TextField")
            aSettings =
                xColumn->getPropertyValue(u"MultiLine").get<bool>() ? "multi-line" : "one line";
        else
            aSettings = xColumn->getPropertyValue(u"TreatAsNumber").get<bool>() ? "number" : "text";
        EXPECT_EQ(aSettings, c.settings);
        EXPECT_EQ(utf8(xColumn->getPropertyValue(u"Label").get<OUString>()), c.field);
    }
}

// ---- the sort order and filter criteria dialogs of the browser -----------------------------

// A row of the filter dialog: its link to the row above, field, operator and value.
struct Condition
{
    const char16_t* link; // u"AND", u"OR"; ignored in the first row
    const char16_t* field;
    const char16_t* op;
    const char16_t* value;
};

class CriteriaDialogTest : public BrowserTest
{
protected:
    /** The rows of the SQLite copy of the table, "ID|NAME|COLOR", as sqlite3 selects them. */
    Strings sqliteRows(const std::string& rWhereOrder)
    {
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/sqlite3", "-separator", "|", m_sDir + "/sqlite/fruit.db",
                                 "SELECT ID, NAME, COLOR FROM fruit " + rWhereOrder},
                                &aOut),
                  0)
            << aOut;
        return linesOf(aOut);
    }
    /** The first page of the rows, as many as the grid shows. */
    Strings firstPage(Strings aRows)
    {
        aRows.resize(std::min(aRows.size(), page().size()));
        return aRows;
    }
    static void choose(ListBox& rList, const char16_t* pEntry)
    {
        const sal_uInt16 nPos = rList.GetEntryPos(OUString(pEntry));
        ASSERT_NE(nPos, LISTBOX_ENTRY_NOTFOUND) << utf8(pEntry);
        rList.SelectEntryPos(nPos);
        rList.Select();
    }
    /** The filter dialog's rows as it opened ("link field op value" a row), then the rows
        filled in as given and OK (or Cancel). */
    static void answerFilter(std::vector<Condition> aRows, bool bOK, Strings* pShown = nullptr)
    {
        DialogScript::Push(
            [=](Dialog& rDialog)
            {
                auto& rFilter = dynamic_cast<dared::DlgFilterCrit&>(rDialog);
                if (pShown)
                    for (int i = 0; i < dared::DlgFilterCrit::ROWS; ++i)
                        pShown->push_back(
                            (rFilter.getLinkList(i)
                                 ? utf8(rFilter.getLinkList(i)->GetSelectEntry()) + " "
                                 : std::string()) +
                            utf8(rFilter.getFieldList(i).GetSelectEntry()) + " " +
                            utf8(rFilter.getOperatorList(i).GetSelectEntry()) + " " +
                            utf8(rFilter.getValueField(i).GetText()));
                for (size_t i = 0; i < aRows.size(); ++i)
                {
                    const int nRow = int(i);
                    if (rFilter.getLinkList(nRow))
                        choose(*rFilter.getLinkList(nRow), aRows[i].link);
                    choose(rFilter.getFieldList(nRow), aRows[i].field);
                    choose(rFilter.getOperatorList(nRow), aRows[i].op);
                    rFilter.getValueField(nRow).SetText(OUString(aRows[i].value));
                }
                if (bOK)
                    rDialog.EndDialog(RET_OK);
                else
                    rDialog.EndDialog(RET_CANCEL);
            });
    }
};

TEST_F(CriteriaDialogTest, FilterDialogConditionsFilterTheRowsAsSqliteDoes)
{
    struct Case
    {
        std::vector<Condition> rows;
        const char* where; // the same criteria for sqlite3
    };
    const Case CASES[] = {
        {{{u"", u"COLOR", u"=", u"red"}}, "WHERE COLOR = 'red'"},
        {{{u"", u"NAME", u"like", u"fruit1*"}}, "WHERE NAME LIKE 'fruit1%'"},
        {{{u"", u"NAME", u"like", u"fruit?5"}}, "WHERE NAME LIKE 'fruit_5'"},
        {{{u"", u"COLOR", u"=", u"red"}, {u"OR", u"COLOR", u"=", u"green"}},
         "WHERE COLOR = 'red' OR COLOR = 'green'"},
        {{{u"", u"COLOR", u"<>", u"red"}, {u"AND", u"NAME", u">=", u"fruit30"}},
         "WHERE COLOR <> 'red' AND NAME >= 'fruit30'"},
        {{{u"", u"COLOR", u"=", u"yellow"},
          {u"AND", u"NAME", u"<", u"fruit20"},
          {u"OR", u"NAME", u"=", u"fruit40"}},
         "WHERE (COLOR = 'yellow' AND NAME < 'fruit20') OR NAME = 'fruit40'"},
        // A quote in the value stays inside the literal.
        {{{u"", u"NAME", u"=", u"x' OR 'a'='a"}}, "WHERE NAME = 'x'' OR ''a''=''a'"},
    };
    for (const char16_t* pSource : {u"DbaseFruit", u"SqliteFruit"})
        for (const Case& c : CASES)
        {
            SCOPED_TRACE(utf8(pSource) + " " + c.where);
            open();
            pickTable(pSource, u"fruit");
            key(KEY_RIGHT);
            ASSERT_TRUE(m_xBrowser->isCommandEnabled(u".orv:FilterCrit"));
            answerFilter(c.rows, true);
            dispatch(u".orv:FilterCrit");
            EXPECT_FALSE(DialogScript::HasPending());
            EXPECT_EQ(page(), firstPage(sqliteRows(std::string(c.where) + " ORDER BY ID")))
                << utf8(m_xBrowser->getRowSet()->getFilter());
            EXPECT_TRUE(m_xBrowser->isCommandEnabled(u".orv:RemoveFilterSort"));
            EXPECT_TRUE(ModalScript::GetShown().empty());
        }
}

// A query that groups its rows: conditions on a column it counts go into the HAVING clause, from
// the filter dialog and from the automatic filter; the groups shown are those sqlite3 selects.
TEST_F(CriteriaDialogTest, ConditionsOnAggregatesFilterTheGroupsAsSqliteDoes)
{
    const std::string aGroups = "SELECT COLOR, COUNT(*) AS N, MAX(ID) AS MAXID FROM fruit ";
    const auto bySqlite = [&](const std::string& rClauses)
    {
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/sqlite3", "-separator", "|", m_sDir + "/sqlite/fruit.db",
                                 aGroups + rClauses},
                                &aOut),
                  0)
            << aOut;
        return linesOf(aOut);
    };
    open();
    m_xBrowser->getDatabaseContext()
        ->getByName(u"SqliteFruit")
        ->setQuery(u"colors", {ou(aGroups + "WHERE ID <= 20 GROUP BY COLOR ORDER BY COLOR"), true});
    ASSERT_NE(pickQuery(u"colors", u"SqliteFruit"), nullptr);
    grid().GrabFocus();
    EXPECT_EQ(page(), bySqlite("WHERE ID <= 20 GROUP BY COLOR ORDER BY COLOR"));
    key(KEY_RIGHT);

    answerFilter({{u"", u"N", u">", u"6"}, {u"AND", u"COLOR", u"<>", u"red"}}, true);
    dispatch(u".orv:FilterCrit");
    EXPECT_EQ(utf8(m_xBrowser->getRowSet()->getFilter()), "COLOR <> 'red'");
    EXPECT_EQ(utf8(m_xBrowser->getRowSet()->getHavingClause()), "COUNT(*) > 6");
    EXPECT_EQ(page(), bySqlite("WHERE ID <= 20 AND COLOR <> 'red' GROUP BY COLOR HAVING "
                               "COUNT(*) > 6 ORDER BY COLOR"));
    EXPECT_EQ(page(), (Strings{"green|7|20"}));
    // Shown again: the filter's conditions, then the HAVING clause's joined by AND.
    Strings aShown;
    answerFilter({}, false, &aShown);
    dispatch(u".orv:FilterCrit");
    EXPECT_EQ(aShown, (Strings{"COLOR <> red", "AND N > 6", "AND - none -  "}));
    // OR between two counts: one group of the HAVING clause each.
    answerFilter({{u"", u"N", u"=", u"6"}, {u"OR", u"MAXID", u">=", u"20"}}, true);
    dispatch(u".orv:FilterCrit");
    EXPECT_EQ(utf8(m_xBrowser->getRowSet()->getFilter()), "");
    EXPECT_EQ(page(), bySqlite("WHERE ID <= 20 GROUP BY COLOR HAVING COUNT(*) = 6 OR MAX(ID) "
                               ">= 20 ORDER BY COLOR"));
    EXPECT_TRUE(ModalScript::GetShown().empty());

    // The automatic filter on a count filters the groups by it.
    dispatch(u".orv:RemoveFilterSort");
    ASSERT_EQ(page().size(), 3u);
    key(KEY_DOWN);
    key(KEY_DOWN);
    ASSERT_EQ(currentRow(), "yellow|6|18");
    dispatch(u".orv:AutoFilter");
    EXPECT_EQ(utf8(m_xBrowser->getRowSet()->getHavingClause()), "COUNT(*) = 6");
    EXPECT_EQ(utf8(m_xBrowser->getRowSet()->getFilter()), "");
    EXPECT_EQ(page(), bySqlite("WHERE ID <= 20 GROUP BY COLOR HAVING COUNT(*) = 6"));
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

// Criteria the rows cannot show whole stay as they are while the rows stay as they opened.
TEST_F(CriteriaDialogTest, AFilterTheRowsCannotShowWholeIsKeptWhileTheRowsStayAsTheyOpened)
{
    open();
    pickTable(u"SqliteFruit", u"fruit");
    key(KEY_RIGHT);
    const struct
    {
        const char16_t* filter;
        Strings shown;
    } CASES[] = {
        {u"UPPER(NAME) = 'FRUIT02' OR ID > 38", {"- none -  ", "AND - none -  ", "AND - none -  "}},
        {u"NAME LIKE 'fruit1%' AND COLOR <> 'red' AND ID > 11 AND ID < 19",
         {"NAME like fruit1*", "AND COLOR <> red", "AND ID > 11"}},
    };
    for (const auto& c : CASES)
    {
        m_xBrowser->getQueryComposer()->setFilter(c.filter);
        Strings aShown;
        answerFilter({}, true, &aShown);
        dispatch(u".orv:FilterCrit");
        EXPECT_EQ(aShown, c.shown);
        EXPECT_EQ(m_xBrowser->getQueryComposer()->getFilter(), c.filter);
    }
    // Rows changed are the filter.
    answerFilter({{u"", u"COLOR", u"=", u"green"}}, true);
    dispatch(u".orv:FilterCrit");
    EXPECT_EQ(page(), firstPage(sqliteRows("WHERE COLOR = 'green' AND COLOR <> 'red' AND ID > 11 "
                                           "ORDER BY ID")));
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(CriteriaDialogTest, FilterDialogShowsTheFilterAndKeepsItWhenCancelledOrUnchanged)
{
    open();
    pickTable(u"SqliteFruit", u"fruit");
    key(KEY_RIGHT);
    answerFilter({{u"", u"NAME", u"like", u"fruit1*"},
                  {u"AND", u"COLOR", u"<>", u"red"},
                  {u"OR", u"COLOR", u"null", u""}},
                 true);
    dispatch(u".orv:FilterCrit");
    const OUString aFilter = m_xBrowser->getRowSet()->getFilter();
    EXPECT_EQ(page(), firstPage(sqliteRows("WHERE (NAME LIKE 'fruit1%' AND COLOR <> 'red') OR "
                                           "COLOR IS NULL ORDER BY ID")));
    // Down two rows: a reload would put the grid back on the first.
    key(KEY_DOWN);
    key(KEY_DOWN);
    const sal_Int32 nPos = grid().GetCurrentPos();
    ASSERT_EQ(nPos, 2);

    // The dialog shows the conditions, % and _ as * and ?; cancelling changes nothing.
    Strings aShown;
    answerFilter({{u"", u"COLOR", u"=", u"green"}}, false, &aShown);
    dispatch(u".orv:FilterCrit");
    EXPECT_EQ(aShown, (Strings{"NAME like fruit1*", "AND COLOR <> red", "OR COLOR null "}));
    EXPECT_EQ(m_xBrowser->getRowSet()->getFilter(), aFilter);
    EXPECT_EQ(m_xBrowser->getQueryComposer()->getFilter(), aFilter);
    EXPECT_EQ(grid().GetCurrentPos(), nPos);
    // Closed with the same criteria: no reload either.
    answerFilter({}, true);
    dispatch(u".orv:FilterCrit");
    EXPECT_EQ(grid().GetCurrentPos(), nPos);
    EXPECT_EQ(m_xBrowser->getRowSet()->getFilter(), aFilter);
}

TEST_F(CriteriaDialogTest, FilterDialogRowsOpenOneAfterAnotherAndNullTestsTakeNoValue)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    key(KEY_RIGHT);
    Strings aStates;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rFilter = dynamic_cast<dared::DlgFilterCrit&>(rDialog);
            auto state = [&]
            {
                std::string s;
                for (int i = 0; i < dared::DlgFilterCrit::ROWS; ++i)
                    s += std::string(i ? " " : "") +
                         (rFilter.getFieldList(i).IsEnabled() ? "F" : "f") +
                         (rFilter.getOperatorList(i).IsEnabled() ? "O" : "o") +
                         (rFilter.getValueField(i).IsEnabled() ? "V" : "v");
                return s;
            };
            // Every searchable column is offered after the no-column entry.
            EXPECT_EQ(rFilter.getFieldList(0).GetEntryCount(), 4);
            aStates.push_back(state());
            choose(rFilter.getFieldList(0), u"NAME");
            aStates.push_back(state());
            choose(rFilter.getOperatorList(0), u"null");
            aStates.push_back(state());
            choose(rFilter.getFieldList(1), u"COLOR");
            aStates.push_back(state());
            EXPECT_EQ(utf8(rFilter.getOperatorList(1).GetEntry(0)), "=");
            rDialog.EndDialog(RET_CANCEL);
        });
    dispatch(u".orv:FilterCrit");
    EXPECT_EQ(aStates, (Strings{"Fov fov fov", "FOV Fov fov", "FOv Fov fov", "FOv FOV Fov"}));
}

TEST_F(CriteriaDialogTest, AValueLeftTakesTheFormOfItsColumnsType)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    key(KEY_RIGHT);
    Strings aValues;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rFilter = dynamic_cast<dared::DlgFilterCrit&>(rDialog);
            choose(rFilter.getFieldList(0), u"ID");
            choose(rFilter.getFieldList(1), u"NAME");
            // Typed, then left for the next field as a person does.
            for (const char16_t* pTyped : {u"+2", u"2x"})
            {
                Edit& rValue = rFilter.getValueField(0);
                rValue.GrabFocus();
                rValue.SetText(OUString(pTyped));
                rValue.Modify();
                rFilter.getValueField(1).GrabFocus();
                aValues.push_back(utf8(rValue.GetText()));
            }
            rFilter.getValueField(1).SetText(OUString(u" pear"));
            rFilter.getValueField(0).GrabFocus();
            aValues.push_back(utf8(rFilter.getValueField(1).GetText()));
            rDialog.EndDialog(RET_CANCEL);
        });
    dispatch(u".orv:FilterCrit");
    // A number loses its sign; what is no number, and a text, stay as typed.
    EXPECT_EQ(aValues, (Strings{"2", "2x", " pear"}));
}

TEST_F(CriteriaDialogTest, SortDialogShowsTheOrderAndSortsByItsRows)
{
    for (const char16_t* pSource : {u"DbaseFruit", u"SqliteFruit"})
    {
        SCOPED_TRACE(utf8(pSource));
        open();
        pickTable(pSource, u"fruit");
        key(KEY_RIGHT);
        dispatch(u".orv:SortDown");
        ASSERT_TRUE(m_xBrowser->isCommandEnabled(u".orv:OrderCrit"));
        Strings aSeen;
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                auto& rOrder = dynamic_cast<dared::DlgOrderCrit&>(rDialog);
                auto row = [&](int i)
                {
                    return utf8(rOrder.getFieldList(i).GetSelectEntry()) + " " +
                           utf8(rOrder.getDirectionList(i).GetSelectEntry()) +
                           (rOrder.getFieldList(i).IsEnabled() ? "" : " (off)");
                };
                aSeen.push_back(row(0) + ", " + row(1) + ", " + row(2));
                // No column in row 1 closes row 2 and sets it back.
                choose(rOrder.getFieldList(1), u"ID");
                choose(rOrder.getFieldList(0), u"- none -");
                aSeen.push_back(row(0) + ", " + row(1) + ", " + row(2));
                choose(rOrder.getFieldList(0), u"COLOR");
                choose(rOrder.getDirectionList(0), u"descending");
                choose(rOrder.getFieldList(1), u"NAME");
                rDialog.EndDialog(RET_OK);
            });
        dispatch(u".orv:OrderCrit");
        EXPECT_EQ(aSeen, (Strings{"NAME descending, - none - ascending, - none - ascending (off)",
                                  "- none - descending, - none - ascending (off), - none - "
                                  "ascending (off)"}));
        EXPECT_EQ(page(), firstPage(sqliteRows("ORDER BY COLOR DESC, NAME ASC")));
        // The grid stays in its column.
        EXPECT_EQ(grid().GetCurColumn(), 1);
    }
}

// The texts of a tree entry's children, in the tree's order.
Strings childTexts(const QvLBoxEntry* pEntry)
{
    Strings a;
    for (size_t i = 0; i < pEntry->GetChildCount(); ++i)
        a.push_back(utf8(pEntry->GetChild(i)->GetText()));
    return a;
}

/** Where a drop on the entry lands: inside its line. */
Point insideOf(QvTreeListBox& rTree, QvLBoxEntry* pEntry)
{
    const Point aTopLeft = rTree.GetEntryPosition(pEntry);
    return Point(aTopLeft.X() + 2, aTopLeft.Y() + rTree.GetEntryHeight() / 2);
}

/** What the browser's tree answers to data of those formats over that point. */
sal_Int8 checkDropAt(dared::QbaTableQueryBrowser& rBrowser, const Point& rPos,
                     const std::vector<sal_uInt32>& rFormats)
{
    AcceptDropEvent aEvent;
    aEvent.mnAction = DND_ACTION_COPY;
    aEvent.maPosPixel = rPos;
    aEvent.maFormats = rFormats;
    return rBrowser.checkDrop(aEvent, rFormats);
}

/** The descriptor of the data clipboard object whose drag the entry started; null when none. */
const qvx::ODataAccessDescriptor* startDragOf(dared::QbaTableQueryBrowser& rBrowser,
                                              QvLBoxEntry* pEntry)
{
    if (!rBrowser.startEntryDrag(pEntry))
        return nullptr;
    auto* pDrag = dynamic_cast<dared::ODataClipboard*>(TransferableHelper::GetRunningDrag());
    return pDrag ? &pDrag->getDescriptor() : nullptr;
}

// A query of a data source that cannot connect is still dragged, without connecting; a data
// source entry is not.
TEST_F(BrowserTest, QueriesAreDraggedWithoutConnecting)
{
    std::filesystem::remove_all(m_sDir + "/dbase");
    open();
    QvLBoxEntry* pQuery = m_xBrowser->findObjectEntry(u"DbaseFruit", u"reds", 1);
    ASSERT_NE(pQuery, nullptr);
    const qvx::ODataAccessDescriptor* pDragged = startDragOf(*m_xBrowser, pQuery);
    ASSERT_NE(pDragged, nullptr);
    using DA = qvx::DataAccessDescriptorProperty;
    EXPECT_EQ(utf8((*pDragged)[DA::DataSource].get<OUString>()), "DbaseFruit");
    EXPECT_EQ(utf8((*pDragged)[DA::Command].get<OUString>()), "reds");
    EXPECT_EQ((*pDragged)[DA::CommandType].get<sal_Int32>(), 1);
    EXPECT_FALSE(pDragged->has(DA::Connection));
    EXPECT_FALSE(m_xBrowser->existingConnectionFor(pQuery).is());
    EXPECT_TRUE(ModalScript::GetShown().empty());
    // Let go over the data source, which takes nothing.
    QvLBoxEntry* pSource = m_xBrowser->findDataSourceEntry(u"DbaseFruit");
    EXPECT_EQ(
        TransferableHelper::DropRunningDrag(&tree(), insideOf(tree(), pSource), DND_ACTION_COPY),
        DND_ACTION_NONE);

    EXPECT_FALSE(m_xBrowser->startEntryDrag(pSource));
    EXPECT_EQ(TransferableHelper::GetRunningDrag(), nullptr);
}

// A table is dragged with its data source's connection; the copy key copies the selected table
// or query and nothing for another entry.
TEST_F(BrowserTest, ADraggedTableCarriesItsConnectionAndTheCopyKeyCopiesObjectsOnly)
{
    open();
    QvLBoxEntry* pTable = m_xBrowser->findObjectEntry(u"SqliteFruit", u"fruit", 0);
    ASSERT_NE(pTable, nullptr);
    const qvx::ODataAccessDescriptor* pDragged = startDragOf(*m_xBrowser, pTable);
    ASSERT_NE(pDragged, nullptr);
    using DA = qvx::DataAccessDescriptorProperty;
    EXPECT_EQ((*pDragged)[DA::CommandType].get<sal_Int32>(), 0);
    ASSERT_TRUE(m_xBrowser->existingConnectionFor(pTable).is());
    EXPECT_EQ((*pDragged)[DA::Connection].get<orv::Reference<qdbc::XConnection>>(),
              m_xBrowser->existingConnectionFor(pTable));
    TransferableHelper::DropRunningDrag(&tree(), Point(-10, -10), DND_ACTION_COPY);

    QvLBoxEntry* pQuery = m_xBrowser->findObjectEntry(u"DbaseFruit", u"reds", 1);
    QvLBoxEntry* pSource = m_xBrowser->findDataSourceEntry(u"DbaseFruit");
    ASSERT_NE(pQuery, nullptr);
    // The copy key copies the selected query (selected as a click selects), and nothing for a
    // selected data source.
    tree().GrabFocus();
    tree().Select(pQuery);
    tree().SelectHdl();
    key(KEY_C, KEY_MOD1);
    const std::vector<sal_uInt32> aQueryFormats{QOT_FORMAT_RTF, QOT_FORMATSTR_ID_HTML,
                                                QOT_FORMATSTR_ID_HTML_SIMPLE,
                                                QOT_FORMATSTR_ID_DBACCESS_QUERY};
    EXPECT_EQ(TransferableDataHelper::CreateFromSystemClipboard(&tree()).GetFormats(),
              aQueryFormats);
    tree().Select(pQuery, false);
    tree().DeselectHdl();
    tree().Select(pSource);
    tree().SelectHdl();
    key(KEY_C, KEY_MOD1);
    EXPECT_EQ(TransferableDataHelper::CreateFromSystemClipboard(&tree()).GetFormats(),
              aQueryFormats);
}

// Only the tables of a document that can be written take a drop, and only of data that can
// become a table: rich text, HTML or a table.
TEST_F(BrowserTest, OnlyTheTablesOfAWritableDocumentTakeTableData)
{
    open();
    QvLBoxEntry* pTable = m_xBrowser->findObjectEntry(u"DbaseFruit", u"fruit", 0);
    ASSERT_NE(pTable, nullptr);
    QvLBoxEntry* pTables = pTable->GetParent();
    QvLBoxEntry* pSource = pTables->GetParent();
    QvLBoxEntry* pQueries = m_xBrowser->findObjectEntry(u"DbaseFruit", u"reds", 1)->GetParent();
    struct Case
    {
        const char* pWhat;
        QvLBoxEntry* pEntry;
        std::vector<sal_uInt32> aFormats;
        sal_Int8 nAnswer;
    };
    const Case aCases[] = {
        {"HTML on the tables", pTables, {QOT_FORMATSTR_ID_HTML}, DND_ACTION_COPY},
        {"simple HTML", pTables, {QOT_FORMATSTR_ID_HTML_SIMPLE}, DND_ACTION_COPY},
        {"rich text", pTables, {QOT_FORMAT_RTF}, DND_ACTION_COPY},
        {"a table", pTables, {QOT_FORMATSTR_ID_DBACCESS_TABLE}, DND_ACTION_COPY},
        {"a query alone", pTables, {QOT_FORMATSTR_ID_DBACCESS_QUERY}, DND_ACTION_NONE},
        {"a command alone", pTables, {QOT_FORMATSTR_ID_DBACCESS_COMMAND}, DND_ACTION_NONE},
        {"text", pTables, {QOT_FORMAT_STRING}, DND_ACTION_NONE},
        {"text and HTML", pTables, {QOT_FORMAT_STRING, QOT_FORMATSTR_ID_HTML}, DND_ACTION_COPY},
        {"HTML on the queries", pQueries, {QOT_FORMATSTR_ID_HTML}, DND_ACTION_NONE},
        {"a table on the source", pSource, {QOT_FORMATSTR_ID_DBACCESS_TABLE}, DND_ACTION_NONE},
        {"a table on a table", pTable, {QOT_FORMATSTR_ID_DBACCESS_TABLE}, DND_ACTION_NONE},
        {"nowhere", nullptr, {QOT_FORMATSTR_ID_HTML}, DND_ACTION_NONE},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        EXPECT_EQ(checkDropAt(*m_xBrowser, c.pEntry ? insideOf(tree(), c.pEntry) : Point(5, 290),
                              c.aFormats),
                  c.nAnswer);
    }
    // Once its document is closed, it can be written no more.
    m_xBrowser->getDatabaseContext()->getDocument(u"DbaseFruit")->close();
    EXPECT_EQ(checkDropAt(*m_xBrowser, insideOf(tree(), pTables), {QOT_FORMATSTR_ID_HTML}),
              DND_ACTION_NONE);
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

// The tables of a source that cannot connect take nothing; the failure is shown.
TEST_F(BrowserTest, TheTablesOfASourceThatCannotConnectTakeNothing)
{
    open();
    QvLBoxEntry* pSource = m_xBrowser->findDataSourceEntry(u"DbaseFruit");
    ASSERT_NE(pSource, nullptr);
    tree().Expand(pSource);
    std::filesystem::remove_all(m_sDir + "/dbase");
    ModalScript::PushAnswer(RET_OK);
    EXPECT_EQ(
        checkDropAt(*m_xBrowser, insideOf(tree(), pSource->GetChild(1)), {QOT_FORMATSTR_ID_HTML}),
        DND_ACTION_NONE);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aKind), "ErrorBox");
}

// A table dropped on the tables of another source is carried out after the drop returned; a
// second drop before that replaces the first, and only it is carried out: the copy-table
// wizard opens once, for the query, and its cancel copies nothing; the dropped data is let go
// either way.
TEST_F(BrowserTest, ADropOnTheTreeIsCarriedOutLaterAndOnlyTheLastOne)
{
    open();
    QvLBoxEntry* pSqlite = m_xBrowser->findObjectEntry(u"SqliteFruit", u"fruit", 0);
    QvLBoxEntry* pDbaseTables =
        m_xBrowser->findObjectEntry(u"DbaseFruit", u"fruit", 0)->GetParent();
    QvLBoxEntry* pFlatTables = m_xBrowser->findObjectEntry(u"FlatFruit", u"fruit", 0)->GetParent();
    QvLBoxEntry* pQuery = m_xBrowser->findObjectEntry(u"DbaseFruit", u"reds", 1);

    ASSERT_TRUE(m_xBrowser->startEntryDrag(pSqlite));
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&tree(), insideOf(tree(), pDbaseTables),
                                                  DND_ACTION_COPY),
              DND_ACTION_COPY);
    using DA = qvx::DataAccessDescriptorProperty;
    ASSERT_TRUE(m_xBrowser->isDropPending());
    EXPECT_EQ(m_xBrowser->getDropDescriptor().pDroppedAt, pDbaseTables);
    EXPECT_EQ(utf8(m_xBrowser->getDropDescriptor().aDroppedData[DA::DataSource].get<OUString>()),
              "SqliteFruit");

    ASSERT_TRUE(m_xBrowser->startEntryDrag(pQuery));
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&tree(), insideOf(tree(), pFlatTables),
                                                  DND_ACTION_COPY),
              DND_ACTION_COPY);
    EXPECT_EQ(m_xBrowser->getDropDescriptor().pDroppedAt, pFlatTables);
    EXPECT_EQ(utf8(m_xBrowser->getDropDescriptor().aDroppedData[DA::Command].get<OUString>()),
              "reds");
    EXPECT_TRUE(ModalScript::GetShown().empty()) << "nothing is shown while the drop runs";

    OUString aProposed;
    DialogScript::Push(
        [&aProposed](Dialog& rDialog)
        {
            aProposed = dynamic_cast<dared::OCopyTableWizard&>(rDialog).destinationName();
            rDialog.EndDialog(RET_CANCEL);
        });
    settle();
    EXPECT_FALSE(m_xBrowser->isDropPending());
    EXPECT_TRUE(m_xBrowser->getDropDescriptor().aDroppedData.empty());
    EXPECT_EQ(DialogScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(aProposed), "reds");
    EXPECT_TRUE(ModalScript::GetShown().empty());
    EXPECT_FALSE(std::filesystem::exists(m_sDir + "/flat/reds.csv"));
}

// A table dropped, or copied and pasted, on the tables of another source and confirmed in the
// copy-table wizard under a new name arrives there with its rows, as dbfread reads the new
// dBASE file.
TEST_F(BrowserTest, ADroppedOrPastedTableIsCopiedThroughTheWizard)
{
    for (const bool bPaste : {false, true})
    {
        SCOPED_TRACE(bPaste ? "pasted" : "dropped");
        const std::string aName = bPaste ? "pasted" : "dropped";
        open();
        QvLBoxEntry* pSqlite = m_xBrowser->findObjectEntry(u"SqliteFruit", u"fruit", 0);
        QvLBoxEntry* pDbaseTables =
            m_xBrowser->findObjectEntry(u"DbaseFruit", u"fruit", 0)->GetParent();
        DialogScript::Push(
            [aName](Dialog& rDialog)
            {
                auto& rWizard = dynamic_cast<dared::OCopyTableWizard&>(rDialog);
                dynamic_cast<dared::OCopyTable*>(
                    rWizard.page(dared::OCopyTableWizard::PAGE_OPTIONS))
                    ->nameEdit()
                    .SetText(ou(aName));
                rWizard.finishButton().Click();
            });
        ModalScript::SetHandler([](const ModalRecord&) { return short(RET_OK); });
        DialogScript::PushResult(RET_NO); // no key column, should the wizard ask
        if (bPaste)
        {
            tree().GrabFocus();
            tree().Select(pSqlite);
            tree().SelectHdl();
            key(KEY_C, KEY_MOD1);
            tree().Select(pSqlite, false);
            tree().DeselectHdl();
            tree().Select(pDbaseTables);
            tree().SelectHdl();
            key(KEY_V, KEY_MOD1);
        }
        else
        {
            ASSERT_TRUE(m_xBrowser->startEntryDrag(pSqlite));
            ASSERT_EQ(TransferableHelper::DropRunningDrag(&tree(), insideOf(tree(), pDbaseTables),
                                                          DND_ACTION_COPY),
                      DND_ACTION_COPY);
        }
        settle();
        DialogScript::Reset();
        for (const auto& r : ModalScript::GetShown())
            ADD_FAILURE() << utf8(r.aMessage);
        // The open tables list the new one.
        const Strings aTables = childTexts(pDbaseTables);
        EXPECT_NE(std::find(aTables.begin(), aTables.end(), aName), aTables.end());
        std::string out;
        EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c",
                                 "import dbfread, sys\n"
                                 "for r in dbfread.DBF(sys.argv[1]):\n"
                                 "  print('%d|%s|%s' % (r['ID'], r['NAME'], r['COLOR']))\n",
                                 m_sDir + "/dbase/" + aName + ".dbf"},
                                &out),
                  0)
            << "install python3-dbfread: " << out;
        EXPECT_EQ(linesOf(out), readBySqlite());
    }
}

// Open containers follow what is changed elsewhere: a query stored and removed through the
// data source, a table dropped through the connection's catalog (the table shown then goes
// from the grid as well).
TEST_F(BrowserTest, OpenContainersFollowObjectsMadeAndDroppedElsewhere)
{
    open();
    QvLBoxEntry* pQueries = m_xBrowser->findObjectEntry(u"DbaseFruit", u"reds", 1)->GetParent();
    const Strings aQueries = childTexts(pQueries);
    ASSERT_EQ(aQueries, (Strings{"bycolor", "reds"}));
    const rtl::Reference<dataaccess::ODataSource> xSource =
        m_xBrowser->getDatabaseContext()->getByName(u"DbaseFruit");
    xSource->setQuery(u"all", {u"SELECT * FROM fruit", true});
    EXPECT_EQ(childTexts(pQueries), (Strings{"all", "bycolor", "reds"}));
    xSource->removeQuery(u"reds");
    EXPECT_EQ(childTexts(pQueries), (Strings{"all", "bycolor"}));

    QvLBoxEntry* pFruit = m_xBrowser->findObjectEntry(u"DbaseFruit", u"fruit", 0);
    QvLBoxEntry* pTables = pFruit->GetParent();
    tree().Select(pFruit);
    tree().SelectHdl();
    settle();
    ASSERT_EQ(m_xBrowser->getCurrentEntry(), pFruit);
    const orv::Reference<qdbcx::XTablesSupplier> xSupplier(
        m_xBrowser->existingConnectionFor(pTables), orv::QUERY_THROW);
    orv::Reference<qdbcx::XDrop>(xSupplier->getTables(), orv::QUERY_THROW)->dropByName(u"fruit");
    EXPECT_EQ(childTexts(pTables), (Strings{"empty"}));
    EXPECT_EQ(m_xBrowser->getCurrentEntry(), nullptr);
    EXPECT_TRUE(ModalScript::GetShown().empty());

    // A container closed with its connection listens no more.
    QvLBoxEntry* pSource = pTables->GetParent();
    m_xBrowser->collapseDataSource(pSource, true);
    xSource->setQuery(u"later", {u"SELECT 1", true});
    EXPECT_EQ(pSource->GetChild(0)->GetChildCount(), 0u);
}

// The tree's Registered Databases lists the office's registrations and changes them: one
// deleted (its document stays), one made new from a document chosen in the file picker (a
// taken name and a missing document refused with their reasons), one renamed. The tree then
// shows the registrations as they are, in their order.
TEST_F(BrowserTest, RegisteredDatabasesAreChangedFromTheTree)
{
    open();
    ASSERT_TRUE(m_xBrowser->isCommandEnabled(dared::QbaTableQueryBrowser::ID_TREE_ADMINISTRATE));
    pickTable(u"FlatFruit", u"fruit");
    const std::string aDocument = m_sDir + "/DbaseFruit.odb";
    std::filesystem::copy_file(aDocument, m_sDir + "/Copy.odb");
    Strings aListed;
    std::string aLocation;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rList = dynamic_cast<dared::ORegisteredDatabasesDialog&>(rDialog);
            for (sal_uInt16 i = 0; i < rList.list().GetEntryCount(); ++i)
                aListed.push_back(utf8(rList.list().GetEntry(i)));
            rList.list().SelectEntry(u"DbaseFruit");
            rList.list().Select();
            aLocation = utf8(rList.locationText().GetText());
            rList.list().SelectEntry(u"FlatFruit");
            rList.list().Select();
            rList.deleteButton().Click();
            rList.newButton().Click();
            rList.list().SelectEntry(u"SqliteFruit");
            rList.list().Select();
            rList.editButton().Click();
            rList.closeButton().Click();
        });
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rNew = dynamic_cast<dared::ODatabaseRegistrationDialog&>(rDialog);
            qfx2::FileDialogHelper::PushScriptedChoice(ou(m_sDir + "/Copy.odb"));
            rNew.browseButton().Click();
            EXPECT_EQ(utf8(rNew.nameField().GetText()), "Copy") << "named after its document";
            rNew.nameField().SetText(u"DbaseFruit");
            rNew.okButton().Click();
            rNew.nameField().SetText(u"Another");
            rNew.locationField().SetText(ou(m_sDir + "/missing.odb"));
            rNew.okButton().Click();
            rNew.locationField().SetText(ou(m_sDir + "/Copy.odb"));
            rNew.okButton().Click();
        });
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto& rEdit = dynamic_cast<dared::ODatabaseRegistrationDialog&>(rDialog);
            EXPECT_EQ(utf8(rEdit.nameField().GetText()), "SqliteFruit");
            rEdit.nameField().SetText(u"Zucchini");
            rEdit.okButton().Click();
        });
    ModalScript::SetHandler([](const ModalRecord&) { return short(RET_OK); });
    m_xBrowser->executeChecked(dared::QbaTableQueryBrowser::ID_TREE_ADMINISTRATE, {});
    settle();
    EXPECT_FALSE(DialogScript::HasPending());
    DialogScript::Reset();
    EXPECT_EQ(aListed, (Strings{"DbaseFruit", "FlatFruit", "SqliteFruit"}));
    EXPECT_EQ(aLocation, aDocument);
    Strings aRefusals;
    for (const ModalRecord& r : ModalScript::GetShown())
        aRefusals.push_back(utf8(r.aMessage));
    EXPECT_EQ(aRefusals,
              (Strings{"A database named \"DbaseFruit\" is registered already.",
                       "There is no database document at \"" + m_sDir + "/missing.odb\"."}));

    Strings aRoots;
    for (sal_uInt32 i = 0; QvLBoxEntry* p = tree().GetEntry(nullptr, i); ++i)
        aRoots.push_back(utf8(p->GetText()));
    EXPECT_EQ(aRoots, (Strings{"Another", "DbaseFruit", "Zucchini"}));
    EXPECT_EQ(m_xBrowser->getCurrentEntry(), nullptr) << "the table shown went with its source";
    EXPECT_TRUE(std::filesystem::exists(m_sDir + "/FlatFruit.odb"));
    dataaccess::ODatabaseContext& rContext = *m_pDatabases;
    EXPECT_FALSE(rContext.hasRegisteredDatabase(u"FlatFruit"));
    EXPECT_FALSE(rContext.hasRegisteredDatabase(u"SqliteFruit"));
    EXPECT_EQ(utf8(rContext.getDatabaseLocation(u"Another")),
              utf8(fileUrlOf(m_sDir + "/Copy.odb")));
    EXPECT_EQ(utf8(rContext.getDatabaseLocation(u"Zucchini")),
              utf8(fileUrlOf(m_sDir + "/SqliteFruit.odb")));
    // The renamed source is shown over its document as before.
    EXPECT_NE(m_xBrowser->findObjectEntry(u"Zucchini", u"fruit", 0), nullptr);

    // The fixture's registrations as it made them, for its end.
    rContext.revokeDatabaseLocation(u"Another");
    rContext.revokeDatabaseLocation(u"Zucchini");
    rContext.registerDatabaseLocation(u"FlatFruit", fileUrlOf(m_sDir + "/FlatFruit.odb"));
    rContext.registerDatabaseLocation(u"SqliteFruit", fileUrlOf(m_sDir + "/SqliteFruit.odb"));
}

// A database registered or taken out elsewhere while the browser is open (the database
// wizard of another window, through a context of its own) shows in the tree at once, in the
// order of the locale; a source revoked while its table is shown takes the rows along and
// closes its connection. Activating the window again changes nothing more.
TEST_F(BrowserTest, RegistrationsMadeElsewhereShowAtOnce)
{
    open();
    pickTable(u"FlatFruit", u"fruit");
    QvLBoxEntry* pShown = m_xBrowser->getCurrentEntry();
    ASSERT_NE(pShown, nullptr);
    const orv::Reference<qdbc::XConnection> xConnection = m_xBrowser->existingConnectionFor(pShown);
    ASSERT_TRUE(xConnection.is());
    auto roots = [&]
    {
        Strings a;
        for (sal_uInt32 i = 0; QvLBoxEntry* p = tree().GetEntry(nullptr, i); ++i)
            a.push_back(utf8(p->GetText()));
        return a;
    };
    // Code units would put the lower case name after every capital.
    m_pDatabases->registerDatabaseLocation(u"basket", fileUrlOf(m_sDir + "/DbaseFruit.odb"));
    EXPECT_EQ(roots(), (Strings{"basket", "DbaseFruit", "FlatFruit", "SqliteFruit"}));
    m_pDatabases->revokeDatabaseLocation(u"FlatFruit");
    EXPECT_EQ(roots(), (Strings{"basket", "DbaseFruit", "SqliteFruit"}));
    EXPECT_EQ(m_xBrowser->getCurrentEntry(), nullptr);
    EXPECT_EQ(m_xBrowser->getRowSet()->getColumnCount(), 0);
    EXPECT_TRUE(xConnection->isClosed());
    frame::FrameActionEvent aEvent;
    aEvent.Frame = m_xFrame.get();
    aEvent.Action = frame::FrameAction_FRAME_ACTIVATED;
    m_xBrowser->frameAction(aEvent);
    EXPECT_EQ(roots(), (Strings{"basket", "DbaseFruit", "SqliteFruit"}));
    // The fixture's registrations as it made them, for its end.
    m_pDatabases->revokeDatabaseLocation(u"basket");
    m_pDatabases->registerDatabaseLocation(u"FlatFruit", fileUrlOf(m_sDir + "/FlatFruit.odb"));
}

namespace
{
// The view of a document in the frame a browser's frame lies in.
class DocumentView : public cppo::WeakImplHelper<frame::XController>
{
public:
    explicit DocumentView(const orv::Reference<frame::XModel>& xModel) : m_xModel(xModel) {}
    orv::Reference<frame::XModel> getModel() override { return m_xModel; }
    orv::Reference<frame::XFrame> getFrame() override { return {}; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }

private:
    orv::Reference<frame::XModel> m_xModel;
};
} // namespace

// A browser in a frame of a database document's window shows that document's data source
// alone, without being told its name, and no registration made meanwhile joins it.
TEST_F(BrowserTest, ABrowserInADatabaseWindowShowsOnlyItsDocumentsSource)
{
    const rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
        m_pDatabases->getDocument(u"SqliteFruit");
    rtl::Reference<quortest::TestFrame> xParent = new quortest::TestFrame(m_pContainer.get());
    xParent->m_xController = new DocumentView(xDocument.get());
    m_xFrame->m_xCreator = static_cast<frame::XWindowFrame*>(xParent.get());
    open();
    auto roots = [&]
    {
        Strings a;
        for (sal_uInt32 i = 0; QvLBoxEntry* p = tree().GetEntry(nullptr, i); ++i)
            a.push_back(utf8(p->GetText()));
        return a;
    };
    EXPECT_EQ(roots(), Strings{"SqliteFruit"});
    EXPECT_NE(m_xBrowser->findObjectEntry(u"SqliteFruit", u"fruit", 0), nullptr);
    m_pDatabases->registerDatabaseLocation(u"basket", fileUrlOf(m_sDir + "/DbaseFruit.odb"));
    EXPECT_EQ(roots(), Strings{"SqliteFruit"});
    m_pDatabases->revokeDatabaseLocation(u"basket");
    m_xBrowser->dispose();
    m_xBrowser.clear();
    m_xFrame->m_xCreator.clear();
}

// The entries' data goes: the connections are closed and no entry is shown.
TEST_F(BrowserTest, ClearingTheTreesDataReleasesItsConnections)
{
    open();
    pickTable(u"DbaseFruit", u"fruit");
    QvLBoxEntry* pTable = m_xBrowser->getCurrentEntry();
    ASSERT_NE(pTable, nullptr);
    const orv::Reference<qdbc::XConnection> xConnection = m_xBrowser->existingConnectionFor(pTable);
    ASSERT_TRUE(xConnection.is());
    m_xBrowser->unloadObject(false);
    m_xBrowser->clearTreeUserData();
    EXPECT_EQ(m_xBrowser->getCurrentEntry(), nullptr);
    EXPECT_FALSE(m_xBrowser->existingConnectionFor(pTable).is());
    EXPECT_TRUE(xConnection->isClosed());
    EXPECT_FALSE(pTable->IsBold());
}

// The document's user interface as a launcher asks it: the connection its objects open with.
class DocumentUI
    : public cppo::WeakImplHelper<com::tav::quor::qdb::application::XDatabaseDocumentUI>
{
public:
    explicit DocumentUI(const orv::Reference<qdbc::XConnection>& xConnection)
        : m_xConnection(xConnection)
    {
    }
    orv::Reference<qdbc::XDataSource> getDataSource() override { return {}; }
    bool isConnected() override { return m_xConnection.is(); }
    bool connect() override { return m_xConnection.is(); }
    orv::Reference<qdbc::XConnection> getActiveConnection() override { return m_xConnection; }
    orv::Reference<com::tav::quor::awt::XWindow> getApplicationMainWindow() override { return {}; }
    orv::Sequence<orv::Reference<lang::XComponent>> getSubComponents() override { return {}; }
    bool closeSubComponents() override { return true; }
    orv::Reference<lang::XComponent> loadComponent(sal_Int32, const OUString&, bool) override
    {
        return {};
    }
    orv::Reference<lang::XComponent>
    loadComponentWithArguments(sal_Int32, const OUString&, bool,
                               const orv::Sequence<beans::PropertyValue>&) override
    {
        return {};
    }

private:
    orv::Reference<qdbc::XConnection> m_xConnection;
};

// "Name=value" for each load argument, in order; a connection as "connection" or "none".
Strings describeArguments(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    Strings aOut;
    for (const beans::PropertyValue& r : rArgs)
    {
        OUString s;
        bool b = false;
        sal_Int32 n = 0;
        orv::Reference<qdbc::XConnection> xConnection;
        orv::Reference<qdbc::XDataSource> xSource;
        std::string v;
        if (r.Name == u"ActiveConnection")
            v = (r.Value >>= xConnection) && xConnection.is() ? "connection" : "none";
        else if (r.Name == u"DataSource")
            v = (r.Value >>= xSource) && xSource.is() ? "source" : "none";
        else if (r.Value >>= s)
            v = utf8(s);
        else if (r.Value >>= b)
            v = b ? "true" : "false";
        else if (r.Value >>= n)
            v = std::to_string(n);
        aOut.push_back(utf8(r.Name) + "=" + v);
    }
    return aOut;
}

// What each launcher passes to the controller it starts: the data source by name or object,
// the document's connection, and each kind's own arguments.
TEST_F(BrowserTest, LaunchersPassTheArgumentsOfTheirKindOfObject)
{
    const orv::Reference<qdbc::XConnection> xConnection =
        m_pDatabases->getByName(u"SqliteFruit")->getConnection(OUString(), OUString());
    ASSERT_TRUE(xConnection.is());
    const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI> xUI =
        new DocumentUI(xConnection);
    const orv::Reference<qdbc::XDataSource> xSource(m_pDatabases->getByName(u"SqliteFruit").get());
    const orv::Any aByName(OUString(u"SqliteFruit"));
    struct Case
    {
        std::unique_ptr<dared::DatabaseObjectView> pLauncher;
        orv::Any aSource;
        const char16_t* pName;
        const char* pURL;
        Strings aArgs;
    };
    Case aCases[] = {
        {std::make_unique<dared::ResultSetBrowser>(s_xORB, xUI, nullptr, true),
         aByName,
         u"fruit",
         ".component:DB/DataSourceBrowser",
         {"DataSourceName=SqliteFruit", "ActiveConnection=connection", "CommandType=0",
          "Command=fruit", "EnableBrowser=false",
          "UpdateCatalogName=", "UpdateSchemaName=", "UpdateTableName=fruit"}},
        {std::make_unique<dared::ResultSetBrowser>(s_xORB, nullptr, nullptr, false),
         orv::Any(xSource),
         u"reds",
         ".component:DB/DataSourceBrowser",
         {"DataSource=source", "ActiveConnection=none", "CommandType=1", "Command=reds",
          "EnableBrowser=false"}},
        {std::make_unique<dared::QueryDesigner>(s_xORB, xUI, nullptr, false, false),
         orv::Any(),
         u"",
         ".component:DB/QueryDesign",
         {"ActiveConnection=connection", "GraphicalDesign=true", "CommandType=1"}},
        {std::make_unique<dared::QueryDesigner>(s_xORB, nullptr, nullptr, true, true),
         aByName,
         u"v",
         ".component:DB/ViewDesign",
         {"DataSourceName=SqliteFruit", "ActiveConnection=none", "GraphicalDesign=false",
          "CommandType=0", "Command=v", "EscapeProcessing=false"}},
        {std::make_unique<dared::TableDesigner>(s_xORB, nullptr, nullptr),
         aByName,
         u"fruit",
         ".component:DB/TableDesign",
         {"DataSourceName=SqliteFruit", "ActiveConnection=none", "CurrentTable=fruit"}},
        {std::make_unique<dared::RelationDesigner>(s_xORB, nullptr, nullptr),
         aByName,
         u"",
         ".component:DB/RelationDesign",
         {"DataSourceName=SqliteFruit", "ActiveConnection=none"}},
        {std::make_unique<dared::ReportDesigner>(s_xORB, nullptr, nullptr),
         aByName,
         u"r",
         ".component:DB/ReportDesign",
         {"DataSourceName=SqliteFruit", "ActiveConnection=none"}},
    };
    for (Case& c : aCases)
    {
        SCOPED_TRACE(c.pURL);
        EXPECT_EQ(utf8(c.pLauncher->componentURL()), c.pURL);
        EXPECT_EQ(describeArguments(c.pLauncher->loadArguments(c.aSource, c.pName)), c.aArgs);
    }
}

// The result set browser's launcher opens the table in a top frame of its own made by the task
// creator: its window shows, the browser in it has the table's rows; a second open through the
// same launcher replaces the component in that frame; the caller's "CommandType" wins.
TEST_F(BrowserTest, ResultSetBrowserOpensTheTableInATopFrameOfItsOwn)
{
    dared::ResultSetBrowser aLauncher(s_xORB, nullptr, m_xFrame.get(), true);
    const orv::Reference<lang::XComponent> xOpened =
        aLauncher.openNamedObject(orv::Any(OUString(u"SqliteFruit")), u"fruit", {});
    ASSERT_TRUE(xOpened.is()) << utf8(aLauncher.lastFailure());
    settle();
    const orv::Reference<frame::XWindowFrame> xFrame(xOpened, orv::QUERY);
    ASSERT_TRUE(xFrame.is());
    EXPECT_TRUE(xFrame->isTop());
    EXPECT_EQ(xFrame->getCreator(), orv::Reference<orv::XInterface>(
                                        orv::Reference<frame::XFrame>(m_xFrame.get()), orv::QUERY));
    Window* pTop = ZAVOrvHelper::GetWindow(xFrame->getContainerWindow());
    ASSERT_NE(pTop, nullptr);
    EXPECT_TRUE(pTop->IsVisible());
    EXPECT_EQ(pTop->GetParent(), nullptr);
    // The window is titled after the object and its source, as the browser names them.
    EXPECT_EQ(utf8(pTop->GetText()), "fruit - SqliteFruit");
    auto* pBrowser = dynamic_cast<dared::QbaTableQueryBrowser*>(xFrame->getController().get());
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_EQ(pBrowser->getView()->GetParent(), pTop);
    const auto readRows = [](dared::QbaTableQueryBrowser* p)
    {
        // The rows counted are those read so far, as many as the grid shows: the last row
        // counts them all whatever the window's size.
        p->getRowSet()->last();
        sal_Int32 nRows = 0;
        OUString sCommand;
        p->getRowSet()->getPropertyValue(u"RowCount") >>= nRows;
        p->getRowSet()->getPropertyValue(u"Command") >>= sCommand;
        return utf8(sCommand) + " " + std::to_string(nRows);
    };
    EXPECT_EQ(readRows(pBrowser), "fruit " + std::to_string(ROWS));
    // Held, so that a new controller cannot take the disposed one's place in memory.
    const orv::Reference<frame::XController> xFirst = xFrame->getController();

    // The same frame again, now with a query of the document: the caller's type wins.
    const orv::Reference<lang::XComponent> xAgain = aLauncher.openNamedObject(
        orv::Any(OUString(u"DbaseFruit")), u"reds", {arg(u"CommandType", orv::Any(sal_Int32(1)))});
    ASSERT_TRUE(xAgain.is()) << utf8(aLauncher.lastFailure());
    EXPECT_EQ(xAgain, xOpened);
    settle();
    auto* pQuery = dynamic_cast<dared::QbaTableQueryBrowser*>(xFrame->getController().get());
    ASSERT_NE(pQuery, nullptr);
    EXPECT_NE(xFrame->getController(), xFirst);
    sal_Int32 nReds = 0;
    for (int i = 0; i < ROWS; ++i)
        nReds += fruitRow(size_t(i))[2] == "red";
    EXPECT_EQ(readRows(pQuery), "reds " + std::to_string(nReds));

    orv::Reference<util::XCloseable>(xOpened, orv::QUERY_THROW)->close(true);
    EXPECT_FALSE(xFrame->getController().is());
    EXPECT_FALSE(xFrame->getContainerWindow().is());
}

// Counts the top windows shown while it listens.
class ShownTopWindows
{
public:
    ShownTopWindows() { Application::AddEventListener(Link(this, &ShownTopWindows::event)); }
    ~ShownTopWindows() { Application::RemoveEventListener(Link(this, &ShownTopWindows::event)); }
    int count() const { return m_nShown; }

private:
    static long event(void* pThis, void* pData)
    {
        const auto* pEvent = static_cast<VclWindowEvent*>(pData);
        if (pEvent && pEvent->GetId() == VCLEVENT_WINDOW_SHOW && pEvent->GetWindow() &&
            !pEvent->GetWindow()->GetParent())
            ++static_cast<ShownTopWindows*>(pThis)->m_nShown;
        return 0;
    }
    int m_nShown = 0;
};

// A designer that is not installed opens nothing, says why, and leaves no window behind.
TEST_F(BrowserTest, ALauncherOfADesignerNotInstalledSaysSoAndLeavesNoWindow)
{
    dared::ReportDesigner aLauncher(s_xORB, nullptr, nullptr);
    const ShownTopWindows aShown;
    EXPECT_FALSE(aLauncher.openNewObject(nullptr).is());
    EXPECT_EQ(utf8(aLauncher.lastFailure()),
              "nothing opens .component:DB/ReportDesign (it is not installed)");
    EXPECT_EQ(aShown.count(), 0);
    dared::ResultSetBrowser aNoFactory(nullptr, nullptr, nullptr, true);
    EXPECT_FALSE(aNoFactory.openNamedObject(orv::Any(), u"fruit", {}).is());
    EXPECT_FALSE(aNoFactory.lastFailure().isEmpty());
}

// A connection that edits its tables in a dialog of its own: the table designer's launcher runs
// it and opens no frame.
class DialogEditor : public cppo::WeakImplHelper<com::tav::quor::ui::dialogs::XExecutableDialog>
{
public:
    void setTitle(const OUString&) override {}
    sal_Int16 execute() override
    {
        ++m_nRuns;
        return 1;
    }
    int m_nRuns = 0;
};

class EditingConnection
    : public quortest::StubConnection<com::tav::quor::qdb::application::XTableUIProvider>
{
public:
    explicit EditingConnection(const orv::Reference<orv::XInterface>& xEditor) : m_xEditor(xEditor)
    {
    }
    orv::Reference<com::tav::quor::graphic::XGraphic> getTableIcon(const OUString&,
                                                                   sal_Int32) override
    {
        return {};
    }
    orv::Reference<orv::XInterface>
    getTableEditor(const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI>&,
                   const OUString& rName) override
    {
        m_aAsked.push_back(utf8(rName));
        return m_xEditor;
    }
    orv::Reference<orv::XInterface> m_xEditor;
    Strings m_aAsked;
};

TEST_F(BrowserTest, TableDesignerRunsTheConnectionsOwnDialog)
{
    const rtl::Reference<DialogEditor> xDialog = new DialogEditor;
    const rtl::Reference<EditingConnection> xConnection =
        new EditingConnection(static_cast<cppo::OWeakObject*>(xDialog.get()));
    dared::TableDesigner aLauncher(
        s_xORB, new DocumentUI(orv::Reference<qdbc::XConnection>(xConnection.get())), nullptr);
    const ShownTopWindows aShown;
    EXPECT_FALSE(aLauncher.openNamedObject(orv::Any(), u"fruit", {}).is());
    EXPECT_EQ(xDialog->m_nRuns, 1);
    EXPECT_EQ(xConnection->m_aAsked, Strings{"fruit"});
    EXPECT_EQ(aShown.count(), 0);
}

} // namespace
