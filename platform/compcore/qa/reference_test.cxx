// Reference queries and identity, weak references, Sequence copy-on-write, exceptions.

#include <gtest/gtest.h>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/test/DerivedTestException.hxx>
#include <com/tav/quor/test/Point.hxx>
#include <com/tav/quor/test/XCallback.hxx>
#include <com/tav/quor/test/XEcho.hxx>
#include <cppo/exception.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <orv/WeakReference.hxx>

#include "testobjects.hxx"

using namespace com::tav::quor;
using orv::Any;
using orv::Reference;
using orv::Sequence;
using rtl::OUString;

TEST(OrvReference, QueryGivesNullWhenNotOfferedAndQueryThrowNamesTheType)
{
    // The new object starts with a count of 0 and x takes the first one, so the object is deleted
    // when its last Reference goes.
    Reference<orv::XInterface> x(static_cast<test::XCallback*>(new qa::Callback));
    Reference<test::XCallback> xCb(x, orv::QUERY);
    EXPECT_TRUE(xCb.is());
    // Callback offers only XCallback and its bases. For XEcho its queryInterface returns an empty
    // Any, which QUERY turns into a null reference.
    Reference<test::XEcho> xEcho(x, orv::QUERY);
    EXPECT_FALSE(xEcho.is());
    try
    {
        Reference<test::XEcho> xThrow(x, orv::QUERY_THROW);
        FAIL() << "no exception";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ(OUString(u"unsatisfied query for interface of type com.tav.quor.test.XEcho!"),
                  e.Message);
        EXPECT_EQ(x.get(), e.Context.get()) << "the queried object is the context";
    }
    // A query may also start from an Any. One holding a number, like a null reference, gives null
    // with QUERY and does not throw.
    Reference<test::XCallback> xFromAny(Any(x), orv::QUERY);
    EXPECT_TRUE(xFromAny.is());
    EXPECT_FALSE(Reference<test::XCallback>(Any(sal_Int32(1)), orv::QUERY).is());
    EXPECT_FALSE(Reference<test::XCallback>(Reference<orv::XInterface>(), orv::QUERY).is());
}

TEST(OrvReference, CountsAcquireReleaseAndAdoptsWithNoAcquire)
{
    // The raw pointer owns nothing. It is used to read the count, and only while one of the
    // references below keeps the object alive.
    auto* p = new qa::Callback;
    // Read after the object is made, so nLive includes it and the final check expects one less.
    int nLive = qa::g_nLive;
    {
        Reference<test::XCallback> a(p);
        EXPECT_EQ(1, p->refCount());
        Reference<test::XCallback> b(a);
        EXPECT_EQ(2, p->refCount());
        b.clear();
        EXPECT_EQ(1, p->refCount());
        // SAL_NO_ACQUIRE makes c take over a count that already exists. The manual acquire
        // supplies it (1 to 2) and c adds none. Without it, a and c would both release the same
        // single count.
        p->acquire();
        Reference<test::XCallback> c(p, SAL_NO_ACQUIRE);
        EXPECT_EQ(2, p->refCount());
        // Both already hold the same object, so one acquire and one release cancel out and the
        // count stays 2.
        c = a;
        EXPECT_EQ(2, p->refCount());
        // The result of set tells whether the reference now holds an object, so setting null gives
        // false.
        EXPECT_TRUE(c.set(static_cast<test::XCallback*>(nullptr)) == false);
        EXPECT_FALSE(c.is());
    }
    EXPECT_EQ(nLive - 1, qa::g_nLive) << "the last release deletes the object";
}

TEST(OrvReference, ComparesByIdentityThroughXInterface)
{
    Reference<orv::XInterface> x(static_cast<test::XCallback*>(new qa::Callback));
    // x and y have different static interface types but lead to one object, so they must compare
    // equal.
    Reference<test::XCallback> y(x, orv::QUERY);
    Reference<orv::XInterface> other(static_cast<test::XCallback*>(new qa::Callback));
    EXPECT_TRUE(x == y);
    EXPECT_FALSE(x == other);
    EXPECT_TRUE(x != other);
    // For two distinct objects exactly one order holds. Which of them comes first is left open, so
    // the test only requires the two answers to differ.
    EXPECT_TRUE((x < other) != (other < x));
    EXPECT_TRUE(Reference<orv::XInterface>() == Reference<test::XCallback>());
}

