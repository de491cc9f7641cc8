// The catalog objects: tables, columns, indexes, keys, views, users and groups, and the
// catalog itself.

#pragma once

#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/qdbcx/descriptor.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/XAlterTable.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XGroupsSupplier.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XUser.hxx>
#include <com/tav/quor/qdbcx/XUsersSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <cppo/implbase.hxx>

#include <memory>
#include <vector>

namespace connectivity::qdbcx
{

class IRefreshableColumns
{
public:
    virtual void refreshColumns() = 0;

protected:
    ~IRefreshableColumns() = default;
};

class IRefreshableUsers
{
public:
    virtual void refreshUsers() = 0;

protected:
    ~IRefreshableUsers() = default;
};

class IRefreshableGroups
{
public:
    virtual void refreshGroups() = 0;

protected:
    ~IRefreshableGroups() = default;
};

/** A column: "Name", "TypeName", "Description", "DefaultValue", "IsNullable", "Precision",
    "Scale", "Type", "IsAutoIncrement", "IsRowVersion", "IsCurrency", "CatalogName",
    "SchemaName", "TableName". */
class OColumn : public cppo::ImplInheritanceHelper<ODescriptor, qdbcxapi::XDataDescriptorFactory>
{
public:
    /** A new descriptor. */
    explicit OColumn(bool bCaseSensitive);
    OColumn(const rtl::OUString& rName, const rtl::OUString& rTypeName,
            const rtl::OUString& rDefaultValue, const rtl::OUString& rDescription,
            sal_Int32 nIsNullable, sal_Int32 nPrecision, sal_Int32 nScale, sal_Int32 nType,
            bool bIsAutoIncrement, bool bIsRowVersion, bool bIsCurrency, bool bCaseSensitive,
            const rtl::OUString& rCatalogName = rtl::OUString(),
            const rtl::OUString& rSchemaName = rtl::OUString(),
            const rtl::OUString& rTableName = rtl::OUString());

    orv::Reference<beans::XPropertySet> createDataDescriptor() override;

    rtl::OUString m_TypeName;
    rtl::OUString m_Description;
    rtl::OUString m_DefaultValue;
    // A new column descriptor allows NULL unless the caller says otherwise, as SQL columns do.
    sal_Int32 m_IsNullable = 1; // ColumnValue::NULLABLE
    sal_Int32 m_Precision = 0;
    sal_Int32 m_Scale = 0;
    sal_Int32 m_Type = 0;
    bool m_IsAutoIncrement = false;
    bool m_IsRowVersion = false;
    bool m_IsCurrency = false;
    rtl::OUString m_CatalogName;
    rtl::OUString m_SchemaName;
    rtl::OUString m_TableName;

protected:
    void construct() override;
    orv::Sequence<rtl::OUString> impl_getServiceNames() override;
};

/** An index column: a column with "IsAscending". */
class OIndexColumn : public OColumn
{
public:
    explicit OIndexColumn(bool bCaseSensitive);
    OIndexColumn(bool bAscending, const rtl::OUString& rName, const rtl::OUString& rTypeName,
                 const rtl::OUString& rDefaultValue, sal_Int32 nIsNullable, sal_Int32 nPrecision,
                 sal_Int32 nScale, sal_Int32 nType, bool bCaseSensitive);
    orv::Reference<beans::XPropertySet> createDataDescriptor() override;

    bool m_IsAscending = true;

protected:
    void construct() override;
};

/** A key column: a column with "RelatedColumn". */
class OKeyColumn : public OColumn
{
public:
    explicit OKeyColumn(bool bCaseSensitive);
    OKeyColumn(const rtl::OUString& rReferencedColumn, const rtl::OUString& rName,
               const rtl::OUString& rTypeName, const rtl::OUString& rDefaultValue,
               sal_Int32 nIsNullable, sal_Int32 nPrecision, sal_Int32 nScale, sal_Int32 nType,
               bool bCaseSensitive);
    orv::Reference<beans::XPropertySet> createDataDescriptor() override;

    rtl::OUString m_ReferencedColumn;

protected:
    void construct() override;
};

using OIndex_BASE = cppo::ImplInheritanceHelper<ODescriptor, qdbcxapi::XColumnsSupplier,
                                                qdbcxapi::XDataDescriptorFactory>;

/** An index: "Name", "Catalog", "IsUnique", "IsPrimaryKeyIndex", "IsClustered", and its columns. */
class OIndex : public OIndex_BASE, public IRefreshableColumns
{
public:
    explicit OIndex(bool bCaseSensitive);
    OIndex(const rtl::OUString& rName, const rtl::OUString& rCatalog, bool bUnique,
           bool bPrimaryKeyIndex, bool bClustered, bool bCaseSensitive);
    ~OIndex() override;

    orv::Reference<container::XNameAccess> getColumns() override;
    orv::Reference<beans::XPropertySet> createDataDescriptor() override;
    /** The default keeps an empty collection of index column descriptors. */
    void refreshColumns() override;

