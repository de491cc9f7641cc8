// The language guessing service as the office reaches it, over Debian's fingerprints.

#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/linguistic2/XLanguageGuessing.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace linguistic2 = com::tav::quor::linguistic2;
using rtl::OUString;

namespace
{

struct Sample
{
    const char* language;
    const char* country;
    const char16_t* text;
};

const Sample SAMPLES[] = {
#include "languagesentences.inc"
};

std::string str(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

std::vector<std::string> names(const orv::Sequence<lang::Locale>& rLocales)
{
    std::vector<std::string> a;
    for (const auto& r : rLocales)
        a.push_back(str(r.Language) + "-" + str(r.Country));
    return a;
}

lang::Locale locale(const char16_t* pLanguage, const char16_t* pCountry = u"")
{
    lang::Locale a;
    a.Language = pLanguage;
    a.Country = pCountry;
    return a;
}

class LanguageGuessing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup setup;
        setup.components.push_back(u"liblangdetect.so");
        m_xContext = office::createOfficeContext(setup);
        m_xGuess.set(m_xContext->getServiceManager()->createInstanceWithContext(
                         u"com.tav.quor.linguistic2.LanguageGuessing", m_xContext),
                     orv::QUERY_THROW);
        ASSERT_GT(m_xGuess->getAvailableLanguages().getLength(), 100)
            << "the fingerprints come with libexttextcat-data (apt-get install "
               "libexttextcat-data)";
    }
    void TearDown() override
    {
        m_xGuess.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }
    std::string guess(const OUString& rText)
    {
        const lang::Locale a = m_xGuess->guessPrimaryLanguage(rText, 0, rText.getLength());
        EXPECT_TRUE(a.Variant.isEmpty());
        return str(a.Language) + "-" + str(a.Country);
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<linguistic2::XLanguageGuessing> m_xGuess;
};

} // namespace

TEST_F(LanguageGuessing, NamesItsImplementationAndService)
{
    orv::Reference<lang::XServiceInfo> xInfo(m_xGuess, orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"com.tav.quor.lingu2.LanguageGuessing"), xInfo->getImplementationName());
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.linguistic2.LanguageGuessing"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.linguistic2.languageguessing"));
    EXPECT_EQ(1, xInfo->getSupportedServiceNames().getLength());
}

TEST_F(LanguageGuessing, GuessesTheSampleSentences)
{
    for (const Sample& r : SAMPLES)
        EXPECT_EQ(std::string(r.language) + "-" + r.country, guess(OUString(r.text))) << r.language;
}

TEST_F(LanguageGuessing, GuessesOnlyTheGivenRange)
{
    const OUString aText = OUString(u"xxxx") + OUString(SAMPLES[1].text) + u"yyyy";
    const lang::Locale a = m_xGuess->guessPrimaryLanguage(aText, 4, aText.getLength() - 8);
    EXPECT_EQ("de", str(a.Language));
}

TEST_F(LanguageGuessing, RejectsRangesOutsideTheText)
{
    const OUString aSeven(u"abcdefg");
    EXPECT_EQ("-", str(m_xGuess->guessPrimaryLanguage(aSeven, 0, 0).Language) + "-");
    EXPECT_NO_THROW(m_xGuess->guessPrimaryLanguage(aSeven, 4, 3));
    const std::pair<sal_Int32, sal_Int32> aBad[] = {
        {5, 3}, {-1, 2}, {0, -1}, {8, 0}, {0x7FFFFFFF, 0x7FFFFFFF}, {1, 0x7FFFFFFF}};
    for (auto [nStart, nLen] : aBad)
        EXPECT_THROW(m_xGuess->guessPrimaryLanguage(aSeven, nStart, nLen),
                     lang::IllegalArgumentException)
            << nStart << " " << nLen;
}

TEST_F(LanguageGuessing, UnknownAndEmptyTextsGiveTheEmptyLocale)
{
    // Digits alone are no language ("UNKNOWN"); an empty text is "SHORT".
    for (const char16_t* pText : {u"1234567890 1234567890 1234567890", u""})
    {
        const OUString aText(pText);
        const lang::Locale a = m_xGuess->guessPrimaryLanguage(aText, 0, aText.getLength());
        EXPECT_TRUE(a.Language.isEmpty());
        EXPECT_TRUE(a.Country.isEmpty());
    }
}

TEST_F(LanguageGuessing, StartsWithTheDefaultsDisabled)
{
    // Those of the fifteen default locales that Debian's fingerprints have, in their order.
    EXPECT_EQ((std::vector<std::string>{"zh-CN", "hi-", "ja-", "gv-", "ka-", "ko-", "mr-", "ne-",
                                        "sa-", "sco-", "ta-", "th-", "yi-", "zh-TW"}),
              names(m_xGuess->getDisabledLanguages()));
    EXPECT_EQ(m_xGuess->getAvailableLanguages().getLength(),
              m_xGuess->getEnabledLanguages().getLength() +
                  m_xGuess->getDisabledLanguages().getLength());
    // With Scots switched on, the English sample reads as Scots.
    m_xGuess->enableLanguages({locale(u"sco")});
    EXPECT_EQ("sco-", guess(OUString(SAMPLES[0].text)));
}

TEST_F(LanguageGuessing, DisablesAndEnablesByLocale)
{
    const OUString aGerman(SAMPLES[1].text);
    m_xGuess->disableLanguages({locale(u"de")});
    EXPECT_NE("de-", guess(aGerman));
    const std::vector<std::string> aDisabled = names(m_xGuess->getDisabledLanguages());
    EXPECT_NE(aDisabled.end(), std::find(aDisabled.begin(), aDisabled.end(), "de-"));
    // A key with a country selects only names that agree with it: "de--utf8" stays off.
    m_xGuess->enableLanguages({locale(u"de", u"DE")});
    EXPECT_NE("de-", guess(aGerman));
    m_xGuess->enableLanguages({locale(u"DE")});
    EXPECT_EQ("de-", guess(aGerman));
}

TEST_F(LanguageGuessing, EveryServiceObjectStartsAfresh)
{
    m_xGuess->disableLanguages({locale(u"de")});
    orv::Reference<linguistic2::XLanguageGuessing> xOther(
        m_xContext->getServiceManager()->createInstanceWithContext(
            u"com.tav.quor.linguistic2.LanguageGuessing", m_xContext),
        orv::QUERY_THROW);
    EXPECT_EQ(14, xOther->getDisabledLanguages().getLength());
    EXPECT_EQ(
        "de",
        str(xOther->guessPrimaryLanguage(SAMPLES[1].text, 0, OUString(SAMPLES[1].text).getLength())
                .Language));
}
