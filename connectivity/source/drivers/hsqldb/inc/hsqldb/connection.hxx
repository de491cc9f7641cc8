// The connection the embedded database driver hands out: the bridge's connection to the engine,
// aggregated, plus flushing (an engine checkpoint). Also the driver's terminate listener.

#pragma once

#include <dbcommon/ddlstatements.hxx>
#include <dbcommon/connectionwrapper.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/frame/XTerminateListener.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdb/application/XTableUIProvider.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/util/XFlushable.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/implbase.hxx>
#include <cppo/interfacecontainer.hxx>
#include <rtl/ustrbuf.hxx>

#include <mutex>

namespace connectivity::hsqldb
{
namespace container = com::tav::quor::container;
namespace util = com::tav::quor::util;
namespace frame = com::tav::quor::frame;

class ODriverDelegator;

/** Guarded access to an object's mutex and disposed state. */
class IMethodGuardAccess
{
public:
    virtual osl::Mutex& accessMutex() = 0;
    virtual void verifyNotDisposed() = 0;

protected:
    ~IMethodGuardAccess() = default;
};

using OHsqlConnection_BASE =
    cppo::WeakComponentImplHelper<util::XFlushable, util::XModifiable,
                                  com::tav::quor::qdb::application::XTableUIProvider>;

class OHsqlConnection : public cppo::BaseMutex,
                        public OHsqlConnection_BASE,
                        public OConnectionWrapper,
                        public lang::XServiceInfo,
                        public lang::XOrvTunnel,
                        public IMethodGuardAccess
{
public:
    /** rStorageKey: the registry's key of the document storage the engine keeps its files in. */
    OHsqlConnection(const orv::Reference<qdbc::XDriver>& xDriver,
                    const orv::Reference<qdbc::XConnection>& xConnection,
                    const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                    const rtl::OUString& rStorageKey);

    // XInterface, XTypeProvider
    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override { OHsqlConnection_BASE::acquire(); }
    void release() noexcept override { OHsqlConnection_BASE::release(); }
    orv::Sequence<orv::Type> getTypes() override;
    orv::Sequence<sal_Int8> getImplementationId() override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // XOrvTunnel
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;

    // XFlushable
    void flush() override;
    void addFlushListener(const orv::Reference<util::XFlushListener>& xListener) override;
    void removeFlushListener(const orv::Reference<util::XFlushListener>& xListener) override;

    // XModifiable: whether the database changed since it was opened or last checkpointed (a
    // save): the engine's log is written out, and whatever went into it is a change. Reading
    // changes nothing. setModified(false) takes the present state as saved; listeners hear
    // each change of the state set so.
    bool isModified() override;
    void setModified(bool bModified) override;
    void addModifyListener(const orv::Reference<util::XModifyListener>& xListener) override;
    void removeModifyListener(const orv::Reference<util::XModifyListener>& xListener) override;

    // XTableUIProvider: tables that are linked text files (the engine's TEXT tables) show
    // their own icon; no table has an editor of the connection's own, but a text table needs
    // the document's window to be edited at all. A name the catalog does not hold is refused.
    orv::Reference<com::tav::quor::graphic::XGraphic> getTableIcon(const rtl::OUString& rTableName,
                                                                   sal_Int32 nColorMode) override;
    orv::Reference<orv::XInterface> getTableEditor(
        const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI>& xDocumentUI,
        const rtl::OUString& rTableName) override;
    // IMethodGuardAccess
    osl::Mutex& accessMutex() override { return m_aMutex; }
    void verifyNotDisposed() override;

protected:
    ~OHsqlConnection() override;
    void disposing() override;

private:
    void tellModified();
    void checkTableExists(const rtl::OUString& rTableName);
    orv::Reference<container::XNameAccess> tableContainer();
    bool isTextTable(const rtl::OUString& rTableName);
    orv::Reference<com::tav::quor::graphic::XGraphic> textTableIcon(sal_Int32 nColorMode);

    cppo::OInterfaceContainerHelper m_aFlushListeners;
    cppo::OInterfaceContainerHelper m_aModifyListeners;
    rtl::OUString m_aStorageKey;
    orv::Reference<qdbc::XDriver> m_xDriver;
    orv::Reference<lang::XMultiServiceFactory> m_xFactory;
    bool m_bIni = true;
    bool m_bReadOnly = false;
};

/** Closes every connection of the driver when the desktop terminates. The link is cleared when
    the driver goes, so a late notification finds nothing to close. */
class OConnectionController : public cppo::WeakImplHelper<frame::XTerminateListener>
{
public:
    explicit OConnectionController(ODriverDelegator* pDriver) : m_pDriver(pDriver) {}
    ~OConnectionController() override { m_pDriver = nullptr; }

    void queryTermination(const lang::EventObject&) override {}
    void notifyTermination(const lang::EventObject& rEvent) override;
    void disposing(const lang::EventObject&) override {}

    void detach(const ODriverDelegator* pDriver);

private:
    std::mutex m_aLock;
    ODriverDelegator* m_pDriver;
};

using dbtools::executeStatement;

/** The driver's routine that writes the engine's log out; the engine always permits it. */
inline constexpr char16_t ENGINE_LOG_ROUTINE[] =
    u"com.tav.quor.qdbcx.comp.hsqldb.EngineLog.flushed";

/** Writes out what the engine holds of its log (committed work the write delay keeps back),
    through the engine connection xInner. */
void writeEngineLog(const orv::Reference<qdbc::XConnection>& xInner);

/** Appends " WHERE " and the criteria on catalog, schema and table name; every name is written
    as one SQL string literal, its single quotes doubled. */
void appendTableNameFilter(rtl::OUStringBuffer& rBuffer, const rtl::OUString& rCatalog,
                           const rtl::OUString& rSchema, const rtl::OUString& rName,
                           bool bShortColumnNames);

} // namespace connectivity::hsqldb
