#include <utilkit/collator.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using rtl::OUString;

namespace
{
namespace collatortest
{
com::tav::quor::lang::Locale localeOf(const char* pLang, const char* pCountry)
{
    com::tav::quor::lang::Locale a;
    a.Language = OUString::createFromAscii(pLang);
    a.Country = OUString::createFromAscii(pCountry);
    return a;
}

struct Case
{
    const char* language;
    const char* country;
    const char16_t* left;
    const char16_t* right;
    sal_Int32 result;
};

TEST(CollatorWrapper, ComparesInTheOrderOfTheLocale)
{
    const Case aCases[] = {
        // Letters before case: code units would put every capital first.
        {"en", "US", u"apple", u"Banana", -1},
        {"en", "US", u"Banana", u"cherry", -1},
        {"en", "US", u"zebra", u"Apple", 1},
        // Lower case before upper case where the letters are the same.
        {"en", "US", u"a", u"A", -1},
        {"en", "US", u"Orders", u"Orders", 0},
        {"en", "US", u"", u"a", -1},
        // A German umlaut sorts with its base letter, a Swedish one after z.
        {"de", "DE", u"\u00c4pfel", u"Birne", -1},
        {"de", "DE", u"Apfel", u"\u00c4pfel", -1},
        {"sv", "SE", u"\u00e4pple", u"zon", 1},
        // Digits are compared as characters, not as numbers.
        {"en", "US", u"table10", u"table9", -1},
        // A locale ICU does not know sorts by the root collation.
        {"xx", "", u"apple", u"Banana", -1},
    };
    for (const Case& c : aCases)
    {
        utl::CollatorWrapper aCollator(localeOf(c.language, c.country));
        ASSERT_TRUE(aCollator.isValid()) << c.language;
        EXPECT_EQ(aCollator.compareString(OUString(c.left), OUString(c.right)), c.result)
            << c.language << " " << OUString(c.left) << " : " << OUString(c.right);
        EXPECT_EQ(aCollator.compareString(OUString(c.right), OUString(c.left)), -c.result)
            << c.language << " " << OUString(c.right) << " : " << OUString(c.left);
    }
}

TEST(CollatorWrapper, SortsAListAsADictionaryDoes)
{
    utl::CollatorWrapper aCollator(localeOf("de", "DE"));
    std::vector<OUString> aNames = {u"Zahlungen", u"kunden",       u"\u00c4nderungen",
                                    u"Artikel",   u"bestellungen", u"Kunden"};
    std::sort(aNames.begin(), aNames.end(),
              [&](const OUString& a, const OUString& b)
              { return aCollator.compareString(a, b) < 0; });
    const std::vector<OUString> aExpected = {u"\u00c4nderungen", u"Artikel", u"bestellungen",
                                             u"kunden",          u"Kunden",  u"Zahlungen"};
    EXPECT_EQ(aNames, aExpected);
}

} // namespace collatortest
} // namespace
