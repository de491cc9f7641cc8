// Item sets: for the which-ids of their ranges, each id is unset (the default applies), set
// to an item, don't-care (several values) or disabled. A set may have a parent that answers
// for ids unset here when a query searches parents. Items are held through the pool.

#pragma once

#include <itemstore/itempool.hxx>
#include <itemstore/poolitem.hxx>
#include <sal/types.h>

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

class QfxItemSet
{
    friend class QfxItemIter;

public:
    /** Over the ranges of the pool's whole chain (its frozen ranges when frozen). */
    explicit QfxItemSet(QfxItemPool& pool);
    QfxItemSet(QfxItemPool& pool, sal_uInt16 which1, sal_uInt16 which2);
    /** Inclusive pairs: {from1, to1, from2, to2, ...}. */
    QfxItemSet(QfxItemPool& pool, std::initializer_list<sal_uInt16> whichPairs);
    /** Zero-terminated inclusive pairs. */
    QfxItemSet(QfxItemPool& pool, const sal_uInt16* whichPairs);
    QfxItemSet(const QfxItemSet& r);
    virtual ~QfxItemSet();

    QfxItemSet& operator=(const QfxItemSet&) = delete;

    virtual QfxItemSet* Clone(bool withItems = true, QfxItemPool* toPool = nullptr) const;

    QfxItemPool* GetPool() const { return mpPool; }
    /** Zero-terminated inclusive pairs. */
    const sal_uInt16* GetRanges() const { return maRangeArray.data(); }
    void SetRanges(const sal_uInt16* whichPairs);
    void MergeRange(sal_uInt16 from, sal_uInt16 to);
    bool IsInRanges(sal_uInt16 which) const;

    void SetParent(const QfxItemSet* parent) { mpParent = parent; }
    const QfxItemSet* GetParent() const { return mpParent; }

    /** Ids that are set, don't-care or disabled. */
    sal_uInt16 Count() const { return sal_uInt16(maItems.size()); }
    /** Ids the ranges cover. */
    sal_uInt16 TotalCount() const;

    /** The state of an id: SET (with *item), DONTCARE, DISABLED, DEFAULT (in some range but
        unset) or UNKNOWN (in no range). An id unset here is looked up in the parents when
        searchParents is true. */
    QfxItemState GetItemState(sal_uInt16 which, bool searchParents = true,
                              const QfxPoolItem** item = nullptr) const;
    /** The item set for the id (searching parents), else the pool's default. */
    const QfxPoolItem& Get(sal_uInt16 which, bool searchParents = true) const;
    /** The item set for the id (searching parents), else null. */
    const QfxPoolItem* GetItem(sal_uInt16 which, bool searchParents = true) const;
    template <class T> const T* GetItem(sal_uInt16 which, bool searchParents = true) const
    {
        return PtrCast<T>(GetItem(which, searchParents));
    }
    /** Whether this set itself holds an item for the id. */
    bool HasItem(sal_uInt16 which, const QfxPoolItem** item = nullptr) const;

    /** Sets the id to a pooled copy of the item; null when the id is in no range. */
    const QfxPoolItem* Put(const QfxPoolItem& item, sal_uInt16 which);
    const QfxPoolItem* Put(const QfxPoolItem& item) { return Put(item, item.Which()); }
    /** Takes every id the other set holds: items, disabled, and don't-care (which clears the
        id here when invalidAsDefault). True when anything changed. */
    bool Put(const QfxItemSet& set, bool invalidAsDefault = true);
    /** As Put(set), mapping the other set's don't-care and default ids to the given states
        (QFX_ITEM_DEFAULT clears, QFX_ITEM_DONTCARE invalidates, QFX_ITEM_SET puts the default). */
    void PutExtended(const QfxItemSet& set, QfxItemState dontCareAs, QfxItemState defaultAs);
    /** Replaces the content by the other set's: with deep, the items it has through its parents
        too. True when anything changed. */
    bool Set(const QfxItemSet& set, bool deep = true);

