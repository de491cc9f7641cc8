// The bridge against real JDBC engines from Debian (HSQLDB 1.8, H2), reached through the office's
// driver manager, compared with the plain Java client on the same database in the same run.

#include "javatest.hxx"

#include <javaprobe/javaprobe.h>
#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/io/BufferSizeExceededException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XArray.hxx>
#include <com/tav/quor/qdbc/XBlob.hxx>
#include <com/tav/quor/qdbc/XClob.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XGeneratedResultSet.hxx>
#include <com/tav/quor/qdbc/XOutParameters.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedBatchExecution.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XMultipleResults.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <com/tav/quor/util/XCancellable.hxx>
#include <cppo/implbase.hxx>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;
using jdbctest::utf8;

namespace
{

// One row of the parameter table; every TEST_P in this document runs once per row. The name is
// more than a label: tests compare it with "h2" or "hsqldb18" to choose what they expect, so
// renaming an engine silently sends it down the other branch. The members are plain pointers, so
// the texts behind them must live as long as the test program.
struct Engine
{
    const char* pName;
    const char* pDriver;
    const char* pUrl;
};

// GoogleTest finds this function by argument-dependent lookup when it prints a test's parameter,
// so it has to stay in the namespace of Engine. Without it a failure would show the struct as raw
// bytes instead of the engine's name.
void PrintTo(const Engine& rEngine, std::ostream* pStream)
{
    *pStream << rEngine.pName;
}

// Both URLs name in-memory databases, which live inside the Java machine of this process, so a
// second connection to the same URL sees the same tables. DB_CLOSE_DELAY=-1 makes H2 keep its
// database when the last connection closes. Tables therefore outlive the test that made them,
// which is why the tests use table names of their own, or drop a table before making it again.
// Take a fresh name for a new test.
const Engine ENGINES[] = {
    {"hsqldb18", jdbctest::HSQLDB_DRIVER, "jdbc:hsqldb:mem:bridge"},
    {"h2", jdbctest::H2_DRIVER, "jdbc:h2:mem:bridge;DB_CLOSE_DELAY=-1"},
};

// Literals and peer answers are UTF-8 in std::string, while the office interfaces take UTF-16, so
// text built at run time passes through here on its way to the bridge; utf8() is the way back.
rtl::OUString ou(const std::string& s)
{
    return rtl::OUString::fromUtf8(s);
}

/** The result of the query on a cursor of that type (1003 forward only, 1004 scrolling). */
orv::Reference<qdbc::XResultSet> queryOfType(const orv::Reference<qdbc::XConnection>& xConnection,
                                             sal_Int32 nType, const rtl::OUString& rSql)
{
    // The cursor type has to be set before the first execution, because the Java statement is made
    // then with the type the property holds at that moment. The statement is just a local here:
    // callers keep nothing but the result set and work on with that.
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    orv::Reference<beans::XPropertySet>(xStatement, orv::QUERY_THROW)
        ->setPropertyValue(u"ResultSetType", orv::Any(nType));
    return xStatement->executeQuery(rSql);
}

std::string hex(const orv::Sequence<sal_Int8>& a)
{
    // sal_Int8 is signed, so a byte of -1 passed straight to %x would be widened to ffffffff.
    // Going through unsigned char first keeps two digits for each byte: {0, -1, 16} becomes
    // "00ff10". The buffer holds those two digits and the closing null.
    std::string s;
    char aBuffer[3];
    for (sal_Int8 b : a)
    {
        std::snprintf(aBuffer, sizeof aBuffer, "%02x", unsigned(static_cast<unsigned char>(b)));
        s += aBuffer;
    }
    return s;
}

/** The same form as JdbcPeer.dumpResult, read through the bridge. */
std::string dumpResult(const orv::Reference<qdbc::XResultSet>& xResult)
{
    // The text starts with one header line of label:type pairs, then has one line for each row,
    // with "|" between columns. A single INTEGER column ID holding 1 gives "ID:4\n1\n". Several
    // tests cut the header off by its length or at the first line break, so a change of this form
    // has to be made there and in the Java peer as well.
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
    orv::Reference<qdbc::XResultSetMetaData> xMeta =
        orv::Reference<qdbc::XResultSetMetaDataSupplier>(xResult, orv::QUERY_THROW)->getMetaData();
    const sal_Int32 n = xMeta->getColumnCount();
    std::string out;
    for (sal_Int32 i = 1; i <= n; ++i)
        out += (i > 1 ? "|" : "") + utf8(xMeta->getColumnLabel(i)) + ":" +
               std::to_string(xMeta->getColumnType(i));
    out += '\n';
    char aBuffer[64];
    while (xResult->next())
    {
        for (sal_Int32 i = 1; i <= n; ++i)
        {
            std::string v;
            // The getter is chosen by the column's type, so one dump exercises the typed getters
            // and not just getString. Types not listed, such as decimals and character columns,
            // fall to the default and are read as text.
            switch (xMeta->getColumnType(i))
            {
            case qdbc::DataType::INTEGER:
            case qdbc::DataType::SMALLINT:
            case qdbc::DataType::TINYINT:
                v = std::to_string(xRow->getInt(i));
                break;
            case qdbc::DataType::BIGINT:
                v = std::to_string(xRow->getLong(i));
                break;
            case qdbc::DataType::DOUBLE:
            case qdbc::DataType::FLOAT:
            case qdbc::DataType::REAL:
            {
                double d = xRow->getDouble(i);
                // Floating-point values are written as the hex digits of their 64 bits, so two
                // values that differ in the last bit cannot look equal through rounding in a
                // decimal text. 0.5 is written as 3fe0000000000000. memcpy is the well-defined way
                // to look at the bits of a double.
                std::uint64_t bits;
                std::memcpy(&bits, &d, sizeof bits);
                std::snprintf(aBuffer, sizeof aBuffer, "%" PRIx64, bits);
                v = aBuffer;
                break;
            }
            case qdbc::DataType::BOOLEAN:
            case qdbc::DataType::BIT:
                v = xRow->getBoolean(i) ? "true" : "false";
                break;
            case qdbc::DataType::DATE:
            {
                util::Date d = xRow->getDate(i);
                std::snprintf(aBuffer, sizeof aBuffer, "%04d-%02d-%02d", int(d.Year), int(d.Month),
                              int(d.Day));
                v = aBuffer;
                break;
            }
            case qdbc::DataType::TIME:
            {
                util::Time t = xRow->getTime(i);
                std::snprintf(aBuffer, sizeof aBuffer, "%02d:%02d:%02d", int(t.Hours),
                              int(t.Minutes), int(t.Seconds));
                v = aBuffer;
                break;
            }
            case qdbc::DataType::TIMESTAMP:
            {
                util::DateTime t = xRow->getTimestamp(i);
                // The fraction is in hundredths of a second and takes two digits: DateTime(10, 9,
                // 8, 7, 5, 3, 2009), whose arguments run from the hundredths up to the year, is
                // written "2009-03-05 07:08:09.10". The padding matters, because the text is
                // compared character by character with the peer's.
                std::snprintf(aBuffer, sizeof aBuffer, "%04d-%02d-%02d %02d:%02d:%02d.%02d",
                              int(t.Year), int(t.Month), int(t.Day), int(t.Hours), int(t.Minutes),
                              int(t.Seconds), int(t.HundredthSeconds));
                v = aBuffer;
                break;
            }
            case qdbc::DataType::BINARY:
            case qdbc::DataType::VARBINARY:
            case qdbc::DataType::LONGVARBINARY:
                v = hex(xRow->getBytes(i));
                break;
            default:
                v = utf8(xRow->getString(i));
            }
            // wasNull speaks of the value read last, so it must be asked after the getter above
            // and before the next one. A NULL number has been read as 0 by then; v is dropped and
            // "NULL" written, which keeps a NULL apart from a stored 0 or an empty text.
            out += (i > 1 ? "|" : "") + (xRow->wasNull() ? std::string("NULL") : v);
        }
        out += '\n';
    }
    // The dump uses the result up: its rows have been walked to the end and it is closed here, so
    // a caller cannot read from it afterwards.
    orv::Reference<qdbc::XCloseable>(xResult, orv::QUERY_THROW)->close();
    return out;
}

std::string bridgeDump(const orv::Reference<qdbc::XConnection>& xConnection, const std::string& sql)
{
    // Each call takes a statement of its own, so a dump does not disturb a result that another
    // statement of the same connection still has open.
    return dumpResult(xConnection->createStatement()->executeQuery(ou(sql)));
}

/** An input stream over fixed bytes, as the office hands one to a statement. */
class BytesStream : public cppo::WeakImplHelper<com::tav::quor::io::XInputStream>
{
public:
    explicit BytesStream(std::vector<sal_Int8> aBytes) : m_aBytes(std::move(aBytes)) {}
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& aData, sal_Int32 nBytesToRead) override
    {
        // A read gives at most what is left and shrinks the sequence to that, so its length is the
        // number of bytes read. Ten bytes asked for 100 give a sequence of 10 and return 10; the
        // next call returns 0, which is how the end is told.
        sal_Int32 n = std::min<sal_Int32>(nBytesToRead, sal_Int32(m_aBytes.size() - m_nPos));
        aData.realloc(n);
        std::copy_n(m_aBytes.begin() + m_nPos, n, aData.getArray());
        m_nPos += n;
        return n;
    }
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& aData, sal_Int32 nMax) override
    {
        return readBytes(aData, nMax);
    }
    void skipBytes(sal_Int32 n) override { m_nPos = std::min(m_aBytes.size(), m_nPos + n); }
    sal_Int32 available() override { return sal_Int32(m_aBytes.size() - m_nPos); }
    void closeInput() override {}

private:
    std::vector<sal_Int8> m_aBytes;
    // The index of the next byte to give, from 0 up to the size. Reads and skips both stop at the
    // size, which the unsigned subtractions above rely on: a position past the end would wrap
    // round to a huge count.
    std::size_t m_nPos = 0;
};

// The fixture gives each test a running Java machine, a new office context with the bridge's
// library in it and a driver manager from that context. The databases are not part of that: they
// belong to the Java machine and stay from test to test.
class EngineTest : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        // prepareJava answers with what is missing, and an empty answer means that Java is ready.
        // The fatal assertion ends SetUp, and GoogleTest then leaves out the test body but still
        // calls TearDown, so the context may never have been made when that runs.
        std::string sMissing = jdbctest::prepareJava();
        ASSERT_EQ(sMissing, "");
        office::OfficeSetup setup;
        // The bridge is added as one more component library of the office, so that the driver
        // manager created below can find it by URL like any other driver.
        setup.components.push_back(rtl::OUString(u"libjdbcdrv.so"));
        m_xContext = office::createOfficeContext(setup);
        orv::Reference<lang::XMultiServiceFactory> xFactory(m_xContext->getServiceManager(),
                                                            orv::QUERY_THROW);
        m_xManager.set(xFactory->createInstance(u"com.tav.quor.qdbc.DriverManager"),
                       orv::QUERY_THROW);
    }
    void TearDown() override
    {
        // The manager came from the context, so its reference is let go before the context is
        // disposed. The check that follows covers a SetUp that stopped before it made a context.
        m_xManager.clear();
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    }

    // The order is part of the contract: class, class path, user, password. driverManagerDriver
    // starts at index 2 to leave out the first two, and other tests append settings behind the
    // fourth. A value put in front or between would shift those slices.
    orv::Sequence<beans::PropertyValue> info(const std::string& sDriverClass,
                                             const std::string& sClassPath = std::string())
    {
        beans::PropertyValue aClass;
        aClass.Name = u"JavaDriverClass";
        aClass.Value <<= ou(sDriverClass);
        beans::PropertyValue aPath;
        aPath.Name = u"JavaDriverClassPath";
        aPath.Value <<= ou(sClassPath);
        beans::PropertyValue aUser;
        aUser.Name = u"user";
        aUser.Value <<= rtl::OUString(u"sa");
        beans::PropertyValue aPassword;
        aPassword.Name = u"password";
        aPassword.Value <<= rtl::OUString();
        return {aClass, aPath, aUser, aPassword};
    }
    orv::Reference<qdbc::XConnection> connect()
    {
        orv::Reference<qdbc::XConnection> x =
            m_xManager->getConnectionWithInfo(ou(GetParam().pUrl), info(GetParam().pDriver));
        // A function that returns a value cannot use the ASSERT macros, which return without one.
        // The check here just records the failure, so callers assert on the returned reference
        // again before they use it.
        EXPECT_TRUE(x.is());
        return x;
    }
    // These bodies stand apart from their TEST_P so that the test can wrap the whole call in one
    // try block and report the Message of an office exception. Otherwise the failure would name
    // just the exception's type, if that much.
    void typedRows();
    void largeObjects();
    void updatableCursor();
    void rowsInBlocks();
    void namedParameters();
    void driverManagerDriver();
    void ignoreCurrency();
    // Runs one method of the Java peer with this engine's driver and URL and gives back its text.
    // The third argument is mostly the SQL to run, but the method decides: "metadata" takes a
    // table name pattern there.
    std::string peer(const char* pMethod, const std::string& sql)
    {
        return jdbctest::callPeer(pMethod, {GetParam().pDriver, GetParam().pUrl, sql});
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<qdbc::XDriverManager> m_xManager;
};

TEST_P(EngineTest, TypedRowsMatchThePlainClient)
{
    try
    {
        typedRows();
    }
    catch (const orv::Exception& e)
    {
        FAIL() << utf8(e.Message);
    }
}

