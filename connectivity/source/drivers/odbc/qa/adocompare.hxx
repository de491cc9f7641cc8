// The ADO driver against the ODBC driver on one data source: the same SELECTs read through
// both, the same catalog questions answered by both, parameters and cursor changes through
// ADO read back by the database's own client.
#pragma once

#include "odbctest.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbcx/XAlterTable.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XUsersSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XMultipleResults.hxx>
#include <com/tav/quor/qdbc/XOutParameters.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>

#include <cppo/implbase.hxx>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>

namespace odbctest::adocheck
{

namespace io = com::tav::quor::io;

/** The cells of the given columns of each row, "|"-joined, one line per row. */
inline std::vector<std::string> cells(const orv::Reference<qdbc::XResultSet>& xRs,
                                      std::initializer_list<sal_Int32> aColumns)
{
    // The result set is read to its end and isn't rewound, so a caller gets one pass out of it.
    // Values are fetched as text whatever their type, which lets numbers, flags and names from two
    // drivers be compared as plain strings.
    std::vector<std::string> out;
    // QUERY_THROW turns an empty result set, or one without row access, into an exception here
    // instead of a null call in the loop below.
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
    while (xRs->next())
    {
        std::string line;
        for (sal_Int32 c : aColumns)
            line += (line.empty() ? "" : "|") + utf8(xRow->getString(c));
        out.push_back(line);
    }
    return out;
}

/** Runs a step; an SQL exception fails the test with its message and state. */
inline void reported(const std::function<void()>& rStep)
{
    // Catches SQLException alone. A DisposedException, a NoSuchElementException or a runtime error
    // from the step passes through to the caller. The failure recorded is not fatal: the rest of
    // the step is skipped, but the test that called this goes on.
    try
    {
        rStep();
    }
    catch (const qdbc::SQLException& e)
    {
        ADD_FAILURE() << message(e);
    }
}

// Takes its argument by value, so it can wrap a temporary directly and leaves a caller's own
// vector in its order. Used where two drivers may list the same rows in a different order.
inline std::vector<std::string> sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Both results are turned into one text each and compared whole, so row order counts: a SELECT
// with several rows needs an ORDER BY to compare reliably. Each SELECT must also give something,
// because two empty answers would be equal and prove nothing.
inline void selectsAgree(const orv::Reference<qdbc::XConnection>& xOdbc,
                         const orv::Reference<qdbc::XConnection>& xAdo,
                         const std::vector<std::string>& rSelects)
{
    for (const std::string& sql : rSelects)
    {
        std::string odbc = rowsOf(xOdbc->createStatement()->executeQuery(ou(sql)));
        std::string ado = rowsOf(xAdo->createStatement()->executeQuery(ou(sql)));
        EXPECT_FALSE(ado.empty()) << sql;
        EXPECT_EQ(ado, odbc) << sql;
    }
}

/** Tables, columns (name, type, nullable, position), primary keys and index names. */
inline void catalogAgrees(const orv::Reference<qdbc::XConnection>& xOdbc,
                          const orv::Reference<qdbc::XConnection>& xAdo, const char16_t* pTable)
{
    orv::Reference<qdbc::XDatabaseMetaData> xO = xOdbc->getMetaData(), xA = xAdo->getMetaData();
    const orv::Sequence<rtl::OUString> aTypes{rtl::OUString(u"TABLE")};
    // Name and type of each table, sorted on both sides since the order of the listing is not what
    // is being compared. The columns further down are left unsorted on purpose: there the order is
    // part of the answer.
    EXPECT_EQ(sorted(cells(xA->getTables(orv::Any(), u"%", u"%", aTypes), {3, 4})),
              sorted(cells(xO->getTables(orv::Any(), u"%", u"%", aTypes), {3, 4})));
    std::vector<std::string> aColumns =
        cells(xA->getColumns(orv::Any(), u"%", pTable, u"%"), {4, 5, 11, 17});
    // Without this a table name that matches nothing would pass, as both drivers would give an
    // empty list.
    EXPECT_FALSE(aColumns.empty());
    // ADO's types have no national character kinds and no FLOAT of ODBC's kind: those reach
    // the ADO driver as the plain character types and DOUBLE.
    std::vector<std::string> aOdbcColumns;
    // Each line reads name|type|nullable|position. The ODBC side is rewritten to the types ADO can
    // express before the comparison; the ADO side is left as it came.
    for (std::string line : cells(xO->getColumns(orv::Any(), u"%", pTable, u"%"), {4, 5, 11, 17}))
    {
        // The bars in the patterns tie a match to a whole field. A line "price|6|1|3" becomes
        // "price|8|1|3", while "price|4|1|6" stays as it is, since the position is the last field
        // and has no bar after it. At most one place is replaced per pair.
        for (auto [from, to] : {std::pair{"|-9|", "|12|"}, std::pair{"|-8|", "|1|"},
                                std::pair{"|-10|", "|-1|"}, std::pair{"|6|", "|8|"}})
            if (std::size_t n = line.find(from); n != std::string::npos)
                line.replace(n, std::strlen(from), to);
        aOdbcColumns.push_back(line);
    }
    EXPECT_EQ(aColumns, aOdbcColumns);
    // Compared unsorted: column name, key sequence and key name must agree in the order in which
    // the drivers return them.
    EXPECT_EQ(cells(xA->getPrimaryKeys(orv::Any(), rtl::OUString(), pTable), {3, 4, 5}),
              cells(xO->getPrimaryKeys(orv::Any(), rtl::OUString(), pTable), {3, 4, 5}));
    EXPECT_EQ(sorted(cells(xA->getIndexInfo(orv::Any(), rtl::OUString(), pTable, false, false),
                           {4, 6, 9})),
              sorted(cells(xO->getIndexInfo(orv::Any(), rtl::OUString(), pTable, false, false),
                           {4, 6, 9})));
    // The same types by name; their numbers pass through ADO's type map, which has no FLOAT
    // of ODBC's kind (a double), so only the numbers that map one to one are compared.
    std::vector<std::string> aAdoTypes = sorted(cells(xA->getTypeInfo(), {1}));
    EXPECT_FALSE(aAdoTypes.empty());
    EXPECT_EQ(aAdoTypes, sorted(cells(xO->getTypeInfo(), {1})));
    // The type list is asked for again because the first result set was used up by reading the
    // names. The four numbers just have to occur somewhere in the ADO list; extra numbers and
    // their order don't matter.
    std::vector<std::string> aNumbers = cells(xA->getTypeInfo(), {2});
    for (const char* p : {"4", "12", "93", "-5"})
        EXPECT_NE(std::find(aNumbers.begin(), aNumbers.end(), p), aNumbers.end()) << p;
}

/** The parameters of every kind in one row and all NULL in a second one; "table" holds the
    columns i, s, b, d, t, lt, bl, dt, ts, n in this order. */
inline void writeParameters(const orv::Reference<qdbc::XConnection>& xAdo, const std::string& table)
{
    namespace DataType = com::tav::quor::qdbc::DataType;
    // One prepared statement serves both rows: the first execution sends real values, the second
    // rebinds all ten positions to NULL. Leaving a position out of the second round would not test
    // NULL there.
    orv::Reference<qdbc::XPreparedStatement> xPrepared =
        xAdo->prepareStatement(ou("INSERT INTO " + table +
                                  " (i, s, b, d, t, lt, bl, dt, ts, n) VALUES (?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?)"));
    orv::Reference<qdbc::XParameters> xParams(xPrepared, orv::QUERY_THROW);
    // 3000 bytes that repeat after 251, so the pattern does not line up with buffers whose size is
    // a power of two, and a lost or repeated piece shows. Values above 127 turn negative in
    // sal_Int8: 200 is stored as -56, with the same bits.
    orv::Sequence<sal_Int8> aBlob(3000);
    for (sal_Int32 i = 0; i < aBlob.getLength(); ++i)
        aBlob.getArray()[i] = sal_Int8(i % 251);
    // 5000 letters running through the alphabet, long enough to need the long text column rather
    // than an ordinary string one. The 27th letter is "a" again.
    std::string longText;
    for (int i = 0; i < 5000; ++i)
        longText += char('a' + i % 26);
    xParams->setInt(1, -123456);
    // The lowest value a 16-bit integer can hold, so a sign or width mistake on the way would
    // change it.
    xParams->setShort(2, -32768);
    // This is -(2^53 + 1), the first negative integer that a double cannot hold exactly. Had the
    // value passed through a double on its way, it would come back as a neighbouring number.
    xParams->setLong(3, SAL_CONST_INT64(-9007199254740993));
    xParams->setDouble(4, 0.1);
    // Accented Latin letters, a symbol and Chinese characters together need a real Unicode path; a
    // single-byte code page cannot carry all of them. The same text is read back below.
    xParams->setString(5, ou("Ünïcödé ✓ 漢字"));
    xParams->setString(6, ou(longText));
    xParams->setBytes(7, aBlob);
    // The fields run day, month, year: 29 February 2024, a day that exists in leap years alone.
    xParams->setDate(8, com::tav::quor::util::Date(29, 2, 2024));
    // The fields run from the smallest to the largest: a fraction of 78, then 56 seconds, 34
    // minutes, 12 hours, day 16, month 11, year 2009. That is 16 November 2009, 12:34:56 and a
    // fraction.
    xParams->setTimestamp(9, com::tav::quor::util::DateTime(78, 56, 34, 12, 16, 11, 2009));
    // The scale of 3 keeps all the decimals of 12.345; with a smaller one the stored value would
    // be rounded or cut.
    xParams->setObjectWithInfo(10, orv::Any(12.345), DataType::DECIMAL, 3);
    EXPECT_EQ(xPrepared->executeUpdate(), 1);
    // Position 7 is the binary column and gets a binary NULL; the others are sent as character
    // NULLs whatever their column's type, so the integer, date and decimal columns have to accept
    // a NULL typed as text.
    for (sal_Int32 i = 1; i <= 10; ++i)
        xParams->setNull(i, i == 7 ? DataType::BINARY : DataType::VARCHAR);
    EXPECT_EQ(xPrepared->executeUpdate(), 1);
    // A prepared query with a parameter, run twice with different values.
    orv::Reference<qdbc::XPreparedStatement> xQuery =
        xAdo->prepareStatement(ou("SELECT t FROM " + table + " WHERE i = ?"));
    // The parameter interface belongs to the statement it was queried from, so this query needs
    // its own; xParams still refers to the INSERT.
    orv::Reference<qdbc::XParameters> xQueryParams(xQuery, orv::QUERY_THROW);
    xQueryParams->setInt(1, -123456);
    // Exactly one row may match. The second row has NULL in i, and NULL is not equal to anything
    // in SQL, so it stays out.
    EXPECT_EQ(cells(xQuery->executeQuery(), {1}), std::vector<std::string>{"Ünïcödé ✓ 漢字"});
    // No row has i = 7, so the second run must come back empty. If the value of the first run were
    // still bound, the text row would appear again.
    xQueryParams->setInt(1, 7);
    EXPECT_TRUE(cells(xQuery->executeQuery(), {1}).empty());
    // Parameters outside the statement's are refused.
    EXPECT_THROW(xQueryParams->setInt(2, 1), qdbc::SQLException);
    EXPECT_THROW(xQueryParams->setInt(0, 1), qdbc::SQLException);
}

/** One row updated, one deleted, one inserted through the result set of a table (k, v) that
    holds (1, one), (2, two), (3, three). */
inline void changeThroughCursor(const orv::Reference<qdbc::XConnection>& xAdo,
                                const std::string& table = "cursed")
{
    // The cursor's properties are set on the statement and take effect for the result set it
    // makes, so all of them have to be in place before executeQuery. The first checks fix the
    // values a fresh statement starts with.
    orv::Reference<qdbc::XStatement> xStatement = xAdo->createStatement();
    orv::Reference<beans::XPropertySet> xProps(xStatement, orv::QUERY_THROW);
    EXPECT_EQ(xProps->getPropertyValue(u"ResultSetConcurrency"), orv::Any(sal_Int32(1007)));
    // ASSERT rather than EXPECT, because the next lines call through this reference. In a helper
    // such as this one, a failed ASSERT leaves the helper only and returns to the test that called
    // it; it also requires the helper to return void.
    ASSERT_TRUE(xProps->getPropertySetInfo().is());
    EXPECT_TRUE(xProps->getPropertySetInfo()->hasPropertyByName(u"ResultSetType"));
    // An exact count: giving the driver's statement another property, or taking one away, means
    // changing this number too.
    EXPECT_EQ(xProps->getPropertySetInfo()->getProperties().getLength(), 9);
    // Rows are fetched forwards only: that direction is taken, any other refused.
    EXPECT_EQ(xProps->getPropertyValue(u"FetchDirection"), orv::Any(sal_Int32(1000)));
    xProps->setPropertyValue(u"FetchDirection", orv::Any(sal_Int32(1000)));
    EXPECT_THROW(xProps->setPropertyValue(u"FetchDirection", orv::Any(sal_Int32(1001))),
                 qdbc::SQLException);
    // The refused value must not have been stored before the exception was thrown; the old
    // direction still stands.
    EXPECT_EQ(xProps->getPropertyValue(u"FetchDirection"), orv::Any(sal_Int32(1000)));
    // The type is what permits the return to the first row at the end of this method, and the
    // concurrency on the next line is what permits the updates. With the starting concurrency of
    // 1007 the cursor would not be open for changes.
    xProps->setPropertyValue(u"ResultSetType", orv::Any(sal_Int32(1004)));
    xProps->setPropertyValue(u"ResultSetConcurrency", orv::Any(sal_Int32(1008)));
    orv::Reference<qdbc::XResultSet> xRs =
        xStatement->executeQuery(ou("SELECT k, v FROM " + table + " ORDER BY k"));
    // Read again after execution, to show that the value asked for is still in force with the
    // result set open.
    EXPECT_EQ(xProps->getPropertyValue(u"ResultSetConcurrency"), orv::Any(sal_Int32(1008)));
    // Three views of one result set: XRowUpdate fills in new column values, XResultSetUpdate sends
    // them to the table, and XRow reads the current row. They share one position, so a move
    // through any of them counts for all.
    orv::Reference<qdbc::XRowUpdate> xUpdate(xRs, orv::QUERY_THROW);
    orv::Reference<qdbc::XResultSetUpdate> xChange(xRs, orv::QUERY_THROW);
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
    ASSERT_TRUE(xRs->next());
    // A change made elsewhere shows once the row is read again.
    xAdo->createStatement()->executeUpdate(ou("UPDATE " + table + " SET v = 'eins' WHERE k = 1"));
    // The cursor still shows the row as it was fetched, although another statement has changed it
    // in the table. The new value appears after refreshRow.
    EXPECT_EQ(utf8(xRow->getString(2)), "one");
    xRs->refreshRow();
    EXPECT_EQ(utf8(xRow->getString(2)), "eins");
    // Reading a row again is not a change made through this cursor, so the flag stays down even
    // though the value differs from the first read.
    EXPECT_FALSE(xRs->rowUpdated());
    // Sets the value in the cursor's row buffer; updateRow on the next line is what writes it to
    // the table. Moving on between the two would leave the change unsent.
    xUpdate->updateString(2, u"uno");
    xChange->updateRow();
    struct Seen
    {
        const char* what;
        bool bUpdated, bInserted, bDeleted;
    };
    // Checks the three flags together, so that each step proves both that its own flag is up and
    // that the other two are down. The trace text names the step in a failure message.
    auto seen = [&](const Seen& c)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(xRs->rowUpdated(), c.bUpdated);
        EXPECT_EQ(xRs->rowInserted(), c.bInserted);
        EXPECT_EQ(xRs->rowDeleted(), c.bDeleted);
    };
    seen({"updated", true, false, false});
    ASSERT_TRUE(xRs->next());
    seen({"untouched", false, false, false});
    // The cursor stays on the row it has deleted, which is why the flag can be checked right
    // after. No value of that row is read any more.
    xChange->deleteRow();
    seen({"deleted", false, false, true});
    // The new row is built in a buffer apart from the fetched rows. The order is fixed: go to the
    // insert row, fill in both columns, then insertRow. The flag is checked at once, while the
    // cursor's last action is still the insert.
    xChange->moveToInsertRow();
    xUpdate->updateInt(1, 4);
    xUpdate->updateString(2, u"four");
    xChange->insertRow();
    seen({"inserted", false, true, false});
    // Goes back from the inserted row to k = 1. The row has to remember that it was updated
    // through this cursor even after the cursor has been elsewhere.
    ASSERT_TRUE(xRs->first());
    seen({"updated, met again", true, false, false});
    EXPECT_EQ(utf8(xRow->getString(2)), "uno");
    // The row with k = 3 is never touched. Starting from one, two, three, the changes add up to
    // (1, uno), (3, three), (4, four). Closing through XCloseable ends the cursor now instead of
    // when the last reference goes.
    orv::Reference<qdbc::XCloseable>(xRs, orv::QUERY_THROW)->close();
}

