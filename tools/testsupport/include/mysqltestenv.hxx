// What the MySQL driver's tests share: the clients of the MariaDB server they start (MariaDB
// Connector/J with the plain Java client on the class path, an ODBC data source over
// odbc-mariadb) and an office with the drivers.

#pragma once

#include "javatest.hxx"
#include "odbcservers.hxx"

#include <javaprobe/javaprobe.h>

#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>

#include <filesystem>
#include <memory>
#include <string>

namespace mysqltest
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;

/** Puts Connector/J and the plain client on the Java class path and adds the data source
    pSource on the server's database quordb to the process's ODBC configuration. An error text
    naming what is missing, or empty. */
inline std::string prepareClients(const odbctest::MariadbServer& rServer, const char* pSource)
{
    for (const char* p : {MYSQL_CONNECTOR_JAR, MYSQL_PEER_CLASSES "/MysqlPeer.class"})
        if (!std::filesystem::exists(p))
            return std::string(p) + " is missing (install libmariadb-java)";
    ::setenv("QUOR_JAVA_CLASSPATH",
             (std::string(MYSQL_PEER_CLASSES) + ":" + MYSQL_CONNECTOR_JAR).c_str(), 1);
    jfw_setEnabled(true);
    odbctest::OdbcConfig config;
    config.drivers = odbctest::serverOdbcDriverSections();
    config.addSource(pSource, "MariaDB",
                     odbctest::mariadbSettings(rServer.port(), {{"CharacterSet", "utf8mb4"}}));
    config.writeForProcess();
    return std::string();
}

/** Stops the server. */
inline void stopServer(std::unique_ptr<odbctest::MariadbServer>& rServer)
{
    if (rServer)
        rServer->stop();
    rServer.reset();
}

/** A new office with the JDBC bridge, the MySQL driver and the ODBC driver. */
inline orv::Reference<orv::XComponentContext> startOffice()
{
    office::OfficeSetup aSetup;
    for (const char16_t* p : {u"libjdbcdrv.so", u"libmysqldrv.so", u"libodbcdrv.so"})
        aSetup.components.push_back(rtl::OUString(p));
    return office::createOfficeContext(aSetup);
}

/** The MySQL driver as the office's driver manager gives it. */
inline orv::Reference<qdbc::XDriver>
mysqlDriver(const orv::Reference<orv::XComponentContext>& xContext)
{
    orv::Reference<lang::XMultiServiceFactory> xFactory(xContext->getServiceManager(),
                                                        orv::QUERY_THROW);
    orv::Reference<qdbc::XDriverAccess> xManager(
        xFactory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
    return xManager->getDriverByURL(u"qdbc:mysql:jdbc:");
}

} // namespace mysqltest
