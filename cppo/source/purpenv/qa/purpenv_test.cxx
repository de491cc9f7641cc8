// The purpose environment wrapper and the purpose mapping, around an enterable of the test's
// own that records what compcore asks of it. Calls go through the binary dispatch of the
// purpose proxies onto objects mapped into "orv" by the generated bridge.

#include <cppo/helper/purpenv/Environment.hxx>
#include <cppo/helper/purpenv/Mapping.hxx>

#include <com/tav/quor/purpenvtest/Refused.hxx>
#include <com/tav/quor/purpenvtest/XHolder.hxx>
#include <com/tav/quor/purpenvtest/XItem.hxx>
#include <cppo/implbase.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>
#include <orv/TypeDescription.hxx>
#include <orv/dispatcher.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace test = com::tav::quor::purpenvtest;
using orv::Reference;
using orv::Sequence;
using rtl::OUString;
namespace purpenv = cppo::helper::purpenv;

namespace
{
// Counts items from constructor to destructor, so a test can tell whether the copies made by
// mapping and conversion have let go of them.
std::atomic<int> g_nLiveItems{0};

class Item : public cppo::WeakImplHelper<test::XItem>
{
public:
    explicit Item(sal_Int32 nId) : m_nId(nId) { ++g_nLiveItems; }
    ~Item() override { --g_nLiveItems; }
    sal_Int32 SAL_CALL id() override { return m_nId; }

private:
    sal_Int32 m_nId;
};

// The real object behind the proxies. Its members cover the shapes of a call: an in/out sequence
// of interfaces, a plain parameter with a result, and an attribute that is read and written.
class Holder : public cppo::WeakImplHelper<test::XHolder>
{
public:
    // Replaces rItems with a reversed copy plus one new item. For {1, 2}, item 1 goes to index 2 -
    // 1 - 0 = 1, item 2 to index 0 and Item(100) to index 2, giving {2, 1, 100}. An empty sequence
    // throws before anything is assigned.
    void SAL_CALL turn(Sequence<Reference<test::XItem>>& rItems) override
    {
        if (rItems.getLength() == 0)
            throw test::Refused(u"nothing to turn", Reference<orv::XInterface>());
        Sequence<Reference<test::XItem>> aTurned(rItems.getLength() + 1);
        for (sal_Int32 i = 0; i < rItems.getLength(); ++i)
            aTurned[rItems.getLength() - 1 - i] = rItems[i];
        aTurned[rItems.getLength()] = new Item(100);
        rItems = aTurned;
    }
    sal_Int32 SAL_CALL plain(sal_Int32 a) override { return a + 1; }
    sal_Int32 SAL_CALL getNumber() override { return m_nNumber; }
    void SAL_CALL setNumber(sal_Int32 n) override { m_nNumber = n; }

    sal_Int32 m_nNumber = 0;
};

// Runs every callee at once, counting what it was asked for.
class RecordingEnterable : public cppo::Enterable
{
public:
    // pDestroyed, when given, is written by the destructor and so must outlive the enterable.
    explicit RecordingEnterable(bool* pDestroyed = nullptr) : m_pDestroyed(pDestroyed) {}
    ~RecordingEnterable() override
    {
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }
    void v_enter() override { ++m_nEnter; }
    void v_leave() override { ++m_nLeave; }
    // The callee has to finish before this returns, because invokeInside passes a pointer to a
    // functor on its caller's stack.
    void v_callInto_v(orv_EnvCallee pCallee, va_list* pParam) override
    {
        ++m_nCallInto;
        pCallee(pParam);
    }
    void v_callOut_v(orv_EnvCallee pCallee, va_list* pParam) override
    {
        ++m_nCallOut;
        pCallee(pParam);
    }
    bool v_isValid(OUString* pReason) override
    {
        *pReason = u"recorded";
        return true;
    }

