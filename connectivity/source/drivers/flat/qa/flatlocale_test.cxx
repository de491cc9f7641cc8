// The flat-text driver in an office whose locale is German: dates written as that locale writes
// them type their columns and read as dates.
#include "flatfolder.hxx"

#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/util/Date.hxx>

#include <cstdlib>

using namespace flattest;

namespace
{
// The office reads its locale once, from the environment: set before any test runs.
const bool g_bGermanOffice = ::setenv("LC_ALL", "de_DE.UTF-8", 1) == 0;
} // namespace

using GermanOfficeTest = FlatFolderTest;

TEST_F(GermanOfficeTest, DatesInTheLocalesOrderAreDates)
{
    ASSERT_TRUE(g_bGermanOffice);
    write("t.csv", "a;b;c;d;e\n1,5;2;abc;01.01.2007;\n7;8;x;31.12.2008;\n9;9;y;12/31/2008;\n");
    auto connection = connect();
    auto result = connection->getMetaData()->getColumns(orv::Any(), u"%", u"t", u"%");
    orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
    std::vector<std::string> got;
    while (result->next())
        got.push_back(utf8(row->getString(4)) + ":" + utf8(row->getString(6)) + ":" +
                      std::to_string(row->getInt(7)) + ":" + std::to_string(row->getInt(9)));
    EXPECT_EQ(got, (std::vector<std::string>{"a:DECIMAL:15:2", "b:DOUBLE:0:0", "c:VARCHAR:0:0",
                                             "d:DATE:0:0", "e:VARCHAR:0:0"}));
    auto dates = connection->createStatement()->executeQuery(u"SELECT d FROM t");
    orv::Reference<qdbc::XRow> values(dates, orv::QUERY_THROW);
    namespace util = com::tav::quor::util;
    std::vector<std::string> read;
    while (dates->next())
    {
        const util::Date aDay = values->getDate(1);
        read.push_back(values->wasNull()
                           ? "NULL"
                           : std::to_string(aDay.Year) + "-" + std::to_string(aDay.Month) + "-" +
                                 std::to_string(aDay.Day));
    }
    // The American form is no date in German: NULL in a date column.
    EXPECT_EQ(read, (std::vector<std::string>{"2007-1-1", "2008-12-31", "NULL"}));
    connection->close();
}
