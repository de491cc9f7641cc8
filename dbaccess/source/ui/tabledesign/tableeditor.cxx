// The table designer's grid: cells of the design rows, their editing with undo, the row
// commands and the row clipboard.
#include <tabledesign/tableeditor.hxx>

#include <tabledesign/tabledesignview.hxx>
#include <tabledesign/tableundo.hxx>

#include <misc/dbuitools.hxx>
#include <misc/tablerowexchange.hxx>
#include <misc/windowtools.hxx>

#include <basetools/stream.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <cppo/exception.hxx>
#include <basetools/poly.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>

namespace dared
{

namespace qdbc = com::tav::quor::qdbc;
namespace ColumnValue = com::tav::quor::qdbc::ColumnValue;
using rtl::OUString;

namespace
{
// The grid's modes, lines and cursor in both: the grid's own hide-cursor bit is no part of the
// editable mode here.
constexpr BrowserMode MODE_READONLY = 0x8003B;
constexpr BrowserMode MODE_EDITABLE = 0x8023B & ~BROWSER_HIDECURSOR;
constexpr long HANDLE_WIDTH = 24;
constexpr sal_Int32 MAX_DESCRIPTION = 256;
// Undo list comments by the field changed.
enum UndoListComment : sal_uInt16
{
    STR_CHANGE_COLUMN_NAME = 19499,
    STR_CHANGE_COLUMN_TYPE = 19500,
    STR_CHANGE_COLUMN_DESCRIPTION = 19501,
    STR_CHANGE_COLUMN_ATTRIBUTE = 19502
};
constexpr char16_t YES[] = u"Yes";
constexpr char16_t NO[] = u"No";

bool hasSelection(const Edit& rEdit)
{
    return !rEdit.GetSelected().isEmpty();
}

// Puts only the selected part of the edit on the clipboard. Callers check hasSelection first where
// an empty copy would matter.
void copyEdit(Edit& rEdit)
{
    guikit::TextDataObject::CopyStringTo(rEdit.GetSelected(), rEdit.GetClipboard());
}

// The copy has to come first, since DeleteSelected takes away the text that copyEdit reads. Modify
// then announces the change, which DeleteSelected is not relied on to do.
void cutEdit(Edit& rEdit)
{
    copyEdit(rEdit);
    rEdit.DeleteSelected();
    rEdit.Modify();
}

// Text replaces the selection. If the clipboard yields no string, the edit is left untouched and
// no change is announced.
void pasteEdit(Edit& rEdit)
{
    OUString aText;
    if (TransferableDataHelper::CreateFromSystemClipboard(&rEdit).GetString(QOT_FORMAT_STRING,
                                                                            aText))
    {
        rEdit.ReplaceSelected(aText);
        rEdit.Modify();
    }
}

// Turns a cell value into text: a string as it is, a whole number in decimal digits, anything else
// as the empty string. An Any holding 50 gives "50", and a void Any gives "". setCellValue relies
// on this to accept numbers in either form.
OUString textOf(const orv::Any& rValue)
{
    OUString aText;
    if (!(rValue >>= aText))
    {
        sal_Int32 n = 0;
        if (rValue >>= n)
            aText = OUString::number(n);
    }
    return aText;
}
} // namespace

// The grid starts read-only and without cell controls. Init creates them and picks the real mode,
// because both depend on what the controller knows about the connection.
OTableEditorCtrl::OTableEditorCtrl(Window* pParent, OTableController& rController)
    : EditBrowseBox(pParent, qvt::EBBF_ACTIVATE_ON_BUTTONDOWN | qvt::EBBF_SMART_TAB_TRAVEL,
                    WB_TABSTOP | WB_BORDER, MODE_READONLY),
      m_rController(rController)
{
    SetHelpId("HID_TABDESIGN_BACKGROUND");
    GetDataWindow().SetHelpId("HID_CTL_TABLEEDIT");
    m_xClipboardListener =
        new TransferableClipboardListener(LINK(this, OTableEditorCtrl, OnClipboardChanged));
    m_xClipboardListener->AddRemoveListener(this, true);
}

OTableEditorCtrl::~OTableEditorCtrl()
{
    // The clipboard may outlive the window: the listener forgets it first.
    m_xClipboardListener->ClearCallbackLink();
    m_xClipboardListener->AddRemoveListener(this, false);
    // The active cell is closed before its control is deleted below, as a cell controller works on
    // the control it was given. The undo list is emptied too, since its actions were created with
    // a pointer to this grid.
    DeactivateCell(false);
    m_rController.getUndoMgr().Clear();
    delete m_pNameCell;
    delete m_pTypeCell;
    delete m_pDescrCell;
}

// Whether rows or text can be pasted depends on the clipboard's formats, so the paste command's
// state must be asked for again after each change of its contents.
IMPL_LINK(OTableEditorCtrl, OnClipboardChanged, TransferableDataHelper*, /*pData*/)
{
    m_rController.InvalidateFeature(OTableController::ID_PASTE);
    return 0;
}

// The window may be null, and the grid then works without a property pane; this is why each use of
// m_pDescrWin is guarded.
void OTableEditorCtrl::setFieldDescWin(OTableFieldDescWin* pWin)
{
    m_pDescrWin = pWin;
    if (m_pDescrWin)
        m_pDescrWin->getGeneralPage().setEditor(this);
}

// Must run before a cell can be edited: it builds the columns, then the three controls that all
// rows share, and reports the rows last. The rows already exist in the controller; RowInserted
// only tells the grid how many there are.
void OTableEditorCtrl::Init()
{
    EditBrowseBox::Init();
    InsertDataColumn(FIELD_HANDLE, OUString(), HANDLE_WIDTH);
    InsertDataColumn(FIELD_NAME, u"Field Name", 100, TITLE_STDSTYLE);
    InsertDataColumn(FIELD_TYPE, u"Field Type", 150, TITLE_STDSTYLE);
    InsertDataColumn(FIELD_DESCR, u"Description", 300, TITLE_STDSTYLE);
    FreezeColumn(FIELD_HANDLE);
    // The handle column selects rows: the row commands act on all of them.
    SetRowHeaderColumn(FIELD_HANDLE);

    sal_Int32 nMaxLength = 0;
    OUString aExtra;
    // The metadata only refines the name cell. If the query fails, the length stays 0 and the
    // extra characters stay empty, and the designer opens all the same.
    try
    {
        if (const auto xMeta = m_rController.getMetaData(); xMeta.is())
        {
            nMaxLength = xMeta->getMaxColumnNameLength();
            aExtra = xMeta->getExtraNameCharacters();
        }
    }
    catch (const qdbc::SQLException&)
    {
        cppo::logDroppedException();
    }
    m_pNameCell = new OSQLNameEdit(&GetDataWindow(), aExtra, WB_TABSTOP);
    // A maximum of 0, whether reported or left over from a failed query, is not used as a limit
    // but replaced by 0xFFFF. A reported 30 stays 30.
    m_pNameCell->SetMaxTextLen(nMaxLength ? nMaxLength : 0xFFFF);
    m_pNameCell->setCheck(IsSQL92CheckEnabled(m_rController.getConnection()));
    m_pNameCell->SetHelpId("HID_TABDESIGN_NAMECELL");
    m_pTypeCell = new qvt::ListBoxControl(&GetDataWindow());
    m_pTypeCell->SetHelpId("HID_TABDESIGN_TYPECELL");
    m_pDescrCell = new Edit(&GetDataWindow(), WB_TABSTOP);
    m_pDescrCell->SetMaxTextLen(MAX_DESCRIPTION);
    m_pDescrCell->SetHelpId("HID_TABDESIGN_COMMENTCELL");
    for (Window* p : std::initializer_list<Window*>{m_pNameCell, m_pTypeCell, m_pDescrCell})
        p->Hide();
    m_bReadOnly = m_rController.isReadOnly();
    SetMode(m_bReadOnly ? MODE_READONLY : MODE_EDITABLE);
    RowInserted(0, long(getRows().size()));
}

// The cursor position is read before the cell is closed and the mode switched, so that the same
// cell can be opened again. m_bReadOnly has to be set before ActivateCell, because GetController
// refuses every cell while it is true.
void OTableEditorCtrl::setReadOnly(bool bReadOnly)
{
    if (bReadOnly == m_bReadOnly)
        return;
    m_bReadOnly = bReadOnly;
    const long nRow = GetCurRow();
    const sal_uInt16 nCol = GetCurColumnId();
    DeactivateCell();
    SetMode(bReadOnly ? MODE_READONLY : MODE_EDITABLE);
    if (!bReadOnly && nRow >= 0)
        ActivateCell(nRow, nCol);
}

// Looks up a row by position, with -1 passed by callers to mean the current row. Any position
// outside the controller's rows gives null, so callers test the result instead of the index.
OTableRowSP OTableEditorCtrl::rowAt(long nRow) const
{
    const std::vector<OTableRowSP>& rRows = getRows();
    nRow = resolve(nRow);
    return nRow >= 0 && size_t(nRow) < rRows.size() ? rRows[size_t(nRow)] : nullptr;
}

// Null has two causes here: there is no such row, or the row is still empty and has no column.
// Callers that must tell them apart use rowAt.
TableFieldDescription* OTableEditorCtrl::fieldAt(long nRow) const
{
    const OTableRowSP pRow = rowAt(nRow);
    return pRow ? pRow->GetActFieldDescr() : nullptr;
}

// Remembers the row that the following PaintCell calls draw. A negative row is turned into -2,
// because -1 would be taken for the current row and its contents painted where no row is.
bool OTableEditorCtrl::SeekRow(long nRow)
{
    m_pSeekRow = rowAt(nRow < 0 ? -2 : nRow);
    m_nSeekRow = nRow;
    return m_pSeekRow != nullptr;
}

// The text form of a cell. The handle column yields its marks as characters, so a key row under
// the cursor has both, key first. The const_cast is needed only because cellValue is not declared
// const; it merely reads the row.
OUString OTableEditorCtrl::GetCellText(long nRow, sal_uInt16 nColId) const
{
    if (nColId == FIELD_HANDLE)
    {
        const OTableRowSP pRow = rowAt(nRow);
        OUString aMark;
        if (pRow && pRow->IsPrimaryKey())
            aMark += u"\u26bf";
        if (nRow == m_nDataRow)
            aMark += u"\u25b6";
        return aMark;
    }
    return textOf(const_cast<OTableEditorCtrl*>(this)->cellValue(nRow, nColId));
}

// Draws from the row that SeekRow stored, so it depends on SeekRow having been called for that
// row. A row without a column gets empty text.
void OTableEditorCtrl::PaintCell(OutputDevice& rDev, const Rectangle& rRect,
                                 sal_uInt16 nColId) const
{
    const TableFieldDescription* pField = m_pSeekRow ? m_pSeekRow->GetActFieldDescr() : nullptr;
    OUString aText;
    if (nColId == FIELD_HANDLE)
    {
        // The key mark as a small key shape, the current row as a triangle.
        if (m_pSeekRow && m_pSeekRow->IsPrimaryKey())
        {
            rDev.SetLineColor(Color(COL_BLACK));
            rDev.SetFillColor(Color(COL_YELLOW));
            rDev.DrawRect(Rectangle(Point(rRect.Left(), rRect.Top() + 4), Size(6, 6)));
            rDev.DrawLine(Point(rRect.Left() + 6, rRect.Top() + 7),
                          Point(rRect.Left() + 12, rRect.Top() + 7));
        }
        if (m_pSeekRow && m_nSeekRow == m_nDataRow)
        {
            // The triangle points right and ends two pixels before the cell's edge. With top 0,
            // height 20 and right edge 23, the middle is 10 and the tip is at (21, 10), with the
            // other corners at (16, 5) and (16, 15).
            const long nMiddle = rRect.Top() + rRect.GetHeight() / 2;
            const long nRight = rRect.Right() - 2;
            rDev.SetLineColor(Color(COL_BLACK));
            rDev.SetFillColor(Color(COL_BLACK));
            const Point aTip[] = {Point(nRight - 5, nMiddle - 5), Point(nRight, nMiddle),
                                  Point(nRight - 5, nMiddle + 5)};
            rDev.DrawPolygon(Polygon(3, aTip));
        }
        return;
    }
    if (pField)
        switch (nColId)
        {
        case FIELD_NAME:
            aText = pField->GetName();
            break;
        case FIELD_TYPE:
            aText = pField->GetTypeInfo() ? pField->GetTypeInfo()->aUIName : OUString();
            break;
        case FIELD_DESCR:
            aText = pField->GetDescription();
            break;
        default:
            break;
        }
    rDev.DrawText(rRect, aText, TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER | TEXT_DRAW_CLIP);
}

// Decides whether a cell can be edited: null means it cannot. Refused are a read-only grid, a
// view, a read-only row and the handle column. The controllers are new each time, but they wrap
// the same three shared controls.
qvt::CellController* OTableEditorCtrl::GetController(long nRow, sal_uInt16 nColId)
{
    if (m_bReadOnly)
        return nullptr;
    const auto& xTable = m_rController.getTable();
    if (xTable.is())
    {
        OUString aType;
        xTable->getPropertyValue(u"Type") >>= aType;
        if (aType == u"VIEW")
            return nullptr;
    }
    const OTableRowSP pRow = rowAt(nRow);
    if (!pRow || pRow->IsReadOnly())
        return nullptr;
    const TableFieldDescription* pField = pRow->GetActFieldDescr();
    // Type and description open only once the column has a name, so an empty row can be started
    // from its name cell alone.
    const bool bNamed = pField && !pField->GetName().isEmpty();
    switch (nColId)
    {
    case FIELD_NAME:
        return new qvt::EditCellController(m_pNameCell);
    case FIELD_TYPE:
        return bNamed ? new qvt::ListBoxCellController(m_pTypeCell) : nullptr;
    case FIELD_DESCR:
        return bNamed ? new qvt::EditCellController(m_pDescrCell) : nullptr;
    default:
        return nullptr;
    }
}

// Loads the row's values into the shared control when a cell opens; it may still hold those of
// another row. The modify flags are cleared afterwards, so that loading a value does not count as
// an edit by the user.
void OTableEditorCtrl::InitController(qvt::CellControllerRef&, long nRow, sal_uInt16 nColId)
{
    const TableFieldDescription* pField = fieldAt(nRow);
    switch (nColId)
    {
    case FIELD_NAME:
        m_pNameCell->SetText(pField ? pField->GetName() : OUString());
        m_pNameCell->ClearModifyFlag();
        break;
    case FIELD_TYPE:
    {
        m_pTypeCell->Clear();
        if (!pField)
            break;
        // Entries follow the order of the controller's type map. Positions in the list are turned
        // into types and back by applyTypeSelection and changeCurrentRowType, so sorting or
        // filtering the list here would select wrong types.
        for (const auto& [nType, pType] : m_rController.getTypeInfo())
            m_pTypeCell->InsertEntry(pType->aUIName);
        if (pField->GetTypeInfo())
            m_pTypeCell->SelectEntry(pField->GetTypeInfo()->aUIName);
        break;
    }
    case FIELD_DESCR:
        m_pDescrCell->SetText(pField ? pField->GetDescription() : OUString());
        m_pDescrCell->ClearModifyFlag();
        break;
    default:
        break;
    }
}

// Refreshes the two text controls only. The type list is filled by InitController when its cell
// opens.
void OTableEditorCtrl::fillCellControls(long nRow)
{
    const TableFieldDescription* pField = fieldAt(nRow);
    m_pNameCell->SetText(pField ? pField->GetName() : OUString());
    m_pDescrCell->SetText(pField ? pField->GetDescription() : OUString());
}

// The order matters. The base class may veto the move, so nothing is touched before it agrees. The
// pane still shows the row being left and must be saved into it before showDescriptionOf loads the
// new row. Going from row 2 to row 5, the pane is written to row 2, an erased column is dropped,
// and then row 5 is shown.
bool OTableEditorCtrl::CursorMoving(long nNewRow, sal_uInt16 nNewColId)
{
    if (!EditBrowseBox::CursorMoving(nNewRow, nNewColId))
        return false;
    m_nOldDataRow = m_nDataRow;
    m_nDataRow = nNewRow;
    saveDescriptionInto(m_nOldDataRow);
    dropEmptiedField();
    showDescriptionOf(nNewRow);
    Invalidate();
    return true;
}

void OTableEditorCtrl::CursorMoved()
{
    m_nDataRow = GetCurRow();
    EditBrowseBox::CursorMoved();
    // A move between columns of one row skips the refill, so the text controls are reloaded only
    // when the row really changed. A row of -1 means the cursor is on none.
    if (m_nDataRow != m_nOldDataRow && m_nDataRow != -1)
        fillCellControls(m_nDataRow);
    if (m_pDescrWin)
    {
        const OTableRowSP pRow = rowAt(m_nDataRow);
        m_pDescrWin->setPaneReadOnly(m_bReadOnly || !pRow || pRow->IsReadOnly());
    }
    // The row commands act on the rows now under the cursor or selected.
    for (sal_uInt16 nId :
         {OTableController::ID_CUT, OTableController::ID_COPY, OTableController::ID_DELETE})
        m_rController.InvalidateFeature(nId);
}

void OTableEditorCtrl::showDescriptionOf(long nRow)
{
    if (m_pDescrWin)
        m_pDescrWin->showDescription(fieldAt(nRow));
}

// Writes whatever the pane holds at the moment into the given row, so the pane must be showing
// that row. Negative rows are refused here, which keeps -1 from being resolved to the current row;
// a row without a column is skipped.
void OTableEditorCtrl::saveDescriptionInto(long nRow)
{
    if (m_pDescrWin && nRow >= 0)
        if (TableFieldDescription* pField = fieldAt(nRow))
            m_pDescrWin->saveDescription(pField);
}

// Brings a row into view and opens its cell. A position outside the grid is ignored. If the cursor
// has no column or stands in column 0, the name column is used instead.
void OTableEditorCtrl::showRow(long nRow, bool bGrabFocus)
{
    if (nRow < 0 || nRow >= GetRowCount())
        return;
    if (GetCurRow() != nRow || GetCurColumnId() == 0)
        GoToRowColumnId(nRow, GetCurColumnId() ? GetCurColumnId() : sal_uInt16(FIELD_NAME));
    // Set again here because GoToRowColumnId is skipped when the cursor is already in place, and
    // then no cursor notification updates it.
    m_nDataRow = nRow;
    fillCellControls(nRow);
    showDescriptionOf(nRow);
    if (bGrabFocus)
        GrabFocus();
    ActivateCell(nRow, GetCurColumnId());
    Invalidate();
}

// Brings everything still pending into the current row: the open cell, the property pane, and the
// removal of a column whose name was erased. It returns true in every case, so it never holds up
// its caller.
bool OTableEditorCtrl::commitCurrentRow()
{
    TableFieldDescription* pField = fieldAt(-1);
    if (!pField && !IsModified())
        return true;
    if (IsModified())
    {
        // A pending edit is a change like any other.
        handleCellChange(-1, GetCurColumnId());
        // Without this the cell would still count as modified, and the same change would be
        // recorded for undo a second time on the next commit.
        if (Controller())
            Controller()->ClearModified();
    }
    saveDescriptionInto(GetCurRow());
    dropEmptiedField();
    return true;
}

// Matches the grid to a row list that has been replaced. The old count is removed before the new
// one is inserted. m_nEmptiedRow is dropped because it is a position in the old list and could hit
// an unrelated column in the new one.
void OTableEditorCtrl::rowsReloaded()
{
    DeactivateCell(false);
    m_nEmptiedRow = -1;
    RowRemoved(0, GetRowCount(), false);
    RowInserted(0, long(getRows().size()));
    m_nDataRow = std::max(GetCurRow(), 0L);
    showDescriptionOf(m_nDataRow);
    Invalidate();
}

// Changes only the grid's count. The rows themselves must be in the controller's list, from which
// painting and editing read them.
void OTableEditorCtrl::rowsInserted(long nRow, long nCount)
{
    RowInserted(nRow, nCount);
    Invalidate();
}

// Name and description need nothing here, as handleCellChange stores them whenever the cell
// reports a change. Only the type list has its selection applied when the cell is saved.
bool OTableEditorCtrl::SaveModified()
{
    if (GetCurColumnId() == FIELD_TYPE)
        applyTypeSelection();
    return true;
}

// A list without a selection is passed on as a null type, not as the first entry.
void OTableEditorCtrl::applyTypeSelection()
{
    const sal_uInt16 nPos = m_pTypeCell->GetSelectEntryPos();
    changeCurrentRowType(nPos == LISTBOX_ENTRY_NOTFOUND ? nullptr
                                                        : m_rController.getTypeInfoAt(nPos));
}

void OTableEditorCtrl::CellModified()
{
    handleCellChange(-1, GetCurColumnId());
}

// A new column starts as VARCHAR if the database has it, otherwise with the first type in the map.
// The controller's default is used only when the map is empty.
TOTypeInfoSP OTableEditorCtrl::typeForNewField() const
{
    const TypeInfoMap& rTypes = m_rController.getTypeInfo();
    const auto it = rTypes.find(com::tav::quor::qdbc::DataType::VARCHAR);
    if (it != rTypes.end())
        return it->second;
    return rTypes.empty() ? m_rController.getDefaultTypeInfo() : rTypes.begin()->second;
}

// The path for each edit by the user, from the cells as well as for the property fields. It
// creates the column if the row is empty, records the old state for undo, and only then stores the
// new value.
void OTableEditorCtrl::handleCellChange(long nRow, sal_uInt16 nFieldId)
{
    nRow = resolve(nRow);
    const OTableRowSP pRow = rowAt(nRow);
    if (!pRow)
        return;
    QfxUndoManager& rUndo = m_rController.getUndoMgr();
    const sal_uInt16 nComment = nFieldId == FIELD_NAME    ? STR_CHANGE_COLUMN_NAME
                                : nFieldId == FIELD_TYPE  ? STR_CHANGE_COLUMN_TYPE
                                : nFieldId == FIELD_DESCR ? STR_CHANGE_COLUMN_DESCRIPTION
                                                          : STR_CHANGE_COLUMN_ATTRIBUTE;
    // The list action makes one undo step of everything up to LeaveListAction. Typing "a" into an
    // empty row records both the creation of the column and the change of its name, and a single
    // undo takes back the two together.
    rUndo.EnterListAction(ModuleResString(nComment), OUString());
    if (!pRow->GetActFieldDescr())
    {
        pRow->SetFieldType(typeForNewField());
        // The pane has to show the new column at once, because its contents are written back into
        // this row when the cursor leaves.
        showDescriptionOf(nRow);
        rUndo.AddUndoAction(new OTableEditorTypeSelUndoAct(this, nRow, nFieldId + 1, nullptr));
    }
    if (nFieldId == FIELD_TYPE)
    {
        // The action is given the type the column has now, so it must be created before
        // applyTypeSelection replaces it. The same holds in the other branch: the cell's action is
        // created before storeCellToRow overwrites the old value.
        rUndo.AddUndoAction(new OTableEditorTypeSelUndoAct(
            this, nRow, FIELD_TYPE, pRow->GetActFieldDescr()->GetTypeInfo()));
        applyTypeSelection();
    }
    else
        rUndo.AddUndoAction(new OTableDesignCellUndoAct(this, nRow, nFieldId));
    storeCellToRow(nRow, nFieldId);
    rUndo.LeaveListAction();
    markModified();
}

// The common end of every change to the design: repaint, mark the document modified, and have the
// states of undo, redo and save asked for again.
void OTableEditorCtrl::markModified()
{
    Invalidate();
    m_rController.setModified(true);
    m_rController.InvalidateFeature(OTableController::ID_UNDO);
    m_rController.InvalidateFeature(OTableController::ID_REDO);
    m_rController.InvalidateFeature(OTableController::ID_SAVE);
}

// Moves the edited value from its control into the row and records no undo; handleCellChange has
// done so by then. The type is absent because applyTypeSelection stores it.
void OTableEditorCtrl::storeCellToRow(long nRow, sal_uInt16 nFieldId)
{
    const OTableRowSP pRow = rowAt(nRow);
    if (!pRow)
        return;
    TableFieldDescription* pField = pRow->GetActFieldDescr();
    switch (nFieldId)
    {
    case FIELD_NAME:
    {
        const OUString aName = m_pNameCell->GetText();
        // A name erased on the way to a new one is a rename: the column stays until the cell
        // is left with the name still empty.
        if (aName.isEmpty() && pField && !pField->GetName().isEmpty())
        {
            // Each change is stored as it happens, so the name kept is the last one that was not
            // empty. Deleting "id" letter by letter stores "i" and then "", which leaves "i" in
            // m_aErasedName; the earlier undo steps lead back to "id". This must be read before
            // SetName below overwrites it.
            m_nEmptiedRow = resolve(nRow);
            m_aErasedName = pField->GetName();
        }
        if (pField)
            pField->SetName(aName);
        m_pNameCell->ClearModifyFlag();
        break;
    }
    case FIELD_DESCR:
        if (pField)
            pField->SetDescription(m_pDescrCell->GetText());
        else
            m_pDescrCell->SetText(OUString());
        m_pDescrCell->ClearModifyFlag();
        break;
    case FIELD_PROPERTY_REQUIRED_ID:
    case FIELD_PROPERTY_NUMTYPE_ID:
    case FIELD_PROPERTY_AUTOINC_ID:
    case FIELD_PROPERTY_DEFAULT_ID:
    case FIELD_PROPERTY_TEXTLEN_ID:
    case FIELD_PROPERTY_LENGTH_ID:
    case FIELD_PROPERTY_SCALE_ID:
    case FIELD_PROPERTY_BOOL_DEFAULT_ID:
        // For the property fields the whole pane is written to the row, not just the one that
        // changed. The pane is thus the source of the value, and pField already has the new state
        // when auto-increment is tested below.
        saveDescriptionInto(nRow);
        if (nFieldId == FIELD_PROPERTY_AUTOINC_ID && pField && pField->IsAutoIncrement() &&
            m_rController.autoIncrementRequiresPrimaryKey())
            pRow->SetPrimaryKey(true);
        break;
    default:
        break;
    }
}

// Removes the column whose name was erased and not replaced. It runs when the cursor moves or the
// row is committed. If "id" was erased and "key" typed since, the name is no longer empty and the
// column stays.
void OTableEditorCtrl::dropEmptiedField()
{
    const long nRow = m_nEmptiedRow;
    // Reset before anything else, so that one erased name is handled only once, whichever way the
    // method returns.
    m_nEmptiedRow = -1;
    // No name erased: the current row's column stays, though it has no name (yet).
    if (nRow < 0)
        return;
    const OTableRowSP pRow = rowAt(nRow);
    TableFieldDescription* pField = pRow ? pRow->GetActFieldDescr() : nullptr;
    if (!pField || !pField->GetName().isEmpty())
        return;
    QfxUndoManager& rUndo = m_rController.getUndoMgr();
    rUndo.EnterListAction(ModuleResString(STR_CHANGE_COLUMN_NAME), OUString());
    // Undone, the column comes back with the name it had before it was erased.
    pField->SetName(m_aErasedName);
    // The order of the two actions matters, as a list is undone from its end. The type action
    // brings the column back first, and then the name action finds a column to write into;
    // setCellValue does nothing on a row without one.
    rUndo.AddUndoAction(new OTableDesignCellUndoAct(this, nRow, FIELD_NAME));
    pField->SetName(OUString());
    rUndo.AddUndoAction(
        new OTableEditorTypeSelUndoAct(this, nRow, FIELD_TYPE, pField->GetTypeInfo()));
    pRow->SetFieldType(nullptr, true);
    rUndo.LeaveListAction();
    if (nRow == m_nDataRow)
        showDescriptionOf(nRow);
    markModified();
}

// Reads the size, scale, nullability and auto-increment of a column as one set. A row without a
// column gives default values.
OTableEditorCtrl::FieldLimits OTableEditorCtrl::fieldLimits(long nRow)
{
    nRow = resolve(nRow);
    // What the property editor shows may not be in the row yet.
    if (nRow == m_nDataRow)
        saveDescriptionInto(nRow);
    const TableFieldDescription* pField = fieldAt(nRow);
    if (!pField)
        return {};
    return {pField->GetPrecision(), pField->GetScale(),
            pField->IsNullable() ? ColumnValue::NULLABLE : ColumnValue::NO_NULLS,
            pField->IsAutoIncrement()};
}

// The counterpart of fieldLimits; it records no undo. The pane is reloaded for the current row,
// since its old contents would otherwise be saved over these values when the cursor leaves.
void OTableEditorCtrl::setFieldLimits(long nRow, const FieldLimits& rLimits)
{
    nRow = resolve(nRow);
    TableFieldDescription* pField = fieldAt(nRow);
    if (!pField)
        return;
    pField->SetPrecision(rLimits.nPrecision);
    pField->SetScale(rLimits.nScale);
    pField->SetIsNullable(rLimits.nNullable);
    pField->SetAutoIncrement(rLimits.bAutoIncrement);
    if (nRow == m_nDataRow)
        showDescriptionOf(nRow);
}

// Saves the pane first, because the new type may change which properties it shows and the values
// entered so far would be lost. A null type is also what dropEmptiedField uses to take the column
// out of a row.
void OTableEditorCtrl::changeCurrentRowType(const TOTypeInfoSP& pType)
{
    const long nRow = GetCurRow();
    saveDescriptionInto(nRow);
    const OTableRowSP pRow = rowAt(nRow);
    if (!pRow)
        return;
    pRow->SetFieldType(pType, true);
    if (pType)
    {
        // Counts the type's position in the map, which is also its place in the list: the third
        // type gives 2. A type that is not found ends at the map's size, and the check below then
        // leaves the selection alone, as it does while the list is still unfilled.
        sal_uInt16 nPos = 0;
        for (const auto& rEntry : m_rController.getTypeInfo())
        {
            if (rEntry.second == pType)
                break;
            ++nPos;
        }
        if (nPos < m_pTypeCell->GetEntryCount())
            m_pTypeCell->SelectEntryPos(nPos);
    }
    showDescriptionOf(nRow);
}

// The type can only be changed on the current row, so the cursor is moved there first. Moving it
// also saves the pane into the row being left.
void OTableEditorCtrl::setCellType(long nRow, sal_uInt16 nFieldId, const TOTypeInfoSP& pType)
{
    nRow = resolve(nRow);
    if (nFieldId == FIELD_TYPE)
    {
        if (nRow != GetCurRow())
            GoToRow(nRow);
        changeCurrentRowType(pType);
    }
    Invalidate();
}

// Writes a value straight into the row without recording undo. The type is not accepted here; it
// goes through setCellType. Unknown fields return before the repaint.
void OTableEditorCtrl::setCellValue(long nRow, sal_uInt16 nFieldId, const orv::Any& rValue)
{
    TableFieldDescription* pField = fieldAt(nRow);
    if (!pField)
        return;
    const OUString aText = textOf(rValue);
    switch (nFieldId)
    {
    case FIELD_NAME:
        pField->SetName(aText);
        break;
    case FIELD_DESCR:
        pField->SetDescription(aText);
        break;
    case FIELD_PROPERTY_AUTOINC_ID:
        pField->SetAutoIncrement(aText == YES);
        break;
    case FIELD_PROPERTY_DEFAULT_ID:
        // The default is passed on as the Any itself and not as text, so a number or a void value
        // keeps its kind. cellValue returns it the same way.
        pField->SetControlDefault(rValue);
        break;
    case FIELD_PROPERTY_TEXTLEN_ID:
    case FIELD_PROPERTY_LENGTH_ID:
        pField->SetPrecision(aText.toInt32());
        break;
    case FIELD_PROPERTY_SCALE_ID:
        pField->SetScale(aText.toInt32());
        break;
    case FIELD_PROPERTY_REQUIRED_ID:
        // "Required" is the opposite of nullable: "Yes" stores NO_NULLS and any other text stores
        // NULLABLE. cellValue makes the same reversal when reading.
        pField->SetIsNullable(aText == YES ? ColumnValue::NO_NULLS : ColumnValue::NULLABLE);
        break;
    case FIELD_PROPERTY_FORMAT_ID:
        pField->SetFormatKey(aText.toInt32());
        break;
    default:
        return;
    }
    // The controls and the pane must follow the row, or their old contents would be written back
    // over the new value at the next save.
    if (resolve(nRow) == GetCurRow())
    {
        fillCellControls(GetCurRow());
        showDescriptionOf(GetCurRow());
    }
    Invalidate();
}

// The value of a field in the form that setCellValue takes. Text length and length are both the
// column's precision, so changing one changes the other. A row without a column gives an empty
// string.
orv::Any OTableEditorCtrl::cellValue(long nRow, sal_uInt16 nFieldId)
{
    const TableFieldDescription* pField = fieldAt(nRow);
    if (!pField)
        return orv::Any(OUString());
    switch (nFieldId)
    {
    case FIELD_NAME:
        return orv::Any(pField->GetName());
    case FIELD_TYPE:
        return orv::Any(pField->GetTypeInfo() ? pField->GetTypeInfo()->aUIName : OUString());
    case FIELD_DESCR:
        return orv::Any(pField->GetDescription());
    case FIELD_PROPERTY_REQUIRED_ID:
        return orv::Any(OUString(pField->IsNullable() ? NO : YES));
    case FIELD_PROPERTY_AUTOINC_ID:
        return orv::Any(OUString(pField->IsAutoIncrement() ? YES : NO));
    case FIELD_PROPERTY_DEFAULT_ID:
        return pField->GetControlDefault();
    case FIELD_PROPERTY_TEXTLEN_ID:
    case FIELD_PROPERTY_LENGTH_ID:
        return orv::Any(OUString::number(pField->GetPrecision()));
    case FIELD_PROPERTY_SCALE_ID:
        return orv::Any(OUString::number(pField->GetScale()));
    case FIELD_PROPERTY_FORMAT_ID:
        return orv::Any(OUString::number(pField->GetFormatKey()));
    default:
        return orv::Any(OUString());
    }
}

// An undo that arrives with the counter at 0 makes the design unmodified again, and a redo with a
// counter other than 0 makes it modified. An undo that stops short of 0 leaves the state as it is.
void OTableEditorCtrl::afterUndo(bool bUndo)
{
    if (bUndo && m_nUndoCounter == 0)
    {
        if (Controller())
            Controller()->ClearModified();
        m_rController.setModified(false);
    }
    else if (!bUndo && m_nUndoCounter != 0)
        m_rController.setModified(true);
    m_rController.InvalidateFeature(OTableController::ID_SAVE);
    Invalidate();
}

// The selected rows or, without a selection, the row under the cursor. Positions outside the row
// list are left out, so the result may be empty. Callers need it in ascending order: deleteRows
// erases from its end, and the key methods search it with binary_search.
std::vector<long> OTableEditorCtrl::rowsActedOn() const
{
    std::vector<long> aRows;
    for (long nRow : GetSelectRowCount() ? GetSelectedRows() : std::vector<long>{GetCurRow()})
        if (nRow >= 0 && size_t(nRow) < getRows().size())
            aRows.push_back(nRow);
    return aRows;
}

// The pane is saved first, so that the copies include properties not yet stored. Copies go to the
// clipboard because the design's own rows may change or be deleted later. Empty rows are skipped,
// and if nothing remains the clipboard keeps its contents.
void OTableEditorCtrl::copyRows()
{
    saveDescriptionInto(m_nDataRow);
    std::vector<OTableRowSP> aCopied;
    for (long nRow : rowsActedOn())
        if (const OTableRowSP pRow = rowAt(nRow); pRow && pRow->GetActFieldDescr())
            aCopied.push_back(std::make_shared<OTableRow>(*pRow, -1));
    if (aCopied.empty())
        return;
    rtl::Reference<OTableRowExchange> xExchange(new OTableRowExchange(std::move(aCopied)));
    xExchange->CopyToClipboard(GetParent());
}

// With five rows and rows 1 and 3 to delete, 3 is erased before 1, two empty rows are added at the
// end, and the cursor goes to row 1 of what are again five rows.
void OTableEditorCtrl::deleteRows()
{
    const std::vector<long> aDeleted = rowsActedOn();
    if (aDeleted.empty())
        return;
    std::vector<OTableRowSP>& rRows = getRows();
    const long nRow = aDeleted.front();
    // Created while the rows are still in the list, since after the erase below their positions
    // belong to other rows.
    m_rController.getUndoMgr().AddUndoAction(new OTableEditorDelUndoAct(this, aDeleted));
    m_nOldDataRow = nRow;
    DeactivateCell(false);
    // From the last row up, so the positions of the rows still to go stay right; the grid
    // keeps its count with empty rows at the end.
    for (auto it = aDeleted.rbegin(); it != aDeleted.rend(); ++it)
    {
        rRows.erase(rRows.begin() + *it);
        RowRemoved(*it, 1, false);
    }
    for (size_t i = 0; i < aDeleted.size(); ++i)
    {
        rRows.push_back(std::make_shared<OTableRow>());
        RowInserted(long(rRows.size()) - 1, 1, false);
    }
    SetNoSelection();
    GoToRow(std::min(nRow, GetRowCount() - 1));
    m_nDataRow = GetCurRow();
    showDescriptionOf(m_nDataRow);
    fillCellControls(m_nDataRow);
    ActivateCell();
    markModified();
}

// The position is limited to the row list, so a negative one means the start and one that is too
// large means the end. Inserting at the same position each time is fine, as the new rows are all
// alike.
void OTableEditorCtrl::insertEmptyRowsAt(long nRow, long nCount)
{
    std::vector<OTableRowSP>& rRows = getRows();
    nRow = std::clamp(nRow, 0L, long(rRows.size()));
    m_rController.getUndoMgr().AddUndoAction(new OTableEditorInsNewUndoAct(this, nRow, nCount));
    DeactivateCell(false);
    for (long i = 0; i < nCount; ++i)
        rRows.insert(rRows.begin() + nRow, std::make_shared<OTableRow>());
    RowInserted(nRow, nCount);
    GoToRow(nRow);
    markModified();
}

// Inserts the clipboard's rows as one block from nRow on. With nRow 3 and two rows, they land at 3
// and 4, and the rows that stood there move down.
void OTableEditorCtrl::pasteRowsAt(long nRow)
{
    const TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(this);
    std::vector<OTableRowSP> aPasted;
    orv::Sequence<sal_Int8> aBytes;
    std::vector<OTableRowSP>& rRows = getRows();
    nRow = std::clamp(nRow, 0L, long(rRows.size()));
    if (aData.HasFormat(QOT_FORMATSTR_ID_SBA_TABED) &&
        aData.GetSequence(QOT_FORMATSTR_ID_SBA_TABED, aBytes))
    {
        QvMemoryStream aStream(aBytes.getArray(), aBytes.getLength());
        long nPos = nRow;
        for (const OTableRowSP& pRow : ReadTableRows(aStream))
        {
            // A copied row may have been read-only where it came from, but here it is a new
            // column. For the same reason its type is looked up among this connection's types, and
            // its name is changed if a column here already has it.
            pRow->SetReadOnly(false);
            if (TableFieldDescription* pField = pRow->GetActFieldDescr())
            {
                pField->AssignTypeInfo(m_rController.typeInfoByDataType(pField->GetType()));
                pField->SetName(m_rController.makeUniqueColumnName(pField->GetName()));
            }
            pRow->SetPos(sal_Int32(nPos));
            rRows.insert(rRows.begin() + nPos++, pRow);
            // The undo action gets its own copy, so that edits to the pasted row do not alter what
            // is recorded. nPos has already been advanced, hence the minus one.
            aPasted.push_back(std::make_shared<OTableRow>(*pRow, sal_Int32(nPos - 1)));
        }
    }
    DeactivateCell(false);
    RowInserted(nRow, long(aPasted.size()));
    m_rController.getUndoMgr().AddUndoAction(
        new OTableEditorInsUndoAct(this, nRow, std::move(aPasted)));
    markModified();
}

bool OTableEditorCtrl::canDeleteRows() const
{
    return !rowsActedOn().empty() && m_rController.canDropColumns();
}

// Where columns can be added but not dropped, rows may go only in front of an existing row that is
// not read-only. A position past the last row is refused in that case.
bool OTableEditorCtrl::canInsertRowsAt(long nRow) const
{
    if (!m_rController.canAddColumns())
        return false;
    if (m_rController.canDropColumns())
        return true;
    const OTableRowSP pRow = rowAt(nRow);
    return pRow && !pRow->IsReadOnly();
}

bool OTableEditorCtrl::canSetPrimaryKey() const
{
    const std::vector<long> aRows = rowsActedOn();
    if (aRows.empty())
        return false;
    // Every row of the key must be a column that can be searched and kept free of nulls.
    for (long nRow : aRows)
    {
        const OTableRowSP pRow = rowAt(nRow);
        const TableFieldDescription* pField = pRow ? pRow->GetActFieldDescr() : nullptr;
        if (!pField || !pField->GetTypeInfo() || pField->GetTypeInfo()->nSearchType == 0)
            return false;
        // A key column must not be null, and a read-only row cannot be changed to meet that.
        if (pField->IsNullable() && pRow->IsReadOnly())
            return false;
    }
    const auto xMeta = m_rController.getMetaData();
    if (!xMeta.is() || !xMeta->supportsCoreSQLGrammar())
        return false;
    const auto& xTable = m_rController.getTable();
    // A design not yet saved has no table. The type then stays empty, which is not "VIEW", so the
    // key is allowed.
    OUString aType;
    if (xTable.is())
        xTable->getPropertyValue(u"Type") >>= aType;
    return aType != u"VIEW";
}

// True only if the two sets match exactly. With the key on rows 0 and 1, acting on row 0 alone
// gives false, and so does acting on rows 0 to 2. The menu uses this both for its check mark and
// to choose between setting and clearing.
bool OTableEditorCtrl::areActedRowsTheKey() const
{
    const std::vector<long> aRows = rowsActedOn();
    if (aRows.empty())
        return false;
    const std::vector<OTableRowSP>& rRows = getRows();
    for (size_t i = 0; i < rRows.size(); ++i)
        if (rRows[i]->IsPrimaryKey() != std::binary_search(aRows.begin(), aRows.end(), long(i)))
            return false;
    return true;
}

// Changes only the key flags and records no undo. Rows are removed before others are added, so a
// row in both sets ends up in the key.
void OTableEditorCtrl::setKeyRows(const std::set<long>& rRemove, const std::set<long>& rAdd)
{
    for (long n : rRemove)
        if (const OTableRowSP pRow = rowAt(n))
            pRow->SetPrimaryKey(false);
    for (long n : rAdd)
        if (const OTableRowSP pRow = rowAt(n))
            pRow->SetPrimaryKey(true);
    showDescriptionOf(GetCurRow());
    Invalidate();
}

// Makes the acted-on rows the whole key or, with bSet false, clears it. Only differences are
// recorded: with the key on row 0 and rows 0 and 2 acted on, row 0 is left alone, the removed set
// is empty and the added set holds 2.
void OTableEditorCtrl::applyPrimaryKey(bool bSet)
{
    std::set<long> aRemoved, aAdded;
    const std::vector<OTableRowSP>& rRows = getRows();
    const long nCursor = GetCurRow();
    const std::vector<long> aKey = bSet ? rowsActedOn() : std::vector<long>();
    const auto inKey = [&aKey](long n) { return std::binary_search(aKey.begin(), aKey.end(), n); };
    for (size_t i = 0; i < rRows.size(); ++i)
    {
        TableFieldDescription* pField = rRows[i]->GetActFieldDescr();
        if (!pField || !pField->IsPrimaryKey() || inKey(long(i)))
            continue;
        pField->SetPrimaryKey(false);
        // Where auto-increment is only possible in a key, a column that leaves the key has to give
        // it up too.
        if (pField->IsAutoIncrement() && m_rController.autoIncrementRequiresPrimaryKey())
            pField->SetAutoIncrement(false);
        aRemoved.insert(long(i));
    }
    for (long nRow : aKey)
        if (TableFieldDescription* pField = fieldAt(nRow); pField && !pField->IsPrimaryKey())
        {
            pField->SetPrimaryKey(true);
            if (!pField->GetTypeInfo() || pField->GetTypeInfo()->bNullable)
                pField->SetControlDefault(orv::Any());
            aAdded.insert(nRow);
        }
    showDescriptionOf(nCursor);
    Invalidate();
    m_rController.getUndoMgr().AddUndoAction(
        new OPrimKeyUndoAct(this, std::move(aRemoved), std::move(aAdded)));
    markModified();
}

// Cutting changes the design, so the rights are checked first. Inside a text cell it then depends
// on a selection there; elsewhere the grid itself must have the focus and the current row must
// have a column.
bool OTableEditorCtrl::canCut() const
{
    if (!((m_rController.canAddColumns() && m_rController.canDropColumns()) ||
          m_rController.canAlterColumns()))
        return false;
    if (m_pNameCell->HasFocus())
        return hasSelection(*m_pNameCell);
    if (m_pDescrCell->HasFocus())
        return hasSelection(*m_pDescrCell);
    return HasFocus() && canCopy();
}

bool OTableEditorCtrl::canCopy() const
{
    if (m_pNameCell->HasFocus())
        return hasSelection(*m_pNameCell);
    if (m_pDescrCell->HasFocus())
        return hasSelection(*m_pDescrCell);
    return fieldAt(-1) != nullptr;
}

// Copied rows can be pasted wherever the focus is, but plain text only into one of the two text
// cells.
bool OTableEditorCtrl::canPaste() const
{
    if (!m_rController.canAddColumns())
        return false;
    const TransferableDataHelper aData =
        TransferableDataHelper::CreateFromSystemClipboard(const_cast<OTableEditorCtrl*>(this));
    if (aData.HasFormat(QOT_FORMATSTR_ID_SBA_TABED))
        return true;
    return (m_pNameCell->HasFocus() || m_pDescrCell->HasFocus()) &&
           aData.HasFormat(QOT_FORMAT_STRING);
}

// A text cell that has the focus but no selection does not stop the copy: the rows are copied
// instead. cutSelection differs on this point.
void OTableEditorCtrl::copySelection()
{
    if (m_pNameCell->HasFocus() && hasSelection(*m_pNameCell))
        copyEdit(*m_pNameCell);
    else if (m_pDescrCell->HasFocus() && hasSelection(*m_pDescrCell))
        copyEdit(*m_pDescrCell);
    else
        copyRows();
}

void OTableEditorCtrl::cutSelection()
{
    // A focused text cell ends the command in any case, even without a selection or the right to
    // alter columns. Falling through would delete whole rows while the user is editing text.
    for (Edit* pEdit : {static_cast<Edit*>(m_pNameCell), m_pDescrCell})
        if (pEdit->HasFocus())
        {
            if (m_rController.canAlterColumns())
            {
                // The edit's change reaches the grid as a cell change.
                cutEdit(*pEdit);
            }
            return;
        }
    if (canDeleteRows())
    {
        // Both calls work on the same rows, so the copy must come first: deleteRows removes them
        // and clears the selection.
        copyRows();
        deleteRows();
    }
}

void OTableEditorCtrl::pasteClipboard()
{
    const TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(this);
    if (aData.HasFormat(QOT_FORMATSTR_ID_SBA_TABED))
    {
        const long nFree = m_rController.firstFreeRowIndex();
        // An existing table takes new columns at its first free row, while a new design takes them
        // at the cursor. A negative position means no free row was found and becomes the end of
        // the list when pasting.
        long nPos = m_rController.getTable().is() ? nFree : std::max(GetCurRow(), 0L);
        if (!canInsertRowsAt(nPos))
        {
            nPos = 0;
            const std::vector<OTableRowSP>& rRows = getRows();
            // If inserting is not allowed there, the rows go behind the last named column. With
            // names in rows 0 to 4 that is 5, and with no named column it is 0.
            for (long i = long(rRows.size()) - 1; i >= 0; --i)
                if (rRows[size_t(i)]->GetActFieldDescr() &&
                    !rRows[size_t(i)]->GetActFieldDescr()->GetName().isEmpty())
                {
                    nPos = i + 1;
                    break;
                }
        }
        pasteRowsAt(nPos < 0 ? long(getRows().size()) : nPos);
        GoToRow(std::max(nPos, 0L));
        return;
    }
    if (!m_rController.canAlterColumns())
        return;
    for (Edit* pEdit : {static_cast<Edit*>(m_pNameCell), m_pDescrCell})
        if (pEdit->HasFocus())
        {
            pasteEdit(*pEdit);
        }
}

// Delete removes rows only without Shift or Mod1; those combinations go on to the base class. F2
// is passed on as well after its command has run.
void OTableEditorCtrl::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    if (canDeleteRows())
    {
        if (rCode.GetCode() == KEY_DELETE && !rCode.IsShift() && !rCode.IsMod1())
        {
            deleteRows();
            return;
        }
        if (rCode.GetCode() == KEY_F2 && !rCode.GetModifier())
            m_rController.executeChecked(OTableController::ID_EDIT_DOC, {});
    }
    EditBrowseBox::KeyInput(rKEvt);
}

