// sqlite3 as an independent oracle for query results: load the same rows into an in-memory
// database, run the corresponding statement there, compare the rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace quortest
{

// One cell as sqlite renders it with its own text conversion; nullopt for NULL.
using OracleCell = std::optional<std::string>;
using OracleRow = std::vector<OracleCell>;

class SqliteOracle
{
public:
    // An empty in-memory database; LIKE is case sensitive (as the file drivers' LIKE).
    SqliteOracle();
    SqliteOracle(const SqliteOracle&) = delete;
    SqliteOracle& operator=(const SqliteOracle&) = delete;
    ~SqliteOracle();

    // Runs statements without results; throws std::runtime_error with sqlite's message.
    void exec(const std::string& rSql);
    // Runs one query and returns its rows.
    std::vector<OracleRow> query(const std::string& rSql);
    // A text as an SQL string literal.
    static std::string quote(const std::string& rText);

private:
    sqlite3* m_pDb = nullptr;
};

} // namespace quortest
