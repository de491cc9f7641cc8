// The table privileges result set of the drivers' metadata.
#include <dbcommon/metadataresultset.hxx>

#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>

namespace connectivity
{

OResultSetPrivileges::OResultSetPrivileges(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                                           const orv::Any& rCatalog,
                                           const rtl::OUString& rSchemaPattern,
                                           const rtl::OUString& rTableNamePattern)
    : ODatabaseMetaDataResultSet(MetaDataResultSetType::eTablePrivileges)
{
    if (!xMeta.is())
        return;
    orv::Reference<qdbc::XResultSet> xTables =
        xMeta->getTables(rCatalog, rSchemaPattern, rTableNamePattern, {});
    orv::Reference<qdbc::XRow> xRow(xTables, orv::QUERY);
    if (!xTables.is() || !xRow.is())
        return;
    const ORowSetValueDecoratorRef xUser = makeValue(ORowSetValue(xMeta->getUserName()));
    const ORowSetValueDecoratorRef xNo = makeValue(ORowSetValue(rtl::OUString(u"NO")));
    const ORowSetValueDecoratorRef aPrivileges[] = {
        getSelectValue(), getInsertValue(), getDeleteValue(), getUpdateValue(),
        getCreateValue(), getReadValue(),   getAlterValue(),  getDropValue()};
    ORows aRows;
    while (xTables->next())
    {
        auto cell = [&xRow](sal_Int32 n)
        {
            rtl::OUString s = xRow->getString(n);
            return xRow->wasNull() ? getEmptyValue() : makeValue(ORowSetValue(s));
        };
        ORowSetValueDecoratorRef xCatalog = cell(1), xSchema = cell(2), xTable = cell(3);
        for (const ORowSetValueDecoratorRef& xPrivilege : aPrivileges)
            aRows.push_back({ORow::value_type(), xCatalog, xSchema, xTable, getEmptyValue(), xUser,
                             xPrivilege, xNo});
    }
    setRows(std::move(aRows));
}

} // namespace connectivity
