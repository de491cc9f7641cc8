// The data source browser's grid: row drags, cell copies, column formats and the master listener of
// its events.
#include <browser/sbagrid.hxx>

#include <copytable/tabletransfer.hxx>

#include <browser/dbexchange.hxx>
#include <cppo/exception.hxx>
#include <misc/dbuitools.hxx>
#include <dlg/dlgsize.hxx>
#include <misc/tablerowexchange.hxx>
#include <misc/windowtools.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <dbcommon/dbtools.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/numfmtsupplier.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/qdb/XResultSetAccess.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRowSet.hxx>
#include <dbcommon/dbexception.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <storagekit/exchange.hxx>

#include <algorithm>

#include <vector>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

// Turns mouse drags on the grid into transfers, takes drops of text and database objects, and adds
// format, size and attribute commands to the column and row menus. A drag enters through Command,
// and StartDrag picks rows, a column or a cell from where the pointer is. A drop is weighed by
// AcceptDrop and carried out by ExecuteDrop, which writes text into the cell at once but leaves a
// database object in m_aDataDescriptor for OnAsyncDrop to import later. Menu commands pass through
// QbaGridHeader or the row menu hooks to dialogs that edit the column and grid models. Cursor,
// selection and edit events are forwarded to m_pMasterListener, which may be null.
void QbaGridControl::startRowDrag(sal_Int32 nRow)
{
    SolarMutexGuard aGuard;
    const orv::Reference<beans::XPropertySet> xForm(getDataSource(), orv::QUERY);
    const orv::Reference<qdb::XResultSetAccess> xAccess(getDataSource(), orv::QUERY);
    if (!xForm.is() || !xAccess.is())
        return;
    std::vector<orv::Any> aRows = getSelectedRowNumbers();
    // The list is empty both when no row is selected and when all are, so the selection count
    // tells the two apart. Only with nothing selected does the row under the pointer go in, as a
    // 1-based number: grid row 4 becomes 5.
    if (GetSelectRowCount() == 0 && nRow >= 0)
        aRows.emplace_back(nRow + 1);
    try
    {
        // The transfer reads from a result set of its own, so that reading the dragged rows does
        // not move the form's cursor.
        const orv::Reference<qdbc::XResultSet> xClone = xAccess->createResultSet();
        rtl::Reference<ODataClipboard> xTransfer = new ODataClipboard(
            xForm, orv::Sequence<orv::Any>(aRows.data(), sal_Int32(aRows.size())), xClone);
        xTransfer->StartDrag(this, DND_ACTION_COPY | DND_ACTION_LINK);
    }
    catch (const com::tav::quor::qdbc::SQLException&)
    {
        // The rows cannot be read again: nothing is dragged.
        cppo::logDroppedException();
    }
}

// Row numbers are 1-based, as result sets count them, while the grid counts from 0. With ten
// records and an insert row, GetRowCount() is 11 and nRowCount is 10; selecting grid rows 0 and 3
// gives 1 and 4, and selecting all ten gives the empty list, just as selecting none does. Callers
// that must tell these apart have to ask GetSelectRowCount().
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

QbaGridControl::QbaGridControl(const orv::Reference<lang::XMultiServiceFactory>& xORB,
                               Window* pParent, FmXGridPeer* pPeer, WinBits nStyle)
    : FmGridControl(pParent, pPeer, nStyle), DropTargetHelper(this), m_xORB(xORB)
{
    SolarMutexGuard aGuard;
    SetAccessibleDescription(ModuleResString(STR_DATASOURCE_GRIDCONTROL_DESC));
}

// A posted OnAsyncDrop holds a bare pointer to this grid, so a pending event has to be withdrawn
// before the grid goes.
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
    // FieldPos 0 marks a column bound to no field, which has no text to copy. With top row 20 and
    // 15 page texts, rows 20 to 34 count as shown; the test against the top row comes first so
    // that the difference is never negative when it is cast to size_t.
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
    // A double click with the modifier key on a row handle or beside the columns goes straight to
    // Control, which skips what FmGridControl would do with it.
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
    FmGridControl::MouseButtonDown(rMEvt);
}

void QbaGridControl::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() == COMMAND_STARTDRAG)
        StartDrag(DND_ACTION_COPY | DND_ACTION_LINK, rCEvt.GetMousePosPixel());
    else
        FmGridControl::Command(rCEvt);
}

