#include "DTable.hxx"

#include "DIndex.hxx"

#include <file/FConnection.hxx>

#include <dbase/indexedtable.hxx>
#include <dbase/indexlist.hxx>

#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/skipdeletedset.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>

namespace connectivity::dbase {

namespace {

std::string utf8(const rtl::OUString& s) { return s.toUtf8().getStr(); }

const char16_t* typeNameOf(sal_Int32 nType)
{
    switch (nType) {
    case dbftype::VARCHAR: return u"VARCHAR";
    case dbftype::DATE: return u"DATE";
    case dbftype::DECIMAL: return u"DECIMAL";
    case dbftype::BIT: return u"BIT";
    case dbftype::LONGVARCHAR: return u"LONGVARCHAR";
    default: return u"OTHER";
    }
}

// The columns of a table, found by name among the table's column descriptors.
class ODbaseColumns : public qdbcx::OCollection
{
public:
    ODbaseColumns(ODbaseTable& rTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames)
        : OCollection(rTable, false, rMutex, rNames), m_rTable(rTable)
    {
    }

protected:
    void impl_refresh() override {}
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override
    {
        for (const auto& x : m_rTable.getTableColumns()->get()) {
            rtl::OUString aName;
            x->getPropertyValue(u"Name") >>= aName;
            if (aName.equalsIgnoreAsciiCase(rName))
                return x;
        }
        return {};
    }

private:
    ODbaseTable& m_rTable;
};

} // namespace

ODbaseTable::ODbaseTable(qdbcx::OCollection* pTables, file::OConnection* pConnection, const rtl::OUString& rName)
    : OFileTable(pTables, pConnection, rName, rtl::OUString(u"TABLE"))
{
}

ODbaseTable::~ODbaseTable() = default;

orv::Any ODbaseTable::queryInterface(const orv::Type& rType)
{
    if (rType == orv::typeOf<qdbcxapi::XIndexesSupplier>())
        return qdbcx::OTable::queryInterface(rType);
    return OFileTable::queryInterface(rType);
}

std::string ODbaseTable::filePath() const
{
    const rtl::OUString aExtension = m_pConnection->getExtension();
    for (const rtl::OUString& rEntry : m_pConnection->getDir()) {
        const sal_Int32 nDot = rEntry.lastIndexOf('.');
        if (nDot < 0 || !m_pConnection->matchesExtension(rEntry.copy(nDot + 1)))
            continue;
        if (rEntry.copy(0, nDot) == getName())
            return utf8(m_pConnection->getFolderPath()) + "/" + utf8(rEntry);
    }
    return {};
}

void ODbaseTable::throwFileError(const std::exception& rError)
{
    throw qdbc::SQLException(rtl::OUString::fromUtf8(rError.what()),
                             orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)), u"HY000", 0, {});
}

void ODbaseTable::checkOpened()
{
    if (!m_aOpenError.isEmpty())
        throw qdbc::SQLException(m_aOpenError, orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)),
                                 u"HY000", 0, {});
}

void ODbaseTable::construct()
{
    m_aColumns->get().clear();
    if (!isPlainFileName(utf8(getName())))
        return;
    const std::string aPath = filePath();
    if (aPath.empty())
        return;
    DbfTable::Options aOptions;
    aOptions.encoding = m_pConnection->getTextEncoding();
    aOptions.encodingGiven = !m_pConnection->isTextEncodingDefaulted();
    m_aOpenError = rtl::OUString();
    try {
        m_pTable = DbfTable::open(aPath, aOptions);
    } catch (const DbaseFileError& e) {
        FileClose();
        m_aOpenError = rtl::OUString::fromUtf8(e.what());
        return;
    }
    if (!m_pTable)
        return;
    m_bWriteable = m_pTable->writable();
    try {
        openIndexes();
    } catch (const DbaseFileError& e) {
        FileClose();
        m_aOpenError = rtl::OUString::fromUtf8(e.what());
        return;
    }
    const bool bCase = false;
    for (const DbfField& f : m_pTable->fields())
        m_aColumns->get().push_back(new qdbcx::OColumn(f.name, typeNameOf(f.sqlType()), rtl::OUString(), rtl::OUString(),
                                                       qdbc::ColumnValue::NULLABLE, f.precision(), f.decimals,
                                                       f.sqlType(), false, false, false, bCase));
    refreshColumns();
}

