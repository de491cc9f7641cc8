// The system integration manager as the office reaches it, over the locale and proxy backends
// and two test backends inserted into the service manager: one that names no components and
// one whose creation fails.

#include <office/bootstrap.hxx>

#include <com/tav/quor/configuration/backend/XBackend.hxx>
#include <com/tav/quor/configuration/backend/XBackendChangesListener.hxx>
#include <com/tav/quor/configuration/backend/XBackendChangesNotifier.hxx>
#include <com/tav/quor/configuration/backend/XLayer.hxx>
#include <com/tav/quor/configuration/backend/XSingleLayerStratum.hxx>
#include <com/tav/quor/configuration/backend/XUpdatableLayer.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/util/XTimeStamped.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <cstdlib>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
namespace container = com::tav::quor::container;
namespace backend = com::tav::quor::configuration::backend;
using rtl::OUString;

namespace
{

// Runs the integration manager over real and test backends and checks which layers it lists, in
// which order, and what it passes on. The test factories and the backends they make write into one
// Journal owned by the fixture, so a test can count creations, failures and disposals and see the
// components asked for. A test that uses them must insert them after the context is made and
// before it calls initialize, since that is when the manager looks for backends. The stamps helper
// then reduces a listing to its time stamps, which tell the layers apart.
struct Journal
{
    int nCreated = 0;
    int nFailed = 0;
    int nDisposed = 0;
    std::vector<std::string> aAsked;     // components asked of the everywhere backend
    std::vector<std::string> aListeners; // "add C" / "remove C"
};

std::string str(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

// A layer without content; its fixed time stamp is what marks it in a listing.
class StampLayer : public cppo::WeakImplHelper2<backend::XLayer, util::XTimeStamped>
{
public:
    void SAL_CALL readData(const orv::Reference<backend::XLayerHandler>&) override {}
    OUString SAL_CALL getTimestamp() override { return u"everywhere"; }
};

// Answers every component with a new layer and notes the request. It also takes change listeners
// and can be disposed, so that the tests can see whether the manager passes such calls on.
class EverywhereBackend
    : public cppo::WeakImplHelper3<backend::XSingleLayerStratum, backend::XBackendChangesNotifier,
                                   lang::XComponent>
{
public:
    explicit EverywhereBackend(Journal& r) : m_rJournal(r) {}
    orv::Reference<backend::XLayer> SAL_CALL getLayer(const OUString& rId,
                                                      const OUString& rStamp) override
    {
        // The manager is expected to ask without a time stamp, and a request that carries one
        // fails the test from here.
        EXPECT_TRUE(rStamp.isEmpty());
        m_rJournal.aAsked.push_back(str(rId));
        return new StampLayer;
    }
    orv::Reference<backend::XUpdatableLayer> SAL_CALL getUpdatableLayer(const OUString&) override
    {
        // Not used by the tests, as the manager refuses updates itself.
        return {};
    }
    void SAL_CALL addChangesListener(const orv::Reference<backend::XBackendChangesListener>&,
                                     const OUString& rComponent) override
    {
        // Only the component is noted; the listener is neither kept nor called, so the tests may
        // pass an empty one.
        m_rJournal.aListeners.push_back("add " + str(rComponent));
    }
    void SAL_CALL removeChangesListener(const orv::Reference<backend::XBackendChangesListener>&,
                                        const OUString& rComponent) override
    {
        m_rJournal.aListeners.push_back("remove " + str(rComponent));
    }
    void SAL_CALL dispose() override { ++m_rJournal.nDisposed; }
    void SAL_CALL addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void SAL_CALL removeEventListener(const orv::Reference<lang::XEventListener>&) override {}

private:
    // A reference, so the journal has to outlive the backend.
    Journal& m_rJournal;
};

// A backend factory without registration data; bFail makes every creation fail.
class TestFactory : public cppo::WeakImplHelper2<lang::XSingleComponentFactory, lang::XServiceInfo>
{
public:
    TestFactory(Journal& r, bool bFail) : m_rJournal(r), m_bFail(bFail) {}
    orv::Reference<orv::XInterface>
        SAL_CALL createInstanceWithContext(const orv::Reference<orv::XComponentContext>&) override
    {
        if (m_bFail)
        {
            // Counted before the throw, so the test can tell a failed attempt from a factory that
            // was never asked.
            ++m_rJournal.nFailed;
            throw orv::RuntimeException(u"cannot be made", {});
        }
        ++m_rJournal.nCreated;
        return static_cast<cppo::OWeakObject*>(new EverywhereBackend(m_rJournal));
    }
    orv::Reference<orv::XInterface> SAL_CALL createInstanceWithArgumentsAndContext(
        const orv::Sequence<orv::Any>&, const orv::Reference<orv::XComponentContext>& rC) override
    {
        // Forwards to the other method, so a creation is counted in the same way whichever one the
        // manager calls. The arguments are dropped.
        return createInstanceWithContext(rC);
    }
    OUString SAL_CALL getImplementationName() override
    {
        // The two factories carry different implementation names, while both answer to the same
        // service name.
        return m_bFail ? u"test.FailingBackend" : u"test.EverywhereBackend";
    }
    bool SAL_CALL supportsService(const OUString& r) override
    {
        // This is the service name under which the manager finds the test backends; nothing here
        // tells it which components they supply.
        return r == u"com.tav.quor.configuration.backend.PlatformBackend";
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return {OUString(u"com.tav.quor.configuration.backend.PlatformBackend")};
    }

private:
    Journal& m_rJournal;
    bool m_bFail;
};

class SystemIntegration : public ::testing::Test
{
protected:
    // The environment is prepared before the context exists, so that no backend can read other
    // values. The manager is created here but not initialized, which is left to each test.
    void SetUp() override
    {
        ::setenv("LANG", "de_DE.UTF-8", 1);
        ::unsetenv("LC_ALL");
        ::setenv("http_proxy", "http://proxy.example:3128", 1);
        office::OfficeSetup aSetup;
        // The locale layer and its describer, the proxy backend and the manager come from separate
        // libraries, and all of them have to be registered with the context.
        for (const char16_t* p : {u"libcfglayers.so", u"libregionconfig.so", u"libproxybackend.so",
                                  u"libsysintegrate.so"})
            aSetup.components.push_back(p);
        m_xContext = office::createOfficeContext(aSetup);
        m_xManager.set(m_xContext->getServiceManager()->createInstanceWithContext(
                           u"com.tav.quor.configuration.backend.SystemIntegration", m_xContext),
                       orv::QUERY_THROW);
    }
    void TearDown() override
    {
        ::unsetenv("http_proxy");
        // The manager is let go before the context that made it is disposed.
        m_xManager.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }
    // Puts one working and one failing factory into the service manager of this context. It must
    // run before initialize, or that discovery does not find them.
    void insertTestBackends()
    {
        orv::Reference<container::XSet> xSet(m_xContext->getServiceManager(), orv::QUERY_THROW);
        xSet->insert(orv::Any(
            orv::Reference<lang::XSingleComponentFactory>(new TestFactory(m_aJournal, false))));
        xSet->insert(orv::Any(
            orv::Reference<lang::XSingleComponentFactory>(new TestFactory(m_aJournal, true))));
    }
    // Starts a discovery without arguments. Calling it again adds to what was found before and
    // does not replace it.
    void initialize()
    {
        orv::Reference<lang::XInitialization>(m_xManager, orv::QUERY_THROW)->initialize({});
    }
    // The time stamps of the layers listed for the component.
    std::vector<std::string> stamps(const OUString& rComponent, const OUString& rEntity = u"")
    {
        std::vector<std::string> a;
        // An empty reference in the listing is kept as "(none)", so the result has as many entries
        // as the listing and a gap shows up in the comparison.
        for (const auto& xLayer : m_xManager->listLayers(rComponent, rEntity))
            a.push_back(xLayer.is()
                            ? str(orv::Reference<util::XTimeStamped>(xLayer, orv::QUERY_THROW)
                                      ->getTimestamp())
                            : "(none)");
        return a;
    }

    // Declared before the context and the manager and therefore destroyed after them, because the
    // factories and backends hold references to it.
    Journal m_aJournal;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<backend::XBackend> m_xManager;
};

} // namespace

TEST_F(SystemIntegration, NamesItselfAndRefusesUpdates)
{
    orv::Reference<lang::XServiceInfo> xInfo(m_xManager, orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"com.tav.quor.comp.configuration.backend.SystemIntegration"),
              xInfo->getImplementationName());
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.configuration.backend.Backend"));
    EXPECT_EQ(2, xInfo->getSupportedServiceNames().getLength());
    // One component that a backend supplies and one that none does: both are refused in the same
    // way, for any entity and for the own one.
    for (const char16_t* p : {u"org.lumivex.Inet", u"nobody.supplies.this"})
    {
        EXPECT_THROW(m_xManager->getUpdateHandler(p, u"x"), lang::NoSupportException);
        EXPECT_THROW(m_xManager->getOwnUpdateHandler(p), lang::NoSupportException);
    }
}

