// Statements of a dBASE connection: their analyzer reads candidate rows of a condition from
// the table's indexes.
#pragma once

#include <file/FPreparedStatement.hxx>
#include <file/FStatement.hxx>
#include <file/fanalyzer.hxx>

namespace connectivity::dbase {

class ODbaseTable;

class ODbaseSQLAnalyzer : public file::OSQLAnalyzer
{
public:
    explicit ODbaseSQLAnalyzer(file::OConnection* pConnection) : OSQLAnalyzer(pConnection) {}

    file::OOperandAttr* createOperandAttr(sal_Int32 nPos, const orv::Reference<beans::XPropertySet>& xColumn,
                                          const orv::Reference<container::XNameAccess>& xIndexes) override;
};

// A column with a numeric index: an equality with a literal finds its rows through the index.
// Only numbers are looked up so, since the index orders text by exact characters while the
// condition compares text ignoring case; the condition is still checked on every row found.
class ODbaseIndexedAttr : public file::OOperandAttr
{
public:
    ODbaseIndexedAttr(sal_uInt16 nPos, const orv::Reference<beans::XPropertySet>& xColumn, ODbaseTable* pTable,
                      std::size_t nField)
        : OOperandAttr(nPos, xColumn), m_pTable(pTable), m_nField(nField)
    {
    }

    bool isIndexed() const override { return true; }
    file::OEvaluateSet* preProcess(file::OBoolOperator* pOp, file::OOperand* pRight) override;

private:
    ODbaseTable* m_pTable;
    std::size_t m_nField;
};

class ODbaseStatement : public file::OStatement
{
public:
    explicit ODbaseStatement(file::OConnection* pConnection) : OStatement(pConnection) {}
    file::OSQLAnalyzer* createAnalyzer() override { return new ODbaseSQLAnalyzer(m_pConnection.get()); }
};

class ODbasePreparedStatement : public file::OPreparedStatement
{
public:
    explicit ODbasePreparedStatement(file::OConnection* pConnection) : OPreparedStatement(pConnection) {}
    file::OSQLAnalyzer* createAnalyzer() override { return new ODbaseSQLAnalyzer(m_pConnection.get()); }
};

} // namespace connectivity::dbase
