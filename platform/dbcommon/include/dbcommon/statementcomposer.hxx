// The statement of a command descriptor (a table, a query or a statement) composed on a
// connection, with the columns of its result and its parameters.

#pragma once

#include <com/tav/quor/qdb/XSingleSelectQueryAnalyzer.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace dbtools
{

/** The SELECT text of a command descriptor: command type 0 names a table, 2 is a statement. A
    query (1) needs the connection's stored queries, which no connection here offers; it and an
    empty command give an empty text. */
rtl::OUString
getStatementForCommand(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& x,
                       sal_Int32 nCommandType, const rtl::OUString& rCommand);

class StatementComposer
{
public:
    StatementComposer(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& x,
                      const rtl::OUString& rCommand, sal_Int32 nCommandType,
                      bool bEscapeProcessing);
    StatementComposer(const StatementComposer&) = delete;
    StatementComposer& operator=(const StatementComposer&) = delete;

    /** The composer, made on the first call; it also offers XColumnsSupplier (its columns offer
        XIndexAccess as well) and XParametersSupplier. Empty without a connection, for a command
        without a statement, and for a statement that does not parse (with escape processing;
        without it the statement is the database's own and has no parameters here). */
    com::tav::quor::orv::Reference<com::tav::quor::qdb::XSingleSelectQueryAnalyzer> getComposer();

private:
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    rtl::OUString m_aCommand;
    sal_Int32 m_nCommandType;
    bool m_bEscapeProcessing;
    bool m_bComposed = false;
    com::tav::quor::orv::Reference<com::tav::quor::qdb::XSingleSelectQueryAnalyzer> m_xComposer;
};

} // namespace dbtools