    rtl::OUString m_Catalog;
    bool m_IsUnique = false;
    bool m_IsPrimaryKeyIndex = false;
    bool m_IsClustered = false;

protected:
    void construct() override;
    void disposing() override;
    orv::Sequence<rtl::OUString> impl_getServiceNames() override;

    std::unique_ptr<OCollection> m_pColumns;
};

/** The properties of a key that the driver keeps beside its name. */
struct KeyProperties
{
    std::vector<rtl::OUString> m_aKeyColumnNames;
    rtl::OUString m_ReferencedTable;
    sal_Int32 m_Type;
    sal_Int32 m_UpdateRule;
    sal_Int32 m_DeleteRule;
    KeyProperties(const rtl::OUString& rReferencedTable, sal_Int32 nType, sal_Int32 nUpdateRule,
                  sal_Int32 nDeleteRule)
        : m_ReferencedTable(rReferencedTable), m_Type(nType), m_UpdateRule(nUpdateRule),
          m_DeleteRule(nDeleteRule)
    {
    }
    KeyProperties() : m_Type(0), m_UpdateRule(0), m_DeleteRule(0) {}
};

using OKey_BASE = cppo::ImplInheritanceHelper<ODescriptor, qdbcxapi::XColumnsSupplier,
                                              qdbcxapi::XDataDescriptorFactory>;

/** A key: "Name", "Type", "ReferencedTable", "UpdateRule", "DeleteRule", and its columns. */
class OKey : public OKey_BASE, public IRefreshableColumns
{
public:
    explicit OKey(bool bCaseSensitive);
    OKey(const rtl::OUString& rName, const KeyProperties& rProps, bool bCaseSensitive);
    ~OKey() override;

    orv::Reference<container::XNameAccess> getColumns() override;
    orv::Reference<beans::XPropertySet> createDataDescriptor() override;
    void refreshColumns() override;

    rtl::OUString m_ReferencedTable;
    sal_Int32 m_Type = 0;
    sal_Int32 m_UpdateRule = 0;
    sal_Int32 m_DeleteRule = 0;

protected:
    void construct() override;
    void disposing() override;
    orv::Sequence<rtl::OUString> impl_getServiceNames() override;

    std::unique_ptr<OCollection> m_pColumns;
};

/** A view: "Name", "SchemaName", "CatalogName", "Command", "CheckOption". */
class OView : public ODescriptor
{
public:
    explicit OView(bool bCaseSensitive);
    OView(bool bCaseSensitive, const rtl::OUString& rName,
          const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, sal_Int32 nCheckOption = 0,
          const rtl::OUString& rCommand = rtl::OUString(),
          const rtl::OUString& rSchemaName = rtl::OUString(),
          const rtl::OUString& rCatalogName = rtl::OUString());

    rtl::OUString m_CatalogName;
    rtl::OUString m_SchemaName;
    rtl::OUString m_Command;
    sal_Int32 m_CheckOption = 0;

protected:
    void construct() override;
    orv::Sequence<rtl::OUString> impl_getServiceNames() override;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;
};

using OTable_BASE =
    cppo::ImplInheritanceHelper<ODescriptor, qdbcxapi::XColumnsSupplier, qdbcxapi::XKeysSupplier,
                                qdbcxapi::XIndexesSupplier, qdbcxapi::XRename,
                                qdbcxapi::XAlterTable, qdbcxapi::XDataDescriptorFactory>;

/** A table: "Name", "CatalogName", "SchemaName", "Description", "Type"; its columns, keys and
    indexes are made on first use by refreshColumns, refreshKeys and refreshIndexes (by
    default empty collections of descriptors). */
class OTable : public OTable_BASE, public IRefreshableColumns
{
public:
    /** A new descriptor, to be appended to pTables. */
    OTable(OCollection* pTables, bool bCaseSensitive);
    OTable(OCollection* pTables, bool bCaseSensitive, const rtl::OUString& rName,
           const rtl::OUString& rType, const rtl::OUString& rDescription = rtl::OUString(),
           const rtl::OUString& rSchemaName = rtl::OUString(),
           const rtl::OUString& rCatalogName = rtl::OUString());
    ~OTable() override;

