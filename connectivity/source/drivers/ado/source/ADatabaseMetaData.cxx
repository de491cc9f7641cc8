// The ADO driver's database metadata: provider properties answer the questions they name,
// the catalog questions read the provider's schema rowsets into the result layouts.
#include <ado/adodrv.hxx>

#include <dbcommon/metadataresultset.hxx>

#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/IndexType.hxx>
#include <com/tav/quor/qdbc/KeyRule.hxx>
#include <com/tav/quor/qdbc/ResultSetType.hxx>
#include <com/tav/quor/qdbc/TransactionIsolation.hxx>

#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>

namespace connectivity::ado
{

// Answers the qdbc metadata interface from the ADO provider behind the connection. Single facts
// come from the connection's dynamic properties by name, through property and its typed helpers,
// or from the provider's literal table, which literal reads and keeps under m_aLiteralMutex.
// Catalog questions go through schema: it has eachRow open a schema rowset with the caller's
// restrictions, turn each record into a map from column name to value, and hand that to a lambda
// that appends a row in the column order of the requested result set. The remaining answers are
// constants.
class ODatabaseMetaData : public ODatabaseMetaDataBase
{
public:
    // m_pConnection is a plain pointer: storing it takes no reference, so the connection has to
    // outlive the calls that go through it.
    explicit ODatabaseMetaData(OConnection* pConnection)
        : ODatabaseMetaDataBase(pConnection, pConnection->getConnectionInfo()),
          m_pConnection(pConnection)
    {
    }

    bool allProceduresAreCallable() override;
    bool allTablesAreSelectable() override;
    rtl::OUString getURL() override;
    rtl::OUString getUserName() override;
    bool isReadOnly() override;
    bool nullsAreSortedHigh() override;
    bool nullsAreSortedLow() override;
    bool nullsAreSortedAtStart() override;
    bool nullsAreSortedAtEnd() override;
    rtl::OUString getDatabaseProductName() override;
    rtl::OUString getDatabaseProductVersion() override;
    rtl::OUString getDriverName() override;
    rtl::OUString getDriverVersion() override;
    sal_Int32 getDriverMajorVersion() override;
    sal_Int32 getDriverMinorVersion() override;
    bool usesLocalFiles() override;
    bool usesLocalFilePerTable() override;
    bool supportsMixedCaseIdentifiers() override;
    bool storesUpperCaseIdentifiers() override;
    bool storesLowerCaseIdentifiers() override;
    bool storesMixedCaseIdentifiers() override;
    bool storesUpperCaseQuotedIdentifiers() override;
    bool storesLowerCaseQuotedIdentifiers() override;
    rtl::OUString getSQLKeywords() override;
    rtl::OUString getNumericFunctions() override;
    rtl::OUString getStringFunctions() override;
    rtl::OUString getSystemFunctions() override;
    rtl::OUString getTimeDateFunctions() override;
    rtl::OUString getSearchStringEscape() override;
    rtl::OUString getExtraNameCharacters() override;
    bool supportsColumnAliasing() override;
    bool nullPlusNonNullIsNull() override;
    bool supportsTypeConversion() override;
    bool supportsConvert(sal_Int32 fromType, sal_Int32 toType) override;
    bool supportsTableCorrelationNames() override;
    bool supportsDifferentTableCorrelationNames() override;
    bool supportsExpressionsInOrderBy() override;
    bool supportsOrderByUnrelated() override;
    bool supportsGroupBy() override;
    bool supportsGroupByUnrelated() override;
    bool supportsGroupByBeyondSelect() override;
    bool supportsLikeEscapeClause() override;
    bool supportsMultipleResultSets() override;
    bool supportsMultipleTransactions() override;
    bool supportsNonNullableColumns() override;
    bool supportsMinimumSQLGrammar() override;
    bool supportsCoreSQLGrammar() override;
    bool supportsExtendedSQLGrammar() override;
    bool supportsANSI92EntryLevelSQL() override;
    bool supportsANSI92IntermediateSQL() override;
    bool supportsANSI92FullSQL() override;
    bool supportsIntegrityEnhancementFacility() override;
    bool supportsOuterJoins() override;
    bool supportsFullOuterJoins() override;
    bool supportsLimitedOuterJoins() override;
    rtl::OUString getSchemaTerm() override;
    rtl::OUString getProcedureTerm() override;
    rtl::OUString getCatalogTerm() override;
    bool supportsSchemasInProcedureCalls() override;
    bool supportsSchemasInIndexDefinitions() override;
    bool supportsSchemasInPrivilegeDefinitions() override;
    bool supportsCatalogsInProcedureCalls() override;
    bool supportsCatalogsInIndexDefinitions() override;
    bool supportsCatalogsInPrivilegeDefinitions() override;
    bool supportsPositionedDelete() override;
    bool supportsPositionedUpdate() override;
    bool supportsSelectForUpdate() override;
    bool supportsStoredProcedures() override;
    bool supportsSubqueriesInComparisons() override;
    bool supportsSubqueriesInExists() override;
    bool supportsSubqueriesInIns() override;
    bool supportsSubqueriesInQuantifieds() override;
    bool supportsCorrelatedSubqueries() override;
    bool supportsUnion() override;
    bool supportsUnionAll() override;
    bool supportsOpenCursorsAcrossCommit() override;
    bool supportsOpenCursorsAcrossRollback() override;
    bool supportsOpenStatementsAcrossCommit() override;
    bool supportsOpenStatementsAcrossRollback() override;
    sal_Int32 getMaxBinaryLiteralLength() override;
    sal_Int32 getMaxCharLiteralLength() override;
    sal_Int32 getMaxColumnNameLength() override;
    sal_Int32 getMaxColumnsInGroupBy() override;
    sal_Int32 getMaxColumnsInIndex() override;
    sal_Int32 getMaxColumnsInOrderBy() override;
    sal_Int32 getMaxColumnsInSelect() override;
    sal_Int32 getMaxColumnsInTable() override;
    sal_Int32 getMaxConnections() override;
    sal_Int32 getMaxCursorNameLength() override;
    sal_Int32 getMaxIndexLength() override;
    sal_Int32 getMaxSchemaNameLength() override;
    sal_Int32 getMaxProcedureNameLength() override;
    sal_Int32 getMaxCatalogNameLength() override;
    sal_Int32 getMaxRowSize() override;
    bool doesMaxRowSizeIncludeBlobs() override;
    sal_Int32 getMaxStatementLength() override;
    sal_Int32 getMaxTableNameLength() override;
    sal_Int32 getMaxUserNameLength() override;
    sal_Int32 getDefaultTransactionIsolation() override;
    bool supportsTransactions() override;
    bool supportsTransactionIsolationLevel(sal_Int32 level) override;
    bool supportsDataDefinitionAndDataManipulationTransactions() override;
    bool supportsDataManipulationTransactionsOnly() override;
    bool dataDefinitionCausesTransactionCommit() override;
    bool dataDefinitionIgnoredInTransactions() override;
    orv::Reference<qdbc::XResultSet>
    getProcedures(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                  const rtl::OUString& procedureNamePattern) override;
    orv::Reference<qdbc::XResultSet>
    getProcedureColumns(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                        const rtl::OUString& procedureNamePattern,
                        const rtl::OUString& columnNamePattern) override;
    orv::Reference<qdbc::XResultSet> getTables(const orv::Any& catalog,
                                               const rtl::OUString& schemaPattern,
                                               const rtl::OUString& tableNamePattern,
                                               const orv::Sequence<rtl::OUString>& types) override;
    orv::Reference<qdbc::XResultSet> getSchemas() override;
    orv::Reference<qdbc::XResultSet> getCatalogs() override;
    orv::Reference<qdbc::XResultSet> getTableTypes() override;
    orv::Reference<qdbc::XResultSet> getColumns(const orv::Any& catalog,
                                                const rtl::OUString& schemaPattern,
                                                const rtl::OUString& tableNamePattern,
                                                const rtl::OUString& columnNamePattern) override;
    orv::Reference<qdbc::XResultSet>
    getColumnPrivileges(const orv::Any& catalog, const rtl::OUString& schema,
                        const rtl::OUString& table,
                        const rtl::OUString& columnNamePattern) override;
    orv::Reference<qdbc::XResultSet>
    getTablePrivileges(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                       const rtl::OUString& tableNamePattern) override;
    orv::Reference<qdbc::XResultSet> getPrimaryKeys(const orv::Any& catalog,
                                                    const rtl::OUString& schema,
                                                    const rtl::OUString& table) override;
    orv::Reference<qdbc::XResultSet> getImportedKeys(const orv::Any& catalog,
                                                     const rtl::OUString& schema,
                                                     const rtl::OUString& table) override;
    orv::Reference<qdbc::XResultSet> getExportedKeys(const orv::Any& catalog,
                                                     const rtl::OUString& schema,
                                                     const rtl::OUString& table) override;
    orv::Reference<qdbc::XResultSet> getCrossReference(const orv::Any& primaryCatalog,
                                                       const rtl::OUString& primarySchema,
                                                       const rtl::OUString& primaryTable,
                                                       const orv::Any& foreignCatalog,
                                                       const rtl::OUString& foreignSchema,
                                                       const rtl::OUString& foreignTable) override;
    orv::Reference<qdbc::XResultSet> getIndexInfo(const orv::Any& catalog,
                                                  const rtl::OUString& schema,
                                                  const rtl::OUString& table, bool unique,
                                                  bool approximate) override;
    orv::Reference<qdbc::XResultSet> getBestRowIdentifier(const orv::Any& catalog,
                                                          const rtl::OUString& schema,
                                                          const rtl::OUString& table,
                                                          sal_Int32 scope, bool nullable) override;
    orv::Reference<qdbc::XResultSet> getVersionColumns(const orv::Any& catalog,
                                                       const rtl::OUString& schema,
                                                       const rtl::OUString& table) override;
    bool supportsResultSetType(sal_Int32 setType) override;
    bool supportsResultSetConcurrency(sal_Int32 setType, sal_Int32 concurrency) override;
    bool ownUpdatesAreVisible(sal_Int32 setType) override;
    bool ownDeletesAreVisible(sal_Int32 setType) override;
    bool ownInsertsAreVisible(sal_Int32 setType) override;
    bool othersUpdatesAreVisible(sal_Int32 setType) override;
    bool othersDeletesAreVisible(sal_Int32 setType) override;
    bool othersInsertsAreVisible(sal_Int32 setType) override;
    bool updatesAreDetected(sal_Int32 setType) override;
    bool deletesAreDetected(sal_Int32 setType) override;
    bool insertsAreDetected(sal_Int32 setType) override;
    bool supportsBatchUpdates() override;
    orv::Reference<qdbc::XResultSet> getUDTs(const orv::Any& catalog,
                                             const rtl::OUString& schemaPattern,
                                             const rtl::OUString& typeNamePattern,
                                             const orv::Sequence<sal_Int32>& types) override;
    orv::Reference<qdbc::XResultSet> impl_getTypeInfo_throw() override;
    rtl::OUString impl_getIdentifierQuoteString_throw() override;
    bool impl_isCatalogAtStart_throw() override;
    rtl::OUString impl_getCatalogSeparator_throw() override;
    bool impl_supportsCatalogsInTableDefinitions_throw() override;
    bool impl_supportsSchemasInTableDefinitions_throw() override;
    bool impl_supportsCatalogsInDataManipulation_throw() override;
    bool impl_supportsSchemasInDataManipulation_throw() override;
    bool impl_supportsMixedCaseQuotedIdentifiers_throw() override;
    bool impl_supportsAlterTableWithAddColumn_throw() override;
    bool impl_supportsAlterTableWithDropColumn_throw() override;
    sal_Int32 impl_getMaxStatements_throw() override;
    sal_Int32 impl_getMaxTablesInSelect_throw() override;
    bool impl_storesMixedCaseQuotedIdentifiers_throw() override;

private:
    using Fields = std::map<rtl::OUString, OLEValue>;
    using Rows = ODatabaseMetaDataResultSet::ORows;
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XDatabaseMetaData2*>(this); }
    // For questions the provider is not asked: the result set has the columns of e and no rows.
    orv::Reference<qdbc::XResultSet> empty(MetaDataResultSetType e)
    {
        return new ODatabaseMetaDataResultSet(e);
    }
    // Gives null when the provider has no property of that name, so callers have to reckon with
    // null.
    OLEValue property(const char16_t* pName);
    rtl::OUString textProperty(const char16_t* pName) { return property(pName).toString(); }
    // A missing or null property reads as 0. For the limits that is the usual "no limit or not
    // known"; in the comparisons with a fixed value and in the bit tests it matches nothing, so a
    // question the provider leaves open is mostly answered with false.
    sal_Int32 intProperty(const char16_t* pName)
    {
        OLEValue a = property(pName);
        return a.isNull() ? 0 : sal_Int32(a.toInt64());
    }
    // A missing or null property counts as false. The null test comes first, so toBoolean sees
    // only real values.
    bool boolProperty(const char16_t* pName)
    {
        OLEValue a = property(pName);
        return !a.isNull() && a.toBoolean();
    }
    // All bits of the mask set in an integer property.
    bool bit(const char16_t* pName, sal_Int32 nMask)
    {
        // Compares with the mask and not with 0, so a mask of several bits needs them all: value 5
        // with mask 4 gives 4 == 4, true; with mask 6 it gives 4 == 6, false.
        return (intProperty(pName) & nMask) == nMask;
    }
    // One entry of the literal table. The defaults also serve as the answer for a literal the
    // provider does not list.
    struct Literal
    {
        rtl::OUString aValue;
        sal_Int32 nMaxLength = 0;
        bool bSupported = false;
    };
    // The provider's literal of an OLE DB identifier (DBLITERAL_*): its length and value only
    // when supported; read once, asked again while the provider has given none.
    Literal literal(sal_Int32 nId);
    // rGiven runs parallel to rRestrictions and must be at least as long. It tells which slots are
    // really sent; a slot's position is fixed by the schema rowset, so an unused slot still has to
    // be listed, with an empty text and false.
    void eachRow(SchemaEnum e, const std::vector<rtl::OUString>& rRestrictions,
                 const std::vector<bool>& rGiven, const std::function<void(Fields&)>& rRow);
    orv::Reference<qdbc::XResultSet>
    foreignKeys(const orv::Any& primaryCatalog, const rtl::OUString& primarySchema,
                const rtl::OUString& primaryTable, const orv::Any& foreignCatalog,
                const rtl::OUString& foreignSchema, const rtl::OUString& foreignTable,
                MetaDataResultSetType eType);
    orv::Reference<qdbc::XResultSet> schema(SchemaEnum e, std::vector<rtl::OUString> aRestrictions,
                                            std::vector<bool> aGiven, MetaDataResultSetType eType,
                                            const std::function<bool(Fields&, Rows&)>& rRow);

