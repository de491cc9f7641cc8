// The ADO driver's catalog: tables and views read from the connection's metadata (the
// provider's schema rowsets) and changed with data definition statements over the connection;
// a table's columns, keys and indexes from the provider's ADOX table, keys and indexes added
// and dropped through it; users and groups from the provider's ADOX catalog.
#include <ado/adodrv.hxx>

#include <enginecatalog/enginecatalog.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/ddlstatements.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>

#include <map>

namespace connectivity::ado
{

namespace
{

namespace KeyType = com::tav::quor::qdbcx::KeyType;
using connectivity::qdbcx::ObjectType;

rtl::OUString adoxText(BSTR b)
{
    return b ? rtl::OUString(b, sal_Int32(SysStringLen(b))) : rtl::OUString();
}

CComBSTR adoxBstr(const rtl::OUString& r)
{
    return CComBSTR(std::u16string(r.getStr(), std::size_t(r.getLength())));
}

// An optional argument left out, as ADO's callers pass it.
CComVariant missingArgument()
{
    CComVariant a;
    a.vt = VT_ERROR;
    a.scode = DISP_E_PARAMNOTFOUND;
    return a;
}

CComPtr<_ADOCatalog> adoxCatalog(_ADOConnection* pAdo)
{
    CComPtr<_ADOCatalog> pCatalog;
    if (!pAdo ||
        FAILED(CoCreateInstance(CLSID_CADOCatalog, nullptr, CLSCTX_INPROC_SERVER, IID_ADOCatalog,
                                reinterpret_cast<void**>(&pCatalog))) ||
        FAILED(pCatalog->putref_ActiveConnection(pAdo)))
        return CComPtr<_ADOCatalog>();
    return pCatalog;
}

// The provider's ADOX table of that name; none when the provider cannot tell (no such table,
// or several of that name in different schemas).
CComPtr<_ADOTable> adoxTable(_ADOConnection* pAdo, const rtl::OUString& rTable)
{
    CComPtr<_ADOCatalog> pCatalog = adoxCatalog(pAdo);
    CComPtr<ADOTables> pTables;
    if (!pCatalog || FAILED(pCatalog->get_Tables(&pTables)))
        return CComPtr<_ADOTable>();
    LONG nTables = 0;
    pTables->get_Count(&nTables);
    CComPtr<_ADOTable> pFound;
    for (LONG i = 0; i < nTables; ++i)
    {
        CComPtr<_ADOTable> pTable;
        CComBSTR aName;
        if (FAILED(pTables->get_Item(CComVariant(i), &pTable)) || FAILED(pTable->get_Name(&aName)))
            return CComPtr<_ADOTable>();
        if (adoxText(aName) != rTable)
            continue;
        if (pFound)
            return CComPtr<_ADOTable>();
        pFound = pTable;
    }
    return pFound;
}

// The names of an ADOX collection's items, in its order.
template <class TCollection, class TItem> std::vector<rtl::OUString> adoxNames(TCollection* p)
{
    std::vector<rtl::OUString> aNames;
    LONG n = 0;
    if (!p || FAILED(p->get_Count(&n)))
        return aNames;
    for (LONG i = 0; i < n; ++i)
    {
        CComPtr<TItem> pItem;
        CComBSTR aName;
        if (SUCCEEDED(p->get_Item(CComVariant(i), &pItem)) && pItem &&
            SUCCEEDED(pItem->get_Name(&aName)))
            aNames.push_back(adoxText(aName));
    }
    return aNames;
}

// The error of a failed ADOX call: the provider's errors, else a message of our own.
[[noreturn]] void throwAdoxFailure(_ADOConnection* pAdo, const char16_t* pWhat,
                                   const orv::Reference<orv::XInterface>& xContext)
{
    throwAdoErrors(pAdo, xContext);
    dbtools::throwGenericSQLException(rtl::OUString(pWhat), xContext);
}

template <class T> T propertyOf(const orv::Reference<beans::XPropertySet>& x, sal_Int32 nId)
{
    T aValue{};
    x->getPropertyValue(dbtools::OPropertyMap::getNameByIndex(nId)) >>= aValue;
    return aValue;
}

// The columns of an existing key or index: the table's columns of those names, with the
// related column (keys) or the sort order (indexes) the provider gives.
class AElementColumns : public connectivity::qdbcx::OCollection
{
public:
    struct Extra
    {
        rtl::OUString aRelated;
        bool bAscending = true;
    };
    AElementColumns(cppo::OWeakObject& rParent, bool bCase, osl::Mutex& rMutex,
                    const std::vector<rtl::OUString>& rNames, OTableHelper* pTable, bool bKey,
                    std::map<rtl::OUString, Extra> aExtra)
        : OCollection(rParent, bCase, rMutex, rNames), m_pTable(pTable), m_bKey(bKey),
          m_aExtra(std::move(aExtra))
    {
    }

protected:
    void impl_refresh() override {}
    ObjectType createObject(const rtl::OUString& rName) override
    {
        orv::Reference<beans::XPropertySet> xColumn;
        orv::Reference<container::XNameAccess> xColumns = m_pTable->getColumns();
        if (xColumns.is() && xColumns->hasByName(rName))
            xColumns->getByName(rName) >>= xColumn;
        rtl::OUString aTypeName, aDefault;
        sal_Int32 nNullable = 1, nPrecision = 0, nScale = 0, nType = 0;
        if (xColumn.is())
        {
            aTypeName = propertyOf<rtl::OUString>(xColumn, dbtools::PROPERTY_ID_TYPENAME);
            aDefault = propertyOf<rtl::OUString>(xColumn, dbtools::PROPERTY_ID_DEFAULTVALUE);
            nNullable = propertyOf<sal_Int32>(xColumn, dbtools::PROPERTY_ID_ISNULLABLE);
            nPrecision = propertyOf<sal_Int32>(xColumn, dbtools::PROPERTY_ID_PRECISION);
            nScale = propertyOf<sal_Int32>(xColumn, dbtools::PROPERTY_ID_SCALE);
            nType = propertyOf<sal_Int32>(xColumn, dbtools::PROPERTY_ID_TYPE);
        }
        const Extra aExtra = m_aExtra.count(rName) ? m_aExtra.at(rName) : Extra();
        if (m_bKey)
            return new connectivity::qdbcx::OKeyColumn(aExtra.aRelated, rName, aTypeName, aDefault,
                                                       nNullable, nPrecision, nScale, nType,
                                                       isCaseSensitive());
        return new connectivity::qdbcx::OIndexColumn(aExtra.bAscending, rName, aTypeName, aDefault,
                                                     nNullable, nPrecision, nScale, nType,
                                                     isCaseSensitive());
    }

private:
    OTableHelper* m_pTable;
    bool m_bKey;
    std::map<rtl::OUString, Extra> m_aExtra;
};

// The columns of an ADOX key or index with what each adds.
template <class TItem>
std::map<rtl::OUString, AElementColumns::Extra> elementColumns(TItem* pItem,
                                                               std::vector<rtl::OUString>& rNames)
{
    std::map<rtl::OUString, AElementColumns::Extra> aExtra;
    CComPtr<ADOColumns> pColumns;
    LONG n = 0;
    if (FAILED(pItem->get_Columns(&pColumns)) || !pColumns || FAILED(pColumns->get_Count(&n)))
        return aExtra;
    for (LONG i = 0; i < n; ++i)
    {
        CComPtr<_ADOColumn> pColumn;
        CComBSTR aName, aRelated;
        SortOrderEnum eOrder = adSortAscending;
        if (FAILED(pColumns->get_Item(CComVariant(i), &pColumn)) ||
            FAILED(pColumn->get_Name(&aName)))
            continue;
        pColumn->get_RelatedColumn(&aRelated);
        pColumn->get_SortOrder(&eOrder);
        rNames.push_back(adoxText(aName));
        aExtra[rNames.back()] = {adoxText(aRelated), eOrder != adSortDescending};
    }
    return aExtra;
}

// A key of a table, read from its ADOX key (or a descriptor for a new one).
class AKey : public connectivity::qdbcx::OKey
{
public:
    explicit AKey(bool bCase) : OKey(bCase) {}
    AKey(OTableHelper* pTable, _ADOKey* pKey, bool bCase) : OKey(bCase), m_pTable(pTable)
    {
        CComBSTR aName, aRelated;
        KeyTypeEnum eType = adKeyPrimary;
        RuleEnum eUpdate = adRINone, eDelete = adRINone;
        pKey->get_Name(&aName);
        pKey->get_Type(&eType);
        pKey->get_RelatedTable(&aRelated);
        pKey->get_UpdateRule(&eUpdate);
        pKey->get_DeleteRule(&eDelete);
        m_Name = adoxText(aName);
        m_Type = KeyTypeFromAdo(eType);
        m_ReferencedTable = adoxText(aRelated);
        m_UpdateRule = KeyRuleFromAdo(eUpdate);
        m_DeleteRule = KeyRuleFromAdo(eDelete);
        m_aExtra = elementColumns(pKey, m_aColumnNames);
        setNew(false);
    }
    void refreshColumns() override
    {
        if (!m_pTable)
        {
            OKey::refreshColumns();
            return;
        }
        m_pColumns = std::make_unique<AElementColumns>(*this, isCaseSensitive(), m_aMutex,
                                                       m_aColumnNames, m_pTable, true, m_aExtra);
    }

private:
    OTableHelper* m_pTable = nullptr;
    std::vector<rtl::OUString> m_aColumnNames;
    std::map<rtl::OUString, AElementColumns::Extra> m_aExtra;
};

class AIndex : public connectivity::qdbcx::OIndex
{
public:
    explicit AIndex(bool bCase) : OIndex(bCase) {}
    AIndex(OTableHelper* pTable, _ADOIndex* pIndex, bool bCase) : OIndex(bCase), m_pTable(pTable)
    {
        CComBSTR aName;
        VARIANT_BOOL bUnique = VARIANT_FALSE, bPrimary = VARIANT_FALSE, bClustered = VARIANT_FALSE;
        pIndex->get_Name(&aName);
        pIndex->get_Unique(&bUnique);
        pIndex->get_PrimaryKey(&bPrimary);
        pIndex->get_Clustered(&bClustered);
        m_Name = adoxText(aName);
        m_IsUnique = bUnique != VARIANT_FALSE;
        m_IsPrimaryKeyIndex = bPrimary != VARIANT_FALSE;
        m_IsClustered = bClustered != VARIANT_FALSE;
        m_aExtra = elementColumns(pIndex, m_aColumnNames);
        setNew(false);
    }
    void refreshColumns() override
    {
        if (!m_pTable)
        {
            OIndex::refreshColumns();
            return;
        }
        m_pColumns = std::make_unique<AElementColumns>(*this, isCaseSensitive(), m_aMutex,
                                                       m_aColumnNames, m_pTable, false, m_aExtra);
    }

private:
    OTableHelper* m_pTable = nullptr;
    std::vector<rtl::OUString> m_aColumnNames;
    std::map<rtl::OUString, AElementColumns::Extra> m_aExtra;
};

// The columns of a descriptor: their names and one string property each.
std::vector<std::pair<rtl::OUString, orv::Reference<beans::XPropertySet>>>
descriptorColumns(const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    std::vector<std::pair<rtl::OUString, orv::Reference<beans::XPropertySet>>> aColumns;
    orv::Reference<qdbcx::XColumnsSupplier> xSupplier(xDescriptor, orv::QUERY);
    orv::Reference<container::XIndexAccess> xColumns(
        xSupplier.is() ? xSupplier->getColumns() : nullptr, orv::QUERY);
    for (sal_Int32 i = 0; xColumns.is() && i < xColumns->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xColumn;
        xColumns->getByIndex(i) >>= xColumn;
        if (xColumn.is())
            aColumns.emplace_back(propertyOf<rtl::OUString>(xColumn, dbtools::PROPERTY_ID_NAME),
                                  xColumn);
    }
    return aColumns;
}

// The keys or indexes of a table over its ADOX collection.
template <class TCollection, class TItem> class AElements : public connectivity::qdbcx::OCollection
{
public:
    AElements(OTableHelper& rTable, OConnection* pConnection, CComPtr<TCollection> pAdox,
              const std::vector<rtl::OUString>& rNames)
        : OCollection(rTable, rTable.isCaseSensitive(), rTable.getTableMutex(), rNames),
          m_rTable(rTable), m_pConnection(pConnection), m_pAdox(std::move(pAdox))
    {
    }

protected:
    void impl_refresh() override
    {
        m_pAdox->Refresh();
        reFill(adoxNames<TCollection, TItem>(m_pAdox.p()));
    }
    CComPtr<TItem> item(const rtl::OUString& rName)
    {
        CComPtr<TItem> p;
        if (FAILED(m_pAdox->get_Item(CComVariant(adoxBstr(rName)), &p)))
        {
            // A name the provider no longer knows: its error is no caller's.
            CComPtr<ADOErrors> pErrors;
            if (SUCCEEDED(adoConnection()->get_Errors(&pErrors)))
                pErrors->Clear();
        }
        return p;
    }
    void dropObject(sal_Int32, const rtl::OUString& rName) override
    {
        if (FAILED(m_pAdox->Delete(CComVariant(adoxBstr(rName)))))
            throwAdoxFailure(adoConnection(), u"The element could not be dropped.", self());
    }
    _ADOConnection* adoConnection() const { return m_pConnection->getConnection(); }

    OTableHelper& m_rTable;
    OConnection* m_pConnection;
    CComPtr<TCollection> m_pAdox;
    rtl::OUString m_aWhyNone;
};

class AKeys : public AElements<ADOKeys, _ADOKey>
{
public:
    using AElements::AElements;

protected:
    ObjectType createObject(const rtl::OUString& rName) override
    {
        CComPtr<_ADOKey> p = item(rName);
        if (!p)
            return new AKey(isCaseSensitive());
        return new AKey(&m_rTable, p, isCaseSensitive());
    }
    orv::Reference<beans::XPropertySet> createDescriptor() override
    {
        return new AKey(isCaseSensitive());
    }
    ObjectType appendObject(const rtl::OUString&,
                            const orv::Reference<beans::XPropertySet>& xDescriptor) override;
};

ObjectType AKeys::appendObject(const rtl::OUString&,
                               const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    if (!dynamic_cast<AKey*>(xDescriptor.get()))
        dbtools::throwGenericSQLException(u"The key was not made by this driver.", self());
    CComPtr<_ADOKey> pKey;
    if (FAILED(CoCreateInstance(CLSID_CADOKey, nullptr, CLSCTX_INPROC_SERVER, IID_ADOKey,
                                reinterpret_cast<void**>(&pKey))))
        dbtools::throwGenericSQLException(u"The provider makes no key objects.", self());
    const KeyTypeEnum eType =
        KeyTypeEnum(KeyTypeToAdo(propertyOf<sal_Int32>(xDescriptor, dbtools::PROPERTY_ID_TYPE)));
    // A key without a name is named by the server: one name for every table's key would clash
    // where key names are the schema's.
    pKey->put_Name(adoxBstr(propertyOf<rtl::OUString>(xDescriptor, dbtools::PROPERTY_ID_NAME)));
    pKey->put_Type(eType);
    pKey->put_RelatedTable(
        adoxBstr(propertyOf<rtl::OUString>(xDescriptor, dbtools::PROPERTY_ID_REFERENCEDTABLE)));
    pKey->put_UpdateRule(RuleEnum(
        KeyRuleToAdo(propertyOf<sal_Int32>(xDescriptor, dbtools::PROPERTY_ID_UPDATERULE))));
    pKey->put_DeleteRule(RuleEnum(
        KeyRuleToAdo(propertyOf<sal_Int32>(xDescriptor, dbtools::PROPERTY_ID_DELETERULE))));
    CComPtr<ADOColumns> pColumns;
    pKey->get_Columns(&pColumns);
    for (const auto& [rName, xColumn] : descriptorColumns(xDescriptor))
    {
        CComPtr<_ADOColumn> pColumn;
        if (FAILED(pColumns->Append(CComVariant(adoxBstr(rName)), adVarWChar, 0)) ||
            FAILED(pColumns->get_Item(CComVariant(adoxBstr(rName)), &pColumn)))
            throwAdoxFailure(adoConnection(), u"The key's columns could not be set.", self());
        pColumn->put_RelatedColumn(
            adoxBstr(propertyOf<rtl::OUString>(xColumn, dbtools::PROPERTY_ID_RELATEDCOLUMN)));
    }
    CComVariant aKey(static_cast<IDispatch*>(pKey.p()));
    if (FAILED(m_pAdox->Append(aKey, eType, missingArgument(), CComBSTR(u""), CComBSTR(u""))))
        throwAdoxFailure(adoConnection(), u"The key could not be added.", self());
    return new AKey(&m_rTable, pKey, isCaseSensitive());
}

class AIndexes : public AElements<ADOIndexes, _ADOIndex>
{
public:
    using AElements::AElements;

protected:
    ObjectType createObject(const rtl::OUString& rName) override
    {
        CComPtr<_ADOIndex> p = item(rName);
        if (!p)
            return new AIndex(isCaseSensitive());
        return new AIndex(&m_rTable, p, isCaseSensitive());
    }
    orv::Reference<beans::XPropertySet> createDescriptor() override
    {
        return new AIndex(isCaseSensitive());
    }
    ObjectType appendObject(const rtl::OUString& rName,
                            const orv::Reference<beans::XPropertySet>& xDescriptor) override;
};

ObjectType AIndexes::appendObject(const rtl::OUString& rName,
                                  const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    if (!dynamic_cast<AIndex*>(xDescriptor.get()))
        dbtools::throwGenericSQLException(u"The index was not made by this driver.", self());
    CComPtr<_ADOIndex> pIndex;
    if (FAILED(CoCreateInstance(CLSID_CADOIndex, nullptr, CLSCTX_INPROC_SERVER, IID_ADOIndex,
                                reinterpret_cast<void**>(&pIndex))))
        dbtools::throwGenericSQLException(u"The provider makes no index objects.", self());
    pIndex->put_Name(adoxBstr(rName));
    auto flag = [&](sal_Int32 nId)
    { return propertyOf<bool>(xDescriptor, nId) ? VARIANT_TRUE : VARIANT_FALSE; };
    pIndex->put_Unique(flag(dbtools::PROPERTY_ID_ISUNIQUE));
    pIndex->put_PrimaryKey(flag(dbtools::PROPERTY_ID_ISPRIMARYKEYINDEX));
    pIndex->put_Clustered(flag(dbtools::PROPERTY_ID_ISCLUSTERED));
    CComPtr<ADOColumns> pColumns;
    pIndex->get_Columns(&pColumns);
    for (const auto& [rColumnName, xColumn] : descriptorColumns(xDescriptor))
    {
        CComPtr<_ADOColumn> pColumn;
        if (FAILED(pColumns->Append(CComVariant(adoxBstr(rColumnName)), adVarWChar, 0)) ||
            FAILED(pColumns->get_Item(CComVariant(adoxBstr(rColumnName)), &pColumn)))
            throwAdoxFailure(adoConnection(), u"The index's columns could not be set.", self());
        pColumn->put_SortOrder(propertyOf<bool>(xColumn, dbtools::PROPERTY_ID_ISASCENDING)
                                   ? adSortAscending
                                   : adSortDescending);
    }
    CComVariant aIndex(static_cast<IDispatch*>(pIndex.p()));
    if (FAILED(m_pAdox->Append(CComVariant(adoxBstr(rName)), aIndex)))
        throwAdoxFailure(adoConnection(), u"The index could not be added.", self());
    return new AIndex(&m_rTable, pIndex, isCaseSensitive());
}

class ATable : public OTableHelper
{
public:
    using OTableHelper::OTableHelper;