// The pointer position alone decides what is dragged: a row handle leads to rows, the header (a
// negative row) to a column, anything else to the text of one cell. The action argument is
// ignored, since each helper passes on the actions it supports.
void QbaGridControl::StartDrag(sal_Int8, const Point& rPosPixel)
{
    SolarMutexGuard aGuard;
    const sal_Int32 nRow = GetRowAtYPosPixel(rPosPixel.Y());
    const bool bHandle = IsHandleAtXPosPixel(rPosPixel.X());
    const sal_uInt16 nViewPos = GetColumnAtXPosPixel(rPosPixel.X());
    // The insert row is no row to drag, nor is a new record being typed there.
    const sal_Int32 nRowCount = GetRowCount() - (IsInsertRow(GetRowCount() - 1) ? 1 : 0);
    const bool bCurrentRowVirtual = IsInsertRow(GetCurrentPos()) && IsModified();
    // Rows count from 0, so with five records and an insert row nRowCount is 5 and row 5, the
    // insert row, is turned away. A negative row passes this test because the header and the
    // corner are handled below.
    if ((!bHandle && nViewPos == NO_COLUMN) || nRow >= nRowCount)
        return;
    if (bHandle)
    {
        // Any selection makes a handle drag a row drag. Without one, the handle of the current row
        // starts nothing, and neither does another row's handle while a new record is being typed.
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
        // The column's left edge is the handle width plus the widths of the columns before it.
        // With columns 100 and 80 wide, column 1 spans HANDLE_WIDTH + 100 up to HANDLE_WIDTH +
        // 180, and a drag starts from offset 103 to offset 176; the three pixels at either end are
        // left to resizing.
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

// Drags the description of a column, not its values. It needs a form that can describe its result
// columns, and a column bound to a field.
void QbaGridControl::startColumnDrag(sal_uInt16 nViewPos)
{
    const orv::Reference<beans::XPropertySet> xForm(getDataSource(), orv::QUERY);
    const orv::Reference<qdbc::XResultSetMetaDataSupplier> xColumns(getDataSource(), orv::QUERY);
    if (!xForm.is() || !xColumns.is() || nViewPos >= GetColumnCount() ||
        GetColumn(nViewPos).FieldPos == 0)
        return;
    try
    {
        // The name comes from the result set's metadata, where columns count from 1, so FieldPos
        // can be passed on unchanged. It is the field's name, whatever the grid's header shows.
        const OUString aField =
            xColumns->getMetaData()->getColumnName(GetColumn(nViewPos).FieldPos);
        if (aField.isEmpty())
            return;
        // The connection travels with the field name, so that the receiver can look the column up.
        const orv::Reference<qdbc::XConnection> xConnection(
            xForm->getPropertyValue(u"ActiveConnection"), orv::QUERY);
        rtl::Reference<qvx::OColumnTransferable> xTransfer = new qvx::OColumnTransferable(
            xForm, aField, {}, xConnection, qvx::CTF_FIELD_DESCRIPTOR | qvx::CTF_COLUMN_DESCRIPTOR);
        xTransfer->StartDrag(this, DND_ACTION_COPY | DND_ACTION_LINK);
    }
    catch (const com::tav::quor::qdbc::SQLException&)
    {
        // The column cannot be described: nothing is dragged.
        cppo::logDroppedException();
    }
}

// Cell text is offered for copying only, without the link action that rows and columns also offer.
// A cell whose text is not at hand starts no drag.
void QbaGridControl::startCellDrag(sal_uInt16 nViewPos, sal_Int32 nRow)
{
    if (canCopyCellText(nRow, nViewPos))
        OStringTransfer::StartStringDrag(GetCellText(nRow, nViewPos), this, DND_ACTION_COPY);
}

bool QbaGridControl::formHasConnection() const
{
    const orv::Reference<beans::XPropertySet> xForm(getDataSource(), orv::QUERY);
    try
    {
        // A form whose ActiveConnection is void or holds something else yields an empty reference,
        // which counts as no connection.
        return xForm.is() && orv::Reference<qdbc::XConnection>(
                                 xForm->getPropertyValue(u"ActiveConnection"), orv::QUERY)
                                 .is();
    }
    catch (const beans::UnknownPropertyException&)
    {
        // A form without a connection property has no connection to drop into.
        return false;
    }
}

bool QbaGridControl::offersDatabaseObject(const std::vector<sal_uInt32>& rFormats) const
{
    // A last row that is the insert row is the sign that the grid takes new records; without it
    // there is nowhere to import to.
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
    // The last row is the insert row at this point, so with GetRowCount() at 6 the rows 0 to 4 can
    // take text and row 5 cannot.
    if (nColumn == NO_COLUMN || nRow < 0 || nRow >= GetRowCount() - 1)
        return false;
    // Moving to another row would leave the changed record, so while there are changes only the
    // current row is open to text.
    if (IsModified() && nRow != GetCurrentPos())
        return false;
    // An open editor narrows this further, to the very cell being edited.
    if (IsEditing() && (nRow != GetCurrentPos() || nColumn != GetCurColumn()))
        return false;
    const DbGridColumn& rColumn = GetColumn(nColumn);
    return rColumn.FieldPos != 0 && !rColumn.ReadOnly;
}

// This runs while the pointer is still moving, and it has a side effect: over a cell that takes
// text the grid's cursor follows the pointer. That is why acceptsTextAt refuses other rows while
// the current one has changes.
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
        // The move can be refused, for instance when the current row cannot be left, and then
        // nothing is dropped.
        if (nRow < 0 || nColumn == NO_COLUMN || !MoveToPosition(nRow))
            return DND_ACTION_NONE;
        GoToColumn(nColumn);
        OUString aText;
        // The editor has to be open before SetEditText has anything to write to. The text goes
        // into the editor only, so the record is not yet saved and the user can still undo or
        // change it.
        if (!ActivateCell() || !aDropped.GetString(QOT_FORMAT_STRING, aText))
            return DND_ACTION_NONE;
        SetEditText(aText);
        return DND_ACTION_COPY;
    }
    if (!offersDatabaseObject(aDropped.GetFormats()))
        return DND_ACTION_NONE;
    // The descriptor is taken out now and kept in a member, because the dropped data belongs to
    // this drop and the import runs only after it has returned.
    m_aDataDescriptor = qvx::ODataAccessObjectTransferable::extractObjectDescriptor(aDropped);
    // At most one import is pending. A second drop before the first was handled replaces both its
    // event and its descriptor.
    if (m_nAsyncDropEvent)
        Application::RemoveUserEvent(m_nAsyncDropEvent);
    // Posting the import lets the drag and drop operation end first, so that its source is not
    // held up by a long import or an error box.
    m_nAsyncDropEvent = Application::PostUserEvent(LINK(this, QbaGridControl, OnAsyncDrop));
    return DND_ACTION_COPY;
}

