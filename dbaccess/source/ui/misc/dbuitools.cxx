// Tools of the database front end's windows: SQL errors shown, data sources and connections found
// by name.
#include <misc/dbuitools.hxx>

#include <utilkit/syslocale.hxx>
#include <cppo/exception.hxx>
#include <misc/dbustrings.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/WrongFormatException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdb/XCompletedConnection.hxx>
#include <com/tav/quor/qdb/XDocumentDataSource.hxx>
#include <com/tav/quor/qdb/XOfficeDatabaseDocument.hxx>
#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <appframe/docfilt.hxx>
#include <basetools/urlobj.hxx>
#include <dataaccess/datasource.hxx>
#include <dbcommon/dbtools.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/numfmtsupplier.hxx>
#include <osl/file.hxx>

#include <vector>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
namespace task = com::tav::quor::task;
namespace util = com::tav::quor::util;
using rtl::OUString;

// Connects the database windows with their data sources: turns chains of SQL errors into text,
// finds sources by name, opens connections and reads or changes source settings. Errors travel as
// SQLExceptionInfo. GetDataSourceByName hands its error to the caller or shows it through
// ShowSQLError, while the two connection functions only return theirs. CreateConnectionByName
// looks the source up and leaves the rest to CreateConnectionFromDataSource. An info that is not
// valid does not prove that a connection was made, so callers have to check the connection as
// well.
OUString describeSQLError(const dbtools::SQLExceptionInfo& rError)
{
    OUString aText;
    dbtools::SQLExceptionIteratorHelper aIter(rError);
    while (const qdbc::SQLException* pError = aIter.nextException())
    {
        if (!aText.isEmpty())
            aText += u"\n";
        aText += pError->Message;
        // State and code appear only when they are set. A message "Syntax error" with state 42000
        // and code 1064 gives three lines, one with state and code missing just the message.
        if (!pError->SQLState.isEmpty())
            aText += u"\nSQL state: " + pError->SQLState;
        if (pError->ErrorCode != 0)
            aText += u"\nError code: " + OUString::number(pError->ErrorCode);
    }
    return aText;
}

void ShowSQLError(const dbtools::SQLExceptionInfo& rError, Window* pParent)
{
    // Lets callers pass on the info of an attempt that succeeded without testing it first: no box
    // appears.
    if (!rError.isValid())
        return;
    ErrorBox aBox(pParent, WB_OK, describeSQLError(rError));
    aBox.SetText(ModuleResString(STR_ERROR_DIALOG_TITLE));
    aBox.Execute();
}

void AppendHelpLanguageAndSystem(rtl::OUString& rURL, bool bQuestionMark)
{
    rtl::OUString aLanguage = QvtSysLocale().GetLocale().Language;
    if (aLanguage.isEmpty())
        aLanguage = u"en";
    // With the language "de" this appends "?Language=de&System=UNIX", or
    // "&Language=de&System=UNIX" when the URL already has a query part. The caller has to know
    // which, since rURL is not examined.
    rURL += rtl::OUString(bQuestionMark ? u"?" : u"&") + u"Language=" + aLanguage + u"&System=UNIX";
}

void ShowServiceNotAvailableError(Window* pParent, const OUString& rServiceName, bool bError)
{
    const OUString aMessage =
        u"The service \"" + rServiceName + u"\" is not available in this installation.";
    // bError picks only the kind of box; text and button are the same.
    if (bError)
        ErrorBox(pParent, WB_OK, aMessage).Execute();
    else
        WarningBox(pParent, WB_OK, aMessage).Execute();
}

namespace
{

// The database context says where it looked in its message; the user is told the path.
OUString uitoolsSystemNotation(const OUString& rLocation)
{
    OUString aPath;
    // A location with no system path, such as one that is not a file URL, is shown to the user as
    // it is.
    if (osl::FileBase::getSystemPathFromFileURL(rLocation, aPath) != osl::FileBase::E_None)
        return rLocation;
    return aPath;
}

bool uitoolsFileExists(const OUString& rLocation)
{
    osl::DirectoryItem aItem;
    // Any failure to get the item counts as a missing file, not just a path that does not exist.
    return osl::DirectoryItem::get(rLocation, aItem) == osl::FileBase::E_None;
}

} // namespace

