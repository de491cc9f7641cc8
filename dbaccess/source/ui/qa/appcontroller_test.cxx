// The database window's controller in a frame over a SQLite database reached through ODBC: the
// commands' states by category and selection, tables and queries renamed and deleted as a
// person would (the questions answered by the test), read back by sqlite3 and from the
// document file, and the designers it opened closed with the window.
#include <app/appcontroller.hxx>
#include <dlg/sqlmessage.hxx>
#include <app/appview.hxx>
#include <dlg/collectionview.hxx>
#include <dlg/tablefilter.hxx>
#include <browser/unodatbr.hxx>
#include <copytable/copytablewizard.hxx>
#include <copytable/wizardpages.hxx>

#include "staterecorder.hxx"
#include "replacedservice.hxx"
#include "controllerframe.hxx"
#include "odbcservers.hxx"
#include "dbfrontoffice.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/document/DocumentEvent.hxx>
#include <com/tav/quor/document/XDocumentEventBroadcaster.hxx>
#include <com/tav/quor/document/XEmbeddedScripts.hxx>
#include <com/tav/quor/document/XDocumentEventListener.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XTitle.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/qdb/XDocumentDataSource.hxx>
#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <com/tav/quor/ucb/XContentIdentifier.hxx>
#include <com/tav/quor/qdb/XOfficeDatabaseDocument.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <com/tav/quor/task/XJobExecutor.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/qdbc/XDataSource.hxx>
#include <app/databaseobjectview.hxx>
#include <com/tav/quor/view/XSelectionChangeListener.hxx>
#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/qdb/application/DatabaseObject.hxx>
#include <com/tav/quor/qdb/application/XDatabaseDocumentUI.hxx>
#include <com/tav/quor/qdb/application/NamedDatabaseObject.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/container/XContentEnumerationAccess.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/ui/ContextMenuExecuteEvent.hxx>
#include <com/tav/quor/ui/XContextMenuInterception.hxx>
#include <com/tav/quor/ui/XContextMenuInterceptor.hxx>
#include <appframe/uiconfig.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/documentcontainer.hxx>
#include <appframe/filedlghelper.hxx>
#include <guikit/button.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/lstbox.hxx>
#include <shapekit/dbaexchange.hxx>
#include <shapekit/pastedlg.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/split.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <itemstore/historyoptions.hxx>
#include <uitools/transfer.hxx>

#include <gtest/gtest.h>

#include <osl/file.hxx>

#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <thread>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace appcontrollertest
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
using rtl::OUString;
using Strings = std::vector<std::string>;
using dared::ElementCategory;
using dared::OApplicationController;
using quortest::arg;
using quortest::fileUrlOf;
using quortest::ou;
using quortest::utf8;

void settle()
{
    while (Application::AnyPendingEvents())
        Application::Reschedule(true);
}

class AppControllerTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("appcontroller", DATAACCESS_DEFAULTS_QCD,
                    {u"libodbcdrv.so", u"libdbfront.so", u"libdesktop.so", u"libreportmodel.so",
                     u"libstoragefactory.so", u"libreportxml.so", u"libsaxwriter.so",
                     u"libnumberformats.so", u"libdocservices.so", u"libreportjob.so",
                     u"libreportui.so", u"libtextdoc.so", u"libmysqldrv.so", u"libmailsend.so"});
        ASSERT_TRUE(s_xContext.is());
        s_sOdbc = useSqliteOdbc();
        ASSERT_FALSE(s_sOdbc.empty());
    }

    void SetUp() override
    {
        Application::ImplResetForTest();
        ModalScript::Reset();
        DialogScript::Reset();
        // What an earlier case copied is not there to paste.
        guikit::SystemClipboard::get()->setContents({}, {});
        m_sDir = s_pDir->file("case" + std::to_string(++s_nCase));
        std::filesystem::create_directories(m_sDir);
        m_sDb = m_sDir + "/shop.db";
        sqlite("CREATE TABLE fruit (ID INTEGER PRIMARY KEY, NAME VARCHAR(20));"
               "INSERT INTO fruit VALUES (1, 'apple');"
               "CREATE TABLE veg (ID INTEGER PRIMARY KEY); CREATE TABLE nuts (ID INTEGER);");
        const std::string aDsn = "shop" + std::to_string(s_nCase);
        addSqliteSource(aDsn, m_sDb);
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = ou("qdbc:odbc:" + aDsn);
        m_sURL = fileUrlOf(m_sDir + "/shop.odb");
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::createNew(s_xContext, m_sURL, aSettings);
        xDocument->getDataSource()->setQuery(u"cheap", {u"SELECT * FROM fruit", true});
        xDocument->getDataSource()->setQuery(u"green", {u"SELECT * FROM veg", true});
        xDocument->store();
        xDocument->close();

        m_pContainer = std::make_unique<WorkWindow>(nullptr);
        m_pContainer->SetPosSizePixel(Point(0, 0), Size(800, 600));
        m_pContainer->Show();
        m_xFrame = new quortest::TestFrame(m_pContainer.get());
    }

    void TearDown() override
    {
        close();
        m_pContainer.reset();
        ModalScript::Reset();
        Application::ImplResetForTest();
    }

    void close()
    {
        if (!m_xApp.is())
            return;
        m_xApp->dispose();
        m_xApp.clear();
        settle();
    }

    /** The window as the loader makes it, settled; unless told otherwise the person then
        chooses the tables, as most cases start there. */
    OApplicationController& open(bool bPreview = false, bool bTables = true)
    {
        attach(bPreview);
        settle();
        if (bTables)
            choose(dared::Tables);
        return *m_xApp;
    }

    /** The window attached to its frame; what it posted has not run yet. */
    OApplicationController& attach(bool bPreview = false)
    {
        close();
        m_xApp = new OApplicationController(s_xORB);
        std::vector<beans::PropertyValue> aArgs{
            arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get()))),
            arg(u"URL", orv::Any(m_sURL))};
        if (bPreview)
            aArgs.push_back(arg(u"Preview", orv::Any(true)));
        aArgs.insert(aArgs.end(), m_aMoreArgs.begin(), m_aMoreArgs.end());
        orv::Sequence<orv::Any> aSeq(sal_Int32(aArgs.size()));
        for (size_t i = 0; i < aArgs.size(); ++i)
            aSeq[sal_Int32(i)] <<= aArgs[i];
        m_xApp->initialize(aSeq);
        m_xApp->attachFrame(m_xFrame.get());
        m_xApp->getView()->SetPosSizePixel(Point(0, 0), Size(800, 600));
        return *m_xApp;
    }

    /** Given to the next windows besides the frame and the document. */
    std::vector<beans::PropertyValue> m_aMoreArgs;

    /** What the frame's layout manager was told since the last call. */
    Strings takeLayout() { return std::exchange(m_xFrame->m_xLayouter->m_aLog, {}); }

    /** The document of the window is made over a data source name the ODBC configuration
        does not know, with these queries: nothing connects. */
    void makeUnreachableDocument(const std::vector<std::pair<OUString, OUString>>& rQueries = {})
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:odbc:nosuchsource";
        m_sURL = fileUrlOf(m_sDir + "/nowhere.odb");
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::createNew(s_xContext, m_sURL, aSettings);
        for (const auto& [rName, rCommand] : rQueries)
            xDocument->getDataSource()->setQuery(rName, {rCommand, true});
        xDocument->store();
        xDocument->close();
    }

    dared::OApplicationView& view() { return *m_xApp->getContainer(); }

    void choose(ElementCategory eCategory)
    {
        view().swapWindow().chooseCategory(eCategory);
        settle();
    }

    void select(const Strings& rNames)
    {
        std::vector<OUString> aNames;
        for (const std::string& r : rNames)
            aNames.push_back(ou(r));
        view().selectEntriesByName(aNames);
        settle();
    }

    Strings listed() const
    {
        Strings aNames;
        dared::DBTreeListBox* pList = m_xApp->getContainer()->getVisibleList();
        for (QvLBoxEntry* p = pList ? pList->First() : nullptr; p; p = pList->Next(p))
            aNames.push_back(utf8(pList->GetEntryText(p)));
        return aNames;
    }

    /** The rows the preview shows, each its values joined by '|'; none without a preview. */
    Strings previewRows()
    {
        settle();
        Strings aRows;
        dared::OPreviewFrame* pFrame = view().tablePreviewFrame();
        if (!pFrame || !view().tablePreviewWindow().IsVisible())
            return aRows;
        auto* pBrowser = dynamic_cast<dared::QbaTableQueryBrowser*>(pFrame->getController().get());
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

    std::string sqlite(const std::string& rSql)
    {
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/sqlite3", "-cmd", ".timeout 20000", m_sDb, rSql}, &aOut),
                  0)
            << "install sqlite3: " << aOut;
        return aOut;
    }

    /** The queries the document file keeps, read by a document of its own. */
    Strings storedQueries()
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL, true);
        Strings aNames;
        for (const OUString& r : xDocument->getDataSource()->getQueryNames())
            aNames.push_back(utf8(r));
        xDocument->close();
        return aNames;
    }

    /** The reports the document file keeps, each folder's path ending in "/". */
    Strings storedReports()
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL, true);
        Strings aPaths;
        const dataaccess::DocumentDefinitions& rTree =
            xDocument->getDefinitions(dataaccess::DefinitionContainer::Reports);
        for (const OUString& r : rTree.allPaths())
            aPaths.push_back(utf8(r) + (rTree.find(r)->IsFolder ? "/" : ""));
        xDocument->close();
        return aPaths;
    }

    /** The forms the document file keeps, each folder's path ending in "/", as python3-odf
        reads them, each document with the storage it names. */
    Strings storedForms()
    {
        const char* pScript =
            "import sys\n"
            "from odf.opendocument import load\n"
            "from odf.namespaces import DBNS, XLINKNS\n"
            "def walk(n, path):\n"
            "  for c in n.childNodes:\n"
            "    if c.nodeType != c.ELEMENT_NODE: continue\n"
            "    if c.qname == (DBNS, 'component-collection'):\n"
            "      print(path + c.getAttrNS(DBNS, 'name') + '/')\n"
            "      walk(c, path + c.getAttrNS(DBNS, 'name') + '/')\n"
            "    elif c.qname == (DBNS, 'component'):\n"
            "      print(path + c.getAttrNS(DBNS, 'name'), c.getAttrNS(XLINKNS, 'href'))\n"
            "    elif c.qname[0] != DBNS or c.qname[1] == 'forms': walk(c, path)\n"
            "walk(load(sys.argv[1]).body, '')\n";
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, m_sDir + "/shop.odb"}, &aOut),
                  0)
            << "install python3-odf: " << aOut;
        Strings aLines;
        for (size_t nStart = 0, nEnd; (nEnd = aOut.find('\n', nStart)) != std::string::npos;
             nStart = nEnd + 1)
            aLines.push_back(aOut.substr(nStart, nEnd - nStart));
        return aLines;
    }

    /** A file of a form's storage as the document file keeps it (unzip). */
    std::string storedFile(const std::string& rEntry)
    {
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/unzip", "-p", m_sDir + "/shop.odb", rEntry}, &aOut), 0)
            << "install unzip: " << aOut;
        return aOut;
    }

    /** The folder "Orders" and the form "Entry" beside it, whose storage holds a content.xml
        with that text. */
    void addForms(const std::string& rContent)
    {
        namespace embed = com::tav::quor::embed;
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL);
        dataaccess::DocumentDefinitions& rForms =
            xDocument->getDefinitions(dataaccess::DefinitionContainer::Forms);
        rForms.insertFolder(u"", u"Orders");
        const OUString aStorage = rForms.insertDocument(u"", u"Entry");
        const orv::Reference<embed::XStorage> xForms =
            xDocument->getDocumentSubStorage(u"forms", embed::ElementModes::READWRITE);
        const orv::Reference<embed::XStorage> xForm =
            xForms->openStorageElement(aStorage, embed::ElementModes::READWRITE);
        const orv::Reference<com::tav::quor::io::XOutputStream> xOut =
            xForm
                ->openStreamElement(u"content.xml",
                                    embed::ElementModes::READWRITE | embed::ElementModes::TRUNCATE)
                ->getOutputStream();
        xOut->writeBytes(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(rContent.data()),
                                                 sal_Int32(rContent.size())));
        xOut->closeOutput();
        orv::Reference<com::tav::quor::embed::XTransactedObject>(xForm, orv::QUERY_THROW)->commit();
        orv::Reference<com::tav::quor::embed::XTransactedObject>(xForms, orv::QUERY_THROW)
            ->commit();
        xDocument->store();
        xDocument->close();
    }

    /** The form "Entry" keeps macros of its own: a Basic library in its storage. */
    void addFormWithMacros()
    {
        namespace embed = com::tav::quor::embed;
        addForms("<content/>");
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL);
        const orv::Reference<embed::XStorage> xForms =
            xDocument->getDocumentSubStorage(u"forms", embed::ElementModes::READWRITE);
        const orv::Sequence<OUString> aNames = xForms->getElementNames();
        ASSERT_EQ(aNames.getLength(), 1);
        const orv::Reference<embed::XStorage> xForm =
            xForms->openStorageElement(aNames[0], embed::ElementModes::READWRITE);
        const orv::Reference<embed::XStorage> xBasic =
            xForm->openStorageElement(u"Basic", embed::ElementModes::READWRITE);
        const std::string aLibraries = "<library:libraries/>";
        const orv::Reference<com::tav::quor::io::XOutputStream> xOut =
            xBasic
                ->openStreamElement(u"script-lc.xml",
                                    embed::ElementModes::READWRITE | embed::ElementModes::TRUNCATE)
                ->getOutputStream();
        xOut->writeBytes(orv::Sequence<sal_Int8>(
            reinterpret_cast<const sal_Int8*>(aLibraries.data()), sal_Int32(aLibraries.size())));
        xOut->closeOutput();
        for (const orv::Reference<embed::XStorage>& x : {xBasic, xForm, xForms})
            orv::Reference<embed::XTransactedObject>(x, orv::QUERY_THROW)->commit();
        xDocument->store();
        xDocument->close();
    }

    std::vector<sal_uInt32> clipboardFormats()
    {
        return TransferableDataHelper::CreateFromSystemClipboard(m_xApp->getView()).GetFormats();
    }

    /** A new report of the name made by New Report (the name asker answering it) over the
        table "fruit", saved by its designer; false when the designer did not open. */
    bool makeSavedReport(OApplicationController& rApp, const char16_t* pName)
    {
        rApp.setNameAsker([pName](ElementCategory, const OUString&) { return OUString(pName); });
        rApp.executeChecked(dared::ID_NEW_REPORT, {});
        settle();
        if (rApp.getSubComponents().getLength() != 1)
            return false;
        const orv::Reference<frame::XFrame> xFrame(rApp.getSubComponents()[0], orv::QUERY_THROW);
        const orv::Reference<com::tav::quor::report::XReportDefinition> xReport(
            xFrame->getController()->getModel(), orv::QUERY_THROW);
        xReport->setCommand(u"fruit");
        xReport->setCommandType(0);
        const orv::Reference<com::tav::quor::document::XStorageBasedDocument> xStored(
            xReport, orv::QUERY_THROW);
        xStored->storeToStorage(xStored->getDocumentStorage(), {});
        orv::Reference<com::tav::quor::embed::XTransactedObject>(xStored->getDocumentStorage(),
                                                                 orv::QUERY_THROW)
            ->commit();
        return true;
    }

    std::string zipEntries()
    {
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/unzip", "-Z1", m_sDir + "/shop.odb"}, &aOut), 0)
            << "install unzip: " << aOut;
        return aOut;
    }

    /** The container window gets a menu bar with the titles of the database window's. */
    void setMenuBar()
    {
        sal_uInt16 nId = 0;
        for (const char* p : {"~File", "~Edit", "~View", "~Insert", "~Tools"})
            m_aMenuBar.InsertItem(++nId, ou(p));
        m_pContainer->SetMenuBar(&m_aMenuBar);
    }

    void pressKey(sal_uInt16 nKey, sal_uInt16 nModifier)
    {
        Window::DispatchKeyInput(KeyEvent(0, KeyCode(nKey, nModifier)));
        settle();
    }

    static inline std::string s_sOdbc;
    static inline int s_nCase = 0;
    MenuBar m_aMenuBar; // outlives the container, which holds it
    std::string m_sDir;
    std::string m_sDb;
    OUString m_sURL;
    std::unique_ptr<WorkWindow> m_pContainer;
    rtl::Reference<quortest::TestFrame> m_xFrame;
    rtl::Reference<OApplicationController> m_xApp;
};

TEST_F(AppControllerTest, the_window_lists_the_tables_and_queries_by_category)
{
    OApplicationController& rApp = open();
    EXPECT_EQ(view().getActiveCategory(), dared::Tables);
    EXPECT_EQ(listed(), (Strings{"fruit", "nuts", "veg"}));
    EXPECT_EQ(utf8(view().listPane().getTitle()), "Tables");
    EXPECT_EQ(view().tasksWindow().tasks().size(), 3u);
    choose(dared::Queries);
    EXPECT_EQ(listed(), (Strings{"cheap", "green"}));
    EXPECT_EQ(utf8(view().tasksWindow().tasks().front().sCommand), ".orv:DBNewQuery");
    EXPECT_TRUE(rApp.isConnected());
    EXPECT_EQ(utf8(m_pContainer->GetText()), "shop.odb");
}

struct StateCase
{
    ElementCategory eCategory;
    Strings aSelected;
    bool bDelete, bRename, bOpen, bEdit, bSelectAll;
};

TEST_F(AppControllerTest, commands_follow_the_category_and_the_selection)
{
    const StateCase aCases[] = {
        {dared::Tables, {}, false, false, false, false, true},
        {dared::Tables, {"fruit"}, true, true, true, true, true},
        {dared::Tables, {"fruit", "veg"}, true, false, true, true, true},
        {dared::Tables, {"fruit", "nuts", "veg"}, true, false, true, true, false},
        {dared::Queries, {"cheap"}, true, true, true, true, true},
        {dared::Queries, {"cheap", "green"}, true, false, true, true, false},
        {dared::Forms, {}, false, false, false, false, false},
    };
    OApplicationController& rApp = open();
    for (const StateCase& c : aCases)
    {
        choose(c.eCategory);
        select(c.aSelected);
        SCOPED_TRACE(testing::Message() << int(c.eCategory) << " with " << c.aSelected.size());
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:DBDelete"), c.bDelete);
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:DBRename"), c.bRename);
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:DBOpen"), c.bOpen);
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:DBEdit"), c.bEdit);
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:SelectAll"), c.bSelectAll);
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:Copy"), c.bOpen);
        // The per-category commands answer for their own category only.
        EXPECT_EQ(rApp.isCommandEnabled(dared::ID_TABLE_DELETE),
                  c.eCategory == dared::Tables && c.bDelete);
        EXPECT_EQ(rApp.isCommandEnabled(dared::ID_QUERY_RENAME),
                  c.eCategory == dared::Queries && c.bRename);
    }
    EXPECT_TRUE(rApp.isCommandEnabled(u".orv:DBStatusDBName"));
    EXPECT_FALSE(rApp.isCommandEnabled(u".orv:DBMigrateScripts"));
}

TEST_F(AppControllerTest, view_commands_switch_sort_and_select)
{
    OApplicationController& rApp = open();
    rApp.executeChecked(dared::ID_SORT_DOWN, {});
    settle();
    EXPECT_EQ(listed(), (Strings{"veg", "nuts", "fruit"}));
    EXPECT_TRUE(rApp.isCommandChecked(dared::ID_SORT_DOWN));
    EXPECT_FALSE(rApp.isCommandChecked(dared::ID_SORT_UP));
    rApp.executeChecked(dared::ID_SELECT_ALL, {});
    settle();
    EXPECT_EQ(view().countSelectedEntries(), 3);
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_SELECT_ALL));
    rApp.executeChecked(dared::ID_SORT_UP, {});
    settle();
    EXPECT_EQ(listed(), (Strings{"fruit", "nuts", "veg"}));
    // The category commands switch through the chooser, later.
    rApp.executeChecked(dared::ID_VIEW_QUERIES, {});
    settle();
    EXPECT_EQ(view().getActiveCategory(), dared::Queries);
    EXPECT_TRUE(rApp.isCommandChecked(dared::ID_VIEW_QUERIES));
    EXPECT_FALSE(rApp.isCommandChecked(dared::ID_VIEW_TABLES));
    EXPECT_EQ(listed(), (Strings{"cheap", "green"}));
}

TEST_F(AppControllerTest, a_clicked_task_runs_its_command)
{
    OApplicationController& rApp = open();
    dared::OCreationList& rTasks = view().tasksWindow().taskList();
    QvLBoxEntry* pFirst = rTasks.First();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(utf8(GetNonMnemonicString(rTasks.GetEntryText(pFirst))),
              "Create Table in Design View...");
    const Point aAt = rTasks.GetEntryPosition(pFirst) + Point(4, 4);
    // A click with Ctrl runs nothing; a plain one opens the table designer.
    rTasks.MouseButtonDown(MouseEvent(aAt, 1, 0, MOUSE_LEFT, KEY_MOD1));
    rTasks.MouseButtonUp(MouseEvent(aAt, 1, 0, MOUSE_LEFT, KEY_MOD1));
    settle();
    EXPECT_TRUE(rApp.subComponents().empty());
    rTasks.MouseButtonDown(MouseEvent(aAt, 1, 0, MOUSE_LEFT, 0));
    rTasks.MouseButtonUp(MouseEvent(aAt, 1, 0, MOUSE_LEFT, 0));
    settle();
    ASSERT_EQ(rApp.subComponents().size(), 1u);
    EXPECT_EQ(rApp.subComponents().getOpened().front().eCategory, dared::Tables);
    EXPECT_EQ(utf8(view().tasksWindow().helpText().GetText()),
              "Create a table by naming its fields, their types and its key.");
}

// The icons' labels and the tasks' titles take letters the menu bar's titles leave them, each
// its own; the list shows the titles with them.
TEST_F(AppControllerTest, the_icons_and_tasks_take_the_letters_the_menu_bar_leaves)
{
    setMenuBar();
    OApplicationController& rApp = open();
    dared::OApplicationIconControl& rIcons = view().swapWindow().iconControl();
    Strings aLabels;
    for (int i = 0; i < 4; ++i)
        aLabels.push_back(utf8(rIcons.label(i)));
    EXPECT_EQ(aLabels, (Strings{"T~ables", "~Queries", "F~orms", "~Reports"}));
    struct TaskCase
    {
        ElementCategory eCategory;
        Strings aTitles;
    };
    const TaskCase aCases[] = {
        {dared::Tables,
         {"~Create Table in Design View...", "~Use Wizard to Create Table...", "Create Vie~w..."}},
        {dared::Queries,
         {"~Create Query in Design View...", "~Use Wizard to Create Query...",
          "Create Query in ~SQL View..."}},
        {dared::Forms, {"~Create Form in Design View...", "~Use Wizard to Create Form..."}},
    };
    for (const TaskCase& c : aCases)
    {
        choose(c.eCategory);
        Strings aTitles;
        for (const dared::CreationTask& rTask : view().tasksWindow().tasks())
            aTitles.push_back(utf8(rTask.sTitle));
        EXPECT_EQ(aTitles, c.aTitles);
        Strings aShown;
        dared::OCreationList& rList = view().tasksWindow().taskList();
        for (QvLBoxEntry* p = rList.First(); p; p = rList.Next(p))
            aShown.push_back(utf8(rList.GetEntryText(p)));
        EXPECT_EQ(aShown, c.aTitles);
    }
    // A menu bar taken again gives the icons letters anew and the tasks shown theirs.
    m_aMenuBar.InsertItem(6, u"~Query");
    rApp.takeMenuMnemonics();
    aLabels.clear();
    for (int i = 0; i < 4; ++i)
        aLabels.push_back(utf8(rIcons.label(i)));
    EXPECT_EQ(aLabels, (Strings{"T~ables", "Q~ueries", "F~orms", "~Reports"}));
    Strings aTitles;
    for (const dared::CreationTask& rTask : view().tasksWindow().tasks())
        aTitles.push_back(utf8(rTask.sTitle));
    EXPECT_EQ(aTitles,
              (Strings{"~Create Form in Design View...", "Use ~Wizard to Create Form..."}));
}

