// The statements of the file drivers: parsed, their tables and columns found, and run through the
// result set.
#include <file/FStatement.hxx>

#include <cppo/exception.hxx>
#include <file/FConnection.hxx>
#include <file/fanalyzer.hxx>

#include <dbcommon/dbconversion.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/propertymap.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/FetchDirection.hxx>
#include <com/tav/quor/qdbc/ResultSetConcurrency.hxx>
#include <com/tav/quor/qdbc/ResultSetType.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/typeprovider.hxx>
#include <cppo/tunnel.hxx>

namespace connectivity::file
{

namespace DataType = ::com::tav::quor::qdbc::DataType;
using dbtools::OPropertyMap;

namespace
{

// Runs an SQL text against a single file table. construct() parses the text, refuses what cannot
// be run, fetches the table's columns, builds the value rows and the column mapping, and prepares
// the analyzer and the sort keys. initializeResultSet() then fills the assignment values, binds
// the rows and hands them to the result set, whose OpenImpl() comes last. The result set works on
// the statement's own rows and analyzer, so an execution first disposes of the previous result
// set. The free functions read the parse tree by child position and check date and time literals.
enum class Temporal
{
    None,
    Date,
    Time,
    Timestamp
};

// A date, time or timestamp escape ({d '...'}, {t '...'}, {ts '...'}): its kind, and its text
// in rText; None for any other node ({fn ...} among them).
Temporal temporalEscape(const OSQLParseNode* p, rtl::OUString& rText)
{
    // The escape body is the middle of three children and is itself a keyword followed by a
    // string. A node of any other shape is no temporal literal.
    if (!SQL_ISRULE(p, set_fct_spec) || p->count() != 3 ||
        !SQL_ISRULE(p->getChild(1), odbc_fct_spec))
        return Temporal::None;
    const OSQLParseNode* pBody = p->getChild(1);
    if (pBody->count() != 2 || pBody->getChild(1)->getNodeType() != SQL_NODE_STRING)
        return Temporal::None;
    // The text is handed out before the keyword is known, so rText may be changed even when the
    // result is None. Callers must go by the return value.
    rText = pBody->getChild(1)->getTokenValue();
    if (SQL_ISTOKEN(pBody->getChild(0), D))
        return Temporal::Date;
    if (SQL_ISTOKEN(pBody->getChild(0), T))
        return Temporal::Time;
    if (SQL_ISTOKEN(pBody->getChild(0), TS))
        return Temporal::Timestamp;
    return Temporal::None;
}

// The escape's value in the text form the tables convert, or false when the text is no valid
// value of its kind (a month 13, 30 February, 25 o'clock, ...).
bool normalTemporalText(Temporal eKind, const rtl::OUString& rText, rtl::OUString& rNormal)
{
    using dbtools::DBTypeConversion;
    // Parsing and formatting again gives each value one spelling, however it was written. When
    // parsing fails, rNormal keeps its former content.
    switch (eKind)
    {
    case Temporal::Date:
    {
        util::Date aDate;
        if (!DBTypeConversion::parseDate(rText, aDate))
            return false;
        rNormal = DBTypeConversion::toDateString(aDate);
        return true;
    }
    case Temporal::Time:
    {
        util::Time aTime;
        if (!DBTypeConversion::parseTime(rText, aTime))
            return false;
        rNormal = DBTypeConversion::toTimeString(aTime);
        return true;
    }
    case Temporal::Timestamp:
    {
        util::DateTime aDateTime;
        if (!DBTypeConversion::parseDateTime(rText, aDateTime))
            return false;
        rNormal = DBTypeConversion::toDateTimeString(aDateTime);
        return true;
    }
    case Temporal::None:
        break;
    }
    return false;
}

// Whether a column of the type holds a value of the kind without losing part of it: text
// columns hold the text, a timestamp column a date (at midnight) or a timestamp.
bool holdsTemporal(sal_Int32 nType, Temporal eKind)
{
    switch (nType)
    {
    case DataType::CHAR:
    case DataType::VARCHAR:
    case DataType::LONGVARCHAR:
        return true;
    case DataType::DATE:
        return eKind == Temporal::Date;
    case DataType::TIME:
        return eKind == Temporal::Time;
    case DataType::TIMESTAMP:
        return eKind == Temporal::Date || eKind == Temporal::Timestamp;
    // Numeric and boolean columns take no temporal literal: a valid {d '...'} assigned to an
    // INTEGER column ends here, and ParseAssignValues() refuses it with state 07006.
    default:
        return false;
    }
}

// Without a catalog the result is an empty reference and not an error, so checkTableNames() tests
// it before each lookup.
orv::Reference<container::XNameAccess> tablesOf(OConnection* pConnection)
{
    orv::Reference<qdbcxapi::XTablesSupplier> xCatalog = pConnection->createCatalog();
    return xCatalog.is() ? xCatalog->getTables() : orv::Reference<container::XNameAccess>();
}

// A FROM clause naming the same table twice, or a join: the table list has one name, but a
// file statement would read the table once and return rows no join gives.
bool joinsATable(const OSQLParseNode* pTree)
{
    if (!SQL_ISRULE(pTree, select_statement))
        return false;
    // Child 3 of a SELECT is the table expression, its child 0 the FROM clause, and child 1 of
    // that the list of references. A gap on this path means there is nothing to join.
    const OSQLParseNode* pTableExp = pTree->getChild(3);
    const OSQLParseNode* pFrom = pTableExp ? pTableExp->getChild(0) : nullptr;
    const OSQLParseNode* pList = pFrom ? pFrom->getChild(1) : nullptr;
    if (!pList || pList->count() == 0)
        return false;
    // FROM t, t has two list entries but only one name in the table list, so the size check in
    // construct() would let it pass.
    if (pList->count() > 1)
        return true;
    // The join node can be the list entry itself or the entry's first child, so both levels are
    // tested.
    const OSQLParseNode* pRef = pList->getChild(0);
    return SQL_ISRULE(pRef, qualified_join) || SQL_ISRULE(pRef, cross_union) ||
           (pRef && pRef->count() > 0 &&
            (SQL_ISRULE(pRef->getChild(0), qualified_join) ||
             SQL_ISRULE(pRef->getChild(0), cross_union)));
}

// The name of a table name node: a name, or the parts of a qualified one joined.
rtl::OUString tableNameOf(const OSQLParseNode* pName)
{
    if (pName->isToken())
        return pName->getTokenValue();
    // The children's token texts are put together as they stand, with no separator added here.
    rtl::OUString aName;
    for (std::size_t i = 0; i < pName->count(); ++i)
        aName += pName->getChild(i)->getTokenValue();
    return aName;
}

// The table name nodes of a FROM clause's table references, joins and brackets included; a
// subquery stands as itself.
void collectTableRefs(const OSQLParseNode* pNode, std::vector<const OSQLParseNode*>& rNames)
{
    if (!pNode)
        return;
    // A two-child reference ends the descent, with its first child taken as the name. That child
    // is kept even if it is a subquery, which lets checkTableNames() refuse it with its own
    // message.
    if (SQL_ISRULE(pNode, table_ref) && pNode->count() == 2)
    {
        rNames.push_back(pNode->getChild(0));
        return;
    }
    if (pNode->isRule())
        for (std::size_t i = 0; i < pNode->count(); ++i)
            collectTableRefs(pNode->getChild(i), rNames);
}

// Every column reference of the tree outside its FROM clause.
void collectColumnRefs(const OSQLParseNode* pNode, std::vector<const OSQLParseNode*>& rRefs)
{
    if (!pNode || SQL_ISRULE(pNode, from_clause))
        return;
    // A reference is taken whole and its parts are not visited, so a qualified t.c counts once.
    if (SQL_ISRULE(pNode, column_ref))
    {
        rRefs.push_back(pNode);
        return;
    }
    for (std::size_t i = 0; i < pNode->count(); ++i)
        collectColumnRefs(pNode->getChild(i), rRefs);
}

// The table name nodes a statement names.
std::vector<const OSQLParseNode*> tableNamesOf(const OSQLParseNode* pTree)
{
    // The name's position depends on the keywords before it: INSERT INTO t and DELETE FROM t have
    // two, so it is child 2, while UPDATE t has one, so it is child 1. Other statements give an
    // empty list.
    std::vector<const OSQLParseNode*> aNames;
    if (SQL_ISRULE(pTree, select_statement))
    {
        const OSQLParseNode* pTableExp = pTree->getChild(3);
        const OSQLParseNode* pFrom = pTableExp ? pTableExp->getChild(0) : nullptr;
        collectTableRefs(pFrom ? pFrom->getChild(1) : nullptr, aNames);
    }
    else if (SQL_ISRULE(pTree, insert_statement) || SQL_ISRULE(pTree, delete_statement_searched))
        aNames.push_back(pTree->getChild(2));
    else if (SQL_ISRULE(pTree, update_statement_searched))
        aNames.push_back(pTree->getChild(1));
    // checkTableNames() dereferences the nodes it gets, so absent ones are dropped here.
    std::erase(aNames, nullptr);
    return aNames;
}

// A table is a file of the folder: its name cannot lead out of it.
bool isPlainTableName(const rtl::OUString& rName)
{
    // Dots inside a name are fine, so a.b passes, while ../b fails on its slash and .. fails as a
    // whole. A zero character is refused because it would end the name early wherever it is read
    // as a C string.
    return !rName.isEmpty() && rName != u"." && rName != u".." && rName.indexOf('/') < 0 &&
           rName.indexOf('\\') < 0 && rName.indexOf(sal_Unicode(0)) < 0;
}

// A null node gives an empty text, so an error message can be built even when the tree has no node
// to quote.
rtl::OUString nodeText(const OSQLParseNode* pNode)
{
    rtl::OUString aText;
    if (pNode)
        pNode->parseNodeToStr(aText, false, false);
    return aText;
}

} // namespace

// m_aSQLIterator refers to the object m_pIterator owns, so it must be initialized after it, and
// m_pIterator must keep the same object as long as the statement lives. pConnection is used at
// once and must not be null.
OStatement_Base::OStatement_Base(OConnection* pConnection)
    : OStatement_BASE(m_aMutex), OPropertyContainer(OStatement_BASE::rBHelper),
      m_xDBMetaData(pConnection->getMetaData()),
      m_pIterator(
          std::make_unique<OSQLParseTreeIterator>(pConnection, tablesOf(pConnection), m_aParser)),
      m_aSQLIterator(*m_pIterator), m_pConnection(pConnection),
      m_nResultSetType(::com::tav::quor::qdbc::ResultSetType::FORWARD_ONLY),
      m_nFetchDirection(::com::tav::quor::qdbc::FetchDirection::FORWARD),
      m_nResultSetConcurrency(::com::tav::quor::qdbc::ResultSetConcurrency::UPDATABLE)
{
    // Each property is tied to the address of its member, so setting the property writes the
    // member directly. The type given must therefore match the member's type.
    auto reg = [this](sal_Int32 nId, void* pMember, const orv::Type& rType)
    { registerProperty(OPropertyMap::getNameByIndex(nId), nId, 0, pMember, rType); };
    reg(dbtools::PROPERTY_ID_CURSORNAME, &m_aCursorName, orv::typeOf<rtl::OUString>());
    reg(dbtools::PROPERTY_ID_MAXFIELDSIZE, &m_nMaxFieldSize, orv::typeOf<sal_Int32>());
    reg(dbtools::PROPERTY_ID_MAXROWS, &m_nMaxRows, orv::typeOf<sal_Int32>());
    reg(dbtools::PROPERTY_ID_QUERYTIMEOUT, &m_nQueryTimeOut, orv::typeOf<sal_Int32>());
    reg(dbtools::PROPERTY_ID_FETCHSIZE, &m_nFetchSize, orv::typeOf<sal_Int32>());
    reg(dbtools::PROPERTY_ID_RESULTSETTYPE, &m_nResultSetType, orv::typeOf<sal_Int32>());
    reg(dbtools::PROPERTY_ID_FETCHDIRECTION, &m_nFetchDirection, orv::typeOf<sal_Int32>());
    reg(dbtools::PROPERTY_ID_ESCAPEPROCESSING, &m_bEscapeProcessing, orv::typeOf<bool>());
    reg(dbtools::PROPERTY_ID_RESULTSETCONCURRENCY, &m_nResultSetConcurrency,
        orv::typeOf<sal_Int32>());
}

OStatement_Base::~OStatement_Base() = default;

// The statement interfaces are tried first; the property container is asked only when they do not
// have the type.
orv::Any OStatement_Base::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = OStatement_BASE::queryInterface(rType);
    return aRet.hasValue() ? aRet : OPropertyContainer::queryInterface(rType);
}