// Without a context, or for an unknown name, the result is empty and no error is reported. A
// caller that passes pErrorInfo gets the error there and no box is shown; the info is left
// untouched when there is nothing to tell, so it should start out empty.
orv::Reference<qdbc::XDataSource> GetDataSourceByName(const OUString& rName, Window* pParent,
                                                      dataaccess::ODatabaseContext* pContext,
                                                      dbtools::SQLExceptionInfo* pErrorInfo)
{
    orv::Reference<qdbc::XDataSource> xDataSource;
    dbtools::SQLExceptionInfo aError;
    try
    {
        if (pContext)
            xDataSource = pContext->getByName(rName).get();
    }
    catch (const lang::WrappedTargetException& e)
    {
        // Sorts the wrapped failure into three cases. Anything but an IOException is passed on as
        // it came. An IOException whose file is missing becomes a message naming the path. The
        // rest, a wrong format included, keep their own message. The extraction also accepts
        // exceptions derived from IOException, which is why WrongFormatException needs a test of
        // its own.
        io::IOException aIOError;
        if (!(e.TargetException >>= aIOError))
            aError = dbtools::SQLExceptionInfo(e.TargetException);
        else if (!e.TargetException.has<io::WrongFormatException>() &&
                 !uitoolsFileExists(e.Message))
        {
            OUString aText = ModuleResString(STR_FILE_DOES_NOT_EXIST);
            aText = aText.replaceFirst(u"$file$", uitoolsSystemNotation(e.Message));
            aError = qdbc::SQLException(aText, orv::Reference<orv::XInterface>(), OUString(), 0,
                                        orv::Any());
        }
        else
            // A document that is there but cannot be read is told as well: without it the
            // user would see nothing happen.
            aError = qdbc::SQLException(aIOError.Message, orv::Reference<orv::XInterface>(),
                                        OUString(), 0, orv::Any());
    }
    catch (const orv::Exception&)
    {
        // An unknown name: no data source, and nothing to tell.
        cppo::logDroppedException();
    }
    if (xDataSource.is())
        return xDataSource;
    if (aError.isValid())
    {
        if (pErrorInfo)
            *pErrorInfo = aError;
        else
            ShowSQLError(aError, pParent);
    }
    return {};
}

// Sets rConnection only once a connection exists and the listener is attached; on every other way
// out it keeps the value the caller gave it.
dbtools::SQLExceptionInfo
CreateConnectionFromDataSource(const orv::Reference<qdbc::XDataSource>& xSource,
                               const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                               const orv::Reference<lang::XEventListener>& xListener,
                               orv::Reference<qdbc::XConnection>& rConnection)
{
    dbtools::SQLExceptionInfo aInfo;
    if (!xSource.is())
        return aInfo;
    OUString aPassword, aUser;
    bool bPasswordRequired = false;
    try
    {
        if (const orv::Reference<beans::XPropertySet> xProperties(xSource, orv::QUERY);
            xProperties.is())
        {
            xProperties->getPropertyValue(u"Password") >>= aPassword;
            xProperties->getPropertyValue(u"IsPasswordRequired") >>= bPasswordRequired;
            xProperties->getPropertyValue(u"User") >>= aUser;
        }
    }
    catch (const orv::Exception&)
    {
        // A setting that cannot be read is taken as not given.
        cppo::logDroppedException();
    }
    try
    {
        orv::Reference<qdbc::XConnection> xConnection;
        // Connects directly unless a password is required and none is stored. Required with "abc"
        // stored goes direct, not required with an empty password does too, and required with an
        // empty one goes to the interaction handler, which can ask for the missing login data.
        if (!bPasswordRequired || !aPassword.isEmpty())
            xConnection = xSource->getConnection(aUser, aPassword);
        else if (const orv::Reference<qdb::XCompletedConnection> xCompleted(xSource, orv::QUERY);
                 xCompleted.is() && xFactory.is())
        {
            const orv::Reference<task::XInteractionHandler> xHandler(
                xFactory->createInstance(u"com.tav.quor.qdb.InteractionHandler"), orv::QUERY);
            if (xHandler.is())
                xConnection = xCompleted->connectWithCompletion(xHandler);
        }
        // Reached without a connection when the source cannot complete a login, when factory or
        // handler is missing, or when the call itself returned none. None of these is an SQL
        // error, so the info stays empty.
        if (!xConnection.is())
            return aInfo;
        orv::Reference<lang::XComponent> xComponent(xConnection, orv::QUERY);
        // The listener is attached before the caller sees the connection, so its disposal cannot
        // go unnoticed in between. A connection that is no XComponent is handed out without a
        // listener.
        if (xComponent.is() && xListener.is())
            xComponent->addEventListener(xListener);
        rConnection = xConnection;
    }
    catch (const qdbc::SQLWarning& e)
    {
        // SQLWarning derives from SQLException, so this handler must stay ahead of the next one,
        // which would otherwise catch warnings as plain errors.
        aInfo = e;
    }
    catch (const qdbc::SQLException& e)
    {
        aInfo = e;
    }
    catch (const orv::Exception&)
    {
        // Not an SQL error: no connection and nothing to tell.
        cppo::logDroppedException();
    }
    return aInfo;
}

