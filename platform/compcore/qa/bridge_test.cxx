// Environments, object registries, mappings and the generated "msci" <-> "orv" bridge.

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/test/CheckedException.hxx>
#include <com/tav/quor/test/Colour.hxx>
#include <com/tav/quor/test/Holder.hxx>
#include <com/tav/quor/test/Point3.hxx>
#include <com/tav/quor/test/TestException.hxx>
#include <com/tav/quor/test/XEcho2.hxx>
#include <com/tav/quor/test/XMany.hxx>
#include <cppo/Enterable.hxx>
#include <orv/TypeDescription.hxx>
#include <orv/dispatcher.h>
#include <orv/enterable.h>
#include <orv/environment.h>
#include <orv/mapping.h>

#include "testobjects.hxx"

using namespace com::tav::quor;
using orv::Any;
using orv::Reference;
using orv::Sequence;
using rtl::OUString;

namespace
{
// The real object behind the proxies. Its methods cover the different ways to pass a value (in,
// out, in and out, returned), and the two public fields let a test see on the object itself that a
// call arrived.
class Echo : public qa::TestObject<test::XEcho2>
{
public:
    OUString m_aLabel;
    sal_Int16 m_nPinged = 0;

    sal_Int32 add(sal_Int32 a, sal_Int32 b) override { return a + b; }
    void swap(OUString& a, OUString& b) override { std::swap(a, b); }
    void split(const test::Point3& p, test::Point& q, double& z) override
    {
        // Assigning a Point3 to a Point keeps only the base part, so Z travels separately through
        // z.
        q = p;
        z = p.Z;
    }
    Sequence<test::Point> reverse(const Sequence<test::Point>& rPoints) override
    {
        Sequence<test::Point> aOut(rPoints.getLength());
        // Fills from the back: with two points, i = 0 writes aOut[1] and i = 1 writes aOut[0]. An
        // empty input skips the loop and returns an empty sequence.
        for (sal_Int32 i = 0; i < rPoints.getLength(); ++i)
            aOut[rPoints.getLength() - 1 - i] = rPoints[i];
        return aOut;
    }
    test::Colour next(test::Colour c) override
    {
        return c == test::Colour_RED     ? test::Colour_GREEN
               : c == test::Colour_GREEN ? test::Colour_BLUE
                                         : test::Colour_RED;
    }
    Any echoAny(const Any& v) override { return v; }
    Reference<test::XCallback> echoCallback(const Reference<test::XCallback>& xCb) override
    {
        return xCb;
    }
    // Calls back twice into the caller's side while the outer call is still running. Nothing is
    // caught here, so an exception from notify() leaves through this method, which the exception
    // test relies on.
    sal_Int32 callBack(const Reference<test::XCallback>& xCb, const OUString& rText) override
    {
        xCb->notify(rText);
        return xCb->count();
    }
    test::Holder roundTrip(test::Holder& h) override
    {
        // The copy must come before the changes: the result carries the old state and h the new
        // one, so a bridge that mixed up the two would be noticed.
        test::Holder aOld(h);
        h.Name += u"!";
        h.Hue = next(h.Hue);
        return aOld;
    }
    Sequence<sal_Int32> squares(sal_Int32 n) override
    {
        Sequence<sal_Int32> s(n);
        for (sal_Int32 i = 0; i < n; ++i)
            s[i] = i * i;
        return s;
    }
    // Chooses the exception by code: 1 has a context and a number to carry, 2 is another exception
    // type of the model, and anything else throws a standard C++ exception that the model has no
    // description for.
    void fail(sal_Int32 nCode) override
    {
        if (nCode == 1)
            throw test::TestException(
                u"failed", Reference<orv::XInterface>(static_cast<test::XEcho*>(this)), 42);
        if (nCode == 2)
            throw test::CheckedException(u"checked", Reference<orv::XInterface>());
        throw std::runtime_error("plain C++");
    }
    void ping(sal_Int16 n) override { m_nPinged = n; }
    OUString getLabel() override { return m_aLabel; }
    void setLabel(const OUString& r) override { m_aLabel = r; }
    sal_Int32 getCounter() override { return 17; }
    Sequence<sal_Int8> getBlob() override { return Sequence<sal_Int8>{1, 2, 3}; }
    // Mixes widths, signedness, a floating value and a flag, so one misread argument changes the
    // sum. The float is truncated: 2.5 adds 2.
    sal_Int64 widen(sal_Int8 b, sal_uInt16 u, float f, sal_Unicode c, bool flag,
                    sal_uInt64 uh) override
    {
        return b + u + static_cast<sal_Int64>(f) + c + (flag ? 1000 : 0) +
               static_cast<sal_Int64>(uh);
    }
    void fill(Sequence<Any>& rValues, Reference<test::XCallback>& xCb, test::Colour& c,
              orv::Type& t) override
    {
        rValues = Sequence<Any>{Any(sal_Int32(1)), Any(OUString(u"two"))};
        xCb = new qa::Callback;
        c = test::Colour_BLUE;
        t = orv::typeOf<test::Point>();
    }
};

OUString u(const char* p)
{
    return OUString::createFromAscii(p);
}

// The result carries a reference that the caller must release. It is null when no such environment
// can be made. The name is kept in a local because only its raw pData is passed on.
orv_Environment* env(const char* pName, void* pContext)
{
    orv_Environment* p = nullptr;
    OUString aName = u(pName);
    orv_getEnvironment(&p, aName.pData, pContext);
    return p;
}

// Only for interface types, since the cast is not checked. The pointer stays usable after the
// release only because the registry keeps descriptions until the process ends, so callers must not
// release it.
typelib_InterfaceTypeDescription* ifaceOf(const orv::Type& rType)
{
    typelib_TypeDescription* p = nullptr;
    typelib_typedescriptionreference_getDescription(&p, rType.getTypeLibType());
    typelib_typedescription_release(p); // process lifetime
    return reinterpret_cast<typelib_InterfaceTypeDescription*>(p);
}

// Maps a C++ interface through "orv" into the C++ environment of another context, so that
// calls on the result go through a generated proxy, a binary call and a generated dispatcher.
class OrvBridge : public ::testing::Test
{
protected:
    // Only the address matters: it is a context unlike null, which keeps the two X environments
    // apart from the plain ones of the same name.
    int m_nContext = 0;
    orv_Environment* m_pCpp = env("msci", nullptr);
    orv_Environment* m_pBin = env("orv", nullptr);
    orv_Environment* m_pCppX = env("msci", &m_nContext);
    orv_Environment* m_pBinX = env("orv", &m_nContext);
    orv_Mapping* m_pOut = nullptr; // msci -> orv
    orv_Mapping* m_pIn = nullptr;  // orv(X) -> msci(X)
    // Read when the fixture is built, before the test body creates any object, and compared in
    // TearDown().
    int m_nLive = qa::g_nLive;

