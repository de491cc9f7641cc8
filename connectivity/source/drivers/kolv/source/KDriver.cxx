// The spreadsheet driver and its connection with the document it loads on demand, metadata and
// catalog.
#include "KDriver.hxx"

#include "KResultSet.hxx"
#include "KTable.hxx"

#include <file/FDriverEntry.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/likematch.hxx>
#include <dbcommon/metadataresultset.hxx>
#include <dbcommon/sharedresources.hxx>

#include <basetools/urlobj.hxx>
#include <itemstore/pathoptions.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/sheet/XCellRangeAddressable.hxx>
#include <com/tav/quor/sheet/XDatabaseRange.hxx>
#include <com/tav/quor/sheet/XDatabaseRanges.hxx>
#include <com/tav/quor/sheet/XSheetCellCursor.hxx>
#include <com/tav/quor/sheet/XSpreadsheet.hxx>
#include <com/tav/quor/sheet/XSpreadsheets.hxx>
#include <com/tav/quor/table/CellRangeAddress.hxx>
#include <com/tav/quor/table/XCell.hxx>
#include <cppo/exception.hxx>
#include <osl/file.h>

namespace connectivity::kolv
{

namespace frame = com::tav::quor::frame;
namespace table = com::tav::quor::table;

rtl::OUString ODriver::getImplementationName_Static()
{
    return DRIVER_IMPLEMENTATION_NAME;
}

orv::Sequence<rtl::OUString> ODriver::getSupportedServiceNames_Static()
{
    return OFileDriver::getSupportedServiceNames_Static();
}

rtl::OUString ODriver::getImplementationName()
{
    return getImplementationName_Static();
}

orv::Sequence<rtl::OUString> ODriver::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

bool ODriver::supportsService(const rtl::OUString& rServiceName)
{
    for (const rtl::OUString& s : getSupportedServiceNames_Static())
        if (s == rServiceName)
            return true;
    return false;
}

bool ODriver::acceptsURL(const rtl::OUString& url)
{
    return url.startsWith(URL_PREFIX);
}

orv::Reference<qdbc::XConnection> ODriver::connect(const rtl::OUString& url,
                                                   const orv::Sequence<beans::PropertyValue>& info)
{
    return connectSerialised(url, info, [this] { return new OKolvConnection(this); });
}

orv::Sequence<qdbc::DriverPropertyInfo>
ODriver::getPropertyInfo(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>&)
{
    if (!acceptsURL(url))
    {
        SharedResources aResources;
        dbtools::throwGenericSQLException(
            aResources.getResourceString(ResourceId::STR_URL_NOT_ACCEPTED),
            static_cast<qdbc::XDriver*>(this));
    }
    return {};
}

// ---- connection

OKolvConnection::~OKolvConnection() = default;

void OKolvConnection::construct(const rtl::OUString& rURL,
                                const orv::Sequence<beans::PropertyValue>& rInfo)
{
    // The document is everything after the second colon ("qdbc:kolv:<document>").
    const sal_Int32 nFirst = rURL.indexOf(':');
    const sal_Int32 nSecond = nFirst >= 0 ? rURL.indexOf(':', nFirst + 1) : -1;
    rtl::OUString aLocation = nSecond >= 0 ? rURL.copy(nSecond + 1) : rURL;
    aLocation = QvtPathOptions().SubstituteVariable(aLocation);
    if (aLocation.startsWith(u"/"))
    {
        rtl::OUString aFileURL;
        osl_getFileURLFromSystemPath(aLocation.pData, &aFileURL.pData);
        aLocation = aFileURL;
    }
    INetURLObject aURL;
    aURL.SetSmartProtocol(INET_PROT_FILE);
    aURL.SetSmartURL(aLocation);
    if (aURL.HasError())
        throw qdbc::SQLException(rtl::OUString(), self(), rtl::OUString(), 0, orv::Any());
    m_aFileName = aURL.GetMainURL(INetURLObject::NO_DECODE);
    setURL(m_aFileName);

    m_sPassword = rtl::OUString();
    for (const beans::PropertyValue& rProp : rInfo)
        if (rProp.Name == u"password")
        {
            rProp.Value >>= m_sPassword;
            break;
        }

    // Load once to report a document that cannot be read now; it is released at once.
    DocumentHolder aTest(this);
}

orv::Reference<sheetapi::XSpreadsheetDocument> OKolvConnection::acquireDocument()
{
    osl::MutexGuard aGuard(m_aDocumentMutex);
    if (m_xDoc.is())
    {
        osl_atomic_increment(&m_nDocCount);
        return m_xDoc;
    }
    std::vector<beans::PropertyValue> aArgs;
    aArgs.emplace_back(u"Hidden", 0, orv::Any(true), beans::PropertyState_DIRECT_VALUE);
    aArgs.emplace_back(u"ReadOnly", 0, orv::Any(true), beans::PropertyState_DIRECT_VALUE);
    if (!m_sPassword.isEmpty())
        aArgs.emplace_back(u"Password", 0, orv::Any(m_sPassword),
                           beans::PropertyState_DIRECT_VALUE);

    orv::Reference<frame::XComponentLoader> xLoader;
    if (const auto& xFactory = getDriver()->getFactory(); xFactory.is())
        xLoader.set(xFactory->createInstance(u"com.tav.quor.frame.Desktop"), orv::QUERY);
    if (!xLoader.is())
        throw qdbc::SQLException(rtl::OUString(), self(), rtl::OUString(), 0, orv::Any());

    orv::Any aLoaderError;
    orv::Reference<lang::XComponent> xComponent;
    try
    {
        xComponent = xLoader->loadComponentFromURL(
            m_aFileName, u"_blank", 0,
            orv::Sequence<beans::PropertyValue>(aArgs.data(), sal_Int32(aArgs.size())));
    }
    catch (const orv::Exception&)
    {
        aLoaderError = cppo::getCaughtException();
    }
    m_xDoc.set(xComponent, orv::QUERY);
    if (!m_xDoc.is())
    {
        // A component that loaded but is no spreadsheet document is not kept open.
        if (xComponent.is())
            xComponent->dispose();
        SharedResources aResources;
        orv::Any aDetails;
        if (aLoaderError.hasValue())
        {
            orv::Exception aError;
            aLoaderError >>= aError;
            aDetails <<= qdbc::SQLException(aResources.getResourceStringWithSubstitution(
                                                ResourceId::STR_ERROR_LOADING_DOCUMENT,
                                                "$exception_type$", aLoaderError.getValueTypeName(),
                                                "$error_message$", aError.Message),
                                            self(), rtl::OUString(), 0, orv::Any());
        }
        dbtools::throwGenericSQLException(
            aResources.getResourceStringWithSubstitution(ResourceId::STR_FILE_NOT_FOUND,
                                                         "$filename$", m_aFileName),
            self(), aDetails);
    }
    osl_atomic_increment(&m_nDocCount);
    return m_xDoc;
}

void OKolvConnection::releaseDocument()
{
    osl::MutexGuard aGuard(m_aDocumentMutex);
    // A table disposed after its connection finds no use left to end.
    if (m_nDocCount <= 0)
        return;
    if (osl_atomic_decrement(&m_nDocCount) == 0)
    {
        if (orv::Reference<lang::XComponent> xComponent{m_xDoc, orv::QUERY}; xComponent.is())
            xComponent->dispose();
        m_xDoc.clear();
    }
}

void OKolvConnection::disposing()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        osl::MutexGuard aDocGuard(m_aDocumentMutex);
        if (orv::Reference<lang::XComponent> xComponent{m_xDoc, orv::QUERY}; xComponent.is())
            xComponent->dispose();
        m_xDoc.clear();
        m_nDocCount = 0;
    }
    OConnection::disposing();
}

