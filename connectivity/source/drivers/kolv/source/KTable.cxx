// A sheet or database range of the document as a read-only table: columns described from its cells,
// rows read from them.
#include "KTable.hxx"

#include "KDriver.hxx"

#include <cppo/exception.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/propertymap.hxx>
#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/skipdeletedset.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XAlterTable.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <com/tav/quor/sheet/CellFlags.hxx>
#include <com/tav/quor/sheet/FormulaResult.hxx>
#include <com/tav/quor/sheet/XCellRangeAddressable.hxx>
#include <com/tav/quor/sheet/XCellRangeReferrer.hxx>
#include <com/tav/quor/sheet/XCellRangesQuery.hxx>
#include <com/tav/quor/sheet/XDatabaseRange.hxx>
#include <com/tav/quor/sheet/XDatabaseRanges.hxx>
#include <com/tav/quor/sheet/XSheetCellCursor.hxx>
#include <com/tav/quor/sheet/XSheetCellRanges.hxx>
#include <com/tav/quor/sheet/XSheetFilterDescriptor.hxx>
#include <com/tav/quor/sheet/XSpreadsheets.hxx>
#include <com/tav/quor/sheet/XUsedAreaCursor.hxx>
#include <com/tav/quor/table/CellRangeAddress.hxx>
#include <com/tav/quor/table/XCell.hxx>
#include <com/tav/quor/text/XText.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <cppo/tunnel.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace connectivity::kolv
{

namespace sheet = com::tav::quor::sheet;
namespace table = com::tav::quor::table;
namespace text = com::tav::quor::text;
namespace util = com::tav::quor::util;
namespace container = com::tav::quor::container;

namespace
{

// The value without the noise of its binary representation (15 significant digits).
double approxValue(double f)
{
    // Zero, infinities and NaN need no rounding and skip the detour through text.
    if (f == 0 || !std::isfinite(f))
        return f;
    char aBuf[32];
    // Printing 15 significant digits and reading them back drops the last binary digits:
    // 0.30000000000000004 becomes 0.3. The buffer of 32 characters holds the longest such text,
    // with sign and exponent.
    std::snprintf(aBuf, sizeof aBuf, "%.15g", f);
    return std::strtod(aBuf, nullptr);
}

// A formula cell's own type says only that it is a formula, so the type of its result is asked for
// instead. Callers can therefore treat a formula that gives a number like a typed number.
table::CellContentType contentOrResultType(const orv::Reference<table::XCell>& xCell)
{
    const table::CellContentType eType = xCell->getType();
    if (eType != table::CellContentType_FORMULA)
        return eType;
    orv::Reference<beans::XPropertySet> xProps(xCell, orv::QUERY);
    if (!xProps.is())
        return table::CellContentType_VALUE;
    try
    {
        // Preset to VALUE, so a property that holds something else than a content type also counts
        // as a value.
        table::CellContentType eResult = table::CellContentType_VALUE;
        xProps->getPropertyValue(u"FormulaResultType") >>= eResult;
        return eResult;
    }
    catch (const beans::UnknownPropertyException&)
    {
        // A cell that does not say what its formula gives counts as a value.
        return table::CellContentType_VALUE;
    }
}

// A sheet that cannot tell its address gives a default range address rather than an error.
table::CellRangeAddress sheetAddress(const orv::Reference<sheet::XSpreadsheet>& xSheet)
{
    orv::Reference<sheet::XCellRangeAddressable> xAddress(xSheet, orv::QUERY);
    return xAddress.is() ? xAddress->getRangeAddress() : table::CellRangeAddress();
}

// The cells of the column from the row down to the sheet's last row.
orv::Reference<sheet::XCellRangesQuery>
columnBelow(const orv::Reference<sheet::XSpreadsheet>& xSheet, sal_Int32 nColumn, sal_Int32 nRow,
            table::CellRangeAddress& rWhole)
{
    rWhole = sheetAddress(xSheet);
    // Happens when the header is the sheet's last row: the data row then lies below the sheet, and
    // asking for a range there would be out of bounds. The empty reference tells callers that
    // nothing is below.
    if (nRow > rWhole.EndRow)
        return {};
    return orv::Reference<sheet::XCellRangesQuery>(
        xSheet->getCellRangeByPosition(nColumn, nRow, nColumn, rWhole.EndRow), orv::QUERY);
}

// Finds the cell whose type and number format stand for the whole column. The cell at nRow wins
// when it is filled; otherwise the first one enumerated below it is taken. For a column without
// content the empty start cell comes back, so the caller still has a cell to look at.
orv::Reference<table::XCell> firstUsedCell(const orv::Reference<sheet::XSpreadsheet>& xSheet,
                                           sal_Int32 nColumn, sal_Int32 nRow)
{
    orv::Reference<table::XCell> xCell = xSheet->getCellByPosition(nColumn, nRow);
    if (!xCell.is() || xCell->getType() != table::CellContentType_EMPTY)
        return xCell;
    table::CellRangeAddress aWhole;
    orv::Reference<sheet::XCellRangesQuery> xQuery = columnBelow(xSheet, nColumn, nRow, aWhole);
    if (!xQuery.is())
        return xCell;
    // Intersecting the column with the whole sheet changes nothing about its extent; it is the way
    // to a ranges object, whose getCells() can be enumerated.
    orv::Reference<sheet::XSheetCellRanges> xRanges = xQuery->queryIntersection(aWhole);
    if (!xRanges.is())
        return xCell;
    orv::Reference<container::XEnumerationAccess> xCells = xRanges->getCells();
    if (!xCells.is())
        return xCell;
    orv::Reference<container::XEnumeration> xEnum = xCells->createEnumeration();
    if (xEnum.is() && xEnum->hasMoreElements())
        if (orv::Reference<table::XCell> xFirst{xEnum->nextElement(), orv::QUERY}; xFirst.is())
            return xFirst;
    return xCell;
}

// True when a cell from nRow down holds text, typed or as the result of a formula. The two need
// separate queries, because the content query for strings does not cover formulas.
bool columnHasText(const orv::Reference<sheet::XSpreadsheet>& xSheet, sal_Int32 nColumn,
                   sal_Int32 nRow)
{
    table::CellRangeAddress aWhole;
    orv::Reference<sheet::XCellRangesQuery> xQuery = columnBelow(xSheet, nColumn, nRow, aWhole);
    if (!xQuery.is())
        return false;
    if (auto xText = xQuery->queryContentCells(sheet::CellFlags::STRING);
        xText.is() && xText->hasElements())
        return true;
    auto xFormulas = xQuery->queryFormulaCells(sheet::FormulaResult::STRING);
    return xFormulas.is() && xFormulas->hasElements();
}

// What one column of cells amounts to. The defaults stay in place when the column's sample cell
// offers no properties to judge by.
struct ColumnDescription
{
    rtl::OUString name;
    sal_Int32 type = qdbc::DataType::OTHER;
    bool currency = false;
};

// Works out a column's name from the header cell and its type from the cells below. Text anywhere
// in the column decides first, then an empty or otherwise non-numeric sample cell, and last the
// number format of the sample cell. An empty name is left for buildColumns() to fill.
ColumnDescription describeColumn(const orv::Reference<sheet::XSpreadsheet>& xSheet,
                                 const orv::Reference<util::XNumberFormats>& xFormats,
                                 sal_Int32 nDocColumn, sal_Int32 nStartRow, bool bHasHeaders)
{
    ColumnDescription aDesc;
    if (bHasHeaders)
        if (orv::Reference<text::XText> xHeader{xSheet->getCellByPosition(nDocColumn, nStartRow),
                                                orv::QUERY};
            xHeader.is())
            aDesc.name = xHeader->getString();
    const sal_Int32 nDataRow = bHasHeaders ? nStartRow + 1 : nStartRow;
    orv::Reference<table::XCell> xCell = firstUsedCell(xSheet, nDocColumn, nDataRow);
    orv::Reference<beans::XPropertySet> xProps(xCell, orv::QUERY);
    if (!xProps.is())
        return aDesc;
    const table::CellContentType eType = contentOrResultType(xCell);
    // One text cell makes the whole column text. As a DECIMAL column it would lose that cell,
    // because readCellValue() gives null for text there, whereas a VARCHAR column can show numbers
    // as text.
    if (eType == table::CellContentType_TEXT || columnHasText(xSheet, nDocColumn, nDataRow))
    {
        aDesc.type = qdbc::DataType::VARCHAR;
        return aDesc;
    }
    // Reached for a column without content: the sample cell is empty, and text is the type
    // assumed.
    if (eType != table::CellContentType_VALUE)
    {
        aDesc.type = qdbc::DataType::VARCHAR;
        return aDesc;
    }
    // Used when the format cannot be determined, so such a column ends up as DECIMAL.
    sal_Int16 nFormat = util::NumberFormat::NUMBER;
    try
    {
        sal_Int32 nKey = 0;
        if ((xProps->getPropertyValue(u"NumberFormat") >>= nKey) && xFormats.is())
            if (orv::Reference<beans::XPropertySet> xFormat = xFormats->getByKey(nKey);
                xFormat.is())
                xFormat->getPropertyValue(
                    dbtools::OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_TYPE)) >>= nFormat;
    }
    catch (const orv::Exception&)
    {
        // A format that cannot be read leaves the flags read so far.
        cppo::logDroppedException();
    }
    // The format is a set of flags, so the order of the tests decides when several are set.
    // DATETIME spans more than one bit and is compared as a whole before DATE and TIME, either of
    // which would match it too.
    if (nFormat & util::NumberFormat::TEXT)
        aDesc.type = qdbc::DataType::VARCHAR;
    else if (nFormat & util::NumberFormat::NUMBER)
        aDesc.type = qdbc::DataType::DECIMAL;
    else if (nFormat & util::NumberFormat::CURRENCY)
    {
        aDesc.type = qdbc::DataType::DECIMAL;
        aDesc.currency = true;
    }
    else if ((nFormat & util::NumberFormat::DATETIME) == util::NumberFormat::DATETIME)
        aDesc.type = qdbc::DataType::TIMESTAMP;
    else if (nFormat & util::NumberFormat::DATE)
        aDesc.type = qdbc::DataType::DATE;
    else if (nFormat & util::NumberFormat::TIME)
        aDesc.type = qdbc::DataType::TIME;
    else if (nFormat & util::NumberFormat::LOGICAL)
        aDesc.type = qdbc::DataType::BIT;
    else
        aDesc.type = qdbc::DataType::DECIMAL;
    return aDesc;
}

// Names a column without a header by its place in the table, counted from 0: 0 gives A, 25 gives
// Z, 27 gives AB. The place is relative to the table, so a range that starts further right in the
// sheet still begins with A.
rtl::OUString columnLetters(sal_Int32 i)
{
    if (i < 26)
        return rtl::OUString(sal_Unicode('A' + i));
    // For 27, 27 / 26 - 1 is 0 and 27 % 26 is 1, hence A and B. The -1 is needed because the first
    // letter starts again at A once the single letters are used up.
    const sal_Unicode a[2] = {sal_Unicode('A' + i / 26 - 1), sal_Unicode('A' + i % 26)};
    return rtl::OUString(a, 2);
}

// Covers the types describeColumn() assigns; a column left at OTHER gets an empty type name. The
// results are literals and stay valid for the program's life.
const char16_t* typeNameOf(sal_Int32 nType)
{
    switch (nType)
    {
    case qdbc::DataType::DECIMAL:
        return u"DECIMAL";
    case qdbc::DataType::VARCHAR:
        return u"VARCHAR";
    case qdbc::DataType::DATE:
        return u"DATE";
    case qdbc::DataType::TIME:
        return u"TIME";
    case qdbc::DataType::TIMESTAMP:
        return u"TIMESTAMP";
    case qdbc::DataType::BIT:
        return u"BOOL";
    default:
        return u"";
    }
}

// Grows the end column and row to cover the cells with content in xCells. Both are in/out values
// and are never reduced, so several calls can add up their areas.
void extendDataArea(const orv::Reference<table::XCellRange>& xCells, sal_Int32& rEndColumn,
                    sal_Int32& rEndRow)
{
    orv::Reference<sheet::XCellRangesQuery> xQuery(xCells, orv::QUERY);
    if (!xQuery.is())
        return;
    orv::Reference<sheet::XSheetCellRanges> xUsed = xQuery->queryContentCells(
        sal_Int16(sheet::CellFlags::VALUE | sheet::CellFlags::DATETIME | sheet::CellFlags::STRING |
                  sheet::CellFlags::ANNOTATION | sheet::CellFlags::FORMULA));
    if (!xUsed.is())
        return;
    for (const table::CellRangeAddress& a : xUsed->getRangeAddresses())
    {
        rEndColumn = std::max(rEndColumn, a.EndColumn);
        rEndRow = std::max(rEndRow, a.EndRow);
    }
}

// Hundredths of a second of the day's fraction, rounded (after removing representation
// noise, so that 23:59:59.995 rounds up); a whole day wraps to 0 and carries.
sal_Int64 hundredthsOf(double fFraction, sal_Int64& rDays)
{
    // The fraction may come in a hair below 0 after wholeDays() has taken off a rounded-up day;
    // rounding makes that 0.
    sal_Int64 h = sal_Int64(std::round(approxValue(fFraction * 8640000.0)));
    if (h == 8640000)
    {
        h = 0;
        ++rDays;
    }
    return h;
}

} // namespace

