// Keeps a window of the rows last read from a numbering cursor, so that the row set moves over
// them without positioning the driver.
#include "rowwindow.hxx"

#include <dbcommon/dbexception.hxx>

#include <algorithm>
#include <cassert>

namespace dataaccess
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using connectivity::ORowSetValue;

ORowWindow::ORowWindow(const orv::Reference<qdbc::XResultSet>& xCursor,
                       std::vector<sal_Int32> aColumnTypes)
    : m_xCursor(xCursor), m_xRow(xCursor, orv::QUERY_THROW),
      m_pRowReader(dynamic_cast<connectivity::ICurrentRowReader*>(xCursor.get())),
      m_aColumnTypes(std::move(aColumnTypes))
{
}

void ORowWindow::clearRows(sal_Int32 nFirst)
{
    m_nKept = 0;
    m_nFirst = nFirst;
}

void ORowWindow::keepCurrent(sal_Int32 nRow)
{
    assert(nRow == lastKept() + 1);
    // A full window gives its oldest row's slot to the new row.
    if (m_nKept >= CAPACITY)
    {
        m_nHead = (m_nHead + 1) % CAPACITY;
        ++m_nFirst;
        --m_nKept;
    }
    const size_t nSlot = (m_nHead + size_t(m_nKept)) % CAPACITY;
    assert(nSlot <= m_aRing.size());
    if (nSlot == m_aRing.size())
        m_aRing.emplace_back();
    std::vector<ORowSetValue>& rRow = m_aRing[nSlot];
    // New values start as new ones (flags too) and take the row's. A slot's values were made so
    // and only ever filled, and a fill sets all it sets (value, type, null) whatever was held:
    // they are filled over as they are.
    if (rRow.size() != m_aColumnTypes.size())
        rRow.assign(m_aColumnTypes.size(), ORowSetValue());
    if (m_pRowReader)
        m_pRowReader->readCurrentRow(m_aColumnTypes, rRow);
    else
        for (size_t i = 1; i < m_aColumnTypes.size(); ++i)
            rRow[i].fill(sal_Int32(i), m_aColumnTypes[i], m_xRow);
    ++m_nKept;
}

bool ORowWindow::readForwardTo(sal_Int32 nRow)
{
    while (lastKept() < nRow)
    {
        if (!m_xCursor->next())
        {
            m_nLastRow = m_nDriverRow;
            m_nDriverRow = DRIVER_UNKNOWN;
            return false;
        }
        // Counted before the read: a row whose values fail stays unkept, and the next move
        // positions the driver again rather than skip it.
        m_nDriverRow = lastKept() + 1;
        keepCurrent(m_nDriverRow);
    }
    return true;
}

bool ORowWindow::moveTo(sal_Int32 nRow)
{
    if (nRow <= 0)
    {
        m_ePlace = Place::BEFORE;
        return false;
    }
    if (m_nLastRow != DRIVER_UNKNOWN && nRow > m_nLastRow)
    {
        m_ePlace = Place::AFTER;
        return false;
    }
    const bool bKept = nRow >= m_nFirst && nRow <= lastKept();
    const bool bStepsOn = m_nDriverRow != DRIVER_UNKNOWN && m_nDriverRow == lastKept() &&
                          nRow > m_nDriverRow && nRow - m_nDriverRow <= CAPACITY;
    if (!bKept && !bStepsOn)
    {
        // Backwards the window is filled up to the row, so that further steps back are kept.
        const sal_Int32 nStart = nRow < m_nFirst ? std::max(1, nRow - CAPACITY / 4 + 1) : nRow;
        m_nDriverRow = DRIVER_UNKNOWN;
        clearRows(nStart);
        if (!m_xCursor->absolute(nStart))
        {
            m_ePlace = Place::AFTER;
            return false;
        }
        m_nDriverRow = nStart;
        keepCurrent(nStart);
    }
    if (!readForwardTo(nRow))
    {
        m_ePlace = Place::AFTER;
        return false;
    }
    m_ePlace = Place::ON;
    m_nRow = nRow;
    return true;
}

sal_Int32 ORowWindow::lastRow()
{
    if (m_nLastRow != DRIVER_UNKNOWN)
        return m_nLastRow;
    m_nDriverRow = DRIVER_UNKNOWN;
    if (!m_xCursor->last())
    {
        m_nLastRow = 0;
        return 0;
    }
    const sal_Int32 nLast = m_xCursor->getRow();
    m_nDriverRow = nLast;
    m_nLastRow = nLast;
    // Every kept row comes before the last one: the window goes on from it or starts there.
    if (nLast != lastKept())
    {
        clearRows(nLast);
        keepCurrent(nLast);
    }
    return nLast;
}

