// Rows inserted and deleted, and blocks of cells copied and pasted, on the model: cells, the
// rows' formatting runs and the database ranges move together, and formulas' references
// follow the cells they name (in the file's notation, "[.A1]", "[$Sheet1.$A$1:.B2]"): a
// reference to deleted rows becomes #REF!, a pasted formula's relative references move by the
// distance it was pasted.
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
    // nStart is the first line of run i. With runs of 3 and 4 lines, a split at 5 passes the first
    // run, cuts the second into 2 and 2 and returns 2; a split at 3 falls on a boundary, cuts
    // nothing and returns 1.
    sal_Int32 nStart = 0;
    for (std::size_t i = 0; i < rRuns.size(); ++i)
    {
        if (n == nStart)
            return i;
        if (n < nStart + rRuns[i].count)
        {
            // The tail starts as a copy of the run, so both halves keep its formatting. Its count
            // has to be worked out before the run's own count is shortened on the next line.
            LineRun aTail = rRuns[i];
            aTail.count = nStart + rRuns[i].count - n;
            rRuns[i].count = n - nStart;
            rRuns.insert(rRuns.begin() + std::ptrdiff_t(i) + 1, std::move(aTail));
            return i + 1;
        }
        nStart += rRuns[i].count;
    }
    // Lines past the last run have no formatting of their own, so a plain run fills the gap: runs
    // of 7 lines split at 10 gain a plain run of 3. The result is then the index past the last
    // run, which callers use as an end position.
    if (n > nStart)
    {
        LineRun aPlain;
        aPlain.count = n - nStart;
        rRuns.push_back(std::move(aPlain));
    }
    return rRuns.size();
}

// The number of lines the runs describe. It may be smaller than the sheet; rows from there on
// simply have no run.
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
    // nFirst still holds after this second split because nTo is not before nFrom. Both splits pad
    // short runs, so the slice describes exactly nTo - nFrom lines. The vector came in by value,
    // so the splits leave the caller's runs alone.
    const std::size_t nLast = splitRuns(aRuns, nTo);
    return std::vector<LineRun>(aRuns.begin() + std::ptrdiff_t(nFirst),
                                aRuns.begin() + std::ptrdiff_t(nLast));
}

// Replaces the runs of lines [nFrom, nTo) by aNew (empty: removes those lines).
void replaceRuns(std::vector<LineRun>& rRuns, sal_Int32 nFrom, sal_Int32 nTo,
                 std::vector<LineRun> aNew)
{
    // Without this return the splits below would pad a sheet that has no row formatting with plain
    // runs, only to remove nothing from it.
    if (rRuns.empty() && aNew.empty())
        return;
    const std::size_t nFirst = splitRuns(rRuns, nFrom);
    const std::size_t nLast = splitRuns(rRuns, nTo);
    // With nFrom equal to nTo both indexes are the same, nothing is erased and aNew is purely
    // inserted; insertRows relies on this.
    rRuns.erase(rRuns.begin() + std::ptrdiff_t(nFirst), rRuns.begin() + std::ptrdiff_t(nLast));
    rRuns.insert(rRuns.begin() + std::ptrdiff_t(nFirst), aNew.begin(), aNew.end());
    // An insertion may push formatting past the sheet's last row; whatever runs beyond MAXROWCOUNT
    // is cut off, splitting the run that crosses the limit.
    if (runsLength(rRuns) > MAXROWCOUNT)
        rRuns.erase(rRuns.begin() + std::ptrdiff_t(splitRuns(rRuns, MAXROWCOUNT)), rRuns.end());
}

// Moves the rows from nFrom on by nBy (rows moved before nFrom are dropped by the caller).
void moveRows(Rows& rRows, sal_Int32 nFrom, sal_Int32 nBy)
{
    // The moved rows wait in a map of their own: put back at once, a row moved down would be met
    // again by the loop. The iterator steps on before its node is extracted, since extraction
    // invalidates it. merge leaves behind a row whose new number is taken, so the caller must have
    // emptied the target rows first.
    Rows aMoved;
    for (auto it = rRows.lower_bound(nFrom); it != rRows.end();)
    {
        auto aNode = rRows.extract(it++);
        aNode.key() += nBy;
        aMoved.insert(std::move(aNode));
    }
    rRows.merge(aMoved);
}