    /** Clears one id (0: all); returns how many were cleared. */
    sal_uInt16 ClearItem(sal_uInt16 which = 0);
    /** Clears the don't-care ids (hardDefault: sets them to the pool default instead). */
    void ClearInvalidItems(bool hardDefault = false);
    void InvalidateItem(sal_uInt16 which);
    void InvalidateAllItems();
    void DisableItem(sal_uInt16 which);

    /** Keeps only the ids the other set holds too. */
    void Intersect(const QfxItemSet& set);
    /** Clears the ids the other set holds. */
    void Differentiate(const QfxItemSet& set);
    /** Merges another value for the attribute collection over several objects: ids whose values
        differ become don't-care. */
    void MergeValues(const QfxItemSet& set);
    void MergeValue(const QfxPoolItem& item, bool ignoreDefaults = false);

    /** Same ranges, states and equal items. */
    bool operator==(const QfxItemSet& r) const;
    bool operator!=(const QfxItemSet& r) const { return !(*this == r); }

protected:
    struct NoRanges
    {
    };
    /** A set without ranges (all-item sets add them as items arrive). */
    QfxItemSet(QfxItemPool& pool, NoRanges);

    /** Called when an id's item changes (old or new may be the default). */
    virtual void Changed(const QfxPoolItem& oldItem, const QfxPoolItem& newItem);
    /** Whether an id outside the ranges may be added (all-item sets). */
    virtual bool AcceptsAnyWhich() const { return false; }

private:
    struct Entry
    {
        QfxItemState state;
        const QfxPoolItem* item; // set for QFX_ITEM_SET only
    };

    void setRanges(std::vector<std::pair<sal_uInt16, sal_uInt16>> ranges);
    bool ensureRange(sal_uInt16 which);
    void release(Entry& e);
    void mergeInto(sal_uInt16 which, QfxItemState otherState, const QfxPoolItem* otherItem,
                   bool ignoreDefaults);

    QfxItemPool* mpPool;
    const QfxItemSet* mpParent = nullptr;
    std::vector<std::pair<sal_uInt16, sal_uInt16>> maRanges;
    std::vector<sal_uInt16> maRangeArray;
    std::map<sal_uInt16, Entry> maItems;
};

/** A set that takes items of any id (its ranges grow with what is put). */
class QfxAllItemSet : public QfxItemSet
{
public:
    explicit QfxAllItemSet(QfxItemPool& pool) : QfxItemSet(pool, NoRanges()) {}
    QfxAllItemSet(const QfxItemSet& r) : QfxItemSet(r) {}
    QfxAllItemSet(const QfxAllItemSet& r) : QfxItemSet(r) {}

    QfxItemSet* Clone(bool withItems = true, QfxItemPool* toPool = nullptr) const override;

protected:
    bool AcceptsAnyWhich() const override { return true; }
};

/** Walks the items a set holds (state SET), in id order. */
class QfxItemIter
{
public:
    explicit QfxItemIter(const QfxItemSet& set);

    const QfxPoolItem* FirstItem();
    const QfxPoolItem* NextItem();
    const QfxPoolItem* GetCurItem() const;
    bool IsAtEnd() const;

private:
    void skip();

    const QfxItemSet& mrSet;
    std::map<sal_uInt16, QfxItemSet::Entry>::const_iterator maIt;
};

/** Walks every id of a set's ranges, in range order. */
class QfxWhichIter
{
public:
    explicit QfxWhichIter(const QfxItemSet& set);

    /** 0 when there is none. */
    sal_uInt16 FirstWhich();
    sal_uInt16 NextWhich();
    sal_uInt16 GetCurWhich() const { return mnWhich; }

private:
    std::vector<std::pair<sal_uInt16, sal_uInt16>> maRanges;
    std::size_t mnRange = 0;
    sal_uInt16 mnWhich = 0;
};
