// Item sets over which-id ranges: items put, got, merged, invalidated and cleared, with the
// defaults behind unset ids.
#include <itemstore/itemset.hxx>

#include <algorithm>

namespace
{

// Turns a zero-terminated id list into pairs with the lower id first. Pairs are neither sorted nor
// merged against each other, and null gives an empty list. The list 10, 5, 20, 0 becomes (5,10)
// and (20,20).
std::vector<std::pair<sal_uInt16, sal_uInt16>> pairsOf(const sal_uInt16* whichPairs)
{
    std::vector<std::pair<sal_uInt16, sal_uInt16>> r;
    if (!whichPairs)
        return r;
    for (const sal_uInt16* p = whichPairs; p[0]; p += 2)
    {
        if (!p[1])
        {
            // The break is needed here: stepping on by two would jump over the terminator just
            // found at p[1] and read past the list.
            r.emplace_back(p[0], p[0]); // an odd list ends with a single id
            break;
        }
        r.emplace_back(std::min(p[0], p[1]), std::max(p[0], p[1]));
    }
    return r;
}

} // namespace

QfxItemSet::QfxItemSet(QfxItemPool& pool) : mpPool(&pool)
{
    setRanges(pairsOf(pool.GetFrozenIdRanges()));
}

QfxItemSet::QfxItemSet(QfxItemPool& pool, NoRanges) : mpPool(&pool)
{
    // Without ranges each id counts as unknown, and a Put succeeds only if ensureRange may grow
    // the ranges.
    setRanges({});
}

QfxItemSet::QfxItemSet(QfxItemPool& pool, sal_uInt16 which1, sal_uInt16 which2) : mpPool(&pool)
{
    setRanges({{std::min(which1, which2), std::max(which1, which2)}});
}

QfxItemSet::QfxItemSet(QfxItemPool& pool, std::initializer_list<sal_uInt16> whichPairs)
    : mpPool(&pool)
{
    std::vector<sal_uInt16> v(whichPairs);
    // pairsOf finds the end of the list only by a zero, which an initializer list does not bring
    // along. A zero inside the list ends it early.
    v.push_back(0);
    v.push_back(0);
    setRanges(pairsOf(v.data()));
}

QfxItemSet::QfxItemSet(QfxItemPool& pool, const sal_uInt16* whichPairs) : mpPool(&pool)
{
    setRanges(pairsOf(whichPairs));
}

// The parent is shared by pointer, not copied. The new set keeps its own entries, so later changes
// to either set leave the other's entries alone.
QfxItemSet::QfxItemSet(const QfxItemSet& r) : mpPool(r.mpPool), mpParent(r.mpParent)
{
    setRanges(r.maRanges);
    for (const auto& [which, e] : r.maItems)
    {
        Entry copy = e;
        // Each set entry needs a pool Put of its own, because each set calls Remove for its
        // entries in release. With the bare pointer copied, two sets would remove what was put
        // once.
        if (e.state == QFX_ITEM_SET)
            copy.item = &mpPool->Put(*e.item, which);
        maItems.emplace(which, copy);
    }
}

// Gives the pooled items back without calling Changed; the map then frees the entries themselves.
QfxItemSet::~QfxItemSet()
{
    for (auto& [which, e] : maItems)
        release(e);
}

// The caller owns the returned set. With items and the same pool the copy constructor does the
// work and takes mpParent along; the other path builds a set on the same ranges, without handing
// on the parent, and puts the items into the target pool one by one.
QfxItemSet* QfxItemSet::Clone(bool withItems, QfxItemPool* toPool) const
{
    if (withItems && (!toPool || toPool == mpPool))
        return new QfxItemSet(*this);
    auto* set = new QfxItemSet(toPool ? *toPool : *mpPool, GetRanges());
    if (withItems)
        for (const auto& [which, e] : maItems)
        {
            if (e.state == QFX_ITEM_SET)
                set->Put(*e.item, which);
            else if (e.state == QFX_ITEM_DONTCARE)
                set->InvalidateItem(which);
            else
                set->DisableItem(which);
        }
    return set;
}