// Lists the types of the same two bases that queryInterface() asks, so that both give one picture
// of the object.
orv::Sequence<orv::Type> OStatement_Base::getTypes()
{
    return cppo::OTypeCollection(OStatement_BASE::getTypes(), OPropertyContainer::getTypes())
        .getTypes();
}

cppo::IPropertyArrayHelper& OStatement_Base::getInfoHelper()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The helper is built on first use from the properties registered so far and then kept. A
    // property registered later would not show up in it.
    if (!m_pArray)
    {
        orv::Sequence<beans::Property> aProps;
        describeProperties(aProps);
        m_pArray = std::make_unique<cppo::OPropertyArrayHelper>(aProps);
    }
    return *m_pArray;
}

orv::Reference<beans::XPropertySetInfo> OStatement_Base::getPropertySetInfo()
{
    return createPropertySetInfo(getInfoHelper());
}

// The throw helpers do not return, and callers depend on it: after a failed null check they go on
// to use the pointer with no else branch. self() names this statement as the source of the error.
void OStatement_Base::throwGeneric(sal_uInt32 nResId)
{
    m_pConnection->throwGenericSQLException(nResId, self());
}
void OStatement_Base::throwFunctionSequence()
{
    dbtools::throwFunctionSequenceException(self());
}
// The values replace the placeholders in the resource text, such as $columnname$, before the
// message is raised with the given SQL state.
void OStatement_Base::throwText(sal_uInt32 nResId,
                                std::initializer_list<SharedResources::Substitution> aValues,
                                dbtools::StandardSQLState eState)
{
    dbtools::throwSQLException(
        m_pConnection->getResources().getResourceStringWithSubstitution(nResId, aValues), eState,
        self());
}
void OStatement_Base::throwUnknownColumn(const rtl::OUString& rColumnName)
{
    throwText(ResourceId::STR_UNKNOWN_COLUMN_NAME, {{"$columnname$", rColumnName}},
              dbtools::StandardSQLState::COLUMN_NOT_FOUND);
}
void OStatement_Base::throwSortKey(const OSQLParseNode* pKey)
{
    throwText(ResourceId::STR_QUERY_SORT_KEY, {{"$item$", nodeText(pKey)}});
}

