// Creation of local databases and control of their servers through the Adabas tools.
//
// Every tool runs from an argument vector, never through a command interpreter, so no value
// can become a command, a redirection or a variable. Passwords never reach an argument list or
// a log: a tool that needs one reads it from its standard input (the password on the first
// line, further script parameters on the lines after it). Output a step reads is taken from
// the tool's standard output; logs the tools would write are not kept. The one file that holds
// a password, the init script, is made 0600 and removed on every path.

#include <adabas/AdabasDriver.hxx>
#include <adabas/tooloutput.hxx>

#include <odbc/OTools.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <osl/file.hxx>
#include <osl/filecontents.hxx>
#include <osl/mutex.hxx>
#include <osl/processexec.h>
#include <osl/thread.h>
#include <rtl/random.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace connectivity::adabas
{

namespace
{

namespace fs = std::filesystem;

// The runner that really starts processes. ODriver::runTool creates it when no other IToolRunner
// has been set, so the rest of the code depends only on the interface.
class ProcessToolRunner : public IToolRunner
{
public:
    Outcome run(const ToolRun& rRun, const std::string& rWorkDir, sal_Int32& rExitCode,
                std::string* pOutput) override
    {
        // The array holds pointers into the strings of rRun, which the caller keeps alive for the
        // whole call, and ends with the null pointer that marks the end of an argument vector.
        std::vector<const char*> aArgv;
        for (const std::string& s : rRun.aArguments)
            aArgv.push_back(s.c_str());
        aArgv.push_back(nullptr);
        oslProcessExecRequest aRequest{};
        aRequest.ppArguments = aArgv.data();
        aRequest.pWorkingDir = rWorkDir.empty() ? nullptr : rWorkDir.c_str();
        // Passed with an explicit size, so the input needs no terminator and its line ends reach
        // the tool unchanged.
        aRequest.pStdinData = rRun.aInput.data();
        aRequest.nStdinSize = rRun.aInput.size();
        oslProcessExecResult aResult{};
        oslProcessError eError = osl_executeProcessPiped(&aRequest, &aResult);
        rExitCode = aResult.nExitCode;
        // The output is copied before the result is freed below. Without any output the caller's
        // string stays as it was, which is why callers start with an empty one.
        if (pOutput && aResult.pStdout)
            pOutput->assign(aResult.pStdout, aResult.nStdoutSize);
        // Freed before the outcome is judged, so every return path has released it.
        osl_freeProcessExecResult(&aResult);
        // Three outcomes are told apart: the tool does not exist, it could not be run properly, or
        // it ran. A tool that ran and ended with an exit code such as 3 still counts as Ran; the
        // code travels separately in rExitCode.
        if (eError == osl_Process_E_NotFound)
            return Outcome::NotFound;
        return eError == osl_Process_E_None ? Outcome::Ran : Outcome::Failed;
    }
};

// A value that cannot be converted as a file URL is taken as it stands, so a plain system path
// passes through. The result is in the thread's text encoding, the form that file calls and tools
// receive.
std::string toSystemPath(const rtl::OUString& rURL)
{
    rtl::OUString aPath;
    if (osl::FileBase::getSystemPathFromFileURL(rURL, aPath) != osl::FileBase::E_None)
        aPath = rURL;
    return odbc::OTools::toBytes(aPath, osl_getThreadTextEncoding()).getStr();
}

std::string toText(const rtl::OUString& rValue)
{
    return odbc::OTools::toBytes(rValue, osl_getThreadTextEncoding()).getStr();
}

// The way back from toText and toSystemPath. It has to use the same encoding as they do, since
// paths go to bytes, back to a string and to bytes again on their way to a tool.
rtl::OUString ou(const std::string& rText)
{
    return rtl::OUString(rText.data(), sal_Int32(rText.size()), osl_getThreadTextEncoding());
}

/** An SQL string literal for the tool scripts: double quotes doubled inside. */
std::string doubleQuoted(const std::string& rText)
{
    std::string s = "\"";
    // For A"B the loop emits A, then the quote twice, then B, and the result is "A""B" with the
    // outer quotes.
    for (char c : rText)
    {
        s += c;
        if (c == '"')
            s += '"';
    }
    return s + "\"";
}

/** A private file in a directory: made new with mode 0600, removed when the object ends. */
class TempFile
{
public:
    // Tries up to 100 random names until one can be created. The name is the prefix, eight hex
    // digits and the extension: "Init", 42 and ".ins" give Init0000002a.ins. Failure does not
    // throw; the object is then invalid and isValid tells.
    TempFile(const std::string& rDir, const char* pPrefix, const char* pExtension)
    {
        // Without a work directory the system's temporary directory is used.
        const std::string aDir = rDir.empty() ? fs::temp_directory_path().string() : rDir;
        for (int nTry = 0; nTry < 100 && m_nFd < 0; ++nTry)
        {
            sal_uInt32 nRandom = 0;
            rtlRandomPool hPool = rtl_random_createPool();
            rtl_random_getBytes(hPool, &nRandom, sizeof nRandom);
            rtl_random_destroyPool(hPool);
            char aBuf[16];
            std::snprintf(aBuf, sizeof aBuf, "%08x", unsigned(nRandom));
            m_aPath = aDir + "/" + pPrefix + aBuf + pExtension;
            // O_EXCL makes the call fail when the name exists, links included, so the file is
            // always one made here. The mode applies from the moment of creation, leaving no time
            // in which others could read it, and O_CLOEXEC keeps the descriptor out of the tools
            // started later.
            m_nFd = ::open(m_aPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        }
        // The path still holds the last name tried, which may be somebody else's file. Clearing it
        // keeps the destructor from removing that file and makes isValid false.
        if (m_nFd < 0)
            m_aPath.clear();
    }
    // Two objects with the same path and descriptor would close and remove twice, so copying is
    // ruled out.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile()
    {
        close();
        if (!m_aPath.empty())
            ::unlink(m_aPath.c_str());
    }

    // Judged by the path and not by the descriptor, so it stays true after close(), when a tool is
    // to read the file.
    bool isValid() const { return !m_aPath.empty(); }
    const std::string& path() const { return m_aPath; }
    bool write(const std::string& rText)
    {
        const char* p = rText.data();
        std::size_t nLeft = rText.size();
        while (nLeft > 0)
        {
            // write() may take fewer bytes than offered, so the loop goes on from where the last
            // call stopped until nothing is left.
            ssize_t n = ::write(m_nFd, p, nLeft);
            if (n <= 0)
                return false;
            p += n;
            nLeft -= std::size_t(n);
        }
        return true;
    }
    // May be called more than once: the descriptor is set to -1 even when closing fails, so the
    // destructor does not close a number that may have been reused since. The result matters to
    // callers, because some write errors show up only on closing.
    bool close()
    {
        if (m_nFd < 0)
            return true;
        int nRet = ::close(m_nFd);
        m_nFd = -1;
        return nRet == 0;
    }

private:
    std::string m_aPath;
    int m_nFd = -1;
};

// Makes one level only. The parent has to exist already, so callers work from the top down. An
// existing directory counts as success.
bool makeFolder(const fs::path& rPath)
{
    std::error_code ec;
    if (fs::is_directory(rPath, ec))
        return true;
    return fs::create_directory(rPath, ec);
}

} // namespace

// An empty result is meaningful: the process runner then sets no working directory, and TempFile
// falls back to the system's temporary directory.
std::string ODriver::workDirPath() const
{
    return m_sDbWorkURL.isEmpty() ? std::string() : toSystemPath(m_sDbWorkURL);
}

// The one gate through which every tool is started, in the work directory. The exit code is preset
// to 0, so callers see a defined value even if a runner does not set it.
IToolRunner::Outcome ODriver::runTool(const ToolRun& rRun, sal_Int32& rExitCode,
                                      std::string* pOutput)
{
    if (!m_pToolRunner)
        m_pToolRunner = std::make_unique<ProcessToolRunner>();
    rExitCode = 0;
    return m_pToolRunner->run(rRun, workDirPath(), rExitCode, pOutput);
}

// Converts a value for a tool and refuses what would change its meaning. Tools read their input
// line by line, so a password "a\nb" would arrive as the password "a" followed by an answer "b"; a
// NUL would cut an argument short. The message contains pWhat and not the value, so a refused
// password does not end up in an error text.
std::string ODriver::toolText(const rtl::OUString& rValue, const char* pWhat)
{
    for (sal_Int32 i = 0; i < rValue.getLength(); ++i)
        if (rValue[i] == '\n' || rValue[i] == '\r' || rValue[i] == 0)
            dbtools::throwGenericSQLException(
                rtl::OUString::createFromAscii(pWhat) +
                    u" holds a line end or a NUL character, which the Adabas tools cannot take.",
                self());
    return toText(rValue);
}

// Does not return; createDevSpaceFile relies on that after a failed open.
void ODriver::throwDevSpaceError(const rtl::OUString& rURL)
{
    SharedResources aResources;
    dbtools::throwGenericSQLException(
        aResources.getResourceStringWithSubstitution(1701, "$filename$", rURL), self());
}

void ODriver::throwStartError(const rtl::OUString& rDBName)
{
    SharedResources aResources;
    dbtools::throwGenericSQLException(
        aResources.getResourceStringWithSubstitution(1702, "$databasename$", rDBName, "$progname$",
                                                     rtl::OUString(u"strt.exe")),
        self());
}

void ODriver::stopConsole(const rtl::OUString& rDBName)
{
    sal_Int32 nExit = 0;
    runTool({{"x_cons", toolText(rDBName, "The database name"), "stop"}, {}}, nExit);
}

// The parameter name is only converted, not checked, because the callers here pass fixed names;
// the value may come from the user and goes through toolText.
void ODriver::putParam(const rtl::OUString& rDBName, const rtl::OUString& rName,
                       const rtl::OUString& rValue)
{
    sal_Int32 nExit = 0;
    runTool({{"putparam", toolText(rDBName, "The database name"), toText(rName),
              toolText(rValue, "A kernel parameter")},
             {}},
            nExit);
}

// Throws only when the tool does not exist. In the other cases the exit code is returned for the
// caller to judge.
sal_Int32 ODriver::startServer(const rtl::OUString& rDBName)
{
    sal_Int32 nExit = 0;
    if (runTool(
            {{"strt", "-d", toolText(rDBName, "The database name"), "-NoDBService", "-NoDBWindow"},
             {}},
            nExit) == IToolRunner::Outcome::NotFound)
        throwStartError(rDBName);
    return nExit;
}

// A missing tool is reported as exit code 1 and not as an exception, unlike in startServer.
sal_Int32 ODriver::stopServer(const rtl::OUString& rDBName)
{
    sal_Int32 nExit = 0;
    if (runTool({{"stp", "-d", toolText(rDBName, "The database name"), "-NoDBService"}, {}},
                nExit) == IToolRunner::Outcome::NotFound)
        return 1;
    return nExit;
}

void ODriver::runXParam(const rtl::OUString& rDBName, const rtl::OUString& rUser,
                        const rtl::OUString& rPassword, const char* pCommand)
{
    sal_Int32 nExit = 0;
    // The empty second line answers the tool's confirmation as the batch line end did.
    runTool({{"x_param", "-d", toolText(rDBName, "The database name"), "-u",
              toolText(rUser, "The control user"), pCommand},
             toolText(rPassword, "The control password") + "\n\n"},
            nExit);
}

// The command words go behind the fixed arguments, each as an argument of its own: {"SHUTDOWN",
// "QUICK"} gives xutil -u user -d database SHUTDOWN QUICK. The password travels on standard input.
void ODriver::runXUtil(const std::vector<std::string>& rCommand, const rtl::OUString& rDBName,
                       const rtl::OUString& rUser, const rtl::OUString& rPassword)
{
    ToolRun aRun;
    aRun.aArguments = {"xutil", "-u", toolText(rUser, "The control user"), "-d",
                       toolText(rDBName, "The database name")};
    aRun.aArguments.insert(aRun.aArguments.end(), rCommand.begin(), rCommand.end());
    aRun.aInput = toolText(rPassword, "The control password") + "\n";
    sal_Int32 nExit = 0;
    runTool(aRun, nExit);
}

// Returns the tool's text only if it ran properly. Partial output of a failed run is dropped so
// that it is not taken for a server state.
std::string ODriver::showServer(const rtl::OUString& rDBName, const char* pWhat)
{
    sal_Int32 nExit = 0;
    std::string aOut;
    if (runTool({{"x_cons", toolText(rDBName, "The database name"), "SHOW", pWhat}, {}}, nExit,
                &aOut) != IToolRunner::Outcome::Ran)
        aOut.clear();
    return aOut;
}

// Compares the second blank-separated word of the first output line with pVersion as text, so
// "13.1.0" is not the same as "13.01.00". A failed run or missing output counts as a different
// version.
bool ODriver::isKernelVersion(const rtl::OUString& rDBName, const char* pVersion)
{
    sal_Int32 nExit = 0;
    std::string aOut;
    if (runTool({{"getparam", toolText(rDBName, "The database name"), "KERNELVERSION"}, {}}, nExit,
                &aOut) != IToolRunner::Outcome::Ran)
        return false;
    std::vector<std::string> aLines = linesOf(aOut);
    if (aLines.empty())
        return false;
    std::vector<std::string> aTokens = tokensOf(aLines.front(), ' ');
    return aTokens.size() > 1 && aTokens[1] == pVersion;
}

bool ODriver::isInstalledVersion(const char* pVersion)
{
    sal_Int32 nExit = 0;
    std::string aOut;
    // The outcome needs no test: a tool that could not be run leaves aOut empty, and that case is
    // handled below.
    runTool({{"dbversion"}, {}}, nExit, &aOut);
    std::vector<std::string> aLines = linesOf(aOut);
    // Software that cannot tell its version counts as that version.
    if (aLines.empty())
        return true;
    return tokensOf(aLines.front(), ';').front() == pVersion;
}

// Runs one script through xload under the given user. The installed version selects the value of
// the -S switch, so every call first runs dbversion.
void ODriver::loadScript(const rtl::OUString& rDBName, const rtl::OUString& rUser,
                         const rtl::OUString& rPassword, const rtl::OUString& rScriptPath,
                         const std::vector<rtl::OUString>& rScriptArguments)
{
    const bool bNative = isInstalledVersion("13.01.00");
    ToolRun aRun;
    aRun.aArguments = {"xload",
                       "-d",
                       toolText(rDBName, "The database name"),
                       "-u",
                       toolText(rUser, "The user"),
                       "-S",
                       bNative ? "NATIVE" : "adabas",
                       "-b",
                       toolText(rScriptPath, "A script path")};
    // The order of the lines is the contract with the tool: the password first, then the script
    // parameters in sequence. With one parameter the input is "password\nparameter\n".
    aRun.aInput = toolText(rPassword, "The password") + "\n";
    for (const rtl::OUString& s : rScriptArguments)
        aRun.aInput += toolText(s, "A script parameter") + "\n";
    sal_Int32 nExit = 0;
    runTool(aRun, nExit);
}

// The order of the steps matters: the request is checked before anything is touched, then
// directories are made, then the devspace files inside them, and only then do tools run that
// expect both. The mutex is held throughout, so no second creation on this driver can mix with it.
void ODriver::createCatalog(const orv::Sequence<beans::PropertyValue>& info)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);

    TDatabaseDescriptor aDesc;
    fillDatabaseDescriptor(info, aDesc);
    checkCreationRequest(aDesc);
    ::setenv("DBSERVICE", "0", 1);
    rtl::OUString aWorkPath;
    osl::FileBase::getSystemPathFromFileURL(m_sDbWorkURL, aWorkPath);
    // Kept in a member because createDatabase later writes it as RUNDIRECTORY. It names the same
    // wrk/<database> folder that createDatabaseDirectories makes, so the two have to change
    // together.
    m_sDbRunDir = aWorkPath + u"/wrk/" + aDesc.sDBName;

    createDatabaseDirectories(aDesc.sDBName);
    createDevSpaceFiles(aDesc);
    createDatabase(aDesc);
}

