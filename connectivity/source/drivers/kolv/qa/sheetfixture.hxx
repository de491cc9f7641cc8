// Spreadsheet documents in a temporary folder reached as the office reaches them: an office
// context that loads the spreadsheet driver and the spreadsheet application stand-in, its
// driver manager, and the peer programs run without a shell.
#pragma once

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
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
#include <sstream>
#include <string>
#include <vector>

namespace sheettest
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

inline std::vector<std::string> splitFields(const std::string& line, char separator)
{
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator))
        out.push_back(field);
    if (!line.empty() && line.back() == separator)
        out.emplace_back();
    return out;
}

inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

using quortest::run;

class SheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sheet-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_sDir = pattern;
        office::OfficeSetup setup;
        setup.components.push_back(rtl::OUString(u"libsheetdrv.so"));
        setup.components.push_back(rtl::OUString(u"libsheetkit.so"));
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
    rtl::OUString fileUrl(const std::string& name) const
    {
        rtl::OUString url;
        rtl::OUString system = ou(path(name));
        osl_getFileURLFromSystemPath(system.pData, &url.pData);
        return url;
    }

    orv::Reference<qdbc::XConnection> connect(const std::string& name,
                                              const std::vector<beans::PropertyValue>& info = {})
    {
        return m_xManager->getConnectionWithInfo(
            rtl::OUString(u"qdbc:kolv:") + fileUrl(name),
            orv::Sequence<beans::PropertyValue>(info.data(), sal_Int32(info.size())));
    }

    // The generator's facts about the document it wrote ("kind<TAB>..." lines); the test fails
    // and says why when python3-odf cannot run.
    std::vector<std::vector<std::string>> makeOdfFixture(const std::string& name)
    {
        std::string out;
        const int status = run({"/usr/bin/python3", QUOR_ODF_SHEET, path(name)}, &out);
        if (status != 0)
        {
            ADD_FAILURE() << "python3-odf could not write the fixture (install python3-odf): "
                          << out;
            return {};
        }
        std::vector<std::vector<std::string>> facts;
        for (const std::string& line : lines(out))
            facts.push_back(splitFields(line, '\t'));
        return facts;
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

    // The message of the SQL error the call raises, with those of its chain after " / ".
    template <class F> static std::string sqlError(F&& call)
    {
        try
        {
            call();
        }
        catch (const qdbc::SQLException& e)
        {
            std::string text = utf8(e.Message);
            qdbc::SQLException next;
            orv::Any chained = e.NextException;
            while (chained >>= next)
            {
                text += " / " + utf8(next.Message);
                chained = next.NextException;
            }
            return text;
        }
        return "no error";
    }

    std::string m_sDir;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<qdbc::XDriverManager> m_xManager;
};

} // namespace sheettest
