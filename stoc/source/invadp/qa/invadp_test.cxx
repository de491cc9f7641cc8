// The invocation adapter factory as the office reaches it: adapters over a scripted invocation
// object, called through the generated proxies and the generic binary dispatch, with the
// office's type converter.

#include "officefixture.hxx"

#include <com/tav/quor/invadptest/XMixed.hxx>
#include <com/tav/quor/invadptest/XOther.hxx>
#include <com/tav/quor/invadptest/XThird.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/reflection/InvocationTargetException.hxx>
#include <com/tav/quor/script/CannotConvertException.hxx>
#include <com/tav/quor/script/XInvocation.hxx>
#include <com/tav/quor/script/XInvocationAdapterFactory.hxx>
#include <com/tav/quor/script/XInvocationAdapterFactory2.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>
#include <orv/WeakReference.hxx>

#include <barrier>
#include <functional>
#include <thread>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace script = com::tav::quor::script;
namespace reflection = com::tav::quor::reflection;
namespace invadptest = com::tav::quor::invadptest;
using orv::Any;
using orv::Reference;
using orv::Sequence;
using orv::typeOf;
using rtl::OUString;

namespace
{
// An invocation object whose answers the test scripts; it records what it was asked.
class ScriptedInvocation : public cppo::WeakImplHelper<script::XInvocation>
{
public:
    using Invoke = std::function<Any(const Sequence<Any>&, Sequence<sal_Int16>&, Sequence<Any>&)>;

    // The flag is optional and must outlive the object, because the destructor writes to it. Tests
    // use it to see when the last reference to the invocation object has gone.
    explicit ScriptedInvocation(bool* pDestroyed = nullptr) : m_pDestroyed(pDestroyed) {}
    ~ScriptedInvocation() override
    {
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }

    Reference<com::tav::quor::beans::XIntrospectionAccess> SAL_CALL getIntrospection() override
    {
        return {};
    }
    Any SAL_CALL invoke(const OUString& rName, const Sequence<Any>& rParams,
                        Sequence<sal_Int16>& rOutIndex, Sequence<Any>& rOut) override
    {
        // Name and parameters are recorded before the scripted function runs, so they can be
        // checked even when it throws. Without a script the call answers an empty Any and leaves
        // both out lists as they came.
        m_aInvoked = rName;
        m_aParams = rParams;
        return m_aInvoke ? m_aInvoke(rParams, rOutIndex, rOut) : Any();
    }
    void SAL_CALL setValue(const OUString& rName, const Any& rValue) override
    {
        m_aSetName = rName;
        m_aSetValue = rValue;
    }
    Any SAL_CALL getValue(const OUString& rName) override
    {
        // Answers m_aValue whatever the name, so a test that cares which attribute was read has to
        // check m_aGetName.
        m_aGetName = rName;
        return m_aValue;
    }
    bool SAL_CALL hasMethod(const OUString&) override { return true; }
    bool SAL_CALL hasProperty(const OUString&) override { return true; }

