// The form grid: a cursor's rows shown in columns a page at a time, navigation, editing and saving.
#include <shapekit/gridctrl.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/pagereader.hxx>
#include <guikit/event.hxx>
#include <guikit/outdevstate.hxx>

#include <algorithm>

namespace
{
constexpr sal_uInt16 CELL_TEXT_STYLE = TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER | TEXT_DRAW_CLIP;
} // namespace

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

DbGridControl::DbGridControl(Window* pParent, WinBits nStyle) : Control(pParent, nStyle) {}

DbGridControl::~DbGridControl() = default;

void DbGridControl::setDataSource(const orv::Reference<qdbc::XResultSet>& x)
{
    mbEditing = false;
    maSelection.clear();
    mxCursor = x;
    mxRow.set(x, orv::QUERY);
    mxRowUpdate.set(x, orv::QUERY);
    mxCursorUpdate.set(x, orv::QUERY);
    mxCursorProps.set(x, orv::QUERY);
    mpPageReader = dynamic_cast<connectivity::IRowPageReader*>(x.get());
    RowSetChanged();
}

void DbGridControl::implRowSetChanged()
{
    mbEditing = false;
    maSelection.clear();
    mnCurrentRow = -1;
    mnTopRow = 0;
    mnCountedRows = 0;
    mbCountFinal = false;
    mnPageTop = -1;
    maPage.clear();
    if (mxCursor.is() && mxRow.is())
    {
        if (mxCursor->first())
            mnCurrentRow = 0;
        else
        {
            // No first row: the count is known, none.
            countMove(0, false);
            enterEmptyInsertRow();
        }
    }
    onRowChange();
    Invalidate();
}

bool DbGridControl::enterEmptyInsertRow()
{
    if (!mxCursorUpdate.is() || !IsInsertRow(0))
        return false;
    mxCursorUpdate->moveToInsertRow();
    mnCurrentRow = 0;
    return true;
}

void DbGridControl::InsertColumn(const DbGridColumn& rColumn)
{
    maColumns.push_back(rColumn);
    mnPageTop = -1;
    Invalidate();
}

void DbGridControl::SetDataRowHeight(long nPixels)
{
    mnRowHeight = std::max(1L, nPixels);
    mnPageTop = -1; // a page holds another number of rows now
    Invalidate();
}

void DbGridControl::SetDataFont(const std::optional<Font>& rFont)
{
    moDataFont = rFont;
    Invalidate();
}

long DbGridControl::GetStandardRowHeight() const
{
    // A line of text and a margin of two pixels above and below it.
    if (!moDataFont)
        return ROW_HEIGHT;
    return std::max(ROW_HEIGHT, GetFontMetric(*moDataFont).GetLineHeight() + 4);
}

void DbGridControl::RemoveColumns()
{
    DeactivateCell(false);
    maColumns.clear();
    mnCurColumn = 0;
    mnPageTop = -1;
    Invalidate();
}

sal_uInt16 DbGridControl::SetOptions(sal_uInt16 nOptions)
{
    if (mbEditing && nOptions != mnOptions)
        DeactivateCell(false);
    mnOptions = nOptions & (DBGRID_INSERT | DBGRID_UPDATE | DBGRID_DELETE);
    // A grid over no rows that now inserts stands on its insert row, as it would have when the
    // rows were set: typing goes there at once.
    reported(
        [this]
        {
            if (mnCurrentRow < 0 && enterEmptyInsertRow())
                onRowChange();
            return true;
        });
    Invalidate();
    return mnOptions;
}

namespace
{
// The cursor's flags by name, made once: the grid asks for them at every move and page.
const OUString& cursorPropertyName(DbGridControl::CursorFlag eFlag)
{
    static const OUString s_aNames[] = {OUString(u"IsNew"), OUString(u"IsModified"),
                                        OUString(u"IsRowCountFinal")};
    return s_aNames[static_cast<int>(eFlag)];
}
} // namespace

bool DbGridControl::cursorBool(CursorFlag eFlag) const
{
    if (mpPageReader)
    {
        const connectivity::IRowPageReader::State aState = mpPageReader->readState();
        switch (eFlag)
        {
        case CursorFlag::IsNew:
            return aState.bNew;
        case CursorFlag::IsModified:
            return aState.bModified;
        case CursorFlag::IsRowCountFinal:
            return aState.bRowCountFinal;
        }
    }
    bool b = false;
    if (mxCursorProps.is())
    {
        try
        {
            mxCursorProps->getPropertyValue(cursorPropertyName(eFlag)) >>= b;
        }
        catch (const beans::UnknownPropertyException&)
        {
            // A cursor without the flag has never anything of the kind.
            cppo::logDroppedException();
        }
    }
    return b;
}