// One corner of a reference: the text before its column (the sheet and the dot, kept as
// written), the column and row and whether each is absolute.
struct Corner
{
    // For "$Sheet1.$A$1" this is "$Sheet1." and the field below is "Sheet1": the first is written
    // back unchanged by cornerText, the second is compared with sheet names.
    std::u16string sheetText;
    std::u16string sheet; // the sheet's name; empty for the formula's own sheet
    bool columnAbsolute = false, rowAbsolute = false;
    sal_Int32 column = 0, row = 0;
};

// Reads one corner such as ".A1" or "$'My sheet'.$B$12"; false means the text is not a cell
// reference, and r may then be partly filled. The last dot separates sheet from cell, so a sheet
// name may hold dots itself.
bool parseCorner(std::u16string_view p, Corner& r)
{
    const std::size_t nDot = p.rfind(u'.');
    if (nDot == std::u16string_view::npos)
        return false;
    r.sheetText = std::u16string(p.substr(0, nDot + 1));
    std::u16string_view aSheet = p.substr(0, nDot);
    if (!aSheet.empty() && aSheet.front() == u'$')
        aSheet.remove_prefix(1);
    r.sheet.clear();
    // A quoted name writes each quote inside it twice: 'It''s' becomes It's. The loop runs between
    // the outer quotes and skips the second of a pair.
    if (aSheet.size() >= 2 && aSheet.front() == u'\'' && aSheet.back() == u'\'')
        for (std::size_t i = 1; i + 1 < aSheet.size(); ++i)
        {
            r.sheet += aSheet[i];
            if (aSheet[i] == u'\'' && i + 2 < aSheet.size())
                ++i;
        }
    else
        r.sheet = aSheet;
    std::size_t i = nDot + 1;
    r.columnAbsolute = i < p.size() && p[i] == u'$';
    i += r.columnAbsolute;
    const std::size_t nLetters = i;
    while (i < p.size() && p[i] >= u'A' && p[i] <= u'Z')
        ++i;
    r.column = columnFromLetters(p.substr(nLetters, i - nLetters));
    r.rowAbsolute = i < p.size() && p[i] == u'$';
    i += r.rowAbsolute;
    // At most seven digits may be left, which keeps the sum below well inside sal_Int32; the range
    // check after the loop then refuses rows beyond the sheet.
    if (r.column < 0 || i >= p.size() || i + 7 < p.size())
        return false;
    r.row = 0;
    for (; i < p.size(); ++i)
    {
        if (p[i] < u'0' || p[i] > u'9')
            return false;
        r.row = r.row * 10 + (p[i] - u'0');
    }
    if (r.row < 1 || r.row > MAXROWCOUNT)
        return false;
    // The file counts rows from 1, the model from 0.
    --r.row;
    return true;
}

std::u16string cornerText(const Corner& r)
{
    // cellName gives column letters and row digits in one piece. It is cut at the first digit so
    // that a "$" can go before either part: "B12" with an absolute row becomes "B$12".
    const std::u16string aName = cellName(r.column, r.row);
    std::size_t nDigits = 0;
    while (nDigits < aName.size() && (aName[nDigits] < u'0' || aName[nDigits] > u'9'))
        ++nDigits;
    return r.sheetText + (r.columnAbsolute ? u"$" : u"") + aName.substr(0, nDigits) +
           (r.rowAbsolute ? u"$" : u"") + aName.substr(nDigits);
}

