/*
 * Checks how bootstrap values are looked up and expanded, against a real ini file that the fixture
 * writes anew for each test. The tests open that file through Bootstrap or through the C handle
 * functions, then compare values, macro results and the order in which sources are asked. Values
 * set with Bootstrap::set and the chosen default ini name belong to the whole process, so tests
 * either use keys of their own or put the default back. Expected text is built from file URLs,
 * since $ORIGIN expands to the URL of the ini's folder and not to a system path.
 */
#include <osl/file.hxx>
#include <osl/process.h>
#include <rtl/bootstrap.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

using rtl::Bootstrap;
using rtl::OUString;

namespace
{

// Uses EXPECT and not ASSERT because gtest's fatal macros only compile in functions returning
// void; a failed conversion marks the test as failed and the caller goes on with whatever url
// holds.
OUString urlOf(const std::filesystem::path& p)
{
    OUString url;
    EXPECT_EQ(osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(p.c_str()), url),
              osl::FileBase::E_None);
    return url;
}

class BootstrapIni : public testing::Test
{
protected:
    void SetUp() override
    {
        // The space makes path and URL differ ("boot dir" against "boot%20dir"), so a mix-up of
        // the two cannot pass unnoticed.
        dir = root / "boot dir";
        std::filesystem::create_directory(dir);
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before a test opens it.
        std::ofstream(dir / "test.ini") << "# a comment\n"
                                           "; another comment\n"
                                           "[Bootstrap]\n"
                                           "PLAIN =  value with spaces  \n"
                                           "DIR=$ORIGIN/program\n"
                                           "BRACED=${PLAIN}!\n"
                                           "CHAIN=$DIR/lib\n"
                                           "ESCAPED=\\$PLAIN\n"
                                           "UNKNOWN=[$SYSLAYER_NO_SUCH_NAME]\n"
                                           "SELF=a$SELF\n"
                                           "FROMENV=env:$SYSLAYER_BOOT_ENV\n"
                                           "OVERRIDDEN=from ini\n"
                                           "SETBEATSINI=from ini\n"
                                           "USESSET=${SETBEATSINI}!\n"
                                           "[Other]\n"
                                           "LATER=also read\n"
                                           "no equals sign here\n";
        iniUrl = urlOf(dir / "test.ini");
        setenv("SYSLAYER_BOOT_ENV", "E", 1);
    }
    void TearDown() override { unsetenv("SYSLAYER_BOOT_ENV"); }

    quortest::TempDir tempDir{"syslayer-boot"};
    // Has to stay below tempDir: members are initialised in declaration order, and root reads
    // tempDir.path().
    std::filesystem::path root = tempDir.path(), dir;
    OUString iniUrl;
};

} // namespace

TEST_F(BootstrapIni, ReadsValuesAndExpandsTheirMacros)
{
    Bootstrap ini(iniUrl);
    const OUString origin = urlOf(dir);
    EXPECT_TRUE(origin.indexOf("%20") > 0);
    struct Case
    {
        const char* key;
        OUString want;
    };
    // CHAIN needs two steps, $DIR and then the $ORIGIN inside it. UNKNOWN shows that a name found
    // nowhere expands to nothing, LATER that a section header does not end the reading, and ORIGIN
    // that the name can be asked for although the file has no such key.
    const Case cases[] = {
        {"PLAIN", "value with spaces"},
        {"DIR", origin + "/program"},
        {"BRACED", "value with spaces!"},
        {"CHAIN", origin + "/program/lib"},
        {"ESCAPED", "$PLAIN"},
        {"UNKNOWN", "[]"},
        {"LATER", "also read"},
        {"FROMENV", "env:E"},
        {"ORIGIN", origin},
    };
    for (const Case& c : cases)
    {
        OUString value;
        EXPECT_TRUE(ini.getFrom(OUString::createFromAscii(c.key), value)) << c.key;
        EXPECT_EQ(value, c.want) << c.key;
    }
    // A value that refers to itself ends instead of looping.
    OUString self;
    EXPECT_TRUE(ini.getFrom("SELF", self));
    // Each round of SELF=a$SELF puts one more "a" in front, so "aa" proves at least two rounds;
    // the depth at which expansion stops is left open.
    EXPECT_TRUE(self.startsWith("aa"));
    OUString iniName;
    ini.getIniName(iniName);
    EXPECT_EQ(iniName, iniUrl);
}