// Alt and an icon's letter chooses its category wherever the focus is in the view; with Ctrl or
// Shift as well, or without Alt, it is no mnemonic, and the menu bar's letters choose nothing.
// A list that had the focus hands it to the list shown.
TEST_F(AppControllerTest, alt_and_an_icons_letter_chooses_its_category)
{
    setMenuBar();
    open();
    struct KeyCase
    {
        sal_uInt16 nKey;
        sal_uInt16 nModifier;
        bool bFromList; // else from the icons
        ElementCategory eShown;
    };
    const KeyCase aCases[] = {
        {KEY_Q, KEY_MOD2, false, dared::Queries},
        {KEY_R, KEY_MOD1 | KEY_MOD2, false, dared::Queries},
        {KEY_R, KEY_SHIFT | KEY_MOD2, true, dared::Queries},
        {KEY_R, 0, false, dared::Queries},
        {KEY_R, KEY_MOD2, true, dared::Reports},
        {KEY_T, KEY_MOD2, true, dared::Reports},
        {KEY_O, KEY_MOD2, false, dared::Forms},
        {KEY_A, KEY_MOD2, true, dared::Tables},
    };
    for (const KeyCase& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.nKey << "+" << c.nModifier);
        if (c.bFromList && view().getVisibleList())
            view().getVisibleList()->GrabFocus();
        else
            view().swapWindow().iconControl().GrabFocus();
        pressKey(c.nKey, c.nModifier);
        EXPECT_EQ(view().swapWindow().getChosenCategory(), c.eShown);
        ASSERT_EQ(view().getVisibleList(), view().getList(c.eShown));
        // The focus of a list goes on to the list shown: keys to a hidden one would be lost.
        EXPECT_EQ(view().getVisibleList()->HasFocus(), c.bFromList);
    }
}

// Alt and a task's letter highlights the task and runs it; with Ctrl besides it runs nothing.
TEST_F(AppControllerTest, alt_and_a_tasks_letter_runs_the_task)
{
    setMenuBar();
    OApplicationController& rApp = open();
    view().swapWindow().iconControl().GrabFocus();
    pressKey(KEY_C, KEY_MOD1 | KEY_MOD2);
    EXPECT_TRUE(rApp.subComponents().empty());
    EXPECT_EQ(view().tasksWindow().taskList().FirstSelected(), nullptr);
    pressKey(KEY_C, KEY_MOD2);
    ASSERT_EQ(rApp.subComponents().size(), 1u);
    EXPECT_EQ(rApp.subComponents().getOpened().front().eCategory, dared::Tables);
    dared::OCreationList& rList = view().tasksWindow().taskList();
    ASSERT_NE(rList.FirstSelected(), nullptr);
    EXPECT_EQ(utf8(rList.GetEntryText(rList.FirstSelected())), "~Create Table in Design View...");
    EXPECT_EQ(utf8(view().tasksWindow().helpText().GetText()),
              "Create a table by naming its fields, their types and its key.");
}

TEST_F(AppControllerTest, a_window_opened_for_preview_disables_every_command)
{
    OApplicationController& rApp = open(true);
    for (const char16_t* pCommand : {u".orv:DBNewTable", u".orv:DBViewQueries",
                                     u".orv:DBRefreshTables", u".orv:DBStatusDBName"})
        EXPECT_FALSE(rApp.isCommandEnabled(OUString(pCommand))) << utf8(OUString(pCommand));
}

// A connection disposed by someone else is let go: the next table command connects again and
// works, and the list shows what the database has.
TEST_F(AppControllerTest, a_connection_disposed_from_outside_is_made_again)
{
    OApplicationController& rApp = open();
    ASSERT_TRUE(rApp.getActiveConnection().is());
    orv::Reference<com::tav::quor::lang::XComponent>(rApp.getActiveConnection(), orv::QUERY_THROW)
        ->dispose();
    settle();
    select({"veg"});
    EXPECT_TRUE(rApp.isCommandEnabled(dared::ID_RENAME));
    rApp.setNameAsker([](ElementCategory, const OUString&) { return OUString(u"greens"); });
    rApp.executeChecked(dared::ID_RENAME, {});
    settle();
    EXPECT_EQ(sqlite("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"),
              "fruit\ngreens\nnuts\n");
    Strings aListed = listed();
    std::sort(aListed.begin(), aListed.end());
    EXPECT_EQ(aListed, (Strings{"fruit", "greens", "nuts"}));
    ASSERT_TRUE(rApp.getActiveConnection().is());
    EXPECT_TRUE(rApp.getActiveConnection()->getMetaData().is());
}

// A document closed under its window (by a macro, say) takes the window along: the window is
// asked and its frame closed, and the window no longer names the document as its model.
TEST_F(AppControllerTest, a_document_closed_from_outside_closes_its_window)
{
    OApplicationController& rApp = open();
    const orv::Reference<com::tav::quor::qdb::XDocumentDataSource> xSource(rApp.getDataSource(),
                                                                           orv::QUERY);
    ASSERT_TRUE(xSource.is());
    const orv::Reference<com::tav::quor::lang::XComponent> xDocument(xSource->getDatabaseDocument(),
                                                                     orv::QUERY);
    ASSERT_TRUE(xDocument.is());
    EXPECT_TRUE(m_xFrame->m_aCloses.empty());
    xDocument->dispose();
    settle();
    EXPECT_EQ(m_xFrame->m_aCloses, std::vector<bool>{false});
    EXPECT_FALSE(rApp.getModel().is());
}

TEST_F(AppControllerTest, a_table_and_a_query_are_renamed)
{
    OApplicationController& rApp = open();
    std::vector<std::string> aAsked;
    std::vector<std::string> aAnswers{"fruit", "produce"};
    rApp.setNameAsker(
        [&](ElementCategory, const OUString& rOld)
        {
            aAsked.push_back(utf8(rOld));
            const std::string aNext = aAnswers.front();
            aAnswers.erase(aAnswers.begin());
            return ou(aNext);
        });
    // "veg" to "fruit" is refused (the name is taken, the error box is closed) and asked
    // again.
    ModalScript::PushAnswer(RET_OK);
    select({"veg"});
    rApp.executeChecked(dared::ID_RENAME, {});
    settle();
    EXPECT_EQ(aAsked, (Strings{"veg", "fruit"}));
    EXPECT_EQ(sqlite("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"),
              "fruit\nnuts\nproduce\n");
    EXPECT_EQ(listed(), (Strings{"fruit", "nuts", "produce"}));

    choose(dared::Queries);
    select({"green"});
    aAnswers = {"salad"};
    rApp.executeChecked(dared::ID_RENAME, {});
    settle();
    EXPECT_EQ(listed(), (Strings{"cheap", "salad"}));
    EXPECT_EQ(storedQueries(), (Strings{"cheap", "salad"}));
}

struct DeleteCase
{
    Strings aSelected;
    std::vector<short> aAnswers;
    std::string aTablesLeft;
    size_t nQuestions;
};

TEST_F(AppControllerTest, tables_are_dropped_after_the_question)
{
    // Yes per table, all for the rest, and no stopping the walk.
    const DeleteCase aCases[] = {
        {{"veg"}, {RET_YES}, "fruit\nnuts\n", 1},
        {{"fruit", "nuts", "veg"}, {RET_YES, RET_NO}, "nuts\nveg\n", 2},
        {{"fruit", "nuts", "veg"}, {10}, "", 1},
        {{"nuts"}, {RET_NO}, "fruit\nnuts\nveg\n", 1},
    };
    for (const DeleteCase& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.aSelected.size() << " selected");
        TearDown();
        SetUp();
        OApplicationController& rApp = open();
        select(c.aSelected);
        for (short nAnswer : c.aAnswers)
            ModalScript::PushAnswer(nAnswer);
        rApp.executeChecked(dared::ID_DELETE, {});
        settle();
        EXPECT_EQ(ModalScript::GetShown().size(), c.nQuestions);
        EXPECT_EQ(sqlite("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"),
                  c.aTablesLeft);
        EXPECT_EQ(listed().size(),
                  size_t(std::count(c.aTablesLeft.begin(), c.aTablesLeft.end(), '\n')));
    }
}

TEST_F(AppControllerTest, a_deleted_query_leaves_the_document)
{
    OApplicationController& rApp = open();
    choose(dared::Queries);
    select({"cheap"});
    ModalScript::PushAnswer(RET_YES);
    rApp.executeChecked(dared::ID_DELETE, {});
    settle();
    EXPECT_EQ(listed(), (Strings{"green"}));
    EXPECT_EQ(storedQueries(), (Strings{"green"}));
}

// A query renamed or deleted is written alone: a change of the document not saved yet (a
// table's row height) stays out of the file, so that "Don't Save" still discards it.
TEST_F(AppControllerTest, a_query_renamed_or_deleted_writes_nothing_else)
{
    struct Case
    {
        const char* what;
        sal_uInt16 nCommand;
        Strings aStored;
    };
    const Case aCases[] = {
        {"renamed", dared::ID_RENAME, {"cheap", "salad"}},
        {"deleted", dared::ID_DELETE, {"cheap"}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        OApplicationController& rApp = open();
        rtl::Reference<dataaccess::ODataSource> xSource(
            dynamic_cast<dataaccess::ODataSource*>(rApp.getDataSource().get()));
        ASSERT_TRUE(xSource.is());
        dataaccess::ObjectDisplaySettings aTall;
        aTall.RowHeight <<= sal_Int32(900);
        xSource->setDisplaySettings(dataaccess::DisplayedObject::Table, u"veg", aTall);
        rApp.setNameAsker([](ElementCategory, const OUString&) { return OUString(u"salad"); });
        ModalScript::PushAnswer(RET_YES);
        choose(dared::Queries);
        select({"green"});
        rApp.executeChecked(c.nCommand, {});
        settle();
        EXPECT_EQ(storedQueries(), c.aStored);
        rtl::Reference<dataaccess::ODatabaseDocument> xStored =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL, true);
        EXPECT_FALSE(xStored->getDataSource()
                         ->getDisplaySettings(dataaccess::DisplayedObject::Table, u"veg")
                         .RowHeight.hasValue());
        xStored->close();
    }
}

TEST_F(AppControllerTest, designers_close_with_the_window)
{
    OApplicationController& rApp = open();
    select({"fruit"});
    rApp.executeChecked(dared::ID_EDIT, {});
    settle();
    ASSERT_EQ(rApp.subComponents().size(), 1u);
    const dared::SubComponentManager::Opened aOpened = rApp.subComponents().getOpened().front();
    EXPECT_EQ(utf8(aOpened.sName), "fruit");
    EXPECT_EQ(aOpened.eMode, dared::ElementOpenMode::Design);
    // The same table in the same mode is brought to the front, not opened again.
    rApp.executeChecked(dared::ID_EDIT, {});
    settle();
    EXPECT_EQ(rApp.subComponents().size(), 1u);
    rApp.executeChecked(dared::ID_NEW_TABLE, {});
    settle();
    EXPECT_EQ(rApp.subComponents().size(), 2u);

    // A designer window closed by the person leaves the record.
    const dared::SubComponentManager::Opened aNew = rApp.subComponents().getOpened().back();
    orv::Reference<com::tav::quor::util::XCloseable>(aNew.xFrame, orv::QUERY_THROW)->close(true);
    settle();
    EXPECT_EQ(rApp.subComponents().size(), 1u);

    EXPECT_TRUE(rApp.suspend(true));
    settle();
    EXPECT_TRUE(rApp.subComponents().empty());
    EXPECT_FALSE(aOpened.xFrame->getController().is());
    // Their controllers went with them: none is left to ask about the connection that
    // closes with the window.
    EXPECT_TRUE(
        dynamic_cast<dared::OGenericOrvController&>(*aOpened.xController.get()).isDisposed());
    EXPECT_TRUE(dynamic_cast<dared::OGenericOrvController&>(*aNew.xController.get()).isDisposed());
}

TEST_F(AppControllerTest, an_activated_table_shows_its_rows)
{
    OApplicationController& rApp = open();
    select({"fruit"});
    EXPECT_TRUE(rApp.onEntryActivated());
    settle();
    ASSERT_EQ(rApp.subComponents().size(), 1u);
    const dared::SubComponentManager::Opened aOpened = rApp.subComponents().getOpened().front();
    EXPECT_EQ(aOpened.eMode, dared::ElementOpenMode::Browse);
    auto* pBrowser = dynamic_cast<dared::QbaTableQueryBrowser*>(aOpened.xController.get());
    ASSERT_NE(pBrowser, nullptr);
    sal_Int32 nRows = -1;
    OUString sCommand;
    pBrowser->getRowSet()->getPropertyValue(u"RowCount") >>= nRows;
    pBrowser->getRowSet()->getPropertyValue(u"Command") >>= sCommand;
    EXPECT_EQ(utf8(sCommand) + " " + std::to_string(nRows), "fruit 1");
}

// A document that does not open is said, and then the controller refuses to start: the loader
// shows no empty window for it.
TEST_F(AppControllerTest, a_missing_document_is_said_and_leaves_no_window)
{
    m_sURL = fileUrlOf(m_sDir + "/gone.odb");
    ModalScript::PushAnswer(RET_OK);
    close();
    m_xApp = new OApplicationController(s_xORB);
    orv::Sequence<orv::Any> aArgs{
        orv::Any(arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get())))),
        orv::Any(arg(u"URL", orv::Any(m_sURL)))};
    EXPECT_THROW(m_xApp->initialize(aArgs), orv::Exception);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    const std::string aMessage = utf8(ModalScript::GetShown().front().aMessage);
    EXPECT_NE(aMessage.find("gone.odb: "), std::string::npos) << aMessage;
    EXPECT_EQ(aMessage.find("SQL state"), std::string::npos) << "no SQL failure: " << aMessage;
    EXPECT_EQ(m_xApp->getView(), nullptr);
    EXPECT_FALSE(m_xApp->getDataSource().is());
    EXPECT_FALSE(std::filesystem::exists(m_sDir + "/gone.odb"));
}

TEST_F(AppControllerTest, a_refused_connection_is_said_and_creates_nothing)
{
    // A document over a data source name the ODBC configuration does not know.
    makeUnreachableDocument();
    ModalScript::PushAnswer(RET_OK);
    OApplicationController& rApp = open();
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    // What failed first, then the driver's reason.
    const std::string aMessage = utf8(ModalScript::GetShown().front().aMessage);
    EXPECT_EQ(
        aMessage.rfind(
            "The connection to the data source \"nowhere.odb\" could not be established.\n", 0),
        0u)
        << aMessage;
    EXPECT_NE(aMessage.find("SQL state: IM002"), std::string::npos) << aMessage;
    EXPECT_FALSE(rApp.isConnected());
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(rApp.isCommandEnabled(u".orv:DBNewTable"));
    EXPECT_FALSE(rApp.isCommandEnabled(u".orv:DBNewQuery"));
    // The document's own categories still open.
    choose(dared::Queries);
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(rApp.isCommandEnabled(u".orv:DBStatusDBName"));

    // Asked through the document's interface, connecting raises what failed and shows nothing.
    ModalScript::Reset();
    try
    {
        rApp.connect();
        ADD_FAILURE() << "a refused connection was reported as made";
    }
    catch (const com::tav::quor::qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.Message).rfind("The connection to the data source \"nowhere.odb\"", 0), 0u)
            << utf8(e.Message);
        com::tav::quor::qdbc::SQLException aReason;
        EXPECT_TRUE(e.NextException >>= aReason) << "the driver's reason follows";
    }
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(AppControllerTest, a_closed_designer_leaves_the_lists_read_again)
{
    OApplicationController& rApp = open();
    rApp.executeChecked(dared::ID_NEW_TABLE, {});
    settle();
    ASSERT_EQ(rApp.subComponents().size(), 1u);
    // What the designer would have saved; its window then closes.
    sqlite("CREATE TABLE apples (ID INTEGER);");
    const dared::SubComponentManager::Opened aOpened = rApp.subComponents().getOpened().front();
    orv::Reference<com::tav::quor::util::XCloseable>(aOpened.xFrame, orv::QUERY_THROW)->close(true);
    settle();
    EXPECT_EQ(listed(), (Strings{"apples", "fruit", "nuts", "veg"}));
}

// Nothing is settled between a change and the look at the list: it shows at once.
TEST_F(AppControllerTest, changes_made_elsewhere_show_in_the_lists_at_once)
{
    OApplicationController& rApp = open();
    rtl::Reference<dataaccess::ODataSource> xSource(
        dynamic_cast<dataaccess::ODataSource*>(rApp.getDataSource().get()));
    ASSERT_TRUE(xSource.is());
    choose(dared::Queries);
    xSource->setQuery(u"dear", {u"SELECT * FROM fruit WHERE ID > 1", true});
    EXPECT_EQ(listed(), (Strings{"cheap", "dear", "green"}));
    xSource->removeQuery(u"cheap");
    EXPECT_EQ(listed(), (Strings{"dear", "green"}));
    // A query replaced keeps its one entry; a new one in a list sorted the other way goes
    // to its place there.
    xSource->setQuery(u"green", {u"SELECT ID FROM veg", true});
    EXPECT_EQ(listed(), (Strings{"dear", "green"}));
    view().sortDescending();
    xSource->setQuery(u"fresh", {u"SELECT * FROM veg", true});
    EXPECT_EQ(listed(), (Strings{"green", "fresh", "dear"}));
    // The preview of the selected query follows its statement and goes with it.
    rApp.executeChecked(dared::ID_SHOW_DOC_PREVIEW, {});
    settle();
    select({"green"});
    xSource->setQuery(u"green", {u"SELECT NAME FROM fruit", true});
    EXPECT_EQ(previewRows(), (Strings{"apple"}));
    xSource->removeQuery(u"green");
    EXPECT_EQ(listed(), (Strings{"fresh", "dear"}));
    EXPECT_FALSE(view().tablePreviewWindow().IsVisible());
    EXPECT_TRUE(view().preview().lines().empty());
    rApp.executeChecked(dared::ID_DISABLE_PREVIEW, {});
    settle();

    // Reports changed in the document's container: a folder brings its content, a rename
    // and a move show, and the selection stays on what is still there.
    rtl::Reference<dataaccess::ODatabaseDocument> xDocument(
        dynamic_cast<dataaccess::ODatabaseDocument*>(xSource->getDatabaseDocument().get()));
    ASSERT_TRUE(xDocument.is());
    dataaccess::DocumentDefinitions& rReports =
        xDocument->getDefinitions(dataaccess::DefinitionContainer::Reports);
    choose(dared::Reports);
    rReports.insertFolder(u"", u"Sales");
    rReports.insertDocument(u"Sales", u"Monthly");
    rReports.insertDocument(u"Sales", u"Annual");
    // Sorted the other way (as the queries were left), a folder still shows its content.
    EXPECT_EQ(listed(), (Strings{"Sales", "Monthly", "Annual"}));
    view().sortAscending();
    EXPECT_EQ(listed(), (Strings{"Sales", "Annual", "Monthly"}));
    rReports.remove(u"Sales/Annual");
    rReports.rename(u"Sales/Monthly", u"Weekly");
    EXPECT_EQ(listed(), (Strings{"Sales", "Weekly"}));
    select({"Sales/Weekly"});
    rReports.move(u"Sales/Weekly", u"");
    EXPECT_EQ(listed(), (Strings{"Sales", "Weekly"}));
    select({"Weekly"});
    rReports.remove(u"Sales");
    EXPECT_EQ(listed(), (Strings{"Weekly"}));
    EXPECT_EQ(view().countSelectedEntries(), 1);
    // Forms not shown are laid when they are chosen.
    xDocument->getDefinitions(dataaccess::DefinitionContainer::Forms).insertDocument(u"", u"Entry");
    choose(dared::Forms);
    EXPECT_EQ(listed(), (Strings{"Entry"}));

    // A closed window hears nothing more: changes after it go on as usual.
    close();
    xSource->setQuery(u"late", {u"SELECT * FROM veg", true});
    rReports.insertDocument(u"", u"Late");
    EXPECT_TRUE(xSource->hasQuery(u"late"));
}

TEST_F(AppControllerTest, the_preview_shows_the_rows_of_the_selected_table_and_query)
{
    OApplicationController& rApp = open();
    rApp.executeChecked(dared::ID_SHOW_DOC_PREVIEW, {});
    settle();
    EXPECT_TRUE(view().isPreviewShown());
    select({"fruit"});
    EXPECT_EQ(previewRows(), (Strings{"1|apple"}));
    // The rows are looked at only: the browser is a preview, and takes no input.
    auto* pBrowser = dynamic_cast<dared::QbaTableQueryBrowser*>(
        view().tablePreviewFrame()->getController().get());
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_TRUE(pBrowser->isPreview());
    EXPECT_FALSE(view().tablePreviewWindow().IsInputEnabled());
    EXPECT_FALSE(view().preview().IsVisible());
    const Window* pRows = view().tablePreviewFrame()->componentWindow();
    ASSERT_NE(pRows, nullptr);
    EXPECT_EQ(pRows->GetSizePixel(), view().tablePreviewWindow().GetOutputSizePixel());
    select({"veg"});
    EXPECT_EQ(previewRows(), Strings{});
    EXPECT_TRUE(view().tablePreviewWindow().IsVisible());
    // A table previewed and dropped takes its rows along.
    ModalScript::PushAnswer(RET_YES);
    rApp.executeChecked(dared::ID_DELETE, {});
    settle();
    EXPECT_EQ(sqlite("SELECT count(*) FROM sqlite_master WHERE name = 'veg';"), "0\n");
    EXPECT_FALSE(view().tablePreviewWindow().IsVisible());
    EXPECT_EQ(view().tablePreviewFrame()->getController(), nullptr);
    choose(dared::Queries);
    EXPECT_FALSE(view().tablePreviewWindow().IsVisible());
    select({"cheap"});
    EXPECT_EQ(previewRows(), (Strings{"1|apple"}));
    // Two selected have no preview.
    select({"cheap", "green"});
    EXPECT_FALSE(view().tablePreviewWindow().IsVisible());
    EXPECT_EQ(view().tablePreviewFrame()->getController(), nullptr);
    select({"cheap"});
    rApp.executeChecked(dared::ID_DISABLE_PREVIEW, {});
    settle();
    EXPECT_FALSE(view().isPreviewShown());
    EXPECT_FALSE(view().tablePreviewWindow().IsVisible());
    EXPECT_EQ(view().tablePreviewFrame()->getController(), nullptr);
}

