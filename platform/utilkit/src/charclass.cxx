// Classifies characters through ICU and reads tokens: strings, numbers, names and operators by the
// caller's flags.
#include <utilkit/charclass.hxx>

#include <rtl/ustrbuf.hxx>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <string>

using namespace com::tav::quor;

namespace
{

// Reads the code point at nPos and stores its length in UTF-16 units, 1 or 2, so callers can step
// over it. nPos must lie inside the string, as it is not checked here. A surrogate without its
// partner is returned as it stands with length 1.
sal_uInt32 codePointAt(const rtl::OUString& rStr, sal_Int32 nPos, sal_Int32* pLen)
{
    const sal_Unicode* p = rStr.getStr();
    sal_Int32 nLen = rStr.getLength();
    sal_uInt32 c = p[nPos];
    *pLen = 1;
    if (U16_IS_LEAD(c) && nPos + 1 < nLen && U16_IS_TRAIL(p[nPos + 1]))
    {
        c = U16_GET_SUPPLEMENTARY(c, p[nPos + 1]);
        *pLen = 2;
    }
    return c;
}

// The token flag a code point would satisfy, 0 when no flag names it.
sal_Int32 flagOf(sal_uInt32 c)
{
    // ASCII is settled before ICU is asked, so 'A' reports ASC_UPALPHA and not UNI_UPALPHA. The
    // UNI flags therefore stand for characters from U+0080 up, and a caller that wants both kinds
    // must pass both flags.
    if (c < 0x80)
    {
        if (c >= 'A' && c <= 'Z')
            return KParseTokens::ASC_UPALPHA;
        if (c >= 'a' && c <= 'z')
            return KParseTokens::ASC_LOALPHA;
        if (c >= '0' && c <= '9')
            return KParseTokens::ASC_DIGIT;
        switch (c)
        {
        case '_':
            return KParseTokens::ASC_UNDERSCORE;
        case '$':
            return KParseTokens::ASC_DOLLAR;
        case '.':
            return KParseTokens::ASC_DOT;
        case ':':
            return KParseTokens::ASC_COLON;
        default:
            return 0;
        }
    }
    switch (u_charType(UChar32(c)))
    {
    case U_UPPERCASE_LETTER:
        return KParseTokens::UNI_UPALPHA;
    case U_LOWERCASE_LETTER:
        return KParseTokens::UNI_LOALPHA;
    case U_DECIMAL_DIGIT_NUMBER:
        return KParseTokens::UNI_DIGIT;
    case U_TITLECASE_LETTER:
        return KParseTokens::UNI_TITLE_ALPHA;
    case U_MODIFIER_LETTER:
        return KParseTokens::UNI_MODIFIER_ALPHA;
    case U_OTHER_LETTER:
        return KParseTokens::UNI_OTHER_ALPHA;
    case U_LETTER_NUMBER:
        return KParseTokens::UNI_LETTER_NUMBER;
    case U_OTHER_NUMBER:
        return KParseTokens::UNI_OTHER_NUMBER;
    default:
        return 0;
    }
}

bool inUserSet(const rtl::OUString& rSet, sal_uInt32 c)
{
    // The set is searched by single UTF-16 units. Without the limit the cast would cut off the
    // high bits, and U+10041 would match an 'A' in the set.
    return c <= 0xFFFF && rSet.indexOf(sal_Unicode(c)) >= 0;
}

// The user's characters add to the flags: a character passes if either admits it, even one for
// which flagOf returns 0.
bool allowed(sal_uInt32 c, sal_Int32 nFlags, const rtl::OUString& rUser)
{
    return (flagOf(c) & nFlags) != 0 || inUserSet(rUser, c);
}

bool isDigitFlag(sal_Int32 nFlag)
{
    return nFlag == KParseTokens::ASC_DIGIT || nFlag == KParseTokens::UNI_DIGIT;
}

bool isSkippedSpace(sal_uInt32 c)
{
    // A line feed is a line end for the callers, never white space to skip.
    return c != '\n' && (u_isUWhiteSpace(UChar32(c)) || c == '\t');
}

bool isOperatorChar(sal_Unicode c)
{
    return c == '<' || c == '>' || c == '=';
}

} // namespace

