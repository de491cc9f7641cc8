// The settings of a data source as an item set: its pool, reading a data source into a set,
// writing a set back, and composing and splitting the connection URL.
#include <dlg/dbadmin.hxx>

#include <misc/dbuitools.hxx>
#include <misc/dsitems.hxx>
#include <misc/dsmeta.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyState.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/datasource.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <osl/file.hxx>

#include <algorithm>
#include <iterator>
#include <set>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
using dataaccess::DATASOURCE_TYPE;
using rtl::OUString;

// Gives the item the run-time type information that PTR_CAST needs to tell it from the other pool
// items.
TYPEINIT1(VovTypeCollectionItem, QfxPoolItem);

VovTypeCollectionItem::VovTypeCollectionItem(sal_uInt16 nWhich,
                                             dataaccess::ODsnTypeCollection* pCollection)
    : QfxPoolItem(nWhich), m_pCollection(pCollection)
{
}

// Two items are equal only when they point to the same collection object. Collections with the
// same content at different addresses count as different, and an item of another class gives a
// null pointer and so false.
bool VovTypeCollectionItem::operator==(const QfxPoolItem& rItem) const
{
    const auto* pOther = PTR_CAST(VovTypeCollectionItem, &rItem);
    return pOther && pOther->m_pCollection == m_pCollection;
}

// The clone points to the same collection as the original, so the two compare equal. The
// collection itself is not duplicated and has to outlive both items.
QfxPoolItem* VovTypeCollectionItem::Clone(QfxItemPool*) const
{
    return new VovTypeCollectionItem(*this);
}

