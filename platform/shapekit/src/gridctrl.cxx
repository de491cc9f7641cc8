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
    m_bEditing = false;
    m_aSelection.clear();
    m_xCursor = x;
    m_xRow.set(x, orv::QUERY);
    m_xRowUpdate.set(x, orv::QUERY);
    m_xCursorUpdate.set(x, orv::QUERY);
    m_xCursorProps.set(x, orv::QUERY);
    mpPageReader = dynamic_cast<connectivity::IRowPageReader*>(x.get());
    RowSetChanged();
}

void DbGridControl::implRowSetChanged()
{
    m_bEditing = false;
    m_aSelection.clear();
    m_nCurrentRow = -1;
    m_nTopRow = 0;
    m_nCountedRows = 0;
    m_bCountFinal = false;
    m_nPageTop = -1;
    m_aPage.clear();
    if (m_xCursor.is() && m_xRow.is())
    {
        if (m_xCursor->first())
            m_nCurrentRow = 0;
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
    if (!m_xCursorUpdate.is() || !IsInsertRow(0))
        return false;
    m_xCursorUpdate->moveToInsertRow();
    m_nCurrentRow = 0;
    return true;
}

void DbGridControl::InsertColumn(const DbGridColumn& rColumn)
{
    m_aColumns.push_back(rColumn);
    m_nPageTop = -1;
    Invalidate();
}

void DbGridControl::SetDataRowHeight(long nPixels)
{
    m_nRowHeight = std::max(1L, nPixels);
    m_nPageTop = -1; // a page holds another number of rows now
    Invalidate();
}

void DbGridControl::SetDataFont(const std::optional<Font>& rFont)
{
    m_oDataFont = rFont;
    Invalidate();
}

long DbGridControl::GetStandardRowHeight() const
{
    // A line of text and a margin of two pixels above and below it.
    if (!m_oDataFont)
        return ROW_HEIGHT;
    return std::max(ROW_HEIGHT, GetFontMetric(*m_oDataFont).GetLineHeight() + 4);
}

void DbGridControl::RemoveColumns()
{
    DeactivateCell(false);
    m_aColumns.clear();
    m_nCurColumn = 0;
    m_nPageTop = -1;
    Invalidate();
}

sal_uInt16 DbGridControl::SetOptions(sal_uInt16 nOptions)
{
    if (m_bEditing && nOptions != m_nOptions)
        DeactivateCell(false);
    m_nOptions = nOptions & (DBGRID_INSERT | DBGRID_UPDATE | DBGRID_DELETE);
    // A grid over no rows that now inserts stands on its insert row, as it would have when the
    // rows were set: typing goes there at once.
    reported(
        [this]
        {
            if (m_nCurrentRow < 0 && enterEmptyInsertRow())
                onRowChange();
            return true;
        });
    Invalidate();
    return m_nOptions;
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
    if (m_xCursorProps.is())
    {
        try
        {
            m_xCursorProps->getPropertyValue(cursorPropertyName(eFlag)) >>= b;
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
    sal_Int32 n = m_nCountedRows;
    if (m_xCursorProps.is())
    {
        try
        {
            static const OUString s_aRowCount(u"RowCount");
            m_xCursorProps->getPropertyValue(s_aRowCount) >>= n;
        }
        catch (const beans::UnknownPropertyException&)
        {
            cppo::logDroppedException();
            n = m_nCountedRows;
        }
    }
    return n;
}

bool DbGridControl::cursorCountFinal() const
{
    if (!m_xCursorProps.is())
        return m_bCountFinal;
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
    if (!m_xCursor.is())
        return 0;
    if (mpPageReader)
    {
        const connectivity::IRowPageReader::State aState = mpPageReader->readState();
        return insertRowBy(aState, m_nOptions & DBGRID_INSERT, m_xCursorUpdate.is(),
                           aState.nRowCount)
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
        return insertRowBy(mpPageReader->readState(), m_nOptions & DBGRID_INSERT,
                           m_xCursorUpdate.is(), nRow);
    return ((m_nOptions & DBGRID_INSERT) || cursorBool(CursorFlag::IsNew)) &&
           m_xCursorUpdate.is() && cursorCountFinal() && nRow == cursorRowCount();
}

sal_Int32 DbGridControl::GetVisibleRows() const
{
    return std::max<sal_Int32>(1, (GetOutputSizePixel().Height() - HEADER_HEIGHT) / m_nRowHeight);
}

bool DbGridControl::moveCursorTo(sal_Int32 nRow)
{
    bool bInsertRow = false;
    bool bNew = false;
    if (mpPageReader)
    {
        // Both flags from one read.
        const connectivity::IRowPageReader::State aState = mpPageReader->readState();
        bInsertRow = insertRowBy(aState, m_nOptions & DBGRID_INSERT, m_xCursorUpdate.is(), nRow);
        bNew = aState.bNew;
    }
    else
    {
        bInsertRow = IsInsertRow(nRow);
        bNew = !bInsertRow && m_xCursorUpdate.is() && cursorBool(CursorFlag::IsNew);
    }
    if (bInsertRow)
    {
        m_xCursorUpdate->moveToInsertRow();
        return true;
    }
    if (m_xCursorUpdate.is() && bNew)
        m_xCursorUpdate->moveToCurrentRow();
    const bool bMoved = m_xCursor->absolute(nRow + 1);
    countMove(nRow, bMoved);
    return bMoved;
}

void DbGridControl::countMove(sal_Int32 nRow, bool bMoved)
{
    if (bMoved)
        m_nCountedRows = std::max(m_nCountedRows, nRow + 1);
    else if (nRow >= m_nCountedRows)
        m_bCountFinal = true;
}

void DbGridControl::ensureVisible(sal_Int32 nRow)
{
    const sal_Int32 nVisible = GetVisibleRows();
    if (nRow < m_nTopRow)
        m_nTopRow = nRow;
    else if (nRow >= m_nTopRow + nVisible)
        m_nTopRow = nRow - nVisible + 1;
}

// Leaving a row ends the cell edit and saves the row; either failing keeps the grid there.
bool DbGridControl::leaveRow()
{
    if (m_bEditing)
    {
        if (!CommitCurrentCell())
            return false;
        DeactivateCell(false);
    }
    return SaveRow();
}

bool DbGridControl::implMoveToPosition(sal_Int32 nRow)
{
    if (!m_xCursor.is() || nRow < 0)
        return false;
    if (nRow == m_nCurrentRow)
        return true;
    if (!leaveRow())
        return false;
    if (!moveCursorTo(nRow))
    {
        // Back to where the grid stands, whose row the failed move left.
        if (m_nCurrentRow >= 0)
            moveCursorTo(m_nCurrentRow);
        return false;
    }
    m_nCurrentRow = nRow;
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
    return m_nCurrentRow >= 0 && MoveToPosition(m_nCurrentRow + 1);
}

bool DbGridControl::MoveToPrev()
{
    return m_nCurrentRow > 0 && MoveToPosition(m_nCurrentRow - 1);
}

bool DbGridControl::implMoveToLast()
{
    if (!m_xCursor.is() || !leaveRow())
        return false;
    if (m_xCursorUpdate.is() && cursorBool(CursorFlag::IsNew))
        m_xCursorUpdate->moveToCurrentRow();
    if (!m_xCursor->last())
        return false;
    const sal_Int32 nRow = m_xCursor->getRow() - 1;
    m_nCountedRows = nRow + 1;
    m_bCountFinal = true;
    const bool bChanged = nRow != m_nCurrentRow;
    m_nCurrentRow = nRow;
    ensureVisible(nRow);
    if (bChanged)
        onRowChange();
    Invalidate();
    return true;
}

void DbGridControl::implCursorMoved()
{
    if (!m_xCursor.is() || m_xCursor->isBeforeFirst() || m_xCursor->isAfterLast())
        return;
    const sal_Int32 nRow = m_xCursor->getRow() - 1;
    m_nCountedRows = std::max(m_nCountedRows, nRow + 1);
    const bool bChanged = nRow != m_nCurrentRow;
    m_nCurrentRow = nRow;
    m_nPageTop = -1;
    ensureVisible(nRow);
    if (bChanged)
        onRowChange();
    Invalidate();
}

bool DbGridControl::implMoveToInsertRow()
{
    if (!m_xCursor.is() || !m_xCursorUpdate.is() || !leaveRow())
        return false;
    if (m_xCursorUpdate.is() && cursorBool(CursorFlag::IsNew))
        m_xCursorUpdate->moveToCurrentRow();
    sal_Int32 nRows = 0;
    if (m_xCursor->last())
        nRows = m_xCursor->getRow();
    m_nCountedRows = nRows;
    m_bCountFinal = true;
    m_xCursorUpdate->moveToInsertRow();
    m_nCurrentRow = nRows;
    ensureVisible(nRows);
    onRowChange();
    Invalidate();
    return true;
}

bool DbGridControl::MovePageDown()
{
    if (m_nCurrentRow < 0)
        return false;
    const sal_Int32 nVisible = GetVisibleRows();
    const sal_Int32 nTarget = m_nCurrentRow + nVisible;
    // The page scrolls with the cursor, so the current row keeps its place on the screen.
    const sal_Int32 nTop = m_nTopRow + nVisible;
    if (mpPageReader ? pastCount(mpPageReader->readState(), nTarget)
                     : cursorCountFinal() && nTarget >= cursorRowCount())
        return MoveToLast();
    if (!MoveToPosition(nTarget))
        return MoveToLast();
    m_nTopRow = std::max<sal_Int32>(0, std::min(nTop, nTarget));
    Invalidate();
    return true;
}

bool DbGridControl::MovePageUp()
{
    if (m_nCurrentRow <= 0)
        return false;
    const sal_Int32 nVisible = GetVisibleRows();
    const sal_Int32 nTop = std::max<sal_Int32>(0, m_nTopRow - nVisible);
    if (!MoveToPosition(std::max<sal_Int32>(0, m_nCurrentRow - nVisible)))
        return false;
    m_nTopRow = std::min(nTop, m_nCurrentRow);
    Invalidate();
    return true;
}

void DbGridControl::GoToColumn(sal_uInt16 nViewPos)
{
    if (nViewPos >= m_aColumns.size() || nViewPos == m_nCurColumn)
        return;
    if (m_bEditing)
    {
        if (!CommitCurrentCell())
            return;
        DeactivateCell(false);
    }
    m_nCurColumn = nViewPos;
    onColumnChange();
    Invalidate();
}

OUString DbGridControl::readCell(sal_uInt16 nViewPos) const
{
    if (nViewPos >= m_aColumns.size() || m_aColumns[nViewPos].FieldPos <= 0 || !m_xRow.is())
        return OUString();
    OUString aText = m_xRow->getString(m_aColumns[nViewPos].FieldPos);
    return m_xRow->wasNull() ? OUString() : aText;
}

// Reads the page's rows by moving the cursor over them and back; only while the current row
// holds nothing unsaved, which a move would drop.
void DbGridControl::readPage()
{
    if (m_nPageTop == m_nTopRow || !m_xCursor.is() || m_nCurrentRow < 0)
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
    aSpare.swap(m_aPage);
    const sal_Int32 nVisible = GetVisibleRows();
    m_aPage.reserve(size_t(std::max<sal_Int32>(nVisible, 0)));
    // One positioning, then steps forward: the cheapest way through a page for a cursor.
    for (sal_Int32 nRow = m_nTopRow; nRow < m_nTopRow + nVisible; ++nRow)
    {
        if (nRow == m_nTopRow ? !moveCursorTo(nRow) : !m_xCursor->next())
            break;
        m_nCountedRows = std::max(m_nCountedRows, nRow + 1);
        std::vector<OUString> aRow;
        if (!aSpare.empty())
        {
            aRow = std::move(aSpare.back());
            aSpare.pop_back();
            aRow.clear();
        }
        aRow.reserve(m_aColumns.size());
        for (sal_uInt16 i = 0; i < m_aColumns.size(); ++i)
            aRow.push_back(readCell(i));
        m_aPage.push_back(std::move(aRow));
    }
    moveCursorTo(m_nCurrentRow);
    m_nPageTop = m_nTopRow;
}

// The same moves and texts as the steps of readPage, made by the row set in one call: the page
// starts and the grid returns on rows that are not the insert row.
bool DbGridControl::readPageInOneCall()
{
    if (!mpPageReader)
        return false;
    const connectivity::IRowPageReader::State aState = mpPageReader->readState();
    const bool bInserts = m_nOptions & DBGRID_INSERT;
    if (insertRowBy(aState, bInserts, m_xCursorUpdate.is(), m_nTopRow) ||
        insertRowBy(aState, bInserts, m_xCursorUpdate.is(), m_nCurrentRow))
        return false;
    std::vector<sal_Int32> aColumns;
    aColumns.reserve(m_aColumns.size());
    for (const DbGridColumn& rColumn : m_aColumns)
        aColumns.push_back(m_xRow.is() ? std::max<sal_Int32>(rColumn.FieldPos, 0) : 0);
    bool bReturned = false;
    const sal_Int32 nRead = mpPageReader->readPage(m_nTopRow + 1, GetVisibleRows(), aColumns,
                                                   m_nCurrentRow + 1, bReturned, m_aPage);
    if (nRead < 0)
        return false;
    countMove(nRead == 0 ? m_nTopRow : m_nTopRow + nRead - 1, nRead > 0);
    countMove(m_nCurrentRow, bReturned);
    m_nPageTop = m_nTopRow;
    return true;
}

OUString DbGridControl::GetCellText(sal_Int32 nRow, sal_uInt16 nViewPos) const
{
    if (nRow == m_nCurrentRow)
        return m_bEditing && nViewPos == m_nCurColumn ? m_aEditText : readCell(nViewPos);
    const sal_Int32 nIndex = nRow - m_nPageTop;
    if (m_nPageTop < 0 || nIndex < 0 || nIndex >= sal_Int32(m_aPage.size()) ||
        nViewPos >= m_aPage[nIndex].size())
        return OUString();
    return m_aPage[nIndex][nViewPos];
}

// Whether the page read is what its nRows rows show: every row read, with every column, and the
// current row's texts (read afresh, or the one being edited) the same as when it was read.
bool DbGridControl::pageShownAsRead(size_t nRows) const
{
    if (m_nPageTop != m_nTopRow || m_aPage.size() != nRows)
        return false;
    for (const std::vector<OUString>& rRow : m_aPage)
        if (rRow.size() != m_aColumns.size())
            return false;
    const sal_Int32 nCurrent = m_nCurrentRow - m_nTopRow;
    if (nCurrent < 0 || size_t(nCurrent) >= nRows)
        return true;
    for (sal_uInt16 i = 0; i < m_aColumns.size(); ++i)
        if (GetCellText(m_nCurrentRow, i) != m_aPage[size_t(nCurrent)][i])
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
    const sal_Int32 nEnd = std::min(m_nTopRow + GetVisibleRows(), GetRowCount());
    const size_t nRows = size_t(std::max<sal_Int32>(nEnd - m_nTopRow, 0));
    if (pageShownAsRead(nRows))
        return m_aPage;
    // The last call's vectors take the texts: a page shown costs no allocation per row.
    maShownTexts.resize(nRows);
    for (size_t nIndex = 0; nIndex < maShownTexts.size(); ++nIndex)
    {
        const sal_Int32 nRow = m_nTopRow + sal_Int32(nIndex);
        std::vector<OUString>& rRow = maShownTexts[nIndex];
        // A row of the page read takes its texts as they are (what GetCellText gives of it).
        const sal_Int32 nPageIndex = nRow - m_nPageTop;
        if (nRow != m_nCurrentRow && m_nPageTop >= 0 && nPageIndex >= 0 &&
            nPageIndex < sal_Int32(m_aPage.size()) &&
            m_aPage[nPageIndex].size() == m_aColumns.size())
        {
            rRow = m_aPage[size_t(nPageIndex)];
            continue;
        }
        rRow.resize(m_aColumns.size());
        for (sal_uInt16 i = 0; i < m_aColumns.size(); ++i)
            rRow[i] = GetCellText(nRow, i);
    }
    return maShownTexts;
}

bool DbGridControl::ActivateCell()
{
    if (m_bEditing)
        return true;
    if (!m_xCursor.is() || !m_xRowUpdate.is() || m_nCurrentRow < 0 ||
        m_nCurColumn >= m_aColumns.size())
        return false;
    const DbGridColumn& rColumn = m_aColumns[m_nCurColumn];
    const bool bInsertRow = IsInsertRow(m_nCurrentRow);
    if (rColumn.ReadOnly || rColumn.FieldPos <= 0 ||
        !(m_nOptions & (bInsertRow ? DBGRID_INSERT : DBGRID_UPDATE)))
        return false;
    m_aEditText = readCell(m_nCurColumn);
    m_aEditSelection = Selection(m_aEditText.getLength());
    m_bEditing = true;
    CellEditStarted();
    Invalidate();
    return true;
}

void DbGridControl::SetEditText(const OUString& rText)
{
    if (m_bEditing)
    {
        m_aEditText = rText;
        m_aEditSelection = Selection(rText.getLength());
        Invalidate();
        CellModified();
    }
}

void DbGridControl::SetEditSelection(const Selection& rSelection)
{
    if (!m_bEditing)
        return;
    const long nLen = m_aEditText.getLength();
    m_aEditSelection =
        Selection(std::clamp(rSelection.Min(), 0L, nLen), std::clamp(rSelection.Max(), 0L, nLen));
    Invalidate();
}

OUString DbGridControl::GetSelectedEditText() const
{
    if (!m_bEditing)
        return OUString();
    Selection aSel(m_aEditSelection);
    aSel.Justify();
    return m_aEditText.copy(sal_Int32(aSel.Min()), sal_Int32(aSel.Len()));
}

void DbGridControl::ReplaceEditSelection(const OUString& rText)
{
    if (!m_bEditing)
        return;
    Selection aSel(m_aEditSelection);
    aSel.Justify();
    const sal_Int32 nFrom = sal_Int32(aSel.Min());
    m_aEditText =
        m_aEditText.copy(0, nFrom) + rText + m_aEditText.copy(nFrom + sal_Int32(aSel.Len()));
    m_aEditSelection = Selection(aSel.Min() + rText.getLength());
    Invalidate();
    // The row is being changed from the first key on: its owner offers to save or undo it,
    // and asks before the row is left or the grid closed.
    CellModified();
}

bool DbGridControl::CommitCurrentCell()
{
    if (!m_bEditing)
        return true;
    if (m_aEditText == readCell(m_nCurColumn))
        return true;
    const sal_Int32 nField = m_aColumns[m_nCurColumn].FieldPos;
    try
    {
        if (m_aEditText.isEmpty())
            m_xRowUpdate->updateNull(nField);
        else
            m_xRowUpdate->updateString(nField, m_aEditText);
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
    if (!m_bEditing)
        return;
    if (bUpdate && !CommitCurrentCell())
        return;
    m_bEditing = false;
    CellEditEnded();
    Invalidate();
}

bool DbGridControl::IsModified() const
{
    return m_xCursor.is() && cursorBool(CursorFlag::IsModified);
}

bool DbGridControl::SaveRow()
{
    if (m_bEditing && !CommitCurrentCell())
        return false;
    if (!IsModified() || !m_xCursorUpdate.is())
        return true;
    const bool bNew = cursorBool(CursorFlag::IsNew);
    try
    {
        if (bNew)
            m_xCursorUpdate->insertRow();
        else
            m_xCursorUpdate->updateRow();
    }
    catch (const qdbc::SQLException& e)
    {
        CursorFailed(e);
        return false;
    }
    m_nPageTop = -1;
    // The new row takes the insert row's place; a cursor that does not show it keeps its last.
    if (bNew && m_nCurrentRow >= 0 && !moveCursorTo(m_nCurrentRow) && m_xCursor->last())
        m_nCurrentRow = m_xCursor->getRow() - 1;
    Invalidate();
    return true;
}

void DbGridControl::implUndoRow()
{
    if (m_bEditing)
    {
        m_bEditing = false;
        CellEditEnded();
    }
    if (!m_xCursorUpdate.is())
        return;
    if (cursorBool(CursorFlag::IsNew))
        m_xCursorUpdate->moveToInsertRow();
    else
        m_xCursorUpdate->cancelRowUpdates();
    Invalidate();
}

void DbGridControl::SelectRow(sal_Int32 nRow, bool bSelect, bool bExpand)
{
    if (!bExpand)
        m_aSelection.clear();
    if (nRow >= 0 && nRow < GetRowCount() && !IsInsertRow(nRow))
    {
        if (bSelect)
            m_aSelection.insert(nRow);
        else
            m_aSelection.erase(nRow);
    }
    Select();
    Invalidate();
}

void DbGridControl::SelectAll()
{
    m_aSelection.clear();
    const sal_Int32 nRows = cursorRowCount();
    for (sal_Int32 nRow = 0; nRow < nRows; ++nRow)
        m_aSelection.insert(nRow);
    Select();
    Invalidate();
}

void DbGridControl::SetNoSelection()
{
    if (m_aSelection.empty())
        return;
    m_aSelection.clear();
    Select();
    Invalidate();
}

// The rows go from the last up, so the positions of those still to delete stay as selected.
bool DbGridControl::DeleteSelectedRows()
{
    if (m_aSelection.empty() || !m_xCursorUpdate.is())
        return false;
    if (!ConfirmDelete())
        return false;
    if (m_bEditing)
        DeactivateCell(false);
    UndoRow();
    bool bAll = true;
    const std::vector<sal_Int32> aRows(m_aSelection.rbegin(), m_aSelection.rend());
    m_aSelection.clear();
    for (sal_Int32 nRow : aRows)
    {
        try
        {
            if (!moveCursorTo(nRow))
                continue;
            m_xCursorUpdate->deleteRow();
            m_nCountedRows = std::max<sal_Int32>(0, m_nCountedRows - 1);
        }
        catch (const qdbc::SQLException& e)
        {
            CursorFailed(e);
            bAll = false;
            break;
        }
    }
    // The grid stands on the row that took the first deleted one's place.
    m_nPageTop = -1;
    const sal_Int32 nRows = cursorRowCount();
    sal_Int32 nRow = std::min(aRows.back(), nRows - 1);
    if (nRow < 0 && IsInsertRow(0))
        nRow = 0;
    m_nCurrentRow = -1;
    if (nRow >= 0 && moveCursorTo(nRow))
        m_nCurrentRow = nRow;
    if (m_nCurrentRow >= 0)
        ensureVisible(m_nCurrentRow);
    else
        m_nTopRow = 0;
    Select();
    onRowChange();
    Invalidate();
    return bAll;
}

void DbGridControl::implKeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    const sal_uInt16 nCode = rCode.GetCode();
    if (m_bEditing && nCode == KEY_BACKSPACE)
    {
        if (m_aEditSelection.IsEmpty() && m_aEditSelection.Min() > 0)
            --m_aEditSelection.Min();
        ReplaceEditSelection(OUString());
        return;
    }
    if (m_bEditing && rCode.IsShift() && !rCode.IsMod1() &&
        (nCode == KEY_HOME || nCode == KEY_END || nCode == KEY_LEFT || nCode == KEY_RIGHT))
    {
        const long nCaret = m_aEditSelection.Max();
        const long nTo = nCode == KEY_HOME   ? 0
                         : nCode == KEY_END  ? m_aEditText.getLength()
                         : nCode == KEY_LEFT ? nCaret - 1
                                             : nCaret + 1;
        SetEditSelection(Selection(m_aEditSelection.Min(), nTo));
        return;
    }
    if (rKEvt.IsSimpleCharInput())
    {
        // Typing starts editing the cell with the typed text in place of the old one.
        if (!m_bEditing)
        {
            if (!ActivateCell())
                return;
            m_aEditText = OUString();
            m_aEditSelection = Selection();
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
        else if (!m_aColumns.empty())
            GoToColumn(sal_uInt16(m_aColumns.size() - 1));
        return;
    case KEY_TAB:
    case KEY_RIGHT:
    case KEY_LEFT:
    {
        const bool bBack = nCode == KEY_LEFT || (nCode == KEY_TAB && rCode.IsShift());
        if (bBack && m_nCurColumn > 0)
            GoToColumn(m_nCurColumn - 1);
        else if (!bBack && m_nCurColumn + 1 < sal_Int32(m_aColumns.size()))
            GoToColumn(m_nCurColumn + 1);
        return;
    }
    case KEY_RETURN:
        if (m_bEditing)
            DeactivateCell(true);
        else
            SaveRow();
        return;
    case KEY_ESCAPE:
        if (m_bEditing)
        {
            m_bEditing = false;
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
    if (nRow != m_nCurrentRow && !MoveToPosition(nRow))
        return;
    if (!m_aSelection.empty())
        SetNoSelection();
    GoToColumn(nColumn);
    if (rMEvt.GetClicks() == 2)
        ActivateCell();
}

void DbGridControl::Resize()
{
    // A page holds another number of rows now; the one read before may be too short.
    m_nPageTop = -1;
    if (m_nCurrentRow >= 0)
        ensureVisible(m_nCurrentRow);
    Invalidate();
}

sal_Int32 DbGridControl::GetRowAtYPosPixel(long nY) const
{
    if (nY < HEADER_HEIGHT)
        return -1;
    return m_nTopRow + sal_Int32((nY - HEADER_HEIGHT) / m_nRowHeight);
}

bool DbGridControl::IsHandleAtXPosPixel(long nX) const
{
    return nX >= 0 && nX < HANDLE_WIDTH;
}

sal_uInt16 DbGridControl::GetColumnAtXPosPixel(long nX) const
{
    long nRight = HANDLE_WIDTH;
    for (size_t i = 0; i < m_aColumns.size(); ++i)
    {
        nRight += m_aColumns[i].Width;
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
        DrawRect(Rectangle(Point(0, HEADER_HEIGHT + long(i) * m_nRowHeight),
                           Size(HANDLE_WIDTH, m_nRowHeight)));
    long nX = HANDLE_WIDTH;
    for (const DbGridColumn& rColumn : m_aColumns)
    {
        const Rectangle aCell(Point(nX, 0), Size(rColumn.Width, HEADER_HEIGHT));
        DrawRect(aCell);
        DrawText(Rectangle(Point(nX + 3, 0), Size(rColumn.Width - 6, HEADER_HEIGHT)), rColumn.Label,
                 CELL_TEXT_STYLE);
        nX += rColumn.Width;
    }
    const Font aWindowFont = GetFont();
    if (m_oDataFont)
        SetFont(*m_oDataFont);
    for (size_t i = 0; i < rPage.size(); ++i)
    {
        const sal_Int32 nRow = m_nTopRow + sal_Int32(i);
        const long nY = HEADER_HEIGHT + long(i) * m_nRowHeight;
        nX = HANDLE_WIDTH;
        for (size_t nCol = 0; nCol < m_aColumns.size(); ++nCol)
        {
            const bool bCurrent = nRow == m_nCurrentRow && nCol == m_nCurColumn;
            SetFillColor(Color(IsRowSelected(nRow) ? COL_LIGHTBLUE
                               : bCurrent          ? COL_YELLOW
                                                   : COL_WHITE));
            DrawRect(Rectangle(Point(nX, nY), Size(m_aColumns[nCol].Width, m_nRowHeight)));
            DrawText(Rectangle(Point(nX + 3, nY), Size(m_aColumns[nCol].Width - 6, m_nRowHeight)),
                     rPage[i][nCol], CELL_TEXT_STYLE);
            nX += m_aColumns[nCol].Width;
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
