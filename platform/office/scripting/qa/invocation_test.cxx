// The invocation service sees a property set's properties as properties of the object, as
// scripts read and write them by name.
#include <officefixture.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/reflection/InvocationTargetException.hxx>
#include <com/tav/quor/script/XInvocation2.hxx>
#include <cppo/directinvocation.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace reflection = com::tav::quor::reflection;
namespace script = com::tav::quor::script;
using rtl::OUString;

// A property set of two properties: "Formula" (string) and "Size" (long), whose setter refuses
// values of another type. It also has a service name, read through a getter.
class Properties
    : public cppo::WeakImplHelper<beans::XPropertySet, beans::XPropertySetInfo, lang::XServiceInfo>
{
public:
    // One object serves as both the set and its info, so the names and types reported come from
    // the same map that the values are read from and cannot drift apart.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return this; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        auto it = maValues.find(rName);
        if (it == maValues.end())
            throw beans::UnknownPropertyException(rName, {});
        // The stored value's type is the property's type, and the match is exact with no coercion
        // here: a short offered for Size is refused because the map holds a long. The check comes
        // before the assignment, so a refused value leaves the old one in place and a property
        // never changes its type.
        if (rValue.getValueType() != it->second.getValueType())
            throw lang::IllegalArgumentException(u"wrong type for " + rName, {}, 0);
        it->second = rValue;
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        auto it = maValues.find(rName);
        if (it == maValues.end())
            throw beans::UnknownPropertyException(rName, {});
        return it->second;
    }
    // Listeners are dropped here and in the three methods below, and setPropertyValue notifies
    // nobody, so a test cannot observe a change through them.
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }

    orv::Sequence<beans::Property> getProperties() override
    {
        // Sized up front from the map, then filled in key order, so Formula comes before Size.
        orv::Sequence<beans::Property> aAll(static_cast<sal_Int32>(maValues.size()));
        sal_Int32 i = 0;
        for (const auto& [aName, aValue] : maValues)
            aAll[i++] = getPropertyByName(aName);
        return aAll;
    }
    beans::Property getPropertyByName(const OUString& rName) override
    {
        auto it = maValues.find(rName);
        if (it == maValues.end())
            throw beans::UnknownPropertyException(rName, {});
        // Name and type are filled in, the type being read off the current value; whatever else
        // the struct holds keeps its default.
        beans::Property aProperty;
        aProperty.Name = rName;
        aProperty.Type = it->second.getValueType();
        return aProperty;
    }
    bool hasPropertyByName(const OUString& rName) override { return maValues.count(rName) != 0; }

    OUString getImplementationName() override { return u"test.Properties"; }
    // False whatever the name, which is the result the supportsService case of the handle test
    // expects.
    bool supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {}; }

    // Public so that tests can look at the object itself instead of reading back through the
    // invocation. Index it with existing names: operator[] on an unknown one would insert a void
    // value, and hasPropertyByName would then report a new property.
    std::map<OUString, orv::Any> maValues{{u"Formula", orv::Any(OUString(u"a+b"))},
                                          {u"Size", orv::Any(sal_Int32(12))}};
};

// No property set: only its getter stands for a property.
class Plain : public cppo::WeakImplHelper<lang::XServiceInfo>
{
public:
    OUString getImplementationName() override { return u"test.Plain"; }
    bool supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {}; }
};

// Counts the questions for its interfaces.
class Counted : public Plain
{
public:
    orv::Sequence<orv::Type> getTypes() override
    {
        // Counted before forwarding, so the number covers each time the object's type list is
        // requested, whoever requests it.
        ++mnAsked;
        return Plain::getTypes();
    }
    int mnAsked = 0;
};

// Runs the invocation service in a started office. SetUp gets the service's factory, and the tests
// wrap their own objects through invocationOf, keeping a pointer to the object where they need to
// compare what the invocation says with what the object holds.
class InvocationTest : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure inside StartOffice returns from that function alone; the macro makes
        // SetUp stop as well, before it uses a service factory that may not be there.
        ASSERT_NO_FATAL_FAILURE(StartOffice({u"libtypeconverter.so", u"libscriptsupport.so"}));
        // The plain query leaves the reference empty when the interface is not offered, so the
        // assertion below reports the problem instead of an exception.
        mxFactory.set(ServiceFactory()->createInstance(u"com.tav.quor.script.Invocation"),
                      orv::QUERY);
        ASSERT_TRUE(mxFactory.is());
    }

    orv::Reference<script::XInvocation2> invocationOf(const orv::Reference<orv::XInterface>& x)
    {
        // The object to wrap travels as the single creation argument. The throwing query means
        // callers can use the result without a null check.
        return orv::Reference<script::XInvocation2>(
            mxFactory->createInstanceWithArguments({orv::Any(x)}), orv::QUERY_THROW);
    }

    orv::Reference<lang::XSingleServiceFactory> mxFactory;
};

