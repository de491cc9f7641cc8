// Opens a connection to a data source for a window, asking for the login when the data source needs
// it.
#include <misc/dsconnector.hxx>

#include <comphelper/namedvaluecollection.hxx>
#include <cppo/exception.hxx>
#include <misc/dbuitools.hxx>
#include <misc/dbustrings.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/qdb/XCompletedConnection.hxx>
#include <com/tav/quor/qdb/XDocumentDataSource.hxx>
#include <com/tav/quor/qdb/XOfficeDatabaseDocument.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/dialog.hxx>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
namespace task = com::tav::quor::task;
using rtl::OUString;

namespace
{

// Turns a data source, or its name, into an open connection. The overload for a name looks the
// source up and hands it to the other one, which reads the login, connects directly or through an
// interaction handler, and gathers an error or the driver's warnings in one chain. A context text
// goes in front of that chain, which is then given to the caller or shown.
const char16_t INTERACTION_HANDLER_SERVICE[] = u"com.tav.quor.qdb.InteractionHandler";

// The "InteractionHandler" among the arguments of the data source's database document.
orv::Reference<task::XInteractionHandler>
documentInteractionHandler(const orv::Reference<qdbc::XDataSource>& xDataSource)
{
    const orv::Reference<qdb::XDocumentDataSource> xSource(xDataSource, orv::QUERY);
    const orv::Reference<frame::XModel> xModel(
        xSource.is() ? xSource->getDatabaseDocument() : nullptr, orv::QUERY);
    // A source kept in no document ends here with an empty handler, and connect then falls back to
    // the factory's.
    if (!xModel.is())
        return {};
    return comphelper::NamedValueCollection(xModel->getArgs())
        .getOrDefault(u"InteractionHandler", orv::Reference<task::XInteractionHandler>());
}

struct LoginData
{
    OUString sUser;
    OUString sPassword;
    bool bPasswordRequired = false;
};

// Read as the data source's properties; a data source without them logs in with nothing.
LoginData dsconnectorLogin(const orv::Reference<qdbc::XDataSource>& xDataSource)
{
    LoginData aLogin;
    orv::Reference<beans::XPropertySet> xProps(xDataSource, orv::QUERY);
    if (xProps.is())
    {
        try
        {
            // The order decides what survives a failure: if the second read throws, the password
            // is kept, the flag stays false and the user stays empty, so connect logs in directly
            // and asks nobody.
            xProps->getPropertyValue(u"Password") >>= aLogin.sPassword;
            xProps->getPropertyValue(u"IsPasswordRequired") >>= aLogin.bPasswordRequired;
            xProps->getPropertyValue(u"User") >>= aLogin.sUser;
        }
        catch (const orv::Exception&)
        {
            // What was read stays; the rest counts as empty.
            cppo::logDroppedException();
        }
    }
    return aLogin;
}

// Takes out every "~", so "~More" becomes "More"; the shortcut mark of a button label has no
// meaning inside a message.
OUString dsconnectorWithoutMnemonics(const OUString& rText)
{
    return rText.replaceAll(u"~", u"");
}

} // namespace

// The window and the context are kept as plain pointers, so both have to outlive the helper.
ODataSourceConnectHelper::ODataSourceConnectHelper(
    const orv::Reference<lang::XMultiServiceFactory>& xORB, Window* pMessageParent,
    OUString aContextInformation, dataaccess::ODatabaseContext* pContext)
    : m_pErrorMessageParent(pMessageParent), m_xORB(xORB),
      m_sContextInformation(std::move(aContextInformation)), m_pContext(pContext)
{
}

