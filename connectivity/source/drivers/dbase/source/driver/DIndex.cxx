// The indexes of a dBASE table as catalog objects: NDX files created from the records and listed in
// the index list.
#include "DIndex.hxx"

#include "DIndexIter.hxx"
#include "DTable.hxx"

#include <cppo/exception.hxx>
#include <dbase/indexedtable.hxx>
#include <dbase/indexlist.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>

#include <algorithm>
#include <cstdio>
#include <cppo/tunnel.hxx>

namespace connectivity::dbase
{

namespace
{

std::string indexUtf8(const rtl::OUString& s)
{
    // The text is copied out of the temporary before the statement ends, so the result owns its
    // bytes.
    return s.toUtf8().getStr();
}

// The key expression read back in the encoding it was written in.
rtl::OUString expressionOf(const NdxFile::Header& rHeader, rtl_TextEncoding eEncoding)
{
    // The length is passed along, so the expression needs no terminator. Trimming drops blanks
    // around it, which would otherwise keep keyField from matching it with a field name.
    return rtl::OUString(rHeader.expression.data(), sal_Int32(rHeader.expression.size()), eEncoding)
        .trim();
}

// The driver's numbered error text, with a placeholder filled when given.
[[noreturn]] void throwDriverText(sal_uInt32 nText, const orv::Reference<orv::XInterface>& xContext,
                                  const char* pPlaceholder = nullptr,
                                  const std::string& rValue = std::string(),
                                  const orv::Any& rCause = orv::Any())
{
    SharedResources aResources;
    // Without a placeholder the text is used as it stands and rValue is ignored. Values arrive as
    // UTF-8, as the paths and names are kept here, and are converted for the message.
    dbtools::throwGenericSQLException(
        pPlaceholder ? aResources.getResourceStringWithSubstitution(nText, pPlaceholder,
                                                                    rtl::OUString::fromUtf8(rValue))
                     : aResources.getResourceString(nText),
        xContext, rCause);
}

// Wraps the file error's own message as an SQL exception, to be passed as the cause of a driver
// text that says less.
orv::Any causeOf(const DbaseFileError& rError, const orv::Reference<orv::XInterface>& xContext)
{
    return orv::Any(
        qdbc::SQLException(rtl::OUString::fromUtf8(rError.what()), xContext, u"HY000", 0, {}));
}

} // namespace

ODbaseIndex::ODbaseIndex(ODbaseTable* pTable)
    : OIndex(false), m_pTable(pTable), m_xTableHold(pTable)
{
}

// Takes its uniqueness from the file's header. m_xTableHold stays empty here, as a counted
// reference back to the table that owns the collection would form a cycle.
ODbaseIndex::ODbaseIndex(ODbaseTable* pTable, const NdxFile::Header& rHeader,
                         const rtl::OUString& rName)
    : OIndex(rName, rtl::OUString(), rHeader.unique, false, false, false), m_pTable(pTable),
      m_aHeader(rHeader)
{
    // Needs m_aHeader, which the initializer list has set by now: the column's name is read from
    // its expression.
    refreshColumns();
}

rtl::OUString ODbaseIndex::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbcx.driver.dbase.Index");
}

orv::Sequence<rtl::OUString> ODbaseIndex::impl_getServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbcx.Index")};
}

void ODbaseIndex::refreshColumns()
{
    osl::MutexGuard aGuard(m_aMutex);
    std::vector<rtl::OUString> aNames;
    // A new descriptor starts with no column, and its user appends one. An existing index gets its
    // whole key expression as the single name, even if that is no plain column name.
    if (!isNew() && m_pTable && m_pTable->getFile())
        aNames.push_back(expressionOf(m_aHeader, m_pTable->getFile()->encoding()));
    // An existing collection is refilled in place, so whoever already uses it sees the new names.
    if (m_pColumns)
        m_pColumns->reFill(aNames);
    else
        m_pColumns = std::make_unique<ODbaseIndexColumns>(this, m_aMutex, aNames);
}

void ODbaseIndex::raise(const rtl::OUString& rMessage)
{
    throw qdbc::SQLException(rMessage,
                             orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)),
                             u"HY000", 0, {});
}

