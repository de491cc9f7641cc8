// Reads one resource file of "number=text" lines, refusing bad UTF-8.
#include "resourcefile.hxx"

#include <charconv>
#include <fstream>
#include <sstream>

namespace office::resource
{

namespace
{

// Turns the bytes of a resource file into a table of numbers and UTF-16 texts. readResourceFile
// loads the whole file, parseResourceText cuts it into lines, and decodeText resolves escapes and
// passes other characters through decodeUtf8 and appendUtf16. The parser's one LineReader travels
// along, so an error found at any depth names the file and current line. Since errors are thrown,
// a caller gets the complete table or none. LineReader only refers to the file name, which must
// outlive it.
struct LineReader
{
    const std::string& file;
    std::size_t line;

    [[noreturn]] void fail(const std::string& reason) const
    {
        throw ResourceFileError(file + ":" + std::to_string(line) + ": " + reason);
    }
};

// Decodes one UTF-8 sequence at s[i], advancing i; refuses overlong forms and surrogates.
char32_t decodeUtf8(std::string_view s, std::size_t& i, const LineReader& r)
{
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: C3 is 110 00011, so two bytes. Continuation bytes
    // and F8 upwards give 0 and are refused. The size check below keeps the loop from reading past
    // the end of the text.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size())
        r.fail("the text is not valid UTF-8");
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k)
    {
        auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((cont & 0xC0) != 0x80)
            r.fail("the text is not valid UTF-8");
        c = (c << 6) | (cont & 0x3F);
    }
    // Indexed by sequence length, the smallest code point that needs that many bytes. C0 AF
    // decodes to 2F, below the 80 required for two bytes, and is refused as overlong.
    static constexpr char32_t MIN_CODE_POINT[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < MIN_CODE_POINT[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        r.fail("the text is not valid UTF-8");
    i += static_cast<std::size_t>(len);
    return c;
}

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000)
    {
        out += static_cast<char16_t>(c);
        return;
    }
    // The 20 bits left are split into two halves of ten: 1F600 becomes F600, giving D83D and DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

std::u16string decodeText(std::string_view text, const LineReader& r)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();)
    {
        // Comparing single bytes is enough, as the bytes of a multi-byte UTF-8 sequence are all 80
        // or above and cannot equal a backslash.
        if (text[i] != '\\')
        {
            appendUtf16(out, decodeUtf8(text, i, r));
            continue;
        }
        if (i + 1 >= text.size())
            r.fail("the line ends inside an escape");
        char e = text[i + 1];
        i += 2;
        switch (e)
        {
        case 'n':
            out += u'\n';
            break;
        case 't':
            out += u'\t';
            break;
        case 'r':
            out += u'\r';
            break;
        case 's':
            out += u' ';
            break;
        case '\\':
            out += u'\\';
            break;
        case 'u':
        {
            unsigned v = 0;
            if (i + 4 > text.size())
                r.fail("\\u needs four hexadecimal digits");
            auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 4, v, 16);
            // from_chars stops quietly at the first bad character, so "12zz" gives no error code;
            // only the end position shows that fewer than four digits were read.
            if (ec != std::errc() || end != text.data() + i + 4)
                r.fail("\\u needs four hexadecimal digits");
            // Adds one UTF-16 unit, so a character above FFFF is written as two escapes.
            out += static_cast<char16_t>(v);
            i += 4;
            break;
        }
        default:
            r.fail(std::string("unknown escape \\") + e);
        }
    }
    return out;
}

} // namespace

StringTable parseResourceText(std::string_view content, const std::string& fileName)
{
    StringTable table;
    LineReader r{fileName, 0};
    std::size_t pos = 0;
    if (content.substr(0, 3) == "\xEF\xBB\xBF")
        pos = 3;
    while (pos < content.size())
    {
        // Counted before any line is skipped, so that reported numbers match the file.
        ++r.line;
        std::size_t eol = content.find('\n', pos);
        std::string_view line =
            content.substr(pos, eol == std::string_view::npos ? eol : eol - pos);
        pos = eol == std::string_view::npos ? content.size() : eol + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        // Only the first "=" separates; later ones belong to the text.
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            r.fail("expected number=text");
        std::string_view number = line.substr(first, eq - first);
        while (!number.empty() && (number.back() == ' ' || number.back() == '\t'))
            number.remove_suffix(1);
        std::uint32_t id = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), id);
        // The end position must match too, or "12x" would pass as 12. A minus sign and values
        // above 32 bits are refused by from_chars itself.
        if (number.empty() || ec != std::errc() || end != number.data() + number.size())
            r.fail("'" + std::string(number) + "' is not a resource number");
        // emplace would silently keep the first text, so a repeated number is refused beforehand.
        if (table.count(id))
            r.fail("resource number " + std::to_string(id) + " appears twice");
        table.emplace(id, decodeText(line.substr(eq + 1), r));
    }
    return table;
}

StringTable readResourceFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ResourceFileError(path + ": cannot be opened");
    std::stringstream s;
    // For an empty file this sets the fail bit of s, not of in, and the result is an empty table.
    s << in.rdbuf();
    if (in.bad())
        throw ResourceFileError(path + ": cannot be read");
    return parseResourceText(s.str(), path);
}

} // namespace office::resource
