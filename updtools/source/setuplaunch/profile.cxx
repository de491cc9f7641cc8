// The profile "setup.ini" beside the launcher and the choice of the installation language.
#include "setupapp.hxx"

#include <i18npool/mslangid.hxx>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits.h>
#include <unistd.h>

namespace
{
// Limit for one section, counted as the length of each kept line plus one for its end. A section
// of exactly this length is still accepted.
constexpr std::size_t MAX_SECTION_LENGTH = 32765;

// Maps a language identifier to the number of the string with its name, so 1031 loads string 56. A
// language without a row here gets the general text in LanguageDisplayName.
const struct
{
    int nLanguage;
    int nString;
} LANGUAGE_NAMES[] = {
    {1028, 53}, {1029, 54}, {1030, 55}, {1031, 56}, {1032, 57}, {1033, 58}, {1034, 59},
    {1035, 60}, {1036, 61}, {1037, 62}, {1038, 63}, {1040, 64}, {1041, 65}, {1042, 66},
    {1043, 67}, {1044, 68}, {1045, 69}, {1046, 70}, {1049, 71}, {1051, 72}, {1053, 73},
    {1054, 74}, {1055, 75}, {1061, 76}, {2052, 77}, {2070, 78},
};

// Compares byte by byte. The casts matter because std::tolower is undefined for negative values,
// which a plain char may hold for bytes above 127.
bool equalsNoCase(const std::string& rA, const std::string& rB)
{
    if (rA.size() != rB.size())
        return false;
    for (std::size_t n = 0; n < rA.size(); ++n)
        if (std::tolower(static_cast<unsigned char>(rA[n])) !=
            std::tolower(static_cast<unsigned char>(rB[n])))
            return false;
    return true;
}

// Removes one carriage return at the end, which std::getline leaves on lines ending in CR LF, and
// the blanks in front. Blanks at the end stay and become part of a value.
std::string trimmedLine(std::string aLine)
{
    if (!aLine.empty() && aLine.back() == '\r')
        aLine.pop_back();
    std::size_t nStart = aLine.find_first_not_of(" \t");
    return nStart == std::string::npos ? std::string() : aLine.substr(nStart);
}

// Gives 0, meaning no language, for a missing or empty locale and for "C" and "POSIX", which name
// none.
int languageOfLocale(const char* pLocale)
{
    if (!pLocale || !*pLocale || std::string(pLocale) == "C" || std::string(pLocale) == "POSIX")
        return 0;
    return int(MsLangId::convertUnxByteStringToLanguage(rtl::OString(pLocale)));
}
} // namespace

int SetupApp::UserDefaultLanguage() const
{
    // The first variable that is set and not empty decides alone. With LC_ALL=C and
    // LANG=de_DE.UTF-8 the result is 0, and LANG is not consulted.
    for (const char* pName : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* p = std::getenv(pName); p && *p)
            return languageOfLocale(p);
    return 0;
}

int SetupApp::SystemDefaultLanguage() const
{
    std::ifstream aFile("/etc/default/locale");
    std::string aLine;
    // Only a line that starts with LANG= counts, and the first one wins; a line such as #LANG= is
    // passed over.
    while (std::getline(aFile, aLine))
        if (aLine.rfind("LANG=", 0) == 0)
        {
            std::string aValue = aLine.substr(5);
            // Strips one pair of surrounding quotes, so "de_DE.UTF-8" in quotes becomes
            // de_DE.UTF-8. The length check keeps a lone quote from being taken for both ends.
            if (aValue.size() >= 2 && aValue.front() == '"' && aValue.back() == '"')
                aValue = aValue.substr(1, aValue.size() - 2);
            return languageOfLocale(aValue.c_str());
        }
    // Reached when the file cannot be read or has no LANG= line; the system language is then the
    // user's.
    return UserDefaultLanguage();
}

bool SetupApp::ResolveBesideLauncher(const std::string& rName, std::string& rPath)
{
    // The launcher's folder is kept with its slash. If the path has no slash, rfind gives npos,
    // npos + 1 wraps to 0 and the name is resolved against the current directory.
    const std::string aJoined = m_aLauncherPath.substr(0, m_aLauncherPath.rfind('/') + 1) + rName;
    char aFull[PATH_MAX];
    // realpath also fails for a file that does not exist, so success means the file was there.
    // rPath is written only then.
    if (!::realpath(aJoined.c_str(), aFull))
    {
        if (errno == ENOENT)
        {
            // For a missing file the bare name, not the joined path, is kept as the message
            // argument.
            m_aMessageArgument = rName;
            m_nError = 2;
        }
        else
            m_nError = errno;
        return false;
    }
    rPath = aFull;
    return true;
}

