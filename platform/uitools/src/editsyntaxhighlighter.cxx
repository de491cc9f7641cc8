// A multi-line edit that colours the SQL of its text: keywords, names, numbers, strings and
// comments.
#include <uitools/editsyntaxhighlighter.hxx>

#include <algorithm>
#include <array>
#include <string_view>

namespace
{

using rtl::OUString;

// The SQL words the query designer's statements use, in upper case and sorted.
constexpr std::array<std::u16string_view, 61> SQL_KEYWORDS = {
    u"ALL",    u"AND",    u"ANY",   u"AS",     u"ASC",     u"AVG",     u"BETWEEN", u"BY",
    u"CASE",   u"CAST",   u"COUNT", u"CREATE", u"CROSS",   u"DELETE",  u"DESC",    u"DISTINCT",
    u"DROP",   u"ELSE",   u"END",   u"ESCAPE", u"EXISTS",  u"FALSE",   u"FROM",    u"FULL",
    u"GROUP",  u"HAVING", u"IN",    u"INNER",  u"INSERT",  u"INTO",    u"IS",      u"JOIN",
    u"LEFT",   u"LIKE",   u"MAX",   u"MIN",    u"NATURAL", u"NOT",     u"NULL",    u"ON",
    u"OR",     u"ORDER",  u"OUTER", u"RIGHT",  u"SELECT",  u"SET",     u"SOME",    u"SUM",
    u"TABLE",  u"THEN",   u"TRUE",  u"UNION",  u"UNIQUE",  u"UNKNOWN", u"UPDATE",  u"USING",
    u"VALUES", u"VIEW",   u"WHEN",  u"WHERE",  u"WITH"};

// The table holds upper-case words only, so the word is folded first: "Select" becomes "SELECT"
// and is found. Folding touches just a to z and asks no locale, so a letter outside ASCII stays as
// it is and the word matches no entry.
bool isKeyword(std::u16string_view aWord)
{
    std::u16string aUpper(aWord);
    for (char16_t& c : aUpper)
        if (c >= 'a' && c <= 'z')
            c = char16_t(c - 'a' + 'A');
    // The binary search needs SQL_KEYWORDS in ascending order; a word added out of place can be
    // missed or can hide others.
    return std::binary_search(SQL_KEYWORDS.begin(), SQL_KEYWORDS.end(),
                              std::u16string_view(aUpper));
}

bool isDigit(sal_Unicode c)
{
    return c >= '0' && c <= '9';
}

// Every code unit above 0x7F counts, so accented letters and both halves of a surrogate pair stay
// inside one name. Digits count too, which is why scanToken tests for a number before it tests for
// a name.
bool isNameChar(sal_Unicode c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || c == '_' || c > 0x7F;
}

qvtools::ColorConfigEntry colorOf(HighlightTokenType eType)
{
    switch (eType)
    {
    case HighlightTokenType::Identifier:
        return qvtools::SQLIDENTIFIER;
    case HighlightTokenType::Number:
        return qvtools::SQLNUMBER;
    case HighlightTokenType::String:
        return qvtools::SQLSTRING;
    case HighlightTokenType::Comment:
        return qvtools::SQLCOMMENT;
    case HighlightTokenType::Keyword:
        return qvtools::SQLKEYWORD;
    case HighlightTokenType::Parameter:
        return qvtools::SQLPARAMETER;
    // These two leave the switch for the colour below it, so blanks get a colour as well and no
    // portion is without one.
    case HighlightTokenType::Operator:
    case HighlightTokenType::Whitespace:
        break;
    }
    return qvtools::SQLOPERATOR;
}

/** The end of the token that starts at n, and its type. */
sal_Int32 scanToken(const OUString& rText, sal_Int32 n, HighlightTokenType& rType)
{
    const sal_Int32 nLen = rText.getLength();
    const sal_Unicode c = rText[n];
    // Gives 0 past the end of the text. As 0 is no quote, dash, star or name character, the tests
    // below need no bounds check of their own.
    auto next = [&](sal_Int32 i) { return i + 1 < nLen ? rText[i + 1] : sal_Unicode(0); };
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
    {
        rType = HighlightTokenType::Whitespace;
        while (n < nLen &&
               (rText[n] == ' ' || rText[n] == '\t' || rText[n] == '\n' || rText[n] == '\r'))
            ++n;
        return n;
    }
    if (c == '-' && next(n) == '-')
    {
        rType = HighlightTokenType::Comment;
        // The newline is left out of the comment and starts the whitespace token that follows.
        const sal_Int32 nEol = rText.indexOf('\n', n);
        return nEol < 0 ? nLen : nEol;
    }
    if (c == '/' && next(n) == '*')
    {
        rType = HighlightTokenType::Comment;
        const sal_Int32 nClose = rText.indexOf(u"*/", n + 2);
        return nClose < 0 ? nLen : nClose + 2;
    }
    if (c == '\'' || c == '"')
    {
        // A quoted name is a name; a doubled quote stays inside.
        rType = c == '\'' ? HighlightTokenType::String : HighlightTokenType::Identifier;
        // For 'a''b' starting at 0, the quote at 2 is followed by another, so both are skipped;
        // the quote at 5 stands alone and the token ends at 6. A string left open takes the rest
        // of the text.
        for (++n; n < nLen; ++n)
            if (rText[n] == c)
            {
                if (next(n) != c)
                    return n + 1;
                ++n;
            }
        return nLen;
    }
    if (isDigit(c))
    {
        rType = HighlightTokenType::Number;
        while (n < nLen && (isDigit(rText[n]) || rText[n] == '.'))
            ++n;
        return n;
    }
    if (c == '?' || (c == ':' && isNameChar(next(n))))
    {
        rType = HighlightTokenType::Parameter;
        // For '?' the condition fails at once and the token is one character long; ":id" at 0 runs
        // on to 3.
        for (++n; c == ':' && n < nLen && isNameChar(rText[n]); ++n)
            ;
        return n;
    }
    if (isNameChar(c))
    {
        const sal_Int32 nStart = n;
        while (n < nLen && isNameChar(rText[n]))
            ++n;
        rType = isKeyword(std::u16string_view(rText.getStr() + nStart, std::size_t(n - nStart)))
                    ? HighlightTokenType::Keyword
                    : HighlightTokenType::Identifier;
        return n;
    }
    rType = HighlightTokenType::Operator;
    return n + 1;
}

} // namespace