/** The failures: a bad column raises the driver's diagnostic, a closed statement refuses. */
inline void failuresAreReported(const orv::Reference<qdbc::XConnection>& xAdo)
{
    // The same statement object is used from the bad query to the closing check, so each step also
    // shows that the failure before it left the statement usable. The table "people" must hold Bob
    // under pid 2.
    orv::Reference<qdbc::XStatement> xStatement = xAdo->createStatement();
    try
    {
        xStatement->executeQuery(u"SELECT nosuchcolumn FROM people");
        // Reached when no exception came. Without this line a driver that accepted the bad column
        // silently would pass.
        ADD_FAILURE() << "a bad column gave a result";
    }
    catch (const qdbc::SQLException& e)
    {
        // An SQLSTATE has five characters. The exact code is not fixed here, since different
        // databases behind the driver may choose different ones; its form and the column's name in
        // the message are.
        EXPECT_EQ(e.SQLState.getLength(), 5) << message(e);
        EXPECT_NE(utf8(e.Message).find("nosuchcolumn"), std::string::npos) << message(e);
    }
    // The error collection was emptied: the next statement runs.
    EXPECT_EQ(cells(xStatement->executeQuery(u"SELECT name FROM people WHERE pid = 2"), {1}),
              std::vector<std::string>{"Bob"});
    orv::Reference<qdbc::XResultSet> xRs =
        xStatement->executeQuery(u"SELECT name FROM people ORDER BY pid");
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
    EXPECT_THROW(xRow->getString(1), qdbc::SQLException); // before the first row
    ASSERT_TRUE(xRs->next());
    // The query selects a single column, and columns count from 1, so 2 and 0 are both outside.
    // The cursor is on a valid row by now, which leaves the index as the one reason for the
    // refusal.
    EXPECT_THROW(xRow->getString(2), qdbc::SQLException);
    EXPECT_THROW(xRow->getString(0), qdbc::SQLException);
    orv::Reference<qdbc::XCloseable>(xStatement, orv::QUERY_THROW)->close();
    // A closed statement answers with DisposedException, not with SQLException, so it has to be
    // caught as its own type.
    EXPECT_THROW(xStatement->executeQuery(u"SELECT 1"), lang::DisposedException);
}

