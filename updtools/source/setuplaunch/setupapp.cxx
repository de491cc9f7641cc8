// The setup launcher's flow: command line, profile sections, the installer's start, its error
// reports and the log.
#include "setupapp.hxx"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <clocale>
#include <cstring>
#include <ctime>
#include <langinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

int SetupApp::s_nUiLanguage = 1033;

namespace
{
struct Text
{
    int nId;
    const char* pEnglish;
    const char* pChinese;
};

const Text TEXTS[] = {
    {10, "Setup", "安装"},
    {11, "The %PRODUCTNAME Setup", "%PRODUCTNAME 安装"},
    {12, "Out of Memory", "内存不足"},
    {13, "Setup was unable to find the msi package.", "安装程序无法找到 msi 包。"},
    {14, "Setup was cancelled", "安装已取消"},
    {15, "Administrator privileges are required for upgrading the Windows Installer.",
     "升级 Windows Installer 需要具有管理员权限。"},
    {16, "Setup was unable to find the file '%s'.", "安装程序无法找到文件 %s。"},
    {17, "Invalid command line option '%s'. Please use '/?' for help.",
     "无效的命令行选项 %s。请使用 /? 获得帮助。"},
    {18,
     "This package requires a newer version of the Windows Installer. \\nDo you want to "
     "update the version of the Windows Installer on your system?",
     "此程序包需要较新版本的 Windows Installer。\\n是否要更新系统上的 Windows Installer 版本？"},
    {19,
     "Usage:\\n   /? :  Shows this dialog.\\n   /a :  Performs an administrative "
     "installation.\\n   /j[u|m] :  Performs an advertising installation.\\n   /q[n] : Do not "
     "show any user interface (silent mode).\\n",
     "用法:\\n   /? :  显示此对话框。\\n   /a :  执行管理安装。\\n   /j[u|m] :  "
     "执行公布安装。\\n   /q[n] : 不显示任何用户界面 (静默模式)。\\n"},
    {20, "There is already a setup process running.", "已有一个安装进程正在运行。"},
    {21, "An Unknown Error occured!", "出现未知错误！"},
    {22, "Invalid or incomplete profile.", "配置文件无效或不完整。"},
    {23, "Unknown Language: %d", "未知语言: %d"},
    {53, "Chinese (traditional)", "中文 (繁体)"},
    {54, "Czech", "捷克语"},
    {55, "Danish", "丹麦语"},
    {56, "German (Germany)", "德语 (德国)"},
    {57, "Greek", "希腊语"},
    {58, "English (USA)", "英语 (美国)"},
    {59, "Spanish (Spain)", "西班牙语 (西班牙)"},
    {60, "Finnish", "芬兰语"},
    {61, "French (France)", "法语 (法国)"},
    {62, "Hebrew", "希伯来语"},
    {63, "Hungarian", "匈牙利语"},
    {64, "Italian (Italy)", "意大利语 (意大利)"},
    {65, "Japanese", "日语"},
    {66, "Korean", "韩语"},
    {67, "Dutch (Netherlands)", "荷兰语 (荷兰)"},
    {68, "Norwegian (Bokmål)", "挪威语 (博克马尔)"},
    {69, "Polish", "波兰语"},
    {70, "Portuguese (Brazil)", "葡萄牙语 (巴西)"},
    {71, "Russian", "俄语"},
    {72, "Slovakian", "斯洛伐克语"},
    {73, "Swedish (Sweden)", "瑞典语 (瑞典)"},
    {74, "Thai", "泰语"},
    {75, "Turkish", "土耳其语"},
    {76, "Estonian", "爱沙尼亚语"},
    {77, "Chinese (Simplified)", "中文 (简体)"},
    {78, "Portuguese (Portugal)", "葡萄牙语 (葡萄牙)"},
};

// The first "%s" of a format replaced by the argument; the rest stays as it is.
std::string formatted(const std::string& rFormat, const std::string& rArgument)
{
    std::size_t nPos = rFormat.find("%s");
    if (nPos == std::string::npos)
        nPos = rFormat.find("%u");
    if (nPos == std::string::npos)
        return rFormat;
    return rFormat.substr(0, nPos) + rArgument + rFormat.substr(nPos + 2);
}

// UTF-8 to UTF-16 little-endian units, as the wide log holds them.
std::string utf16le(const std::string& rText)
{
    std::string aOut;
    auto put = [&aOut](sal_uInt32 n)
    {
        aOut += char(n & 0xff);
        aOut += char(n >> 8);
    };
    for (std::size_t i = 0; i < rText.size();)
    {
        unsigned char c = static_cast<unsigned char>(rText[i]);
        sal_uInt32 nCode = c;
        std::size_t nLen = 1;
        if (c >= 0xF0)
            nCode = c & 0x07, nLen = 4;
        else if (c >= 0xE0)
            nCode = c & 0x0F, nLen = 3;
        else if (c >= 0xC0)
            nCode = c & 0x1F, nLen = 2;
        if (i + nLen > rText.size())
            nLen = 1, nCode = 0xFFFD;
        for (std::size_t k = 1; k < nLen; ++k)
            nCode = (nCode << 6) | (static_cast<unsigned char>(rText[i + k]) & 0x3F);
        i += nLen;
        if (nCode >= 0x10000)
        {
            nCode -= 0x10000;
            put(0xD800 + (nCode >> 10));
            put(0xDC00 + (nCode & 0x3FF));
        }
        else
            put(nCode);
    }
    return aOut;
}
} // namespace

