// What a join or relation is made of: the two tables' data and the field pairs of its lines.
#include <querydesign/tableconnectiondata.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>

#include <algorithm>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

void OConnectionLineData::clearFieldNames()
{
    m_aSourceFieldName = rtl::OUString();
    m_aDestFieldName = rtl::OUString();
}

OTableWindowData::OTableWindowData(const orv::Reference<beans::XPropertySet>& xTable,
                                   const OUString& rWindowName)
    : OTableWindowData(xTable, rWindowName, rWindowName, rWindowName)
{
}

OTableWindowData::OTableWindowData(const orv::Reference<beans::XPropertySet>& xTable,
                                   const OUString& rComposedName, const OUString& rTableName,
                                   const OUString& rWindowName)
    : m_xTable(xTable), m_aTableName(rTableName),
      m_aWindowName(rWindowName.isEmpty() ? rTableName : rWindowName),
      m_aComposedName(rComposedName)
{
    attach();
}

OTableWindowData::~OTableWindowData() = default;

void OTableWindowData::attach()
{
    const orv::Reference<qdbcx::XColumnsSupplier> xColumns(m_xTable, orv::QUERY);
    m_xColumns = xColumns.is() ? xColumns->getColumns() : nullptr;
    const orv::Reference<qdbcx::XKeysSupplier> xKeys(m_xTable, orv::QUERY);
    m_xKeys = xKeys.is() ? xKeys->getKeys() : nullptr;
}

bool OTableWindowData::initialize(const orv::Reference<qdbc::XConnection>& xConnection, bool)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Connections offer no queries of their own here: only tables are bound.
    const orv::Reference<qdbcx::XTablesSupplier> xTablesSupplier(xConnection, orv::QUERY);
    if (!xTablesSupplier.is())
        throw orv::RuntimeException(OUString(u"the connection offers no tables"), {});
    const orv::Reference<container::XNameAccess> xTables = xTablesSupplier->getTables();
    if (xTables.is() && xTables->hasByName(m_aComposedName))
        m_xTable.set(xTables->getByName(m_aComposedName), orv::QUERY);
    else
        m_bIsValid = false;
    m_bIsQuery = false;
    attach();
    const orv::Reference<container::XIndexAccess> xColumnsAsIndex(m_xColumns, orv::QUERY);
    return xColumnsAsIndex.is() && xColumnsAsIndex->getCount() > 0;
}

orv::Reference<beans::XPropertySet> OTableWindowData::tableObject() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xTable;
}

orv::Reference<container::XNameAccess> OTableWindowData::getColumns() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xColumns;
}

orv::Reference<container::XIndexAccess> OTableWindowData::getKeys() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xKeys;
}

OTableConnectionData::OTableConnectionData(const TTableWindowData& pReferencing,
                                           const TTableWindowData& pReferenced)
    : m_pReferencingTable(pReferencing), m_pReferencedTable(pReferenced)
{
}

OTableConnectionData::~OTableConnectionData() = default;

void OTableConnectionData::copyConnectionData(const OTableConnectionData& rSource)
{
    if (&rSource == this)
        return;
    m_pReferencingTable = rSource.m_pReferencingTable;
    m_pReferencedTable = rSource.m_pReferencedTable;
    m_aConnName = rSource.m_aConnName;
    // The lines are copied, not shared: editing the copy leaves the source alone.
    m_vConnLineData.clear();
    for (const OConnectionLineDataRef& pLine : rSource.m_vConnLineData)
        m_vConnLineData.push_back(std::make_shared<OConnectionLineData>(*pLine));
}

TTableConnectionData OTableConnectionData::makeEmptyOfSameKind() const
{
    return std::make_shared<OTableConnectionData>();
}

bool OTableConnectionData::addLine(const OUString& rSource, const OUString& rDest)
{
    const OConnectionLineData aWanted(rSource, rDest);
    for (const OConnectionLineDataRef& pLine : m_vConnLineData)
        if (*pLine == aWanted)
            return true;
    m_vConnLineData.push_back(std::make_shared<OConnectionLineData>(aWanted));
    return true;
}

bool OTableConnectionData::setLine(sal_uInt16 nIndex, const OUString& rSource,
                                   const OUString& rDest)
{
    if (nIndex > m_vConnLineData.size())
        return false;
    if (nIndex == m_vConnLineData.size())
        return addLine(rSource, rDest);
    m_vConnLineData[nIndex]->setSourceFieldName(rSource);
    m_vConnLineData[nIndex]->setDestinationFieldName(rDest);
    return true;
}

void OQueryTableConnectionData::copyConnectionData(const OTableConnectionData& rSource)
{
    OTableConnectionData::copyConnectionData(rSource);
    if (const auto* pQuery = dynamic_cast<const OQueryTableConnectionData*>(&rSource);
        pQuery && pQuery != this)
    {
        m_nFromEntry = pQuery->m_nFromEntry;
        m_nDestEntry = pQuery->m_nDestEntry;
        m_eJoinType = pQuery->m_eJoinType;
        m_bNatural = pQuery->m_bNatural;
        m_nFromType = pQuery->m_nFromType;
        m_nDestType = pQuery->m_nDestType;
    }
}

TTableConnectionData OQueryTableConnectionData::makeEmptyOfSameKind() const
{
    return std::make_shared<OQueryTableConnectionData>();
}

TTableConnectionData ORelationTableConnectionData::makeEmptyOfSameKind() const
{
    return std::make_shared<ORelationTableConnectionData>();
}

void ORelationTableConnectionData::copyConnectionData(const OTableConnectionData& rSource)
{
    OTableConnectionData::copyConnectionData(rSource);
    if (const auto* pRelation = dynamic_cast<const ORelationTableConnectionData*>(&rSource))
    {
        m_nUpdateRules = pRelation->m_nUpdateRules;
        m_nDeleteRules = pRelation->m_nDeleteRules;
    }
}

bool ORelationTableConnectionData::dropForeignKey()
{
    const TTableWindowData& pReferencing = referencingTableData();
    if (connectionName().isEmpty() || !pReferencing)
        return true;
    const orv::Reference<container::XIndexAccess> xKeys = pReferencing->getKeys();
    if (!xKeys.is())
        return true;
    for (sal_Int32 i = 0; i < xKeys->getCount(); ++i)
    {
        const orv::Reference<beans::XPropertySet> xKey(xKeys->getByIndex(i), orv::QUERY);
        OUString sName;
        if (xKey.is() && (xKey->getPropertyValue(u"Name") >>= sName) && sName == connectionName())
        {
            if (const orv::Reference<qdbcx::XDrop> xDrop(xKeys, orv::QUERY); xDrop.is())
                xDrop->dropByIndex(i);
            break;
        }
    }
    return true;
}

void ORelationTableConnectionData::moveIncompleteLinesToEnd()
{
    OConnectionLineDataVec& rLines = lineDataList();
    std::stable_partition(rLines.begin(), rLines.end(),
                          [](const OConnectionLineDataRef& p) {
                              return !p->sourceFieldName().isEmpty() &&
                                     !p->destinationFieldName().isEmpty();
                          });
}

} // namespace dared
