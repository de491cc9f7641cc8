// A long fetch loop through the bridge on one thread that stays attached (so nothing frees the
// local references it makes but the bridge itself), run in a child whose machine checks every
// JNI call (-Xcheck:jni). The machine reports a native frame whose local references outgrow their
// capacity and a JNI call made with an exception pending; the child's output must hold neither.

#include "javatest.hxx"
#include "tempdir.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XBlob.hxx>
#include <com/tav/quor/qdbc/XClob.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/util/DateTime.hxx>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;

namespace
{

constexpr int ROWS = 5000;
constexpr int PASSES = 4;
const char* const URL = "jdbc:h2:mem:localrefs;DB_CLOSE_DELAY=-1";

std::string readFile(const std::string& rPath)
{
    std::ifstream in(rPath);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

void fetchLoop()
{
    std::string sMissing = jdbctest::prepareJava();
    ASSERT_TRUE(sMissing.empty()) << sMissing;
    jdbctest::callPeer(
        "run", {jdbctest::H2_DRIVER, URL,
                "CREATE TABLE R (ID INTEGER PRIMARY KEY, NAME VARCHAR(40), DATA VARBINARY(16), "
                "STAMP TIMESTAMP, AMOUNT DOUBLE, B BLOB, C CLOB);\n"
                "INSERT INTO R SELECT X, 'name ' || X, X'00112233445566778899', "
                "TIMESTAMP '2024-02-29 13:14:15', X * 0.5, X'deadbeef', 'clob text ' || X "
                "FROM SYSTEM_RANGE(1, " +
                    std::to_string(ROWS) + ")"});

    office::OfficeSetup setup;
    setup.components.push_back(rtl::OUString(u"libjdbcdrv.so"));
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    {
        // Held over the whole loop: the thread never detaches, so a reference the bridge
        // forgets stays in this one frame.
        jvmaccess::VirtualMachine::AttachGuard aStay(jdbctest::machine());
        orv::Reference<lang::XMultiServiceFactory> xFactory(xContext->getServiceManager(),
                                                            orv::QUERY_THROW);
        orv::Reference<qdbc::XDriverManager> xManager(
            xFactory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        beans::PropertyValue aClass;
        aClass.Name = u"JavaDriverClass";
        aClass.Value <<= rtl::OUString::createFromAscii(jdbctest::H2_DRIVER);
        beans::PropertyValue aUser;
        aUser.Name = u"user";
        aUser.Value <<= rtl::OUString(u"sa");
        orv::Reference<qdbc::XConnection> xConnection =
            xManager->getConnectionWithInfo(rtl::OUString::createFromAscii(URL), {aClass, aUser});
        orv::Reference<qdbc::XDatabaseMetaData> xDbMeta = xConnection->getMetaData();

        // A driver class its own class path cannot load: the loader's exception is taken
        // before any other JNI call.
        beans::PropertyValue aMissing;
        aMissing.Name = u"JavaDriverClass";
        aMissing.Value <<= rtl::OUString(u"org.example.NoSuchDriver");
        beans::PropertyValue aPath;
        aPath.Name = u"JavaDriverClassPath";
        aPath.Value <<= rtl::OUString(u"/nonexistent/driver.jar");
        EXPECT_THROW(xManager->getConnectionWithInfo(rtl::OUString::createFromAscii(URL),
                                                     {aMissing, aPath, aUser}),
                     qdbc::SQLException);
        // The driver from its own class path: its calls run under a class loader context.
        aPath.Value <<= rtl::OUString(u"" JDBC_H2_JAR);
        orv::Reference<qdbc::XConnection> xOwnPath = xManager->getConnectionWithInfo(
            rtl::OUString::createFromAscii(URL), {aClass, aPath, aUser});
        orv::Reference<qdbc::XResultSet> xCount =
            xOwnPath->createStatement()->executeQuery(u"SELECT COUNT(*) FROM R");
        ASSERT_TRUE(xCount->next());
        EXPECT_EQ(orv::Reference<qdbc::XRow>(xCount, orv::QUERY_THROW)->getInt(1), ROWS);
        orv::Reference<lang::XComponent>(xOwnPath, orv::QUERY_THROW)->dispose();

        long long nRows = 0, nSum = 0;
        for (int nPass = 0; nPass < PASSES; ++nPass)
        {
            orv::Reference<qdbc::XResultSet> xResult = xConnection->createStatement()->executeQuery(
                u"SELECT ID, NAME, DATA, STAMP, AMOUNT, B, C FROM R ORDER BY ID");
            orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
            orv::Reference<qdbc::XResultSetMetaData> xMeta =
                orv::Reference<qdbc::XResultSetMetaDataSupplier>(xResult, orv::QUERY_THROW)
                    ->getMetaData();
            while (xResult->next())
            {
                ++nRows;
                nSum += xRow->getInt(1);
                nSum += xRow->getString(2).getLength();
                nSum += xRow->getBytes(3).getLength();
                util::DateTime aStamp = xRow->getTimestamp(4);
                nSum += aStamp.Year + aStamp.Seconds;
                nSum += xRow->getObject(5, {}).hasValue();
                orv::Sequence<sal_Int8> aRead(64);
                nSum += xRow->getBinaryStream(6)->readBytes(aRead, 64);
                nSum += xRow->getCharacterStream(7)->readBytes(aRead, 64);
                nSum += xRow->getBlob(6)->length();
                nSum += xRow->getClob(7)->getSubString(1, 4).getLength();
                nSum += xMeta->getColumnCount() + xMeta->getColumnName(2).getLength() +
                        xMeta->getColumnType(4);
                nSum += xDbMeta->getDatabaseProductName().getLength() +
                        xDbMeta->getMaxColumnNameLength();
                if (nRows % 250 == 0)
                {
                    // Metadata result sets: a table list and a column list.
                    orv::Reference<qdbc::XResultSet> xTables =
                        xDbMeta->getTables(orv::Any(), u"%", u"R", {});
                    orv::Reference<qdbc::XRow> xTableRow(xTables, orv::QUERY_THROW);
                    while (xTables->next())
                        nSum += xTableRow->getString(3).getLength();
                    orv::Reference<qdbc::XResultSet> xColumns =
                        xDbMeta->getColumns(orv::Any(), u"%", u"R", u"%");
                    orv::Reference<qdbc::XRow> xColumnRow(xColumns, orv::QUERY_THROW);
                    while (xColumns->next())
                        nSum += xColumnRow->getString(4).getLength() + xColumnRow->getInt(5);
                }
            }
        }
        EXPECT_EQ(nRows, static_cast<long long>(ROWS) * PASSES);

        // A scrolling result, read ahead in blocks and put back on the caller's row.
        orv::Reference<qdbc::XStatement> xScroll = xConnection->createStatement();
        orv::Reference<beans::XPropertySet>(xScroll, orv::QUERY_THROW)
            ->setPropertyValue(u"ResultSetType", orv::Any(sal_Int32(1004)));
        orv::Reference<qdbc::XResultSet> xResult =
            xScroll->executeQuery(u"SELECT ID, NAME, AMOUNT FROM R ORDER BY ID");
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
        sal_Int32 nScrolled = 0;
        while (xResult->next())
        {
            ++nScrolled;
            nSum += xRow->getInt(1) + xRow->getString(2).getLength() + xRow->getDouble(3);
            if (nScrolled % 100 == 0)
                nSum += xResult->getRow() + xResult->isLast() + xRow->getLong(1);
        }
        EXPECT_EQ(nScrolled, ROWS);
        EXPECT_GT(nSum, 0);
        orv::Reference<lang::XComponent>(xConnection, orv::QUERY_THROW)->dispose();
    }
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
}

// Run only by the test below, in a child process whose machine has the checks on.
TEST(LocalRefsLoop, DISABLED_FetchLoop)
{
    try
    {
        fetchLoop();
    }
    catch (const orv::Exception& e)
    {
        FAIL() << jdbctest::utf8(e.Message);
    }
}

TEST(LocalRefs, LongFetchLoopDrawsNoJniWarning)
{
    const quortest::TempDir aDir("quor-localrefs");
    const std::string sOutput = aDir.file("child.out");
    pid_t nChild = ::fork();
    ASSERT_NE(nChild, -1);
    if (nChild == 0)
    {
        // The machine writes its check reports through its own output, which is stdout unless
        // told otherwise: both go to the file.
        ::setenv("QUOR_JAVA_OPTIONS", "-Xcheck:jni -XX:+DisplayVMOutputToStderr", 1);
        std::FILE* pOut = std::fopen(sOutput.c_str(), "w");
        if (!pOut)
            ::_exit(126);
        ::dup2(::fileno(pOut), 1);
        ::dup2(::fileno(pOut), 2);
        ::execl("/proc/self/exe", "localrefs_child", "--gtest_also_run_disabled_tests",
                "--gtest_filter=LocalRefsLoop.DISABLED_FetchLoop", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(nChild, &nStatus, 0), nChild);
    const std::string sText = readFile(sOutput);
    ASSERT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0)
        << "the fetch loop failed (status " << nStatus << "):\n"
        << sText;
    // The child ran the loop, not nothing.
    EXPECT_NE(sText.find("[       OK ] LocalRefsLoop.DISABLED_FetchLoop"), std::string::npos)
        << sText;
    // A leak repeats its report per row: the head of the output says enough.
    const std::string sHead = sText.substr(0, 4000);
    EXPECT_EQ(sText.find("WARNING"), std::string::npos) << sHead;
    EXPECT_EQ(sText.find("FATAL ERROR"), std::string::npos) << sHead;
}