    int m_nEnter = 0, m_nLeave = 0, m_nCallInto = 0, m_nCallOut = 0;

private:
    bool* m_pDestroyed;
};

// Looks the environment up by name with a null context, so tests asking for the same name share
// it. The caller owns one reference.
orv_Environment* sharedEnvironment(const char* pName)
{
    orv_Environment* pEnv = nullptr;
    OUString aName = OUString::createFromAscii(pName);
    orv_getEnvironment(&pEnv, aName.pData, nullptr);
    return pEnv;
}

// Makes a new environment on each call, so a wrapper around it does not touch the shared ones. The
// caller owns the reference.
orv_Environment* newEnvironment(const char* pName)
{
    orv_Environment* pEnv = nullptr;
    OUString aName = OUString::createFromAscii(pName);
    orv_createEnvironment(&pEnv, aName.pData, nullptr);
    return pEnv;
}

typelib_InterfaceTypeDescription* interfaceOf(const orv::Type& rType)
{
    typelib_TypeDescription* pTD = nullptr;
    typelib_typedescriptionreference_getDescription(&pTD, rType.getTypeLibType());
    typelib_typedescription_release(pTD); // descriptions live as long as the process
    return reinterpret_cast<typelib_InterfaceTypeDescription*>(pTD);
}

const typelib_TypeDescription* member(const char* pName)
{
    orv::TypeDescription aTD(pName);
    return aTD.get(); // lives as long as the process
}

// The calls a probe saw, as "pre name" and "post name".
struct ProbeLog
{
    std::vector<std::string> aEntries;
};

// Logs only the member's short name, so a read and a write of an attribute look alike. The address
// of the proxy is ignored, since it may be stale after a final release.
void probe(bool bPre, void*, void* pContext, typelib_TypeDescriptionReference*,
           typelib_MethodParameter*, sal_Int32, const typelib_TypeDescription* pMember, void*,
           void*[], orv_Any**)
{
    auto* pName =
        reinterpret_cast<const typelib_InterfaceMemberTypeDescription*>(pMember)->pMemberName;
    static_cast<ProbeLog*>(pContext)->aEntries.push_back(std::string(bPre ? "pre " : "post ") +
                                                         OUString(pName).toUtf8().getStr());
}

// A holder mapped into "orv", and a purpose environment "orv:recorded" with mappings both ways.
class PurposeMapping : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pMsci = sharedEnvironment("msci");
        m_pOrv = sharedEnvironment("orv");
        orv_getMapping(&m_pMsci2Orv, m_pMsci, m_pOrv, nullptr);
        orv_getMapping(&m_pOrv2Msci, m_pOrv, m_pMsci, nullptr);
        m_pPurpose = newEnvironment("orv:recorded");
        m_pEnterable = new RecordingEnterable;
        purpenv::Environment_initWithEnterable(m_pPurpose, m_pEnterable);
        // Registered before any proxy exists, because a proxy made by m_pInto looks up the
        // direction from the purpose environment to "orv" when it is constructed.
        purpenv::createMapping(&m_pBack, m_pPurpose, m_pOrv);
        purpenv::createMapping(&m_pInto, m_pOrv, m_pPurpose, probe, &m_aLog);
        // m_xHolder keeps the holder alive; m_pHolder only gives direct access to its fields.
        // m_pReal is the same object as seen in plain "orv", the interface that the proxies
        // forward to.
        m_pHolder = new Holder;
        m_xHolder = m_pHolder;
        m_pMsci2Orv->mapInterface(m_pMsci2Orv, &m_pReal, m_xHolder.get(),
                                  interfaceOf(orv::typeOf<test::XHolder>()));
        ASSERT_TRUE(m_pReal);
    }

    // Releases users before what they use: interfaces, then mappings, then environments. The
    // enterable belongs to the wrapper and is not deleted here.
    void TearDown() override
    {
        static_cast<orv_Interface*>(m_pReal)->release(static_cast<orv_Interface*>(m_pReal));
        m_xHolder.clear();
        m_pInto->release(m_pInto);
        m_pBack->release(m_pBack);
        m_pPurpose->release(m_pPurpose);
        m_pMsci2Orv->release(m_pMsci2Orv);
        m_pOrv2Msci->release(m_pOrv2Msci);
        m_pOrv->release(m_pOrv);
        m_pMsci->release(m_pMsci);
        EXPECT_EQ(0, g_nLiveItems) << "every item was released";
    }

    // The holder as a proxy living in the purpose environment.
    orv_Interface* holderProxy()
    {
        // Must start as null, since mapInterface releases a non-null out value. The caller gets
        // one reference to release.
        void* pProxy = nullptr;
        m_pInto->mapInterface(m_pInto, &pProxy, m_pReal, interfaceOf(orv::typeOf<test::XHolder>()));
        return static_cast<orv_Interface*>(pProxy);
    }

    // A binary call; answers the exception slot (null on success).
    static orv_Any* call(orv_Interface* pI, const char* pMember, void* pReturn, void** pArgs,
                         orv_Any* pExceptionBuffer)
    {
        // The slot starts out pointing at the caller's buffer. Success nulls it; after an
        // exception it still points there, and the caller must destruct the content.
        orv_Any* pExc = pExceptionBuffer;
        pI->pDispatcher(pI, member(pMember), pReturn, pArgs, &pExc);
        return pExc;
    }

    orv_Environment* m_pMsci = nullptr;
    orv_Environment* m_pOrv = nullptr;
    orv_Environment* m_pPurpose = nullptr;
    orv_Mapping* m_pMsci2Orv = nullptr;
    orv_Mapping* m_pOrv2Msci = nullptr;
    orv_Mapping* m_pBack = nullptr;
    orv_Mapping* m_pInto = nullptr;
    RecordingEnterable* m_pEnterable = nullptr;
    ProbeLog m_aLog;
    Holder* m_pHolder = nullptr;
    Reference<test::XHolder> m_xHolder;
    void* m_pReal = nullptr;
};

