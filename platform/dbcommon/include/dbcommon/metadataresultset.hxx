// The in-memory result sets the drivers answer catalog questions with.

#pragma once

#include <dbcommon/rowvalue.hxx>

#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/implbase.hxx>

#include <vector>

namespace connectivity
{

/** The column layout of a metadata result, one per catalog question. */
enum class MetaDataResultSetType : sal_Int32
{
    eCatalogs = 0,
    eSchemas = 1,
    eColumnPrivileges = 2,
    eColumns = 3,
    eTables = 4,
    eTableTypes = 5,
    eProcedureColumns = 6,
    eProcedures = 7,
    eExportedKeys = 8,
    eImportedKeys = 9,
    ePrimaryKeys = 10,
    eIndexInfo = 11,
    eTablePrivileges = 12,
    eCrossReference = 13,
    eTypeInfo = 14,
    eBestRowIdentifier = 15,
    eVersionColumns = 16
};

/** One column of a metadata result: its label and qdbc type. */
struct OMetaDataColumn
{
    const char* pName;
    sal_Int32 nType;
    sal_Int32 nNullable; ///< a ColumnValue
};

/** The columns of a kind, in order (column 1 first). */
const std::vector<OMetaDataColumn>& getMetaDataColumns(MetaDataResultSetType eType);

/** Column metadata over a column list. */
class ODatabaseMetaDataResultSetMetaData : public cppo::WeakImplHelper<qdbc::XResultSetMetaData>
{
public:
    explicit ODatabaseMetaDataResultSetMetaData(std::vector<OMetaDataColumn> aColumns);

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

private:
    const OMetaDataColumn& column(sal_Int32 nColumn);
    std::vector<OMetaDataColumn> m_aColumns;
};

/** A read-only result whose rows the driver gives. Element n of a row is column n, element
    0 is not used; a missing element or an empty reference reads as NULL. The cursor can move
    in every direction (the rows are in memory). */
class ODatabaseMetaDataResultSet
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<qdbc::XResultSet, qdbc::XRow,
                                           qdbc::XResultSetMetaDataSupplier, qdbc::XCloseable,
                                           qdbc::XColumnLocate, qdbc::XWarningsSupplier>
{
public:
    using ORow = std::vector<ORowSetValueDecoratorRef>;
    using ORows = std::vector<ORow>;

    explicit ODatabaseMetaDataResultSet(MetaDataResultSetType eType);
    ODatabaseMetaDataResultSet(MetaDataResultSetType eType, ORows aRows);

    MetaDataResultSetType getType() const { return m_eType; }
    void setRows(ORows aRows);

    // The shared values drivers fill rows with.
    static ORowSetValueDecoratorRef getEmptyValue();
    static ORowSetValueDecoratorRef get0Value();
    static ORowSetValueDecoratorRef get1Value();
    static ORowSetValueDecoratorRef getQuoteValue();
    static ORowSetValueDecoratorRef getBasicValue();
    static ORowSetValueDecoratorRef getSelectValue();
    static ORowSetValueDecoratorRef getInsertValue();
    static ORowSetValueDecoratorRef getDeleteValue();
    static ORowSetValueDecoratorRef getUpdateValue();
    static ORowSetValueDecoratorRef getCreateValue();
    static ORowSetValueDecoratorRef getReadValue();
    static ORowSetValueDecoratorRef getAlterValue();
    static ORowSetValueDecoratorRef getDropValue();
    /** A new holder of a value, for the cells that are not shared. */
    static ORowSetValueDecoratorRef makeValue(const ORowSetValue& rValue);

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
    // XCloseable
    void close() override;
    // XColumnLocate
    sal_Int32 findColumn(const rtl::OUString& columnName) override;
    // XWarningsSupplier
    orv::Any getWarnings() override;
    void clearWarnings() override;

protected:
    void disposing() override;

private:
    const ORowSetValue& getValue(sal_Int32 columnIndex);
    void checkOpen();
    orv::Reference<orv::XInterface> self();

    ORows m_aRows;
    std::vector<OMetaDataColumn> m_aColumns;
    orv::Reference<qdbc::XResultSetMetaData> m_xMetaData;
    sal_Int32 m_nRow = 0; ///< 0 before the first row, size + 1 after the last
    bool m_bWasNull = true;
    MetaDataResultSetType m_eType;
};

} // namespace connectivity

namespace com::tav::quor::qdbc
{
class XDatabaseMetaData;
}

namespace connectivity
{

/** A table-privileges result for drivers that cannot ask the database: every table the
    metadata lists (by the patterns) with all privileges, grantee the metadata's user. */
class OResultSetPrivileges : public ODatabaseMetaDataResultSet
{
public:
    OResultSetPrivileges(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                         const orv::Any& rCatalog, const rtl::OUString& rSchemaPattern,
                         const rtl::OUString& rTableNamePattern);
};

} // namespace connectivity