// Document information is a preview of forms and reports only: asked for elsewhere the preview
// goes off, and the controller hears of that mode. The mode shown already is switched to again
// only when forced, which reads the selection's preview anew.
TEST_F(AppControllerTest, document_information_elsewhere_turns_the_preview_off)
{
    using dared::PreviewKind;
    OApplicationController& rApp = open();
    view().setPreviewMode(PreviewKind::DocumentImage);
    select({"fruit"});
    ASSERT_EQ(previewRows(), (Strings{"1|apple"}));
    view().setPreviewMode(PreviewKind::DocumentInformation);
    settle();
    EXPECT_EQ(view().currentPreviewMode(), PreviewKind::NoPreview);
    EXPECT_FALSE(view().preview().IsVisible());
    EXPECT_FALSE(view().tablePreviewWindow().IsVisible());
    EXPECT_TRUE(view().preview().lines().empty());
    EXPECT_TRUE(view().previewMenu().IsItemChecked(dared::FEATURE_NO_PREVIEW));
    EXPECT_FALSE(view().previewMenu().IsItemChecked(dared::FEATURE_DOC_INFO_PREVIEW));
    EXPECT_EQ(utf8(view().previewToolBox().GetItemText(dared::FEATURE_NO_PREVIEW)), "None");
    EXPECT_TRUE(rApp.isCommandChecked(dared::ID_DISABLE_PREVIEW));
    EXPECT_FALSE(rApp.isCommandChecked(dared::ID_SHOW_DOC_INFO_PREVIEW));

    view().setPreviewMode(PreviewKind::DocumentImage);
    settle();
    view().showPreviewLines({u"stale"});
    view().setPreviewMode(PreviewKind::DocumentImage);
    ASSERT_EQ(view().preview().lines().size(), 1u);
    view().setPreviewMode(PreviewKind::DocumentImage, true);
    EXPECT_EQ(previewRows(), (Strings{"1|apple"}));
    EXPECT_TRUE(view().preview().lines().empty());

    choose(dared::Forms);
    view().swapWindow().iconControl().GrabFocus();
    settle();
    view().setPreviewMode(PreviewKind::DocumentInformation);
    settle();
    EXPECT_EQ(view().currentPreviewMode(), PreviewKind::DocumentInformation);
    EXPECT_TRUE(view().previewMenu().IsItemChecked(dared::FEATURE_DOC_INFO_PREVIEW));
    EXPECT_EQ(utf8(view().previewToolBox().GetItemText(dared::FEATURE_NO_PREVIEW)),
              "Document Information");
    EXPECT_TRUE(rApp.isCommandChecked(dared::ID_SHOW_DOC_INFO_PREVIEW));
}

// The preview tool box's arrow opens the modes' menu, the mode in use checked and document
// information offered only where it can be shown; the mode chosen switches the preview as the
// View menu does, and the item's text follows the mode however it was chosen.
TEST_F(AppControllerTest, the_preview_tool_box_menu_switches_the_mode)
{
    OApplicationController& rApp = open();
    ToolBox& rBox = view().previewToolBox();
    ASSERT_TRUE(rBox.IsVisible());
    struct MenuCase
    {
        ElementCategory eCategory;
        sal_uInt16 nChoice;
        std::vector<sal_uInt16> aOffered;
        sal_uInt16 nCheckedBefore;
        dared::PreviewKind eAfter;
        const char* pText;
    };
    const MenuCase aCases[] = {
        {dared::Tables, 0, {12254, 12259}, 12254, dared::PreviewKind::NoPreview, "None"},
        {dared::Tables,
         12259,
         {12254, 12259},
         12254,
         dared::PreviewKind::DocumentImage,
         "Document"},
        {dared::Reports,
         12258,
         {12254, 12259, 12258},
         12259,
         dared::PreviewKind::DocumentInformation,
         "Document Information"},
        {dared::Reports,
         12254,
         {12254, 12259, 12258},
         12258,
         dared::PreviewKind::NoPreview,
         "None"},
    };
    for (const MenuCase& c : aCases)
    {
        SCOPED_TRACE(c.pText);
        choose(c.eCategory);
        view().swapWindow().iconControl().GrabFocus();
        settle();
        std::vector<sal_uInt16> aOffered;
        sal_uInt16 nChecked = 0;
        bool bPressed = false;
        PopupMenu::SetScript(
            [&](PopupMenu& rMenu)
            {
                for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                {
                    aOffered.push_back(rMenu.GetItemId(i));
                    if (rMenu.IsItemChecked(rMenu.GetItemId(i)))
                        nChecked = rMenu.GetItemId(i);
                }
                bPressed = rBox.IsItemDown(dared::FEATURE_NO_PREVIEW);
                return c.nChoice;
            });
        // The item is as wide as its text: the arrow is at its right end.
        const Rectangle aItem = rBox.GetItemRect(dared::FEATURE_NO_PREVIEW);
        ASSERT_FALSE(aItem.IsEmpty());
        const Point aArrow(aItem.Right() - 3, aItem.Top() + aItem.GetHeight() / 2);
        rBox.MouseButtonDown(MouseEvent(aArrow, 1, 0, MOUSE_LEFT));
        PopupMenu::ResetScript();
        settle();
        EXPECT_EQ(aOffered, c.aOffered);
        EXPECT_EQ(nChecked, c.nCheckedBefore);
        EXPECT_TRUE(bPressed);
        EXPECT_FALSE(rBox.IsItemDown(dared::FEATURE_NO_PREVIEW));
        EXPECT_EQ(view().currentPreviewMode(), c.eAfter);
        EXPECT_EQ(utf8(rBox.GetItemText(dared::FEATURE_NO_PREVIEW)), c.pText);
    }
    // The View menu's choice shows on the tool box.
    rApp.executeChecked(dared::ID_SHOW_DOC_PREVIEW, {});
    settle();
    EXPECT_EQ(utf8(rBox.GetItemText(dared::FEATURE_NO_PREVIEW)), "Document");
    EXPECT_TRUE(view().previewMenu().IsItemChecked(dared::FEATURE_DOC_PREVIEW));
}

// Tab moves the focus from the category icons to the tasks, the preview's tool box and the
// list, Shift+Tab back; the view first gives it to the icons. Copy and paste may be asked for
// only while the focus is in the detail view, cut never.
TEST_F(AppControllerTest, tab_moves_the_focus_and_the_clipboard_test_follows_it)
{
    open();
    using Pane = dared::OApplicationView::FocusedPane;
    EXPECT_EQ(view().focusedPane(), Pane::NoPane);
    EXPECT_FALSE(view().canCopy() || view().canPaste() || view().canCut());
    view().GrabFocus();
    settle();
    Window* pIcons = &view().swapWindow().iconControl();
    Window* pTasks = &view().tasksWindow().taskList();
    Window* pBox = &view().previewToolBox();
    Window* pList = view().getVisibleList();
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(pIcons->HasFocus());
    struct FocusCase
    {
        sal_uInt16 nModifier;
        Window* pTo;
        Pane ePane;
    };
    const FocusCase aCases[] = {
        {0, pTasks, Pane::DetailPane},         {0, pBox, Pane::DetailPane},
        {0, pList, Pane::DetailPane},          {0, pIcons, Pane::CategoryPane},
        {KEY_SHIFT, pList, Pane::DetailPane},  {KEY_SHIFT, pBox, Pane::DetailPane},
        {KEY_SHIFT, pTasks, Pane::DetailPane}, {KEY_SHIFT, pIcons, Pane::CategoryPane},
    };
    for (const FocusCase& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << (&c - aCases));
        pressKey(KEY_TAB, c.nModifier);
        EXPECT_TRUE(c.pTo->HasFocus());
        EXPECT_EQ(view().focusedPane(), c.ePane);
        const bool bDetail = c.ePane == Pane::DetailPane;
        EXPECT_EQ(view().canCopy(), bDetail);
        EXPECT_EQ(view().canPaste(), bDetail);
        EXPECT_FALSE(view().canCut());
        EXPECT_TRUE(view().ownsFocus());
    }
    // The focus given to the view again goes back to the pane that had it.
    pressKey(KEY_TAB, KEY_SHIFT);
    ASSERT_TRUE(pList->HasFocus());
    view().GrabFocus();
    settle();
    EXPECT_TRUE(pList->HasFocus());
}

Rectangle placeOf(const Window& rWindow)
{
    return Rectangle(rWindow.GetPosPixel(), rWindow.GetSizePixel());
}

// The window's layout in dialog units of the application font, which this toolkit makes 1.5
// pixels across and 2 down: 3 units (5 and 6 pixels) around the border window, the category
// panel as wide as its icons or its title need, 3 units to the detail view, where the
// splitter starts 80 units (120 pixels) down and 3 units (5 pixels) high. An empty window
// places nothing.
TEST_F(AppControllerTest, the_window_is_laid_out_in_dialog_units_of_its_font)
{
    open();
    dared::OAppBorderWindow& rBorder = view().borderWindow();
    const long nSeparator = dared::ODataView::SEPARATOR_HEIGHT + 1;
    EXPECT_EQ(placeOf(rBorder),
              Rectangle(Point(5, nSeparator + 6), Size(800 - 10, 600 - nSeparator - 12)));
    const Size aInside = rBorder.GetOutputSizePixel();
    dared::OTitleWindow& rPanel = rBorder.categoryPanel();
    const long nPanel =
        std::max(rBorder.chooser().iconControl().entryBoxWidth() + 16, rPanel.getRequiredWidth());
    EXPECT_EQ(rPanel.getRequiredWidth(), rPanel.GetTextWidth(rPanel.getTitle()) + 36);
    EXPECT_EQ(placeOf(rPanel), Rectangle(Point(0, 0), Size(nPanel, aInside.Height())));
    dared::OApplicationDetailView& rDetail = rBorder.detailView();
    EXPECT_EQ(placeOf(rDetail), Rectangle(Point(nPanel + 5, 0),
                                          Size(aInside.Width() - nPanel - 5, aInside.Height())));
    const long nWidth = rDetail.GetOutputSizePixel().Width();
    const long nHeight = rDetail.GetOutputSizePixel().Height();
    EXPECT_EQ(placeOf(rDetail.tasksPane()), Rectangle(Point(0, 0), Size(nWidth, 120)));
    EXPECT_EQ(placeOf(rDetail.splitter()), Rectangle(Point(0, 120), Size(nWidth, 5)));
    EXPECT_EQ(placeOf(rDetail.listPane()), Rectangle(Point(0, 125), Size(nWidth, nHeight - 125)));

    // The title bar: 6 units (9 pixels) of spacer, 3 units (6 pixels) above the title, the
    // content below the bar, indented or across the whole width.
    struct TitleCase
    {
        dared::OTitleWindow* pWindow;
        Rectangle aContent; // with th the text height
    };
    dared::OTitleWindow& rTasks = rDetail.tasksPane();
    const long th = rTasks.GetTextHeight();
    const Size aTasks = rTasks.GetOutputSizePixel();
    const Size aPanelSize = rPanel.GetOutputSizePixel();
    const TitleCase aTitles[] = {
        {&rTasks, Rectangle(Point(10, th + 22),
                            Size(aTasks.Width() - 16, aTasks.Height() - 20 - (th + 12)))},
        {&rPanel, Rectangle(Point(1, th + 22),
                            Size(aPanelSize.Width() - 1, aPanelSize.Height() - 20 - (th + 12)))},
    };
    for (const TitleCase& c : aTitles)
    {
        SCOPED_TRACE(utf8(c.pWindow->getTitle()));
        const dared::OTitleWindow::Layout a = c.pWindow->computeLayout();
        const long w = c.pWindow->GetOutputSizePixel().Width();
        EXPECT_EQ(a.aSpacer, Rectangle(Point(1, 1), Size(9, th + 11)));
        EXPECT_EQ(a.aTopSpacer, Rectangle(Point(10, 1), Size(w - 11, 6)));
        EXPECT_EQ(a.aTitle, Rectangle(Point(10, 7), Size(w - 11, th + 5)));
        EXPECT_EQ(a.aContent, c.aContent);
        EXPECT_EQ(placeOf(*c.pWindow->getChildWindow()), c.aContent);
    }

    // The parts carry their unique ids.
    const std::pair<const Window*, sal_uInt32> aIds[] = {
        {&rBorder, 39026},           {&rBorder.chooser(), 39028},   {&rPanel, 39038},
        {&rDetail, 39024},           {&rDetail.tasksPane(), 39039}, {&rDetail.listPane(), 39040},
        {&rDetail.splitter(), 39048}};
    for (const auto& [pWindow, nId] : aIds)
        EXPECT_EQ(pWindow->GetUniqueId(), nId);

    // An empty window places nothing.
    view().SetSizePixel(Size(0, 0));
    EXPECT_EQ(placeOf(rBorder),
              Rectangle(Point(5, nSeparator + 6), Size(800 - 10, 600 - nSeparator - 12)));
}

// The splitter between the tasks and the object list, dragged with the pointer: the panes
// follow it, and it stops where either pane would lose its title bar and a line of content,
// also when the window gets smaller.
TEST_F(AppControllerTest, the_splitter_moves_the_boundary_of_tasks_and_list)
{
    open();
    dared::OApplicationDetailView& rDetail = view().borderWindow().detailView();
    Splitter& rBar = rDetail.splitter();
    const long nMin = rDetail.minimumPaneHeight();
    const long nWidth = rDetail.GetOutputSizePixel().Width();
    auto drag = [&](long nTo)
    {
        const Point aStart(10, 2);
        const Point aEnd(10, nTo - rBar.GetPosPixel().Y());
        rBar.DispatchMouseButtonDown(MouseEvent(aStart, 1, 0, MOUSE_LEFT));
        rBar.DispatchMouseMove(MouseEvent(aEnd, 0, MOUSE_DRAGMOVE, MOUSE_LEFT));
        rBar.DispatchMouseButtonUp(MouseEvent(aEnd, 1, 0, MOUSE_LEFT));
    };
    struct Case
    {
        long nTo;
        long nTasks; // the tasks pane's height afterwards; -1: the lowest place
    };
    const Case aCases[] = {{300, 300}, {200, 200}, {5, nMin}, {2000, -1}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nTo);
        drag(c.nTo);
        const long nHeight = rDetail.GetOutputSizePixel().Height();
        const long nTasks = c.nTasks >= 0 ? c.nTasks : nHeight - 5 - nMin;
        EXPECT_EQ(placeOf(rDetail.tasksPane()), Rectangle(Point(0, 0), Size(nWidth, nTasks)));
        EXPECT_EQ(placeOf(rDetail.listPane()),
                  Rectangle(Point(0, nTasks + 5), Size(nWidth, nHeight - nTasks - 5)));
    }
    // A smaller window takes the bar up with it.
    drag(400);
    m_xApp->getView()->SetSizePixel(Size(800, 300));
    const long nHeight = rDetail.GetOutputSizePixel().Height();
    EXPECT_EQ(rDetail.listPane().GetSizePixel().Height(), nMin);
    EXPECT_EQ(rDetail.tasksPane().GetSizePixel().Height(), nHeight - 5 - nMin);
    EXPECT_GE(rDetail.tasksPane().GetSizePixel().Height(), nMin);
}

namespace
{
/** The "Preview" values the data source tells of, one per change of its layout. */
class LayoutRecorder : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override
    {
        orv::Sequence<beans::PropertyValue> aLayout;
        rEvent.NewValue >>= aLayout;
        sal_Int32 nMode = -1;
        for (const beans::PropertyValue& r : aLayout)
            if (r.Name == u"Preview")
                r.Value >>= nMode;
        aTold.push_back(nMode);
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    std::vector<sal_Int32> aTold;
};
} // namespace

// The preview mode chosen goes into the data source's layout information, once per change,
// with what else it holds; the document is modified and saves it, and a new window on it
// starts with that mode. A read-only document switches the preview and keeps nothing.
TEST_F(AppControllerTest, the_preview_mode_is_kept_in_the_document)
{
    OApplicationController& rApp = open();
    auto* pSource = dynamic_cast<dataaccess::ODataSource*>(rApp.getDataSource().get());
    ASSERT_NE(pSource, nullptr);
    const beans::PropertyValue aOther(u"Other", 0, orv::Any(OUString(u"kept")),
                                      beans::PropertyState_DIRECT_VALUE);
    pSource->setLayoutInformation({aOther});
    const rtl::Reference<LayoutRecorder> xTold = new LayoutRecorder;
    pSource->addPropertyChangeListener(u"LayoutInformation", xTold.get());
    EXPECT_FALSE(rApp.isModified());
    for (sal_uInt16 nId : {dared::ID_SHOW_DOC_PREVIEW, dared::ID_SHOW_DOC_PREVIEW,
                           dared::ID_DISABLE_PREVIEW, dared::ID_SHOW_DOC_PREVIEW})
    {
        rApp.executeChecked(nId, {});
        settle();
    }
    EXPECT_EQ(xTold->aTold, (std::vector<sal_Int32>{1, 0, 1}));
    EXPECT_TRUE(rApp.isModified());
    EXPECT_TRUE(rApp.isCommandChecked(dared::ID_SHOW_DOC_PREVIEW));
    const auto aLayout = pSource->getLayoutInformation();
    ASSERT_EQ(aLayout.size(), 2u);
    EXPECT_EQ(aLayout[0].Name, u"Other");
    EXPECT_EQ(aLayout[1].Name, u"Preview");
    pSource->removePropertyChangeListener(u"LayoutInformation", xTold.get());
    auto* pDocument =
        dynamic_cast<dataaccess::ODatabaseDocument*>(pSource->getDatabaseDocument().get());
    ASSERT_NE(pDocument, nullptr);
    pDocument->store();

    {
        rtl::Reference<dataaccess::ODatabaseDocument> xStored =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL, true);
        const auto aRead = xStored->getDataSource()->getLayoutInformation();
        ASSERT_EQ(aRead.size(), 2u);
        EXPECT_EQ(aRead[1].Value, orv::Any(sal_Int32(1)));
        xStored->close();
    }
    // A new window on the document starts with the mode it keeps.
    OApplicationController& rAgain = open();
    EXPECT_EQ(view().currentPreviewMode(), dared::PreviewKind::DocumentImage);
    EXPECT_TRUE(rAgain.isCommandChecked(dared::ID_SHOW_DOC_PREVIEW));
    EXPECT_FALSE(rAgain.isModified());

    // Read-only: the preview switches, the layout stays.
    auto* pAgain = dynamic_cast<dataaccess::ODataSource*>(rAgain.getDataSource().get());
    ASSERT_NE(pAgain, nullptr);
    const rtl::Reference<LayoutRecorder> xReadOnly = new LayoutRecorder;
    pAgain->addPropertyChangeListener(u"LayoutInformation", xReadOnly.get());
    dynamic_cast<dataaccess::ODatabaseDocument*>(pAgain->getDatabaseDocument().get())->close();
    ASSERT_TRUE(rAgain.isDocumentReadOnly());
    rAgain.executeChecked(dared::ID_DISABLE_PREVIEW, {});
    settle();
    EXPECT_FALSE(view().isPreviewShown());
    EXPECT_TRUE(xReadOnly->aTold.empty());
    pAgain->removePropertyChangeListener(u"LayoutInformation", xReadOnly.get());
}

TEST_F(AppControllerTest, the_context_menu_offers_what_the_selection_allows)
{
    OApplicationController& rApp = open();
    const auto items = [&]
    {
        std::unique_ptr<PopupMenu> pMenu(rApp.buildContextMenu(nullptr));
        std::vector<sal_uInt16> aIds;
        for (sal_uInt16 i = 0; pMenu && i < pMenu->GetItemCount(); ++i)
            if (pMenu->GetItemId(i) && rApp.isCommandEnabled(pMenu->GetItemId(i)))
                aIds.push_back(pMenu->GetItemId(i));
        return aIds;
    };
    select({"fruit", "veg"});
    EXPECT_EQ(items(), (std::vector<sal_uInt16>{dared::ID_OPEN, dared::ID_EDIT, dared::ID_DELETE,
                                                dared::ID_NEW_TABLE}));
    select({"nuts"});
    EXPECT_EQ(items(), (std::vector<sal_uInt16>{dared::ID_OPEN, dared::ID_EDIT, dared::ID_DELETE,
                                                dared::ID_RENAME, dared::ID_NEW_TABLE}));
    // Forms offer their commands and folders; with nothing selected only a new folder.
    choose(dared::Forms);
    EXPECT_EQ(items(), (std::vector<sal_uInt16>{dared::ID_NEW_FOLDER}));
}

namespace
{
// Keeps what the menu offered and what it was about, and adds the queries' view to it.
class ListMenuInterceptor : public cppo::WeakImplHelper<com::tav::quor::ui::XContextMenuInterceptor>
{
public:
    com::tav::quor::ui::ContextMenuInterceptorAction
    notifyContextMenuExecute(const com::tav::quor::ui::ContextMenuExecuteEvent& rEvent) override
    {
        const auto& xMenu = rEvent.ActionTriggerContainer;
        for (sal_Int32 i = 0; i < xMenu->getCount(); ++i)
        {
            orv::Reference<beans::XPropertySet> xItem;
            xMenu->getByIndex(i) >>= xItem;
            OUString aCommand;
            try
            {
                xItem->getPropertyValue(u"CommandURL") >>= aCommand;
            }
            catch (const beans::UnknownPropertyException&)
            {
                aCommand = u"-";
            }
            aCommands.push_back(utf8(aCommand));
        }
        rEvent.Selection->getSelection() >>= aAbout;
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory> xFactory(xMenu,
                                                                                  orv::QUERY);
        const orv::Reference<beans::XPropertySet> xTrigger(
            xFactory->createInstance(u"com.tav.quor.ui.ActionTrigger"), orv::QUERY);
        xTrigger->setPropertyValue(u"Text", orv::Any(OUString(u"Show ~Queries")));
        xTrigger->setPropertyValue(u"CommandURL", orv::Any(OUString(u".orv:DBViewQueries")));
        xMenu->insertByIndex(0, orv::Any(xTrigger));
        return com::tav::quor::ui::ContextMenuInterceptorAction_EXECUTE_MODIFIED;
    }
    Strings aCommands;
    orv::Sequence<com::tav::quor::qdb::application::NamedDatabaseObject> aAbout;
};
} // namespace

TEST_F(AppControllerTest, an_interceptor_sees_and_extends_the_lists_context_menu)
{
    OApplicationController& rApp = open();
    const orv::Reference<com::tav::quor::ui::XContextMenuInterception> xInterception(
        static_cast<frame::XController2*>(&rApp), orv::QUERY);
    ASSERT_TRUE(xInterception.is());
    rtl::Reference<ListMenuInterceptor> xInterceptor(new ListMenuInterceptor);
    xInterception->registerContextMenuInterceptor(xInterceptor.get());
    select({"nuts"});
    Strings aShown;
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu) -> sal_uInt16
        {
            for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                if (rMenu.GetItemType(i) != MENUITEM_SEPARATOR)
                    aShown.push_back(utf8(rMenu.GetItemText(rMenu.GetItemId(i))));
            return rMenu.GetItemId(0);
        });
    dared::DBTreeListBox* pList = view().getVisibleList();
    ASSERT_NE(pList, nullptr);
    pList->GrabFocus();
    m_pContainer->DispatchCommand(CommandEvent(Point(0, 0), COMMAND_CONTEXTMENU, false));
    settle();
    PopupMenu::ResetScript();
    // The enabled commands of a table, by their URLs, about the selected table.
    EXPECT_EQ(xInterceptor->aCommands, (Strings{".orv:DBOpen", ".orv:DBEdit", "-", ".orv:DBDelete",
                                                ".orv:DBRename", "-", ".orv:DBNewTable"}));
    ASSERT_EQ(xInterceptor->aAbout.getLength(), 1);
    EXPECT_EQ(utf8(xInterceptor->aAbout[0].Name), "nuts");
    EXPECT_EQ(xInterceptor->aAbout[0].Type,
              com::tav::quor::qdb::application::DatabaseObject::TABLE);
    ASSERT_FALSE(aShown.empty());
    EXPECT_EQ(aShown.front(), "Show ~Queries");
    // What it added ran the window's command.
    EXPECT_EQ(view().getActiveCategory(), dared::Queries);

    // Released, it sees no more menus.
    xInterception->releaseContextMenuInterceptor(xInterceptor.get());
    xInterceptor->aCommands.clear();
    PopupMenu::PushScriptedChoice(0);
    pList = view().getVisibleList();
    pList->GrabFocus();
    m_pContainer->DispatchCommand(CommandEvent(Point(0, 0), COMMAND_CONTEXTMENU, false));
    settle();
    EXPECT_TRUE(xInterceptor->aCommands.empty());
}

