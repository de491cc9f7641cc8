// The configuration store: files, layers, commits.

#include "configfile.hxx"
#include "configpath.hxx"
#include "configstore.hxx"

#include <writefailure.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace office::config;

namespace
{

// Reads bytes unchanged, so two results can be compared exactly. A file that cannot be opened
// gives an empty string, not an error, so a check that some text is absent also passes when there
// is no file.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces any earlier content. The stream is a temporary, so it is closed, and the text written
// out, when the statement ends; a Store opened on the next line sees the whole file.
void writeFile(const fs::path& p, const std::string& content)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

// The tests below depend on these exact values. A self-closed prop means an empty string for type
// string (Font) but nil for type int (Unset). Offset lies outside the 32-bit range, BaseSize is
// the one property that refuses nil, and alpha leaves out Font so that its value has to come from
// the template.
const char* const MATH_DEFAULTS = R"(<?xml version="1.0" encoding="UTF-8"?>
<config root="Office.Math">
  <template name="Symbol">
    <prop name="Char" type="int">0</prop>
    <prop name="Font" type="string"/>
    <group name="Style"><prop name="Bold" type="boolean">false</prop></group>
  </template>
  <group name="StandardFormat">
    <prop name="Textmode" type="boolean">false</prop>
    <prop name="BaseSize" type="short" nullable="false">12</prop>
    <prop name="Offset" type="long">-9000000000</prop>
    <prop name="Scale" type="double">1.25</prop>
    <prop name="Title" type="string">  a &amp; b  </prop>
    <prop name="Unset" type="int"/>
    <prop name="Names" type="string-list"><it>x</it><it></it><it>z</it></prop>
    <prop name="Sizes" type="short-list"><it>1</it><it>-2</it></prop>
  </group>
  <set name="Symbols" template="Symbol">
    <node name="alpha"><prop name="Char">945</prop></node>
    <node name="beta"><prop name="Char">946</prop><prop name="Font">Serif</prop></node>
  </set>
</config>
)";

// Gives each test its own directory, with the defaults in place and no user layer. Tests create
// the user directory themselves, either through a commit or by writing a file there.
class ConfigStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name together keep tests apart when several processes run
        // them at once.
        m_aDir = fs::temp_directory_path() /
                 ("configstore-" + std::to_string(getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that ended before TearDown may have left a directory under the same process id; an
        // old user layer in it would change the values read.
        fs::remove_all(m_aDir);
        writeFile(m_aDir / "defaults" / "Office.Math.qcd", MATH_DEFAULTS);
    }
    void TearDown() override { fs::remove_all(m_aDir); }

    // The group must exist, as its pointer is used at once. The result refers into the tree of r,
    // so it is valid only as long as that tree is.
    static const Property& prop(const Root& r, const std::string& group, const std::string& name)
    {
        const Property* p = r.tree.findChild(group)->findProperty(name);
        EXPECT_NE(p, nullptr) << name;
        return *p;
    }

    fs::path m_aDir;
};

