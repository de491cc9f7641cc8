// The JDBC bridge's driver: claims "jdbc:" URLs and opens bridge connections for them.

#pragma once

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <jdbc/object.hxx>

#include <com/tav/quor/qdbc/XDriver.hxx>
#include <cppo/implbase.hxx>

namespace connectivity
{

inline constexpr char16_t JDBC_DRIVER_IMPLEMENTATION_NAME[] = u"com.tav.quor.comp.qdbc.JDBCDriver";

class java_sql_Driver : public cppo::WeakImplHelper<qdbc::XDriver, lang::XServiceInfo>
{
public:
    explicit java_sql_Driver(const orv::Reference<lang::XMultiServiceFactory>& xFactory);

    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    const orv::Reference<lang::XMultiServiceFactory>& getFactory() const { return m_xFactory; }
    /** The event logger every connection of the bridge copies. */
    const comphelper::ResourceBasedEventLogger& getLogger() const { return jdbcBridgeLogger(); }

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    orv::Reference<qdbc::XConnection>
    connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info) override;
    bool acceptsURL(const rtl::OUString& url) override;
    orv::Sequence<qdbc::DriverPropertyInfo>
    getPropertyInfo(const rtl::OUString& url,
                    const orv::Sequence<beans::PropertyValue>& info) override;
    sal_Int32 getMajorVersion() override { return 1; }
    sal_Int32 getMinorVersion() override { return 0; }

private:
    orv::Reference<lang::XMultiServiceFactory> m_xFactory;
};

} // namespace connectivity
