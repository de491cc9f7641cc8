// The address book's statements and result set, and the translation of a WHERE clause into the
// directory query's tree of conditions.
#include "ABResultSet.hxx"

#include "ABDriver.hxx"

#include <dbcommon/dbexception.hxx>
#include <dbcommon/sqliterator.hxx>
#include <dbcommon/sqlnode.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>

namespace connectivity::mozab
{

namespace
{
// Walks a WHERE clause; any part the directory query cannot say as SQL means it ends the walk
// with no tree.
class ConditionTranslator
{
public:
    ConditionTranslator(const OSQLParseTreeIterator& rIterator, const ColumnAliasMap& rAliases,
                        const OValueRefRow& rParameters, bool bRegExp)
        : m_rIterator(rIterator), m_rAliases(rAliases), m_rParameters(rParameters),
          m_bRegExp(bRegExp)
    {
    }

    // Matches the node's shape against the forms below and hands it to a helper, which may call
    // back here for its operands. An empty result passes up through each caller, so a WHERE clause
    // is translated whole or not at all; a tree with one condition dropped would describe a
    // different set of cards.
    std::optional<MQueryNode> translate(const OSQLParseNode* pNode)
    {
        if (!pNode)
            return std::nullopt;
        // Parentheses make no node of their own, because the nesting of the query tree already
        // holds the grouping: (a = 'x') gives the same node as a = 'x'.
        if (pNode->count() == 3 && SQL_ISPUNCTUATION(pNode->getChild(0), "(") &&
            SQL_ISPUNCTUATION(pNode->getChild(2), ")"))
            return translate(pNode->getChild(1));
        if ((SQL_ISRULE(pNode, search_condition) || SQL_ISRULE(pNode, boolean_term)) &&
            pNode->count() == 3)
            return connective(pNode);
        if (SQL_ISRULE(pNode, comparison_predicate))
            return comparison(pNode);
        if (SQL_ISRULE(pNode, like_predicate))
            return like(pNode);
        if (SQL_ISRULE(pNode, test_for_null))
            return nullTest(pNode);
        // Anything without a case above ends up here, such as BETWEEN, IN or a NOT in front of a
        // condition.
        return std::nullopt;
    }

private:
    static MQueryNode condition(const rtl::OUString& rColumn, MQueryOp eOp,
                                const rtl::OUString& rValue = rtl::OUString())
    {
        MQueryNode aNode;
        aNode.aAttribute = rColumn;
        aNode.eOp = eOp;
        aNode.aValue = rValue;
        return aNode;
    }
    // Starts an inner node without children; connective() fills it, and likeCondition() returns it
    // empty on purpose for NOT LIKE '%'.
    static MQueryNode expression(MQueryConnective eConnective)
    {
        MQueryNode aNode;
        aNode.bExpression = true;
        aNode.eConnective = eConnective;
        return aNode;
    }

    // Each AND and OR keeps its own operands: "a AND b OR c" is (a AND b) OR c.
    std::optional<MQueryNode> connective(const OSQLParseNode* pNode)
    {
        MQueryConnective eConnective = MQueryConnective::Or;
        if (SQL_ISTOKEN(pNode->getChild(1), AND))
            eConnective = MQueryConnective::And;
        else if (!SQL_ISTOKEN(pNode->getChild(1), OR))
            return std::nullopt;
        MQueryNode aNode = expression(eConnective);
        // The left operand has to go first, because text() numbers the markers as it meets them:
        // in "a = ? OR b = ?" the first marker reads slot 1 and the second slot 2.
        for (const OSQLParseNode* pOperand : {pNode->getChild(0), pNode->getChild(2)})
        {
            std::optional<MQueryNode> aOperand = translate(pOperand);
            if (!aOperand)
                return std::nullopt;
            // An operand with the same connective is dissolved into this node, so (a OR b) OR c
            // becomes one Or with three children. With another connective it stays a child of its
            // own, since merging would change the grouping.
            if (aOperand->bExpression && aOperand->eConnective == eConnective)
                for (MQueryNode& rChild : aOperand->aChildren)
                    aNode.aChildren.push_back(std::move(rChild));
            else
                aNode.aChildren.push_back(std::move(*aOperand));
        }
        return aNode;
    }

