// Matches a text against an SQL LIKE pattern with its escape character.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

namespace connectivity
{

/** SQL LIKE: "%" matches any run of code units (empty included), "_" exactly one; the
    escape character (0 for none) makes the next character literal. Matching is code-unit exact:
    case is not folded. A pattern ending in a lone escape character matches nothing. */
bool match(const rtl::OUString& rPattern, const rtl::OUString& rText, sal_Unicode cEscape);
bool match(const sal_Unicode* pPattern, sal_Int32 nPatternLength, const sal_Unicode* pText,
           sal_Int32 nTextLength, sal_Unicode cEscape);

} // namespace connectivity
