// The handler of "vnd.tav.quor.script" URLs: finds a script provider (the document's, or the
// application-wide one), has it resolve the URL to a script and runs the script with the
// dispatch arguments. Failures reach the user through the framework's script error dialog and
// the caller through the result listener.

#include "scriptlocation.hxx"

#include <office/componentlibrary.hxx>

#include <appframe/dialogfactory.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/document/XEmbeddedScripts.hxx>
#include <com/tav/quor/document/XScriptInvocationContext.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/DispatchResultEvent.hxx>
#include <com/tav/quor/frame/DispatchResultState.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XDispatchResultListener.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XNotifyingDispatch.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/script/provider/ScriptFrameworkErrorException.hxx>
#include <com/tav/quor/script/provider/ScriptFrameworkErrorType.hxx>
#include <com/tav/quor/script/provider/XScript.hxx>
#include <com/tav/quor/script/provider/XScriptProvider.hxx>
#include <com/tav/quor/script/provider/XScriptProviderFactory.hxx>
#include <com/tav/quor/script/provider/XScriptProviderSupplier.hxx>
#include <com/tav/quor/uri/XUriReference.hxx>
#include <com/tav/quor/uri/XUriReferenceFactory.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/exception.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>

#include <memory>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace document = com::tav::quor::document;
namespace provider = com::tav::quor::script::provider;
namespace uri = com::tav::quor::uri;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace scripting_protocolhandler
{
namespace
{
constexpr char16_t IMPLEMENTATION_NAME[] = u"com.tav.quor.comp.ScriptProtocolHandler";
constexpr char16_t SERVICE_NAME[] = u"com.tav.quor.frame.ProtocolHandler";
constexpr char16_t SCRIPT_SCHEME[] = u"vnd.tav.quor.script";

OUString getImplementationName_Static()
{
    return IMPLEMENTATION_NAME;
}

orv::Sequence<OUString> getSupportedServiceNames_Static()
{
    osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
    return orv::Sequence<OUString>{OUString(SERVICE_NAME)};
}

class ScriptProtocolHandler
    : public cppo::WeakImplHelper4<frame::XDispatchProvider, frame::XNotifyingDispatch,
                                   lang::XServiceInfo, lang::XInitialization>
{
public:
    explicit ScriptProtocolHandler(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
        : m_xFactory(xFactory)
    {
    }

    // XDispatchProvider
    orv::Reference<frame::XDispatch> SAL_CALL queryDispatch(const util::URL& aURL, const OUString&,
                                                            sal_Int32) override;
    orv::Sequence<orv::Reference<frame::XDispatch>> SAL_CALL
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>& seqDescriptor) override;

    // XDispatch
    void SAL_CALL dispatch(const util::URL& aURL,
                           const orv::Sequence<beans::PropertyValue>& lArgs) override
    {
        dispatchWithNotification(aURL, lArgs, orv::Reference<frame::XDispatchResultListener>());
    }
    void SAL_CALL addStatusListener(const orv::Reference<frame::XStatusListener>&,
                                    const util::URL&) override
    {
    }
    void SAL_CALL removeStatusListener(const orv::Reference<frame::XStatusListener>&,
                                       const util::URL&) override
    {
    }

    // XNotifyingDispatch
    void SAL_CALL dispatchWithNotification(
        const util::URL& aURL, const orv::Sequence<beans::PropertyValue>& lArgs,
        const orv::Reference<frame::XDispatchResultListener>& xListener) override;

    // XServiceInfo
    OUString SAL_CALL getImplementationName() override { return IMPLEMENTATION_NAME; }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        for (const OUString& rName : getSupportedServiceNames_Static())
            if (rName == rServiceName)
                return true;
        return false;
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }

    // XInitialization
    void SAL_CALL initialize(const orv::Sequence<orv::Any>& aArguments) override;

private:
    orv::Reference<uri::XUriReference> parseUrl(const OUString& rUrl);
    bool getScriptInvocation();
    void createScriptProvider();
    void createScriptProviderUnchecked();
    bool mayRunDocumentScript(const OUString& rUrl);
    orv::Any runScript(const OUString& rUrl, const orv::Sequence<beans::PropertyValue>& lArgs);

    bool m_bInitialised = false;
    orv::Reference<lang::XMultiServiceFactory> m_xFactory;
    orv::Reference<frame::XFrame> m_xFrame;
    orv::Reference<provider::XScriptProvider> m_xScriptProvider;
    orv::Reference<document::XScriptInvocationContext> m_xScriptInvocation;
};

void ScriptProtocolHandler::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    if (m_bInitialised)
        return;
    if (aArguments.getLength() > 0 && !(aArguments[0] >>= m_xFrame))
        throw orv::RuntimeException(
            u"ScriptProtocolHandler::initialize: could not extract reference to the frame", {});
    if (!m_xFactory.is())
        throw orv::RuntimeException(
            u"ScriptProtocolHandler::initialize: No Service Manager available", {});
    m_bInitialised = true;
}

