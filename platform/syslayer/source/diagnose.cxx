// Writes debug output to standard error, one write per line.
#include <osl/diagnose.h>

#include <cstdarg>
#include <cstdio>
#include <string>

extern "C" void osl_trace(const char* pszFormat, ...)
{
    if (!pszFormat)
        return;
    va_list args;
    va_start(args, pszFormat);
    char buf[1024];
    int n = std::vsnprintf(buf, sizeof buf, pszFormat, args);
    va_end(args);
    if (n < 0)
        return;
    // One write per line keeps lines of several threads apart.
    std::string line(buf, std::size_t(n) < sizeof buf ? std::size_t(n) : sizeof buf - 1);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}
