// The language guessing service: a locale for a piece of text, from libexttextcat's fingerprint
// classification, with languages switched on and off by locale.

#include "guess.hxx"

#include <office/componentlibrary.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/linguistic2/XLanguageGuessing.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <itemstore/pathoptions.hxx>
#include <osl/file.hxx>
#include <osl/mutex.hxx>
#include <osl/thread.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace linguistic2 = com::tav::quor::linguistic2;
using rtl::OUString;

namespace
{

// Counts the living instances; the factory entry and the library macro below refer to this same
// counter.
cppo::ModuleCount g_moduleCount;

// Recursive: supports-service asks for the service names while holding it.
osl::Mutex& moduleMutex()
{
    static osl::Mutex s_aMutex;
    return s_aMutex;
}

OUString implementationName()
{
    return OUString(u"com.tav.quor.lingu2.LanguageGuessing");
}

// Takes the lock itself, so getSupportedServiceNames and the factory table can call it without
// holding one.
orv::Sequence<OUString> serviceNames()
{
    osl::MutexGuard aGuard(moduleMutex());
    return orv::Sequence<OUString>{OUString(u"com.tav.quor.linguistic2.LanguageGuessing")};
}

// An empty country gives a key that ends in the hyphen, such as "gv-", which matches that language
// with any country.
struct DefaultDisabled
{
    const char* language;
    const char* country;
};

// Scripts and languages the fingerprints tell apart too poorly to be guessed by default.
constexpr DefaultDisabled DEFAULT_DISABLED[] = {{"gv", ""}, {"sco", ""}, {"zh", "CN"}, {"zh", "TW"},
                                                {"ja", ""}, {"ko", ""},  {"ka", ""},   {"hi", ""},
                                                {"mr", ""}, {"ne", ""},  {"sa", ""},   {"ta", ""},
                                                {"th", ""}, {"qu", ""},  {"yi", ""}};

std::string ascii(const OUString& r)
{
    return std::string(rtl::OUStringToOString(r, RTL_TEXTENCODING_ASCII_US).getStr());
}

// Empty fields stay empty, so a guess that recognised nothing becomes an empty locale.
lang::Locale toLocale(const LanguageGuess& rGuess)
{
    lang::Locale aLocale;
    aLocale.Language = OUString::createFromAscii(rGuess.aLanguage.c_str());
    aLocale.Country = OUString::createFromAscii(rGuess.aCountry.c_str());
    return aLocale;
}

orv::Sequence<lang::Locale> toLocales(const std::vector<LanguageGuess>& rGuesses)
{
    // The sequence is created at full size and then filled by index, keeping the order of the
    // guesses.
    orv::Sequence<lang::Locale> aLocales(sal_Int32(rGuesses.size()));
    for (std::size_t i = 0; i < rGuesses.size(); ++i)
        aLocales[sal_Int32(i)] = toLocale(rGuesses[i]);
    return aLocales;
}

class LangGuess_Impl
    : public cppo::WeakImplHelper2<linguistic2::XLanguageGuessing, lang::XServiceInfo>
{
public:
    // The order matters: the fingerprints are loaded first, because SetState does nothing without
    // a handle and loading starts every entry as enabled. If the path cannot be converted, the
    // service still comes up but guesses nothing and lists no languages.
    explicit LangGuess_Impl(const orv::Reference<orv::XComponentContext>& rxContext)
        : m_xContext(rxContext)
    {
        g_moduleCount.acquire();
        OUString aPath;
        if (osl::FileBase::getSystemPathFromFileURL(QvtPathOptions().GetFingerprintPath(), aPath) ==
            osl::FileBase::E_None)
        {
            // The guesser opens files by byte strings, so the path is converted to the thread's
            // encoding. The closing slash is needed because the directory is handed on as a prefix
            // for the file names.
            const std::string aDir =
                std::string(rtl::OUStringToOString(aPath, osl_getThreadTextEncoding()).getStr()) +
                "/";
            m_aGuesser.SetDBPath(aDir + "fpdb.conf", aDir);
        }
        // Builds keys such as "ja-" and "zh-CN". The hyphen ends the language part, so "ka-" does
        // not match a longer code that merely begins with "ka". The fifteen calls cause no rebuild
        // yet; that waits for the first guess.
        for (const auto& r : DEFAULT_DISABLED)
            m_aGuesser.SetState(std::string(r.language) + "-" + r.country, FINGERPRINT_DISABLED);
    }
    // Balances the acquire in the constructor; without it the module would count as in use for
    // ever.
    ~LangGuess_Impl() override
    {
        m_xContext.clear();
        g_moduleCount.release();
    }

    lang::Locale SAL_CALL guessPrimaryLanguage(const OUString& rText, sal_Int32 nStartPos,
                                               sal_Int32 nLen) override
    {
        // The lock covers the guess as well, since guessing may rebuild the classifier's handle.
        // It is one lock for all instances, so calls on different instances also wait for each
        // other.
        osl::MutexGuard aGuard(moduleMutex());
        // Checked without overflow: start plus length may exceed 32 bits.
        if (nStartPos < 0 || nLen < 0 ||
            sal_Int64(nStartPos) + sal_Int64(nLen) > sal_Int64(rText.getLength()))
            throw lang::IllegalArgumentException();
        // Start and length count UTF-16 units, while the guesser wants UTF-8. A range that ends
        // exactly at the end of the text is accepted, and so is a length of zero.
        const std::string aUtf8(rText.copy(nStartPos, nLen).toUtf8().view());
        const std::vector<LanguageGuess> aGuesses = m_aGuesser.GuessLanguage(aUtf8);
        // The first guess is the best one. A text that is too short or not recognised gives an
        // empty locale, not an exception.
        return toLocale(aGuesses.empty() ? LanguageGuess() : aGuesses.front());
    }
    void SAL_CALL disableLanguages(const orv::Sequence<lang::Locale>& rLanguages) override
    {
        setStates(rLanguages, FINGERPRINT_DISABLED);
    }
    void SAL_CALL enableLanguages(const orv::Sequence<lang::Locale>& rLanguages) override
    {
        setStates(rLanguages, FINGERPRINT_ENABLED);
    }
    orv::Sequence<lang::Locale> SAL_CALL getAvailableLanguages() override
    {
        // The mask 0xFF shares bits with both states, so enabled and disabled languages are listed
        // together.
        return languages(FINGERPRINT_ANY);
    }
    orv::Sequence<lang::Locale> SAL_CALL getEnabledLanguages() override
    {
        return languages(FINGERPRINT_ENABLED);
    }
    orv::Sequence<lang::Locale> SAL_CALL getDisabledLanguages() override
    {
        return languages(FINGERPRINT_DISABLED);
    }

    OUString SAL_CALL getImplementationName() override
    {
        osl::MutexGuard aGuard(moduleMutex());
        return implementationName();
    }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        osl::MutexGuard aGuard(moduleMutex());
        // Asks this object for its service names, which takes the same mutex again on the same
        // thread.
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

private:
    // Changes apply to this instance's guesser alone, not to other instances.
    void setStates(const orv::Sequence<lang::Locale>& rLanguages, FingerprintState eState)
    {
        osl::MutexGuard aGuard(moduleMutex());
        // A locale with language "de" and no country gives "de-", which matches "de--utf8" and
        // would match "de-AT-utf8" too; with country "CN" only that variant is meant. The locale's
        // variant field is ignored, and a locale that matches no fingerprint changes nothing and
        // raises no error.
        for (const lang::Locale& r : rLanguages)
            m_aGuesser.SetState(ascii(r.Language) + "-" + ascii(r.Country), eState);
    }
    orv::Sequence<lang::Locale> languages(unsigned char nMask)
    {
        osl::MutexGuard aGuard(moduleMutex());
        return toLocales(m_aGuesser.GetLanguages(nMask));
    }

    // Has no lock of its own: after construction it must be used only with the module mutex held,
    // as the methods here do.
    FingerprintGuesser m_aGuesser;
    orv::Reference<orv::XComponentContext> m_xContext;
};

orv::Reference<orv::XInterface>
CreateLanguageGuessingInstance(const orv::Reference<orv::XComponentContext>& rxContext)
{
    // The helper base reaches XInterface by more than one path, so the cast picks one. The new
    // object starts without an owner, and the returned reference takes it over.
    return static_cast<cppo::OWeakObject*>(new LangGuess_Impl(rxContext));
}

// The names are given as functions, called when needed. The row of nulls marks the end of the
// table and must stay last.
const cppo::ImplementationEntry g_entries[] = {
    {CreateLanguageGuessingInstance, implementationName, serviceNames,
     cppo::createSingleComponentFactory, &g_moduleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace

OFFICE_UNLOADABLE_COMPONENT_LIBRARY(g_entries, g_moduleCount)
