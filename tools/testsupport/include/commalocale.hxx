// A numeric locale whose decimal separator is a comma, made for a test by glibc's localedef, and
// put in force for the process's LC_NUMERIC while the object lives.
#pragma once

#include <tempdir.hxx>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace quortest
{

class CommaLocale
{
public:
    CommaLocale() : m_aDir("commalocale")
    {
        std::ofstream(m_aDir.file("comma.src")) << "LC_NUMERIC\n"
                                                   "decimal_point \",\"\n"
                                                   "thousands_sep \".\"\n"
                                                   "grouping 3;3\n"
                                                   "END LC_NUMERIC\n";
        // localedef warns about the categories the source leaves out and says so in its exit
        // code; whether the locale came out shows in setlocale below.
        const std::string aCommand = "localedef -c -i '" + m_aDir.file("comma.src") +
                                     "' -f UTF-8 '" + m_aDir.file("comma.UTF-8") +
                                     "' >/dev/null 2>&1";
        (void)std::system(aCommand.c_str());
        if (const char* pOld = std::getenv("LOCPATH"))
            m_oOldPath = pOld;
        ::setenv("LOCPATH", m_aDir.path().c_str(), 1);
        if (const char* pOld = std::setlocale(LC_NUMERIC, nullptr))
            m_aOldLocale = pOld;
        m_bActive = std::setlocale(LC_NUMERIC, "comma.UTF-8") != nullptr;
    }
    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, m_aOldLocale.c_str());
        if (m_oOldPath)
            ::setenv("LOCPATH", m_oOldPath->c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    /** False when the locale could not be made: localedef and the locale sources of the
        "locales" package are needed. */
    bool isActive() const { return m_bActive; }
    static constexpr const char* MISSING =
        "no comma locale could be made: apt-get install locales (for localedef and the locale "
        "sources)";

private:
    TempDir m_aDir;
    std::optional<std::string> m_oOldPath;
    std::string m_aOldLocale = "C";
    bool m_bActive = false;
};

} // namespace quortest
