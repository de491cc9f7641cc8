// Which of the office's modules are installed.
#include <itemstore/moduleoptions.hxx>

#include <atomic>

namespace
{
// Indexed by the number of the Module value, which must stay within 0 to 4. Being atomic, the
// flags need no lock.
std::atomic<bool> g_aInstalled[5] = {true, true, true, true, true};
}

bool QvtModuleOptions::IsModuleInstalled(Module eModule)
{
    return g_aInstalled[static_cast<int>(eModule)];
}

void QvtModuleOptions::SetModuleInstalled(Module eModule, bool bInstalled)
{
    g_aInstalled[static_cast<int>(eModule)] = bInstalled;
}
