// An OpenLDAP server a test starts itself: its own configuration and database in a temporary
// directory, the entries loaded with slapadd, listening on a free loopback port, stopped at the
// end; ldapsearch answers the same filters for comparison.
#pragma once

#include "loopbackport.hxx"
#include "runcommand.hxx"
#include "serverguard.hxx"
#include "tempdir.hxx"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quortest
{

class LdapTestServer
{
public:
    static constexpr char SUFFIX[] = "dc=example,dc=org";
    static constexpr char ROOT_DN[] = "cn=admin,dc=example,dc=org";
    static constexpr char ROOT_PASSWORD[] = "se(cr)et*pw";

    ~LdapTestServer()
    {
        stop();
        m_guard.disarm();
    }

    /** Loads the LDIF entries and starts the server, with rDatabaseLines (such as "limits")
        added to its database's configuration; why it could not, or an empty text. */
    std::string start(const std::string& rLdif, const std::string& rDatabaseLines = {})
    {
        for (const char* pProgram : {"/usr/sbin/slapd", "/usr/sbin/slapadd", "/usr/bin/ldapsearch"})
            if (!std::filesystem::exists(pProgram))
                return std::string(pProgram) +
                       " is missing: install the packages slapd and ldap-utils";
        m_pDir = std::make_unique<TempDir>("slapd");
        const std::string aDir = m_pDir->path().string();
        // The bracket keeps the pattern from matching the guard's own command line.
        m_guard.arm({"pkill", "-KILL", "-f", aDir + "/slapd.con[f]"}, aDir);
        std::filesystem::create_directories(aDir + "/db");
        m_aConfig = aDir + "/slapd.conf";
        writeFile(m_aConfig, "include /etc/ldap/schema/core.schema\n"
                             "include /etc/ldap/schema/cosine.schema\n"
                             "include /etc/ldap/schema/inetorgperson.schema\n"
                             "pidfile " +
                                 aDir + "/slapd.pid\n" +
                                 "modulepath /usr/lib/ldap\nmoduleload back_mdb\n"
                                 "database mdb\nmaxsize 10485760\n"
                                 "suffix \"" +
                                 SUFFIX + "\"\nrootdn \"" + ROOT_DN + "\"\nrootpw " +
                                 ROOT_PASSWORD + "\ndirectory " + aDir + "/db\n" + rDatabaseLines);
        writeFile(aDir + "/data.ldif", rLdif);
        std::string aOut;
        if (run({"/usr/sbin/slapadd", "-q", "-f", m_aConfig, "-l", aDir + "/data.ldif"}, &aOut) !=
            0)
            return "slapadd refused the entries: " + aOut;
        m_nPort = freeLoopbackPort();
        return launch();
    }

    /** Stops the server and starts it again on the same port with the same entries, as a
        server restarted under its clients; why it could not, or an empty text. */
    std::string restart()
    {
        stop();
        return launch();
    }

private:
    std::string launch()
    {
        m_nPid = ::fork();
        if (m_nPid == 0)
        {
            // In the foreground (-d), so that the pid is the server's.
            const std::string aUrl = url() + "/";
            ::execl("/usr/sbin/slapd", "slapd", "-f", m_aConfig.c_str(), "-h", aUrl.c_str(), "-d",
                    "0", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (m_nPid < 0)
            return "slapd could not be started";
        // Bounded wait until the port takes connections; no pass condition depends on it.
        for (int i = 0; i < 600; ++i, ::usleep(50000))
        {
            int nStatus = 0;
            if (::waitpid(m_nPid, &nStatus, WNOHANG) == m_nPid)
            {
                m_nPid = -1;
                return "slapd ended at start (status " + std::to_string(nStatus) + ")";
            }
            if (loopbackPortAccepts(m_nPort))
                return std::string();
        }
        return "slapd did not listen on port " + std::to_string(m_nPort);
    }

public:
    void stop()
    {
        if (m_nPid <= 0)
            return;
        ::kill(m_nPid, SIGTERM);
        // A server that does not end is killed: the suite must not wait on it forever. Polled,
        // since waitpid has no time limit; the wait is no pass condition.
        int nStatus = 0;
        bool bEnded = false;
        for (int i = 0; i < 600 && !bEnded; ++i)
        {
            bEnded = ::waitpid(m_nPid, &nStatus, WNOHANG) == m_nPid;
            if (!bEnded)
                ::usleep(50000);
        }
        if (!bEnded)
        {
            ::kill(m_nPid, SIGKILL);
            ::waitpid(m_nPid, &nStatus, 0);
        }
        m_nPid = -1;
    }

    int port() const { return m_nPort; }
    std::string url() const { return "ldap://127.0.0.1:" + std::to_string(m_nPort); }

    /** The (ASCII) values of the attribute of the entries ldapsearch finds below the suffix for
        the filter, in the server's order; rError gets what ldapsearch said when it failed.
        rOptions go before the filter (such as "-E", "pr=1000/noprompt" to read in pages). */
    std::vector<std::string> searchValues(const std::string& rFilter, const std::string& rAttribute,
                                          std::string& rError,
                                          const std::vector<std::string>& rOptions = {})
    {
        std::string aOut, aErr;
        std::vector<std::string> aCommand = {
            "/usr/bin/ldapsearch", "-x", "-LLL", "-o", "ldif-wrap=no", "-H", url(), "-b", SUFFIX};
        aCommand.insert(aCommand.end(), rOptions.begin(), rOptions.end());
        aCommand.insert(aCommand.end(), {rFilter, rAttribute});
        const int nStatus = run(aCommand, &aOut, std::string(), &aErr);
        rError = nStatus == 0 ? std::string() : "ldapsearch: " + aErr;
        const std::string aPrefix = rAttribute + ": ";
        std::vector<std::string> aValues;
        size_t nStart = 0;
        while (nStart < aOut.size())
        {
            size_t nEnd = aOut.find('\n', nStart);
            if (nEnd == std::string::npos)
                nEnd = aOut.size();
            const std::string aLine = aOut.substr(nStart, nEnd - nStart);
            if (aLine.rfind(aPrefix, 0) == 0)
                aValues.push_back(aLine.substr(aPrefix.size()));
            nStart = nEnd + 1;
        }
        return aValues;
    }

private:
    std::unique_ptr<TempDir> m_pDir;
    ServerGuard m_guard;
    std::string m_aConfig;
    int m_nPort = -1;
    pid_t m_nPid = -1;
};

} // namespace quortest