// The one place that writes maRanges and its flat form maRangeArray, so the two stay in step.
// Ranges (5,10) and (20,20) give the array 5, 10, 20, 20, 0; no ranges give a lone 0.
void QfxItemSet::setRanges(std::vector<std::pair<sal_uInt16, sal_uInt16>> ranges)
{
    maRanges = std::move(ranges);
    maRangeArray.clear();
    for (const auto& [a, b] : maRanges)
    {
        maRangeArray.push_back(a);
        maRangeArray.push_back(b);
    }
    maRangeArray.push_back(0);
    // Ids that fell out of the ranges are dropped.
    for (auto it = maItems.begin(); it != maItems.end();)
        if (!IsInRanges(it->first))
        {
            // The pooled item has to go back before the erase, since the entry holds the pointer
            // to it. Changed is not called for ids dropped this way.
            release(it->second);
            it = maItems.erase(it);
        }
        else
            ++it;
}

void QfxItemSet::SetRanges(const sal_uInt16* whichPairs)
{
    setRanges(pairsOf(whichPairs));
}

// Adds a range and joins those that overlap or touch. With (5,10) and (20,20), merging 11 to 19
// leaves the single range (5,20). Since the result covers all the old ranges, no entry is dropped
// by setRanges.
void QfxItemSet::MergeRange(sal_uInt16 from, sal_uInt16 to)
{
    if (from > to)
        std::swap(from, to);
    auto r = maRanges;
    r.emplace_back(from, to);
    // The loop below compares a range only with the last merged one, which is enough only when
    // they come in order of their first id.
    std::sort(r.begin(), r.end());
    std::vector<std::pair<sal_uInt16, sal_uInt16>> merged;
    for (const auto& p : r)
    {
        // The sum is taken in 32 bits, so a range ending at 65535 gives 65536 and does not wrap to
        // 0. The maximum below keeps the wider end when one range lies inside another.
        if (!merged.empty() && sal_uInt32(p.first) <= sal_uInt32(merged.back().second) + 1)
            merged.back().second = std::max(merged.back().second, p.second);
        else
            merged.push_back(p);
    }
    setRanges(std::move(merged));
}

// Id 0 is the list terminator and so belongs to no range. The scan is linear and does not need
// sorted ranges.
bool QfxItemSet::IsInRanges(sal_uInt16 which) const
{
    if (!which)
        return false;
    for (const auto& [a, b] : maRanges)
        if (which >= a && which <= b)
            return true;
    return false;
}

// The gate in front of Put, InvalidateItem and DisableItem. An id outside the ranges is refused
// unless AcceptsAnyWhich allows the set to grow by it; id 0 is refused in either case.
bool QfxItemSet::ensureRange(sal_uInt16 which)
{
    if (IsInRanges(which))
        return true;
    if (!which || !AcceptsAnyWhich())
        return false;
    MergeRange(which, which);
    return true;
}

// Counts the ids the ranges cover, not the entries: (5,10) and (20,20) give 6 + 1 = 7. Overlapping
// ranges count twice. The sum is capped at 65535 so that it does not wrap in the return type.
sal_uInt16 QfxItemSet::TotalCount() const
{
    sal_uInt32 n = 0;
    for (const auto& [a, b] : maRanges)
        n += sal_uInt32(b - a) + 1;
    return sal_uInt16(std::min<sal_uInt32>(n, 0xFFFF));
}

// Returns the pooled item of a set entry but leaves the state as it is; the callers then erase the
// entry or give it a new state. The cleared pointer makes a second call do nothing.
void QfxItemSet::release(Entry& e)
{
    if (e.state == QFX_ITEM_SET && e.item)
        mpPool->Remove(*e.item);
    e.item = nullptr;
}

