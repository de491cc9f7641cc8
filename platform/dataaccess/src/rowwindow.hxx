// The last rows read from a cursor that numbers its rows and moves to them, kept so that the
// row set moves over them without the driver: a page read and the step back to the current row
// cost no positioning, which some drivers pay by walking every row before it. Memory is bounded
// by the window, whatever the size of the result.

#pragma once

#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <dbcommon/rowvalue.hxx>

#include <vector>

namespace dataaccess
{

class ORowWindow
{
public:
    /** Rows kept at most: several pages of any grid, a few hundred kilobytes of values. */
    static constexpr sal_Int32 CAPACITY = 1024;

    /** aColumnTypes: the type of each column, slot 0 unused. The driver's cursor stands before
        its first row. */
    ORowWindow(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet>& xCursor,
               std::vector<sal_Int32> aColumnTypes);

    // The moves of a scrolling cursor. A row in the window is reached without the driver; the
    // row after the window by the driver's next step; any other by the driver's positioning.
    // A read that fails raises the driver's exception.
    bool next();
    bool previous();
    bool first();
    bool last();
    bool absolute(sal_Int32 nRow);
    bool relative(sal_Int32 nRows);
    void beforeFirst();
    void afterLast();
    bool isBeforeFirst() const { return m_ePlace == Place::BEFORE; }
    bool isAfterLast() const { return m_ePlace == Place::AFTER; }
    bool isFirst() const { return m_ePlace == Place::ON && m_nRow == 1; }
    bool isLast();
    /** The current row's number; 0 before the first and after the last row. */
    sal_Int32 getRow() const { return m_ePlace == Place::ON ? m_nRow : 0; }

    /** A column of the current row; null when not on a row or no such column. The row the
        driver was left on by a write is read here. */
    const connectivity::ORowSetValue* value(sal_Int32 nColumn);

    /** Puts the driver's cursor on the current row before a call that works on it (a write, a
        stream). bFresh positions it again even when it stands there, so that its columns can
        be read once more. */
    void syncCursor(bool bFresh = false);
    /** After a write through the driver's cursor: the kept rows are dropped and the window
        stands where the driver says it stands, its row read again. */
    void restartFromCursor();

private:
    enum class Place
    {
        BEFORE,
        ON,
        AFTER
    };
    // The driver's position when it is not on a row of its own number.
    static constexpr sal_Int32 DRIVER_UNKNOWN = -1;

    bool moveTo(sal_Int32 nRow);
    /** Reads forward from the driver's row until nRow is kept; false when the rows end first. */
    bool readForwardTo(sal_Int32 nRow);
    void keepCurrent(sal_Int32 nRow);
    void clearRows(sal_Int32 nFirst);
    sal_Int32 lastKept() const { return m_nFirst + m_nKept - 1; }
    /** The slot of the ring that holds kept row nRow. */
    size_t slotOf(sal_Int32 nRow) const { return (m_nHead + size_t(nRow - m_nFirst)) % CAPACITY; }
    /** The number of the last row, from the driver when it is not known yet; 0 for no rows. */
    sal_Int32 lastRow();

    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet> m_xCursor;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XRow> m_xRow;
    // The driver's cursor read a row at a time, where it offers that; null otherwise.
    connectivity::ICurrentRowReader* m_pRowReader;
    std::vector<sal_Int32> m_aColumnTypes;
    // The kept rows in a ring of up to CAPACITY slots: row m_nFirst in slot m_nHead, the next
    // ones after it. Slots are made once and filled again by later rows (also after the kept
    // rows were dropped), so a step costs no allocation of a row.
    std::vector<std::vector<connectivity::ORowSetValue>> m_aRing;
    size_t m_nHead = 0;
    sal_Int32 m_nKept = 0;
    // The number of the first kept row.
    sal_Int32 m_nFirst = 1;
    Place m_ePlace = Place::BEFORE;
    sal_Int32 m_nRow = 0;
    // The row the driver stands on: 0 before the first, DRIVER_UNKNOWN after the last or
    // wherever a call left it.
    sal_Int32 m_nDriverRow = 0;
    // The number of the last row once a step found the end; DRIVER_UNKNOWN until then.
    sal_Int32 m_nLastRow = DRIVER_UNKNOWN;
};

} // namespace dataaccess
