// The relation designer in a frame over a MariaDB server the test starts (through the MySQL
// driver's catalog over ODBC): the tables with foreign keys shown as windows with their
// relations, a field dragged onto another stored as a new foreign key, a relation deleted
// dropping its key; what the server holds is read back by its own client.
#include <querydesign/relationdlg.hxx>
#include <dlg/sqlmessage.hxx>
#include <relationdesign/relationcontroller.hxx>

#include "controllerframe.hxx"
#include "dbfrontoffice.hxx"
#include "listcellscript.hxx"
#include "odbcservers.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/dialog.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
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
        s_sError = odbctest::startServerForOdbc(*s_pMaria);
        if (!s_sError.empty())
            return;
        odbctest::serverSources(nullptr, s_pMaria.get()).writeForProcess();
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
        DialogScript::Reset();
        createTables("");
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
        DialogScript::Reset();
        Application::ImplResetForTest();
    }

    /** The tables, the child's key with the rules given. */
    static void createTables(const std::string& rRules)
    {
        std::string aOut;
        ASSERT_TRUE(s_pMaria->sql(
            "DROP TABLE IF EXISTS child, other, lone, parent;"
            "CREATE TABLE parent (id INTEGER PRIMARY KEY, name VARCHAR(20)) ENGINE=InnoDB;"
            "CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER, CONSTRAINT "
            "kid FOREIGN KEY (parent_id) REFERENCES parent (id) " +
                rRules +
                ") ENGINE=InnoDB;"
                "CREATE TABLE other (x INTEGER, pid INTEGER) ENGINE=InnoDB;"
                "CREATE TABLE lone (v INTEGER) ENGINE=InnoDB;",
            &aOut))
            << aOut;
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

    /** The server's update and delete rules of every foreign key: "UPDATE/DELETE" each. */
    static std::string serverRules()
    {
        std::string aOut;
        EXPECT_TRUE(s_pMaria->sql("SELECT CONCAT(UPDATE_RULE, '/', DELETE_RULE) FROM "
                                  "information_schema.REFERENTIAL_CONSTRAINTS WHERE "
                                  "CONSTRAINT_SCHEMA = 'quordb' ORDER BY TABLE_NAME",
                                  &aOut))
            << aOut;
        return aOut;
    }
    /** Double-clicks the middle of the first relation's line, as a person opens its dialog. */
    void doubleClickFirstRelation()
    {
        dared::OJoinTableView* pView = m_xDesign->joinTableView();
        ASSERT_FALSE(pView->connectionList().empty());
        dared::OTableConnection& rConnection = *pView->connectionList().front();
        rConnection.recomputeLines();
        const dared::OConnectionLine& rLine = rConnection.lines().front();
        const Point aMiddle((rLine.aSourceConnPos.X() + rLine.aDestConnPos.X()) / 2,
                            (rLine.aSourceConnPos.Y() + rLine.aDestConnPos.Y()) / 2);
        pView->SimulateClick(aMiddle, 2);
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

// The relation dialog opened on a relation's line shows the key's rules (restrict as no
// action); OK stores changed rules in the server, unchanged ones write nothing, Cancel leaves
// the key.
TEST_F(RelationDesignTest, RelationDialogEditsTheRulesOfTheKey)
{
    using D = dared::ORelationDialog;
    struct Case
    {
        std::vector<D::ControlId> aClicks;
        bool bConfirm;
        const char* pRules;
    };
    const Case aCases[] = {
        {{}, true, "RESTRICT/RESTRICT\n"},
        {{D::RB_CASC_UPD, D::RB_CASC_DEL_NULL}, true, "CASCADE/SET NULL\n"},
        {{D::RB_CASC_DEL}, true, "RESTRICT/CASCADE\n"},
        {{D::RB_CASC_UPD, D::RB_CASC_DEL}, false, "RESTRICT/RESTRICT\n"},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pRules);
        createTables("ON DELETE RESTRICT ON UPDATE RESTRICT");
        open();
        bool bShownAsNoAction = false;
        bool bOKEnabled = false;
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                auto& rRelation = dynamic_cast<D&>(rDialog);
                bShownAsNoAction = rRelation.ruleButton(D::RB_NO_CASC_DEL).IsChecked() &&
                                   rRelation.ruleButton(D::RB_NO_CASC_UPD).IsChecked();
                bOKEnabled = rRelation.okButton().IsEnabled();
                for (D::ControlId eId : rCase.aClicks)
                    rRelation.ruleButton(eId).Click();
                if (rCase.bConfirm)
                    rRelation.okButton().Click();
                else
                    rRelation.cancelButton().Click();
            });
        doubleClickFirstRelation();
        EXPECT_FALSE(DialogScript::HasPending());
        EXPECT_TRUE(bShownAsNoAction);
        EXPECT_TRUE(bOKEnabled);
        EXPECT_EQ(serverRules(), rCase.pRules);
        EXPECT_EQ(serverKeys(), "child.parent_id>parent.id\n");
        EXPECT_EQ(relations(), (Strings{"quordb.child.parent_id=quordb.parent.id"}));
        EXPECT_TRUE(ModalScript::GetShown().empty());
        m_xDesign->dispose();
        m_xDesign.clear();
        settle();
    }
}

