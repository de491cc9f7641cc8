// The type information of SQLite through ODBC read into the designers' types, checked against
// pyodbc's reading of the same driver's types; and the type a new primary key gets there.
#include <misc/typeinfotools.hxx>

#include "dbfrontoffice.hxx"
#include "odbctest.hxx"
#include "runcommand.hxx"

#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;

// The same path is tested for existence and registered with the driver manager, so the test needs
// the driver at exactly this place.
constexpr char SQLITE_DRIVER[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

class OdbcTypeInfoTest : public quortest::DatabaseOfficeTest
{
protected:
    // GoogleTest runs this once before the first test of the suite, so every test added here
    // shares the one office and must not rely on a fresh one.
    static void SetUpTestSuite()
    {
        startOffice("odbctypes", DATAACCESS_DEFAULTS_QCD, {u"libodbcdrv.so"});
    }
};

// Splits at newlines. The newline that ends the last line adds no empty element, and empty text
// gives an empty vector, which the caller takes as a failed reading.
std::vector<std::string> lines(const std::string& rText)
{
    std::vector<std::string> aLines;
    std::istringstream aIn(rText);
    for (std::string s; std::getline(aIn, s);)
        aLines.push_back(s);
    return aLines;
}

} // namespace

TEST_F(OdbcTypeInfoTest, SqliteTypesAreReadAsPyodbcReadsThem)
{
    ASSERT_TRUE(s_xContext.is());
    ASSERT_TRUE(std::filesystem::exists(SQLITE_DRIVER))
        << "the SQLite ODBC driver is not installed (install libsqliteodbc)";
    odbctest::OdbcConfig aConfig;
    aConfig.addDriver("SQLite3", SQLITE_DRIVER);
    aConfig.addSource("Types", "SQLite3", {{"Database", s_pDir->file("types.db")}});
    // This has to come before both connections: the one opened here and the Python child's each
    // find the database only through the source name "Types".
    aConfig.writeForProcess();

    orv::Reference<qdbc::XDriverManager> xManager(
        s_xORB->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
    orv::Reference<qdbc::XConnection> xConnection = xManager->getConnection(u"qdbc:odbc:Types");
    ASSERT_TRUE(xConnection.is());
    dared::TypeInfoMap aTypes;
    dared::TypeInfoPositions aPositions;
    dared::FillTypeInfo(xConnection, rtl::OUString(), aTypes, aPositions);

    // The peer prints name, type and size in the form built below from the positions. A size that
    // is None or negative is printed as 0, because the reading turns such a precision into 0 too.
    std::string sPeer;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c",
                             "import pyodbc\n"
                             "c = pyodbc.connect('DSN=Types')\n"
                             "for r in c.cursor().getTypeInfo():\n"
                             "  print('%s|%d|%d' % (r.type_name, r.data_type,\n"
                             "                      max(r.column_size or 0, 0)))\n"},
                            &sPeer),
              0)
        << "install python3-pyodbc: " << sPeer;
    std::vector<std::string> aExpected = lines(sPeer);
    ASSERT_FALSE(aExpected.empty());

    std::vector<std::string> aRead;
    // Each position is an iterator into aTypes, so the map has to outlive this loop.
    for (const auto& it : aPositions)
        aRead.push_back(quortest::utf8(it->second->aTypeName) + "|" +
                        std::to_string(it->second->nType) + "|" +
                        std::to_string(it->second->nPrecision));
    // The positions are in data-type order, the driver's rows in its own: compare as sets.
    std::sort(aExpected.begin(), aExpected.end());
    // Both sides are sorted vectors, so a type listed twice by the driver must also be read twice.
    std::sort(aRead.begin(), aRead.end());
    EXPECT_EQ(aRead, aExpected);

    // A new primary key gets the driver's first integer type.
    const dared::TOTypeInfoSP pKey = dared::GetPrimaryKeyTypeInfo(aTypes);
    // Asserted, not just expected, since the next line dereferences it.
    ASSERT_TRUE(pKey);
    EXPECT_EQ(pKey->nType, qdbc::DataType::INTEGER);
}
