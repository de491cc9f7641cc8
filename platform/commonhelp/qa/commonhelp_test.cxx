// Property container with member binding, the shared property array, named values, sequences.

#include <gtest/gtest.h>

#include <list>
#include <vector>

#include <comphelper/basemutex.hxx>
#include <comphelper/enumhelper.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <comphelper/proparrhlp.hxx>
#include <comphelper/propertycontainer.hxx>
#include <comphelper/sequence.hxx>
#include <comphelper/stringconversion.hxx>
#include <cppo/compbase.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

namespace
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace PropertyAttribute = beans::PropertyAttribute;
using rtl::OUString;

// Component used by the container tests. Base order matters: bases are built in declaration order,
// so the mutex exists before WeakComponentImplHelper is given it, and rBHelper exists before
// OPropertyContainer takes it.
class Descriptor : public comphelper::OBaseMutex,
                   public cppo::WeakComponentImplHelper<lang::XServiceInfo>,
                   public comphelper::OPropertyContainer,
                   public comphelper::OPropertyArrayUsageHelper<Descriptor>
{
public:
    // Counts runs of createArrayHelper over all instances. It is static and survives from test to
    // test, so a test that reads it sets it to 0 first.
    static int s_nArraysMade;

    // Covers the three kinds of storage: plain members (Name, Size), an any that may be void (Tag)
    // and a value held by the container (Scale). The addresses handed over stay valid because
    // members and container are parts of the same object.
    Descriptor() : WeakComponentImplHelper(m_aMutex), OPropertyContainer(rBHelper)
    {
        registerProperty(u"Name", 1, PropertyAttribute::BOUND, &m_aName, orv::typeOf<OUString>());
        registerProperty(u"Size", 2, 0, &m_nSize, orv::typeOf<sal_Int32>());
        // The attributes passed are 0, yet the description test finds MAYBEVOID on Tag: this kind
        // of registration supplies the flag itself, while Scale below passes it explicitly.
        registerMayBeVoidProperty(u"Tag", 3, 0, &m_aTag, orv::typeOf<OUString>());
        registerPropertyNoMember(u"Scale", 4, PropertyAttribute::MAYBEVOID, orv::typeOf<double>(),
                                 orv::Any(1.5));
    }

    // Asks the component side first and turns to the property set interfaces when the answer is a
    // void any. An interface that both sides could answer therefore comes from the component
    // helper.
    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::Any aRet = WeakComponentImplHelper::queryInterface(rType);
        return aRet.hasValue() ? aRet : OPropertyContainer::queryInterface(rType);
    }
    // Both calls go to the component helper, so there is one reference count whichever interface a
    // reference was taken through.
    void acquire() noexcept override { WeakComponentImplHelper::acquire(); }
    void release() noexcept override { WeakComponentImplHelper::release(); }

    OUString getImplementationName() override { return u"test.Descriptor"; }
    bool supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {}; }

    // Goes through getInfoHelper, so the first call for the class is what makes the shared array;
    // later calls reuse it.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return createPropertySetInfo(getInfoHelper());
    }
    cppo::IPropertyArrayHelper& getInfoHelper() override { return *getArrayHelper(); }
    // Runs on whichever instance asks first, under the usage helper's mutex, and the result serves
    // all instances. They must therefore register the same properties. The usage helper owns the
    // returned object and deletes it with the last instance.
    cppo::IPropertyArrayHelper* createArrayHelper() const override
    {
        ++s_nArraysMade;
        orv::Sequence<beans::Property> aProps;
        describeProperties(aProps);
        return new cppo::OPropertyArrayHelper(aProps);
    }

    // Public so that tests can compare what the property interface reports with what is really
    // stored.
    OUString m_aName;
    sal_Int32 m_nSize = 0;
    orv::Any m_aTag;
};
int Descriptor::s_nArraysMade = 0;