// Puts the file in the directory of the index list: with the list "/data/orders.inf" and the name
// "byname" it gives "/data/byname.ndx". Without a slash find_last_of returns npos, npos + 1 wraps
// to 0, and the bare file name remains. Callers must first have checked that the table file is
// open and that the name is a plain file name.
std::string ODbaseIndex::indexFilePath() const
{
    const std::string aList = indexListPathFor(m_pTable->getFile()->path());
    return aList.substr(0, aList.find_last_of('/') + 1) + indexUtf8(m_Name) + ".ndx";
}

// Creates the index file from the table's records (refusing an existing file, an invalid name
// and a duplicate in a unique index), then enters it in the index list. On any failure the new
// file is removed and the error raised.
bool ODbaseIndex::BuildIndexFile()
{
    DbfTable* pFile = m_pTable ? m_pTable->getFile() : nullptr;
    if (!pFile || !pFile->writable())
        raise(pFile ? rtl::OUString(u"The table cannot be changed.")
                    : rtl::OUString(u"The table file is not open."));
    // The name becomes a file name beside the table: nothing that reaches elsewhere.
    if (m_Name.isEmpty() || !isPlainFileName(indexUtf8(m_Name)))
        raise(u"The index name \"" + m_Name + u"\" is not a valid file name.");
    const std::string aPath = indexFilePath();
    // Opening for reading serves as the test for existence. It has to come before the try block,
    // whose handler deletes aPath: an index file found here is left untouched.
    if (std::FILE* f = std::fopen(aPath.c_str(), "rb"))
    {
        std::fclose(f);
        throwDriverText(ResourceId::STR_INDEX_FILE_EXISTS, self(), "$filename$", aPath);
    }
    orv::Reference<container::XIndexAccess> xColumns(getColumns(), orv::QUERY);
    if (!xColumns.is() || xColumns->getCount() == 0)
        raise(u"The index has no column.");
    if (xColumns->getCount() > 1)
        throwDriverText(ResourceId::STR_ONL_ONE_COLUMN_PER_INDEX, self());
    orv::Reference<beans::XPropertySet> xColumn(xColumns->getByIndex(0), orv::QUERY);
    rtl::OUString aColumnName;
    if (xColumn.is())
        xColumn->getPropertyValue(u"Name") >>= aColumnName;
    // The number of fields stands for "not found", since valid positions end one below it.
    std::size_t nField = pFile->fields().size();
    for (std::size_t f = 0; f < pFile->fields().size(); ++f)
        if (pFile->fields()[f].name.equalsIgnoreAsciiCase(aColumnName))
            nField = f;
    if (nField == pFile->fields().size())
        raise(u"The table has no column \"" + aColumnName + u"\".");
    const DbfField& rField = pFile->fields()[nField];
    const sal_Int32 nType = rField.sqlType();
    // Every type other than the two character types is keyed as a number, dates included, in the
    // eight bytes of a double. A character key is as long as its field, which is what keyField
    // later demands before the index is read; the lower limit of 1 keeps a field of length 0 from
    // giving an empty key.
    const bool bNumeric = nType != qdbc::DataType::CHAR && nType != qdbc::DataType::VARCHAR;
    const sal_uInt16 nKeyLength = bNumeric ? 8 : std::max<sal_uInt16>(rField.length, 1);

    std::unique_ptr<NdxFile> pIndex;
    try
    {
        // The keys of the rows as they are now, also those other writers changed.
        pFile->refresh();
        // Created before the records are read, because keyOf takes the index file to form each
        // key.
        pIndex = NdxFile::create(aPath, indexUtf8(rField.name), bNumeric, nKeyLength, m_IsUnique,
                                 pFile->encoding());
        std::vector<NdxKey> aKeys;
        for (sal_uInt32 n = 1; n <= pFile->recordCount(); ++n)
        {
            // Record numbers run from 1 to recordCount inclusive. A record that cannot be read or
            // is marked deleted gets no key; isDeleted and value speak of the record just read, so
            // readRecord must come first.
            if (!pFile->readRecord(n) || pFile->isDeleted())
                continue;
            aKeys.push_back(IndexedTable::keyOf(*pIndex, pFile->value(nField), n));
        }
        // The duplicate test below looks only at neighbours and so relies on this order.
        std::stable_sort(aKeys.begin(), aKeys.end(),
                         [](const NdxKey& a, const NdxKey& b) { return a.compareTo(b) < 0; });
        if (m_IsUnique)
        {
            for (std::size_t i = 1; i < aKeys.size(); ++i)
            {
                // Copies are compared with their record numbers cleared, as the number takes part
                // in the comparison. Sorted keys A/3, A/7, B/1 give A/0 and A/0 at i = 1, which is
                // a duplicate; with 3 and 7 left in, they would count as different. The originals
                // keep their numbers for build.
                NdxKey aLeft = aKeys[i - 1], aRight = aKeys[i];
                aLeft.record = aRight.record = 0;
                if (aLeft.compareTo(aRight) == 0)
                    throw DbaseFileError(DbaseFileError::Kind::DuplicateKey, aPath,
                                         "column " + indexUtf8(rField.name) +
                                             " holds a value twice");
            }
        }
        pIndex->build(std::move(aKeys));
        pIndex.reset();
        // Listed last, once the file is built and closed, so the list does not name a half-written
        // index. If this step fails, the handler below deletes the finished file again.
        addToIndexList(indexListPathFor(pFile->path()), m_Name, pFile->encoding(), false);
    }
    catch (const DbaseFileError& e)
    {
        // The file must be closed before it is removed, as some platforms refuse to delete an open
        // file. The pointer is already null when create failed or the list update threw.
        pIndex.reset();
        std::remove(aPath.c_str());
        if (e.kind() == DbaseFileError::Kind::DuplicateKey)
            throwDriverText(ResourceId::STR_INDEX_NOT_UNIQUE, self(), nullptr, {},
                            causeOf(e, self()));
        // Only an input or output error of the new index file itself gets the file text. Errors of
        // the table or of the index list fall through to their own message.
        if (e.file() == aPath && e.kind() == DbaseFileError::Kind::Io)
            throwDriverText(ResourceId::STR_FILE_NOT_FOUND, self(), "$filename$", aPath,
                            causeOf(e, self()));
        raise(rtl::OUString::fromUtf8(e.what()));
    }
    // Lets the table take up the new file, so that later row changes reach it too.
    m_pTable->reopenIndexes();
    return true;
}

