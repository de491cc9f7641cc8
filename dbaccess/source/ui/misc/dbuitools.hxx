// Tools of the database front end's windows for data sources and their errors.

#pragma once

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDataSource.hxx>
#include <com/tav/quor/util/XNumberFormatter.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

class QfxFilter;
class Window;

namespace dataaccess
{
class ODatabaseContext;
}

namespace dared
{

namespace orv = com::tav::quor::orv;

/** The text of an error chain as the error dialog shows it: each error's message, with its
    SQL state and error code when it has them, in the order of the chain. */
rtl::OUString describeSQLError(const dbtools::SQLExceptionInfo& rError);

/** Shows the whole chain in the error dialog over pParent; returns when it is closed. Nothing
    for an empty chain. */
void ShowSQLError(const dbtools::SQLExceptionInfo& rError, Window* pParent);

/** Appends the office's language and the help system to a help URL: "?" (with bQuestionMark)
    or "&", then "Language=" the office's language ("en" without one) and "&System=UNIX". */
void AppendHelpLanguageAndSystem(rtl::OUString& rURL, bool bQuestionMark);

/** Shows that a service the window needs is not there. */
void ShowServiceNotAvailableError(Window* pParent, const rtl::OUString& rServiceName, bool bError);

/** The data source of that name (or document URL) of the context. A document that is not there
    gives the module's "file does not exist" error with the file's system path; a document
    that cannot be read, its own message. The error goes to pErrorInfo when given, else to the
    error dialog over pParent. An unknown name reports nothing. */
orv::Reference<com::tav::quor::qdbc::XDataSource>
GetDataSourceByName(const rtl::OUString& rName, Window* pParent,
                    dataaccess::ODatabaseContext* pContext, dbtools::SQLExceptionInfo* pErrorInfo);

/** A new connection with the data source's login ("User", "Password"), rConnection untouched
    on failure. A data source that asks for a password it does not hold asks the user through
    the factory's "com.tav.quor.qdb.InteractionHandler" (when it completes connections); one
    that gave up connects nothing and reports nothing. An SQL error comes back as the chain.
    With a listener, it listens to the connection. */
dbtools::SQLExceptionInfo CreateConnectionFromDataSource(
    const orv::Reference<com::tav::quor::qdbc::XDataSource>& xSource,
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory,
    const orv::Reference<com::tav::quor::lang::XEventListener>& xListener,
    orv::Reference<com::tav::quor::qdbc::XConnection>& rConnection);
/** The same for the data source of that name; an unknown name gives an empty chain. */
dbtools::SQLExceptionInfo
CreateConnectionByName(const rtl::OUString& rName, dataaccess::ODatabaseContext* pContext,
                       const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory,
                       const orv::Reference<com::tav::quor::lang::XEventListener>& xListener,
                       orv::Reference<com::tav::quor::qdbc::XConnection>& rConnection);

/** The name to show for a data source: for a document URL its file name without extension.
    An empty rName is first filled with the data source's name. */
rtl::OUString
GetStrippedDataSourceName(const orv::Reference<com::tav::quor::qdbc::XDataSource>& xSource,
                          rtl::OUString& rName);

/** The title of the database document the data source belongs to: its file's name
    ("shop.odb"); empty for a data source of no document. */
rtl::OUString GetDocumentTitle(const orv::Reference<com::tav::quor::qdbc::XDataSource>& xSource);
/** The last segment of a document's URL, decoded: the file's name. */
rtl::OUString DocumentTitleOfURL(const rtl::OUString& rURL);

/** Whether the context knows a data source of that name (or document URL). */
bool IsDataSourceRegistered(const rtl::OUString& rName, dataaccess::ODatabaseContext* pContext);

/** From the data source's driver settings ("Info"): "IsAutoRetrievingEnabled" into
    rAutoRetrievingEnabled and "AutoIncrementCreation" into rAutoIncrementCreation; a setting
    that is not there leaves its output as it was, and so does no data source. */
void ReadAutoIncrementSettings(
    const orv::Reference<com::tav::quor::beans::XPropertySet>& xDataSource,
    bool& rAutoRetrievingEnabled, rtl::OUString& rAutoIncrementCreation);
/** The same for the data source that is the connection's parent, when it has one. */
void ReadConnectionAutoIncrementSettings(
    const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
    bool& rAutoRetrievingEnabled, rtl::OUString& rAutoIncrementCreation);

// The boolean settings of the connection's data source: "EnableSQL92Check",
// "AppendTableAliasName" and "GenerateASBeforeCorrelationName"; false where not set.
bool IsSQL92CheckEnabled(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
bool IsAppendTableAliasEnabled(
    const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
bool IsASBeforeCorrelationNameEnabled(
    const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);

/** Makes the data source that is the connection's parent show a new table: its name is
    appended to the table filter unless an entry with "%" takes it already ("%" alone, or a
    "<schema>.%" whose part before its last "." starts the name). A data source the context
    does not know keeps its filter and the user is told over pParent; false then, and for a
    connection without data source. */
bool AppendTableToTableFilter(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
                              const rtl::OUString& rTableName,
                              dataaccess::ODatabaseContext* pContext, Window* pParent);

/** A number formatter ("com.tav.quor.util.NumberFormatter" of the factory) over the number
    formats of the connection's data source, or (bAllowDefault) the factory's default formats;
    empty when there are none or the formatter cannot be made. */
orv::Reference<com::tav::quor::util::XNumberFormatter> CreateConnectionNumberFormatter(
    const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory,
    bool bAllowDefault = true);

/** Sets the date evaluation mode of the formatter behind the formatter's supplier to 1, when
    that is the office's supplier; nothing without a formatter. */
void SetFormatterEvaluationMode(
    const orv::Reference<com::tav::quor::util::XNumberFormatter>& xFormatter);

/** For a data source its database document, for a database document its data source; empty
    for anything else and for a data source kept in no document. */
orv::Reference<orv::XInterface>
GetDataSourceOrDocument(const orv::Reference<orv::XInterface>& xObject);

/** The application framework's filter of database documents ("QuorOffice XML (Base)"); null
    while no module registered it. */
const QfxFilter* GetStandardDatabaseFilter();

/** A file URL for a system path or a URL as typed (or as a file picker gives it); empty for
    a path that makes none. */
rtl::OUString typedFileUrl(const rtl::OUString& rTyped);

/** The types less rType: for the type list of a component that offers an interface only at
    times. */
orv::Sequence<orv::Type> TypesWithout(const orv::Sequence<orv::Type>& rTypes,
                                      const orv::Type& rType);

/** Disposes the object when it is a component, and then lets go of it. */
template <class T> void DisposeAndClear(orv::Reference<T>& rxObject)
{
    const orv::Reference<com::tav::quor::lang::XComponent> xComponent(rxObject, orv::QUERY);
    if (!xComponent.is())
        return;
    xComponent->dispose();
    rxObject.clear();
}

} // namespace dared
