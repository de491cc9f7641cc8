// The table controller: cell selection, the table commands as undo steps and their states.
#include <shapekit/tablecontroller.hxx>

#include <shapekit/attrfielddlg.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/textitems.hxx>

#include <appframe/request.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <iomanip>
#include <locale>
#include <memory>
#include <optional>
#include <sstream>

namespace qdr::table
{
namespace
{
/** The table before and after one command: undo and redo put the whole content back. */
class TableEditUndo : public QdrUndoObj
{
public:
    // Build this after the edit is done: mpAfter is cloned from the table as it stands at this
    // moment, while pBefore has to be a clone taken before the edit. The undo object owns both
    // clones.
    TableEditUndo(QdrTableObj& rTable, std::unique_ptr<QdrTableObj> pBefore)
        : QdrUndoObj(rTable), mpBefore(std::move(pBefore)),
          mpAfter(static_cast<QdrTableObj*>(rTable.Clone()))
    {
    }
    void Undo() override { restore(*mpBefore); }
    void Redo() override { restore(*mpAfter); }

private:
    // Copies a snapshot into the live table. The snapshot is taken by const reference and stays
    // with the undo object, so undo and redo can alternate as often as needed. If mxObj yields no
    // object, nothing happens.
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

// The order counts for firstLine, which looks at the sides of a cell in this sequence and keeps
// the first line it meets.
constexpr QvxBoxLine SIDES[] = {BOX_LINE_TOP, BOX_LINE_BOTTOM, BOX_LINE_LEFT, BOX_LINE_RIGHT};

// The table dialog's rows; the vertical alignment is an entry of Top, Center, Bottom.
constexpr sal_uInt16 DLG_OUTER = SID_TABLE_BORDER_OUTER, DLG_INNER = SID_TABLE_BORDER_INNER,
                     DLG_WIDTH = SID_TABLE_LINE_STYLE, DLG_COLOUR = SID_TABLE_FRAME_LINE_COLOR,
                     DLG_VERT = SID_TABLE_VERT_TOP;
// The index into this array is the value of the dialog's choice row, so the order has to match the
// string "Top|Center|Bottom" in executeDialog. Center, for example, travels as 1.
constexpr CellVertAdjust VERT_ENTRIES[] = {CellVertAdjust::Top, CellVertAdjust::Center,
                                           CellVertAdjust::Bottom};

// The cells of the range that are no covered ones.
template <class F> void forEachCell(const QdrTableObj& rTable, const CellRange& r, F aDo)
{
    // Both bounds are inclusive and the walk goes row by row from the top left. A merged block is
    // therefore handled once, through the cell that holds its span, and callers have to take that
    // span into account.
    for (sal_Int32 nRow = r.nFirstRow; nRow <= r.nLastRow; ++nRow)
        for (sal_Int32 nCol = r.nFirstColumn; nCol <= r.nLastColumn; ++nCol)
            if (!rTable.IsCellCovered(nCol, nRow))
                aDo(nCol, nRow);
}

// A side of a cell lies on the range's outer edge when it reaches the range's bounds.
bool isOuter(const QdrTableObj& rTable, const CellRange& r, sal_Int32 nCol, sal_Int32 nRow,
             QvxBoxLine eSide)
{
    // Top and left compare the cell's own position; bottom and right add the span first, since the
    // covered cells are not visited on their own. With rows 1 to 3 selected, a cell in row 2 with
    // row span 2 ends at 2 + 2 - 1 = 3, so its bottom side is an outer one.
    switch (eSide)
    {
    case BOX_LINE_TOP:
        return nRow == r.nFirstRow;
    case BOX_LINE_BOTTOM:
        return nRow + rTable.GetRowSpan(nCol, nRow) - 1 == r.nLastRow;
    case BOX_LINE_LEFT:
        return nCol == r.nFirstColumn;
    case BOX_LINE_RIGHT:
        return nCol + rTable.GetColumnSpan(nCol, nRow) - 1 == r.nLastColumn;
    }
    return false;
}

// A new row below nAfter as high as the rows are on average: the others keep their heights.
bool insertRowBelow(QdrTableObj& rTable, sal_Int32 nAfter, const std::vector<long>& rHeights)
{
    // A refused insertion leaves the heights alone and is passed on, so that change drops the
    // whole command.
    if (!rTable.InsertRows(nAfter + 1, 1))
        return false;
    // rHeights has to hold the heights from before the insertion and at least one entry, as its
    // size is the divisor below.
    std::vector<long> aNew = rHeights;
    long nSum = 0;
    for (long n : rHeights)
        nSum += n;
    // Heights 400, 600, 800 with nAfter 1 give an average of 600 and the new list 400, 600, 600,
    // 800. The division rounds down, and the lower bound of 1 keeps the new row from getting no
    // height at all.
    aNew.insert(aNew.begin() + nAfter + 1, std::max(1L, nSum / long(rHeights.size())));
    rTable.SetRowHeights(aNew);
    return true;
}

// Joins the paragraphs with nothing between them and trims both ends. A cell without a text object
// gives an empty string, which sorting and number reading treat like any other text.
rtl::OUString cellText(const QdrTableObj& rTable, sal_Int32 nCol, sal_Int32 nRow)
{
    const OutlinerParaObject* pText = rTable.GetCellText(nCol, nRow);
    rtl::OUStringBuffer aText;
    for (sal_uInt16 i = 0; pText && i < pText->GetTextObject().GetParagraphCount(); ++i)
        aText.append(pText->GetTextObject().GetText(i));
    return aText.makeStringAndClear().trim();
}

// The cell's number: the whole text read as one, a comma standing for the decimal point.
std::optional<double> cellNumber(const QdrTableObj& rTable, sal_Int32 nCol, sal_Int32 nRow)
{
    std::string aText(
        rtl::OUStringToOString(cellText(rTable, nCol, nRow), RTL_TEXTENCODING_UTF8).getStr());
    // After this "1,5" reads as 1.5. A text with a thousands separator such as "1.234,5" becomes
    // "1.234.5"; reading stops at the second point and the cell counts as text.
    std::replace(aText.begin(), aText.end(), ',', '.');
    // Lets through just the characters a decimal number can have, so "12 kg", "nan" or a text with
    // inner blanks is turned away before the stream sees it.
    if (aText.empty() || aText.find_first_not_of("+-.0123456789eE") != std::string::npos)
        return std::nullopt;
    std::istringstream aIn(aText);
    // The classic locale fixes the point as decimal sign, whatever locale the program runs in.
    aIn.imbue(std::locale::classic());
    double f = 0;
    // The number has to use up the whole text: "1-2" reads as 1 with a rest and is refused, and a
    // lone "-" fails to read at all.
    if (!(aIn >> f) || aIn.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    return f;
}

// Sorting and sums work on the whole table while a single cell is selected.
CellRange sortRange(const QdrTableObj& rTable, const CellRange& r)
{
    // A merged cell that was expanded to its span covers several positions, so it counts as a
    // range of its own here and does not widen to the table.
    if (r.nFirstRow != r.nLastRow || r.nFirstColumn != r.nLastColumn)
        return r;
    return CellRange{0, 0, rTable.getColumnCount() - 1, rTable.getRowCount() - 1};
}

// Once a number is found, the || keeps further cells from being parsed, although the walk itself
// runs to the end.
bool hasNumber(const QdrTableObj& rTable, const CellRange& r)
{
    bool bFound = false;
    forEachCell(rTable, r,
                [&](sal_Int32 nCol, sal_Int32 nRow)
                { bFound = bFound || cellNumber(rTable, nCol, nRow).has_value(); });
    return bFound;
}

// Walks every position of the range, covered ones included, and stops at the first span greater
// than 1 in either direction.
bool hasMergedCell(const QdrTableObj& rTable, const CellRange& r)
{
    for (sal_Int32 nRow = r.nFirstRow; nRow <= r.nLastRow; ++nRow)
        for (sal_Int32 nCol = r.nFirstColumn; nCol <= r.nLastColumn; ++nCol)
            if (rTable.GetColumnSpan(nCol, nRow) > 1 || rTable.GetRowSpan(nCol, nRow) > 1)
                return true;
    return false;
}
} // namespace

// Anchor and cursor start on the same cell, so the first selection is that one cell, expanded to
// its merged block if it belongs to one.
TableController::TableController(QdrView& rView, QdrTableObj& rTable)
    : mrView(rView), mxTable(&rTable)
{
    // where a text edit of the table was, or cell 0, 0
    rTable.GetActiveCell(mnAnchorColumn, mnAnchorRow);
    mnCursorColumn = mnAnchorColumn;
    mnCursorRow = mnAnchorRow;
}

// Another object's text edit in the same view does not count; the edited object has to be this
// very table.
bool TableController::IsEditingText() const
{
    const QdrTableObj* pTable = GetTable();
    return pTable && mrView.GetTextEditObject() == pTable;
}

// While text is edited, the cell with the text cursor is the selection and the stored anchor and
// cursor are ignored. Otherwise the two stored corners span it. They are passed on as they are, so
// the anchor may lie below or to the right of the cursor. Without a table the range comes back
// unexpanded.
CellRange TableController::GetSelection() const
{
    const QdrTableObj* pTable = GetTable();
    if (IsEditingText())
    {
        sal_Int32 nColumn = 0, nRow = 0;
        pTable->GetActiveCell(nColumn, nRow);
        return pTable->ExpandToMerges(CellRange{nColumn, nRow, nColumn, nRow});
    }
    const CellRange aRange{mnAnchorColumn, mnAnchorRow, mnCursorColumn, mnCursorRow};
    return pTable ? pTable->ExpandToMerges(aRange) : aRange;
}

// Moves the cursor, and the anchor too unless bExtend is set. With the anchor at column 1, row 1,
// extending to column 3, row 2 selects columns 1 to 3 in rows 1 and 2; a later extension starts
// from the same anchor again.
void TableController::SelectCell(sal_Int32 nColumn, sal_Int32 nRow, bool bExtend)
{
    const QdrTableObj* pTable = GetTable();
    if (!pTable)
        return;
    // Has to be read before the members change, as it is compared with the new selection at the
    // end to decide about repainting.
    const CellRange aOld = GetSelection();
    const bool bWasSelected = mbCellsSelected;
    mbCellsSelected = true;
    // Positions outside the table are pulled to its nearest edge. Callers such as change rely on
    // this after rows or columns are gone. The clamp needs a table with at least one column and
    // one row.
    mnCursorColumn = std::clamp<sal_Int32>(nColumn, 0, pTable->getColumnCount() - 1);
    mnCursorRow = std::clamp<sal_Int32>(nRow, 0, pTable->getRowCount() - 1);
    if (!bExtend)
    {
        mnAnchorColumn = mnCursorColumn;
        mnAnchorRow = mnCursorRow;
        // typing into the table goes into the cell selected first
        GetTable()->SetActiveCell(mnAnchorColumn, mnAnchorRow);
    }
    // the view shades the selected block
    if (!(GetSelection() == aOld) || !bWasSelected)
        mrView.InvalidateAllWin();
}

// A point that hits no cell returns false and leaves the selection as it was.
bool TableController::SelectCellAt(const Point& rPnt, bool bExtend)
{
    sal_Int32 nColumn = 0, nRow = 0;
    const QdrTableObj* pTable = GetTable();
    if (!pTable || !pTable->GetCellAt(rPnt, nColumn, nRow))
        return false;
    SelectCell(nColumn, nRow, bExtend);
    return true;
}

// The frame for the commands that alter the table: take a copy, run aEdit, restore the selection,
// notify, record the undo step. aEdit returns whether it changed anything. It may return false
// only while the table is still untouched, because then neither a broadcast nor an undo step
// follows.
template <class Edit> void TableController::change(const char16_t* pComment, Edit aEdit)
{
    QdrTableObj* pTable = GetTable();
    QdrModel* pModel = pTable ? pTable->GetModel() : nullptr;
    if (!pTable)
        return;
    // The copy has to be taken before aEdit runs, as it is what undo puts back. It is thrown away
    // when the edit reports no change or the model records no undo.
    std::unique_ptr<QdrTableObj> pBefore(static_cast<QdrTableObj*>(pTable->Clone()));
    if (!aEdit(*pTable))
        return;
    // The selection stays, inside the table that is left.
    const sal_Int32 nCursorColumn = mnCursorColumn, nCursorRow = mnCursorRow;
    // The first call also moves the cursor onto the anchor, which is why the cursor was saved
    // above. The two calls clamp both corners to the new size and pick up positions that aEdit
    // wrote into the members.
    SelectCell(mnAnchorColumn, mnAnchorRow, false);
    SelectCell(nCursorColumn, nCursorRow, true);
    pTable->BroadcastObjectChange();
    if (pModel && pModel->IsUndoEnabled())
    {
        pModel->BegUndo(rtl::OUString(pComment));
        // The undo object clones the table for redo in its constructor, so it is created after the
        // edit.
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
    // the typed text is the cell's before the command runs (its own undo step)
    if (IsEditingText())
    {
        // The active cell is read while the edit still runs and selected once it has ended. The
        // command then works on the cell just typed into and not on an older anchor.
        sal_Int32 nColumn = 0, nRow = 0;
        pTable->GetActiveCell(nColumn, nRow);
        mrView.QdrEndTextEdit(true);
        SelectCell(nColumn, nRow, false);
    }
    // The range is fixed before the switch, and the edits below use it with the indices from
    // before their change.
    const CellRange r = GetSelection();
    const sal_Int32 nRows = r.nLastRow - r.nFirstRow + 1;
    const sal_Int32 nColumns = r.nLastColumn - r.nFirstColumn + 1;
    // The other rows keep their heights, a new row is as high as they are on average: the
    // frame grows or shrinks by the rows' heights.
    const std::vector<long> aHeights = pTable->GetRowHeights();
    switch (rReq.GetSlot())
    {
    case SID_TABLE_INSERT_ROWS:
        change(u"Insert row",
               [&](QdrTableObj& rT)
               {
                   if (!insertRowBelow(rT, r.nLastRow, aHeights))
                       return false;
                   // The edits place anchor and cursor themselves, and change then selects them.
                   // Here a selection ending in row 2 leads to the new row 3, in the first
                   // selected column.
                   mnAnchorRow = mnCursorRow = r.nLastRow + 1;
                   mnAnchorColumn = mnCursorColumn = r.nFirstColumn;
                   return true;
               });
        break;
    case SID_TABLE_INSERT_COLUMNS:
        change(u"Insert column",
               [&](QdrTableObj& rT)
               {
                   // Inserts to the right of the selection. Column widths are not set here, unlike
                   // the row heights for a new row.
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
                   if (!rT.DeleteRows(r.nFirstRow, nRows))
                       return false;
                   // Starts from the heights taken before the deletion and drops the entries of
                   // the deleted rows. Deleting rows 1 and 2 of four keeps the first and the last
                   // height.
                   std::vector<long> aNew = aHeights;
                   aNew.erase(aNew.begin() + r.nFirstRow, aNew.begin() + r.nFirstRow + nRows);
                   rT.SetRowHeights(aNew);
                   // The row that moved up into the gap gets selected. If the last rows went, it
                   // is the new last one: deleting rows 3 and 4 of five leaves three rows, and
                   // min(3, 2) selects row 2.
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
                   // Same rule as for rows: the column now at the old position, or the last one
                   // left. The selected rows stay.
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
                   // Selecting the top left cell is enough, since GetSelection expands it to the
                   // merged block.
                   mnAnchorColumn = mnCursorColumn = r.nFirstColumn;
                   mnAnchorRow = mnCursorRow = r.nFirstRow;
                   return true;
               });
        break;
    case SID_TABLE_SPLIT_CELL:
        executeSplit(rReq, r);
        break;
    case SID_TABLE_SORT:
        executeSort(r);
        break;
    case SID_TABLE_AUTOSUM:
        executeSum(r, aHeights);
        break;
    case SID_TABLE_VERT_TOP:
    case SID_TABLE_VERT_CENTER:
    case SID_TABLE_VERT_BOTTOM:
        executeVertAdjust(rReq.GetSlot(), r);
        break;
    case SID_TABLE_SELECT_ALL:
        // The first call sets the anchor, the second stretches the range from it; in the other
        // order the anchor would end up in the wrong corner. The column and row commands below
        // work the same way.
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
    case SID_TABLE_BORDER_STYLE:
        executeBorders(rReq, r);
        break;
    case SID_TABLE_LINE_STYLE:
    case SID_TABLE_FRAME_LINE_COLOR:
        if (const QfxPoolItem* pArg = rReq.GetArg(rReq.GetSlot()))
            executeLine(rReq.GetSlot(), *pArg, r);
        break;
    case SID_TABLE_OPTIMIZE:
    case SID_TABLE_DISTRIBUTE_ROWS:
    case SID_TABLE_DISTRIBUTE_COLUMNS:
        executeRowsAndColumns(rReq.GetSlot(), r);
        break;
    case SID_TABLE_DIALOG:
        executeDialog(r);
        break;
    default:
        break;
    }
}

// Cells that have the alignment already are skipped, so repeating the command on them leaves no
// undo step.
void TableController::executeVertAdjust(sal_uInt16 nSlot, const CellRange& r)
{
    const CellVertAdjust eAdjust = nSlot == SID_TABLE_VERT_TOP      ? CellVertAdjust::Top
                                   : nSlot == SID_TABLE_VERT_CENTER ? CellVertAdjust::Center
                                                                    : CellVertAdjust::Bottom;
    change(u"Cell alignment",
           [&](QdrTableObj& rT)
           {
               bool bChanged = false;
               forEachCell(rT, r,
                           [&](sal_Int32 nCol, sal_Int32 nRow)
                           {
                               if (rT.GetCellVertAdjust(nCol, nRow) != eAdjust)
                               {
                                   rT.SetCellVertAdjust(nCol, nRow, eAdjust);
                                   bChanged = true;
                               }
                           });
               return bChanged;
           });
}

void TableController::executeSplit(const QfxRequest& rReq, const CellRange& r)
{
    // A missing argument gives a null pointer. The amount decides how the others are read: without
    // it, they are ignored.
    const auto* pAmount = rReq.GetArg<QfxUInt16Item>(SID_TABLE_SPLIT_AMOUNT);
    const auto* pHorizontal = rReq.GetArg<QfxBoolItem>(SID_TABLE_SPLIT_HORIZONTAL);
    const auto* pProportional = rReq.GetArg<QfxBoolItem>(SID_TABLE_SPLIT_PROPORTIONAL);
    change(u"Split cells",
           [&](QdrTableObj& rT)
           {
               // without arguments merged cells fall back into theirs, plain ones halve
               if (!pAmount && rT.SplitMergedCells(r))
                   return true;
               // With an amount, a missing flag counts as false, so an amount of 3 alone asks for
               // a split into columns and not in proportion. Without an amount, plain cells are
               // split into 2 rows in proportion.
               const bool bRows = pAmount ? pHorizontal && pHorizontal->GetValue() : true;
               const bool bProportional =
                   pAmount ? pProportional && pProportional->GetValue() : true;
               return rT.SplitCells(r, pAmount ? sal_Int32(pAmount->GetValue()) : 2, bRows,
                                    bProportional);
           });
}

// Orders the rows of the range by one key column and then moves their cell contents. GetState
// disables the command under the same conditions that end it here.
void TableController::executeSort(const CellRange& rSelected)
{
    const QdrTableObj* pTable = GetTable();
    const CellRange r = sortRange(*pTable, rSelected);
    // A single row has nothing to sort, and a merged cell ties positions together that the
    // row-wise exchange of texts would pull apart.
    if (r.nFirstRow == r.nLastRow || hasMergedCell(*pTable, r))
        return;
    change(u"Sort",
           [&](QdrTableObj& rT)
           {
               struct Key
               {
                   std::optional<double> aNumber;
                   rtl::OUString aText;
               };
               std::vector<sal_Int32> aOrder;
               // Keys are read once per row up front, so the comparison need not parse cells
               // again. They are indexed from 0 while aOrder holds table rows, hence the
               // subtraction of r.nFirstRow below.
               std::vector<Key> aKeys;
               // a single cell sorts the table by its own column
               const sal_Int32 nKey = rSelected.nFirstColumn;
               for (sal_Int32 nRow = r.nFirstRow; nRow <= r.nLastRow; ++nRow)
               {
                   aOrder.push_back(nRow);
                   aKeys.push_back({cellNumber(rT, nKey, nRow), cellText(rT, nKey, nRow)});
               }
               // Numbers come first in rising order, then texts without regard to ASCII case: "b",
               // "10", "A", "9" become 9, 10, A, b. Empty cells count as text and so follow the
               // numbers. The sort is stable, so rows with equal keys keep their order.
               std::stable_sort(aOrder.begin(), aOrder.end(),
                                [&](sal_Int32 a, sal_Int32 b)
                                {
                                    const Key& rA = aKeys[a - r.nFirstRow];
                                    const Key& rB = aKeys[b - r.nFirstRow];
                                    if (rA.aNumber && rB.aNumber)
                                        return *rA.aNumber < *rB.aNumber;
                                    if (rA.aNumber || rB.aNumber)
                                        return rA.aNumber.has_value();
                                    return rA.aText.compareToIgnoreAsciiCase(rB.aText) < 0;
                                });
               // Rows already in order mean no change and no undo step.
               if (std::is_sorted(aOrder.begin(), aOrder.end()))
                   return false;
               // the texts move with their alignment; the lines stay where they are drawn
               struct Moved
               {
                   std::unique_ptr<OutlinerParaObject> pText;
                   CellVertAdjust eAdjust;
               };
               // All contents are copied before the first one is written back, since a target row
               // may still be the source for a later one. The copies lie row by row in the new
               // order, which is how the iterator below reads them.
               std::vector<Moved> aCells;
               for (sal_Int32 nRow : aOrder)
                   for (sal_Int32 nCol = r.nFirstColumn; nCol <= r.nLastColumn; ++nCol)
                   {
                       const OutlinerParaObject* pText = rT.GetCellText(nCol, nRow);
                       aCells.push_back(
                           {pText ? std::make_unique<OutlinerParaObject>(*pText) : nullptr,
                            rT.GetCellVertAdjust(nCol, nRow)});
                   }
               auto it = aCells.begin();
               for (sal_Int32 nRow = r.nFirstRow; nRow <= r.nLastRow; ++nRow)
                   for (sal_Int32 nCol = r.nFirstColumn; nCol <= r.nLastColumn; ++nCol, ++it)
                   {
                       // The release gives the copy out of the unique_ptr's hands to the table. A
                       // source cell without text passes null on.
                       rT.SetCellText(nCol, nRow, it->pText.release());
                       rT.SetCellVertAdjust(nCol, nRow, it->eAdjust);
                   }
               return true;
           });
}

// Writes the sum of each column's numbers into the row below the range. With a single cell
// selected the range is the whole table, so the sums get a new row at its end.
void TableController::executeSum(const CellRange& rSelected, const std::vector<long>& rHeights)
{
    QdrTableObj* pTable = GetTable();
    QdrModel* pModel = pTable->GetModel();
    const CellRange r = sortRange(*pTable, rSelected);
    // The outliner below needs the model's item pool, and without any number there is no sum to
    // write.
    if (!pModel || !hasNumber(*pTable, r))
        return;
    change(u"Sum",
           [&](QdrTableObj& rT)
           {
               // A row is added just when the range reaches the table's last row; otherwise the
               // existing row below takes the sums. If the row cannot be inserted, nothing has
               // changed yet and the command ends.
               if (r.nLastRow == rT.getRowCount() - 1 && !insertRowBelow(rT, r.nLastRow, rHeights))
                   return false;
               for (sal_Int32 nCol = r.nFirstColumn; nCol <= r.nLastColumn; ++nCol)
               {
                   // The optional tells a column without numbers, whose cell below is left alone,
                   // from one whose numbers add up to 0, which gets a "0".
                   std::optional<double> aSum;
                   for (sal_Int32 nRow = r.nFirstRow; nRow <= r.nLastRow; ++nRow)
                       if (!rT.IsCellCovered(nCol, nRow))
                           if (std::optional<double> f = cellNumber(rT, nCol, nRow))
                               aSum = aSum.value_or(0) + *f;
                   // A target position covered by a merged cell gets no sum, and the other columns
                   // go on.
                   if (!aSum || rT.IsCellCovered(nCol, r.nLastRow + 1))
                       continue;
                   std::ostringstream aOut;
                   aOut.imbue(std::locale::classic());
                   // Twelve digits hide the rounding noise of binary fractions: 0.1 and 0.2 give
                   // "0.3". Together with the classic locale this produces text that cellNumber
                   // can read again, also in the form "1e+15".
                   aOut << std::setprecision(12) << *aSum;
                   Outliner aOutliner(&pModel->GetItemPool(), OUTLINERMODE_TEXTOBJECT);
                   aOutliner.SetText(rtl::OUString::createFromAscii(aOut.str().c_str()));
                   rT.SetCellText(nCol, r.nLastRow + 1, aOutliner.CreateParaObject());
               }
               // the sums are selected, as a person checks them next
               mnAnchorColumn = r.nFirstColumn;
               mnCursorColumn = r.nLastColumn;
               mnAnchorRow = mnCursorRow = r.nLastRow + 1;
               return true;
           });
}

void TableController::executeBorders(const QfxRequest& rReq, const CellRange& r)
{
    // With neither item, all edges get the current line. With just one of them, the other kind of
    // edge is left as it is.
    const auto* pOuter = rReq.GetArg<QvxBoxItem>(SID_TABLE_BORDER_OUTER);
    const auto* pInner = rReq.GetArg<QvxBoxItem>(SID_TABLE_BORDER_INNER);
    // A copy of the current line, the one that executeLine and executeDialog maintain.
    const QvxBorderLine aLine = maLine;
    change(u"Borders",
           [&](QdrTableObj& rT)
           {
               bool bChanged = false;
               forEachCell(rT, r,
                           [&](sal_Int32 nCol, sal_Int32 nRow)
                           {
                               for (QvxBoxLine eSide : SIDES)
                               {
                                   const bool bOuter = isOuter(rT, r, nCol, nRow, eSide);
                                   const bool bAcrossRows =
                                       eSide == BOX_LINE_TOP || eSide == BOX_LINE_BOTTOM;
                                   std::optional<QvxBorderLine> aSet = aLine;
                                   if (pOuter || pInner)
                                   {
                                       const QvxBoxItem* pFrom = bOuter ? pOuter : pInner;
                                       if (!pFrom)
                                           continue;
                                       // Outer edges take the item's line for the same side. Inner
                                       // ones use just two lines of their item: the top one
                                       // between rows and the left one between columns. An edge
                                       // between two cells is met from both of them, as right and
                                       // as left side, and gets the same line each time.
                                       aSet = pFrom->GetLine(bOuter        ? eSide
                                                             : bAcrossRows ? BOX_LINE_TOP
                                                                           : BOX_LINE_LEFT);
                                   }
                                   // The call stands before the || so that it runs for each edge;
                                   // the other way round, the first change would stop all later
                                   // ones.
                                   bChanged = rT.SetCellEdge(nCol, nRow, eSide, aSet) || bChanged;
                               }
                           });
               return bChanged;
           });
}

// Tells whether all outer, or all inner, edges of the range have a line. A single cell has no
// inner edges, and then the answer is false, so the dialog shows that box unticked. Needs a table,
// as the pointer is not tested here.
bool TableController::hasEveryEdge(const CellRange& r, bool bOuter) const
{
    const QdrTableObj* pTable = GetTable();
    bool bAll = true, bAny = false;
    forEachCell(*pTable, r,
                [&](sal_Int32 nCol, sal_Int32 nRow)
                {
                    for (QvxBoxLine eSide : SIDES)
                        if (isOuter(*pTable, r, nCol, nRow, eSide) == bOuter)
                        {
                            bAny = true;
                            bAll = bAll && pTable->GetCellBorder(nCol, nRow, eSide).has_value();
                        }
                });
    return bAny && bAll;
}

void TableController::executeDialog(const CellRange& r)
{
    QdrTableObj* pTable = GetTable();
    QdrModel* pModel = pTable->GetModel();
    if (!pModel)
        return;
    // The dialog shows one line for the whole range: the first one found, or the current line if
    // the cells have none.
    const QvxBorderLine aFirst = firstLine(r).value_or(maLine);
    const CellVertAdjust eVert = pTable->GetCellVertAdjust(r.nFirstColumn, r.nFirstRow);
    // The ids stand in pairs as ranges, which is why the lone DLG_VERT is given twice.
    QfxItemSet aIn(pModel->GetItemPool(),
                   {DLG_INNER, DLG_OUTER, DLG_WIDTH, DLG_COLOUR, DLG_VERT, DLG_VERT});
    aIn.Put(QfxBoolItem(DLG_OUTER, hasEveryEdge(r, true)));
    aIn.Put(QfxBoolItem(DLG_INNER, hasEveryEdge(r, false)));
    aIn.Put(QfxUInt16Item(DLG_WIDTH, aFirst.nOutWidth));
    aIn.Put(QvxColorItem(aFirst.aColor, DLG_COLOUR));
    // The choice row works with the position in VERT_ENTRIES: Bottom goes in as 2 and is mapped
    // back through the same array after the dialog.
    aIn.Put(QfxUInt16Item(
        DLG_VERT, sal_uInt16(std::find(std::begin(VERT_ENTRIES), std::end(VERT_ENTRIES), eVert) -
                             std::begin(VERT_ENTRIES))));
    // An output device that is no window makes the cast give null for the parent.
    QvxAttrFieldDialog aDialog(
        dynamic_cast<Window*>(mrView.GetFirstOutputDevice()), u"Table Properties", aIn,
        {{DLG_OUTER, u"Lines around the cells", QvxAttrFieldKind::Check},
         {DLG_INNER, u"Lines between the cells", QvxAttrFieldKind::Check},
         {DLG_WIDTH, u"Line width", QvxAttrFieldKind::Length, nullptr, 1, TABLE_MAX_BORDER_WIDTH},
         {DLG_COLOUR, u"Line colour", QvxAttrFieldKind::Colour},
         {DLG_VERT, u"Text in the cells", QvxAttrFieldKind::Choice, u"Top|Center|Bottom"}},
        &pModel->GetColorTable());
    // The item set is the dialog's, so aDialog has to live as long as the items taken from it are
    // used, which includes the edit below.
    const QfxItemSet* pOut = aDialog.Execute() == RET_OK ? aDialog.GetOutputItemSet() : nullptr;
    if (!pOut || !pOut->Count())
        return;
    // A null pointer here means that the dialog returned nothing for this row, and the edit then
    // keeps what the cells have. The lookup is told not to fall back on anything but the set
    // itself.
    const auto* pOuter = dynamic_cast<const QfxBoolItem*>(pOut->GetItem(DLG_OUTER, false));
    const auto* pInner = dynamic_cast<const QfxBoolItem*>(pOut->GetItem(DLG_INNER, false));
    const auto* pWidth = dynamic_cast<const QfxUInt16Item*>(pOut->GetItem(DLG_WIDTH, false));
    const auto* pColour = dynamic_cast<const QvxColorItem*>(pOut->GetItem(DLG_COLOUR, false));
    const auto* pVert = dynamic_cast<const QfxUInt16Item*>(pOut->GetItem(DLG_VERT, false));
    // the lines the cells get, and the current line from now on, as the dialog shows them
    QvxBorderLine aLine{pColour ? pColour->GetValue() : aFirst.aColor,
                        std::clamp<sal_uInt16>(pWidth ? pWidth->GetValue() : aFirst.nOutWidth, 1,
                                               TABLE_MAX_BORDER_WIDTH),
                        0, 0};
    if (aLine.aColor == Color(COL_AUTO))
        aLine.aColor = Color(COL_BLACK);
    // Ticking or clearing the boxes alone does not alter the current line.
    if (pWidth || pColour)
        maLine = aLine;
    change(u"Table properties",
           [&](QdrTableObj& rT)
           {
               bool bChanged = false;
               forEachCell(
                   rT, r,
                   [&](sal_Int32 nCol, sal_Int32 nRow)
                   {
                       for (QvxBoxLine eSide : SIDES)
                       {
                           const QfxBoolItem* pOn =
                               isOuter(rT, r, nCol, nRow, eSide) ? pOuter : pInner;
                           std::optional<QvxBorderLine> aSet = rT.GetCellBorder(nCol, nRow, eSide);
                           // A returned box decides whether the edge has a line at all. Without
                           // it, a new width or colour goes to edges that have a line already, and
                           // bare edges stay bare.
                           if (pOn)
                               aSet = pOn->GetValue() ? std::optional(aLine) : std::nullopt;
                           else if (aSet && (pWidth || pColour))
                               aSet = aLine;
                           else
                               continue;
                           bChanged = rT.SetCellEdge(nCol, nRow, eSide, aSet) || bChanged;
                       }
                       // The index is checked against the array before it is used.
                       if (pVert && pVert->GetValue() < std::size(VERT_ENTRIES) &&
                           rT.GetCellVertAdjust(nCol, nRow) != VERT_ENTRIES[pVert->GetValue()])
                       {
                           rT.SetCellVertAdjust(nCol, nRow, VERT_ENTRIES[pVert->GetValue()]);
                           bChanged = true;
                       }
                   });
               return bChanged;
           });
}

void TableController::executeLine(sal_uInt16 nSlot, const QfxPoolItem& rArg, const CellRange& r)
{
    const auto* pWidth = dynamic_cast<const QfxUInt16Item*>(&rArg);
    const auto* pColour = dynamic_cast<const QvxColorItem*>(&rArg);
    // Line style needs a width other than 0, line colour a colour item. After this test restyle
    // can use whichever pointer is set.
    if (nSlot == SID_TABLE_LINE_STYLE ? !pWidth || pWidth->GetValue() == 0 : !pColour)
        return;
    const auto restyle = [&](QvxBorderLine& rLine)
    {
        if (pWidth)
        {
            // Alters the width and leaves the colour, or the reverse in the other branch. Inner
            // width and distance go to 0, so a double line turns into a single one.
            rLine.nOutWidth = std::min(pWidth->GetValue(), TABLE_MAX_BORDER_WIDTH);
            rLine.nInWidth = rLine.nDistance = 0;
        }
        else
            rLine.aColor =
                pColour->GetValue() == Color(COL_AUTO) ? Color(COL_BLACK) : pColour->GetValue();
    };
    // The current line follows even if no selected cell has a line, so the next border command
    // draws with it.
    restyle(maLine);
    change(nSlot == SID_TABLE_LINE_STYLE ? u"Line style" : u"Line colour",
           [&](QdrTableObj& rT)
           {
               bool bChanged = false;
               forEachCell(rT, r,
                           [&](sal_Int32 nCol, sal_Int32 nRow)
                           {
                               for (QvxBoxLine eSide : SIDES)
                                   if (std::optional<QvxBorderLine> aLine =
                                           rT.GetCellBorder(nCol, nRow, eSide))
                                   {
                                       // Each line keeps its other properties, and sides without a
                                       // line get none. An edge shared by two cells may be
                                       // restyled twice, which gives the same result as once.
                                       restyle(*aLine);
                                       bChanged =
                                           rT.SetCellEdge(nCol, nRow, eSide, aLine) || bChanged;
                                   }
                           });
               return bChanged;
           });
}

void TableController::executeRowsAndColumns(sal_uInt16 nSlot, const CellRange& r)
{
    switch (nSlot)
    {
    case SID_TABLE_OPTIMIZE:
        change(u"Optimal row height",
               [&](QdrTableObj& rT)
               {
                   // texts are measured as a page shows them, in 1/100 mm
                   VirtualDevice aRef;
                   // Has to be set before the measuring below, as the device's map mode decides
                   // the unit of the text sizes.
                   aRef.SetMapMode(MapMode(MAP_100TH_MM));
                   // True for one plain cell and for one merged cell that fills the selection.
                   // Then the whole table is fitted, otherwise just the selected rows.
                   const bool bOneCell =
                       rT.GetColumnSpan(r.nFirstColumn, r.nFirstRow) ==
                           r.nLastColumn - r.nFirstColumn + 1 &&
                       rT.GetRowSpan(r.nFirstColumn, r.nFirstRow) == r.nLastRow - r.nFirstRow + 1;
                   return bOneCell ? rT.OptimizeRowHeights(aRef, 0, rT.getRowCount() - 1)
                                   : rT.OptimizeRowHeights(aRef, r.nFirstRow, r.nLastRow);
               });
        break;
    case SID_TABLE_DISTRIBUTE_ROWS:
        change(u"Distribute rows",
               [&](QdrTableObj& rT) { return rT.DistributeRows(r.nFirstRow, r.nLastRow); });
        break;
    case SID_TABLE_DISTRIBUTE_COLUMNS:
        change(u"Distribute columns", [&](QdrTableObj& rT)
               { return rT.DistributeColumns(r.nFirstColumn, r.nLastColumn); });
        break;
    default:
        break;
    }
}

// Goes through the cells row by row and keeps the first line it meets; empty if there is no table
// or no line. The dialog and GetState both start from it, so they show the same line.
std::optional<QvxBorderLine> TableController::firstLine(const CellRange& r) const
{
    std::optional<QvxBorderLine> aFound;
    if (const QdrTableObj* pTable = GetTable())
        forEachCell(*pTable, r,
                    [&](sal_Int32 nCol, sal_Int32 nRow)
                    {
                        for (QvxBoxLine eSide : SIDES)
                            if (!aFound)
                                aFound = pTable->GetCellBorder(nCol, nRow, eSide);
                    });
    return aFound;
}

void TableController::GetState(QfxItemSet& rSet) const
{
    const QdrTableObj* pTable = GetTable();
    if (!pTable)
    {
        // Walks the slot ids as numbers, so it depends on the table commands lying between these
        // two ids. The slots outside that span are listed separately below.
        for (sal_uInt16 nSlot = SID_TABLE_MERGE_CELLS; nSlot <= SID_TABLE_DISTRIBUTE_ROWS; ++nSlot)
            rSet.DisableItem(nSlot);
        for (TableSlot eSlot : {SID_TABLE_DELETE, SID_TABLE_BORDER_STYLE, SID_TABLE_LINE_STYLE,
                                SID_TABLE_FRAME_LINE_COLOR})
            rSet.DisableItem(eSlot);
        return;
    }
    const CellRange r = GetSelection();
    // The same widening that executeSort and executeSum do, so the state is tested on the range
    // the command would work on.
    const CellRange aWhole = sortRange(*pTable, r);
    if (aWhole.nFirstRow == aWhole.nLastRow || hasMergedCell(*pTable, aWhole))
        rSet.DisableItem(SID_TABLE_SORT);
    if (!hasNumber(*pTable, aWhole))
        rSet.DisableItem(SID_TABLE_AUTOSUM);
    // The first cell already spans the whole selection, so there is nothing to merge. This holds
    // for a single plain cell too, where both sides are 1.
    if (pTable->GetColumnSpan(r.nFirstColumn, r.nFirstRow) == r.nLastColumn - r.nFirstColumn + 1 &&
        pTable->GetRowSpan(r.nFirstColumn, r.nFirstRow) == r.nLastRow - r.nFirstRow + 1)
        rSet.DisableItem(SID_TABLE_MERGE_CELLS);
    // merged cells fall back; plain ones split into new rows or columns while the table can grow
    if (!hasMergedCell(*pTable, r) && pTable->getRowCount() >= TABLE_MAX_EXTENT &&
        pTable->getColumnCount() >= TABLE_MAX_EXTENT)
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
    if (r.nFirstRow == r.nLastRow)
        rSet.DisableItem(SID_TABLE_DISTRIBUTE_ROWS);
    if (r.nFirstColumn == r.nLastColumn)
        rSet.DisableItem(SID_TABLE_DISTRIBUTE_COLUMNS);
    // the outer lines of the selection as its corner cells have them
    QvxBoxItem aBox(SID_TABLE_BORDER_STYLE);
    // The top left cell gives the top and left lines, the bottom left one the bottom line and the
    // top right one the right line. Differing lines in between do not show.
    aBox.SetLine(pTable->GetCellBorder(r.nFirstColumn, r.nFirstRow, BOX_LINE_TOP), BOX_LINE_TOP);
    aBox.SetLine(pTable->GetCellBorder(r.nFirstColumn, r.nFirstRow, BOX_LINE_LEFT), BOX_LINE_LEFT);
    aBox.SetLine(pTable->GetCellBorder(r.nFirstColumn, r.nLastRow, BOX_LINE_BOTTOM),
                 BOX_LINE_BOTTOM);
    aBox.SetLine(pTable->GetCellBorder(r.nLastColumn, r.nFirstRow, BOX_LINE_RIGHT), BOX_LINE_RIGHT);
    rSet.Put(aBox);
    const QvxBorderLine aLine = firstLine(r).value_or(maLine);
    rSet.Put(QfxUInt16Item(SID_TABLE_LINE_STYLE, aLine.nOutWidth));
    rSet.Put(QvxColorItem(aLine.aColor, SID_TABLE_FRAME_LINE_COLOR));
    // The first cell speaks for the whole selection, also when the others are aligned differently.
    const CellVertAdjust eAdjust = pTable->GetCellVertAdjust(r.nFirstColumn, r.nFirstRow);
    rSet.Put(QfxBoolItem(SID_TABLE_VERT_TOP, eAdjust == CellVertAdjust::Top));
    rSet.Put(QfxBoolItem(SID_TABLE_VERT_CENTER, eAdjust == CellVertAdjust::Center));
    rSet.Put(QfxBoolItem(SID_TABLE_VERT_BOTTOM, eAdjust == CellVertAdjust::Bottom));
}
} // namespace qdr::table