// Ends the result set for good, unlike clearMyResultSet(), which closes it. If none is held any
// more, only the member is cleared.
void OStatement_Base::disposeResultSet()
{
    orv::Reference<lang::XComponent> xComp(m_xResultSet.get(), orv::QUERY);
    if (xComp.is())
        xComp->dispose();
    m_xResultSet = orv::Reference<qdbc::XResultSet>();
}

// Only a DisposedException is swallowed. Any other error from close() reaches the caller, and the
// member then still refers to the result set.
void OStatement_Base::clearMyResultSet()
{
    orv::Reference<qdbc::XCloseable> xCloseable(m_xResultSet.get(), orv::QUERY);
    if (xCloseable.is())
    {
        try
        {
            xCloseable->close();
        }
        catch (const lang::DisposedException&)
        {
            // Disposed already (by its table or connection): it is gone, which is the aim.
            cppo::logDroppedException();
        }
    }
    m_xResultSet = orv::Reference<qdbc::XResultSet>();
}

void OStatement_Base::reset()
{
    // This comes first because it also checks for disposal: on a disposed statement it throws
    // before the result set is touched.
    clearWarnings();
    if (m_xResultSet.get().is())
        clearMyResultSet();
}

void OStatement_Base::disposing()
{
    // The row is shared by reference with the result set, so emptying the vector frees the values
    // for all its holders. Clearing the member alone would drop just this statement's share.
    if (m_aEvaluateRow.is())
        m_aEvaluateRow->get().clear();
    m_aEvaluateRow.clear();
    m_pEvaluationKeySet.reset();
    OPropertyContainer::disposing();
    OStatement_BASE::disposing();
}

orv::Any OStatement_Base::getWarnings()
{
    // The lock spans both the check and the read, so the statement cannot be disposed of by
    // another thread in between.
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    return orv::Any(m_aLastWarning);
}

void OStatement_Base::clearWarnings()
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    m_aLastWarning = qdbc::SQLWarning();
}

void OStatement_Base::cancel() {}

// The lock covers just the disposal check and is given up before dispose(), which notifies
// listeners and should not do so while this method holds it. A second close() raises the disposed
// error.
void OStatement_Base::close()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    }
    dispose();
}

// The caller owns the new analyzer: construct() puts it into m_pSQLAnalyzer, which deletes the one
// from the execution before.
OSQLAnalyzer* OStatement_Base::createAnalyzer()
{
    return new OSQLAnalyzer(m_pConnection.get());
}

// Assigns nothing, so a parameter handled here leaves its column unbound. OStatement does not get
// this far with a marker, since refuseParameterMarkers() runs before the values are read.
void OStatement_Base::parseParamterElem(const rtl::OUString&, OSQLParseNode*) {}

