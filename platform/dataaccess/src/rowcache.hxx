// The rows of a cursor that is read forward only, kept as they are read, so that the row set can
// move back over them. The driver is read only for a row not yet seen: memory grows with the
// rows reached, never with the size of the result.

#pragma once

#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <dbcommon/rowvalue.hxx>

#include <vector>

namespace dataaccess
{

class ORowCache
{
public:
    /** aColumnTypes: the type of each column, slot 0 unused. The cache stands before the
        first row; the cursor after the rows kept so far. */
    ORowCache(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet>& xCursor,
              std::vector<sal_Int32> aColumnTypes);

    /** The values of the row the cursor stands on. */
    std::vector<connectivity::ORowSetValue> readCurrent() const;
    /** Keeps a row read before the cache took over the cursor. */
    void keepRow(std::vector<connectivity::ORowSetValue> aRow);
    /** The cursor has no rows after those kept. */
    void setComplete() { m_bComplete = true; }

    // The moves of a scrolling cursor, over the kept rows and those still to be read. A read
    // that fails raises the driver's exception and leaves the position where it was.
    bool next();
    bool previous();
    bool first();
    bool last();
    bool absolute(sal_Int32 nRow);
    bool relative(sal_Int32 nRows);
    void beforeFirst();
    void afterLast();
    bool isBeforeFirst() const { return m_nPosition == 0; }
    bool isAfterLast() const;
    bool isFirst() const { return m_nPosition == 1 && !m_aRows.empty(); }
    bool isLast();
    /** The current row's number; 0 before the first and after the last row. */
    sal_Int32 getRow() const;

    /** A column of the current row; null when not on a row or no such column. */
    const connectivity::ORowSetValue* value(sal_Int32 nColumn) const;
    /** Every row has been read. */
    bool isComplete() const { return m_bComplete; }
    sal_Int32 getKnownRows() const { return sal_Int32(m_aRows.size()); }

private:
    /** Reads until nRow rows are kept or the cursor ends; whether row nRow exists. */
    bool fetchTo(sal_Int32 nRow);
    /** Goes to row nRow (1-based) when it exists, else before the first or after the last. */
    bool moveTo(sal_Int32 nRow);
    /** Asserts what every move keeps: the position within the kept rows or at either end. */
    void checkPosition() const;

    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet> m_xCursor;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XRow> m_xRow;
    std::vector<sal_Int32> m_aColumnTypes;
    std::vector<std::vector<connectivity::ORowSetValue>> m_aRows;
    bool m_bComplete = false;
    // The driver stands on a row whose values are not kept yet (reading them failed).
    bool m_bRowPending = false;
    // 0 before the first row, the row's number, or the number of rows + 1 after the last.
    sal_Int32 m_nPosition = 0;
};

} // namespace dataaccess
