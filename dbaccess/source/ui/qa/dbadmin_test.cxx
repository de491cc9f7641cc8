// The settings of data sources as item sets: the pool's defaults, a data source read into a set
// and written back (its driver settings merged for its kind), connection URLs composed and
// split, a database document stored and read by python3-odf; the properties dialog and its
// pages; the ODBC data sources listed
// against odbcinst; test connections to MariaDB and PostgreSQL servers the test starts, to a
// server that is down and to a URL no driver takes; the database wizard over each kind; the
// dBASE index assignment read back by the driver and by configparser; the connection page's URL
// by kind, its browse lists and its checks of typed files and folders; the wizard's Access and
// spreadsheet steps; the JDBC driver class test through the Java machine; the wizard's paths
// by its state table, what each kind's pages store, the user-defined drivers of the
// configuration, and a MariaDB server reached through the wizard's JDBC page.
#include <dlg/adminpages.hxx>
#include <dlg/advancedsettings.hxx>
#include <dlg/connectionhelper.hxx>
#include <dlg/dbadmin.hxx>
#include <dlg/dbaseindex.hxx>
#include <dlg/dbtypewiz.hxx>
#include <dlg/dbadmindlg.hxx>
#include <dlg/dbwiz.hxx>
#include <dlg/dbwizpages.hxx>
#include <dlg/ldapdetails.hxx>
#include <dlg/odbclist.hxx>
#include <dlg/settingsdialog.hxx>
#include <dlg/sqlmessage.hxx>
#include <dlg/tablefilter.hxx>
#include <dlg/textconnection.hxx>
#include <misc/dsitems.hxx>
#include <misc/indexes.hxx>

#include "replacedservice.hxx"
#include "dbfrontoffice.hxx"
#include "dbfwriter.hxx"
#include "ldaptestserver.hxx"
#include "odbcservers.hxx"

#include <appframe/filedlghelper.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <com/tav/quor/ucb/InteractiveIOException.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <com/tav/quor/ui/dialogs/XFolderPicker.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/frame/TerminationVetoException.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XDesktop.hxx>
#include <com/tav/quor/frame/XTerminateListener.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/util/XChangesBatch.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/qdbcx/XCreateCatalog.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/tabctrl.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace lang = com::tav::quor::lang;
namespace container = com::tav::quor::container;
namespace util = com::tav::quor::util;
using dared::ODataSourceSettingsHelper;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;
namespace AdminItem = dared::AdminItem;

/** The dialog side of the helper: one set read and written. */
class SetHolder : public dared::IItemSetHelper
{
public:
    // The set is borrowed: the holder keeps the bare pointer and frees nothing. A test that frees
    // m_aItems and makes a new set leaves this holder, and the m_pHelper built on it, on the old
    // set, so after such a swap a test works through a dialog made on the new set and leaves
    // m_pHelper alone.
    explicit SetHolder(QfxItemSet* pSet) : m_pSet(pSet) {}
    const QfxItemSet* outputSet() const override { return m_pSet; }
    QfxItemSet* writableOutputSet() override { return m_pSet; }

private:
    QfxItemSet* m_pSet;
};

/** The Info list as "name=value" lines in their order; values of booleans as true/false. */
std::string describeInfo(const orv::Sequence<beans::PropertyValue>& rInfo)
{
    // The result keeps the order of the list, so one string comparison checks the names, the
    // values and the places of the entries together. An entry CharSet holding the text IBM850
    // becomes the line CharSet='IBM850'; quotes mark a text, so an empty one still shows as ''.
    std::string aOut;
    for (const beans::PropertyValue& r : rInfo)
    {
        OUString aText;
        bool bFlag = false;
        sal_Int32 nValue = 0;
        orv::Sequence<OUString> aList;
        std::string aValue = "?";
        // The value's type is found by trying one extraction after the other: text, boolean,
        // number, list of strings. The boolean branch asks for the type class as well, so it
        // cannot take a number. A list is shown by its length, as in "16 strings", and a value of
        // another type stays "?".
        if (r.Value >>= aText)
            aValue = "'" + utf8(aText) + "'";
        else if (r.Value.getValueTypeClass() == orv::TypeClass_BOOLEAN && (r.Value >>= bFlag))
            aValue = bFlag ? "true" : "false";
        else if (r.Value >>= nValue)
            aValue = std::to_string(nValue);
        else if (r.Value >>= aList)
            aValue = std::to_string(aList.getLength()) + " strings";
        aOut += utf8(r.Name) + "=" + aValue + "\n";
    }
    return aOut;
}

// Builds an entry of the Info list as a data source stores it: no handle (0) and the state of a
// directly set value. The value comes ready wrapped in an Any, so its type is the caller's choice,
// such as sal_Int32(1) for a number or true for a boolean.
beans::PropertyValue info(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(OUString(pName), 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

// The tests hold the data source as its implementation class, while readSettings and writeSettings
// take the property set interface. The conversion stands here once, so the calls below stay short.
orv::Reference<beans::XPropertySet> props(const rtl::Reference<dataaccess::ODataSource>& x)
{
    return orv::Reference<beans::XPropertySet>(x.get());
}

// Reads a string item through Get, which also answers with the pool's default when the set holds
// no item of its own. An item of another class gives the text "<not a string>", so a wrong id
// shows up as a readable difference in the comparison instead of a null access.
OUString textOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* p = PtrCast<QfxStringItem>(&rSet.Get(nId));
    return p ? p->GetValue() : OUString(u"<not a string>");
}

// The office is started once for the suite, while the item set, the database context and the
// helper are made anew for each test. Suites derived from this one either call its suite set-up or
// start an office of their own with other drivers; the per-test part is shared by both.
class AdminItemsTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        // The list of drivers decides what the tests below can see: which kinds the wizards offer,
        // which URLs find a driver, and which ones end in an error. Adding a library here changes
        // those answers; one test, for instance, asserts that no driver takes Access URLs.
        startOffice("dbadmin", DATAACCESS_DEFAULTS_QCD,
                    {u"libdbasedrv.so", u"libflatdrv.so", u"libodbcdrv.so", u"libmysqldrv.so",
                     u"libhsqlnative.so", u"libaddrbookdrv.so", u"libdbfront.so"});
        quortest::useProgramResources();
    }
    void SetUp() override
    {
        // Without a running office the remaining steps would work on an empty context, so the
        // set-up ends here. The resets that follow give the test an empty application and empty
        // answer scripts, whatever the test before it left behind.
        ASSERT_TRUE(s_xContext.is());
        Application::ImplResetForTest();
        ModalScript::Reset();
        DialogScript::Reset();
        // The parts are built in the order they depend on each other: the set first, then the
        // holder that points at it, then the context, and last the helper, which receives plain
        // pointers to the holder and the context. The set is made over m_aTypes and keeps that
        // address in its type collection item.
        m_aItems = dared::makeAdminItemSet(&m_aTypes);
        m_pHolder = std::make_unique<SetHolder>(m_aItems.pSet);
        m_pContext = std::make_unique<dataaccess::ODatabaseContext>(s_xContext);
        m_pHelper = std::make_unique<ODataSourceSettingsHelper>(s_xORB, nullptr, m_pHolder.get(),
                                                                m_pContext.get());
    }
    void TearDown() override
    {
        // The password prompt is set on the class, not on the helper object, so one installed
        // during a test would still be there in the next. Passing nullptr takes it away.
        ODataSourceSettingsHelper::setPasswordPrompt(nullptr);
        // The helper goes first because it holds plain pointers to the context and the holder; the
        // context follows, and the set is freed after the objects that worked on it are gone.
        m_pHelper.reset();
        m_pContext.reset();
        dared::freeAdminItemSet(m_aItems);
        ModalScript::Reset();
        DialogScript::Reset();
        Application::ImplResetForTest();
    }
    QfxItemSet& set() { return *m_aItems.pSet; }
    // Makes a data source of its own in the context, with the user "anna" and the given Info list.
    // Several tests rely on that user: they expect it in the set after reading, or find the user
    // field of a page by this text.
    rtl::Reference<dataaccess::ODataSource> makeSource(const char16_t* pURL,
                                                       std::vector<beans::PropertyValue> aInfo)
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = pURL;
        aSettings.User = u"anna";
        aSettings.Info = std::move(aInfo);
        return m_pContext->createDataSource(aSettings);
    }
    orv::Sequence<beans::PropertyValue> infoOf(const rtl::Reference<dataaccess::ODataSource>& x)
    {
        // The list is read through the Info property, as an outside client gets it, not from the
        // settings structure. When the extraction does not succeed the sequence stays empty, and
        // describeInfo then returns an empty string.
        orv::Sequence<beans::PropertyValue> aInfo;
        x->getPropertyValue(u"Info") >>= aInfo;
        return aInfo;
    }

    // Declared before the set on purpose: the type collection item stores the address of this
    // object, so the collection has to exist before the set is made and has to outlive it.
    dataaccess::ODsnTypeCollection m_aTypes;
    dared::AdminItemSet m_aItems;
    std::unique_ptr<SetHolder> m_pHolder;
    std::unique_ptr<dataaccess::ODatabaseContext> m_pContext;
    std::unique_ptr<ODataSourceSettingsHelper> m_pHelper;
};

} // namespace

// The ids run from 1 to 56 without a gap. The lists below name 22 string ids, 23 boolean ids and 8
// number ids, 53 together; the table filter, the type collection and the data source object, which
// have item classes of their own, are the three that remain. A new id needs its default checked in
// one of these groups.
TEST_F(AdminItemsTest, ThePoolHoldsADefaultOfItsKindForEveryId)
{
    ASSERT_NE(nullptr, m_aItems.pPool);
    EXPECT_EQ(u"DSAItemPool", m_aItems.pPool->GetName());
    EXPECT_EQ(1, m_aItems.pPool->GetFirstWhich());
    EXPECT_EQ(56, m_aItems.pPool->GetLastWhich());
    EXPECT_TRUE(m_aItems.pPool->IsFrozen());
    // The non-empty string defaults; every other string id defaults to empty.
    const std::map<sal_uInt16, const char16_t*> aTexts = {
        {3, u"qdbc:adabas:"}, {16, u","}, {17, u"\""}, {18, u"."}, {20, u"txt"}};
    for (sal_uInt16 nId :
         {1, 2, 3, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20, 29, 30, 32, 33, 37, 38, 50, 52, 56})
    {
        // An id missing from aTexts is expected to be empty. Id 3 is the connection URL, whose
        // default is the prefix of one kind and not an empty text, because this set was made with
        // a type collection.
        const auto it = aTexts.find(nId);
        EXPECT_EQ(OUString(it == aTexts.end() ? u"" : it->second), textOf(set(), nId)) << nId;
    }
    // Both lists have to be kept in step with the pool: the loop names the boolean ids, and this
    // set names those of them that start as true. An id in the loop but not here is expected to be
    // false.
    const std::set<sal_uInt16> aTrue = {21, 22, 42, 45, 46, 47, 48, 53, 54};
    for (sal_uInt16 nId :
         {6, 7, 12, 13, 14, 21, 22, 24, 26, 31, 36, 39, 40, 42, 45, 46, 47, 48, 49, 51, 53, 54, 55})
    {
        const auto* p = PtrCast<QfxBoolItem>(&set().Get(nId));
        ASSERT_NE(nullptr, p) << nId;
        EXPECT_EQ(aTrue.count(nId) == 1, p->GetValue()) << nId;
    }
    // Numbers are checked by item class as well as by value: an id stored with another item class
    // makes the cast null, and the ASSERT stops before the value is read through it.
    const std::map<sal_uInt16, sal_Int32> aNumbers = {{23, 8100}, {27, 20},   {28, 20}, {34, 389},
                                                      {35, 100},  {41, 3306}, {43, 0},  {44, 1521}};
    for (const auto& [nId, nValue] : aNumbers)
    {
        const auto* p = PtrCast<QfxInt32Item>(&set().Get(nId));
        ASSERT_NE(nullptr, p) << nId;
        EXPECT_EQ(nValue, p->GetValue()) << nId;
    }
    // The default filter holds the single pattern "%". The table filter dialog stores the same
    // pattern when its entry for all objects is checked, so a source whose filter was never
    // touched shows its tables unrestricted.
    const auto* pFilter = PtrCast<dared::OStringListItem>(&set().Get(AdminItem::TableFilter));
    ASSERT_NE(nullptr, pFilter);
    EXPECT_EQ((orv::Sequence<OUString>{u"%"}), pFilter->getList());
    const auto* pTypes =
        PtrCast<dared::VovTypeCollectionItem>(&set().Get(AdminItem::TypeCollection));
    ASSERT_NE(nullptr, pTypes);
    EXPECT_EQ(&m_aTypes, pTypes->getCollection());
    EXPECT_NE(nullptr, PtrCast<dared::OPropertySetItem>(&set().Get(AdminItem::DataSourceObject)));

    // Without a collection the URL starts empty; freeing empties every reference.
    dared::AdminItemSet aPlain = dared::makeAdminItemSet(nullptr);
    // Compare id 3 above: the same item defaults to a prefix when the set is made with a
    // collection and to nothing when it is made without one.
    EXPECT_EQ(u"", textOf(*aPlain.pSet, AdminItem::ConnectionUrl));
    // freeAdminItemSet takes the structure by reference and sets its three pointers to null. That
    // is what lets a test free m_aItems and assign a new set to it, and lets TearDown free
    // whichever set is there at the end.
    dared::freeAdminItemSet(aPlain);
    EXPECT_EQ(nullptr, aPlain.pSet);
    EXPECT_EQ(nullptr, aPlain.pPool);
    EXPECT_EQ(nullptr, aPlain.pDefaults);
}

// Reads a source into the set, changes three items and writes the set back into the same source.
// The Info list of six entries goes in with two names the dialogs do not know, at its start and
// its end, so the result shows what the merge does with foreign entries as well as with known
// ones.
TEST_F(AdminItemsTest, ADbaseSourceIsReadAndItsDriverSettingsMergedForItsKind)
{
    const auto xSource = makeSource(
        u"qdbc:dbase:file:///data/shop",
        {info(u"Unknown1", orv::Any(sal_Int32(1))), info(u"CharSet", orv::Any(OUString(u"IBM850"))),
         info(u"JDBCDRV", orv::Any(OUString(u"old.Driver"))),
         info(u"FieldDelimiter", orv::Any(OUString(u";"))), info(u"ShowDeleted", orv::Any(true)),
         info(u"Other", orv::Any(OUString(u"y")))});
    // Each Info entry lands in the item of its id. The entry JDBCDRV is accepted as another name
    // of the driver class and fills the JavaDriverClass item; writing later uses the newer name,
    // and writes it where the kind has a driver class.
    m_pHelper->readSettings(props(xSource), set());
    EXPECT_EQ(u"qdbc:dbase:file:///data/shop", textOf(set(), AdminItem::ConnectionUrl));
    EXPECT_EQ(u"anna", textOf(set(), AdminItem::User));
    EXPECT_EQ(u"IBM850", textOf(set(), AdminItem::CharSet));
    EXPECT_EQ(u"old.Driver", textOf(set(), AdminItem::JavaDriverClass));
    EXPECT_EQ(u";", textOf(set(), AdminItem::FieldDelimiter));
    EXPECT_TRUE(PtrCast<QfxBoolItem>(&set().Get(AdminItem::ShowDeleted))->GetValue());
    // The kind is not stored anywhere by itself: it follows from the prefix of the connection URL
    // item, looked up in the type collection item of the same set.
    EXPECT_EQ(dataaccess::DST_DBASE, ODataSourceSettingsHelper::getTypeOfSettings(set()));
    // Of no document: its own read-only flag stays (false), so a save does not lock it.
    EXPECT_FALSE(PtrCast<QfxBoolItem>(&set().Get(AdminItem::IsReadOnly))->GetValue());
    // The item keeps the very object that was read, not a copy of its settings, so later steps can
    // reach the source through the set.
    const auto* pObject = PtrCast<dared::OPropertySetItem>(&set().Get(AdminItem::DataSourceObject));
    ASSERT_NE(nullptr, pObject);
    EXPECT_EQ(static_cast<beans::XPropertySet*>(xSource.get()), pObject->getSet().get());

    set().Put(QfxStringItem(AdminItem::CharSet, OUString()));
    set().Put(QfxBoolItem(AdminItem::ShowDeleted, false));
    set().Put(QfxStringItem(AdminItem::User, OUString(u"bert")));
    // Traced through the list: Unknown1 stays first; CharSet goes because its item is empty now;
    // JDBCDRV and FieldDelimiter go because dBASE has neither; ShowDeleted turns false where it
    // stands; Other stays. EnableSQL92Check and PreferDosLikeLineEnds were not in the list and are
    // added behind it in alphabetical order.
    m_pHelper->writeSettings(set(), props(xSource));
    // Unknown entries stay in place, the relevant one is changed where it is, the old driver
    // class and settings of other kinds go, an empty character set is not written, and the
    // kind's settings the list lacked are appended by name.
    EXPECT_EQ("Unknown1=1\nShowDeleted=false\nOther='y'\nEnableSQL92Check=false\n"
              "PreferDosLikeLineEnds=false\n",
              describeInfo(infoOf(xSource)));
    // The user and the URL are settings of the source itself and not entries of the Info list, so
    // they are looked at in the settings structure.
    EXPECT_EQ(u"bert", xSource->getSettings().User);
    EXPECT_FALSE(xSource->getSettings().IsReadOnly);
    EXPECT_EQ(u"qdbc:dbase:file:///data/shop", xSource->getSettings().URL);

    // Reading with no data source: no object, read-only.
    m_pHelper->readSettings(nullptr, set());
    // The object item is replaced by an empty one rather than left alone; otherwise the set would
    // still point at the source read before. The read-only flag set along with it is what makes
    // the pages disable their controls.
    EXPECT_FALSE(
        PtrCast<dared::OPropertySetItem>(&set().Get(AdminItem::DataSourceObject))->getSet().is());
    EXPECT_TRUE(PtrCast<QfxBoolItem>(&set().Get(AdminItem::IsReadOnly))->GetValue());
}

// For three kinds a source with two foreign entries is read and written at once, without a change
// between. The result is then exactly the kind's own settings with the pool's defaults, which
// makes these lists the place to look up, and to extend, when a kind gains a setting.
TEST_F(AdminItemsTest, EachKindWritesItsOwnSettingsAndOracleItsTypeInfo)
{
    struct Case
    {
        const char16_t* pURL;
        const char* pExpected;
    };
    // Every list starts with a JDBCDRV entry in front of a setting of another kind.
    const Case aCases[] = {
        {u"jdbc:oracle:thin:@ora:1521:orcl",
         "AddIndexAppendix=true\nAppendTableAliasName=false\nAutoIncrementCreation=''"
         "\nAutoRetrievingStatement=''\n"
         "BooleanComparisonMode=0\nEnableOuterJoinEscape=true\nEnableSQL92Check=false\n"
         "FormsCheckRequiredFields=true\nGenerateASBeforeCorrelationName=true\n"
         "IgnoreCurrency=false\nIgnoreDriverPrivileges=true\nIsAutoRetrievingEnabled=false\n"
         "JavaDriverClass='old.Driver'\nParameterNameSubstitution=true\n"
         "PreferDosLikeLineEnds=false\nTypeInfoSettings=16 strings\nUseCatalogInSelect=true\n"
         "UseSchemaInSelect=true\n"},
        {u"qdbc:flat:file:///csv",
         "DecimalDelimiter='.'\nEnableSQL92Check=false\nExtension='txt'\n"
         "FieldDelimiter=','\nHeaderLine=true\nStringDelimiter='\"'\nThousandDelimiter=''\n"},
        {u"qdbc:odbc:qmaria",
         "AddIndexAppendix=true\nAppendTableAliasName=false\nAutoIncrementCreation=''\n"
         "AutoRetrievingStatement=''\nBooleanComparisonMode=0\nEnableOuterJoinEscape=true\n"
         "EnableSQL92Check=false\nFormsCheckRequiredFields=true\n"
         "GenerateASBeforeCorrelationName=true\nIgnoreDriverPrivileges=true\n"
         "IsAutoRetrievingEnabled=false\nParameterNameSubstitution=true\n"
         "PreferDosLikeLineEnds=false\nSystemDriverSettings=''\nUseCatalog=false\n"
         "UseCatalogInSelect=true\nUseSchemaInSelect=true\n"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.pURL));
        const auto xSource =
            makeSource(c.pURL, {info(u"JDBCDRV", orv::Any(OUString(u"old.Driver"))),
                                info(u"BaseDN", orv::Any(OUString(u"dc=x")))});
        // One set serves all cases, so the driver settings read for the kind before are cleared
        // here. What this source does not name is then filled from the pool's defaults and not
        // from the last case.
        for (const auto& [nId, aName] : ODataSourceSettingsHelper::infoSettingMap())
            set().ClearItem(nId);
        m_pHelper->readSettings(props(xSource), set());
        m_pHelper->writeSettings(set(), props(xSource));
        // Both starting entries are gone from their places. BaseDN belongs to none of the three
        // kinds. JDBCDRV survives as a value for Oracle alone, where it comes back as
        // JavaDriverClass='old.Driver' among the added entries; the text and ODBC lists drop it.
        // As nothing is left to keep a place, the lists are in alphabetical order.
        EXPECT_EQ(c.pExpected, describeInfo(infoOf(xSource)));
    }
    // The sixteen type strings in their order.
    const auto xOracle = makeSource(u"jdbc:oracle:thin:@ora:1521:orcl", {});
    // This source starts with an empty list, so the type information comes entirely from the
    // write: no item of the set holds it, it is added because the kind is Oracle through JDBC.
    m_pHelper->readSettings(props(xOracle), set());
    m_pHelper->writeSettings(set(), props(xOracle));
    orv::Sequence<OUString> aTypeInfo;
    for (const beans::PropertyValue& r : infoOf(xOracle))
        if (r.Name == u"TypeInfoSettings")
            r.Value >>= aTypeInfo;
    // The strings are joined with a bar behind each, so the comparison sees their number and their
    // limits. They form eight pairs of a Column(2) and a Column(6) entry, and a pair has to stay
    // together and in this order.
    std::string aJoined;
    for (const OUString& s : aTypeInfo)
        aJoined += utf8(s) + "|";
    EXPECT_EQ("Column(2) = -5|Column(6) = PRECISION|Column(2) = -4|Column(6) = PRECISION|"
              "Column(2) = -3|Column(6) = PRECISION|Column(2) = -2|Column(6) = PRECISION|"
              "Column(2) = -1|Column(6) = PRECISION|Column(2) = 1|Column(6) = PRECISION|"
              "Column(2) = 2|Column(6) = PRECISION|Column(2) = 12|Column(6) = PRECISION|",
              aJoined);
    // Saved again, and over a stored entry of other strings in front of an unknown one: one
    // entry, where it stood, with the sixteen strings.
    const auto xStored =
        makeSource(u"jdbc:oracle:thin:@ora:1521:orcl",
                   {info(u"TypeInfoSettings", orv::Any(orv::Sequence<OUString>{OUString(u"old")})),
                    info(u"Unknown", orv::Any(OUString(u"u")))});
    // The first pass meets the foreign list with the single string "old", the second meets what
    // the first one wrote. Running both shows that a repeated save replaces the entry and does not
    // append another.
    for (int nSave = 0; nSave < 2; ++nSave)
    {
        m_pHelper->readSettings(props(xStored), set());
        m_pHelper->writeSettings(set(), props(xStored));
    }
    const auto aStored = infoOf(xStored);
    // The two entries are read by index below, so a shorter list has to end the test here.
    ASSERT_GE(aStored.getLength(), 2);
    EXPECT_EQ(u"TypeInfoSettings", aStored[0].Name);
    EXPECT_EQ(u"Unknown", aStored[1].Name);
    EXPECT_EQ(1, std::count_if(aStored.begin(), aStored.end(),
                               [](const beans::PropertyValue& r)
                               { return r.Name == u"TypeInfoSettings"; }));
    orv::Sequence<OUString> aReplaced;
    aStored[0].Value >>= aReplaced;
    // The sequence is replaced as a whole: the stored "old" is not merged with the sixteen
    // strings. aTypeInfo comes from the source above that had no entry, so both ways of writing
    // give the same value.
    EXPECT_EQ(aTypeInfo, aReplaced);
}

// splitConnectionUrl takes host and port out of the URL item into items of their own, and
// composeConnectionUrl puts them back. In between, pages can edit the parts separately. The table
// gives the three stages for each kind: the URL read, what stays in the URL item with the host
// found, and the URL composed again.
TEST_F(AdminItemsTest, ConnectionUrlsAreSplitIntoTheirPartsAndComposedAgain)
{
    struct Case
    {
        const char16_t* pURL;   // read
        const char16_t* pStays; // id 3 after the split
        const char16_t* pHost;  // id 32 after the split
        const char16_t* pComposed;
    };
    // A MySQL URL through JDBC of the form host:3307/shop keeps just the prefix and "shop";
    // composing writes host, port and a slash in front again. An empty rest composes to ":3306",
    // the port item's default. For MySQL's own driver the URL item stays whole and the host is
    // merely read from it. Kinds without a host and unknown prefixes pass through unchanged.
    const Case aCases[] = {
        {u"qdbc:mysql:jdbc:db.example.org:3307/shop", u"qdbc:mysql:jdbc:shop", u"db.example.org",
         u"qdbc:mysql:jdbc:db.example.org:3307/shop"},
        {u"qdbc:mysql:jdbc:", u"qdbc:mysql:jdbc:", u"", u"qdbc:mysql:jdbc::3306"},
        {u"qdbc:mysqlc:127.0.0.1:3306/quordb", u"qdbc:mysqlc:127.0.0.1:3306/quordb", u"127.0.0.1",
         u"qdbc:mysqlc:127.0.0.1:3306/quordb"},
        // a native URL without a database: its kept rest is no database name
        {u"qdbc:mysqlc:db.example.org:3307", u"qdbc:mysqlc:db.example.org:3307", u"db.example.org",
         u"qdbc:mysqlc:db.example.org:3307"},
        {u"jdbc:oracle:thin:@ora:1522:orcl", u"jdbc:oracle:thin:orcl", u"ora",
         u"jdbc:oracle:thin:@ora:1522:orcl"},
        {u"jdbc:oracle:thin:orcl", u"jdbc:oracle:thin:orcl", u"", u"jdbc:oracle:thin:orcl"},
        {u"qdbc:address:ldap:ldap.example.org:10389", u"qdbc:address:ldap:ldap.example.org",
         u"ldap.example.org", u"qdbc:address:ldap:ldap.example.org:10389"},
        {u"qdbc:adabas:dbhost:SHOP", u"qdbc:adabas:SHOP", u"dbhost", u"qdbc:adabas:dbhost:SHOP"},
        {u"qdbc:dbase:file:///data", u"qdbc:dbase:file:///data", u"", u"qdbc:dbase:file:///data"},
        {u"qdbc:nosuchkind:x", u"qdbc:nosuchkind:x", u"", u"qdbc:nosuchkind:x"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.pURL));
        // A set per case, because the split writes the host and port items and composing reads
        // them: with a shared set the port of one URL would show up in the next URL that names
        // none.
        dared::AdminItemSet aItems = dared::makeAdminItemSet(&m_aTypes);
        aItems.pSet->Put(QfxStringItem(AdminItem::ConnectionUrl, OUString(c.pURL)));
        ODataSourceSettingsHelper::splitConnectionUrl(*aItems.pSet);
        EXPECT_EQ(OUString(c.pStays), textOf(*aItems.pSet, AdminItem::ConnectionUrl));
        EXPECT_EQ(OUString(c.pHost), textOf(*aItems.pSet, AdminItem::HostName));
        EXPECT_EQ(OUString(c.pComposed),
                  ODataSourceSettingsHelper::composeConnectionUrl(*aItems.pSet));
        // Freed by hand as the structure has no destructor doing it in this loop; the fixture
        // frees only its own m_aItems.
        dared::freeAdminItemSet(aItems);
    }
    // A URL that names no port leaves the port item as it was; no collection, no type.
    set().Put(QfxInt32Item(AdminItem::MySqlPort, 4000));
    set().Put(QfxStringItem(AdminItem::ConnectionUrl, OUString(u"qdbc:mysql:jdbc:db/shop")));
    // The URL "db/shop" has a host but no port. The port item put above, 4000, is left alone, and
    // composing therefore yields db:4000/shop and not the default 3306.
    ODataSourceSettingsHelper::splitConnectionUrl(set());
    EXPECT_EQ(4000, PtrCast<QfxInt32Item>(&set().Get(AdminItem::MySqlPort))->GetValue());
    EXPECT_EQ(u"qdbc:mysql:jdbc:db:4000/shop",
              ODataSourceSettingsHelper::composeConnectionUrl(set()));
    set().Put(dared::VovTypeCollectionItem(AdminItem::TypeCollection, nullptr));
    // Without a collection no prefix can be recognised, so the kind is unknown and composing
    // returns the URL item as it is. That item is the shortened one from the split, which is why
    // neither the host "db" nor the port appears.
    EXPECT_EQ(dataaccess::DST_UNKNOWN, ODataSourceSettingsHelper::getTypeOfSettings(set()));
    EXPECT_EQ(u"qdbc:mysql:jdbc:shop", ODataSourceSettingsHelper::composeConnectionUrl(set()));
}

// Follows a change from the item set through the document's data source into the file, and reads
// it there with a library that shares no code with the office. saveToDataSource changes the data
// source object, and the store call afterwards writes the file.
TEST_F(AdminItemsTest, ADocumentsSettingsAreSavedIntoTheDocumentPython3OdfReads)
{
    const std::string aFile = s_pDir->file("shop.odb");
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:dbase:" + quortest::fileUrlOf(s_pDir->path().string());
    const auto xDocument =
        dataaccess::ODatabaseDocument::createNew(s_xContext, quortest::fileUrlOf(aFile), aSettings);
    ASSERT_TRUE(xDocument.is());
    // The current source is given as the document, not as its data source. resolveDataSource finds
    // the source belonging to it, so callers can hand over either one.
    m_pHelper->setCurrentSource(orv::Any(
        orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xDocument.get()))));
    const auto xSource = m_pHelper->resolveDataSource();
    ASSERT_TRUE(xSource.is());
    m_pHelper->readSettings(xSource, set());
    // A document open for changes: not read-only.
    EXPECT_FALSE(PtrCast<QfxBoolItem>(&set().Get(AdminItem::IsReadOnly))->GetValue());
    set().Put(QfxStringItem(AdminItem::CharSet, OUString(u"IBM850")));
    set().Put(QfxBoolItem(AdminItem::ShowDeleted, true));
    // The return value says whether the source took the settings. The file on disk is still the
    // one createNew wrote until the document is stored.
    ASSERT_TRUE(m_pHelper->saveToDataSource(set()));
    xDocument->store();
    // Stored and closed before the file is read from outside, so unzip and Python see the finished
    // package.
    xDocument->close();

    std::string aOut;
    // unzip -t checks the package's entries and their checksums before Python opens it. A damaged
    // package is then reported as such and not as an error in the script's output.
    ASSERT_EQ(0, quortest::run({"unzip", "-t", aFile}, &aOut)) << "install unzip: " << aOut;
    // The script walks the document's elements and prints a line for each data source setting: its
    // name, its type and its value. The texts of the child nodes are joined, as a value may be
    // spread over several nodes.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\n"
                                "from odf.opendocument import load\n"
                                "from odf.namespaces import DBNS\n"
                                "doc = load(sys.argv[1])\n"
                                "def walk(n):\n"
                                "  if n.qname == (DBNS, 'data-source-setting'):\n"
                                "    vals = [v for v in n.childNodes]\n"
                                "    print(n.getAttrNS(DBNS, 'data-source-setting-name'), "
                                "n.getAttrNS(DBNS, 'data-source-setting-type'), "
                                "''.join(str(t) for v in vals for t in v.childNodes))\n"
                                "  for c in n.childNodes:\n"
                                "    if c.nodeType == c.ELEMENT_NODE: walk(c)\n"
                                "walk(doc.body)\n",
                                aFile},
                               &aOut))
        << "install python3-odf: " << aOut;
    // CharSet and ShowDeleted were put into the set, the other two are the dBASE defaults. The
    // order is alphabetical because the new source had no Info entries whose places had to be
    // kept.
    EXPECT_EQ("CharSet string IBM850\nEnableSQL92Check boolean false\n"
              "PreferDosLikeLineEnds boolean false\nShowDeleted boolean true\n",
              aOut);
}

TEST_F(AdminItemsTest, NoDriverForTheUrlIsAnErrorNamingIt)
{
    set().Put(QfxStringItem(AdminItem::ConnectionUrl, OUString(u"qdbc:nosuchkind:somewhere")));
    try
    {
        // findDriver reports the lack of a driver by throwing. Reaching the next line means that a
        // driver was returned, and ADD_FAILURE notes it without leaving the test.
        m_pHelper->findDriver();
        ADD_FAILURE() << "a driver was found";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(u"S1000", e.SQLState);
        EXPECT_EQ(u"No driver is registered for the URL qdbc:nosuchkind:somewhere", e.Message);
    }
    // The test connection shows the same error and makes nothing.
    ModalScript::PushAnswer(RET_OK);
    // connectWithSettings does not throw to its caller: it shows the error in a box and returns an
    // empty connection with false. The answer to that box has to be queued before the call, since
    // the box is modal and is answered from the script.
    const auto [xConnection, bReturned] = m_pHelper->connectWithSettings();
    EXPECT_FALSE(xConnection.is());
    EXPECT_FALSE(bReturned);
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ(u"ErrorBox", ModalScript::GetShown()[0].aKind);
    EXPECT_NE(-1, ModalScript::GetShown()[0].aMessage.indexOf(u"qdbc:nosuchkind:somewhere"));
}