    void refreshColumns() override
    {
        CComPtr<_ADOTable> pTable = adoxTableOfThis();
        CComPtr<ADOColumns> pColumns;
        // A descriptor, or a table the provider's catalog cannot tell, reads the metadata.
        if (!pTable || FAILED(pTable->get_Columns(&pColumns)))
        {
            OTableHelper::refreshColumns();
            return;
        }
        std::vector<rtl::OUString> aNames = adoxNames<ADOColumns, _ADOColumn>(pColumns.p());
        if (m_pColumns)
            m_pColumns->reFill(aNames);
        else
            m_pColumns = newColumnsCollection(aNames);
    }
    void refreshKeys() override
    {
        CComPtr<_ADOTable> pTable = adoxTableOfThis();
        CComPtr<ADOKeys> pKeys;
        if (!pTable || FAILED(pTable->get_Keys(&pKeys)))
        {
            clearErrors();
            OTableHelper::refreshKeys();
            return;
        }
        // A collection handed out already is refilled: callers may hold it.
        std::vector<rtl::OUString> aNames = adoxNames<ADOKeys, _ADOKey>(pKeys.p());
        if (dynamic_cast<AKeys*>(m_pKeys.get()))
            m_pKeys->reFill(aNames);
        else
            m_pKeys = std::make_unique<AKeys>(*this, connection(), pKeys, aNames);
    }
    void refreshIndexes() override
    {
        CComPtr<_ADOTable> pTable = adoxTableOfThis();
        CComPtr<ADOIndexes> pIndexes;
        if (!pTable || FAILED(pTable->get_Indexes(&pIndexes)))
        {
            clearErrors();
            OTableHelper::refreshIndexes();
            return;
        }
        std::vector<rtl::OUString> aNames = adoxNames<ADOIndexes, _ADOIndex>(pIndexes.p());
        if (dynamic_cast<AIndexes*>(m_pIndexes.get()))
            m_pIndexes->reFill(aNames);
        else
            m_pIndexes = std::make_unique<AIndexes>(*this, connection(), pIndexes, aNames);
    }