// Collects the non-empty, non-comment lines of one section, trimmed but not split. True guarantees
// at least one entry, which LoadSetupProfile relies on when it takes the first one. On failure
// m_nError is set and the reason logged.
bool SetupApp::ReadSection(const std::string& rProfile, const std::string& rSection,
                           std::vector<std::string>& rEntries)
{
    rEntries.clear();
    std::ifstream aFile(rProfile, std::ios::binary);
    if (!aFile)
    {
        m_nError = errno ? errno : 2;
        const std::string aCode = std::to_string(ExitCode());
        WriteLog("ERROR: GetPrivateProfileSection(): GetLastError returned %s\r\n", &aCode);
        return false;
    }
    std::string aLine;
    bool bInside = false;
    std::size_t nLength = 0;
    while (std::getline(aFile, aLine))
    {
        aLine = trimmedLine(aLine);
        if (!aLine.empty() && aLine.front() == '[')
        {
            std::size_t nClose = aLine.find(']');
            // Every header line decides anew whether the following lines belong to the section. A
            // section that occurs twice is therefore read as one, and a header without a closing
            // bracket ends the current section.
            bInside =
                nClose != std::string::npos && equalsNoCase(aLine.substr(1, nClose - 1), rSection);
            continue;
        }
        if (!bInside || aLine.empty() || aLine.front() == ';')
            continue;
        nLength += aLine.size() + 1;
        rEntries.push_back(aLine);
    }
    // The length is judged after the whole file has been read, so rEntries is already filled when
    // this fails; callers must go by the return value.
    if (nLength > MAX_SECTION_LENGTH)
    {
        m_nError = ERROR_OUTOFMEMORY;
        WriteLog("ERROR: GetPrivateProfileSection() out of memory\r\n");
        return false;
    }
    // A section that is present but holds no entries is treated the same as a missing one.
    if (rEntries.empty())
    {
        m_nError = 2; // the section is not there: as the system reports it
        const std::string aCode = std::to_string(ExitCode());
        WriteLog("ERROR: GetPrivateProfileSection(): GetLastError returned %s\r\n", &aCode);
        return false;
    }
    WriteLog(" GetProfileSection read %s\r\n", &rSection);
    return true;
}

// Splits at the first blank or equals sign: "l2=1031,de.mst" gives "l2" and "1031,de.mst". Blanks
// inside the value stay, so "database = tulmaro office.msi" yields the full file name. An entry
// without a value gives an empty rValue. The result is the entry's length plus one.
std::size_t SetupApp::SplitEntry(const std::string& rEntry, std::string& rName, std::string& rValue)
{
    std::size_t nStart = rEntry.find_first_not_of(" \t");
    if (nStart == std::string::npos)
        nStart = rEntry.size();
    std::size_t nEnd = rEntry.find_first_of(" \t=", nStart);
    if (nEnd == std::string::npos)
        nEnd = rEntry.size();
    rName = rEntry.substr(nStart, nEnd - nStart);
    // Skips the whole run of blanks and equals signs, which lets "name = value" and "name=value"
    // read alike; a value therefore cannot begin with an equals sign.
    std::size_t nValue = rEntry.find_first_not_of(" \t=", nEnd);
    rValue = nValue == std::string::npos ? std::string() : rEntry.substr(nValue);
    return rEntry.size() + 1;
}

// Copies the profile to a new file and returns its path, or an empty string if that file could not
// be created.
std::string SetupApp::CopyProfileToTemp(const std::string& rProfile)
{
    const char* pTemp = std::getenv("TMPDIR");
    // TMPDIR is used only if it is an absolute path. mkstemp replaces the six X in place, so aPath
    // holds the real name afterwards.
    std::string aPath = std::string(pTemp && *pTemp == '/' ? pTemp : "/tmp") + "/SetupXXXXXX";
    int nFd = ::mkstemp(aPath.data());
    if (nFd < 0)
    {
        WriteLog("ERROR: Could not create temp file\n");
        return std::string();
    }
    std::ifstream aIn(rProfile, std::ios::binary);
    char aBlock[1024];
    // The last block is usually short: read then reports failure although gcount is above zero. A
    // file of 2500 bytes is copied as 1024, 1024 and 452.
    while (aIn.read(aBlock, sizeof aBlock) || aIn.gcount() > 0)
    {
        ssize_t nWritten = ::write(nFd, aBlock, std::size_t(aIn.gcount()));
        if (nWritten != aIn.gcount())
        {
            WriteLog("ERROR: Could not write all bytes to temp file\n");
            break;
        }
    }
    ::close(nFd);
    return aPath;
}