CharClass::CharClass(const lang::Locale& rLocale)
{
    setLocale(rLocale);
}

CharClass::~CharClass() = default;

// The ICU name is built from language and country, such as "de_DE", or "de" when the country is
// empty.
void CharClass::setLocale(const lang::Locale& rLocale)
{
    maLocale = rLocale;
    std::string aName = rtl::OUStringToOString(rLocale.Language, RTL_TEXTENCODING_UTF8).getStr();
    if (!rLocale.Country.isEmpty())
        aName += "_" + std::string(
                           rtl::OUStringToOString(rLocale.Country, RTL_TEXTENCODING_UTF8).getStr());
    UErrorCode nErr = U_ZERO_ERROR;
    icu::DecimalFormatSymbols aSymbols(icu::Locale(aName.c_str()), nErr);
    // The point stays in force when ICU fails or when the locale's separator is not a single
    // UTF-16 unit, since scanNumber compares against one character.
    mcDecimalSep = '.';
    if (U_SUCCESS(nErr))
    {
        const icu::UnicodeString& rSep =
            aSymbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
        if (rSep.length() == 1)
            mcDecimalSep = rSep.charAt(0);
    }
}

sal_Int16 CharClass::getType(const rtl::OUString& rStr, sal_Int32 nPos) const
{
    // A position outside the text gives 0, which is also ICU's value for an unassigned character,
    // so the two cannot be told apart by the result.
    if (nPos < 0 || nPos >= rStr.getLength())
        return 0;
    sal_Int32 nLen;
    return sal_Int16(u_charType(UChar32(codePointAt(rStr, nPos, &nLen))));
}

bool CharClass::isDigit(const rtl::OUString& rStr, sal_Int32 nPos) const
{
    if (nPos < 0 || nPos >= rStr.getLength())
        return false;
    sal_Int32 nLen;
    return u_isdigit(UChar32(codePointAt(rStr, nPos, &nLen)));
}

bool CharClass::isLetter(const rtl::OUString& rStr, sal_Int32 nPos) const
{
    if (nPos < 0 || nPos >= rStr.getLength())
        return false;
    sal_Int32 nLen;
    return u_isalpha(UChar32(codePointAt(rStr, nPos, &nLen)));
}

