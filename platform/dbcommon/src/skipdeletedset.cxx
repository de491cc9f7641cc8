// Moves a cursor over the rows that are not deleted, remembering the positions of the rows it kept.
#include <dbcommon/skipdeletedset.hxx>

#include <algorithm>

namespace connectivity
{

// Moves a driver's cursor as if deleted rows did not exist, by repeating a step while it lands on
// a deleted row. The driver positions of the rows kept are collected in m_aBookmarksPositions,
// where index plus one is the row number callers see. A known row is therefore reached by
// bookmark, while an unknown one is found by walking on from the last known. Rows inserted or
// deleted later must be reported through insertNewPosition and deletePosition, or the numbering no
// longer fits. The helper is used in nearly every method and must not be null.
OSkipDeletedSet::OSkipDeletedSet(IResultSetHelper* pHelper) : m_pHelper(pHelper) {}

void OSkipDeletedSet::remember()
{
    sal_Int32 nPos = m_pHelper->getDriverPos();
    // Going back over known rows adds nothing: with {2, 5} known, a return to 2 is ignored and 7
    // is appended.
    if (m_aBookmarksPositions.empty() || nPos > m_aBookmarksPositions.back())
        m_aBookmarksPositions.push_back(nPos);
}

sal_Int32 OSkipDeletedSet::currentRow() const
{
    return getMappedPosition(m_pHelper->getDriverPos());
}

bool OSkipDeletedSet::stepOverDeleted(IResultSetHelper::Movement eStep, bool bMoved,
                                      bool bRetrieveData)
{
    // bMoved is the result of a move the caller has already made. It is tested first, so a cursor
    // that ran off the rows is not asked whether its row is deleted.
    while (bMoved && m_pHelper->isRowDeleted())
        bMoved = m_pHelper->move(eStep, 1, bRetrieveData);
    if (bMoved)
        remember();
    return bMoved;
}

bool OSkipDeletedSet::walkToEnd(bool bRetrieveData)
{
    // Learn every remaining row, starting after the last one known.
    bool bMoved;
    if (m_aBookmarksPositions.empty())
        bMoved = stepOverDeleted(IResultSetHelper::NEXT,
                                 m_pHelper->move(IResultSetHelper::FIRST, 0, false), false);
    else
        bMoved = m_pHelper->move(IResultSetHelper::BOOKMARK, m_aBookmarksPositions.back(), false);
    // The walk fetches no data and ends when a move fails, beyond the last row. The bookmark move
    // at the end brings the cursor back and is the only one that passes bRetrieveData on.
    while (bMoved)
        bMoved = stepOverDeleted(IResultSetHelper::NEXT,
                                 m_pHelper->move(IResultSetHelper::NEXT, 1, false), false);
    if (m_aBookmarksPositions.empty())
        return false;
    return m_pHelper->move(IResultSetHelper::BOOKMARK, m_aBookmarksPositions.back(), bRetrieveData);
}

bool OSkipDeletedSet::moveAbsolute(sal_Int32 nOffset, bool bRetrieveData)
{
    if (nOffset < 0)
    {
        if (!walkToEnd(false))
            return false;
        // Negative offsets count from the end, which is why all rows had to be learnt first. With
        // 5 rows kept, -1 becomes 5, -5 becomes 1 and -6 becomes 0, which lies before the first
        // row.
        nOffset = sal_Int32(m_aBookmarksPositions.size()) + nOffset + 1;
        if (nOffset <= 0)
        {
            m_pHelper->move(IResultSetHelper::FIRST, 0, false);
            m_pHelper->move(IResultSetHelper::PRIOR, 1, false);
            return false;
        }
    }
    if (nOffset == 0)
    {
        // Going to the first row and one back leaves the cursor before the first row.
        m_pHelper->move(IResultSetHelper::FIRST, 0, false);
        m_pHelper->move(IResultSetHelper::PRIOR, 1, false);
        return false;
    }
    if (std::size_t(nOffset) <= m_aBookmarksPositions.size())
        return m_pHelper->move(IResultSetHelper::BOOKMARK,
                               m_aBookmarksPositions[std::size_t(nOffset) - 1], bRetrieveData);

    bool bMoved;
    // The cursor may stand anywhere, so the walk starts from the last known row, or from the first
    // row when none is known.
    if (m_aBookmarksPositions.empty())
        bMoved = stepOverDeleted(IResultSetHelper::NEXT,
                                 m_pHelper->move(IResultSetHelper::FIRST, 0, bRetrieveData),
                                 bRetrieveData);
    else
        bMoved = m_pHelper->move(IResultSetHelper::BOOKMARK, m_aBookmarksPositions.back(), false);
    while (bMoved && m_aBookmarksPositions.size() < std::size_t(nOffset))
        bMoved = stepOverDeleted(IResultSetHelper::NEXT,
                                 m_pHelper->move(IResultSetHelper::NEXT, 1, bRetrieveData),
                                 bRetrieveData);
    return bMoved;
}

bool OSkipDeletedSet::skipDeleted(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset,
                                  bool bRetrieveData)
{
    if (isDeletedVisible())
        return m_pHelper->move(eCursorPosition, nOffset, bRetrieveData);

    switch (eCursorPosition)
    {
    case IResultSetHelper::NEXT:
    {
        bool bMoved = m_pHelper->move(IResultSetHelper::NEXT, 1, bRetrieveData);
        return stepOverDeleted(IResultSetHelper::NEXT, bMoved, bRetrieveData);
    }
    case IResultSetHelper::PRIOR:
    {
        bool bMoved = m_pHelper->move(IResultSetHelper::PRIOR, 1, bRetrieveData);
        return stepOverDeleted(IResultSetHelper::PRIOR, bMoved, bRetrieveData);
    }
    case IResultSetHelper::FIRST:
    {
        bool bMoved = m_pHelper->move(IResultSetHelper::FIRST, 0, bRetrieveData);
        // Deleted rows at the start are left with NEXT, since repeating FIRST would land on the
        // same row again.
        return stepOverDeleted(IResultSetHelper::NEXT, bMoved, bRetrieveData);
    }
    case IResultSetHelper::LAST:
        return walkToEnd(bRetrieveData);
    case IResultSetHelper::ABSOLUTE:
        return moveAbsolute(nOffset, bRetrieveData);
    case IResultSetHelper::RELATIVE:
    {
        // A relative move counts kept rows, so it is turned into an absolute one. It fails without
        // moving when the current position is not a remembered row.
        sal_Int32 nRow = currentRow();
        if (nRow < 0)
            return false;
        sal_Int32 nTarget = nRow + nOffset;
        // This must be caught here because moveAbsolute reads negative numbers from the end: from
        // row 2, an offset of -3 gives -1, which would select the last row.
        if (nTarget <= 0)
        {
            m_pHelper->move(IResultSetHelper::FIRST, 0, false);
            m_pHelper->move(IResultSetHelper::PRIOR, 1, false);
            return false;
        }
        return moveAbsolute(nTarget, bRetrieveData);
    }
    case IResultSetHelper::BOOKMARK:
    {
        // Here nOffset is a driver position, not a row number. On a deleted row the result is
        // false, although the cursor has moved there.
        bool bMoved = m_pHelper->move(IResultSetHelper::BOOKMARK, nOffset, bRetrieveData);
        return bMoved && !m_pHelper->isRowDeleted();
    }
    }
    return false;
}

std::vector<sal_Int32>::const_iterator OSkipDeletedSet::find(sal_Int32 nDriverPos) const
{
    // Rows learnt by moving come in growing order, so a search halves; only a row appended
    // at a smaller position than one known makes the walk necessary.
    if (!m_bSorted)
        return std::find(m_aBookmarksPositions.begin(), m_aBookmarksPositions.end(), nDriverPos);
    auto it =
        std::lower_bound(m_aBookmarksPositions.begin(), m_aBookmarksPositions.end(), nDriverPos);
    // lower_bound gives the first position not below the one sought, so equality must still be
    // checked.
    return it != m_aBookmarksPositions.end() && *it == nDriverPos ? it
                                                                  : m_aBookmarksPositions.end();
}

// With {2, 5, 9} known, driver position 5 is row 2, and position 6 gives -1.
sal_Int32 OSkipDeletedSet::getMappedPosition(sal_Int32 nDriverPos) const
{
    auto it = find(nDriverPos);
    if (it == m_aBookmarksPositions.end())
        return -1;
    return sal_Int32(it - m_aBookmarksPositions.begin()) + 1;
}

void OSkipDeletedSet::insertNewPosition(sal_Int32 nPos)
{
    // The new row becomes the last one whatever its position, so the list may lose its order; find
    // then searches linearly until clear.
    if (!m_aBookmarksPositions.empty() && nPos <= m_aBookmarksPositions.back())
        m_bSorted = false;
    m_aBookmarksPositions.push_back(nPos);
}

void OSkipDeletedSet::deletePosition(sal_Int32 nPos)
{
    auto it = find(nPos);
    // Later rows move up by one: removing 5 from {2, 5, 9} makes 9 row 2. Unknown positions are
    // ignored, and erasing can't disturb a sorted list.
    if (it != m_aBookmarksPositions.end())
        m_aBookmarksPositions.erase(it);
}

void OSkipDeletedSet::clear()
{
    m_aBookmarksPositions.clear();
    // An empty list is in order again, so find can go back to halving.
    m_bSorted = true;
}

} // namespace connectivity
