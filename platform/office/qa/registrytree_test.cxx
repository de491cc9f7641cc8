// The registry file format: round trips of every value kind and refusal of malformed files.

#include "registrytree.hxx"

#include <gtest/gtest.h>

using namespace office::regtree;

namespace
{
// Checks the registry tree without the registry interfaces on top: writing and reading its text
// form, path handling, the nesting limit and merging. The tests build a Tree in memory or parse it
// from literal text, then look keys up by their path segments. Values start from make(), which
// sets just the kind and leaves the contents for the test to fill in. Refused input is checked
// twice over, for the message with its line number and for a tree that has kept its former keys.
Value make(ValueKind kind)
{
    Value v;
    v.kind = kind;
    return v;
}
} // namespace

TEST(RegistryTree, EveryValueKindSurvivesTheFile)
{
    struct Case
    {
        const char* key;
        Value value;
    };
    Value longValue = make(ValueKind::Long);
    // The lowest 32-bit number, written as a subtraction because 2147483648 does not fit an int
    // and so cannot simply be negated as one.
    longValue.number = -2147483647 - 1;
    Value ascii = make(ValueKind::Ascii);
    // Quotes, backslash and tab would break a quoted string in the file unless they are escaped on
    // writing and restored on reading.
    ascii.text = "lib\"quoted\"\\back\tslash";
    Value text = make(ValueKind::String);
    text.text = "multi\nline \xC3\xA4 \x01 end";
    Value empty = make(ValueKind::String);
    Value binary = make(ValueKind::Binary);
    binary.bytes = {0x00, 0xff, 0x10, 0x7f};
    Value noBytes = make(ValueKind::Binary);
    Value longs = make(ValueKind::LongList);
    longs.numbers = {1, -2, 2147483647};
    Value asciis = make(ValueKind::AsciiList);
    asciis.texts = {"a b", "", "c"};
    Value strings = make(ValueKind::StringList);
    strings.texts = {"\xE2\x82\xAC", "\"q\""};
    const Case cases[] = {
        {"long", longValue},     {"ascii", ascii},       {"string", text},
        {"empty string", empty}, {"binary", binary},     {"no bytes", noBytes},
        {"long list", longs},    {"ascii list", asciis}, {"string list", strings},
    };

    Tree tree;
    for (const Case& c : cases)
        tree.create({"values", c.key}).value = c.value;
    // A key without a value must survive as well, and come back with the kind None rather than as
    // an empty string.
    tree.create({"only", "a key"});

    Tree back;
    std::string error;
    ASSERT_TRUE(back.parse(tree.serialize(), error)) << error;
    for (const Case& c : cases)
    {
        Node* node = back.find({"values", c.key});
        ASSERT_NE(node, nullptr) << c.key;
        EXPECT_EQ(node->value, c.value) << c.key;
    }
    ASSERT_NE(back.find({"only", "a key"}), nullptr);
    EXPECT_EQ(back.find({"only", "a key"})->value.kind, ValueKind::None);
}

TEST(RegistryTree, MalformedFilesAreRefusedWithTheLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "line 1: empty file, not a registry"},
        {"something else\n", "line 1: not a registry file"},
        {"quor-registry 1\n\"/a\" long x\n", "line 2: bad long value"},
        {"quor-registry 1\n# comment\n\n\"/a\" colour \"red\"\n",
         "line 4: unknown value type 'colour'"},
        {"quor-registry 1\n\"/a\" string \"open\n", "line 2: unterminated quoted string"},
        {"quor-registry 1\n\"/a\" string \"bad \\q\"\n", "line 2: unknown escape \\q"},
        {"quor-registry 1\n\"/a\" binary :abc\n", "line 2: bad binary value"},
        {"quor-registry 1\n\"a\"\n", "line 2: key name is not absolute"},
        {"quor-registry 1\n\"/a\" long 1 2\n", "line 2: unexpected text after the value"},
        {"quor-registry 1\n/a\n", "line 2: expected a quoted string"},
    };
    for (const Case& c : cases)
    {
        Tree tree;
        // Put in before parsing, so that a parser that clears or fills the tree before it has
        // checked the whole text is noticed.
        tree.create({"kept"});
        std::string error;
        EXPECT_FALSE(tree.parse(c.text, error)) << c.text;
        // Compares the beginning only, so the message may go on after the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        EXPECT_NE(tree.find({"kept"}), nullptr) << "a failed parse must leave the tree as it was";
    }
}

TEST(RegistryTree, KeysNestAtMost128LevelsAndDeeperFilesAreRefused)
{
    auto deepKey = [](int levels)
    {
        std::string path;
        for (int i = 0; i < levels; ++i)
            path += "/k";
        return path;
    };
    const std::string header = "quor-registry 1\n\"/kept\"\n";

    // At the bound the file reads and writes back; empty segments do not count as levels.
    Tree tree;
    std::string error;
    // 127 segments and one more after the double slash make exactly 128.
    ASSERT_TRUE(tree.parse(header + "\"" + deepKey(127) + "//k\" long 7\n", error)) << error;
    Tree back;
    ASSERT_TRUE(back.parse(tree.serialize(), error)) << error;
    EXPECT_EQ(back.serialize(), tree.serialize());
    EXPECT_EQ(back.root().depth(), 128u);
    EXPECT_EQ(back.find(std::vector<std::string>(128, "k"))->value.number, 7);

    // One level more, or the thousands of levels a fuzzer found, is refused before any key of
    // the line is made.
    for (int levels : {129, 20000})
    {
        // The tree still holds the 128-level file read above. Each refused text starts with a
        // valid key, and even so the old value 7 must remain.
        EXPECT_FALSE(tree.parse(header + "\"" + deepKey(levels) + "\" long 1\n", error)) << levels;
        EXPECT_EQ(error, "line 3: key nests deeper than 128 levels");
        EXPECT_EQ(tree.find(std::vector<std::string>(128, "k"))->value.number, 7)
            << "a refused file leaves the tree as it was";
    }
}

TEST(RegistryTree, PathsResolveRelativeOrAbsolute)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(resolvePath("/a/b", "c/d"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(resolvePath("/a/b", "/c"), (V{"c"}));
    // Empty segments from doubled or trailing slashes are dropped, so this gives just c and d.
    EXPECT_EQ(resolvePath("/a", "//c///d/"), (V{"c", "d"}));
    EXPECT_EQ(resolvePath("/a", ""), (V{"a"}));
    EXPECT_EQ(joinPath({}), "/");
    EXPECT_EQ(joinPath({"x", "y"}), "/x/y");
}

TEST(RegistryTree, MergeReportsOnlyDifferingValues)
{
    Tree dst, src;
    dst.create({"same"}).value = make(ValueKind::Long);
    src.create({"same"}).value = make(ValueKind::Long);
    Value one = make(ValueKind::Long);
    one.number = 1;
    Value two = one;
    two.number = 2;
    dst.create({"k", "differs"}).value = one;
    src.create({"k", "differs"}).value = two;
    src.create({"k", "new"}).value = two;
    // Equal values, as under "same", and keys found only in the source, as "new", are no conflict.
    // Only 1 against 2 under /k/differs is reported.
    EXPECT_EQ(mergeConflicts(dst.root(), src.root(), ""), std::vector<std::string>{"/k/differs"});

    // mergeInto itself refuses nothing: the source's 2 replaces the 1. A caller that wants
    // conflicts refused has to ask mergeConflicts first.
    mergeInto(dst.root(), src.root());
    EXPECT_EQ(dst.find({"k", "differs"})->value, two);
    EXPECT_EQ(dst.find({"k", "new"})->value, two);
}
