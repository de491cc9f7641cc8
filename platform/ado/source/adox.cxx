// ADOX over ODBC: the catalog's tables, and each table's columns, indexes and keys, read from
// the schema rowsets (ODBC's catalog functions) when they are first asked for; indexes and keys
// are added and dropped with the server's data definition statements.
#include "adoxsql.hxx"

#include <algorithm>
#include <map>

namespace ado::provider
{

namespace
{
using Row = std::vector<CComVariant>;

// Callers test for an empty string where a name may be missing, because NULL and any other cell
// that is not a string come back empty.
std::u16string cellText(const VARIANT& r)
{
    return r.vt == VT_BSTR ? bstrText(r.bstrVal) : std::u16string();
}

// A cell that is not a string gives nullopt, which keeps "no catalog" or "no schema" apart from a
// name that is present but empty. TableRef relies on this to choose its qualifier.
std::optional<std::string> restrictionOf(const VARIANT& r)
{
    if (r.vt != VT_BSTR)
        return std::nullopt;
    return toUtf8(r.bstrVal);
}

LONG numberOf(const VARIANT& r)
{
    // Cells may come as integers of various widths or as text, so VariantChangeType brings them to
    // a LONG: the text "12" gives 12. NULL and values that do not convert give 0, so a caller
    // cannot tell a missing number from a real zero.
    CComVariant a;
    if (r.vt == VT_NULL || FAILED(VariantChangeType(&a, &r, 0, VT_I4)))
        return 0;
    return a.lVal;
}

bool flagOf(const VARIANT& r)
{
    // VARIANT_TRUE converts to -1, hence the test against zero and not for 1. A missing cell
    // counts as false.
    return numberOf(r) != 0;
}

// Common end of the string getters. The caller receives a string of its own and frees it, as COM
// requires for out parameters.
HRESULT giveBstr(BSTR* p, const std::u16string& r)
{
    if (!p)
        return E_POINTER;
    *p = newBstr(r);
    return S_OK;
}

// The conversion to T lets a getter hand out a value whose own type differs from the COM type, as
// flag() in Index does with VARIANT_TRUE and VARIANT_FALSE.
template <class T, class V> HRESULT give(T* p, V v)
{
    if (!p)
        return E_POINTER;
    *p = T(v);
    return S_OK;
}

// The rowset spells rules as upper-case text, compared exactly. Every other text, such as "NO
// ACTION", and NULL become adRINone, for which ruleClause writes nothing.
RuleEnum ruleOf(const VARIANT& r)
{
    const std::u16string a = cellText(r);
    return a == u"CASCADE"       ? adRICascade
           : a == u"SET NULL"    ? adRISetNull
           : a == u"SET DEFAULT" ? adRISetDefault
                                 : adRINone;
}

// One class serves as a table's column, an index column (where eSortOrder counts) and a key column
// (where aRelatedColumn counts). The setters change only this object and send no statement; the
// loaders and the statement builders use the public fields directly.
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
        // Each call makes a new Properties object, so two calls do not return the same one.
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
    // For a foreign key's column, the column it refers to in the key's aRelatedTable.
    // Keys::keyClause refuses a foreign key while this is empty.
    std::u16string aRelatedColumn;
    // Indexes::Append turns adSortDescending into " DESC" after the column's name; ascending adds
    // nothing.
    SortOrderEnum eSortOrder = adSortAscending;
    DataTypeEnum eType = adVarWChar;

private:
    // Both parameters deduce T, so a setter has to pass exactly the field's type. The value is
    // taken by copy so that a temporary string can be moved into the field.
    template <class T> static HRESULT set(T& rField, T aValue)
    {
        rField = std::move(aValue);
        return S_OK;
    }
};

// The items of a collection, found by position or (ASCII case aside) by name.
template <class TItem> struct ItemList
{
    // The order here is the order of the ordinals clients use. TItem must have a public aName,
    // which is what the searches below read.
    std::vector<CComPtr<TItem>> aItems;

    HRESULT count(LONG* c) const { return give(c, LONG(aItems.size())); }
    template <class I> HRESULT item(const VARIANT& rIndex, I** pp, Errors& rErrors) const
    {
        if (!pp)
            return E_POINTER;
        *pp = nullptr;
        // The names are gathered at each call because a client may have renamed an item since the
        // last one. They stand in the order of aItems, so the position indexOf finds is valid for
        // both.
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
    // Finds an item by its exact name, case included, or appends a new one, so rows that repeat a
    // name fill one item. The reference is to the object and not to the vector's slot, so it stays
    // valid when the list grows. A new Index or Key still has to be bound by the caller.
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

// Where a table's indexes and keys are read and changed.
struct TableRef
{
    CComPtr<Connection> pConnection;
    // UTF-8, ready to be passed as restrictions; nullopt where the server reported no such name
    // for the table.
    std::optional<std::string> aCatalog, aSchema;
    std::u16string aName;

    // The table's name as statements write it: the schema, else the catalog, qualifies it.
    std::string sqlName() const
    {
        // With schema "public" in catalog "shop" the qualifier is public; if the row had no schema
        // it is shop, and with neither the name stands alone. The reference binds to one of the
        // two members, so nothing is copied.
        const std::optional<std::string>& rQualifier = aSchema ? aSchema : aCatalog;
        return quotedName(*pConnection, rQualifier ? fromUtf8(*rQualifier) : std::u16string(),
                          aName);
    }
    // The same choice as in sqlName, but unquoted, for objects named beside the table: the table a
    // foreign key refers to and, on PostgreSQL, an index to drop.
    std::u16string qualifier() const
    {
        const std::optional<std::string>& rQualifier = aSchema ? aSchema : aCatalog;
        return rQualifier ? fromUtf8(*rQualifier) : std::u16string();
    }
};

// The rows of a rowset restricted to the table (at the restriction positions given), with the
// table named exactly: the catalog functions take names as patterns.
HRESULT rowsOf(const TableRef& rTable, SchemaEnum eSchema, std::size_t nAt, std::size_t nNameColumn,
               std::vector<Row>& rRows)
{
    // Six slots because the foreign key rowset is restricted by its referencing table, at nAt = 3,
    // which fills slots 3, 4 and 5. Slots left at nullopt restrict nothing.
    std::vector<std::optional<std::string>> aRestrictions(6);
    aRestrictions[nAt] = rTable.aCatalog;
    aRestrictions[nAt + 1] = rTable.aSchema;
    // In the restrictions of the index rowset the third place belongs to the index name and the
    // table name comes at 4; in the others the table name directly follows the schema.
    aRestrictions[eSchema == adSchemaIndexes ? 4 : nAt + 2] = toUtf8(CComBSTR(rTable.aName).m_str);
    std::vector<Row> aRows;
    HRESULT hr = schemaRows(*rTable.pConnection, eSchema, aRestrictions, aRows);
    if (FAILED(hr))
        return hr;
    // An underscore in a pattern matches any character, so asking for a_b can also bring the rows
    // of axb. Without this comparison their columns or keys would be mixed into this table's. The
    // matching rows are added to what rRows already holds.
    for (Row& rRow : aRows)
        if (cellText(rRow[nNameColumn]) == rTable.aName)
            rRows.push_back(std::move(rRow));
    return S_OK;
}

// The columns of a table (read only), or of a new index or key (a list the caller fills).
class Columns : public Object<ADOColumns>
{
public:
    // bFree: the columns of a new index or key, appended and deleted by name.
    Columns(CComPtr<Errors> pErrors, bool bFree) : m_pErrors(std::move(pErrors)), m_bFree(bFree) {}
    HRESULT get_Count(LONG* c) override { return aList.count(c); }
    HRESULT get_Item(VARIANT Item, _ADOColumn** pp) override
    {
        return aList.item(Item, pp, *m_pErrors);
    }
    // Succeeds without reading: a table's columns stay as they were when Table::get_Columns first
    // read them, and a free list has no source but its client.
    HRESULT Refresh() override { return S_OK; }
    HRESULT Append(VARIANT Item, DataTypeEnum eType, LONG nSize) override;
    HRESULT Delete(VARIANT Item) override;
    // In list order, one name per item, so a position found among these names is also a position
    // in aList, and a statement lists the columns as they were added.
    std::vector<std::u16string> names() const
    {
        std::vector<std::u16string> a;
        for (const CComPtr<Column>& p : aList.aItems)
            a.push_back(p->aName);
        return a;
    }

    // Public so that the loaders can fill a collection that is read only to clients: only Append
    // and Delete look at m_bFree.
    ItemList<Column> aList;

private:
    CComPtr<Errors> m_pErrors;
    bool m_bFree;
};

HRESULT Columns::Append(VARIANT Item, DataTypeEnum eType, LONG nSize)
{
    if (!m_bFree)
        return notAvailable(*m_pErrors, u"The columns of a table are changed with its statements.");
    CComPtr<Column> pColumn;
    if (Item.vt == VT_DISPATCH && Item.pdispVal)
    {
        // The given object itself goes into the list, not a copy, so a sort order or related
        // column the client sets on it later still counts. eType and nSize are not used in this
        // form.
        CComPtr<_ADOColumn> pGiven;
        if (FAILED(Item.pdispVal->QueryInterface(IID_ADOColumn, reinterpret_cast<void**>(&pGiven))))
            return m_pErrors->addMessage(adErrInvalidArgument, u"The item is no column.");
        pColumn = static_cast<Column*>(pGiven.p());
    }
    else if (Item.vt == VT_BSTR && SysStringLen(Item.bstrVal) > 0)
    {
        // A column given by name takes its type and size from the arguments. It starts ascending
        // and without a related column.
        pColumn = new Column;
        pColumn->aName = bstrText(Item.bstrVal);
        pColumn->eType = eType;
        pColumn->nDefinedSize = nSize;
    }
    else
        return m_pErrors->addMessage(adErrInvalidArgument, u"A column needs a name.");
    // Names are compared exactly, so id and ID can both be in the list. A second id would put the
    // same column twice into the statement.
    for (const CComPtr<Column>& p : aList.aItems)
        if (p->aName == pColumn->aName)
            return m_pErrors->addMessage(adErrInvalidArgument,
                                         u"The collection has a column of that name already.");
    aList.aItems.push_back(pColumn);
    return S_OK;
}

HRESULT Columns::Delete(VARIANT Item)
{
    if (!m_bFree)
        return notAvailable(*m_pErrors, u"The columns of a table are changed with its statements.");
    std::size_t n = 0;
    if (!indexOf(Item, names(), n))
        return m_pErrors->addMessage(adErrItemNotFound,
                                     u"Item cannot be found in the collection corresponding to "
                                     u"the requested name or ordinal.");
    aList.aItems.erase(aList.aItems.begin() + std::ptrdiff_t(n));
    return S_OK;
}

// The column list of a statement: ("a", "b").
std::string columnList(Connection& rConnection, const std::vector<std::u16string>& rNames)
{
    // A length of 1 means that only the parenthesis has been written, so the first name gets no
    // comma before it. No names at all would give "()", which is why callers refuse an empty list
    // beforehand.
    std::string a = "(";
    for (const std::u16string& rName : rNames)
        a += (a.size() > 1 ? ", " : "") + quotedName(rConnection, rName);
    return a + ")";
}

// An index is either new, made by a client with columns it can add, or read from the server and
// bound, with columns that are read only. Its setters change just the object; the server hears of
// an index when it is passed to Indexes::Append.
class Index : public Object<_ADOIndex>
{
public:
    // A new index belongs to no connection yet, so its columns report errors to an Errors object
    // of their own.
    Index() : Object(&IID_ADOIndex), m_pColumns(new Columns(new Errors, true)) {}
    // Replaces the column collection, and with it any columns already there, so it has to run
    // before the first column is filled in. From then on errors go to the collection passed in.
    void bind(CComPtr<Errors> pErrors) { m_pColumns = new Columns(std::move(pErrors), false); }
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
    // Written out because VARIANT_TRUE is -1, whereas a C++ true would convert to 1.
    static HRESULT flag(VARIANT_BOOL* p, bool b)
    {
        return give(p, b ? VARIANT_TRUE : VARIANT_FALSE);
    }
    static HRESULT put(bool& rField, VARIANT_BOOL b)
    {
        // Any value but zero sets the flag, so a caller passing 1 instead of VARIANT_TRUE is
        // understood.
        rField = b != VARIANT_FALSE;
        return S_OK;
    }
    CComPtr<Columns> m_pColumns;
};

HRESULT loadIndexes(const TableRef& rTable, ItemList<Index>& rList)
{
    // The index rowset does not give the primary key's name here, so the primary key rowset is
    // read as well and the two are matched by name. A failure of either leaves rList untouched.
    std::vector<Row> aRows, aPrimary;
    HRESULT hr = rowsOf(rTable, adSchemaIndexes, 0, 2, aRows);
    if (SUCCEEDED(hr))
        hr = rowsOf(rTable, adSchemaPrimaryKeys, 0, 2, aPrimary);
    if (FAILED(hr))
        return hr;
    // The rows of one primary key repeat its name, so the first row is enough. Without rows or
    // without a name the string is empty, and no index gets marked as primary.
    const std::u16string aPrimaryName =
        aPrimary.empty() ? std::u16string() : cellText(aPrimary[0][7]);
    // Built aside and moved into rList at the end, so that clients never see a half-read list. One
    // row stands for one column of an index, so an index over two columns comes as two rows.
    ItemList<Index> aList;
    for (const Row& rRow : aRows)
    {
        const std::u16string aIndexName = cellText(rRow[5]);
        // ODBC's statistics include a row about the table itself, which has no index name; taking
        // it would add a nameless index.
        if (aIndexName.empty())
            continue;
        // Has to be asked before named(), which creates the missing item. Binding again at an
        // index's second row would discard the column read from its first.
        const bool bNew =
            !std::any_of(aList.aItems.begin(), aList.aItems.end(),
                         [&](const CComPtr<Index>& p) { return p->aName == aIndexName; });
        Index& rIndex = aList.named(aIndexName);
        if (bNew)
            rIndex.bind(&rTable.pConnection->errors());
        rIndex.bUnique = flagOf(rRow[7]);
        rIndex.bClustered = flagOf(rRow[8]);
        rIndex.bPrimaryKey = !aPrimaryName.empty() && aIndexName == aPrimaryName;
        // Filled through aList, since Append refuses on a bound index. Only a 2 in cell 20 means
        // descending; NULL reads as 0 and so counts as ascending.
        rIndex.columns().aList.named(cellText(rRow[17])).eSortOrder =
            numberOf(rRow[20]) == 2 ? adSortDescending : adSortAscending;
    }
    rList = std::move(aList);
    return S_OK;
}

// The object behind an item given as an object of this provider's class.
template <class TClass, class TInterface>
CComPtr<TClass> ownObject(const VARIANT& rItem, const IID& rIid)
{
    // Null is the answer for a variant that holds no object, for a null object and for one without
    // the interface. Callers take null as a sign to try the other form of their arguments. The
    // reference QueryInterface gave is released with p, while the result holds its own.
    CComPtr<TInterface> p;
    if (rItem.vt != VT_DISPATCH || !rItem.pdispVal ||
        FAILED(rItem.pdispVal->QueryInterface(rIid, reinterpret_cast<void**>(&p))))
        return CComPtr<TClass>();
    return CComPtr<TClass>(static_cast<TClass*>(p.p()));
}

// Holds its own copy of the TableRef, so it keeps the connection alive even if the client has let
// go of the table. Append and Delete end with load(), which replaces the items: an Index fetched
// earlier lives on for its holder but is no longer the one in the list.
class Indexes : public Object<ADOIndexes>
{
public:
    explicit Indexes(TableRef aTable) : m_aTable(std::move(aTable)) {}
    HRESULT load() { return loadIndexes(m_aTable, aList); }
    HRESULT get_Count(LONG* c) override { return aList.count(c); }
    HRESULT get_Item(VARIANT Item, _ADOIndex** pp) override
    {
        return aList.item(Item, pp, errors());
    }
    HRESULT Refresh() override { return load(); }
    HRESULT Append(VARIANT Item, VARIANT Columns) override;
    HRESULT Delete(VARIANT Item) override;

    ItemList<Index> aList;

private:
    Errors& errors() { return m_aTable.pConnection->errors(); }
    TableRef m_aTable;
};

// Item: an index object, or its name with the index object (or one column's name) as Columns.
HRESULT Indexes::Append(VARIANT Item, VARIANT Columns)
{
    // In this method the name Columns means the argument, which hides the class. The index object
    // is looked for in Item first, then in Columns.
    Connection& rConnection = *m_aTable.pConnection;
    CComPtr<Index> pIndex = ownObject<Index, _ADOIndex>(Item, IID_ADOIndex);
    if (!pIndex)
        pIndex = ownObject<Index, _ADOIndex>(Columns, IID_ADOIndex);
    std::u16string aName = pIndex ? pIndex->aName : std::u16string();
    // A name given as Item takes precedence over the index object's own.
    if (Item.vt == VT_BSTR)
        aName = bstrText(Item.bstrVal);
    std::vector<std::u16string> aColumns;
    if (pIndex)
        aColumns = pIndex->columns().names();
    else if (Columns.vt == VT_BSTR)
        aColumns.push_back(bstrText(Columns.bstrVal));
    if (aName.empty() || aColumns.empty())
        return errors().addMessage(adErrInvalidArgument, u"An index needs a name and columns.");
    // Refused before any statement is sent, because the CREATE INDEX built below cannot express a
    // primary key.
    if (pIndex && pIndex->bPrimaryKey)
        return notAvailable(errors(), u"A primary key is added through the table's keys.");
    const bool bUnique = pIndex && pIndex->bUnique;
    std::string aList = columnList(rConnection, aColumns);
    // With an index object the list is written again, now with sort orders. Columns a ascending
    // and b descending give ("a", "b" DESC) instead of ("a", "b").
    if (pIndex)
    {
        aList = "(";
        for (const CComPtr<Column>& p : pIndex->columns().aList.aItems)
            aList += (aList.size() > 1 ? ", " : "") + quotedName(rConnection, p->aName) +
                     (p->eSortOrder == adSortDescending ? " DESC" : "");
        aList += ")";
    }
    HRESULT hr =
        runSql(rConnection, std::string(bUnique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                                quotedName(rConnection, aName) + " ON " + m_aTable.sqlName() + " " +
                                aList);
    if (FAILED(hr))
        return hr;
    // The client's object takes the name only once the server has accepted the index. It does not
    // join the collection itself: load() makes a separate Index from the rowset.
    if (pIndex)
        pIndex->aName = aName;
    return load();
}

HRESULT Indexes::Delete(VARIANT Item)
{
    Connection& rConnection = *m_aTable.pConnection;
    // Indexes::Delete takes the position from names in list order, then chooses the statement by
    // server, and rereads the list only after the drop succeeded.
    std::vector<std::u16string> aNames;
    for (const CComPtr<Index>& p : aList.aItems)
        aNames.push_back(p->aName);
    std::size_t n = 0;
    if (!indexOf(Item, aNames, n))
        return errors().addMessage(adErrItemNotFound,
                                   u"Item cannot be found in the collection corresponding to "
                                   u"the requested name or ordinal.");
    // A reference into the list that load() replaces, so it must not be used after the reread at
    // the end; the statement is complete before that.
    const Index& rIndex = *aList.aItems[n];
    if (rIndex.bPrimaryKey)
        return notAvailable(errors(), u"A primary key is dropped through the table's keys.");
    std::string aSql;
    switch (serverOf(rConnection))
    {
    case ServerKind::MariaDB:
        // MariaDB's index names are unique only within a table, so the statement has to name the
        // table too.
        aSql = "DROP INDEX " + quotedName(rConnection, rIndex.aName) + " ON " + m_aTable.sqlName();
        break;
    case ServerKind::PostgreSQL:
        // Index names belong to the table's schema.
        aSql = "DROP INDEX " + quotedName(rConnection, m_aTable.qualifier(), rIndex.aName);
        break;
    case ServerKind::SQLite:
    case ServerKind::Other:
        aSql = "DROP INDEX " + quotedName(rConnection, rIndex.aName);
        break;
    }
    HRESULT hr = runSql(rConnection, aSql);
    // If the drop fails, the list stays as it was. A failure can also come from load(), in which
    // case the index is already gone from the server and the list still shows it.
    return FAILED(hr) ? hr : load();
}

// Has the same two states as Index: new with a free column list, or bound with a read-only one.
// aRelatedTable, the rules and each column's aRelatedColumn matter only for a foreign key.
class Key : public Object<_ADOKey>
{
public:
    Key() : Object(&IID_ADOKey), m_pColumns(new Columns(new Errors, true)) {}
    // Drops the present columns, so loadKeys calls it before it adds any.
    void bind(CComPtr<Errors> pErrors) { m_pColumns = new Columns(std::move(pErrors), false); }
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
    const Columns& columns() const { return *m_pColumns; }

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

// Reads primary and foreign keys only; unique constraints are not in these two rowsets. The result
// is put together aside, and rList changes only when both reads have succeeded.
HRESULT loadKeys(const TableRef& rTable, ItemList<Key>& rList)
{
    std::vector<Row> aPrimary, aForeign;
    HRESULT hr = rowsOf(rTable, adSchemaPrimaryKeys, 0, 2, aPrimary);
    // The table is the referencing side here: its restrictions start at 3 and its name is in cell
    // 8, while cell 2 names the table referred to.
    if (SUCCEEDED(hr))
        hr = rowsOf(rTable, adSchemaForeignKeys, 3, 8, aForeign);
    if (FAILED(hr))
        return hr;
    ItemList<Key> aKeys;
    // The primary key's columns in key order; a key without a name gets ADOX's usual one.
    std::map<LONG, std::u16string> aPrimaryColumns;
    // The map sorts by ordinal, so the columns come out in key order whatever order the rows had:
    // ordinals 2 and 1 for b and a give a, b.
    for (const Row& rRow : aPrimary)
        aPrimaryColumns[numberOf(rRow[6])] = cellText(rRow[3]);
    if (!aPrimaryColumns.empty())
    {
        std::u16string aKeyName = cellText(aPrimary[0][7]);
        Key& rKey = aKeys.named(aKeyName.empty() ? u"PrimaryKey" : aKeyName);
        rKey.bind(&rTable.pConnection->errors());
        rKey.eType = adKeyPrimary;
        for (const auto& [nOrdinal, rColumn] : aPrimaryColumns)
            rKey.columns().aList.named(rColumn);
    }
    // Foreign keys: one per name, else one per referenced table; columns in key order.
    std::map<std::u16string, std::map<LONG, const Row*>> aByKey;
    // aByKey sorts by name, so this list keeps the order in which the keys first appeared. The row
    // pointers in aByKey stay valid because aForeign is not changed after they are taken.
    std::vector<std::u16string> aOrder;
    for (const Row& rRow : aForeign)
    {
        std::u16string aKeyName = cellText(rRow[16]);
        // An unnamed key from orders to customers becomes FK_orders_customers, which also groups
        // its rows.
        if (aKeyName.empty())
            aKeyName = u"FK_" + rTable.aName + u"_" + cellText(rRow[2]);
        if (!aByKey.count(aKeyName))
            aOrder.push_back(aKeyName);
        aByKey[aKeyName][numberOf(rRow[12])] = &rRow;
    }
    for (const std::u16string& rKeyName : aOrder)
    {
        Key& rKey = aKeys.named(rKeyName);
        rKey.bind(&rTable.pConnection->errors());
        rKey.eType = adKeyForeign;
        // The rows of one key repeat the table and the rules, so setting them for each row does no
        // harm. Only the column pair differs: cell 9 is this table's column and cell 3 the one it
        // refers to.
        for (const auto& [nOrdinal, pRow] : aByKey[rKeyName])
        {
            rKey.aRelatedTable = cellText((*pRow)[2]);
            rKey.eUpdateRule = ruleOf((*pRow)[13]);
            rKey.eDeleteRule = ruleOf((*pRow)[14]);
            rKey.columns().aList.named(cellText((*pRow)[9])).aRelatedColumn = cellText((*pRow)[3]);
        }
    }
    rList = std::move(aKeys);
    return S_OK;
}

// A rule clause of a foreign key; none leaves the server's own (no action).
std::string ruleClause(const char* pWhen, RuleEnum e)
{
    // The text starts with a space so that it can follow the column list directly: "DELETE" with
    // adRICascade gives " ON DELETE CASCADE".
    switch (e)
    {
    case adRICascade:
        return std::string(" ON ") + pWhen + " CASCADE";
    case adRISetNull:
        return std::string(" ON ") + pWhen + " SET NULL";
    case adRISetDefault:
        return std::string(" ON ") + pWhen + " SET DEFAULT";
    case adRINone:
        break;
    }
    return std::string();
}

// Works as Indexes does, with its own TableRef and a full reread after each successful change, but
// sends ALTER TABLE statements.
class Keys : public Object<ADOKeys>
{
public:
    explicit Keys(TableRef aTable) : m_aTable(std::move(aTable)) {}
    HRESULT load() { return loadKeys(m_aTable, aList); }
    HRESULT get_Count(LONG* c) override { return aList.count(c); }
    HRESULT get_Item(VARIANT Item, _ADOKey** pp) override { return aList.item(Item, pp, errors()); }
    HRESULT Refresh() override { return load(); }
    HRESULT Append(VARIANT Item, KeyTypeEnum eType, VARIANT Column, BSTR RelatedTable,
                   BSTR RelatedColumn) override;
    HRESULT Delete(VARIANT Item) override;

    ItemList<Key> aList;

private:
    Errors& errors() { return m_aTable.pConnection->errors(); }
    HRESULT keyClause(const Key& rKey, std::string& rOut);
    TableRef m_aTable;
};

// Writes the part after ADD in ALTER TABLE. rOut is complete only when S_OK is returned; a refused
// foreign key may leave the CONSTRAINT part in it, so the caller must check the result first.
HRESULT Keys::keyClause(const Key& rKey, std::string& rOut)
{
    Connection& rConnection = *m_aTable.pConnection;
    const std::vector<std::u16string> aColumns = rKey.columns().names();
    if (aColumns.empty())
        return errors().addMessage(adErrInvalidArgument, u"A key needs columns.");
    // Without a name the CONSTRAINT part is left out and the server picks a name, which Append
    // then looks up.
    rOut = rKey.aName.empty() ? std::string()
                              : "CONSTRAINT " + quotedName(rConnection, rKey.aName) + " ";
    switch (rKey.eType)
    {
    case adKeyPrimary:
        rOut += "PRIMARY KEY " + columnList(rConnection, aColumns);
        return S_OK;
    case adKeyUnique:
        rOut += "UNIQUE " + columnList(rConnection, aColumns);
        return S_OK;
    case adKeyForeign:
        break;
    }
    // Gathered from the same list as aColumns, so both have the same length and order and the nth
    // column refers to the nth related one.
    std::vector<std::u16string> aRelated;
    for (const CComPtr<Column>& p : rKey.columns().aList.aItems)
        aRelated.push_back(p->aRelatedColumn);
    if (rKey.aRelatedTable.empty() ||
        std::any_of(aRelated.begin(), aRelated.end(), [](const auto& r) { return r.empty(); }))
        return errors().addMessage(adErrInvalidArgument,
                                   u"A foreign key needs its related table and columns.");
    // The related table is qualified like this one, so aRelatedTable has to be a plain name. In
    // schema s, column c referring to id of t gives FOREIGN KEY ("c") REFERENCES "s"."t" ("id"),
    // then the rules.
    rOut += "FOREIGN KEY " + columnList(rConnection, aColumns) + " REFERENCES " +
            quotedName(rConnection, m_aTable.qualifier(), rKey.aRelatedTable) + " " +
            columnList(rConnection, aRelated) + ruleClause("UPDATE", rKey.eUpdateRule) +
            ruleClause("DELETE", rKey.eDeleteRule);
    return S_OK;
}

// Item: a key object; or the key's name with its type, one column and the related table and
// column.
HRESULT Keys::Append(VARIANT Item, KeyTypeEnum eType, VARIANT Column, BSTR RelatedTable,
                     BSTR RelatedColumn)
{
    Connection& rConnection = *m_aTable.pConnection;
    CComPtr<Key> pKey = ownObject<Key, _ADOKey>(Item, IID_ADOKey);
    if (!pKey)
    {
        // Without a key object both the key's name and its column have to be strings; the one
        // column makes this form unable to describe a key over several.
        if (Item.vt != VT_BSTR || Column.vt != VT_BSTR)
            return errors().addMessage(
                adErrInvalidArgument, u"A key is given as a key object or by its name and column.");
        pKey = new Key;
        pKey->aName = bstrText(Item.bstrVal);
        pKey->aRelatedTable = bstrText(RelatedTable);
        CComVariant aColumn(Column);
        pKey->columns().Append(aColumn, adVarWChar, 0);
        pKey->columns().aList.aItems.back()->aRelatedColumn = bstrText(RelatedColumn);
    }
    pKey->eType = eType;
    // Refused before the clause is built, so no statement reaches the server.
    if (serverOf(rConnection) == ServerKind::SQLite)
        return notAvailable(errors(), u"SQLite adds no key to a table that exists.");
    std::string aClause;
    HRESULT hr = keyClause(*pKey, aClause);
    if (SUCCEEDED(hr))
        hr = runSql(rConnection, "ALTER TABLE " + m_aTable.sqlName() + " ADD " + aClause);
    if (SUCCEEDED(hr))
        hr = load();
    if (FAILED(hr) || !pKey->aName.empty())
        return hr;
    // A key the server named: the new key of that kind over the same columns.
    std::vector<std::u16string> aBefore = pKey->columns().names();
    for (const CComPtr<Key>& p : aList.aItems)
        if (p->eType == pKey->eType && p->columns().names() == aBefore)
            pKey->aName = p->aName;
    return S_OK;
}

HRESULT Keys::Delete(VARIANT Item)
{
    Connection& rConnection = *m_aTable.pConnection;
    // Keys::Delete looks the key up as Indexes::Delete does. SQLite is refused only after the
    // search, so an unknown name is reported as not found there too.
    std::vector<std::u16string> aNames;
    for (const CComPtr<Key>& p : aList.aItems)
        aNames.push_back(p->aName);
    std::size_t n = 0;
    if (!indexOf(Item, aNames, n))
        return errors().addMessage(adErrItemNotFound,
                                   u"Item cannot be found in the collection corresponding to "
                                   u"the requested name or ordinal.");
    const Key& rKey = *aList.aItems[n];
    std::string aDrop;
    switch (serverOf(rConnection))
    {
    case ServerKind::SQLite:
        return notAvailable(errors(), u"SQLite drops no key of a table that exists.");
    case ServerKind::MariaDB:
        // MariaDB's statement depends on the kind of key: a primary key is dropped without a name,
        // a foreign key by its own name, and a unique key as the index that carries it.
        aDrop = rKey.eType == adKeyPrimary   ? std::string("PRIMARY KEY")
                : rKey.eType == adKeyForeign ? "FOREIGN KEY " + quotedName(rConnection, rKey.aName)
                                             : "INDEX " + quotedName(rConnection, rKey.aName);
        break;
    case ServerKind::PostgreSQL:
    case ServerKind::Other:
        // Here a constraint is dropped by name whatever its kind, so eType plays no part.
        aDrop = "CONSTRAINT " + quotedName(rConnection, rKey.aName);
        break;
    }
    HRESULT hr = runSql(rConnection, "ALTER TABLE " + m_aTable.sqlName() + " DROP " + aDrop);
    return FAILED(hr) ? hr : load();
}

// Its columns, indexes and keys are each read on first request and then kept. A failed read stores
// nothing, so the next request tries again.
class Table : public Object<_ADOTable>
{
public:
    Table() : Object(&IID_ADOTable) {}
    // Has to be called before the table is handed out, since put_Name and the three collections
    // use the connection without checking for one. The row comes from the tables rowset: catalog,
    // schema, name and type in cells 0 to 3.
    void bind(CComPtr<Connection> pConnection, _ADOCatalog* pCatalog, const Row& rRow)
    {
        m_aRef.pConnection = std::move(pConnection);
        m_pCatalog = pCatalog;
        m_aRef.aCatalog = restrictionOf(rRow[0]);
        m_aRef.aSchema = restrictionOf(rRow[1]);
        // The name is kept twice: m_aRef's copy goes into queries and statements, and the public
        // one is what ItemList searches.
        m_aRef.aName = aName = cellText(rRow[2]);
        m_aType = cellText(rRow[3]);
    }
    HRESULT get_Columns(ADOColumns** pp) override;
    HRESULT get_Name(BSTR* pVal) override { return giveBstr(pVal, aName); }
    HRESULT put_Name(BSTR) override { return notAvailable(m_aRef.pConnection->errors()); }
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
    TableRef m_aRef;
    _ADOCatalog* m_pCatalog = nullptr; // the catalog holds its tables
    std::u16string m_aType;
    CComPtr<Columns> m_pColumns;
    CComPtr<Indexes> m_pIndexes;
    CComPtr<Keys> m_pKeys;
};

HRESULT Table::get_Columns(ADOColumns** pp)
{
    if (!pp)
        return E_POINTER;
    *pp = nullptr;
    if (!m_pColumns)
    {
        std::vector<Row> aRows;
        HRESULT hr = rowsOf(m_aRef, adSchemaColumns, 0, 2, aRows);
        if (FAILED(hr))
            return hr;
        // Read only for clients: with bFree false, Append and Delete refuse, while the loop below
        // fills aList directly.
        CComPtr<Columns> pColumns(new Columns(&m_aRef.pConnection->errors(), false));
        for (const Row& rRow : aRows)
        {
            Column& rColumn = pColumns->aList.named(cellText(rRow[3]));
            rColumn.eType = DataTypeEnum(numberOf(rRow[11]));
            rColumn.nDefinedSize = numberOf(rRow[13]);
            rColumn.nPrecision = numberOf(rRow[15]);
            // A NULL scale, precision or size, usual for types that have none, becomes 0 through
            // numberOf.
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
        // The collection gets a copy of m_aRef, and it is stored only after load() has succeeded;
        // otherwise a failed read would leave an empty collection that looks like a table without
        // indexes.
        CComPtr<Indexes> pIndexes(new Indexes(m_aRef));
        HRESULT hr = pIndexes->load();
        if (FAILED(hr))
            return hr;
        m_pIndexes = pIndexes;
    }
    *pp = fresh(static_cast<ADOIndexes*>(m_pIndexes.p()));
    return S_OK;
}

HRESULT Table::get_Keys(ADOKeys** pp)
{
    if (!pp)
        return E_POINTER;
    *pp = nullptr;
    if (!m_pKeys)
    {
        // Loaded before it is stored, for the same reason as the indexes.
        CComPtr<Keys> pKeys(new Keys(m_aRef));
        HRESULT hr = pKeys->load();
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
    // Does not reread the catalog. Setting the catalog's active connection again and asking for
    // its tables is what brings a new list.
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
    // The catalog's own Errors takes messages while there is no connection, for instance when
    // tables are requested too early.
    Catalog() : Object(&IID_ADOCatalog) { m_pErrors = new Errors; }
    HRESULT get_Tables(ADOTables** pp) override;
    HRESULT get_ActiveConnection(VARIANT* pVal) override
    {
        if (!pVal)
            return E_POINTER;
        // An out VARIANT may arrive uninitialised, so it is set up and not cleared. Without a
        // connection it stays VT_EMPTY, and the call still succeeds.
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
        // The tables hold the former connection, so they are dropped here and the next get_Tables
        // reads through the new one. Collections a client already holds keep working on the former
        // connection.
        m_pTables = nullptr;
        return S_OK;
    }
    // ODBC has no catalog function for users or groups: the server's own catalog tells.
    HRESULT get_Users(ADOUsers** pp) override { return security(pp, newCatalogUsers); }
    HRESULT get_Groups(ADOGroups** pp) override { return security(pp, newCatalogGroups); }

private:
    Errors& errors() { return m_pConnection ? m_pConnection->errors() : *m_pErrors; }
    // Shared by users and groups, with pMake creating the collection. Unlike the tables, the
    // result is not kept, so each call makes a new one.
    template <class T> HRESULT security(T** pp, CComPtr<T> (*pMake)(CComPtr<Connection>))
    {
        if (!pp)
            return E_POINTER;
        *pp = nullptr;
        // Tested before serverOf, which needs a connection to ask about.
        if (!m_pConnection || !m_pConnection->isOpen())
            return errors().addMessage(adErrObjectClosed,
                                       u"Operation is not allowed when the object is closed.");
        const ServerKind e = serverOf(*m_pConnection);
        if (e != ServerKind::PostgreSQL && e != ServerKind::MariaDB)
            return notAvailable(errors(), u"The data source keeps no users or groups.");
        CComPtr<T> p = pMake(m_pConnection);
        if (!p)
            return E_FAIL;
        *pp = p.Detach();
        return S_OK;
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
    // Tested even when the tables have been read already, so a closed connection gives an error
    // and not the old list.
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
            // Appended directly and not through named(), so tables of the same name in two schemas
            // remain two items.
            pTables->aList.aItems.emplace_back(new Table);
            pTables->aList.aItems.back()->bind(m_pConnection, this, rRow);
        }
        m_pTables = pTables;
    }
    *pp = fresh(static_cast<ADOTables*>(m_pTables.p()));
    return S_OK;
}

} // namespace

CComPtr<IClassFactory> newCatalogFactory()
{
    return CComPtr<IClassFactory>(new NewFactory<Catalog, _ADOCatalog>);
}

// Clients create an index themselves, fill in its columns and pass it to a table's
// Indexes::Append; keys work the same way with Keys::Append.
CComPtr<IClassFactory> newIndexFactory()
{
    return CComPtr<IClassFactory>(new NewFactory<Index, _ADOIndex>);
}

CComPtr<IClassFactory> newKeyFactory()
{
    return CComPtr<IClassFactory>(new NewFactory<Key, _ADOKey>);
}

} // namespace ado::provider
