// ADOX over ODBC: the catalog's tables, and each table's columns, indexes and keys, read from
// the schema rowsets (ODBC's catalog functions) when they are first asked for.
#include "objects.hxx"

#include <algorithm>
#include <map>

namespace ado::provider
{

namespace
{
using Row = std::vector<CComVariant>;

std::u16string bstrText(BSTR b)
{
    return b ? std::u16string(b, SysStringLen(b)) : std::u16string();
}

std::u16string cellText(const VARIANT& r)
{
    return r.vt == VT_BSTR ? bstrText(r.bstrVal) : std::u16string();
}

std::optional<std::string> restrictionOf(const VARIANT& r)
{
    if (r.vt != VT_BSTR)
        return std::nullopt;
    return toUtf8(r.bstrVal);
}

LONG numberOf(const VARIANT& r)
{
    CComVariant a;
    if (r.vt == VT_NULL || FAILED(VariantChangeType(&a, &r, 0, VT_I4)))
        return 0;
    return a.lVal;
}

bool flagOf(const VARIANT& r)
{
    return numberOf(r) != 0;
}

HRESULT giveBstr(BSTR* p, const std::u16string& r)
{
    if (!p)
        return E_POINTER;
    *p = newBstr(r);
    return S_OK;
}

template <class T, class V> HRESULT give(T* p, V v)
{
    if (!p)
        return E_POINTER;
    *p = T(v);
    return S_OK;
}

RuleEnum ruleOf(const VARIANT& r)
{
    const std::u16string a = cellText(r);
    return a == u"CASCADE"       ? adRICascade
           : a == u"SET NULL"    ? adRISetNull
           : a == u"SET DEFAULT" ? adRISetDefault
                                 : adRINone;
}

HRESULT notAvailable(Errors& rErrors)
{
    return rErrors.addMessage(
        adErrFeatureNotAvailable,
        u"Object or provider is not capable of performing requested operation.");
}

class Column : public Object<_ADOColumn>
{
public:
    Column() : Object(&IID_ADOColumn) {}
    HRESULT get_Name(BSTR* pVal) override { return giveBstr(pVal, aName); }
    HRESULT put_Name(BSTR newVal) override { return set(aName, bstrText(newVal)); }
    HRESULT get_Attributes(ColumnAttributesEnum* pVal) override { return give(pVal, eAttributes); }
    HRESULT put_Attributes(ColumnAttributesEnum newVal) override
    {
        return set(eAttributes, newVal);
    }
    HRESULT get_DefinedSize(LONG* pVal) override { return give(pVal, nDefinedSize); }
    HRESULT put_DefinedSize(LONG newVal) override { return set(nDefinedSize, newVal); }
    HRESULT get_NumericScale(BYTE* pVal) override { return give(pVal, nScale); }
    HRESULT put_NumericScale(BYTE newVal) override { return set(nScale, newVal); }
    HRESULT get_Precision(LONG* pVal) override { return give(pVal, nPrecision); }
    HRESULT put_Precision(LONG newVal) override { return set(nPrecision, newVal); }
    HRESULT get_RelatedColumn(BSTR* pVal) override { return giveBstr(pVal, aRelatedColumn); }
    HRESULT put_RelatedColumn(BSTR newVal) override
    {
        return set(aRelatedColumn, bstrText(newVal));
    }
    HRESULT get_SortOrder(SortOrderEnum* pVal) override { return give(pVal, eSortOrder); }
    HRESULT put_SortOrder(SortOrderEnum newVal) override { return set(eSortOrder, newVal); }
    HRESULT get_Type(DataTypeEnum* pVal) override { return give(pVal, eType); }
    HRESULT put_Type(DataTypeEnum newVal) override { return set(eType, newVal); }
    HRESULT get_Properties(ADOProperties** pp) override
    {
        if (!pp)
            return E_POINTER;
        *pp = fresh(static_cast<ADOProperties*>(new Properties));
        return S_OK;
    }
    HRESULT put_ParentCatalog(_ADOCatalog*) override { return S_OK; }