    void SetUp() override
    {
        // The two mappings do not join: m_pOut ends in m_pBin while m_pIn starts from m_pBinX. The
        // second one therefore does not know the stub as an object of its own C++ side and makes a
        // proxy instead of returning the original.
        orv_getMapping(&m_pOut, m_pCpp, m_pBin, nullptr);
        orv_getMapping(&m_pIn, m_pBinX, m_pCppX, nullptr);
        ASSERT_NE(nullptr, m_pOut);
        ASSERT_NE(nullptr, m_pIn);
    }
    void TearDown() override
    {
        m_pOut->release(m_pOut);
        m_pIn->release(m_pIn);
        for (orv_Environment* p : {m_pCpp, m_pBin, m_pCppX, m_pBinX})
            p->release(p);
        // The locals of the test body are gone by now, so a difference means a reference was
        // leaked or given back too often somewhere in the bridge.
        EXPECT_EQ(m_nLive, qa::g_nLive) << "every object and proxy is gone";
    }

    // Hands out a pointer that the caller has to release through the binary interface's own
    // release function.
    template <class I> void* toBinary(const Reference<I>& x)
    {
        void* pOut = nullptr;
        m_pOut->mapInterface(m_pOut, &pOut, x.get(), ifaceOf(orv::typeOf<I>()));
        return pOut;
    }
    // Needs a non-null reference, because the binary pointer is used without a check. A call on
    // the result runs from the proxy through the stub's dispatcher to the original object.
    template <class I> Reference<I> throughProxy(const Reference<I>& x)
    {
        void* pBin = toBinary(x);
        void* pCpp = nullptr;
        m_pIn->mapInterface(m_pIn, &pCpp, pBin, ifaceOf(orv::typeOf<I>()));
        // Drops the reference of toBinary(). The proxy holds its own by now, so releasing earlier
        // could destroy the stub before it is mapped.
        static_cast<orv_Interface*>(pBin)->release(static_cast<orv_Interface*>(pBin));
        // The void pointer holds the address of the XInterface part, so it must become that type
        // first and only then be cast down to I. SAL_NO_ACQUIRE takes over the reference that the
        // mapping returned; acquiring again would leak the proxy.
        return Reference<I>(static_cast<I*>(static_cast<orv::XInterface*>(pCpp)), SAL_NO_ACQUIRE);
    }
};
} // namespace

TEST(OrvEnvironment, SameNameAndContextGiveTheSameEnvironment)
{
    int nContext = 0;
    orv_Environment* a = env("msci", nullptr);
    orv_Environment* b = env("msci", nullptr);
    orv_Environment* c = env("orv", nullptr);
    orv_Environment* d = env("msci", &nContext);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, d);
    EXPECT_EQ(OUString(u"orv"), OUString(c->pTypeName));
    EXPECT_EQ(&nContext, d->pContext);
    // An extended environment starts with the plain one, so both have the same address.
    EXPECT_EQ(reinterpret_cast<orv_ExtEnvironment*>(d), d->pExtEnv);
    orv_Environment* pHard = nullptr;
    d->harden(&pHard, d);
    EXPECT_EQ(d, pHard);
    // a and b are the same pointer, and so are d and pHard, but each was obtained with a reference
    // of its own, so five releases are right.
    for (orv_Environment* p : {a, b, c, d, pHard})
        p->release(p);
    EXPECT_EQ(nullptr, env("msci:nosuchpurpose", nullptr))
        << "a purpose without its library cannot be served";
}

namespace
{
// A minimal binary interface that lives on the test's stack. Its count starts at 1 for the test
// itself and nothing is destroyed at 0, so a final 1 means that every acquire was matched by a
// release.
struct Dummy : orv_Interface
{
    int nRef = 1;
};
void SAL_CALL dummyAcquire(orv_Interface* p)
{
    ++static_cast<Dummy*>(p)->nRef;
}
void SAL_CALL dummyRelease(orv_Interface* p)
{
    --static_cast<Dummy*>(p)->nRef;
}
// Records the calls of the free function in order. It is shared by several tests, so a test that
// checks it clears it first.
std::vector<void*> g_aFreed;
// Must not delete anything, because the pointers it gets are locals of the tests.
void SAL_CALL freeDummy(orv_ExtEnvironment*, void* p)
{
    g_aFreed.push_back(p);
}
} // namespace

