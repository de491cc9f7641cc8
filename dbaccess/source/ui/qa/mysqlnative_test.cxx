// The main page of a native MySQL data source: filled from a set, what each change puts (a new
// user drops the password), read-only and unselected sources, the rows and their tab order;
// the properties dialog showing it instead of the connection page and saving the URL it makes.
#include <dlg/adminpages.hxx>
#include <dlg/dbadmin.hxx>
#include <dlg/dbadmindlg.hxx>
#include <dlg/mysqlnative.hxx>

#include "dbfrontoffice.hxx"

#include <dataaccess/datasource.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/svapp.hxx>
#include <guikit/tabctrl.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
using dared::MySQLNativePage;
using quortest::utf8;
using rtl::OUString;
namespace AdminItem = dared::AdminItem;

/** The items a set holds itself, "id=value" each in id order. */
std::string describeSet(const QfxItemSet& rSet)
{
    std::string aOut;
    QfxItemIter aIter(rSet);
    for (const QfxPoolItem* p = aIter.FirstItem(); p; p = aIter.NextItem())
    {
        aOut += std::to_string(p->Which()) + "=";
        if (const auto* pText = PtrCast<QfxStringItem>(p))
            aOut += "'" + utf8(pText->GetValue()) + "'";
        else if (const auto* pFlag = PtrCast<QfxBoolItem>(p))
            aOut += pFlag->GetValue() ? "true" : "false";
        else if (const auto* pNumber = PtrCast<QfxInt32Item>(p))
            aOut += std::to_string(pNumber->GetValue());
        aOut += " ";
    }
    return aOut;
}

/** The field's text replaced as typing does it: the field tells of its change. */
void typeInto(Edit& rEdit, const char16_t* pText)
{
    rEdit.SetText(OUString(pText));
    rEdit.Modify();
}

class MySqlNativePageTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("mysqlnative", DATAACCESS_DEFAULTS_QCD, {u"libmysqldrv.so"});
        quortest::useProgramResources();
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_xContext.is());
        Application::ImplResetForTest();
        DialogScript::Reset();
        m_aItems = dared::makeAdminItemSet(&m_aTypes);
        m_pContext = std::make_unique<dataaccess::ODatabaseContext>(s_xContext);
    }
    void TearDown() override
    {
        m_pContext.reset();
        dared::freeAdminItemSet(m_aItems);
        DialogScript::Reset();
        Application::ImplResetForTest();
    }
    QfxItemSet& set() { return *m_aItems.pSet; }
    /** A native source's settings as the dialog reads them. */
    void fillNativeSettings()
    {
        set().Put(QfxStringItem(AdminItem::ConnectionUrl,
                                OUString(u"qdbc:mysqlc:db.example.org:33060/quordb")));
        set().Put(QfxStringItem(AdminItem::DatabaseName, OUString(u"quordb")));
        set().Put(QfxStringItem(AdminItem::HostName, OUString(u"db.example.org")));
        set().Put(QfxInt32Item(AdminItem::MySqlPort, 33060));
        set().Put(QfxStringItem(AdminItem::LocalSocket, OUString(u"/run/mysqld/mysqld.sock")));
        set().Put(QfxStringItem(AdminItem::User, OUString(u"anna")));
        set().Put(QfxStringItem(AdminItem::Password, OUString(u"secret")));
        set().Put(QfxBoolItem(AdminItem::IsPasswordRequired, true));
    }
    /** A page shown for the set, as the dialog shows it: reset, then activated. */
    std::unique_ptr<MySQLNativePage> shownPage()
    {
        auto pPage = std::make_unique<MySQLNativePage>(nullptr, set());
        pPage->Reset(set());
        pPage->ActivatePage(set());
        return pPage;
    }
    /** What the page puts into an empty set. */
    std::string whatIsPut(MySQLNativePage& rPage, bool& rChanged)
    {
        QfxItemSet aOut(*m_aItems.pPool, AdminItem::First, AdminItem::Last);
        rChanged = rPage.FillItemSet(aOut);
        return describeSet(aOut);
    }

    dataaccess::ODsnTypeCollection m_aTypes;
    dared::AdminItemSet m_aItems;
    std::unique_ptr<dataaccess::ODatabaseContext> m_pContext;
};

} // namespace

