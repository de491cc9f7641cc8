// The form grid: the rows of a cursor (a row set) shown in columns, a page at a time. The grid
// reads only the rows of the page it shows and the row it stands on, so a table of any size
// costs the rows seen. It moves the cursor with the keyboard or by call, edits the current cell
// as text, saves a changed row before it leaves it, keeps an insert row after the last one
// while inserting is allowed, and deletes the selected rows.

#pragma once

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <guikit/ctrl.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace connectivity
{
class IRowPageReader;
}

/** A column of the grid: its header text and the cursor column (1-based) it shows; 0 for a
    column bound to nothing. */
struct DbGridColumn
{
    rtl::OUString Label;
    sal_Int32 FieldPos = 0;
    long Width = 100;
    bool ReadOnly = false;
};

/** What the grid lets the user do. */
enum DbGridOption : sal_uInt16
{
    DBGRID_READONLY = 0,
    DBGRID_INSERT = 1,
    DBGRID_UPDATE = 2,
    DBGRID_DELETE = 4
};

class DbGridControl : public Control
{
public:
    static constexpr long ROW_HEIGHT = 18;
    static constexpr long HEADER_HEIGHT = 20;
    /** The handle column left of the columns, from which rows are dragged. */
    static constexpr long HANDLE_WIDTH = 16;
    /** The cursor's flags the grid reads. */
    enum class CursorFlag
    {
        IsNew,
        IsModified,
        IsRowCountFinal
    };

    explicit DbGridControl(Window* pParent, WinBits nStyle = 0);
    ~DbGridControl() override;

    /** The cursor the grid shows: a scrolling result set with XRow, and XRowUpdate and
        XResultSetUpdate for editing; its property set tells "IsNew", "IsModified",
        "RowCount" and "IsRowCountFinal" (a cursor without one counts the rows itself). The
        grid goes to the first row. An empty reference detaches it. */
    void setDataSource(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet>& x);
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet> getDataSource() const
    {
        return mxCursor;
    }
    /** The cursor's rows changed under the grid (executed again): back to its first row. */
    void RowSetChanged();

    void InsertColumn(const DbGridColumn& rColumn);
    void RemoveColumns();
    sal_uInt16 GetColumnCount() const { return sal_uInt16(maColumns.size()); }
    /** The height of a data row in pixels (ROW_HEIGHT until set); at least 1. */
    void SetDataRowHeight(long nPixels);
    long GetDataRowHeight() const { return mnRowHeight; }
    /** The font of the cells' text; none: the window's. The header keeps the window's font. */
    void SetDataFont(const std::optional<Font>& rFont);
    const std::optional<Font>& GetDataFont() const { return moDataFont; }
    /** The row height that shows a line of the cells' text: ROW_HEIGHT, or more for a taller
        font. */
    long GetStandardRowHeight() const;
    const DbGridColumn& GetColumn(sal_uInt16 nPos) const { return maColumns[nPos]; }

    sal_uInt16 SetOptions(sal_uInt16 nOptions);
    sal_uInt16 GetOptions() const { return mnOptions; }
    bool IsReadOnly() const { return mnOptions == DBGRID_READONLY; }

    // Rows are counted from 0; the insert row, while there is one, follows the last row.
    /** The rows known so far (the cursor's count), and the insert row when there is one. */
    sal_Int32 GetRowCount() const;
    sal_Int32 GetCurrentPos() const { return mnCurrentRow; }
    bool IsInsertRow(sal_Int32 nRow) const;
    sal_uInt16 GetCurColumn() const { return mnCurColumn; }
    sal_Int32 GetTopRow() const { return mnTopRow; }
    /** The number of rows a page shows in the current size; at least 1. */
    sal_Int32 GetVisibleRows() const;

    /** Saves the current row first when it was changed; a save that fails keeps the grid on
        the row (the failure went to CursorFailed) and the move does not happen. */
    bool MoveToPosition(sal_Int32 nRow);
    bool MoveToFirst();
    bool MoveToNext();
    bool MoveToPrev();
    bool MoveToLast();
    bool MovePageDown();
    bool MovePageUp();
    /** The cursor was moved from outside (a search): the grid follows it. */
    void CursorMoved();
    /** To the insert row after the last row, which the cursor is read to the end for. */
    bool MoveToInsertRow();
    void GoToColumn(sal_uInt16 nViewPos);

    /** The row (from 0) shown at the height, -1 on the header row; rows below the last
        shown are counted on as if there were rows. */
    sal_Int32 GetRowAtYPosPixel(long nY) const;
    /** The column shown at the x position; NO_COLUMN right of the last. */
    static constexpr sal_uInt16 NO_COLUMN = 0xFFFF;
    sal_uInt16 GetColumnAtXPosPixel(long nX) const;
    /** Whether the x position lies in the handle column (where GetColumnAtXPosPixel gives
        NO_COLUMN). */
    bool IsHandleAtXPosPixel(long nX) const;

    /** The text of a cell of the page shown or of the current row; empty elsewhere. */
    rtl::OUString GetCellText(sal_Int32 nRow, sal_uInt16 nViewPos) const;
    /** The rows of the page shown, as texts by column; held until the grid reads its rows
        again (this call, a click) or is given other rows. */
    const std::vector<std::vector<rtl::OUString>>& GetPageTexts() const;

