// The cursor of dBASE statements: record numbers as bookmarks, index order, and conditions tested
// on record bytes.
#include "DResultSet.hxx"

#include "DIndex.hxx"
#include "DIndexIter.hxx"
#include "DTable.hxx"

#include <file/FStatement.hxx>
#include <file/fanalyzer.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/propertymap.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/typeprovider.hxx>
#include <cppo/tunnel.hxx>

#include <algorithm>
#include <cstring>
#include <utility>

namespace connectivity::dbase
{

using dbtools::OPropertyMap;

ODbaseResultSet::ODbaseResultSet(file::OStatement_Base* pStatement,
                                 OSQLParseTreeIterator& rIterator)
    : OResultSet(pStatement, rIterator)
{
    registerProperty(OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_ISBOOKMARKABLE),
                     dbtools::PROPERTY_ID_ISBOOKMARKABLE,
                     ::com::tav::quor::beans::PropertyAttribute::READONLY, &m_bBookmarkable,
                     orv::typeOf<bool>());
}

orv::Any ODbaseResultSet::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = ODbaseResultSet_BASE::queryInterface(rType);
    return aRet.hasValue() ? aRet : OResultSet::queryInterface(rType);
}

orv::Sequence<orv::Type> ODbaseResultSet::getTypes()
{
    return cppo::OTypeCollection(OResultSet::getTypes(), orv::typeOf<qdbcxapi::XRowLocate>(),
                                 orv::typeOf<qdbcxapi::XDeleteRows>())
        .getTypes();
}

rtl::OUString ODbaseResultSet::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbcx.dbase.ResultSet");
}

bool ODbaseResultSet::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> ODbaseResultSet::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.ResultSet"),
            rtl::OUString(u"com.tav.quor.qdbcx.ResultSet")};
}

sal_Int32 ODbaseResultSet::getCurrentFilePos() const
{
    return m_pTable.is() ? m_pTable->getFilePos() : 0;
}

// ---- bookmarks

sal_Int32 ODbaseResultSet::recordOf(const orv::Any& rBookmark)
{
    sal_Int32 nRecord = 0;
    if (!(rBookmark >>= nRecord))
        throwError(ResourceId::STR_INVALID_BOOKMARK);
    return nRecord;
}

sal_Int32 ODbaseResultSet::positionOf(sal_Int32 nRecord)
{
    if (!m_pFileSet.is() || nRecord < 1)
        return -1;
    // The rows not read yet may hold it: read to the end once.
    if (!m_pFileSet->isFrozen())
        m_aSkipDeletedSet.skipDeleted(IResultSetHelper::LAST, 1, false);
    const auto& rSet = m_pFileSet->get();
    auto it = std::find(rSet.begin(), rSet.end(), nRecord);
    return it == rSet.end() ? -1 : sal_Int32(it - rSet.begin());
}

orv::Any ODbaseResultSet::getBookmark()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (m_pFileSet.is() && m_nRowPos >= 0 && m_nRowPos < sal_Int32(m_pFileSet->count()))
        return orv::Any(m_pFileSet->settled(std::size_t(m_nRowPos) + 1)[m_nRowPos]);
    return orv::Any(getCurrentFilePos());
}

bool ODbaseResultSet::moveToBookmark(const orv::Any& bookmark)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (!m_pTable.is())
        return false;
    m_bRowUpdated = m_bRowInserted = m_bRowDeleted = false;
    const sal_Int32 nPos = positionOf(recordOf(bookmark));
    return nPos >= 0 && Move(IResultSetHelper::BOOKMARK, nPos + 1, true);
}

bool ODbaseResultSet::moveRelativeToBookmark(const orv::Any& bookmark, sal_Int32 rows)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (!m_pTable.is())
        return false;
    const sal_Int32 nPos = positionOf(recordOf(bookmark));
    if (nPos < 0 || !Move(IResultSetHelper::BOOKMARK, nPos + 1, false))
        return false;
    return relative(rows);
}

sal_Int32 ODbaseResultSet::compareBookmarks(const orv::Any& first, const orv::Any& second)
{
    sal_Int32 nFirst = 0, nSecond = 0;
    if (!(first >>= nFirst) || !(second >>= nSecond))
        throwError(ResourceId::STR_INVALID_BOOKMARK);
    return nFirst < nSecond ? -1 : nFirst > nSecond ? 1 : 0;
}

sal_Int32 ODbaseResultSet::hashBookmark(const orv::Any& bookmark)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return recordOf(bookmark);
}

orv::Sequence<sal_Int32> ODbaseResultSet::deleteRows(const orv::Sequence<orv::Any>&)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    dbtools::throwFeatureNotImplementedException("XDeleteRows::deleteRows", self());
}