    // "ALTER TABLE old RENAME TO new", which SQLite, PostgreSQL and MariaDB all take. The new
    // name is written unqualified (SQLite and PostgreSQL take no other), so the table stays in
    // its catalog and schema.
    void rename(const rtl::OUString& rNewName) override
    {
        if (isNew())
            return OTableHelper::rename(rNewName);
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = getMetaData();
        rtl::OUString aCatalog, aSchema, aTable;
        dbtools::qualifiedNameComponents(xMeta, rNewName, aCatalog, aSchema, aTable,
                                         dbtools::EComposeRule::eInDataManipulation);
        if ((!aSchema.isEmpty() && !namesEqual(aSchema, m_SchemaName)) ||
            (!aCatalog.isEmpty() && !namesEqual(aCatalog, m_CatalogName)))
            dbtools::throwSQLException(u"A table keeps its catalog and schema when renamed.",
                                       u"HYC00", self());
        auto entry = [&](const rtl::OUString& rName)
        {
            return dbtools::composeTableName(xMeta, m_CatalogName, m_SchemaName, rName, false,
                                             dbtools::EComposeRule::eInDataManipulation);
        };
        const rtl::OUString aOld = entry(m_Name), aNew = entry(aTable);
        connectivity::qdbcx::OCollection* pTables = getTables();
        if (pTables && pTables->hasByName(aNew) && !namesEqual(aOld, aNew))
        {
            container::ElementExistException aTaken;
            aTaken.Message = u"A table named \"" + aNew + u"\" already exists.";
            aTaken.Context = self();
            throw aTaken;
        }
        executeStatement(u"ALTER TABLE " +
                         getComposedName(dbtools::EComposeRule::eInDataManipulation) +
                         u" RENAME TO " + dbtools::quoteName(getQuote(), aTable));
        if (pTables)
            pTables->renameObject(aOld, aNew);
        m_Name = aTable;
    }

