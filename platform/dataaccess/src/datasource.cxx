#include <dataaccess/datasource.hxx>

#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <dbcommon/dbexception.hxx>

namespace dataaccess
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

ODataSource::ODataSource(const orv::Reference<orv::XComponentContext>& xContext,
                         DataSourceSettings aSettings)
    : m_xContext(xContext), m_aSettings(std::move(aSettings))
{
}

DataSourceSettings ODataSource::getSettings() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aSettings;
}

void ODataSource::setSettings(const DataSourceSettings& rSettings)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aSettings = rSettings;
}

orv::Reference<qdbc::XConnection> ODataSource::getConnection(const OUString& rUser,
                                                             const OUString& rPassword)
{
    DataSourceSettings aSettings = getSettings();
    const orv::Reference<orv::XInterface> xThis(static_cast<cppo::OWeakObject*>(this));
    if (aSettings.URL.isEmpty())
        dbtools::throwSQLException(u"The data source \"" + m_aName + u"\" has no database URL.",
                                   OUString(u"08001"), xThis);
    std::vector<beans::PropertyValue> aInfo = aSettings.Info;
    const OUString aUser = rUser.isEmpty() ? aSettings.User : rUser;
    if (!aUser.isEmpty())
    {
        beans::PropertyValue aValue;
        aValue.Name = OUString(u"user");
        aValue.Value <<= aUser;
        aInfo.push_back(aValue);
    }
    if (!rPassword.isEmpty())
    {
        beans::PropertyValue aValue;
        aValue.Name = OUString(u"password");
        aValue.Value <<= rPassword;
        aInfo.push_back(aValue);
    }
    orv::Reference<lang::XMultiServiceFactory> xFactory(m_xContext->getServiceManager(),
                                                        orv::QUERY_THROW);
    orv::Reference<qdbc::XDriverManager> xManager(
        xFactory->createInstance(OUString(u"com.tav.quor.qdbc.DriverManager")), orv::QUERY);
    if (!xManager.is())
        dbtools::throwSQLException(OUString(u"The driver manager is not available."),
                                   OUString(u"08001"), xThis);
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (m_nLoginTimeout)
            xManager->setLoginTimeout(m_nLoginTimeout);
    }
    orv::Reference<qdbc::XConnection> xConnection = xManager->getConnectionWithInfo(
        aSettings.URL, orv::Sequence<beans::PropertyValue>(aInfo.data(), sal_Int32(aInfo.size())));
    if (!xConnection.is())
        dbtools::throwSQLException(u"No driver accepts the URL \"" + aSettings.URL + u"\".",
                                   OUString(u"08001"), xThis);
    if (aSettings.IsReadOnly)
        xConnection->setReadOnly(true);
    return xConnection;
}

orv::Reference<qdbc::XConnection> ODataSource::connect()
{
    return getConnection(OUString(), OUString());
}

void ODataSource::setLoginTimeout(sal_Int32 nSeconds)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_nLoginTimeout = nSeconds;
}

sal_Int32 ODataSource::getLoginTimeout()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_nLoginTimeout;
}

ODatabaseContext::ODatabaseContext(const orv::Reference<orv::XComponentContext>& xContext)
    : m_xContext(xContext)
{
}

rtl::Reference<ODataSource>
ODatabaseContext::createDataSource(const DataSourceSettings& rSettings) const
{
    return new ODataSource(m_xContext, rSettings);
}

void ODatabaseContext::registerObject(const OUString& rName,
                                      const rtl::Reference<ODataSource>& xSource)
{
    if (rName.isEmpty() || !xSource.is())
        throw lang::IllegalArgumentException(
            OUString(u"A data source is registered with a name and an object."),
            orv::Reference<orv::XInterface>(), 0);
    osl::MutexGuard aGuard(m_aMutex);
    if (m_aSources.count(rName))
        throw container::ElementExistException(rName, orv::Reference<orv::XInterface>());
    {
        osl::MutexGuard aSourceGuard(xSource->m_aMutex);
        xSource->m_aName = rName;
    }
    m_aSources.emplace(rName, xSource);
}

void ODatabaseContext::revokeObject(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (!m_aSources.erase(rName))
        throw container::NoSuchElementException(rName, orv::Reference<orv::XInterface>());
}

rtl::Reference<ODataSource> ODatabaseContext::getByName(const OUString& rName) const
{
    osl::MutexGuard aGuard(m_aMutex);
    auto it = m_aSources.find(rName);
    if (it == m_aSources.end())
        throw container::NoSuchElementException(rName, orv::Reference<orv::XInterface>());
    return it->second;
}

bool ODatabaseContext::hasByName(const OUString& rName) const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aSources.count(rName) != 0;
}

std::vector<OUString> ODatabaseContext::getElementNames() const
{
    osl::MutexGuard aGuard(m_aMutex);
    std::vector<OUString> aNames;
    for (const auto& rEntry : m_aSources)
        aNames.push_back(rEntry.first);
    return aNames;
}

} // namespace dataaccess