// ---- the condition on record bytes

bool ODbaseResultSet::OpenImpl()
{
    // Parameters and the table's fields may have changed since the last run.
    m_pRecordFilter.reset();
    m_pFilteredFile = nullptr;
    return OResultSet::OpenImpl();
}

void ODbaseResultSet::doTableSpecials(const orv::Reference<qdbcxapi::XColumnsSupplier>& xTable)
{
    OResultSet::doTableSpecials(xTable);
    m_pDbaseTable = dynamic_cast<ODbaseTable*>(m_pTable.get());
}

DbfTable* ODbaseResultSet::attachedFile() const
{
    // m_pTable holds the table while it is attached; the dBASE view of it is taken then.
    if (!m_pTable.is() || !m_pDbaseTable ||
        static_cast<file::OFileTable*>(m_pDbaseTable) != m_pTable.get())
        return nullptr;
    return m_pDbaseTable->getFile();
}

file::OResultSet::RowVerdict ODbaseResultSet::judgePositionedRow()
{
    const DbfTable* pFile = attachedFile();
    const sal_uInt32 nJudged = std::exchange(m_nJudgedRecord, 0);
    if (!pFile || pFile->currentRecord() != sal_uInt32(m_pDbaseTable->getFilePos()))
        return RowVerdict::Undecided;
    // The record the scan stopped on is judged as it was, when its bytes are those it tested.
    const bool bJudged =
        nJudged != 0 && nJudged == pFile->currentRecord() && pFile == m_pFilteredFile &&
        m_aJudgedBytes.size() == pFile->header().recordLength &&
        std::memcmp(m_aJudgedBytes.data(), pFile->recordData(), m_aJudgedBytes.size()) == 0;
    ORecordFilter* pFilter = bJudged ? nullptr : recordFilter(*pFile);
    if (pFilter && pFilter->empty())
        return RowVerdict::Undecided;
    switch (pFilter ? pFilter->test(*pFile) : m_eJudgedVerdict)
    {
    case ORecordFilter::Verdict::Refused:
        return RowVerdict::Refused;
    case ORecordFilter::Verdict::Accepted:
        return RowVerdict::Accepted;
    case ORecordFilter::Verdict::Undecided:
        break;
    }
    return RowVerdict::Undecided;
}

ORecordFilter* ODbaseResultSet::recordFilter(const DbfTable& rFile)
{
    // A table rebuilt since (a column change) has other fields.
    if (&rFile != m_pFilteredFile || !m_pRecordFilter->fits(rFile))
    {
        m_pRecordFilter =
            std::make_unique<ORecordFilter>(m_pSQLAnalyzer->getCompiler()->m_aCodeList, rFile);
        m_pFilteredFile = &rFile;
    }
    return m_pRecordFilter.get();
}

// The records the filter refuses are passed on the file itself: the walk through the table's
// seek and the base's candidate steps cost more than the test for each of them.
bool ODbaseResultSet::seekNextUnrefused(sal_Int32& rFilePos)
{
    m_nJudgedRecord = 0;
    DbfTable* pFile = attachedFile();
    const sal_uInt32 nCount = pFile ? pFile->recordCount() : 0;
    if (!pFile || rFilePos < 0 || sal_uInt32(rFilePos) >= nCount || recordFilter(*pFile)->empty())
        return m_pTable->seekRow(IResultSetHelper::NEXT, 1, rFilePos);
    ORecordFilter& rFilter = *m_pRecordFilter;
    // The table takes the row after nLast (or goes past the last) as its own seek does.
    auto seekAfter = [&](sal_uInt32 nLast)
    {
        sal_Int32 nPos = sal_Int32(nLast);
        bool bFound = false;
        try
        {
            bFound = m_pTable->seekRow(IResultSetHelper::NEXT, 1, nPos);
        }
        catch (...)
        {
            m_nJudgedRecord = 0;
            throw;
        }
        rFilePos = nPos;
        // The verdict kept is for the judgement that follows a row found, and for no other.
        if (!bFound)
            m_nJudgedRecord = 0;
        return bFound;
    };
    const std::size_t nLength = pFile->header().recordLength;
    sal_uInt32 n = sal_uInt32(rFilePos) + 1;
    // The verdict on the record the walk stops on, which the row's judgement takes over.
    auto keepVerdict = [&](ORecordFilter::Verdict eVerdict, const unsigned char* pRecord)
    {
        m_nJudgedRecord = n;
        m_eJudgedVerdict = eVerdict;
        m_aJudgedBytes.assign(pRecord, pRecord + nLength);
    };
    try
    {
        // The records are tested where the file's read cache holds them, none of them copied.
        while (n <= nCount)
        {
            std::size_t nHeld = 0;
            const unsigned char* pRecord = pFile->viewRecords(n, nHeld);
            if (!pRecord)
            {
                // Records kept by a read-ahead, or one the file cuts short: one at a time.
                if (!pFile->readRecord(n))
                    break;
                const ORecordFilter::Verdict eVerdict = rFilter.test(*pFile);
                if (eVerdict != ORecordFilter::Verdict::Refused)
                {
                    keepVerdict(eVerdict, pFile->recordData());
                    break;
                }
                ++n;
                continue;
            }
            const sal_uInt32 nEnd = n + sal_uInt32(nHeld);
            ORecordFilter::Verdict eVerdict = ORecordFilter::Verdict::Refused;
            for (; n < nEnd; ++n, pRecord += nLength)
                if ((eVerdict = rFilter.test(pRecord)) != ORecordFilter::Verdict::Refused)
                    break;
            if (n < nEnd)
            {
                keepVerdict(eVerdict, pRecord);
                break;
            }
        }
    }
    catch (const DbaseFileError&)
    {
        // The table's own seek reads the record again and raises its error as the driver's.
        return seekAfter(n - 1);
    }
    return seekAfter(n - 1);
}