// The null date set here is the default for documents that do not state their own; construct()
// replaces it otherwise. The metadata is fetched now because buildColumns() asks it how names
// compare.
OKolvTable::OKolvTable(qdbcx::OCollection* pTables, OKolvConnection* pConnection,
                       const rtl::OUString& rName)
    : OFileTable(pTables, pConnection, rName, rtl::OUString(u"TABLE")),
      m_pKolvConnection(pConnection), m_aNullDate(30, 12, 1899)
{
    m_xMetaData = pConnection->getMetaData();
}

OKolvTable::~OKolvTable() = default;

orv::Sequence<sal_Int8> OKolvTable::getOrvTunnelImplementationId()
{
    // Made once and shared by all tables, since getSomething() recognises the class by comparing
    // against this id.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 OKolvTable::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (sal_Int64 nSomething = cppo::getSomethingImpl(rId, this))
        return nSomething;
    return OFileTable::getSomething(rId);
}

// Determines the extent of a whole sheet as a table. It starts with the block of filled cells
// around the first cell, then adds content that lies apart from that block, to its right and below
// it. Without an addressable cursor the table has no columns and no rows.
void OKolvTable::findDataArea()
{
    m_nDataCols = m_nDataRows = 0;
    orv::Reference<sheet::XSheetCellCursor> xCursor = m_xSheet->createCursor();
    orv::Reference<sheet::XCellRangeAddressable> xAddress(xCursor, orv::QUERY);
    if (!xAddress.is())
        return;
    // The region is grown from a single cell, so the cursor is first shrunk to one.
    xCursor->collapseToSize(1, 1);
    xCursor->collapseToCurrentRegion();
    const table::CellRangeAddress aRegion = xAddress->getRangeAddress();
    sal_Int32 nEndCol = aRegion.EndColumn;
    sal_Int32 nEndRow = aRegion.EndRow;
    if (orv::Reference<sheet::XUsedAreaCursor> xUsed{xCursor, orv::QUERY}; xUsed.is())
    {
        xUsed->gotoEndOfUsedArea(false);
        const table::CellRangeAddress aUsed = xAddress->getRangeAddress();
        // Reads the strip right of the block over the full used height. Together with the strip
        // below the block, which stops at the block's last column, it covers the rest of the used
        // area without reading a cell twice.
        if (aUsed.EndColumn > aRegion.EndColumn)
            extendDataArea(m_xSheet->getCellRangeByPosition(aRegion.EndColumn + 1, 0,
                                                            aUsed.EndColumn, aUsed.EndRow),
                           nEndCol, nEndRow);
        if (aUsed.EndRow > aRegion.EndRow)
            extendDataArea(m_xSheet->getCellRangeByPosition(0, aRegion.EndRow + 1,
                                                            aRegion.EndColumn, aUsed.EndRow),
                           nEndCol, nEndRow);
    }
    // The end positions count from 0. For columns, 1 is added to get a number; for rows it is not,
    // because the first row holds the headers. Content in A1:C5 ends at column 2 and row 4: 3
    // columns and 4 data rows.
    m_nDataCols = nEndCol + 1;
    m_nDataRows = nEndRow;
}

