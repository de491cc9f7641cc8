// The catalog objects (columns, indexes, keys, views, users and groups) and the descriptors made
// from them.
#include <dbcommon/qdbcx/objects.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <cppo/supportsservice.hxx>

namespace connectivity::qdbcx
{

using namespace dbtools;

namespace
{

// Copies every property value the descriptor can take from the object.
void copyProperties(const orv::Reference<beans::XPropertySet>& xSource,
                    const orv::Reference<beans::XPropertySet>& xDest)
{
    // The destination decides what is copied. A property that only the source has is skipped, so
    // an object can be copied into a descriptor with fewer properties.
    orv::Reference<beans::XPropertySetInfo> xDestInfo = xDest->getPropertySetInfo();
    for (const beans::Property& rProp : xSource->getPropertySetInfo()->getProperties())
        if (xDestInfo->hasPropertyByName(rProp.Name))
            xDest->setPropertyValue(rProp.Name, xSource->getPropertyValue(rProp.Name));
}

} // namespace

// Ties a property name and id to the member that stores it, by address. Type must be the member's
// declared type, since the member is described to the property code by that type alone.
#define REGISTER(Name, Id, Member, Type)                                                           \
    registerProperty(rtl::OUString(Name), Id, 0, &Member, orv::typeOf<Type>())

// ---- OColumn

OColumn::OColumn(bool bCaseSensitive) : ImplInheritanceHelper(bCaseSensitive, true)
{
    construct();
}

// Describes a column that exists in the database: the false passed to the base makes isNew()
// false, while the one-flag constructor above passes true and makes a blank descriptor.
OColumn::OColumn(const rtl::OUString& rName, const rtl::OUString& rTypeName,
                 const rtl::OUString& rDefaultValue, const rtl::OUString& rDescription,
                 sal_Int32 nIsNullable, sal_Int32 nPrecision, sal_Int32 nScale, sal_Int32 nType,
                 bool bIsAutoIncrement, bool bIsRowVersion, bool bIsCurrency, bool bCaseSensitive,
                 const rtl::OUString& rCatalogName, const rtl::OUString& rSchemaName,
                 const rtl::OUString& rTableName)
    : ImplInheritanceHelper(bCaseSensitive, false), m_TypeName(rTypeName),
      m_Description(rDescription), m_DefaultValue(rDefaultValue), m_IsNullable(nIsNullable),
      m_Precision(nPrecision), m_Scale(nScale), m_Type(nType), m_IsAutoIncrement(bIsAutoIncrement),
      m_IsRowVersion(bIsRowVersion), m_IsCurrency(bIsCurrency), m_CatalogName(rCatalogName),
      m_SchemaName(rSchemaName), m_TableName(rTableName)
{
    // m_Name is inherited, so it cannot be set in the initialiser list. The other classes here
    // assign it in the same place.
    m_Name = rName;
    construct();
}

void OColumn::construct()
{
    // The base version has to be called by hand, or whatever it registers would be left out for
    // columns.
    ODescriptor::construct();
    REGISTER(u"TypeName", PROPERTY_ID_TYPENAME, m_TypeName, rtl::OUString);
    REGISTER(u"Description", PROPERTY_ID_DESCRIPTION, m_Description, rtl::OUString);
    REGISTER(u"DefaultValue", PROPERTY_ID_DEFAULTVALUE, m_DefaultValue, rtl::OUString);
    REGISTER(u"Precision", PROPERTY_ID_PRECISION, m_Precision, sal_Int32);
    // The same property id is used by OKey for another number and by OTable for a string, so the
    // id alone does not tell the type of the value.
    REGISTER(u"Type", PROPERTY_ID_TYPE, m_Type, sal_Int32);
    REGISTER(u"Scale", PROPERTY_ID_SCALE, m_Scale, sal_Int32);
    REGISTER(u"IsNullable", PROPERTY_ID_ISNULLABLE, m_IsNullable, sal_Int32);
    REGISTER(u"IsAutoIncrement", PROPERTY_ID_ISAUTOINCREMENT, m_IsAutoIncrement, bool);
    REGISTER(u"IsRowVersion", PROPERTY_ID_ISROWVERSION, m_IsRowVersion, bool);
    REGISTER(u"IsCurrency", PROPERTY_ID_ISCURRENCY, m_IsCurrency, bool);
    REGISTER(u"CatalogName", PROPERTY_ID_CATALOGNAME, m_CatalogName, rtl::OUString);
    REGISTER(u"SchemaName", PROPERTY_ID_SCHEMANAME, m_SchemaName, rtl::OUString);
    REGISTER(u"TableName", PROPERTY_ID_TABLENAME, m_TableName, rtl::OUString);
}

orv::Sequence<rtl::OUString> OColumn::impl_getServiceNames()
{
    // The two service names tell callers whether they hold an existing column or a descriptor for
    // a new one. The other object types choose by isNew() in the same way.
    return {isNew() ? rtl::OUString(u"com.tav.quor.qdbcx.ColumnDescriptor")
                    : rtl::OUString(u"com.tav.quor.qdbcx.Column")};
}

// Makes a new, unattached column with the same property values, which can be changed without
// touching this one.
orv::Reference<beans::XPropertySet> OColumn::createDataDescriptor()
{
    // Held in a reference from the start, so the descriptor is released if copying a property
    // throws.
    orv::Reference<beans::XPropertySet> xDescriptor(new OColumn(isCaseSensitive()));
    copyProperties(this, xDescriptor);
    return xDescriptor;
}

// ---- OIndexColumn, OKeyColumn

OIndexColumn::OIndexColumn(bool bCaseSensitive) : OColumn(bCaseSensitive)
{
    // While the OColumn constructor runs, its own call to construct() resolves to OColumn's
    // version. This second call is therefore needed to add the property that only index columns
    // have.
    construct();
}

// Fixes what an index column does not supply: the description is empty, and the auto-increment,
// row-version and currency flags are false. Catalog, schema and table name are left to the
// defaults of the OColumn constructor.
OIndexColumn::OIndexColumn(bool bAscending, const rtl::OUString& rName,
                           const rtl::OUString& rTypeName, const rtl::OUString& rDefaultValue,
                           sal_Int32 nIsNullable, sal_Int32 nPrecision, sal_Int32 nScale,
                           sal_Int32 nType, bool bCaseSensitive)
    : OColumn(rName, rTypeName, rDefaultValue, rtl::OUString(), nIsNullable, nPrecision, nScale,
              nType, false, false, false, bCaseSensitive),
      m_IsAscending(bAscending)
{
    construct();
}

void OIndexColumn::construct()
{
    // OColumn's constructor registered the column properties already.
    REGISTER(u"IsAscending", PROPERTY_ID_ISASCENDING, m_IsAscending, bool);
}

orv::Reference<beans::XPropertySet> OIndexColumn::createDataDescriptor()
{
    // The descriptor must be an OIndexColumn as well. In a plain OColumn the property IsAscending
    // would not exist, and copyProperties would skip it without a word.
    orv::Reference<beans::XPropertySet> xDescriptor(new OIndexColumn(isCaseSensitive()));
    copyProperties(this, xDescriptor);
    return xDescriptor;
}

OKeyColumn::OKeyColumn(bool bCaseSensitive) : OColumn(bCaseSensitive)
{
    construct();
}

// Takes the referenced column first and the column's own name second. Both are strings, so the
// compiler will not notice if they are swapped.
OKeyColumn::OKeyColumn(const rtl::OUString& rReferencedColumn, const rtl::OUString& rName,
                       const rtl::OUString& rTypeName, const rtl::OUString& rDefaultValue,
                       sal_Int32 nIsNullable, sal_Int32 nPrecision, sal_Int32 nScale,
                       sal_Int32 nType, bool bCaseSensitive)
    : OColumn(rName, rTypeName, rDefaultValue, rtl::OUString(), nIsNullable, nPrecision, nScale,
              nType, false, false, false, bCaseSensitive),
      m_ReferencedColumn(rReferencedColumn)
{
    construct();
}

// Adds just the one extra property; the column properties are already registered when this runs.
void OKeyColumn::construct()
{
    REGISTER(u"RelatedColumn", PROPERTY_ID_RELATEDCOLUMN, m_ReferencedColumn, rtl::OUString);
}

orv::Reference<beans::XPropertySet> OKeyColumn::createDataDescriptor()
{
    // Creating the same class keeps RelatedColumn, which copyProperties would drop for a plain
    // OColumn.
    orv::Reference<beans::XPropertySet> xDescriptor(new OKeyColumn(isCaseSensitive()));
    copyProperties(this, xDescriptor);
    return xDescriptor;
}

// ---- OIndex

OIndex::OIndex(bool bCaseSensitive) : OIndex_BASE(bCaseSensitive, true)
{
    construct();
}

// The three flags stand next to each other in the order unique, primary key, clustered, followed
// by case sensitivity. All are bool, so a mix-up compiles.
OIndex::OIndex(const rtl::OUString& rName, const rtl::OUString& rCatalog, bool bUnique,
               bool bPrimaryKeyIndex, bool bClustered, bool bCaseSensitive)
    : OIndex_BASE(bCaseSensitive, false), m_Catalog(rCatalog), m_IsUnique(bUnique),
      m_IsPrimaryKeyIndex(bPrimaryKeyIndex), m_IsClustered(bClustered)
{
    m_Name = rName;
    construct();
}

OIndex::~OIndex() = default;

void OIndex::construct()
{
    ODescriptor::construct();
    REGISTER(u"Catalog", PROPERTY_ID_CATALOG, m_Catalog, rtl::OUString);
    REGISTER(u"IsUnique", PROPERTY_ID_ISUNIQUE, m_IsUnique, bool);
    REGISTER(u"IsPrimaryKeyIndex", PROPERTY_ID_ISPRIMARYKEYINDEX, m_IsPrimaryKeyIndex, bool);
    REGISTER(u"IsClustered", PROPERTY_ID_ISCLUSTERED, m_IsClustered, bool);
}

orv::Sequence<rtl::OUString> OIndex::impl_getServiceNames()
{
    return {isNew() ? rtl::OUString(u"com.tav.quor.qdbcx.IndexDescriptor")
                    : rtl::OUString(u"com.tav.quor.qdbcx.Index")};
}

// Installs a new column collection and destroys the one held before, if there was one. The
// collection gets this object as its parent and shares its mutex, and it makes blank index columns
// through the factory.
void OIndex::refreshColumns()
{
    bool bCase = isCaseSensitive();
    m_pColumns = std::make_unique<ODescriptorCollection>(
        *this, bCase, m_aMutex,
        [bCase] { return orv::Reference<beans::XPropertySet>(new OIndexColumn(bCase)); });
}

orv::Reference<container::XNameAccess> OIndex::getColumns()
{
    // The lock covers the test and the creation together, so two threads cannot both find the
    // pointer empty and build a collection each.
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OIndex");
    // A null pointer means not loaded yet. Later calls return the existing collection, and only
    // another refreshColumns() replaces it.
    if (!m_pColumns)
        refreshColumns();
    return m_pColumns.get();
}

orv::Reference<beans::XPropertySet> OIndex::createDataDescriptor()
{
    orv::Reference<beans::XPropertySet> xDescriptor(new OIndex(isCaseSensitive()));
    copyProperties(this, xDescriptor);
    // copyProperties sees properties only, and the columns are no property of the index, so they
    // need this separate step.
    ODescriptor::copySubCollections(this, xDescriptor);
    return xDescriptor;
}

void OIndex::disposing()
{
    // The pointer is null if nobody ever asked for the columns; nothing is created just to be
    // disposed of. The collection goes before the base class part of its parent.
    if (m_pColumns)
        m_pColumns->disposing();
    OIndex_BASE::disposing();
}

// ---- OKey

OKey::OKey(bool bCaseSensitive) : OKey_BASE(bCaseSensitive, true)
{
    construct();
}

// Copies the rules out of rProps one by one, so the key keeps no link to the structure passed in.
OKey::OKey(const rtl::OUString& rName, const KeyProperties& rProps, bool bCaseSensitive)
    : OKey_BASE(bCaseSensitive, false), m_ReferencedTable(rProps.m_ReferencedTable),
      m_Type(rProps.m_Type), m_UpdateRule(rProps.m_UpdateRule), m_DeleteRule(rProps.m_DeleteRule)
{
    m_Name = rName;
    construct();
}

OKey::~OKey() = default;

void OKey::construct()
{
    ODescriptor::construct();
    REGISTER(u"ReferencedTable", PROPERTY_ID_REFERENCEDTABLE, m_ReferencedTable, rtl::OUString);
    // A number here, while a table registers a string under the same name and id.
    REGISTER(u"Type", PROPERTY_ID_TYPE, m_Type, sal_Int32);
    REGISTER(u"UpdateRule", PROPERTY_ID_UPDATERULE, m_UpdateRule, sal_Int32);
    REGISTER(u"DeleteRule", PROPERTY_ID_DELETERULE, m_DeleteRule, sal_Int32);
}

orv::Sequence<rtl::OUString> OKey::impl_getServiceNames()
{
    return {isNew() ? rtl::OUString(u"com.tav.quor.qdbcx.KeyDescriptor")
                    : rtl::OUString(u"com.tav.quor.qdbcx.Key")};
}

void OKey::refreshColumns()
{
    bool bCase = isCaseSensitive();
    // The factory makes OKeyColumn objects, so a new column of a key has RelatedColumn from the
    // start.
    m_pColumns = std::make_unique<ODescriptorCollection>(
        *this, bCase, m_aMutex,
        [bCase] { return orv::Reference<beans::XPropertySet>(new OKeyColumn(bCase)); });
}

// Works like OIndex::getColumns: checked, locked and loaded on first use.
orv::Reference<container::XNameAccess> OKey::getColumns()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OKey");
    if (!m_pColumns)
        refreshColumns();
    return m_pColumns.get();
}

