// The spell checker and the dictionary list as the office offers them by name, and the
// linguistic manager over them.
#include <officefixture.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/linguistic2/DictionaryType.hxx>
#include <com/tav/quor/linguistic2/SpellFailure.hxx>
#include <com/tav/quor/linguistic2/XSpellAlternatives.hxx>
#include <lingukit/lingumgr.hxx>
#include <office/context.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace linguistic2 = com::tav::quor::linguistic2;
using rtl::OUString;

const lang::Locale aEnUs(u"en", u"US", u"");
const lang::Locale aEnGb(u"en", u"GB", u"");
const lang::Locale aDeDe(u"de", u"DE", u"");
// As a dictionary's locale, its empty language applies to every word; as a word's locale, it finds
// no spelling data.
const lang::Locale aAnyLanguage;

// Starts an office with the linguistic services library for each test and holds the speller and
// the list that QlnLinguMgr finds there.
class LinguServices : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        // An ASSERT failing inside StartOffice would return from that function only; the wrapper
        // makes SetUp stop too.
        ASSERT_NO_FATAL_FAILURE(StartOffice({OUString(u"liblingusvc.so")}));
        // The context has to be set before the first QlnLinguMgr call: without one the getters
        // return null, as the last test here shows.
        office::setProcessComponentContext(m_xContext);
        m_xSpeller = QlnLinguMgr::GetSpellChecker();
        ASSERT_TRUE(m_xSpeller.is()) << "the office offers no spell checker";
        ASSERT_TRUE(m_xSpeller->hasLocale(aEnUs))
            << "no en_US hunspell dictionary in /usr/share/hunspell (install hunspell-en-us)";
        m_xList = QlnLinguMgr::GetDictionaryList();
        ASSERT_TRUE(m_xList.is());
    }
    void TearDown() override
    {
        // The references are dropped while the office is still up, and the process context is
        // emptied before the base class takes the office down. gtest runs TearDown after a fatal
        // failure in SetUp as well, so either reference may still be null here.
        m_xSpeller.clear();
        m_xList.clear();
        office::setProcessComponentContext({});
        OfficeFixture::TearDown();
    }
    // Creates a dictionary and puts it in the list. Both steps are needed, because
    // createDictionary alone leaves the new dictionary unlisted and so without effect on spelling.
    orv::Reference<linguistic2::XDictionary>
    AddDictionary(const char* pName, const lang::Locale& rLocale, linguistic2::DictionaryType eType)
    {
        auto xDic = m_xList->createDictionary(OUString::fromUtf8(pName), rLocale, eType, "");
        EXPECT_TRUE(m_xList->addDictionary(xDic));
        return xDic;
    }
    // Asks whatever m_xSpeller holds at the time of the call, so a test that replaces the speller
    // is judged by the new one.
    bool Valid(const char* pWord, const lang::Locale& rLocale = aEnUs)
    {
        return m_xSpeller->isValid(OUString::fromUtf8(pWord), rLocale, {});
    }

    orv::Reference<linguistic2::XSpellChecker> m_xSpeller;
    orv::Reference<linguistic2::XDictionaryList> m_xList;
};