sal_Int32 DbGridControl::cursorRowCount() const
{
    if (mpPageReader)
        return mpPageReader->readState().nRowCount;
    sal_Int32 n = mnCountedRows;
    if (mxCursorProps.is())
    {
        try
        {
            static const OUString s_aRowCount(u"RowCount");
            mxCursorProps->getPropertyValue(s_aRowCount) >>= n;
        }
        catch (const beans::UnknownPropertyException&)
        {
            cppo::logDroppedException();
            n = mnCountedRows;
        }
    }
    return n;
}

bool DbGridControl::cursorCountFinal() const
{
    if (!mxCursorProps.is())
        return mbCountFinal;
    return cursorBool(CursorFlag::IsRowCountFinal);
}

namespace
{
// Whether nRow is the insert row by the flags a page reader gave in one call (IsInsertRow's
// test): the grid asks at every move and page, and each read takes the row set's lock.
bool insertRowBy(const connectivity::IRowPageReader::State& rState, bool bInserts, bool bUpdatable,
                 sal_Int32 nRow)
{
    return (bInserts || rState.bNew) && bUpdatable && rState.bRowCountFinal &&
           nRow == rState.nRowCount;
}

// Whether nRow lies at or past the rows of a count that is final.
bool pastCount(const connectivity::IRowPageReader::State& rState, sal_Int32 nRow)
{
    return rState.bRowCountFinal && nRow >= rState.nRowCount;
}
} // namespace

sal_Int32 DbGridControl::GetRowCount() const
{
    if (!mxCursor.is())
        return 0;
    if (mpPageReader)
    {
        const connectivity::IRowPageReader::State aState = mpPageReader->readState();
        return insertRowBy(aState, mnOptions & DBGRID_INSERT, mxCursorUpdate.is(), aState.nRowCount)
                   ? aState.nRowCount + 1
                   : aState.nRowCount;
    }
    const sal_Int32 nRows = cursorRowCount();
    return IsInsertRow(nRows) ? nRows + 1 : nRows;
}

bool DbGridControl::IsInsertRow(sal_Int32 nRow) const
{
    // A cursor put on its insert row from outside shows it even in a grid that does not insert.
    if (mpPageReader)
        return insertRowBy(mpPageReader->readState(), mnOptions & DBGRID_INSERT,
                           mxCursorUpdate.is(), nRow);
    return ((mnOptions & DBGRID_INSERT) || cursorBool(CursorFlag::IsNew)) && mxCursorUpdate.is() &&
           cursorCountFinal() && nRow == cursorRowCount();
}

sal_Int32 DbGridControl::GetVisibleRows() const
{
    return std::max<sal_Int32>(1, (GetOutputSizePixel().Height() - HEADER_HEIGHT) / mnRowHeight);
}

bool DbGridControl::moveCursorTo(sal_Int32 nRow)
{
    bool bInsertRow = false;
    bool bNew = false;
    if (mpPageReader)
    {
        // Both flags from one read.
        const connectivity::IRowPageReader::State aState = mpPageReader->readState();
        bInsertRow = insertRowBy(aState, mnOptions & DBGRID_INSERT, mxCursorUpdate.is(), nRow);
        bNew = aState.bNew;
    }
    else
    {
        bInsertRow = IsInsertRow(nRow);
        bNew = !bInsertRow && mxCursorUpdate.is() && cursorBool(CursorFlag::IsNew);
    }
    if (bInsertRow)
    {
        mxCursorUpdate->moveToInsertRow();
        return true;
    }
    if (mxCursorUpdate.is() && bNew)
        mxCursorUpdate->moveToCurrentRow();
    const bool bMoved = mxCursor->absolute(nRow + 1);
    countMove(nRow, bMoved);
    return bMoved;
}

void DbGridControl::countMove(sal_Int32 nRow, bool bMoved)
{
    if (bMoved)
        mnCountedRows = std::max(mnCountedRows, nRow + 1);
    else if (nRow >= mnCountedRows)
        mbCountFinal = true;
}