orv::Reference<beans::XPropertySet> OKey::createDataDescriptor()
{
    orv::Reference<beans::XPropertySet> xDescriptor(new OKey(isCaseSensitive()));
    copyProperties(this, xDescriptor);
    // Without this step the descriptor would have the key's rules but not its columns.
    ODescriptor::copySubCollections(this, xDescriptor);
    return xDescriptor;
}

void OKey::disposing()
{
    if (m_pColumns)
        m_pColumns->disposing();
    OKey_BASE::disposing();
}

// ---- OView

OView::OView(bool bCaseSensitive) : ODescriptor(bCaseSensitive, true)
{
    construct();
}

// The case flag comes first here, whereas the column, index and key constructors take it last or
// near the end.
OView::OView(bool bCaseSensitive, const rtl::OUString& rName,
             const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, sal_Int32 nCheckOption,
             const rtl::OUString& rCommand, const rtl::OUString& rSchemaName,
             const rtl::OUString& rCatalogName)
    : ODescriptor(bCaseSensitive, false), m_CatalogName(rCatalogName), m_SchemaName(rSchemaName),
      m_Command(rCommand), m_CheckOption(nCheckOption), m_xMetaData(xMetaData)
{
    m_Name = rName;
    construct();
}

void OView::construct()
{
    // A view has no nested collections, so registering these properties completes the object.
    ODescriptor::construct();
    REGISTER(u"CatalogName", PROPERTY_ID_CATALOGNAME, m_CatalogName, rtl::OUString);
    REGISTER(u"SchemaName", PROPERTY_ID_SCHEMANAME, m_SchemaName, rtl::OUString);
    REGISTER(u"Command", PROPERTY_ID_COMMAND, m_Command, rtl::OUString);
    REGISTER(u"CheckOption", PROPERTY_ID_CHECKOPTION, m_CheckOption, sal_Int32);
}

