// Questions the database front end asks about a connection, answered from its metadata.

#pragma once

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <orv/Reference.hxx>

namespace dbtools
{

/** A wrapper over a connection's metadata; empty without a connection. Every question answers
    false when there is no connection or the metadata fails: they decide what the user
    interface offers, so an error means "not offered". */
class DatabaseMetaData
{
public:
    DatabaseMetaData();
    explicit DatabaseMetaData(const orv::Reference<qdbc::XConnection>& xConnection);

    bool isConnected() const { return m_xConnection.is(); }
    const orv::Reference<qdbc::XConnection>& getConnection() const { return m_xConnection; }
    const orv::Reference<qdbc::XDatabaseMetaData>& getMetaData() const { return m_xMetaData; }

    /** Derived tables (a SELECT in FROM): assumed where the database correlates subqueries. */
    bool supportsSubqueriesInFrom() const;
    /** Relations between tables: the database keeps referential integrity. */
    bool supportsRelations() const;
    /** A column alias may name an ORDER BY item: the database supports column aliasing. */
    bool supportsColumnAliasInOrderBy() const;
    /** Catalog or schema folders may be shown without tables, except where every table is a
        file of its own (the folder is the database itself). */
    bool displayEmptyTableFolders() const;

private:
    template <class F> bool ask(F aQuestion) const;

    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;
};

} // namespace dbtools
