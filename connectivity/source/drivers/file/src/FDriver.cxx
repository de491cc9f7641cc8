// The base of the file drivers: URLs, connections, driver properties and the catalog.
#include <file/FDriver.hxx>

#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>

#include <file/FConnection.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>

namespace connectivity::file
{

OFileDriver::OFileDriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : ODriver_BASE(m_aMutex), m_xFactory(xFactory)
{
}

void OFileDriver::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    for (const orv::WeakReferenceHelper& rConnection : m_xConnections)
    {
        orv::Reference<lang::XComponent> xComp(rConnection.get(), orv::QUERY);
        if (xComp.is())
            xComp->dispose();
    }
    m_xConnections.clear();
    ODriver_BASE::disposing();
}

rtl::OUString OFileDriver::getImplementationName_Static()
{
    return rtl::OUString(u"com.tav.quor.qdbc.driver.file.Driver");
}

orv::Sequence<rtl::OUString> OFileDriver::getSupportedServiceNames_Static()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Driver"),
            rtl::OUString(u"com.tav.quor.qdbcx.Driver")};
}

rtl::OUString OFileDriver::getImplementationName()
{
    return getImplementationName_Static();
}
bool OFileDriver::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}
orv::Sequence<rtl::OUString> OFileDriver::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

void OFileDriver::registerConnection(const orv::Reference<qdbc::XConnection>& xConnection)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xConnections.emplace_back(orv::Reference<orv::XInterface>(xConnection));
}

orv::Reference<qdbc::XConnection>
OFileDriver::connectSerialised(const rtl::OUString& url,
                               const orv::Sequence<beans::PropertyValue>& info,
                               const std::function<OConnection*()>& rMake)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Also while disposing: a connection made now would miss the disposal of the list.
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException();
    if (!acceptsURL(url))
        return {};
    OConnection* pConnection = rMake();
    orv::Reference<qdbc::XConnection> xConnection(pConnection);
    pConnection->construct(url, info);
    m_xConnections.emplace_back(orv::Reference<orv::XInterface>(xConnection));
    return xConnection;
}

orv::Reference<qdbc::XConnection>
OFileDriver::connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OFileDriver");
    OConnection* pConnection = new OConnection(this);
    orv::Reference<qdbc::XConnection> xConnection(pConnection);
    pConnection->construct(url, info);
    m_xConnections.emplace_back(orv::Reference<orv::XInterface>(xConnection));
    return xConnection;
}

bool OFileDriver::acceptsURL(const rtl::OUString& url)
{
    return url.startsWith(u"qdbc:file:");
}

orv::Sequence<qdbc::DriverPropertyInfo>
OFileDriver::getPropertyInfo(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>&)
{
    if (!acceptsURL(url))
    {
        SharedResources aResources;
        dbtools::throwGenericSQLException(
            aResources.getResourceString(ResourceId::STR_URL_NOT_ACCEPTED), self());
    }
    const orv::Sequence<rtl::OUString> aBoolean{rtl::OUString(u"0"), rtl::OUString(u"1")};
    auto info = [](const char16_t* pName, const char16_t* pDescription, const char16_t* pValue,
                   const orv::Sequence<rtl::OUString>& rChoices)
    {
        return qdbc::DriverPropertyInfo(rtl::OUString(pName), rtl::OUString(pDescription), false,
                                        rtl::OUString(pValue), rChoices);
    };
    return {
        info(u"CharSet", u"CharSet of the database.", u"", {}),
        info(u"Extension", u"Extension of the file format.", u".*", {}),
        info(u"ShowDeleted", u"Display inactive records.", u"0", aBoolean),
        info(u"EnableSQL92Check", u"Use SQL92 naming constraints.", u"0", aBoolean),
        info(u"UseRelativePath", u"Handle the connection url as relative path.", u"0", aBoolean),
        info(u"URL", u"The URL of the database document which is used to create an absolute path.",
             u"", {})};
}

sal_Int32 OFileDriver::getMajorVersion()
{
    return 1;
}
sal_Int32 OFileDriver::getMinorVersion()
{
    return 0;
}

orv::Reference<qdbcxapi::XTablesSupplier>
OFileDriver::getDataDefinitionByConnection(const orv::Reference<qdbc::XConnection>& connection)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OFileDriver");
    OConnection* pConnection = cppo::getFromTunnel<OConnection>(connection);
    if (!pConnection)
        return {};
    for (const orv::WeakReferenceHelper& rEntry : m_xConnections)
    {
        orv::Reference<orv::XInterface> xAlive = rEntry.get();
        if (xAlive.is() && cppo::getFromTunnel<OConnection>(xAlive) == pConnection)
            return pConnection->createCatalog();
    }
    return {};
}

orv::Reference<qdbcxapi::XTablesSupplier>
OFileDriver::getDataDefinitionByURL(const rtl::OUString& url,
                                    const orv::Sequence<beans::PropertyValue>& info)
{
    if (!acceptsURL(url))
    {
        SharedResources aResources;
        dbtools::throwGenericSQLException(
            aResources.getResourceString(ResourceId::STR_URL_NOT_ACCEPTED), self());
    }
    return getDataDefinitionByConnection(connect(url, info));
}

bool writeDriverComponentInfo(void* pRegistryKey, const rtl::OUString& rImplementationName,
                              const orv::Sequence<rtl::OUString>& rServiceNames)
{
    if (!pRegistryKey)
        return false;
    try
    {
        auto* pKey = static_cast<com::tav::quor::registry::XRegistryKey*>(pRegistryKey);
        orv::Reference<com::tav::quor::registry::XRegistryKey> xServices =
            pKey->createKey(rtl::OUString(u"/") + rImplementationName + u"/ORV/SERVICES");
        for (const rtl::OUString& s : rServiceNames)
            xServices->createKey(s);
        return true;
    }
    catch (...)
    {
        // Nothing may cross the C entry point; the loader reads false as a failed library.
        return false;
    }
}

void* getDriverComponentFactory(const char* pImplementationName, void* pServiceManager,
                                const rtl::OUString& rImplementationName,
                                cppo::ComponentInstantiation pCreate,
                                const orv::Sequence<rtl::OUString>& rServiceNames)
{
    if (!pServiceManager || !pImplementationName ||
        rtl::OUString::createFromAscii(pImplementationName) != rImplementationName)
        return nullptr;
    try
    {
        orv::Reference<lang::XMultiServiceFactory> xFactory(
            static_cast<lang::XMultiServiceFactory*>(pServiceManager));
        orv::Reference<lang::XSingleServiceFactory> xSingle =
            cppo::createSingleFactory(xFactory, rImplementationName, pCreate, rServiceNames);
        if (!xSingle.is())
            return nullptr;
        xSingle->acquire();
        return xSingle.get();
    }
    catch (...)
    {
        // Nothing may cross the C entry point; no factory is the loader's failure answer.
        return nullptr;
    }
}

} // namespace connectivity::file
