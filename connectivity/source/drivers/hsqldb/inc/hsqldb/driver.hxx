// The driver of embedded HSQLDB databases ("qdbc:embedded:hsqldb"): registers the document
// storage, opens the engine through the JDBC bridge and owns the engine's life (commit with the
// storage, shutdown with the last user).

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/embed/XTransactionListener.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbcx/XCreateCatalog.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <orv/WeakReference.hxx>

#include <vector>

namespace connectivity::hsqldb
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace embed = com::tav::quor::embed;

inline constexpr char16_t HSQLDB_DRIVER_IMPLEMENTATION_NAME[] =
    u"com.tav.quor.qdbcx.comp.hsqldb.Driver";

struct ConnectionRecord
{
    orv::WeakReferenceHelper innerConnection;
    rtl::OUString storageKey;
    orv::WeakReferenceHelper wrapper;
    orv::WeakReferenceHelper catalog;
};

using ODriverDelegator_BASE =
    cppo::WeakComponentImplHelper<qdbc::XDriver, qdbcx::XDataDefinitionSupplier, lang::XServiceInfo,
                                  qdbcx::XCreateCatalog, embed::XTransactionListener>;

class ODriverDelegator : public cppo::BaseMutex, public ODriverDelegator_BASE
{
public:
    explicit ODriverDelegator(const orv::Reference<lang::XMultiServiceFactory>& xFactory);

    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    // XDriver
    orv::Reference<qdbc::XConnection>
    connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info) override;
    bool acceptsURL(const rtl::OUString& url) override;
    orv::Sequence<qdbc::DriverPropertyInfo>
    getPropertyInfo(const rtl::OUString& url,
                    const orv::Sequence<beans::PropertyValue>& info) override;
    sal_Int32 getMajorVersion() override { return 1; }
    sal_Int32 getMinorVersion() override { return 0; }

    // XDataDefinitionSupplier
    orv::Reference<qdbcx::XTablesSupplier>
    getDataDefinitionByConnection(const orv::Reference<qdbc::XConnection>& connection) override;
    orv::Reference<qdbcx::XTablesSupplier>
    getDataDefinitionByURL(const rtl::OUString& url,
                           const orv::Sequence<beans::PropertyValue>& info) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // XCreateCatalog
    void createCatalog(const orv::Sequence<beans::PropertyValue>& info) override;

    // XTransactionListener
    void preCommit(const lang::EventObject& aEvent) override;
    void commited(const lang::EventObject&) override {}
    void preRevert(const lang::EventObject&) override {}
    void reverted(const lang::EventObject&) override {}
    void disposing(const lang::EventObject& Source) override;

    /** Disposes every inner connection (each shuts its engine down when it is the last user)
        and empties the list; called when the desktop terminates. */
    void closeAllConnections();

    /** The collation of the engine for a locale ("de-AT" gives "German"). */
    static rtl::OUString collationForLocale(const rtl::OUString& rLocale, bool bAcceptMismatch);

protected:
    ~ODriverDelegator() override;
    void disposing() override;

private:
    orv::Reference<qdbc::XDriver> obtainJdbcDriver();
    rtl::OUString readPermittedJavaMethods();
    rtl::OUString readSystemLocale();
    void applyDefaultCollation(const orv::Reference<qdbc::XConnection>& xConnection);
    void releaseEngine(std::vector<ConnectionRecord>::iterator it);
    /** Removes the storage of a connect that made no connection, unless another uses it. */
    void releaseUnusedStorage(const rtl::OUString& rKey);
    /** Disposes the inner connections in order; a failure ends the walk when bStopAtError. */
    void disposeInnerConnections(bool bStopAtError);
    orv::Reference<orv::XInterface> self();

    std::vector<ConnectionRecord> m_aConnections;
    orv::Reference<qdbc::XDriver> m_xDriver;
    orv::Reference<lang::XMultiServiceFactory> m_xFactory;
    bool m_bInShutDownConnections = false;
};

} // namespace connectivity::hsqldb
