// The abstract ODBC driver: accepts "qdbc:odbc:" URLs and opens connections on the one ODBC
// environment handle that the concrete driver supplies with the entry points.

#pragma once

#include <odbc/OFunctions.hxx>

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <orv/WeakReference.hxx>

#include <vector>

namespace connectivity::odbc
{

using ODriver_BASE = cppo::WeakComponentImplHelper<qdbc::XDriver, lang::XServiceInfo>;

class ODBCDriver : public cppo::BaseMutex, public ODriver_BASE
{
public:
    explicit ODBCDriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory);

    const orv::Reference<lang::XMultiServiceFactory>& getORB() const { return m_xORB; }

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    orv::Reference<qdbc::XConnection>
    connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info) override;
    bool acceptsURL(const rtl::OUString& url) override;
    orv::Sequence<qdbc::DriverPropertyInfo>
    getPropertyInfo(const rtl::OUString& url,
                    const orv::Sequence<beans::PropertyValue>& info) override;
    sal_Int32 getMajorVersion() override;
    sal_Int32 getMinorVersion() override;

    /** The environment handle, or null when none can be had; rPath receives the error text. */
    virtual SQLHANDLE AllocateEnvironmentHandle(rtl::OUString& rPath) = 0;
    /** The entry point of an id, or null when the id is unknown or unbound. */
    virtual OdbcEntryPoint getOdbcFunction(OdbcFunctionId nId) const = 0;

protected:
    ~ODBCDriver() override;
    void disposing() override;

    osl::Mutex m_aConnectMutex; ///< first environment allocation of this object
    std::vector<orv::WeakReferenceHelper> m_aConnections;
    orv::Reference<lang::XMultiServiceFactory> m_xORB;
    SQLHANDLE m_pDriverHandle = SQL_NULL_HANDLE;
};

} // namespace connectivity::odbc