// The driver of the settings is the connection pool's: without the pool none is found, and
// the error names the service that is missing.
TEST_F(AdminItemsTest, TheDriverIsFoundThroughTheConnectionPool)
{
    set().Put(QfxStringItem(AdminItem::ConnectionUrl, OUString(u"qdbc:dbase:/tmp")));
    // Shown to work first with the same settings, so that the failure below can come only from the
    // replaced service.
    EXPECT_TRUE(m_pHelper->findDriver().is());
    // Puts nothing in the place of the pool service in the component context. The object is named
    // and not a temporary, so that it exists until findDriver has been called below.
    const quortest::ReplacedService aNoPool(s_xContext, u"com.tav.quor.qdbc.ConnectionPool",
                                            nullptr);
    try
    {
        m_pHelper->findDriver();
        ADD_FAILURE() << "a driver was found without the pool";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(u"S1000", e.SQLState);
        EXPECT_EQ(u"The service \"com.tav.quor.qdbc.ConnectionPool\" that finds the driver of a "
                  u"connection could not be created.",
                  e.Message);
    }
}

// The name in the request is made from what the caller has. A file URL gives the file's name
// without folder and extension, so a path ending in shop.odb asks for "shop"; a plain registered
// name is used as it is. An empty name takes the quotation marks with it and leaves "data source
// ." with its blank, a text that the password request test further down expects.
TEST_F(AdminItemsTest, ThePasswordRequestNamesTheSourceOrDropsTheQuotedName)
{
    EXPECT_EQ(u"Please enter the password to connect to the data source \"shop\".",
              ODataSourceSettingsHelper::passwordRequestText(OUString(u"file:///data/shop.odb")));
    EXPECT_EQ(u"Please enter the password to connect to the data source \"Bib\".",
              ODataSourceSettingsHelper::passwordRequestText(OUString(u"Bib")));
    EXPECT_EQ(u"Please enter the password to connect to the data source .",
              ODataSourceSettingsHelper::passwordRequestText(OUString()));
}

namespace
{

/** The first child window of that kind whose text is the given one (any text when empty),
    searched through the whole tree. */
template <class T> T* findChild(Window& rParent, const OUString& rText = OUString())
{
    // The search goes depth first: a child is compared, then its own children, then its next
    // sibling. With several matches the result is therefore the first in the order the windows
    // were made, and a caller wanting another one has to give the text or look from a closer
    // parent.
    for (sal_uInt16 i = 0; i < rParent.GetChildCount(); ++i)
    {
        Window* p = rParent.GetChild(i);
        // Both the class and the text have to fit. The text is compared as the control holds it,
        // with the tilde of the shortcut key, so a button is found by "~Indexes..." and not by
        // "Indexes...".
        if (auto* pFound = dynamic_cast<T*>(p);
            pFound && (rText.isEmpty() || p->GetText() == rText))
            return pFound;
        if (T* pDeeper = findChild<T>(*p, rText))
            return pDeeper;
    }
    // Callers assert on the null result before using the control, apart from those that look for
    // the OK button of a dialog.
    return nullptr;
}

} // namespace

namespace
{
OKButton* okButtonOf(Window& rDialog)
{
    // Looks at the dialog's direct children and does not go deeper, unlike findChild. A button
    // placed on a page inside the dialog is therefore not mistaken for the dialog's own.
    for (sal_uInt16 i = 0; i < rDialog.GetChildCount(); ++i)
        if (auto* pOK = dynamic_cast<OKButton*>(rDialog.GetChild(i)))
            return pOK;
    return nullptr;
}
} // namespace

// Compares three tab dialogs built on the same frame: the properties dialog, the advanced settings
// and a bare frame laid out for a page of 400 by 330. The first two replace the frame's OK handler
// by one that saves, which is seen by comparing the handler functions.
TEST_F(AdminItemsTest, TheSettingsDialogsPlaceTabsAndButtonsBelowTheirPages)
{
    // The frame's own OK handler, to tell it from a dialog's.
    QfxTabDialog aFrame(nullptr, &set(), *set().GetPool());
    ASSERT_NE(nullptr, okButtonOf(aFrame));
    // The function behind the handler serves as a mark: two buttons with the same function run the
    // same code. It is taken from a frame nobody changed.
    const PSTUB pFrameOk = okButtonOf(aFrame)->GetClickHdl().GetFunction();
    ASSERT_NE(nullptr, pFrameOk);
    const auto xSource = makeSource(u"qdbc:odbc:qmaria", {});
    const orv::Any aSource(
        orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xSource.get())));
    // Both dialogs are made on the one set and neither is executed. The layout is done by then, so
    // sizes and places can be read at once.
    dared::ODbAdminDialog aProperties(nullptr, set(), s_xORB, m_pContext.get());
    dared::AdvancedSettingsDialog aAdvanced(nullptr, set(), s_xORB, m_pContext.get(), aSource);
    QfxTabDialog aBare(nullptr, &set(), *set().GetPool());
    dared::layoutSettingsTabDialog(aBare, Size(400, 330));
    struct Case
    {
        const char* pName;
        QfxTabDialog* pDialog;
        Size aDialog, aTabs;
        Point aOK, aCancel;
        bool bOwnOk;
    };
    // The numbers follow from the page size. A page of 400 by 330 needs tabs of 412 by 366; with a
    // margin of 6 on both sides the dialog is 6 + 412 + 6 = 424 wide. The buttons start 8 below
    // the tabs, 6 + 366 + 8 = 380, and with their height of 24 and 10 below them the dialog is 414
    // high. Cancel ends 6 before the right edge: 354 + 64 + 6 = 424.
    for (const Case& c : {Case{"properties", &aProperties, Size(440, 380), Size(428, 332),
                               Point(300, 346), Point(370, 346), true},
                          Case{"advanced", &aAdvanced, Size(440, 380), Size(428, 332),
                               Point(300, 346), Point(370, 346), true},
                          Case{"bare frame", &aBare, Size(424, 414), Size(412, 366),
                               Point(284, 380), Point(354, 380), false}})
    {
        SCOPED_TRACE(c.pName);
        QfxTabDialog& rDialog = *c.pDialog;
        EXPECT_EQ(c.aDialog, rDialog.GetSizePixel());
        EXPECT_EQ(Point(6, 6), rDialog.GetTabControl()->GetPosPixel());
        EXPECT_EQ(c.aTabs, rDialog.GetTabControl()->GetSizePixel());
        int nButtons = 0;
        // The children are walked because the frame has other windows too, such as the tab
        // control. Counting the hits makes sure that both buttons were really compared and that
        // there is no second pair.
        for (sal_uInt16 i = 0; i < rDialog.GetChildCount(); ++i)
        {
            Window* pChild = rDialog.GetChild(i);
            const bool bOK = dynamic_cast<OKButton*>(pChild) != nullptr;
            if (!bOK && !dynamic_cast<CancelButton*>(pChild))
                continue;
            ++nButtons;
            EXPECT_EQ(bOK ? c.aOK : c.aCancel, pChild->GetPosPixel());
            EXPECT_EQ(Size(64, 24), pChild->GetSizePixel());
        }
        EXPECT_EQ(2, nButtons);
        // OK of a dialog that saves on its own no longer goes through the frame's handler.
        EXPECT_EQ(c.bOwnOk, okButtonOf(rDialog)->GetClickHdl().GetFunction() != pFrameOk);
    }
}

// Drives the dialog as a person would: a change on the connection page, one on the page of the
// kind, a look into a dialog opened from there, then OK. What was not touched has to come through
// unchanged, including the entry named Kept, which the dialog does not know.
TEST_F(AdminItemsTest, ThePropertiesDialogShowsTheKindsPagesAndSavesWhatChanged)
{
    const auto xSource = makeSource(
        u"qdbc:dbase:file:///data/shop",
        {info(u"CharSet", orv::Any(OUString(u"IBM850"))), info(u"Kept", orv::Any(OUString(u"k")))});
    dared::ODbAdminDialog aDialog(nullptr, set(), s_xORB, m_pContext.get());
    aDialog.showDataSource(
        orv::Any(orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xSource.get()))));
    TabControl* pTabs = aDialog.GetTabControl();
    // The pages depend on the kind: the connection page is first, the detail page of the kind,
    // here dBASE, second. The ASSERT stands before the lookups by index.
    ASSERT_EQ(2, pTabs->GetPageCount());
    EXPECT_EQ(dared::AdminPageId::Connection, pTabs->GetPageId(0));
    EXPECT_EQ(dared::AdminPageId::Dbase, pTabs->GetPageId(1));
    // The script is queued first and runs when Execute shows the dialog. Everything it captures by
    // reference lives until Execute returns.
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            // the connection page: another user
            Edit* pUser = findChild<Edit>(rDialog, OUString(u"anna"));
            // The user field is found by its content: makeSource gave the source the user "anna".
            // An ASSERT in here leaves the script function, not the whole test.
            ASSERT_NE(nullptr, pUser);
            pUser->SetText(OUString(u"bert"));
            // the dBASE page: deleted rows shown
            ASSERT_TRUE(pTabs->SelectTabPage(dared::AdminPageId::Dbase));
            CheckBox* pDeleted =
                findChild<CheckBox>(rDialog, OUString(u"Display deleted records as well"));
            ASSERT_NE(nullptr, pDeleted);
            EXPECT_FALSE(pDeleted->IsChecked());
            pDeleted->Click();
            // the page's index button opens the index dialog on the source's folder
            PushButton* pIndexes = findChild<PushButton>(rDialog, OUString(u"~Indexes..."));
            ASSERT_NE(nullptr, pIndexes);
            // Queued inside the running script, directly before the click: the button opens
            // another modal dialog, and the click does not return until that one has been ended by
            // its own script.
            DialogScript::Push(
                [](Dialog& rIndexes)
                {
                    EXPECT_EQ(u"Indexes", rIndexes.GetText());
                    // the folder is not there: nothing to assign
                    EXPECT_TRUE(static_cast<dared::ODbaseIndexDialog&>(rIndexes).tables().empty());
                    // Ended with Cancel, so nothing about indexes is written, and control goes
                    // back to the outer script for its click on OK.
                    rIndexes.EndDialog(RET_CANCEL);
                });
            pIndexes->Click();
            findChild<OKButton>(rDialog)->Click();
        });
    EXPECT_EQ(RET_OK, aDialog.Execute());
    EXPECT_EQ(u"bert", xSource->getSettings().User);
    // The two entries the source had keep their places, and ShowDeleted comes in with the settings
    // the list lacked. CharSet is kept because its item still holds the value that was read.
    EXPECT_EQ("CharSet='IBM850'\nKept='k'\nEnableSQL92Check=false\nPreferDosLikeLineEnds=false\n"
              "ShowDeleted=true\n",
              describeInfo(infoOf(xSource)));
}

// The port of an LDAP source depends on the SSL box: the page remembers one port for each state of
// the box. The stored URL gets the port that is shown when OK is pressed, and this test leaves the
// dialog with SSL on.
TEST_F(AdminItemsTest, TheLdapPageSwitchesThePortWithSslAndSavesWhatChanged)
{
    const auto xSource = makeSource(u"qdbc:address:ldap:ldap.example.org:3890",
                                    {info(u"BaseDN", orv::Any(OUString(u"dc=example,dc=org")))});
    dared::ODbAdminDialog aDialog(nullptr, set(), s_xORB, m_pContext.get());
    aDialog.showDataSource(
        orv::Any(orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xSource.get()))));
    TabControl* pTabs = aDialog.GetTabControl();
    ASSERT_EQ(2, pTabs->GetPageCount());
    EXPECT_EQ(dared::AdminPageId::Ldap, pTabs->GetPageId(1));
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            ASSERT_TRUE(pTabs->SelectTabPage(dared::AdminPageId::Ldap));
            auto* pPage = findChild<dared::OLDAPDetailsPage>(rDialog);
            ASSERT_NE(nullptr, pPage);
            EXPECT_EQ(u"dc=example,dc=org", pPage->baseDnEdit().GetText());
            EXPECT_FALSE(pPage->sslBox().IsChecked());
            // The source names no row count, so the field shows the default of the pool.
            EXPECT_EQ(100, pPage->rowCountField().GetValue()); // none in the source
            // Each state of the box brings back the port last shown in it.
            const struct
            {
                bool bSsl;
                sal_Int64 nShown;
                sal_Int64 nTyped; // 0: none
            } aSteps[] = {{false, 3890, 0}, {true, 636, 1636}, {false, 3890, 0},
                          {true, 1636, 0},  {false, 3890, 0},  {true, 1636, 0}};
            // Traced: without SSL the source's 3890 is shown; switching on gives the SSL default
            // 636, which is overwritten with 1636; switching off brings 3890 back, and switching
            // on again shows the typed 1636 and not 636. A second round shows that neither value
            // is lost by further changes.
            for (const auto& rStep : aSteps)
            {
                // The box is clicked only when its state differs from the one wanted, so the first
                // step checks the page as it opened.
                if (rStep.bSsl != pPage->sslBox().IsChecked())
                    pPage->sslBox().Click();
                EXPECT_EQ(rStep.nShown, pPage->portField().GetValue()) << rStep.bSsl;
                if (rStep.nTyped)
                    pPage->portField().SetValue(rStep.nTyped);
            }
            pPage->baseDnEdit().SetText(OUString(u"ou=people,dc=example,dc=org"));
            pPage->rowCountField().SetValue(25);
            findChild<OKButton>(rDialog)->Click();
        });
    EXPECT_EQ(RET_OK, aDialog.Execute());
    // The port left in the field, 1636, goes into the URL, while the box, the base DN and the row
    // count become entries of the Info list. They are searched for one by one, as the other
    // entries of the kind do not matter here.
    EXPECT_EQ(u"qdbc:address:ldap:ldap.example.org:1636", xSource->getSettings().URL);
    const std::string aInfo = describeInfo(infoOf(xSource));
    for (const char* pSetting :
         {"BaseDN='ou=people,dc=example,dc=org'\n", "UseSSL=true\n", "MaxRowCount=25\n"})
        EXPECT_NE(std::string::npos, aInfo.find(pSetting)) << aInfo;
}

namespace
{

/** A page of each kind of control the base page handles: two value controls, a numeric
    field, and a label and a button that are only disabled. */
class PlainAdminPage : public dared::OGenericAdministrationPage
{
public:
    // The controls are members with the page as their parent, and the constructor only passes the
    // page on to them. They are public so that the test can type into them and ask for their state
    // directly.
    PlainAdminPage(Window* pParent, const QfxItemSet& rSet)
        : OGenericAdministrationPage(pParent, rSet), m_aEdit(this), m_aBox(this), m_aNumber(this),
          m_aLabel(this), m_aButton(this)
    {
    }
    // Each put call compares the control with the value it had when the page was last filled,
    // writes the item on a difference and sets bChanged; the flag is passed from call to call and
    // is not reset by one that finds no change. The last argument of the box turns its meaning
    // round: unchecked is stored as true.
    bool FillItemSet(QfxItemSet& rSet) override
    {
        bool bChanged = false;
        putStringIfChanged(rSet, &m_aEdit, AdminItem::User, bChanged);
        putBoolIfChanged(rSet, &m_aBox, AdminItem::SuppressVersionColumns, bChanged, true);
        putInt32IfChanged(rSet, &m_aNumber, AdminItem::MaxRowCount, bChanged);
        return bChanged;
    }
    Edit m_aEdit;
    CheckBox m_aBox;
    NumericField m_aNumber;
    FixedText m_aLabel;
    PushButton m_aButton;

protected:
    // The controls listed here carry values. Their content is remembered for the comparison in
    // FillItemSet, and they are disabled only when the page keeps the user's values.
    void collectValueControls(dared::WrapperList& rList) override
    {
        rList.push_back(valueWrapper(&m_aEdit));
        rList.push_back(valueWrapper(&m_aBox));
        rList.push_back(valueWrapper(&m_aNumber));
    }
    // Controls without a value, such as labels and buttons. They are listed apart because they are
    // disabled in more situations than the value controls.
    void collectDisableOnlyControls(dared::WrapperList& rList) override
    {
        rList.push_back(disableWrapper(&m_aLabel));
        rList.push_back(disableWrapper(&m_aButton));
    }
};

} // namespace

// First the enabled state by the two flags of the set, then what FillItemSet writes. A page is
// filled either by Reset, which shows the values of the set, or by ActivatePage, which also
// remembers them as the starting point for the comparison.
TEST_F(AdminItemsTest, ThePageBaseDisablesByTheSetAndWritesOnlyWhatChanged)
{
    // Which controls stay enabled: a read-only or unselected set disables the labels and
    // buttons on a reset, and every control when the values are kept as well.
    struct Case
    {
        bool bReadOnly;
        bool bInvalid;
        bool bKeepValues;
        bool bValuesEnabled;
        bool bOthersEnabled;
    };
    // Read as a rule: labels and buttons are enabled unless the set is read-only or unselected.
    // Value controls are disabled only if one of these holds and the values are kept; a read-only
    // set on a plain Reset therefore gives true for the values and false for the others.
    const Case aCases[] = {
        {false, false, false, true, true}, {false, false, true, true, true},
        {true, false, false, true, false}, {true, false, true, false, false},
        {false, true, false, true, false}, {false, true, true, false, false},
    };
    Dialog aParent(nullptr);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(::testing::Message() << c.bReadOnly << c.bInvalid << c.bKeepValues);
        set().Put(QfxBoolItem(AdminItem::IsReadOnly, c.bReadOnly));
        set().Put(QfxBoolItem(AdminItem::InvalidSelection, c.bInvalid));
        // A page per case, so that a control disabled in one case cannot stay disabled into the
        // next.
        PlainAdminPage aPage(&aParent, set());
        if (c.bKeepValues)
            aPage.ActivatePage(set());
        else
            aPage.Reset(set());
        for (Window* p :
             std::initializer_list<Window*>{&aPage.m_aEdit, &aPage.m_aBox, &aPage.m_aNumber})
            EXPECT_EQ(c.bValuesEnabled, p->IsEnabled());
        EXPECT_EQ(c.bOthersEnabled, aPage.m_aLabel.IsEnabled());
        EXPECT_EQ(c.bOthersEnabled, aPage.m_aButton.IsEnabled());
    }
    set().Put(QfxBoolItem(AdminItem::IsReadOnly, false));
    set().Put(QfxBoolItem(AdminItem::InvalidSelection, false));

    // Left unchanged, nothing is written; the inverted box puts true when unchecked, and a
    // saved text that is no number counts as 0.
    PlainAdminPage aPage(&aParent, set());
    // These texts are put into the controls before the page is activated, so they count as the
    // saved state and not as a change by the user.
    aPage.m_aEdit.SetText(OUString(u"scott"));
    aPage.m_aBox.Check(true);
    aPage.m_aNumber.SetText(OUString(u"many"));
    // From here on a difference is measured against "scott", the checked box and the text "many".
    // The flags put above are false, so the controls are enabled.
    aPage.ActivatePage(set());
    // An empty set over the whole range of ids receives what is written. Its count then tells how
    // many items the page wrote, which could not be seen in a set that already holds values.
    QfxItemSet aOut(*set().GetPool(), AdminItem::First, AdminItem::Last);
    EXPECT_FALSE(aPage.FillItemSet(aOut));
    EXPECT_EQ(0, aOut.Count());
    // The saved text "many" counts as 0 and the field now holds 0, so there is no difference. With
    // a comparison of texts this would be taken for a change.
    aPage.m_aNumber.SetValue(0);
    EXPECT_FALSE(aPage.FillItemSet(aOut)) << "no number is 0";
    aPage.m_aBox.Check(false);
    aPage.m_aNumber.SetValue(7);
    aPage.m_aEdit.SetText(OUString(u"tiger"));
    // Three controls were changed and three items arrive. The box, now unchecked, writes true for
    // SuppressVersionColumns because its put call was told to invert it.
    EXPECT_TRUE(aPage.FillItemSet(aOut));
    EXPECT_EQ(3, aOut.Count());
    EXPECT_TRUE(
        PtrCast<QfxBoolItem>(&aOut.Get(AdminItem::SuppressVersionColumns, false))->GetValue());
    EXPECT_EQ(7, PtrCast<QfxInt32Item>(&aOut.Get(AdminItem::MaxRowCount, false))->GetValue());
    EXPECT_EQ(u"tiger", PtrCast<QfxStringItem>(&aOut.Get(AdminItem::User, false))->GetValue());
}

// Two uses of the dialog that store nothing: one shown for a name that leads to no source, and one
// that presses the test button and is then cancelled. The first is in a block of its own so that
// its dialog is gone before the set under it is freed.
TEST_F(AdminItemsTest, ThePropertiesDialogOfNoSourceSavesNothingAndTheTestReports)
{
    {
        // A name no data source has: nothing editable, OK ends as Cancel.
        dared::ODbAdminDialog aDialog(nullptr, set(), s_xORB, m_pContext.get());
        // showDataSource takes a name as well as an object. A name nothing is registered under
        // leaves the set read-only without a source, so one page is shown with its fields
        // disabled.
        aDialog.showDataSource(orv::Any(OUString(u"no such source")));
        EXPECT_EQ(1, aDialog.GetTabControl()->GetPageCount());
        DialogScript::Push(
            [](Dialog& rDialog)
            {
                Edit* pEdit = findChild<Edit>(rDialog);
                ASSERT_NE(nullptr, pEdit);
                EXPECT_FALSE(pEdit->IsEnabled());
                findChild<OKButton>(rDialog)->Click();
            });
        // OK was clicked in the script, yet the dialog reports Cancel, so a caller does not take a
        // source without any object for a saved one.
        EXPECT_EQ(RET_CANCEL, aDialog.Execute());
    }
    // The test button over a dBASE folder that is there: the success message.
    const auto xSource =
        makeSource((u"qdbc:dbase:" + quortest::fileUrlOf(s_pDir->path().string())).getStr(), {});
    // The first dialog left its state in the set, among it the read-only flag. A new set gives the
    // second dialog the defaults again; m_pHelper still knows the old set and is not used after
    // this line.
    dared::freeAdminItemSet(m_aItems);
    m_aItems = dared::makeAdminItemSet(&m_aTypes);
    dared::ODbAdminDialog aDialog(nullptr, set(), s_xORB, m_pContext.get());
    aDialog.showDataSource(
        orv::Any(orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xSource.get()))));
    OUString aShown;
    // Two scripts are queued before Execute and used in that order: this one for the properties
    // dialog, the next for the message box that its test button opens. The script ends the dialog
    // with Cancel after the box has gone.
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            PushButton* pTest = findChild<PushButton>(rDialog, OUString(u"~Test Connection"));
            ASSERT_NE(nullptr, pTest);
            ASSERT_TRUE(pTest->IsEnabled());
            pTest->Click();
            rDialog.EndDialog(RET_CANCEL);
        });
    DialogScript::Push(
        [&aShown](Dialog& rMessage)
        {
            // The message box is recognised by its place in the queue and not by a check, hence
            // the plain cast. Both of its texts are joined with a bar, so a single comparison
            // covers heading and message.
            auto& rBox = static_cast<dared::OSQLMessageBox&>(rMessage);
            aShown = rBox.primaryText().GetText() + u"|" + rBox.secondaryText().GetText();
            rMessage.EndDialog(RET_OK);
        });
    EXPECT_EQ(RET_CANCEL, aDialog.Execute());
    EXPECT_EQ(u"Connection Test|The connection was established successfully.", aShown);
}

namespace
{

/** The document as python3-odf reads it: the connection URL, then "name=type:value" for each
    driver setting, a line each; and whether unzip finds the package sound. */
std::string readByOdf(const std::string& rFile)
{
    // Checks that the package is sound and then returns what python3-odf finds in it. The
    // connection URL is printed where its element stands, before the settings, and callers rely on
    // this when they take the text up to the first line feed as the URL.
    std::string aOut;
    // EXPECT and not ASSERT, because the function returns a value: a failure is noted and the
    // caller goes on with whatever text there is.
    EXPECT_EQ(0, quortest::run({"unzip", "-t", rFile}, &aOut)) << "install unzip: " << aOut;
    // unzip has written its report into the same string, which is emptied so that only the Python
    // output is returned.
    aOut.clear();
    EXPECT_EQ(
        0, quortest::run({"/usr/bin/python3", "-c",
                          "import sys\n"
                          "from odf.opendocument import load\n"
                          "from odf.namespaces import DBNS, XLINKNS\n"
                          "def walk(n):\n"
                          "  if n.qname == (DBNS, 'connection-resource'):\n"
                          "    print(n.getAttrNS(XLINKNS, 'href'))\n"
                          "  if n.qname == (DBNS, 'data-source-setting'):\n"
                          "    print('%s=%s:%s' % (n.getAttrNS(DBNS, 'data-source-setting-name'), "
                          "n.getAttrNS(DBNS, 'data-source-setting-type'), "
                          "''.join(str(t) for v in n.childNodes for t in v.childNodes)))\n"
                          "  for c in n.childNodes:\n"
                          "    if c.nodeType == c.ELEMENT_NODE: walk(c)\n"
                          "walk(load(sys.argv[1]).body)\n",
                          rFile},
                         &aOut))
        << "install python3-odf: " << aOut;
    return aOut;
}

/** Works the wizard as a person does: the actions on its controls, then Finish. */
short runWizard(dared::ODbTypeWizDialogSetup& rWizard,
                std::function<void(dared::ODbTypeWizDialogSetup&)> aSteps)
{
    // The steps are copied into the script and the wizard is held by reference, as it outlives
    // Execute. An ASSERT that ends aSteps early does not keep Finish from being clicked, because
    // it returns from the inner function alone.
    DialogScript::Push(
        [&rWizard, aSteps](Dialog&)
        {
            aSteps(rWizard);
            rWizard.finishButton().Click();
        });
    // Returns when the dialog has ended; the queued script runs inside this call. Callers compare
    // the result with RET_OK before they look at the document.
    return rWizard.Execute();
}

} // namespace

// Four documents are made through the wizard, read back from the file, found again under their
// registered name and loaded once more. The stages check each other: the URL printed from the file
// is the one the loaded data source has to report.
TEST_F(AdminItemsTest, TheWizardMakesRegistersAndReopensDocumentsOfEachKind)
{
    const std::string aTables = s_pDir->file("wizard-tables");
    std::filesystem::create_directories(aTables);
    struct Case
    {
        const char* pFile;
        int nType; // the position in the list of kinds, -1 for a new database
        const char* pExpected;
    };
    // The folder is known only at run time, so the table writes URL where its file URL belongs and
    // the text is replaced before the comparison.
    const std::string aTablesUrl = utf8(quortest::fileUrlOf(aTables));
    const Case aCases[] = {
        {"embedded.odb", -1,
         "qdbc:embedded:hsqldb\nFormsCheckRequiredFields=boolean:true\n"
         "PreferDosLikeLineEnds=boolean:false\n"},
        // registered under the name a person reads, not its URL's escapes
        {"my shop.odb", -1,
         "qdbc:embedded:hsqldb\nFormsCheckRequiredFields=boolean:true\n"
         "PreferDosLikeLineEnds=boolean:false\n"},
        {"dbase.odb", 0,
         "qdbc:dbase:URL\nEnableSQL92Check=boolean:false\nPreferDosLikeLineEnds=boolean:false\n"
         "ShowDeleted=boolean:false\n"},
        {"text.odb", 1,
         "qdbc:flat:URL\nDecimalDelimiter=string:.\nEnableSQL92Check=boolean:false\n"
         "Extension=string:txt\nFieldDelimiter=string:,\nHeaderLine=boolean:true\n"
         "StringDelimiter=string:\"\nThousandDelimiter=string:\n"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pFile);
        const std::string aFile = s_pDir->file(c.pFile);
        dared::ODbTypeWizDialogSetup aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
        EXPECT_EQ(dared::ODbTypeWizDialogSetup::Start, aWizard.currentStep());
        // The script branches on nType. For a new database it goes straight from the first step to
        // the last, while for an existing one it chooses the kind, meets Next disabled, and gives
        // the folder first. The document's location is typed on the last step in both cases.
        const short nResult =
            runWizard(aWizard,
                      [&](dared::ODbTypeWizDialogSetup& w)
                      {
                          if (c.nType >= 0)
                          {
                              // This choice comes first, since the list of kinds belongs to
                              // connecting to an existing database. The positions 0 and 1 are
                              // dBASE and text in the list as this office offers it.
                              w.connectExisting().Click();
                              w.typeList().SelectEntryPos(sal_uInt16(c.nType));
                              w.nextButton().Click();
                              EXPECT_EQ(dared::ODbTypeWizDialogSetup::Connection, w.currentStep());
                              EXPECT_FALSE(w.nextButton().IsEnabled()) << "nothing typed yet";
                              // A system path is typed, and the stored URL is expected to hold the
                              // file URL of the same folder.
                              w.locationOfData().SetText(ou(aTables));
                          }
                          w.nextButton().Click();
                          EXPECT_EQ(dared::ODbTypeWizDialogSetup::Final, w.currentStep());
                          w.documentLocation().SetText(ou(aFile));
                      });
        ASSERT_EQ(RET_OK, nResult);
        EXPECT_EQ(quortest::fileUrlOf(aFile), aWizard.documentUrl());
        std::string aExpected = c.pExpected;
        // The new databases have no placeholder, find returns npos for them and the expected text
        // is left as it is. Three characters, the length of the placeholder, are replaced.
        if (const auto n = aExpected.find("URL"); n != std::string::npos)
            aExpected.replace(n, 3, aTablesUrl);
        EXPECT_EQ(aExpected, readByOdf(aFile));
        // Registered under its file's name, and opened again from there.
        const OUString aName = aWizard.registeredName();
        // The name is the file's name without extension, so "my shop.odb" is registered as "my
        // shop" with its blank and not in the escaped form that its URL has.
        EXPECT_EQ(ou(std::filesystem::path(c.pFile).stem().string()), aName);
        EXPECT_EQ(quortest::fileUrlOf(aFile), m_pContext->getDatabaseLocation(aName));
        const auto xAgain =
            dataaccess::ODatabaseDocument::load(s_xContext, quortest::fileUrlOf(aFile));
        ASSERT_TRUE(xAgain.is());
        EXPECT_EQ(ou(aExpected.substr(0, aExpected.find('\n'))),
                  xAgain->getDataSource()->getSettings().URL);
        xAgain->close();
        // The registration lives in the context, which this test shares among its cases, so each
        // case takes its own name out again.
        m_pContext->revokeDatabaseLocation(aName);
    }
}

// An LDAP server with two people in it is started, a document for it is made in the wizard, and
// the document's source is then queried. The server's own search gives the expected answer, so the
// test does not rest on a value written down twice.
TEST_F(AdminItemsTest, TheWizardsLdapAddressBookReadsTheServer)
{
    quortest::LdapTestServer aServer;
    // start returns an error text, empty on success. The entries come as LDIF: blank lines part
    // the records, and the organisation has to stand before the people below it.
    ASSERT_EQ("", aServer.start("dn: dc=example,dc=org\nobjectClass: dcObject\n"
                                "objectClass: organization\no: Example\ndc: example\n\n"
                                "dn: uid=ada,dc=example,dc=org\nobjectClass: inetOrgPerson\n"
                                "uid: ada\ncn: Ada Lovelace\nsn: Lovelace\nmail: ada@example.org\n"
                                "\ndn: uid=grace,dc=example,dc=org\nobjectClass: inetOrgPerson\n"
                                "uid: grace\ncn: Grace Hopper\nsn: Hopper\n"
                                "mail: grace@navy.example\n"));
    const std::string aFile = s_pDir->file("ldap.odb");
    dared::ODbTypeWizDialogSetup aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
    const short nResult =
        runWizard(aWizard,
                  [&](dared::ODbTypeWizDialogSetup& w)
                  {
                      w.connectExisting().Click();
                      w.typeList().SelectEntry(OUString(u"LDAP Address Book"));
                      w.nextButton().Click();
                      ASSERT_EQ(dared::ODbTypeWizDialogSetup::Connection, w.currentStep());
                      EXPECT_TRUE(w.baseDnEdit().IsVisible());
                      EXPECT_FALSE(w.locationOfData().IsReallyVisible());
                      EXPECT_EQ(389, w.portField().GetValue()); // the LDAP port to begin with
                      // Host, port and base DN are all needed: Next stays on the step without one.
                      w.hostEdit().SetText(OUString(u"127.0.0.1"));
                      // Here Next can be pressed but does not leave the step. First the base DN is
                      // lacking, then the port is emptied while the base DN is there; after both
                      // are given the click leads to the login step.
                      w.nextButton().Click();
                      EXPECT_EQ(dared::ODbTypeWizDialogSetup::Connection, w.currentStep());
                      w.baseDnEdit().SetText(ou(quortest::LdapTestServer::SUFFIX));
                      w.portField().SetText(OUString());
                      w.nextButton().Click();
                      EXPECT_EQ(dared::ODbTypeWizDialogSetup::Connection, w.currentStep());
                      // The server listens on a port found at run time, which replaces the default
                      // shown before and has to turn up in the stored URL.
                      w.portField().SetValue(aServer.port());
                      w.nextButton().Click();
                      EXPECT_EQ(dared::ODbTypeWizDialogSetup::Login, w.currentStep());
                      // The login step is passed without a name, as nothing is needed on it to go
                      // on.
                      w.nextButton().Click();
                      w.documentLocation().SetText(ou(aFile));
                      w.openBox().Check(false);
                  });
    ASSERT_EQ(RET_OK, nResult);
    const std::string aRead = readByOdf(aFile);
    // Only the first line, the URL, is compared as a whole. The base DN is a setting of its own
    // and is searched for in the rest, whose other entries are not of interest here.
    EXPECT_EQ("qdbc:address:ldap:127.0.0.1:" + std::to_string(aServer.port()) + "\n",
              aRead.substr(0, aRead.find('\n') + 1));
    EXPECT_NE(std::string::npos, aRead.find("BaseDN=string:dc=example,dc=org\n")) << aRead;
    // The document's data source reads the directory's cards.
    const auto xDocument =
        dataaccess::ODatabaseDocument::load(s_xContext, quortest::fileUrlOf(aFile));
    ASSERT_TRUE(xDocument.is());
    // Connected with empty name and password, which the server accepts for reading. The connection
    // comes from the reloaded document, so it uses what was stored and nothing the wizard still
    // has in memory.
    const orv::Reference<qdbc::XConnection> xConnection =
        xDocument->getDataSource()->getConnection(OUString(), OUString());
    ASSERT_TRUE(xConnection.is());
    orv::Reference<qdbc::XResultSet> xRows = xConnection->createStatement()->executeQuery(
        u"SELECT PrimaryEmail FROM \"LDAP Directory\" WHERE LastName = 'Hopper'");
    orv::Reference<qdbc::XRow> xRow(xRows, orv::QUERY_THROW);
    std::vector<std::string> aMails;
    while (xRows->next())
        aMails.push_back(utf8(xRow->getString(1)));
    std::string aError;
    // The LDAP filter asks for the same person as the SQL condition on LastName. The size is
    // checked apart afterwards, because two empty lists would be equal as well.
    EXPECT_EQ(aServer.searchValues("(&(mail=*)(sn=Hopper))", "mail", aError), aMails);
    EXPECT_EQ("", aError);
    EXPECT_EQ(aMails.size(), 1u);
    xConnection->close();
    xDocument->close();
    // The wizard registered the document under its name. The entry is removed, as the file goes
    // with the folder of the suite.
    m_pContext->revokeDatabaseLocation(aWizard.registeredName());
}