void ODbaseTable::refreshColumns()
{
    checkOpened();
    std::vector<rtl::OUString> aNames;
    if (m_pTable)
        for (const DbfField& f : m_pTable->fields())
            aNames.push_back(f.name);
    m_pColumns = std::make_unique<ODbaseColumns>(*this, m_aMutex, aNames);
}

void ODbaseTable::openIndexes()
{
    m_aIndexes.clear();
    m_aIndexFiles.clear();
    const std::string aList = indexListPathFor(m_pTable->path());
    const std::string aFolder = aList.substr(0, aList.find_last_of('/') + 1);
    for (const rtl::OUString& rName : readIndexList(aList, m_pTable->encoding())) {
        auto pFile = NdxFile::open(aFolder + utf8(rName) + ".ndx", m_pTable->encoding(), !m_pTable->writable());
        if (!pFile)
            continue;
        const rtl::OUString aExpression = rtl::OUString::fromUtf8(pFile->header().expression).trim();
        for (std::size_t f = 0; f < m_pTable->fields().size(); ++f) {
            if (m_pTable->fields()[f].name.equalsIgnoreAsciiCase(aExpression)) {
                m_aIndexes.push_back({f, pFile.get()});
                m_aIndexFiles.push_back(std::move(pFile));
                break;
            }
        }
    }
}

void ODbaseTable::refreshIndexes()
{
    std::vector<rtl::OUString> aNames;
    if (m_pTable)
        aNames = readIndexList(indexListPathFor(m_pTable->path()), m_pTable->encoding());
    if (m_pIndexes)
        m_pIndexes->reFill(aNames);
    else
        m_pIndexes = std::make_unique<ODbaseIndexes>(this, m_aMutex, aNames);
}

void ODbaseTable::releaseIndexes()
{
    m_aIndexes.clear();
    m_aIndexFiles.clear();
}

void ODbaseTable::reopenIndexes()
{
    if (!m_pTable)
        return;
    try {
        openIndexes();
    } catch (const DbaseFileError& e) {
        releaseIndexes();
        throwFileError(e);
    }
}

bool ODbaseTable::DropTableFiles()
{
    checkOpened();
    if (!m_pTable)
        return false;
    if (!m_pIndexes)
        refreshIndexes();
    const std::string aPath = m_pTable->path();
    const sal_uInt8 nVersion = m_pTable->header().version;
    const std::string aMemo = versionHasMemo(nVersion) ? DbfTable::memoPathFor(aPath, nVersion) : std::string();
    // The indexes go first, while the table still knows where they are.
    try {
        for (sal_Int32 i = m_pIndexes->getCount(); i > 0; --i)
            m_pIndexes->dropByIndex(i - 1);
    } catch (const qdbc::SQLException&) {
    }
    FileClose();
    const bool bOk = std::remove(aPath.c_str()) == 0 && (aMemo.empty() || std::remove(aMemo.c_str()) == 0
                                                         || !std::filesystem::exists(aMemo));
    if (!bOk) {
        construct();
        return false;
    }
    std::remove(indexListPathFor(aPath).c_str());
    return true;
}

std::optional<std::size_t> ODbaseTable::numericIndexField(const rtl::OUString& rColumnName) const
{
    if (!m_pTable)
        return std::nullopt;
    for (const IndexedTable::Index& rIndex : m_aIndexes) {
        const DbfField& rField = m_pTable->fields()[rIndex.field];
        if (rIndex.file->numeric() && (rField.type == 'N' || rField.type == 'F')
            && rField.name.equalsIgnoreAsciiCase(rColumnName))
            return rIndex.field;
    }
    return std::nullopt;
}

std::optional<std::vector<sal_uInt32>> ODbaseTable::recordsWithNumber(std::size_t nField, double fValue)
{
    for (const IndexedTable::Index& rIndex : m_aIndexes) {
        if (rIndex.field != nField || !rIndex.file->numeric())
            continue;
        std::vector<sal_uInt32> aRecords;
        const NdxKey aWanted = NdxKey::ofNumber(fValue, 0);
        try {
            NdxFile::Cursor aCursor(*rIndex.file);
            for (bool bOk = aCursor.seek(aWanted); bOk && aCursor.key().compareTo(aWanted) == 0; bOk = aCursor.next())
                aRecords.push_back(aCursor.record());
        } catch (const DbaseFileError& e) {
            throwFileError(e);
        }
        std::sort(aRecords.begin(), aRecords.end());
        return aRecords;
    }
    return std::nullopt;
}