// Every failure of the lookup is dropped, also that of a document that cannot be loaded;
// GetDataSourceByName is the one that reports those. The source then stays empty, and the call
// below returns an empty info and leaves rConnection alone.
dbtools::SQLExceptionInfo
CreateConnectionByName(const OUString& rName, dataaccess::ODatabaseContext* pContext,
                       const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                       const orv::Reference<lang::XEventListener>& xListener,
                       orv::Reference<qdbc::XConnection>& rConnection)
{
    orv::Reference<qdbc::XDataSource> xSource;
    try
    {
        if (pContext)
            xSource = pContext->getByName(rName).get();
    }
    catch (const orv::Exception&)
    {
        // No such data source: nothing to connect to.
        cppo::logDroppedException();
    }
    return CreateConnectionFromDataSource(xSource, xFactory, xListener, rConnection);
}

OUString GetStrippedDataSourceName(const orv::Reference<qdbc::XDataSource>& xSource,
                                   OUString& rName)
{
    // rName is input and output: an empty one is filled from the source's Name property and the
    // caller sees the result. With a name given, xSource is not used.
    if (rName.isEmpty())
        if (const orv::Reference<beans::XPropertySet> xProps{xSource, orv::QUERY}; xProps.is())
            xProps->getPropertyValue(u"Name") >>= rName;
    INetURLObject aURL(rName);
    if (aURL.HasError())
        return rName;
    return aURL.getBase(INetURLObject::DECODE_WITH_CHARSET);
}

// Empty for a source without a document and for a document that has no location yet.
OUString GetDocumentTitle(const orv::Reference<qdbc::XDataSource>& xSource)
{
    const orv::Reference<qdb::XDocumentDataSource> xDocumentSource(xSource, orv::QUERY);
    if (!xDocumentSource.is())
        return OUString();
    const orv::Reference<frame::XStorable> xDocument(xDocumentSource->getDatabaseDocument(),
                                                     orv::QUERY);
    return xDocument.is() ? DocumentTitleOfURL(xDocument->getLocation()) : OUString();
}

OUString DocumentTitleOfURL(const OUString& rURL)
{
    if (rURL.isEmpty())
        return OUString();
    return INetURLObject(rURL).getName(INetURLObject::LAST_SEGMENT,
                                       INetURLObject::DECODE_WITH_CHARSET);
}

