// The result of one ODBC catalog function, read-only and forward-only, with the catalog
// columns mapped onto one-column results and driver type numbers onto qdbc ones.

#pragma once

#include <odbc/OConnection.hxx>

#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <com/tav/quor/util/XCancellable.hxx>
#include <comphelper/proparrhlp.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/propshlp.hxx>
#include <dbcommon/rowvalue.hxx>
#include <rtl/ref.hxx>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace connectivity::odbc
{

using ODatabaseMetaDataResultSet_BASE =
    cppo::WeakComponentImplHelper<qdbc::XResultSet, qdbc::XRow, qdbc::XResultSetMetaDataSupplier,
                                  util::XCancellable, qdbc::XWarningsSupplier, qdbc::XCloseable,
                                  qdbc::XColumnLocate>;

// BaseMutex stands first among the bases so that the mutex exists before the component helper and
// the property helper that work with it, and is destroyed after them.
class ODatabaseMetaDataResultSet
    : public cppo::BaseMutex,
      public ODatabaseMetaDataResultSet_BASE,
      public cppo::OPropertySetHelper,
      public comphelper::OPropertyArrayUsageHelper<ODatabaseMetaDataResultSet>
{
public:
    explicit ODatabaseMetaDataResultSet(OConnection* pConnection);
    ~ODatabaseMetaDataResultSet() override;

    // The component helper and OPropertySetHelper each bring interfaces of their own, so one
    // override has to answer for both; getTypes has the same task for the list of types.
    orv::Any queryInterface(const orv::Type& rType) override;
    // Both branches of the bases declare acquire and release. Sending them to the component helper
    // gives the object a single reference count, whichever interface a caller holds.
    void acquire() noexcept override { ODatabaseMetaDataResultSet_BASE::acquire(); }
    void release() noexcept override { ODatabaseMetaDataResultSet_BASE::release(); }
    orv::Sequence<orv::Type> getTypes() override;
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;

    // Lets this object stand as the owner in ODBC_CALL. It goes through m_pConnection without a
    // null check, so it needs the connection reference still set.
    OdbcEntryPoint getOdbcFunction(OdbcFunctionId nId) const
    {
        return m_pConnection->getOdbcFunction(nId);
    }
    // A reference into this object: it must not be kept longer than the result set itself.
    const std::vector<sal_Int32>& getColumnMapping() const { return m_aColMapping; }

    void openTables(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                    const rtl::OUString& tableNamePattern,
                    const orv::Sequence<rtl::OUString>& types);
    // ODBC has no functions of their own for table types, catalogs and schemas: SQLTables lists
    // them when one of its arguments is "%" and the others are empty strings. That is why these
    // three take no arguments.
    void openTablesTypes();
    void openCatalogs();
    void openSchemas();
    void openColumns(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                     const rtl::OUString& tableNamePattern, const rtl::OUString& columnNamePattern);
    void openColumnPrivileges(const orv::Any& catalog, const rtl::OUString& schema,
                              const rtl::OUString& table, const rtl::OUString& columnNamePattern);
    void openTablePrivileges(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                             const rtl::OUString& tableNamePattern);
    void openProcedures(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                        const rtl::OUString& procedureNamePattern);
    void openProcedureColumns(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                              const rtl::OUString& procedureNamePattern,
                              const rtl::OUString& columnNamePattern);
    void openPrimaryKeys(const orv::Any& catalog, const rtl::OUString& schema,
                         const rtl::OUString& table);
    // In the terms of SQLStatistics, unique limits the answer to unique indexes, and approximate
    // accepts row counts that may be out of date in exchange for a quicker answer.
    void openIndexInfo(const orv::Any& catalog, const rtl::OUString& schema,
                       const rtl::OUString& table, bool unique, bool approximate);
    // ODBC answers both questions with one function, SQLSpecialColumns. The flag asks for row
    // version columns instead of the best row identifier; scope and nullable have no counterpart
    // in openVersionColumns.
    void openSpecialColumns(bool bRowVer, const orv::Any& catalog, const rtl::OUString& schema,
                            const rtl::OUString& table, sal_Int32 scope, bool nullable);
    void openVersionColumns(const orv::Any& catalog, const rtl::OUString& schema,
                            const rtl::OUString& table);
    void openBestRowIdentifier(const orv::Any& catalog, const rtl::OUString& schema,
                               const rtl::OUString& table, sal_Int32 scope, bool nullable);
    // Schema and table are pointers here, not references, so that one side can be left out with
    // null. SQLForeignKeys given the foreign table alone lists the keys this table imports; given
    // the primary table alone, the keys other tables hold on it.
    void openForeignKeys(const orv::Any& primaryCatalog, const rtl::OUString* primarySchema,
                         const rtl::OUString* primaryTable, const orv::Any& foreignCatalog,
                         const rtl::OUString* foreignSchema, const rtl::OUString* foreignTable);
    void openImportedKeys(const orv::Any& catalog, const rtl::OUString& schema,
                          const rtl::OUString& table);
    void openExportedKeys(const orv::Any& catalog, const rtl::OUString& schema,
                          const rtl::OUString& table);
    void openTypeInfo();

    // XResultSet
    bool next() override;
    bool isBeforeFirst() override;
    bool isAfterLast() override;
    bool isFirst() override;
    bool isLast() override;
    void beforeFirst() override;
    void afterLast() override;
    bool first() override;
    bool last() override;
    sal_Int32 getRow() override;
    bool absolute(sal_Int32 row) override;
    bool relative(sal_Int32 rows) override;
    bool previous() override;
    void refreshRow() override;
    bool rowUpdated() override;
    bool rowInserted() override;
    bool rowDeleted() override;
    orv::Reference<orv::XInterface> getStatement() override;
    // XRow
    bool wasNull() override;
    rtl::OUString getString(sal_Int32 columnIndex) override;
    bool getBoolean(sal_Int32 columnIndex) override;
    sal_Int8 getByte(sal_Int32 columnIndex) override;
    sal_Int16 getShort(sal_Int32 columnIndex) override;
    sal_Int32 getInt(sal_Int32 columnIndex) override;
    sal_Int64 getLong(sal_Int32 columnIndex) override;
    float getFloat(sal_Int32 columnIndex) override;
    double getDouble(sal_Int32 columnIndex) override;
    orv::Sequence<sal_Int8> getBytes(sal_Int32 columnIndex) override;
    util::Date getDate(sal_Int32 columnIndex) override;
    util::Time getTime(sal_Int32 columnIndex) override;
    util::DateTime getTimestamp(sal_Int32 columnIndex) override;
    orv::Reference<io::XInputStream> getBinaryStream(sal_Int32 columnIndex) override;
    orv::Reference<io::XInputStream> getCharacterStream(sal_Int32 columnIndex) override;
    orv::Any getObject(sal_Int32 columnIndex,
                       const orv::Reference<container::XNameAccess>& typeMap) override;
    orv::Reference<qdbc::XRef> getRef(sal_Int32 columnIndex) override;
    orv::Reference<qdbc::XBlob> getBlob(sal_Int32 columnIndex) override;
    orv::Reference<qdbc::XClob> getClob(sal_Int32 columnIndex) override;
    orv::Reference<qdbc::XArray> getArray(sal_Int32 columnIndex) override;
    // XResultSetMetaDataSupplier
    orv::Reference<qdbc::XResultSetMetaData> getMetaData() override;
    // XCancellable
    void cancel() override;
    // XWarningsSupplier
    orv::Any getWarnings() override;
    void clearWarnings() override;
    // XCloseable
    void close() override;
    // XColumnLocate
    sal_Int32 findColumn(const rtl::OUString& columnName) override;

protected:
    void disposing() override;

    cppo::IPropertyArrayHelper& getInfoHelper() override;
    // Called by OPropertyArrayUsageHelper to build the property table, which the instances of the
    // class share. The table must therefore not depend on the state of a single result set.
    cppo::IPropertyArrayHelper* createArrayHelper() const override;
    // OPropertySetHelper asks this before it sets a value: true means that the value changes, and
    // only then does it go on to setFastPropertyValue_NoBroadcast.
    bool convertFastPropertyValue(orv::Any& rConvertedValue, orv::Any& rOldValue, sal_Int32 nHandle,
                                  const orv::Any& rValue) override;
    // Stores the value and no more; telling the listeners is the business of OPropertySetHelper.
    void setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue) override;
    void getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const override;

    sal_Int32 mapColumn(sal_Int32 nColumn) const;
    void checkColumnCount();
    void checkOpen();
    void throwOn(SQLRETURN nRet);
    sal_Int32 mapValue(sal_Int32 nColumn, sal_Int32 nValue);
    // nCType and nSize must agree: SQL_C_SSHORT goes with 2 bytes, SQL_C_SLONG with 4. For
    // fixed-length C types a driver ignores the buffer length and writes the full size of the
    // type.
    sal_Int32 readInt(sal_Int32 nColumn, SQLSMALLINT nCType, std::size_t nSize);
    /** Reads the mapped column with aRead; a column past the driver's reads as NULL. */
    template <class T, class Read>
    T readColumn(sal_Int32 columnIndex, T aPastTheColumns, Read aRead);
    // T cannot be deduced from the arguments, so the caller names it and must match it to nCType,
    // such as double with SQL_C_DOUBLE; a smaller T would be written past its end.
    template <class T> T readFixed(sal_Int32 nColumn, SQLSMALLINT nCType);
    // Being static, it cannot touch m_bWasNull, so a caller has to record separately that the
    // value was NULL.
    template <class T> static T valueAs(const ORowSetValue& rValue, const T& rNull);
    // The value map applied to a number read of the column, when it has one.
    sal_Int32 mappedValue(sal_Int32 columnIndex, sal_Int32 nValue);
    /** The bytes of an argument, or none when the argument is absent. */
    std::optional<rtl::OString> catalogArgument(const orv::Any& rCatalog) const;
    // Optional because ODBC tells a null pointer from an empty string: for SQLTables, null leaves
    // the schema open, while "" asks for tables that have no schema.
    std::optional<rtl::OString> schemaArgument(const rtl::OUString& rSchema) const;
    /** A schema pattern: none only when empty, a wildcard goes to the driver. */
    std::optional<rtl::OString> schemaPatternArgument(const rtl::OUString& rPattern) const;
    // The bytes come back by value. A caller that hands their address to an ODBC function must
    // keep the string in a variable until that call returns.
    rtl::OString nameArgument(const rtl::OUString& rName) const;
    // XInterface is reached through several of the bases, so a direct conversion would be
    // ambiguous; the cast picks the path through XResultSet.
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XResultSet*>(this); }
    // The column's type as the metadata gives it, asked of the driver once per column.
    sal_Int32 columnType(sal_Int32 columnIndex);

    std::vector<sal_Int32> m_aColMapping;
    // Two levels: the outer key picks the column, the inner map leads from the driver's number to
    // the qdbc one.
    std::map<sal_Int32, std::map<sal_Int32, sal_Int32>> m_aValueRange;
    // Has no initializer here, and neither has m_nTextEncoding, so the constructor must set both.
    SQLHANDLE m_aStatementHandle;
    orv::Reference<qdbc::XResultSetMetaData> m_xMetaData;
    // An empty entry means that the driver has not been asked yet. Zero could not mark this, since
    // it is a type number itself (SQL_UNKNOWN_TYPE).
    std::vector<std::optional<sal_Int32>> m_aColumnTypes;
    // The values of the row read so far, by driver column: forgotten on every move.
    std::map<sal_Int32, ORowSetValue> m_aReadValues;
    // Sits on the heap at a fixed address. A driver given such an array as SQL_ATTR_ROW_STATUS_PTR
    // writes to it on later fetches, so it must outlive them.
    std::unique_ptr<SQLUSMALLINT[]> m_pRowStatusArray;
    // A counted reference: the connection object stays alive while this result set holds it, which
    // the entry points and the statement handle depend on.
    rtl::Reference<OConnection> m_pConnection;
    rtl_TextEncoding m_nTextEncoding;
    sal_Int32 m_nRowPos = -1;
    // The mapping may name columns beyond this count, as a driver can return fewer than expected;
    // readColumn turns those into NULL.
    sal_Int32 m_nDriverColumnCount = 0;
    // The initial 0 equals SQL_SUCCESS, so this value alone does not prove that a row has been
    // fetched.
    SQLRETURN m_nCurrentFetchState = 0;
    bool m_bWasNull = true;
    bool m_bEOF = false;
    bool m_bFreeHandle = false;
};

} // namespace connectivity::odbc
