// The tables of a connection whose driver keeps no catalog of its own, as table objects the
// table designer can create, drop and change column by column through data definition
// statements.

#pragma once

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace dared
{

/** The connection's tables when they can be appended to (its own catalog); otherwise a
    catalog over the connection's metadata, whose tables are made with CREATE TABLE and dropped
    with DROP TABLE, and whose columns and keys are those the metadata lists; a column of it
    can be renamed in place, other changes to it are refused. Empty without a
    connection. */
com::tav::quor::orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> designTablesSupplier(
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);

/** A type name without the size some drivers add to it ("VARCHAR(20)" gives "VARCHAR"). */
rtl::OUString bareTypeName(const rtl::OUString& rName);

} // namespace dared
