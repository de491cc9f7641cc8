// The interaction handler of the database front end: which dialog a request gets, and which of
// its continuations the user's answer selects.
#include <dlg/dbinteraction.hxx>

#include <dlg/collectionview.hxx>
#include <dlg/definitionfolder.hxx>

#include <dlg/logindlg.hxx>
#include <dlg/paramdialog.hxx>
#include <dlg/sqlmessage.hxx>
#include <misc/moduledbu.hxx>

#include <appframe/filedlghelper.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/qdb/XInteractionDocumentSave.hxx>
#include <com/tav/quor/qdb/XInteractionSupplyParameters.hxx>
#include <com/tav/quor/task/XInteractionAbort.hxx>
#include <com/tav/quor/task/XInteractionApprove.hxx>
#include <com/tav/quor/task/XInteractionDisapprove.hxx>
#include <com/tav/quor/task/XInteractionRetry.hxx>
#include <com/tav/quor/task/XInteractionSupplyAuthentication.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <guikit/svapp.hxx>

#include <vector>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace task = com::tav::quor::task;
using rtl::OUString;

namespace
{

orv::Type typeOfKind(OInteractionHandler::ContinuationKind eKind)
{
    using Kind = OInteractionHandler::ContinuationKind;
    switch (eKind)
    {
    case Kind::Approve:
        return orv::typeOf<orv::Reference<task::XInteractionApprove>>();
    case Kind::Disapprove:
        return orv::typeOf<orv::Reference<task::XInteractionDisapprove>>();
    case Kind::Retry:
        return orv::typeOf<orv::Reference<task::XInteractionRetry>>();
    case Kind::Abort:
        return orv::typeOf<orv::Reference<task::XInteractionAbort>>();
    case Kind::SupplyParameters:
        return orv::typeOf<orv::Reference<qdb::XInteractionSupplyParameters>>();
    case Kind::DocumentSave:
        return orv::typeOf<orv::Reference<qdb::XInteractionDocumentSave>>();
    case Kind::SupplyAuthentication:
        return orv::typeOf<orv::Reference<task::XInteractionSupplyAuthentication>>();
    }
    return orv::Type();
}

/** Selects the continuation at nPos when there is one; what it throws is the requester's. */
void selectAt(const OInteractionHandler::Continuations& rContinuations, sal_Int32 nPos)
{
    if (nPos < 0)
        return;
    try
    {
        rContinuations[nPos]->select();
    }
    catch (const orv::Exception&)
    {
        // The answer was given; a requester that fails to take it keeps its own state.
        cppo::logDroppedException();
    }
}

} // namespace

OInteractionHandler::OInteractionHandler(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : m_xORB(xORB)
{
    RegisterResourceModuleClient();
}

OInteractionHandler::~OInteractionHandler()
{
    RevokeResourceModuleClient();
}

OUString OInteractionHandler::getImplementationName_Static()
{
    return u"com.tav.quor.comp.vov.OInteractionHandler";
}

orv::Sequence<OUString> OInteractionHandler::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.InteractionHandler")};
}

orv::Reference<orv::XInterface>
OInteractionHandler::Create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    return static_cast<task::XInteractionHandler*>(new OInteractionHandler(xORB));
}

bool OInteractionHandler::supportsService(const OUString& rName)
{
    for (const OUString& rSupported : getSupportedServiceNames_Static())
        if (rSupported == rName)
            return true;
    return false;
}

sal_Int32 OInteractionHandler::findContinuation(ContinuationKind eKind,
                                                const Continuations& rContinuations)
{
    const orv::Type aType = typeOfKind(eKind);
    for (sal_Int32 i = 0; i < rContinuations.getLength(); ++i)
        if (rContinuations[i].is() && rContinuations[i]->queryInterface(aType).hasValue())
            return i;
    return -1;
}