// A report replaced through the chooser stays as it was when the new one's designer does not
// open: the list and the file keep the old report with what its designer saved.
TEST_F(AppControllerTest, a_report_replaced_stays_when_the_new_one_does_not_open)
{
    OApplicationController& rApp = open();
    choose(dared::Reports);
    ASSERT_TRUE(makeSavedReport(rApp, u"Monthly")) << "the report designer did not open";
    const auto storedCommand = [&]
    {
        std::string aContent;
        quortest::run({"/usr/bin/unzip", "-p", m_sDir + "/shop.odb", "reports/Obj11/content.xml"},
                      &aContent);
        return aContent.find("fruit") != std::string::npos;
    };
    ASSERT_TRUE(storedCommand());

    // The designer's component makes nothing a frame can show: it stands in for the real one
    // until the test ends.
    const quortest::ReplacedService aBroken(
        s_xContext, u"com.tav.quor.qdb.ReportDesign",
        [](const orv::Reference<orv::XComponentContext>&) -> orv::Reference<orv::XInterface>
        { return new cppo::OWeakObject; });
    rApp.setNameAsker({});
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto& rChooser = dynamic_cast<dared::OCollectionView&>(rDialog);
            rChooser.nameEdit().SetText(u"Monthly");
            rChooser.saveButton().Click();
        });
    ModalScript::PushAnswer(RET_YES);
    ModalScript::PushAnswer(RET_OK);
    rApp.executeChecked(dared::ID_NEW_REPORT, {});
    settle();
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_EQ(ModalScript::GetShown().size(), 2u) << "the question and the designer's failure";
    EXPECT_EQ(rApp.getSubComponents().getLength(), 0);
    EXPECT_EQ(listed(), (Strings{"Monthly"}));
    EXPECT_EQ(storedReports(), (Strings{"Monthly"}));
    EXPECT_TRUE(storedCommand()) << zipEntries();
}

namespace
{
/** What "Name" listeners are told: "old -> new" for each change. */
class NamesHeard : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override
    {
        aHeard.push_back(utf8(rEvent.OldValue.get<OUString>()) + " -> " +
                         utf8(rEvent.NewValue.get<OUString>()));
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    std::vector<std::string> aHeard;
};
} // namespace

TEST_F(AppControllerTest, reports_in_folders_are_made_designed_run_renamed_and_deleted)
{
    OApplicationController& rApp = open();
    choose(dared::Reports);
    EXPECT_TRUE(listed().empty());
    Strings aAnswers{"Sales", "a/b", "Monthly", "By month", "Archive"};
    Strings aAsked;
    rApp.setNameAsker(
        [&](ElementCategory, const OUString& rOld)
        {
            aAsked.push_back(utf8(rOld));
            const std::string aNext = aAnswers.front();
            aAnswers.erase(aAnswers.begin());
            return ou(aNext);
        });
    EXPECT_TRUE(rApp.isCommandEnabled(dared::ID_NEW_FOLDER));
    rApp.executeChecked(dared::ID_NEW_FOLDER, {});
    settle();
    EXPECT_EQ(listed(), (Strings{"Sales"}));
    EXPECT_EQ(storedReports(), (Strings{"Sales/"}));

    // The new report goes into the selected folder; a name with a slash is refused (the error
    // box is closed) and the name is asked again.
    select({"Sales"});
    ModalScript::PushAnswer(RET_OK);
    rApp.executeChecked(dared::ID_NEW_REPORT, {});
    settle();
    // A new folder is asked for with a free default name proposed.
    EXPECT_EQ(aAsked, (Strings{"New Folder1", "Sales/", "Sales/"}));
    ASSERT_EQ(rApp.getSubComponents().getLength(), 1) << "the report designer did not open";
    EXPECT_EQ(listed(), (Strings{"Sales", "Monthly"}));
    EXPECT_EQ(storedReports(), (Strings{"Sales/", "Sales/Monthly"}));
    EXPECT_NE(zipEntries().find("reports/Obj11/content.xml"), std::string::npos);

    // What the designer saves into the report's storage is in the file at once.
    const orv::Reference<frame::XFrame> xFrame(rApp.getSubComponents()[0], orv::QUERY);
    ASSERT_TRUE(xFrame.is());
    const orv::Reference<frame::XController> xDesigner = xFrame->getController();
    ASSERT_TRUE(xDesigner.is());
    const orv::Reference<com::tav::quor::report::XReportDefinition> xReport(xDesigner->getModel(),
                                                                            orv::QUERY);
    ASSERT_TRUE(xReport.is());
    xReport->setCommand(u"fruit");
    xReport->setCommandType(0);
    const orv::Reference<com::tav::quor::document::XStorageBasedDocument> xStored(xReport,
                                                                                  orv::QUERY);
    xStored->storeToStorage(xStored->getDocumentStorage(), {});
    orv::Reference<com::tav::quor::embed::XTransactedObject>(xStored->getDocumentStorage(),
                                                             orv::QUERY_THROW)
        ->commit();
    std::string aContent;
    EXPECT_EQ(
        quortest::run({"/usr/bin/unzip", "-p", m_sDir + "/shop.odb", "reports/Obj11/content.xml"},
                      &aContent),
        0);
    EXPECT_NE(aContent.find("fruit"), std::string::npos) << aContent;

    // Opened for use, the report runs: python3-odf reads what the engine made.
    select({"Sales/Monthly"});
    rApp.executeChecked(dared::ID_OPEN, {});
    settle();
    const OUString aOutput = rApp.lastReportOutput();
    ASSERT_FALSE(aOutput.isEmpty()) << "the report did not run";
    OUString aPath;
    osl::FileBase::getSystemPathFromFileURL(aOutput, aPath);
    std::string aOdf;
    EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c",
                             "import sys\nfrom odf.opendocument import load\n"
                             "print(load(sys.argv[1]).mimetype)",
                             utf8(aPath)},
                            &aOdf),
              0)
        << "install python3-odf: " << aOdf;
    EXPECT_EQ(aOdf, "application/vnd.oasis.opendocument.text\n");

    // One who holds the report's object (as any caller of the document's reports does) hears
    // the window's rename of it, and sees it follow its folder's.
    const rtl::Reference<dataaccess::ODatabaseDocument> xDocument(
        dynamic_cast<dataaccess::ODatabaseDocument*>(
            orv::Reference<com::tav::quor::qdb::XDocumentDataSource>(rApp.getDataSource(),
                                                                     orv::QUERY_THROW)
                ->getDatabaseDocument()
                .get()));
    ASSERT_TRUE(xDocument.is());
    const orv::Reference<beans::XPropertySet> xElement(
        orv::Reference<com::tav::quor::container::XHierarchicalNameAccess>(
            dataaccess::createDocumentContainer(xDocument,
                                                dataaccess::DefinitionContainer::Reports),
            orv::QUERY_THROW)
            ->getByHierarchicalName(u"Sales/Monthly"),
        orv::QUERY_THROW);
    const rtl::Reference<NamesHeard> xHeard = new NamesHeard;
    xElement->addPropertyChangeListener(u"Name", xHeard.get());

    rApp.executeChecked(dared::ID_RENAME, {});
    settle();
    EXPECT_EQ(listed(), (Strings{"Sales", "By month"}));
    EXPECT_EQ(storedReports(), (Strings{"Sales/", "Sales/By month"}));
    EXPECT_EQ(xHeard->aHeard, (Strings{"Monthly -> By month"}));

    // The open designer follows its folder's rename: editing the report again brings it up
    // instead of opening a second one.
    select({"Sales"});
    rApp.executeChecked(dared::ID_RENAME, {});
    settle();
    EXPECT_EQ(storedReports(), (Strings{"Archive/", "Archive/By month"}));
    EXPECT_EQ(xHeard->aHeard, (Strings{"Monthly -> By month"}));
    EXPECT_EQ(utf8(orv::Reference<com::tav::quor::ucb::XContent>(xElement, orv::QUERY_THROW)
                       ->getIdentifier()
                       ->getContentIdentifier()),
              "Archive/By month");
    select({"Archive/By month"});
    rApp.executeChecked(dared::ID_EDIT, {});
    settle();
    EXPECT_EQ(rApp.getSubComponents().getLength(), 1);

    // The folder goes with its report, whose designer is closed first.
    select({"Archive"});
    ModalScript::PushAnswer(RET_YES);
    rApp.executeChecked(dared::ID_DELETE, {});
    settle();
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(storedReports().empty());
    EXPECT_EQ(rApp.getSubComponents().getLength(), 0);
    EXPECT_EQ(zipEntries().find("reports/Obj11"), std::string::npos);
}

// A report renamed through its object, as any caller of the document's reports may, is
// followed by the window's list and by the title of its open designer; the designer is then
// found under the new name.
TEST_F(AppControllerTest, a_report_renamed_through_its_object_is_followed_where_it_is_open)
{
    OApplicationController& rApp = open();
    choose(dared::Reports);
    ASSERT_TRUE(makeSavedReport(rApp, u"Monthly"));
    const orv::Reference<frame::XFrame> xFrame(rApp.getSubComponents()[0], orv::QUERY_THROW);
    const orv::Reference<frame::XTitle> xTitle(xFrame->getController()->getModel(),
                                               orv::QUERY_THROW);
    const std::string aTitle = utf8(xTitle->getTitle());
    ASSERT_EQ(aTitle.substr(aTitle.size() - 10), " : Monthly");
    const rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
        dataaccess::ODatabaseDocument::findOpen(m_sURL);
    ASSERT_TRUE(xDocument.is());
    const orv::Reference<com::tav::quor::qdbcx::XRename> xReport(
        orv::Reference<com::tav::quor::container::XHierarchicalNameAccess>(
            dataaccess::createDocumentContainer(xDocument,
                                                dataaccess::DefinitionContainer::Reports),
            orv::QUERY_THROW)
            ->getByHierarchicalName(u"Monthly"),
        orv::QUERY_THROW);
    for (const char16_t* pName : {u"Yearly", u"By year"})
    {
        xReport->rename(pName);
        EXPECT_EQ(listed(), (Strings{utf8(pName)}));
        EXPECT_EQ(utf8(xTitle->getTitle()), aTitle.substr(0, aTitle.size() - 7) + utf8(pName));
    }
    select({"By year"});
    rApp.executeChecked(dared::ID_EDIT, {});
    settle();
    EXPECT_EQ(rApp.getSubComponents().getLength(), 1);
}

namespace
{
// The document's location, as the window's data source names its document.
std::string locationOf(OApplicationController& rApp)
{
    const orv::Reference<com::tav::quor::qdb::XDocumentDataSource> xSource(rApp.getDataSource(),
                                                                           orv::QUERY_THROW);
    return utf8(orv::Reference<frame::XStorable>(xSource->getDatabaseDocument(), orv::QUERY_THROW)
                    ->getLocation());
}

/** A recording xdg-email first on PATH: each call's arguments, one a line. */
class RecordingMailer
{
public:
    explicit RecordingMailer(const std::string& rDir)
        : m_sRecord(rDir + "/mail-calls"), m_sPath(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        std::filesystem::create_directories(rDir + "/bin");
        const std::string aProgram = rDir + "/bin/xdg-email";
        std::ofstream(aProgram) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                                << m_sRecord << "'\n";
        std::filesystem::permissions(aProgram, std::filesystem::perms::owner_all);
        ::setenv("PATH", (rDir + "/bin:" + m_sPath).c_str(), 1);
    }
    ~RecordingMailer() { ::setenv("PATH", m_sPath.c_str(), 1); }
    Strings calls() const
    {
        Strings aLines;
        std::ifstream aIn(m_sRecord);
        for (std::string s; std::getline(aIn, s);)
            aLines.push_back(s);
        return aLines;
    }
    // The mail program runs detached from the office: its record comes when it has run.
    Strings waitForCalls(std::size_t n) const { return quortest::waitForLines(m_sRecord, n); }

private:
    std::string m_sRecord;
    std::string m_sPath;
};

std::string mimeTypeOf(const std::string& rPath)
{
    std::string aOdf;
    EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c",
                             "import sys\nfrom odf.opendocument import load\n"
                             "print(load(sys.argv[1]).mimetype)",
                             rPath},
                            &aOdf),
              0)
        << "install python3-odf: " << aOdf;
    return aOdf;
}
} // namespace

// Save As moves the document to the file named in the save dialog (".odb" added, a bare name
// beside the document) and clears the modified mark; a file that cannot be written is told and
// keeps the document and its mark; another file is replaced only when the user agrees. Send as
// E-mail hands a copy to the mail program.
TEST_F(AppControllerTest, save_as_moves_the_document_and_send_mails_a_copy)
{
    OApplicationController& rApp = open();
    RecordingMailer aMailer(m_sDir);
    EXPECT_TRUE(rApp.isCommandEnabled(dared::ID_SAVE_AS));
    EXPECT_TRUE(rApp.isCommandEnabled(dared::ID_SEND_MAIL));
    orv::Reference<beans::XPropertySet>(rApp.getDataSource(), orv::QUERY_THROW)
        ->setPropertyValue(u"User", orv::Any(OUString(u"clerk")));
    settle();
    ASSERT_TRUE(rApp.isCommandEnabled(dared::ID_SAVE_DOC)) << "the change marks the document";

    qfx2::FileDialogHelper::ResetScript();
    qfx2::FileDialogHelper::PushScriptedChoice(u"/proc/nowhere");
    ModalScript::PushAnswer(RET_OK);
    rApp.executeChecked(dared::ID_SAVE_AS, {});
    settle();
    ASSERT_FALSE(ModalScript::GetShown().empty());
    EXPECT_NE(utf8(ModalScript::GetShown().back().aMessage).find("/proc/nowhere.odb"),
              std::string::npos)
        << utf8(ModalScript::GetShown().back().aMessage);
    EXPECT_EQ(locationOf(rApp), utf8(m_sURL));
    EXPECT_TRUE(rApp.isCommandEnabled(dared::ID_SAVE_DOC)) << "a failed Save As saved nothing";

    qfx2::FileDialogHelper::PushScriptedChoice(u"moved");
    rApp.executeChecked(dared::ID_SAVE_AS, {});
    settle();
    EXPECT_EQ(locationOf(rApp), utf8(fileUrlOf(m_sDir + "/moved.odb")));
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_SAVE_DOC));
    EXPECT_EQ(mimeTypeOf(m_sDir + "/moved.odb"), "application/vnd.oasis.opendocument.base\n");
    auto xMoved =
        dataaccess::ODatabaseDocument::load(s_xContext, fileUrlOf(m_sDir + "/moved.odb"), true);
    EXPECT_EQ(utf8(xMoved->getDataSource()->getSettings().User), "clerk");
    EXPECT_EQ(utf8(dataaccess::ODatabaseDocument::load(s_xContext, m_sURL, true)
                       ->getDataSource()
                       ->getSettings()
                       .User),
              "")
        << "the first file stays as it was";

    // Another file of the chosen name is replaced only when the user says so.
    std::ofstream(m_sDir + "/taken.odb") << "kept";
    for (const short nAnswer : {RET_NO, RET_YES})
    {
        qfx2::FileDialogHelper::PushScriptedChoice(ou(m_sDir + "/taken.odb"));
        ModalScript::PushAnswer(nAnswer);
        rApp.executeChecked(dared::ID_SAVE_AS, {});
        settle();
        EXPECT_EQ(utf8(ModalScript::GetShown().back().aKind), "QueryBox");
        EXPECT_EQ(locationOf(rApp),
                  utf8(fileUrlOf(m_sDir + (nAnswer == RET_NO ? "/moved.odb" : "/taken.odb"))));
    }
    EXPECT_EQ(mimeTypeOf(m_sDir + "/taken.odb"), "application/vnd.oasis.opendocument.base\n");

    rApp.executeChecked(dared::ID_SEND_MAIL, {});
    settle();
    const Strings aCall = aMailer.waitForCalls(3);
    ASSERT_EQ(aCall.size(), 3u);
    EXPECT_EQ(aCall[1], "--attach");
    EXPECT_EQ(std::filesystem::path(aCall[2]).filename(), "taken.odb");
    EXPECT_EQ(quortest::run({"/usr/bin/unzip", "-tq", aCall[2]}), 0);
    EXPECT_EQ(mimeTypeOf(aCall[2]), "application/vnd.oasis.opendocument.base\n");
    std::filesystem::remove_all(std::filesystem::path(aCall[2]).parent_path());
}

// A mail that cannot go is no database error: the box says why in words, without an SQL state,
// whether no xdg-email is there or it finds no mail program to open the mail with (its exit
// code 3, which comes from the helper after the send started).
TEST_F(AppControllerTest, a_mail_that_cannot_go_says_why_in_words)
{
    OApplicationController& rApp = open();
    const std::string aPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::string aNoMailer = m_sDir + "/nomailer";
    std::filesystem::create_directories(aNoMailer);
    struct Case
    {
        const char* what;
        const char* mailer; // the xdg-email on PATH, none when empty
        const char* reason;
    };
    const Case aCases[] = {
        {"no xdg-email", "",
         "There is no mail program to send the mail with (xdg-email, of the package xdg-utils)."},
        {"no mail program set up",
         "#!/bin/sh\necho \"xdg-email: no method available for opening 'mailto:'\" >&2\nexit 3\n",
         "No mail program is set up to open the mail with. (xdg-email: no method available for "
         "opening 'mailto:')"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        const std::string aMailer = aNoMailer + "/xdg-email";
        std::filesystem::remove(aMailer);
        if (*c.mailer)
        {
            std::ofstream(aMailer) << c.mailer;
            std::filesystem::permissions(aMailer, std::filesystem::perms::owner_all);
        }
        // The stand-in needs nothing but its shell's built-ins.
        ::setenv("PATH", aNoMailer.c_str(), 1);
        ModalScript::Reset();
        ModalScript::PushAnswer(RET_OK);
        rApp.executeChecked(dared::ID_SEND_MAIL, {});
        // The send's outcome comes back through the main loop when the helper has ended.
        const auto aGiveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (ModalScript::GetShown().empty() && std::chrono::steady_clock::now() < aGiveUp)
        {
            settle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::setenv("PATH", aPath.c_str(), 1);
        ASSERT_EQ(ModalScript::GetShown().size(), 1u);
        const ModalRecord& rShown = ModalScript::GetShown()[0];
        EXPECT_EQ(utf8(rShown.aKind), "ErrorBox");
        EXPECT_EQ(utf8(rShown.aMessage), std::string("The mail could not be sent.\n") + c.reason);
        EXPECT_EQ(rShown.aMessage.indexOf(u"S1000"), -1);
    }
    ModalScript::Reset();
}

// Report as E-mail attaches what the report engine made of the selected report, under its name;
// with no report selected it is not offered.
TEST_F(AppControllerTest, a_report_goes_as_mail_as_the_document_the_engine_made)
{
    OApplicationController& rApp = open();
    RecordingMailer aMailer(m_sDir);
    choose(dared::Reports);
    ASSERT_TRUE(makeSavedReport(rApp, u"Stock list")) << "the report designer did not open";

    select({});
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_SEND_REPORT_AS_MAIL));
    select({"Stock list"});
    ASSERT_TRUE(rApp.isCommandEnabled(dared::ID_SEND_REPORT_AS_MAIL));
    rApp.executeChecked(dared::ID_SEND_REPORT_AS_MAIL, {});
    settle();
    const Strings aCall = aMailer.waitForCalls(3);
    ASSERT_EQ(aCall.size(), 3u);
    EXPECT_EQ(aCall[1], "--attach");
    // The engine names its file with the extension of the report's format where the office
    // registered a filter for it (".odt"; this test's office has none).
    const std::string aMade = utf8(rApp.lastReportOutput());
    EXPECT_EQ(std::filesystem::path(aCall[2]).filename(),
              "Stock list" + std::filesystem::path(aMade).extension().string());
    EXPECT_EQ(mimeTypeOf(aCall[2]), "application/vnd.oasis.opendocument.text\n");
    std::filesystem::remove_all(std::filesystem::path(aCall[2]).parent_path());
}

// A document whose forms keep macros offers no scripts of its own: its first window says the
// macros do not run, unless the loader was told to keep quiet.
TEST_F(AppControllerTest, macros_of_forms_are_warned_about_at_the_first_window)
{
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xPlain =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL);
        EXPECT_TRUE(orv::Reference<com::tav::quor::document::XEmbeddedScripts>(
                        static_cast<com::tav::quor::qdb::XOfficeDatabaseDocument*>(xPlain.get()),
                        orv::QUERY)
                        .is());
        xPlain->close();
    }
    // A document without such macros shows no warning.
    open();
    EXPECT_TRUE(DialogScript::GetShown().empty());
    close();

    addFormWithMacros();
    std::vector<bool> aWarned;
    DialogScript::Push(
        [&aWarned](Dialog& rDialog)
        {
            aWarned.push_back(dynamic_cast<dared::OSQLMessageBox*>(&rDialog));
            rDialog.EndDialog(RET_OK);
        });
    open();
    EXPECT_EQ(aWarned, std::vector<bool>{true});
    EXPECT_FALSE(DialogScript::HasPending());
    m_aMoreArgs.push_back(arg(u"SuppressMigrationWarning", orv::Any(true)));
    const std::size_t nShown = DialogScript::GetShown().size();
    open();
    EXPECT_EQ(DialogScript::GetShown().size(), nShown);
    close();
    rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
        dataaccess::ODatabaseDocument::load(s_xContext, m_sURL);
    EXPECT_TRUE(xDocument->hasSubDocumentMacros());
    EXPECT_FALSE(
        orv::Reference<com::tav::quor::document::XEmbeddedScripts>(
            static_cast<com::tav::quor::qdb::XOfficeDatabaseDocument*>(xDocument.get()), orv::QUERY)
            .is());
    xDocument->close();
}

