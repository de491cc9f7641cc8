// The proxy factory as the office reaches it: proxies of a target, alone and aggregated, with
// calls going through the generated proxies and the binary forwarding proxies.

#include "officefixture.hxx"

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XAggregation.hxx>
#include <com/tav/quor/orv/XWeak.hxx>
#include <com/tav/quor/proxyfactest/CounterException.hxx>
#include <com/tav/quor/proxyfactest/XAggregateOwn.hxx>
#include <com/tav/quor/proxyfactest/XLabelled.hxx>
#include <com/tav/quor/proxyfactest/XUnoffered.hxx>
#include <com/tav/quor/reflection/XProxyFactory.hxx>
#include <cppo/implbase.hxx>
#include <orv/Any.hxx>
#include <orv/WeakReference.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace reflection = com::tav::quor::reflection;
namespace test = com::tav::quor::proxyfactest;
using orv::Any;
using orv::Reference;
using orv::typeOf;
using rtl::OUString;

namespace
{
class Target : public cppo::WeakImplHelper<test::XLabelled>
{
public:
    explicit Target(bool* pDestroyed) : m_pDestroyed(pDestroyed) {}
    ~Target() override { *m_pDestroyed = true; }

    Any SAL_CALL queryInterface(const orv::Type& rType) override
    {
        ++m_nQueries;
        if (m_bFailQueries && rType == typeOf<test::XUnoffered>())
            throw orv::RuntimeException(u"no queries today", Reference<orv::XInterface>());
        return WeakImplHelper::queryInterface(rType);
    }
    sal_Int32 SAL_CALL next() override { return ++m_nNext; }
    void SAL_CALL fail(const OUString& rMessage) override
    {
        throw test::CounterException(rMessage, static_cast<cppo::OWeakObject*>(this), m_nNext);
    }
    OUString SAL_CALL getLabel() override { return m_aLabel; }
    void SAL_CALL setLabel(const OUString& rLabel) override { m_aLabel = rLabel; }
    OUString SAL_CALL describe() override { return u"target " + m_aLabel; }

    int m_nQueries = 0;
    bool m_bFailQueries = false;
    sal_Int32 m_nNext = 0;
    OUString m_aLabel;

private:
    bool* m_pDestroyed;
};

// Aggregates a proxy root: its own interface first, everything else from the root.
class Aggregate : public cppo::WeakImplHelper<test::XAggregateOwn>
{
public:
    // The root is made here so that no reference to it but m_xRoot outlives setDelegator: once
    // the delegator is set, releasing any other would count on the aggregate.
    Aggregate(const Reference<reflection::XProxyFactory>& xFactory,
              const Reference<orv::XInterface>& xTarget)
        : m_xRoot(xFactory->makeProxy(xTarget))
    {
        osl_atomic_increment(&m_refCount);
        m_xRoot->setDelegator(static_cast<cppo::OWeakObject*>(this));
        osl_atomic_decrement(&m_refCount);
    }
    ~Aggregate() override { m_xRoot->setDelegator(Reference<orv::XInterface>()); }

    Any SAL_CALL queryInterface(const orv::Type& rType) override
    {
        Any aRet = WeakImplHelper::queryInterface(rType);
        return aRet.hasValue() ? aRet : m_xRoot->queryAggregation(rType);
    }
    OUString SAL_CALL own() override { return u"aggregate"; }

private:
    Reference<orv::XAggregation> m_xRoot;
};

class ProxyFactory : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartOffice({OUString(u"libproxymaker.so")}));
        m_xFactory.set(
            ServiceFactory()->createInstance(OUString(u"com.tav.quor.reflection.ProxyFactory")),
            orv::QUERY);
        ASSERT_TRUE(m_xFactory.is());
        m_pTarget = new Target(&m_bTargetDestroyed);
        m_xTarget = static_cast<cppo::OWeakObject*>(m_pTarget);
    }
    void TearDown() override
    {
        m_xTarget.clear();
        m_xFactory.clear();
        OfficeFixture::TearDown();
    }

    Reference<reflection::XProxyFactory> m_xFactory;
    bool m_bTargetDestroyed = false;
    Target* m_pTarget = nullptr;
    Reference<orv::XInterface> m_xTarget;
};