// The returned reference owns the object. The raw pointer given back through pp is for looking at
// the members and is valid only while some reference keeps the object alive.
orv::Reference<beans::XPropertySet> makeDescriptor(Descriptor** pp = nullptr)
{
    Descriptor* p = new Descriptor;
    if (pp)
        *pp = p;
    return static_cast<beans::XPropertySet*>(p);
}

TEST(OPropertyContainer, ReadsAndWritesTheRegisteredMembers)
{
    Descriptor* pImpl = nullptr;
    orv::Reference<beans::XPropertySet> xSet = makeDescriptor(&pImpl);
    xSet->setPropertyValue(u"Name", orv::Any(OUString(u"orders")));
    xSet->setPropertyValue(u"Size", orv::Any(sal_Int16(12))); // widened to the member's type
    xSet->setPropertyValue(u"Tag", orv::Any(OUString(u"t")));
    EXPECT_EQ(u"orders", pImpl->m_aName);
    EXPECT_EQ(12, pImpl->m_nSize);
    EXPECT_EQ(OUString(u"t"), pImpl->m_aTag.get<OUString>());

    // Changes the member behind the property set's back: the next read must give 30, which shows
    // that the value is fetched from the member at the time of the call and not from a copy made
    // by the earlier write.
    pImpl->m_nSize = 30;
    EXPECT_EQ(30, xSet->getPropertyValue(u"Size").get<sal_Int32>());
    EXPECT_EQ(orv::typeOf<sal_Int32>(), xSet->getPropertyValue(u"Size").getValueType());
    // Scale has no member in Descriptor, so the 1.5 given at registration is the value to expect
    // before any write.
    EXPECT_EQ(1.5, xSet->getPropertyValue(u"Scale").get<double>());
    xSet->setPropertyValue(u"Scale", orv::Any(2.5));
    EXPECT_EQ(2.5, xSet->getPropertyValue(u"Scale").get<double>());
}

// Runs a table of writes, each on a new descriptor, so no case depends on what an earlier one
// stored.
TEST(OPropertyContainer, VoidAndTypeRules)
{
    struct Case
    {
        const char* name;
        const char* property;
        orv::Any value;
        bool bAccepted;
    };
    const Case aCases[] = {
        {"string into long", "Size", orv::Any(OUString(u"12")), false},
        {"double into long", "Size", orv::Any(1.0), false},
        {"void into plain member", "Name", orv::Any(), false},
        {"void into may-be-void member", "Tag", orv::Any(), true},
        {"wrong type into may-be-void member", "Tag", orv::Any(sal_Int32(1)), false},
        {"void into may-be-void holder", "Scale", orv::Any(), true},
        {"long widened into double holder", "Scale", orv::Any(sal_Int32(2)), true},
        {"bool into double holder", "Scale", orv::Any(true), false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.name);
        orv::Reference<beans::XPropertySet> xSet = makeDescriptor();
        const OUString aName = OUString::createFromAscii(c.property);
        if (c.bAccepted)
        {
            xSet->setPropertyValue(aName, c.value);
            const orv::Any aNow = xSet->getPropertyValue(aName);
            // Compares only whether a value is present, since an accepted value may have been
            // converted: the long 2 written to Scale is held as a double, and comparing the anys
            // directly would also compare their types.
            EXPECT_EQ(c.value.hasValue(), aNow.hasValue());
        }
        else
        {
            // A refused write must have no effect. For the bool into Scale, the value is 1.5
            // before the exception and has to be 1.5 after it.
            const orv::Any aBefore = xSet->getPropertyValue(aName);
            EXPECT_THROW(xSet->setPropertyValue(aName, c.value), lang::IllegalArgumentException);
            EXPECT_EQ(aBefore, xSet->getPropertyValue(aName));
        }
    }
}

