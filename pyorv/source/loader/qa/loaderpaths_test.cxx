// The module path the loader puts into "PYTHONPATH" before it starts the interpreter.

#include "../loaderpaths.hxx"

#include <gtest/gtest.h>

namespace
{
// One row of the table: the URL list and the old variable value given to extendedPythonPath, and
// the value expected back.
struct Case
{
    const char16_t* urls;
    const char* old; // null: not set
    const char* expected;
};

// Results are compared as whole strings, so a stray leading, trailing or doubled ":" fails just as
// a wrong path does. The "http" row shows that a skipped first URL leaves no separator before
// "/opt/a".
TEST(LoaderPaths, NewPathsComeFirstWithoutEmptyEntries)
{
    // clang-format off
    const Case aCases[] = {
        {u"file:///opt/a file:///opt/b", "/usr/lib/py",  "/opt/a:/opt/b:/usr/lib/py"},
        {u"file:///opt/a file:///opt/b", nullptr,        "/opt/a:/opt/b"},
        {u"file:///opt/a file:///opt/b", "",             "/opt/a:/opt/b"},
        {u"file:///opt/a",               "/x:/y",        "/opt/a:/x:/y"},
        {u"file:///opt/a  file:///opt/b ", nullptr,      "/opt/a:/opt/b"},    // blanks run together
        {u"file:///opt/with%20blank",    nullptr,        "/opt/with blank"},  // escapes decoded
        {u"file:///opt/%C3%A9t%C3%A9",   nullptr,        "/opt/\xc3\xa9t\xc3\xa9"},
        {u"http://host/lib file:///opt/a", "/old",       "/opt/a:/old"},      // no local file
        {u"relative/dir",                "/old",         "/old"},
        {u"",                            "/old",         "/old"},
    };
    // clang-format on
    for (const Case& c : aCases)
        EXPECT_EQ(pyorv_loader::extendedPythonPath(c.urls, RTL_TEXTENCODING_UTF8, c.old),
                  c.expected)
            << rtl::OUString(c.urls);
}

// The escapes decode to U+20AC, which ISO 8859-1 lacks, so systemPathOf returns nothing and the
// loop goes on to the next URL.
TEST(LoaderPaths, APathTheEncodingCannotHoldIsLeftOut)
{
    EXPECT_EQ(pyorv_loader::extendedPythonPath(u"file:///opt/%E2%82%AC file:///opt/a",
                                               RTL_TEXTENCODING_ISO_8859_1, nullptr),
              "/opt/a");
}
} // namespace
