// The database metadata of a dBASE connection: what the file driver answers, with the limits,
// types, columns and indexes of dBASE tables.
#pragma once

#include <file/FDatabaseMetaData.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>

namespace connectivity::dbase
{

class ODbaseDatabaseMetaData : public file::ODatabaseMetaData
{
public:
    explicit ODbaseDatabaseMetaData(file::OConnection* pConnection);

    rtl::OUString getURL() override;
    bool isReadOnly() override;
    sal_Int32 getMaxBinaryLiteralLength() override;
    sal_Int32 getMaxCharLiteralLength() override;
    sal_Int32 getMaxColumnNameLength() override;
    sal_Int32 getMaxColumnsInIndex() override;
    sal_Int32 getMaxColumnsInTable() override;
    orv::Reference<qdbc::XResultSet> getColumns(const orv::Any& catalog,
                                                const rtl::OUString& schemaPattern,
                                                const rtl::OUString& tableNamePattern,
                                                const rtl::OUString& columnNamePattern) override;
    orv::Reference<qdbc::XResultSet> getIndexInfo(const orv::Any& catalog,
                                                  const rtl::OUString& schema,
                                                  const rtl::OUString& table, bool unique,
                                                  bool approximate) override;

protected:
    ~ODbaseDatabaseMetaData() override;

    orv::Reference<qdbc::XResultSet> impl_getTypeInfo_throw() override;
    bool impl_supportsMixedCaseQuotedIdentifiers_throw() override;
    bool impl_storesMixedCaseQuotedIdentifiers_throw() override;
    bool impl_supportsAlterTableWithAddColumn_throw() override;
    bool impl_supportsAlterTableWithDropColumn_throw() override;

private:
    // The table collection of the connection's catalog; an SQL error when there is none.
    orv::Reference<container::XNameAccess> tables();
};

} // namespace connectivity::dbase
