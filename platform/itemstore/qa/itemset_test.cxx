/*
 * Checks how item sets and the pool behind them share items, who counts as a holder, and which
 * state an id has in a set. A set puts its items into the pool and holds references to the pooled
 * copies, so many checks change a set and then look at the pool's counts. Ids and slots are
 * resolved along a chain of pools, and a set can search its parent as well. Each test builds its
 * own pool, which has to outlive the sets that use it.
 */
#include <itemstore/items.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/itemset.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// A pool of ids 1..5: 1 and 2 poolable with slots 10001/10002, 3..5 plain.
struct Pool
{
    // Both tables are indexed by the which-id less 1, the start of the pool's range. An entry
    // gives the slot id and the flags; slot 0 means that the id has no slot, as with 3 and 5.
    QfxItemInfo infos[5] = {
        {10001, QFX_ITEM_POOLABLE}, {10002, QFX_ITEM_POOLABLE}, {0, 0}, {10004, 0}, {0, 0}};
    QfxPoolItem* defaults[5] = {new QfxBoolItem(1, false), new QfxUInt16Item(2, 7),
                                new QfxStringItem(3), new QfxInt32Item(4, -1), new QfxVoidItem(5)};
    // Declared after the two tables because members are initialised in the order of declaration
    // and the constructor hands the tables to the pool.
    std::unique_ptr<QfxItemPool> pool;
    Pool() : pool(new QfxItemPool(rtl::OUString(u"TestPool"), 1, 5, infos, defaults)) {}
    ~Pool()
    {
        // The defaults are released through the pool, so this has to happen while the pool still
        // exists.
        pool->ReleaseDefaults(true);
        pool.reset();
    }
};

} // namespace

TEST(QfxItemPool, SharesPoolableItemsAndCountsHolders)
{
    Pool p;
    QfxItemPool& pool = *p.pool;
    const QfxPoolItem& a = pool.Put(QfxUInt16Item(2, 42));
    const QfxPoolItem& b = pool.Put(QfxUInt16Item(2, 42));
    // Put returns the pooled copy, not its argument. Two equal values under a poolable id end in
    // one object with two holders, so the pool counts one item.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.GetRefCount(), 2u);
    EXPECT_EQ(pool.GetItemCount(2), 1u);

    // Plain ids get a copy per Put of another item.
    const QfxPoolItem& c = pool.Put(QfxStringItem(3, rtl::OUString(u"x")));
    const QfxPoolItem& d = pool.Put(QfxStringItem(3, rtl::OUString(u"x")));
    EXPECT_NE(&c, &d);
    EXPECT_EQ(pool.GetItemCount(3), 2u);
    // Putting the pooled copy itself counts it again.
    EXPECT_EQ(&pool.Put(c), &c);
    EXPECT_EQ(c.GetRefCount(), 2u);

    // Each Put needs a Remove of its own. The first takes the count from 2 to 1 and the item
    // stays; the second drops it from the pool.
    pool.Remove(a);
    EXPECT_EQ(pool.GetItemCount(2), 1u);
    pool.Remove(b);
    EXPECT_EQ(pool.GetItemCount(2), 0u);

    // Defaults are handed out as they are and never counted.
    const QfxPoolItem& def = pool.GetDefaultItem(2);
    EXPECT_EQ(&pool.Put(def), &def);
    pool.Remove(def);
    EXPECT_EQ(static_cast<const QfxUInt16Item&>(pool.GetDefaultItem(2)).GetValue(), 7);

    // Ids no pool serves (command slots) are copied and counted one by one.
    const QfxPoolItem& slot = pool.Put(QfxBoolItem(6519, true));
    EXPECT_EQ(slot.Which(), 6519);
    pool.Remove(slot);
}

TEST(QfxItemPool, PoolDefaultsOverrideStaticDefaults)
{
    Pool p;
    QfxItemPool& pool = *p.pool;
    // This asks only for a default set at run time and gives null when there is none, whereas
    // GetDefaultItem falls back to the static default, here -1.
    EXPECT_EQ(pool.GetPoolDefaultItem(4), nullptr);
    pool.SetPoolDefaultItem(QfxInt32Item(4, 99));
    EXPECT_EQ(static_cast<const QfxInt32Item&>(pool.GetDefaultItem(4)).GetValue(), 99);
    ASSERT_NE(pool.GetPoolDefaultItem(4), nullptr);
    pool.ResetPoolDefaultItem(4);
    EXPECT_EQ(static_cast<const QfxInt32Item&>(pool.GetDefaultItem(4)).GetValue(), -1);
    EXPECT_EQ(pool.GetMetric(1), QFX_MAPUNIT_100TH_MM);
}

