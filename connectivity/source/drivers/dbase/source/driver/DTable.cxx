// One dBASE table of a connection: the table file behind the file-driver table, its columns,
// indexes and changes.
#include "DTable.hxx"

#include "DColumns.hxx"
#include "DIndex.hxx"

#include <file/FConnection.hxx>

#include <dbase/indexedtable.hxx>
#include <dbase/indexlist.hxx>

#include <dbcommon/dbconversion.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/sharedresources.hxx>
#include <dbcommon/skipdeletedset.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <cppo/exception.hxx>
#include <cppo/tunnel.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace connectivity::dbase
{

namespace
{

// Binds one dBASE table to the file driver: construct opens the table file and fills the columns
// and open indexes from it. Rows are read in two steps, seekRow loading a record and fetchRow
// converting it while that record is still the loaded one. Row changes go through an IndexedTable
// made over the table file and its open indexes. Structure changes build a complete new field list
// and hand it to rebuild, which closes, rewrites and reopens the table. A failure to open is
// stored, not thrown, and checkOpened raises it later.
std::string tableUtf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

// A type without a case here, INTEGER for example, is named OTHER.
const char16_t* typeNameOf(sal_Int32 nType)
{
    switch (nType)
    {
    case qdbc::DataType::VARCHAR:
        return u"VARCHAR";
    case qdbc::DataType::DATE:
        return u"DATE";
    case qdbc::DataType::DECIMAL:
        return u"DECIMAL";
    case qdbc::DataType::BIT:
        return u"BIT";
    case qdbc::DataType::LONGVARCHAR:
        return u"LONGVARCHAR";
    default:
        return u"OTHER";
    }
}

sal_Int32 maxColumnNameLength(file::OConnection* pConnection)
{
    // Without metadata the limit is 10, the longest name a dBASE field descriptor holds beside its
    // terminating zero.
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = pConnection->getMetaData();
    return xMeta.is() ? xMeta->getMaxColumnNameLength() : 10;
}

// The character set of tables created on a connection that names none: Windows-1252, code
// page byte 0x03, which dBASE, FoxPro, GDAL, dbfread and python-dbf all read.
constexpr rtl_TextEncoding DEFAULT_CREATE_ENCODING = RTL_TEXTENCODING_MS_1252;

bool exists(const std::string& rPath)
{
    // The overload with an error code does not throw; a path that cannot be examined counts as not
    // existing.
    std::error_code ec;
    return std::filesystem::exists(rPath, ec);
}

// Gives the file its new name only when that name is free: an existing file is never replaced.
bool renameNoReplace(const std::string& rFrom, const std::string& rTo)
{
    // link fails when the target name is taken, and it tests and creates in one step; rename would
    // replace the file, and a separate check before it would leave a gap.
    if (::link(rFrom.c_str(), rTo.c_str()) != 0)
        return false;
    // Between the two calls the file has both names. If the old one cannot be removed, the new one
    // is taken back, so false means that nothing moved.
    if (::unlink(rFrom.c_str()) != 0)
    {
        ::unlink(rTo.c_str());
        return false;
    }
    return true;
}

// Deletes the index files an index list names (read before), then the list.
void removeIndexFiles(const std::string& rList, const std::vector<rtl::OUString>& rIndexNames)
{
    // The index files lie beside the list. For /data/x the folder is /data/; for a path without a
    // slash npos + 1 wraps to 0 and the folder is empty.
    const std::string aFolder = rList.substr(0, rList.find_last_of('/') + 1);
    // A removal that fails is passed over, so one missing index file does not keep the others or
    // the list from being removed.
    for (const rtl::OUString& rIndex : rIndexNames)
        std::remove((aFolder + tableUtf8(rIndex) + ".ndx").c_str());
    std::remove(rList.c_str());
}

// The properties of both sets that the target can take, copied from the source.
void copyProperties(const orv::Reference<beans::XPropertySet>& xSource,
                    const orv::Reference<beans::XPropertySet>& xDest)
{
    orv::Reference<beans::XPropertySetInfo> xSourceInfo = xSource->getPropertySetInfo();
    orv::Reference<beans::XPropertySetInfo> xDestInfo = xDest->getPropertySetInfo();
    // Without a description of both sides it is unknown what may be set, so nothing is copied.
    if (!xSourceInfo.is() || !xDestInfo.is())
        return;
    for (const beans::Property& rProp : xSourceInfo->getProperties())
    {
        // Properties the target lacks or holds read-only are skipped. Two calls on one target
        // therefore layer their values: what the second source has replaces what the first one
        // set.
        if (!xDestInfo->hasPropertyByName(rProp.Name) ||
            (xDestInfo->getPropertyByName(rProp.Name).Attributes &
             beans::PropertyAttribute::READONLY))
            continue;
        xDest->setPropertyValue(rProp.Name, xSource->getPropertyValue(rProp.Name));
    }
}

// Reads a property as T and falls back to T's zero value (0, false, an empty text) when the set
// lacks it or its value does not convert. A set that gives no property info is asked directly.
template <class T>
T columnProperty(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    T aValue{};
    orv::Reference<beans::XPropertySetInfo> xInfo = xSet->getPropertySetInfo();
    if (!xInfo.is() || xInfo->hasPropertyByName(pName))
        xSet->getPropertyValue(pName) >>= aValue;
    return aValue;
}

} // namespace

// The metadata holds the connection: a table, or a descriptor, handed out to a client keeps
// the connection it works on alive.
ODbaseTable::ODbaseTable(qdbcx::OCollection* pTables, file::OConnection* pConnection)
    : OFileTable(pTables, pConnection)
{
    m_xMetaData = pConnection->getMetaData();
}

ODbaseTable::ODbaseTable(qdbcx::OCollection* pTables, file::OConnection* pConnection,
                         const rtl::OUString& rName)
    : OFileTable(pTables, pConnection, rName, rtl::OUString(u"TABLE"))
{
    m_xMetaData = pConnection->getMetaData();
}

ODbaseTable::~ODbaseTable() = default;

orv::Any ODbaseTable::queryInterface(const orv::Type& rType)
{
    // Keys and data descriptors are refused here even if a base class offers them. getTypes leaves
    // out the same two types, and the two lists have to agree.
    if (rType == orv::typeOf<qdbcxapi::XKeysSupplier>() ||
        rType == orv::typeOf<qdbcxapi::XDataDescriptorFactory>())
        return orv::Any();
    // These come straight from qdbcx::OTable, past any answer OFileTable would give for them.
    if (rType == orv::typeOf<qdbcxapi::XIndexesSupplier>() ||
        rType == orv::typeOf<qdbcxapi::XRename>() || rType == orv::typeOf<qdbcxapi::XAlterTable>())
        return qdbcx::OTable::queryInterface(rType);
    return OFileTable::queryInterface(rType);
}

orv::Sequence<orv::Type> ODbaseTable::getTypes()
{
    std::vector<orv::Type> aTypes;
    for (const orv::Type& rType : qdbcx::OTable::getTypes())
        if (rType != orv::typeOf<qdbcxapi::XKeysSupplier>() &&
            rType != orv::typeOf<qdbcxapi::XDataDescriptorFactory>())
            aTypes.push_back(rType);
    return orv::Sequence<orv::Type>(aTypes.data(), sal_Int32(aTypes.size()));
}

orv::Sequence<sal_Int8> ODbaseTable::getOrvTunnelImplementationId()
{
    // Made on the first call and kept from then on: an id that changed between calls would no
    // longer match the one a caller holds.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 ODbaseTable::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    // Zero means that the id is not the one of this class, and the base class is asked.
    if (sal_Int64 nSomething = cppo::getSomethingImpl(rId, this))
        return nSomething;
    return OFileTable::getSomething(rId);
}

std::string ODbaseTable::folderPath() const
{
    return tableUtf8(m_pConnection->getFolderPath());
}

// Looks the table up in the connection's folder listing and returns an empty path when there is no
// file for it. The entry's part before the last dot has to equal the table name exactly, case
// included, so the entry a.b.dbf belongs to a table a.b. The first match wins.
std::string ODbaseTable::filePath() const
{
    for (const rtl::OUString& rEntry : m_pConnection->getDir())
    {
        // An entry without a dot has no extension to match and is passed over.
        const sal_Int32 nDot = rEntry.lastIndexOf('.');
        if (nDot < 0 || !m_pConnection->matchesExtension(rEntry.copy(nDot + 1)))
            continue;
        if (rEntry.copy(0, nDot) == getName())
            return folderPath() + "/" + tableUtf8(rEntry);
    }
    return {};
}

// Turns an error of the file layer into an SQLException with the general state HY000 and this
// table as context. Callers rely on it not returning: InsertRow would otherwise go on from its
// catch block and report success.
void ODbaseTable::throwFileError(const std::exception& rError)
{
    throw qdbc::SQLException(rtl::OUString::fromUtf8(rError.what()),
                             orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)),
                             u"HY000", 0, {});
}