// Writes three rows, the first with the typed setters, the second with NULLs behind the key and
// the third with setObject, then compares the bridge's dump of them with the peer's.
void EngineTest::typedRows()
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    xStatement->executeUpdate(
        u"CREATE TABLE ALLTYPES (ID INTEGER PRIMARY KEY, BIG BIGINT, SMALL SMALLINT, "
        u"DBL DOUBLE, DEC DECIMAL(10,2), TXT VARCHAR(40), FIX CHAR(5), FLAG BOOLEAN, "
        u"DY DATE, CLOCK TIME, STAMP TIMESTAMP, BIN VARBINARY(8))");
    orv::Reference<qdbc::XPreparedStatement> xInsert = xConnection->prepareStatement(
        u"INSERT INTO ALLTYPES VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    orv::Reference<qdbc::XParameters> xParameters(xInsert, orv::QUERY_THROW);

    xParameters->setInt(1, 1);
    // The value is 9007199254740993. A path that went through a double anywhere would give
    // 9007199254740992 instead, so this one digit shows that 64-bit integers stay integers both on
    // the way in and on the way out.
    xParameters->setLong(2, (sal_Int64(1) << 53) + 1); // not representable as a double
    xParameters->setShort(3, -32768);
    xParameters->setDouble(4, 0.1);
    // A text is bound to the DECIMAL column, and the engine turns it into a number. The next text
    // mixes Latin-1 letters, Japanese and a character outside the basic plane, which takes two
    // UTF-16 units, so a conversion that works unit by unit or byte by byte would damage it.
    xParameters->setString(5, u"12.34");
    xParameters->setString(6, u"Gr\u00fc\u00dfe \u65e5\u672c \U0001F600");
    // Two letters go into a CHAR(5) column. Whether they come back padded to five is the engine's
    // matter, so the test states no expected text of its own and relies on the comparison with the
    // peer.
    xParameters->setString(7, u"ab");
    xParameters->setBoolean(8, true);
    xParameters->setDate(9, util::Date(29, 2, 2024));
    // Time and DateTime take their parts from the smallest up: this is 23:59:58 with no
    // hundredths, and the next line is 2009-03-05 07:08:09.10. Date takes day, month, year in the
    // same spirit, above with a leap day.
    xParameters->setTime(10, util::Time(0, 58, 59, 23));
    xParameters->setTimestamp(11, util::DateTime(10, 9, 8, 7, 5, 3, 2009));
    xParameters->setBytes(12, {0, -1, 16});
    EXPECT_EQ(xInsert->executeUpdate(), 1);

    xParameters->clearParameters();
    xParameters->setInt(1, 2);
    // Every NULL is bound as VARCHAR whatever the column holds, so numbers, dates and binary
    // columns have to accept a NULL of a foreign type. The key is set separately because it may
    // not be NULL.
    for (sal_Int32 i = 2; i <= 12; ++i)
        xParameters->setNull(i, qdbc::DataType::VARCHAR);
    EXPECT_EQ(xInsert->executeUpdate(), 1);

    // No clearParameters this time: all twelve markers are set again, so nothing of the second
    // row's NULLs is left. setObject has no type argument and must pick the Java setter by what
    // the Any holds, here among others the largest 64-bit integer, an int bound for a SMALLINT,
    // midnight and the first instant of 1970.
    xParameters->setInt(1, 3);
    xParameters->setObject(2, orv::Any(SAL_MAX_INT64));
    xParameters->setObject(3, orv::Any(sal_Int32(32767)));
    xParameters->setObject(4, orv::Any(-1.5e300));
    xParameters->setObject(5, orv::Any(rtl::OUString(u"-0.01")));
    xParameters->setObject(6, orv::Any(rtl::OUString()));
    xParameters->setObject(7, orv::Any(rtl::OUString(u"abcde")));
    xParameters->setObject(8, orv::Any(false));
    xParameters->setObject(9, orv::Any(util::Date(30, 12, 1899)));
    xParameters->setObject(10, orv::Any(util::Time(0, 0, 0, 0)));
    xParameters->setObject(11, orv::Any(util::DateTime(0, 0, 0, 0, 1, 1, 1970)));
    xParameters->setObject(12, orv::Any(orv::Sequence<sal_Int8>()));
    EXPECT_EQ(xInsert->executeUpdate(), 1);

    const std::string sql = "SELECT * FROM ALLTYPES ORDER BY ID";
    std::string sBridge = bridgeDump(xConnection, sql);
    std::string sPeer = peer("dump", sql);
    // Equality alone would also hold if both sides lost the same rows or both dumps were empty.
    // That is why the number of lines and the complete second row are checked on the bridge's text
    // by themselves.
    EXPECT_EQ(sBridge, sPeer);
    // Four lines: the header and three rows, the second all NULL but its key.
    EXPECT_EQ(std::count(sBridge.begin(), sBridge.end(), '\n'), 4) << sBridge;
    EXPECT_NE(sBridge.find("\n2|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL\n"),
              std::string::npos)
        << sBridge;
}

TEST_P(EngineTest, DecimalsComeThroughWithTheirExactDigits)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(
        u"CREATE TABLE DECS (ID INTEGER, D DECIMAL(20,8), N NUMERIC(30,0))");
    orv::Reference<qdbc::XPreparedStatement> xInsert =
        xConnection->prepareStatement(u"INSERT INTO DECS VALUES (?, ?, ?)");
    orv::Reference<qdbc::XParameters> xParameters(xInsert, orv::QUERY_THROW);
    // Each case becomes one row, its decimal bound with the case's own scale and its numeric with
    // scale 0. The third case shows the rounding and trimming: " 2.345 " with scale 2 is stored as
    // 2.35, which the database is asked for below.
    const struct
    {
        const char* what;
        orv::Any aDecimal;
        sal_Int32 nScale;
        orv::Any aNumeric;
    } aCases[] = {
        {"a decimal comma; more digits than a double holds", orv::Any(rtl::OUString(u"1,5")), 8,
         orv::Any(rtl::OUString(u"123456789012345678901234567890"))},
        {"a double as written, not its binary expansion", orv::Any(0.1), -1,
         orv::Any(SAL_MAX_INT64)},
        {"rounded to the scale given", orv::Any(rtl::OUString(u" 2.345 ")), 2,
         orv::Any(sal_Int32(-7))},
        {"an empty text is 0", orv::Any(rtl::OUString()), 8, orv::Any(sal_Int16(12))},
    };
    sal_Int32 nId = 0;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        // The ids count from 1 in the order of the cases, and the expected ids of the conditions
        // further down are these positions. A case put in anywhere but at the end moves all ids
        // behind it.
        xParameters->setInt(1, ++nId);
        xParameters->setObjectWithInfo(2, c.aDecimal, qdbc::DataType::DECIMAL, c.nScale);
        xParameters->setObjectWithInfo(3, c.aNumeric, qdbc::DataType::NUMERIC, 0);
        EXPECT_EQ(xInsert->executeUpdate(), 1);
    }
    // This takes nId to 5, but the text with two points is refused while it is being bound, so no
    // insert is executed and id 5 is still free for the literal row that follows.
    xParameters->setInt(1, ++nId);
    EXPECT_THROW(xParameters->setObjectWithInfo(2, orv::Any(rtl::OUString(u"1.2.3")),
                                                qdbc::DataType::DECIMAL, 2),
                 qdbc::SQLException);
    // Values small and large enough for Java to write them with an exponent.
    xConnection->createStatement()->executeUpdate(
        u"INSERT INTO DECS VALUES (5, 0.00000001, 100000000000000000000)");
    xConnection->createStatement()->executeUpdate(u"INSERT INTO DECS VALUES (6, -0.0000012, 0)");

    // Compared as numbers by the database itself.
    for (const auto& [pCondition, nExpected] : {std::pair{"D = 1.5", 1},
                                                {"D = 0.1", 2},
                                                {"D = 2.35", 3},
                                                {"D = 0", 4},
                                                {"N = 123456789012345678901234567890", 1},
                                                {"N = 9223372036854775807", 2},
                                                {"N = -7", 3},
                                                {"N = 12", 4}})
    {
        SCOPED_TRACE(pCondition);
        // The dump must be the header and exactly one id. "D = 0" tests the small values too: rows
        // 5 and 6 hold 0.00000001 and -0.0000012, and if their digits were lost on the way in they
        // would be 0 and would turn up here beside row 4.
        EXPECT_EQ(bridgeDump(xConnection, std::string("SELECT ID FROM DECS WHERE ") + pCondition),
                  "ID:4\n" + std::to_string(nExpected) + "\n");
    }
    // Texts and objects have the plain digits getBigDecimal has.
    const std::string sql = "SELECT D, N FROM DECS ORDER BY ID";
    const std::string sPeer = peer("decimals", sql);
    // The peer's text is checked first. If it held "1E-8" as well, the comparisons below would
    // pass with exponents on both sides and prove nothing about plain digits.
    EXPECT_NE(sPeer.find("0.00000001|100000000000000000000\n"), std::string::npos) << sPeer;
    orv::Reference<qdbc::XResultSet> xResult =
        xConnection->createStatement()->executeQuery(ou(sql));
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
    std::string sTexts, sObjects;
    while (xResult->next())
        for (sal_Int32 i = 1; i <= 2; ++i)
        {
            sTexts += utf8(xRow->getString(i)) + (i == 1 ? "|" : "\n");
            rtl::OUString aObject;
            // The extraction succeeds just when the Any holds a string, so this also fixes the
            // type in which decimals come out of getObject: text with all its digits, not a double
            // that would round the thirty-digit number.
            EXPECT_TRUE(xRow->getObject(i, nullptr) >>= aObject);
            sObjects += utf8(aObject) + (i == 1 ? "|" : "\n");
        }
    EXPECT_EQ(sTexts, sPeer);
    EXPECT_EQ(sObjects, sPeer);
}

TEST_P(EngineTest, ObjectsComeWithTheTypesOfTheirColumns)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(
        u"CREATE TABLE OBJS (I INTEGER, B BIGINT, D DOUBLE, T VARCHAR(10), F BOOLEAN, "
        u"DY DATE, TS TIMESTAMP, N INTEGER, S SMALLINT, TI TINYINT, R REAL, DC DECIMAL(12, 9))");
    // One row with a value for each column but N. 8000000000 does not fit 32 bits, so B shows
    // whether a BIGINT is cut; the decimal has nine places, which makes its last zero part of the
    // expected text.
    xConnection->createStatement()->executeUpdate(
        u"INSERT INTO OBJS VALUES (7, 8000000000, 2.5, 'x', TRUE, '2024-02-29', "
        u"'2009-03-05 07:08:09.10', NULL, -300, 12, 0.5, 0.000000010)");
    orv::Reference<qdbc::XResultSet> xResult =
        xConnection->createStatement()->executeQuery(u"SELECT * FROM OBJS");
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
    ASSERT_TRUE(xResult->next());
    EXPECT_EQ(xRow->getObject(1, nullptr), orv::Any(sal_Int32(7)));
    EXPECT_EQ(xRow->getObject(2, nullptr), orv::Any(sal_Int64(8000000000)));
    EXPECT_EQ(xRow->getObject(3, nullptr), orv::Any(2.5));
    EXPECT_EQ(xRow->getObject(4, nullptr), orv::Any(rtl::OUString(u"x")));
    EXPECT_EQ(xRow->getObject(5, nullptr), orv::Any(true));
    EXPECT_EQ(xRow->getObject(6, nullptr), orv::Any(util::Date(29, 2, 2024)));
    EXPECT_EQ(xRow->getObject(7, nullptr), orv::Any(util::DateTime(10, 9, 8, 7, 5, 3, 2009)));
    // A NULL is an Any without a value, not an Any holding 0, and wasNull has to agree right after
    // it.
    EXPECT_FALSE(xRow->getObject(8, nullptr).hasValue());
    EXPECT_TRUE(xRow->wasNull());
    // Short, Byte and Float (or Integer and Double, as the engine holds them) by their values.
    EXPECT_EQ(xRow->getObject(9, nullptr), orv::Any(sal_Int32(-300)));
    EXPECT_EQ(xRow->getObject(10, nullptr), orv::Any(sal_Int32(12)));
    EXPECT_EQ(xRow->getObject(11, nullptr), orv::Any(0.5));
    // The column keeps nine decimal places, so the trailing zero belongs to the value. Java's own
    // BigDecimal text would use an exponent for so small a number; the expected text has none.
    EXPECT_EQ(xRow->getObject(12, nullptr), orv::Any(rtl::OUString(u"0.000000010")));
    // Column numbers start at 1, and TS is the seventh column of the table.
    EXPECT_EQ(orv::Reference<qdbc::XColumnLocate>(xResult, orv::QUERY_THROW)->findColumn(u"TS"), 7);
    EXPECT_FALSE(xResult->next());
}

TEST_P(EngineTest, ErrorsMatchThePlainClient)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(u"CREATE TABLE E (ID INTEGER PRIMARY KEY)");
    xConnection->createStatement()->executeUpdate(u"INSERT INTO E VALUES (1)");
    for (const char* sql : {"SELEC 1", "SELECT * FROM NO_SUCH_TABLE", "INSERT INTO E VALUES (1)",
                            "INSERT INTO E VALUES ('not a number')"})
    {
        SCOPED_TRACE(sql);
        // The marker stays if no exception arrives, and the check after the catch then fails with
        // a plain message. On an error it is replaced by state, code and message joined with "|",
        // the form in which the peer's "error" method answers.
        std::string sBridge = "none";
        try
        {
            xConnection->createStatement()->execute(ou(sql));
        }
        catch (const qdbc::SQLException& e)
        {
            sBridge = utf8(e.SQLState) + "|" + std::to_string(e.ErrorCode) + "|" + utf8(e.Message);
            EXPECT_TRUE(e.Context.is());
        }
        EXPECT_NE(sBridge, "none");
        // The peer runs the same statement itself and fails in the same way. That works for the
        // inserts too: the key 1 is already taken and the text is no number, so neither side
        // changes the table and the order of the two runs does not matter.
        EXPECT_EQ(sBridge, peer("error", sql));
    }
    // The connection is still usable after the errors.
    EXPECT_EQ(bridgeDump(xConnection, "SELECT ID FROM E"), "ID:4\n1\n");
}

TEST_P(EngineTest, PreparedQueriesBatchesAndTransactions)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(u"CREATE TABLE P (ID INTEGER, NAME VARCHAR(20))");
    orv::Reference<qdbc::XPreparedStatement> xInsert =
        xConnection->prepareStatement(u"INSERT INTO P VALUES (?, ?)");
    orv::Reference<qdbc::XParameters> xParameters(xInsert, orv::QUERY_THROW);
    orv::Reference<qdbc::XPreparedBatchExecution> xBatch(xInsert, orv::QUERY_THROW);
    for (sal_Int32 i = 1; i <= 3; ++i)
    {
        xParameters->setInt(1, i);
        xParameters->setString(2, ou("n" + std::to_string(i)));
        // addBatch takes the parameter values as they are at this moment, so both markers are set
        // anew before each call. executeBatch then sends all three rows and answers with one count
        // for each, in the order they were added.
        xBatch->addBatch();
    }
    orv::Sequence<sal_Int32> aCounts = xBatch->executeBatch();
    ASSERT_EQ(aCounts.getLength(), 3);
    for (sal_Int32 n : aCounts)
        EXPECT_EQ(n, 1);

    orv::Reference<qdbc::XPreparedStatement> xSelect =
        xConnection->prepareStatement(u"SELECT NAME FROM P WHERE ID = ?");
    orv::Reference<qdbc::XParameters>(xSelect, orv::QUERY_THROW)->setInt(1, 2);
    orv::Reference<qdbc::XResultSet> xResult = xSelect->executeQuery();
    ASSERT_TRUE(xResult->next());
    EXPECT_EQ(utf8(orv::Reference<qdbc::XRow>(xResult, orv::QUERY_THROW)->getString(1)), "n2");
    EXPECT_FALSE(xResult->next());
    // The result set has to name the very statement object the caller holds, not the Java
    // statement or a new wrapper. Both sides are compared as XInterface, since references to
    // different interfaces of one object need not be equal pointers.
    EXPECT_EQ(xResult->getStatement(), orv::Reference<orv::XInterface>(xSelect, orv::QUERY));

    // With automatic commits off, the DELETE stays open until the rollback takes it back, so the
    // count below finds the three rows again. If the setting did not reach Java, the DELETE would
    // be final at once and the count 0.
    xConnection->setAutoCommit(false);
    EXPECT_FALSE(xConnection->getAutoCommit());
    xConnection->createStatement()->executeUpdate(u"DELETE FROM P");
    xConnection->rollback();
    orv::Reference<qdbc::XResultSet> xCount =
        xConnection->createStatement()->executeQuery(u"SELECT COUNT(*) FROM P");
    ASSERT_TRUE(xCount->next());
    EXPECT_EQ(orv::Reference<qdbc::XRow>(xCount, orv::QUERY_THROW)->getInt(1), 3);
    // Automatic commits are switched on again, so that no transaction is left open when the
    // connection is closed below.
    xConnection->setAutoCommit(true);

    EXPECT_FALSE(xConnection->isClosed());
    // After the close, isClosed still answers while other calls raise DisposedException. The
    // prepared statement made earlier was never closed by the test; it must fail the same way
    // because the connection closes its statements.
    orv::Reference<qdbc::XCloseable>(xConnection, orv::QUERY_THROW)->close();
    EXPECT_TRUE(xConnection->isClosed());
    EXPECT_THROW(xConnection->createStatement(), lang::DisposedException);
    // The statements went with the connection.
    EXPECT_THROW(xSelect->executeQuery(), lang::DisposedException);
}

