// The database driver manager: the registered drivers made once and asked in turn which takes a
// URL.
#include "drivermanager.hxx"

#include "strings.hxx"

#include <com/tav/quor/container/XContentEnumerationAccess.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>
#include <osl/log.hxx>

#include <cstdio>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace office
{
namespace
{
class DriverManager
    : public cppo::WeakImplHelper<qdbc::XDriverManager, qdbc::XDriverAccess, lang::XServiceInfo>
{
public:
    explicit DriverManager(orv::Reference<orv::XComponentContext> context)
        : m_xContext(std::move(context))
    {
    }

    orv::Reference<qdbc::XConnection> SAL_CALL getConnection(const OUString& url) override
    {
        return getConnectionWithInfo(url, {});
    }

    orv::Reference<qdbc::XConnection>
        SAL_CALL getConnectionWithInfo(const OUString& url,
                                       const orv::Sequence<beans::PropertyValue>& info) override
    {
        orv::Reference<qdbc::XDriver> driver = findDriver(url);
        if (!driver.is())
            throw qdbc::SQLException(u"No driver accepts the URL \"" + url + u"\"", getThis(),
                                     u"08001", 0, {});
        return driver->connect(url, info);
    }

    void SAL_CALL setLoginTimeout(sal_Int32 seconds) override
    {
        osl::MutexGuard guard(m_aMutex);
        m_nLoginTimeout = seconds;
    }
    sal_Int32 SAL_CALL getLoginTimeout() override
    {
        osl::MutexGuard guard(m_aMutex);
        return m_nLoginTimeout;
    }

    orv::Reference<qdbc::XDriver> SAL_CALL getDriverByURL(const OUString& url) override
    {
        return findDriver(url);
    }

    OUString SAL_CALL getImplementationName() override { return DRIVER_MANAGER_IMPLEMENTATION; }
    bool SAL_CALL supportsService(const OUString& name) override
    {
        return name == DRIVER_MANAGER_SERVICE;
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return orv::Sequence<OUString>{OUString(DRIVER_MANAGER_SERVICE)};
    }

private:
    orv::Reference<orv::XInterface> getThis()
    {
        return orv::Reference<orv::XInterface>(static_cast<qdbc::XDriverManager*>(this));
    }

    // Drivers are created once, on the first request, from every factory registered for the
    // driver service; one that cannot be created is left out and named on stderr.
    std::vector<orv::Reference<qdbc::XDriver>> drivers()
    {
        osl::MutexGuard guard(m_aMutex);
        if (m_bLoaded)
            return m_aDrivers;
        m_bLoaded = true;
        orv::Reference<container::XContentEnumerationAccess> access(m_xContext->getServiceManager(),
                                                                    orv::QUERY);
        if (!access.is())
            return m_aDrivers;
        orv::Reference<container::XEnumeration> factories =
            access->createContentEnumeration(DRIVER_SERVICE);
        while (factories.is() && factories->hasMoreElements())
        {
            orv::Reference<orv::XInterface> factory(factories->nextElement(), orv::QUERY);
            try
            {
                orv::Reference<orv::XInterface> instance;
                if (orv::Reference<lang::XSingleComponentFactory> f{factory, orv::QUERY}; f.is())
                    instance = f->createInstanceWithContext(m_xContext);
                else if (orv::Reference<lang::XSingleServiceFactory> g{factory, orv::QUERY}; g.is())
                    instance = g->createInstance();
                orv::Reference<qdbc::XDriver> driver(instance, orv::QUERY);
                if (driver.is())
                    m_aDrivers.push_back(driver);
            }
            catch (const orv::Exception& e)
            {
                osl::log(osl::LogLevel::Error, "office", "a database driver cannot be created: %s",
                         toUtf8(e.Message).c_str());
            }
        }
        return m_aDrivers;
    }

    orv::Reference<qdbc::XDriver> findDriver(const OUString& url)
    {
        for (const auto& driver : drivers())
        {
            try
            {
                if (driver->acceptsURL(url))
                    return driver;
            }
            catch (const qdbc::SQLException&)
            {
                // A driver that cannot judge the URL does not take it.
                cppo::logDroppedException();
            }
        }
        return {};
    }

    osl::Mutex m_aMutex;
    orv::Reference<orv::XComponentContext> m_xContext;
    std::vector<orv::Reference<qdbc::XDriver>> m_aDrivers;
    bool m_bLoaded = false;
    sal_Int32 m_nLoginTimeout = 0;
};
} // namespace

orv::Reference<orv::XInterface>
createDriverManager(const orv::Reference<orv::XComponentContext>& context)
{
    return orv::Reference<orv::XInterface>(
        static_cast<qdbc::XDriverManager*>(new DriverManager(context)));
}
} // namespace office
