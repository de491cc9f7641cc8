// The whole-file reader and the hexadecimal digit: the bytes as they are, the reason of a failure.

#include "fifoguard.hxx"
#include "tempdir.hxx"

#include <osl/filecontents.hxx>
#include <rtl/hexdigit.hxx>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// A socket at a path, bound for as long as the object lives.
class BoundSocket
{
public:
    // Failure is not thrown but kept in m_bBound, so a test must ask bound() before it relies on
    // the path.
    explicit BoundSocket(const std::string& rPath) : m_nFd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un aAddress{};
        aAddress.sun_family = AF_UNIX;
        // sun_path is a fixed array that must also hold the closing NUL, so a path as long as the
        // array is already too long. The object then stays unbound.
        if (m_nFd < 0 || rPath.size() >= sizeof aAddress.sun_path)
            return;
        std::memcpy(aAddress.sun_path, rPath.c_str(), rPath.size() + 1);
        m_bBound = ::bind(m_nFd, reinterpret_cast<sockaddr*>(&aAddress), sizeof aAddress) == 0;
    }
    // Closing the descriptor does not remove the socket's entry from the file system; that stays
    // behind in the folder.
    ~BoundSocket()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
    }
    bool bound() const { return m_bBound; }

private:
    int m_nFd;
    bool m_bBound = false;
};

using osl::FileReadError;