namespace
{

enum class Kind
{
    String,
    Bool,
    Int32,
    StringList,
    PropertySet,
    TypeCollection
};

/** Where a setting lives in the data source: a property of its own, an entry of "Info", or
    nowhere (only in the URL or only in the dialog). */
enum class Carrier
{
    Direct,
    Info,
    None
};

// One row ties an item id to its kind, its place in the data source and its default. The pool
// defaults, both name maps and the merge of "Info" are derived from these rows, so a new setting
// starts with a row here.
struct ItemRow
{
    AdminItem::Id nId;
    Kind eKind;
    Carrier eCarrier;
    // Empty for a row whose carrier is None. The name is unique only within one carrier: "URL" is
    // the connection URL as a direct property and the document's URL as an Info entry.
    const char16_t* pName; // property or Info entry
    const char16_t* pText; // default of a string item
    // Ignored for the other kinds; a boolean is true for any value but 0.
    sal_Int32 nValue;      // default of a boolean or integer item
};

using enum Kind;
using enum Carrier;
using namespace AdminItem;

// Each id has to stand here exactly once, because makeAdminItemSet uses it as the slot of the
// defaults array. The order of the rows does not matter.
const ItemRow ITEM_TABLE[] = {
    {Name, String, Direct, u"Name", u"", 0},
    {Reserved, String, None, u"", u"", 0},
    {ConnectionUrl, String, Direct, u"URL", u"", 0},
    {TableFilter, StringList, Direct, u"TableFilter", u"", 0},
    {AdminItem::TypeCollection, Kind::TypeCollection, None, u"", u"", 0},
    {InvalidSelection, Bool, None, u"", u"", 0},
    {IsReadOnly, Bool, Direct, u"IsReadOnly", u"", 0},
    {User, String, Direct, u"User", u"", 0},
    {Password, String, Direct, u"Password", u"", 0},
    {SystemDriverSettings, String, Info, u"SystemDriverSettings", u"", 0},
    {CharSet, String, Info, u"CharSet", u"", 0},
    {IsPasswordRequired, Bool, Direct, u"IsPasswordRequired", u"", 0},
    {ShowDeleted, Bool, Info, u"ShowDeleted", u"", 0},
    {NoNameLengthLimit, Bool, Info, u"NoNameLengthLimit", u"", 0},
    {JavaDriverClass, String, Info, u"JavaDriverClass", u"", 0},
    {FieldDelimiter, String, Info, u"FieldDelimiter", u",", 0},
    {StringDelimiter, String, Info, u"StringDelimiter", u"\"", 0},
    {DecimalDelimiter, String, Info, u"DecimalDelimiter", u".", 0},
    {ThousandDelimiter, String, Info, u"ThousandDelimiter", u"", 0},
    {Extension, String, Info, u"Extension", u"txt", 0},
    {HeaderLine, Bool, Info, u"HeaderLine", u"", 1},
    {ParameterNameSubstitution, Bool, Info, u"ParameterNameSubstitution", u"", 1},
    {UserDriverPort, Int32, None, u"", u"", 8100},
    {SuppressVersionColumns, Bool, Direct, u"SuppressVersionColumns", u"", 0},
    {DataSourceObject, PropertySet, None, u"", u"", 0},
    {ShutdownDatabase, Bool, Info, u"ShutdownDatabase", u"", 0},
    {DataCacheSizeIncrement, Int32, Info, u"DataCacheSizeIncrement", u"", 20},
    {DataCacheSize, Int32, Info, u"DataCacheSize", u"", 20},
    {ControlUser, String, Info, u"ControlUser", u"", 0},
    {ControlPassword, String, Info, u"ControlPassword", u"", 0},
    {UseCatalog, Bool, Info, u"UseCatalog", u"", 0},
    {HostName, String, None, u"", u"", 0},
    {BaseDN, String, Info, u"BaseDN", u"", 0},
    {LdapPort, Int32, None, u"", u"", 389},
    {MaxRowCount, Int32, Info, u"MaxRowCount", u"", 100},
    {EnableSQL92Check, Bool, Info, u"EnableSQL92Check", u"", 0},
    {AutoIncrementCreation, String, Info, u"AutoIncrementCreation", u"", 0},
    {AutoRetrievingStatement, String, Info, u"AutoRetrievingStatement", u"", 0},
    {IsAutoRetrievingEnabled, Bool, Info, u"IsAutoRetrievingEnabled", u"", 0},
    {AppendTableAliasName, Bool, Info, u"AppendTableAliasName", u"", 0},
    {MySqlPort, Int32, None, u"", u"", 3306},
    {IgnoreDriverPrivileges, Bool, Info, u"IgnoreDriverPrivileges", u"", 1},
    {BooleanComparisonMode, Int32, Info, u"BooleanComparisonMode", u"", 0},
    {OraclePort, Int32, None, u"", u"", 1521},
    {EnableOuterJoinEscape, Bool, Info, u"EnableOuterJoinEscape", u"", 1},
    {UseCatalogInSelect, Bool, Info, u"UseCatalogInSelect", u"", 1},
    {UseSchemaInSelect, Bool, Info, u"UseSchemaInSelect", u"", 1},
    {AddIndexAppendix, Bool, Info, u"AddIndexAppendix", u"", 1},
    {UseSSL, Bool, Info, u"UseSSL", u"", 0},
    {DocumentUrl, String, Info, u"URL", u"", 0},
    {PreferDosLikeLineEnds, Bool, Info, u"PreferDosLikeLineEnds", u"", 0},
    {DatabaseName, String, None, u"", u"", 0},
    {GenerateASBeforeCorrelationName, Bool, Info, u"GenerateASBeforeCorrelationName", u"", 1},
    {FormsCheckRequiredFields, Bool, Info, u"FormsCheckRequiredFields", u"", 1},
    {IgnoreCurrency, Bool, Info, u"IgnoreCurrency", u"", 0},
    {LocalSocket, String, Info, u"LocalSocket", u"", 0},
};
// Checks the count alone. An id listed twice in place of another would still pass, and the slot of
// the absent id would stay uninitialised.
static_assert(std::size(ITEM_TABLE) == AdminItem::Last);

// Makes a new item on the heap for one row; it goes into the defaults array that the pool is built
// with.
QfxPoolItem* makeDefault(const ItemRow& r, dataaccess::ODsnTypeCollection* pCollection)
{
    switch (r.eKind)
    {
    case String:
        // The type of a set is read from the prefix of its URL, so the default URL carries a
        // prefix instead of being empty. Without a collection there is no prefix to ask for, and
        // the table's empty text is used.
        if (r.nId == ConnectionUrl && pCollection)
            return new QfxStringItem(r.nId,
                                     pCollection->getDatasourcePrefix(dataaccess::DST_ADABAS));
        return new QfxStringItem(r.nId, OUString(r.pText));
    case Bool:
        return new QfxBoolItem(r.nId, r.nValue != 0);
    case Int32:
        return new QfxInt32Item(r.nId, r.nValue);
    case StringList:
        // The percent sign is the SQL wildcard for any name, so a set that was never filled does
        // not filter tables.
        return new OStringListItem(r.nId, orv::Sequence<OUString>{OUString(u"%")});
    case PropertySet:
        return new OPropertySetItem(r.nId);
    // The qualifier is needed: the using declarations above bring in both an item id and a kind
    // named TypeCollection.
    case Kind::TypeCollection:
        return new VovTypeCollectionItem(r.nId, pCollection);
    }
    return nullptr;
}

// Collects the rows of one carrier as id to name. Keeping the carriers in separate maps is what
// lets ConnectionUrl and DocumentUrl share the name "URL".
std::map<sal_uInt16, OUString> mapOf(Carrier eCarrier)
{
    std::map<sal_uInt16, OUString> aMap;
    for (const ItemRow& r : ITEM_TABLE)
        if (r.eCarrier == eCarrier)
            aMap.emplace(r.nId, OUString(r.pName));
    return aMap;
}

// Looks up an item and checks its class in one step. Null means that the set has no pool, that the
// id is outside the pool's range or that the item is of another class; callers have to allow for
// all three.
template <class T> const T* itemOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    // Get returns a reference and has no way to say "none", so the range is checked before it is
    // called.
    if (!rSet.GetPool() || !rSet.GetPool()->IsInRange(nId))
        return nullptr;
    return PtrCast<T>(&rSet.Get(nId, true));
}

// An item that cannot be had and an item with an empty text give the same result; a caller that
// must tell them apart needs itemOf.
OUString textOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* pItem = itemOf<QfxStringItem>(rSet, nId);
    return pItem ? pItem->GetValue() : OUString();
}

