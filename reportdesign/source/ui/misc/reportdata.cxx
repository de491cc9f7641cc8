// What a report's data can be made of on a connection.
#include <misc/reportdata.hxx>

#include <misc/objecttools.hxx>

#include <dbcommon/dbtools.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

namespace
{
// Columns of the metadata's table list.
constexpr sal_Int32 TABLE_CATALOG = 1;
constexpr sal_Int32 TABLE_SCHEMA = 2;
constexpr sal_Int32 TABLE_NAME = 3;

// An empty reference gives an empty list, which is how a connection without stored queries ends up
// with no names.
std::vector<OUString> namesOf(const orv::Reference<container::XNameAccess>& xNames)
{
    if (!xNames.is())
        return {};
    const orv::Sequence<OUString> aNames = xNames->getElementNames();
    return std::vector<OUString>(aNames.begin(), aNames.end());
}

/** Closes the statement (and its result) however reading ends. */
struct StatementCloser
{
    orv::Reference<qdbc::XStatement> xStatement;
    // Runs on normal return and when an exception leaves the scope. The query for XComponent gives
    // an empty reference for a missing statement, and then nothing is disposed.
    ~StatementCloser()
    {
        if (const orv::Reference<lang::XComponent> x(xStatement, orv::QUERY); x.is())
            x->dispose();
    }
};
} // namespace

// Prefers the connection's own table container and reads the metadata only when the connection
// does not supply one.
std::vector<OUString> tableNamesOf(const orv::Reference<qdbc::XConnection>& xConnection)
{
    if (!xConnection.is())
        return {};
    if (const orv::Reference<qdbcx::XTablesSupplier> xTables(xConnection, orv::QUERY); xTables.is())
        return namesOf(xTables->getTables());
    // A driver's own connection lists its tables through its metadata only.
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    // The void catalog and the % patterns set no restriction. The type list does: only tables and
    // views are returned, not system tables.
    const orv::Reference<qdbc::XResultSet> xResult =
        xMeta->getTables(orv::Any(), u"%", u"%", {u"TABLE", u"VIEW"});
    const orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    std::vector<OUString> aNames;
    // Names are composed by the data manipulation rule, the same one resultColumnType quotes with,
    // so a name listed here can be used as a table command there.
    while (xRow.is() && xResult->next())
        aNames.push_back(dbtools::composeTableName(
            xMeta, xRow->getString(TABLE_CATALOG), xRow->getString(TABLE_SCHEMA),
            xRow->getString(TABLE_NAME), false, dbtools::EComposeRule::eInDataManipulation));
    return aNames;
}

std::vector<OUString> queryNamesOf(const orv::Reference<qdbc::XConnection>& xConnection)
{
    return namesOf(dared::GetConnectionQueries(xConnection));
}

ResolvedCommand resolveCommand(const orv::Reference<qdbc::XConnection>& xConnection,
                               sal_Int32 nCommandType, const OUString& rCommand)
{
    // Tables and statements pass through unchanged, so the result never has the query type. A
    // query "Orders" that keeps "SELECT a FROM t" comes back as an SQL command with that text.
    if (nCommandType != REPORT_COMMAND_QUERY)
        return {nCommandType, rCommand};
    const orv::Reference<container::XNameAccess> xQueries =
        dared::GetConnectionQueries(xConnection);
    // A missing query gives an empty statement, which resultColumnType takes as having no columns.
    if (!xQueries.is() || !xQueries->hasByName(rCommand))
        return {REPORT_COMMAND_SQL, OUString()};
    const orv::Reference<beans::XPropertySet> xQuery(xQueries->getByName(rCommand), orv::QUERY);
    OUString sStatement;
    // The statement stays empty if the property does not hold a string.
    if (xQuery.is())
        xQuery->getPropertyValue(u"Command") >>= sStatement;
    return {REPORT_COMMAND_SQL, sStatement};
}

// Executes the command and looks the column up in the result's metadata; no row is read here.
std::optional<sal_Int32> resultColumnType(const orv::Reference<qdbc::XConnection>& xConnection,
                                          sal_Int32 nCommandType, const OUString& rCommand,
                                          const OUString& rColumn)
{
    const ResolvedCommand aCommand = resolveCommand(xConnection, nCommandType, rCommand);
    // Stops before anything is executed when there is no connection or the command resolved to
    // nothing.
    if (!xConnection.is() || aCommand.sCommand.isEmpty())
        return std::nullopt;
    // A table name must be quoted to be part of a statement; a statement is run exactly as it
    // stands.
    const OUString sStatement =
        aCommand.nCommandType == REPORT_COMMAND_TABLE
            ? u"SELECT * FROM " +
                  dbtools::quoteTableName(xConnection->getMetaData(), aCommand.sCommand,
                                          dbtools::EComposeRule::eInDataManipulation)
            : aCommand.sCommand;
    // The result's own columns: a query's or statement's may be computed or renamed, so the
    // tables' columns cannot tell them.
    const StatementCloser aCloser{xConnection->createStatement()};
    // The closer already holds the statement at this point, so an SQL error thrown by the
    // execution still disposes it.
    const orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(
        aCloser.xStatement->executeQuery(sStatement), orv::QUERY);
    const orv::Reference<qdbc::XResultSetMetaData> xMeta =
        xSupplier.is() ? xSupplier->getMetaData() : nullptr;
    if (!xMeta.is())
        return std::nullopt;
    // Result columns count from 1. Names are compared without regard to ASCII case and the first
    // match wins, so with columns "id" and "ID" a search for "Id" gives the type of the first.
    for (sal_Int32 i = 1; i <= xMeta->getColumnCount(); ++i)
        if (xMeta->getColumnName(i).equalsIgnoreAsciiCase(rColumn))
            return xMeta->getColumnType(i);
    return std::nullopt;
}
} // namespace rptui