void DbGridControl::ensureVisible(sal_Int32 nRow)
{
    const sal_Int32 nVisible = GetVisibleRows();
    if (nRow < mnTopRow)
        mnTopRow = nRow;
    else if (nRow >= mnTopRow + nVisible)
        mnTopRow = nRow - nVisible + 1;
}

// Leaving a row ends the cell edit and saves the row; either failing keeps the grid there.
bool DbGridControl::leaveRow()
{
    if (mbEditing)
    {
        if (!CommitCurrentCell())
            return false;
        DeactivateCell(false);
    }
    return SaveRow();
}

bool DbGridControl::implMoveToPosition(sal_Int32 nRow)
{
    if (!mxCursor.is() || nRow < 0)
        return false;
    if (nRow == mnCurrentRow)
        return true;
    if (!leaveRow())
        return false;
    if (!moveCursorTo(nRow))
    {
        // Back to where the grid stands, whose row the failed move left.
        if (mnCurrentRow >= 0)
            moveCursorTo(mnCurrentRow);
        return false;
    }
    mnCurrentRow = nRow;
    ensureVisible(nRow);
    onRowChange();
    Invalidate();
    return true;
}

bool DbGridControl::MoveToFirst()
{
    return MoveToPosition(0);
}

bool DbGridControl::MoveToNext()
{
    return mnCurrentRow >= 0 && MoveToPosition(mnCurrentRow + 1);
}

bool DbGridControl::MoveToPrev()
{
    return mnCurrentRow > 0 && MoveToPosition(mnCurrentRow - 1);
}

bool DbGridControl::implMoveToLast()
{
    if (!mxCursor.is() || !leaveRow())
        return false;
    if (mxCursorUpdate.is() && cursorBool(CursorFlag::IsNew))
        mxCursorUpdate->moveToCurrentRow();
    if (!mxCursor->last())
        return false;
    const sal_Int32 nRow = mxCursor->getRow() - 1;
    mnCountedRows = nRow + 1;
    mbCountFinal = true;
    const bool bChanged = nRow != mnCurrentRow;
    mnCurrentRow = nRow;
    ensureVisible(nRow);
    if (bChanged)
        onRowChange();
    Invalidate();
    return true;
}

void DbGridControl::implCursorMoved()
{
    if (!mxCursor.is() || mxCursor->isBeforeFirst() || mxCursor->isAfterLast())
        return;
    const sal_Int32 nRow = mxCursor->getRow() - 1;
    mnCountedRows = std::max(mnCountedRows, nRow + 1);
    const bool bChanged = nRow != mnCurrentRow;
    mnCurrentRow = nRow;
    mnPageTop = -1;
    ensureVisible(nRow);
    if (bChanged)
        onRowChange();
    Invalidate();
}

bool DbGridControl::implMoveToInsertRow()
{
    if (!mxCursor.is() || !mxCursorUpdate.is() || !leaveRow())
        return false;
    if (mxCursorUpdate.is() && cursorBool(CursorFlag::IsNew))
        mxCursorUpdate->moveToCurrentRow();
    sal_Int32 nRows = 0;
    if (mxCursor->last())
        nRows = mxCursor->getRow();
    mnCountedRows = nRows;
    mbCountFinal = true;
    mxCursorUpdate->moveToInsertRow();
    mnCurrentRow = nRows;
    ensureVisible(nRows);
    onRowChange();
    Invalidate();
    return true;
}

bool DbGridControl::MovePageDown()
{
    if (mnCurrentRow < 0)
        return false;
    const sal_Int32 nVisible = GetVisibleRows();
    const sal_Int32 nTarget = mnCurrentRow + nVisible;
    // The page scrolls with the cursor, so the current row keeps its place on the screen.
    const sal_Int32 nTop = mnTopRow + nVisible;
    if (mpPageReader ? pastCount(mpPageReader->readState(), nTarget)
                     : cursorCountFinal() && nTarget >= cursorRowCount())
        return MoveToLast();
    if (!MoveToPosition(nTarget))
        return MoveToLast();
    mnTopRow = std::max<sal_Int32>(0, std::min(nTop, nTarget));
    Invalidate();
    return true;
}

bool DbGridControl::MovePageUp()
{
    if (mnCurrentRow <= 0)
        return false;
    const sal_Int32 nVisible = GetVisibleRows();
    const sal_Int32 nTop = std::max<sal_Int32>(0, mnTopRow - nVisible);
    if (!MoveToPosition(std::max<sal_Int32>(0, mnCurrentRow - nVisible)))
        return false;
    mnTopRow = std::min(nTop, mnCurrentRow);
    Invalidate();
    return true;
}