orv::Sequence<rtl::OUString> OView::impl_getServiceNames()
{
    return {isNew() ? rtl::OUString(u"com.tav.quor.qdbcx.ViewDescriptor")
                    : rtl::OUString(u"com.tav.quor.qdbcx.View")};
}

// ---- OTable

OTable::OTable(OCollection* pTables, bool bCaseSensitive)
    : OTable_BASE(bCaseSensitive, true), m_pTables(pTables)
{
    construct();
}

// pTables is stored as a plain pointer and is not owned. It may be null, in which case rename()
// changes only the table's own name.
OTable::OTable(OCollection* pTables, bool bCaseSensitive, const rtl::OUString& rName,
               const rtl::OUString& rType, const rtl::OUString& rDescription,
               const rtl::OUString& rSchemaName, const rtl::OUString& rCatalogName)
    : OTable_BASE(bCaseSensitive, false), m_CatalogName(rCatalogName), m_SchemaName(rSchemaName),
      m_Description(rDescription), m_Type(rType), m_pTables(pTables)
{
    m_Name = rName;
    construct();
}

OTable::~OTable() = default;

void OTable::construct()
{
    ODescriptor::construct();
    REGISTER(u"CatalogName", PROPERTY_ID_CATALOGNAME, m_CatalogName, rtl::OUString);
    REGISTER(u"SchemaName", PROPERTY_ID_SCHEMANAME, m_SchemaName, rtl::OUString);
    REGISTER(u"Description", PROPERTY_ID_DESCRIPTION, m_Description, rtl::OUString);
    // The table type is text, unlike the numeric Type of columns and keys.
    REGISTER(u"Type", PROPERTY_ID_TYPE, m_Type, rtl::OUString);
}