void OInteractionHandler::handle(const orv::Reference<task::XInteractionRequest>& xRequest)
{
    orv::Any aRequest;
    try
    {
        if (xRequest.is())
            aRequest = xRequest->getRequest();
    }
    catch (const orv::RuntimeException&)
    {
        // A request that cannot say what it asks is answered by nobody.
        cppo::logDroppedException();
    }
    if (!aRequest.hasValue())
        return;
    Continuations aContinuations;
    try
    {
        aContinuations = xRequest->getContinuations();
    }
    catch (const orv::RuntimeException&)
    {
        // Without its answers the request is still shown; nothing can be selected.
        cppo::logDroppedException();
    }

    const dbtools::SQLExceptionInfo aError(aRequest);
    if (aError.isValid())
    {
        implHandleSQLError(aError, aContinuations);
        return;
    }
    qdb::ParametersRequest aParameters;
    if (aRequest >>= aParameters)
    {
        implHandleParameters(aParameters, aContinuations);
        return;
    }
    qdb::DocumentSaveRequest aSave;
    if (aRequest >>= aSave)
    {
        implHandleDocumentSave(aSave, aContinuations);
        return;
    }
    com::tav::quor::ucb::AuthenticationRequest aLogin;
    if (aRequest >>= aLogin)
    {
        implHandleLogin(aLogin, aContinuations);
        return;
    }
    forwardToGeneralHandler(xRequest);
}

void OInteractionHandler::implHandleSQLError(const dbtools::SQLExceptionInfo& rError,
                                             const Continuations& rContinuations)
{
    SolarMutexGuard aSolarGuard;
    const sal_Int32 nApprove = findContinuation(ContinuationKind::Approve, rContinuations);
    const sal_Int32 nDisapprove = findContinuation(ContinuationKind::Disapprove, rContinuations);
    const sal_Int32 nAbort = findContinuation(ContinuationKind::Abort, rContinuations);
    const sal_Int32 nRetry = findContinuation(ContinuationKind::Retry, rContinuations);

    WinBits nStyle = 0;
    if (nApprove != -1 || nDisapprove != -1)
        nStyle = (nAbort != -1 ? WB_YES_NO_CANCEL : WB_YES_NO) | WB_DEF_YES;
    else
        nStyle = (nAbort != -1 ? WB_OK_CANCEL : WB_OK) | WB_DEF_OK;
    if (nRetry != -1)
        nStyle = WB_RETRY_CANCEL | WB_DEF_RETRY;

    OSQLMessageBox aBox(nullptr, rError, nStyle, OUString());
    switch (aBox.Execute())
    {
    case RET_CANCEL:
        selectAt(rContinuations, nAbort != -1 ? nAbort : nDisapprove);
        break;
    case RET_OK:
    case RET_YES:
        selectAt(rContinuations, nApprove);
        break;
    case RET_NO:
        selectAt(rContinuations, nDisapprove);
        break;
    case RET_RETRY:
        selectAt(rContinuations, nRetry);
        break;
    default:
        break;
    }
}

void OInteractionHandler::implHandleParameters(const qdb::ParametersRequest& rRequest,
                                               const Continuations& rContinuations)
{
    SolarMutexGuard aSolarGuard;
    const sal_Int32 nAbort = findContinuation(ContinuationKind::Abort, rContinuations);
    const sal_Int32 nSupply = findContinuation(ContinuationKind::SupplyParameters, rContinuations);
    const orv::Reference<qdb::XInteractionSupplyParameters> xSupply(
        nSupply != -1 ? rContinuations[nSupply] : nullptr, orv::QUERY);

    OParameterDialog aDialog(nullptr, rRequest.Parameters, rRequest.Connection, m_xORB);
    if (aDialog.Execute() != RET_OK)
    {
        selectAt(rContinuations, nAbort);
        return;
    }
    if (!xSupply.is())
        return;
    const orv::Sequence<beans::PropertyValue> aFinal = aDialog.finalValues();
    try
    {
        xSupply->setParameters(aFinal);
        xSupply->select();
    }
    catch (const orv::Exception&)
    {
        // The values were given; a requester that fails to take them keeps its own state.
        cppo::logDroppedException();
    }
}