// The grid is detached while the rows go in (unless the form knows all its rows), hidden, and
// shown and attached again whatever happened; the master listener hears of the start and end.
IMPL_LINK_NOARG(QbaGridControl, OnAsyncDrop)
{
    // The event is spent once it arrives. Clearing the id first keeps the destructor and a later
    // ExecuteDrop from removing an event that no longer exists.
    m_nAsyncDropEvent = 0;
    const orv::Reference<qdbc::XRowSet> xForm(getDataSource(), orv::QUERY);
    const orv::Reference<beans::XPropertySet> xFormProps(xForm, orv::QUERY);
    if (!xForm.is() || !xFormProps.is())
    {
        m_aDataDescriptor.clear();
        return 0;
    }
    // This stays false if the property holds no boolean, and the grid is then detached as for an
    // unfinished count.
    bool bCountFinal = false;
    xFormProps->getPropertyValue(u"IsRowCountFinal") >>= bCountFinal;
    // The options are read before the grid is detached, because they are set again once the form
    // is back.
    const sal_uInt16 nOptions = GetOptions();
    // From here until the form is set again, getDataSource() no longer leads to it; the local
    // xForm keeps it alive and is what the import writes to.
    if (!bCountFinal)
        setDataSource({});
    rtl::Reference<ORowSetImportExport> xImport =
        new ORowSetImportExport(this, xForm, m_aDataDescriptor, {});
    Hide();
    try
    {
        xImport->loadSource(m_aDataDescriptor);
        if (m_pMasterListener)
            m_pMasterListener->dropImportStarting();
        // A Read that reports failure without throwing is turned into an SQL exception, so that it
        // takes the same way out as a database error.
        if (!xImport->Read())
            dbtools::throwGenericSQLException(ModuleResString(STR_NO_COLUMNNAME_MATCHING), {});
        if (m_pMasterListener)
            m_pMasterListener->dropImportFinished();
        Show();
    }
    catch (const com::tav::quor::qdbc::SQLException& e)
    {
        if (m_pMasterListener)
            m_pMasterListener->dropImportFinished();
        // The grid is shown again before the message opens, since the message box has the grid as
        // its parent.
        Show();
        ShowSQLError(dbtools::SQLExceptionInfo(e), this);
    }
    catch (const orv::Exception& e)
    {
        // Not the database's failure (a source that cannot be read, a value of no column's
        // type): told in words all the same, and the grid comes back below.
        if (m_pMasterListener)
            m_pMasterListener->dropImportFinished();
        Show();
        ShowSQLError(OTableTransferHelper::failureError(e.Message), this);
    }
    // This stands after the handlers so that success and failure both pass through it. A detached
    // grid gets its form and options back; one that stayed attached only has to be told that the
    // rows changed.
    if (!bCountFinal)
    {
        setDataSource(xForm);
        SetOptions(nOptions);
    }
    else
        RowSetChanged();
    m_aDataDescriptor.clear();
    return 0;
}