    // The column a column reference names, when it is a card field.
    std::optional<rtl::OUString> column(const OSQLParseNode* pNode) const
    {
        if (!SQL_ISRULE(pNode, column_ref))
            return std::nullopt;
        rtl::OUString aColumn, aRange;
        m_rIterator.getColumnRange(pNode, aColumn, aRange);
        // A name that is no card field cannot be asked of the directory, so the whole condition
        // goes untranslated.
        if (m_rAliases.attributeIndex(aColumn) == ColumnAliasMap::NO_ATTRIBUTE)
            return std::nullopt;
        return aColumn;
    }

    // A text literal, or a marker's value when it is text; markers count in written order.
    std::optional<rtl::OUString> text(const OSQLParseNode* pNode)
    {
        if (pNode && pNode->getNodeType() == SQL_NODE_STRING)
            return pNode->getTokenValue();
        if (!SQL_ISRULE(pNode, parameter))
            return std::nullopt;
        // The counter is raised before it is used, so the first marker reads slot 1 of the
        // parameter row; slot 0 is not read for a marker. A row too short for the slot ends the
        // translation.
        const size_t nSlot = ++m_nParameter;
        if (!m_rParameters.is() || nSlot >= m_rParameters->get().size())
            return std::nullopt;
        const ORowSetValue& rValue = m_rParameters->get()[nSlot]->getValue();
        const sal_Int32 nType = rValue.getTypeKind();
        // A number compares as a number with the field's text; NULL matches nothing.
        if (rValue.isNull() || (nType != qdbc::DataType::VARCHAR && nType != qdbc::DataType::CHAR &&
                                nType != qdbc::DataType::LONGVARCHAR))
            return std::nullopt;
        return rValue.getString();
    }

    // Takes only "column = text" and "column <> text" with the column on the left. Reversed
    // operands, a number literal or a second column give no condition, because column() or text()
    // comes back empty.
    std::optional<MQueryNode> comparison(const OSQLParseNode* pNode)
    {
        MQueryOp eOp = MQueryOp::Is;
        switch (pNode->getChild(1)->getNodeType())
        {
        case SQL_NODE_EQUAL:
            eOp = MQueryOp::Is;
            break;
        case SQL_NODE_NOTEQUAL:
            eOp = MQueryOp::IsNot;
            break;
        default:
            return std::nullopt; // orderings have no directory condition
        }
        std::optional<rtl::OUString> aColumn = column(pNode->getChild(0));
        std::optional<rtl::OUString> aValue = aColumn ? text(pNode->getChild(2)) : std::nullopt;
        if (!aValue)
            return std::nullopt;
        return condition(*aColumn, eOp, *aValue);
    }

    // Reads the node from its end, because NOT shifts the front: column, LIKE, pattern, escape are
    // four children, and column, NOT, LIKE, pattern, escape are five. The pattern is therefore the
    // last but one in both, and a count of five means NOT.
    std::optional<MQueryNode> like(const OSQLParseNode* pNode)
    {
        const size_t nCount = pNode->count();
        const OSQLParseNode* pEscape = pNode->getChild(nCount - 1);
        std::optional<rtl::OUString> aColumn = column(pNode->getChild(0));
        // likeCondition() treats each % and _ as a wildcard, so a pattern with a filled ESCAPE
        // part would be misread and is refused.
        if (!aColumn || (pEscape && pEscape->count() != 0))
            return std::nullopt;
        std::optional<rtl::OUString> aPattern = text(pNode->getChild(nCount - 2));
        if (!aPattern)
            return std::nullopt;
        std::optional<MQueryNode> aCondition = likeCondition(*aColumn, *aPattern, nCount == 5);
        // Without regular expressions, as on an LDAP connection, only patterns with a plain
        // operator pass: LIKE 'a%' is still sent as BeginsWith, while LIKE 'a_c' yields no
        // condition.
        if (aCondition && !m_bRegExp && !aCondition->bExpression &&
            aCondition->eOp == MQueryOp::RegExp)
            return std::nullopt;
        return aCondition;
    }