void OKolvTable::construct()
{
    // This use of the document is given back by releaseDocument() in disposing().
    const orv::Reference<sheet::XSpreadsheetDocument> xDoc = m_pKolvConnection->acquireDocument();
    orv::Reference<sheet::XSpreadsheets> xSheets = xDoc->getSheets();
    // Sheets are looked up first, so a sheet hides a database range of the same name. A sheet is
    // taken from its first cell on, with its first row as headers.
    if (xSheets.is() && xSheets->hasByName(m_Name))
    {
        m_xSheet.set(xSheets->getByName(m_Name), orv::QUERY);
        if (m_xSheet.is())
        {
            findDataArea();
            m_bHasHeaders = true;
        }
    }
    orv::Reference<beans::XPropertySet> xDocProps(xDoc, orv::QUERY);
    if (!m_xSheet.is() && xDocProps.is())
    {
        orv::Reference<sheet::XDatabaseRanges> xRanges(
            xDocProps->getPropertyValue(u"DatabaseRanges"), orv::QUERY);
        orv::Reference<sheet::XDatabaseRange> xRange;
        if (xRanges.is() && xRanges->hasByName(m_Name))
            xRange.set(xRanges->getByName(m_Name), orv::QUERY);
        orv::Reference<sheet::XCellRangeReferrer> xReferrer(xRange, orv::QUERY);
        if (xReferrer.is())
        {
            // A range whose filter descriptor does not say otherwise is taken to have a header
            // row.
            bool bHeader = true;
            if (orv::Reference<beans::XPropertySet> xFilter{xRange->getFilterDescriptor(),
                                                            orv::QUERY};
                xFilter.is())
                xFilter->getPropertyValue(u"ContainsHeader") >>= bHeader;
            orv::Reference<sheet::XSheetCellRange> xCells(xReferrer->getReferredCells(),
                                                          orv::QUERY);
            orv::Reference<sheet::XCellRangeAddressable> xAddress(xCells, orv::QUERY);
            if (xCells.is() && xAddress.is())
            {
                m_xSheet = xCells->getSpreadsheet();
                const table::CellRangeAddress a = xAddress->getRangeAddress();
                m_nStartCol = a.StartColumn;
                m_nStartRow = a.StartRow;
                m_nDataCols = a.EndColumn - a.StartColumn + 1;
                // A range over rows 2 to 10 has 10 - 2 = 8 data rows with a header, and 9 without
                // one.
                m_nDataRows = a.EndRow - a.StartRow + (bHeader ? 0 : 1);
                m_bHasHeaders = bHeader;
            }
        }
    }
    // Must come before buildColumns(), which reads the formats to tell dates and currencies from
    // plain numbers.
    if (orv::Reference<util::XNumberFormatsSupplier> xSupplier{xDoc, orv::QUERY}; xSupplier.is())
        m_xFormats = xSupplier->getNumberFormats();
    if (xDocProps.is())
    {
        util::Date aDate;
        if (xDocProps->getPropertyValue(u"NullDate") >>= aDate)
            m_aNullDate = Date(aDate.Day, aDate.Month, sal_uInt16(aDate.Year));
    }
    buildColumns();
    refreshColumns();
}