// Raises one of the driver's resource texts. pPlaceholder is null for a text without a
// placeholder, and rValue is then unused. It must not return, since fieldSpecOf would go on with a
// specification it has just refused.
void ODbaseTable::throwDriverError(sal_uInt32 nText, const char* pPlaceholder,
                                   const rtl::OUString& rValue, const orv::Any& rCause)
{
    SharedResources aResources;
    const rtl::OUString aMessage =
        pPlaceholder ? aResources.getResourceStringWithSubstitution(nText, pPlaceholder, rValue)
                     : aResources.getResourceString(nText);
    dbtools::throwGenericSQLException(
        aMessage, orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)), rCause);
}

void ODbaseTable::checkOpened()
{
    // An empty text covers an open table as well as one that has no file, so callers still have to
    // test m_pTable after this.
    if (!m_aOpenError.isEmpty())
        throw qdbc::SQLException(
            m_aOpenError, orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)),
            u"HY000", 0, {});
}

// Opens the file and derives the write state, the warnings, the indexes and the columns from it,
// in that order. It is also the way back after FileClose in rename, rebuild and DropTableFiles. It
// keeps errors of the file layer in m_aOpenError so that the table object can exist without a
// readable file.
void ODbaseTable::construct()
{
    m_aColumns->get().clear();
    m_aOpenError = rtl::OUString();
    // A name that is no plain file name, or one without a file, is no error here: the table just
    // stays without file and columns, as a table still to be created does.
    if (!isPlainFileName(tableUtf8(getName())))
        return;
    const std::string aPath = filePath();
    if (aPath.empty())
        return;
    DbfTable::Options aOptions;
    aOptions.encoding = m_pConnection->getTextEncoding();
    // Lets the file layer tell a character set the connection was given from one it merely fell
    // back to.
    aOptions.encodingGiven = !m_pConnection->isTextEncodingDefaulted();
    try
    {
        m_pTable = DbfTable::open(aPath, aOptions);
    }
    catch (const DbaseFileError& e)
    {
        FileClose();
        m_aOpenError = rtl::OUString::fromUtf8(e.what());
        return;
    }
    // open can also give no table without raising an error; the table then has no columns and no
    // stored error.
    if (!m_pTable)
        return;
    takeFileState();
    warnOfMissingMemo();
    try
    {
        openIndexes();
    }
    catch (const DbaseFileError& e)
    {
        // The table file itself did open, but an index that raises an error closes it again: rows
        // changed without that index would leave its keys out of date.
        FileClose();
        m_aOpenError = rtl::OUString::fromUtf8(e.what());
        return;
    }
    // One column for each field, in file order. alterColumn uses a single position for both lists,
    // and fetchRow pairs row element i with field i - 1, so no field may be left out here.
    const bool bCase = isCaseSensitive();
    for (const DbfField& f : m_pTable->fields())
        m_aColumns->get().push_back(
            new qdbcx::OColumn(f.name, typeNameOf(f.sqlType()), rtl::OUString(), rtl::OUString(),
                               qdbc::ColumnValue::NULLABLE, f.precision(), f.decimals, f.sqlType(),
                               false, false, false, bCase));
    refreshColumns();
}

// A damaged table is read as far as that is safe and never written: the connection is
// warned once per damage, and writes raise the damage as an error naming the file.
void ODbaseTable::takeFileState()
{
    // Two separate obstacles are joined here: a file that cannot be written, and one that could be
    // but is damaged. Only the second gives a warning.
    m_bWriteable = m_pTable->writable() && m_pTable->damage() == DbfTable::Damage::None;
    if (m_pTable->damage() != DbfTable::Damage::None)
        appendWarning(m_pTable->damageText());
}

void ODbaseTable::warnOfMissingMemo()
{
    const std::string aMemo = m_pTable->missingMemoPath();
    // An empty path means that no memo file is missing. The error object is built for its message
    // alone and is not thrown, so the table still opens.
    if (!aMemo.empty())
        appendWarning(DbaseFileError(DbaseFileError::Kind::Missing, aMemo,
                                     "the memo fields of " + m_pTable->path() +
                                         " read as NULL and are not written")
                          .what());
}

// Hands the message to the connection as a warning with state 01000, the general warning, so that
// work on the table can go on.
void ODbaseTable::appendWarning(const std::string& rMessage)
{
    qdbc::SQLWarning aWarning;
    aWarning.Message = rtl::OUString::fromUtf8(rMessage);
    aWarning.Context = static_cast<cppo::OWeakObject*>(this);
    aWarning.SQLState = u"01000";
    m_pConnection->appendWarning(aWarning);
}

void ODbaseTable::checkWritable()
{
    // Only damage is raised as an error. A table that is merely read-only passes, and InsertRow,
    // UpdateRow and DeleteRow then return false for it because of m_bWriteable.
    if (!m_pTable || m_pTable->damage() == DbfTable::Damage::None)
        return;
    try
    {
        m_pTable->checkWritable();
    }
    catch (const DbaseFileError& e)
    {
        throwFileError(e);
    }
}

// CreateTableFiles writes in this character set, and fieldSpecOf measures names in it while no
// file is open, so both see the same number of bytes for a name.
rtl_TextEncoding ODbaseTable::creationEncoding() const
{
    return m_pConnection->isTextEncodingDefaulted() ? DEFAULT_CREATE_ENCODING
                                                    : m_pConnection->getTextEncoding();
}

void ODbaseTable::refreshColumns()
{
    // osl::Mutex can be locked again by the thread that holds it, so rename may reach this method
    // with its own guard in place.
    osl::MutexGuard aGuard(m_aMutex);
    // Raises the stored error instead of presenting a table that could not be opened as one
    // without columns.
    checkOpened();
    // Refilled in place: the collection may be the caller (a column appended or dropped).
    refillColumns<ODbaseColumns>(this);
}