// Reads the token at nPos (after blanks when the start flags ask to skip them): a double-quoted
// string (a doubled quote stands for one unless TWO_DOUBLE_QUOTES_BREAK_STRING), a number or a
// name by the start and continuation flags and user characters, a comparison operator, or one
// other character; line ends and characters only other name flags admit give no token.
ParseResult CharClass::parseAnyToken(const rtl::OUString& rStr, sal_Int32 nPos,
                                     sal_Int32 nStartCharFlags, const rtl::OUString& rUserStart,
                                     sal_Int32 nContCharFlags, const rtl::OUString& rUserCont) const
{
    ParseResult aRes;
    aRes.StartFlags = 0;
    const sal_Int32 nEnd = rStr.getLength();
    const sal_Unicode* p = rStr.getStr();
    if (nPos < 0)
        nPos = 0;
    sal_Int32 i = nPos;
    if (nStartCharFlags & KParseTokens::IGNORE_LEADING_WS)
    {
        while (i < nEnd)
        {
            sal_Int32 nLen;
            if (!isSkippedSpace(codePointAt(rStr, i, &nLen)))
                break;
            i += nLen;
        }
    }
    // Blanks are counted in UTF-16 units from nPos. With only blanks left, the result ends at the
    // end of the text and carries no token.
    aRes.LeadingWhiteSpace = i - nPos;
    aRes.EndPos = i;
    if (i >= nEnd)
        return aRes;

    sal_Int32 nLen;
    const sal_uInt32 c = codePointAt(rStr, i, &nLen);
    const sal_Int32 nFlag = flagOf(c);

    // The quote is tested before the start flags and user characters, so it opens a string even if
    // the caller lists it among the characters of a name.
    if (c == '"')
    {
        rtl::OUStringBuffer aBuf;
        sal_Int32 j = i + 1;
        bool bClosed = false;
        while (j < nEnd)
        {
            if (p[j] == '"')
            {
                // The six characters "a""b" normally give a"b with EndPos 6. With
                // TWO_DOUBLE_QUOTES_BREAK_STRING the string ends at its second quote, giving a
                // with EndPos 3, and the next call starts on the third quote.
                if (!(nContCharFlags & KParseTokens::TWO_DOUBLE_QUOTES_BREAK_STRING) &&
                    j + 1 < nEnd && p[j + 1] == '"')
                {
                    aBuf.append(sal_Unicode('"'));
                    j += 2;
                    continue;
                }
                bClosed = true;
                ++j;
                break;
            }
            aBuf.append(p[j]);
            ++j;
        }
        // A string without a closing quote runs to the end of the text, line feeds included. It
        // keeps its string type with MISSING_QUOTE added, so callers should test the type as bits
        // and not for equality.
        aRes.TokenType =
            KParseType::DOUBLE_QUOTE_STRING | (bClosed ? 0 : KParseType::MISSING_QUOTE);
        aRes.DequotedNameOrString = aBuf.makeStringAndClear();
        aRes.EndPos = j;
        aRes.CharLen = j - i;
        return aRes;
    }

    if (allowed(c, nStartCharFlags, rUserStart))
    {
        aRes.StartFlags = nFlag;
        sal_Int32 j = i;
        // A leading digit starts a number only if the character after the run cannot continue a
        // name. With letters among the continuation flags, "12ab" fails that test and falls
        // through to the loop below, which goes on from j and returns the name "12ab". ContFlags
        // then records what follows the run, not the digits in it.
        if (isDigitFlag(nFlag))
        {
            // A number run: digits with at most one decimal separator.
            bool bAscii = true;
            j = scanNumber(rStr, i, &bAscii);
            bool bName = false;
            if (j < nEnd)
            {
                sal_Int32 n;
                bName = allowed(codePointAt(rStr, j, &n), nContCharFlags, rUserCont);
            }
            if (!bName)
            {
                // The conversion expects a point, so a German "1,5" is rewritten to "1.5" before
                // it is read.
                rtl::OUString aNum = rStr.copy(i, j - i);
                if (mcDecimalSep != '.')
                    aNum = aNum.replace(mcDecimalSep, '.');
                aRes.Value = aNum.toDouble();
                aRes.TokenType = bAscii ? KParseType::ASC_NUMBER : KParseType::UNI_NUMBER;
                aRes.EndPos = j;
                aRes.CharLen = j - i;
                return aRes;
            }
        }
        else
            j += nLen;
        while (j < nEnd)
        {
            sal_Int32 n;
            sal_uInt32 d = codePointAt(rStr, j, &n);
            if (!allowed(d, nContCharFlags, rUserCont))
                break;
            aRes.ContFlags |= flagOf(d);
            j += n;
        }
        aRes.TokenType = KParseType::IDENTNAME;
        aRes.DequotedNameOrString = rStr.copy(i, j - i);
        aRes.EndPos = j;
        aRes.CharLen = j - i;
        return aRes;
    }

    // EndPos still moves past the character, so a caller that resumes there makes progress. Dot,
    // colon and dollar are left out of the test and come back as single characters further down.
    if (c == '\n' || c == '_' ||
        (nFlag != 0 && nFlag != KParseTokens::ASC_DOT && nFlag != KParseTokens::ASC_COLON &&
         nFlag != KParseTokens::ASC_DOLLAR))
    {
        // Line ends, and characters that only other name flags would admit: no token.
        aRes.EndPos = i + nLen;
        return aRes;
    }

    // The operator takes the whole run of '<', '>' and '=' after its first character, so "<=",
    // "<>" and "!=" are one token each. A '=' or a '!' without '=' after it does not open an
    // operator and is returned as a single character.
    if (c == '<' || c == '>' || (c == '!' && i + 1 < nEnd && p[i + 1] == '='))
    {
        sal_Int32 j = i + 1;
        while (j < nEnd && isOperatorChar(p[j]))
            ++j;
        aRes.TokenType = KParseType::BOOLEAN;
        aRes.EndPos = j;
        aRes.CharLen = j - i;
        return aRes;
    }

    aRes.TokenType = KParseType::ONE_SINGLE_CHAR;
    aRes.EndPos = i + nLen;
    aRes.CharLen = nLen;
    return aRes;
}