orv::Reference<qdbcxapi::XTablesSupplier> OKolvConnection::createCatalog()
{
    return catalogOf<OKolvCatalog>(this);
}

orv::Reference<qdbc::XDatabaseMetaData> OKolvConnection::getMetaData()
{
    return metaDataOf<OKolvDatabaseMetaData>();
}

orv::Reference<qdbc::XStatement> OKolvConnection::createStatement()
{
    return newStatement<OKolvStatement>();
}

orv::Reference<qdbc::XPreparedStatement> OKolvConnection::prepareStatement(const rtl::OUString& sql)
{
    return newPreparedStatement<OKolvPreparedStatement>(sql);
}

orv::Reference<qdbc::XPreparedStatement> OKolvConnection::prepareCall(const rtl::OUString&)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    dbtools::throwFeatureNotImplementedException("XConnection::prepareCall", self());
}

rtl::OUString OKolvConnection::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbc.drivers.kolv.Connection");
}

bool OKolvConnection::supportsService(const rtl::OUString& rServiceName)
{
    return rServiceName == u"com.tav.quor.qdbc.Connection";
}

orv::Sequence<rtl::OUString> OKolvConnection::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Connection")};
}

// ---- metadata

using R = ODatabaseMetaDataResultSet;

namespace
{
ORowSetValueDecoratorRef value(const ORowSetValue& v)
{
    return R::makeValue(v);
}

[[noreturn]] void throwEmptySQLException(const orv::Reference<orv::XInterface>& xContext)
{
    throw qdbc::SQLException(rtl::OUString(), xContext, rtl::OUString(), 0, orv::Any());
}

// The sheet A1 of which is empty and has no filled neighbour, or that is hidden.
bool isHiddenOrEmptySheet(const orv::Reference<sheetapi::XSpreadsheets>& xSheets,
                          const rtl::OUString& rName)
{
    orv::Reference<sheetapi::XSpreadsheet> xSheet(xSheets->getByName(rName), orv::QUERY);
    if (!xSheet.is())
        return false;
    if (orv::Reference<beans::XPropertySet> xProps{xSheet, orv::QUERY}; xProps.is())
    {
        bool bVisible = true;
        if ((xProps->getPropertyValue(u"IsVisible") >>= bVisible) && !bVisible)
            return true;
    }
    orv::Reference<sheetapi::XSheetCellCursor> xCursor = xSheet->createCursor();
    orv::Reference<sheetapi::XCellRangeAddressable> xAddress(xCursor, orv::QUERY);
    if (!xAddress.is())
        return false;
    xCursor->collapseToSize(1, 1);
    xCursor->collapseToCurrentRegion();
    const table::CellRangeAddress a = xAddress->getRangeAddress();
    if (a.StartColumn == a.EndColumn && a.StartRow == a.EndRow)
        return xCursor->getCellByPosition(0, 0)->getType() == table::CellContentType_EMPTY;
    return false;
}

// Only ranges that say they are not user-defined are left out.
bool isUnnamedRange(const orv::Reference<sheetapi::XDatabaseRanges>& xRanges,
                    const rtl::OUString& rName)
{
    orv::Reference<sheetapi::XDatabaseRange> xRange(xRanges->getByName(rName), orv::QUERY);
    orv::Reference<beans::XPropertySet> xProps(xRange, orv::QUERY);
    if (!xProps.is())
        return false;
    try
    {
        bool bUserDefined = true;
        if (xProps->getPropertyValue(u"IsUserDefined") >>= bUserDefined)
            return !bUserDefined;
    }
    catch (const beans::UnknownPropertyException&)
    {
        // A range that does not say counts as user-defined.
        cppo::logDroppedException();
    }
    return false;
}

R::ORow tableRow(const rtl::OUString& rName)
{
    R::ORow aRow(6);
    aRow[0] = aRow[1] = aRow[2] = value(ORowSetValue());
    aRow[3] = value(rName);
    aRow[4] = value(u"TABLE");
    aRow[5] = R::getEmptyValue();
    return aRow;
}
} // namespace

