// Fetching a large result from a MariaDB server through our driver and MariaDB's ODBC driver
// against pyodbc on the same data source in the same run; see README.md. The server is
// started as the driver tests start it: in a temporary directory, on a free loopback port, as
// an unprivileged user.
#include "fetchcompare.hxx"

#include "odbcservers.hxx"

#include <cstdlib>

namespace
{
const char* const QUERY = "SELECT id, name, amount, note, qty FROM bench_rows ORDER BY id";
} // namespace

int main(int argc, char** argv)
{
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    odbctest::MariadbServer server;
    if (const std::string error = server.start(); !error.empty())
    {
        std::fprintf(stderr, "the MariaDB server could not start: %s\n", error.c_str());
        return 1;
    }
    struct Stop
    {
        odbctest::MariadbServer& r;
        ~Stop() { r.stop(); }
    } aStop{server};

    // The rows as the SQLite bench writes them, made by the server from its sequence engine.
    std::string out;
    const std::string n = std::to_string(rows);
    if (!server.sql("CREATE TABLE bench_rows (id INTEGER PRIMARY KEY, name VARCHAR(40), "
                    "amount DOUBLE, note VARCHAR(60), qty INTEGER);"
                    "INSERT INTO bench_rows SELECT seq, CONCAT('name-', seq * 7919 % 100003), "
                    "(seq % 1000) / 4.0, CONCAT('note number ', seq, ' of the bench table'), "
                    "seq % 97 FROM seq_1_to_" +
                        n + ";",
                    &out))
    {
        std::fprintf(stderr, "the mariadb client could not fill the table: %s\n", out.c_str());
        return 1;
    }

    odbctest::OdbcConfig config;
    config.drivers = odbctest::serverOdbcDriverSections();
    config.addSource("qmaria", "MariaDB",
                     odbctest::mariadbSettings(server.port(), {{"CharacterSet", "utf8mb4"}}));
    config.writeForProcess();

    const int result = fetchbench::compareFetch(
        {"MariaDB ODBC", "qmaria", odbctest::testUser(), odbctest::testPassword(), QUERY}, rows);
    return result;
}