// An integer of any type goes into the long member by its value; one outside the long range is
// refused by name, never wrapped, and leaves the member as it was.
TEST(OPropertyContainer, IntegersGoByTheirValueWithinTheRange)
{
    struct Case
    {
        orv::Any value;
        const char16_t* pRefusal; // the message's start, or null: taken as nValue
        sal_Int32 nValue;
    };
    // Takes both ends of the long range and the first values beyond them. Cut to 32 bits,
    // 4000000000 would become -294967296, 2147483648 would become -2147483648, and the largest
    // unsigned 64-bit value would become -1. The minimum is spelled -2147483647 - 1 because
    // 2147483648 does not fit a 32-bit int literal.
    const Case aCases[] = {
        {orv::Any(sal_Int8(-7)), nullptr, -7},
        {orv::Any(sal_uInt16(65535)), nullptr, 65535},
        {orv::Any(sal_Int64(-2147483648LL)), nullptr, -2147483647 - 1},
        {orv::Any(sal_uInt64(2147483647)), nullptr, 2147483647},
        {orv::Any(sal_uInt32(4000000000U)), u"4000000000 is out of the range of long", 0},
        {orv::Any(sal_Int64(2147483648LL)), u"2147483648 is out of the range of long", 0},
        {orv::Any(sal_Int64(-2147483649LL)), u"-2147483649 is out of the range of long", 0},
        {orv::Any(sal_uInt64(18446744073709551615ULL)),
         u"18446744073709551615 is out of the range of long", 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.value.getValueTypeName().toUtf8().getStr());
        Descriptor* pImpl = nullptr;
        orv::Reference<beans::XPropertySet> xSet = makeDescriptor(&pImpl);
        // 3 is neither the initial 0 nor a number that any row would store, even wrapped, so
        // finding it afterwards proves that the member was not written.
        pImpl->m_nSize = 3;
        if (!c.pRefusal)
        {
            xSet->setPropertyValue(u"Size", c.value);
            EXPECT_EQ(c.nValue, pImpl->m_nSize);
            EXPECT_EQ(orv::typeOf<sal_Int32>(), xSet->getPropertyValue(u"Size").getValueType());
            continue;
        }
        // A try block instead of EXPECT_THROW, because the message is checked as well. ADD_FAILURE
        // records the failure without leaving the test, so the member check below still runs.
        try
        {
            xSet->setPropertyValue(u"Size", c.value);
            ADD_FAILURE() << "taken as " << pImpl->m_nSize;
        }
        catch (const lang::IllegalArgumentException& e)
        {
            // Compares only the start of the message, which leaves the text after the type name
            // free to change.
            EXPECT_TRUE(e.Message.startsWith(c.pRefusal)) << e.Message.toUtf8().getStr();
        }
        EXPECT_EQ(3, pImpl->m_nSize);
    }
}

TEST(OPropertyContainer, DescribesAndRefusesDuplicatesAndUnknowns)
{
    orv::Reference<beans::XPropertySet> xSet = makeDescriptor();
    const orv::Reference<beans::XPropertySetInfo> xInfo = xSet->getPropertySetInfo();
    EXPECT_EQ(4, xInfo->getProperties().getLength());
    EXPECT_TRUE(xInfo->getPropertyByName(u"Tag").Attributes & PropertyAttribute::MAYBEVOID);
    EXPECT_EQ(orv::typeOf<double>(), xInfo->getPropertyByName(u"Scale").Type);
    EXPECT_THROW(xSet->getPropertyValue(u"Missing"), beans::UnknownPropertyException);

    // A bare container without a component around it, living on the stack. Its acquire and release
    // do nothing, so a reference taken to it could not delete it. The cast in the constructor
    // selects the broadcast helper; plain *this would also match OPropertyContainer's copy
    // constructor.
    struct Twice : public comphelper::OBaseMutex,
                   public cppo::OBroadcastHelper,
                   public comphelper::OPropertyContainer
    {
        Twice()
            : cppo::OBroadcastHelper(m_aMutex),
              OPropertyContainer(static_cast<cppo::OBroadcastHelper&>(*this))
        {
        }
        // A member function because registerProperty is protected. The two handles differ, so the
        // repeated name alone is what must be refused.
        void tryDuplicate()
        {
            registerProperty(u"A", 1, 0, &m_nValue, orv::typeOf<sal_Int32>());
            registerProperty(u"A", 2, 0, &m_nValue, orv::typeOf<sal_Int32>());
        }
        orv::Any queryInterface(const orv::Type&) override { return {}; }
        void acquire() noexcept override {}
        void release() noexcept override {}
        orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
        // No array exists for this class; the test stops at registration and needs no lookup by
        // name.
        cppo::IPropertyArrayHelper& getInfoHelper() override { throw orv::RuntimeException(); }
        sal_Int32 m_nValue = 0;
    };
    Twice aTwice;
    EXPECT_THROW(aTwice.tryDuplicate(), lang::IllegalArgumentException);
}

