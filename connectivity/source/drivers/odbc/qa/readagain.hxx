// Columns read again, through the ODBC driver against any database holding the table
// people (pid INTEGER PRIMARY KEY, name VARCHAR(50) NOT NULL, age INTEGER) with the rows
// (1, 'Ada', 36), (2, 'Bob', 41), (3, 'Cy', NULL).
#pragma once

#include "odbctest.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>

#include <ostream>

namespace readagain
{
using namespace odbctest;

struct Reading
{
    std::string text;
    bool textNull;
    std::string textAgain;
    bool textAgainNull;
    sal_Int32 number;
    bool numberNull;
    bool operator==(const Reading&) const = default;
    friend std::ostream& operator<<(std::ostream& rOut, const Reading& r)
    {
        return rOut << '"' << r.text << "\" null " << r.textNull << ", again \"" << r.textAgain
                    << "\" null " << r.textAgainNull << ", number " << r.number << " null "
                    << r.numberNull;
    }
};

/** A column read again answers what it answered first, null mark included, whether the
    result comes from a query (forward only or scrolling) or from the catalog: a driver hands a
    value out once (SQLite's: read again straight from the driver, a text is empty).
    aNullable: the catalog's NULLABLE of pid, name and age. */
inline void columnsAnswerTheSameValue(const orv::Reference<qdbc::XConnection>& xConnection,
                                      const std::vector<sal_Int32>& aNullable)
{
    namespace DataType = com::tav::quor::qdbc::DataType;
    // getString twice, then getInt of the same column, wasNull after each.
    auto read = [](const orv::Reference<qdbc::XRow>& xRow, sal_Int32 c)
    {
        Reading r;
        r.text = utf8(xRow->getString(c));
        r.textNull = xRow->wasNull();
        r.textAgain = utf8(xRow->getString(c));
        r.textAgainNull = xRow->wasNull();
        r.number = xRow->getInt(c);
        r.numberNull = xRow->wasNull();
        return r;
    };
    auto text = [](const std::string& s) { return Reading{s, false, s, false, 0, false}; };
    auto number = [](sal_Int32 n)
    {
        const std::string s = std::to_string(n);
        return Reading{s, false, s, false, n, false};
    };
    const Reading null{"", true, "", true, 0, true};

    for (sal_Int32 nType : {1003, 1004})
    {
        SCOPED_TRACE("result set type " + std::to_string(nType));
        orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
        orv::Reference<beans::XPropertySet>(xStatement, orv::QUERY_THROW)
            ->setPropertyValue(u"ResultSetType", orv::Any(nType));
        orv::Reference<qdbc::XResultSet> xRs =
            xStatement->executeQuery(u"SELECT pid, name, age FROM people ORDER BY pid");
        orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
        const std::vector<std::vector<Reading>> expected = {
            {number(1), text("Ada"), number(36)},
            {number(2), text("Bob"), number(41)},
            {number(3), text("Cy"), null},
        };
        for (const auto& rRow : expected)
        {
            ASSERT_TRUE(xRs->next());
            // The last column first, then the others: an earlier column read after a later one.
            EXPECT_EQ(read(xRow, 3), rRow[2]);
            EXPECT_EQ(read(xRow, 2).text, rRow[1].text);
            EXPECT_EQ(read(xRow, 1), rRow[0]);
            EXPECT_EQ(read(xRow, 2), rRow[1]);
        }
        EXPECT_FALSE(xRs->next());
    }

    // The catalog's columns of a table: name (4), type (5) and nullability (11).
    orv::Reference<qdbc::XResultSet> xColumns =
        xConnection->getMetaData()->getColumns(orv::Any(), u"%", u"people", u"%");
    orv::Reference<qdbc::XRow> xRow(xColumns, orv::QUERY_THROW);
    const std::vector<std::vector<Reading>> expected = {
        {text("pid"), number(DataType::INTEGER), number(aNullable[0])},
        {text("name"), number(DataType::VARCHAR), number(aNullable[1])},
        {text("age"), number(DataType::INTEGER), number(aNullable[2])},
    };
    for (const auto& rRow : expected)
    {
        ASSERT_TRUE(xColumns->next());
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(utf8(xRow->getString(4)), rRow[0].text);
            EXPECT_FALSE(xRow->wasNull());
        }
        EXPECT_EQ(xRow->getInt(5), rRow[1].number);
        EXPECT_FALSE(xRow->wasNull());
        EXPECT_EQ(xRow->getInt(5), rRow[1].number);
        EXPECT_FALSE(xRow->wasNull());
        EXPECT_EQ(read(xRow, 11), rRow[2]);
    }
    EXPECT_FALSE(xColumns->next());
}

} // namespace readagain