// Parses the text and refuses, each with its own message, what a file statement cannot run as
// written; then builds the rows, the column mapping and the analysis of the statement.
void OStatement_Base::construct(const rtl::OUString& rSql)
{
    rtl::OUString aErr;
    std::unique_ptr<OSQLParseNode> pTree = m_aParser.parseTree(aErr, rSql);
    // The parser's own message becomes the error text. The former tree is still in place at this
    // point, because it is replaced only after a successful parse.
    if (!pTree)
        throw qdbc::SQLException(aErr, self(), rtl::OUString(), 0, orv::Any());
    // The iterator holds a plain pointer to the tree. It must let go of the old one before the
    // assignment below deletes it, or it would be left pointing at freed nodes.
    m_aSQLIterator.setParseTree(nullptr);
    m_pParseTree = std::move(pTree);
    m_aSQLIterator.setParseTree(m_pParseTree.get());
    m_aSQLIterator.traverseAll();
    const OSQLStatementType eType = m_aSQLIterator.getStatementType();
    if (eType == SQL_STATEMENT_CREATE_TABLE)
        throwGeneric(ResourceId::STR_QUERY_CREATE_TABLE);
    if (SQL_ISRULE(m_pParseTree.get(), union_statement))
        throwGeneric(ResourceId::STR_QUERY_UNION);
    // A query in brackets is no plain SELECT: its WHERE and ORDER BY would go unread.
    if (SQL_ISRULE(m_pParseTree.get(), subquery) ||
        (eType == SQL_STATEMENT_SELECT && !SQL_ISRULE(m_pParseTree.get(), select_statement)))
        throwGeneric(ResourceId::STR_QUERY_SUBQUERY);
    const OSQLTables& rTables = m_aSQLIterator.getTables();
    // checkTableNames() looks for a precise cause and throws it, naming the table. If it finds
    // none it returns, and the broader refusals below apply.
    if (rTables.empty() || m_aSQLIterator.hasErrors())
        checkTableNames();
    if (rTables.empty())
        throwGeneric(ResourceId::STR_QUERY_NO_TABLE);
    // The three tests complement each other: the size catches different names, joinsATable()
    // catches one name used twice, and iterator errors that checkTableNames() could not explain
    // also end here.
    if (rTables.size() > 1 || m_aSQLIterator.hasErrors() || joinsATable(m_pParseTree.get()))
        throwGeneric(ResourceId::STR_QUERY_MORE_TABLES);
    if (eType != SQL_STATEMENT_SELECT && eType != SQL_STATEMENT_INSERT &&
        eType != SQL_STATEMENT_UPDATE && eType != SQL_STATEMENT_DELETE)
        throwGeneric(ResourceId::STR_QUERY_TOO_COMPLEX);

    // anylizeSQL() appends to both lists, so without this the sort keys of an earlier execution
    // would stay in front of the new ones.
    m_aOrderbyColumnNumber.clear();
    m_aOrderbyAscending.clear();

    // The table's columns come first: a table that cannot be read says why, with its file,
    // before its empty column list would make the select list look empty.
    orv::Reference<qdbcxapi::XColumnsSupplier> xTabSupplier = rTables.begin()->second;
    // The tunnel leads from the interface to the OFileTable behind it, and gives null when the
    // table is of another kind.
    m_pTable = cppo::getFromTunnel<OFileTable>(xTabSupplier);
    if (m_pTable.is())
        m_xColNames = m_pTable->getColumns();
    if (!m_xColNames.is())
        throwGeneric(ResourceId::STR_QUERY_NO_TABLE);
    rtl::Reference<OSQLColumns> xSelect = m_aSQLIterator.getSelectColumns();
    // An empty select list is an error only for a SELECT. The other statements go on, and their
    // select row then has just slot 0.
    if (eType == SQL_STATEMENT_SELECT && (!xSelect.is() || xSelect->get().empty()))
        throwGeneric(ResourceId::STR_QUERY_NO_COLUMN);
    if (m_aSQLIterator.getGroupByTree() || m_aSQLIterator.getHavingTree())
        throwGeneric(ResourceId::STR_QUERY_GROUP_BY);
    checkColumnReferences();

    orv::Reference<container::XIndexAccess> xNames(m_xColNames, orv::QUERY);
    const sal_Int32 nColumns = xNames.is() ? xNames->getCount() : 0;
    const std::size_t nSelect = xSelect.is() ? xSelect->get().size() : 0;
    auto makeRow = [](std::size_t n, bool bBound)
    {
        // Slot 0 is extra, so that slot n belongs to column n: a table of 5 columns gets 6 slots.
        OValueRefRow xRow(new OValueRefVector(n + 1));
        for (auto& r : xRow->get())
            r->setBound(bBound);
        xRow->get()[0]->setBound(true);
        return xRow;
    };
    // The two table rows start with their columns unbound, leaving it to later steps to bind what
    // the statement uses. The select row is bound throughout, as each of its slots is asked for.
    // Slot 0 is bound in all three.
    m_aRow = makeRow(std::size_t(nColumns), false);
    m_aEvaluateRow = makeRow(std::size_t(nColumns), false);
    m_aSelectRow = makeRow(nSelect, true);

    // This needs the rows built above and must run before anylizeSQL(), because sorting by an
    // alias looks up m_aColMapping.
    createColumnMapping();

    m_pSQLAnalyzer.reset(createAnalyzer());
    orv::Reference<qdbcxapi::XIndexesSupplier> xIndexSup(xTabSupplier, orv::QUERY);
    // A table without index support is run without them. Where there are indexes, the analyzer
    // gets them before anylizeSQL() starts it on the tree.
    if (xIndexSup.is())
        m_pSQLAnalyzer->setIndexes(xIndexSup->getIndexes());
    anylizeSQL();
}

// Throws on the first table name that cannot be used and returns quietly if all can, leaving the
// decision to construct().
void OStatement_Base::checkTableNames()
{
    orv::Reference<container::XNameAccess> xTables = tablesOf(m_pConnection.get());
    for (const OSQLParseNode* pName : tableNamesOf(m_pParseTree.get()))
    {
        // A subquery in the FROM clause has no name to look up, so it is refused before
        // tableNameOf() would join its tokens.
        if (SQL_ISRULE(pName, subquery))
            throwGeneric(ResourceId::STR_QUERY_SUBQUERY);
        rtl::OUString aName = tableNameOf(pName);
        // The name is checked before any lookup, so a name that leads out of the folder never
        // reaches the table container.
        if (!isPlainTableName(aName))
            throwText(ResourceId::STR_QUERY_TABLE_NAME_REFUSED, {{"$tablename$", aName}});
        if (!xTables.is() || !xTables->hasByName(aName))
        {
            // As the iterator: a qualified name is looked up by its table part too.
            const rtl::OUString aLast = pName->isRule() && pName->count()
                                            ? pName->getChild(pName->count() - 1)->getTokenValue()
                                            : rtl::OUString();
            // The message also names the file that was expected: table t with the extension csv
            // gives t.csv, and without an extension it is just t.
            const rtl::OUString& rExtension = m_pConnection->getExtension();
            if (aLast.isEmpty() || !xTables.is() || !xTables->hasByName(aLast))
                throwText(
                    ResourceId::STR_QUERY_UNKNOWN_TABLE,
                    {{"$tablename$", aName},
                     {"$filename$", rExtension.isEmpty() ? aName : aName + u"." + rExtension}});
            aName = aLast;
        }
        // A table that is listed but cannot be opened raises its own error, naming its file.
        orv::Reference<qdbcxapi::XColumnsSupplier> xTable(xTables->getByName(aName), orv::QUERY);
        // The columns are fetched only for the error this may raise; the result is not used.
        if (xTable.is())
            xTable->getColumns();
    }
}