// Works in a fixed order: the table lets go of its index files, the file is deleted, the list
// entry is removed, and the table opens its indexes again. Each way out after releaseIndexes,
// errors included, has to pass through reopenIndexes, or the remaining indexes would no longer
// follow row changes.
bool ODbaseIndex::RemoveIndexFile()
{
    DbfTable* pFile = m_pTable ? m_pTable->getFile() : nullptr;
    if (!pFile || !pFile->writable() || !isPlainFileName(indexUtf8(m_Name)))
        raise(u"The index \"" + m_Name + u"\" cannot be removed.");
    const std::string aPath = indexFilePath();
    // The table holds the file open to keep it in step with row changes.
    m_pTable->releaseIndexes();
    // A file that is already missing is no error: the step is skipped and the stale list entry can
    // still be removed.
    if (std::FILE* f = std::fopen(aPath.c_str(), "rb"))
    {
        std::fclose(f);
        if (std::remove(aPath.c_str()) != 0)
        {
            m_pTable->reopenIndexes();
            throwDriverText(
                ResourceId::STR_COULD_NOT_DELETE_INDEX,
                orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(m_pTable)));
        }
    }
    try
    {
        removeFromIndexList(indexListPathFor(pFile->path()), m_Name, pFile->encoding());
    }
    catch (const DbaseFileError& e)
    {
        m_pTable->reopenIndexes();
        raise(rtl::OUString::fromUtf8(e.what()));
    }
    m_pTable->reopenIndexes();
    return true;
}

std::unique_ptr<NdxFile> ODbaseIndex::OpenFile()
{
    DbfTable* pFile = m_pTable ? m_pTable->getFile() : nullptr;
    // These checks guard indexFilePath, which uses the table file without testing it. A new
    // descriptor is refused because its file has not been built yet.
    if (isNew() || !pFile || !isPlainFileName(indexUtf8(m_Name)))
        raise(u"The index \"" + m_Name + u"\" has no file.");
    const std::string aPath = indexFilePath();
    std::unique_ptr<NdxFile> pIndex;
    try
    {
        pIndex = NdxFile::open(aPath, pFile->encoding(), true);
    }
    catch (const DbaseFileError& e)
    {
        throwFileError(e);
    }
    // A null result means there is no such file, while a damaged one has already raised its error
    // in the handler above.
    if (!pIndex)
        throwDriverText(ResourceId::STR_FILE_NOT_FOUND, self(), "$filename$", aPath);
    return pIndex;
}

