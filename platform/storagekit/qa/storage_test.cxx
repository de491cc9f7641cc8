#include <storagekit/storage.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
const QotClassName aEquationClass(0x0002CE02, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);

std::unique_ptr<QotStorage> makeSample()
{
    auto p = std::make_unique<QotStorage>();
    p->SetClass(aEquationClass, 0, rtl::OUString(u"Microsoft Equation 3.0"));
    const sal_uInt8 aOle[20] = {1, 0, 0, 2};
    p->OpenQotStream(rtl::OUString(u"\u0001Ole"))->Write(aOle, sizeof aOle);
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
    EXPECT_EQ(sal_uInt8(4999 * 7), pStream->GetData()[4999]);
    QotStorage* pSub = pRead->OpenSubStorage(rtl::OUString(u"Sub"), QotMode::Read);
    ASSERT_NE(nullptr, pSub);
    EXPECT_EQ(1u, pSub->OpenQotStream(rtl::OUString(u"inner"), QotMode::Read)->GetData().size());
    EXPECT_EQ(nullptr,
              pRead->OpenQotStream(rtl::OUString(u"missing"), QotMode::Read | QotMode::NoCreate));
}

TEST(Storage, BadBytesAreNoStorage)
{
    EXPECT_EQ(nullptr, QotStorage::CreateFromBytes("abc", 3));
    std::vector<sal_uInt8> aBytes = makeSample()->GetBytes();
    aBytes.resize(700); // truncated: the header names sectors that are not there
    EXPECT_EQ(nullptr, QotStorage::CreateFromBytes(aBytes.data(), aBytes.size()));
    std::vector<sal_uInt8> aJunk(4096, 0xFF);
    std::memcpy(aJunk.data(), makeSample()->GetBytes().data(), 8);
    EXPECT_EQ(nullptr, QotStorage::CreateFromBytes(aJunk.data(), aJunk.size()));
}

// The independent reader: Debian's python3-olefile lists the streams and the root's class id.
TEST(Storage, IndependentReaderSeesStreamsAndClass)
{
    const fs::path aDir = fs::temp_directory_path() / ("storagekit-" + std::to_string(::getpid()));
    fs::create_directories(aDir);
    const fs::path aFile = aDir / "eq.bin";
    ASSERT_TRUE(makeSample()->SaveToFile(rtl::OUString::fromUtf8(aFile.string())));
    const fs::path aOut = aDir / "out.txt";
    const std::string aScript =
        "import olefile,sys\n"
        "o=olefile.OleFileIO(sys.argv[1])\n"
        "print(o.root.clsid)\n"
        "for e in sorted(o.listdir()): print('/'.join(e).encode('unicode_escape').decode(), "
        "o.get_size('/'.join(e)))\n";
    const pid_t nPid = ::fork();
    if (nPid == 0)
    {
        std::freopen(aOut.c_str(), "w", stdout);
        ::execl("/usr/bin/python3", "python3", "-c", aScript.c_str(), aFile.c_str(),
                static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int nStatus = 0;
    ::waitpid(nPid, &nStatus, 0);
    ASSERT_TRUE(WIFEXITED(nStatus));
    ASSERT_EQ(0, WEXITSTATUS(nStatus))
        << "python3-olefile is needed (apt-get install python3-olefile)";
    std::ifstream aIn(aOut);
    std::string aText((std::istreambuf_iterator<char>(aIn)), std::istreambuf_iterator<char>());
    fs::remove_all(aDir);
    EXPECT_EQ("0002CE02-0000-0000-C000-000000000046\n"
              "\\x01Ole 20\n"
              "Equation Native 5000\n"
              "Sub/inner 1\n",
              aText);
}

TEST(Storage, FailedSaveLeavesNoFile)
{
    const fs::path aDir =
        fs::temp_directory_path() / ("storagekit-missing-" + std::to_string(::getpid())) / "no";
    EXPECT_FALSE(makeSample()->SaveToFile(rtl::OUString::fromUtf8((aDir / "eq.bin").string())));
    EXPECT_FALSE(fs::exists(aDir));
}
} // namespace