// Three locations the wizard refuses: a name taken by a folder, a folder path that does not exist,
// and a text file name. The user is told in the same words each time and stays in the wizard with
// what was typed. Afterwards the folder is unharmed and no partly written file is left.
TEST_F(AdminItemsTest, AWizardThatCannotWriteTheDocumentSaysSoAndKeepsWhatWasThere)
{
    // The chosen name is a folder: the document cannot replace it, and the folder stays.
    const std::string aTaken = s_pDir->file("taken.odb");
    std::filesystem::create_directories(aTaken + "/inside");
    const std::string aMissing = s_pDir->file("no/such/folder/new.odb");
    for (const std::string& aFile : {aTaken, aMissing, s_pDir->file("not-a-document.txt")})
    {
        SCOPED_TRACE(aFile);
        dared::ODbTypeWizDialogSetup aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
        OUString aShown;
        // Registration is switched off, so the case deals with writing alone. After Finish was
        // refused the script ends the wizard itself; otherwise Execute would not return.
        DialogScript::Push(
            [&](Dialog&)
            {
                aWizard.connectExisting().Click();
                aWizard.nextButton().Click();
                aWizard.locationOfData().SetText(ou(s_pDir->path().string()));
                aWizard.nextButton().Click();
                aWizard.registerBox().Check(false);
                aWizard.documentLocation().SetText(ou(aFile));
                aWizard.finishButton().Click();
                EXPECT_TRUE(aWizard.IsInExecute()) << "the wizard stays open";
                aWizard.EndDialog(RET_CANCEL);
            });
        // The second script answers the message box. It is queued before Execute and is used when
        // Finish fails while the first script is still running.
        DialogScript::Push(
            [&aShown](Dialog& rBox)
            {
                aShown = static_cast<dared::OSQLMessageBox&>(rBox).primaryText().GetText();
                rBox.EndDialog(RET_OK);
            });
        EXPECT_EQ(RET_CANCEL, aWizard.Execute());
        EXPECT_EQ(u"The database could not be created.", aShown);
        // The URL of the document is filled once a document has been made, so callers can read an
        // empty text as "nothing was created".
        EXPECT_TRUE(aWizard.documentUrl().isEmpty());
    }
    EXPECT_TRUE(std::filesystem::is_directory(aTaken + "/inside"));
    // Nothing half written is left beside it.
    for (const auto& rEntry : std::filesystem::directory_iterator(s_pDir->path()))
        EXPECT_EQ(std::string::npos, rEntry.path().string().find(".part"))
            << rEntry.path().string();
}

// The same location is tried twice, answered with No and then with Yes. The file's content is read
// at each stage, since the question alone would not show whether the file had already been
// touched.
TEST_F(AdminItemsTest, AnExistingDocumentIsReplacedOnlyWhenTheUserSaysSo)
{
    const std::string aKept = s_pDir->file("kept.odb");
    // Opens the file anew on every call and returns its bytes, so it reports the state on disk at
    // that moment. Binary mode matters because the file ends up as a package.
    const auto contentOf = [&aKept]
    {
        std::ifstream aIn(aKept, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(aIn), {});
    };
    {
        // The block closes the stream and so writes the content out before the wizard looks at the
        // file.
        std::ofstream aOut(aKept, std::ios::binary);
        aOut << "the user's own";
    }
    dared::ODbTypeWizDialogSetup aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
    ModalScript::Reset();
    DialogScript::Push(
        [&](Dialog&)
        {
            aWizard.nextButton().Click();
            ASSERT_EQ(dared::ODbTypeWizDialogSetup::Final, aWizard.currentStep());
            aWizard.registerBox().Check(false);
            aWizard.documentLocation().SetText(ou(aKept));
            // The answer is queued immediately before the click that needs it. Had both answers
            // been queued at the start, a box too many could have taken the second one unnoticed.
            ModalScript::PushAnswer(RET_NO);
            aWizard.finishButton().Click();
            EXPECT_TRUE(aWizard.IsInExecute()) << "no: the wizard stays open";
            // Read after No: the content has to be the old one at this point, not just at the end.
            EXPECT_EQ("the user's own", contentOf());
            ASSERT_EQ(1u, ModalScript::GetShown().size());
            EXPECT_EQ(u"QueryBox", ModalScript::GetShown()[0].aKind);
            EXPECT_EQ(ou("The file " + aKept + " already exists. Do you want to replace it?"),
                      ModalScript::GetShown()[0].aMessage);
            // The wizard stayed open with the location kept, so clicking Finish again is enough,
            // and the question is asked a second time.
            ModalScript::PushAnswer(RET_YES);
            aWizard.finishButton().Click();
        });
    ASSERT_EQ(RET_OK, aWizard.Execute());
    EXPECT_EQ(2u, ModalScript::GetShown().size());
    // A package is a zip file, and those begin with the letters PK. Two characters are enough to
    // tell it from the text written above.
    EXPECT_EQ("PK", contentOf().substr(0, 2)) << "replaced by the new document";
    EXPECT_EQ(quortest::fileUrlOf(aKept), aWizard.documentUrl());
    ModalScript::Reset();
}

// A new wizard is made for each name, because the proposal is worked out when the wizard is built
// for the folder. The file written at the end of a round takes the name just offered and so makes
// the next wizard go one further.
TEST_F(AdminItemsTest, TheOfferedDocumentNameIsTheFirstFreeOneOfTheFolder)
{
    const std::string aFolder = s_pDir->file("names");
    std::filesystem::create_directories(aFolder);
    // each name taken in turn: the plain one, then 1 and 2 before the extension
    for (const char* pNext : {"New Database.odb", "New Database1.odb", "New Database2.odb"})
    {
        SCOPED_TRACE(pNext);
        dared::ODbTypeWizDialogSetup aWizard(nullptr, s_xORB, m_pContext.get(),
                                             quortest::fileUrlOf(aFolder));
        EXPECT_EQ(ou(aFolder + "/" + pNext), aWizard.documentLocation().GetText());
        // The temporary stream is closed at the end of the statement, so the file exists when the
        // next wizard is made.
        std::ofstream(aFolder + "/" + pNext) << "taken";
    }
}

// A name's length as the driver manager reports it is taken within the buffer: a longer one
// is cut, a negative one (no length said) counts up to the terminating zero.
TEST(OdbcSourceListerTest, ANameLengthIsTakenWithinItsBuffer)
{
    // Eight bytes: "shop", a zero, two more letters and the literal's own zero. The letters behind
    // the first zero would show if a length ran past it without being told to.
    const char aName[8] = "shop\0xx";
    const struct
    {
        sal_Int32 nReported;
        sal_Int32 nCapacity;
        sal_Int32 nLength;
    } aCases[] = {
        {4, 8, 4},  // as reported
        {0, 8, 0},  // an empty name
        {20, 8, 7}, // longer than the buffer: what fits before its last byte
        {-1, 8, 4}, // no length: up to the zero
        {-5, 3, 2}, // no length and no zero within the buffer
        {4, 0, 0},  // no buffer at all
    };
    // The largest possible result is the capacity less one, keeping a byte for the zero: 20
    // reported in 8 gives 7. With no length said and a capacity of 3, no zero is found in "sho"
    // and the result is 2. A capacity of 0 gives 0 even though 4 were reported, so nothing is read
    // from a buffer that has no room.
    for (const auto& c : aCases)
        EXPECT_EQ(dared::odbcNameLength(aName, c.nReported, c.nCapacity), c.nLength)
            << c.nReported << " in " << c.nCapacity;
}

// The lister's names are compared with those the tool of the driver manager prints. The sources
// are added to the process's configuration, which may hold others, so both sides are listed in
// full and the four own names are looked for in addition.
TEST(OdbcSourceListerTest, TheSourcesAreTheDriverManagersAsOdbcinstListsThem)
{
    quortest::TempDir aDir("odbclist");
    odbctest::OdbcConfig aConfig;
    aConfig.addDriver("SQLite3", std::string(odbctest::odbcDriverDir()) + "/libsqlite3odbc.so");
    // A name longer than 32 bytes in the middle: the names after it are listed too.
    const std::vector<std::string> aOurs = {"alpha", "a-source-with-a-name-of-more-than-32-bytes",
                                            "zeta", "Mixed Case"};
    // All four point at the same SQLite file, which need not exist: listing a source does not open
    // it.
    for (const std::string& rName : aOurs)
        aConfig.addSource(rName, "SQLite3", {{"Database", aDir.file("x.db")}});
    // The process's sources: the program's other suites may have added theirs.
    aConfig.writeForProcess();
    // The destructor takes the sources out again even when one of the ASSERTs below leaves the
    // test early.
    struct Remove
    {
        odbctest::OdbcConfig& rConfig;
        ~Remove() { rConfig.removeSourcesFromProcess(); }
    } aRemove{aConfig};

    // The driver manager's library is loaded at run time. isLoaded says whether that worked, and
    // libraryName goes into the message so that one sees which library was looked for.
    dared::OdbcSourceLister aLister;
    ASSERT_TRUE(aLister.isLoaded()) << "install unixodbc (" << utf8(aLister.libraryName()) << ")";
    std::set<OUString> aNames;
    aLister.listDataSourceNames(aNames);
    std::string aListed;
    for (const OUString& s : aNames)
        aListed += utf8(s) + "\n";

    std::string aOut;
    ASSERT_EQ(0, quortest::run({"odbcinst", "-q", "-s"}, &aOut)) << "install unixodbc: " << aOut;
    std::set<std::string> aPeer;
    std::istringstream aLines(aOut);
    // odbcinst prints a source per line in square brackets. Lines of another form and an empty
    // pair of brackets are skipped, and the brackets are cut off: a line "[alpha]" gives "alpha".
    for (std::string aLine; std::getline(aLines, aLine);)
        if (aLine.size() > 2 && aLine.front() == '[' && aLine.back() == ']')
            aPeer.insert(aLine.substr(1, aLine.size() - 2));
    std::string aExpected;
    for (const std::string& s : aPeer)
        aExpected += s + "\n";
    // Both sides went through a sorted set, so the order in which the two sources list the names
    // does not matter and a name found twice counts once.
    EXPECT_EQ(aExpected, aListed);
    for (const std::string& rName : aOurs)
        EXPECT_EQ(1u, aNames.count(OUString::fromUtf8(rName))) << rName;
}

// What is selected after the list has been filled: the first name when the dialog opens, the
// former choice when it is still in the new list, and nothing when it has gone. The user then has
// to choose again and is not moved silently to another source.
TEST(OdbcSourceListerTest, TheSelectionKeepsANameThatStaysAndDoubleClickEndsWithOk)
{
    Application::ImplResetForTest();
    DialogScript::Reset();
    {
        dared::ODatasourceSelectDialog aEmpty(nullptr, {});
        EXPECT_EQ(0, aEmpty.list().GetEntryCount());
        EXPECT_EQ(0, aEmpty.list().GetSelectEntryCount());
    }
    dared::ODatasourceSelectDialog aDialog(nullptr,
                                           {OUString(u"b"), OUString(u"a"), OUString(u"c")});
    // Given as b, a, c and opened on "a": the names are held in sorted order, and the first of
    // that order is selected.
    EXPECT_EQ(u"a", aDialog.selectedName());
    aDialog.list().SelectEntry(OUString(u"c"));
    aDialog.fillList({OUString(u"c"), OUString(u"d")});
    EXPECT_EQ(u"c", aDialog.selectedName());
    // "c" was selected and is not among d and e. Contrast the opening of the dialog, where the
    // first entry is taken.
    aDialog.fillList({OUString(u"d"), OUString(u"e")});
    EXPECT_EQ(0, aDialog.list().GetSelectEntryCount());
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto& rSelect = static_cast<dared::ODatasourceSelectDialog&>(rDialog);
            rSelect.list().SelectEntry(OUString(u"e"));
            // The double click stands for choosing and pressing OK, so the script does not have to
            // end the dialog itself.
            rSelect.list().DoubleClick();
        });
    EXPECT_EQ(RET_OK, aDialog.Execute());
    EXPECT_EQ(u"e", aDialog.selectedName());
    Application::ImplResetForTest();
}

// The kind given to the dialog decides on its extra buttons: the ODBC kinds can start the
// configuration program, Adabas can create a database, the others have neither. A dialog made
// without a kind serves as the measure for the widths.
TEST(OdbcSourceListerTest, TheButtonsOfADataSourceListFollowItsType)
{
    Application::ImplResetForTest();
    struct Case
    {
        sal_Int32 nType;
        bool bManage;
        bool bCreate;
    };
    const Case aCases[] = {{dataaccess::DST_ODBC, true, false},
                           {dataaccess::DST_MYSQL_ODBC, true, false},
                           {dataaccess::DST_ADABAS, false, true},
                           {dataaccess::DST_MOZILLA, false, false},
                           {dataaccess::DST_DBASE, false, false}};
    dared::ODatasourceSelectDialog aPlain(nullptr, {OUString(u"a")});
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.nType);
        dared::ODatasourceSelectDialog aDialog(nullptr, {OUString(u"a")}, r.nType);
        EXPECT_EQ(r.bManage, aDialog.manageButton().IsVisible());
        EXPECT_EQ(r.bManage, aDialog.manageButton().IsEnabled());
        EXPECT_EQ(r.bCreate, aDialog.createButton().IsVisible());
        // Adabas names are short: the list gives a quarter of its width to the buttons.
        const long nList = aPlain.list().GetSizePixel().Width();
        // Integer arithmetic as in the dialog: a list 200 wide becomes 150 and the shrink is 50,
        // while 101 gives 101 - 303 / 4 = 101 - 75 = 26. Writing nList / 4 here would give 25 and
        // miss by a pixel. The OK button and the right edge of the dialog move left by the same
        // amount.
        const long nShrink = r.bCreate ? nList - nList * 3 / 4 : 0;
        EXPECT_EQ(nList - nShrink, aDialog.list().GetSizePixel().Width());
        EXPECT_EQ(aPlain.okButton().GetPosPixel().X() - nShrink,
                  aDialog.okButton().GetPosPixel().X());
        EXPECT_EQ(aPlain.GetOutputSizePixel().Width() - nShrink,
                  aDialog.GetOutputSizePixel().Width());
    }
    Application::ImplResetForTest();
}

/** The ODBC configuration program, on the PATH while it lives: it reads one line from a pipe
    that the test writes, then ends. */
struct FakeOdbcAdministrator
{
    // The order of the three members matters: the pipe's path is made from the folder, and the old
    // PATH is remembered before the constructor changes it. An unset PATH is taken as an empty
    // one, since a string cannot be made from a null pointer.
    quortest::TempDir aDir{"odbcadmin"};
    std::string aPipe = aDir.file("go");
    std::string aOldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    explicit FakeOdbcAdministrator(bool bInstalled)
    {
        // The pipe lies in the folder of this object and is open to the current user alone. With
        // it the test decides when the program ends, without waiting times.
        EXPECT_EQ(0, ::mkfifo(aPipe.c_str(), 0600));
        const std::string aProgram = aDir.file(utf8(dared::OdbcAdminLauncher::programName()));
        // The program is a shell script that stays at its read line until something arrives in the
        // pipe. When it is not to be installed, the folder goes on the PATH all the same but holds
        // no program of that name.
        if (bInstalled)
        {
            quortest::writeFile(aProgram, "#!/bin/sh\nread line < '" + aPipe + "'\n");
            EXPECT_EQ(0, ::chmod(aProgram.c_str(), 0700));
        }
        ::setenv("PATH", (aDir.path().string() + ":" + aOldPath).c_str(), 1);
    }
    // The PATH belongs to the whole process, so it is put back when the object goes, at the end of
    // the block that made it.
    ~FakeOdbcAdministrator() { ::setenv("PATH", aOldPath.c_str(), 1); }
    /** Lets the program end (the write waits until it opened the pipe). */
    void finish()
    {
        // Opening a pipe for writing blocks until somebody has it open for reading. The call thus
        // waits for the script to have started, and the line feed that follows ends its read. It
        // must not be called when the program was not installed, as nobody would open the other
        // end.
        const int nPipe = ::open(aPipe.c_str(), O_WRONLY);
        ASSERT_GE(nPipe, 0);
        EXPECT_EQ(1, ::write(nPipe, "\n", 1));
        ::close(nPipe);
    }
};

// The dialog is locked while the external program runs, and the list is read again when it has
// ended. The second block has a program that cannot be started. Both use real processes, so the
// end of the program reaches the dialog through the event loop.
TEST(OdbcSourceListerTest, TheConfigurationProgramBlocksTheListUntilItEndsThenItIsReadAgain)
{
    Application::ImplResetForTest();
    quortest::TempDir aData("odbcmanage");
    odbctest::OdbcConfig aBefore;
    aBefore.addDriver("SQLite3", std::string(odbctest::odbcDriverDir()) + "/libsqlite3odbc.so");
    aBefore.addSource("odbcmanage-keep", "SQLite3", {{"Database", aData.file("k.db")}});
    aBefore.writeForProcess();
    // aAdded holds the source that the program is supposed to add. It names a driver which aBefore
    // has already made known, and it is written only while the program runs.
    odbctest::OdbcConfig aAdded;
    aAdded.addSource("odbcmanage-new", "SQLite3", {{"Database", aData.file("n.db")}});
    struct Remove
    {
        odbctest::OdbcConfig& r1;
        odbctest::OdbcConfig& r2;
        // Both lists of sources are taken back, also when an ASSERT leaves the test before the
        // second one was written.
        ~Remove()
        {
            r1.removeSourcesFromProcess();
            r2.removeSourcesFromProcess();
        }
    } aRemove{aBefore, aAdded};

    std::set<OUString> aNames;
    dared::OdbcSourceLister aLister;
    ASSERT_TRUE(aLister.isLoaded()) << "install unixodbc (" << utf8(aLister.libraryName()) << ")";
    aLister.listDataSourceNames(aNames);
    // The starting point: one source is there and the other is not. Finding the second later then
    // proves that the list was really read again.
    ASSERT_EQ(1u, aNames.count(OUString(u"odbcmanage-keep")));
    ASSERT_EQ(0u, aNames.count(OUString(u"odbcmanage-new")));
    {
        FakeOdbcAdministrator aProgram(true);
        dared::ODatasourceSelectDialog aDialog(nullptr, aNames, dataaccess::DST_ODBC);
        aDialog.list().SelectEntry(OUString(u"odbcmanage-keep"));
        // The click returns while the program is still running, so the script of the dialog's
        // state can go on below without a second thread.
        aDialog.manageButton().Click();
        for (Window* p :
             std::initializer_list<Window*>{&aDialog.list(), &aDialog.okButton(),
                                            &aDialog.cancelButton(), &aDialog.manageButton()})
            EXPECT_FALSE(p->IsEnabled());
        // Close is refused while the program runs. Its end is reported to this dialog, which
        // therefore has to exist until then.
        EXPECT_FALSE(aDialog.Close()) << "the dialog stays while the program runs";
        // A second program is not started while the first runs.
        aDialog.manageButton().Click();

        // The program adds a source, then ends: the list is read again when it has.
        aAdded.writeForProcess();
        aProgram.finish();
        // The end of the program arrives as an event, so the loop lets the application work until
        // the list is enabled. There is no time limit in the loop; giving up the processor between
        // rounds leaves the other process room to finish.
        while (!aDialog.list().IsEnabled())
        {
            Application::Yield();
            std::this_thread::yield();
        }
        EXPECT_NE(LISTBOX_ENTRY_NOTFOUND, aDialog.list().GetEntryPos(OUString(u"odbcmanage-new")));
        // The source selected before the program was started is still selected, by the same rule
        // that fillList follows elsewhere.
        EXPECT_EQ(u"odbcmanage-keep", aDialog.selectedName());
        for (Window* p : std::initializer_list<Window*>{
                 &aDialog.okButton(), &aDialog.cancelButton(), &aDialog.manageButton()})
            EXPECT_TRUE(p->IsEnabled());
        EXPECT_TRUE(aDialog.Close());
    }
    {
        // A program that cannot be started leaves the list usable and the button off.
        FakeOdbcAdministrator aMissing(false);
        ::setenv("PATH", aMissing.aDir.path().string().c_str(), 1);
        dared::ODatasourceSelectDialog aDialog(nullptr, aNames, dataaccess::DST_MYSQL_ODBC);
        aDialog.manageButton().Click();
        // The button goes off as trying again would fail the same way, while the list stays usable
        // and gets the focus back, so the user can go on choosing.
        EXPECT_FALSE(aDialog.manageButton().IsEnabled());
        EXPECT_TRUE(aDialog.list().IsEnabled());
        EXPECT_TRUE(aDialog.okButton().IsEnabled());
        EXPECT_TRUE(aDialog.list().HasFocus());
    }
    Application::ImplResetForTest();
}

namespace
{

/** Test connections to the servers: MariaDB through the MySQL driver over Connector/ODBC,
    PostgreSQL over psqlODBC, and a data source whose server is down. */
class AdminConnectionTest : public AdminItemsTest
{
protected:
    // The office is started before the servers. When they cannot start, the error text is kept and
    // the sources are not written; the failure is then reported by SetUp for each test, as the
    // suite's set-up is no test of its own.
    static void SetUpTestSuite()
    {
        AdminItemsTest::SetUpTestSuite();
        s_pPostgres = std::make_unique<odbctest::PostgresServer>();
        s_pMaria = std::make_unique<odbctest::MariadbServer>();
        s_sError = odbctest::startServersForOdbc(*s_pPostgres, *s_pMaria);
        if (!s_sError.empty())
            return;
        odbctest::OdbcConfig aConfig = odbctest::serverSources(s_pPostgres.get(), s_pMaria.get());
        // "qdown" points at a port that was free when asked for, and no server is started on it.
        // It gives a source that is configured properly and still cannot be reached.
        aConfig.addSource("qdown", "MariaDB", odbctest::mariadbSettings(odbctest::freePort()));
        aConfig.writeForProcess();
    }
    static void TearDownTestSuite()
    {
        // The pointers are tested because this also runs after a set-up that did not get as far as
        // making them. The servers are stopped before their objects go, and the office comes last.
        if (s_pMaria)
            s_pMaria->stop();
        if (s_pPostgres)
            s_pPostgres->stop();
        s_pMaria.reset();
        s_pPostgres.reset();
        AdminItemsTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        // Checked before the fixture's own set-up, so a machine without the servers shows the
        // reason in place of a string of failed connections.
        ASSERT_EQ("", s_sError) << "the servers could not start";
        AdminItemsTest::SetUp();
    }
    /** The set of a data source of that URL, read as the properties dialog reads it. */
    rtl::Reference<dataaccess::ODataSource> readSource(const char16_t* pURL, bool bPassword)
    {
        // The source gets the server's user and demands a password, is made the helper's current
        // source and is read into the set. The password itself goes at most into the set: with
        // bPassword false neither the set nor the source has one, and a connection has to ask.
        auto xSource = makeSource(pURL, {});
        xSource->setPropertyValue(u"User", orv::Any(ou(odbctest::testUser())));
        xSource->setPropertyValue(u"IsPasswordRequired", orv::Any(true));
        m_pHelper->setCurrentSource(orv::Any(
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xSource.get()))));
        // Resolved before the settings are read, so that the helper knows the source object to
        // which connectWithSettings later hands the password.
        m_pHelper->resolveDataSource();
        m_pHelper->readSettings(props(xSource), set());
        if (bPassword)
            set().Put(QfxStringItem(AdminItem::Password, ou(odbctest::testPassword())));
        return xSource;
    }
    /** The server's name for the connection's database product. */
    static std::string productOf(const orv::Reference<qdbc::XConnection>& xConnection)
    {
        // The driver's metadata names the product that really answered, which shows that the
        // source led to the intended server.
        return utf8(xConnection->getMetaData()->getDatabaseProductName());
    }

    static inline std::unique_ptr<odbctest::PostgresServer> s_pPostgres;
    static inline std::unique_ptr<odbctest::MariadbServer> s_pMaria;
    static inline std::string s_sError;
};

} // namespace

// Each source is read with the password in the set but not in the source. After a successful
// connection the helper passes the password on to the source, and the second connection, made
// without any argument, shows that it arrived.
TEST_F(AdminConnectionTest, TheServersConnectAndTheWorkingPasswordGoesToTheDataSource)
{
    struct Case
    {
        const char16_t* pURL;
        const char* pProduct;
    };
    for (const Case& c :
         {Case{u"qdbc:mysql:odbc:qmaria", "MariaDB"}, Case{u"qdbc:odbc:qpg", "PostgreSQL"}})
    {
        SCOPED_TRACE(utf8(c.pURL));
        // A helper for each source, so that nothing it remembers about the first one, such as the
        // password, has a part in the second connection.
        m_pHelper = std::make_unique<ODataSourceSettingsHelper>(s_xORB, nullptr, m_pHolder.get(),
                                                                m_pContext.get());
        const auto xSource = readSource(c.pURL, true);
        const auto [xConnection, bReturned] = m_pHelper->connectWithSettings();
        ASSERT_TRUE(xConnection.is());
        // The second value of the pair says that the password was handed to the data source. It is
        // false in the cases where no connection came about.
        EXPECT_TRUE(bReturned);
        EXPECT_NE(std::string::npos, productOf(xConnection).find(c.pProduct))
            << productOf(xConnection);
        xConnection->close();
        EXPECT_TRUE(ModalScript::GetShown().empty());
        // The data source connects with the password the test used.
        const orv::Reference<qdbc::XConnection> xAgain = xSource->connect();
        ASSERT_TRUE(xAgain.is());
        xAgain->close();
    }
}

// A source with a correct user and password whose server does not run. The helper shows the
// driver's message in one error box and returns the empty pair, as it does for a URL without a
// driver.
TEST_F(AdminConnectionTest, AServerThatIsDownIsReportedAndMakesNoConnection)
{
    readSource(u"qdbc:mysql:odbc:qdown", true);
    ModalScript::PushAnswer(RET_OK);
    const auto [xConnection, bReturned] = m_pHelper->connectWithSettings();
    EXPECT_FALSE(xConnection.is());
    EXPECT_FALSE(bReturned);
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ(u"ErrorBox", ModalScript::GetShown()[0].aKind);
    // The driver's own message says why: no server at that address.
    EXPECT_NE(-1, ModalScript::GetShown()[0].aMessage.indexOf(u"127.0.0.1"))
        << utf8(ModalScript::GetShown()[0].aMessage);
}

// The source demands a password and the set has none. First the request is cancelled, then it is
// answered twice, once without and once with the box for keeping the password. The connection
// works both times; the difference is what remains in the set.
TEST_F(AdminConnectionTest, AMissingPasswordIsAskedForAndKeptOnlyWhenTheUserSaysSo)
{
    // Cancelled: no attempt, no message.
    readSource(u"qdbc:mysql:odbc:qmaria", false);
    // The next dialog is ended with this result without running a script, which is enough for a
    // cancelled request.
    DialogScript::PushResult(RET_CANCEL);
    auto aResult = m_pHelper->connectWithSettings();
    EXPECT_FALSE(aResult.first.is());
    EXPECT_FALSE(aResult.second);
    EXPECT_TRUE(ModalScript::GetShown().empty());
    // One dialog was shown, the request itself. Together with the empty list of message boxes this
    // shows that cancelling is no error to be reported.
    ASSERT_EQ(1u, DialogScript::GetShown().size());

    // "Not saved" runs first on purpose: after the saved round the set would hold a password. The
    // item is cleared at the start of each round so that the question comes up again.
    for (bool bSave : {false, true})
    {
        SCOPED_TRACE(bSave ? "saved" : "not saved");
        set().ClearItem(AdminItem::Password);
        std::string aSeen;
        DialogScript::Push(
            [bSave, &aSeen](Dialog& rDialog)
            {
                // the request, the user, the password and the save box, in that order
                std::vector<Edit*> aEdits;
                CheckBox* pSave = nullptr;
                // The children are collected by class in the order they were made. The first label
                // is the request, the first edit holds the user and the second takes the password,
                // so inserting a control into that dialog can change which edit is meant here.
                for (sal_uInt16 i = 0; i < rDialog.GetChildCount(); ++i)
                {
                    Window* p = rDialog.GetChild(i);
                    if (auto* pEdit = dynamic_cast<Edit*>(p))
                        aEdits.push_back(pEdit);
                    else if (auto* pBox = dynamic_cast<CheckBox*>(p))
                        pSave = pBox;
                    else if (auto* pText = dynamic_cast<FixedText*>(p); pText && aSeen.empty())
                        aSeen = utf8(pText->GetText());
                }
                ASSERT_EQ(2u, aEdits.size());
                ASSERT_NE(nullptr, pSave);
                EXPECT_EQ(ou(odbctest::testUser()), aEdits[0]->GetText());
                EXPECT_FALSE(pSave->IsChecked()) << "a typed password is kept only on request";
                aEdits[1]->SetText(ou(odbctest::testPassword()));
                pSave->Check(bSave);
                rDialog.EndDialog(RET_OK);
            });
        aResult = m_pHelper->connectWithSettings();
        ASSERT_TRUE(aResult.first.is());
        aResult.first->close();
        // The source was made without a registered name, so the request leaves out the quoted
        // name, as passwordRequestText does for an empty one.
        EXPECT_EQ("Please enter the password to connect to the data source .", aSeen);
        // The password reaches the set only if the box was checked. With the box unchecked the set
        // answers with the empty default although the connection was made.
        EXPECT_EQ(bSave ? ou(odbctest::testPassword()) : OUString(),
                  textOf(set(), AdminItem::Password));
    }
    // The password dropped from the set.
    m_pHelper->dropPassword();
    EXPECT_FALSE(set().HasItem(AdminItem::Password));
}

// Goes through the whole wizard with a real server: kind, way to MySQL, source from the driver
// manager's list, login with a test, final page. Four scripts are queued in the order their
// dialogs appear: the wizard, the list of sources, the password request and the message of the
// test.
TEST_F(AdminConnectionTest, TheWizardConnectsToMariadbThroughOdbcAndMakesItsDocument)
{
    const std::string aFile = s_pDir->file("maria.odb");
    dared::ODbTypeWizDialogSetup aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
    std::vector<std::string> aSeen;
    DialogScript::Push(
        [&](Dialog&)
        {
            aWizard.connectExisting().Click();
            aWizard.typeList().SelectEntry(OUString(u"MySQL"));
            aWizard.nextButton().Click();
            aWizard.mySqlIntroPage().odbcButton().Click();
            aWizard.nextButton().Click();
            // the data source chosen from the driver manager's list
            ASSERT_TRUE(aWizard.browseButton().IsVisible());
            // Opens the list of sources, which the second script answers with a double click on
            // "qmaria". When the click returns, the chosen name is in the field.
            aWizard.browseButton().Click();
            EXPECT_EQ(u"qmaria", aWizard.locationOfData().GetText());
            aWizard.nextButton().Click();
            EXPECT_EQ(dared::ODbTypeWizDialogSetup::Login, aWizard.currentStep());
            aWizard.userEdit().SetText(ou(odbctest::testUser()));
            aWizard.passwordRequired().Check();
            // With a password demanded and none typed into the wizard, the test button leads to
            // two dialogs, the request and then the message. The third and the fourth script
            // answer them in that order.
            aWizard.testButton().Click();
            aWizard.nextButton().Click();
            aWizard.documentLocation().SetText(ou(aFile));
            aWizard.openBox().Check(false);
            aWizard.finishButton().Click();
        });
    DialogScript::Push(
        [&aSeen](Dialog& rDialog)
        {
            auto& rSelect = static_cast<dared::ODatasourceSelectDialog&>(rDialog);
            // The entries are recorded before one is chosen, so that the list as offered can be
            // compared afterwards.
            for (sal_uInt16 i = 0; i < rSelect.list().GetEntryCount(); ++i)
                aSeen.push_back(utf8(rSelect.list().GetEntry(i)));
            rSelect.list().SelectEntry(OUString(u"qmaria"));
            rSelect.list().DoubleClick();
        });
    DialogScript::Push(
        [](Dialog& rLogin)
        {
            Edit* pPassword = nullptr;
            // The loop keeps the last edit it meets, which is the password field, as the user
            // field stands before it.
            for (sal_uInt16 i = 0; i < rLogin.GetChildCount(); ++i)
                if (auto* p = dynamic_cast<Edit*>(rLogin.GetChild(i)))
                    pPassword = p;
            ASSERT_NE(nullptr, pPassword);
            pPassword->SetText(ou(odbctest::testPassword()));
            rLogin.EndDialog(RET_OK);
        });
    OUString aTestResult;
    DialogScript::Push(
        [&aTestResult](Dialog& rBox)
        {
            aTestResult = static_cast<dared::OSQLMessageBox&>(rBox).secondaryText().GetText();
            rBox.EndDialog(RET_OK);
        });
    ASSERT_EQ(RET_OK, aWizard.Execute());
    // The list holds exactly the sources the suite wrote, sorted by name, and it includes the one
    // whose server is down: being listed says nothing about being reachable.
    EXPECT_EQ((std::vector<std::string>{"qdown", "qmaria", "qpg"}), aSeen);
    EXPECT_EQ(u"The connection was established successfully.", aTestResult);
    EXPECT_FALSE(aWizard.openAfterCreation());
    const std::string aRead = readByOdf(aFile);
    EXPECT_EQ("qdbc:mysql:odbc:qmaria\n", aRead.substr(0, aRead.find('\n') + 1));
    const auto xDocument =
        dataaccess::ODatabaseDocument::load(s_xContext, quortest::fileUrlOf(aFile));
    ASSERT_TRUE(xDocument.is());
    const dataaccess::DataSourceSettings aSettings = xDocument->getDataSource()->getSettings();
    EXPECT_EQ(ou(odbctest::testUser()), aSettings.User);
    // The document stores the user and that a password is needed. The password itself is handed
    // over when connecting, a few lines below.
    EXPECT_TRUE(aSettings.IsPasswordRequired);
    // The document's data source reaches the server with the password given at connection.
    const orv::Reference<qdbc::XConnection> xConnection =
        xDocument->getDataSource()->getConnection(OUString(), ou(odbctest::testPassword()));
    ASSERT_TRUE(xConnection.is());
    EXPECT_NE(std::string::npos, productOf(xConnection).find("MariaDB"));
    xConnection->close();
    xDocument->close();
    m_pContext->revokeDatabaseLocation(aWizard.registeredName());
}