    // A column changes in place, in the statements each server takes: dropping it and adding
    // the new one would lose its values. SQLite renames a column but changes nothing else of
    // it, so such a change is refused before anything is sent.
    void alterColumnByName(const rtl::OUString& rColName,
                           const orv::Reference<beans::XPropertySet>& xDescriptor) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        connectivity::checkDisposed(rBHelper.bDisposed);
        orv::Reference<container::XNameAccess> xColumns = getColumns();
        if (!xColumns->hasByName(rColName))
            throw container::NoSuchElementException(rColName, self());
        if (isNew())
        {
            m_pColumns->dropByName(rColName);
            m_pColumns->appendByDescriptor(xDescriptor);
            return;
        }
        orv::Reference<beans::XPropertySet> xOld(xColumns->getByName(rColName), orv::QUERY_THROW);
        auto number = [](const orv::Reference<beans::XPropertySet>& x, const char16_t* p)
        {
            sal_Int32 n = 0;
            x->getPropertyValue(p) >>= n;
            return n;
        };
        auto flag = [](const orv::Reference<beans::XPropertySet>& x, const char16_t* p)
        {
            bool b = false;
            x->getPropertyValue(p) >>= b;
            return b;
        };
        rtl::OUString aNewName = text(xDescriptor, u"Name");
        if (aNewName.isEmpty())
            aNewName = rColName;
        const bool bType =
            number(xOld, u"Type") != number(xDescriptor, u"Type") ||
            !text(xOld, u"TypeName").equalsIgnoreAsciiCase(text(xDescriptor, u"TypeName")) ||
            number(xOld, u"Precision") != number(xDescriptor, u"Precision") ||
            number(xOld, u"Scale") != number(xDescriptor, u"Scale");
        const sal_Int32 nNullable = number(xDescriptor, u"IsNullable");
        const bool bNullable = number(xOld, u"IsNullable") != nNullable;
        const rtl::OUString aDefault = text(xDescriptor, u"DefaultValue");
        const bool bDefault = text(xOld, u"DefaultValue") != aDefault;
        const bool bRename = aNewName != rColName;
        if (flag(xOld, u"IsAutoIncrement") != flag(xDescriptor, u"IsAutoIncrement"))
            dbtools::throwSQLException(
                u"A column does not become or stop being auto-incremented once it exists.",
                u"HYC00", self());
        if (!bType && !bNullable && !bDefault && !bRename)
            return;

