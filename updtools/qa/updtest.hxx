// What the update tools' tests share: temporary folders, the zip writer and the loopback server.
#pragma once

#include "spawnedpeer.hxx"
#include "tempdir.hxx"

#include <osl/processexec.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace updtest
{
inline std::string readFile(const std::string& rPath)
{
    std::ifstream aFile(rPath, std::ios::binary);
    std::ostringstream aText;
    aText << aFile.rdbuf();
    return aText.str();
}

inline void writeFile(const std::string& rPath, const std::string& rData)
{
    std::ofstream aFile(rPath, std::ios::binary);
    aFile << rData;
}

inline bool exists(const std::string& rPath)
{
    struct stat aStat;
    return ::lstat(rPath.c_str(), &aStat) == 0;
}

/** A fresh folder, removed with its contents at the end. */
class TempFolder : public quortest::TempDir
{
public:
    TempFolder() : quortest::TempDir("updtest") {}
    std::string path() const { return quortest::TempDir::path().string(); }
};

/** Runs /usr/bin/python3 with the arguments and input; its standard error when it failed. */
inline std::string runPython(const std::vector<std::string>& rArgs, const std::string& rInput)
{
    std::vector<const char*> aArgs{"/usr/bin/python3"};
    for (const std::string& s : rArgs)
        aArgs.push_back(s.c_str());
    aArgs.push_back(nullptr);
    oslProcessExecRequest aRequest{};
    aRequest.ppArguments = aArgs.data();
    aRequest.pStdinData = rInput.data();
    aRequest.nStdinSize = rInput.size();
    aRequest.nTimeoutMs = 60000;
    oslProcessExecResult aResult{};
    oslProcessError eError = osl_executeProcessPiped(&aRequest, &aResult);
    std::string aError;
    if (eError != osl_Process_E_None || aResult.nExitCode != 0)
        aError = "python3 failed: " + std::string(aResult.pStderr ? aResult.pStderr : "") +
                 (eError == osl_Process_E_NotFound ? "/usr/bin/python3 not found" : "");
    osl_freeProcessExecResult(&aResult);
    return aError;
}

/** Writes an archive with Python's zipfile from a JSON list of entries (see makezip.py). */
inline void makeZip(const std::string& rOut, const std::string& rEntriesJson)
{
    std::string aError =
        runPython({std::string(UPDTEST_QA_DIR) + "/makezip.py", rOut}, rEntriesJson);
    ASSERT_EQ(aError, "") << "the zip writer could not run";
}

/** The loopback server of updateserver.py over a root folder; requests go to log.txt beside. */
class UpdateServer
{
public:
    explicit UpdateServer(const std::string& rRoot)
        : m_aLog(rRoot + "/../requests.log"),
          m_aProcess("/usr/bin/python3",
                     {std::string(UPDTEST_QA_DIR) + "/updateserver.py", rRoot, m_aLog})
    {
        if (!m_aProcess.started())
        {
            m_aError = "the HTTP server could not start: " + m_aProcess.error();
            return;
        }
        const std::string aLine = m_aProcess.readLine();
        m_nPort = std::atoi(aLine.c_str());
        if (m_nPort <= 0)
            m_aError = "the HTTP server reported no port (got \"" + aLine + "\")";
    }
    /** Empty when the server runs, else why it does not. */
    const std::string& error() const { return m_aError; }
    sal_uInt16 port() const { return sal_uInt16(m_nPort); }
    std::string requests() const { return readFile(m_aLog); }

private:
    std::string m_aLog;
    remotetest::PeerProcess m_aProcess;
    std::string m_aError;
    int m_nPort = 0;
};
} // namespace updtest
