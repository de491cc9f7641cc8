// The flat-text driver, its connection with the text settings, metadata and catalog.
#include "FlDriver.hxx"

#include "FlResultSet.hxx"
#include "FlTable.hxx"

#include <file/FDriverEntry.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/likematch.hxx>
#include <dbcommon/metadataresultset.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <cppo/factory.hxx>

#include <cerrno>
#include <cstdlib>

namespace connectivity::flat
{

// Opens text files as database tables. The driver accepts URLs that begin with its prefix and
// creates the connection, whose construct turns the caller's properties into the text format and
// record limit that tables later read through it. Tables are reached through the catalog:
// refreshTables lists their names from the metadata, and the collection builds a table when
// createObject is called with a name. construct has to run before a table is opened, since the
// delimiters, the encoding and the limit come from the connection.
orv::Sequence<rtl::OUString> ODriver::getSupportedServiceNames_Static()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Driver"),
            rtl::OUString(u"com.tav.quor.qdbcx.Driver")};
}

rtl::OUString ODriver::getImplementationName()
{
    return DRIVER_IMPLEMENTATION_NAME;
}

orv::Sequence<rtl::OUString> ODriver::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

bool ODriver::supportsService(const rtl::OUString& rServiceName)
{
    // Searches the same list that getSupportedServiceNames returns, so a service added there is
    // answered for here as well.
    for (const rtl::OUString& s : getSupportedServiceNames_Static())
        if (s == rServiceName)
            return true;
    return false;
}

bool ODriver::acceptsURL(const rtl::OUString& url)
{
    // Only the prefix is compared, so a URL with nothing after the prefix is accepted too.
    return url.startsWith(URL_PREFIX);
}

orv::Reference<qdbc::XConnection> ODriver::connect(const rtl::OUString& url,
                                                   const orv::Sequence<beans::PropertyValue>& info)
{
    // The lambda gives the shared connecting code a way to create this driver's own connection
    // class without knowing OFlatConnection.
    return connectSerialised(url, info, [this] { return new OFlatConnection(this); });
}

orv::Sequence<qdbc::DriverPropertyInfo>
ODriver::getPropertyInfo(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info)
{
    // A foreign URL ends here in an SQL exception with the driver as its source, so the code below
    // runs only for URLs of this driver.
    if (!acceptsURL(url))
    {
        SharedResources aResources;
        dbtools::throwGenericSQLException(
            aResources.getResourceString(ResourceId::STR_URL_NOT_ACCEPTED),
            static_cast<qdbc::XDriver*>(this));
    }
    // Collected in a vector because the number of properties from the base is not fixed here; the
    // text settings are appended behind them.
    std::vector<qdbc::DriverPropertyInfo> aInfo;
    for (const auto& r : OFileDriver::getPropertyInfo(url, info))
        aInfo.push_back(r);
    // The values are what a connection given none of the settings reads with.
    const TextFormat aDefaults;
    // A delimiter of 0 is shown as an empty string rather than as a string holding a NUL.
    // firstCharacter in OFlatConnection::construct maps an empty string back to 0, so a reported
    // delimiter can be passed in again unchanged.
    auto character = [](char16_t c) { return c ? rtl::OUString(&c, 1) : rtl::OUString(); };
    const orv::Sequence<rtl::OUString> aBoolean{rtl::OUString(u"0"), rtl::OUString(u"1")};
    aInfo.emplace_back(u"FieldDelimiter", u"Field separator.", false,
                       character(aDefaults.fieldDelimiter), orv::Sequence<rtl::OUString>());
    aInfo.emplace_back(u"HeaderLine", u"Text contains headers.", false,
                       rtl::OUString(aDefaults.headerLine ? u"1" : u"0"), aBoolean);
    aInfo.emplace_back(u"StringDelimiter", u"Text separator.", false,
                       character(aDefaults.stringDelimiter), orv::Sequence<rtl::OUString>());
    aInfo.emplace_back(u"DecimalDelimiter", u"Decimal separator.", false,
                       character(aDefaults.decimalDelimiter), orv::Sequence<rtl::OUString>());
    aInfo.emplace_back(u"ThousandDelimiter", u"Thousands separator.", false,
                       character(aDefaults.thousandDelimiter), orv::Sequence<rtl::OUString>());
    return orv::Sequence<qdbc::DriverPropertyInfo>(aInfo.data(), sal_Int32(aInfo.size()));
}

