// The table controller: cell selection, the table commands as undo steps and their states.
#include <shapekit/tablecontroller.hxx>

#include <shapekit/svdmodel.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/svdview.hxx>

#include <appframe/request.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <algorithm>
#include <memory>

namespace qdr::table
{
namespace
{
/** The table before and after one command: undo and redo put the whole content back. */
class TableEditUndo : public QdrUndoObj
{
public:
    TableEditUndo(QdrTableObj& rTable, std::unique_ptr<QdrTableObj> pBefore)
        : QdrUndoObj(rTable), mpBefore(std::move(pBefore)),
          mpAfter(static_cast<QdrTableObj*>(rTable.Clone()))
    {
    }
    void Undo() override { restore(*mpBefore); }
    void Redo() override { restore(*mpAfter); }

private:
    void restore(const QdrTableObj& rState)
    {
        if (auto* pTable = static_cast<QdrTableObj*>(mxObj.get()))
        {
            pTable->TakeContentFrom(rState);
            pTable->BroadcastObjectChange();
        }
    }
    std::unique_ptr<QdrTableObj> mpBefore, mpAfter;
};

// Commands the table model has nothing for: borders and line attributes of cells, column
// widths and row heights of their own, the table dialog, sorting and sums.
constexpr TableSlot NOT_BUILT[] = {SID_TABLE_BORDER_STYLE,     SID_TABLE_LINE_STYLE,
                                   SID_TABLE_FRAME_LINE_COLOR, SID_TABLE_OPTIMIZE,
                                   SID_TABLE_DIALOG,           SID_TABLE_SORT,
                                   SID_TABLE_AUTOSUM,          SID_TABLE_DISTRIBUTE_COLUMNS,
                                   SID_TABLE_DISTRIBUTE_ROWS,  SID_TABLE_TOOLBOX};

bool hasMergedCell(const QdrTableObj& rTable, const CellRange& r)
{
    for (sal_Int32 nRow = r.nFirstRow; nRow <= r.nLastRow; ++nRow)
        for (sal_Int32 nCol = r.nFirstColumn; nCol <= r.nLastColumn; ++nCol)
            if (rTable.GetColumnSpan(nCol, nRow) > 1 || rTable.GetRowSpan(nCol, nRow) > 1)
                return true;
    return false;
}
} // namespace

TableController::TableController(QdrView& rView, QdrTableObj& rTable)
    : mrView(rView), mxTable(&rTable)
{
}

CellRange TableController::GetSelection() const
{
    const QdrTableObj* pTable = GetTable();
    const CellRange aRange{mnAnchorColumn, mnAnchorRow, mnCursorColumn, mnCursorRow};
    return pTable ? pTable->ExpandToMerges(aRange) : aRange;
}

void TableController::SelectCell(sal_Int32 nColumn, sal_Int32 nRow, bool bExtend)
{
    const QdrTableObj* pTable = GetTable();
    if (!pTable)
        return;
    const CellRange aOld = GetSelection();
    mnCursorColumn = std::clamp<sal_Int32>(nColumn, 0, pTable->getColumnCount() - 1);
    mnCursorRow = std::clamp<sal_Int32>(nRow, 0, pTable->getRowCount() - 1);
    if (!bExtend)
    {
        mnAnchorColumn = mnCursorColumn;
        mnAnchorRow = mnCursorRow;
    }
    // the view shades the selected block
    if (!(GetSelection() == aOld))
        mrView.InvalidateAllWin();
}

bool TableController::SelectCellAt(const Point& rPnt, bool bExtend)
{
    sal_Int32 nColumn = 0, nRow = 0;
    const QdrTableObj* pTable = GetTable();
    if (!pTable || !pTable->GetCellAt(rPnt, nColumn, nRow))
        return false;
    SelectCell(nColumn, nRow, bExtend);
    return true;
}

template <class Edit> void TableController::change(const char16_t* pComment, Edit aEdit)
{
    QdrTableObj* pTable = GetTable();
    QdrModel* pModel = pTable ? pTable->GetModel() : nullptr;
    if (!pTable)
        return;
    std::unique_ptr<QdrTableObj> pBefore(static_cast<QdrTableObj*>(pTable->Clone()));
    if (!aEdit(*pTable))
        return;
    // The selection stays inside the table that is left.
    SelectCell(mnAnchorColumn, mnAnchorRow, false);
    pTable->BroadcastObjectChange();
    if (pModel && pModel->IsUndoEnabled())
    {
        pModel->BegUndo(rtl::OUString(pComment));
        pModel->AddUndo(new TableEditUndo(*pTable, std::move(pBefore)));
        pModel->EndUndo();
    }
    mrView.AdjustMarkHdl();
}

void TableController::Execute(const QfxRequest& rReq)
{
    QdrTableObj* pTable = GetTable();
    if (!pTable)
        return;
    const CellRange r = GetSelection();
    const sal_Int32 nRows = r.nLastRow - r.nFirstRow + 1;
    const sal_Int32 nColumns = r.nLastColumn - r.nFirstColumn + 1;
    // A new row is as high as the others were: the frame grows by one share.
    const auto resize = [](QdrTableObj& rT, sal_Int32 nOldRows)
    {
        Rectangle aRect = rT.GetLogicRect();
        aRect.Bottom() = aRect.Top() + aRect.GetHeight() * rT.getRowCount() / nOldRows - 1;
        rT.NbcSetLogicRect(aRect);
    };
    switch (rReq.GetSlot())
    {
    case SID_TABLE_INSERT_ROWS:
        change(u"Insert row",
               [&](QdrTableObj& rT)
               {
                   const sal_Int32 nOld = rT.getRowCount();
                   if (!rT.InsertRows(r.nLastRow + 1, 1))
                       return false;
                   resize(rT, nOld);
                   mnAnchorRow = mnCursorRow = r.nLastRow + 1;
                   mnAnchorColumn = mnCursorColumn = r.nFirstColumn;
                   return true;
               });
        break;
    case SID_TABLE_INSERT_COLUMNS:
        change(u"Insert column",
               [&](QdrTableObj& rT)
               {
                   if (!rT.InsertColumns(r.nLastColumn + 1, 1))
                       return false;
                   mnAnchorColumn = mnCursorColumn = r.nLastColumn + 1;
                   mnAnchorRow = mnCursorRow = r.nFirstRow;
                   return true;
               });
        break;
    case SID_TABLE_DELETE_ROWS:
        change(u"Delete row",
               [&](QdrTableObj& rT)
               {
                   const sal_Int32 nOld = rT.getRowCount();
                   if (!rT.DeleteRows(r.nFirstRow, nRows))
                       return false;
                   resize(rT, nOld);
                   mnAnchorRow = mnCursorRow = std::min(r.nFirstRow, rT.getRowCount() - 1);
                   return true;
               });
        break;
    case SID_TABLE_DELETE_COLUMNS:
        change(u"Delete column",
               [&](QdrTableObj& rT)
               {
                   if (!rT.DeleteColumns(r.nFirstColumn, nColumns))
                       return false;
                   mnAnchorColumn = mnCursorColumn =
                       std::min(r.nFirstColumn, rT.getColumnCount() - 1);
                   return true;
               });
        break;
    case SID_TABLE_MERGE_CELLS:
        change(u"Merge cells",
               [&](QdrTableObj& rT)
               {
                   if (!rT.MergeCells(r))
                       return false;
                   mnAnchorColumn = mnCursorColumn = r.nFirstColumn;
                   mnAnchorRow = mnCursorRow = r.nFirstRow;
                   return true;
               });
        break;
    case SID_TABLE_SPLIT_CELL:
        change(u"Split cells", [&](QdrTableObj& rT) { return rT.SplitMergedCells(r); });
        break;
    case SID_TABLE_VERT_TOP:
    case SID_TABLE_VERT_CENTER:
    case SID_TABLE_VERT_BOTTOM:
    {
        const CellVertAdjust eAdjust = rReq.GetSlot() == SID_TABLE_VERT_TOP ? CellVertAdjust::Top
                                       : rReq.GetSlot() == SID_TABLE_VERT_CENTER
                                           ? CellVertAdjust::Center
                                           : CellVertAdjust::Bottom;
        change(u"Cell alignment",
               [&](QdrTableObj& rT)
               {
                   bool bChanged = false;
                   for (sal_Int32 nRow = r.nFirstRow; nRow <= r.nLastRow; ++nRow)
                       for (sal_Int32 nCol = r.nFirstColumn; nCol <= r.nLastColumn; ++nCol)
                           if (!rT.IsCellCovered(nCol, nRow) &&
                               rT.GetCellVertAdjust(nCol, nRow) != eAdjust)
                           {
                               rT.SetCellVertAdjust(nCol, nRow, eAdjust);
                               bChanged = true;
                           }
                   return bChanged;
               });
        break;
    }
    case SID_TABLE_SELECT_ALL:
        SelectCell(0, 0, false);
        SelectCell(pTable->getColumnCount() - 1, pTable->getRowCount() - 1, true);
        break;
    case SID_TABLE_SELECT_COLUMN:
        SelectCell(r.nFirstColumn, 0, false);
        SelectCell(r.nLastColumn, pTable->getRowCount() - 1, true);
        break;
    case SID_TABLE_SELECT_ROW:
        SelectCell(0, r.nFirstRow, false);
        SelectCell(pTable->getColumnCount() - 1, r.nLastRow, true);
        break;
    case SID_TABLE_DELETE:
        // the view deletes the marked table as its own undo step; this controller then ends
        mrView.DeleteMarked();
        break;
    default:
        break;
    }
}

void TableController::GetState(QfxItemSet& rSet) const
{
    const QdrTableObj* pTable = GetTable();
    for (TableSlot eSlot : NOT_BUILT)
        rSet.DisableItem(eSlot);
    if (!pTable)
    {
        for (sal_uInt16 nSlot = SID_TABLE_MERGE_CELLS; nSlot <= SID_TABLE_DISTRIBUTE_ROWS; ++nSlot)
            rSet.DisableItem(nSlot);
        rSet.DisableItem(SID_TABLE_DELETE);
        return;
    }
    const CellRange r = GetSelection();
    if (pTable->GetColumnSpan(r.nFirstColumn, r.nFirstRow) == r.nLastColumn - r.nFirstColumn + 1 &&
        pTable->GetRowSpan(r.nFirstColumn, r.nFirstRow) == r.nLastRow - r.nFirstRow + 1)
        rSet.DisableItem(SID_TABLE_MERGE_CELLS);
    if (!hasMergedCell(*pTable, r))
        rSet.DisableItem(SID_TABLE_SPLIT_CELL);
    if (pTable->getRowCount() >= TABLE_MAX_EXTENT)
        rSet.DisableItem(SID_TABLE_INSERT_ROWS);
    if (pTable->getColumnCount() >= TABLE_MAX_EXTENT)
        rSet.DisableItem(SID_TABLE_INSERT_COLUMNS);
    // a table keeps at least one row and one column
    if (r.nFirstRow == 0 && r.nLastRow == pTable->getRowCount() - 1)
        rSet.DisableItem(SID_TABLE_DELETE_ROWS);
    if (r.nFirstColumn == 0 && r.nLastColumn == pTable->getColumnCount() - 1)
        rSet.DisableItem(SID_TABLE_DELETE_COLUMNS);
    const CellVertAdjust eAdjust = pTable->GetCellVertAdjust(r.nFirstColumn, r.nFirstRow);
    rSet.Put(QfxBoolItem(SID_TABLE_VERT_TOP, eAdjust == CellVertAdjust::Top));
    rSet.Put(QfxBoolItem(SID_TABLE_VERT_CENTER, eAdjust == CellVertAdjust::Center));
    rSet.Put(QfxBoolItem(SID_TABLE_VERT_BOTTOM, eAdjust == CellVertAdjust::Bottom));
}
} // namespace qdr::table
