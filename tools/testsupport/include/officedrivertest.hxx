// The shared frame of the file drivers' tests: a temporary folder, an office context that
// loads the components under test (the driver, and the services it reaches by name), its
// driver manager, and the rows a query gives as text.
#pragma once

#include <office/bootstrap.hxx>

#include "tempdir.hxx"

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

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace filedrivertest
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

// The lines of a program's output.
inline std::vector<std::string> lines(const std::string& text)
{
    // "a\n\nb\n" gives "a", "" and "b": empty lines are kept, the final line break adds no extra
    // entry, and a last line without one still counts. Empty text gives no lines.
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

// A test derives from this and passes its components and a stem for the folder name. googletest
// makes a new fixture object for each test, so every test gets its own folder, context and driver
// manager.
class OfficeDriverTest : public ::testing::Test
{
protected:
    // Only the pointers are kept, so the component names must outlive the fixture, as string
    // literals do. Nothing is created until SetUp().
    OfficeDriverTest(std::vector<const char16_t*> aComponents, std::string aStem)
        : m_aComponents(std::move(aComponents)), m_sStem(std::move(aStem))
    {
    }

    // A derived class that overrides this has to call it first, since path(), write() and the
    // driver manager depend on what it sets.
    void SetUp() override
    {
        m_pDir = std::make_unique<quortest::TempDir>(m_sStem);
        m_sDir = m_pDir->path().string();
        office::OfficeSetup setup;
        for (const char16_t* pComponent : m_aComponents)
            setup.components.push_back(rtl::OUString(pComponent));
        m_xContext = office::createOfficeContext(setup);
        orv::Reference<lang::XMultiServiceFactory> factory(m_xContext->getServiceManager(),
                                                           orv::QUERY_THROW);
        m_xManager.set(factory->createInstance(u"com.tav.quor.qdbc.DriverManager"),
                       orv::QUERY_THROW);
    }
    void TearDown() override
    {
        m_xManager.clear();
        // TearDown() also runs when SetUp() threw, and then there may be no context to dispose.
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
        m_xContext.clear();
        // The folder object goes last, so that it still exists while the context and its
        // components shut down.
        m_pDir.reset();
    }
    // Valid only after SetUp(), as m_sDir is empty before it.
    std::string path(const std::string& name) const { return m_sDir + "/" + name; }
    void write(const std::string& name, const std::string& contents) const
    {
        // The temporary stream closes at the end of the statement, so the driver can open the
        // finished file right away.
        std::ofstream(path(name), std::ios::binary | std::ios::trunc) << contents;
    }
    static rtl::OUString fileUrlOf(const std::string& systemPath)
    {
        rtl::OUString url;
        rtl::OUString system = ou(systemPath);
        osl_getFileURLFromSystemPath(system.pData, &url.pData);
        return url;
    }

    // Every row as "v1|v2|..." with NULL for no value.
    static std::vector<std::string> rows(const orv::Reference<qdbc::XResultSet>& result)
    {
        // The cells and the column count come from other interfaces of the same result object, so
        // moving the cursor with next() also moves what row reads.
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        orv::Reference<qdbc::XResultSetMetaDataSupplier> supplier(result, orv::QUERY_THROW);
        const sal_Int32 count = supplier->getMetaData()->getColumnCount();
        std::vector<std::string> out;
        while (result->next())
        {
            std::string line;
            for (sal_Int32 c = 1; c <= count; ++c)
            {
                // Has to come before wasNull(), which reports on the column just read. A row of 7,
                // a null and "a" becomes "7|NULL|a".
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
        // The statement is a temporary that lives to the end of this full expression, so it is
        // still there while rows() reads the result. The caller gets plain strings that depend on
        // neither.
        return rows(connection->createStatement()->executeQuery(ou(sql)));
    }

    std::vector<const char16_t*> m_aComponents;
    std::string m_sStem;
    std::unique_ptr<quortest::TempDir> m_pDir;
    // The path of m_pDir as a string, taken once in SetUp(); it is left unchanged by TearDown().
    std::string m_sDir;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<qdbc::XDriverManager> m_xManager;
};

} // namespace filedrivertest
