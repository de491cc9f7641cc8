#include "unzipper.hxx"

#include <updtest.hxx>

#include <ctime>

namespace
{
std::time_t localTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    std::tm aTime{};
    aTime.tm_year = nYear - 1900;
    aTime.tm_mon = nMonth - 1;
    aTime.tm_mday = nDay;
    aTime.tm_hour = nHour;
    aTime.tm_min = nMinute;
    aTime.tm_sec = nSecond;
    aTime.tm_isdst = -1;
    return std::mktime(&aTime);
}

class ZipExtraction : public ::testing::Test
{
protected:
    std::string zip(const std::string& rJson)
    {
        const std::string aPath = m_aDir.path() + "/a" + std::to_string(m_nZips++) + ".zip";
        updtest::makeZip(aPath, rJson);
        return aPath;
    }
    std::string target() const { return m_aDir.path() + "/out"; }

    updtest::TempFolder m_aDir;
    int m_nZips = 0;
};

TEST_F(ZipExtraction, FilesFoldersTimesAndReadOnly)
{
    const std::string aZip = zip(R"([
        {"name": "codelist.txt", "data": "list\r\n", "date_time": [2019, 3, 4, 5, 6, 8]},
        {"name": "docs/", "data": "", "external_attr": 16},
        {"name": "docs/deep/readme.txt", "data": "hello"},
        {"name": "windows\\style.txt", "data": "back"},
        {"name": "fixed.txt", "data": "ro", "external_attr": 1},
        {"name": "unixro.txt", "data": "ro2", "create_system": 3, "external_attr": 2166620160}
    ])");
    // Trailing blanks and slashes on the target are accepted.
    ASSERT_TRUE(ExtractZipTo(aZip, target() + "// ", false));
    EXPECT_EQ(updtest::readFile(target() + "/codelist.txt"), "list\r\n");
    EXPECT_EQ(updtest::readFile(target() + "/docs/deep/readme.txt"), "hello");
    EXPECT_EQ(updtest::readFile(target() + "/windows/style.txt"), "back");

    struct stat aStat;
    ASSERT_EQ(::stat((target() + "/codelist.txt").c_str(), &aStat), 0);
    EXPECT_EQ(aStat.st_mtime, localTime(2019, 3, 4, 5, 6, 8));
    EXPECT_EQ(aStat.st_mode & 0777, 0644u);
    ASSERT_EQ(::stat((target() + "/fixed.txt").c_str(), &aStat), 0);
    EXPECT_EQ(aStat.st_mode & 0777, 0444u);
    ASSERT_EQ(::stat((target() + "/unixro.txt").c_str(), &aStat), 0); // 0100444 << 16
    EXPECT_EQ(aStat.st_mode & 0777, 0444u);

    // A second run replaces the files, read-only ones included.
    ASSERT_TRUE(ExtractZipTo(aZip, target(), false));
    EXPECT_EQ(updtest::readFile(target() + "/fixed.txt"), "ro");
}

TEST_F(ZipExtraction, IgnoringFoldersKeepsFileNames)
{
    const std::string aZip =
        zip(R"([{"name": "a/b/c.txt", "data": "c"}, {"name": "d/", "data": ""}])");
    ASSERT_TRUE(ExtractZipTo(aZip, target(), true));
    EXPECT_EQ(updtest::readFile(target() + "/c.txt"), "c");
    EXPECT_FALSE(updtest::exists(target() + "/a"));
    EXPECT_FALSE(updtest::exists(target() + "/d"));
}

// Nothing is written outside the target; the harmless entries beside them still arrive.
TEST_F(ZipExtraction, EntriesLeavingTheTargetAreRefused)
{
    ASSERT_EQ(::mkdir(target().c_str(), 0755), 0);
    ASSERT_EQ(::symlink(m_aDir.path().c_str(), (target() + "/link").c_str()), 0);
    const std::string aZip = zip(R"([
        {"name": "../escape.txt", "data": "x"},
        {"name": "sub/../../escape2.txt", "data": "x"},
        {"name": "/tmp/absolute-updtest.txt", "data": "x"},
        {"name": "C:\\drive.txt", "data": "x"},
        {"name": "..\\winescape.txt", "data": "x"},
        {"name": "symlink", "data": "/etc/passwd", "create_system": 3, "external_attr": 2717843456},
        {"name": "link/through.txt", "data": "x"},
        {"name": "good.txt", "data": "fine"}
    ])");
    EXPECT_TRUE(ExtractZipTo(aZip, target(), false));
    EXPECT_EQ(updtest::readFile(target() + "/good.txt"), "fine");
    EXPECT_FALSE(updtest::exists(m_aDir.path() + "/escape.txt"));
    EXPECT_FALSE(updtest::exists(m_aDir.path() + "/escape2.txt"));
    EXPECT_FALSE(updtest::exists(m_aDir.path() + "/winescape.txt"));
    EXPECT_FALSE(updtest::exists("/tmp/absolute-updtest.txt"));
    EXPECT_FALSE(updtest::exists(target() + "/symlink"));
    EXPECT_FALSE(updtest::exists(m_aDir.path() + "/through.txt"));

    CUnzipper aZipper(aZip);
    ASSERT_TRUE(aZipper.FirstEntry());
    EXPECT_FALSE(aZipper.ExtractCurrent(target(), false)); // "../escape.txt"
}

