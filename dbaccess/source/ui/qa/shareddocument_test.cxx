// The database window and a table designer opened by the data source's registered name, side
// by side on one document over SQLite through ODBC: what the designer saves into the document
// outlives the window's next save, and outlives the window itself. The document file is read
// back by python3-odf.
#include <app/appcontroller.hxx>
#include <querydesign/querycontroller.hxx>
#include <querydesign/querydesignview.hxx>
#include <tabledesign/tablecontroller.hxx>
#include <tabledesign/tabledesignview.hxx>
#include <tabledesign/tableeditor.hxx>

#include "controllerframe.hxx"
#include "dbfrontoffice.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/document/DocumentEvent.hxx>
#include <com/tav/quor/document/XDocumentEventListener.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <cppo/implbase.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <gtest/gtest.h>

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
using quortest::arg;
using quortest::fileUrlOf;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;

/** Hears the events a document tells. */
class EventsHeard : public cppo::WeakImplHelper<com::tav::quor::document::XDocumentEventListener>
{
public:
    // Only the names are kept, in the order they arrive, so a test can compare the whole course of
    // events with one list.
    void documentEventOccured(const com::tav::quor::document::DocumentEvent& rEvent) override
    {
        aHeard.push_back(utf8(rEvent.EventName));
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    std::vector<std::string> aHeard;
};

// Wraps each property in an Any, since initialize takes a plain sequence of those; order and
// number stay the same, and an empty vector gives an empty sequence.
orv::Sequence<orv::Any> argumentsOf(const std::vector<beans::PropertyValue>& rArgs)
{
    orv::Sequence<orv::Any> aSeq(sal_Int32(rArgs.size()));
    for (size_t i = 0; i < rArgs.size(); ++i)
        aSeq[sal_Int32(i)] <<= rArgs[i];
    return aSeq;
}

class SharedDocumentTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("shareddocument", DATAACCESS_DEFAULTS_QCD,
                    {u"libodbcdrv.so", u"libdbfront.so", u"libdesktop.so", u"libnumberformats.so"});
        ASSERT_TRUE(s_xContext.is());
        ASSERT_FALSE(useSqliteOdbc().empty());
    }

    void SetUp() override
    {
        Application::ImplResetForTest();
        ModalScript::Reset();
        m_sDir = s_pDir->file("case" + std::to_string(++s_nCase));
        std::filesystem::create_directories(m_sDir);
        const std::string aDb = m_sDir + "/shop.db";
        std::string aOut;
        // The table is made with the command line tool before anything connects, so the database
        // file exists and the query test has a "fruit" to select from.
        ASSERT_EQ(
            quortest::run({"/usr/bin/sqlite3", aDb, "CREATE TABLE fruit (ID INTEGER);"}, &aOut), 0)
            << "install sqlite3: " << aOut;
        const std::string aDsn = "shared" + std::to_string(s_nCase);
        addSqliteSource(aDsn, aDb);
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = ou("qdbc:odbc:" + aDsn);
        m_sURL = fileUrlOf(m_sDir + "/shop.odb");
        // Creating the document writes the file, and closing it at once leaves no open document
        // behind. The one the tests find open later is therefore the one a controller loaded from
        // the file.
        dataaccess::ODatabaseDocument::createNew(s_xContext, m_sURL, aSettings)->close();
        m_pDatabases = std::make_unique<dataaccess::ODatabaseContext>(s_xContext);
        // The designers are given only the name "Shop"; this entry is what leads from it to the
        // document's file. It is taken back in TearDown, so the next test can register its own
        // file under the same name.
        m_pDatabases->registerDatabaseLocation(u"Shop", m_sURL);
        for (auto* p : {&m_pWindowContainer, &m_pDesignContainer})
        {
            *p = std::make_unique<WorkWindow>(nullptr);
            (*p)->SetPosSizePixel(Point(0, 0), Size(800, 600));
            (*p)->Show();
        }
        m_xWindowFrame = new quortest::TestFrame(m_pWindowContainer.get());
        m_xDesignFrame = new quortest::TestFrame(m_pDesignContainer.get());
    }

    void TearDown() override
    {
        // The controllers go first, because they live in frames built on the two windows and may
        // still use the document behind the registered name. Both calls do nothing if the test has
        // already closed its controllers.
        closeDesigner();
        closeWindow();
        m_pDatabases->revokeDatabaseLocation(u"Shop");
        m_pDatabases.reset();
        m_pWindowContainer.reset();
        m_pDesignContainer.reset();
        ModalScript::Reset();
        Application::ImplResetForTest();
    }

    /** The database window on the document's file, as the office opens it. */
    dared::OApplicationController& openWindow()
    {
        // The reference is kept in the fixture, so TearDown can dispose the controller even when
        // an assertion leaves the test early. The returned reference is valid only until
        // closeWindow.
        m_xApp = new dared::OApplicationController(s_xORB);
        m_xApp->initialize(argumentsOf(
            {arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xWindowFrame.get()))),
             arg(u"URL", orv::Any(m_sURL))}));
        m_xApp->attachFrame(m_xWindowFrame.get());
        settle();
        return *m_xApp;
    }

    /** The designer made by the factory, opened on the data source's registered name in its
        own frame, as a dispatch of another window opens one. */
    template <class Designer>
    rtl::Reference<Designer> openOnName(orv::Reference<orv::XInterface> (*pCreate)(
                                            const orv::Reference<lang::XMultiServiceFactory>&),
                                        std::vector<beans::PropertyValue> aArgs = {})
    {
        // The factory hands back a bare interface, but the tests call methods of the class itself,
        // hence the query and the cast. The cast gives null if the factory made something else,
        // which the next line reports.
        const rtl::Reference<Designer> xDesigner(dynamic_cast<Designer*>(
            orv::Reference<frame::XController>(pCreate(s_xORB), orv::QUERY).get()));
        EXPECT_TRUE(xDesigner.is());
        aArgs.push_back(
            arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xDesignFrame.get()))));
        // The name is the only link to the data source; neither a connection nor the window's data
        // source is passed. If both sides end up on one document, the look-up by name brought them
        // there.
        aArgs.push_back(arg(u"DataSourceName", orv::Any(OUString(u"Shop"))));
        xDesigner->initialize(argumentsOf(aArgs));
        xDesigner->attachFrame(m_xDesignFrame.get());
        settle();
        return xDesigner;
    }

    /** A new table design; a save names the table "basket". */
    dared::OTableController& openDesigner()
    {
        m_xDesign = openOnName<dared::OTableController>(&dared::OTableController::Create);
        // Answers the question for a name in place of a dialog, so saving a new design can run
        // through without anyone at the screen.
        m_xDesign->setNameAsker([](const OUString&) { return OUString(u"basket"); });
        return *m_xDesign;
    }

    /** The person changes the window's preview, which marks its document changed, and saves the
        document from there. */
    void saveFromTheWindow(dared::OApplicationController& rApp)
    {
        rApp.executeChecked(dared::ID_SHOW_DOC_PREVIEW, {});
        settle();
        // Saving has to be possible at this point. If the preview change had not marked the
        // document, the save below would write nothing and the tests that follow it would prove
        // nothing.
        ASSERT_TRUE(rApp.isCommandEnabled(dared::ID_SAVE_DOC));
        rApp.executeChecked(dared::ID_SAVE_DOC, {});
        settle();
    }

    void closeWindow()
    {
        if (m_xApp.is())
            m_xApp->dispose();
        // Dropping the reference makes a second call harmless, which matters because TearDown
        // calls this again after a test that closed the window itself. The settle afterwards lets
        // events still waiting be handled before the test looks at the result.
        m_xApp.clear();
        settle();
    }

    void closeDesigner()
    {
        if (m_xDesign.is())
            m_xDesign->dispose();
        m_xDesign.clear();
        settle();
    }

    /** The person types the column's name, picks its type and describes it in the row. */
    void typeColumn(long nRow, const char* pName, const char* pType, const char* pDescription)
    {
        dared::OTableEditorCtrl& rGrid = *m_xDesign->getDesignView()->GetEditorCtrl();
        rGrid.GoToRowColumnId(nRow, dared::FIELD_NAME);
        rGrid.ActivateCell(nRow, dared::FIELD_NAME);
        // Setting the text from code is not typing, so Modify is called by hand to tell the grid
        // that the cell has changed.
        rGrid.getNameEdit().SetText(ou(pName));
        rGrid.getNameEdit().Modify();
        rGrid.GoToRowColumnId(nRow, dared::FIELD_TYPE);
        rGrid.ActivateCell(nRow, dared::FIELD_TYPE);
        // The position found in the controller's type index is used as the entry position in the
        // type list, so both have to keep the same order.
        const dared::TypeInfoPositions& rTypes = m_xDesign->getTypeInfoIndex();
        size_t nType = 0;
        while (nType < rTypes.size() && utf8(rTypes[nType]->second->aTypeName) != pType)
            ++nType;
        // Without a match nType equals the size, and this stops before a position past the end is
        // selected. It leaves only typeColumn, not the test that called it.
        ASSERT_LT(nType, rTypes.size()) << "no type " << pType;
        rGrid.getTypeList().SelectEntryPos(sal_uInt16(nType));
        rGrid.handleCellChange(-1, dared::FIELD_TYPE);
        rGrid.GoToRowColumnId(nRow, dared::FIELD_DESCR);
        rGrid.ActivateCell(nRow, dared::FIELD_DESCR);
        rGrid.getDescriptionEdit().SetText(ou(pDescription));
        rGrid.getDescriptionEdit().Modify();
        // The description is the last cell filled in a row, so no move to another cell follows
        // that would hand the text over; it is done explicitly.
        rGrid.handleCellChange(-1, dared::FIELD_DESCR);
    }

    /** "name description" of each column the document file describes, as python3-odf reads
        them. */
    std::string describedColumns()
    {
        // Reads the file on disk with a library independent of the office, so only what was really
        // saved counts, not what an open document holds in memory. The script walks the elements
        // depth first and prints one line for each column, such as "ID The key"; a missing
        // description would show as None.
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c",
                                 "import sys\n"
                                 "from odf.opendocument import load\n"
                                 "from odf.namespaces import DBNS\n"
                                 "def walk(e):\n"
                                 "    if e.qname == (DBNS, 'column'):\n"
                                 "        print(e.attributes.get((DBNS, 'name')),\n"
                                 "              e.attributes.get((DBNS, 'description')))\n"
                                 "    for k in e.childNodes:\n"
                                 "        if k.nodeType == k.ELEMENT_NODE: walk(k)\n"
                                 "walk(load(sys.argv[1]).body)\n",
                                 m_sDir + "/shop.odb"},
                                &aOut),
                  0)
            << "install python3-odf: " << aOut;
        return aOut;
    }

    /** The designer saves a new table whose column LABEL it describes. */
    void saveDescribedTable(dared::OTableController& rDesign)
    {
        typeColumn(0, "ID", "integer", "The key");
        // The cursor goes back to the first row before the key is applied, and the second column
        // is typed only afterwards, so that ID becomes the key and not LABEL.
        m_xDesign->getDesignView()->GetEditorCtrl()->GoToRow(0);
        m_xDesign->getDesignView()->GetEditorCtrl()->applyPrimaryKey(true);
        typeColumn(1, "LABEL", "varchar", "The fruit's name");
        rDesign.Execute(dared::OTableController::ID_SAVE, {});
        settle();
        // A save that failed or was given up would leave the design modified, so this tells a
        // failed save apart from a description lost later.
        EXPECT_FALSE(rDesign.isModified()) << "the design was not saved";
    }

    static inline int s_nCase = 0;
    std::string m_sDir;
    OUString m_sURL;
    std::unique_ptr<dataaccess::ODatabaseContext> m_pDatabases;
    std::unique_ptr<WorkWindow> m_pWindowContainer;
    std::unique_ptr<WorkWindow> m_pDesignContainer;
    rtl::Reference<quortest::TestFrame> m_xWindowFrame;
    rtl::Reference<quortest::TestFrame> m_xDesignFrame;
    rtl::Reference<dared::OApplicationController> m_xApp;
    rtl::Reference<dared::OTableController> m_xDesign;
};

