// The predicate compiler: parse tree to postfix code.
#pragma once

#include <file/fcode.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>
#include <orv/Reference.hxx>

#include <atomic>
#include <vector>

namespace connectivity
{
class OSQLParseNode;
}

namespace connectivity::file
{

class OSQLAnalyzer;

using OCodeList = std::vector<OCode*>;

class OPredicateCompiler
{
public:
    // Operands and operators in postfix order; owned.
    OCodeList m_aCodeList;

    explicit OPredicateCompiler(OSQLAnalyzer* pAnalyzer);
    OPredicateCompiler(const OPredicateCompiler&) = delete;
    OPredicateCompiler& operator=(const OPredicateCompiler&) = delete;
    ~OPredicateCompiler();

    void acquire() { ++m_nRefCount; }
    void release()
    {
        if (--m_nRefCount == 0)
            delete this;
    }
    sal_Int32 referenced() const { return m_nRefCount; }

    // Compiles the condition of a SELECT, searched UPDATE or DELETE; other statements and a null
    // tree compile nothing.
    void start(OSQLParseNode* pSQLParseNode);
    // Compiles one node; returns the operand it created when the node was a single operand.
    OOperand* execute(OSQLParseNode* pPredicateNode);
    // Compiles a select-list item: what cannot be computed there is refused naming the item.
    void executeSelection(OSQLParseNode* pItem);

    void Clean();
    void dispose();

    bool isClean() const { return m_aCodeList.empty(); }
    bool hasCode() const { return !m_aCodeList.empty(); }
    bool hasORCondition() const { return m_bORCondition; }

    void setOrigColumns(
        const ::com::tav::quor::orv::Reference<::com::tav::quor::container::XNameAccess>& rCols)
    {
        m_xOrgColumns = rCols;
    }
    const ::com::tav::quor::orv::Reference<::com::tav::quor::container::XNameAccess>&
    getOrigColumns() const
    {
        return m_xOrgColumns;
    }
    void setIndexes(
        const ::com::tav::quor::orv::Reference<::com::tav::quor::container::XNameAccess>& rIndexes)
    {
        m_xIndexes = rIndexes;
    }

private:
    OOperand* execute_COMPARE(OSQLParseNode* pPredicateNode);
    OOperand* execute_LIKE(OSQLParseNode* pPredicateNode);
    OOperand* execute_BETWEEN(OSQLParseNode* pPredicateNode);
    OOperand* execute_ISNULL(OSQLParseNode* pPredicateNode);
    OOperand* execute_Fold(OSQLParseNode* pPredicateNode);
    OOperand* execute_Operand(OSQLParseNode* pPredicateNode);
    OOperand* executeFunction(OSQLParseNode* pPredicateNode);
    // Compiles the arguments of an argument-list function: a comma list, one value or none.
    void executeArguments(OSQLParseNode* pArguments);
    // Raises the SQL error with the resource id through the analyzer's connection.
    [[noreturn]] void throwError(sal_uInt16 nResId) const;

    std::atomic<sal_Int32> m_nRefCount{0};
    ::com::tav::quor::orv::Reference<::com::tav::quor::container::XNameAccess> m_xOrgColumns;
    OSQLAnalyzer* m_pAnalyzer;
    ::com::tav::quor::orv::Reference<::com::tav::quor::container::XNameAccess> m_xIndexes;
    // The select-list item being compiled; null for a condition.
    const OSQLParseNode* m_pSelectionItem = nullptr;
    sal_Int32 m_nParamCounter = 0;
    bool m_bORCondition = false;
};

} // namespace connectivity::file
