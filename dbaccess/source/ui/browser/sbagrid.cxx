#include "sbagrid.hxx"

#include "dbexchange.hxx"

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <dataaccess/rowset.hxx>
#include <guikit/svapp.hxx>

#include <vector>

namespace dared
{

void QbaGridControl::startRowDrag(sal_Int32 nRow)
{
    SolarMutexGuard aGuard;
    auto* pForm = dynamic_cast<dataaccess::ORowSet*>(getDataSource().get());
    if (!pForm)
        return;
    const rtl::Reference<dataaccess::ORowSet> xForm(pForm);
    std::vector<orv::Any> aRows;
    const sal_Int32 nSelected = GetSelectRowCount();
    const sal_Int32 nRowCount = GetRowCount() - (IsInsertRow(GetRowCount() - 1) ? 1 : 0);
    if (nSelected == 0 && nRow >= 0)
        aRows.emplace_back(nRow + 1);
    else if (nSelected > 0 && nSelected != nRowCount)
    {
        for (sal_Int32 i = 0; i < GetRowCount(); ++i)
            if (IsRowSelected(i))
                aRows.emplace_back(i + 1);
    }
    try
    {
        rtl::Reference<dataaccess::ORowSet> xClone = xForm->createResultSet();
        rtl::Reference<ODataClipboard> xTransfer = new ODataClipboard(
            xForm.get(), orv::Sequence<orv::Any>(aRows.data(), sal_Int32(aRows.size())),
            xClone.get());
        xTransfer->StartDrag(this, DND_ACTION_COPY | DND_ACTION_LINK);
    }
    catch (const com::tav::quor::qdbc::SQLException&)
    {
        // The rows cannot be read again: nothing is dragged.
    }
}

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
