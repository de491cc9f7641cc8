// A folder's listing: a result set over rows of property values that moves to any row, reads
// its columns and makes the content of its row.
#include <ucbhelper/content.hxx>
#include <ucbhelper/listing.hxx>

#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XArray.hxx>
#include <com/tav/quor/qdbc/XBlob.hxx>
#include <com/tav/quor/qdbc/XClob.hxx>
#include <com/tav/quor/qdbc/XRef.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/ucb/XContentAccess.hxx>
#include <com/tav/quor/ucb/XContentIdentifier.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <cppo/implbase.hxx>

#include <algorithm>

namespace container = com::tav::quor::container;
namespace io = com::tav::quor::io;
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace ucb = com::tav::quor::ucb;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{

// Holds all its rows in memory from construction on, with a single cursor that the moving methods
// set and the reading methods use. Column getters go through value(), which checks cursor and
// column and records whether the value was empty; the content methods work from the row's
// identifier instead. A caller moves onto a row first, reads a column, and asks wasNull() before
// reading the next one, since each read replaces that answer.
class Listing : public cppo::WeakImplHelper<qdbc::XResultSet, qdbc::XRow, ucb::XContentAccess>
{
public:
    explicit Listing(std::vector<ucbhelper::ListingRow> rows) : m_aRows(std::move(rows)) {}

    // Rows count from 1; 0 is before the first, count + 1 after the last.
    bool SAL_CALL next() override { return absolute(m_nRow + 1); }
    bool SAL_CALL previous() override { return absolute(m_nRow - 1); }
    // An empty listing answers false to all four position questions, hence the test for rows in
    // each.
    bool SAL_CALL isBeforeFirst() override { return m_nRow == 0 && !m_aRows.empty(); }
    bool SAL_CALL isAfterLast() override { return m_nRow > count() && !m_aRows.empty(); }
    bool SAL_CALL isFirst() override { return m_nRow == 1 && !m_aRows.empty(); }
    // Without the test for rows, a new empty listing would be on its last row, as cursor and count
    // are both 0.
    bool SAL_CALL isLast() override { return m_nRow == count() && !m_aRows.empty(); }
    void SAL_CALL beforeFirst() override { m_nRow = 0; }
    void SAL_CALL afterLast() override { m_nRow = count() + 1; }
    bool SAL_CALL first() override { return absolute(1); }
    bool SAL_CALL last() override { return absolute(count()); }
    // Gives 0 after the last row as well as before the first; isBeforeFirst() and isAfterLast()
    // tell the two apart.
    sal_Int32 SAL_CALL getRow() override { return onRow() ? m_nRow : 0; }
    bool SAL_CALL absolute(sal_Int32 nRow) override
    {
        // A negative number counts from the end: with 3 rows, -1 gives 3 + 1 - 1 = 3, the last
        // row, and -3 gives row 1.
        m_nRow = nRow < 0 ? count() + 1 + nRow : nRow;
        // Going too far stops just outside the rows: with 3 rows, 9 becomes 4 and -5, which came
        // out as -1, becomes 0. Both return false.
        m_nRow = std::clamp<sal_Int32>(m_nRow, 0, count() + 1);
        return onRow();
    }
    bool SAL_CALL relative(sal_Int32 nRows) override { return absolute(m_nRow + nRows); }
    // Nothing to reload: the rows are the listing's own and no method changes them.
    void SAL_CALL refreshRow() override {}
    bool SAL_CALL rowUpdated() override { return false; }
    bool SAL_CALL rowInserted() override { return false; }
    bool SAL_CALL rowDeleted() override { return false; }
    orv::Reference<orv::XInterface> SAL_CALL getStatement() override { return {}; }

    bool SAL_CALL wasNull() override { return m_bWasNull; }
    OUString SAL_CALL getString(sal_Int32 nColumn) override { return as<OUString>(nColumn); }
    bool SAL_CALL getBoolean(sal_Int32 nColumn) override { return as<bool>(nColumn); }
    sal_Int8 SAL_CALL getByte(sal_Int32 nColumn) override { return as<sal_Int8>(nColumn); }
    sal_Int16 SAL_CALL getShort(sal_Int32 nColumn) override { return as<sal_Int16>(nColumn); }
    sal_Int32 SAL_CALL getInt(sal_Int32 nColumn) override { return as<sal_Int32>(nColumn); }
    sal_Int64 SAL_CALL getLong(sal_Int32 nColumn) override { return as<sal_Int64>(nColumn); }
    float SAL_CALL getFloat(sal_Int32 nColumn) override { return as<float>(nColumn); }
    double SAL_CALL getDouble(sal_Int32 nColumn) override { return as<double>(nColumn); }
    orv::Sequence<sal_Int8> SAL_CALL getBytes(sal_Int32 nColumn) override
    {
        return as<orv::Sequence<sal_Int8>>(nColumn);
    }
    util::Date SAL_CALL getDate(sal_Int32 nColumn) override { return as<util::Date>(nColumn); }
    util::Time SAL_CALL getTime(sal_Int32 nColumn) override { return as<util::Time>(nColumn); }
    util::DateTime SAL_CALL getTimestamp(sal_Int32 nColumn) override
    {
        return as<util::DateTime>(nColumn);
    }
    orv::Reference<io::XInputStream> SAL_CALL getBinaryStream(sal_Int32 nColumn) override
    {
        // Read for its effects alone: a bad row or column throws as in the other getters, and
        // wasNull() is brought up to date.
        value(nColumn);
        return {};
    }
    orv::Reference<io::XInputStream> SAL_CALL getCharacterStream(sal_Int32 nColumn) override
    {
        value(nColumn);
        return {};
    }
    orv::Any SAL_CALL getObject(sal_Int32 nColumn,
                                const orv::Reference<container::XNameAccess>&) override
    {
        // The value goes out as stored, without conversion; the name map is not used.
        return value(nColumn);
    }
    orv::Reference<qdbc::XRef> SAL_CALL getRef(sal_Int32 nColumn) override
    {
        value(nColumn);
        return {};
    }
    orv::Reference<qdbc::XBlob> SAL_CALL getBlob(sal_Int32 nColumn) override
    {
        value(nColumn);
        return {};
    }
    orv::Reference<qdbc::XClob> SAL_CALL getClob(sal_Int32 nColumn) override
    {
        value(nColumn);
        return {};
    }
    orv::Reference<qdbc::XArray> SAL_CALL getArray(sal_Int32 nColumn) override
    {
        value(nColumn);
        return {};
    }

    OUString SAL_CALL queryContentIdentifierString() override
    {
        // Off a row this gives an empty string, where the column getters throw.
        return onRow() ? m_aRows[m_nRow - 1].identifier : OUString();
    }
    orv::Reference<ucb::XContentIdentifier> SAL_CALL queryContentIdentifier() override
    {
        // Makes the content just to ask it for its identifier, so the result is empty whenever
        // queryContent() gives none.
        orv::Reference<ucb::XContent> xContent = queryContent();
        return xContent.is() ? xContent->getIdentifier()
                             : orv::Reference<ucb::XContentIdentifier>();
    }
    orv::Reference<ucb::XContent> SAL_CALL queryContent() override
    {
        ucbhelper::Content aContent;
        // onRow() has to come first: it keeps the index m_nRow - 1 within the rows.
        if (!onRow() || !ucbhelper::Content::create(m_aRows[m_nRow - 1].identifier, {}, aContent))
            return {};
        return aContent.get();
    }

private:
    sal_Int32 count() const { return sal_Int32(m_aRows.size()); }
    bool onRow() const { return m_nRow >= 1 && m_nRow <= count(); }

    const orv::Any& value(sal_Int32 nColumn)
    {
        if (!onRow())
            throw qdbc::SQLException(u"the cursor is on no row", *this, u"24000", 0, {});
        const std::vector<orv::Any>& rValues = m_aRows[m_nRow - 1].values;
        if (nColumn < 1 || nColumn > sal_Int32(rValues.size()))
            throw qdbc::SQLException(u"no column " + OUString::number(nColumn), *this, u"07009", 0,
                                     {});
        // Set only after both checks, so a read that throws leaves the previous answer of
        // wasNull() in place.
        m_bWasNull = !rValues[nColumn - 1].hasValue();
        return rValues[nColumn - 1];
    }
    template <class T> T as(sal_Int32 nColumn)
    {
        // An empty value leaves this default, so getInt() returns 0 for it; wasNull() tells that
        // from a stored 0.
        T aResult{};
        value(nColumn) >>= aResult;
        return aResult;
    }

    std::vector<ucbhelper::ListingRow> m_aRows;
    // Starts before the first row, so a loop on next() sees row 1 too.
    sal_Int32 m_nRow = 0;
    bool m_bWasNull = false;
};

} // namespace

namespace ucbhelper
{

orv::Reference<qdbc::XResultSet> createListing(std::vector<ListingRow> rows)
{
    return new Listing(std::move(rows));
}

} // namespace ucbhelper
