// Connection descriptors and component URLs: what they give and what they refuse.

#include <gtest/gtest.h>

#include <cppo/orvurl.hxx>

using cppo::OrvUrl;
using cppo::OrvUrlDescriptor;
using rtl::OUString;

namespace
{

// One lookup and its expected result. The key may be written in another case than in the
// descriptor text.
struct Parameter
{
    const char16_t* key;
    const char16_t* value;
};

struct WellFormed
{
    const char16_t* text;
    const char16_t* name;
    std::vector<Parameter> parameters;
};

// The message of the exception the text raises, or "(none)".
OUString messageOf(const OUString& rText, bool bUrl)
{
    // The object is built only for what its constructor throws and is discarded at once.
    try
    {
        if (bUrl)
            OrvUrl aUrl(rText);
        else
            OrvUrlDescriptor aDescriptor(rText);
    }
    catch (const rtl::MalformedUriException& e)
    {
        return e.getMessage();
    }
    // A text that was accepted gives this marker, so in the tables of refusals it fails with a
    // readable difference.
    return u"(none)";
}

} // namespace

// The table fixes how text is read. The kind keeps its case, while parameter names are found in
// any case, so "HOST=a" answers to "host" and "Host". Blanks around names and values are dropped.
// Only the first "=" separates, so "eq=a=b" gives "a=b". Escapes are decoded after splitting:
// "a%2Cb%3Bc%25" stays one value and reads "a,b;c%".
TEST(OrvUrlDescriptor, GivesKindAndParameters)
{
    // clang-format off
    const WellFormed cases[] = {
        {u"socket,host=localhost,port=2002", u"socket", {{u"host", u"localhost"}, {u"port", u"2002"}}},
        {u"pipe,name=office1",               u"pipe",   {{u"name", u"office1"}}},
        {u"vrp",                             u"vrp",    {}},
        {u"Socket,HOST=a",                   u"Socket", {{u"host", u"a"}, {u"Host", u"a"}}},
        {u"xyz,a=1, b=2",                    u"xyz",    {{u"a", u"1"}, {u"b", u"2"}}},
        {u" socket , port = 7 ",             u"socket", {{u"port", u"7"}}},
        {u"pipe,name=a%2Cb%3Bc%25",          u"pipe",   {{u"name", u"a,b;c%"}}},
        {u"pipe,name=%C3%A9t%C3%A9",         u"pipe",   {{u"name", u"\u00e9t\u00e9"}}},
        {u"pipe,name=\u00e9",                u"pipe",   {{u"name", u"\u00e9"}}},
        {u"x,empty=,eq=a=b",                 u"x",      {{u"empty", u""}, {u"eq", u"a=b"}}},
        {u"my-kind_2.0,k=v",                 u"my-kind_2.0", {{u"k", u"v"}}},
    };
    // clang-format on
    for (const WellFormed& c : cases)
    {
        OrvUrlDescriptor d(c.text);
        // The descriptor is given back exactly as written, with its blanks, case and escapes.
        EXPECT_EQ(d.getDescriptor(), OUString(c.text));
        EXPECT_EQ(d.getName(), OUString(c.name)) << OUString(c.text);
        for (const Parameter& p : c.parameters)
        {
            EXPECT_TRUE(d.hasParameter(p.key)) << OUString(c.text) << " " << OUString(p.key);
            EXPECT_EQ(d.getParameter(p.key), OUString(p.value)) << OUString(c.text);
        }
        // A missing parameter reads as an empty string, just like the one written as "empty=" in
        // the table. Only hasParameter tells the two apart.
        EXPECT_FALSE(d.hasParameter(u"missing"));
        EXPECT_EQ(d.getParameter(u"missing"), OUString());
    }
}