TEST_F(LinguServices, TheOfficeHandsOutOneSpellCheckerAndOneDictionaryList)
{
    EXPECT_EQ(QlnLinguMgr::GetSpellChecker(), m_xSpeller);
    EXPECT_EQ(QlnLinguMgr::GetDictionaryList(), m_xList);
    // Creating the service by name must give the existing object and not a second, empty list
    // whose words the speller would never see.
    orv::Reference<linguistic2::XDictionaryList> xByService(
        ServiceFactory()->createInstance(u"com.tav.quor.linguistic2.DictionaryList"), orv::QUERY);
    EXPECT_EQ(xByService, m_xList) << "the service and the singleton are one list";
    orv::Reference<lang::XServiceInfo> xInfo(m_xSpeller, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.linguistic2.SpellChecker"));

    bool bEnUs = false;
    for (const lang::Locale& r : m_xSpeller->getLocales())
        bEnUs = bEnUs || (r.Language == aEnUs.Language && r.Country == aEnUs.Country);
    EXPECT_TRUE(bEnUs);
}

TEST_F(LinguServices, SpellsWithTheSystemDictionaryAndProposesAlternatives)
{
    EXPECT_TRUE(Valid("presentation"));
    EXPECT_TRUE(Valid(""));
    EXPECT_TRUE(Valid("recieve", aAnyLanguage)) << "a locale without data marks nothing";
    // A null result is how spell reports a word that is right.
    EXPECT_FALSE(m_xSpeller->spell("house", aEnUs, {}).is());
    auto xAlt = m_xSpeller->spell("recieve", aEnUs, {});
    ASSERT_TRUE(xAlt.is());
    EXPECT_EQ(xAlt->getWord(), OUString("recieve"));
    EXPECT_EQ(xAlt->getLocale().Country, OUString("US"));
    EXPECT_EQ(xAlt->getFailureType(), linguistic2::SpellFailure::SPELLING_ERROR);
    // The count is a method of its own, so it is checked against the length of the sequence.
    const auto aProposals = xAlt->getAlternatives();
    EXPECT_EQ(xAlt->getAlternativesCount(), aProposals.getLength());
    bool bFound = false;
    for (const OUString& s : aProposals)
        bFound = bFound || s == OUString("receive");
    EXPECT_TRUE(bFound);
}

TEST_F(LinguServices, TheIgnoreListIsOneDictionaryOfTheListForEveryLanguage)
{
    auto xIgnore = QlnLinguMgr::GetIgnoreAllList();
    ASSERT_TRUE(xIgnore.is());
    EXPECT_EQ(QlnLinguMgr::GetIgnoreAllList(), xIgnore) << "made once";
    EXPECT_EQ(m_xList->getDictionaryByName("IgnoreAllList"), xIgnore);
    // Two calls for the ignore list have been made by now; a count of 1 shows that the second did
    // not list another.
    EXPECT_EQ(m_xList->getCount(), 1);
    EXPECT_EQ(xIgnore->getDictionaryType(), linguistic2::DictionaryType_POSITIVE);
    EXPECT_TRUE(xIgnore->isActive());

    // The word must be unknown to hunspell at first, or its acceptance after add would prove
    // nothing.
    ASSERT_FALSE(Valid("qwzxv"));
    EXPECT_TRUE(xIgnore->add("qwzxv", false, ""));
    EXPECT_FALSE(xIgnore->add("qwzxv", false, "")) << "a word is in a dictionary once";
    EXPECT_TRUE(Valid("qwzxv"));
    EXPECT_TRUE(Valid("qwzxv", aEnGb));
    EXPECT_TRUE(Valid("qwzxv", aAnyLanguage));
    EXPECT_FALSE(m_xSpeller->spell("qwzxv", aEnUs, {}).is());
    EXPECT_FALSE(Valid("Qwzxv")) << "entries match as written";

    // The list outlives the speller that consulted it: a new speller sees the same words.
    m_xSpeller.clear();
    m_xSpeller = QlnLinguMgr::GetSpellChecker();
    EXPECT_TRUE(Valid("qwzxv"));

    EXPECT_TRUE(xIgnore->remove("qwzxv"));
    EXPECT_FALSE(xIgnore->remove("qwzxv"));
    // The verdict falls back to hunspell as soon as the entry is gone, so the speller may not
    // remember earlier answers.
    EXPECT_FALSE(Valid("qwzxv"));
}

TEST_F(LinguServices, DictionariesCountByTypeLocaleAndActivity)
{
    // The five dictionaries cover each reach of a locale: language with country, language alone,
    // and no language at all. They also cover the three types, and their order here is the order
    // in which they are searched.
    auto xUs = AddDictionary("us", aEnUs, linguistic2::DictionaryType_POSITIVE);
    auto xEnglish = AddDictionary("english", lang::Locale(u"en", u"", u""),
                                  linguistic2::DictionaryType_POSITIVE);
    auto xRefused = AddDictionary("refused", aAnyLanguage, linguistic2::DictionaryType_NEGATIVE);
    auto xRefusedGb = AddDictionary("gb", aEnGb, linguistic2::DictionaryType_NEGATIVE);
    auto xMixed = AddDictionary("mixed", aDeDe, linguistic2::DictionaryType_MIXED);

    // bAdded is what add must return. A positive dictionary refuses a negative word, a negative
    // one refuses a positive word, a mixed one takes both, and the empty word is refused even
    // where the sign fits.
    struct Entry
    {
        orv::Reference<linguistic2::XDictionary> xDic;
        const char* pWord;
        bool bNegative;
        bool bAdded;
    } const aEntries[] = {
        {xUs, "Quorix", false, true},
        {xUs, "Nope", true, false}, // type mismatch
        {xEnglish, "Slidix", false, true},
        {xRefused, "deck", true, true},
        {xRefused, "colour", false, false},
        {xRefusedGb, "house", true, true},
        {xMixed, "Foliantix", false, true},
        {xMixed, "Hausx", true, true},
        {xUs, "", false, false},
    };
    // Negative entries carry "slides" as replacement text, which spell has to give back further
    // down.
    for (const Entry& e : aEntries)
        EXPECT_EQ(e.xDic->add(OUString::fromUtf8(e.pWord), e.bNegative,
                              e.bNegative ? OUString(u"slides") : OUString()),
                  e.bAdded)
            << e.pWord;
    // Only "Quorix" got into xUs, since "Nope" and the empty word were refused; xMixed kept both
    // of its words.
    EXPECT_EQ(xUs->getCount(), 1);
    EXPECT_EQ(xMixed->getEntries().getLength(), 2);

    // Debian installs en_US only: other locales have no spelling data and mark nothing.
    struct Case
    {
        const char* pWord;
        lang::Locale aLocale;
        bool bValid;
    } const aCases[] = {
        {"Quorix", aEnUs, true},     {"Slidix", aEnUs, true}, // its locale; its language
        {"house", aEnGb, false},     {"house", aEnUs, true},  // the dictionary's country only
        {"deck", aEnUs, false},      {"deck", aDeDe, false},  // negative: every language
        {"colour", aEnUs, false},                             // hunspell still judges
        {"Foliantix", aEnUs, false},                          // the German words count not
        {"Hausx", aDeDe, false},                              // refused without spelling data
    };
    // Dictionaries are asked before hunspell. "house" in en_GB meets the negative entry of "gb"
    // and is refused; in en_US that dictionary does not apply, so hunspell accepts the word.
    // "Hausx" is refused in de_DE by the entry alone, although no German data is there to judge
    // it.
    for (const Case& c : aCases)
        EXPECT_EQ(Valid(c.pWord, c.aLocale), c.bValid)
            << c.pWord << " " << c.aLocale.Language.toUtf8().getStr() << "-"
            << c.aLocale.Country.toUtf8().getStr();

    // For a word refused by a dictionary, the failure type tells it from a misspelling, and the
    // entry's replacement text is the single proposal.
    auto xAlt = m_xSpeller->spell("deck", aEnUs, {});
    ASSERT_TRUE(xAlt.is());
    EXPECT_EQ(xAlt->getFailureType(), linguistic2::SpellFailure::IS_NEGATIVE_WORD);
    ASSERT_EQ(xAlt->getAlternatives().getLength(), 1);
    EXPECT_EQ(xAlt->getAlternatives()[0], OUString("slides"));

    // A negative entry wins over a positive one; an inactive or removed dictionary counts not.
    EXPECT_TRUE(xUs->add("deck", false, ""));
    // xUs was listed before xRefused, so the search meets the positive "deck" first and must still
    // go on to the negative one.
    EXPECT_FALSE(Valid("deck"));
    xRefused->setActive(false);
    EXPECT_TRUE(Valid("deck"));
    EXPECT_TRUE(m_xList->removeDictionary(xUs));
    EXPECT_FALSE(m_xList->removeDictionary(xUs));
    // With xUs out of the list, "Quorix" is left to hunspell, which does not know it.
    EXPECT_FALSE(Valid("Quorix"));
    // Removal only takes the dictionary out of the list; the object lives on through xUs and keeps
    // its words until they are cleared.
    xUs->clear();
    EXPECT_EQ(xUs->getCount(), 0);
}

TEST_F(LinguServices, TheListRefusesWhatItCannotKeep)
{
    auto xDic = AddDictionary("mine", aEnUs, linguistic2::DictionaryType_POSITIVE);
    EXPECT_FALSE(m_xList->addDictionary(xDic)) << "the same dictionary twice";
    // Another object with another locale, so the name is the only thing that can get it refused.
    auto xNamesake =
        m_xList->createDictionary("mine", aEnGb, linguistic2::DictionaryType_POSITIVE, "");
    EXPECT_FALSE(m_xList->addDictionary(xNamesake)) << "a second dictionary of that name";
    EXPECT_FALSE(m_xList->addDictionary({}));
    // None of the three refused calls, the null one included, may have changed the list.
    EXPECT_EQ(m_xList->getCount(), 1);
    EXPECT_FALSE(m_xList->getDictionaryByName("other").is());

    // Dictionaries live in memory: a file would silently never be written, so none is taken.
    EXPECT_THROW(m_xList->createDictionary("filed", aEnUs, linguistic2::DictionaryType_POSITIVE,
                                           "file:///tmp/words.dic"),
                 lang::IllegalArgumentException);
    EXPECT_THROW(m_xList->createDictionary("", aEnUs, linguistic2::DictionaryType_POSITIVE, ""),
                 lang::IllegalArgumentException);
}

TEST(LinguMgr, AnOfficeWithoutTheServicesGivesNone)
{
    // This test has no fixture and starts no office. The context belongs to the whole process, so
    // it is emptied here rather than taken to be empty.
    office::setProcessComponentContext({});
    EXPECT_FALSE(QlnLinguMgr::GetSpellChecker().is());
    EXPECT_FALSE(QlnLinguMgr::GetDictionaryList().is());
    EXPECT_FALSE(QlnLinguMgr::GetIgnoreAllList().is());
}
} // namespace