TEST_F(ConfigStoreTest, ReadsDefaultsOfEveryKind)
{
    Store store(m_aDir.string());
    const Root& r = store.root("Office.Math");
    struct Case
    {
        const char* name;
        ValueType type;
        Value value;
    };
    // The casts choose the C++ type held in Value, such as int16_t for a short, and a value of
    // another width would not compare equal. Title checks that outer blanks are kept and &amp; is
    // decoded, Names that an empty middle item is not dropped. Unset has a type but no value,
    // which is why type and value are compared separately.
    const Case cases[] = {
        {"Textmode", ValueType::Boolean, false},
        {"BaseSize", ValueType::Short, std::int16_t(12)},
        {"Offset", ValueType::Long, std::int64_t(-9000000000)},
        {"Scale", ValueType::Double, 1.25},
        {"Title", ValueType::String, std::string("  a & b  ")},
        {"Unset", ValueType::Int, std::monostate()},
        {"Names", ValueType::StringList, std::vector<std::string>{"x", "", "z"}},
        {"Sizes", ValueType::ShortList, std::vector<std::int16_t>{1, -2}},
    };
    for (const Case& c : cases)
    {
        const Property& p = prop(r, "StandardFormat", c.name);
        EXPECT_EQ(p.type, c.type) << c.name;
        EXPECT_EQ(p.value, c.value) << c.name;
    }
    EXPECT_FALSE(prop(r, "StandardFormat", "BaseSize").nullable);

    const Node* symbols = r.tree.findChild("Symbols");
    // Asserts, because the lines below dereference symbols and index its children; a failure has
    // to end the test here.
    ASSERT_TRUE(symbols && symbols->isSet());
    ASSERT_EQ(symbols->children.size(), 2u);
    EXPECT_EQ(symbols->children[0].name, "alpha");
    EXPECT_EQ(symbols->children[0].findProperty("Char")->value, Value(std::int32_t(945)));
    // Values an element does not give come from its template.
    EXPECT_EQ(symbols->children[0].findProperty("Font")->value, Value(std::string()));
    EXPECT_EQ(symbols->children[1].findProperty("Font")->value, Value(std::string("Serif")));
    EXPECT_EQ(symbols->children[1].findChild("Style")->findProperty("Bold")->value, Value(false));
}

TEST_F(ConfigStoreTest, UnknownRootIsRefused)
{
    Store store(m_aDir.string());
    // Apart from the first, these names would be odd or harmful as part of a file name. They must
    // give the same error kind as a root that merely does not exist.
    for (const char* name : {"Office.Draw", "..", "", ".hidden"})
    {
        try
        {
            store.root(name);
            // Reached when root() did not throw. Unlike FAIL, this does not return, so the
            // remaining names are still tried.
            ADD_FAILURE() << name;
        }
        catch (const StoreError& e)
        {
            EXPECT_EQ(e.kind(), StoreError::Kind::NoSuchRoot) << name;
        }
    }
}

TEST_F(ConfigStoreTest, StoreWithoutDirectoryHasNoRoots)
{
    // Constructing a Store with an empty directory name succeeds; the error comes when a root is
    // asked for.
    Store store("");
    try
    {
        store.root("Office.Math");
        FAIL() << "found a root";
    }
    catch (const StoreError& e)
    {
        EXPECT_EQ(e.kind(), StoreError::Kind::NoSuchRoot);
        // The kind is the same as for any unknown root, so the message has to tell the two
        // situations apart.
        EXPECT_NE(std::string(e.what()).find("no configuration directory"), std::string::npos);
    }
}

