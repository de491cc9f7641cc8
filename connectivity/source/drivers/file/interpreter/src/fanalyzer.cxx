// The analyzer (compiles a statement's conditions and select-list functions, binds rows, joins
// index candidates) and the interpreter (runs postfix code on an operand stack).
#include <file/fanalyzer.hxx>

#include "interpretererrors.hxx"

#include <dbcommon/sqlnode.hxx>

#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <rtl/alloc.h>

#include <algorithm>

namespace connectivity::file
{

namespace orv = ::com::tav::quor::orv;
namespace beans = ::com::tav::quor::beans;
namespace container = ::com::tav::quor::container;

// ---- interpreter

OPredicateInterpreter::~OPredicateInterpreter()
{
    clearStack();
}

// Operands of the code list and results made by operators share this stack, so each popped one
// goes through releaseIfTemporary() instead of a plain delete.
void OPredicateInterpreter::clearStack()
{
    while (!m_aStack.empty())
    {
        OOperand* pOperand = m_aStack.top();
        m_aStack.pop();
        releaseIfTemporary(pOperand);
    }
}

// Runs the condition for the values currently bound. For "a = 5" the code is column, constant,
// operator: two pushes, then Exec() works on the stack and the operand left on top decides.
// bindRow() must have bound the columns beforehand.
bool OPredicateInterpreter::evaluate(OCodeList& rCodeList)
{
    // No condition accepts the row, whereas code that leaves an empty stack rejects it.
    if (rCodeList.empty() || !rCodeList.front())
        return true;
    for (OCode* pCode : rCodeList)
    {
        if (OOperand* pOperand = pCode->asOperand())
            m_aStack.push(pOperand);
        else if (OOperator* pOperator = pCode->asOperator())
            pOperator->Exec(m_aStack);
    }
    bool bResult = false;
    if (!m_aStack.empty())
    {
        OOperand* pOperand = m_aStack.top();
        m_aStack.pop();
        // The result is read before the release, which may destroy the operand.
        bResult = pOperand->isValid();
        releaseIfTemporary(pOperand);
    }
    // Anything left over would otherwise be taken for an operand when the next row is evaluated.
    clearStack();
    return bResult;
}

// Runs the code like evaluate(), but stores the top operand's value in rValue instead of testing
// it. With empty code rValue keeps its old content.
void OPredicateInterpreter::evaluateSelection(OCodeList& rCodeList,
                                              const ORowSetValueDecoratorRef& rValue)
{
    if (rCodeList.empty() || !rCodeList.front())
        return;
    for (OCode* pCode : rCodeList)
    {
        if (OOperand* pOperand = pCode->asOperand())
            m_aStack.push(pOperand);
        else if (OOperator* pOperator = pCode->asOperator())
            pOperator->Exec(m_aStack);
    }
    if (!m_aStack.empty())
    {
        OOperand* pOperand = m_aStack.top();
        m_aStack.pop();
        if (rValue.is())
            rValue->setValue(pOperand->getValue());
        releaseIfTemporary(pOperand);
    }
    clearStack();
}

// ---- analyzer

OSQLAnalyzer::OSQLAnalyzer(OConnection* pConnection) : m_pConnection(pConnection)
{
    // The compiler comes first because the interpreter is constructed on it.
    m_aCompiler = new OPredicateCompiler(this);
    m_aInterpreter = new OPredicateInterpreter(m_aCompiler);
}

OSQLAnalyzer::~OSQLAnalyzer()
{
    m_aInterpreter.clear();
    m_aCompiler.clear();
    m_aSelectionEvaluations.clear();
}

// Paired with operator delete below: memory from rtl_allocateMemory() must go back through
// rtl_freeMemory(). A null result becomes std::bad_alloc, as callers of new expect.
void* OSQLAnalyzer::operator new(size_t nSize)
{
    void* p = rtl_allocateMemory(nSize);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void OSQLAnalyzer::operator delete(void* pMem)
{
    rtl_freeMemory(pMem);
}

// Select items that are plain columns have an entry without a compiler, hence the check. Items
// added later by startSelectionItem() copy the columns from m_aCompiler.
void OSQLAnalyzer::setOrigColumns(const orv::Reference<container::XNameAccess>& rCols)
{
    m_aCompiler->setOrigColumns(rCols);
    for (auto& rEntry : m_aSelectionEvaluations)
        if (rEntry.first.is())
            rEntry.first->setOrigColumns(rCols);
}

void OSQLAnalyzer::setIndexes(const orv::Reference<container::XNameAccess>& rIndexes)
{
    m_aCompiler->setIndexes(rIndexes);
}

// Needs setOrigColumns() first, since the expansion of "t.*" and the select item compilers read
// the columns from m_aCompiler. A select list that is not a comma list adds no entries.
void OSQLAnalyzer::start(OSQLParseNode* pSQLParseNode)
{
    if (SQL_ISRULE(pSQLParseNode, select_statement))
    {
        OSQLParseNode* pSelection = pSQLParseNode->getChild(2);
        if (pSelection && pSelection->getNodeType() == SQL_NODE_COMMALISTRULE)
            for (size_t i = 0; i < pSelection->count(); ++i)
                startSelectionItem(pSelection->getChild(i), pSelection->count());
    }
    m_aCompiler->start(pSQLParseNode);
}

// One entry per select position: "t.*" stands for every table column, columns and COUNT(*) are
// read, every other item is computed (left out, it would read as NULL).
void OSQLAnalyzer::startSelectionItem(OSQLParseNode* pItem, size_t nItems)
{
    if (!SQL_ISRULE(pItem, derived_column))
    {
        orv::Reference<container::XIndexAccess> xColumns(m_aCompiler->getOrigColumns(), orv::QUERY);
        const sal_Int32 nColumns = xColumns.is() ? xColumns->getCount() : 1;
        // Empty entries keep later items at their right position: with three table columns, the
        // function in "t.*, f(x)" becomes entry 4. Without a column container one entry is added.
        for (sal_Int32 n = 0; n < nColumns; ++n)
            m_aSelectionEvaluations.emplace_back();
        return;
    }
    OSQLParseNode* pExpression = pItem->getChild(0);
    if (SQL_ISRULE(pExpression, column_ref))
    {
        m_aSelectionEvaluations.emplace_back();
        return;
    }
    if (SQL_ISRULE(pExpression, general_set_fct))
    {
        // COUNT(*) is counted by the result set, and only as the one column.
        if (pExpression->count() != 4 || nItems != 1)
            throwInterpreterError(m_pConnection, 1550);
        m_aSelectionEvaluations.emplace_back();
        return;
    }
    ::rtl::Reference<OPredicateCompiler> pCompiler = new OPredicateCompiler(this);
    // Each computed item has its own compiler, which keeps its code apart from the conditions, and
    // it must know the columns before executeSelection() compiles the expression.
    pCompiler->setOrigColumns(m_aCompiler->getOrigColumns());
    ::rtl::Reference<OPredicateInterpreter> pInterpreter = new OPredicateInterpreter(pCompiler);
    pCompiler->executeSelection(pExpression);
    m_aSelectionEvaluations.emplace_back(pCompiler, pInterpreter);
}

bool OSQLAnalyzer::hasRestriction() const
{
    return m_aCompiler->hasCode();
}

// The answer is worked out once and then kept, so the first call belongs after start() has filled
// the entries.
bool OSQLAnalyzer::hasFunctions() const
{
    if (m_bSelectionFirstTime)
    {
        m_bSelectionFirstTime = false;
        for (const auto& rEntry : m_aSelectionEvaluations)
            if (rEntry.first.is() && rEntry.first->hasCode())
            {
                m_bHasSelectionCode = true;
                break;
            }
    }
    return m_bHasSelectionCode;
}

// Binds every column operand in the code to its value in rRow. Given a set list, it also collects
// the row sets that indexed columns can supply; the caller then owns those sets.
void OSQLAnalyzer::bindRow(OCodeList& rCodeList, const OValueRefRow& rRow,
                           OEvaluateSetList* pEvaluateSetList)
{
    // The sets are intersected, which is right only when every condition must hold: an OR (also
    // the one of NOT BETWEEN, which leaves the OR flag unset) or a NOT would lose rows.
    const bool bSets =
        pEvaluateSetList && !m_aCompiler->hasORCondition() &&
        std::none_of(rCodeList.begin(), rCodeList.end(),
                     [](OCode* p)
                     { return dynamic_cast<OOp_OR*>(p) || dynamic_cast<OOp_NOT*>(p); });
    for (size_t i = 0; i < rCodeList.size(); ++i)
    {
        OOperandAttr* pAttr = dynamic_cast<OOperandAttr*>(rCodeList[i]);
        if (!pAttr)
            continue;
        if (bSets && pAttr->isIndexed())
        {
            // Looks ahead in the postfix code. For "col = 5" the next code is the right operand
            // and the one after it the operator; for a test without a right operand the operator
            // follows directly. The bounds checks cover a column near the end of the list.
            OCode* pCode1 = i + 1 < rCodeList.size() ? rCodeList[i + 1] : nullptr;
            OCode* pCode2 = i + 2 < rCodeList.size() ? rCodeList[i + 2] : nullptr;
            OEvaluateSet* pSet = nullptr;
            if (OOperand* pRight = dynamic_cast<OOperand*>(pCode1))
                pSet = pAttr->preProcess(dynamic_cast<OBoolOperator*>(pCode2), pRight);
            else
                pSet = pAttr->preProcess(dynamic_cast<OBoolOperator*>(pCode1), nullptr);
            // No set means that the index does not narrow this condition, so it must not count as
            // an empty set.
            if (pSet)
                pEvaluateSetList->push_back(pSet);
        }
        pAttr->bindValue(rRow);
    }
}

void OSQLAnalyzer::bindSelectRow(const OValueRefRow& rRow)
{
    // Select-list code only reads values: no index sets.
    for (auto& rEntry : m_aSelectionEvaluations)
        if (rEntry.first.is())
            bindRow(rEntry.first->m_aCodeList, rRow, nullptr);
}

// Returns the rows that the indexes leave as candidates. A null pointer means no index set was
// made and thus no restriction; an empty vector means no row can match. Sets with the keys {2, 5,
// 9} and {5, 9, 12} leave 5 and 9.
std::unique_ptr<std::vector<sal_Int32>> OSQLAnalyzer::bindEvaluationRow(const OValueRefRow& rRow)
{
    OEvaluateSetList aSets;
    try
    {
        bindRow(m_aCompiler->m_aCodeList, rRow, &aSets);
    }
    catch (...)
    {
        // bindRow() may have stored some sets before it threw, and the list holds plain pointers
        // that nothing else frees.
        for (OEvaluateSet* pSet : aSets)
            delete pSet;
        throw;
    }
    if (aSets.empty())
        return nullptr;
    // The conditions are ANDed (sets are only made without OR): keep the rows of every set.
    OEvaluateSet* pFirst = aSets.front();
    for (auto it = pFirst->begin(); it != pFirst->end();)
    {
        bool bInAll =
            std::all_of(aSets.begin() + 1, aSets.end(),
                        [&](const OEvaluateSet* pSet) { return pSet->count(it->first) != 0; });
        // erase() returns the following entry, so the loop goes on without touching the removed
        // one.
        it = bInAll ? std::next(it) : pFirst->erase(it);
    }
    auto pKeySet = std::make_unique<std::vector<sal_Int32>>();
    pKeySet->reserve(pFirst->size());
    for (const auto& rEntry : *pFirst)
        pKeySet->push_back(rEntry.second);
    for (OEvaluateSet* pSet : aSets)
        delete pSet;
    return pKeySet;
}

void OSQLAnalyzer::bindParameterRow(const OValueRefRow& rRow)
{
    for (OCode* pCode : m_aCompiler->m_aCodeList)
        if (OOperandParam* pParam = dynamic_cast<OOperandParam*>(pCode))
            pParam->bindValue(rRow);
}

// Evaluates the computed select items into their slots of rRow. Positions are 1-based and the
// mapping may redirect them: with {0, 1, 3, 2}, item 3 goes to slot 2. A position beyond the
// mapping keeps its own number, and a target outside the row is skipped. bindSelectRow() has to
// come first, so that the code reads the current row.
void OSQLAnalyzer::setSelectionEvaluationResult(const OValueRefRow& rRow,
                                                const std::vector<sal_Int32>& rColumnMapping)
{
    if (!rRow.is())
        return;
    sal_Int32 nPos = 0;
    for (auto& rEntry : m_aSelectionEvaluations)
    {
        // Counted before the skip, because plain columns occupy a position too.
        ++nPos;
        if (!rEntry.second.is())
            continue;
        sal_Int32 nTarget = size_t(nPos) < rColumnMapping.size() ? rColumnMapping[nPos] : nPos;
        if (nTarget >= 0 && size_t(nTarget) < rRow->get().size())
            rEntry.second->startSelection(rRow->get()[nTarget]);
    }
}

// Finds the column each parameter is compared with by a trial run of the condition code on blank
// rows. In "name = ?" the operator has index 2, the parameter is on top of the stack and the
// column is at index 0, so the parameter is described by that column.
void OSQLAnalyzer::describeParam(::rtl::Reference<OSQLColumns> rParameterColumns)
{
    OCodeList& rCodeList = m_aCompiler->m_aCodeList;
    if (rCodeList.empty() || !rParameterColumns.is() || rParameterColumns->get().empty())
        return;
    ::rtl::Reference<OSQLColumns> pNewParamColumns = new OSQLColumns;
    pNewParamColumns->get() = rParameterColumns->get();

    // Parameter and column positions are 1-based: slot 0 stays unused.
    OValueRefRow pParameterRow = new OValueRefVector(rParameterColumns->get().size() + 1);
    // Parameters and columns both need a value bound before the Exec() calls below can read them.
    bindParameterRow(pParameterRow);
    orv::Reference<container::XIndexAccess> xColumns(m_aCompiler->getOrigColumns(), orv::QUERY);
    const sal_Int32 nColumns = xColumns.is() ? xColumns->getCount() : 0;
    OValueRefRow pTestRow = new OValueRefVector(size_t(nColumns) + 1);
    bindRow(rCodeList, pTestRow, nullptr);

    OCodeStack aStack;
    for (size_t i = 0; i < rCodeList.size(); ++i)
    {
        OCode* pCode = rCodeList[i];
        if (OOperand* pOperand = dynamic_cast<OOperand*>(pCode))
        {
            aStack.push(pOperand);
            continue;
        }
        OOperator* pOperator = dynamic_cast<OOperator*>(pCode);
        if (!pOperator)
            continue;
        // The check on i keeps the index i - 2 inside the list.
        if (pOperator->getRequestedOperands() == 2 && !aStack.empty() && i >= 2)
        {
            OOperandParam* pParam = dynamic_cast<OOperandParam*>(aStack.top());
            OOperandAttr* pLeft = dynamic_cast<OOperandAttr*>(rCodeList[i - 2]);
            if (pParam && pLeft && xColumns.is())
            {
                // Row positions start at 1 and the column container at 0.
                sal_Int32 nIndex = sal_Int32(pLeft->getRowPos()) - 1;
                orv::Reference<beans::XPropertySet> xColumn;
                if (nIndex >= 0 && nIndex < nColumns)
                    xColumns->getByIndex(nIndex) >>= xColumn;
                if (xColumn.is())
                    pParam->describe(xColumn, pNewParamColumns);
            }
        }
        // Executed even when nothing was described, so that the stack is right for the operators
        // that follow.
        pOperator->Exec(aStack);
    }
    while (!aStack.empty())
    {
        OOperand* pOperand = aStack.top();
        aStack.pop();
        releaseIfTemporary(pOperand);
    }
}

// The operand is made from position and column alone; the unnamed last argument is not used.
OOperandAttr* OSQLAnalyzer::createOperandAttr(sal_Int32 nPos,
                                              const orv::Reference<beans::XPropertySet>& xColumn,
                                              const orv::Reference<container::XNameAccess>&)
{
    return new OOperandAttr(sal_uInt16(nPos), xColumn);
}

// Computed select items have compilers of their own, which need disposing along with the main one.
void OSQLAnalyzer::dispose()
{
    m_aCompiler->dispose();
    for (auto& rEntry : m_aSelectionEvaluations)
        if (rEntry.first.is())
            rEntry.first->dispose();
}

} // namespace connectivity::file
