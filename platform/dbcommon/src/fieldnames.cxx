// The column names of a table, query or statement, read through its result set's metadata.
#include <dbcommon/dbtools.hxx>
#include <dbcommon/statementcomposer.hxx>

#include "statementdisposer.hxx"

#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>

namespace dbtools
{

std::vector<rtl::OUString>
getFieldNamesByCommandDescriptor(const orv::Reference<qdbc::XConnection>& xConnection,
                                 sal_Int32 nCommandType, const rtl::OUString& rCommand)
{
    std::vector<rtl::OUString> aNames;
    const rtl::OUString aSQL = getStatementForCommand(xConnection, nCommandType, rCommand);
    if (aSQL.isEmpty())
        return aNames;
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    if (!xStatement.is())
        return aNames;
    // the statement goes with its result set also when reading the columns fails
    StatementDisposer aDisposer{xStatement};
    orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(xStatement->executeQuery(aSQL),
                                                               orv::QUERY);
    const orv::Reference<qdbc::XResultSetMetaData> xMeta =
        xSupplier.is() ? xSupplier->getMetaData() : nullptr;
    if (!xMeta.is())
        return aNames;
    const sal_Int32 nCount = xMeta->getColumnCount();
    aNames.reserve(std::size_t(std::max<sal_Int32>(nCount, 0)));
    for (sal_Int32 i = 1; i <= nCount; ++i)
        aNames.push_back(xMeta->getColumnName(i));
    return aNames;
}

} // namespace dbtools