void OInteractionHandler::implHandleDocumentSave(const qdb::DocumentSaveRequest& rRequest,
                                                 const Continuations& rContinuations)
{
    SolarMutexGuard aSolarGuard;
    const sal_Int32 nApprove = findContinuation(ContinuationKind::Approve, rContinuations);
    const sal_Int32 nDisapprove = findContinuation(ContinuationKind::Disapprove, rContinuations);
    const sal_Int32 nAbort = findContinuation(ContinuationKind::Abort, rContinuations);
    if (nApprove != -1)
    {
        const short nAnswer = ExecuteQuerySaveDocument(nullptr, rRequest.Name);
        if (nAnswer == RET_CANCEL)
        {
            selectAt(rContinuations, nAbort);
            return;
        }
        if (nAnswer != RET_YES)
        {
            selectAt(rContinuations, nDisapprove);
            return;
        }
    }
    const sal_Int32 nSave = findContinuation(ContinuationKind::DocumentSave, rContinuations);
    if (nSave == -1)
    {
        selectAt(rContinuations, nApprove);
        return;
    }
    // The chooser browses the folders of a document's forms or reports; a place it cannot
    // show is given up rather than saved to unseen.
    auto* pStart = dynamic_cast<ODefinitionFolderContent*>(rRequest.Content.get());
    if (!pStart)
    {
        selectAt(rContinuations, nAbort);
        return;
    }
    OCollectionView aChooser(nullptr, pStart->tree(), pStart->forms(), pStart->path(),
                             rRequest.Name, m_xORB);
    if (aChooser.Execute() != RET_OK)
    {
        selectAt(rContinuations, nAbort);
        return;
    }
    try
    {
        const orv::Reference<qdb::XInteractionDocumentSave> xSave(rContinuations[nSave],
                                                                  orv::QUERY);
        if (!xSave.is())
            return;
        xSave->setName(aChooser.chosenName(),
                       new ODefinitionFolderContent(pStart->tree(), pStart->forms(),
                                                    aChooser.selectedFolder()));
        xSave->select();
    }
    catch (const orv::Exception&)
    {
        // The requester refused the place: it saves nothing.
        cppo::logDroppedException();
    }
}

void OInteractionHandler::implHandleLogin(
    const com::tav::quor::ucb::AuthenticationRequest& rRequest, const Continuations& rContinuations)
{
    SolarMutexGuard aSolarGuard;
    const sal_Int32 nAbort = findContinuation(ContinuationKind::Abort, rContinuations);
    const sal_Int32 nSupply =
        findContinuation(ContinuationKind::SupplyAuthentication, rContinuations);
    const orv::Reference<task::XInteractionSupplyAuthentication> xSupply(
        nSupply != -1 ? rContinuations[nSupply] : nullptr, orv::QUERY);
    if (!xSupply.is())
    {
        selectAt(rContinuations, nAbort);
        return;
    }
    OLoginDialog aDialog(nullptr, rRequest.ServerName, rRequest.UserName);
    if (aDialog.Execute() != RET_OK)
    {
        selectAt(rContinuations, nAbort);
        return;
    }
    if (xSupply->canSetUserName())
        xSupply->setUserName(aDialog.userName());
    if (xSupply->canSetPassword())
        xSupply->setPassword(aDialog.password());
    xSupply->select();
}

void OInteractionHandler::forwardToGeneralHandler(
    const orv::Reference<task::XInteractionRequest>& xRequest)
{
    if (!m_xORB.is())
        return;
    const orv::Reference<task::XInteractionHandler> xHandler(
        m_xORB->createInstance(u"com.tav.quor.task.InteractionHandler"), orv::QUERY);
    if (xHandler.is())
        xHandler->handle(xRequest);
}

} // namespace dared
