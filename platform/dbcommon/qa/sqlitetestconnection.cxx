#include "sqlitetestconnection.hxx"

#include <dbcommon/likematch.hxx>

#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/KeyRule.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

namespace dbtest
{

using connectivity::MetaDataResultSetType;
using connectivity::ODatabaseMetaDataResultSet;
using connectivity::ORowSetValue;
namespace DataType = qdbc::DataType;
namespace KeyRule = qdbc::KeyRule;

std::string str(const rtl::OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

rtl::OUString ustr(const std::string& s)
{
    return rtl::OUString::fromUtf8(s.c_str());
}

namespace
{

using Row = ODatabaseMetaDataResultSet::ORow;
using Rows = ODatabaseMetaDataResultSet::ORows;

connectivity::ORowSetValueDecoratorRef text(const std::string& s)
{
    return ODatabaseMetaDataResultSet::makeValue(ORowSetValue(ustr(s)));
}
connectivity::ORowSetValueDecoratorRef number(sal_Int32 n)
{
    return ODatabaseMetaDataResultSet::makeValue(ORowSetValue(n));
}
connectivity::ORowSetValueDecoratorRef null()
{
    return ODatabaseMetaDataResultSet::getEmptyValue();
}

std::string quoted(const std::string& s)
{
    std::string r = "\"";
    for (char c : s)
    {
        if (c == '"')
            r += '"';
        r += c;
    }
    return r + "\"";
}

// The rows of a query as strings; NULL cells are empty.
std::vector<std::vector<std::string>> rows(sqlite3* pDb, const std::string& rSql)
{
    std::vector<std::vector<std::string>> aRows;
    sqlite3_stmt* pStmt = nullptr;
    if (sqlite3_prepare_v2(pDb, rSql.c_str(), -1, &pStmt, nullptr) != SQLITE_OK)
        return aRows;
    while (sqlite3_step(pStmt) == SQLITE_ROW)
    {
        std::vector<std::string> aRow;
        for (int i = 0; i < sqlite3_column_count(pStmt); ++i)
        {
            const unsigned char* p = sqlite3_column_text(pStmt, i);
            aRow.emplace_back(p ? reinterpret_cast<const char*>(p) : "");
        }
        aRows.push_back(std::move(aRow));
    }
    sqlite3_finalize(pStmt);
    return aRows;
}

// qdbc type, name, size and scale of a declared sqlite column type such as "DECIMAL(10,2)".
struct ColumnType
{
    sal_Int32 nType;
    std::string aName;
    sal_Int32 nSize;
    sal_Int32 nScale;
};

ColumnType columnType(const std::string& rDeclared)
{
    ColumnType aType{DataType::VARCHAR, rDeclared, 0, 0};
    const std::size_t n = rDeclared.find('(');
    if (n != std::string::npos)
    {
        aType.aName = rDeclared.substr(0, n);
        aType.nSize = std::atoi(rDeclared.c_str() + n + 1);
        const std::size_t nComma = rDeclared.find(',', n);
        if (nComma != std::string::npos)
            aType.nScale = std::atoi(rDeclared.c_str() + nComma + 1);
    }
    while (!aType.aName.empty() && aType.aName.back() == ' ')
        aType.aName.pop_back();
    static const std::pair<const char*, sal_Int32> aTypes[] = {
        {"INTEGER", DataType::INTEGER},     {"VARCHAR", DataType::VARCHAR},
        {"CHAR", DataType::CHAR},           {"DECIMAL", DataType::DECIMAL},
        {"NUMERIC", DataType::NUMERIC},     {"DOUBLE", DataType::DOUBLE},
        {"REAL", DataType::REAL},           {"DATE", DataType::DATE},
        {"TIMESTAMP", DataType::TIMESTAMP}, {"BOOLEAN", DataType::BOOLEAN},
        {"BLOB", DataType::LONGVARBINARY},  {"TEXT", DataType::LONGVARCHAR},
    };
    for (const auto& r : aTypes)
        if (aType.aName == r.first)
            aType.nType = r.second;
    return aType;
}

sal_Int32 keyRule(const std::string& rRule)
{
    if (rRule == "CASCADE")
        return KeyRule::CASCADE;
    if (rRule == "RESTRICT")
        return KeyRule::RESTRICT;
    if (rRule == "SET NULL")
        return KeyRule::SET_NULL;
    if (rRule == "SET DEFAULT")
        return KeyRule::SET_DEFAULT;
    return KeyRule::NO_ACTION;
}

bool matches(const rtl::OUString& rPattern, const std::string& rName)
{
    return connectivity::match(rPattern.isEmpty() ? rtl::OUString(u"%") : rPattern, ustr(rName),
                               '\\');
}

// The columns of a query as sqlite describes them; the tests only ask queries without rows
// for their column metadata. Auto-increment columns are sqlite's AUTOINCREMENT ones,
// currency columns those declared MONEY.
struct QueryColumn
{
    std::string aName;
    bool bAutoIncrement;
    bool bCurrency;
};

class TestQueryMetaData : public cppo::WeakImplHelper<qdbc::XResultSetMetaData>
{
public:
    explicit TestQueryMetaData(std::vector<QueryColumn> aColumns) : m_aColumns(std::move(aColumns))
    {
    }
    sal_Int32 getColumnCount() override { return sal_Int32(m_aColumns.size()); }
    rtl::OUString getColumnName(sal_Int32 column) override { return ustr(at(column).aName); }
    bool isAutoIncrement(sal_Int32 column) override { return at(column).bAutoIncrement; }
    bool isCurrency(sal_Int32 column) override { return at(column).bCurrency; }
    bool isCaseSensitive(sal_Int32) override { return false; }
    bool isSearchable(sal_Int32) override { return false; }
    sal_Int32 isNullable(sal_Int32) override { return 0; }
    bool isSigned(sal_Int32) override { return false; }
    sal_Int32 getColumnDisplaySize(sal_Int32) override { return 0; }
    rtl::OUString getColumnLabel(sal_Int32) override { return {}; }
    rtl::OUString getSchemaName(sal_Int32) override { return {}; }
    sal_Int32 getPrecision(sal_Int32) override { return 0; }
    sal_Int32 getScale(sal_Int32) override { return 0; }
    rtl::OUString getTableName(sal_Int32) override { return {}; }
    rtl::OUString getCatalogName(sal_Int32) override { return {}; }
    sal_Int32 getColumnType(sal_Int32) override { return 0; }
    rtl::OUString getColumnTypeName(sal_Int32) override { return {}; }
    bool isReadOnly(sal_Int32) override { return false; }
    bool isWritable(sal_Int32) override { return false; }
    bool isDefinitelyWritable(sal_Int32) override { return false; }
    rtl::OUString getColumnServiceName(sal_Int32) override { return {}; }

private:
    const QueryColumn& at(sal_Int32 column) const { return m_aColumns.at(std::size_t(column - 1)); }
    std::vector<QueryColumn> m_aColumns;
};

class TestQueryResult
    : public cppo::WeakImplHelper<qdbc::XResultSet, qdbc::XResultSetMetaDataSupplier,
                                  qdbc::XCloseable>
{
public:
    explicit TestQueryResult(std::vector<QueryColumn> aColumns) : m_aColumns(std::move(aColumns)) {}
    orv::Reference<qdbc::XResultSetMetaData> getMetaData() override
    {
        return new TestQueryMetaData(m_aColumns);
    }
    void close() override {}
    bool next() override { return false; }
    bool isBeforeFirst() override { return false; }
    bool isAfterLast() override { return false; }
    bool isFirst() override { return false; }
    bool isLast() override { return false; }
    void beforeFirst() override {}
    void afterLast() override {}
    bool first() override { return false; }
    bool last() override { return false; }
    sal_Int32 getRow() override { return 0; }
    bool absolute(sal_Int32) override { return false; }
    bool relative(sal_Int32) override { return false; }
    bool previous() override { return false; }
    void refreshRow() override {}
    bool rowUpdated() override { return false; }
    bool rowInserted() override { return false; }
    bool rowDeleted() override { return false; }
    orv::Reference<orv::XInterface> getStatement() override { return {}; }

private:
    std::vector<QueryColumn> m_aColumns;
};

class TestStatement : public cppo::WeakImplHelper<qdbc::XStatement, lang::XComponent>
{
public:
    explicit TestStatement(TestConnection& rConnection)
        : m_xConnection(&rConnection), m_rConnection(rConnection)
    {
    }

    orv::Reference<qdbc::XResultSet> executeQuery(const rtl::OUString& sql) override
    {
        return m_rConnection.runQuery(sql);
    }
    sal_Int32 executeUpdate(const rtl::OUString& sql) override
    {
        m_rConnection.runStatement(sql);
        return 0;
    }
    bool execute(const rtl::OUString& sql) override
    {
        m_rConnection.runStatement(sql);
        return false;
    }
    orv::Reference<qdbc::XConnection> getConnection() override { return m_xConnection; }

    void dispose() override
    {
        if (!m_bDisposed)
            ++m_rConnection.m_nStatementsDisposed;
        m_bDisposed = true;
    }
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}

private:
    orv::Reference<qdbc::XConnection> m_xConnection;
    TestConnection& m_rConnection;
    bool m_bDisposed = false;
};

} // namespace

// ---- TestMetaData

TestMetaData::TestMetaData(TestConnection& rConnection,
                           const orv::Sequence<beans::PropertyValue>& rInfo)
    : ODatabaseMetaDataBase(orv::Reference<qdbc::XConnection>(), rInfo), m_rConnection(rConnection)
{
    m_aTypeInfo = {
        {"INTEGER", DataType::INTEGER, ""}, {"VARCHAR", DataType::VARCHAR, "length"},
        {"CHAR", DataType::CHAR, "length"}, {"DECIMAL", DataType::DECIMAL, "precision,scale"},
        {"DOUBLE", DataType::DOUBLE, ""},   {"DATE", DataType::DATE, ""},
        {"BOOLEAN", DataType::BOOLEAN, ""},
    };
}

bool TestMetaData::answer(const char* pName) const
{
    auto it = m_aAnswers.find(pName);
    return it != m_aAnswers.end() && it->second;
}

rtl::OUString TestMetaData::impl_getIdentifierQuoteString_throw()
{
    return ustr(m_rConnection.options().aQuote);
}

bool TestMetaData::impl_supportsSchemasInTableDefinitions_throw()
{
    return m_rConnection.options().bSchemas;
}

bool TestMetaData::impl_supportsSchemasInDataManipulation_throw()
{
    return m_rConnection.options().bSchemas;
}

orv::Reference<qdbc::XResultSet> TestMetaData::impl_getTypeInfo_throw()
{
    Rows aRows;
    for (const TypeInfoEntry& r : m_aTypeInfo)
    {
        Row aRow(19, null());
        aRow[1] = text(r.aName);
        aRow[2] = number(r.nType);
        aRow[6] = r.aCreateParams.empty() ? null() : text(r.aCreateParams);
        aRows.push_back(aRow);
    }
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eTypeInfo, aRows);
}