// Looks for the id in this set and, if asked, up the chain of parents. The first entry found
// decides, so a don't-care or disabled entry here hides a parent's value. An id that is in range
// somewhere but has no entry is DEFAULT, one in no range is UNKNOWN. The item pointer is filled
// only for a set entry and is null otherwise.
QfxItemState QfxItemSet::GetItemState(sal_uInt16 which, bool searchParents,
                                      const QfxPoolItem** item) const
{
    if (item)
        *item = nullptr;
    QfxItemState result = QFX_ITEM_UNKNOWN;
    for (const QfxItemSet* set = this; set; set = searchParents ? set->mpParent : nullptr)
    {
        if (!set->IsInRanges(which))
            continue;
        auto it = set->maItems.find(which);
        if (it == set->maItems.end())
        {
            // Remembered while the search goes on: a parent may still have an entry, and one
            // without this id in its ranges does not turn the result back to UNKNOWN.
            result = QFX_ITEM_DEFAULT;
            continue;
        }
        if (it->second.state == QFX_ITEM_SET && item)
            *item = it->second.item;
        return it->second.state;
    }
    return result;
}

// Null covers unset, don't-care, disabled and unknown alike; a caller that must tell them apart
// needs GetItemState.
const QfxPoolItem* QfxItemSet::GetItem(sal_uInt16 which, bool searchParents) const
{
    const QfxPoolItem* item = nullptr;
    return GetItemState(which, searchParents, &item) == QFX_ITEM_SET ? item : nullptr;
}

// Falls back to the default of this set's own pool, also when parents were searched and also for a
// don't-care or disabled id.
const QfxPoolItem& QfxItemSet::Get(sal_uInt16 which, bool searchParents) const
{
    if (const QfxPoolItem* item = GetItem(which, searchParents))
        return *item;
    return mpPool->GetDefaultItem(which);
}

// Asks this set alone; an item inherited from a parent does not count.
bool QfxItemSet::HasItem(sal_uInt16 which, const QfxPoolItem** item) const
{
    return GetItemState(which, false, item) == QFX_ITEM_SET;
}

// Called by Put and ClearItem with the old and the new value while both are still in the pool.
// Invalidating, disabling and dropping ids by range do not call it.
void QfxItemSet::Changed(const QfxPoolItem&, const QfxPoolItem&) {}

// Returns the pooled item that now stands for the id, or null when the id is refused. The range
// check comes before the lookup because growing the ranges walks and may alter maItems.
const QfxPoolItem* QfxItemSet::Put(const QfxPoolItem& item, sal_uInt16 which)
{
    if (!ensureRange(which))
        return nullptr;
    auto it = maItems.find(which);
    if (it != maItems.end() && it->second.state == QFX_ITEM_SET)
    {
        const QfxPoolItem* old = it->second.item;
        // An equal value keeps the item already pooled, and Changed stays silent. The types are
        // compared first, so that == runs only between items of one type.
        if (old == &item || (old->Type() == item.Type() && *old == item))
            return old;
        const QfxPoolItem& pooled = mpPool->Put(item, which);
        it->second.item = &pooled;
        // The old item leaves the pool only after this call, which still refers to it.
        Changed(*old, pooled);
        mpPool->Remove(*old);
        return &pooled;
    }
    const QfxPoolItem& pooled = mpPool->Put(item, which);
    if (it != maItems.end())
        it->second = Entry{QFX_ITEM_SET, &pooled};
    else
        maItems.emplace(which, Entry{QFX_ITEM_SET, &pooled});
    // A don't-care or disabled entry had no value of its own, so here too the pool default is
    // reported as the old one.
    Changed(mpPool->GetDefaultItem(which), pooled);
    return &pooled;
}

// Takes over the other set's own entries; its unset ids and its parents are not looked at. With
// invalidAsDefault a don't-care entry clears the id here instead of making it don't-care.
bool QfxItemSet::Put(const QfxItemSet& set, bool invalidAsDefault)
{
    bool changed = false;
    for (const auto& [which, e] : set.maItems)
    {
        const QfxPoolItem* before = nullptr;
        const QfxItemState stateBefore = GetItemState(which, false, &before);
        switch (e.state)
        {
        case QFX_ITEM_SET:
            Put(*e.item, which);
            break;
        case QFX_ITEM_DONTCARE:
            if (invalidAsDefault)
                ClearItem(which);
            else
                InvalidateItem(which);
            break;
        default:
            DisableItem(which);
            break;
        }
        const QfxPoolItem* after = nullptr;
        // Comparing pointers is enough: Put keeps the old pooled item for an equal value, and
        // pools a new one before it removes the old.
        if (GetItemState(which, false, &after) != stateBefore || after != before)
            changed = true;
    }
    return changed;
}