namespace
{
// A positive decimal number of bytes below the reader's own limit lowers it; anything else
// leaves it.
std::size_t maxRecordBytesFromEnvironment()
{
    const char* pValue = std::getenv("QUOR_FLAT_MAX_RECORD_BYTES");
    if (!pValue || !*pValue)
        return LineFile::MAX_RECORD_BYTES;
    char* pEnd = nullptr;
    // strtoull reports overflow through errno and does not reset it on success, so an error left
    // by an earlier call would otherwise be taken for one of this call.
    errno = 0;
    const unsigned long long nValue = std::strtoull(pValue, &pEnd, 10);
    // strtoull stops at the first character it cannot use, so "4096k" leaves pEnd at the k and is
    // refused. The minus sign is tested because strtoull accepts it and wraps the value: with a
    // 64-bit result, -18446744073709551615 would come out as 1.
    if (errno != 0 || *pEnd != '\0' || *pValue == '-' || nValue == 0 ||
        nValue >= LineFile::MAX_RECORD_BYTES)
        return LineFile::MAX_RECORD_BYTES;
    return std::size_t(nValue);
}
} // namespace

// Reads the text settings first, then lets the base do its part, then takes what is ready only
// after that. Names that match none of the five settings are passed over here and still reach the
// base in rInfo. If a delimiter is given twice, the later value wins.
void OFlatConnection::construct(const rtl::OUString& rURL,
                                const orv::Sequence<beans::PropertyValue>& rInfo)
{
    // Only the first UTF-16 unit counts, so ";," gives the semicolon. An empty string, or a value
    // that is no string, gives 0 and replaces the delimiter's default with it.
    auto firstCharacter = [](const orv::Any& rValue) -> char16_t
    {
        rtl::OUString aText;
        if (!(rValue >>= aText) || aText.isEmpty())
            return 0;
        return aText[0];
    };
    for (const beans::PropertyValue& rProp : rInfo)
    {
        if (rProp.Name == u"HeaderLine")
        {
            // A value that does not convert to bool leaves the header setting as it was, whereas a
            // delimiter is set to 0 by a value of the wrong type.
            bool bHeader = true;
            if (rProp.Value >>= bHeader)
                m_aFormat.headerLine = bHeader;
        }
        else if (rProp.Name == u"FieldDelimiter")
            m_aFormat.fieldDelimiter = firstCharacter(rProp.Value);
        else if (rProp.Name == u"StringDelimiter")
            m_aFormat.stringDelimiter = firstCharacter(rProp.Value);
        else if (rProp.Name == u"DecimalDelimiter")
            m_aFormat.decimalDelimiter = firstCharacter(rProp.Value);
        else if (rProp.Name == u"ThousandDelimiter")
            m_aFormat.thousandDelimiter = firstCharacter(rProp.Value);
    }
    // The base has to see the properties before its encoding is copied into the format, which is
    // where the tables look for it.
    OConnection::construct(rURL, rInfo);
    m_aFormat.encoding = getTextEncoding();
    // Read while the connection is constructed, so a later change of the variable does not reach a
    // connection already in use.
    m_nMaxRecordBytes = maxRecordBytesFromEnvironment();
}

orv::Reference<qdbcxapi::XTablesSupplier> OFlatConnection::createCatalog()
{
    // The template argument makes the shared base code produce the flat-text catalog, whose
    // refreshTables finds the tables.
    return catalogOf<OFlatCatalog>(this);
}

orv::Reference<qdbc::XDatabaseMetaData> OFlatConnection::getMetaData()
{
    return metaDataOf<OFlatDatabaseMetaData>();
}

orv::Reference<qdbc::XStatement> OFlatConnection::createStatement()
{
    return newStatement<OFlatStatement>();
}

orv::Reference<qdbc::XPreparedStatement> OFlatConnection::prepareStatement(const rtl::OUString& sql)
{
    return newPreparedStatement<OFlatPreparedStatement>(sql);
}

orv::Reference<qdbc::XPreparedStatement> OFlatConnection::prepareCall(const rtl::OUString&)
{
    // The disposed check comes before the refusal, so a closed connection is reported as closed
    // and not as lacking the feature.
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    dbtools::throwFeatureNotImplementedException("XConnection::prepareCall", self());
}

rtl::OUString OFlatConnection::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbc.drivers.flat.Connection");
}