TEST(OPropertyArrayUsageHelper, OneArrayPerClassWhileInstancesLive)
{
    // Earlier tests have made arrays too, so the count starts afresh here.
    Descriptor::s_nArraysMade = 0;
    {
        // Two instances bring the reference count to 2. The first info request makes the array and
        // the calls after it share it, so the count stays at 1. At the closing brace both
        // instances go, the count of instances falls to 0 and the array is deleted.
        orv::Reference<beans::XPropertySet> xOne = makeDescriptor(), xTwo = makeDescriptor();
        xOne->getPropertySetInfo();
        xTwo->getPropertySetInfo();
        xOne->getPropertyValue(u"Name");
        EXPECT_EQ(1, Descriptor::s_nArraysMade);
    }
    // The last instance took the array with it: the next one makes it again.
    orv::Reference<beans::XPropertySet> xThree = makeDescriptor();
    xThree->getPropertySetInfo();
    EXPECT_EQ(2, Descriptor::s_nArraysMade);
}

TEST(NamedValueCollection, ReadsEveryArgumentForm)
{
    // A sequence inside an any: its elements are merged as if they had been passed singly, so
    // "Nested" is found as a name at the top level.
    const orv::Sequence<beans::PropertyValue> aNested{beans::PropertyValue(
        u"Nested", 0, orv::Any(sal_Int32(3)), beans::PropertyState_DIRECT_VALUE)};
    const orv::Sequence<orv::Any> aArguments{
        orv::Any(beans::NamedValue(u"User", orv::Any(OUString(u"scott")))),
        orv::Any(beans::PropertyValue(u"Password", 0, orv::Any(OUString(u"tiger")),
                                      beans::PropertyState_DIRECT_VALUE)),
        orv::Any(aNested),
        orv::Any(sal_Int32(7)), // not a named value: ignored
        orv::Any(beans::NamedValue(u"User", orv::Any(OUString(u"adams")))), // later value wins
    };
    comphelper::NamedValueCollection aArgs(aArguments);
    // Five arguments leave three names: User, Password and Nested. The plain 7 is dropped and the
    // second User replaces the first.
    EXPECT_EQ(3u, aArgs.size());
    EXPECT_EQ(OUString(u"adams"), aArgs.getOrDefault(u"User", OUString()));
    EXPECT_EQ(OUString(u"tiger"), aArgs.getOrDefault(u"Password", OUString()));
    EXPECT_EQ(3, aArgs.getOrDefault(u"Nested", sal_Int32(0)));
    EXPECT_EQ(9, aArgs.getOrDefault(u"Missing", sal_Int32(9)));
    // User holds a string, so extraction into a long fails and the default 5 comes back, just as
    // for a missing name.
    EXPECT_EQ(5, aArgs.getOrDefault(u"User", sal_Int32(5)))
        << "a value of another type gives the default";
    EXPECT_FALSE(aArgs.get(u"Missing").hasValue());

    comphelper::NamedValueCollection aFromNamed(
        orv::Sequence<beans::NamedValue>{beans::NamedValue(u"A", orv::Any(true))});
    EXPECT_TRUE(aFromNamed.getOrDefault(u"A", false));
}