orv::Sequence<rtl::OUString> OTable::impl_getServiceNames()
{
    return {isNew() ? rtl::OUString(u"com.tav.quor.qdbcx.TableDescriptor")
                    : rtl::OUString(u"com.tav.quor.qdbcx.Table")};
}

// Gives the table a collection whose factory makes plain OColumn objects and passes it no names.
// The three refresh functions differ only in the member they set and the type they create.
void OTable::refreshColumns()
{
    bool bCase = isCaseSensitive();
    m_pColumns = std::make_unique<ODescriptorCollection>(
        *this, bCase, m_aMutex,
        [bCase] { return orv::Reference<beans::XPropertySet>(new OColumn(bCase)); });
}

void OTable::refreshKeys()
{
    bool bCase = isCaseSensitive();
    // Each OKey made by this factory has a column collection of its own, which it builds only when
    // asked.
    m_pKeys = std::make_unique<ODescriptorCollection>(
        *this, bCase, m_aMutex,
        [bCase] { return orv::Reference<beans::XPropertySet>(new OKey(bCase)); });
}

void OTable::refreshIndexes()
{
    bool bCase = isCaseSensitive();
    // As with keys, creating an OIndex does not yet create its columns.
    m_pIndexes = std::make_unique<ODescriptorCollection>(
        *this, bCase, m_aMutex,
        [bCase] { return orv::Reference<beans::XPropertySet>(new OIndex(bCase)); });
}