orv::Reference<uri::XUriReference> ScriptProtocolHandler::parseUrl(const OUString& rUrl)
{
    if (!m_xFactory.is())
        return {};
    orv::Reference<uri::XUriReferenceFactory> xFac(
        m_xFactory->createInstance(u"com.tav.quor.uri.UriReferenceFactory"), orv::QUERY);
    if (!xFac.is())
        return {};
    return xFac->parse(rUrl);
}

orv::Reference<frame::XDispatch> ScriptProtocolHandler::queryDispatch(const util::URL& aURL,
                                                                      const OUString&, sal_Int32)
{
    orv::Reference<uri::XUriReference> xUriRef = parseUrl(aURL.Complete);
    if (xUriRef.is() && xUriRef->getScheme() == SCRIPT_SCHEME)
        return this;
    return {};
}

orv::Sequence<orv::Reference<frame::XDispatch>> ScriptProtocolHandler::queryDispatches(
    const orv::Sequence<frame::DispatchDescriptor>& seqDescriptor)
{
    const sal_Int32 nCount = seqDescriptor.getLength();
    orv::Sequence<orv::Reference<frame::XDispatch>> lDispatcher(nCount);
    for (sal_Int32 i = 0; i < nCount; ++i)
        lDispatcher.getArray()[i] = queryDispatch(
            seqDescriptor[i].FeatureURL, seqDescriptor[i].FrameName, seqDescriptor[i].SearchFlags);
    return lDispatcher;
}

bool ScriptProtocolHandler::getScriptInvocation()
{
    if (!m_xScriptInvocation.is() && m_xFrame.is())
    {
        orv::Reference<frame::XController> xController = m_xFrame->getController();
        if (xController.is())
        {
            m_xScriptInvocation.set(xController->getModel(), orv::QUERY);
            if (!m_xScriptInvocation.is())
                m_xScriptInvocation.set(xController, orv::QUERY);
        }
    }
    return m_xScriptInvocation.is();
}

// The gate of the macro security setting. Whether a script is the document's is decided by the
// location the provider will read from the URL (decoded, in any case spelling), not by a word
// somewhere in its text: a script that is not plainly the application's is held to the rules
// of the document it is dispatched in.
bool ScriptProtocolHandler::mayRunDocumentScript(const OUString& rUrl)
{
    if (!isDocumentScript(parseUrl(rUrl)))
        return true;
    if (!getScriptInvocation())
        return false;
    orv::Reference<document::XEmbeddedScripts> xDocumentScripts(
        m_xScriptInvocation->getScriptContainer(), orv::QUERY_THROW);
    return xDocumentScripts->getAllowMacroExecution();
}

void ScriptProtocolHandler::createScriptProviderUnchecked()
{
    if (getScriptInvocation())
    {
        orv::Reference<provider::XScriptProviderSupplier> xSPS(m_xScriptInvocation, orv::QUERY);
        if (xSPS.is())
            m_xScriptProvider = xSPS->getScriptProvider();
    }
    orv::Reference<frame::XController> xController;
    if (!m_xScriptProvider.is() && m_xFrame.is())
    {
        xController = m_xFrame->getController();
        if (xController.is())
        {
            orv::Reference<provider::XScriptProviderSupplier> xSPS(xController->getModel(),
                                                                   orv::QUERY);
            if (xSPS.is())
                m_xScriptProvider = xSPS->getScriptProvider();
        }
    }
    if (!m_xScriptProvider.is() && xController.is())
    {
        orv::Reference<provider::XScriptProviderSupplier> xSPS(xController, orv::QUERY);
        if (xSPS.is())
            m_xScriptProvider = xSPS->getScriptProvider();
    }
    if (m_xScriptProvider.is())
        return;

    orv::Reference<beans::XPropertySet> xProps(m_xFactory, orv::QUERY_THROW);
    orv::Reference<orv::XComponentContext> xCtx(xProps->getPropertyValue(u"DefaultContext"),
                                                orv::QUERY_THROW);
    orv::Reference<provider::XScriptProviderFactory> xFac(
        xCtx->getValueByName(
            u"/singletons/com.tav.quor.script.provider.theMasterScriptProviderFactory"),
        orv::QUERY_THROW);
    orv::Any aContext;
    if (getScriptInvocation())
        aContext <<= m_xScriptInvocation;
    m_xScriptProvider.set(xFac->createScriptProvider(aContext), orv::QUERY_THROW);
}