TEST_F(InvocationTest, APropertySetsPropertiesAreReadAndWrittenByName)
{
    rtl::Reference<Properties> xSet(new Properties);
    // The class reaches XInterface through several bases, so the cast names one path for the
    // conversion to a reference. The test's own reference keeps the object at hand for looking
    // into maValues later.
    auto xInv = invocationOf(static_cast<beans::XPropertySet*>(xSet.get()));
    EXPECT_TRUE(xInv->hasProperty(u"Formula"));
    EXPECT_TRUE(xInv->hasProperty(u"Size"));
    EXPECT_TRUE(xInv->hasProperty(u"ImplementationName")); // a getter still counts
    EXPECT_FALSE(xInv->hasProperty(u"Nothing"));
    // Property names and method names are kept apart: a property is not callable under its own
    // name.
    EXPECT_FALSE(xInv->hasMethod(u"Formula"));

    EXPECT_EQ(orv::Any(OUString(u"a+b")), xInv->getValue(u"Formula"));
    xInv->setValue(u"Formula", orv::Any(OUString(u"sqrt{2}")));
    // Checked in the object's map, not through getValue, to prove that the write reached the
    // object.
    EXPECT_EQ(orv::Any(OUString(u"sqrt{2}")), xSet->maValues[u"Formula"]);
    EXPECT_EQ(orv::Any(sal_Int32(12)), xInv->getValue(u"Size"));

    const orv::Sequence<OUString> aNames = xInv->getMemberNames();
    for (const char16_t* p : {u"Formula", u"Size", u"getPropertyValue"})
        EXPECT_NE(std::find(aNames.begin(), aNames.end(), OUString(p)), aNames.end())
            << OUString(p).toUtf8().getStr();
}

TEST_F(InvocationTest, APropertySetsRefusalReachesTheCallerAsItsTarget)
{
    rtl::Reference<Properties> xSet(new Properties);
    auto xInv = invocationOf(static_cast<beans::XPropertySet*>(xSet.get()));
    try
    {
        // The name is known and the value is a string where Size holds a long, so it is the set's
        // own type check that refuses it.
        xInv->setValue(u"Size", orv::Any(OUString(u"big")));
        FAIL() << "a value of the wrong type was taken";
    }
    catch (const reflection::InvocationTargetException& e)
    {
        // The wrapper carries the message of the exception it wraps, so a script sees the reason
        // without unpacking the target.
        EXPECT_EQ(OUString(u"wrong type for Size"), e.Message);
        EXPECT_EQ(orv::typeOf<lang::IllegalArgumentException>(), e.TargetException.getValueType());
    }
    EXPECT_EQ(orv::Any(sal_Int32(12)), xSet->maValues[u"Size"]); // unchanged
    // An unknown name raises its exception directly, without the InvocationTargetException that
    // wraps the setter's refusal above; a wrapped one would not match here.
    EXPECT_THROW(xInv->setValue(u"Nothing", orv::Any(sal_Int32(1))),
                 beans::UnknownPropertyException);
    EXPECT_THROW(xInv->getValue(u"Nothing"), beans::UnknownPropertyException);
}

TEST_F(InvocationTest, AnObjectWithoutPropertySetHasOnlyItsGettersAsProperties)
{
    auto xInv = invocationOf(static_cast<cppo::OWeakObject*>(new Plain));
    EXPECT_TRUE(xInv->hasProperty(u"ImplementationName"));
    EXPECT_FALSE(xInv->hasProperty(u"Formula"));
    EXPECT_EQ(orv::Any(OUString(u"test.Plain")), xInv->getValue(u"ImplementationName"));
    // Listed with the members, so that callers finding names by the list find it.
    const orv::Sequence<OUString> aNames = xInv->getMemberNames();
    // Counted rather than searched for, so that a name listed twice fails as well.
    EXPECT_EQ(1, std::count(aNames.begin(), aNames.end(), OUString(u"ImplementationName")));
    EXPECT_EQ(0, std::count(aNames.begin(), aNames.end(), OUString(u"Formula")));
}
// An object handed on is not asked for its interfaces; the first name used asks once.
TEST_F(InvocationTest, AnObjectIsAskedForItsInterfacesAtTheFirstNameUsedAndOnce)
{
    rtl::Reference<Counted> pObject(new Counted);
    auto xInv = invocationOf(static_cast<cppo::OWeakObject*>(pObject.get()));
    // Creating the invocation must not request the types; the counter moves from 0 to 1 with the
    // first hasMethod below.
    EXPECT_EQ(0, pObject->mnAsked);
    EXPECT_TRUE(xInv->hasMethod(u"getImplementationName"));
    EXPECT_EQ(1, pObject->mnAsked);
    orv::Sequence<sal_Int16> aOutIndex;
    orv::Sequence<orv::Any> aOut;
    EXPECT_EQ(orv::Any(OUString(u"test.Plain")),
              xInv->invoke(u"getImplementationName", {}, aOutIndex, aOut));
    // A name that is not found must not cause a second request either: after two lookups and a
    // call the counter still stands at 1.
    EXPECT_FALSE(xInv->hasMethod(u"noSuchMethod"));
    EXPECT_EQ(1, pObject->mnAsked);
    // another object of the same kind is asked for its own
    rtl::Reference<Counted> pOther(new Counted);
    EXPECT_TRUE(invocationOf(static_cast<cppo::OWeakObject*>(pOther.get()))
                    ->hasProperty(u"ImplementationName"));
    EXPECT_EQ(1, pOther->mnAsked);
}