// ---- the browser's entries of the grid's menus ---------------------------------------------

QbaGridHeader::QbaGridHeader(QbaGridControl& rGrid)
    : FmGridHeader(rGrid, HEADERBAR_STYLE), m_rGrid(rGrid)
{
}

// Supplying this header instead of the base class's brings in the column menu entries. It keeps a
// reference to the grid and so must not outlive it.
std::unique_ptr<FmGridHeader> QbaGridControl::imp_CreateHeaderBar()
{
    return std::make_unique<QbaGridHeader>(*this);
}

namespace
{

// Columns whose values have no number format to choose.
bool isFormatless(sal_Int32 nType)
{
    namespace DataType = com::tav::quor::qdbc::DataType;
    // Types not listed count as formattable, so a new type without number formats has to be added
    // here.
    switch (nType)
    {
    case DataType::BINARY:
    case DataType::VARBINARY:
    case DataType::LONGVARBINARY:
    case DataType::SQLNULL:
    case DataType::OBJECT:
    case DataType::BLOB:
    case DataType::CLOB:
    case DataType::REF:
        return true;
    default:
        return false;
    }
}

// Puts the entry of the resource menu at the position, with its text and help id.
void insertResourceItem(PopupMenu& rMenu, const PopupMenu& rResource, sal_uInt16 nId,
                        sal_uInt16 nPos)
{
    rMenu.InsertItem(nId, rResource.GetItemText(nId), 0, nPos);
    rMenu.SetHelpId(nId, rResource.GetHelpId(nId));
}

} // namespace

// The base class fills the menu first, so that its entries exist when they are disabled here and
// the browser's own can be put above them.
void QbaGridHeader::PreExecuteColumnContextMenu(sal_uInt16 nColId, PopupMenu& rMenu)
{
    FmGridHeader::PreExecuteColumnContextMenu(nColId, rMenu);
    const bool bReadOnly = m_rGrid.isDataSourceReadOnly();
    if (bReadOnly)
    {
        rMenu.EnableItem(SID_FM_HIDECOL, false);
        if (PopupMenu* pShowColumns = rMenu.GetPopupMenu(SID_FM_SHOWCOLS))
        {
            // The submenu lists hidden columns under the ids from 1 to MAX_LISTED_HIDDEN, and each
            // is disabled by id, however many are really listed.
            for (sal_uInt16 nId = 1; nId <= MAX_LISTED_HIDDEN; ++nId)
                pShowColumns->EnableItem(nId, false);
            pShowColumns->EnableItem(SID_FM_SHOWCOLS_MORE, false);
            pShowColumns->EnableItem(SID_FM_SHOWALLCOLS, false);
        }
    }
    if (nColId == QbaGridControl::NO_COLUMN_ID || nColId == 0 || bReadOnly)
        return;
    const PopupMenu aResource(MakeModuleResId(QbaGridControl::RID_SBA_GRID_COLCTXMENU));
    sal_uInt16 nPos = 0;
    // The menu hands over a column id, whereas bound fields are looked up by position in the
    // column model, hence the conversion.
    const orv::Reference<beans::XPropertySet> xField =
        m_rGrid.getBoundField(m_rGrid.GetModelColumnPos(nColId));
    if (xField.is())
    {
        sal_Int32 nType = 0;
        xField->getPropertyValue(u"Type") >>= nType;
        // With a format to choose, the menu starts with format at 0, a separator at 1, width at 2
        // and a separator at 3. Otherwise width is at 0 and its separator at 1. An unbound column
        // gets the width entry alone.
        if (!isFormatless(nType))
        {
            insertResourceItem(rMenu, aResource, QbaGridControl::ID_BROWSER_COLATTRSET, nPos++);
            rMenu.InsertSeparator(nPos++);
        }
    }
    insertResourceItem(rMenu, aResource, QbaGridControl::ID_BROWSER_COLWIDTH, nPos++);
    rMenu.InsertSeparator(nPos);
}

