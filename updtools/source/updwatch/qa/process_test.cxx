#include "process.hxx"

#include <updtest.hxx>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string ownProgram()
{
    char aPath[4096];
    ssize_t n = ::readlink("/proc/self/exe", aPath, sizeof aPath);
    return std::string(aPath, std::size_t(n > 0 ? n : 0));
}

struct OpenProcess : CProcess
{
    using CProcess::ClearModule;
};

sal_uIntPtr moduleNamed(const CProcess& rProcess, sal_uInt32 nPid, const std::string& rPart)
{
    for (sal_uIntPtr n : rProcess.Modules())
        if (CProcess::GetModuleName(nPid, n).find(rPart) != std::string::npos)
            return n;
    return 0;
}

TEST(ProcessList, ListsOwnAndChildProcesses)
{
    // A child that waits on its input for as long as the test holds the pipe.
    int aPipe[2], aBack[2];
    ASSERT_EQ(::pipe(aPipe), 0);
    ASSERT_EQ(::pipe(aBack), 0);
    pid_t nChild = ::fork();
    ASSERT_GE(nChild, 0);
    if (nChild == 0)
    {
        ::dup2(aPipe[0], 0);
        ::dup2(aBack[1], 1);
        ::close(aPipe[1]);
        ::close(aBack[0]);
        ::execl("/bin/cat", "cat", nullptr);
        ::_exit(127);
    }
    ::close(aPipe[0]);
    ::close(aBack[1]);
    // The echo of a byte shows that cat runs with its libraries loaded.
    char c = 'x';
    ASSERT_EQ(::write(aPipe[1], &c, 1), 1);
    ASSERT_EQ(::read(aBack[0], &c, 1), 1);
    ::close(aBack[0]);

    CProcess aProcess;
    aProcess.GetProccesStatue();
    std::string aChildFile;
    for (const ProcessEntry& r : aProcess.Processes())
        if (r.nProcessId == sal_uInt32(nChild))
            aChildFile = r.aFileName;
    EXPECT_NE(aChildFile.find("/cat"), std::string::npos) << aChildFile;
    bool bOwn = false;
    for (const ProcessEntry& r : aProcess.Processes())
        if (r.nProcessId == sal_uInt32(::getpid()))
            bOwn = r.aFileName == ownProgram();
    EXPECT_TRUE(bOwn);

    aProcess.GetModuleStatue(sal_uInt32(nChild));
    EXPECT_NE(moduleNamed(aProcess, sal_uInt32(nChild), "libc.so"), 0u);
    ::close(aPipe[1]);
    int nStatus;
    ::waitpid(nChild, &nStatus, 0);

    // Copies keep their own tables and end in any order.
    auto pFirst = std::make_unique<CProcess>(aProcess);
    CProcess aSecond = *pFirst;
    pFirst.reset();
    EXPECT_EQ(aSecond.Processes().size(), aProcess.Processes().size());
}

TEST(ProcessList, ModulesOfTheOwnProcess)
{
    OpenProcess aProcess;
    aProcess.GetModuleStatue();
    const sal_uInt32 nSelf = sal_uInt32(::getpid());
    const sal_uIntPtr nProgram = moduleNamed(aProcess, nSelf, ownProgram());
    const sal_uIntPtr nLibc = moduleNamed(aProcess, nSelf, "libc.so");
    const sal_uIntPtr nCxx = moduleNamed(aProcess, nSelf, "libstdc++");
    ASSERT_NE(nProgram, 0u);
    ASSERT_NE(nLibc, 0u);
    ASSERT_NE(nCxx, 0u);
    EXPECT_TRUE(aProcess.ModlesInList(nLibc));
    aProcess.ClearModule();
    EXPECT_FALSE(aProcess.ModlesInList(nLibc));

    // The walk over the needed libraries finds what the program links, loading nothing.
    aProcess.EnumAllModules(nProgram);
    EXPECT_TRUE(aProcess.ModlesInList(nProgram));
    EXPECT_TRUE(aProcess.ModlesInList(nLibc));
    EXPECT_TRUE(aProcess.ModlesInList(nCxx));
    aProcess.EnumAllModules(0);
    EXPECT_TRUE(aProcess.Modules().empty());
    EXPECT_EQ(CProcess::GetModuleName(nSelf, 1), "");
}
} // namespace
