// The script URL handler as the office's dispatch framework reaches it: created by service
// name, initialised with a frame, asked for a dispatch object and dispatched to, with
// recording stand-ins for the frame, the document and the script providers.

#include <office/bootstrap.hxx>
#include <office/context.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XEmbeddedScripts.hxx>
#include <com/tav/quor/document/XScriptInvocationContext.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/DispatchResultEvent.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XDispatchResultListener.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XNotifyingDispatch.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/script/provider/ScriptFrameworkErrorException.hxx>
#include <com/tav/quor/script/provider/XScript.hxx>
#include <com/tav/quor/script/provider/XScriptProvider.hxx>
#include <com/tav/quor/script/provider/XScriptProviderFactory.hxx>
#include <com/tav/quor/script/provider/XScriptProviderSupplier.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/implbase.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/wintypes.hxx>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace document = com::tav::quor::document;
namespace provider = com::tav::quor::script::provider;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
// Names the location user, which the macro gate lets through even when a document forbids macros,
// and which runs without a frame.
constexpr char16_t USER_SCRIPT[] =
    u"vnd.tav.quor.script:Standard.Module1.Main?language=Basic&location=user";
// Differs from USER_SCRIPT in the location alone, so a different outcome for the two comes from
// the location and from nothing else in the URL.
constexpr char16_t DOCUMENT_SCRIPT[] =
    u"vnd.tav.quor.script:Standard.Module1.Main?language=Basic&location=document";

// Fills in the complete text and leaves the other URL fields at their defaults, so the handler has
// to work from Complete.
util::URL url(const OUString& rText)
{
    util::URL aUrl;
    aUrl.Complete = rText;
    return aUrl;
}

beans::PropertyValue arg(const OUString& rName, sal_Int32 nValue)
{
    beans::PropertyValue aProp;
    aProp.Name = rName;
    aProp.Value <<= nValue;
    return aProp;
}

// Unpacks script arguments into numbers that compare easily. A value that is no number stays -1,
// so it shows up as a wrong entry instead of silently shortening the list.
std::vector<sal_Int32> longs(const orv::Sequence<orv::Any>& rValues)
{
    std::vector<sal_Int32> aRet;
    for (const orv::Any& a : rValues)
    {
        sal_Int32 n = -1;
        a >>= n;
        aRet.push_back(n);
    }
    return aRet;
}

provider::ScriptFrameworkErrorException frameworkError(sal_Int32 nType, const OUString& rMessage)
{
    provider::ScriptFrameworkErrorException e;
    e.Message = rMessage;
    e.errorType = nType;
    return e;
}

// A script that fails with the framework errors queued, then answers its argument count.
class RecordingScript : public cppo::WeakImplHelper<provider::XScript>
{
public:
    // One entry for each invoke, written before any failure is thrown, so attempts that failed can
    // be counted and compared too.
    std::vector<std::vector<sal_Int32>> aCalls;
    // Used up from the front, one error for each call. With two queued and three arguments sent,
    // the calls are {1,2,3}, {1,2} and {1}, and the third one succeeds.
    std::vector<provider::ScriptFrameworkErrorException> aFailures;
    // Goes before the queue and is not used up, so even the attempt without arguments fails.
    bool bFailAlways = false;

    orv::Any SAL_CALL invoke(const orv::Sequence<orv::Any>& aParams,
                             orv::Sequence<sal_Int16>& aOutParamIndex,
                             orv::Sequence<orv::Any>& aOutParam) override
    {
        aCalls.push_back(longs(aParams));
        // Both out parameters must arrive empty, on retries as well.
        EXPECT_EQ(aOutParamIndex.getLength(), 0);
        EXPECT_EQ(aOutParam.getLength(), 0);
        if (bFailAlways)
            throw frameworkError(2, u"no such script");
        if (!aFailures.empty())
        {
            // Copied out first, because the erase destroys the queued element.
            provider::ScriptFrameworkErrorException e = aFailures.front();
            aFailures.erase(aFailures.begin());
            throw e;
        }
        // The answer tells which attempt succeeded: two arguments give 200, and one argument left
        // after two retries gives 100.
        return orv::Any(static_cast<sal_Int32>(aParams.getLength() * 100));
    }
};