std::string LocalTimeText()
{
    static const char* const DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t nNow = std::time(nullptr);
    std::tm aTime{};
    ::localtime_r(&nNow, &aTime);
    char aText[64];
    std::snprintf(aText, sizeof aText, "%s %s %2d %02d:%02d:%02d %d\n", DAYS[aTime.tm_wday],
                  MONTHS[aTime.tm_mon], aTime.tm_mday, aTime.tm_hour, aTime.tm_min, aTime.tm_sec,
                  aTime.tm_year + 1900);
    return aText;
}

SetupApp::SetupApp()
    : m_aAskQuestion([](const std::string&, const std::string&) { return false; }),
      m_aShowMessage([](const std::string& rTitle, const std::string& rText, MessageIcon)
                     { std::fprintf(stderr, "%s: %s\n", rTitle.c_str(), rText.c_str()); })
{
    // The system's version: the kernel release's first two numbers.
    utsname aName;
    if (::uname(&aName) == 0)
        std::sscanf(aName.release, "%d.%d", &m_nMajorVersion, &m_nMinorVersion);
}

SetupApp::~SetupApp()
{
    const std::string aNow = LocalTimeText();
    WriteLog("End: %s\n\r\n\r\n", &aNow);
    if (m_pLog)
        std::fclose(m_pLog);
    if (!m_aProfileCopy.empty())
        ::unlink(m_aProfileCopy.c_str());
    if (m_nLockFd >= 0)
        ::close(m_nLockFd);
}

std::string SetupApp::LoadString(int nId)
{
    for (const Text& r : TEXTS)
        if (r.nId == nId)
            return s_nUiLanguage == 2052 ? r.pChinese : r.pEnglish;
    return std::string();
}

int SetupApp::NextToken(const std::string& rText, std::string& rToken, std::string& rRest,
                        bool bStripQuotes)
{
    std::size_t nStart = rText.find_first_not_of(" \t");
    if (nStart == std::string::npos)
    {
        rToken.clear();
        rRest.clear();
        return ERROR_NO_MORE_ITEMS;
    }
    bool bQuoted = false;
    std::size_t nEnd = nStart;
    for (; nEnd < rText.size(); ++nEnd)
    {
        char c = rText[nEnd];
        if (c == '"')
            bQuoted = !bQuoted;
        else if ((c == ' ' || c == '\t') && !bQuoted)
            break;
    }
    rToken = rText.substr(nStart, nEnd - nStart);
    rRest = nEnd < rText.size() ? rText.substr(nEnd + 1) : std::string();
    if (bStripQuotes && !rToken.empty() && rToken.front() == '"')
    {
        rToken.erase(0, 1);
        std::size_t nClose = rToken.find('"');
        if (nClose != std::string::npos)
            rToken.erase(nClose, 1);
    }
    return 0;
}