namespace
{

/** The catalog of a dBASE folder through the driver. */
orv::Reference<com::tav::quor::container::XNameAccess>
dbaseTables(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
            const std::string& rFolder, orv::Reference<qdbc::XConnection>& rConnection)
{
    // Returns the tables of the folder and, through rConnection, the connection they were read
    // over. The caller keeps it as long as it uses the tables and closes it afterwards. The driver
    // is asked for the definition of this very connection, and QUERY_THROW turns an absent
    // interface into an exception.
    const OUString aURL = u"qdbc:dbase:" + quortest::fileUrlOf(rFolder);
    const orv::Reference<qdbc::XDriverManager> xManager(
        xORB->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
    rConnection = xManager->getConnection(aURL);
    const orv::Reference<com::tav::quor::qdbcx::XDataDefinitionSupplier> xDefinitions(
        orv::Reference<qdbc::XDriverAccess>(xManager, orv::QUERY_THROW)->getDriverByURL(aURL),
        orv::QUERY_THROW);
    return xDefinitions->getDataDefinitionByConnection(rConnection)->getTables();
}

/** The index names the driver lists for a table, in the driver's order. */
std::vector<std::string>
indexesOf(const orv::Reference<com::tav::quor::container::XNameAccess>& xTables,
          const char16_t* pTable)
{
    std::vector<std::string> aNames;
    const orv::Reference<com::tav::quor::qdbcx::XIndexesSupplier> xTable(
        xTables->getByName(OUString(pTable)), orv::QUERY_THROW);
    for (const OUString& s : xTable->getIndexes()->getElementNames())
        aNames.push_back(utf8(s));
    // Sorted here, so the comparisons do not depend on the order in which the indexes are listed.
    std::sort(aNames.begin(), aNames.end());
    return aNames;
}

} // namespace

// The Adabas driver and its database creation dialog, as the office makes them by name: the
// dialog is answered as the test says and tells what it made through its properties.
class AdabasServices
    : public cppo::WeakImplHelper<lang::XMultiServiceFactory, com::tav::quor::qdbcx::XCreateCatalog,
                                  com::tav::quor::ui::dialogs::XExecutableDialog,
                                  beans::XPropertySet, beans::XPropertySetInfo>
{
public:
    // One object stands in for everything the dialog asks the office for: the factory, the driver
    // that can create catalogs, the creation dialog and that dialog's properties. nAnswer is what
    // execute returns, aMade the properties the dialog would have afterwards.
    AdabasServices(sal_Int16 nAnswer, std::map<OUString, orv::Any> aMade)
        : m_nAnswer(nAnswer), m_aMade(std::move(aMade))
    {
    }
    orv::Reference<orv::XInterface> createInstance(const OUString& rName) override
    {
        // Asked for the driver, the object returns itself; other names give null. The cast names
        // one of the several interfaces it implements, since each of them leads to the common base
        // and the conversion would be ambiguous without it.
        return rName == u"com.tav.quor.comp.qdbcx.adabas.ODriver"
                   ? static_cast<lang::XMultiServiceFactory*>(this)
                   : nullptr;
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const OUString& rName,
                                const orv::Sequence<orv::Any>& rArguments) override
    {
        // Answers for the creation dialog alone. The names of the arguments are noted, with a
        // question mark behind those whose value is void, so the test can see both which arguments
        // came and whether they carried something.
        if (rName != u"com.tav.quor.qdb.AdabasCreationDialog")
            return {};
        for (const orv::Any& r : rArguments)
        {
            beans::NamedValue aValue;
            if (r >>= aValue)
                m_aArguments.push_back(utf8(aValue.Name) + (aValue.Value.hasValue() ? "" : "?"));
        }
        return static_cast<lang::XMultiServiceFactory*>(this);
    }
    orv::Sequence<OUString> getAvailableServiceNames() override { return {}; }
    void createCatalog(const orv::Sequence<beans::PropertyValue>&) override {}
    void setTitle(const OUString&) override {}
    // Gives the scripted answer at once, 0 for cancelled and 1 for done, without showing a window.
    sal_Int16 execute() override { return m_nAnswer; }
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return this; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    // at throws for a name that is not in the map, so the caller is expected to ask
    // hasPropertyByName first or to know the name.
    orv::Any getPropertyValue(const OUString& rName) override { return m_aMade.at(rName); }
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    orv::Sequence<beans::Property> getProperties() override { return {}; }
    beans::Property getPropertyByName(const OUString&) override { return {}; }
    bool hasPropertyByName(const OUString& rName) override { return m_aMade.count(rName) != 0; }

    // Public so that the test reads it directly. It grows with each creation of the dialog and is
    // not emptied in between.
    std::vector<std::string> m_aArguments;

private:
    sal_Int16 m_nAnswer;
    std::map<OUString, orv::Any> m_aMade;
};

// The dialog for choosing an Adabas database can create one. After the creation dialog was
// confirmed, its properties are spread over the list and the item set; after it was cancelled,
// neither changes.
TEST_F(AdminItemsTest, ACreatedAdabasDatabaseIsListedAndBringsItsSettings)
{
    const std::map<OUString, orv::Any> aMade = {
        {u"DatabaseName", orv::Any(OUString(u"NEWDB"))},
        {u"ControlUser", orv::Any(OUString(u"control"))},
        {u"ControlPassword", orv::Any(OUString(u"c-secret"))},
        {u"User", orv::Any(OUString(u"owner"))},
        {u"Password", orv::Any(OUString(u"o-secret"))},
        {u"CacheSize", orv::Any(sal_Int32(4096))}};
    // Cancelled: nothing changes.
    {
        // Held by a reference of the test as well, so the recorded arguments can still be read
        // after the dialog used the object.
        const rtl::Reference<AdabasServices> xServices = new AdabasServices(0, aMade);
        dared::ODatasourceSelectDialog aDialog(nullptr, {OUString(u"OLD")}, dataaccess::DST_ADABAS,
                                               &set(), xServices.get());
        aDialog.createButton().Click();
        EXPECT_EQ(1, aDialog.list().GetEntryCount());
        EXPECT_EQ(u"", textOf(set(), AdminItem::User));
        // Both arguments appear without a question mark, so the parent window was really passed
        // and not just named.
        EXPECT_EQ((std::vector<std::string>{"CreateCatalog", "ParentWindow"}),
                  xServices->m_aArguments);
    }
    const rtl::Reference<AdabasServices> xServices = new AdabasServices(1, aMade);
    dared::ODatasourceSelectDialog aDialog(nullptr, {OUString(u"OLD")}, dataaccess::DST_ADABAS,
                                           &set(), xServices.get());
    aDialog.createButton().Click();
    EXPECT_EQ(2, aDialog.list().GetEntryCount());
    // The new name is added to "OLD" and selected at once, ready for OK.
    EXPECT_EQ(u"NEWDB", aDialog.selectedName());
    EXPECT_EQ(u"control", textOf(set(), AdminItem::ControlUser));
    EXPECT_EQ(u"c-secret", textOf(set(), AdminItem::ControlPassword));
    EXPECT_EQ(u"owner", textOf(set(), AdminItem::User));
    EXPECT_EQ(u"o-secret", textOf(set(), AdminItem::Password));
    // The creation dialog has no property for this: the flag is set because a database made with a
    // user and a password needs one to connect. The item is asked for with GetItem and tested for
    // null before it is read.
    const auto* pRequired = set().GetItem<QfxBoolItem>(AdminItem::IsPasswordRequired);
    ASSERT_NE(nullptr, pRequired);
    EXPECT_TRUE(pRequired->GetValue());
    const auto* pCache = set().GetItem<QfxInt32Item>(AdminItem::DataCacheSize);
    ASSERT_NE(nullptr, pCache);
    EXPECT_EQ(4096, pCache->GetValue());
}

// An index file is moved from one dBASE table to another in the dialog. The outcome is checked
// twice, in the .inf files as configparser reads them and through the driver, which has to list
// the indexes under their new table.
TEST_F(AdminItemsTest, IndexFilesMovedBetweenTablesAreWrittenForTheDriver)
{
    const std::string aFolder = s_pDir->file("indexed");
    std::filesystem::create_directories(aFolder);
    for (const char* pTable : {"fruit", "price"})
        rpttest::writeDbf(aFolder + "/" + pTable + ".dbf",
                          {{"ID", 'N', 5, 0}, {"NAME", 'C', 20, 0}},
                          {{"1", "pear"}, {"2", "apple"}});
    {
        // Each table gets an index through the driver; price's index file also keeps a setting
        // of its own, and a stray index file nobody names lies in the folder.
        orv::Reference<qdbc::XConnection> xConnection;
        const auto xTables = dbaseTables(s_xORB, aFolder, xConnection);
        for (const auto& [pTable, pIndex] : {std::pair{u"fruit", u"BYNAME"}, {u"price", u"BYID"}})
        {
            // The index is made through the same set of indexes the index design uses: a new
            // entry, its field, then the commit that has the driver write the file and enter it in
            // the table's .inf file. fruit gets an index on NAME and price one on ID, told apart
            // by the first letter of the table's name.
            dared::OTableIndexSet aSet;
            aSet.attach(orv::Reference<com::tav::quor::qdbcx::XIndexesSupplier>(
                            xTables->getByName(OUString(pTable)), orv::QUERY_THROW)
                            ->getIndexes());
            auto it = aSet.insert(OUString(pIndex));
            it->aFields.push_back({OUString(pTable[0] == 'f' ? u"NAME" : u"ID"), true});
            aSet.commitNewIndex(it);
        }
        // Closed before price.inf is extended by hand below, so the driver is finished with the
        // folder's files.
        xConnection->close();
    }
    quortest::writeFile(aFolder + "/STRAY.NDX", "");
    {
        // Opened to append: the lines the driver wrote stay, and the new key lands in the section
        // that is last in the file.
        std::ofstream aInf(aFolder + "/price.inf", std::ios::app);
        aInf << "Comment=kept\n";
    }

    // The dialog reads the folder when it is made. The first table in order, fruit, is selected
    // with its index, and the stray file is not offered, since its extension is written in
    // capitals.
    dared::ODbaseIndexDialog aDialog(nullptr, quortest::fileUrlOf(aFolder));
    EXPECT_EQ(u"fruit.dbf", aDialog.tableBox().GetText());
    ASSERT_EQ(1, aDialog.tableIndexList().GetEntryCount());
    EXPECT_EQ(u"BYNAME.ndx", aDialog.tableIndexList().GetEntry(0));
    // Capital extensions are no index files; both driver indexes are assigned.
    EXPECT_EQ(0, aDialog.freeIndexList().GetEntryCount());
    EXPECT_FALSE(aDialog.addButton().IsEnabled());
    // Step by step: price is chosen and its index selected; removing puts it into the list of free
    // files, selected there; fruit is chosen, and adding takes it in front of the index fruit
    // already has. The buttons follow the lists, so removing everything is off once price has no
    // index left.
    DialogScript::Push(
        [&aDialog](Dialog&)
        {
            // price's index goes to fruit, where it comes first.
            aDialog.tableBox().SelectEntryPos(1);
            EXPECT_EQ(u"BYID.ndx", aDialog.tableIndexList().GetSelectEntry());
            aDialog.removeButton().Click();
            EXPECT_EQ(u"BYID.ndx", aDialog.freeIndexList().GetSelectEntry());
            EXPECT_FALSE(aDialog.removeAllButton().IsEnabled());
            aDialog.tableBox().SelectEntryPos(0);
            aDialog.addButton().Click();
            EXPECT_EQ(2, aDialog.tableIndexList().GetEntryCount());
            // Up to here only the lists in the dialog have changed; OK writes the .inf files.
            aDialog.okButton().Click();
        });
    ASSERT_EQ(RET_OK, aDialog.Execute());

    std::string aOut;
    // configparser turns the names of keys into small letters unless optionxform is replaced,
    // which would hide the spelling of NDX and NDX1. The script prints the file's name, the
    // section and its keys for both files.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import configparser, sys\n"
                                "for f in sys.argv[1:]:\n"
                                "  c = configparser.ConfigParser()\n"
                                "  c.optionxform = str\n"
                                "  c.read(f)\n"
                                "  for s in c.sections():\n"
                                "    print(f.rsplit('/', 1)[1], s, dict(c[s]))\n",
                                aFolder + "/fruit.inf", aFolder + "/price.inf"},
                               &aOut))
        << aOut;
    // The index added first takes the key NDX and the next one NDX1, so their order in the dialog
    // can be seen in the file. price has lost its index key and kept its comment, and its file
    // stays for the sake of that comment.
    EXPECT_EQ("fruit.inf dBase III {'NDX': 'BYID.ndx', 'NDX1': 'BYNAME.ndx'}\n"
              "price.inf dBase III {'Comment': 'kept'}\n",
              aOut);
    // The driver reads the assignment: both indexes under fruit, none under price.
    orv::Reference<qdbc::XConnection> xConnection;
    const auto xTables = dbaseTables(s_xORB, aFolder, xConnection);
    // A new connection is made for this, because the one that made the indexes was opened under
    // the old assignment.
    EXPECT_EQ((std::vector<std::string>{"BYID", "BYNAME"}), indexesOf(xTables, u"fruit"));
    EXPECT_EQ(std::vector<std::string>{}, indexesOf(xTables, u"price"));
    xConnection->close();

    // Without its last index and any other setting a table loses its index file.
    dared::DbaseTableEntry{OUString(u"fruit.dbf"), {}}.writeIndexFile(quortest::fileUrlOf(aFolder));
    // fruit.inf held nothing except index keys, so with an empty list the file is removed.
    // price.inf above, with a setting left in it, was not.
    EXPECT_FALSE(std::filesystem::exists(aFolder + "/fruit.inf"));
}

// Which kinds have advanced settings, which of them a kind shows, and that changes arrive in the
// source. A dBASE source stands for a kind with few settings on a single page, an ODBC source for
// one with generated values and special settings on two pages.
TEST_F(AdminItemsTest, TheAdvancedSettingsOfAKindAreShownAndSaved)
{
    struct Kind
    {
        dataaccess::DATASOURCE_TYPE eType;
        bool bAdvanced;
    };
    for (const Kind& k : {Kind{dataaccess::DST_DBASE, true}, Kind{dataaccess::DST_ODBC, true},
                          Kind{dataaccess::DST_CALC, false}, Kind{dataaccess::DST_MOZILLA, false},
                          Kind{dataaccess::DST_EMBEDDED_HSQLDB, true}})
        EXPECT_EQ(k.bAdvanced, dared::AdvancedSettingsDialog::typeHasAdvancedSettings(k.eType))
            << k.eType;

    {
        // A dBASE source shows only its kind's two special settings and no generated values.
        const auto xDbase = makeSource(u"qdbc:dbase:file:///data/shop", {});
        // Unlike the properties dialog this one takes its source in the constructor and has read
        // it by the time it can be asked for its pages.
        dared::AdvancedSettingsDialog aDbase(nullptr, set(), s_xORB, m_pContext.get(),
                                             orv::Any(orv::Reference<orv::XInterface>(
                                                 static_cast<cppo::OWeakObject*>(xDbase.get()))));
        ASSERT_EQ(1, aDbase.GetTabControl()->GetPageCount());
        std::vector<std::string> aBoxes;
        DialogScript::Push(
            [&aBoxes](Dialog& rDialog)
            {
                // The page is reached as the parent of the first check box found. Its boxes are
                // then collected in the order in which they stand, so their order is checked too.
                Window* pPage = findChild<CheckBox>(rDialog)->GetParent();
                for (sal_uInt16 i = 0; i < pPage->GetChildCount(); ++i)
                    if (dynamic_cast<CheckBox*>(pPage->GetChild(i)))
                        aBoxes.push_back(utf8(pPage->GetChild(i)->GetText()));
                // dBASE has no choice of a comparison mode for truth values, the one setting of
                // the page that uses a list box.
                EXPECT_EQ(nullptr, findChild<ListBox>(rDialog));
                rDialog.EndDialog(RET_CANCEL);
            });
        EXPECT_EQ(RET_CANCEL, aDbase.Execute());
        EXPECT_EQ(
            (std::vector<std::string>{"Use SQL92 naming constraints", "End text lines with CR+LF"}),
            aBoxes);
    }
    // The dBASE dialog's block is closed, so nothing refers to the old set any more. The ODBC
    // dialog starts on defaults and not on what was read for dBASE.
    dared::freeAdminItemSet(m_aItems);
    m_aItems = dared::makeAdminItemSet(&m_aTypes);
    const auto xSource =
        makeSource(u"qdbc:odbc:qmaria", {info(u"EnableSQL92Check", orv::Any(false))});
    dared::AdvancedSettingsDialog aDialog(
        nullptr, set(), s_xORB, m_pContext.get(),
        orv::Any(orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xSource.get()))));
    TabControl* pTabs = aDialog.GetTabControl();
    ASSERT_EQ(2, pTabs->GetPageCount());
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            // generated values: off at first, so the statements are not editable
            CheckBox* pRetrieve =
                findChild<CheckBox>(rDialog, OUString(u"Re~trieve generated values"));
            ASSERT_NE(nullptr, pRetrieve);
            Edit* pQuery = nullptr;
            // The loop ends with the last edit of the page, the field for the query that fetches
            // the generated value. It is disabled until the box is checked.
            for (sal_uInt16 i = 0; i < pRetrieve->GetParent()->GetChildCount(); ++i)
                if (auto* p = dynamic_cast<Edit*>(pRetrieve->GetParent()->GetChild(i)))
                    pQuery = p;
            ASSERT_NE(nullptr, pQuery);
            EXPECT_FALSE(pQuery->IsEnabled());
            pRetrieve->Click();
            EXPECT_TRUE(pQuery->IsEnabled());
            pQuery->SetText(OUString(u"SELECT LAST_INSERT_ID()"));
            // special settings: SQL92 names on, the comparison mode "SQL"
            ASSERT_TRUE(pTabs->SelectTabPage(dared::AdvancedPageId::SpecialSettings));
            CheckBox* pSql92 =
                findChild<CheckBox>(rDialog, OUString(u"Use SQL92 naming constraints"));
            ASSERT_NE(nullptr, pSql92);
            EXPECT_FALSE(pSql92->IsChecked());
            pSql92->Click();
            ListBox* pMode = nullptr;
            for (sal_uInt16 i = 0; i < pSql92->GetParent()->GetChildCount(); ++i)
                if (auto* p = dynamic_cast<ListBox*>(pSql92->GetParent()->GetChild(i)))
                    pMode = p;
            ASSERT_NE(nullptr, pMode);
            // The second entry of the list is chosen, and its position is the number stored:
            // BooleanComparisonMode=1.
            pMode->SelectEntryPos(1);
            findChild<OKButton>(rDialog)->Click();
        });
    ASSERT_EQ(RET_OK, aDialog.Execute());
    // The entries are looked for one at a time, as an ODBC source gets many more. EnableSQL92Check
    // was in the source as false and has changed; AutoIncrementCreation was left empty and is
    // stored as an empty text.
    std::string aInfo = describeInfo(infoOf(xSource));
    for (const char* pExpected :
         {"EnableSQL92Check=true\n", "BooleanComparisonMode=1\n", "IsAutoRetrievingEnabled=true\n",
          "AutoRetrievingStatement='SELECT LAST_INSERT_ID()'\n", "AutoIncrementCreation=''\n"})
        EXPECT_NE(std::string::npos, aInfo.find(pExpected)) << pExpected << " in\n" << aInfo;
}

// The group of controls for text files on its own first: what it shows for given items, what it
// writes back and what it refuses. After that the same group in its dialog, where the file
// extension is neither shown nor stored.
TEST_F(AdminItemsTest, TheTextSettingsShowStoreAndCheckSeparatorsAndExtensions)
{
    Dialog aParent(nullptr);
    dared::OTextConnectionHelper aGroup(&aParent, dared::TextSection::All);
    struct Shown
    {
        const char16_t* pExtension;
        const char16_t* pField;
        const char16_t* pText;
        bool bCustom;
        const char16_t* pFieldShown;
        const char16_t* pTextShown;
    };
    // Only "txt" and "csv" as written are the buttons'; a separator in no list shows its first
    // character; an empty text delimiter is "none".
    for (const Shown& c : {Shown{u"txt", u";", u"\"", false, u";", u"\""},
                           Shown{u"TXT", u"\t", u"'", true, u"{Tab}", u"'"},
                           Shown{u"csv", u"|", u"", false, u"|", u"{None}"},
                           Shown{u"dat", u"ab", u"x", true, u"a", u"x"}})
    {
        SCOPED_TRACE(utf8(c.pExtension));
        set().Put(QfxStringItem(AdminItem::Extension, OUString(c.pExtension)));
        set().Put(QfxStringItem(AdminItem::FieldDelimiter, OUString(c.pField)));
        set().Put(QfxStringItem(AdminItem::StringDelimiter, OUString(c.pText)));
        // Filled again for each row without making a new group, so a state left by the row before,
        // such as the custom button after "TXT", has to be replaced each time.
        aGroup.fillFromSet(set(), true);
        EXPECT_EQ(c.bCustom, aGroup.customButton().IsChecked());
        // The field for a custom extension is looked at only when its button is chosen, because
        // with one of the two fixed extensions its content has no meaning.
        if (c.bCustom)
        {
            EXPECT_EQ(OUString(c.pExtension), aGroup.customExtension().GetText());
        }
        EXPECT_EQ(OUString(c.pFieldShown), aGroup.fieldSeparator().GetText());
        EXPECT_EQ(OUString(c.pTextShown), aGroup.textDelimiter().GetText());
    }

    // What is typed goes back: whole texts for field and text delimiters, first characters for
    // the numbers' separators; "none" is empty; "*." goes from a custom extension.
    aGroup.saveValues();
    // saveValues above fixed the starting point; the changes from here on are those
    // putChangedItems finds.
    aGroup.customButton().Click();
    aGroup.customExtension().SetText(OUString(u"*.abc"));
    aGroup.fieldSeparator().SetText(OUString(u"##"));
    // The last entry of the list stands for no text delimiter. It is shown as a word in braces and
    // stored as an empty text.
    aGroup.textDelimiter().SelectEntryPos(aGroup.textDelimiter().GetEntryCount() - 1);
    aGroup.decimalSeparator().SetText(OUString(u",x"));
    aGroup.thousandsSeparator().SetText(OUString(u"."));
    ASSERT_TRUE(aGroup.validateSettings()) << utf8(aGroup.lastMessage());
    dared::AdminItemSet aOut = dared::makeAdminItemSet(&m_aTypes);
    // The result goes into a set of its own, so an item left over from filling the group cannot be
    // mistaken for one that was written. The typed "*.abc" arrives as "abc", "##" whole, and ",x"
    // as a comma alone.
    EXPECT_TRUE(aGroup.putChangedItems(*aOut.pSet, false));
    EXPECT_EQ(u"abc", textOf(*aOut.pSet, AdminItem::Extension));
    EXPECT_EQ(u"##", textOf(*aOut.pSet, AdminItem::FieldDelimiter));
    EXPECT_EQ(u"", textOf(*aOut.pSet, AdminItem::StringDelimiter));
    EXPECT_EQ(u",", textOf(*aOut.pSet, AdminItem::DecimalDelimiter));
    EXPECT_EQ(u".", textOf(*aOut.pSet, AdminItem::ThousandDelimiter));
    dared::freeAdminItemSet(aOut);

    // The first clash is the one reported, in the table's order.
    struct Clash
    {
        const char16_t* pField;
        const char16_t* pText;
        const char16_t* pDecimal;
        const char16_t* pThousands;
        const char16_t* pExtension;
        const char16_t* pMessage;
    };
    for (const Clash& c :
         {Clash{u"", u"\"", u".", u",", u"abc", u"Field separator must be set."},
          Clash{u";", u"\"", u"", u",", u"abc", u"Decimal separator must be set."},
          Clash{u";", u";", u".", u",", u"abc",
                u"Text separator and Field separator must be different."},
          Clash{u";", u"\"", u".", u".", u"abc",
                u"Decimal separator and Thousands separator must be different."},
          Clash{u";", u"\"", u";", u",", u"abc",
                u"Field separator and Decimal separator must be different."},
          Clash{u";", u"\"", u".", u",", u"a?c", u"Wildcards such as ?,* are not allowed in a?c."}})
    {
        // All five fields are set anew for each row, as a refused validation leaves the controls
        // as they were. Each row has one fault to report, and the message box it causes takes the
        // answer queued before the call.
        aGroup.fieldSeparator().SetText(OUString(c.pField));
        aGroup.textDelimiter().SetText(OUString(c.pText));
        aGroup.decimalSeparator().SetText(OUString(c.pDecimal));
        aGroup.thousandsSeparator().SetText(OUString(c.pThousands));
        aGroup.customExtension().SetText(OUString(c.pExtension));
        ModalScript::PushAnswer(RET_OK);
        EXPECT_FALSE(aGroup.validateSettings());
        EXPECT_EQ(OUString(c.pMessage), aGroup.lastMessage());
    }

    // The settings dialog shows no extension and never writes one.
    set().Put(QfxStringItem(AdminItem::Extension, OUString(u"csv")));
    set().Put(QfxStringItem(AdminItem::FieldDelimiter, OUString(u";")));
    set().Put(QfxStringItem(AdminItem::StringDelimiter, OUString(u"\"")));
    // The dialog is made on the fixture's set, reads the three items put above and, on OK, writes
    // straight back into it.
    dared::TextConnectionSettingsDialog aDialog(nullptr, set());
    EXPECT_FALSE(aDialog.settings().txtButton().IsVisible());
    DialogScript::Push(
        [&aDialog](Dialog& rDialog)
        {
            aDialog.settings().fieldSeparator().SelectEntryPos(1); // ","
            // The header line is on by default, so one click switches it off, which is the false
            // expected at the end.
            aDialog.settings().headerLine().Click();
            findChild<OKButton>(rDialog)->Click();
        });
    ASSERT_EQ(RET_OK, aDialog.Execute());
    EXPECT_EQ(u",", textOf(set(), AdminItem::FieldDelimiter));
    // The extension is still the one put into the set before. The dialog has no control for it and
    // so leaves the item alone.
    EXPECT_EQ(u"csv", textOf(set(), AdminItem::Extension));
    EXPECT_FALSE(PtrCast<QfxBoolItem>(&set().Get(AdminItem::HeaderLine))->GetValue());
}

// A dBASE source is turned into a text source. The prefix of the URL, the Info list and the pages
// all follow the new kind, while settings both kinds share and entries unknown to the office are
// carried over.
TEST_F(AdminItemsTest, TheTypeChangeWizardMakesADbaseSourceATextOne)
{
    const std::string aCsv = s_pDir->file("csv");
    std::filesystem::create_directories(aCsv);
    const OUString aCsvUrl = quortest::fileUrlOf(aCsv);
    const auto xSource = makeSource(u"qdbc:dbase:file:///data/shop",
                                    {info(u"Unknown", orv::Any(OUString(u"u"))),
                                     info(u"CharSet", orv::Any(OUString(u"IBM850"))),
                                     info(u"ShowDeleted", orv::Any(true))});
    dared::ODbTypeWizDialog aWizard(
        nullptr, s_xORB, m_pContext.get(),
        orv::Any(orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xSource.get()))));
    // The wizard opens on the kind the source has, found from its URL, with the matching entry
    // selected. Finish is off since nothing about the kind has changed and further steps lie
    // ahead.
    EXPECT_EQ(dataaccess::DST_DBASE, aWizard.currentType());
    EXPECT_EQ(u"dBASE", aWizard.typeList().GetSelectEntry());
    EXPECT_FALSE(aWizard.finishButton().IsEnabled());
    DialogScript::Push(
        [&aWizard, &aCsvUrl](Dialog&)
        {
            // as a click on the entry: selected, and the selection handled
            aWizard.typeList().SelectEntry(OUString(u"Text"));
            // SelectEntry alone changes the selection without telling anyone; Select runs the
            // handler, and in it the wizard changes the kind.
            aWizard.typeList().Select();
            aWizard.nextButton().Click();
            ASSERT_EQ(dared::ODbTypeWizDialog::Connection, aWizard.currentState());
            auto* pUrl = findChild<dared::OConnectionURLEdit>(*aWizard.currentPage());
            ASSERT_NE(nullptr, pUrl);
            // The old folder is not taken over: for the new kind the URL starts as the bare
            // prefix. SetTextNoPrefix then puts the folder behind it and leaves the prefix in
            // place.
            EXPECT_EQ(u"qdbc:flat:", pUrl->GetText());
            pUrl->SetTextNoPrefix(aCsvUrl);
            aWizard.nextButton().Click();
            ASSERT_EQ(dared::ODbTypeWizDialog::Details, aWizard.currentState());
            EXPECT_EQ(u"Text", aWizard.currentPage()->GetText());
            aWizard.finishButton().Click();
        });
    ASSERT_EQ(RET_OK, aWizard.Execute());
    // The wizard's own set and the source are compared with the same URL, so a change that stayed
    // in the dialog would be noticed.
    EXPECT_EQ(u"qdbc:flat:" + aCsvUrl, textOf(*aWizard.outputSet(), AdminItem::ConnectionUrl));
    EXPECT_EQ(u"qdbc:flat:" + aCsvUrl, xSource->getSettings().URL);
    // The character set and the unknown entry stay, dBASE's own setting goes, and the text
    // settings come in with their defaults.
    EXPECT_EQ("Unknown='u'\nCharSet='IBM850'\nDecimalDelimiter='.'\nEnableSQL92Check=false\n"
              "Extension='txt'\nFieldDelimiter=','\nHeaderLine=true\nStringDelimiter='\"'\n"
              "ThousandDelimiter=''\n",
              describeInfo(infoOf(xSource)));
}

