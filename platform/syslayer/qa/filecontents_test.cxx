// The whole-file reader and the hexadecimal digit: the bytes as they are, the reason of a failure.

#include "tempdir.hxx"

#include <osl/filecontents.hxx>
#include <rtl/hexdigit.hxx>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace
{
TEST(FileContentsTest, ReadsBytesOrSaysWhy)
{
    quortest::TempDir aDir;
    const std::string aBinary("\0\x01\xff\0text\r\n\0", 11);
    quortest::writeFile(aDir.file("empty"), "");
    quortest::writeFile(aDir.file("binary"), aBinary);
    const std::string aLarge(20000, 'x'); // more than one read of the reader's buffer
    quortest::writeFile(aDir.file("large"), aLarge);
    std::filesystem::create_directory(aDir.path() / "folder");
    struct Case
    {
        const char* what;
        std::string aPath;
        std::size_t nMax;
        int nErrno;
        bool bOpened;
        std::string aExpected;
    };
    const Case aCases[] = {
        {"empty file", aDir.file("empty"), SIZE_MAX, 0, true, ""},
        {"binary bytes with NULs", aDir.file("binary"), SIZE_MAX, 0, true, aBinary},
        {"larger than the buffer", aDir.file("large"), SIZE_MAX, 0, true, aLarge},
        {"exactly the cap", aDir.file("binary"), aBinary.size(), 0, true, aBinary},
        {"past the cap", aDir.file("large"), aLarge.size() - 1, EFBIG, true, ""},
        {"missing file", aDir.file("missing"), SIZE_MAX, ENOENT, false, ""},
        {"a folder", aDir.file("folder"), SIZE_MAX, EISDIR, true, ""},
        {"size unknown beforehand", "/proc/self/status", SIZE_MAX, 0, true, "Name:"},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.what);
        std::string aRead = "left over";
        const osl::FileRead aResult = osl::readFileContents(r.aPath, aRead, r.nMax);
        EXPECT_EQ(r.nErrno, aResult.nErrno);
        EXPECT_EQ(r.nErrno == 0, bool(aResult));
        EXPECT_EQ(r.bOpened, aResult.bOpened);
        if (r.aPath.rfind("/proc/", 0) == 0)
            EXPECT_EQ(0u, aRead.rfind(r.aExpected, 0)) << aRead;
        else
            EXPECT_EQ(r.aExpected, aRead);
    }
}

TEST(FileContentsTest, HexDigitValue)
{
    struct Case
    {
        const char* what;
        char32_t c;
        int nValue;
    };
    const Case aCases[] = {
        {"zero", U'0', 0},
        {"nine", U'9', 9},
        {"small a", U'a', 10},
        {"small f", U'f', 15},
        {"capital A", U'A', 10},
        {"capital F", U'F', 15},
        {"past f", U'g', -1},
        {"past F", U'G', -1},
        {"before 0", U'/', -1},
        {"after 9", U':', -1},
        {"NUL", U'\0', -1},
        {"fullwidth one", U'\uff11', -1},
        {"a byte above 127", char32_t(static_cast<unsigned char>('\xe9')), -1},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.nValue, rtl::hexDigitValue(r.c));
    }
    // a signed char of a high byte must not alias a digit either
    EXPECT_EQ(-1, rtl::hexDigitValue(static_cast<char>(-16)));
}
} // namespace
