// The launcher's checks and the installer runs: running setup, patches, installer runtime,
// minor upgrade and the installer's argument vector.
#include "setupapp.hxx"

#include <keyfile.hxx>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr const char SETUP_LOCK_NAME[] = "_MSISETUP_{EA8130C1-8D3D-4338-9309-1A52D530D846}";
constexpr const char INSTALLER_KEY[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Installer";

// The record DllGetVersion fills (size field 20).
struct DllVersionInfo
{
    sal_uInt32 cbSize;
    sal_uInt32 dwMajorVersion;
    sal_uInt32 dwMinorVersion;
    sal_uInt32 dwBuildNumber;
    sal_uInt32 dwPlatformID;
};

std::string installerLocation()
{
    std::string aFolder;
    keyfile::ReadValue(keyfile::MachineKeyFile(INSTALLER_KEY), "InstallerLocation", aFolder);
    return aFolder;
}

std::string quoted(const std::string& r)
{
    return "\"" + r + "\"";
}
} // namespace

bool SetupApp::IsTerminalServer() const
{
    std::string aSuite;
    if (!keyfile::ReadValue(
            keyfile::MachineKeyFile("System\\CurrentControlSet\\Control\\ProductOptions"),
            "ProductSuite", aSuite))
        return false;
    // A multi-string value keeps its strings separated by '|'.
    std::size_t nPos = 0;
    while (nPos <= aSuite.size())
    {
        std::size_t nEnd = aSuite.find('|', nPos);
        if (nEnd == std::string::npos)
            nEnd = aSuite.size();
        if (aSuite.compare(nPos, nEnd - nPos, "Terminal Server") == 0)
            return true;
        nPos = nEnd + 1;
    }
    return false;
}

