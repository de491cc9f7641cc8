// Database servers the tests start themselves: in a temporary directory, on a free loopback
// port, as an unprivileged user (the build user, or nobody when the tests run as root), and
// stopped at the end. start() answers why a server could not start, or an empty text.
#pragma once

#include "loopbackport.hxx"
#include "odbctest.hxx"
#include "serverguard.hxx"

#include <filesystem>
#include <memory>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace odbctest
{

inline int freePort()
{
    return quortest::freeLoopbackPort();
}

/** The command as the unprivileged user: servers refuse to run as root. */
inline std::vector<std::string> asServerUser(std::vector<std::string> argv)
{
    if (::geteuid() != 0)
        return argv;
    std::vector<std::string> wrapped{"runuser", "-u", "nobody", "--"};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
}

/** A new directory for a server, owned by the user the server runs as. */
inline std::unique_ptr<quortest::TempDir> prepareServerDir(const char* stem)
{
    auto pDir = std::make_unique<quortest::TempDir>(stem);
    if (::geteuid() == 0)
        run({"chown", "-R", "nobody:nogroup", pDir->path().string()});
    return pDir;
}

/** Starts a program without waiting for it; its pid, or -1. */
inline pid_t spawn(const std::vector<std::string>& argv, const std::string& logFile)
{
    pid_t pid = ::fork();
    if (pid == 0)
    {
        int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0)
        {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    return pid;
}

inline std::string readText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/** The database user and password the tests connect with; the password holds the characters
    that end or quote a connect string attribute. */
inline const std::string& testUser()
{
    static const std::string s = "quor";
    return s;
}
inline const std::string& testPassword()
{
    static const std::string s = "se;cr}et{pw";
    return s;
}

class PostgresServer
{
public:
    // A suite that drops its server without stop() still ends it.
    ~PostgresServer() { stop(); }

    std::string start()
    {
        const std::string bin = "/usr/lib/postgresql/15/bin/";
        if (!std::filesystem::exists(bin + "initdb"))
            return "PostgreSQL is not installed (" + bin + "initdb)";
        m_pDir = prepareServerDir("odbc-pg");
        m_dir = m_pDir->path().string();
        // The bracket keeps the pattern from matching the guard's own command line.
        m_guard.arm({"pkill", "-KILL", "-f", m_dir + "/dat[a]"}, m_dir);
        m_port = freePort();
        std::string pwfile = m_dir + "/pw";
        writeFile(pwfile, testPassword() + "\n");
        if (::geteuid() == 0)
            run({"chown", "nobody:nogroup", pwfile});
        std::string out;
        if (run(asServerUser({bin + "initdb", "-D", m_dir + "/data", "-U", testUser(),
                              "--auth=scram-sha-256", "--pwfile=" + pwfile, "-E", "UTF8",
                              "--locale=C"}),
                &out) != 0)
            return "initdb failed: " + out;
        std::filesystem::remove(pwfile);
        // A free port can be taken by another test's server before this one binds it: such a
        // start is tried again on another port.
        for (int nTry = 0;; ++nTry)
        {
            out.clear();
            if (run(asServerUser({bin + "pg_ctl", "-D", m_dir + "/data", "-l", m_dir + "/log", "-w",
                                  "-t", "120", "-o",
                                  "-p " + std::to_string(m_port) + " -k " + m_dir +
                                      " -c listen_addresses=127.0.0.1 -c fsync=off",
                                  "start"}),
                    &out) == 0)
                break;
            const std::string sLog = readText(m_dir + "/log");
            if (nTry == 4 || sLog.find("Address already in use") == std::string::npos)
                return "pg_ctl could not start the server: " + out + sLog;
            m_port = freePort();
        }
        m_started = true;
        if (!psql("postgres", "CREATE DATABASE quordb", &out))
            return "the database could not be created: " + out;
        return std::string();
    }

    void stop()
    {
        if (m_started)
            run(asServerUser({"/usr/lib/postgresql/15/bin/pg_ctl", "-D", m_dir + "/data", "-m",
                              "immediate", "-w", "stop"}));
        m_started = false;
        m_pDir.reset();
        m_guard.disarm();
    }

    /** Runs SQL through psql (the server's own client); the password goes in its environment. */
    bool psql(const std::string& database, const std::string& sql, std::string* out)
    {
        std::string err;
        int rc = run({"psql", "-X", "-q", "-A", "-t", "-F", "|", "-v", "ON_ERROR_STOP=1", "-h",
                      "127.0.0.1", "-p", std::to_string(m_port), "-U", testUser(), "-d", database,
                      "-c", sql},
                     out, std::string(), &err, {{"PGPASSWORD", testPassword()}});
        if (rc != 0 && out)
            *out += err;
        return rc == 0;
    }

    int port() const { return m_port; }

private:
    std::unique_ptr<quortest::TempDir> m_pDir;
    quortest::ServerGuard m_guard;
    std::string m_dir;
    int m_port = -1;
    bool m_started = false;
};

class MariadbServer
{
public:
    // A suite that drops its server without stop() still ends it.
    ~MariadbServer() { stop(); }

    std::string start()
    {
        if (!std::filesystem::exists("/usr/sbin/mariadbd"))
            return "MariaDB is not installed (/usr/sbin/mariadbd)";
        m_pDir = prepareServerDir("odbc-maria");
        m_dir = m_pDir->path().string();
        // The bracket keeps the pattern from matching the guard's own command line.
        m_guard.arm({"pkill", "-KILL", "-f", "datadir=" + m_dir + "/dat[a]"}, m_dir);
        m_port = freePort();
        m_socket = m_dir + "/mysqld.sock";
        std::string out;
        // Each server keeps its temporary tables in its own directory: servers of tests that run
        // at the same time clashed in the shared /tmp.
        if (run(asServerUser({"mariadb-install-db", "--no-defaults", "--datadir=" + m_dir + "/data",
                              "--auth-root-authentication-method=normal", "--skip-test-db",
                              "--tmpdir=" + m_dir}),
                &out) != 0)
            return "mariadb-install-db failed: " + out;
        // A free port can be taken by another test's server before this one binds it: such a
        // start is tried again on another port.
        for (int nTry = 0;; ++nTry)
        {
            const std::string sError = spawnAndWait();
            if (sError.empty())
                break;
            if (nTry == 4 ||
                readText(m_dir + "/server.log").find("Address already in use") == std::string::npos)
                return sError;
            m_port = freePort();
        }
        if (!rootSql("CREATE DATABASE quordb CHARACTER SET utf8mb4; CREATE USER '" + testUser() +
                         "'@'%' IDENTIFIED BY '" + testPassword() +
                         "'; GRANT ALL ON quordb.* TO '" + testUser() + "'@'%';",
                     &out))
            return "the test user could not be created: " + out;
        return std::string();
    }

    /** Starts the server and waits while it runs until it answers; why not, or empty. */
    std::string spawnAndWait()
    {
        m_pid = spawn(
            asServerUser({"/usr/sbin/mariadbd", "--no-defaults", "--datadir=" + m_dir + "/data",
                          "--socket=" + m_socket, "--port=" + std::to_string(m_port),
                          "--bind-address=127.0.0.1", "--pid-file=" + m_dir + "/mysqld.pid",
                          "--tmpdir=" + m_dir, "--skip-log-bin", "--innodb-buffer-pool-size=16M",
                          // A test server need not survive a crash: no flush per commit, as
                          // PostgreSQL's fsync=off (commits took seconds each on a machine
                          // whose disk other builds kept busy).
                          "--innodb-flush-log-at-trx-commit=0", "--skip-innodb-doublewrite",
                          "--character-set-server=utf8mb4", "--collation-server=utf8mb4_bin"}),
            m_dir + "/server.log");
        if (m_pid <= 0)
            return "mariadbd could not be started";
        // Asked again while the server runs (a client's own --wait would go on asking a server
        // that has ended); bounded by a generous time, which no test's pass depends on.
        std::string out;
        for (int nTenths = 0; nTenths < 1200; ++nTenths, ::usleep(100000))
        {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) != 0)
            {
                m_pid = -1;
                return "the server ended while starting: " + readText(m_dir + "/server.log");
            }
            out.clear();
            if (run({"mariadb-admin", "--no-defaults", "--socket=" + m_socket, "-uroot",
                     "--connect-timeout=5", "ping"},
                    &out) == 0)
                return std::string();
        }
        return "the server did not answer: " + out + readText(m_dir + "/server.log");
    }

    void stop()
    {
        if (m_pid > 0)
        {
            run({"mariadb-admin", "--no-defaults", "--socket=" + m_socket, "-uroot",
                 "--connect-timeout=5", "shutdown"});
            // A server that did not take the shutdown is terminated (runuser passes the signal
            // on), then killed: the suite must not wait on it forever. Polled, since waitpid
            // has no time limit; the wait is no pass condition.
            auto ended = [this](int nTenths)
            {
                int status = 0;
                for (int i = 0; i < nTenths; ++i, ::usleep(100000))
                    if (::waitpid(m_pid, &status, WNOHANG) != 0)
                        return true;
                return false;
            };
            if (!ended(600))
            {
                ::kill(m_pid, SIGTERM);
                if (!ended(100))
                {
                    ::kill(m_pid, SIGKILL);
                    ended(100);
                }
            }
            m_pid = -1;
        }
        m_pDir.reset();
        m_guard.disarm();
    }

    bool rootSql(const std::string& sql, std::string* out)
    {
        std::string err;
        // On standard input, not the command line: the statements may hold a password.
        int rc =
            run({"mariadb", "--no-defaults", "--socket=" + m_socket, "-uroot"}, out, sql, &err);
        if (rc != 0 && out)
            *out += err;
        return rc == 0;
    }

    /** Runs SQL through the mariadb client as the test user; tab-separated rows, no header. */
    bool sql(const std::string& text, std::string* out)
    {
        std::string err;
        int rc =
            run({"mariadb", "--no-defaults", "-h", "127.0.0.1", "-P", std::to_string(m_port), "-u",
                 testUser(), "--default-character-set=utf8mb4", "-N", "-B", "quordb", "-e", text},
                out, std::string(), &err, {{"MYSQL_PWD", testPassword()}});
        if (rc != 0 && out)
            *out += err;
        return rc == 0;
    }

    int port() const { return m_port; }

private:
    std::unique_ptr<quortest::TempDir> m_pDir;
    quortest::ServerGuard m_guard;
    std::string m_dir;
    std::string m_socket;
    int m_port = -1;
    pid_t m_pid = -1;
};