TEST_P(EngineTest, MetadataMatchesThePlainClient)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(
        u"CREATE TABLE META_A (ID INTEGER PRIMARY KEY, NAME VARCHAR(30) NOT NULL, V DOUBLE)");
    xConnection->createStatement()->executeUpdate(u"CREATE TABLE META_B (K BIGINT)");
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    ASSERT_TRUE(xMeta.is());
    EXPECT_EQ(xConnection->getMetaData(), xMeta);
    // The pieces are joined in exactly the order in which the peer's "metadata" method writes
    // them: three result sets, then one line of single answers. A question added here has to be
    // added there in the same place.
    std::string sBridge =
        dumpResult(xMeta->getTables(orv::Any(), u"%", u"META%", {u"TABLE"})) +
        dumpResult(xMeta->getColumns(orv::Any(), u"%", u"META%", u"%")) +
        dumpResult(xMeta->getPrimaryKeys(orv::Any(), u"%", u"META%")) +
        utf8(xMeta->getDatabaseProductName()) + "|" + utf8(xMeta->getIdentifierQuoteString()) +
        "|" + (xMeta->supportsTransactions() ? "true" : "false") + "|" +
        std::to_string(xMeta->getMaxColumnNameLength()) + "|" +
        (xMeta->supportsResultSetType(1003) ? "true" : "false") + "|" +
        (xMeta->supportsConvert(qdbc::DataType::INTEGER, qdbc::DataType::VARCHAR) ? "true"
                                                                                  : "false") +
        "\n";
    EXPECT_EQ(sBridge, peer("metadata", "META%"));
    // The comparison would also pass if both sides found no tables, so the names of the two tables
    // made above are looked for in the text.
    EXPECT_NE(sBridge.find("META_A"), std::string::npos);
    EXPECT_NE(sBridge.find("META_B"), std::string::npos);
    // A schema pattern starting with "%" goes to Java as null, any other as its text (the empty
    // one too); whatever the engine makes of them, the answers are Java's own.
    struct Schema
    {
        // What the bridge is given, and what the peer is told to hand to Java directly. "<null>"
        // is the peer's way to write a null schema, as a null cannot travel in its list of texts.
        const char16_t* pOurs;
        const char* pJava;
    };
    for (const Schema& c : {Schema{u"%", "<null>"}, Schema{u"%X", "<null>"}, Schema{u"", ""},
                            Schema{u"PUBLIC", "PUBLIC"}, Schema{u"NOPE", "NOPE"}})
        EXPECT_EQ(
            dumpResult(xMeta->getTables(orv::Any(), c.pOurs, u"META%", {})),
            jdbctest::callPeer("tables", {GetParam().pDriver, GetParam().pUrl, c.pJava, "META%"}))
            << c.pJava;
    // Privileges come from the bridge's own answer unless the driver's are asked for.
    EXPECT_TRUE(xMeta->getTablePrivileges(orv::Any(), u"%", u"META%").is());
    EXPECT_EQ(utf8(xMeta->getURL()), GetParam().pUrl);
    EXPECT_EQ(xMeta->getConnection(), xConnection);
}

TEST_P(EngineTest, LargeObjectsAndStreamsReadWhatWasStored)
{
    try
    {
        largeObjects();
    }
    catch (const orv::Exception& e)
    {
        FAIL() << utf8(e.Message);
    }
}

