// Reads what the Adabas tools print: lines, tokens, leading numbers and the server state.
#include <adabas/tooloutput.hxx>

#include <sstream>

namespace connectivity::adabas
{

std::vector<std::string> linesOf(const std::string& rText)
{
    std::vector<std::string> aLines;
    std::istringstream aIn(rText);
    std::string aLine;
    // Blank lines inside the text are kept, but a final newline adds no extra entry: "a\n\nb\n"
    // gives "a", "", "b".
    while (std::getline(aIn, aLine))
    {
        // getline removes only the '\n', so text with CRLF line ends would keep a '\r' on each
        // line.
        if (!aLine.empty() && aLine.back() == '\r')
            aLine.pop_back();
        aLines.push_back(aLine);
    }
    return aLines;
}

std::vector<std::string> tokensOf(const std::string& rLine, char cSeparator)
{
    std::vector<std::string> aTokens;
    std::string::size_type nStart = 0;
    for (;;)
    {
        std::string::size_type n = rLine.find(cSeparator, nStart);
        // Empty fields are kept so positions hold: "a;;b" split at ';' gives "a", "", "b", and an
        // empty line gives one empty token.
        aTokens.push_back(rLine.substr(nStart, n == std::string::npos ? n : n - nStart));
        if (n == std::string::npos)
            break;
        nStart = n + 1;
    }
    return aTokens;
}

sal_Int32 leadingInteger(const std::string& rLine)
{
    std::size_t i = 0;
    while (i < rLine.size() && (rLine[i] == ' ' || rLine[i] == '\t'))
        ++i;
    bool bNegative = false;
    if (i < rLine.size() && (rLine[i] == '-' || rLine[i] == '+'))
        bNegative = rLine[i++] == '-';
    sal_Int64 n = 0;
    for (; i < rLine.size() && rLine[i] >= '0' && rLine[i] <= '9'; ++i)
    {
        n = n * 10 + (rLine[i] - '0');
        // Testing after each digit keeps the 64-bit sum from overflowing; a magnitude above
        // 2147483647 returns 0, just as a line without digits does.
        if (n > SAL_MAX_INT32)
            return 0;
    }
    return sal_Int32(bNegative ? -n : n);
}

ServerState serverStateOf(const std::string& rConsoleOutput)
{
    for (const std::string& rLine : linesOf(rConsoleOutput))
    {
        // The first line holding either word decides, and WARM wins within one line.
        if (rLine.find("WARM") != std::string::npos)
            return ServerState::Warm;
        if (rLine.find("COLD") != std::string::npos)
            return ServerState::Cold;
    }
    return ServerState::Offline;
}

} // namespace connectivity::adabas
