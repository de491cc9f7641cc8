// The settings of a data source as an item set: the item ids, their pool, and the helper that
// reads a data source into a set, writes a set back, composes and splits the connection URL,
// finds the driver and tests the connection the settings describe.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <dataaccess/dsntypes.hxx>
#include <itemstore/poolitem.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QfxItemPool;
class QfxItemSet;
class Window;

namespace dataaccess
{
class ODatabaseContext;
}

namespace dared
{

namespace orv = com::tav::quor::orv;

/** The ids of the settings; the pool covers 1 to 56 without gaps. */
namespace AdminItem
{
enum Id : sal_uInt16
{
    Name = 1,
    Reserved = 2,
    ConnectionUrl = 3,
    TableFilter = 4,
    TypeCollection = 5,
    InvalidSelection = 6,
    IsReadOnly = 7,
    User = 8,
    Password = 9,
    SystemDriverSettings = 10,
    CharSet = 11,
    IsPasswordRequired = 12,
    ShowDeleted = 13,
    NoNameLengthLimit = 14,
    JavaDriverClass = 15,
    FieldDelimiter = 16,
    StringDelimiter = 17,
    DecimalDelimiter = 18,
    ThousandDelimiter = 19,
    Extension = 20,
    HeaderLine = 21,
    ParameterNameSubstitution = 22,
    UserDriverPort = 23,
    SuppressVersionColumns = 24,
    DataSourceObject = 25,
    ShutdownDatabase = 26,
    DataCacheSizeIncrement = 27,
    DataCacheSize = 28,
    ControlUser = 29,
    ControlPassword = 30,
    UseCatalog = 31,
    HostName = 32,
    BaseDN = 33,
    LdapPort = 34,
    MaxRowCount = 35,
    EnableSQL92Check = 36,
    AutoIncrementCreation = 37,
    AutoRetrievingStatement = 38,
    IsAutoRetrievingEnabled = 39,
    AppendTableAliasName = 40,
    MySqlPort = 41,
    IgnoreDriverPrivileges = 42,
    BooleanComparisonMode = 43,
    OraclePort = 44,
    EnableOuterJoinEscape = 45,
    UseCatalogInSelect = 46,
    UseSchemaInSelect = 47,
    AddIndexAppendix = 48,
    UseSSL = 49,
    DocumentUrl = 50,
    PreferDosLikeLineEnds = 51,
    DatabaseName = 52,
    GenerateASBeforeCorrelationName = 53,
    FormsCheckRequiredFields = 54,
    IgnoreCurrency = 55,
    LocalSocket = 56,
    First = Name,
    Last = LocalSocket
};
} // namespace AdminItem

/** The feature flags of a kind by their numbers 0 to 15: each lets the kind carry the advanced
    settings of featureFlagOf; flag 15 governs none and only says that there are others. */
using FeatureFlags = std::array<bool, 16>;
FeatureFlags featureFlagsOf(dataaccess::DATASOURCE_TYPE eType);
/** The number of the flag that lets a kind carry the setting, or -1 for a setting of none. */
int featureFlagOf(sal_uInt16 nId);
/** Whether the flags let a kind carry the setting. */
bool featureFlagAllows(const FeatureFlags& rFlags, sal_uInt16 nId);

/** Hands the type collection to the pages; the item does not own it. */
class VovTypeCollectionItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    VovTypeCollectionItem(sal_uInt16 nWhich, dataaccess::ODsnTypeCollection* pCollection);

    bool operator==(const QfxPoolItem& rItem) const override;
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;

    dataaccess::ODsnTypeCollection* getCollection() const { return m_pCollection; }

private:
    dataaccess::ODsnTypeCollection* m_pCollection;
};

/** The pool and the set of a settings dialog, owned by whoever shows one. */
struct AdminItemSet
{
    QfxItemSet* pSet = nullptr;
    QfxItemPool* pPool = nullptr;
    QfxPoolItem** pDefaults = nullptr;
};