TEST_F(AppControllerTest, a_form_is_listed_and_says_it_cannot_be_opened_here)
{
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL);
        dataaccess::DocumentDefinitions& rForms =
            xDocument->getDefinitions(dataaccess::DefinitionContainer::Forms);
        rForms.insertFolder(u"", u"Entry");
        rForms.insertDocument(u"Entry", u"Orders");
        xDocument->getDefinitions(dataaccess::DefinitionContainer::Reports)
            .insertDocument(u"", u"Lost");
        xDocument->store();
        xDocument->close();
    }
    OApplicationController& rApp = open();
    choose(dared::Forms);
    EXPECT_EQ(listed(), (Strings{"Entry", "Orders"}));
    select({"Entry/Orders"});
    ModalScript::PushAnswer(RET_OK);
    rApp.executeChecked(dared::ID_OPEN, {});
    settle();
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_NE(utf8(ModalScript::GetShown().front().aMessage).find("cannot be opened here"),
              std::string::npos);
    EXPECT_EQ(rApp.getSubComponents().getLength(), 0);
    EXPECT_TRUE(rApp.isCommandEnabled(dared::ID_NEW_REPORT));
    // Nothing here makes a form: its command shows disabled.
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_NEW_FORM));

    // A report whose files the document lacks says so, opens nothing and makes no files.
    choose(dared::Reports);
    select({"Lost"});
    ModalScript::PushAnswer(RET_OK);
    rApp.executeChecked(dared::ID_EDIT, {});
    settle();
    ASSERT_EQ(ModalScript::GetShown().size(), 2u);
    EXPECT_NE(utf8(ModalScript::GetShown().back().aMessage).find("no files of the report"),
              std::string::npos)
        << utf8(ModalScript::GetShown().back().aMessage);
    EXPECT_EQ(rApp.getSubComponents().getLength(), 0);
    // A new folder stores the document: still no files for the lost report.
    rApp.setNameAsker([](ElementCategory, const OUString&) { return OUString(u"Kept"); });
    rApp.executeChecked(dared::ID_NEW_FOLDER, {});
    settle();
    EXPECT_EQ(listed(), (Strings{"Kept", "Lost"}));
    EXPECT_EQ(zipEntries().find("reports/Obj11"), std::string::npos) << zipEntries();
}
// A table copied and pasted on the tables goes through the copy-table wizard, read back by
// sqlite3; pasted on the queries it becomes a query, as does a copied query, each named freely.
TEST_F(AppControllerTest, a_copied_table_is_pasted_as_a_table_and_as_a_query)
{
    OApplicationController& rApp = open();
    select({"fruit"});
    rApp.executeChecked(dared::ID_COPY, {});
    EXPECT_TRUE(rApp.isCommandEnabled(dared::ID_PASTE));
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto& rWizard = dynamic_cast<dared::OCopyTableWizard&>(rDialog);
            dynamic_cast<dared::OCopyTable*>(rWizard.page(dared::OCopyTableWizard::PAGE_OPTIONS))
                ->nameEdit()
                .SetText(u"produce");
            rWizard.finishButton().Click();
        });
    rApp.executeChecked(dared::ID_PASTE, {});
    settle();
    EXPECT_EQ(sqlite("SELECT ID, NAME FROM produce;"), "1|apple\n");
    EXPECT_EQ(listed(), (Strings{"fruit", "nuts", "produce", "veg"}));

    choose(dared::Queries);
    rApp.executeChecked(dared::ID_PASTE, {});
    settle();
    EXPECT_EQ(listed(), (Strings{"cheap", "fruit", "green"}));
    rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
        dataaccess::ODatabaseDocument::load(s_xContext, m_sURL, true);
    EXPECT_EQ(utf8(xDocument->getDataSource()->getQuery(u"fruit").Command),
              "SELECT * FROM \"fruit\"");
    xDocument->close();

    // A query copied and pasted again asks for a name, its own being taken.
    select({"cheap"});
    rApp.executeChecked(dared::ID_COPY, {});
    rApp.setNameAsker([](ElementCategory, const OUString&) { return OUString(u"cheaper"); });
    rApp.executeChecked(dared::ID_PASTE, {});
    settle();
    EXPECT_EQ(storedQueries(), (Strings{"cheap", "cheaper", "fruit", "green"}));
    xDocument = dataaccess::ODatabaseDocument::load(s_xContext, m_sURL, true);
    EXPECT_EQ(utf8(xDocument->getDataSource()->getQuery(u"cheaper").Command),
              "SELECT * FROM fruit");
    xDocument->close();
}
// Reports dragged onto a folder move into it (the file keeps where they are); a table dragged
// onto the queries' icon becomes a query.
TEST_F(AppControllerTest, objects_are_dragged_into_folders_and_onto_the_queries)
{
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL);
        dataaccess::DocumentDefinitions& rReports =
            xDocument->getDefinitions(dataaccess::DefinitionContainer::Reports);
        rReports.insertFolder(u"", u"Archive");
        rReports.insertDocument(u"", u"Summary");
        rReports.insertDocument(u"", u"Totals");
        xDocument->store();
        xDocument->close();
    }
    OApplicationController& rApp = open();
    choose(dared::Reports);
    ASSERT_EQ(listed(), (Strings{"Archive", "Summary", "Totals"}));
    dared::DBTreeListBox* pList = view().getVisibleList();
    const auto at = [&](const char* pName)
    { return pList->GetEntryPosition(pList->GetEntryByName(ou(pName))) + Point(4, 4); };
    select({"Summary", "Totals"});
    ASSERT_TRUE(rApp.beginDrag(DND_ACTION_MOVE, at("Summary")));
    // Nowhere to go on their own folder's entries, into the folder on its entry.
    AcceptDropEvent aOver;
    aOver.mnAction = DND_ACTION_MOVE;
    aOver.maPosPixel = at("Totals");
    EXPECT_EQ(rApp.checkDrop(aOver, {}), DND_ACTION_NONE);
    EXPECT_EQ(TransferableHelper::DropRunningDrag(pList, at("Archive"), DND_ACTION_MOVE),
              DND_ACTION_MOVE);
    settle();
    EXPECT_EQ(listed(), (Strings{"Archive", "Summary", "Totals"}));
    EXPECT_EQ(storedReports(), (Strings{"Archive/", "Archive/Summary", "Archive/Totals"}));

    choose(dared::Tables);
    pList = view().getVisibleList();
    select({"fruit"});
    ASSERT_TRUE(rApp.beginDrag(DND_ACTION_COPY, at("fruit")));
    EXPECT_EQ(rApp.dropOnCategory(dared::Queries), DND_ACTION_COPY);
    settle();
    EXPECT_EQ(TransferableHelper::GetRunningDrag(), nullptr);
    EXPECT_EQ(view().getActiveCategory(), dared::Queries);
    EXPECT_EQ(storedQueries(), (Strings{"cheap", "fruit", "green"}));
}

// The table filter command opens the filter dialog on the window's data source; the tables left
// checked are all the list shows afterwards, and the document keeps the filter.
TEST_F(AppControllerTest, the_table_filter_leaves_the_list_with_the_checked_tables)
{
    OApplicationController& rApp = open();
    EXPECT_EQ(listed(), (Strings{"fruit", "nuts", "veg"}));
    EXPECT_TRUE(rApp.isCommandEnabled(u".orv:DBTableFilter"));
    Strings aSeen;
    DialogScript::Push(
        [&aSeen](Dialog& rDialog)
        {
            auto& rFilter = dynamic_cast<dared::OTableSubscriptionDialog&>(rDialog);
            dared::OTableTreeListBox& rTree = rFilter.page().tree();
            for (QvLBoxEntry* p = rTree.Next(rTree.First()); p; p = rTree.Next(p))
            {
                aSeen.push_back(utf8(p->GetText()));
                if (p->GetText() == u"nuts")
                {
                    rTree.SetCheckButtonState(p, QV_BUTTON_UNCHECKED);
                    rTree.propagateCheckState(p);
                }
            }
            rFilter.okButton().Click();
        });
    rApp.Execute(dared::ID_TABLE_FILTER, {});
    settle();
    EXPECT_EQ(aSeen, (Strings{"fruit", "nuts", "veg"}));
    EXPECT_EQ(listed(), (Strings{"fruit", "veg"}));
    EXPECT_TRUE(rApp.isConnected());
}

// The filter page lets every table through while it lists them, and puts the stored filter
// back: only the dialog's OK changes the document.
TEST_F(AppControllerTest, only_a_table_filter_given_with_ok_changes_the_document)
{
    OApplicationController& rApp = open();
    for (const bool bOK : {false, true})
    {
        SCOPED_TRACE(bOK ? "OK" : "Cancel");
        DialogScript::Push(
            [bOK](Dialog& rDialog)
            {
                auto& rFilter = dynamic_cast<dared::OTableSubscriptionDialog&>(rDialog);
                if (bOK)
                    rFilter.okButton().Click();
                else
                    rDialog.EndDialog(RET_CANCEL);
            });
        rApp.Execute(dared::ID_TABLE_FILTER, {});
        settle();
        EXPECT_EQ(rApp.isModified(), bOK);
    }
}

// With a designer open on the window's connection the new filter shows at once all the same:
// the connection stays (the designer keeps working on it) and lists what the filter shows.
TEST_F(AppControllerTest, the_table_filter_shows_at_once_while_a_designer_is_open)
{
    OApplicationController& rApp = open();
    select({"fruit"});
    rApp.executeChecked(dared::ID_EDIT, {});
    settle();
    ASSERT_EQ(rApp.subComponents().size(), 1u);
    const orv::Reference<com::tav::quor::qdbc::XConnection> xBefore = rApp.getActiveConnection();
    ASSERT_TRUE(xBefore.is());
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto& rFilter = dynamic_cast<dared::OTableSubscriptionDialog&>(rDialog);
            dared::OTableTreeListBox& rTree = rFilter.page().tree();
            for (QvLBoxEntry* p = rTree.Next(rTree.First()); p; p = rTree.Next(p))
                if (p->GetText() == u"veg")
                {
                    rTree.SetCheckButtonState(p, QV_BUTTON_UNCHECKED);
                    rTree.propagateCheckState(p);
                }
            rFilter.okButton().Click();
        });
    rApp.Execute(dared::ID_TABLE_FILTER, {});
    settle();
    EXPECT_EQ(listed(), (Strings{"fruit", "nuts"}));
    EXPECT_EQ(rApp.subComponents().size(), 1u) << "the designer was closed";
    EXPECT_EQ(rApp.getActiveConnection().get(), xBefore.get()) << "the window reconnected";
    EXPECT_FALSE(xBefore->isClosed());
}

// A window whose settings changed asks on closing whether to save them: Cancel keeps it open and
// changed, No closes and loses them, Yes stores them first.
TEST_F(AppControllerTest, closing_a_changed_window_asks_whether_to_save)
{
    const auto storedFilter = [this]
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL, true);
        Strings aFilter;
        for (const OUString& r : xDocument->getDataSource()->getSettings().TableFilter)
            aFilter.push_back(utf8(r));
        xDocument->close();
        return aFilter;
    };
    const Strings aBefore = storedFilter();
    struct Case
    {
        short nAnswer;
        bool bClosed;
        Strings aStored;
    };
    const Case aCases[] = {
        {RET_CANCEL, false, aBefore}, {RET_NO, true, aBefore}, {RET_YES, true, {"fruit", "nuts"}}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nAnswer);
        OApplicationController& rApp = open();
        EXPECT_TRUE(rApp.suspend(true)) << "an unchanged window closes unasked";
        EXPECT_TRUE(ModalScript::GetShown().empty());
        EXPECT_TRUE(rApp.suspend(false));
        DialogScript::Push(
            [](Dialog& rDialog)
            {
                auto& rFilter = dynamic_cast<dared::OTableSubscriptionDialog&>(rDialog);
                dared::OTableTreeListBox& rTree = rFilter.page().tree();
                for (QvLBoxEntry* p = rTree.Next(rTree.First()); p; p = rTree.Next(p))
                    if (p->GetText() == u"veg")
                    {
                        rTree.SetCheckButtonState(p, QV_BUTTON_UNCHECKED);
                        rTree.propagateCheckState(p);
                    }
                rFilter.okButton().Click();
            });
        rApp.Execute(dared::ID_TABLE_FILTER, {});
        settle();
        ModalScript::PushAnswer(c.nAnswer);
        EXPECT_EQ(rApp.suspend(true), c.bClosed);
        ASSERT_EQ(ModalScript::GetShown().size(), 1u);
        EXPECT_EQ(utf8(ModalScript::GetShown()[0].aKind), "QueryBox");
        EXPECT_NE(ModalScript::GetShown()[0].aMessage.indexOf(u"shop.odb"), -1)
            << utf8(ModalScript::GetShown()[0].aMessage);
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:Save"), !c.bClosed || c.nAnswer == RET_NO);
        close();
        EXPECT_EQ(storedFilter(), c.aStored);
        ModalScript::Reset();
    }
}

// Cut reports go into the folder selected when they are pasted; a query cut in one window and
// pasted in another leaves the first one's document once the second one's keeps it.
TEST_F(AppControllerTest, cut_objects_move_where_they_are_pasted)
{
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL);
        dataaccess::DocumentDefinitions& rReports =
            xDocument->getDefinitions(dataaccess::DefinitionContainer::Reports);
        rReports.insertFolder(u"", u"Archive");
        rReports.insertDocument(u"", u"Summary");
        rReports.insertDocument(u"", u"Totals");
        xDocument->store();
        xDocument->close();
    }
    // A second document on the same database, without the query "cheap".
    const OUString aOtherURL = fileUrlOf(m_sDir + "/other.odb");
    std::filesystem::copy_file(m_sDir + "/shop.odb", m_sDir + "/other.odb");
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, aOtherURL);
        xDocument->getDataSource()->removeQuery(u"cheap");
        xDocument->store();
        xDocument->close();
    }
    OApplicationController& rApp = open();
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_CUT)) << "nothing selected";
    select({"fruit"});
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_CUT)) << "tables are never cut";

    choose(dared::Reports);
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_PASTE)) << "nothing cut yet";
    select({"Summary", "Totals"});
    ASSERT_TRUE(rApp.isCommandEnabled(dared::ID_CUT));
    rApp.executeChecked(dared::ID_CUT, {});
    settle();
    EXPECT_EQ(storedReports(), (Strings{"Archive/", "Summary", "Totals"})) << "cut moves nothing";
    select({"Archive"});
    ASSERT_TRUE(rApp.isCommandEnabled(dared::ID_PASTE));
    rApp.executeChecked(dared::ID_PASTE, {});
    settle();
    EXPECT_EQ(storedReports(), (Strings{"Archive/", "Archive/Summary", "Archive/Totals"}));
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_PASTE)) << "a cut is pasted once";

    choose(dared::Queries);
    select({"cheap", "green"});
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_CUT)) << "queries are cut one at a time";
    select({"cheap"});
    ASSERT_TRUE(rApp.isCommandEnabled(dared::ID_CUT));
    rApp.executeChecked(dared::ID_CUT, {});
    // Pasted where it is, it stays as it is: no name is asked, no copy made.
    rApp.executeChecked(dared::ID_PASTE, {});
    settle();
    EXPECT_EQ(storedQueries(), (Strings{"cheap", "green"}));

    WorkWindow aOtherWindow(nullptr);
    aOtherWindow.SetPosSizePixel(Point(0, 0), Size(800, 600));
    aOtherWindow.Show();
    rtl::Reference<quortest::TestFrame> xOtherFrame = new quortest::TestFrame(&aOtherWindow);
    rtl::Reference<OApplicationController> xOther = new OApplicationController(s_xORB);
    orv::Sequence<orv::Any> aArgs(2);
    aArgs[0] <<= arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(xOtherFrame.get())));
    aArgs[1] <<= arg(u"URL", orv::Any(aOtherURL));
    xOther->initialize(aArgs);
    xOther->attachFrame(xOtherFrame.get());
    settle();
    xOther->getContainer()->swapWindow().chooseCategory(dared::Queries);
    settle();
    ASSERT_TRUE(xOther->isCommandEnabled(dared::ID_PASTE));
    xOther->executeChecked(dared::ID_PASTE, {});
    settle();
    rtl::Reference<dataaccess::ODatabaseDocument> xOtherDocument =
        dataaccess::ODatabaseDocument::load(s_xContext, aOtherURL, true);
    EXPECT_EQ(utf8(xOtherDocument->getDataSource()->getQuery(u"cheap").Command),
              "SELECT * FROM fruit")
        << "the query's own statement, not a statement on a table named like it";
    xOtherDocument->close();
    EXPECT_EQ(storedQueries(), (Strings{"green"}));
    EXPECT_EQ(listed(), (Strings{"green"}));
    xOther->dispose();
    xOther.clear();
    settle();
}

// A form dragged from one database window and let go on another's forms is copied there
// with its files, under the name asked as for one pasted, into the folder it is let go on;
// the first window keeps it. Let go on its own list it moves as before.
TEST_F(AppControllerTest, a_form_dragged_into_another_window_is_copied_there)
{
    addForms("<form-dragged/>");
    const OUString aOtherURL = fileUrlOf(m_sDir + "/other.odb");
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:odbc:shop" + OUString::number(s_nCase);
        rtl::Reference<dataaccess::ODatabaseDocument> xNew =
            dataaccess::ODatabaseDocument::createNew(s_xContext, aOtherURL, aSettings);
        xNew->getDefinitions(dataaccess::DefinitionContainer::Forms).insertFolder(u"", u"Inbox");
        xNew->store();
        xNew->close();
    }
    OApplicationController& rApp = open();
    choose(dared::Forms);
    ASSERT_EQ(listed(), (Strings{"Entry", "Orders"}));

    WorkWindow aOtherWindow(nullptr);
    aOtherWindow.SetPosSizePixel(Point(0, 0), Size(800, 600));
    aOtherWindow.Show();
    rtl::Reference<quortest::TestFrame> xOtherFrame = new quortest::TestFrame(&aOtherWindow);
    rtl::Reference<OApplicationController> xOther = new OApplicationController(s_xORB);
    orv::Sequence<orv::Any> aArgs(2);
    aArgs[0] <<= arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(xOtherFrame.get())));
    aArgs[1] <<= arg(u"URL", orv::Any(aOtherURL));
    xOther->initialize(aArgs);
    xOther->attachFrame(xOtherFrame.get());
    settle();
    xOther->getContainer()->swapWindow().chooseCategory(dared::Forms);
    settle();
    Strings aAsked;
    xOther->setNameAsker(
        [&aAsked](ElementCategory, const OUString& rProposed)
        {
            aAsked.push_back(utf8(rProposed));
            return rProposed.copy(rProposed.lastIndexOf('/') + 1);
        });
    dared::DBTreeListBox* pList = view().getVisibleList();
    dared::DBTreeListBox* pOtherList = xOther->getContainer()->getVisibleList();
    ASSERT_NE(pOtherList, nullptr);
    const auto at = [](dared::DBTreeListBox* pIn, const char16_t* pName)
    { return pIn->GetEntryPosition(pIn->GetEntryByName(pName)) + Point(4, 4); };

    select({"Entry"});
    ASSERT_TRUE(rApp.beginDrag(DND_ACTION_MOVE, at(pList, u"Entry")));
    EXPECT_EQ(
        TransferableHelper::DropRunningDrag(pOtherList, at(pOtherList, u"Inbox"), DND_ACTION_COPY),
        DND_ACTION_COPY);
    settle();
    EXPECT_TRUE(aAsked.empty()) << "the name is free in the folder";
    EXPECT_EQ(listed(), (Strings{"Entry", "Orders"})) << "the first window keeps it";
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xOtherDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, aOtherURL, true);
        const dataaccess::DocumentDefinitions& rForms =
            xOtherDocument->getDefinitions(dataaccess::DefinitionContainer::Forms);
        EXPECT_TRUE(rForms.has(u"Inbox/Entry"));
        xOtherDocument->close();
    }
    std::string aOut;
    EXPECT_EQ(
        quortest::run({"/usr/bin/unzip", "-p", m_sDir + "/other.odb", "forms/Obj11/content.xml"},
                      &aOut),
        0)
        << aOut;
    EXPECT_EQ(aOut, "<form-dragged/>");

    // Within its own list the form moves into the folder.
    ASSERT_TRUE(rApp.beginDrag(DND_ACTION_MOVE, at(pList, u"Entry")));
    EXPECT_EQ(TransferableHelper::DropRunningDrag(pList, at(pList, u"Orders"), DND_ACTION_MOVE),
              DND_ACTION_MOVE);
    settle();
    EXPECT_EQ(storedForms(), (Strings{"Orders/", "Orders/Entry forms/Obj11"}));
    EXPECT_TRUE(aAsked.empty());
    xOther->dispose();
    xOther.clear();
    settle();
}