void ODbaseIndex::throwFileError(const DbaseFileError& rError)
{
    throwDriverText(ResourceId::STR_INVALID_DBASE_FILE, self(), "$filename$", rError.file(),
                    causeOf(rError, self()));
}

std::optional<std::size_t> ODbaseIndex::keyField(const NdxFile::Header& rHeader) const
{
    DbfTable* pFile = m_pTable ? m_pTable->getFile() : nullptr;
    if (!pFile)
        return std::nullopt;
    const rtl::OUString aExpression = expressionOf(rHeader, pFile->encoding());
    // The first field with the expression's name decides, and a mismatch of its type ends the
    // search. An expression such as UPPER(NAME) equals no field name and gives no field.
    for (std::size_t f = 0; f < pFile->fields().size(); ++f)
    {
        const DbfField& rField = pFile->fields()[f];
        if (!rField.name.equalsIgnoreAsciiCase(aExpression))
            continue;
        const bool bNumber = rField.type == 'N' || rField.type == 'F';
        // For a character field of length 20, keys of 20 or more bytes qualify. Keys of 10 do not,
        // since values differing only after the tenth byte would share one key.
        if (rHeader.keyType == 1 ? bNumber
                                 : (rField.type == 'C' && rHeader.keyLength >= rField.length))
            return f;
        return std::nullopt;
    }
    return std::nullopt;
}

std::shared_ptr<NdxFile> ODbaseIndex::fileForReading()
{
    std::shared_ptr<NdxFile> pIndex =
        m_pTable && !isNew() ? m_pTable->heldIndexFile(m_Name) : nullptr;
    if (pIndex)
    {
        try
        {
            // The held file may be behind the disk when another writer has changed it, so it is
            // brought up to date before each use.
            pIndex->refresh();
            return pIndex;
        }
        catch (const DbaseFileError&)
        {
            // Opened afresh below, which names what is wrong with the file now.
            cppo::logDroppedException();
        }
    }
    // Also reached when the table holds no file for this index. The caller is then the sole owner
    // of the file, which closes with the last reference.
    return OpenFile();
}

// The caller owns the iterator returned. Null is no error but means that the rows have to be read
// without this index, either because the keys do not repeat a field's values or because the
// iterator found the condition unusable. A missing or damaged file raises an error instead.
OIndexIterator* ODbaseIndex::MakeIterator(file::OBoolOperator* pOp, const file::OOperand* pOperand)
{
    std::shared_ptr<NdxFile> pIndex = fileForReading();
    if (!keyField(pIndex->header()))
        return nullptr;
    auto pIter = std::make_unique<OIndexIterator>(this, std::move(pIndex), pOp, pOperand);
    return pIter->isUsable() ? pIter.release() : nullptr;
}

ODbaseIndexes::ODbaseIndexes(ODbaseTable* pTable, osl::Mutex& rMutex,
                             const std::vector<rtl::OUString>& rNames)
    : OCollection(*pTable, false, rMutex, rNames), m_pTable(pTable)
{
}

void ODbaseIndexes::impl_refresh()
{
    if (m_pTable)
        m_pTable->refreshIndexes();
}

qdbcx::ObjectType ODbaseIndexes::createObject(const rtl::OUString& rName)
{
    DbfTable* pFile = m_pTable->getFile();
    std::unique_ptr<NdxFile> pIndex;
    std::string aPath;
    // Without an open table file or with a name that is no plain file name, nothing is opened and
    // the name alone is reported as not found below.
    if (pFile && isPlainFileName(indexUtf8(rName)))
    {
        const std::string aList = indexListPathFor(pFile->path());
        // Built the same way as in indexFilePath, which needs an index object that does not exist
        // yet. The two have to stay in step.
        aPath = aList.substr(0, aList.find_last_of('/') + 1) + indexUtf8(rName) + ".ndx";
        try
        {
            pIndex = NdxFile::open(aPath, pFile->encoding(), true);
        }
        catch (const DbaseFileError& e)
        {
            const orv::Reference<orv::XInterface> xTable(static_cast<cppo::OWeakObject*>(m_pTable));
            throwDriverText(ResourceId::STR_INVALID_DBASE_FILE, xTable, "$filename$", aPath,
                            causeOf(e, xTable));
        }
    }
    if (!pIndex)
        throwDriverText(ResourceId::STR_FILE_NOT_FOUND,
                        orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(m_pTable)),
                        "$filename$", aPath.empty() ? indexUtf8(rName) : aPath);
    // The index keeps its own copy of the header, so the file opened here can close on return.
    return new ODbaseIndex(m_pTable, pIndex->header(), rName);
}