TEST_F(MySqlNativePageTest, TheControlsShowTheSetAndEachChangePutsOnlyItsOwnItems)
{
    fillNativeSettings();
    {
        auto pPage = shownPage();
        EXPECT_EQ(u"quordb", pPage->databaseEdit().GetText());
        EXPECT_EQ(u"db.example.org", pPage->hostEdit().GetText());
        // no thousands separator in a port
        EXPECT_EQ(u"33060", pPage->portField().GetText());
        EXPECT_EQ(u"/run/mysqld/mysqld.sock", pPage->socketEdit().GetText());
        EXPECT_EQ(u"anna", pPage->userEdit().GetText());
        EXPECT_TRUE(pPage->passwordRequiredBox().IsChecked());
        for (Window* p : std::initializer_list<Window*>{
                 &pPage->databaseEdit(), &pPage->hostEdit(), &pPage->portField(),
                 &pPage->socketEdit(), &pPage->userEdit(), &pPage->passwordRequiredBox()})
            EXPECT_TRUE(p->IsEnabled());
        bool bChanged = true;
        EXPECT_EQ("", whatIsPut(*pPage, bChanged));
        EXPECT_FALSE(bChanged);
    }
    struct Case
    {
        const char* pWhat;
        std::function<void(MySQLNativePage&)> aChange;
        const char* pPut;
    };
    const Case aCases[] = {
        {"database", [](MySQLNativePage& r) { typeInto(r.databaseEdit(), u"shop"); }, "52='shop' "},
        {"host", [](MySQLNativePage& r) { typeInto(r.hostEdit(), u"localhost"); },
         "32='localhost' "},
        {"port", [](MySQLNativePage& r) { typeInto(r.portField(), u"3307"); }, "41=3307 "},
        {"socket", [](MySQLNativePage& r) { typeInto(r.socketEdit(), u""); }, "56='' "},
        {"user", [](MySQLNativePage& r) { typeInto(r.userEdit(), u"bert"); }, "8='bert' 9='' "},
        {"user emptied", [](MySQLNativePage& r) { typeInto(r.userEdit(), u""); }, "8='' 9='' "},
        {"user typed again", [](MySQLNativePage& r) { typeInto(r.userEdit(), u"anna"); }, ""},
        {"password box", [](MySQLNativePage& r) { r.passwordRequiredBox().Click(); }, "12=false "},
        {"port and user",
         [](MySQLNativePage& r)
         {
             typeInto(r.portField(), u"3306");
             typeInto(r.userEdit(), u"carl");
         },
         "8='carl' 9='' 41=3306 "},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        auto pPage = shownPage();
        int nNotified = 0;
        pPage->setChangeHandler(Link(&nNotified,
                                     [](void* p, void*) -> long
                                     {
                                         ++*static_cast<int*>(p);
                                         return 0;
                                     }));
        c.aChange(*pPage);
        bool bChanged = false;
        EXPECT_EQ(c.pPut, whatIsPut(*pPage, bChanged));
        EXPECT_EQ(*c.pPut != 0, bChanged);
        EXPECT_GT(nNotified, 0) << "each control tells the dialog of its change";
    }
}

TEST_F(MySqlNativePageTest, AReadOnlySourceShowsItsValuesDisabledAndNoSourceShowsNothing)
{
    fillNativeSettings();
    struct Case
    {
        const char* pWhat;
        sal_uInt16 nFlag;
        const char16_t* pHostShown;
    };
    for (const Case& c : {Case{"read-only", AdminItem::IsReadOnly, u"db.example.org"},
                          Case{"no source", AdminItem::InvalidSelection, u""}})
    {
        SCOPED_TRACE(c.pWhat);
        set().ClearItem(AdminItem::IsReadOnly);
        set().ClearItem(AdminItem::InvalidSelection);
        set().Put(QfxBoolItem(c.nFlag, true));
        auto pPage = shownPage();
        EXPECT_EQ(c.pHostShown, pPage->hostEdit().GetText());
        sal_uInt16 nControls = 0;
        for (sal_uInt16 i = 0; i < pPage->GetChildCount(); ++i, ++nControls)
            EXPECT_FALSE(pPage->GetChild(i)->IsEnabled())
                << i << " " << utf8(pPage->GetChild(i)->GetText());
        // two lines, five labels and their fields, the box
        EXPECT_EQ(13, nControls);
        bool bChanged = true;
        EXPECT_EQ("", whatIsPut(*pPage, bChanged));
        EXPECT_FALSE(bChanged);
    }
}