        const rtl::OUString aProduct = getMetaData()->getDatabaseProductName();
        const rtl::OUString aTable = getComposedName(dbtools::EComposeRule::eInDataManipulation);
        const rtl::OUString aOld = dbtools::quoteName(getQuote(), rColName);
        const rtl::OUString aNew = dbtools::quoteName(getQuote(), aNewName);
        const rtl::OUString aRename =
            u"ALTER TABLE " + aTable + u" RENAME COLUMN " + aOld + u" TO " + aNew;
        const bool bMysql = aProduct.indexOf(u"MySQL") >= 0 || aProduct.indexOf(u"MariaDB") >= 0;
        const rtl::OUString aLiteral = u"'" + aDefault.replaceAll(u"'", u"''") + u"'";
        if (aProduct.equalsIgnoreAsciiCase(u"SQLite"))
        {
            if (bType || bNullable || bDefault)
                dbtools::throwSQLException(
                    u"SQLite changes only the name of an existing column, not its type, size, "
                    u"nullability or default.",
                    u"HYC00", self());
            executeStatement(aRename);
        }
        else if (bMysql)
        {
            // CHANGE takes the whole new definition and forgets a default it does not name: an
            // unchanged one is written again from the value the server reports.
            const rtl::OUString aValue = bDefault ? aDefault : valueOfDefault(aDefault);
            executeStatement(
                u"ALTER TABLE " + aTable + u" CHANGE " + aOld + u" " +
                dbtools::createStandardColumnPart(xDescriptor, getConnection(),
                                                  getTypeCreatePattern()) +
                (aValue.isEmpty() ? rtl::OUString() : u" DEFAULT " + mysqlLiteral(aValue)));
        }
        else
        {
            // The standard's ALTER COLUMN actions in one statement, so that they all hold or
            // none does; the rename after them.
            std::vector<rtl::OUString> aActions;
            if (bType)
                aActions.push_back(u"ALTER COLUMN " + aOld + u" TYPE " + typeOf(xDescriptor));
            if (bNullable)
                aActions.push_back(u"ALTER COLUMN " + aOld +
                                   (nNullable == qdbc::ColumnValue::NO_NULLS ? u" SET NOT NULL"
                                                                             : u" DROP NOT NULL"));
            if (bDefault)
                aActions.push_back(u"ALTER COLUMN " + aOld +
                                   (aDefault.isEmpty() ? rtl::OUString(u" DROP DEFAULT")
                                                       : u" SET DEFAULT " + aLiteral));
            rtl::OUString aSql;
            for (const rtl::OUString& r : aActions)
                aSql +=
                    (aSql.isEmpty() ? u"ALTER TABLE " + aTable + u" " : rtl::OUString(u", ")) + r;
            if (!aSql.isEmpty())
                executeStatement(aSql);
            if (bRename)
                executeStatement(aRename);
        }
        // The elements are made again from what the server holds now.
        refreshColumns();
    }

private:
    // MySQL reads a backslash in a literal as an escape.
    static rtl::OUString mysqlLiteral(const rtl::OUString& rValue)
    {
        return u"'" + rValue.replaceAll(u"\\", u"\\\\").replaceAll(u"'", u"''") + u"'";
    }
    // The value of a default as the metadata reports it (a literal in quotes, NULL, a number).
    static rtl::OUString valueOfDefault(const rtl::OUString& rReported)
    {
        if (rReported.equalsIgnoreAsciiCase(u"NULL"))
            return rtl::OUString();
        if (rReported.getLength() >= 2 && rReported.startsWith(u"'") && rReported.endsWith(u"'"))
            return rReported.copy(1, rReported.getLength() - 2).replaceAll(u"''", u"'");
        return rReported;
    }
    // The type part of a column definition: the definition of a nullable column of that type,
    // without its name.
    rtl::OUString typeOf(const orv::Reference<beans::XPropertySet>& xDescriptor)
    {
        orv::Reference<beans::XPropertySet> xType =
            orv::Reference<com::tav::quor::qdbcx::XDataDescriptorFactory>(xDescriptor,
                                                                          orv::QUERY_THROW)
                ->createDataDescriptor();
        xType->setPropertyValue(u"IsNullable", orv::Any(qdbc::ColumnValue::NULLABLE));
        xType->setPropertyValue(u"IsAutoIncrement", orv::Any(false));
        const rtl::OUString aName = text(xType, u"Name");
        const rtl::OUString aPart =
            dbtools::createStandardColumnPart(xType, getConnection(), getTypeCreatePattern());
        const rtl::OUString aQuoted = dbtools::quoteName(getQuote(), aName) + u" ";
        return aPart.startsWith(aQuoted) ? aPart.copy(aQuoted.getLength()) : aPart;
    }
    static rtl::OUString text(const orv::Reference<beans::XPropertySet>& x, const char16_t* p)
    {
        rtl::OUString a;
        x->getPropertyValue(p) >>= a;
        return a;
    }
    orv::Reference<orv::XInterface> self() { return static_cast<cppo::OWeakObject*>(this); }
    OConnection* connection() { return dynamic_cast<OConnection*>(getConnection().get()); }
    CComPtr<_ADOTable> adoxTableOfThis()
    {
        OConnection* pConnection = connection();
        if (isNew() || !pConnection)
            return CComPtr<_ADOTable>();
        return adoxTable(pConnection->getConnection(), m_Name);
    }
    void clearErrors()
    {
        CComPtr<ADOErrors> pErrors;
        if (OConnection* p = connection(); p && SUCCEEDED(p->getConnection()->get_Errors(&pErrors)))
            pErrors->Clear();
    }
};

class ATables : public OEngineTables
{
public:
    using OEngineTables::OEngineTables;

protected:
    connectivity::qdbcx::ObjectType newTable(const orv::Any&, const rtl::OUString& rCatalog,
                                             const rtl::OUString& rSchema,
                                             const rtl::OUString& rName, const rtl::OUString& rType,
                                             const rtl::OUString& rDescription) override
    {
        return new ATable(this, m_rCatalog.getConnection(), true, rName, rType, rDescription,
                          rSchema, rCatalog);
    }
    orv::Reference<beans::XPropertySet> createDescriptor() override
    {
        return new ATable(this, m_rCatalog.getConnection(), true);
    }
    rtl::OUString typeCreatePattern() const override { return rtl::OUString(); }
};

class AViews : public OEngineViews
{
public:
    using OEngineViews::OEngineViews;

protected:
    connectivity::qdbcx::ObjectType createObject(const rtl::OUString& rName) override
    {
        rtl::OUString aCatalog, aSchema, aTable;
        dbtools::qualifiedNameComponents(m_xMetaData, rName, aCatalog, aSchema, aTable,
                                         dbtools::EComposeRule::eInDataManipulation);
        return new connectivity::qdbcx::OView(
            true, aTable, m_xMetaData, 0, commandOf(aSchema.isEmpty() ? aCatalog : aSchema, aTable),
            aSchema, aCatalog);
    }

private:
    // The view's query as the server's own catalog keeps it: ODBC has no function for it.
    // SQLite keeps the whole CREATE VIEW statement, the others the standard's view table (whose
    // schema is MariaDB's database, the ODBC catalog).
    rtl::OUString commandOf(const rtl::OUString& rSchema, const rtl::OUString& rName)
    {
        const orv::Reference<qdbc::XConnection>& xConnection = m_rCatalog.getConnection();
        const bool bSqlite = m_xMetaData->getDatabaseProductName().equalsIgnoreAsciiCase(u"SQLite");
        try
        {
            orv::Reference<qdbc::XPreparedStatement> xQuery = xConnection->prepareStatement(
                bSqlite ? rtl::OUString(u"SELECT sql FROM sqlite_master WHERE type = 'view' AND "
                                        u"name = ?")
                        : rtl::OUString(u"SELECT view_definition FROM information_schema.views "
                                        u"WHERE table_name = ? AND (? = '' OR table_schema = ?)"));
            orv::Reference<qdbc::XParameters> xParameters(xQuery, orv::QUERY_THROW);
            xParameters->setString(1, rName);
            if (!bSqlite)
            {
                xParameters->setString(2, rSchema);
                xParameters->setString(3, rSchema);
            }
            orv::Reference<qdbc::XResultSet> xRs = xQuery->executeQuery();
            if (!xRs->next())
                return rtl::OUString();
            rtl::OUString aText = orv::Reference<qdbc::XRow>(xRs, orv::QUERY_THROW)->getString(1);
            if (!bSqlite)
                return aText.trim();
            // "CREATE VIEW name AS query": the query after the first AS outside the name.
            const rtl::OUString aUpper = aText.toAsciiUpperCase();
            for (sal_Int32 n = aUpper.indexOf(u" AS"); n >= 0; n = aUpper.indexOf(u" AS", n + 1))
            {
                const sal_Int32 nAfter = n + 3;
                const sal_Unicode c = nAfter < aUpper.getLength() ? aUpper[nAfter] : u'x';
                if (c == u' ' || c == u'\n' || c == u'\t' || c == u'\r')
                    return aText.copy(nAfter).trim();
            }
            return rtl::OUString();
        }
        catch (const qdbc::SQLException&)
        {
            // A server without such a catalog, or a user who may not read it: no text.
            return rtl::OUString();
        }
    }
};

// ---- Users and groups

class AUser;
class AGroup;

// What a user and a group share: the ADOX object, its rights and the connection's errors.
template <class TAdox> struct APrincipal
{
    OConnection* pConnection;
    CComPtr<TAdox> pAdox;
    bool bUser;
    // A user or group may outlive the catalog: it keeps the connection.
    orv::Reference<qdbc::XConnection> xKeep{pConnection};

    _ADOConnection* ado() const { return pConnection->getConnection(); }
    void check(HRESULT hr, const orv::Reference<orv::XInterface>& xContext) const
    {
        if (FAILED(hr))
            throwAdoxFailure(ado(), u"The provider refused the call.", xContext);
    }
    RightsEnum rights(const rtl::OUString& rObject, sal_Int32 nType,
                      const orv::Reference<orv::XInterface>& xContext) const
    {
        RightsEnum eRights = adRightNone;
        if (!pAdox)
            dbtools::throwGenericSQLException(u"The provider does not know this name.", xContext);
        check(pAdox->GetPermissions(CComVariant(adoxBstr(rObject)), ObjectTypeToAdo(nType),
                                    missingArgument(), &eRights),
              xContext);
        return eRights;
    }
    sal_Int32 privileges(const rtl::OUString& rObject, sal_Int32 nType, bool bGrantable,
                         const orv::Reference<orv::XInterface>& xContext) const
    {
        const RightsEnum eRights = rights(rObject, nType, xContext);
        if (bGrantable && !(eRights & adRightWithGrant))
            return 0;
        return PrivilegesFromAdo(eRights, bUser);
    }
    void set(const rtl::OUString& rObject, sal_Int32 nType, ActionEnum eAction,
             sal_Int32 nPrivileges, const orv::Reference<orv::XInterface>& xContext) const
    {
        if (!pAdox)
            dbtools::throwGenericSQLException(u"The provider does not know this name.", xContext);
        check(pAdox->SetPermissions(CComVariant(adoxBstr(rObject)), ObjectTypeToAdo(nType), eAction,
                                    RightsEnum(PrivilegesToAdo(nPrivileges, bUser)), adInheritNone,
                                    missingArgument()),
              xContext);
    }
};

// The users or groups of the catalog, of a group (its users) or of a user (its groups), over
// the provider's collection; none when the data source keeps no users or groups.
template <class TCollection, class TAdox, class TElement>
class APrincipals : public connectivity::qdbcx::OCollection
{
public:
    // aWhyNone: the provider's reason when it gave no collection.
    APrincipals(cppo::OWeakObject& rParent, osl::Mutex& rMutex, OConnection* pConnection,
                CComPtr<TCollection> pAdox, const rtl::OUString& aWhyNone = rtl::OUString())
        : OCollection(rParent, true, rMutex, adoxNames<TCollection, TAdox>(pAdox.p())),
          m_pConnection(pConnection), m_pAdox(std::move(pAdox)), m_aWhyNone(aWhyNone)
    {
    }