// An implementation name of its own per object.
class Named : public cppo::WeakImplHelper<lang::XServiceInfo>
{
public:
    explicit Named(const OUString& rName) : maName(rName) {}
    OUString getImplementationName() override { return maName; }
    bool supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {}; }
    // Lets two objects of one class be told apart by the result of a call.
    OUString maName;
};

// Objects of one kind share what their interfaces have, objects of another kind do not: each
// invocation sees the members of its own object's interfaces and calls its own object,
// whichever kind was asked first.
TEST_F(InvocationTest, EachObjectIsCalledThroughTheMembersOfItsOwnInterfaces)
{
    struct Case
    {
        // Holds the object for the whole test, so all five live side by side while they are called
        // in turn.
        orv::Reference<orv::XInterface> xObject;
        bool bPropertySet;
        // Both the label of the trace and the implementation name expected from the object.
        const char* pName;
    };
    // The kinds alternate on purpose. If members were carried over from the previous object,
    // "second" would seem to have getPropertyValue after the set before it; if the object were
    // carried over, it would answer "first". Plain offers the same interface as Named from a
    // different class.
    const Case aCases[] = {
        {static_cast<cppo::OWeakObject*>(new Named(u"first")), false, "first"},
        {static_cast<cppo::OWeakObject*>(new Properties), true, "test.Properties"},
        {static_cast<cppo::OWeakObject*>(new Named(u"second")), false, "second"},
        {static_cast<cppo::OWeakObject*>(new Properties), true, "test.Properties"},
        {static_cast<cppo::OWeakObject*>(new Plain), false, "test.Plain"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        auto xInv = invocationOf(c.xObject);
        EXPECT_EQ(c.bPropertySet, xInv->hasMethod(u"getPropertyValue"));
        EXPECT_EQ(c.bPropertySet, xInv->hasProperty(u"Formula"));
        EXPECT_TRUE(xInv->hasMethod(u"getImplementationName"));
        orv::Sequence<sal_Int16> aOutIndex;
        orv::Sequence<orv::Any> aOut;
        EXPECT_EQ(orv::Any(OUString::createFromAscii(c.pName)),
                  xInv->invoke(u"getImplementationName", {}, aOutIndex, aOut));
        EXPECT_EQ(orv::Any(OUString::createFromAscii(c.pName)),
                  xInv->getValue(u"ImplementationName"));
    }
}

// What a call gave: its result and out values, or the exception's type and message.
std::string
outcome(const std::function<orv::Any(orv::Sequence<sal_Int16>&, orv::Sequence<orv::Any>&)>& rCall)
{
    // Created afresh for each call, so the lengths reported below come from this call alone.
    orv::Sequence<sal_Int16> aOutIndex;
    orv::Sequence<orv::Any> aOut;
    try
    {
        const orv::Any aResult = rCall(aOutIndex, aOut);
        // The type name comes first, followed by the value for strings, longs and booleans. A long
        // 12 without out values gives "long 12 outs 0/0", and a method without a result gives
        // "void outs 0/0".
        std::string s = OUString(aResult.getValueTypeName()).toUtf8().getStr();
        if (aResult.getValueTypeClass() == orv::TypeClass_STRING)
            s += " " + std::string(aResult.get<OUString>().toUtf8().getStr());
        if (aResult.getValueTypeClass() == orv::TypeClass_LONG)
            s += " " + std::to_string(aResult.get<sal_Int32>());
        if (aResult.getValueTypeClass() == orv::TypeClass_BOOLEAN)
            s += aResult.get<bool>() ? " true" : " false";
        return s + " outs " + std::to_string(aOutIndex.getLength()) + "/" +
               std::to_string(aOut.getLength());
    }
    catch (const orv::Exception& e)
    {
        // The handler catches by the base class, which has lost the static type; this recovers the
        // exception with its actual type and works only while the handler is running.
        const orv::Any aCaught = cppo::getCaughtException();
        std::string s = OUString(aCaught.getValueTypeName()).toUtf8().getStr();
        reflection::InvocationTargetException aTarget;
        // Succeeds just for a wrapped exception, whose inner type is then added after " of ".
        // Others give their own type and message, so the text shows whether the callee or the call
        // itself failed.
        if (aCaught >>= aTarget)
            s +=
                " of " +
                std::string(OUString(aTarget.TargetException.getValueTypeName()).toUtf8().getStr());
        return s + ": " + e.Message.toUtf8().getStr();
    }
}

// A method called by its handle with an array of arguments gives what invoke gives: results,
// arguments coerced or refused, the callee's exceptions, a wrong count, an unknown name.
TEST_F(InvocationTest, AMethodCalledByItsHandleGivesWhatInvokeGives)
{
    rtl::Reference<Properties> pObject(new Properties);
    auto xInv = invocationOf(static_cast<cppo::OWeakObject*>(pObject.get()));
    // A C++ interface found by cast, not by query. The pointer owns nothing, so xInv has to
    // outlive it and the handles it returns.
    auto* pDirect = dynamic_cast<cppo::IDirectInvocation*>(xInv.get());
    ASSERT_NE(nullptr, pDirect);
    // An unknown name gives a null handle, not an exception, so callers have to test the handle
    // before calling with it.
    EXPECT_EQ(nullptr, pDirect->findMethod(u"noSuchMethod"));
    EXPECT_EQ(nullptr, pDirect->findMethod(u"Formula")) << "a property is no method";
    struct Case
    {
        const char16_t* pMethod;
        std::vector<orv::Any> aArgs;
        // Null where the exact text is left open: both ways must then still agree, and the outcome
        // must be an exception.
        const char* pExpected;
    };
    // The order matters, since all cases share one object and each runs twice, once per way of
    // calling. Size is read as 12 before the third case sets it to 7, and setting it a second time
    // changes nothing.
    const Case aCases[] = {
        {u"getPropertyValue", {orv::Any(OUString(u"Size"))}, "long 12 outs 0/0"},
        {u"getPropertyValue",
         {orv::Any(OUString(u"Nothing"))},
         "com.tav.quor.reflection.InvocationTargetException of "
         "com.tav.quor.beans.UnknownPropertyException: Nothing"},
        {u"setPropertyValue",
         {orv::Any(OUString(u"Size")), orv::Any(sal_Int32(7))},
         "void outs 0/0"},
        {u"setPropertyValue",
         {orv::Any(OUString(u"Size")), orv::Any(OUString(u"x"))},
         "com.tav.quor.reflection.InvocationTargetException of "
         "com.tav.quor.lang.IllegalArgumentException: wrong type for Size"},
        {u"supportsService", {orv::Any(sal_Int16(5))}, "boolean false outs 0/0"}, // "5"
        {u"hasPropertyByName", {orv::Any(OUString(u"Formula"))}, "boolean true outs 0/0"},
        {u"getPropertyValue", {}, nullptr},
        {u"getPropertyValue", {orv::Any(OUString(u"Size")), orv::Any(sal_Int32(1))}, nullptr},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(OUString(rCase.pMethod).toUtf8().getStr());
        // invoke takes a sequence, while the handle takes a pointer and a count; both are made
        // from the same vector. For the case without arguments the count is 0 and the pointer may
        // be null.
        const orv::Sequence<orv::Any> aArgs(rCase.aArgs.data(), sal_Int32(rCase.aArgs.size()));
        const std::string sInvoked =
            outcome([&](auto& rIndex, auto& rOut)
                    { return xInv->invoke(rCase.pMethod, aArgs, rIndex, rOut); });
        const void* pMethod = pDirect->findMethod(rCase.pMethod);
        ASSERT_NE(nullptr, pMethod);
        // The same pointer for repeated lookups means a caller can look a method up once and keep
        // the handle for later calls.
        EXPECT_EQ(pMethod, pDirect->findMethod(rCase.pMethod)) << "one handle per method";
        const std::string sDirect = outcome(
            [&](auto& rIndex, auto& rOut)
            {
                return pDirect->invokeMethod(pMethod, rCase.aArgs.data(),
                                             sal_Int32(rCase.aArgs.size()), rIndex, rOut);
            });
        // Compares type, value, out counts and exception message in one go, so a difference in
        // wording between the two ways fails too.
        EXPECT_EQ(sInvoked, sDirect);
        if (rCase.pExpected)
            EXPECT_EQ(rCase.pExpected, sDirect);
        else
            EXPECT_NE(std::string::npos, sDirect.find("Exception")) << sDirect;
    }
    // The 7 was stored and survived the refused string "x" that followed it.
    EXPECT_EQ(orv::Any(sal_Int32(7)), pObject->maValues[u"Size"]);
}
} // namespace
