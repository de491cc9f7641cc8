// The office a test of the database front end runs in: the module resources of the program
// folder, the drivers it names loaded, and a configuration of its own below a test directory
// that holds the data access defaults, where database documents are registered by name; and
// the text helpers such tests use.
// Link office.

#pragma once

#include "odbcconfig.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <osl/file.h>
#include <office/bootstrap.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quortest
{

inline std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

inline rtl::OUString ou(const std::string& s)
{
    return rtl::OUString(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_UTF8);
}

inline rtl::OUString fileUrlOf(const std::string& rPath)
{
    rtl::OUString aURL;
    rtl::OUString aSystem = ou(rPath);
    osl_getFileURLFromSystemPath(aSystem.pData, &aURL.pData);
    return aURL;
}

/** A named argument, as controllers are initialised with them. */
inline com::tav::quor::beans::PropertyValue arg(const char16_t* pName,
                                                const com::tav::quor::orv::Any& rValue)
{
    com::tav::quor::beans::PropertyValue a;
    a.Name = pName;
    a.Value = rValue;
    return a;
}

/** The module texts as the office finds them, in the program's resource directory; fails the
    test when QUOR_PROGRAM_DIR is not set. */
inline void useProgramResources()
{
    const char* pProgram = std::getenv("QUOR_PROGRAM_DIR");
    ASSERT_NE(pProgram, nullptr) << "the tests run with QUOR_PROGRAM_DIR (ctest sets it)";
    office::setResourceDirectory(ou(std::string(pProgram) + "/resource"));
}

/** The office context; empty, with the test failed, when QUOR_PROGRAM_DIR is not set. */
inline com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>
createDatabaseOffice(const TempDir& rDir, const char* pDataAccessDefaults,
                     const std::vector<const char16_t*>& rDrivers)
{
    const char* pProgram = std::getenv("QUOR_PROGRAM_DIR");
    if (!pProgram)
    {
        ADD_FAILURE() << "the tests run with QUOR_PROGRAM_DIR (ctest sets it)";
        return {};
    }
    office::setResourceDirectory(ou(std::string(pProgram) + "/resource"));
    office::OfficeSetup setup;
    for (const char16_t* p : rDrivers)
        setup.components.push_back(rtl::OUString(p));
    std::filesystem::create_directories(rDir.file("config/defaults"));
    std::filesystem::copy_file(pDataAccessDefaults,
                               rDir.file("config/defaults/org.lumivex.Office.DataAccess.qcd"));
    setup.configuration = ou(rDir.file("config"));
    return office::createOfficeContext(setup);
}

/** A test suite with an office of its own: started by the suite's SetUpTestSuite through
    startOffice, disposed after its last test. Suites run one after another, so one set of
    members serves them all. */
class DatabaseOfficeTest : public ::testing::Test
{
protected:
    static void startOffice(const char* pTempName, const char* pDataAccessDefaults,
                            const std::vector<const char16_t*>& rDrivers)
    {
        s_pDir = std::make_unique<TempDir>(pTempName);
        s_xContext = createDatabaseOffice(*s_pDir, pDataAccessDefaults, rDrivers);
        if (s_xContext.is())
            s_xORB.set(s_xContext->getServiceManager(), com::tav::quor::orv::QUERY);
    }
    /** SQLite's ODBC driver, as "SQLite3", in the process's ODBC configuration (unixODBC reads
        where it is once a process, so every suite of a program shares it); its folder, or
        empty with the test failed when the driver is not installed. */
    static std::string useSqliteOdbc()
    {
        static constexpr char DRIVER[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
        if (!std::filesystem::exists(DRIVER))
        {
            ADD_FAILURE() << "the SQLite ODBC driver is not installed (install libsqliteodbc)";
            return {};
        }
        odbctest::OdbcConfig aConfig;
        aConfig.addDriver("SQLite3", DRIVER);
        aConfig.writeForProcess();
        return aConfig.dir;
    }
    /** Adds the data source rName over the SQLite file to the process's ODBC configuration. */
    static void addSqliteSource(const std::string& rName, const std::string& rDatabase)
    {
        odbctest::OdbcConfig aConfig;
        aConfig.addSource(rName, "SQLite3", {{"Database", rDatabase}});
        aConfig.writeForProcess();
    }
    static void TearDownTestSuite()
    {
        s_xORB.clear();
        com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> xComponent(
            s_xContext, com::tav::quor::orv::QUERY);
        if (xComponent.is())
            xComponent->dispose();
        s_xContext.clear();
        s_pDir.reset();
    }

    static inline std::unique_ptr<TempDir> s_pDir;
    static inline com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> s_xContext;
    static inline com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> s_xORB;
};

} // namespace quortest
