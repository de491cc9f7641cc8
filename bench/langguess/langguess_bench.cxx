// 10,000 sentences guessed through the language guessing service (as the office reaches it)
// and classified by libexttextcat directly with the same fingerprints, in the same run.
#include <benchtiming.hxx>

#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/linguistic2/XLanguageGuessing.hxx>

#include <libexttextcat/textcat.h>
#include <libexttextcat/utf8misc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace linguistic2 = com::tav::quor::linguistic2;
using rtl::OUString;

namespace
{
using benchtiming::median;

// The timing loops read only the text; language and country come along with each row of the table.
struct Sample
{
    const char* language;
    const char* country;
    const char16_t* text;
};

const Sample SAMPLES[] = {
#include "languagesentences.inc"
};

constexpr int SENTENCES = 10000;

// Runs the callable once and returns the elapsed wall time in seconds; the steady clock cannot be
// set back during a pass.
template <class F> double seconds(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

int main()
{
    // Both encodings are built before any clock starts, so neither side is charged for the
    // conversion to UTF-8.
    std::vector<OUString> aTexts;
    std::vector<std::string> aUtf8;
    for (int i = 0; i < SENTENCES; ++i)
    {
        // The table is walked in a cycle: were it 40 rows long, i = 85 would take row 5.
        aTexts.emplace_back(SAMPLES[i % std::size(SAMPLES)].text);
        aUtf8.emplace_back(aTexts.back().toUtf8().view());
    }

    office::OfficeSetup aSetup;
    aSetup.components.push_back(u"liblangdetect.so");
    auto xContext = office::createOfficeContext(aSetup);
    orv::Reference<linguistic2::XLanguageGuessing> xGuess(
        xContext->getServiceManager()->createInstanceWithContext(
            u"com.tav.quor.linguistic2.LanguageGuessing", xContext),
        orv::QUERY_THROW);
    // The second argument is put in front of each fingerprint file name read from the
    // configuration, so its closing slash is needed.
    void* pHandle =
        special_textcat_Init("/usr/share/libexttextcat/fpdb.conf", "/usr/share/libexttextcat/");
    if (!pHandle)
    {
        std::fprintf(stderr, "no fingerprints: apt-get install libexttextcat-data\n");
        return 1;
    }

    auto service = [&]
    {
        for (const OUString& r : aTexts)
            xGuess->guessPrimaryLanguage(r, 0, r.getLength());
    };
    auto direct = [&]
    {
        // The length is capped at 200 characters, not bytes: a sentence of 350 characters passes
        // 200, one of 80 passes 80.
        for (const std::string& r : aUtf8)
            textcat_Classify(pHandle, r.c_str(),
                             std::size_t(std::min(utf8_strlen(r.c_str()), 200)));
    };
    std::vector<double> aDefaults, aAll, aDirect;
    for (int i = 0; i < 5; ++i)
    {
        // These passes must come before enableLanguages below, because the enabled set stays with
        // xGuess and would change what the defaults figure measures. Alternating with the direct
        // pass spreads slow spells of the machine over both.
        aDefaults.push_back(seconds(service));
        aDirect.push_back(seconds(direct));
    }
    // With every fingerprint enabled the service compares against the same set as the direct
    // use.
    xGuess->enableLanguages(xGuess->getAvailableLanguages());
    for (int i = 0; i < 5; ++i)
        aAll.push_back(seconds(service));
    const double fDirect = median(aDirect), fDefaults = median(aDefaults), fAll = median(aAll);
    std::printf("%-40s %10s %8s\n", "case", "ms", "ratio");
    std::printf("%-40s %10.1f %8.2f\n", "libexttextcat directly", fDirect * 1000, 1.0);
    // Ratios are taken to the direct time: 300 ms against 200 ms prints 1.50, so above 1 the
    // service is slower.
    std::printf("%-40s %10.1f %8.2f\n", "service, every fingerprint enabled", fAll * 1000,
                fAll / fDirect);
    std::printf("%-40s %10.1f %8.2f\n", "service, defaults disabled", fDefaults * 1000,
                fDefaults / fDirect);
    textcat_Done(pHandle);
    // The service reference is dropped while its context still lives; dispose comes last.
    xGuess.clear();
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
    return 0;
}
