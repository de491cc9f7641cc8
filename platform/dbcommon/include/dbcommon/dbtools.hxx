// Names: quoting, composing and splitting qualified table names, SQL92 name rules.

#pragma once

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <com/tav/quor/util/XNumberFormatTypes.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <vector>

namespace dbtools
{

/** Where a composed name is used; it decides (through the metadata's supports...In answers)
    whether catalog and schema are part of it. */
enum class EComposeRule
{
    eInTableDefinitions = 0,
    eInIndexDefinitions = 1,
    eInDataManipulation = 2,
    eInProcedureCalls = 3,
    eInPrivilegeDefinitions = 4,
    eComplete = 5
};

/** The name between two quote strings; the name itself when the quote string is empty.
    A quote inside the name is doubled. */
rtl::OUString quoteName(const rtl::OUString& rQuote, const rtl::OUString& rName);

/** Splits a composed name into catalog, schema and table by the metadata's catalog separator
    and position and by ".", keeping only the parts the rule allows. */
void qualifiedNameComponents(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                             const rtl::OUString& rQualifiedName, rtl::OUString& rCatalog,
                             rtl::OUString& rSchema, rtl::OUString& rName, EComposeRule eRule);

/** Catalog, schema and table joined as the metadata says, each part quoted with the
    identifier quote string when bQuote is set; parts the rule does not allow are left out. */
rtl::OUString composeTableName(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                               const rtl::OUString& rCatalog, const rtl::OUString& rSchema,
                               const rtl::OUString& rName, bool bQuote, EComposeRule eRule);

/** The table name quoted part by part, for statements. */
rtl::OUString quoteTableName(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                             const rtl::OUString& rName, EComposeRule eRule);

/** An SQL92 name: an ASCII letter first, then ASCII letters, digits, "_" or one of rSpecials. */
bool isValidSQLName(const rtl::OUString& rName, const rtl::OUString& rSpecials);

/** rName when it is valid; else every character that is not allowed replaced by "_". A name
    whose first character is not a letter cannot be repaired that way: the result is empty. */
rtl::OUString convertName2SQLName(const rtl::OUString& rName, const rtl::OUString& rSpecials);

/** bStartWithNumber off: rBaseName when no existing name equals it, else rBaseName + 2, 3 ...;
    on: rBaseName + 1, 2 ... from the first try. */
rtl::OUString createUniqueName(const std::vector<rtl::OUString>& rNames,
                               const rtl::OUString& rBaseName, bool bStartWithNumber = true);

/** Places an any through the typed setter of its type; false when no setter takes it. */
bool implSetObject(const orv::Reference<qdbc::XParameters>& xParameters, sal_Int32 nIndex,
                   const orv::Any& rValue);

/** Updates a column through the typed updater of the any's type; false when none takes it. */
bool implUpdateObject(const orv::Reference<qdbc::XRowUpdate>& xUpdate, sal_Int32 nColumn,
                      const orv::Any& rValue);

/** Converts the value to the target type and places it with that type's setter; void sets
    NULL. Raises an SQL exception when the value cannot be converted. */
void setObjectWithInfo(const orv::Reference<qdbc::XParameters>& xParameters, sal_Int32 nIndex,
                       const orv::Any& rValue, sal_Int32 nTargetSqlType, sal_Int32 nScale);

/** Whether two references are the same object, compared by their XInterface; an object that
    raises a RuntimeException while asked counts as another one. */
bool isSameObject(const orv::Reference<orv::XInterface>& x1,
                  const orv::Reference<orv::XInterface>& x2);

/** The service name of the report engine job that turns report definitions into documents.
    The office has no choice of engines: always the one report job service. */
rtl::OUString getDefaultReportEngineServiceName(
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);

/** The names of the result columns of a command descriptor: command type 0 names a table, 2 is a
    statement; the statement is run and its result's columns are read. A query (1) needs the
    connection's stored queries, which no connection here offers: no names. An empty command
    gives no names; SQL errors pass to the caller. */
std::vector<rtl::OUString>
getFieldNamesByCommandDescriptor(const orv::Reference<qdbc::XConnection>& xConnection,
                                 sal_Int32 nCommandType, const rtl::OUString& rCommand);

/** The key of the formatter's standard format for a column of the qdbc type: numbers (currency
    when flagged), dates, times, date-times, texts and logical values; other types, and a
    formatter that answers with an error, give 0, the general format. The scale chooses nothing
    while the formatter offers only its standard formats. */
sal_Int32
getDefaultNumberFormat(sal_Int32 nDataType, sal_Int32 nScale, bool bIsCurrency,
                       const orv::Reference<com::tav::quor::util::XNumberFormatTypes>& xFormatTypes,
                       const com::tav::quor::lang::Locale& rLocale);

/** The number formats of the data source that is the connection's parent (its property
    "NumberFormatsSupplier"); without them, and with bAllowDefault, a new
    "com.tav.quor.util.NumberFormatsSupplier" of the service factory; else none. */
orv::Reference<com::tav::quor::util::XNumberFormatsSupplier>
getNumberFormats(const orv::Reference<qdbc::XConnection>& xConnection, bool bAllowDefault,
                 const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);

/** The data source that is the connection's parent (XChild), as a property set; empty when
    the connection has no such parent. */
orv::Reference<com::tav::quor::beans::XPropertySet>
getDataSource(const orv::Reference<qdbc::XConnection>& xConnection);

/** Whether the component belongs to a database document: it works over a connection
    ("ActiveConnection") of a data source that has a document (a report of that document, a
    row set of its forms), which goes to rConnection; or it is a database document or lies in
    one (its parents). rConnection is left as it is when the component gives none. */
bool isEmbeddedInDatabase(const orv::Reference<orv::XInterface>& xComponent,
                          orv::Reference<qdbc::XConnection>& rConnection);

/** The driver setting rName of the data source's "Info" into rValue; false (rValue untouched)
    without a data source or when the setting is not there. */
bool getDataSourceSetting(const orv::Reference<com::tav::quor::beans::XPropertySet>& xDataSource,
                          const rtl::OUString& rName, orv::Any& rValue);
/** The same for the data source that is the connection's parent. */
bool getDataSourceSetting(const orv::Reference<qdbc::XConnection>& xConnection,
                          const rtl::OUString& rName, orv::Any& rValue);

/** The boolean driver setting rName ("Info") of the data source that is the connection's
    parent (XChild); false when the connection has no such parent, or the setting is not there
    or is no boolean. */
bool getBooleanDataSourceSetting(const orv::Reference<qdbc::XConnection>& xConnection,
                                 const rtl::OUString& rName);

/** How values of the data type can be searched, as the connection's type information tells
    (its SEARCHABLE column): 0 not at all, 1 with LIKE only, 2 without LIKE, 3 with every
    comparison; 0 for a type the connection does not know. */
sal_Int32 getSearchColumnFlag(const orv::Reference<qdbc::XConnection>& xConnection,
                              sal_Int32 nDataType);

} // namespace dbtools