bool SetupApp::ParseCommandLine(const std::string& rCommandLine, std::string& rParameters)
{
    std::string aToken, aRest;
    if (NextToken(rCommandLine, aToken, aRest, false) != 0)
    {
        m_nError = ERROR_NO_MORE_ITEMS;
        return false;
    }
    std::string aOut;
    int nError = 0;
    auto lowerFrom1 = [](const std::string& r)
    {
        std::string a = r.substr(1);
        for (char& c : a)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return a;
    };
    while (nError == 0 && NextToken(aRest, aToken, aRest, false) == 0)
    {
        if (aToken[0] != '/' && aToken[0] != '-')
        {
            aOut += aToken + ' ';
            continue;
        }
        const char c1 = aToken.size() > 1 ? aToken[1] : '\0';
        const char c2 = aToken.size() > 2 ? aToken[2] : '\0';
        const std::string aLower = lowerFrom1(aToken);
        if (c1 == 'L' || c1 == 'l')
        {
            std::string aValue;
            if (NextToken(aRest, aValue, aRest, true) != 0)
            {
                m_aMessageArgument = aToken;
                nError = ERROR_INVALID_PARAMETER;
                break;
            }
            if (c2 == 'a' || c2 == 'A')
            {
                m_nCommandLineLanguage = std::atoi(aValue.c_str());
                continue;
            }
            bool bAppend = aToken.find('+') != std::string::npos;
            aOut += aToken + (bAppend ? "" : "+") + " \"" + aValue + "\" ";
            if (m_pLog)
                std::fclose(m_pLog);
            m_pLog = std::fopen(aValue.c_str(), bAppend ? "ab" : "wb");
        }
        else if (c1 == 'Q' || c1 == 'q')
        {
            if (c2 == '\0' || c2 == 'N' || c2 == 'n')
                m_nOptionFlags |= OPTION_QUIET;
            aOut += aToken + ' ';
        }
        else if (aLower.rfind("ignore_running", 0) == 0)
            m_nOptionFlags |= OPTION_IGNORE_RUNNING;
        else if (aLower.rfind("msoreg=1", 0) == 0)
            m_nOptionFlags |= OPTION_MSOREG_1;
        else if (aLower.rfind("msoreg=0", 0) == 0)
            m_nOptionFlags |= OPTION_MSOREG_0;
        else if (c1 == '?' || c1 == 'H' || c1 == 'h')
            nError = ERROR_SHOW_USAGE;
        else if (c1 == 'A' || c1 == 'a')
            m_nPlatformFlags |= PLATFORM_ADMIN_INSTALL;
        else if (std::strchr("FIPXYZfipxyz", c1) && c1 != '\0')
        {
            m_aMessageArgument = aToken;
            nError = ERROR_INVALID_PARAMETER;
        }
        else if (c1 == 'J' || c1 == 'j')
        {
            m_nOptionFlags |= OPTION_QUIET;
            m_aAdvertise = aToken;
        }
        else
            aOut += aToken + ' ';
    }
    if (nError != 0)
    {
        m_nError = nError;
        return false;
    }
    rParameters = aOut;
    return true;
}

bool SetupApp::StartUp(const std::string& rCommandLine)
{
    m_aTitle = LoadString(10);
    // The own file, unless the launcher was placed elsewhere before it started.
    if (m_aLauncherPath.empty())
    {
        char aPath[4096];
        ssize_t n = ::readlink("/proc/self/exe", aPath, sizeof aPath);
        if (n <= 0)
        {
            m_nError = sal_Int32(errno);
            return false;
        }
        m_aLauncherPath.assign(aPath, std::size_t(n));
    }
    if (!ParseCommandLine(rCommandLine, m_aParameters))
        return false;
    m_nSharedError = 0;
    WriteLog("Starting: %s\r\n", &m_aLauncherPath);
    WriteLog(" CommandLine=<%s>\r\n", &m_aParameters);
    if (m_nOptionFlags & OPTION_QUIET)
        WriteLog(" Using quiet install mode\r\n");
    const std::string aNow = LocalTimeText();
    WriteLog(" Begin: %s", &aNow);
    return true;
}

