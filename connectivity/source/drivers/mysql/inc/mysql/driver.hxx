// The MySQL driver: "qdbc:mysql:jdbc:", "qdbc:mysql:odbc:" and "qdbc:mysql:mysqlc:" URLs are
// rewritten and handed to the JDBC bridge, the ODBC driver or a native connector found through
// the driver manager; their connections are returned as they are.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <orv/WeakReference.hxx>

#include <map>
#include <vector>

namespace connectivity
{
class OMetaConnection;
}

namespace connectivity::mysql
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;

inline constexpr char16_t MYSQL_DRIVER_IMPLEMENTATION_NAME[] =
    u"org.lumivex.comp.drivers.MySQL.Driver";

enum class UrlKind
{
    Odbc = 0,
    Jdbc = 1,
    Native = 2
};

struct MySqlConnectionRecord
{
    orv::WeakReferenceHelper connection;
    orv::WeakReferenceHelper catalog;
    const OMetaConnection* metaConnection = nullptr; // compared only
};

using ODriverDelegator_BASE =
    cppo::WeakComponentImplHelper<qdbc::XDriver, qdbcx::XDataDefinitionSupplier,
                                  lang::XServiceInfo>;

class ODriverDelegator : public cppo::BaseMutex, public ODriverDelegator_BASE
{
public:
    explicit ODriverDelegator(const orv::Reference<lang::XMultiServiceFactory>& xFactory);

    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    orv::Reference<qdbc::XConnection>
    connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info) override;
    bool acceptsURL(const rtl::OUString& url) override;
    orv::Sequence<qdbc::DriverPropertyInfo>
    getPropertyInfo(const rtl::OUString& url,
                    const orv::Sequence<beans::PropertyValue>& info) override;
    sal_Int32 getMajorVersion() override { return 1; }
    sal_Int32 getMinorVersion() override { return 0; }

    orv::Reference<qdbcx::XTablesSupplier>
    getDataDefinitionByConnection(const orv::Reference<qdbc::XConnection>& connection) override;
    orv::Reference<qdbcx::XTablesSupplier>
    getDataDefinitionByURL(const rtl::OUString& url,
                           const orv::Sequence<beans::PropertyValue>& info) override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    /** The URL the target driver is asked with ("jdbc:mysql://...", "qdbc:odbc:...", ...). */
    static rtl::OUString targetUrl(const rtl::OUString& rUrl);
    static UrlKind urlKind(const rtl::OUString& rUrl);
    /** The caller's settings, then those of the kind and the auto-increment ones. */
    static orv::Sequence<beans::PropertyValue>
    targetProperties(UrlKind eKind, const orv::Sequence<beans::PropertyValue>& rInfo,
                     const rtl::OUString& rUrl);
    /** The JDBC target URL with the character set parameters of "CharSet", when known. */
    static rtl::OUString withCharSet(const rtl::OUString& rTargetUrl,
                                     const rtl::OUString& rCharSet);

protected:
    ~ODriverDelegator() override;
    void disposing() override;

private:
    orv::Reference<qdbc::XDriver> resolveDriver(const rtl::OUString& rUrl,
                                                const orv::Sequence<beans::PropertyValue>& rInfo);
    orv::Reference<qdbc::XDriver> driverFromManager(const rtl::OUString& rUrl);
    orv::Reference<orv::XInterface> self();

    std::map<rtl::OUString, orv::Reference<qdbc::XDriver>> m_aJdbcDrivers;
    std::vector<MySqlConnectionRecord> m_aConnections;
    orv::Reference<qdbc::XDriver> m_xOdbcDriver;
    orv::Reference<qdbc::XDriver> m_xNativeDriver;
    orv::Reference<lang::XMultiServiceFactory> m_xFactory;
};

} // namespace connectivity::mysql