    OConnection* m_pConnection;
    // Held for a whole lookup, the first fill included. A std::mutex is not recursive, so nothing
    // that runs during the fill may call literal again.
    std::mutex m_aLiteralMutex;
    std::map<sal_Int32, Literal> m_aLiterals;
};

// The connection's way to an object whose class is declared only here; OConnection::getMetaData
// calls it when it has no metadata object to hand out.
orv::Reference<qdbc::XDatabaseMetaData> newDatabaseMetaData(OConnection* pConnection)
{
    return new ODatabaseMetaData(pConnection);
}

namespace
{

// Stores a provider value as text, numbers included: an ORDINAL_POSITION of 3 goes into the row as
// "3". Null becomes the empty value and not an empty text, so a reader can tell the two apart.
ORowSetValueDecoratorRef cell(const OLEValue& r)
{
    if (r.isNull())
        return ODatabaseMetaDataResultSet::getEmptyValue();
    return ODatabaseMetaDataResultSet::makeValue(ORowSetValue(r.toString()));
}

// For values worked out here, such as mapped codes and flags; unlike cell it stores an integer.
ORowSetValueDecoratorRef number(sal_Int32 n)
{
    return ODatabaseMetaDataResultSet::makeValue(ORowSetValue(n));
}

ORowSetValueDecoratorRef text(const rtl::OUString& s)
{
    return ODatabaseMetaDataResultSet::makeValue(ORowSetValue(s));
}

// The catalog of a question: none unless the caller gave a text.
bool catalogOf(const orv::Any& r, rtl::OUString& rOut)
{
    // Both tests are needed: the extraction fails for an Any without a text, and an extracted
    // empty text must not become a restriction either.
    return (r >>= rOut) && !rOut.isEmpty();
}

// OLE DB's rule texts as qdbc's KeyRule; a rule without text is NO ACTION.
sal_Int32 keyRuleOfText(const OLEValue& r)
{
    // The null test keeps toString away from a rule the provider left out. The empty text then
    // matches none of the three names and falls through to NO_ACTION, as an unknown rule does.
    const rtl::OUString s = r.isNull() ? rtl::OUString() : r.toString();
    if (s == u"CASCADE")
        return qdbc::KeyRule::CASCADE;
    if (s == u"SET NULL")
        return qdbc::KeyRule::SET_NULL;
    if (s == u"SET DEFAULT")
        return qdbc::KeyRule::SET_DEFAULT;
    return qdbc::KeyRule::NO_ACTION;
}

// Decides whether a pattern goes to the provider as a restriction: "SALES" does, while an empty
// text and "%" do not, which leaves that column open.
bool given(const rtl::OUString& s)
{
    return !s.isEmpty() && !s.startsWith(u"%");
}

// A provider code through a table; a code the table lacks maps to 0.
sal_Int32 remapped(const OLEValue& r, std::initializer_list<std::pair<sal_Int32, sal_Int32>> aMap)
{
    // Null shares the result 0 with codes the table lacks. With {{1, 0}, {2, 1}, {3, 2}} code 3
    // gives 2 and code 7 gives 0. The callers rely on 0 being "unknown" or "none" in the numbering
    // they map to.
    if (r.isNull())
        return 0;
    const sal_Int64 n = r.toInt64();
    for (const auto& [nFrom, nTo] : aMap)
        if (n == nFrom)
            return nTo;
    return 0;
}

// A Boolean as "YES" or "NO"; none stays none.
ORowSetValueDecoratorRef yesNo(const OLEValue& r)
{
    if (r.isNull())
        return ODatabaseMetaDataResultSet::getEmptyValue();
    return text(r.toBoolean() ? u"YES" : u"NO");
}

} // namespace

