// The office's URI reference factory, created by service name as components create it.

#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/uri/XUriReference.hxx>
#include <com/tav/quor/uri/XUriReferenceFactory.hxx>

#include <gtest/gtest.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace uri = com::tav::quor::uri;
using rtl::OUString;

namespace
{
// Creates the URI reference factory from a real office context and checks its parse method against
// tables of texts. Each Parsed row gives a text and the parts expected from it, where a null
// pointer means the part is absent and an empty string means it is present but empty. The part
// overloads turn both the expected and the actual side into comparable strings, so that difference
// survives the comparison. A second table holds texts for which parse must return a null
// reference.
struct Parsed
{
    const char16_t* text;
    const char16_t* scheme;    // null: relative
    const char16_t* authority; // null: none
    const char16_t* path;
    const char16_t* query;    // null: none
    const char16_t* fragment; // null: none
};

// An optional part as the test writes it: "(none)" when absent.
OUString part(bool bHas, const OUString& rValue)
{
    return bHas ? rValue : OUString(u"(none)");
}
OUString part(const char16_t* p)
{
    return p ? OUString(p) : OUString(u"(none)");
}

class UriReferenceFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The context must exist first, as its service manager creates the factory. QUERY_THROW
        // turns a missing service or interface into an exception here, not a null reference in the
        // tests.
        m_xContext = office::createOfficeContext({});
        m_xFactory.set(m_xContext->getServiceManager()->createInstanceWithContext(
                           u"com.tav.quor.uri.UriReferenceFactory", m_xContext),
                       orv::QUERY_THROW);
    }
    void TearDown() override
    {
        // dispose belongs to XComponent, which the context is queried for; the fixture's
        // references are released later, when gtest destroys the fixture.
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<uri::XUriReferenceFactory> m_xFactory;
};
} // namespace

TEST_F(UriReferenceFactoryTest, SplitsReferencesIntoTheirParts)
{
    // clang-format off
    const Parsed aCases[] = {
        {u"vnd.tav.quor.script:Lib.Mod.Main?language=Basic&location=user",
         u"vnd.tav.quor.script", nullptr, u"Lib.Mod.Main", u"language=Basic&location=user", nullptr},
        {u"http://user@host:8080/a/b?x=1#top", u"http", u"user@host:8080", u"/a/b", u"x=1", u"top"},
        {u"file:///tmp/a%20b", u"file", u"", u"/tmp/a%20b", nullptr, nullptr},
        {u"mailto:someone@example.org", u"mailto", nullptr, u"someone@example.org", nullptr, nullptr},
        {u"a/b?#", nullptr, nullptr, u"a/b", u"", u""},
        {u"//host", nullptr, u"host", u"", nullptr, nullptr},
        {u"x:?q#f?g", u"x", nullptr, u"", u"q", u"f?g"},
        {u"", nullptr, nullptr, u"", nullptr, nullptr},
    };
    // clang-format on
    for (const Parsed& c : aCases)
    {
        orv::Reference<uri::XUriReference> xUri = m_xFactory->parse(c.text);
        ASSERT_TRUE(xUri.is()) << OUString(c.text);
        // Parsing must lose nothing: joining the parts again gives the input text, even for
        // "a/b?#" with its empty query and fragment.
        EXPECT_EQ(xUri->getUriReference(), OUString(c.text));
        EXPECT_EQ(xUri->isAbsolute(), c.scheme != nullptr) << OUString(c.text);
        // Both arguments are evaluated, so the getter is called even when the part is absent; its
        // value is then ignored.
        EXPECT_EQ(part(xUri->isAbsolute(), xUri->getScheme()), part(c.scheme)) << OUString(c.text);
        EXPECT_EQ(part(xUri->hasAuthority(), xUri->getAuthority()), part(c.authority))
            << OUString(c.text);
        EXPECT_EQ(xUri->getPath(), OUString(c.path)) << OUString(c.text);
        EXPECT_EQ(part(xUri->hasQuery(), xUri->getQuery()), part(c.query)) << OUString(c.text);
        EXPECT_EQ(part(xUri->hasFragment(), xUri->getFragment()), part(c.fragment))
            << OUString(c.text);
    }
}

TEST_F(UriReferenceFactoryTest, TextOutsideTheSyntaxIsNoReference)
{
    // The texts break different rules: a raw blank, cut or non-hexadecimal percent escapes,
    // schemes that start with a digit, are empty or hold an underscore, a character outside ASCII,
    // forbidden punctuation, and a second "#".
    for (const char16_t* pText :
         {u"vnd.tav.quor.script:with blank", u"x:%", u"x:%4", u"x:%zz", u"1x:y", u":y", u"a_b:c",
          u"x:\u00e9", u"x:<tag>", u"x:a\"b", u"x:a#b#c", u"x:\\path"})
        EXPECT_FALSE(m_xFactory->parse(pText).is()) << OUString(pText);
}