/** Whether the pool's default for the id is of that kind. */
template <class T> bool isItemOfKind(const QfxItemSet& rSet, sal_uInt16 nId)
{
    // The pool's default is asked and not the set's own item, because the default shows the kind
    // an id is meant to have even while the set holds nothing for it.
    const QfxItemPool* pPool = rSet.GetPool();
    return pPool && pPool->IsInRange(nId) && PtrCast<T>(&pPool->GetDefaultItem(nId)) != nullptr;
}

// Puts a data source's value into the set only if its type fits the kind of the id. The type class
// is compared before the value is extracted, so nothing is converted: a string for HeaderLine, or
// a short for MaxRowCount, leaves the item as it was.
void putItemFromValue(QfxItemSet& rSet, sal_uInt16 nId, const orv::Any& rValue)
{
    bool bFlag = false;
    sal_Int32 nValue = 0;
    OUString aText;
    orv::Sequence<OUString> aList;
    // A void value removes the item from the set. readProperty also returns void when the read
    // failed, so an unreadable property clears its item instead of leaving the value of an earlier
    // read.
    if (!rValue.hasValue())
        rSet.ClearItem(nId);
    else if (rValue.getValueTypeClass() == orv::TypeClass_BOOLEAN && (rValue >>= bFlag))
    {
        if (isItemOfKind<QfxBoolItem>(rSet, nId))
            rSet.Put(QfxBoolItem(nId, bFlag));
    }
    else if (rValue.getValueTypeClass() == orv::TypeClass_LONG && (rValue >>= nValue))
    {
        if (isItemOfKind<QfxInt32Item>(rSet, nId))
            rSet.Put(QfxInt32Item(nId, nValue));
    }
    else if (rValue.getValueTypeClass() == orv::TypeClass_STRING && (rValue >>= aText))
    {
        if (isItemOfKind<QfxStringItem>(rSet, nId))
            rSet.Put(QfxStringItem(nId, aText));
    }
    else if (rValue.getValueTypeClass() == orv::TypeClass_SEQUENCE && (rValue >>= aList))
    {
        // The type class says only that the value is a sequence; the extraction in the condition
        // above fails for elements other than strings, so those never get here.
        if (isItemOfKind<OStringListItem>(rSet, nId))
            rSet.Put(OStringListItem(nId, aList));
    }
}

// The way back from putItemFromValue. Items that carry no plain value, such as the property set
// and the type collection, give a void value.
orv::Any valueFromItem(const QfxPoolItem& rItem)
{
    if (const auto* p = PTR_CAST(QfxStringItem, &rItem))
        return orv::Any(p->GetValue());
    if (const auto* p = PTR_CAST(QfxBoolItem, &rItem))
        return orv::Any(p->GetValue());
    if (const auto* p = PTR_CAST(QfxInt32Item, &rItem))
        return orv::Any(p->GetValue());
    if (const auto* p = PTR_CAST(OStringListItem, &rItem))
        return orv::Any(p->getList());
    return orv::Any();
}

void putPropertyQuietly(const orv::Reference<beans::XPropertySet>& xSet, const OUString& rName,
                        const orv::Any& rValue)
{
    if (!xSet.is())
        return;
    try
    {
        xSet->setPropertyValue(rName, rValue);
    }
    catch (const orv::Exception&)
    {
        // A property the data source refuses keeps its value; the others are still written.
        cppo::logDroppedException();
    }
}

// Turns a failed read into a void value, so one bad property does not stop the loop in
// readSettings. The reference is not tested here and has to be valid.
orv::Any readProperty(const orv::Reference<beans::XPropertySet>& xSet, const OUString& rName)
{
    try
    {
        return xSet->getPropertyValue(rName);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return orv::Any();
    }
}

// Gives the "Info" entries in their stored order, which mergeInfoSettings keeps. If the property
// cannot be read or holds something else, the extraction leaves the sequence empty and so is the
// result.
std::vector<beans::PropertyValue> readInfo(const orv::Reference<beans::XPropertySet>& xSet)
{
    orv::Sequence<beans::PropertyValue> aInfo;
    readProperty(xSet, OUString(u"Info")) >>= aInfo;
    return std::vector<beans::PropertyValue>(aInfo.begin(), aInfo.end());
}