void ScriptProtocolHandler::createScriptProvider()
{
    if (m_xScriptProvider.is())
        return;
    try
    {
        createScriptProviderUnchecked();
    }
    catch (const orv::RuntimeException& e)
    {
        throw orv::RuntimeException(u"ScriptProtocolHandler::createScriptProvider(),  " + e.Message,
                                    {});
    }
    catch (const orv::Exception& e)
    {
        throw orv::RuntimeException(u"ScriptProtocolHandler::createScriptProvider: " + e.Message,
                                    {});
    }
}

orv::Any ScriptProtocolHandler::runScript(const OUString& rUrl,
                                          const orv::Sequence<beans::PropertyValue>& lArgs)
{
    createScriptProvider();
    orv::Reference<provider::XScript> xFunc = m_xScriptProvider->getScript(rUrl);
    if (!xFunc.is())
        throw orv::RuntimeException(u"ScriptProtocolHandler::dispatchWithNotification: validate "
                                    u"xFunc - unable to obtain XScript interface",
                                    {});

    std::vector<orv::Any> aInArgs;
    for (const beans::PropertyValue& rArg : lArgs)
        if (rArg.Name != u"Referer")
            aInArgs.push_back(rArg.Value);
    orv::Sequence<sal_Int16> outIndex;
    orv::Sequence<orv::Any> outArgs;
    // A script that does not take as many arguments as the dispatch brings is tried again with
    // the last one dropped, until it accepts them or none is left.
    for (;;)
    {
        try
        {
            return xFunc->invoke(
                orv::Sequence<orv::Any>(aInArgs.data(), static_cast<sal_Int32>(aInArgs.size())),
                outIndex, outArgs);
        }
        catch (const provider::ScriptFrameworkErrorException& se)
        {
            if (se.errorType != provider::ScriptFrameworkErrorType::NO_SUCH_SCRIPT ||
                aInArgs.empty())
                throw;
            aInArgs.pop_back();
        }
    }
}

void ScriptProtocolHandler::dispatchWithNotification(
    const util::URL& aURL, const orv::Sequence<beans::PropertyValue>& lArgs,
    const orv::Reference<frame::XDispatchResultListener>& xListener)
{
    orv::Any invokeResult;
    bool bSuccess = false;
    bool bCaughtException = false;
    orv::Any aException;

    if (!m_bInitialised)
    {
        invokeResult <<= OUString(u"ScriptProtocolHandler::dispatchWithNotification failed, "
                                  u"ScriptProtocolHandler not initialised");
    }
    else
    {
        try
        {
            if (!mayRunDocumentScript(aURL.Complete))
                return;
            invokeResult = runScript(aURL.Complete, lArgs);
            bSuccess = true;
        }
        catch (const orv::Exception& e)
        {
            aException = cppo::getCaughtException();
            invokeResult <<= OUString(u"ScriptProtocolHandler::dispatch: caught " +
                                      aException.getValueTypeName() + e.Message);
            bCaughtException = true;
        }
    }

    if (bCaughtException)
    {
        if (QfxAbstractDialogFactory* pFact = QfxAbstractDialogFactory::Create())
        {
            std::unique_ptr<VclAbstractDialog> pDlg(
                pFact->CreateScriptErrorDialog(nullptr, aException));
            if (pDlg)
                pDlg->Execute();
        }
    }

    if (!xListener.is())
        return;
    frame::DispatchResultEvent aEvent;
    aEvent.Source = static_cast<cppo::OWeakObject*>(this);
    aEvent.Result = invokeResult;
    aEvent.State =
        bSuccess ? frame::DispatchResultState::SUCCESS : frame::DispatchResultState::FAILURE;
    try
    {
        xListener->dispatchFinished(aEvent);
    }
    catch (const orv::RuntimeException&)
    {
        // The outcome is the listener's to take; one that fails taking it changes nothing here.
        cppo::logDroppedException();
    }
}

orv::Reference<orv::XInterface>
createHandler(const orv::Reference<lang::XMultiServiceFactory>& xServiceManager)
{
    return static_cast<cppo::OWeakObject*>(new ScriptProtocolHandler(xServiceManager));
}
} // namespace
} // namespace scripting_protocolhandler

OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(COMPONENT_ENVIRONMENT_MSCI,
                                         scripting_protocolhandler::getImplementationName_Static,
                                         scripting_protocolhandler::getSupportedServiceNames_Static,
                                         cppo::createSingleFactory,
                                         scripting_protocolhandler::createHandler)