orv::Reference<qdbc::XDatabaseMetaData> OTable::getMetaData() const
{
    // This class has no connection to ask, so the reference is empty and callers must test it
    // before use.
    return {};
}

orv::Reference<container::XNameAccess> OTable::getColumns()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OTable");
    if (!m_pColumns)
        refreshColumns();
    return m_pColumns.get();
}

// Keys are handed out by position, while columns and indexes are handed out by name; the
// collection class is the same in all three cases.
orv::Reference<container::XIndexAccess> OTable::getKeys()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OTable");
    // Each collection is loaded separately, so asking for the keys does not load columns or
    // indexes.
    if (!m_pKeys)
        refreshKeys();
    return m_pKeys.get();
}

orv::Reference<container::XNameAccess> OTable::getIndexes()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OTable");
    if (!m_pIndexes)
        refreshIndexes();
    return m_pIndexes.get();
}

// Changes the name held by the collection and by this object, in that order. It issues no SQL
// itself.
void OTable::rename(const rtl::OUString& rNewName)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OTable");
    // The collection is asked first because it can refuse. If it returns false, the exception
    // leaves m_Name as it was, so object and collection still agree.
    if (m_pTables && !m_pTables->renameObject(m_Name, rNewName))
    {
        container::ElementExistException aError;
        aError.Message = rtl::OUString(u"A table named \"") + rNewName + u"\" already exists.";
        aError.Context = static_cast<qdbcxapi::XRename*>(this);
        throw aError;
    }
    m_Name = rNewName;
}