    // Reads the names again (a collection handed out stays the one callers hold).
    void refill() { impl_refresh(); }

protected:
    void impl_refresh() override
    {
        if (m_pAdox)
        {
            m_pAdox->Refresh();
            reFill(adoxNames<TCollection, TAdox>(m_pAdox.p()));
        }
    }
    ObjectType createObject(const rtl::OUString& rName) override
    {
        CComPtr<TAdox> p;
        if (m_pAdox)
            m_pAdox->get_Item(CComVariant(adoxBstr(rName)), &p);
        return new TElement(m_pConnection, rName, p);
    }
    orv::Reference<beans::XPropertySet> createDescriptor() override
    {
        return new TElement(m_pConnection);
    }
    ObjectType appendObject(const rtl::OUString& rName,
                            const orv::Reference<beans::XPropertySet>& xDescriptor) override
    {
        auto* pElement = dynamic_cast<TElement*>(xDescriptor.get());
        if (!pElement)
            dbtools::throwGenericSQLException(u"The descriptor was not made by this driver.",
                                              self());
        noCollection();
        if (FAILED(pElement->appendTo(m_pAdox, rName)))
            throwAdoxFailure(m_pConnection->getConnection(), u"The provider refused the name.",
                             self());
        return createObject(rName);
    }
    void dropObject(sal_Int32, const rtl::OUString& rName) override
    {
        noCollection();
        if (FAILED(m_pAdox->Delete(CComVariant(adoxBstr(rName)))))
            throwAdoxFailure(m_pConnection->getConnection(), u"The provider refused the drop.",
                             self());
    }

private:
    void noCollection()
    {
        if (!m_pAdox)
            dbtools::throwSQLException(
                m_aWhyNone.isEmpty() ? rtl::OUString(u"The data source keeps no users or groups.")
                                     : m_aWhyNone,
                dbtools::StandardSQLState::FEATURE_NOT_IMPLEMENTED, self());
    }
    OConnection* m_pConnection;
    CComPtr<TCollection> m_pAdox;
    rtl::OUString m_aWhyNone;
};

class AUser : public connectivity::qdbcx::OUser
{
public:
    AUser(OConnection* pConnection, const rtl::OUString& rName, CComPtr<_ADOUser> pAdox)
        : OUser(rName, true), m_aPrincipal{pConnection, std::move(pAdox), true}
    {
    }
    // A descriptor: a name and a password.
    explicit AUser(OConnection* pConnection)
        : OUser(true), m_aPrincipal{pConnection, CComPtr<_ADOUser>(), true}
    {
        registerProperty(dbtools::OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_PASSWORD),
                         dbtools::PROPERTY_ID_PASSWORD, 0, &m_aPassword,
                         orv::typeOf<rtl::OUString>());
    }
    HRESULT appendTo(ADOUsers* pUsers, const rtl::OUString& rName)
    {
        CComPtr<_ADOUser> pUser;
        if (FAILED(CoCreateInstance(CLSID_CADOUser, nullptr, CLSCTX_INPROC_SERVER, IID_ADOUser,
                                    reinterpret_cast<void**>(&pUser))) ||
            FAILED(pUser->put_Name(adoxBstr(rName))))
            return E_FAIL;
        // The password goes to the provider only, in no message.
        return pUsers->Append(CComVariant(static_cast<IDispatch*>(pUser.p())),
                              CComVariant(adoxBstr(m_aPassword)));
    }