TEST(OrvEnvironment, RegistryRegistersLooksUpAndRevokesProxies)
{
    orv_Environment* pEnv = nullptr;
    OUString aName(u"orv");
    // Creates an environment for this test instead of asking for the shared one, as the later
    // count of exactly one registered interface needs a registry without other entries.
    orv_createEnvironment(&pEnv, aName.pData, nullptr);
    orv_ExtEnvironment* x = pEnv->pExtEnv;
    Dummy a, b;
    for (Dummy* p : {&a, &b})
    {
        p->acquire = dummyAcquire;
        p->release = dummyRelease;
        p->pDispatcher = nullptr;
    }
    g_aFreed.clear();
    OUString aOId(u"object-1");
    typelib_InterfaceTypeDescription* pType = ifaceOf(orv::typeOf<test::XEcho2>());
    // The pointer goes in and out: the registry may replace it with a proxy already registered for
    // the same identifier and type, so the caller has to go on with what comes back.
    void* p = &a;
    x->registerProxyInterface(x, &p, freeDummy, aOId.pData, pType);
    EXPECT_EQ(&a, p);
    void* q = &b;
    x->registerProxyInterface(x, &q, freeDummy, aOId.pData, pType);
    EXPECT_EQ(&a, q) << "an already registered proxy is handed back";
    ASSERT_EQ(1u, g_aFreed.size());
    EXPECT_EQ(&b, g_aFreed[0]) << "the refused proxy is freed";
    // One from the test and one that came with handing a back through q.
    EXPECT_EQ(2, a.nRef);

    rtl_uString* pOId = nullptr;
    x->getObjectIdentifier(x, &pOId, &a);
    EXPECT_EQ(aOId, OUString(pOId));
    void* pFound = nullptr;
    x->getRegisteredInterface(x, &pFound, pOId, ifaceOf(orv::typeOf<test::XEcho>()));
    EXPECT_EQ(&a, pFound) << "a registered derived interface serves its base type";
    // A successful lookup acquires what it finds, so each one needs this release.
    x->releaseInterface(x, pFound);
    pFound = nullptr;
    OUString aOther(u"object-2");
    x->getRegisteredInterface(x, &pFound, aOther.pData, pType);
    EXPECT_EQ(nullptr, pFound);

    void** ppAll = nullptr;
    sal_Int32 nAll = 0;
    // The array is allocated with the function passed here, so it is given back with the matching
    // std::free. Its entries are acquired one by one and must be released before that.
    x->getRegisteredInterfaces(x, &ppAll, &nAll, std::malloc);
    ASSERT_EQ(1, nAll);
    EXPECT_EQ(&a, ppAll[0]);
    x->releaseInterface(x, ppAll[0]);
    std::free(ppAll);

    // A proxy revokes itself once per life; the one that lost only took a reference on the
    // winner, so one revocation ends the winner's registration (counting the loser's would
    // have kept it registered, and alive, for good).
    x->revokeInterface(x, &a);
    // b was freed when it was refused, so a is the second entry.
    ASSERT_EQ(2u, g_aFreed.size()) << "the proxy's one life is revoked once";
    EXPECT_EQ(&a, g_aFreed[1]);
    pFound = nullptr;
    x->getRegisteredInterface(x, &pFound, pOId, pType);
    EXPECT_EQ(nullptr, pFound);
    rtl_uString_release(pOId);
    pEnv->release(pEnv);
}

// A remote proxy registers itself, owned, as the type it was made for; a C++ proxy that holds it
// as a base type registers the same pointer again, unowned. Each registration is one count on
// the pointer, whatever its type: the owner's free function runs only when the last is revoked.
TEST(OrvEnvironment, RegistrationsOfOnePointerUnderSeveralTypesShareOneCount)
{
    orv_Environment* pEnv = nullptr;
    OUString aName(u"orv");
    orv_createEnvironment(&pEnv, aName.pData, nullptr);
    orv_ExtEnvironment* x = pEnv->pExtEnv;
    Dummy a;
    a.acquire = dummyAcquire;
    a.release = dummyRelease;
    a.pDispatcher = nullptr;
    g_aFreed.clear();
    OUString aOId(u"object-1");
    typelib_InterfaceTypeDescription* pDerived = ifaceOf(orv::typeOf<test::XEcho2>());
    typelib_InterfaceTypeDescription* pBase = ifaceOf(orv::typeOf<test::XEcho>());
    // Releases at once and returns the pointer for comparison only. It is still valid because the
    // Dummy belongs to the test, and the counts stay balanced however often this is called.
    auto lookUp = [&](typelib_InterfaceTypeDescription* pType)
    {
        void* pFound = nullptr;
        x->getRegisteredInterface(x, &pFound, aOId.pData, pType);
        if (pFound)
            x->releaseInterface(x, pFound);
        return pFound;
    };

    void* p = &a;
    x->registerProxyInterface(x, &p, freeDummy, aOId.pData, pDerived);
    void* q = &a;
    // The same pointer with no free function. This adds a second registration, so after the first
    // revocation one remains and both types must still be found.
    x->registerInterface(x, &q, aOId.pData, pBase);
    EXPECT_EQ(&a, q);
    EXPECT_EQ(&a, lookUp(pBase));
    x->revokeInterface(x, &a);
    EXPECT_TRUE(g_aFreed.empty()) << "freed while still registered";
    EXPECT_EQ(&a, lookUp(pDerived));
    EXPECT_EQ(&a, lookUp(pBase));
    x->revokeInterface(x, &a);
    ASSERT_EQ(1u, g_aFreed.size());
    EXPECT_EQ(&a, g_aFreed[0]);
    EXPECT_EQ(nullptr, lookUp(pDerived));
    EXPECT_EQ(nullptr, lookUp(pBase)) << "no entry outlives the pointer's registrations";
    // Registering, looking up and revoking have given back all they took; only the test's own
    // count is left.
    EXPECT_EQ(1, a.nRef);
    pEnv->release(pEnv);
}