TEST(OrvWeakReference, ReadsAsNoneOnceTheObjectIsGone)
{
    auto* p = new qa::WeakObject<>;
    Reference<orv::XInterface> x(static_cast<orv::XWeak*>(p));
    orv::WeakReferenceHelper aWeak(x);
    // The temporary Reference dies at the end of this statement, so x stays the only lasting
    // strong reference. The weak references must not add one.
    orv::WeakReference<orv::XWeak> aTyped(Reference<orv::XWeak>(x, orv::QUERY));
    orv::WeakReferenceHelper aCopy(aWeak);
    EXPECT_EQ(x.get(), aWeak.get().get());
    EXPECT_TRUE(aTyped.get().is());
    EXPECT_TRUE(aCopy.get().is());
    // This drops the last count and deletes the object. Its destructor calls objectDied on the
    // adapter, which clears the object pointer and disposes the registered references.
    x.clear();
    EXPECT_FALSE(aWeak.get().is());
    EXPECT_FALSE(aTyped.get().is());
    EXPECT_FALSE(aCopy.get().is());
}

TEST(OrvWeakReference, IsEmptyForObjectsWithoutXWeak)
{
    Reference<orv::XInterface> x(static_cast<test::XCallback*>(new qa::Callback));
    // With no XWeak there is no adapter to ask, so the weak reference is empty from the start even
    // though x keeps the object alive.
    orv::WeakReferenceHelper aWeak(x);
    EXPECT_FALSE(aWeak.get().is());
    orv::WeakReferenceHelper aEmpty;
    EXPECT_FALSE(aEmpty.get().is());
}

TEST(OrvSequence, CopiesOnWriteAndReallocKeepsLeadingElements)
{
    Sequence<OUString> a{u"a", u"b", u"c"};
    Sequence<OUString> b(a);
    EXPECT_EQ(a.get(), b.get()) << "copies share";
    // Writing through the index operator gives b its own copy first, so a keeps "b" at position 1.
    b[1] = u"x";
    EXPECT_NE(a.get(), b.get()) << "writing unshares";
    EXPECT_EQ(OUString(u"b"), a[1]);
    EXPECT_EQ(OUString(u"x"), b[1]);
    // Growing from 3 to 5 keeps the first three strings and adds two empty ones. Shrinking to 1
    // then keeps only "a", and a still has its own 3 elements.
    b.realloc(5);
    EXPECT_EQ(5, b.getLength());
    EXPECT_EQ(OUString(u"c"), b[2]);
    EXPECT_TRUE(b[4].isEmpty());
    b.realloc(1);
    EXPECT_EQ(1, b.getLength());
    EXPECT_EQ(OUString(u"a"), b[0]);
    EXPECT_EQ(3, a.getLength());

    const test::Point aPoints[] = {test::Point(1, 2), test::Point(3, 4)};
    Sequence<test::Point> p(aPoints, 2);
    int nSum = 0;
    // as_const makes the loop read through the const access, which has no need to unshare. The sum
    // is 1 + 2 + 3 + 4 = 10.
    for (const test::Point& q : std::as_const(p))
        nSum += q.X + q.Y;
    EXPECT_EQ(10, nSum);
    EXPECT_TRUE(p == Sequence<test::Point>(aPoints, 2));
    // The first elements are equal, so only the lengths, 2 and 1, make these differ.
    EXPECT_FALSE(p == Sequence<test::Point>(aPoints, 1));
    Sequence<sal_Int8> aBytes(17);
    EXPECT_EQ(17, aBytes.getLength());
    EXPECT_EQ(0, aBytes[16]);
}

TEST(OrvExceptions, ThrowAndCatchThroughAnys)
{
    test::DerivedTestException aExc;
    aExc.Message = u"boom";
    aExc.Code = 7;
    aExc.Detail = u"deep";
    try
    {
        // The exception is thrown as the type held in the Any, so a handler for its base class
        // catches it.
        cppo::throwException(Any(aExc));
    }
    catch (const test::TestException& e)
    {
        EXPECT_EQ(7, e.Code) << "caught through a base class";
        // Like any look at the current exception, this has to happen inside the handler. It
        // reports the full thrown type, not the base named in the catch clause.
        Any aCaught = cppo::getCaughtException();
        EXPECT_EQ(OUString(u"com.tav.quor.test.DerivedTestException"), aCaught.getValueTypeName());
        test::DerivedTestException aBack;
        ASSERT_TRUE(aCaught >>= aBack);
        EXPECT_EQ(OUString(u"deep"), aBack.Detail);
    }
    try
    {
        throw std::runtime_error("plain");
    }
    catch (...)
    {
        Any aCaught = cppo::getCaughtException();
        // A plain C++ exception comes back as a RuntimeException that carries the text of what()
        // as its Message.
        orv::RuntimeException r;
        ASSERT_TRUE(aCaught >>= r);
        EXPECT_EQ(OUString(u"plain"), r.Message);
    }
    // A number is not an exception, so throwException reports the misuse with a RuntimeException.
    EXPECT_THROW(cppo::throwException(Any(sal_Int32(1))), orv::RuntimeException);
}
