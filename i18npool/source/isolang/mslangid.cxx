// The system and user interface languages of MsLangId (as configured or as the environment says),
// and languages as Locale.
#include <i18npool/mslangid.hxx>

#include "platformlang.hxx"

#include <osl/mutex.h>

#include <atomic>

using com::tav::quor::lang::Locale;
using rtl::OUString;

// Resolves language numbers that may be placeholders into real ones, converts them to and from
// Locale, and sorts them by writing properties. A request for the system or user interface
// language goes through getRealLanguage, which takes the configured value if one is set, then the
// cached platform language, and ends at US English for an unknown one. The platform value comes
// from the locale environment on first use and is shared by the whole process. The conversions
// with fallback hand a number or locale on to the fallback lookups, while the classifiers at the
// end look only at the number they are given.
LanguageType MsLangId::nConfiguredSystemLanguage = 0;
// As with the system language, zero means not configured and lets getRealLanguage go on to the
// platform value.
LanguageType MsLangId::nConfiguredSystemUILanguage = 0;

namespace
{

// Filled once per process; atomic so the unlocked first test is not a data race.
std::atomic<LanguageType> nImplSystemLanguage{MsLangId::LANGUAGE_DONTKNOW};
std::atomic<LanguageType> nImplSystemUILanguage{MsLangId::LANGUAGE_DONTKNOW};

// Fills the given cache on first use and afterwards answers from it without locking.
LanguageType cachedPlatformLanguage(std::atomic<LanguageType>& rCache)
{
    // Pairs with the release store below.
    LanguageType nLang = rCache.load(std::memory_order_acquire);
    if (nLang != MsLangId::LANGUAGE_DONTKNOW)
        return nLang;
    oslMutex* pMutex = osl_getGlobalMutex();
    osl_acquireMutex(*pMutex);
    // Another thread may have filled the cache while this one waited for the mutex. Relaxed order
    // is enough here because the mutex already orders the accesses.
    nLang = rCache.load(std::memory_order_relaxed);
    if (nLang == MsLangId::LANGUAGE_DONTKNOW)
    {
        // The second call can still succeed where the first fails: with LC_ALL unset, an unknown
        // name in LC_MESSAGES and a known one in LANG, the user lookup stops at LC_MESSAGES, but
        // the system lookup goes straight to LANG.
        nLang = i18npool::isolang::getUserDefaultLanguage();
        if (nLang == MsLangId::LANGUAGE_DONTKNOW)
            nLang = i18npool::isolang::getSystemDefaultLanguage();
        // An unknown environment would otherwise leave the cache empty for good.
        if (nLang == MsLangId::LANGUAGE_DONTKNOW)
            nLang = MsLangId::LANGUAGE_ENGLISH_US;
        // The stored value is never LANGUAGE_DONTKNOW, so the environment is read once per cache
        // and later changes to it go unnoticed.
        rCache.store(nLang, std::memory_order_release);
    }
    osl_releaseMutex(*pMutex);
    return nLang;
}

} // namespace

LanguageType MsLangId::getPlatformSystemLanguage()
{
    return cachedPlatformLanguage(nImplSystemLanguage);
}

LanguageType MsLangId::getPlatformSystemUILanguage()
{
    return cachedPlatformLanguage(nImplSystemUILanguage);
}

// Ignores the configured language; getRealLanguage(LANGUAGE_SYSTEM) is the call that honours it.
LanguageType MsLangId::getSystemLanguage()
{
    return getPlatformSystemLanguage();
}

LanguageType MsLangId::getSystemUILanguage()
{
    return getPlatformSystemUILanguage();
}

// Passing 0 removes the configured value again.
void MsLangId::setConfiguredSystemLanguage(LanguageType nLang)
{
    nConfiguredSystemLanguage = nLang;
}

void MsLangId::setConfiguredSystemUILanguage(LanguageType nLang)
{
    nConfiguredSystemUILanguage = nLang;
}