    std::u16string aName;
    ColumnAttributesEnum eAttributes = ColumnAttributesEnum(0);
    LONG nDefinedSize = 0;
    BYTE nScale = 0;
    LONG nPrecision = 0;
    std::u16string aRelatedColumn;
    SortOrderEnum eSortOrder = adSortAscending;
    DataTypeEnum eType = adVarWChar;

private:
    template <class T> static HRESULT set(T& rField, T aValue)
    {
        rField = std::move(aValue);
        return S_OK;
    }
};

// The items of a collection, found by position or (ASCII case aside) by name.
template <class TItem> struct ItemList
{
    std::vector<CComPtr<TItem>> aItems;

    HRESULT count(LONG* c) const { return give(c, LONG(aItems.size())); }
    template <class I> HRESULT item(const VARIANT& rIndex, I** pp, Errors& rErrors) const
    {
        if (!pp)
            return E_POINTER;
        *pp = nullptr;
        std::vector<std::u16string> aNames;
        for (const CComPtr<TItem>& p : aItems)
            aNames.push_back(p->aName);
        std::size_t n = 0;
        if (!indexOf(rIndex, aNames, n))
            return rErrors.addMessage(
                adErrItemNotFound,
                u"Item cannot be found in the collection corresponding to the requested name or "
                u"ordinal.");
        *pp = fresh(static_cast<I*>(aItems[n].p()));
        return S_OK;
    }
    TItem& named(const std::u16string& rName)
    {
        for (const CComPtr<TItem>& p : aItems)
            if (p->aName == rName)
                return *p;
        aItems.emplace_back(new TItem);
        aItems.back()->aName = rName;
        return *aItems.back();
    }
};

class Columns : public Object<ADOColumns>
{
public:
    explicit Columns(CComPtr<Errors> pErrors) : m_pErrors(std::move(pErrors)) {}
    HRESULT get_Count(LONG* c) override { return aList.count(c); }
    HRESULT get_Item(VARIANT Item, _ADOColumn** pp) override
    {
        return aList.item(Item, pp, *m_pErrors);
    }
    HRESULT Refresh() override { return S_OK; }
    HRESULT Append(VARIANT, DataTypeEnum, LONG) override { return notAvailable(*m_pErrors); }
    HRESULT Delete(VARIANT) override { return notAvailable(*m_pErrors); }

    ItemList<Column> aList;

private:
    CComPtr<Errors> m_pErrors;
};

class Index : public Object<_ADOIndex>
{
public:
    explicit Index() : Object(&IID_IDispatch) {}
    void bind(CComPtr<Errors> pErrors) { m_pColumns = new Columns(std::move(pErrors)); }
    HRESULT get_Name(BSTR* pVal) override { return giveBstr(pVal, aName); }
    HRESULT put_Name(BSTR newVal) override
    {
        aName = bstrText(newVal);
        return S_OK;
    }
    HRESULT get_Clustered(VARIANT_BOOL* pVal) override { return flag(pVal, bClustered); }
    HRESULT put_Clustered(VARIANT_BOOL newVal) override { return put(bClustered, newVal); }
    HRESULT get_PrimaryKey(VARIANT_BOOL* pVal) override { return flag(pVal, bPrimaryKey); }
    HRESULT put_PrimaryKey(VARIANT_BOOL newVal) override { return put(bPrimaryKey, newVal); }
    HRESULT get_Unique(VARIANT_BOOL* pVal) override { return flag(pVal, bUnique); }
    HRESULT put_Unique(VARIANT_BOOL newVal) override { return put(bUnique, newVal); }
    HRESULT get_Columns(ADOColumns** pp) override
    {
        if (!pp)
            return E_POINTER;
        *pp = fresh(static_cast<ADOColumns*>(m_pColumns.p()));
        return S_OK;
    }
    Columns& columns() { return *m_pColumns; }