    sal_Int32 getPrivileges(const rtl::OUString& rObject, sal_Int32 nType) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        connectivity::checkDisposed(rBHelper.bDisposed);
        return m_aPrincipal.privileges(rObject, nType, false, *this);
    }
    sal_Int32 getGrantablePrivileges(const rtl::OUString& rObject, sal_Int32 nType) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        connectivity::checkDisposed(rBHelper.bDisposed);
        return m_aPrincipal.privileges(rObject, nType, true, *this);
    }
    void grantPrivileges(const rtl::OUString& rObject, sal_Int32 nType,
                         sal_Int32 nPrivileges) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        connectivity::checkDisposed(rBHelper.bDisposed);
        m_aPrincipal.set(rObject, nType, adAccessGrant, nPrivileges, *this);
    }
    void revokePrivileges(const rtl::OUString& rObject, sal_Int32 nType,
                          sal_Int32 nPrivileges) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        connectivity::checkDisposed(rBHelper.bDisposed);
        m_aPrincipal.set(rObject, nType, adAccessRevoke, nPrivileges, *this);
    }
    void changePassword(const rtl::OUString& rOld, const rtl::OUString& rNew) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        connectivity::checkDisposed(rBHelper.bDisposed);
        if (!m_aPrincipal.pAdox)
            dbtools::throwGenericSQLException(u"The provider does not know this name.", *this);
        m_aPrincipal.check(m_aPrincipal.pAdox->ChangePassword(adoxBstr(rOld), adoxBstr(rNew)),
                           *this);
    }
    void refreshGroups() override;

private:
    APrincipal<_ADOUser> m_aPrincipal;
    rtl::OUString m_aPassword;
};

class AGroup : public connectivity::qdbcx::OGroup
{
public:
    AGroup(OConnection* pConnection, const rtl::OUString& rName, CComPtr<_ADOGroup> pAdox)
        : OGroup(rName, true), m_aPrincipal{pConnection, std::move(pAdox), false}
    {
    }
    explicit AGroup(OConnection* pConnection)
        : OGroup(true), m_aPrincipal{pConnection, CComPtr<_ADOGroup>(), false}
    {
    }
    HRESULT appendTo(ADOGroups* pGroups, const rtl::OUString& rName)
    {
        CComPtr<_ADOGroup> pGroup;
        if (FAILED(CoCreateInstance(CLSID_CADOGroup, nullptr, CLSCTX_INPROC_SERVER, IID_ADOGroup,
                                    reinterpret_cast<void**>(&pGroup))) ||
            FAILED(pGroup->put_Name(adoxBstr(rName))))
            return E_FAIL;
        return pGroups->Append(CComVariant(static_cast<IDispatch*>(pGroup.p())));
    }