void EngineTest::largeObjects()
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    // The engines differ in two ways here: H2 gets real BLOB and CLOB columns where HSQLDB gets
    // its long binary and character types, and H2 refuses to search in them. The getters for large
    // objects have to work on both kinds of column.
    const bool bH2 = std::strcmp(GetParam().pName, "h2") == 0;
    xConnection->createStatement()->executeUpdate(
        bH2 ? u"CREATE TABLE L (ID INTEGER, B BLOB, C CLOB)"
            : u"CREATE TABLE L (ID INTEGER, B LONGVARBINARY, C LONGVARCHAR)");
    orv::Sequence<sal_Int8> aBytes(10240);
    // The bytes repeat after 251, a prime, so no chunk size used below falls in step with the
    // pattern. A chunk that is lost, doubled or moved changes the bytes: the one starting at 4096
    // begins with 80, not with 0. Remainders above 127 wrap to negative values in sal_Int8 and so
    // test the sign as well.
    for (sal_Int32 i = 0; i < aBytes.getLength(); ++i)
        aBytes.getArray()[i] = sal_Int8(i % 251);
    rtl::OUString sText = u"a haystack with a needle in it \u00e9";
    orv::Reference<qdbc::XPreparedStatement> xInsert =
        xConnection->prepareStatement(u"INSERT INTO L VALUES (1, ?, ?)");
    orv::Reference<qdbc::XParameters>(xInsert, orv::QUERY_THROW)->setBytes(1, aBytes);
    orv::Reference<qdbc::XParameters>(xInsert, orv::QUERY_THROW)->setString(2, sText);
    ASSERT_EQ(xInsert->executeUpdate(), 1);

    // The binary column is selected twice, so that the large object of column 1 and the byte
    // stream of column 3 are two separate reads and neither depends on how far the other has gone.
    orv::Reference<qdbc::XResultSet> xResult =
        xConnection->createStatement()->executeQuery(u"SELECT B, C, B FROM L");
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
    ASSERT_TRUE(xResult->next());
    orv::Reference<qdbc::XBlob> xBlob = xRow->getBlob(1);
    ASSERT_TRUE(xBlob.is());
    EXPECT_EQ(xBlob->length(), 10240);
    // Positions in large objects start at 1, so byte 1 is index 0. The three bytes from 10238 are
    // the last of the 10240, with the values 197, 198 and 199; a count that started at 0 would run
    // over the end.
    EXPECT_EQ(xBlob->getBytes(1, 3), (orv::Sequence<sal_Int8>{0, 1, 2}));
    EXPECT_EQ(xBlob->getBytes(10238, 3),
              (orv::Sequence<sal_Int8>{sal_Int8(10237 % 251), sal_Int8(10238 % 251),
                                       sal_Int8(10239 % 251)}));
    if (bH2)
    {
        // H2 has no LOB search: its refusal arrives as an SQL error with its state.
        try
        {
            xBlob->position({5, 6, 7}, 1);
            ADD_FAILURE() << "H2 searched a LOB";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_EQ(utf8(e.SQLState), "HYC00"); // optional feature not implemented
            EXPECT_EQ(e.Context, orv::Reference<orv::XInterface>(xBlob, orv::QUERY));
        }
    }
    else
    {
        // The bytes 5, 6, 7 first stand at index 5, which is position 6 when counted from 1. They
        // occur again 251 bytes later, so the first place must be the one reported.
        EXPECT_EQ(xBlob->position({5, 6, 7}, 1), 6);
    }
    EXPECT_THROW(xBlob->positionOfBlob(xBlob, 1), qdbc::SQLException);

    // The stream, read in chunks of several sizes, gives the bytes back; its end reads 0.
    for (sal_Int32 nChunk : {1, 7, 4096, 20000})
    {
        SCOPED_TRACE(nChunk);
        orv::Reference<com::tav::quor::io::XInputStream> xStream = xBlob->getBinaryStream();
        ASSERT_TRUE(xStream.is());
        std::vector<sal_Int8> aRead;
        // The buffer is sized once by the caller, and the stream must not change its length, not
        // even on a short last read: with a chunk of 20000 the first call returns 10240 and the
        // sequence still has 20000 elements. What counts is the returned number, so just the first
        // n bytes are taken.
        orv::Sequence<sal_Int8> aBuffer(nChunk);
        for (;;)
        {
            sal_Int32 n = xStream->readBytes(aBuffer, nChunk);
            ASSERT_GE(n, 0);
            ASSERT_LE(n, nChunk);
            if (n == 0)
                break;
            aRead.insert(aRead.end(), aBuffer.begin(), aBuffer.begin() + n);
        }
        EXPECT_EQ(aRead.size(), 10240u);
        EXPECT_TRUE(std::equal(aRead.begin(), aRead.end(), aBytes.begin()));
        EXPECT_EQ(aBuffer.getLength(), nChunk);
        // Asking for three bytes into a sequence of two must be refused instead of writing past
        // its end or cutting the read short in silence. By now the stream is at its end, so the
        // size has to be checked before anything is read.
        orv::Sequence<sal_Int8> aShort(2);
        EXPECT_THROW(xStream->readBytes(aShort, 3),
                     com::tav::quor::io::BufferSizeExceededException);
        xStream->closeInput();
    }

    orv::Reference<qdbc::XClob> xClob = xRow->getClob(2);
    ASSERT_TRUE(xClob.is());
    EXPECT_EQ(xClob->length(), sText.getLength());
    // Character 3 is the "h" after "a ", and eight characters give the whole word. Counted the
    // same way, "needle" below starts at 19.
    EXPECT_EQ(xClob->getSubString(3, 8), rtl::OUString(u"haystack"));
    if (!bH2)
    {
        EXPECT_EQ(xClob->position(u"needle", 1), 19);
    }

    // The character streams give the text as UTF-16 code units, low byte first, at most as
    // many bytes as asked for; odd counts of reads and skips split a unit between two calls.
    std::vector<sal_Int8> aUnits;
    // Builds the byte sequence that the character streams must give: the last letter, U+00E9,
    // becomes e9 00. The text has 32 units, so the streams are 64 bytes long.
    for (sal_Int32 i = 0; i < sText.getLength(); ++i)
    {
        aUnits.push_back(sal_Int8(sText[i] & 0xff));
        aUnits.push_back(sal_Int8(sText[i] >> 8));
    }
    const struct
    {
        const char* what;
        bool bFromClob;
        sal_Int32 nChunk;
        // Call number n skips aSkips[n] bytes and then reads; once the list is used up the calls
        // just read. A zero keeps a place, so {0, 2, 4} reads once before the first real skip.
        std::vector<sal_Int32> aSkips; // bytes skipped before each read, while there are any
    } aReads[] = {
        {"one byte at a time", true, 1, {}},
        {"three bytes at a time", true, 3, {}},
        {"large reads from the column", false, 4096, {}},
        {"odd skips between odd reads", true, 5, {1, 3, 0, 7}},
        {"even skips after an odd read", false, 3, {0, 2, 4}},
        {"a skip past the end", true, 2, {0, 1000000}},
    };
    for (const auto& c : aReads)
    {
        SCOPED_TRACE(c.what);
        orv::Reference<com::tav::quor::io::XInputStream> xChars =
            c.bFromClob ? xClob->getCharacterStream() : xRow->getCharacterStream(2);
        ASSERT_TRUE(xChars.is());
        std::vector<sal_Int8> aRead, aExpected;
        size_t nPos = 0;
        orv::Sequence<sal_Int8> aBuffer;
        for (size_t nCall = 0;; ++nCall)
        {
            if (nCall < c.aSkips.size())
            {
                xChars->skipBytes(c.aSkips[nCall]);
                // nPos follows where the stream should stand, and like the stream it stops at the
                // end. In the last case one read of up to two bytes is followed by a skip of
                // 1000000: nPos becomes 64, the next read must return 0, and the loop ends with
                // the position check below still true.
                nPos = std::min(aUnits.size(), nPos + size_t(c.aSkips[nCall]));
            }
            // The sequence is handed over without a size, unlike the one for the binary stream
            // above, so the character stream has to make room for what it gives.
            const sal_Int32 n = xChars->readBytes(aBuffer, c.nChunk);
            ASSERT_GE(n, 0);
            ASSERT_LE(n, c.nChunk);
            if (n == 0)
                break;
            aRead.insert(aRead.end(), aBuffer.begin(), aBuffer.begin() + n);
            // Limits the copy to the bytes that are left. A stream that gave too many would then
            // fail in the comparison of the two vectors instead of making the test read past the
            // end of aUnits.
            const size_t nTaken = std::min(aUnits.size() - nPos, size_t(n));
            aExpected.insert(aExpected.end(), aUnits.begin() + long(nPos),
                             aUnits.begin() + long(nPos + nTaken));
            nPos += nTaken;
        }
        // A read of 0 ends the loop, whatever the reason. This check tells a stream that gave up
        // early from one that really reached the end of the text.
        EXPECT_EQ(nPos, aUnits.size());
        EXPECT_EQ(aRead, aExpected);
        xChars->closeInput();
    }

    // Stream parameters: one read of up to the length, the bytes actually read are stored; the
    // character stream's bytes are UTF-16 code units, low byte first.
    {
        orv::Reference<qdbc::XPreparedStatement> xStreams =
            xConnection->prepareStatement(u"INSERT INTO L VALUES (2, ?, ?)");
        orv::Reference<qdbc::XParameters> xParameters(xStreams, orv::QUERY_THROW);
        // The stream holds ten bytes but 100 are announced, and the row must store ten, without
        // padding or an error. The new object is owned by the reference made for the argument, so
        // there is nothing to delete here.
        xParameters->setBinaryStream(1, new BytesStream({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 100);
        const rtl::OUString sSent = u"h\u00e9llo \u20ac";
        std::vector<sal_Int8> aUnits;
        for (sal_Int32 i = 0; i < sSent.getLength(); ++i)
        {
            aUnits.push_back(sal_Int8(sSent[i] & 0xff));
            aUnits.push_back(sal_Int8(sSent[i] >> 8));
        }
        // The length counts bytes of the stream, not characters: the seven characters arrive as 14
        // bytes, far below the 1000 announced, and must come back as the same text.
        xParameters->setCharacterStream(2, new BytesStream(aUnits), 1000);
        ASSERT_EQ(xStreams->executeUpdate(), 1);
        orv::Reference<qdbc::XResultSet> xBack =
            xConnection->createStatement()->executeQuery(u"SELECT B, C FROM L WHERE ID = 2");
        orv::Reference<qdbc::XRow> xBackRow(xBack, orv::QUERY_THROW);
        ASSERT_TRUE(xBack->next());
        EXPECT_EQ(xBackRow->getBytes(1), (orv::Sequence<sal_Int8>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        EXPECT_EQ(xBackRow->getString(2), sSent);
    }

    // The first result set is used again after another statement has inserted and read a row, so
    // it must have stayed open on its row in the meantime.
    orv::Reference<com::tav::quor::io::XInputStream> xColumn = xRow->getBinaryStream(3);
    ASSERT_TRUE(xColumn.is());
    xColumn->skipBytes(10000);
    orv::Sequence<sal_Int8> aTail(1000);
    // After 10000 of 10240 bytes are skipped, 240 remain, and that is the answer to a request for
    // 1000. The first of them is the byte at index 10000, with the value 211, so a skip that is
    // one off shows at once.
    EXPECT_EQ(xColumn->readBytes(aTail, 1000), 240);
    EXPECT_EQ(aTail[0], sal_Int8(10000 % 251));
}

TEST_P(EngineTest, StatementPropertiesReachTheJavaStatement)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(u"CREATE TABLE S (ID INTEGER)");
    for (int i = 1; i <= 5; ++i)
        xConnection->createStatement()->executeUpdate(
            ou("INSERT INTO S VALUES (" + std::to_string(i) + ")"));
    // A scrolling cursor: the type is taken when the statement first reaches Java.
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    orv::Reference<beans::XPropertySet> xProps(xStatement, orv::QUERY_THROW);
    EXPECT_EQ(xProps->getPropertyValue(u"ResultSetType"), orv::Any(sal_Int32(1003)));
    // Set before the first execution, the type goes into the Java statement when that is made. The
    // moves that follow need it: last, absolute, previous and relative are not promised on a
    // forward-only cursor.
    xProps->setPropertyValue(u"ResultSetType", orv::Any(sal_Int32(1004)));
    orv::Reference<qdbc::XResultSet> xResult =
        xStatement->executeQuery(u"SELECT ID FROM S ORDER BY ID");
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
    EXPECT_TRUE(xResult->isBeforeFirst());
    ASSERT_TRUE(xResult->last());
    EXPECT_EQ(xRow->getInt(1), 5);
    EXPECT_EQ(xResult->getRow(), 5);
    EXPECT_TRUE(xResult->isLast());
    ASSERT_TRUE(xResult->absolute(2));
    EXPECT_EQ(xRow->getInt(1), 2);
    ASSERT_TRUE(xResult->previous());
    EXPECT_TRUE(xResult->isFirst());
    // Moves are relative to the current row: previous went from row 2 to row 1, and three on from
    // there is row 4. The position is checked by the value as well as by the cursor's own answers.
    ASSERT_TRUE(xResult->relative(3));
    EXPECT_EQ(xRow->getInt(1), 4);
    xResult->afterLast();
    EXPECT_TRUE(xResult->isAfterLast());
    EXPECT_FALSE(xResult->next());

    // A row limit, for a plain and for a prepared statement.
    orv::Reference<qdbc::XPreparedStatement> xPrepared =
        xConnection->prepareStatement(u"SELECT ID FROM S WHERE ID > ? ORDER BY ID");
    for (const orv::Reference<beans::XPropertySet>& x :
         {orv::Reference<beans::XPropertySet>(xConnection->createStatement(), orv::QUERY_THROW),
          orv::Reference<beans::XPropertySet>(xPrepared, orv::QUERY_THROW)})
    {
        // The limit is set on the prepared statement after it was prepared, so it must be handed
        // over at the execution and not just when the Java statement is made. On the plain
        // statement the property is merely read back.
        x->setPropertyValue(u"MaxRows", orv::Any(sal_Int32(2)));
        EXPECT_EQ(x->getPropertyValue(u"MaxRows"), orv::Any(sal_Int32(2)));
    }
    orv::Reference<qdbc::XParameters>(xPrepared, orv::QUERY_THROW)->setInt(1, 1);
    // Rows 2 to 5 match and the limit leaves the first two. The cut removes the five characters of
    // the header "ID:4" and its line break.
    EXPECT_EQ(dumpResult(xPrepared->executeQuery()).substr(5), "2\n3\n");
    EXPECT_THROW(xProps->setPropertyValue(u"NoSuchProperty", orv::Any(true)),
                 beans::UnknownPropertyException);
}

// A result set type set after the statement reached Java is taken by its next execution.
TEST_P(EngineTest, ALaterResultSetTypeMakesTheJavaStatementAgain)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    xStatement->executeUpdate(u"CREATE TABLE LATER (ID INTEGER)");
    xStatement->executeUpdate(u"INSERT INTO LATER VALUES (1)");
    xStatement->executeUpdate(u"INSERT INTO LATER VALUES (2)");
    // HSQLDB's forward-only cursors refuse last(); H2's move there anyway.
    orv::Reference<qdbc::XResultSet> xFirst =
        xStatement->executeQuery(u"SELECT ID FROM LATER ORDER BY ID");
    // Puts the first result on row 1 before the type is changed. The change makes the bridge let
    // go of the Java statement and make another at the next execution, and this older result must
    // still go on to row 2 at the end of the test.
    ASSERT_TRUE(xFirst->next());
    orv::Reference<beans::XPropertySet>(xStatement, orv::QUERY_THROW)
        ->setPropertyValue(u"ResultSetType", orv::Any(sal_Int32(1004)));
    orv::Reference<qdbc::XResultSet> xResult =
        xStatement->executeQuery(u"SELECT ID FROM LATER ORDER BY ID");
    // This is the proof that the new type reached Java: if the old forward-only statement had been
    // used again, HSQLDB would refuse the move.
    ASSERT_TRUE(xResult->last());
    EXPECT_EQ(xResult->getRow(), 2);
    ASSERT_TRUE(xResult->previous());
    EXPECT_EQ(orv::Reference<qdbc::XRow>(xResult, orv::QUERY_THROW)->getInt(1), 1);
    // The result of the statement made before stays readable.
    ASSERT_TRUE(xFirst->next());
    EXPECT_EQ(orv::Reference<qdbc::XRow>(xFirst, orv::QUERY_THROW)->getInt(1), 2);
}

namespace
{
/** The bridge's records in a captured log, without the logger's name. */
std::string bridgeRecords(const std::string& rLog)
{
    const std::string aPrefix = "org.lumivex.qdbc.jdbcBridge: ";
    std::string aRecords;
    std::size_t nStart = 0;
    while (nStart < rLog.size())
    {
        std::size_t nEnd = rLog.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = rLog.size();
        // Lines that do not begin with the bridge's logger name, such as those of other loggers,
        // are dropped; from the others the name is cut off. A last line without a line break is
        // taken as well, since nEnd is then the end of the text.
        if (rLog.compare(nStart, aPrefix.size(), aPrefix) == 0)
            aRecords += rLog.substr(nStart + aPrefix.size(), nEnd - nStart - aPrefix.size()) + "\n";
        nStart = nEnd + 1;
    }
    return aRecords;
}

/** The number after sLead in rText, or -1. */
long numberAfter(const std::string& rText, const std::string& sLead)
{
    const std::size_t n = rText.find(sLead);
    // strtol stops at the first character that is no digit, so "Connection 12: loading" gives 12
    // for the lead "Connection ". No digits after the lead give 0, and a missing lead gives -1;
    // callers therefore check for a number above 0.
    return n == std::string::npos ? -1 : std::strtol(rText.c_str() + n + sLead.size(), nullptr, 10);
}
} // namespace

// Connections, statements and metadata write a record of each operation, under the id of
// their connection or statement; the finer records only where the log lets them through.
TEST_P(EngineTest, EachOperationIsLoggedUnderItsObjectsId)
{
    ::setenv("QUOR_LOG", "debug", 1);
    // GoogleTest collects everything written to stderr from here until GetCapturedStderr,
    // including lines of other loggers, which bridgeRecords removes. The log level comes from the
    // environment of the whole process, so it is taken back after the capture and later tests run
    // without it.
    testing::internal::CaptureStderr();
    std::string sNative;
    sal_Int32 nCount = 0;
    {
        orv::Reference<qdbc::XConnection> xConnection = connect();
        ASSERT_TRUE(xConnection.is());
        orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
        orv::Reference<beans::XPropertySet>(xStatement, orv::QUERY_THROW)
            ->setPropertyValue(u"FetchSize", orv::Any(sal_Int32(7)));
        xStatement->executeUpdate(u"CREATE TABLE LOGGED (ID INTEGER, D DATE, T TIME, X DOUBLE)");
        // The count for a CREATE TABLE is the engine's choice, so it is read from the statement
        // and put into the expected log line instead of being fixed here. The same goes for the
        // driver's form of the query in sNative.
        nCount =
            orv::Reference<qdbc::XMultipleResults>(xStatement, orv::QUERY_THROW)->getUpdateCount();
        orv::Reference<qdbc::XPreparedStatement> xPrepared =
            xConnection->prepareStatement(u"INSERT INTO LOGGED VALUES (?, ?, ?, ?)");
        orv::Reference<qdbc::XParameters> xParameters(xPrepared, orv::QUERY_THROW);
        xParameters->setInt(1, 42);
        xParameters->setDate(2, util::Date(5, 3, 2009));
        xParameters->setTime(3, util::Time(10, 9, 8, 7));
        xParameters->setNull(4, qdbc::DataType::DOUBLE);
        EXPECT_EQ(xPrepared->executeUpdate(), 1);
        sNative = utf8(xConnection->nativeSQL(u"SELECT ID FROM LOGGED"));
        orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
        EXPECT_FALSE(xMeta->isReadOnly());
        EXPECT_TRUE(xMeta->getColumns(orv::Any(), u"%", u"LOGGED", u"%").is());
        // The plain statement is disposed by hand, the prepared one is left to the connection.
        // This gives the order of the last three records expected below: the statement's closing,
        // the connection's, then the prepared statement's.
        orv::Reference<lang::XComponent>(xStatement, orv::QUERY_THROW)->dispose();
        orv::Reference<lang::XComponent>(xConnection, orv::QUERY_THROW)->dispose();
    }
    const std::string aLog = bridgeRecords(testing::internal::GetCapturedStderr());
    ::unsetenv("QUOR_LOG");

    // The ids depend on what earlier tests in this process made, so they are read from the log.
    // "Connecting to" does not match the lead, and so the first hit is the first record written
    // under a connection's id.
    const long nConnection = numberAfter(aLog, "Connection ");
    const long nStatement = numberAfter(aLog, ": made statement ");
    const long nPrepared = numberAfter(aLog, ": prepared statement ");
    ASSERT_GT(nConnection, 0) << aLog;
    ASSERT_GT(nStatement, 0) << aLog;
    // The two statements are made one after the other, and their ids come from one running number,
    // so the prepared statement has the next one.
    EXPECT_EQ(nPrepared, nStatement + 1) << aLog;
    const std::string c = "Connection " + std::to_string(nConnection) + ": ";
    const std::string s = "Statement " + std::to_string(nStatement) + ": ";
    const std::string p = "Statement " + std::to_string(nPrepared) + ": ";
    const std::string aUrl = GetParam().pUrl;
    // The whole log is compared, so any record that is added, dropped, reworded or moved fails
    // here. Note the metadata line: the empty catalog and the schema pattern "%" both appear as
    // null, because that is what Java is given.
    EXPECT_EQ(
        aLog,
        "Connecting to " + aUrl + ".\n" + c + "loading the driver class " + GetParam().pDriver +
            ".\n" + c + "the driver is loaded.\n" + c + "connected to " + aUrl + ".\n" +
            "Connected.\n" + c + "making a statement.\n" + c + "made statement " +
            std::to_string(nStatement) + ".\n" + s + "fetch size 7.\n" + s +
            "executing the update CREATE TABLE LOGGED (ID INTEGER, D DATE, T TIME, X "
            "DOUBLE)\n" +
            s + std::to_string(nCount) + " rows changed.\n" + c +
            "preparing INSERT INTO LOGGED VALUES (?, ?, ?, ?)\n" + c + "prepared statement " +
            std::to_string(nPrepared) + ".\n" + p + "parameter 1 is the integer 42.\n" + p +
            "parameter 2 is the date 2009-03-05.\n" + p + "parameter 3 is the time 07:08:09.10.\n" +
            p + "parameter 4 is NULL of type 8.\n" + p + "executing the update.\n" + c +
            "the driver writes SELECT ID FROM LOGGED as " + sNative + "\n" + c +
            "metadata isReadOnly\n" + c + "metadata isReadOnly answered 0\n" + c +
            "metadata getColumns (null, null, LOGGED, %)\n" + c +
            "metadata getColumns answered a result set\n" + s + "closing.\n" + c + "closing.\n" +
            p + "closing.\n");

    // At INFO only the connection's own records are written, and nothing finer is made.
    ::setenv("QUOR_LOG", "info", 1);
    testing::internal::CaptureStderr();
    {
        orv::Reference<qdbc::XConnection> xConnection = connect();
        ASSERT_TRUE(xConnection.is());
        // The table is still there from the first half, since the database outlives the connection
        // that made it. The query makes and runs a statement, which must leave no trace at this
        // level.
        xConnection->createStatement()->executeQuery(u"SELECT ID FROM LOGGED");
        orv::Reference<lang::XComponent>(xConnection, orv::QUERY_THROW)->dispose();
    }
    const std::string aInfo = bridgeRecords(testing::internal::GetCapturedStderr());
    ::unsetenv("QUOR_LOG");
    // Records of statements begin with "Statement " and their id, so one hit is enough to show
    // that a finer record got through. The connection's closing must still be there, or an empty
    // log would pass.
    EXPECT_EQ(aInfo.find("Statement "), std::string::npos) << aInfo;
    EXPECT_NE(aInfo.find(": closing.\n"), std::string::npos) << aInfo;
}

// Generated values are offered only where the connection's setting asks for them; the Java
// driver's keys come first, and a driver that keeps none (HSQLDB 1.8 refuses the call) is
// answered by the connection's statement for the INSERT's table.
TEST_P(EngineTest, GeneratedValuesComeFromTheDriverOrTheConnectionsStatement)
{
    const bool bH2 = std::strcmp(GetParam().pName, "h2") == 0;
    orv::Reference<qdbc::XConnection> xPlain = connect();
    ASSERT_TRUE(xPlain.is());
    xPlain->createStatement()->executeUpdate(u"CREATE TABLE G (ID INTEGER, NAME VARCHAR(9))");
    // Without the setting the statement must not even claim the interface: the query gives no
    // reference, and the type list checked next leaves it out too. A caller that tests for the
    // interface then knows that it cannot ask for keys.
    EXPECT_FALSE(
        orv::Reference<qdbc::XGeneratedResultSet>(xPlain->createStatement(), orv::QUERY).is());
    const orv::Sequence<orv::Type> aTypes =
        orv::Reference<lang::XTypeProvider>(xPlain->createStatement(), orv::QUERY_THROW)
            ->getTypes();
    EXPECT_EQ(std::count(aTypes.begin(), aTypes.end(), orv::typeOf<qdbc::XGeneratedResultSet>()),
              0);

    orv::Sequence<beans::PropertyValue> aInfo = info(GetParam().pDriver);
    // Makes room for two more settings behind the usual four. The first switches generated values
    // on; the second is the query for the fallback, in which $table is replaced by the table of
    // the INSERT, so that for this test it reads the greatest ID of G.
    aInfo.realloc(aInfo.getLength() + 2);
    aInfo.getArray()[aInfo.getLength() - 2] = beans::PropertyValue(
        u"IsAutoRetrievingEnabled", 0, orv::Any(true), beans::PropertyState_DIRECT_VALUE);
    aInfo.getArray()[aInfo.getLength() - 1] = beans::PropertyValue(
        u"AutoRetrievingStatement", 0, orv::Any(rtl::OUString(u"SELECT MAX(ID) FROM $table")),
        beans::PropertyState_DIRECT_VALUE);
    orv::Reference<qdbc::XConnection> xConnection =
        m_xManager->getConnectionWithInfo(ou(GetParam().pUrl), aInfo);
    ASSERT_TRUE(xConnection.is());
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    xStatement->executeUpdate(u"INSERT INTO G VALUES (7, 'seven')");
    orv::Reference<qdbc::XGeneratedResultSet> xGenerated(xStatement, orv::QUERY);
    ASSERT_TRUE(xGenerated.is());
    // H2 keeps keys only for a statement that asked for them: its answer is empty.
    const std::string sPlain = dumpResult(xGenerated->getGeneratedValues());
    EXPECT_EQ(sPlain.substr(sPlain.find('\n') + 1), bH2 ? "" : "7\n");
    orv::Reference<qdbc::XPreparedStatement> xPrepared =
        xConnection->prepareStatement(u"INSERT INTO G VALUES (8, 'eight')");
    xPrepared->executeUpdate();
    orv::Reference<qdbc::XGeneratedResultSet> xPreparedGenerated(xPrepared, orv::QUERY);
    ASSERT_TRUE(xPreparedGenerated.is());
    // The same through a prepared statement, whose INSERT text comes from the preparation and not
    // from the execution. The greatest ID is 8 by now, so an answer kept from the first statement
    // would show.
    const std::string sPrepared = dumpResult(xPreparedGenerated->getGeneratedValues());
    EXPECT_EQ(sPrepared.substr(sPrepared.find('\n') + 1), bH2 ? "" : "8\n");
}

// A cancel from another thread ends the query that the statement runs; an idle statement
// takes it without an error.
TEST_P(EngineTest, ACancelFromAnotherThreadEndsTheRunningQuery)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    orv::Reference<com::tav::quor::util::XCancellable> xCancel(xStatement, orv::QUERY);
    ASSERT_TRUE(xCancel.is());
    // The idle case is tested here for both engines, before HSQLDB leaves the test below.
    xCancel->cancel();
    if (std::strcmp(GetParam().pName, "h2") != 0)
        GTEST_SKIP() << "HSQLDB 1.8 takes a cancel and goes on";
    std::future<std::string> aQuery = std::async(
        std::launch::async,
        [&]
        {
            try
            {
                // The range has a hundred thousand million numbers and the condition has to be
                // worked out for each, so the query does not end by itself within the test. If it
                // did, the text returned here would show up in the final comparison.
                dumpResult(xStatement->executeQuery(
                    u"SELECT COUNT(*) FROM SYSTEM_RANGE(1, 100000000000) WHERE MOD(X, 7) = 3"));
                return std::string("the query ran to its end");
            }
            catch (const qdbc::SQLException& e)
            {
                return utf8(e.SQLState);
            }
        });
    // The query may not have reached the engine yet: cancel until it has ended. The deadline
    // only guards against a cancel that never arrives.
    const auto aDeadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    // A cancel that comes before the query runs in the engine has nothing to stop and is lost, so
    // one call would not be enough. Every 50 milliseconds the result is looked at and, if there is
    // none, the cancel repeated. This works because cancel does not wait for the statement's lock,
    // which the running execution holds.
    while (aQuery.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < aDeadline)
        xCancel->cancel();
    // Asks once more without waiting, because get() on a query that still runs would block instead
    // of failing. The message then says what went wrong.
    ASSERT_EQ(aQuery.wait_for(std::chrono::seconds(0)), std::future_status::ready)
        << "the query went on after the cancel";
    EXPECT_EQ(aQuery.get(), "57014") << "H2's state of a cancelled statement";
}

