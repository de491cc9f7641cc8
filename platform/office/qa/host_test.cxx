// The quoroffice program: options, listing, and reporting refused libraries.

#include "tempdirtest.hxx"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

// Runs the quoroffice program as a child process and checks its exit status and the text it writes
// to its two output streams. The tests pass their arguments to run(), which prepares the
// environment, sends the streams to files in the test's directory, waits for the child and returns
// an Outcome. The user directory is the test's directory as well, so a registry file written by
// one run is there for the next run of the same test.
extern char** environ;

namespace
{
struct Outcome
{
    // Stays -1 when the program could not be started or did not exit normally, so it matches none
    // of the exit codes the tests expect.
    int status = -1;
    std::string out;
    std::string err;
};

class HostTest : public TempDirTest
{
protected:
    // Runs quoroffice with its user directory in the test's directory.
    Outcome run(std::vector<std::string> args)
    {
        args.insert(args.begin(), QUOROFFICE_EXE);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        // The test's own entry goes in first and an inherited one is left out, so the child sees a
        // single QUOR_USER_DIR. rfind with position 0 tests for a prefix.
        std::vector<std::string> env{"QUOR_USER_DIR=" + m_sDir};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("QUOR_USER_DIR=", 0) != 0)
                env.emplace_back(*e);
        // The pointers are taken only once env is complete, because a growing vector moves its
        // strings and would leave earlier pointers dangling.
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // O_TRUNC matters when a test calls run() twice: the second Outcome must not contain
        // leftovers of the first.
        posix_spawn_file_actions_addopen(&actions, 1, path("out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, path("err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid;
        Outcome r;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0)
        {
            int status = 0;
            ::waitpid(pid, &status, 0);
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        r.out = readFile(path("out"));
        r.err = readFile(path("err"));
        return r;
    }
};
} // namespace

TEST_F(HostTest, BadOptionsFailWithUsage)
{
    // The last two cases lack the file name: --register at the end of the line, and --register
    // followed by another option, which must not be taken for the file.
    const std::vector<std::string> cases[] = {
        {"--bogus"}, {"--registry"}, {"--register"}, {"--register", "--list"}};
    for (const auto& args : cases)
    {
        Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_NE(r.err.find("usage: quoroffice"), std::string::npos) << r.err;
    }
    Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--register FILE"), std::string::npos);
    EXPECT_NE(help.out.find("opens a new presentation"), std::string::npos) << help.out;
}

TEST_F(HostTest, ListsTheOfficesOwnImplementationsSorted)
{
    Outcome r = run({"--list"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(
        r.out.find(
            "com.tav.quor.comp.office.ServiceManager\n    com.tav.quor.lang.ServiceManager\n"),
        std::string::npos)
        << r.out;
    EXPECT_NE(
        r.out.find(
            "com.tav.quor.comp.office.SimpleRegistry\n    com.tav.quor.registry.SimpleRegistry\n"),
        std::string::npos);
    // If the first name were missing, find would return npos, the largest value, and the
    // comparison would fail.
    EXPECT_LT(r.out.find("comp.office.ImplementationRegistration"),
              r.out.find("comp.office.ServiceManager"));
    EXPECT_NE(r.out.find("singletons:\n"), std::string::npos);
    // The test component lives outside the program directory.
    EXPECT_EQ(r.out.find("com.tav.quor.comp.test."), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(path("registry.qreg")));
}

TEST_F(HostTest, RegisteredLibrariesAreListedAndKept)
{
    Outcome r = run({"--registry", path("own.qreg"), "--register", TEST_COMPONENT, "--list"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("com.tav.quor.comp.test.Counter\n    com.tav.quor.test.Counter\n    "
                         "com.tav.quor.test.Named\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(
        r.out.find("/singletons/com.tav.quor.test.theCounter (com.tav.quor.comp.test.Counter)"),
        std::string::npos);

    // This run registers nothing, so the test component can only come from the registry file the
    // first run wrote.
    Outcome again = run({"--registry", path("own.qreg"), "--list"});
    EXPECT_NE(again.out.find("com.tav.quor.comp.test.Greeter\n"), std::string::npos) << again.out;
}

TEST_F(HostTest, ARefusedLibraryIsReportedWithItsReason)
{
    Outcome r = run({"--register", FIXTURE_OTHERENV, "--list"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(std::string("quoroffice: component library ") + FIXTURE_OTHERENV +
                         ": answers the environment \"gcc3\""),
              std::string::npos)
        << r.err;
    // A refused library makes the exit status 1 but does not stop the listing that was asked for
    // as well.
    EXPECT_NE(r.out.find("com.tav.quor.comp.office.ServiceManager"), std::string::npos);
}