TEST_F(ConfigStoreTest, BadDefaultsNameFileAndLine)
{
    struct Case
    {
        const char* body; // the lines after the document element's start tag (line 2)
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"  <prop name=\"A\" type=\"int\">1</prop>\n  <prop name=\"B\" type=\"int\">2\n</config>\n",
         5, "tag mismatch"},
        {"  <prop name=\"A\" type=\"integer\">1</prop>\n</config>\n", 3, "unknown type 'integer'"},
        {"\n  <prop name=\"A\" type=\"int\">one</prop>\n</config>\n", 4,
         "'one' is not a valid int value"},
        {"  <prop name=\"A\" type=\"short\">40000</prop>\n</config>\n", 3,
         "not a valid short value"},
        {"  <prop name=\"A\" type=\"int\"/>\n  <group name=\"A\"/>\n</config>\n", 4,
         "'A' is declared twice"},
        {"  <set name=\"S\" template=\"T\"/>\n</config>\n", 3, "unknown template 'T'"},
        {"  <prop name=\"A\" type=\"int\" nullable=\"false\"/>\n</config>\n", 3, "cannot be nil"},
        {"  <prop name=\"A\" type=\"int-list\"><x>1</x></prop>\n</config>\n", 3,
         "only <it> elements"},
        {"  <frob/>\n</config>\n", 3, "unexpected element <frob>"},
        {"  <prop name=\"A\" type=\"int\" nil=\"true\">1</prop>\n</config>\n", 3,
         "a nil property has no value"},
        {"  <template name=\"T\"/>\n  <set name=\"S\" template=\"T\">\n    <node name=\"e\"/>\n    "
         "<node name=\"e\"/>\n  </set>\n</config>\n",
         6, "element 'e' is declared twice"},
        {"  <template name=\"T\"><prop name=\"P\" type=\"int\"/></template>\n  <set name=\"S\" "
         "template=\"T\">\n    <node name=\"e\"><prop name=\"Q\">1</prop></node>\n  "
         "</set>\n</config>\n",
         5, "no property 'Q' is declared here"},
    };
    for (const Case& c : cases)
    {
        fs::path file = m_aDir / "defaults" / "Bad.qcd";
        writeFile(file, std::string("<?xml version=\"1.0\"?>\n<config root=\"Bad\">\n") + c.body);
        // Every case overwrites the same file, so each needs a new Store that has not read the
        // previous content.
        Store store(m_aDir.string());
        try
        {
            store.root("Bad");
            ADD_FAILURE() << c.body;
        }
        catch (const StoreError& e)
        {
            EXPECT_EQ(e.kind(), StoreError::Kind::BadFile);
            std::string expected = file.string() + ":" + std::to_string(c.line) + ": ";
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the message begins with file and line.
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST_F(ConfigStoreTest, DocumentElementMustNameTheRoot)
{
    // The file is well formed and its name fits the request; the mismatch is between the requested
    // root and the root attribute.
    writeFile(m_aDir / "defaults" / "Office.Draw.qcd", "<config root=\"Office.Math\"/>");
    Store store(m_aDir.string());
    EXPECT_THROW(store.root("Office.Draw"), StoreError);
}

TEST_F(ConfigStoreTest, CommitWritesOnlyTheDifferenceAndSurvivesRestart)
{
    {
        Store store(m_aDir.string());
        // Works on a copy. The store's own tree is reached through a const reference and changes
        // through commit, which receives the whole edited tree.
        Node tree = store.root("Office.Math").tree;
        Node& fmt = *tree.findChild("StandardFormat");
        fmt.findProperty("Textmode")->value = true;
        // These values are easily damaged on the way through a file. An XML parser turns a literal
        // CR LF into LF, so the carriage return must be written as a character reference; 0.1
        // needs enough digits to read back as the same double. The empty list must stay distinct
        // from nil, and the nil in Offset must override a default that has a value.
        fmt.findProperty("Title")->value = std::string("<new>\r\n\"q\"");
        fmt.findProperty("Scale")->value = 0.1;
        fmt.findProperty("Names")->value = std::vector<std::string>{};
        fmt.findProperty("Unset")->value = std::int32_t(7);
        fmt.findProperty("Offset")->value = std::monostate();
        store.commit("Office.Math", tree, false);
    }
    std::string user = readFile(m_aDir / "user" / "Office.Math.qcu");
    EXPECT_EQ(user.find("BaseSize"), std::string::npos) << "unchanged values stay in the defaults";

    // A second Store knows nothing but what is on disk, so the checks below also prove that the
    // changes were written.
    Store restarted(m_aDir.string());
    const Root& r = restarted.root("Office.Math");
    EXPECT_EQ(prop(r, "StandardFormat", "Textmode").value, Value(true));
    EXPECT_EQ(prop(r, "StandardFormat", "Title").value, Value(std::string("<new>\r\n\"q\"")));
    EXPECT_EQ(prop(r, "StandardFormat", "Scale").value, Value(0.1));
    EXPECT_EQ(prop(r, "StandardFormat", "Names").value, Value(std::vector<std::string>{}));
    EXPECT_EQ(prop(r, "StandardFormat", "Unset").value, Value(std::int32_t(7)));
    EXPECT_EQ(prop(r, "StandardFormat", "Offset").value, Value(std::monostate()));
    EXPECT_EQ(prop(r, "StandardFormat", "BaseSize").value, Value(std::int16_t(12)));
}

TEST_F(ConfigStoreTest, SetElementChangesSurviveRestart)
{
    {
        Store store(m_aDir.string());
        const Root& r = store.root("Office.Math");
        Node tree = r.tree;
        Node& set = *tree.findChild("Symbols");
        // The element alpha comes from the defaults, so its removal has to be recorded in the user
        // layer or it would be back after a restart.
        set.removeChild("alpha");
        set.findChild("beta")->findChild("Style")->findProperty("Bold")->value = true;
        // The apostrophe checks that element names are escaped when they are written.
        Node gamma = *r.instantiate("Symbol", "gamma's");
        gamma.findProperty("Char")->value = std::int32_t(947);
        set.children.push_back(gamma);
        // No property of delta differs from the template, yet the element itself is new and must
        // be saved.
        set.children.push_back(*r.instantiate("Symbol", "delta"));
        store.commit("Office.Math", tree, false);
    }
    Store restarted(m_aDir.string());
    const Node& set = *restarted.root("Office.Math").tree.findChild("Symbols");
    std::vector<std::string> names;
    for (const Node& e : set.children)
        names.push_back(e.name);
    // Elements from the defaults come first, followed by added ones in the order in which they
    // were added.
    EXPECT_EQ(names, (std::vector<std::string>{"beta", "gamma's", "delta"}));
    EXPECT_EQ(set.findChild("beta")->findChild("Style")->findProperty("Bold")->value, Value(true));
    // Changing Bold inside beta must not cost it the Font given in the defaults.
    EXPECT_EQ(set.findChild("beta")->findProperty("Font")->value, Value(std::string("Serif")));
    EXPECT_EQ(set.findChild("gamma's")->findProperty("Char")->value, Value(std::int32_t(947)));
    EXPECT_EQ(set.findChild("delta")->templateName, "Symbol");
}

TEST_F(ConfigStoreTest, FailedCommitLeavesFileAndTreeAsTheyWere)
{
    Store store(m_aDir.string());
    Node tree = store.root("Office.Math").tree;
    tree.findChild("StandardFormat")->findProperty("Textmode")->value = true;
    // This commit puts a user file in place, so that the failing one below has something it could
    // damage.
    store.commit("Office.Math", tree, false);
    fs::path user = m_aDir / "user" / "Office.Math.qcu";
    const std::string before = readFile(user);

    tree.findChild("StandardFormat")->findProperty("BaseSize")->value = std::int16_t(20);
    try
    {
        // Must be alive during the commit. It is destroyed when the exception leaves the try
        // block, before the file is read again.
        quortest::FileWritesFail aNoWrites;
        store.commit("Office.Math", tree, false);
        FAIL() << "commit succeeded";
    }
    catch (const StoreError& e)
    {
        EXPECT_EQ(e.kind(), StoreError::Kind::Io);
        EXPECT_NE(std::string(e.what()).find("Office.Math.qcu"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readFile(user), before);
    // The local tree holds 20 at this point, but the store must still answer 12, since a failed
    // commit may not change what it serves.
    EXPECT_EQ(prop(store.root("Office.Math"), "StandardFormat", "BaseSize").value,
              Value(std::int16_t(12)));
}

TEST_F(ConfigStoreTest, CommitIntoAFileWhereTheDirectoryShouldBeFails)
{
    // A regular file named user makes it impossible to create anything below it. Unlike missing
    // permissions, this also holds for a privileged user.
    writeFile(m_aDir / "user", "not a directory");
    Store store(m_aDir.string());
    Node tree = store.root("Office.Math").tree;
    tree.findChild("StandardFormat")->findProperty("Textmode")->value = true;
    EXPECT_THROW(store.commit("Office.Math", tree, false), StoreError);
    EXPECT_EQ(readFile(m_aDir / "user"), "not a directory");
}

TEST_F(ConfigStoreTest, LazyCommitReachesTheFileAtFlushOrDestruction)
{
    fs::path user = m_aDir / "user" / "Office.Math.qcu";
    {
        Store store(m_aDir.string());
        Node tree = store.root("Office.Math").tree;
        tree.findChild("StandardFormat")->findProperty("Textmode")->value = true;
        store.commit("Office.Math", tree, true);
        // A lazy commit is visible through the store at once, while the file does not exist until
        // flush().
        EXPECT_EQ(prop(store.root("Office.Math"), "StandardFormat", "Textmode").value, Value(true));
        EXPECT_FALSE(fs::exists(user));
        store.flush();
        EXPECT_TRUE(fs::exists(user));

        // No flush follows this change, so 30 can reach the file only when the store is destroyed
        // at the end of the block. The file already exists by then, which is why the value is
        // checked and not its existence.
        tree.findChild("StandardFormat")->findProperty("BaseSize")->value = std::int16_t(30);
        store.commit("Office.Math", tree, true);
    }
    Store restarted(m_aDir.string());
    EXPECT_EQ(prop(restarted.root("Office.Math"), "StandardFormat", "BaseSize").value,
              Value(std::int16_t(30)));
}

TEST_F(ConfigStoreTest, UserLayerSkipsStaleNamesAndRefusesBadValues)
{
    fs::path user = m_aDir / "user" / "Office.Math.qcu";
    // Gone and Removed are not in the defaults. Both are skipped, and BaseSize, which follows
    // them, must still be applied.
    writeFile(user, "<changes root=\"Office.Math\">\n"
                    "  <group name=\"Gone\"><prop name=\"X\">1</prop></group>\n"
                    "  <group name=\"StandardFormat\">\n"
                    "    <prop name=\"Removed\">1</prop>\n"
                    "    <prop name=\"BaseSize\">14</prop>\n"
                    "  </group>\n"
                    "</changes>\n");
    {
        Store store(m_aDir.string());
        EXPECT_EQ(prop(store.root("Office.Math"), "StandardFormat", "BaseSize").value,
                  Value(std::int16_t(14)));
    }
    writeFile(user, "<changes root=\"Office.Math\">\n"
                    "  <group name=\"StandardFormat\">\n"
                    "    <prop name=\"BaseSize\" nil=\"true\"/>\n"
                    "  </group>\n"
                    "</changes>\n");
    Store store(m_aDir.string());
    try
    {
        store.root("Office.Math");
        FAIL() << "nil accepted for a non-nullable property";
    }
    catch (const StoreError& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind(user.string() + ":3: ", 0), 0u) << e.what();
    }
}

TEST_F(ConfigStoreTest, StringsXmlCannotCarryFailTheCommit)
{
    Store store(m_aDir.string());
    Node tree = store.root("Office.Math").tree;
    // XML 1.0 does not allow U+0001 even as a character reference, so no escaping could save it.
    // The letter after the escape must not be a hex digit, or it would become part of the escape.
    tree.findChild("StandardFormat")->findProperty("Title")->value = std::string("a\x01z");
    EXPECT_THROW(store.commit("Office.Math", tree, false), StoreError);
    EXPECT_FALSE(fs::exists(m_aDir / "user" / "Office.Math.qcu"));
}

TEST(ConfigPath, SplitsNamesAndQuotedElements)
{
    using Names = std::vector<std::string>;
    struct Case
    {
        const char* path;
        // No value means that the path is refused; an empty list is the valid result for an empty
        // path.
        std::optional<Names> names;
    };
    // One slash at the start or end adds no name, but an empty name in the middle is refused. A
    // slash inside quotes does not split, either quote character works, and a template name before
    // the bracket is dropped, so Template["x"] gives x. Text after the closing bracket, an unknown
    // entity, a missing quote and an empty quoted name are all refused.
    const Case cases[] = {
        {"/org.lumivex.Office.Brevant/Misc", Names{"org.lumivex.Office.Brevant", "Misc"}},
        {"Office.Math/", Names{"Office.Math"}},
        {"", Names{}},
        {"Set/['a/b']/Value", Names{"Set", "a/b", "Value"}},
        {"Set/Template[\"x\"]", Names{"Set", "x"}},
        {"Set/['it&apos;s &amp; &quot;q&quot;']", Names{"Set", "it's & \"q\""}},
        {"a//b", std::nullopt},
        {"Set/['open", std::nullopt},
        {"Set/['x']tail", std::nullopt},
        {"Set/['&bogus;']", std::nullopt},
        {"Set/[x]", std::nullopt},
        {"Set/['']", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitPath(c.path), c.names) << c.path;
    // With false a name is quoted only if it needs it, as the slash in the third check does; true
    // quotes even a plain name.
    EXPECT_EQ(formatSegment("plain", false), "plain");
    EXPECT_EQ(formatSegment("plain", true), "['plain']");
    EXPECT_EQ(formatSegment("a/b'&", false), "['a/b&apos;&amp;']");
    // What formatSegment writes, splitPath must read back unchanged, including both quote
    // characters, the ampersand and the slash.
    EXPECT_EQ(splitPath("S/" + formatSegment("x'\"&/y", true)), (Names{"S", "x'\"&/y"}));
}

// Lookups by name go through the node's index: they find the first of equal names, follow
// removals, keep the order for those that iterate, and a copied node finds its own elements.
TEST(ConfigTree, LookupsByNameKeepOrderAndTheFirstOfEqualNames)
{
    Node set;
    set.kind = Node::Kind::Set;
    // The templateName serves as a tag here, to tell the two elements named b apart.
    for (const auto& [name, tag] : std::vector<std::pair<const char*, const char*>>{
             {"a", "1"}, {"b", "first"}, {"c", "3"}, {"b", "second"}, {"d", "5"}})
    {
        Node e;
        e.name = name;
        e.templateName = tag;
        set.children.push_back(e);
    }
    // Walks the vector itself and uses no lookup, so it shows the real order independently of the
    // index.
    const auto order = [](const Node& n)
    {
        std::string s;
        for (const Node& e : n.children)
            s += e.name + ":" + e.templateName + " ";
        return s;
    };
    EXPECT_EQ(order(set), "a:1 b:first c:3 b:second d:5 ");
    EXPECT_EQ(set.findChild("b")->templateName, "first");
    EXPECT_EQ(set.findChild("zz"), nullptr);
    EXPECT_EQ(set.findChild(""), nullptr);

    ASSERT_TRUE(set.removeChild("a"));
    EXPECT_EQ(order(set), "b:first c:3 b:second d:5 ");
    // Comparing addresses shows that lookups follow the shift: with a gone, c has moved from
    // position 2 to 1 and d from 4 to 3.
    EXPECT_EQ(set.findChild("c"), &set.children[1]);
    EXPECT_EQ(set.findChild("d"), &set.children[3]);

    // Removes just the first b. The second one, so far hidden behind it, must now be found.
    ASSERT_TRUE(set.removeChild("b"));
    EXPECT_EQ(order(set), "c:3 b:second d:5 ");
    EXPECT_EQ(set.findChild("b"), &set.children[1]);
    EXPECT_EQ(set.findChild("b")->templateName, "second");
    EXPECT_EQ(set.findChild("d"), &set.children[2]);

    // A copy whose index still referred to the source would return elements of set, so the address
    // is checked against the copy's own children. The removals that follow must leave the copy as
    // it is.
    const Node copy = set;
    EXPECT_EQ(copy.findChild("d"), &copy.children[2]);
    ASSERT_TRUE(set.removeChild("b"));
    EXPECT_FALSE(set.removeChild("b"));
    EXPECT_EQ(order(set), "c:3 d:5 ");
    EXPECT_EQ(set.findChild("b"), nullptr);
    EXPECT_EQ(set.findChild("d"), &set.children[1]);
    EXPECT_EQ(order(copy), "c:3 b:second d:5 ");

    Node group;
    // Each value is the number of properties present before the insertion, giving x=0, y=1, x=2.
    // Finding 0 for x therefore proves that the first of the two was returned.
    for (const char* name : {"x", "y", "x"})
        group.properties.push_back(
            Property{name, ValueType::Int, true, std::int32_t(group.properties.size())});
    EXPECT_EQ(group.findProperty("x")->value, Value(std::int32_t(0)));
    EXPECT_EQ(group.findProperty("y"), &group.properties[1]);
    // Properties and children are looked up separately, so a property name does not turn up as a
    // child.
    EXPECT_EQ(group.findChild("x"), nullptr);
}

} // namespace