TEST_F(OrvBridge, MappingKeepsIdentityBothWays)
{
    auto* pEcho = new Echo;
    Reference<test::XEcho2> xEcho(pEcho);
    void* pStub = toBinary(xEcho);
    ASSERT_NE(nullptr, pStub);
    void* pAgain = toBinary(xEcho);
    EXPECT_EQ(pStub, pAgain) << "the same object maps to the same stub";
    // The second mapping gave the same pointer but one more reference, which has to go separately.
    static_cast<orv_Interface*>(pAgain)->release(static_cast<orv_Interface*>(pAgain));

    orv_Mapping* pBack = nullptr;
    // This goes back to the plain C++ environment the object came from, unlike m_pIn. There the
    // object is known by its identity, so no proxy is made.
    orv_getMapping(&pBack, m_pBin, m_pCpp, nullptr);
    void* pCpp = nullptr;
    pBack->mapInterface(pBack, &pCpp, pStub, ifaceOf(orv::typeOf<test::XEcho2>()));
    // Compares addresses, so the object must be converted to its XInterface base first, the part a
    // mapped C++ pointer refers to.
    EXPECT_EQ(static_cast<orv::XInterface*>(static_cast<test::XEcho2*>(pEcho)), pCpp)
        << "mapping a stub back gives the original object";
    static_cast<orv::XInterface*>(pCpp)->release();
    static_cast<orv_Interface*>(pStub)->release(static_cast<orv_Interface*>(pStub));
    pBack->release(pBack);

    orv_Mapping* pByName = nullptr;
    OUString aFrom(u"msci"), aTo(u"orv");
    orv_getMappingByName(&pByName, aFrom.pData, aTo.pData, nullptr);
    // Naming the environments gives the very mapping that the fixture got with environment
    // pointers, with a reference of its own.
    EXPECT_EQ(m_pOut, pByName);
    pByName->release(pByName);
    void* pNull = nullptr;
    m_pOut->mapInterface(m_pOut, &pNull, nullptr, ifaceOf(orv::typeOf<test::XEcho2>()));
    EXPECT_EQ(nullptr, pNull);
}

TEST_F(OrvBridge, CallsEveryParameterKindThroughProxyAndDispatcher)
{
    auto* pEcho = new Echo;
    Reference<test::XEcho2> xEcho(pEcho);
    Reference<test::XEcho2> x = throughProxy(xEcho);
    ASSERT_TRUE(x.is());
    EXPECT_NE(xEcho.get(), x.get()) << "calls go through a proxy";

    EXPECT_EQ(5, x->add(2, 3));

    OUString a(u"left"), b(u"right");
    x->swap(a, b);
    EXPECT_EQ(OUString(u"right"), a);
    EXPECT_EQ(OUString(u"left"), b);

    test::Point q;
    double z = 0;
    // The object receives a Point3 and assigns it to a Point, so q gets 1 and 2 while 3.5 comes
    // back through z.
    x->split(test::Point3(1, 2, 3.5), q, z);
    EXPECT_EQ(test::Point(1, 2), q);
    EXPECT_EQ(3.5, z);

    Sequence<test::Point> aRev =
        x->reverse(Sequence<test::Point>{test::Point(1, 1), test::Point(2, 2)});
    // Fatal on a mismatch, since the next line reads element 0.
    ASSERT_EQ(2, aRev.getLength());
    EXPECT_EQ(2, aRev[0].X);

    EXPECT_EQ(test::Colour_BLUE, x->next(test::Colour_GREEN));
    EXPECT_EQ(Any(test::Point3(4, 5, 6)), x->echoAny(Any(test::Point3(4, 5, 6))));
    EXPECT_EQ(Any(), x->echoAny(Any()));

    test::Holder h(u"h", Any(sal_Int16(3)), Sequence<test::Point>{test::Point(7, 8)},
                   Reference<orv::XInterface>(), test::Colour_RED);
    // One call moves a struct with a string, an any, a sequence, a null interface and an enum in,
    // out and back as the result. The old name "h" and the new "h!" show that the two outputs are
    // separate copies.
    test::Holder aOld = x->roundTrip(h);
    EXPECT_EQ(OUString(u"h"), aOld.Name);
    EXPECT_EQ(OUString(u"h!"), h.Name);
    EXPECT_EQ(test::Colour_GREEN, h.Hue);
    EXPECT_EQ(Any(sal_Int16(3)), h.Value);

    Sequence<sal_Int32> aSq = x->squares(4);
    EXPECT_EQ((Sequence<sal_Int32>{0, 1, 4, 9}), aSq);

    x->ping(9);
    // ping() returns nothing, so its effect is read from the object directly and not through the
    // proxy.
    EXPECT_EQ(9, pEcho->m_nPinged);

    x->setLabel(u"label");
    EXPECT_EQ(OUString(u"label"), pEcho->m_aLabel);
    EXPECT_EQ(OUString(u"label"), x->getLabel());
    EXPECT_EQ(17, x->getCounter());
    EXPECT_EQ((Sequence<sal_Int8>{1, 2, 3}), x->getBlob());

    // The sum is 61103: 'a' counts 97, the flag 1000 and 2.5f only 2.
    EXPECT_EQ(-1 + 60000 + 2 + 'a' + 1000 + 5, x->widen(-1, 60000, 2.5f, u'a', true, 5));

    Sequence<Any> aValues;
    Reference<test::XCallback> xCb;
    test::Colour c = test::Colour_RED;
    orv::Type t;
    x->fill(aValues, xCb, c, t);
    ASSERT_EQ(2, aValues.getLength());
    EXPECT_EQ(Any(OUString(u"two")), aValues[1]);
    ASSERT_TRUE(xCb.is());
    // The callback was created on the far side, so it arrives here as a proxy too, and its count
    // proves that calls reach the object behind it.
    xCb->notify(u"through two bridges");
    EXPECT_EQ(1, xCb->count());
    EXPECT_EQ(test::Colour_BLUE, c);
    EXPECT_EQ(orv::typeOf<test::Point>(), t);
}