/** A call of "adodouble" (a IN integer, b OUT integer, c INOUT text): b is twice a, c gets
    a "!" appended. */
inline void callWithOutputs(const orv::Reference<qdbc::XConnection>& xAdo)
{
    namespace DataType = com::tav::quor::qdbc::DataType;
    // One call object plays three parts: XParameters takes the inputs, XOutParameters declares the
    // outputs, and XRow reads them after the call, with parameter positions in place of column
    // numbers.
    orv::Reference<qdbc::XPreparedStatement> xCall =
        xAdo->prepareCall(u"{call adodouble(?, ?, ?)}");
    orv::Reference<qdbc::XParameters> xParams(xCall, orv::QUERY_THROW);
    orv::Reference<qdbc::XOutParameters> xOut(xCall, orv::QUERY_THROW);
    orv::Reference<qdbc::XRow> xValues(xCall, orv::QUERY_THROW);
    xParams->setInt(1, 21);
    xOut->registerOutParameter(2, DataType::INTEGER, rtl::OUString());
    // Position 3 goes both ways, so it is given a value here and registered as an output below;
    // position 1 gets a value only and position 2 a registration only. All of it must be done
    // before execute.
    xParams->setString(3, u"hi");
    xOut->registerOutParameter(3, DataType::VARCHAR, rtl::OUString());
    xCall->execute();
    // With 21 sent in, b comes back as 42, and "hi" comes back as "hi!". wasNull speaks of the
    // value fetched last, so it has to follow getInt directly.
    EXPECT_EQ(xValues->getInt(2), 42);
    EXPECT_FALSE(xValues->wasNull());
    EXPECT_EQ(utf8(xValues->getString(3)), "hi!");
    // The call has three parameters, so a fourth output cannot be read.
    EXPECT_THROW(xValues->getInt(4), qdbc::SQLException);
}

namespace qdbcxapi = com::tav::quor::qdbcx;
namespace container = com::tav::quor::container;

/** The element of a collection whose name ends with the given one (names are qualified by
    catalog or schema where the database has them), or empty. */
inline rtl::OUString elementEndingIn(const orv::Reference<container::XNameAccess>& x,
                                     const rtl::OUString& rName)
{
    // The dot keeps a longer name from matching by its tail: for "people", both "people" and
    // "public.people" fit, but "salespeople" does not. The first match wins and the comparison is
    // case-sensitive. The name is returned in full, as getByName needs it.
    for (const rtl::OUString& s : x->getElementNames())
        if (s == rName || s.endsWith(u"." + rName))
            return s;
    return rtl::OUString();
}

// Keeps the collection's own order, so a comparison with a fixed list also checks the order of the
// columns.
inline std::vector<std::string> elementNames(const orv::Reference<container::XNameAccess>& x)
{
    std::vector<std::string> out;
    for (const rtl::OUString& s : x->getElementNames())
        out.push_back(utf8(s));
    return out;
}

/** The catalog of an ADO connection: "people" with its columns, primary key and the index
    "people_name"; a table made through descriptors and dropped again, each time checked by
    "columnsOf", which answers the server's own list of a table's columns ("" when none). */
/** A new catalog of the ADO driver for the connection. */
inline orv::Reference<qdbcxapi::XTablesSupplier>
catalogOf(Office& rOffice, const orv::Reference<qdbc::XConnection>& xAdo)
{
    // The URL serves to pick the ADO driver out of those registered; the connection is the one
    // passed in. A driver that cannot supply definitions makes QUERY_THROW raise an exception,
    // while the catalog itself may come back empty, so a caller should expect that for a
    // connection of another driver.
    orv::Reference<qdbc::XDriverAccess> xAccess(rOffice.m_xManager, orv::QUERY_THROW);
    return orv::Reference<qdbcxapi::XDataDefinitionSupplier>(xAccess->getDriverByURL(u"qdbc:ado:x"),
                                                             orv::QUERY_THROW)
        ->getDataDefinitionByConnection(xAdo);
}

// Reads an existing table first, then makes, renames and drops one of its own. The same xTables is
// used from beginning to end, so it has to follow each change without being fetched again. A table
// "adomade" or "adorenamed" left from an earlier run would disturb the checks, as both names are
// expected to be free.
inline void catalogObjectsWork(Office& rOffice, const orv::Reference<qdbc::XConnection>& xAdo,
                               const orv::Reference<qdbc::XConnection>& xOdbc,
                               const std::function<std::string(const std::string&)>& columnsOf)
{
    orv::Reference<qdbc::XDriverAccess> xAccess(rOffice.m_xManager, orv::QUERY_THROW);
    orv::Reference<qdbcxapi::XDataDefinitionSupplier> xDefinitions(
        xAccess->getDriverByURL(u"qdbc:ado:x"), orv::QUERY_THROW);
    // Another driver's connection gets no catalog; each request makes a new one.
    EXPECT_FALSE(xDefinitions->getDataDefinitionByConnection(xOdbc).is());
    orv::Reference<qdbcxapi::XTablesSupplier> xCatalog =
        xDefinitions->getDataDefinitionByConnection(xAdo);
    ASSERT_TRUE(xCatalog.is());
    // References are compared by the identity of the object behind them, so two catalogs with
    // equal contents still count as different.
    EXPECT_NE(xCatalog, xDefinitions->getDataDefinitionByConnection(xAdo));

    orv::Reference<container::XNameAccess> xTables = xCatalog->getTables();
    rtl::OUString aPeople = elementEndingIn(xTables, u"people");
    // The names that were found go into the message, which shows at once whether the table is
    // missing or listed under another spelling.
    ASSERT_FALSE(aPeople.isEmpty()) << testing::PrintToString(elementNames(xTables));
    orv::Reference<qdbcxapi::XColumnsSupplier> xPeople(xTables->getByName(aPeople),
                                                       orv::QUERY_THROW);
    EXPECT_EQ(elementNames(xPeople->getColumns()),
              (std::vector<std::string>{"pid", "name", "age"}));
    orv::Reference<container::XIndexAccess> xKeys =
        orv::Reference<qdbcxapi::XKeysSupplier>(xPeople, orv::QUERY_THROW)->getKeys();
    ASSERT_TRUE(xKeys.is());
    EXPECT_GE(xKeys->getCount(), 1);
    orv::Reference<container::XNameAccess> xIndexes =
        orv::Reference<qdbcxapi::XIndexesSupplier>(xPeople, orv::QUERY_THROW)->getIndexes();
    EXPECT_FALSE(elementEndingIn(xIndexes, u"people_name").isEmpty())
        << testing::PrintToString(elementNames(xIndexes));

    // A new table through descriptors, seen by the server's own client.
    orv::Reference<beans::XPropertySet> xTable =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(xTables, orv::QUERY_THROW)
            ->createDataDescriptor();
    xTable->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"adomade")));
    orv::Reference<container::XNameAccess> xNewColumns =
        orv::Reference<qdbcxapi::XColumnsSupplier>(xTable, orv::QUERY_THROW)->getColumns();
    struct Column
    {
        const char16_t* pName;
        sal_Int32 nType;
        const char16_t* pTypeName;
        sal_Int32 nPrecision;
    };
    // One numeric and one text column. The type number and the type name are both given and have
    // to agree, as 12 goes with VARCHAR; the precision is the length for the text column, here 30
    // characters.
    for (const Column& c : {Column{u"id", 4, u"INTEGER", 10}, Column{u"label", 12, u"VARCHAR", 30}})
    {
        orv::Reference<beans::XPropertySet> xColumn =
            orv::Reference<qdbcxapi::XDataDescriptorFactory>(xNewColumns, orv::QUERY_THROW)
                ->createDataDescriptor();
        xColumn->setPropertyValue(u"Name", orv::Any(rtl::OUString(c.pName)));
        xColumn->setPropertyValue(u"Type", orv::Any(c.nType));
        xColumn->setPropertyValue(u"TypeName", orv::Any(rtl::OUString(c.pTypeName)));
        xColumn->setPropertyValue(u"Precision", orv::Any(c.nPrecision));
        // Adds the column to the descriptor's own list, not to a table on the server. This must be
        // finished before the table itself is appended, or the table would be made without the
        // column.
        orv::Reference<qdbcxapi::XAppend>(xNewColumns, orv::QUERY_THROW)
            ->appendByDescriptor(xColumn);
    }
    // The step that creates the table. The check after it asks the server's own client, so the
    // collection cannot vouch for itself.
    orv::Reference<qdbcxapi::XAppend>(xTables, orv::QUERY_THROW)->appendByDescriptor(xTable);
    EXPECT_EQ(columnsOf("adomade"), "id label");
    // Looked up again although the name was given above: the collection may list the table with a
    // schema or catalog in front, and the calls below need that form.
    rtl::OUString aMade = elementEndingIn(xTables, u"adomade");
    ASSERT_FALSE(aMade.isEmpty());
    // Renamed in the server's own words; the catalog lists it under the new name only.
    orv::Reference<qdbcxapi::XRename>(xTables->getByName(aMade), orv::QUERY_THROW)
        ->rename(u"adorenamed");
    EXPECT_EQ(columnsOf("adorenamed"), "id label");
    EXPECT_EQ(columnsOf("adomade"), "");
    EXPECT_TRUE(elementEndingIn(xTables, u"adomade").isEmpty());
    // The full name changes with the rename, so the old value of aMade no longer leads to anything
    // and must be fetched anew before the drop.
    aMade = elementEndingIn(xTables, u"adorenamed");
    ASSERT_FALSE(aMade.isEmpty());
    // Dropping also cleans up, so the helper can run again on the same database. Both the server
    // and the collection have to forget the table.
    orv::Reference<qdbcxapi::XDrop>(xTables, orv::QUERY_THROW)->dropByName(aMade);
    EXPECT_EQ(columnsOf("adorenamed"), "");
    EXPECT_TRUE(elementEndingIn(xTables, u"adorenamed").isEmpty());
}

