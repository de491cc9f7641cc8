/*
 * Pins down MsLangId through its public static functions, from the raw table rows up to the locale
 * fallbacks. Many tests walk a list of cases and print the failing input with the message. Many
 * expected values depend on the order of the table rows, because lookups stop at the first match
 * or keep a candidate, so reordering rows shows up here. The configured languages are the state
 * the tests share, and the test that sets them must set them back to 0 before it ends.
 */
#include <i18npool/mslangid.hxx>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>

using com::tav::quor::lang::Locale;
using rtl::OString;
using rtl::OUString;

namespace
{

// Turns a string into UTF-8 so that gtest can compare and print it. The result is copied into the
// std::string before the temporary byte string goes away.
std::string str(const OUString& s)
{
    return s.toUtf8().getStr();
}

// Takes plain ASCII literals. The variant is empty unless a test wants to see what happens to it.
Locale loc(const char* pLang, const char* pCountry, const char* pVariant = "")
{
    return Locale(OUString::createFromAscii(pLang), OUString::createFromAscii(pCountry),
                  OUString::createFromAscii(pVariant));
}

// Joins the three fields with bars, so that one comparison covers them and an empty locale shows
// as "||".
std::string show(const Locale& r)
{
    return str(r.Language) + "|" + str(r.Country) + "|" + str(r.Variant);
}

TEST(MsLangIdTable, RowsAreContiguousTenByteRecords)
{
    const MsLangId::IsoLangEntry* p0 = MsLangId::getIsoLangEntry(0);
    ASSERT_NE(p0, nullptr);
    // Runs through index 336, the closing row, because it must be laid out like the 336 rows
    // before it.
    for (sal_uInt32 i = 0; i <= 336; ++i)
    {
        const MsLangId::IsoLangEntry* p = MsLangId::getIsoLangEntry(i);
        // Fatal, since the pointer is read right below.
        ASSERT_NE(p, nullptr) << i;
        // Measured in bytes through char pointers: row 214 must start exactly 2140 bytes after row
        // 0, with no gap between records.
        EXPECT_EQ(reinterpret_cast<const char*>(p) - reinterpret_cast<const char*>(p0),
                  std::ptrdiff_t(10 * i));
        // Codes are NUL-padded: nothing after the first NUL.
        for (const char* pCode : {p->maLangStr, p->maCountry})
            for (std::size_t k = std::strlen(pCode); k < 4; ++k)
                EXPECT_EQ(pCode[k], '\0') << i;
        // The closing row is left out, because it does hold 0x03FF and empty codes.
        if (i < 336)
        {
            EXPECT_NE(p->mnLang, 0x03FF) << i;
            EXPECT_GE(std::strlen(p->maLangStr), 2u) << i;
        }
    }
    // The size alone would not notice two fields that had changed places, so the offsets are fixed
    // as well.
    EXPECT_EQ(offsetof(MsLangId::IsoLangEntry, maLangStr), 2u);
    EXPECT_EQ(offsetof(MsLangId::IsoLangEntry, maCountry), 6u);
}

TEST(MsLangIdTable, IndexedAccessEndsAfterClosingRow)
{
    struct Case
    {
        sal_uInt32 nIndex;
        LanguageType nLang;
        const char* pLang;
        const char* pCountry;
    };
    // Picks rows from the start, the middle and the end. Inserting a row shifts the later indexes
    // and fails here.
    const Case aCases[] = {
        {0, 0x0009, "en", ""},      {1, 0x0409, "en", "US"},  {6, 0x040C, "fr", ""},
        {214, 0x046C, "nso", "ZA"}, {335, 0x00FF, "zxx", ""}, {336, 0x03FF, "", ""},
    };
    for (const Case& c : aCases)
    {
        const MsLangId::IsoLangEntry* p = MsLangId::getIsoLangEntry(c.nIndex);
        ASSERT_NE(p, nullptr) << c.nIndex;
        EXPECT_EQ(p->mnLang, c.nLang) << c.nIndex;
        EXPECT_STREQ(p->maLangStr, c.pLang) << c.nIndex;
        EXPECT_STREQ(p->maCountry, c.pCountry) << c.nIndex;
    }
    // 337 is the first index past the closing row. The largest value would pass for -1 if the
    // bound were compared as a signed number.
    EXPECT_EQ(MsLangId::getIsoLangEntry(337), nullptr);
    EXPECT_EQ(MsLangId::getIsoLangEntry(0xFFFFFFFFu), nullptr);
}

TEST(MsLangIdBits, MakeAndSplit)
{
    // 3 << 10 is 0x0C00, and 7 fills the low bits.
    EXPECT_EQ(MsLangId::makeLangID(0x03, 0x07), 0x0C07);
    // The largest value of both parts sets all 16 bits: 0xFC00 | 0x03FF.
    EXPECT_EQ(MsLangId::makeLangID(0x3F, 0x3FF), 0xFFFF);
    EXPECT_EQ(MsLangId::makeLangID(0x40, 0x09), 0x0009); // cut to 16 bits
    // The low ten bits of 0x8C1A are 0x01A, and the upper six are 100011 in binary, which is 0x23.
    EXPECT_EQ(MsLangId::getPrimaryLanguage(0x8C1A), 0x001A);
    EXPECT_EQ(MsLangId::getSubLanguage(0x8C1A), 0x23);
    EXPECT_EQ(MsLangId::getSubLanguage(0xFFFF), 63);
}

TEST(MsLangIdToNames, LanguageToIsoNames)
{
    struct Case
    {
        LanguageType nLang;
        const char* pLang;
        const char* pCountry;
    };
    // The lookup goes by LANGID and takes the first row that fits. A LANGID missing from the main
    // table is still sought in the non-standard one, where the country field can hold a word such
    // as "cyrillic".
    const Case aCases[] = {
        {0x0009, "en", ""},   // language-only row
        {0x040C, "fr", "FR"}, // first of two rows wins
        {0x0405, "cs", "CZ"}, // not the later "cz"
        {0x0C1A, "sr", "YU"},       {0x081A, "sh", "YU"}, {0x0433, "ve", "ZA"},
        {0x046C, "nso", "ZA"},      {0x00FF, "zxx", ""}, // an ordinary row for the tables
        {0x082C, "az", "cyrillic"},                      // only in the non-standard table
        {0x0400, "", ""},                                // not resolved here
        {0x0800, "", ""},           {0x03FF, "", ""},    // closing row never matches
        {0x4C0C, "", ""},
    };
    for (const Case& c : aCases)
    {
        // Starts with text in both strings, so a call that leaves them alone on an unknown LANGID
        // would fail instead of looking empty.
        OUString aLang("junk"), aCountry("junk");
        MsLangId::convertLanguageToIsoNames(c.nLang, aLang, aCountry);
        EXPECT_EQ(str(aLang), c.pLang) << std::hex << c.nLang;
        EXPECT_EQ(str(aCountry), c.pCountry) << std::hex << c.nLang;
        // The byte string overload must agree with the Unicode one.
        OString aBLang("junk"), aBCountry("junk");
        MsLangId::convertLanguageToIsoNames(c.nLang, aBLang, aBCountry);
        EXPECT_STREQ(aBLang.getStr(), c.pLang);
        EXPECT_STREQ(aBCountry.getStr(), c.pCountry);
    }
}

TEST(MsLangIdToNames, IsoStrings)
{
    // A language-only row yields no trailing separator.
    EXPECT_EQ(str(MsLangId::convertLanguageToIsoString(0x0009)), "en");
    EXPECT_EQ(str(MsLangId::convertLanguageToIsoString(0x0409, '_')), "en_US");
    EXPECT_EQ(str(MsLangId::convertLanguageToIsoString(0x0409)), "en-US");
    // An unknown LANGID yields an empty string, not a lone separator.
    EXPECT_EQ(str(MsLangId::convertLanguageToIsoString(0x03FF)), "");
    EXPECT_STREQ(MsLangId::convertLanguageToIsoByteString(0x0C07, '_').getStr(), "de_AT");
    EXPECT_STREQ(MsLangId::convertLanguageToIsoByteString(0x0611).getStr(), "eo");
    EXPECT_STREQ(MsLangId::convertLanguageToIsoByteString(0x0814).getStr(), "nn-NO");
}

TEST(MsLangIdFromNames, IsoNamesToLanguage)
{
    struct Case
    {
        const char* pLang;
        const char* pCountry;
        LanguageType nExpected;
    };
    // An exact pair wins, then the special tables are tried, and a candidate of the same language
    // serves as the last resort before other names. Thus "en" with "NG" gives 0x0809 from the
    // English-country table, while "en" with "XX" ends at the language-only row 0x0009.
    const Case aCases[] = {
        {"en", "", 0x0009},                               // first row of the language
        {"en", "US", 0x0409},       {"EN", "us", 0x0409}, // case folding
        {"en", "NG", 0x0809},                             // English-country table
        {"en", "KI", 0x0809},                             // stands twice there: first wins
        {"en", "CK", 0x1409},       {"en", "XX", 0x0009}, // candidate: the language-only row
        {"fr", "XX", 0x1C0C}, // each language-only row replaces the candidate: the last one
        {"es", "ES", 0x0C0A}, // before the obsolete 0x040A
        {"es", "XX", 0xE40A}, // later language-only row wins the candidate
        {"de", "XX", 0x0407}, // no language-only row: first row of the language
        {"ko", "KR", 0x0412},       {"sr", "latin", 0x081A}, // non-standard table
        {"sr", "LATIN", 0x081A},    {"sr", "cyrillic", 0x0C1A}, {"sr", "", 0x8C1A},
        {"no", "bokmal", 0x0414}, // second non-standard table
        {"no", "NYNORSK", 0x0814},  {"no", "NO", 0x0014},       {"no", "BOK", 0x0414},
        {"az", "cyrillic", 0x082C}, {"", "US", 0x0409},      // first row of the country
        {"", "DE", 0x0407},         {"", "C", 0x0409},       // country taken as a language name
        {"", "posix", 0x0409},      {"Chinese", "", 0x0004}, // other names
        {"tchinese", "TW", 0x0404}, {"german", "", 0x0407},     {"xx", "YY", 0x03FF},
        {"", "", 0x03FF},           {"zxx", "", 0x00FF},
    };
    for (const Case& c : aCases)
    {
        // Each pair goes through both overloads, which must give the same LANGID.
        EXPECT_EQ(MsLangId::convertIsoNamesToLanguage(OUString::createFromAscii(c.pLang),
                                                      OUString::createFromAscii(c.pCountry)),
                  c.nExpected)
            << c.pLang << "-" << c.pCountry;
        EXPECT_EQ(MsLangId::convertIsoNamesToLanguage(OString(c.pLang), OString(c.pCountry)),
                  c.nExpected)
            << c.pLang << "-" << c.pCountry;
    }
}

TEST(MsLangIdFromNames, IsoStringSplitsAtFirstSeparator)
{
    struct Case
    {
        const char* pString;
        char cSep;
        LanguageType nExpected;
    };
    // With an empty part before the separator the country alone decides, so "-US" is looked up
    // like the pair "" and "US" and gives 0x0409.
    const Case aCases[] = {
        {"en-US", '-', 0x0409},
        {"en_GB", '_', 0x0809},
        {"en_GB", '-', 0x03FF}, // no separator: all of it is the language
        {"de", '-', 0x0407},
        {"-US", '-', 0x0409},
        {"sr-latin", '-', 0x081A},
        {"en-US-x", '-', 0x0009}, // country "US-X" unknown: the en candidate
        {"", '-', 0x03FF},
    };
    for (const Case& c : aCases)
    {
        EXPECT_EQ(MsLangId::convertIsoStringToLanguage(OUString::createFromAscii(c.pString),
                                                       sal_Unicode(c.cSep)),
                  c.nExpected)
            << c.pString;
        EXPECT_EQ(MsLangId::convertIsoByteStringToLanguage(OString(c.pString), c.cSep), c.nExpected)
            << c.pString;
    }
}

TEST(MsLangIdFromNames, UnixLocaleNames)
{
    struct Case
    {
        const char* pName;
        LanguageType nExpected;
    };
    // The language ends at the underscore and the country at the codeset or modifier. "C" and
    // "POSIX" count as US English, with or without a codeset.
    const Case aCases[] = {
        {"de_DE.UTF-8@euro", 0x0407},
        {"de_DE@euro", 0x0407},
        {"sr_RS.UTF-8@latin", 0x8C1A}, // the modifier is ignored
        {"C", 0x0409},
        {"POSIX", 0x0409},
        {"C.UTF-8", 0x0409},
        {"pt_BR", 0x0416},
        {"en", 0x0009},
        {"ja_JP.eucJP", 0x0411},
        {"no_NO", 0x0014},
        {"nb_NO.UTF-8", 0x0414},
        {"C.a_b", 0x0409}, // "." before "_": no country
        {"xx_YY", 0x03FF},
        {"", 0x03FF},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(MsLangId::convertUnxByteStringToLanguage(OString(c.pName)), c.nExpected)
            << c.pName;
}

TEST(MsLangIdFromNames, EveryFirstRowRoundTrips)
{
    std::set<LanguageType> aSeen;
    // Stops before the closing row, whose 0x03FF never matches in the lookup.
    for (sal_uInt32 i = 0; i < 336; ++i)
    {
        const MsLangId::IsoLangEntry* p = MsLangId::getIsoLangEntry(i);
        // A LANGID can stand in several rows, but the way back always gives the first of them.
        // Later rows, such as "cz" after "cs" for 0x0405, can't round-trip and are skipped.
        if (!aSeen.insert(p->mnLang).second)
            continue;
        OUString aLang, aCountry;
        MsLangId::convertLanguageToIsoNames(p->mnLang, aLang, aCountry);
        EXPECT_EQ(str(aLang), p->maLangStr);
        EXPECT_EQ(str(aCountry), p->maCountry);
    }
}

TEST(MsLangIdLocale, FromLocale)
{
    // An unknown locale gives 0x0000 here, where convertIsoNamesToLanguage gives 0x03FF for the
    // same names.
    EXPECT_EQ(MsLangId::convertLocaleToLanguage(loc("xx", "YY")), 0x0000);
    // A country alone is not enough for a Locale, although the lookup by names finds 0x0409 for
    // it.
    EXPECT_EQ(MsLangId::convertLocaleToLanguage(loc("", "US")), 0x0000);
    // The variant plays no part in the match.
    EXPECT_EQ(MsLangId::convertLocaleToLanguage(loc("de", "AT", "var")), 0x0C07);
    EXPECT_EQ(MsLangId::convertLocaleToLanguageWithFallback(loc("", "")), 0x0409);
    // The fallback takes the first French row with a country, 0x040C. The plain name lookup ends
    // at 0x1C0C for the same pair.
    EXPECT_EQ(MsLangId::convertLocaleToLanguageWithFallback(loc("fr", "XX")), 0x040C);
    EXPECT_EQ(MsLangId::convertLocaleToLanguageWithFallback(loc("xx", "YY")), 0x0409);
}

TEST(MsLangIdLocale, ToLocaleUnresolved)
{
    struct Case
    {
        LanguageType nLang;
        const char* pExpected;
    };
    // With resolving turned off the system placeholders give an empty locale and 0x00FF gives its
    // own row, "zxx". 0x03FF still becomes US English.
    const Case aCases[] = {
        {0x0000, "||"},    {0x0400, "||"},     {0x0800, "||"}, {0x03FF, "en|US|"},
        {0x00FF, "zxx||"}, {0x0C07, "de|AT|"}, {0x4C0C, "||"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(show(MsLangId::convertLanguageToLocale(c.nLang, false)), c.pExpected)
            << std::hex << c.nLang;

    // Filled beforehand to show that the variant is cleared too, not just the language and
    // country.
    Locale aLocale = loc("a", "b", "variant");
    MsLangId::convertLanguageToLocale(0x0816, aLocale);
    EXPECT_EQ(show(aLocale), "pt|PT|");
}

TEST(MsLangIdLocale, ToLocaleResolvesConfiguredLanguages)
{
    // Two different languages, so each result tells which of the two settings was read.
    MsLangId::setConfiguredSystemLanguage(0x0C07);
    MsLangId::setConfiguredSystemUILanguage(0x040C);
    EXPECT_EQ(MsLangId::getRealLanguage(0x0000), 0x0C07);
    EXPECT_EQ(MsLangId::getRealLanguage(0x0400), 0x0C07);
    EXPECT_EQ(MsLangId::getRealLanguage(0x0800), 0x0C07);
    EXPECT_EQ(MsLangId::getRealLanguage(0x00FF), 0x040C);
    EXPECT_EQ(MsLangId::getRealLanguage(0x03FF), 0x0409);
    EXPECT_EQ(MsLangId::getRealLanguage(0x0C00), 0x0C00); // other values pass
    // Resolved, 0x00FF means the user interface language. Without resolving, the test above gets
    // "zxx" for it.
    EXPECT_EQ(show(MsLangId::convertLanguageToLocale(0x00FF, true)), "fr|FR|");
    // Leaves out the second argument, which defaults to resolving.
    EXPECT_EQ(show(MsLangId::convertLanguageToLocale(0x0000)), "de|AT|");
    EXPECT_EQ(show(MsLangId::convertLanguageToLocaleWithFallback(0x0400)), "de|AT|");
    // An empty locale stands for the system language, so it resolves to the configured one and not
    // straight to US English.
    EXPECT_EQ(show(MsLangId::getFallbackLocale(loc("", ""))), "de|AT|");
    EXPECT_EQ(MsLangId::getFallbackLanguage(0x00FF), 0x040C);
    // A configured value is itself resolved: 0x03FF as the system language ends at US English.
    MsLangId::setConfiguredSystemLanguage(0x03FF);
    EXPECT_EQ(MsLangId::getRealLanguage(0x0000), 0x0409);
    // The settings outlive the test, and later tests in the same process would resolve the
    // placeholders to these languages.
    MsLangId::setConfiguredSystemLanguage(0);
    MsLangId::setConfiguredSystemUILanguage(0);
    EXPECT_EQ(MsLangId::nConfiguredSystemLanguage, 0);
}

TEST(MsLangIdFallback, LanguageFallback)
{
    struct Case
    {
        LanguageType nLang;
        LanguageType nExpected;
        const char* pLocale;
    };
    // A listed LANGID with a country stays as it is. For 0x4C0C the primary language is 0x00C,
    // whose first row with a country is 0x040C. Languages that have no country in the table keep
    // their own LANGID, and the rest end at US English.
    const Case aCases[] = {
        {0x0C07, 0x0C07, "de|AT|"},
        {0x4C0C, 0x040C, "fr|FR|"}, // unlisted: first French row with a
                                    // country
        {0x040C, 0x040C, "fr|FR|"},
        {0x0009, 0x0409, "en|US|"}, // language-only row is passed over
        {0x0004, 0x0804, "zh|CN|"},
        {0x042D, 0x042D, "eu||"}, // countryless languages stay so
        {0x0611, 0x0611, "eo||"},
        {0x0612, 0x0612, "ia||"},
        {0x0001, 0x0401, "ar|SA|"},
        {0x03FE, 0x0409, "en|US|"}, // unlisted primary language
        {0x00FF, 0x0409, "en|US|"}, // zxx has no country row
    };
    for (const Case& c : aCases)
    {
        // The LANGID and the locale fallback must lead to the same row.
        EXPECT_EQ(MsLangId::getFallbackLanguage(c.nLang), c.nExpected) << std::hex << c.nLang;
        EXPECT_EQ(show(MsLangId::convertLanguageToLocaleWithFallback(c.nLang)), c.pLocale)
            << std::hex << c.nLang;
    }
}

TEST(MsLangIdFallback, LocaleFallback)
{
    struct Case
    {
        Locale aLocale;
        const char* pExpected;
        LanguageType nExpected;
    };
    // The result takes the table's spelling and loses the variant: "FR", "ca", "v" becomes
    // "fr|CA|". For Basque the country is dropped, because its row has none.
    const Case aCases[] = {
        {loc("fr", "XX"), "fr|FR|", 0x040C}, {loc("FR", "ca", "v"), "fr|CA|", 0x0C0C},
        {loc("es", ""), "es|ES|", 0x0C0A},   {loc("eo", ""), "eo||", 0x0611},
        {loc("eu", "ES"), "eu||", 0x042D},   {loc("en", ""), "en|US|", 0x0409},
        {loc("sh", "ME"), "sh|ME|", 0xC81A}, {loc("xx", "YY"), "en|US|", 0x0409},
    };
    for (const Case& c : aCases)
    {
        // The locale and the LANGID for the same input are checked side by side, so the two
        // fallbacks can't drift apart.
        EXPECT_EQ(show(MsLangId::getFallbackLocale(c.aLocale)), c.pExpected) << show(c.aLocale);
        EXPECT_EQ(MsLangId::convertLocaleToLanguageWithFallback(c.aLocale), c.nExpected)
            << show(c.aLocale);
    }
}

TEST(MsLangIdProperties, ScriptAndDirection)
{
    struct Case
    {
        LanguageType nLang;
        // 1 Latin, 2 Asian, 3 complex. A LANGID that fits no listed group counts as 1.
        sal_Int16 nScript;
        bool bRtl;
        bool bForbidden;
        bool bSequence;
    };
    // The four properties don't share one rule. 0x0C12 has forbidden characters through its
    // primary language 0x12 but is not of Asian script, and 0x080D runs right to left yet counts
    // as Latin because its script goes by the full LANGID.
    const Case aCases[] = {
        {0x0409, 1, false, false, false},
        {0x0C01, 3, true, false, false}, // by its primary language
        {0x0804, 2, false, true, false}, // by its primary language
        {0x0444, 1, false, false, false},
        {0x0411, 2, false, true, false},
        {0x0812, 2, false, true, false},
        {0x0C12, 1, false, true, false}, // only the listed Korean LANGIDs are Asian
        {0x040D, 3, true, false, false},
        {0x080D, 1, true, false, false},
        {0x041E, 3, false, false, true},
        {0x0420, 3, true, false, false},
        {0x0429, 3, true, false, false},
        {0x0459, 3, true, false, false},
        {0x0460, 3, true, false, false},
        {0x0453, 3, false, false, true},
        {0x0455, 3, false, false, true},
        {0x0452, 1, false, false, false}, // between complex ranges
        {0x0457, 1, false, false, false},
        {0x0E26, 3, false, false, false},
        {0x0626, 1, false, false, false},
        {0x0644, 3, false, false, false},
        {0x0646, 1, false, false, false},
    };
    for (const Case& c : aCases)
    {
        // The LANGID is printed in hexadecimal, so a failure can be matched with the case list.
        EXPECT_EQ(MsLangId::getScriptType(c.nLang), c.nScript) << std::hex << c.nLang;
        EXPECT_EQ(MsLangId::isRightToLeft(c.nLang), c.bRtl) << std::hex << c.nLang;
        EXPECT_EQ(MsLangId::hasForbiddenCharacters(c.nLang), c.bForbidden) << std::hex << c.nLang;
        EXPECT_EQ(MsLangId::needsSequenceChecking(c.nLang), c.bSequence) << std::hex << c.nLang;
    }
}

TEST(MsLangIdProperties, ObsoleteReplacements)
{
    struct Case
    {
        LanguageType nOld;
        LanguageType nNew;
    };
    // The last four cases are not obsolete and must come back unchanged, the placeholders 0x0000
    // and 0x03FF among them.
    const Case aCases[] = {
        {0x0014, 0x0414}, {0x040A, 0x0C0A}, {0x0610, 0x0476}, {0x0620, 0x0481}, {0x0621, 0x0487},
        {0x0623, 0x042E}, {0x0624, 0x082E}, {0x0625, 0x0482}, {0x0629, 0x047E}, {0x062A, 0x046F},
        {0x0630, 0x046E}, {0x0409, 0x0409}, {0x0000, 0x0000}, {0x03FF, 0x03FF}, {0x0611, 0x0611},
    };
    for (const Case& c : aCases)
    {
        EXPECT_EQ(MsLangId::getReplacementForObsoleteLanguage(c.nOld), c.nNew)
            << std::hex << c.nOld;
        // Both carry the same language name.
        OUString aOld, aNew, aCountry;
        // The country is overwritten by the second call and not compared, since a replacement need
        // only keep the language.
        MsLangId::convertLanguageToIsoNames(c.nOld, aOld, aCountry);
        MsLangId::convertLanguageToIsoNames(c.nNew, aNew, aCountry);
        // 0x0014 is exempt because its name differs from its replacement's: the Unix names "no_NO"
        // and "nb_NO" lead to 0x0014 and 0x0414. For 0x03FF both names are empty and so compare
        // equal.
        if (c.nOld != 0x0000 && c.nOld != 0x0014)
        {
            EXPECT_EQ(str(aOld), str(aNew)) << std::hex << c.nOld;
        }
    }
}

} // namespace