namespace
{
class Many : public qa::TestObject<test::XMany>
{
public:
    // Ten parameters, five of them structs, are more than common calling conventions pass in
    // registers, so some have to travel on the stack.
    sal_Int64 gather(sal_Int64 a, sal_Int64 b, sal_Int64 c, sal_Int64 d, const OUString& e,
                     test::Holder& h1, test::Holder& h2, test::Holder& h3, test::Holder& h4,
                     test::Holder& h5) override
    {
        sal_Int64 n = a + b + c + d + e.getLength();
        // h5 is left out because it is only written. It gets its content from h4 after the loop,
        // so it includes the "!" just added to the name.
        for (test::Holder* p : {&h1, &h2, &h3, &h4})
        {
            n += p->Points.getLength();
            p->Name += u"!";
        }
        h5 = h4;
        // Has to follow the assignment, which would otherwise overwrite the colour with that of
        // h4.
        h5.Hue = test::Colour_BLUE;
        return n;
    }
};
} // namespace

TEST_F(OrvBridge, CallsWithManyAndLargeParametersKeepEveryValue)
{
    Reference<test::XMany> x = throughProxy(Reference<test::XMany>(new Many));
    ASSERT_TRUE(x.is());
    auto holder = [](const char16_t* pName, sal_Int32 nPoints)
    {
        return test::Holder(pName, Any(OUString(pName)),
                            Sequence<test::Point>(static_cast<sal_Int32>(nPoints)),
                            Reference<orv::XInterface>(), test::Colour_RED);
    };
    test::Holder h1 = holder(u"one", 1), h2 = holder(u"two", 2), h3 = holder(u"three", 3),
                 h4 = holder(u"four", 4), h5;
    // The second round sends what the first one returned, so values damaged on the way back would
    // show up in the next call.
    for (int nCall = 0; nCall < 2; ++nCall)
    {
        SCOPED_TRACE(nCall);
        // 5 is the length of "fives" and 10 the number of points in h1 to h4 (1 + 2 + 3 + 4). The
        // total of 4336 is the same in both rounds because only the names change.
        EXPECT_EQ(1 + 20 + 300 + 4000 + 5 + 10,
                  x->gather(1, 20, 300, 4000, u"fives", h1, h2, h3, h4, h5));
        EXPECT_EQ(Any(OUString(u"three")), h3.Value);
        EXPECT_EQ(4, h4.Points.getLength());
        EXPECT_EQ(h4.Name, h5.Name);
        EXPECT_EQ(test::Colour_BLUE, h5.Hue);
    }
    EXPECT_EQ(OUString(u"one!!"), h1.Name);
    EXPECT_EQ(OUString(u"four!!"), h4.Name);
}

TEST_F(OrvBridge, PassesInterfacesBothWaysAndKeepsTheirIdentity)
{
    Reference<test::XEcho2> x = throughProxy(Reference<test::XEcho2>(new Echo));
    auto* pCb = new qa::Callback;
    Reference<test::XCallback> xCb(pCb);
    // The callback runs on this side while x is still waiting for its result; the 1 is what
    // count() answered after that one notification.
    EXPECT_EQ(1, x->callBack(xCb, u"hello")) << "the callee calls back into this side";
    ASSERT_EQ(1u, pCb->m_aMessages.size());
    EXPECT_EQ(OUString(u"hello"), pCb->m_aMessages[0]);
    // The callback becomes a proxy on the far side. On its return it must be recognised and
    // unwrapped, not wrapped a second time.
    Reference<test::XCallback> xSame = x->echoCallback(xCb);
    EXPECT_EQ(xCb.get(), xSame.get()) << "an interface sent and returned is the original object";
    EXPECT_FALSE(x->echoCallback(Reference<test::XCallback>()).is());
    Any aAny = x->echoAny(Any(xCb));
    Reference<test::XCallback> xFromAny(aAny, orv::QUERY);
    EXPECT_EQ(xCb.get(), xFromAny.get()) << "interfaces inside anys are mapped too";
}

TEST_F(OrvBridge, QueriesThroughTheProxyReachEveryOfferedInterface)
{
    Reference<test::XEcho2> x = throughProxy(Reference<test::XEcho2>(new Echo));
    Reference<test::XEcho> xBase(x, orv::QUERY);
    EXPECT_TRUE(xBase.is());
    EXPECT_EQ(3, xBase->add(1, 2));
    Reference<orv::XInterface> xIface(x, orv::QUERY);
    EXPECT_TRUE(xIface.is());
    // The two references come from different queries on the proxy. Comparing them is a test of
    // object identity and not of the pointers to the single interfaces.
    EXPECT_TRUE(xIface == x) << "identity holds across the proxy";
    Reference<test::XCallback> xNot(x, orv::QUERY);
    EXPECT_FALSE(xNot.is());
}

