// The relation designer in a frame over a MariaDB server the test starts (through the MySQL
// driver's catalog over ODBC): the tables with foreign keys shown as windows with their
// relations, a field dragged onto another stored as a new foreign key, a relation deleted
// dropping its key; what the server holds is read back by its own client.
#include <relationdesign/relationcontroller.hxx>

#include "controllerframe.hxx"
#include "dbfrontoffice.hxx"
#include "odbcservers.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;
using Strings = std::vector<std::string>;
using quortest::ou;
using quortest::utf8;

constexpr char16_t URL[] = u"qdbc:mysql:odbc:qmaria";

void settle()
{
    while (Application::AnyPendingEvents())
        Application::Reschedule(true);
}

class RelationDesignTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("relationdesign", DATAACCESS_DEFAULTS_QCD,
                    {u"libodbcdrv.so", u"libmysqldrv.so", u"libdbfront.so"});
        s_pMaria = std::make_unique<odbctest::MariadbServer>();
        s_sError = s_pMaria->start();
        if (s_sError.empty() &&
            !std::filesystem::exists(std::string(odbctest::odbcDriverDir()) + "/libmaodbc.so"))
            s_sError = "libmaodbc.so is missing (install odbc-mariadb)";
        if (!s_sError.empty())
            return;
        quortest::writeFile(s_pDir->file("odbcinst.ini"), odbctest::serverOdbcDriverSections());
        quortest::writeFile(s_pDir->file("odbc.ini"),
                            "[qmaria]\nDriver=MariaDB\nServer=127.0.0.1\nPort=" +
                                std::to_string(s_pMaria->port()) + "\nDatabase=quordb\n\n");
        ::setenv("ODBCSYSINI", s_pDir->path().c_str(), 1);
        ::setenv("ODBCINI", s_pDir->file("odbc.ini").c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        if (s_pMaria)
            s_pMaria->stop();
        s_pMaria.reset();
        DatabaseOfficeTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        ASSERT_EQ(s_sError, "") << "the server could not start";
        Application::ImplResetForTest();
        ModalScript::Reset();
        std::string aOut;
        ASSERT_TRUE(s_pMaria->sql(
            "DROP TABLE IF EXISTS child, other, lone, parent;"
            "CREATE TABLE parent (id INTEGER PRIMARY KEY, name VARCHAR(20)) ENGINE=InnoDB;"
            "CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER, CONSTRAINT "
            "kid FOREIGN KEY (parent_id) REFERENCES parent (id)) ENGINE=InnoDB;"
            "CREATE TABLE other (x INTEGER, pid INTEGER) ENGINE=InnoDB;"
            "CREATE TABLE lone (v INTEGER) ENGINE=InnoDB;",
            &aOut))
            << aOut;
        const orv::Reference<qdbc::XDriverAccess> xDrivers(
            s_xORB->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        m_xDriver = xDrivers->getDriverByURL(URL);
        ASSERT_TRUE(m_xDriver.is());
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = URL;
        aSettings.User = ou(odbctest::testUser());
        m_xSource = new dataaccess::ODataSource(s_xContext, aSettings);
        m_xSource->setPropertyValue(u"Password", orv::Any(ou(odbctest::testPassword())));
        m_pContainer = std::make_unique<WorkWindow>(nullptr);
        m_pContainer->SetPosSizePixel(Point(0, 0), Size(800, 600));
        m_pContainer->Show();
        m_xFrame = new quortest::TestFrame(m_pContainer.get());
    }
    void TearDown() override
    {
        if (m_xDesign.is())
            m_xDesign->dispose();
        m_xDesign.clear();
        settle();
        m_pContainer.reset();
        m_xSource.clear();
        ModalScript::Reset();
        Application::ImplResetForTest();
    }

    dared::ORelationController& open()
    {
        const orv::Reference<frame::XController> xController(
            dared::ORelationController::Create(s_xORB), orv::QUERY);
        m_xDesign = dynamic_cast<dared::ORelationController*>(xController.get());
        EXPECT_TRUE(m_xDesign.is());
        const beans::PropertyValue aArgs[] = {
            quortest::arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get()))),
            quortest::arg(u"DataSource",
                          orv::Any(orv::Reference<qdbc::XDataSource>(m_xSource.get())))};
        orv::Sequence<orv::Any> aSeq(2);
        for (sal_Int32 i = 0; i < 2; ++i)
            aSeq[i] <<= aArgs[i];
        m_xDesign->initialize(aSeq);
        m_xDesign->attachFrame(m_xFrame.get());
        m_xDesign->getView()->SetPosSizePixel(Point(0, 0), Size(800, 600));
        settle();
        return *m_xDesign;
    }

    /** The windows' names, in the view's (name) order. */
    Strings windows()
    {
        Strings aNames;
        for (const auto& [aName, pWindow] : m_xDesign->joinTableView()->tableWindowMap())
            aNames.push_back(utf8(aName));
        return aNames;
    }
    /** "table.field=table.field" for each line of each relation drawn. */
    Strings relations()
    {
        Strings aOut;
        for (const auto& pConnection : m_xDesign->joinTableView()->connectionList())
        {
            const dared::TTableConnectionData& p = pConnection->connectionData();
            for (const dared::OConnectionLineDataRef& pLine : p->lineDataList())
                aOut.push_back(utf8(p->referencingTableData()->tableName()) + "." +
                               utf8(pLine->sourceFieldName()) + "=" +
                               utf8(p->referencedTableData()->tableName()) + "." +
                               utf8(pLine->destinationFieldName()));
        }
        return aOut;
    }
    /** The server's foreign keys: "table.column>table.column" each. */
    static std::string serverKeys()
    {
        std::string aOut;
        EXPECT_TRUE(s_pMaria->sql(
            "SELECT CONCAT(TABLE_NAME, '.', COLUMN_NAME, '>', REFERENCED_TABLE_NAME, '.', "
            "REFERENCED_COLUMN_NAME) FROM information_schema.KEY_COLUMN_USAGE WHERE "
            "TABLE_SCHEMA = 'quordb' AND REFERENCED_TABLE_NAME IS NOT NULL ORDER BY 1",
            &aOut))
            << aOut;
        return aOut;
    }

    /** Drags the field of one window onto the field of another, as the drop does. */
    void drag(const char* pFrom, const char* pFromField, const char* pTo, const char* pToField)
    {
        dared::OJoinTableView* pView = m_xDesign->joinTableView();
        dared::OTableWindow* pSource = pView->findWindow(ou(pFrom));
        dared::OTableWindow* pDest = pView->findWindow(ou(pTo));
        ASSERT_NE(pSource, nullptr) << pFrom;
        ASSERT_NE(pDest, nullptr) << pTo;
        dared::OJoinDragInfo aSource{pSource->listBox(),
                                     pSource->listBox()->findEntryByText(ou(pFromField))};
        dared::OJoinDragInfo aDest{pDest->listBox(),
                                   pDest->listBox()->findEntryByText(ou(pToField))};
        ASSERT_NE(aSource.pEntry, nullptr) << pFromField;
        ASSERT_NE(aDest.pEntry, nullptr) << pToField;
        pView->addConnection(aSource, aDest);
        settle();
    }

    static inline std::unique_ptr<odbctest::MariadbServer> s_pMaria;
    static inline std::string s_sError;
    orv::Reference<qdbc::XDriver> m_xDriver;
    rtl::Reference<dataaccess::ODataSource> m_xSource;
    std::unique_ptr<WorkWindow> m_pContainer;
    rtl::Reference<quortest::TestFrame> m_xFrame;
    rtl::Reference<dared::ORelationController> m_xDesign;
};