TEST_F(ZipExtraction, BombsStopAtTheLimit)
{
    const std::string aZip = zip(R"([
        {"name": "one.bin", "zeros": 3000000},
        {"name": "small.txt", "data": "s"},
        {"name": "two.bin", "zeros": 3000000},
        {"name": "three.bin", "zeros": 3000000}
    ])");
    CUnzipper aZipper(aZip);
    aZipper.SetLimits(2000000, 5000000);
    EXPECT_FALSE(aZipper.ExtractAll(target(), false));
    EXPECT_TRUE(aZipper.TotalLimitReached());
    EXPECT_FALSE(updtest::exists(target() + "/one.bin")); // over the entry limit
    EXPECT_EQ(updtest::readFile(target() + "/small.txt"), "s");
    EXPECT_FALSE(updtest::exists(target() + "/three.bin"));

    CUnzipper aWide(aZip);
    aWide.SetLimits(4000000, 20000000);
    EXPECT_TRUE(aWide.ExtractAll(target(), false));
    EXPECT_EQ(updtest::readFile(target() + "/three.bin").size(), 3000000u);
}

TEST_F(ZipExtraction, EntriesAndExtensions)
{
    const std::string aZip = zip(R"([
        {"name": "a.TXT", "data": "1"}, {"name": "b.dat", "data": "2"},
        {"name": "dir.txt/c", "data": "3"}, {"name": "d.txt", "data": "4"}
    ])");
    CUnzipper aZipper;
    EXPECT_EQ(aZipper.EntryCount(), 0u);
    EXPECT_FALSE(aZipper.FirstEntry());
    ASSERT_TRUE(aZipper.OpenArchive(aZip));
    EXPECT_EQ(aZipper.EntryCount(), 4u);
    ZipEntryInfo aInfo;
    std::vector<std::string> aNames;
    for (bool b = aZipper.FirstEntry("txt"); b; b = aZipper.NextEntry("txt"))
    {
        ASSERT_TRUE(aZipper.CurrentEntryInfo(aInfo));
        aNames.push_back(aInfo.aName);
    }
    EXPECT_EQ(aNames, (std::vector<std::string>{"a.TXT", "d.txt"}));
    ASSERT_TRUE(aZipper.FirstEntry());
    ASSERT_TRUE(aZipper.CurrentEntryInfo(aInfo));
    EXPECT_EQ(aInfo.nUncompressedSize, 1u);
    EXPECT_EQ(aInfo.nCompressionMethod, 8u);
    EXPECT_TRUE(aZipper.CloseArchive());
    EXPECT_FALSE(aZipper.CloseArchive());
}

TEST_F(ZipExtraction, UnusableArchivesFail)
{
    const std::string aEmpty = zip("[]");
    EXPECT_FALSE(ExtractZipTo(aEmpty, target(), false));
    const std::string aText = m_aDir.path() + "/not.zip";
    updtest::writeFile(aText, "this is no archive");
    EXPECT_FALSE(ExtractZipTo(aText, target(), false));
    EXPECT_FALSE(ExtractZipTo(m_aDir.path() + "/none.zip", target(), false));

    // A damaged entry leaves no file behind and the extraction goes on.
    const std::string aGood =
        zip(R"([{"name": "big.txt", "data": "0123456789abcdef0123456789abcdef", "stored": true}])");
    std::string aBytes = updtest::readFile(aGood);
    std::size_t nData = aBytes.find("0123456789");
    ASSERT_NE(nData, std::string::npos);
    aBytes[nData + 3] = 'X'; // the stored CRC no longer matches
    updtest::writeFile(aGood, aBytes);
    EXPECT_TRUE(ExtractZipTo(aGood, target(), false));
    EXPECT_FALSE(updtest::exists(target() + "/big.txt"));
}
} // namespace