/** Columns of "adoalter" (id INTEGER, label VARCHAR(20), qty INTEGER, made by the caller)
    changed through the catalog: renamed by name and by position, then widened to 40, made to
    refuse nulls and given a default; a server that changes only names (bNamesOnly) refuses
    those three with HYC00. An unknown column is no such element. */
inline void columnsAlterInPlace(Office& rOffice, const orv::Reference<qdbc::XConnection>& xAdo,
                                bool bNamesOnly)
{
    // The caller makes the table beforehand; this helper neither creates nor drops it. After it
    // has run, the columns are named id, title and amount whatever bNamesOnly says.
    orv::Reference<container::XNameAccess> xTables = catalogOf(rOffice, xAdo)->getTables();
    const rtl::OUString aName = elementEndingIn(xTables, u"adoalter");
    ASSERT_FALSE(aName.isEmpty()) << testing::PrintToString(elementNames(xTables));
    orv::Reference<qdbcxapi::XAlterTable> xAlter(xTables->getByName(aName), orv::QUERY_THROW);
    orv::Reference<container::XNameAccess> xColumns =
        orv::Reference<qdbcxapi::XColumnsSupplier>(xAlter, orv::QUERY_THROW)->getColumns();
    // Takes a descriptor from the existing column, so a change sets one property and leaves the
    // others as the column has them. The name has to be the current one: once "label" is renamed,
    // the column is found as "title".
    auto descriptor = [&](const char16_t* pColumn)
    {
        return orv::Reference<qdbcxapi::XDataDescriptorFactory>(xColumns->getByName(pColumn),
                                                                orv::QUERY_THROW)
            ->createDataDescriptor();
    };
    orv::Reference<beans::XPropertySet> xLabel = descriptor(u"label");
    xLabel->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"title")));
    xAlter->alterColumnByName(u"label", xLabel);
    orv::Reference<beans::XPropertySet> xQty = descriptor(u"qty");
    xQty->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"amount")));
    // Positions count from 0 here, unlike parameters and result columns: id is 0, title is 1 and
    // qty is 2.
    xAlter->alterColumnByIndex(2, xQty);
    // xColumns was fetched before the two renames, so this shows that a collection already in hand
    // follows them, and that the columns keep their places.
    EXPECT_EQ(elementNames(xColumns), (std::vector<std::string>{"id", "title", "amount"}));

    struct Change
    {
        const char* what;
        const char16_t* pProperty;
        orv::Any aValue;
    };
    // Each change starts from a fresh descriptor of the column and carries one new property. The
    // default contains an apostrophe, which has to be escaped when it is written into a statement
    // as a literal: it's becomes 'it''s'.
    for (const Change& c :
         {Change{"widened", u"Precision", orv::Any(sal_Int32(40))},
          Change{"no nulls", u"IsNullable", orv::Any(qdbc::ColumnValue::NO_NULLS)},
          Change{"a default", u"DefaultValue", orv::Any(rtl::OUString(u"it's"))}})
    {
        SCOPED_TRACE(c.what);
        orv::Reference<beans::XPropertySet> xTitle = descriptor(u"title");
        xTitle->setPropertyValue(c.pProperty, c.aValue);
        // On a server that can do all three, an exception is not caught here and reaches the
        // caller, so success is simply that none is thrown.
        if (!bNamesOnly)
        {
            xAlter->alterColumnByName(u"title", xTitle);
            continue;
        }
        // Written out as try and catch because EXPECT_THROW would check the exception's type but
        // not its SQLSTATE.
        try
        {
            xAlter->alterColumnByName(u"title", xTitle);
            ADD_FAILURE() << "changed";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_EQ(utf8(e.SQLState), "HYC00") << utf8(e.Message);
        }
    }
    // The descriptor comes from "id", a column that exists, so it can be made without trouble and
    // the exception has to come from looking up "nosuch".
    EXPECT_THROW(xAlter->alterColumnByName(u"nosuch", descriptor(u"id")),
                 container::NoSuchElementException);
}

/** Every result of one execution, in order, as the peer prints them with "all": "rows:", the
    rows and "end" for a result set, "count:" and the count for an update; at most 20 (a
    statement whose results never run out fails the test). */
inline std::string allResults(const orv::Reference<qdbc::XConnection>& xConnection,
                              const std::string& sql)
{
    // Execution and the walk through the results go through two interfaces of one statement, so no
    // other query may be run on it in between.
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    orv::Reference<qdbc::XMultipleResults> xResults(xStatement, orv::QUERY_THROW);
    std::string out;
    // True means that the first result is a set of rows. False can mean an update count or no
    // result at all, which getUpdateCount tells apart: -1 stands for the end. An INSERT of one row
    // followed by a SELECT gives "count:1" and then a "rows:" block. Finding the end takes a round
    // of its own, so up to 19 results get through the loop.
    bool bRows = xStatement->execute(ou(sql));
    for (int i = 0; i < 20; ++i)
    {
        if (bRows)
            out += "rows:" + rowsOf(xResults->getResultSet()) + "end\n";
        else if (const sal_Int32 n = xResults->getUpdateCount(); n != -1)
            out += "count:" + std::to_string(n) + "\n";
        else
            return out;
        // Moves on to the next result and says whether it is rows, with the same meaning as the
        // answer of execute. The current rows must have been read before this, which rowsOf has
        // done.
        bRows = xResults->getMoreResults();
    }
    ADD_FAILURE() << "the results do not end: " << sql;
    return out;
}