bool ORowWindow::next()
{
    switch (m_ePlace)
    {
    case Place::BEFORE:
        return moveTo(1);
    case Place::ON:
        return moveTo(m_nRow + 1);
    case Place::AFTER:
        break;
    }
    return false;
}

bool ORowWindow::previous()
{
    switch (m_ePlace)
    {
    case Place::BEFORE:
        return false;
    case Place::ON:
        return moveTo(m_nRow - 1);
    case Place::AFTER:
        break;
    }
    return moveTo(lastRow());
}

bool ORowWindow::first()
{
    return moveTo(1);
}

bool ORowWindow::last()
{
    return moveTo(lastRow());
}

bool ORowWindow::absolute(sal_Int32 nRow)
{
    if (nRow >= 0)
        return moveTo(nRow);
    return moveTo(std::max(0, lastRow() + 1 + nRow));
}

bool ORowWindow::relative(sal_Int32 nRows)
{
    sal_Int64 nTarget = 0;
    switch (m_ePlace)
    {
    case Place::BEFORE:
        if (nRows <= 0)
            return false;
        nTarget = nRows;
        break;
    case Place::ON:
        nTarget = sal_Int64(m_nRow) + nRows;
        break;
    case Place::AFTER:
        if (nRows >= 0)
            return false;
        nTarget = sal_Int64(lastRow()) + 1 + nRows;
        break;
    }
    return moveTo(sal_Int32(std::clamp<sal_Int64>(nTarget, 0, SAL_MAX_INT32)));
}

void ORowWindow::beforeFirst()
{
    m_ePlace = Place::BEFORE;
}

void ORowWindow::afterLast()
{
    m_ePlace = Place::AFTER;
}

bool ORowWindow::isLast()
{
    if (m_ePlace != Place::ON)
        return false;
    if (m_nLastRow != DRIVER_UNKNOWN)
        return m_nRow == m_nLastRow;
    if (m_nRow == lastKept() && m_nDriverRow == m_nRow)
    {
        // One step ahead answers it, and the row found is kept for the next move.
        if (!m_xCursor->next())
        {
            m_nLastRow = m_nRow;
            m_nDriverRow = DRIVER_UNKNOWN;
            return true;
        }
        m_nDriverRow = m_nRow + 1;
        keepCurrent(m_nDriverRow);
        return false;
    }
    syncCursor();
    return m_xCursor->isLast();
}

const ORowSetValue* ORowWindow::value(sal_Int32 nColumn)
{
    if (m_ePlace != Place::ON || nColumn < 1 || nColumn >= sal_Int32(m_aColumnTypes.size()))
        return nullptr;
    // After a write the driver's row is read again only when it is asked for.
    if (m_nKept == 0 && m_nDriverRow == m_nRow && m_nFirst == m_nRow)
        keepCurrent(m_nRow);
    if (m_nRow < m_nFirst || m_nRow > lastKept())
        return nullptr;
    const std::vector<ORowSetValue>& rRow = m_aRing[slotOf(m_nRow)];
    assert(rRow.size() == m_aColumnTypes.size());
    return &rRow[size_t(nColumn)];
}

void ORowWindow::syncCursor(bool bFresh)
{
    switch (m_ePlace)
    {
    case Place::BEFORE:
        if (bFresh || m_nDriverRow != 0)
            m_xCursor->beforeFirst();
        m_nDriverRow = 0;
        break;
    case Place::AFTER:
        m_xCursor->afterLast();
        m_nDriverRow = DRIVER_UNKNOWN;
        break;
    case Place::ON:
        if (bFresh || m_nDriverRow != m_nRow)
        {
            m_nDriverRow = DRIVER_UNKNOWN;
            if (!m_xCursor->absolute(m_nRow))
                dbtools::throwSQLException(
                    rtl::OUString(u"The current row is no longer in the result."),
                    dbtools::StandardSQLState::INVALID_CURSOR_POSITION, {});
            m_nDriverRow = m_nRow;
        }
        break;
    }
}

void ORowWindow::restartFromCursor()
{
    m_nLastRow = DRIVER_UNKNOWN;
    const sal_Int32 nRow = m_xCursor->getRow();
    if (nRow > 0)
    {
        m_ePlace = Place::ON;
        m_nRow = nRow;
        m_nDriverRow = nRow;
        clearRows(nRow);
        return;
    }
    clearRows(1);
    if (m_xCursor->isAfterLast())
    {
        m_ePlace = Place::AFTER;
        m_nDriverRow = DRIVER_UNKNOWN;
        return;
    }
    // A driver may stay on a row it deleted, numbered nowhere: the next move positions it.
    m_ePlace = Place::BEFORE;
    m_nDriverRow = m_xCursor->isBeforeFirst() ? 0 : DRIVER_UNKNOWN;
}

} // namespace dataaccess
