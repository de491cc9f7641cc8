// The view's cursor beyond a text cursor: it goes into the cells of tables, up and down lines and
// rows, by pages of the printed layout, and selects whole rows of a table.
#include "textapi.hxx"

#include "printout.hxx"

#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <algorithm>

namespace textdoc
{

// A plain placement by offsets ends a row selection, so the row anchor goes before the base class
// moves the marks.
void ViewCursor::setPlace(sal_Int32 nAnchor, sal_Int32 nPoint)
{
    m_pRowAnchor.reset();
    CursorImpl::setPlace(nAnchor, nPoint);
}

// Rebinds the cursor to another text, be it the body or a cell. Text object, body and marks change
// together, since the offsets in the place count only within its own body; makeMarks gets no body,
// so m_pBody is set before it. A row selection does not survive this, and a caller that wants to
// keep one must save the anchor first.
void ViewCursor::enter(const Place& rPlace)
{
    m_pRowAnchor.reset();
    m_xText = rPlace.xText;
    m_pBody = rPlace.pBody;
    makeMarks(rPlace.nStart, rPlace.nEnd);
}

void ViewCursor::gotoRange(const orv::Reference<text::XTextRange>& xRange, bool bExpand)
{
    const Place a = requirePlace(xRange, *m_pCore, 0);
    std::lock_guard aGuard(m_pCore->mutex);
    // Within one text the base class can do the whole move, expanding included. Across texts the
    // cursor can only be moved collapsed or not, never stretched, because anchor and point are
    // offsets into the same body.
    if (a.pBody == m_pBody)
    {
        CursorImpl::gotoRange(xRange, bExpand);
        return;
    }
    if (bExpand)
        throw lang::IllegalArgumentException(u"The selection cannot reach into another text", {},
                                             0);
    enter(a);
}

// Finds the table by searching the document body's tables for the cell whose text the cursor is
// in. Null means the cursor is in no such cell, and column and row are then not to be used.
std::shared_ptr<TableData> ViewCursor::cellTable(sal_Int32& rColumn, sal_Int32& rRow) const
{
    // Callers such as goLines and selectedRows already hold this mutex, so it has to be one that
    // the same thread can lock again.
    std::lock_guard aGuard(m_pCore->mutex);
    for (const auto& p : m_pCore->pData->body->tables)
        if (p->findCell(*m_pBody, rColumn, rRow))
            return p;
    return nullptr;
}

void ViewCursor::gotoCell(const TableData& rTable, sal_Int32 nColumn, sal_Int32 nRow)
{
    std::lock_guard aGuard(m_pCore->mutex);
    // Cells are stored row by row: with 3 columns, column 1 of row 2 is index 2 * 3 + 1 = 7. The
    // indexes are not checked here, so the caller must pass ones inside the table.
    const std::shared_ptr<TextBody> pCell =
        rTable.cells[std::size_t(nRow) * rTable.columns + std::size_t(nColumn)];
    enter(Place{pCell, m_pCore->cellObject(pCell, m_pCore), m_pCore, 0, 0});
}

bool ViewCursor::selectRows()
{
    std::lock_guard aGuard(m_pCore->mutex);
    sal_Int32 nColumn = 0;
    sal_Int32 nRow = 0;
    if (!cellTable(nColumn, nRow))
        return false;
    // The anchor is the cell's text and not a row number, so selectedRows looks its row up afresh
    // each time. Until the cursor moves, the selection is this one row.
    m_pRowAnchor = m_pBody;
    return true;
}

bool ViewCursor::selectedRows(sal_Int32& rFirst, sal_Int32& rLast) const
{
    std::lock_guard aGuard(m_pCore->mutex);
    sal_Int32 nColumn = 0;
    sal_Int32 nRow = 0;
    sal_Int32 nAnchorRow = 0;
    const std::shared_ptr<TableData> pTable = cellTable(nColumn, nRow);
    // Both ends must lie in the same table for rows to count as selected. The second lookup
    // overwrites nColumn, which is harmless as only the rows are used: an anchor in row 3 and a
    // cursor in row 1 give 1 to 3.
    if (!m_pRowAnchor || !pTable || !pTable->findCell(*m_pRowAnchor, nColumn, nAnchorRow))
        return false;
    rFirst = std::min(nRow, nAnchorRow);
    rLast = std::max(nRow, nAnchorRow);
    return true;
}

bool ViewCursor::goDown(sal_Int16 nCount, bool bExpand)
{
    return nCount >= 0 && goLines(nCount, bExpand);
}

bool ViewCursor::goUp(sal_Int16 nCount, bool bExpand)
{
    return nCount >= 0 && goLines(-sal_Int32(nCount), bExpand);
}

// Moves as far as it can and returns true only if the full count was possible. In a table the
// steps are rows, elsewhere lines of the body; a negative count goes up.
bool ViewCursor::goLines(sal_Int32 nCount, bool bExpand)
{
    std::lock_guard aGuard(m_pCore->mutex);
    sal_Int32 nColumn = 0;
    sal_Int32 nRow = 0;
    if (const std::shared_ptr<TableData> pTable = cellTable(nColumn, nRow))
    {
        // Taken before gotoCell, which clears m_pRowAnchor through enter. Without an earlier
        // anchor, expanding starts from the cell being left.
        std::shared_ptr<TextBody> pRowAnchor = m_pRowAnchor ? m_pRowAnchor : m_pBody;
        // In a table of 4 rows, 5 down from row 2 wants row 7, stops at row 3 and returns false.
        const sal_Int32 nTo = std::clamp(nRow + nCount, sal_Int32(0), pTable->rows - 1);
        gotoCell(*pTable, nColumn, nTo);
        if (bExpand)
            m_pRowAnchor = std::move(pRowAnchor);
        return nTo == nRow + nCount;
    }
    // The body's lines a cursor stands on: a table's rows are its cells'.
    const BodyLayout aLayout = layOutBody(*m_pCore->pData);
    std::vector<std::size_t> aLines;
    for (std::size_t i = 0; i < aLayout.lines.size(); ++i)
        if (!aLayout.lines[i].tableRow)
            aLines.push_back(i);
    // nLine and nTo index aLines, whose entries in turn index the layout's lines. At least one
    // line that is no table row is needed, as the clamps use the size less one.
    const sal_Int32 nPoint = m_pPoint->pos;
    const std::size_t nLine = std::size_t(
        std::lower_bound(aLines.begin(), aLines.end(), lineAt(aLayout, nPoint)) - aLines.begin());
    const sal_Int64 nWanted = sal_Int64(nLine) + nCount;
    const std::size_t nTo =
        std::size_t(std::clamp<sal_Int64>(nWanted, 0, sal_Int64(aLines.size()) - 1));
    const BodyLine& rFrom = aLayout.lines[aLines[std::min(nLine, aLines.size() - 1)]];
    const BodyLine& rTo = aLayout.lines[aLines[nTo]];
    // Keeps the distance from the line's start, cut at the target's end: from 25 in a line
    // starting at 20 to a line from 40 to 43 gives min(45, 43) = 43.
    const sal_Int32 nPos = std::min(rTo.start + (nPoint - rFrom.start), rTo.end);
    CursorImpl::setPlace(bExpand ? m_pAnchor->pos : nPos, nPos);
    m_pRowAnchor.reset();
    return sal_Int64(nTo) == nWanted;
}

// For a cursor in a cell this is where its table is anchored in the body, or 0 if no anchored
// table is found.
sal_Int32 ViewCursor::bodyPosition() const
{
    if (m_pBody == m_pCore->pData->body)
        return m_pPoint->pos;
    sal_Int32 nColumn = 0;
    sal_Int32 nRow = 0;
    const std::shared_ptr<TableData> pTable = cellTable(nColumn, nRow);
    return pTable && pTable->anchor ? pTable->anchor->pos : 0;
}

// The binary search needs the lines in ascending order of start.
std::size_t ViewCursor::lineAt(const BodyLayout& rLayout, sal_Int32 nPosition)
{
    // The last line starting at or before the position (one at the end of a wrapped line is
    // still on it); of a table's lines, all at its place, its own.
    auto it = std::upper_bound(rLayout.lines.begin(), rLayout.lines.end(), nPosition,
                               [](sal_Int32 n, const BodyLine& r) { return n < r.start; });
    if (it != rLayout.lines.begin())
        --it;
    // With starts 0, 10, 10, 10, 20, where the third and fourth are table rows, position 10 first
    // finds index 3 and steps back to 1.
    while (it != rLayout.lines.begin() && it->tableRow)
        --it;
    return std::size_t(it - rLayout.lines.begin());
}

std::size_t ViewCursor::cursorLine(const BodyLayout& rLayout) const
{
    sal_Int32 nColumn = 0;
    sal_Int32 nRow = 0;
    const std::shared_ptr<TableData> pTable =
        m_pBody == m_pCore->pData->body ? nullptr : cellTable(nColumn, nRow);
    if (!pTable || !pTable->anchor)
        return lineAt(rLayout, bodyPosition());
    // A cell stands on its row's line, after the table's own.
    const std::size_t nLine = lineAt(rLayout, pTable->anchor->pos) + 1 + std::size_t(nRow);
    return std::min(nLine, rLayout.lines.size() - 1);
}

// Coming from a cell, bExpand has no effect: the cursor enters the body collapsed, since a
// selection cannot span two texts.
void ViewCursor::moveInBody(sal_Int32 nPosition, bool bExpand)
{
    if (m_pBody != m_pCore->pData->body)
    {
        enter(Place{m_pCore->pData->body, m_xBodyText, m_pCore, nPosition, nPosition});
        return;
    }
    CursorImpl::setPlace(bExpand ? m_pAnchor->pos : nPosition, nPosition);
    m_pRowAnchor.reset();
}

com::tav::quor::awt::Point ViewCursor::getPosition()
{
    std::lock_guard aGuard(m_pCore->mutex);
    const BodyLayout aLayout = layOutBody(*m_pCore->pData);
    const PageGeometry& g = aLayout.geometry;
    const std::size_t nLine = cursorLine(aLayout);
    const sal_Int64 nY = sal_Int64(nLine / g.nPerPage) * g.nPageHeight + g.nTop +
                         sal_Int64(nLine % g.nPerPage) * g.nLineHeight;
    return {m_pCore->pData->page.leftMargin, sal_Int32(std::min<sal_Int64>(nY, SAL_MAX_INT32))};
}

bool ViewCursor::jumpToPageIndex(const BodyLayout& rLayout, sal_Int64 nPage)
{
    const std::size_t nPerPage = rLayout.geometry.nPerPage;
    if (nPage < 0 || std::size_t(nPage) * nPerPage >= rLayout.lines.size())
        return false;
    moveInBody(rLayout.lines[std::size_t(nPage) * nPerPage].start, false);
    return true;
}

bool ViewCursor::jumpToFirstPage()
{
    std::lock_guard aGuard(m_pCore->mutex);
    return jumpToPageIndex(layOutBody(*m_pCore->pData), 0);
}

bool ViewCursor::jumpToLastPage()
{
    std::lock_guard aGuard(m_pCore->mutex);
    const BodyLayout aLayout = layOutBody(*m_pCore->pData);
    // The size less one keeps a full last page from counting as one more: 100 lines at 50 a page
    // give 99 / 50 = 1.
    return jumpToPageIndex(aLayout, sal_Int64(aLayout.lines.size() - 1) /
                                        sal_Int64(aLayout.geometry.nPerPage));
}

bool ViewCursor::jumpToPage(sal_Int16 nPage)
{
    std::lock_guard aGuard(m_pCore->mutex);
    // Callers count pages from 1, so page 0 becomes -1 and returns false.
    return jumpToPageIndex(layOutBody(*m_pCore->pData), sal_Int64(nPage) - 1);
}

sal_Int16 ViewCursor::getPage()
{
    std::lock_guard aGuard(m_pCore->mutex);
    const BodyLayout aLayout = layOutBody(*m_pCore->pData);
    const std::size_t nPage = cursorLine(aLayout) / aLayout.geometry.nPerPage + 1;
    return sal_Int16(std::min<std::size_t>(nPage, SAL_MAX_INT16));
}

bool ViewCursor::jumpToNextPage()
{
    std::lock_guard aGuard(m_pCore->mutex);
    const BodyLayout aLayout = layOutBody(*m_pCore->pData);
    // On the last page the index is past the end, so this returns false and the cursor stays.
    return jumpToPageIndex(aLayout, sal_Int64(cursorLine(aLayout) / aLayout.geometry.nPerPage) + 1);
}

// To the end of the previous page, as going back by pages meets it first.
bool ViewCursor::jumpToPreviousPage()
{
    std::lock_guard aGuard(m_pCore->mutex);
    const BodyLayout aLayout = layOutBody(*m_pCore->pData);
    const std::size_t nPage = cursorLine(aLayout) / aLayout.geometry.nPerPage;
    if (nPage == 0)
        return false;
    moveInBody(aLayout.lines[nPage * aLayout.geometry.nPerPage - 1].end, false);
    return true;
}

bool ViewCursor::jumpToEndOfPage()
{
    std::lock_guard aGuard(m_pCore->mutex);
    const BodyLayout aLayout = layOutBody(*m_pCore->pData);
    const std::size_t nPerPage = aLayout.geometry.nPerPage;
    const std::size_t nLast =
        std::min((cursorLine(aLayout) / nPerPage + 1) * nPerPage, aLayout.lines.size()) - 1;
    moveInBody(aLayout.lines[nLast].end, false);
    return true;
}

bool ViewCursor::jumpToStartOfPage()
{
    std::lock_guard aGuard(m_pCore->mutex);
    const BodyLayout aLayout = layOutBody(*m_pCore->pData);
    return jumpToPageIndex(aLayout, sal_Int64(cursorLine(aLayout) / aLayout.geometry.nPerPage));
}

bool ViewCursor::isAtStartOfLine()
{
    std::lock_guard aGuard(m_pCore->mutex);
    // A cell's text counts as a single line, so only its very start qualifies and no layout is
    // needed.
    if (m_pBody != m_pCore->pData->body)
        return m_pPoint->pos == 0;
    const BodyLayout aLayout = layOutBody(*m_pCore->pData);
    return aLayout.lines[lineAt(aLayout, m_pPoint->pos)].start == m_pPoint->pos;
}

bool ViewCursor::isAtEndOfLine()
{
    std::lock_guard aGuard(m_pCore->mutex);
    if (m_pBody != m_pCore->pData->body)
        return m_pPoint->pos == m_pBody->length();
    const BodyLayout aLayout = layOutBody(*m_pCore->pData);
    return aLayout.lines[lineAt(aLayout, m_pPoint->pos)].end == m_pPoint->pos;
}

void ViewCursor::gotoEndOfLine(bool bExpand)
{
    std::lock_guard aGuard(m_pCore->mutex);
    // A cell's text is one line.
    if (m_pBody != m_pCore->pData->body)
        return void(
            CursorImpl::setPlace(bExpand ? m_pAnchor->pos : m_pBody->length(), m_pBody->length()));
    const BodyLayout aLayout = layOutBody(*m_pCore->pData);
    // The line is found from the point, not the anchor, so expanding moves the point and leaves
    // the anchor in place.
    moveInBody(aLayout.lines[lineAt(aLayout, m_pPoint->pos)].end, bExpand);
}

void ViewCursor::gotoStartOfLine(bool bExpand)
{
    std::lock_guard aGuard(m_pCore->mutex);
    if (m_pBody != m_pCore->pData->body)
        return void(CursorImpl::setPlace(bExpand ? m_pAnchor->pos : 0, 0));
    const BodyLayout aLayout = layOutBody(*m_pCore->pData);
    moveInBody(aLayout.lines[lineAt(aLayout, m_pPoint->pos)].start, bExpand);
}

} // namespace textdoc
