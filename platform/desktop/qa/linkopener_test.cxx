// The links a document asks the desktop to open, by scheme: documents, the links of other
// programs, places in the document and everything else refused; and an external link without
// the system shell execute service fails, saying so, instead of running anything else.
#include <linkopener.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
using desktop::LinkKind;
using rtl::OUString;

std::string utf8(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}
} // namespace

TEST(LinkOpener, ALinkIsOpenedByItsSchemeAloneAndAnUnknownSchemeIsRefused)
{
    const OUString aReferer(u"file:///home/a/talks/talk.odp");
    struct
    {
        const char16_t* pURL;
        LinkKind eKind;
        const char* pResolved;
    } const aCases[] = {
        {u"https://example.org/a?b=1;c=2", LinkKind::External, "https://example.org/a?b=1;c=2"},
        {u"HTTP://example.org/", LinkKind::External, "HTTP://example.org/"},
        {u"ftp://example.org/f", LinkKind::External, "ftp://example.org/f"},
        {u"mailto:a@example.org", LinkKind::External, "mailto:a@example.org"},
        {u"file:///tmp/other.odp", LinkKind::Document, "file:///tmp/other.odp"},
        {u"notes.odp", LinkKind::Document, "file:///home/a/talks/notes.odp"},
        {u"/tmp/x.odp", LinkKind::Document, "file:///tmp/x.odp"},
        {u"#Slide 2", LinkKind::InDocument, "#Slide 2"},
        {u"  ", LinkKind::None, ""},
        // What would run something, reach the office's insides or the shell: refused.
        {u"javascript:alert(1)", LinkKind::Refused, "javascript:alert(1)"},
        {u"macro:///Standard.Module1.Main", LinkKind::Refused, "macro:///Standard.Module1.Main"},
        {u"vnd.quor.script:x", LinkKind::Refused, "vnd.quor.script:x"},
        {u"private:factory/qbrevant", LinkKind::Refused, "private:factory/qbrevant"},
        {u"data:text/html,x", LinkKind::Refused, "data:text/html,x"},
        {u"$(rm -rf ~):x", LinkKind::Refused, "$(rm -rf ~):x"},
    };
    for (const auto& c : aCases)
    {
        const desktop::LinkTarget aLink = desktop::ClassifyLink(OUString(c.pURL), aReferer);
        EXPECT_EQ(c.eKind, aLink.eKind) << utf8(OUString(c.pURL));
        EXPECT_EQ(c.pResolved, utf8(aLink.aURL)) << utf8(OUString(c.pURL));
    }
    // A relative link in a document without a file has nothing to stand beside.
    EXPECT_EQ(LinkKind::Refused, desktop::ClassifyLink(OUString(u"notes.odp"), OUString()).eKind);
}

TEST(LinkOpener, WithoutTheSystemShellExecuteAnExternalLinkIsNotOpened)
{
    EXPECT_FALSE(desktop::OpenExternalLink({}, OUString(u"https://example.org/")));
}