// First the table of steps as a plain function, then the list of offered kinds against the driver
// manager, and last a walk with a source of a kind that has no driver. Most of the walk takes
// place before Execute: the wizard can be worked without being shown.
TEST_F(AdminItemsTest, TheTypeChangeWizardOffersTheInstalledKindsAndWalksTheirSteps)
{
    using W = dared::ODbTypeWizDialog;
    using dataaccess::DATASOURCE_TYPE;
    // The states after each of the two first ones, by kind.
    struct Step
    {
        DATASOURCE_TYPE eType;
        W::State eAfterType;
        W::State eAfterConnection;
    };
    const Step aSteps[] = {
        {dataaccess::DST_DBASE, W::Connection, W::Details},
        {dataaccess::DST_FLAT, W::Connection, W::Details},
        {dataaccess::DST_LDAP, W::Connection, W::Details},
        {dataaccess::DST_MYSQL_ODBC, W::Connection, W::Details},
        {dataaccess::DST_MYSQL_JDBC, W::Connection, W::Details},
        {dataaccess::DST_ORACLE_JDBC, W::Connection, W::Details},
        {dataaccess::DST_ODBC, W::Connection, W::Details},
        {dataaccess::DST_ADO, W::Connection, W::Details},
        {dataaccess::DST_ADABAS, W::Connection, W::Details},
        // MySQL's own driver has one page for the whole connection
        {dataaccess::DST_MYSQL_NATIVE, W::Details, W::Connection},
        // no detail page: the connection is the last step
        {dataaccess::DST_JDBC, W::Connection, W::Connection},
        {dataaccess::DST_CALC, W::Connection, W::Connection},
        {dataaccess::DST_USERDEFINE1, W::Connection, W::Connection},
        {dataaccess::DST_THUNDERBIRD, W::Connection, W::Connection},
        {dataaccess::DST_UNKNOWN, W::Connection, W::Connection},
        // the address books that name nothing more are finished on the first step
        {dataaccess::DST_MOZILLA, W::TypeSelection, W::Connection},
        {dataaccess::DST_OUTLOOK, W::TypeSelection, W::Connection},
        {dataaccess::DST_KAB, W::TypeSelection, W::Connection},
    };
    // A result equal to the state asked about means that there is no further step. Mozilla stays
    // at the type selection and can be finished there; a kind without a detail page ends at the
    // connection; for MySQL's own driver the detail page follows directly.
    for (const Step& c : aSteps)
    {
        SCOPED_TRACE(int(c.eType));
        EXPECT_EQ(c.eAfterType, W::nextStateOf(W::TypeSelection, c.eType));
        EXPECT_EQ(c.eAfterConnection, W::nextStateOf(W::Connection, c.eType));
        EXPECT_EQ(W::Details, W::nextStateOf(W::Details, c.eType));
    }

    // Offered: every named kind a driver of the driver manager takes, by kind number; never
    // the embedded database.
    const orv::Reference<com::tav::quor::qdbc::XDriverAccess> xDrivers(
        s_xORB->createInstance(OUString(u"com.tav.quor.qdbc.DriverManager")), orv::QUERY);
    ASSERT_TRUE(xDrivers.is());
    const dataaccess::ODsnTypeCollection aCollection;
    // Asks for a driver by the kind's bare prefix, without any rest. That is enough, since drivers
    // recognise their URLs by the prefix.
    const auto takes = [&](DATASOURCE_TYPE eType)
    { return xDrivers->getDriverByURL(aCollection.getDatasourcePrefix(eType)).is(); };
    const std::vector<DATASOURCE_TYPE> aOffered = W::offeredTypes(s_xORB);
    EXPECT_TRUE(std::is_sorted(aOffered.begin(), aOffered.end()));
    // Every number of a kind is gone through, including those without a name, which are expected
    // not to be offered. The count is compared with 0 or 1, so a kind listed twice would be
    // noticed as well.
    for (int n = dataaccess::DST_MSACCESS; n < dataaccess::DST_UNKNOWN; ++n)
    {
        const auto eType = DATASOURCE_TYPE(n);
        const bool bExpected = eType != dataaccess::DST_EMBEDDED_HSQLDB &&
                               !aCollection.getTypeDisplayName(eType).isEmpty() && takes(eType);
        EXPECT_EQ(bExpected ? 1 : 0, std::count(aOffered.begin(), aOffered.end(), eType))
            << "kind " << n;
    }
    for (auto eKind : {dataaccess::DST_DBASE, dataaccess::DST_FLAT, dataaccess::DST_ODBC,
                       dataaccess::DST_LDAP, dataaccess::DST_MOZILLA, dataaccess::DST_THUNDERBIRD})
        EXPECT_EQ(1, std::count(aOffered.begin(), aOffered.end(), eKind)) << int(eKind);
    // The remaining part needs a source whose kind no driver here takes. Should such a driver be
    // added to the suite's office, that part has to use another kind.
    ASSERT_FALSE(takes(dataaccess::DST_MSACCESS)) << "the case below needs a kind of no driver";

    // A source of a kind no driver takes keeps it, last on the list, with a word why.
    const auto xAccess = makeSource(
        u"qdbc:ado:access:PROVIDER=Microsoft.Jet.OLEDB.4.0;DATA SOURCE=/data/shop.mdb", {});
    W aWizard(
        nullptr, s_xORB, m_pContext.get(),
        orv::Any(orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xAccess.get()))));
    // The list is one longer than for any other source: the source's own kind is put at its end,
    // so the user sees what the source is now and is not moved to another kind by opening the
    // wizard.
    ASSERT_EQ(aOffered.size() + 1, aWizard.offered().size());
    ASSERT_EQ(aWizard.offered().size(), aWizard.typeList().GetEntryCount());
    EXPECT_EQ(dataaccess::DST_MSACCESS, aWizard.offered().back());
    EXPECT_EQ(u"Microsoft Access", aWizard.typeList().GetSelectEntry());
    EXPECT_EQ(aWizard.typeList().GetEntryCount() - 1, aWizard.typeList().GetSelectEntryPos());
    // The message tells why the kind is there without a driver. It is emptied as soon as a kind
    // with a driver is chosen.
    EXPECT_FALSE(aWizard.typeMessage().GetText().isEmpty());
    EXPECT_TRUE(aWizard.typeMessage().IsVisible());
    EXPECT_EQ(u"Connection Type: Microsoft Access", aWizard.GetText());
    EXPECT_TRUE(aWizard.nextButton().IsEnabled());
    EXPECT_FALSE(aWizard.finishButton().IsEnabled());
    // Selects by name and then runs the handler, as a click would. The ASSERT catches a name that
    // is not in the list, as the selection would then stay on the former entry; it leaves this
    // function, not the test.
    const auto choose = [&aWizard](const char16_t* pName)
    {
        aWizard.typeList().SelectEntry(OUString(pName));
        ASSERT_EQ(OUString(pName), aWizard.typeList().GetSelectEntry()) << "not offered";
        aWizard.typeList().Select();
    };
    // An address book naming nothing more is finished at once, with its bare URL.
    choose(u"Mozilla Address Book");
    EXPECT_TRUE(aWizard.typeMessage().GetText().isEmpty());
    EXPECT_EQ(u"Connection Type: Mozilla Address Book", aWizard.GetText());
    // Next is off and Finish is on, the other way round than for Access above: nothing has to be
    // typed for this kind.
    EXPECT_FALSE(aWizard.nextButton().IsEnabled());
    EXPECT_TRUE(aWizard.finishButton().IsEnabled());
    // LDAP: its server on the connection page, then its own details.
    choose(u"LDAP Address Book");
    EXPECT_TRUE(aWizard.nextButton().IsEnabled());
    EXPECT_FALSE(aWizard.finishButton().IsEnabled());
    aWizard.nextButton().Click();
    ASSERT_EQ(W::Connection, aWizard.currentState());
    EXPECT_TRUE(aWizard.finishButton().IsEnabled());
    aWizard.nextButton().Click();
    ASSERT_EQ(W::Details, aWizard.currentState());
    ASSERT_NE(nullptr, aWizard.currentPage());
    EXPECT_NE(nullptr, dynamic_cast<dared::OLDAPDetailsPage*>(aWizard.currentPage()));
    EXPECT_FALSE(aWizard.nextButton().IsEnabled());
    // Going back passes the same states in the other order, from the details over the connection
    // to the type, and the chosen kind is still selected there.
    aWizard.backButton().Click();
    aWizard.backButton().Click();
    ASSERT_EQ(W::TypeSelection, aWizard.currentState());
    EXPECT_EQ(u"LDAP Address Book", aWizard.typeList().GetSelectEntry());
    // Thunderbird's profile is named on the connection page, which is its last.
    choose(u"Thunderbird Address Book");
    aWizard.nextButton().Click();
    ASSERT_EQ(W::Connection, aWizard.currentState());
    EXPECT_FALSE(aWizard.nextButton().IsEnabled());
    aWizard.backButton().Click();
    DialogScript::Push(
        [&](Dialog&)
        {
            choose(u"Mozilla Address Book");
            aWizard.finishButton().Click();
        });
    ASSERT_EQ(RET_OK, aWizard.Execute());
    // The source now has the bare prefix of the last choice. Nothing is left of the Access URL or
    // of the kinds tried in between.
    EXPECT_EQ(u"qdbc:address:mozilla:", xAccess->getSettings().URL);
}

// A folder that does not exist is typed and OK pressed. Yes creates it and saves; No saves the
// path without creating it; Cancel keeps the dialog open and stores nothing.
TEST_F(AdminItemsTest, AMissingFolderIsCreatedTakenAsTypedOrKeepsTheDialogOpen)
{
    struct Case
    {
        short nAnswer;
        bool bCreated;
        short nResult;
    };
    int nCase = 0;
    for (const Case& c : {Case{RET_YES, true, RET_OK}, Case{RET_NO, false, RET_OK},
                          Case{RET_CANCEL, false, RET_CANCEL}})
    {
        SCOPED_TRACE(nCase);
        // Both levels of the path are new, so Yes has to make the parent as well. The number makes
        // the path different for each case, and a folder created in one case cannot answer for the
        // next.
        const std::string aMissing = s_pDir->file("missing" + std::to_string(++nCase) + "/tables");
        const auto xSource = makeSource(
            (u"qdbc:dbase:" + quortest::fileUrlOf(s_pDir->path().string())).getStr(), {});
        // The dialog of the round before was destroyed at the end of the loop's body, so its set
        // can be freed here.
        dared::freeAdminItemSet(m_aItems);
        m_aItems = dared::makeAdminItemSet(&m_aTypes);
        dared::ODbAdminDialog aDialog(nullptr, set(), s_xORB, m_pContext.get());
        aDialog.showDataSource(orv::Any(
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xSource.get()))));
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                auto* pUrl = findChild<dared::OConnectionURLEdit>(rDialog);
                ASSERT_NE(nullptr, pUrl);
                pUrl->SetTextNoPrefix(ou(aMissing));
                ModalScript::PushAnswer(c.nAnswer);
                findChild<OKButton>(rDialog)->Click();
                // After Cancel the dialog is still running, and without this line Execute would
                // not return. In the other two cases OK has already ended it.
                if (rDialog.IsInExecute())
                    rDialog.EndDialog(RET_CANCEL);
            });
        // no
        EXPECT_EQ(c.nResult, aDialog.Execute());
        ASSERT_EQ(1u, ModalScript::GetShown().size());
        EXPECT_EQ(u"QueryBox", ModalScript::GetShown()[0].aKind);
        EXPECT_EQ(ou("The folder " + aMissing + " does not exist. Should it be created?"),
                  ModalScript::GetShown()[0].aMessage);
        EXPECT_EQ(c.bCreated, std::filesystem::is_directory(aMissing));
        // a typed path is stored as a file URL
        EXPECT_EQ(c.nResult == RET_OK,
                  xSource->getSettings().URL == u"qdbc:dbase:" + quortest::fileUrlOf(aMissing));
        // The boxes shown are counted for each case, so the record is emptied here.
        ModalScript::Reset();
    }
}

// The list opened by the Browse button starts on the source the URL names and puts the chosen one
// back into the URL field, where the prefix stays as it was.
TEST_F(AdminConnectionTest, TheConnectionPageBrowsesTheOdbcDataSources)
{
    const auto xSource = readSource(u"qdbc:odbc:qpg", true);
    // readSource filled the old set. The dialog gets a new one and reads the source by itself, as
    // it would in the office.
    dared::freeAdminItemSet(m_aItems);
    m_aItems = dared::makeAdminItemSet(&m_aTypes);
    dared::ODbAdminDialog aDialog(nullptr, set(), s_xORB, m_pContext.get());
    aDialog.showDataSource(
        orv::Any(orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xSource.get()))));
    // This script is for the dialog, the one after it for the list opened by its Browse button.
    // The comparison after the click takes place when the list has been closed.
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            PushButton* pBrowse = findChild<PushButton>(rDialog, OUString(u"~Browse..."));
            ASSERT_NE(nullptr, pBrowse);
            ASSERT_TRUE(pBrowse->IsVisible());
            pBrowse->Click();
            EXPECT_EQ(u"qdbc:odbc:qmaria",
                      findChild<dared::OConnectionURLEdit>(rDialog)->GetText());
            findChild<OKButton>(rDialog)->Click();
        });
    DialogScript::Push(
        [](Dialog& rSelect)
        {
            auto& rList = static_cast<dared::ODatasourceSelectDialog&>(rSelect).list();
            // the current source is chosen when the list opens
            EXPECT_EQ(u"qpg", rList.GetSelectEntry());
            rList.SelectEntry(OUString(u"qmaria"));
            rSelect.EndDialog(RET_OK);
        });
    ASSERT_EQ(RET_OK, aDialog.Execute());
    EXPECT_EQ(u"qdbc:odbc:qmaria", xSource->getSettings().URL);
}

namespace
{

/** The entries of the table filter tree in tree order: "text=state", state 0 unchecked,
    1 checked, 2 mixed, "*" after a wildcard entry. */
std::vector<std::string> describeTree(dared::OTableTreeListBox& rTree)
{
    std::vector<std::string> aOut;
    // First and Next go through the tree in the order it is shown, each parent before its
    // children, so the entry for all objects is the first element of the result.
    for (QvLBoxEntry* p = rTree.First(); p; p = rTree.Next(p))
    {
        const QvButtonState e = rTree.GetCheckButtonState(p);
        // An entry checked as a whole, by a pattern for everything below it, is drawn bold; such
        // an entry reads "public=1*", an ordinary checked one "public=1".
        aOut.push_back(utf8(p->GetText()) + "=" +
                       (e == QV_BUTTON_CHECKED    ? "1"
                        : e == QV_BUTTON_TRISTATE ? "2"
                                                  : "0") +
                       (rTree.isEntryBold(p) ? "*" : ""));
    }
    return aOut;
}

QvLBoxEntry* entryOf(dared::OTableTreeListBox& rTree, const char16_t* pText)
{
    // The first entry with this text in tree order is returned, whatever its level. In a tree with
    // several schemas a table name may occur more than once, and then a search from the schema is
    // needed.
    for (QvLBoxEntry* p = rTree.First(); p; p = rTree.Next(p))
        if (p->GetText() == pText)
            return p;
    return nullptr;
}

/** Checks or unchecks an entry as its check box does. */
void click(dared::OTableTreeListBox& rTree, const char16_t* pText, bool bCheck)
{
    // Setting the state of a box changes that entry alone. propagateCheckState carries it down to
    // the children and up to the parents, so a parent of checked and unchecked entries gets the
    // mixed state.
    QvLBoxEntry* pEntry = entryOf(rTree, pText);
    ASSERT_NE(nullptr, pEntry) << utf8(pText);
    rTree.SetCheckButtonState(pEntry, bCheck ? QV_BUTTON_CHECKED : QV_BUTTON_UNCHECKED);
    rTree.propagateCheckState(pEntry);
}

std::vector<std::string> filterOf(const rtl::Reference<dataaccess::ODataSource>& xSource)
{
    // The patterns in the order in which they are stored. Tests that do not care for the order
    // sort the copy.
    std::vector<std::string> aOut;
    for (const OUString& r : xSource->getSettings().TableFilter)
        aOut.push_back(utf8(r));
    return aOut;
}

/** An SQLite database written by sqlite3, reached through ODBC by a source name of its own. */
class TableFilterTest : public AdminItemsTest
{
protected:
    void SetUp() override
    {
        AdminItemsTest::SetUp();
        // The path is that of the Debian package on 64-bit PCs. It is checked first, as a wrong
        // path would otherwise show up much later as a failed connection.
        const char* const pDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
        ASSERT_TRUE(std::filesystem::exists(pDriver)) << "install libsqliteodbc";
        m_pOdbc = std::make_unique<quortest::TempDir>("tablefilter");
        const std::string aDb = m_pOdbc->file("shop.db");
        std::string aOut;
        // Three tables and a view. The view is there because the tree lists views beside tables
        // and the filter applies to both.
        ASSERT_EQ(0, quortest::run({"/usr/bin/sqlite3", aDb,
                                    "CREATE TABLE fruit (ID INTEGER); CREATE TABLE nokey (ID "
                                    "INTEGER); CREATE TABLE pairs (A INTEGER); CREATE VIEW cheap "
                                    "AS SELECT * FROM fruit;"},
                                   &aOut))
            << "install sqlite3: " << aOut;
        odbctest::OdbcConfig aConfig;
        aConfig.addDriver("SQLite3", pDriver);
        aConfig.addSource("tfshop", "SQLite3", {{"Database", aDb}});
        // Written for the process before any connection is made, so the source "tfshop" is known
        // to the driver manager in this test program without a change to the user's configuration.
        aConfig.writeForProcess();
    }
    orv::Any sourceOf(const rtl::Reference<dataaccess::ODatabaseDocument>& xDocument)
    {
        return orv::Any(
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xDocument.get())));
    }
    /** Opens the dialog, lets pAct change the tree, and presses OK. */
    short runDialog(const rtl::Reference<dataaccess::ODatabaseDocument>& xDocument,
                    std::vector<std::string>& rShown,
                    const std::function<void(dared::OTableTreeListBox&)>& rAct)
    {
        // A dialog is made for each run, and its constructor already connects and fills the tree.
        // rShown is taken before rAct runs, so it describes what the stored filter led to and not
        // the changes.
        dared::OTableSubscriptionDialog aDialog(nullptr, set(), s_xORB, m_pContext.get(),
                                                sourceOf(xDocument));
        rShown = describeTree(aDialog.page().tree());
        // A dialog that could not connect says so through stopped. Executing it returns at once
        // without showing anything, so no script may be queued, or it would be left for the next
        // dialog.
        if (aDialog.stopped())
            return aDialog.Execute();
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                rAct(aDialog.page().tree());
                // the dialog as it is shown, kept on request for a look
                const std::string aPng = m_pOdbc->file("tablefilter.png");
                EXPECT_TRUE(RenderWindowToPNG(rDialog, ou(aPng)));
                // With the variable set, the picture is copied to the given path before the
                // temporary folder goes. An earlier picture there is overwritten.
                if (const char* pKeep = std::getenv("QUOR_KEEP_PNG"))
                    std::filesystem::copy_file(aPng, pKeep,
                                               std::filesystem::copy_options::overwrite_existing);
                aDialog.okButton().Click();
            });
        return aDialog.Execute();
    }

    // The folder holds the database, the documents and the pictures of one test and is replaced
    // for the next.
    std::unique_ptr<quortest::TempDir> m_pOdbc;
};

} // namespace

// The page reads the stored filter into check marks, stores the marks as patterns in the
// document (read by python3-odf after unzip checked it), and the data source's connections
// then list only the checked tables.
TEST_F(TableFilterTest, TheMarksAreStoredAsTheFilterAndTheConnectionListsOnlyThem)
{
    // The stored filter names two existing tables and one that has gone. After a save with one
    // more table checked, the list holds exactly the checked names, so the name that has gone is
    // dropped.
    const std::string aFile = m_pOdbc->file("shop.odb");
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:odbc:tfshop";
    aSettings.TableFilter = {u"fruit", u"pairs", u"gone"};
    auto xDocument =
        dataaccess::ODatabaseDocument::createNew(s_xContext, quortest::fileUrlOf(aFile), aSettings);
    ASSERT_TRUE(xDocument.is());

    std::vector<std::string> aShown;
    EXPECT_EQ(RET_OK,
              runDialog(xDocument, aShown,
                        [](dared::OTableTreeListBox& rTree) { click(rTree, u"nokey", true); }));
    // the tree lists every object, whatever the filter lets through, and the stored marks
    ASSERT_EQ(5u, aShown.size());
    EXPECT_EQ((std::vector<std::string>{"cheap=0", "fruit=1", "nokey=0", "pairs=1"}),
              std::vector<std::string>(aShown.begin() + 1, aShown.end()));
    // The first entry stands for all objects, and its text is of no interest here. Two of four
    // entries are checked, so its state is the mixed one, 2.
    EXPECT_EQ("=2", aShown[0].substr(aShown[0].size() - 2)) << aShown[0];
    EXPECT_EQ((std::vector<std::string>{"fruit", "nokey", "pairs"}),
              filterOf(xDocument->getDataSource()));
    // The dialog lifts the type filter of the source while it lists the objects and has to restore
    // it, otherwise the change would be saved with the document.
    EXPECT_TRUE(xDocument->getDataSource()->getSettings().TableTypeFilter.empty())
        << "the type filter the page let through was not put back";

    // the database window's list: only the checked tables
    {
        // The filter works where the connection lists its tables: "cheap" exists in the database
        // and is not among the names.
        const orv::Reference<qdbc::XConnection> xConnection =
            xDocument->getDataSource()->getConnection({}, {});
        const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> xTables(xConnection,
                                                                             orv::QUERY_THROW);
        std::vector<std::string> aNames;
        for (const OUString& r : xTables->getTables()->getElementNames())
            aNames.push_back(utf8(r));
        std::sort(aNames.begin(), aNames.end());
        EXPECT_EQ((std::vector<std::string>{"fruit", "nokey", "pairs"}), aNames);
        xConnection->close();
    }

    xDocument->store();
    xDocument->close();
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"unzip", "-tq", aFile}, &aOut)) << "install unzip: " << aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\n"
                                "from odf.opendocument import load\n"
                                "from odf.namespaces import DBNS\n"
                                "doc = load(sys.argv[1])\n"
                                "def walk(n):\n"
                                "  if n.qname == (DBNS, 'table-filter-pattern'): print(str(n))\n"
                                "  for c in n.childNodes:\n"
                                "    if c.nodeType == c.ELEMENT_NODE: walk(c)\n"
                                "walk(doc.body)\n",
                                aFile},
                               &aOut))
        << "install python3-odf: " << aOut;
    EXPECT_EQ("fruit\nnokey\npairs\n", aOut);

    // read back when the dialog opens again; the all-objects entry stores "%", an entirely
    // unchecked tree an empty list
    struct Step
    {
        std::function<void(dared::OTableTreeListBox&)> act;
        std::vector<std::string> shown; // without the all-objects entry
        std::vector<std::string> stored;
    };
    // Each row starts from what the row before stored. Checking the first entry gives the single
    // pattern "%", which is read back as four checked entries. Taking fruit away turns the pattern
    // into the three names left. Taking those away gives an empty list, and an empty list is read
    // back as nothing checked and not as no restriction.
    const Step aSteps[] = {
        {[](dared::OTableTreeListBox& rTree) { rTree.checkEntryExplicitly(rTree.First()); },
         {"cheap=0", "fruit=1", "nokey=1", "pairs=1"},
         {"%"}},
        {[](dared::OTableTreeListBox& rTree) { click(rTree, u"fruit", false); },
         {"cheap=1", "fruit=1", "nokey=1", "pairs=1"},
         {"cheap", "nokey", "pairs"}},
        {[](dared::OTableTreeListBox& rTree)
         {
             for (const char16_t* p : {u"cheap", u"nokey", u"pairs"})
                 click(rTree, p, false);
         },
         {"cheap=1", "fruit=0", "nokey=1", "pairs=1"},
         {}},
        {[](dared::OTableTreeListBox&) {}, {"cheap=0", "fruit=0", "nokey=0", "pairs=0"}, {}},
    };
    for (const Step& rStep : aSteps)
    {
        // The distance from the start of the array is the number of the step in the output.
        SCOPED_TRACE(std::to_string(&rStep - aSteps));
        // The document is loaded from the file in each step, so the marks come from what was
        // stored and not from an object still in memory.
        xDocument = dataaccess::ODatabaseDocument::load(s_xContext, quortest::fileUrlOf(aFile));
        EXPECT_EQ(RET_OK, runDialog(xDocument, aShown, rStep.act));
        ASSERT_FALSE(aShown.empty());
        EXPECT_EQ(rStep.shown, std::vector<std::string>(aShown.begin() + 1, aShown.end()));
        EXPECT_EQ(rStep.stored, filterOf(xDocument->getDataSource()));
        xDocument->store();
        xDocument->close();
    }
}

// A source the driver cannot reach: the error is shown, the dialog does not open, the stored
// filter stays.
// The tables and views are listed in the order of the office's locale: a name in capitals
// takes its place among the others instead of coming first.
TEST_F(TableFilterTest, TheNamesAreListedInTheOrderOfTheLocale)
{
    // The two tables are added to the database the set-up made. "Zoo" begins with a capital on
    // purpose: by character codes it would stand before "apples".
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/sqlite3", m_pOdbc->file("shop.db"),
                                "CREATE TABLE Zoo (A INTEGER); CREATE TABLE apples (A INTEGER);"},
                               &aOut))
        << aOut;
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:odbc:tfshop";
    auto xDocument = dataaccess::ODatabaseDocument::createNew(
        s_xContext, quortest::fileUrlOf(m_pOdbc->file("order.odb")), aSettings);
    std::vector<std::string> aShown;
    EXPECT_EQ(RET_OK, runDialog(xDocument, aShown, [](dared::OTableTreeListBox&) {}));
    std::vector<std::string> aNames;
    // Starts at 1 to pass over the entry for all objects, and cuts each text at the equals sign,
    // as the states do not matter for the order.
    for (size_t i = 1; i < aShown.size(); ++i)
        aNames.push_back(aShown[i].substr(0, aShown[i].find('=')));
    EXPECT_EQ((std::vector<std::string>{"apples", "cheap", "fruit", "nokey", "pairs", "Zoo"}),
              aNames);
    xDocument->close();
}

// The source name is unknown to the driver manager. The error is shown while the dialog is being
// made, before runDialog looks at stopped, and the dialog itself is not shown.
TEST_F(TableFilterTest, ASourceThatCannotConnectShowsTheErrorAndNoDialog)
{
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:odbc:no-such-source";
    aSettings.TableFilter = {u"fruit"};
    auto xDocument = dataaccess::ODatabaseDocument::createNew(
        s_xContext, quortest::fileUrlOf(m_pOdbc->file("none.odb")), aSettings);
    std::string aMessage;
    DialogScript::Push(
        [&aMessage](Dialog& rBox)
        {
            // A dynamic_cast here, since the dialog shown might also be the table filter itself;
            // its title then goes into the failure message.
            auto* pBox = dynamic_cast<dared::OSQLMessageBox*>(&rBox);
            ASSERT_NE(nullptr, pBox) << utf8(rBox.GetText());
            aMessage = utf8(pBox->primaryText().GetText() + pBox->secondaryText().GetText());
            rBox.EndDialog(RET_OK);
        });
    std::vector<std::string> aShown;
    // The function passed in fails the test when it is called: with a stopped dialog runDialog
    // must not get as far as running it.
    EXPECT_EQ(RET_CANCEL, runDialog(xDocument, aShown, [](dared::OTableTreeListBox&) { FAIL(); }));
    EXPECT_TRUE(aShown.empty()) << aShown.size();
    // the message box only: the dialog itself does not show
    EXPECT_EQ(1u, DialogScript::GetShown().size());
    // the driver manager's own words
    EXPECT_NE(std::string::npos, aMessage.find("Data source name not found")) << aMessage;
    // Neither the filter nor the type filter has changed, although the dialog had begun its work
    // on the source before the connection failed.
    EXPECT_EQ((std::vector<std::string>{"fruit"}), filterOf(xDocument->getDataSource()));
    EXPECT_TRUE(xDocument->getDataSource()->getSettings().TableTypeFilter.empty());
    xDocument->close();
}

namespace
{
/** The same dialog over a PostgreSQL server the suite starts, reached through psqlODBC: its
    tables stand in schemas. */
class ServerTableFilterTest : public TableFilterTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base suite starts the office first, then the server is started and gets three tables
        // in one schema. psql is run only when the server is there, and its output becomes the
        // error text when it fails.
        TableFilterTest::SetUpTestSuite();
        s_pPostgres = std::make_unique<odbctest::PostgresServer>();
        s_sError = odbctest::startServerForOdbc(*s_pPostgres);
        std::string aOut;
        if (s_sError.empty() && !s_pPostgres->psql("quordb",
                                                   "CREATE TABLE public.fruit (id INTEGER); "
                                                   "CREATE TABLE public.nuts (id INTEGER); "
                                                   "CREATE TABLE public.seeds (id INTEGER);",
                                                   &aOut))
            s_sError = "PostgreSQL: " + aOut;
    }
    static void TearDownTestSuite()
    {
        // Stopped before the object is given up, and the office after it. The pointer may be empty
        // when the set-up did not get that far.
        if (s_pPostgres)
            s_pPostgres->stop();
        s_pPostgres.reset();
        TableFilterTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        // The base set-up writes the SQLite source, and this one adds those of the server. Both
        // are then known, and the tests of this suite use the server's.
        TableFilterTest::SetUp();
        ASSERT_EQ("", s_sError) << "the server could not start";
        odbctest::serverSources(s_pPostgres.get(), nullptr).writeForProcess();
    }
    /** A document on the server's source with the filter, its password given. */
    rtl::Reference<dataaccess::ODatabaseDocument> document(const char* pName,
                                                           std::vector<OUString> aFilter)
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:odbc:qpg";
        aSettings.User = ou(odbctest::testUser());
        aSettings.TableFilter = std::move(aFilter);
        auto xDocument = dataaccess::ODatabaseDocument::createNew(
            s_xContext, quortest::fileUrlOf(m_pOdbc->file(pName)), aSettings);
        // The password is put on the data source itself: the dialog connects by itself when it is
        // made, and no script is queued for a password request.
        xDocument->getDataSource()->setPropertyValue(u"Password",
                                                     orv::Any(ou(odbctest::testPassword())));
        return xDocument;
    }
    /** The entries under a schema: text=state, "*" for a wildcard. */
    static std::vector<std::string> schemaAndTables(dared::OTableTreeListBox& rTree,
                                                    const char16_t* pSchema)
    {
        // The schema is looked up by name and its children are listed below it. A schema that is
        // not in the tree gives a single line saying so, which fails a comparison with a readable
        // text.
        QvLBoxEntry* pEntry = entryOf(rTree, pSchema);
        if (!pEntry)
            return {"no schema " + utf8(pSchema)};
        std::vector<std::string> aOut{utf8(pSchema) + "=" +
                                      std::to_string(int(rTree.GetCheckButtonState(pEntry))) +
                                      (rTree.isEntryBold(pEntry) ? "*" : "")};
        // The states are written as the numbers of the enumeration; the caller builds its expected
        // texts from the same values, so their actual numbers play no part.
        for (size_t i = 0; i < pEntry->GetChildCount(); ++i)
            if (QvLBoxEntry* p = pEntry->GetChild(i))
                aOut.push_back(utf8(p->GetText()) + "=" +
                               std::to_string(int(rTree.GetCheckButtonState(p))));
        return aOut;
    }

    static inline std::unique_ptr<odbctest::PostgresServer> s_pPostgres;
    static inline std::string s_sError;
};
} // namespace

// psqlODBC puts the tables of the database (its catalog) under their schema. A schema checked
// by its own box is stored as one pattern for the schema, its tables checked one by one as one
// pattern each; read back, a schema pattern checks the schema and its tables, and patterns of
// schemas or tables that are gone check nothing. Cancelled, the filter stays.
TEST_F(ServerTableFilterTest, ASchemaCheckedWholeIsOnePatternAndGoneNamesCheckNothing)
{
    // Of the four patterns only the first fits: the second names a schema that has gone, the third
    // a table that has gone, and the fourth the table nuts in another database. nuts therefore has
    // to appear unchecked.
    auto xDocument = document("schemas.odb", {u"quordb.public.fruit", u"quordb.gone.%",
                                              u"quordb.public.gone", u"other.public.nuts"});
    const std::string aOn = std::to_string(int(QV_BUTTON_CHECKED));
    const std::string aOff = std::to_string(int(QV_BUTTON_UNCHECKED));
    const std::string aSome = std::to_string(int(QV_BUTTON_TRISTATE));
    // Reads the filter from the source each time it is called, so it shows the state after the
    // latest run. The order is taken out, as it is not what these steps are about.
    const auto sorted = [&xDocument]
    {
        std::vector<std::string> a = filterOf(xDocument->getDataSource());
        std::sort(a.begin(), a.end());
        return a;
    };
    struct Step
    {
        std::function<void(dared::OTableTreeListBox&)> act;
        std::vector<std::string> shown; // the schema and its tables as the dialog opened
        std::vector<std::string> stored;
    };
    // The second and the third step have the same three tables checked but store differently:
    // checked one by one they are three patterns, while the schema's own box gives
    // "quordb.public.%". The fourth step opens with that pattern, shown as a bold schema, and
    // taking seeds away breaks it up into the two tables left.
    const Step aSteps[] = {
        {[](dared::OTableTreeListBox&) {},
         {"public=" + aSome, "fruit=" + aOn, "nuts=" + aOff, "seeds=" + aOff},
         {"quordb.public.fruit"}},
        {[](dared::OTableTreeListBox& rTree)
         {
             click(rTree, u"nuts", true);
             click(rTree, u"seeds", true);
         },
         {"public=" + aSome, "fruit=" + aOn, "nuts=" + aOff, "seeds=" + aOff},
         {"quordb.public.fruit", "quordb.public.nuts", "quordb.public.seeds"}},
        {[](dared::OTableTreeListBox& rTree)
         { rTree.checkEntryExplicitly(entryOf(rTree, u"public")); },
         {"public=" + aOn, "fruit=" + aOn, "nuts=" + aOn, "seeds=" + aOn},
         {"quordb.public.%"}},
        {[](dared::OTableTreeListBox& rTree) { click(rTree, u"seeds", false); },
         {"public=" + aOn + "*", "fruit=" + aOn, "nuts=" + aOn, "seeds=" + aOn},
         {"quordb.public.fruit", "quordb.public.nuts"}},
    };
    for (const Step& rStep : aSteps)
    {
        SCOPED_TRACE(std::to_string(&rStep - aSteps));
        std::vector<std::string> aRead;
        std::vector<std::string> aShown;
        EXPECT_EQ(RET_OK, runDialog(xDocument, aShown,
                                    [&](dared::OTableTreeListBox& rTree)
                                    {
                                        // Read inside the script, where the dialog is at hand: the
                                        // full list that runDialog returns does not say which
                                        // tables belong to which schema.
                                        aRead = schemaAndTables(rTree, u"public");
                                        rStep.act(rTree);
                                    }));
        EXPECT_EQ(rStep.shown, aRead);
        EXPECT_EQ(rStep.stored, sorted());
    }

    // Cancelled, nothing changes.
    {
        dared::OTableSubscriptionDialog aDialog(nullptr, set(), s_xORB, m_pContext.get(),
                                                sourceOf(xDocument));
        ASSERT_FALSE(aDialog.stopped());
        // The tree can be changed before the dialog is shown. The change would be stored by OK;
        // Cancel drops it, and the type filter is restored in this case too.
        click(aDialog.page().tree(), u"seeds", true);
        DialogScript::PushResult(RET_CANCEL);
        EXPECT_EQ(RET_CANCEL, aDialog.Execute());
    }
    EXPECT_EQ((std::vector<std::string>{"quordb.public.fruit", "quordb.public.nuts"}), sorted());
    EXPECT_TRUE(xDocument->getDataSource()->getSettings().TableTypeFilter.empty());
    xDocument->close();
}

namespace
{
namespace dialogs = com::tav::quor::ui::dialogs;
namespace task = com::tav::quor::task;
namespace ucb = com::tav::quor::ucb;
using dared::OConnectionHelper;
using PathState = dared::OConnectionHelper::PathState;

/** A connection page made on the set, its controls read from it. */
std::unique_ptr<OConnectionHelper> connectionPage(QfxItemSet& rSet, const OUString& rURL)
{
    // The page takes its kind from the URL in the set, so the URL is put there before the page is
    // made. Activating the page afterwards fills the controls. An empty pointer comes back when
    // the page is of another class, and callers assert on it.
    rSet.Put(QfxStringItem(AdminItem::ConnectionUrl, rURL));
    std::unique_ptr<OConnectionHelper> pPage(
        dynamic_cast<OConnectionHelper*>(dared::createConnectionTabPage(nullptr, rSet)));
    if (pPage)
        pPage->ActivatePage(rSet);
    return pPage;
}

/** The folder picker a person works: each run gives the next folder, or cancels when none is
    left; the start folders it was given are kept. */
class ScriptedFolderPicker : public cppo::WeakImplHelper<dialogs::XFolderPicker>
{
public:
    explicit ScriptedFolderPicker(std::vector<OUString> aChoices) : m_aChoices(std::move(aChoices))
    {
    }
    void SAL_CALL setTitle(const OUString&) override {}
    // The start folder is noted at the moment of showing, not when it is set, so m_aStarts has one
    // entry for each time the picker was shown, the cancelled one included.
    sal_Int16 SAL_CALL execute() override
    {
        m_aStarts.push_back(m_aStart);
        // With no choice left the picker is cancelled. A page that shows it again and again after
        // a refusal comes to an end this way.
        if (m_nNext >= m_aChoices.size())
            return dialogs::ExecutableDialogResults::CANCEL;
        m_aChosen = m_aChoices[m_nNext++];
        return dialogs::ExecutableDialogResults::OK;
    }
    void SAL_CALL setStartDirectory(const OUString& r) override { m_aStart = r; }
    OUString SAL_CALL getStartDirectory() override { return m_aStart; }
    // Holds the folder of the last run that ended with OK. After a cancelled run it is still the
    // former one, so a caller has to look at the result of execute first.
    OUString SAL_CALL getDirectory() override { return m_aChosen; }
    void SAL_CALL setDescription(const OUString&) override {}

