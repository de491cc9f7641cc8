#include "../expandprovider.hxx"

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/ucb/IllegalIdentifierException.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <com/tav/quor/ucb/XContentIdentifier.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace ucb = com::tav::quor::ucb;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{

// Replaces "$NAME" by its value; remembers what it was given.
class FakeExpander : public cppo::WeakImplHelper<util::XMacroExpander>
{
public:
    OUString expandMacros(const OUString& rText) override
    {
        m_aSeen = rText;
        OUString aOut = rText;
        for (const auto& [name, value] : m_aMacros)
            aOut = aOut.replaceAll(name, value);
        return aOut;
    }
    std::map<OUString, OUString> m_aMacros{{OUString(u"$ROOT"), OUString(u"file:///opt/q")},
                                           {OUString(u"$NAME"), OUString(u"name")}};
    OUString m_aSeen;
};

class FakeContext : public cppo::WeakImplHelper<orv::XComponentContext>
{
public:
    explicit FakeContext(orv::Any aExpander) : m_aExpander(std::move(aExpander)) {}
    orv::Any getValueByName(const OUString& rName) override
    {
        return rName == u"/singletons/com.tav.quor.util.theMacroExpander" ? m_aExpander
                                                                          : orv::Any();
    }
    orv::Reference<lang::XMultiComponentFactory> getServiceManager() override { return {}; }

private:
    orv::Any m_aExpander;
};

class Identifier : public cppo::WeakImplHelper<ucb::XContentIdentifier>
{
public:
    explicit Identifier(OUString aURL) : m_aURL(std::move(aURL)) {}
    OUString getContentIdentifier() override { return m_aURL; }
    OUString getContentProviderScheme() override { return OUString(u"vnd.tav.quor.expand"); }

private:
    OUString m_aURL;
};

orv::Reference<ucb::XContentIdentifier> id(const char16_t* pURL)
{
    return new Identifier(OUString(pURL));
}

class ExpandProviderTest : public ::testing::Test
{
protected:
    ExpandProviderTest()
        : m_pExpander(new FakeExpander), m_xExpander(m_pExpander),
          m_pProvider(new expand_provider::ExpandContentProviderImpl(
              new FakeContext(orv::makeAny(m_xExpander)))),
          m_xProvider(static_cast<ucb::XContentProvider*>(m_pProvider))
    {
    }
    FakeExpander* m_pExpander;
    orv::Reference<util::XMacroExpander> m_xExpander;
    expand_provider::ExpandContentProviderImpl* m_pProvider;
    orv::Reference<ucb::XContentProvider> m_xProvider;
};

TEST_F(ExpandProviderTest, QueryContentDecodesAndExpandsBeforeAskingTheBroker)
{
    struct Case
    {
        const char16_t* url;
        const char16_t* seen; // what the expander is handed
        const char16_t* made; // the identifier of the content made, or null for none
    };
    const Case aCases[] = {
        {u"vnd.tav.quor.expand:%24NAME/x", u"$NAME/x", nullptr},
        {u"vnd.tav.quor.expand:%24ROOT/a%20b", u"$ROOT/a b", u"file:///opt/q/a b"},
        {u"vnd.tav.quor.expand:$ROOT/%C3%A9%E2%82%AC", u"$ROOT/\u00e9\u20ac",
         u"file:///opt/q/\u00e9\u20ac"},
        {u"vnd.tav.quor.expand:$ROOT/%F0%9F%98%80", u"$ROOT/\U0001F600",
         u"file:///opt/q/\U0001F600"},
        // Escapes forming no UTF-8 character are kept as written; the file URL they make is then
        // malformed, and the broker makes no content for it.
        {u"vnd.tav.quor.expand:$ROOT/%FF%C3x%2", u"$ROOT/%FF%C3x%2", nullptr},
        {u"vnd.tav.quor.expand:", u"", nullptr},
        {u"vnd.tav.quor.expand:http://host/x", u"http://host/x", nullptr},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(OUString(c.url).toUtf8().getStr());
        m_pExpander->m_aSeen = OUString(u"<not called>");
        const orv::Reference<ucb::XContent> xContent = m_xProvider->queryContent(id(c.url));
        EXPECT_EQ(OUString(c.seen), m_pExpander->m_aSeen);
        if (!c.made)
        {
            EXPECT_FALSE(xContent.is());
            continue;
        }
        ASSERT_TRUE(xContent.is());
        EXPECT_EQ(OUString(c.made), xContent->getIdentifier()->getContentIdentifier());
    }
}

TEST_F(ExpandProviderTest, WrongSchemeIsAnIllegalIdentifier)
{
    for (const char16_t* pURL :
         {u"VND.TAV.QUOR.EXPAND:$ROOT/x", u"file:///tmp/x", u"vnd.tav.quor.expan", u""})
    {
        SCOPED_TRACE(OUString(pURL).toUtf8().getStr());
        try
        {
            m_xProvider->queryContent(id(pURL));
            FAIL() << "no exception";
        }
        catch (const ucb::IllegalIdentifierException& e)
        {
            EXPECT_EQ(OUString(u"expected protocol vnd.tav.quor.expand!"), e.Message);
            EXPECT_EQ(orv::Reference<orv::XInterface>(m_xProvider, orv::QUERY), e.Context);
        }
    }
}

TEST_F(ExpandProviderTest, CompareUsesExpandedFormAndCodeUnitOrder)
{
    struct Case
    {
        const char16_t* a;
        const char16_t* b;
        int sign;
    };
    const Case aCases[] = {
        {u"vnd.tav.quor.expand:$ROOT/x", u"vnd.tav.quor.expand:file:///opt/q/x", 0},
        {u"vnd.tav.quor.expand:%24ROOT/x", u"vnd.tav.quor.expand:$ROOT/%78", 0},
        {u"vnd.tav.quor.expand:a", u"vnd.tav.quor.expand:b", -1},
        {u"vnd.tav.quor.expand:b", u"vnd.tav.quor.expand:a", 1},
        {u"vnd.tav.quor.expand:a", u"vnd.tav.quor.expand:ab", -1},
        // By code units U+FF21 sorts after a surrogate pair (by code points it would not).
        {u"vnd.tav.quor.expand:%EF%BC%A1", u"vnd.tav.quor.expand:%F0%9F%98%80", 1},
        {u"vnd.tav.quor.expand:%F0%9F%98%80", u"vnd.tav.quor.expand:%EF%BC%A1", -1},
        {u"vnd.tav.quor.expand:Z", u"vnd.tav.quor.expand:a", -1},
        // Another scheme on either side: -1 both ways.
        {u"file:///x", u"vnd.tav.quor.expand:x", -1},
        {u"vnd.tav.quor.expand:x", u"file:///x", -1},
        {u"file:///x", u"file:///x", -1},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(OUString(c.a).toUtf8().getStr());
        const sal_Int32 n = m_xProvider->compareContentIds(id(c.a), id(c.b));
        EXPECT_EQ(c.sign, (n > 0) - (n < 0));
    }
}

TEST(ExpandProviderConstruction, MissingMacroExpanderFails)
{
    const orv::Reference<orv::XInterface> xNotAnExpander(
        static_cast<cppo::OWeakObject*>(new Identifier(OUString(u"x"))));
    for (const orv::Any& aValue :
         {orv::Any(), orv::makeAny(OUString(u"text")), orv::makeAny(xNotAnExpander)})
    {
        const orv::Reference<orv::XComponentContext> xContext(new FakeContext(aValue));
        try
        {
            expand_provider::CreateExpandContentProviderInstance(xContext);
            FAIL() << "provider made without a macro expander";
        }
        catch (const orv::RuntimeException& e)
        {
            EXPECT_NE(-1, e.Message.indexOf(OUString(u"com.tav.quor.util.XMacroExpander")))
                << e.Message;
        }
    }
}

TEST_F(ExpandProviderTest, ServiceInfo)
{
    const orv::Reference<lang::XServiceInfo> xInfo(m_xProvider, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    EXPECT_EQ(OUString(u"com.tav.quor.comp.ucb.ExpandContentProvider"),
              xInfo->getImplementationName());
    const orv::Sequence<OUString> aNames = xInfo->getSupportedServiceNames();
    ASSERT_EQ(2, aNames.getLength());
    EXPECT_EQ(OUString(u"com.tav.quor.ucb.ExpandContentProvider"), aNames[0]);
    EXPECT_EQ(OUString(u"com.tav.quor.ucb.ContentProvider"), aNames[1]);
    EXPECT_TRUE(xInfo->supportsService(OUString(u"com.tav.quor.ucb.ContentProvider")));
    EXPECT_TRUE(xInfo->supportsService(OUString(u"com.tav.quor.ucb.ExpandContentProvider")));
    EXPECT_FALSE(xInfo->supportsService(OUString(u"com.tav.quor.ucb.contentprovider")));
    EXPECT_FALSE(xInfo->supportsService(OUString(u"com.tav.quor.comp.ucb.ExpandContentProvider")));
}

TEST_F(ExpandProviderTest, DisposedProviderRefusesEveryCall)
{
    const orv::Reference<lang::XServiceInfo> xInfo(m_xProvider, orv::QUERY);
    const orv::Reference<lang::XComponent> xComponent(m_xProvider, orv::QUERY);
    ASSERT_TRUE(xComponent.is());
    xComponent->dispose();
    const auto expectDisposed = [&](const char* pWhat, const auto& call)
    {
        SCOPED_TRACE(pWhat);
        try
        {
            call();
            FAIL() << "no exception";
        }
        catch (const lang::DisposedException& e)
        {
            EXPECT_EQ(OUString(u"expand content provider instance has already been disposed!"),
                      e.Message);
            EXPECT_EQ(orv::Reference<orv::XInterface>(m_xProvider, orv::QUERY), e.Context);
        }
    };
    expectDisposed("name", [&] { xInfo->getImplementationName(); });
    expectDisposed("services", [&] { xInfo->getSupportedServiceNames(); });
    expectDisposed("supports", [&] { xInfo->supportsService(OUString(u"x")); });
    expectDisposed("query", [&] { m_xProvider->queryContent(id(u"vnd.tav.quor.expand:x")); });
    expectDisposed("compare", [&] { m_xProvider->compareContentIds(id(u"file:"), id(u"x")); });
}

} // namespace
