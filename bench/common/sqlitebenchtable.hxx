// The SQLite table the driver benches fetch: ids, texts, numbers, a million rows by default.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace benchtable
{
inline void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
    {
        std::fprintf(stderr, "sqlite3: %s: %s\n", sql, error);
        std::exit(1);
    }
}

// Table "rows" (id, name, amount, note, qty) of the given number of rows in one transaction.
inline void fill(const std::string& db, long rows)
{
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
}
} // namespace benchtable