void DbGridControl::GoToColumn(sal_uInt16 nViewPos)
{
    if (nViewPos >= maColumns.size() || nViewPos == mnCurColumn)
        return;
    if (mbEditing)
    {
        if (!CommitCurrentCell())
            return;
        DeactivateCell(false);
    }
    mnCurColumn = nViewPos;
    onColumnChange();
    Invalidate();
}

OUString DbGridControl::readCell(sal_uInt16 nViewPos) const
{
    if (nViewPos >= maColumns.size() || maColumns[nViewPos].FieldPos <= 0 || !mxRow.is())
        return OUString();
    OUString aText = mxRow->getString(maColumns[nViewPos].FieldPos);
    return mxRow->wasNull() ? OUString() : aText;
}

// Reads the page's rows by moving the cursor over them and back; only while the current row
// holds nothing unsaved, which a move would drop.
void DbGridControl::readPage()
{
    if (mnPageTop == mnTopRow || !mxCursor.is() || mnCurrentRow < 0)
        return;
    if (mpPageReader)
    {
        const connectivity::IRowPageReader::State aState = mpPageReader->readState();
        if (aState.bModified || aState.bNew)
            return;
    }
    else if (IsModified() || cursorBool(CursorFlag::IsNew))
        return;
    if (readPageInOneCall())
        return;
    // The last page's row vectors take the new rows: a page costs no allocation per row.
    std::vector<std::vector<OUString>> aSpare;
    aSpare.swap(maPage);
    const sal_Int32 nVisible = GetVisibleRows();
    maPage.reserve(size_t(std::max<sal_Int32>(nVisible, 0)));
    // One positioning, then steps forward: the cheapest way through a page for a cursor.
    for (sal_Int32 nRow = mnTopRow; nRow < mnTopRow + nVisible; ++nRow)
    {
        if (nRow == mnTopRow ? !moveCursorTo(nRow) : !mxCursor->next())
            break;
        mnCountedRows = std::max(mnCountedRows, nRow + 1);
        std::vector<OUString> aRow;
        if (!aSpare.empty())
        {
            aRow = std::move(aSpare.back());
            aSpare.pop_back();
            aRow.clear();
        }
        aRow.reserve(maColumns.size());
        for (sal_uInt16 i = 0; i < maColumns.size(); ++i)
            aRow.push_back(readCell(i));
        maPage.push_back(std::move(aRow));
    }
    moveCursorTo(mnCurrentRow);
    mnPageTop = mnTopRow;
}

// The same moves and texts as the steps of readPage, made by the row set in one call: the page
// starts and the grid returns on rows that are not the insert row.
bool DbGridControl::readPageInOneCall()
{
    if (!mpPageReader)
        return false;
    const connectivity::IRowPageReader::State aState = mpPageReader->readState();
    const bool bInserts = mnOptions & DBGRID_INSERT;
    if (insertRowBy(aState, bInserts, mxCursorUpdate.is(), mnTopRow) ||
        insertRowBy(aState, bInserts, mxCursorUpdate.is(), mnCurrentRow))
        return false;
    std::vector<sal_Int32> aColumns;
    aColumns.reserve(maColumns.size());
    for (const DbGridColumn& rColumn : maColumns)
        aColumns.push_back(mxRow.is() ? std::max<sal_Int32>(rColumn.FieldPos, 0) : 0);
    bool bReturned = false;
    const sal_Int32 nRead = mpPageReader->readPage(mnTopRow + 1, GetVisibleRows(), aColumns,
                                                   mnCurrentRow + 1, bReturned, maPage);
    if (nRead < 0)
        return false;
    countMove(nRead == 0 ? mnTopRow : mnTopRow + nRead - 1, nRead > 0);
    countMove(mnCurrentRow, bReturned);
    mnPageTop = mnTopRow;
    return true;
}

OUString DbGridControl::GetCellText(sal_Int32 nRow, sal_uInt16 nViewPos) const
{
    if (nRow == mnCurrentRow)
        return mbEditing && nViewPos == mnCurColumn ? maEditText : readCell(nViewPos);
    const sal_Int32 nIndex = nRow - mnPageTop;
    if (mnPageTop < 0 || nIndex < 0 || nIndex >= sal_Int32(maPage.size()) ||
        nViewPos >= maPage[nIndex].size())
        return OUString();
    return maPage[nIndex][nViewPos];
}

