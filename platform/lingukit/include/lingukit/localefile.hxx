// The stem a locale's data files are named by in the system's directories.

#pragma once

#include <rtl/ustring.hxx>

#include <string>

/** "ll_CC", or "ll" without a country; empty when the tags are no plain letters (and '_'), so
    that a locale never names a file outside the data directories. */
inline std::string QlnLocaleFileStem(const rtl::OUString& rLanguage, const rtl::OUString& rCountry)
{
    std::string aName = rLanguage.toUtf8().getStr();
    if (rCountry.getLength())
        aName += std::string("_") + rCountry.toUtf8().getStr();
    for (char c : aName)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'))
            return std::string();
    return aName;
}