TEST_P(EngineTest, OtherThreadsAreAttachedForEachCall)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(u"CREATE TABLE TH (ID INTEGER)");
    xConnection->createStatement()->executeUpdate(u"INSERT INTO TH VALUES (7)");
    // Threads that were never attached: each call attaches and detaches them, errors included.
    std::vector<std::string> aResults(4);
    std::vector<std::thread> aThreads;
    // The results have their final size before the first thread starts, and each thread writes to
    // its own element, so no lock is needed and nothing moves in memory. The connection is shared
    // while each call makes its own statement.
    for (std::size_t i = 0; i < aResults.size(); ++i)
        aThreads.emplace_back(
            [&, i]
            {
                try
                {
                    aResults[i] = bridgeDump(xConnection, "SELECT ID FROM TH");
                    xConnection->createStatement()->execute(u"SELECT * FROM NO_SUCH_TABLE");
                }
                catch (const qdbc::SQLException& e)
                {
                    // Appended to the dump that the same thread got before. The expected text
                    // therefore proves both in order: the query succeeded on this thread, and then
                    // the failing one brought its Java message across.
                    aResults[i] += e.Message.isEmpty() ? "no message" : "error";
                }
            });
    for (std::thread& t : aThreads)
        t.join();
    for (const std::string& r : aResults)
        EXPECT_EQ(r, "ID:4\n7\nerror");
}

TEST_P(EngineTest, RowsChangeThroughAnUpdatableCursor)
{
    try
    {
        updatableCursor();
    }
    catch (const orv::Exception& e)
    {
        FAIL() << utf8(e.Message);
    }
}

void EngineTest::updatableCursor()
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(
        u"CREATE TABLE U (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), DY DATE)");
    xConnection->createStatement()->executeUpdate(u"INSERT INTO U VALUES (1, 'one', NULL)");
    xConnection->createStatement()->executeUpdate(u"INSERT INTO U VALUES (2, 'two', NULL)");
    // 1008 asks for an updatable cursor instead of the default 1007, and like the cursor type it
    // must be set before the query is executed.
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    orv::Reference<beans::XPropertySet>(xStatement, orv::QUERY_THROW)
        ->setPropertyValue(u"ResultSetConcurrency", orv::Any(sal_Int32(1008)));
    orv::Reference<qdbc::XResultSet> xResult =
        xStatement->executeQuery(u"SELECT ID, NAME, DY FROM U ORDER BY ID");
    orv::Reference<qdbc::XRowUpdate> xUpdate(xResult, orv::QUERY_THROW);
    orv::Reference<qdbc::XResultSetUpdate> xRows(xResult, orv::QUERY_THROW);
    ASSERT_TRUE(xResult->next());
    if (std::strcmp(GetParam().pName, "hsqldb18") == 0)
    {
        // HSQLDB 1.8 has no updatable cursors: its refusal is an SQL error, nothing changes.
        EXPECT_THROW(xUpdate->updateString(2, u"uno"), qdbc::SQLException);
        // The cut removes the eight characters of the header "NAME:12" and its line break. What is
        // left shows that both names are as they were.
        EXPECT_EQ(bridgeDump(xConnection, "SELECT NAME FROM U ORDER BY ID").substr(8),
                  "one\ntwo\n");
        return;
    }
    xUpdate->updateString(2, u"uno");
    xUpdate->updateObject(3, orv::Any(util::Date(29, 2, 2024)));
    // The update calls above just change the values held for the current row; updateRow writes
    // them to the table. Moving on to the next row without it would drop them.
    xRows->updateRow();
    ASSERT_TRUE(xResult->next());
    xRows->deleteRow();
    // New values are collected on a separate insert row. All three columns are set there before
    // insertRow writes them, and moveToCurrentRow returns the cursor to where it stood.
    xRows->moveToInsertRow();
    xUpdate->updateInt(1, 3);
    xUpdate->updateObject(2, orv::Any(rtl::OUString(u"three")));
    xUpdate->updateNull(3);
    xRows->insertRow();
    xRows->moveToCurrentRow();
    // An office object that is none of the known SQL values cannot be stored. It must be refused
    // here, and since no updateRow follows, the rows compared below are not affected.
    EXPECT_THROW(xUpdate->updateObject(2, orv::Any(orv::Reference<orv::XInterface>())),
                 qdbc::SQLException);
    std::string sAfter = bridgeDump(xConnection, "SELECT ID, NAME, DY FROM U ORDER BY ID");
    EXPECT_EQ(sAfter, peer("dump", "SELECT ID, NAME, DY FROM U ORDER BY ID"));
    EXPECT_EQ(sAfter.substr(sAfter.find('\n')), "\n1|uno|2024-02-29\n3|three|NULL\n");
}

// Rows read ahead in blocks answer as the driver does on the row itself: new getters part way
// through, getters the blocks do not hold, a getter the driver refuses on one row, moves back,
// row numbers and the end, on a forward-only and on a scroll-insensitive result.
TEST_P(EngineTest, RowsReadInBlocksAnswerAsTheDriverOnTheRow)
{
    try
    {
        rowsInBlocks();
    }
    catch (const orv::Exception& e)
    {
        FAIL() << utf8(e.Message);
    }
}

void EngineTest::rowsInBlocks()
{
    constexpr sal_Int32 ROWS = 1200;
    constexpr sal_Int32 REFUSED = 500; // its CODE is no number
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(
        u"CREATE TABLE B (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), AMT DOUBLE, DY DATE, "
        u"CODE VARCHAR(5))");
    orv::Reference<qdbc::XPreparedStatement> xInsert =
        xConnection->prepareStatement(u"INSERT INTO B VALUES (?, ?, ?, ?, ?)");
    orv::Reference<qdbc::XParameters> xParameters(xInsert, orv::QUERY_THROW);
    for (sal_Int32 i = 1; i <= ROWS; ++i)
    {
        xParameters->setInt(1, i);
        // The NULLs come every seventh row in NAME and every eleventh in AMT, so rows have one,
        // the other, neither or both (row 77). A null flag taken from the wrong column or the
        // wrong row shows quickly.
        if (i % 7 == 0)
            xParameters->setNull(2, qdbc::DataType::VARCHAR);
        else
            xParameters->setString(2, "n" + rtl::OUString::number(i));
        if (i % 11 == 0)
            xParameters->setNull(3, qdbc::DataType::DOUBLE);
        else
            xParameters->setDouble(3, i * 0.5);
        xParameters->setDate(4, util::Date(sal_uInt16(i % 28 + 1), 3, 2020));
        // CODE holds a number as text, three times the id, so getInt has to convert it. At row 500
        // it is "x", which no engine can convert: the one value that fails in the middle of a long
        // run of good ones.
        xParameters->setString(5, i == REFUSED ? u"x" : rtl::OUString::number(i * 3));
        xInsert->executeUpdate();
    }
    // Both cursor types, each with the values asked for in two orders (a block's first value a
    // number or a text).
    for (auto [nType, bTextFirst] : {std::pair{1003, false}, std::pair{1004, false},
                                     std::pair{1003, true}, std::pair{1004, true}})
    {
        SCOPED_TRACE(std::to_string(nType) + (bTextFirst ? " text first" : ""));
        const bool bScroll = nType == 1004;
        orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
        orv::Reference<beans::XPropertySet>(xStatement, orv::QUERY_THROW)
            ->setPropertyValue(u"ResultSetType", orv::Any(nType));
        orv::Reference<qdbc::XResultSet> xResult =
            xStatement->executeQuery(u"SELECT ID, NAME, AMT, DY, CODE FROM B ORDER BY ID");
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
        sal_Int32 nRows = 0;
        while (xResult->next())
        {
            const sal_Int32 i = ++nRows;
            // A NULL text reads as an empty string, and wasNull tells the two apart. It is called
            // before or after the first getInt, depending on the round, so that in both orders the
            // flag must belong to the text just read.
            auto checkText = [&]
            {
                EXPECT_EQ(xRow->getString(2), i % 7 ? "n" + rtl::OUString::number(i) : "") << i;
                EXPECT_EQ(xRow->wasNull(), i % 7 == 0) << i;
            };
            if (bTextFirst)
                checkText();
            // A fatal check: if the row itself is wrong, the checks that follow would just repeat
            // the same error for each of the rows left.
            ASSERT_EQ(xRow->getInt(1), i);
            EXPECT_FALSE(xRow->wasNull());
            if (!bTextFirst)
                checkText();
            EXPECT_EQ(xRow->getDouble(3), i % 11 ? i * 0.5 : 0.0) << i;
            EXPECT_EQ(xRow->wasNull(), i % 11 == 0) << i;
            if (i >= 300 && i % 50 == 0)
            {
                // Getters not used on the rows before.
                EXPECT_EQ(xRow->getLong(1), i);
                // How a double looks as text is left to the driver, so for an amount that is there
                // two reads are merely compared with each other. For a NULL the text must be
                // empty; rows 550 and 1100 are the ones where that happens, as they divide by both
                // 50 and 11.
                EXPECT_EQ(xRow->getString(3), i % 11 ? xRow->getString(3) : "");
                EXPECT_EQ(xRow->wasNull(), i % 11 == 0);
            }
            if (i == 1000 || i == 1001)
            {
                // Two rows next to each other, so that reading goes on normally after a getter
                // that had to go to the driver itself. For row 1000 the day is 1000 % 28 + 1,
                // which is 21.
                EXPECT_EQ(xRow->getDate(4).Day, i % 28 + 1); // no block holds dates
            }
            // From here on a fifth column is read on every row, though it was not asked for in the
            // 399 rows before. On row 500 the error must appear at that row and at no earlier one,
            // even if the value was read ahead with its neighbours.
            if (i >= 400)
            {
                if (i == REFUSED)
                    EXPECT_THROW(xRow->getInt(5), qdbc::SQLException);
                else
                    EXPECT_EQ(xRow->getInt(5), i * 3) << i;
                // This holds on the refused row as well: a getter that failed must not leave a
                // null flag behind.
                EXPECT_FALSE(xRow->wasNull());
            }
            // One step back and one forward end on the same row, so the count of the outer loop
            // stays right and its next move goes to row 701. The cursor must report the caller's
            // row here, not the one up to which rows were read ahead.
            if (bScroll && i == 700)
            {
                EXPECT_EQ(xResult->getRow(), 700);
                EXPECT_FALSE(xResult->isFirst());
                EXPECT_FALSE(xResult->isLast());
                ASSERT_TRUE(xResult->previous());
                EXPECT_EQ(xRow->getInt(1), 699);
                EXPECT_EQ(xRow->getString(2), "n699");
                ASSERT_TRUE(xResult->next());
                EXPECT_EQ(xRow->getInt(1), 700);
                EXPECT_EQ(xResult->getRow(), 700);
            }
        }
        EXPECT_EQ(nRows, ROWS);
        // Asking again at the end must give false again, not an error and not a row left over.
        EXPECT_FALSE(xResult->next());
        if (bScroll)
        {
            // From behind the last row one step back is the last row. absolute(2) then leaves all
            // the rows held at that point, and both the row it lands on and the one after it must
            // be right.
            EXPECT_TRUE(xResult->isAfterLast());
            ASSERT_TRUE(xResult->previous());
            EXPECT_EQ(xRow->getInt(1), ROWS);
            EXPECT_TRUE(xResult->isLast());
            ASSERT_TRUE(xResult->absolute(2));
            EXPECT_EQ(xRow->getString(2), "n2");
            ASSERT_TRUE(xResult->next());
            EXPECT_EQ(xRow->getInt(1), 3);
            EXPECT_EQ(xResult->getRow(), 3);
            EXPECT_FALSE(xResult->isBeforeFirst());
        }
    }
}

