// The view's cursor beyond a text cursor: it goes into the cells of tables, down lines and rows,
// and selects whole rows of a table.
#include "textapi.hxx"

#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <algorithm>

namespace textdoc
{

void ViewCursor::setPlace(sal_Int32 nAnchor, sal_Int32 nPoint)
{
    m_pRowAnchor.reset();
    CursorImpl::setPlace(nAnchor, nPoint);
}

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

std::shared_ptr<TableData> ViewCursor::cellTable(sal_Int32& rColumn, sal_Int32& rRow) const
{
    std::lock_guard aGuard(m_pCore->mutex);
    for (const auto& p : m_pCore->pData->body->tables)
        if (p->findCell(*m_pBody, rColumn, rRow))
            return p;
    return nullptr;
}

void ViewCursor::gotoCell(const TableData& rTable, sal_Int32 nColumn, sal_Int32 nRow)
{
    std::lock_guard aGuard(m_pCore->mutex);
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
    if (!m_pRowAnchor || !pTable || !pTable->findCell(*m_pRowAnchor, nColumn, nAnchorRow))
        return false;
    rFirst = std::min(nRow, nAnchorRow);
    rLast = std::max(nRow, nAnchorRow);
    return true;
}

bool ViewCursor::goDown(sal_Int16 nCount, bool bExpand)
{
    std::lock_guard aGuard(m_pCore->mutex);
    if (nCount < 0)
        return false;
    sal_Int32 nColumn = 0;
    sal_Int32 nRow = 0;
    const std::shared_ptr<TableData> pTable = cellTable(nColumn, nRow);
    if (!pTable)
        return goDownLines(nCount, bExpand);
    std::shared_ptr<TextBody> pRowAnchor = m_pRowAnchor ? m_pRowAnchor : m_pBody;
    const sal_Int32 nTo = std::min(nRow + nCount, pTable->rows - 1);
    gotoCell(*pTable, nColumn, nTo);
    if (bExpand)
        m_pRowAnchor = std::move(pRowAnchor);
    return nTo == nRow + nCount;
}

// Without a layout each paragraph is a line; the cursor keeps its offset in the line where the
// line below is long enough.
bool ViewCursor::goDownLines(sal_Int32 nCount, bool bExpand)
{
    const std::u16string& rChars = m_pBody->chars();
    const sal_Int32 nPoint = m_pPoint->pos;
    const std::size_t nBreak =
        nPoint > 0 ? rChars.rfind(PARAGRAPH_BREAK, std::size_t(nPoint - 1)) : std::u16string::npos;
    const sal_Int32 nLineStart = nBreak == std::u16string::npos ? 0 : sal_Int32(nBreak) + 1;
    sal_Int32 nStart = nLineStart;
    sal_Int32 nMoved = 0;
    for (; nMoved < nCount; ++nMoved)
    {
        const std::size_t nNext = rChars.find(PARAGRAPH_BREAK, std::size_t(nStart));
        if (nNext == std::u16string::npos)
            break;
        nStart = sal_Int32(nNext) + 1;
    }
    const std::size_t nEnd = rChars.find(PARAGRAPH_BREAK, std::size_t(nStart));
    const sal_Int32 nLineEnd = nEnd == std::u16string::npos ? m_pBody->length() : sal_Int32(nEnd);
    const sal_Int32 nTo = std::min(nStart + (nPoint - nLineStart), nLineEnd);
    CursorImpl::setPlace(bExpand ? m_pAnchor->pos : nTo, nTo);
    m_pRowAnchor.reset();
    return nMoved == nCount;
}

} // namespace textdoc
