// Shared pieces of the ODBC driver tests: a private ODBC configuration per test program, the
// office context that loads the driver, an independent client (pyodbc) and a typed text form
// of result cells that both sides produce.
#pragma once

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>

#include <gtest/gtest.h>

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace odbctest
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;

inline std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}
inline rtl::OUString ou(const std::string& s)
{
    return rtl::OUString(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_UTF8);
}

inline std::string hex(const unsigned char* p, std::size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
    {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

inline void writeFile(const std::string& file, const std::string& contents)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

using quortest::run;

/** The ODBC configuration of this test program: odbcinst.ini and odbc.ini in a directory of
    its own, named to the driver manager through ODBCSYSINI and ODBCINI. */
struct OdbcConfig
{
    std::string dir;
    std::string drivers;
    std::string sources;

    void addDriver(const std::string& name, const std::string& library)
    {
        drivers += "[" + name + "]\nDriver=" + library + "\nThreading=0\n\n";
    }
    void addSource(const std::string& name, const std::string& driver,
                   const std::vector<std::pair<std::string, std::string>>& settings)
    {
        sources += "[" + name + "]\nDriver=" + driver + "\n";
        for (const auto& s : settings)
            sources += s.first + "=" + s.second + "\n";
        sources += "\n";
    }
    void write()
    {
        writeFile(dir + "/odbcinst.ini", drivers);
        writeFile(dir + "/odbc.ini", sources);
        ::setenv("ODBCSYSINI", dir.c_str(), 1);
        ::setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);
    }

    /** unixODBC takes where its settings are (ODBCSYSINI, ODBCINI) once a process, at its
        first use, so the suites of a program that runs as one process share one folder, made
        with the first suite and kept to the program's end: this adds the drivers and sources
        to it (a section of the same name is replaced), names it to the driver manager, makes
        it forget the settings it has read and sets dir to it. */
    void writeForProcess()
    {
        addSections(drivers, processSections().first);
        addSections(sources, processSections().second);
        writeProcessFiles();
    }
    /** Takes the sources of this configuration out of the process's folder again, for a test
        that lists every source. */
    void removeSourcesFromProcess()
    {
        std::map<std::string, std::string> aMine;
        addSections(sources, aMine);
        for (const auto& rEntry : aMine)
            processSections().second.erase(rEntry.first);
        writeProcessFiles();
    }

private:
    /** The process's drivers and sources by section line. */
    static std::pair<std::map<std::string, std::string>, std::map<std::string, std::string>>&
    processSections()
    {
        static std::pair<std::map<std::string, std::string>, std::map<std::string, std::string>>
            s_aSections;
        return s_aSections;
    }
    void writeProcessFiles()
    {
        static const quortest::TempDir s_aDir("odbc-process");
        std::string aDrivers, aSources;
        for (const auto& rEntry : processSections().first)
            aDrivers += rEntry.second;
        for (const auto& rEntry : processSections().second)
            aSources += rEntry.second;
        dir = s_aDir.path().string();
        writeFile(dir + "/odbcinst.ini", aDrivers);
        writeFile(dir + "/odbc.ini", aSources);
        ::setenv("ODBCSYSINI", dir.c_str(), 1);
        ::setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);
        forgetReadSettings(dir);
    }

    /** unixODBC answers settings it read in the last 20 seconds from memory, so a data source
        of the same name on a new server would reach the old one; any write through it makes
        it read the files again. A library not loaded yet has read nothing. */
    static void forgetReadSettings(const std::string& rDir)
    {
        void* pLib = ::dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NOLOAD);
        if (!pLib)
            return;
        using WriteFn = int (*)(const char*, const char*, const char*, const char*);
        if (auto pWrite = reinterpret_cast<WriteFn>(::dlsym(pLib, "SQLWritePrivateProfileString")))
            pWrite("forget", nullptr, nullptr, (rDir + "/forget.ini").c_str());
        ::dlclose(pLib);
    }

    static void addSections(const std::string& rText, std::map<std::string, std::string>& rTo)
    {
        std::istringstream in(rText);
        std::string aName;
        for (std::string aLine; std::getline(in, aLine);)
        {
            if (aLine.size() > 2 && aLine.front() == '[' && aLine.back() == ']')
            {
                aName = aLine;
                rTo[aName].clear();
            }
            if (!aName.empty())
                rTo[aName] += aLine + "\n";
        }
    }
};

inline const char* odbcDriverDir()
{
    return "/usr/lib/x86_64-linux-gnu/odbc";
}

/** The office context that loads the driver component, and its driver manager. */
class Office
{
public:
    /** The ODBC driver and the further driver components named. */
    explicit Office(const std::vector<const char16_t*>& extraComponents = {})
    {
        office::OfficeSetup setup;
        setup.components.push_back(rtl::OUString(u"libodbcdrv.so"));
        for (const char16_t* p : extraComponents)
            setup.components.push_back(rtl::OUString(p));
        m_xContext = office::createOfficeContext(setup);
        orv::Reference<lang::XMultiServiceFactory> factory(m_xContext->getServiceManager(),
                                                           orv::QUERY_THROW);
        m_xFactory = factory;
        m_xManager.set(factory->createInstance(u"com.tav.quor.qdbc.DriverManager"),
                       orv::QUERY_THROW);
    }
    ~Office()
    {
        m_xManager.clear();
        m_xFactory.clear();
        orv::Reference<lang::XComponent> xComp(m_xContext, orv::QUERY);
        if (xComp.is())
            xComp->dispose();
    }

