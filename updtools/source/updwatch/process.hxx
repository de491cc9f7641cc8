// Running processes and the modules they loaded, as the update checker asks for them.
#pragma once

#include <sal/types.h>

#include <string>
#include <vector>

/** One running process: its id and the file of its main module (empty when it cannot be read). */
struct ProcessEntry
{
    sal_uInt32 nProcessId = 0;
    std::string aFileName;
};

/** Lists running processes and the modules (loaded ELF objects) of one process, from /proc.
    A module handle is the address its object is mapped at. */
class CProcess
{
public:
    CProcess() = default;
    CProcess(const CProcess&) = default;
    CProcess& operator=(const CProcess&) = default;
    virtual ~CProcess();

    void GetProccesStatue();
    /** Modules of the own process. */
    void GetModuleStatue();
    void GetModuleStatue(sal_uInt32 nProcessId);
    /** The module and, transitively, the libraries it names as needed that are loaded in this
        process; nothing is loaded for the walk. */
    void EnumAllModules(sal_uIntPtr nModule);
    bool ModlesInList(sal_uIntPtr nModule) const;
    /** File of the module of a process, empty when unknown. */
    static std::string GetModuleName(sal_uInt32 nProcessId, sal_uIntPtr nModule);
    /** The family flag: the /proc route stands for the NT one. */
    bool IsWin32() const { return true; }

    const std::vector<ProcessEntry>& Processes() const { return m_aProcesses; }
    const std::vector<sal_uIntPtr>& Modules() const { return m_aModules; }

protected:
    void ClearProcess() { m_aProcesses.clear(); }
    void ClearModule() { m_aModules.clear(); }
    void ProcessInNT();
    void ModuleInNT(sal_uInt32 nProcessId);
    void EnumAllModulesLoop(sal_uIntPtr nModule);

private:
    std::vector<ProcessEntry> m_aProcesses;
    std::vector<sal_uIntPtr> m_aModules;
};