void ODriver::checkCreationRequest(const TDatabaseDescriptor& rDesc)
{
    // A request the tools would read differently is refused before anything is made or run.
    const std::string aName = toolText(rDesc.sDBName, "The database name");
    // The name becomes a path component, and createDatabaseDirectories removes a whole tree under
    // it. An empty name would point at the config directory itself, and ".." at its parent.
    if (aName.empty() || aName.find('/') != std::string::npos || aName == "." || aName == "..")
        dbtools::throwGenericSQLException(
            rtl::OUString(u"The database name must be a plain name: ") + rDesc.sDBName, self());
    // These calls are made for their exception only and the converted text is dropped. The same
    // checks run again when the values are used, but by then files and a half-made database would
    // exist.
    toolText(rDesc.sControlUser, "The control user");
    toolText(rDesc.sControlPassword, "The control password");
    toolText(rDesc.sSysUser, "The user");
    toolText(rDesc.sSysPassword, "The password");
    toolText(rDesc.sDomainPassword, "The domain password");
    toolText(rDesc.sCacheSize, "The cache size");
    // Paths are checked after conversion to system form, since that is what the tools get: a line
    // end written as an escape in a URL shows up only there.
    for (const rtl::OUString* pURL :
         {&rDesc.sSysDevSpace, &rDesc.sTransLogName, &rDesc.sDataDevName, &rDesc.sBackupFile})
        toolText(ou(toSystemPath(*pURL)), "A devspace or backup path");
}

