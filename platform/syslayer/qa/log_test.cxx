// The levelled log: which levels QUOR_LOG lets through, and the one line each message makes.

#include <gtest/gtest.h>

#include <osl/log.hxx>

#include <cstdlib>
#include <string>

namespace
{
// What the message of the level writes with QUOR_LOG at `pValue` (nullptr: unset).
std::string loggedAt(const char* pValue, osl::LogLevel eLevel)
{
    // QUOR_LOG changes before every call within one process, so the table passes only if the log
    // follows the current value and does not keep the first one it read.
    if (pValue)
        setenv("QUOR_LOG", pValue, 1);
    else
        unsetenv("QUOR_LOG");
    testing::internal::CaptureStderr();
    osl::log(eLevel, "area", "%s %d", "message", 7);
    std::string aOut = testing::internal::GetCapturedStderr();
    // Later tests in this process start from the default again.
    unsetenv("QUOR_LOG");
    return aOut;
}
} // namespace

TEST(LogTest, TheSwitchLetsItsLevelAndThoseAboveThrough)
{
    using osl::LogLevel;
    const struct
    {
        const char* what;
        const char* pValue;
        bool bError, bWarning, bInfo, bDebug;
    } aCases[] = {
        {"unset", nullptr, true, true, false, false},
        {"empty", "", true, true, false, false},
        {"not a level", "loud", true, true, false, false},
        {"off", "off", false, false, false, false},
        {"zero", "0", false, false, false, false},
        {"error", "error", true, false, false, false},
        {"warning", "warning", true, true, false, false},
        {"info", "info", true, true, true, false},
        {"debug", "debug", true, true, true, true},
    };
    // The format "%s %d" with "message" and 7, behind the area and a colon, gives this line. A
    // level held back must write nothing at all, not even the newline.
    const std::string aLine = "area: message 7\n";
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loggedAt(c.pValue, LogLevel::Error), c.bError ? aLine : "");
        EXPECT_EQ(loggedAt(c.pValue, LogLevel::Warning), c.bWarning ? aLine : "");
        EXPECT_EQ(loggedAt(c.pValue, LogLevel::Info), c.bInfo ? aLine : "");
        EXPECT_EQ(loggedAt(c.pValue, LogLevel::Debug), c.bDebug ? aLine : "");
    }
}

TEST(LogTest, ALongMessageIsWrittenWhole)
{
    unsetenv("QUOR_LOG");
    // A message cut to a fixed buffer of fewer than 5000 characters would lose its end, so the
    // closing full stop shows that the tail arrived.
    const std::string aLong(5000, 'x');
    testing::internal::CaptureStderr();
    osl::log(osl::LogLevel::Error, "quoroffice", "%s.", aLong.c_str());
    // Without an area the colon and the space go too.
    osl::log(osl::LogLevel::Error, nullptr, "no area");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "quoroffice: " + aLong + ".\nno area\n");
}