IndexedTable ODbaseTable::rows() { return IndexedTable(*m_pTable, m_aIndexes); }

void ODbaseTable::FileClose()
{
    m_aIndexes.clear();
    m_aIndexFiles.clear();
    m_pTable.reset();
    OFileTable::FileClose();
}

sal_Int32 ODbaseTable::getCurrentLastPos() const
{
    return m_pTable ? sal_Int32(std::min<sal_uInt32>(m_pTable->recordCount(), 0x7FFFFFFF)) : 0;
}

void ODbaseTable::refreshHeader() {}

bool ODbaseTable::seekRow(sal_Int32 eCursorPosition, sal_Int32 nOffset, sal_Int32& nCurPos)
{
    checkOpened();
    const sal_Int32 nCount = getCurrentLastPos();
    const sal_Int32 nBefore = m_nFilePos;
    sal_Int64 nTarget = nCurPos;
    switch (eCursorPosition) {
    case IResultSetHelper::NEXT: nTarget = sal_Int64(nCurPos) + 1; break;
    case IResultSetHelper::PRIOR: nTarget = nCurPos > 0 ? nCurPos - 1 : nCurPos; break;
    case IResultSetHelper::FIRST: nTarget = 1; break;
    case IResultSetHelper::LAST: nTarget = nCount; break;
    case IResultSetHelper::RELATIVE: nTarget = std::max<sal_Int64>(sal_Int64(nCurPos) + nOffset, 0); break;
    case IResultSetHelper::ABSOLUTE:
    case IResultSetHelper::BOOKMARK: nTarget = nOffset; break;
    default: break;
    }
    if (nTarget > nCount)
        nTarget = sal_Int64(nCount) + 1;
    bool bOk = false;
    if (nTarget > 0 && nTarget <= nCount && m_pTable) {
        try {
            bOk = m_pTable->readRecord(sal_uInt32(nTarget));
        } catch (const DbaseFileError& e) {
            throwFileError(e);
        }
    }
    if (bOk) {
        m_nFilePos = sal_Int32(nTarget);
        nCurPos = m_nFilePos;
        return true;
    }
    switch (eCursorPosition) {
    case IResultSetHelper::PRIOR:
    case IResultSetHelper::FIRST: m_nFilePos = 0; break;
    case IResultSetHelper::BOOKMARK: m_nFilePos = nBefore; break;
    default:
        if (nOffset > 0 || eCursorPosition == IResultSetHelper::NEXT || eCursorPosition == IResultSetHelper::LAST)
            m_nFilePos = nCount + 1;
        else if (nOffset < 0)
            m_nFilePos = 0;
        else
            m_nFilePos = sal_Int32(nTarget);
        break;
    }
    return false;
}

bool ODbaseTable::fetchRow(OValueRefRow& rRow, const OSQLColumns&, bool, bool bRetrieveData)
{
    if (!m_pTable || m_pTable->currentRecord() != sal_uInt32(m_nFilePos))
        return false;
    rRow->setDeleted(m_pTable->isDeleted());
    rRow->get()[0]->setValue(ORowSetValue(m_nFilePos));
    if (!bRetrieveData)
        return true;
    const auto& rFields = m_pTable->fields();
    for (std::size_t i = 1; i < rRow->get().size() && i <= rFields.size(); ++i) {
        if (!rRow->get()[i]->isBound())
            continue;
        const DbfField& rField = rFields[i - 1];
        if (rField.sqlType() == dbftype::OTHER)
            continue;
        DbfValue aValue;
        try {
            aValue = m_pTable->value(i - 1);
        } catch (const DbaseFileError& e) {
            throwFileError(e);
        }
        ORowSetValue v;
        switch (aValue.kind) {
        case DbfValue::Kind::Null: break;
        case DbfValue::Kind::Text: v = ORowSetValue(aValue.text); break;
        case DbfValue::Kind::Number: v = ORowSetValue(aValue.text); break; // DECIMAL keeps its digits
        case DbfValue::Kind::Bool: v = ORowSetValue(aValue.flag); break;
        case DbfValue::Kind::Date:
            v = ORowSetValue(util::Date(sal_uInt16(aValue.date.day), sal_uInt16(aValue.date.month),
                                        sal_Int16(aValue.date.year)));
            break;
        }
        v.setTypeKind(rField.sqlType());
        v.setBound(true);
        rRow->get()[i]->setValue(v);
    }
    return true;
}

