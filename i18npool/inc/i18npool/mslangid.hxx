// MsLangId: conversions between Windows language identifiers, ISO codes, Unix locale names and
// Locale.
#ifndef I18NPOOL_MSLANGID_HXX
#define I18NPOOL_MSLANGID_HXX

#include <sal/types.h>
#include <rtl/string.hxx>
#include <rtl/ustring.hxx>
#include <com/tav/quor/lang/Locale.hxx>

/// A Windows language identifier: bits 0-9 primary language, bits 10-15 sub-language.
typedef sal_uInt16 LanguageType;

/// Conversions between LANGIDs, ISO 639/3166 codes, Unix locale names and Locale.
class SAL_DLLPUBLIC MsLangId
{
public:
    /// One row of the main table; callers get pointers into it, so the layout is fixed.
    struct IsoLangEntry
    {
        // Not unique in the table: several rows may carry the same LANGID, and a lookup by LANGID
        // takes the first.
        LanguageType mnLang;
        // At most three letters, padded with NUL to four bytes, as in "nso".
        char maLangStr[4];
        // Empty in a language-only row.
        char maCountry[4];
    };

    // Placeholder, not a real language. getRealLanguage turns it into the configured system
    // language.
    static constexpr LanguageType LANGUAGE_SYSTEM = 0x0000;
    // Placeholder for the user interface language, yet also an ordinary table row with the code
    // "zxx". Which one applies depends on whether the call resolves placeholders.
    static constexpr LanguageType LANGUAGE_USER_INTERFACE = 0x00FF;
    // The result when names match nothing, and the LANGID of the table's closing row.
    static constexpr LanguageType LANGUAGE_DONTKNOW = 0x03FF;
    static constexpr LanguageType LANGUAGE_ENGLISH_US = 0x0409;
    static constexpr LanguageType LANGUAGE_JAPANESE = 0x0411;
    static constexpr LanguageType LANGUAGE_KOREAN = 0x0412;
    // Same primary language as LANGUAGE_KOREAN, 0x12, with sub-language 2 instead of 1.
    static constexpr LanguageType LANGUAGE_KOREAN_JOHAB = 0x0812;

    // The sub-language comes first: (0x03, 0x07) gives 0x0C07. The primary value is not masked, so
    // bits above the tenth would run into the sub-language.
    static LanguageType makeLangID(LanguageType nSubLangId, LanguageType nPriLangId)
    {
        return LanguageType((nSubLangId << 10) | nPriLangId);
    }
    static LanguageType getPrimaryLanguage(LanguageType nLangID)
    {
        return LanguageType(nLangID & 0x03FF);
    }
    // No mask is needed, since 16 bits shifted by 10 leave 0 to 63: 0x0C07 gives 3.
    static LanguageType getSubLanguage(LanguageType nLangID) { return LanguageType(nLangID >> 10); }

    static LanguageType getSystemLanguage();
    static LanguageType getSystemUILanguage();
    // Sets process-wide state that later calls of getRealLanguage read. 0 clears the setting.
    static void setConfiguredSystemLanguage(LanguageType nLang);
    static void setConfiguredSystemUILanguage(LanguageType nLang);

    // Resolves the placeholders, including 0x0400 and 0x0800, and turns LANGUAGE_DONTKNOW into US
    // English. Other values pass unchanged.
    static LanguageType getRealLanguage(LanguageType nLang);
    static LanguageType getRealLanguageWithoutConfig(LanguageType nLang);

    // Both strings are overwritten, with empty text if the LANGID is unknown. Placeholders are not
    // resolved here.
    static void convertLanguageToIsoNames(LanguageType nLang, rtl::OUString& rLangStr,
                                          rtl::OUString& rCountry);
    static void convertLanguageToIsoNames(LanguageType nLang, rtl::OString& rLangStr,
                                          rtl::OString& rCountry);
    // The separator is left out when there is no country: "en", not "en-".
    static rtl::OUString convertLanguageToIsoString(LanguageType nLang, sal_Unicode cSep = '-');
    static rtl::OString convertLanguageToIsoByteString(LanguageType nLang, char cSep = '-');

    // Ignores case. An unknown country falls back to a row of the same language, and a wholly
    // unknown pair gives LANGUAGE_DONTKNOW.
    static LanguageType convertIsoNamesToLanguage(const rtl::OUString& rLang,
                                                  const rtl::OUString& rCountry);
    static LanguageType convertIsoNamesToLanguage(const rtl::OString& rLang,
                                                  const rtl::OString& rCountry);
    static LanguageType convertIsoStringToLanguage(const rtl::OUString& rString,
                                                   sal_Unicode cSep = '-');
    static LanguageType convertIsoByteStringToLanguage(const rtl::OString& rString,
                                                       char cSep = '-');
    // Drops the codeset and the modifier: "de_DE.UTF-8@euro" gives 0x0407.
    static LanguageType convertUnxByteStringToLanguage(const rtl::OString& rString);

    /// Row at nIndex of the main table (the closing row included), null past its end.
    static const IsoLangEntry* getIsoLangEntry(sal_uInt32 nIndex);

    static void convertLanguageToLocale(LanguageType nLang, com::tav::quor::lang::Locale& rLocale);
    static com::tav::quor::lang::Locale convertLanguageToLocale(LanguageType nLang,
                                                                bool bResolveSystem = true);
    // Unlike convertIsoNamesToLanguage, this answers LANGUAGE_SYSTEM for an unknown locale or one
    // without a language.
    static LanguageType convertLocaleToLanguage(const com::tav::quor::lang::Locale& rLocale);
    static LanguageType
    convertLocaleToLanguageWithFallback(const com::tav::quor::lang::Locale& rLocale);
    static com::tav::quor::lang::Locale convertLanguageToLocaleWithFallback(LanguageType nLang);
    static com::tav::quor::lang::Locale
    getFallbackLocale(const com::tav::quor::lang::Locale& rLocale);
    // A LANGID without a usable row becomes the first row of its primary language that has a
    // country, or else US English.
    static LanguageType getFallbackLanguage(LanguageType nLang);

    static bool isRightToLeft(LanguageType nLang);
    static bool hasForbiddenCharacters(LanguageType nLang);
    static bool needsSequenceChecking(LanguageType nLang);
    /// 1 Latin, 2 Asian, 3 complex.
    static sal_Int16 getScriptType(LanguageType nLang);
    static LanguageType getReplacementForObsoleteLanguage(LanguageType nLang);

    // Copies nothing, since the class has no non-static data.
    MsLangId& operator=(const MsLangId&) { return *this; }

    // 0 means that nothing is configured.
    static LanguageType nConfiguredSystemLanguage;
    static LanguageType nConfiguredSystemUILanguage;

private:
    static LanguageType getPlatformSystemLanguage();
    static LanguageType getPlatformSystemUILanguage();
    static LanguageType simplifySystemLanguages(LanguageType nLang);
    static LanguageType lookupFallbackLanguage(LanguageType nLang);
    static LanguageType lookupFallbackLanguage(const com::tav::quor::lang::Locale& rLocale);
    static com::tav::quor::lang::Locale lookupFallbackLocale(LanguageType nLang);
    static com::tav::quor::lang::Locale
    lookupFallbackLocale(const com::tav::quor::lang::Locale& rLocale);
};

// 2 + 4 + 4 bytes without padding. Changing a field's size breaks callers that walk the rows by
// pointer.
static_assert(sizeof(MsLangId::IsoLangEntry) == 10, "table rows are part of the interface");

#endif
