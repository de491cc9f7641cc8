// The columns, keys and indexes of an Adabas table, and the columns of an index.

#pragma once

#include <adabas/AdabasCatalog.hxx>

#include <dbcommon/tablecollections.hxx>

#include <rtl/ustrbuf.hxx>

namespace connectivity::adabas
{

/** " ON DELETE ..." for a key rule; nothing for NO_ACTION and unknown rules. */
rtl::OUString deleteRuleText(sal_Int32 nRule);
/** Appends quoted(column property) + "," for each column of a key and turns the last comma
    into ")"; false when the key has no columns. */
bool appendKeyColumns(rtl::OUStringBuffer& rBuf, const rtl::OUString& rQuote,
                      const orv::Reference<beans::XPropertySet>& xKey, sal_Int32 nProperty);
/** " REFERENCES schema.table (related columns)" and the delete rule of a foreign key. */
bool appendForeignKeyReference(rtl::OUStringBuffer& rBuf, const rtl::OUString& rQuote,
                               const orv::Reference<beans::XPropertySet>& xKey);

// Built from column names alone; createObject supplies the object for a name. Changes to a column
// that exists already do not come through here but through OAdabasTable::alterColumnByName.
class OColumns : public qdbcx::OCollection
{
public:
    OColumns(OAdabasTable* pTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;

private:
    // A plain back pointer that keeps nothing alive by itself, so the table must outlive this
    // collection.
    OAdabasTable* m_pTable;
};

// Only appending a key and the wording for dropping a foreign key are special to Adabas;
// refreshing, creating and dropping key objects stay with OKeysHelper.
class OKeys : public OKeysHelper
{
public:
    OKeys(OAdabasTable* pTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

protected:
    // appendKeyColumns closes a column list but does not open it: for columns A and B with a
    // double quote as quote string it adds "A","B") to the buffer, so the opening bracket must be
    // there before the call.
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    rtl::OUString getDropForeignKey() const override;

private:
    OAdabasTable* m_pTable;
};

class OAdabasIndex : public qdbcx::OIndex
{
public:
    explicit OAdabasIndex(OAdabasTable* pTable);
    // The three flags stand side by side as plain bools, so a swapped pair still compiles; keep
    // the order unique, primary key, clustered at each call.
    OAdabasIndex(OAdabasTable* pTable, const rtl::OUString& rName, const rtl::OUString& rQualifier,
                 bool bUnique, bool bPrimaryKeyIndex, bool bClustered);

    OAdabasTable* getTable() const { return m_pTable; }
    void refreshColumns() override;

private:
    OAdabasTable* m_pTable;
};

// Indexes are created and dropped here as a whole; the columns of one index sit a level lower, in
// an OIndexColumns that belongs to an OAdabasIndex.
class OIndexes : public qdbcx::OCollection
{
public:
    OIndexes(OAdabasTable* pTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;

private:
    OAdabasTable* m_pTable;
};

// Unlike OColumns and OIndexes this class has no dropObject of its own, so dropping a single
// column from an index gets whatever the base collection does.
class OIndexColumns : public qdbcx::OCollection
{
public:
    OIndexColumns(OAdabasIndex* pIndex, osl::Mutex& rMutex,
                  const std::vector<rtl::OUString>& rNames);

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;

private:
    // The index, not the table: the table is reached through getTable(), and the connection from
    // there through getAdabasConnection().
    OAdabasIndex* m_pIndex;
};

} // namespace connectivity::adabas
