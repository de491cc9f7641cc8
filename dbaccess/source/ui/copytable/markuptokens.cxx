// The HTML and RTF tokenizers of markup tables.
#include <copytable/markuptokens.hxx>

#include <rtl/textcvt.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace dared
{

using rtl::OUString;

namespace
{

// Judges by a round trip: bytes the decoder has to replace come back as the three bytes of U+FFFD,
// so a lone 0xE4 grows from one byte to three and the lengths differ. Plain ASCII and empty input
// pass as UTF-8.
bool isUtf8(std::string_view r)
{
    const OUString aDecoded =
        OStringToOUString(rtl::OString(r.data(), sal_Int32(r.size())), RTL_TEXTENCODING_UTF8);
    return OUStringToOString(aDecoded, RTL_TEXTENCODING_UTF8).getLength() == sal_Int32(r.size());
}

OUString decode(std::string_view r, rtl_TextEncoding eEncoding)
{
    return OStringToOUString(rtl::OString(r.data(), sal_Int32(r.size())), eEncoding);
}

// Zero, surrogate values and anything above 0x10FFFF become the replacement character, so a bad
// numeric entity still leaves a visible mark in the text.
OUString fromCodePoint(sal_uInt32 c)
{
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return u"\xFFFD";
    if (c < 0x10000)
    {
        const sal_Unicode u = sal_Unicode(c);
        return OUString(&u, 1);
    }
    // Above the basic plane the result is a surrogate pair: for 0x1F600 the offset is 0xF600, its
    // upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
    const sal_Unicode aPair[2] = {sal_Unicode(0xD800 + ((c - 0x10000) >> 10)),
                                  sal_Unicode(0xDC00 + ((c - 0x10000) & 0x3FF))};
    return OUString(aPair, 2);
}

// Takes the name without "&" and ";". An unknown name gives an empty string, which tells htmlText
// to keep the characters as written; a malformed number gives U+FFFD instead and so counts as
// resolved. Names are compared with their case.
OUString decodeEntity(const std::string& rName)
{
    static const std::pair<const char*, sal_uInt32> aNamed[] = {
        {"amp", '&'},   {"lt", '<'},    {"gt", '>'},      {"quot", '"'},
        {"apos", '\''}, {"nbsp", 0xA0}, {"euro", 0x20AC}, {"copy", 0xA9}};
    if (rName.size() > 1 && rName[0] == '#')
    {
        const bool bHex = rName[1] == 'x' || rName[1] == 'X';
        const std::string aDigits = rName.substr(bHex ? 2 : 1);
        // Eight digits at most keep the value within 32 bits in either base (0xFFFFFFFF in
        // hexadecimal), so the cast below cannot cut it down to some other, valid character.
        if (aDigits.empty() || aDigits.size() > 8)
            return u"\xFFFD";
        char* pEnd = nullptr;
        const unsigned long n = std::strtoul(aDigits.c_str(), &pEnd, bHex ? 16 : 10);
        // Parsing has to reach the end of the digits: "12a" stops at the "a" and gives the
        // replacement character, not character 12.
        return *pEnd ? OUString(u"\xFFFD") : fromCodePoint(sal_uInt32(n));
    }
    for (const auto& [pName, c] : aNamed)
        if (rName == pName)
            return fromCodePoint(c);
    return OUString();
}

// Markup text with its entities resolved and runs of white space made one blank.
OUString htmlText(std::string_view rRaw, rtl_TextEncoding eEncoding)
{
    // Raw bytes are gathered and decoded together, since a multi-byte character would be broken if
    // its bytes were decoded one by one.
    std::string aBytes;
    std::vector<std::pair<size_t, OUString>> aEntities;
    OUString aOut;
    bool bSpace = false;
    size_t i = 0;
    const auto flush = [&]()
    {
        if (!aBytes.empty())
            aOut += decode(aBytes, eEncoding);
        aBytes.clear();
    };
    while (i < rRaw.size())
    {
        const char c = rRaw[i];
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            // Only the first white space of a run adds a blank. Leading and trailing blanks stay,
            // so callers trim where they need to, and a run split over two calls gives two blanks.
            if (!bSpace)
                aBytes += ' ';
            bSpace = true;
            ++i;
            continue;
        }
        bSpace = false;
        if (c == '&')
        {
            const size_t nEnd = rRaw.find(';', i);
            // The ";" must follow within ten bytes of the "&", which leaves room for nine
            // characters of name. A bare ampersand in running text thus does not swallow
            // everything up to some distant semicolon.
            if (nEnd != std::string::npos && nEnd - i <= 10)
            {
                const OUString aEntity =
                    decodeEntity(std::string(rRaw.substr(i + 1, nEnd - i - 1)));
                if (!aEntity.isEmpty())
                {
                    // The bytes before the entity are decoded first, because the entity is already
                    // Unicode and goes straight to the output; without this it would land ahead of
                    // the text it follows.
                    flush();
                    aOut += aEntity;
                    i = nEnd + 1;
                    continue;
                }
            }
        }
        aBytes += c;
        ++i;
    }
    flush();
    return aOut;
}

std::string lowerAscii(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The position after the end of a tag that starts at i ('<'), quotes respected.
size_t tagEnd(std::string_view r, size_t i)
{
    char cQuote = 0;
    for (++i; i < r.size(); ++i)
    {
        if (cQuote)
        {
            if (r[i] == cQuote)
                cQuote = 0;
        }
        else if (r[i] == '"' || r[i] == '\'')
            cQuote = r[i];
        else if (r[i] == '>')
            return i + 1;
    }
    return r.size();
}

// Hands the tokens on one at a time; the last one is held back until the next comes, so that
// texts in a row join and a cell can still take its value.
class TokenSink
{
public:
    // The handler is kept by reference and must outlive the sink.
    explicit TokenSink(const MarkupTokenHandler& rHandler) : m_rHandler(rHandler) {}
    void push(MarkupToken::Kind e, const OUString& rText = OUString()) { push({e, rText}); }
    // Sends the token held before and then holds this one, so the handler runs one token behind.
    // Whoever pushes last has to call flush, or the final token is lost.
    void push(const MarkupToken& rToken)
    {
        flush();
        m_aLast = rToken;
    }
    void text(const OUString& rText)
    {
        if (rText.isEmpty())
            return;
        // Only directly adjacent texts join; any other token between them, such as an emphasis,
        // makes the next text a token of its own.
        if (m_aLast && m_aLast->eKind == MarkupToken::TEXT)
            m_aLast->aText += rText;
        else
            push(MarkupToken::TEXT, rText);
    }
    /** The token held back; none at the start. */
    MarkupToken* last() { return m_aLast ? &*m_aLast : nullptr; }
    /** Hands on the token held back; false once the handler wants no more. */
    bool flush()
    {
        // Once the handler has returned false it is not called again; later tokens are still
        // accepted and then dropped, so closing a table after a stop does no harm.
        if (m_aLast && m_bWanted)
            m_bWanted = m_rHandler(*m_aLast);
        m_aLast.reset();
        return m_bWanted;
    }
    bool wanted() const { return m_bWanted; }

private:
    const MarkupTokenHandler& m_rHandler;
    std::optional<MarkupToken> m_aLast;
    bool m_bWanted = true;
};

// Table, row and cell state shared by both readers: opening a row or cell closes the one
// before; the end of the table closes everything.
class TableState
{
public:
    explicit TableState(TokenSink& rSink) : m_rSink(rSink) {}
    // Each opening call first opens what it needs around it and each closing call first closes
    // what lies within, so the tokens nest properly even where the markup leaves out end tags. The
    // flags make a repeated close a no-op.
    void table()
    {
        if (!m_bTable)
            m_rSink.push(MarkupToken::TABLE_ON);
        m_bTable = true;
    }
    void row()
    {
        table();
        endRow();
        m_rSink.push(MarkupToken::ROW_ON);
        m_bRow = true;
    }
    void cell()
    {
        // A cell without a row starts one, so two cell tags directly inside a table give one row
        // with two cells.
        if (!m_bRow)
            row();
        endCell();
        m_rSink.push(MarkupToken::CELL_ON);
        m_bCell = true;
    }
    void endCell()
    {
        if (m_bCell)
            m_rSink.push(MarkupToken::CELL_OFF);
        m_bCell = false;
    }
    void endRow()
    {
        endCell();
        if (m_bRow)
            m_rSink.push(MarkupToken::ROW_OFF);
        m_bRow = false;
    }
    void endTable()
    {
        endRow();
        if (m_bTable)
            m_rSink.push(MarkupToken::TABLE_OFF);
        m_bTable = false;
    }
    bool inTable() const { return m_bTable; }
    bool inRow() const { return m_bRow; }
    bool inCell() const { return m_bCell; }

private:
    TokenSink& m_rSink;
    bool m_bTable = false;
    bool m_bRow = false;
    bool m_bCell = false;
};

} // namespace

namespace
{
// Tries the meta elements in turn until one names a character set that is known, then falls back
// on the bytes themselves. The result holds for the whole document.
rtl_TextEncoding htmlEncoding(std::string_view r)
{
    // The character set a meta element declares before the table, in the document's head.
    std::string aHead = lowerAscii(std::string(r.substr(0, 65536)));
    // Cutting at the first table keeps cell contents from being taken for a declaration; without a
    // table in this range the whole of it is searched.
    aHead.resize(std::min(aHead.find("<table"), aHead.size()));
    rtl_TextEncoding eDeclared = RTL_TEXTENCODING_DONTKNOW;
    // The loop ends at the first known set because RTL_TEXTENCODING_DONTKNOW is zero; a meta
    // element with an unknown name leaves it at zero and the search goes on.
    for (size_t nMeta = aHead.find("<meta"); nMeta != std::string::npos && !eDeclared;
         nMeta = aHead.find("<meta", nMeta + 5))
    {
        const std::string aTag = aHead.substr(nMeta, aHead.find('>', nMeta) - nMeta);
        size_t n = aTag.find("charset");
        if (n == std::string::npos)
            continue;
        // Seven is the length of "charset". This reads both a charset attribute of its own and a
        // "text/html; charset=utf-8" inside a content attribute.
        n = aTag.find_first_not_of(" \t\r\n", n + 7);
        if (n == std::string::npos || aTag[n] != '=')
            continue;
        n = aTag.find_first_not_of(" \t\r\n\"'", n + 1);
        // If nothing follows the "=", n is npos, nEnd becomes the length of the tag, and the test
        // below fails without reading a name.
        const size_t nEnd = std::min(aTag.find_first_of(" \t\r\n\"';/", n), aTag.size());
        if (n < nEnd)
            eDeclared = rtl_getTextEncodingFromMimeCharset(aTag.substr(n, nEnd - n).c_str());
    }
    // Latin-1 pages are read as browsers read them, with the Windows characters in 0x80-0x9F.
    if (eDeclared == RTL_TEXTENCODING_ISO_8859_1)
        return RTL_TEXTENCODING_MS_1252;
    // A declared set is taken where each character is a byte, or where it is UTF-8; any other
    // (or none) leaves the bytes to tell.
    if (eDeclared == RTL_TEXTENCODING_UTF8 ||
        (eDeclared != RTL_TEXTENCODING_DONTKNOW && rtl_getMaxCharSize(eDeclared) == 1))
        return eDeclared;
    return isUtf8(r) ? RTL_TEXTENCODING_UTF8 : RTL_TEXTENCODING_MS_1252;
}
} // namespace

namespace
{
// The value of an attribute of a tag (r from its "<" to its end), raw; empty when absent.
// The code of a number format option: its language, the language the code is written for,
// then the code, which may hold ";" itself.
std::string_view formatCodeOf(std::string_view aOption)
{
    const size_t nFirst = aOption.find(';');
    const size_t nSecond =
        nFirst == std::string_view::npos ? nFirst : aOption.find(';', nFirst + 1);
    return nSecond == std::string_view::npos ? std::string_view() : aOption.substr(nSecond + 1);
}

// rName has to be lower case, as it is sought in a lowered copy of the tag. The value is cut from
// the original at the same offsets and so keeps its case. A missing attribute and an empty value
// look the same to the caller.
std::string attributeOf(std::string_view rTag, const std::string& rName)
{
    const std::string aLower = lowerAscii(std::string(rTag));
    for (size_t n = aLower.find(rName); n != std::string::npos; n = aLower.find(rName, n + 1))
    {
        // White space must come before the name, so "color" is not found inside "bgcolor". The
        // check for "=" further down likewise rejects longer names that merely begin with it.
        if (n == 0 || !std::isspace(static_cast<unsigned char>(aLower[n - 1])))
            continue;
        size_t v = aLower.find_first_not_of(" \t\r\n", n + rName.size());
        if (v == std::string::npos || aLower[v] != '=')
            continue;
        v = aLower.find_first_not_of(" \t\r\n", v + 1);
        if (v == std::string::npos)
            return std::string();
        if (rTag[v] == '"' || rTag[v] == '\'')
        {
            const size_t nClose = rTag.find(rTag[v], v + 1);
            // Without a closing quote the value runs to the end of the tag.
            return std::string(rTag.substr(v + 1, std::min(nClose, rTag.size()) - v - 1));
        }
        const size_t nStop = std::min(rTag.find_first_of(" \t\r\n>", v), rTag.size());
        return std::string(rTag.substr(v, nStop - v));
    }
    return std::string();
}

// The number a spreadsheet wrote behind a cell's formatted text, and the format's code.
void takeNumberOptions(MarkupToken& rCell, std::string_view aTag, rtl_TextEncoding eEncoding)
{
    const std::string aFormat = attributeOf(aTag, "sdnum");
    if (aFormat.empty())
        return;
    rCell.aText = htmlText(attributeOf(aTag, "sdval"), eEncoding).trim();
    rCell.aFormat = htmlText(formatCodeOf(aFormat), eEncoding);
}

// A colour as "#rrggbb" (the "#" may be missing); -1 for anything else.
sal_Int32 htmlColor(const std::string& rValue)
{
    std::string aHex = rValue;
    if (!aHex.empty() && aHex[0] == '#')
        aHex.erase(0, 1);
    // The check for exactly six hexadecimal digits also keeps std::stol from throwing. "#ff8000"
    // gives 0xFF8000; a colour name such as "red" gives -1.
    if (aHex.size() != 6 || aHex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return -1;
    return sal_Int32(std::stol(aHex, nullptr, 16));
}

// The font a font tag starts: its face names trimmed and joined by ";", colour and size.
MarkupToken htmlFont(std::string_view rTag, rtl_TextEncoding eEncoding)
{
    MarkupToken aFont{MarkupToken::FONT, OUString()};
    const OUString aFaces = htmlText(attributeOf(rTag, "face"), eEncoding);
    sal_Int32 nIndex = 0;
    // getToken sets the index to -1 after the last name. "Arial, ,Helvetica" becomes
    // "Arial;Helvetica", as names that are empty after trimming are left out.
    do
    {
        const OUString aFace = aFaces.getToken(0, ',', nIndex).trim();
        if (!aFace.isEmpty())
            aFont.aText += (aFont.aText.isEmpty() ? u"" : u";") + aFace;
    } while (nIndex >= 0);
    aFont.nColor = htmlColor(attributeOf(rTag, "color"));
    const std::string aSize = attributeOf(rTag, "size");
    // A relative size such as "+1" does not begin with a digit and leaves the token's size at its
    // default.
    if (!aSize.empty() && std::isdigit(static_cast<unsigned char>(aSize[0])))
        aFont.nSize = std::atoi(aSize.c_str());
    return aFont;
}
} // namespace

void tokenizeHtmlTable(std::string_view r, const MarkupTokenHandler& rHandler)
{
    // Promises the tokens of the first table only: what comes before it gives the title, what
    // comes after it is not read; nested tables are text of their outer cell.
    TokenSink aSink(rHandler);
    TableState aState(aSink);
    const rtl_TextEncoding eEncoding = htmlEncoding(r);
    sal_Int32 nDepth = 0; // tables open, the imported one included
    bool bTitle = false;
    bool bCaption = false;
    OUString aTitle;
    size_t i = 0;
    while (i < r.size() && aSink.wanted())
    {
        const bool bTag = r[i] == '<' && i + 1 < r.size() &&
                          (std::isalpha(static_cast<unsigned char>(r[i + 1])) || r[i + 1] == '/' ||
                           r[i + 1] == '!' || r[i + 1] == '?');
        if (!bTag)
        {
            // A "<" that starts no tag is text, as browsers read it.
            const size_t nNext = std::min(r.find('<', i + 1), r.size());
            // The search starts one past i, so a stray "<" is consumed with the text after it and
            // the loop gets on. Text outside the title, a caption and the cells is dropped.
            const OUString aText = htmlText(r.substr(i, nNext - i), eEncoding);
            if (bTitle)
                aTitle += aText;
            else if (bCaption || aState.inCell())
                aSink.text(aText);
            i = nNext;
            continue;
        }
        if (r.compare(i, 4, "<!--") == 0)
        {
            const size_t nEnd = r.find("-->", i + 4);
            i = nEnd == std::string::npos ? r.size() : nEnd + 3;
            continue;
        }
        // From here i is moved past the whole tag before its name is looked at; the branches below
        // use n and nEnd to read its attributes.
        const size_t nEnd = tagEnd(r, i);
        size_t n = i + 1;
        const bool bClose = n < r.size() && r[n] == '/';
        if (bClose)
            ++n;
        size_t nName = n;
        while (nName < nEnd && std::isalnum(static_cast<unsigned char>(r[nName])))
            ++nName;
        const std::string aName = lowerAscii(std::string(r.substr(n, nName - n)));
        i = nEnd;
        // The body is skipped up to its end tag, so a "<" or a quote in it is not taken for
        // markup. The end tag is then read as a tag of its own and ignored here; without one the
        // rest of the input is skipped.
        if (aName == "script" || aName == "style")
        {
            if (!bClose)
            {
                const size_t nStop = lowerAscii(std::string(r.substr(i))).find("</" + aName);
                i = nStop == std::string::npos ? r.size() : i + nStop;
            }
            continue;
        }
        if (aName == "title" && nDepth == 0)
            bTitle = !bClose;
        else if (aName == "table")
        {
            if (!bClose)
            {
                // The document's title is handed on as a caption right after the table opens, so a
                // caption element of the table comes later in the token stream.
                if (++nDepth == 1)
                {
                    aState.table();
                    if (!aTitle.isEmpty())
                    {
                        aSink.push(MarkupToken::CAPTION_ON);
                        aSink.text(aTitle.trim());
                        aSink.push(MarkupToken::CAPTION_OFF);
                    }
                }
            }
            else if (nDepth > 0 && --nDepth == 0)
            {
                aState.endTable();
                break;
            }
        }
        else if (nDepth != 1)
        {
            if (nDepth > 1 && aName == "br")
                aSink.text(u" ");
        }
        else if (aName == "caption")
        {
            bCaption = !bClose;
            aSink.push(bClose ? MarkupToken::CAPTION_OFF : MarkupToken::CAPTION_ON);
        }
        else if (aName == "tr")
            bClose ? aState.endRow() : aState.row();
        else if (aName == "td" || aName == "th")
        {
            if (bClose)
                aState.endCell();
            else
            {
                aState.cell();
                // The token held back is the CELL_ON just pushed, so the number is in place before
                // the handler sees it. This must come before anything else is pushed.
                if (aSink.last())
                    takeNumberOptions(*aSink.last(), r.substr(n, nEnd - n), eEncoding);
            }
        }
        else if (aName == "br" && aState.inCell())
            aSink.text(u"\n");
        else if (aName == "font" && !bClose)
            aSink.push(htmlFont(r.substr(n, nEnd - n), eEncoding));
        else if (!bClose && (aName == "b" || aName == "strong"))
            aSink.push(MarkupToken::BOLD);
        else if (!bClose && (aName == "i" || aName == "em"))
            aSink.push(MarkupToken::ITALIC);
        else if (!bClose && aName == "u")
            aSink.push(MarkupToken::UNDERLINE);
        else if (!bClose && (aName == "s" || aName == "strike"))
            aSink.push(MarkupToken::STRIKE);
    }
    // Closes a table whose end tag never came; after the break above nothing is open and this does
    // nothing. The flush then delivers the last token.
    aState.endTable();
    aSink.flush();
}

namespace
{
using Tokenizer = void (*)(std::string_view, const MarkupTokenHandler&);

// Its handler never stops the tokenizer, so the vector holds the complete token sequence.
std::vector<MarkupToken> collectTokens(Tokenizer pTokenize, const std::string& r)
{
    std::vector<MarkupToken> aTokens;
    pTokenize(r,
              [&aTokens](const MarkupToken& rToken)
              {
                  aTokens.push_back(rToken);
                  return true;
              });
    return aTokens;
}
} // namespace

std::vector<MarkupToken> tokenizeHtmlTable(const std::string& r)
{
    return collectTokens(static_cast<Tokenizer>(&tokenizeHtmlTable), r);
}

namespace
{

// Reads RTF table rows into tokens: groups, control words and symbols, text in cells.
class RtfTableReader
{
public:
    RtfTableReader(std::string_view r, const MarkupTokenHandler& rHandler)
        : m_r(r), m_aSink(rHandler), m_aState(m_aSink)
    {
    }

    void read()
    {
        // Reading stops once rows were seen and the table has closed again; before the first row
        // the missing table is no reason to stop, since fonts, colours and plain paragraphs may
        // come first.
        while (m_i < m_r.size() && !(m_bRowsSeen && !m_aState.inTable()) && m_aSink.wanted())
        {
            const char c = m_r[m_i];
            if (c == '{' || c == '}')
                group(c == '{');
            else if (c == '\\')
                control();
            else if (c == ';' && m_aGroups.back().bColours)
            {
                endColour();
                ++m_i;
            }
            else
            {
                if (c != '\r' && c != '\n')
                    addChar(c);
                ++m_i;
            }
        }
        // The pending text goes first, because it can only enter a cell while its row is still
        // open.
        flushText();
        m_aState.endTable();
        m_aSink.flush();
    }

private:
    void group(bool bOpen)
    {
        flushText();
        if (bOpen)
            m_aGroups.push_back(m_aGroups.back());
        else if (m_aGroups.size() > 1)
            m_aGroups.pop_back();
        ++m_i;
        // A group that opens with "\*" is an optional destination; its text is left out of the
        // cells.
        if (bOpen && m_r.compare(m_i, 2, "\\*") == 0)
            m_aGroups.back().bSkip = true;
    }

    void control()
    {
        ++m_i;
        if (m_i >= m_r.size())
            return;
        // A backslash before anything but a letter is a one-character control symbol, which has
        // neither a number nor a blank to swallow.
        if (!std::isalpha(static_cast<unsigned char>(m_r[m_i])))
            return symbol();
        size_t nWord = m_i;
        while (nWord < m_r.size() && std::isalpha(static_cast<unsigned char>(m_r[nWord])))
            ++nWord;
        const std::string aWord(m_r.substr(m_i, nWord - m_i));
        size_t nNum = nWord;
        if (nNum < m_r.size() && m_r[nNum] == '-')
            ++nNum;
        while (nNum < m_r.size() && nNum - nWord < 10 &&
               std::isdigit(static_cast<unsigned char>(m_r[nNum])))
            ++nNum;
        // A minus without digits is no number and stays in the text. For "\b0 x" the word is "b",
        // the number 0, the one blank after it belongs to the control word, and the text is "x".
        const bool bHasNumber =
            nNum > nWord && std::isdigit(static_cast<unsigned char>(m_r[nNum - 1]));
        const long nParam =
            bHasNumber
                ? std::strtol(std::string(m_r.substr(nWord, nNum - nWord)).c_str(), nullptr, 10)
                : 0;
        m_i = bHasNumber ? nNum : nWord;
        if (m_i < m_r.size() && m_r[m_i] == ' ')
            ++m_i;
        word(aWord, bHasNumber, nParam);
    }

    void symbol()
    {
        const char s = m_r[m_i++];
        if (s == '\'' && m_i + 1 < m_r.size())
        {
            const std::string aHex(m_r.substr(m_i, 2));
            m_i += 2;
            char* pEnd = nullptr;
            const long n = std::strtol(aHex.c_str(), &pEnd, 16);
            if (!*pEnd)
                addChar(char(n));
        }
        else if (s == '~')
            addChar(char(0xA0));
        else if (s == '\\' || s == '{' || s == '}')
            addChar(s);
    }

    void word(const std::string& rWord, bool bHasNumber, long nParam)
    {
        if (rWord == "fonttbl" || rWord == "colortbl" || rWord == "stylesheet" || rWord == "info" ||
            rWord == "pict" || rWord == "header" || rWord == "footer")
        {
            // The mark is set on the current group, so everything up to its closing brace is
            // skipped, inner groups included.
            m_aGroups.back().bSkip = true;
            m_aGroups.back().bColours = rWord == "colortbl";
        }
        else if (m_aGroups.back().bColours && bHasNumber &&
                 (rWord == "red" || rWord == "green" || rWord == "blue"))
        {
            const int nShift = rWord == "red" ? 16 : rWord == "green" ? 8 : 0;
            // The first component turns -1 into 0 before its bits are added, so a stated black
            // differs from an empty entry. Red 255, green 128 and blue 0 give 0xFF8000.
            m_nColour = std::max<sal_Int32>(m_nColour, 0) |
                        (sal_Int32(std::clamp<long>(nParam, 0, 255)) << nShift);
        }
        else if (rWord == "u" && bHasNumber)
            unicode(nParam);
        else if (rWord == "uc" && bHasNumber)
            m_aGroups.back().nSkip = sal_Int32(std::clamp<long>(nParam, 0, 10));
        else if (rWord == "trowd")
        {
            flushText();
            // A row definition may be repeated before the row ends; only the first opens a row, or
            // the cells would be spread over two.
            if (!m_aState.inRow())
                m_aState.row();
            m_bRowsSeen = true;
            m_bAfterRow = false;
        }
        else if (rWord == "cell")
        {
            flushText();
            if (m_aState.inRow())
            {
                // RTF marks the end of a cell, not its start, so a cell without text is opened
                // here just to be closed. That keeps the later cells of the row in their columns.
                if (!m_aState.inCell())
                    m_aState.cell();
                m_aState.endCell();
            }
        }
        else if (rWord == "row")
        {
            flushText();
            m_aState.endRow();
            m_bAfterRow = true;
        }
        else if (rWord == "par")
            flushText(); // text after the last row ends the table, an empty paragraph not
        else if (rWord == "tab")
            addChar(' ');
        else if (rWord == "line")
            addChar('\n');
        else if (!m_aGroups.back().bSkip && m_aState.inRow() && !(bHasNumber && nParam == 0))
            emphasis(rWord);
    }

    // An emphasis that starts in a row: "\b", "\i", "\ul", "\strike" (a 0 ends one).
    void emphasis(const std::string& rWord)
    {
        const std::pair<const char*, MarkupToken::Kind> aWords[] = {
            {"b", MarkupToken::BOLD},
            {"i", MarkupToken::ITALIC},
            {"ul", MarkupToken::UNDERLINE},
            {"strike", MarkupToken::STRIKE}};
        for (const auto& [pWord, eKind] : aWords)
            if (rWord == pWord)
            {
                // Text read so far is sent first, so that it stays ahead of the emphasis.
                flushText();
                m_aSink.push(eKind);
            }
    }

    // An entry of the colour table ends: the first that states a colour (an empty one is the
    // reader's own) is the table's text colour.
    void endColour()
    {
        if (m_nColour >= 0 && !m_bColourGiven)
        {
            MarkupToken aFont{MarkupToken::FONT, OUString()};
            aFont.nColor = m_nColour;
            // The colour table normally precedes the rows, so this token can reach the handler
            // before TABLE_ON.
            m_aSink.push(aFont);
            m_bColourGiven = true;
        }
        m_nColour = -1;
    }

    void unicode(long nParam)
    {
        flushText();
        // The parameter is a signed 16-bit number: -10179 becomes 55357, or 0xD83D. A character
        // beyond the basic plane comes as two such words, whose halves meet again when the sink
        // joins adjacent texts.
        const sal_Unicode u = sal_Unicode(nParam < 0 ? nParam + 65536 : nParam);
        if (!m_aGroups.back().bSkip && m_aState.inRow())
        {
            if (!m_aState.inCell())
                m_aState.cell();
            m_aSink.text(OUString(&u, 1));
        }
        m_nSkipChars = size_t(std::max<sal_Int32>(0, m_aGroups.back().nSkip));
    }

    void addChar(char c)
    {
        if (m_nSkipChars)
            --m_nSkipChars;
        else if (!m_aGroups.back().bSkip)
            m_aBytes += c;
    }

    // Called before every change of group, row or cell, so that bytes end up where they were read.
    // Cutting the text anywhere is harmless: each byte is a character in this encoding, and the
    // sink joins the pieces.
    void flushText()
    {
        if (m_aBytes.empty())
            return;
        const OUString aText = decode(m_aBytes, RTL_TEXTENCODING_MS_1252);
        m_aBytes.clear();
        if (!m_aState.inRow())
        {
            // Outside a row text is dropped, but after a finished row any visible text closes the
            // table, which in turn ends the loop in read. Blank text between two rows leaves the
            // table open.
            if (m_bAfterRow && !aText.trim().isEmpty())
                m_aState.endTable();
            return;
        }
        if (!m_aState.inCell())
            m_aState.cell();
        m_aSink.text(aText);
    }

    struct Group
    {
        bool bSkip = false;    // a destination whose text is no cell text
        bool bColours = false; // the colour table
        sal_Int32 nSkip = 1;   // characters after \u that stand in for it
    };

    std::string_view m_r;
    // The table state holds a reference to this sink, so a copied reader would write into the sink
    // of the original.
    TokenSink m_aSink;
    TableState m_aState;
    std::vector<Group> m_aGroups{Group()};
    size_t m_i = 0;
    size_t m_nSkipChars = 0;
    bool m_bRowsSeen = false;
    // True from the end of a row until the next row definition.
    bool m_bAfterRow = false;
    sal_Int32 m_nColour = -1; // the colour table's entry read so far; -1 none stated
    bool m_bColourGiven = false;
    // Bytes of text not yet decoded; flushText empties it.
    std::string m_aBytes;
};

} // namespace

// Rows open only at "\trowd", so input without one yields no table tokens, at most the FONT token
// of its colour table.
void tokenizeRtfTable(std::string_view r, const MarkupTokenHandler& rHandler)
{
    RtfTableReader(r, rHandler).read();
}

std::vector<MarkupToken> tokenizeRtfTable(const std::string& r)
{
    return collectTokens(static_cast<Tokenizer>(&tokenizeRtfTable), r);
}

} // namespace dared