TEST_F(SharedDocumentTest, the_windows_save_keeps_what_a_designer_by_name_saved)
{
    dared::OApplicationController& rApp = openWindow();
    dared::OTableController& rDesign = openDesigner();
    // One document, one data source: the designer's changes are the window's.
    EXPECT_EQ(dynamic_cast<dataaccess::ODataSource*>(rDesign.getDataSource().get()),
              dynamic_cast<dataaccess::ODataSource*>(rApp.getDataSource().get()));
    saveDescribedTable(rDesign);
    // Checked before the window saves as well, so that a failure below can only come from the
    // window's save and not from the designer's.
    EXPECT_EQ(describedColumns(), "ID The key\nLABEL The fruit's name\n");

    // If the window held a copy of its own from before the design was saved, this save would write
    // that older state over the file and the descriptions would be gone.
    saveFromTheWindow(rApp);
    EXPECT_EQ(describedColumns(), "ID The key\nLABEL The fruit's name\n");
}

TEST_F(SharedDocumentTest, the_windows_save_keeps_a_query_a_designer_by_name_saved)
{
    dared::OApplicationController& rApp = openWindow();
    const rtl::Reference<dared::OQueryController> xQuery = openOnName<dared::OQueryController>(
        &dared::OQueryController::Create, {arg(u"GraphicalDesign", orv::Any(false))});
    // Returning true lets the save go ahead under the name put into rTarget.
    xQuery->setNameAsker(
        [](dared::OQueryController::SaveTarget& rTarget)
        {
            rTarget.aName = u"cheap";
            return true;
        });
    xQuery->containerWindow()->textView()->setStatement(u"SELECT * FROM fruit");
    xQuery->Execute(dared::OQueryController::ID_SAVE_AS, {});
    settle();
    // Loads the document from its file on each call instead of asking the open one, and closes
    // that second instance again, so the answer shows what was stored.
    const auto storedQueries = [this]
    {
        const rtl::Reference<dataaccess::ODatabaseDocument> xStored =
            dataaccess::ODatabaseDocument::load(s_xContext, m_sURL, true);
        std::vector<std::string> aNames;
        for (const OUString& r : xStored->getDataSource()->getQueryNames())
            aNames.push_back(utf8(r) + ": " + utf8(xStored->getDataSource()->getQuery(r).Command));
        xStored->close();
        return aNames;
    };
    EXPECT_EQ(storedQueries(), (std::vector<std::string>{"cheap: SELECT * FROM fruit"}));
    saveFromTheWindow(rApp);
    EXPECT_EQ(storedQueries(), (std::vector<std::string>{"cheap: SELECT * FROM fruit"}));
    // The query designer is held by a local reference and not by the fixture, so TearDown doesn't
    // know of it and the test has to dispose it.
    xQuery->dispose();
    settle();
}