// Opens the index files named in the table's index list and ties each to the field that its key
// expression names. Errors of the file layer pass through to the caller, possibly after some
// indexes are already open; construct and reopenIndexes then drop them all.
void ODbaseTable::openIndexes()
{
    // m_aIndexes holds plain pointers to the files that m_aIndexFiles owns, so it is cleared
    // first.
    m_aIndexes.clear();
    m_aIndexFiles.clear();
    const std::string aList = indexListPathFor(m_pTable->path());
    const std::string aFolder = aList.substr(0, aList.find_last_of('/') + 1);
    for (const rtl::OUString& rName : readIndexList(aList, m_pTable->encoding()))
    {
        auto pFile = NdxFile::open(aFolder + tableUtf8(rName) + ".ndx", m_pTable->encoding(),
                                   !m_pTable->writable());
        // A listed index without a file to open is passed over, and the table stays usable without
        // it.
        if (!pFile)
            continue;
        // Only an expression that is just a field name can be used, in any case: name finds the
        // field NAME, while UPPER(NAME) equals no field name. In that case the file is closed
        // again when pFile goes out of scope.
        const rtl::OUString aExpression =
            rtl::OUString::fromUtf8(pFile->header().expression).trim();
        for (std::size_t f = 0; f < m_pTable->fields().size(); ++f)
        {
            if (m_pTable->fields()[f].name.equalsIgnoreAsciiCase(aExpression))
            {
                // The plain pointer has to be taken before the next line moves pFile, which is
                // empty afterwards. The file object itself stays where it is, so the pointer
                // remains good.
                m_aIndexes.push_back({f, pFile.get()});
                m_aIndexFiles.emplace_back(rName, std::move(pFile));
                break;
            }
        }
    }
}

// Fills the index collection with the names in the list file, including those openIndexes passed
// over. Without an open table the list is empty.
void ODbaseTable::refreshIndexes()
{
    std::vector<rtl::OUString> aNames;
    if (m_pTable)
        aNames = readIndexList(indexListPathFor(m_pTable->path()), m_pTable->encoding());
    // A collection that exists is refilled in place, so a client that holds it sees the new names.
    if (m_pIndexes)
        m_pIndexes->reFill(aNames);
    else
        m_pIndexes = std::make_unique<ODbaseIndexes>(this, m_aMutex, aNames);
}

// Gives up the table's hold on its index files, the plain pointers first. A file that someone
// still shares through heldIndexFile stays open until the last holder lets go.
void ODbaseTable::releaseIndexes()
{
    m_aIndexes.clear();
    m_aIndexFiles.clear();
}

// Shares ownership of an index file the table has open, so the caller's pointer outlives a later
// releaseIndexes. The name has to match exactly; null means that the table does not hold that
// index.
std::shared_ptr<NdxFile> ODbaseTable::heldIndexFile(const rtl::OUString& rName) const
{
    for (const auto& [aName, pFile] : m_aIndexFiles)
        if (aName == rName)
            return pFile;
    return nullptr;
}

void ODbaseTable::reopenIndexes()
{
    if (!m_pTable)
        return;
    try
    {
        openIndexes();
    }
    catch (const DbaseFileError& e)
    {
        // openIndexes may have stopped halfway. Releasing everything keeps a partial set of
        // indexes from being used for later changes.
        releaseIndexes();
        throwFileError(e);
    }
}

// The dBASE field for a column descriptor: a dispatch on the column type to field type,
// length and decimals; names too long and types without a field raise the driver's errors.
DbfFieldSpec ODbaseTable::fieldSpecOf(const orv::Reference<beans::XPropertySet>& xColumn,
                                      sal_Int32 nMaxNameLength)
{
    DbfFieldSpec aSpec;
    aSpec.name = columnProperty<rtl::OUString>(xColumn, u"Name");
    // The limit is counted in bytes of the character set the name is stored in, not in characters:
    // Größe takes 5 bytes in Windows-1252 but 7 in UTF-8.
    const rtl_TextEncoding eEncoding = m_pTable ? m_pTable->encoding() : creationEncoding();
    const rtl::OString aBytes = rtl::OUStringToOString(aSpec.name, eEncoding);
    if (aBytes.getLength() > nMaxNameLength)
        throwDriverError(ResourceId::STR_COLUMN_NAME_TOO_LONG, "$columnname$", aSpec.name);
    const sal_Int32 nPrecision = columnProperty<sal_Int32>(xColumn, u"Precision");
    const sal_Int32 nScale = columnProperty<sal_Int32>(xColumn, u"Scale");
    switch (columnProperty<sal_Int32>(xColumn, u"Type"))
    {
    case qdbc::DataType::CHAR:
    case qdbc::DataType::VARCHAR:
        // A dBASE character field holds at most 254 characters. A column without a precision reads
        // as 0 and passes this check with length 0.
        if (nPrecision > 254)
            throwDriverError(ResourceId::STR_INVALID_COLUMN_PRECISION, "$columnname$", aSpec.name);
        aSpec.type = 'C';
        aSpec.length = sal_uInt8(std::max<sal_Int32>(nPrecision, 0));
        break;
    case qdbc::DataType::NUMERIC:
    case qdbc::DataType::DECIMAL:
    case qdbc::DataType::INTEGER:
    case qdbc::DataType::SMALLINT:
    case qdbc::DataType::REAL:
    case qdbc::DataType::DOUBLE:
    case qdbc::DataType::TINYINT:
    case qdbc::DataType::BIGINT:
    {
        aSpec.type = 'N';
        // A currency column ignores the precision and scale given. Ten characters with four
        // decimals hold up to 99999.9999, the point counting as one of the ten.
        if (columnProperty<bool>(xColumn, u"IsCurrency"))
        {
            aSpec.length = 10;
            aSpec.decimals = 4;
            break;
        }
        // A column with a scale but no precision, read as 0, is refused here as well.
        if (nPrecision < nScale)
            throwDriverError(ResourceId::STR_INVALID_PRECISION_SCALE, "$columnname$", aSpec.name);
        // Up to the precision the type information offers; more digits have no field type.
        if (nScale < 0 || nPrecision > MAX_DECIMAL_PRECISION)
            throwDriverError(ResourceId::STR_INVALID_COLUMN_TYPE, "$columnname$", aSpec.name);
        // The field's length counts characters, sign and point among them, while SQL precision
        // counts digits: DECIMAL(5,2) includes -123.45, which takes seven characters.
        const sal_Int32 nLength =
            convertPrecisionToDbase(std::max<sal_Int32>(nPrecision, 0), nScale);
        // The casts keep only one byte, so the range checks above have to come first.
        aSpec.length = sal_uInt8(nLength);
        aSpec.decimals = sal_uInt8(nScale);
        break;
    }
    case qdbc::DataType::DATE:
        aSpec.type = 'D';
        // Eight characters hold a date as yyyymmdd.
        aSpec.length = 8;
        break;
    case qdbc::DataType::BIT:
        aSpec.type = 'L';
        aSpec.length = 1;
        break;
    case qdbc::DataType::LONGVARCHAR:
    case qdbc::DataType::LONGVARBINARY:
        // The record holds a ten-character reference into the memo file and not the text itself,
        // so precision plays no part.
        aSpec.type = 'M';
        aSpec.length = 10;
        break;
    default:
        throwDriverError(ResourceId::STR_INVALID_COLUMN_TYPE, "$columnname$", aSpec.name);
    }
    return aSpec;
}