TEST(QfxItemPool, MapsWhichIdsAndSlotsThroughTheChain)
{
    Pool p;
    QfxItemInfo secondaryInfos[2] = {{10100, 0}, {0, 0}};
    // This pool gets no table of defaults. Its ids 100 and 101 lie apart from the main pool's 1 to
    // 5, so an id tells which pool of the chain serves it.
    QfxItemPool secondary(rtl::OUString(u"Secondary"), 100, 101, secondaryInfos);
    p.pool->SetSecondaryPool(&secondary);
    EXPECT_EQ(secondary.GetMasterPool(), p.pool.get());

    struct Case
    {
        sal_uInt16 which, slot;
    } const cases[] = {{1, 10001},   {2, 10002}, {3, 3},      {4, 10004},
                       {100, 10100}, {101, 101}, {4000, 4000}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(p.pool->GetSlotId(c.which), c.slot) << c.which;
        // The way back is tried only where a slot exists. The ids 3, 101 and 4000 have none and
        // stand for themselves.
        if (c.slot != c.which)
        {
            EXPECT_EQ(p.pool->GetWhich(c.slot), c.which) << c.slot;
        }
    }
    // The "true" lookups answer 0 when there is no mapping, while the plain ones hand back the
    // number they were given.
    EXPECT_EQ(p.pool->GetTrueSlotId(3), 0);
    EXPECT_EQ(p.pool->GetTrueWhich(12345), 0);
    EXPECT_EQ(p.pool->GetWhich(12345), 12345);
    EXPECT_EQ(p.pool->GetSlotId(100, false), 100); // not deep: the secondary is not asked
    EXPECT_EQ(p.pool->GetSlotId(20000), 20000);    // slot ids map to themselves

    // Freezing joins the ranges of the whole chain into pairs of first and last id, closed by a 0.
    // It therefore comes after the secondary pool is attached.
    p.pool->FreezeIdRanges();
    const sal_uInt16* r = p.pool->GetFrozenIdRanges();
    EXPECT_EQ(std::vector<sal_uInt16>(r, r + 5), (std::vector<sal_uInt16>{1, 5, 100, 101, 0}));

    QfxItemSet all(*p.pool);
    // A set made without ranges covers all of the pool's ids: 5 from the main pool and 2 from the
    // secondary.
    EXPECT_EQ(all.TotalCount(), 7);
    // The set knows only the main pool, but the item is stored in the pool that serves its id, and
    // clearing the set releases it there.
    all.Put(QfxStringItem(100, rtl::OUString(u"second")));
    EXPECT_EQ(secondary.GetItemCount(100), 1u);
    all.ClearItem();
    EXPECT_EQ(secondary.GetItemCount(100), 0u);
    // The secondary pool is declared after the main one and so is destroyed first. Detaching it
    // keeps the main pool from pointing to a pool that is gone.
    p.pool->SetSecondaryPool(nullptr);
}