TEST_P(EngineTest, TextsOfEveryLengthComeWholeOnBothCursorTypes)
{
    // Texts from empty to thousands of characters, longer every few rows (so that the blocks'
    // characters outgrow the reader's buffers also once the blocks have their greatest number of
    // rows, and rows after each other have texts of one length), past Latin-1 and with surrogate
    // pairs, and NULLs between. Some texts are kept to the end: a later row's text must not
    // change them.
    constexpr sal_Int32 ROWS = 900;
    // One, two and three byte characters in UTF-8 terms and one that takes a surrogate pair in
    // UTF-16, so a text has neither one width per character nor one unit per character.
    const std::u16string aPieces[] = {u"a", u"\u00e9", u"\u20ac", u"\U0001F600", u"z", u" "};
    auto textOf = [&](sal_Int32 i)
    {
        // The division comes first, so four neighbouring rows share a length: rows 8, 9 and 11
        // have 2 * 20 + 1 = 41 units, while row 10, like every tenth, is empty. The longest is row
        // 899 with 4481 units, well inside the column's 8000.
        const std::size_t nLength = i % 10 == 0 ? 0 : std::size_t(i / 4 * 20 + 1);
        std::u16string s;
        // Each row starts at a different piece, so texts of the same length differ from row to
        // row. The last piece may be a pair and take the text one unit over the length, which is
        // why it is cut to size afterwards.
        for (std::size_t k = std::size_t(i); s.size() < nLength; ++k)
            s += aPieces[k % std::size(aPieces)];
        s.resize(nLength);
        // A pair is never cut at the end.
        if (!s.empty() && s.back() >= 0xD800 && s.back() < 0xDC00)
            s.back() = u'x';
        return rtl::OUString(s.data(), sal_Int32(s.size()));
    };
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(
        u"CREATE TABLE LT (ID INTEGER, T VARCHAR(8000), N INTEGER)");
    orv::Reference<qdbc::XPreparedStatement> xInsert =
        xConnection->prepareStatement(u"INSERT INTO LT VALUES (?, ?, ?)");
    orv::Reference<qdbc::XParameters> xValues(xInsert, orv::QUERY_THROW);
    for (sal_Int32 i = 1; i <= ROWS; ++i)
    {
        xValues->setInt(1, i);
        if (i % 13)
            xValues->setString(2, textOf(i));
        else
            xValues->setNull(2, qdbc::DataType::VARCHAR);
        xValues->setInt(3, -i);
        xInsert->executeUpdate();
    }
    // A NULL is expected as an empty text, like the rows that are empty by their number; the
    // wasNull check in the loop is what separates them.
    auto wanted = [&](sal_Int32 i) { return i % 13 ? textOf(i) : rtl::OUString(); };
    for (sal_Int32 nType : {1003, 1004})
    {
        SCOPED_TRACE(nType);
        orv::Reference<qdbc::XResultSet> xResult =
            queryOfType(xConnection, nType, u"SELECT ID, T, N FROM LT ORDER BY ID");
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
        std::vector<std::pair<sal_Int32, rtl::OUString>> aKept;
        sal_Int32 i = 0;
        while (xResult->next())
        {
            ASSERT_EQ(xRow->getInt(1), ++i);
            const rtl::OUString aText = xRow->getString(2);
            EXPECT_EQ(xRow->wasNull(), i % 13 == 0) << i;
            // Written as a truth value with the length as message, because EXPECT_EQ would print
            // both texts, which may have thousands of characters each.
            EXPECT_TRUE(aText == wanted(i)) << i << ": " << aText.getLength() << " characters";
            EXPECT_EQ(xRow->getInt(3), -i);
            // Every third text is kept while later rows are read and compared again at the end. If
            // a text still pointed into a buffer that the reader uses again, it would have changed
            // by then.
            if (i % 3 == 0)
                aKept.emplace_back(i, aText);
        }
        EXPECT_EQ(i, ROWS);
        for (const auto& [nRow, aText] : aKept)
            EXPECT_TRUE(aText == wanted(nRow)) << "kept from row " << nRow;
    }
}

// Zeros read ahead are values, nulls are nulls: every number getter a block holds, on both
// cursor types, row by row as the driver answers them.
TEST_P(EngineTest, HeldZerosAndNullsAnswerAsTheDriver)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(
        u"CREATE TABLE Z (ID INTEGER, N INTEGER, S SMALLINT, L BIGINT, R REAL, D DOUBLE, "
        u"F BOOLEAN)");
    // Rows by i % 3: zeros, nulls, other values; enough rows for blocks of many rows.
    for (int i = 0; i < 40; ++i)
    {
        // The three kinds alternate, so a zero, a NULL and another value follow each other
        // directly in each column. A null flag that stays set for one row too long, or a 0 taken
        // for a NULL, breaks the pattern at once.
        const char* pValues = i % 3 == 0   ? "0, 0, 0, 0, 0.0E0, FALSE"
                              : i % 3 == 1 ? "NULL, NULL, NULL, NULL, NULL, NULL"
                                           : "7, -2, 9000000000, 0.5, 2.5E0, TRUE";
        xConnection->createStatement()->executeUpdate(rtl::OUString::createFromAscii(
            ("INSERT INTO Z VALUES (" + std::to_string(i) + ", " + pValues + ")").c_str()));
    }
    for (sal_Int32 nType : {1003, 1004})
    {
        SCOPED_TRACE(nType);
        orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
        orv::Reference<beans::XPropertySet>(xStatement, orv::QUERY_THROW)
            ->setPropertyValue(u"ResultSetType", orv::Any(nType));
        orv::Reference<qdbc::XResultSet> xResult =
            xStatement->executeQuery(u"SELECT ID, N, S, L, R, D, F FROM Z ORDER BY ID");
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
        std::string sRead;
        while (xResult->next())
        {
            sRead += std::to_string(xRow->getInt(1));
            // The getter runs first, as the argument of the call, and wasNull is asked inside, so
            // the flag belongs to that value. std::to_string fixes the form of the texts: 0.5
            // becomes "0.500000" and true becomes "1".
            auto add = [&](auto v)
            { sRead += "|" + (xRow->wasNull() ? "NULL" : std::to_string(v)); };
            add(xRow->getInt(2));
            add(xRow->getShort(3));
            add(xRow->getLong(4));
            add(xRow->getFloat(5));
            add(xRow->getDouble(6));
            add(xRow->getBoolean(7));
            sRead += "\n";
        }
        std::string sExpected;
        for (int i = 0; i < 40; ++i)
            sExpected +=
                std::to_string(i) + (i % 3 == 0   ? "|0|0|0|0.000000|0.000000|0\n"
                                     : i % 3 == 1 ? "|NULL|NULL|NULL|NULL|NULL|NULL\n"
                                                  : "|7|-2|9000000000|0.500000|2.500000|1\n");
        EXPECT_EQ(sRead, sExpected);
    }
}

// Held values are answered under a lock of their own, not the result set's mutex: threads reading
// one row together get its values, and a result set closed by another thread answers nothing
// from the block it still held.
TEST_P(EngineTest, MovesOfOneThreadAndCallsOfOthersKeepApart)
{
    // One thread walks a forward-only result to its end while others ask for a column by name
    // and read values: every row is seen once, every name answered, no call fails but for a
    // value asked where no row is current.
    constexpr sal_Int32 ROWS = 3000;
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(u"CREATE TABLE MT (ID INTEGER, NAME VARCHAR(9))");
    orv::Reference<qdbc::XPreparedStatement> xInsert =
        xConnection->prepareStatement(u"INSERT INTO MT VALUES (?, 'm')");
    for (sal_Int32 i = 1; i <= ROWS; ++i)
    {
        orv::Reference<qdbc::XParameters>(xInsert, orv::QUERY_THROW)->setInt(1, i);
        xInsert->executeUpdate();
    }
    orv::Reference<qdbc::XResultSet> xResult =
        queryOfType(xConnection, 1003, u"SELECT ID, NAME FROM MT ORDER BY ID");
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
    orv::Reference<qdbc::XColumnLocate> xLocate(xResult, orv::QUERY_THROW);
    ASSERT_TRUE(xResult->next());
    ASSERT_EQ(xRow->getInt(1), 1); // noted, so that the rows come through the reader
    std::atomic<bool> bDone{false};
    std::vector<std::future<std::string>> aOthers;
    // The threads share one result set with the walker, which moves it all the time. They can
    // therefore not know their row, and any id from 1 to 3000 is right; findColumn, in contrast,
    // must answer 2 at any moment, even after the last row.
    for (int t = 0; t < 3; ++t)
        aOthers.push_back(std::async(std::launch::async,
                                     [&]
                                     {
                                         std::string sWrong;
                                         while (!bDone && sWrong.empty())
                                         {
                                             if (xLocate->findColumn(u"NAME") != 2)
                                                 sWrong = "findColumn";
                                             try
                                             {
                                                 const sal_Int32 n = xRow->getInt(1);
                                                 if (n < 1 || n > ROWS)
                                                     sWrong = "row " + std::to_string(n);
                                             }
                                             catch (const qdbc::SQLException&)
                                             {
                                                 // After the last row none is current.
                                             }
                                         }
                                         return sWrong;
                                     }));
    // Both start at 1 because the first row was read before the threads began. In the loop the
    // walker's own value must be one more than the last: a gap would mean a row lost to another
    // thread's call, a repeat a row answered twice.
    sal_Int32 nSeen = 1;
    sal_Int32 nLast = 1;
    std::string sOrder;
    while (xResult->next())
    {
        ++nSeen;
        const sal_Int32 n = xRow->getInt(1);
        // Just the first break in the order is noted, and it is checked after the threads have
        // ended. A fatal assertion inside this loop would leave the test with bDone still false,
        // and the futures' destructors would wait for threads that never stop.
        if (n != nLast + 1 && sOrder.empty())
            sOrder = std::to_string(nLast) + " then " + std::to_string(n);
        nLast = n;
    }
    bDone = true;
    for (auto& f : aOthers)
        EXPECT_EQ(f.get(), "");
    EXPECT_EQ(nSeen, ROWS);
    EXPECT_EQ(sOrder, "");
}

TEST_P(EngineTest, HeldValuesAnswerOtherThreadsAndNothingAfterAClose)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(
        u"CREATE TABLE TC (ID INTEGER, NAME VARCHAR(20))");
    orv::Reference<qdbc::XPreparedStatement> xInsert =
        xConnection->prepareStatement(u"INSERT INTO TC VALUES (?, ?)");
    orv::Reference<qdbc::XParameters> xParameters(xInsert, orv::QUERY_THROW);
    for (sal_Int32 i = 0; i < 600; ++i)
    {
        xParameters->setInt(1, i);
        xParameters->setString(2, "n" + rtl::OUString::number(i));
        xInsert->executeUpdate();
    }
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    orv::Reference<beans::XPropertySet>(xStatement, orv::QUERY_THROW)
        ->setPropertyValue(u"ResultSetType", orv::Any(sal_Int32(1004)));
    orv::Reference<qdbc::XResultSet> xResult =
        xStatement->executeQuery(u"SELECT ID, NAME FROM TC ORDER BY ID");
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
    for (sal_Int32 i = 0; i < 300; ++i)
    {
        ASSERT_TRUE(xResult->next());
        ASSERT_EQ(xRow->getInt(1), i);
        // Both getters are used on each of the 300 rows, so that by the last row both columns are
        // among the values read ahead and the threads below are answered from them.
        ASSERT_EQ(utf8(xRow->getString(2)), "n" + std::to_string(i));
    }
    // Row 299 of a block of up to 256 rows: four threads read it at once.
    std::vector<std::future<std::string>> aReaders;
    for (int t = 0; t < 4; ++t)
        aReaders.push_back(std::async(std::launch::async,
                                      [&]
                                      {
                                          std::string sWrong;
                                          for (int k = 0; k < 2000 && sWrong.empty(); ++k)
                                          {
                                              const sal_Int32 n = xRow->getInt(1);
                                              // The null flag is shared by all four threads, so
                                              // another thread's getter may come in between. That
                                              // does no harm to the check, since no value in this
                                              // table is NULL.
                                              const bool bNull = xRow->wasNull();
                                              const std::string s = utf8(xRow->getString(2));
                                              if (n != 299 || bNull || s != "n299")
                                                  sWrong = std::to_string(n) + " " + s;
                                          }
                                          return sWrong;
                                      }));
    for (auto& f : aReaders)
        EXPECT_EQ(f.get(), "");
    // The close happens on another thread and is complete once join returns. The values of row 299
    // were in memory a moment ago, so the checks below show that every getter looks whether the
    // result set is closed before it answers from them.
    std::thread([&] { orv::Reference<qdbc::XCloseable>(xResult, orv::QUERY_THROW)->close(); })
        .join();
    EXPECT_THROW(xRow->getInt(1), lang::DisposedException);
    EXPECT_THROW(xRow->getString(2), lang::DisposedException);
    EXPECT_THROW(xRow->wasNull(), lang::DisposedException);
    EXPECT_THROW(xResult->next(), lang::DisposedException);
}

