// The indexes of a dBASE table as catalog objects: one NDX file each, listed in the table's
// ".inf" index list.
#pragma once

#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/qdbcx/objects.hxx>

#include <dbase/ndxfile.hxx>

#include <file/fcode.hxx>

#include <rtl/ref.hxx>

#include <optional>

namespace connectivity::dbase
{

class ODbaseTable;
class OIndexIterator;

class ODbaseIndex : public qdbcx::OIndex
{
public:
    // A new descriptor, to be appended to the table's indexes.
    explicit ODbaseIndex(ODbaseTable* pTable);
    // The index of an existing file, described by its header.
    ODbaseIndex(ODbaseTable* pTable, const NdxFile::Header& rHeader, const rtl::OUString& rName);

    rtl::OUString getImplementationName() override;
    void refreshColumns() override;

    // Builds the file from the table's rows and lists it; raises an SQL error and leaves
    // neither file nor list entry behind when that fails.
    bool BuildIndexFile();
    // Deletes the file and its list entry.
    bool RemoveIndexFile();

    ODbaseTable* getTable() const { return m_pTable; }
    const NdxFile::Header& getHeader() const { return m_aHeader; }

    // The index file opened for reading; raises an SQL error naming the file when it is
    // missing or damaged.
    std::unique_ptr<NdxFile> OpenFile();
    // The file the table holds open for this index, brought up to date with the disk, or
    // else OpenFile's.
    std::shared_ptr<NdxFile> fileForReading();
    // An iterator over the keys the condition (operator and operand) can hold for, or over all
    // keys without an operator; null when this index cannot narrow that condition.
    OIndexIterator* MakeIterator(file::OBoolOperator* pOp, const file::OOperand* pOperand);
    // The table field whose values the keys repeat exactly: a numeric index over a number
    // field, or a character index over a character field no wider than its keys. Other
    // indexes (key expressions, shorter keys, other field types) would order or find rows
    // differently from the values, so nothing is read through them.
    std::optional<std::size_t> keyField(const NdxFile::Header& rHeader) const;
    // A damaged index file as the driver's SQL error naming the file; the detail follows as
    // the next exception.
    [[noreturn]] void throwFileError(const DbaseFileError& rError);

protected:
    orv::Sequence<rtl::OUString> impl_getServiceNames() override;

private:
    std::string indexFilePath() const;
    orv::Reference<orv::XInterface> self() { return static_cast<cppo::OWeakObject*>(this); }
    [[noreturn]] void raise(const rtl::OUString& rMessage);

    ODbaseTable* m_pTable;
    // A descriptor may outlive every other reference to its table, so it holds the table; an
    // index of the table's collection does not, the table owning the collection.
    rtl::Reference<ODbaseTable> m_xTableHold;
    NdxFile::Header m_aHeader;
};

class ODbaseIndexes : public qdbcx::OCollection
{
public:
    ODbaseIndexes(ODbaseTable* pTable, osl::Mutex& rMutex,
                  const std::vector<rtl::OUString>& rNames);

    ODbaseTable* getTable() const { return m_pTable; }

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;

private:
    ODbaseTable* m_pTable;
};

// The one column of an index: the table column its key expression names.
class ODbaseIndexColumns : public qdbcx::OCollection
{
public:
    ODbaseIndexColumns(ODbaseIndex* pIndex, osl::Mutex& rMutex,
                       const std::vector<rtl::OUString>& rNames);

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;

private:
    ODbaseIndex* m_pIndex;
};

} // namespace connectivity::dbase
