/*
 * Runs the file, process, time and UUID functions against the live system, mostly as tables of
 * inputs and expected results. The URL tests work on text alone, while the item and replacement
 * tests create real files in a temporary folder of their own, and the replacement tests list that
 * folder at the end to find anything left over. The process and time tests change environment
 * variables, which the whole process shares, so they clear or restore them before they end.
 */
#include "tempdir.hxx"

#include <osl/file.hxx>
#include <osl/process.h>
#include <osl/time.h>
#include <rtl/process.h>
#include <rtl/random.h>
#include <rtl/uuid.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using osl::FileBase;
using rtl::OUString;

namespace
{

// Decodes the UTF-8 bytes of the tables' plain char literals. The parentheses of a call matter: u8
// directly before a quote is the language's own prefix for UTF-8 literals.
OUString u8(const char* s)
{
    return OUString::fromUtf8(s);
}

} // namespace

TEST(FileUrl, RoundTripsSystemPaths)
{
    struct Case
    {
        const char* path;
        const char* url;
    };
    // "%" itself must become %25, or the way back would read "%pe" as an escape; "?" and "#" are
    // encoded because they would start a query or a fragment. Relative paths stay relative and get
    // no scheme. The literal with \x9F is split before "e" because a hex escape swallows every hex
    // digit that follows it.
    const Case cases[] = {
        {"/", "file:///"},
        {"/tmp/a.txt", "file:///tmp/a.txt"},
        {"/with space/and%percent", "file:///with%20space/and%25percent"},
        {"/Gr\xC3\xBC\xC3\x9F"
         "e/\xE2\x82\xAC",
         "file:///Gr%C3%BC%C3%9Fe/%E2%82%AC"},
        {"/q?x#y", "file:///q%3Fx%23y"},
        {"/keep-._~!$&'()*+,;=:@", "file:///keep-._~!$&'()*+,;=:@"},
        {"relative/dir", "relative/dir"},
        {"rel space", "rel%20space"},
    };
    for (const Case& c : cases)
    {
        OUString url, back;
        ASSERT_EQ(FileBase::getFileURLFromSystemPath(u8(c.path), url), FileBase::E_None) << c.path;
        EXPECT_EQ(url, u8(c.url));
        ASSERT_EQ(FileBase::getSystemPathFromFileURL(url, back), FileBase::E_None) << c.url;
        EXPECT_EQ(back, u8(c.path));
    }
}

TEST(FileUrl, AcceptsEquivalentUrlSpellings)
{
    struct Case
    {
        const char* url;
        const char* path;
    };
    // An empty host, "localhost" and no host part at all name the same machine, the scheme ignores
    // case, and escapes are decoded even where none was needed: %2a gives "*" and %41 gives "A".
    const Case cases[] = {
        {"file://localhost/etc/x", "/etc/x"},
        {"FILE:///etc/x", "/etc/x"},
        {"file:/etc/x", "/etc/x"},
        {"file:///a%2a%41", "/a*A"},
    };
    for (const Case& c : cases)
    {
        OUString path;
        ASSERT_EQ(FileBase::getSystemPathFromFileURL(u8(c.url), path), FileBase::E_None) << c.url;
        EXPECT_EQ(path, u8(c.path));
    }
}

TEST(FileUrl, RejectsWhatIsNotAFileUrlOrSystemPath)
{
    // An encoded slash would change how the path splits into segments, and an encoded NUL would
    // end a C string early. "cut%4" lacks its second digit, and %FF%FE decodes to bytes that are
    // not UTF-8.
    const char* badUrls[] = {
        "http://host/x",  "file://otherhost/x", "file:///a%2Fb",  "file:///a%00b",
        "file:///bad%zz", "file:///cut%4",      "file:///%FF%FE", "",
        "file:relative",  "file:///x?query",
    };
    for (const char* u : badUrls)
    {
        OUString path;
        EXPECT_EQ(FileBase::getSystemPathFromFileURL(u8(u), path), FileBase::E_INVAL) << u;
    }
    // Text that already is a URL is not a system path.
    const char* badPaths[] = {"", "http://host/x", "file:///tmp", "mailto:someone", "//host/share"};
    for (const char* p : badPaths)
    {
        OUString url;
        EXPECT_EQ(FileBase::getFileURLFromSystemPath(u8(p), url), FileBase::E_INVAL) << p;
    }
}

