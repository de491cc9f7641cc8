// Keeps the rows of a forward-only cursor as they are read, so that the row set can move back over
// them.
#include "rowcache.hxx"

#include <cassert>
#include <limits>

namespace dataaccess
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using connectivity::ORowSetValue;

// QUERY_THROW makes the constructor fail for a cursor without XRow, so readCurrent can use m_xRow
// unchecked.
ORowCache::ORowCache(const orv::Reference<qdbc::XResultSet>& xCursor,
                     std::vector<sal_Int32> aColumnTypes)
    : m_xCursor(xCursor), m_xRow(xCursor, orv::QUERY_THROW), m_aColumnTypes(std::move(aColumnTypes))
{
}

std::vector<ORowSetValue> ORowCache::readCurrent() const
{
    std::vector<ORowSetValue> aRow(m_aColumnTypes.size());
    // Columns are read in ascending order from 1; slot 0 stays a default value, so a column number
    // indexes the row directly.
    for (size_t i = 1; i < m_aColumnTypes.size(); ++i)
        aRow[i].fill(sal_Int32(i), m_aColumnTypes[i], m_xRow);
    return aRow;
}

void ORowCache::keepRow(std::vector<ORowSetValue> aRow)
{
    aRow.resize(m_aColumnTypes.size());
    m_aRows.push_back(std::move(aRow));
}

bool ORowCache::fetchTo(sal_Int32 nRow)
{
    while (sal_Int32(m_aRows.size()) < nRow && !m_bComplete)
    {
        // A row whose values could not be read stays current in the driver: it is read
        // again before the cursor is moved on, so no row is skipped.
        if (!m_bRowPending)
        {
            if (!m_xCursor->next())
            {
                m_bComplete = true;
                break;
            }
            m_bRowPending = true;
        }
        m_aRows.push_back(readCurrent());
        m_bRowPending = false;
    }
    return nRow >= 1 && nRow <= sal_Int32(m_aRows.size());
}

bool ORowCache::moveTo(sal_Int32 nRow)
{
    if (nRow <= 0)
    {
        m_nPosition = 0;
        return false;
    }
    // fetchTo runs before m_nPosition changes, so a read that throws leaves the position alone.
    // With 5 rows in the result, moveTo(9) keeps all 5, fails and sets the position to 6, the
    // place after the last row.
    if (fetchTo(nRow))
    {
        m_nPosition = nRow;
        checkPosition();
        return true;
    }
    m_nPosition = sal_Int32(m_aRows.size()) + 1;
    return false;
}

void ORowCache::checkPosition() const
{
    assert(m_nPosition >= 0 && m_nPosition <= sal_Int32(m_aRows.size()) + 1);
}

bool ORowCache::next()
{
    if (isAfterLast())
        return false;
    return moveTo(m_nPosition + 1);
}

bool ORowCache::previous()
{
    return moveTo(m_nPosition - 1);
}

bool ORowCache::first()
{
    return moveTo(1);
}

bool ORowCache::last()
{
    fetchTo(std::numeric_limits<sal_Int32>::max());
    if (m_aRows.empty())
        return moveTo(0);
    return moveTo(sal_Int32(m_aRows.size()));
}

bool ORowCache::absolute(sal_Int32 nRow)
{
    if (nRow >= 0)
        return moveTo(nRow);
    fetchTo(std::numeric_limits<sal_Int32>::max());
    // A negative number counts back from the end, which is why the rest of the cursor is read
    // first. With 5 rows, -1 gives 5 + 1 - 1 = 5, the last row, and -7 gives -1, which moveTo
    // turns into the place before the first.
    return moveTo(sal_Int32(m_aRows.size()) + 1 + nRow);
}

bool ORowCache::relative(sal_Int32 nRows)
{
    // The sum is made in 64 bits because position plus step can leave the 32-bit range. It is then
    // held between 0, before the first row, and the 32-bit maximum, which lies after the last row
    // of a shorter result.
    const sal_Int64 nTarget = sal_Int64(m_nPosition) + nRows;
    if (nTarget > std::numeric_limits<sal_Int32>::max())
        return moveTo(std::numeric_limits<sal_Int32>::max());
    return moveTo(sal_Int32(std::max<sal_Int64>(nTarget, 0)));
}

void ORowCache::beforeFirst()
{
    m_nPosition = 0;
}

void ORowCache::afterLast()
{
    fetchTo(std::numeric_limits<sal_Int32>::max());
    m_nPosition = sal_Int32(m_aRows.size()) + 1;
}

bool ORowCache::isAfterLast() const
{
    // An empty result is never after its last row, even with m_nPosition at 1.
    return m_bComplete && !m_aRows.empty() && m_nPosition > sal_Int32(m_aRows.size());
}

bool ORowCache::isLast()
{
    if (m_nPosition < 1 || m_nPosition != sal_Int32(m_aRows.size()))
        return false;
    // Knowing the last row takes a look ahead: one more row may be read from the driver and kept,
    // while m_nPosition stays.
    return !fetchTo(m_nPosition + 1);
}

sal_Int32 ORowCache::getRow() const
{
    return m_nPosition >= 1 && m_nPosition <= sal_Int32(m_aRows.size()) ? m_nPosition : 0;
}

const ORowSetValue* ORowCache::value(sal_Int32 nColumn) const
{
    if (getRow() == 0 || nColumn < 1 || nColumn >= sal_Int32(m_aColumnTypes.size()))
        return nullptr;
    const std::vector<ORowSetValue>& rRow = m_aRows[size_t(m_nPosition - 1)];
    // Every kept row has a slot per column (keepRow and readCurrent size them so).
    assert(rRow.size() == m_aColumnTypes.size());
    return &rRow[size_t(nColumn)];
}

} // namespace dataaccess
