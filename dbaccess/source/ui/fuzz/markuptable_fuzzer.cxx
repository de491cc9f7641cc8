// Markup tables from outside: the first byte picks HTML or RTF, the rest is read; the tokens
// always nest (rows in the table, cells in rows) and the reading ends.
#include <copytable/markuptokens.hxx>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

void checkNesting(const std::vector<dared::MarkupToken>& rTokens)
{
    using T = dared::MarkupToken;
    bool bTable = false, bRow = false, bCell = false;
    for (const T& t : rTokens)
    {
        switch (t.eKind)
        {
        case T::TABLE_ON:
            if (bTable)
                std::abort();
            bTable = true;
            break;
        case T::TABLE_OFF:
            if (!bTable || bRow)
                std::abort();
            bTable = false;
            break;
        case T::ROW_ON:
            if (!bTable || bRow)
                std::abort();
            bRow = true;
            break;
        case T::ROW_OFF:
            if (!bRow || bCell)
                std::abort();
            bRow = false;
            break;
        case T::CELL_ON:
            if (!bRow || bCell)
                std::abort();
            bCell = true;
            break;
        case T::CELL_OFF:
            if (!bCell)
                std::abort();
            bCell = false;
            break;
        default:
            break;
        }
    }
    if (bTable || bRow || bCell)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!size)
        return 0;
    const std::string aBytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    checkNesting((data[0] & 1) ? dared::tokenizeRtfTable(aBytes)
                               : dared::tokenizeHtmlTable(aBytes));
    return 0;
}

// Shapes too large to keep as files: endless nesting and endless unclosed tags.
extern "C" void QuorFuzzerReplayInputs(void (*run)(const std::uint8_t* data, std::size_t size))
{
    for (const std::string& r :
         {"H" + std::string(200000, '<') + "table><tr><td>x",
          "H<table>" + std::string(100000, '\'') + "<tr><td>" + std::string(100000, '<'),
          "H" + std::string(50000, 'x').insert(0, "<table><tr><td><table><tr><td>"),
          "S" + std::string(200000, '{') + "\\trowd a\\cell\\row",
          "S{\\rtf1" + std::string(100000, '\\') + "\\trowd\\u-1\\u99999999999\\cell"})
        run(reinterpret_cast<const std::uint8_t*>(r.data()), r.size());
}