// The formula with f applied to each of its references (one corner or two, the second on the
// first's sheet unless it names one); f false puts #REF! in the reference's place.
template <class F> std::u16string mapReferences(std::u16string_view aFormula, F&& f)
{
    std::u16string aOut;
    bool bString = false;
    for (std::size_t i = 0; i < aFormula.size(); ++i)
    {
        const char16_t c = aFormula[i];
        // Brackets inside a string literal are text, not references. A doubled quote within a
        // literal toggles the flag twice and so leaves it as it was.
        if (c == u'"')
            bString = !bString;
        const std::size_t nEnd =
            bString || c != u'[' ? std::u16string_view::npos : aFormula.find(u']', i);
        if (nEnd == std::u16string_view::npos)
        {
            aOut += c;
            continue;
        }
        const std::u16string_view aInside = aFormula.substr(i + 1, nEnd - i - 1);
        const std::size_t nColon = aInside.find(u':');
        std::vector<Corner> aCorners(nColon == std::u16string_view::npos ? 1 : 2);
        bool bParsed = parseCorner(aInside.substr(0, nColon), aCorners[0]);
        if (aCorners.size() == 2)
        {
            bParsed = bParsed && parseCorner(aInside.substr(nColon + 1), aCorners[1]);
            if (bParsed && aCorners[1].sheetText == u".")
                aCorners[1].sheet = aCorners[0].sheet;
        }
        // What does not parse is copied as it stands: the bracket goes out here and the characters
        // after it follow one by one, so a formula holding unknown notation keeps it.
        if (!bParsed)
        {
            aOut += c;
            continue;
        }
        if (!f(aCorners))
            aOut += u"#REF!";
        else
        {
            aOut += u'[' + cornerText(aCorners[0]);
            if (aCorners.size() == 2)
                aOut += u':' + cornerText(aCorners[1]);
            aOut += u']';
        }
        // Jumps to the closing bracket, which has already been written or replaced together with
        // its contents.
        i = nEnd;
    }
    return aOut;
}

// Moves the references of every formula of the document that name rows from nRow on of the
// sheet by nCount (negative: rows deleted, references into them become #REF!, ranges shrink).
void shiftReferences(DocumentData& rDoc, sal_Int16 nSheet, sal_Int32 nRow, sal_Int32 nCount)
{
    const std::u16string& rEdited = rDoc.sheets[std::size_t(nSheet)].name;
    for (std::size_t nOwn = 0; nOwn < rDoc.sheets.size(); ++nOwn)
    {
        const bool bOwnEdited = nOwn == std::size_t(nSheet);
        auto shift = [&](std::vector<Corner>& rCorners)
        {
            Corner& rFirst = rCorners.front();
            Corner& rLast = rCorners.back();
            // A corner without a sheet name means the sheet the formula stands on, so it counts
            // only while the edited sheet's own formulas are visited. Returning true leaves the
            // reference as it is.
            if (rFirst.sheet.empty() ? !bOwnEdited : rFirst.sheet != rEdited)
                return true;
            if (nCount > 0)
            {
                // Each corner moves by itself, so a range grows when rows are put inside it:
                // inserting 2 rows at index 3 turns A2:A6 into A2:A8. Rows are held at the sheet's
                // last one.
                for (Corner& r : rCorners)
                    if (r.row >= nRow)
                        r.row = std::min(r.row + nCount, MAXROWCOUNT - 1);
                return true;
            }
            // nCount is negative here, so nEnd is the first row after the deleted ones. Deleting
            // rows 3 and 4 (nRow 2, nEnd 4) turns A2:A10 into A2:A8 and A4:A6 into A3:A4. For
            // A3:A4 the first row becomes 2 and the last 1, an empty range, which is reported as
            // false and written as #REF!.
            const sal_Int32 nEnd = nRow - nCount;
            const sal_Int32 nFirst =
                rFirst.row >= nEnd ? rFirst.row + nCount : std::min(rFirst.row, nRow);
            const sal_Int32 nLast = rLast.row >= nEnd   ? rLast.row + nCount
                                    : rLast.row >= nRow ? nRow - 1
                                                        : rLast.row;
            if (nLast < nFirst)
                return false;
            rFirst.row = nFirst;
            rLast.row = nLast;
            return true;
        };
        // Formulas on every sheet are visited, since any of them may name the edited sheet.
        for (auto& [nRowKey, rCells] : rDoc.sheets[nOwn].rows)
            for (auto& [nColumn, rCell] : rCells)
                if (rCell.kind == CellKind::Formula)
                    rCell.formula = mapReferences(rCell.formula, shift);
    }
}