// Unlike Put, this visits each id in the other set's ranges, unset ones too. For a range 5 to 7
// with 5 set, 6 don't-care and 7 unset, dontCareAs SET and defaultAs DONTCARE give the item at 5,
// a hard default at 6 and don't-care at 7. Disabled entries stay disabled.
void QfxItemSet::PutExtended(const QfxItemSet& set, QfxItemState dontCareAs, QfxItemState defaultAs)
{
    auto apply = [this](sal_uInt16 which, QfxItemState as)
    {
        switch (as)
        {
        case QFX_ITEM_SET:
            Put(mpPool->GetDefaultItem(which), which);
            break;
        case QFX_ITEM_DONTCARE:
            InvalidateItem(which);
            break;
        case QFX_ITEM_DISABLED:
            DisableItem(which);
            break;
        default:
            ClearItem(which);
            break;
        }
    };
    // The counter below is wider than an id: a 16-bit one would wrap from 65535 to 0 and not end
    // for a range that reaches 65535.
    for (const auto& [a, b] : set.maRanges)
        for (sal_uInt32 w = a; w <= b; ++w)
        {
            const sal_uInt16 which = sal_uInt16(w);
            auto it = set.maItems.find(which);
            if (it == set.maItems.end())
                apply(which, defaultAs);
            else if (it->second.state == QFX_ITEM_SET)
                Put(*it->second.item, which);
            else if (it->second.state == QFX_ITEM_DONTCARE)
                apply(which, dontCareAs);
            else
                DisableItem(which);
        }
}

// Replaces the content. Deep copying also takes values from the other set's parents, but only for
// ids in this set's ranges and only set items, not don't-care or disabled ones. The result is true
// whenever there were items before, even if equal ones come back.
bool QfxItemSet::Set(const QfxItemSet& set, bool deep)
{
    bool changed = Count() != 0;
    ClearItem();
    // Put stands first so that it runs whatever changed holds; the other way round the short
    // circuit would skip it.
    if (!deep)
        return Put(set, false) || changed;
    for (const auto& [a, b] : maRanges)
        for (sal_uInt32 w = a; w <= b; ++w)
        {
            const QfxPoolItem* item = nullptr;
            if (set.GetItemState(sal_uInt16(w), true, &item) == QFX_ITEM_SET)
            {
                Put(*item, sal_uInt16(w));
                changed = true;
            }
        }
    return changed;
}

// Id 0 clears the whole set. The count covers the removed entries of each state, but Changed is
// called only for those that held an item.
sal_uInt16 QfxItemSet::ClearItem(sal_uInt16 which)
{
    sal_uInt16 count = 0;
    auto clearOne = [this, &count](std::map<sal_uInt16, Entry>::iterator it)
    {
        // Entry and id are copied because the erase ends the iterator. With the entry gone first,
        // Changed already finds the id unset, and the item leaves the pool only after that call.
        Entry e = it->second;
        const sal_uInt16 w = it->first;
        maItems.erase(it);
        ++count;
        if (e.state == QFX_ITEM_SET)
        {
            Changed(*e.item, mpPool->GetDefaultItem(w));
            mpPool->Remove(*e.item);
        }
    };
    if (which)
    {
        auto it = maItems.find(which);
        if (it != maItems.end())
            clearOne(it);
        return count;
    }
    while (!maItems.empty())
        clearOne(maItems.begin());
    return count;
}

void QfxItemSet::ClearInvalidItems(bool hardDefault)
{
    // The ids are gathered first, since erasing and putting would alter the map under the loop.
    std::vector<sal_uInt16> invalid;
    for (const auto& [which, e] : maItems)
        if (e.state == QFX_ITEM_DONTCARE)
            invalid.push_back(which);
    for (sal_uInt16 which : invalid)
    {
        // A don't-care entry holds no pooled item, so there is nothing to release.
        maItems.erase(which);
        if (hardDefault)
            Put(mpPool->GetDefaultItem(which), which);
    }
}

