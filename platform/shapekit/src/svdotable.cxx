// Table objects: a frame of columns and rows with a text and a border per cell, and their RTF
// export.
#include <shapekit/svdotable.hxx>

#include "rtfread.hxx"
#include "textlayout.hxx"

#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/xitems.hxx>

#include <basetools/stream.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <cppo/exception.hxx>
#include <guikit/outdev.hxx>
#include <guikit/virdev.hxx>
#include <rtl/ustrbuf.hxx>
#include <uitools/style.hxx>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>
#include <string>

namespace qdr::table
{
// Holds a table as a row by row vector of cells, with a list of shares that divides the frame's
// width among the columns and another that divides its height among the rows. Merged cells live in
// the spans: the origin carries the size and the cells it covers carry 0. Operations that change
// the grid read the merges first, rearrange cells and shares, set the new counts and then write
// the spans anew through applyMerges. Cell rectangles, hit testing and painting all derive from
// shares and spans. Export writes the grid as RTF; import builds a separate table and takes over
// its content once it is complete.
TYPEINIT1(QdrTableObj, QdrTextObj);

// Both counts are kept between 1 and TABLE_MAX_EXTENT, so a table has at least one cell. Equal
// shares of 1000 make all columns equally wide and all rows equally high, whatever the frame
// measures.
QdrTableObj::QdrTableObj(const Rectangle& rRect, sal_Int32 nColumns, sal_Int32 nRows)
    : QdrTextObj(OBJ_TEXT, rRect), mnColumns(std::clamp<sal_Int32>(nColumns, 1, TABLE_MAX_EXTENT)),
      mnRows(std::clamp<sal_Int32>(nRows, 1, TABLE_MAX_EXTENT)),
      maCells(size_t(mnColumns) * size_t(mnRows)), maColumnShares(size_t(mnColumns), 1000),
      maRowShares(size_t(mnRows), 1000)
{
    std::copy(std::begin(TABLE_OPTION_DEFAULTS), std::end(TABLE_OPTION_DEFAULTS), mbOptions);
}

QdrTableObj::QdrTableObj(const QdrTableObj& r)
    : QdrTextObj(r), mnColumns(r.mnColumns), mnRows(r.mnRows), maCells(r.maCells.size()),
      maColumnShares(r.maColumnShares), maRowShares(r.maRowShares), maDesignName(r.maDesignName)
{
    std::copy(std::begin(r.mbOptions), std::end(r.mbOptions), mbOptions);
    // Cells own their text through a unique_ptr and cannot be copied as a whole, so each member is
    // taken over by hand and the text is duplicated. A member added to Cell has to be added here
    // too, or copies lose it. The active cell is not carried over.
    for (size_t i = 0; i < maCells.size(); ++i)
    {
        const Cell& rFrom = r.maCells[i];
        if (rFrom.pText)
            maCells[i].pText = std::make_unique<OutlinerParaObject>(*rFrom.pText);
        maCells[i].nColumnSpan = rFrom.nColumnSpan;
        maCells[i].nRowSpan = rFrom.nRowSpan;
        maCells[i].eVertAdjust = rFrom.eVertAdjust;
        maCells[i].aBorders = rFrom.aBorders;
    }
}

QdrTableObj::~QdrTableObj() = default;

QdrObject* QdrTableObj::Clone() const
{
    return new QdrTableObj(*this);
}

// Finds a cell in the row by row vector: in a table of 4 columns, column 2 of row 1 is at index 1
// * 4 + 2 = 6. Anything outside the grid gives null, which the public methods rely on for their
// range check.
QdrTableObj::Cell* QdrTableObj::cell(sal_Int32 nColumn, sal_Int32 nRow)
{
    if (nColumn < 0 || nRow < 0 || nColumn >= mnColumns || nRow >= mnRows)
        return nullptr;
    return &maCells[size_t(nRow) * size_t(mnColumns) + size_t(nColumn)];
}

const QdrTableObj::Cell* QdrTableObj::cell(sal_Int32 nColumn, sal_Int32 nRow) const
{
    return const_cast<QdrTableObj*>(this)->cell(nColumn, nRow);
}

// The text stays the table's property, and the pointer is good until the cell gets another text or
// goes. Null means either no text or no such cell.
OutlinerParaObject* QdrTableObj::GetCellText(sal_Int32 nColumn, sal_Int32 nRow) const
{
    const Cell* pCell = cell(nColumn, nRow);
    return pCell ? pCell->pText.get() : nullptr;
}

void QdrTableObj::SetCellText(sal_Int32 nColumn, sal_Int32 nRow, OutlinerParaObject* pText)
{
    // The table owns the text from the moment of the call, so it is wrapped before the range check
    // and freed when the cell does not exist. No broadcast is sent here; setText adds one.
    std::unique_ptr<OutlinerParaObject> pOwned(pText);
    Cell* pCell = cell(nColumn, nRow);
    if (!pCell)
        return;
    pCell->pText = std::move(pOwned);
    SetChanged();
}

OutlinerParaObject* QdrTableObj::getText(sal_Int32 nIndex) const
{
    if (nIndex < 0 || nIndex >= getTextCount())
        return nullptr;
    // Texts are numbered row by row: with 3 columns, index 7 is column 1 of row 2.
    return GetCellText(nIndex % mnColumns, nIndex / mnColumns);
}

void QdrTableObj::setText(sal_Int32 nIndex, OutlinerParaObject* pText)
{
    if (nIndex < 0 || nIndex >= getTextCount())
    {
        delete pText;
        return;
    }
    SetCellText(nIndex % mnColumns, nIndex / mnColumns, pText);
    BroadcastObjectChange();
}

// Gives the active cell as a cell that exists and is not covered. The stored position may have
// become covered through a later merge, so it is led to the origin at each reading and not just
// when it is set.
void QdrTableObj::GetActiveCell(sal_Int32& rColumn, sal_Int32& rRow) const
{
    // rows and columns may have gone since the cell became active
    rColumn = std::clamp<sal_Int32>(mnActiveColumn, 0, mnColumns - 1);
    rRow = std::clamp<sal_Int32>(mnActiveRow, 0, mnRows - 1);
    GetCellOrigin(rColumn, rRow);
}

void QdrTableObj::SetActiveCell(sal_Int32 nColumn, sal_Int32 nRow)
{
    mnActiveColumn = std::clamp<sal_Int32>(nColumn, 0, mnColumns - 1);
    mnActiveRow = std::clamp<sal_Int32>(nRow, 0, mnRows - 1);
    GetCellOrigin(mnActiveColumn, mnActiveRow);
}

sal_Int32 QdrTableObj::getActiveText() const
{
    sal_Int32 nColumn = 0, nRow = 0;
    GetActiveCell(nColumn, nRow);
    return nRow * mnColumns + nColumn;
}

void QdrTableObj::setActiveText(sal_Int32 nIndex)
{
    if (nIndex >= 0 && nIndex < getTextCount())
        SetActiveCell(nIndex % mnColumns, nIndex / mnColumns);
}

Rectangle QdrTableObj::GetCellTextRect(sal_Int32 nColumn, sal_Int32 nRow) const
{
    const Rectangle aCell = GetCellRect(nColumn, nRow);
    // The insets are taken off on all four sides. In a cell smaller than its two insets the far
    // side is held at the near one, so the rectangle never turns inside out.
    return Rectangle(
        Point(aCell.Left() + TABLE_CELL_INSET_X, aCell.Top() + TABLE_CELL_INSET_Y),
        Point(std::max(aCell.Left() + TABLE_CELL_INSET_X, aCell.Right() - TABLE_CELL_INSET_X),
              std::max(aCell.Top() + TABLE_CELL_INSET_Y, aCell.Bottom() - TABLE_CELL_INSET_Y)));
}

Rectangle QdrTableObj::GetActiveTextRect() const
{
    sal_Int32 nColumn = 0, nRow = 0;
    GetActiveCell(nColumn, nRow);
    return GetCellTextRect(nColumn, nRow);
}

// The distance from the top of the text area to the text. With 1000 units of room and a text 400
// high it is 0 at the top, 300 centred and 600 at the bottom. A text higher than the room starts
// at the top in all three cases.
long QdrTableObj::GetCellTextTop(sal_Int32 nColumn, sal_Int32 nRow, long nTextHeight) const
{
    const long nFree = std::max(0L, GetCellTextRect(nColumn, nRow).GetHeight() - nTextHeight);
    switch (GetCellVertAdjust(nColumn, nRow))
    {
    case CellVertAdjust::Center:
        return nFree / 2;
    case CellVertAdjust::Bottom:
        return nFree;
    case CellVertAdjust::Top:
        break;
    }
    return 0;
}

void QdrTableObj::SetDesignName(const rtl::OUString& rName)
{
    if (rName == maDesignName)
        return;
    maDesignName = rName;
    SetChanged();
}

// The direction is stored as an item, where the value 2 counts as vertical; SetVertical writes 2
// or 0.
bool QdrTableObj::IsVertical() const
{
    return static_cast<const QvxWritingModeItem&>(GetMergedItem(QDRATTR_TEXTDIRECTION))
               .GetValue() == 2;
}

void QdrTableObj::SetVertical(bool bVertical)
{
    // Each text keeps a direction of its own beside the table's item. The texts are set even when
    // the item already agrees, so that one put in with the other direction is brought into line.
    for (Cell& rCell : maCells)
        if (rCell.pText)
            rCell.pText->SetVertical(bVertical);
    if (IsVertical() != bVertical)
        SetMergedItem(QvxWritingModeItem(bVertical ? 2 : 0, QDRATTR_TEXTDIRECTION));
    SetChanged();
    BroadcastObjectChange();
}

bool QdrTableObj::GetOption(TableOption eOption) const
{
    return eOption >= 0 && eOption < TABLE_OPTION_COUNT && mbOptions[eOption];
}

void QdrTableObj::SetOption(TableOption eOption, bool bOn)
{
    if (eOption < 0 || eOption >= TABLE_OPTION_COUNT || mbOptions[eOption] == bOn)
        return;
    mbOptions[eOption] = bOn;
    SetChanged();
}

// Lists the origins of the merged cells in reading order with their spans. Covered cells have
// spans of 0 and single cells 1 by 1, so neither appears. The result is a snapshot that the
// callers adjust while the grid changes.
std::vector<QdrTableObj::Merge> QdrTableObj::merges() const
{
    std::vector<Merge> aMerges;
    for (sal_Int32 nRow = 0; nRow < mnRows; ++nRow)
        for (sal_Int32 nCol = 0; nCol < mnColumns; ++nCol)
        {
            const Cell& r = *cell(nCol, nRow);
            if (r.nColumnSpan > 1 || r.nRowSpan > 1)
                aMerges.push_back({nCol, nRow, r.nColumnSpan, r.nRowSpan});
        }
    return aMerges;
}

// Writes the spans of the whole grid anew from the list. It needs mnColumns, mnRows and maCells in
// their new state, origins inside the grid and merges that do not overlap. A span reaching past
// the last column or row is cut there.
void QdrTableObj::applyMerges(const std::vector<Merge>& rMerges)
{
    for (Cell& r : maCells)
        r.nColumnSpan = r.nRowSpan = 1;
    for (const Merge& m : rMerges)
    {
        const sal_Int32 nLastCol = std::min(mnColumns, m.nColumn + m.nColumnSpan);
        const sal_Int32 nLastRow = std::min(mnRows, m.nRow + m.nRowSpan);
        // The origin is zeroed with the rest and gets its real spans afterwards. A merge of 2 by 2
        // thus leaves three cells at 0 and the origin at 2 and 2.
        for (sal_Int32 nRow = m.nRow; nRow < nLastRow; ++nRow)
            for (sal_Int32 nCol = m.nColumn; nCol < nLastCol; ++nCol)
                cell(nCol, nRow)->nColumnSpan = cell(nCol, nRow)->nRowSpan = 0;
        Cell& rOrigin = *cell(m.nColumn, m.nRow);
        rOrigin.nColumnSpan = nLastCol - m.nColumn;
        rOrigin.nRowSpan = nLastRow - m.nRow;
    }
}

namespace
{
// New rows (columns) take the average share of those there are.
void insertShares(std::vector<sal_Int32>& rShares, sal_Int32 nIndex, sal_Int32 nCount)
{
    // Shares of 1000 and 3000 give a new one 2000. As shares are relative and the frame is not
    // touched here, the parts already there shrink to make room.
    const sal_Int64 nSum = std::accumulate(rShares.begin(), rShares.end(), sal_Int64(0));
    const sal_Int32 nShare =
        rShares.empty() ? 1000
                        : sal_Int32(std::max<sal_Int64>(1, nSum / sal_Int64(rShares.size())));
    rShares.insert(rShares.begin() + nIndex, size_t(nCount), nShare);
}
} // namespace

// Inserts empty rows before nIndex, where an index of mnRows or more appends. Returns false, with
// nothing changed, when nCount is not positive or the table would exceed TABLE_MAX_EXTENT. The
// frame keeps its height, so all rows get lower.
bool QdrTableObj::InsertRows(sal_Int32 nIndex, sal_Int32 nCount)
{
    if (nCount <= 0 || nCount > TABLE_MAX_EXTENT - mnRows)
        return false;
    nIndex = std::clamp<sal_Int32>(nIndex, 0, mnRows);
    // Read before the grid changes, as the spans are found through the old row count. For a merge
    // over rows 1 to 3, two rows inserted at 2 stretch its span to 5, at 1 they push its origin to
    // row 3, and at 4 they leave it alone.
    std::vector<Merge> aMerges = merges();
    // a merged cell the new rows fall into grows over them
    for (Merge& m : aMerges)
        if (m.nRow >= nIndex)
            m.nRow += nCount;
        else if (m.nRow + m.nRowSpan > nIndex)
            m.nRowSpan += nCount;
    // Rows lie one after another in the vector, so new ones go in as a single block. The cells are
    // moved in because they own their texts and cannot be copied.
    const auto aAt = maCells.begin() + std::ptrdiff_t(nIndex) * mnColumns;
    std::vector<Cell> aEmpty(size_t(nCount) * size_t(mnColumns));
    maCells.insert(aAt, std::make_move_iterator(aEmpty.begin()),
                   std::make_move_iterator(aEmpty.end()));
    insertShares(maRowShares, nIndex, nCount);
    mnRows += nCount;
    applyMerges(aMerges);
    SetChanged();
    return true;
}

bool QdrTableObj::InsertColumns(sal_Int32 nIndex, sal_Int32 nCount)
{
    if (nCount <= 0 || nCount > TABLE_MAX_EXTENT - mnColumns)
        return false;
    nIndex = std::clamp<sal_Int32>(nIndex, 0, mnColumns);
    std::vector<Merge> aMerges = merges();
    for (Merge& m : aMerges)
        if (m.nColumn >= nIndex)
            m.nColumn += nCount;
        else if (m.nColumn + m.nColumnSpan > nIndex)
            m.nColumnSpan += nCount;
    const sal_Int32 nNewColumns = mnColumns + nCount;
    // New columns fall inside every row, so the cells move to a fresh vector with a wider row.
    // With one column inserted at 1, the old column 0 stays and the old column 1 becomes 2; the
    // slots between keep empty cells.
    std::vector<Cell> aCells(size_t(nNewColumns) * size_t(mnRows));
    for (sal_Int32 nRow = 0; nRow < mnRows; ++nRow)
        for (sal_Int32 nCol = 0; nCol < mnColumns; ++nCol)
            aCells[size_t(nRow) * nNewColumns + size_t(nCol < nIndex ? nCol : nCol + nCount)] =
                std::move(maCells[size_t(nRow) * mnColumns + size_t(nCol)]);
    maCells = std::move(aCells);
    insertShares(maColumnShares, nIndex, nCount);
    mnColumns = nNewColumns;
    applyMerges(aMerges);
    SetChanged();
    return true;
}

// Works out which merges remain once nCount rows or columns from nIndex are gone, with positions
// as they will be afterwards. It has to run before the cells are erased, since it also rescues the
// content of origins about to go. The caller makes sure that the range lies in the grid.
std::vector<QdrTableObj::Merge> QdrTableObj::mergesAfterRemoval(sal_Int32 nIndex, sal_Int32 nCount,
                                                                bool bRows)
{
    std::vector<Merge> aKept;
    for (Merge m : merges())
    {
        sal_Int32& rStart = bRows ? m.nRow : m.nColumn;
        sal_Int32& rSpan = bRows ? m.nRowSpan : m.nColumnSpan;
        const sal_Int32 nEnd = rStart + rSpan;
        // The overlap of the merge with the removed range. For a merge over rows 2 to 5 and two
        // rows removed at 1, it is min(6, 3) - max(2, 1) = 1, so one of its four rows goes.
        const sal_Int32 nGone =
            std::max<sal_Int32>(0, std::min(nEnd, nIndex + nCount) - std::max(rStart, nIndex));
        if (nGone == rSpan)
            continue; // the whole merged cell goes
        if (rStart >= nIndex && rStart < nIndex + nCount)
        {
            // the origin goes: the first cell after the removed ones takes its content
            Cell& rFrom = *cell(m.nColumn, m.nRow);
            // This cell exists and belongs to the same merge: part of the merge survives, and its
            // start lies in the removed range, so it must reach beyond that range. Both cells are
            // looked up before rStart changes, because rStart refers into m.
            Cell& rTo = bRows ? *cell(m.nColumn, nIndex + nCount) : *cell(nIndex + nCount, m.nRow);
            rTo.pText = std::move(rFrom.pText);
            rTo.eVertAdjust = rFrom.eVertAdjust;
            rTo.aBorders = rFrom.aBorders;
        }
        // In the example above the origin moves from row 2 to max(1, 2 - 2) = 1 and the span falls
        // to 3, as the old rows 3 to 5 become 1 to 3. A merge shrunk to a single cell is dropped
        // from the list.
        rStart = rStart < nIndex ? rStart : std::max(nIndex, rStart - nCount);
        rSpan -= nGone;
        if (m.nColumnSpan > 1 || m.nRowSpan > 1)
            aKept.push_back(m);
    }
    return aKept;
}

bool QdrTableObj::DeleteRows(sal_Int32 nIndex, sal_Int32 nCount)
{
    if (nIndex < 0 || nIndex >= mnRows || nCount <= 0)
        return false;
    // A count reaching past the end is cut to the rows there are. Removing every row is refused,
    // since the other methods count on at least one.
    nCount = std::min(nCount, mnRows - nIndex);
    if (nCount >= mnRows)
        return false;
    // The order matters: the merges are worked out while all cells still exist, the cells and
    // shares are erased next, and the spans are written when mnRows is right again. The frame
    // stays, so the remaining rows share the height that became free.
    const std::vector<Merge> aMerges = mergesAfterRemoval(nIndex, nCount, true);
    const auto aFrom = maCells.begin() + std::ptrdiff_t(nIndex) * mnColumns;
    maCells.erase(aFrom, aFrom + std::ptrdiff_t(nCount) * mnColumns);
    maRowShares.erase(maRowShares.begin() + nIndex, maRowShares.begin() + nIndex + nCount);
    mnRows -= nCount;
    applyMerges(aMerges);
    SetChanged();
    return true;
}

bool QdrTableObj::DeleteColumns(sal_Int32 nIndex, sal_Int32 nCount)
{
    if (nIndex < 0 || nIndex >= mnColumns || nCount <= 0)
        return false;
    nCount = std::min(nCount, mnColumns - nIndex);
    if (nCount >= mnColumns)
        return false;
    const std::vector<Merge> aMerges = mergesAfterRemoval(nIndex, nCount, false);
    const sal_Int32 nNewColumns = mnColumns - nCount;
    // Each row loses cells from its middle, so the remaining ones move to a narrower vector. With
    // column 1 of three removed, the old column 2 lands in column 1. The removed cells and their
    // texts go with the old vector.
    std::vector<Cell> aCells(size_t(nNewColumns) * size_t(mnRows));
    for (sal_Int32 nRow = 0; nRow < mnRows; ++nRow)
        for (sal_Int32 nCol = 0; nCol < mnColumns; ++nCol)
            if (nCol < nIndex || nCol >= nIndex + nCount)
                aCells[size_t(nRow) * nNewColumns + size_t(nCol < nIndex ? nCol : nCol - nCount)] =
                    std::move(maCells[size_t(nRow) * mnColumns + size_t(nCol)]);
    maCells = std::move(aCells);
    maColumnShares.erase(maColumnShares.begin() + nIndex, maColumnShares.begin() + nIndex + nCount);
    mnColumns = nNewColumns;
    applyMerges(aMerges);
    SetChanged();
    return true;
}

// Gives 1 for a single cell and 0 both for a covered cell and for a position outside the grid.
sal_Int32 QdrTableObj::GetColumnSpan(sal_Int32 nColumn, sal_Int32 nRow) const
{
    const Cell* pCell = cell(nColumn, nRow);
    return pCell ? pCell->nColumnSpan : 0;
}

sal_Int32 QdrTableObj::GetRowSpan(sal_Int32 nColumn, sal_Int32 nRow) const
{
    const Cell* pCell = cell(nColumn, nRow);
    return pCell ? pCell->nRowSpan : 0;
}

bool QdrTableObj::IsCellCovered(sal_Int32 nColumn, sal_Int32 nRow) const
{
    const Cell* pCell = cell(nColumn, nRow);
    return pCell && pCell->nColumnSpan == 0;
}

// Moves a covered position to the origin of its merged cell. Any other position, also one outside
// the grid, comes back unchanged, so callers can pass positions without testing them first.
void QdrTableObj::GetCellOrigin(sal_Int32& rColumn, sal_Int32& rRow) const
{
    if (!IsCellCovered(rColumn, rRow))
        return;
    for (const Merge& m : merges())
        if (rColumn >= m.nColumn && rColumn < m.nColumn + m.nColumnSpan && rRow >= m.nRow &&
            rRow < m.nRow + m.nRowSpan)
        {
            rColumn = m.nColumn;
            rRow = m.nRow;
            return;
        }
}

// Turns two opposite corners, given in either order, into a range inside the grid that cuts
// through no merged cell.
CellRange QdrTableObj::ExpandToMerges(const CellRange& rRange) const
{
    CellRange r{
        std::clamp<sal_Int32>(std::min(rRange.nFirstColumn, rRange.nLastColumn), 0, mnColumns - 1),
        std::clamp<sal_Int32>(std::min(rRange.nFirstRow, rRange.nLastRow), 0, mnRows - 1),
        std::clamp<sal_Int32>(std::max(rRange.nFirstColumn, rRange.nLastColumn), 0, mnColumns - 1),
        std::clamp<sal_Int32>(std::max(rRange.nFirstRow, rRange.nLastRow), 0, mnRows - 1)};
    const std::vector<Merge> aMerges = merges();
    // Growing over one merge can bring the range into another, so the passes repeat until nothing
    // grows. With one merge over columns 0 and 1 of row 0 and another over rows 1 and 2 of column
    // 1, a range of column 0, rows 0 and 1, becomes columns 0 to 1 and rows 0 to 2. The grid
    // bounds the growth, so the loop ends.
    for (bool bGrown = true; bGrown;)
    {
        bGrown = false;
        for (const Merge& m : aMerges)
        {
            const sal_Int32 nLastCol = m.nColumn + m.nColumnSpan - 1,
                            nLastRow = m.nRow + m.nRowSpan - 1;
            if (m.nColumn > r.nLastColumn || nLastCol < r.nFirstColumn || m.nRow > r.nLastRow ||
                nLastRow < r.nFirstRow)
                continue;
            const CellRange aOld = r;
            r.nFirstColumn = std::min(r.nFirstColumn, m.nColumn);
            r.nFirstRow = std::min(r.nFirstRow, m.nRow);
            r.nLastColumn = std::max(r.nLastColumn, nLastCol);
            r.nLastRow = std::max(r.nLastRow, nLastRow);
            bGrown = bGrown || !(aOld == r);
        }
    }
    return r;
}

namespace
{
// The paragraphs of the second text after those of the first.
std::unique_ptr<OutlinerParaObject> joinTexts(const OutlinerParaObject* pFirst,
                                              const OutlinerParaObject& rSecond)
{
    if (!pFirst)
        return std::make_unique<OutlinerParaObject>(rSecond);
    EditTextObject aText(pFirst->GetTextObject());
    // The paragraph data and the paragraphs themselves sit in two lists that have to stay the same
    // length and order, so both are joined the same way. The outliner mode is the first text's.
    std::vector<ParagraphData> aParas;
    for (const OutlinerParaObject* p : {pFirst, &rSecond})
        for (sal_uInt16 i = 0; i < p->Count(); ++i)
            aParas.push_back(p->GetParagraphData(i));
    const auto& rMore = rSecond.GetTextObject().paras();
    aText.paras().insert(aText.paras().end(), rMore.begin(), rMore.end());
    return std::make_unique<OutlinerParaObject>(aText, aParas, pFirst->GetOutlinerMode());
}
} // namespace

// Makes one cell of the range, after widening it to whole merged cells. Returns false when the
// range is already a single cell, merged or not.
bool QdrTableObj::MergeCells(const CellRange& rRange)
{
    const CellRange r = ExpandToMerges(rRange);
    if (GetColumnSpan(r.nFirstColumn, r.nFirstRow) == r.nLastColumn - r.nFirstColumn + 1 &&
        GetRowSpan(r.nFirstColumn, r.nFirstRow) == r.nLastRow - r.nFirstRow + 1)
        return false;
    Cell& rOrigin = *cell(r.nFirstColumn, r.nFirstRow);
    std::vector<Merge> aMerges;
    // After the widening a merge lies either wholly inside the range or wholly outside, so testing
    // its origin is enough. Those inside are absorbed by the new one.
    for (const Merge& m : merges())
        if (m.nColumn < r.nFirstColumn || m.nColumn > r.nLastColumn || m.nRow < r.nFirstRow ||
            m.nRow > r.nLastRow)
            aMerges.push_back(m);
    // The texts are gathered row by row into the origin, each starting a new paragraph, and the
    // other cells are left without a text. What the covered cells held would otherwise stay in
    // them unseen.
    for (sal_Int32 nRow = r.nFirstRow; nRow <= r.nLastRow; ++nRow)
        for (sal_Int32 nCol = r.nFirstColumn; nCol <= r.nLastColumn; ++nCol)
        {
            Cell& rCell = *cell(nCol, nRow);
            if (&rCell == &rOrigin || !rCell.pText)
                continue;
            rOrigin.pText = joinTexts(rOrigin.pText.get(), *rCell.pText);
            rCell.pText.reset();
        }
    aMerges.push_back({r.nFirstColumn, r.nFirstRow, r.nLastColumn - r.nFirstColumn + 1,
                       r.nLastRow - r.nFirstRow + 1});
    applyMerges(aMerges);
    SetChanged();
    return true;
}

// Dissolves the merged cells in the range. Just the spans change, so the text stays in what was
// the origin and the cells set free appear as they are stored. Returns false if there was nothing
// to dissolve.
bool QdrTableObj::SplitMergedCells(const CellRange& rRange)
{
    const CellRange r = ExpandToMerges(rRange);
    std::vector<Merge> aKept;
    bool bSplit = false;
    for (const Merge& m : merges())
    {
        const bool bInside = m.nColumn >= r.nFirstColumn && m.nColumn <= r.nLastColumn &&
                             m.nRow >= r.nFirstRow && m.nRow <= r.nLastRow;
        bSplit = bSplit || bInside;
        if (!bInside)
            aKept.push_back(m);
    }
    if (!bSplit)
        return false;
    applyMerges(aKept);
    SetChanged();
    return true;
}

// Splits each row (or column) of the range into nParts. New lines run through the whole table, so
// the cells beside the range are merged across them and look undivided. With bProportional the
// parts share the old size; otherwise each part is as large as the old line and the table grows.
bool QdrTableObj::SplitCells(const CellRange& rRange, sal_Int32 nParts, bool bRows,
                             bool bProportional)
{
    const CellRange r = ExpandToMerges(rRange);
    const sal_Int32 nFirst = bRows ? r.nFirstRow : r.nFirstColumn;
    const sal_Int32 nLast = bRows ? r.nLastRow : r.nLastColumn;
    // Each split line adds nParts - 1 lines: two rows in three parts add four. The check comes
    // before anything changes, so a refused split leaves the table as it was. The product is
    // formed in 64 bits.
    if (nParts < 2 || sal_Int64(nParts - 1) * (nLast - nFirst + 1) >
                          TABLE_MAX_EXTENT - (bRows ? mnRows : mnColumns))
        return false;
    Rectangle aRect = GetLogicRect();
    // The sizes are taken before the first insertion, which adds shares to the list. They are in
    // units of the frame, so they can be divided and summed directly.
    const std::vector<sal_Int32> aOld = sharesInFrame(bRows ? maRowShares : maColumnShares,
                                                      bRows ? aRect.GetHeight() : aRect.GetWidth());
    SplitMergedCells(r);
    // the cells beside the range (across the split lines) reach over the new lines
    const sal_Int32 nBesideFirst = bRows ? r.nFirstColumn : r.nFirstRow;
    const sal_Int32 nBesideLast = bRows ? r.nLastColumn : r.nLastRow;
    // Runs backwards so that the lines inserted after one do not shift the numbers of those still
    // to be split.
    for (sal_Int32 nLine = nLast; nLine >= nFirst; --nLine)
    {
        if (bRows)
            InsertRows(nLine + 1, nParts - 1);
        else
            InsertColumns(nLine + 1, nParts - 1);
        std::vector<Merge> aMerges = merges();
        std::vector<std::pair<sal_Int32, sal_Int32>> aGrown;
        for (sal_Int32 n = 0; n < (bRows ? mnColumns : mnRows); ++n)
        {
            if (n >= nBesideFirst && n <= nBesideLast)
                continue;
            sal_Int32 nCol = bRows ? n : nLine, nRow = bRows ? nLine : n;
            // A merged cell beside the range may be met at several n. It is looked up by its
            // origin and noted in aGrown, so that it grows once.
            GetCellOrigin(nCol, nRow);
            if (std::find(aGrown.begin(), aGrown.end(), std::make_pair(nCol, nRow)) != aGrown.end())
                continue;
            aGrown.emplace_back(nCol, nRow);
            const auto it =
                std::find_if(aMerges.begin(), aMerges.end(),
                             [&](const Merge& m) { return m.nColumn == nCol && m.nRow == nRow; });
            // A single cell becomes a merge over all the parts. A merge ending exactly on this
            // line is stretched by hand, since the new lines come right after it and InsertRows or
            // InsertColumns stretches just the merges they fall into. Splitting row 1 into three
            // gives a single cell beside it a row span of 3.
            if (it == aMerges.end())
                aMerges.push_back(bRows ? Merge{nCol, nRow, 1, nParts}
                                        : Merge{nCol, nRow, nParts, 1});
            else if ((bRows ? it->nRow + it->nRowSpan : it->nColumn + it->nColumnSpan) == nLine + 1)
                (bRows ? it->nRowSpan : it->nColumnSpan) += nParts - 1;
            // a merged cell reaching beyond the line grew with the insertion already
        }
        applyMerges(aMerges);
    }
    // One size for each new line. In a proportional split the first parts take the remainder, so
    // 100 in three parts gives 34, 33 and 33. No part falls below 1, which can make very small
    // lines grow a little.
    std::vector<sal_Int32> aSizes;
    for (sal_Int32 i = 0; i < sal_Int32(aOld.size()); ++i)
        for (sal_Int32 nPart = 0; nPart < (i >= nFirst && i <= nLast ? nParts : 1); ++nPart)
            aSizes.push_back(i < nFirst || i > nLast || !bProportional
                                 ? aOld[size_t(i)]
                                 : std::max<sal_Int32>(1, aOld[size_t(i)] / nParts +
                                                              (nPart < aOld[size_t(i)] % nParts)));
    // The frame is set to the sum of the sizes, so that each share stands for as many units as it
    // says. The rectangle includes its last unit, hence the - 1.
    const long nTotal = long(std::accumulate(aSizes.begin(), aSizes.end(), sal_Int64(0)));
    if (bRows)
    {
        maRowShares = aSizes;
        aRect.Bottom() = aRect.Top() + nTotal - 1;
    }
    else
    {
        maColumnShares = aSizes;
        aRect.Right() = aRect.Left() + nTotal - 1;
    }
    NbcSetLogicRect(aRect);
    SetChanged();
    return true;
}

CellVertAdjust QdrTableObj::GetCellVertAdjust(sal_Int32 nColumn, sal_Int32 nRow) const
{
    const Cell* pCell = cell(nColumn, nRow);
    return pCell ? pCell->eVertAdjust : CellVertAdjust::Top;
}

void QdrTableObj::SetCellVertAdjust(sal_Int32 nColumn, sal_Int32 nRow, CellVertAdjust eAdjust)
{
    Cell* pCell = cell(nColumn, nRow);
    if (!pCell || pCell->eVertAdjust == eAdjust)
        return;
    pCell->eVertAdjust = eAdjust;
    SetChanged();
}

// The offset at which part nIndex starts when the extent is divided by the shares. Three equal
// shares of 100 units start at 0, 33 and 66. An index equal to the number of shares gives 100, the
// end, which is how callers get the far edge of the last part.
long QdrTableObj::shareStart(const std::vector<sal_Int32>& rShares, sal_Int32 nIndex, long nExtent)
{
    const sal_Int64 nTotal = std::accumulate(rShares.begin(), rShares.end(), sal_Int64(0));
    const sal_Int64 nBefore = std::accumulate(
        rShares.begin(),
        rShares.begin() + std::clamp<sal_Int32>(nIndex, 0, sal_Int32(rShares.size())),
        sal_Int64(0));
    return nTotal > 0 ? long(sal_Int64(nExtent) * nBefore / nTotal) : 0;
}

// All the offsets of shareStart in one pass, with the end as an extra last entry. Both have to
// round the same way, or GetCellRect and GetCellRects would disagree by a unit.
std::vector<long> QdrTableObj::shareEdges(const std::vector<sal_Int32>& rShares, long nExtent)
{
    const sal_Int64 nTotal = std::accumulate(rShares.begin(), rShares.end(), sal_Int64(0));
    std::vector<long> aEdges(rShares.size() + 1, 0);
    sal_Int64 nBefore = 0;
    for (size_t i = 0; i < rShares.size(); ++i)
    {
        nBefore += rShares[i];
        aEdges[i + 1] = nTotal > 0 ? long(sal_Int64(nExtent) * nBefore / nTotal) : 0;
    }
    return aEdges;
}

std::vector<sal_Int32> QdrTableObj::sharesInFrame(const std::vector<sal_Int32>& rShares,
                                                  long nExtent)
{
    const std::vector<long> aEdges = shareEdges(rShares, nExtent);
    std::vector<sal_Int32> aSizes(rShares.size());
    // Sizes are differences of rounded edges, not shares rounded one by one, so they add up to the
    // extent: 33, 33 and 34 for 100. The lower limit of 1 can raise the sum where a part rounds to
    // nothing.
    for (size_t i = 0; i < rShares.size(); ++i)
        aSizes[i] = std::max<sal_Int32>(1, sal_Int32(aEdges[i + 1] - aEdges[i]));
    return aSizes;
}

// The rectangles of all cells in the order of the cell vector, with the edges computed just once;
// a loop over GetCellRect would sum the shares again for each cell. A covered cell gets the
// rectangle of its own single place, so callers that want visible cells skip it.
std::vector<Rectangle> QdrTableObj::GetCellRects() const
{
    const Rectangle& rRect = GetLogicRect();
    const std::vector<long> aX = shareEdges(maColumnShares, rRect.GetWidth());
    const std::vector<long> aY = shareEdges(maRowShares, rRect.GetHeight());
    std::vector<Rectangle> aRects;
    aRects.reserve(maCells.size());
    for (sal_Int32 nRow = 0; nRow < mnRows; ++nRow)
        for (sal_Int32 nCol = 0; nCol < mnColumns; ++nCol)
        {
            const sal_Int32 nColEnd =
                std::min(mnColumns, nCol + std::max<sal_Int32>(1, GetColumnSpan(nCol, nRow)));
            const sal_Int32 nRowEnd =
                std::min(mnRows, nRow + std::max<sal_Int32>(1, GetRowSpan(nCol, nRow)));
            aRects.emplace_back(
                Point(rRect.Left() + aX[size_t(nCol)], rRect.Top() + aY[size_t(nRow)]),
                Point(rRect.Left() + aX[size_t(nColEnd)], rRect.Top() + aY[size_t(nRowEnd)]));
        }
    return aRects;
}

// The rectangle of one cell, with its whole merged area if it is an origin. The far edge has the
// same coordinate as the near edge of the next cell, so neighbours meet on one line. An end beyond
// the grid is held at the frame by shareStart.
Rectangle QdrTableObj::GetCellRect(sal_Int32 nColumn, sal_Int32 nRow) const
{
    const Rectangle& rRect = GetLogicRect();
    const long nWidth = rRect.GetWidth(), nHeight = rRect.GetHeight();
    const sal_Int32 nColEnd = nColumn + std::max<sal_Int32>(1, GetColumnSpan(nColumn, nRow));
    const sal_Int32 nRowEnd = nRow + std::max<sal_Int32>(1, GetRowSpan(nColumn, nRow));
    return Rectangle(Point(rRect.Left() + shareStart(maColumnShares, nColumn, nWidth),
                           rRect.Top() + shareStart(maRowShares, nRow, nHeight)),
                     Point(rRect.Left() + shareStart(maColumnShares, nColEnd, nWidth),
                           rRect.Top() + shareStart(maRowShares, nRowEnd, nHeight)));
}

bool QdrTableObj::GetCellAt(const Point& rPnt, sal_Int32& rColumn, sal_Int32& rRow) const
{
    const Rectangle& rRect = GetLogicRect();
    if (!rRect.IsInside(rPnt) || rRect.GetWidth() <= 0 || rRect.GetHeight() <= 0)
        return false;
    // the last column (row) whose start lies at or before the point
    const auto findPart = [](const std::vector<sal_Int32>& rShares, long nOffset, long nExtent)
    {
        const std::vector<long> aEdges = shareEdges(rShares, nExtent);
        // Searches the inner edges only, so the result is a valid index even on the frame's own
        // border. With edges 0, 33, 66 and 100, an offset of 33 gives part 1 and 100 gives part 2.
        const auto it = std::upper_bound(aEdges.begin() + 1, aEdges.end() - 1, nOffset);
        return sal_Int32(it - (aEdges.begin() + 1));
    };
    rColumn = findPart(maColumnShares, rPnt.X() - rRect.Left(), rRect.GetWidth());
    rRow = findPart(maRowShares, rPnt.Y() - rRect.Top(), rRect.GetHeight());
    GetCellOrigin(rColumn, rRow);
    return true;
}

namespace
{
// No part wider than a table takes; a line of no width is no line.
std::optional<QvxBorderLine> boundedLine(const std::optional<QvxBorderLine>& rLine)
{
    if (!rLine || (rLine->nOutWidth == 0 && rLine->nInWidth == 0))
        return std::nullopt;
    QvxBorderLine a = *rLine;
    a.nOutWidth = std::min(a.nOutWidth, TABLE_MAX_BORDER_WIDTH);
    a.nInWidth = std::min(a.nInWidth, TABLE_MAX_BORDER_WIDTH);
    a.nDistance = std::min(a.nDistance, TABLE_MAX_BORDER_WIDTH);
    // a double line's inner part stands apart from its outer one
    if (a.nOutWidth == 0)
        std::swap(a.nOutWidth, a.nInWidth);
    // A line that came with nothing but an inner width has been turned into an outer one above.
    // Clearing the distance of a single line as well gives each such line one form, so that the
    // comparisons in SetCellBorder and SetCellEdge do not see a change where nothing visible
    // differs.
    if (a.nInWidth == 0)
        a.nDistance = 0;
    return a;
}

// GetCellBorder returns a reference, so the answer for no line needs an object that outlives the
// call.
const std::optional<QvxBorderLine> NO_LINE;
} // namespace

const std::optional<QvxBorderLine>& QdrTableObj::GetCellBorder(sal_Int32 nColumn, sal_Int32 nRow,
                                                               QvxBoxLine eSide) const
{
    // A covered cell answers with the border of its origin. The reference points into the cell
    // vector and does not survive a change of the grid.
    GetCellOrigin(nColumn, nRow);
    const Cell* pCell = cell(nColumn, nRow);
    return pCell && eSide <= BOX_LINE_RIGHT ? pCell->aBorders[eSide] : NO_LINE;
}

// Sets the side of this one cell and leaves its neighbour's line on the same edge as it is;
// SetCellEdge sets both. The line is brought to its bounded form before it is compared, so setting
// the same line twice marks no change.
void QdrTableObj::SetCellBorder(sal_Int32 nColumn, sal_Int32 nRow, QvxBoxLine eSide,
                                const std::optional<QvxBorderLine>& rLine)
{
    Cell* pCell = cell(nColumn, nRow);
    if (!pCell || eSide > BOX_LINE_RIGHT)
        return;
    const std::optional<QvxBorderLine> aLine = boundedLine(rLine);
    if (pCell->aBorders[eSide] == aLine)
        return;
    pCell->aBorders[eSide] = aLine;
    SetChanged();
}

// Sets the line on an edge for the cells on both of its sides, as each cell stores four sides of
// its own and the two would otherwise be painted over each other. Returns whether any stored line
// changed.
bool QdrTableObj::SetCellEdge(sal_Int32 nColumn, sal_Int32 nRow, QvxBoxLine eSide,
                              const std::optional<QvxBorderLine>& rLine)
{
    if (!cell(nColumn, nRow) || eSide > BOX_LINE_RIGHT)
        return false;
    const std::optional<QvxBorderLine> aLine = boundedLine(rLine);
    // The spans are read at the origin, because a covered cell reports 0 and the loop along the
    // edge would not run.
    GetCellOrigin(nColumn, nRow);
    const sal_Int32 nColumnSpan = GetColumnSpan(nColumn, nRow),
                    nRowSpan = GetRowSpan(nColumn, nRow);
    bool bChanged = false;
    const auto setSide = [&](sal_Int32 nCol, sal_Int32 nRw, QvxBoxLine e)
    {
        // At the table's outer edge there is no cell across. Where there is one it may be covered,
        // so the line goes to its origin, which is where GetCellBorder looks for it.
        if (!cell(nCol, nRw))
            return;
        GetCellOrigin(nCol, nRw);
        Cell& r = *cell(nCol, nRw);
        if (r.aBorders[e] != aLine)
        {
            r.aBorders[e] = aLine;
            bChanged = true;
        }
    };
    setSide(nColumn, nRow, eSide);
    // every cell across the edge, all along a merged cell's side
    const bool bAcrossRows = eSide == BOX_LINE_TOP || eSide == BOX_LINE_BOTTOM;
    const sal_Int32 nAlong = bAcrossRows ? nColumnSpan : nRowSpan;
    // For the bottom of a cell merged over columns 1 and 2 in row 1, this gives the top line to
    // columns 1 and 2 of row 2.
    for (sal_Int32 i = 0; i < nAlong; ++i)
        switch (eSide)
        {
        case BOX_LINE_TOP:
            setSide(nColumn + i, nRow - 1, BOX_LINE_BOTTOM);
            break;
        case BOX_LINE_BOTTOM:
            setSide(nColumn + i, nRow + nRowSpan, BOX_LINE_TOP);
            break;
        case BOX_LINE_LEFT:
            setSide(nColumn - 1, nRow + i, BOX_LINE_RIGHT);
            break;
        case BOX_LINE_RIGHT:
            setSide(nColumn + nColumnSpan, nRow + i, BOX_LINE_LEFT);
            break;
        }
    if (bChanged)
        SetChanged();
    return bChanged;
}

// The difference of two rounded starts, so that the widths of all columns add up to the frame's
// width exactly.
long QdrTableObj::GetColumnWidth(sal_Int32 nColumn) const
{
    const long nWidth = GetLogicRect().GetWidth();
    return shareStart(maColumnShares, nColumn + 1, nWidth) -
           shareStart(maColumnShares, nColumn, nWidth);
}

long QdrTableObj::GetRowHeight(sal_Int32 nRow) const
{
    const long nHeight = GetLogicRect().GetHeight();
    return shareStart(maRowShares, nRow + 1, nHeight) - shareStart(maRowShares, nRow, nHeight);
}

// The other rows keep their heights and the table grows or shrinks by the difference, since all
// heights are passed on together.
void QdrTableObj::SetRowHeight(sal_Int32 nRow, long nHeight)
{
    if (nRow < 0 || nRow >= mnRows)
        return;
    std::vector<long> aHeights = GetRowHeights();
    aHeights[size_t(nRow)] = nHeight;
    SetRowHeights(aHeights);
}

std::vector<long> QdrTableObj::GetRowHeights() const
{
    const std::vector<sal_Int32> aHeights = sharesInFrame(maRowShares, GetLogicRect().GetHeight());
    return std::vector<long>(aHeights.begin(), aHeights.end());
}

// Takes one height for each row; a list of another length is ignored. The heights are stored as
// the shares and the frame gets their sum, so that one share is one unit. The limits keep every
// share positive and within 32 bits.
void QdrTableObj::SetRowHeights(const std::vector<long>& rHeights)
{
    if (rHeights.size() != size_t(mnRows))
        return;
    sal_Int64 nTotal = 0;
    for (size_t i = 0; i < rHeights.size(); ++i)
    {
        maRowShares[i] = sal_Int32(std::clamp<long>(rHeights[i], 1, 10000000));
        nTotal += maRowShares[i];
    }
    Rectangle aRect = GetLogicRect();
    aRect.Bottom() = aRect.Top() + long(nTotal) - 1;
    NbcSetLogicRect(aRect);
    SetChanged();
}

void QdrTableObj::SetColumnWidth(sal_Int32 nColumn, long nWidth)
{
    if (nColumn < 0 || nColumn >= mnColumns)
        return;
    Rectangle aRect = GetLogicRect();
    // The current widths replace the shares first, so that the new width is in the same unit as
    // the others. Mixed with shares of 1000 it would mean a proportion and not a size.
    std::vector<sal_Int32> aWidths = sharesInFrame(maColumnShares, aRect.GetWidth());
    aWidths[size_t(nColumn)] = sal_Int32(std::clamp<long>(nWidth, 1, 10000000));
    maColumnShares = aWidths;
    aRect.Right() =
        aRect.Left() + long(std::accumulate(aWidths.begin(), aWidths.end(), sal_Int64(0))) - 1;
    NbcSetLogicRect(aRect);
    SetChanged();
}

namespace
{
bool allEqual(const std::vector<sal_Int32>& r)
{
    // Looks for the first two neighbours that differ; if there are none, all are equal.
    return std::adjacent_find(r.begin(), r.end(), std::not_equal_to<>()) == r.end();
}

// The parts of the range share what they take together; false when they do already (to the
// unit rounding leaves).
bool distribute(std::vector<sal_Int32>& rSizes, sal_Int32 nFirst, sal_Int32 nLast)
{
    nFirst = std::clamp<sal_Int32>(std::min(nFirst, nLast), 0, sal_Int32(rSizes.size()) - 1);
    nLast = std::clamp<sal_Int32>(std::max(nFirst, nLast), 0, sal_Int32(rSizes.size()) - 1);
    const auto aBegin = rSizes.begin() + nFirst, aEnd = rSizes.begin() + nLast + 1;
    const auto [aMin, aMax] = std::minmax_element(aBegin, aEnd);
    // A difference of 1 is what dividing with a remainder leaves, so a second run over the same
    // parts finds nothing to do.
    if (*aMax - *aMin <= 1)
        return false;
    const sal_Int64 nSum = std::accumulate(aBegin, aEnd, sal_Int64(0));
    const sal_Int32 nCount = nLast - nFirst + 1;
    // The sum is kept and the remainder goes to the first parts, one unit each: 10, 20 and 31
    // become 21, 20 and 20.
    for (sal_Int32 i = 0; i < nCount; ++i)
        rSizes[size_t(nFirst + i)] = sal_Int32(nSum / nCount + (i < nSum % nCount ? 1 : 0));
    return true;
}
} // namespace

bool QdrTableObj::HasEvenRows() const
{
    return allEqual(maRowShares);
}

bool QdrTableObj::HasEvenColumns() const
{
    return allEqual(maColumnShares);
}

bool QdrTableObj::DistributeRows(sal_Int32 nFirst, sal_Int32 nLast)
{
    // Sizes within the frame are distributed, not the raw shares. Their sum stays the same, so the
    // frame needs no change.
    std::vector<sal_Int32> aHeights = sharesInFrame(maRowShares, GetLogicRect().GetHeight());
    if (!distribute(aHeights, nFirst, nLast))
        return false;
    maRowShares = aHeights;
    SetChanged();
    return true;
}

bool QdrTableObj::DistributeColumns(sal_Int32 nFirst, sal_Int32 nLast)
{
    std::vector<sal_Int32> aWidths = sharesInFrame(maColumnShares, GetLogicRect().GetWidth());
    if (!distribute(aWidths, nFirst, nLast))
        return false;
    maColumnShares = aWidths;
    SetChanged();
    return true;
}

namespace
{
// The height of the text in the width, or of one empty line without a text.
long textHeight(OutputDevice& rRef, const QdrTableObj& rTable, const OutlinerParaObject* pText,
                long nWidth)
{
    // An empty paragraph stands in for a missing text, so that an empty row is still one line
    // high. The width is held at 1 or more, as a narrow cell can leave less than nothing between
    // its insets.
    EditTextObject aEmpty;
    aEmpty.paras().emplace_back();
    const OutlinerParaObject aEmptyText(aEmpty);
    return QdrGetTextSize(rRef, rTable, pText ? *pText : aEmptyText, std::max(1L, nWidth)).Height();
}
} // namespace

// The height the row needs for its highest text, but at least for one empty line, plus the insets
// above and below. Covered cells and cells over several rows are passed over, since no single row
// has to hold them; OptimizeRowHeights deals with the latter. A cell merged across columns is
// measured in its full width.
long QdrTableObj::GetOptimalRowHeight(OutputDevice& rRef, sal_Int32 nRow) const
{
    long nNeed = textHeight(rRef, *this, nullptr, 0);
    for (sal_Int32 nCol = 0; nCol < mnColumns; ++nCol)
        if (GetRowSpan(nCol, nRow) == 1)
            if (const OutlinerParaObject* pText = GetCellText(nCol, nRow))
                nNeed = std::max(
                    nNeed, textHeight(rRef, *this, pText,
                                      GetCellRect(nCol, nRow).GetWidth() - 2 * TABLE_CELL_INSET_X));
    return nNeed + 2 * TABLE_CELL_INSET_Y;
}

bool QdrTableObj::OptimizeRowHeights(OutputDevice& rRef, sal_Int32 nFirst, sal_Int32 nLast)
{
    nFirst = std::clamp<sal_Int32>(std::min(nFirst, nLast), 0, mnRows - 1);
    nLast = std::clamp<sal_Int32>(std::max(nFirst, nLast), 0, mnRows - 1);
    Rectangle aRect = GetLogicRect();
    const std::vector<sal_Int32> aOld = sharesInFrame(maRowShares, aRect.GetHeight());
    std::vector<sal_Int32> aHeights = aOld;
    // Rows can get lower here as well as higher. Measuring against the table as it stands is
    // sound, because a text's height depends on the column widths, which this method does not
    // change.
    for (sal_Int32 nRow = nFirst; nRow <= nLast; ++nRow)
        aHeights[size_t(nRow)] = sal_Int32(GetOptimalRowHeight(rRef, nRow));
    // a merged cell over several rows grows the last of them as far as its text needs
    for (const Merge& m : merges())
        if (m.nRowSpan > 1 && m.nRow >= nFirst && m.nRow <= nLast)
            if (const OutlinerParaObject* pText = GetCellText(m.nColumn, m.nRow))
            {
                const long nNeed =
                    textHeight(rRef, *this, pText,
                               GetCellRect(m.nColumn, m.nRow).GetWidth() - 2 * TABLE_CELL_INSET_X) +
                    2 * TABLE_CELL_INSET_Y;
                const auto aFrom = aHeights.begin() + m.nRow;
                // Counts the heights as already adjusted, including what earlier merges added. If
                // a text needs 900 and its two rows have 300 and 400, the last one gets the
                // missing 200 and becomes 600.
                const sal_Int64 nHave = std::accumulate(aFrom, aFrom + m.nRowSpan, sal_Int64(0));
                if (nHave < nNeed)
                    aHeights[size_t(m.nRow + m.nRowSpan - 1)] += sal_Int32(nNeed - nHave);
            }
    // Nothing is stored when all rows already fit, so the object is not marked as changed for no
    // reason.
    if (aHeights == aOld)
        return false;
    maRowShares = aHeights;
    aRect.Bottom() =
        aRect.Top() + long(std::accumulate(aHeights.begin(), aHeights.end(), sal_Int64(0))) - 1;
    NbcSetLogicRect(aRect);
    SetChanged();
    return true;
}

// Replaces grid, texts, merges, design, options and frame with those of the other table. The
// content goes through a copy, so that the other one keeps its texts and the cells can be moved.
// Model and active cell stay this table's own; GetActiveCell brings a position now outside the
// grid back into it. No broadcast is sent, which is left to the caller.
void QdrTableObj::TakeContentFrom(const QdrTableObj& rOther)
{
    QdrTableObj aCopy(rOther);
    mnColumns = aCopy.mnColumns;
    mnRows = aCopy.mnRows;
    maCells = std::move(aCopy.maCells);
    maColumnShares = std::move(aCopy.maColumnShares);
    maRowShares = std::move(aCopy.maRowShares);
    maDesignName = aCopy.maDesignName;
    std::copy(std::begin(aCopy.mbOptions), std::end(aCopy.mbOptions), mbOptions);
    NbcSetLogicRect(rOther.GetLogicRect());
    SetChanged();
}

// Names the areas of a design that a cell belongs to, the most particular first, as cellFill takes
// the first one the design has a style for. With first column and banded rows on, column 0 of row
// 1 gives first-column, odd-rows and body. Rows count from 0, so the odd ones are the second, the
// fourth and so on.
std::vector<const char16_t*> TableCellAreas(const QdrTableObj& rTable, sal_Int32 nColumn,
                                            sal_Int32 nRow)
{
    std::vector<const char16_t*> aAreas;
    if (rTable.GetOption(TABLE_OPTION_FIRST_ROW) && nRow == 0)
        aAreas.push_back(u"first-row");
    if (rTable.GetOption(TABLE_OPTION_LAST_ROW) && nRow == rTable.getRowCount() - 1)
        aAreas.push_back(u"last-row");
    if (rTable.GetOption(TABLE_OPTION_FIRST_COLUMN) && nColumn == 0)
        aAreas.push_back(u"first-column");
    if (rTable.GetOption(TABLE_OPTION_LAST_COLUMN) && nColumn == rTable.getColumnCount() - 1)
        aAreas.push_back(u"last-column");
    if (rTable.GetOption(TABLE_OPTION_BANDING_ROWS) && nRow % 2 == 1)
        aAreas.push_back(u"odd-rows");
    if (rTable.GetOption(TABLE_OPTION_BANDING_COLUMNS) && nColumn % 2 == 1)
        aAreas.push_back(u"odd-columns");
    aAreas.push_back(u"body");
    return aAreas;
}

namespace
{
namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace style = com::tav::quor::style;

// Looks up the table's design by name in the family "table" of the model's style pool. The
// reference is empty if the table has no model or no design name, or if the pool lacks the family
// or the design; callers test it before use.
orv::Reference<container::XNameAccess> designOf(const QdrTableObj& rTable)
{
    QdrModel* pModel = rTable.GetModel();
    auto* pFamilies =
        pModel ? dynamic_cast<container::XNameAccess*>(pModel->GetStyleSheetPool()) : nullptr;
    if (!pFamilies || rTable.GetDesignName().isEmpty())
        return {};
    try
    {
        orv::Reference<container::XNameAccess> xFamily;
        if (pFamilies->hasByName(u"table"))
            pFamilies->getByName(u"table") >>= xFamily;
        orv::Reference<container::XNameAccess> xDesign;
        if (xFamily.is() && xFamily->hasByName(rTable.GetDesignName()))
            xFamily->getByName(rTable.GetDesignName()) >>= xDesign;
        return xDesign;
    }
    catch (const orv::RuntimeException&)
    {
        // A design that cannot be read paints the table in the frame's own fill.
        cppo::logDroppedException();
        return {};
    }
}

// The cell's fill: the solid fill of the first of its areas the design gives a style.
std::optional<Color> cellFill(const orv::Reference<container::XNameAccess>& xDesign,
                              const std::vector<const char16_t*>& rAreas)
{
    for (const char16_t* pArea : rAreas)
    {
        if (!xDesign->hasByName(pArea))
            continue;
        orv::Reference<style::XStyle> xStyle;
        xDesign->getByName(pArea) >>= xStyle;
        auto* pSheet = dynamic_cast<QfxStyleSheetBase*>(xStyle.get());
        if (!pSheet)
            continue;
        const QfxItemSet& rSet = pSheet->GetItemSet();
        const auto* pStyle = rSet.GetItem<XFillStyleItem>(XATTR_FILLSTYLE);
        const auto* pColour = rSet.GetItem<XFillColorItem>(XATTR_FILLCOLOR);
        if (pStyle && pColour && pStyle->GetValue() == XFILL_SOLID)
            return pColour->GetColorValue();
        // The first area with a style decides, even if its fill is not solid. A first-row style
        // without a solid fill therefore does not fall back to the body's colour.
        return std::nullopt;
    }
    return std::nullopt;
}
} // namespace

namespace
{
// The cell's paragraphs within its insets, laid out in its width and standing where its vertical
// alignment puts them; what does not fit is cut off at the cell's edges.
void paintCellText(OutputDevice& rOut, const QdrTableObj& rTable, sal_Int32 nCol, sal_Int32 nRow,
                   const Rectangle& rCell, const OutlinerParaObject* pText,
                   const Color& rBackground)
{
    if (!pText)
        return;
    const Rectangle aInner(
        Point(rCell.Left() + TABLE_CELL_INSET_X, rCell.Top() + TABLE_CELL_INSET_Y),
        Point(rCell.Right() - TABLE_CELL_INSET_X, rCell.Bottom() - TABLE_CELL_INSET_Y));
    // A cell with no room between its insets shows no text.
    if (aInner.Right() <= aInner.Left() || aInner.Bottom() <= aInner.Top())
        return;
    // Vertical text runs down the cell, its first column at the cell's right.
    const bool bVertical = pText->IsVertical();
    // Lines of vertical text run along the cell's height, so height and width change places as the
    // line length and the room for lines.
    const qdr::LaidText aLaid = qdr::LayoutObjectText(
        rOut, rTable, *pText, bVertical ? aInner.GetHeight() : aInner.GetWidth(),
        bVertical ? aInner.GetWidth() : aInner.GetHeight(), rTable.GetPage());
    // The clip region is the whole cell, insets included, and Pop takes it away again before the
    // next cell is painted.
    rOut.Push();
    rOut.IntersectClipRegion(rCell);
    // Vertical text starts at the top right corner and is turned. The offset from GetCellTextTop,
    // and with it the cell's vertical alignment, applies to horizontal text alone.
    if (bVertical)
        qdr::PaintLaidText(rOut, aLaid, aInner.TopRight(), 0, qdr::VERTICAL_TURN, rBackground);
    else
        qdr::PaintLaidText(rOut, aLaid, aInner.TopLeft(),
                           rTable.GetCellTextTop(nCol, nRow, aLaid.nBottom), 0, rBackground);
    rOut.Pop();
}

// A band across the edge from nFrom to nTo along it, between the offsets nNear and nFar from
// the edge's position nAt (positive outwards); a band thinner than two pixels is a line.
void paintBand(OutputDevice& rOut, bool bHorizontal, long nAt, int nOutward, long nFrom, long nTo,
               long nNear, long nFar)
{
    const long a = nAt + nOutward * nNear, b = nAt + nOutward * nFar;
    // The thickness is measured in device pixels, so the same border may be a line on a coarse
    // device and a filled band on a fine one.
    const long nThin = bHorizontal ? rOut.LogicToPixel(Size(1, std::abs(b - a))).Height()
                                   : rOut.LogicToPixel(Size(std::abs(b - a), 1)).Width();
    if (nThin < 2)
    {
        const long m = (a + b) / 2;
        rOut.DrawLine(bHorizontal ? Point(nFrom, m) : Point(m, nFrom),
                      bHorizontal ? Point(nTo, m) : Point(m, nTo));
        return;
    }
    // For top and left sides the outward direction is negative and a is greater than b, so the two
    // are put in order for the rectangle.
    rOut.DrawRect(bHorizontal
                      ? Rectangle(Point(nFrom, std::min(a, b)), Point(nTo, std::max(a, b)))
                      : Rectangle(Point(std::min(a, b), nFrom), Point(std::max(a, b), nTo)));
}

// A side's line centred on the cell's edge: its outer part outwards, a double line's inner
// part inwards after the distance.
void paintBorder(OutputDevice& rOut, const Rectangle& rCell, QvxBoxLine eSide,
                 const QvxBorderLine& rLine)
{
    const bool bHorizontal = eSide == BOX_LINE_TOP || eSide == BOX_LINE_BOTTOM;
    const int nOutward = eSide == BOX_LINE_TOP || eSide == BOX_LINE_LEFT ? -1 : 1;
    const long nAt = eSide == BOX_LINE_TOP      ? rCell.Top()
                     : eSide == BOX_LINE_BOTTOM ? rCell.Bottom()
                     : eSide == BOX_LINE_LEFT   ? rCell.Left()
                                                : rCell.Right();
    const long nFrom = bHorizontal ? rCell.Left() : rCell.Top();
    const long nTo = bHorizontal ? rCell.Right() : rCell.Bottom();
    // With an outer part of 20, a distance of 10 and an inner part of 10 the total is 40. The
    // outer band then lies from 0 to 20 outside the edge and the inner one from 10 to 20 inside
    // it, which leaves the distance of 10 between them.
    const long nTotal = long(rLine.nOutWidth) + rLine.nDistance + rLine.nInWidth;
    const long nOuterEdge = nTotal / 2;
    rOut.SetLineColor(rLine.aColor);
    rOut.SetFillColor(rLine.aColor);
    paintBand(rOut, bHorizontal, nAt, nOutward, nFrom, nTo, nOuterEdge - rLine.nOutWidth,
              nOuterEdge);
    if (rLine.nInWidth)
        paintBand(rOut, bHorizontal, nAt, nOutward, nFrom, nTo, nOuterEdge - nTotal,
                  nOuterEdge - nTotal + rLine.nInWidth);
}
} // namespace

namespace
{
// The table's own fill where it is one colour.
std::optional<Color> solidFillOf(const QdrTableObj& rTable)
{
    // Fills of any other style give nothing, as they have no one colour that could serve as a
    // background.
    const QfxItemSet& rSet = rTable.GetMergedItemSet();
    if (static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue() != XFILL_SOLID)
        return std::nullopt;
    return static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR)).GetColorValue();
}
} // namespace

