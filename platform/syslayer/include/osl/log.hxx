// What a program tells the person running it on standard error, with a level: one line per
// message, written only when the environment variable QUOR_LOG lets its level through.

#ifndef OSL_LOG_HXX
#define OSL_LOG_HXX

#include <sal/types.h>

namespace osl
{
enum class LogLevel
{
    Error = 1,   // something asked for did not happen
    Warning = 2, // it happened, but not wholly or not as asked
    Info = 3,    // what the program does, for someone following it
    Debug = 4,   // details for someone mending it
};

// The most detailed level QUOR_LOG lets through, 0 for none: "off" or "0" lets none through,
// "error", "warning", "info" and "debug" their level and those above it. Unset, empty or
// anything else is "warning", so errors and warnings show unless asked not to. Read at each
// call, so that a program or a test may change it.
SAL_DLLPUBLIC int logThreshold();

SAL_DLLPUBLIC bool logEnabled(LogLevel eLevel);

// Writes "AREA: MESSAGE" and a line end (MESSAGE made by the printf format) in one write when
// the level is let through; long messages are written whole.
SAL_DLLPUBLIC void log(LogLevel eLevel, const char* pArea, const char* pFormat, ...)
    __attribute__((format(printf, 3, 4)));
} // namespace osl

#endif