SheetData& sheetOf(DocumentData& rDoc, sal_Int16 nSheet)
{
    if (nSheet < 0 || std::size_t(nSheet) >= rDoc.sheets.size())
        throw SheetEditError("the document has no sheet " + std::to_string(nSheet));
    return rDoc.sheets[std::size_t(nSheet)];
}

void checkRows(sal_Int32 nRow, sal_Int32 nCount)
{
    // The count is compared with the rows left after nRow instead of adding the two, which could
    // overflow. The message does add them, in 64 bits, and counts rows from 1.
    if (nRow < 0 || nCount < 1 || nRow >= MAXROWCOUNT || nCount > MAXROWCOUNT - nRow)
        throw SheetEditError("rows " + std::to_string(nRow + 1) + " to " +
                             std::to_string(sal_Int64(nRow) + nCount) + " lie outside the sheet");
}

// The area of merged cells, from their first cell: columns and rows [start, end).
struct MergedArea
{
    // The ends are exclusive: B2 spanning two columns and three rows is column 1 to 3 and row 1 to
    // 4.
    sal_Int32 column, row, endColumn, endRow;
    bool contains(sal_Int32 nColumn, sal_Int32 nRow) const
    {
        return nColumn >= column && nColumn < endColumn && nRow >= row && nRow < endRow;
    }
};

std::vector<MergedArea> mergedAreas(const Rows& rRows, sal_Int32 nEndRow)
{
    std::vector<MergedArea> aAreas;
    // Looks only at areas whose first cell lies above nEndRow; the map is ordered by row, so the
    // search can stop there. An area may still reach beyond nEndRow. Covered cells are passed over
    // because the first cell describes the area.
    for (auto itRow = rRows.begin(); itRow != rRows.end() && itRow->first < nEndRow; ++itRow)
        for (const auto& [nColumn, rCell] : itRow->second)
            if (!rCell.covered && (rCell.columnsSpanned > 1 || rCell.rowsSpanned > 1))
                aAreas.push_back({nColumn, itRow->first, nColumn + rCell.columnsSpanned,
                                  itRow->first + rCell.rowsSpanned});
    return aAreas;
}

[[noreturn]] void refuseCut(const MergedArea& r)
{
    // Cell names consist of ASCII letters and digits, so narrowing them character by character
    // loses nothing. The exclusive ends are turned back into the last merged cell.
    auto ascii = [](const std::u16string& s) { return std::string(s.begin(), s.end()); };
    throw SheetEditError("the edit would cut the merged cells " + ascii(cellName(r.column, r.row)) +
                         ":" + ascii(cellName(r.endColumn - 1, r.endRow - 1)));
}

// Rows put between merged rows would not be covered by them: such an insertion is refused.
void checkInsertKeepsMerges(const SheetData& rSheet, sal_Int32 nRow)
{
    // Inserting at an area's first row moves it whole and is allowed. For an area on rows 2 to 5
    // (indexes 1 to 5 exclusive) the insertion indexes 2, 3 and 4 are refused.
    for (const MergedArea& r : mergedAreas(rSheet.rows, nRow))
        if (r.row < nRow && nRow < r.endRow)
            refuseCut(r);
}

// Deleting some of merged rows shrinks them; deleting their first row and not all is refused
// (their first cell holds what they show). Checks all before it changes any.
void deleteFromMerges(SheetData& rSheet, sal_Int32 nRow, sal_Int32 nEnd)
{
    const std::vector<MergedArea> aAreas = mergedAreas(rSheet.rows, nEnd);
    for (const MergedArea& r : aAreas)
        if (r.row >= nRow && r.endRow > nEnd)
            refuseCut(r);
    // The first cell stays and loses the rows the deletion takes from the area: with an area on
    // [2, 6) and rows [4, 8) deleted, min(6, 8) - 4 = 2 rows go and a span of 4 becomes 2. Areas
    // wholly inside the deleted rows need no change, as their cells go with the rows.
    for (const MergedArea& r : aAreas)
        if (r.row < nRow && r.endRow > nRow)
            rSheet.rows[r.row][r.column].rowsSpanned -= std::min(r.endRow, nEnd) - nRow;
}