beans::PropertyValue namedValue(const OUString& rName, const orv::Any& rValue)
{
    return beans::PropertyValue(rName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

bool supportsSetting(DATASOURCE_TYPE eType, sal_uInt16 nId)
{
    return featureFlagAllows(featureFlagsOf(eType), nId);
}

// The settings a type writes whatever its feature flags say. IgnoreCurrency has a flag but is not
// among the flagged ids of relevantSettingIds, so it is written for Oracle only, through this
// list.
std::vector<sal_uInt16> ownSettingIds(DATASOURCE_TYPE eType)
{
    switch (eType)
    {
    case dataaccess::DST_MYSQL_ODBC:
    case dataaccess::DST_ADO:
        return {CharSet};
    case dataaccess::DST_MYSQL_JDBC:
        return {CharSet, JavaDriverClass};
    case dataaccess::DST_JDBC:
        return {JavaDriverClass};
    case dataaccess::DST_ORACLE_JDBC:
        return {JavaDriverClass, IgnoreCurrency};
    case dataaccess::DST_ADABAS:
        return {CharSet,       ShutdownDatabase, DataCacheSizeIncrement,
                DataCacheSize, ControlUser,      ControlPassword};
    case dataaccess::DST_DBASE:
        return {ShowDeleted, CharSet};
    case dataaccess::DST_FLAT:
        return {FieldDelimiter,       StringDelimiter, DecimalDelimiter, ThousandDelimiter,
                AdminItem::Extension, HeaderLine,      CharSet};
    case dataaccess::DST_ODBC:
        return {SystemDriverSettings, CharSet, UseCatalog};
    case dataaccess::DST_LDAP:
        return {BaseDN, MaxRowCount, UseSSL};
    case dataaccess::DST_MYSQL_NATIVE:
        return {CharSet, LocalSocket};
    // The range test relies on the ten user-defined types having consecutive values in the
    // enumeration. Types not named here have no settings of their own.
    default:
        // what the user-defined drivers' page shows
        if (eType >= dataaccess::DST_USERDEFINE1 && eType <= dataaccess::DST_USERDEFINE10)
            return {SystemDriverSettings, CharSet, UseCatalog};
        return {};
    }
}

// Decides which settings are stored for a type: the general ones its feature flags allow, then its
// own. mergeInfoSettings removes the table's other settings from "Info", so an id left out here is
// not just hidden but lost on the next save.
std::vector<sal_uInt16> relevantSettingIds(DATASOURCE_TYPE eType)
{
    static const sal_uInt16 GENERIC[] = {
        EnableSQL92Check,        AppendTableAliasName,   GenerateASBeforeCorrelationName,
        EnableOuterJoinEscape,   IgnoreDriverPrivileges, ParameterNameSubstitution,
        SuppressVersionColumns,  UseCatalogInSelect,     UseSchemaInSelect,
        AddIndexAppendix,        PreferDosLikeLineEnds,  FormsCheckRequiredFields,
        IsAutoRetrievingEnabled, AutoIncrementCreation,  AutoRetrievingStatement,
        BooleanComparisonMode};
    std::vector<sal_uInt16> aIds;
    for (sal_uInt16 nId : GENERIC)
        if (supportsSetting(eType, nId))
            aIds.push_back(nId);
    for (sal_uInt16 nId : ownSettingIds(eType))
        aIds.push_back(nId);
    return aIds;
}

// Each of the eight type numbers gives two neighbouring strings, 16 in all: for -5 these are
// "Column(2) = -5" and then "Column(6) = PRECISION".
orv::Sequence<OUString> oracleTypeInfoSettings()
{
    std::vector<OUString> aList;
    for (int nType : {-5, -4, -3, -2, -1, 1, 2, 12})
    {
        aList.push_back(u"Column(2) = " + OUString::number(nType));
        aList.push_back(OUString(u"Column(6) = PRECISION"));
    }
    return orv::Sequence<OUString>(aList.data(), sal_Int32(aList.size()));
}

// Host "db" and port 3306 give "db:3306". Without a host the colon and the port remain, as in
// ":3306", which the LDAP case uses on purpose; without a port item the host stands alone.
OUString composeHostAndPort(const QfxStringItem* pHost, const QfxInt32Item* pPort)
{
    OUString aText;
    if (pHost && !pHost->GetValue().isEmpty())
        aText = pHost->GetValue();
    if (pPort)
        aText += u":" + OUString::number(pPort->GetValue());
    return aText;
}

// Names the item that holds the port of a type. 0 means that the type has none; it is free for
// this because the item ids start at 1.
sal_uInt16 portIdOf(DATASOURCE_TYPE eType)
{
    switch (eType)
    {
    case dataaccess::DST_MYSQL_JDBC:
    case dataaccess::DST_MYSQL_NATIVE:
        return MySqlPort;
    case dataaccess::DST_ORACLE_JDBC:
        return OraclePort;
    case dataaccess::DST_LDAP:
        return LdapPort;
    default:
        return 0;
    }
}

// The collection travels inside the set as an item, so the static functions can recognise and
// build URLs from the set alone. Null makes them fall back to an unknown type or an unchanged URL.
dataaccess::ODsnTypeCollection* collectionOf(const QfxItemSet& rSet)
{
    const auto* pItem = itemOf<VovTypeCollectionItem>(rSet, AdminItem::TypeCollection);
    return pItem ? pItem->getCollection() : nullptr;
}

/** The database name for the URL: id 52, else what follows the prefix. */
OUString databaseNameOf(const QfxItemSet& rSet, const OUString& rRest)
{
    const OUString aName = textOf(rSet, DatabaseName);
    return aName.isEmpty() ? rRest : aName;
}

} // namespace

// Copies the type's flags from named members into an array, so that they can be found by number.
// The order of FEATURE_FLAG_MEMBERS has to match the numbers featureFlagOf returns; moving an
// entry in one alone would attach settings to the wrong flag.
FeatureFlags featureFlagsOf(DATASOURCE_TYPE eType)
{
    // The loop runs over the size of the array, so a shorter member table would be read past its
    // end and the tail of a longer one would be ignored.
    static_assert(std::size(FEATURE_FLAG_MEMBERS) == std::tuple_size_v<FeatureFlags>);
    const DataSourceFeatureFlags aKind = DataSourceMetaData(eType).GetFeatureFlags();
    FeatureFlags aFlags{};
    for (std::size_t i = 0; i < aFlags.size(); ++i)
        aFlags[i] = aKind.*FEATURE_FLAG_MEMBERS[i];
    return aFlags;
}

// Maps an item id to its index in FeatureFlags, or to -1 when no flag governs it. The three
// settings about automatically generated values share flag 0 and so are allowed or refused
// together.
int featureFlagOf(sal_uInt16 nId)
{
    switch (nId)
    {
    case AutoIncrementCreation:
    case AutoRetrievingStatement:
    case IsAutoRetrievingEnabled:
        return 0;
    case EnableSQL92Check:
        return 1;
    case AppendTableAliasName:
        return 2;
    case GenerateASBeforeCorrelationName:
        return 3;
    case EnableOuterJoinEscape:
        return 4;
    case IgnoreDriverPrivileges:
        return 5;
    case ParameterNameSubstitution:
        return 6;
    case SuppressVersionColumns:
        return 7;
    case UseCatalogInSelect:
        return 8;
    case UseSchemaInSelect:
        return 9;
    case AddIndexAppendix:
        return 10;
    case PreferDosLikeLineEnds:
        return 11;
    case BooleanComparisonMode:
        return 12;
    case FormsCheckRequiredFields:
        return 13;
    case IgnoreCurrency:
        return 14;
    default:
        return -1;
    }
}

bool featureFlagAllows(const FeatureFlags& rFlags, sal_uInt16 nId)
{
    const int nFlag = featureFlagOf(nId);
    // The sign is tested first, since -1 must not be used as an index. An id without a flag counts
    // as not allowed, which is why settings such as CharSet have to come from ownSettingIds.
    return nFlag >= 0 && rFlags[nFlag];
}

// Builds the defaults, then the pool on them, then the set on the pool. The caller owns all three
// and gives them back through freeAdminItemSet.
AdminItemSet makeAdminItemSet(dataaccess::ODsnTypeCollection* pCollection)
{
    // Static, so that the array passed to the pool by address still exists after this function has
    // returned.
    static const QfxItemInfo INFOS[AdminItem::Last] = {};
    AdminItemSet aItems;
    aItems.pDefaults = new QfxPoolItem*[AdminItem::Last];
    // Ids start at 1 and slots at 0, so id 52 goes to slot 51. The array comes uninitialised from
    // new, so every slot has to be filled here.
    for (const ItemRow& r : ITEM_TABLE)
        aItems.pDefaults[r.nId - 1] = makeDefault(r, pCollection);
    aItems.pPool = new QfxItemPool(OUString(u"DSAItemPool"), AdminItem::First, AdminItem::Last,
                                   INFOS, aItems.pDefaults);
    aItems.pPool->FreezeIdRanges();
    aItems.pSet = new QfxItemSet(*aItems.pPool, AdminItem::First, AdminItem::Last);
    return aItems;
}

void freeAdminItemSet(AdminItemSet& rItems)
{
    // The set goes first because it was built on the pool and must not outlive it.
    delete rItems.pSet;
    rItems.pSet = nullptr;
    if (rItems.pPool)
    {
        rItems.pPool->ReleaseDefaults(true);
        QfxItemPool::Free(rItems.pPool);
        rItems.pPool = nullptr;
    }
    delete[] rItems.pDefaults;
    rItems.pDefaults = nullptr;
}

const std::map<sal_uInt16, OUString>& ODataSourceSettingsHelper::directPropertyMap()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Iterating it visits the settings in the order of their ids.
    static const std::map<sal_uInt16, OUString> s_aMap = mapOf(Direct);
    return s_aMap;
}

