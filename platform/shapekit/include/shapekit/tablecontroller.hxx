// The table controller: the selected cells of the one table a drawing view has marked, and the
// table commands run on them as undo steps, with their states.
#pragma once

#include <shapekit/svdotable.hxx>

#include <basetools/weakbase.hxx>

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

class TableController
{
public:
    /** The first cell selected. */
    TableController(QdrView& rView, QdrTableObj& rTable);

    /** The table, or null once it is gone. */
    QdrTableObj* GetTable() const { return static_cast<QdrTableObj*>(mxTable.get()); }
    /** The selected cells, grown to whole merged cells. */
    CellRange GetSelection() const;
    /** Selects the cell, or the block from the first selected cell to it. */
    void SelectCell(sal_Int32 nColumn, sal_Int32 nRow, bool bExtend);
    /** Selects the cell under the point (logical units); false outside the table. */
    bool SelectCellAt(const Point& rPnt, bool bExtend);

    /** Runs a table command on the selection; each change of the table is one undo step. */
    void Execute(const QfxRequest& rReq);
    /** Disables what cannot run on the selection and gives the alignment commands' checks. */
    void GetState(QfxItemSet& rSet) const;

private:
    /** Runs the edit as an undo step named by the comment; nothing when it changes nothing. */
    template <class Edit> void change(const char16_t* pComment, Edit aEdit);

    QdrView& mrView;
    tools::WeakReference<QdrObject> mxTable;
    sal_Int32 mnAnchorColumn = 0;
    sal_Int32 mnAnchorRow = 0;
    sal_Int32 mnCursorColumn = 0;
    sal_Int32 mnCursorRow = 0;
};
} // namespace qdr::table
