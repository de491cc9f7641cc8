// SELECTs through the dBASE driver against sqlite3 over the same rows.
#include "dbasetest.hxx"

#include <sqliteoracle.hxx>

#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <osl/file.h>

#include <cmath>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using namespace connectivity::dbase;
using namespace dbasetest;
using quortest::OracleRow;

namespace {

struct Item {
    const char* name; // nullptr: NULL
    std::optional<double> qty;
    std::optional<double> price;
};

const Item kItems[] = {
    {"apple", 10, 2.5},  {"pear", 30, -1},    {"apple", std::nullopt, 10}, {"fig", 20, 0.5},
    {"kiwi", 30, 3},     {"Apple", 11, 7.25}, {nullptr, 5, std::nullopt},  {"plum", 0, 1.75},
    {"cherry", 45, 12},  {"date", 20, 2.5},   {"lime", 15, 0},             {"mango", 8, 4.5},
};

// Numbers compare by value (the driver keeps DECIMAL digits, sqlite prints its REAL).
bool sameCell(const std::optional<std::string>& a, const std::optional<std::string>& b)
{
    if (!a || !b)
        return !a && !b;
    char* endA = nullptr;
    char* endB = nullptr;
    double x = std::strtod(a->c_str(), &endA), y = std::strtod(b->c_str(), &endB);
    if (!a->empty() && !b->empty() && *endA == '\0' && *endB == '\0')
        return std::fabs(x - y) < 1e-9;
    return *a == *b;
}

std::string render(const std::vector<OracleRow>& rows)
{
    std::string out;
    for (const auto& r : rows) {
        for (std::size_t i = 0; i < r.size(); ++i)
            out += (i ? "|" : "") + (r[i] ? *r[i] : std::string("NULL"));
        out += "\n";
    }
    return out;
}

} // namespace

class DbaseOracleTest : public TempDir {
protected:
    void SetUp() override
    {
        TempDir::SetUp();
        office::OfficeSetup setup;
        setup.components.push_back(rtl::OUString(u"libdbasedrv.so"));
        m_context = office::createOfficeContext(setup);
        orv::Reference<lang::XMultiServiceFactory> factory(m_context->getServiceManager(), orv::QUERY_THROW);
        orv::Reference<qdbc::XDriverManager> manager(factory->createInstance(u"com.tav.quor.qdbc.DriverManager"),
                                                     orv::QUERY_THROW);

        DbfTable::create(path("items.dbf"), {{ou("NAME"), 'C', 10, 0}, {ou("QTY"), 'N', 6, 0}, {ou("PRICE"), 'N', 8, 2}},
                         RTL_TEXTENCODING_MS_1252);
        auto t = DbfTable::open(path("items.dbf"), {});
        // Text comparisons of the file drivers ignore ASCII case; LIKE does not.
        m_oracle.exec("CREATE TABLE items(NAME TEXT COLLATE NOCASE, QTY NUMERIC, PRICE NUMERIC)");
        for (const Item& item : kItems) {
            t->beginAppend();
            t->setValue(0, item.name ? DbfValue::makeText(ou(item.name)) : DbfValue());
            t->setValue(1, item.qty ? DbfValue::makeNumber(*item.qty) : DbfValue());
            t->setValue(2, item.price ? DbfValue::makeNumber(*item.price) : DbfValue());
            t->commit();
            auto num = [](const std::optional<double>& v) { return v ? std::to_string(*v) : std::string("NULL"); };
            m_oracle.exec("INSERT INTO items VALUES(" + (item.name ? quortest::SqliteOracle::quote(item.name) : "NULL")
                          + "," + num(item.qty) + "," + num(item.price) + ")");
        }
        t.reset();
        rtl::OUString fileUrl;
        rtl::OUString system = ou(m_dir);
        osl_getFileURLFromSystemPath(system.pData, &fileUrl.pData);
        m_connection = manager->getConnection(rtl::OUString(u"qdbc:dbase:") + fileUrl);
    }
    void TearDown() override
    {
        if (m_connection.is())
            m_connection->close();
        m_connection.clear();
        orv::Reference<lang::XComponent>(m_context, orv::QUERY)->dispose();
        TempDir::TearDown();
    }