TEST(NamedValueCollection, PutRemoveAndExport)
{
    comphelper::NamedValueCollection aArgs;
    EXPECT_TRUE(aArgs.empty());
    // put answers whether the name existed, not whether it succeeded: false here means newly
    // added.
    EXPECT_FALSE(aArgs.put(u"B", sal_Int32(1)));
    EXPECT_FALSE(aArgs.put(u"A", OUString(u"x")));
    EXPECT_TRUE(aArgs.put(u"B", sal_Int32(2))) << "replacing answers true";
    EXPECT_TRUE(aArgs.has(u"A"));
    sal_Int32 n = 0;
    EXPECT_TRUE(aArgs.get(u"B", n));
    EXPECT_EQ(2, n);

    // B comes first although its value was replaced after A was added, because replacing keeps the
    // position of the first insertion.
    const orv::Sequence<beans::PropertyValue> aProps = aArgs.getPropertyValues();
    ASSERT_EQ(2, aProps.getLength());
    EXPECT_EQ(u"B", aProps[0].Name);
    EXPECT_EQ(2, aProps[0].Value.get<sal_Int32>());
    EXPECT_EQ(u"A", aProps[1].Name);
    const orv::Sequence<beans::NamedValue> aNamed = aArgs.getNamedValues();
    ASSERT_EQ(2, aNamed.getLength());
    EXPECT_EQ(u"A", aNamed[1].Name);

    EXPECT_TRUE(aArgs.remove(u"B"));
    EXPECT_FALSE(aArgs.remove(u"B"));
    EXPECT_EQ(1u, aArgs.size());
    // Round trip: the exported property values are accepted by the constructor and give the one
    // remaining name again.
    EXPECT_EQ(1u, comphelper::NamedValueCollection(aArgs.getPropertyValues()).size());
}

TEST(SequenceHelpers, ConcatConvertAndFind)
{
    const orv::Sequence<sal_Int32> aA{1, 2}, aB{}, aC{3};
    // The lengths add up as 2 + 0 + 1, and the empty sequence in the middle copies nothing. The
    // extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((orv::Sequence<sal_Int32>{1, 2, 3}), comphelper::concatSequences(aA, aB, aC));
    // With no further sequences the length fold yields its 0 and the result equals the input.
    EXPECT_EQ(aA, comphelper::concatSequences(aA));

    const std::vector<OUString> aNames{u"x", u"y"};
    const orv::Sequence<OUString> aSeq = comphelper::containerToSequence(aNames);
    EXPECT_EQ(aNames, comphelper::sequenceToContainer<std::vector<OUString>>(aSeq));
    EXPECT_EQ((std::list<OUString>{u"x", u"y"}),
              comphelper::sequenceToContainer<std::list<OUString>>(aSeq));

    EXPECT_EQ(1, comphelper::findValue(aSeq, OUString(u"y")));
    EXPECT_EQ(-1, comphelper::findValue(aSeq, OUString(u"z")));
}

} // namespace

namespace
{
namespace container = com::tav::quor::container;

// Index access over a public vector, so that a test can change the contents while an enumeration
// is walking them.
class Numbers : public cppo::WeakImplHelper<container::XIndexAccess>
{
public:
    std::vector<sal_Int32> values;
    sal_Int32 getCount() override { return static_cast<sal_Int32>(values.size()); }
    orv::Any getByIndex(sal_Int32 n) override { return orv::Any(values.at(n)); }
    orv::Type getElementType() override { return orv::typeOf<sal_Int32>(); }
    bool hasElements() override { return !values.empty(); }
};

// Name access over a vector of pairs rather than a map: names are listed in insertion order, which
// makes the order of the walk predictable. Lookups search from the front.
class Names : public cppo::WeakImplHelper<container::XNameAccess>
{
public:
    std::vector<std::pair<rtl::OUString, sal_Int32>> values;
    orv::Any getByName(const rtl::OUString& rName) override
    {
        for (const auto& r : values)
            if (r.first == rName)
                return orv::Any(r.second);
        throw container::NoSuchElementException(rName, orv::Reference<orv::XInterface>());
    }
    orv::Sequence<rtl::OUString> getElementNames() override
    {
        std::vector<rtl::OUString> aNames;
        for (const auto& r : values)
            aNames.push_back(r.first);
        return orv::Sequence<rtl::OUString>(aNames.data(), sal_Int32(aNames.size()));
    }
    bool hasByName(const rtl::OUString& rName) override
    {
        for (const auto& r : values)
            if (r.first == rName)
                return true;
        return false;
    }
    orv::Type getElementType() override { return orv::typeOf<sal_Int32>(); }
    bool hasElements() override { return !values.empty(); }
};
} // namespace

