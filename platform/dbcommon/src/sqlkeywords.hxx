// Internal: the keyword table of the SQL scanner and printer.
#pragma once

#include <dbcommon/sqltokens.hxx>

namespace connectivity
{

enum class KeywordKind
{
    R,
    F,
    A,
    C
};

struct KeywordInfo
{
    const char* pText;
    sal_uInt32 nId;
    KeywordKind eKind;
};

// Looks a word up without regard to ASCII case; null when it is no keyword.
const KeywordInfo* findKeyword(const sal_Unicode* pWord, sal_Int32 nLength);
const KeywordInfo* findKeyword(sal_uInt32 nId);

} // namespace connectivity
