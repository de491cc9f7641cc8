#include <itemstore/moduleoptions.hxx>

#include <atomic>

namespace
{
std::atomic<bool> g_aInstalled[2] = {true, true};
}

bool QvtModuleOptions::IsModuleInstalled(Module eModule)
{
    return g_aInstalled[static_cast<int>(eModule)];
}

void QvtModuleOptions::SetModuleInstalled(Module eModule, bool bInstalled)
{
    g_aInstalled[static_cast<int>(eModule)] = bInstalled;
}
