// The interpreter's SQL errors: the drivers' shared texts, raised as the connection raises them
// (empty SQL state, code 0).
#include "interpretererrors.hxx"

#include <dbcommon/dbexception.hxx>
#include <dbcommon/sharedresources.hxx>
#include <dbcommon/sqlnode.hxx>

namespace connectivity::file
{

void throwInterpreterError(OConnection*, sal_uInt16 nResId)
{
    ::dbtools::throwGenericSQLException(SharedResources().getResourceString(nResId), nullptr);
}

void throwColumnNotFound(const OUString& rColumnName)
{
    ::dbtools::throwSQLException(
        SharedResources().getResourceStringWithSubstitution(ResourceId::STR_UNKNOWN_COLUMN_NAME,
                                                            "$columnname$", rColumnName),
        ::dbtools::StandardSQLState::COLUMN_NOT_FOUND, nullptr);
}

void throwUnsupportedSelection(const OSQLParseNode* pItem)
{
    OUString aText;
    pItem->parseNodeToStr(aText, false, false);
    ::dbtools::throwGenericSQLException(
        SharedResources().getResourceStringWithSubstitution(ResourceId::STR_QUERY_SELECT_ITEM,
                                                            "$expression$", aText),
        nullptr);
}

} // namespace connectivity::file