/** A stream of bytes, read a piece at a time. */
class BytesStream : public cppo::WeakImplHelper<io::XInputStream>
{
public:
    // Takes over its own copy of the bytes, so the stream may outlive the string it was made from.
    explicit BytesStream(std::string aBytes) : m_aBytes(std::move(aBytes)) {}
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        // Never more than 100 at once: the reader must go on until it has all.
        const size_t n =
            std::min({size_t(std::max(nCount, 0)), m_aBytes.size() - m_nAt, size_t(100)});
        // The sequence gets a copy of the piece and exactly its length. A stream of 250 bytes
        // asked for 777 at a time gives 100, 100, 50 and then 0, and that 0 marks the end. A
        // negative count is treated as 0.
        rData = orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(m_aBytes.data() + m_nAt),
                                        sal_Int32(n));
        m_nAt += n;
        return sal_Int32(n);
    }
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        return readBytes(rData, nMax);
    }
    void skipBytes(sal_Int32 nCount) override
    {
        // Stops at the end when asked to skip further than that, and ignores a negative count, so
        // the position never passes the last byte.
        m_nAt = std::min(m_aBytes.size(), m_nAt + size_t(std::max(nCount, 0)));
    }
    sal_Int32 available() override { return sal_Int32(m_aBytes.size() - m_nAt); }
    void closeInput() override {}

private:
    std::string m_aBytes;
    // Position of the next byte to hand out. It never exceeds the size of m_aBytes; the unsigned
    // subtractions in readBytes and available rely on that, since they would wrap to a huge number
    // otherwise.
    size_t m_nAt = 0;
};

// Passes the length explicitly, so zero bytes inside the data are kept instead of ending the
// string.
inline std::string bytesOfSequence(const orv::Sequence<sal_Int8>& a)
{
    return std::string(reinterpret_cast<const char*>(a.getConstArray()), size_t(a.getLength()));
}

/** Binary streams into a table (id, bin) of the given long binary type through ADO, and back
    out of it as streams: the bytes the ODBC driver reads from the same rows. */
inline void streamsAgree(const orv::Reference<qdbc::XConnection>& xOdbc,
                         const orv::Reference<qdbc::XConnection>& xAdo, const std::string& table)
{
    // 7 and 256 have no common factor, so each run of 256 bytes holds all byte values once, zero
    // included. The length of 3001 is no multiple of the 100 bytes the stream gives out or the 777
    // asked for below, which leaves a short last piece either way.
    std::string aLong;
    for (int i = 0; i < 3001; ++i)
        aLong += char((i * 7) % 256);
    // What is stored is the shorter of the stream and the stated length: 1000 of 3001 bytes in
    // case 2, and 3 bytes in case 3 although 50 are announced. The ids must rise in the order of
    // the list, as the rows are read back sorted by id and matched by position.
    const struct
    {
        int nId;
        std::string aBytes;
        sal_Int32 nLength; // given to setBinaryStream
        std::string aStored;
    } aCases[] = {
        {1, aLong, sal_Int32(aLong.size()), aLong},
        {2, aLong, 1000, aLong.substr(0, 1000)}, // the length given cuts it
        {3, std::string("\0\x01\xff", 3), 50, std::string("\0\x01\xff", 3)}, // a shorter stream
        {4, "", 0, ""},
    };
    orv::Reference<qdbc::XPreparedStatement> xInsert =
        xAdo->prepareStatement(ou("INSERT INTO " + table + " (id, bin) VALUES (?, ?)"));
    orv::Reference<qdbc::XParameters> xParameters(xInsert, orv::QUERY_THROW);
    for (const auto& c : aCases)
    {
        xParameters->setInt(1, c.nId);
        // A second value replaces the first.
        xParameters->setBinaryStream(2, new BytesStream("replaced"), 8);
        // The statement keeps a counted reference to the new stream, so no delete is needed. The
        // value set just before must leave no trace; otherwise its eight bytes would turn up in
        // the row.
        xParameters->setBinaryStream(2, new BytesStream(c.aBytes), c.nLength);
        xInsert->executeUpdate();
    }
    // Row 5 holds NULL and is read apart from the others at the end, to set it against the empty
    // value of row 4. The table has to be empty at the start, or older rows would shift the
    // matching.
    xParameters->setInt(1, 5);
    xParameters->setNull(2, qdbc::DataType::LONGVARBINARY);
    xInsert->executeUpdate();

    const std::string select = "SELECT id, bin FROM " + table + " ORDER BY id";
    // Two cursors over the same rows are moved in step, one through each driver. The rows were
    // inserted through ADO, so what ODBC reads is the independent check on them.
    orv::Reference<qdbc::XResultSet> xOdbcRows = xOdbc->createStatement()->executeQuery(ou(select));
    orv::Reference<qdbc::XResultSet> xAdoRows = xAdo->createStatement()->executeQuery(ou(select));
    orv::Reference<qdbc::XRow> xOdbcRow(xOdbcRows, orv::QUERY_THROW),
        xAdoRow(xAdoRows, orv::QUERY_THROW);
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nId);
        ASSERT_TRUE(xOdbcRows->next());
        ASSERT_TRUE(xAdoRows->next());
        const std::string odbc = bytesOfSequence(xOdbcRow->getBytes(2));
        // Checks first that the bytes were stored as planned. The ADO stream is then compared with
        // what ODBC read, so a failure shows whether writing or reading went wrong.
        EXPECT_EQ(odbc, c.aStored);
        orv::Reference<io::XInputStream> xStream = xAdoRow->getBinaryStream(2);
        // Holds for case 4 as well: an empty value still gives a stream, one that ends at once.
        // Having no stream is reserved for NULL.
        ASSERT_TRUE(xStream.is());
        EXPECT_FALSE(xAdoRow->wasNull());
        std::string ado;
        orv::Sequence<sal_Int8> aPiece;
        // A piece may be shorter than the 777 bytes asked for, so the loop goes by what was
        // returned and stops at 0. Treating a short piece as the end could lose data.
        while (xStream->readBytes(aPiece, 777) > 0)
            ado += bytesOfSequence(aPiece);
        EXPECT_EQ(ado, odbc);
    }
    // The NULL row: no stream comes back and wasNull says why. wasNull has to follow the
    // getBinaryStream call it refers to.
    ASSERT_TRUE(xAdoRows->next());
    EXPECT_FALSE(xAdoRow->getBinaryStream(2).is());
    EXPECT_TRUE(xAdoRow->wasNull());
}

/** The metadata questions the provider's ODBC source answers, one line each: each isolation
    level (undefined ones too), the default one, stored procedures, and the foreign keys between
    the two tables (imported of the foreign one, exported of the primary one, their cross
    reference). */
inline std::string metadataAnswers(const orv::Reference<qdbc::XConnection>& xConnection,
                                   const std::string& primary, const std::string& foreign)
{
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    std::string out;
    // The defined levels are single bits, apart from 0, which means no transactions. 3 and 16 are
    // no levels and must be answered with False. The words True and False are Python's spelling,
    // so the lines match the peer's output.
    for (sal_Int32 n : {0, 1, 2, 3, 4, 8, 16})
        out += "isolation " + std::to_string(n) + " " +
               (xMeta->supportsTransactionIsolationLevel(n) ? "True" : "False") + "\n";
    out += "default " + std::to_string(xMeta->getDefaultTransactionIsolation()) + "\n";
    out +=
        std::string("procedures ") + (xMeta->supportsStoredProcedures() ? "True" : "False") + "\n";
    // Writes one line per key column, starting with the kind of question. The columns count from 1
    // and correspond to the peer's 2, 3, 6 to 11 counted from 0; the catalog and schema columns
    // between them are left out. A bar stands before each value, an empty one too, so the number
    // of fields stays the same.
    auto keys = [&out](const char* pWhat, const orv::Reference<qdbc::XResultSet>& xRs)
    {
        orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
        while (xRs->next())
        {
            out += pWhat;
            for (sal_Int32 c : {3, 4, 7, 8, 9, 10, 11, 12})
                out += "|" + utf8(xRow->getString(c));
            out += "\n";
        }
    };
    keys("imported", xMeta->getImportedKeys(orv::Any(), u"", ou(foreign)));
    keys("exported", xMeta->getExportedKeys(orv::Any(), u"", ou(primary)));
    keys("cross",
         xMeta->getCrossReference(orv::Any(), u"", ou(primary), orv::Any(), u"", ou(foreign)));
    // The same question with the two tables exchanged. With a key in one direction only, it adds
    // no line; a driver that mixed up the two sides would show itself here.
    keys("none",
         xMeta->getCrossReference(orv::Any(), u"", ou(foreign), orv::Any(), u"", ou(primary)));
    return out;
}

