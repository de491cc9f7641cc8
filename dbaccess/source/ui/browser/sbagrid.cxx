#include "sbagrid.hxx"

namespace dared
{

QbaGridControl::QbaGridControl(Window* pParent, WinBits nStyle) : DbGridControl(pParent, nStyle) {}

void QbaGridControl::onRowChange()
{
    if (m_pMasterListener)
        m_pMasterListener->currentRowMoved();
}

void QbaGridControl::onColumnChange()
{
    if (m_pMasterListener)
        m_pMasterListener->currentColumnMoved();
}

void QbaGridControl::Select()
{
    if (m_pMasterListener)
        m_pMasterListener->rowSelectionChanged();
}

void QbaGridControl::CellEditStarted()
{
    if (m_pMasterListener)
        m_pMasterListener->cellEditStarted();
}

void QbaGridControl::CellEditEnded()
{
    if (m_pMasterListener)
        m_pMasterListener->cellEditEnded();
}

void QbaGridControl::CellModified()
{
    if (m_aModifyHdl)
        m_aModifyHdl();
}

bool QbaGridControl::ConfirmDelete()
{
    return !m_aConfirmDeleteHdl || m_aConfirmDeleteHdl();
}

void QbaGridControl::CursorFailed(const com::tav::quor::qdbc::SQLException& e)
{
    if (m_aErrorHdl)
        m_aErrorHdl(e);
}

} // namespace dared
