// The column, key and index collections of an OTableHelper, with the key and index objects
// they make.

#pragma once

#include <dbcommon/tablehelper.hxx>

namespace connectivity
{

/** The columns of a table. Columns are read from getColumns, their auto-increment and currency
    flags from the column metadata of "SELECT * FROM table WHERE 0 = 1" (both off when the
    database cannot answer it); appending sends
    ALTER TABLE ... ADD with createStandardColumnPart, dropping ALTER TABLE ... DROP. On a new
    descriptor both only edit the collection. */
class OColumnsHelper : public qdbcx::OCollection
{
public:
    OColumnsHelper(cppo::OWeakObject& rParent, bool bCaseSensitive, osl::Mutex& rMutex,
                   const std::vector<rtl::OUString>& rNames, bool bUseHardRef = true);
    /** The table whose columns these are; until it is set the collection reads nothing. */
    void setParent(OTableHelper* pTable) { m_pTable = pTable; }
    OTableHelper* getTable() const { return m_pTable; }

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;

private:
    struct ColumnInformation
    {
        rtl::OUString aName;
        bool bAutoIncrement;
        bool bCurrency;
    };
    /** Reads the flags of every column once, until the next refresh. */
    const ColumnInformation* columnInformation(const rtl::OUString& rName);

    OTableHelper* m_pTable = nullptr;
    std::vector<ColumnInformation> m_aColumnInformation;
    bool m_bColumnInformationRead = false;
};

/** The keys of a table: the primary key and the foreign keys the table records (addKey).
    Appending sends ALTER TABLE ... ADD [CONSTRAINT name] with the key clause; dropping sends
    ALTER TABLE ... DROP PRIMARY KEY, getDropForeignKey() + name for a foreign key, or
    DROP CONSTRAINT name. */
class OKeysHelper : public qdbcx::OCollection
{
public:
    OKeysHelper(OTableHelper* pTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);
    OTableHelper* getTable() const { return m_pTable; }

    /** Appends copies of the columns of one key descriptor to another's. */
    static void cloneDescriptorColumns(const orv::Reference<beans::XPropertySet>& xSource,
                                       const orv::Reference<beans::XPropertySet>& xDest);

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;
    /** The clause that drops a foreign key, before its quoted name: " DROP CONSTRAINT ". */
    virtual rtl::OUString getDropForeignKey() const;

private:
    OTableHelper* m_pTable;
};

/** The indexes of a table, read from getIndexInfo; a qualified index is named
    "qualifier.index". Appending sends CREATE [UNIQUE] INDEX name ON table (columns with ASC or
    DESC), dropping DROP INDEX name ON table. A new table descriptor takes no indexes. */
class OIndexesHelper : public qdbcx::OCollection
{
public:
    OIndexesHelper(OTableHelper* pTable, osl::Mutex& rMutex,
                   const std::vector<rtl::OUString>& rNames);
    OTableHelper* getTable() const { return m_pTable; }

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;

private:
    OTableHelper* m_pTable;
};

/** An existing key of an OTableHelper; its columns carry "RelatedColumn" for foreign keys. */
class OTableKeyHelper : public qdbcx::OKey
{
public:
    OTableKeyHelper(OTableHelper* pTable, const rtl::OUString& rName,
                    const qdbcx::KeyProperties& rProps);
    void refreshColumns() override;

private:
    OTableHelper* m_pTable;
    std::vector<rtl::OUString> m_aColumnNames;
};

/** An existing index of an OTableHelper with its columns and their sort order. */
class OIndexHelper : public qdbcx::OIndex
{
public:
    OIndexHelper(OTableHelper* pTable, const rtl::OUString& rName, const rtl::OUString& rQualifier,
                 bool bUnique, bool bPrimaryKeyIndex, bool bClustered);
    void refreshColumns() override;

private:
    OTableHelper* m_pTable;
};

} // namespace connectivity
