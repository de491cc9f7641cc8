// The system shell execute, created through its own factory entry as the component model
// does, with a recording stand-in for xdg-open on PATH.

#include "../shellexec.hxx"
#include "../winerror.hxx"

#include "lingering.hxx"
#include "standin.hxx"

#include <office/bootstrap.hxx>
#include <office/loader.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/system/SystemShellExecuteException.hxx>
#include <com/tav/quor/system/XSystemShellExecute.hxx>
#include <osl/module.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace sys = com::tav::quor::system;
using rtl::OUString;

namespace
{

using ExecCall = std::vector<std::string>;

// Fixture that loads the component library by hand and goes through its two exported entry points
// instead of asking the service manager for the object. The instance it ends up with stays in
// m_xExec for the test, which calls execute on it and then looks at what the xdg-open found on
// PATH was given.
class ShellExecute : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_xContext = office::createOfficeContext(office::OfficeSetup());
        const std::string aLib = office::programDirectory() + "/libcmdlaunch.so";
        ASSERT_TRUE(m_aModule.load(OUString::fromUtf8(aLib))) << aLib;
        using GetEnv = void (*)(const char**, void**);
        using GetFactory = void* (*)(const char*, void*, void*);
        auto pGetEnv = reinterpret_cast<GetEnv>(
            m_aModule.getFunctionSymbol(u"component_getImplementationEnvironment"));
        auto pGetFactory =
            reinterpret_cast<GetFactory>(m_aModule.getFunctionSymbol(u"component_getFactory"));
        // Both symbols are called as plain function pointers below. The assertion leaves SetUp
        // when either is missing, so no call goes through a null pointer.
        ASSERT_TRUE(pGetEnv && pGetFactory);
        const char* pEnv = nullptr;
        pGetEnv(&pEnv, nullptr);
        EXPECT_STREQ("msci:affine", pEnv);
        orv::Reference<lang::XMultiServiceFactory> xManager(m_xContext->getServiceManager(),
                                                            orv::QUERY_THROW);
        // The entry point knows the component by its registered name alone. The implementation
        // name that the object reports about itself yields null even with a valid manager, and the
        // registered name yields null without a manager.
        EXPECT_EQ(nullptr, pGetFactory("com.tav.quor.sys.shell.SystemShellExecute", xManager.get(),
                                       nullptr));
        EXPECT_EQ(nullptr, pGetFactory("com.tav.quor.system.SystemShellExecute", nullptr, nullptr));
        auto* pFactory = static_cast<orv::XInterface*>(
            pGetFactory("com.tav.quor.system.SystemShellExecute", xManager.get(), nullptr));
        ASSERT_TRUE(pFactory);
        orv::Reference<lang::XSingleServiceFactory> xFactory(pFactory, orv::QUERY_THROW);
        // The entry point hands out a raw pointer that already carries a reference. xFactory has
        // taken its own by now, so the first one is given back here; releasing before xFactory
        // held the object could destroy it.
        pFactory->release();
        m_xExec.set(xFactory->createInstance(), orv::QUERY_THROW);
        // One instance for every request.
        EXPECT_TRUE(orv::Reference<orv::XInterface>(xFactory->createInstance()) ==
                    orv::Reference<orv::XInterface>(m_xExec, orv::QUERY_THROW));
    }
    void TearDown() override
    {
        // The instance is let go while the context still exists, and the context is disposed after
        // it.
        m_xExec.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    osl::Module m_aModule;
    // Declared after m_aModule and therefore destroyed before it, since the object's code lives in
    // that library.
    orv::Reference<sys::XSystemShellExecute> m_xExec;
};

} // namespace

TEST_F(ShellExecute, NamesItself)
{
    orv::Reference<lang::XServiceInfo> xInfo(m_xExec, orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"com.tav.quor.sys.shell.SystemShellExecute"),
              xInfo->getImplementationName());
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.sys.shell.SystemShellExecute"));
    // The name used to create the object is not among the services it reports, so a caller cannot
    // test for it this way.
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.system.SystemShellExecute"));
}

