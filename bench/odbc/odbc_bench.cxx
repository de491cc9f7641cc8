// Fetching a large result from the SQLite ODBC data source through our driver (as the office
// reaches it: service manager, driver manager, "qdbc:odbc:") against pyodbc on the same data
// source in the same run; see README.md.
#include "fetchcompare.hxx"
#include "tempdir.hxx"

#include <sqlitebenchtable.hxx>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

const char* const QUERY = "SELECT id, name, amount, note, qty FROM rows ORDER BY id";

} // namespace

int main(int argc, char** argv)
{
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const quortest::TempDir aTempDir("odbc-bench");
    const std::string dir = aTempDir.path().string();
    const std::string db = dir + "/bench.db";

    benchtable::fill(db, rows);

    std::ofstream(dir + "/odbcinst.ini")
        << "[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nThreading=0\n";
    std::ofstream(dir + "/odbc.ini") << "[qbench]\nDriver=SQLite3\nDatabase=" << db << "\n";
    ::setenv("ODBCSYSINI", dir.c_str(), 1);
    ::setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);

    const int result = fetchbench::compareFetch({"SQLite ODBC", "qbench", "", "", QUERY}, rows);
    return result;
}