// Creates the column descriptions for the area construct() found and, in step with them, the type,
// precision and scale lists. Entry i of each list belongs to column i; fetchRow() relies on that.
void OKolvTable::buildColumns()
{
    // No sheet at this point means the name matched neither a sheet nor a usable database range.
    if (!m_xSheet.is())
        throw qdbc::SQLException(rtl::OUString(), static_cast<cppo::OWeakObject*>(this),
                                 rtl::OUString(), 0, orv::Any());
    const bool bCase = m_xMetaData.is() && m_xMetaData->storesMixedCaseQuotedIdentifiers();
    auto& rColumns = m_aColumns->get();
    // Compares with the columns added so far, ignoring ASCII case unless quoted names keep their
    // case.
    auto taken = [&](const rtl::OUString& rName)
    {
        for (const auto& xColumn : rColumns)
        {
            rtl::OUString aName;
            xColumn->getPropertyValue(u"Name") >>= aName;
            if (bCase ? aName == rName : aName.equalsIgnoreAsciiCase(rName))
                return true;
        }
        return false;
    };
    for (sal_Int32 i = 0; i < m_nDataCols; ++i)
    {
        ColumnDescription aDesc =
            describeColumn(m_xSheet, m_xFormats, m_nStartCol + i, m_nStartRow, m_bHasHeaders);
        if (aDesc.name.isEmpty())
            aDesc.name = columnLetters(i);
        rtl::OUString aUnique = aDesc.name;
        // Appends 1, 2 and so on to the original name until it is free. With case ignored, the
        // headers Name, name, Name become Name, name1, Name2: Name1 is refused for the third
        // because it equals name1.
        for (sal_Int32 n = 1; taken(aUnique); ++n)
            aUnique = aDesc.name + rtl::OUString::number(n);
        rColumns.push_back(new qdbcx::OColumn(
            aUnique, typeNameOf(aDesc.type), rtl::OUString(), rtl::OUString(),
            qdbc::ColumnValue::NULLABLE, 0, 0, aDesc.type, false, false, aDesc.currency,
            m_xMetaData.is() && m_xMetaData->storesMixedCaseQuotedIdentifiers()));
        m_aTypes.push_back(aDesc.type);
        m_aPrecisions.push_back(0);
        m_aScales.push_back(0);
    }
}

