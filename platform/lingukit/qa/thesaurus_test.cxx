// The thesaurus over Debian's MyThes data: meanings with their synonyms as the data file holds
// them, a capitalised word found in lower case, and locales without data.
#include <lingukit/thesaurus.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
bool hasSynonym(const QlnMeaning& rMeaning, const char* pSynonym)
{
    return std::find(rMeaning.Synonyms.begin(), rMeaning.Synonyms.end(),
                     rtl::OUString::fromUtf8(pSynonym)) != rMeaning.Synonyms.end();
}
} // namespace

TEST(QlnThesaurus, GivesTheMeaningsAndSynonymsOfTheSystemsData)
{
    QlnThesaurus& rThes = QlnThesaurus::System();
    ASSERT_TRUE(rThes.hasLocale(u"en", u"US"))
        << "no en_US thesaurus in /usr/share/mythes (install mythes-en-us)";
    // "house" has 14 meanings there; the fourth is the household.
    for (const char16_t* pWord : {u"house", u"House"})
    {
        const std::vector<QlnMeaning> aMeanings = rThes.queryMeanings(pWord, u"en", u"US");
        ASSERT_EQ(14u, aMeanings.size());
        EXPECT_EQ("(noun) family", std::string(aMeanings[3].Meaning.toUtf8().getStr()));
        EXPECT_TRUE(hasSynonym(aMeanings[3], "household"));
        EXPECT_TRUE(hasSynonym(aMeanings[3], "menage"));
        EXPECT_TRUE(hasSynonym(aMeanings[12], "accommodate (generic term)"));
    }
    EXPECT_TRUE(rThes.queryMeanings(u"zzqxv", u"en", u"US").empty());
    EXPECT_TRUE(rThes.queryMeanings(u"", u"en", u"US").empty());
}

TEST(QlnThesaurus, ALocaleWithoutDataHasNoMeanings)
{
    QlnThesaurus& rThes = QlnThesaurus::System();
    struct Case
    {
        const char16_t* language;
        const char16_t* country;
    } const aCases[] = {
        {u"fo", u"FO"},       // no data installed
        {u"", u""},           // no locale
        {u"../th_en", u"US"}, // a tag that is no plain name never becomes a path
    };
    for (const Case& c : aCases)
    {
        EXPECT_FALSE(rThes.hasLocale(c.language, c.country));
        EXPECT_TRUE(rThes.queryMeanings(u"house", c.language, c.country).empty());
    }
}