// Writes a new table file from the columns of this descriptor. It returns only true; what it
// refuses is raised as an error.
bool ODbaseTable::CreateTableFiles()
{
    // While the connection checks names, a name that convertName2SQLName would change is refused
    // too.
    const rtl::OUString aName = getName();
    // The name becomes a file name in the folder: nothing that reaches elsewhere.
    if (!isPlainFileName(tableUtf8(aName)) ||
        (m_pConnection->isCheckEnabled() &&
         dbtools::convertName2SQLName(aName, rtl::OUString()) != aName))
        throwDriverError(ResourceId::STR_INVALID_DBASE_FILE, "$name$", aName);

    // A file already in the folder under this name is taken first, with the extension it has; only
    // a new table gets the connection's extension.
    std::string aPath = filePath();
    if (aPath.empty())
        aPath =
            folderPath() + "/" + tableUtf8(aName) + "." + tableUtf8(m_pConnection->getExtension());
    std::error_code ec;
    // A size that cannot be read counts as an existing table, and the file is left alone.
    if (exists(aPath))
    {
        // An empty file holds no table and may be written; any other is an existing table.
        if (std::filesystem::file_size(aPath, ec) != 0 || ec)
            throwFileError(DbaseFileError(DbaseFileError::Kind::Io, aPath,
                                          "a table file of that name exists"));
        std::filesystem::remove(aPath, ec);
    }

    orv::Reference<container::XIndexAccess> xColumns(getColumns(), orv::QUERY);
    const sal_Int32 nMaxNameLength = maxColumnNameLength(m_pConnection);
    std::vector<DbfFieldSpec> aFields;
    bool bMemo = false;
    for (sal_Int32 i = 0; xColumns.is() && i < xColumns->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xColumn(xColumns->getByIndex(i), orv::QUERY_THROW);
        aFields.push_back(fieldSpecOf(xColumn, nMaxNameLength));
        bMemo = bMemo || aFields.back().type == 'M';
    }
    if (bMemo)
    {
        // The version DbfTable::create gives a table with a memo field.
        const std::string aMemo = DbfTable::memoPathFor(aPath, 0x83);
        // No table file stands at aPath any more, so a memo file of this name is a leftover. It is
        // removed before the new table exists, because the new table's references would otherwise
        // lead into old texts.
        if (exists(aMemo) && !std::filesystem::remove(aMemo, ec))
            throwDriverError(ResourceId::STR_COULD_NOT_DELETE_FILE, "$name$",
                             rtl::OUString::fromUtf8(aPath));
    }
    // The code page byte must name the encoding the text is written in, or other programs
    // would read the text as another one.
    const rtl_TextEncoding eEncoding = creationEncoding();
    if (codePageByteOfEncoding(eEncoding) == 0)
        throwFileError(DbaseFileError(
            DbaseFileError::Kind::Unsupported, aPath,
            "no code page byte names the connection's character set, so other programs could "
            "not read the table's text; create it in a character set that has one (without a "
            "CharSet property tables are created in Windows-1252)"));
    try
    {
        DbfTable::create(aPath, aFields, eEncoding);
    }
    catch (const DbaseFileError& e)
    {
        throwFileError(e);
    }
    // An index list left by an earlier table of the name would name indexes of other data.
    std::filesystem::remove(indexListPathFor(aPath), ec);
    return true;
}

// Removes the table with its memo file, index files and index list. False means that the table or
// memo file could not be removed, or that there is no file at all.
bool ODbaseTable::DropTableFiles()
{
    // The paths, the version and the index names all have to be collected before FileClose, which
    // drops m_pTable. Without an open table the path comes from the folder listing.
    std::string aPath = m_pTable ? m_pTable->path() : filePath();
    if (aPath.empty())
        return false;
    std::string aMemo;
    if (m_pTable && versionHasMemo(m_pTable->header().version))
        aMemo = DbfTable::memoPathFor(aPath, m_pTable->header().version);
    const std::string aList = indexListPathFor(aPath);
    const rtl_TextEncoding eEncoding =
        m_pTable ? m_pTable->encoding() : m_pConnection->getTextEncoding();
    const std::vector<rtl::OUString> aIndexNames = readIndexList(aList, eEncoding);
    FileClose();
    if (std::remove(aPath.c_str()) != 0)
    {
        // The file is still there, so it is opened again and the table stays usable.
        construct();
        return false;
    }
    // A memo file that was already gone is no failure: remove fails for it, but exists then says
    // that nothing is left.
    if (!aMemo.empty() && std::remove(aMemo.c_str()) != 0 && exists(aMemo))
    {
        construct();
        return false;
    }
    // Index files and the list go last: without the table they index nothing.
    removeIndexFiles(aList, aIndexNames);
    // Collections that clients may still hold are emptied, so they do not show indexes and columns
    // of a table that is gone.
    if (m_pIndexes)
        m_pIndexes->reFill({});
    m_aColumns->get().clear();
    if (m_pColumns)
        m_pColumns->reFill({});
    return true;
}

void ODbaseTable::rename(const rtl::OUString& rNewName)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("ODbaseTable");
    auto raiseExists = [&](const orv::Reference<orv::XInterface>& xContext)
    {
        container::ElementExistException aError;
        aError.Message = rNewName;
        aError.Context = xContext;
        throw aError;
    };
    // Names known to the connection are checked before any file is touched. A file the collection
    // does not know of is caught later by renameNoReplace.
    if (m_pTables && m_pTables->hasByName(rNewName))
        raiseExists(static_cast<cppo::OWeakObject*>(this));
    if (!isPlainFileName(tableUtf8(rNewName)))
        throwDriverError(ResourceId::STR_INVALID_DBASE_FILE, "$name$", rNewName);
    checkOpened();
    const std::string aOld = m_pTable ? m_pTable->path() : filePath();
    if (aOld.empty())
        throwDriverError(ResourceId::STR_TABLE_NOT_FOUND, "$tablename$", getName());
    // A dot starts an extension only after the last slash: /data/PEOPLE.dbf gives dbf, while
    // /data.old/PEOPLE has none. The renamed file keeps the old extension, which need not be the
    // connection's own.
    const auto nDot = aOld.find_last_of('.');
    const std::string aExtension =
        nDot != std::string::npos && nDot > aOld.find_last_of('/') ? aOld.substr(nDot + 1) : "";
    const std::string aNew =
        folderPath() + "/" + tableUtf8(rNewName) + (aExtension.empty() ? "" : "." + aExtension);

    // The table file, the memo file and the index list move together, or none of them does.
    std::vector<std::pair<std::string, std::string>> aMoves{{aOld, aNew}};
    // The version decides the memo file's path. A memo file that is missing is not put on the
    // list, since a move that fails undoes the whole rename.
    if (m_pTable && versionHasMemo(m_pTable->header().version))
    {
        const std::string aMemo = DbfTable::memoPathFor(aOld, m_pTable->header().version);
        if (exists(aMemo))
            aMoves.emplace_back(aMemo, DbfTable::memoPathFor(aNew, m_pTable->header().version));
    }
    if (exists(indexListPathFor(aOld)))
        aMoves.emplace_back(indexListPathFor(aOld), indexListPathFor(aNew));
    // An index list without its table would give the renamed table indexes of other data.
    std::error_code ec;
    // If a table file already has the new name, the list belongs to it and stays; the first move
    // below then fails.
    if (!exists(aNew))
        std::filesystem::remove(indexListPathFor(aNew), ec);
    // Closed only now, because the path and version above were read from m_pTable.
    FileClose();
    for (std::size_t i = 0; i < aMoves.size(); ++i)
    {
        if (!renameNoReplace(aMoves[i].first, aMoves[i].second))
        {
            // Undoes the moves before the failed one, last first: when move 2 fails, the loop runs
            // for 1 and 0. Then the table is opened under its old name.
            while (i-- > 0)
                renameNoReplace(aMoves[i].second, aMoves[i].first);
            construct();
            raiseExists(nullptr);
        }
    }
    // The name changes after the files, and construct follows, because it finds the file by the
    // table's name.
    qdbcx::OTable::rename(rNewName);
    construct();
    // construct only stores a failure to open; this call raises it.
    refreshColumns();
    // The index collection is refreshed only if it has been made before.
    if (m_pIndexes)
        refreshIndexes();
}