// Pasting over part of merged cells, or cells that were cut from merged ones, is refused.
void checkPasteKeepsMerges(const SheetData& rSheet, sal_Int32 nColumn, sal_Int32 nRow,
                           const CellBlock& rBlock)
{
    const MergedArea aTarget{nColumn, nRow, nColumn + rBlock.columns, nRow + rBlock.rows};
    for (const MergedArea& r : mergedAreas(rSheet.rows, aTarget.endRow))
    {
        // Two areas meet when each begins before the other ends, in both directions. A merged area
        // wholly inside the target is fine, since the paste replaces it completely.
        const bool bMeets = r.column < aTarget.endColumn && aTarget.column < r.endColumn &&
                            r.row < aTarget.endRow && aTarget.row < r.endRow;
        const bool bInside = r.column >= aTarget.column && r.endColumn <= aTarget.endColumn &&
                             r.row >= aTarget.row && r.endRow <= aTarget.endRow;
        if (bMeets && !bInside)
            refuseCut(r);
    }
    const std::vector<MergedArea> aCopied = mergedAreas(rBlock.cells, rBlock.rows);
    for (const MergedArea& r : aCopied)
        if (r.endColumn > rBlock.columns || r.endRow > rBlock.rows)
            throw SheetEditError("the copied cells hold part of merged cells");
    // A covered cell whose first cell was not copied would arrive as part of an area that does not
    // exist in the target, so each covered cell must lie in one of the copied areas.
    for (const auto& [nOffsetRow, rCells] : rBlock.cells)
        for (const auto& [nOffsetColumn, rCell] : rCells)
            if (rCell.covered &&
                std::none_of(aCopied.begin(), aCopied.end(),
                             // Copies: clang 14 captures no structured binding.
                             [nColumn = nOffsetColumn, nRow = nOffsetRow](const MergedArea& r)
                             { return r.contains(nColumn, nRow); }))
                throw SheetEditError("the copied cells hold part of merged cells");
}

} // namespace