    Invoke m_aInvoke;
    OUString m_aInvoked;
    Sequence<Any> m_aParams;
    OUString m_aSetName, m_aGetName;
    Any m_aSetValue, m_aValue;

private:
    bool* m_pDestroyed;
};

// An object to be passed as an out value. Its flag, which is required here, shows whether a
// reference to it was left behind.
class Other : public cppo::WeakImplHelper<invadptest::XOther>
{
public:
    explicit Other(bool* pDestroyed) : m_pDestroyed(pDestroyed) {}
    ~Other() override { *m_pDestroyed = true; }
    OUString SAL_CALL name() override { return u"other"; }

private:
    bool* m_pDestroyed;
};

// Answers invoke with a result and the out lists.
ScriptedInvocation::Invoke answer(Any aResult, Sequence<sal_Int16> aIndex, Sequence<Any> aOut)
{
    // Captures copies, so the script can be called repeatedly and outlives the arguments. It also
    // means that the script keeps references to objects inside aOut until m_aInvoke is replaced.
    return [=](const Sequence<Any>&, Sequence<sal_Int16>& rIndex, Sequence<Any>& rOut)
    {
        rIndex = aIndex;
        rOut = aOut;
        return aResult;
    };
}

OUString message(const orv::Exception& e)
{
    return e.Message;
}

class InvocationAdapterFactory : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        // The type converter library is loaded as well because the factory's constructor needs the
        // converter service; the last test shows what happens without it.
        ASSERT_NO_FATAL_FAILURE(
            StartOffice({OUString(u"libcalladapter.so"), OUString(u"libtypeconverter.so")}));
        m_xFactory.set(ServiceFactory()->createInstance(
                           OUString(u"com.tav.quor.script.InvocationAdapterFactory")),
                       orv::QUERY);
        ASSERT_TRUE(m_xFactory.is());
        // The raw pointer gives the tests access to the scripted fields, while m_xInvocation is
        // what keeps the object alive. m_pInvocation is therefore valid until TearDown clears that
        // reference.
        m_pInvocation = new ScriptedInvocation;
        m_xInvocation = m_pInvocation;
    }

    void TearDown() override
    {
        // Both references are dropped before the base class takes the office down.
        m_xInvocation.clear();
        m_xFactory.clear();
        OfficeFixture::TearDown();
    }

    // Null when the adapter does not offer XMixed, so callers assert on the result before using
    // it. Repeated calls within a test may get the same cached adapter.
    Reference<invadptest::XMixed> mixed()
    {
        Reference<orv::XInterface> xAdapter = m_xFactory->makeAdapter(
            m_xInvocation, Sequence<orv::Type>{typeOf<invadptest::XMixed>()});
        return Reference<invadptest::XMixed>(xAdapter, orv::QUERY);
    }

    Reference<script::XInvocationAdapterFactory2> m_xFactory;
    ScriptedInvocation* m_pInvocation = nullptr;
    Reference<script::XInvocation> m_xInvocation;
};

// The name of another service is asked for as well, so that an implementation answering true to
// everything would fail.
TEST_F(InvocationAdapterFactory, NamesItsImplementationAndService)
{
    Reference<lang::XServiceInfo> xInfo(m_xFactory, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    EXPECT_EQ(OUString(u"com.tav.quor.comp.stoc.InvocationAdapterFactory"),
              xInfo->getImplementationName());
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.script.InvocationAdapterFactory"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.script.Converter"));
}

TEST_F(InvocationAdapterFactory, CarriesInOutAndInOutParametersAndCoercesTheResult)
{
    // mix has the parameters 0 (in), 1 (out) and 2 (in and out) and returns a short. The index
    // list {1, 2} therefore says that 7 belongs to nB and "y" to aC, and the result 300 arrives as
    // a long that has to become a short.
    m_pInvocation->m_aInvoke = answer(Any(sal_Int32(300)), Sequence<sal_Int16>{1, 2},
                                      Sequence<Any>{Any(sal_Int32(7)), Any(OUString(u"y"))});
    Reference<invadptest::XMixed> xMixed = mixed();
    ASSERT_TRUE(xMixed.is());
    // A value that would show up in the recorded parameters if the adapter passed on the content
    // of a pure out parameter.
    sal_Int32 nB = -1;
    OUString aC(u"x");
    EXPECT_EQ(300, xMixed->mix(5, nB, aC));
    EXPECT_EQ(7, nB);
    EXPECT_EQ(OUString(u"y"), aC);
    EXPECT_EQ(OUString(u"mix"), m_pInvocation->m_aInvoked);
    // The invocation object gets an entry for all three parameters, so positions in m_aParams
    // match those in the declaration, with an empty Any standing in for the out parameter.
    ASSERT_EQ(3, m_pInvocation->m_aParams.getLength());
    EXPECT_TRUE(m_pInvocation->m_aParams[0] == Any(sal_Int32(5)));
    EXPECT_FALSE(m_pInvocation->m_aParams[1].hasValue()) << "a pure out parameter goes empty";
    EXPECT_TRUE(m_pInvocation->m_aParams[2] == Any(OUString(u"x")));

    // A result that plain assignment cannot narrow goes through the converter.
    m_pInvocation->m_aInvoke = answer(Any(OUString(u"12")), Sequence<sal_Int16>{2, 1},
                                      Sequence<Any>{Any(OUString(u"z")), Any(OUString(u"8"))});
    // The index list is now {2, 1}: the first out value, "z", goes to parameter 2 and the second,
    // "8", to parameter 1, where it becomes the number 8. Values follow the index list and not
    // their own order.
    EXPECT_EQ(12, xMixed->mix(5, nB, aC));
    EXPECT_EQ(8, nB);
    EXPECT_EQ(OUString(u"z"), aC);

    // Members of the base interface are called by their plain name too.
    m_pInvocation->m_aInvoke = answer(Any(sal_Int32(41)), {}, {});
    // base has no out parameters, so two empty out lists are the right answer here.
    EXPECT_EQ(41, xMixed->base());
    EXPECT_EQ(OUString(u"base"), m_pInvocation->m_aInvoked);
}