rtl::OUString TestMetaData::getUserName()
{
    return ustr(m_aUserName);
}

orv::Reference<qdbc::XResultSet>
TestMetaData::getTablePrivileges(const orv::Any&, const rtl::OUString&,
                                 const rtl::OUString& tableNamePattern)
{
    Rows aRows;
    for (const auto& r : m_aPrivileges)
    {
        if (!matches(tableNamePattern, r[0]))
            continue;
        Row aRow(8, null());
        aRow[3] = text(r[0]);
        aRow[5] = text(r[1]);
        aRow[6] = text(r[2]);
        aRows.push_back(aRow);
    }
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eTablePrivileges, aRows);
}

orv::Reference<qdbc::XResultSet> TestMetaData::getTables(const orv::Any&, const rtl::OUString&,
                                                         const rtl::OUString& tableNamePattern,
                                                         const orv::Sequence<rtl::OUString>&)
{
    Rows aRows;
    for (const auto& r :
         rows(m_rConnection.db(), "SELECT name, upper(type) FROM sqlite_master WHERE type IN "
                                  "('table','view') AND name NOT LIKE 'sqlite%' ORDER BY name"))
    {
        if (!matches(tableNamePattern, r[0]))
            continue;
        Row aRow(6, null());
        aRow[2] = m_rConnection.options().bSchemas ? text("main") : null();
        aRow[3] = text(r[0]);
        aRow[4] = text(r[1]);
        aRows.push_back(aRow);
    }
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eTables, aRows);
}