    // Editing the current cell as text.
    bool IsEditing() const { return mbEditing; }
    /** Starts editing the current cell with its text; false where editing is not allowed. */
    bool ActivateCell();
    const rtl::OUString& GetEditText() const { return maEditText; }
    void SetEditText(const rtl::OUString& rText);
    /** The part of the edited text selected, Max at the caret; typing, Backspace and
        ReplaceEditSelection replace it. Shift with Home, End, Left or Right extends it while
        editing. Empty at the end of the text whenever the text is set. */
    const Selection& GetEditSelection() const { return maEditSelection; }
    void SetEditSelection(const Selection& rSelection);
    rtl::OUString GetSelectedEditText() const;
    /** Puts the text in place of the selected part, the caret behind it. */
    void ReplaceEditSelection(const rtl::OUString& rText);
    /** Hands the edited text to the cursor's row (held there until the row is saved). An
        update the cursor refuses keeps the cell in editing and returns false. */
    bool CommitCurrentCell();
    /** Ends editing; bUpdate commits first. */
    void DeactivateCell(bool bUpdate = true);

    /** The current row was changed by editing and not yet saved. */
    bool IsModified() const;
    /** Saves the current row (insert or update); false and CursorFailed when the cursor
        refuses, the changes stay. True when there was nothing to save. */
    bool SaveRow();
    /** Drops the changes of the current row. */
    void UndoRow();

    // Selection of whole rows.
    void SelectRow(sal_Int32 nRow, bool bSelect = true, bool bExpand = true);
    void SelectAll();
    void SetNoSelection();
    sal_Int32 GetSelectRowCount() const { return sal_Int32(maSelection.size()); }
    bool IsRowSelected(sal_Int32 nRow) const { return maSelection.count(nRow) != 0; }
    /** Deletes the selected rows after ConfirmDelete agreed (whatever the options: the
        caller decides); false when it did not or the
        cursor refused (its error went to CursorFailed, the rows before it are deleted). */
    bool DeleteSelectedRows();

    void KeyInput(const KeyEvent& rKEvt) override;
    /** A left click on a cell makes it current and drops the row selection, a double click
        edits it; one on a row's
        handle selects that row alone, with Ctrl adds it to the selection or takes it out. */
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;
    void Resize() override;

protected:
    // Hooks, after the grid itself did the work.
    virtual void onRowChange() {}
    virtual void onColumnChange() {}
    /** The row selection changed. */
    virtual void Select() {}
    virtual void CellEditStarted() {}
    virtual void CellEditEnded() {}
    /** A cell's text went into the row. */
    virtual void CellModified() {}
    /** Asked before rows are deleted; true deletes them. */
    virtual bool ConfirmDelete() { return true; }
    /** The cursor refused a change, or failed to move or read; the grid keeps the edited
        values and its place. */
    virtual void CursorFailed(const com::tav::quor::qdbc::SQLException&) {}

private:
    bool reported(const std::function<bool()>& rCall);
    void implRowSetChanged();
    bool implMoveToPosition(sal_Int32 nRow);
    bool implMoveToLast();
    void implCursorMoved();
    bool implMoveToInsertRow();
    void implUndoRow();
    void implKeyInput(const KeyEvent& rKEvt);
    void implPaint();
    bool cursorBool(CursorFlag eFlag) const;
    sal_Int32 cursorRowCount() const;
    bool cursorCountFinal() const;
    bool moveCursorTo(sal_Int32 nRow);
    /** Puts the cursor on the insert row where it is the only row; false where it is not. */
    bool enterEmptyInsertRow();
    /** Counts the rows a move to nRow found (or the end it found). */
    void countMove(sal_Int32 nRow, bool bMoved);
    /** The page read in one call from a row set that offers it; false where it must be moved. */
    bool readPageInOneCall();
    void ensureVisible(sal_Int32 nRow);
    void readPage();
    bool pageShownAsRead(size_t nRows) const;
    rtl::OUString readCell(sal_uInt16 nViewPos) const;
    bool leaveRow();

    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet> mxCursor;
    std::optional<Font> moDataFont;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XRow> mxRow;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XRowUpdate> mxRowUpdate;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSetUpdate> mxCursorUpdate;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> mxCursorProps;
    // The cursor's page and flags read in one call, where it offers that; null otherwise.
    connectivity::IRowPageReader* mpPageReader = nullptr;
    std::vector<DbGridColumn> maColumns;
    sal_uInt16 mnOptions = DBGRID_READONLY;
    long mnRowHeight = ROW_HEIGHT;
    sal_Int32 mnCurrentRow = -1;
    sal_uInt16 mnCurColumn = 0;
    sal_Int32 mnTopRow = 0;
    sal_Int32 mnCountedRows = 0; // for a cursor that does not count
    bool mbCountFinal = false;
    bool mbEditing = false;
    rtl::OUString maEditText;
    Selection maEditSelection;
    std::set<sal_Int32> maSelection;
    // The texts of the page shown, read when the page moved; the current row reads afresh.
    sal_Int32 mnPageTop = -1;
    std::vector<std::vector<rtl::OUString>> maPage;
    // What GetPageTexts gave last.
    mutable std::vector<std::vector<rtl::OUString>> maShownTexts;
};