// mix expects exactly the indices 1 and 2, once each. The cases break that rule in number, in
// range, in the kind of parameter named and by repetition, and each must end in a RuntimeException
// with the caller's variables untouched.
TEST_F(InvocationAdapterFactory, RefusesOutListsThatDoNotNameTheOutParameters)
{
    struct Case
    {
        const char* pWhat;
        Sequence<sal_Int16> aIndex;
        Sequence<Any> aValues;
        const char16_t* pMessageStart;
    };
    // The first two cases fail on the lengths: one entry where two are needed, then two indices
    // with one value. The others have matching lengths and fail on a single index, which the
    // message names. In the last case {2, 2} has the right length but would leave parameter 1
    // without a value.
    const Case aCases[] = {
        {"a shorter list", Sequence<sal_Int16>{1}, Sequence<Any>{Any(sal_Int32(7))},
         u"out params lengths differ after invocation call!"},
        {"lists of different lengths", Sequence<sal_Int16>{1, 2}, Sequence<Any>{Any(sal_Int32(7))},
         u"out params lengths differ after invocation call!"},
        {"an index out of range", Sequence<sal_Int16>{1, 9},
         Sequence<Any>{Any(sal_Int32(7)), Any(OUString(u"y"))}, u"out param index 9"},
        {"a negative index", Sequence<sal_Int16>{-1, 2},
         Sequence<Any>{Any(sal_Int32(7)), Any(OUString(u"y"))}, u"out param index -1"},
        {"an in parameter", Sequence<sal_Int16>{0, 2},
         Sequence<Any>{Any(sal_Int32(7)), Any(OUString(u"y"))}, u"out param index 0"},
        {"an index twice", Sequence<sal_Int16>{2, 2},
         Sequence<Any>{Any(OUString(u"y")), Any(OUString(u"w"))}, u"out param index 2"},
    };
    Reference<invadptest::XMixed> xMixed = mixed();
    ASSERT_TRUE(xMixed.is());
    for (const Case& c : aCases)
    {
        // The result is already a short, so it needs no conversion and the out lists are the sole
        // reason for the failure.
        m_pInvocation->m_aInvoke = answer(Any(sal_Int16(1)), c.aIndex, c.aValues);
        sal_Int32 nB = -1;
        OUString aC(u"x");
        try
        {
            xMixed->mix(5, nB, aC);
            ADD_FAILURE() << c.pWhat << ": no exception";
        }
        catch (const orv::RuntimeException& e)
        {
            // Compared by its start, so the text that follows the index in a message may change
            // without breaking the test.
            EXPECT_TRUE(message(e).startsWith(OUString(c.pMessageStart)))
                << c.pWhat << ": " << message(e).toUtf8().getStr();
        }
        // This matters most for lists such as {1, 9}, where index 1 with the value 7 is good by
        // itself: a valid entry before the bad one must not reach the caller.
        EXPECT_EQ(-1, nB) << c.pWhat;
        EXPECT_EQ(OUString(u"x"), aC) << c.pWhat << ": no out parameter is written";
    }
}