OKolvDatabaseMetaData::~OKolvDatabaseMetaData() = default;

// Built once per process; every connection shares the rows.
const R::ORows& OKolvDatabaseMetaData::typeInfoRows()
{
    static const R::ORows s_aRows = []
    {
        R::ORows aRows;
        R::ORow aRow = typeInfoRow(u"VARCHAR", qdbc::DataType::VARCHAR, 65535);
        aRows.push_back(aRow);
        appendTypeInfoVariants(aRows, aRow,
                               {
                                   {u"DECIMAL", qdbc::DataType::DECIMAL, 0, true, 0},
                                   {u"BOOL", qdbc::DataType::BIT, 20, true, 15},
                                   {u"DATE", qdbc::DataType::DATE, 0, true, 0},
                                   {u"TIME", qdbc::DataType::TIME, 0, true, 0},
                                   {u"TIMESTAMP", qdbc::DataType::TIMESTAMP, 0, true, 0},
                               });
        return aRows;
    }();
    return s_aRows;
}

orv::Reference<qdbc::XResultSet> OKolvDatabaseMetaData::impl_getTypeInfo_throw()
{
    osl::MutexGuard aGuard(m_aMutex);
    return new R(MetaDataResultSetType::eTypeInfo, typeInfoRows());
}

rtl::OUString OKolvDatabaseMetaData::getURL()
{
    osl::MutexGuard aGuard(m_aMutex);
    return rtl::OUString(URL_PREFIX) + m_pConnection->getURL();
}