void OStatement_Base::checkColumnReferences()
{
    // A column of a range the statement does not name is no column of its table.
    const OSQLTables& rTables = m_aSQLIterator.getTables();
    // With only t in FROM, u.c has the range u, which is not in the table list, and is refused as
    // u.c. A bare c has an empty range and passes this loop.
    std::vector<const OSQLParseNode*> aRefs;
    collectColumnRefs(m_pParseTree.get(), aRefs);
    for (const OSQLParseNode* pRef : aRefs)
    {
        rtl::OUString aColumn, aRange;
        m_aSQLIterator.getColumnRange(pRef, aColumn, aRange);
        if (!aRange.isEmpty() && rTables.find(aRange) == rTables.end())
            throwUnknownColumn(aRange + u"." + aColumn);
    }
    // An unknown column in the select list would read as NULL; elsewhere the condition, sort
    // and assignment code refuse it.
    const OSQLParseNode* pSelection =
        SQL_ISRULE(m_pParseTree.get(), select_statement) ? m_pParseTree->getChild(2) : nullptr;
    // An asterisk names no column that could be unknown, and statements other than SELECT have no
    // select list.
    if (!pSelection || SQL_ISRULE(pSelection, all_columns))
        return;
    for (std::size_t i = 0; i < pSelection->count(); ++i)
    {
        const OSQLParseNode* pItem = pSelection->getChild(i);
        // Only a plain column reference is checked by name. Expressions are passed over here,
        // though the loop above has already checked the ranges used inside them.
        if (!SQL_ISRULE(pItem, derived_column) || !SQL_ISRULE(pItem->getChild(0), column_ref))
            continue;
        rtl::OUString aColumn, aRange;
        m_aSQLIterator.getColumnRange(pItem->getChild(0), aColumn, aRange);
        if (!m_xColNames->hasByName(aColumn))
            throwUnknownColumn(aColumn);
    }
}

void OStatement_Base::createColumnMapping()
{
    rtl::Reference<OSQLColumns> xColumns = m_aSQLIterator.getSelectColumns();
    std::size_t nSelect = xColumns.is() ? xColumns->get().size() : 0;
    // The mapping starts as the identity, with one entry more than the select list because entry 0
    // is extra. setBoundedColumns() then gets it together with both rows: for SELECT c, where c is
    // the third table column, entry 1 starts as 1 and is to become 3.
    m_aColMapping.resize(nSelect + 1);
    for (std::size_t i = 0; i < m_aColMapping.size(); ++i)
        m_aColMapping[i] = sal_Int32(i);
    orv::Reference<container::XIndexAccess> xNames(m_xColNames, orv::QUERY);
    if (xColumns.is())
        OResultSet::setBoundedColumns(m_aRow, m_aSelectRow, xColumns, xNames, true, m_xDBMetaData,
                                      m_aColMapping);
}

void OStatement_Base::anylizeSQL()
{
    // The analyzer must know the table's columns before start() takes it through the tree, where
    // conditions refer to them by name.
    m_pSQLAnalyzer->setOrigColumns(m_xColNames);
    m_pSQLAnalyzer->start(m_pParseTree.get());
    const OSQLParseNode* pOrderbyClause = m_aSQLIterator.getOrderTree();
    if (!pOrderbyClause)
        return;
    // Children 0 and 1 are the words ORDER and BY, so the list of keys is child 2.
    OSQLParseNode* pOrderingSpecCommalist = pOrderbyClause->getChild(2);
    if (!pOrderingSpecCommalist)
        return;
    // The keys are added in the order written, which makes the first one the leading sort key.
    for (std::size_t m = 0; m < pOrderingSpecCommalist->count(); ++m)
    {
        OSQLParseNode* pOrderingSpec = pOrderingSpecCommalist->getChild(m);
        OSQLParseNode* pColumnRef = pOrderingSpec ? pOrderingSpec->getChild(0) : nullptr;
        // The sort reads table columns: a position or an expression has none to read.
        if (!SQL_ISRULE(pColumnRef, column_ref))
            throwSortKey(pColumnRef);
        setOrderbyColumn(pColumnRef, pOrderingSpec->getChild(1));
    }
}

void OStatement_Base::setOrderbyColumn(const OSQLParseNode* pColumnRef,
                                       const OSQLParseNode* pAscendingDescending)
{
    rtl::OUString aColumnName;
    // One child is a bare name. Three are a qualified one such as t.c, with the column in child 2;
    // the range was already checked by checkColumnReferences(). Any other count is refused.
    if (pColumnRef->count() == 1)
        aColumnName = pColumnRef->getChild(0)->getTokenValue();
    else if (pColumnRef->count() == 3)
        pColumnRef->getChild(2)->parseNodeToStr(aColumnName, false, false);
    else
        throwSortKey(pColumnRef);

    orv::Reference<qdbc::XColumnLocate> xColLocate(m_xColNames, orv::QUERY);
    // Nothing has been added to either list yet, so leaving here keeps them the same length.
    if (!xColLocate.is())
        return;
    try
    {
        // The table's own columns are tried first and win over an alias: SELECT a AS b ORDER BY b
        // sorts by the table column b if there is one. The alias search runs only after
        // findColumn() has thrown.
        m_aOrderbyColumnNumber.push_back(xColLocate->findColumn(aColumnName));
    }
    catch (const qdbc::SQLException&)
    {
        // A select-list alias: sort by that select position's table column.
        rtl::Reference<OSQLColumns> xSelect = m_aSQLIterator.getSelectColumns();
        // Take SELECT a, c AS x ORDER BY x, where c is the third table column: x is found at i =
        // 1, so nPos is 2, and m_aColMapping[2] gives 3 as the sort column. If two items share the
        // alias, the first is used.
        sal_Int32 nPos = -1;
        if (xSelect.is())
            for (std::size_t i = 0; i < xSelect->get().size(); ++i)
            {
                rtl::OUString aName;
                xSelect->get()[i]->getPropertyValue(u"Name") >>= aName;
                if (aName == aColumnName)
                {
                    nPos = sal_Int32(i) + 1;
                    break;
                }
            }
        if (nPos < 0)
            throwUnknownColumn(aColumnName);
        // Only an alias of a column can be sorted by: the sort reads table columns, and an
        // expression's position would sort by whatever table column has that number.
        const OSQLParseNode* pSelection = m_pParseTree->getChild(2);
        // nPos counts from 1 and the children from 0. A position past the written list gives null,
        // which the next test refuses.
        const OSQLParseNode* pItem = pSelection && std::size_t(nPos) <= pSelection->count()
                                         ? pSelection->getChild(std::size_t(nPos) - 1)
                                         : nullptr;
        if (!SQL_ISRULE(pItem, derived_column) || !SQL_ISRULE(pItem->getChild(0), column_ref))
            throwSortKey(pColumnRef);
        // The select position maps to the table column it reads (itself for expressions).
        m_aOrderbyColumnNumber.push_back(
            std::size_t(nPos) < m_aColMapping.size() ? m_aColMapping[std::size_t(nPos)] : nPos);
    }
    // Reached only once a column number has been added, so entry n of both lists describes the
    // same key. Anything but DESC, a missing direction included, sorts ascending.
    m_aOrderbyAscending.push_back(SQL_ISTOKEN(pAscendingDescending, DESC) ? TAscendingOrder::DESC
                                                                          : TAscendingOrder::ASC);
}