void OKolvTable::refreshColumns()
{
    refillColumns<OKolvColumns>(this);
}

void OKolvTable::FileClose()
{
    osl::MutexGuard aGuard(m_aMutex);
    OFileTable::FileClose();
}

// Drops the references into the document before giving up the use of it. Clearing the connection
// pointer afterwards keeps a repeated call from releasing the document twice.
void OKolvTable::disposing()
{
    OFileTable::disposing();
    osl::MutexGuard aGuard(m_aMutex);
    m_aColumns->get().clear();
    m_xSheet.clear();
    if (m_pKolvConnection)
        m_pKolvConnection->releaseDocument();
    m_pKolvConnection = nullptr;
}

// Moves to a data row, counted from 1; 0 stands before the first row and nRows + 1 after the last.
// On success the new row goes to m_nFilePos, which fetchRow() reads, and to nCurPos. On failure
// nCurPos keeps its value, and m_nFilePos depends on the kind of move.
bool OKolvTable::seekRow(sal_Int32 eCursorPosition, sal_Int32 nOffset, sal_Int32& nCurPos)
{
    const sal_Int32 nRows = m_nDataRows;
    const sal_Int32 nOldPos = m_nFilePos;
    m_nFilePos = nCurPos;
    // Computed in 64 bits, so that a step or a large offset cannot overflow before the limits are
    // applied.
    sal_Int64 nNew = m_nFilePos;
    switch (eCursorPosition)
    {
    case IResultSetHelper::NEXT:
        nNew = sal_Int64(m_nFilePos) + 1;
        break;
    case IResultSetHelper::PRIOR:
        if (m_nFilePos > 0)
            nNew = m_nFilePos - 1;
        break;
    case IResultSetHelper::FIRST:
        nNew = 1;
        break;
    case IResultSetHelper::LAST:
        nNew = nRows;
        break;
    case IResultSetHelper::RELATIVE:
        nNew = std::max<sal_Int64>(sal_Int64(m_nFilePos) + nOffset, 0);
        break;
    case IResultSetHelper::ABSOLUTE:
    case IResultSetHelper::BOOKMARK:
        nNew = nOffset;
        break;
    }
    // Anything past the end becomes the one position after the last row. In a table of 10 rows, 11
    // and 500 both end as 11.
    if (nNew > nRows)
        nNew = sal_Int64(nRows) + 1;
    if (nNew > 0 && nNew <= nRows)
    {
        m_nFilePos = nCurPos = sal_Int32(nNew);
        return true;
    }
    switch (eCursorPosition)
    {
    case IResultSetHelper::PRIOR:
    case IResultSetHelper::FIRST:
        m_nFilePos = 0;
        break;
    case IResultSetHelper::BOOKMARK:
        // A bookmark that names no row leaves the table's position as it was before the call.
        m_nFilePos = nOldPos;
        break;
    default:
        // The offset's sign picks the side left on. With no offset the computed position stands:
        // NEXT from row 10 of 10 gives 11, LAST in an empty table gives 0.
        m_nFilePos = nOffset > 0 ? nRows + 1 : nOffset < 0 ? 0 : sal_Int32(nNew);
        break;
    }
    return false;
}