bool IsDataSourceRegistered(const OUString& rName, dataaccess::ODatabaseContext* pContext)
{
    if (!pContext)
        return false;
    try
    {
        // Wider than the name says: a name that is not registered also counts when getByName can
        // deliver a source for it. That second call may load a document, so the check is not
        // always cheap.
        return pContext->hasByName(rName) || pContext->getByName(rName).is();
    }
    catch (const orv::Exception&)
    {
        // Neither known nor loadable.
        return false;
    }
}

// A setting that is not there leaves its argument as it was, so callers must put their defaults
// into both before the call.
void ReadAutoIncrementSettings(const orv::Reference<beans::XPropertySet>& xDataSource,
                               bool& rAutoRetrievingEnabled, OUString& rAutoIncrementCreation)
{
    orv::Any aValue;
    if (dbtools::getDataSourceSetting(xDataSource, u"AutoIncrementCreation", aValue))
        aValue >>= rAutoIncrementCreation;
    if (dbtools::getDataSourceSetting(xDataSource, u"IsAutoRetrievingEnabled", aValue))
        aValue >>= rAutoRetrievingEnabled;
}

void ReadConnectionAutoIncrementSettings(const orv::Reference<qdbc::XConnection>& xConnection,
                                         bool& rAutoRetrievingEnabled,
                                         OUString& rAutoIncrementCreation)
{
    ReadAutoIncrementSettings(dbtools::getDataSource(xConnection), rAutoRetrievingEnabled,
                              rAutoIncrementCreation);
}

namespace
{

// Whether a pattern of the filter shows the table already: "%" alone, or one whose part
// before its last "." begins the table's name.
bool uitoolsFilterShows(const orv::Sequence<OUString>& rFilter, const OUString& rTableName)
{
    for (const OUString& rEntry : rFilter)
    {
        if (rEntry.indexOf('%') < 0)
            continue;
        if (rEntry.getLength() == 1)
            return true;
        // For the pattern "hr.staff.%" the last dot is at 8, so "hr.staff" is compared with the
        // first 8 characters of the table's name, and "hr.staff.pay" matches. The length test
        // keeps copy within a shorter name. A longer pattern without a dot shows nothing here.
        const sal_Int32 nDot = rEntry.lastIndexOf('.');
        if (nDot >= 0 && rTableName.getLength() >= nDot &&
            rEntry.copy(0, nDot) == rTableName.copy(0, nDot))
            return true;
    }
    return false;
}

} // namespace

// True means the filter shows the table, whether it did before or was extended now. False means no
// data source was found, which is silent, or the source is not known to the context, which the
// user is told in a box.
bool AppendTableToTableFilter(const orv::Reference<qdbc::XConnection>& xConnection,
                              const OUString& rTableName, dataaccess::ODatabaseContext* pContext,
                              Window* pParent)
{
    const orv::Reference<beans::XPropertySet> xSource = dbtools::getDataSource(xConnection);
    if (!xSource.is())
        return false;
    orv::Sequence<OUString> aFilter;
    xSource->getPropertyValue(u"TableFilter") >>= aFilter;
    if (uitoolsFilterShows(aFilter, rTableName))
        return true;
    OUString aName;
    xSource->getPropertyValue(u"Name") >>= aName;
    if (!IsDataSourceRegistered(aName, pContext))
    {
        MessBox aBox(pParent, WB_OK | WB_DEF_OK, ModuleResString(STR_SQL_INSERT_ERROR),
                     ModuleResString(STR_TABLE_NOT_IN_FILTER));
        aBox.Execute();
        return false;
    }
    // aFilter is a local copy of the property's value, so the extended sequence has to be set
    // again as a whole for the source to notice. realloc keeps the old entries, and the new one
    // goes into the added last place.
    const sal_Int32 nCount = aFilter.getLength();
    aFilter.realloc(nCount + 1);
    aFilter[nCount] = rTableName;
    xSource->setPropertyValue(u"TableFilter", orv::Any(aFilter));
    return true;
}