OLEValue ODatabaseMetaData::property(const char16_t* pName)
{
    CComPtr<ADOProperties> pProperties;
    CComVariant aValue;
    // Set to null up front, so the early return and a name the provider does not know both hand
    // back a null value that the typed helpers can test.
    aValue.vt = VT_NULL;
    if (FAILED(m_pConnection->getConnection()->get_Properties(&pProperties)) || !pProperties)
        return OLEValue(aValue);
    CComPtr<ADOProperty> p;
    CComVariant aName(pName);
    if (SUCCEEDED(pProperties->get_Item(aName, &p)) && p)
        p->get_Value(&aValue);
    return OLEValue(aValue);
}

// Runs rRow once for each record of a schema rowset, in the provider's order. checkHr reports a
// rowset that cannot be opened, before any callback has run. The map handed to rRow lives for that
// one call only, so a callback has to copy what it wants to keep.
void ODatabaseMetaData::eachRow(SchemaEnum e, const std::vector<rtl::OUString>& aRestrictions,
                                const std::vector<bool>& aGiven,
                                const std::function<void(Fields&)>& rRow)
{
    _ADOConnection* pAdo = m_pConnection->getConnection();
    CComVariant aList;
    // Without restrictions aList stays VT_EMPTY and no array is built. Otherwise it becomes a
    // zero-based array of VARIANTs, which aList owns and frees when it goes out of scope.
    if (!aRestrictions.empty())
    {
        aList.vt = VT_ARRAY | VT_VARIANT;
        aList.parray = SafeArrayCreateVector(VT_VARIANT, 0, ULONG(aRestrictions.size()));
        for (LONG i = 0; i < LONG(aRestrictions.size()); ++i)
        {
            // A new VARIANT is VT_EMPTY, and a slot not given stays so, which tells the provider
            // to leave that column unrestricted. An empty text would instead ask for rows whose
            // value is empty. For {"", "dbo", "T"} with {false, true, true} the array holds
            // {VT_EMPTY, "dbo", "T"}.
            CComVariant a;
            if (aGiven[std::size_t(i)])
                a = OLEValue::fromString(aRestrictions[std::size_t(i)]);
            // SafeArrayPutElement copies the VARIANT, so the local one may be destroyed at the end
            // of each turn.
            SafeArrayPutElement(aList.parray, &i, &a);
        }
    }
    // Automation's form of an omitted optional argument. It stands for OpenSchema's third
    // parameter, an ID that only provider-specific schemas need.
    CComVariant aMissing;
    aMissing.vt = VT_ERROR;
    aMissing.scode = DISP_E_PARAMNOTFOUND;
    CComPtr<_ADORecordset> pRs;
    HRESULT hr = pAdo->OpenSchema(e, aList, aMissing, &pRs);
    checkHr(hr, pAdo, self());
    CComPtr<ADOFields> pFields;
    pRs->get_Fields(&pFields);
    LONG nFields = 0;
    pFields->get_Count(&nFields);
    VARIANT_BOOL bEnd = VARIANT_FALSE;
    // On an empty rowset MoveFirst fails; its result plays no part, because the EOF test ends the
    // loop before a first record is read.
    pRs->MoveFirst();
    while (SUCCEEDED(pRs->get_EOF(&bEnd)) && bEnd == VARIANT_FALSE)
    {
        Fields aFields;
        for (LONG i = 0; i < nFields; ++i)
        {
            CComPtr<ADOField> p;
            CComVariant aIndex(i);
            // The items of Fields show the current record, so the collection is fetched once
            // before the loop while the values are read again after each MoveNext.
            pFields->get_Item(aIndex, &p);
            CComBSTR aName;
            p->get_Name(&aName);
            CComVariant aValue;
            p->get_Value(&aValue);
            // The key is the column name just as the provider spells it, and the lambdas must use
            // the same spelling. Their f[...] lookups insert a default OLEValue for a column the
            // rowset lacks, which is why the map is passed as non-const.
            aFields[rtl::OUString(aName.m_str, sal_Int32(aName.Length()))] = OLEValue(aValue);
        }
        rRow(aFields);
        pRs->MoveNext();
    }
    pRs->Close();
}

// Collects all rows in memory first, so the schema rowset is already closed when the caller reads
// the result set. eType names the column layout, and the rows that rRow appends have to follow
// that layout.
orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::schema(SchemaEnum e, std::vector<rtl::OUString> aRestrictions,
                          std::vector<bool> aGiven, MetaDataResultSetType eType,
                          const std::function<bool(Fields&, Rows&)>& rRow)
{
    Rows aRows;
    eachRow(e, aRestrictions, aGiven, [&](Fields& f) { rRow(f, aRows); });
    return new ODatabaseMetaDataResultSet(eType, std::move(aRows));
}