    // Read by the test after the page has worked with the picker, to see where each run began.
    std::vector<OUString> m_aStarts;

private:
    std::vector<OUString> m_aChoices;
    size_t m_nNext = 0;
    OUString m_aStart;
    OUString m_aChosen;
};

/** The office's factory, with the folder picker replaced by the test's. */
class PickerFactory : public cppo::WeakImplHelper<com::tav::quor::lang::XMultiServiceFactory>
{
public:
    // Stands between the page and the office's factory, answers for the folder picker itself and
    // passes other names on. Made with an empty picker, it behaves like an office in which that
    // service cannot be created.
    PickerFactory(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xOffice,
                  const orv::Reference<dialogs::XFolderPicker>& xPicker)
        : m_xOffice(xOffice), m_xPicker(xPicker)
    {
    }
    orv::Reference<orv::XInterface> SAL_CALL createInstance(const OUString& rName) override
    {
        if (rName == u"com.tav.quor.ui.dialogs.FolderPicker")
            return m_xPicker;
        return m_xOffice->createInstance(rName);
    }
    orv::Reference<orv::XInterface> SAL_CALL
    createInstanceWithArguments(const OUString& rName, const orv::Sequence<orv::Any>& r) override
    {
        // Passed on unchanged, so a picker asked for with arguments would be the office's own; the
        // replacement works for the plain creation used by the page.
        return m_xOffice->createInstanceWithArguments(rName, r);
    }
    orv::Sequence<OUString> SAL_CALL getAvailableServiceNames() override
    {
        return m_xOffice->getAvailableServiceNames();
    }

private:
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xOffice;
    orv::Reference<dialogs::XFolderPicker> m_xPicker;
};

class OneRequest : public cppo::WeakImplHelper<task::XInteractionRequest>
{
public:
    // A request that carries one value and offers no answers to choose from, which is enough for a
    // handler that looks at the request alone.
    explicit OneRequest(orv::Any aRequest) : m_aRequest(std::move(aRequest)) {}
    orv::Any SAL_CALL getRequest() override { return m_aRequest; }
    orv::Sequence<orv::Reference<task::XInteractionContinuation>>
        SAL_CALL getContinuations() override
    {
        return {};
    }

private:
    orv::Any m_aRequest;
};

class CountingHandler : public cppo::WeakImplHelper<task::XInteractionHandler>
{
public:
    // Counts and does not look at the request, so the test can tell whether a request was passed
    // on at all.
    void SAL_CALL handle(const orv::Reference<task::XInteractionRequest>&) override { ++m_nCalls; }
    int m_nCalls = 0;
};

} // namespace

// The table gives a stored URL, the text the field shows and what is read back. For kinds that
// stand for a file or folder the field shows a system path and reading turns it into a file URL;
// for other kinds the text goes through untouched.
TEST_F(AdminItemsTest, TheUrlIsShownAndReadBackAsItsKindWants)
{
    struct Case
    {
        const char16_t* pStored;
        const char16_t* pShown; // the text after the prefix
        const char16_t* pRead;  // readURL without the prefix
        bool bPrefixShown;
        bool bBrowse;
    };
    const Case aCases[] = {
        // file kinds: a file URL shown as its path, a typed path read as a file URL
        {u"qdbc:dbase:file:///data/my%20shop", u"/data/my shop", u"file:///data/my%20shop", false,
         true},
        {u"qdbc:flat:/data/texts", u"/data/texts", u"file:///data/texts", false, true},
        // a colon inside a path is no scheme
        {u"qdbc:dbase:/data/a:b", u"/data/a:b", u"file:///data/a:b", false, true},
        {u"qdbc:kolv:file:///data/sheet.ods", u"/data/sheet.ods", u"file:///data/sheet.ods", false,
         true},
        {u"qdbc:ado:access:PROVIDER=Microsoft.Jet.OLEDB.4.0;DATA SOURCE=file:///d/a.mdb",
         u"/d/a.mdb", u"file:///d/a.mdb", false, true},
        // other kinds keep the text as it is, file-like or not
        {u"qdbc:odbc:file:///not/a/path", u"file:///not/a/path", u"file:///not/a/path", false,
         true},
        {u"qdbc:mysql:jdbc:host:3306/shop", u"host:3306/shop", u"host:3306/shop", false, false},
        // only a JDBC URL shows its prefix
        {u"jdbc:mariadb://host/shop", u"mariadb://host/shop", u"mariadb://host/shop", true, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.pStored));
        // A page per URL, since the kind, and with it the prefix and the Browse button, is settled
        // when the page is made. For a path with "%20" the field shows a blank, and reading puts
        // the escape back.
        auto pPage = connectionPage(set(), c.pStored);
        ASSERT_TRUE(pPage);
        EXPECT_EQ(OUString(c.pShown), pPage->urlEdit().GetTextNoPrefix());
        EXPECT_EQ(OUString(c.pRead), pPage->readURL(false));
        // The prefix is worked out from the stored URL through the type collection, so
        // readURL(true) has to be that prefix followed by the text of readURL(false).
        const OUString aPrefix = m_aTypes.getDatasourcePrefix(m_aTypes.getType(c.pStored));
        EXPECT_EQ(aPrefix + c.pRead, pPage->readURL(true));
        ASSERT_NE(nullptr, pPage->urlEdit().GetPrefixWindow());
        EXPECT_EQ(c.bPrefixShown, pPage->urlEdit().GetPrefixWindow()->IsVisible());
        EXPECT_EQ(c.bBrowse, pPage->browseButton().IsVisible());
        // shown again without its prefix: the same text
        pPage->showURL(pPage->readURL(false));
        // Showing what was just read leaves the field as it was. Leaving the page and coming back
        // to it therefore does not change the URL step by step.
        EXPECT_EQ(OUString(c.pShown), pPage->urlEdit().GetTextNoPrefix());
    }
}

// The static helpers behind the page, without a page: whether a path exists, making a folder with
// its parents, and listing the entries of a folder.
TEST_F(AdminItemsTest, PathsAreProbedAndMissingFoldersMadeFromTheExistingParentDown)
{
    const std::string aFile = s_pDir->file("probe/sheet.ods");
    std::filesystem::create_directories(s_pDir->file("probe"));
    std::ofstream(aFile) << "x";
    struct Probe
    {
        std::string aUrl;
        bool bIsFile;
        PathState eState;
    };
    const std::string aFolderUrl = utf8(quortest::fileUrlOf(s_pDir->file("probe")));
    const std::string aFileUrl = utf8(quortest::fileUrlOf(aFile));
    // The question is always for a file or for a folder, and the other one does not count: an
    // existing file asked for as a folder is Missing. The third state is for folders, when the
    // content broker cannot tell; asked for as a file, the same URL is Missing.
    for (const Probe& c :
         {Probe{aFileUrl, true, PathState::Exists}, Probe{aFileUrl, false, PathState::Missing},
          Probe{aFolderUrl, false, PathState::Exists}, Probe{aFolderUrl, true, PathState::Missing},
          Probe{aFolderUrl + "/gone", true, PathState::Missing},
          Probe{aFolderUrl + "/gone", false, PathState::Missing},
          // what the content broker cannot open is unknown as a folder
          Probe{"http://example.org/gone", false, PathState::Unknown},
          Probe{"http://example.org/gone", true, PathState::Missing}})
    {
        SCOPED_TRACE(c.aUrl + (c.bIsFile ? " as file" : " as folder"));
        EXPECT_EQ(c.eState, OConnectionHelper::probePath(ou(c.aUrl), c.bIsFile));
    }
    struct Make
    {
        std::string aUrl;
        bool bMade;
    };
    // The first URL lacks three levels, and all of them are made; "/one/five/" then finds its
    // parent there and has a slash at its end; "six/.." is resolved, so that "seven" is made
    // beside it. With a file in the parent's place the result is false, and the file is left as it
    // is.
    for (const Make& c :
         {Make{aFolderUrl + "/one/two/three%20four", true}, Make{aFolderUrl + "/one/five/", true},
          Make{aFolderUrl + "/six/../seven", true},
          // a file where a parent folder should be, and a URL with no folder of its own
          Make{aFileUrl + "/inside", false}, Make{"http://example.org/a/b", false}})
    {
        SCOPED_TRACE(c.aUrl);
        EXPECT_EQ(c.bMade, OConnectionHelper::makeFolderPath(ou(c.aUrl)));
    }
    // The escape in the URL is a blank in the folder's name on disk.
    EXPECT_TRUE(std::filesystem::is_directory(s_pDir->file("probe/one/two/three four")));
    EXPECT_TRUE(std::filesystem::is_directory(s_pDir->file("probe/one/five")));
    EXPECT_TRUE(std::filesystem::is_directory(s_pDir->file("probe/seven")));
    EXPECT_TRUE(std::filesystem::is_regular_file(aFile));
    // Titles of a folder's documents and folders, and the Adabas databases: a config document
    // with a work folder of the same name.
    std::filesystem::create_directories(s_pDir->file("adabas/config"));
    // The two lists that have to be brought together: config holds the documents SHOP, shop and
    // NOWORK, wrk the folders SHOP and lonely. Only SHOP is in both; "shop" does not match as the
    // case counts, and the other two lack their counterpart.
    std::filesystem::create_directories(s_pDir->file("adabas/wrk/SHOP"));
    std::filesystem::create_directories(s_pDir->file("adabas/wrk/lonely"));
    for (const char* p : {"SHOP", "shop", "NOWORK"})
        std::ofstream(s_pDir->file(std::string("adabas/config/") + p)) << "x";
    const OUString aRoot = quortest::fileUrlOf(s_pDir->file("adabas"));
    EXPECT_EQ(
        (std::set<OUString>{u"SHOP", u"lonely"}),
        OConnectionHelper::listEntryTitles(aRoot + u"/wrk", OConnectionHelper::EntryKind::Folders));
    EXPECT_EQ((std::set<OUString>{u"SHOP"}), OConnectionHelper::collectAdabasNames(aRoot, aRoot));
    EXPECT_TRUE(OConnectionHelper::listEntryTitles(aRoot + u"/none",
                                                   OConnectionHelper::EntryKind::Documents)
                    .empty());
}

// acceptTypedURL is what runs when the field is left. A file that does not exist is refused with a
// message; a folder that does not exist leads to a question. After a refusal the field goes back
// to the last accepted text.
TEST_F(AdminItemsTest, LeavingTheUrlFieldChecksATypedFileOrFolder)
{
    const std::string aSheet = s_pDir->file("leave/sheet.ods");
    std::filesystem::create_directories(s_pDir->file("leave"));
    std::ofstream(aSheet) << "x";
    const std::string aGone = s_pDir->file("leave/gone.ods");
    struct Case
    {
        const char16_t* pPrefix;
        std::string aTyped;
        short nAnswer; // to the folder question; NONE when none is asked
        bool bAccepted;
        std::string aAfter; // the field's text afterwards
        const char* pBox;   // what the box said, empty for none
    };
    const std::string aOld = s_pDir->file("leave");
    const std::string aNew = s_pDir->file("leave/new/tables");
    // Not the value of an answer used in this table, so it can mark the rows in which no folder
    // question is expected.
    constexpr short NONE = -1;
    const Case aCases[] = {
        {u"qdbc:kolv:", aSheet, NONE, true, aSheet, ""},
        {u"qdbc:kolv:", aGone, NONE, false, aOld, "file"},
        {u"qdbc:kolv:", "", NONE, true, "", ""},
        {u"qdbc:dbase:", aNew, RET_NO, true, aNew, "folder"},
        {u"qdbc:dbase:", aNew, RET_CANCEL, false, aOld, "folder"},
        {u"qdbc:dbase:", aNew, RET_YES, true, aNew, "folder"},
        {u"qdbc:dbase:", aOld, NONE, true, aOld, ""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.pPrefix) + c.aTyped + " answer " + std::to_string(c.nAnswer));
        ModalScript::Reset();
        DialogScript::Reset();
        // Every row starts with the existing folder as the accepted value, also for the
        // spreadsheet kind. That is why a refused input is followed by aOld in the field.
        auto pPage = connectionPage(set(), c.pPrefix + quortest::fileUrlOf(aOld));
        ASSERT_TRUE(pPage);
        // A person enters the field, types and leaves it for the next control.
        Edit* pField = pPage->urlEdit().GetSubEdit();
        ASSERT_NE(nullptr, pField);
        pField->GrabFocus();
        // The text is set on the inner edit, behind the prefix, as typing would do it. SetText on
        // the outer field would take a whole URL and look for its prefix.
        pField->SetText(ou(c.aTyped));
        std::string aBox;
        // The two kinds of box are answered from different scripts: the folder question from
        // ModalScript, the message about a file from DialogScript. The latter is queued for rows
        // without any box too, and the reset at the end of the loop removes it if it was not used.
        if (c.nAnswer != NONE)
            ModalScript::PushAnswer(c.nAnswer);
        else
            DialogScript::Push(
                [&aBox](Dialog& rBox)
                {
                    aBox =
                        utf8(static_cast<dared::OSQLMessageBox&>(rBox).secondaryText().GetText());
                    rBox.EndDialog(RET_OK);
                });
        const bool bAccepted = pPage->acceptTypedURL();
        EXPECT_EQ(c.bAccepted, bAccepted);
        EXPECT_EQ(ou(c.aAfter), pPage->urlEdit().GetTextNoPrefix());
        const std::string aKind = c.pBox;
        EXPECT_EQ(aKind == "file" ? "The file \"" + aGone + "\" does not exist." : "", aBox);
        ASSERT_EQ(aKind == "folder" ? 1u : 0u, ModalScript::GetShown().size());
        if (aKind == "folder")
        {
            EXPECT_EQ(ou("The folder " + aNew + " does not exist. Should it be created?"),
                      ModalScript::GetShown()[0].aMessage);
        }
        // The folder is there after Yes and not after No, although both are accepted. A folder
        // that will be made later may be given.
        EXPECT_EQ(c.nAnswer == RET_YES, std::filesystem::is_directory(aNew));
        if (bAccepted) // a second leave of the same text asks nothing
        {
            // An accepted text is remembered, also one whose folder does not exist. Without that,
            // No would bring the same question each time the focus leaves the field. No answer is
            // queued here, so another question would have nothing to answer it.
            EXPECT_TRUE(pPage->acceptTypedURL());
        }
        // Three rows use the same new path and expect it not to exist when they begin.
        std::filesystem::remove_all(s_pDir->file("leave/new"));
        DialogScript::Reset();
    }
    // The focus leaving the field runs the check; a refused file keeps the event.
    ModalScript::Reset();
    auto pPage = connectionPage(set(), u"qdbc:kolv:" + quortest::fileUrlOf(aSheet));
    Edit* pField = pPage->urlEdit().GetSubEdit();
    pField->GrabFocus();
    pField->SetText(ou(aGone));
    DialogScript::PushResult(RET_OK);
    NotifyEvent aLeave(EVENT_LOSEFOCUS, pField);
    // The page sees the event before the field does. Returning 1 says that it is dealt with, so
    // the focus does not move on after a refused input.
    EXPECT_EQ(1, pPage->PreNotify(aLeave));
    EXPECT_EQ(ou(aSheet), pPage->urlEdit().GetTextNoPrefix());
    // After the refusal the page counts as not complete, although the field shows the former,
    // valid file again.
    EXPECT_FALSE(pPage->isPageComplete());
}

// confirmFolder asks whether to make the folder and, if that fails, whether to try again, as often
// as the user wants. It ends with the folder made or with the user giving up, and the page's
// completeness follows that result.
TEST_F(AdminItemsTest, AFolderThatCouldNotBeMadeIsRetriedUntilItIs)
{
    // A file stands where the folder's parent should be; the user removes it and retries.
    const std::string aBlocker = s_pDir->file("retry/blocker");
    std::filesystem::create_directories(s_pDir->file("retry"));
    std::ofstream(aBlocker) << "x";
    const std::string aWanted = aBlocker + "/tables";
    auto pPage = connectionPage(set(), u"qdbc:dbase:" + quortest::fileUrlOf(s_pDir->file("retry")));
    ASSERT_TRUE(pPage);
    int nRetries = 0;
    // The queued answer is for the first question, whether to make the folder. The handler set
    // below answers the boxes that come after it and, unlike a queued answer, can change something
    // on the disk in between.
    ModalScript::PushAnswer(RET_YES);
    ModalScript::SetHandler(
        [&](const ModalRecord& r)
        {
            EXPECT_EQ(ou("The folder " + aWanted + " could not be created."), r.aMessage);
            // The first failure is answered with Retry while the file still stands there, so it
            // fails again. At the second box the file is removed, and the retry after it succeeds,
            // which makes two boxes in all.
            if (++nRetries == 2)
                std::filesystem::remove(aBlocker);
            return short(RET_RETRY);
        });
    EXPECT_EQ(OConnectionHelper::FolderAccepted,
              pPage->confirmFolder(quortest::fileUrlOf(aWanted)));
    EXPECT_EQ(2, nRetries);
    EXPECT_TRUE(pPage->isPageComplete());
    EXPECT_TRUE(std::filesystem::is_directory(aWanted));
    // Given up: the page is not complete and the user stays in the field.
    ModalScript::Reset();
    // The folder made by the first part is taken away and the file is put back, so the second part
    // meets the same obstacle.
    std::filesystem::remove_all(s_pDir->file("retry"));
    std::filesystem::create_directories(s_pDir->file("retry"));
    std::ofstream(aBlocker) << "x";
    ModalScript::PushAnswer(RET_YES);
    ModalScript::PushAnswer(RET_CANCEL);
    // Yes to the question, then Cancel to the failure. The result differs from a refused question,
    // so the caller can offer the choice again.
    EXPECT_EQ(OConnectionHelper::FolderGaveUp, pPage->confirmFolder(quortest::fileUrlOf(aWanted)));
    EXPECT_FALSE(pPage->isPageComplete());
    EXPECT_FALSE(std::filesystem::exists(aWanted));
}

// The picker is shown again when the chosen folder does not exist and could not be made. It then
// begins at the folder just chosen, so the user can go on from there instead of starting anew.
TEST_F(AdminItemsTest, TheFolderPickerShowsAgainAfterAFolderThatWasNotMade)
{
    const std::string aBlocker = s_pDir->file("pick/blocker");
    std::filesystem::create_directories(s_pDir->file("pick/chosen one"));
    std::ofstream(aBlocker) << "x";
    const OUString aStart = quortest::fileUrlOf(s_pDir->file("pick"));
    const OUString aFailing = quortest::fileUrlOf(aBlocker + "/tables");
    const OUString aChosen = quortest::fileUrlOf(s_pDir->file("pick/chosen one"));
    // Two choices are queued: a folder under a file, which cannot be made, and one that exists.
    // Its name has a blank, which the field has to show as such.
    rtl::Reference<ScriptedFolderPicker> xPicker(new ScriptedFolderPicker({aFailing, aChosen}));
    auto pPage = connectionPage(set(), u"qdbc:flat:" + aStart);
    ASSERT_TRUE(pPage);
    // Replaces the service factory of the finished page. The page asks it for the picker when
    // Browse is clicked, so it can be exchanged again further down.
    pPage->attachServiceFactory(new PickerFactory(s_xORB, xPicker.get()));
    // make it? yes; it cannot be made: cancel, so the picker shows again
    ModalScript::PushAnswer(RET_YES);
    ModalScript::PushAnswer(RET_CANCEL);
    pPage->browseButton().Click();
    // Two runs: the first begins at the folder of the page's URL, the second at the folder that
    // failed. Both are handed to the picker as URLs.
    EXPECT_EQ((std::vector<OUString>{aStart, aFailing}), xPicker->m_aStarts);
    EXPECT_EQ(ou(s_pDir->file("pick/chosen one")), pPage->urlEdit().GetTextNoPrefix());
    EXPECT_TRUE(pPage->isPageComplete());
    // Cancelled: nothing changes.
    rtl::Reference<ScriptedFolderPicker> xNone(new ScriptedFolderPicker({}));
    pPage->attachServiceFactory(new PickerFactory(s_xORB, xNone.get()));
    pPage->browseButton().Click();
    // A picker without choices is cancelled at once, and the text accepted before stays.
    EXPECT_EQ(ou(s_pDir->file("pick/chosen one")), pPage->urlEdit().GetTextNoPrefix());
    // Without a picker the box names the service.
    ModalScript::Reset();
    // With no picker to be had, the click ends in a message naming the service. The boxes of the
    // first part are cleared above, so that one alone is counted.
    pPage->attachServiceFactory(new PickerFactory(s_xORB, {}));
    ModalScript::PushAnswer(RET_OK);
    pPage->browseButton().Click();
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_NE(-1,
              ModalScript::GetShown()[0].aMessage.indexOf(u"com.tav.quor.ui.dialogs.FolderPicker"));
    // A spreadsheet file is chosen in the file dialog of ours.
    auto pSheet = connectionPage(set(), u"qdbc:kolv:");
    qfx2::FileDialogHelper::PushScriptedChoice(ou(aBlocker));
    pSheet->browseButton().Click();
    // For a spreadsheet the file dialog is used and not the folder picker. The choice is a plain
    // path, shown as it is and read back as a file URL.
    EXPECT_EQ(ou(aBlocker), pSheet->urlEdit().GetTextNoPrefix());
    EXPECT_EQ(quortest::fileUrlOf(aBlocker), pSheet->readURL(false));
}

// The handler sits in front of another one. An I/O error saying that an object does not exist is
// noted and goes no further; other I/O errors and requests of another type are passed to the
// master and are not noted.
TEST(FilePickerInteractionHandler, AMissingObjectIsNotedAndOtherRequestsGoToTheMaster)
{
    struct Case
    {
        bool bIo;
        ucb::IOErrorCode eCode;
        bool bMissing;
        int nMasterCalls;
    };
    for (const Case& c : {Case{true, ucb::IOErrorCode_NOT_EXISTING, true, 0},
                          Case{true, ucb::IOErrorCode_ACCESS_DENIED, false, 1},
                          Case{false, ucb::IOErrorCode_NOT_EXISTING, false, 1}})
    {
        rtl::Reference<CountingHandler> xMaster(new CountingHandler);
        rtl::Reference<dared::OFilePickerInteractionHandler> xHandler(
            new dared::OFilePickerInteractionHandler(xMaster.get()));
        ucb::InteractiveIOException aIO;
        aIO.Code = c.eCode;
        // The third row sends a string, so its error code plays no part: the handler has to look
        // at the type of the request before it looks at a code.
        const orv::Any aRequest = c.bIo ? orv::Any(aIO) : orv::Any(OUString(u"something"));
        xHandler->handle(new OneRequest(aRequest));
        EXPECT_EQ(c.bMissing, xHandler->reportedMissing());
        EXPECT_EQ(c.nMasterCalls, xMaster->m_nCalls);
    }
    // without a master nothing is passed on, and nothing fails
    rtl::Reference<dared::OFilePickerInteractionHandler> xAlone(
        new dared::OFilePickerInteractionHandler({}));
    xAlone->handle(new OneRequest(orv::Any(OUString(u"x"))));
    EXPECT_FALSE(xAlone->reportedMissing());
}
namespace
{

/** The office's interaction handler as the probe asks the factory for it: it keeps the I/O
    error codes it is handed. */
class RecordingIoHandler : public cppo::WeakImplHelper<task::XInteractionHandler>
{
public:
    void SAL_CALL handle(const orv::Reference<task::XInteractionRequest>& xRequest) override
    {
        // Keeps the codes in the order they arrive; a request that is no I/O error is left out of
        // the list.
        ucb::InteractiveIOException aIO;
        if (xRequest->getRequest() >>= aIO)
            m_aCodes.push_back(aIO.Code);
    }
    std::vector<ucb::IOErrorCode> m_aCodes;
};

class HandlerFactory : public cppo::WeakImplHelper<com::tav::quor::lang::XMultiServiceFactory>
{
public:
    explicit HandlerFactory(const orv::Reference<task::XInteractionHandler>& xHandler)
        : m_xHandler(xHandler)
    {
    }
    orv::Reference<orv::XInterface> SAL_CALL createInstance(const OUString& rName) override
    {
        // Knows the interaction handler and returns null for anything else, so the probe gets
        // nothing from it but that service.
        return rName == u"com.tav.quor.task.InteractionHandler" ? m_xHandler : nullptr;
    }
    orv::Reference<orv::XInterface> SAL_CALL
    createInstanceWithArguments(const OUString& rName, const orv::Sequence<orv::Any>&) override
    {
        // The arguments are ignored and both ways of creating give the same object, whose list of
        // codes the test reads afterwards.
        return createInstance(rName);
    }
    orv::Sequence<OUString> SAL_CALL getAvailableServiceNames() override
    {
        return {OUString(u"com.tav.quor.task.InteractionHandler")};
    }

private:
    orv::Reference<task::XInteractionHandler> m_xHandler;
};

} // namespace

// The probe asks the content broker through the handler over the office's: a missing object is
// only noted, a path that cannot be examined is passed on and leaves a folder unknown.
TEST_F(AdminItemsTest, PathsAreProbedThroughTheHandlerOverTheOfficesOne)
{
    const std::string aRoot = s_pDir->file("handled");
    std::filesystem::create_directories(aRoot + "/there");
    std::ofstream(aRoot + "/file.txt") << "x";
    // A link that points at itself: following it does not end, so the system reports an error that
    // is not "does not exist". The name of 300 letters below is longer than the 255 bytes common
    // Linux file systems allow and gives another such error.
    std::filesystem::create_symlink("loop", aRoot + "/loop");
    const std::string aUrl = utf8(quortest::fileUrlOf(aRoot));
    const std::string aTooLong = aUrl + "/" + std::string(300, 'n');
    const auto G = ucb::IOErrorCode_GENERAL;
    struct Probe
    {
        std::string aUrl;
        bool bIsFile;
        PathState eState;
        std::vector<ucb::IOErrorCode> aPassedOn;
    };
    // The last column holds what reaches the office's handler. A path that does not exist reaches
    // it with nothing, as it is noted on the way; one that cannot be examined arrives as a general
    // error. For a folder that leaves the answer open, while a file that cannot be examined counts
    // as missing.
    for (const Probe& c : {Probe{aUrl + "/there", false, PathState::Exists, {}},
                           Probe{aUrl + "/file.txt", true, PathState::Exists, {}},
                           Probe{aUrl + "/gone", false, PathState::Missing, {}},
                           Probe{aUrl + "/gone", true, PathState::Missing, {}},
                           Probe{aUrl + "/loop", false, PathState::Unknown, {G}},
                           Probe{aUrl + "/loop", true, PathState::Missing, {G}},
                           Probe{aTooLong, false, PathState::Unknown, {G}}})
    {
        SCOPED_TRACE(c.aUrl + (c.bIsFile ? " as file" : " as folder"));
        // A recorder and a factory for each row, so the codes of one probe are not mixed with
        // those of another.
        const rtl::Reference<RecordingIoHandler> xOffice(new RecordingIoHandler);
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory> xFactory(
            new HandlerFactory(xOffice.get()));
        EXPECT_EQ(c.eState, OConnectionHelper::probePath(ou(c.aUrl), c.bIsFile, xFactory));
        EXPECT_EQ(c.aPassedOn, xOffice->m_aCodes);
    }
    // Without the office's handler the same answers.
    EXPECT_EQ(PathState::Unknown, OConnectionHelper::probePath(ou(aUrl + "/loop"), false));
    EXPECT_EQ(PathState::Missing, OConnectionHelper::probePath(ou(aUrl + "/gone"), false));
}

namespace
{

/** A one-sheet document written by python3-odf. */
void writeSheetByOdf(const std::string& rFile)
{
    std::string aOut;
    // The document is made by a library of its own so that it owes nothing to the office's own
    // writer. The sheet is called Stock and has one column with two text cells.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\n"
                                "from odf.opendocument import OpenDocumentSpreadsheet\n"
                                "from odf.table import Table, TableRow, TableCell\n"
                                "from odf.text import P\n"
                                "d = OpenDocumentSpreadsheet()\n"
                                "t = Table(name='Stock')\n"
                                "for v in ('item', 'bolt'):\n"
                                "  r = TableRow(); c = TableCell(valuetype='string')\n"
                                "  c.addElement(P(text=v)); r.addElement(c); t.addElement(r)\n"
                                "d.spreadsheet.addElement(t)\n"
                                "d.save(sys.argv[1])\n",
                                rFile},
                               &aOut))
        << "install python3-odf: " << aOut;
}

} // namespace

// Both kinds name a single file, checked when the step is left. An Access document gets its system
// path in the URL, a spreadsheet its file URL. No driver of this office opens either of them, so
// the document is made without a connection and trying one afterwards has to fail cleanly.
TEST_F(AdminItemsTest, TheWizardsAccessAndSpreadsheetStepsStoreTheirFileAndItsKind)
{
    const std::string aSheet = s_pDir->file("files/stock.ods");
    std::filesystem::create_directories(s_pDir->file("files"));
    writeSheetByOdf(aSheet);
    // The content does not matter: the wizard checks that the file exists and does not open it.
    for (const char* p : {"files/shop.mdb", "files/shop.accdb"})
        std::ofstream(s_pDir->file(p)) << "not really a database";
    struct Case
    {
        const char16_t* pKind;
        std::string aFile;
        const char16_t* pPrefix;
        bool bPassword; // a spreadsheet asks only whether a password is needed, on its step
    };
    const Case aCases[] = {
        {u"Spreadsheet", aSheet, u"qdbc:kolv:", true},
        {u"Microsoft Access", s_pDir->file("files/shop.mdb"),
         u"qdbc:ado:access:PROVIDER=Microsoft.Jet.OLEDB.4.0;DATA SOURCE=", false},
        {u"Microsoft Access 2007", s_pDir->file("files/shop.accdb"),
         u"qdbc:ado:access:Provider=Microsoft.ACE.OLEDB.12.0;DATA SOURCE=", false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.pKind));
        // The document is named after the kind, so the three cases write different files and the
        // question about replacing one does not come up.
        const std::string aOdb = s_pDir->file("files/" + utf8(c.pKind) + ".odb");
        const std::string aGone = s_pDir->file("files/gone");
        std::string aRefused;
        dared::ODbTypeWizDialogSetup aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
        const short nResult = runWizard(
            aWizard,
            [&](dared::ODbTypeWizDialogSetup& w)
            {
                w.connectExisting().Click();
                w.typeList().SelectEntry(OUString(c.pKind));
                w.nextButton().Click();
                ASSERT_EQ(dared::ODbTypeWizDialogSetup::Connection, w.currentStep());
                EXPECT_FALSE(w.nextButton().IsEnabled()) << "no file yet";
                EXPECT_EQ(c.bPassword, w.passwordRequired().IsVisible());
                // a file that is not there keeps the wizard on the step
                w.locationOfData().SetText(ou(aGone));
                // Queued before the click on Next, which shows the message about the file that
                // does not exist and returns after it has been closed.
                DialogScript::Push(
                    [&aRefused](Dialog& rBox)
                    {
                        aRefused = utf8(
                            static_cast<dared::OSQLMessageBox&>(rBox).secondaryText().GetText());
                        rBox.EndDialog(RET_OK);
                    });
                w.nextButton().Click();
                EXPECT_EQ(dared::ODbTypeWizDialogSetup::Connection, w.currentStep());
                // the file dialog of ours chooses the file
                ASSERT_TRUE(w.browseButton().IsVisible());
                // The file dialog hands over a URL, while the field shows the system path. Typing
                // the path and browsing to the file thus leave the same text.
                qfx2::FileDialogHelper::PushScriptedChoice(quortest::fileUrlOf(c.aFile));
                w.browseButton().Click();
                EXPECT_EQ(ou(c.aFile), w.locationOfData().GetText());
                if (c.bPassword)
                    w.passwordRequired().Check();
                // neither kind has a login step
                w.nextButton().Click();
                ASSERT_EQ(dared::ODbTypeWizDialogSetup::Final, w.currentStep());
                w.registerBox().Check(false);
                w.documentLocation().SetText(ou(aOdb));
            });
        ASSERT_EQ(RET_OK, nResult);
        EXPECT_EQ("The file \"" + aGone + "\" does not exist.", aRefused);
        // the data source's composed URL names an Access file by its system path
        const OUString aUrl =
            c.pPrefix + (c.bPassword ? quortest::fileUrlOf(c.aFile) : ou(c.aFile));
        // The first line is the URL. The whole text is kept, to be compared with a second reading
        // after the failed connection.
        const std::string aRead = readByOdf(aOdb);
        EXPECT_EQ(utf8(aUrl), aRead.substr(0, aRead.find('\n')));
        // Reopened: the kind and the password flag are there, and what no driver here opens
        // says so when connecting, the document left as it was.
        const auto xAgain =
            dataaccess::ODatabaseDocument::load(s_xContext, quortest::fileUrlOf(aOdb));
        ASSERT_TRUE(xAgain.is());
        const auto aSettings = xAgain->getDataSource()->getSettings();
        EXPECT_EQ(aUrl, aSettings.URL);
        EXPECT_EQ(c.bPassword, aSettings.IsPasswordRequired);
        try
        {
            // The password is passed, yet it is not what decides: the source fails earlier, since
            // the driver manager finds no driver for the URL. The message names the URL as it is
            // stored.
            xAgain->getDataSource()->getConnection(OUString(), OUString(u"secret"));
            ADD_FAILURE() << "no driver of this test opens the file";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_EQ(u"No driver accepts the URL \"" + aUrl + u"\"", e.Message);
        }
        xAgain->close();
        EXPECT_EQ(aRead, readByOdf(aOdb));
    }
}

namespace
{

/** The settings tests with a Java virtual machine that has the MariaDB JDBC driver on its
    class path; a suite of its own, so the machine is made with that path. */
class DriverClassTest : public AdminItemsTest
{
protected:
    static constexpr const char* JAR = "/usr/share/java/mariadb-java-client.jar";
    static void SetUpTestSuite()
    {
        // Set before the office is started, because the Java machine reads its class path when it
        // is made and cannot be given another one later in the process.
        setenv("QUOR_JAVA_CLASSPATH", JAR, 1);
        AdminItemsTest::SetUpTestSuite();
    }
};

} // namespace