    // Chooses the simplest operator that says the same as the pattern and falls back to a regular
    // expression. The wildcards are counted first, because an inner % such as in 'a%b' rules out
    // the plain operators.
    static std::optional<MQueryNode> likeCondition(const rtl::OUString& rColumn,
                                                   const rtl::OUString& rPattern, bool bNot)
    {
        const sal_Int32 nLength = rPattern.getLength();
        sal_Int32 nPercents = 0;
        for (sal_Int32 i = 0; i < nLength; ++i)
            nPercents += rPattern[i] == '%';
        const bool bUnderscore = rPattern.indexOf('_') >= 0;
        const bool bLeading = nLength > 0 && rPattern[0] == '%';
        const bool bTrailing = nLength > 0 && rPattern[nLength - 1] == '%';
        // This has to come before the tests below: in a lone % the same character is both leading
        // and trailing, and it would otherwise become EndsWith with an empty value.
        if (rPattern == u"%")
            return bNot ? expression(MQueryConnective::Or) // an empty expression matches no card
                        : condition(rColumn, MQueryOp::Exists);
        // The plain operators take their value literally, so a pattern with an underscore, which
        // stands for one arbitrary character, goes on to the regular expression.
        if (!bUnderscore)
        {
            // Without wildcards LIKE is equality.
            if (nPercents == 0)
                return condition(rColumn, bNot ? MQueryOp::IsNot : MQueryOp::Is, rPattern);
            // For '%ann%' the length is 5, so copy(1, 3) leaves 'ann'. The count of two ensures
            // that no further % remains inside the value.
            if (nPercents == 2 && bLeading && bTrailing)
                return condition(rColumn, bNot ? MQueryOp::DoesNotContain : MQueryOp::Contains,
                                 rPattern.copy(1, nLength - 2));
            if (nPercents == 1 && bLeading && !bNot)
                return condition(rColumn, MQueryOp::EndsWith, rPattern.copy(1));
            if (nPercents == 1 && bTrailing && !bNot)
                return condition(rColumn, MQueryOp::BeginsWith, rPattern.copy(0, nLength - 1));
        }
        // The directory has no negated pattern beyond "does not contain": a value the pattern
        // does not match whole.
        if (bNot)
            return condition(rColumn, MQueryOp::RegExp,
                             rtl::OUString(u"(?!") + regExpOf(rPattern) + u"$)[\\s\\S]*");
        // Reached by patterns that are not negated and hold an underscore or an inner %: 'a%b'
        // becomes a[\s\S]*b.
        return condition(rColumn, MQueryOp::RegExp, regExpOf(rPattern));
    }

    // The whole-value expression of a LIKE pattern: every other character stands for itself.
    static rtl::OUString regExpOf(const rtl::OUString& rPattern)
    {
        // Characters with a meaning in regular expressions get a backslash, so 'a.b_' becomes
        // a\.b[\s\S] and its dot matches a dot alone. The wildcards use [\s\S] because a plain dot
        // does not match line breaks, which a field's text may hold.
        static constexpr std::u16string_view SPECIAL = u"\\^$.|?*+()[]{}/";
        std::u16string aOut;
        for (sal_Int32 i = 0; i < rPattern.getLength(); ++i)
        {
            const char16_t c = rPattern[i];
            if (c == '%')
                aOut += u"[\\s\\S]*";
            else if (c == '_')
                aOut += u"[\\s\\S]";
            else
            {
                if (SPECIAL.find(c) != std::u16string_view::npos)
                    aOut += u'\\';
                aOut += c;
            }
        }
        return rtl::OUString(aOut.data(), sal_Int32(aOut.size()));
    }

    // The third child tells the two forms apart: it is NOT in "a IS NOT NULL" and NULL in "a IS
    // NULL". Neither form carries a value, so the node's value stays empty.
    std::optional<MQueryNode> nullTest(const OSQLParseNode* pNode) const
    {
        std::optional<rtl::OUString> aColumn = column(pNode->getChild(0));
        if (!aColumn)
            return std::nullopt;
        return condition(*aColumn, SQL_ISTOKEN(pNode->getChild(2), NOT) ? MQueryOp::Exists
                                                                        : MQueryOp::DoesNotExist);
    }