TEST_F(SystemIntegration, ListsTheLayersOfTheBackendsThatSupplyAComponent)
{
    // Before initialisation nothing is known.
    EXPECT_EQ(0, m_xManager->listLayers(u"org.lumivex.Inet", u"").getLength());
    // From here on the component that gave no layers above has one.
    initialize();
    EXPECT_EQ((std::vector<std::string>{"http=proxy.example:3128"}), stamps(u"org.lumivex.Inet"));
    // The locale backend's stamp is its three texts joined without a separator.
    EXPECT_EQ((std::vector<std::string>{"de-DEde-DEde-DE"}), stamps(u"org.lumivex.System"));
    // Names match exactly; the entity changes nothing.
    EXPECT_TRUE(stamps(u"org.lumivex.inet").empty());
    EXPECT_EQ(stamps(u"org.lumivex.Inet"), stamps(u"org.lumivex.Inet", u"someone"));
    // The own layers need no entity and have the same count as the listing above.
    EXPECT_EQ(1, m_xManager->listOwnLayers(u"org.lumivex.Inet").getLength());
}

TEST_F(SystemIntegration, BackendsWithoutComponentsComeFirstForEveryComponent)
{
    insertTestBackends();
    initialize();
    // The test backend comes first although it was inserted after the libraries were registered.
    EXPECT_EQ((std::vector<std::string>{"everywhere", "http=proxy.example:3128"}),
              stamps(u"org.lumivex.Inet"));
    EXPECT_EQ((std::vector<std::string>{"everywhere", "de-DEde-DEde-DE"}),
              stamps(u"org.lumivex.System"));
    // No backend names this component, so the one without a component list is the only one to
    // answer.
    EXPECT_EQ((std::vector<std::string>{"everywhere"}), stamps(u"something.Else"));
    // Three listings made three requests, in the order of the calls: the manager asks the backend
    // anew for each listing.
    EXPECT_EQ(
        (std::vector<std::string>{"org.lumivex.Inet", "org.lumivex.System", "something.Else"}),
        m_aJournal.aAsked);
    // The backend that cannot be made was tried once and is gone; the other was made once.
    EXPECT_EQ(1, m_aJournal.nFailed);
    // Three listings but one creation, so the manager keeps the instance it made during discovery.
    EXPECT_EQ(1, m_aJournal.nCreated);

    // A second discovery lists every backend again.
    initialize();
    // The listing grows from two entries to four. The order by groups holds across both
    // discoveries: the two layers for every component still stand before the two proxy layers.
    EXPECT_EQ((std::vector<std::string>{"everywhere", "everywhere", "http=proxy.example:3128",
                                        "http=proxy.example:3128"}),
              stamps(u"org.lumivex.Inet"));
    // The failure is not remembered, so the second discovery tries the factory again.
    EXPECT_EQ(2, m_aJournal.nFailed);
}

TEST_F(SystemIntegration, ForwardsListenersAndDisposesBackends)
{
    insertTestBackends();
    initialize();
    orv::Reference<backend::XBackendChangesNotifier> xNotifier(m_xManager, orv::QUERY_THROW);
    // The listener is empty because the test backend looks at the component name alone.
    xNotifier->addChangesListener({}, u"org.lumivex.Inet");
    xNotifier->removeChangesListener({}, u"org.lumivex.System");
    // Both calls arrive with their component names unchanged. The locale backend has no notifier
    // interface, and the call for its component still goes through.
    EXPECT_EQ((std::vector<std::string>{"add org.lumivex.Inet", "remove org.lumivex.System"}),
              m_aJournal.aListeners);
    orv::Reference<lang::XComponent>(m_xManager, orv::QUERY_THROW)->dispose();
    // One discovery made one instance, and it is disposed exactly once.
    EXPECT_EQ(1, m_aJournal.nDisposed);
    // Disposed: the context is let go and a new discovery finds nothing.
    initialize();
    // The same call without the disposal would list the test layer and the proxy layer.
    EXPECT_EQ(0, m_xManager->listLayers(u"org.lumivex.Inet", u"").getLength());
}