// The description under which rebuild writes a field that the change does not concern. It follows
// the file's descriptor except for the widths and decimals set below.
DbfFieldSpec ODbaseTable::keptField(std::size_t nField) const
{
    const DbfField& rField = m_pTable->fields()[nField];
    DbfFieldSpec aSpec{rField.name, rField.type, rField.length, rField.decimals};
    // The widths these types always have, whatever an old descriptor said.
    switch (rField.type)
    {
    case 'D':
        aSpec.length = 8;
        break;
    case 'L':
        aSpec.length = 1;
        break;
    case 'M':
        aSpec.length = 10;
        break;
    default:
        break;
    }
    // N, F and the types not named here keep their decimals; for these four the entry is written
    // as 0.
    if (aSpec.type == 'D' || aSpec.type == 'L' || aSpec.type == 'M' || aSpec.type == 'C')
        aSpec.decimals = 0;
    return aSpec;
}

// Rewrites the table with a new field list. rSources gives, for each new field, the old field its
// values come from, or -1 for none: dropping the second of three fields passes 0, 2, and adding
// one to two fields passes 0, 1, -1. nText, pPlaceholder and rValue make up the caller's error
// message for any refusal.
void ODbaseTable::rebuild(const std::vector<DbfFieldSpec>& rFields,
                          const std::vector<int>& rSources, sal_uInt32 nText,
                          const char* pPlaceholder, const rtl::OUString& rValue)
{
    // Names are compared without case, so NAME and Name clash. This comes before FileClose, so
    // that a refusal leaves the table open and untouched.
    for (std::size_t i = 0; i < rFields.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (rFields[i].name.equalsIgnoreAsciiCase(rFields[j].name))
                throwDriverError(nText, pPlaceholder, rValue);
    // The path, the index names and the encoding are copied out here, as m_pTable is gone after
    // FileClose.
    const std::string aPath = m_pTable->path();
    const std::string aList = indexListPathFor(aPath);
    const std::vector<rtl::OUString> aIndexNames = readIndexList(aList, m_pTable->encoding());
    DbfTable::Options aOptions;
    aOptions.encoding = m_pTable->encoding();
    // The encoding the table was opened with is passed on as given, so that the rewrite uses the
    // same one.
    aOptions.encodingGiven = true;
    FileClose();
    try
    {
        DbfTable::rebuild(aPath, rFields, rSources, aOptions);
    }
    catch (const std::exception& e)
    {
        // Reopens before raising, so that the object does not stay closed when the caller handles
        // the error.
        construct();
        // The file layer's own message travels as the cause beneath the driver's general text.
        const orv::Any aCause(qdbc::SQLException(
            rtl::OUString::fromUtf8(e.what()),
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)), u"HY000", 0,
            {}));
        throwDriverError(nText, pPlaceholder, rValue, aCause);
    }
    // The rebuilt file has none of the old indexes: their keys were made from the old fields.
    removeIndexFiles(aList, aIndexNames);
    // Only after the index list is removed: openIndexes would otherwise attach the old index files
    // to the rewritten records.
    construct();
    if (m_pIndexes)
        refreshIndexes();
}

// Tells whether a change to type cType keeps the meaning of every stored value in the field. The
// same type, a change between N and F, and a target that is neither number nor logical need no
// look at the data. Otherwise all records are read, deleted ones included, until one value does
// not fit, so the cost grows with the table.
bool ODbaseTable::valuesConvert(std::size_t nField, char cType)
{
    const char cOld = m_pTable->fields()[nField].type;
    const bool bNumber = cType == 'N' || cType == 'F';
    if (cType == cOld || (!bNumber && cType != 'L') || ((cOld == 'N' || cOld == 'F') && bNumber))
        return true;
    // The file layer writes any text into a number or logical field; only values that mean
    // the same afterwards may go there.
    try
    {
        // Refreshed first, so that the loop runs to the present record count.
        m_pTable->refresh();
        for (sal_uInt32 n = 1; n <= m_pTable->recordCount(); ++n)
        {
            // A record that cannot be read leaves its value unknown, which counts as not
            // convertible.
            if (!m_pTable->readRecord(n))
                return false;
            const DbfValue aValue = m_pTable->value(nField);
            switch (aValue.kind)
            {
            case DbfValue::Kind::Null:
                break;
            case DbfValue::Kind::Date:
                // A date turns into neither a number nor a logical value.
                return false;
            case DbfValue::Kind::Bool:
                if (!bNumber)
                    return false;
                break;
            case DbfValue::Kind::Number:
                // For a logical target, 0 and 1 keep their meaning; a 5 would not.
                if (!bNumber && aValue.number != 0 && aValue.number != 1)
                    return false;
                break;
            case DbfValue::Kind::Text:
            {
                const rtl::OUString aText = aValue.text.trim();
                if (!bNumber)
                {
                    // Only the words true and false pass, in any case and with blanks around them.
                    // A stored Y or T is refused here, although fileValueOf accepts both as input
                    // for a logical field.
                    if (!aText.equalsIgnoreAsciiCase(u"true") &&
                        !aText.equalsIgnoreAsciiCase(u"false"))
                        return false;
                    break;
                }
                if (!parseNumber(aText))
                    return false;
                break;
            }
            }
        }
    }
    catch (const DbaseFileError&)
    {
        // A read error is logged and answered like a value that does not fit; alterColumn then
        // raises the driver's not-alterable error.
        cppo::logDroppedException();
        return false;
    }
    return true;
}

void ODbaseTable::addColumn(const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    // Comes first, because m_pTable is null after a failed open and the not-addable error below
    // would hide the real reason.
    checkOpened();
    rtl::OUString aName;
    if (xDescriptor.is())
        aName = columnProperty<rtl::OUString>(xDescriptor, u"Name");
    // Not m_bWriteable: a rebuild is how a table cut short is repaired.
    if (!m_pTable || !m_pTable->writable() || !xDescriptor.is())
        throwDriverError(ResourceId::STR_COLUMN_NOT_ADDABLE, "$columnname$", aName);
    std::vector<DbfFieldSpec> aFields;
    std::vector<int> aSources;
    // The existing fields keep their order and values, and the new one goes last, so positions
    // clients already use stay the same.
    for (std::size_t f = 0; f < m_pTable->fields().size(); ++f)
    {
        aFields.push_back(keptField(f));
        aSources.push_back(int(f));
    }
    aFields.push_back(fieldSpecOf(xDescriptor, maxColumnNameLength(m_pConnection)));
    aSources.push_back(-1);
    rebuild(aFields, aSources, ResourceId::STR_COLUMN_NOT_ADDABLE, "$columnname$", aName);
}