// The first row is read alone and the blocks after it double from four rows, so a walk back and
// forth from every row of a short result crosses every early block edge in both directions, and
// results of fewer rows than a block end inside their first one.
TEST_P(EngineTest, WalksOverBlockEdgesAnswerAsTheDriver)
{
    constexpr sal_Int32 ROWS = 40;
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(
        u"CREATE TABLE W (ID INTEGER, NAME VARCHAR(10), AMT DOUBLE)");
    for (sal_Int32 i = 1; i <= ROWS; ++i)
        xConnection->createStatement()->executeUpdate(
            "INSERT INTO W VALUES (" + rtl::OUString::number(i) + ", " +
            (i % 3 ? "'w" + rtl::OUString::number(i) + "'" : rtl::OUString(u"NULL")) + ", " +
            (i % 4 ? rtl::OUString::number(i) + ".25E0" : rtl::OUString(u"NULL")) + ")");
    // A smaller limit gives a shorter result from the same table, so one table serves all the
    // sizes tried below.
    auto query = [&](sal_Int32 nType, sal_Int32 nRows)
    {
        orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
        orv::Reference<beans::XPropertySet>(xStatement, orv::QUERY_THROW)
            ->setPropertyValue(u"ResultSetType", orv::Any(nType));
        return xStatement->executeQuery("SELECT ID, NAME, AMT FROM W WHERE ID <= " +
                                        rtl::OUString::number(nRows) + " ORDER BY ID");
    };
    // The row's values as the table holds them; the row number too where the cursor scrolls.
    auto check = [](const orv::Reference<qdbc::XResultSet>& xResult, sal_Int32 i, bool bScroll)
    {
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
        EXPECT_EQ(xRow->getInt(1), i);
        EXPECT_FALSE(xRow->wasNull()) << i;
        EXPECT_EQ(xRow->getString(2), i % 3 ? "w" + rtl::OUString::number(i) : "") << i;
        EXPECT_EQ(xRow->wasNull(), i % 3 == 0) << i;
        // A quarter is exact in binary, so the amounts can be compared for equality without a
        // tolerance. NULLs are at every fourth row here and at every third in NAME.
        EXPECT_EQ(xRow->getDouble(3), i % 4 ? i + 0.25 : 0.0) << i;
        EXPECT_EQ(xRow->wasNull(), i % 4 == 0) << i;
        if (bScroll)
        {
            // Row numbers are asked of the scrolling cursor alone, as a driver need not count rows
            // on a forward-only one.
            EXPECT_EQ(xResult->getRow(), i);
        }
    };
    // Whole results of every size up to past the second block, read to their end twice over.
    for (sal_Int32 nType : {1003, 1004})
        for (sal_Int32 nRows : {0, 1, 2, 4, 5, 6, 12, 13, 14, ROWS})
        {
            // With a first block of one row and then four and eight, the blocks end after rows 1,
            // 5 and 13. The sizes chosen lie on these edges and directly beside them, with an
            // empty result and the whole table as the extremes.
            SCOPED_TRACE(std::to_string(nType) + " rows " + std::to_string(nRows));
            const bool bScroll = nType == 1004;
            orv::Reference<qdbc::XResultSet> xResult = query(nType, nRows);
            sal_Int32 n = 0;
            while (xResult->next())
                check(xResult, ++n, bScroll);
            EXPECT_EQ(n, nRows);
            EXPECT_FALSE(xResult->next());
            if (!bScroll)
                continue;
            // A result without rows has neither position.
            EXPECT_EQ(xResult->isAfterLast(), nRows > 0);
            // The way back starts behind the last row, so the first step must land on it. Forward,
            // back and forward again take each edge in both directions, and every row is checked
            // with all its values.
            for (sal_Int32 i = nRows; i >= 1; --i)
            {
                ASSERT_TRUE(xResult->previous()) << i;
                check(xResult, i, bScroll);
            }
            EXPECT_FALSE(xResult->previous());
            EXPECT_EQ(xResult->isBeforeFirst(), nRows > 0);
            for (sal_Int32 i = 1; i <= nRows; ++i)
            {
                ASSERT_TRUE(xResult->next()) << i;
                check(xResult, i, bScroll);
            }
            EXPECT_FALSE(xResult->next());
        }
    // From every row of a fresh result: one back, then two on, over whichever edge lies there.
    for (sal_Int32 k = 2; k < ROWS; ++k)
    {
        SCOPED_TRACE("back from row " + std::to_string(k));
        // The result is made anew for each k, because what is held at a row depends on the way the
        // cursor came there. For k = 5 the step back stays inside the block of rows 2 to 5, and
        // the second step forward leaves it. k stops one short of the last row so that k + 1
        // exists.
        orv::Reference<qdbc::XResultSet> xResult = query(1004, ROWS);
        for (sal_Int32 i = 1; i <= k; ++i)
        {
            ASSERT_TRUE(xResult->next());
            check(xResult, i, true);
        }
        ASSERT_TRUE(xResult->previous());
        check(xResult, k - 1, true);
        ASSERT_TRUE(xResult->next());
        check(xResult, k, true);
        ASSERT_TRUE(xResult->next());
        check(xResult, k + 1, true);
    }
}

// A row the driver fails to make while the cursor moves (H2 computes a lazy result row by row)
// is the caller's error at that row, after the rows before it came through.
TEST_P(EngineTest, AnErrorOfTheMoveReachesTheCallerAtItsRow)
{
    if (std::strcmp(GetParam().pName, "h2") != 0)
        GTEST_SKIP() << "HSQLDB 1.8 computes every row before the first";
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(u"CREATE TABLE M (ID INTEGER)");
    for (int i = 1; i <= 30; ++i)
        xConnection->createStatement()->executeUpdate("INSERT INTO M VALUES (" +
                                                      rtl::OUString::number(i) + ")");
    // The setting belongs to this session of H2, so the queries below have to go through the same
    // connection.
    xConnection->createStatement()->execute(u"SET LAZY_QUERY_EXECUTION 1");
    for (sal_Int32 nType : {1003, 1004})
    {
        SCOPED_TRACE(nType);
        orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
        orv::Reference<beans::XPropertySet>(xStatement, orv::QUERY_THROW)
            ->setPropertyValue(u"ResultSetType", orv::Any(nType));
        sal_Int32 nRows = 0;
        bool bFailed = false;
        try
        {
            // No ORDER BY: a sort would compute every row before the first.
            orv::Reference<qdbc::XResultSet> xResult =
                xStatement->executeQuery(u"SELECT ID, 100 / (ID - 20) FROM M");
            orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
            while (xResult->next())
            {
                ++nRows;
                EXPECT_EQ(xRow->getInt(1), nRows);
                EXPECT_EQ(xRow->getInt(2), 100 / (nRows - 20));
            }
        }
        catch (const qdbc::SQLException&)
        {
            bFailed = true;
        }
        // A driver may compute the whole result when the cursor scrolls: then the query fails.
        if (nRows > 0 || nType == 1003)
        {
            EXPECT_TRUE(bFailed);
            EXPECT_EQ(nRows, 19);
        }
    }
}

TEST_P(EngineTest, CallableStatementsReadTheirOutputParameters)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    // The first marker is the function's result and the second its argument, both counted from 1.
    // The result must be registered as an output parameter before the execution; the argument is
    // set like that of any prepared statement.
    orv::Reference<qdbc::XPreparedStatement> xCall = xConnection->prepareCall(u"{? = CALL ABS(?)}");
    orv::Reference<qdbc::XOutParameters> xOut(xCall, orv::QUERY_THROW);
    // The call has no result set here: the statement itself offers the row getters, and after the
    // execution column 1 means output parameter 1.
    orv::Reference<qdbc::XRow> xRow(xCall, orv::QUERY_THROW);
    EXPECT_EQ(
        orv::Reference<lang::XServiceInfo>(xCall, orv::QUERY_THROW)->getSupportedServiceNames(),
        orv::Sequence<rtl::OUString>{u"com.tav.quor.qdbc.CallableStatement"});
    try
    {
        xOut->registerOutParameter(1, qdbc::DataType::INTEGER, u"");
        orv::Reference<qdbc::XParameters>(xCall, orv::QUERY_THROW)->setInt(2, -5);
        xCall->execute();
    }
    catch (const qdbc::SQLException& e)
    {
        // HSQLDB 1.8 knows no output parameters; the refusal is its own, as an SQL error.
        EXPECT_STREQ(GetParam().pName, "hsqldb18") << utf8(e.Message);
        return;
    }
    EXPECT_EQ(xRow->getInt(1), 5);
    EXPECT_FALSE(xRow->wasNull());
    // The type that was registered decides what getObject gives, an int here, while getString
    // gives the same value as text. The parameter can be read several times.
    EXPECT_EQ(xRow->getObject(1, nullptr), orv::Any(sal_Int32(5)));
    EXPECT_EQ(utf8(xRow->getString(1)), "5");
}

TEST_P(EngineTest, ArraysGiveTheirElements)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    if (std::strcmp(GetParam().pName, "hsqldb18") == 0)
    {
        // HSQLDB 1.8 has no array type: the refusal is an SQL error.
        EXPECT_THROW(xConnection->createStatement()->executeUpdate(
                         u"CREATE TABLE AR (ID INTEGER, V INTEGER ARRAY)"),
                     qdbc::SQLException);
        return;
    }
    xConnection->createStatement()->executeUpdate(u"CREATE TABLE AR (ID INTEGER, V INTEGER ARRAY)");
    xConnection->createStatement()->executeUpdate(u"INSERT INTO AR VALUES (1, ARRAY[4, 5, 6])");
    orv::Reference<qdbc::XResultSet> xResult =
        xConnection->createStatement()->executeQuery(u"SELECT V FROM AR");
    ASSERT_TRUE(xResult->next());
    orv::Reference<qdbc::XArray> xArray =
        orv::Reference<qdbc::XRow>(xResult, orv::QUERY_THROW)->getArray(1);
    ASSERT_TRUE(xArray.is());
    EXPECT_EQ(xArray->getBaseType(), qdbc::DataType::INTEGER);
    EXPECT_EQ(xArray->getArray(nullptr),
              (orv::Sequence<orv::Any>{orv::Any(sal_Int32(4)), orv::Any(sal_Int32(5)),
                                       orv::Any(sal_Int32(6))}));
    // The first index is 1 and the second argument is a count, so (2, 2) means the second and
    // third element, 5 and 6.
    EXPECT_EQ(xArray->getArrayAtIndex(2, 2, nullptr),
              (orv::Sequence<orv::Any>{orv::Any(sal_Int32(5)), orv::Any(sal_Int32(6))}));
    orv::Reference<qdbc::XResultSet> xElements = xArray->getResultSet(nullptr);
    ASSERT_TRUE(xElements.is());
    std::string sElements = dumpResult(xElements);
    // As a result set, an array has two columns, the index from 1 and the element, and one row for
    // each element. The labels are cut off with the header because they are the engine's.
    EXPECT_EQ(sElements.substr(sElements.find('\n')), "\n1|4\n2|5\n3|6\n");
}

TEST_P(EngineTest, NamedParametersBecomeMarkersWhenAsked)
{
    try
    {
        namedParameters();
    }
    catch (const orv::Exception& e)
    {
        FAIL() << utf8(e.Message);
    }
}

void EngineTest::namedParameters()
{
    orv::Sequence<beans::PropertyValue> aInfo = info(GetParam().pDriver);
    // Appends the setting that allows names such as :id in place of question marks; without it the
    // SQL would go to the driver as written.
    aInfo.realloc(aInfo.getLength() + 1);
    aInfo.getArray()[aInfo.getLength() - 1].Name = u"ParameterNameSubstitution";
    aInfo.getArray()[aInfo.getLength() - 1].Value <<= true;
    orv::Reference<qdbc::XConnection> xConnection =
        m_xManager->getConnectionWithInfo(ou(GetParam().pUrl), aInfo);
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(u"CREATE TABLE NP (ID INTEGER, NAME VARCHAR(9))");
    xConnection->createStatement()->executeUpdate(u"INSERT INTO NP VALUES (1, 'a')");
    xConnection->createStatement()->executeUpdate(u"INSERT INTO NP VALUES (2, 'b')");
    orv::Reference<qdbc::XPreparedStatement> xSelect =
        xConnection->prepareStatement(u"SELECT NAME FROM NP WHERE ID = :id OR NAME = :name");
    orv::Reference<qdbc::XParameters> xParameters(xSelect, orv::QUERY_THROW);
    // Names are numbered in the order they stand in the text, so :id is parameter 1 and :name
    // parameter 2. The second matches no row, and the single "b" shows that the number went to the
    // first place and not to the other.
    xParameters->setInt(1, 2);
    xParameters->setString(2, u"none");
    std::string sResult = dumpResult(xSelect->executeQuery());
    EXPECT_EQ(sResult.substr(sResult.find('\n')), "\nb\n");
}

TEST_P(EngineTest, ADriverClassThatCannotBeLoadedIsAnSqlErrorWithTheJavaCause)
{
    struct Case
    {
        const char* pClass;
        const char* pClassPath;
        const char* pUrl;
    };
    // Without a class, a URL no driver the driver manager knows takes.
    for (const Case& c :
         {Case{"org.example.NoSuchDriver", "", GetParam().pUrl},
          Case{"", "", "jdbc:nosuchengine:x"},
          Case{"org.example.NoSuchDriver", "/nonexistent/driver.jar", GetParam().pUrl},
          Case{GetParam().pDriver, "not-a-url.jar", GetParam().pUrl}})
    {
        SCOPED_TRACE(std::string(c.pClass) + " / " + c.pClassPath);
        try
        {
            // The last case has a driver class that loads without any class path, as other tests
            // show, but "not-a-url.jar" is no URL. A class path that was given must count, so this
            // has to fail as well instead of falling back to the machine's own.
            m_xManager->getConnectionWithInfo(ou(c.pUrl), info(c.pClass, c.pClassPath));
            ADD_FAILURE() << "connecting must fail";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_EQ(e.ErrorCode, 1000);
            EXPECT_NE(utf8(e.Message).find(c.pClass), std::string::npos) << utf8(e.Message);
            if (*c.pClassPath)
            {
                EXPECT_NE(utf8(e.Message).find(c.pClassPath), std::string::npos) << utf8(e.Message);
            }
            qdbc::SQLException aCause;
            // The office's message names the class, and the path where there was one; the reason
            // Java gave is chained behind it. Without the chained exception a user would learn
            // that loading failed but not why.
            EXPECT_TRUE(e.NextException >>= aCause);
        }
    }
}

TEST_P(EngineTest, WithoutAClassTheDriverManagerGivesTheUrlsDriver)
{
    try
    {
        driverManagerDriver();
    }
    catch (const qdbc::SQLException& e)
    {
        // The text of the chained Java error is added to the failure message, because the outer
        // message of a failed connection does not say what Java objected to.
        qdbc::SQLException aCause;
        FAIL() << utf8(e.Message)
               << ((e.NextException >>= aCause) ? " / " + utf8(aCause.Message) : "");
    }
}

void EngineTest::driverManagerDriver()
{
    // A connection that names the class registers its driver with the driver manager (H2's jar
    // registers its own on the machine's class path).
    ASSERT_TRUE(connect().is());
    orv::Sequence<beans::PropertyValue> aInfo = info("");
    // No "JavaDriverClass" at all, or an empty one.
    for (const sal_Int32 nFirst : {2, 0})
    {
        SCOPED_TRACE(nFirst);
        // Starting at index 2 leaves out the class and the class path, and two settings remain;
        // starting at 0 keeps all four, with no text in the class. Both must lead to the driver
        // that the driver manager has for the URL.
        const orv::Reference<qdbc::XConnection> xConnection = m_xManager->getConnectionWithInfo(
            ou(GetParam().pUrl), orv::Sequence<beans::PropertyValue>(aInfo.getConstArray() + nFirst,
                                                                     aInfo.getLength() - nFirst));
        ASSERT_TRUE(xConnection.is());
        xConnection->createStatement()->executeUpdate(u"CREATE TABLE DM (X INTEGER)");
        xConnection->createStatement()->executeUpdate(u"INSERT INTO DM VALUES (7)");
        EXPECT_EQ(bridgeDump(xConnection, "SELECT X FROM DM"), peer("dump", "SELECT X FROM DM"));
        // The database lives on after the connection, so the second round could not create the
        // table again without this.
        xConnection->createStatement()->executeUpdate(u"DROP TABLE DM");
    }
}