TEST(QfxItemSet, StatesWithAndWithoutParentSearch)
{
    Pool p;
    QfxItemSet parent(*p.pool, 1, 5);
    parent.Put(QfxBoolItem(1, true));
    parent.Put(QfxInt32Item(4, 5));
    // The list is read as pairs of first and last id, so this set covers 1 to 3 and the single id
    // 50, which the pool does not serve.
    QfxItemSet set(*p.pool, {1, 3, 50, 50});
    set.SetParent(&parent);
    set.Put(QfxUInt16Item(2, 3));
    set.InvalidateItem(3);
    set.DisableItem(50);

    // Id 1 is in range but empty, so the parent's item shows only when the parent is searched.
    // Don't-care and disabled are states of their own and stop the search at 3 and 50. Id 4 is
    // unknown here but set in the parent, 5 is merely in the parent's range, and 77 is in neither.
    struct Case
    {
        sal_uInt16 which;
        bool search;
        QfxItemState state;
    } const cases[] = {
        {1, false, QFX_ITEM_DEFAULT}, {1, true, QFX_ITEM_SET},       {2, false, QFX_ITEM_SET},
        {3, true, QFX_ITEM_DONTCARE}, {50, true, QFX_ITEM_DISABLED}, {4, false, QFX_ITEM_UNKNOWN},
        {4, true, QFX_ITEM_SET},      {5, true, QFX_ITEM_DEFAULT},   {77, true, QFX_ITEM_UNKNOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(set.GetItemState(c.which, c.search), c.state)
            << c.which << " search " << c.search;

    // The count takes in each id that is not in the default state: the item at 2, the don't-care
    // at 3 and the disabled 50.
    EXPECT_EQ(set.Count(), 3);
    EXPECT_TRUE(static_cast<const QfxBoolItem&>(set.Get(1)).GetValue());
    EXPECT_FALSE(static_cast<const QfxBoolItem&>(set.Get(1, false)).GetValue()); // the default
    // A don't-care id has a state but no item, so null does not mean that the id is in its default
    // state.
    EXPECT_EQ(set.GetItem(3), nullptr);
    EXPECT_EQ(set.GetItem<QfxUInt16Item>(2)->GetValue(), 3);
    EXPECT_EQ(set.GetItem<QfxBoolItem>(2), nullptr);    // wrong type
    EXPECT_EQ(set.Put(QfxBoolItem(77, true)), nullptr); // outside the ranges

    // A command that was disabled is no longer in the default state: it is not asked for.
    QfxItemSet request(*p.pool, 10001, 10003);
    EXPECT_EQ(request.GetItemState(10002), QFX_ITEM_DEFAULT);
    request.DisableItem(10002);
    EXPECT_NE(request.GetItemState(10002), QFX_ITEM_DEFAULT);
    EXPECT_EQ(request.ClearItem(10002), 1);
    EXPECT_EQ(request.GetItemState(10002), QFX_ITEM_DEFAULT);
}

TEST(QfxItemSet, PutReplacesAndReleasesPooledItems)
{
    Pool p;
    {
        // The sets live in a block of their own because they give up their pooled items when
        // destroyed; the two counts after the block must find none left.
        QfxItemSet a(*p.pool, 1, 5);
        a.Put(QfxUInt16Item(2, 10));
        QfxItemSet b(a); // shares the pooled copy
        EXPECT_EQ(a.GetItem(2), b.GetItem(2));
        EXPECT_EQ(a.GetItem(2)->GetRefCount(), 2u);
        // Only b moves on to the new value. It lets go of the shared 10, which a still holds, so
        // the pool has two items for id 2 until b is cleared.
        b.Put(QfxUInt16Item(2, 11));
        EXPECT_EQ(p.pool->GetItemCount(2), 2u);
        EXPECT_EQ(a.GetItem(2)->GetRefCount(), 1u);
        EXPECT_EQ(b.ClearItem(), 1);
        EXPECT_EQ(p.pool->GetItemCount(2), 1u);

        // Put(set): don't-care ids clear here, or invalidate when not taken as default.
        QfxItemSet src(*p.pool, 1, 5);
        src.Put(QfxStringItem(3, rtl::OUString(u"t")));
        // Id 2 is don't-care in the source and set in the target. With true the target's item is
        // cleared to the default state; with false the target becomes don't-care as well.
        src.InvalidateItem(2);
        QfxItemSet dst(*p.pool, 1, 5);
        dst.Put(QfxUInt16Item(2, 1));
        EXPECT_TRUE(dst.Put(src, true));
        EXPECT_EQ(dst.GetItemState(2), QFX_ITEM_DEFAULT);
        EXPECT_EQ(dst.GetItemState(3), QFX_ITEM_SET);
        dst.Put(src, false);
        EXPECT_EQ(dst.GetItemState(2), QFX_ITEM_DONTCARE);
        EXPECT_FALSE(dst.Put(src, false)); // nothing changes a second time
    }
    EXPECT_EQ(p.pool->GetItemCount(2), 0u);
    EXPECT_EQ(p.pool->GetItemCount(3), 0u);
}

TEST(QfxItemSet, IntersectDifferentiateAndMerge)
{
    Pool p;
    QfxItemSet a(*p.pool, 1, 5);
    a.Put(QfxBoolItem(1, true));
    a.Put(QfxUInt16Item(2, 1));
    a.Put(QfxStringItem(3, rtl::OUString(u"a")));
    QfxItemSet b(*p.pool, 1, 5);
    b.Put(QfxUInt16Item(2, 9));

    // Both operations look at which ids are set in b and not at their values: b's 9 differs from
    // a's 1, yet id 2 is kept by the one and removed by the other.
    QfxItemSet i(a);
    i.Intersect(b);
    EXPECT_EQ(i.Count(), 1);
    EXPECT_TRUE(i.HasItem(2));

    QfxItemSet d(a);
    d.Differentiate(b);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_FALSE(d.HasItem(2));

    // Merging the values of two objects: equal values stay, differing ones become don't-care,
    // a value that only one has stays when it equals the default.
    QfxItemSet first(*p.pool, 1, 5);
    first.Put(QfxBoolItem(1, true));
    first.Put(QfxUInt16Item(2, 7)); // equals the default
    first.Put(QfxStringItem(3, rtl::OUString(u"same")));
    first.Put(QfxInt32Item(4, 1));
    QfxItemSet second(*p.pool, 1, 5);
    second.Put(QfxBoolItem(1, false));
    second.Put(QfxStringItem(3, rtl::OUString(u"same")));
    second.Put(QfxInt32Item(4, 1));
    first.MergeValues(second);
    // Id 1 differs, true against false. Id 2 is set only in the first, with 7, the pool's default,
    // so the second counts as having the same value. Ids 3 and 4 are equal, and 5 is set in
    // neither.
    struct Case
    {
        sal_uInt16 which;
        QfxItemState state;
    } const cases[] = {{1, QFX_ITEM_DONTCARE},
                       {2, QFX_ITEM_SET},
                       {3, QFX_ITEM_SET},
                       {4, QFX_ITEM_SET},
                       {5, QFX_ITEM_DEFAULT}};
    for (const Case& c : cases)
        EXPECT_EQ(first.GetItemState(c.which, false), c.state) << c.which;
    // A single item merges by the same rule: 1 is held, 2 comes in, and the id becomes don't-care.
    first.MergeValue(QfxInt32Item(4, 2));
    EXPECT_EQ(first.GetItemState(4, false), QFX_ITEM_DONTCARE);
    first.ClearInvalidItems();
    EXPECT_EQ(first.GetItemState(1, false), QFX_ITEM_DEFAULT);
}

TEST(QfxItemSet, AllItemSetAndIterators)
{
    Pool p;
    QfxAllItemSet all(*p.pool);
    // This kind of set has no fixed ranges and takes in ids as they are put. The higher id goes in
    // first, yet the iterator below returns the items in ascending order.
    EXPECT_NE(all.Put(QfxBoolItem(6519, true)), nullptr);
    EXPECT_NE(all.Put(QfxBoolItem(6404, true)), nullptr);
    all.Put(QfxUInt16Item(2, 3));
    EXPECT_EQ(all.Count(), 3);
    EXPECT_EQ(all.GetItemState(6404), QFX_ITEM_SET);
    std::unique_ptr<QfxItemSet> clone(all.Clone());
    EXPECT_TRUE(*clone == all);
    EXPECT_NE(clone->Put(QfxBoolItem(9999, true)), nullptr); // still an all-item set

    std::vector<sal_uInt16> items;
    QfxItemIter iter(all);
    for (const QfxPoolItem* item = iter.FirstItem(); item; item = iter.NextItem())
        items.push_back(item->Which());
    EXPECT_EQ(items, (std::vector<sal_uInt16>{2, 6404, 6519}));

    // The ranges keep the order in which they are given, so walking the ids yields 4 and 5 before
    // 1 and 2.
    QfxItemSet ranged(*p.pool, {4, 5, 1, 2});
    ranged.InvalidateItem(1); // not an item: the item iterator skips it
    std::vector<sal_uInt16> ids;
    QfxWhichIter which(ranged);
    // No id is 0, so 0 can mark the end of the walk.
    for (sal_uInt16 w = which.FirstWhich(); w; w = which.NextWhich())
        ids.push_back(w);
    EXPECT_EQ(ids, (std::vector<sal_uInt16>{4, 5, 1, 2}));
    // The set has a don't-care id but no item, so the item iterator is at its end from the start.
    QfxItemIter none(ranged);
    EXPECT_TRUE(none.IsAtEnd());
}