void QbaGridHeader::PostExecuteColumnContextMenu(sal_uInt16 nColId, const PopupMenu& rMenu,
                                                 sal_uInt16 nExecutionResult)
{
    // The ids handled here must not reach the base class, which gets every other result, including
    // its own entries.
    switch (nExecutionResult)
    {
    case QbaGridControl::ID_BROWSER_COLATTRSET:
        m_rGrid.editColumnFormat(nColId);
        return;
    case QbaGridControl::ID_BROWSER_COLWIDTH:
        m_rGrid.editColumnWidth(nColId);
        return;
    case QbaGridControl::ID_BROWSER_COLUMNINFO:
        m_rGrid.copyColumnInfo(nColId);
        return;
    default:
        FmGridHeader::PostExecuteColumnContextMenu(nColId, rMenu, nExecutionResult);
    }
}

void QbaGridControl::PreExecuteRowContextMenu(sal_uInt16 nColId, PopupMenu& rMenu)
{
    FmGridControl::PreExecuteRowContextMenu(nColId, rMenu);
    const PopupMenu aResource(MakeModuleResId(RID_SBA_GRID_ROWCTXMENU));
    if (isDataSourceReadOnly())
        return;
    // The fixed positions 0, 1 and 2 put both entries and their separator above what the base
    // class has inserted. A read-only source leaves the base menu as it is.
    insertResourceItem(rMenu, aResource, ID_BROWSER_TABLEATTR, 0);
    insertResourceItem(rMenu, aResource, ID_BROWSER_ROWHEIGHT, 1);
    rMenu.InsertSeparator(2);
}

void QbaGridControl::PostExecuteRowContextMenu(sal_uInt16 nColId, const PopupMenu& rMenu,
                                               sal_uInt16 nExecutionResult)
{
    switch (nExecutionResult)
    {
    case ID_BROWSER_TABLEATTR:
        editGridAttributes();
        return;
    case ID_BROWSER_ROWHEIGHT:
        editRowHeight();
        return;
    default:
        FmGridControl::PostExecuteRowContextMenu(nColId, rMenu, nExecutionResult);
    }
}

// ---- what the grid knows of its form -------------------------------------------------------