TEST_F(PurposeMapping, MapsAnInterfaceOnceAndNullToNull)
{
    orv_Interface* pFirst = holderProxy();
    ASSERT_TRUE(pFirst);
    EXPECT_NE(m_pReal, pFirst) << "a proxy, not the real interface";
    orv_Interface* pSecond = holderProxy();
    EXPECT_EQ(pFirst, pSecond) << "found again in the target registry";
    pSecond->release(pSecond);

    // pOut takes over the reference from the first mapping, so the release inside mapInterface
    // balances it and pFirst needs none of its own.
    void* pOut = pFirst;
    m_pInto->mapInterface(m_pInto, &pOut, nullptr, interfaceOf(orv::typeOf<test::XHolder>()));
    EXPECT_EQ(nullptr, pOut) << "the old value is released and cleared";
}

TEST_F(PurposeMapping, CallsRunInsideTheSourceEnvironmentAndAttributesKeepTheirShape)
{
    // The source is plain "orv": the proxy lives in the purpose environment, so its calls
    // leave it through the enterable's call-out when made from inside.
    orv_Interface* pProxy = holderProxy();
    ASSERT_TRUE(pProxy);
    // 41 goes in and Holder::plain adds 1. Neither value relates to interfaces, so the proxy hands
    // both pointers on unchanged.
    sal_Int32 nIn = 41, nOut = 0;
    void* aArgs[1] = {&nIn};
    orv_Any aExc;
    EXPECT_EQ(nullptr,
              call(pProxy, "com.tav.quor.purpenvtest.XHolder::plain", &nOut, aArgs, &aExc));
    EXPECT_EQ(42, nOut);

    sal_Int32 nNumber = 7;
    void* aWrite[1] = {&nNumber};
    EXPECT_EQ(nullptr,
              call(pProxy, "com.tav.quor.purpenvtest.XHolder::Number", nullptr, aWrite, &aExc))
        << "a write: one in argument, no return buffer";
    EXPECT_EQ(7, m_pHolder->m_nNumber);
    // The non-null return pointer alone makes this a read of the same member that was written
    // above; without parameters the argument array may be null.
    sal_Int32 nRead = 0;
    EXPECT_EQ(nullptr,
              call(pProxy, "com.tav.quor.purpenvtest.XHolder::Number", &nRead, nullptr, &aExc));
    EXPECT_EQ(7, nRead) << "a read fills the return buffer";

    // Earlier steps may already have gone out through the enterable, so only the difference
    // counts. It is exactly 1 because plain converts nothing and the proxy makes no second trip to
    // destroy copies.
    int nOutBefore = m_pEnterable->m_nCallOut;
    orv_Environment_enter(m_pPurpose);
    EXPECT_EQ(nullptr,
              call(pProxy, "com.tav.quor.purpenvtest.XHolder::plain", &nOut, aArgs, &aExc));
    // Entering null leaves the purpose environment, so the releases that follow run from outside
    // again.
    orv_Environment_enter(nullptr);
    EXPECT_EQ(nOutBefore + 1, m_pEnterable->m_nCallOut)
        << "from inside, the call to the real interface goes out";
    pProxy->release(pProxy);
}