TEST_F(ShellExecute, HandsEveryTargetOverAsOneArgument)
{
    StandIn aStandIn("xdg-open");
    const std::string aDir = aStandIn.dir();
    // Files with awkward names that exist, so that their anchors are part of them.
    const std::string aHashFile = aDir + "/page.html#kept";
    // The file has to exist under its full name. PrepareCommand then finds the whole path and
    // keeps "#kept", where the cases with missing files lose their anchor. The temporary stream
    // closes the file at the end of the statement.
    std::ofstream(aHashFile) << "x";
    const struct
    {
        OUString command, parameter;
        // The program name itself is not among them: the first entry is the target, and a second
        // one appears only for a non-empty parameter.
        ExecCall expected; // the opener's arguments
    } aCases[] = {
        {u"/docs/a b/page.html#intro", u"", {"/docs/a b/page.html"}},
        {u"/docs/page.htm#a#b", u"", {"/docs/page.htm"}},
        {u"/docs/a.htm#x/b.html#y", u"", {"/docs/a.htm#x/b.html"}},
        {OUString::fromUtf8(aHashFile), u"", {aHashFile}},
        {u"file:///docs/it%27s%20%22quoted%22%3B%20rm%20-rf.odt",
         u"",
         {"/docs/it's \"quoted\"; rm -rf.odt"}},
        // A file URL with a fragment names no path: it goes as it came.
        {u"file:///docs/page.html#anchor", u"", {"file:///docs/page.html#anchor"}},
        {u"https://example.org/a?b=c;d&e", u"", {"https://example.org/a?b=c;d&e"}},
        {u"mailto:someone@example.org", u"", {"mailto:someone@example.org"}},
        {u"--version", u"", {"./--version"}},
        {u"$(touch x); `id`", u"a b; c", {"$(touch x); `id`", "a b; c"}},
    };
    // One at a time: each opener runs on its own, and records after the call returned.
    std::size_t nCalls = 0;
    for (const auto& c : aCases)
    {
        // Flag 0 keeps a failed start silent, so a launch that went wrong shows up here only as a
        // missing record.
        m_xExec->execute(c.command, c.parameter, 0);
        // Waiting for the running total keeps the records in the order of the cases, which the
        // comparison by index below relies on.
        aStandIn.waitForCalls(++nCalls);
    }
    const std::vector<ExecCall> aCalls = aStandIn.calls();
    // A surplus record would make the loop read past the end of aCases, so the sizes have to agree
    // first.
    ASSERT_EQ(std::size(aCases), aCalls.size());
    for (std::size_t i = 0; i < aCalls.size(); ++i)
        EXPECT_EQ(aCases[i].expected, aCalls[i]) << i;
}

TEST_F(ShellExecute, RefusesBadArgumentsFirst)
{
    // Positions count from 1: the command is argument 1 and the flags are argument 3. The second
    // case has both faults and must report the command, which fixes the order of the checks. The
    // flags 2 and -1 lie just outside the accepted range of 0 to 1.
    const struct
    {
        OUString command;
        sal_Int32 flags;
        const char16_t* message;
        sal_Int16 position;
    } aCases[] = {
        {u"", 0, u"Empty command", 1},
        {u"", 2, u"Empty command", 1},
        {u"/x.odt", 2, u"Invalid Flags specified", 3},
        {u"/x.odt", -1, u"Invalid Flags specified", 3},
    };
    StandIn aStandIn("xdg-open");
    for (const auto& c : aCases)
    {
        try
        {
            m_xExec->execute(c.command, u"", c.flags);
            ADD_FAILURE() << c.flags << ": no exception";
        }
        catch (const lang::IllegalArgumentException& e)
        {
            EXPECT_EQ(OUString(c.message), e.Message);
            EXPECT_EQ(c.position, e.ArgumentPosition);
            EXPECT_TRUE(e.Context.is());
        }
    }
    // Both checks throw before execute builds an argument vector, so the opener has nothing to
    // record.
    EXPECT_TRUE(aStandIn.calls().empty());
}

TEST_F(ShellExecute, AnswersOnceTheOpenerRunsAndLetsItRunOn)
{
    // The opener of a browser stays as long as the browser: the office must not wait for it,
    // nor stop it for what it writes.
    LingeringProgram aOpener("xdg-open");
    // LingeringProgram writes its script but leaves PATH alone. Its folder goes in front, so this
    // xdg-open is found first, and the old value stays behind it because the script itself needs
    // head, cut and sleep.
    const std::string aOldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (aOpener.dir() + ":" + aOldPath).c_str(), 1);
    int aInherited[2];
    ASSERT_EQ(0, ::pipe(aInherited)); // a descriptor an unguarded start would hand on
    EXPECT_NO_THROW(m_xExec->execute(u"https://example.org/", u"", 1));
    ::setenv("PATH", aOldPath.c_str(), 1);
    // The script writes its "done" marker after release() or after 1200 naps of 0.05 seconds,
    // about a minute. A call that waited for the opener would come back with the marker present.
    EXPECT_FALSE(aOpener.done()) << "the call came back while the opener runs";
    // The script notes its session and descriptors before it writes "started", so neither may be
    // read before this wait. Outputs that led to a pipe nobody reads would block it in its first
    // writes, and the marker would not come.
    ASSERT_TRUE(aOpener.waitUntilStarted()) << "it wrote its two megabytes and went on";
    EXPECT_NE(long(::getsid(0)), aOpener.session()) << "a session of its own";
    const std::vector<std::string> aNames = aOpener.descriptors();
    ASSERT_GE(aNames.size(), 3u);
    // The shell lists the descriptors in sorted order, so the first name belongs to descriptor 0,
    // the standard input.
    EXPECT_EQ("/dev/null", aNames[0]);
    // Covers the two ends of aInherited as well as a pipe set up for the opener's own outputs.
    for (const std::string& rName : aNames)
        EXPECT_TRUE(rName.rfind("pipe:", 0) != 0 && rName.rfind("socket:", 0) != 0) << rName;
    aOpener.release();
    EXPECT_TRUE(aOpener.waitUntilDone()) << "nothing stopped it";
    ::close(aInherited[0]);
    ::close(aInherited[1]);
}