const std::map<sal_uInt16, OUString>& ODataSourceSettingsHelper::infoSettingMap()
{
    static const std::map<sal_uInt16, OUString> s_aMap = mapOf(Info);
    return s_aMap;
}

ODataSourceSettingsHelper::ODataSourceSettingsHelper(
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB, Window* pParent,
    IItemSetHelper* pItems, dataaccess::ODatabaseContext* pContext)
    : m_xORB(xORB), m_pParent(pParent), m_pItems(pItems), m_pContext(pContext)
{
}

ODataSourceSettingsHelper::~ODataSourceSettingsHelper() = default;

// Takes either the data source's name or an object, and only notes it. It has to be called before
// the first successful resolveDataSource, whose result is kept from then on.
void ODataSourceSettingsHelper::setCurrentSource(const orv::Any& rNameOrObject)
{
    m_aCurrent = rNameOrObject;
}

// Finds the data source and its document from whichever of them, or whichever name, was set. Only
// a success is remembered: after a failure the result is empty and the next call tries again.
orv::Reference<beans::XPropertySet> ODataSourceSettingsHelper::resolveDataSource()
{
    if (m_xDataSource.is())
        return m_xDataSource;
    orv::Reference<orv::XInterface> xObject;
    OUString aName;
    // An object is preferred; the name is looked up only if the value holds no interface, and only
    // with a context to ask.
    if (!(m_aCurrent >>= xObject) && (m_aCurrent >>= aName) && m_pContext && !aName.isEmpty())
    {
        try
        {
            xObject.set(static_cast<cppo::OWeakObject*>(m_pContext->getByName(aName).get()));
        }
        catch (const orv::Exception&)
        {
            // An unknown or unreadable name selects no data source: the pages show nothing.
            cppo::logDroppedException();
        }
    }
    if (!xObject.is())
        return m_xDataSource;
    // The object may be the data source or its document. Whether it offers XDataSource decides
    // which it is, and the counterpart fills the other role.
    const orv::Reference<orv::XInterface> xCounterpart = GetDataSourceOrDocument(xObject);
    if (orv::Reference<com::tav::quor::qdbc::XDataSource>(xObject, orv::QUERY).is())
    {
        m_xDataSource.set(xObject, orv::QUERY);
        m_xDocument = xCounterpart;
    }
    else
    {
        m_xDataSource.set(xCounterpart, orv::QUERY);
        m_xDocument = xObject;
    }
    return m_xDataSource;
}