std::size_t ODbaseResultSet::readAheadRecords(const sal_Int32* pRecords, std::size_t nCount,
                                              std::size_t nWanted)
{
    DbfTable* pFile = attachedFile();
    if (!pFile)
        return 0;
    try
    {
        return pFile->readAhead(pRecords, nCount, nWanted);
    }
    catch (const DbaseFileError&)
    {
        // Nothing is kept then; reading the rows one by one meets the error and raises it.
        return 0;
    }
}

bool ODbaseResultSet::canReadKeys(std::span<const sal_Int32> aColumns,
                                  std::span<const OKeyType> aTypes)
{
    const DbfTable* pFile = attachedFile();
    if (!pFile || aColumns.size() != aTypes.size() || aColumns.empty())
        return false;
    std::vector<KeyField> aFields;
    for (std::size_t i = 0; i < aColumns.size(); ++i)
    {
        // Row slot n holds field n - 1.
        const sal_Int32 nColumn = aColumns[i];
        if (nColumn < 1 || std::size_t(nColumn) > pFile->fields().size())
            return false;
        const char cType = pFile->fields()[std::size_t(nColumn) - 1].type;
        // A number field's row value is its digits as text, which the sort reads as a number.
        const bool bNumber = aTypes[i] == OKeyType::Double && (cType == 'N' || cType == 'F');
        if (!bNumber && !(aTypes[i] == OKeyType::String && cType == 'C'))
            return false;
        aFields.push_back({std::size_t(nColumn) - 1, bNumber});
    }
    m_nKeyField = aFields[0].nField;
    m_bNumberKey = aFields[0].bNumber;
    m_bLaterKeys = aFields.size() >= 2 && std::all_of(aFields.begin(), aFields.end(),
                                                      [](const KeyField& r) { return r.bNumber; });
    m_pLaterBytes = nullptr;
    if (aFields.size() == 1)
        aFields.clear();
    m_aKeyUnits.resize(aFields.size());
    m_aKeyTexts.resize(aFields.size());
    m_aKeys.resize(aFields.size());
    m_aKeyFields = std::move(aFields);
    return true;
}

OSortKey ODbaseResultSet::readKey(const DbfTable& rFile, const KeyField& rKey,
                                  std::array<sal_Unicode, 256>& rUnits, rtl::OUString& rText) const
{
    if (rKey.bNumber)
    {
        const DbfField& rField = rFile.fields()[rKey.nField];
        if (std::optional<double> fNumber =
                ORecordFilter::plainNumber(rFile.recordData() + rField.offset, rField.length))
            return OSortKey::number(*fNumber);
        // Anything else as the row's value reads it (a number field's value reads no other
        // file).
        DbfValue aValue = rFile.value(rKey.nField);
        if (aValue.kind == DbfValue::Kind::Null)
            return OSortKey();
        return OSortKey::number(ORowSetValue(std::move(aValue.text)).getDouble());
    }
    if (std::optional<std::size_t> nUnits = rFile.textUnits(rKey.nField, rUnits.data()))
        // No text is NULL, as the row's value would be.
        return *nUnits ? OSortKey::text(std::u16string_view(rUnits.data(), *nUnits)) : OSortKey();
    // Bytes that decode only together: the text as the row's value holds it.
    DbfValue aValue = rFile.value(rKey.nField);
    if (aValue.kind != DbfValue::Kind::Text)
        return OSortKey();
    rText = std::move(aValue.text);
    return OSortKey::text(std::u16string_view(rText.getStr(), std::size_t(rText.getLength())));
}