// Whether the page read is what its nRows rows show: every row read, with every column, and the
// current row's texts (read afresh, or the one being edited) the same as when it was read.
bool DbGridControl::pageShownAsRead(size_t nRows) const
{
    if (mnPageTop != mnTopRow || maPage.size() != nRows)
        return false;
    for (const std::vector<OUString>& rRow : maPage)
        if (rRow.size() != maColumns.size())
            return false;
    const sal_Int32 nCurrent = mnCurrentRow - mnTopRow;
    if (nCurrent < 0 || size_t(nCurrent) >= nRows)
        return true;
    for (sal_uInt16 i = 0; i < maColumns.size(); ++i)
        if (GetCellText(mnCurrentRow, i) != maPage[size_t(nCurrent)][i])
            return false;
    return true;
}

const std::vector<std::vector<OUString>>& DbGridControl::GetPageTexts() const
{
    const_cast<DbGridControl*>(this)->reported(
        [this]
        {
            const_cast<DbGridControl*>(this)->readPage();
            return true;
        });
    const sal_Int32 nEnd = std::min(mnTopRow + GetVisibleRows(), GetRowCount());
    const size_t nRows = size_t(std::max<sal_Int32>(nEnd - mnTopRow, 0));
    if (pageShownAsRead(nRows))
        return maPage;
    // The last call's vectors take the texts: a page shown costs no allocation per row.
    maShownTexts.resize(nRows);
    for (size_t nIndex = 0; nIndex < maShownTexts.size(); ++nIndex)
    {
        const sal_Int32 nRow = mnTopRow + sal_Int32(nIndex);
        std::vector<OUString>& rRow = maShownTexts[nIndex];
        // A row of the page read takes its texts as they are (what GetCellText gives of it).
        const sal_Int32 nPageIndex = nRow - mnPageTop;
        if (nRow != mnCurrentRow && mnPageTop >= 0 && nPageIndex >= 0 &&
            nPageIndex < sal_Int32(maPage.size()) && maPage[nPageIndex].size() == maColumns.size())
        {
            rRow = maPage[size_t(nPageIndex)];
            continue;
        }
        rRow.resize(maColumns.size());
        for (sal_uInt16 i = 0; i < maColumns.size(); ++i)
            rRow[i] = GetCellText(nRow, i);
    }
    return maShownTexts;
}

bool DbGridControl::ActivateCell()
{
    if (mbEditing)
        return true;
    if (!mxCursor.is() || !mxRowUpdate.is() || mnCurrentRow < 0 || mnCurColumn >= maColumns.size())
        return false;
    const DbGridColumn& rColumn = maColumns[mnCurColumn];
    const bool bInsertRow = IsInsertRow(mnCurrentRow);
    if (rColumn.ReadOnly || rColumn.FieldPos <= 0 ||
        !(mnOptions & (bInsertRow ? DBGRID_INSERT : DBGRID_UPDATE)))
        return false;
    maEditText = readCell(mnCurColumn);
    maEditSelection = Selection(maEditText.getLength());
    mbEditing = true;
    CellEditStarted();
    Invalidate();
    return true;
}

void DbGridControl::SetEditText(const OUString& rText)
{
    if (mbEditing)
    {
        maEditText = rText;
        maEditSelection = Selection(rText.getLength());
        Invalidate();
        CellModified();
    }
}

void DbGridControl::SetEditSelection(const Selection& rSelection)
{
    if (!mbEditing)
        return;
    const long nLen = maEditText.getLength();
    maEditSelection =
        Selection(std::clamp(rSelection.Min(), 0L, nLen), std::clamp(rSelection.Max(), 0L, nLen));
    Invalidate();
}

OUString DbGridControl::GetSelectedEditText() const
{
    if (!mbEditing)
        return OUString();
    Selection aSel(maEditSelection);
    aSel.Justify();
    return maEditText.copy(sal_Int32(aSel.Min()), sal_Int32(aSel.Len()));
}

void DbGridControl::ReplaceEditSelection(const OUString& rText)
{
    if (!mbEditing)
        return;
    Selection aSel(maEditSelection);
    aSel.Justify();
    const sal_Int32 nFrom = sal_Int32(aSel.Min());
    maEditText = maEditText.copy(0, nFrom) + rText + maEditText.copy(nFrom + sal_Int32(aSel.Len()));
    maEditSelection = Selection(aSel.Min() + rText.getLength());
    Invalidate();
    // The row is being changed from the first key on: its owner offers to save or undo it,
    // and asks before the row is left or the grid closed.
    CellModified();
}

