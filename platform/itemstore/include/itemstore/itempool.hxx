// An item pool: the which-id range it serves, per id a command slot id and flags, the default
// items, and the shared copies of the items that sets hold. A chain of secondary pools serves
// further ranges; the master (first) pool delegates to them.
//
// Put hands out a pooled copy counted per holder; Remove gives one count back and deletes the
// copy at zero. Poolable ids share one copy among equal items. Items of ids that no pool of
// the chain serves (command slot ids) are copied and counted one by one. Sets must be
// destroyed before their pool.

#pragma once

#include <itemstore/poolitem.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <map>
#include <memory>
#include <vector>

inline constexpr sal_uInt16 QFX_ITEM_POOLABLE = 0x0001;
inline constexpr sal_uInt16 QFX_ITEM_NOT_POOLABLE = 0x0002;

struct QfxItemInfo
{
    sal_uInt16 _nSID;   // command slot id, 0 for none
    sal_uInt16 _nFlags; // QFX_ITEM_POOLABLE ...
};

class QfxItemPool
{
public:
    /** infos (may be null) and defaults (may be null, else one per id) cover start..end; the
        defaults stay the caller's until ReleaseDefaults(true). */
    QfxItemPool(const rtl::OUString& name, sal_uInt16 start, sal_uInt16 end,
                const QfxItemInfo* infos, QfxPoolItem** defaults = nullptr);
    virtual ~QfxItemPool();

    QfxItemPool(const QfxItemPool&) = delete;
    QfxItemPool& operator=(const QfxItemPool&) = delete;

    static void Free(QfxItemPool* pool) { delete pool; }

    const rtl::OUString& GetName() const { return maName; }
    sal_uInt16 GetFirstWhich() const { return mnStart; }
    sal_uInt16 GetLastWhich() const { return mnEnd; }
    bool IsInRange(sal_uInt16 which) const { return which >= mnStart && which <= mnEnd; }
    /** True when this pool or one of its secondaries serves the id. */
    bool IsInChain(sal_uInt16 which) const;
    static bool IsWhich(sal_uInt16 id) { return id && id <= QFX_WHICH_MAX; }
    static bool IsSlot(sal_uInt16 id) { return id > QFX_WHICH_MAX; }

    /** Sets the static defaults (one per id of the range). */
    void SetDefaults(QfxPoolItem** defaults);
    /** Forgets the static defaults; with deleteItems they are deleted (array not freed). */
    void ReleaseDefaults(bool deleteItems = false);

    void SetSecondaryPool(QfxItemPool* pool);
    QfxItemPool* GetSecondaryPool() const { return mpSecondary; }
    QfxItemPool* GetMasterPool() const { return mpMaster; }

    /** Freezes the ranges of the chain for sets made over the whole pool. */
    void FreezeIdRanges();
    /** The chain's ranges as zero-terminated pairs (frozen or computed now). */
    const sal_uInt16* GetFrozenIdRanges() const;
    bool IsFrozen() const { return mbFrozen; }

    /** The pool default, else the static default of the id; a void item for unknown ids. */
    const QfxPoolItem& GetDefaultItem(sal_uInt16 which) const;
    /** The pool default set for the id, or null. */
    const QfxPoolItem* GetPoolDefaultItem(sal_uInt16 which) const;
    void SetPoolDefaultItem(const QfxPoolItem& item);
    void ResetPoolDefaultItem(sal_uInt16 which);

    /** A pooled copy of the item under which (0: the item's own), counted once more. */
    const QfxPoolItem& Put(const QfxPoolItem& item, sal_uInt16 which = 0);
    /** Gives one count of a pooled item back. */
    void Remove(const QfxPoolItem& item);
    /** Number of pooled copies of an id, and each of them (for walking all values in use). */
    sal_uInt32 GetItemCount(sal_uInt16 which) const;
    const QfxPoolItem* GetItem(sal_uInt16 which, sal_uInt32 index) const;

    /** Slot id of a which-id (the id itself when it has none or is a slot id). */
    sal_uInt16 GetSlotId(sal_uInt16 which, bool deep = true) const;
    /** Which-id of a slot id (the id itself when no pool maps it or it is a which-id). */
    sal_uInt16 GetWhich(sal_uInt16 slot, bool deep = true) const;
    /** As GetSlotId/GetWhich, but 0 when nothing maps. */
    sal_uInt16 GetTrueSlotId(sal_uInt16 which, bool deep = true) const;
    sal_uInt16 GetTrueWhich(sal_uInt16 slot, bool deep = true) const;
    bool IsItemFlag(sal_uInt16 which, sal_uInt16 flag) const;

    void SetDefaultMetric(QfxMapUnit unit) { meMetric = unit; }
    virtual QfxMapUnit GetMetric(sal_uInt16 which) const;

private:
    const QfxItemPool* poolFor(sal_uInt16 which) const;
    QfxItemPool* poolFor(sal_uInt16 which);

    rtl::OUString maName;
    sal_uInt16 mnStart;
    sal_uInt16 mnEnd;
    std::vector<QfxItemInfo> maInfos;
    std::vector<QfxPoolItem*> maStaticDefaults;
    std::vector<std::unique_ptr<QfxPoolItem>> maPoolDefaults;
    std::map<sal_uInt16, std::vector<QfxPoolItem*>> maItems; // in range
    std::vector<QfxPoolItem*> maForeign;                     // ids no pool of the chain serves
    QfxItemPool* mpSecondary = nullptr;
    QfxItemPool* mpMaster = this;
    bool mbFrozen = false;
    mutable std::vector<sal_uInt16> maRanges;
    QfxMapUnit meMetric = QFX_MAPUNIT_100TH_MM;
    QfxVoidItem maVoid{0};
};
