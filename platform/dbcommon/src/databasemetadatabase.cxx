// The base of every driver's database metadata: its connection and the values it caches.
#include <dbcommon/databasemetadatabase.hxx>

#include <dbcommon/metadataresultset.hxx>

namespace connectivity
{

ODatabaseMetaDataBase::ODatabaseMetaDataBase(
    const orv::Reference<qdbc::XConnection>& xConnection,
    const orv::Sequence<beans::PropertyValue>& rConnectionInfo)
    : m_xConnection(xConnection), m_aConnectionInfo(rConnectionInfo)
{
}

ODatabaseMetaDataBase::~ODatabaseMetaDataBase() = default;

template <class T, class F> T ODatabaseMetaDataBase::cached(std::optional<T>& rCache, F aHook)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (!rCache)
        rCache = aHook();
    return *rCache;
}

orv::Sequence<beans::PropertyValue> ODatabaseMetaDataBase::getConnectionInfo()
{
    return m_aConnectionInfo;
}

void ODatabaseMetaDataBase::disposing(const lang::EventObject&)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xConnection.clear();
}

orv::Reference<qdbc::XConnection> ODatabaseMetaDataBase::getConnection()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xConnection;
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaDataBase::getTypeInfo()
{
    return impl_getTypeInfo_throw();
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaDataBase::getBestRowIdentifier(const orv::Any&,
                                                                             const rtl::OUString&,
                                                                             const rtl::OUString&,
                                                                             sal_Int32, bool)
{
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eBestRowIdentifier);
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaDataBase::getVersionColumns(const orv::Any&,
                                                                          const rtl::OUString&,
                                                                          const rtl::OUString&)
{
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eVersionColumns);
}

#define CACHED(Type, Name, Member)                                                                 \
    Type ODatabaseMetaDataBase::Name()                                                             \
    {                                                                                              \
        return cached(Member, [this] { return impl_##Name##_throw(); });                           \
    }
CACHED(rtl::OUString, getIdentifierQuoteString, m_aIdentifierQuoteString)
CACHED(bool, isCatalogAtStart, m_aIsCatalogAtStart)
CACHED(rtl::OUString, getCatalogSeparator, m_aCatalogSeparator)
CACHED(bool, supportsCatalogsInTableDefinitions, m_aCatalogsInTableDefinitions)
CACHED(bool, supportsSchemasInTableDefinitions, m_aSchemasInTableDefinitions)
CACHED(bool, supportsCatalogsInDataManipulation, m_aCatalogsInDataManipulation)
CACHED(bool, supportsSchemasInDataManipulation, m_aSchemasInDataManipulation)
CACHED(bool, supportsMixedCaseQuotedIdentifiers, m_aMixedCaseQuoted)
CACHED(bool, supportsAlterTableWithAddColumn, m_aAlterWithAdd)
CACHED(bool, supportsAlterTableWithDropColumn, m_aAlterWithDrop)
CACHED(sal_Int32, getMaxStatements, m_aMaxStatements)
CACHED(sal_Int32, getMaxTablesInSelect, m_aMaxTablesInSelect)
CACHED(bool, storesMixedCaseQuotedIdentifiers, m_aStoresMixedCaseQuoted)
#undef CACHED

} // namespace connectivity