/** metadataAnswers as pyodbc reads them from the ODBC source. */
inline std::string peerMetadataAnswers(const std::string& connectString, const std::string& primary,
                                       const std::string& foreign,
                                       const std::string* password = nullptr)
{
    // The password travels in the environment and not among the arguments. A null pointer means
    // that no PWD is added to the connect string, whereas an empty password is still added as an
    // empty pair of braces.
    std::vector<std::pair<std::string, std::string>> env;
    if (password)
        env.emplace_back("ODBC_PEER_PASSWORD", *password);
    std::string out, err;
    // A "}" in the password is doubled, so "a}b" becomes {a}}b} in the connect string. The test
    // for 3 needs the list of valid levels: with an option mask of 15, 15 & 3 is not zero, yet 3
    // is no level. All four key lists are fetched before any is printed, so a failure leaves one
    // "keys unreadable:" line, no half-written keys and an exit code of 0.
    const int rc =
        run({"/usr/bin/python3", "-c",
             "import os, sys, pyodbc\n"
             "s = sys.argv[1]\n"
             "p = os.environ.get('ODBC_PEER_PASSWORD')\n"
             "if p is not None: s += ';PWD={' + p.replace('}', '}}') + '}'\n"
             "c = pyodbc.connect(s)\n"
             "o = c.getinfo(pyodbc.SQL_TXN_ISOLATION_OPTION)\n"
             "for n in (0, 1, 2, 3, 4, 8, 16):\n"
             "    print('isolation', n, n == 0 or (n in (1, 2, 4, 8) and bool(o & n)))\n"
             "d = c.getinfo(pyodbc.SQL_DEFAULT_TXN_ISOLATION)\n"
             "if d == 0:\n" // MariaDB's driver names none: the server's own setting
             "    v = c.cursor().execute('SELECT @@tx_isolation').fetchone()[0]\n"
             "    d = {'READ-UNCOMMITTED': 1, 'READ-COMMITTED': 2, 'REPEATABLE-READ': 4,\n"
             "         'SERIALIZABLE': 8}[v]\n"
             "print('default', d)\n"
             "print('procedures', c.getinfo(pyodbc.SQL_PROCEDURES) in (True, 'Y'))\n"
             "def keys(what, rows):\n"
             "    for r in rows:\n"
             "        print('|'.join([what] + ['' if r[i] is None else str(r[i])\n"
             "                                 for i in (2, 3, 6, 7, 8, 9, 10, 11)]))\n"
             "k = c.cursor()\n"
             "try:\n"
             "    rows = [k.foreignKeys(foreignTable=sys.argv[3]).fetchall(),\n"
             "            k.foreignKeys(table=sys.argv[2]).fetchall(),\n"
             "            k.foreignKeys(table=sys.argv[2], foreignTable=sys.argv[3]).fetchall(),\n"
             "            k.foreignKeys(table=sys.argv[3], foreignTable=sys.argv[2]).fetchall()]\n"
             "except pyodbc.Error as e:\n"
             "    print('keys unreadable:', e)\n"
             "    sys.exit(0)\n"
             "for what, r in zip(('imported', 'exported', 'cross', 'none'), rows): keys(what, r)\n",
             connectString, primary, foreign},
            &out, std::string(), &err, env);
    // Does not stop the helper, which returns a string and so could not use ASSERT; whatever was
    // printed goes back to the caller and is compared there.
    EXPECT_EQ(rc, 0) << "pyodbc failed: " << err;
    return out;
}

/** A metadata question the provider's properties and literals answer: how the ADO driver is
    asked, and what it means in pyodbc's terms (a Python expression over `g(NAME)`, the source's
    SQLGetInfo answer of NAME). */
struct PropertyQuestion
{
    // Starts the line on both sides and is put between single quotes in the generated Python, so
    // it must not contain a quote itself.
    const char* pName;
    // Has to give its answer as Python's print would: True or False, a plain decimal number, or
    // the bare text.
    std::function<std::string(qdbc::XDatabaseMetaData&)> ask;
    const char* pPeer;
};

// Spells a flag the way Python prints it, so the two outputs can be compared as text.
inline std::string yes(bool b)
{
    return b ? "True" : "False";
}