/** A set spanning the whole pool, the pool (its ranges frozen) and its 56 defaults. */
AdminItemSet makeAdminItemSet(dataaccess::ODsnTypeCollection* pCollection);
/** Frees what makeAdminItemSet made and empties the three references. */
void freeAdminItemSet(AdminItemSet& rItems);

/** The set a settings dialog reads from and writes into. */
class IItemSetHelper
{
public:
    virtual const QfxItemSet* outputSet() const = 0;
    virtual QfxItemSet* writableOutputSet() = 0;

protected:
    ~IItemSetHelper() = default;
};

/** Reads and writes one data source's settings for a settings dialog. */
class ODataSourceSettingsHelper
{
public:
    /** pContext looks names up (may be null: names then find nothing). */
    ODataSourceSettingsHelper(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB, Window* pParent,
        IItemSetHelper* pItems, dataaccess::ODatabaseContext* pContext);
    ~ODataSourceSettingsHelper();

    /** A name (string) or a data source object; an already resolved source stays. */
    void setCurrentSource(const orv::Any& rNameOrObject);
    orv::Reference<com::tav::quor::beans::XPropertySet> resolveDataSource();

    void readSettings(const orv::Reference<com::tav::quor::beans::XPropertySet>& xSource,
                      QfxItemSet& rSet);
    void writeSettings(const QfxItemSet& rSet,
                       const orv::Reference<com::tav::quor::beans::XPropertySet>& xSource);
    /** False when there is no data source. */
    bool saveToDataSource(const QfxItemSet& rSet);

    static dataaccess::DATASOURCE_TYPE getTypeOfSettings(const QfxItemSet& rSet);
    static bool needsAuthentication(const QfxItemSet& rSet);
    /** The URL the dialog's output set describes. */
    rtl::OUString composeConnectionUrl() const;
    static rtl::OUString composeConnectionUrl(const QfxItemSet& rSet);
    static void splitConnectionUrl(QfxItemSet& rSet);
    static rtl::OUString documentUrlOf(const QfxItemSet& rSet);
    static void mergeInfoSettings(const QfxItemSet& rSet,
                                  std::vector<com::tav::quor::beans::PropertyValue>& rList);

    /** Raises an SQL exception (state S1000) naming the URL when no driver takes it. */
    orv::Reference<com::tav::quor::qdbc::XDriver> findDriver() const;
    /** False without an output set or when the password prompt was cancelled. */
    bool collectConnectionParameters(std::vector<com::tav::quor::beans::PropertyValue>& rList);
    /** The connection, and whether connecting returned without an error (errors are shown). */
    std::pair<orv::Reference<com::tav::quor::qdbc::XConnection>, bool> connectWithSettings();
    void rememberPassword();
    void dropPassword();
    /** The driver of the last connection made here: its catalog knows that connection. */
    const orv::Reference<com::tav::quor::qdbc::XDriver>& driverOfLastConnection() const
    {
        return m_xDriver;
    }

    /** Asks for a password: the user's answer, or false when cancelled. Tests replace it. */
    using PasswordPrompt = bool (*)(Window* pParent, const rtl::OUString& rRequest,
                                    const rtl::OUString& rUser, rtl::OUString& rPassword,
                                    bool& rSavePassword);
    static void setPasswordPrompt(PasswordPrompt pPrompt);
    /** The prompt's request text for a data source of that name. */
    static rtl::OUString passwordRequestText(const rtl::OUString& rDataSourceName);

    static const std::map<sal_uInt16, rtl::OUString>& directPropertyMap();
    static const std::map<sal_uInt16, rtl::OUString>& infoSettingMap();

private:
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    Window* m_pParent;
    IItemSetHelper* m_pItems;
    dataaccess::ODatabaseContext* m_pContext;
    orv::Any m_aCurrent;
    orv::Reference<com::tav::quor::beans::XPropertySet> m_xDataSource;
    orv::Reference<orv::XInterface> m_xDocument;
    // Some drivers end their connections when they go: the driver of the last test connection
    // is kept while the helper lives.
    orv::Reference<com::tav::quor::qdbc::XDriver> m_xDriver;
};

} // namespace dared