// The names are fixed when the enumeration is made, but values are looked up when reached. With a,
// b, c at the start, the walk gives 1, then the changed 20, then a void any for the removed "c";
// "d" is never visited.
TEST(EnumerationByName, WalksTheNamesItWasMadeWith)
{
    Names* pNames = new Names;
    orv::Reference<container::XNameAccess> xNames(pNames);
    pNames->values = {{u"a", 1}, {u"b", 2}, {u"c", 3}};
    orv::Reference<container::XEnumeration> xEnum(new comphelper::OEnumerationByName(xNames));
    EXPECT_TRUE(xEnum->nextElement() == orv::Any(sal_Int32(1)));
    pNames->values[1].second = 20; // changed meanwhile: read when reached
    pNames->values.erase(pNames->values.begin() + 2);
    pNames->values.push_back({u"d", 4}); // added meanwhile: not among the names
    EXPECT_TRUE(xEnum->nextElement() == orv::Any(sal_Int32(20)));
    // Still true although "c" has gone from the access: the remaining elements are counted by the
    // names taken at the start.
    ASSERT_TRUE(xEnum->hasMoreElements());
    EXPECT_FALSE(xEnum->nextElement().hasValue()); // "c" was removed
    EXPECT_FALSE(xEnum->hasMoreElements());
    EXPECT_THROW(xEnum->nextElement(), container::NoSuchElementException);
}

// Numbers and bools are not turned into text: the type class is checked before extraction, so the
// long 5 gives an empty string, as a void any does.
TEST(StringConversion, OnlyAStringGivesItsText)
{
    EXPECT_EQ(comphelper::getString(orv::Any(rtl::OUString(u"text"))), u"text");
    EXPECT_EQ(comphelper::getString(orv::Any()), u"");
    EXPECT_EQ(comphelper::getString(orv::Any(sal_Int32(5))), u"");
    EXPECT_EQ(comphelper::getString(orv::Any(true)), u"");
}

// Unlike the walk by name, nothing is fixed at the start: the end is judged by the current count,
// so the 3 appended after the first step is still delivered before the enumeration ends.
TEST(EnumerationByIndex, WalksTheAccessAsItIsNow)
{
    Numbers* pNumbers = new Numbers;
    orv::Reference<container::XIndexAccess> xNumbers(pNumbers);
    pNumbers->values = {1, 2};
    orv::Reference<container::XEnumeration> xEnum(new comphelper::OEnumerationByIndex(xNumbers));
    ASSERT_TRUE(xEnum->hasMoreElements());
    EXPECT_TRUE(xEnum->nextElement() == orv::Any(sal_Int32(1)));
    pNumbers->values.push_back(3); // added while walking: still reached
    EXPECT_TRUE(xEnum->nextElement() == orv::Any(sal_Int32(2)));
    EXPECT_TRUE(xEnum->nextElement() == orv::Any(sal_Int32(3)));
    EXPECT_FALSE(xEnum->hasMoreElements());
    EXPECT_THROW(xEnum->nextElement(), container::NoSuchElementException);

    // A null access behaves as an empty one: there are no elements, and nextElement raises the
    // same exception as at the end of a normal walk.
    orv::Reference<container::XEnumeration> xNone(new comphelper::OEnumerationByIndex({}));
    EXPECT_FALSE(xNone->hasMoreElements());
    EXPECT_THROW(xNone->nextElement(), container::NoSuchElementException);
}