// A rule the server refuses (set null on a column that may not be null) is shown as the
// server's error and the dialog stays open; the server keeps the key it had, so cancelling
// leaves the relation as it was.
TEST_F(RelationDesignTest, RelationDialogKeepsARefusedRelationOpen)
{
    std::string aOut;
    ASSERT_TRUE(s_pMaria->sql("ALTER TABLE child MODIFY parent_id INTEGER NOT NULL;", &aOut))
        << aOut;
    open();
    using D = dared::ORelationDialog;
    bool bStillOpen = false;
    bool bChoiceKept = false;
    std::string aError;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rRelation = dynamic_cast<D&>(rDialog);
            rRelation.ruleButton(D::RB_CASC_DEL_NULL).Click();
            rRelation.okButton().Click();
            bStillOpen = rRelation.IsInExecute() && rRelation.GetResult() == 0;
            // The rules shown again are those the user chose.
            bChoiceKept = rRelation.ruleButton(D::RB_CASC_DEL_NULL).IsChecked();
            rRelation.cancelButton().Click();
        });
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rBox = dynamic_cast<dared::OSQLMessageBox&>(rDialog);
            EXPECT_EQ(rBox.imageKind(), dared::OSQLMessageBox::KindError);
            aError = utf8(rBox.primaryText().GetText());
            rBox.GetPushButton(RET_OK)->Click();
        });
    doubleClickFirstRelation();
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_TRUE(bStillOpen);
    EXPECT_TRUE(bChoiceKept);
    EXPECT_FALSE(aError.empty());
    EXPECT_EQ(serverKeys(), "child.parent_id>parent.id\n");
    EXPECT_EQ(serverRules(), "RESTRICT/RESTRICT\n");
    EXPECT_EQ(relations(), (Strings{"quordb.child.parent_id=quordb.parent.id"}));
}

