// The guard of a test's server: a test that dies before its teardown still has its server
// stopped and its folder removed.
#include <serverguard.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <filesystem>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Waits for a state the guard reaches on its own; the bound only keeps a broken guard from
// hanging the suite.
template <typename Predicate> bool eventually(Predicate aHolds)
{
    for (int i = 0; i < 600; ++i, ::usleep(100000))
        if (aHolds())
            return true;
    return false;
}

TEST(ServerGuard, ATestKilledBeforeItsTeardownHasItsServerStoppedAndFolderRemoved)
{
    quortest::TempDir aDir("serverguard");
    const std::string sFolder = aDir.file("server");
    const std::string sStopped = aDir.file("stopped");
    std::filesystem::create_directories(sFolder + "/data");

    // The "server" is a sleeping process; the stop command leaves a mark and ends it.
    const pid_t nServer = ::fork();
    if (nServer == 0)
    {
        ::execlp("sleep", "sleep", "600", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const pid_t nTest = ::fork();
    if (nTest == 0)
    {
        quortest::ServerGuard aGuard;
        aGuard.arm(
            {"sh", "-c", "echo stopped > \"$0\"; kill \"$1\"", sStopped, std::to_string(nServer)},
            sFolder);
        ::kill(::getpid(), SIGKILL); // no destructor, no teardown
    }
    int nStatus = 0;
    ASSERT_EQ(nTest, ::waitpid(nTest, &nStatus, 0));
    ASSERT_TRUE(WIFSIGNALED(nStatus));

    EXPECT_TRUE(eventually([&] { return quortest::readFile(sStopped) == "stopped\n"; }));
    EXPECT_TRUE(eventually([&] { return !std::filesystem::exists(sFolder); }));
    EXPECT_EQ(nServer, ::waitpid(nServer, &nStatus, 0));
    EXPECT_TRUE(WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGTERM);
}

} // namespace
