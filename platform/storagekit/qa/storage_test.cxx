/*
 * Builds a small compound file in memory, then checks that its bytes survive writing and reading,
 * that damaged bytes are refused with exact messages, and that outside programs agree with the
 * result. makeSample supplies the storage for the tests on writing and damage, while errorOf turns
 * a refused call into its message so that refusals compare as plain strings. The test on directory
 * size takes its input from the gsf tool instead and reads the oversized file on a thread with
 * little stack. The olefile module and gsf must therefore be installed.
 */
#include <storagekit/storage.hxx>

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pthread.h>

namespace fs = std::filesystem;

namespace
{
const QotClassName aEquationClass(0x0002CE02, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);

// Streams are written through the pointers the storage hands out, and the storage itself is
// returned, so a caller can serialise it or save it. The tests below rely on the exact sizes 20,
// 5000 and 1.
std::unique_ptr<QotStorage> makeSample()
{
    auto p = std::make_unique<QotStorage>();
    p->SetClass(aEquationClass, 0, rtl::OUString(u"Microsoft Equation 3.0"));
    const sal_uInt8 aOle[20] = {1, 0, 0, 2};
    p->OpenQotStream(rtl::OUString(u"\u0001Ole"))->Write(aOle, sizeof aOle);
    // At 5000 bytes this stream lies above the compound format's 4096-byte cutoff and gets sectors
    // of its own, while the 20-byte and 1-byte streams go into the mini stream. One sample so
    // covers both ways of storing.
    std::vector<sal_uInt8> aBig(5000);
    for (size_t i = 0; i < aBig.size(); ++i)
        aBig[i] = sal_uInt8(i * 7);
    p->OpenQotStream(rtl::OUString(u"Equation Native"))->Write(aBig.data(), aBig.size());
    p->OpenSubStorage(rtl::OUString(u"Sub"))->OpenQotStream(rtl::OUString(u"inner"))->Write("x", 1);
    return p;
}

TEST(Storage, WrittenBytesReadBackWithStreamsAndClass)
{
    const std::vector<sal_uInt8> aBytes = makeSample()->GetBytes();
    ASSERT_TRUE(QotStorage::IsStorageFile(aBytes.data(), aBytes.size()));
    std::unique_ptr<QotStorage> pRead = QotStorage::CreateFromBytes(aBytes.data(), aBytes.size());
    ASSERT_NE(nullptr, pRead);
    EXPECT_EQ(aEquationClass, pRead->GetClassName());
    EXPECT_TRUE(pRead->IsStream(rtl::OUString(u"\u0001Ole")));
    EXPECT_TRUE(pRead->IsStorage(rtl::OUString(u"Sub")));
    QotStorageStream* pStream =
        pRead->OpenQotStream(rtl::OUString(u"Equation Native"), QotMode::Read);
    ASSERT_NE(nullptr, pStream);
    ASSERT_EQ(5000u, pStream->GetData().size());
    // The pattern is i * 7 cut to a byte: 4999 * 7 = 34993, and 34993 modulo 256 is 177. Checking
    // the last byte shows that the tail of the sector chain was followed.
    EXPECT_EQ(sal_uInt8(4999 * 7), pStream->GetData()[4999]);
    QotStorage* pSub = pRead->OpenSubStorage(rtl::OUString(u"Sub"), QotMode::Read);
    ASSERT_NE(nullptr, pSub);
    EXPECT_EQ(1u, pSub->OpenQotStream(rtl::OUString(u"inner"), QotMode::Read)->GetData().size());
    // A missing stream opened with NoCreate comes back as a null pointer here, not as an
    // exception.
    EXPECT_EQ(nullptr,
              pRead->OpenQotStream(rtl::OUString(u"missing"), QotMode::Read | QotMode::NoCreate));
}

// What a call is refused with; "done" when it throws nothing.
template <typename F> std::string errorOf(F aCall)
{
    try
    {
        aCall();
    }
    catch (const QotStorageError& e)
    {
        // Only the storage's own error becomes text. An exception of another type passes through
        // and fails the test.
        return e.what();
    }
    return "done";
}

std::string readError(const std::vector<sal_uInt8>& rBytes)
{
    return errorOf([&] { QotStorage::CreateFromBytes(rBytes.data(), rBytes.size()); });
}

TEST(Storage, BadBytesAreRefusedWithAReason)
{
    const std::vector<sal_uInt8> aGood = makeSample()->GetBytes();
    std::vector<sal_uInt8> aCut = aGood;
    aCut.resize(700); // the header names sectors that are not there
    std::vector<sal_uInt8> aJunk(4096, 0xFF);
    // Behind a good signature every header field reads as 0xFF bytes, so the two-byte sector size
    // exponent is 65535, the number the expected message quotes.
    std::memcpy(aJunk.data(), aGood.data(), 8);
    std::vector<sal_uInt8> aLoop = aGood;
    // The directory's first sector (at 0x30) becomes its own successor in the allocation table.
    const sal_uInt32 nDir = aLoop[0x30] | aLoop[0x31] << 8;
    const sal_uInt32 nFat = aLoop[0x4C] | aLoop[0x4D] << 8;
    // The 512-byte header comes before sector 0, so sector n starts at (n + 1) * 512, and a table
    // entry takes 4 bytes. With the table in sector 0 and the directory in sector 1, the entry
    // would lie at 512 + 4 = 516.
    const std::size_t nLink = (nFat + 1) * 512 + 4 * nDir;
    for (int i = 0; i < 4; ++i)
        aLoop[nLink + i] = sal_uInt8(nDir >> (8 * i));
    const std::pair<std::vector<sal_uInt8>, const char*> aCases[] = {
        {{'a', 'b', 'c'}, "no compound file: the bytes lack its signature"},
        {aCut, "a damaged compound file: its directory leaves the file"},
        {aJunk, "no compound file that can be read: sectors of 2^65535 bytes"},
        {aLoop, "a damaged compound file: its directory's chain runs in a circle"},
    };
    for (const auto& [rBytes, pWhy] : aCases)
        EXPECT_EQ(pWhy, readError(rBytes));
}

// The independent reader: Debian's python3-olefile lists the streams and the root's class id.
TEST(Storage, IndependentReaderSeesStreamsAndClass)
{
    const quortest::TempDir aDir("storagekit");
    const std::string aFile = aDir.file("eq.bin");
    ASSERT_NO_THROW(makeSample()->SaveToFile(rtl::OUString::fromUtf8(aFile)));
    const std::string aScript =
        "import olefile,sys\n"
        "o=olefile.OleFileIO(sys.argv[1])\n"
        "print(o.root.clsid)\n"
        "for e in sorted(o.listdir()): print('/'.join(e).encode('unicode_escape').decode(), "
        "o.get_size('/'.join(e)))\n";
    std::string aText, aError;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c", aScript, aFile}, &aText, "", &aError))
        << "python3-olefile is needed (apt-get install python3-olefile): " << aError;
    // The script sorts the paths, which puts the name starting with byte 1 first, and escapes that
    // byte so that it arrives as readable text.
    EXPECT_EQ("0002CE02-0000-0000-C000-000000000046\n"
              "\\x01Ole 20\n"
              "Equation Native 5000\n"
              "Sub/inner 1\n",
              aText);
}

TEST(Storage, FailedSaveLeavesNoFileAndNamesThePath)
{
    const quortest::TempDir aDir("storagekit");
    // The folder "no" does not exist, so the file cannot be created. The check below also makes
    // sure that saving did not create the folder.
    const fs::path aFile = aDir.path() / "no" / "eq.bin";
    const rtl::OUString aPath = rtl::OUString::fromUtf8(aFile.string());
    const std::string aSaved = errorOf([&] { makeSample()->SaveToFile(aPath); });
    EXPECT_NE(aSaved.find(aFile.string()), std::string::npos) << aSaved;
    EXPECT_FALSE(fs::exists(aDir.path() / "no"));
    // Reading a file names it too.
    const std::string aRead = errorOf([&] { QotStorage::CreateFromFile(aPath); });
    EXPECT_NE(aRead.find(aFile.string()), std::string::npos) << aRead;
    // A folder in the file's place opens but cannot be read: the storage's own error, too.
    const std::string aFolder = aDir.path().string();
    const std::string aUnread =
        errorOf([&] { QotStorage::CreateFromFile(rtl::OUString::fromUtf8(aFolder)); });
    EXPECT_NE(aUnread.find("cannot read " + aFolder), std::string::npos) << aUnread;
}

// libgsf's own writer makes a storage "s" of empty streams, chained one after the other in the
// directory; libgsf's reader goes down that chain by recursion, one frame an entry.
fs::path writeWithGsf(const fs::path& rDir, int nStreams)
{
    const fs::path aFolder = rDir / "s";
    fs::create_directory(aFolder);
    for (int i = 0; i < nStreams; ++i)
        std::ofstream(aFolder / ("f" + std::to_string(i)));
    const fs::path aFile = rDir / ("s" + std::to_string(nStreams) + ".ole");
    std::string aOutput; // gsf names each file it adds
    // This helper returns a value, so it can use EXPECT but not ASSERT, which needs a void
    // function.
    EXPECT_EQ(
        0, quortest::run({"/usr/bin/gsf", "createole", aFile.string(), aFolder.string()}, &aOutput))
        << "libgsf's tool gsf is needed (apt-get install libgsf-bin)";
    // Both calls of the size test use the same parent folder. Files left from the run with 4500
    // would otherwise be packed into the one with 4000 as well.
    fs::remove_all(aFolder);
    return aFile;
}

std::vector<sal_uInt8> readFile(const fs::path& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    return std::vector<sal_uInt8>((std::istreambuf_iterator<char>(aIn)),
                                  std::istreambuf_iterator<char>());
}

// Runs the read on a thread with a stack of 512 KiB, where libgsf's recursion over 4,500
// entries (about 1.1 MB) would overflow it.
std::string errorOnSmallStack(const std::vector<sal_uInt8>& rBytes)
{
    struct Job
    {
        const std::vector<sal_uInt8>* pBytes;
        std::string aResult;
    } aJob{&rBytes, {}};
    pthread_attr_t aAttr;
    pthread_attr_init(&aAttr);
    // The size has to be set before the thread is created, since the attributes are only read
    // then.
    pthread_attr_setstacksize(&aAttr, 512 * 1024);
    pthread_t aThread;
    const int nErr = pthread_create(
        &aThread, &aAttr,
        [](void* p) -> void*
        {
            Job& r = *static_cast<Job*>(p);
            r.aResult = readError(*r.pBytes);
            return nullptr;
        },
        &aJob);
    pthread_attr_destroy(&aAttr);
    if (nErr != 0)
        return "no thread";
    // The job lives on this function's stack, so the thread must end before the function returns.
    // The join also makes the result visible here.
    pthread_join(aThread, nullptr);
    return aJob.aResult;
}

TEST(Storage, ADirectoryTooLargeForLibgsfIsRefusedBeforeItReadsIt)
{
    const quortest::TempDir aDir("storagekit");
    // The root and the storage "s" take an entry each, so 4500 streams make 4502 entries, over the
    // bound of 4096. The 4000 streams read further down make 4002 and fit.
    const std::vector<sal_uInt8> aOver = readFile(writeWithGsf(aDir.path(), 4500));
    EXPECT_EQ("the compound file holds more than 4096 directory entries", errorOnSmallStack(aOver));

    // Within the bound every stream is read, in the order libgsf keeps them.
    const std::vector<sal_uInt8> aWithin = readFile(writeWithGsf(aDir.path(), 4000));
    std::unique_ptr<QotStorage> pRead;
    ASSERT_NO_THROW(pRead = QotStorage::CreateFromBytes(aWithin.data(), aWithin.size()));
    QotStorage* pSub = pRead->OpenSubStorage(rtl::OUString(u"s"), QotMode::Read);
    ASSERT_NE(nullptr, pSub);
    const std::vector<rtl::OUString> aNames = pSub->GetElementNames();
    ASSERT_EQ(4000u, aNames.size());
    EXPECT_EQ(u"f0", aNames.front());
    EXPECT_TRUE(pSub->IsStream(rtl::OUString(u"f3999")));
}
} // namespace