TEST_P(EngineTest, PropertyInfoAddsWhatTheJavaDriverDescribes)
{
    orv::Reference<qdbc::XDriver> xDriver =
        orv::Reference<qdbc::XDriverAccess>(m_xManager, orv::QUERY_THROW)
            ->getDriverByURL(ou(GetParam().pUrl));
    ASSERT_TRUE(xDriver.is());
    // Writes the infos from nFrom on, one line each with name, description, required flag, value
    // and the choices joined by commas, which is the form of the peer's "properties" method.
    const auto lines = [](const orv::Sequence<qdbc::DriverPropertyInfo>& rInfos, sal_Int32 nFrom)
    {
        std::string s;
        for (sal_Int32 i = nFrom; i < rInfos.getLength(); ++i)
        {
            const qdbc::DriverPropertyInfo& r = rInfos[i];
            std::string aChoices;
            for (const rtl::OUString& rChoice : r.Choices)
                aChoices += (aChoices.empty() ? "" : ",") + utf8(rChoice);
            s += utf8(r.Name) + "|" + utf8(r.Description) + "|" +
                 (r.IsRequired ? "true" : "false") + "|" + utf8(r.Value) + "|" + aChoices + "\n";
        }
        return s;
    };
    // The bridge's own eleven first, then the Java driver's, as a plain client reads them.
    const orv::Sequence<qdbc::DriverPropertyInfo> aInfos =
        xDriver->getPropertyInfo(ou(GetParam().pUrl), info(GetParam().pDriver));
    ASSERT_GE(aInfos.getLength(), 11);
    EXPECT_EQ(utf8(aInfos[0].Name), "JavaDriverClass");
    // The first and the last of the bridge's own infos are checked by name, at indexes 0 and 10,
    // so that index 11 is known to be the first from the Java driver. A new setting of the bridge
    // moves that border and has to be counted here.
    EXPECT_EQ(utf8(aInfos[10].Name), "TypeInfoSettings");
    const std::string sPeer = peer("properties", "");
    EXPECT_EQ(lines(aInfos, 11), sPeer);
    if (std::strcmp(GetParam().pName, "hsqldb18") == 0)
    {
        EXPECT_NE(sPeer.find("ifexists|"), std::string::npos) << sPeer;
    }
    // Without a class, the driver manager's driver for the URL describes them.
    ASSERT_TRUE(connect().is());
    // This time no class is named, and the answer must still be the same list. That requires the
    // driver to be registered with Java's driver manager, which the connection made just above
    // sees to.
    EXPECT_EQ(lines(xDriver->getPropertyInfo(ou(GetParam().pUrl), info("")), 11), sPeer);
    // A class that cannot be loaded is the error connecting gives.
    EXPECT_THROW(xDriver->getPropertyInfo(ou(GetParam().pUrl), info("org.example.NoSuchDriver")),
                 qdbc::SQLException);
}

TEST_P(EngineTest, IgnoreCurrencyHidesTheColumnsTheDriverCallsCurrency)
{
    try
    {
        ignoreCurrency();
    }
    catch (const qdbc::SQLException& e)
    {
        qdbc::SQLException aCause;
        FAIL() << utf8(e.Message)
               << ((e.NextException >>= aCause) ? " / " + utf8(aCause.Message) : "");
    }
}

void EngineTest::ignoreCurrency()
{
    // A driver over H2 that calls decimal columns currency.
    const std::string sUrl =
        std::string("jdbc:currency:mem:currency_") + GetParam().pName + ";DB_CLOSE_DELAY=-1";
    // The rounds share one database, whose URL holds the engine's name so that the two runs of
    // this test do not meet in it. The table is made in the first round, without the setting, and
    // is still there in the second.
    for (const bool bIgnore : {false, true})
    {
        SCOPED_TRACE(bIgnore);
        std::vector<beans::PropertyValue> aInfo;
        for (const beans::PropertyValue& r : info("CurrencyDriver"))
            aInfo.push_back(r);
        aInfo.emplace_back(u"IgnoreCurrency", -1, orv::Any(bIgnore),
                           beans::PropertyState_DIRECT_VALUE);
        const orv::Reference<qdbc::XConnection> xConnection = m_xManager->getConnectionWithInfo(
            ou(sUrl), orv::Sequence<beans::PropertyValue>(aInfo.data(), sal_Int32(aInfo.size())));
        ASSERT_TRUE(xConnection.is());
        if (!bIgnore)
            xConnection->createStatement()->executeUpdate(
                u"CREATE TABLE MONEY (PRICE DECIMAL(10,2), N INTEGER)");
        const orv::Reference<qdbc::XPreparedStatement> xSelect =
            xConnection->prepareStatement(u"SELECT PRICE, N FROM MONEY");
        // The result's metadata is read while the result is open.
        const orv::Reference<qdbc::XResultSet> xResult = xSelect->executeQuery();
        // The metadata comes from two places, the open result and the prepared statement, and the
        // setting must act on both.
        for (const auto& xMeta :
             {orv::Reference<qdbc::XResultSetMetaDataSupplier>(xResult, orv::QUERY_THROW)
                  ->getMetaData(),
              orv::Reference<qdbc::XResultSetMetaDataSupplier>(xSelect, orv::QUERY_THROW)
                  ->getMetaData()})
        {
            // The driver calls the decimal column currency, and the answer must be turned to false
            // just when the setting is on. The integer column is no currency in either round, and
            // the column type below stays DECIMAL: the flag is hidden, not the type.
            EXPECT_EQ(xMeta->isCurrency(1), !bIgnore);
            EXPECT_FALSE(xMeta->isCurrency(2));
            EXPECT_EQ(xMeta->getColumnType(1), qdbc::DataType::DECIMAL);
        }
    }
}

// With the driver's own privileges asked for, a driver that answers in columns of its own has
// them rearranged by name into the seven standard ones: the others dropped, a missing one NULL.
TEST_P(EngineTest, DriverPrivilegesComeInTheStandardColumns)
{
    const std::string sUrl =
        std::string("jdbc:currency:mem:privileges_") + GetParam().pName + ";DB_CLOSE_DELAY=-1";
    std::vector<beans::PropertyValue> aInfo;
    for (const beans::PropertyValue& r : info("CurrencyDriver"))
        aInfo.push_back(r);
    // Switches from the bridge's own answer to the one of the driver, which is what makes the
    // rearranging necessary.
    aInfo.emplace_back(u"IgnoreDriverPrivileges", -1, orv::Any(false),
                       beans::PropertyState_DIRECT_VALUE);
    const orv::Reference<qdbc::XConnection> xConnection = m_xManager->getConnectionWithInfo(
        ou(sUrl), orv::Sequence<beans::PropertyValue>(aInfo.data(), sal_Int32(aInfo.size())));
    ASSERT_TRUE(xConnection.is());
    // Eight columns, the standard ones out of order, no catalog, and one of the driver's own.
    for (const char16_t* pSql :
         {u"CREATE TABLE DRIVER_PRIVILEGES (REMARKS VARCHAR(20), PRIVILEGE VARCHAR(20), "
          u"GRANTEE VARCHAR(20), TABLE_NAME VARCHAR(20), IS_GRANTABLE VARCHAR(3), "
          u"GRANTOR VARCHAR(20), TABLE_SCHEM VARCHAR(20), TABLE_CATALOG VARCHAR(20))",
          u"INSERT INTO DRIVER_PRIVILEGES VALUES ('mine', 'SELECT', 'READER', 'P', 'NO', "
          u"'SA', 'PUBLIC', 'DB')",
          u"INSERT INTO DRIVER_PRIVILEGES VALUES (NULL, 'UPDATE', 'WRITER', 'P', NULL, "
          u"'SA', 'PUBLIC', 'DB')",
          u"INSERT INTO DRIVER_PRIVILEGES VALUES (NULL, 'DELETE', 'WRITER', 'Q', 'NO', "
          u"'SA', 'PUBLIC', 'DB')"})
        xConnection->createStatement()->executeUpdate(pSql);
    const orv::Reference<qdbc::XResultSet> xPrivileges =
        xConnection->getMetaData()->getTablePrivileges(orv::Any(), u"%", u"P");
    ASSERT_TRUE(xPrivileges.is());
    const orv::Reference<qdbc::XResultSetMetaData> xMeta =
        orv::Reference<qdbc::XResultSetMetaDataSupplier>(xPrivileges, orv::QUERY_THROW)
            ->getMetaData();
    ASSERT_EQ(xMeta->getColumnCount(), 7);
    const orv::Reference<qdbc::XRow> xRow(xPrivileges, orv::QUERY_THROW);
    std::string sRows;
    while (xPrivileges->next())
    {
        for (sal_Int32 i = 1; i <= 7; ++i)
        {
            // The text is read first and kept, then wasNull is asked about it.
            const std::string sValue = utf8(xRow->getString(i));
            sRows += (i > 1 ? "|" : "") + (xRow->wasNull() ? std::string("NULL") : sValue);
        }
        sRows += "\n";
    }
    // The first value is NULL in both rows because the driver's column is called TABLE_CATALOG,
    // not TABLE_CAT as JDBC has it, so it is dropped like REMARKS. The NULL at the end of the
    // second row is a real one from the table. The row for table Q must not appear.
    EXPECT_EQ(sRows, "NULL|PUBLIC|P|SA|READER|SELECT|NO\n"
                     "NULL|PUBLIC|P|SA|WRITER|UPDATE|NULL\n");
}

TEST_P(EngineTest, TheDriverCanComeFromItsOwnClassPath)
{
    const char* pJar = std::strcmp(GetParam().pName, "h2") == 0 ? JDBC_H2_JAR : JDBC_HSQLDB_JAR;
    // The class path is a URL here, made by putting "file:" in front of the jar's path, so the
    // driver class is loaded through the path given with the connection.
    orv::Reference<qdbc::XConnection> xConnection = m_xManager->getConnectionWithInfo(
        ou(GetParam().pUrl), info(GetParam().pDriver, std::string("file:") + pJar));
    ASSERT_TRUE(xConnection.is());
    xConnection->createStatement()->executeUpdate(u"CREATE TABLE CP (X INTEGER)");
    xConnection->createStatement()->executeUpdate(u"INSERT INTO CP VALUES (41)");
    std::string sBridge = bridgeDump(xConnection, "SELECT X + 1 AS Y FROM CP");
    EXPECT_EQ(sBridge, peer("dump", "SELECT X + 1 AS Y FROM CP"));
    EXPECT_EQ(sBridge.substr(sBridge.find('\n')), "\n42\n");
    // The driver's errors pass the class loader scope of the call.
    std::string sError = "none";
    try
    {
        xConnection->createStatement()->execute(u"SELECT * FROM NO_SUCH_TABLE");
    }
    catch (const qdbc::SQLException& e)
    {
        sError = utf8(e.SQLState) + "|" + std::to_string(e.ErrorCode) + "|" + utf8(e.Message);
    }
    // The error has to carry the same state, code and message as the peer's, although the driver's
    // classes come by way of another class path.
    EXPECT_EQ(sError, peer("error", "SELECT * FROM NO_SUCH_TABLE"));
}

TEST_P(EngineTest, TheDriverClaimsJdbcUrlsOnlyWhileJavaIsEnabled)
{
    orv::Reference<qdbc::XDriver> xDriver =
        orv::Reference<qdbc::XDriverAccess>(m_xManager, orv::QUERY_THROW)
            ->getDriverByURL(ou(GetParam().pUrl));
    ASSERT_TRUE(xDriver.is());
    struct Case
    {
        const char* pUrl;
        bool bAccepted;
    };
    // The prefix "jdbc:" is matched exactly, with its case and its colon, and has to stand at the
    // start. What follows does not matter, so "jdbc:" alone is accepted while "jdbc" and
    // "qdbc:jdbc:x" are not.
    for (const Case& c :
         {Case{"jdbc:hsqldb:file", true}, Case{"jdbc:", true}, Case{"JDBC:x", false},
          Case{"jdbc", false}, Case{"", false}, Case{"qdbc:jdbc:x", false}})
    {
        EXPECT_EQ(xDriver->acceptsURL(ou(c.pUrl)), c.bAccepted) << c.pUrl;
        jfw_setEnabled(false);
        EXPECT_FALSE(xDriver->acceptsURL(ou(c.pUrl))) << c.pUrl;
        // The switch is global to the process, so it is turned on again straight away; if it
        // stayed off, the next accepted URL in this list and all later tests would fail.
        jfw_setEnabled(true);
    }
    // No Java driver takes this URL, so the bridge's own eleven infos are all there is, and that
    // is no error. A URL without the bridge's prefix is one, as the next line shows.
    EXPECT_EQ(xDriver->getPropertyInfo(u"jdbc:x", {}).getLength(), 11);
    EXPECT_THROW(xDriver->getPropertyInfo(u"odbc:x", {}), qdbc::SQLException);
    jfw_setEnabled(false);
    // With Java switched off the driver does not raise an error but gives no connection, the same
    // answer as for a URL that is not its own, so that a driver manager can go on to ask other
    // drivers.
    EXPECT_FALSE(xDriver->connect(ou(GetParam().pUrl), info(GetParam().pDriver)).is());
    jfw_setEnabled(true);

    // The driver logs each connect and each connection made; a URL it does not take ends
    // after the first record. A failing call of a connection logs the driver's exception.
    ::setenv("QUOR_LOG", "info", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(xDriver->connect(u"qdbc:odbc:x", {}).is());
    orv::Reference<qdbc::XConnection> xConnection =
        xDriver->connect(ou(GetParam().pUrl), info(GetParam().pDriver));
    ASSERT_TRUE(xConnection.is());
    EXPECT_THROW(xConnection->createStatement()->executeQuery(u"SELECT * FROM no_such_table"),
                 qdbc::SQLException);
    const std::string aLog = testing::internal::GetCapturedStderr();
    ::unsetenv("QUOR_LOG");
    const std::string aPrefix = "org.lumivex.qdbc.jdbcBridge: ";
    const std::string aConnection =
        aPrefix + "Connection " + std::to_string(numberAfter(aLog, "Connection ")) + ": ";
    // Compared up to the driver's exception, since its text is the engine's own. The expected part
    // ends with the logger's name once more: that is the beginning of the record in which the
    // exception is written.
    EXPECT_EQ(aLog.substr(0, aLog.find("The Java driver raised: ")),
              aPrefix + "Connecting to qdbc:odbc:x.\n" + aPrefix + "Connecting to " +
                  GetParam().pUrl + ".\n" + aConnection + "loading the driver class " +
                  GetParam().pDriver + ".\n" + aConnection + "the driver is loaded.\n" +
                  aConnection + "connected to " + GetParam().pUrl + ".\n" + aPrefix +
                  "Connected.\n" + aPrefix);
    EXPECT_NE(aLog.find("The Java driver raised: "), std::string::npos) << aLog;
}

// The engine's name becomes the last part of each test's name, which makes it easy to filter for
// one engine. GoogleTest allows just letters, digits and underscores there and wants each name
// once, so new entries of ENGINES have to keep to that.
INSTANTIATE_TEST_SUITE_P(Engines, EngineTest, ::testing::ValuesIn(ENGINES),
                         [](const ::testing::TestParamInfo<Engine>& info)
                         { return std::string(info.param.pName); });

} // namespace