// The order matters: the assignment row and the key set are made anew here, and attachResultSet()
// passes on whatever the members hold at that moment. It must run after construct() and before
// OpenImpl().
void OStatement_Base::initializeResultSet(OResultSet* pResult)
{
    GetAssignValues();
    m_pSQLAnalyzer->bindSelectRow(m_aRow);
    m_pEvaluationKeySet = m_pSQLAnalyzer->bindEvaluationRow(m_aEvaluateRow);
    attachResultSet(pResult);
}

// The analyzer and the key set are passed as plain pointers and still belong to the statement. The
// result set must therefore be disposed of before either is replaced or deleted.
void OStatement_Base::attachResultSet(OResultSet* pResult)
{
    pResult->setSqlAnalyzer(m_pSQLAnalyzer.get());
    pResult->setOrderByColumns(m_aOrderbyColumnNumber);
    pResult->setOrderByAscending(m_aOrderbyAscending);
    pResult->setBindingRow(m_aRow);
    pResult->setColumnMapping(m_aColMapping);
    pResult->setEvaluationRow(m_aEvaluateRow);
    pResult->setAssignValues(m_aAssignValues);
    pResult->setSelectRow(m_aSelectRow);
    pResult->setEvaluationKeySet(m_pEvaluationKeySet.get());
}

// Fills the assignment row of an INSERT (column list and VALUES) or an UPDATE (SET list): one
// slot per table column, bound where a value or parameter is given. Refusals raise the
// function-sequence error.
void OStatement_Base::GetAssignValues()
{
    if (!m_pParseTree)
        throwFunctionSequence();
    OSQLStatementType eType = m_aSQLIterator.getStatementType();
    if (eType != SQL_STATEMENT_INSERT && eType != SQL_STATEMENT_UPDATE)
        return;

    orv::Reference<container::XIndexAccess> xNames(m_xColNames, orv::QUERY);
    const std::size_t nColumns = xNames.is() ? std::size_t(xNames->getCount()) : 0;
    // Slot i stands for table column i, counted from 1. A column the statement does not mention
    // stays unbound, which sets it apart from one that is assigned NULL.
    m_aAssignValues = new OAssignValues(nColumns + 1);
    for (std::size_t i = 1; i < m_aAssignValues->get().size(); ++i)
        m_aAssignValues->get()[i]->setBound(false);
    // The entries go from a parameter number to a column position, with -1 for a parameter that
    // has no column yet.
    m_aParameterIndexes.assign(nColumns + 1, -1);

    if (eType == SQL_STATEMENT_INSERT)
    {
        std::vector<rtl::OUString> aColumnNameList;
        OSQLParseNode* pOptColumnCommalist = m_pParseTree->getChild(3);
        // A written column list has three children, with the names in the middle. Without one, all
        // the table's columns are taken in the table's order, so the values must then cover every
        // column.
        if (pOptColumnCommalist && pOptColumnCommalist->count() == 3)
        {
            OSQLParseNode* pColumnCommalist = pOptColumnCommalist->getChild(1);
            for (std::size_t i = 0; i < pColumnCommalist->count(); ++i)
                aColumnNameList.push_back(pColumnCommalist->getChild(i)->getTokenValue());
        }
        else
            for (const rtl::OUString& rName : m_xColNames->getElementNames())
                aColumnNameList.push_back(rName);
        if (aColumnNameList.empty())
            throwFunctionSequence();

        OSQLParseNode* pValuesOrQuerySpec = m_pParseTree->getChild(4);
        // INSERT ... SELECT has a query in this place and gets the same refusal as a VALUES list
        // with several rows.
        if (!SQL_ISRULE(pValuesOrQuerySpec, values_or_query_spec) ||
            !SQL_ISTOKEN(pValuesOrQuerySpec->getChild(0), VALUES))
            throwText(ResourceId::STR_QUERY_INSERT_ONE_ROW, {},
                      dbtools::StandardSQLState::FUNCTION_SEQUENCE_ERROR);
        OSQLParseNode* pInsertAtomCommalist = pValuesOrQuerySpec->getChild(1);
        // One assignment row is all a file statement writes: a VALUES list of several rows
        // would spill values past the column list, so it is refused.
        if (!pInsertAtomCommalist || pInsertAtomCommalist->count() == 0)
            throwFunctionSequence();
        if (pInsertAtomCommalist->count() != 1)
            throwText(ResourceId::STR_QUERY_INSERT_ONE_ROW, {},
                      dbtools::StandardSQLState::FUNCTION_SEQUENCE_ERROR);
        OSQLParseNode* pRowConstructor = pInsertAtomCommalist->getChild(0);
        if (!pRowConstructor || pRowConstructor->count() != 3)
            throwFunctionSequence();
        OSQLParseNode* pContent = pRowConstructor->getChild(1);
        // Several values come as a comma list; a signed number is a rule too but one value.
        const bool bList = pContent->getNodeType() == SQL_NODE_COMMALISTRULE;
        // For VALUES (-5) the content is a rule with two children, the sign and the number.
        // Counting those would give 2 values for one column; as it is no comma list, it counts as
        // 1.
        const std::size_t nValues = bList ? pContent->count() : 1;
        // Every listed column needs exactly one value, and no value may go without a column.
        if (nValues != aColumnNameList.size())
            throwText(ResourceId::STR_QUERY_VALUE_COUNT,
                      {{"$columns$", rtl::OUString::number(sal_Int64(aColumnNameList.size()))},
                       {"$values$", rtl::OUString::number(sal_Int64(nValues))}},
                      dbtools::StandardSQLState::FUNCTION_SEQUENCE_ERROR);
        // Value i goes to the i-th name in the list. The count check above guarantees that every
        // index has its name.
        if (bList)
            for (std::size_t i = 0; i < pContent->count(); ++i)
                ParseAssignValues(aColumnNameList, pContent->getChild(i), sal_Int32(i));
        else
            ParseAssignValues(aColumnNameList, pContent, 0);
    }
    else
    {
        // In UPDATE t SET ... the table is child 1 and the list of assignments child 3.
        OSQLParseNode* pAssignmentCommalist = m_pParseTree->getChild(3);
        if (!pAssignmentCommalist)
            throwFunctionSequence();
        for (std::size_t i = 0; i < pAssignmentCommalist->count(); ++i)
        {
            OSQLParseNode* pAssignment = pAssignmentCommalist->getChild(i);
            // An assignment consists of the column, the equals sign and the value; any other shape
            // or operator is refused.
            if (!pAssignment || pAssignment->count() != 3 ||
                !pAssignment->getChild(1)->getTokenValue().startsWith(u"="))
                throwFunctionSequence();
            // A list with one name and index 0 lets UPDATE use the same value parsing as INSERT.
            std::vector<rtl::OUString> aList{pAssignment->getChild(0)->getTokenValue()};
            ParseAssignValues(aList, pAssignment->getChild(2), 0);
        }
    }
}

