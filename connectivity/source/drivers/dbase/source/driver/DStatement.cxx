#include "DStatement.hxx"

#include "DIndex.hxx"
#include "DTable.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>

namespace connectivity::dbase {

file::OOperandAttr* ODbaseSQLAnalyzer::createOperandAttr(sal_Int32 nPos,
                                                         const orv::Reference<beans::XPropertySet>& xColumn,
                                                         const orv::Reference<container::XNameAccess>& xIndexes)
{
    auto* pIndexes = dynamic_cast<ODbaseIndexes*>(xIndexes.get());
    ODbaseTable* pTable = pIndexes ? pIndexes->getTable() : nullptr;
    if (pTable && xColumn.is()) {
        rtl::OUString aName;
        xColumn->getPropertyValue(u"Name") >>= aName;
        const std::optional<std::size_t> nField = pTable->numericIndexField(aName);
        if (nField)
            return new ODbaseIndexedAttr(sal_uInt16(nPos), xColumn, pTable, *nField);
    }
    return OSQLAnalyzer::createOperandAttr(nPos, xColumn, xIndexes);
}

file::OEvaluateSet* ODbaseIndexedAttr::preProcess(file::OBoolOperator* pOp, file::OOperand* pRight)
{
    auto* pCompare = dynamic_cast<file::OOp_COMPARE*>(pOp);
    auto* pConst = dynamic_cast<file::OOperandConst*>(pRight);
    if (!pCompare || !pConst || pCompare->getPredicateType() != file::SQLFilterOperator::EQUAL
        || pConst->getValue().isNull())
        return nullptr;
    const std::optional<std::vector<sal_uInt32>> aRecords =
        m_pTable->recordsWithNumber(m_nField, pConst->getValue().getDouble());
    if (!aRecords)
        return nullptr;
    auto* pSet = new file::OEvaluateSet;
    for (sal_uInt32 nRecord : *aRecords)
        if (nRecord <= 0x7FFFFFFF)
            (*pSet)[sal_Int32(nRecord)] = sal_Int32(nRecord);
    return pSet;
}

} // namespace connectivity::dbase