bool DbGridControl::CommitCurrentCell()
{
    if (!mbEditing)
        return true;
    if (maEditText == readCell(mnCurColumn))
        return true;
    const sal_Int32 nField = maColumns[mnCurColumn].FieldPos;
    try
    {
        if (maEditText.isEmpty())
            mxRowUpdate->updateNull(nField);
        else
            mxRowUpdate->updateString(nField, maEditText);
    }
    catch (const qdbc::SQLException& e)
    {
        CursorFailed(e);
        return false;
    }
    CellModified();
    return true;
}

void DbGridControl::DeactivateCell(bool bUpdate)
{
    if (!mbEditing)
        return;
    if (bUpdate && !CommitCurrentCell())
        return;
    mbEditing = false;
    CellEditEnded();
    Invalidate();
}

bool DbGridControl::IsModified() const
{
    return mxCursor.is() && cursorBool(CursorFlag::IsModified);
}

bool DbGridControl::SaveRow()
{
    if (mbEditing && !CommitCurrentCell())
        return false;
    if (!IsModified() || !mxCursorUpdate.is())
        return true;
    const bool bNew = cursorBool(CursorFlag::IsNew);
    try
    {
        if (bNew)
            mxCursorUpdate->insertRow();
        else
            mxCursorUpdate->updateRow();
    }
    catch (const qdbc::SQLException& e)
    {
        CursorFailed(e);
        return false;
    }
    mnPageTop = -1;
    // The new row takes the insert row's place; a cursor that does not show it keeps its last.
    if (bNew && mnCurrentRow >= 0 && !moveCursorTo(mnCurrentRow) && mxCursor->last())
        mnCurrentRow = mxCursor->getRow() - 1;
    Invalidate();
    return true;
}

void DbGridControl::implUndoRow()
{
    if (mbEditing)
    {
        mbEditing = false;
        CellEditEnded();
    }
    if (!mxCursorUpdate.is())
        return;
    if (cursorBool(CursorFlag::IsNew))
        mxCursorUpdate->moveToInsertRow();
    else
        mxCursorUpdate->cancelRowUpdates();
    Invalidate();
}

void DbGridControl::SelectRow(sal_Int32 nRow, bool bSelect, bool bExpand)
{
    if (!bExpand)
        maSelection.clear();
    if (nRow >= 0 && nRow < GetRowCount() && !IsInsertRow(nRow))
    {
        if (bSelect)
            maSelection.insert(nRow);
        else
            maSelection.erase(nRow);
    }
    Select();
    Invalidate();
}

void DbGridControl::SelectAll()
{
    maSelection.clear();
    const sal_Int32 nRows = cursorRowCount();
    for (sal_Int32 nRow = 0; nRow < nRows; ++nRow)
        maSelection.insert(nRow);
    Select();
    Invalidate();
}

void DbGridControl::SetNoSelection()
{
    if (maSelection.empty())
        return;
    maSelection.clear();
    Select();
    Invalidate();
}

// The rows go from the last up, so the positions of those still to delete stay as selected.
bool DbGridControl::DeleteSelectedRows()
{
    if (maSelection.empty() || !mxCursorUpdate.is())
        return false;
    if (!ConfirmDelete())
        return false;
    if (mbEditing)
        DeactivateCell(false);
    UndoRow();
    bool bAll = true;
    const std::vector<sal_Int32> aRows(maSelection.rbegin(), maSelection.rend());
    maSelection.clear();
    for (sal_Int32 nRow : aRows)
    {
        try
        {
            if (!moveCursorTo(nRow))
                continue;
            mxCursorUpdate->deleteRow();
            mnCountedRows = std::max<sal_Int32>(0, mnCountedRows - 1);
        }
        catch (const qdbc::SQLException& e)
        {
            CursorFailed(e);
            bAll = false;
            break;
        }
    }
    // The grid stands on the row that took the first deleted one's place.
    mnPageTop = -1;
    const sal_Int32 nRows = cursorRowCount();
    sal_Int32 nRow = std::min(aRows.back(), nRows - 1);
    if (nRow < 0 && IsInsertRow(0))
        nRow = 0;
    mnCurrentRow = -1;
    if (nRow >= 0 && moveCursorTo(nRow))
        mnCurrentRow = nRow;
    if (mnCurrentRow >= 0)
        ensureVisible(mnCurrentRow);
    else
        mnTopRow = 0;
    Select();
    onRowChange();
    Invalidate();
    return bAll;
}

