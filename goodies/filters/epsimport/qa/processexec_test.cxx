// The outside-program runner the EPS import relies on (argument vector, pipes, time limit).
#include <osl/processexec.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{

struct Outcome
{
    oslProcessError eError;
    oslProcessExecResult aResult;
    std::string out() const { return std::string(aResult.pStdout, aResult.nStdoutSize); }
    std::string err() const { return std::string(aResult.pStderr, aResult.nStderrSize); }
};

class Runner
{
public:
    ~Runner()
    {
        for (auto& r : maRuns)
            osl_freeProcessExecResult(&r.aResult);
    }
    const Outcome& run(std::vector<const char*> aArgs, const std::string& rInput = {},
                       sal_uInt32 nTimeoutMs = 20000, sal_Size nMaxOutput = 0)
    {
        aArgs.push_back(nullptr);
        oslProcessExecRequest aReq{};
        aReq.ppArguments = aArgs.data();
        aReq.pStdinData = rInput.data();
        aReq.nStdinSize = rInput.size();
        aReq.nTimeoutMs = nTimeoutMs;
        aReq.nMaxOutput = nMaxOutput;
        Outcome r{};
        r.eError = osl_executeProcessPiped(&aReq, &r.aResult);
        maRuns.push_back(r);
        return maRuns.back();
    }

private:
    std::deque<Outcome> maRuns;
};

TEST(ProcessExec, ArgumentsReachTheProgramAsTheyStand)
{
    Runner r;
    // Shell syntax in an argument is just text: nothing interprets it.
    const Outcome& a = r.run({"printf", "%s|%s", "$(echo hi); rm -rf /nonexistent", "a b"});
    ASSERT_EQ(osl_Process_E_None, a.eError);
    EXPECT_EQ(0, a.aResult.nExitCode);
    EXPECT_EQ("$(echo hi); rm -rf /nonexistent|a b", a.out());
}

TEST(ProcessExec, ExitCodesAndMissingPrograms)
{
    Runner r;
    const Outcome& f = r.run({"false"});
    EXPECT_EQ(osl_Process_E_None, f.eError);
    EXPECT_EQ(1, f.aResult.nExitCode);
    const Outcome& m = r.run({"quor-no-such-program-here"});
    EXPECT_EQ(osl_Process_E_NotFound, m.eError);
    const Outcome& e = r.run({"ls", "/quor/no/such/dir"});
    EXPECT_EQ(osl_Process_E_None, e.eError);
    EXPECT_NE(0, e.aResult.nExitCode);
    EXPECT_FALSE(e.err().empty());
}

TEST(ProcessExec, LargeInputAndOutputDoNotDeadlock)
{
    // The child writes 4 MiB before it reads any of its 4 MiB of input: with blocking pipes
    // and input fed first this would hang on both sides.
    const char* pScript = "import sys\n"
                          "sys.stdout.buffer.write(b'x' * (4 << 20)); sys.stdout.flush()\n"
                          "d = sys.stdin.buffer.read()\n"
                          "sys.stdout.buffer.write(str(len(d)).encode())\n"
                          "sys.stderr.write('e' * 100000)\n";
    Runner r;
    const Outcome& a = r.run({"/usr/bin/python3", "-c", pScript}, std::string(4 << 20, 'y'));
    ASSERT_EQ(osl_Process_E_None, a.eError) << a.err();
    EXPECT_EQ(0, a.aResult.nExitCode);
    EXPECT_TRUE(a.aResult.bStdinComplete);
    EXPECT_EQ(std::string(4 << 20, 'x') + std::to_string(4 << 20), a.out());
    EXPECT_EQ(100000u, a.err().size());
}

TEST(ProcessExec, ChildThatIgnoresItsInputIsNoFailure)
{
    Runner r;
    const Outcome& a = r.run({"true"}, std::string(1 << 22, 'z'));
    EXPECT_EQ(osl_Process_E_None, a.eError);
    EXPECT_EQ(0, a.aResult.nExitCode);
    EXPECT_FALSE(a.aResult.bStdinComplete);
}

TEST(ProcessExec, TimeLimitKillsTheWholeGroup)
{
    Runner r;
    // The shell starts a grandchild that holds the output pipe open: it must die as well, or
    // the runner would wait for the end of the output for ever.
    const Outcome& a = r.run({"sh", "-c", "sleep 600 & sleep 600"}, {}, 300);
    EXPECT_EQ(osl_Process_E_TimedOut, a.eError);
    EXPECT_TRUE(a.aResult.bTimedOut);
    EXPECT_EQ(-1, a.aResult.nExitCode);
}

TEST(ProcessExec, OutputCapEndsARunawayChild)
{
    Runner r;
    const Outcome& a = r.run({"yes"}, {}, 20000, 1 << 20);
    EXPECT_TRUE(a.aResult.bOutputTruncated);
    EXPECT_EQ(sal_Size(1) << 20, a.aResult.nStdoutSize);
    EXPECT_EQ(-1, a.aResult.nExitCode);
}

TEST(ProcessExec, BadRequestsFailCleanly)
{
    oslProcessExecResult aRes{};
    EXPECT_EQ(osl_Process_E_Unknown, osl_executeProcessPiped(nullptr, &aRes));
    const char* aNone[] = {nullptr};
    oslProcessExecRequest aReq{};
    aReq.ppArguments = aNone;
    EXPECT_EQ(osl_Process_E_Unknown, osl_executeProcessPiped(&aReq, &aRes));
    osl_freeProcessExecResult(&aRes);
}

} // namespace
