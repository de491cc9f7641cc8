// The usage-event logger of the improvement program, process-wide. The office's logger records
// user-interface events into files; here it counts them, which is all its askers read.

#pragma once

#include <sal/types.h>

namespace comphelper
{

class UiEventsLogger
{
public:
    /** Events logged in this session (none after the logger was shut down). */
    static sal_Int32 getSessionLogEventCount();
    static bool isEnabled();
    /** Shuts the logger down at the office's termination: nothing more is counted. */
    static void disposing();

    /** One user-interface event, counted while the logger is enabled and not shut down. */
    static void logEvent();
    /** Whether the user takes part in the program (the office's setting). */
    static void setEnabled(bool bEnabled);
};

} // namespace comphelper
