// Shared pieces of the Adabas driver tests: the office that loads the driver, a SQLite ODBC
// data source reached through the test client library (which has the Adabas client's name),
// and recording stand-ins of the Adabas tools on a private search path.
#pragma once

#include "odbctest.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace adabastest
{

using namespace odbctest;
namespace fs = std::filesystem;

inline rtl::OUString getStringOf(const orv::Reference<beans::XPropertySet>& x, const char* name)
{
    rtl::OUString s;
    x->getPropertyValue(ou(name)) >>= s;
    return s;
}

inline std::string readFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each run appends one line: program|arg|arg..., TAB, its input with line ends as "~", TAB, its
// working directory, TAB, the DBSERVICE it saw. Canned output comes from out/<name>-<arg 2> or
// out/<name>, the exit code from exit/<name>; scripts given after -b are copied with their mode.
inline const char* recorderScript()
{
    return R"SH(#!/bin/sh
name=${0##*/}
rec="$ADABAS_RECORD"
line="$name"
for a in "$@"; do line="$line|$a"; done
input=$(tr '\n' '~')
printf '%s\t%s\t%s\t%s\n' "$line" "$input" "$(pwd)" "${DBSERVICE-unset}" >> "$rec/runs"
prev=""
for a in "$@"; do
    if [ "$prev" = "-b" ] && [ -f "$a" ]; then
        n=$(ls "$rec" | grep -c '^script\.[0-9]*$')
        cp "$a" "$rec/script.$n"
        stat -c %a "$a" > "$rec/mode.$n"
    fi
    prev="$a"
done
key="$name"
if [ -n "$2" ] && [ -f "$rec/out/$name-$2" ]; then key="$name-$2"; fi
if [ -f "$rec/out/$key" ]; then cat "$rec/out/$key"; fi
if [ "$name" = x_param ] && [ -f "$rec/prt" ]; then cp "$rec/prt" ./xparam.prt; fi
if [ -f "$rec/exit/$name" ]; then exit "$(cat "$rec/exit/$name")"; fi
exit 0
)SH";
}

/** A test directory with the data source, the work directories and the tool stand-ins. */
class AdabasFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = m_aDir.path().string();
        db = dir + "/shop.db";
        const std::string library = std::string(odbcDriverDir()) + "/libsqlite3odbc.so";
        ASSERT_TRUE(fs::exists(library))
            << "the SQLite ODBC driver (libsqliteodbc) is not installed: " << library;
        config.addDriver("SQLite3", library);
        config.addSource("SHOP", "SQLite3", {{"Database", db}, {"TraceFile", dir + "/trace"}});
        config.addSource(":SHOP", "SQLite3", {{"Database", db}});
        config.addSource("dbhost:SHOP", "SQLite3", {{"Database", db}});
        config.writeForProcess();

        record = dir + "/record";
        tools = dir + "/tools";
        work = dir + "/work";
        root = dir + "/root";
        for (const std::string& d : {record, record + "/out", record + "/exit", tools, work, root})
            fs::create_directories(d);
        for (const char* name : {"x_cons", "x_param", "xutil", "xload", "getparam", "putparam",
                                 "dbversion", "strt", "stp"})
        {
            const std::string path = tools + "/" + name;
            writeFile(path, recorderScript());
            fs::permissions(path, fs::perms::owner_all);
        }
        const char* path = std::getenv("PATH");
        ::setenv("PATH", (tools + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
        ::setenv("ADABAS_RECORD", record.c_str(), 1);
        ::setenv("DBROOT", root.c_str(), 1);
        ::setenv("DBWORK", work.c_str(), 1);
        ::unsetenv("DBCONFIG");
        ::unsetenv("DBSERVICE");
    }

    void TearDown() override { closeOffice(); }

    /** Makes the test client library the one the driver finds under the client's name. */
    static void loadClient()
    {
        ASSERT_NE(::dlopen(QUOR_ADABAS_CLIENT, RTLD_NOW | RTLD_GLOBAL), nullptr)
            << "the test client library cannot be loaded: " << ::dlerror();
    }

    void sqlite(const std::string& sql)
    {
        std::string err;
        ASSERT_EQ(run({"/usr/bin/sqlite3", db}, nullptr, sql, &err), 0)
            << "sqlite3 failed: " << err;
    }

    void openOffice(const std::vector<const char16_t*>& extraComponents = {})
    {
        office::OfficeSetup setup;
        setup.components.push_back(rtl::OUString(u"libadabasdrv.so"));
        for (const char16_t* component : extraComponents)
            setup.components.push_back(rtl::OUString(component));
        context = office::createOfficeContext(setup);
        factory.set(context->getServiceManager(), orv::QUERY_THROW);
        driver.set(factory->createInstance(u"com.tav.quor.comp.qdbcx.adabas.ODriver"),
                   orv::QUERY_THROW);
    }

    void closeOffice()
    {
        driver.clear();
        factory.clear();
        orv::Reference<lang::XComponent> xComp(context, orv::QUERY);
        context.clear();
        if (xComp.is())
            xComp->dispose();
    }

    static orv::Sequence<beans::PropertyValue>
    props(const std::vector<std::pair<std::string, orv::Any>>& values)
    {
        orv::Sequence<beans::PropertyValue> info(sal_Int32(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            info.getArray()[i].Name = ou(values[i].first);
            info.getArray()[i].Value = values[i].second;
        }
        return info;
    }

    orv::Reference<qdbc::XConnection>
    connect(const std::string& url, const std::vector<std::pair<std::string, orv::Any>>& values)
    {
        return driver->connect(ou(url), props(values));
    }

    /** The recorded runs, "program|arg|..." each. */
    std::vector<std::string> runs() const
    {
        std::vector<std::string> out;
        std::istringstream in(readFile(record + "/runs"));
        std::string line;
        while (std::getline(in, line))
            out.push_back(line.substr(0, line.find('\t')));
        return out;
    }

    /** The input, working directory and DBSERVICE of each run. */
    std::vector<std::vector<std::string>> runDetails() const
    {
        std::vector<std::vector<std::string>> out;
        std::istringstream in(readFile(record + "/runs"));
        std::string line;
        while (std::getline(in, line))
        {
            std::vector<std::string> fields;
            std::istringstream l(line);
            std::string f;
            while (std::getline(l, f, '\t'))
                fields.push_back(f);
            fields.resize(4);
            out.push_back(fields);
        }
        return out;
    }

    void cannedOutput(const std::string& key, const std::string& text)
    {
        writeFile(record + "/out/" + key, text);
    }

    quortest::TempDir m_aDir{"adabas"};
    std::string dir, db, record, tools, work, root;
    OdbcConfig config;
    orv::Reference<orv::XComponentContext> context;
    orv::Reference<lang::XMultiServiceFactory> factory;
    orv::Reference<qdbc::XDriver> driver;
};

} // namespace adabastest
