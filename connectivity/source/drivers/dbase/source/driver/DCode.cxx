// The analyzer of dBASE statements: column operands that read only the rows an index says a
// condition can hold for.
#include "DCode.hxx"

#include "DIndex.hxx"
#include "DIndexIter.hxx"
#include "DTable.hxx"

#include <file/FConnection.hxx>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>

#include <algorithm>
#include <cppo/tunnel.hxx>

namespace connectivity::dbase
{

namespace
{

// Sets beyond this share of the table cost more to hold than a scan reads.
std::size_t setLimit(const ODbaseTable& rTable)
{
    const DbfTable* pFile = rTable.getFile();
    return std::max<std::size_t>(pFile ? pFile->recordCount() / 2 : 0, 4096);
}

} // namespace

file::OOperandAttr*
OFILEAnalyzer::createOperandAttr(sal_Int32 nPos, const orv::Reference<beans::XPropertySet>& xColumn,
                                 const orv::Reference<container::XNameAccess>& xIndexes)
{
    return new OFILEOperandAttr(sal_uInt16(nPos), xColumn, xIndexes);
}

OFILEOperandAttr::OFILEOperandAttr(sal_uInt16 nPos,
                                   const orv::Reference<beans::XPropertySet>& xColumn,
                                   const orv::Reference<container::XNameAccess>& xIndexes)
    : OOperandAttr(nPos, xColumn)
{
    if (!xIndexes.is() || !xColumn.is())
        return;
    rtl::OUString aName, aRealName;
    xColumn->getPropertyValue(u"Name") >>= aName;
    orv::Reference<beans::XPropertySetInfo> xInfo = xColumn->getPropertySetInfo();
    if (xInfo.is() && xInfo->hasPropertyByName(u"RealName"))
        xColumn->getPropertyValue(u"RealName") >>= aRealName;
    for (const rtl::OUString& rIndexName : xIndexes->getElementNames())
    {
        orv::Reference<beans::XPropertySet> xIndex(xIndexes->getByName(rIndexName), orv::QUERY);
        orv::Reference<qdbcxapi::XColumnsSupplier> xSupplier(xIndex, orv::QUERY);
        if (!xSupplier.is())
            continue;
        orv::Reference<container::XNameAccess> xColumns = xSupplier->getColumns();
        if (!xColumns.is())
            continue;
        if (xColumns->hasByName(aName) || (!aRealName.isEmpty() && xColumns->hasByName(aRealName)))
        {
            m_xIndex = xIndex;
            return;
        }
    }
}

file::OEvaluateSet* OFILEOperandAttr::preProcess(file::OBoolOperator* pOp, file::OOperand* pRight)
{
    // Without an operator there is no condition on the column to narrow.
    if (!m_xIndex.is() || !pOp)
        return nullptr;
    auto* pIndex = dynamic_cast<ODbaseIndex*>(cppo::getFromTunnel<qdbcx::ODescriptor>(m_xIndex));
    ODbaseTable* pTable = pIndex ? pIndex->getTable() : nullptr;
    if (!pTable || !pTable->getFile())
        return nullptr;
    // The index holds no deleted record, and a cursor that shows them must see them all.
    if (pTable->getConnection() && pTable->getConnection()->showDeleted())
        return nullptr;
    // Only a value fixed for the whole statement can be looked up: a literal or a parameter.
    if (pRight && !dynamic_cast<file::OOperandConst*>(pRight) &&
        !dynamic_cast<file::OOperandParam*>(pRight))
        return nullptr;
    std::unique_ptr<OIndexIterator> pIter(pIndex->MakeIterator(pOp, pRight));
    if (!pIter)
        return nullptr;
    const sal_uInt32 nRecords = pTable->getFile()->recordCount();
    const std::size_t nLimit = setLimit(*pTable);
    auto pSet = std::make_unique<file::OEvaluateSet>();
    for (sal_uInt32 r = pIter->First(); r != OIndexIterator::NODE_NOTFOUND; r = pIter->Next())
    {
        // An entry past the table's records names no row.
        if (r > nRecords || r > 0x7FFFFFFFu)
            continue;
        pSet->emplace(sal_Int32(r), sal_Int32(r));
        if (pSet->size() > nLimit)
            return nullptr;
    }
    return pSet.release();
}

} // namespace connectivity::dbase