void insertRows(DocumentData& rDoc, sal_Int16 nSheet, sal_Int32 nRow, sal_Int32 nCount)
{
    SheetData& rSheet = sheetOf(rDoc, nSheet);
    checkRows(nRow, nCount);
    // The last nCount rows would leave the sheet. Rows holding cells there refuse the edit, even
    // if those cells carry nothing but formatting. The check comes before any change, so a refused
    // insertion leaves the document as it was.
    for (auto it = rSheet.rows.lower_bound(MAXROWCOUNT - nCount); it != rSheet.rows.end(); ++it)
        if (!it->second.empty())
            throw SheetEditError("inserting " + std::to_string(nCount) +
                                 " rows would push filled cells off the sheet");
    checkInsertKeepsMerges(rSheet, nRow);
    // What is left in these rows is empty entries; dropping them keeps moveRows from giving a row
    // a number beyond the sheet.
    rSheet.rows.erase(rSheet.rows.lower_bound(MAXROWCOUNT - nCount), rSheet.rows.end());
    moveRows(rSheet.rows, nRow, nCount);
    shiftReferences(rDoc, nSheet, nRow, nCount);
    // New rows take the formatting of the row above them, or none at the top of the sheet. Past
    // the last run there is nothing to move, so the runs stay as they are.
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
        // A range starting at or below the new rows moves as a whole; one that starts above and
        // reaches them keeps its start and grows.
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
    // Comes first because it may refuse the edit, and because it finds the merged cells by the row
    // numbers they have before the deletion.
    deleteFromMerges(rSheet, nRow, nEnd);
    // The deleted rows must be gone before the rows after them move up into their numbers.
    rSheet.rows.erase(rSheet.rows.lower_bound(nRow), rSheet.rows.lower_bound(nEnd));
    moveRows(rSheet.rows, nEnd, -nCount);
    shiftReferences(rDoc, nSheet, nRow, -nCount);
    // The end is limited to the runs' length so that the split inside replaceRuns does not add
    // plain runs past it.
    if (nRow < runsLength(rSheet.rowRuns))
        replaceRuns(rSheet.rowRuns, nRow, std::min(nEnd, runsLength(rSheet.rowRuns)), {});
    // When the last used row is itself deleted, the row above the deletion takes its place,
    // whether or not it holds cells; deleting from the top row can give -1.
    if (rSheet.usedEndRow >= nEnd)
        rSheet.usedEndRow -= nCount;
    else if (rSheet.usedEndRow >= nRow)
        rSheet.usedEndRow = nRow - 1;
    std::erase_if(rDoc.databaseRanges,
                  [&](DatabaseRangeData& r)
                  {
                      if (r.sheet != nSheet)
                          return false;
                      // A range lying completely in the deleted rows has no cells left and is
                      // removed from the document.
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
    // The address includes its last column and row, hence the added 1: A1:C3 gives a block of 3 by
    // 3.
    aBlock.columns = r.endColumn - r.startColumn + 1;
    aBlock.rows = r.endRow - r.startRow + 1;
    aBlock.wholeRows = r.startColumn == 0 && r.endColumn == MAXCOLCOUNT - 1;
    aBlock.fromColumn = r.startColumn;
    aBlock.fromRow = r.startRow;
    // Cells are stored by their offset from the block's first cell, and just the ones the sheet
    // holds. Gaps stay gaps, which pasteBlock turns into emptied cells.
    for (auto itRow = rSheet.rows.lower_bound(r.startRow);
         itRow != rSheet.rows.end() && itRow->first <= r.endRow; ++itRow)
        for (auto it = itRow->second.lower_bound(r.startColumn);
             it != itRow->second.end() && it->first <= r.endColumn; ++it)
            aBlock.cells[itRow->first - r.startRow][it->first - r.startColumn] = it->second;
    // Row formatting belongs to rows as a whole, so it is copied only when the block covers the
    // sheet's full width. The slice is padded to the block's height.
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
    // The checks come before the first change, so a refused paste leaves the target untouched.
    // This one must precede the merge check, which adds the block's size to nRow.
    checkRows(nRow, rBlock.rows);
    if (nColumn < 0 || nColumn > MAXCOLCOUNT - rBlock.columns)
        throw SheetEditError("the copied cells do not fit the sheet from column " +
                             std::to_string(nColumn + 1));
    checkPasteKeepsMerges(rSheet, nColumn, nRow, rBlock);
    for (sal_Int32 i = 0; i < rBlock.rows; ++i)
    {
        // The target area is emptied row by row even where the block has no cells, so that pasting
        // a gap clears what was there. A row left without cells is removed from the map.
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
            // The block's cell is copied and the copy's formula adjusted, so the same block can be
            // pasted again elsewhere.
            CellData& rTarget = rSheet.rows[nRow + i][nColumn + nOffset] = rCell;
            if (rTarget.kind == CellKind::Formula)
                rTarget.formula =
                    mapReferences(rTarget.formula,
                                  [&](std::vector<Corner>& rCorners)
                                  {
                                      for (Corner& r : rCorners)
                                      {
                                          // Relative parts move by the distance between the copied
                                          // and the pasted place: "[.A1]" copied from B2 and
                                          // pasted at C4 becomes "[.B3]". Pasted at A1 it would
                                          // need column -1, so false is returned and #REF! is
                                          // written.
                                          r.column +=
                                              r.columnAbsolute ? 0 : nColumn - rBlock.fromColumn;
                                          r.row += r.rowAbsolute ? 0 : nRow - rBlock.fromRow;
                                          if (r.column < 0 || r.column >= MAXCOLCOUNT ||
                                              r.row < 0 || r.row >= MAXROWCOUNT)
                                              return false;
                                      }
                                      return true;
                                  });
            rSheet.usedEndColumn = std::max(rSheet.usedEndColumn, nColumn + nOffset);
        }
        rSheet.usedEndRow = std::max(rSheet.usedEndRow, nRow + i);
    }
    // Row formatting is replaced only when the block covers full rows and lands at the first
    // column. The copied runs describe as many lines as they replace, so the formatting of the
    // rows below stays in place.
    if (rBlock.wholeRows && nColumn == 0)
        replaceRuns(rSheet.rowRuns, nRow, nRow + rBlock.rows, rBlock.rowRuns);
    rDoc.modified = true;
}

} // namespace sheetkit