    std::u16string aName;
    bool bClustered = false;
    bool bPrimaryKey = false;
    bool bUnique = false;

private:
    static HRESULT flag(VARIANT_BOOL* p, bool b)
    {
        return give(p, b ? VARIANT_TRUE : VARIANT_FALSE);
    }
    static HRESULT put(bool& rField, VARIANT_BOOL b)
    {
        rField = b != VARIANT_FALSE;
        return S_OK;
    }
    CComPtr<Columns> m_pColumns;
};

class Indexes : public Object<ADOIndexes>
{
public:
    explicit Indexes(CComPtr<Errors> pErrors) : m_pErrors(std::move(pErrors)) {}
    HRESULT get_Count(LONG* c) override { return aList.count(c); }
    HRESULT get_Item(VARIANT Item, _ADOIndex** pp) override
    {
        return aList.item(Item, pp, *m_pErrors);
    }
    HRESULT Refresh() override { return S_OK; }
    HRESULT Append(VARIANT, VARIANT) override { return notAvailable(*m_pErrors); }
    HRESULT Delete(VARIANT) override { return notAvailable(*m_pErrors); }

    ItemList<Index> aList;

private:
    CComPtr<Errors> m_pErrors;
};

class Key : public Object<_ADOKey>
{
public:
    Key() : Object(&IID_IDispatch) {}
    void bind(CComPtr<Errors> pErrors) { m_pColumns = new Columns(std::move(pErrors)); }
    HRESULT get_Name(BSTR* pVal) override { return giveBstr(pVal, aName); }
    HRESULT put_Name(BSTR newVal) override
    {
        aName = bstrText(newVal);
        return S_OK;
    }
    HRESULT get_DeleteRule(RuleEnum* pVal) override { return give(pVal, eDeleteRule); }
    HRESULT put_DeleteRule(RuleEnum newVal) override { return put(eDeleteRule, newVal); }
    HRESULT get_Type(KeyTypeEnum* pVal) override { return give(pVal, eType); }
    HRESULT put_Type(KeyTypeEnum newVal) override { return put(eType, newVal); }
    HRESULT get_RelatedTable(BSTR* pVal) override { return giveBstr(pVal, aRelatedTable); }
    HRESULT put_RelatedTable(BSTR newVal) override
    {
        aRelatedTable = bstrText(newVal);
        return S_OK;
    }
    HRESULT get_UpdateRule(RuleEnum* pVal) override { return give(pVal, eUpdateRule); }
    HRESULT put_UpdateRule(RuleEnum newVal) override { return put(eUpdateRule, newVal); }
    HRESULT get_Columns(ADOColumns** pp) override
    {
        if (!pp)
            return E_POINTER;
        *pp = fresh(static_cast<ADOColumns*>(m_pColumns.p()));
        return S_OK;
    }
    Columns& columns() { return *m_pColumns; }

    std::u16string aName;
    RuleEnum eDeleteRule = adRINone;
    RuleEnum eUpdateRule = adRINone;
    KeyTypeEnum eType = adKeyPrimary;
    std::u16string aRelatedTable;

private:
    template <class T> static HRESULT put(T& rField, T aValue)
    {
        rField = aValue;
        return S_OK;
    }
    CComPtr<Columns> m_pColumns;
};

class Keys : public Object<ADOKeys>
{
public:
    explicit Keys(CComPtr<Errors> pErrors) : m_pErrors(std::move(pErrors)) {}
    HRESULT get_Count(LONG* c) override { return aList.count(c); }
    HRESULT get_Item(VARIANT Item, _ADOKey** pp) override
    {
        return aList.item(Item, pp, *m_pErrors);
    }
    HRESULT Refresh() override { return S_OK; }
    HRESULT Append(VARIANT, KeyTypeEnum, VARIANT, BSTR, BSTR) override
    {
        return notAvailable(*m_pErrors);
    }
    HRESULT Delete(VARIANT) override { return notAvailable(*m_pErrors); }