// The designer shows the tables of foreign keys with their relations; a drag stores a new key,
// a relation deleted drops its key.
TEST_F(RelationDesignTest, RelationsAreShownMadeByDraggingAndDeleted)
{
    dared::ORelationController& r = open();
    EXPECT_EQ(windows(), (Strings{"quordb.child", "quordb.parent"}));
    EXPECT_EQ(relations(), (Strings{"quordb.child.parent_id=quordb.parent.id"}));
    EXPECT_EQ(serverKeys(), "child.parent_id>parent.id\n");
    EXPECT_FALSE(r.isModified());

    ASSERT_NE(r.joinTableView()->addTableWindow(u"quordb.other", u"quordb.other"), nullptr);
    // Drawn from the key: the key goes onto the other table.
    drag("quordb.parent", "id", "quordb.other", "pid");
    EXPECT_EQ(serverKeys(), "child.parent_id>parent.id\nother.pid>parent.id\n");
    EXPECT_EQ(relations(), (Strings{"quordb.child.parent_id=quordb.parent.id",
                                    "quordb.other.pid=quordb.parent.id"}));

    // The first relation goes, and its key with it.
    dared::OTableConnection* pFirst = r.joinTableView()->connectionList().front().get();
    EXPECT_TRUE(r.joinTableView()->removeConnection(pFirst, true));
    EXPECT_EQ(serverKeys(), "other.pid>parent.id\n");
    EXPECT_EQ(relations(), (Strings{"quordb.other.pid=quordb.parent.id"}));
}

} // namespace
