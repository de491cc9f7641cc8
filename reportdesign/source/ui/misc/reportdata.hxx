// What a report's data can be made of on a connection: its tables and stored queries to
// choose from, and the command a stored query stands for.
#pragma once

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <rtl/ustring.hxx>

#include <optional>
#include <vector>

namespace rptui
{
/** The command types of a report's data: a table, a stored query, a statement. */
enum ReportCommandType : sal_Int32
{
    REPORT_COMMAND_TABLE = 0,
    REPORT_COMMAND_QUERY = 1,
    REPORT_COMMAND_SQL = 2,
};

/** The connection's tables (and views) by the names a report's command takes; none when the
    connection cannot list them. */
std::vector<rtl::OUString>
tableNamesOf(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& x);

/** The stored queries of the data source the connection belongs to; none for a connection of
    no data source. */
std::vector<rtl::OUString>
queryNamesOf(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& x);

/** The command and its type as the database tools read them: a stored query becomes the
    statement it keeps (an SQL command); empty when the query is not there. */
struct ResolvedCommand
{
    sal_Int32 nCommandType = REPORT_COMMAND_TABLE;
    rtl::OUString sCommand;
};
ResolvedCommand
resolveCommand(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& x,
               sal_Int32 nCommandType, const rtl::OUString& rCommand);

/** The qdbc data type of a column of the command's result; none when the command gives no
    such column. SQL errors pass to the caller. */
std::optional<sal_Int32>
resultColumnType(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& x,
                 sal_Int32 nCommandType, const rtl::OUString& rCommand,
                 const rtl::OUString& rColumn);
} // namespace rptui