LanguageType MsLangId::simplifySystemLanguages(LanguageType nLang)
{
    // The system default and the user default stand for the same thing here.
    if (nLang == 0x0000 || nLang == 0x0400 || nLang == 0x0800)
        return LANGUAGE_SYSTEM;
    return nLang;
}

LanguageType MsLangId::getRealLanguage(LanguageType nLang)
{
    // Must come first, so that an alias such as 0x0400 reaches the LANGUAGE_SYSTEM branch instead
    // of being returned as if it were a real language.
    nLang = simplifySystemLanguages(nLang);
    if (nLang == LANGUAGE_SYSTEM)
        nLang = nConfiguredSystemLanguage ? nConfiguredSystemLanguage : getPlatformSystemLanguage();
    else if (nLang == LANGUAGE_USER_INTERFACE)
        nLang = nConfiguredSystemUILanguage ? nConfiguredSystemUILanguage
                                            : getPlatformSystemUILanguage();
    return nLang == LANGUAGE_DONTKNOW ? LANGUAGE_ENGLISH_US : nLang;
}

LanguageType MsLangId::getRealLanguageWithoutConfig(LanguageType nLang)
{
    nLang = simplifySystemLanguages(nLang);
    if (nLang == LANGUAGE_SYSTEM)
        nLang = getPlatformSystemLanguage();
    else if (nLang == LANGUAGE_USER_INTERFACE)
        nLang = getPlatformSystemUILanguage();
    // The platform getters never give LANGUAGE_DONTKNOW, so this catches the case where the caller
    // passed it in.
    return nLang == LANGUAGE_DONTKNOW ? LANGUAGE_ENGLISH_US : nLang;
}

void MsLangId::convertLanguageToLocale(LanguageType nLang, Locale& rLocale)
{
    // The conversion below receives only Language and Country, so a Variant left from the locale's
    // earlier use would otherwise survive.
    if (!rLocale.Variant.isEmpty())
        rLocale.Variant = OUString();
    convertLanguageToIsoNames(nLang, rLocale.Language, rLocale.Country);
}

Locale MsLangId::convertLanguageToLocale(LanguageType nLang, bool bResolveSystem)
{
    Locale aLocale;
    // With bResolveSystem false, a system alias yields an empty Locale, which
    // convertLocaleToLanguage turns back into LANGUAGE_SYSTEM. The LANGUAGE_DONTKNOW branch
    // matters only in that mode, since getRealLanguage already replaces it.
    if (bResolveSystem)
        nLang = getRealLanguage(nLang);
    else if (simplifySystemLanguages(nLang) == LANGUAGE_SYSTEM)
        return aLocale;
    else if (nLang == LANGUAGE_DONTKNOW)
        nLang = LANGUAGE_ENGLISH_US;
    convertLanguageToLocale(nLang, aLocale);
    return aLocale;
}

LanguageType MsLangId::convertLocaleToLanguage(const Locale& rLocale)
{
    // An empty Language decides alone, even if Country is set. An unknown locale gives
    // LANGUAGE_SYSTEM too, so callers can't tell the two apart.
    if (rLocale.Language.isEmpty())
        return LANGUAGE_SYSTEM;
    const LanguageType nLang = convertIsoNamesToLanguage(rLocale.Language, rLocale.Country);
    return nLang == LANGUAGE_DONTKNOW ? LANGUAGE_SYSTEM : nLang;
}

LanguageType MsLangId::convertLocaleToLanguageWithFallback(const Locale& rLocale)
{
    if (rLocale.Language.isEmpty())
        return lookupFallbackLanguage(LANGUAGE_SYSTEM);
    return lookupFallbackLanguage(rLocale);
}

Locale MsLangId::convertLanguageToLocaleWithFallback(LanguageType nLang)
{
    return lookupFallbackLocale(getRealLanguage(nLang));
}

