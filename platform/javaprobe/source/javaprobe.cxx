// Whether the office may use Java: the process's override, else the environment's switch.
#include <javaprobe/javaprobe.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace
{
// -1: not set in this process, read the environment.
std::atomic<int> g_nOverride{-1};
} // namespace

extern "C" javaFrameworkError jfw_getEnabled(sal_Bool* pbEnabled)
{
    if (!pbEnabled)
        return JFW_E_ERROR;
    int n = g_nOverride.load();
    if (n >= 0)
    {
        *pbEnabled = n != 0;
        return JFW_E_NONE;
    }
    const char* p = std::getenv("QUOR_JAVA_ENABLED");
    *pbEnabled = !(p && (std::strcmp(p, "0") == 0 || std::strcmp(p, "false") == 0));
    return JFW_E_NONE;
}

extern "C" javaFrameworkError jfw_setEnabled(sal_Bool bEnabled)
{
    g_nOverride.store(bEnabled ? 1 : 0);
    return JFW_E_NONE;
}
