// The indexes of a dBASE table as catalog objects: one NDX file each, listed in the table's
// ".inf" index list.
#pragma once

#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/qdbcx/objects.hxx>

#include <dbase/ndxfile.hxx>

#include <rtl/ref.hxx>

namespace connectivity::dbase {

class ODbaseTable;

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

protected:
    orv::Sequence<rtl::OUString> impl_getServiceNames() override;

private:
    std::string indexFilePath() const;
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
    ODbaseIndexes(ODbaseTable* pTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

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
    ODbaseIndexColumns(ODbaseIndex* pIndex, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;

private:
    ODbaseIndex* m_pIndex;
};

} // namespace connectivity::dbase
