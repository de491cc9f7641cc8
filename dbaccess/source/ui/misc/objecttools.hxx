// Tools of the windows that create database objects: views, forms, reports and their folders,
// the columns of a table's keys and a free qualified name for a new table.

#pragma once

#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <vector>

namespace dared
{

class IObjectNameCheck;

/** Asks the user for the name of an element: the proposal and the label of the name, the check
    the name must pass; the name chosen, or empty when the user gave up. */
using DocumentNameAsker = std::function<rtl::OUString(
    const rtl::OUString& rProposal, const rtl::OUString& rLabel, const IObjectNameCheck& rCheck)>;

/** Inserts a new form or report (or a folder of them) into the folder that rPath names in
    xNames (the folder holding rPath when it names a document; the top for an empty path), a
    copy of xContent (an element of any database document; none for a new empty one) under the
    content's name. Without a name, or when the name is taken, rAsk asks the user, with a free
    name proposed (the save-as dialog's `pasteNameAsker` does it in a window); when moving, a
    taken name is an SQL exception (state S1000) instead, so the element moved is never renamed
    on the way, and the element itself moves (an element of the same container, keeping its
    storage) instead of being copied. False when there is no such folder, the user gave up or the
   container refused without saying why; its refusal of an argument is an SQL exception with its
   message. */
bool InsertDocumentElement(
    const com::tav::quor::orv::Reference<com::tav::quor::container::XHierarchicalNameAccess>&
        xNames,
    const rtl::OUString& rPath, bool bForm, bool bFolder,
    const com::tav::quor::orv::Reference<com::tav::quor::ucb::XContent>& xContent, bool bMove,
    const DocumentNameAsker& rAsk);

/** The column collections of the keys of that KeyType, in the order of the keys; a key that
    supplies no columns adds nothing. */
std::vector<com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>>
GetKeyColumnCollections(
    const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>& xKeys,
    sal_Int32 nKeyType);

/** A name for a new table in the connection's default catalog and schema (where table
    definitions take them), numbered so that no existing name has it; the base name itself
    when the metadata fails. */
rtl::OUString CreateUniqueQualifiedName(
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData>& xMeta,
    const com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>& xNames,
    const rtl::OUString& rBaseName);

/** The name a table made under these parts is listed under: a database that names tables with
    their catalog (PostgreSQL) puts one made without a catalog into the connection's current
    one, so its name has that catalog. */
rtl::OUString composeTableNameAsListed(
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
    const rtl::OUString& rCatalog, const rtl::OUString& rSchema, const rtl::OUString& rName);

/** The same for a name as typed, qualified or not. */
rtl::OUString composeTableNameAsListed(
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
    const rtl::OUString& rTyped);

/** A new view of that (possibly qualified) name over the statement, made through the
    connection's views; the view as its tables give it, empty when the connection offers no way
    to make views or its tables do not know the new one. The driver's errors pass on. */
com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> CreateViewFromCommand(
    const rtl::OUString& rName,
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
    const rtl::OUString& rCommand);

/** The statement with the references to stored queries replaced by their statements, as the
    connection's query composer gives it; the statement unchanged when the connection makes no
    composer or the composer refuses it. */
rtl::OUString GetSubstitutedStatement(
    const rtl::OUString& rStatement,
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);

/** The same over a query (its "Command", substituted unless the query is kept without escape
    processing) or a table (all its rows and columns). */
com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> CreateViewFromSource(
    const rtl::OUString& rName,
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
    const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xSource);

/** The stored queries of the data source the connection belongs to (a container that tells its
    listeners of queries added and removed); empty for a connection of no data source. */
com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> GetConnectionQueries(
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);

/** A stored query as a designer shows it among tables: its "Name", "Command" and
    "EscapeProcessing", and the columns its statement gives on the connection (read when first
    asked for; none when the statement fails). */
com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> CreateQueryTableObject(
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
    const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xQuery);

} // namespace dared