/** Starts the server and checks that its ODBC driver is installed; why not, or empty. */
inline std::string startServerForOdbc(PostgresServer& rPostgres)
{
    std::string sError = rPostgres.start();
    if (sError.empty() && !std::filesystem::exists(std::string(odbcDriverDir()) + "/psqlodbca.so"))
        sError = "psqlodbca.so is missing (install odbc-postgresql)";
    return sError;
}
inline std::string startServerForOdbc(MariadbServer& rMaria)
{
    std::string sError = rMaria.start();
    if (sError.empty() && !std::filesystem::exists(std::string(odbcDriverDir()) + "/libmaodbc.so"))
        sError = "libmaodbc.so is missing (install odbc-mariadb)";
    return sError;
}

/** Starts both servers and checks that their ODBC drivers are installed; why not, or empty. */
inline std::string startServersForOdbc(PostgresServer& rPostgres, MariadbServer& rMaria)
{
    std::string sError = startServerForOdbc(rPostgres);
    if (sError.empty())
        sError = startServerForOdbc(rMaria);
    return sError;
}

/** The odbcinst.ini sections of the two servers' drivers, named "MariaDB" and "PostgreSQL". */
inline std::string serverOdbcDriverSections()
{
    OdbcConfig aConfig;
    aConfig.addDriver("MariaDB", std::string(odbcDriverDir()) + "/libmaodbc.so");
    aConfig.addDriver("PostgreSQL", std::string(odbcDriverDir()) + "/psqlodbca.so");
    return aConfig.drivers;
}