TEST(FileUrl, MakesAbsoluteUrls)
{
    struct Case
    {
        const char* base;
        const char* relative;
        const char* want;
    };
    const Case cases[] = {
        {"file:///opt/office", "program/lib.so", "file:///opt/office/program/lib.so"},
        {"file:///opt/office/", "program", "file:///opt/office/program"},
        {"file:///opt/office", "../share/./x", "file:///opt/share/x"},
        {"file:///opt", "../../..", "file:///"},
        {"file:///opt/office", "sub/", "file:///opt/office/sub/"},
        {"file:///opt/office", "", "file:///opt/office"},
        {"file:///opt/office", "/etc/passwd", "file:///etc/passwd"},
        {"file:///opt/office", "file:///var/a/../b", "file:///var/b"},
        {"file:///opt/office", "with%20space", "file:///opt/office/with%20space"},
    };
    for (const Case& c : cases)
    {
        OUString abs;
        ASSERT_EQ(FileBase::getAbsoluteFileURL(u8(c.base), u8(c.relative), abs), FileBase::E_None)
            << c.base << " + " << c.relative;
        EXPECT_EQ(abs, u8(c.want)) << c.base << " + " << c.relative;
    }
    OUString abs;
    EXPECT_EQ(FileBase::getAbsoluteFileURL(u8("http://x/"), u8("a"), abs), FileBase::E_INVAL);
    EXPECT_EQ(FileBase::getAbsoluteFileURL(u8("file:///x"), u8("http://y"), abs),
              FileBase::E_INVAL);
}

TEST(DirectoryItem, TellsWhetherAnItemExistsAndWhatItIs)
{
    quortest::TempDir dir;
    std::ofstream(dir.path() / "file name.txt") << "12345";
    std::filesystem::create_directory(dir.path() / "sub dir");
    // The link's case expects type Directory but the link's own name and URL: the type comes from
    // the target, the naming from the path that was asked for.
    std::filesystem::create_directory_symlink(dir.path() / "sub dir", dir.path() / "link");

    struct Case
    {
        const char* name;
        osl::FileStatus::Type type;
    };
    const Case cases[] = {
        {"file name.txt", osl::FileStatus::Regular},
        {"sub dir", osl::FileStatus::Directory},
        {"link", osl::FileStatus::Directory},
    };
    for (const Case& c : cases)
    {
        // Only blanks are encoded by hand, which is enough for the names in this table; a name
        // with other special characters would need the real conversion.
        OUString url = dir.url() + "/" + OUString::createFromAscii(c.name).replaceAll(" ", "%20");
        osl::DirectoryItem item;
        ASSERT_EQ(osl::DirectoryItem::get(url, item), FileBase::E_None) << url;
        EXPECT_TRUE(item.is());
        // The mask names the fields wanted from getFileStatus; the getters below rely on them
        // having been filled.
        osl::FileStatus st(osl_FileStatus_Mask_Type | osl_FileStatus_Mask_FileSize |
                           osl_FileStatus_Mask_FileName | osl_FileStatus_Mask_FileURL);
        ASSERT_EQ(item.getFileStatus(st), FileBase::E_None);
        EXPECT_TRUE(st.isValid(osl_FileStatus_Mask_Type | osl_FileStatus_Mask_FileName));
        EXPECT_EQ(st.getFileType(), c.type) << c.name;
        EXPECT_EQ(st.getFileName(), OUString::createFromAscii(c.name));
        EXPECT_EQ(st.getFileURL(), url);
        // The size is compared for the regular file only, because what a folder reports as its
        // size depends on the file system.
        if (c.type == osl::FileStatus::Regular)
        {
            EXPECT_EQ(st.getFileSize(), 5u);
        }
    }
    osl::DirectoryItem missing;
    EXPECT_EQ(osl::DirectoryItem::get(dir.url() + "/absent", missing), FileBase::E_NOENT);
    EXPECT_FALSE(missing.is());
    EXPECT_EQ(osl::DirectoryItem::get(u8("not a url"), missing), FileBase::E_INVAL);
    // The C interface hands out an item that the caller has to release, which the C++
    // DirectoryItem objects above do not ask of this test.
    oslDirectoryItem raw = nullptr;
    EXPECT_EQ(osl_getDirectoryItem(dir.url().pData, &raw), osl_File_E_None);
    EXPECT_EQ(osl_releaseDirectoryItem(raw), osl_File_E_None);
}

