// The readers of the Adabas tools' output on arbitrary bytes: whatever a tool prints (or a
// file it leaves), lines, tokens, leading numbers and the server state are read without a
// read past the text or an overflow.
#include <adabas/tooloutput.hxx>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace connectivity::adabas;
    const std::string text(reinterpret_cast<const char*>(data), size);
    serverStateOf(text);
    for (const std::string& line : linesOf(text))
    {
        const sal_Int32 n = leadingInteger(line);
        (void)n;
        for (char separator : {' ', ';'})
        {
            std::vector<std::string> tokens = tokensOf(line, separator);
            if (tokens.empty())
                __builtin_trap(); // a line always has at least one token
        }
    }
    return 0;
}
