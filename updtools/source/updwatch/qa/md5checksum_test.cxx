#include "md5checksum.hxx"

#include <updtest.hxx>

#include <cstdio>
#include <random>

namespace
{
// The test suite of RFC 1321 itself.
TEST(MD5Checksum, KnownDigests)
{
    const struct
    {
        const char* pText;
        const char* pDigest;
    } aCases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& rCase : aCases)
    {
        const std::string aText = rCase.pText;
        EXPECT_EQ(
            CMD5Checksum::GetMD5(reinterpret_cast<const sal_uInt8*>(aText.data()), aText.size()),
            rCase.pDigest)
            << '"' << aText << '"';
    }
}

// Files around the block and padding boundaries agree with coreutils' md5sum, through both the
// path and the open-file form.
TEST(MD5Checksum, FilesAgreeWithMd5sum)
{
    updtest::TempFolder aDir;
    std::mt19937 aRandom(17);
    for (std::size_t nSize : {0, 1, 55, 56, 63, 64, 65, 119, 120, 1023, 1024, 1025, 100003})
    {
        std::string aData(nSize, '\0');
        for (char& c : aData)
            c = char(aRandom());
        const std::string aPath = aDir.path() + "/f" + std::to_string(nSize);
        updtest::writeFile(aPath, aData);

        const char* aArgs[] = {"md5sum", aPath.c_str(), nullptr};
        oslProcessExecRequest aRequest{};
        aRequest.ppArguments = aArgs;
        oslProcessExecResult aResult{};
        ASSERT_EQ(osl_executeProcessPiped(&aRequest, &aResult), osl_Process_E_None)
            << "md5sum could not run";
        const std::string aExpected(aResult.pStdout,
                                    std::min<std::size_t>(32, aResult.nStdoutSize));
        osl_freeProcessExecResult(&aResult);

        EXPECT_EQ(CMD5Checksum::GetMD5(aPath), aExpected) << nSize;
        std::FILE* pFile = std::fopen(aPath.c_str(), "rb");
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(CMD5Checksum::GetMD5(pFile), aExpected) << nSize;
        std::fclose(pFile);
    }
}

TEST(MD5Checksum, MissingOrUnreadableFileThrows)
{
    updtest::TempFolder aDir;
    EXPECT_THROW(CMD5Checksum::GetMD5(aDir.path() + "/none"), CFileException);
    // A folder opens but cannot be read.
    EXPECT_THROW(CMD5Checksum::GetMD5(aDir.path()), CFileException);
}
} // namespace