void OStatement_Base::ParseAssignValues(const std::vector<rtl::OUString>& rColumnNames,
                                        OSQLParseNode* pRow_Value_Constructor_Elem,
                                        sal_Int32 nIndex)
{
    if (nIndex < 0 || std::size_t(nIndex) >= rColumnNames.size())
        throwFunctionSequence();
    const rtl::OUString& rColumnName = rColumnNames[std::size_t(nIndex)];
    // The name is checked before the value, so an unknown column is reported even if its value
    // could not be assigned either.
    if (!m_xColNames->hasByName(rColumnName))
        throwUnknownColumn(rColumnName);
    OSQLParseNode* p = pRow_Value_Constructor_Elem;
    const SQLNodeType eType = p->getNodeType();
    rtl::OUString aEscapeText;
    const Temporal eEscape = temporalEscape(p, aEscapeText);
    // Literals are passed on as text whatever the column's type; SetAssignValue() decides by type
    // what becomes of it.
    if (eType == SQL_NODE_STRING || eType == SQL_NODE_INTNUM || eType == SQL_NODE_APPROXNUM)
        SetAssignValue(rColumnName, p->getTokenValue());
    else if (SQL_ISRULE(p, factor) && p->count() == 2 &&
             (SQL_ISPUNCTUATION(p->getChild(0), "-") || SQL_ISPUNCTUATION(p->getChild(0), "+")) &&
             (p->getChild(1)->getNodeType() == SQL_NODE_INTNUM ||
              p->getChild(1)->getNodeType() == SQL_NODE_APPROXNUM))
    {
        // A signed number literal.
        rtl::OUString aValue = p->getChild(1)->getTokenValue();
        // The sign and the digits are separate nodes: - and 5 become the text -5, while a plus is
        // dropped and +5 becomes 5. A sign before anything but a number literal does not get here
        // and is refused by the last branch.
        if (SQL_ISPUNCTUATION(p->getChild(0), "-"))
            aValue = rtl::OUString(u"-") + aValue;
        SetAssignValue(rColumnName, aValue);
    }
    else if (SQL_ISTOKEN(p, NULL))
        SetAssignValue(rColumnName, rtl::OUString(), true);
    else if (eEscape != Temporal::None)
    {
        // A date, time or timestamp literal: checked here, before any row is touched, and
        // assigned as text in the standard form.
        orv::Reference<beans::XPropertySet> xCol(m_xColNames->getByName(rColumnName), orv::QUERY);
        // If the type cannot be read, this stays 0, which holdsTemporal() does not accept, so the
        // value is refused.
        sal_Int32 nType = 0;
        if (xCol.is())
            xCol->getPropertyValue(u"Type") >>= nType;
        rtl::OUString aNormal;
        const bool bValid = normalTemporalText(eEscape, aEscapeText, aNormal);
        // Bad text is reported before a wrong column type. {t '25:00:00'} for a DATE column gives
        // 22007 because the time does not exist, while {t '10:00:00'} is a valid time the column
        // cannot hold and gives 07006.
        if (!bValid || !holdsTemporal(nType, eEscape))
            throw dbtools::createSQLException(
                m_pConnection->getResources().getResourceStringWithSubstitution(
                    ResourceId::STR_INVALID_COLUMN_VALUE, "$columnname$", rColumnName),
                // 22007: invalid datetime format; 07006: restricted data type attribute violation.
                rtl::OUString(bValid ? u"07006" : u"22007"), self());
        SetAssignValue(rColumnName, aNormal);
    }
    else if (SQL_ISRULE(p, parameter))
        parseParamterElem(rColumnName, p);
    else
        throwText(ResourceId::STR_QUERY_ASSIGNED_EXPRESSION, {{"$columnname$", rColumnName}},
                  dbtools::StandardSQLState::FUNCTION_SEQUENCE_ERROR);
}

