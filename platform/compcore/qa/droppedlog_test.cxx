// The log of errors dropped on purpose: silent unless QUOR_LOG_DROPPED asks, then one line
// with the place and the exception's type and message.

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/exception.hxx>

using namespace com::tav::quor;

namespace
{
// What logDroppedException writes for an exception thrown by `raise`, with the switch at
// `pValue` (nullptr: unset).
template <class Raise> std::string loggedFor(const char* pValue, Raise raise)
{
    // Every call sets or clears the switch itself, so neither the outer environment nor an earlier
    // call decides the result.
    if (pValue)
        setenv("QUOR_LOG_DROPPED", pValue, 1);
    else
        unsetenv("QUOR_LOG_DROPPED");
    testing::internal::CaptureStderr();
    try
    {
        raise();
    }
    catch (...)
    {
        // This must run inside the handler: the function takes no argument, so it can only learn
        // of the exception while that is the current one.
        cppo::logDroppedException();
    }
    std::string aOut = testing::internal::GetCapturedStderr();
    // Clearing the switch keeps it from leaking into tests that run later in the same process.
    unsetenv("QUOR_LOG_DROPPED");
    return aOut;
}

void raiseIllegal()
{
    throw lang::IllegalArgumentException(rtl::OUString("no such column"),
                                         orv::Reference<orv::XInterface>(), 2);
}

void raiseStd()
{
    throw std::range_error("row 7 past the end");
}
} // namespace

TEST(DroppedLog, SilentUnlessSwitchedOn)
{
    // The cast gives the braced list a single element type, const char*. Unset, empty and "0" must
    // all count as off.
    for (const char* pValue : {static_cast<const char*>(nullptr), "", "0"})
        EXPECT_EQ(loggedFor(pValue, raiseIllegal), "") << (pValue ? pValue : "unset");
}

TEST(DroppedLog, SaysWhereAndWhat)
{
    struct Case
    {
        void (*raise)();
        const char* type;
        const char* message;
    };
    for (const Case& c :
         {Case{raiseIllegal, "com::tav::quor::lang::IllegalArgumentException", "no such column"},
          Case{raiseStd, "std::range_error", "row 7 past the end"}})
    {
        const std::string aOut = loggedFor("1", c.raise);
        // With start position 0, rfind can match only at the very beginning, so this is a prefix
        // test.
        EXPECT_EQ(aOut.rfind("quor: dropped ", 0), 0u) << aOut;
        EXPECT_NE(aOut.find(c.type), std::string::npos) << aOut;
        EXPECT_NE(aOut.find(c.message), std::string::npos) << aOut;
        EXPECT_NE(aOut.find("droppedlog_test.cxx:"), std::string::npos) << aOut;
        EXPECT_EQ(aOut.find("/../"), std::string::npos) << "a plain path: " << aOut;
        EXPECT_EQ(aOut.back(), '\n');
        // The first newline must also be the last character, which rules out a second line.
        EXPECT_EQ(aOut.find('\n'), aOut.size() - 1) << "one line: " << aOut;
    }
}

TEST(DroppedLog, OutsideACatchSaysSo)
{
    // loggedFor cannot serve here, because it makes its call from inside a catch block.
    setenv("QUOR_LOG_DROPPED", "1", 1);
    testing::internal::CaptureStderr();
    cppo::logDroppedException();
    const std::string aOut = testing::internal::GetCapturedStderr();
    unsetenv("QUOR_LOG_DROPPED");
    EXPECT_NE(aOut.find("dropped no exception"), std::string::npos) << aOut;
}