orv::Reference<qdbc::XConnection>
ODataSourceConnectHelper::connect(const orv::Reference<qdbc::XDataSource>& xDataSource,
                                  dbtools::SQLExceptionInfo* pErrorInfo) const
{
    orv::Reference<qdbc::XConnection> xConnection;
    if (!m_xORB.is() || !xDataSource.is())
        return xConnection;

    const LoginData aLogin = dsconnectorLogin(xDataSource);
    dbtools::SQLExceptionInfo aInfo;
    try
    {
        // A stored password wins even when the flag is set: only the flag together with an empty
        // password leads to the handler, and other cases log in with what was read.
        if (aLogin.bPasswordRequired && aLogin.sPassword.isEmpty())
        {
            // The password has to be asked for, which the interaction handler does: the one
            // the data source's document was loaded with, else the office's.
            orv::Reference<task::XInteractionHandler> xHandler =
                documentInteractionHandler(xDataSource);
            // Has its own handler because the outer ones would drop the failure silently or treat
            // it as a connection error, and the missing service would not be named.
            try
            {
                if (!xHandler.is())
                    xHandler.set(m_xORB->createInstance(INTERACTION_HANDLER_SERVICE), orv::QUERY);
            }
            catch (const orv::Exception&)
            {
                // Told below as a missing service.
                cppo::logDroppedException();
            }
            if (!xHandler.is())
            {
                // Shown in a window even when the caller passed pErrorInfo, which stays untouched
                // on this path.
                ShowServiceNotAvailableError(m_pErrorMessageParent,
                                             OUString(INTERACTION_HANDLER_SERVICE), true);
                return xConnection;
            }
            // The user who gives up connects nothing and is told nothing.
            if (const orv::Reference<qdb::XCompletedConnection> xCompleted(xDataSource, orv::QUERY);
                xCompleted.is())
                xConnection = xCompleted->connectWithCompletion(xHandler);
        }
        else
            xConnection = xDataSource->getConnection(aLogin.sUser, aLogin.sPassword);
    }
    catch (const qdbc::SQLWarning& e)
    {
        // SQLWarning derives from SQLException, so its handler has to stand first to be reached.
        aInfo = e;
    }
    catch (const qdbc::SQLException& e)
    {
        aInfo = dbtools::SQLExceptionInfo(orv::makeAny(e));
    }
    catch (const orv::Exception&)
    {
        // Not an SQL error: no connection and nothing to show.
        cppo::logDroppedException();
    }

    // Warnings are read only after an attempt without an SQL error; if the user gave up, the empty
    // connection yields no supplier and the block is skipped.
    if (!aInfo.isValid())
    {
        if (orv::Reference<qdbc::XWarningsSupplier> xWarnings{xConnection, orv::QUERY};
            xWarnings.is())
        {
            try
            {
                orv::Any aWarnings = xWarnings->getWarnings();
                if (aWarnings.hasValue())
                {
                    OUString sMessage = ModuleResString(STR_WARNINGS_DURING_CONNECT);
                    sMessage = sMessage.replaceFirst(u"$buttontext$",
                                                     ButtonDialog::GetStandardText(BUTTON_MORE));
                    // The tildes are removed after the replacement, since the button's label may
                    // bring one in. The driver's warnings hang behind this message as its next
                    // exception.
                    aInfo = qdbc::SQLWarning(dsconnectorWithoutMnemonics(sMessage),
                                             orv::Reference<orv::XInterface>(), OUString(), 0,
                                             aWarnings);
                }
                xWarnings->clearWarnings();
            }
            catch (const orv::Exception&)
            {
                // Warnings that cannot be read are not worth failing a connection for.
                cppo::logDroppedException();
            }
        }
    }

    if (aInfo.isValid() && !m_sContextInformation.isEmpty())
        aInfo = qdbc::SQLException(m_sContextInformation, orv::Reference<orv::XInterface>(),
                                   OUString(), 0, aInfo.get());

    if (aInfo.isValid())
    {
        // Written only when there is something to tell; otherwise the caller's object keeps its
        // old content. As warnings fill it beside a usable connection, success is judged by the
        // returned connection.
        if (pErrorInfo)
            *pErrorInfo = aInfo;
        else
            ShowSQLError(aInfo, m_pErrorMessageParent);
    }
    return xConnection;
}

orv::Reference<qdbc::XConnection>
ODataSourceConnectHelper::connect(const OUString& rDataSourceName,
                                  dbtools::SQLExceptionInfo* pErrorInfo) const
{
    if (!m_xORB.is())
        return {};
    orv::Reference<qdbc::XDataSource> xDataSource =
        GetDataSourceByName(rDataSourceName, m_pErrorMessageParent, m_pContext, pErrorInfo);
    // The lookup has already reported a document it could not open; an unknown name ends here
    // without a message.
    if (!xDataSource.is())
        return {};
    return connect(xDataSource, pErrorInfo);
}

} // namespace dared