TEST_F(SharedDocumentTest, a_document_outlives_its_window_while_a_designer_holds_it)
{
    dared::OApplicationController& rApp = openWindow();
    // This reference keeps the object in memory so that it can be asked after both controllers are
    // gone. It doesn't keep the document open: isOpen turns false at the end although the
    // reference is still held.
    const rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
        dataaccess::ODatabaseDocument::findOpen(m_sURL);
    ASSERT_TRUE(xDocument.is());
    auto* pSource = dynamic_cast<dataaccess::ODataSource*>(rApp.getDataSource().get());
    EXPECT_EQ(pSource, xDocument->getDataSource().get());
    const rtl::Reference<EventsHeard> xHeard = new EventsHeard;
    xDocument->addDocumentEventListener(xHeard.get());
    // The designer has to be open before the window closes; otherwise the window would be the last
    // holder and the document would close with it.
    dared::OTableController& rDesign = openDesigner();
    closeWindow();
    EXPECT_TRUE(xDocument->isOpen());
    // Closing the window is not an event of the document as long as the designer holds it: neither
    // a save nor an unload is told.
    EXPECT_TRUE(xHeard->aHeard.empty());

    saveDescribedTable(rDesign);
    EXPECT_EQ(describedColumns(), "ID The key\nLABEL The fruit's name\n");
    // The document goes with the last one who holds it.
    closeDesigner();
    EXPECT_FALSE(xDocument->isOpen());
    // The list is complete: one save from the designer, then one unload when it closes. A second
    // save while closing, or an unload told twice, would make it longer.
    EXPECT_EQ(xHeard->aHeard, (std::vector<std::string>{"OnSave", "OnSaveDone", "OnUnload"}));
}

} // namespace
