// Items as named values through a property table.
#include <shapekit/itempropset.hxx>
#include <shapekit/svdpool.hxx>
#include <shapekit/xitems.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <itemstore/itemset.hxx>

#include <gtest/gtest.h>

namespace
{
namespace itempropsettest
{
using namespace com::tav::quor;
// The table is a function-local static, so the returned pointer stays valid however long the
// property set uses it. It has six rows, but the info object below lists five properties: the last
// row ends the table and describes none.
const QfxItemPropertyMap* table()
{
    static const QfxItemPropertyMap s_aMap[] = {
        {"LineWidth", 9, 1002, orv::TypeOf<sal_Int32>::get(), 0, QVX_MEMBER_METRIC},
        {"LineTransparence", 16, 1010, orv::TypeOf<sal_Int16>::get(), 0, 0},
        {"FillColor", 9, 1014, orv::TypeOf<sal_Int32>::get(), QFX_PROPERTY_MAYBEVOID, 0},
        {"CharHeight", 10, 4007, orv::TypeOf<float>::get(), 0, 129},
        {"NoItem", 6, 1300, orv::TypeOf<sal_Int32>::get(), 0, 0},
        {"", 0, 0, orv::Type(), 0, 0},
    };
    return s_aMap;
}

// Equal values are not enough here: the types must match as well, so a sal_Int16 30 does not pass
// where the table promises a sal_Int32 30.
bool same(const orv::Any& a, const orv::Any& b)
{
    return a == b && a.getValueType().equals(b.getValueType());
}

TEST(ItemPropertySet, ConvertsItemsInTheTablesTypesAndUnits)
{
    QdrItemPool aPool(true);
    QvxItemPropertySet aProps(table());
    // Dereferences the result of the lookup, so the name must be in the table. The unknown name
    // further down is looked up directly because it yields null.
    const auto entry = [&](const char* p)
    { return *aProps.getPropertyMapEntry(rtl::OUString::createFromAscii(p)); };

    const struct
    {
        const char* m_pName;
        QfxMapUnit m_eUnit;
        orv::Any m_aPut;
        sal_Int64 m_nStored; // the item's value in the pool's unit, -1 when not checked
        orv::Any m_aGot;
    } aCases[] = {
        {"LineWidth", QFX_MAPUNIT_100TH_MM, orv::Any(sal_Int32(254)), 254,
         orv::Any(sal_Int32(254))},
        // a twips pool keeps 254/100 mm as 144 twips and gives 1/100 mm back
        {"LineWidth", QFX_MAPUNIT_TWIP, orv::Any(sal_Int32(254)), 144, orv::Any(sal_Int32(254))},
        // a percentage item stores an unsigned 16-bit number; the table says short
        {"LineTransparence", QFX_MAPUNIT_100TH_MM, orv::Any(sal_Int16(30)), -1,
         orv::Any(sal_Int16(30))},
        {"FillColor", QFX_MAPUNIT_100TH_MM, orv::Any(sal_Int32(0x102030)), -1,
         orv::Any(sal_Int32(0x102030))},
        {"CharHeight", QFX_MAPUNIT_100TH_MM, orv::Any(float(18)), -1, orv::Any(float(18))},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(std::string(c.m_pName) + " unit " + std::to_string(int(c.m_eUnit)));
        aPool.SetDefaultMetric(c.m_eUnit);
        // Each case gets a new set, made after the pool's unit has been switched. The ranges are
        // pairs with both ends included: 1000 to 1300, and 4007 alone.
        QfxItemSet aSet(aPool, {1000, 1300, 4007, 4007});
        aProps.setPropertyValue(entry(c.m_pName), c.m_aPut, aSet);
        // The cast fits because the rows with a stored value are the LineWidth ones. 254/100 mm is
        // a tenth of an inch, hence 144 of 1440 twips.
        if (c.m_nStored >= 0)
        {
            EXPECT_EQ(static_cast<const XLineWidthItem&>(aSet.Get(1002)).GetValue(), c.m_nStored);
        }
        EXPECT_TRUE(same(aProps.getPropertyValue(entry(c.m_pName), aSet), c.m_aGot));
    }
    // Puts the unit back so that the checks below do not depend on which row ran last.
    aPool.SetDefaultMetric(QFX_MAPUNIT_100TH_MM);

    // unset: the pool's default; no item at all: void, and nothing can be set
    QfxItemSet aEmpty(aPool, {1000, 1300});
    EXPECT_TRUE(same(aProps.getPropertyValue(entry("LineWidth"), aEmpty), orv::Any(sal_Int32(0))));
    EXPECT_FALSE(aProps.getPropertyValue(entry("NoItem"), aEmpty).hasValue());
    EXPECT_THROW(aProps.setPropertyValue(entry("NoItem"), orv::Any(sal_Int32(1)), aEmpty),
                 lang::IllegalArgumentException);
    // a value the item refuses leaves the set alone
    EXPECT_THROW(aProps.setPropertyValue(entry("LineWidth"), orv::Any(rtl::OUString(u"x")), aEmpty),
                 lang::IllegalArgumentException);
    // Covers both refused calls above, the one without an item and the one with text for a length.
    EXPECT_EQ(aEmpty.Count(), 0);

    EXPECT_EQ(aProps.getPropertyMapEntry(u"Nothing"), nullptr);
    orv::Reference<beans::XPropertySetInfo> xInfo = aProps.getPropertySetInfo();
    EXPECT_EQ(xInfo->getProperties().getLength(), 5);
    EXPECT_EQ(xInfo->getPropertyByName(u"FillColor").Attributes, QFX_PROPERTY_MAYBEVOID);
    // Asking a second time must give the same object.
    EXPECT_EQ(xInfo, aProps.getPropertySetInfo());
}
} // namespace itempropsettest
} // namespace
