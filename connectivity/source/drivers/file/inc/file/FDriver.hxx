// The base of the file drivers.

#pragma once

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/factory.hxx>
#include <orv/WeakReference.hxx>

#include <functional>
#include <vector>

namespace connectivity::file
{

class OConnection;

using ODriver_BASE = cppo::WeakComponentImplHelper<qdbc::XDriver, lang::XServiceInfo,
                                                   qdbcxapi::XDataDefinitionSupplier>;

class OFileDriver : public cppo::BaseMutex, public ODriver_BASE
{
public:
    explicit OFileDriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory);

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // XDriver
    orv::Reference<qdbc::XConnection>
    connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info) override;
    bool acceptsURL(const rtl::OUString& url) override;
    orv::Sequence<qdbc::DriverPropertyInfo>
    getPropertyInfo(const rtl::OUString& url,
                    const orv::Sequence<beans::PropertyValue>& info) override;
    sal_Int32 getMajorVersion() override;
    sal_Int32 getMinorVersion() override;
    // XDataDefinitionSupplier
    orv::Reference<qdbcxapi::XTablesSupplier>
    getDataDefinitionByConnection(const orv::Reference<qdbc::XConnection>& connection) override;
    orv::Reference<qdbcxapi::XTablesSupplier>
    getDataDefinitionByURL(const rtl::OUString& url,
                           const orv::Sequence<beans::PropertyValue>& info) override;

    const orv::Reference<lang::XMultiServiceFactory>& getFactory() const { return m_xFactory; }

protected:
    void disposing() override;
    /** Remembers a connection that connect made (derived drivers call it). */
    void registerConnection(const orv::Reference<qdbc::XConnection>& xConnection);
    /** A derived driver's connect: under the driver's mutex for the whole operation (two
        connects run one after the other), a disposed driver raises the disposed error with no
        message and no context, a URL acceptsURL rejects gives no connection, else the
        connection rMake creates is constructed and then registered. */
    orv::Reference<qdbc::XConnection>
    connectSerialised(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info,
                      const std::function<OConnection*()>& rMake);
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XDriver*>(this); }

    std::vector<orv::WeakReferenceHelper> m_xConnections;
    orv::Reference<lang::XMultiServiceFactory> m_xFactory;
};

/** What component_writeInfo of a file driver's library does: the implementation's key with one
    key per service name below "/ORV/SERVICES"; false for a null key or a registry error. */
bool writeDriverComponentInfo(void* pRegistryKey, const rtl::OUString& rImplementationName,
                              const orv::Sequence<rtl::OUString>& rServiceNames);

/** What component_getFactory of a file driver's library does: for its implementation name, a
    factory making a new driver per request, acquired once for the caller; null for another
    name, a null service manager or a failure. */
void* getDriverComponentFactory(const char* pImplementationName, void* pServiceManager,
                                const rtl::OUString& rImplementationName,
                                cppo::ComponentInstantiation pCreate,
                                const orv::Sequence<rtl::OUString>& rServiceNames);

} // namespace connectivity::file
