// Embedded HSQLDB: 100,000 rows inserted through the embedded driver into a zip package
// document and read back, against the same work of stock HSQLDB on plain files, in one process.
// Run: build/bench/hsqldb_bench [rows]

#include "embeddedoffice.hxx"
#include "javatest.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>

#include <chrono>
#include <cstdio>

using namespace embeddedtest;

namespace
{
// Runs one insert and read-back job twice, first through the embedded driver on a storage
// document, then in Java on plain files, and prints both times with their ratio. Three clock
// readings split the embedded run into an insert part, which includes writing the package, and a
// query part. A checksum over the rows read shows whether both sides saw the same data.
double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}
} // namespace

int main(int argc, char** argv)
{
    const int nRows = argc > 1 ? std::atoi(argv[1]) : 100000;
    // An empty result means Java is ready; otherwise it is the reason, printed before giving up.
    const std::string sWhy = prepareJava(HSQLDB_BENCH_CLASSES);
    if (!sWhy.empty())
    {
        std::fprintf(stderr, "%s\n", sWhy.c_str());
        return 1;
    }
    const quortest::TempDir aTempDir("hsqldb-bench");
    const std::string sDir = aTempDir.path().string();
    try
    {
        orv::Reference<orv::XComponentContext> xContext = startOffice();
        orv::Reference<qdbc::XDriver> xDriver = embeddedDriver(xContext);
        orv::Reference<embed::XStorage> xStorage =
            storagekit::openStorageFile(text(sDir + "/doc.odb"), embed::ElementModes::READWRITE);
        orv::Reference<qdbc::XConnection> xConnection = connect(xDriver, xStorage, sDir + "/db");
        // CACHED makes HSQLDB keep the rows in its data file; a plain CREATE TABLE would hold them
        // in memory.
        execute(xConnection,
                u"CREATE CACHED TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(40), V DOUBLE)");
        // The clock starts after the table exists, so start-up, connecting and CREATE TABLE are
        // not counted.
        auto t0 = std::chrono::steady_clock::now();
        // One transaction for all rows; with auto-commit on, every insert would be committed by
        // itself.
        xConnection->setAutoCommit(false);
        orv::Reference<qdbc::XPreparedStatement> xInsert =
            xConnection->prepareStatement(u"INSERT INTO T VALUES (?, ?, ?)");
        orv::Reference<qdbc::XParameters> xParameters(xInsert, orv::QUERY_THROW);
        for (int i = 0; i < nRows; ++i)
        {
            // Parameters count from 1. Row 3 is stored as 3, "name 3" and 1.5.
            xParameters->setInt(1, i);
            xParameters->setString(2, u"name " + rtl::OUString::number(i));
            xParameters->setDouble(3, i * 0.5);
            xInsert->executeUpdate();
        }
        xConnection->commit();
        xConnection->setAutoCommit(true);
        // The engine first brings its own files up to date, then the storage is committed; both
        // belong to the insert time.
        execute(xConnection, u"CHECKPOINT");
        commit(xStorage);
        auto t1 = std::chrono::steady_clock::now();
        long long nSum = 0;
        {
            orv::Reference<qdbc::XResultSet> xResult =
                xConnection->createStatement()->executeQuery(u"SELECT ID, NAME, V FROM T");
            orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
            // Adds the ID, the length of the name and the number cut to an integer: row 3 gives 3
            // + 6 + 1 = 10.
            while (xResult->next())
                nSum += xRow->getInt(1) + xRow->getString(2).getLength() +
                        static_cast<long long>(xRow->getDouble(3));
        }
        auto t2 = std::chrono::steady_clock::now();
        // The connection goes before the storage it works on.
        xConnection->close();
        dispose(xStorage);

        // The peer starts once the embedded side is closed, so the two do not compete. It answers
        // "insert|query|checksum", with the times in seconds.
        const std::string sPeer =
            jdbctest::callJava("HsqldbFileBench", "run", {sDir + "/plain", std::to_string(nRows)});
        double fPeerInsert = 0, fPeerQuery = 0;
        long long nPeerSum = 0;
        std::sscanf(sPeer.c_str(), "%lf|%lf|%lld", &fPeerInsert, &fPeerQuery, &nPeerSum);
        const double fInsert = seconds(t0, t1), fQuery = seconds(t1, t2);
        std::printf("rows %d\n", nRows);
        std::printf("embedded insert + commit %.3f s, stock file %.3f s, ratio %.2f\n", fInsert,
                    fPeerInsert, fInsert / fPeerInsert);
        std::printf("embedded query %.3f s, stock file %.3f s, ratio %.2f\n", fQuery, fPeerQuery,
                    fQuery / fPeerQuery);
        std::printf("checksums %lld %lld %s\n", nSum, nPeerSum,
                    nSum == nPeerSum ? "equal" : "DIFFER");
        dispose(xContext);
    }
    catch (const orv::Exception& e)
    {
        std::fprintf(stderr, "%s\n", utf8(e.Message).c_str());
        return 1;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