TEST_F(MySqlNativePageTest, TheDatabaseRowComesFirstAndTheTabOrderFollowsTheRows)
{
    MySQLNativePage aPage(nullptr, set());
    // The controls from the top in tab order, each label left of its field on the same row.
    struct Row
    {
        Window* pLabel;
        Window* pField;
    };
    auto labelOf = [&aPage](Window* pField) -> Window*
    {
        for (sal_uInt16 i = 1; i < aPage.GetChildCount(); ++i)
            if (aPage.GetChild(i) == pField)
                return aPage.GetChild(i - 1);
        return nullptr;
    };
    const std::vector<Row> aRows = {
        {labelOf(&aPage.databaseEdit()), &aPage.databaseEdit()},
        {labelOf(&aPage.hostEdit()), &aPage.hostEdit()},
        {labelOf(&aPage.portField()), &aPage.portField()},
        {labelOf(&aPage.socketEdit()), &aPage.socketEdit()},
        {labelOf(&aPage.userEdit()), &aPage.userEdit()},
    };
    const char16_t* const aLabels[] = {u"~Database name", u"~Server", u"~Port", u"S~ocket",
                                       u"~User name"};
    long nAbove = -1;
    for (size_t i = 0; i < aRows.size(); ++i)
    {
        SCOPED_TRACE(utf8(OUString(aLabels[i])));
        ASSERT_NE(nullptr, aRows[i].pLabel);
        EXPECT_EQ(aLabels[i], aRows[i].pLabel->GetText());
        const long nY = aRows[i].pField->GetPosPixel().Y();
        EXPECT_EQ(nY + 2, aRows[i].pLabel->GetPosPixel().Y());
        EXPECT_LT(aRows[i].pLabel->GetPosPixel().X(), aRows[i].pField->GetPosPixel().X());
        EXPECT_GT(nY, nAbove);
        nAbove = nY;
    }
    // The database takes the first row under the line, where the server's row was laid out;
    // server and port each move down by one row.
    const long nFirst = aPage.databaseEdit().GetPosPixel().Y();
    EXPECT_EQ(30, nFirst);
    EXPECT_EQ(nFirst + 28, aPage.hostEdit().GetPosPixel().Y());
    EXPECT_EQ(nFirst + 56, aPage.portField().GetPosPixel().Y());
    EXPECT_EQ(nFirst + 84, aPage.socketEdit().GetPosPixel().Y());
    // The tab stops in their order.
    std::vector<Window*> aStops;
    for (sal_uInt16 i = 0; i < aPage.GetChildCount(); ++i)
        if (aPage.GetChild(i)->IsTabStop())
            aStops.push_back(aPage.GetChild(i));
    EXPECT_EQ((std::vector<Window*>{&aPage.databaseEdit(), &aPage.hostEdit(), &aPage.portField(),
                                    &aPage.socketEdit(), &aPage.userEdit(),
                                    &aPage.passwordRequiredBox()}),
              aStops);
}

TEST_F(MySqlNativePageTest, ThePropertiesDialogShowsThePageInsteadOfTheConnectionAndSavesTheUrl)
{
    struct Case
    {
        const char* pWhat;
        std::function<void(MySQLNativePage&)> aChange;
        const char16_t* pURL;
        const char16_t* pUser;
        const char16_t* pPassword;
    };
    const Case aCases[] = {
        {"host, port and user",
         [](MySQLNativePage& r)
         {
             r.hostEdit().SetText(OUString(u"localhost"));
             r.portField().SetText(OUString(u"3307"));
             r.userEdit().SetText(OUString(u"bert"));
         },
         u"qdbc:mysqlc:localhost:3307/quordb", u"bert", u""},
        {"nothing", [](MySQLNativePage&) {}, u"qdbc:mysqlc:db.example.org:33060/quordb", u"anna",
         u"secret"},
        // the host and port alone: no trace of the old URL as a database name
        {"database emptied", [](MySQLNativePage& r) { r.databaseEdit().SetText(OUString()); },
         u"qdbc:mysqlc:db.example.org:33060", u"anna", u"secret"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        dared::freeAdminItemSet(m_aItems);
        m_aItems = dared::makeAdminItemSet(&m_aTypes);
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:mysqlc:db.example.org:33060/quordb";
        aSettings.User = u"anna";
        const auto xSource = m_pContext->createDataSource(aSettings);
        xSource->setPropertyValue(u"Password", orv::Any(OUString(u"secret")));
        dared::ODbAdminDialog aDialog(nullptr, set(), s_xORB, m_pContext.get());
        aDialog.showDataSource(orv::Any(
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xSource.get()))));
        TabControl* pTabs = aDialog.GetTabControl();
        ASSERT_EQ(1, pTabs->GetPageCount());
        EXPECT_EQ(dared::AdminPageId::MySqlNative, pTabs->GetPageId(0));
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                auto* pPage = dynamic_cast<MySQLNativePage*>(
                    aDialog.GetTabPage(dared::AdminPageId::MySqlNative));
                ASSERT_NE(nullptr, pPage);
                EXPECT_TRUE(pPage->IsReallyVisible());
                EXPECT_EQ(u"quordb", pPage->databaseEdit().GetText());
                EXPECT_EQ(u"db.example.org", pPage->hostEdit().GetText());
                EXPECT_EQ(u"33060", pPage->portField().GetText());
                c.aChange(*pPage);
                for (sal_uInt16 i = 0; i < rDialog.GetChildCount(); ++i)
                    if (auto* pOK = dynamic_cast<OKButton*>(rDialog.GetChild(i)))
                        pOK->Click();
            });
        EXPECT_EQ(RET_OK, aDialog.Execute());
        const dataaccess::DataSourceSettings aSaved = xSource->getSettings();
        EXPECT_EQ(utf8(OUString(c.pURL)), utf8(aSaved.URL));
        EXPECT_EQ(utf8(OUString(c.pUser)), utf8(aSaved.User));
        OUString aPassword;
        xSource->getPropertyValue(u"Password") >>= aPassword;
        EXPECT_EQ(utf8(OUString(c.pPassword)), utf8(aPassword));
    }
}
