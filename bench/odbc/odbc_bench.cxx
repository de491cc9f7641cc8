// Fetching a large result from the SQLite ODBC data source through our driver (as the office
// reaches it: service manager, driver manager, "qdbc:odbc:") against pyodbc on the same data
// source in the same run; see README.md.
#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace lang = com::tav::quor::lang;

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

std::string capture(const std::string& command)
{
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
        out.append(buffer, n);
    ::pclose(p);
    return out;
}

const char* const QUERY = "SELECT id, name, amount, note, qty FROM rows ORDER BY id";

} // namespace

int main(int argc, char** argv)
{
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    std::string dir = (std::filesystem::temp_directory_path() / "odbc-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data()))
        return 1;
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

    office::OfficeSetup setup;
    setup.components.push_back(rtl::OUString(u"libodbcdrv.so"));
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    orv::Reference<lang::XMultiServiceFactory> xFactory(xContext->getServiceManager(),
                                                        orv::QUERY_THROW);
    orv::Reference<qdbc::XDriverManager> xManager(
        xFactory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);

    double ours = 0, theirs = 0;
    long ourRows = 0;
    long long ourSum = 0;
    try
    {
        orv::Reference<qdbc::XConnection> xConnection =
            xManager->getConnection(u"qdbc:odbc:qbench");
        orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
        auto start = std::chrono::steady_clock::now();
        orv::Reference<qdbc::XResultSet> xRs =
            xStatement->executeQuery(rtl::OUString::createFromAscii(QUERY));
        orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
        while (xRs->next())
        {
            ourSum += xRow->getInt(1) + xRow->getString(2).getLength() +
                      static_cast<long long>(xRow->getDouble(3)) + xRow->getString(4).getLength() +
                      xRow->getInt(5);
            ++ourRows;
        }
        ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        xConnection->close();
    }
    catch (const qdbc::SQLException& e)
    {
        std::fprintf(stderr, "driver: %s\n", e.Message.toUtf8().getStr());
        return 1;
    }
    std::string peer = capture(std::string("/usr/bin/python3 ") + QUOR_ODBC_BENCH_PEER +
                               " 'DSN=qbench' '" + QUERY + "'");
    long peerRows = 0;
    long long peerSum = 0;
    if (std::sscanf(peer.c_str(), "%lf %ld %lld", &theirs, &peerRows, &peerSum) != 3)
    {
        std::fprintf(stderr, "the pyodbc peer did not run: %s\n", peer.c_str());
        return 1;
    }
    std::printf("fetch %ld rows x 5 columns from SQLite ODBC\n", rows);
    std::printf("  ours   %.3f s (%ld rows, checksum %lld)\n", ours, ourRows, ourSum);
    std::printf("  pyodbc %.3f s (%ld rows, checksum %lld)\n", theirs, peerRows, peerSum);
    std::printf("  ratio ours/pyodbc %.2f (target <= 1.0)\n", ours / theirs);

    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ourRows == peerRows && ourSum == peerSum ? 0 : 2;
}