TEST_F(PurposeMapping, ReplacesAnInOutSequenceOfInterfacesAndKeepsItOnAnException)
{
    orv_Interface* pProxy = holderProxy();
    ASSERT_TRUE(pProxy);
    orv::Type aSeqType = orv::typeOf<Sequence<Reference<test::XItem>>>();
    Sequence<Reference<test::XItem>> aItems{new Item(1), new Item(2)};
    orv_Sequence* pBinary = nullptr;
    orv_type_copyAndConvertData(&pBinary, &aItems, aSeqType.getTypeLibType(), m_pMsci2Orv);
    // Drops the C++ references, leaving the binary sequence to keep items 1 and 2 alive, so the
    // live count below shows what became of it.
    aItems = Sequence<Reference<test::XItem>>();

    // An argument is the address of the value, and a sequence's value is itself a pointer, hence
    // the address of pBinary. The proxy stores the new sequence through it.
    void* aArgs[1] = {&pBinary};
    orv_Any aExc;
    ASSERT_EQ(nullptr,
              call(pProxy, "com.tav.quor.purpenvtest.XHolder::turn", nullptr, aArgs, &aExc));
    ASSERT_EQ(3, pBinary->nElements);
    auto** ppItems = reinterpret_cast<orv_Interface**>(pBinary->elements);
    const sal_Int32 aExpected[] = {2, 1, 100};
    for (int i = 0; i < 3; ++i)
    {
        sal_Int32 nId = 0;
        EXPECT_EQ(nullptr,
                  call(ppItems[i], "com.tav.quor.purpenvtest.XItem::id", &nId, nullptr, &aExc));
        EXPECT_EQ(aExpected[i], nId);
    }
    // Items 1 and 2 are held by the new sequence and 100 was added, which makes 3. A reference
    // left over in the old sequence or a buffer would keep the count above 0 after the destruct
    // below.
    EXPECT_EQ(3, g_nLiveItems) << "the caller's old sequence was destroyed";
    orv_type_destructData(&pBinary, aSeqType.getTypeLibType(), nullptr);
    EXPECT_EQ(0, g_nLiveItems);

    // aItems is empty by now, so turn throws Refused.
    orv_Sequence* pEmpty = nullptr;
    orv_type_copyAndConvertData(&pEmpty, &aItems, aSeqType.getTypeLibType(), m_pMsci2Orv);
    orv_Sequence* pBefore = pEmpty;
    aArgs[0] = &pEmpty;
    orv_Any* pRaised =
        call(pProxy, "com.tav.quor.purpenvtest.XHolder::turn", nullptr, aArgs, &aExc);
    ASSERT_EQ(&aExc, pRaised);
    EXPECT_EQ(OUString(u"com.tav.quor.purpenvtest.Refused"), OUString(pRaised->pType->pTypeName));
    EXPECT_EQ(pBefore, pEmpty) << "on an exception the caller's value is untouched";
    // The call built the exception in aExc, so the test has to destroy it; the untouched sequence
    // is still the test's to destroy as well.
    orv_any_destruct(pRaised, nullptr);
    orv_type_destructData(&pEmpty, aSeqType.getTypeLibType(), nullptr);
    pProxy->release(pProxy);
}

