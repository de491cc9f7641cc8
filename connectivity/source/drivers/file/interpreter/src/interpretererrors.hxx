// Internal: the SQL errors of the interpreter, raised with the drivers' resource texts.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

namespace connectivity
{
class OSQLParseNode;
}

namespace connectivity::file
{

using ::rtl::OUString;

class OConnection;

// Raises the error text of the resource id (through the connection when there is one).
[[noreturn]] void throwInterpreterError(OConnection* pConnection, sal_uInt16 nResId);
// Raises the column-not-found error naming the column.
[[noreturn]] void throwColumnNotFound(const ::rtl::OUString& rColumnName);
// Raises the error naming a select-list item that cannot be computed.
[[noreturn]] void throwUnsupportedSelection(const OSQLParseNode* pItem);

} // namespace connectivity::file
