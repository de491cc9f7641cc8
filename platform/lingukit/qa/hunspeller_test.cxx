/*
 * Tests spelling against the installed en_US dictionary and against spellers or locales that have
 * no data. Words go through isValid and spell side by side, since the two must agree: spell
 * returns null for exactly the words isValid accepts. systemSpeller makes a new checker for each
 * test, so dictionaries loaded in one are not carried to the next.
 */
#include <hunspeller.hxx>

#include <gtest/gtest.h>

namespace
{
const QlnLocale aEnUs{"en", "US"};

// Uses EXPECT because gtest's ASSERT macros cannot stand in a function that returns a value; a
// test that cannot go on without the dictionary asserts hasLocale again.
std::shared_ptr<QlnSpellChecker> systemSpeller()
{
    auto p = QlnSpellChecker::createDefault();
    // The real dictionary is the peer here: without it the test says so instead of passing.
    EXPECT_TRUE(p->hasLocale(aEnUs))
        << "no en_US hunspell dictionary in /usr/share/hunspell (install hunspell-en-us)";
    return p;
}
} // namespace

TEST(SpellChecker, JudgesWordsWithTheSystemDictionary)
{
    auto pSpeller = systemSpeller();
    ASSERT_TRUE(pSpeller->hasLocale(aEnUs));
    // The empty word counts as valid, and "hoüse" sends a character outside ASCII through encode.
    struct Case
    {
        const char* word;
        bool valid;
    } const aCases[] = {
        {"house", true},   {"presentation", true}, {"colour", false},
        {"color", true},   {"recieve", false},     {"Monday", true},
        {"slidde", false}, {"naive", true},        {"qwzxv", false},
        {"", true},        {"hoüse", false},
    };
    for (const Case& c : aCases)
    {
        rtl::OUString aWord = rtl::OUString::fromUtf8(c.word);
        EXPECT_EQ(pSpeller->isValid(aWord, aEnUs), c.valid) << c.word;
        EXPECT_EQ(pSpeller->spell(aWord, aEnUs) == nullptr, c.valid) << c.word;
    }
}

TEST(SpellChecker, ProposesAlternativesForAMisspeltWord)
{
    auto pSpeller = systemSpeller();
    auto pAlt = pSpeller->spell("recieve", aEnUs);
    ASSERT_TRUE(pAlt);
    EXPECT_EQ(pAlt->Word, rtl::OUString("recieve"));
    bool bFound = false;
    for (const rtl::OUString& s : pAlt->Alternatives)
        bFound = bFound || s == rtl::OUString("receive");
    EXPECT_TRUE(bFound);
}

TEST(SpellChecker, AMissingDictionaryMarksNothingAndDoesNotCrash)
{
    auto pSystem = systemSpeller();
    QlnSpellChecker aEmpty({"/nonexistent/quor-dictionaries"});
    // "xx_YY" is a well-formed stem with no files behind it, while the empty and the "../" tags
    // give an empty stem and never reach the file system.
    struct Case
    {
        QlnSpellChecker* speller;
        QlnLocale locale;
    } const aCases[] = {
        {&aEmpty, aEnUs},
        {pSystem.get(), {"xx", "YY"}},
        {pSystem.get(), {"", ""}},
        {pSystem.get(), {"../../etc/en", "US"}}, // never a path outside the dictionaries
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.locale.Language.toUtf8().getStr());
        EXPECT_FALSE(c.speller->hasLocale(c.locale));
        EXPECT_TRUE(c.speller->isValid("recieve", c.locale));
        EXPECT_FALSE(c.speller->spell("recieve", c.locale));
    }
}

TEST(SpellChecker, ListsTheLocalesOfItsDictionaries)
{
    auto pSystem = systemSpeller();
    bool bEnUs = false;
    // locales() goes by file names alone, so hasLocale checks that each listed pair really loads.
    for (const QlnLocale& r : pSystem->locales())
    {
        EXPECT_TRUE(pSystem->hasLocale(r)) << r.Language.toUtf8().getStr();
        bEnUs = bEnUs || (r.Language == rtl::OUString("en") && r.Country == rtl::OUString("US"));
    }
    EXPECT_TRUE(bEnUs);
    EXPECT_TRUE(QlnSpellChecker({"/nonexistent/quor-dictionaries"}).locales().empty());
}