const std::string& SetupApp::ApplyProductName(const std::string& rProductName)
{
    const std::string aFormat = LoadString(11);
    std::size_t nPos = aFormat.find("%PRODUCTNAME");
    // The 12 is the length of "%PRODUCTNAME". Without a format, a name or the placeholder the
    // title stays as it was. The format is loaded afresh on each call, so a second name replaces
    // the first.
    if (!aFormat.empty() && !rProductName.empty() && nPos != std::string::npos)
        m_aTitle = aFormat.substr(0, nPos) + rProductName + aFormat.substr(nPos + 12);
    return m_aTitle;
}

std::string SetupApp::LanguageDisplayName(int nLanguage)
{
    for (const auto& r : LANGUAGE_NAMES)
        if (r.nLanguage == nLanguage)
            return LoadString(r.nString);
    // For a language outside the table the text carries the number itself in place of "%d".
    std::string aText = LoadString(23);
    std::size_t nPos = aText.find("%d");
    if (nPos != std::string::npos)
        aText.replace(nPos, 2, std::to_string(nLanguage));
    return aText;
}

bool SetupApp::LoadSetupProfile()
{
    std::string aProfile;
    if (!ResolveBesideLauncher("setup.ini", aProfile))
        return false;
    WriteLog(" Open ini file: <%s>\r\n", &aProfile);
    std::vector<std::string> aEntries;
    if (!ReadSection(aProfile, "Setup", aEntries))
    {
        // When the section cannot be read in place, a temporary copy is tried once. A successful
        // second read continues normally, so the error left by the first is cleared below.
        m_aProfileCopy = CopyProfileToTemp(aProfile);
        if (m_aProfileCopy.empty())
            return false;
        m_nError = 0;
        WriteLog(" Could not open inifile, copied ini file to: <%s>\r\n", &m_aProfileCopy);
        // From here on the copy is the profile, so the "Languages" section comes from the same
        // file as "Setup".
        aProfile = m_aProfileCopy;
        if (!ReadSection(aProfile, "Setup", aEntries))
            return false;
    }
    for (const std::string& rEntry : aEntries)
    {
        std::string aName, aValue;
        SplitEntry(rEntry, aName, aValue);
        // Ties each entry name to the member that receives it. Names match without regard to case,
        // and if an entry is repeated the last one wins.
        const struct
        {
            const char* pName;
            std::string* pValue;
            const char* pLog;
        } aFields[] = {
            {"database", &m_aDatabase, "    Database = %s\r\n"},
            {"instmsiw", &m_aInstMsiW, "    instmsiw = %s\r\n"},
            {"instmsia", &m_aInstMsiA, "    instmsia = %s\r\n"},
            {"msiversion", &m_aMsiVersion, "    msiversion = %s\r\n"},
            {"productname", &m_aProductName, "    productname = %s\r\n"},
            {"upgradekey", &m_aUpgradeKey, "    upgradekey = %s\r\n"},
            {"productversion", &m_aProductVersion, "    productversion = %s\r\n"},
        };
        // "productcode" is accepted without being stored, only so that it causes no warning.
        bool bKnown = equalsNoCase(aName, "productcode");
        for (const auto& rField : aFields)
            if (equalsNoCase(aName, rField.pName))
            {
                *rField.pValue = aValue;
                WriteLog(rField.pLog, &aValue);
                bKnown = true;
            }
        if (equalsNoCase(aName, "productname"))
            ApplyProductName(aValue);
        if (!bKnown)
            WriteLog("Warning: unknown entry in profile <%s>\r\n", &aName);
    }
    // "upgradekey" and "productversion" are not in this check: a profile may leave them out, and
    // their members then keep their earlier values.
    if (m_aDatabase.empty() || m_aInstMsiW.empty() || m_aInstMsiA.empty() ||
        m_aMsiVersion.empty() || m_aProductName.empty())
    {
        WriteLog("ERROR: incomplete 'Setup' section in profile\r\n");
        m_nError = 13;
        return false;
    }
    if (!ReadSection(aProfile, "Languages", aEntries))
        return false;
    std::size_t nCount = 0, nRow = 0;
    std::string aName, aValue;
    SplitEntry(aEntries.front(), aName, aValue);
    // The first entry must be the count. Without it nCount stays 0 and the language list ends up
    // empty, which is not an error here.
    if (equalsNoCase(aName, "count"))
    {
        WriteLog("    Languages = %s\r\n", &aValue);
        // A negative or unreadable count becomes 0, so the conversion to an unsigned size cannot
        // turn it into a huge number.
        nCount = std::size_t(std::max(0, std::atoi(aValue.c_str())));
        nRow = 1;
    }
    m_aLanguages.clear();
    // Stops at the count or at the end of the section, whichever comes first: count=5 with two
    // rows gives two languages. The row names such as "l1" are not checked; only their order
    // matters.
    for (; m_aLanguages.size() < nCount && nRow < aEntries.size(); ++nRow)
    {
        SplitEntry(aEntries[nRow], aName, aValue);
        WriteLog("    Language = %s\r\n", &aValue);
        // atoi stops at the comma, so "1031,de.mst" gives language 1031, and the part after the
        // comma becomes its transform. A row without a comma has an empty transform.
        LanguageEntry aEntry{std::atoi(aValue.c_str()), std::string()};
        std::size_t nComma = aValue.find(',');
        if (nComma != std::string::npos)
        {
            aEntry.aTransform = aValue.substr(nComma + 1);
            WriteLog("      Transform = %s\r\n", &aEntry.aTransform);
        }
        m_aLanguages.push_back(aEntry);
    }
    return true;
}

