#include "sbagrid.hxx"

#include "dbexchange.hxx"
#include "dbuitools.hxx"
#include "moduledbu.hxx"

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <dataaccess/rowset.hxx>
#include <dbcommon/dbexception.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <storagekit/exchange.hxx>

#include <algorithm>

#include <vector>

namespace dared
{

using rtl::OUString;

void QbaGridControl::startRowDrag(sal_Int32 nRow)
{
    SolarMutexGuard aGuard;
    auto* pForm = dynamic_cast<dataaccess::ORowSet*>(getDataSource().get());
    if (!pForm)
        return;
    const rtl::Reference<dataaccess::ORowSet> xForm(pForm);
    std::vector<orv::Any> aRows = getSelectedRowNumbers();
    if (GetSelectRowCount() == 0 && nRow >= 0)
        aRows.emplace_back(nRow + 1);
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

std::vector<orv::Any> QbaGridControl::getSelectedRowNumbers() const
{
    std::vector<orv::Any> aRows;
    const sal_Int32 nSelected = GetSelectRowCount();
    const sal_Int32 nRowCount = GetRowCount() - (IsInsertRow(GetRowCount() - 1) ? 1 : 0);
    if (nSelected == 0 || nSelected == nRowCount)
        return aRows;
    for (sal_Int32 i = 0; i < GetRowCount(); ++i)
        if (IsRowSelected(i))
            aRows.emplace_back(i + 1);
    return aRows;
}

QbaGridControl::QbaGridControl(Window* pParent, WinBits nStyle)
    : DbGridControl(pParent, nStyle), DropTargetHelper(this)
{
    SolarMutexGuard aGuard;
    SetAccessibleDescription(ModuleResString(STR_DATASOURCE_GRIDCONTROL_DESC));
}

QbaGridControl::~QbaGridControl()
{
    // The import never runs on a grid that is gone.
    if (m_nAsyncDropEvent)
        Application::RemoveUserEvent(m_nAsyncDropEvent);
}

bool QbaGridControl::canCopyCellText(sal_Int32 nRow, sal_uInt16 nViewPos) const
{
    // The rows of the page shown, and the current row, have their texts at hand.
    const bool bShown = nRow >= GetTopRow() && size_t(nRow - GetTopRow()) < GetPageTexts().size();
    return nRow >= 0 && (bShown || nRow == GetCurrentPos()) && !IsInsertRow(nRow) &&
           nViewPos < GetColumnCount() && GetColumn(nViewPos).FieldPos != 0;
}

void QbaGridControl::copyCellText(sal_Int32 nRow, sal_uInt16 nViewPos)
{
    if (canCopyCellText(nRow, nViewPos))
        OStringTransfer::CopyString(GetCellText(nRow, nViewPos), this);
}

namespace
{
// Pixels either side of a header divider that belong to resizing the column.
constexpr long DIVIDER_MARGIN = 3;
} // namespace

void QbaGridControl::MouseButtonDown(const MouseEvent& rMEvt)
{
    const Point& rPos = rMEvt.GetPosPixel();
    if (rMEvt.GetClicks() == 2 && rMEvt.IsMod1())
    {
        GetPageTexts(); // the rows shown count once they are read
        if (GetRowAtYPosPixel(rPos.Y()) > GetRowCount() || IsHandleAtXPosPixel(rPos.X()) ||
            GetColumnAtXPosPixel(rPos.X()) == NO_COLUMN)
        {
            Control::MouseButtonDown(rMEvt);
            return;
        }
    }
    DbGridControl::MouseButtonDown(rMEvt);
}

void QbaGridControl::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() == COMMAND_STARTDRAG)
        StartDrag(DND_ACTION_COPY | DND_ACTION_LINK, rCEvt.GetMousePosPixel());
    else
        DbGridControl::Command(rCEvt);
}

