// The join design's data lists beside the single-document controller.
#include <querydesign/joincontroller.hxx>

#include <algorithm>

namespace dared
{

void OJoinController::removeConnectionData(const TTableConnectionData& pData)
{
    std::erase(m_vTableConnectionData, pData);
}

void OJoinController::removeTableWindowData(const TTableWindowData& pData)
{
    std::erase(m_vTableData, pData);
}

void OJoinController::setModified(bool bModified)
{
    OSingleDocumentController::setModified(bModified);
    InvalidateFeature(ID_ADD_RELATION);
}

void OJoinController::dispose()
{
    OSingleDocumentController::dispose();
    m_vTableConnectionData.clear();
    m_vTableData.clear();
}

} // namespace dared