Locale MsLangId::getFallbackLocale(const Locale& rLocale)
{
    if (rLocale.Language.isEmpty())
        return convertLanguageToLocaleWithFallback(LANGUAGE_SYSTEM);
    return lookupFallbackLocale(rLocale);
}

LanguageType MsLangId::getFallbackLanguage(LanguageType nLang)
{
    return lookupFallbackLanguage(getRealLanguage(nLang));
}

bool MsLangId::isRightToLeft(LanguageType nLang)
{
    // Testing the primary part makes all sublanguages answer alike: 0x0401 and 0x0801 both reduce
    // to 0x01.
    switch (getPrimaryLanguage(nLang))
    {
    case 0x01:
    case 0x0D:
    case 0x20:
    case 0x29:
    case 0x59:
    case 0x60:
        return true;
    default:
        return false;
    }
}

bool MsLangId::hasForbiddenCharacters(LanguageType nLang)
{
    switch (getPrimaryLanguage(nLang))
    {
    case 0x04:
    case 0x11:
    case 0x12:
        return true;
    default:
        return false;
    }
}

bool MsLangId::needsSequenceChecking(LanguageType nLang)
{
    switch (getPrimaryLanguage(nLang))
    {
    case 0x1E:
    case 0x53:
    case 0x54:
    case 0x55:
        return true;
    default:
        return false;
    }
}

sal_Int16 MsLangId::getScriptType(LanguageType nLang)
{
    constexpr sal_Int16 LATIN = 1, ASIAN = 2, COMPLEX = 3;
    // Full numbers are tested before primary ones, because these entries hold only for the exact
    // value; whatever isn't listed falls through to the coarser test.
    switch (nLang)
    {
    case 0x0020:
    case 0x040D:
    case 0x041E:
    case 0x0420:
    case 0x0429:
    case 0x0439:
    case 0x0445:
    case 0x0446:
    case 0x0447:
    case 0x0448:
    case 0x0449:
    case 0x044A:
    case 0x044B:
    case 0x044C:
    case 0x044D:
    case 0x044E:
    case 0x044F:
    case 0x0451:
    case 0x0453:
    case 0x0454:
    case 0x0455:
    case 0x0458:
    case 0x0459:
    case 0x045A:
    case 0x045B:
    case 0x045E:
    case 0x0460:
    case 0x0461:
    case 0x0465:
    case 0x0643:
    case 0x0644:
    case 0x0645:
    case 0x0820:
    case 0x0845:
    case 0x0850:
    case 0x0851:
    case 0x0859:
    case 0x0860:
    case 0x0861:
    case 0x0E26:
    case 0x1226:
        return COMPLEX;
    case LANGUAGE_JAPANESE:
    case LANGUAGE_KOREAN:
    case LANGUAGE_KOREAN_JOHAB:
    case 0x8012: // Korean, North Korea
        return ASIAN;
    default:
        break;
    }
    // Covers every sublanguage of the two primaries, so 0x0404 and 0x0804 are both ASIAN. Any
    // number matched by neither switch counts as LATIN.
    switch (getPrimaryLanguage(nLang))
    {
    case 0x01:
        return COMPLEX;
    case 0x04:
        return ASIAN;
    default:
        return LATIN;
    }
}

LanguageType MsLangId::getReplacementForObsoleteLanguage(LanguageType nLang)
{
    // No replacement is itself a case here, so one pass is enough and a second call changes
    // nothing.
    switch (nLang)
    {
    case 0x0014:
        return 0x0414;
    case 0x040A:
        return 0x0C0A;
    case 0x0610:
        return 0x0476;
    case 0x0620:
        return 0x0481;
    case 0x0621:
        return 0x0487;
    case 0x0623:
        return 0x042E;
    case 0x0624:
        return 0x082E;
    case 0x0625:
        return 0x0482;
    case 0x0629:
        return 0x047E;
    case 0x062A:
        return 0x046F;
    case 0x0630:
        return 0x046E;
    default:
        return nLang;
    }
}