// Hands out the same script whatever URL is asked for. Built with a null reference it plays a
// provider that finds no script.
class RecordingProvider : public cppo::WeakImplHelper<provider::XScriptProvider>
{
public:
    explicit RecordingProvider(orv::Reference<provider::XScript> xScript)
        : m_xScript(std::move(xScript))
    {
    }
    // The URLs as the handler passed them on, so a test can see whether the query part was kept.
    std::vector<OUString> aRequested;

    orv::Reference<provider::XScript> SAL_CALL getScript(const OUString& rUri) override
    {
        aRequested.push_back(rUri);
        return m_xScript;
    }

private:
    orv::Reference<provider::XScript> m_xScript;
};

class MasterFactory
    : public cppo::WeakImplHelper<provider::XScriptProviderFactory, lang::XSingleComponentFactory>
{
public:
    explicit MasterFactory(orv::Reference<provider::XScriptProvider> xProvider)
        : m_xProvider(std::move(xProvider))
    {
    }
    // One entry for each provider made. Its size shows how often the handler looked for a
    // provider, and an empty Any stands for a call without an invocation context.
    std::vector<orv::Any> aContexts;

    orv::Reference<provider::XScriptProvider>
        SAL_CALL createScriptProvider(const orv::Any& rContext) override
    {
        aContexts.push_back(rContext);
        return m_xProvider;
    }
    // The context makes the singleton through this factory: the singleton is the factory itself.
    orv::Reference<orv::XInterface>
        SAL_CALL createInstanceWithContext(const orv::Reference<orv::XComponentContext>&) override
    {
        // The class has two interfaces that each lead to XInterface, so the cast names the one to
        // go through.
        return static_cast<provider::XScriptProviderFactory*>(this);
    }
    orv::Reference<orv::XInterface> SAL_CALL createInstanceWithArgumentsAndContext(
        const orv::Sequence<orv::Any>&, const orv::Reference<orv::XComponentContext>&) override
    {
        return static_cast<provider::XScriptProviderFactory*>(this);
    }

private:
    orv::Reference<provider::XScriptProvider> m_xProvider;
};

class Scripts : public cppo::WeakImplHelper<document::XEmbeddedScripts>
{
public:
    // The answer is fixed at construction; a test that needs the other one builds a new document.
    explicit Scripts(bool bAllow) : m_bAllow(bAllow) {}
    bool SAL_CALL getAllowMacroExecution() override { return m_bAllow; }

private:
    bool m_bAllow;
};

// A document that carries its scripts and its own script provider.
class Document : public cppo::WeakImplHelper<frame::XModel, document::XScriptInvocationContext,
                                             provider::XScriptProviderSupplier>
{
public:
    // Without scripts the document has no script container at all.
    Document(std::optional<bool> bAllowMacros, orv::Reference<provider::XScriptProvider> xProvider)
        : m_xProvider(std::move(xProvider))
    {
        // Three cases come out of the optional: true and false make a container with that answer,
        // and an empty optional leaves m_xScripts null, so that getScriptContainer returns no
        // object.
        if (bAllowMacros)
            m_xScripts = new Scripts(*bAllowMacros);
    }
    OUString SAL_CALL getURL() override { return u"file:///tmp/doc.qdp"; }
    // The rest of a model is not reached by the script handler.
    bool SAL_CALL attachResource(const OUString&,
                                 const orv::Sequence<beans::PropertyValue>&) override
    {
        return false;
    }
    orv::Sequence<beans::PropertyValue> SAL_CALL getArgs() override { return {}; }
    void SAL_CALL connectController(const orv::Reference<frame::XController>&) override {}
    void SAL_CALL disconnectController(const orv::Reference<frame::XController>&) override {}
    void SAL_CALL lockControllers() override {}
    void SAL_CALL unlockControllers() override {}
    bool SAL_CALL hasControllersLocked() override { return false; }
    orv::Reference<frame::XController> SAL_CALL getCurrentController() override { return {}; }
    void SAL_CALL setCurrentController(const orv::Reference<frame::XController>&) override {}
    orv::Reference<orv::XInterface> SAL_CALL getCurrentSelection() override { return {}; }
    void SAL_CALL dispose() override {}
    void SAL_CALL addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void SAL_CALL removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
    orv::Reference<document::XEmbeddedScripts> SAL_CALL getScriptContainer() override
    {
        return m_xScripts;
    }
    orv::Reference<provider::XScriptProvider> SAL_CALL getScriptProvider() override
    {
        return m_xProvider;
    }

private:
    orv::Reference<document::XEmbeddedScripts> m_xScripts;
    orv::Reference<provider::XScriptProvider> m_xProvider;
};

