// The setup launcher: its flow, command line, error reports and log.
#pragma once

#include <sal/types.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

/** NextToken's answer when the text holds no more tokens. */
constexpr int ERROR_NO_MORE_ITEMS = 259;
constexpr int ERROR_INVALID_PARAMETER = 87;
constexpr int ERROR_OUTOFMEMORY = 14;
constexpr int ERROR_INSTALL_ALREADY_RUNNING = 1618;
constexpr int ERROR_SHOW_USAGE = -2;

/** The setup launcher: its flow, command line, error reports and log. The steps of the
    installation are the virtual operations; this class gives the command line, the reports
    and the log that all steps share. */
class SetupApp
{
public:
    enum class MessageIcon
    {
        Error,
        Information
    };

    SetupApp();
    virtual ~SetupApp();

    virtual bool StartUp(const std::string& rCommandLine);
    virtual bool AlreadyRunning();
    virtual bool LoadSetupProfile();
    virtual bool FindPatchFiles();
    virtual bool PickLanguage(int& rLanguage);
    virtual bool EnsureInstallerRuntime();
    virtual bool DetectUpgrade();
    virtual bool RunPackageInstall(int nLanguage);
    virtual sal_uInt32 ExitCode() const;
    virtual void ReportError(int nCode);

    /** Splits the next token off rText; ERROR_NO_MORE_ITEMS when there is none. */
    static int NextToken(const std::string& rText, std::string& rToken, std::string& rRest,
                         bool bStripQuotes);
    bool ParseCommandLine(const std::string& rCommandLine, std::string& rParameters);
    void WriteLog(const char* pFormat, const std::string* pArgument = nullptr);
    static void ExpandLineBreaks(std::string& rText);
    bool ResolveBesideLauncher(const std::string& rName, std::string& rPath);
    /** The entries of a section of a private-profile file, comment and empty lines left out. */
    bool ReadSection(const std::string& rProfile, const std::string& rSection,
                     std::vector<std::string>& rEntries);
    /** Splits "name = value"; returns the characters to step to the next entry. */
    static std::size_t SplitEntry(const std::string& rEntry, std::string& rName,
                                  std::string& rValue);
    /** A private copy of the profile in the temporary folder, or empty. */
    std::string CopyProfileToTemp(const std::string& rProfile);
    const std::string& ApplyProductName(const std::string& rProductName);
    static std::string LanguageDisplayName(int nLanguage);
    /** The user's and the system's default Windows language ids (from LC_ALL, LC_MESSAGES or
        LANG, and from the system locale in /etc/default/locale). */
    virtual int UserDefaultLanguage() const;
    virtual int SystemDefaultLanguage() const;

    bool IsTerminalServer() const;
    /** Administrator rights: the effective user is root. */
    virtual bool HasAdminRights() const;
    bool UpdateInstallerRuntime(const std::string& rPackage);
    /** The installer program: "msiexec" in the installer's folder from the registry, else in
        /usr/bin; empty when none. */
    std::string FindMsiexec();
    /** Runs the installer with the parameters (the text for the log, the vector to run). */
    bool StartInstaller(const std::string& rParameters, const std::vector<std::string>& rArguments);
    /** Starts a program with an argument vector (no shell) and waits for it; its exit code in
        rExitCode; 0 or the system error. */
    static int RunAndWait(const std::vector<std::string>& rArguments, int& rExitCode);
    /** The installed installer runtime's version (major, minor, build) from DllGetVersion of
        "libmsi.so" in the installer's folder; false when there is none. */
    bool InstalledInstallerVersion(int& rMajor, int& rMinor, int& rBuild) const;
    /** Compares dotted version texts by their numbers: negative, 0 or positive. */
    static int CompareVersions(const std::string& rA, const std::string& rB);

    /** The text of string resource nId in the user-interface language (English or Chinese). */
    static std::string LoadString(int nId);

    // Platform flags
    static constexpr sal_uInt32 PLATFORM_NOT_NT = 1, PLATFORM_FORCE_REBOOT = 2,
                                PLATFORM_ADMIN_INSTALL = 4;
    // Option flags
    static constexpr sal_uInt32 OPTION_QUIET = 1, OPTION_IGNORE_RUNNING = 2, OPTION_MSOREG_0 = 4,
                                OPTION_MSOREG_1 = 8, OPTION_MINOR_UPGRADE = 16;

    sal_uInt32 m_nPlatformFlags = 0;
    sal_uInt32 m_nOptionFlags = 0;
    sal_Int32 m_nError = 0;
    std::string m_aTitle;
    std::string m_aParameters;
    std::string m_aAdvertise;
    std::string m_aMessageArgument;
    std::string m_aLauncherPath;
    int m_nCommandLineLanguage = 0;
    struct LanguageEntry
    {
        int nLanguage;
        std::string aTransform;
    };
    // Profile values
    std::string m_aDatabase, m_aInstMsiW, m_aInstMsiA, m_aMsiVersion, m_aProductName, m_aUpgradeKey,
        m_aProductVersion;
    std::vector<LanguageEntry> m_aLanguages;
    std::string m_aProfileCopy;

    std::string m_aPatchList; // "\"a.msp;b.msp\"", empty when none
    std::vector<std::string> m_aPatches;
    int m_nMajorVersion = 0, m_nMinorVersion = 0;
    /** Where the setup lock lives; shared by all users for the global name. */
    std::string m_aLockFolder = "/tmp";
    /** Asks a yes-or-no question; the headless default answers no. */
    std::function<bool(const std::string&, const std::string&)> m_aAskQuestion;

    /** The value other setup processes report an error through ("Global\MsiErrorObject"). */
    sal_Int32 m_nSharedError = 0;

    /** Shows a message box: caption, text, icon. The program's headless form writes it to the
        standard error; tests watch it. */
    std::function<void(const std::string&, const std::string&, MessageIcon)> m_aShowMessage;
    /** The user-interface language: 2052 picks the Chinese texts, anything else English. */
    static int s_nUiLanguage;

private:
    std::FILE* m_pLog = nullptr;
    int m_nLockFd = -1; // the setup lock, held as long as the launcher lives
    bool m_bLogStarted = false;
};

/** The launcher's flow over the steps; returns the exit code. */
sal_uInt32 SetupLauncherMain(SetupApp& rApp, const std::string& rCommandLine);

/** The local time as "Mon Dec 14 02:03:55 2026\n". */
std::string LocalTimeText();
