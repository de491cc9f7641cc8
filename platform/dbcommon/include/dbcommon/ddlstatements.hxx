// Data definition text made from catalog descriptors: CREATE TABLE, column definitions and key
// clauses. Every name is quoted with the connection's identifier quote string.

#pragma once

#include <dbcommon/dbtools.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>

namespace dbtools
{

/** The name of a table descriptor or object ("CatalogName", "SchemaName", "Name"), with the
    suppressed parts left out, composed as the other composeTableName does. */
rtl::OUString composeTableName(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                               const orv::Reference<beans::XPropertySet>& xTable,
                               EComposeRule eRule, bool bSuppressCatalogName,
                               bool bSuppressSchemaName, bool bQuote);

/** One column definition: quoted name, type, NOT NULL for a column without nulls, and the
    auto-increment text for an auto-increment column.

    The type is the descriptor's "TypeName", else the name the connection's type information
    gives for its "Type". Precision and scale follow the type's create parameters: without a
    pattern they are a comma list (one entry: the precision, two: precision and scale); a
    pattern such as "(M,D)" names the placeholders to look for in them and is the shape of
    the text written. A type name that already holds "(" gets nothing. The auto-increment text
    is the descriptor's "AutoIncrementCreation", else the connection's setting of that name.
    Raises an SQL exception when no type name can be found. */
rtl::OUString createStandardColumnPart(const orv::Reference<beans::XPropertySet>& xColumn,
                                       const orv::Reference<qdbc::XConnection>& xConnection,
                                       const rtl::OUString& rCreatePattern = rtl::OUString());

/** The key clauses of a table descriptor, each preceded by ",": PRIMARY KEY, UNIQUE and
    FOREIGN KEY ... REFERENCES with its ON DELETE and ON UPDATE rules (nothing for NO_ACTION).
    Raises an SQL exception for a key without columns or a second primary key. */
rtl::OUString createStandardKeyStatement(const orv::Reference<beans::XPropertySet>& xDescriptor,
                                         const orv::Reference<qdbc::XConnection>& xConnection);

/** One key clause without the leading ",", as createStandardKeyStatement writes it. */
rtl::OUString createStandardKeyClause(const orv::Reference<beans::XPropertySet>& xKey,
                                      const orv::Reference<qdbc::XConnection>& xConnection);

/** "CREATE TABLE name (columns, keys)". Raises an SQL exception for a descriptor without
    columns. */
rtl::OUString createSqlCreateTableStatement(const orv::Reference<beans::XPropertySet>& xDescriptor,
                                            const orv::Reference<qdbc::XConnection>& xConnection,
                                            const rtl::OUString& rCreatePattern = rtl::OUString());

/** Runs one statement on the connection and disposes it, also when it fails (the exception goes
    on); nothing runs when the connection gives no statement. */
void executeStatement(const orv::Reference<qdbc::XConnection>& xConnection,
                      const rtl::OUString& rSQL);

} // namespace dbtools