sal_Int32 OKolvDatabaseMetaData::getMaxBinaryLiteralLength()
{
    return 65535;
}

sal_Int32 OKolvDatabaseMetaData::getMaxCharLiteralLength()
{
    return 65535;
}

sal_Int32 OKolvDatabaseMetaData::getMaxColumnNameLength()
{
    return 65535;
}

sal_Int32 OKolvDatabaseMetaData::getMaxColumnsInIndex()
{
    return 1;
}

sal_Int32 OKolvDatabaseMetaData::getMaxColumnsInTable()
{
    return 256;
}

orv::Reference<qdbc::XResultSet>
OKolvDatabaseMetaData::getTables(const orv::Any&, const rtl::OUString&,
                                 const rtl::OUString& tableNamePattern,
                                 const orv::Sequence<rtl::OUString>& types)
{
    osl::MutexGuard aGuard(m_aMutex);
    rtl::Reference<R> xResult(new R(MetaDataResultSetType::eTables));
    if (types.getLength())
    {
        bool bTable = false;
        for (const rtl::OUString& t : types)
            bTable |= t == u"TABLE";
        if (!bTable)
            return xResult.get();
    }
    auto* pConnection = static_cast<OKolvConnection*>(m_pConnection);
    OKolvConnection::DocumentHolder aHolder(pConnection);
    const auto& xDoc = aHolder.getDocument();
    orv::Reference<sheetapi::XSpreadsheets> xSheets = xDoc.is() ? xDoc->getSheets() : nullptr;
    if (!xSheets.is())
        throwEmptySQLException(static_cast<qdbc::XDatabaseMetaData*>(this));

    R::ORows aRows;
    for (const rtl::OUString& rName : xSheets->getElementNames())
        if (!isHiddenOrEmptySheet(xSheets, rName) && match(tableNamePattern, rName, 0))
            aRows.push_back(tableRow(rName));

    if (orv::Reference<beans::XPropertySet> xProps{xDoc, orv::QUERY}; xProps.is())
    {
        orv::Reference<sheetapi::XDatabaseRanges> xRanges(
            xProps->getPropertyValue(u"DatabaseRanges"), orv::QUERY);
        if (xRanges.is())
            for (const rtl::OUString& rName : xRanges->getElementNames())
                if (!isUnnamedRange(xRanges, rName) && match(tableNamePattern, rName, 0))
                    aRows.push_back(tableRow(rName));
    }
    xResult->setRows(std::move(aRows));
    return xResult.get();
}

orv::Reference<qdbc::XResultSet>
OKolvDatabaseMetaData::getColumns(const orv::Any&, const rtl::OUString&,
                                  const rtl::OUString& tableNamePattern,
                                  const rtl::OUString& columnNamePattern)
{
    return columnsOfCatalog(tableNamePattern, columnNamePattern);
}

// ---- catalog

void OKolvCatalog::refreshTables()
{
    auto* pConnection = static_cast<OKolvConnection*>(m_pConnection);
    OKolvConnection::DocumentHolder aHolder(pConnection);
    std::vector<rtl::OUString> aNames;
    if (m_xMetaData.is())
        fillNames(m_xMetaData->getTables(orv::Any(), rtl::OUString(u"%"), rtl::OUString(u"%"), {}),
                  aNames);
    if (m_pTables)
        m_pTables->reFill(aNames);
    else
        m_pTables =
            std::make_unique<OKolvTables>(pConnection, m_xMetaData, *this, m_aMutex, aNames);
    // The first table holds the document from here on, while the holder still does.
    if (m_pTables->getCount())
        m_pTables->getByIndex(0);
}

qdbcx::ObjectType OKolvTables::createObject(const rtl::OUString& rName)
{
    rtl::Reference<OKolvTable> xTable(new OKolvTable(this, m_pConnection, rName));
    xTable->construct();
    return qdbcx::ObjectType(static_cast<beans::XPropertySet*>(xTable.get()));
}

} // namespace connectivity::kolv

FILE_DRIVER_COMPONENT_ENTRY_POINTS(connectivity::kolv::ODriver,
                                   connectivity::kolv::DRIVER_IMPLEMENTATION_NAME)
