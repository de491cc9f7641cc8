// The interpreter's SQL errors: the drivers' shared texts, raised as the connection raises them
// (empty SQL state, code 0).
#include "interpretererrors.hxx"

#include <dbcommon/dbexception.hxx>
#include <dbcommon/sharedresources.hxx>

namespace connectivity::file
{

void throwInterpreterError(OConnection*, sal_uInt16 nResId)
{
    ::dbtools::throwGenericSQLException(SharedResources().getResourceString(nResId), nullptr);
}

void throwColumnNotFound(const OUString& rColumnName)
{
    ::dbtools::throwGenericSQLException(
        SharedResources().getResourceStringWithSubstitution(ResourceId::STR_UNKNOWN_COLUMN_NAME,
                                                            "$columnname$", rColumnName),
        nullptr);
}

} // namespace connectivity::file