// Always throws in this class. A table type that can alter columns has to override it, and
// alterColumnByIndex then works through that override.
void OTable::alterColumnByName(const rtl::OUString&, const orv::Reference<beans::XPropertySet>&)
{
    throwFeatureNotImplementedException("XAlterTable::alterColumnByName",
                                        static_cast<qdbcxapi::XRename*>(this));
}

// Translates a position into a column name and leaves the work to alterColumnByName.
void OTable::alterColumnByIndex(sal_Int32 nIndex,
                                const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    rtl::OUString aName;
    {
        // The inner block ends the lock before alterColumnByName is called, so this function does
        // not hold the mutex during the change itself. Only the copied name is carried out of the
        // block.
        osl::MutexGuard aGuard(m_aMutex);
        checkDisposed("OTable");
        if (!m_pColumns)
            refreshColumns();
        std::vector<rtl::OUString> aNames = m_pColumns->getNames();
        // The index counts from 0, unlike result set columns. With three columns 0 to 2 are valid,
        // and with none every index is rejected. The sign is tested first, as the conversion below
        // would turn -1 into a huge number.
        if (nIndex < 0 || nIndex >= sal_Int32(aNames.size()))
        {
            lang::IndexOutOfBoundsException aError;
            aError.Message = rtl::OUString(u"The column index is out of range.");
            aError.Context = static_cast<qdbcxapi::XRename*>(this);
            throw aError;
        }
        aName = aNames[std::size_t(nIndex)];
    }
    alterColumnByName(aName, xDescriptor);
}

orv::Reference<beans::XPropertySet> OTable::createDataDescriptor()
{
    // The descriptor gets the same collection pointer as this table but is marked as new, so it
    // reports the TableDescriptor service.
    orv::Reference<beans::XPropertySet> xDescriptor(new OTable(m_pTables, isCaseSensitive()));
    copyProperties(this, xDescriptor);
    ODescriptor::copySubCollections(this, xDescriptor);
    return xDescriptor;
}

void OTable::disposing()
{
    {
        // The lock covers the nested collections and the pointer only; it is released before the
        // base class is called below.
        osl::MutexGuard aGuard(m_aMutex);
        if (m_pColumns)
            m_pColumns->disposing();
        if (m_pKeys)
            m_pKeys->disposing();
        if (m_pIndexes)
            m_pIndexes->disposing();
        // The collection is not owned, so the pointer is only forgotten, not deleted.
        m_pTables = nullptr;
    }
    OTable_BASE::disposing();
}

// ---- OUser, OGroup

OUser::OUser(bool bCaseSensitive) : OUser_BASE(bCaseSensitive, true)
{
    construct();
}

OUser::OUser(const rtl::OUString& rName, bool bCaseSensitive) : OUser_BASE(bCaseSensitive, false)
{
    m_Name = rName;
    construct();
}

OUser::~OUser() = default;

orv::Sequence<rtl::OUString> OUser::impl_getServiceNames()
{
    return {isNew() ? rtl::OUString(u"com.tav.quor.qdbcx.UserDescriptor")
                    : rtl::OUString(u"com.tav.quor.qdbcx.User")};
}

void OUser::refreshGroups()
{
    // Users and groups refer to each other, yet this does not recurse: a new OGroup creates its
    // user collection only when getUsers() is called.
    bool bCase = isCaseSensitive();
    m_pGroups = std::make_unique<ODescriptorCollection>(
        *this, bCase, m_aMutex,
        [bCase] { return orv::Reference<beans::XPropertySet>(new OGroup(bCase)); });
}

