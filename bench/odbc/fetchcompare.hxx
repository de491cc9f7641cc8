// The fetch both ODBC benches time: one query through our driver as the office reaches it
// (service manager, driver manager, "qdbc:odbc:") and through pyodbc on the same data source
// in the same run, each reading every value of five columns (integer, text, double, text,
// integer) and summing them, so that both sides are seen to read the same rows.
#pragma once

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

#include "peerrun.hxx"

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace fetchbench
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
namespace lang = com::tav::quor::lang;

struct Source
{
    const char* label;    // for the report
    std::string dsn;      // the ODBC data source
    std::string user;     // empty: none
    std::string password; // reaches pyodbc through its environment
    const char* query;
};

struct Fetch
{
    double seconds = 0;
    long rows = 0;
    long long sum = 0;
};

/** Runs the query through pyodbc on the same data source (its own process): false, said on
    stderr, when the peer could not run. */
inline bool pyodbcFetch(const Source& rSource, Fetch& rResult)
{
    std::string connect = "DSN=" + rSource.dsn;
    std::vector<std::pair<std::string, std::string>> env;
    if (!rSource.user.empty())
    {
        connect += ";UID=" + rSource.user;
        env.emplace_back("ODBC_PEER_PASSWORD", rSource.password);
    }
    return peerrun::runAndRead(
        {"/usr/bin/python3", QUOR_ODBC_BENCH_PEER, connect, rSource.query}, "pyodbc",
        "python3-pyodbc",
        [&](const std::string& rOut)
        {
            return std::sscanf(rOut.c_str(), "%lf %ld %lld", &rResult.seconds, &rResult.rows,
                               &rResult.sum) == 3;
        },
        env);
}

/** Times the query on both sides and prints the figures and the ratio ours / pyodbc; 0 when
    both read the same rows and values, 1 when a side could not run, 2 when they differ. */
inline int compareFetch(const Source& rSource, long nRows)
{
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
        std::vector<beans::PropertyValue> info;
        if (!rSource.user.empty())
        {
            info.emplace_back(u"user", 0, orv::Any(rtl::OUString::fromUtf8(rSource.user)),
                              beans::PropertyState_DIRECT_VALUE);
            info.emplace_back(u"password", 0, orv::Any(rtl::OUString::fromUtf8(rSource.password)),
                              beans::PropertyState_DIRECT_VALUE);
        }
        orv::Reference<qdbc::XConnection> xConnection = xManager->getConnectionWithInfo(
            rtl::OUString::fromUtf8("qdbc:odbc:" + rSource.dsn),
            orv::Sequence<beans::PropertyValue>(info.data(), sal_Int32(info.size())));
        orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
        auto start = std::chrono::steady_clock::now();
        orv::Reference<qdbc::XResultSet> xRs =
            xStatement->executeQuery(rtl::OUString::createFromAscii(rSource.query));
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
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();

    Fetch peer;
    if (!pyodbcFetch(rSource, peer))
        return 1;
    theirs = peer.seconds;
    const long peerRows = peer.rows;
    const long long peerSum = peer.sum;
    std::printf("fetch %ld rows x 5 columns from %s\n", nRows, rSource.label);
    std::printf("  ours   %.3f s (%ld rows, checksum %lld)\n", ours, ourRows, ourSum);
    std::printf("  pyodbc %.3f s (%ld rows, checksum %lld)\n", theirs, peerRows, peerSum);
    std::printf("  ratio ours/pyodbc %.2f (target <= 1.0)\n", ours / theirs);
    return ourRows == peerRows && ourSum == peerSum && ourRows == nRows ? 0 : 2;
}

} // namespace fetchbench