// Reads whatever token stands at nPos and then keeps it only if its type is among the bits of
// nTokenType.
ParseResult CharClass::parsePredefinedToken(sal_Int32 nTokenType, const rtl::OUString& rStr,
                                            sal_Int32 nPos, sal_Int32 nStartCharFlags,
                                            const rtl::OUString& rUserStart,
                                            sal_Int32 nContCharFlags,
                                            const rtl::OUString& rUserCont) const
{
    ParseResult aRes =
        parseAnyToken(rStr, nPos, nStartCharFlags, rUserStart, nContCharFlags, rUserCont);
    const bool bNumber = (nTokenType & (KParseType::ASC_NUMBER | KParseType::UNI_NUMBER)) != 0;
    // Asked for a number at "12ab", parseAnyToken may have returned the name "12ab". The digits
    // are then scanned again from the token's start, giving the value 12 with EndPos 2, and the
    // name's text and continuation flags are cleared.
    if (bNumber && (aRes.TokenType & KParseType::IDENTNAME) && isDigitFlag(aRes.StartFlags))
    {
        // A number is taken as far as it goes; what follows does not turn it into a name.
        const sal_Int32 i = nPos + aRes.LeadingWhiteSpace;
        bool bAscii = true;
        const sal_Int32 j = scanNumber(rStr, i, &bAscii);
        rtl::OUString aNum = rStr.copy(i, j - i);
        if (mcDecimalSep != '.')
            aNum = aNum.replace(mcDecimalSep, '.');
        aRes.Value = aNum.toDouble();
        aRes.TokenType = bAscii ? KParseType::ASC_NUMBER : KParseType::UNI_NUMBER;
        aRes.DequotedNameOrString = rtl::OUString();
        aRes.ContFlags = 0;
        aRes.EndPos = j;
        aRes.CharLen = j - i;
    }
    // On a mismatch only the type and the text are cleared. The position fields still describe the
    // token that was found, so a type of 0 is what tells the caller of the mismatch.
    if (!(aRes.TokenType & nTokenType))
    {
        aRes.TokenType = 0;
        aRes.DequotedNameOrString = rtl::OUString();
    }
    return aRes;
}

// Returns the position after the longest run of digits holding at most one decimal separator. The
// separator counts only after a first digit: with a comma as separator, "1,5,2" stops at offset 3
// and ",5" is an empty run. One digit beyond ASCII is enough to make pAscii false; the separator
// has no influence on it.
sal_Int32 CharClass::scanNumber(const rtl::OUString& rStr, sal_Int32 i, bool* pAscii) const
{
    const sal_Int32 nEnd = rStr.getLength();
    bool bSep = false;
    *pAscii = true;
    sal_Int32 j = i;
    while (j < nEnd)
    {
        sal_Int32 n;
        sal_uInt32 d = codePointAt(rStr, j, &n);
        sal_Int32 f = flagOf(d);
        if (isDigitFlag(f))
        {
            *pAscii = *pAscii && f == KParseTokens::ASC_DIGIT;
            j += n;
        }
        else if (!bSep && j > i && d == mcDecimalSep)
        {
            bSep = true;
            j += n;
        }
        else
            break;
    }
    return j;
}