TEST(ReplaceFileContents, ReplacesWholeOrLeavesTheFileAndNoTemporary)
{
    quortest::TempDir dir;
    const std::filesystem::path file = dir.path() / "settings.xml";
    std::ofstream(file) << "old";
    const std::string bytes(100000, 'x');
    ASSERT_EQ(osl_replaceFileContents(file.c_str(), bytes.data(), bytes.size()), 0);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    // The umask can only be read by setting it, so it is zeroed for a moment and put back at once.
    // With a mask of 022 the file must end up as 0644; one left with the 0600 of a mkstemp file
    // would fail here.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0666 & ~mask));

    // A directory in the way and a missing parent: the error, nothing changed, nothing left over.
    std::filesystem::create_directory(dir.path() / "sub");
    // The file inside lets the test see that the folder was neither emptied nor replaced by the
    // failed call.
    std::ofstream(dir.path() / "sub" / "kept") << "1";
    EXPECT_EQ(osl_replaceFileContents((dir.path() / "sub").c_str(), "new", 3), EISDIR);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "sub" / "kept"));
    EXPECT_EQ(osl_replaceFileContents((dir.path() / "absent" / "f").c_str(), "new", 3), ENOENT);
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        names.insert(e.path().filename().string());
    // The two failed calls must not have left a temporary file beside the good one; the set
    // compares the complete listing.
    EXPECT_EQ(names, (std::set<std::string>{"settings.xml", "sub"}));
}

TEST(ReplaceFileContents, KeepsThePermissionsAndRemovesPartialSavesOfTheSameFile)
{
    quortest::TempDir dir;
    const std::filesystem::path file = dir.path() / "talk.odp";
    std::ofstream(file) << "old";
    struct Case
    {
        const char* what;
        std::filesystem::perms before;
    };
    // Under a common umask of 022 a newly made file would get 0644, so neither mode can come out
    // right by accident. The 0444 case also shows that a save succeeds on a file its owner cannot
    // open for writing.
    const Case cases[] = {{"a private file stays private", std::filesystem::perms(0600)},
                          {"a file marked read-only stays so", std::filesystem::perms(0444)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::permissions(file, c.before);
        ASSERT_EQ(osl_replaceFileContents(file.c_str(), "new", 3), 0);
        EXPECT_EQ(std::filesystem::status(file).permissions(), c.before);
    }

    // Saves killed midway left their partial files; the next save of that file, or
    // osl_removePartialSaves, removes them and nothing else.
    const auto leave = [&dir](const char* pName) { std::ofstream(dir.path() / pName) << "half"; };
    // A partial file is recognised by the full name of its target, the marker and six characters
    // as mkstemp fills them in. "Ab12Cd" fits; "notmkstemps" has eleven characters and must
    // survive, as must the one belonging to other.odp.
    leave("talk.odp.partial-save-Ab12Cd");
    leave("other.odp.partial-save-Ab12Cd");
    leave("talk.odp.partial-save-notmkstemps");
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    ASSERT_EQ(osl_replaceFileContents(file.c_str(), "newer", 5), 0);
    // Created after the save, so only the explicit call below can be what removes it.
    leave("talk.odp.partial-save-Ef34Gh");
    osl_removePartialSaves(file.c_str());
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"talk.odp", "other.odp.partial-save-Ab12Cd",
                                            "talk.odp.partial-save-notmkstemps"}));
}

