// Rows inserted and deleted, and blocks of cells copied and pasted, on the model: cells, the
// rows' formatting runs and the database ranges move together. Formulas keep their text (their
// references are not adjusted: nothing is recalculated here).
#include <sheetkit/sheetmodel.hxx>

#include <algorithm>

namespace sheetkit
{
namespace
{

using Rows = std::map<sal_Int32, std::map<sal_Int32, CellData>>;

// Makes a run boundary at n (a plain run reaching it when the runs end before); the index of
// the first run from n on.
std::size_t splitRuns(std::vector<LineRun>& rRuns, sal_Int32 n)
{
    sal_Int32 nStart = 0;
    for (std::size_t i = 0; i < rRuns.size(); ++i)
    {
        if (n == nStart)
            return i;
        if (n < nStart + rRuns[i].count)
        {
            LineRun aTail = rRuns[i];
            aTail.count = nStart + rRuns[i].count - n;
            rRuns[i].count = n - nStart;
            rRuns.insert(rRuns.begin() + std::ptrdiff_t(i) + 1, std::move(aTail));
            return i + 1;
        }
        nStart += rRuns[i].count;
    }
    if (n > nStart)
    {
        LineRun aPlain;
        aPlain.count = n - nStart;
        rRuns.push_back(std::move(aPlain));
    }
    return rRuns.size();
}

sal_Int32 runsLength(const std::vector<LineRun>& rRuns)
{
    sal_Int32 n = 0;
    for (const LineRun& r : rRuns)
        n += r.count;
    return n;
}

// The runs of lines [nFrom, nTo).
std::vector<LineRun> sliceRuns(std::vector<LineRun> aRuns, sal_Int32 nFrom, sal_Int32 nTo)
{
    // The first boundary first: a split there moves the runs after it.
    const std::size_t nFirst = splitRuns(aRuns, nFrom);
    const std::size_t nLast = splitRuns(aRuns, nTo);
    return std::vector<LineRun>(aRuns.begin() + std::ptrdiff_t(nFirst),
                                aRuns.begin() + std::ptrdiff_t(nLast));
}

// Replaces the runs of lines [nFrom, nTo) by aNew (empty: removes those lines).
void replaceRuns(std::vector<LineRun>& rRuns, sal_Int32 nFrom, sal_Int32 nTo,
                 std::vector<LineRun> aNew)
{
    if (rRuns.empty() && aNew.empty())
        return;
    const std::size_t nFirst = splitRuns(rRuns, nFrom);
    const std::size_t nLast = splitRuns(rRuns, nTo);
    rRuns.erase(rRuns.begin() + std::ptrdiff_t(nFirst), rRuns.begin() + std::ptrdiff_t(nLast));
    rRuns.insert(rRuns.begin() + std::ptrdiff_t(nFirst), aNew.begin(), aNew.end());
    if (runsLength(rRuns) > MAXROWCOUNT)
        rRuns.erase(rRuns.begin() + std::ptrdiff_t(splitRuns(rRuns, MAXROWCOUNT)), rRuns.end());
}

// Moves the rows from nFrom on by nBy (rows moved before nFrom are dropped by the caller).
void moveRows(Rows& rRows, sal_Int32 nFrom, sal_Int32 nBy)
{
    Rows aMoved;
    for (auto it = rRows.lower_bound(nFrom); it != rRows.end();)
    {
        auto aNode = rRows.extract(it++);
        aNode.key() += nBy;
        aMoved.insert(std::move(aNode));
    }
    rRows.merge(aMoved);
}

SheetData& sheetOf(DocumentData& rDoc, sal_Int16 nSheet)
{
    if (nSheet < 0 || std::size_t(nSheet) >= rDoc.sheets.size())
        throw SheetEditError("the document has no sheet " + std::to_string(nSheet));
    return rDoc.sheets[std::size_t(nSheet)];
}

void checkRows(sal_Int32 nRow, sal_Int32 nCount)
{
    if (nRow < 0 || nCount < 1 || nRow >= MAXROWCOUNT || nCount > MAXROWCOUNT - nRow)
        throw SheetEditError("rows " + std::to_string(nRow + 1) + " to " +
                             std::to_string(sal_Int64(nRow) + nCount) + " lie outside the sheet");
}

} // namespace

void insertRows(DocumentData& rDoc, sal_Int16 nSheet, sal_Int32 nRow, sal_Int32 nCount)
{
    SheetData& rSheet = sheetOf(rDoc, nSheet);
    checkRows(nRow, nCount);
    for (auto it = rSheet.rows.lower_bound(MAXROWCOUNT - nCount); it != rSheet.rows.end(); ++it)
        if (!it->second.empty())
            throw SheetEditError("inserting " + std::to_string(nCount) +
                                 " rows would push filled cells off the sheet");
    rSheet.rows.erase(rSheet.rows.lower_bound(MAXROWCOUNT - nCount), rSheet.rows.end());
    moveRows(rSheet.rows, nRow, nCount);
    if (nRow < runsLength(rSheet.rowRuns))
    {
        std::vector<LineRun> aNew =
            nRow > 0 ? sliceRuns(rSheet.rowRuns, nRow - 1, nRow) : std::vector<LineRun>{};
        if (aNew.empty())
            aNew.emplace_back();
        aNew.front().count = nCount;
        replaceRuns(rSheet.rowRuns, nRow, nRow, std::move(aNew));
    }
    if (rSheet.usedEndRow >= nRow)
        rSheet.usedEndRow = std::min(rSheet.usedEndRow + nCount, MAXROWCOUNT - 1);
    for (DatabaseRangeData& r : rDoc.databaseRanges)
    {
        if (r.sheet != nSheet || r.endRow < nRow)
            continue;
        if (r.startRow >= nRow)
            r.startRow = std::min(r.startRow + nCount, MAXROWCOUNT - 1);
        r.endRow = std::min(r.endRow + nCount, MAXROWCOUNT - 1);
    }
    rDoc.modified = true;
}

void deleteRows(DocumentData& rDoc, sal_Int16 nSheet, sal_Int32 nRow, sal_Int32 nCount)
{
    SheetData& rSheet = sheetOf(rDoc, nSheet);
    checkRows(nRow, nCount);
    const sal_Int32 nEnd = nRow + nCount;
    rSheet.rows.erase(rSheet.rows.lower_bound(nRow), rSheet.rows.lower_bound(nEnd));
    moveRows(rSheet.rows, nEnd, -nCount);
    if (nRow < runsLength(rSheet.rowRuns))
        replaceRuns(rSheet.rowRuns, nRow, std::min(nEnd, runsLength(rSheet.rowRuns)), {});
    if (rSheet.usedEndRow >= nEnd)
        rSheet.usedEndRow -= nCount;
    else if (rSheet.usedEndRow >= nRow)
        rSheet.usedEndRow = nRow - 1;
    std::erase_if(rDoc.databaseRanges,
                  [&](DatabaseRangeData& r)
                  {
                      if (r.sheet != nSheet)
                          return false;
                      if (r.startRow >= nRow && r.endRow < nEnd)
                          return true;
                      const sal_Int32 nStart = r.startRow >= nEnd   ? r.startRow - nCount
                                               : r.startRow >= nRow ? nRow
                                                                    : r.startRow;
                      r.endRow = r.endRow >= nEnd ? r.endRow - nCount : nRow - 1;
                      r.startRow = nStart;
                      return false;
                  });
    rDoc.modified = true;
}

CellBlock copyBlock(const DocumentData& rDoc, const RangeAddress& r)
{
    if (r.sheet < 0 || std::size_t(r.sheet) >= rDoc.sheets.size())
        throw SheetEditError("the document has no sheet " + std::to_string(r.sheet));
    const SheetData& rSheet = rDoc.sheets[std::size_t(r.sheet)];
    CellBlock aBlock;
    aBlock.columns = r.endColumn - r.startColumn + 1;
    aBlock.rows = r.endRow - r.startRow + 1;
    aBlock.wholeRows = r.startColumn == 0 && r.endColumn == MAXCOLCOUNT - 1;
    for (auto itRow = rSheet.rows.lower_bound(r.startRow);
         itRow != rSheet.rows.end() && itRow->first <= r.endRow; ++itRow)
        for (auto it = itRow->second.lower_bound(r.startColumn);
             it != itRow->second.end() && it->first <= r.endColumn; ++it)
            aBlock.cells[itRow->first - r.startRow][it->first - r.startColumn] = it->second;
    if (aBlock.wholeRows)
        aBlock.rowRuns = sliceRuns(rSheet.rowRuns, r.startRow, r.endRow + 1);
    return aBlock;
}

void pasteBlock(DocumentData& rDoc, sal_Int16 nSheet, sal_Int32 nColumn, sal_Int32 nRow,
                const CellBlock& rBlock)
{
    SheetData& rSheet = sheetOf(rDoc, nSheet);
    if (rBlock.rows < 1 || rBlock.columns < 1)
        return;
    checkRows(nRow, rBlock.rows);
    if (nColumn < 0 || nColumn > MAXCOLCOUNT - rBlock.columns)
        throw SheetEditError("the copied cells do not fit the sheet from column " +
                             std::to_string(nColumn + 1));
    for (sal_Int32 i = 0; i < rBlock.rows; ++i)
    {
        auto itRow = rSheet.rows.find(nRow + i);
        if (itRow != rSheet.rows.end())
        {
            auto& rCells = itRow->second;
            rCells.erase(rCells.lower_bound(nColumn), rCells.lower_bound(nColumn + rBlock.columns));
            if (rCells.empty())
                rSheet.rows.erase(itRow);
        }
        auto itSource = rBlock.cells.find(i);
        if (itSource == rBlock.cells.end())
            continue;
        for (const auto& [nOffset, rCell] : itSource->second)
        {
            rSheet.rows[nRow + i][nColumn + nOffset] = rCell;
            rSheet.usedEndColumn = std::max(rSheet.usedEndColumn, nColumn + nOffset);
        }
        rSheet.usedEndRow = std::max(rSheet.usedEndRow, nRow + i);
    }
    if (rBlock.wholeRows && nColumn == 0)
        replaceRuns(rSheet.rowRuns, nRow, nRow + rBlock.rows, rBlock.rowRuns);
    rDoc.modified = true;
}

} // namespace sheetkit