    orv::Reference<qdbc::XConnection>
    connect(const std::string& url,
            const std::vector<std::pair<std::string, orv::Any>>& properties = {})
    {
        orv::Sequence<beans::PropertyValue> info(sal_Int32(properties.size()));
        for (std::size_t i = 0; i < properties.size(); ++i)
        {
            info.getArray()[i].Name = ou(properties[i].first);
            info.getArray()[i].Value = properties[i].second;
        }
        return m_xManager->getConnectionWithInfo(ou(url), info);
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<lang::XMultiServiceFactory> m_xFactory;
    orv::Reference<qdbc::XDriverManager> m_xManager;
};

/** The typed text form of one cell as the peer prints it, read by the column's type. */
inline std::string cellOf(const orv::Reference<qdbc::XRow>& xRow, sal_Int32 nType, sal_Int32 i)
{
    namespace DataType = com::tav::quor::qdbc::DataType;
    char buf[128];
    switch (nType)
    {
    case DataType::BIT:
    case DataType::TINYINT:
    case DataType::SMALLINT:
    case DataType::INTEGER:
    case DataType::BIGINT:
    {
        sal_Int64 n = xRow->getLong(i);
        if (xRow->wasNull())
            return "n";
        std::snprintf(buf, sizeof buf, "i:%lld", static_cast<long long>(n));
        return buf;
    }
    case DataType::FLOAT:
    case DataType::REAL:
    case DataType::DOUBLE:
    {
        double d = xRow->getDouble(i);
        if (xRow->wasNull())
            return "n";
        // The shortest text that reads back as the same double, as Python's repr.
        for (int precision = 1; precision <= 17; ++precision)
        {
            std::snprintf(buf, sizeof buf, "%.*g", precision, d);
            if (std::strtod(buf, nullptr) == d)
                break;
        }
        std::string s = buf;
        if (s.find_first_of(".en") == std::string::npos)
            s += ".0";
        return "f:" + s;
    }
    case DataType::NUMERIC:
    case DataType::DECIMAL:
    {
        rtl::OUString s = xRow->getString(i);
        if (xRow->wasNull())
            return "n";
        return "x:" + utf8(s);
    }
    case DataType::BINARY:
    case DataType::VARBINARY:
    case DataType::LONGVARBINARY:
    {
        orv::Sequence<sal_Int8> b = xRow->getBytes(i);
        if (xRow->wasNull())
            return "n";
        return "b:" + hex(reinterpret_cast<const unsigned char*>(b.getConstArray()),
                          std::size_t(b.getLength()));
    }
    case DataType::DATE:
    {
        com::tav::quor::util::Date d = xRow->getDate(i);
        if (xRow->wasNull())
            return "n";
        std::snprintf(buf, sizeof buf, "d:%04d-%02d-%02d", int(d.Year), int(d.Month), int(d.Day));
        return buf;
    }
    case DataType::TIME:
    {
        com::tav::quor::util::Time t = xRow->getTime(i);
        if (xRow->wasNull())
            return "n";
        std::snprintf(buf, sizeof buf, "t:%02d:%02d:%02d", int(t.Hours), int(t.Minutes),
                      int(t.Seconds));
        return buf;
    }
    case DataType::TIMESTAMP:
    {
        com::tav::quor::util::DateTime t = xRow->getTimestamp(i);
        if (xRow->wasNull())
            return "n";
        std::snprintf(buf, sizeof buf, "ts:%04d-%02d-%02d %02d:%02d:%02d.%02d", int(t.Year),
                      int(t.Month), int(t.Day), int(t.Hours), int(t.Minutes), int(t.Seconds),
                      int(t.HundredthSeconds));
        return buf;
    }
    default:
    {
        rtl::OUString s = xRow->getString(i);
        if (xRow->wasNull())
            return "n";
        std::string u = utf8(s);
        return "s:" + hex(reinterpret_cast<const unsigned char*>(u.data()), u.size());
    }
    }
}

/** Every row of a result in the peer's form, one line per row. */
inline std::string rowsOf(const orv::Reference<qdbc::XResultSet>& xRs)
{
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
    orv::Reference<qdbc::XResultSetMetaData> xMeta =
        orv::Reference<qdbc::XResultSetMetaDataSupplier>(xRs, orv::QUERY_THROW)->getMetaData();
    const sal_Int32 n = xMeta->getColumnCount();
    std::vector<sal_Int32> types(std::size_t(n) + 1);
    for (sal_Int32 i = 1; i <= n; ++i)
        types[i] = xMeta->getColumnType(i);
    std::string out;
    while (xRs->next())
    {
        for (sal_Int32 i = 1; i <= n; ++i)
        {
            if (i > 1)
                out += '\t';
            out += cellOf(xRow, types[i], i);
        }
        out += '\n';
    }
    return out;
}

/** The rows pyodbc reads for the SQL text; fails the test when the peer cannot run. */
inline std::string peerRows(const std::string& connectString, const std::string& sql,
                            const std::string* password = nullptr, bool bAllResults = false)
{
    std::string out, err;
    std::vector<std::pair<std::string, std::string>> env;
    if (password)
        env.emplace_back("ODBC_PEER_PASSWORD", *password);
    std::vector<std::string> argv{"/usr/bin/python3", QUOR_ODBC_PEER, connectString, sql};
    if (bAllResults)
        argv.push_back("all");
    int rc = run(argv, &out, std::string(), &err, env);
    EXPECT_EQ(rc, 0) << "the pyodbc peer failed: " << err;
    return out;
}

inline std::string message(const qdbc::SQLException& e)
{
    return utf8(e.Message) + " [" + utf8(e.SQLState) + "]";
}

} // namespace odbctest