TEST(Process, KnowsItsExecutableWorkingDirectoryAndIdentity)
{
    OUString exe, cwd, path;
    ASSERT_EQ(osl_getExecutableFile(&exe.pData), osl_Process_E_None);
    EXPECT_TRUE(exe.startsWith("file:///"));
    // Ties the test to the name of its binary: renaming the build target breaks this line.
    EXPECT_TRUE(exe.endsWith("/syslayer_test")) << exe;
    ASSERT_EQ(osl_getProcessWorkingDir(&cwd.pData), osl_Process_E_None);
    ASSERT_EQ(FileBase::getSystemPathFromFileURL(cwd, path), FileBase::E_None);
    EXPECT_EQ(path.toUtf8(), rtl::OString(std::filesystem::current_path().c_str()));
    EXPECT_EQ(osl_getProcessIdentifier(), oslProcessIdentifier(getpid()));
    // gtest hands the filter over as an argument when ctest runs a single case.
    for (sal_uInt32 i = 0; i < osl_getCommandArgCount(); ++i)
    {
        OUString arg;
        EXPECT_EQ(osl_getCommandArg(i, &arg.pData), osl_Process_E_None);
    }
    OUString none;
    // Indexes run from 0 to count - 1, so the count itself is the first one that must be refused.
    EXPECT_EQ(osl_getCommandArg(osl_getCommandArgCount(), &none.pData), osl_Process_E_NotFound);
}

TEST(Process, ReadsAndChangesTheEnvironment)
{
    const OUString name("SYSLAYER_TEST_VARIABLE");
    OUString value;
    // Clearing first keeps a value inherited from the calling shell from spoiling the NotFound
    // check.
    ASSERT_EQ(osl_clearEnvironment(name.pData), osl_Process_E_None);
    EXPECT_EQ(osl_getEnvironment(name.pData, &value.pData), osl_Process_E_NotFound);
    const OUString set = u8("Wert mit \xC3\xBC");
    ASSERT_EQ(osl_setEnvironment(name.pData, set.pData), osl_Process_E_None);
    ASSERT_EQ(osl_getEnvironment(name.pData, &value.pData), osl_Process_E_None);
    EXPECT_EQ(value, set);
    EXPECT_STREQ(std::getenv("SYSLAYER_TEST_VARIABLE"),
                 "Wert mit \xC3\xBC"); // seen by the C library too
    EXPECT_EQ(osl_clearEnvironment(name.pData), osl_Process_E_None);
    EXPECT_EQ(osl_getEnvironment(name.pData, &value.pData), osl_Process_E_NotFound);
    // A name containing "=" cannot be stored in the environment; the test asks for some error, not
    // a particular one.
    EXPECT_NE(osl_setEnvironment(OUString("A=B").pData, set.pData), osl_Process_E_None);
}

TEST(Time, SplitsTimeValuesIntoDates)
{
    struct Case
    {
        sal_uInt32 seconds;
        sal_uInt16 year, month, day, dayOfWeek, hours, minutes, secs;
    };
    // Days of the week count from Sunday as 0, so Thursday, 1 January 1970, is 4. The second row
    // is the leap day of a century year divisible by 400. The last is the largest unsigned 32-bit
    // value, which a signed 32-bit time would turn negative.
    const Case cases[] = {
        {0, 1970, 1, 1, 4, 0, 0, 0},
        {951782400, 2000, 2, 29, 2, 0, 0, 0},
        {1700000000, 2023, 11, 14, 2, 22, 13, 20},
        {4294967295u, 2106, 2, 7, 0, 6, 28, 15},
    };
    for (const Case& c : cases)
    {
        TimeValue tv{c.seconds, 123};
        oslDateTime dt;
        ASSERT_TRUE(osl_getDateTimeFromTimeValue(&tv, &dt));
        EXPECT_EQ(dt.Year, c.year);
        EXPECT_EQ(dt.Month, c.month);
        EXPECT_EQ(dt.Day, c.day);
        EXPECT_EQ(dt.DayOfWeek, c.dayOfWeek);
        EXPECT_EQ(dt.Hours, c.hours);
        EXPECT_EQ(dt.Minutes, c.minutes);
        EXPECT_EQ(dt.Seconds, c.secs);
        EXPECT_EQ(dt.NanoSeconds, 123u);
        TimeValue back{0, 0};
        ASSERT_TRUE(osl_getTimeValueFromDateTime(&dt, &back));
        EXPECT_EQ(back.Seconds, c.seconds);
    }
    // Nanoseconds end at 999999999; a full second in that field is refused and not carried over
    // into the seconds.
    TimeValue bad{0, 1000000000u};
    oslDateTime dt;
    EXPECT_FALSE(osl_getDateTimeFromTimeValue(&bad, &dt));
}