// Fills the row for the position seekRow() left in m_nFilePos. Slot 0 takes the row number; slot i
// takes table column i, described by entry i - 1 of the column and type lists. Slots that are not
// bound are skipped, which saves reading their cells from the document.
bool OKolvTable::fetchRow(OValueRefRow& rRow, const OSQLColumns& rCols, bool bUseTableDefs,
                          bool bRetrieveData)
{
    rRow->setDeleted(false);
    auto& rValues = rRow->get();
    rValues[0]->setValue(ORowSetValue(m_nFilePos));
    if (!bRetrieveData)
        return true;
    const auto& rColumns = rCols.get();
    for (std::size_t i = 1; i < rValues.size() && i - 1 < rColumns.size(); ++i)
    {
        if (!rValues[i]->isBound())
            continue;
        sal_Int32 nType = qdbc::DataType::VARCHAR;
        if (bUseTableDefs && i - 1 < m_aTypes.size())
            nType = m_aTypes[i - 1];
        else
            rColumns[i - 1]->getPropertyValue(u"Type") >>= nType;
        // Starts from the slot's present value, since readCellValue() leaves it alone when there
        // is no such cell or the type is not one it handles.
        ORowSetValue aValue = rValues[i]->getValue();
        readCellValue(aValue, nType, m_nFilePos, sal_Int32(i));
        rValues[i]->setValue(std::move(aValue));
    }
    return true;
}

