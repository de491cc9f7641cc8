// Column metadata of a file result set, read from the select-list columns' properties.
#pragma once

#include <file/FTable.hxx>

#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <cppo/implbase.hxx>

namespace connectivity::file
{

/** Column metadata of a file result set, read from the select-list columns' properties. */
class OResultSetMetaData : public cppo::WeakImplHelper<qdbc::XResultSetMetaData>
{
public:
    OResultSetMetaData(const rtl::Reference<OSQLColumns>& rxColumns,
                       const rtl::OUString& rTableName, OFileTable* pTable);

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
    const orv::Reference<beans::XPropertySet>& column(sal_Int32 nColumn);
    orv::Any property(sal_Int32 nColumn, sal_Int32 nId);

    rtl::OUString m_aTableName;
    rtl::Reference<OSQLColumns> m_xColumns;
    rtl::Reference<OFileTable> m_pTable;
};

} // namespace connectivity::file