void ODbaseResultSet::addKeyOfPositionedRow(OSortIndex& rIndex, sal_Int32 nPos)
{
    const DbfTable* pFile = attachedFile();
    if (m_aKeyFields.empty())
    {
        // A single key goes to the index's short entries.
        std::array<sal_Unicode, 256> aUnits;
        rtl::OUString aText;
        const OSortKey aKey =
            pFile ? readKey(*pFile, {m_nKeyField, m_bNumberKey}, aUnits, aText) : OSortKey();
        const bool bNull = aKey.eKind == OSortKey::Kind::Null;
        if (m_bNumberKey)
            rIndex.AddNumber(nPos, bNull ? std::nullopt : std::optional<double>(aKey.fNumber));
        else
            rIndex.AddText(nPos,
                           bNull ? std::nullopt : std::optional<std::u16string_view>(aKey.aText));
        return;
    }
    if (m_bLaterKeys && pFile)
    {
        if (rIndex.Count() == 0 && !rIndex.readsLaterKeys())
            startLaterKeys(rIndex, *pFile);
        if (rIndex.readsLaterKeys() && laterKeysMayBeNaN(*pFile))
            rIndex.readLaterKeysNow();
        if (rIndex.readsLaterKeys())
        {
            const OSortKey aFirst =
                readKey(*pFile, m_aKeyFields[0], m_aKeyUnits[0], m_aKeyTexts[0]);
            const bool bNull = aFirst.eKind == OSortKey::Kind::Null;
            if (rIndex.AddFirstNumber(nPos,
                                      bNull ? std::nullopt : std::optional<double>(aFirst.fNumber)))
            {
                const unsigned char* pRecord = pFile->recordData();
                for (std::size_t i = 1; i < m_aKeyFields.size(); ++i)
                {
                    const DbfField& rField = pFile->fields()[m_aKeyFields[i].nField];
                    m_pLaterBytes->insert(m_pLaterBytes->end(), pRecord + rField.offset,
                                          pRecord + rField.offset + rField.length);
                }
                return;
            }
        }
    }
    // The keys' room is kept from row to row: making it for each row cost as much as reading
    // the keys.
    for (std::size_t i = 0; i < m_aKeyFields.size(); ++i)
        m_aKeys[i] =
            pFile ? readKey(*pFile, m_aKeyFields[i], m_aKeyUnits[i], m_aKeyTexts[i]) : OSortKey();
    rIndex.AddRow(nPos, m_aKeys);
}

void ODbaseResultSet::startLaterKeys(OSortIndex& rIndex, const DbfTable& rFile)
{
    std::vector<DbfField> aFields;
    std::size_t nStride = 0;
    for (std::size_t i = 1; i < m_aKeyFields.size(); ++i)
    {
        aFields.push_back(rFile.fields()[m_aKeyFields[i].nField]);
        nStride += aFields.back().length;
    }
    auto pBytes = std::make_shared<std::vector<unsigned char>>();
    m_pLaterBytes = pBytes.get();
    // The reader holds what it reads (the key set may outlive this cursor's table), and lets
    // it go once the keys are read.
    rIndex.readLaterKeysThrough(
        [pBytes = std::move(pBytes), aFields = std::move(aFields),
         nStride](std::size_t nRow, std::span<OSortKey> aKeys)
        {
            const unsigned char* p = pBytes->data() + nRow * nStride;
            for (std::size_t i = 0; i < aFields.size() && i < aKeys.size(); ++i)
            {
                // As readKey reads the field from the record.
                if (std::optional<double> fNumber =
                        ORecordFilter::plainNumber(p, aFields[i].length))
                    aKeys[i] = OSortKey::number(*fNumber);
                else if (DbfValue aValue = DbfTable::numberValue(aFields[i], p, false);
                         aValue.kind == DbfValue::Kind::Null)
                    aKeys[i] = OSortKey();
                else
                    aKeys[i] = OSortKey::number(ORowSetValue(std::move(aValue.text)).getDouble());
                p += aFields[i].length;
            }
        });
    if (!rIndex.readsLaterKeys())
        m_pLaterBytes = nullptr;
    else if (const sal_Int32 nLast = m_pTable->getCurrentLastPos(); nLast > 0)
        m_pLaterBytes->reserve(nStride * std::size_t(nLast));
}