TEST(Time, LocalTimeFollowsTheZone)
{
    const char* old = std::getenv("TZ");
    // Copied because the setenv below may invalidate the pointer returned by getenv; afterwards
    // old only serves to tell whether TZ was set.
    std::string saved = old ? old : "";
    // The rule is written out in POSIX form, so no time zone database is needed: one hour ahead of
    // UTC, two from the last Sunday in March to the last Sunday in October. tzset then makes the C
    // library take it up.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    // The two moments lie in November and July 2023, one on each side of the clock change, hence
    // offsets of 3600 and 7200 seconds.
    TimeValue winter{1700000000, 0}, summer{1690000000, 0}, local{0, 0}, back{0, 0};
    ASSERT_TRUE(osl_getLocalTimeFromSystemTime(&winter, &local));
    EXPECT_EQ(local.Seconds - winter.Seconds, 3600u);
    ASSERT_TRUE(osl_getSystemTimeFromLocalTime(&local, &back));
    EXPECT_EQ(back.Seconds, winter.Seconds);
    ASSERT_TRUE(osl_getLocalTimeFromSystemTime(&summer, &local));
    EXPECT_EQ(local.Seconds - summer.Seconds, 7200u);
    // An unset TZ and an empty one mean different things to the C library, so the unset state is
    // restored as such.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    TimeValue now{0, 0};
    ASSERT_TRUE(osl_getSystemTime(&now));
    EXPECT_GT(now.Seconds, 1700000000u);
    EXPECT_LT(now.Nanosec, 1000000000u);
    sal_uInt32 t1 = osl_getGlobalTimer(), t2 = osl_getGlobalTimer();
    // Equal readings are fine, since both calls can fall into the same tick.
    EXPECT_LE(t1, t2);
}

TEST(Uuid, MakesRandomVersionFourUuidsAndOneProcessId)
{
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i)
    {
        sal_uInt8 id[16];
        rtl_createUuid(id, nullptr, false);
        // The upper half of byte 6 holds the version, 4 for random UUIDs, and the top two bits of
        // byte 8 hold the variant, binary 10, so that byte lies between 0x80 and 0xBF.
        EXPECT_EQ(id[6] >> 4, 4);
        EXPECT_EQ(id[8] >> 6, 2);
        // The explicit length keeps zero bytes inside the UUID from cutting the string short.
        seen.insert(std::string(reinterpret_cast<char*>(id), 16));
    }
    EXPECT_EQ(seen.size(), 100u);
    sal_uInt8 a[16], b[16];
    rtl_getGlobalProcessId(a);
    rtl_getGlobalProcessId(b);
    // The process identifier has to be the same at each request, while the next check makes sure
    // it is none of the UUIDs made above.
    EXPECT_EQ(rtl_compareUuid(a, b), 0);
    EXPECT_EQ(seen.count(std::string(reinterpret_cast<char*>(a), 16)), 0u);

    rtlRandomPool pool = rtl_random_createPool();
    sal_uInt8 bytes[32] = {};
    EXPECT_EQ(rtl_random_getBytes(pool, bytes, sizeof bytes), rtl_Random_E_None);
    // The buffer started as zeros, so this shows that it was written; 32 random bytes that are all
    // zero are out of the question in practice.
    EXPECT_NE(std::string(reinterpret_cast<char*>(bytes), 32), std::string(32, '\0'));
    EXPECT_EQ(rtl_random_getBytes(nullptr, bytes, 1), rtl_Random_E_Argument);
    rtl_random_destroyPool(pool);
}