    ItemList<Key> aList;

private:
    CComPtr<Errors> m_pErrors;
};

class Table : public Object<_ADOTable>
{
public:
    Table() : Object(&IID_ADOTable) {}
    void bind(CComPtr<Connection> pConnection, _ADOCatalog* pCatalog, const Row& rRow)
    {
        m_pConnection = std::move(pConnection);
        m_pCatalog = pCatalog;
        m_aCatalog = restrictionOf(rRow[0]);
        m_aSchema = restrictionOf(rRow[1]);
        aName = cellText(rRow[2]);
        m_aType = cellText(rRow[3]);
    }
    HRESULT get_Columns(ADOColumns** pp) override;
    HRESULT get_Name(BSTR* pVal) override { return giveBstr(pVal, aName); }
    HRESULT put_Name(BSTR) override { return notAvailable(m_pConnection->errors()); }
    HRESULT get_Type(BSTR* pVal) override { return giveBstr(pVal, m_aType); }
    HRESULT get_Indexes(ADOIndexes** pp) override;
    HRESULT get_Keys(ADOKeys** pp) override;
    HRESULT get_Properties(ADOProperties** pp) override
    {
        if (!pp)
            return E_POINTER;
        *pp = fresh(static_cast<ADOProperties*>(new Properties));
        return S_OK;
    }
    HRESULT get_ParentCatalog(_ADOCatalog** pp) override
    {
        if (!pp)
            return E_POINTER;
        *pp = m_pCatalog ? fresh(m_pCatalog) : nullptr;
        return S_OK;
    }
    HRESULT putref_ParentCatalog(_ADOCatalog* p) override
    {
        m_pCatalog = p;
        return S_OK;
    }

    std::u16string aName;

private:
    // The rows of a rowset restricted to this table (at the restriction positions given), with
    // the table named exactly: the catalog functions take names as patterns.
    HRESULT rowsOf(SchemaEnum eSchema, std::size_t nAt, std::size_t nNameColumn,
                   std::vector<Row>& rRows);
    HRESULT readKeys(Keys& rKeys);