// Chooses a row of m_aLanguages, so LoadSetupProfile has to run first. An rLanguage of 0 means no
// choice was made, which happens in quiet mode or with fewer than two languages.
bool SetupApp::PickLanguage(int& rLanguage)
{
    rLanguage = 0;
    if ((m_nOptionFlags & OPTION_QUIET) || m_aLanguages.size() < 2)
        return true;
    const int nUser = UserDefaultLanguage();
    const int nSystem = SystemDefaultLanguage();
    // The low ten bits of a language identifier are the primary language, the rest the regional
    // variant: 1031 and 2055 both give 7 and match as German.
    auto primary = [](int n) { return n & 0x3FF; };
    int nCommandLine = -1, nUserRow = -1, nUserPrimary = -1, nSystemRow = -1, nSystemPrimary = -1;
    // All rows are examined before deciding, and -1 marks a kind of match not found. A later match
    // overwrites an earlier one: for user language 3081 with rows 1033 and 2057, the primary match
    // is 2057.
    for (std::size_t i = 0; i < m_aLanguages.size(); ++i)
    {
        const int nId = m_aLanguages[i].nLanguage;
        const std::string aName = LanguageDisplayName(nId);
        WriteLog("    Info: found Language: %s\r\n", &aName);
        if (m_nCommandLineLanguage != 0 && nId == m_nCommandLineLanguage)
            nCommandLine = int(i);
        if (primary(nId) == primary(nSystem))
            nSystemPrimary = int(i);
        if (nId == nSystem)
            nSystemRow = int(i);
        if (primary(nId) == primary(nUser))
            nUserPrimary = int(i);
        if (nId == nUser)
            nUserRow = int(i);
    }
    if (m_nCommandLineLanguage != 0 && nCommandLine < 0)
        WriteLog("Warning: Language chosen with parameter -lang not found.\r\n");
    // The user's language goes before the system's, and for each an exact match goes before one of
    // the primary language only. Row 0 is the fallback, also when the -lang language is not in the
    // list.
    int nRow = 0;
    if (nCommandLine >= 0)
        nRow = nCommandLine, WriteLog("Info: Found language chosen with parameter -lang.\r\n");
    else if (nUserRow >= 0)
        nRow = nUserRow, WriteLog("Info: Found user default language.\r\n");
    else if (nUserPrimary >= 0)
        nRow = nUserPrimary, WriteLog("Info: Found user default primary language.\r\n");
    else if (nSystemRow >= 0)
        nRow = nSystemRow, WriteLog("Info: Found system default language.\r\n");
    else if (nSystemPrimary >= 0)
        nRow = nSystemPrimary, WriteLog("Info: Found system default primary language.\r\n");
    else
        WriteLog("Info: Use default language from ini file.\r\n");
    rLanguage = m_aLanguages[std::size_t(nRow)].nLanguage;
    return true;
}