std::vector<std::optional<DbfValue>> ODbaseTable::toFileRow(OValueRefVector& rRow,
                                                            const orv::Reference<container::XIndexAccess>& xCols) const
{
    const auto& rFields = m_pTable->fields();
    std::vector<std::optional<DbfValue>> aRow(rFields.size());
    // Row element k + 1 belongs to the column at position k of the collection given; the
    // table's own columns when none is.
    std::vector<sal_Int32> aPositions(rFields.size(), -1);
    if (xCols.is()) {
        for (sal_Int32 k = 0; k < xCols->getCount(); ++k) {
            orv::Reference<beans::XPropertySet> xColumn(xCols->getByIndex(k), orv::QUERY);
            rtl::OUString aName;
            if (xColumn.is())
                xColumn->getPropertyValue(u"Name") >>= aName;
            for (std::size_t f = 0; f < rFields.size(); ++f)
                if (aPositions[f] < 0 && rFields[f].name.equalsIgnoreAsciiCase(aName))
                    aPositions[f] = k + 1;
        }
    } else {
        for (std::size_t f = 0; f < rFields.size(); ++f)
            aPositions[f] = sal_Int32(f) + 1;
    }
    for (std::size_t f = 0; f < rFields.size(); ++f) {
        const sal_Int32 nPos = aPositions[f];
        if (nPos < 0 || std::size_t(nPos) >= rRow.get().size() || !rRow.get()[nPos]->isBound())
            continue;
        const ORowSetValue& v = rRow.get()[nPos]->getValue();
        if (v.isNull()) {
            aRow[f] = DbfValue();
            continue;
        }
        switch (rFields[f].type) {
        case 'N':
        case 'F': aRow[f] = DbfValue::makeNumber(v.getDouble()); break;
        case 'L': aRow[f] = DbfValue::makeBool(v.getBool()); break;
        case 'D': {
            util::Date d = v.getDate();
            aRow[f] = DbfValue::makeDate(d.Year, d.Month, d.Day);
            break;
        }
        default: aRow[f] = DbfValue::makeText(v.getString()); break;
        }
    }
    return aRow;
}

bool ODbaseTable::InsertRow(OValueRefVector& rRow, bool, const orv::Reference<container::XIndexAccess>& xCols)
{
    checkOpened();
    if (!m_pTable || !m_bWriteable)
        return false;
    try {
        IndexedTable aRows = rows();
        const sal_uInt32 nRecord = aRows.insert(toFileRow(rRow, xCols));
        rRow.get()[0]->setValue(ORowSetValue(sal_Int32(nRecord)));
    } catch (const DbaseFileError& e) {
        throwFileError(e);
    }
    return true;
}

bool ODbaseTable::UpdateRow(OValueRefVector& rRow, OValueRefRow&, const orv::Reference<container::XIndexAccess>& xCols)
{
    checkOpened();
    if (!m_pTable || !m_bWriteable || m_nFilePos < 1)
        return false;
    try {
        IndexedTable aRows = rows();
        aRows.update(sal_uInt32(m_nFilePos), toFileRow(rRow, xCols));
    } catch (const DbaseFileError& e) {
        throwFileError(e);
    }
    return true;
}

bool ODbaseTable::DeleteRow(const OSQLColumns&)
{
    checkOpened();
    if (!m_pTable || !m_bWriteable || m_nFilePos < 1)
        return false;
    try {
        IndexedTable aRows = rows();
        aRows.remove(sal_uInt32(m_nFilePos));
    } catch (const DbaseFileError& e) {
        throwFileError(e);
    }
    return true;
}

} // namespace connectivity::dbase