    CComPtr<Connection> m_pConnection;
    _ADOCatalog* m_pCatalog = nullptr; // the catalog holds its tables
    std::optional<std::string> m_aCatalog, m_aSchema;
    std::u16string m_aType;
    CComPtr<Columns> m_pColumns;
    CComPtr<Indexes> m_pIndexes;
    CComPtr<Keys> m_pKeys;
};

HRESULT Table::rowsOf(SchemaEnum eSchema, std::size_t nAt, std::size_t nNameColumn,
                      std::vector<Row>& rRows)
{
    std::vector<std::optional<std::string>> aRestrictions(6);
    aRestrictions[nAt] = m_aCatalog;
    aRestrictions[nAt + 1] = m_aSchema;
    aRestrictions[eSchema == adSchemaIndexes ? 4 : nAt + 2] = toUtf8(CComBSTR(aName).m_str);
    std::vector<Row> aRows;
    HRESULT hr = schemaRows(*m_pConnection, eSchema, aRestrictions, aRows);
    if (FAILED(hr))
        return hr;
    for (Row& rRow : aRows)
        if (cellText(rRow[nNameColumn]) == aName)
            rRows.push_back(std::move(rRow));
    return S_OK;
}

HRESULT Table::get_Columns(ADOColumns** pp)
{
    if (!pp)
        return E_POINTER;
    *pp = nullptr;
    if (!m_pColumns)
    {
        std::vector<Row> aRows;
        HRESULT hr = rowsOf(adSchemaColumns, 0, 2, aRows);
        if (FAILED(hr))
            return hr;
        CComPtr<Columns> pColumns(new Columns(&m_pConnection->errors()));
        for (const Row& rRow : aRows)
        {
            Column& rColumn = pColumns->aList.named(cellText(rRow[3]));
            rColumn.eType = DataTypeEnum(numberOf(rRow[11]));
            rColumn.nDefinedSize = numberOf(rRow[13]);
            rColumn.nPrecision = numberOf(rRow[15]);
            rColumn.nScale = BYTE(numberOf(rRow[16]));
            rColumn.eAttributes = flagOf(rRow[10]) ? adColNullable : ColumnAttributesEnum(0);
        }
        m_pColumns = pColumns;
    }
    *pp = fresh(static_cast<ADOColumns*>(m_pColumns.p()));
    return S_OK;
}

HRESULT Table::get_Indexes(ADOIndexes** pp)
{
    if (!pp)
        return E_POINTER;
    *pp = nullptr;
    if (!m_pIndexes)
    {
        std::vector<Row> aRows, aPrimary;
        HRESULT hr = rowsOf(adSchemaIndexes, 0, 2, aRows);
        if (SUCCEEDED(hr))
            hr = rowsOf(adSchemaPrimaryKeys, 0, 2, aPrimary);
        if (FAILED(hr))
            return hr;
        const std::u16string aPrimaryName =
            aPrimary.empty() ? std::u16string() : cellText(aPrimary[0][7]);
        CComPtr<Indexes> pIndexes(new Indexes(&m_pConnection->errors()));
        for (const Row& rRow : aRows)
        {
            const std::u16string aIndexName = cellText(rRow[5]);
            if (aIndexName.empty())
                continue;
            const bool bNew =
                !std::any_of(pIndexes->aList.aItems.begin(), pIndexes->aList.aItems.end(),
                             [&](const CComPtr<Index>& p) { return p->aName == aIndexName; });
            Index& rIndex = pIndexes->aList.named(aIndexName);
            if (bNew)
                rIndex.bind(&m_pConnection->errors());
            rIndex.bUnique = flagOf(rRow[7]);
            rIndex.bClustered = flagOf(rRow[8]);
            rIndex.bPrimaryKey = !aPrimaryName.empty() && aIndexName == aPrimaryName;
            rIndex.columns().aList.named(cellText(rRow[17]));
        }
        m_pIndexes = pIndexes;
    }
    *pp = fresh(static_cast<ADOIndexes*>(m_pIndexes.p()));
    return S_OK;
}

HRESULT Table::readKeys(Keys& rKeys)
{
    std::vector<Row> aPrimary, aForeign;
    HRESULT hr = rowsOf(adSchemaPrimaryKeys, 0, 2, aPrimary);
    if (SUCCEEDED(hr))
        hr = rowsOf(adSchemaForeignKeys, 3, 8, aForeign);
    if (FAILED(hr))
        return hr;
    // The primary key's columns in key order; a key without a name gets ADOX's usual one.
    std::map<LONG, std::u16string> aPrimaryColumns;
    for (const Row& rRow : aPrimary)
        aPrimaryColumns[numberOf(rRow[6])] = cellText(rRow[3]);
    if (!aPrimaryColumns.empty())
    {
        std::u16string aKeyName = cellText(aPrimary[0][7]);
        Key& rKey = rKeys.aList.named(aKeyName.empty() ? u"PrimaryKey" : aKeyName);
        rKey.bind(&m_pConnection->errors());
        rKey.eType = adKeyPrimary;
        for (const auto& [nOrdinal, rColumn] : aPrimaryColumns)
            rKey.columns().aList.named(rColumn);
    }
    // Foreign keys: one per name, else one per referenced table; columns in key order.
    std::map<std::u16string, std::map<LONG, const Row*>> aByKey;
    std::vector<std::u16string> aOrder;
    for (const Row& rRow : aForeign)
    {
        std::u16string aKeyName = cellText(rRow[16]);
        if (aKeyName.empty())
            aKeyName = u"FK_" + aName + u"_" + cellText(rRow[2]);
        if (!aByKey.count(aKeyName))
            aOrder.push_back(aKeyName);
        aByKey[aKeyName][numberOf(rRow[12])] = &rRow;
    }
    for (const std::u16string& rKeyName : aOrder)
    {
        Key& rKey = rKeys.aList.named(rKeyName);
        rKey.bind(&m_pConnection->errors());
        rKey.eType = adKeyForeign;
        for (const auto& [nOrdinal, pRow] : aByKey[rKeyName])
        {
            rKey.aRelatedTable = cellText((*pRow)[2]);
            rKey.eUpdateRule = ruleOf((*pRow)[13]);
            rKey.eDeleteRule = ruleOf((*pRow)[14]);
            rKey.columns().aList.named(cellText((*pRow)[9])).aRelatedColumn = cellText((*pRow)[3]);
        }
    }
    return S_OK;
}

HRESULT Table::get_Keys(ADOKeys** pp)
{
    if (!pp)
        return E_POINTER;
    *pp = nullptr;
    if (!m_pKeys)
    {
        CComPtr<Keys> pKeys(new Keys(&m_pConnection->errors()));
        HRESULT hr = readKeys(*pKeys);
        if (FAILED(hr))
            return hr;
        m_pKeys = pKeys;
    }
    *pp = fresh(static_cast<ADOKeys*>(m_pKeys.p()));
    return S_OK;
}

class Tables : public Object<ADOTables>
{
public:
    explicit Tables(CComPtr<Errors> pErrors) : m_pErrors(std::move(pErrors)) {}
    HRESULT get_Count(LONG* c) override { return aList.count(c); }
    HRESULT get_Item(VARIANT Item, _ADOTable** pp) override
    {
        return aList.item(Item, pp, *m_pErrors);
    }
    HRESULT Refresh() override { return S_OK; }
    HRESULT Append(VARIANT) override { return notAvailable(*m_pErrors); }
    HRESULT Delete(VARIANT) override { return notAvailable(*m_pErrors); }

