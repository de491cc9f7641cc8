// The ISO text of a POSIX locale name: language, country and variant picked out of
// "ll_CC.charset@modifier".
#include "isolocale.hxx"

namespace
{

// Cuts a POSIX name at its charset or modifier, then checks language and country by plain ASCII
// ranges, so the process locale has no influence.
bool isLower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool isUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

rtl::OUString isoLocaleOf(const std::string& rPosix)
{
    const std::string aName = rPosix.substr(0, rPosix.find_first_of(".@"));
    std::size_t n = 0;
    while (n < aName.size() && isLower(aName[n]))
        ++n;
    // "C" gives n = 0 and "english" n = 7, so both end here as empty.
    if (n < 2 || n > 3 || (n < aName.size() && aName[n] != '_'))
        return rtl::OUString();
    std::string aIso = aName.substr(0, n);
    const std::string aCountry = n < aName.size() ? aName.substr(n + 1) : std::string();
    const bool bLetters = aCountry.size() == 2 && isUpper(aCountry[0]) && isUpper(aCountry[1]);
    const bool bDigits = aCountry.size() == 3 && isDigit(aCountry[0]) && isDigit(aCountry[1]) &&
                         isDigit(aCountry[2]);
    // "en_us" fails both tests and keeps just "en"; "es_419" passes as digits and becomes
    // "es-419".
    if (bLetters || bDigits)
        aIso += "-" + aCountry;
    return rtl::OUString::createFromAscii(aIso.c_str());
}