sal_uInt32 SetupApp::ExitCode() const
{
    return sal_uInt32(m_nSharedError != 0 ? m_nSharedError : m_nError);
}

void SetupApp::ExpandLineBreaks(std::string& rText)
{
    std::size_t nPos = 0;
    while ((nPos = rText.find("\\n", nPos)) != std::string::npos)
    {
        rText.replace(nPos, 2, "\r\n");
        nPos += 2;
    }
}

void SetupApp::ReportError(int nCode)
{
    if (nCode == 0)
        return;
    std::string aText;
    MessageIcon eIcon = MessageIcon::Error;
    switch (nCode)
    {
    case 2:
        aText = formatted(LoadString(16), m_aMessageArgument);
        break;
    case 13:
        aText = LoadString(22);
        break;
    case ERROR_OUTOFMEMORY:
        aText = LoadString(12);
        break;
    case ERROR_INVALID_PARAMETER:
        aText = formatted(LoadString(17), m_aMessageArgument);
        break;
    case 1602:
        aText = LoadString(14);
        break;
    case 1612:
        aText = LoadString(13);
        break;
    case ERROR_INSTALL_ALREADY_RUNNING:
        aText = LoadString(20);
        break;
    case 8344:
        aText = LoadString(15);
        break;
    case ERROR_SHOW_USAGE:
        aText = LoadString(19);
        eIcon = MessageIcon::Information;
        break;
    default:
        aText = LoadString(21);
        break;
    }
    if (aText.empty())
        return;
    ExpandLineBreaks(aText);
    if (!(m_nOptionFlags & OPTION_QUIET))
        m_aShowMessage(m_aTitle, aText, eIcon);
    WriteLog("ERROR: %s\r\n", &aText);
}

void SetupApp::WriteLog(const char* pFormat, const std::string* pArgument)
{
    if (!m_pLog)
        return;
    if (!m_bLogStarted)
    {
        m_bLogStarted = true;
        std::fwrite("\xFF\xFE", 1, 2, m_pLog); // U+FEFF
        const char* pLocale = std::setlocale(LC_ALL, "");
        const std::string aLocale = pLocale ? pLocale : "C";
        const bool bUtf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
        std::setlocale(LC_ALL, "C");
        const std::string aHead = "\nCodepage=" + aLocale + "\nMultiByte Codepage=[" +
                                  std::to_string(bUtf8 ? 65001 : 0) + "]\n";
        const std::string aWide = utf16le(aHead);
        std::fwrite(aWide.data(), 1, aWide.size(), m_pLog);
    }
    const std::string aWide = utf16le(pArgument ? formatted(pFormat, *pArgument) : pFormat);
    std::fwrite(aWide.data(), 1, aWide.size(), m_pLog);
    std::fflush(m_pLog);
}

sal_uInt32 SetupLauncherMain(SetupApp& rApp, const std::string& rCommandLine)
{
    try
    {
        int nLanguage = 0;
        if (!rApp.StartUp(rCommandLine))
            rApp.ReportError(int(rApp.ExitCode()));
        else if (rApp.AlreadyRunning())
        {
            // A setup that could not run is no success: the exit code tells the caller so.
            rApp.m_nError = ERROR_INSTALL_ALREADY_RUNNING;
            rApp.ReportError(ERROR_INSTALL_ALREADY_RUNNING);
        }
        else if (!rApp.LoadSetupProfile() ||
                 (!(rApp.m_nPlatformFlags & SetupApp::PLATFORM_ADMIN_INSTALL) &&
                  !rApp.FindPatchFiles()) ||
                 !rApp.EnsureInstallerRuntime() || !rApp.DetectUpgrade() ||
                 !rApp.PickLanguage(nLanguage) || !rApp.RunPackageInstall(nLanguage))
            rApp.ReportError(int(rApp.ExitCode()));
    }
    catch (const std::bad_alloc&)
    {
        rApp.ReportError(ERROR_OUTOFMEMORY);
    }
    return rApp.ExitCode();
}