    // These are references to the caller's objects, so a translator must not outlive the call that
    // made it; translateCondition() keeps it as a local.
    const OSQLParseTreeIterator& m_rIterator;
    const ColumnAliasMap& m_rAliases;
    const OValueRefRow& m_rParameters;
    const bool m_bRegExp;
    // Runs across the whole walk rather than per condition, so each translator serves one
    // translation.
    size_t m_nParameter = 0;
};
} // namespace

// Child 0 of the clause is the WHERE keyword and child 1 the condition. A statement without WHERE
// also returns nothing, which startQuery() treats like a condition that cannot be translated.
std::optional<MQueryNode> translateCondition(const OSQLParseNode* pWhereClause,
                                             const OSQLParseTreeIterator& rIterator,
                                             const ColumnAliasMap& rAliases,
                                             const OValueRefRow& rParameters, bool bRegExp)
{
    if (!SQL_ISRULE(pWhereClause, where_clause))
        return std::nullopt;
    ConditionTranslator aTranslator(rIterator, rAliases, rParameters, bRegExp);
    return aTranslator.translate(pWhereClause->getChild(1));
}

// Discards the last run's answer and settles which table the rows come from before the base class
// opens the set. On the first run neither branch applies yet, and doTableSpecials() does that work
// instead.
bool OMozabResultSet::OpenImpl()
{
    // Parameters and cards may have changed since the last run.
    m_eQueryState = QueryState::NotStarted;
    // The found uids must go together with the query: left in place, they would let
    // judgePositionedRow() accept cards that matched only the earlier parameters.
    m_pQuery.reset();
    m_aFound.clear();
    // A directory answers every run anew; the first asks once the table is attached.
    if (m_bDirectoryRows)
        askDirectory();
    else if (m_xBookTable.is())
        chooseBookRows();
    return OResultSet::OpenImpl();
}

// Decides where the rows come from once the table is known. A SELECT on a book may switch to a
// table of the found cards, an LDAP connection reads from a table filled with the server's answer,
// and other statements on a book keep the book's own table.
void OMozabResultSet::doTableSpecials(const orv::Reference<qdbcxapi::XColumnsSupplier>& xTable)
{
    OResultSet::doTableSpecials(xTable);
    auto* pTable = dynamic_cast<OMozabTable*>(m_pTable.get());
    if (!pTable)
        return;
    if (!pTable->connection().isLdap())
    {
        // The rows a SELECT walks; the other statements change the book's own rows.
        if (m_eStatementType == SQL_STATEMENT_SELECT && pTable->book())
        {
            // The book's table is remembered separately because chooseBookRows() may replace
            // m_pTable, and a later run needs the way back.
            m_xBookTable = pTable;
            chooseBookRows();
        }
        return;
    }
    m_pTable = pTable->directoryAnswerTable().get();
    // Makes OpenImpl() ask the server again on each later run.
    m_bDirectoryRows = true;
    askDirectory();
}

// Runs the condition against the book and, if it could be translated, points m_pTable at a table
// holding just the cards found. It is called again for each run, as new parameter values can
// change the cards and even whether the condition translates.
void OMozabResultSet::chooseBookRows()
{
    startQuery();
    if (m_eQueryState != QueryState::Answered)
    {
        // An earlier run may have left the answer table here. If a marker is now NULL, for
        // example, the condition no longer translates, and the rows must come from the full book
        // again.
        m_pTable = m_xBookTable.get();
        return;
    }
    // The book read only the cards that may match: the table of all would read them all. The
    // found uids judge the rows, the cards themselves are the table's.
    std::vector<mozprofile::Card> aCards = m_pQuery->takeCards();
    // A mailing list's rows are the found cards it names.
    if (const std::string& rList = m_xBookTable->listUid(); !rList.empty())
    {
        // The query searched the book as a whole, so cards outside the list are removed here. The
        // uids go into a set so that each card needs one lookup instead of a pass over the
        // members.
        const std::vector<std::string> aMembers = m_xBookTable->book()->listMembers(rList);
        const std::unordered_set<std::string> aNamed(aMembers.begin(), aMembers.end());
        std::erase_if(aCards, [&aNamed](const mozprofile::Card& rCard)
                      { return !aNamed.count(rCard.aUid); });
    }
    // The answer table is made once and refilled on later runs.
    if (!m_xAnswerTable.is())
        m_xAnswerTable = m_xBookTable->directoryAnswerTable();
    m_xAnswerTable->setDirectoryCards(std::move(aCards));
    m_pTable = m_xAnswerTable.get();
}

// Fills the answer table from the server. With a translated condition it holds the matching cards;
// otherwise it is filled by a query for any card, and the WHERE clause is evaluated on those rows.
void OMozabResultSet::askDirectory()
{
    auto* pTable = static_cast<OMozabTable*>(m_pTable.get());
    startQuery();
    if (m_eQueryState != QueryState::Answered)
    {
        MQueryNode aAll;
        aAll.aAttribute = rtl::OUString::fromUtf8(mozprofile::WHOLE_CARD);
        aAll.eOp = MQueryOp::Exists;
        runQuery(pTable->connection(), std::move(aAll));
        // This query did not apply the WHERE clause, so the state must not be Answered:
        // judgePositionedRow() would then compare against m_aFound, which is empty here, and
        // refuse each row.
        m_eQueryState = QueryState::Evaluated;
    }
    std::vector<mozprofile::Card> aCards;
    // Result rows count from 1, as in a result set, so the last one equals the count. A row
    // without an entry is skipped.
    for (sal_Int32 nRow = 1; nRow <= m_pQuery->getResultCount(); ++nRow)
        if (const MQueryResultEntry* pEntry = m_pQuery->getRow(nRow))
            aCards.push_back(mozprofile::Card{pEntry->aUid, pEntry->aValues});
    pTable->setDirectoryCards(std::move(aCards));
}

// Tries to have the directory answer the WHERE clause. It ends as Answered with the matching uids
// in m_aFound, or as Evaluated when the rows have to be checked one by one.
void OMozabResultSet::startQuery()
{
    // Set before anything can return or raise, so that judgePositionedRow() does not start the
    // query again for each row.
    m_eQueryState = QueryState::Evaluated;
    auto* pTable = dynamic_cast<OMozabTable*>(m_pTable.get());
    // Assigned values number the markers before the condition's: those are left to the
    // statement's own evaluation.
    const bool bMarkersOfCondition = !m_aAssignValues.is() ||
                                     !m_aSQLIterator.getParameters().is() ||
                                     m_aSQLIterator.getParameters()->get().empty();
    // In "UPDATE t SET a = ? WHERE b = ?" the translator would count the condition's marker as the
    // first and read slot 1, the value meant for a.
    if (!pTable || !bMarkersOfCondition)
        return;
    OMozabConnection& rConnection = pTable->connection();
    std::optional<MQueryNode> aExpression =
        translateCondition(m_aSQLIterator.getWhereTree(), m_aSQLIterator,
                           rConnection.columnAliases(), m_aParameterRow, !rConnection.isLdap());
    if (!aExpression)
        return;
    runQuery(rConnection, std::move(*aExpression));
    // The uids are copied now because chooseBookRows() takes the cards out of the query
    // afterwards, while the rows are judged later still.
    for (sal_Int32 nRow = 1; nRow <= m_pQuery->getResultCount(); ++nRow)
        if (const MQueryResultEntry* pEntry = m_pQuery->getRow(nRow))
            m_aFound.insert(pEntry->aUid);
    m_eQueryState = QueryState::Answered;
}

// Builds a fresh query for the current table, limited to the connection's MaxRowCount, and waits
// until it is complete, so callers can read the results at once. A failure raises an SQL exception
// instead of passing for an empty result.
void OMozabResultSet::runQuery(OMozabConnection& rConnection, MQueryNode aExpression)
{
    m_pQuery = std::make_unique<MQuery>(rConnection.columnAliases());
    m_pQuery->setExpression(std::move(aExpression));
    m_pQuery->setAddressbook(m_pTable->getName());
    m_pQuery->setMaxNrOfReturns(rConnection.maxResultRecords());
    if (m_pQuery->executeQuery(rConnection) != 0 || !m_pQuery->waitForQueryComplete())
    {
        // A query that failed without naming a reason is reported as QueryFailed, so the message
        // does not rest on the code for "no error".
        const MQueryError eError = m_pQuery->errorCode() == MQueryError::None
                                       ? MQueryError::QueryFailed
                                       : m_pQuery->errorCode();
        dbtools::throwGenericSQLException(queryErrorText(eError), self());
    }
}

// Compares the uid of the card at the current row with those the query found. Undecided leaves the
// row to the statement's own evaluation of the WHERE clause.
file::OResultSet::RowVerdict OMozabResultSet::judgePositionedRow()
{
    // Applies to statements whose rows were not chosen beforehand, such as an UPDATE or DELETE on
    // a book: their query runs when the first row is judged, and its answer serves the rows after
    // it.
    if (m_eQueryState == QueryState::NotStarted)
        startQuery();
    if (m_eQueryState != QueryState::Answered)
        return RowVerdict::Undecided;
    const mozprofile::Card* pCard = static_cast<OMozabTable*>(m_pTable.get())->positionedCard();
    if (!pCard)
        return RowVerdict::Undecided;
    return m_aFound.count(pCard->aUid) ? RowVerdict::Accepted : RowVerdict::Refused;
}

bool OMozabResultSetMetaData::isSearchable(sal_Int32 column)
{
    // Positions as attributeIndex() counts them, so they have to follow the order of the fields in
    // ColumnAliasMap. Going by position keeps the test independent of the configured column names.
    static constexpr sal_Int32 HOME_COUNTRY = 17, WORK_COUNTRY = 23;
    const rtl::OUString aName = getColumnName(column);
    auto* pTable = dynamic_cast<OMozabTable*>(m_xTable.get());
    if (!pTable || !pTable->connection().isLdap())
        return true;
    const sal_Int32 nIndex = pTable->connection().columnAliases().attributeIndex(aName);
    return nIndex != HOME_COUNTRY && nIndex != WORK_COUNTRY;
}

orv::Reference<qdbc::XResultSetMetaData> OMozabResultSet::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Built on the first call and kept, so later calls return the same object. Columns set on the
    // result set take precedence over the statement's select list.
    if (!m_xMetaData.is())
    {
        const OSQLTables& rTables = m_aSQLIterator.getTables();
        m_xMetaData = new OMozabResultSetMetaData(
            m_xColumns.is() ? m_xColumns : m_aSQLIterator.getSelectColumns(),
            rTables.empty() ? rtl::OUString() : rTables.begin()->first, m_pTable.get());
    }
    return m_xMetaData;
}

