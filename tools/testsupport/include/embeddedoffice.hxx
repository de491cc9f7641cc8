// The office a test of embedded databases runs in: the JDBC bridge, this driver and the proxy
// factory registered, Java enabled, the engine's jars where the driver's class path names them,
// and helpers to open a document storage, connect and read rows.
#pragma once

#include <javaprobe/javaprobe.h>
#include <office/bootstrap.hxx>
#include <storagekit/storageobject.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <osl/file.hxx>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace embeddedtest
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace embed = com::tav::quor::embed;
namespace qdbc = com::tav::quor::qdbc;

inline constexpr char16_t EMBEDDED_URL[] = u"qdbc:embedded:hsqldb";

inline std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

inline rtl::OUString text(const std::string& s)
{
    return rtl::OUString::fromUtf8(s);
}

/** Empty when everything the engine needs is there, else what is missing. Sets the class path
    of the machine this process will start (the plain client and stock HSQLDB, for comparing). */
inline std::string prepareJava(const std::string& rExtraClassPath = std::string())
{
    const std::string sBase = HSQLDB_BASE_DIR;
    for (const std::string& s :
         {sBase + "/program/classes/hsqldb.jar", sBase + "/program/classes/qdbc_hsqldb.jar",
          std::string(HSQLDB_STOCK_JAR)})
        if (!std::filesystem::exists(s))
            return s + " is missing (install libhsqldb1.8.0-java and build hsqlnative)";
    // The base directory of the driver's class path is the directory above the program
    // directory when nothing names it; only the killed writer is given it by the environment.
    // The driver's classes beside the engine, as in the office, where one loader holds both:
    // the engine then sees the driver's routine that writes its log out.
    std::string sClassPath =
        std::string(HSQLDB_STOCK_JAR) + ":" + sBase + "/program/classes/qdbc_hsqldb.jar";
    if (!rExtraClassPath.empty())
        sClassPath = rExtraClassPath + ":" + sClassPath;
    ::setenv("QUOR_JAVA_CLASSPATH", sClassPath.c_str(), 1);
    jfw_setEnabled(true);
    return std::string();
}

/** The office with the bridge and the embedded driver, and the components named in aMore. */
inline orv::Reference<orv::XComponentContext>
startOffice(std::initializer_list<const char16_t*> aMore = {})
{
    office::OfficeSetup aSetup;
    for (const char16_t* p : {u"libjdbcdrv.so", u"libhsqlnative.so", u"libproxymaker.so"})
        aSetup.components.push_back(rtl::OUString(p));
    for (const char16_t* p : aMore)
        aSetup.components.push_back(rtl::OUString(p));
    return office::createOfficeContext(aSetup);
}

inline orv::Reference<lang::XMultiServiceFactory>
factoryOf(const orv::Reference<orv::XComponentContext>& xContext)
{
    return orv::Reference<lang::XMultiServiceFactory>(xContext->getServiceManager(), orv::QUERY);
}

inline orv::Reference<qdbc::XDriver>
embeddedDriver(const orv::Reference<orv::XComponentContext>& xContext)
{
    orv::Reference<qdbc::XDriverAccess> xManager(
        factoryOf(xContext)->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY);
    if (!xManager.is())
        throw std::runtime_error("no driver manager");
    orv::Reference<qdbc::XDriver> xDriver = xManager->getDriverByURL(EMBEDDED_URL);
    if (!xDriver.is())
        throw std::runtime_error("no driver takes qdbc:embedded:hsqldb");
    return xDriver;
}

inline rtl::OUString fileUrl(const std::string& rPath)
{
    rtl::OUString aUrl;
    osl::FileBase::getFileURLFromSystemPath(text(rPath), aUrl);
    return aUrl;
}

inline orv::Reference<qdbc::XConnection> connect(const orv::Reference<qdbc::XDriver>& xDriver,
                                                 const orv::Reference<embed::XStorage>& xStorage,
                                                 const std::string& rLocation)
{
    orv::Sequence<beans::PropertyValue> aInfo{
        beans::PropertyValue(u"Storage", 0, orv::Any(xStorage), beans::PropertyState_DIRECT_VALUE),
        beans::PropertyValue(u"URL", 0, orv::Any(fileUrl(rLocation)),
                             beans::PropertyState_DIRECT_VALUE)};
    try
    {
        return xDriver->connect(EMBEDDED_URL, aInfo);
    }
    catch (const orv::Exception& e)
    {
        // Said in the test's failure instead of an unknown exception.
        throw std::runtime_error("connect: " + utf8(e.Message));
    }
}

inline void execute(const orv::Reference<qdbc::XConnection>& xConnection, const char16_t* pSql)
{
    xConnection->createStatement()->execute(pSql);
}

/** The rows of a query, one line each, values separated by "|", NULL for null values. */
inline std::string rows(const orv::Reference<qdbc::XConnection>& xConnection, const char16_t* pSql)
{
    orv::Reference<qdbc::XResultSet> xResult = xConnection->createStatement()->executeQuery(pSql);
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
    orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(xResult, orv::QUERY_THROW);
    const sal_Int32 nColumns = xSupplier->getMetaData()->getColumnCount();
    std::string sOut;
    while (xResult->next())
    {
        for (sal_Int32 i = 1; i <= nColumns; ++i)
        {
            std::string s = utf8(xRow->getString(i));
            sOut += (i > 1 ? "|" : "") + (xRow->wasNull() ? std::string("NULL") : s);
        }
        sOut += "\n";
    }
    return sOut;
}

inline void dispose(const orv::Reference<orv::XInterface>& x)
{
    orv::Reference<lang::XComponent>(x, orv::QUERY_THROW)->dispose();
}

inline void commit(const orv::Reference<embed::XStorage>& xStorage)
{
    orv::Reference<embed::XTransactedObject>(xStorage, orv::QUERY_THROW)->commit();
}

} // namespace embeddedtest