    ItemList<Table> aList;

private:
    CComPtr<Errors> m_pErrors;
};

class Catalog : public Object<_ADOCatalog>
{
public:
    Catalog() : Object(&IID_ADOCatalog) { m_pErrors = new Errors; }
    HRESULT get_Tables(ADOTables** pp) override;
    HRESULT get_ActiveConnection(VARIANT* pVal) override
    {
        if (!pVal)
            return E_POINTER;
        VariantInit(pVal);
        if (m_pConnection)
        {
            pVal->vt = VT_DISPATCH;
            pVal->pdispVal = fresh(static_cast<IDispatch*>(m_pConnection.p()));
        }
        return S_OK;
    }
    HRESULT putref_ActiveConnection(IDispatch* pCon) override
    {
        m_pConnection =
            pCon ? static_cast<Connection*>(static_cast<_ADOConnection*>(pCon)) : nullptr;
        m_pTables = nullptr;
        return S_OK;
    }
    // ODBC has no catalog function for users or groups.
    HRESULT get_Users(ADOUsers** pp) override { return refuse(pp); }
    HRESULT get_Groups(ADOGroups** pp) override { return refuse(pp); }

private:
    Errors& errors() { return m_pConnection ? m_pConnection->errors() : *m_pErrors; }
    template <class T> HRESULT refuse(T** pp)
    {
        if (!pp)
            return E_POINTER;
        *pp = nullptr;
        return notAvailable(errors());
    }
    CComPtr<Connection> m_pConnection;
    CComPtr<Errors> m_pErrors;
    CComPtr<Tables> m_pTables;
};

HRESULT Catalog::get_Tables(ADOTables** pp)
{
    if (!pp)
        return E_POINTER;
    *pp = nullptr;
    if (!m_pConnection || !m_pConnection->isOpen())
        return errors().addMessage(adErrObjectClosed,
                                   u"Operation is not allowed when the object is closed.");
    if (!m_pTables)
    {
        std::vector<Row> aRows;
        HRESULT hr = schemaRows(*m_pConnection, adSchemaTables, {}, aRows);
        if (FAILED(hr))
            return hr;
        CComPtr<Tables> pTables(new Tables(&m_pConnection->errors()));
        for (const Row& rRow : aRows)
        {
            pTables->aList.aItems.emplace_back(new Table);
            pTables->aList.aItems.back()->bind(m_pConnection, this, rRow);
        }
        m_pTables = pTables;
    }
    *pp = fresh(static_cast<ADOTables*>(m_pTables.p()));
    return S_OK;
}

class CatalogFactory : public Object<IClassFactory>
{
public:
    CatalogFactory() : Object(&IID_IClassFactory) {}
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        *ppvObject = nullptr;
        if (pUnkOuter)
            return CLASS_E_NOAGGREGATION;
        CComPtr<_ADOCatalog> p(new Catalog);
        return p->QueryInterface(riid, ppvObject);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

} // namespace

CComPtr<IClassFactory> newCatalogFactory()
{
    return CComPtr<IClassFactory>(new CatalogFactory);
}

} // namespace ado::provider
