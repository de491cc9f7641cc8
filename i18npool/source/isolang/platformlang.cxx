// The user's and the system's default language read from the POSIX locale environment.
#include "platformlang.hxx"

#include <cstdlib>
#include <initializer_list>

namespace i18npool::isolang
{

namespace
{

// An unset or empty locale environment means the POSIX locale, which the
// table maps to en-US; an unknown name gives the unknown language.
LanguageType languageOfEnvironment(std::initializer_list<const char*> aVariables)
{
    const char* pName = "C";
    for (const char* pVariable : aVariables)
    {
        const char* pValue = std::getenv(pVariable);
        if (pValue && *pValue)
        {
            pName = pValue;
            break;
        }
    }
    return MsLangId::convertUnxByteStringToLanguage(rtl::OString(pName));
}

} // namespace

LanguageType getUserDefaultLanguage()
{
    return languageOfEnvironment({"LC_ALL", "LC_MESSAGES", "LANG"});
}

LanguageType getSystemDefaultLanguage()
{
    return languageOfEnvironment({"LC_ALL", "LANG"});
}

} // namespace i18npool::isolang