// Makes the id don't-care, adding an entry when it had none.
void QfxItemSet::InvalidateItem(sal_uInt16 which)
{
    if (!ensureRange(which))
        return;
    auto it = maItems.find(which);
    if (it == maItems.end())
        maItems.emplace(which, Entry{QFX_ITEM_DONTCARE, nullptr});
    else
    {
        // release returns the item only while the state is still SET, so the new state has to be
        // written after it; otherwise the item would stay in the pool.
        release(it->second);
        it->second.state = QFX_ITEM_DONTCARE;
    }
}

void QfxItemSet::InvalidateAllItems()
{
    for (const auto& [a, b] : maRanges)
        for (sal_uInt32 w = a; w <= b; ++w)
            InvalidateItem(sal_uInt16(w));
}

// Works as InvalidateItem does, with the same order of release before the new state.
void QfxItemSet::DisableItem(sal_uInt16 which)
{
    if (!ensureRange(which))
        return;
    auto it = maItems.find(which);
    if (it == maItems.end())
        maItems.emplace(which, Entry{QFX_ITEM_DISABLED, nullptr});
    else
    {
        release(it->second);
        it->second.state = QFX_ITEM_DISABLED;
    }
}

// Keeps the entries whose id also has an entry of some state in the other set; the values stay
// this set's own. With 5 and 6 here and 6 and 9 there, 6 remains.
void QfxItemSet::Intersect(const QfxItemSet& set)
{
    std::vector<sal_uInt16> drop;
    for (const auto& [which, e] : maItems)
    {
        const QfxItemState s = set.GetItemState(which, false);
        if (s == QFX_ITEM_DEFAULT || s == QFX_ITEM_UNKNOWN)
            drop.push_back(which);
    }
    for (sal_uInt16 which : drop)
        ClearItem(which);
}

// The counterpart of Intersect: with 5 and 6 here and 6 and 9 there, 5 remains.
void QfxItemSet::Differentiate(const QfxItemSet& set)
{
    std::vector<sal_uInt16> drop;
    for (const auto& [which, e] : maItems)
    {
        const QfxItemState s = set.GetItemState(which, false);
        if (s != QFX_ITEM_DEFAULT && s != QFX_ITEM_UNKNOWN)
            drop.push_back(which);
    }
    for (sal_uInt16 which : drop)
        ClearItem(which);
}

// Merges one id so that a value survives only where both sides agree. A don't-care, disabled or
// out-of-range id on this side is final, and a disabled one on the other side changes nothing.
void QfxItemSet::mergeInto(sal_uInt16 which, QfxItemState otherState, const QfxPoolItem* otherItem,
                           bool ignoreDefaults)
{
    const QfxPoolItem* mine = nullptr;
    const QfxItemState myState = GetItemState(which, false, &mine);
    const QfxPoolItem& def = mpPool->GetDefaultItem(which);
    if (myState == QFX_ITEM_DONTCARE || myState == QFX_ITEM_DISABLED || myState == QFX_ITEM_UNKNOWN)
        return;
    if (otherState == QFX_ITEM_DONTCARE)
    {
        InvalidateItem(which);
        return;
    }
    if (otherState == QFX_ITEM_DISABLED)
        return;
    // An unset id stands for the default value.
    const QfxPoolItem* a = myState == QFX_ITEM_SET ? mine : nullptr;
    const QfxPoolItem* b = otherState == QFX_ITEM_SET ? otherItem : nullptr;
    if (!a && !b)
        return;
    if (!a)
    {
        // With ignoreDefaults an unset id simply takes the other value. Without it, a value other
        // than the default is a disagreement and ends as don't-care, while one equal to the
        // default leaves the id unset.
        if (ignoreDefaults)
            Put(*b, which);
        else if (!IsItemEqual(b, &def))
            InvalidateItem(which);
        return;
    }
    if (!b)
    {
        if (!ignoreDefaults && !IsItemEqual(a, &def))
            InvalidateItem(which);
        return;
    }
    if (!IsItemEqual(a, b))
        InvalidateItem(which);
}