TEST_F(ProxyFactory, NamesItsImplementationAndIsOnePerProcess)
{
    Reference<lang::XServiceInfo> xInfo(m_xFactory, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    EXPECT_EQ(OUString(u"com.tav.quor.comp.reflection.ProxyFactory"),
              xInfo->getImplementationName());
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.reflection.ProxyFactory"));
    Reference<orv::XInterface> xAgain =
        ServiceFactory()->createInstance(OUString(u"com.tav.quor.reflection.ProxyFactory"));
    EXPECT_EQ(Reference<orv::XInterface>(m_xFactory, orv::QUERY).get(), xAgain.get());
}

TEST_F(ProxyFactory, RootAnswersItsOwnInterfacesWithoutAskingTheTarget)
{
    Reference<orv::XAggregation> xRoot = m_xFactory->makeProxy(m_xTarget);
    ASSERT_TRUE(xRoot.is());
    int nQueries = m_pTarget->m_nQueries;
    EXPECT_TRUE(xRoot->queryAggregation(typeOf<orv::XWeak>()).hasValue());
    EXPECT_TRUE(xRoot->queryAggregation(typeOf<orv::XAggregation>()).hasValue());
    EXPECT_EQ(nQueries, m_pTarget->m_nQueries);
}

TEST_F(ProxyFactory, ForwardsEveryCallToTheTarget)
{
    Reference<orv::XAggregation> xRoot = m_xFactory->makeProxy(m_xTarget);
    Reference<test::XLabelled> xLabelled(xRoot->queryAggregation(typeOf<test::XLabelled>()),
                                         orv::QUERY);
    ASSERT_TRUE(xLabelled.is());
    EXPECT_NE(static_cast<test::XLabelled*>(m_pTarget), xLabelled.get())
        << "a proxy, not the target";
    EXPECT_EQ(1, xLabelled->next());
    EXPECT_EQ(2, xLabelled->next());
    xLabelled->setLabel(u"seven");
    EXPECT_EQ(OUString(u"seven"), m_pTarget->m_aLabel);
    EXPECT_EQ(OUString(u"target seven"), xLabelled->describe());
    EXPECT_EQ(2, m_pTarget->m_nNext);
}

TEST_F(ProxyFactory, FindsTheProxyItMadeWhileItIsHeld)
{
    Reference<orv::XAggregation> xRoot = m_xFactory->makeProxy(m_xTarget);
    Any aFirst = xRoot->queryAggregation(typeOf<test::XCounter>());
    ASSERT_TRUE(aFirst.hasValue());
    int nQueries = m_pTarget->m_nQueries;
    Any aSecond = xRoot->queryAggregation(typeOf<test::XCounter>());
    EXPECT_EQ(Reference<test::XCounter>(aFirst, orv::QUERY).get(),
              Reference<test::XCounter>(aSecond, orv::QUERY).get());
    EXPECT_EQ(nQueries, m_pTarget->m_nQueries) << "the target was not asked again";
}

TEST_F(ProxyFactory, AnAggregateAnswersForTheProxiesAndGivesThemItsIdentity)
{
    Reference<test::XAggregateOwn> xAggregate = new Aggregate(m_xFactory, m_xTarget);
    Reference<test::XCounter> xCounter(xAggregate, orv::QUERY);
    ASSERT_TRUE(xCounter.is());
    EXPECT_EQ(1, xCounter->next());

    Reference<test::XAggregateOwn> xOwn(xCounter, orv::QUERY);
    ASSERT_TRUE(xOwn.is()) << "the proxy's queries go to the aggregate";
    EXPECT_EQ(OUString(u"aggregate"), xOwn->own());
    EXPECT_EQ(Reference<orv::XInterface>(xAggregate, orv::QUERY).get(),
              Reference<orv::XInterface>(xCounter, orv::QUERY).get());
    EXPECT_FALSE(Reference<test::XUnoffered>(xCounter, orv::QUERY).is());
}

TEST_F(ProxyFactory, TargetExceptionsPassThroughUnchanged)
{
    Reference<orv::XAggregation> xRoot = m_xFactory->makeProxy(m_xTarget);
    Reference<test::XCounter> xCounter(xRoot->queryAggregation(typeOf<test::XCounter>()),
                                       orv::QUERY);
    ASSERT_TRUE(xCounter.is());
    xCounter->next();
    try
    {
        xCounter->fail(u"boom");
        ADD_FAILURE() << "no exception";
    }
    catch (const test::CounterException& e)
    {
        EXPECT_EQ(OUString(u"boom"), e.Message);
        EXPECT_EQ(1, e.Count);
        EXPECT_EQ(m_xTarget.get(), Reference<orv::XInterface>(e.Context, orv::QUERY).get());
    }
}

TEST_F(ProxyFactory, AnswersNothingForUnofferedTypesAndRaisesFailedQueries)
{
    Reference<orv::XAggregation> xRoot = m_xFactory->makeProxy(m_xTarget);
    EXPECT_FALSE(xRoot->queryAggregation(typeOf<test::XUnoffered>()).hasValue());
    m_pTarget->m_bFailQueries = true;
    try
    {
        xRoot->queryAggregation(typeOf<test::XUnoffered>());
        ADD_FAILURE() << "no exception";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ(OUString(u"no queries today"), e.Message);
    }
}

TEST_F(ProxyFactory, ANullTargetOffersOnlyTheRoot)
{
    Reference<orv::XAggregation> xRoot = m_xFactory->makeProxy(Reference<orv::XInterface>());
    ASSERT_TRUE(xRoot.is());
    EXPECT_TRUE(xRoot->queryAggregation(typeOf<orv::XWeak>()).hasValue());
    EXPECT_FALSE(xRoot->queryAggregation(typeOf<test::XCounter>()).hasValue());
}

TEST_F(ProxyFactory, ProxiesAndRootGoWithTheirLastReference)
{
    Reference<orv::XAggregation> xRoot = m_xFactory->makeProxy(m_xTarget);
    orv::WeakReferenceHelper aRoot(Reference<orv::XInterface>(xRoot, orv::QUERY));
    Reference<test::XCounter> xCounter(xRoot->queryAggregation(typeOf<test::XCounter>()),
                                       orv::QUERY);
    ASSERT_TRUE(xCounter.is());
    xRoot.clear();
    EXPECT_TRUE(aRoot.get().is()) << "a forwarding proxy keeps its root";
    m_pTarget = nullptr;
    m_xTarget.clear();
    EXPECT_FALSE(m_bTargetDestroyed) << "and the root keeps the target";
    EXPECT_EQ(1, xCounter->next());
    xCounter.clear();
    EXPECT_FALSE(aRoot.get().is());
    EXPECT_TRUE(m_bTargetDestroyed);
}
} // namespace
