// Items of the administration dialogs' item sets: property sets and string lists compared as
// the dialogs compare them, and one flag or text item read and written as a component-model
// value by a control binding.
#include <misc/dsitems.hxx>
#include <misc/propertystorage.hxx>

#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

// Checks item equality and cloning first, then value access through an item set that has a parent.
// The first test compares items directly and needs no pool; NoProperties objects serve there as
// property sets that differ only in identity. The second builds an ItemPool and two item sets on
// it, fills the parent, and lets SetItemPropertyStorage work on the child. Reads may thus come
// from the parent, while writes must show up in the child alone.
class NoProperties
    : public cppo::SilentProperties<cppo::WeakImplHelper<com::tav::quor::beans::XPropertySet>>
{
public:
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    orv::Any getPropertyValue(const OUString&) override { return {}; }
};

orv::Sequence<OUString> strings(std::initializer_list<const char16_t*> aList)
{
    orv::Sequence<OUString> aSeq(sal_Int32(aList.size()));
    sal_Int32 i = 0;
    for (const char16_t* p : aList)
        aSeq[i++] = p;
    return aSeq;
}

/** Item equality as the item set asks it, through the base. */
bool same(const QfxPoolItem& a, const QfxPoolItem& b)
{
    // Both parameters are base references, so items of two different classes can be compared; the
    // expected answer for those is false.
    return a.operator==(b);
}

// Ids 1..3: a flag, a text and a number.
struct ItemPool
{
    // The arrays are declared before the pool, because members are initialised in declaration
    // order and the pool's constructor is handed both.
    QfxItemInfo infos[3] = {{0, 0}, {0, 0}, {0, 0}};
    QfxPoolItem* defaults[3] = {new QfxBoolItem(1, false), new QfxStringItem(2),
                                new QfxUInt16Item(3, 7)};
    std::unique_ptr<QfxItemPool> pool;
    ItemPool() : pool(new QfxItemPool(OUString(u"DataSourceItems"), 1, 3, infos, defaults)) {}
    ~ItemPool()
    {
        // The defaults are released through the pool, so this has to come before the reset.
        pool->ReleaseDefaults(true);
        pool.reset();
    }
};

} // namespace

TEST(DataSourceItems, PropertySetsAndStringListsCompareByValue)
{
    const orv::Reference<beans::XPropertySet> xOne(new NoProperties);
    const orv::Reference<beans::XPropertySet> xTwo(new NoProperties);
    const dared::OPropertySetItem aOne(10, xOne);
    EXPECT_TRUE(aOne == dared::OPropertySetItem(11, xOne)) << "the which-id is not compared";
    EXPECT_FALSE(aOne == dared::OPropertySetItem(10, xTwo));
    EXPECT_TRUE(dared::OPropertySetItem(10) == dared::OPropertySetItem(10));
    EXPECT_FALSE(same(aOne, dared::OStringListItem(10, strings({}))));
    std::unique_ptr<QfxPoolItem> pClone(aOne.Clone());
    EXPECT_EQ(pClone->Which(), 10);
    EXPECT_TRUE(*pClone == aOne);

    const dared::OStringListItem aList(20, strings({u"Tables", u"Views"}));
    struct Case
    {
        orv::Sequence<OUString> list;
        bool equal;
    };
    // Upper and lower case, order and length all count, so a reordered list with the same two
    // entries is unequal.
    const Case cases[] = {
        {strings({u"Tables", u"Views"}), true},
        {strings({u"Tables", u"views"}), false},
        {strings({u"Views", u"Tables"}), false},
        {strings({u"Tables"}), false},
        {strings({}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aList == dared::OStringListItem(20, c.list), c.equal);
    EXPECT_TRUE(dared::OStringListItem(1, strings({})) == dared::OStringListItem(2, strings({})));
    EXPECT_FALSE(same(aList, aOne));
    pClone.reset(aList.Clone());
    EXPECT_TRUE(*pClone == aList);
    EXPECT_EQ(pClone->Which(), 20);
}

TEST(DataSourceItems, AFlagOrTextItemIsReadAndWrittenAsAValue)
{
    // The order of declaration matters: the child is given a pointer to the parent, and both sets
    // use the pool, so p must be destroyed last.
    ItemPool p;
    QfxItemSet aParent(*p.pool, 1, 3);
    aParent.Put(QfxBoolItem(1, true));
    aParent.Put(QfxStringItem(2, OUString(u"utf-8")));
    aParent.Put(QfxUInt16Item(3, 12));
    QfxItemSet aSet(*p.pool, 1, 3);
    aSet.SetParent(&aParent);

    dared::SetItemPropertyStorage aFlag(aSet, 1);
    orv::Any aValue;
    ASSERT_TRUE(aFlag.readValue(aValue)) << "found in the parent";
    EXPECT_EQ(aValue, orv::Any(true));
    EXPECT_TRUE(aFlag.writeValue(orv::Any(false)));
    // The parent's flag is still true, so false can only be the child's own item.
    EXPECT_FALSE(aSet.GetItem<QfxBoolItem>(1, false)->GetValue());
    EXPECT_TRUE(aParent.GetItem<QfxBoolItem>(1)->GetValue()) << "the parent keeps its own";
    // A value of another type leaves the flag as it was, put again.
    EXPECT_TRUE(aFlag.writeValue(orv::Any(OUString(u"yes"))));
    EXPECT_FALSE(aSet.GetItem<QfxBoolItem>(1, false)->GetValue());

    dared::SetItemPropertyStorage aText(aSet, 2);
    ASSERT_TRUE(aText.readValue(aValue));
    EXPECT_EQ(aValue, orv::Any(OUString(u"utf-8")));
    EXPECT_TRUE(aText.writeValue(orv::Any(OUString(u"iso-8859-1"))));
    EXPECT_EQ(aSet.GetItem<QfxStringItem>(2)->GetValue(), OUString(u"iso-8859-1"));

    // A number item is not a value this storage handles.
    dared::SetItemPropertyStorage aNumber(aSet, 3);
    // Seeded with 5 so that a failed read can be seen to leave the caller's value alone.
    aValue = orv::Any(sal_Int32(5));
    EXPECT_FALSE(aNumber.readValue(aValue));
    EXPECT_EQ(aValue, orv::Any(sal_Int32(5)));
    EXPECT_FALSE(aNumber.writeValue(orv::Any(sal_uInt16(1))));
    // The parent's 12 does not count here; the refused write must not have put an item into the
    // child.
    EXPECT_FALSE(aSet.HasItem(3));
}
