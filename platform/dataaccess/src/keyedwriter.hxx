// Writes the rows of one table by UPDATE, INSERT and DELETE statements that find a row by its
// primary key, for cursors that cannot change rows themselves (a read-only or forward-only
// server cursor, an ODBC driver that changes only rows whose every column is bound). Values
// always travel as parameters, never in the statement's text.

#pragma once

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <dbcommon/rowvalue.hxx>

#include <map>
#include <memory>
#include <vector>

namespace dataaccess
{

class OKeyedWriter
{
public:
    using Row = std::vector<connectivity::ORowSetValue>; // slot 0 unused
    using Changes = std::map<sal_Int32, connectivity::ORowSetValue>;

    /** A writer for the table rTable when it has a primary key whose columns are all columns
        of the result; null otherwise. aColumnTypes: the result's column types, slot 0 unused. */
    static std::unique_ptr<OKeyedWriter>
    create(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
           const rtl::OUString& rTable,
           const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSetMetaData>& xMeta,
           std::vector<sal_Int32> aColumnTypes);

    // Each raises the database's SQL exception and writes nothing when refused. A row that is
    // no longer where its key was read is an error too.
    void update(const Row& rRow, const Changes& rChanges) const;
    void insert(const Changes& rValues) const;
    void remove(const Row& rRow) const;

private:
    OKeyedWriter() = default;
    /** Runs the statement with the values as its parameters, in order; the rows it touched. */
    sal_Int32
    run(const rtl::OUString& rSql,
        const std::vector<std::pair<sal_Int32, connectivity::ORowSetValue>>& rValues) const;
    /** " WHERE k1 = ? AND k2 = ?" with the key's values of the row appended to rValues. */
    rtl::OUString
    whereKey(const Row& rRow,
             std::vector<std::pair<sal_Int32, connectivity::ORowSetValue>>& rValues) const;
    void expectOneRow(sal_Int32 nRows) const;
    /** Whether the table still holds a row with the row's key. */
    bool exists(const Row& rRow) const;
    void bindValues(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XPreparedStatement>& xStatement,
        const std::vector<std::pair<sal_Int32, connectivity::ORowSetValue>>& rValues) const;

    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    rtl::OUString m_aTable;                // quoted for statements
    std::vector<rtl::OUString> m_aColumns; // quoted, slot 0 unused
    std::vector<sal_Int32> m_aColumnTypes; // slot 0 unused
    std::vector<sal_Int32> m_aKeyColumns;  // result columns of the key, in key order
};

} // namespace dataaccess
