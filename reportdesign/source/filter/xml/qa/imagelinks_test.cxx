// Image links made relative to the document and back, and the office's path variables in them.

#include <gtest/gtest.h>

#include "../xmlUrls.hxx"

#include <itemstore/pathoptions.hxx>

namespace
{
using namespace rptxml;
using rtl::OUString;

// Every row runs both ways: relativeReference turns the link into what the document would store,
// and absoluteReference with the same base must give the link back. A function that loses part of
// a link therefore fails in the second check even if the first passes.
TEST(ReportImageLinks, LinksAreMadeRelativeToTheDocumentAndBack)
{
    struct Case
    {
        const char* what;
        const char16_t* pURL;
        const char16_t* pBase;
        const char16_t* pRelative;
        const char16_t* pAbsolute; // null: the link itself
    };
    // The relative form is counted from the base's folder, not from its file name: from /home/a/b/
    // two steps up reach /home/, hence "../../pic.png". A link with another scheme or host, or an
    // empty base, stays whole. "./c:d.png" needs its "./" because "c:" at the start would read as
    // a scheme.
    const Case aCases[] = {
        {"beside the document", u"file:///home/a/pic.png", u"file:///home/a/report.lrp", u"pic.png",
         nullptr},
        {"in a folder below", u"file:///home/a/img/pic.png", u"file:///home/a/report.lrp",
         u"img/pic.png", nullptr},
        {"in a folder above", u"file:///home/pic.png", u"file:///home/a/b/report.lrp",
         u"../../pic.png", nullptr},
        {"with query and fragment", u"file:///home/a/pic.png?x=1#f", u"file:///home/a/r.lrp",
         u"pic.png?x=1#f", nullptr},
        {"another scheme", u"https://example.org/pic.png", u"file:///home/a/report.lrp",
         u"https://example.org/pic.png", nullptr},
        {"another host", u"http://b.org/pic.png", u"http://a.org/report.lrp",
         u"http://b.org/pic.png", nullptr},
        {"no document", u"file:///home/a/pic.png", u"", u"file:///home/a/pic.png", nullptr},
        {"already relative", u"pic.png", u"file:///home/a/report.lrp", u"pic.png",
         u"file:///home/a/pic.png"},
        {"a colon in the name", u"file:///home/a/c:d.png", u"file:///home/a/r.lrp", u"./c:d.png",
         nullptr},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        const OUString aRelative = relativeReference(c.pURL, c.pBase);
        EXPECT_EQ(OUString(c.pRelative), aRelative);
        // The "already relative" row sets pAbsolute because its link comes back resolved and not
        // as it went in.
        EXPECT_EQ(OUString(c.pAbsolute ? c.pAbsolute : c.pURL),
                  absoluteReference(aRelative, c.pBase));
    }
    // resolution as RFC 3986 gives it
    const OUString aBase = u"http://a/b/c/d;p?q";
    EXPECT_EQ(OUString(u"http://a/b/c/g"), absoluteReference(u"g", aBase));
    EXPECT_EQ(OUString(u"http://a/g"), absoluteReference(u"/g", aBase));
    EXPECT_EQ(OUString(u"http://g"), absoluteReference(u"//g", aBase));
    EXPECT_EQ(OUString(u"http://a/b/c/d;p?y"), absoluteReference(u"?y", aBase));
    EXPECT_EQ(OUString(u"http://a/b/c/d;p?q#s"), absoluteReference(u"#s", aBase));
    EXPECT_EQ(OUString(u"http://a/b/"), absoluteReference(u"..", aBase));
    // The base has two folders to leave, b and c; the steps beyond the root are dropped and do not
    // fail.
    EXPECT_EQ(OUString(u"http://a/g"), absoluteReference(u"../../../../g", aBase));
    EXPECT_EQ(OUString(), absoluteReference(u"", aBase)); // no link stays no link
}

TEST(ReportImageLinks, PathVariablesAreReplacedOrTheLinkIsDropped)
{
    // The value of home depends on where the test runs, so the expected path is built from the
    // same options the substitution is to use.
    const OUString aHome = QvtPathOptions().GetVariable(u"home");
    ASSERT_FALSE(aHome.isEmpty());
    EXPECT_EQ(aHome + u"/pic.png", substitutePathVariables(u"$(home)/pic.png"));
    EXPECT_EQ(OUString(u"pic.png"), substitutePathVariables(u"pic.png"));
    // a variable nobody knows, or one left open, names no path
    EXPECT_EQ(OUString(), substitutePathVariables(u"$(nosuchvariable)/pic.png"));
    EXPECT_EQ(OUString(), substitutePathVariables(u"$(home/pic.png"));
}

} // namespace
