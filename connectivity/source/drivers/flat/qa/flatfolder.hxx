// A temporary folder of text files reached as the office reaches it: an office context that
// loads the flat-text driver, its driver manager, and the peer programs run without a shell.
#pragma once

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <osl/file.h>

#include <gtest/gtest.h>

#include "runcommand.hxx"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace flattest
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;

inline std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}
inline rtl::OUString ou(const std::string& s)
{
    return rtl::OUString(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_UTF8);
}

using quortest::run;

class FlatFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "flat-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_sDir = pattern;
        office::OfficeSetup setup;
        setup.components.push_back(rtl::OUString(u"libflatdrv.so"));
        m_xContext = office::createOfficeContext(setup);
        orv::Reference<lang::XMultiServiceFactory> factory(m_xContext->getServiceManager(),
                                                           orv::QUERY_THROW);
        m_xManager.set(factory->createInstance(u"com.tav.quor.qdbc.DriverManager"),
                       orv::QUERY_THROW);
    }
    void TearDown() override
    {
        m_xManager.clear();
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
        m_xContext.clear();
        std::error_code ec;
        std::filesystem::remove_all(m_sDir, ec);
    }
    std::string path(const std::string& name) const { return m_sDir + "/" + name; }
    void write(const std::string& name, const std::string& contents) const
    {
        std::ofstream(path(name), std::ios::binary | std::ios::trunc) << contents;
    }
    rtl::OUString folderUrl() const
    {
        rtl::OUString fileUrl;
        rtl::OUString system = ou(m_sDir);
        osl_getFileURLFromSystemPath(system.pData, &fileUrl.pData);
        return fileUrl;
    }
    rtl::OUString url() const { return rtl::OUString(u"qdbc:flat:") + folderUrl(); }

    // Properties: name=value pairs; "HeaderLine" takes "true"/"false" as a boolean.
    orv::Reference<qdbc::XConnection>
    connect(const std::vector<std::pair<std::string, std::string>>& props = {{"Extension", "csv"}})
    {
        std::vector<beans::PropertyValue> info;
        for (const auto& [name, value] : props)
        {
            beans::PropertyValue p;
            p.Name = ou(name);
            if (name == "HeaderLine" && (value == "true" || value == "false"))
                p.Value <<= (value == "true");
            else
                p.Value <<= ou(value);
            info.push_back(p);
        }
        return m_xManager->getConnectionWithInfo(
            url(), orv::Sequence<beans::PropertyValue>(info.data(), sal_Int32(info.size())));
    }
    // Every row as "v1|v2|..." with NULL for no value.
    static std::vector<std::string> rows(const orv::Reference<qdbc::XResultSet>& result)
    {
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        orv::Reference<qdbc::XResultSetMetaDataSupplier> supplier(result, orv::QUERY_THROW);
        const sal_Int32 count = supplier->getMetaData()->getColumnCount();
        std::vector<std::string> out;
        while (result->next())
        {
            std::string line;
            for (sal_Int32 c = 1; c <= count; ++c)
            {
                rtl::OUString v = row->getString(c);
                line += (c > 1 ? "|" : "") + (row->wasNull() ? std::string("NULL") : utf8(v));
            }
            out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> query(const orv::Reference<qdbc::XConnection>& connection,
                                   const std::string& sql)
    {
        return rows(connection->createStatement()->executeQuery(ou(sql)));
    }

    std::string m_sDir;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<qdbc::XDriverManager> m_xManager;
};

} // namespace flattest