// The colour a cell's text stands on: the design's fill for the cell, else the table's own solid
// fill, else what lies behind the table. PaintTable follows the same order, so a change to one has
// to be made in the other.
Color CellBackground(const QdrTableObj& rTable, sal_Int32 nColumn, sal_Int32 nRow,
                     const Color& rBehind)
{
    const orv::Reference<container::XNameAccess> xDesign = designOf(rTable);
    if (xDesign.is())
        if (const std::optional<Color> oFill =
                cellFill(xDesign, TableCellAreas(rTable, nColumn, nRow)))
            return *oFill;
    return solidFillOf(rTable).value_or(rBehind);
}

// Paints the cells with their grid lines and texts first and all borders in a second round.
// pEditedText, if given, is shown in the active cell in place of the stored text.
void PaintTable(OutputDevice& rOut, const QdrTableObj& rTable,
                const OutlinerParaObject* pEditedText, const Color& rBackground)
{
    const Color aBehind = solidFillOf(rTable).value_or(rBackground);
    sal_Int32 nActiveColumn = 0, nActiveRow = 0;
    rTable.GetActiveCell(nActiveColumn, nActiveRow);
    const sal_Int32 nColumns = rTable.getColumnCount(), nRows = rTable.getRowCount();
    const orv::Reference<container::XNameAccess> xDesign = designOf(rTable);
    // Computed once for both rounds; the index is that of the cell vector.
    const std::vector<Rectangle> aCells = rTable.GetCellRects();
    rOut.Push();
    for (sal_Int32 nRow = 0; nRow < nRows; ++nRow)
        for (sal_Int32 nCol = 0; nCol < nColumns; ++nCol)
        {
            // A covered cell lies in the rectangle of its origin and would paint over it.
            if (rTable.IsCellCovered(nCol, nRow))
                continue;
            const Rectangle& aCell = aCells[size_t(nRow) * size_t(nColumns) + size_t(nCol)];
            const std::optional<Color> oFill =
                xDesign.is() ? cellFill(xDesign, TableCellAreas(rTable, nCol, nRow)) : std::nullopt;
            // Without a fill from the design just the grid line is drawn, and what was painted
            // behind the table shows through. The text still gets a background colour to go by,
            // which is aBehind then.
            if (oFill)
                rOut.SetFillColor(*oFill);
            else
                rOut.SetFillColor();
            rOut.SetLineColor(Color(xDesign.is() ? COL_WHITE : COL_GRAY));
            rOut.DrawRect(aCell);
            const bool bEdited = pEditedText && nCol == nActiveColumn && nRow == nActiveRow;
            paintCellText(rOut, rTable, nCol, nRow, aCell,
                          bEdited ? pEditedText : rTable.GetCellText(nCol, nRow),
                          oFill.value_or(aBehind));
        }
    // the borders over the grid and the texts, so that a neighbour's fill hides none
    for (sal_Int32 nRow = 0; nRow < nRows; ++nRow)
        for (sal_Int32 nCol = 0; nCol < nColumns; ++nCol)
            if (!rTable.IsCellCovered(nCol, nRow))
                for (QvxBoxLine eSide :
                     {BOX_LINE_TOP, BOX_LINE_BOTTOM, BOX_LINE_LEFT, BOX_LINE_RIGHT})
                    if (const auto& rLine = rTable.GetCellBorder(nCol, nRow, eSide))
                        paintBorder(rOut, aCells[size_t(nRow) * size_t(nColumns) + size_t(nCol)],
                                    eSide, *rLine);
    rOut.Pop();
}