// The new-relation command opens the dialog with every table of the view to choose; the pair
// picked is stored as a foreign key and drawn.
TEST_F(RelationDesignTest, NewRelationCommandStoresTheChosenPair)
{
    dared::ORelationController& r = open();
    ASSERT_NE(r.joinTableView()->addTableWindow(u"quordb.other", u"quordb.other"), nullptr);
    using D = dared::ORelationDialog;
    bool bOKEnabledEmpty = true;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rRelation = dynamic_cast<D&>(rDialog);
            bOKEnabledEmpty = rRelation.okButton().IsEnabled();
            dared::OTableListBoxControl& rGroup = rRelation.tableControl();
            // The right side first: the left list does not offer the right side's table.
            rGroup.rightListBox().SelectEntry(u"quordb.parent");
            rGroup.rightListBox().Select();
            rGroup.leftListBox().SelectEntry(u"quordb.other");
            rGroup.leftListBox().Select();
            EXPECT_EQ(utf8(rGroup.leftListBox().GetSelectEntry()), "quordb.other");
            EXPECT_EQ(utf8(rGroup.rightListBox().GetSelectEntry()), "quordb.parent");
            dared::ORelationControl& rGrid = rGroup.grid();
            const auto pick = [&](sal_uInt16 nColId, const char16_t* pField)
            {
                const Rectangle aCell = rGrid.GetFieldRectPixel(0, nColId);
                const ListCellChoice aChoice(pField);
                rRelation.SimulateClick(rGroup.GetPosPixel() + rGrid.GetPosPixel() +
                                        aCell.Center());
                ASSERT_TRUE(rGrid.IsEditing());
            };
            pick(dared::ORelationControl::SOURCE_COLUMN, u"pid");
            pick(dared::ORelationControl::DEST_COLUMN, u"id");
            rRelation.okButton().Click();
        });
    r.Execute(dared::OJoinController::ID_ADD_RELATION, {});
    settle();
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_FALSE(bOKEnabledEmpty);
    EXPECT_EQ(serverKeys(), "child.parent_id>parent.id\nother.pid>parent.id\n");
    EXPECT_EQ(relations(), (Strings{"quordb.child.parent_id=quordb.parent.id",
                                    "quordb.other.pid=quordb.parent.id"}));
}

// The add-table command shows the dialog with the connection's tables, the first selected;
// Add puts the selected table into the view, Close hides the dialog.
// Giving up the window with a changed arrangement asks first: Cancel keeps the window, No lets
// it go without saving; a window unchanged asks nothing.
TEST_F(RelationDesignTest, ClosingAChangedArrangementAsksFirst)
{
    dared::ORelationController& r = open();
    EXPECT_TRUE(r.suspend(true));
    EXPECT_TRUE(ModalScript::GetShown().empty());
    r.addTableObject(u"quordb.lone", OUString());
    ASSERT_TRUE(r.isModified());
    ModalScript::PushAnswer(RET_CANCEL);
    EXPECT_FALSE(r.suspend(true));
    ModalScript::PushAnswer(RET_NO);
    EXPECT_TRUE(r.suspend(true));
    ASSERT_EQ(ModalScript::GetShown().size(), 2u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage),
              "The arrangement of the tables has been changed.\nDo you want to save it?");
}