inline const std::vector<PropertyQuestion>& propertyQuestions()
{
    using M = qdbc::XDatabaseMetaData;
    // Each of the three turns a method of the metadata interface into a question that returns
    // text: b for flags, n for numbers, t for strings. The inner lambda copies the method pointer,
    // so the questions stay valid after these helpers have gone out of scope.
    auto b = [](bool (M::*f)()) { return [f](M& m) { return yes((m.*f)()); }; };
    auto n = [](sal_Int32 (M::*f)()) { return [f](M& m) { return std::to_string((m.*f)()); }; };
    auto t = [](rtl::OUString (M::*f)()) { return [f](M& m) { return utf8((m.*f)()); }; };
    // Built on the first call and kept, so the returned reference stays valid. The expressions
    // follow Python's precedence, where & binds tighter than a comparison: g(X) & 4 != 0 means
    // (g(X) & 4) != 0, unlike in C++. Several questions share one value: a SQL_GROUP_BY of 2 makes
    // supportsGroupBy and supportsGroupByBeyondSelect True and supportsGroupByUnrelated False. A
    // length limit counts as 0 where the source has no catalogs, procedures or schemas.
    static const std::vector<PropertyQuestion> s_aQuestions = {
        {"nullsAreSortedHigh", b(&M::nullsAreSortedHigh), "g('SQL_NULL_COLLATION') == 0"},
        {"nullsAreSortedLow", b(&M::nullsAreSortedLow), "g('SQL_NULL_COLLATION') == 1"},
        {"nullsAreSortedAtStart", b(&M::nullsAreSortedAtStart), "g('SQL_NULL_COLLATION') == 2"},
        {"nullsAreSortedAtEnd", b(&M::nullsAreSortedAtEnd), "g('SQL_NULL_COLLATION') == 4"},
        {"supportsMixedCaseIdentifiers", b(&M::supportsMixedCaseIdentifiers),
         "g('SQL_IDENTIFIER_CASE') == 3"},
        {"storesMixedCaseIdentifiers", b(&M::storesMixedCaseIdentifiers),
         "g('SQL_IDENTIFIER_CASE') == 4"},
        {"storesUpperCaseQuotedIdentifiers", b(&M::storesUpperCaseQuotedIdentifiers),
         "g('SQL_QUOTED_IDENTIFIER_CASE') == 1"},
        {"storesLowerCaseQuotedIdentifiers", b(&M::storesLowerCaseQuotedIdentifiers),
         "g('SQL_QUOTED_IDENTIFIER_CASE') == 2"},
        {"supportsMixedCaseQuotedIdentifiers", b(&M::supportsMixedCaseQuotedIdentifiers),
         "g('SQL_QUOTED_IDENTIFIER_CASE') == 3"},
        {"storesMixedCaseQuotedIdentifiers", b(&M::storesMixedCaseQuotedIdentifiers),
         "g('SQL_QUOTED_IDENTIFIER_CASE') == 4"},
        {"nullPlusNonNullIsNull", b(&M::nullPlusNonNullIsNull),
         "g('SQL_CONCAT_NULL_BEHAVIOR') == 0"},
        {"supportsNonNullableColumns", b(&M::supportsNonNullableColumns),
         "g('SQL_NON_NULLABLE_COLUMNS') == 1"},
        {"supportsTypeConversion", b(&M::supportsTypeConversion),
         "g('SQL_CONVERT_FUNCTIONS') & 3 != 0"},
        {"supportsOrderByUnrelated", b(&M::supportsOrderByUnrelated),
         "not g('SQL_ORDER_BY_COLUMNS_IN_SELECT')"},
        {"supportsGroupBy", b(&M::supportsGroupBy), "g('SQL_GROUP_BY') != 0"},
        {"supportsGroupByUnrelated", b(&M::supportsGroupByUnrelated), "g('SQL_GROUP_BY') == 3"},
        {"supportsGroupByBeyondSelect", b(&M::supportsGroupByBeyondSelect),
         "g('SQL_GROUP_BY') in (2, 3)"},
        {"supportsMinimumSQLGrammar", b(&M::supportsMinimumSQLGrammar), "True"},
        {"supportsIntegrityEnhancementFacility", b(&M::supportsIntegrityEnhancementFacility),
         "bool(g('SQL_INTEGRITY'))"},
        {"supportsANSI92EntryLevelSQL", b(&M::supportsANSI92EntryLevelSQL),
         "g('SQL_SQL_CONFORMANCE') >= 1"},
        {"supportsANSI92IntermediateSQL", b(&M::supportsANSI92IntermediateSQL),
         "g('SQL_SQL_CONFORMANCE') >= 4"},
        {"supportsANSI92FullSQL", b(&M::supportsANSI92FullSQL), "g('SQL_SQL_CONFORMANCE') >= 8"},
        {"supportsOuterJoins", b(&M::supportsOuterJoins), "g('SQL_OJ_CAPABILITIES') != 0"},
        {"supportsFullOuterJoins", b(&M::supportsFullOuterJoins),
         "g('SQL_OJ_CAPABILITIES') & 4 != 0"},
        {"supportsLimitedOuterJoins", b(&M::supportsLimitedOuterJoins),
         "g('SQL_OJ_CAPABILITIES') != 0"},
        {"getSchemaTerm", t(&M::getSchemaTerm), "g('SQL_SCHEMA_TERM')"},
        {"getProcedureTerm", t(&M::getProcedureTerm), "g('SQL_PROCEDURE_TERM')"},
        {"getCatalogTerm", t(&M::getCatalogTerm), "g('SQL_CATALOG_TERM')"},
        {"getSQLKeywords", t(&M::getSQLKeywords), "g('SQL_KEYWORDS')"},
        {"isCatalogAtStart", b(&M::isCatalogAtStart), "g('SQL_CATALOG_LOCATION') == 1"},
        {"supportsSchemasInDataManipulation", b(&M::supportsSchemasInDataManipulation),
         "g('SQL_SCHEMA_USAGE') & 1 != 0"},
        {"supportsSchemasInTableDefinitions", b(&M::supportsSchemasInTableDefinitions),
         "g('SQL_SCHEMA_USAGE') & 4 != 0"},
        {"supportsSchemasInIndexDefinitions", b(&M::supportsSchemasInIndexDefinitions),
         "g('SQL_SCHEMA_USAGE') & 8 != 0"},
        {"supportsSchemasInPrivilegeDefinitions", b(&M::supportsSchemasInPrivilegeDefinitions),
         "g('SQL_SCHEMA_USAGE') & 16 != 0"},
        {"supportsCorrelatedSubqueries", b(&M::supportsCorrelatedSubqueries),
         "g('SQL_SUBQUERIES') & 16 != 0"},
        {"supportsSubqueriesInComparisons", b(&M::supportsSubqueriesInComparisons),
         "g('SQL_SUBQUERIES') & 1 != 0"},
        {"supportsSubqueriesInExists", b(&M::supportsSubqueriesInExists),
         "g('SQL_SUBQUERIES') & 2 != 0"},
        {"supportsSubqueriesInIns", b(&M::supportsSubqueriesInIns), "g('SQL_SUBQUERIES') & 4 != 0"},
        {"supportsSubqueriesInQuantifieds", b(&M::supportsSubqueriesInQuantifieds),
         "g('SQL_SUBQUERIES') & 8 != 0"},
        {"supportsOpenCursorsAcrossCommit", b(&M::supportsOpenCursorsAcrossCommit),
         "g('SQL_CURSOR_COMMIT_BEHAVIOR') == 2"},
        {"supportsOpenCursorsAcrossRollback", b(&M::supportsOpenCursorsAcrossRollback),
         "g('SQL_CURSOR_ROLLBACK_BEHAVIOR') == 2"},
        {"supportsOpenStatementsAcrossCommit", b(&M::supportsOpenStatementsAcrossCommit),
         "g('SQL_CURSOR_COMMIT_BEHAVIOR') != 0"},
        {"supportsOpenStatementsAcrossRollback", b(&M::supportsOpenStatementsAcrossRollback),
         "g('SQL_CURSOR_ROLLBACK_BEHAVIOR') != 0"},
        {"getMaxConnections", n(&M::getMaxConnections), "g('SQL_MAX_DRIVER_CONNECTIONS')"},
        {"doesMaxRowSizeIncludeBlobs", b(&M::doesMaxRowSizeIncludeBlobs),
         "bool(g('SQL_MAX_ROW_SIZE_INCLUDES_LONG'))"},
        {"supportsTransactions", b(&M::supportsTransactions), "g('SQL_TXN_CAPABLE') != 0"},
        {"supportsDataManipulationTransactionsOnly",
         b(&M::supportsDataManipulationTransactionsOnly), "g('SQL_TXN_CAPABLE') == 1"},
        {"supportsDataDefinitionAndDataManipulationTransactions",
         b(&M::supportsDataDefinitionAndDataManipulationTransactions), "g('SQL_TXN_CAPABLE') == 2"},
        {"dataDefinitionCausesTransactionCommit", b(&M::dataDefinitionCausesTransactionCommit),
         "g('SQL_TXN_CAPABLE') == 3"},
        {"dataDefinitionIgnoredInTransactions", b(&M::dataDefinitionIgnoredInTransactions),
         "g('SQL_TXN_CAPABLE') == 4"},
        {"getMaxBinaryLiteralLength", n(&M::getMaxBinaryLiteralLength),
         "g('SQL_MAX_BINARY_LITERAL_LEN')"},
        {"getMaxCatalogNameLength", n(&M::getMaxCatalogNameLength),
         "g('SQL_MAX_CATALOG_NAME_LEN') if g('SQL_CATALOG_NAME') else 0"},
        {"getMaxCharLiteralLength", n(&M::getMaxCharLiteralLength),
         "g('SQL_MAX_CHAR_LITERAL_LEN')"},
        {"getMaxColumnNameLength", n(&M::getMaxColumnNameLength), "g('SQL_MAX_COLUMN_NAME_LEN')"},
        {"getMaxCursorNameLength", n(&M::getMaxCursorNameLength), "g('SQL_MAX_CURSOR_NAME_LEN')"},
        {"getMaxProcedureNameLength", n(&M::getMaxProcedureNameLength),
         "g('SQL_MAX_PROCEDURE_NAME_LEN') if g('SQL_PROCEDURES') else 0"},
        {"getMaxSchemaNameLength", n(&M::getMaxSchemaNameLength),
         "g('SQL_MAX_SCHEMA_NAME_LEN') if g('SQL_SCHEMA_USAGE') else 0"},
        {"getMaxTableNameLength", n(&M::getMaxTableNameLength), "g('SQL_MAX_TABLE_NAME_LEN')"},
        {"getMaxStatementLength", n(&M::getMaxStatementLength), "g('SQL_MAX_STATEMENT_LEN')"},
        {"getMaxUserNameLength", n(&M::getMaxUserNameLength), "g('SQL_MAX_USER_NAME_LEN')"},
        {"supportsColumnAliasing", b(&M::supportsColumnAliasing), "bool(g('SQL_COLUMN_ALIAS'))"},
        {"supportsTableCorrelationNames", b(&M::supportsTableCorrelationNames),
         "g('SQL_CORRELATION_NAME') != 0"},
        {"supportsLikeEscapeClause", b(&M::supportsLikeEscapeClause),
         "bool(g('SQL_LIKE_ESCAPE_CLAUSE'))"},
        {"getSearchStringEscape", t(&M::getSearchStringEscape), "g('SQL_SEARCH_PATTERN_ESCAPE')"}};
    return s_aQuestions;
}

/** Every property question asked of the ADO driver and, in the same terms, of pyodbc on the
    same source: the answers agree line for line. */
inline void propertiesAgree(const orv::Reference<qdbc::XConnection>& xAdo,
                            const std::string& connectString, const std::string* password = nullptr)
{
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = xAdo->getMetaData();
    // The script begins with the connection and with g, which looks up a constant of pyodbc by its
    // name. A name that pyodbc does not have raises an error there and ends the script with a
    // failing exit code.
    std::string ours, script = "import os, sys, pyodbc\n"
                               "s = sys.argv[1]\n"
                               "p = os.environ.get('ODBC_PEER_PASSWORD')\n"
                               "if p is not None: s += ';PWD={' + p.replace('}', '}}') + '}'\n"
                               "c = pyodbc.connect(s)\n"
                               "g = lambda n: c.getinfo(getattr(pyodbc, n))\n";
    // Our answers and the script's print lines are made in one loop, so they come in the same
    // order. One round adds, for instance, "getMaxConnections 0" on our side and
    // print('getMaxConnections', g('SQL_MAX_DRIVER_CONNECTIONS')) to the script; print puts the
    // same single blank between name and value.
    for (const PropertyQuestion& q : propertyQuestions())
    {
        ours += std::string(q.pName) + " " + q.ask(*xMeta.get()) + "\n";
        script += std::string("print('") + q.pName + "', " + q.pPeer + ")\n";
    }
    std::vector<std::pair<std::string, std::string>> env;
    if (password)
        env.emplace_back("ODBC_PEER_PASSWORD", *password);
    std::string theirs, err;
    const int rc =
        run({"/usr/bin/python3", "-c", script, connectString}, &theirs, std::string(), &err, env);
    // Stops here when the script failed, since its partial output would differ from ours anyway
    // and hide the error text.
    ASSERT_EQ(rc, 0) << "pyodbc failed: " << err;
    EXPECT_EQ(ours, theirs);
}

/** The ADO driver's metadata answers are pyodbc's. The cross reference holds the keys the
    tables were made with, rCross; where pyodbc cannot read the source's key rows (psqlODBC
    describes a column pyodbc cannot fetch) they are checked against rCross alone. */
