// Fetching a large result from the SQLite ODBC data source through our driver (as the office
// reaches it: service manager, driver manager, "qdbc:odbc:") against pyodbc on the same data
// source in the same run; see README.md.
#include "fetchcompare.hxx"
#include "tempdir.hxx"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
    {
        std::fprintf(stderr, "sqlite3: %s: %s\n", sql, error);
        std::exit(1);
    }
}

const char* const QUERY = "SELECT id, name, amount, note, qty FROM rows ORDER BY id";

} // namespace

int main(int argc, char** argv)
{
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const quortest::TempDir aTempDir("odbc-bench");
    const std::string dir = aTempDir.path().string();
    const std::string db = dir + "/bench.db";

    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    exec(h, "CREATE TABLE rows (id INTEGER PRIMARY KEY, name VARCHAR(40), amount DOUBLE, note "
            "VARCHAR(60), qty INTEGER)");
    exec(h, "BEGIN");
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO rows VALUES (?, ?, ?, ?, ?)", -1, &ins, nullptr);
    for (long i = 1; i <= rows; ++i)
    {
        std::string name = "name-" + std::to_string(i * 7919 % 100003);
        std::string note = "note number " + std::to_string(i) + " of the bench table";
        sqlite3_bind_int64(ins, 1, i);
        sqlite3_bind_text(ins, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(ins, 3, double(i % 1000) / 4.0);
        sqlite3_bind_text(ins, 4, note.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(ins, 5, i % 97);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    exec(h, "COMMIT");
    sqlite3_close(h);

    std::ofstream(dir + "/odbcinst.ini")
        << "[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nThreading=0\n";
    std::ofstream(dir + "/odbc.ini") << "[qbench]\nDriver=SQLite3\nDatabase=" << db << "\n";
    ::setenv("ODBCSYSINI", dir.c_str(), 1);
    ::setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);

    const int result = fetchbench::compareFetch({"SQLite ODBC", "qbench", "", "", QUERY}, rows);
    return result;
}
