// Cursor movement that steps over deleted rows, with the row numbers of the rows it kept.

#pragma once

#include <sal/types.h>

#include <vector>

namespace connectivity
{

/** What a result set offers the skip-deleted set: raw movement over all rows, deleted or not. */
class IResultSetHelper
{
public:
    enum Movement
    {
        NEXT = 0,
        PRIOR,
        FIRST,
        LAST,
        RELATIVE,
        ABSOLUTE,
        BOOKMARK
    };

    /** Moves the raw cursor; false when it left the rows (before the first, after the last). */
    virtual bool move(Movement eCursorPosition, sal_Int32 nOffset, bool bRetrieveData) = 0;
    /** The raw position (bookmark) of the current row. */
    virtual sal_Int32 getDriverPos() const = 0;
    virtual bool deletedVisible() const = 0;
    virtual bool isRowDeleted() const = 0;

protected:
    ~IResultSetHelper() = default;
};

/** Drives an IResultSetHelper so that deleted rows are left out (unless the helper shows
    them). Row numbers count the rows that are not deleted, from 1; raw positions are expected
    to grow in cursor order. */
class OSkipDeletedSet
{
public:
    explicit OSkipDeletedSet(IResultSetHelper* pHelper);

    /** Moves as eCursorPosition/nOffset over the rows that are not deleted. */
    bool skipDeleted(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset,
                     bool bRetrieveData);

    /** The row number of a raw position, or -1 when it is not known (or deleted). */
    sal_Int32 getMappedPosition(sal_Int32 nDriverPos) const;
    /** A row appended at raw position nPos. */
    void insertNewPosition(sal_Int32 nPos);
    /** The row at raw position nPos was deleted. */
    void deletePosition(sal_Int32 nPos);
    void clear();
    /** The number of rows known so far. */
    sal_Int32 getKnownCount() const { return sal_Int32(m_aBookmarksPositions.size()); }

    /** When deleted rows are visible, movements go to the helper unchanged. */
    void setDeletedVisible(bool b) { m_bDeletedVisible = b; }
    bool isDeletedVisible() const { return m_bDeletedVisible || m_pHelper->deletedVisible(); }

private:
    bool moveAbsolute(sal_Int32 nOffset, bool bRetrieveData);
    bool stepOverDeleted(IResultSetHelper::Movement eStep, bool bMoved, bool bRetrieveData);
    bool walkToEnd(bool bRetrieveData);
    void remember();
    sal_Int32 currentRow() const;
    std::vector<sal_Int32>::const_iterator find(sal_Int32 nDriverPos) const;

    std::vector<sal_Int32> m_aBookmarksPositions;
    bool m_bSorted = true; // m_aBookmarksPositions grows
    IResultSetHelper* m_pHelper;
    bool m_bDeletedVisible = false;
};

} // namespace connectivity
