// The database front end's interaction handler: SQL errors, parameter values, the login of a data
// source and the saving of database documents answered with the front end's dialogs; other
// requests go to the office's general handler.

#pragma once

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdb/DocumentSaveRequest.hxx>
#include <com/tav/quor/qdb/ParametersRequest.hxx>
#include <com/tav/quor/ucb/AuthenticationRequest.hxx>
#include <com/tav/quor/task/XInteractionContinuation.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <cppo/implbase.hxx>

namespace dbtools
{
class SQLExceptionInfo;
}

namespace dared
{

namespace orv = com::tav::quor::orv;

class OInteractionHandler : public cppo::WeakImplHelper<com::tav::quor::lang::XServiceInfo,
                                                        com::tav::quor::task::XInteractionHandler>
{
public:
    /** The continuations looked for, in this numbering. */
    enum class ContinuationKind
    {
        Approve = 0,
        Disapprove = 1,
        Retry = 2,
        Abort = 3,
        SupplyParameters = 4,
        DocumentSave = 5,
        SupplyAuthentication = 6
    };
    using Continuations =
        orv::Sequence<orv::Reference<com::tav::quor::task::XInteractionContinuation>>;

    explicit OInteractionHandler(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OInteractionHandler() override;

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }

    void handle(const orv::Reference<com::tav::quor::task::XInteractionRequest>& xRequest) override;

    /** The index of the first continuation that is of the kind, or -1. */
    static sal_Int32 findContinuation(ContinuationKind eKind, const Continuations& rContinuations);

private:
    void implHandleSQLError(const dbtools::SQLExceptionInfo& rError,
                            const Continuations& rContinuations);
    void implHandleParameters(const com::tav::quor::qdb::ParametersRequest& rRequest,
                              const Continuations& rContinuations);
    void implHandleDocumentSave(const com::tav::quor::qdb::DocumentSaveRequest& rRequest,
                                const Continuations& rContinuations);
    void implHandleLogin(const com::tav::quor::ucb::AuthenticationRequest& rRequest,
                         const Continuations& rContinuations);
    void forwardToGeneralHandler(
        const orv::Reference<com::tav::quor::task::XInteractionRequest>& xRequest);

    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
};

} // namespace dared