// Covers a conversion that fails after an earlier out value was already converted, and one that
// fails on the result. In both the caller sees an exception and no out values.
TEST_F(InvocationAdapterFactory, PassesConverterFailuresOnAndUndoesPureOutValues)
{
    bool bOtherDestroyed = false;
    // The flag is declared before the reference, so it still exists when the object is destroyed.
    Reference<invadptest::XOther> xOther = new Other(&bOtherDestroyed);
    Reference<invadptest::XMixed> xMixed = mixed();
    ASSERT_TRUE(xMixed.is());

    // The converter finds no conversion from a number to a struct: its illegal-argument
    // exception (a runtime exception) reaches the caller unchanged.
    m_pInvocation->m_aInvoke =
        answer(Any(), Sequence<sal_Int16>{0, 1}, Sequence<Any>{Any(xOther), Any(sal_Int32(1))});
    Reference<invadptest::XOther> xFirst;
    com::tav::quor::lang::Locale aSecond;
    EXPECT_THROW(xMixed->outTwo(xFirst, aSecond), lang::IllegalArgumentException);
    EXPECT_FALSE(xFirst.is());
    // The script's captured list and xOther are the test's own references to the object. Once both
    // are gone, a flag that is still false would mean that the failed call kept one.
    m_pInvocation->m_aInvoke = nullptr;
    xOther.clear();
    EXPECT_TRUE(bOtherDestroyed) << "the first out value, converted, was destroyed again";

    // A checked exception of the converter becomes a runtime exception.
    m_pInvocation->m_aInvoke = answer(Any(sal_Int32(70000)), Sequence<sal_Int16>{1, 2},
                                      Sequence<Any>{Any(sal_Int32(7)), Any(OUString(u"y"))});
    sal_Int32 nB = -1;
    OUString aC(u"x");
    try
    {
        xMixed->mix(5, nB, aC);
        ADD_FAILURE() << "70000 is no short";
    }
    catch (const orv::RuntimeException& e)
    {
        // The handler would also accept a derived exception, so the type name is compared to make
        // sure that it is a plain RuntimeException.
        EXPECT_EQ(OUString(u"com.tav.quor.orv.RuntimeException"),
                  cppo::getCaughtException().getValueTypeName());
        EXPECT_TRUE(message(e).startsWith(u"type coercion failed: "))
            << message(e).toUtf8().getStr();
    }
    EXPECT_EQ(-1, nB) << "the caller reads no out values with an exception";
}

// An InvocationTargetException is only a wrapper, so the caller gets the exception inside it with
// its fields intact. Another checked exception from the invocation object reaches the caller as a
// RuntimeException with the same message.
TEST_F(InvocationAdapterFactory, UnwrapsInvocationTargetsAndRewrapsOtherExceptions)
{
    Reference<invadptest::XMixed> xMixed = mixed();
    ASSERT_TRUE(xMixed.is());
    // The return type is written out because the body only throws: the lambda would otherwise
    // return void and could not be stored as an Invoke.
    m_pInvocation->m_aInvoke = [](const Sequence<Any>&, Sequence<sal_Int16>&, Sequence<Any>&) -> Any
    {
        reflection::InvocationTargetException aExc;
        aExc.Message = u"wrapped";
        // Message and position differ from the defaults, so the checks below can tell the original
        // exception from a newly made one.
        aExc.TargetException <<= lang::IllegalArgumentException(u"bad", {}, 3);
        throw aExc;
    };
    try
    {
        xMixed->nothing();
        ADD_FAILURE() << "no exception";
    }
    catch (const lang::IllegalArgumentException& e)
    {
        EXPECT_EQ(OUString(u"bad"), e.Message);
        EXPECT_EQ(3, e.ArgumentPosition);
    }

    m_pInvocation->m_aInvoke = [](const Sequence<Any>&, Sequence<sal_Int16>&, Sequence<Any>&) -> Any
    { throw script::CannotConvertException(u"cannot", {}, orv::TypeClass_LONG, 1, 0); };
    try
    {
        xMixed->nothing();
        ADD_FAILURE() << "no exception";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ(OUString(u"com.tav.quor.orv.RuntimeException"),
                  cppo::getCaughtException().getValueTypeName());
        // The message is taken over as it is, without the "type coercion failed: " that the
        // adapter puts before failures of its own conversions.
        EXPECT_EQ(OUString(u"cannot"), e.Message);
        EXPECT_FALSE(e.Context.is());
    }
}

