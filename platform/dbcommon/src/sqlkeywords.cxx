// Keyword table, parse contexts and function result types.
#include "sqlkeywords.hxx"

#include <dbcommon/sqlparse.hxx>

#include <cstring>
#include <string>
#include <unordered_map>

namespace connectivity
{

namespace
{

// Keeps the SQL keyword table and finds entries in it by spelling or by token id, through two hash
// maps built over one array. The parse-context part converts between a small set of international
// key codes and token ids, so that a context can supply local spellings while the table keeps the
// standard ones. TokenIDToStr and getFunctionReturnType ask the context first, when one is given,
// and fall back to the table. The table and maps do not change once built, so the KeywordInfo
// pointers handed out stay valid for the life of the program.
const KeywordInfo aKeywords[] = {
#define QUOR_SQL_TOKEN_ROW(name, id, kind) {#name, SQL_TOKEN_##name, KeywordKind::kind},
    QUOR_SQL_KEYWORDS(QUOR_SQL_TOKEN_ROW)
#undef QUOR_SQL_TOKEN_ROW
};

// Both maps point into aKeywords and own nothing. emplace keeps the first entry for an equal key,
// so if two rows shared a spelling or an id, the earlier row would be found.
struct KeywordMaps
{
    std::unordered_map<std::string, const KeywordInfo*> byText;
    std::unordered_map<sal_uInt32, const KeywordInfo*> byId;
    KeywordMaps()
    {
        for (const KeywordInfo& rInfo : aKeywords)
        {
            byText.emplace(rInfo.pText, &rInfo);
            byId.emplace(rInfo.nId, &rInfo);
        }
    }
};

// Built on the first call, so a lookup made while other static objects are still being initialised
// finds complete maps. C++ runs this initialisation once, even when threads race for it.
const KeywordMaps& maps()
{
    static const KeywordMaps s_aMaps;
    return s_aMaps;
}

// International key codes in order, as standard tokens.
const SQLTokenID aKeyTokens[] = {
    SQL_TOKEN_INVALID,      SQL_TOKEN_LIKE,    SQL_TOKEN_NOT,        SQL_TOKEN_NULL,
    SQL_TOKEN_TRUE,         SQL_TOKEN_FALSE,   SQL_TOKEN_IS,         SQL_TOKEN_BETWEEN,
    SQL_TOKEN_OR,           SQL_TOKEN_AND,     SQL_TOKEN_AVG,        SQL_TOKEN_COUNT,
    SQL_TOKEN_MAX,          SQL_TOKEN_MIN,     SQL_TOKEN_SUM,        SQL_TOKEN_EVERY,
    SQL_TOKEN_ANY,          SQL_TOKEN_SOME,    SQL_TOKEN_STDDEV_POP, SQL_TOKEN_STDDEV_SAMP,
    SQL_TOKEN_VAR_SAMP,     SQL_TOKEN_VAR_POP, SQL_TOKEN_COLLECT,    SQL_TOKEN_FUSION,
    SQL_TOKEN_INTERSECTION,
};
// Taken from the array so that both conversions below follow its length: with 25 entries the
// usable codes run from 1 (LIKE) to 24 (INTERSECTION). The index is the key code, so entries must
// not be reordered.
constexpr int KEY_TOKEN_COUNT = sizeof(aKeyTokens) / sizeof(aKeyTokens[0]);

} // namespace

// Folds the word to upper case by hand, which keeps the result independent of the locale: "Select"
// and "SELECT" give the same entry. Exactly nLength units are read and no terminator is needed.
const KeywordInfo* findKeyword(const sal_Unicode* pWord, sal_Int32 nLength)
{
    // A longer word is refused before it is copied, so a keyword of more than 32 characters could
    // not be found even if it were in the table.
    if (nLength <= 0 || nLength > 32)
        return nullptr;
    std::string aUpper;
    aUpper.reserve(size_t(nLength));
    for (sal_Int32 i = 0; i < nLength; ++i)
    {
        sal_Unicode c = pWord[i];
        // One non-ASCII unit rules the word out, which also keeps the cast to char below free of
        // loss.
        if (c >= 0x80)
            return nullptr;
        if (c >= 'a' && c <= 'z')
            c = sal_Unicode(c - 'a' + 'A');
        aUpper.push_back(char(c));
    }
    auto it = maps().byText.find(aUpper);
    return it == maps().byText.end() ? nullptr : it->second;
}

const KeywordInfo* findKeyword(sal_uInt32 nId)
{
    auto it = maps().byId.find(nId);
    return it == maps().byId.end() ? nullptr : it->second;
}

// Gives an empty string, never null, for an unknown id, so callers can build text from the result
// without a check.
const char* OSQLParseNode::getKeywordText(sal_uInt32 nTokenID)
{
    const KeywordInfo* pInfo = findKeyword(nTokenID);
    return pInfo ? pInfo->pText : "";
}

IParseContext::~IParseContext() = default;

// A code outside 1 to 24 gives SQL_TOKEN_INVALID instead of reading beyond the array.
SQLTokenID IParseContext::tokenOfKeyCode(InternationalKeyCode eKey)
{
    int n = int(eKey);
    return n > 0 && n < KEY_TOKEN_COUNT ? aKeyTokens[n] : SQL_TOKEN_INVALID;
}

// Starts at 1 so that the placeholder in slot 0 is never matched. A keyword without a key code,
// such as SELECT, gives KEY_NONE.
IParseContext::InternationalKeyCode IParseContext::keyCodeOfToken(sal_uInt32 nTokenID)
{
    for (int n = 1; n < KEY_TOKEN_COUNT; ++n)
        if (aKeyTokens[n] == nTokenID)
            return InternationalKeyCode(n);
    return KEY_NONE;
}

OUString OParseContext::getErrorMessage(ErrorCode eCode) const
{
    switch (eCode)
    {
    case ERROR_NONE:
        return OUString();
    case ERROR_NESTING:
        return OUString(u"The SQL statement is nested too deeply");
    case ERROR_GENERAL:
    default:
        return OUString(u"Syntax error in SQL statement");
    }
}

OString OParseContext::getIntlKeywordAscii(InternationalKeyCode eKey) const
{
    return OString(OSQLParseNode::getKeywordText(tokenOfKeyCode(eKey)));
}

// KEY_NONE has two meanings here: the word is no keyword, or it is one without a key code. "like"
// gives code 1, "select" gives KEY_NONE.
IParseContext::InternationalKeyCode OParseContext::getIntlKeyCode(const OString& rToken) const
{
    OUString aWord = OStringToOUString(rToken, RTL_TEXTENCODING_UTF8);
    const KeywordInfo* pInfo = findKeyword(aWord.getStr(), aWord.getLength());
    return pInfo ? keyCodeOfToken(pInfo->nId) : KEY_NONE;
}

const OParseContext& OParseContext::getDefault()
{
    static const OParseContext s_aContext;
    return s_aContext;
}

OString OSQLParser::TokenIDToStr(sal_uInt32 nTokenID, const IParseContext* pContext)
{
    if (pContext)
    {
        IParseContext::InternationalKeyCode eKey = IParseContext::keyCodeOfToken(nTokenID);
        if (eKey != IParseContext::KEY_NONE)
        {
            OString aLocal = pContext->getIntlKeywordAscii(eKey);
            // An empty answer means the context has no spelling for this key; the standard text
            // below then serves.
            if (aLocal.getLength())
                return aLocal;
        }
    }
    return OString(OSQLParseNode::getKeywordText(nTokenID));
}

sal_uInt32 OSQLParser::StrToTokenID(const OString& rKeyword)
{
    OUString aWord = OStringToOUString(rKeyword, RTL_TEXTENCODING_ASCII_US);
    const KeywordInfo* pInfo = findKeyword(aWord.getStr(), aWord.getLength());
    return pInfo ? pInfo->nId : 0;
}

// The data type a function returns, by its keyword (a dispatch); OTHER when unknown.
sal_Int32 OSQLParser::getFunctionReturnType(const OUString& rFunctionName,
                                            const IParseContext* pContext)
{
    sal_uInt32 nId = 0;
    if (pContext)
    {
        IParseContext::InternationalKeyCode eKey =
            pContext->getIntlKeyCode(OUStringToOString(rFunctionName, RTL_TEXTENCODING_UTF8));
        nId = IParseContext::tokenOfKeyCode(eKey);
    }
    // The name may still be a standard keyword when the context gave no id, or when there is no
    // context: "ucase" is then found here and ends as VARCHAR.
    if (!nId)
    {
        const KeywordInfo* pInfo = findKeyword(rFunctionName.getStr(), rFunctionName.getLength());
        nId = pInfo ? pInfo->nId : 0;
    }
    // DataType constants.
    constexpr sal_Int32 VARCHAR = 12, INTEGER = 4, DOUBLE = 8, DATE = 91, TIME = 92, TIMESTAMP = 93,
                        OTHER = 1111;
    // MAX and MIN are not listed, so they end in OTHER just like an unknown name, whose nId is 0.
    switch (nId)
    {
    case SQL_TOKEN_CHAR:
    case SQL_TOKEN_CONCAT:
    case SQL_TOKEN_INSERT:
    case SQL_TOKEN_LEFT:
    case SQL_TOKEN_RIGHT:
    case SQL_TOKEN_REPEAT:
    case SQL_TOKEN_REPLACE:
    case SQL_TOKEN_LCASE:
    case SQL_TOKEN_UCASE:
    case SQL_TOKEN_LOWER:
    case SQL_TOKEN_UPPER:
    case SQL_TOKEN_LTRIM:
    case SQL_TOKEN_RTRIM:
    case SQL_TOKEN_SPACE:
    case SQL_TOKEN_SUBSTRING:
    case SQL_TOKEN_DAYNAME:
    case SQL_TOKEN_MONTHNAME:
        return VARCHAR;
    case SQL_TOKEN_LENGTH:
    case SQL_TOKEN_OCTET_LENGTH:
    case SQL_TOKEN_CHAR_LENGTH:
    case SQL_TOKEN_CHARACTER_LENGTH:
    case SQL_TOKEN_ASCII:
    case SQL_TOKEN_LOCATE:
    case SQL_TOKEN_POSITION:
    case SQL_TOKEN_DAYOFMONTH:
    case SQL_TOKEN_DAYOFWEEK:
    case SQL_TOKEN_DAYOFYEAR:
    case SQL_TOKEN_HOUR:
    case SQL_TOKEN_MINUTE:
    case SQL_TOKEN_MONTH:
    case SQL_TOKEN_QUARTER:
    case SQL_TOKEN_SECOND:
    case SQL_TOKEN_YEAR:
    case SQL_TOKEN_WEEK:
    case SQL_TOKEN_SIGN:
    case SQL_TOKEN_COUNT:
    case SQL_TOKEN_EXTRACT:
        return INTEGER;
    case SQL_TOKEN_CURDATE:
        return DATE;
    case SQL_TOKEN_CURTIME:
        return TIME;
    case SQL_TOKEN_NOW:
        return TIMESTAMP;
    case SQL_TOKEN_ABS:
    case SQL_TOKEN_ACOS:
    case SQL_TOKEN_ASIN:
    case SQL_TOKEN_ATAN:
    case SQL_TOKEN_ATAN2:
    case SQL_TOKEN_CEILING:
    case SQL_TOKEN_COS:
    case SQL_TOKEN_DEGREES:
    case SQL_TOKEN_EXP:
    case SQL_TOKEN_FLOOR:
    case SQL_TOKEN_LN:
    case SQL_TOKEN_LOG:
    case SQL_TOKEN_LOG10:
    case SQL_TOKEN_MOD:
    case SQL_TOKEN_PI:
    case SQL_TOKEN_POWER:
    case SQL_TOKEN_RADIANS:
    case SQL_TOKEN_ROUND:
    case SQL_TOKEN_SIN:
    case SQL_TOKEN_SQRT:
    case SQL_TOKEN_TAN:
    case SQL_TOKEN_AVG:
    case SQL_TOKEN_SUM:
    case SQL_TOKEN_STDDEV_POP:
    case SQL_TOKEN_STDDEV_SAMP:
    case SQL_TOKEN_VAR_POP:
    case SQL_TOKEN_VAR_SAMP:
        return DOUBLE;
    default:
        return OTHER;
    }
}

} // namespace connectivity