namespace
{
// RTF's own characters are escaped, tabs and line breaks are control words, and every UTF-16
// unit beyond ASCII is a signed \u with a hex-escaped "?" for readers without Unicode (a plain
// "?" after the number is dropped together with the next character by some readers).
void appendEscaped(std::string& rOut, const rtl::OUString& rText)
{
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        const sal_Unicode c = rText[i];
        if (c == u'\\' || c == u'{' || c == u'}')
        {
            rOut += '\\';
            rOut += char(c);
        }
        else if (c == u'\t')
            rOut += "\\tab ";
        else if (c == u'\n')
            rOut += "\\line ";
        else if (c >= 0x20 && c < 0x80)
            rOut += char(c);
        else if (c >= 0x80)
            rOut += "\\u" + std::to_string(sal_Int16(c)) + "\\'3f";
    }
}
} // namespace

// Writes each grid position as a cell of its own, so merged cells are not marked as such and
// covered ones come out empty. Fonts, colours and borders are not written.
void ExportAsRTF(QvStream& rStrm, const QdrTableObj& rObj)
{
    // The columns' right edges in twips from their widths in 1/100 mm.
    std::string aRowDef = "\\trowd\\trgaph108";
    sal_Int64 nEdge = 0;
    for (sal_Int32 nCol = 0; nCol < rObj.getColumnCount(); ++nCol)
    {
        // The running edge is converted, not each width, so that rounding errors do not pile up:
        // three columns of 1000 end at 566, 1133 and 1700 twips.
        nEdge += rObj.GetColumnWidth(nCol);
        aRowDef += "\\cellx" + std::to_string(nEdge * 1440 / 2540);
    }
    std::string aOut = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\n";
    for (sal_Int32 nRow = 0; nRow < rObj.getRowCount(); ++nRow)
    {
        // In RTF the cell edges belong to the row, so the same definition is repeated before each
        // one.
        aOut += aRowDef + "\n";
        for (sal_Int32 nCol = 0; nCol < rObj.getColumnCount(); ++nCol)
        {
            aOut += "\\pard\\intbl ";
            if (const OutlinerParaObject* pText = rObj.GetCellText(nCol, nRow))
            {
                const EditTextObject& rEdit = pText->GetTextObject();
                for (sal_uInt16 nPara = 0; nPara < rEdit.GetParagraphCount(); ++nPara)
                {
                    // \par stands between paragraphs only; after the last one it would add an
                    // empty paragraph to the cell.
                    if (nPara)
                        aOut += "\\par ";
                    appendEscaped(aOut, rEdit.GetText(nPara));
                }
            }
            aOut += "\\cell ";
        }
        aOut += "\\row\n";
    }
    aOut += "}\n";
    rStrm.Write(aOut.data(), aOut.size());
}