TEST_F(RelationDesignTest, AddTableDialogAddsTheSelectedTable)
{
    dared::ORelationController& r = open();
    EXPECT_TRUE(r.GetState(dared::OJoinController::ID_ADD_TABLE).bEnabled);
    r.Execute(dared::OJoinController::ID_ADD_TABLE, {});
    dared::OAddTableDlg* pDialog = r.addTableDialog();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->IsVisible());
    EXPECT_EQ(r.GetState(dared::OJoinController::ID_ADD_TABLE).bChecked, true);
    EXPECT_FALSE(pDialog->tablesButton().IsVisible());

    // The tables of the test's database lie in its folder; the server lists its own too.
    QvTreeListBox& rList = pDialog->tableList();
    QvLBoxEntry* pFirstLeaf = nullptr;
    QvLBoxEntry* pFolder = nullptr;
    for (QvLBoxEntry* p = rList.First(); p; p = rList.Next(p))
    {
        if (!pFirstLeaf && !rList.GetEntry(p, 0))
            pFirstLeaf = p;
        if (rList.GetEntryText(p) == u"quordb")
            pFolder = p;
    }
    ASSERT_NE(pFolder, nullptr);
    Strings aLeaves;
    QvLBoxEntry* pLone = nullptr;
    for (sal_uInt32 i = 0; QvLBoxEntry* p = rList.GetEntry(pFolder, i); ++i)
    {
        aLeaves.push_back(utf8(rList.GetEntryText(p)));
        if (rList.GetEntryText(p) == u"lone")
            pLone = p;
    }
    EXPECT_EQ(aLeaves, (Strings{"child", "lone", "other", "parent"}));
    EXPECT_EQ(rList.FirstSelected(), pFirstLeaf);
    EXPECT_TRUE(pDialog->addButton().IsEnabled());

    ASSERT_NE(pLone, nullptr);
    rList.Select(rList.FirstSelected(), false);
    rList.Select(pLone);
    rList.SelectHdl();
    pDialog->addButton().Click();
    settle();
    EXPECT_EQ(windows(), (Strings{"quordb.child", "quordb.lone", "quordb.parent"}));
    // A relation joins columns: the window offers no "*" to drag.
    const dared::OTableWindow* pAdded = r.joinTableView()->findWindow(u"quordb.lone");
    ASSERT_NE(pAdded, nullptr);
    EXPECT_EQ(pAdded->listBox()->findEntryByText(u"*"), nullptr);
    EXPECT_NE(pAdded->listBox()->findEntryByText(u"v"), nullptr);

    // A table dropped through the connection's tables leaves the list.
    const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> xSupplier(r.getConnection(),
                                                                           orv::QUERY_THROW);
    orv::Reference<com::tav::quor::qdbcx::XDrop>(xSupplier->getTables(), orv::QUERY_THROW)
        ->dropByName(u"quordb.other");
    settle();
    Strings aAfter;
    for (QvLBoxEntry* p = rList.First(); p; p = rList.Next(p))
        if (rList.GetEntryText(p) == u"quordb")
            for (sal_uInt32 i = 0; QvLBoxEntry* pChild = rList.GetEntry(p, i); ++i)
                aAfter.push_back(utf8(rList.GetEntryText(pChild)));
    EXPECT_EQ(aAfter, (Strings{"child", "lone", "parent"}));

    pDialog->closeButton().Click();
    EXPECT_FALSE(pDialog->IsVisible());
    EXPECT_EQ(r.GetState(dared::OJoinController::ID_ADD_TABLE).bChecked, false);
}

// A drag between two tables related already asks whether to edit that relation or make
// another: Cancel does neither, Edit opens the relation there is, Create opens the dialog on the
// dragged pair, whose OK stores it.
TEST_F(RelationDesignTest, DraggingBetweenRelatedTablesAsksWhatToDo)
{
    struct Case
    {
        short nAnswer;
        const char* pDialogShows; // the pair the dialog opened on; null: no dialog
        bool bConfirm;
        const char* pKeys;
    };
    const Case aCases[] = {
        {RET_CANCEL, nullptr, false, "child.parent_id>parent.id\n"},
        {RET_OK, "parent_id=id", false, "child.parent_id>parent.id\n"},
        {RET_YES, "id=id", false, "child.parent_id>parent.id\n"},
        {RET_YES, "id=id", true, "child.id>parent.id\nchild.parent_id>parent.id\n"},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.nAnswer);
        createTables("");
        open();
        std::string aShown;
        if (rCase.pDialogShows)
            DialogScript::Push(
                [&](Dialog& rDialog)
                {
                    auto& rRelation = dynamic_cast<dared::ORelationDialog&>(rDialog);
                    // Shown, but there is no help viewer to open.
                    EXPECT_TRUE(rRelation.helpButton().IsVisible());
                    EXPECT_FALSE(rRelation.helpButton().IsEnabled());
                    const auto& rLines = rRelation.relationData()->lineDataList();
                    if (!rLines.empty())
                        aShown = utf8(rLines.front()->sourceFieldName()) + "=" +
                                 utf8(rLines.front()->destinationFieldName());
                    if (rCase.bConfirm)
                        rRelation.okButton().Click();
                    else
                        rRelation.cancelButton().Click();
                });
        ModalScript::PushAnswer(rCase.nAnswer);
        drag("quordb.child", rCase.nAnswer == RET_OK ? "parent_id" : "id", "quordb.parent", "id");
        EXPECT_FALSE(DialogScript::HasPending());
        EXPECT_EQ(aShown, rCase.pDialogShows ? rCase.pDialogShows : "");
        ASSERT_EQ(ModalScript::GetShown().size(), 1u);
        const ModalRecord& rAsked = ModalScript::GetShown()[0];
        EXPECT_EQ(utf8(rAsked.aTitle), "Relation Design");
        EXPECT_EQ(utf8(rAsked.aMessage), "These tables are related already. Do you want to edit "
                                         "the relation there is, or make another one?");
        EXPECT_EQ(rAsked.aExtraButtons.size(), 3u);
        EXPECT_EQ(serverKeys(), rCase.pKeys);
        EXPECT_EQ(m_xDesign->joinTableView()->connectionList().size(), rCase.bConfirm ? 2u : 1u);
        m_xDesign->dispose();
        m_xDesign.clear();
        ModalScript::Reset();
        settle();
    }
}

