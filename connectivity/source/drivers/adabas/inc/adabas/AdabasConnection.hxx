// An Adabas connection: an ODBC connection opened with data source name, user and password,
// with the Adabas statements, metadata and catalog.

#pragma once

#include <odbc/OConnection.hxx>

#include <dbcommon/sqlparsecolumn.hxx>

#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <orv/WeakReference.hxx>

namespace connectivity::adabas
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcxapi = com::tav::quor::qdbcx;

/** The columns of a query as the SQL parser sees them; may be empty. */
using OSelectColumns = rtl::Reference<OSQLColumns>;

class OAdabasConnection : public odbc::OConnection
{
public:
    OAdabasConnection(SQLHANDLE hEnvironment, odbc::ODBCDriver* pDriver);

    SQLRETURN Construct(const rtl::OUString& rURL,
                        const orv::Sequence<beans::PropertyValue>& rInfo) override;
    /** Connects with data source name, user and password; answers the ODBC code. */
    virtual SQLRETURN OpenConnection(const rtl::OUString& rDSN, sal_Int32 nTimeOut,
                                     const rtl::OUString& rUser, const rtl::OUString& rPassword);

    orv::Reference<qdbc::XStatement> createStatement() override;
    orv::Reference<qdbc::XPreparedStatement> prepareStatement(const rtl::OUString& sql) override;
    orv::Reference<qdbc::XDatabaseMetaData> getMetaData() override;
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;

    static orv::Sequence<sal_Int8> getOrvTunnelImplementationId();

    /** The catalog of this connection, made on first use and kept weakly. */
    orv::Reference<qdbcxapi::XTablesSupplier> getTablesSupplier();
    /** The select columns of a query text; empty when the parser cannot read it. */
    OSelectColumns createSelectColumns(const rtl::OUString& rSql);

protected:
    void disposing() override;
    odbc::OConnection* cloneConnection() override;

private:
    orv::WeakReference<qdbcxapi::XTablesSupplier> m_xCatalog;
};

} // namespace connectivity::adabas