// Fills the set in a fixed order: direct properties, Info entries, then the split of the URL,
// which needs the URL that the first step put there. Without a source the settings stay as they
// are, and only the source item and the read-only flag are set.
void ODataSourceSettingsHelper::readSettings(const orv::Reference<beans::XPropertySet>& xSource,
                                             QfxItemSet& rSet)
{
    if (xSource.is())
    {
        for (const auto& [nId, aName] : directPropertyMap())
            putItemFromValue(rSet, nId, readProperty(xSource, aName));
        // emplace keeps the first entry of a name. The old name of the driver class is translated
        // before that, so if both names are stored, the one that stands first in the list wins.
        std::map<OUString, orv::Any> aByName;
        for (const beans::PropertyValue& r : readInfo(xSource))
            aByName.emplace(r.Name == u"JDBCDRV" ? OUString(u"JavaDriverClass") : r.Name, r.Value);
        // An Info entry that is absent leaves its item untouched, unlike a direct property without
        // a value, which clears it.
        for (const auto& [nId, aName] : infoSettingMap())
            if (auto it = aByName.find(aName); it != aByName.end())
                putItemFromValue(rSet, nId, it->second);
        splitConnectionUrl(rSet);
    }
    rSet.Put(OPropertySetItem(DataSourceObject, xSource));
    // A data source of no document keeps the flag it has: taking it as read-only would write
    // that flag into it on the next save.
    bool bReadOnly = true;
    // The flag was just read from the data source with the other direct properties. With no source
    // at all the result stays true.
    if (const auto* pFlag = itemOf<QfxBoolItem>(rSet, IsReadOnly); pFlag && xSource.is())
        bReadOnly = pFlag->GetValue();
    try
    {
        const orv::Reference<frame::XStorable> xStorable(
            GetDataSourceOrDocument(orv::Reference<orv::XInterface>(xSource, orv::QUERY)),
            orv::QUERY);
        // A document that can be stored has the last word over the data source's own flag.
        if (xStorable.is())
            bReadOnly = xStorable->isReadonly();
    }
    catch (const orv::Exception&)
    {
        // A document that cannot say is taken as read-only.
        cppo::logDroppedException();
    }
    rSet.Put(QfxBoolItem(IsReadOnly, bReadOnly));
}

// Writes the direct properties one by one and "Info" as a whole. A property that is unknown,
// read-only or refused is passed over and the rest is still written; the caller is not told.
void ODataSourceSettingsHelper::writeSettings(const QfxItemSet& rSet,
                                              const orv::Reference<beans::XPropertySet>& xSource)
{
    if (!xSource.is())
        return;
    orv::Reference<beans::XPropertySetInfo> xInfo;
    try
    {
        xInfo = xSource->getPropertySetInfo();
    }
    catch (const orv::Exception&)
    {
        // Without the information every property counts as read-only.
        cppo::logDroppedException();
    }
    for (const auto& [nId, aName] : directPropertyMap())
    {
        bool bWritable = false;
        try
        {
            // hasPropertyByName comes first, because getPropertyByName throws for a name the data
            // source does not know.
            bWritable =
                xInfo.is() && xInfo->hasPropertyByName(aName) &&
                !(xInfo->getPropertyByName(aName).Attributes & beans::PropertyAttribute::READONLY);
        }
        catch (const orv::Exception&)
        {
            cppo::logDroppedException();
            bWritable = false;
        }
        if (!bWritable)
            continue;
        // The set holds the URL in pieces, with host, port and database name in items of their
        // own, so it is put together again here. Writing the bare item would lose those pieces.
        if (nId == ConnectionUrl)
            putPropertyQuietly(xSource, aName, orv::Any(composeConnectionUrl(rSet)));
        else
            putPropertyQuietly(xSource, aName, valueFromItem(rSet.Get(nId, true)));
    }
    // The stored list is read again and merged, not built anew, so that entries the table does not
    // know survive the save.
    std::vector<beans::PropertyValue> aInfo = readInfo(xSource);
    mergeInfoSettings(rSet, aInfo);
    putPropertyQuietly(
        xSource, OUString(u"Info"),
        orv::Any(orv::Sequence<beans::PropertyValue>(aInfo.data(), sal_Int32(aInfo.size()))));
}