void QbaGridControl::StartDrag(sal_Int8, const Point& rPosPixel)
{
    SolarMutexGuard aGuard;
    const sal_Int32 nRow = GetRowAtYPosPixel(rPosPixel.Y());
    const bool bHandle = IsHandleAtXPosPixel(rPosPixel.X());
    const sal_uInt16 nViewPos = GetColumnAtXPosPixel(rPosPixel.X());
    // The insert row is no row to drag, nor is a new record being typed there.
    const sal_Int32 nRowCount = GetRowCount() - (IsInsertRow(GetRowCount() - 1) ? 1 : 0);
    const bool bCurrentRowVirtual = IsInsertRow(GetCurrentPos()) && IsModified();
    if ((!bHandle && nViewPos == NO_COLUMN) || nRow >= nRowCount)
        return;
    if (bHandle)
    {
        const bool bRowDrag = GetSelectRowCount() > 0 ||
                              (nRow >= 0 && !bCurrentRowVirtual && nRow != GetCurrentPos()) ||
                              nRow == -1;
        if (!bRowDrag)
            return;
        // The corner over the handles stands for the whole table.
        if (GetSelectRowCount() == 0)
            SelectAll();
        startRowDrag(nRow);
        return;
    }
    if (nRow < 0)
    {
        long nLeft = HANDLE_WIDTH;
        for (sal_uInt16 i = 0; i < nViewPos; ++i)
            nLeft += GetColumn(i).Width;
        const long nRight = nLeft + GetColumn(nViewPos).Width;
        if (rPosPixel.X() < nLeft + DIVIDER_MARGIN || rPosPixel.X() >= nRight - DIVIDER_MARGIN)
            return;
        startColumnDrag(nViewPos);
        return;
    }
    startCellDrag(nViewPos, nRow);
}

void QbaGridControl::startColumnDrag(sal_uInt16 nViewPos)
{
    auto* pForm = dynamic_cast<dataaccess::ORowSet*>(getDataSource().get());
    if (!pForm || nViewPos >= GetColumnCount() || GetColumn(nViewPos).FieldPos == 0)
        return;
    const rtl::Reference<dataaccess::ORowSet> xForm(pForm);
    try
    {
        const OUString aField = xForm->getMetaData()->getColumnName(GetColumn(nViewPos).FieldPos);
        if (aField.isEmpty())
            return;
        rtl::Reference<qvx::OColumnTransferable> xTransfer =
            new qvx::OColumnTransferable(xForm.get(), aField, {}, xForm->getActiveConnection(),
                                         qvx::CTF_FIELD_DESCRIPTOR | qvx::CTF_COLUMN_DESCRIPTOR);
        xTransfer->StartDrag(this, DND_ACTION_COPY | DND_ACTION_LINK);
    }
    catch (const com::tav::quor::qdbc::SQLException&)
    {
        // The column cannot be described: nothing is dragged.
    }
}

void QbaGridControl::startCellDrag(sal_uInt16 nViewPos, sal_Int32 nRow)
{
    if (canCopyCellText(nRow, nViewPos))
        OStringTransfer::StartStringDrag(GetCellText(nRow, nViewPos), this, DND_ACTION_COPY);
}

bool QbaGridControl::formHasConnection() const
{
    auto* pForm = dynamic_cast<dataaccess::ORowSet*>(getDataSource().get());
    return pForm && pForm->getActiveConnection().is();
}

bool QbaGridControl::offersDatabaseObject(const std::vector<sal_uInt32>& rFormats) const
{
    if (!IsInsertRow(GetRowCount() - 1))
        return false;
    for (sal_uInt32 nFormat : rFormats)
        if (nFormat >= QOT_FORMATSTR_ID_DBACCESS_TABLE &&
            nFormat <= QOT_FORMATSTR_ID_DBACCESS_COMMAND)
            return true;
    return false;
}

// Text goes into a text cell of a grid that inserts: not onto the insert row, nor onto another
// cell while the current row or cell holds changes, nor into a read-only or unbound column.
bool QbaGridControl::acceptsTextAt(const Point& rPos) const
{
    if (!IsInsertRow(GetRowCount() - 1))
        return false;
    const sal_Int32 nRow = GetRowAtYPosPixel(rPos.Y());
    const sal_uInt16 nColumn = GetColumnAtXPosPixel(rPos.X());
    if (nColumn == NO_COLUMN || nRow < 0 || nRow >= GetRowCount() - 1)
        return false;
    if (IsModified() && nRow != GetCurrentPos())
        return false;
    if (IsEditing() && (nRow != GetCurrentPos() || nColumn != GetCurColumn()))
        return false;
    const DbGridColumn& rColumn = GetColumn(nColumn);
    return rColumn.FieldPos != 0 && !rColumn.ReadOnly;
}