void ODriver::createDatabaseDirectories(const rtl::OUString& rDBName)
{
    const std::string aName = toolText(rDBName, "The database name");
    if (!m_sDbWork.isEmpty())
    {
        fs::path aWork = toSystemPath(m_sDbWorkURL);
        // Parents come first, as makeFolder creates a single level.
        makeFolder(aWork);
        makeFolder(aWork / "wrk");
        makeFolder(aWork / "wrk" / "config");
        makeFolder(aWork / "wrk" / aName);
    }
    if (!m_sDbConfig.isEmpty())
    {
        fs::path aConfig = toSystemPath(m_sDbConfigURL);
        makeFolder(aConfig);
        makeFolder(aConfig / "config");
        std::error_code ec;
        // Clears what an earlier database of the same name left in the configuration. Having
        // nothing to remove is the normal case, so the error code is not used.
        fs::remove_all(aConfig / "config" / aName, ec);
    }
}

// The system devspace gets one fiftieth of the data size: 5000 for the data gives 100 for the
// system. The log and data sizes are the same numbers that createDatabase writes into the init
// script, so file and script have to agree.
void ODriver::createDevSpaceFiles(const TDatabaseDescriptor& rDesc)
{
    createDevSpaceFile(rDesc.sSysDevSpace, rDesc.nDataSize / 50);
    createDevSpaceFile(rDesc.sTransLogName, rDesc.nLogSize);
    createDevSpaceFile(rDesc.sDataDevName, rDesc.nDataSize);
}