TEST_F(ShellExecute, ReportsAFailureToStartOnlyWhenAsked)
{
    // What the opener makes of the target later is its own to tell its user.
    StandIn aStandIn("xdg-open");
    ::setenv("RECORDER_EXIT", "2", 1);
    // Flag 1 asks for errors, yet nothing is thrown: execute returns once the opener has started
    // and does not learn its exit code.
    EXPECT_NO_THROW(m_xExec->execute(u"/missing.odt", u"", 1));
    // The first opener has to have recorded its call before its file is replaced below.
    EXPECT_EQ(1u, aStandIn.waitForCalls(1).size());
    // An opener that is there but cannot be run.
    const std::string aBroken = aStandIn.dir() + "/xdg-open";
    ::unlink(aBroken.c_str());
    // The literal is split after \x7f because a hex escape takes in every hex digit that follows,
    // and the E of ELF is one. The file may be executed but is not a valid program, so the start
    // fails although the opener is found.
    quortest::writeFile(aBroken, std::string("\x7f"
                                             "ELF not a program"));
    ::chmod(aBroken.c_str(), 0755);
    EXPECT_NO_THROW(m_xExec->execute(u"/x.odt", u"", 0));
    try
    {
        m_xExec->execute(u"/x.odt", u"", 1);
        ADD_FAILURE() << "no exception";
    }
    catch (const sys::SystemShellExecuteException& e)
    {
        EXPECT_EQ(OUString(u"Error executing command"), e.Message);
    }
}

TEST_F(ShellExecute, StartsNoProgram)
{
    StandIn aStandIn("xdg-open");
    const std::string aProgram = aStandIn.dir() + "/tool";
    std::ofstream(aProgram) << "#!/bin/sh\n";
    ::chmod(aProgram.c_str(), 0755);
    // The target is a regular file with execute permission, so IsProgram stops the call before the
    // opener starts. Flag 0 hides that refusal and flag 1 turns it into the exception.
    EXPECT_NO_THROW(m_xExec->execute(OUString::fromUtf8(aProgram), u"", 0));
    EXPECT_THROW(m_xExec->execute(OUString::fromUtf8(aProgram), u"", 1),
                 sys::SystemShellExecuteException);
    EXPECT_TRUE(aStandIn.calls().empty());
}

TEST_F(ShellExecute, WithoutAnOpenerFailsWhenAsked)
{
    const std::string aOld = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", "/nonexistent", 1);
    // With no xdg-open on PATH the start fails with ENOENT, which execute reports as file not
    // found when flag 1 is set and swallows otherwise.
    EXPECT_NO_THROW(m_xExec->execute(u"/x.odt", u"", 0));
    EXPECT_THROW(m_xExec->execute(u"/x.odt", u"", 1), sys::SystemShellExecuteException);
    ::setenv("PATH", aOld.c_str(), 1);
}

TEST(MapWinErrorToFileError, TableAndRanges)
{
    // Besides table rows, this takes both ends of each range and a neighbour: 19 and 36 give 13
    // while 37 gives 21, and 188 and 202 give 8 while 203 gives 21. The numbers 0, 14 and 99999
    // are in neither the table nor a range and get the default 21.
    const std::pair<sal_uInt32, sal_Int32> aCases[] = {
        {1, 21},  {2, 2},    {5, 13},   {8, 12},    {10, 7},   {17, 17},  {19, 13},
        {36, 13}, {37, 21},  {80, 16},  {109, 30},  {112, 26}, {145, 37}, {188, 8},
        {202, 8}, {203, 21}, {183, 16}, {1816, 12}, {0, 21},   {14, 21},  {99999, 21}};
    for (auto [nWin, nFile] : aCases)
        EXPECT_EQ(nFile, MapWinErrorToFileError(nWin)) << nWin;
}