orv::Reference<util::XNumberFormatter>
CreateConnectionNumberFormatter(const orv::Reference<qdbc::XConnection>& xConnection,
                                const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                                bool bAllowDefault)
{
    orv::Reference<util::XNumberFormatter> xFormatter;
    try
    {
        const orv::Reference<util::XNumberFormatsSupplier> xSupplier =
            dbtools::getNumberFormats(xConnection, bAllowDefault, xFactory);
        // Without number formats or without a factory no formatter is made, so callers have to
        // expect an empty reference.
        if (xSupplier.is() && xFactory.is())
        {
            xFormatter.set(xFactory->createInstance(u"com.tav.quor.util.NumberFormatter"),
                           orv::QUERY);
            if (xFormatter.is())
                xFormatter->attachNumberFormatsSupplier(xSupplier);
        }
    }
    catch (const orv::Exception&)
    {
        // what was made so far, possibly nothing
        cppo::logDroppedException();
    }
    return xFormatter;
}

void SetFormatterEvaluationMode(const orv::Reference<util::XNumberFormatter>& xFormatter)
{
    if (!xFormatter.is())
        return;
    // Only the office's own supplier yields an implementation object here; with any other the
    // formatter is left as it is.
    QvNumberFormatsSupplierObj* pSupplier =
        QvNumberFormatsSupplierObj::getImplementation(xFormatter->getNumberFormatsSupplier());
    if (!pSupplier)
        return;
    osl::MutexGuard aGuard(pSupplier->GetMutex());
    // The mode is set on the supplier's formatter, so it applies to everybody who shares this
    // supplier and not just to xFormatter. The mutex is held for that reason.
    pSupplier->GetNumberFormatter()->SetEvalDateFormat(1);
}

bool IsSQL92CheckEnabled(const orv::Reference<qdbc::XConnection>& xConnection)
{
    return dbtools::getBooleanDataSourceSetting(xConnection, u"EnableSQL92Check");
}

bool IsAppendTableAliasEnabled(const orv::Reference<qdbc::XConnection>& xConnection)
{
    return dbtools::getBooleanDataSourceSetting(xConnection, u"AppendTableAliasName");
}

bool IsASBeforeCorrelationNameEnabled(const orv::Reference<qdbc::XConnection>& xConnection)
{
    return dbtools::getBooleanDataSourceSetting(xConnection, u"GenerateASBeforeCorrelationName");
}

// Works in both directions: a data source gives its document, a document gives its data source. A
// source without a document goes on to the second test, and an object that is neither gives an
// empty reference.
orv::Reference<orv::XInterface>
GetDataSourceOrDocument(const orv::Reference<orv::XInterface>& xObject)
{
    if (const orv::Reference<qdb::XDocumentDataSource> xSource(xObject, orv::QUERY); xSource.is())
    {
        if (orv::Reference<orv::XInterface> xDocument = xSource->getDatabaseDocument();
            xDocument.is())
            return xDocument;
    }
    if (const orv::Reference<qdb::XOfficeDatabaseDocument> xDocument(xObject, orv::QUERY);
        xDocument.is())
        return xDocument->getDataSource();
    return {};
}

const QfxFilter* GetStandardDatabaseFilter()
{
    static const OUString aName(u"QuorOffice XML (Base)");
    // Only the name is kept between calls; the filter itself is looked up each time.
    return QfxFilterMatcher().GetFilter4FilterName(aName);
}

OUString typedFileUrl(const OUString& rTyped)
{
    if (rTyped.startsWith("file:"))
        return rTyped;
    OUString aUrl;
    if (osl::FileBase::getFileURLFromSystemPath(rTyped, aUrl) != osl::FileBase::E_None)
        return OUString();
    return aUrl;
}

orv::Sequence<orv::Type> TypesWithout(const orv::Sequence<orv::Type>& rTypes,
                                      const orv::Type& rType)
{
    // Drops every occurrence of rType and keeps the order of the others: A, B, A, C without A
    // gives B, C. When nothing is left, the sequence is empty.
    std::vector<orv::Type> aKept;
    for (const orv::Type& r : rTypes)
        if (r != rType)
            aKept.push_back(r);
    return orv::Sequence<orv::Type>(aKept.data(), sal_Int32(aKept.size()));
}

} // namespace dared
