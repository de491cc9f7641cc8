// A query over 10,000 cards through the address book driver against sqlite3 over the same cards;
// see README.md.
#include "runcommand.hxx"
#include <benchtiming.hxx>
#include "tempdir.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;

namespace
{
// Builds a temporary Thunderbird profile with a generated SQLite address book, then times one
// query through the address book driver and its equivalent through the sqlite3 command. The
// profile, the environment variable and the book are in place before the office context is created
// and the driver connects. Both sides are reduced to a median time and a count of rows found. The
// counts decide the exit status, while the times are only printed.
constexpr int CARDS = 10000;
constexpr int RUNS = 5;

// The median time of the runs of f, in milliseconds.
double medianMs(const std::function<void()>& f)
{
    // Each figure covers all that f does, so setup placed inside f is paid for in every run.
    std::vector<double> aFigures;
    for (int i = 0; i < RUNS; ++i)
    {
        const auto aStart = benchtiming::Clock::now();
        f();
        aFigures.push_back(benchtiming::msSince(aStart));
    }
    return benchtiming::median(aFigures);
}
} // namespace

int main()
{
    if (!std::filesystem::exists("/usr/bin/sqlite3"))
    {
        std::fprintf(stderr, "install sqlite3 (the command-line client)\n");
        return 1;
    }
    quortest::TempDir aDir("abook-bench");
    const std::string aRoot = aDir.path().string() + "/";
    std::filesystem::create_directories(aRoot + "p");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything reads it. Path=p is relative to the root and names the directory created above.
    std::ofstream(aRoot + "profiles.ini") << "[Profile0]\nName=bench\nIsRelative=1\nPath=p\n";
    ::setenv("MOZILLA_THUNDERBIRD_PROFILE_ROOT", aRoot.c_str(), 1);
    const std::string aBook = aRoot + "p/abook.sqlite";
    // A card is one row in cards plus one row in properties for each of its three values. Every
    // seventh card is a Smith: card 7 becomes Smith7, card 8 Jones8. Of 10,000 cards that makes
    // 1428, the number both queries should find. The index on card keeps the lookup of a card's
    // properties from scanning the whole table.
    const std::string aMake =
        "CREATE TABLE cards (uid TEXT PRIMARY KEY, localId INTEGER);"
        "CREATE TABLE properties (card TEXT, name TEXT, value TEXT);"
        "CREATE INDEX properties_card ON properties(card);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(CARDS) +
        ") INSERT INTO cards SELECT 'u' || i, i FROM n;"
        "INSERT INTO properties SELECT uid, 'FirstName', 'First' || localId FROM cards;"
        "INSERT INTO properties SELECT uid, 'LastName', CASE localId % 7 WHEN 0 THEN 'Smith'"
        " ELSE 'Jones' END || localId FROM cards;"
        "INSERT INTO properties SELECT uid, 'PrimaryEmail', 'p' || localId || '@example.org'"
        " FROM cards;";
    std::string aOut;
    if (quortest::run({"/usr/bin/sqlite3", aBook, aMake}, &aOut) != 0)
    {
        std::fprintf(stderr, "sqlite3 could not write the book: %s\n", aOut.c_str());
        return 1;
    }

    office::OfficeSetup aSetup;
    aSetup.components.push_back(rtl::OUString(u"libaddrbookdrv.so"));
    auto xContext = office::createOfficeContext(aSetup);
    orv::Reference<qdbc::XDriverManager> xManager(
        orv::Reference<lang::XMultiServiceFactory>(xContext->getServiceManager(), orv::QUERY_THROW)
            ->createInstance(u"com.tav.quor.qdbc.DriverManager"),
        orv::QUERY_THROW);

    int nOurs = 0;
    // Connecting and closing are inside the timed part, as the other side pays for starting a
    // process and opening the book in each run.
    const double fOurs = medianMs(
        [&]
        {
            auto xConnection =
                xManager->getConnectionWithInfo(u"qdbc:address:thunderbird:bench", {});
            auto xResult = xConnection->createStatement()->executeQuery(
                u"SELECT FirstName, LastName, PrimaryEmail FROM \"Personal Address Book\""
                u" WHERE LastName LIKE 'Sm%'");
            orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
            // Reset in each run, so the final value is the count of one run and not the sum of
            // five.
            nOurs = 0;
            // Columns count from 1, so 3 is PrimaryEmail. Fetching it makes the driver deliver a
            // value for each row, and a row with an empty address would not be counted.
            while (xResult->next())
                nOurs += xRow->getString(3).getLength() > 0;
            orv::Reference<qdbc::XCloseable>(xConnection, orv::QUERY_THROW)->close();
        });

    // Each subquery picks one property of the card, turning three property rows into the columns
    // f, l and e. The outer SELECT then filters on the last name like the driver's query.
    const std::string aQuery =
        "SELECT f, l, e FROM (SELECT (SELECT value FROM properties WHERE card = c.uid AND name ="
        " 'FirstName') AS f, (SELECT value FROM properties WHERE card = c.uid AND name ="
        " 'LastName') AS l, (SELECT value FROM properties WHERE card = c.uid AND name ="
        " 'PrimaryEmail') AS e FROM cards c) WHERE l LIKE 'Sm%'";
    int nTheirs = 0;
    const double fTheirs = medianMs(
        [&]
        {
            quortest::run({"/usr/bin/sqlite3", aBook, aQuery}, &aOut);
            // sqlite3 prints one line per row and no value contains a line break, so the line
            // breaks give the number of rows.
            nTheirs = int(std::count(aOut.begin(), aOut.end(), '\n'));
        });
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();

    std::printf("cards %d, found: driver %d, sqlite3 %d\n", CARDS, nOurs, nTheirs);
    std::printf("driver %.1f ms, sqlite3 %.1f ms, ratio %.2f (target 1.20)\n", fOurs, fTheirs,
                fOurs / fTheirs);
    // Only differing counts make the run fail; missing the target ratio does not change the exit
    // status.
    return nOurs == nTheirs ? 0 : 1;
}