TEST_F(PurposeMapping, ProbesEveryCallOnceBeforeAndOnceAfter)
{
    orv_Interface* pProxy = holderProxy();
    ASSERT_TRUE(pProxy);
    // Discards whatever making the proxy logged, so the expected list starts with the acquire.
    m_aLog.aEntries.clear();
    pProxy->acquire(pProxy);
    sal_Int32 nIn = 1, nOut = 0;
    void* aArgs[1] = {&nIn};
    orv_Any aExc;
    call(pProxy, "com.tav.quor.purpenvtest.XHolder::plain", &nOut, aArgs, &aExc);
    // The first release balances the acquire above; the second gives back the reference from
    // holderProxy and is the last. Its post entry still appears because s_proxyRelease copied the
    // probe and context beforehand.
    pProxy->release(pProxy);
    pProxy->release(pProxy);
    const std::vector<std::string> aExpected = {"pre acquire", "post acquire", "pre plain",
                                                "post plain",  "pre release",  "post release",
                                                "pre release", "post release"};
    EXPECT_EQ(aExpected, m_aLog.aEntries);

    // The back mapping has no probe.
    void* pBackProxy = nullptr;
    m_pBack->mapInterface(m_pBack, &pBackProxy, m_pReal, interfaceOf(orv::typeOf<test::XHolder>()));
    ASSERT_TRUE(pBackProxy);
    // Cleared after the mapping, so only the call and the release below could add an entry.
    m_aLog.aEntries.clear();
    call(static_cast<orv_Interface*>(pBackProxy), "com.tav.quor.purpenvtest.XHolder::plain", &nOut,
         aArgs, &aExc);
    static_cast<orv_Interface*>(pBackProxy)->release(static_cast<orv_Interface*>(pBackProxy));
    EXPECT_TRUE(m_aLog.aEntries.empty());
}

TEST_F(PurposeMapping, RegistryCallsFromOutsideRunInsideTheEnvironment)
{
    orv_Interface* pProxy = holderProxy();
    ASSERT_TRUE(pProxy);
    orv_ExtEnvironment* pExt = m_pPurpose->pExtEnv;
    rtl_uString* pOId = nullptr;
    // Read after the proxy was made, since that uses the registry too. The test is outside the
    // environment, so each of the two registry calls below goes in once, giving nBefore + 2.
    int nBefore = m_pEnterable->m_nCallInto;
    pExt->getObjectIdentifier(pExt, &pOId, pProxy);
    ASSERT_TRUE(pOId);
    void* pFound = nullptr;
    pExt->getRegisteredInterface(pExt, &pFound, pOId, interfaceOf(orv::typeOf<test::XHolder>()));
    EXPECT_EQ(static_cast<void*>(pProxy), pFound);
    EXPECT_EQ(nBefore + 2, m_pEnterable->m_nCallInto);
    rtl_uString_release(pOId);
    // The lookup gave pFound a reference of its own although it is the same proxy, so two releases
    // follow.
    static_cast<orv_Interface*>(pFound)->release(static_cast<orv_Interface*>(pFound));
    pProxy->release(pProxy);
}

// Counts the releases that reach the environment's own release.
int g_nSavedReleases = 0;
void(SAL_CALL* g_pOriginalRelease)(orv_Environment*) = nullptr;
void SAL_CALL countingRelease(orv_Environment* pEnv)
{
    ++g_nSavedReleases;
    g_pOriginalRelease(pEnv);
}

