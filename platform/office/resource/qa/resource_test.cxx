// UI resources: the file format and lookups by module and number.

#include "resourcefile.hxx"

#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using office::ResourceManager;
using office::resource::parseResourceText;
using office::resource::ResourceFileError;

namespace
{

// Tests the parser on text in memory, then the manager that finds such texts by module and number.
// Most checks run over tables of cases and print the input on failure. ResourceManagerTest reads
// prepared files below RESOURCE_TEST_DATA, while the tests that change files build a folder named
// after the process id, so that runs side by side do not share it, and clear it before and after
// use. The last test works on the process-wide manager and so changes state that outlives it.
TEST(ResourceFile, ReadsLinesAndEscapes)
{
    struct Case
    {
        const char* line;
        std::uint32_t id;
        std::u16string text;
    };
    const Case cases[] = {
        {"1=Database", 1, u"Database"},
        {"2=a\\nb\\tc\\\\d\\re", 2, u"a\nb\tc\\d\re"},
        {"3=", 3, u""},
        {"4=x=y", 4, u"x=y"},
        {"  5 = kept ", 5, u" kept "},
        {"6=\\sedge\\s", 6, u" edge "},
        {"7=Gr\xC3\xB6\xC3\x9F"
         "e",
         7, u"Gr\u00f6\u00dfe"},
        {"8=\\u00e9\\uD83D\\uDE00", 8, u"\u00e9\U0001F600"},
        {"9=\xF0\x9F\x98\x80", 9, u"\U0001F600"},
        {"4294967295=max", 4294967295u, u"max"},
        {"10=crlf\r", 10, u"crlf"},
    };
    for (const Case& c : cases)
    {
        auto table = parseResourceText(c.line, "t.res");
        ASSERT_EQ(table.size(), 1u) << c.line;
        EXPECT_EQ(table.begin()->first, c.id) << c.line;
        EXPECT_TRUE(table.begin()->second == c.text) << c.line;
    }
}

TEST(ResourceFile, SkipsCommentsBlankLinesAndByteOrderMark)
{
    // The mark stands directly before "#", so the first line counts as a comment only if the mark
    // is removed first. The line "1=a" ends in CR LF and must yield "a" without the CR.
    auto table = parseResourceText("\xEF\xBB\xBF# head\n\n   \n  # indented\n1=a\r\n2=b", "t.res");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_TRUE(table.at(1) == u"a");
    EXPECT_TRUE(table.at(2) == u"b");
}

TEST(ResourceFile, BadLinesNameFileAndLine)
{
    struct Case
    {
        const char* content;
        const char* message;
    };
    const Case cases[] = {
        {"1=a\nno equals\n", "t.res:2: expected number=text"},
        {"# c\n\nx1=a\n", "t.res:3: 'x1' is not a resource number"},
        {"=a\n", "t.res:1: '' is not a resource number"},
        {"-1=a\n", "t.res:1: '-1' is not a resource number"},
        {"4294967296=a\n", "t.res:1: '4294967296' is not a resource number"},
        {"1=a\n1=b\n", "t.res:2: resource number 1 appears twice"},
        {"1=a\\q\n", "t.res:1: unknown escape \\q"},
        {"1=a\\\n", "t.res:1: the line ends inside an escape"},
        {"1=\\u12\n", "t.res:1: \\u needs four hexadecimal digits"},
        {"1=\\u12zz\n", "t.res:1: \\u needs four hexadecimal digits"},
        {"1=\xC3\n", "t.res:1: the text is not valid UTF-8"},
        {"1=\xC0\xAF\n", "t.res:1: the text is not valid UTF-8"},
        {"1=\xED\xA0\x80\n", "t.res:1: the text is not valid UTF-8"},
    };
    for (const Case& c : cases)
    {
        try
        {
            parseResourceText(c.content, "t.res");
            // Reached only when the parser accepts the text, which is itself the failure.
            ADD_FAILURE() << c.content;
        }
        catch (const ResourceFileError& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

class ResourceManagerTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so every test starts with a manager that has read
    // nothing.
    ResourceManager m_aManager{rtl::OUString::fromUtf8(RESOURCE_TEST_DATA)};
};

TEST_F(ResourceManagerTest, FindsTextsByModuleAndNumber)
{
    bool found = false;
    EXPECT_EQ(m_aManager.getString("qatest", 1, &found), rtl::OUString(u"Database"));
    EXPECT_TRUE(found);
    // The found argument may be left out, and the %1 and %2 marks come back unreplaced.
    EXPECT_EQ(m_aManager.getString("qatest", 2), rtl::OUString(u"Cannot open \"%1\":\n%2"));
    EXPECT_EQ(m_aManager.getString("qatest", 300), rtl::OUString(u"Gr\u00f6\u00dfe"));
    EXPECT_EQ(m_aManager.getString("qatest", 301), rtl::OUString(u"\u00e9t\u00e9"));
    EXPECT_EQ(m_aManager.getString("qatest", 4000), rtl::OUString(u" spaced"));
    EXPECT_FALSE(m_aManager.moduleError("qatest"));
}

TEST_F(ResourceManagerTest, MissingTextsGivePlaceholdersAndSaySo)
{
    struct Case
    {
        const char* module;
        sal_uInt32 id;
        const char16_t* placeholder;
    };
    // The last name would lead back to the existing qatest file if it were simply joined to the
    // path, so its placeholder shows that the name itself is refused.
    const Case cases[] = {
        {"qatest", 3, u"[qatest:3]"}, // number not in the file
        {"dba", 1, u"[dba:1]"},       // module without a file
        {"broken", 1, u"[broken:1]"}, // a bad file is refused whole
        {"../en-US/qatest", 1, u"[../en-US/qatest:1]"},
    };
    for (const Case& c : cases)
    {
        // Starts as true so that the check below proves the call cleared it.
        bool found = true;
        EXPECT_EQ(m_aManager.getString(c.module, c.id, &found), rtl::OUString(c.placeholder))
            << c.module;
        EXPECT_FALSE(found) << c.module;
        EXPECT_FALSE(m_aManager.findString(c.module, c.id)) << c.module;
    }
}

TEST_F(ResourceManagerTest, ReportsWhyAModuleCannotBeRead)
{
    // No text was asked for before this, so moduleError has to read the file itself to know the
    // reason.
    auto error = m_aManager.moduleError("broken");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error,
              std::string(RESOURCE_TEST_DATA) + "/en-US/broken.res:2: expected number=text");
    ASSERT_TRUE(m_aManager.moduleError("dba"));
    EXPECT_NE(m_aManager.moduleError("dba")->find("dba.res"), std::string::npos);
}

TEST(ResourceManagerDirectory, AcceptsFileUrlsAndRereadsAfterAChange)
{
    fs::path dir = fs::temp_directory_path() / ("resource dir test " + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "en-US");
    // The temporary stream is closed at the end of the statement, so the contents are on file
    // before the manager looks.
    std::ofstream(dir / "en-US" / "cnr.res") << "7=first\n";

    std::string url = "file://" + dir.string();
    // The folder name contains blanks; with one written as %20, the manager finds the folder only
    // if it decodes the URL.
    url.replace(url.find(' '), 1, "%20");
    ResourceManager mgr(rtl::OUString::fromUtf8(url));
    EXPECT_EQ(mgr.getString("cnr", 7), rtl::OUString(u"first"));

    std::ofstream(dir / "en-US" / "cnr.res") << "7=second\n";
    EXPECT_EQ(mgr.getString("cnr", 7), rtl::OUString(u"first")) << "files are read once";
    // This is the same folder, now given as a plain path; setting it is enough to drop the texts
    // already read.
    mgr.setDirectory(rtl::OUString::fromUtf8(dir.string()));
    EXPECT_EQ(mgr.getString("cnr", 7), rtl::OUString(u"second"));
    fs::remove_all(dir);
}

TEST(ResourceManagerDirectory, ImagesAreFilesOfTheirModulesFolder)
{
    fs::path dir = fs::temp_directory_path() / ("resource image test " + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "en-US" / "qd" / "sub");
    std::ofstream(dir / "en-US" / "qd" / "30001.png") << "png";
    // A decoy one level up: joined as plain paths, both "qd/.." and the empty module name would
    // reach this file.
    std::ofstream(dir / "en-US" / "30001.png") << "png";
    ResourceManager mgr(rtl::OUString::fromUtf8(dir.string()));
    EXPECT_EQ(mgr.findImageFile("qd", 30001), (dir / "en-US" / "qd" / "30001.png").string());
    // This miss matters later: it is the answer still given after 30002.png has been created.
    EXPECT_FALSE(mgr.findImageFile("qd", 30002));
    // Only a plain module name; a folder is no image.
    EXPECT_FALSE(mgr.findImageFile("qd/..", 30001));
    EXPECT_FALSE(mgr.findImageFile("..", 30001));
    EXPECT_FALSE(mgr.findImageFile("", 30001));
    // The folder now has exactly the name looked for, so a check for mere existence would wrongly
    // accept it.
    fs::rename(dir / "en-US" / "qd" / "sub", dir / "en-US" / "qd" / "30003.png");
    EXPECT_FALSE(mgr.findImageFile("qd", 30003));
    // Looked for once, like the texts; another folder is looked in afresh.
    std::ofstream(dir / "en-US" / "qd" / "30002.png") << "png";
    EXPECT_FALSE(mgr.findImageFile("qd", 30002)) << "images are looked for once";
    mgr.setDirectory(rtl::OUString::fromUtf8(dir.string()));
    EXPECT_EQ(mgr.findImageFile("qd", 30002), (dir / "en-US" / "qd" / "30002.png").string());
    fs::remove_all(dir);
}

TEST(ResourceManagerDirectory, ProcessWideManagerWithoutDirectoryFindsNothing)
{
    // Without a directory even the process-wide manager must answer with a placeholder and clear
    // found. The second call sets the test data directory, which stays in force for whatever runs
    // later in this process.
    office::setResourceDirectory(rtl::OUString());
    bool found = true;
    EXPECT_EQ(office::getResourceManager().getString("qd", 1, &found), rtl::OUString(u"[qd:1]"));
    EXPECT_FALSE(found);
    office::setResourceDirectory(rtl::OUString::fromUtf8(RESOURCE_TEST_DATA));
    EXPECT_EQ(office::getResourceManager().getString("qatest", 1), rtl::OUString(u"Database"));
}

} // namespace