// A field of a table whose primary key has two columns cannot stand for the key: the drag opens
// the relation dialog without a question, and its Cancel stores nothing.
TEST_F(RelationDesignTest, DraggingFromAKeyOfTwoColumnsOpensTheDialog)
{
    std::string aOut;
    ASSERT_TRUE(s_pMaria->sql("DROP TABLE IF EXISTS pair; CREATE TABLE pair (a INTEGER, b "
                              "INTEGER, PRIMARY KEY (a, b)) ENGINE=InnoDB;",
                              &aOut))
        << aOut;
    dared::ORelationController& r = open();
    ASSERT_NE(r.joinTableView()->addTableWindow(u"quordb.pair", u"quordb.pair"), nullptr);
    ASSERT_NE(r.joinTableView()->addTableWindow(u"quordb.other", u"quordb.other"), nullptr);
    bool bOpened = false;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            bOpened = true;
            dynamic_cast<dared::ORelationDialog&>(rDialog).cancelButton().Click();
        });
    drag("quordb.pair", "a", "quordb.other", "x");
    EXPECT_TRUE(bOpened);
    EXPECT_TRUE(ModalScript::GetShown().empty());
    EXPECT_EQ(serverKeys(), "child.parent_id>parent.id\n");
    EXPECT_EQ(relations(), (Strings{"quordb.child.parent_id=quordb.parent.id"}));
    ASSERT_TRUE(s_pMaria->sql("DROP TABLE pair;", &aOut)) << aOut;
}

