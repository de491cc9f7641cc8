// The table controller: the selected cells of the one table a drawing view has marked, and the
// table commands run on them as undo steps, with their states.
#pragma once

#include <shapekit/svdotable.hxx>

#include <basetools/weakbase.hxx>

#include <vector>

class QdrView;
class QfxItemSet;
class QfxRequest;

namespace qdr::table
{
/** The commands the table controller serves. */
enum TableSlot : sal_uInt16
{
    SID_TABLE_BORDER_STYLE = 10187,
    SID_TABLE_LINE_STYLE = 10200,
    SID_TABLE_FRAME_LINE_COLOR = 10201,
    SID_TABLE_MERGE_CELLS = 11070,
    SID_TABLE_SPLIT_CELL = 11071,
    SID_TABLE_OPTIMIZE = 11072,
    SID_TABLE_VERT_BOTTOM = 11073,
    SID_TABLE_VERT_CENTER = 11074,
    SID_TABLE_VERT_TOP = 11075,
    SID_TABLE_INSERT_ROWS = 11076,
    SID_TABLE_INSERT_COLUMNS = 11077,
    SID_TABLE_DELETE_ROWS = 11078,
    SID_TABLE_DELETE_COLUMNS = 11079,
    SID_TABLE_SELECT_ALL = 11080,
    SID_TABLE_SELECT_COLUMN = 11081,
    SID_TABLE_SELECT_ROW = 11082,
    SID_TABLE_DIALOG = 11083,
    SID_TABLE_SORT = 11084,
    SID_TABLE_AUTOSUM = 11085,
    SID_TABLE_DISTRIBUTE_COLUMNS = 11086,
    SID_TABLE_DISTRIBUTE_ROWS = 11087,
    SID_TABLE_DELETE = 13031,
    SID_TABLE_TOOLBOX = 27442
};

/** The arguments of the border command (QvxBoxItem each): the lines of the selection's outer
    edges, and those between its cells (the top line for the edges between rows, the left line
    for those between columns). A side without a line takes the line away. */
enum TableBorderArgument : sal_uInt16
{
    SID_TABLE_BORDER_INNER = 10023,
    SID_TABLE_BORDER_OUTER = 10024
};

/** The arguments of the split command: into how many cells each selected one is split
    (QfxUInt16Item), whether by new rows (QfxBoolItem, true) or columns, and whether the parts
    share the cell's size (QfxBoolItem, true) or each takes the whole of it. */
enum TableSplitArgument : sal_uInt16
{
    SID_TABLE_SPLIT_AMOUNT = 11089,
    SID_TABLE_SPLIT_HORIZONTAL = 11090,
    SID_TABLE_SPLIT_PROPORTIONAL = 11091
};

/** The line a border command without arguments draws, until the line commands change it. */
inline constexpr QvxBorderLine TABLE_DEFAULT_BORDER_LINE{Color(COL_BLACK), 26, 0, 0};

class TableController
{
public:
    /** The table's active cell selected. */
    TableController(QdrView& rView, QdrTableObj& rTable);

    /** The table, or null once it is gone. */
    QdrTableObj* GetTable() const { return static_cast<QdrTableObj*>(mxTable.get()); }
    /** The selected cells, grown to whole merged cells; while the view edits a cell's text,
        that cell. */
    CellRange GetSelection() const;
    /** Whether the view edits the text of one of the table's cells. */
    bool IsEditingText() const;
    /** Selects the cell (which becomes the table's active one), or the block from the first
        selected cell to it. */
    void SelectCell(sal_Int32 nColumn, sal_Int32 nRow, bool bExtend);
    /** Whether cells were chosen (SelectCell and the selecting commands) rather than the
        table only marked. */
    bool HasSelectedCells() const { return mbCellsSelected; }
    /** Selects the cell under the point (logical units); false outside the table. */
    bool SelectCellAt(const Point& rPnt, bool bExtend);

    /** Runs a table command on the selection (a cell's text being edited is written back
        first); each change of the table is one undo step.
        Borders: without arguments every edge of the selected cells gets the current line;
        with them, as TableBorderArgument says. The line style (QfxUInt16Item, the line's
        width in 1/100 mm) and line colour (QvxColorItem) commands change the lines the
        selected cells have and the current line. Optimize gives the selected rows (all rows
        while one cell is selected) the heights their texts need; distribute shares the
        selected rows' (columns') room equally. Split, sort and sums as executeSplit,
        executeSort and executeSum say; the dialog as executeDialog. */
    void Execute(const QfxRequest& rReq);
    /** Disables what cannot run on the selection (sorting merged cells or a single row, sums
        without a number) and gives the alignment commands' checks,
        the selection's outer border lines (QvxBoxItem), and the width and colour of its first
        line (of the current line when it has none). */
    void GetState(QfxItemSet& rSet) const;
    const QvxBorderLine& GetCurrentLine() const { return maLine; }

private:
    void executeBorders(const QfxRequest& rReq, const CellRange& r);
    /** Split: with an amount, as QdrTableObj::SplitCells with the arguments (a missing flag is
        false); without, merged cells fall back into single cells, else the cells halve into
        two rows sharing their height. */
    void executeSplit(const QfxRequest& rReq, const CellRange& r);
    /** Sort: the selected rows (every row while one cell is selected) in the selected columns
        (every column then) by the texts of the first of them (of the cell's own then), ascending;
       numbers come before texts and compare as numbers, texts without regard to case; equal rows
       keep their order. */
    void executeSort(const CellRange& r);
    /** Sums: each selected column's numbers go into its cell below the selection; when the
        selection reaches the last row, a row is added for them. */
    void executeSum(const CellRange& r, const std::vector<long>& rHeights);
    /** The table dialog: the lines around and between the selected cells, their width and
        colour, and where the cells' texts stand; OK gives the changed ones to the cells as one
        undo step. A changed width or colour goes to the lines the cells have. */
    void executeDialog(const CellRange& r);
    /** Whether every outer (inner) edge of the selected cells has a line; false without one. */
    bool hasEveryEdge(const CellRange& r, bool bOuter) const;
    /** The selected cells' texts at the top, centre or bottom, as the slot says. */
    void executeVertAdjust(sal_uInt16 nSlot, const CellRange& r);
    void executeLine(sal_uInt16 nSlot, const QfxPoolItem& rArg, const CellRange& r);
    void executeRowsAndColumns(sal_uInt16 nSlot, const CellRange& r);
    /** The first line a side of a selected cell has. */
    std::optional<QvxBorderLine> firstLine(const CellRange& r) const;

    /** Runs the edit as an undo step named by the comment; nothing when it changes nothing. */
    template <class Edit> void change(const char16_t* pComment, Edit aEdit);

    QdrView& mrView;
    tools::WeakReference<QdrObject> mxTable;
    sal_Int32 mnAnchorColumn = 0;
    sal_Int32 mnAnchorRow = 0;
    sal_Int32 mnCursorColumn = 0;
    sal_Int32 mnCursorRow = 0;
    QvxBorderLine maLine = TABLE_DEFAULT_BORDER_LINE;
    bool mbCellsSelected = false;
};
} // namespace qdr::table