// A binary object that the registry knows only as a proxy (as a remote bridge registers what
// it reaches) is foreign in C++ too; this process's own objects, and C++ proxies of them, are
// not. The remote stand-in has no dispatcher: asking it anything would crash the test.
TEST_F(OrvBridge, ObjectsBehindAnotherEnvironmentAreToldWithoutAskingThem)
{
    Dummy aRemote;
    aRemote.acquire = dummyAcquire;
    aRemote.release = dummyRelease;
    aRemote.pDispatcher = nullptr;
    orv_ExtEnvironment* x = m_pBin->pExtEnv;
    OUString aOId(u"remote-object-1");
    typelib_InterfaceTypeDescription* pType = ifaceOf(orv::typeOf<test::XEcho2>());
    void* pRegistered = &aRemote;
    // This stands for the registration a remote bridge would make. It goes into the shared "orv"
    // environment of the fixture, so it has to be revoked before the test ends.
    x->registerProxyInterface(x, &pRegistered, freeDummy, aOId.pData, pType);
    orv_Mapping* pBack = nullptr;
    orv_getMapping(&pBack, m_pBin, m_pCpp, nullptr);
    void* pCpp = nullptr;
    pBack->mapInterface(pBack, &pCpp, &aRemote, pType);
    ASSERT_NE(nullptr, pCpp);
    EXPECT_TRUE(orv_isForeignInterface(m_pCpp, pCpp));

    Reference<test::XEcho2> xOwn(new Echo);
    EXPECT_FALSE(orv_isForeignInterface(m_pCpp, xOwn.get()));
    Reference<test::XEcho2> xOwnProxy = throughProxy(xOwn);
    // This proxy lives in m_pCppX, so it is looked up there. What it stands for is an object of
    // this process, which is why being a proxy alone does not make it foreign.
    EXPECT_FALSE(orv_isForeignInterface(m_pCppX, xOwnProxy.get()))
        << "a proxy of an object of this process";
    EXPECT_FALSE(orv_isForeignInterface(m_pCpp, nullptr));

    static_cast<orv::XInterface*>(pCpp)->release();
    pBack->release(pBack);
    x->revokeInterface(x, &aRemote);
    EXPECT_EQ(1, aRemote.nRef) << "the proxy gave back what it held";
}

TEST_F(OrvBridge, CarriesExceptionsBothWays)
{
    auto* pEcho = new Echo;
    Reference<test::XEcho2> x = throughProxy(Reference<test::XEcho2>(pEcho));
    try
    {
        x->fail(1);
        FAIL() << "no exception";
    }
    catch (const test::TestException& e)
    {
        EXPECT_EQ(OUString(u"failed"), e.Message);
        EXPECT_EQ(42, e.Code);
        // The context left Echo as the original object and must arrive as something identical to
        // x, not as a stranger.
        EXPECT_TRUE(e.Context == x) << "the context crosses as an interface";
    }
    EXPECT_THROW(x->fail(2), test::CheckedException);
    try
    {
        // Code 3 throws a std::runtime_error, which has to arrive as a RuntimeException with the
        // text of what() as its message.
        x->fail(3);
        FAIL() << "no exception";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ(OUString(u"plain C++"), e.Message);
    }
    // and from a callback on this side back through the callee
    class Throwing : public qa::TestObject<test::XCallback>
    {
    public:
        void notify(const OUString&) override
        {
            throw orv::RuntimeException(u"from the callback", Reference<orv::XInterface>());
        }
        sal_Int32 count() override { return 0; }
    };
    try
    {
        // The exception crosses twice: from the callback to Echo::callBack(), which lets it pass,
        // and from there back to this caller.
        x->callBack(Reference<test::XCallback>(new Throwing), u"x");
        FAIL() << "no exception";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ(OUString(u"from the callback"), e.Message);
    }
}

TEST_F(OrvBridge, BinaryDispatchAnswersQueryAcquireAndRelease)
{
    auto* pEcho = new Echo;
    Reference<test::XEcho2> xEcho(pEcho);
    auto* pStub = static_cast<orv_Interface*>(toBinary(xEcho));
    typelib_InterfaceTypeDescription* pType = ifaceOf(orv::typeOf<test::XEcho2>());
    // Looks up a member by absolute position, where 0 to 2 are queryInterface, acquire and
    // release. As in ifaceOf(), the result may be used after the release because descriptions are
    // never dropped.
    auto member = [pType](sal_Int32 n)
    {
        typelib_TypeDescription* p = nullptr;
        typelib_typedescriptionreference_getDescription(&p, pType->ppAllMembers[n]);
        typelib_typedescription_release(p);
        return p;
    };
    // queryInterface for a type not offered: a void any, no exception
    typelib_TypeDescriptionReference* pAsked = orv::typeOf<test::XCallback>().getTypeLibType();
    // Arguments are passed as addresses of the values. A type is itself a pointer to a reference,
    // so this slot holds the address of that pointer.
    void* aArgs[1] = {&pAsked};
    orv_Any aRet;
    orv_Any aExc;
    // Points to the caller's buffer on entry. The dispatcher sets it to null on success and leaves
    // it when it has filled the buffer, so it must be set again before each call.
    orv_Any* pExc = &aExc;
    pStub->pDispatcher(pStub, member(0), &aRet, aArgs, &pExc);
    EXPECT_EQ(nullptr, pExc);
    EXPECT_EQ(typelib_TypeClass_VOID, aRet.pType->eTypeClass);
    // The dispatcher constructed the result in raw memory, so the caller has to destruct it, even
    // when it is void.
    orv_any_destruct(&aRet, nullptr);
    // add(20, 22) by position
    sal_Int32 a = 20, b = 22, nSum = 0;
    void* aAdd[2] = {&a, &b};
    pExc = &aExc;
    // Position 3 is the first member after the three of XInterface.
    pStub->pDispatcher(pStub, member(3), &nSum, aAdd, &pExc);
    EXPECT_EQ(nullptr, pExc);
    EXPECT_EQ(42, nSum);
    // an exception stays in the caller's buffer
    sal_Int32 nCode = 1;
    void* aFail[1] = {&nCode};
    pExc = &aExc;
    pStub->pDispatcher(pStub, member(13), nullptr, aFail, &pExc);
    // Fatal on failure, because aExc holds a constructed value only if the exception was really
    // delivered.
    ASSERT_EQ(&aExc, pExc);
    EXPECT_EQ(OUString(u"com.tav.quor.test.TestException"), OUString(aExc.pType->pTypeName));
    orv_any_destruct(&aExc, nullptr);
    pStub->release(pStub);
}

