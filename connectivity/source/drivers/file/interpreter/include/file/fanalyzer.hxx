// The statement-side owner of compiled predicate code, and the interpreter that runs it.
#pragma once

#include <file/fcomp.hxx>

#include <memory>
#include <utility>
#include <vector>

namespace connectivity::file
{

class OConnection;

class OPredicateInterpreter
{
public:
    explicit OPredicateInterpreter(const ::rtl::Reference<OPredicateCompiler>& rComp)
        : m_rCompiler(rComp)
    {
    }
    OPredicateInterpreter(const OPredicateInterpreter&) = delete;
    OPredicateInterpreter& operator=(const OPredicateInterpreter&) = delete;
    ~OPredicateInterpreter();

    void acquire() { ++m_nRefCount; }
    void release()
    {
        if (--m_nRefCount == 0)
            delete this;
    }

    bool start() { return evaluate(m_rCompiler->m_aCodeList); }
    void startSelection(const ORowSetValueDecoratorRef& rValue)
    {
        evaluateSelection(m_rCompiler->m_aCodeList, rValue);
    }
    // Runs the code; true when the condition holds (an empty list always holds).
    bool evaluate(OCodeList& rCodeList);
    // Runs the code and assigns the top value into rValue (unchanged for an empty list).
    void evaluateSelection(OCodeList& rCodeList, const ORowSetValueDecoratorRef& rValue);

private:
    // Drops what malformed code left on the stack, freeing temporary results.
    void clearStack();

    std::atomic<sal_Int32> m_nRefCount{0};
    OCodeStack m_aStack;
    ::rtl::Reference<OPredicateCompiler> m_rCompiler;
};

using OEvaluateSetList = std::vector<OEvaluateSet*>;

class OSQLAnalyzer
{
public:
    explicit OSQLAnalyzer(OConnection* pConnection);
    OSQLAnalyzer(const OSQLAnalyzer&) = default;
    OSQLAnalyzer& operator=(const OSQLAnalyzer&) = default;
    virtual ~OSQLAnalyzer();

    static void* operator new(size_t nSize);
    static void operator delete(void* pMem);

    // Compiles the select-list functions and the condition of the statement.
    void start(OSQLParseNode* pSQLParseNode);
    void setOrigColumns(
        const ::com::tav::quor::orv::Reference<::com::tav::quor::container::XNameAccess>& rCols);
    void setIndexes(
        const ::com::tav::quor::orv::Reference<::com::tav::quor::container::XNameAccess>& rIndexes);

    virtual bool hasRestriction() const;
    virtual bool hasFunctions() const;

    void bindSelectRow(const OValueRefRow& rRow);
    // Binds the condition to the row the table fills; returns the candidate rows that indexes
    // found (ascending), or null when no index applies.
    std::unique_ptr<std::vector<sal_Int32>> bindEvaluationRow(const OValueRefRow& rRow);
    void bindParameterRow(const OValueRefRow& rRow);
    bool evaluateRestriction() { return m_aInterpreter->start(); }
    // Computes every select-list function into the select row.
    void setSelectionEvaluationResult(const OValueRefRow& rRow,
                                      const std::vector<sal_Int32>& rColumnMapping);
    // Describes each parameter by the column it is compared with.
    void describeParam(::rtl::Reference<OSQLColumns> rParameterColumns);

    // The column operand for a table column; drivers with indexes return their own kind.
    virtual OOperandAttr* createOperandAttr(
        sal_Int32 nPos,
        const ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XPropertySet>& xColumn,
        const ::com::tav::quor::orv::Reference<::com::tav::quor::container::XNameAccess>& xIndexes);

    void clean() { m_aCompiler->Clean(); }
    void dispose();
    OConnection* getConnection() const { return m_pConnection; }

    // The code of each select-list item: empty for items that are not functions.
    using TPredicates = std::vector<
        std::pair<::rtl::Reference<OPredicateCompiler>, ::rtl::Reference<OPredicateInterpreter>>>;
    const TPredicates& getSelectionEvaluations() const { return m_aSelectionEvaluations; }
    const ::rtl::Reference<OPredicateCompiler>& getCompiler() const { return m_aCompiler; }

private:
    void startSelectionItem(OSQLParseNode* pItem, size_t nItems);
    // Binds the column operands to the row; collects index sets when a list is given.
    void bindRow(OCodeList& rCodeList, const OValueRefRow& rRow,
                 OEvaluateSetList* pEvaluateSetList);

    TPredicates m_aSelectionEvaluations;
    ::rtl::Reference<OPredicateCompiler> m_aCompiler;
    ::rtl::Reference<OPredicateInterpreter> m_aInterpreter;
    OConnection* m_pConnection;
    mutable bool m_bHasSelectionCode = false;
    mutable bool m_bSelectionFirstTime = true;
};

} // namespace connectivity::file
