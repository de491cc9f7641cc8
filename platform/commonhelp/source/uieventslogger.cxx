// The process-wide usage-event logger: whether it is enabled and how many events it counted this
// session.
#include <comphelper/uieventslogger.hxx>

#include <atomic>

namespace
{

std::atomic<sal_Int32> g_nSessionEvents{0};
std::atomic<bool> g_bEnabled{false};
std::atomic<bool> g_bDisposed{false};

} // namespace

namespace comphelper
{

sal_Int32 UiEventsLogger::getSessionLogEventCount()
{
    return g_nSessionEvents;
}

bool UiEventsLogger::isEnabled()
{
    return g_bEnabled && !g_bDisposed;
}

void UiEventsLogger::disposing()
{
    g_bDisposed = true;
}

void UiEventsLogger::logEvent()
{
    if (isEnabled())
        ++g_nSessionEvents;
}

void UiEventsLogger::setEnabled(bool bEnabled)
{
    g_bEnabled = bEnabled;
}

} // namespace comphelper