// Walks this set's ranges only. An id the other set does not cover counts as default there, so a
// non-default value here becomes don't-care.
void QfxItemSet::MergeValues(const QfxItemSet& set)
{
    for (const auto& [a, b] : maRanges)
        for (sal_uInt32 w = a; w <= b; ++w)
        {
            const QfxPoolItem* item = nullptr;
            QfxItemState s = set.GetItemState(sal_uInt16(w), false, &item);
            if (s == QFX_ITEM_UNKNOWN)
                s = QFX_ITEM_DEFAULT;
            mergeInto(sal_uInt16(w), s, item, false);
        }
}

// An item whose id lies outside the ranges is ignored, even by a set that could grow, as mergeInto
// returns before it reaches Put.
void QfxItemSet::MergeValue(const QfxPoolItem& item, bool ignoreDefaults)
{
    mergeInto(item.Which(), QFX_ITEM_SET, &item, ignoreDefaults);
}

// Parents must be the same object and the ranges the same list: (5,10) differs from (5,7) with
// (8,10). As the entry counts match, finding each id of this set in the other proves that both
// have the same ids.
bool QfxItemSet::operator==(const QfxItemSet& r) const
{
    if (mpParent != r.mpParent || maRanges != r.maRanges || maItems.size() != r.maItems.size())
        return false;
    for (const auto& [which, e] : maItems)
    {
        auto it = r.maItems.find(which);
        if (it == r.maItems.end() || it->second.state != e.state)
            return false;
        if (e.state == QFX_ITEM_SET && !IsItemEqual(e.item, it->second.item))
            return false;
    }
    return true;
}

QfxItemSet* QfxAllItemSet::Clone(bool withItems, QfxItemPool* toPool) const
{
    if (withItems && (!toPool || toPool == GetPool()))
        return new QfxAllItemSet(*this);
    // The new set does not get these ranges; the ids come in through Put, which asks ensureRange
    // for each. Don't-care entries stay don't-care.
    auto* set = new QfxAllItemSet(toPool ? *toPool : *GetPool());
    if (withItems)
        set->Put(*this, false);
    return set;
}

// ----------------------------------------------------------------------------------- iterators

QfxItemIter::QfxItemIter(const QfxItemSet& set) : mrSet(set), maIt(set.maItems.begin())
{
    skip();
}

// Keeps the rule the other methods rely on: maIt stands on a set entry or at the end. The iterator
// works on the set's own map, so erasing the current entry leaves it unusable.
void QfxItemIter::skip()
{
    while (maIt != mrSet.maItems.end() && maIt->second.state != QFX_ITEM_SET)
        ++maIt;
}

const QfxPoolItem* QfxItemIter::FirstItem()
{
    maIt = mrSet.maItems.begin();
    skip();
    return GetCurItem();
}

// Once at the end it stays there and returns null again.
const QfxPoolItem* QfxItemIter::NextItem()
{
    if (maIt != mrSet.maItems.end())
    {
        ++maIt;
        skip();
    }
    return GetCurItem();
}

const QfxPoolItem* QfxItemIter::GetCurItem() const
{
    return maIt == mrSet.maItems.end() ? nullptr : maIt->second.item;
}

bool QfxItemIter::IsAtEnd() const
{
    return maIt == mrSet.maItems.end();
}

QfxWhichIter::QfxWhichIter(const QfxItemSet& set)
{
    // The ranges are copied, so the walk does not follow later changes to them. It yields each id
    // in the ranges, with or without an entry.
    const sal_uInt16* r = set.GetRanges();
    for (; r[0]; r += 2)
        maRanges.emplace_back(r[0], r[1]);
    FirstWhich();
}

sal_uInt16 QfxWhichIter::FirstWhich()
{
    mnRange = 0;
    mnWhich = maRanges.empty() ? 0 : maRanges[0].first;
    return mnWhich;
}

// Ranges (5,6) and (9,9) give 5, 6, 9 and then 0, which marks the end and is repeated by further
// calls.
sal_uInt16 QfxWhichIter::NextWhich()
{
    if (mnRange >= maRanges.size())
        return mnWhich = 0;
    if (mnWhich < maRanges[mnRange].second)
        return ++mnWhich;
    ++mnRange;
    mnWhich = mnRange < maRanges.size() ? maRanges[mnRange].first : 0;
    return mnWhich;
}