orv::Reference<beans::XPropertySet> QbaGridControl::getBoundField(sal_uInt16 nModelPos) const
{
    try
    {
        const orv::Reference<container::XIndexAccess> xColumns = getColumns();
        if (!xColumns.is() || nModelPos >= xColumns->getCount())
            return {};
        orv::Reference<beans::XPropertySet> xColumn(xColumns->getByIndex(nModelPos), orv::QUERY);
        if (!xColumn.is())
            return {};
        return orv::Reference<beans::XPropertySet>(xColumn->getPropertyValue(u"BoundField"),
                                                   orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // A column that cannot tell has no field.
        return {};
    }
}

orv::Reference<beans::XPropertySet> QbaGridControl::getFormRowSet() const
{
    // The form is found as the parent of the column container, not through getDataSource(). An
    // empty reference comes back if there are no columns or they have no parent.
    orv::Reference<container::XChild> xChild(getColumns(), orv::QUERY);
    return orv::Reference<beans::XPropertySet>(
        xChild.is() ? xChild->getParent() : orv::Reference<orv::XInterface>(), orv::QUERY);
}

bool QbaGridControl::isDataSourceReadOnly() const
{
    try
    {
        const orv::Reference<beans::XPropertySet> xForm = getFormRowSet();
        if (!xForm.is())
            return true;
        // The way leads from the form to its connection and on to the connection's parent, the
        // data source, which holds the IsReadOnly setting.
        orv::Reference<container::XChild> xConnection(xForm->getPropertyValue(u"ActiveConnection"),
                                                      orv::QUERY);
        orv::Reference<beans::XPropertySet> xSource(
            xConnection.is() ? xConnection->getParent() : orv::Reference<orv::XInterface>(),
            orv::QUERY);
        if (!xSource.is() || !xSource->getPropertySetInfo()->hasPropertyByName(u"IsReadOnly"))
            return true;
        // Every doubtful case counts as read-only, and so does a property value that is not a
        // boolean, because the variable starts as true.
        bool bReadOnly = true;
        xSource->getPropertyValue(u"IsReadOnly") >>= bReadOnly;
        return bReadOnly;
    }
    catch (const orv::Exception&)
    {
        // A source that cannot be reached is not written to.
        return true;
    }
}

QvNumberFormatter* QbaGridControl::getNumberFormatter() const
{
    try
    {
        const orv::Reference<beans::XPropertySet> xForm = getFormRowSet();
        if (!xForm.is())
            return nullptr;
        orv::Reference<com::tav::quor::qdbc::XConnection> xConnection(
            xForm->getPropertyValue(u"ActiveConnection"), orv::QUERY);
        // The supplier owns the formatter, so callers must not delete the pointer. Null is a
        // normal answer, on which editColumnFormat gives up without a message.
        QvNumberFormatsSupplierObj* pSupplier = QvNumberFormatsSupplierObj::getImplementation(
            dbtools::getNumberFormats(xConnection, true, m_xORB));
        return pSupplier ? pSupplier->GetNumberFormatter() : nullptr;
    }
    catch (const orv::Exception&)
    {
        // Without a connection there is no formatter.
        return nullptr;
    }
}

// ---- the dialog commands -------------------------------------------------------------------

void QbaGridControl::editGridAttributes()
{
    static constexpr char16_t FONT_DIALOG[] = u"com.tav.quor.form.ControlFontDialog";
    const orv::Reference<beans::XPropertySet> xModel(getColumns(), orv::QUERY);
    if (!xModel.is())
        return;
    try
    {
        beans::PropertyValue aArg;
        aArg.Name = u"IntrospectedObject";
        aArg.Value <<= xModel;
        orv::Sequence<orv::Any> aArgs(1);
        aArgs[0] <<= aArg;
        orv::Reference<orv::XInterface> xDialog;
        // Without a service factory xDialog stays empty, and the user gets the same message as
        // when the dialog service is missing.
        if (m_xORB.is())
            xDialog = m_xORB->createInstanceWithArguments(OUString(FONT_DIALOG), aArgs);
        if (!xDialog.is())
        {
            ShowServiceNotAvailableError(this, OUString(FONT_DIALOG));
            return;
        }
        orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog> xExecute(xDialog,
                                                                                orv::QUERY);
        if (xExecute.is())
            xExecute->execute();
    }
    catch (const orv::Exception&)
    {
        // The dialog writes the model itself; a failure leaves it as it was.
        cppo::logDroppedException();
    }
}

// Shared by row height and column width; bRow tells the dialog which of the two it is asking for.
// The value -1 stands for the standard size in both directions.
void QbaGridControl::editSizeProperty(const orv::Reference<beans::XPropertySet>& xModel,
                                      const OUString& rProperty, bool bRow)
{
    if (!xModel.is())
        return;
    try
    {
        // A void property means that no size was set, and the dialog then opens with -1.
        sal_Int32 nCurrent = -1;
        const orv::Any aCurrent = xModel->getPropertyValue(rProperty);
        if (aCurrent.hasValue())
            aCurrent >>= nCurrent;
        DlgSize aDialog(this, nCurrent, bRow);
        if (!aDialog.Execute())
            return;
        const sal_Int32 nValue = aDialog.GetValue();
        orv::Any aNew;
        // The -1 itself is never written to the model. Choosing the standard size writes the
        // property's default, or void if there is none, while a value such as 450 is written as it
        // is.
        if (nValue == -1)
        {
            orv::Reference<beans::XPropertyState> xState(xModel, orv::QUERY);
            try
            {
                if (xState.is())
                    aNew = xState->getPropertyDefault(rProperty);
            }
            catch (const orv::Exception&)
            {
                // A model without a default gets the void standard.
                aNew.clear();
            }
        }
        else
            aNew <<= nValue;
        xModel->setPropertyValue(rProperty, aNew);
    }
    catch (const orv::Exception&)
    {
        // A size the model refuses leaves the old one.
        cppo::logDroppedException();
    }
}

orv::Reference<beans::XPropertySet> QbaGridControl::getColumnModel(sal_uInt16 nColId) const
{
    const sal_uInt16 nModelPos = GetModelColumnPos(nColId);
    const orv::Reference<container::XIndexAccess> xColumns = getColumns();
    // The column id may have no position in the model, and the position is also checked against
    // the count, since getByIndex throws when it is out of range.
    if (nModelPos == NO_COLUMN_ID || !xColumns.is() || nModelPos >= xColumns->getCount())
        return {};
    return orv::Reference<beans::XPropertySet>(xColumns->getByIndex(nModelPos), orv::QUERY);
}

void QbaGridControl::editRowHeight()
{
    // The column container is also the grid's model, so the one height set on it holds for the
    // rows as a whole.
    editSizeProperty(orv::Reference<beans::XPropertySet>(getColumns(), orv::QUERY), u"RowHeight",
                     true);
}

void QbaGridControl::editColumnWidth(sal_uInt16 nColId)
{
    editSizeProperty(getColumnModel(nColId), u"Width", false);
}

void QbaGridControl::editColumnFormat(sal_uInt16 nColId)
{
    // The formatter, the column's model and its bound field are all needed; if one is missing, the
    // command ends without opening the dialog.
    QvNumberFormatter* pFormatter = getNumberFormatter();
    if (!pFormatter)
        return;
    const orv::Reference<beans::XPropertySet> xColumn = getColumnModel(nColId);
    const orv::Reference<beans::XPropertySet> xField = getBoundField(GetModelColumnPos(nColId));
    if (!xColumn.is() || !xField.is())
        return;
    RunGridColumnFormatDialog(xColumn, xField, pFormatter, this);
}

void QbaGridControl::copyColumnInfo(sal_uInt16 nColId)
{
    const orv::Reference<beans::XPropertySet> xField = getBoundField(GetModelColumnPos(nColId));
    if (!xField.is())
        return;
    // The field is wrapped as a single table row, so the clipboard gets the column's definition
    // rather than its data.
    rtl::Reference<OTableRowExchange> xExchange =
        new OTableRowExchange({std::make_shared<OTableRow>(xField)});
    xExchange->CopyToClipboard(this);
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

// Only the fact of a change is passed on; the listener has to ask the grid which rows are selected
// now.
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

long QbaGridControl::PreNotify(NotifyEvent& rEvent)
{
    // Keys and clicks reach the cell's editor, a child of the grid, after this: once they are
    // done the editor's selection is what the clipboard commands are offered on.
    const long nDone = FmGridControl::PreNotify(rEvent);
    // Only releases count, because by then the key or click has had its effect. The base class's
    // result is returned unchanged, so this never swallows an event.
    if ((rEvent.GetType() == EVENT_KEYUP || rEvent.GetType() == EVENT_MOUSEBUTTONUP) &&
        IsEditing() && m_pMasterListener)
        m_pMasterListener->cellSelectionMayHaveChanged();
    return nDone;
}

void QbaGridControl::CellModified()
{
    if (m_aModifyHdl)
        m_aModifyHdl();
}

bool QbaGridControl::ConfirmDelete()
{
    // Without a handler the deletion is confirmed; a handler that is set decides by its return
    // value.
    return !m_aConfirmDeleteHdl || m_aConfirmDeleteHdl();
}

// The exception goes to the handler that was set, which has to tell the user; this method shows no
// message itself.
void QbaGridControl::CursorFailed(const com::tav::quor::qdbc::SQLException& e)
{
    if (m_aErrorHdl)
        m_aErrorHdl(e);
}

} // namespace dared
