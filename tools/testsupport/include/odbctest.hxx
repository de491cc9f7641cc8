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

#include "odbcconfig.hxx"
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

// Copies the UTF-8 bytes out into a std::string of their own, so the result stays valid after the
// temporary made by toUtf8() is gone.
inline std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}
// The opposite of utf8(). The length is passed explicitly, so s needs no terminator, and its bytes
// must be UTF-8.
inline rtl::OUString ou(const std::string& s)
{
    return rtl::OUString(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_UTF8);
}

// Two lowercase digits per byte, high half first: the bytes 0x4f 0x0a give "4f0a", and n == 0
// gives an empty string. The bytes have to come in as unsigned, because a negative char shifted by
// 4 would index before the digits.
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

// Replaces any earlier contents, and binary mode keeps the bytes as given. The stream is a
// temporary that is destroyed at the end of the statement, so the file is already flushed and
// closed when the caller hands its name to a driver or the peer.
inline void writeFile(const std::string& file, const std::string& contents)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

using quortest::run;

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
        // QUERY_THROW makes a context without a usable service manager fail here, in the
        // constructor, rather than later as an empty reference in connect().
        orv::Reference<lang::XMultiServiceFactory> factory(m_xContext->getServiceManager(),
                                                           orv::QUERY_THROW);
        m_xFactory = factory;
        m_xManager.set(factory->createInstance(u"com.tav.quor.qdbc.DriverManager"),
                       orv::QUERY_THROW);
    }
    // The manager and the factory are released before the context is disposed, so this object no
    // longer holds services of a context that is shutting down. Disposal goes through XComponent,
    // which is queried without throwing and skipped when the query gives nothing.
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
        // The sequence gets its full length up front and is then filled by index, so properties
        // keep the caller's order. Without properties it is simply empty.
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
    // Only the number and date cases format into this buffer; text and bytes can be of any length
    // and are built as strings instead.
    char buf[128];
    switch (nType)
    {
    case DataType::BIT:
    case DataType::TINYINT:
    case DataType::SMALLINT:
    case DataType::INTEGER:
    case DataType::BIGINT:
    {
        // In each case the value is fetched first and wasNull() asked straight after, because
        // wasNull() speaks of the last column read. A null becomes a bare "n", which cannot be
        // mistaken for a value since values carry a prefix and a colon: 0 is "i:0".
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
            // For 2.5, precision 1 gives "2", which reads back as 2, so the loop goes on to "2.5"
            // and stops. 17 significant digits are enough for any finite double. A NaN never
            // equals itself, so it runs through all the precisions and leaves "nan" in the buffer.
            std::snprintf(buf, sizeof buf, "%.*g", precision, d);
            if (std::strtod(buf, nullptr) == d)
                break;
        }
        std::string s = buf;
        // A whole number such as 3 prints as "3" and becomes "3.0", so that it still looks like a
        // float. The "e" leaves exponent forms alone, and the "n" does the same for "inf" and
        // "nan".
        if (s.find_first_of(".en") == std::string::npos)
            s += ".0";
        return "f:" + s;
    }
    case DataType::NUMERIC:
    case DataType::DECIMAL:
    {
        // Decimals are taken as text, since going through a double could change their digits.
        rtl::OUString s = xRow->getString(i);
        if (xRow->wasNull())
            return "n";
        return "x:" + utf8(s);
    }
    case DataType::BINARY:
    case DataType::VARBINARY:
    case DataType::LONGVARBINARY:
    {
        // An empty value gives "b:" with nothing after it, distinct from the "n" of a null.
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
        // The fraction is always two digits of hundredths, so half a second past noon ends in
        // "12:00:00.50".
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
        // Text is written as the hex of its UTF-8 bytes, so a tab or line break inside a cell
        // cannot be taken for the separators rowsOf() puts between cells and rows. "ab" becomes
        // "s:6162". Column types without a case of their own also come through here.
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
    // Columns count from 1, so there is one slot more than columns and types[0] stays unused.
    std::vector<sal_Int32> types(std::size_t(n) + 1);
    for (sal_Int32 i = 1; i <= n; ++i)
        types[i] = xMeta->getColumnType(i);
    std::string out;
    // Reads from the cursor's current position to the end, so a result can be turned into text
    // once. Cells are joined by tabs and every row, the last included, ends in a line break; a
    // result without rows gives an empty string.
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
    // The password travels in the environment and not among the arguments. Without one the
    // variable is not added here, which differs from passing an empty password.
    std::vector<std::pair<std::string, std::string>> env;
    if (password)
        env.emplace_back("ODBC_PEER_PASSWORD", *password);
    std::vector<std::string> argv{"/usr/bin/python3", QUOR_ODBC_PEER, connectString, sql};
    // The optional word has to stay last, after the connect string and the SQL text, as the
    // arguments are positional.
    if (bAllResults)
        argv.push_back("all");
    int rc = run(argv, &out, std::string(), &err, env);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // string. After a failure the caller still gets whatever output was collected.
    EXPECT_EQ(rc, 0) << "the pyodbc peer failed: " << err;
    return out;
}

// Puts the SQL state behind the text, as in "no such table [42S02]", so one string comparison or
// failure message shows both.
inline std::string message(const qdbc::SQLException& e)
{
    return utf8(e.Message) + " [" + utf8(e.SQLState) + "]";
}

} // namespace odbctest