void ODbaseTable::dropColumn(sal_Int32 nPos)
{
    checkOpened();
    const rtl::OUString aPosition = rtl::OUString::number(nPos);
    // nPos counts from 0. The sign is tested before the conversion to std::size_t, which would
    // turn -1 into a huge number. The last remaining field cannot be dropped.
    if (!m_pTable || !m_pTable->writable() || nPos < 0 ||
        std::size_t(nPos) >= m_pTable->fields().size() || m_pTable->fields().size() < 2)
        throwDriverError(ResourceId::STR_COLUMN_NOT_DROP, "$position$", aPosition);
    std::vector<DbfFieldSpec> aFields;
    std::vector<int> aSources;
    for (std::size_t f = 0; f < m_pTable->fields().size(); ++f)
    {
        if (f == std::size_t(nPos))
            continue;
        aFields.push_back(keptField(f));
        aSources.push_back(int(f));
    }
    rebuild(aFields, aSources, ResourceId::STR_COLUMN_NOT_DROP, "$position$", aPosition);
}

void ODbaseTable::alterColumnByName(const rtl::OUString& rColName,
                                    const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("ODbaseTable");
    orv::Reference<container::XNameAccess> xColumns = getColumns();
    // An unknown name raises the collection's no-such-element error.
    xColumns->getByName(rColName);
    // findColumn counts from 1 and alterColumn from 0.
    alterColumn(
        orv::Reference<qdbc::XColumnLocate>(xColumns, orv::QUERY_THROW)->findColumn(rColName) - 1,
        xDescriptor);
}

void ODbaseTable::alterColumnByIndex(sal_Int32 nIndex,
                                     const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("ODbaseTable");
    alterColumn(nIndex, xDescriptor);
}

// Takes no lock itself: alterColumnByName and alterColumnByIndex hold the mutex for the whole
// rebuild. The range of nPos, counted from 0, is checked here for both.
void ODbaseTable::alterColumn(sal_Int32 nPos,
                              const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    checkOpened();
    // A table without a file counts as having no fields, so every position is out of range and
    // m_pTable is not null after this check.
    const std::size_t nFields = m_pTable ? m_pTable->fields().size() : 0;
    if (nPos < 0 || std::size_t(nPos) >= nFields)
    {
        lang::IndexOutOfBoundsException aError;
        aError.Message = rtl::OUString::number(nPos);
        aError.Context = static_cast<cppo::OWeakObject*>(this);
        throw aError;
    }
    rtl::OUString aName;
    if (xDescriptor.is())
        aName = columnProperty<rtl::OUString>(xDescriptor, u"Name");
    if (!m_pTable->writable() || !xDescriptor.is())
        throwDriverError(ResourceId::STR_COLUMN_NOT_ALTERABLE, "$columnname$", aName);
    // The old column's description with every property the new descriptor gives over it.
    orv::Reference<beans::XPropertySet> xAltered(new qdbcx::OColumn(isCaseSensitive()));
    // The order decides: a property that the descriptor does not have, its scale for example,
    // keeps the old column's value.
    copyProperties(m_aColumns->get()[std::size_t(nPos)], xAltered);
    copyProperties(xDescriptor, xAltered);
    std::vector<DbfFieldSpec> aFields;
    std::vector<int> aSources;
    for (std::size_t f = 0; f < nFields; ++f)
    {
        aFields.push_back(f == std::size_t(nPos)
                              ? fieldSpecOf(xAltered, maxColumnNameLength(m_pConnection))
                              : keptField(f));
        // The changed field is also its own source, so its values are carried over under the new
        // description.
        aSources.push_back(int(f));
    }
    // Has to run while the table is still open and before anything is rewritten.
    if (!valuesConvert(std::size_t(nPos), aFields[std::size_t(nPos)].type))
        throwDriverError(ResourceId::STR_COLUMN_NOT_ALTERABLE, "$columnname$", aName);
    rebuild(aFields, aSources, ResourceId::STR_COLUMN_NOT_ALTERABLE, "$columnname$", aName);
}

// Pairs the table file with its open indexes for one operation, so that a row change reaches both.
// It dereferences m_pTable; the row methods below test the pointer first.
IndexedTable ODbaseTable::rows()
{
    return IndexedTable(*m_pTable, m_aIndexes);
}

// Closes from the dependent parts down: the plain index pointers, the index files, then the table
// file. The columns and m_aOpenError stay as they are, which lets construct set the error after
// calling this.
void ODbaseTable::FileClose()
{
    m_aIndexes.clear();
    m_aIndexFiles.clear();
    m_pTable.reset();
    OFileTable::FileClose();
}

sal_Int32 ODbaseTable::getCurrentLastPos() const
{
    // Positions are signed and the record count is not, so the count is held at the largest
    // sal_Int32. Without a file it is 0.
    return m_pTable ? sal_Int32(std::min<sal_uInt32>(m_pTable->recordCount(), 0x7FFFFFFF)) : 0;
}

void ODbaseTable::refreshHeader()
{
    if (!m_pTable)
        return;
    // Kept for comparison: the file state is taken again only when the damage changed, so the same
    // damage is not reported at every refresh.
    const DbfTable::Damage eBefore = m_pTable->damage();
    try
    {
        m_pTable->refresh();
    }
    catch (const DbaseFileError& e)
    {
        throwFileError(e);
    }
    if (m_pTable->damage() != eBefore)
        takeFileState();
}