// Attributes go through getValue and setValue under their plain names, "Anything" and "Small",
// without the get or set of the C++ accessors.
TEST_F(InvocationAdapterFactory, ReadsAndWritesAttributesByName)
{
    Reference<invadptest::XMixed> xMixed = mixed();
    ASSERT_TRUE(xMixed.is());
    m_pInvocation->m_aValue <<= Sequence<sal_Int32>{4, 5};
    EXPECT_TRUE(xMixed->getAnything() == Any(Sequence<sal_Int32>{4, 5}))
        << "an any attribute passes unconverted";
    EXPECT_EQ(OUString(u"Anything"), m_pInvocation->m_aGetName);

    // Small is a short but the invocation object answers a long, so reading it takes a conversion,
    // unlike the any attribute above.
    m_pInvocation->m_aValue <<= sal_Int32(12);
    EXPECT_EQ(12, xMixed->getSmall());

    xMixed->setSmall(5);
    EXPECT_EQ(OUString(u"Small"), m_pInvocation->m_aSetName);
    // The literal 5 is an int in C++; the Any must carry the attribute's declared type, a short,
    // so the type is checked apart from the value.
    EXPECT_EQ(typeOf<sal_Int16>(), m_pInvocation->m_aSetValue.getValueType())
        << "the value goes with its declared type";
    EXPECT_TRUE(m_pInvocation->m_aSetValue == Any(sal_Int16(5)));

    xMixed->setAnything(Any(sal_Int32(3)));
    EXPECT_TRUE(m_pInvocation->m_aSetValue == Any(sal_Int32(3)));
}

// xFirst is held throughout, which keeps its adapter in the cache for the later requests. Identity
// is compared through XInterface pointers.
TEST_F(InvocationAdapterFactory, SharesAnAdapterAmongRequestsItCovers)
{
    Reference<orv::XInterface> xFirst =
        m_xFactory->makeAdapter(m_xInvocation, Sequence<orv::Type>{typeOf<invadptest::XMixed>(),
                                                                   typeOf<invadptest::XOther>()});
    ASSERT_TRUE(xFirst.is());
    // The single-type overload belongs to a different interface of the same factory, and both must
    // use one cache.
    Reference<script::XInvocationAdapterFactory> xSingle(m_xFactory, orv::QUERY);
    ASSERT_TRUE(xSingle.is());
    Reference<orv::XInterface> xSame =
        xSingle->makeAdapter(m_xInvocation, typeOf<invadptest::XMixed>());
    Reference<orv::XInterface> xBase =
        xSingle->makeAdapter(m_xInvocation, typeOf<invadptest::XBase>());
    EXPECT_EQ(xFirst.get(), xSame.get());
    EXPECT_EQ(xFirst.get(), xBase.get()) << "a base of a covered type is covered";

    // XOther alone would be covered by the first adapter, but XThird is not, and a request is
    // answered by one adapter for all its types. From here on the invocation object has two
    // adapters in the cache.
    Reference<orv::XInterface> xSecond =
        m_xFactory->makeAdapter(m_xInvocation, Sequence<orv::Type>{typeOf<invadptest::XOther>(),
                                                                   typeOf<invadptest::XThird>()});
    ASSERT_TRUE(xSecond.is());
    EXPECT_NE(xFirst.get(), xSecond.get()) << "(B, C) is not covered by (A, B)";
    EXPECT_TRUE(Reference<invadptest::XThird>(xSecond, orv::QUERY).is());
    // The second adapter offers XThird for the same invocation object, yet a query on the first
    // stays within the types that one was made for.
    EXPECT_FALSE(Reference<invadptest::XThird>(xFirst, orv::QUERY).is())
        << "a type the adapter does not cover gives nothing";

    // XInterface of any of an adapter's interfaces is its first record.
    Reference<invadptest::XOther> xOther(xFirst, orv::QUERY);
    ASSERT_TRUE(xOther.is());
    // Starts from the second requested type, so its record is not the first one; the query must
    // still lead back to the pointer that makeAdapter returned.
    Reference<orv::XInterface> xIdentity(xOther, orv::QUERY);
    EXPECT_EQ(xFirst.get(), xIdentity.get());
}

// Uses an invocation object of its own, since the fixture's reference would keep the shared one
// alive. The adapter cannot be observed directly, so the end of the object it holds stands for the
// end of the adapter.
TEST_F(InvocationAdapterFactory, ForgetsAnAdapterWhenItsLastInterfaceGoes)
{
    bool bDestroyed = false;
    Reference<script::XInvocation> xInvocation = new ScriptedInvocation(&bDestroyed);
    // The XInterface reference returned by makeAdapter is a temporary that ends with this
    // statement, which leaves xMixed as the one holder of the adapter.
    Reference<invadptest::XMixed> xMixed(
        m_xFactory->makeAdapter(xInvocation, Sequence<orv::Type>{typeOf<invadptest::XMixed>()}),
        orv::QUERY);
    ASSERT_TRUE(xMixed.is());
    xInvocation.clear();
    EXPECT_FALSE(bDestroyed) << "the adapter holds its invocation object";
    xMixed.clear();
    EXPECT_TRUE(bDestroyed) << "the last interface released the adapter";
}

