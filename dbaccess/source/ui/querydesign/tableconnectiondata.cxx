// What a join or relation is made of: the two tables' data and the field pairs of its lines.
#include <querydesign/tableconnectiondata.hxx>

#include <algorithm>

namespace dared
{

void OConnectionLineData::clearFieldNames()
{
    m_aSourceFieldName = rtl::OUString();
    m_aDestFieldName = rtl::OUString();
}

OTableWindowData::OTableWindowData(
    const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xTable,
    const rtl::OUString& rWindowName)
    : m_xTable(xTable), m_aWindowName(rWindowName)
{
}

com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>
OTableWindowData::tableObject() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xTable;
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
    // The lines are copied, not shared: editing the copy leaves the source alone.
    m_vConnLineData.clear();
    for (const OConnectionLineDataRef& pLine : rSource.m_vConnLineData)
        m_vConnLineData.push_back(std::make_shared<OConnectionLineData>(*pLine));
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
