// A process whose configured Java runtime does not exist: connecting is an SQL error that names
// the cause, not a crash, and the failure stays for the process.

#include <jdbc/connection.hxx>
#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>

#include <gtest/gtest.h>

#include <cstdlib>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;

// Points the Java home setting at a missing directory before the office context exists, then asks
// the driver manager twice for a JDBC connection. Each attempt has to end in the catch block,
// where the outer message is compared with the driver's own resource text and the chained
// exception is searched for the library path. The setting goes in first so that nothing can look
// for a runtime before it holds.
TEST(NoJava, ConnectingIsAnSqlErrorNamingTheMissingRuntime)
{
    ::setenv("QUOR_JAVA_HOME", "/nonexistent/jdk", 1);
    office::OfficeSetup setup;
    setup.components.push_back(rtl::OUString(u"libjdbcdrv.so"));
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    orv::Reference<lang::XMultiServiceFactory> xFactory(xContext->getServiceManager(),
                                                        orv::QUERY_THROW);
    orv::Reference<qdbc::XDriverManager> xManager(
        xFactory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
    beans::PropertyValue aClass;
    aClass.Name = u"JavaDriverClass";
    aClass.Value <<= rtl::OUString(u"org.hsqldb.jdbcDriver");
    for (int nAttempt = 0; nAttempt < 2; ++nAttempt)
    {
        try
        {
            xManager->getConnectionWithInfo(u"jdbc:hsqldb:mem:x", {aClass});
            // Records the failure without leaving the test, so a second attempt still follows a
            // first that wrongly succeeds.
            ADD_FAILURE() << "connecting without Java must fail";
        }
        catch (const qdbc::SQLException& e)
        {
            connectivity::SharedResources aResources;
            EXPECT_EQ(e.Message,
                      aResources.getResourceString(connectivity::ResourceId::STR_NO_JAVA));
            qdbc::SQLException aCause;
            // The extraction is false when the chained value holds no SQLException, and the
            // assertion then stops the test before an empty cause is read.
            ASSERT_TRUE(e.NextException >>= aCause);
            std::string sCause = aCause.Message.toUtf8().getStr();
            // The path is the home set above with /lib/server/libjvm.so appended.
            EXPECT_NE(sCause.find("/nonexistent/jdk/lib/server/libjvm.so"), std::string::npos)
                << sCause;
        }
    }
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
}
