// The statement a report runs: its command, its filter and the order its groups need.
#pragma once

#include <rtl/ustring.hxx>

#include <functional>
#include <vector>

namespace rptui
{

struct SortKey
{
    rtl::OUString sColumn;
    bool bAscending = true;
};

/** The statement for a table (command type 0) or an SQL command (2) with the report's filter
    and the groups' sort keys; rQuote quotes an identifier. A filter must be one search
    condition (it is checked by the SQL parser, so it cannot end the statement or add clauses);
    an SQL command with a filter becomes a sub-select the filter applies to, its own ORDER BY
    moved after the filter. Returns false and the reason in rError for a bad filter. */
bool composeReportStatement(const rtl::OUString& rCommand, sal_Int32 nCommandType,
                            const rtl::OUString& rFilter, const std::vector<SortKey>& rSort,
                            const std::function<rtl::OUString(const rtl::OUString&)>& rQuote,
                            rtl::OUString& rStatement, rtl::OUString& rError);

} // namespace rptui