// The model may be null, which gives a frame that has a controller but shows no document.
class Controller : public cppo::WeakImplHelper<frame::XController>
{
public:
    explicit Controller(orv::Reference<frame::XModel> xModel) : m_xModel(std::move(xModel)) {}
    orv::Reference<frame::XModel> SAL_CALL getModel() override { return m_xModel; }
    orv::Reference<frame::XFrame> SAL_CALL getFrame() override { return {}; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }

private:
    orv::Reference<frame::XModel> m_xModel;
};

// The controller may be null too: a frame that is still empty. The handler has to cope with both
// on its way from the frame to the document.
class Frame : public cppo::WeakImplHelper<frame::XFrame>
{
public:
    explicit Frame(orv::Reference<frame::XController> xController)
        : m_xController(std::move(xController))
    {
    }
    orv::Reference<frame::XController> SAL_CALL getController() override { return m_xController; }
    bool SAL_CALL isActive() override { return true; }
    void SAL_CALL
    addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override
    {
    }
    void SAL_CALL
    removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override
    {
    }

private:
    orv::Reference<frame::XController> m_xController;
};

class Listener : public cppo::WeakImplHelper<frame::XDispatchResultListener>
{
public:
    std::vector<frame::DispatchResultEvent> aEvents;
    bool bThrow = false;
    void SAL_CALL dispatchFinished(const frame::DispatchResultEvent& rEvent) override
    {
        // Recorded before the throw, so a test can still see what a failing listener was told.
        aEvents.push_back(rEvent);
        if (bThrow)
            throw orv::RuntimeException(u"listener gone", {});
    }
    void SAL_CALL disposing(const lang::EventObject&) override {}
};

// Gives an empty string when the Any holds no text, so a result of another type fails the
// comparison instead of raising.
OUString text(const orv::Any& a)
{
    OUString s;
    a >>= s;
    return s;
}

