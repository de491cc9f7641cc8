/*
 * Checks that named option streams written through the module end up in a storage file under the
 * user's home, and that a damaged file survives untouched. The fixture points HOME at a temporary
 * directory before the module object is made, so each test works on its own file. Streams are
 * looked up for the kind of the current document, so a shell has to be made current first. Stored
 * data is then read back twice, by an outside command line tool and by a newly made module object.
 */
#include <docshell/drawdocshell.hxx>
#include <module/qdmod.hxx>

#include <basetools/errcode.hxx>
#include <guikit/svapp.hxx>
#include <storagekit/storage.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;
using rtl::OUString;

namespace
{
std::string run(const std::string& rCommand)
{
    std::string aOut;
    // The deleter closes the pipe on every return path and is not called for a null pointer. A
    // command that cannot be started gives an empty string.
    std::unique_ptr<FILE, int (*)(FILE*)> pPipe(::popen(rCommand.c_str(), "r"), ::pclose);
    if (!pPipe)
        return aOut;
    std::array<char, 256> aBuf;
    while (size_t n = std::fread(aBuf.data(), 1, aBuf.size(), pPipe.get()))
        aOut.append(aBuf.data(), n);
    return aOut;
}

// A home of its own, so the user configuration folder lies in a temporary directory.
struct OptionStreamTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        mpTempDir = std::make_unique<quortest::TempDir>("qd-optstream");
        maHome = mpTempDir->path();
        const char* pHome = std::getenv("HOME");
        // getenv() may return null, which a std::string cannot take. The value is copied before
        // setenv() changes the variable, as that may invalidate the pointer.
        maOldHome = pHome ? pHome : "";
        ::setenv("HOME", maHome.c_str(), 1);
        Application::ImplResetForTest();
        qd::InitModuleObject();
    }
    void TearDown() override
    {
        QfxObjectShell::SetCurrent(nullptr);
        qd::ExitModuleObject();
        Application::ImplResetForTest();
        ::setenv("HOME", maOldHome.c_str(), 1);
        // The directory goes last, after the module that may have files in it has been shut down.
        mpTempDir.reset();
    }
    fs::path File() const { return maHome / ".quor" / "config" / "drawing.cfg"; }

    std::unique_ptr<quortest::TempDir> mpTempDir;
    fs::path maHome;
    std::string maOldHome;
};

TEST_F(OptionStreamTest, WrittenStreamsAreReadByAnotherTool)
{
    QdModule* pModule = QdModule::Get();
    ASSERT_NE(nullptr, pModule);
    EXPECT_EQ(nullptr, pModule->GetOptionStream(u"Colors", 1)); // no current document

    qd::DrawDocShell aShell;
    QfxObjectShell::SetCurrent(&aShell);
    // With 0 a stream is only looked up, with 1 it is created when missing.
    EXPECT_EQ(nullptr, pModule->GetOptionStream(u"Colors", 0)); // never written
    QotStorageStream* pStream = pModule->GetOptionStream(u"Colors", 1);
    ASSERT_NE(nullptr, pStream);
    pStream->Write("red,green", 9);
    // The lookup finds the same stream object before anything has been stored.
    EXPECT_EQ(pStream, pModule->GetOptionStream(u"Colors", 0));
    ASSERT_TRUE(pModule->StoreOptionStorage());
    ASSERT_TRUE(fs::exists(File()));

    // libgsf's own tool lists and prints the stream.
    const std::string aPath = File().string();
    // Error output is joined to the result, so a missing tool shows up in the failure message
    // below.
    const std::string aList = run("gsf list '" + aPath + "' 2>&1");
    ASSERT_NE(std::string::npos, aList.find("Brevant_Colors"))
        << "gsf (libgsf-bin) could not list the storage: " << aList;
    EXPECT_EQ("red,green", run("gsf cat '" + aPath + "' Brevant_Colors 2>&1"));

    // The next module reads it back; drawings have streams of their own.
    qd::ExitModuleObject();
    // The new module object has no streams in memory, so the nine bytes can only come from the
    // file.
    qd::InitModuleObject();
    pModule = QdModule::Get();
    QotStorageStream* pAgain = pModule->GetOptionStream(u"Colors", 0);
    ASSERT_NE(nullptr, pAgain);
    EXPECT_EQ(9u, pAgain->GetData().size());
    qd::GraphicDocShell aDrawing;
    QfxObjectShell::SetCurrent(&aDrawing);
    EXPECT_EQ(nullptr, pModule->GetOptionStream(u"Colors", 0));
}

TEST_F(OptionStreamTest, ADamagedFileIsReportedAndLeftAlone)
{
    fs::create_directories(File().parent_path());
    // The space after the last escape ends it, as a space is no hex digit.
    const std::string aDamaged = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 not a storage after all";
    // The temporary stream is closed at the end of the statement, so the whole file is on disk
    // before the module opens it.
    std::ofstream(File(), std::ios::binary) << aDamaged;

    qd::DrawDocShell aShell;
    QfxObjectShell::SetCurrent(&aShell);
    QdModule* pModule = QdModule::Get();
    EXPECT_EQ(nullptr, pModule->GetOptionStream(u"Colors", 1));
    EXPECT_EQ(ERRCODE_IO_WRONGFORMAT, pModule->GetOptionStorageError());
    // Storing succeeds although opening failed, as there is nothing to write. The file is compared
    // only after the module's exit, so a write during shutdown would be noticed too.
    EXPECT_TRUE(pModule->StoreOptionStorage());
    qd::ExitModuleObject();

    std::ifstream aIn(File(), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string aAfter((std::istreambuf_iterator<char>(aIn)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ(aDamaged, aAfter);
}
} // namespace