// False means only that there is no data source to write to. A property the data source refused
// does not change the result.
bool ODataSourceSettingsHelper::saveToDataSource(const QfxItemSet& rSet)
{
    const orv::Reference<beans::XPropertySet> xSource = resolveDataSource();
    if (!xSource.is())
        return false;
    writeSettings(rSet, xSource);
    return true;
}

// The type is not stored anywhere; it follows from the text of the URL. Code that changes
// ConnectionUrl therefore has to keep the prefix, or merging, splitting and composing will treat
// the set as another type.
DATASOURCE_TYPE ODataSourceSettingsHelper::getTypeOfSettings(const QfxItemSet& rSet)
{
    const auto* pUrl = itemOf<QfxStringItem>(rSet, ConnectionUrl);
    dataaccess::ODsnTypeCollection* pCollection = collectionOf(rSet);
    if (!pUrl || !pCollection)
        return dataaccess::DST_UNKNOWN;
    return pCollection->getType(pUrl->GetValue());
}

bool ODataSourceSettingsHelper::needsAuthentication(const QfxItemSet& rSet)
{
    return DataSourceMetaData::GetCredentialKind(getTypeOfSettings(rSet)) != AuthNone;
}

OUString ODataSourceSettingsHelper::documentUrlOf(const QfxItemSet& rSet)
{
    return textOf(rSet, DocumentUrl);
}

// Brings the list in line with the set: relevant entries are updated in place, other settings of
// the table are dropped, unknown names stay, and new ones are appended. For dBASE with ShowDeleted
// true and CharSet empty, the entries Foo, FieldDelimiter, ShowDeleted=false and CharSet become
// Foo and ShowDeleted=true, followed by the flagged settings.
void ODataSourceSettingsHelper::mergeInfoSettings(const QfxItemSet& rSet,
                                                  std::vector<beans::PropertyValue>& rList)
{
    const DATASOURCE_TYPE eType = getTypeOfSettings(rSet);
    std::map<OUString, orv::Any> aRelevant;
    for (sal_uInt16 nId : relevantSettingIds(eType))
    {
        // The relevant ids also contain SuppressVersionColumns, which is a direct property. It has
        // no entry in this map and is written by writeSettings instead.
        const auto it = infoSettingMap().find(nId);
        if (it == infoSettingMap().end())
            continue;
        const orv::Any aValue = valueFromItem(rSet.Get(nId, true));
        OUString aText;
        // An empty character set is not stored. As its name is still a known one, an older entry
        // is removed by the loop below.
        if (nId == CharSet && (aValue >>= aText) && aText.isEmpty())
            continue;
        aRelevant.emplace(it->second, aValue);
    }
    // Oracle's type information is replaced where it stands: appended behind a stored one, the
    // list would hold the name twice.
    if (eType == dataaccess::DST_ORACLE_JDBC)
        aRelevant.emplace(OUString(u"TypeInfoSettings"), orv::Any(oracleTypeInfoSettings()));
    std::set<OUString> aKnownNames;
    for (const auto& [nId, aName] : infoSettingMap())
        aKnownNames.insert(aName);
    std::vector<beans::PropertyValue> aKept;
    for (beans::PropertyValue& rEntry : rList)
    {
        if (auto it = aRelevant.find(rEntry.Name); it != aRelevant.end())
        {
            // An entry whose value is unchanged is kept whole, including its handle and state;
            // only a different value makes a new entry.
            if (rEntry.Value != it->second)
                rEntry = namedValue(it->first, it->second);
            // What is left in the map after the loop is what the list lacked. Erasing also means
            // that a second entry under one of the table's names no longer matches and is dropped.
            aRelevant.erase(it);
            aKept.push_back(rEntry);
        }
        // Every old driver class entry goes, not only the last: a second one left behind would
        // name the class again when the settings are read.
        else if (rEntry.Name != u"JDBCDRV" && !aKnownNames.count(rEntry.Name))
            aKept.push_back(rEntry);
    }
    // std::map orders the names by their code units, as the list wants them
    for (const auto& [aName, aValue] : aRelevant)
        aKept.push_back(namedValue(aName, aValue));
    rList = std::move(aKept);
}

