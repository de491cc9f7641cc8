// Lists running processes and the ELF objects a process has loaded, from /proc.
#include "process.hxx"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <dirent.h>
#include <elf.h>
#include <link.h>
#include <unistd.h>

namespace
{
struct Mapping
{
    sal_uIntPtr nStart;
    std::string aPath;
};

// The first mapping of each file mapped from its start: where its object begins.
std::vector<Mapping> objectMappings(sal_uInt32 nProcessId)
{
    std::vector<Mapping> aMappings;
    std::ifstream aMaps("/proc/" + std::to_string(nProcessId) + "/maps");
    std::string aLine;
    while (std::getline(aMaps, aLine))
    {
        std::istringstream aFields(aLine);
        std::string aRange, aPerms, aOffset, aDevice, aInode, aPath;
        aFields >> aRange >> aPerms >> aOffset >> aDevice >> aInode;
        std::getline(aFields >> std::ws, aPath);
        if (aPath.empty() || aPath.front() != '/' ||
            std::strtoull(aOffset.c_str(), nullptr, 16) != 0)
            continue;
        if (std::any_of(aMappings.begin(), aMappings.end(),
                        [&](const Mapping& r) { return r.aPath == aPath; }))
            continue;
        aMappings.push_back({sal_uIntPtr(std::strtoull(aRange.c_str(), nullptr, 16)), aPath});
    }
    return aMappings;
}

struct LoadedObject
{
    sal_uIntPtr nBase;
    std::string aPath;
    std::vector<std::string> aNeeded;
};

int collectObject(dl_phdr_info* pInfo, size_t, void* pData)
{
    auto& rObjects = *static_cast<std::vector<LoadedObject>*>(pData);
    LoadedObject aObject;
    aObject.nBase = sal_uIntPtr(pInfo->dlpi_addr);
    aObject.aPath = pInfo->dlpi_name ? pInfo->dlpi_name : "";
    // The lowest loaded segment is where the object is mapped.
    sal_uIntPtr nLowest = ~sal_uIntPtr(0);
    for (int i = 0; i < pInfo->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& rPhdr = pInfo->dlpi_phdr[i];
        if (rPhdr.p_type == PT_LOAD)
            nLowest = std::min<sal_uIntPtr>(nLowest, pInfo->dlpi_addr +
                                                         (rPhdr.p_vaddr & ~sal_uIntPtr(0xfff)));
        if (rPhdr.p_type != PT_DYNAMIC)
            continue;
        const auto* pDyn = reinterpret_cast<const ElfW(Dyn)*>(pInfo->dlpi_addr + rPhdr.p_vaddr);
        const char* pStrings = nullptr;
        for (const ElfW(Dyn)* p = pDyn; p->d_tag != DT_NULL; ++p)
            if (p->d_tag == DT_STRTAB)
                pStrings = reinterpret_cast<const char*>(p->d_un.d_ptr);
        if (!pStrings)
            continue;
        for (const ElfW(Dyn)* p = pDyn; p->d_tag != DT_NULL; ++p)
            if (p->d_tag == DT_NEEDED)
                aObject.aNeeded.emplace_back(pStrings + p->d_un.d_val);
    }
    if (nLowest != ~sal_uIntPtr(0))
        aObject.nBase = nLowest;
    rObjects.push_back(std::move(aObject));
    return 0;
}

std::vector<LoadedObject> loadedObjects()
{
    std::vector<LoadedObject> aObjects;
    dl_iterate_phdr(collectObject, &aObjects);
    return aObjects;
}

std::string baseName(const std::string& rPath)
{
    return rPath.substr(rPath.rfind('/') + 1);
}
} // namespace

CProcess::~CProcess() = default;

void CProcess::GetProccesStatue()
{
    ClearProcess();
    ProcessInNT();
}

void CProcess::ProcessInNT()
{
    DIR* pProc = ::opendir("/proc");
    if (!pProc)
        return;
    while (dirent* pEntry = ::readdir(pProc))
    {
        const char* pName = pEntry->d_name;
        if (!*pName || !std::all_of(pName, pName + std::strlen(pName), ::isdigit))
            continue;
        ProcessEntry aEntry;
        aEntry.nProcessId = sal_uInt32(std::strtoul(pName, nullptr, 10));
        // Processes of other users cannot be read: their row keeps an empty name.
        char aPath[4096];
        ssize_t n =
            ::readlink(("/proc/" + std::string(pName) + "/exe").c_str(), aPath, sizeof aPath);
        if (n > 0)
            aEntry.aFileName.assign(aPath, std::size_t(n));
        m_aProcesses.push_back(std::move(aEntry));
    }
    ::closedir(pProc);
}

void CProcess::GetModuleStatue()
{
    GetModuleStatue(sal_uInt32(::getpid()));
}

void CProcess::GetModuleStatue(sal_uInt32 nProcessId)
{
    ClearModule();
    ModuleInNT(nProcessId);
}

void CProcess::ModuleInNT(sal_uInt32 nProcessId)
{
    for (const Mapping& rMapping : objectMappings(nProcessId))
    {
        std::ifstream aFile(rMapping.aPath, std::ios::binary);
        char aMagic[4] = {};
        // Only ELF objects are modules; data files mapped from their start are not.
        if (aFile.read(aMagic, 4) && std::memcmp(aMagic, ELFMAG, SELFMAG) == 0)
            m_aModules.push_back(rMapping.nStart);
    }
}

void CProcess::EnumAllModules(sal_uIntPtr nModule)
{
    ClearModule();
    EnumAllModulesLoop(nModule);
}

void CProcess::EnumAllModulesLoop(sal_uIntPtr nModule)
{
    if (nModule == 0)
        return;
    const std::vector<LoadedObject> aObjects = loadedObjects();
    std::vector<sal_uIntPtr> aPending{nModule};
    if (!ModlesInList(nModule))
        m_aModules.push_back(nModule);
    while (!aPending.empty())
    {
        sal_uIntPtr nCurrent = aPending.back();
        aPending.pop_back();
        auto it = std::find_if(aObjects.begin(), aObjects.end(),
                               [&](const LoadedObject& r) { return r.nBase == nCurrent; });
        if (it == aObjects.end())
            continue;
        for (const std::string& rNeeded : it->aNeeded)
        {
            if (rNeeded.empty() || !std::isalpha(static_cast<unsigned char>(rNeeded[0])))
                return;
            auto itDep = std::find_if(aObjects.begin(), aObjects.end(),
                                      [&](const LoadedObject& r)
                                      { return !r.aPath.empty() && baseName(r.aPath) == rNeeded; });
            if (itDep != aObjects.end() && !ModlesInList(itDep->nBase))
            {
                m_aModules.push_back(itDep->nBase);
                aPending.push_back(itDep->nBase);
            }
        }
    }
}

bool CProcess::ModlesInList(sal_uIntPtr nModule) const
{
    return std::find(m_aModules.begin(), m_aModules.end(), nModule) != m_aModules.end();
}

std::string CProcess::GetModuleName(sal_uInt32 nProcessId, sal_uIntPtr nModule)
{
    for (const Mapping& rMapping : objectMappings(nProcessId))
        if (rMapping.nStart == nModule)
            return rMapping.aPath;
    return std::string();
}