bool OFlatConnection::supportsService(const rtl::OUString& rServiceName)
{
    return rServiceName == u"com.tav.quor.qdbc.Connection";
}

orv::Sequence<rtl::OUString> OFlatConnection::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Connection")};
}

// ---- metadata

using R = ODatabaseMetaDataResultSet;

// Built once per process; every connection shares the rows.
const R::ORows& OFlatDatabaseMetaData::typeInfoRows()
{
    // The lambda runs on the first call only, even if several threads arrive together, because the
    // language initialises a local static once.
    static const R::ORows s_aRows = []
    {
        R::ORows aRows;
        R::ORow aRow = typeInfoRow(u"CHAR", qdbc::DataType::CHAR, 254);
        aRows.push_back(aRow);
        // The CHAR row is passed along as the pattern for the rows of the other types.
        appendTypeInfoVariants(aRows, aRow,
                               {
                                   {u"VARCHAR", qdbc::DataType::VARCHAR, 254, false, 0},
                                   {u"LONGVARCHAR", qdbc::DataType::LONGVARCHAR, 65535, false, 0},
                                   {u"DATE", qdbc::DataType::DATE, 10, false, 0},
                                   {u"TIME", qdbc::DataType::TIME, 8, false, 0},
                                   {u"TIMESTAMP", qdbc::DataType::TIMESTAMP, 19, false, 0},
                                   {u"BOOL", qdbc::DataType::BIT, 1, true, 0},
                                   {u"DECIMAL", qdbc::DataType::DECIMAL, 20, true, 15},
                                   {u"DOUBLE", qdbc::DataType::DOUBLE, 20, true, 0},
                                   {u"NUMERIC", qdbc::DataType::NUMERIC, 20, true, 20},
                               });
        return aRows;
    }();
    return s_aRows;
}

OFlatDatabaseMetaData::~OFlatDatabaseMetaData() = default;

orv::Reference<qdbc::XResultSet> OFlatDatabaseMetaData::impl_getTypeInfo_throw()
{
    osl::MutexGuard aGuard(m_aMutex);
    // Each call gives a new result set, so two callers do not move each other's cursor.
    return new R(MetaDataResultSetType::eTypeInfo, typeInfoRows());
}

rtl::OUString OFlatDatabaseMetaData::getURL()
{
    osl::MutexGuard aGuard(m_aMutex);
    return rtl::OUString(URL_PREFIX) + m_pConnection->getURL();
}

orv::Reference<qdbc::XResultSet>
OFlatDatabaseMetaData::getColumns(const orv::Any&, const rtl::OUString&,
                                  const rtl::OUString& tableNamePattern,
                                  const rtl::OUString& columnNamePattern)
{
    // Catalog and schema pattern are dropped; only the table and column patterns select rows.
    return columnsOfCatalog(tableNamePattern, columnNamePattern);
}

// ---- catalog

void OFlatCatalog::refreshTables()
{
    // Without metadata this list stays empty, and the collection is then filled with no names.
    std::vector<rtl::OUString> aNames;
    if (m_xMetaData.is())
        fillNames(m_xMetaData->getTables(orv::Any(), rtl::OUString(u"%"), rtl::OUString(u"%"), {}),
                  aNames);
    // An existing collection is refilled rather than replaced, so pointers to it stay valid across
    // a refresh.
    if (m_pTables)
        m_pTables->reFill(aNames);
    else
        m_pTables = std::make_unique<OFlatTables>(static_cast<OFlatConnection*>(m_pConnection),
                                                  m_xMetaData, *this, m_aMutex, aNames);
}

qdbcx::ObjectType OFlatTables::createObject(const rtl::OUString& rName)
{
    // The reference is taken before construct runs. construct can throw with the table as the
    // exception's source, and a reference taken and dropped on a table without an owner would
    // delete it in the middle of the call.
    rtl::Reference<OFlatTable> xTable(new OFlatTable(this, m_pConnection, rName));
    xTable->construct();
    return qdbcx::ObjectType(static_cast<beans::XPropertySet*>(xTable.get()));
}

} // namespace connectivity::flat

// Stands at global scope, so both names are fully qualified.
FILE_DRIVER_COMPONENT_ENTRY_POINTS(connectivity::flat::ODriver,
                                   connectivity::flat::DRIVER_IMPLEMENTATION_NAME)