// Builds an office context whose master script provider is a recording one. The raw m_p pointers
// give access to the recorded fields and own nothing; the m_x references beside them keep the
// objects alive, so a pointer and its reference must be replaced together.
class ScriptHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dialog records are reached through static calls and outlast a fixture. They are
        // cleared before and after each test, so that the counts of shown dialogs start at none.
        ModalScript::Reset();
        // Answers a dialog at once with RET_OK, so an error dialog raised by a dispatch does not
        // wait for a user.
        ModalScript::SetHandler([](const ModalRecord&) { return static_cast<short>(RET_OK); });
        office::OfficeSetup setup;
        setup.components.push_back(u"libscriptprotocol.so");
        m_xContext = office::createOfficeContext(setup);
        // Built from the inside out: the script goes into its provider, and the provider into the
        // master factory that the context hands out.
        m_pAppScript = new RecordingScript;
        m_xAppScript = m_pAppScript;
        m_pAppProvider = new RecordingProvider(m_xAppScript);
        m_xAppProvider = m_pAppProvider;
        m_pMaster = new MasterFactory(m_xAppProvider);
        m_xMaster = static_cast<provider::XScriptProviderFactory*>(m_pMaster);
        // Singletons are registered on the concrete context class and not through the interface,
        // hence the cast. A fatal failure here makes googletest skip the test body.
        auto* pContext = dynamic_cast<office::ComponentContext*>(m_xContext.get());
        ASSERT_NE(pContext, nullptr);
        // Must be in place before a handler first dispatches, since that is when it looks for the
        // master factory under this name.
        pContext->addSingletonFactory(
            u"com.tav.quor.script.provider.theMasterScriptProviderFactory", m_xMaster);
        m_pListener = new Listener;
        m_xListener = m_pListener;
    }
    void TearDown() override
    {
        // Disposed explicitly while the fixture's references are still held; the members
        // themselves are destroyed after TearDown.
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        ModalScript::Reset();
    }

    // Returns the handler as the service manager makes it, not yet initialised. A dispatch on it
    // reports an error until initialize has run; handler() below does both steps.
    orv::Reference<orv::XInterface> create()
    {
        orv::Reference<lang::XMultiServiceFactory> xFactory(m_xContext->getServiceManager(),
                                                            orv::QUERY_THROW);
        return xFactory->createInstance(u"com.tav.quor.frame.ProtocolHandler");
    }
    // A handler initialised with the frame (none when xFrame is null).
    orv::Reference<frame::XNotifyingDispatch> handler(const orv::Reference<frame::XFrame>& xFrame)
    {
        orv::Reference<lang::XInitialization> xInit(create(), orv::QUERY_THROW);
        orv::Sequence<orv::Any> aArgs;
        if (xFrame.is())
            aArgs = orv::Sequence<orv::Any>{orv::Any(xFrame)};
        // Called with an empty sequence when there is no frame. That counts as a full
        // initialisation, whereas leaving the call out would make the dispatches fail.
        xInit->initialize(aArgs);
        // Asks the same object for its dispatch interface, so the returned reference is what keeps
        // the handler alive.
        return orv::Reference<frame::XNotifyingDispatch>(xInit, orv::QUERY_THROW);
    }
    // A frame showing a document with its own script and provider.
    orv::Reference<frame::XFrame> documentFrame(std::optional<bool> bAllowMacros)
    {
        // Each call makes a new recorder and replaces the members, so the counts start at zero
        // again and the pointers speak of the latest frame only.
        m_pDocScript = new RecordingScript;
        m_xDocScript = m_pDocScript;
        m_pDocProvider = new RecordingProvider(m_xDocScript);
        orv::Reference<provider::XScriptProvider> xProvider(m_pDocProvider);
        // The frame owns the controller, the controller the document and the document its
        // provider, so m_pDocProvider is good only while something holds this chain.
        return new Frame(new Controller(new Document(bAllowMacros, xProvider)));
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    RecordingScript* m_pAppScript = nullptr;
    orv::Reference<provider::XScript> m_xAppScript;
    RecordingProvider* m_pAppProvider = nullptr;
    orv::Reference<provider::XScriptProvider> m_xAppProvider;
    MasterFactory* m_pMaster = nullptr;
    orv::Reference<orv::XInterface> m_xMaster;
    RecordingScript* m_pDocScript = nullptr;
    orv::Reference<provider::XScript> m_xDocScript;
    RecordingProvider* m_pDocProvider = nullptr;
    Listener* m_pListener = nullptr;
    orv::Reference<frame::XDispatchResultListener> m_xListener;
};
} // namespace

TEST_F(ScriptHandlerTest, IsCreatedByServiceNameAndNamesItself)
{
    orv::Reference<lang::XServiceInfo> xInfo(create(), orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"com.tav.quor.comp.ScriptProtocolHandler"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.frame.ProtocolHandler"));
    // Service names are compared with their case, like the URL scheme in the next test.
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.frame.protocolhandler"));
    ASSERT_EQ(xInfo->getSupportedServiceNames().getLength(), 1);
    EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(create(), orv::QUERY) != xInfo)
        << "one handler per request";
}

TEST_F(ScriptHandlerTest, AnswersOnlyUrlsOfItsScheme)
{
    struct Case
    {
        const char16_t* url;
        // Whether the handler offers a dispatch object for the URL.
        bool served;
    };
    // Near misses around the scheme: other case, one letter more, another scheme, none at all. The
    // plain "x" is served, so neither the script's name nor its location is looked at before the
    // dispatch.
    const Case aCases[] = {
        {USER_SCRIPT, true},
        {u"vnd.tav.quor.script:x", true},
        {u"VND.TAV.QUOR.SCRIPT:Standard.Module1.Main?location=user", false}, // case counts
        {u"vnd.tav.quor.scripts:x", false},
        {u"macro:///Standard.Module1.Main", false},
        {u"vnd.tav.quor.script:has blank", false}, // no URI reference: nothing parsed
        {u"vnd.tav.quor.script:bad%zzescape", false},
        {u"Standard.Module1.Main", false}, // relative
        {u"", false},
    };
    orv::Reference<frame::XDispatchProvider> xProvider(create(), orv::QUERY_THROW);
    // Sized to the table, so request i and answer i belong to case i.
    orv::Sequence<frame::DispatchDescriptor> aRequests(static_cast<sal_Int32>(std::size(aCases)));
    for (size_t i = 0; i < std::size(aCases); ++i)
    {
        orv::Reference<frame::XDispatch> xDispatch =
            xProvider->queryDispatch(url(aCases[i].url), u"_self", 0);
        EXPECT_EQ(xDispatch.is(), aCases[i].served) << OUString(aCases[i].url);
        if (xDispatch.is())
        {
            // The handler is its own dispatch object. Both sides are queried for XInterface first,
            // since that reference stands for the object's identity and two different interfaces
            // of it need not compare equal.
            EXPECT_TRUE(orv::Reference<orv::XInterface>(xDispatch, orv::QUERY) ==
                        orv::Reference<orv::XInterface>(xProvider, orv::QUERY));
        }
        aRequests.getArray()[i].FeatureURL = url(aCases[i].url);
    }
    const orv::Sequence<orv::Reference<frame::XDispatch>> aDispatches =
        xProvider->queryDispatches(aRequests);
    // A refused URL keeps its place as an empty reference. Were it left out, the answers after it
    // would move up and no longer match their requests.
    ASSERT_EQ(aDispatches.getLength(), aRequests.getLength());
    for (size_t i = 0; i < std::size(aCases); ++i)
        EXPECT_EQ(aDispatches[static_cast<sal_Int32>(i)].is(), aCases[i].served)
            << OUString(aCases[i].url);
}

