// The analyzer of dBASE statements: its column operands read the rows a condition can hold for
// from the column's NDX index, so that the statement visits only those.
#pragma once

#include <file/fanalyzer.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>

namespace connectivity::dbase
{

class OFILEAnalyzer : public file::OSQLAnalyzer
{
public:
    explicit OFILEAnalyzer(file::OConnection* pConnection) : OSQLAnalyzer(pConnection) {}

    file::OOperandAttr*
    createOperandAttr(sal_Int32 nPos, const orv::Reference<beans::XPropertySet>& xColumn,
                      const orv::Reference<container::XNameAccess>& xIndexes) override;
};

// A column operand that knows the index over its column.
class OFILEOperandAttr : public file::OOperandAttr
{
public:
    OFILEOperandAttr(sal_uInt16 nPos, const orv::Reference<beans::XPropertySet>& xColumn,
                     const orv::Reference<container::XNameAccess>& xIndexes);

    bool isIndexed() const override { return m_xIndex.is(); }
    // The records the index yields for the condition, in a new set the caller owns; none when
    // the index cannot narrow it (then every row is read). Rows are evaluated again in any case.
    file::OEvaluateSet* preProcess(file::OBoolOperator* pOp = nullptr,
                                   file::OOperand* pRight = nullptr) override;

private:
    orv::Reference<beans::XPropertySet> m_xIndex;
};

} // namespace connectivity::dbase