// Converts one cell to the column's type. Rows and columns count from 1 here and from 0 in the
// sheet. For a table starting at column 2, row 3 with a header, row 1 of column 1 is the cell at
// column 2, row 4.
void OKolvTable::readCellValue(ORowSetValue& rValue, sal_Int32 nType, sal_Int32 nRow,
                               sal_Int32 nColumn)
{
    const sal_Int32 nDocColumn = m_nStartCol + nColumn - 1;
    const sal_Int32 nDocRow = m_nStartRow + nRow - 1 + (m_bHasHeaders ? 1 : 0);
    orv::Reference<table::XCell> xCell;
    try
    {
        xCell = m_xSheet->getCellByPosition(nDocColumn, nDocRow);
    }
    catch (const lang::IndexOutOfBoundsException&)
    {
        // No such cell: the value stays as it was.
        return;
    }
    if (!xCell.is())
        return;
    // False for text and for empty cells, so these read as null in number, boolean and date
    // columns.
    const bool bValue = contentOrResultType(xCell) == table::CellContentType_VALUE;
    auto wholeDays = [&](double f, sal_Int64& rDays) -> double
    {
        // Noise is removed before rounding down: 2.9999999999999996 counts as day 3, not day 2.
        // Negative values work too: -0.25 is day -1 with the fraction 0.75, that is 18:00 on the
        // day before the null date.
        const double fDays = std::floor(approxValue(f));
        rDays = sal_Int64(fDays);
        return f - fDays;
    };
    switch (nType)
    {
    case qdbc::DataType::VARCHAR:
        // The cell's text is used whatever its content, so a number in a text column appears as
        // the cell writes it.
        if (orv::Reference<text::XText> xText{xCell, orv::QUERY}; xText.is())
            rValue = ORowSetValue(xText->getString());
        else
            rValue = ORowSetValue(rtl::OUString());
        break;
    case qdbc::DataType::DECIMAL:
        if (bValue)
            rValue = ORowSetValue(xCell->getValue());
        else
            rValue.setNull();
        break;
    case qdbc::DataType::BIT:
        if (bValue)
            rValue = ORowSetValue(xCell->getValue() != 0.0);
        else
            rValue.setNull();
        break;
    case qdbc::DataType::DATE:
    case qdbc::DataType::TIME:
    case qdbc::DataType::TIMESTAMP:
    {
        if (!bValue)
        {
            rValue.setNull();
            break;
        }
        sal_Int64 nDays = 0;
        const double fFraction = wholeDays(xCell->getValue(), nDays);
        // Only a timestamp carries a whole day into its date.
        sal_Int64 nCarried = nDays;
        // The carry goes to a copy of the day count, so DATE keeps the day of the cell and TIME
        // simply wraps to midnight.
        const sal_Int64 h = hundredthsOf(fFraction, nCarried);
        if (nType == qdbc::DataType::TIMESTAMP)
            nDays = nCarried;
        // Splits the hundredths from the smallest unit up. For 12:34:56.78, h is 4529678: 78
        // hundredths, 45296 % 60 = 56 seconds, 754 % 60 = 34 minutes, 12 hours.
        const util::Time aTime(sal_uInt16(h % 100), sal_uInt16((h / 100) % 60),
                               sal_uInt16((h / 6000) % 60), sal_uInt16(h / 360000));
        // With the null date 30 December 1899, day 1 is 31 December 1899.
        const Date aDate = m_aNullDate + nDays;
        const util::Date aUDate(aDate.GetDay(), aDate.GetMonth(), sal_Int16(aDate.GetYear()));
        if (nType == qdbc::DataType::TIME)
            rValue = ORowSetValue(aTime);
        else if (nType == qdbc::DataType::DATE)
            rValue = ORowSetValue(aUDate);
        else
            rValue =
                ORowSetValue(util::DateTime(aTime.HundredthSeconds, aTime.Seconds, aTime.Minutes,
                                            aTime.Hours, aUDate.Day, aUDate.Month, aUDate.Year));
        break;
    }
    default:
        break;
    }
}

qdbcx::ObjectType OKolvColumns::createObject(const rtl::OUString& rName)
{
    return findTableColumn(rName);
}

} // namespace connectivity::kolv
