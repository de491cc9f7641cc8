// The content of database documents from outside: reading gives the settings, queries and
// display settings (the columns' number formats in formats of its own) or a
// WrongFormatException; what was read writes out and reads back the same.
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <itemstore/numformat.hxx>

#include <com/tav/quor/io/WrongFormatException.hxx>

#include <cstdlib>

namespace
{
namespace io = com::tav::quor::io;
namespace orv = com::tav::quor::orv;
using dataaccess::NamedDisplaySettings;
using dataaccess::QueryDefinition;
using Queries = std::vector<std::pair<rtl::OUString, QueryDefinition>>;

struct Content
{
    dataaccess::DataSourceSettings aSettings;
    Queries aQueries;
    NamedDisplaySettings aTables, aQuerySettings;
    QvNumberFormatter aFormats;
};

bool read(const rtl::OString& rXml, Content& rContent)
{
    try
    {
        dataaccess::readDatabaseContent(rXml, rContent.aSettings, rContent.aQueries,
                                        &rContent.aTables, &rContent.aQuerySettings, nullptr,
                                        nullptr, &rContent.aFormats);
        return true;
    }
    catch (const io::WrongFormatException&)
    {
        return false; // refusing the content is one of the two outcomes allowed
    }
}

rtl::OString write(const Content& r)
{
    return dataaccess::writeDatabaseContent(r.aSettings, r.aQueries, r.aTables, r.aQuerySettings,
                                            nullptr, nullptr, &r.aFormats);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    Content aFirst;
    if (!read(rtl::OString(reinterpret_cast<const char*>(data), sal_Int32(size)), aFirst))
        return 0;
    const rtl::OString aWritten = write(aFirst);
    Content aBack;
    if (!read(aWritten, aBack) || write(aBack) != aWritten)
        std::abort(); // what we write must read back as what it was
    return 0;
}

// Content this program wrote: a data source with driver settings, queries and display settings,
// a column with a number format of two sections.
extern "C" void QuorFuzzerReplayInputs(void (*run)(const unsigned char* data, size_t size))
{
    Content aContent;
    aContent.aSettings.URL = u"qdbc:dbase:file:///tmp/db";
    aContent.aSettings.User = u"reader";
    const auto direct = com::tav::quor::beans::PropertyState_DIRECT_VALUE;
    aContent.aSettings.Info = {{u"CharSet", 0, orv::makeAny(rtl::OUString(u"UTF-8")), direct},
                               {u"ShowDeleted", 0, orv::makeAny(true), direct}};
    aContent.aQueries = {{u"all", {u"SELECT * FROM \"t\"", true}}, {u"raw", {u"select 1", false}}};
    dataaccess::ObjectDisplaySettings aShown;
    aShown.RowHeight <<= sal_Int32(450);
    sal_Int32 nCheck = 0;
    sal_Int16 nType = 0;
    sal_uInt32 nKey = 0;
    aContent.aFormats.PutEntry(u"#,##0.00;[RED]-#,##0.00", nCheck, nType, nKey);
    aShown.column(u"price").FormatKey <<= sal_Int32(nKey);
    aContent.aTables = {{u"t", aShown}};
    const rtl::OString aXml = write(aContent);
    run(reinterpret_cast<const unsigned char*>(aXml.getStr()), size_t(aXml.getLength()));
}