inline void metadataAgrees(const orv::Reference<qdbc::XConnection>& xAdo,
                           const std::string& connectString, const std::string& primary,
                           const std::string& foreign, const std::string& rCross,
                           const std::string* password = nullptr)
{
    std::string theirs = peerMetadataAnswers(connectString, primary, foreign, password);
    const std::string ours = metadataAnswers(xAdo, primary, foreign);
    std::string aCross;
    // Collects the lines that start with "cross|", each with its line end. The search goes on from
    // the newline just found, so it moves forward each time. metadataAnswers ends each line with a
    // newline, which makes nEnd valid.
    for (std::size_t n = ours.find("cross|"); n != std::string::npos; n = ours.find("cross|", n))
    {
        const std::size_t nEnd = ours.find('\n', n);
        aCross += ours.substr(n, nEnd - n + 1);
        n = nEnd;
    }
    // rCross therefore has to be written in the same form: "cross|", the eight values with bars
    // between them and a newline for each key column. It is checked whether or not pyodbc could
    // read the keys.
    EXPECT_EQ(aCross, rCross);
    // When the marker is there, the peer's text before it holds just the isolation, default and
    // procedures lines. Ours is then cut before its first "imported|" line, so the same part is
    // compared on both sides.
    const std::size_t nUnreadable = theirs.find("keys unreadable:");
    if (nUnreadable == std::string::npos)
        EXPECT_EQ(ours, theirs);
    else
        EXPECT_EQ(ours.substr(0, ours.find("imported|")), theirs.substr(0, nUnreadable)) << theirs;
}

/** Index rows of a table (name, type, ordinal, column, order, non-unique), the type list
    (name and searchability) and the procedures of a name with their columns (kind, type,
    ordinal position of the name), one line each and sorted: what the ADO driver answers. */
inline std::string catalogKindAnswers(const orv::Reference<qdbc::XConnection>& xConnection,
                                      const std::string& table, const std::string& procedure)
{
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    std::vector<std::string> out;
    // The inner parentheses matter: "|" + line makes a std::string first, whereas adding pWhat and
    // "|" directly would add two pointers and not compile.
    auto rows = [&out](const char* pWhat, const orv::Reference<qdbc::XResultSet>& xRs,
                       std::initializer_list<sal_Int32> aColumns)
    {
        for (const std::string& line : cells(xRs, aColumns))
            out.push_back(pWhat + ("|" + line));
    };
    // The column lists here and in peerCatalogKindAnswers belong together: these count from 1, the
    // Python ones from 0, so {6, 7, 8, 9, 10, 4} is (5, 6, 7, 8, 9, 3) there. A change to one
    // needs the same change to the other.
    rows("index", xMeta->getIndexInfo(orv::Any(), u"", ou(table), false, false),
         {6, 7, 8, 9, 10, 4});
    rows("type", xMeta->getTypeInfo(), {1, 9});
    rows("procedure", xMeta->getProcedures(orv::Any(), u"%", ou(procedure)), {3, 8});
    rows("parameter", xMeta->getProcedureColumns(orv::Any(), u"%", ou(procedure), u"%"),
         {3, 4, 5, 12});
    // Sorted over all kinds together, since neither the drivers nor pyodbc need return the rows in
    // the same order. Lines of one kind end up next to each other because each starts with the
    // name of its kind.
    std::sort(out.begin(), out.end());
    std::string text;
    for (const std::string& line : out)
        text += line + "\n";
    return text;
}

/** catalogKindAnswers as pyodbc reads them from the ODBC source. */
inline std::string peerCatalogKindAnswers(const std::string& connectString,
                                          const std::string& table, const std::string& procedure,
                                          const std::string* password = nullptr)
{
    std::vector<std::pair<std::string, std::string>> env;
    if (password)
        env.emplace_back("ODBC_PEER_PASSWORD", *password);
    std::string out, err;
    // Each kind is asked on a cursor of its own and inside its own try, so one that cannot be read
    // costs a single "unreadable|" line while the others still come through. NULL is printed as an
    // empty field and a Python bool as 1 or 0, the way the drivers' text has it.
    const int rc =
        run({"/usr/bin/python3", "-c",
             "import os, sys, pyodbc\n"
             "s = sys.argv[1]\n"
             "p = os.environ.get('ODBC_PEER_PASSWORD')\n"
             "if p is not None: s += ';PWD={' + p.replace('}', '}}') + '}'\n"
             "c = pyodbc.connect(s)\n"
             "t = lambda v: '' if v is None else str(int(v) if isinstance(v, bool) else v)\n"
             "out = []\n"
             "def rows(what, ask, keep, columns):\n"
             "    try:\n"
             "        found = ask(c.cursor()).fetchall()\n"
             "    except pyodbc.Error as e:\n" // a column the source describes pyodbc cannot read
             "        out.append('unreadable|' + what + '|' + str(e))\n"
             "        return\n"
             "    for r in found:\n"
             "        if keep(r): out.append('|'.join([what] + [t(r[i]) for i in columns]))\n"
             // the table's own statistics row is no index
             "rows('index', lambda k: k.statistics(sys.argv[2]), lambda r: r[6] != 0,\n"
             "     (5, 6, 7, 8, 9, 3))\n"
             "rows('type', lambda k: k.getTypeInfo(), lambda r: True, (0, 8))\n"
             "rows('procedure', lambda k: k.procedures(procedure=sys.argv[3]), lambda r: True,\n"
             "     (2, 7))\n"
             "rows('parameter', lambda k: k.procedureColumns(procedure=sys.argv[3]),\n"
             "     lambda r: True, (2, 3, 4, 11))\n"
             "for line in sorted(out): print(line)\n",
             connectString, table, procedure},
            &out, std::string(), &err, env);
    EXPECT_EQ(rc, 0) << "pyodbc failed: " << err;
    return out;
}

/** The ADO driver's index, type, procedure and parameter rows are pyodbc's; the kinds whose
    rows pyodbc cannot read from the source (psqlODBC describes a column of a type it cannot
    fetch) are the ODBC driver's over the same source. Each kind of rRequired has rows. */
inline void catalogKindsAgree(const orv::Reference<qdbc::XConnection>& xAdo,
                              const orv::Reference<qdbc::XConnection>& xOdbc,
                              const std::string& connectString, const std::string& table,
                              const std::string& procedure, const std::string* password,
                              const std::vector<const char*>& aRequired)
{
    // The expected text is put together from two sources: pyodbc's rows where it could read them,
    // and the ODBC driver's rows for the kinds it reported as unreadable.
    const std::string theirs = peerCatalogKindAnswers(connectString, table, procedure, password);
    std::set<std::string> aUnreadable;
    std::string expected;
    std::istringstream in(theirs);
    // The prefix "unreadable|" is 11 characters long. In "unreadable|type|..." the next bar is at
    // 15, so four characters from 11 on give "type". The error text after it is dropped.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("unreadable|", 0) == 0)
            aUnreadable.insert(line.substr(11, line.find('|', 11) - 11));
        else
            expected += line + "\n";
    const std::string odbc = catalogKindAnswers(xOdbc, table, procedure);
    std::istringstream inOdbc(odbc);
    // Takes over the ODBC driver's lines for the unreadable kinds alone. Rows of the other kinds
    // are already there from pyodbc and would otherwise be counted twice.
    for (std::string line; std::getline(inOdbc, line);)
        if (aUnreadable.count(line.substr(0, line.find('|'))))
            expected += line + "\n";
    std::vector<std::string> aLines;
    // The kinds that really have rows in the expected text, whichever of the two sources they came
    // from.
    std::set<std::string> aKinds;
    std::istringstream inExpected(expected);
    for (std::string line; std::getline(inExpected, line);)
    {
        aKinds.insert(line.substr(0, line.find('|')));
        aLines.push_back(line);
    }
    // The lines from the ODBC driver were added at the end, so the whole has to be sorted again to
    // match the order of catalogKindAnswers.
    std::sort(aLines.begin(), aLines.end());
    expected.clear();
    for (const std::string& line : aLines)
        expected += line + "\n";
    // Guards against an agreement of empty lists: a kind the caller relies on must have at least
    // one expected row. The message shows both sources, the reason why a kind was unreadable
    // included.
    for (const char* pKind : aRequired)
        EXPECT_TRUE(aKinds.count(pKind)) << pKind << " rows missing:\n" << theirs << odbc;
    // A kind that neither peer could read is not compared.
    std::string ours;
    // Our lines arrive sorted, and leaving some out keeps them so. A kind that pyodbc read without
    // finding rows is still compared, so surplus rows from the ADO driver fail the test.
    std::istringstream inOurs(catalogKindAnswers(xAdo, table, procedure));
    for (std::string line; std::getline(inOurs, line);)
    {
        const std::string kind = line.substr(0, line.find('|'));
        if (!aUnreadable.count(kind) || aKinds.count(kind))
            ours += line + "\n";
    }
    EXPECT_EQ(ours, expected) << theirs;
}

} // namespace odbctest::adocheck