void DbGridControl::implKeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    const sal_uInt16 nCode = rCode.GetCode();
    if (mbEditing && nCode == KEY_BACKSPACE)
    {
        if (maEditSelection.IsEmpty() && maEditSelection.Min() > 0)
            --maEditSelection.Min();
        ReplaceEditSelection(OUString());
        return;
    }
    if (mbEditing && rCode.IsShift() && !rCode.IsMod1() &&
        (nCode == KEY_HOME || nCode == KEY_END || nCode == KEY_LEFT || nCode == KEY_RIGHT))
    {
        const long nCaret = maEditSelection.Max();
        const long nTo = nCode == KEY_HOME   ? 0
                         : nCode == KEY_END  ? maEditText.getLength()
                         : nCode == KEY_LEFT ? nCaret - 1
                                             : nCaret + 1;
        SetEditSelection(Selection(maEditSelection.Min(), nTo));
        return;
    }
    if (rKEvt.IsSimpleCharInput())
    {
        // Typing starts editing the cell with the typed text in place of the old one.
        if (!mbEditing)
        {
            if (!ActivateCell())
                return;
            maEditText = OUString();
            maEditSelection = Selection();
        }
        ReplaceEditSelection(OUString(rKEvt.GetCharCode()));
        return;
    }
    switch (nCode)
    {
    case KEY_DOWN:
        MoveToNext();
        return;
    case KEY_UP:
        MoveToPrev();
        return;
    case KEY_PAGEDOWN:
        MovePageDown();
        return;
    case KEY_PAGEUP:
        MovePageUp();
        return;
    case KEY_HOME:
        if (rCode.IsMod1())
            MoveToFirst();
        else
            GoToColumn(0);
        return;
    case KEY_END:
        if (rCode.IsMod1())
            MoveToLast();
        else if (!maColumns.empty())
            GoToColumn(sal_uInt16(maColumns.size() - 1));
        return;
    case KEY_TAB:
    case KEY_RIGHT:
    case KEY_LEFT:
    {
        const bool bBack = nCode == KEY_LEFT || (nCode == KEY_TAB && rCode.IsShift());
        if (bBack && mnCurColumn > 0)
            GoToColumn(mnCurColumn - 1);
        else if (!bBack && mnCurColumn + 1 < sal_Int32(maColumns.size()))
            GoToColumn(mnCurColumn + 1);
        return;
    }
    case KEY_RETURN:
        if (mbEditing)
            DeactivateCell(true);
        else
            SaveRow();
        return;
    case KEY_ESCAPE:
        if (mbEditing)
        {
            mbEditing = false;
            CellEditEnded();
            Invalidate();
        }
        else if (IsModified())
            UndoRow();
        return;
    default:
        Control::KeyInput(rKEvt);
    }
}

void DbGridControl::MouseButtonDown(const MouseEvent& rMEvt)
{
    GrabFocus();
    const Point& rPos = rMEvt.GetPosPixel();
    const sal_Int32 nRow = GetRowAtYPosPixel(rPos.Y());
    // The rows shown count once they are read.
    reported(
        [this]
        {
            readPage();
            return true;
        });
    if (!rMEvt.IsLeft() || nRow < 0 || nRow >= GetRowCount())
        return;
    if (IsHandleAtXPosPixel(rPos.X()))
    {
        if (!MoveToPosition(nRow))
            return;
        const bool bToggle = rMEvt.IsMod1();
        SelectRow(nRow, !(bToggle && IsRowSelected(nRow)), bToggle);
        return;
    }
    const sal_uInt16 nColumn = GetColumnAtXPosPixel(rPos.X());
    if (nColumn == NO_COLUMN)
        return;
    if (nRow != mnCurrentRow && !MoveToPosition(nRow))
        return;
    if (!maSelection.empty())
        SetNoSelection();
    GoToColumn(nColumn);
    if (rMEvt.GetClicks() == 2)
        ActivateCell();
}

void DbGridControl::Resize()
{
    // A page holds another number of rows now; the one read before may be too short.
    mnPageTop = -1;
    if (mnCurrentRow >= 0)
        ensureVisible(mnCurrentRow);
    Invalidate();
}

