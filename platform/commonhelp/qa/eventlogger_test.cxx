// The event loggers: which levels reach the log as QUOR_LOG lets them, the record's line, and
// a resource message with its arguments in their places.
#include <comphelper/eventlogger.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

using comphelper::LogLevel::CONFIG;
using comphelper::LogLevel::FINE;
using comphelper::LogLevel::INFO;
using comphelper::LogLevel::SEVERE;
using comphelper::LogLevel::WARNING;

// What the logger writes to standard error for one record under a QUOR_LOG setting.
std::string written(const char* pSetting, sal_Int32 nLevel, const rtl::OUString& rMessage)
{
    ::setenv("QUOR_LOG", pSetting, 1);
    // The variable is set before the logger is made, so the setting holds both for construction
    // and for the log call.
    comphelper::EventLogger aLogger(u"org.example.test");
    // Capture starts right before the log call and ends right after it, so the string holds the
    // output of this one record.
    testing::internal::CaptureStderr();
    aLogger.log(nLevel, rMessage);
    std::string aOut = testing::internal::GetCapturedStderr();
    ::unsetenv("QUOR_LOG");
    return aOut;
}

TEST(EventLogger, LevelsReachTheLogAsTheSettingLetsThem)
{
    struct Case
    {
        const char* pSetting;
        sal_Int32 nLevel;
        bool bWritten;
    };
    // Each setting is tried on both sides of its limit where it has one: "info" still lets CONFIG
    // through but stops FINE, which needs "debug", and "off" stops even SEVERE.
    for (const Case& c :
         {Case{"warning", SEVERE, true}, Case{"warning", WARNING, true},
          Case{"warning", INFO, false}, Case{"info", INFO, true}, Case{"info", CONFIG, true},
          Case{"info", FINE, false}, Case{"debug", FINE, true}, Case{"off", SEVERE, false},
          Case{"error", WARNING, false}, Case{"error", SEVERE, true}})
    {
        ::setenv("QUOR_LOG", c.pSetting, 1);
        // The query and the real output are checked against the same flag, so a caller that asks
        // isLoggable first gets the same answer as one that just logs.
        EXPECT_EQ(comphelper::EventLogger(u"x").isLoggable(c.nLevel), c.bWritten)
            << c.pSetting << " " << c.nLevel;
        const std::string aOut = written(c.pSetting, c.nLevel, u"Grüße");
        // A written record is the logger's name, a colon, a blank, the message and a newline. The
        // umlauts show that the UTF-16 message comes out as UTF-8.
        EXPECT_EQ(aOut, c.bWritten ? "org.example.test: Grüße\n" : "")
            << c.pSetting << " " << c.nLevel;
    }
    ::unsetenv("QUOR_LOG");
}

TEST(EventLogger, ResourceMessagesTakeTheirArguments)
{
    int nLookups = 0;
    comphelper::ResourceBasedEventLogger aLogger(u"org.example.test",
                                                 [&nLookups](sal_Int32 nId) -> rtl::OUString
                                                 {
                                                     ++nLookups;
                                                     if (nId == 7)
                                                         return u"$2$ said \"$1$\" ($3$, $9$)";
                                                     // An empty text stands for an unknown id; the logger
                                                     // then falls back to the id itself, as in "message
                                                     // 8" below.
                                                     return {};
                                                 });
    // Arguments are put in once and not scanned again: $1$ becomes "hello $2$", and that inner $2$
    // stays although the second argument is "Ada". $9$ stays as written.
    EXPECT_EQ(aLogger.message(7, {u"hello $2$", u"Ada", u"x", u"4", u"5", u"6", u"7"}),
              u"Ada said \"hello $2$\" (x, $9$)");
    // With one argument, $2$ and $3$ become empty, while $9$ is still left alone.
    EXPECT_EQ(aLogger.message(7, {u"only one"}), u" said \"only one\" (, $9$)");
    EXPECT_EQ(aLogger.message(8, {u"a"}), u"message 8");
    ::setenv("QUOR_LOG", "error", 1);
    // The message calls above have already counted lookups, so the counter starts again for the
    // logging part.
    nLookups = 0;
    testing::internal::CaptureStderr();
    aLogger.logResource(INFO, 7, {u"quiet"});
    aLogger.logResource(SEVERE, 7, {u"loud", u"Bob"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "org.example.test: Bob said \"loud\" (, $9$)\n");
    // A record below the level looks nothing up.
    EXPECT_EQ(nLookups, 1);
    ::unsetenv("QUOR_LOG");
}

} // namespace
