/*
 * Checks that a property set built from a static table turns names into table entries and passes
 * them to two hooks, one that writes values and one that reads them. The test class keeps its
 * values in a map by handle and notes the handles of each hook call, so the tests can see both the
 * result and the path taken. Names and sequence lengths are checked before a hook runs, so a bad
 * request leaves the notes empty, while a refusal by the hook itself comes after the call is
 * noted. Property information and states are answered without values having been set.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <comphelper/propertysethelper.hxx>
#include <cppo/weak.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

namespace
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
using comphelper::PropertyMapEntries;
using comphelper::PropertyMapEntry;
using rtl::OUString;

// The handles 1, 2 and 3 are the keys of maValues and what the expected call lists are written in.
// PropertySetInfo gets a raw pointer and a count, so the vector is static and keeps its array in
// place for as long as a Settings object lives.
const std::vector<PropertyMapEntry>& table()
{
    static const std::vector<PropertyMapEntry> s_aTable = {
        {u"Width", 1, orv::typeOf<sal_Int32>(), 0, 0},
        {u"Title", 2, orv::typeOf<OUString>(), 0, 7},
        {u"Id", 3, orv::typeOf<OUString>(), beans::PropertyAttribute::READONLY, 0},
    };
    return s_aTable;
}

// Values by handle; records every hook call as the handles it got, in order.
class Settings : public cppo::OWeakObject, public comphelper::PropertySetHelper
{
public:
    Settings() : PropertySetHelper(new comphelper::PropertySetInfo(table().data(), table().size()))
    {
        // The value goes straight into the map, because ApplyPropertyValues refuses a write to the
        // read-only "Id", handle 3.
        maValues[3] <<= OUString(u"fixed");
    }

    orv::Any queryInterface(const orv::Type& rType) override
    {
        // The three property interfaces are tried first; a void result means the type is none of
        // them, and OWeakObject answers for the rest. Without this step the queries for
        // XPropertySet in the tests would find nothing.
        orv::Any aRet = cppo::queryInterface(rType, static_cast<beans::XPropertySet*>(this),
                                             static_cast<beans::XMultiPropertySet*>(this),
                                             static_cast<beans::XPropertyState*>(this));
        return aRet.hasValue() ? aRet : OWeakObject::queryInterface(rType);
    }
    // Both base classes bring in acquire and release. Overriding them here sends calls through
    // either side to the one reference count of OWeakObject.
    void acquire() noexcept override { OWeakObject::acquire(); }
    void release() noexcept override { OWeakObject::release(); }

    // One inner vector for each hook call, so a call for two properties is told apart from two
    // calls for one.
    std::vector<std::vector<sal_Int32>> maCalls;
    std::map<sal_Int32, orv::Any> maValues;

protected:
    // pValues runs parallel to rEntries. The call is recorded before the read-only check, so a
    // vetoed call shows up in maCalls too. Values are stored as the loop goes, so entries ahead of
    // a read-only one would already be set when the exception leaves.
    void ApplyPropertyValues(const PropertyMapEntries& rEntries, const orv::Any* pValues) override
    {
        record(rEntries);
        for (std::size_t i = 0; i < rEntries.size(); ++i)
        {
            if (rEntries[i]->m_nAttributes & beans::PropertyAttribute::READONLY)
                throw beans::PropertyVetoException();
            maValues[rEntries[i]->m_nHandle] = pValues[i];
        }
    }
    void ReadPropertyValues(const PropertyMapEntries& rEntries, orv::Any* pValues) override
    {
        record(rEntries);
        // The map's index operator adds a void Any for a handle that has no value yet, so reading
        // an unset property gives void and does not fail.
        for (std::size_t i = 0; i < rEntries.size(); ++i)
            pValues[i] = maValues[rEntries[i]->m_nHandle];
    }

private:
    void record(const PropertyMapEntries& rEntries)
    {
        std::vector<sal_Int32> aHandles;
        for (const PropertyMapEntry* p : rEntries)
            aHandles.push_back(p->m_nHandle);
        maCalls.push_back(aHandles);
    }
};

TEST(PropertySetHelperOverTable, ForwardsSingleAndMultipleAccessToTheHooksInOrder)
{
    rtl::Reference<Settings> xSet(new Settings);
    // Settings reaches XInterface by more than one base, so the cast names the one to use. The
    // query then goes through queryInterface above, which is part of what is tested.
    orv::Reference<beans::XPropertySet> xProps(
        orv::Reference<orv::XInterface>(static_cast<beans::XPropertySet*>(xSet.get())), orv::QUERY);
    ASSERT_TRUE(xProps.is());
    orv::Reference<beans::XMultiPropertySet> xMulti(xProps, orv::QUERY);
    ASSERT_TRUE(xMulti.is());

    xProps->setPropertyValue(u"Width", orv::Any(sal_Int32(40)));
    EXPECT_EQ(xProps->getPropertyValue(u"Width"), orv::Any(sal_Int32(40)));

    // Title comes before Width here, against the table's order, and the read below asks for them
    // the other way round; the hooks must see the order of the request.
    xMulti->setPropertyValues({u"Title", u"Width"},
                              {orv::Any(OUString(u"a")), orv::Any(sal_Int32(7))});
    const orv::Sequence<orv::Any> aValues = xMulti->getPropertyValues({u"Width", u"Title"});
    ASSERT_EQ(aValues.getLength(), 2);
    EXPECT_EQ(aValues[0], orv::Any(sal_Int32(7)));
    EXPECT_EQ(aValues[1], orv::Any(OUString(u"a")));

    // In turn: set Width, get Width, set Title and Width, get Width and Title. Each multiple
    // access is a single hook call with both handles, {2, 1} and then {1, 2}.
    const std::vector<std::vector<sal_Int32>> aExpected = {{1}, {1}, {2, 1}, {1, 2}};
    EXPECT_EQ(xSet->maCalls, aExpected);
}

TEST(PropertySetHelperOverTable, UnknownNamesAndLengthMismatchReachNoHook)
{
    rtl::Reference<Settings> xSet(new Settings);
    beans::XMultiPropertySet& rMulti = *xSet;
    beans::XPropertySet& rProps = *xSet;
    EXPECT_THROW(rProps.setPropertyValue(u"Height", orv::Any(sal_Int32(1))),
                 beans::UnknownPropertyException);
    // Names are matched with their case, so "width" does not find "Width".
    EXPECT_THROW(rProps.getPropertyValue(u"width"), beans::UnknownPropertyException);
    // The known first name is not set when a later one is unknown.
    EXPECT_THROW(rMulti.setPropertyValues({u"Width", u"Nope"},
                                          {orv::Any(sal_Int32(3)), orv::Any(sal_Int32(4))}),
                 beans::UnknownPropertyException);
    // One name with no values: the lengths are compared before anything is set.
    EXPECT_THROW(rMulti.setPropertyValues({u"Width"}, {}), lang::IllegalArgumentException);
    // This has to come before the write to "Id" below, since that one does reach the hook and is
    // recorded.
    EXPECT_TRUE(xSet->maCalls.empty());
    EXPECT_FALSE(xSet->maValues[1].hasValue());

    // The hook's own refusal passes through.
    EXPECT_THROW(rProps.setPropertyValue(u"Id", orv::Any(OUString(u"x"))),
                 beans::PropertyVetoException);
}

TEST(PropertySetHelperOverTable, InformationAndStatesComeFromTheTable)
{
    rtl::Reference<Settings> xSet(new Settings);
    orv::Reference<beans::XPropertySetInfo> xInfo =
        static_cast<beans::XPropertySet&>(*xSet).getPropertySetInfo();
    ASSERT_TRUE(xInfo.is());
    const orv::Sequence<beans::Property> aProps = xInfo->getProperties();
    ASSERT_EQ(aProps.getLength(), 3);
    // Title is second in the table and also second by name, so this holds for either order of the
    // sequence.
    EXPECT_EQ(aProps[1].Name, OUString(u"Title"));
    EXPECT_EQ(aProps[1].Handle, 2);
    EXPECT_EQ(aProps[1].Type, orv::typeOf<OUString>());
    EXPECT_EQ(xInfo->getPropertyByName(u"Id").Attributes, beans::PropertyAttribute::READONLY);
    EXPECT_TRUE(xInfo->hasPropertyByName(u"Width"));
    EXPECT_FALSE(xInfo->hasPropertyByName(u"Height"));
    EXPECT_THROW(xInfo->getPropertyByName(u"Height"), beans::UnknownPropertyException);

    beans::XPropertyState& rState = *xSet;
    // No value was set for Width, yet its state is a direct value: the state follows from the name
    // being known and not from what is stored.
    EXPECT_EQ(rState.getPropertyState(u"Width"), beans::PropertyState_DIRECT_VALUE);
    EXPECT_EQ(rState.getPropertyStates({u"Title", u"Id"}).getLength(), 2);
    EXPECT_THROW(rState.getPropertyState(u"Height"), beans::UnknownPropertyException);
    // A known name has a void default, while unknown names throw as they do for access to values.
    EXPECT_FALSE(rState.getPropertyDefault(u"Width").hasValue());
    EXPECT_THROW(rState.setPropertyToDefault(u"Height"), beans::UnknownPropertyException);
}

} // namespace
