// Character classification and token parsing for one locale, backed by ICU.
#pragma once

#include <com/tav/quor/lang/Locale.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>

// Flags describing which characters may start and continue a token.
namespace KParseTokens
{
constexpr sal_Int32 ASC_UPALPHA = 0x00000001;
constexpr sal_Int32 ASC_LOALPHA = 0x00000002;
constexpr sal_Int32 ASC_DIGIT = 0x00000004;
constexpr sal_Int32 ASC_UNDERSCORE = 0x00000008;
constexpr sal_Int32 ASC_DOLLAR = 0x00000010;
constexpr sal_Int32 ASC_DOT = 0x00000020;
constexpr sal_Int32 ASC_COLON = 0x00000040;
constexpr sal_Int32 UNI_UPALPHA = 0x00001000;
constexpr sal_Int32 UNI_LOALPHA = 0x00002000;
constexpr sal_Int32 UNI_DIGIT = 0x00004000;
constexpr sal_Int32 UNI_TITLE_ALPHA = 0x00008000;
constexpr sal_Int32 UNI_MODIFIER_ALPHA = 0x00010000;
constexpr sal_Int32 UNI_OTHER_ALPHA = 0x00020000;
constexpr sal_Int32 UNI_LETTER_NUMBER = 0x00040000;
constexpr sal_Int32 UNI_OTHER_NUMBER = 0x00080000;
constexpr sal_Int32 TWO_DOUBLE_QUOTES_BREAK_STRING = 0x10000000;
constexpr sal_Int32 IGNORE_LEADING_WS = 0x40000000;
} // namespace KParseTokens

// Kinds of token a parse reports (bits of ParseResult::TokenType).
namespace KParseType
{
constexpr sal_Int32 ONE_SINGLE_CHAR = 0x00000001;
constexpr sal_Int32 BOOLEAN = 0x00000002; // comparison operator run: < > <= >= <> ...
constexpr sal_Int32 IDENTNAME = 0x00000004;
constexpr sal_Int32 DOUBLE_QUOTE_STRING = 0x00000010;
constexpr sal_Int32 ASC_NUMBER = 0x00000020;
constexpr sal_Int32 UNI_NUMBER = 0x00000040;
constexpr sal_Int32 MISSING_QUOTE = 0x40000000;
} // namespace KParseType

// Unicode general categories as getType reports them.
namespace UnicodeType
{
constexpr sal_Int16 SPACE_SEPARATOR = 12;
}

struct ParseResult
{
    sal_Int32 LeadingWhiteSpace = 0;
    sal_Int32 EndPos = 0;
    sal_Int32 CharLen = 0;
    double Value = 0.0;
    sal_Int32 TokenType = 0;
    sal_Int32 StartFlags = 0;
    sal_Int32 ContFlags = 0;
    rtl::OUString DequotedNameOrString;
};

// Character classification and token parsing for one locale, backed by ICU.
//
// A token starts after optional leading white space (every white space but the line feed,
// which callers see as a token position with no type). Letters and digits allowed by the start
// flags begin a name or number, '"' a string, '<' or '>' a comparison operator run of < > =;
// any other character is a single-character token, except a character that only the unused
// name flags could admit (underscore, dollar, colon, letters outside the flags), which
// yields no type at all.
class CharClass
{
public:
    explicit CharClass(const com::tav::quor::lang::Locale& rLocale);
    ~CharClass();
    CharClass(const CharClass&) = delete;
    CharClass& operator=(const CharClass&) = delete;

    void setLocale(const com::tav::quor::lang::Locale& rLocale);
    const com::tav::quor::lang::Locale& getLocale() const { return maLocale; }

    // Unicode general category of the code point at nPos (0 past the end).
    sal_Int16 getType(const rtl::OUString& rStr, sal_Int32 nPos) const;
    bool isDigit(const rtl::OUString& rStr, sal_Int32 nPos) const;
    bool isLetter(const rtl::OUString& rStr, sal_Int32 nPos) const;

    ParseResult parseAnyToken(const rtl::OUString& rStr, sal_Int32 nPos, sal_Int32 nStartCharFlags,
                              const rtl::OUString& userDefinedCharactersStart,
                              sal_Int32 nContCharFlags,
                              const rtl::OUString& userDefinedCharactersCont) const;
    // As parseAnyToken, but reports only a token of the requested type; anything else gives
    // a result with no type.
    ParseResult parsePredefinedToken(sal_Int32 nTokenType, const rtl::OUString& rStr,
                                     sal_Int32 nPos, sal_Int32 nStartCharFlags,
                                     const rtl::OUString& userDefinedCharactersStart,
                                     sal_Int32 nContCharFlags,
                                     const rtl::OUString& userDefinedCharactersCont) const;

    sal_Unicode getDecimalSeparator() const { return mcDecimalSep; }

private:
    sal_Int32 scanNumber(const rtl::OUString& rStr, sal_Int32 nPos, bool* pAscii) const;

    com::tav::quor::lang::Locale maLocale;
    sal_Unicode mcDecimalSep = '.';
};