    orv::Reference<container::XNameAccess> getColumns() override;
    orv::Reference<container::XIndexAccess> getKeys() override;
    orv::Reference<container::XNameAccess> getIndexes() override;
    /** Renames the descriptor and its entry in the table collection. */
    void rename(const rtl::OUString& rNewName) override;
    /** The default refuses (feature not implemented). */
    void alterColumnByName(const rtl::OUString& rColName,
                           const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    /** Looks the column name up and calls alterColumnByName. */
    void alterColumnByIndex(sal_Int32 nIndex,
                            const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    orv::Reference<beans::XPropertySet> createDataDescriptor() override;

    void refreshColumns() override;
    virtual void refreshKeys();
    virtual void refreshIndexes();
    /** The metadata of the connection, when the table knows one; the base knows none. */
    virtual orv::Reference<qdbc::XDatabaseMetaData> getMetaData() const;

    const rtl::OUString& getTableName() const { return m_Name; }
    const rtl::OUString& getSchema() const { return m_SchemaName; }
    osl::Mutex& getTableMutex() { return m_aMutex; }
    OCollection* getTables() const { return m_pTables; }

    rtl::OUString m_CatalogName;
    rtl::OUString m_SchemaName;
    rtl::OUString m_Description;
    rtl::OUString m_Type;

protected:
    void construct() override;
    void disposing() override;
    orv::Sequence<rtl::OUString> impl_getServiceNames() override;

    std::unique_ptr<OCollection> m_pColumns;
    std::unique_ptr<OCollection> m_pKeys;
    std::unique_ptr<OCollection> m_pIndexes;
    OCollection* m_pTables; ///< the collection the table belongs to (not owned)
};

using OUser_BASE =
    cppo::ImplInheritanceHelper<ODescriptor, qdbcxapi::XUser, qdbcxapi::XGroupsSupplier>;

/** A user with its groups; privileges are refused by default. */
class OUser : public OUser_BASE, public IRefreshableGroups
{
public:
    explicit OUser(bool bCaseSensitive);
    OUser(const rtl::OUString& rName, bool bCaseSensitive);
    ~OUser() override;

    orv::Reference<container::XNameAccess> getGroups() override;
    void refreshGroups() override;
    void changePassword(const rtl::OUString& rOldPassword,
                        const rtl::OUString& rNewPassword) override;
    sal_Int32 getPrivileges(const rtl::OUString& objName, sal_Int32 objType) override;
    sal_Int32 getGrantablePrivileges(const rtl::OUString& objName, sal_Int32 objType) override;
    void grantPrivileges(const rtl::OUString& objName, sal_Int32 objType,
                         sal_Int32 objPrivileges) override;
    void revokePrivileges(const rtl::OUString& objName, sal_Int32 objType,
                          sal_Int32 objPrivileges) override;

protected:
    void disposing() override;
    orv::Sequence<rtl::OUString> impl_getServiceNames() override;
    std::unique_ptr<OCollection> m_pGroups;
};

using OGroup_BASE =
    cppo::ImplInheritanceHelper<ODescriptor, qdbcxapi::XAuthorizable, qdbcxapi::XUsersSupplier>;

/** A group with its users; privileges are refused by default. */
class OGroup : public OGroup_BASE, public IRefreshableUsers
{
public:
    explicit OGroup(bool bCaseSensitive);
    OGroup(const rtl::OUString& rName, bool bCaseSensitive);
    ~OGroup() override;

    orv::Reference<container::XNameAccess> getUsers() override;
    void refreshUsers() override;
    sal_Int32 getPrivileges(const rtl::OUString& objName, sal_Int32 objType) override;
    sal_Int32 getGrantablePrivileges(const rtl::OUString& objName, sal_Int32 objType) override;
    void grantPrivileges(const rtl::OUString& objName, sal_Int32 objType,
                         sal_Int32 objPrivileges) override;
    void revokePrivileges(const rtl::OUString& objName, sal_Int32 objType,
                          sal_Int32 objPrivileges) override;

protected:
    void disposing() override;
    orv::Sequence<rtl::OUString> impl_getServiceNames() override;
    std::unique_ptr<OCollection> m_pUsers;
};

using OCatalog_BASE =
    cppo::WeakComponentImplHelper<qdbcxapi::XTablesSupplier, qdbcxapi::XViewsSupplier,
                                  qdbcxapi::XUsersSupplier, qdbcxapi::XGroupsSupplier,
                                  lang::XServiceInfo>;

/** The catalog of a connection: its four collections are made on first request by the
    refresh hooks. */
class OCatalog : public cppo::BaseMutex,
                 public OCatalog_BASE,
                 public IRefreshableGroups,
                 public IRefreshableUsers
{
public:
    explicit OCatalog(const orv::Reference<qdbc::XConnection>& xConnection);
    ~OCatalog() override;

    orv::Reference<container::XNameAccess> getTables() override;
    orv::Reference<container::XNameAccess> getViews() override;
    orv::Reference<container::XNameAccess> getUsers() override;
    orv::Reference<container::XNameAccess> getGroups() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    virtual void refreshTables() = 0;
    virtual void refreshViews() = 0;

    osl::Mutex& getCatalogMutex() { return m_aMutex; }
    const orv::Reference<qdbc::XDatabaseMetaData>& getMetaData() const { return m_xMetaData; }

protected:
    void disposing() override;
    /** Reads names from a metadata result (rows of catalog, schema and table columns). */
    void fillNames(const orv::Reference<qdbc::XResultSet>& xResult,
                   std::vector<rtl::OUString>& rNames);
    /** The name of one row: catalog, schema and table joined by "." (empty parts left out). */
    virtual rtl::OUString buildName(const orv::Reference<qdbc::XRow>& xRow);

    std::unique_ptr<OCollection> m_pTables;
    std::unique_ptr<OCollection> m_pViews;
    std::unique_ptr<OCollection> m_pUsers;
    std::unique_ptr<OCollection> m_pGroups;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;
};

} // namespace connectivity::qdbcx