// Handles context menus opened with the mouse: over a column title it offers the width, and over
// the handle column the row commands. Anything else, including a menu called from the keyboard, is
// left to the base class.
void OTableEditorCtrl::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() != COMMAND_CONTEXTMENU || !rCEvt.IsMouseEvent())
        return EditBrowseBox::Command(rCEvt);
    const Point aPos = rCEvt.GetMousePosPixel();
    const long nRow = GetRowAtYPosPixel(aPos.Y());
    const sal_uInt16 nColId = GetColumnAtXPosPixel(aPos.X());
    if (nRow < 0 && (nColId == FIELD_NAME || nColId == FIELD_TYPE))
    {
        // The title of a column: its width.
        PopupMenu aMenu;
        aMenu.InsertItem(COLUMN_WIDTH, u"Column ~Width...");
        if (aMenu.Execute(this, aPos) == COLUMN_WIDTH)
            RunColumnWidthDialog(this, nColId);
        return;
    }
    if (nColId != FIELD_HANDLE || nRow < 0)
        return EditBrowseBox::Command(rCEvt);
    // A row outside the selection becomes the only one the menu's commands act on.
    if (!IsRowSelected(nRow))
    {
        SetNoSelection();
        SelectRow(nRow);
    }
    // The cursor is moved before the entries are enabled or run, so that the commands relying on
    // the current row mean the clicked one.
    GoToRow(nRow);
    const bool bHasRow = fieldAt(nRow) != nullptr;
    PopupMenu aMenu;
    aMenu.InsertItem(ROW_CUT, u"Cu~t");
    aMenu.InsertItem(ROW_COPY, u"~Copy");
    aMenu.InsertItem(ROW_PASTE, u"~Paste");
    aMenu.InsertItem(ROW_DELETE, u"~Delete");
    aMenu.InsertItem(ROW_INSERT, u"Insert ~Rows");
    aMenu.InsertSeparator();
    aMenu.InsertItem(ROW_PRIMARY_KEY, u"Primary ~Key", MIB_CHECKABLE);
    aMenu.EnableItem(ROW_CUT, bHasRow && canDeleteRows() && !m_bReadOnly);
    aMenu.EnableItem(ROW_COPY, bHasRow);
    aMenu.EnableItem(ROW_PASTE, !m_bReadOnly && canPaste());
    aMenu.EnableItem(ROW_DELETE, !m_bReadOnly && canDeleteRows());
    aMenu.EnableItem(ROW_INSERT, !m_bReadOnly && canInsertRowsAt(nRow));
    aMenu.EnableItem(ROW_PRIMARY_KEY, !m_bReadOnly && canSetPrimaryKey());
    aMenu.CheckItem(ROW_PRIMARY_KEY, areActedRowsTheKey());
    switch (aMenu.Execute(this, aPos))
    {
    case ROW_CUT:
        copyRows();
        deleteRows();
        break;
    case ROW_COPY:
        copyRows();
        break;
    case ROW_PASTE:
        pasteRowsAt(nRow);
        break;
    case ROW_DELETE:
        deleteRows();
        break;
    case ROW_INSERT:
        // In an existing table new rows go to the first free row, whichever row was clicked. The
        // clicked row is used for a new design or when no row is free.
        insertEmptyRowsAt(m_rController.getTable().is() && m_rController.firstFreeRowIndex() >= 0
                              ? m_rController.firstFreeRowIndex()
                              : nRow);
        break;
    case ROW_PRIMARY_KEY:
        // The entry works as a switch: if the acted-on rows are exactly the key, the key is
        // cleared, otherwise they become the new key.
        applyPrimaryKey(!areActedRowsTheKey());
        break;
    default:
        break;
    }
}

} // namespace dared