// The same three classes are tried in the properties dialog and in the wizard, and both have to
// say the same. java.sql.DriverManager is no driver but is loaded all the same: the button tests
// whether the machine finds the class and not what the class can do.
TEST_F(DriverClassTest, TheClassTestSaysWhetherTheJdbcDriversMachineLoadsTheClass)
{
    ASSERT_TRUE(std::filesystem::exists(JAR)) << "install libmariadb-java";
    struct Case
    {
        const char16_t* pClass;
        const char16_t* pSaid;
    };
    const Case aCases[] = {
        {u"org.mariadb.jdbc.Driver", u"The JDBC driver was loaded successfully."},
        {u"java.sql.DriverManager", u"The JDBC driver was loaded successfully."},
        {u"org.example.NoSuchDriver", u"The JDBC driver could not be loaded."},
    };
    const auto xSource = makeSource(u"jdbc:mariadb://127.0.0.1/shop", {});
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.pClass));
        std::vector<OUString> aSaid;
        // Used for the message boxes of both dialogs. It writes into aSaid, which is declared
        // inside the loop and so holds the answers for one class.
        const auto record = [&aSaid](Dialog& rBox)
        {
            aSaid.push_back(static_cast<dared::OSQLMessageBox&>(rBox).primaryText().GetText());
            rBox.EndDialog(RET_OK);
        };
        // The connection page of the properties dialog.
        dared::freeAdminItemSet(m_aItems);
        m_aItems = dared::makeAdminItemSet(&m_aTypes);
        dared::ODbAdminDialog aDialog(nullptr, set(), s_xORB, m_pContext.get());
        aDialog.showDataSource(orv::Any(
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xSource.get()))));
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                PushButton* pTest = findChild<PushButton>(rDialog, OUString(u"Test ~Class"));
                ASSERT_NE(nullptr, pTest);
                Edit* pClass = nullptr;
                // the field in the button's row
                Window* pPage = pTest->GetParent();
                // The class field has no text to look for, so it is found by its place: the edit
                // at height 134, in the row of the test button. Moving that row on the page means
                // changing the number here.
                for (sal_uInt16 i = 0; i < pPage->GetChildCount(); ++i)
                    if (auto* pEdit = dynamic_cast<Edit*>(pPage->GetChild(i));
                        pEdit && pEdit->GetPosPixel().Y() == 134)
                        pClass = pEdit;
                ASSERT_NE(nullptr, pClass) << "the driver class field";
                pClass->SetText(OUString());
                // SetText does not call the handler that enables the button; Modify does, as
                // typing would. An empty field leaves the button off.
                pClass->Modify();
                EXPECT_FALSE(pTest->IsEnabled()) << "nothing to test";
                pClass->SetText(OUString(c.pClass));
                pClass->Modify();
                ASSERT_TRUE(pTest->IsEnabled());
                // Queued in the running script directly before the click that opens the message
                // box.
                DialogScript::Push(record);
                pTest->Click();
                rDialog.EndDialog(RET_CANCEL);
            });
        aDialog.Execute();
        // The wizard's MySQL step through JDBC.
        dared::ODbTypeWizDialogSetup aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
        DialogScript::Push(
            [&](Dialog&)
            {
                aWizard.connectExisting().Click();
                aWizard.typeList().SelectEntry(OUString(u"MySQL"));
                aWizard.nextButton().Click();
                aWizard.mySqlIntroPage().jdbcButton().Click();
                aWizard.nextButton().Click();
                // The wizard proposes a class for MySQL, and the field is then overwritten. The
                // button needs no Modify here, since the field was not empty before.
                EXPECT_EQ(u"com.mysql.jdbc.Driver", aWizard.driverClassEdit().GetText());
                ASSERT_TRUE(aWizard.testClassButton().IsVisible());
                aWizard.driverClassEdit().SetText(OUString(c.pClass));
                DialogScript::Push(record);
                aWizard.testClassButton().Click();
                aWizard.EndDialog(RET_CANCEL);
            });
        aWizard.Execute();
        // Two messages, the first from the dialog and the second from the wizard.
        EXPECT_EQ((std::vector<OUString>{c.pSaid, c.pSaid}), aSaid);
    }
}

// Two kinds whose Browse button offers names and not files: Thunderbird's profiles from
// profiles.ini, and Adabas databases from the folders that environment variables name. The
// variables are taken back when they have been used, as they hold for the whole process.
TEST_F(AdminItemsTest, TheProfilesAndTheAdabasDatabasesAreOfferedToChooseFrom)
{
    // Thunderbird's profiles from the profile list of a root the test names.
    const std::string aRoot = s_pDir->file("thunderbird");
    std::filesystem::create_directories(aRoot + "/a1.default");
    std::filesystem::create_directories(aRoot + "/b2.work");
    std::ofstream(aRoot + "/profiles.ini")
        << "[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=work\nIsRelative=1\n"
           "Path=b2.work\n\n[Profile1]\nName=home\nIsRelative=1\nPath=a1.default\nDefault=1\n";
    // the root is taken as it is: the list's name is appended to it
    setenv("MOZILLA_THUNDERBIRD_PROFILE_ROOT", (aRoot + "/").c_str(), 1);
    // The page is made without a profile in its URL, so the list has no current name to select and
    // falls back to the default profile.
    auto pPage = connectionPage(set(), u"qdbc:address:thunderbird:");
    ASSERT_TRUE(pPage);
    ASSERT_TRUE(pPage->browseButton().IsVisible());
    std::vector<OUString> aOffered;
    DialogScript::Push(
        [&aOffered](Dialog& rSelect)
        {
            auto& rList = static_cast<dared::ODatasourceSelectDialog&>(rSelect).list();
            // The entries come sorted by name, so "home" stands before "work" although it is the
            // second profile in the file. It is selected because the file marks it with Default=1.
            for (sal_uInt16 i = 0; i < rList.GetEntryCount(); ++i)
                aOffered.push_back(rList.GetEntry(i));
            // the default profile is chosen when nothing is typed
            EXPECT_EQ(u"home", rList.GetSelectEntry());
            rList.SelectEntry(OUString(u"work"));
            rSelect.EndDialog(RET_OK);
        });
    pPage->browseButton().Click();
    unsetenv("MOZILLA_THUNDERBIRD_PROFILE_ROOT");
    EXPECT_EQ((std::vector<OUString>{u"home", u"work"}), aOffered);
    EXPECT_EQ(u"work", pPage->urlEdit().GetTextNoPrefix());
    // The URL gets the name of the profile and not its folder, b2.work.
    EXPECT_EQ(u"qdbc:address:thunderbird:work", pPage->readURL(true));

    // Adabas: with only DBROOT set its databases serve for both roots.
    const std::string aAdabas = s_pDir->file("dbroot");
    std::filesystem::create_directories(aAdabas + "/config");
    std::filesystem::create_directories(aAdabas + "/wrk/SHOP");
    // SHOP has a config document and a work folder and is offered; GONE has the document alone and
    // is left out.
    std::ofstream(aAdabas + "/config/SHOP") << "x";
    std::ofstream(aAdabas + "/config/GONE") << "x";
    // Both are removed from the environment, so settings of the machine the test runs on cannot
    // have a say. DBROOT then has to serve for both places.
    unsetenv("DBWORK");
    unsetenv("DBCONFIG");
    setenv("DBROOT", aAdabas.c_str(), 1);
    auto pAdabas = connectionPage(set(), u"qdbc:adabas:");
    ASSERT_TRUE(pAdabas->browseButton().IsVisible());
    aOffered.clear();
    DialogScript::Push(
        [&aOffered](Dialog& rSelect)
        {
            auto& rList = static_cast<dared::ODatasourceSelectDialog&>(rSelect).list();
            for (sal_uInt16 i = 0; i < rList.GetEntryCount(); ++i)
                aOffered.push_back(rList.GetEntry(i));
            rList.SelectEntry(OUString(u"SHOP"));
            rSelect.EndDialog(RET_OK);
        });
    pAdabas->browseButton().Click();
    EXPECT_EQ((std::vector<OUString>{u"SHOP"}), aOffered);
    EXPECT_EQ(u"qdbc:adabas:SHOP", pAdabas->readURL(true));
    // Without DBROOT an error says so, whatever the other two say.
    unsetenv("DBROOT");
    setenv("DBWORK", aAdabas.c_str(), 1);
    setenv("DBCONFIG", aAdabas.c_str(), 1);
    ModalScript::PushAnswer(RET_OK);
    // DBWORK and DBCONFIG are set and point to usable folders, and still an error box comes, which
    // names DBROOT.
    pAdabas->browseButton().Click();
    unsetenv("DBWORK");
    unsetenv("DBCONFIG");
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ(u"ErrorBox", ModalScript::GetShown()[0].aKind);
    EXPECT_NE(-1, ModalScript::GetShown()[0].aMessage.indexOf(u"DBROOT"));
}

namespace
{

/** The states the wizard shows one after the other as Next is pressed, from the first. */
std::vector<sal_Int16> statesWalked(dared::ODbTypeWizDialogSetup& rWizard,
                                    const std::function<void(sal_Int16)>& rFill)
{
    // Starts with the state the wizard is in and adds each new one. The walk ends when a click on
    // Next no longer changes the state, which is the last page or a page that is not complete; the
    // caller sees the difference in the path returned.
    std::vector<sal_Int16> aStates = {rWizard.currentState()};
    // -1 is no state of the wizard, so the loop runs at least once. In each round rFill gets the
    // state before Next is clicked, and it is also called for the last one.
    for (sal_Int16 nWas = -1; nWas != rWizard.currentState();)
    {
        nWas = rWizard.currentState();
        rFill(nWas);
        rWizard.nextButton().Click();
        if (rWizard.currentState() != nWas)
            aStates.push_back(rWizard.currentState());
    }
    return aStates;
}

/** The user-defined drivers of the office's configuration: added, or all removed. */
class UserDrivers
{
public:
    explicit UserDrivers(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    {
        // Opens the node of the user-defined drivers for changes. Names are added to and removed
        // from m_xRoot, and nothing is stored until commitChanges is called on it.
        const orv::Reference<lang::XMultiServiceFactory> xProvider(
            xORB->createInstance(u"com.tav.quor.configuration.ConfigurationProvider"),
            orv::QUERY_THROW);
        const orv::Any aPath(beans::PropertyValue(
            u"nodepath", 0,
            orv::Any(OUString(u"/org.lumivex.Office.DataAccess/UserDefinedDriverSettings")),
            beans::PropertyState_DIRECT_VALUE));
        m_xRoot = xProvider->createInstanceWithArguments(
            OUString(u"com.tav.quor.configuration.ConfigurationUpdateAccess"),
            orv::Sequence<orv::Any>(&aPath, 1));
    }
    ~UserDrivers()
    {
        // Removes every driver of the node, not just those added through this object, and forgets
        // the kinds registered in the process. The names come as a list made beforehand, so
        // removing does not disturb the loop.
        const orv::Reference<container::XNameContainer> xSet(m_xRoot, orv::QUERY_THROW);
        for (const OUString& rName : xSet->getElementNames())
            xSet->removeByName(rName);
        orv::Reference<util::XChangesBatch>(m_xRoot, orv::QUERY_THROW)->commitChanges();
        dataaccess::ODsnTypeCollection::clearUserDriverTypes();
    }
    void add(const char16_t* pName, const char16_t* pPrefix, const char16_t* pDisplay)
    {
        // The node itself makes the new entry, with the fields its schema asks for. The fields are
        // filled first, then the entry is inserted under its name and the change is committed.
        const orv::Reference<orv::XInterface> xEntry =
            orv::Reference<lang::XSingleServiceFactory>(m_xRoot, orv::QUERY_THROW)
                ->createInstance();
        const orv::Reference<container::XNameReplace> xProps(xEntry, orv::QUERY_THROW);
        xProps->replaceByName(u"DriverDsnPrefix", orv::Any(OUString(pPrefix)));
        xProps->replaceByName(u"DriverTypeDisplayName", orv::Any(OUString(pDisplay)));
        orv::Reference<container::XNameContainer>(m_xRoot, orv::QUERY_THROW)
            ->insertByName(OUString(pName), orv::Any(xEntry));
        orv::Reference<util::XChangesBatch>(m_xRoot, orv::QUERY_THROW)->commitChanges();
    }

private:
    orv::Reference<orv::XInterface> m_xRoot;
};

} // namespace

// The path of a kind is the list of states it goes through, from the type selection, 0, to the
// last page, 16. pathOf is checked as a table first; the wizard is then walked for each kind it
// offers, and its roadmap has to show the same path.
TEST_F(AdminItemsTest, TheWizardsPathsFollowItsStateTableForEveryKind)
{
    using W = dared::ODbTypeWizDialogSetup;
    struct Case
    {
        dataaccess::DATASOURCE_TYPE eType;
        std::vector<sal_Int16> aPath;
    };
    // Reading a row: MySQL through JDBC has {0, 6, 7, 14, 16}: type, the choice of the way, the
    // server page, login and last page. Files such as dBASE and text go without the login step. An
    // unknown kind has the first state alone, so the wizard cannot go on with it.
    const Case aCases[] = {
        {dataaccess::DST_DBASE, {0, 1, 16}},
        {dataaccess::DST_FLAT, {0, 2, 16}},
        {dataaccess::DST_MSACCESS, {0, 3, 16}},
        {dataaccess::DST_MSACCESS_2007, {0, 3, 16}},
        {dataaccess::DST_LDAP, {0, 4, 14, 16}},
        {dataaccess::DST_ADABAS, {0, 5, 14, 16}},
        // every way to MySQL is chosen on its own step first
        {dataaccess::DST_MYSQL_JDBC, {0, 6, 7, 14, 16}},
        {dataaccess::DST_MYSQL_ODBC, {0, 6, 8, 14, 16}},
        {dataaccess::DST_ORACLE_JDBC, {0, 9, 14, 16}},
        {dataaccess::DST_JDBC, {0, 10, 14, 16}},
        {dataaccess::DST_ADO, {0, 11, 14, 16}},
        {dataaccess::DST_ODBC, {0, 12, 14, 16}},
        {dataaccess::DST_CALC, {0, 13, 16}},
        {dataaccess::DST_MYSQL_NATIVE, {0, 6, 18, 14, 16}},
        {dataaccess::DST_USERDEFINE1, {0, 17, 14, 16}},
        {dataaccess::DATASOURCE_TYPE(30), {0, 17, 14, 16}},
        // the desktop's address books name nothing more than their kind
        {dataaccess::DST_MOZILLA, {0, 16}},
        {dataaccess::DST_THUNDERBIRD, {0, 16}},
        {dataaccess::DST_OUTLOOK, {0, 16}},
        {dataaccess::DST_KAB, {0, 16}},
        // a new database
        {dataaccess::DST_EMBEDDED_HSQLDB, {0, 16}},
        // nothing to connect to
        {dataaccess::DST_UNKNOWN, {0}},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.aPath, W::pathOf(c.eType)) << "kind " << int(c.eType);

    // The wizard walks the path of each kind it offers, its roadmap naming the steps.
    W aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
    // The wizard starts with a new database chosen, which needs no step between the first and the
    // last.
    EXPECT_EQ((std::vector<sal_Int16>{0, 16}), aWizard.activePath()) << "a new database";
    EXPECT_TRUE(aWizard.finishButton().IsEnabled()) << "a new database is made at once";
    aWizard.connectExisting().Click();
    const std::vector<dataaccess::DATASOURCE_TYPE>& aOffered = aWizard.offered();
    ASSERT_EQ(aOffered.size(), aWizard.typeList().GetEntryCount());
    // Adabas D and ADO exactly where a driver takes their URLs
    const orv::Reference<com::tav::quor::qdbc::XDriverAccess> xDrivers(
        s_xORB->createInstance(OUString(u"com.tav.quor.qdbc.DriverManager")), orv::QUERY);
    for (auto eKind : {dataaccess::DST_ADABAS, dataaccess::DST_ADO})
    {
        // Whether these kinds are offered depends on the drivers that are installed, so the
        // expectation asks the driver manager and does not assume an answer.
        const bool bDriver =
            xDrivers.is() &&
            xDrivers->getDriverByURL(dataaccess::ODsnTypeCollection().getDatasourcePrefix(eKind))
                .is();
        EXPECT_EQ(bDriver ? 1 : 0, std::count(aOffered.begin(), aOffered.end(), eKind))
            << int(eKind);
    }
    // so are the desktop's address books; the address book driver reads Mozilla's and
    // Thunderbird's
    for (int n = dataaccess::DST_MOZILLA; n <= dataaccess::DST_MACAB; ++n)
    {
        // LDAP lies between the address books by its number but has pages of its own, and it is
        // offered on other terms.
        if (n == dataaccess::DST_LDAP)
            continue;
        const bool bDriver =
            xDrivers
                ->getDriverByURL(dataaccess::ODsnTypeCollection().getDatasourcePrefix(
                    dataaccess::DATASOURCE_TYPE(n)))
                .is();
        EXPECT_EQ(bDriver ? 1 : 0, std::count(aOffered.begin(), aOffered.end(), n)) << n;
    }
    for (auto eKind : {dataaccess::DST_MOZILLA, dataaccess::DST_THUNDERBIRD})
        EXPECT_EQ(1, std::count(aOffered.begin(), aOffered.end(), eKind)) << int(eKind);
    // an address book naming nothing more: the last step and Finish at once
    aWizard.typeList().SelectEntry(OUString(u"Thunderbird Address Book"));
    aWizard.typeList().Select();
    EXPECT_EQ((std::vector<sal_Int16>{0, 16}), aWizard.activePath());
    EXPECT_TRUE(aWizard.finishButton().IsEnabled());
    // Compare the other wizard, where an address book switches Next off: here the last page, with
    // the document's location, still follows.
    EXPECT_TRUE(aWizard.nextButton().IsEnabled());
    // MySQL is one entry; the way to it is the next step's choice
    EXPECT_EQ(1, std::count(aOffered.begin(), aOffered.end(), dataaccess::DST_MYSQL_JDBC));
    // The ODBC way and MySQL's own driver are not entries of their own. The list has the JDBC kind
    // standing for MySQL until the step after it settles the way.
    for (auto eWay : {dataaccess::DST_MYSQL_ODBC, dataaccess::DST_MYSQL_NATIVE})
        EXPECT_EQ(0, std::count(aOffered.begin(), aOffered.end(), eWay));
    EXPECT_EQ(u"LDAP Address Book", aWizard.typeList().GetEntry(aOffered.size() - 1));
    EXPECT_EQ(u"Spreadsheet", aWizard.typeList().GetEntry(aOffered.size() - 2));
    for (std::size_t i = 0; i < aOffered.size(); ++i)
    {
        SCOPED_TRACE(utf8(aWizard.typeList().GetEntry(sal_uInt16(i))));
        // The entry's position in the list is its position in aOffered, so the kind can be
        // compared with the one the wizard reports. Select runs the handler that works out the
        // path.
        aWizard.typeList().SelectEntryPos(sal_uInt16(i));
        aWizard.typeList().Select();
        const std::vector<sal_Int16> aPath = W::pathOf(aWizard.chosenType());
        EXPECT_EQ(aPath, aWizard.activePath());
        ASSERT_EQ(aPath.size(), aWizard.roadmap().size());
        // The entries are numbered from 1, whatever the numbers of the states are: state 16 in the
        // path {0, 1, 16} is shown as "3." and its name.
        for (std::size_t n = 0; n < aPath.size(); ++n)
            EXPECT_EQ(OUString::number(sal_Int32(n + 1)) + u". " + W::stateDisplayName(aPath[n]),
                      aWizard.roadmap()[n]->GetText());
        aWizard.nextButton().Click();
        ASSERT_EQ(aPath[1], aWizard.currentState());
        ASSERT_NE(nullptr, aWizard.currentPage());
        EXPECT_TRUE(aWizard.currentPage()->IsVisible());
        // the way to MySQL is always chosen: on to the page of that way
        const bool bIntro = aPath[1] == W::MySqlIntro;
        // MySQL has one page more before something has to be typed. One way is chosen from the
        // start, so Next is on at once; bIntro makes up for the extra step on the way back as
        // well.
        if (bIntro)
        {
            EXPECT_TRUE(aWizard.nextButton().IsEnabled());
            aWizard.nextButton().Click();
            ASSERT_EQ(aPath[2], aWizard.currentState());
        }
        // a URL page of a kind of its own shows that kind's help and heading
        if (auto* pUrl = dynamic_cast<dared::OWizardUrlPage*>(aWizard.currentPage());
            pUrl && aWizard.currentState() != W::UserDriverUrl)
        {
            EXPECT_TRUE(pUrl->helpText().IsVisible());
            EXPECT_TRUE(pUrl->headerText().IsVisible());
            EXPECT_FALSE(pUrl->headerText().GetText().isEmpty());
        }
        // nothing is typed yet: the step is not complete
        EXPECT_FALSE(aWizard.nextButton().IsEnabled());
        // Back to the first step, because the next kind can only be chosen there.
        aWizard.backButton().Click();
        if (bIntro)
            aWizard.backButton().Click();
        EXPECT_EQ(0, aWizard.currentState());
    }
    // A click on a step of the roadmap goes there: forward only as far as the pages let.
    const auto click = [&aWizard](std::size_t n)
    { aWizard.roadmap().at(n)->MouseButtonDown(MouseEvent()); };
    // A plus for an enabled step and a minus for a closed one, in order, so "++-" reads as the
    // last step being closed.
    const auto enabled = [&aWizard]
    {
        std::string aShown;
        for (const auto& p : aWizard.roadmap())
            aShown += p->IsEnabled() ? '+' : '-';
        return aShown;
    };
    aWizard.typeList().SelectEntry(OUString(u"dBASE"));
    aWizard.typeList().Select();
    ASSERT_EQ((std::vector<sal_Int16>{0, 1, 16}), aWizard.activePath());
    // the last step is closed until the folder is given
    EXPECT_EQ("++-", enabled());
    // The third step is closed, and the click on it changes nothing. The second click goes to the
    // folder page, where the third step is still closed as no folder was given.
    click(2);
    EXPECT_EQ(W::TypeSelection, aWizard.currentState());
    click(1);
    EXPECT_EQ(W::DbaseFolder, aWizard.currentState());
    EXPECT_EQ("++-", enabled());
    click(2);
    EXPECT_EQ(W::DbaseFolder, aWizard.currentState()) << "no folder yet";
    // as typed: the field tells the wizard
    aWizard.locationOfData().SetText(ou(s_pDir->path().string()));
    // SetText does not announce the change, and the roadmap would stay as it was. Modify runs the
    // handler, which opens the last step.
    aWizard.locationOfData().Modify();
    EXPECT_EQ("+++", enabled());
    click(2);
    EXPECT_EQ(W::FinalPage, aWizard.currentState());
    EXPECT_EQ(u"3. " + W::stateDisplayName(W::FinalPage), aWizard.roadmap()[2]->GetText());
    // Going back is possible over several steps at once, and the first page is shown again.
    click(0);
    EXPECT_EQ(W::TypeSelection, aWizard.currentState());
    EXPECT_TRUE(aWizard.typeList().IsVisible());
}

// The step at which the way to MySQL is chosen. Each way has a page and a URL prefix of its own,
// and the prefix in the output set has to follow the choice, also when it is changed again after
// another one was already written.
TEST_F(AdminItemsTest, TheMySqlStepsWayLeadsToItsPageAndWritesItsUrlPrefix)
{
    using W = dared::ODbTypeWizDialogSetup;
    W aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
    aWizard.connectExisting().Click();
    aWizard.typeList().SelectEntry(OUString(u"MySQL"));
    aWizard.typeList().Select();
    aWizard.nextButton().Click();
    ASSERT_EQ(W::MySqlIntro, aWizard.currentState());
    dared::OMySQLIntroPageSetup& rIntro = aWizard.mySqlIntroPage();
    EXPECT_TRUE(rIntro.IsVisible());
    // MySQL's own driver is offered only where a driver takes its URLs, and is then the first
    // choice; JDBC is elsewhere.
    const bool bNative = rIntro.nativeButton().IsVisible();
    EXPECT_EQ(bNative, rIntro.nativeButton().IsChecked());
    EXPECT_EQ(!bNative, rIntro.jdbcButton().IsChecked());
    struct Case
    {
        RadioButton* pWay;
        dataaccess::DATASOURCE_TYPE eType;
        sal_Int16 nState;
    };
    std::vector<Case> aCases = {
        {&rIntro.odbcButton(), dataaccess::DST_MYSQL_ODBC, W::MySqlOdbcSource},
        {&rIntro.jdbcButton(), dataaccess::DST_MYSQL_JDBC, W::MySqlJdbcServer},
    };
    // The way through MySQL's own driver can only be clicked where its button is shown.
    if (bNative)
        aCases.push_back(
            {&rIntro.nativeButton(), dataaccess::DST_MYSQL_NATIVE, W::MySqlNativeServer});
    // back to the first way: a prefix written before is replaced again
    aCases.push_back(aCases.front());
    const dataaccess::ODsnTypeCollection aTypes;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(int(c.eType));
        c.pWay->Click();
        // the roadmap follows the choice at once
        const std::vector<sal_Int16> aPath = {0, W::MySqlIntro, c.nState, 14, 16};
        EXPECT_EQ(aPath, aWizard.activePath());
        ASSERT_EQ(aPath.size(), aWizard.roadmap().size());
        EXPECT_EQ(u"3. " + W::stateDisplayName(c.nState), aWizard.roadmap()[2]->GetText());
        EXPECT_TRUE(aWizard.nextButton().IsEnabled());
        aWizard.nextButton().Click();
        ASSERT_EQ(c.nState, aWizard.currentState());
        // Read after Next, when the step has written its items. For every way the URL is the bare
        // prefix, with nothing of the way before it.
        const auto* pUrl =
            PtrCast<QfxStringItem>(&aWizard.outputSet()->Get(AdminItem::ConnectionUrl, true));
        ASSERT_NE(nullptr, pUrl);
        EXPECT_EQ(aTypes.getDatasourcePrefix(c.eType), pUrl->GetValue());
        EXPECT_EQ(c.eType, aWizard.dataSourceType(*aWizard.outputSet()));
        aWizard.backButton().Click();
        ASSERT_EQ(W::MySqlIntro, aWizard.currentState());
        EXPECT_TRUE(c.pWay->IsChecked()) << "the way chosen is kept on coming back";
    }
    // Typed for one way to the server, kept for the other.
    rIntro.jdbcButton().Click();
    aWizard.nextButton().Click();
    // Typed on the JDBC page, which is then left backwards. The page is kept with its content
    // while another way is looked at, so the host is still there when the user returns.
    aWizard.hostEdit().SetText(OUString(u"db.example"));
    aWizard.backButton().Click();
    rIntro.odbcButton().Click();
    aWizard.nextButton().Click();
    aWizard.backButton().Click();
    rIntro.jdbcButton().Click();
    aWizard.nextButton().Click();
    EXPECT_EQ(u"db.example", aWizard.hostEdit().GetText());
}

// The page is used by itself, without the wizard. The box for the table wizard can be used only
// while the document is to be opened, and not at all once the wizard has said that no tables can
// be made.
TEST_F(AdminItemsTest, TheLastPagesTableWizardBoxFollowsItsOpenBoxWhereTablesCanBeMade)
{
    dared::OFinalDBPageSetup aPage(nullptr, set());
    aPage.ActivatePage(set());
    EXPECT_TRUE(aPage.isOpenWanted());
    EXPECT_TRUE(aPage.isRegistrationWanted());
    EXPECT_TRUE(aPage.tableWizardBox().IsEnabled());
    // no
    aPage.openBox().Click(); // unchecked
    EXPECT_FALSE(aPage.isOpenWanted());
    EXPECT_FALSE(aPage.tableWizardBox().IsEnabled());
    aPage.openBox().Click();
    EXPECT_TRUE(aPage.tableWizardBox().IsEnabled());
    aPage.tableWizardBox().Click();
    EXPECT_TRUE(aPage.isTableWizardWanted());
    // where no table wizard can follow, the box stays off whatever the open box does
    aPage.enableTableWizardOption(false);
    // The box is still checked, but the answer is no: isTableWizardWanted takes into account that
    // the option was switched off.
    EXPECT_FALSE(aPage.isTableWizardWanted());
    // The first click checks or unchecks the box and the second brings it back. Had the handler of
    // the open box enabled the other one without asking, it would be enabled now.
    aPage.openBox().Click();
    aPage.openBox().Click();
    EXPECT_FALSE(aPage.tableWizardBox().IsEnabled());
    aPage.noRegisterButton().Click();
    EXPECT_FALSE(aPage.isRegistrationWanted());
    EXPECT_TRUE(aPage.FillItemSet(set())) << "the page writes nothing and may be left";
}

// Three pages are used directly on the fixture's set. Each is in a block of its own and reads the
// items when it is activated, so the items put before it are its starting point.
TEST_F(AdminItemsTest, TheLoginLdapAndNativeServerPagesWriteOnlyWhatChanged)
{
    // A new user name drops the password given for the old one; the same name keeps it.
    set().Put(QfxStringItem(AdminItem::User, OUString(u"anna")));
    set().Put(QfxStringItem(AdminItem::Password, OUString(u"secret")));
    {
        dared::OAuthentificationPageSetup aLogin(nullptr, set());
        aLogin.ActivatePage(set());
        EXPECT_EQ(u"anna", aLogin.userEdit().GetText());
        // Filled without a change the page reports false and the password stays. With another name
        // the password is emptied, since it belonged to the old user.
        EXPECT_FALSE(aLogin.FillItemSet(set()));
        EXPECT_EQ(u"secret", textOf(set(), AdminItem::Password));
        aLogin.userEdit().SetText(OUString(u"bert"));
        EXPECT_TRUE(aLogin.FillItemSet(set()));
        EXPECT_EQ(u"bert", textOf(set(), AdminItem::User));
        EXPECT_EQ(u"", textOf(set(), AdminItem::Password));
    }
    // LDAP: the SSL box alone leaves the URL; the host makes it.
    set().Put(QfxStringItem(AdminItem::ConnectionUrl, OUString(u"qdbc:address:ldap:")));
    {
        dared::OLDAPConnectionPageSetup aLdap(nullptr, set());
        aLdap.ActivatePage(set());
        EXPECT_EQ(389, aLdap.portField().GetValue());
        aLdap.useSslBox().Check();
        // true because the box has changed; the URL item is not rewritten for that, as no host is
        // there to put into it.
        EXPECT_TRUE(aLdap.FillItemSet(set()));
        EXPECT_EQ(u"qdbc:address:ldap:", textOf(set(), AdminItem::ConnectionUrl));
        EXPECT_TRUE(static_cast<const QfxBoolItem&>(set().Get(AdminItem::UseSSL)).GetValue());
        // Activating the page again makes the checked box part of the saved state, so the next
        // FillItemSet has the host as its only change.
        aLdap.ActivatePage(set());
        aLdap.hostEdit().SetText(OUString(u"ldap.example"));
        EXPECT_TRUE(aLdap.FillItemSet(set()));
        EXPECT_EQ(u"qdbc:address:ldap:ldap.example", textOf(set(), AdminItem::ConnectionUrl));
        // The host is not enough to leave the step: LDAP needs the base DN as well, as the walk
        // through the wizard with a real server shows.
        EXPECT_FALSE(aLdap.completeness()) << "no base DN yet";
    }
    // MySQL's own driver: no driver class, the socket instead.
    set().Put(QfxStringItem(AdminItem::ConnectionUrl, OUString(u"qdbc:mysqlc:")));
    {
        // The same page class serves several kinds, and the argument says which. For this one the
        // fields for a driver class are left out and the one for a socket appears.
        dared::OGeneralSpecialJDBCConnectionPageSetup aNative(
            nullptr, set(), dared::OGeneralSpecialJDBCConnectionPageSetup::Kind::MySqlNative);
        aNative.ActivatePage(set());
        EXPECT_FALSE(aNative.hasDriverControls());
        EXPECT_FALSE(aNative.driverClassEdit().IsVisible());
        EXPECT_TRUE(aNative.socketEdit().IsVisible());
        aNative.databaseEdit().SetText(OUString(u"shop"));
        aNative.hostEdit().SetText(OUString(u"localhost"));
        EXPECT_TRUE(aNative.completeness()) << "a driver class is not needed";
        aNative.socketEdit().SetText(OUString(u"/run/mysqld/mysqld.sock"));
        EXPECT_TRUE(aNative.FillItemSet(set()));
        EXPECT_EQ(u"/run/mysqld/mysqld.sock", textOf(set(), AdminItem::LocalSocket));
        EXPECT_EQ(u"shop", textOf(set(), AdminItem::DatabaseName));
        // The URL item, the host, the port and the name of the database are items of their own,
        // and composing brings them together. The port is the default, 3306; the socket stays out
        // of the URL.
        EXPECT_EQ(u"qdbc:mysqlc:localhost:3306/shop",
                  ODataSourceSettingsHelper::composeConnectionUrl(set()));
    }
}