// A person presses on an entry and moves the pointer at once into another window: the list
// keeps the pointer while the button is down, so the drag starts from that first motion, and a
// plain click leaves nothing holding the pointer.
TEST_F(AppControllerTest, a_drag_whose_first_motion_leaves_the_window_starts)
{
    open();
    dared::DBTreeListBox* pList = view().getVisibleList();
    ASSERT_NE(pList, nullptr);
    const Point aOnFruit = m_pContainer->ScreenToOutputPixel(pList->OutputToScreenPixel(
        pList->GetEntryPosition(pList->GetEntryByName(u"fruit")) + Point(4, 4)));
    const Point aOutside(m_pContainer->GetOutputSizePixel().Width() + 60, aOnFruit.Y() + 40);

    m_pContainer->DispatchMouseButtonDown(
        MouseEvent(aOnFruit, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
    m_pContainer->DispatchMouseMove(MouseEvent(aOutside, 0, MOUSE_DRAGMOVE, MOUSE_LEFT, 0));
    EXPECT_NE(TransferableHelper::GetRunningDrag(), nullptr) << "no drag started";
    m_pContainer->DispatchMouseButtonUp(MouseEvent(aOutside, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
    settle();
    EXPECT_EQ(TransferableHelper::GetRunningDrag(), nullptr);
    EXPECT_EQ(Window::GetCaptureWindow(), nullptr);

    m_pContainer->DispatchMouseButtonDown(
        MouseEvent(aOnFruit, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
    m_pContainer->DispatchMouseButtonUp(MouseEvent(aOnFruit, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, 0));
    settle();
    EXPECT_EQ(Window::GetCaptureWindow(), nullptr);
    EXPECT_EQ(TransferableHelper::GetRunningDrag(), nullptr);
    EXPECT_EQ(view().collectSelectedNames(), std::vector<OUString>{u"fruit"});
}

// "Create View..." in the tables' tasks and View (Simple) from the menu open the query designer
// as a view design, the second in its SQL view.
TEST_F(AppControllerTest, a_new_view_opens_the_view_designer)
{
    OApplicationController& rApp = open();
    dared::OCreationList& rTasks = view().tasksWindow().taskList();
    QvLBoxEntry* pView = nullptr;
    for (QvLBoxEntry* p = rTasks.First(); p; p = rTasks.Next(p))
        if (GetNonMnemonicString(rTasks.GetEntryText(p)) == u"Create View...")
            pView = p;
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(rApp.isCommandEnabled(u".orv:DBNewView"));
    const Point aAt = rTasks.GetEntryPosition(pView) + Point(4, 4);
    rTasks.MouseButtonDown(MouseEvent(aAt, 1, 0, MOUSE_LEFT, 0));
    rTasks.MouseButtonUp(MouseEvent(aAt, 1, 0, MOUSE_LEFT, 0));
    settle();
    rApp.executeChecked(dared::ID_NEW_VIEW_SQL, {});
    settle();
    const std::vector<dared::SubComponentManager::Opened> aOpened =
        rApp.subComponents().getOpened();
    ASSERT_EQ(aOpened.size(), 2u);
    for (const auto& r : aOpened)
    {
        const orv::Reference<com::tav::quor::lang::XServiceInfo> xDesign(r.xController, orv::QUERY);
        ASSERT_TRUE(xDesign.is());
        EXPECT_TRUE(xDesign->supportsService(u"com.tav.quor.qdb.ViewDesign"))
            << utf8(xDesign->getImplementationName());
        EXPECT_EQ(r.eCategory, dared::Queries);
    }
}

/** The frame's dispatcher: records the commands handed to it. */
class CommandRecorder : public cppo::WeakImplHelper<frame::XDispatchProvider, frame::XDispatch>
{
public:
    orv::Reference<frame::XDispatch> queryDispatch(const com::tav::quor::util::URL&,
                                                   const OUString&, sal_Int32) override
    {
        return this;
    }
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>&) override
    {
        return {};
    }
    void dispatch(const com::tav::quor::util::URL& rURL,
                  const orv::Sequence<beans::PropertyValue>&) override
    {
        aCommands.push_back(utf8(rURL.Complete));
    }
    void addStatusListener(const orv::Reference<frame::XStatusListener>&,
                           const com::tav::quor::util::URL&) override
    {
    }
    void removeStatusListener(const orv::Reference<frame::XStatusListener>&,
                              const com::tav::quor::util::URL&) override
    {
    }
    Strings aCommands;
};

// Open and the help index are the office's commands: the window hands them to its frame.
TEST_F(AppControllerTest, open_and_the_help_index_go_to_the_frame)
{
    OApplicationController& rApp = open();
    rtl::Reference<CommandRecorder> xRecorder = new CommandRecorder;
    m_xFrame->m_xDispatchProvider = xRecorder.get();
    rApp.executeChecked(dared::ID_HELP_INDEX, {});
    rApp.executeChecked(dared::ID_OPEN_DOC, {});
    settle();
    EXPECT_EQ(xRecorder->aCommands, (Strings{".orv:HelpIndex", ".orv:Open"}));
    m_xFrame->m_xDispatchProvider.clear();
}

/** A wizard of the office as the window meets it: started, asked for what it made, ended and
    disposed. "start" opens a new query design over the connection it was given. */
class RecordingWizard
    : public cppo::SilentProperties<cppo::WeakImplHelper<
          com::tav::quor::task::XJobExecutor, beans::XPropertySet, beans::XPropertySetInfo,
          com::tav::quor::lang::XInitialization, com::tav::quor::lang::XComponent>>
{
public:
    static inline Strings s_aLog;
    static inline comphelper::NamedValueCollection s_aArguments;
    static inline bool s_bMakesDocument = true;

    static orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
    {
        return static_cast<com::tav::quor::task::XJobExecutor*>(new RecordingWizard);
    }
    void initialize(const orv::Sequence<orv::Any>& rArguments) override
    {
        s_aArguments = comphelper::NamedValueCollection(rArguments);
    }
    void trigger(const OUString& rEvent) override
    {
        s_aLog.push_back(utf8(rEvent));
        if (rEvent != u"start" || !s_bMakesDocument)
            return;
        const orv::Reference<com::tav::quor::qdbc::XConnection> xConnection(
            s_aArguments.get(u"ActiveConnection"), orv::QUERY);
        const orv::Reference<com::tav::quor::container::XChild> xChild(xConnection, orv::QUERY);
        const orv::Reference<com::tav::quor::qdbc::XDataSource> xSource(
            xChild.is() ? xChild->getParent() : orv::Reference<orv::XInterface>(), orv::QUERY);
        dared::QueryDesigner aDesigner(
            s_xORBOfTest, nullptr,
            orv::Reference<frame::XFrame>(s_aArguments.get(u"ParentFrame"), orv::QUERY), false,
            false);
        m_xDocument = aDesigner.openNewObject(xSource);
    }
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return this; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    orv::Any getPropertyValue(const OUString& rName) override
    {
        s_aLog.push_back("read " + utf8(rName));
        if (rName == u"Document")
            return orv::Any(m_xDocument);
        return orv::Any(orv::Reference<com::tav::quor::lang::XComponent>());
    }
    orv::Sequence<beans::Property> getProperties() override { return {}; }
    beans::Property getPropertyByName(const OUString& rName) override
    {
        return beans::Property(rName, 0, {}, 0);
    }
    bool hasPropertyByName(const OUString& rName) override
    {
        return rName == u"Document" || rName == u"DocumentDefinition";
    }
    void dispose() override { s_aLog.push_back("disposed"); }
    void addEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }

    static inline orv::Reference<com::tav::quor::lang::XMultiServiceFactory> s_xORBOfTest;

private:
    orv::Reference<com::tav::quor::lang::XComponent> m_xDocument;
};

struct WizardCase
{
    sal_uInt16 nCommand;
    const char16_t* pService;
    ElementCategory eShown;
    const char* pSelected;
    sal_Int32 nCommandType; // the descriptor's, -1: none
    const char* pCommand;   // the descriptor's, null: none
};

// The wizards are the office's: a command shows enabled only where its wizard is installed,
// and runs it after the command returned, with the data source, its connection, the window's
// frame and, for forms and reports, the selected table or query; what it opened closes with
// the window.
TEST_F(AppControllerTest, a_wizard_runs_after_its_command_with_the_selected_source)
{
    const WizardCase aCases[] = {
        {dared::ID_NEW_QUERY_AUTOPILOT, u"com.tav.quor.wizards.query.CallQueryWizard",
         dared::Tables, "fruit", -1, nullptr},
        {dared::ID_NEW_TABLE_AUTOPILOT, u"com.tav.quor.wizards.table.CallTableWizard",
         dared::Queries, "cheap", -1, nullptr},
        {dared::ID_NEW_REPORT_AUTOPILOT, u"com.tav.quor.wizards.report.CallReportWizard",
         dared::Tables, "fruit", 0, "fruit"},
        {dared::ID_NEW_REPORT_AUTOPILOT_WITH_PRESELECTION,
         u"com.tav.quor.wizards.report.CallReportWizard", dared::Queries, "cheap", 1, "cheap"},
        {dared::ID_NEW_FORM_AUTOPILOT, u"com.tav.quor.wizards.form.CallFormWizard", dared::Forms,
         nullptr, -1, nullptr},
    };
    RecordingWizard::s_xORBOfTest = s_xORB;
    for (const WizardCase& rCase : aCases)
    {
        SCOPED_TRACE(utf8(rCase.pService));
        const quortest::ReplacedService aNone(s_xContext, rCase.pService, nullptr);
        OApplicationController& rApp = open();
        choose(rCase.eShown);
        if (rCase.pSelected)
            select({rCase.pSelected});
        EXPECT_FALSE(rApp.isCommandEnabled(rCase.nCommand)) << "no wizard is installed";
        {
            const quortest::ReplacedService aWizard(s_xContext, rCase.pService,
                                                    &RecordingWizard::create);
            RecordingWizard::s_aLog.clear();
            RecordingWizard::s_aArguments = {};
            ASSERT_TRUE(rApp.isCommandEnabled(rCase.nCommand));
            rApp.executeChecked(rCase.nCommand, {});
            EXPECT_TRUE(RecordingWizard::s_aLog.empty()) << "the wizard waits for the command";
            settle();
        }
        EXPECT_EQ(RecordingWizard::s_aLog, (Strings{"start", "read DocumentDefinition",
                                                    "read Document", "end", "disposed"}));
        const comphelper::NamedValueCollection& rArgs = RecordingWizard::s_aArguments;
        EXPECT_EQ(utf8(rArgs.getOrDefault(u"DataSourceName", OUString())),
                  utf8(rApp.getDataSourceName()));
        EXPECT_TRUE(rArgs.get(u"ActiveConnection").hasValue());
        EXPECT_EQ(orv::Reference<frame::XFrame>(rArgs.get(u"ParentFrame"), orv::QUERY),
                  orv::Reference<frame::XFrame>(m_xFrame.get()));
        EXPECT_EQ(rArgs.getOrDefault(u"CommandType", sal_Int32(-1)), rCase.nCommandType);
        EXPECT_EQ(rArgs.has(u"Command"), rCase.pCommand != nullptr);
        EXPECT_EQ(utf8(rArgs.getOrDefault(u"Command", OUString())),
                  rCase.pCommand ? rCase.pCommand : "");
        const std::vector<dared::SubComponentManager::Opened> aOpened =
            rApp.subComponents().getOpened();
        ASSERT_EQ(aOpened.size(), 1u) << "the design the wizard opened is the window's";
        const orv::Reference<com::tav::quor::lang::XServiceInfo> xDesign(aOpened[0].xController,
                                                                         orv::QUERY);
        ASSERT_TRUE(xDesign.is());
        EXPECT_TRUE(xDesign->supportsService(u"com.tav.quor.qdb.QueryDesign"));
        close();
    }
}

// A wizard that makes nothing leaves nothing recorded; one that is not installed never starts.
TEST_F(AppControllerTest, a_wizard_that_makes_nothing_opens_nothing)
{
    RecordingWizard::s_xORBOfTest = s_xORB;
    RecordingWizard::s_bMakesDocument = false;
    OApplicationController& rApp = open();
    {
        const quortest::ReplacedService aWizard(
            s_xContext, u"com.tav.quor.wizards.query.CallQueryWizard", &RecordingWizard::create);
        RecordingWizard::s_aLog.clear();
        rApp.executeChecked(dared::ID_NEW_QUERY_AUTOPILOT, {});
        // Gone before its event ran: the posted wizard still meets the service manager's answer.
    }
    settle();
    EXPECT_TRUE(RecordingWizard::s_aLog.empty()) << "no wizard after it was uninstalled";
    {
        const quortest::ReplacedService aWizard(
            s_xContext, u"com.tav.quor.wizards.query.CallQueryWizard", &RecordingWizard::create);
        rApp.executeChecked(dared::ID_NEW_QUERY_AUTOPILOT, {});
        settle();
    }
    RecordingWizard::s_bMakesDocument = true;
    EXPECT_EQ(RecordingWizard::s_aLog,
              (Strings{"start", "read DocumentDefinition", "read Document", "end", "disposed"}));
    EXPECT_TRUE(rApp.subComponents().getOpened().empty());
}

/** The office's macro migration wizard: told the document, run once. */
class RecordingMigration
    : public cppo::WeakImplHelper<com::tav::quor::ui::dialogs::XExecutableDialog,
                                  com::tav::quor::lang::XInitialization>
{
public:
    static inline Strings s_aLog;
    static orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
    {
        return static_cast<com::tav::quor::ui::dialogs::XExecutableDialog*>(new RecordingMigration);
    }
    void initialize(const orv::Sequence<orv::Any>& rArguments) override
    {
        for (const orv::Any& a : rArguments)
            s_aLog.push_back(
                orv::Reference<com::tav::quor::qdb::XOfficeDatabaseDocument>(a, orv::QUERY).is()
                    ? "the document"
                    : "something else");
    }
    void setTitle(const OUString&) override {}
    sal_Int16 execute() override
    {
        s_aLog.push_back("run");
        return 1;
    }
};

// The macro migration is the office's wizard too: run over the document where it is installed.
TEST_F(AppControllerTest, the_macro_migration_runs_its_wizard_over_the_document)
{
    const quortest::ReplacedService aNone(
        s_xContext, u"com.tav.quor.qdb.application.MacroMigrationWizard", nullptr);
    OApplicationController& rApp = open();
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_MIGRATE_SCRIPTS));
    const quortest::ReplacedService aWizard(s_xContext,
                                            u"com.tav.quor.qdb.application.MacroMigrationWizard",
                                            &RecordingMigration::create);
    RecordingMigration::s_aLog.clear();
    ASSERT_TRUE(rApp.isCommandEnabled(dared::ID_MIGRATE_SCRIPTS));
    rApp.executeChecked(dared::ID_MIGRATE_SCRIPTS, {});
    EXPECT_EQ(RecordingMigration::s_aLog, (Strings{"the document", "run"}));
}

// Components are loaded by category and name only when they exist: an unknown name, a
// category out of range and a window without connection are refused, each in its own way.
TEST_F(AppControllerTest, a_component_is_loaded_only_when_it_exists)
{
    OApplicationController& rApp = open();
    EXPECT_TRUE(rApp.loadComponent(dared::Queries, u"cheap", true).is());
    EXPECT_EQ(rApp.subComponents().size(), 1u);
    try
    {
        rApp.loadComponent(dared::Tables, u"berries", false);
        ADD_FAILURE() << "an unknown table loaded";
    }
    catch (const com::tav::quor::container::NoSuchElementException& e)
    {
        EXPECT_EQ(utf8(e.Message), "berries");
    }
    EXPECT_THROW(rApp.loadComponent(ElementCategory(7), u"cheap", false),
                 com::tav::quor::lang::IllegalArgumentException);
    EXPECT_THROW(rApp.loadComponent(dared::Reports, u"Summary", false),
                 com::tav::quor::container::NoSuchElementException);
    EXPECT_EQ(rApp.subComponents().size(), 1u);

    // The same through the document's interface, as a macro reaches it: the window, the
    // components opened from it (one with arguments of the caller's), and closing them.
    const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI> xUI(&rApp);
    EXPECT_EQ(ZAVOrvHelper::GetWindow(xUI->getApplicationMainWindow()), m_pContainer.get());
    EXPECT_TRUE(
        xUI->loadComponentWithArguments(0, u"fruit", false,
                                        {beans::PropertyValue(u"ShowMenu", 0, orv::Any(false),
                                                              beans::PropertyState_DIRECT_VALUE)})
            .is());
    EXPECT_EQ(xUI->getSubComponents().getLength(), 2);
    EXPECT_TRUE(xUI->closeSubComponents());
    settle();
    EXPECT_EQ(xUI->getSubComponents().getLength(), 0);

    // A data source name the ODBC configuration does not know: no connection.
    close();
    makeUnreachableDocument({{u"cheap", u"SELECT 1"}});
    ModalScript::PushAnswer(RET_OK);
    OApplicationController& rUnconnected = open();
    try
    {
        rUnconnected.loadComponent(dared::Queries, u"cheap", false);
        ADD_FAILURE() << "loaded without connection";
    }
    catch (const com::tav::quor::qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.SQLState), "08003");
    }
}

// A folder deleted together with documents whose names merely start like it ("Sales b",
// "Sales-1") takes its own content along and leaves none of them undeleted: one question,
// answered for all, removes them all; the file keeps the rest.
TEST_F(AppControllerTest, a_deleted_folder_takes_its_content_and_not_its_namesakes_along)
{
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL);
        dataaccess::DocumentDefinitions& rReports =
            xDocument->getDefinitions(dataaccess::DefinitionContainer::Reports);
        rReports.insertFolder(u"", u"Sales");
        rReports.insertDocument(u"Sales", u"Monthly");
        for (const char16_t* pName : {u"Sales b", u"Sales-1", u"Sales.x", u"Totals"})
            rReports.insertDocument(u"", pName);
        xDocument->store();
        xDocument->close();
    }
    OApplicationController& rApp = open();
    choose(dared::Reports);
    select({"Sales", "Sales/Monthly", "Sales b", "Sales-1", "Sales.x"});
    ASSERT_EQ(view().countSelectedEntries(), 5);
    ModalScript::PushAnswer(10); // all
    rApp.executeChecked(dared::ID_DELETE, {});
    settle();
    EXPECT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(storedReports(), (Strings{"Totals"}));
    EXPECT_EQ(listed(), (Strings{"Totals"}));
}

struct SelectionStateCase
{
    ElementCategory eCategory;
    Strings aSelected;
    bool bOpen, bNewFolder, bEditSql, bRefresh;
};

// Opening and editing need an object among the selected entries (a folder is none), a new
// folder goes into one place, the SQL view edits queries (and views, which SQLite over ODBC
// does not list here), refreshing is for the tables; the sort commands need entries.
TEST_F(AppControllerTest, commands_need_an_object_selected_and_their_category)
{
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL);
        dataaccess::DocumentDefinitions& rReports =
            xDocument->getDefinitions(dataaccess::DefinitionContainer::Reports);
        rReports.insertFolder(u"", u"Archive");
        rReports.insertDocument(u"", u"Summary");
        xDocument->store();
        xDocument->close();
    }
    const SelectionStateCase aCases[] = {
        {dared::Tables, {"fruit"}, true, false, false, true},
        {dared::Queries, {"cheap"}, true, false, true, false},
        {dared::Reports, {"Archive"}, false, true, false, false},
        {dared::Reports, {"Archive", "Summary"}, true, false, false, false},
        {dared::Reports, {}, false, true, false, false},
    };
    OApplicationController& rApp = open();
    for (const SelectionStateCase& c : aCases)
    {
        choose(c.eCategory);
        select(c.aSelected);
        SCOPED_TRACE(testing::Message() << int(c.eCategory) << " with " << c.aSelected.size());
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:DBOpen"), c.bOpen);
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:DBEdit"), c.bOpen);
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:DBReportOpen"), c.bOpen);
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:DBTableEdit"), c.bOpen);
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:DBNewFolder"), c.bNewFolder);
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:DBEditSqlView"), c.bEditSql);
        EXPECT_EQ(rApp.isCommandEnabled(u".orv:DBRefreshTables"), c.bRefresh);
        // The views of SQLite over ODBC are listed, not made: nothing to convert into.
        EXPECT_FALSE(rApp.isCommandEnabled(u".orv:DBConvertToView"));
        EXPECT_TRUE(rApp.isCommandEnabled(u".orv:Sortup"));
    }
    // No forms: nothing to sort.
    choose(dared::Forms);
    EXPECT_FALSE(rApp.isCommandEnabled(u".orv:Sortup"));
    EXPECT_FALSE(rApp.isCommandChecked(dared::ID_SORT_UP));
    EXPECT_FALSE(rApp.isCommandChecked(dared::ID_SORT_DOWN));
}

// A document that cannot be written takes no change: nothing that would write it (or the
// database in its name) is offered, what only reads still is. The window's document has let its
// package go, which leaves it as read-only as one opened for reading.
TEST_F(AppControllerTest, a_read_only_document_offers_only_what_reads)
{
    OApplicationController& rApp = open();
    auto* pSource = dynamic_cast<dataaccess::ODataSource*>(rApp.getDataSource().get());
    ASSERT_NE(pSource, nullptr);
    auto* pDocument =
        dynamic_cast<dataaccess::ODatabaseDocument*>(pSource->getDatabaseDocument().get());
    ASSERT_NE(pDocument, nullptr);
    pDocument->close();
    ASSERT_TRUE(rApp.isDocumentReadOnly());
    select({"fruit"});
    for (const char16_t* pCommand :
         {u".orv:DBNewTable", u".orv:DBNewView", u".orv:DBNewQuery", u".orv:DBEdit",
          u".orv:DBTableEdit", u".orv:DBDelete", u".orv:DBTableDelete", u".orv:DBRename",
          u".orv:Paste", u".orv:DBDSConnectionType", u".orv:DBDSProperties", u".orv:DBTableFilter",
          u".orv:Save", u".orv:DBStatusDBName"})
        EXPECT_FALSE(rApp.isCommandEnabled(OUString(pCommand))) << utf8(OUString(pCommand));
    for (const char16_t* pCommand :
         {u".orv:DBOpen", u".orv:DBTableOpen", u".orv:Copy", u".orv:DBDirectSQL"})
        EXPECT_TRUE(rApp.isCommandEnabled(OUString(pCommand))) << utf8(OUString(pCommand));
    // A status field whose properties cannot be edited still shows its value.
    EXPECT_TRUE(rApp.GetState(dared::ID_STATUS_DBNAME).sTitle.has_value());
}

struct StatusCase
{
    const char16_t* pURL;
    std::string aType, aDatabase, aHost;
};

// The status bar's fields: the kind of the data source by its name, the database (a folder in
// the system's notation, the part after the prefix otherwise) and the server's host. Without a
// data source they and the settings dialogs are off.
TEST_F(AppControllerTest, the_status_fields_name_the_kind_the_database_and_the_host)
{
    const std::string aFolder = m_sDir + "/texts";
    std::filesystem::create_directories(aFolder);
    const StatusCase aCases[] = {
        {nullptr, "ODBC", "shop" + std::to_string(s_nCase), ""},
        {u"qdbc:flat:", "Text", aFolder, ""},
        {u"qdbc:mysqlc:127.0.0.1:1/stock", "MySQL (native)", "stock", "127.0.0.1"},
    };
    for (const StatusCase& c : aCases)
    {
        SCOPED_TRACE(c.aType);
        if (c.pURL)
        {
            close();
            dataaccess::DataSourceSettings aSettings;
            aSettings.URL = OUString(c.pURL);
            if (aSettings.URL == u"qdbc:flat:")
                aSettings.URL += fileUrlOf(aFolder);
            m_sURL = fileUrlOf(m_sDir + "/status" + std::to_string(&c - aCases) + ".odb");
            rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
                dataaccess::ODatabaseDocument::createNew(s_xContext, m_sURL, aSettings);
            xDocument->store();
            xDocument->close();
            // The server is not there: its connection error is answered.
            for (int i = 0; i < 4; ++i)
                ModalScript::PushAnswer(RET_OK);
        }
        OApplicationController& rApp = open();
        EXPECT_EQ(utf8(rApp.GetState(dared::ID_STATUS_TYPE).sTitle.value_or(u"-")), c.aType);
        EXPECT_EQ(utf8(rApp.GetState(dared::ID_STATUS_DBNAME).sTitle.value_or(u"-")), c.aDatabase);
        EXPECT_EQ(utf8(rApp.GetState(dared::ID_STATUS_HOSTNAME).sTitle.value_or(u"-")), c.aHost);
        EXPECT_EQ(utf8(rApp.GetState(dared::ID_OPEN_URL).sTitle.value_or(u"-")), utf8(m_sURL));
        ModalScript::Reset();
    }
    close();
    m_xApp = new OApplicationController(s_xORB);
    orv::Sequence<orv::Any> aArgs(1);
    aArgs[0] <<= arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get())));
    m_xApp->initialize(aArgs);
    m_xApp->attachFrame(m_xFrame.get());
    settle();
    for (sal_uInt16 nId :
         {dared::ID_STATUS_TYPE, dared::ID_STATUS_DBNAME, dared::ID_STATUS_USERNAME,
          dared::ID_STATUS_HOSTNAME, dared::ID_DS_PROPERTIES, dared::ID_DS_ADVANCED_SETTINGS,
          dared::ID_DS_CONNECTION_TYPE, dared::ID_USER_ADMIN})
        EXPECT_FALSE(m_xApp->isCommandEnabled(nId)) << nId;
}

/** Counts the selection changes it hears; disposed with the window. */
class SelectionCounter : public cppo::WeakImplHelper<com::tav::quor::view::XSelectionChangeListener>
{
public:
    void selectionChanged(const com::tav::quor::lang::EventObject&) override { ++nChanges; }
    void disposing(const com::tav::quor::lang::EventObject&) override { bDisposed = true; }
    int nChanges = 0;
    bool bDisposed = false;
};

using NamedObject = com::tav::quor::qdb::application::NamedDatabaseObject;

std::vector<std::pair<sal_Int32, std::string>> selectionOf(OApplicationController& rApp)
{
    orv::Sequence<NamedObject> aObjects;
    EXPECT_TRUE(rApp.getSelection() >>= aObjects);
    std::vector<std::pair<sal_Int32, std::string>> aSelection;
    for (const NamedObject& r : aObjects)
        aSelection.emplace_back(r.Type, utf8(r.Name));
    return aSelection;
}

struct RefusedSelection
{
    orv::Any aSelection;
    std::string aMessage;
    sal_Int16 nPosition;
};

// A macro selects the window's objects by type and name, a container type naming the category
// to show; names of a category not shown are selected when it is shown next. What is selected
// is read back the same way, the category itself when nothing is; listeners hear each change.
TEST_F(AppControllerTest, objects_are_selected_and_described_by_their_type)
{
    OApplicationController& rApp = open();
    rtl::Reference<SelectionCounter> xCounter = new SelectionCounter;
    rApp.addSelectionChangeListener(xCounter.get());
    using Selection = std::vector<std::pair<sal_Int32, std::string>>;
    EXPECT_EQ(selectionOf(rApp), (Selection{{1000, utf8(m_sURL)}}));

    ASSERT_TRUE(rApp.select(orv::Any(NamedObject(0, u"veg"))));
    settle();
    EXPECT_EQ(selectionOf(rApp), (Selection{{0, "veg"}}));
    EXPECT_GE(xCounter->nChanges, 1);

    // A query while the tables are shown waits for the queries; a second select replaces it.
    rApp.select(orv::Any(orv::Sequence<NamedObject>{{1, u"green"}}));
    rApp.select(orv::Any(orv::Sequence<NamedObject>{{1, u"cheap"}, {0, u"fruit"}}));
    settle();
    EXPECT_EQ(view().getActiveCategory(), dared::Tables);
    EXPECT_EQ(selectionOf(rApp), (Selection{{0, "fruit"}}));
    const int nBefore = xCounter->nChanges;
    choose(dared::Queries);
    EXPECT_EQ(selectionOf(rApp), (Selection{{1, "cheap"}}));
    EXPECT_GT(xCounter->nChanges, nBefore);
    choose(dared::Tables);
    choose(dared::Queries);
    EXPECT_EQ(selectionOf(rApp), (Selection{{1001, utf8(m_sURL)}})) << "selected once only";

    // The container type shows its category, the names are selected there.
    rApp.select(orv::Any(orv::Sequence<NamedObject>{{1000, u""}, {0, u"nuts"}}));
    settle();
    EXPECT_EQ(view().getActiveCategory(), dared::Tables);
    EXPECT_EQ(selectionOf(rApp), (Selection{{0, "nuts"}}));

    // The older form: the category by number and the names.
    orv::Sequence<beans::NamedValue> aOlder{
        {u"Type", orv::Any(sal_Int32(1))},
        {u"Selection", orv::Any(orv::Sequence<OUString>{u"green"})}};
    rApp.select(orv::Any(aOlder));
    settle();
    EXPECT_EQ(selectionOf(rApp), (Selection{{1, "green"}}));
    rApp.select(orv::Any());
    EXPECT_EQ(selectionOf(rApp), (Selection{{1001, utf8(m_sURL)}}));

    const RefusedSelection aRefused[] = {
        {orv::Any(orv::Sequence<NamedObject>{{1000, u""}, {1001, u""}}),
         "You cannot select different categories.", 1},
        {orv::Any(orv::Sequence<NamedObject>{{0, u"veg"}, {1004, u"shop"}}),
         "Unsupported object type found (1004).", 1},
        {orv::Any(orv::Sequence<beans::NamedValue>{{u"Type", orv::Any(sal_Int32(4))}}), "", 0},
        {orv::Any(sal_Int32(3)), "", 0},
    };
    for (const RefusedSelection& c : aRefused)
    {
        SCOPED_TRACE(c.aMessage);
        try
        {
            rApp.select(c.aSelection);
            ADD_FAILURE() << "taken";
        }
        catch (const com::tav::quor::lang::IllegalArgumentException& e)
        {
            EXPECT_EQ(utf8(e.Message), c.aMessage);
            EXPECT_EQ(e.ArgumentPosition, c.nPosition);
        }
    }
    EXPECT_EQ(view().getActiveCategory(), dared::Queries);
    close();
    EXPECT_TRUE(xCounter->bDisposed);
}