bool ODbaseResultSet::laterKeysMayBeNaN(const DbfTable& rFile) const
{
    const unsigned char* pRecord = rFile.recordData();
    for (std::size_t i = 1; i < m_aKeyFields.size(); ++i)
    {
        const DbfField& rField = rFile.fields()[m_aKeyFields[i].nField];
        const unsigned char* p = pRecord + rField.offset;
        if (std::memchr(p, 'n', rField.length) || std::memchr(p, 'N', rField.length))
            return true;
    }
    return false;
}

void ODbaseResultSet::disposing()
{
    // What was read ahead for this cursor is of no use to another.
    if (DbfTable* pFile = attachedFile())
        pFile->readAhead(nullptr, 0);
    OResultSet::disposing();
}

// ---- index order

bool ODbaseResultSet::fillIndexValues(const orv::Reference<qdbcxapi::XColumnsSupplier>& xIndex)
{
    auto* pIndex = dynamic_cast<ODbaseIndex*>(cppo::getFromTunnel<qdbcx::ODescriptor>(xIndex));
    auto* pTable = dynamic_cast<ODbaseTable*>(m_pTable.get());
    // The index holds no deleted record, so a cursor that shows them sorts.
    if (!pIndex || !pTable || pIndex->getTable() != pTable || !pTable->getFile() || m_bShowDeleted)
        return false;
    std::unique_ptr<OIndexIterator> pIter(pIndex->MakeIterator(nullptr, nullptr));
    if (!pIter)
        return false;
    const std::optional<std::size_t> nField = pIndex->keyField(pIter->header());
    DbfTable& rFile = *pTable->getFile();
    const sal_uInt32 nRecords = std::min<sal_uInt32>(rFile.recordCount(), 0x7FFFFFFF);

    // The result must be the one sorting gives: nulls first (last descending), equal values in
    // record order, and in between the order of the values, which the keys must then follow.
    std::vector<sal_Int32> aNulls, aRecords;
    std::vector<std::size_t> aRunStarts;
    std::vector<bool> aSeen(std::size_t(nRecords) + 1, false);
    NdxKey aLast;
    bool bHaveLast = false;
    try
    {
        for (sal_uInt32 r = pIter->First(); r != OIndexIterator::NODE_NOTFOUND; r = pIter->Next())
        {
            if (r > nRecords || aSeen[r])
                continue;
            aSeen[r] = true;
            const NdxKey& rKey = pIter->currentKey();
            // Numeric keys store a null as 0: the record says which it is.
            const bool bNull = rKey.numeric ? rKey.number == 0 && nField && rFile.readRecord(r) &&
                                                  rFile.value(*nField).kind == DbfValue::Kind::Null
                                            : rKey.null;
            if (bNull)
            {
                aNulls.push_back(sal_Int32(r));
                continue;
            }
            NdxKey aValue = rKey;
            aValue.record = 0;
            const int nOrder = bHaveLast ? aLast.compareTo(aValue) : -1;
            if (nOrder > 0)
                return false; // keys out of the values' order (another writer's byte order)
            if (nOrder < 0)
            {
                aRunStarts.push_back(aRecords.size());
                aLast = aValue;
                bHaveLast = true;
            }
            aRecords.push_back(sal_Int32(r));
        }
    }
    catch (const DbaseFileError& e)
    {
        dbtools::throwGenericSQLException(rtl::OUString::fromUtf8(e.what()), self());
    }
    aRunStarts.push_back(aRecords.size());
    for (std::size_t i = 0; i + 1 < aRunStarts.size(); ++i)
        std::sort(aRecords.begin() + std::ptrdiff_t(aRunStarts[i]),
                  aRecords.begin() + std::ptrdiff_t(aRunStarts[i + 1]));
    std::sort(aNulls.begin(), aNulls.end());

    auto& rSet = m_pFileSet->get();
    rSet.clear();
    rSet.reserve(aNulls.size() + aRecords.size());
    const bool bDescending =
        !m_aOrderbyAscending.empty() && m_aOrderbyAscending[0] == TAscendingOrder::DESC;
    if (!bDescending)
    {
        rSet.insert(rSet.end(), aNulls.begin(), aNulls.end());
        rSet.insert(rSet.end(), aRecords.begin(), aRecords.end());
    }
    else
    {
        for (std::size_t i = aRunStarts.size() - 1; i > 0; --i)
            rSet.insert(rSet.end(), aRecords.begin() + std::ptrdiff_t(aRunStarts[i - 1]),
                        aRecords.begin() + std::ptrdiff_t(aRunStarts[i]));
        rSet.insert(rSet.end(), aNulls.begin(), aNulls.end());
    }
    m_pFileSet->setFrozen();
    return true;
}

} // namespace connectivity::dbase