// The relation's ends carry the marks of its cardinality, written above the stubs: "n" at the
// child, whose field is no key, "1" at the parent's primary key.
TEST_F(RelationDesignTest, RelationsAreMarkedWithTheirCardinality)
{
    using C = dared::ERelationCardinality;
    using Marks = std::pair<OUString, OUString>;
    EXPECT_EQ(dared::ORelationTableConnection::marks(C::OneMany), Marks(u"1", u"n"));
    EXPECT_EQ(dared::ORelationTableConnection::marks(C::ManyOne), Marks(u"n", u"1"));
    EXPECT_EQ(dared::ORelationTableConnection::marks(C::OneOne), Marks(u"1", u"1"));
    EXPECT_EQ(dared::ORelationTableConnection::marks(C::ManyMany), Marks());
    EXPECT_EQ(dared::ORelationTableConnection::marks(C::Undefined), Marks());

    open();
    ASSERT_EQ(m_xDesign->joinTableView()->connectionList().size(), 1u);
    auto* pConnection = dynamic_cast<dared::ORelationTableConnection*>(
        m_xDesign->joinTableView()->connectionList().front().get());
    ASSERT_NE(pConnection, nullptr);
    auto* pData =
        dynamic_cast<dared::ORelationTableConnectionData*>(pConnection->connectionData().get());
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->cardinality(), C::ManyOne);

    // The dark pixels of each mark's room, the line's own row below it left out.
    const auto inked = [&](C eCardinality)
    {
        pData->setCardinality(eCardinality);
        VirtualDevice aDevice;
        aDevice.SetOutputSizePixel(m_xDesign->joinTableView()->GetOutputSizePixel());
        aDevice.SetFont(m_xDesign->joinTableView()->GetFont());
        pConnection->draw(aDevice);
        const dared::OConnectionLine* pLine = pConnection->markedLine();
        std::pair<int, int> aInk;
        if (!pLine)
            return aInk;
        for (auto [pRect, pCount] : {std::pair{pLine->sourceTextRect(), &aInk.first},
                                     std::pair{pLine->destTextRect(), &aInk.second}})
            for (long y = pRect.Top(); y < pRect.Bottom() - 1; ++y)
                for (long x = pRect.Left(); x <= pRect.Right(); ++x)
                    if (aDevice.GetPixel(Point(x, y)).GetLuminance() < 128)
                        ++*pCount;
        return aInk;
    };
    // (The lines themselves may pass through that room.)
    const auto aNone = inked(C::Undefined);
    const auto aMarked = inked(C::ManyOne);
    EXPECT_GT(aMarked.first, aNone.first);
    EXPECT_GT(aMarked.second, aNone.second);
    ASSERT_NE(pConnection->markedLine(), nullptr);
    EXPECT_FALSE(pConnection->markedLine()->sourceTextRect().IsEmpty());

    // Two windows that stand close: each mark keeps to its half of the gap between them.
    dared::OTableWindow* pSource = pConnection->sourceWindow();
    dared::OTableWindow* pDest = pConnection->destinationWindow();
    ASSERT_TRUE(pSource && pDest);
    for (long nGap : {60L, 20L, 6L})
    {
        SCOPED_TRACE(nGap);
        pDest->placeAt(Point(pSource->GetPosPixel().X() + pSource->GetSizePixel().Width() + nGap,
                             pSource->GetPosPixel().Y() + 30));
        pConnection->recomputeLines();
        const dared::OConnectionLine* pLine = pConnection->markedLine();
        ASSERT_NE(pLine, nullptr);
        const Rectangle aSource = pLine->sourceTextRect();
        const Rectangle aDest = pLine->destTextRect();
        EXPECT_FALSE(aSource.IsEmpty());
        EXPECT_FALSE(aDest.IsEmpty());
        EXPECT_LT(aSource.Right(), aDest.Left()) << "the marks' rooms overlap";
        EXPECT_EQ(aSource.Left(), pSource->GetPosPixel().X() + pSource->GetSizePixel().Width());
        EXPECT_EQ(aDest.Right(), pDest->GetPosPixel().X());
    }
}

// A relation the server refuses (onto a column that is no key) is shown in the SQL message box
// as an error with the server's message; nothing is drawn.
TEST_F(RelationDesignTest, RefusedDragShowsTheServersError)
{
    dared::ORelationController& r = open();
    ASSERT_NE(r.joinTableView()->addTableWindow(u"quordb.lone", u"quordb.lone"), nullptr);
    ASSERT_NE(r.joinTableView()->addTableWindow(u"quordb.other", u"quordb.other"), nullptr);
    dared::OSQLMessageBox::MessageKind eKind = dared::OSQLMessageBox::KindInfo;
    std::string aText;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rBox = dynamic_cast<dared::OSQLMessageBox&>(rDialog);
            eKind = rBox.imageKind();
            aText = utf8(rBox.primaryText().GetText());
            rBox.GetPushButton(RET_OK)->Click();
        });
    drag("quordb.other", "x", "quordb.lone", "v");
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_EQ(eKind, dared::OSQLMessageBox::KindError);
    EXPECT_FALSE(aText.empty());
    EXPECT_EQ(serverKeys(), "child.parent_id>parent.id\n");
    EXPECT_EQ(relations(), (Strings{"quordb.child.parent_id=quordb.parent.id"}));
}

} // namespace
