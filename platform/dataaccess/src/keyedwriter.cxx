// Writes the rows of one table by UPDATE, INSERT and DELETE statements that find each row by its
// primary key.
#include "keyedwriter.hxx"

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>

#include <algorithm>

namespace dataaccess
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using connectivity::ORowSetValue;
using rtl::OUString;

namespace
{
// Closes what it holds when it goes, also when a statement threw: a refused statement must not
// stay open on the server until the connection ends.
class Closer
{
public:
    // Queries without throwing: an object that has no XCloseable leaves the reference empty, and
    // the destructor then does nothing.
    explicit Closer(const orv::Reference<orv::XInterface>& x) : m_xClose(x, orv::QUERY) {}
    // May run while an exception is already on its way, and a second one leaving a destructor ends
    // the program, so the SQLException stops here.
    ~Closer()
    {
        try
        {
            if (m_xClose.is())
                m_xClose->close();
        }
        catch (const qdbc::SQLException&)
        {
            // Closing a statement that already failed may fail too; the first error counts.
            cppo::logDroppedException();
        }
    }
    Closer(const Closer&) = delete;
    Closer& operator=(const Closer&) = delete;

private:
    orv::Reference<qdbc::XCloseable> m_xClose;
};

/** The key's column names in key order. */
std::vector<OUString> primaryKeyOf(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                                   const OUString& rTable)
{
    // An empty result, whether there is no key or no result set at all, makes create return null.
    OUString aCatalog, aSchema, aName;
    dbtools::qualifiedNameComponents(xMeta, rTable, aCatalog, aSchema, aName,
                                     dbtools::EComposeRule::eInDataManipulation);
    const orv::Reference<qdbc::XResultSet> xKeys =
        xMeta->getPrimaryKeys(aCatalog.isEmpty() ? orv::Any() : orv::Any(aCatalog), aSchema, aName);
    std::vector<std::pair<sal_Int32, OUString>> aColumns;
    if (!xKeys.is())
        return {};
    const Closer aClose(xKeys);
    const orv::Reference<qdbc::XRow> xRow(xKeys, orv::QUERY_THROW);
    while (xKeys->next())
    {
        const OUString aColumn = xRow->getString(4);
        aColumns.emplace_back(xRow->getInt(5), aColumn);
    }
    // Metadata may list the key columns in another order than the key's, by name for instance; the
    // number read from column 5 restores it. AREA with 1 and ID with 2 come out as AREA, ID
    // however they arrive.
    std::stable_sort(aColumns.begin(), aColumns.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<OUString> aNames;
    for (const auto& rColumn : aColumns)
        aNames.push_back(rColumn.second);
    return aNames;
}

/** The result column of the name: the same name, else the same one ignoring ASCII case. */
sal_Int32 columnOf(const std::vector<OUString>& rNames, const OUString& rName)
{
    // Index 0 is a placeholder, since result columns count from 1, and so 0 can stand for not
    // found. The exact pass runs to its end first: with the columns id and ID, looking for ID
    // gives 2, not 1.
    for (size_t i = 1; i < rNames.size(); ++i)
        if (rNames[i] == rName)
            return sal_Int32(i);
    for (size_t i = 1; i < rNames.size(); ++i)
        if (rNames[i].equalsIgnoreAsciiCase(rName))
            return sal_Int32(i);
    return 0;
}

} // namespace

// Gives null when the table has no primary key or the result lacks one of its columns, so the
// caller has to test for it. aColumnTypes is indexed from 1 like the columns, and its size sets
// how many there are.
std::unique_ptr<OKeyedWriter>
OKeyedWriter::create(const orv::Reference<qdbc::XConnection>& xConnection, const OUString& rTable,
                     const orv::Reference<qdbc::XResultSetMetaData>& xMeta,
                     std::vector<sal_Int32> aColumnTypes)
{
    const orv::Reference<qdbc::XDatabaseMetaData> xDbMeta = xConnection->getMetaData();
    const std::vector<OUString> aKey = primaryKeyOf(xDbMeta, rTable);
    if (aKey.empty())
        return nullptr;
    std::vector<OUString> aNames(1);
    for (size_t i = 1; i < aColumnTypes.size(); ++i)
        aNames.push_back(xMeta->getColumnName(sal_Int32(i)));
    std::unique_ptr<OKeyedWriter> pWriter(new OKeyedWriter);
    for (const OUString& rColumn : aKey)
    {
        const sal_Int32 nColumn = columnOf(aNames, rColumn);
        if (nColumn == 0)
            return nullptr; // a row shown could not be told from the others
        pWriter->m_aKeyColumns.push_back(nColumn);
    }
    const OUString aQuote = xDbMeta->getIdentifierQuoteString();
    pWriter->m_xConnection = xConnection;
    pWriter->m_aTable =
        dbtools::quoteTableName(xDbMeta, rTable, dbtools::EComposeRule::eInDataManipulation);
    pWriter->m_aColumns.resize(1);
    for (size_t i = 1; i < aNames.size(); ++i)
        pWriter->m_aColumns.push_back(dbtools::quoteName(aQuote, aNames[i]));
    pWriter->m_aColumnTypes = std::move(aColumnTypes);
    return pWriter;
}

// Values are bound to the question marks by position, from 1 on, so rValues must be in the order
// in which the SQL text was built. The column number in each pair only finds the type that setNull
// needs.
void OKeyedWriter::bindValues(const orv::Reference<qdbc::XPreparedStatement>& xStatement,
                              const std::vector<std::pair<sal_Int32, ORowSetValue>>& rValues) const
{
    const orv::Reference<qdbc::XParameters> xParams(xStatement, orv::QUERY_THROW);
    sal_Int32 nIndex = 0;
    for (const auto& [nColumn, rValue] : rValues)
    {
        ++nIndex;
        if (rValue.isNull())
            xParams->setNull(nIndex, m_aColumnTypes[size_t(nColumn)]);
        else if (!dbtools::implSetObject(xParams, nIndex, rValue.makeAny()))
            dbtools::throwSQLException(OUString(u"The value has no SQL type."),
                                       dbtools::StandardSQLState::INVALID_SQL_DATA_TYPE,
                                       xStatement);
    }
}

sal_Int32 OKeyedWriter::run(const OUString& rSql,
                            const std::vector<std::pair<sal_Int32, ORowSetValue>>& rValues) const
{
    const orv::Reference<qdbc::XPreparedStatement> xStatement =
        m_xConnection->prepareStatement(rSql);
    // Declared before the binding, so the statement is closed also when bindValues or
    // executeUpdate throws.
    const Closer aClose(xStatement);
    bindValues(xStatement, rValues);
    return xStatement->executeUpdate();
}

// Appends the key values to rValues, so it has to be called after the values for any earlier
// question marks are in, as update does. They come from rRow, the row as it was read, so a change
// to a key column still finds the old row. A key on columns a and c gives WHERE a = ? AND c = ?.
OUString OKeyedWriter::whereKey(const Row& rRow,
                                std::vector<std::pair<sal_Int32, ORowSetValue>>& rValues) const
{
    OUString aWhere(u" WHERE ");
    for (size_t i = 0; i < m_aKeyColumns.size(); ++i)
    {
        const sal_Int32 nColumn = m_aKeyColumns[i];
        aWhere += (i ? u" AND " : u"") + m_aColumns[size_t(nColumn)] + u" = ?";
        rValues.emplace_back(nColumn, rRow[size_t(nColumn)]);
    }
    return aWhere;
}

// Runs after the statement and undoes nothing: on a count of 0 or of several rows, rolling back is
// up to whoever holds the transaction.
void OKeyedWriter::expectOneRow(sal_Int32 nRows) const
{
    if (nRows != 1)
        dbtools::throwSQLException(
            OUString(u"The row is no longer in the table as it was read: another user changed "
                     u"or deleted it."),
            dbtools::StandardSQLState::GENERAL_ERROR, m_xConnection);
}

void OKeyedWriter::update(const Row& rRow, const Changes& rChanges) const
{
    if (rChanges.empty())
        return;
    std::vector<std::pair<sal_Int32, ORowSetValue>> aValues;
    OUString aSql = u"UPDATE " + m_aTable + u" SET ";
    for (const auto& [nColumn, rValue] : rChanges)
    {
        // aValues is still empty for the first column only, which is how the comma is left out
        // there; the emplace_back has to follow.
        aSql += (aValues.empty() ? u"" : u", ") + m_aColumns[size_t(nColumn)] + u" = ?";
        aValues.emplace_back(nColumn, rValue);
    }
    aSql += whereKey(rRow, aValues);
    // exists is asked only when the count is 0, and then a row still there under its old key
    // passes as one. A count of 2 or more goes to expectOneRow unchanged.
    const sal_Int32 nRows = run(aSql, aValues);
    // Some servers count only the rows whose values changed: a row given its own values
    // again counts none.
    expectOneRow(nRows == 0 && exists(rRow) ? 1 : nRows);
}

bool OKeyedWriter::exists(const Row& rRow) const
{
    std::vector<std::pair<sal_Int32, ORowSetValue>> aValues;
    const OUString aWhere = whereKey(rRow, aValues);
    const orv::Reference<qdbc::XPreparedStatement> xStatement =
        m_xConnection->prepareStatement(u"SELECT COUNT(*) FROM " + m_aTable + aWhere);
    const Closer aClose(xStatement);
    bindValues(xStatement, aValues);
    const orv::Reference<qdbc::XResultSet> xResult = xStatement->executeQuery();
    const orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
    return xResult->next() && xRow->getInt(1) > 0;
}

// Columns missing from rValues are left out of the statement, so the database fills in their
// defaults. With no values at all there would be no column list to write.
void OKeyedWriter::insert(const Changes& rValues) const
{
    if (rValues.empty())
        dbtools::throwSQLException(OUString(u"The new row has no values."),
                                   dbtools::StandardSQLState::GENERAL_ERROR, m_xConnection);
    std::vector<std::pair<sal_Int32, ORowSetValue>> aValues;
    OUString aColumns, aMarks;
    for (const auto& [nColumn, rValue] : rValues)
    {
        aColumns += (aValues.empty() ? u"" : u", ") + m_aColumns[size_t(nColumn)];
        aMarks += aValues.empty() ? u"?" : u", ?";
        aValues.emplace_back(nColumn, rValue);
    }
    expectOneRow(run(u"INSERT INTO " + m_aTable + u" (" + aColumns + u") VALUES (" + aMarks + u")",
                     aValues));
}

// Finds the row by the key values it was read with; one that has gone in the meantime raises
// expectOneRow's error instead of passing unnoticed.
void OKeyedWriter::remove(const Row& rRow) const
{
    std::vector<std::pair<sal_Int32, ORowSetValue>> aValues;
    const OUString aWhere = whereKey(rRow, aValues);
    expectOneRow(run(u"DELETE FROM " + m_aTable + aWhere, aValues));
}

} // namespace dataaccess