/** The settings of a data source on the test database of the server on the loopback port, as
    the driver "MariaDB" or "PostgreSQL" names them, followed by rMore. */
inline OdbcSettings mariadbSettings(int nPort, const OdbcSettings& rMore = {})
{
    OdbcSettings aSettings{
        {"Server", "127.0.0.1"}, {"Port", std::to_string(nPort)}, {"Database", "quordb"}};
    aSettings.insert(aSettings.end(), rMore.begin(), rMore.end());
    return aSettings;
}
inline OdbcSettings postgresSettings(int nPort, const OdbcSettings& rMore = {})
{
    OdbcSettings aSettings{
        {"Servername", "127.0.0.1"}, {"Port", std::to_string(nPort)}, {"Database", "quordb"}};
    aSettings.insert(aSettings.end(), rMore.begin(), rMore.end());
    return aSettings;
}

/** A configuration with both servers' drivers and, for each server given, its data source:
    "qpg" on PostgreSQL, "qmaria" on MariaDB. A suite adds its own, then writes it for the
    process. */
inline OdbcConfig serverSources(const PostgresServer* pPostgres, const MariadbServer* pMaria)
{
    OdbcConfig aConfig;
    aConfig.drivers = serverOdbcDriverSections();
    if (pPostgres)
        aConfig.addSource("qpg", "PostgreSQL", postgresSettings(pPostgres->port()));
    if (pMaria)
        aConfig.addSource("qmaria", "MariaDB", mariadbSettings(pMaria->port()));
    return aConfig;
}

} // namespace odbctest