// Opening an existing document is the third choice on the first page. It makes no document: the
// wizard ends as cancelled and only names the file, which the caller then opens.
TEST_F(AdminItemsTest, AnExistingDocumentChosenToOpenEndsTheWizardAsCancelled)
{
    using W = dared::ODbTypeWizDialogSetup;
    const OUString aUrl = quortest::fileUrlOf(s_pDir->file("chosen.odb"));
    W aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
    EXPECT_FALSE(aWizard.openButton().IsEnabled()) << "a new database is the first choice";
    DialogScript::Push(
        [&](Dialog&)
        {
            aWizard.openExisting().Click();
            // With this choice nothing follows the first step, and the list of kinds and Next are
            // off. Finish depends on whether a document has been named already.
            EXPECT_EQ((std::vector<sal_Int16>{0}), aWizard.activePath());
            EXPECT_TRUE(aWizard.openButton().IsEnabled());
            EXPECT_FALSE(aWizard.typeList().IsEnabled());
            EXPECT_FALSE(aWizard.nextButton().IsEnabled());
            EXPECT_EQ(!aWizard.chosenDocument().isEmpty(), aWizard.finishButton().IsEnabled());
            // the file dialog cancelled: nothing chosen, the wizard stays
            qfx2::FileDialogHelper::PushScriptedCancel();
            // The file dialog gives no choice, so nothing has changed and the wizard is still
            // running.
            aWizard.openButton().Click();
            EXPECT_TRUE(aWizard.IsInExecute());
            EXPECT_TRUE(aWizard.documentToOpen().isEmpty());
            // a file of another kind: said so, and the choice becomes connecting to a database
            const std::string aSheet = s_pDir->file("prices.ods");
            qfx2::FileDialogHelper::PushScriptedChoice(ou(aSheet));
            ModalScript::Reset();
            ModalScript::PushAnswer(RET_OK);
            // The chosen file is no database document. After the message the first page stands on
            // connecting to an existing database, where such a file could be used as a source, and
            // its controls are enabled accordingly.
            aWizard.openButton().Click();
            EXPECT_TRUE(aWizard.IsInExecute());
            EXPECT_TRUE(aWizard.documentToOpen().isEmpty());
            ASSERT_EQ(1u, ModalScript::GetShown().size());
            EXPECT_EQ(u"InfoBox", ModalScript::GetShown()[0].aKind);
            EXPECT_NE(-1, ModalScript::GetShown()[0].aMessage.indexOf(ou(aSheet)));
            ModalScript::Reset();
            EXPECT_TRUE(aWizard.connectExisting().IsChecked());
            EXPECT_FALSE(aWizard.openExisting().IsChecked());
            EXPECT_TRUE(aWizard.typeList().IsEnabled());
            EXPECT_FALSE(aWizard.openButton().IsEnabled());
            EXPECT_TRUE(aWizard.nextButton().IsEnabled());
            // More than one state again: connecting has further steps.
            EXPECT_LT(1u, aWizard.activePath().size());
            aWizard.openExisting().Click();
            // a document chosen there is opened at once
            qfx2::FileDialogHelper::PushScriptedChoice(aUrl);
            // With a database document the click ends the wizard, so the script needs no Finish
            // and nothing may follow it here.
            aWizard.openButton().Click();
        });
    EXPECT_EQ(RET_CANCEL, aWizard.Execute()) << "the caller makes no new document";
    // documentToOpen is the file to be opened, while documentUrl, the address of a newly made
    // document, stays empty. A caller tells the two outcomes apart by these.
    EXPECT_EQ(aUrl, aWizard.documentToOpen());
    EXPECT_EQ(aUrl, aWizard.chosenDocument());
    EXPECT_TRUE(aWizard.documentUrl().isEmpty());
}

namespace
{

/** The desktop as far as the wizard's loader uses it: what it was asked to load, and who
    listens for the office's end. */
/** The desktop and its task creator: the frames it makes are itself, their loads recorded. */
class RecordingDesktop : public cppo::WeakImplHelper<com::tav::quor::frame::XDesktop,
                                                     com::tav::quor::frame::XComponentLoader,
                                                     com::tav::quor::lang::XSingleServiceFactory>
{
public:
    // The creator of frames returns the object itself, so a load into a new frame arrives in
    // loadComponentFromURL below just as a load on the desktop would.
    orv::Reference<orv::XInterface> createInstance() override
    {
        return static_cast<cppo::OWeakObject*>(this);
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const orv::Sequence<orv::Any>&) override
    {
        return createInstance();
    }
    bool terminate() override { return false; }
    void addTerminateListener(
        const orv::Reference<com::tav::quor::frame::XTerminateListener>& x) override
    {
        // Those listening for the end of the office are kept in a static list, where the test
        // finds them and can ask them itself.
        s_aListeners.push_back(x);
    }
    void removeTerminateListener(
        const orv::Reference<com::tav::quor::frame::XTerminateListener>& x) override
    {
        std::erase(s_aListeners, x);
    }
    orv::Reference<com::tav::quor::lang::XComponent> getCurrentComponent() override { return {}; }
    orv::Reference<com::tav::quor::lang::XComponent>
    loadComponentFromURL(const OUString& rURL, const OUString& rTarget, sal_Int32 nFlags,
                         const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        // A load becomes one line of text: URL, target, flags, then each argument as name=value.
        // Small numbers and texts are written out; for other values the line says whether there
        // was an object or nothing.
        std::string aLoad = utf8(rURL) + " " + utf8(rTarget) + " " + std::to_string(nFlags);
        for (const beans::PropertyValue& r : rArgs)
        {
            sal_Int16 nMode = 0;
            OUString aText;
            aLoad += " " + utf8(r.Name) + "=" +
                     ((r.Value >>= nMode)   ? std::to_string(nMode)
                      : (r.Value >>= aText) ? utf8(aText)
                                            : std::string(r.Value.hasValue() ? "object" : "void"));
        }
        s_aLoads.push_back(aLoad);
        return {};
    }
    // Static because the office makes the desktop through a factory, perhaps more than once, and
    // the test has no pointer to it. The lists outlast the objects, so a test has to empty them
    // itself.
    static inline std::vector<std::string> s_aLoads;
    static inline std::vector<orv::Reference<com::tav::quor::frame::XTerminateListener>>
        s_aListeners;
};

} // namespace

// The wizard as the service the office starts by name. The document is not opened while the wizard
// is still on the stack but from a posted event, and until that has run a listener keeps the
// office from ending.
TEST_F(AdminItemsTest, TheWizardServiceOpensAnExistingDocumentOnceItHasGone)
{
    const orv::Reference<com::tav::quor::container::XSet> xServices(s_xContext->getServiceManager(),
                                                                    orv::QUERY_THROW);
    // One factory under two service names: the desktop and the creator of task frames. It is put
    // into the running service manager and has to be taken out at the end, as the office is shared
    // by the suite.
    const orv::Any aFactory(cppo::createSingleComponentFactory(
        [](const orv::Reference<orv::XComponentContext>&) -> orv::Reference<orv::XInterface>
        { return static_cast<cppo::OWeakObject*>(new RecordingDesktop); },
        u"com.tav.quor.comp.test.RecordingDesktop",
        {OUString(u"com.tav.quor.frame.Desktop"), OUString(u"com.tav.quor.frame.TaskCreator")}));
    xServices->insert(aFactory);
    RecordingDesktop::s_aLoads.clear();
    const OUString aUrl = quortest::fileUrlOf(s_pDir->file("existing.odb"));
    // Each document opens in its database window, in a task frame of its own.
    const auto windowOf = [](const OUString& rUrl)
    {
        // The text that RecordingDesktop writes for a document: its database window in the frame
        // itself, with the document's URL, an interaction handler and the macro mode as arguments.
        return ".component:DB/Application _self 0 URL=" + utf8(rUrl) +
               " InteractionHandler=object MacroExecutionMode=3";
    };
    const orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog> xWizard(
        s_xORB->createInstance(u"com.tav.quor.qdb.DatabaseWizardDialog"), orv::QUERY);
    ASSERT_TRUE(xWizard.is());
    DialogScript::Push(
        [&aUrl](Dialog& rShown)
        {
            // The dialog shown is the wizard made by the service, to which the test has no other
            // access. The cast is to a reference and throws if another dialog is shown.
            auto& rWizard = dynamic_cast<dared::ODbTypeWizDialogSetup&>(rShown);
            rWizard.openExisting().Click();
            qfx2::FileDialogHelper::PushScriptedChoice(aUrl);
            rWizard.openButton().Click();
        });
    // The user chose an existing document, so the service reports Cancel, and yet there is
    // something to open.
    EXPECT_EQ(com::tav::quor::ui::dialogs::ExecutableDialogResults::CANCEL, xWizard->execute());
    // Not yet: the document opens from a posted event, and the office may not end before.
    EXPECT_TRUE(RecordingDesktop::s_aLoads.empty());
    ASSERT_EQ(1u, RecordingDesktop::s_aListeners.size());
    EXPECT_THROW(
        RecordingDesktop::s_aListeners[0]->queryTermination(com::tav::quor::lang::EventObject()),
        com::tav::quor::frame::TerminationVetoException);
    // Runs the posted event. The load is recorded after it, and the listener has gone, so it no
    // longer stands in the way of the office's end.
    Application::ProcessPending();
    EXPECT_EQ(std::vector<std::string>{windowOf(aUrl)}, RecordingDesktop::s_aLoads);
    EXPECT_TRUE(RecordingDesktop::s_aListeners.empty()) << "the office may end again";
    // A wizard that was cancelled opens nothing.
    DialogScript::PushResult(RET_CANCEL);
    xWizard->execute();
    // The same service object is executed again. The number of loads stays at one, so the document
    // of the first run is not opened a second time.
    Application::ProcessPending();
    EXPECT_EQ(1u, RecordingDesktop::s_aLoads.size());
    // One that made a new document opens it the same way while its "open" box is ticked.
    for (const bool bOpen : {true, false})
    {
        SCOPED_TRACE(bOpen ? "open" : "do not open");
        const std::string aMade = s_pDir->file(bOpen ? "made-open.odb" : "made-closed.odb");
        DialogScript::Push(
            [&aMade, bOpen](Dialog& rShown)
            {
                auto& rWizard = dynamic_cast<dared::ODbTypeWizDialogSetup&>(rShown);
                rWizard.nextButton().Click();
                rWizard.registerBox().Check(false);
                // The box decides alone whether the new document is opened. It is made in both
                // cases, which the check for the file below confirms.
                rWizard.openBox().Check(bOpen);
                rWizard.documentLocation().SetText(ou(aMade));
                rWizard.finishButton().Click();
            });
        RecordingDesktop::s_aLoads.clear();
        EXPECT_EQ(com::tav::quor::ui::dialogs::ExecutableDialogResults::OK, xWizard->execute());
        Application::ProcessPending();
        EXPECT_TRUE(std::filesystem::is_regular_file(aMade));
        EXPECT_EQ(bOpen ? std::vector<std::string>{windowOf(quortest::fileUrlOf(aMade))}
                        : std::vector<std::string>(),
                  RecordingDesktop::s_aLoads);
    }
    // no
    xServices->remove(aFactory);
}

// For five kinds the wizard is walked to its end, with the fields of each page filled by a
// function that gets the number of the state. The path walked, the stored URL, the driver class,
// the login and the registration are all compared, in the file as well as in the reloaded
// document.
TEST_F(AdminItemsTest, EachKindsPagesWriteItsUrlDriverClassAndLoginIntoTheDocument)
{
    using W = dared::ODbTypeWizDialogSetup;
    UserDrivers aDrivers(s_xORB);
    // Added to the configuration before the wizards are made, so that the kind is among those they
    // offer. aDrivers takes it out again at the end of the test.
    aDrivers.add(u"mine", u"qdbc:mine:", u"My Driver");
    struct Case
    {
        const char16_t* pKind;
        std::vector<sal_Int16> aPath;
        std::function<void(W&, sal_Int16)> aFill;
        const char* pUrl;
        const char* pDriverClass; // nullptr: none stored
        const char16_t* pUser;
        bool bPassword;
        bool bRegister;
        bool bOpen;
    };
    // Fills the login page; the kinds whose user is empty in the table skip it and leave the page
    // as it is.
    const auto login = [](W& w, const char16_t* pUser, bool bPassword)
    {
        w.userEdit().SetText(OUString(pUser));
        w.passwordRequired().Check(bPassword);
    };
    const Case aCases[] = {
        {u"JDBC",
         {0, 10, 14, 16},
         [&](W& w, sal_Int16 n)
         {
             if (n == 10)
             {
                 w.locationOfData().SetText(OUString(u"mariadb://db.example/shop"));
                 // The URL is given, but a JDBC source needs the driver class too, so Next is
                 // still off. The class is typed with a blank in front, and the stored one is
                 // expected without it.
                 EXPECT_FALSE(w.nextButton().IsEnabled()) << "no driver class yet";
                 w.driverClassEdit().SetText(OUString(u" org.mariadb.jdbc.Driver"));
             }
             if (n == 14)
                 login(w, u"anna", true);
         },
         "jdbc:mariadb://db.example/shop",
         "org.mariadb.jdbc.Driver",
         u"anna",
         true,
         true,
         true},
        {u"MySQL",
         {0, 6, 7, 14, 16},
         [&](W& w, sal_Int16 n)
         {
             // On the intro page the way is set, which puts the JDBC server page next in the path.
             // Only the port is changed from what is proposed, 3306, to 3307, and it appears in
             // the stored URL.
             if (n == 6)
                 w.mySqlIntroPage().jdbcButton().Click();
             if (n == 7)
             {
                 EXPECT_EQ(u"com.mysql.jdbc.Driver", w.driverClassEdit().GetText());
                 EXPECT_EQ(3306, w.portField().GetValue());
                 w.databaseEdit().SetText(OUString(u"shop"));
                 w.hostEdit().SetText(OUString(u"db.example"));
                 w.portField().SetValue(3307);
             }
         },
         "qdbc:mysql:jdbc:db.example:3307/shop",
         "com.mysql.jdbc.Driver",
         u"",
         false,
         false,
         false},
        {u"Oracle JDBC",
         {0, 9, 14, 16},
         [&](W& w, sal_Int16 n)
         {
             if (n == 9)
             {
                 EXPECT_EQ(u"oracle.jdbc.driver.OracleDriver", w.driverClassEdit().GetText());
                 EXPECT_EQ(1521, w.portField().GetValue());
                 w.databaseEdit().SetText(OUString(u"orcl"));
                 // Oracle's URL is put together from host, port and database name as
                 // host:1521:orcl behind an at sign. The port was left at its default and is
                 // written out nevertheless.
                 w.hostEdit().SetText(OUString(u"ora.example"));
             }
             if (n == 14)
                 login(w, u"scott", false);
         },
         "jdbc:oracle:thin:@ora.example:1521:orcl",
         "oracle.jdbc.driver.OracleDriver",
         u"scott",
         false,
         true,
         false},
        {u"ODBC",
         {0, 12, 14, 16},
         [&](W& w, sal_Int16 n)
         {
             if (n == 12)
                 w.locationOfData().SetText(OUString(u"qsomething"));
             if (n == 14)
                 login(w, u"bob", true);
         },
         "qdbc:odbc:qsomething",
         nullptr,
         u"bob",
         true,
         false,
         true},
        {u"My Driver",
         {0, 17, 14, 16},
         [&](W& w, sal_Int16 n)
         {
             if (n != 17)
                 return;
             // The page is the general one for a URL. For a driver from the configuration it has
             // no help text, so the field moves up into that place, and the driver's name serves
             // as the label.
             auto* pPage = dynamic_cast<dared::OWizardUrlPage*>(w.currentPage());
             ASSERT_NE(nullptr, pPage);
             // no help and no heading: the URL stands where the help would, under the
             // driver's name
             EXPECT_FALSE(pPage->helpText().IsVisible());
             EXPECT_FALSE(pPage->headerText().IsVisible());
             EXPECT_EQ(u"My Driver", pPage->urlLabel().GetText());
             EXPECT_EQ(dared::WizardLayout::HELP_Y, pPage->urlEdit().GetPosPixel().Y());
             w.locationOfData().SetText(OUString(u"server/books"));
         },
         "qdbc:mine:server/books",
         nullptr,
         u"",
         false,
         true,
         true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.pKind));
        const std::string aFile = s_pDir->file("kinds/" + utf8(c.pKind) + ".odb");
        std::filesystem::create_directories(s_pDir->file("kinds"));
        W aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
        std::vector<sal_Int16> aWalked;
        const short nResult =
            runWizard(aWizard,
                      [&](W& w)
                      {
                          w.connectExisting().Click();
                          w.typeList().SelectEntry(OUString(c.pKind));
                          w.typeList().Select();
                          // Returns after Next no longer leads further. The wizard is then on the
                          // last page, where the rest is filled in; Finish is clicked by
                          // runWizard.
                          aWalked = statesWalked(w, [&](sal_Int16 n) { c.aFill(w, n); });
                          // the last page: Next is off, the table wizard is not offered
                          EXPECT_FALSE(w.nextButton().IsEnabled());
                          EXPECT_FALSE(w.tableWizardBox().IsEnabled());
                          w.registerBox().Check(c.bRegister);
                          if (!c.bRegister)
                              static_cast<dared::OFinalDBPageSetup*>(w.currentPage())
                                  ->noRegisterButton()
                                  .Check();
                          w.openBox().Check(c.bOpen);
                          w.documentLocation().SetText(ou(aFile));
                      });
        ASSERT_EQ(RET_OK, nResult);
        EXPECT_EQ(c.aPath, aWalked);
        EXPECT_EQ(c.bOpen, aWizard.openAfterCreation());
        EXPECT_FALSE(aWizard.startTableWizard());
        // A wizard told not to register has an empty name here, so the name can be used as the
        // answer to whether there is something to revoke.
        EXPECT_EQ(c.bRegister, !aWizard.registeredName().isEmpty());
        if (c.bRegister)
        {
            EXPECT_EQ(quortest::fileUrlOf(aFile),
                      m_pContext->getDatabaseLocation(aWizard.registeredName()));
        }
        const std::string aRead = readByOdf(aFile);
        EXPECT_EQ(std::string(c.pUrl), aRead.substr(0, aRead.find('\n')));
        const std::string aClass =
            c.pDriverClass ? "JavaDriverClass=string:" + std::string(c.pDriverClass) + "\n" : "";
        // The class is first asked for as present or absent and then compared, so a kind without a
        // driver class fails when one is stored, even an empty one.
        EXPECT_EQ(c.pDriverClass != nullptr,
                  aRead.find("JavaDriverClass=string:") != std::string::npos)
            << aRead;
        if (c.pDriverClass)
        {
            EXPECT_NE(std::string::npos, aRead.find(aClass)) << aRead;
        }
        const auto xAgain =
            dataaccess::ODatabaseDocument::load(s_xContext, quortest::fileUrlOf(aFile));
        ASSERT_TRUE(xAgain.is());
        const auto aSettings = xAgain->getDataSource()->getSettings();
        EXPECT_EQ(ou(c.pUrl), aSettings.URL);
        EXPECT_EQ(OUString(c.pUser), aSettings.User);
        EXPECT_EQ(c.bPassword, aSettings.IsPasswordRequired);
        xAgain->close();
        // Taken back for the documents that were registered, as an empty name was never entered.
        if (c.bRegister)
            m_pContext->revokeDatabaseLocation(aWizard.registeredName());
    }
}

TEST_F(AdminItemsTest, UserDefinedDriversOfTheConfigurationBecomeKindsOfTheirOwn)
{
    using dataaccess::ODsnTypeCollection;
    {
        // Declared in an inner block: its destructor empties the configuration, and the end of the
        // test looks at the state after that.
        UserDrivers aDrivers(s_xORB);
        // taken in the order of their names; a prefix another kind has, or none, is left out
        aDrivers.add(u"b-second", u"qdbc:second:", u"Second Driver");
        aDrivers.add(u"a-first", u"qdbc:first:", u"");
        aDrivers.add(u"c-dbase", u"QDBC:DBASE:", u"Not dBASE");
        aDrivers.add(u"d-empty", u"", u"Nothing");
        // The kinds are read from the configuration on this call and not when an entry is added.
        // a-first becomes the first user-defined kind and b-second the next, 26; the prefix of
        // dBASE in capitals and the empty prefix are passed over.
        ODsnTypeCollection::initUserDriverTypes(s_xORB);
        const ODsnTypeCollection aTypes;
        struct Case
        {
            const char16_t* pUrl;
            dataaccess::DATASOURCE_TYPE eType;
            const char16_t* pRest;
        };
        // cutPrefix leaves what stands behind the kind's prefix. For a URL of no known kind
        // nothing is cut, so the whole text comes back.
        const Case aCases[] = {
            {u"qdbc:first:host/db", dataaccess::DST_USERDEFINE1, u"host/db"},
            {u"qdbc:second:x", dataaccess::DATASOURCE_TYPE(26), u"x"},
            {u"qdbc:dbase:file:///tmp/t", dataaccess::DST_DBASE, u"file:///tmp/t"},
            {u"qdbc:third:x", dataaccess::DST_UNKNOWN, u"qdbc:third:x"},
        };
        for (const Case& c : aCases)
        {
            SCOPED_TRACE(utf8(c.pUrl));
            EXPECT_EQ(c.eType, aTypes.getType(OUString(c.pUrl)));
            EXPECT_EQ(OUString(c.pRest), aTypes.cutPrefix(OUString(c.pUrl)));
        }
        EXPECT_EQ(u"qdbc:first:", aTypes.getDatasourcePrefix(dataaccess::DST_USERDEFINE1));
        EXPECT_EQ(u"qdbc:first:", aTypes.getTypeDisplayName(dataaccess::DST_USERDEFINE1))
            << "a driver without a name is known by its prefix";
        EXPECT_EQ(u"Second Driver", aTypes.getTypeDisplayName(dataaccess::DATASOURCE_TYPE(26)));
        EXPECT_TRUE(aTypes.getDatasourcePrefix(dataaccess::DATASOURCE_TYPE(27)).isEmpty());
        // At most ten; the same prefix twice is one kind.
        EXPECT_EQ(dataaccess::DST_UNKNOWN,
                  ODsnTypeCollection::registerUserDriverType(u"qdbc:first:", u"Again"));
        // Two kinds are taken from the configuration, and the numbers 27 to 34 add eight, which
        // makes the ten that are possible. The eleventh gets the unknown kind in return, the same
        // answer as a prefix that is already registered.
        for (int n = 27; n <= 34; ++n)
            EXPECT_EQ(dataaccess::DATASOURCE_TYPE(n),
                      ODsnTypeCollection::registerUserDriverType(
                          u"qdbc:more" + OUString::number(n) + u":", OUString()));
        EXPECT_EQ(dataaccess::DST_UNKNOWN,
                  ODsnTypeCollection::registerUserDriverType(u"qdbc:eleventh:", OUString()));
        // The properties dialog shows their detail page; the wizard offers them before the
        // spreadsheet.
        EXPECT_EQ(dared::AdminPageId::UserDriver,
                  dared::detailPageOf(dataaccess::DATASOURCE_TYPE(26)).nPageId);
        // Reading the configuration again replaces the eight kinds registered by hand: just the
        // two from the configuration are left, and they stand directly before the spreadsheet in
        // the list.
        ODsnTypeCollection::initUserDriverTypes(s_xORB);
        const auto aOffered = dared::ODbTypeWizDialogSetup::offeredTypes();
        const auto it = std::find(aOffered.begin(), aOffered.end(), dataaccess::DST_CALC);
        // The two entries before it are read next, so there have to be at least two. The check
        // also covers the case that the first entry is the spreadsheet.
        ASSERT_GE(it - aOffered.begin(), 2);
        EXPECT_EQ(dataaccess::DST_USERDEFINE1, *(it - 2));
        EXPECT_EQ(dataaccess::DATASOURCE_TYPE(26), *(it - 1));
    }
    // Gone from the configuration, gone as kinds.
    ODsnTypeCollection::initUserDriverTypes(s_xORB);
    // After another reading the kinds have gone and the prefix is unknown again. This call is
    // needed for the configuration's change to take effect.
    EXPECT_EQ(dataaccess::DST_UNKNOWN, ODsnTypeCollection().getType(u"qdbc:first:host/db"));
}

namespace
{

/** The wizard in an office without the embedded database's driver. */
class WizardWithoutEmbeddedTest : public AdminItemsTest
{
protected:
    static void SetUpTestSuite()
    {
        // The dBASE driver is the only one loaded. Without the driver of the embedded database the
        // wizard has to make a new database in another form, a folder with dBASE files.
        startOffice("dbwizard-noembedded", DATAACCESS_DEFAULTS_QCD, {u"libdbasedrv.so"});
        quortest::useProgramResources();
    }
};

} // namespace

// The tables' folder gets the name of the document without its extension. If that is taken, a
// number is added, starting with 2; an existing folder is not used, since its files would become
// tables of the new database.
TEST_F(WizardWithoutEmbeddedTest, ANewDatabaseIsAFolderOfDbaseFilesNamedLikeTheDocument)
{
    const std::string aDir = s_pDir->file("sales");
    std::filesystem::create_directories(aDir + "/Sales");
    // Sales is taken: Sales2, then Sales3
    for (const char* pFolder : {"Sales2", "Sales3"})
    {
        SCOPED_TRACE(pFolder);
        dared::ODbTypeWizDialogSetup aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
        // Known as soon as the wizard is made, as it depends on the installed drivers and not on a
        // choice of the user.
        EXPECT_EQ(dataaccess::DST_DBASE, aWizard.newDatabaseType());
        const short nResult = runWizard(aWizard,
                                        [&](dared::ODbTypeWizDialogSetup& w)
                                        {
                                            w.nextButton().Click();
                                            w.registerBox().Check(false);
                                            w.documentLocation().SetText(ou(aDir + "/Sales.odb"));
                                        });
        ASSERT_EQ(RET_OK, nResult);
        EXPECT_TRUE(std::filesystem::is_directory(aDir + "/" + pFolder));
        EXPECT_NE(std::string::npos,
                  readByOdf(aDir + "/Sales.odb")
                      .find("qdbc:dbase:" + utf8(quortest::fileUrlOf(aDir + "/" + pFolder))));
        // The document goes so that the second round is not asked about replacing it. The folder
        // Sales2 stays, which is why the next round has to come to Sales3.
        std::filesystem::remove(aDir + "/Sales.odb");
    }
}

// A new dBASE database whose document cannot be written (a folder stands where the file goes)
// leaves no folder for its tables behind; the failure is told and the wizard stays open.
TEST_F(WizardWithoutEmbeddedTest, ADbaseFolderMadeForADocumentThatFailsGoesWithIt)
{
    const std::string aDir = s_pDir->file("failed");
    // The folder has the name the document is to get, with something inside, so it can be neither
    // overwritten nor removed as an empty one.
    std::filesystem::create_directories(aDir + "/Stock.odb/inside");
    dared::ODbTypeWizDialogSetup aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
    ASSERT_EQ(dataaccess::DST_DBASE, aWizard.newDatabaseType());
    bool bStayed = false;
    DialogScript::Push(
        [&](Dialog&)
        {
            aWizard.nextButton().Click();
            aWizard.registerBox().Check(false);
            aWizard.documentLocation().SetText(ou(aDir + "/Stock.odb"));
            // By this click the wizard makes the tables' folder first, then fails to write the
            // document and shows a message, which the second script closes. The wizard is still
            // running after it and is ended with Cancel.
            aWizard.finishButton().Click();
            bStayed = aWizard.IsInExecute();
            aWizard.EndDialog(RET_CANCEL);
        });
    std::string aTold;
    DialogScript::Push(
        [&](Dialog& rShown)
        {
            aTold = utf8(rShown.GetText());
            rShown.EndDialog(RET_OK);
        });
    EXPECT_EQ(aWizard.Execute(), RET_CANCEL);
    EXPECT_TRUE(bStayed);
    EXPECT_FALSE(aTold.empty()) << "the failure was not told";
    // The folder made for this document was removed again after the failure. What had been there
    // before, the folder in the document's place, is still there with its content.
    EXPECT_FALSE(std::filesystem::exists(aDir + "/Stock")) << "the tables' folder stayed";
    EXPECT_TRUE(std::filesystem::is_directory(aDir + "/Stock.odb/inside"));
}

namespace
{

/** The wizard over a MariaDB server the test starts, reached through the JDBC bridge and
    MariaDB Connector/J. */
class WizardJdbcTest : public AdminItemsTest
{
protected:
    static constexpr const char* JAR = "/usr/share/java/mariadb-java-client.jar";
    static void SetUpTestSuite()
    {
        // The class path has to be in the environment before the Java machine is made, so it comes
        // before the office. Besides the JDBC bridge the MySQL driver is loaded, which takes the
        // URLs of that kind and passes them on.
        setenv("QUOR_JAVA_CLASSPATH", JAR, 1);
        startOffice("dbwizard-jdbc", DATAACCESS_DEFAULTS_QCD,
                    {u"libjdbcdrv.so", u"libmysqldrv.so", u"libhsqlnative.so"});
        quortest::useProgramResources();
        s_pMaria = std::make_unique<odbctest::MariadbServer>();
        // start returns an empty text on success. The text is kept for SetUp, which fails each
        // test with it.
        s_sError = s_pMaria->start();
    }
    static void TearDownTestSuite()
    {
        // The server is stopped before the office goes; the pointer is tested in case the set-up
        // did not make one.
        if (s_pMaria)
            s_pMaria->stop();
        s_pMaria.reset();
        AdminItemsTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        // Both requirements are checked before the fixture is set up, each with the package to
        // install, as without them the test could only fail later in the wizard.
        ASSERT_TRUE(std::filesystem::exists(JAR)) << "install libmariadb-java";
        ASSERT_EQ("", s_sError) << "the MariaDB server could not start (install mariadb-server)";
        AdminItemsTest::SetUp();
    }

    static inline std::unique_ptr<odbctest::MariadbServer> s_pMaria;
    static inline std::string s_sError;
};

} // namespace

// The way to MySQL through JDBC from the first step to a query on the server: the class is tested,
// the login is tested, the document is stored and read from outside, and its source connects
// again.
TEST_F(WizardJdbcTest, AMySqlDatabaseThroughJdbcIsTestedStoredAndConnectsAgain)
{
    const std::string aFile = s_pDir->file("maria-jdbc.odb");
    dared::ODbTypeWizDialogSetup aWizard(nullptr, s_xORB, m_pContext.get(), OUString());
    std::vector<OUString> aSaid;
    // Serves two message boxes, the one for the class and the one for the connection. Heading and
    // text are joined by a slash; the first has no second text, so its line ends after the slash
    // and a blank.
    const auto record = [&aSaid](Dialog& rBox)
    {
        auto& rMessage = static_cast<dared::OSQLMessageBox&>(rBox);
        aSaid.push_back(rMessage.primaryText().GetText() + u" / " +
                        rMessage.secondaryText().GetText());
        rBox.EndDialog(RET_OK);
    };
    DialogScript::Push(
        [&](Dialog&)
        {
            aWizard.connectExisting().Click();
            aWizard.typeList().SelectEntry(OUString(u"MySQL"));
            aWizard.typeList().Select();
            aWizard.nextButton().Click();
            aWizard.mySqlIntroPage().jdbcButton().Click();
            aWizard.nextButton().Click();
            ASSERT_EQ(dared::ODbTypeWizDialogSetup::MySqlJdbcServer, aWizard.currentState());
            aWizard.databaseEdit().SetText(OUString(u"quordb"));
            aWizard.hostEdit().SetText(OUString(u"127.0.0.1"));
            aWizard.portField().SetValue(s_pMaria->port());
            // Debian's Connector/J has no class of the default name
            aWizard.driverClassEdit().SetText(OUString(u"org.mariadb.jdbc.Driver"));
            // Queued directly before the click. The wizard's own script is running at this point,
            // so the new script is the next to be used.
            DialogScript::Push(record);
            aWizard.testClassButton().Click();
            aWizard.nextButton().Click();
            ASSERT_EQ(dared::ODbTypeWizDialogSetup::Login, aWizard.currentStep());
            aWizard.userEdit().SetText(ou(odbctest::testUser()));
            aWizard.passwordRequired().Check();
            // The test button asks for the password first and then reports. The two scripts are
            // queued in this order, the request before the message.
            DialogScript::Push(
                [](Dialog& rLogin)
                {
                    Edit* pPassword = nullptr;
                    // The last edit of the request is the password field; the user field stands
                    // before it and is already filled.
                    for (sal_uInt16 i = 0; i < rLogin.GetChildCount(); ++i)
                        if (auto* p = dynamic_cast<Edit*>(rLogin.GetChild(i)))
                            pPassword = p;
                    ASSERT_NE(nullptr, pPassword);
                    pPassword->SetText(ou(odbctest::testPassword()));
                    rLogin.EndDialog(RET_OK);
                });
            DialogScript::Push(record);
            aWizard.testButton().Click();
            aWizard.nextButton().Click();
            aWizard.documentLocation().SetText(ou(aFile));
            aWizard.openBox().Check(false);
            aWizard.finishButton().Click();
        });
    ASSERT_EQ(RET_OK, aWizard.Execute());
    // Both messages in the order of the clicks. The list is compared as a whole, so a further
    // message would be noticed.
    EXPECT_EQ((std::vector<OUString>{u"The JDBC driver was loaded successfully. / ",
                                     u"Connection Test / The connection was established "
                                     u"successfully."}),
              aSaid);
    const std::string aRead = readByOdf(aFile);
    // The port was found at run time, so the expected URL is put together here. It has the
    // composed form with host, port and database, as the pages' separate fields are joined when
    // the document is stored.
    const std::string aUrl =
        "qdbc:mysql:jdbc:127.0.0.1:" + std::to_string(s_pMaria->port()) + "/quordb";
    EXPECT_EQ(aUrl, aRead.substr(0, aRead.find('\n')));
    EXPECT_NE(std::string::npos, aRead.find("JavaDriverClass=string:org.mariadb.jdbc.Driver\n"))
        << aRead;
    // The stored document's data source reaches the server again.
    const auto xDocument =
        dataaccess::ODatabaseDocument::load(s_xContext, quortest::fileUrlOf(aFile));
    ASSERT_TRUE(xDocument.is());
    EXPECT_EQ(ou(odbctest::testUser()), xDocument->getDataSource()->getSettings().User);
    // The user comes from the document and is left empty in the call; the password is not stored
    // and has to be given.
    const orv::Reference<qdbc::XConnection> xConnection =
        xDocument->getDataSource()->getConnection(OUString(), ou(odbctest::testPassword()));
    ASSERT_TRUE(xConnection.is());
    // The server names the database it was connected to and its version, which shows that the name
    // typed in the wizard reached it and that the answer comes from MariaDB.
    orv::Reference<qdbc::XResultSet> xRows =
        xConnection->createStatement()->executeQuery(u"SELECT DATABASE(), VERSION()");
    orv::Reference<qdbc::XRow> xRow(xRows, orv::QUERY_THROW);
    ASSERT_TRUE(xRows->next());
    EXPECT_EQ(u"quordb", xRow->getString(1));
    EXPECT_NE(-1, xRow->getString(2).indexOf(u"MariaDB"));
    xConnection->close();
    xDocument->close();
    // The wizard registered the document, as the box for it was not touched, and the name is taken
    // out of the context again.
    m_pContext->revokeDatabaseLocation(aWizard.registeredName());
}
