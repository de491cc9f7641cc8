/*
 * Wraps one in-memory sqlite database that lives as long as the object, so tests can load rows
 * with exec() and read them back as text with query(). Failures of either call become
 * std::runtime_error carrying sqlite's message and the statement. Text values belong in the SQL
 * through quote(), since statements are passed as plain strings.
 */
#include "sqliteoracle.hxx"

#include <sqlite3.h>

#include <stdexcept>

namespace quortest
{

SqliteOracle::SqliteOracle()
{
    if (sqlite3_open(":memory:", &m_pDb) != SQLITE_OK)
        throw std::runtime_error("sqlite3_open failed");
    exec("PRAGMA case_sensitive_like = ON");
}

SqliteOracle::~SqliteOracle()
{
    sqlite3_close(m_pDb);
}

void SqliteOracle::exec(const std::string& rSql)
{
    char* pError = nullptr;
    if (sqlite3_exec(m_pDb, rSql.c_str(), nullptr, nullptr, &pError) != SQLITE_OK)
    {
        // Copied first, because sqlite3_free() destroys the text that the exception has to carry.
        std::string aMessage = pError ? pError : "unknown error";
        sqlite3_free(pError);
        throw std::runtime_error(aMessage + " in: " + rSql);
    }
}

std::vector<OracleRow> SqliteOracle::query(const std::string& rSql)
{
    sqlite3_stmt* pStmt = nullptr;
    if (sqlite3_prepare_v2(m_pDb, rSql.c_str(), -1, &pStmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(m_pDb)) + " in: " + rSql);
    std::vector<OracleRow> aRows;
    int nRc;
    while ((nRc = sqlite3_step(pStmt)) == SQLITE_ROW)
    {
        OracleRow aRow;
        for (int i = 0, n = sqlite3_column_count(pStmt); i < n; ++i)
        {
            // NULL is tested before the text is fetched: sqlite3_column_text() returns a null
            // pointer for it, from which no std::string may be built.
            if (sqlite3_column_type(pStmt, i) == SQLITE_NULL)
                aRow.emplace_back(std::nullopt);
            else
                aRow.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(pStmt, i)));
        }
        aRows.push_back(std::move(aRow));
    }
    // The message is taken before finalizing, and the statement is finalized before a throw, so a
    // failed step leaves no open statement behind.
    std::string aMessage = sqlite3_errmsg(m_pDb);
    sqlite3_finalize(pStmt);
    if (nRc != SQLITE_DONE)
        throw std::runtime_error(aMessage + " in: " + rSql);
    return aRows;
}

std::string SqliteOracle::quote(const std::string& rText)
{
    std::string aQuoted = "'";
    for (char c : rText)
    {
        // Doubling keeps an inner quote from ending the literal: it's becomes 'it''s'.
        if (c == '\'')
            aQuoted += '\'';
        aQuoted += c;
    }
    return aQuoted + "'";
}

} // namespace quortest