    sal_Int32 getPrivileges(const rtl::OUString& rObject, sal_Int32 nType) override
    {
        return m_aPrincipal.privileges(rObject, nType, false, *this);
    }
    sal_Int32 getGrantablePrivileges(const rtl::OUString& rObject, sal_Int32 nType) override
    {
        return m_aPrincipal.privileges(rObject, nType, true, *this);
    }
    void grantPrivileges(const rtl::OUString& rObject, sal_Int32 nType,
                         sal_Int32 nPrivileges) override
    {
        m_aPrincipal.set(rObject, nType, adAccessGrant, nPrivileges, *this);
    }
    // A group's rights are denied, as ADOX does; the provider revokes what it cannot deny.
    void revokePrivileges(const rtl::OUString& rObject, sal_Int32 nType,
                          sal_Int32 nPrivileges) override
    {
        m_aPrincipal.set(rObject, nType, adAccessDeny, nPrivileges, *this);
    }
    void refreshUsers() override;

private:
    APrincipal<_ADOGroup> m_aPrincipal;
};

using AUsers = APrincipals<ADOUsers, _ADOUser, AUser>;
using AGroups = APrincipals<ADOGroups, _ADOGroup, AGroup>;

void AUser::refreshGroups()
{
    if (m_pGroups)
    {
        static_cast<AGroups*>(m_pGroups.get())->refill();
        return;
    }
    CComPtr<ADOGroups> pGroups;
    if (m_aPrincipal.pAdox && FAILED(m_aPrincipal.pAdox->get_Groups(&pGroups)))
        throwAdoxFailure(m_aPrincipal.ado(), u"The provider gives no groups of the user.", *this);
    m_pGroups = std::make_unique<AGroups>(*this, m_aMutex, m_aPrincipal.pConnection, pGroups);
}

void AGroup::refreshUsers()
{
    if (m_pUsers)
    {
        static_cast<AUsers*>(m_pUsers.get())->refill();
        return;
    }
    CComPtr<ADOUsers> pUsers;
    if (m_aPrincipal.pAdox && FAILED(m_aPrincipal.pAdox->get_Users(&pUsers)))
        throwAdoxFailure(m_aPrincipal.ado(), u"The provider gives no users of the group.", *this);
    m_pUsers = std::make_unique<AUsers>(*this, m_aMutex, m_aPrincipal.pConnection, pUsers);
}

class ACatalog : public OEngineCatalog
{
public:
    ACatalog(OConnection* pConnection)
        : OEngineCatalog(pConnection), m_pConnection(pConnection),
          m_pAdox(adoxCatalog(pConnection->getConnection()))
    {
    }

    // Groups too, unlike the engines' catalogs.
    orv::Any queryInterface(const orv::Type& rType) override
    {
        return connectivity::qdbcx::OCatalog::queryInterface(rType);
    }
    orv::Sequence<orv::Type> getTypes() override
    {
        return connectivity::qdbcx::OCatalog::getTypes();
    }

    void refreshUsers() override
    {
        if (m_pUsers)
        {
            static_cast<AUsers*>(m_pUsers.get())->refill();
            return;
        }
        CComPtr<ADOUsers> pUsers;
        if (!m_pAdox || FAILED(m_pAdox->get_Users(&pUsers)))
            pUsers = nullptr;
        const rtl::OUString aWhy = takeErrors();
        m_pUsers = std::make_unique<AUsers>(*this, m_aMutex, m_pConnection, pUsers, aWhy);
    }
    void refreshGroups() override
    {
        if (m_pGroups)
        {
            static_cast<AGroups*>(m_pGroups.get())->refill();
            return;
        }
        CComPtr<ADOGroups> pGroups;
        if (!m_pAdox || FAILED(m_pAdox->get_Groups(&pGroups)))
            pGroups = nullptr;
        const rtl::OUString aWhy = takeErrors();
        m_pGroups = std::make_unique<AGroups>(*this, m_aMutex, m_pConnection, pGroups, aWhy);
    }

protected:
    rtl::OUString userListQuery() const override { return rtl::OUString(); }
    std::unique_ptr<OEngineTables> newTables(const std::vector<rtl::OUString>& rNames) override
    {
        return std::make_unique<ATables>(m_xMetaData, *this, m_aMutex, rNames);
    }
    std::unique_ptr<OEngineViews> newViews(const std::vector<rtl::OUString>& rNames) override
    {
        return std::make_unique<AViews>(m_xMetaData, *this, m_aMutex, rNames);
    }
    // Not called: refreshUsers makes the users of the provider.
    std::unique_ptr<connectivity::qdbcx::OCollection>
    newUsers(const std::vector<rtl::OUString>&) override
    {
        return std::make_unique<AUsers>(*this, m_aMutex, m_pConnection, CComPtr<ADOUsers>());
    }

private:
    // A data source without users leaves its refusal with the connection's errors: the
    // collection is empty then and keeps the reason for its appends, no later call's failure.
    rtl::OUString takeErrors()
    {
        CComPtr<ADOErrors> pErrors;
        rtl::OUString aFirst;
        if (FAILED(m_pConnection->getConnection()->get_Errors(&pErrors)))
            return aFirst;
        CComPtr<ADOError> pError;
        CComBSTR aText;
        LONG n = 0;
        if (SUCCEEDED(pErrors->get_Count(&n)) && n > 0 &&
            SUCCEEDED(pErrors->get_Item(CComVariant(LONG(0)), &pError)) &&
            SUCCEEDED(pError->get_Description(&aText)))
            aFirst = adoxText(aText);
        pErrors->Clear();
        return aFirst;
    }
    OConnection* m_pConnection;
    CComPtr<_ADOCatalog> m_pAdox;
};

} // namespace

orv::Reference<qdbcx::XTablesSupplier> newCatalog(OConnection* pConnection)
{
    return new ACatalog(pConnection);
}

} // namespace connectivity::ado