// Replaces the table's content with the first argument's RTF table. Everything is built in aRead,
// so that a stream that cannot be read, or one without any cells, returns false with rObj
// unchanged. Position, design name and options are kept.
bool ImportAsRTF(QvStream& rStrm, QdrTableObj& rObj)
{
    QdrModel* pModel = rObj.GetModel();
    std::vector<shapekit::rtf::TableRow> aRows;
    if (!pModel || shapekit::rtf::ReadTable(rStrm, aRows) != ERRCODE_NONE)
        return false;
    std::erase_if(aRows, [](const shapekit::rtf::TableRow& r) { return r.aCells.empty(); });
    if (aRows.empty())
        return false;
    size_t nColumns = 0;
    const shapekit::rtf::TableRow* pWidest = nullptr;
    // The first row with the most cells sets the number of columns and supplies their edges.
    // Shorter rows leave their last cells empty.
    for (const shapekit::rtf::TableRow& r : aRows)
        if (r.aCells.size() > nColumns)
        {
            nColumns = r.aCells.size();
            pWidest = &r;
        }
    // The frame is a placeholder: SetColumnWidth and OptimizeRowHeights give it its real size. The
    // constructor limits the grid to TABLE_MAX_EXTENT, and cells or widths beyond that are ignored
    // by the setters below.
    QdrTableObj aRead(Rectangle(rObj.GetLogicRect().TopLeft(), Size(long(nColumns), 1)),
                      sal_Int32(nColumns), sal_Int32(aRows.size()));
    aRead.SetModel(pModel);
    aRead.SetDesignName(rObj.GetDesignName());
    for (int i = 0; i < TABLE_OPTION_COUNT; ++i)
        aRead.SetOption(TableOption(i), rObj.GetOption(TableOption(i)));
    // the right edges in twips; a row without them (or with edges going back) shares 10 cm,
    // and no column is wider than a metre
    constexpr long DEFAULT_WIDTH = 10000, MAX_WIDTH = 100000;
    const std::vector<sal_Int32>& rEdges = pWidest->aCellEdges;
    // The size test comes first because the others reach into the list. nColumns is at least 1
    // here, since rows without cells have been removed.
    const bool bEdges = rEdges.size() >= nColumns &&
                        std::is_sorted(rEdges.begin(), rEdges.begin() + long(nColumns)) &&
                        rEdges.front() > 0;
    for (size_t n = 0; n < nColumns; ++n)
    {
        // A width is the distance from the edge before, and from 0 for the first column. Edges at
        // 1440 and 4320 give 1440 and 2880 twips, which are 2540 and 5080 hundredths of a
        // millimetre. Two equal edges give the least width of 1.
        const sal_Int64 nTwips = bEdges ? rEdges[n] - (n ? rEdges[n - 1] : 0) : 0;
        aRead.SetColumnWidth(
            sal_Int32(n), bEdges ? long(std::clamp<sal_Int64>(nTwips * 2540 / 1440, 1, MAX_WIDTH))
                                 : DEFAULT_WIDTH / long(nColumns));
    }
    for (size_t nRow = 0; nRow < aRows.size(); ++nRow)
        for (size_t nCol = 0; nCol < aRows[nRow].aCells.size(); ++nCol)
        {
            const std::vector<rtl::OUString>& rParas = aRows[nRow].aCells[nCol];
            // One empty paragraph is how an empty cell reads, and it is left without a text
            // object.
            if (rParas.size() == 1 && rParas[0].isEmpty())
                continue;
            rtl::OUStringBuffer aText;
            for (size_t i = 0; i < rParas.size(); ++i)
                aText.append(i ? u"\n" : u"").append(rParas[i]);
            Outliner aOutliner(&pModel->GetItemPool(), OUTLINERMODE_TEXTOBJECT);
            aOutliner.SetText(aText.makeStringAndClear());
            // CreateParaObject's result passes into the table's ownership, also when the position
            // lies outside the limited grid and the text is freed at once.
            aRead.SetCellText(sal_Int32(nCol), sal_Int32(nRow), aOutliner.CreateParaObject());
        }
    // The device measures in 1/100 mm, the unit of the column widths set above. The heights come
    // last because they depend on both the widths and the texts.
    VirtualDevice aRef;
    aRef.SetMapMode(MapMode(MAP_100TH_MM));
    aRead.OptimizeRowHeights(aRef, 0, aRead.getRowCount() - 1);
    rObj.TakeContentFrom(aRead);
    // TakeContentFrom marks the change without announcing it, so the broadcast follows here, when
    // the table is complete.
    rObj.BroadcastObjectChange();
    return true;
}
} // namespace qdr::table