orv::Reference<qdbc::XResultSetMetaData> OMozabPreparedStatement::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(file::OStatement_BASE::rBHelper.bDisposed);
    if (!m_xMetaData.is())
        m_xMetaData =
            new OMozabResultSetMetaData(m_aSQLIterator.getSelectColumns(),
                                        m_aSQLIterator.getTables().begin()->first, m_pTable.get());
    return m_xMetaData;
}

// Carries out a CREATE TABLE and returns true; for other SQL it returns false without changing
// anything, and the caller passes the text to the base class. The three execute methods call it
// first for that reason.
bool OMozabStatement::createdBook(const rtl::OUString& rSql)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(file::OStatement_BASE::rBHelper.bDisposed);
    rtl::OUString aError;
    // Text that does not parse also returns false, so the parse error is left to the base class
    // and not raised here.
    std::unique_ptr<OSQLParseNode> pTree = m_aParser.parseTree(aError, rSql);
    if (!pTree || !SQL_ISRULE(pTree.get(), create_table_statement))
        return false;
    auto* pConnection = static_cast<OMozabConnection*>(m_pConnection.get());
    // The table part of the name: a book has no catalog or schema.
    const OSQLParseNode* pName = pTree->getChild(2);
    // Follows the last child down to a leaf, so a name written as a.b.c yields c.
    while (pName && pName->isRule() && pName->count())
        pName = pName->getChild(pName->count() - 1);
    const rtl::OUString aName = pName ? pName->getTokenValue() : rtl::OUString();
    // A book has the card fields: a column of another name would hold nothing.
    OSQLParseTreeIterator aIterator(pConnection, nullptr, m_aParser);
    aIterator.setParseTree(pTree.get());
    aIterator.traverseAll();
    for (const orv::Reference<beans::XPropertySet>& xColumn : aIterator.getCreateColumns()->get())
    {
        rtl::OUString aColumn;
        xColumn->getPropertyValue(u"Name") >>= aColumn;
        if (pConnection->columnAliases().attributeIndex(aColumn) == ColumnAliasMap::NO_ATTRIBUTE)
            dbtools::throwGenericSQLException(
                rtl::OUString(u"An address book has no field \"") + aColumn + u"\".", self());
    }
    // Comes after the check of all columns, so a statement with an unknown field raises before any
    // book is made.
    pConnection->createBook(aName);
    return true;
}

// Creating a book yields no rows, hence the null result; callers must allow for it.
orv::Reference<qdbc::XResultSet> OMozabStatement::executeQuery(const rtl::OUString& sql)
{
    if (createdBook(sql))
        return nullptr;
    return OStatement::executeQuery(sql);
}

sal_Int32 OMozabStatement::executeUpdate(const rtl::OUString& sql)
{
    if (createdBook(sql))
        return 0;
    return OStatement::executeUpdate(sql);
}

// False means that there is no result set to fetch, not that the statement failed; failures are
// raised as exceptions.
bool OMozabStatement::execute(const rtl::OUString& sql)
{
    if (createdBook(sql))
        return false;
    return OStatement::execute(sql);
}

// Puts this driver's result set in place of the general one, so that the base class's execution
// reaches the directory query through the overridden methods.
file::OResultSet* OMozabStatement::createResultSet()
{
    return new OMozabResultSet(this, m_aSQLIterator);
}

file::OResultSet* OMozabPreparedStatement::createResultSet()
{
    return new OMozabResultSet(this, m_aSQLIterator);
}

} // namespace connectivity::mozab