TEST_F(BootstrapIni, LooksUpSetValuesThenTheFileThenTheEnvironment)
{
    Bootstrap ini(iniUrl);
    OUString value;
    // The key now exists in both the file and the environment, and the file has to win.
    setenv("OVERRIDDEN", "from env", 1);
    EXPECT_TRUE(ini.getFrom("OVERRIDDEN", value));
    EXPECT_EQ(value, "from ini");
    setenv("SYSLAYER_ONLY_IN_ENV", "env value", 1);
    EXPECT_TRUE(ini.getFrom("SYSLAYER_ONLY_IN_ENV", value));
    EXPECT_EQ(value, "env value");
    unsetenv("SYSLAYER_ONLY_IN_ENV");
    unsetenv("OVERRIDDEN");

    Bootstrap::set("SYSLAYER_SET_BY_PROCESS", "set value");
    EXPECT_TRUE(ini.getFrom("SYSLAYER_SET_BY_PROCESS", value));
    EXPECT_EQ(value, "set value");
    // Set values are process-wide and stay: this key is used by no other test.
    Bootstrap::set("SETBEATSINI", "process wins");
    EXPECT_TRUE(ini.getFrom("SETBEATSINI", value));
    EXPECT_EQ(value, "process wins");
    // The macro inside a file value follows the same order as a direct lookup: the file says "from
    // ini", yet ${SETBEATSINI} yields the value set by the process.
    EXPECT_TRUE(ini.getFrom("USESSET", value));
    EXPECT_EQ(value, "process wins!");

    // A failed lookup must leave the caller's string alone; only the overload with a default
    // writes to it.
    value = "untouched";
    EXPECT_FALSE(ini.getFrom("SYSLAYER_NOWHERE", value));
    EXPECT_EQ(value, "untouched");
    ini.getFrom("SYSLAYER_NOWHERE", value, "fallback");
    EXPECT_EQ(value, "fallback");
}

TEST_F(BootstrapIni, ExpandsMacrosInAnyText)
{
    Bootstrap ini(iniUrl);
    // A "$" without a name after it and a "${" without its closing brace stay as plain text,
    // unlike an unknown name, which vanishes.
    OUString text("${PLAIN}|$SYSLAYER_BOOT_ENV|$|$$|${unclosed");
    ini.expandMacrosFrom(text);
    EXPECT_EQ(text, "value with spaces|E|$|$$|${unclosed");
    OUString url("vnd:$ORIGIN");
    ini.expandMacrosFrom(url);
    EXPECT_EQ(url, "vnd:" + urlOf(dir));
}

TEST_F(BootstrapIni, HandlesAreSharedAndAMissingFileStillAnswers)
{
    rtlBootstrapHandle a = rtl_bootstrap_args_open(iniUrl.pData);
    OUString path;
    ASSERT_EQ(osl::FileBase::getSystemPathFromFileURL(iniUrl, path), osl::FileBase::E_None);
    rtlBootstrapHandle b = rtl_bootstrap_args_open(path.pData); // a system path works too
    EXPECT_EQ(a, b);
    // Both opens gave the same handle, so this close must only give up one use of it; b is still
    // read afterwards and needs its own close.
    rtl_bootstrap_args_close(a);
    OUString value;
    EXPECT_TRUE(rtl_bootstrap_get_from_handle(b, OUString("PLAIN").pData, &value.pData, nullptr));
    rtl_bootstrap_args_close(b);

    Bootstrap missing(urlOf(dir / "absent.ini"));
    EXPECT_FALSE(missing.getFrom("PLAIN", value));
    EXPECT_TRUE(missing.getFrom("SYSLAYER_BOOT_ENV", value));
    EXPECT_EQ(value, "E");
}

TEST_F(BootstrapIni, DefaultIniLiesNextToTheExecutable)
{
    OUString exeUrl, exePath;
    ASSERT_EQ(osl_getExecutableFile(&exeUrl.pData), osl_Process_E_None);
    ASSERT_EQ(osl::FileBase::getSystemPathFromFileURL(exeUrl, exePath), osl::FileBase::E_None);
    // The default ini is the executable's full path with "rc" appended, so this test needs write
    // access to the folder of the test binary.
    const std::filesystem::path rc = std::string(exePath.toUtf8().getStr()) + "rc";
    std::ofstream(rc) << "SYSLAYER_DEFAULT_KEY=$ORIGIN\n";
    Bootstrap::setIniFilename(OUString()); // back to the default, read afresh

    OUString value, name;
    EXPECT_TRUE(Bootstrap::get("SYSLAYER_DEFAULT_KEY", value));
    // Cutting before the last slash gives the folder without a trailing slash, the form in which
    // $ORIGIN is expected.
    EXPECT_EQ(value, exeUrl.copy(0, exeUrl.lastIndexOf(u'/')));
    Bootstrap().getIniName(name);
    EXPECT_EQ(name, exeUrl + "rc");

    Bootstrap::setIniFilename(iniUrl);
    // Naming another ini replaces the default one; the two are not merged.
    EXPECT_FALSE(Bootstrap::get("SYSLAYER_DEFAULT_KEY", value));
    EXPECT_TRUE(Bootstrap::get("PLAIN", value));
    OUString macro("[$PLAIN]");
    Bootstrap::expandMacros(macro);
    EXPECT_EQ(macro, "[value with spaces]");

    // The name is process-wide, and iniUrl points into this test's temporary folder, so later
    // tests must not inherit it.
    Bootstrap::setIniFilename(OUString());
    std::filesystem::remove(rc);
}
