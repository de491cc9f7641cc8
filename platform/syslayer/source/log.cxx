// The levelled log on standard error: the threshold from QUOR_LOG, one write per message.
#include <osl/log.hxx>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace osl
{
// The environment is read at every call and nothing is cached. Names are matched exactly, so
// "Debug" is unknown and falls back to Warning, as an unset variable does.
int logThreshold()
{
    const char* pValue = std::getenv("QUOR_LOG");
    if (!pValue)
        return int(LogLevel::Warning);
    static const struct
    {
        const char* pName;
        int nThreshold;
    } aNames[] = {{"off", 0},
                  {"0", 0},
                  {"error", int(LogLevel::Error)},
                  {"warning", int(LogLevel::Warning)},
                  {"info", int(LogLevel::Info)},
                  {"debug", int(LogLevel::Debug)}};
    for (const auto& r : aNames)
        if (std::strcmp(pValue, r.pName) == 0)
            return r.nThreshold;
    return int(LogLevel::Warning);
}

bool logEnabled(LogLevel eLevel)
{
    return int(eLevel) <= logThreshold();
}

// The arguments are walked twice, first to measure and then to write, and the first walk uses up
// aArgs; hence the copy.
void log(LogLevel eLevel, const char* pArea, const char* pFormat, ...)
{
    if (!pFormat || !logEnabled(eLevel))
        return;
    std::string aLine = pArea ? std::string(pArea) + ": " : std::string();
    va_list aArgs;
    va_start(aArgs, pFormat);
    va_list aCopy;
    va_copy(aCopy, aArgs);
    const int n = std::vsnprintf(nullptr, 0, pFormat, aArgs);
    va_end(aArgs);
    if (n >= 0)
    {
        const std::size_t nStart = aLine.size();
        // The extra character takes vsnprintf's terminating zero, which the newline then replaces.
        // Area "net" with "hello" gives 5 + 5 + 1 = 11 characters.
        aLine.resize(nStart + std::size_t(n) + 1);
        std::vsnprintf(aLine.data() + nStart, std::size_t(n) + 1, pFormat, aCopy);
        aLine.back() = '\n';
    }
    va_end(aCopy);
    if (n < 0)
        return;
    // One write per line keeps the lines of several threads apart.
    std::fwrite(aLine.data(), 1, aLine.size(), stderr);
}
} // namespace osl