TEST(PurposeEnvironmentWrapper, GoesWithTheReleaseThatBalancesItsCountAndRestoresTheRecord)
{
    orv_Environment* pEnv = newEnvironment("orv:counted");
    pEnv->acquire(pEnv); // the test's own reference outlives the wrapper
    g_pOriginalRelease = pEnv->release;
    // Installed before the wrapper, so this is the release that the wrapper finds, has to forward
    // to and has to put back when it goes.
    pEnv->release = countingRelease;
    auto* pOriginalAcquire = pEnv->acquire;
    auto* pOriginalRevoke = pEnv->pExtEnv->revokeInterface;
    bool bEnterableDestroyed = false;
    purpenv::Environment_initWithEnterable(pEnv, new RecordingEnterable(&bEnterableDestroyed));
    EXPECT_NE(nullptr, pEnv->pReserved);
    EXPECT_NE(pOriginalAcquire, pEnv->acquire);
    EXPECT_NE(pOriginalRevoke, pEnv->pExtEnv->revokeInterface);

    // The acquire made before wrapping is not in the wrapper's count. From the creation reference
    // the count goes 1, 2, 3, 2, 1 here, and both releases are passed on. The next release takes
    // it to 0, while the test's own reference keeps the environment readable.
    pEnv->acquire(pEnv);
    pEnv->acquire(pEnv);
    pEnv->release(pEnv);
    pEnv->release(pEnv);
    EXPECT_FALSE(bEnterableDestroyed);
    EXPECT_EQ(2, g_nSavedReleases);
    pEnv->release(pEnv);
    EXPECT_TRUE(bEnterableDestroyed) << "the third release balances the count";
    EXPECT_EQ(3, g_nSavedReleases) << "and still reaches the environment";
    EXPECT_EQ(nullptr, pEnv->pReserved);
    EXPECT_EQ(countingRelease, pEnv->release);
    EXPECT_EQ(pOriginalAcquire, pEnv->acquire);
    EXPECT_EQ(pOriginalRevoke, pEnv->pExtEnv->revokeInterface);

    // Takes the counter out again, then gives back the test's own reference.
    pEnv->release = g_pOriginalRelease;
    pEnv->release(pEnv);
}

// An enterable that runs a piece of code when the wrapper deletes it, in the middle of the
// environment's last release.
class HookedEnterable : public RecordingEnterable
{
public:
    explicit HookedEnterable(std::function<void()> aOnDelete) : m_aOnDelete(std::move(aOnDelete)) {}
    // Runs before the member and the base are destroyed, so the function object is still whole.
    // What it captured by reference must be alive at that moment.
    ~HookedEnterable() override { m_aOnDelete(); }

private:
    std::function<void()> m_aOnDelete;
};

TEST(PurposeEnvironmentWrapper, ALookupDuringTheLastReleaseGetsANewEnvironment)
{
    // A listed environment (by type name and context) under a wrapper, as a purpose library
    // makes it.
    int nContext = 0;
    const OUString aName(u"orv");
    orv_Environment* pEnv = nullptr;
    // The address of nContext, together with the type name, sets this environment apart from the
    // shared "orv", which has a null context.
    orv_getEnvironment(&pEnv, aName.pData, &nContext);
    ASSERT_NE(nullptr, pEnv);
    orv_Environment* pFound = nullptr;
    // Starts non-null, so the null check at the end passes only if the hook ran, found an
    // environment and read its pReserved.
    void* pFoundReserved = &nContext;
    purpenv::Environment_initWithEnterable(pEnv, new HookedEnterable(
                                                     [&]
                                                     {
                                                         orv_getEnvironment(&pFound, aName.pData,
                                                                            &nContext);
                                                         if (pFound)
                                                             pFoundReserved = pFound->pReserved;
                                                     }));
    pEnv->release(pEnv);
    ASSERT_NE(nullptr, pFound);
    // pEnv is compared only as an address here; the environment may no longer exist.
    EXPECT_NE(pEnv, pFound) << "the going environment was taken up again after its wrapper went";
    EXPECT_EQ(nullptr, pFoundReserved) << "a new plain environment";
    pFound->release(pFound);
}

TEST(PurposeEnvironmentWrapper, EntersThroughThePurposesEnterable)
{
    orv_Environment* pEnv = newEnvironment("orv:entered");
    auto* pEnterable = new RecordingEnterable;
    purpenv::Environment_initWithEnterable(pEnv, pEnterable);
    orv_Environment_enter(pEnv);
    rtl_uString* pReason = nullptr;
    EXPECT_EQ(1, orv_Environment_isValid(pEnv, &pReason));
    EXPECT_EQ(OUString(u"recorded"), OUString(pReason));
    rtl_uString_release(pReason);
    orv_Environment_enter(nullptr);
    // Read before the last release, which destroys the enterable along with the wrapper.
    EXPECT_EQ(1, pEnterable->m_nEnter);
    EXPECT_EQ(1, pEnterable->m_nLeave);
    pEnv->release(pEnv);
}
} // namespace