void ODriver::createDevSpaceFile(const rtl::OUString& rURL, sal_Int32 nSize)
{
    const std::string aPath = toSystemPath(rURL);
    // An empty path skips the open and takes the same error route as a failed one.
    int nFd = aPath.empty() ? -1 : ::open(aPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (nFd < 0)
        throwDevSpaceError(rURL);
    // Sizes count units of 4096 bytes and the file grows by two units at a time. A size of 100
    // gives 50 steps and 409600 bytes; an odd size is rounded down, so 5 gives 2 steps and 16384
    // bytes.
    const sal_Int64 nSteps = nSize / 2;
    sal_Int64 nDone = 0;
    for (; nDone < nSteps; ++nDone)
        if (::ftruncate(nFd, off_t((nDone + 1) * 8192)) != 0)
            break;
    struct stat aStat;
    // The real size is compared with the wanted one as well. Both results are kept in variables so
    // that the descriptor can be closed before an exception is thrown.
    const bool bSized = ::fstat(nFd, &aStat) == 0 && sal_Int64(aStat.st_size) == nSteps * 8192;
    ::close(nFd);
    if (nDone != nSteps || !bSized)
        throwDevSpaceError(rURL);
}

// Makes the database rDesc names from nothing, in the server's order: initialise its parameter
// file, write the kernel parameters, check them, start the server, run the init script (which
// activates the administrator or restores a backup), load the system tables and make the user
// shareable. Any failed step throws an SQLException; the scripts holding passwords are private
// temporary files removed on every exit.
void ODriver::createDatabase(const TDatabaseDescriptor& rDesc)
{
    const rtl::OUString& rDB = rDesc.sDBName;
    stopConsole(rDB);
    runXParam(rDB, rDesc.sControlUser, rDesc.sControlPassword, "BINIT");

    // Paths are converted to system form here because the server reads these values itself and
    // does not know URLs. Only the paths, the cache size and the run directory depend on the
    // request; the other values are fixed.
    const std::pair<const char16_t*, rtl::OUString> aParams[] = {
        {u"SYSDEVSPACE", ou(toSystemPath(rDesc.sSysDevSpace))},
        {u"TRANSACTION_LOG", ou(toSystemPath(rDesc.sTransLogName))},
        {u"MAXUSERTASKS", rtl::OUString(u"3")},
        {u"MAXDEVSPACES", rtl::OUString(u"7")},
        {u"MAXDATADEVSPACES", rtl::OUString(u"5")},
        {u"MAXDATAPAGES", rtl::OUString(u"25599")},
        {u"MAXBACKUPDEVS", rtl::OUString(u"1")},
        {u"MAXSERVERDB", rtl::OUString(u"1")},
        {u"DATA_CACHE_PAGES", rDesc.sCacheSize},
        {u"CONV_CACHE_PAGES", rtl::OUString(u"23")},
        {u"PROC_DATA_PAGES", rtl::OUString(u"40")},
        {u"RUNDIRECTORY", m_sDbRunDir},
        {u"KERNELTRACESIZE", rtl::OUString(u"100")},
        {u"LOG_QUEUE_PAGES", rtl::OUString(u"10")}};
    for (const auto& [pName, rValue] : aParams)
        putParam(rDB, rtl::OUString(pName), rValue);

    // The check comes after the last parameter, so that it sees the complete set, and before the
    // server starts with it.
    runXParam(rDB, rDesc.sControlUser, rDesc.sControlPassword, "BCHECK");
    startServer(rDB);

    {
        // The init script holds the administrator's password: private to the user and gone
        // when this block ends, whatever happens in it.
        TempFile aScript(workDirPath(), "Init", ".ins");
        if (!aScript.isValid())
            dbtools::throwGenericSQLException(
                rtl::OUString(u"The init script could not be made in the work directory."), self());
        // The lines starting with '*' are remarks; those between them are answers which the init
        // dialogue takes by position. An answer must therefore stay on its own line and in this
        // order, and the text appended below continues the sequence.
        std::string aText = "* @(#)init.cmd  6.1.1   1994-11-10\n"
                            "init config\n"
                            "* default code:\n"
                            "ascii\n"
                            "* date time format\n"
                            "internal\n"
                            "* command timeout:\n"
                            "900\n"
                            "* lock timeout:\n"
                            "360\n"
                            "* request timeout:\n"
                            "180\n"
                            "* log mode:\n"
                            "demo\n"
                            "* log segment size:\n"
                            "0\n"
                            "* no of archive logs:\n"
                            "0\n"
                            "* no of data devspaces:\n"
                            "1\n"
                            "* mirror devspaces:\n"
                            "n\n"
                            "if $rc <> 0 then stop\n"
                            "*---  device description ---\n"
                            "* sys devspace name:\n";
        // From here on the answers are the devspaces. Their paths and sizes must be those the
        // files were created with and, for the system and log paths, those already set as kernel
        // parameters.
        aText += toolText(ou(toSystemPath(rDesc.sSysDevSpace)), "The system devspace path");
        aText += "\n* log devspace size:\n" + std::to_string(rDesc.nLogSize);
        aText += "\n* log devspace name:\n" +
                 toolText(ou(toSystemPath(rDesc.sTransLogName)), "The log devspace path");
        aText += "\n* data devspace size:\n" + std::to_string(rDesc.nDataSize);
        aText += "\n* data devspace name:\n" +
                 toolText(ou(toSystemPath(rDesc.sDataDevName)), "The data devspace path");
        aText += "\n* END INIT CONFIG\nif $rc <> 0 then stop\n";
        if (rDesc.bRestoreDatabase)
        {
            std::string aBackup = toolText(ou(toSystemPath(rDesc.sBackupFile)), "The backup path");
            std::string aQuoted;
            for (char c : aBackup)
            {
                // The path stands in single quotes in the RESTORE command, so a quote inside it is
                // doubled: /b/o'k is written as /b/o''k.
                aQuoted += c;
                if (c == '\'')
                    aQuoted += '\'';
            }
            aText += "RESTORE DATA QUICK FROM '" + aQuoted +
                     "' BLOCKSIZE 8\n"
                     "if $rc <> 0 then stop\n"
                     "RESTART\n";
        }
        else
            aText += "ACTIVATE SERVERDB SYSDBA " +
                     doubleQuoted(toolText(rDesc.sSysUser, "The user")) + " PASSWORD " +
                     doubleQuoted(toolText(rDesc.sSysPassword, "The password")) + "\n";
        aText += "if $rc <> 0 then stop\nexit\n";
        // Closed before the tool starts, so that all the text is handed over and a late write
        // error is still noticed.
        if (!aScript.write(aText) || !aScript.close())
            dbtools::throwGenericSQLException(
                rtl::OUString(u"The init script could not be written."), self());
        // Has to stay inside this block: the script file is removed when aScript goes out of
        // scope.
        runXUtil({"-b", aScript.path()}, rDB, rDesc.sControlUser, rDesc.sControlPassword);
    }

    loadSystemTables(rDesc);

    // Lives until the function ends, so the file is still there while loadScript runs the tool
    // that reads it.
    TempFile aAlter(workDirPath(), "Init", ".sql");
    if (!aAlter.isValid() ||
        !aAlter.write("ALTER USER " + doubleQuoted(toolText(rDesc.sSysUser, "The user")) +
                      " NOT EXCLUSIVE \r\n") ||
        !aAlter.close())
        dbtools::throwGenericSQLException(
            rtl::OUString(u"The user script could not be written in the work directory."), self());
    loadScript(rDB, rDesc.sSysUser, rDesc.sSysPassword, ou(aAlter.path()));
}

// Loads the scripts from the env folder of the installation into the freshly initialised database.
// Triggers are switched off before the first load and on again after the last, and the closing
// shutdown and restart bring the server up anew with the loaded tables.
void ODriver::loadSystemTables(const TDatabaseDescriptor& rDesc)
{
    const rtl::OUString& rDB = rDesc.sDBName;
    const rtl::OUString aEnv = m_sDbRootURL + m_sDelimit + u"env" + m_sDelimit;
    // Builds the URL of a script below the env folder and returns it as a system path, which is
    // what the tools expect.
    auto script = [&](const char16_t* pName) { return ou(toSystemPath(aEnv + pName)); };
    const rtl::OUString aDomain(u"DOMAIN");

    runXUtil({"-b", toText(script(u"TERMCHAR.ind"))}, rDB, rDesc.sControlUser,
             rDesc.sControlPassword);
    runXUtil({"DIAGNOSE", "TRIGGER", "OFF"}, rDB, rDesc.sControlUser, rDesc.sControlPassword);
    // This script receives the DOMAIN password as its parameter and has to run first, because the
    // next load already logs in as DOMAIN with that password.
    loadScript(rDB, rDesc.sSysUser, rDesc.sSysPassword, script(u"DBS.ins"),
               {rDesc.sDomainPassword});
    loadScript(rDB, aDomain, rDesc.sDomainPassword, script(u"XDD.ins"));
    loadScript(rDB, rDesc.sSysUser, rDesc.sSysPassword, script(u"QP.ins"));
    loadScript(rDB, aDomain, rDesc.sDomainPassword, script(u"SPROC.ins"));
    runXUtil({"DIAGNOSE", "TRIGGER", "ON"}, rDB, rDesc.sControlUser, rDesc.sControlPassword);
    runXUtil({"SET", "NOLOG", "OFF"}, rDB, rDesc.sControlUser, rDesc.sControlPassword);
    runXUtil({"SHUTDOWN", "QUICK"}, rDB, rDesc.sControlUser, rDesc.sControlPassword);
    runXUtil({"RESTART"}, rDB, rDesc.sControlUser, rDesc.sControlPassword);
}

// Brings the server to the warm state from wherever it is, doing no more than the state calls for.
// A warm server is left alone, so repeated calls are cheap.
void ODriver::ensureServerRunning(const rtl::OUString& rDBName, const TDatabaseDescriptor& rDesc)
{
    const ServerState eState = serverStateOf(showServer(rDBName, "STATE"));
    switch (eState)
    {
    case ServerState::Warm:
        break;
    // The server process is there but the database is not open; RESTART opens it.
    case ServerState::Cold:
        runXUtil({"RESTART"}, rDBName, rDesc.sControlUser, rDesc.sControlPassword);
        break;
    // The old console is stopped before a new server starts, and a started server is only cold, so
    // the RESTART is needed here too.
    case ServerState::Offline:
        stopConsole(rDBName);
        startServer(rDBName);
        runXUtil({"RESTART"}, rDBName, rDesc.sControlUser, rDesc.sControlPassword);
        break;
    }
}

// Has the parameter file checked when the installed software is 13.01.00 but the database's
// parameters still name another kernel version. In every other case it returns without needing the
// control user.
void ODriver::checkKernelVersion(const rtl::OUString& rDBName, const TDatabaseDescriptor& rDesc)
{
    // The second test runs a further tool only if the first one did not already settle the matter.
    if (isKernelVersion(rDBName, "13.01.00") || !isInstalledVersion("13.01.00"))
        return;
    if (rDesc.sControlUser.isEmpty() || rDesc.sControlPassword.isEmpty())
    {
        SharedResources aResources;
        dbtools::throwGenericSQLException(aResources.getResourceString(1703), self());
    }
    // The tools run in the work directory, and this is where the protocol is looked for. An old
    // one is deleted first, otherwise its lines could be taken for the result of this check.
    const fs::path aProtocol = fs::path(workDirPath()) / "xparam.prt";
    std::error_code ec;
    fs::remove(aProtocol, ec);
    runXParam(rDBName, rDesc.sControlUser, rDesc.sControlPassword, "BCHECK");

    std::string aText;
    // no protocol, or none that can be read: the check has nothing to report
    if (!osl::readFileContents(aProtocol.string(), aText))
        return;
    // Removed before the lines are examined, so the file is gone even when one of them leads to an
    // exception.
    fs::remove(aProtocol, ec);
    // A line whose first word is -21100 is the error looked for, and the whole line becomes the
    // message. Calling front() relies on tokensOf returning at least one word for each line.
    for (const std::string& rLine : linesOf(aText))
        if (tokensOf(rLine, ' ').front() == "-21100")
            throw qdbc::SQLException(
                rtl::OUString(rLine.data(), sal_Int32(rLine.size()), RTL_TEXTENCODING_ASCII_US),
                self(), rtl::OUString(u"S1000"), 1000, orv::Any());
}

void ODriver::checkDataCache(const rtl::OUString& rDBName, const TDatabaseDescriptor& rDesc)
{
    sal_Int32 nExit = 0;
    std::string aOut;
    // If the parameter cannot be read, the cache setting is left untouched.
    if (runTool({{"getparam", toolText(rDBName, "The database name"), "DATA_CACHE_PAGES"}, {}},
                nExit, &aOut) != IToolRunner::Outcome::Ran)
        return;
    for (const std::string& rLine : linesOf(aOut))
    {
        const sal_Int32 n = leadingInteger(rLine);
        if (n == 0 || n >= 100)
            continue;
        putParam(rDBName, rtl::OUString(u"DATA_CACHE_PAGES"), rtl::OUString::number(n));
        runXParam(rDBName, rDesc.sControlUser, rDesc.sControlPassword, "BCHECK");
    }
}

} // namespace connectivity::adabas