ODatabaseMetaData::Literal ODatabaseMetaData::literal(sal_Int32 nId)
{
    std::lock_guard aGuard(m_aLiteralMutex);
    // An empty map is the mark for "not read yet": if the rowset cannot be opened, the exception
    // leaves the map empty and the next call asks again. The lock is held across the fill, so two
    // threads cannot fill it together.
    if (m_aLiterals.empty())
        eachRow(adSchemaDBInfoLiterals, {}, {},
                [this](Fields& f)
                {
                    Literal a;
                    a.bSupported = f[u"Supported"].toBoolean();
                    if (a.bSupported)
                    {
                        a.aValue = f[u"LiteralValue"].isNull() ? rtl::OUString()
                                                               : f[u"LiteralValue"].toString();
                        // OLE DB reports a length without limit as all bits set. Narrowed to 32
                        // bits, 4294967295 becomes -1, which max raises to 0, the answer for "no
                        // limit"; an ordinary length such as 64 stays 64.
                        a.nMaxLength = std::max<sal_Int32>(sal_Int32(f[u"Maxlen"].toInt64()), 0);
                    }
                    m_aLiterals[sal_Int32(f[u"Literal"].toInt64())] = a;
                });
    auto it = m_aLiterals.find(nId);
    // Looked up with find and not operator[]: an unlisted id gets the defaults, unsupported with
    // length 0, and adds no entry. An added entry would make an empty map look as if it had been
    // read.
    return it == m_aLiterals.end() ? Literal() : it->second;
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getTables(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                             const rtl::OUString& tableNamePattern,
                             const orv::Sequence<rtl::OUString>& types)
{
    rtl::OUString aCatalog, aTypes;
    for (const rtl::OUString& s : types)
        aTypes += (aTypes.isEmpty() ? u"" : u",") + s;
    bool bCatalog = catalogOf(catalog, aCatalog);
    // The four slots are the restriction columns of the TABLES rowset in their order: catalog,
    // schema, name, type. An empty types list leaves the last slot open, so no kind of table is
    // filtered out.
    return schema(
        adSchemaTables, {aCatalog, schemaPattern, tableNamePattern, aTypes},
        {bCatalog, given(schemaPattern), !tableNamePattern.startsWith(u"%"), !aTypes.isEmpty()},
        MetaDataResultSetType::eTables,
        [](Fields& f, Rows& rRows)
        {
            // The nullptr fills index 0, because result columns are numbered from 1: the catalog
            // is at index 1 and the description at 5. The rows built by the other lambdas keep the
            // same offset, and without it each value would land one column too early.
            rRows.push_back({nullptr, cell(f[u"TABLE_CATALOG"]), cell(f[u"TABLE_SCHEMA"]),
                             cell(f[u"TABLE_NAME"]), cell(f[u"TABLE_TYPE"]),
                             cell(f[u"DESCRIPTION"])});
            return true;
        });
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getColumns(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                              const rtl::OUString& tableNamePattern,
                              const rtl::OUString& columnNamePattern)
{
    rtl::OUString aCatalog;
    bool bCatalog = catalogOf(catalog, aCatalog);
    return schema(
        adSchemaColumns, {aCatalog, schemaPattern, tableNamePattern, columnNamePattern},
        {bCatalog, given(schemaPattern), !tableNamePattern.startsWith(u"%"),
         !columnNamePattern.startsWith(u"%")},
        MetaDataResultSetType::eColumns,
        [](Fields& f, Rows& rRows)
        {
            // ADO's type code is translated into qdbc's numbering before it is stored, while the
            // provider's own name of the type goes unchanged into the column after it.
            sal_Int32 nType = MapAdoTypeToQdbc(DataTypeEnum(f[u"DATA_TYPE"].toInt64()));
            bool bNullable = f[u"IS_NULLABLE"].toBoolean();
            // The reference stays valid although later f[...] lookups may insert, since std::map
            // does not move its elements. The size column takes the character length where there
            // is one and the numeric precision otherwise: a text column of length 50 reports 50,
            // and a number with a null length and precision 10 reports 10.
            OLEValue& rSize = f[u"CHARACTER_MAXIMUM_LENGTH"];
            // The empty values hold the places of columns that get no data here; leaving one out
            // would shift all columns after it. Nullability is written twice, as a ColumnValue
            // code and in the last column as YES or NO, both from bNullable so that they agree.
            rRows.push_back(
                {nullptr, cell(f[u"TABLE_CATALOG"]), cell(f[u"TABLE_SCHEMA"]),
                 cell(f[u"TABLE_NAME"]), cell(f[u"COLUMN_NAME"]), number(nType),
                 cell(f[u"TYPE_NAME"]),
                 rSize.isNull() ? cell(f[u"NUMERIC_PRECISION"]) : cell(rSize),
                 ODatabaseMetaDataResultSet::getEmptyValue(), cell(f[u"NUMERIC_SCALE"]), number(10),
                 number(bNullable ? qdbc::ColumnValue::NULLABLE : qdbc::ColumnValue::NO_NULLS),
                 cell(f[u"DESCRIPTION"]), cell(f[u"COLUMN_DEFAULT"]),
                 ODatabaseMetaDataResultSet::getEmptyValue(),
                 ODatabaseMetaDataResultSet::getEmptyValue(), cell(f[u"CHARACTER_OCTET_LENGTH"]),
                 cell(f[u"ORDINAL_POSITION"]), text(bNullable ? u"YES" : u"NO")});
            return true;
        });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getPrimaryKeys(const orv::Any& catalog,
                                                                   const rtl::OUString& schema_,
                                                                   const rtl::OUString& table)
{
    rtl::OUString aCatalog;
    bool bCatalog = catalogOf(catalog, aCatalog);
    // The table is marked as given in any case: primary keys are asked for one named table and not
    // for a pattern.
    return schema(adSchemaPrimaryKeys, {aCatalog, schema_, table}, {bCatalog, given(schema_), true},
                  MetaDataResultSetType::ePrimaryKeys,
                  [](Fields& f, Rows& rRows)
                  {
                      rRows.push_back({nullptr, cell(f[u"TABLE_CATALOG"]), cell(f[u"TABLE_SCHEMA"]),
                                       cell(f[u"TABLE_NAME"]), cell(f[u"COLUMN_NAME"]),
                                       cell(f[u"ORDINAL"]), cell(f[u"PK_NAME"])});
                      return true;
                  });
}

namespace
{
// OLE DB's index kinds as IndexType: a clustered index says so, a hashed one is HASHED, the
// others (B-tree, content, other) OTHER.
sal_Int32 indexType(std::map<rtl::OUString, OLEValue>& f)
{
    // The clustered flag is tested first and wins over the type, so a clustered index with TYPE 2
    // is still CLUSTERED. Among the others only 2 counts as hashed, and null is sorted out before
    // the conversion.
    if (f[u"CLUSTERED"].toBoolean())
        return qdbc::IndexType::CLUSTERED;
    return f[u"TYPE"].isNull() || f[u"TYPE"].toInt64() != 2 ? qdbc::IndexType::OTHER
                                                            : qdbc::IndexType::HASHED;
}

// OLE DB's DB_COLLATION_ASC (1) and DESC (2) as "A" and "D"; no order gives none.
ORowSetValueDecoratorRef collation(const OLEValue& r)
{
    // Null is read as 0, which fails both tests just as any other code outside 1 and 2 does.
    const sal_Int64 n = r.isNull() ? 0 : r.toInt64();
    if (n == 1 || n == 2)
        return text(n == 1 ? u"A" : u"D");
    return ODatabaseMetaDataResultSet::getEmptyValue();
}
} // namespace

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getIndexInfo(const orv::Any& catalog,
                                                                 const rtl::OUString& schema_,
                                                                 const rtl::OUString& table, bool,
                                                                 bool)
{
    rtl::OUString aCatalog;
    bool bCatalog = catalogOf(catalog, aCatalog);
    // The INDEXES rowset takes five restrictions with the table name last, so the index name and
    // the index type in third and fourth place are listed but not given. Dropping them would move
    // the table name into the slot of the index name.
    return schema(adSchemaIndexes, {aCatalog, schema_, u"", u"", table},
                  {bCatalog, given(schema_), false, false, true}, MetaDataResultSetType::eIndexInfo,
                  [](Fields& f, Rows& rRows)
                  {
                      // The fourth result column means non-unique, the reverse of the provider's
                      // UNIQUE: a unique index gets the 0 value, another one the 1 value. A row
                      // stands for one column of an index, so an index over two columns yields two
                      // rows that share INDEX_NAME and differ in ORDINAL_POSITION.
                      rRows.push_back(
                          {nullptr, cell(f[u"TABLE_CATALOG"]), cell(f[u"TABLE_SCHEMA"]),
                           cell(f[u"TABLE_NAME"]),
                           f[u"UNIQUE"].toBoolean() ? ODatabaseMetaDataResultSet::get0Value()
                                                    : ODatabaseMetaDataResultSet::get1Value(),
                           cell(f[u"INDEX_CATALOG"]), cell(f[u"INDEX_NAME"]), number(indexType(f)),
                           cell(f[u"ORDINAL_POSITION"]), cell(f[u"COLUMN_NAME"]),
                           collation(f[u"COLLATION"]), cell(f[u"CARDINALITY"]), cell(f[u"PAGES"]),
                           cell(f[u"FILTER_CONDITION"])});
                      return true;
                  });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::impl_getTypeInfo_throw()
{
    // Both restriction slots of this rowset stay open, so the provider lists its types without a
    // filter.
    return schema(
        adSchemaProviderTypes, {u"", u""}, {false, false}, MetaDataResultSetType::eTypeInfo,
        [](Fields& f, Rows& rRows)
        {
            DataTypeEnum e = DataTypeEnum(f[u"DATA_TYPE"].toInt64());
            // Flags are written as the numbers 1 and 0. The search code is shifted down by one
            // through the table, so 4 becomes 3, while a null or unlisted code becomes 0. The two
            // empty values before the final radix of 10 keep that radix in its column.
            rRows.push_back({nullptr, cell(f[u"TYPE_NAME"]), number(MapAdoTypeToQdbc(e)),
                             cell(f[u"COLUMN_SIZE"]), cell(f[u"LITERAL_PREFIX"]),
                             cell(f[u"LITERAL_SUFFIX"]), cell(f[u"CREATE_PARAMS"]),
                             number(f[u"IS_NULLABLE"].toBoolean() ? qdbc::ColumnValue::NULLABLE
                                                                  : qdbc::ColumnValue::NO_NULLS),
                             number(f[u"CASE_SENSITIVE"].toBoolean() ? 1 : 0),
                             // OLE DB counts from DB_UNSEARCHABLE (1), ColumnSearch from NONE (0).
                             number(remapped(f[u"SEARCHABLE"], {{1, 0}, {2, 1}, {3, 2}, {4, 3}})),
                             number(f[u"UNSIGNED_ATTRIBUTE"].toBoolean() ? 1 : 0),
                             number(f[u"FIXED_PREC_SCALE"].toBoolean() ? 1 : 0),
                             number(f[u"AUTO_UNIQUE_VALUE"].toBoolean() ? 1 : 0),
                             cell(f[u"LOCAL_TYPE_NAME"]), cell(f[u"MINIMUM_SCALE"]),
                             cell(f[u"MAXIMUM_SCALE"]), ODatabaseMetaDataResultSet::getEmptyValue(),
                             ODatabaseMetaDataResultSet::getEmptyValue(), number(10)});
            return true;
        });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getCatalogs()
{
    // With empty lists eachRow builds no restriction array at all, so the provider returns the
    // catalogs it shows to this connection.
    return schema(adSchemaCatalogs, {}, {}, MetaDataResultSetType::eCatalogs,
                  [](Fields& f, Rows& rRows)
                  {
                      rRows.push_back({nullptr, cell(f[u"CATALOG_NAME"])});
                      return true;
                  });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getSchemas()
{
    return schema(adSchemaSchemata, {}, {}, MetaDataResultSetType::eSchemas,
                  [](Fields& f, Rows& rRows)
                  {
                      rRows.push_back({nullptr, cell(f[u"SCHEMA_NAME"])});
                      return true;
                  });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getTableTypes()
{
    Rows aRows;
    // A fixed list that the provider is not asked for. The texts are those OLE DB uses in the
    // TABLE_TYPE column, which getTables passes on, so a caller can hand one of them back to
    // getTables as a type.
    for (const char16_t* p : {u"TABLE", u"VIEW", u"SYSTEM TABLE"})
        aRows.push_back({nullptr, text(p)});
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eTableTypes, std::move(aRows));
}

rtl::OUString ODatabaseMetaData::getURL()
{
    return m_pConnection->getURL();
}

rtl::OUString ODatabaseMetaData::getUserName()
{
    return textProperty(u"User Name");
}

bool ODatabaseMetaData::isReadOnly()
{
    return property(u"Read-Only Data Source").toBoolean();
}

rtl::OUString ODatabaseMetaData::getDatabaseProductName()
{
    return textProperty(u"DBMS Name");
}

rtl::OUString ODatabaseMetaData::getDatabaseProductVersion()
{
    return textProperty(u"DBMS Version");
}

rtl::OUString ODatabaseMetaData::getDriverName()
{
    return textProperty(u"Provider Friendly Name");
}

rtl::OUString ODatabaseMetaData::getDriverVersion()
{
    return textProperty(u"Provider Version");
}

sal_Int32 ODatabaseMetaData::getDriverMajorVersion()
{
    return 1;
}

rtl::OUString ODatabaseMetaData::impl_getIdentifierQuoteString_throw()
{
    return textProperty(u"Literal Quote Prefix");
}

rtl::OUString ODatabaseMetaData::impl_getCatalogSeparator_throw()
{
    return textProperty(u"Literal Catalog Separator");
}

sal_Int32 ODatabaseMetaData::impl_getMaxTablesInSelect_throw()
{
    return intProperty(u"Maximum Tables in SELECT");
}

sal_Int32 ODatabaseMetaData::getMaxColumnsInTable()
{
    return intProperty(u"Max Columns in Table");
}

sal_Int32 ODatabaseMetaData::getMaxColumnsInOrderBy()
{
    return intProperty(u"Max Columns in ORDER BY");
}

sal_Int32 ODatabaseMetaData::getMaxColumnsInGroupBy()
{
    return intProperty(u"Max Columns in GROUP BY");
}

sal_Int32 ODatabaseMetaData::getMaxRowSize()
{
    return intProperty(u"Maximum Row Size");
}

sal_Int32 ODatabaseMetaData::getMaxIndexLength()
{
    return intProperty(u"Maximum Index Size");
}

// One property, "Transaction DDL", drives this method and four more further down. 0 means no
// transactions; 1, 2, 4 and 8 are each matched with == by exactly one of the four, so those never
// contradict each other. A provider without the property reads as 0 and counts as having no
// transactions.
bool ODatabaseMetaData::supportsTransactions()
{
    return intProperty(u"Transaction DDL") != 0;
}

// "Identifier Case Sensitivity": DBPROPVAL_IC_UPPER 1, LOWER 2, MIXED 8.
bool ODatabaseMetaData::storesUpperCaseIdentifiers()
{
    // Compared with == and not as a bit: the property holds one value, so at most one of the
    // questions on the case of unquoted identifiers gets true.
    return intProperty(u"Identifier Case Sensitivity") == 1;
}

bool ODatabaseMetaData::storesLowerCaseIdentifiers()
{
    return intProperty(u"Identifier Case Sensitivity") == 2;
}

bool ODatabaseMetaData::storesMixedCaseIdentifiers()
{
    return intProperty(u"Identifier Case Sensitivity") == 8;
}

bool ODatabaseMetaData::allProceduresAreCallable()
{
    return true;
}

bool ODatabaseMetaData::allTablesAreSelectable()
{
    return true;
}

bool ODatabaseMetaData::nullsAreSortedHigh()
{
    // The four questions on null order each test one bit of the same property. A value of 2
    // answers this one with true and the other three with false; a missing property reads as 0 and
    // makes all four false.
    return bit(u"NULL Collation Order", 2);
}

bool ODatabaseMetaData::nullsAreSortedLow()
{
    return bit(u"NULL Collation Order", 4);
}

bool ODatabaseMetaData::nullsAreSortedAtStart()
{
    return bit(u"NULL Collation Order", 8);
}

bool ODatabaseMetaData::nullsAreSortedAtEnd()
{
    return bit(u"NULL Collation Order", 1);
}

sal_Int32 ODatabaseMetaData::getDriverMinorVersion()
{
    return 0;
}

bool ODatabaseMetaData::usesLocalFiles()
{
    return false;
}

bool ODatabaseMetaData::usesLocalFilePerTable()
{
    return false;
}

bool ODatabaseMetaData::supportsMixedCaseIdentifiers()
{
    // Case-sensitive names are kept as written (OLE DB's DBPROPVAL_IC_SENSITIVE).
    return intProperty(u"Identifier Case Sensitivity") == 4;
}

bool ODatabaseMetaData::storesUpperCaseQuotedIdentifiers()
{
    // The same values as for unquoted names, taken from the property for quoted ones. The tests
    // for 4 and 8 are in the impl_ methods at the end of the class.
    return intProperty(u"Quoted Identifier Sensitivity") == 1;
}

bool ODatabaseMetaData::storesLowerCaseQuotedIdentifiers()
{
    return intProperty(u"Quoted Identifier Sensitivity") == 2;
}

rtl::OUString ODatabaseMetaData::getSQLKeywords()
{
    rtl::OUStringBuffer aWords;
    // Joins the keyword rowset into one text with a comma before each word but the first: ADD and
    // ALL give "ADD,ALL", and an empty rowset gives an empty text. The result is not kept, so each
    // call opens the rowset again.
    eachRow(adSchemaDBInfoKeywords, {}, {},
            [&aWords](Fields& f)
            {
                if (!aWords.isEmpty())
                    aWords.append(u',');
                aWords.append(f[u"Keyword"].toString());
            });
    return aWords.makeStringAndClear();
}

rtl::OUString ODatabaseMetaData::getNumericFunctions()
{
    // The provider is not asked; the empty text says that no functions are known. The lists of
    // string, system and date functions give the same answer.
    return rtl::OUString();
}

rtl::OUString ODatabaseMetaData::getStringFunctions()
{
    return rtl::OUString();
}

rtl::OUString ODatabaseMetaData::getSystemFunctions()
{
    return rtl::OUString();
}

rtl::OUString ODatabaseMetaData::getTimeDateFunctions()
{
    return rtl::OUString();
}

rtl::OUString ODatabaseMetaData::getSearchStringEscape()
{
    return textProperty(u"Literal Escape Percent");
}

rtl::OUString ODatabaseMetaData::getExtraNameCharacters()
{
    // Empty: no characters beyond the usual ones are promised for unquoted names.
    return rtl::OUString();
}

bool ODatabaseMetaData::supportsColumnAliasing()
{
    // The argument is one of OLE DB's literal ids. The answer is whether the provider marks that
    // literal as supported; an id it does not list gets the default entry and so false.
    return literal(5).bSupported;
}

bool ODatabaseMetaData::nullPlusNonNullIsNull()
{
    // Only the value 1 gives true; a missing property reads as 0 and therefore counts as "not
    // null".
    return intProperty(u"NULL Concatenation Behavior") == 1;
}

bool ODatabaseMetaData::supportsTypeConversion()
{
    return boolProperty(u"Rowset Conversions on Command");
}

bool ODatabaseMetaData::supportsConvert(sal_Int32, sal_Int32)
{
    // The provider has one flag for conversions and not one for each pair of types, so the
    // arguments play no part and the answer equals that of supportsTypeConversion.
    return boolProperty(u"Rowset Conversions on Command");
}

bool ODatabaseMetaData::supportsTableCorrelationNames()
{
    // Both questions on correlation names read this literal, because the provider's table has one
    // entry for such names; the two answers therefore agree.
    return literal(7).bSupported;
}

bool ODatabaseMetaData::supportsDifferentTableCorrelationNames()
{
    return literal(7).bSupported;
}

bool ODatabaseMetaData::supportsExpressionsInOrderBy()
{
    return true;
}

// Because of the negation a missing property, read as false, gives true here: as long as the
// provider does not name the restriction, ordering by columns outside the select list counts as
// allowed.
bool ODatabaseMetaData::supportsOrderByUnrelated()
{
    // The property says ORDER BY columns must be in the select list.
    return !boolProperty(u"ORDER BY Columns in Select List");
}

bool ODatabaseMetaData::supportsGroupBy()
{
    return intProperty(u"GROUP BY Support") != 8;
}

bool ODatabaseMetaData::supportsGroupByUnrelated()
{
    return intProperty(u"GROUP BY Support") == 4;
}

bool ODatabaseMetaData::supportsGroupByBeyondSelect()
{
    // CONTAINS_SELECT or NO_RELATION: GROUP BY may name columns the select list lacks.
    const sal_Int32 n = intProperty(u"GROUP BY Support");
    return n == 2 || n == 4;
}

bool ODatabaseMetaData::supportsLikeEscapeClause()
{
    return literal(9).bSupported;
}

bool ODatabaseMetaData::supportsMultipleResultSets()
{
    return false;
}

bool ODatabaseMetaData::supportsMultipleTransactions()
{
    return true;
}

bool ODatabaseMetaData::supportsNonNullableColumns()
{
    // Tests one bit of the property, so other column features the provider reports in the same
    // value do not disturb the answer.
    return bit(u"Column Definition", 1);
}

bool ODatabaseMetaData::supportsMinimumSQLGrammar()
{
    // The grammar questions share one set of bits. With 0x13 the minimum (0x1), core (0x2) and
    // ANSI entry level (0x10) questions are true, while extended (0x4), intermediate (0x40) and
    // full (0x80) are false. Each method tests its own bit and infers nothing from a higher level,
    // so the answers are only as consistent as the value the provider reports.
    return bit(u"SQL Support", 0x1);
}

bool ODatabaseMetaData::supportsCoreSQLGrammar()
{
    return bit(u"SQL Support", 0x2);
}

bool ODatabaseMetaData::supportsExtendedSQLGrammar()
{
    return bit(u"SQL Support", 0x4);
}

bool ODatabaseMetaData::supportsANSI92EntryLevelSQL()
{
    return bit(u"SQL Support", 0x10);
}

bool ODatabaseMetaData::supportsANSI92IntermediateSQL()
{
    return bit(u"SQL Support", 0x40);
}

bool ODatabaseMetaData::supportsANSI92FullSQL()
{
    return bit(u"SQL Support", 0x80);
}

bool ODatabaseMetaData::supportsIntegrityEnhancementFacility()
{
    // Not a level of its own but one more bit, 0x8, in the same value as the grammar levels, and
    // independent of them.
    return bit(u"SQL Support", 0x8);
}

bool ODatabaseMetaData::supportsOuterJoins()
{
    // One bit of any kind is enough here, while full joins need bit 4: a value of 3 gives true
    // here and false in supportsFullOuterJoins.
    return intProperty(u"Outer Join Capabilities") != 0;
}

bool ODatabaseMetaData::supportsFullOuterJoins()
{
    return bit(u"Outer Join Capabilities", 4);
}

bool ODatabaseMetaData::supportsLimitedOuterJoins()
{
    // Any outer join at all; full ones included.
    return supportsOuterJoins();
}

rtl::OUString ODatabaseMetaData::getSchemaTerm()
{
    return textProperty(u"Schema Term");
}

rtl::OUString ODatabaseMetaData::getProcedureTerm()
{
    return textProperty(u"Procedure Term");
}

rtl::OUString ODatabaseMetaData::getCatalogTerm()
{
    return textProperty(u"Catalog Term");
}

bool ODatabaseMetaData::supportsSchemasInProcedureCalls()
{
    return false;
}

bool ODatabaseMetaData::supportsSchemasInIndexDefinitions()
{
    // "Schema Usage" is shared by four methods with one bit each: 1 for data manipulation, 2 for
    // table definitions, 4 for index definitions and 8 for privilege definitions. A value of 7
    // therefore allows schemas in the first three but not in privilege definitions.
    return bit(u"Schema Usage", 4);
}

bool ODatabaseMetaData::supportsSchemasInPrivilegeDefinitions()
{
    return bit(u"Schema Usage", 8);
}

bool ODatabaseMetaData::supportsCatalogsInProcedureCalls()
{
    return false;
}

bool ODatabaseMetaData::supportsCatalogsInIndexDefinitions()
{
    return false;
}

bool ODatabaseMetaData::supportsCatalogsInPrivilegeDefinitions()
{
    return false;
}

bool ODatabaseMetaData::supportsPositionedDelete()
{
    return true;
}

bool ODatabaseMetaData::supportsPositionedUpdate()
{
    return true;
}

bool ODatabaseMetaData::supportsSelectForUpdate()
{
    return false;
}

bool ODatabaseMetaData::supportsStoredProcedures()
{
    return property(u"Stored Procedures").toBoolean();
}

bool ODatabaseMetaData::supportsSubqueriesInComparisons()
{
    // The five subquery questions each test one bit of this property. 0x1F answers them all with
    // true; 0xE gives comparisons, EXISTS and IN, but neither quantified (0x10) nor correlated
    // (0x1) subqueries.
    return bit(u"Subquery Support", 0x2);
}

bool ODatabaseMetaData::supportsSubqueriesInExists()
{
    return bit(u"Subquery Support", 0x4);
}

bool ODatabaseMetaData::supportsSubqueriesInIns()
{
    return bit(u"Subquery Support", 0x8);
}

bool ODatabaseMetaData::supportsSubqueriesInQuantifieds()
{
    return bit(u"Subquery Support", 0x10);
}

bool ODatabaseMetaData::supportsCorrelatedSubqueries()
{
    return bit(u"Subquery Support", 0x1);
}

bool ODatabaseMetaData::supportsUnion()
{
    return true;
}

bool ODatabaseMetaData::supportsUnionAll()
{
    return true;
}

bool ODatabaseMetaData::supportsOpenCursorsAcrossCommit()
{
    // Commit and rollback have separate bits in one property: 0x12 answers both questions with
    // true, 0x2 only this one.
    return bit(u"Isolation Retention", 0x2);
}

bool ODatabaseMetaData::supportsOpenCursorsAcrossRollback()
{
    return bit(u"Isolation Retention", 0x10);
}

bool ODatabaseMetaData::supportsOpenStatementsAcrossCommit()
{
    // Unlike the cursor questions, commit and rollback have a property each here, compared with a
    // single value. A provider without the property reads as 0 and counts as one that does not
    // keep its statements.
    return intProperty(u"Prepare Commit Behavior") == 2;
}

bool ODatabaseMetaData::supportsOpenStatementsAcrossRollback()
{
    return intProperty(u"Prepare Abort Behavior") == 2;
}

sal_Int32 ODatabaseMetaData::getMaxBinaryLiteralLength()
{
    // The lengths come from the table that literal keeps, so once it is filled these questions
    // cost no further rowset. The result 0 covers a literal that is unlisted, unsupported or
    // without limit; a caller cannot tell these apart and should read 0 as "no known limit".
    return literal(1).nMaxLength;
}

sal_Int32 ODatabaseMetaData::getMaxCharLiteralLength()
{
    return literal(4).nMaxLength;
}

sal_Int32 ODatabaseMetaData::getMaxColumnNameLength()
{
    return literal(6).nMaxLength;
}

sal_Int32 ODatabaseMetaData::getMaxColumnsInIndex()
{
    // The provider is not asked for this number, and 0 stands for "no known limit". The columns in
    // a SELECT are answered the same way, while the limits for tables, ORDER BY and GROUP BY do
    // come from properties.
    return 0;
}

sal_Int32 ODatabaseMetaData::getMaxColumnsInSelect()
{
    return 0;
}

sal_Int32 ODatabaseMetaData::getMaxConnections()
{
    return intProperty(u"Active Sessions");
}

sal_Int32 ODatabaseMetaData::getMaxCursorNameLength()
{
    return literal(8).nMaxLength;
}

sal_Int32 ODatabaseMetaData::getMaxSchemaNameLength()
{
    return literal(16).nMaxLength;
}

sal_Int32 ODatabaseMetaData::getMaxProcedureNameLength()
{
    return literal(14).nMaxLength;
}

sal_Int32 ODatabaseMetaData::getMaxCatalogNameLength()
{
    return literal(2).nMaxLength;
}

bool ODatabaseMetaData::doesMaxRowSizeIncludeBlobs()
{
    return boolProperty(u"Maximum Row Size Includes BLOB");
}

sal_Int32 ODatabaseMetaData::getMaxStatementLength()
{
    return literal(18).nMaxLength;
}

sal_Int32 ODatabaseMetaData::getMaxTableNameLength()
{
    return literal(17).nMaxLength;
}

sal_Int32 ODatabaseMetaData::getMaxUserNameLength()
{
    return literal(19).nMaxLength;
}

sal_Int32 ODatabaseMetaData::getDefaultTransactionIsolation()
{
    // Goes through the connection and not through property, so the call takes the connection's
    // mutex and throws once the connection is disposed.
    return m_pConnection->getTransactionIsolation();
}

bool ODatabaseMetaData::supportsTransactionIsolationLevel(sal_Int32 level)
{
    namespace TI = com::tav::quor::qdbc::TransactionIsolation;
    // OLE DB's DBPROPVAL_TI_* bits of each level.
    sal_Int32 nBit = 0;
    switch (level)
    {
    case TI::NONE:
        // Answered without the provider, in step with OConnection::setTransactionIsolation, which
        // accepts NONE and changes nothing.
        return true;
    case TI::READ_UNCOMMITTED:
        nBit = 0x100;
        break;
    case TI::READ_COMMITTED:
        nBit = 0x1000;
        break;
    case TI::REPEATABLE_READ:
        nBit = 0x10000;
        break;
    case TI::SERIALIZABLE:
        nBit = 0x100000;
        break;
    default:
        return false;
    }
    // Each level has a bit of its own. With a value of 0x1100, READ_COMMITTED gives 0x1000 and so
    // true, while REPEATABLE_READ (0x10000) gives 0 and so false. A provider without the property
    // supports none of the four levels.
    return (intProperty(u"Isolation Levels") & nBit) != 0;
}

bool ODatabaseMetaData::supportsDataDefinitionAndDataManipulationTransactions()
{
    // 8 is the value for transactions that may hold both definitions and data changes. The next
    // three methods test 1, 2 and 4 of the same property, for data changes only, for definitions
    // that commit and for definitions that are ignored.
    return intProperty(u"Transaction DDL") == 8;
}

bool ODatabaseMetaData::supportsDataManipulationTransactionsOnly()
{
    return intProperty(u"Transaction DDL") == 1;
}

bool ODatabaseMetaData::dataDefinitionCausesTransactionCommit()
{
    return intProperty(u"Transaction DDL") == 2;
}

bool ODatabaseMetaData::dataDefinitionIgnoredInTransactions()
{
    return intProperty(u"Transaction DDL") == 4;
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getProcedures(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                                 const rtl::OUString& procedureNamePattern)
{
    rtl::OUString aCatalog;
    bool bCatalog = catalogOf(catalog, aCatalog);
    // Schema and procedure name both pass through given, so an empty procedure name lists all
    // procedures, just as "%" does.
    return schema(
        adSchemaProcedures, {aCatalog, schemaPattern, procedureNamePattern},
        {bCatalog, given(schemaPattern), given(procedureNamePattern)},
        MetaDataResultSetType::eProcedures,
        [](Fields& f, Rows& rRows)
        {
            // OLE DB's DB_PT_UNKNOWN, PROCEDURE, FUNCTION as ProcedureResult's
            // UNKNOWN, NONE, RETURN.
            const sal_Int32 nType = remapped(f[u"PROCEDURE_TYPE"], {{1, 0}, {2, 1}, {3, 2}});
            // The three empty values keep the places that the result layout has between the name
            // and the remarks; without them the description and the type would move forward by
            // three columns.
            rRows.push_back({nullptr, cell(f[u"PROCEDURE_CATALOG"]), cell(f[u"PROCEDURE_SCHEMA"]),
                             cell(f[u"PROCEDURE_NAME"]),
                             ODatabaseMetaDataResultSet::getEmptyValue(),
                             ODatabaseMetaDataResultSet::getEmptyValue(),
                             ODatabaseMetaDataResultSet::getEmptyValue(), cell(f[u"DESCRIPTION"]),
                             number(nType)});
            return true;
        });
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getProcedureColumns(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                                       const rtl::OUString& procedureNamePattern,
                                       const rtl::OUString& columnNamePattern)
{
    rtl::OUString aCatalog;
    bool bCatalog = catalogOf(catalog, aCatalog);
    return schema(
        adSchemaProcedureParameters,
        {aCatalog, schemaPattern, procedureNamePattern, columnNamePattern},
        {bCatalog, given(schemaPattern), given(procedureNamePattern), given(columnNamePattern)},
        MetaDataResultSetType::eProcedureColumns,
        [](Fields& f, Rows& rRows)
        {
            // OLE DB's DBPARAMTYPE (input, input and output, output, return value) as
            // ProcedureColumn's IN, INOUT, OUT, RETURN; anything else is UNKNOWN.
            const sal_Int32 nKind =
                remapped(f[u"PARAMETER_TYPE"], {{1, 1}, {2, 2}, {3, 4}, {4, 5}});
            // Precision wins here and the character length is the fallback, the other way round
            // than in getColumns: a parameter with precision 10 and length 20 reports 10. Both
            // references stay valid while further lookups insert into the map.
            OLEValue& rLength = f[u"CHARACTER_MAXIMUM_LENGTH"];
            OLEValue& rPrecision = f[u"NUMERIC_PRECISION"];
            // Nullability has three outcomes here, and the null test has to come first: a provider
            // that says nothing gives NULLABLE_UNKNOWN, and only a real value is converted to a
            // Boolean.
            rRows.push_back({nullptr, cell(f[u"PROCEDURE_CATALOG"]), cell(f[u"PROCEDURE_SCHEMA"]),
                             cell(f[u"PROCEDURE_NAME"]), cell(f[u"PARAMETER_NAME"]), number(nKind),
                             number(MapAdoTypeToQdbc(DataTypeEnum(f[u"DATA_TYPE"].toInt64()))),
                             cell(f[u"TYPE_NAME"]),
                             rPrecision.isNull() ? cell(rLength) : cell(rPrecision),
                             cell(f[u"CHARACTER_OCTET_LENGTH"]), cell(f[u"NUMERIC_SCALE"]),
                             cell(f[u"NUM_PREC_RADIX"]),
                             number(f[u"IS_NULLABLE"].isNull() ? qdbc::ColumnValue::NULLABLE_UNKNOWN
                                    : f[u"IS_NULLABLE"].toBoolean() ? qdbc::ColumnValue::NULLABLE
                                                                    : qdbc::ColumnValue::NO_NULLS),
                             cell(f[u"DESCRIPTION"])});
            return true;
        });
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getColumnPrivileges(const orv::Any& catalog, const rtl::OUString& schema_,
                                       const rtl::OUString& table,
                                       const rtl::OUString& columnNamePattern)
{
    rtl::OUString aCatalog;
    bool bCatalog = catalogOf(catalog, aCatalog);
    // The table is a plain name and is marked as given in any case; only the column name is
    // treated as a pattern that may leave its slot open.
    return schema(adSchemaColumnPrivileges, {aCatalog, schema_, table, columnNamePattern},
                  {bCatalog, given(schema_), true, given(columnNamePattern)},
                  MetaDataResultSetType::eColumnPrivileges,
                  [](Fields& f, Rows& rRows)
                  {
                      rRows.push_back({nullptr, cell(f[u"TABLE_CATALOG"]), cell(f[u"TABLE_SCHEMA"]),
                                       cell(f[u"TABLE_NAME"]), cell(f[u"COLUMN_NAME"]),
                                       cell(f[u"GRANTOR"]), cell(f[u"GRANTEE"]),
                                       cell(f[u"PRIVILEGE_TYPE"]), yesNo(f[u"IS_GRANTABLE"])});
                      return true;
                  });
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getTablePrivileges(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                                      const rtl::OUString& tableNamePattern)
{
    rtl::OUString aCatalog;
    bool bCatalog = catalogOf(catalog, aCatalog);
    // Unlike in getColumnPrivileges the table may stay open here: an empty name or "%" returns the
    // privileges of all tables that the other restrictions admit.
    return schema(adSchemaTablePrivileges, {aCatalog, schemaPattern, tableNamePattern},
                  {bCatalog, given(schemaPattern), given(tableNamePattern)},
                  MetaDataResultSetType::eTablePrivileges,
                  [](Fields& f, Rows& rRows)
                  {
                      rRows.push_back({nullptr, cell(f[u"TABLE_CATALOG"]), cell(f[u"TABLE_SCHEMA"]),
                                       cell(f[u"TABLE_NAME"]), cell(f[u"GRANTOR"]),
                                       cell(f[u"GRANTEE"]), cell(f[u"PRIVILEGE_TYPE"]),
                                       yesNo(f[u"IS_GRANTABLE"])});
                      return true;
                  });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getImportedKeys(const orv::Any& catalog,
                                                                    const rtl::OUString& schema_,
                                                                    const rtl::OUString& table)
{
    // Imported keys are those the table itself holds, so only the foreign side is restricted. The
    // Any without a value and the two empty texts make foreignKeys leave the primary side open.
    return foreignKeys(orv::Any(), u"", u"", catalog, schema_, table,
                       MetaDataResultSetType::eImportedKeys);
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getExportedKeys(const orv::Any& catalog,
                                                                    const rtl::OUString& schema_,
                                                                    const rtl::OUString& table)
{
    // The mirror image of getImportedKeys: the table is on the primary side, and the rows are the
    // keys of other tables, or of itself, that refer to it.
    return foreignKeys(catalog, schema_, table, orv::Any(), u"", u"",
                       MetaDataResultSetType::eExportedKeys);
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getCrossReference(
    const orv::Any& primaryCatalog, const rtl::OUString& primarySchema,
    const rtl::OUString& primaryTable, const orv::Any& foreignCatalog,
    const rtl::OUString& foreignSchema, const rtl::OUString& foreignTable)
{
    return foreignKeys(primaryCatalog, primarySchema, primaryTable, foreignCatalog, foreignSchema,
                       foreignTable, MetaDataResultSetType::eCrossReference);
}

// Serves imported keys, exported keys and cross references from one rowset, since the three differ
// only in which sides are restricted and in the layout named by eType. A table name restricts as
// soon as it is not empty, and passing an empty one is how the callers switch a side off.
orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::foreignKeys(const orv::Any& primaryCatalog, const rtl::OUString& primarySchema,
                               const rtl::OUString& primaryTable, const orv::Any& foreignCatalog,
                               const rtl::OUString& foreignSchema,
                               const rtl::OUString& foreignTable, MetaDataResultSetType eType)
{
    rtl::OUString aPkCatalog, aFkCatalog;
    bool bPkCatalog = catalogOf(primaryCatalog, aPkCatalog);
    bool bFkCatalog = catalogOf(foreignCatalog, aFkCatalog);
    // Six slots, the primary side first and then the foreign side. For getImportedKeys on table T
    // without catalog and schema the marks are {false, false, false, false, false, true}, so only
    // the last slot is sent.
    return schema(
        adSchemaForeignKeys,
        {aPkCatalog, primarySchema, primaryTable, aFkCatalog, foreignSchema, foreignTable},
        {bPkCatalog, given(primarySchema), !primaryTable.isEmpty(), bFkCatalog,
         given(foreignSchema), !foreignTable.isEmpty()},
        eType,
        [](Fields& f, Rows& rRows)
        {
            // The result layout wants the update rule before the delete rule and the foreign key's
            // name before the primary key's. Both rules are numbers from the same mapping, so
            // swapping them would go unnoticed until a caller acts on the wrong rule.
            rRows.push_back({nullptr, cell(f[u"PK_TABLE_CATALOG"]), cell(f[u"PK_TABLE_SCHEMA"]),
                             cell(f[u"PK_TABLE_NAME"]), cell(f[u"PK_COLUMN_NAME"]),
                             cell(f[u"FK_TABLE_CATALOG"]), cell(f[u"FK_TABLE_SCHEMA"]),
                             cell(f[u"FK_TABLE_NAME"]), cell(f[u"FK_COLUMN_NAME"]),
                             cell(f[u"ORDINAL"]), number(keyRuleOfText(f[u"UPDATE_RULE"])),
                             number(keyRuleOfText(f[u"DELETE_RULE"])), cell(f[u"FK_NAME"]),
                             cell(f[u"PK_NAME"]), cell(f[u"DEFERRABILITY"])});
            return true;
        });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getBestRowIdentifier(const orv::Any&,
                                                                         const rtl::OUString&,
                                                                         const rtl::OUString&,
                                                                         sal_Int32, bool)
{
    // The provider is not asked. The caller gets a valid result set without rows and no exception,
    // so code that loops over it needs no special case.
    return empty(MetaDataResultSetType::eBestRowIdentifier);
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getVersionColumns(const orv::Any&, const rtl::OUString&, const rtl::OUString&)
{
    return empty(MetaDataResultSetType::eVersionColumns);
}

bool ODatabaseMetaData::supportsResultSetType(sal_Int32)
{
    return true;
}

bool ODatabaseMetaData::supportsResultSetConcurrency(sal_Int32, sal_Int32)
{
    return true;
}

bool ODatabaseMetaData::ownUpdatesAreVisible(sal_Int32 setType)
{
    // The answer depends on one thing only, whether the set can be moved back to a row. The other
    // methods on own changes and those on detected changes use the same test, so they have to be
    // changed together.
    return setType != qdbc::ResultSetType::FORWARD_ONLY;
}

bool ODatabaseMetaData::ownDeletesAreVisible(sal_Int32 setType)
{
    return setType != qdbc::ResultSetType::FORWARD_ONLY;
}

bool ODatabaseMetaData::ownInsertsAreVisible(sal_Int32 setType)
{
    return setType != qdbc::ResultSetType::FORWARD_ONLY;
}

// The provider's recordsets are client cursors: rows once read do not change under them.
bool ODatabaseMetaData::othersUpdatesAreVisible(sal_Int32)
{
    return false;
}

bool ODatabaseMetaData::othersDeletesAreVisible(sal_Int32)
{
    return false;
}

bool ODatabaseMetaData::othersInsertsAreVisible(sal_Int32)
{
    return false;
}

bool ODatabaseMetaData::updatesAreDetected(sal_Int32 setType)
{
    return setType != qdbc::ResultSetType::FORWARD_ONLY;
}

bool ODatabaseMetaData::deletesAreDetected(sal_Int32 setType)
{
    return setType != qdbc::ResultSetType::FORWARD_ONLY;
}

bool ODatabaseMetaData::insertsAreDetected(sal_Int32 setType)
{
    return setType != qdbc::ResultSetType::FORWARD_ONLY;
}

bool ODatabaseMetaData::supportsBatchUpdates()
{
    return true;
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getUDTs(const orv::Any&, const rtl::OUString&,
                                                            const rtl::OUString&,
                                                            const orv::Sequence<sal_Int32>&)
{
    // Throws where getBestRowIdentifier and getVersionColumns return an empty set, so a caller has
    // to be ready for the exception. The call does not come back, and the method therefore has no
    // return statement.
    dbtools::throwFeatureNotImplementedException("XDatabaseMetaData::getUDTs", self());
}

bool ODatabaseMetaData::impl_isCatalogAtStart_throw()
{
    // Only 1 puts the catalog in front of the name; other values, and the 0 of a missing property,
    // count as "not at the start".
    return intProperty(u"Catalog Location") == 1;
}

bool ODatabaseMetaData::impl_supportsCatalogsInTableDefinitions_throw()
{
    // Constant, like the answers on catalogs in procedure calls, index and privilege definitions
    // and data manipulation: a catalog serves to restrict the schema rowsets, but is not offered
    // for use in statements.
    return false;
}

bool ODatabaseMetaData::impl_supportsSchemasInTableDefinitions_throw()
{
    return bit(u"Schema Usage", 2);
}

bool ODatabaseMetaData::impl_supportsCatalogsInDataManipulation_throw()
{
    return false;
}

bool ODatabaseMetaData::impl_supportsSchemasInDataManipulation_throw()
{
    return bit(u"Schema Usage", 1);
}

bool ODatabaseMetaData::impl_supportsMixedCaseQuotedIdentifiers_throw()
{
    // 4 is the case-sensitive value here, as in supportsMixedCaseIdentifiers; the value 8 belongs
    // to the question on stored mixed case below. As the property holds one value, the two are not
    // both true.
    return intProperty(u"Quoted Identifier Sensitivity") == 4;
}

bool ODatabaseMetaData::impl_supportsAlterTableWithAddColumn_throw()
{
    return true;
}

bool ODatabaseMetaData::impl_supportsAlterTableWithDropColumn_throw()
{
    return true;
}

sal_Int32 ODatabaseMetaData::impl_getMaxStatements_throw()
{
    // 0 stands for "no known limit" on the number of open statements; the provider is not asked.
    return 0;
}

bool ODatabaseMetaData::impl_storesMixedCaseQuotedIdentifiers_throw()
{
    return intProperty(u"Quoted Identifier Sensitivity") == 8;
}
} // namespace connectivity::ado