    static std::vector<OracleRow> rowsOf(const orv::Reference<qdbc::XResultSet>& result)
    {
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        orv::Reference<qdbc::XResultSetMetaDataSupplier> meta(result, orv::QUERY_THROW);
        const sal_Int32 columns = meta->getMetaData()->getColumnCount();
        std::vector<OracleRow> out;
        while (result->next()) {
            OracleRow r;
            for (sal_Int32 c = 1; c <= columns; ++c) {
                rtl::OUString v = row->getString(c);
                r.push_back(row->wasNull() ? std::nullopt : std::optional<std::string>(utf8(v)));
            }
            out.push_back(r);
        }
        return out;
    }

    void expectSame(const std::string& sql, const std::vector<OracleRow>& ours, bool ordered)
    {
        std::vector<OracleRow> theirs = m_oracle.query(sql);
        compare(sql, ours, theirs, ordered);
    }
    void compare(const std::string& sql, const std::vector<OracleRow>& ours, const std::vector<OracleRow>& theirs,
                 bool ordered)
    {
        auto key = [](const OracleRow& r) { return render({r}); };
        std::vector<OracleRow> a = ours, b = theirs;
        if (!ordered) {
            std::sort(a.begin(), a.end(), [&](auto& x, auto& y) { return key(x) < key(y); });
            std::sort(b.begin(), b.end(), [&](auto& x, auto& y) { return key(x) < key(y); });
        }
        bool same = a.size() == b.size();
        for (std::size_t i = 0; same && i < a.size(); ++i) {
            same = a[i].size() == b[i].size();
            for (std::size_t j = 0; same && j < a[i].size(); ++j)
                same = sameCell(a[i][j], b[i][j]);
        }
        EXPECT_TRUE(same) << sql << "\nours:\n" << render(ours) << "sqlite3:\n" << render(theirs);
    }

    orv::Reference<orv::XComponentContext> m_context;
    orv::Reference<qdbc::XConnection> m_connection;
    quortest::SqliteOracle m_oracle;
};

TEST_F(DbaseOracleTest, SelectsAgreeWithSqlite)
{
    struct Case {
        const char* sql;
        bool ordered;
        const char* sqlite = nullptr; // when sqlite needs other words for the same rows
    };
    const Case cases[] = {
#include "dbaseoracle_cases.inc"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            compare(c.sql, rowsOf(m_connection->createStatement()->executeQuery(rtl::OUString::fromUtf8(c.sql))),
                    m_oracle.query(c.sqlite ? c.sqlite : c.sql), c.ordered);
        } catch (const qdbc::SQLException& e) {
            ADD_FAILURE() << c.sql << ": " << utf8(e.Message);
        }
    }
}

TEST_F(DbaseOracleTest, ParametersAgreeWithSqlite)
{
    struct Case {
        const char* sql;
        double number;
        const char* text;
        const char* sqlite;
    };
    const Case cases[] = {
        {"SELECT NAME FROM items WHERE QTY > ? AND NAME <> ?", 10, "kiwi",
         "SELECT NAME FROM items WHERE QTY > 10 AND NAME <> 'kiwi'"},
        {"SELECT NAME FROM items WHERE PRICE <= ? OR NAME LIKE ?", 1, "p%",
         "SELECT NAME FROM items WHERE PRICE <= 1 OR NAME LIKE 'p%'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        orv::Reference<qdbc::XPreparedStatement> statement = m_connection->prepareStatement(rtl::OUString::fromUtf8(c.sql));
        orv::Reference<qdbc::XParameters> parameters(statement, orv::QUERY_THROW);
        parameters->setDouble(1, c.number);
        parameters->setString(2, rtl::OUString::fromUtf8(c.text));
        compare(c.sql, rowsOf(statement->executeQuery()), m_oracle.query(c.sqlite), false);
    }
}