orv::Reference<qdbc::XResultSet> TestMetaData::getColumns(const orv::Any&, const rtl::OUString&,
                                                          const rtl::OUString& tableNamePattern,
                                                          const rtl::OUString& columnNamePattern)
{
    Rows aRows;
    const std::string aTable = str(tableNamePattern);
    for (const auto& r : rows(m_rConnection.db(), "PRAGMA table_info(" + quoted(aTable) + ")"))
    {
        // cid, name, type, notnull, dflt_value, pk
        if (!matches(columnNamePattern, r[1]))
            continue;
        const ColumnType aType = columnType(r[2]);
        Row aRow(19, null());
        aRow[3] = text(aTable);
        aRow[4] = text(r[1]);
        aRow[5] = number(aType.nType);
        aRow[6] = text(aType.aName);
        aRow[7] = number(aType.nSize);
        aRow[9] = number(aType.nScale);
        aRow[11] = number(r[3] == "1" ? 0 : 1);
        aRow[13] = r[4].empty() ? null() : text(r[4]);
        aRow[17] = number(std::atoi(r[0].c_str()) + 1);
        aRow[18] = text(r[3] == "1" ? "NO" : "YES");
        aRows.push_back(aRow);
    }
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eColumns, aRows);
}

orv::Reference<qdbc::XResultSet> TestMetaData::getPrimaryKeys(const orv::Any&, const rtl::OUString&,
                                                              const rtl::OUString& table)
{
    // sqlite names no primary keys: the key name stays NULL.
    std::vector<std::vector<std::string>> aColumns;
    for (const auto& r : rows(m_rConnection.db(), "PRAGMA table_info(" + quoted(str(table)) + ")"))
        if (r[5] != "0")
            aColumns.push_back(r);
    std::sort(aColumns.begin(), aColumns.end(),
              [](const auto& a, const auto& b)
              { return std::atoi(a[5].c_str()) < std::atoi(b[5].c_str()); });
    Rows aRows;
    for (const auto& r : aColumns)
    {
        Row aRow(7, null());
        aRow[3] = text(str(table));
        aRow[4] = text(r[1]);
        aRow[5] = number(std::atoi(r[5].c_str()));
        aRows.push_back(aRow);
    }
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::ePrimaryKeys, aRows);
}