TEST_F(ScriptHandlerTest, InitialisationRefusesWhatIsNoFrameAndHappensOnce)
{
    orv::Reference<lang::XInitialization> xInit(create(), orv::QUERY_THROW);
    try
    {
        // The failed call must leave the handler uninitialised, which the dispatch further down
        // makes visible.
        xInit->initialize(orv::Sequence<orv::Any>{orv::Any(OUString(u"not a frame"))});
        FAIL() << "a text is no frame";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ(e.Message,
                  OUString(u"ScriptProtocolHandler::initialize: could not extract reference to "
                           u"the frame"));
    }
    // Not initialised yet: the dispatch fails without a dialog.
    orv::Reference<frame::XNotifyingDispatch> xDispatch(xInit, orv::QUERY_THROW);
    xDispatch->dispatchWithNotification(url(USER_SCRIPT), {}, m_xListener);
    // The failure is reported through the listener, with State 0 and the reason as text, and not
    // as an exception.
    ASSERT_EQ(m_pListener->aEvents.size(), 1u);
    EXPECT_EQ(m_pListener->aEvents[0].State, 0);
    EXPECT_EQ(text(m_pListener->aEvents[0].Result),
              OUString(u"ScriptProtocolHandler::dispatchWithNotification failed, "
                       u"ScriptProtocolHandler not initialised"));
    EXPECT_TRUE(ModalScript::GetShown().empty());
    EXPECT_TRUE(m_pAppScript->aCalls.empty());

    // No arguments are a valid initialisation. The call after it passes a text, which was refused
    // above; that it does not throw shows that the arguments are no longer looked at.
    xInit->initialize({});
    xInit->initialize(orv::Sequence<orv::Any>{orv::Any(OUString(u"ignored once initialised"))});
    xDispatch->dispatchWithNotification(url(USER_SCRIPT), {}, m_xListener);
    // The listener is shared by both dispatches, so the event of the successful one is the second,
    // at index 1.
    ASSERT_EQ(m_pListener->aEvents.size(), 2u);
    EXPECT_EQ(m_pListener->aEvents[1].State, 1);
}