sal_Int8 QbaGridControl::AcceptDrop(const AcceptDropEvent& rEvt)
{
    if (!formHasConnection())
        return DND_ACTION_NONE;
    const bool bText = std::find(rEvt.maFormats.begin(), rEvt.maFormats.end(), QOT_FORMAT_STRING) !=
                       rEvt.maFormats.end();
    if (bText && acceptsTextAt(rEvt.maPosPixel))
    {
        // The cell under the pointer becomes the current one, without an editor yet.
        MoveToPosition(GetRowAtYPosPixel(rEvt.maPosPixel.Y()));
        GoToColumn(GetColumnAtXPosPixel(rEvt.maPosPixel.X()));
        return DND_ACTION_COPY;
    }
    return offersDatabaseObject(rEvt.maFormats) ? DND_ACTION_COPY : DND_ACTION_NONE;
}

sal_Int8 QbaGridControl::ExecuteDrop(const ExecuteDropEvent& rEvt)
{
    if (!formHasConnection())
        return DND_ACTION_NONE;
    const TransferableDataHelper aDropped(rEvt.mxTransferable);
    if (aDropped.HasFormat(QOT_FORMAT_STRING))
    {
        // Text always decides here: it goes into the cell's editor, or nowhere.
        const sal_Int32 nRow = GetRowAtYPosPixel(rEvt.maPosPixel.Y());
        const sal_uInt16 nColumn = GetColumnAtXPosPixel(rEvt.maPosPixel.X());
        if (nRow < 0 || nColumn == NO_COLUMN || !MoveToPosition(nRow))
            return DND_ACTION_NONE;
        GoToColumn(nColumn);
        OUString aText;
        if (!ActivateCell() || !aDropped.GetString(QOT_FORMAT_STRING, aText))
            return DND_ACTION_NONE;
        SetEditText(aText);
        return DND_ACTION_COPY;
    }
    if (!offersDatabaseObject(aDropped.GetFormats()))
        return DND_ACTION_NONE;
    m_aDataDescriptor = qvx::ODataAccessObjectTransferable::extractObjectDescriptor(aDropped);
    if (m_nAsyncDropEvent)
        Application::RemoveUserEvent(m_nAsyncDropEvent);
    m_nAsyncDropEvent = Application::PostUserEvent(LINK(this, QbaGridControl, OnAsyncDrop));
    return DND_ACTION_COPY;
}

// The grid is detached while the rows go in (unless the form knows all its rows), hidden, and
// shown and attached again whatever happened; the master listener hears of the start and end.
IMPL_LINK_NOARG(QbaGridControl, OnAsyncDrop)
{
    m_nAsyncDropEvent = 0;
    const rtl::Reference<dataaccess::ORowSet> xForm(
        dynamic_cast<dataaccess::ORowSet*>(getDataSource().get()));
    if (!xForm.is())
    {
        m_aDataDescriptor.clear();
        return 0;
    }
    const bool bCountFinal = xForm->isRowCountFinal();
    const sal_uInt16 nOptions = GetOptions();
    if (!bCountFinal)
        setDataSource({});
    rtl::Reference<ORowSetImportExport> xImport =
        new ORowSetImportExport(xForm, m_aDataDescriptor, {});
    Hide();
    try
    {
        xImport->loadSource(m_aDataDescriptor);
        if (m_pMasterListener)
            m_pMasterListener->dropImportStarting();
        if (!xImport->appendRows())
            dbtools::throwGenericSQLException(ModuleResString(STR_NO_COLUMNNAME_MATCHING), {});
        if (m_pMasterListener)
            m_pMasterListener->dropImportFinished();
        Show();
    }
    catch (const com::tav::quor::qdbc::SQLException& e)
    {
        if (m_pMasterListener)
            m_pMasterListener->dropImportFinished();
        Show();
        ShowSQLError(dbtools::SQLExceptionInfo(e), this);
    }
    if (!bCountFinal)
    {
        setDataSource(xForm.get());
        SetOptions(nOptions);
    }
    else
        RowSetChanged();
    m_aDataDescriptor.clear();
    return 0;
}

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