// compcore describes every interface name, so a type without an interface description is one
// of another kind.
TEST_F(InvocationAdapterFactory, AnswersNothingForNothingAndRefusesTypesWithoutInterfaceDescription)
{
    // An empty type list and a null invocation object both give a null reference and no exception.
    EXPECT_FALSE(m_xFactory->makeAdapter(m_xInvocation, Sequence<orv::Type>()).is());
    EXPECT_FALSE(m_xFactory
                     ->makeAdapter(Reference<script::XInvocation>(),
                                   Sequence<orv::Type>{typeOf<invadptest::XMixed>()})
                     .is());
    try
    {
        // Locale is a struct. XMixed alone would be fine, but one unsuitable type refuses the
        // whole request instead of giving an adapter for the rest.
        m_xFactory->makeAdapter(m_xInvocation, Sequence<orv::Type>{typeOf<invadptest::XMixed>(),
                                                                   typeOf<lang::Locale>()});
        ADD_FAILURE() << "no exception";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ(OUString(u"cannot retrieve all interface type infos!"), e.Message);
    }
}

// Both threads may miss in the first lookup and each build an adapter; the second lookup under the
// mutex must then settle on one. The barrier makes that overlap likely but cannot force it, and
// the expected outcome is the same either way.
TEST_F(InvocationAdapterFactory, RacingRequestsEndWithOneAdapter)
{
    std::barrier aStart(2);
    // Each thread writes its own element, and the test reads them after the join. Storing the
    // results also keeps the first adapter alive, so a slower thread finds it instead of making a
    // new one.
    Reference<orv::XInterface> aResults[2];
    auto aRequest = [&](int i)
    {
        aStart.arrive_and_wait();
        aResults[i] = m_xFactory->makeAdapter(m_xInvocation,
                                              Sequence<orv::Type>{typeOf<invadptest::XMixed>()});
    };
    std::thread aOther(aRequest, 1);
    aRequest(0);
    aOther.join();
    ASSERT_TRUE(aResults[0].is());
    // Equality with the non-null first result also proves that the second request got an adapter.
    EXPECT_EQ(aResults[0].get(), aResults[1].get());
}

TEST_F(InvocationAdapterFactory, IsOnePerProcessWhileItLives)
{
    Reference<orv::XInterface> xAgain =
        ServiceFactory()->createInstance(OUString(u"com.tav.quor.script.InvocationAdapterFactory"));
    // m_xFactory points to a different interface of the object, so it is queried for XInterface
    // before the pointers are compared.
    EXPECT_EQ(Reference<orv::XInterface>(m_xFactory, orv::QUERY).get(), xAgain.get());
    // The weak reference does not keep the factory alive. After xAgain and m_xFactory are cleared
    // it must answer null, which shows that the process-wide instance is not held by the library
    // itself.
    orv::WeakReferenceHelper aWeak(xAgain);
    xAgain.clear();
    m_xFactory.clear();
    EXPECT_FALSE(aWeak.get().is()) << "the factory went with its last holder";
    // A new request after the old factory has gone must create another one rather than fail.
    Reference<orv::XInterface> xNew =
        ServiceFactory()->createInstance(OUString(u"com.tav.quor.script.InvocationAdapterFactory"));
    EXPECT_TRUE(xNew.is());
}

// Derives from the plain office fixture because the SetUp above loads the converter library and
// asserts that the factory exists.
class InvocationAdapterFactoryWithoutConverter : public officetest::OfficeFixture
{
};

TEST_F(InvocationAdapterFactoryWithoutConverter, CannotBeCreated)
{
    ASSERT_NO_FATAL_FAILURE(StartOffice({OUString(u"libcalladapter.so")}));
    // The constructor asks for the converter service and throws when it gets none, so the request
    // ends in an exception and not in a factory without a converter.
    EXPECT_THROW(
        ServiceFactory()->createInstance(OUString(u"com.tav.quor.script.InvocationAdapterFactory")),
        orv::RuntimeException);
}
} // namespace