TEST_F(ScriptHandlerTest, WithoutFrameRunsTheApplicationScriptWithTheArguments)
{
    orv::Reference<frame::XNotifyingDispatch> xDispatch = handler({});
    // Referer comes first and the next argument has no name, so the test shows that dropping goes
    // by the name Referer, and that an unnamed argument is kept in its place.
    const orv::Sequence<beans::PropertyValue> aArgs{arg(u"Referer", 99), arg(u"", 1),
                                                    arg(u"second", 2)};
    xDispatch->dispatchWithNotification(url(USER_SCRIPT), aArgs, m_xListener);

    ASSERT_EQ(m_pMaster->aContexts.size(), 1u);
    // The factory is still called, with an empty Any where a document's context would be.
    EXPECT_FALSE(m_pMaster->aContexts[0].hasValue()) << "no invocation context without a frame";
    ASSERT_EQ(m_pAppProvider->aRequested.size(), 1u);
    EXPECT_EQ(m_pAppProvider->aRequested[0], OUString(USER_SCRIPT)) << "the whole URL";
    ASSERT_EQ(m_pAppScript->aCalls.size(), 1u);
    EXPECT_EQ(m_pAppScript->aCalls[0], (std::vector<sal_Int32>{1, 2})) << "Referer dropped";
    ASSERT_EQ(m_pListener->aEvents.size(), 1u);
    EXPECT_EQ(m_pListener->aEvents[0].State, 1);
    // Two arguments reached the script, so its answer is 2 * 100; with Referer passed on it would
    // be 300.
    EXPECT_EQ(m_pListener->aEvents[0].Result, orv::Any(sal_Int32(200)));
    EXPECT_TRUE(m_pListener->aEvents[0].Source ==
                orv::Reference<orv::XInterface>(xDispatch, orv::QUERY));

    // The provider is found once per handler.
    xDispatch->dispatch(url(USER_SCRIPT), {});
    // Still one after the second dispatch, while the script's calls went up to two: the handler
    // keeps the provider it found. This dispatch has no listener, and the script runs all the
    // same.
    EXPECT_EQ(m_pMaster->aContexts.size(), 1u);
    EXPECT_EQ(m_pAppScript->aCalls.size(), 2u);
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(ScriptHandlerTest, DropsTrailingArgumentsWhileTheScriptIsNotFound)
{
    orv::Reference<frame::XNotifyingDispatch> xDispatch = handler({});
    const orv::Sequence<beans::PropertyValue> aArgs{arg(u"a", 1), arg(u"b", 2), arg(u"c", 3)};

    // Two failures for three arguments. The handler calls with {1,2,3} and fails, drops the last
    // and fails again with {1,2}, then succeeds with {1}.
    m_pAppScript->aFailures = {frameworkError(2, u"no such script"),
                               frameworkError(2, u"no such script")};
    xDispatch->dispatchWithNotification(url(USER_SCRIPT), aArgs, m_xListener);
    EXPECT_EQ(m_pAppScript->aCalls, (std::vector<std::vector<sal_Int32>>{{1, 2, 3}, {1, 2}, {1}}));
    // The attempts in between stay silent: one dispatch gives one event, carrying the result of
    // the last call.
    ASSERT_EQ(m_pListener->aEvents.size(), 1u);
    EXPECT_EQ(m_pListener->aEvents[0].State, 1);
    EXPECT_EQ(m_pListener->aEvents[0].Result, orv::Any(sal_Int32(100)));
    EXPECT_TRUE(ModalScript::GetShown().empty());

    // Another error type is no reason to try again.
    m_pAppScript->aCalls.clear();
    // The same arguments with error type 3 give a single call, so the retry depends on the error
    // type and not on having arguments left to drop.
    m_pAppScript->aFailures = {frameworkError(3, u"malformed")};
    xDispatch->dispatchWithNotification(url(USER_SCRIPT), aArgs, m_xListener);
    EXPECT_EQ(m_pAppScript->aCalls, (std::vector<std::vector<sal_Int32>>{{1, 2, 3}}));
    ASSERT_EQ(m_pListener->aEvents.size(), 2u);
    EXPECT_EQ(m_pListener->aEvents[1].State, 0);
}

TEST_F(ScriptHandlerTest, AScriptNeverFoundReachesTheDialogAndTheListener)
{
    orv::Reference<frame::XNotifyingDispatch> xDispatch = handler({});
    // The script fails whatever it is given, so the handler has to stop by itself once the call
    // without arguments has failed too.
    m_pAppScript->bFailAlways = true;
    m_pListener->bThrow = true; // a failing listener changes nothing
    xDispatch->dispatchWithNotification(url(USER_SCRIPT), {arg(u"a", 1), arg(u"b", 2)},
                                        m_xListener);
    // Two arguments make three attempts, the last with none. The number of attempts is thus at
    // most the number of arguments plus one.
    EXPECT_EQ(m_pAppScript->aCalls, (std::vector<std::vector<sal_Int32>>{{1, 2}, {1}, {}}));
    ASSERT_EQ(m_pListener->aEvents.size(), 1u);
    EXPECT_EQ(m_pListener->aEvents[0].State, 0);
    // The expected text joins the exception's type name and its message with nothing between them;
    // code that changes the wording has to change this string as well.
    EXPECT_EQ(
        text(m_pListener->aEvents[0].Result),
        OUString(u"ScriptProtocolHandler::dispatch: caught "
                 u"com.tav.quor.script.provider.ScriptFrameworkErrorExceptionno such script"));
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(ModalScript::GetShown()[0].aKind, OUString(u"ScriptErrorDialog"));
    // The dialog gets the bare message, while the listener's text above adds the prefix and the
    // type name.
    EXPECT_EQ(ModalScript::GetShown()[0].aMessage, OUString(u"no such script"));
}

TEST_F(ScriptHandlerTest, AMissingScriptOrProviderIsReported)
{
    // The application-wide provider answers no script.
    m_pAppProvider = new RecordingProvider({});
    m_xAppProvider = m_pAppProvider;
    // A new factory is needed because the one from SetUp holds the old provider. Registering it
    // under the same name puts it in the place of the first.
    m_pMaster = new MasterFactory(m_xAppProvider);
    m_xMaster = static_cast<provider::XScriptProviderFactory*>(m_pMaster);
    dynamic_cast<office::ComponentContext*>(m_xContext.get())
        ->addSingletonFactory(u"com.tav.quor.script.provider.theMasterScriptProviderFactory",
                              m_xMaster);
    // Both halves of the test use a handler of their own, since a handler keeps a provider once it
    // has one.
    handler({})->dispatchWithNotification(url(USER_SCRIPT), {}, m_xListener);
    ASSERT_EQ(m_pListener->aEvents.size(), 1u);
    EXPECT_EQ(text(m_pListener->aEvents[0].Result),
              OUString(u"ScriptProtocolHandler::dispatch: caught com.tav.quor.orv.RuntimeException"
                       u"ScriptProtocolHandler::dispatchWithNotification: validate xFunc - unable "
                       u"to obtain XScript interface"));

    // No master factory at all: the unsatisfied query, wrapped.
    dynamic_cast<office::ComponentContext*>(m_xContext.get())
        ->addSingletonFactory(u"com.tav.quor.script.provider.theMasterScriptProviderFactory", {});
    handler({})->dispatchWithNotification(url(USER_SCRIPT), {}, m_xListener);
    ASSERT_EQ(m_pListener->aEvents.size(), 2u);
    EXPECT_EQ(m_pListener->aEvents[1].State, 0);
    // Only the start is compared: the text of the wrapped exception follows it, and the message
    // prints the whole when the check fails.
    EXPECT_TRUE(text(m_pListener->aEvents[1].Result)
                    .startsWith(u"ScriptProtocolHandler::dispatch: caught "
                                u"com.tav.quor.orv.RuntimeExceptionScriptProtocolHandler::"
                                u"createScriptProvider(),  "))
        << text(m_pListener->aEvents[1].Result);
    // One dialog for each of the two failed dispatches.
    EXPECT_EQ(ModalScript::GetShown().size(), 2u);
}

TEST_F(ScriptHandlerTest, ADocumentProvidesItsScriptsAndItsContext)
{
    // The document allows macros, so the gate lets its script run. The same URL does nothing when
    // the answer is false, as the next test shows.
    orv::Reference<frame::XNotifyingDispatch> xDispatch = handler(documentFrame(true));
    xDispatch->dispatchWithNotification(url(DOCUMENT_SCRIPT), {arg(u"x", 7)}, m_xListener);
    EXPECT_EQ(m_pDocScript->aCalls, (std::vector<std::vector<sal_Int32>>{{7}}));
    EXPECT_TRUE(m_pMaster->aContexts.empty()) << "the document's own provider is used";
    ASSERT_EQ(m_pListener->aEvents.size(), 1u);
    EXPECT_EQ(m_pListener->aEvents[0].State, 1);
}

// The macro security gate decides by the location the script URL names, however it is
// spelled or escaped, not by the word "document" somewhere in the URL.
TEST_F(ScriptHandlerTest, DocumentForbiddingMacrosRunsNoDocumentScript)
{
    struct Case
    {
        const char16_t* url;
        // Whether the script runs although the document forbids macros.
        bool runs;
    };
    // The name and value of the location are compared unescaped and without regard to case:
    // "%64ocument" reads as "document". A missing, undecodable or unknown location counts as the
    // document's. Of several locations one that names the document is enough to refuse, while user
    // with share runs. The word "documentation" in the script's name has no effect.
    const Case aCases[] = {
        {DOCUMENT_SCRIPT, false},
        {u"vnd.tav.quor.script:Standard.Module1.Main?language=Basic&location=Document", false},
        {u"vnd.tav.quor.script:Standard.Module1.Main?language=Basic&location=DOCUMENT", false},
        {u"vnd.tav.quor.script:Standard.Module1.Main?language=Basic&location=%64ocument", false},
        {u"vnd.tav.quor.script:Standard.Module1.Main?language=Basic&loc%61tion=doc%75ment", false},
        {u"vnd.tav.quor.script:Standard.Module1.Main?language=Basic&LOCATION=document", false},
        {u"vnd.tav.quor.script:Standard.Module1.Main?language=Basic", false}, // no location
        {u"vnd.tav.quor.script:Standard.Module1.Main?location=user&location=document", false},
        {u"vnd.tav.quor.script:Standard.Module1.Main?location=%ff", false}, // no UTF-8
        {u"vnd.tav.quor.script:Standard.Module1.Main?location=vnd.tav.quor.pkg", false},
        {USER_SCRIPT, true},
        {u"vnd.tav.quor.script:Standard.Module1.Main?language=Basic&location=share", true},
        {u"vnd.tav.quor.script:Standard.Module1.Main?language=Basic&location=User", true},
        {u"vnd.tav.quor.script:Tools.documentation.Main?language=Basic&location=user", true},
        {u"vnd.tav.quor.script:x.py$main?language=Python&location=user:pkg", true},
        {u"vnd.tav.quor.script:Standard.Module1.Main?location=user&location=share", true},
    };
    for (const Case& rCase : aCases)
    {
        // The listener lives through the whole table, so its events are dropped before each case;
        // the document's recorder is new through documentFrame.
        m_pListener->aEvents.clear();
        orv::Reference<frame::XNotifyingDispatch> xDispatch = handler(documentFrame(false));
        xDispatch->dispatchWithNotification(url(rCase.url), {}, m_xListener);
        // The document's own provider serves the allowed locations too, so this one recorder tells
        // refused from run in all cases.
        EXPECT_EQ(m_pDocScript->aCalls.size(), rCase.runs ? 1u : 0u) << OUString(rCase.url);
        EXPECT_EQ(m_pListener->aEvents.size(), rCase.runs ? 1u : 0u)
            << OUString(rCase.url) << ": a refused script tells nobody";
    }
    // Looked at once after the loop: neither a refused script nor one that ran has raised a dialog
    // in any round.
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(ScriptHandlerTest, DocumentScriptWithoutInvocationContextDoesNothing)
{
    // No frame, and a frame whose controller shows no document that runs scripts.
    const orv::Reference<frame::XFrame> aFrames[] = {
        {}, new Frame(nullptr), new Frame(new Controller(nullptr))};
    // The three frames stop the search for a document at different steps: no frame, no controller,
    // no model. All must end alike, with no script run and nobody told.
    for (const orv::Reference<frame::XFrame>& xFrame : aFrames)
    {
        handler(xFrame)->dispatchWithNotification(url(DOCUMENT_SCRIPT), {}, m_xListener);
        // Not cleared between the rounds, so an event from an earlier frame would be seen as well.
        EXPECT_TRUE(m_pListener->aEvents.empty());
        EXPECT_TRUE(m_pAppScript->aCalls.empty());
    }
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(ScriptHandlerTest, ADocumentWithoutScriptContainerReportsTheMissingInterface)
{
    // This document can run scripts but returns no container, so the gate cannot ask whether
    // macros are allowed. The script must not run in that case.
    handler(documentFrame(std::nullopt))
        ->dispatchWithNotification(url(DOCUMENT_SCRIPT), {}, m_xListener);
    EXPECT_TRUE(m_pDocScript->aCalls.empty());
    // Unlike a refusal, which is silent, the missing container is an error: the listener hears of
    // it and a dialog is shown.
    ASSERT_EQ(m_pListener->aEvents.size(), 1u);
    EXPECT_EQ(m_pListener->aEvents[0].State, 0);
    EXPECT_EQ(text(m_pListener->aEvents[0].Result),
              OUString(u"ScriptProtocolHandler::dispatch: caught com.tav.quor.orv.RuntimeException"
                       u"unsatisfied query for interface of type "
                       u"com.tav.quor.document.XEmbeddedScripts!"));
    EXPECT_EQ(ModalScript::GetShown().size(), 1u);
}