orv::Reference<qdbc::XResultSet>
TestMetaData::getImportedKeys(const orv::Any&, const rtl::OUString&, const rtl::OUString& table)
{
    Rows aRows;
    // id, seq, table, from, to, on_update, on_delete, match; sqlite has no constraint names,
    // so keys are named "fk" and their number.
    for (const auto& r :
         rows(m_rConnection.db(), "PRAGMA foreign_key_list(" + quoted(str(table)) + ")"))
    {
        Row aRow(15, null());
        aRow[3] = text(r[2]);
        aRow[4] = text(r[4]);
        aRow[7] = text(str(table));
        aRow[8] = text(r[3]);
        aRow[9] = number(std::atoi(r[1].c_str()) + 1);
        aRow[10] = number(keyRule(r[5]));
        aRow[11] = number(keyRule(r[6]));
        aRow[12] = text("fk" + r[0]);
        aRows.push_back(aRow);
    }
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eImportedKeys, aRows);
}

orv::Reference<qdbc::XResultSet> TestMetaData::getIndexInfo(const orv::Any&, const rtl::OUString&,
                                                            const rtl::OUString& table, bool, bool)
{
    Rows aRows;
    std::vector<std::vector<std::string>> aIndexes =
        rows(m_rConnection.db(), "PRAGMA index_list(" + quoted(str(table)) + ")");
    std::sort(aIndexes.begin(), aIndexes.end(),
              [](const auto& a, const auto& b) { return a[1] < b[1]; });
    for (const auto& rIndex : aIndexes)
    {
        // seq, name, unique, origin, partial; then seqno, cid, name, desc, coll, key per column
        for (const auto& r :
             rows(m_rConnection.db(), "PRAGMA index_xinfo(" + quoted(rIndex[1]) + ")"))
        {
            if (r[5] != "1")
                continue;
            Row aRow(14, null());
            aRow[3] = text(str(table));
            aRow[4] = text(rIndex[2] == "1" ? "0" : "1");
            aRow[6] = text(rIndex[1]);
            aRow[7] = number(3);
            aRow[8] = number(std::atoi(r[0].c_str()) + 1);
            aRow[9] = text(r[2]);
            aRow[10] = text(r[3] == "1" ? "D" : "A");
            aRows.push_back(aRow);
        }
    }
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eIndexInfo, aRows);
}

