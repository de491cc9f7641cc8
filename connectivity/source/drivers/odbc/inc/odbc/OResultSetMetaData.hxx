// The columns of an ODBC statement's result, asked from the driver at each call while the
// statement's handle is held.

#pragma once

#include <odbc/OConnection.hxx>

#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <cppo/implbase.hxx>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace connectivity::odbc
{

class OResultSetMetaData : public cppo::WeakImplHelper<qdbc::XResultSetMetaData>
{
public:
    OResultSetMetaData(OConnection* pConnection, SQLHANDLE hStmt);
    /** aColumnMapping[i] is the driver's column of column i; element 0 is a placeholder. */
    OResultSetMetaData(OConnection* pConnection, SQLHANDLE hStmt,
                       const std::vector<sal_Int32>& aColumnMapping);

    /** A numeric column attribute, the driver's whole value. */
    static SQLLEN getNumColAttrib(OConnection* pConnection, SQLHANDLE hStmt,
                                  const orv::Reference<orv::XInterface>& xContext,
                                  sal_Int32 nColumn, SQLUSMALLINT nField);
    /** The ODBC type of a column, unmapped. */
    static SQLSMALLINT getColumnODBCType(OConnection* pConnection, SQLHANDLE hStmt,
                                         const orv::Reference<orv::XInterface>& xContext,
                                         sal_Int32 nColumn);

    /** The ODBC type of a column from the descriptor (no fallback). */
    static SQLSMALLINT readColumnType(OConnection* pConnection, SQLHANDLE hStmt,
                                      const orv::Reference<orv::XInterface>& xContext,
                                      sal_Int32 nColumn);

    /** The first column of the name: compared exactly where the column is case-sensitive,
        without ASCII case elsewhere (also where the driver cannot tell); count + 1 when none. */
    static sal_Int32 findColumn(const orv::Reference<qdbc::XResultSetMetaData>& xMeta,
                                const rtl::OUString& rName);

    sal_Int32 getColumnCount() override;
    bool isAutoIncrement(sal_Int32 column) override;
    bool isCaseSensitive(sal_Int32 column) override;
    bool isSearchable(sal_Int32 column) override;
    bool isCurrency(sal_Int32 column) override;
    sal_Int32 isNullable(sal_Int32 column) override;
    bool isSigned(sal_Int32 column) override;
    sal_Int32 getColumnDisplaySize(sal_Int32 column) override;
    rtl::OUString getColumnLabel(sal_Int32 column) override;
    rtl::OUString getColumnName(sal_Int32 column) override;
    rtl::OUString getSchemaName(sal_Int32 column) override;
    sal_Int32 getPrecision(sal_Int32 column) override;
    sal_Int32 getScale(sal_Int32 column) override;
    rtl::OUString getTableName(sal_Int32 column) override;
    rtl::OUString getCatalogName(sal_Int32 column) override;
    sal_Int32 getColumnType(sal_Int32 column) override;
    rtl::OUString getColumnTypeName(sal_Int32 column) override;
    bool isReadOnly(sal_Int32 column) override;
    bool isWritable(sal_Int32 column) override;
    bool isDefinitelyWritable(sal_Int32 column) override;
    rtl::OUString getColumnServiceName(sal_Int32 column) override;

    /** Ties the answers to an open result as well, false once it is closed: the statement's
        handle may then hold its next result. */
    void setResultLife(std::shared_ptr<const std::atomic<bool>> pOpen)
    {
        m_pResultLife = std::move(pOpen);
    }

    OdbcEntryPoint getOdbcFunction(OdbcFunctionId nId) const
    {
        return m_pConnection->getOdbcFunction(nId);
    }

protected:
    sal_Int32 mapColumn(sal_Int32 nColumn) const;
    /** The statement handle; raises an SQL exception once the statement has freed it. */
    SQLHANDLE statementHandle();
    SQLLEN getNumColAttrib(sal_Int32 nColumn, SQLUSMALLINT nField);
    rtl::OUString getCharColAttrib(sal_Int32 nColumn, SQLUSMALLINT nField);
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XResultSetMetaData*>(this); }

    std::vector<sal_Int32> m_aColumnMapping;
    SQLHANDLE m_aStatementHandle;
    OConnection* m_pConnection;
    std::shared_ptr<const std::atomic<bool>> m_pHandleLife;
    std::shared_ptr<const std::atomic<bool>> m_pResultLife;
    sal_Int32 m_nColCount = -1;
    bool m_bUseODBC2Types = false;
};

} // namespace connectivity::odbc