// Each row holds one mistake and the exact message for it. "port=1,PORT=2" counts as a duplicate
// because names ignore case. "%4" is cut short and "%zz" is not hexadecimal, while "%C3" is a
// correct escape whose byte alone is not complete UTF-8. A bare ";" is refused because it
// separates the parts of a component URL.
TEST(OrvUrlDescriptor, RefusesMalformedTextWithAReason)
{
    // clang-format off
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"",                    u"descriptor without a kind name: \"\""},
        {u",host=a",             u"descriptor without a kind name: \",host=a\""},
        {u"so cket",             u"invalid kind name \"so cket\""},
        {u"socket,",             u"parameter without \"=\": \"\""},
        {u"socket,host",         u"parameter without \"=\": \"host\""},
        {u"socket,=1",           u"invalid parameter name \"\""},
        {u"socket,ho st=1",      u"invalid parameter name \"ho st\""},
        {u"socket,port=1,PORT=2", u"parameter \"port\" given twice"},
        {u"pipe,name=a;b",       u"\";\" in the value of parameter \"name\" (write \"%3B\")"},
        {u"pipe,name=%4",        u"bad \"%\" escape in the value of parameter \"name\""},
        {u"pipe,name=%zz",       u"bad \"%\" escape in the value of parameter \"name\""},
        {u"pipe,name=%C3",       u"the value of parameter \"name\" is not UTF-8 text"},
        {u"pipe,name=a%00",      u"the value of parameter \"name\" is not UTF-8 text"},
    };
    // clang-format on
    for (const auto& [text, message] : cases)
        EXPECT_EQ(messageOf(text, false), OUString(message)) << OUString(text);
}

// The text after "orv:" is cut at the semicolons into connection, protocol and object name, and
// the first two are read as descriptors with parameters of their own.
TEST(OrvUrl, SplitsConnectionProtocolAndObjectName)
{
    OrvUrl url(u"orv:socket,host=localhost,port=2002;vrp;QuorOffice.ServiceManager");
    EXPECT_EQ(url.getConnection().getDescriptor(), OUString(u"socket,host=localhost,port=2002"));
    EXPECT_EQ(url.getConnection().getName(), OUString(u"socket"));
    EXPECT_EQ(url.getConnection().getParameter(u"port"), OUString(u"2002"));
    EXPECT_EQ(url.getProtocol().getDescriptor(), OUString(u"vrp"));
    EXPECT_EQ(url.getProtocol().getName(), OUString(u"vrp"));
    EXPECT_EQ(url.getObjectName(), OUString(u"QuorOffice.ServiceManager"));

    // The prefix is matched in any case, and "Negotiate=0" is found as "negotiate", so protocol
    // parameters follow the same rule as those of the connection.
    OrvUrl upper(u"ORV:pipe,name=p;vrp,Negotiate=0;QuorOffice.ComponentContext");
    EXPECT_EQ(upper.getConnection().getParameter(u"name"), OUString(u"p"));
    EXPECT_EQ(upper.getProtocol().getParameter(u"negotiate"), OUString(u"0"));
    EXPECT_EQ(upper.getObjectName(), OUString(u"QuorOffice.ComponentContext"));
}

// With fewer than three parts the URL as a whole is refused, whereas a final ";" yields a third
// part that is empty and has its own message. Further semicolons stay in the object name, so "a;b"
// is refused as a name. Mistakes inside a descriptor give the same message as the descriptor
// alone, as for the empty connection and the empty protocol.
TEST(OrvUrl, RefusesMalformedUrlsWithAReason)
{
    // clang-format off
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"socket,port=1;vrp;X",    u"not a component URL (no \"orv:\"): \"socket,port=1;vrp;X\""},
        {u"orv:socket,port=1",      u"a component URL needs a connection, a protocol and an object name: \"orv:socket,port=1\""},
        {u"orv:socket,port=1;vrp",  u"a component URL needs a connection, a protocol and an object name: \"orv:socket,port=1;vrp\""},
        {u"orv:socket,port=1;vrp;", u"component URL without an object name: \"orv:socket,port=1;vrp;\""},
        {u"orv:socket;vrp;a b",     u"invalid object name \"a b\""},
        {u"orv:socket;vrp;a;b",     u"invalid object name \"a;b\""},
        {u"orv:;vrp;X",             u"descriptor without a kind name: \"\""},
        {u"orv:socket;;X",          u"descriptor without a kind name: \"\""},
        {u"orv:socket,port;vrp;X",  u"parameter without \"=\": \"port\""},
    };
    // clang-format on
    for (const auto& [text, message] : cases)
        EXPECT_EQ(messageOf(text, true), OUString(message)) << OUString(text);
}