// Puts one value into the slot of its column. With bSetNull the text is ignored, and nParameter is
// -1 when the value does not come from a parameter.
void OStatement_Base::SetAssignValue(const rtl::OUString& rColumnName, const rtl::OUString& rValue,
                                     bool bSetNull, sal_Int32 nParameter)
{
    if (!m_xColNames->hasByName(rColumnName))
        throwUnknownColumn(rColumnName);
    orv::Reference<beans::XPropertySet> xCol(m_xColNames->getByName(rColumnName), orv::QUERY);
    if (!xCol.is())
        throwFunctionSequence();
    orv::Reference<qdbc::XColumnLocate> xLocate(m_xColNames, orv::QUERY);
    sal_Int32 nPos = xLocate.is() ? xLocate->findColumn(rColumnName) : -1;
    // Positions count from 1, so slot 0 is never assigned. The upper check keeps the position
    // inside the row that GetAssignValues() sized from the column count.
    if (nPos < 1 || std::size_t(nPos) >= m_aAssignValues->get().size())
        throwFunctionSequence();
    ORowSetValueDecoratorRef& rSlot = m_aAssignValues->get()[std::size_t(nPos)];
    rSlot->setBound(true);
    if (bSetNull)
        rSlot->setNull();
    else
    {
        sal_Int32 nType = 0;
        xCol->getPropertyValue(u"Type") >>= nType;
        // The type decides only whether text is kept, turned into a boolean or refused. A bad
        // number such as abc for an INTEGER column is not noticed here.
        switch (nType)
        {
        case DataType::CHAR:
        case DataType::VARCHAR:
        case DataType::LONGVARCHAR:
        case DataType::NUMERIC:
        case DataType::DECIMAL:
        case DataType::INTEGER:
        case DataType::SMALLINT:
        case DataType::TINYINT:
        case DataType::BIGINT:
        case DataType::REAL:
        case DataType::FLOAT:
        case DataType::DOUBLE:
        case DataType::DATE:
        case DataType::TIME:
        case DataType::TIMESTAMP:
            // The table converts the text when it writes the row.
            rSlot->setValue(ORowSetValue(rValue));
            break;
        case DataType::BIT:
        case DataType::BOOLEAN:
            // Apart from the two words, only the first character counts: 1 and 1.0 give true, 0
            // and 0.0 give false. Values such as 2, -1 or yes are refused.
            if (rValue.equalsIgnoreAsciiCaseAscii("TRUE") || rValue.startsWith(u"1"))
                rSlot->setValue(ORowSetValue(true));
            else if (rValue.equalsIgnoreAsciiCaseAscii("FALSE") || rValue.startsWith(u"0"))
                rSlot->setValue(ORowSetValue(false));
            else
                throwFunctionSequence();
            break;
        // Types not listed, binary ones for example, cannot be assigned from a literal.
        default:
            throwFunctionSequence();
        }
        // The value was just replaced, so the bound mark is set on the new one as well as on the
        // slot.
        rSlot->get().setBound(true);
    }
    m_aAssignValues->setParameterIndex(std::size_t(nPos), nParameter);
    if (nParameter != -1)
    {
        // The vector starts with one entry per column plus one, but a parameter number may be
        // higher. In a table of 3 columns it has 4 entries, and parameter 7 extends it to 8, with
        // the gap filled by -1.
        if (std::size_t(nParameter) >= m_aParameterIndexes.size())
            m_aParameterIndexes.resize(std::size_t(nParameter) + 1, -1);
        m_aParameterIndexes[std::size_t(nParameter)] = nPos;
    }
}

// ---- OStatement_BASE2

OStatement_BASE2::OStatement_BASE2(OConnection* pConnection)
    : OStatement_Base(pConnection), OSubComponent<OStatement_BASE2, OStatement_BASE>(
                                        static_cast<qdbc::XConnection*>(pConnection), this)
{
}

// The release goes through OSubComponent, which ties the statement to its connection and has to
// take part when the last reference goes.
void OStatement_BASE2::release() noexcept
{
    relase_ChildImpl();
}

void OStatement_BASE2::disposing()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The result set goes first because it still points to the analyzer and the rows released
        // after it.
        disposeResultSet();
        if (m_pSQLAnalyzer)
            m_pSQLAnalyzer->dispose();
        if (m_aRow.is())
            m_aRow->get().clear();
        m_aRow.clear();
        // The iterator points into the parse tree, so it is shut down here, well before
        // m_pParseTree is deleted below.
        m_aSQLIterator.dispose();
        m_pTable.clear();
    }
    // The base part runs after the block, without the lock taken above. It drops the evaluation
    // row and the key set, which the result set no longer needs by now.
    OStatement_Base::disposing();
    m_pParseTree.reset();
    // Last, because it ends the tie to the connection that the steps before may still use.
    dispose_ChildImpl();
}

// ---- OStatement

OResultSet* OStatement::createResultSet()
{
    // The callers put the new object into an rtl::Reference at once, and that reference keeps it
    // alive.
    return new OResultSet(this, m_aSQLIterator);
}

rtl::OUString OStatement::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbc.driver.file.Statement");
}
bool OStatement::supportsService(const rtl::OUString& ServiceName)
{
    // The helper compares the name with the list from getSupportedServiceNames(), so a service
    // needs to be added only there.
    return cppo::supportsService(this, ServiceName);
}
orv::Sequence<rtl::OUString> OStatement::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Statement")};
}

orv::Reference<qdbc::XResultSet> OStatement::executeQuery(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    // The next execution replaces the analysis the current result set reads: close it first.
    disposeResultSet();
    construct(sql);
    // The markers are known only after construct() has gone through the tree, and they must be
    // refused before any values are read or rows bound.
    refuseParameterMarkers();
    rtl::Reference<OResultSet> pResult(createResultSet());
    orv::Reference<qdbc::XResultSet> xRS(pResult.get());
    initializeResultSet(pResult.get());
    // The statement records its result set before opening it, so it is already the current one
    // while OpenImpl() runs.
    m_xResultSet = xRS;
    pResult->OpenImpl();
    return xRS;
}

bool OStatement::execute(const rtl::OUString& sql)
{
    // osl mutexes are recursive, so executeQuery() can take this one again. Holding it here keeps
    // another thread from changing the statement type before it is read below.
    osl::MutexGuard aGuard(m_aMutex);
    executeQuery(sql);
    // Every kind of statement runs through executeQuery(). The result only says whether there are
    // rows to read: true for a SELECT, false for an INSERT, UPDATE or DELETE.
    return m_aSQLIterator.getStatementType() == SQL_STATEMENT_SELECT;
}

sal_Int32 OStatement::executeUpdate(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    disposeResultSet();
    construct(sql);
    refuseParameterMarkers();
    rtl::Reference<OResultSet> pResult(createResultSet());
    orv::Reference<qdbc::XResultSet> xRS(pResult.get());
    initializeResultSet(pResult.get());
    pResult->OpenImpl();
    // The count is read before the result set is disposed of. This result set serves just the one
    // run and is not stored in m_xResultSet.
    sal_Int32 nCount = pResult->getRowCountResult();
    pResult->dispose();
    return nCount;
}

void OStatement::refuseParameterMarkers()
{
    // A plain statement has no values for markers: they would compare as NULL and match nothing.
    rtl::Reference<OSQLColumns> xParameters = m_aSQLIterator.getParameters();
    // No parameter list and an empty one both mean that there are no markers.
    if (xParameters.is() && !xParameters->get().empty())
        throwGeneric(ResourceId::STR_PARAMETERS_MISSING);
}

orv::Reference<qdbc::XConnection> OStatement::getConnection()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_pConnection.get();
}

} // namespace connectivity::file