bool SetupApp::AlreadyRunning()
{
    if (m_nOptionFlags & OPTION_IGNORE_RUNNING)
    {
        WriteLog("Ignoring already running MSI instance!\r\n");
        return false;
    }
    // The global name: one lock for every user, in the shared folder.
    const bool bGlobal =
        !(m_nPlatformFlags & PLATFORM_NOT_NT) && (m_nMajorVersion > 4 || IsTerminalServer());
    const std::string aLock = m_aLockFolder + "/" + (bGlobal ? "Global_" : "") + SETUP_LOCK_NAME;
    int nFd = ::open(aLock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (nFd < 0)
        nFd = ::open(aLock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (nFd < 0)
    {
        WriteLog("ERROR: AlreadyRunning() could not create mutex!\r\n");
        return true;
    }
    if (::flock(nFd, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(nFd);
        WriteLog("ERROR: There's already a setup running!\r\n");
        return true;
    }
    m_nLockFd = nFd;
    WriteLog(" No running Setup found\r\n");
    return false;
}

bool SetupApp::FindPatchFiles()
{
    const std::string aFolder = m_aLauncherPath.substr(0, m_aLauncherPath.rfind('/') + 1);
    DIR* pDir = ::opendir(aFolder.empty() ? "." : aFolder.c_str());
    if (!pDir)
    {
        m_nError = errno;
        return false;
    }
    m_aPatches.clear();
    while (dirent* pEntry = ::readdir(pDir))
    {
        const std::string aName = pEntry->d_name;
        if (aName.size() > 4 && strcasecmp(aName.c_str() + aName.size() - 4, ".msp") == 0)
            m_aPatches.push_back(aFolder + aName);
    }
    ::closedir(pDir);
    // Directory order is arbitrary here; by name the patches apply the same on every run.
    std::sort(m_aPatches.begin(), m_aPatches.end());
    m_aPatchList.clear();
    if (!m_aPatches.empty())
    {
        std::string aJoined;
        for (const std::string& r : m_aPatches)
            aJoined += (aJoined.empty() ? "" : ";") + r;
        m_aPatchList = quoted(aJoined);
    }
    return true;
}

int SetupApp::CompareVersions(const std::string& rA, const std::string& rB)
{
    std::size_t nA = 0, nB = 0;
    while (nA < rA.size() || nB < rB.size())
    {
        auto next = [](const std::string& r, std::size_t& n)
        {
            while (n < r.size() && !std::isdigit(static_cast<unsigned char>(r[n])))
                ++n;
            long nValue = 0;
            while (n < r.size() && std::isdigit(static_cast<unsigned char>(r[n])))
                nValue = std::min(nValue * 10 + (r[n++] - '0'), 1000000000L);
            return nValue;
        };
        long a = next(rA, nA), b = next(rB, nB);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

bool SetupApp::InstalledInstallerVersion(int& rMajor, int& rMinor, int& rBuild) const
{
    // Only the installer's own folder from the registry: no search elsewhere, so no library
    // planted in some other folder is ever loaded.
    const std::string aFolder = installerLocation();
    if (aFolder.empty())
        return false;
    void* pLib = ::dlopen((aFolder + "/libmsi.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!pLib)
        return false;
    using GetVersion = sal_Int32 (*)(DllVersionInfo*);
    auto pGet = reinterpret_cast<GetVersion>(::dlsym(pLib, "DllGetVersion"));
    DllVersionInfo aInfo{};
    aInfo.cbSize = 20;
    bool bOk = pGet && pGet(&aInfo) == 0;
    ::dlclose(pLib);
    rMajor = int(aInfo.dwMajorVersion);
    rMinor = int(aInfo.dwMinorVersion);
    rBuild = int(aInfo.dwBuildNumber);
    return bOk;
}

bool SetupApp::EnsureInstallerRuntime()
{
    WriteLog(" Looking for installed MSI with version >= %s\r\n", &m_aMsiVersion);
    int nMajor = 0, nMinor = 0, nBuild = 0;
    if (InstalledInstallerVersion(nMajor, nMinor, nBuild))
    {
        char aText[64];
        std::snprintf(aText, sizeof aText, "%d.%d.%4d", nMajor, nMinor, nBuild);
        const std::string aVersion = aText;
        // By numbers: as text "10.0" would sort below "3.1".
        if (CompareVersions(aVersion, m_aMsiVersion) < 0)
            WriteLog("Warning: Old MSI version found <%s>, update needed!\r\n", &aVersion);
        else
        {
            WriteLog(" Found MSI version <%s>, no update needed\r\n", &aVersion);
            return true;
        }
    }
    else
        WriteLog("Warning: No MSI found, update needed!\r\n");

    const std::string& rName = (m_nPlatformFlags & PLATFORM_NOT_NT) ? m_aInstMsiA : m_aInstMsiW;
    std::string aPackage;
    if (!ResolveBesideLauncher(rName, aPackage))
    {
        WriteLog("ERROR: Could not find InstMsiA/InstMsiW!\r\n");
        return false;
    }
    bool bOk = UpdateInstallerRuntime(aPackage);
    if (bOk && (m_nPlatformFlags & PLATFORM_NOT_NT) && m_nMinorVersion <= 10)
        m_nPlatformFlags |= PLATFORM_FORCE_REBOOT;
    return bOk;
}

bool SetupApp::HasAdminRights() const
{
    return ::geteuid() == 0;
}

int SetupApp::RunAndWait(const std::vector<std::string>& rArguments, int& rExitCode)
{
    std::vector<char*> aArgv;
    for (const std::string& r : rArguments)
        aArgv.push_back(const_cast<char*>(r.c_str()));
    aArgv.push_back(nullptr);
    pid_t nPid = -1;
    int nError = ::posix_spawn(&nPid, aArgv[0], nullptr, nullptr, aArgv.data(), environ);
    if (nError != 0)
        return nError;
    int nStatus = 0;
    while (::waitpid(nPid, &nStatus, 0) < 0)
        if (errno != EINTR)
            return errno;
    rExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
    return 0;
}

bool SetupApp::UpdateInstallerRuntime(const std::string& rPackage)
{
    if (!HasAdminRights())
    {
        WriteLog("Error: need admin rights to update/install MSI!\r\n");
        m_nError = 8344;
        return false;
    }
    if (!(m_nOptionFlags & OPTION_QUIET))
    {
        std::string aQuestion = LoadString(18);
        ExpandLineBreaks(aQuestion);
        if (!m_aAskQuestion(m_aTitle, aQuestion))
        {
            m_nError = 1602;
            WriteLog("Error: User canceled update/installation of new MSI!\r\n");
            return false;
        }
    }
    WriteLog(" Will install <%s>\r\n", &rPackage);
    std::vector<std::string> aArgs{rPackage, "/c:msiinst /delayreboot"};
    if (m_nOptionFlags & OPTION_QUIET)
        aArgs.push_back("/q");
    const std::string aCommand = quoted(rPackage) + " /c:\"msiinst /delayreboot\"" +
                                 ((m_nOptionFlags & OPTION_QUIET) ? " /q" : "");
    int nExit = 0;
    if (int nError = RunAndWait(aArgs, nExit); nError != 0)
    {
        WriteLog("ERROR: Could not create process %s.\r\n", &aCommand);
        m_nError = nError;
        return false;
    }
    if (nExit != 0)
    {
        const std::string aCode = std::to_string(nExit);
        WriteLog("Warning: Installation returned %u.\r\n", &aCode);
    }
    else
        WriteLog(" Installation of new version completed successfully.\r\n");
    return true;
}

bool SetupApp::DetectUpgrade()
{
    if (!m_aPatchList.empty())
        return true;
    if (m_aUpgradeKey.empty())
    {
        WriteLog("    No Upgrade Key Found -> continue with standard installation!\r\n");
        return true;
    }
    keyfile::Values aValues;
    std::string aKeyFile = keyfile::MachineKeyFile(m_aUpgradeKey);
    const char* pHive = "HKLM";
    if (!keyfile::ReadValues(aKeyFile, aValues))
    {
        aKeyFile = keyfile::UserKeyFile(m_aUpgradeKey);
        pHive = "HKCU";
        if (!keyfile::ReadValues(aKeyFile, aValues))
        {
            WriteLog(" Didn't Find Upgrade Key in Registry -> continue with standard "
                     "installation!\r\n");
            return true;
        }
    }
    WriteLog(std::string(" Found Upgrade Key in Registry (")
                 .append(pHive)
                 .append(") -> will try minor upgrade!\r\n")
                 .c_str());
    m_nOptionFlags |= OPTION_MINOR_UPGRADE;
    std::string aInstalled;
    if (!m_aProductVersion.empty() && keyfile::ReadValue(aKeyFile, "ProductVersion", aInstalled) &&
        strcasecmp(aInstalled.c_str(), m_aProductVersion.c_str()) == 0)
    {
        WriteLog(" Same Product Version already installed, no minor upgrade!\r\n");
        m_nOptionFlags &= ~OPTION_MINOR_UPGRADE;
    }
    return true;
}

bool SetupApp::RunPackageInstall(int nLanguage)
{
    std::string aTransform;
    if (nLanguage != 0)
    {
        auto it = std::find_if(m_aLanguages.begin(), m_aLanguages.end(),
                               [&](const LanguageEntry& r) { return r.nLanguage == nLanguage; });
        if (it != m_aLanguages.end() && !it->aTransform.empty() &&
            !ResolveBesideLauncher(it->aTransform, aTransform))
        {
            WriteLog("ERROR: Could not find transform <%s\r\n", &it->aTransform);
            return false;
        }
    }
    std::string aDatabase;
    if (!ResolveBesideLauncher(m_aDatabase, aDatabase))
    {
        WriteLog("ERROR: Could not find database <%s\r\n", &m_aDatabase);
        m_nError = 1612;
        return false;
    }
    // The text for the log, as the installer's command line reads; the vector is what runs.
    std::string aText = " SETUP_USED=1 ";
    std::vector<std::string> aArgs{"SETUP_USED=1"};
    if (m_nOptionFlags & OPTION_MSOREG_0)
        aText += "REGISTER_NO_MSO_TYPES=1 ", aArgs.push_back("REGISTER_NO_MSO_TYPES=1");
    else if (m_nOptionFlags & OPTION_MSOREG_1)
        aText += "REGISTER_ALL_MSO_TYPES=1 ", aArgs.push_back("REGISTER_ALL_MSO_TYPES=1");
    std::string aAction = !m_aAdvertise.empty()                         ? m_aAdvertise
                          : (m_nPlatformFlags & PLATFORM_ADMIN_INSTALL) ? "/A"
                          : (m_nOptionFlags & OPTION_MINOR_UPGRADE)     ? "/FVOMUS"
                                                                        : "/I";
    aText += (m_aAdvertise.empty() ? aAction + " " : aAction) + quoted(aDatabase);
    aArgs.push_back(aAction);
    aArgs.push_back(aDatabase);
    if (m_nPlatformFlags & PLATFORM_FORCE_REBOOT)
        aText += " REBOOT=Force", aArgs.push_back("REBOOT=Force");
    if (!m_aPatchList.empty())
    {
        aText += " /update " + m_aPatchList;
        aArgs.push_back("/update");
        aArgs.push_back(m_aPatchList.substr(1, m_aPatchList.size() - 2));
    }
    if (!aTransform.empty())
    {
        aText += " TRANSFORMS=" + quoted(aTransform);
        aArgs.push_back("TRANSFORMS=" + aTransform);
    }
    aText += " " + m_aParameters;
    std::string aToken, aRest = m_aParameters;
    while (NextToken(aRest, aToken, aRest, true) == 0)
        aArgs.push_back(aToken);
    return StartInstaller(aText, aArgs);
}

std::string SetupApp::FindMsiexec()
{
    std::string aFolder = installerLocation();
    if (aFolder.empty())
    {
        WriteLog("  Could not find path to msiexec.exe in registry");
        aFolder = "/usr/bin";
    }
    return aFolder + "/msiexec";
}

bool SetupApp::StartInstaller(const std::string& rParameters,
                              const std::vector<std::string>& rArguments)
{
    const std::string aMsiexec = FindMsiexec();
    if (aMsiexec.empty() || ::access(aMsiexec.c_str(), X_OK) != 0)
    {
        WriteLog("ERROR: msiexec not found!");
        m_nError = 2;
        return false;
    }
    WriteLog(" Will install using <%s>\r\n", &aMsiexec);
    WriteLog("   Prameters are: %s\r\n", &rParameters);
    const std::string aCommand = quoted(aMsiexec) + " " + rParameters;
    std::vector<std::string> aArgs{aMsiexec};
    aArgs.insert(aArgs.end(), rArguments.begin(), rArguments.end());
    int nExit = 0;
    if (int nError = RunAndWait(aArgs, nExit); nError != 0)
    {
        WriteLog("ERROR: Could not create process %s.\r\n", &aCommand);
        m_nError = nError;
        return false;
    }
    m_nError = nExit;
    if (nExit != 0)
    {
        const std::string aCode = std::to_string(nExit);
        WriteLog("Warning: msiexec returned %u.\r\n", &aCode);
    }
    else
        WriteLog(" Installation completed successfully.\r\n");
    return true;
}