// Splits the text into half-open ranges that join without gaps: "a=1" gives 0-1 identifier, 1-2
// operator and 2-3 number. Empty text gives an empty list.
std::vector<HighlightPortion> HighlightSQL(const OUString& rText,
                                           const qvtools::ColorConfig& rColors)
{
    std::vector<HighlightPortion> aPortions;
    // The loop ends because scanToken returns a position beyond the one it was given, even for a
    // character it does not know.
    for (sal_Int32 n = 0; n < rText.getLength();)
    {
        HighlightTokenType eType = HighlightTokenType::Operator;
        const sal_Int32 nEnd = scanToken(rText, n, eType);
        aPortions.push_back({n, nEnd, eType, Color(rColors.GetColorValue(colorOf(eType)).nColor)});
        n = nEnd;
    }
    return aPortions;
}

MultiLineEditSyntaxHighlight::MultiLineEditSyntaxHighlight(Window* pParent, WinBits nStyle,
                                                           HighlighterLanguage eLanguage)
    : MultiLineEdit(pParent, nStyle), meLanguage(eLanguage)
{
}

void MultiLineEditSyntaxHighlight::SetText(const OUString& rText)
{
    // The base class has to take the text first, since ImplHighlight reads it back through
    // GetText().
    MultiLineEdit::SetText(rText);
    ImplHighlight();
}

// The colours are stored in the portions, so they are computed anew here before the repaint is
// requested.
void MultiLineEditSyntaxHighlight::UpdateData()
{
    ImplHighlight();
    Invalidate();
}

void MultiLineEditSyntaxHighlight::Modify()
{
    // The portions are renewed before the base class handles the change, so whatever it triggers
    // finds them matching the new text.
    ImplHighlight();
    MultiLineEdit::Modify();
}

void MultiLineEditSyntaxHighlight::ImplHighlight()
{
    switch (meLanguage)
    {
    case HighlighterLanguage::SQL:
        maPortions = HighlightSQL(GetText(), maColors);
        break;
    }
}
