// The statement a report runs: its table or query, the filter checked to be one search condition,
// and the sort keys unless the query orders itself.
#include "reportcommand.hxx"

#include <dbcommon/sqlnode.hxx>
#include <dbcommon/sqlparse.hxx>

using connectivity::OSQLParseNode;
using rtl::OUString;

namespace rptui
{
namespace
{

bool isWordChar(sal_Unicode c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool wordAt(const OUString& s, sal_Int32 i, const char16_t* pWord, sal_Int32 nLength)
{
    if (i + nLength > s.getLength() || (i > 0 && isWordChar(s[i - 1])))
        return false;
    for (sal_Int32 k = 0; k < nLength; ++k)
        if ((s[i + k] | 0x20) != pWord[k])
            return false;
    return i + nLength == s.getLength() || !isWordChar(s[i + nLength]);
}

// Where the statement's own ORDER BY starts: the last one outside quotes and brackets, or -1.
sal_Int32 topLevelOrderBy(const OUString& s)
{
    sal_Int32 nDepth = 0, nFound = -1;
    sal_Unicode cQuote = 0;
    for (sal_Int32 i = 0; i < s.getLength(); ++i)
    {
        const sal_Unicode c = s[i];
        if (cQuote)
        {
            if (c == cQuote)
                cQuote = 0;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`')
            cQuote = c;
        else if (c == '(')
            ++nDepth;
        else if (c == ')')
            --nDepth;
        else if (nDepth == 0 && wordAt(s, i, u"order", 5))
        {
            sal_Int32 j = i + 5;
            while (j < s.getLength() &&
                   (s[j] == ' ' || s[j] == '\t' || s[j] == '\n' || s[j] == '\r'))
                ++j;
            if (j > i + 5 && wordAt(s, j, u"by", 2))
                nFound = i;
        }
    }
    return nFound;
}

// A filter is one search condition: "SELECT * FROM t WHERE <filter>" parses as one plain
// SELECT with nothing after its WHERE clause.
bool isSearchCondition(const OUString& rFilter, OUString& rError)
{
    const connectivity::OSQLParser aParser;
    const std::unique_ptr<OSQLParseNode> pTree =
        aParser.parseTree(rError, u"SELECT * FROM t WHERE " + rFilter);
    if (!pTree)
        return false;
    const OSQLParseNode* pTable = SQL_ISRULE(pTree.get(), select_statement) && pTree->count() == 4
                                      ? pTree->getChild(3)
                                      : nullptr;
    if (!SQL_ISRULE(pTable, table_exp) || pTable->count() != 5 || pTable->getChild(2)->count() ||
        pTable->getChild(3)->count() || pTable->getChild(4)->count())
    {
        rError = u"it is more than one search condition";
        return false;
    }
    return true;
}

} // namespace

bool composeReportStatement(const OUString& rCommand, sal_Int32 nCommandType,
                            const OUString& rFilter, const std::vector<SortKey>& rSort,
                            const std::function<OUString(const OUString&)>& rQuote,
                            OUString& rStatement, OUString& rError)
{
    OUString sHead = nCommandType == 0 ? u"SELECT * FROM " + rQuote(rCommand) : rCommand;
    OUString sOrder;
    if (nCommandType != 0)
        if (const sal_Int32 n = topLevelOrderBy(rCommand); n >= 0)
        {
            sHead = rCommand.copy(0, n);
            sOrder = u" " + rCommand.copy(n);
        }
    const OUString sFilter = rFilter.trim();
    if (!sFilter.isEmpty())
    {
        OUString sWhy;
        if (!isSearchCondition(sFilter, sWhy))
        {
            rError = u"the filter \"" + sFilter + u"\" is no search condition: " + sWhy;
            return false;
        }
        // The line break ends a line comment the filter may close with, before the bracket.
        const OUString sWhere = u" WHERE (" + sFilter + u"\n)";
        if (nCommandType == 0)
            sHead += sWhere;
        else
            sHead = u"SELECT * FROM (" + sHead + u") " + rQuote(u"ReportRows") + sWhere;
    }
    if (sOrder.isEmpty())
        for (const SortKey& k : rSort)
            sOrder += (sOrder.isEmpty() ? u" ORDER BY " : u", ") + rQuote(k.sColumn) +
                      (k.bAscending ? u" ASC" : u" DESC");
    rStatement = sHead + sOrder;
    return true;
}

} // namespace rptui