// The counterpart of composeConnectionUrl: moves host, port and database name out of the URL into
// their items. It needs the type collection in the set and does nothing without it.
void ODataSourceSettingsHelper::splitConnectionUrl(QfxItemSet& rSet)
{
    const DATASOURCE_TYPE eType = getTypeOfSettings(rSet);
    dataaccess::ODsnTypeCollection* pCollection = collectionOf(rSet);
    if (!pCollection)
        return;
    const OUString aUrl = textOf(rSet, ConnectionUrl);
    OUString aDatabase, aHost;
    // Stays -1 if the URL names no port; the port item then keeps its value or default.
    sal_Int32 nPort = -1;
    pCollection->extractHostNamePort(aUrl, aDatabase, aHost, nPort);
    if (!aDatabase.isEmpty())
    {
        // A native MySQL URL is left whole and its database name gets an item of its own. For the
        // other types the URL shrinks to prefix and database, so that host and port are not added
        // twice when it is composed again.
        if (eType == dataaccess::DST_MYSQL_NATIVE)
            rSet.Put(QfxStringItem(DatabaseName, aDatabase));
        else
            rSet.Put(
                QfxStringItem(ConnectionUrl, pCollection->getDatasourcePrefix(eType) + aDatabase));
    }
    if (!aHost.isEmpty())
        rSet.Put(QfxStringItem(HostName, aHost));
    // A port is kept only for types that have a port item; without this test the value would be
    // put under id 0, which is no item.
    if (nPort != -1 && portIdOf(eType) != 0)
        rSet.Put(QfxInt32Item(portIdOf(eType), nPort));
}

// Uses the dialog's current output set; without a dialog or a set the result is empty.
OUString ODataSourceSettingsHelper::composeConnectionUrl() const
{
    const QfxItemSet* pSet = m_pItems ? m_pItems->outputSet() : nullptr;
    return pSet ? composeConnectionUrl(*pSet) : OUString();
}

// Rebuilds the URL from the items according to its type. Each case fills aBuilt with the part
// behind the prefix; leaving it empty means that the URL is returned as it stands.
OUString ODataSourceSettingsHelper::composeConnectionUrl(const QfxItemSet& rSet)
{
    const DATASOURCE_TYPE eType = getTypeOfSettings(rSet);
    const OUString aUrl = textOf(rSet, ConnectionUrl);
    dataaccess::ODsnTypeCollection* pCollection = collectionOf(rSet);
    if (!pCollection)
        return aUrl;
    const OUString aRest = pCollection->cutPrefix(aUrl);
    const auto* pHost = itemOf<QfxStringItem>(rSet, HostName);
    OUString aBuilt;
    switch (eType)
    {
    case dataaccess::DST_MSACCESS:
    case dataaccess::DST_MSACCESS_2007:
    {
        OUString aPath;
        // Access URLs are stored with a system path. If the rest is no file URL or cannot be
        // converted, aBuilt stays empty and the URL is kept unchanged.
        if (aRest.startsWith("file:") &&
            osl::FileBase::getSystemPathFromFileURL(aRest, aPath) == osl::FileBase::E_None)
            aBuilt = aPath;
        break;
    }
    case dataaccess::DST_MYSQL_JDBC:
    case dataaccess::DST_MYSQL_NATIVE:
    {
        // Host "db", port 3306 and name "shop" give "db:3306/shop"; without a name the slash is
        // left out as well.
        aBuilt = composeHostAndPort(pHost, itemOf<QfxInt32Item>(rSet, MySqlPort));
        // A native URL keeps its host and port when split: its rest is no database name.
        const OUString aName = eType == dataaccess::DST_MYSQL_NATIVE ? textOf(rSet, DatabaseName)
                                                                     : databaseNameOf(rSet, aRest);
        if (!aName.isEmpty())
            aBuilt += u"/" + aName;
        break;
    }
    case dataaccess::DST_ORACLE_JDBC:
    {
        // Without a host there is nothing to put together, so a URL that was typed in full is
        // kept. With host "db", port 1521 and name "orcl" the result is "@db:1521:orcl".
        if (textOf(rSet, HostName).isEmpty())
            break;
        aBuilt = u"@" + composeHostAndPort(pHost, itemOf<QfxInt32Item>(rSet, OraclePort));
        const OUString aName = databaseNameOf(rSet, aRest);
        if (!aName.isEmpty())
            aBuilt += u":" + aName;
        break;
    }
    case dataaccess::DST_ADABAS:
    {
        // Host "srv" with the rest "DB1" gives "srv:DB1", and so does the rest ":DB1", which
        // brings its own colon. With no host, "DB1" becomes ":DB1".
        aBuilt = textOf(rSet, HostName);
        // a rest without a colon names the database alone: the host needs its separator
        if (aRest.indexOf(':') < 0)
            aBuilt += u":";
        aBuilt += aRest;
        break;
    }
    case dataaccess::DST_LDAP:
        // The host is already in the rest of the URL, so no host item is passed: "ldaphost" and
        // port 389 give "ldaphost:389".
        aBuilt = aRest + composeHostAndPort(nullptr, itemOf<QfxInt32Item>(rSet, LdapPort));
        break;
    default:
        break;
    }
    // Types without a case of their own end here with nothing built and get their URL back
    // unchanged. The others get the prefix again, which cutPrefix had taken off.
    return aBuilt.isEmpty() ? aUrl : pCollection->getDatasourcePrefix(eType) + aBuilt;
}

} // namespace dared