// The window starts with the forms through a posted command: opening asks nothing of the
// database; the status bar and the forms' bar are asked for, the tables connect when chosen.
TEST_F(AppControllerTest, the_window_starts_with_the_forms_and_connects_for_the_tables)
{
    OApplicationController& rApp = attach();
    EXPECT_EQ(view().getActiveCategory(), dared::NoCategory) << "shown only once posted";
    EXPECT_EQ(takeLayout(), (Strings{"+menubar@1", "+toolbar@1", "layout", "+statusbar@0"}));
    settle();
    EXPECT_EQ(view().getActiveCategory(), dared::Forms);
    EXPECT_TRUE(rApp.GetState(dared::ID_VIEW_FORMS).bChecked.value_or(false));
    EXPECT_FALSE(rApp.isConnected());
    EXPECT_TRUE(ModalScript::GetShown().empty());
    EXPECT_EQ(takeLayout(), (Strings{"+formobjectbar@1", "layout"}));
    choose(dared::Tables);
    EXPECT_TRUE(rApp.isConnected());
    EXPECT_EQ(listed(), (Strings{"fruit", "nuts", "veg"}));
    EXPECT_EQ(takeLayout(), (Strings{"xformobjectbar@1", "+tableobjectbar@1", "layout"}));
}

struct BarCase
{
    ElementCategory eCategory;
    Strings aLayout;
};

// Each category shows its own bar in place of the last one's, laid out once; choosing the
// category shown changes nothing.
TEST_F(AppControllerTest, each_category_swaps_in_its_own_bar)
{
    const BarCase aCases[] = {
        {dared::Queries, {"xtableobjectbar@1", "+queryobjectbar@1", "layout"}},
        {dared::Queries, {}},
        {dared::Reports, {"xqueryobjectbar@1", "+reportobjectbar@1", "layout"}},
        {dared::Forms, {"xreportobjectbar@1", "+formobjectbar@1", "layout"}},
        {dared::Tables, {"xformobjectbar@1", "+tableobjectbar@1", "layout"}},
    };
    OApplicationController& rApp = open();
    takeLayout();
    for (const BarCase& c : aCases)
    {
        SCOPED_TRACE(int(c.eCategory));
        choose(c.eCategory);
        EXPECT_EQ(takeLayout(), c.aLayout);
        EXPECT_EQ(view().getActiveCategory(), c.eCategory);
    }
    EXPECT_TRUE(rApp.onCategoryChosen(dared::Tables));
    EXPECT_TRUE(rApp.onCategoryChosen(dared::NoCategory));
    EXPECT_EQ(takeLayout(), Strings{});
    // No category stored, the tables' bar still shows: it goes for the next one all the same.
    choose(dared::Queries);
    EXPECT_EQ(takeLayout(), (Strings{"xtableobjectbar@1", "+queryobjectbar@1", "layout"}));
    EXPECT_TRUE(OApplicationController::toolbarOfCategory(dared::NoCategory).isEmpty());
}

// The bars the categories ask for are in the window's configuration, and each command on them
// is one the window serves.
TEST_F(AppControllerTest, the_category_bars_name_served_commands)
{
    OApplicationController& rApp = open();
    const char* pProgram = std::getenv("QUOR_PROGRAM_DIR");
    ASSERT_NE(pProgram, nullptr);
    const qfx::UIConfiguration aConfig =
        qfx::UIConfiguration::Load(std::string(pProgram) + "/uiconfig", u"dbapp");
    std::vector<OUString> aCommands;
    for (ElementCategory eCategory : {dared::Tables, dared::Queries, dared::Forms, dared::Reports})
    {
        const std::vector<qfx::UIItem>* pItems =
            aConfig.GetElement(OApplicationController::toolbarOfCategory(eCategory));
        ASSERT_NE(pItems, nullptr) << int(eCategory);
        EXPECT_GE(pItems->size(), 5u);
        for (const qfx::UIItem& r : *pItems)
            if (r.eKind == qfx::UIItem::Kind::Command)
                aCommands.push_back(r.aCommand);
    }
    ASSERT_NE(aConfig.GetElement(u"private:resource/statusbar/statusbar"), nullptr);
    for (const qfx::UIItem& r : *aConfig.GetElement(u"private:resource/statusbar/statusbar"))
        aCommands.push_back(r.aCommand);
    for (const OUString& rCommand : aCommands)
    {
        com::tav::quor::util::URL aURL;
        aURL.Complete = rCommand;
        EXPECT_TRUE(rApp.queryDispatch(aURL, OUString(), 0).is()) << utf8(rCommand);
    }
}

// The tables of a database that cannot be reached are refused: the window goes back to the
// category it showed, whose bar stays.
TEST_F(AppControllerTest, refused_tables_keep_the_category_and_its_bar)
{
    makeUnreachableDocument();
    OApplicationController& rApp = open(false, false);
    choose(dared::Queries);
    takeLayout();
    ModalScript::PushAnswer(RET_OK);
    choose(dared::Tables);
    EXPECT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(view().getActiveCategory(), dared::Queries);
    EXPECT_TRUE(rApp.GetState(dared::ID_VIEW_QUERIES).bChecked.value_or(false));
    EXPECT_FALSE(rApp.GetState(dared::ID_VIEW_TABLES).bChecked.value_or(true));
    EXPECT_EQ(takeLayout(), Strings{});
    ModalScript::PushAnswer(RET_OK);
    EXPECT_FALSE(rApp.onCategoryChosen(dared::Tables));
    EXPECT_EQ(takeLayout(), Strings{});
    // The next category is taken as before.
    choose(dared::Reports);
    EXPECT_EQ(takeLayout(), (Strings{"xqueryobjectbar@1", "+reportobjectbar@1", "layout"}));
}

/** Notes the category the window shows and checks, each time it hears of a change. */
class CategoryWitness : public cppo::WeakImplHelper<com::tav::quor::view::XSelectionChangeListener>
{
public:
    explicit CategoryWitness(OApplicationController& rApp) : m_rApp(rApp) {}
    void selectionChanged(const com::tav::quor::lang::EventObject&) override
    {
        const ElementCategory eShown = m_rApp.getContainer()->getActiveCategory();
        const sal_uInt16 aViewCommands[] = {dared::ID_VIEW_TABLES, dared::ID_VIEW_QUERIES,
                                            dared::ID_VIEW_FORMS, dared::ID_VIEW_REPORTS};
        const bool bChecked = eShown >= dared::Tables && eShown <= dared::Reports &&
                              m_rApp.GetState(aViewCommands[int(eShown)]).bChecked.value_or(false);
        aHeard.push_back(std::to_string(int(eShown)) + (bChecked ? "" : " unchecked"));
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    OApplicationController& m_rApp;
    Strings aHeard;
};

struct HeardChangeCase
{
    std::function<void()> aChange;
    Strings aHeard;
    const char* pWhat;
};

// The selection listeners hear once of each change, when the window shows it and its states
// follow.
TEST_F(AppControllerTest, each_change_of_category_or_selection_is_told_once)
{
    OApplicationController& rApp = open();
    rtl::Reference<CategoryWitness> xWitness = new CategoryWitness(rApp);
    rApp.addSelectionChangeListener(xWitness.get());
    const HeardChangeCase aCases[] = {
        {[&] { choose(dared::Queries); }, {"1"}, "another category"},
        {[&] { choose(dared::Queries); }, {}, "the category shown"},
        {[&] { select({"cheap"}); }, {"1"}, "a query selected"},
        {[&] { select({"green"}); }, {"1"}, "another query selected"},
        {[&] { choose(dared::Tables); }, {"0"}, "the tables"},
        {[&] { choose(dared::Reports); }, {"3"}, "the reports"},
    };
    for (const HeardChangeCase& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        c.aChange();
        EXPECT_EQ(std::exchange(xWitness->aHeard, {}), c.aHeard);
    }
}

/** The first child window of that kind whose text is the given one (any text when empty),
    searched through the whole tree. */
template <class T> T* childWithText(Window& rParent, const OUString& rText = OUString())
{
    for (sal_uInt16 i = 0; i < rParent.GetChildCount(); ++i)
    {
        Window* p = rParent.GetChild(i);
        if (auto* pFound = dynamic_cast<T*>(p);
            pFound && (rText.isEmpty() || p->GetText() == rText))
            return pFound;
        if (T* pDeeper = childWithText<T>(*p, rText))
            return pDeeper;
    }
    return nullptr;
}

// The properties dialog points the data source at another database: the window connects anew
// and lists that database's tables. With a designer open it asks first; No keeps the designer
// and the connection, Yes closes the designer and connects.
TEST_F(AppControllerTest, another_database_in_the_properties_is_connected_anew)
{
    const std::string aCase = std::to_string(s_nCase);
    for (const char* pName : {"other", "more"})
    {
        const std::string aFile = m_sDir + "/" + pName + ".db";
        std::string aOut;
        ASSERT_EQ(quortest::run({"/usr/bin/sqlite3", aFile,
                                 std::string("CREATE TABLE ") + pName + " (ID INTEGER);"},
                                &aOut),
                  0)
            << "install sqlite3: " << aOut;
        addSqliteSource(pName + aCase, aFile);
    }
    OApplicationController& rApp = open();
    choose(dared::Queries);
    select({"cheap"});
    rApp.executeChecked(dared::ID_EDIT, {});
    settle();
    ASSERT_EQ(rApp.subComponents().size(), 1u);
    choose(dared::Tables);
    const auto point = [](const std::string& rFrom, const std::string& rTo)
    {
        DialogScript::Push(
            [=](Dialog& rDialog)
            {
                Edit* pURL = childWithText<Edit>(rDialog, ou(rFrom));
                ASSERT_NE(pURL, nullptr) << "no field shows " << rFrom;
                pURL->SetText(ou(rTo));
                OKButton* pOK = childWithText<OKButton>(rDialog);
                ASSERT_NE(pOK, nullptr);
                pOK->Click();
            });
    };
    point("shop" + aCase, "other" + aCase);
    ModalScript::PushAnswer(RET_NO);
    rApp.Execute(dared::ID_DS_PROPERTIES, {});
    settle();
    EXPECT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(listed(), (Strings{"fruit", "nuts", "veg"}));
    EXPECT_EQ(rApp.subComponents().size(), 1u);

    point("other" + aCase, "more" + aCase);
    ModalScript::PushAnswer(RET_YES);
    rApp.Execute(dared::ID_DS_PROPERTIES, {});
    settle();
    EXPECT_EQ(ModalScript::GetShown().size(), 2u);
    EXPECT_TRUE(rApp.subComponents().empty());
    EXPECT_EQ(listed(), (Strings{"more"}));
    EXPECT_TRUE(rApp.isConnected());
    EXPECT_EQ(view().getActiveCategory(), dared::Tables);
}

// Settings changed elsewhere than in the window's dialogs (here through the data source's
// properties) are followed: each marks the document changed; another database is connected
// anew and listed, a filter alone keeps the connection.
TEST_F(AppControllerTest, settings_changed_elsewhere_are_followed)
{
    const std::string aOther = "elsewhere" + std::to_string(s_nCase);
    const std::string aFile = m_sDir + "/elsewhere.db";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/sqlite3", aFile, "CREATE TABLE plums (ID INTEGER);"}, &aOut),
              0)
        << "install sqlite3: " << aOut;
    addSqliteSource(aOther, aFile);
    OApplicationController& rApp = open();
    choose(dared::Tables);
    ASSERT_EQ(listed(), (Strings{"fruit", "nuts", "veg"}));
    const orv::Reference<com::tav::quor::qdbc::XConnection> xFirst = rApp.getActiveConnection();
    ASSERT_TRUE(xFirst.is());
    EXPECT_FALSE(rApp.isCommandEnabled(u".orv:Save"));
    const orv::Reference<beans::XPropertySet> xSource(rApp.getDataSource(), orv::QUERY);
    ASSERT_TRUE(xSource.is());

    xSource->setPropertyValue(u"TableFilter", orv::Any(orv::Sequence<OUString>{u"%", u"nuts"}));
    settle();
    EXPECT_TRUE(rApp.isCommandEnabled(u".orv:Save")) << "the document keeps the filter";
    EXPECT_EQ(rApp.getActiveConnection(), xFirst) << "a filter asks for no new connection";
    EXPECT_EQ(listed(), (Strings{"fruit", "nuts", "veg"}));

    xSource->setPropertyValue(u"URL", orv::Any(ou("qdbc:odbc:" + aOther)));
    settle();
    EXPECT_TRUE(ModalScript::GetShown().empty()) << "nothing open asks to close";
    EXPECT_EQ(listed(), (Strings{"plums"}));
    EXPECT_NE(rApp.getActiveConnection(), xFirst);
    EXPECT_EQ(view().getActiveCategory(), dared::Tables);
    close();
}

// A model of the database document that records the document events sent to it.
class EventRecordingModel
    : public cppo::WeakImplHelper<frame::XModel, com::tav::quor::qdb::XOfficeDatabaseDocument,
                                  com::tav::quor::document::XDocumentEventBroadcaster>
{
public:
    explicit EventRecordingModel(orv::Reference<com::tav::quor::qdbc::XDataSource> xSource)
        : m_xSource(std::move(xSource))
    {
    }
    orv::Reference<com::tav::quor::qdbc::XDataSource> getDataSource() override { return m_xSource; }
    void addDocumentEventListener(
        const orv::Reference<com::tav::quor::document::XDocumentEventListener>&) override
    {
    }
    void removeDocumentEventListener(
        const orv::Reference<com::tav::quor::document::XDocumentEventListener>&) override
    {
    }
    void notifyDocumentEvent(const OUString& rName,
                             const orv::Reference<frame::XController2>& xController,
                             const orv::Any& rSupplement) override
    {
        aEvents.push_back(utf8(rName));
        bFromController = bFromController && xController.is();
        bSupplementEmpty = bSupplementEmpty && !rSupplement.hasValue();
    }
    bool attachResource(const OUString&, const orv::Sequence<beans::PropertyValue>&) override
    {
        return false;
    }
    OUString getURL() override { return {}; }
    orv::Sequence<beans::PropertyValue> getArgs() override { return {}; }
    void connectController(const orv::Reference<frame::XController>&) override {}
    void disconnectController(const orv::Reference<frame::XController>&) override {}
    void lockControllers() override {}
    void unlockControllers() override {}
    bool hasControllersLocked() override { return false; }
    orv::Reference<frame::XController> getCurrentController() override { return {}; }
    void setCurrentController(const orv::Reference<frame::XController>&) override {}
    orv::Reference<orv::XInterface> getCurrentSelection() override { return {}; }
    void dispose() override {}
    void addEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }

    Strings aEvents;
    bool bFromController = true;
    bool bSupplementEmpty = true;

private:
    orv::Reference<com::tav::quor::qdbc::XDataSource> m_xSource;
};

// While a dialog runs over the window, the window does not close (the dialog still works with
// its objects); a dialog of another window does not hold it. The document hears of every
// request, refused or not, before anything is asked.
TEST_F(AppControllerTest, the_window_stays_while_a_dialog_runs_over_it)
{
    OApplicationController& rApp = open();
    const rtl::Reference<EventRecordingModel> xModel =
        new EventRecordingModel(rApp.getDataSource());
    ASSERT_TRUE(rApp.attachModel(xModel.get()));
    struct Case
    {
        const char* pWhere;
        bool bOverWindow;
        bool bGranted;
    };
    const Case aCases[] = {{"over the window", true, false}, {"elsewhere", false, true}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhere);
        std::optional<bool> bSuspended;
        WorkWindow aOther(nullptr);
        Dialog aDialog(c.bOverWindow ? static_cast<Window*>(rApp.getView()) : &aOther);
        DialogScript::Push(
            [&](Dialog& rShown)
            {
                bSuspended = rApp.suspend(true);
                rShown.EndDialog(RET_CANCEL);
            });
        aDialog.Execute();
        ASSERT_TRUE(bSuspended.has_value()) << "the dialog ran";
        EXPECT_EQ(*bSuspended, c.bGranted);
        EXPECT_TRUE(rApp.suspend(false));
    }
    EXPECT_TRUE(rApp.suspend(true)) << "with the dialog gone the window closes";
    EXPECT_EQ(xModel->aEvents, Strings(5, "OnPrepareViewClosing"));
    EXPECT_TRUE(xModel->bFromController);
    EXPECT_TRUE(xModel->bSupplementEmpty);
    close();
}

// A closed window leaves its document at the top of the office's recently used documents,
// unless it was opened asking not to be listed.
TEST_F(AppControllerTest, a_closed_window_lists_its_document_among_the_recent_ones)
{
    const auto pickList = []
    {
        Strings aEntries;
        for (const auto& rEntry : QvtHistoryOptions().GetList(ePICKLIST))
        {
            const comphelper::NamedValueCollection aEntry(rEntry);
            aEntries.push_back(utf8(aEntry.getOrDefault(u"URL", OUString())) + "|" +
                               utf8(aEntry.getOrDefault(u"Title", OUString())) + "|" +
                               utf8(aEntry.getOrDefault(u"Password", OUString())));
        }
        return aEntries;
    };
    struct Case
    {
        std::optional<bool> bEntry;
        bool bListed;
    };
    const Case aCases[] = {{std::nullopt, true}, {true, true}, {false, false}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.bEntry ? (*c.bEntry ? "asked" : "refused") : "unsaid");
        QvtHistoryOptions().Clear(ePICKLIST);
        QvtHistoryOptions().AppendItem(ePICKLIST, u"file:///older.odb", OUString(), u"older",
                                       OUString());
        m_xApp = new OApplicationController(s_xORB);
        std::vector<beans::PropertyValue> aArgs{
            arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get()))),
            arg(u"URL", orv::Any(m_sURL))};
        if (c.bEntry)
            aArgs.push_back(arg(u"PickListEntry", orv::Any(*c.bEntry)));
        orv::Sequence<orv::Any> aSeq(sal_Int32(aArgs.size()));
        for (size_t i = 0; i < aArgs.size(); ++i)
            aSeq[sal_Int32(i)] <<= aArgs[i];
        m_xApp->initialize(aSeq);
        m_xApp->attachFrame(m_xFrame.get());
        settle();
        EXPECT_EQ(pickList(), Strings{"file:///older.odb|older|"}) << "listed when it closes";
        close();
        Strings aExpected{"file:///older.odb|older|"};
        if (c.bListed)
            aExpected.insert(aExpected.begin(), utf8(m_sURL) + "|shop.odb|");
        EXPECT_EQ(pickList(), aExpected);
    }
    QvtHistoryOptions().Clear(ePICKLIST);
}

// Hears the database document's events as "name" with "@window" when the window told them and
// "+frame" when the frame of a sub-component came along; "gone" when the document closed.
class DocumentEventRecorder
    : public cppo::WeakImplHelper<com::tav::quor::document::XDocumentEventListener>
{
public:
    explicit DocumentEventRecorder(bool bThrows) : m_bThrows(bThrows) {}
    void documentEventOccured(const com::tav::quor::document::DocumentEvent& rEvent) override
    {
        std::string aEntry = utf8(rEvent.EventName);
        if (rEvent.ViewController.is())
            aEntry += rEvent.ViewController == xWindow ? "@window" : "@other";
        orv::Reference<frame::XFrame> xFrame;
        if (rEvent.Supplement.hasValue())
            aEntry += (rEvent.Supplement >>= xFrame) && xFrame.is() ? "+frame" : "+other";
        aHeard.push_back(aEntry);
        bFromDocument = bFromDocument && rEvent.Source == xDocument;
        if (m_bThrows)
            throw orv::RuntimeException(u"a listener that fails", {});
    }
    void disposing(const com::tav::quor::lang::EventObject&) override { aHeard.push_back("gone"); }

    Strings aHeard;
    orv::Reference<orv::XInterface> xWindow;
    orv::Reference<orv::XInterface> xDocument;
    bool bFromDocument = true;

private:
    bool m_bThrows;
};

// The database document hears what its window does: that it shows it, each table view or
// designer opened and closed (with its frame), a save through the window and the request to
// close, before the window asks anything. A listener that fails holds up none of it.
TEST_F(AppControllerTest, the_document_hears_its_window_open_save_and_close)
{
    m_xApp = new OApplicationController(s_xORB);
    orv::Sequence<orv::Any> aArgs{
        orv::Any(arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get())))),
        orv::Any(arg(u"URL", orv::Any(m_sURL)))};
    m_xApp->initialize(aArgs);
    auto* pSource = dynamic_cast<dataaccess::ODataSource*>(m_xApp->getDataSource().get());
    ASSERT_NE(pSource, nullptr);
    const rtl::Reference<dataaccess::ODatabaseDocument> xDocument(
        dynamic_cast<dataaccess::ODatabaseDocument*>(pSource->getDatabaseDocument().get()));
    ASSERT_TRUE(xDocument.is());
    const rtl::Reference<DocumentEventRecorder> xFailing(new DocumentEventRecorder(true));
    const rtl::Reference<DocumentEventRecorder> xHearing(new DocumentEventRecorder(false));
    for (const auto& xListener : {xFailing, xHearing})
    {
        xListener->xWindow = static_cast<frame::XController2*>(m_xApp.get());
        xListener->xDocument = static_cast<frame::XStorable*>(xDocument.get());
        xDocument->addDocumentEventListener(xListener.get());
    }
    m_xApp->attachFrame(m_xFrame.get());
    m_xApp->getView()->SetPosSizePixel(Point(0, 0), Size(800, 600));
    settle();
    OApplicationController& rApp = *m_xApp;
    // The window opens on its forms; the tables are chosen as a person does.
    choose(dared::Tables);
    select({"fruit"});
    ASSERT_TRUE(rApp.onEntryActivated());
    settle();
    ASSERT_EQ(rApp.subComponents().size(), 1u);
    orv::Reference<com::tav::quor::util::XCloseable>(
        rApp.subComponents().getOpened().front().xFrame, orv::QUERY_THROW)
        ->close(true);
    settle();
    EXPECT_TRUE(rApp.subComponents().empty());
    rApp.executeChecked(dared::ID_EDIT, {});
    settle();
    ASSERT_EQ(rApp.subComponents().size(), 1u);
    // A setting changed leaves the window with something to save.
    xDocument->getDataSource()->setQuery(u"ripe", {u"SELECT * FROM fruit", true});
    orv::Reference<beans::XPropertySet>(static_cast<cppo::OWeakObject*>(pSource), orv::QUERY_THROW)
        ->setPropertyValue(u"TableFilter", orv::Any(orv::Sequence<OUString>{u"%", u"nuts"}));
    settle();
    ASSERT_TRUE(rApp.isCommandEnabled(u".orv:Save"));
    rApp.executeChecked(dared::ID_SAVE_DOC, {});
    settle();
    EXPECT_TRUE(rApp.suspend(true));
    settle();
    EXPECT_TRUE(rApp.subComponents().empty());
    const Strings aExpected{"OnLoad@window",
                            "OnSubComponentOpened@window+frame",
                            "OnSubComponentClosed@window+frame",
                            "OnSubComponentOpened@window+frame",
                            "OnSave@window",
                            "OnSaveDone@window",
                            "OnPrepareViewClosing@window",
                            "OnSubComponentClosed@window+frame"};
    EXPECT_EQ(xHearing->aHeard, aExpected);
    EXPECT_EQ(xFailing->aHeard, aExpected);
    EXPECT_TRUE(xHearing->bFromDocument);
    EXPECT_EQ(storedQueries(), (Strings{"cheap", "green", "ripe"}));
    // The window's database context closes the document with the window, which it names.
    close();
    EXPECT_EQ(
        Strings(xHearing->aHeard.begin() + sal_Int32(aExpected.size()), xHearing->aHeard.end()),
        (Strings{"OnUnload@window", "gone"}));
    EXPECT_THROW(xDocument->notifyDocumentEvent(u"OnFocus", {}, {}),
                 com::tav::quor::lang::DisposedException);
}