sal_Int32 DbGridControl::GetRowAtYPosPixel(long nY) const
{
    if (nY < HEADER_HEIGHT)
        return -1;
    return mnTopRow + sal_Int32((nY - HEADER_HEIGHT) / mnRowHeight);
}

bool DbGridControl::IsHandleAtXPosPixel(long nX) const
{
    return nX >= 0 && nX < HANDLE_WIDTH;
}

sal_uInt16 DbGridControl::GetColumnAtXPosPixel(long nX) const
{
    long nRight = HANDLE_WIDTH;
    for (size_t i = 0; i < maColumns.size(); ++i)
    {
        nRight += maColumns[i].Width;
        if (nX >= 0 && nX < nRight)
            return sal_uInt16(i);
    }
    return NO_COLUMN;
}

void DbGridControl::implPaint()
{
    SetLineColor(Color(COL_GRAY));
    SetFillColor(Color(COL_LIGHTGRAY));
    // The handle column: its header cell, then a handle a row.
    DrawRect(Rectangle(Point(0, 0), Size(HANDLE_WIDTH, HEADER_HEIGHT)));
    const std::vector<std::vector<OUString>>& rPage = GetPageTexts();
    for (size_t i = 0; i < rPage.size(); ++i)
        DrawRect(Rectangle(Point(0, HEADER_HEIGHT + long(i) * mnRowHeight),
                           Size(HANDLE_WIDTH, mnRowHeight)));
    long nX = HANDLE_WIDTH;
    for (const DbGridColumn& rColumn : maColumns)
    {
        const Rectangle aCell(Point(nX, 0), Size(rColumn.Width, HEADER_HEIGHT));
        DrawRect(aCell);
        DrawText(Rectangle(Point(nX + 3, 0), Size(rColumn.Width - 6, HEADER_HEIGHT)), rColumn.Label,
                 CELL_TEXT_STYLE);
        nX += rColumn.Width;
    }
    const Font aWindowFont = GetFont();
    if (moDataFont)
        SetFont(*moDataFont);
    for (size_t i = 0; i < rPage.size(); ++i)
    {
        const sal_Int32 nRow = mnTopRow + sal_Int32(i);
        const long nY = HEADER_HEIGHT + long(i) * mnRowHeight;
        nX = HANDLE_WIDTH;
        for (size_t nCol = 0; nCol < maColumns.size(); ++nCol)
        {
            // A grid that takes no input (a preview) has no cell to type into to mark.
            const bool bCurrent = nRow == mnCurrentRow && nCol == mnCurColumn && IsInputEnabled();
            SetFillColor(Color(IsRowSelected(nRow) ? COL_LIGHTBLUE
                               : bCurrent          ? COL_YELLOW
                                                   : COL_WHITE));
            DrawRect(Rectangle(Point(nX, nY), Size(maColumns[nCol].Width, mnRowHeight)));
            DrawText(Rectangle(Point(nX + 3, nY), Size(maColumns[nCol].Width - 6, mnRowHeight)),
                     rPage[i][nCol], CELL_TEXT_STYLE);
            nX += maColumns[nCol].Width;
        }
    }
    SetFont(aWindowFont);
}

// A cursor that fails (a lost connection, a file gone) is reported; the grid stays as it was.
bool DbGridControl::reported(const std::function<bool()>& rCall)
{
    try
    {
        return rCall();
    }
    catch (const qdbc::SQLException& e)
    {
        CursorFailed(e);
        return false;
    }
}

void DbGridControl::RowSetChanged()
{
    reported(
        [this]
        {
            implRowSetChanged();
            return true;
        });
}

bool DbGridControl::MoveToPosition(sal_Int32 nRow)
{
    return reported([this, nRow] { return implMoveToPosition(nRow); });
}

bool DbGridControl::MoveToLast()
{
    return reported([this] { return implMoveToLast(); });
}

void DbGridControl::CursorMoved()
{
    reported(
        [this]
        {
            implCursorMoved();
            return true;
        });
}

bool DbGridControl::MoveToInsertRow()
{
    return reported([this] { return implMoveToInsertRow(); });
}

void DbGridControl::UndoRow()
{
    reported(
        [this]
        {
            implUndoRow();
            return true;
        });
}

void DbGridControl::KeyInput(const KeyEvent& rKEvt)
{
    reported(
        [this, &rKEvt]
        {
            implKeyInput(rKEvt);
            return true;
        });
}

void DbGridControl::Paint(const Rectangle&)
{
    reported(
        [this]
        {
            implPaint();
            return true;
        });
}