orv::Reference<beans::XPropertySet> ODbaseIndexes::createDescriptor()
{
    return new ODbaseIndex(m_pTable);
}

qdbcx::ObjectType
ODbaseIndexes::appendObject(const rtl::OUString& rName,
                            const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    // Yields null for a descriptor that is not an ODbaseIndex, which ends in the error below.
    auto* pIndex = dynamic_cast<ODbaseIndex*>(cppo::getFromTunnel<qdbcx::ODescriptor>(xDescriptor));
    // A descriptor made by another object of the same table (the catalog may have been made
    // again) is copied, so that the index is built on this table.
    orv::Reference<beans::XPropertySet> xCopy;
    if (pIndex && pIndex->getTable() != m_pTable)
    {
        // xCopy is declared outside this block because pIndex is a plain pointer into the copy,
        // which must live until the build is done.
        xCopy = cloneDescriptor(xDescriptor);
        pIndex = dynamic_cast<ODbaseIndex*>(cppo::getFromTunnel<qdbcx::ODescriptor>(xCopy));
    }
    if (!pIndex || !pIndex->BuildIndexFile())
        throw qdbc::SQLException(
            rtl::OUString(),
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(m_pTable)), u"HY000", 0,
            {});
    // The collection gets a fresh object read from the new file, not the descriptor, which would
    // keep a counted reference to the table.
    return createObject(rName);
}

void ODbaseIndexes::dropObject(sal_Int32 nIndex, const rtl::OUString&)
{
    auto* pIndex =
        dynamic_cast<ODbaseIndex*>(cppo::getFromTunnel<qdbcx::ODescriptor>(getObject(nIndex)));
    // An object of another kind is passed over. Errors in removing the file or its entry go on to
    // the caller.
    if (pIndex)
        pIndex->RemoveIndexFile();
}

ODbaseIndexColumns::ODbaseIndexColumns(ODbaseIndex* pIndex, osl::Mutex& rMutex,
                                       const std::vector<rtl::OUString>& rNames)
    : OCollection(*pIndex, false, rMutex, rNames), m_pIndex(pIndex)
{
}

void ODbaseIndexColumns::impl_refresh()
{
    // Comes back to this collection: the index reads its expression again and refills the names
    // here.
    m_pIndex->refreshColumns();
}

// Describes the index column by copying the properties of the table column with the same name. A
// key expression that names no column, or an index without a table, gives an empty object.
qdbcx::ObjectType ODbaseIndexColumns::createObject(const rtl::OUString& rName)
{
    ODbaseTable* pTable = m_pIndex->getTable();
    if (!pTable)
        return {};
    for (const auto& x : pTable->getTableColumns()->get())
    {
        rtl::OUString aName, aTypeName;
        x->getPropertyValue(u"Name") >>= aName;
        if (!namesEqual(aName, rName))
            continue;
        // The zeros stay in place for a property whose value cannot be extracted.
        sal_Int32 nNullable = 0, nPrecision = 0, nScale = 0, nType = 0;
        x->getPropertyValue(u"TypeName") >>= aTypeName;
        x->getPropertyValue(u"IsNullable") >>= nNullable;
        x->getPropertyValue(u"Precision") >>= nPrecision;
        x->getPropertyValue(u"Scale") >>= nScale;
        x->getPropertyValue(u"Type") >>= nType;
        return new qdbcx::OIndexColumn(true, aName, aTypeName, rtl::OUString(), nNullable,
                                       nPrecision, nScale, nType, isCaseSensitive());
    }
    return {};
}

orv::Reference<beans::XPropertySet> ODbaseIndexColumns::createDescriptor()
{
    // An empty column for the user to name; BuildIndexFile looks up the table field by that name.
    return new qdbcx::OIndexColumn(isCaseSensitive());
}

} // namespace connectivity::dbase
