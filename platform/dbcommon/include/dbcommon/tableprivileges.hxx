// What the connection's user may do with a table.

#pragma once

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <orv/Any.hxx>
#include <rtl/ustring.hxx>

namespace dbtools
{

/** The privileges (bits of the catalog's Privilege constants) that the metadata's table
    privileges grant to the user or to PUBLIC on exactly that table. A database that reports
    no privileges for the table restricts nothing: every privilege is granted. */
sal_Int32 getTablePrivileges(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                             const orv::Any& rCatalog, const rtl::OUString& rSchema,
                             const rtl::OUString& rTable);

} // namespace dbtools