// Over MariaDB, whose driver's views take new ones: a stored query becomes a view of the name
// the user gives, read back by the mariadb client; a view's name in use is refused by the
// server, said, and asked again; cancelling makes nothing.
class AppControllerServerTest : public AppControllerTest
{
protected:
    static void SetUpTestSuite()
    {
        AppControllerTest::SetUpTestSuite();
        s_pMaria = std::make_unique<odbctest::MariadbServer>();
        s_sError = odbctest::startServerForOdbc(*s_pMaria);
        if (!s_sError.empty())
            return;
        odbctest::serverSources(nullptr, s_pMaria.get()).writeForProcess();
        std::string aOut;
        // A login of its own without a password: the document keeps none.
        if (!s_pMaria->rootSql("CREATE USER 'viewer'@'%'; GRANT ALL ON quordb.* TO 'viewer'@'%';",
                               &aOut) ||
            !s_pMaria->sql("CREATE TABLE berry (id INTEGER, name VARCHAR(20)); "
                           "INSERT INTO berry VALUES (1, 'rasp'), (2, 'goose'), (3, 'elder');",
                           &aOut))
            s_sError = "MariaDB: " + aOut;
    }
    static void TearDownTestSuite()
    {
        s_pMaria.reset();
        AppControllerTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        ASSERT_EQ(s_sError, "") << "install mariadb-server and odbc-mariadb";
        AppControllerTest::SetUp();
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:mysql:odbc:qmaria";
        aSettings.User = u"viewer";
        m_sURL = fileUrlOf(m_sDir + "/berries.odb");
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::createNew(s_xContext, m_sURL, aSettings);
        xDocument->getDataSource()->setQuery(u"firsts",
                                             {u"SELECT id, name FROM berry WHERE id < 3", true});
        xDocument->getDataSource()->setQuery(u"seconds",
                                             {u"SELECT name FROM firsts WHERE id > 1", true});
        xDocument->store();
        xDocument->close();
    }
    static inline std::unique_ptr<odbctest::MariadbServer> s_pMaria;
    static inline std::string s_sError;
};

TEST_F(AppControllerServerTest, a_query_becomes_a_view_of_the_name_given)
{
    OApplicationController& rApp = open();
    ASSERT_TRUE(rApp.isConnected());
    EXPECT_FALSE(rApp.isCommandEnabled(u".orv:DBConvertToView")) << "no query selected";
    choose(dared::Queries);
    select({"seconds"});
    ASSERT_TRUE(rApp.isCommandEnabled(u".orv:DBConvertToView"));
    std::vector<std::string> aAsked;
    std::vector<std::string> aAnswers{"quordb.berry", "quordb.late_berries", ""};
    rApp.setNameAsker(
        [&](ElementCategory eCategory, const OUString& rSuggested)
        {
            EXPECT_EQ(eCategory, dared::Tables);
            aAsked.push_back(utf8(rSuggested));
            const std::string aNext = aAnswers.front();
            aAnswers.erase(aAnswers.begin());
            return ou(aNext);
        });
    // "berry" is a table already: the server's refusal is shown (and closed), nothing made.
    ModalScript::PushAnswer(RET_OK);
    rApp.executeChecked(dared::ID_CONVERT_TO_VIEW, {});
    settle();
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(aAsked, (Strings{"quordb.Table1"}));
    // The view holds the statement of the query it names.
    rApp.executeChecked(dared::ID_CONVERT_TO_VIEW, {});
    settle();
    std::string aOut;
    ASSERT_TRUE(s_pMaria->sql("SELECT name FROM late_berries", &aOut)) << aOut;
    EXPECT_EQ(aOut, "goose\n");
    // Cancelled: nothing asked of the server.
    rApp.executeChecked(dared::ID_CONVERT_TO_VIEW, {});
    settle();
    EXPECT_EQ(aAsked, (Strings{"quordb.Table1", "quordb.Table1", "quordb.Table1"}));
    EXPECT_EQ(ModalScript::GetShown().size(), 1u);
    aOut.clear();
    ASSERT_TRUE(s_pMaria->sql("SELECT TABLE_NAME FROM information_schema.VIEWS "
                              "WHERE TABLE_SCHEMA = 'quordb' ORDER BY 1",
                              &aOut))
        << aOut;
    EXPECT_EQ(aOut, "late_berries\n");
    // The tables list has the view, which the designer edits as a view, in its SQL view too.
    choose(dared::Tables);
    const Strings aListed = listed();
    EXPECT_NE(std::find(aListed.begin(), aListed.end(), "quordb.late_berries"), aListed.end())
        << testing::PrintToString(aListed);
    select({"quordb.late_berries"});
    EXPECT_TRUE(rApp.isCommandEnabled(u".orv:DBEditSqlView"));
    rApp.executeChecked(dared::ID_EDIT_SQL_VIEW, {});
    settle();
    ASSERT_EQ(rApp.subComponents().size(), 1u);
    const orv::Reference<com::tav::quor::lang::XServiceInfo> xDesign(
        rApp.subComponents().getOpened().front().xController, orv::QUERY);
    ASSERT_TRUE(xDesign.is());
    EXPECT_TRUE(xDesign->supportsService(u"com.tav.quor.qdb.ViewDesign"))
        << utf8(xDesign->getImplementationName());
    select({"quordb.berry", "quordb.late_berries"});
    ASSERT_EQ(view().countSelectedEntries(), 2);
    EXPECT_FALSE(rApp.isCommandEnabled(u".orv:DBEditSqlView"));
    close();
    ASSERT_TRUE(s_pMaria->sql("DROP VIEW late_berries", &aOut)) << aOut;
}

// Over PostgreSQL, which names tables by catalog, schema and name: a table renamed through the
// save-as dialog and a table pasted under a name given in the copy-table wizard are checked,
// made and listed with the connection's catalog, as psql lists them.
class AppControllerPostgresTest : public AppControllerTest
{
protected:
    static void SetUpTestSuite()
    {
        AppControllerTest::SetUpTestSuite();
        s_pPostgres = std::make_unique<odbctest::PostgresServer>();
        s_sError = odbctest::startServerForOdbc(*s_pPostgres);
        if (!s_sError.empty())
            return;
        // A login whose password the data source has: the document keeps none.
        odbctest::OdbcConfig aConfig = odbctest::serverSources(nullptr, nullptr);
        aConfig.addSource("qpgstock", "PostgreSQL",
                          odbctest::postgresSettings(
                              s_pPostgres->port(), {{"Username", "stocker"}, {"Password", "pw"}}));
        aConfig.writeForProcess();
        std::string aOut;
        if (!s_pPostgres->psql("quordb",
                               "CREATE ROLE stocker LOGIN PASSWORD 'pw'; "
                               "CREATE SCHEMA stock AUTHORIZATION stocker;",
                               &aOut))
            s_sError = "PostgreSQL: " + aOut;
    }
    static void TearDownTestSuite()
    {
        s_pPostgres.reset();
        AppControllerTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        ASSERT_EQ(s_sError, "") << "install postgresql and odbc-postgresql";
        AppControllerTest::SetUp();
        ASSERT_EQ(psql("DROP TABLE IF EXISTS stock.crates, stock.boxes, stock.bins; "
                       "CREATE TABLE stock.crates (id INTEGER PRIMARY KEY, label VARCHAR(20)); "
                       "INSERT INTO stock.crates VALUES (1, 'apples'); "
                       "CREATE TABLE stock.boxes (id INTEGER); "
                       "ALTER TABLE stock.crates OWNER TO stocker; "
                       "ALTER TABLE stock.boxes OWNER TO stocker;"),
                  "");
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:odbc:qpgstock";
        m_sURL = fileUrlOf(m_sDir + "/stock.odb");
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::createNew(s_xContext, m_sURL, aSettings);
        xDocument->store();
        xDocument->close();
    }
    std::string psql(const std::string& rSql)
    {
        std::string aOut;
        EXPECT_TRUE(s_pPostgres->psql("quordb", rSql, &aOut)) << rSql << ": " << aOut;
        return aOut;
    }
    std::string stockTables()
    {
        return psql("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                    "'stock' ORDER BY table_name");
    }
    static inline std::unique_ptr<odbctest::PostgresServer> s_pPostgres;
    static inline std::string s_sError;
};

TEST_F(AppControllerPostgresTest, a_renamed_table_is_listed_under_its_new_name)
{
    OApplicationController& rApp = open();
    ASSERT_TRUE(rApp.isConnected());
    EXPECT_EQ(listed(), (Strings{"quordb.stock.boxes", "quordb.stock.crates"}));
    select({"quordb.stock.crates"});
    // "boxes" is taken: the dialog says so (the box closed) and the name is given again.
    std::vector<std::string> aProposed;
    DialogScript::Push(
        [&aProposed](Dialog& rDialog)
        {
            auto& rAsk = dynamic_cast<dared::OSaveAsDlg&>(rDialog);
            aProposed.push_back(utf8(rAsk.nameEdit().GetText()));
            for (const char* pName : {"boxes", "bins"})
            {
                EXPECT_TRUE(rAsk.IsInExecute()) << "ended before " << pName;
                rAsk.nameEdit().SetText(ou(pName));
                rAsk.nameEdit().Modify();
                rAsk.okButton().Click();
            }
        });
    ModalScript::PushAnswer(RET_OK);
    rApp.executeChecked(dared::ID_RENAME, {});
    settle();
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_EQ(aProposed, (Strings{"crates"}));
    EXPECT_EQ(ModalScript::GetShown().size(), 1u) << "the taken name is said";
    EXPECT_EQ(stockTables(), "bins\nboxes\n");
    EXPECT_EQ(listed(), (Strings{"quordb.stock.bins", "quordb.stock.boxes"})) << "in order";
    EXPECT_EQ(view().countSelectedEntries(), 1);
    EXPECT_EQ(psql("SELECT label FROM stock.bins"), "apples\n");
}

TEST_F(AppControllerPostgresTest, a_table_pasted_under_a_taken_name_is_refused)
{
    OApplicationController& rApp = open();
    ASSERT_TRUE(rApp.isConnected());
    select({"quordb.stock.crates"});
    rApp.executeChecked(dared::ID_COPY, {});
    ASSERT_TRUE(rApp.isCommandEnabled(dared::ID_PASTE));
    std::vector<bool> aEnded;
    DialogScript::Push(
        [&aEnded](Dialog& rDialog)
        {
            auto& rWizard = dynamic_cast<dared::OCopyTableWizard&>(rDialog);
            auto* pOptions = dynamic_cast<dared::OCopyTable*>(
                rWizard.page(dared::OCopyTableWizard::PAGE_OPTIONS));
            for (const char* pName : {"stock.boxes", "stock.bins"})
            {
                aEnded.push_back(!rWizard.IsInExecute());
                pOptions->nameEdit().SetText(ou(pName));
                rWizard.finishButton().Click();
            }
        });
    ModalScript::PushAnswer(RET_OK);
    rApp.executeChecked(dared::ID_PASTE, {});
    settle();
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_EQ(aEnded, (std::vector<bool>{false, false})) << "the taken name keeps the wizard";
    ASSERT_EQ(ModalScript::GetShown().size(), 1u) << "the taken name is said";
    EXPECT_NE(utf8(ModalScript::GetShown()[0].aMessage).find("boxes"), std::string::npos)
        << utf8(ModalScript::GetShown()[0].aMessage);
    EXPECT_EQ(stockTables(), "bins\nboxes\ncrates\n");
    EXPECT_EQ(psql("SELECT id, label FROM stock.bins"), "1|apples\n");
    EXPECT_EQ(psql("SELECT COUNT(*) FROM stock.boxes"), "0\n");
    EXPECT_EQ(listed(),
              (Strings{"quordb.stock.bins", "quordb.stock.boxes", "quordb.stock.crates"}));
}
} // namespace appcontrollertest
} // namespace

namespace
{
namespace appcontrollertest
{
bool holds(const std::vector<sal_uInt32>& rFormats, sal_uInt32 nFormat)
{
    return std::find(rFormats.begin(), rFormats.end(), nFormat) != rFormats.end();
}

beans::PropertyValue formatArg(const OUString& rName, const orv::Any& rValue)
{
    return beans::PropertyValue(rName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

// A copied form is pasted as a real copy (its files along) into the selected folder or at the
// top, under its own name where that is free there, else under a name the user gives, a free
// one proposed; a taken name is refused with
// an error and asked again; a folder pasted into itself is copied once; a form deleted after
// it was copied is not pasted. python3-odf and unzip read the stored copies.
TEST_F(AppControllerTest, copied_forms_are_pasted_as_copies_under_the_name_given)
{
    addForms("<form-of-entry/>");
    OApplicationController& rApp = open();
    choose(dared::Forms);
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_PASTE)) << "nothing on the clipboard";
    select({"Entry"});
    ASSERT_TRUE(rApp.isCommandEnabled(dared::ID_COPY));
    rApp.executeChecked(dared::ID_COPY, {});
    settle();
    EXPECT_TRUE(holds(clipboardFormats(), QOT_FORMATSTR_ID_DBACCESS_FORM));
    EXPECT_TRUE(rApp.isCommandEnabled(dared::ID_PASTE));

    Strings aAsked;
    Strings aAnswers{"Entry", "Copy", "never"};
    rApp.setNameAsker(
        [&](ElementCategory, const OUString& rProposed)
        {
            aAsked.push_back(utf8(rProposed));
            const std::string aNext = aAnswers.front();
            aAnswers.erase(aAnswers.begin());
            return ou(aNext);
        });
    // Into the selected folder, where its name is free: under that name, without asking.
    select({"Orders"});
    rApp.executeChecked(dared::ID_PASTE, {});
    settle();
    EXPECT_TRUE(aAsked.empty());
    EXPECT_EQ(storedForms(), (Strings{"Orders/", "Orders/Entry forms/Obj12", "Entry forms/Obj11"}));
    EXPECT_EQ(storedFile("forms/Obj12/content.xml"), "<form-of-entry/>");

    // With a form selected it goes to the top, where the name is taken: a numbered name is
    // proposed; the taken name given is refused (the error box is closed) and asked again.
    select({"Entry"});
    ModalScript::PushAnswer(RET_OK);
    rApp.executeChecked(dared::ID_PASTE, {});
    settle();
    EXPECT_EQ(aAsked, (Strings{"Entry1", "Entry"}));
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_NE(utf8(ModalScript::GetShown().front().aMessage).find("Entry"), std::string::npos);
    EXPECT_EQ(storedForms(), (Strings{"Orders/", "Orders/Entry forms/Obj12", "Entry forms/Obj11",
                                      "Copy forms/Obj13"}));
    EXPECT_EQ(storedFile("forms/Obj13/content.xml"), "<form-of-entry/>");

    // A folder pasted into itself holds one copy of what it held.
    select({"Orders"});
    rApp.executeChecked(dared::ID_COPY, {});
    rApp.executeChecked(dared::ID_PASTE, {});
    settle();
    EXPECT_EQ(aAsked.size(), 2u) << "its name is free inside itself";
    EXPECT_EQ(storedForms(), (Strings{"Orders/", "Orders/Entry forms/Obj12", "Orders/Orders/",
                                      "Orders/Orders/Entry forms/Obj14", "Entry forms/Obj11",
                                      "Copy forms/Obj13"}));

    // Deleted after it was copied: nothing is asked, nothing pasted.
    select({"Copy"});
    rApp.executeChecked(dared::ID_COPY, {});
    ModalScript::PushAnswer(RET_YES);
    rApp.executeChecked(dared::ID_DELETE, {});
    settle();
    const size_t nAsked = aAsked.size();
    rApp.executeChecked(dared::ID_PASTE, {});
    settle();
    EXPECT_EQ(aAsked.size(), nAsked);
    EXPECT_EQ(storedForms(), (Strings{"Orders/", "Orders/Entry forms/Obj12", "Orders/Orders/",
                                      "Orders/Orders/Entry forms/Obj14", "Entry forms/Obj11"}));

    // A form is no report: the reports take no paste of it.
    choose(dared::Reports);
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_PASTE));
}

// A pasted report is a report of its own: the designer opens it beside the original's.
TEST_F(AppControllerTest, a_copied_report_opens_in_the_designer)
{
    OApplicationController& rApp = open();
    choose(dared::Reports);
    rApp.setNameAsker([](ElementCategory, const OUString& rProposed)
                      { return rProposed.isEmpty() ? OUString(u"Monthly") : rProposed; });
    rApp.executeChecked(dared::ID_NEW_REPORT, {});
    settle();
    ASSERT_EQ(rApp.getSubComponents().getLength(), 1) << "the report designer did not open";
    select({"Monthly"});
    rApp.executeChecked(dared::ID_COPY, {});
    rApp.executeChecked(dared::ID_PASTE, {});
    settle();
    EXPECT_EQ(storedReports(), (Strings{"Monthly", "Monthly1"}));
    EXPECT_NE(zipEntries().find("reports/Obj12/content.xml"), std::string::npos) << zipEntries();
    select({"Monthly1"});
    rApp.executeChecked(dared::ID_EDIT, {});
    settle();
    EXPECT_EQ(rApp.getSubComponents().getLength(), 2) << "the copy did not open";
}

// A form another window copied from its own document is pasted with its files read from that
// document.
TEST_F(AppControllerTest, a_form_of_another_document_is_pasted_with_its_files)
{
    addForms("<form-elsewhere/>");
    const std::string aOther = m_sDir + "/other.odb";
    std::filesystem::rename(m_sDir + "/shop.odb", aOther);
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:odbc:shop" + OUString::number(s_nCase);
        dataaccess::ODatabaseDocument::createNew(s_xContext, m_sURL, aSettings)->close();
    }
    OApplicationController& rApp = open();
    choose(dared::Forms);
    EXPECT_TRUE(listed().empty());
    const OUString aOtherURL = fileUrlOf(aOther);
    rtl::Reference<qvx::OComponentTransferable> xCopy =
        new qvx::OComponentTransferable(aOtherURL, aOtherURL, true, u"Entry");
    xCopy->CopyToClipboard(rApp.getView());
    settle();
    ASSERT_TRUE(rApp.isCommandEnabled(dared::ID_PASTE));
    rApp.setNameAsker([](ElementCategory, const OUString& rProposed) { return rProposed; });
    rApp.executeChecked(dared::ID_PASTE, {});
    settle();
    EXPECT_EQ(storedForms(), (Strings{"Entry forms/Obj11"}));
    EXPECT_EQ(storedFile("forms/Obj11/content.xml"), "<form-elsewhere/>");
}

// Paste Special with a format argument pastes that format without a dialog, and does nothing
// for a missing or non-numeric one; without arguments the paste dialog offers the formats of
// the tables that the clipboard holds, and the chosen one is pasted. Its state, as Paste's,
// follows the clipboard.
TEST_F(AppControllerTest, paste_special_pastes_the_format_named_or_chosen)
{
    OApplicationController& rApp = open();
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_PASTE));
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_PASTE_SPECIAL));
    select({"fruit"});
    rApp.executeChecked(dared::ID_COPY, {});
    settle();
    EXPECT_TRUE(rApp.isCommandEnabled(dared::ID_PASTE));
    ASSERT_TRUE(rApp.isCommandEnabled(dared::ID_PASTE_SPECIAL));

    // No dialog is scripted: one that opened would fail the test.
    for (const orv::Sequence<beans::PropertyValue>& rArgs :
         {orv::Sequence<beans::PropertyValue>{formatArg(u"Other", orv::Any(sal_Int32(51)))},
          orv::Sequence<beans::PropertyValue>{
              formatArg(u"FormatStringId", orv::Any(OUString(u"HTML")))}})
    {
        rApp.executeChecked(dared::ID_PASTE_SPECIAL, rArgs);
        settle();
    }
    EXPECT_TRUE(DialogScript::GetShown().empty());
    EXPECT_EQ(listed(), (Strings{"fruit", "nuts", "veg"}));

    // The rows as HTML go through the copy-table wizard into a new table.
    const auto nameTable = [](const char16_t* pName)
    {
        return [pName](Dialog& rDialog)
        {
            auto& rWizard = dynamic_cast<dared::OCopyTableWizard&>(rDialog);
            dynamic_cast<dared::OCopyTable*>(rWizard.page(dared::OCopyTableWizard::PAGE_OPTIONS))
                ->nameEdit()
                .SetText(OUString(pName));
            rWizard.finishButton().Click();
        };
    };
    DialogScript::Push(nameTable(u"fromhtml"));
    // Rows without a key: the table is made without one.
    DialogScript::PushResult(RET_NO);
    rApp.executeChecked(dared::ID_PASTE_SPECIAL,
                        {formatArg(u"FormatStringId", orv::Any(sal_uInt32(51)))});
    settle();
    EXPECT_EQ(sqlite("SELECT NAME FROM fromhtml;"), "apple\n");

    // The dialog lists what the clipboard holds of the tables' formats, in their order, the two
    // HTML formats as one entry.
    std::vector<std::string> aOffered;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pList = rDialog.GetControl<ListBox>(QvxPasteDialog::LB_FORMATS);
            for (sal_uInt16 i = 0; i < pList->GetEntryCount(); ++i)
                aOffered.push_back(utf8(pList->GetEntry(i)));
            pList->SelectEntryPos(0);
            rDialog.EndDialog(RET_OK);
        });
    DialogScript::Push(nameTable(u"copied"));
    rApp.executeChecked(dared::ID_PASTE_SPECIAL, {});
    settle();
    EXPECT_EQ(aOffered, (Strings{"Database table", "Formatted text [RTF]", "HTML"}));
    EXPECT_EQ(sqlite("SELECT ID, NAME FROM copied;"), "1|apple\n");
    EXPECT_FALSE(DialogScript::HasPending());

    // A copied form leaves the tables nothing to paste.
    rtl::Reference<qvx::OComponentTransferable> xForm =
        new qvx::OComponentTransferable(u"shop", m_sURL, true, u"Entry");
    xForm->CopyToClipboard(rApp.getView());
    settle();
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_PASTE));
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_PASTE_SPECIAL));
    choose(dared::Queries);
    EXPECT_FALSE(rApp.isCommandEnabled(dared::ID_PASTE_SPECIAL)) << "only the tables take it";
}

// Paste and Paste Special follow the clipboard as it changes: a status listener of the frame's
// dispatch hears them change with each copy, here or elsewhere.
TEST_F(AppControllerTest, the_clipboard_commands_follow_the_clipboard)
{
    OApplicationController& rApp = open();
    settle();
    const rtl::Reference<StateRecorder> xRecorder =
        StateRecorder::listen(rApp, u".orv:PasteSpecial");
    ASSERT_TRUE(xRecorder.is());
    settle();
    ASSERT_FALSE(xRecorder->aStates.empty());
    EXPECT_EQ(xRecorder->aStates.back(), false);
    // Another window's copy of a table.
    rtl::Reference<qvx::ODataAccessObjectTransferable> xTable =
        new qvx::ODataAccessObjectTransferable(u"shop", m_sURL, 0, u"veg", {});
    xTable->CopyToClipboard(nullptr);
    settle();
    EXPECT_EQ(xRecorder->aStates.back(), true);
    OStringTransfer::CopyString(u"plain text", nullptr);
    settle();
    EXPECT_EQ(xRecorder->aStates.back(), false);
    xRecorder->stop();
}
} // namespace appcontrollertest
} // namespace