// Reads the record the movement reaches (a dispatch), within 1 .. the record count. Without
// one the file position goes before the first or past the last (a bookmark keeps it): false.
bool ODbaseTable::seekRow(sal_Int32 eCursorPosition, sal_Int32 nOffset, sal_Int32& nCurPos)
{
    checkOpened();
    const sal_Int32 nCount = getCurrentLastPos();
    // A bookmark that leads nowhere puts the file position back to this.
    const sal_Int32 nBefore = m_nFilePos;
    // Held in 64 bits, so that adding an offset to a position near the top of sal_Int32 cannot
    // overflow.
    sal_Int64 nTarget = nCurPos;
    switch (eCursorPosition)
    {
    case IResultSetHelper::NEXT:
        nTarget = sal_Int64(nCurPos) + 1;
        break;
    case IResultSetHelper::PRIOR:
        nTarget = nCurPos > 0 ? nCurPos - 1 : nCurPos;
        break;
    case IResultSetHelper::FIRST:
        nTarget = 1;
        break;
    case IResultSetHelper::LAST:
        nTarget = nCount;
        break;
    case IResultSetHelper::RELATIVE:
        // From position 5 an offset of -8 gives -3, which is held at 0, the place before the first
        // record.
        nTarget = std::max<sal_Int64>(sal_Int64(nCurPos) + nOffset, 0);
        break;
    case IResultSetHelper::ABSOLUTE:
    case IResultSetHelper::BOOKMARK:
        // A negative position is not counted from the end: it reaches no record, and for ABSOLUTE
        // the file position goes before the first.
        nTarget = nOffset;
        break;
    default:
        break;
    }
    // Whatever lies past the end is the one place after the last record: with ten records, a
    // target of 50 becomes 11.
    if (nTarget > nCount)
        nTarget = sal_Int64(nCount) + 1;
    bool bOk = false;
    if (nTarget > 0 && nTarget <= nCount && m_pTable)
    {
        try
        {
            bOk = m_pTable->readRecord(sal_uInt32(nTarget));
        }
        catch (const DbaseFileError& e)
        {
            throwFileError(e);
        }
    }
    if (bOk)
    {
        // On success the caller's position and the file position agree. On failure only m_nFilePos
        // is set, and nCurPos keeps its value.
        m_nFilePos = sal_Int32(nTarget);
        nCurPos = m_nFilePos;
        return true;
    }
    switch (eCursorPosition)
    {
    case IResultSetHelper::PRIOR:
    case IResultSetHelper::FIRST:
        m_nFilePos = 0;
        break;
    case IResultSetHelper::BOOKMARK:
        m_nFilePos = nBefore;
        break;
    default:
        // NEXT and LAST are named because they do not go by nOffset; the other movements follow
        // its sign. With ten records a NEXT from 10 leaves 11, and LAST on an empty table leaves
        // 1.
        if (nOffset > 0 || eCursorPosition == IResultSetHelper::NEXT ||
            eCursorPosition == IResultSetHelper::LAST)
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
    // The file layer holds one loaded record. If another one was read since seekRow, its bytes
    // would be taken for this row, so the fetch is refused.
    if (!m_pTable || m_pTable->currentRecord() != sal_uInt32(m_nFilePos))
        return false;
    // The deleted flag and the record number in element 0, which serves as the bookmark, are set
    // even when no data is asked for.
    rRow->setDeleted(m_pTable->isDeleted());
    rRow->get()[0]->setValue(ORowSetValue(m_nFilePos));
    if (!bRetrieveData)
        return true;
    const auto& rFields = m_pTable->fields();
    // Element 0 is the bookmark, so element i belongs to field i - 1. Unbound elements are skipped
    // without decoding their fields.
    for (std::size_t i = 1; i < rRow->get().size() && i <= rFields.size(); ++i)
    {
        if (!rRow->get()[i]->isBound())
            continue;
        const DbfField& rField = rFields[i - 1];
        if (rField.sqlType() == qdbc::DataType::OTHER)
            continue;
        ORowSetValue& rTarget = rRow->get()[i]->get();
        // A quick way for number fields whose row element already holds a value of the same type.
        // If the element holds no text, or numberDigitsInto declines, the field is decoded the
        // general way below.
        if ((rField.type == 'N' || rField.type == 'F') && !rTarget.isNull() &&
            rTarget.getTypeKind() == rField.sqlType())
        {
            // The row value's digits of the row before are written over where nothing else
            // holds them.
            if (auto* pText = std::get_if<rtl::OUString>(
                    &const_cast<ORowSetValue::Storage&>(rTarget.storage())))
            {
                if (m_pTable->numberDigitsInto(i - 1, *pText))
                {
                    rTarget.setBound(true);
                    rTarget.setModified(false);
                    rTarget.setSigned(true);
                    continue;
                }
            }
        }
        DbfValue aValue;
        try
        {
            aValue = m_pTable->value(i - 1, false);
        }
        catch (const DbaseFileError& e)
        {
            throwFileError(e);
        }
        if (aValue.kind == DbfValue::Kind::Text || aValue.kind == DbfValue::Kind::Number)
        {
            // Most fields are texts (DECIMAL keeps its digits): taken into the row's value in
            // place, with the flags a new value has, where a value made and moved in cost two
            // more passes over the value's storage for every field of every row.
            rTarget = std::move(aValue.text);
            // The type is set after the value: a number is held as its digits but has to be
            // reported with the field's SQL type.
            rTarget.setTypeKind(rField.sqlType());
            rTarget.setBound(true);
            rTarget.setModified(false);
            rTarget.setSigned(true);
            continue;
        }
        ORowSetValue v;
        switch (aValue.kind)
        {
        case DbfValue::Kind::Null:
        case DbfValue::Kind::Text: // both taken above
        case DbfValue::Kind::Number:
            break;
        case DbfValue::Kind::Bool:
            v = ORowSetValue(aValue.flag);
            break;
        case DbfValue::Kind::Date:
            v = ORowSetValue(util::Date(sal_uInt16(aValue.date.day), sal_uInt16(aValue.date.month),
                                        sal_Int16(aValue.date.year)));
            break;
        }
        // For NULL, v is still an empty value at this point; it gets the field's type all the
        // same, so the row knows the column's type.
        v.setTypeKind(rField.sqlType());
        v.setBound(true);
        rRow->get()[i]->setValue(std::move(v));
    }
    return true;
}

// Names the table file and the column in the message. It must not return: fileValueOf uses the
// parsed number right after the check that calls this.
void ODbaseTable::throwValueError(const DbfField& rField, const char16_t* pSQLState)
{
    const rtl::OUString aMessage = SharedResources().getResourceStringWithSubstitution(
        ResourceId::STR_INVALID_COLUMN_VALUE, "$columnname$", rField.name);
    dbtools::throwSQLException(
        rtl::OUString::fromUtf8(m_pTable->path() + ": ") + aMessage, rtl::OUString(pSQLState),
        orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)));
}

void ODbaseTable::throwDecimalTooWide(const DbfField& rField, double fNumber)
{
    // The largest double has 309 digits before the point. With a sign, the point and the final
    // zero, 400 bytes leave room for 88 decimals; snprintf cuts anything longer and still ends the
    // text.
    char aDigits[400];
    std::snprintf(aDigits, sizeof aDigits, "%.*f", int(rField.decimals), fNumber);
    const rtl::OUString aMessage = SharedResources().getResourceStringWithSubstitution(
        ResourceId::STR_INVALID_COLUMN_DECIMAL_VALUE,
        {{"$columnname$", rField.name},
         {"$precision$", rtl::OUString::number(sal_Int32(rField.length))},
         {"$scale$", rtl::OUString::number(sal_Int32(rField.decimals))},
         {"$value$", rtl::OUString::createFromAscii(aDigits)}});
    // 22003: numeric value out of range.
    dbtools::throwSQLException(
        rtl::OUString::fromUtf8(m_pTable->path() + ": ") + aMessage, rtl::OUString(u"22003"),
        orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)));
}