orv::Reference<container::XNameAccess> OUser::getGroups()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OUser");
    if (!m_pGroups)
        refreshGroups();
    return m_pGroups.get();
}

void OUser::changePassword(const rtl::OUString&, const rtl::OUString&)
{
    // Password and privilege calls are refused here with the name of the interface method in the
    // error. A user type that supports them must override them, or callers get this exception.
    throwFeatureNotImplementedException("XUser::changePassword",
                                        static_cast<qdbcxapi::XUser*>(this));
}
sal_Int32 OUser::getPrivileges(const rtl::OUString&, sal_Int32)
{
    throwFeatureNotImplementedException("XAuthorizable::getPrivileges",
                                        static_cast<qdbcxapi::XUser*>(this));
}
sal_Int32 OUser::getGrantablePrivileges(const rtl::OUString&, sal_Int32)
{
    throwFeatureNotImplementedException("XAuthorizable::getGrantablePrivileges",
                                        static_cast<qdbcxapi::XUser*>(this));
}
void OUser::grantPrivileges(const rtl::OUString&, sal_Int32, sal_Int32)
{
    throwFeatureNotImplementedException("XAuthorizable::grantPrivileges",
                                        static_cast<qdbcxapi::XUser*>(this));
}
void OUser::revokePrivileges(const rtl::OUString&, sal_Int32, sal_Int32)
{
    throwFeatureNotImplementedException("XAuthorizable::revokePrivileges",
                                        static_cast<qdbcxapi::XUser*>(this));
}

void OUser::disposing()
{
    // Only the collection held here is disposed of, and only if getGroups() or a refresh has
    // created it.
    if (m_pGroups)
        m_pGroups->disposing();
    OUser_BASE::disposing();
}

OGroup::OGroup(bool bCaseSensitive) : OGroup_BASE(bCaseSensitive, true)
{
    construct();
}

// For a group that exists already; the constructor with the flag alone makes a descriptor instead.
OGroup::OGroup(const rtl::OUString& rName, bool bCaseSensitive) : OGroup_BASE(bCaseSensitive, false)
{
    m_Name = rName;
    construct();
}

OGroup::~OGroup() = default;

orv::Sequence<rtl::OUString> OGroup::impl_getServiceNames()
{
    return {isNew() ? rtl::OUString(u"com.tav.quor.qdbcx.GroupDescriptor")
                    : rtl::OUString(u"com.tav.quor.qdbcx.Group")};
}

void OGroup::refreshUsers()
{
    bool bCase = isCaseSensitive();
    // The counterpart of OUser::refreshGroups, with a factory that makes blank users.
    m_pUsers = std::make_unique<ODescriptorCollection>(
        *this, bCase, m_aMutex,
        [bCase] { return orv::Reference<beans::XPropertySet>(new OUser(bCase)); });
}

orv::Reference<container::XNameAccess> OGroup::getUsers()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OGroup");
    if (!m_pUsers)
        refreshUsers();
    return m_pUsers.get();
}

sal_Int32 OGroup::getPrivileges(const rtl::OUString&, sal_Int32)
{
    // A group refuses the four privilege calls just as a user does; the cast names XAuthorizable
    // as the interface the error comes from.
    throwFeatureNotImplementedException("XAuthorizable::getPrivileges",
                                        static_cast<qdbcxapi::XAuthorizable*>(this));
}
sal_Int32 OGroup::getGrantablePrivileges(const rtl::OUString&, sal_Int32)
{
    throwFeatureNotImplementedException("XAuthorizable::getGrantablePrivileges",
                                        static_cast<qdbcxapi::XAuthorizable*>(this));
}
void OGroup::grantPrivileges(const rtl::OUString&, sal_Int32, sal_Int32)
{
    throwFeatureNotImplementedException("XAuthorizable::grantPrivileges",
                                        static_cast<qdbcxapi::XAuthorizable*>(this));
}
void OGroup::revokePrivileges(const rtl::OUString&, sal_Int32, sal_Int32)
{
    throwFeatureNotImplementedException("XAuthorizable::revokePrivileges",
                                        static_cast<qdbcxapi::XAuthorizable*>(this));
}

