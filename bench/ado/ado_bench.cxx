// Fetching a large result from an SQLite ODBC data source through the ADO driver (its ODBC
// provider) against the ODBC driver and against pyodbc on the same table in the same run; see
// README.md.
#include "fetchcompare.hxx"
#include "tempdir.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>

#include <sqlitebenchtable.hxx>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace lang = com::tav::quor::lang;

using fetchbench::Fetch;

// Fills an SQLite table and fetches it whole through the ADO driver, the ODBC driver and pyodbc,
// all by way of the same ODBC data source and this query. The data source is described by two
// files in a temporary directory, and the variables pointing to them are set before the office
// context is created. Every fetch yields a time, a row count and a checksum, and the last two show
// whether the three read the same data.
const char* const QUERY = "SELECT id, name, amount, note, qty FROM rows ORDER BY id";

// The clock starts after the connection is made and stops before it is closed, so the figure
// covers running the query and reading the rows only.
Fetch fetch(const orv::Reference<qdbc::XDriverManager>& xManager, const char16_t* pUrl)
{
    Fetch r;
    orv::Reference<qdbc::XConnection> xConnection = xManager->getConnection(pUrl);
    auto start = std::chrono::steady_clock::now();
    orv::Reference<qdbc::XResultSet> xRs =
        xConnection->createStatement()->executeQuery(rtl::OUString::createFromAscii(QUERY));
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
    while (xRs->next())
    {
        // Every column is read, so no driver can gain by leaving values unconverted. Numbers count
        // by value, with amount cut to its whole part, and texts by length: id 3, a name of 4
        // characters, amount 2.75, a note of 6 and qty 8 add 3 + 4 + 2 + 6 + 8 = 23. Texts of
        // equal length are therefore not told apart.
        r.sum += xRow->getInt(1) + xRow->getString(2).getLength() +
                 static_cast<long long>(xRow->getDouble(3)) + xRow->getString(4).getLength() +
                 xRow->getInt(5);
        ++r.rows;
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    xConnection->close();
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    // atol gives 0 for an argument that is not a number, which then asks for an empty table.
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const quortest::TempDir aTempDir("ado-bench");
    const std::string dir = aTempDir.path().string();
    const std::string db = dir + "/bench.db";
    benchtable::fill(db, rows);
    std::ofstream(dir + "/odbcinst.ini")
        << "[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nThreading=0\n";
    // The section name qbench is what both driver URLs and the pyodbc call refer to, so it has to
    // change in all of them together.
    std::ofstream(dir + "/odbc.ini") << "[qbench]\nDriver=SQLite3\nDatabase=" << db << "\n";
    ::setenv("ODBCSYSINI", dir.c_str(), 1);
    ::setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);

    office::OfficeSetup setup;
    setup.components.push_back(rtl::OUString(u"libodbcdrv.so"));
    setup.components.push_back(rtl::OUString(u"libadodrv.so"));
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    orv::Reference<lang::XMultiServiceFactory> xFactory(xContext->getServiceManager(),
                                                        orv::QUERY_THROW);
    orv::Reference<qdbc::XDriverManager> xManager(
        xFactory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
    // Declared outside the try block because the report needs them after it. Each driver fetches
    // once, so these are single measurements and not medians.
    Fetch odbc, ado;
    try
    {
        odbc = fetch(xManager, u"qdbc:odbc:qbench");
        ado = fetch(xManager, u"qdbc:ado:DSN=qbench");
    }
    catch (const qdbc::SQLException& e)
    {
        std::fprintf(stderr, "driver: %s\n", e.Message.toUtf8().getStr());
        return 1;
    }
    // The office context is shut down before pyodbc starts, so its components are not active
    // during that measurement.
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
    Fetch peer;
    if (!fetchbench::pyodbcFetch({"SQLite ODBC", "qbench", "", "", QUERY}, peer))
        return 1;
    std::printf("fetch %ld rows x 5 columns from SQLite ODBC\n", rows);
    std::printf("  ADO  %.3f s (%ld rows, checksum %lld)\n", ado.seconds, ado.rows, ado.sum);
    std::printf("  ODBC %.3f s (%ld rows, checksum %lld)\n", odbc.seconds, odbc.rows, odbc.sum);
    std::printf("  pyodbc %.3f s (%ld rows, checksum %lld)\n", peer.seconds, peer.rows, peer.sum);
    std::printf("  ratio ADO/ODBC %.2f (target <= 1.5)\n", ado.seconds / odbc.seconds);
    std::printf("  ratio ADO/pyodbc %.2f (target <= 1.5)\n", ado.seconds / peer.seconds);
    // ODBC's row count needs no comparison of its own with rows, as it must equal ADO's, which is
    // compared. A mismatch returns 2, distinct from the 1 of a fetch that failed, and the ratios
    // have no influence.
    return ado.rows == odbc.rows && ado.sum == odbc.sum && ado.rows == rows && peer.rows == rows &&
                   peer.sum == ado.sum
               ? 0
               : 2;
}