TEST(FileContentsTest, ReadsRegularFilesOrSaysWhy)
{
    quortest::TempDir aDir;
    // The length is given because the text starts with a NUL; without it the string would be empty
    // and the binary cases would test nothing.
    const std::string aBinary("\0\x01\xff\0text\r\n\0", 11);
    quortest::writeFile(aDir.file("empty"), "");
    quortest::writeFile(aDir.file("binary"), aBinary);
    const std::string aLarge(200000, 'x'); // more than one read of the reader's buffer
    quortest::writeFile(aDir.file("large"), aLarge);
    std::filesystem::create_directory(aDir.path() / "folder");
    ASSERT_EQ(0, ::mkfifo(aDir.file("fifo").c_str(), 0600));
    const BoundSocket aSocket(aDir.file("socket"));
    ASSERT_TRUE(aSocket.bound());
    std::filesystem::create_symlink(aDir.file("binary"), aDir.path() / "link");
    std::filesystem::create_symlink(aDir.file("fifo"), aDir.path() / "link-to-fifo");
    struct Case
    {
        const char* what;
        std::string aPath;
        std::size_t nMax;
        FileReadError eError;
        int nErrno;
        bool bOpened;
        std::string aExpected;
    };
    // The bound is inclusive: 11 bytes pass with a limit of 11, while 200000 fail with 199999.
    // bOpened separates a file that was opened and then refused, such as a folder or FIFO, from
    // one that open itself rejected, such as a socket with ENXIO. ENOTDIR counts as a missing
    // file, because a path below a regular file cannot exist.
    const Case aCases[] = {
        {"empty file", aDir.file("empty"), SIZE_MAX, FileReadError::None, 0, true, ""},
        {"binary bytes with NULs", aDir.file("binary"), SIZE_MAX, FileReadError::None, 0, true,
         aBinary},
        {"larger than the buffer", aDir.file("large"), SIZE_MAX, FileReadError::None, 0, true,
         aLarge},
        {"a link to a regular file", aDir.file("link"), SIZE_MAX, FileReadError::None, 0, true,
         aBinary},
        {"exactly the bound", aDir.file("binary"), aBinary.size(), FileReadError::None, 0, true,
         aBinary},
        {"past the bound", aDir.file("large"), aLarge.size() - 1, FileReadError::TooLarge, EFBIG,
         true, ""},
        {"an empty bound", aDir.file("binary"), 0, FileReadError::TooLarge, EFBIG, true, ""},
        {"missing file", aDir.file("missing"), SIZE_MAX, FileReadError::NoSuchFile, ENOENT, false,
         ""},
        {"below a file", aDir.file("binary") + "/x", SIZE_MAX, FileReadError::NoSuchFile, ENOTDIR,
         false, ""},
        {"a folder", aDir.file("folder"), SIZE_MAX, FileReadError::NoRegularFile, EISDIR, true, ""},
        {"a FIFO nobody writes to", aDir.file("fifo"), SIZE_MAX, FileReadError::NoRegularFile,
         ENODEV, true, ""},
        {"a link to a FIFO", aDir.file("link-to-fifo"), SIZE_MAX, FileReadError::NoRegularFile,
         ENODEV, true, ""},
        {"a device without end", "/dev/zero", SIZE_MAX, FileReadError::NoRegularFile, ENODEV, true,
         ""},
        {"a socket", aDir.file("socket"), SIZE_MAX, FileReadError::NoRegularFile, ENXIO, false, ""},
        {"size unknown beforehand", "/proc/self/status", SIZE_MAX, FileReadError::None, 0, true,
         "Name:"},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.what);
        // Filled beforehand so that the failing cases, which expect an empty string, prove that
        // old content is cleared.
        std::string aRead = "left over";
        // A plain open of a FIFO for reading blocks until a writer comes, which would hang the
        // test, so each read goes through withoutWaitingOn with the FIFO's path.
        const osl::FileRead aResult = quortest::withoutWaitingOn(
            aDir.file("fifo"), [&] { return osl::readFileContents(r.aPath, aRead, r.nMax); });
        EXPECT_EQ(int(r.eError), int(aResult.eError));
        EXPECT_EQ(r.nErrno, aResult.nErrno);
        EXPECT_EQ(r.eError == FileReadError::None, bool(aResult));
        EXPECT_EQ(r.bOpened, aResult.bOpened);
        // The text under /proc differs from run to run, so only its start is compared; rfind with
        // position 0 matches at the very beginning or not at all.
        if (r.aPath.rfind("/proc/", 0) == 0)
            EXPECT_EQ(0u, aRead.rfind(r.aExpected, 0)) << aRead;
        else
            EXPECT_EQ(r.aExpected, aRead);

        // the opening alone says the same before anything is read
        osl::FileRead aOpening;
        const int nFd = quortest::withoutWaitingOn(
            aDir.file("fifo"), [&] { return osl::openRegularFile(r.aPath, aOpening, r.nMax); });
        if (r.eError == FileReadError::None || r.eError == FileReadError::TooLarge)
        {
            // the bound on the size the system tells; growing past it shows while reading
            const bool bKnownSize = r.aPath.rfind("/proc/", 0) != 0;
            // With a size known beforehand a file over the bound is refused at opening: 200000
            // bytes against 199999 gives no descriptor. Under /proc the size is not known in
            // advance, so there the descriptor is expected whatever the bound.
            EXPECT_EQ(r.eError == FileReadError::None || !bKnownSize, nFd >= 0);
            if (nFd >= 0)
            {
                // what reads the descriptor later waits for data, it is not told to try again
                EXPECT_EQ(0, ::fcntl(nFd, F_GETFL) & O_NONBLOCK);
                // Close-on-exec keeps the descriptor from passing into a program the process
                // starts later.
                EXPECT_NE(0, ::fcntl(nFd, F_GETFD) & FD_CLOEXEC);
                ::close(nFd);
            }
        }
        else
        {
            EXPECT_EQ(-1, nFd);
            EXPECT_EQ(int(r.eError), int(aOpening.eError));
            EXPECT_EQ(r.nErrno, aOpening.nErrno);
        }
    }
}

TEST(FileContentsTest, ReadsIntoBytes)
{
    quortest::TempDir aDir;
    // The fifth byte is a NUL, which only the explicit length keeps.
    quortest::writeFile(aDir.file("bytes"), std::string("\x89PNG\0", 5));
    std::vector<unsigned char> aBytes{1, 2, 3};
    ASSERT_TRUE(osl::readFileBytes(aDir.file("bytes"), aBytes));
    EXPECT_EQ((std::vector<unsigned char>{0x89, 'P', 'N', 'G', 0}), aBytes);
    aBytes = {1, 2, 3};
    // Five bytes against a limit of four: the old 1, 2, 3 must be gone and no partial content may
    // take their place.
    EXPECT_EQ(int(FileReadError::TooLarge),
              int(osl::readFileBytes(aDir.file("bytes"), aBytes, 4).eError));
    EXPECT_TRUE(aBytes.empty());
}

TEST(FileContentsTest, HexDigitValue)
{
    struct Case
    {
        const char* what;
        char32_t c;
        int nValue;
    };
    // The characters just outside each range catch comparisons that are off by one: "/" and ":"
    // enclose the decimal digits, and "g" and "G" follow the letters. The fullwidth one is a digit
    // to Unicode but not a hexadecimal digit here.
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
