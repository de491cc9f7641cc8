// One delimited text file as a read-only table: columns detected from its first lines, rows read by
// position.
#include "FlTable.hxx"

#include "FlDriver.hxx"

#include <comphelper/numbers.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/dbconversion.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/skipdeletedset.hxx>

#include <file/FConnection.hxx>
#include <utilkit/syslocale.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>

#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbcx/XAlterTable.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <cppo/tunnel.hxx>

#include <limits>

namespace connectivity::flat
{

namespace
{
// Reads a delimited text file as a table. construct finds the file, detects the columns and leaves
// the file open; seekRow moves to a record and keeps its text in m_aCurrentRecord, and fetchRow
// splits that text into typed values, so it has to follow a successful seek. m_aRowPos records
// where rows reached by counting begin, m_nCurrentRow and m_nFilePos say where the cursor stands,
// and m_nEndRow is nonzero once the end has been met. Rows are numbered from 1, with 0 before the
// first.
std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

} // namespace

OFlatTable::OFlatTable(qdbcx::OCollection* pTables, OFlatConnection* pConnection,
                       const rtl::OUString& rName)
    : OFileTable(pTables, pConnection, rName, rtl::OUString(u"TABLE"))
{
    // Kept for construct, which asks it how quoted names treat case.
    m_xMetaData = pConnection->getMetaData();
}

OFlatTable::~OFlatTable() = default;

const TextFormat& OFlatTable::format() const
{
    // The constructor takes only an OFlatConnection, so the base's pointer can be cast back. The
    // format is read from the connection on each call and not copied.
    return static_cast<OFlatConnection*>(m_pConnection)->getTextFormat();
}

orv::Sequence<sal_Int8> OFlatTable::getOrvTunnelImplementationId()
{
    // Created once and kept, so that an id handed out earlier still compares equal.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 OFlatTable::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    // Nonzero only if rId is this class's own id; other ids go on to the base, which may know
    // them.
    if (sal_Int64 nSomething = cppo::getSomethingImpl(rId, this))
        return nSomething;
    return OFileTable::getSomething(rId);
}

std::string OFlatTable::filePath() const
{
    // Only names of the folder's own listing are opened, so no table name reaches outside it.
    for (const rtl::OUString& rEntry : m_pConnection->getDir())
    {
        // An extension is cut off only if it is the connection's, and only at the last dot. With
        // csv as that extension, a.b.csv is the table a.b, while a.b.bak keeps its full name.
        const sal_Int32 nDot = rEntry.lastIndexOf('.');
        const rtl::OUString aBase =
            nDot >= 0 && m_pConnection->matchesExtension(rEntry.copy(nDot + 1))
                ? rEntry.copy(0, nDot)
                : rEntry;
        if (aBase == getName())
            return utf8(m_pConnection->getFolderPath()) + "/" + utf8(rEntry);
    }
    // An empty path tells construct that no file belongs to the name.
    return {};
}

void OFlatTable::makeFormatter()
{
    const orv::Reference<lang::XMultiServiceFactory>& xFactory =
        m_pConnection->getDriver()->getFactory();
    // Without a factory m_xFormatter stays empty, and dateKindOf and dateValue then find no dates.
    if (!xFactory.is())
        return;
    try
    {
        // The application's locale tells how the file's dates are written.
        const orv::Reference<util::XNumberFormatsSupplier> xSupplier(
            xFactory->createInstanceWithArguments(u"com.tav.quor.util.NumberFormatsSupplier",
                                                  {orv::Any(QvtSysLocale().GetLocale())}),
            orv::QUERY);
        m_xFormatter.set(xFactory->createInstance(u"com.tav.quor.util.NumberFormatter"),
                         orv::QUERY);
        // The formatter gets its formats from the supplier, so one without the other is of no use
        // and both are given up.
        if (!xSupplier.is() || !m_xFormatter.is())
        {
            m_xFormatter.clear();
            return;
        }
        m_xFormatter->attachNumberFormatsSupplier(xSupplier);
        // the supplier's settings are its own properties
        if (const orv::Reference<beans::XPropertySet> xSettings{xSupplier, orv::QUERY};
            xSettings.is())
            xSettings->getPropertyValue(u"NullDate") >>= m_aNullDate;
    }
    catch (const orv::Exception&)
    {
        // without the office's formatter dates stay texts
        cppo::logDroppedException();
        // The formatter may already exist when the exception comes. Clearing it keeps dateKindOf
        // and dateValue from using one that is half set up.
        m_xFormatter.clear();
    }
}

// Called back by detectColumns with texts from the file. Returns a date, time or timestamp type,
// or 0 for a text that is none of them.
std::int32_t OFlatTable::dateKindOf(std::u16string_view aText) const
{
    if (!m_xFormatter.is())
        return 0;
    try
    {
        const sal_Int32 nKey = m_xFormatter->detectNumberFormat(
            0, rtl::OUString(aText.data(), sal_Int32(aText.size())));
        switch (comphelper::getNumberFormatType(m_xFormatter, nKey))
        {
        case util::NumberFormat::DATE:
            return qdbc::DataType::DATE;
        case util::NumberFormat::TIME:
            return qdbc::DataType::TIME;
        case util::NumberFormat::DATETIME:
            return qdbc::DataType::TIMESTAMP;
        // A plain number is recognised by the formatter as well but has another format type, so it
        // ends here.
        default:
            return 0;
        }
    }
    catch (const orv::Exception&)
    {
        // a text the formatter cannot read is no date
        return 0;
    }
}

ORowSetValue OFlatTable::dateValue(const std::u16string& rField, sal_Int32 nType) const
{
    if (!m_xFormatter.is())
        return ORowSetValue();
    try
    {
        // The result counts days from the null date, with the time of day as the fraction: 45.25
        // is 45 days after it at 06:00.
        const double fDays = m_xFormatter->convertStringToNumber(
            0, rtl::OUString(rField.data(), sal_Int32(rField.size())));
        switch (nType)
        {
        case qdbc::DataType::DATE:
            return ORowSetValue(dbtools::DBTypeConversion::toDate(fDays, m_aNullDate));
        // A time of day lies in the fraction alone, so no null date is needed.
        case qdbc::DataType::TIME:
            return ORowSetValue(dbtools::DBTypeConversion::toTime(fDays));
        // TIMESTAMP arrives here; fetchRow calls with no type besides the three.
        default:
            return ORowSetValue(dbtools::DBTypeConversion::toDateTime(fDays, m_aNullDate));
        }
    }
    catch (const orv::Exception&)
    {
        // a field of a date column that holds no date reads as NULL
        return ORowSetValue();
    }
}

void OFlatTable::construct()
{
    // Cleared before anything can return, so a second call does not add to the columns of the
    // first, and a missing file leaves a table without columns.
    m_aColumns->get().clear();
    m_aTypes.clear();
    m_aPrecisions.clear();
    m_aScales.clear();
    const std::string aPath = filePath();
    if (aPath.empty())
        return;
    // Opened for reading only: nothing is ever written to the file.
    m_pFile =
        LineFile::open(aPath, static_cast<OFlatConnection*>(m_pConnection)->getMaxRecordBytes());
    // With m_pFile empty, seekRow later returns false for any move.
    if (!m_pFile)
        return;
    const bool bCase = m_xMetaData.is() && m_xMetaData->storesMixedCaseQuotedIdentifiers();
    std::vector<DetectedColumn> aDetected;
    try
    {
        // Has to come before the detection: the callback answers through m_xFormatter, and without
        // it no column would be recognised as holding dates.
        makeFormatter();
        aDetected = detectColumns(*m_pFile, format(), bCase,
                                  [this](std::u16string_view aText) { return dateKindOf(aText); });
    }
    catch (const TextFileError& e)
    {
        // The file is given up before the error is passed on, so no table keeps an open file
        // without having its columns.
        m_pFile.reset();
        throwReadError(e);
    }
    for (const DetectedColumn& c : aDetected)
    {
        m_aColumns->get().push_back(new qdbcx::OColumn(
            c.name, c.typeName, rtl::OUString(), rtl::OUString(), qdbc::ColumnValue::NULLABLE,
            c.precision, c.scale, c.type, false, false, false, bCase));
        // The three vectors run parallel to the columns; fetchRow finds a field's type in m_aTypes
        // by the column's index.
        m_aTypes.push_back(c.type);
        m_aPrecisions.push_back(c.precision);
        m_aScales.push_back(c.scale);
    }
    // Runs after the loop, when the list of columns is complete.
    refreshColumns();
}

void OFlatTable::refreshColumns()
{
    refillColumns<OFlatColumns>(this);
}

void OFlatTable::FileClose()
{
    // From here on seekRow refuses to move, as it tests m_pFile first.
    m_pFile.reset();
    OFileTable::FileClose();
}

void OFlatTable::disposing()
{
    OFileTable::disposing();
    m_pFile.reset();
    osl::MutexGuard aGuard(m_aMutex);
    m_aColumns->get().clear();
}

// Turns a reader's error into an SQL exception that names the table and has it as source, so users
// of the database interface see no TextFileError.
void OFlatTable::throwReadError(const std::exception& rError)
{
    dbtools::throwGenericSQLException(rtl::OUString(u"The text file of table \"") + getName() +
                                          u"\" cannot be read: " +
                                          rtl::OUString::fromUtf8(rError.what()),
                                      static_cast<cppo::OWeakObject*>(this));
}

bool OFlatTable::readRecordAt(sal_Int32& rNextPos)
{
    try
    {
        // Reads from where the file stands, so the callers seek first. The record replaces the one
        // that fetchRow would have split.
        RecordReader aReader(*m_pFile, format());
        if (!aReader.readRecord(m_aCurrentRecord))
            return false;
        // Bookmarks and row positions are 32-bit: a record beyond them cannot be named.
        if (m_pFile->tell() > std::numeric_limits<sal_Int32>::max())
            throw TextFileError("the file is larger than 2 GiB");
    }
    catch (const TextFileError& e)
    {
        throwReadError(e);
    }
    // Set only on success. It is the end of this record and so the place where the next move
    // forward goes on.
    rNextPos = sal_Int32(m_pFile->tell());
    return true;
}

bool OFlatTable::readAt(sal_Int32 nRow, sal_Int32& rNextPos)
{
    auto it = m_aRowPos.find(nRow);
    if (it == m_aRowPos.end())
    {
        // Past the end by repeated forward moves: the highest recorded row is the last one.
        if (m_aRowPos.empty())
            return false;
        // With rows 1 to 3 recorded and m_nCurrentRow run on to 6, movePrior asks for row 5 and is
        // given row 3.
        it = std::prev(m_aRowPos.end());
        m_nCurrentRow = it->first;
    }
    m_nFilePos = it->second;
    m_pFile->seek(m_nFilePos);
    if (m_pFile->eof())
        return false;
    RecordReader aReader(*m_pFile, format());
    if (!aReader.skipHeader())
        return false;
    // Taken after the header is skipped, so the position names the record itself.
    m_nFilePos = sal_Int32(m_pFile->tell());
    return readRecordAt(rNextPos);
}

bool OFlatTable::moveNext(sal_Int32& rNextPos)
{
    // Raised before the read, so after a failure the cursor stands one past the row it came from,
    // and m_nEndRow takes that number.
    ++m_nCurrentRow;
    m_pFile->seek(m_nFilePos);
    RecordReader aReader(*m_pFile, format());
    if (m_pFile->eof() || !aReader.skipHeader())
    {
        m_nEndRow = m_nCurrentRow;
        return false;
    }
    m_nFilePos = sal_Int32(m_pFile->tell());
    // Recorded so that readAt can return here without counting from the start. emplace leaves the
    // entry of a row already recorded as it is.
    m_aRowPos.emplace(m_nCurrentRow, m_nFilePos);
    if (!readRecordAt(rNextPos))
    {
        m_nEndRow = m_nCurrentRow;
        return false;
    }
    return true;
}

bool OFlatTable::movePrior(sal_Int32& rNextPos)
{
    --m_nCurrentRow;
    // Row 0 lies before the first record. Reaching it counts as success although nothing is read,
    // which is why LAST also tests the row number.
    if (m_nCurrentRow <= 0)
    {
        m_nCurrentRow = 0;
        return true;
    }
    return readAt(m_nCurrentRow, rNextPos);
}

bool OFlatTable::seekRow(sal_Int32 eCursorPosition, sal_Int32 nOffset, sal_Int32& nCurPos)
{
    if (!m_pFile)
        return false;
    // nCurPos comes in as the place where the last read ended and goes out as the end of the
    // record read now.
    m_nFilePos = nCurPos;
    switch (eCursorPosition)
    {
    case IResultSetHelper::NEXT:
        return moveNext(nCurPos);
    case IResultSetHelper::PRIOR:
        return movePrior(nCurPos);
    case IResultSetHelper::FIRST:
        // From position 0 the header is skipped anew, so row 1 is found the same way as on the
        // first pass.
        m_nFilePos = 0;
        m_nCurrentRow = 0;
        return moveNext(nCurPos);
    case IResultSetHelper::LAST:
        // The end has been met before, so the highest recorded row can be read directly.
        if (m_nEndRow)
        {
            if (m_aRowPos.empty())
                return false;
            m_nCurrentRow = std::prev(m_aRowPos.end())->first;
            return readAt(m_nCurrentRow, nCurPos);
        }
        // Starting before the first row, three records make the loop stop at row 4, and movePrior
        // goes back to row 3. With no record it stops at row 1, movePrior gives row 0, and the
        // result is false.
        while (moveNext(nCurPos))
            m_nFilePos = nCurPos;
        return movePrior(nCurPos) && m_nCurrentRow >= 1;
    case IResultSetHelper::RELATIVE:
        // m_nFilePos has to follow each record, because moveNext leaves it at the record's start
        // and seeks to it the next time; without the update the same record would be read again.
        for (sal_Int32 i = 0; i < nOffset; ++i)
        {
            if (!moveNext(nCurPos))
                return false;
            m_nFilePos = nCurPos;
        }
        // Steps back find their place by row number in m_aRowPos, so no file position is carried
        // between them. An offset of 0 runs neither loop.
        for (sal_Int32 i = 0; i > nOffset; --i)
            if (!movePrior(nCurPos))
                return false;
        return true;
    case IResultSetHelper::ABSOLUTE:
    {
        const sal_Int64 nTarget = nOffset < 0 ? sal_Int64(m_nCurrentRow) + nOffset : nOffset;
        if (nTarget < 1)
        {
            // Before the first row: nothing to read there.
            m_nCurrentRow = 0;
            return false;
        }
        if (m_aRowPos.count(sal_Int32(nTarget)))
        {
            m_nCurrentRow = sal_Int32(nTarget);
            return readAt(m_nCurrentRow, nCurPos);
        }
        // With three records and m_nEndRow at 4, a request for row 10 is refused without reading,
        // and the cursor stands at 4.
        if (m_nEndRow && nTarget >= m_nEndRow)
        {
            m_nCurrentRow = m_nEndRow;
            return false;
        }
        if (m_aRowPos.empty())
        {
            m_nCurrentRow = 0;
            m_nFilePos = 0;
        }
        else
        {
            // Counting resumes at the highest recorded row: with rows 1 to 3 recorded and row 5
            // wanted, row 3 is read again and two steps forward follow.
            m_nCurrentRow = std::prev(m_aRowPos.end())->first;
            if (!readAt(m_nCurrentRow, nCurPos))
                return false;
            m_nFilePos = nCurPos;
        }
        while (m_nCurrentRow < nTarget)
        {
            if (!moveNext(nCurPos))
                return false;
            m_nFilePos = nCurPos;
        }
        return true;
    }
    case IResultSetHelper::BOOKMARK:
        // A bookmark is the start of a record, so no header is skipped and the read begins right
        // there.
        m_pFile->seek(nOffset);
        if (m_pFile->eof())
            return false;
        m_nFilePos = sal_Int32(m_pFile->tell());
        return readRecordAt(nCurPos);
    default:
        return true;
    }
}

bool OFlatTable::fetchRow(OValueRefRow& rRow, const OSQLColumns& rCols, bool bUseTableDefs,
                          bool bRetrieveData)
{
    auto& rValues = rRow->get();
    // Index 0 holds the record's file position, which serves as its bookmark. The columns follow
    // from index 1, so column i is stored at i + 1.
    rValues[0]->setValue(ORowSetValue(m_nFilePos));
    // Enough for a caller that only needs the position; the record is not split.
    if (!bRetrieveData)
        return true;
    const TextFormat& rFormat = format();
    const auto aFields = splitFields(
        std::u16string_view(m_aCurrentRecord.getStr(), std::size_t(m_aCurrentRecord.getLength())),
        rFormat.fieldDelimiter, rFormat.stringDelimiter);
    const auto& rColumns = rCols.get();
    for (std::size_t i = 0; i < rColumns.size() && i + 1 < rValues.size(); ++i)
    {
        auto& rValue = rValues[i + 1];
        if (!rValue->isBound())
            continue;
        // A record with fewer fields than columns gives NULL for the missing ones, and an empty
        // field reads as NULL too.
        if (i >= aFields.size() || aFields[i].empty())
        {
            rValue->setNull();
            continue;
        }
        const std::u16string& rField = aFields[i];
        // VARCHAR stands if the column's Type property yields no number.
        sal_Int32 nType = qdbc::DataType::VARCHAR;
        // The detected types apply only on request and only to columns they cover; otherwise the
        // column passed in decides.
        if (bUseTableDefs && i < m_aTypes.size())
            nType = m_aTypes[i];
        else
            rColumns[i]->getPropertyValue(u"Type") >>= nType;
        switch (nType)
        {
        case qdbc::DataType::DECIMAL:
        case qdbc::DataType::NUMERIC:
            // Stored as the text of the number, whereas INTEGER and DOUBLE below are stored as the
            // number itself.
            rValue->setValue(ORowSetValue(rtl::OUString::number(toNumber(rField, rFormat))));
            break;
        case qdbc::DataType::INTEGER:
        case qdbc::DataType::DOUBLE:
            rValue->setValue(ORowSetValue(toNumber(rField, rFormat)));
            break;
        case qdbc::DataType::DATE:
        case qdbc::DataType::TIME:
        case qdbc::DataType::TIMESTAMP:
            if (const ORowSetValue aDate = dateValue(rField, nType); aDate.isNull())
                rValue->setNull();
            else
                rValue->setValue(aDate);
            break;
        default:
            rValue->setValue(ORowSetValue(rtl::OUString(rField.data(), sal_Int32(rField.size()))));
            break;
        }
    }
    return true;
}

qdbcx::ObjectType OFlatColumns::createObject(const rtl::OUString& rName)
{
    return findTableColumn(rName);
}

} // namespace connectivity::flat