// A dispatch on the field type. Texts are read strictly: a number field takes only a text
// that spells a number, a logical field one of T, F, Y, N, J, TRUE, FALSE, YES, NO, 1 and 0,
// a date field a date of the calendar written yyyy-mm-dd; a day count held as a floating
// point number is a date too. SQLStates: 22018 a text that is no number or logical value,
// 22007 no date, 22003 a number beyond range, 07006 a value of a kind the field cannot take.
DbfValue ODbaseTable::fileValueOf(const DbfField& rField, const ORowSetValue& rValue)
{
    const ORowSetValue::Storage& rStorage = rValue.storage();
    const rtl::OUString* pText = std::get_if<rtl::OUString>(&rStorage);
    // Byte sequences are counted in as well: like dates and times they have no reading as a number
    // or a logical value.
    const bool bTemporal = std::holds_alternative<util::Date>(rStorage) ||
                           std::holds_alternative<util::Time>(rStorage) ||
                           std::holds_alternative<util::DateTime>(rStorage) ||
                           std::holds_alternative<orv::Sequence<sal_Int8>>(rStorage);
    switch (rField.type)
    {
    case 'N':
    case 'F':
    {
        double fNumber = 0;
        if (pText)
        {
            const std::optional<double> aParsed = parseNumber(*pText);
            if (!aParsed)
                throwValueError(rField, u"22018");
            fNumber = *aParsed;
        }
        else if (bTemporal)
            throwValueError(rField, u"07006");
        else
            fNumber = rValue.getDouble();
        // NaN and infinity are sorted out before the number is formatted, since no digits can
        // express them.
        if (!std::isfinite(fNumber))
            throwValueError(rField, u"22003");
        // Formatted only to learn whether it fits; the result is dropped. In a field of length 5
        // with 2 decimals, 99.99 fits, while 1234.5 would need the seven characters of 1234.50.
        if (!DbfTable::formatNumber(rField, fNumber))
            throwDecimalTooWide(rField, fNumber);
        return DbfValue::makeNumber(fNumber);
    }
    case 'L':
    {
        if (bTemporal)
            throwValueError(rField, u"07006");
        if (!pText)
            return DbfValue::makeBool(rValue.getBool());
        // Blanks around the word and its case do not matter, so " yes " is true.
        const rtl::OUString aText = pText->trim();
        for (const char16_t* pTrue : {u"T", u"TRUE", u"Y", u"YES", u"J", u"1"})
            if (aText.equalsIgnoreAsciiCase(pTrue))
                return DbfValue::makeBool(true);
        for (const char16_t* pFalse : {u"F", u"FALSE", u"N", u"NO", u"0"})
            if (aText.equalsIgnoreAsciiCase(pFalse))
                return DbfValue::makeBool(false);
        throwValueError(rField, u"22018");
    }
    case 'D':
    {
        // The value may come as a text, a date or a floating point day count. A DateTime is none
        // of these and is refused with 07006 instead of losing its time unnoticed.
        util::Date aDate;
        if (pText)
        {
            if (!dbtools::DBTypeConversion::parseDate(*pText, aDate))
                throwValueError(rField, u"22007");
        }
        else if (const util::Date* pDate = std::get_if<util::Date>(&rStorage))
            aDate = *pDate;
        else if (rValue.isStorageFloating())
            aDate = rValue.getDate();
        else
            throwValueError(rField, u"07006");
        // The field holds four digits of year.
        if (!dbtools::DBTypeConversion::isValidDate(aDate) || aDate.Year < 0 || aDate.Year > 9999)
            throwValueError(rField, u"22007");
        return DbfValue::makeDate(aDate.Year, aDate.Month, aDate.Day);
    }
    default:
        // Character, memo and all other fields take the value's text; its length is not checked
        // here.
        return DbfValue::makeText(rValue.getString());
    }
}

// Gives one entry for each field in file order. An entry without a value means that the caller
// supplied nothing for the field, and a default DbfValue means NULL; the two have to stay
// distinct.
std::vector<std::optional<DbfValue>>
ODbaseTable::toFileRow(OValueRefVector& rRow, const orv::Reference<container::XIndexAccess>& xCols)
{
    const auto& rFields = m_pTable->fields();
    std::vector<std::optional<DbfValue>> aRow(rFields.size());
    // Row element k + 1 belongs to the column at position k of the collection given; the
    // table's own columns when none is.
    std::vector<sal_Int32> aPositions(rFields.size(), -1);
    if (xCols.is())
    {
        // Columns are matched by name without case, and the first match keeps the field. For the
        // fields NAME, CITY and a collection CITY, NAME the positions become 2, 1. A column that
        // names no field is ignored.
        for (sal_Int32 k = 0; k < xCols->getCount(); ++k)
        {
            orv::Reference<beans::XPropertySet> xColumn(xCols->getByIndex(k), orv::QUERY);
            rtl::OUString aName;
            if (xColumn.is())
                xColumn->getPropertyValue(u"Name") >>= aName;
            for (std::size_t f = 0; f < rFields.size(); ++f)
                if (aPositions[f] < 0 && rFields[f].name.equalsIgnoreAsciiCase(aName))
                    aPositions[f] = k + 1;
        }
    }
    else
    {
        for (std::size_t f = 0; f < rFields.size(); ++f)
            aPositions[f] = sal_Int32(f) + 1;
    }
    for (std::size_t f = 0; f < rFields.size(); ++f)
    {
        const sal_Int32 nPos = aPositions[f];
        // The test for -1 comes before the conversion to std::size_t. A field without a column, or
        // with an unbound element, stays without a value.
        if (nPos < 0 || std::size_t(nPos) >= rRow.get().size() || !rRow.get()[nPos]->isBound())
            continue;
        const ORowSetValue& v = rRow.get()[nPos]->getValue();
        if (v.isNull())
        {
            aRow[f] = DbfValue();
            continue;
        }
        aRow[f] = fileValueOf(rFields[f], v);
    }
    return aRow;
}

bool ODbaseTable::InsertRow(OValueRefVector& rRow, bool,
                            const orv::Reference<container::XIndexAccess>& xCols)
{
    checkOpened();
    // Damage is raised as an error here; a table that is merely read-only gets false from the next
    // test.
    checkWritable();
    if (!m_pTable || !m_bWriteable)
        return false;
    try
    {
        IndexedTable aRows = rows();
        // toFileRow converts the whole row before insert is called, so a value that does not fit
        // raises its error while nothing has been written yet.
        const sal_uInt32 nRecord = aRows.insert(toFileRow(rRow, xCols));
        // The new record's number goes into element 0, where fetchRow puts it too, so the caller
        // has the bookmark of the inserted row.
        rRow.get()[0]->setValue(ORowSetValue(sal_Int32(nRecord)));
    }
    catch (const DbaseFileError& e)
    {
        throwFileError(e);
    }
    return true;
}

// Changes the record at the file position that seekRow left; the row of old values is not used.
bool ODbaseTable::UpdateRow(OValueRefVector& rRow, OValueRefRow&,
                            const orv::Reference<container::XIndexAccess>& xCols)
{
    checkOpened();
    checkWritable();
    // A position below 1 is before the first record, where there is nothing to update.
    if (!m_pTable || !m_bWriteable || m_nFilePos < 1)
        return false;
    try
    {
        IndexedTable aRows = rows();
        aRows.update(sal_uInt32(m_nFilePos), toFileRow(rRow, xCols));
    }
    catch (const DbaseFileError& e)
    {
        throwFileError(e);
    }
    return true;
}

bool ODbaseTable::DeleteRow(const OSQLColumns&)
{
    checkOpened();
    checkWritable();
    if (!m_pTable || !m_bWriteable || m_nFilePos < 1)
        return false;
    try
    {
        IndexedTable aRows = rows();
        // Removed through the IndexedTable and not on the table file directly, so that the open
        // indexes are part of the change.
        aRows.remove(sal_uInt32(m_nFilePos));
    }
    catch (const DbaseFileError& e)
    {
        throwFileError(e);
    }
    return true;
}

} // namespace connectivity::dbase