TEST(OrvMappingRegistry, RegistersReplacesWithAnEqualOneAndRevokes)
{
    struct M : orv_Mapping
    {
        int nRef = 1;
        bool bFreed = false;
    };
    // Lambdas without captures convert to the plain function pointers that a binary mapping
    // consists of.
    static auto acq = [](orv_Mapping* p) { ++static_cast<M*>(p)->nRef; };
    static auto rel = [](orv_Mapping* p) { --static_cast<M*>(p)->nRef; };
    static auto map = [](orv_Mapping*, void**, void*, typelib_InterfaceTypeDescription*) {};
    M a, b;
    for (M* p : {&a, &b})
    {
        p->acquire = acq;
        p->release = rel;
        p->mapInterface = map;
    }
    int nContext = 0;
    orv_Environment* pFrom = env("orv", &nContext);
    // Uses the address of a as a context, which gives a pair of environments that no other mapping
    // is registered for.
    orv_Environment* pTo = env("orv", &a);
    auto freeIt = [](orv_Mapping* p) { static_cast<M*>(p)->bFreed = true; };
    orv_Mapping* p = &a;
    orv_registerMapping(&p, freeIt, pFrom, pTo, nullptr);
    EXPECT_EQ(&a, p);
    orv_Mapping* q = &b;
    // b loses against the equal mapping a. q is redirected to a and gets a reference to it, which
    // makes the count 2.
    orv_registerMapping(&q, freeIt, pFrom, pTo, nullptr);
    EXPECT_EQ(&a, q) << "an equal registered mapping replaces the new one";
    EXPECT_EQ(2, a.nRef);
    orv_Mapping* pFound = nullptr;
    orv_getMapping(&pFound, pFrom, pTo, nullptr);
    EXPECT_EQ(&a, pFound);
    orv_revokeMapping(&a);
    EXPECT_TRUE(a.bFreed);
    // b was never taken into the registry, yet revoking it must still run its free function, or a
    // mapping that lost would never be freed.
    orv_revokeMapping(&b);
    EXPECT_TRUE(b.bFreed);
    pFound->release(pFound);
    pFound = nullptr;
    orv_getMapping(&pFound, pFrom, pTo, nullptr);
    EXPECT_EQ(nullptr, pFound);
    pFrom->release(pFrom);
    pTo->release(pTo);
}

TEST(OrvCurrentContext, IsPerThreadAndCleared)
{
    auto* pCtx = new qa::TestObject<orv::XInterface>;
    Reference<orv::XInterface> x(pCtx);
    OUString aEnv(u"msci");
    EXPECT_TRUE(orv_setCurrentContext(x.get(), aEnv.pData, nullptr));
    // One reference is held by x and one by the current context, which therefore keeps the object
    // alive by itself.
    EXPECT_EQ(2, pCtx->refCount());
    void* pGot = nullptr;
    orv_getCurrentContext(&pGot, aEnv.pData, nullptr);
    EXPECT_EQ(x.get(), pGot);
    // Reading the context acquires it for the caller. Without this release the count could not
    // return to 1 after the context is cleared.
    static_cast<orv::XInterface*>(pGot)->release();
    EXPECT_TRUE(orv_setCurrentContext(nullptr, aEnv.pData, nullptr));
    EXPECT_EQ(1, pCtx->refCount());
    pGot = nullptr;
    orv_getCurrentContext(&pGot, aEnv.pData, nullptr);
    EXPECT_EQ(nullptr, pGot);
}

namespace
{
// An environment that must be entered: counts the calls it runs for others.
class CountingEnterable : public cppo::Enterable
{
public:
    int m_nInto = 0, m_nOut = 0, m_nEnter = 0, m_nLeave = 0;
    void v_enter() override { ++m_nEnter; }
    void v_leave() override { ++m_nLeave; }
    void v_callInto_v(orv_EnvCallee pCallee, va_list* pParam) override
    {
        // Counts first and then runs the callee itself. An enterable that did not call it would
        // silently drop the invocation.
        ++m_nInto;
        pCallee(pParam);
    }
    void v_callOut_v(orv_EnvCallee pCallee, va_list* pParam) override
    {
        ++m_nOut;
        pCallee(pParam);
    }
    bool v_isValid(OUString* pReason) override
    {
        *pReason = u"not entered";
        return false;
    }
};

// Reads its arguments in the order and with the types given to orv_Environment_invoke(): an int
// pointer, then an int. The compiler checks neither, so both places must change together.
void SAL_CALL addInto(va_list* pParam)
{
    int* pTarget = va_arg(*pParam, int*);
    int n = va_arg(*pParam, int);
    *pTarget += n;
}
} // namespace

