/*
 * Checks how LC_ALL, LC_MESSAGES and LANG turn into language identifiers and how MsLangId resolves
 * its placeholders. The first test rewrites the environment for each row and asks the platform
 * functions directly, which must read it afresh. The second goes through MsLangId, whose platform
 * language is fixed at first use, so nothing in the same process may have asked for it earlier.
 */
#include <i18npool/mslangid.hxx>

#include "platformlang.hxx"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// Null removes the variable, while an empty string leaves it set but empty; the rows need both
// states.
void setOrClear(const char* pName, const char* pValue)
{
    if (pValue)
        setenv(pName, pValue, 1);
    else
        unsetenv(pName);
}

TEST(PlatformLanguage, FromLocaleEnvironment)
{
    struct Case
    {
        const char* pAll;
        const char* pMessages;
        const char* pLang;
        LanguageType nUser;
        LanguageType nSystem;
    };
    // The user language is expected from the first non-empty variable, the system language
    // likewise but without LC_MESSAGES: ko_KR over ja_JP gives 0x0412 and 0x0411.
    const Case aCases[] = {
        {"de_DE.UTF-8", "fr_FR", "it_IT", 0x0407, 0x0407},
        {"", "fr_CA.UTF-8", "it_IT", 0x0C0C, 0x0410},
        {nullptr, nullptr, "pt_BR.UTF-8", 0x0416, 0x0416},
        {nullptr, nullptr, nullptr, 0x0409, 0x0409}, // POSIX locale
        {"C.UTF-8", nullptr, "ja_JP", 0x0409, 0x0409},
        {nullptr, "ko_KR", "ja_JP", 0x0412, 0x0411},
        {nullptr, "xx_YY", "sv_FI", 0x03FF, 0x081D},
    };
    for (const Case& c : aCases)
    {
        setOrClear("LC_ALL", c.pAll);
        setOrClear("LC_MESSAGES", c.pMessages);
        setOrClear("LANG", c.pLang);
        EXPECT_EQ(i18npool::isolang::getUserDefaultLanguage(), c.nUser)
            << (c.pLang ? c.pLang : "-");
        EXPECT_EQ(i18npool::isolang::getSystemDefaultLanguage(), c.nSystem)
            << (c.pLang ? c.pLang : "-");
    }
}

TEST(PlatformLanguage, CachedOnFirstUseAndResolved)
{
    // The unknown user locale falls through to the system default, as on Windows.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "xx_YY", 1);
    setenv("LANG", "da_DK.UTF-8", 1);
    EXPECT_EQ(MsLangId::getSystemLanguage(), 0x0406);
    EXPECT_EQ(MsLangId::getSystemUILanguage(), 0x0406);

    setenv("LANG", "fi_FI", 1); // filled once per process
    EXPECT_EQ(MsLangId::getSystemLanguage(), 0x0406);

    struct Case
    {
        LanguageType nLang;
        LanguageType nReal;
    };
    // Nothing is configured yet, so both functions must agree, and the concrete 0x0C07 must pass
    // unchanged.
    const Case aCases[] = {{0x0000, 0x0406}, {0x0400, 0x0406}, {0x0800, 0x0406},
                           {0x00FF, 0x0406}, {0x03FF, 0x0409}, {0x0C07, 0x0C07}};
    for (const Case& c : aCases)
    {
        EXPECT_EQ(MsLangId::getRealLanguage(c.nLang), c.nReal) << std::hex << c.nLang;
        EXPECT_EQ(MsLangId::getRealLanguageWithoutConfig(c.nLang), c.nReal) << std::hex << c.nLang;
    }
    rtl::OUString aLang, aCountry;
    MsLangId::convertLanguageToIsoNames(0x0000, aLang, aCountry);
    EXPECT_TRUE(aLang.equalsAscii("da") && aCountry.equalsAscii("DK"));

    // Two different values show which setting answers 0x0000 and which answers 0x00FF.
    MsLangId::setConfiguredSystemLanguage(0x0C07);
    MsLangId::setConfiguredSystemUILanguage(0x040C);
    EXPECT_EQ(MsLangId::getRealLanguage(0x0000), 0x0C07);
    EXPECT_EQ(MsLangId::getRealLanguage(0x00FF), 0x040C);
    EXPECT_EQ(MsLangId::getRealLanguageWithoutConfig(0x0000), 0x0406);
    EXPECT_EQ(MsLangId::getRealLanguageWithoutConfig(0x00FF), 0x0406);
    EXPECT_EQ(MsLangId::getSystemLanguage(), 0x0406); // configured values are not consulted
    // LANGID-to-names replaces 0x0000 by the platform language, not the configured one.
    MsLangId::convertLanguageToIsoNames(0x0000, aLang, aCountry);
    EXPECT_TRUE(aLang.equalsAscii("da"));
    // The setters change process-wide state, which would otherwise carry over into later tests.
    MsLangId::setConfiguredSystemLanguage(0);
    MsLangId::setConfiguredSystemUILanguage(0);
}

} // namespace