void OGroup::disposing()
{
    if (m_pUsers)
        m_pUsers->disposing();
    OGroup_BASE::disposing();
}

// ---- OCatalog

OCatalog::OCatalog(const orv::Reference<qdbc::XConnection>& xConnection) : OCatalog_BASE(m_aMutex)
{
    // A null connection is accepted and leaves the metadata reference empty, so code that uses
    // m_xMetaData has to allow for that.
    if (xConnection.is())
        m_xMetaData = xConnection->getMetaData();
}

OCatalog::~OCatalog() = default;

void OCatalog::disposing()
{
    // The four collections go first, then the metadata, and the base class last. Each pointer is
    // tested because a collection exists only once it has been asked for.
    osl::MutexGuard aGuard(m_aMutex);
    if (m_pTables)
        m_pTables->disposing();
    if (m_pViews)
        m_pViews->disposing();
    if (m_pUsers)
        m_pUsers->disposing();
    if (m_pGroups)
        m_pGroups->disposing();
    m_xMetaData.clear();
    OCatalog_BASE::disposing();
}

orv::Reference<container::XNameAccess> OCatalog::getTables()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OCatalog");
    // refreshTables() is expected to set m_pTables; if it leaves it null, the caller gets an empty
    // reference and the next call tries again. Views, users and groups follow the same pattern.
    if (!m_pTables)
        refreshTables();
    return m_pTables.get();
}

orv::Reference<container::XNameAccess> OCatalog::getViews()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OCatalog");
    if (!m_pViews)
        refreshViews();
    return m_pViews.get();
}

orv::Reference<container::XNameAccess> OCatalog::getUsers()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OCatalog");
    if (!m_pUsers)
        refreshUsers();
    return m_pUsers.get();
}

orv::Reference<container::XNameAccess> OCatalog::getGroups()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OCatalog");
    if (!m_pGroups)
        refreshGroups();
    return m_pGroups.get();
}

rtl::OUString OCatalog::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbcx.OCatalog");
}

bool OCatalog::supportsService(const rtl::OUString& ServiceName)
{
    // The answer is taken from getSupportedServiceNames(), so a new service name has to be added
    // only there.
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> OCatalog::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbcx.DatabaseDefinition")};
}

// Appends one composed name per remaining row. Names already in rNames are kept, so a caller that
// wants a fresh list must clear it first.
void OCatalog::fillNames(const orv::Reference<qdbc::XResultSet>& xResult,
                         std::vector<rtl::OUString>& rNames)
{
    if (!xResult.is())
        return;
    // The cursor and the values are two interfaces of the same object, so moving xResult also
    // changes what xRow reads.
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    // A missing result set or row interface leaves the list as it is and raises no error.
    if (!xRow.is())
        return;
    // next() comes before the first read because a new result set stands before its first row.
    while (xResult->next())
        rNames.push_back(buildName(xRow));
}

// Joins catalog, schema and table from columns 1 to 3 with dots and leaves out empty parts. A null
// catalog, schema "sales" and table "orders" give "sales.orders".
rtl::OUString OCatalog::buildName(const orv::Reference<qdbc::XRow>& xRow)
{
    rtl::OUString aCatalog = xRow->getString(1);
    // wasNull() refers to the latest getString call, so it must be asked before the next column is
    // read.
    if (xRow->wasNull())
        aCatalog = rtl::OUString();
    rtl::OUString aSchema = xRow->getString(2);
    if (xRow->wasNull())
        aSchema = rtl::OUString();
    rtl::OUString aTable = xRow->getString(3);
    rtl::OUString aName;
    for (const rtl::OUString* p : {&aCatalog, &aSchema, &aTable})
    {
        // Skipping empty parts here and adding a dot only when something precedes it means there
        // is no leading, trailing or doubled separator: catalog "db", no schema and table "orders"
        // give "db.orders".
        if (p->isEmpty())
            continue;
        if (!aName.isEmpty())
            aName += u".";
        aName += *p;
    }
    return aName;
}

#undef REGISTER

} // namespace connectivity::qdbcx