TEST(OrvEnvironment, InvokeRunsTheCalleeThroughTheEnterable)
{
    int nContext = 0;
    orv_Environment* pPlain = env("orv", &nContext);
    int nSum = 0;
    orv_Environment_invoke(pPlain, addInto, &nSum, 5);
    EXPECT_EQ(5, nSum) << "without an enterable the callee runs directly";

    orv_Environment* pEnv = nullptr;
    OUString aName(u"orv:counting");
    orv_createEnvironment(&pEnv, aName.pData, nullptr);
    CountingEnterable aEnterable;
    // Puts the enterable in charge of this environment. It is a local of the test that the
    // environment only points to, so it must outlive every use.
    pEnv->pReserved = static_cast<orv_Enterable*>(&aEnterable);
    orv_Environment_invoke(pEnv, addInto, &nSum, 2);
    EXPECT_EQ(7, nSum);
    EXPECT_EQ(1, aEnterable.m_nInto);
    rtl_uString* pReason = nullptr;
    // The enterable always answers false and gives a reason, which comes back as a string that the
    // caller must release.
    EXPECT_EQ(0, orv_Environment_isValid(pEnv, &pReason));
    EXPECT_EQ(OUString(u"not entered"), OUString(pReason));
    rtl_uString_release(pReason);

    // Inside the environment, a call to a plain one goes out through the enterable.
    orv_Environment_enter(pEnv);
    EXPECT_EQ(1, aEnterable.m_nEnter);
    // The thread is inside pEnv, so reaching pPlain means leaving it for the time of the call. The
    // sum goes from 7 to 8 and m_nOut counts the way out.
    orv_Environment_invoke(pPlain, addInto, &nSum, 1);
    EXPECT_EQ(8, nSum);
    EXPECT_EQ(1, aEnterable.m_nOut);
    // Entering null leaves the current environment, which is why m_nLeave is then 1.
    orv_Environment_enter(nullptr);
    EXPECT_EQ(1, aEnterable.m_nLeave);
    // Detaches the local enterable before the release, so that the environment does not end its
    // life with a pointer to it.
    pEnv->pReserved = nullptr;
    pEnv->release(pEnv);
    pPlain->release(pPlain);
}

TEST(OrvDataLayer, AssignsByDescriptionWithTheSameRulesAsAny)
{
    com::tav::quor::orv::TypeDescription aLong("long"), aShort("short"),
        aPoint("com.tav.quor.test.Point"), aPoint3("com.tav.quor.test.Point3");
    ASSERT_TRUE(aLong.is() && aShort.is() && aPoint.is() && aPoint3.is());
    sal_Int32 nLong = 0;
    sal_Int16 nShort = -7;
    EXPECT_TRUE(
        orv_assignData(&nLong, aLong.get(), &nShort, aShort.get(), nullptr, nullptr, nullptr));
    EXPECT_EQ(-7, nLong);
    nLong = 70000;
    // 70000 would not fit a short, but the pair is refused because of its types, and the target
    // keeps the -7 from before.
    EXPECT_FALSE(
        orv_assignData(&nShort, aShort.get(), &nLong, aLong.get(), nullptr, nullptr, nullptr));
    EXPECT_EQ(-7, nShort);

    // default construction, copy, equality and destruction of a struct by description
    void* p = std::malloc(aPoint3->nSize);
    orv_constructData(p, aPoint3.get());
    EXPECT_EQ(0, static_cast<test::Point3*>(p)->X);
    test::Point3 aSource(1, 2, 3);
    // orv_copyData() constructs its target anew, so the value made above has to be destructed
    // first.
    orv_destructData(p, aPoint3.get(), nullptr);
    orv_copyData(p, &aSource, aPoint3.get(), nullptr);
    EXPECT_TRUE(orv_equalData(p, aPoint3.get(), &aSource, aPoint3.get(), nullptr, nullptr));
    test::Point aBase;
    // The derived struct is assigned to its base by description alone, under the rule that an any
    // follows: X and Y are taken and Z is dropped.
    EXPECT_TRUE(orv_assignData(&aBase, aPoint.get(), p, aPoint3.get(), nullptr, nullptr, nullptr));
    EXPECT_EQ(2, aBase.Y);
    orv_destructData(p, aPoint3.get(), nullptr);
    std::free(p);
    EXPECT_TRUE(aPoint.isAssignableFrom(aPoint3));
    EXPECT_EQ(OUString(u"com.tav.quor.test.Point"), aPoint.getName());
}

TEST_F(OrvBridge, ConcurrentMappingAndLookupAgreeOnOneStub)
{
    Reference<test::XEcho2> xEcho(new Echo);
    // Held until the end of the test. Without this reference the stub could die between two rounds
    // and a new one could get another address, which would look like a mismatch.
    void* pFirst = toBinary(xEcho);
    std::vector<std::thread> aThreads;
    std::atomic<int> nMismatch{0};
    for (int t = 0; t < 8; ++t)
        aThreads.emplace_back(
            [&]
            {
                for (int i = 0; i < 200; ++i)
                {
                    void* p = toBinary(xEcho);
                    if (p != pFirst)
                        ++nMismatch;
                    // Looks up a member description by name in the middle of the mapping, so
                    // building descriptions on demand is exercised by eight threads at once as
                    // well.
                    com::tav::quor::orv::TypeDescription aTD("com.tav.quor.test.XEcho2::widen");
                    if (!aTD.is())
                        ++nMismatch;
                    static_cast<orv_Interface*>(p)->release(static_cast<orv_Interface*>(p));
                }
            });
    for (auto& t : aThreads)
        t.join();
    // Read after all threads are joined. They only count what went wrong, and the expectation
    // itself stays on the main thread.
    EXPECT_EQ(0, nMismatch);
    Reference<test::XEcho2> x = throughProxy(xEcho);
    std::vector<std::thread> aCallers;
    std::atomic<int> nWrong{0};
    for (int t = 0; t < 4; ++t)
        aCallers.emplace_back(
            [&, t]
            {
                // 400 calls in all go through a single proxy. Each sum depends on thread and
                // round, so a result delivered to the wrong caller is nearly always noticed.
                for (int i = 0; i < 100; ++i)
                    if (x->add(t, i) != t + i)
                        ++nWrong;
            });
    for (auto& t : aCallers)
        t.join();
    EXPECT_EQ(0, nWrong);
    static_cast<orv_Interface*>(pFirst)->release(static_cast<orv_Interface*>(pFirst));
}