// ---- TestConnection

TestConnection::TestConnection(TestOptions aOptions) : m_aOptions(std::move(aOptions))
{
    sqlite3_open(":memory:", &m_pDb);
    exec("PRAGMA foreign_keys = ON");
    orv::Sequence<beans::PropertyValue> aInfo(sal_Int32(m_aOptions.aSettings.size()));
    for (std::size_t i = 0; i < m_aOptions.aSettings.size(); ++i)
        aInfo.getArray()[i] = m_aOptions.aSettings[i];
    m_pMeta = new TestMetaData(*this, aInfo);
    m_xMeta = m_pMeta;
}

TestConnection::~TestConnection()
{
    m_xMeta.clear();
    sqlite3_close(m_pDb);
}

void TestConnection::exec(const std::string& rSql)
{
    char* pError = nullptr;
    if (sqlite3_exec(m_pDb, rSql.c_str(), nullptr, nullptr, &pError) != SQLITE_OK)
    {
        ADD_FAILURE() << rSql << ": " << (pError ? pError : "");
        sqlite3_free(pError);
    }
}

std::vector<std::string> TestConnection::query(const std::string& rSql)
{
    std::vector<std::string> aResult;
    for (const auto& r : rows(m_pDb, rSql))
    {
        std::string aLine;
        for (std::size_t i = 0; i < r.size(); ++i)
            aLine += (i ? "|" : "") + r[i];
        aResult.push_back(aLine);
    }
    return aResult;
}

void TestConnection::runStatement(const rtl::OUString& rSql)
{
    const std::string aSql = str(rSql);
    m_aExecuted.push_back(aSql);
    if (!m_aOptions.bExecute)
        return;
    char* pError = nullptr;
    if (sqlite3_exec(m_pDb, aSql.c_str(), nullptr, nullptr, &pError) != SQLITE_OK)
    {
        qdbc::SQLException aError;
        aError.Message = ustr(pError ? pError : "sqlite error");
        aError.SQLState = rtl::OUString(u"HY000");
        aError.ErrorCode = sqlite3_errcode(m_pDb);
        sqlite3_free(pError);
        throw aError;
    }
}

orv::Reference<qdbc::XResultSet> TestConnection::runQuery(const rtl::OUString& rSql)
{
    const std::string aSql = str(rSql);
    m_aQueries.push_back(aSql);
    sqlite3_stmt* pStmt = nullptr;
    if (sqlite3_prepare_v2(m_pDb, aSql.c_str(), -1, &pStmt, nullptr) != SQLITE_OK)
    {
        qdbc::SQLException aError;
        aError.Message = ustr(sqlite3_errmsg(m_pDb));
        aError.SQLState = rtl::OUString(u"HY000");
        throw aError;
    }
    std::vector<QueryColumn> aColumns;
    for (int i = 0; i < sqlite3_column_count(pStmt); ++i)
    {
        QueryColumn aColumn{sqlite3_column_name(pStmt, i), false, false};
        const char* pTable = sqlite3_column_table_name(pStmt, i);
        const char* pOrigin = sqlite3_column_origin_name(pStmt, i);
        const char* pDeclared = nullptr;
        int bNotNull = 0, bPrimary = 0, bAuto = 0;
        if (pTable && pOrigin &&
            sqlite3_table_column_metadata(m_pDb, nullptr, pTable, pOrigin, &pDeclared, nullptr,
                                          &bNotNull, &bPrimary, &bAuto) == SQLITE_OK)
        {
            aColumn.bAutoIncrement = bAuto != 0;
            aColumn.bCurrency = pDeclared && std::string(pDeclared) == "MONEY";
        }
        aColumns.push_back(aColumn);
    }
    sqlite3_finalize(pStmt);
    return new TestQueryResult(std::move(aColumns));
}

orv::Reference<qdbc::XStatement> TestConnection::createStatement()
{
    ++m_nStatementsCreated;
    return new TestStatement(*this);
}

} // namespace dbtest
