// Item pools: defaults, secondary pools, slot ids, and pooled items shared by reference count.
#include <itemstore/itempool.hxx>

#include <algorithm>

QfxItemPool::QfxItemPool(const rtl::OUString& name, sal_uInt16 start, sal_uInt16 end,
                         const QfxItemInfo* infos, QfxPoolItem** defaults)
    : maName(name), mnStart(std::min(start, end)), mnEnd(std::max(start, end))
{
    const std::size_t n = std::size_t(mnEnd - mnStart) + 1;
    if (infos)
        maInfos.assign(infos, infos + n);
    else
        maInfos.assign(n, QfxItemInfo{0, 0});
    maPoolDefaults.resize(n);
    SetDefaults(defaults);
}

QfxItemPool::~QfxItemPool()
{
    if (mpMaster != this && mpMaster->mpSecondary == this)
        mpMaster->mpSecondary = nullptr;
    if (mpSecondary)
        mpSecondary->mpMaster = mpSecondary;
    for (auto& [which, items] : maItems)
        for (QfxPoolItem* p : items)
            delete p;
    for (QfxPoolItem* p : maForeign)
        delete p;
    for (QfxPoolItem* p : maStaticDefaults)
        if (p)
            p->mnKind = QfxPoolItem::Kind::Plain;
}

void QfxItemPool::SetDefaults(QfxPoolItem** defaults)
{
    ReleaseDefaults(false);
    if (!defaults)
        return;
    const std::size_t n = std::size_t(mnEnd - mnStart) + 1;
    maStaticDefaults.assign(defaults, defaults + n);
    for (std::size_t i = 0; i < n; ++i)
        if (QfxPoolItem* p = maStaticDefaults[i])
        {
            p->mnKind = QfxPoolItem::Kind::StaticDefault;
            p->SetWhich(sal_uInt16(mnStart + i));
        }
}

void QfxItemPool::ReleaseDefaults(bool deleteItems)
{
    for (QfxPoolItem* p : maStaticDefaults)
        if (p)
        {
            p->mnKind = QfxPoolItem::Kind::Plain;
            if (deleteItems)
                delete p;
        }
    maStaticDefaults.clear();
}

void QfxItemPool::SetSecondaryPool(QfxItemPool* pool)
{
    if (mpSecondary)
        mpSecondary->mpMaster = mpSecondary;
    mpSecondary = pool;
    if (pool)
        pool->mpMaster = mpMaster;
}

bool QfxItemPool::IsInChain(sal_uInt16 which) const
{
    return poolFor(which) != nullptr;
}

const QfxItemPool* QfxItemPool::poolFor(sal_uInt16 which) const
{
    for (const QfxItemPool* p = this; p; p = p->mpSecondary)
        if (p->IsInRange(which))
            return p;
    return nullptr;
}

QfxItemPool* QfxItemPool::poolFor(sal_uInt16 which)
{
    return const_cast<QfxItemPool*>(static_cast<const QfxItemPool*>(this)->poolFor(which));
}

void QfxItemPool::FreezeIdRanges()
{
    mbFrozen = false;
    GetFrozenIdRanges();
    mbFrozen = true;
}

const sal_uInt16* QfxItemPool::GetFrozenIdRanges() const
{
    if (!mbFrozen || maRanges.empty())
    {
        maRanges.clear();
        for (const QfxItemPool* p = this; p; p = p->mpSecondary)
        {
            maRanges.push_back(p->mnStart);
            maRanges.push_back(p->mnEnd);
        }
        maRanges.push_back(0);
    }
    return maRanges.data();
}

const QfxPoolItem& QfxItemPool::GetDefaultItem(sal_uInt16 which) const
{
    const QfxItemPool* p = poolFor(which);
    if (!p)
        return maVoid;
    const std::size_t i = which - p->mnStart;
    if (p->maPoolDefaults[i])
        return *p->maPoolDefaults[i];
    if (i < p->maStaticDefaults.size() && p->maStaticDefaults[i])
        return *p->maStaticDefaults[i];
    return maVoid;
}

const QfxPoolItem* QfxItemPool::GetPoolDefaultItem(sal_uInt16 which) const
{
    const QfxItemPool* p = poolFor(which);
    return p ? p->maPoolDefaults[which - p->mnStart].get() : nullptr;
}

void QfxItemPool::SetPoolDefaultItem(const QfxPoolItem& item)
{
    QfxItemPool* p = poolFor(item.Which());
    if (!p)
        return;
    std::unique_ptr<QfxPoolItem> copy(item.Clone(this));
    copy->SetWhich(item.Which());
    copy->mnKind = QfxPoolItem::Kind::PoolDefault;
    p->maPoolDefaults[item.Which() - p->mnStart] = std::move(copy);
}

void QfxItemPool::ResetPoolDefaultItem(sal_uInt16 which)
{
    if (QfxItemPool* p = poolFor(which))
        p->maPoolDefaults[which - p->mnStart].reset();
}

const QfxPoolItem& QfxItemPool::Put(const QfxPoolItem& item, sal_uInt16 which)
{
    if (!which)
        which = item.Which();
    QfxItemPool* p = poolFor(which);
    if (!p)
    {
        QfxPoolItem* copy = item.Clone(this);
        copy->SetWhich(which);
        copy->mnRefCount = 1;
        maForeign.push_back(copy);
        return *copy;
    }
    if (p != this)
        return p->Put(item, which);

    // Defaults are handed out as they are, never counted.
    if (item.IsDefaultItem() && &GetDefaultItem(which) == &item)
        return item;

    std::vector<QfxPoolItem*>& items = maItems[which];
    // An item the pool holds is found by its address before any other is compared with it: a
    // set copied or put into another hands its pooled items in again.
    for (QfxPoolItem* pooled : items)
        if (pooled == &item)
        {
            ++pooled->mnRefCount;
            return *pooled;
        }
    const bool poolable = IsItemFlag(which, QFX_ITEM_POOLABLE);
    for (QfxPoolItem* pooled : items)
        if (poolable && pooled->Type() == item.Type() && *pooled == item)
        {
            ++pooled->mnRefCount;
            return *pooled;
        }
    QfxPoolItem* copy = item.Clone(this);
    copy->SetWhich(which);
    copy->mnRefCount = 1;
    items.push_back(copy);
    return *copy;
}

void QfxItemPool::Remove(const QfxPoolItem& item)
{
    if (item.IsDefaultItem())
        return;
    auto release = [&item](std::vector<QfxPoolItem*>& items)
    {
        auto it = std::find(items.begin(), items.end(), &item);
        if (it == items.end())
            return false;
        if (--(*it)->mnRefCount == 0)
        {
            delete *it;
            items.erase(it);
        }
        return true;
    };
    if (QfxItemPool* p = poolFor(item.Which()))
    {
        auto found = p->maItems.find(item.Which());
        if (found != p->maItems.end() && release(found->second))
            return;
    }
    for (QfxItemPool* p = mpMaster; p; p = p->mpSecondary)
        if (release(p->maForeign))
            return;
    release(maForeign);
}

sal_uInt32 QfxItemPool::GetItemCount(sal_uInt16 which) const
{
    const QfxItemPool* p = poolFor(which);
    if (!p)
        return 0;
    auto it = p->maItems.find(which);
    return it == p->maItems.end() ? 0 : sal_uInt32(it->second.size());
}

const QfxPoolItem* QfxItemPool::GetItem(sal_uInt16 which, sal_uInt32 index) const
{
    const QfxItemPool* p = poolFor(which);
    if (!p)
        return nullptr;
    auto it = p->maItems.find(which);
    if (it == p->maItems.end() || index >= it->second.size())
        return nullptr;
    return it->second[index];
}

sal_uInt16 QfxItemPool::GetTrueSlotId(sal_uInt16 which, bool deep) const
{
    if (!IsWhich(which))
        return 0;
    for (const QfxItemPool* p = this; p; p = deep ? p->mpSecondary : nullptr)
        if (p->IsInRange(which))
            return p->maInfos[which - p->mnStart]._nSID;
    return 0;
}

sal_uInt16 QfxItemPool::GetSlotId(sal_uInt16 which, bool deep) const
{
    if (!IsWhich(which))
        return which;
    const sal_uInt16 slot = GetTrueSlotId(which, deep);
    return slot ? slot : which;
}

sal_uInt16 QfxItemPool::GetTrueWhich(sal_uInt16 slot, bool deep) const
{
    if (!IsSlot(slot))
        return 0;
    for (const QfxItemPool* p = this; p; p = deep ? p->mpSecondary : nullptr)
        for (std::size_t i = 0; i < p->maInfos.size(); ++i)
            if (p->maInfos[i]._nSID == slot)
                return sal_uInt16(p->mnStart + i);
    return 0;
}

sal_uInt16 QfxItemPool::GetWhich(sal_uInt16 slot, bool deep) const
{
    if (!IsSlot(slot))
        return slot;
    const sal_uInt16 which = GetTrueWhich(slot, deep);
    return which ? which : slot;
}

bool QfxItemPool::IsItemFlag(sal_uInt16 which, sal_uInt16 flag) const
{
    const QfxItemPool* p = poolFor(which);
    return p && (p->maInfos[which - p->mnStart]._nFlags & flag) == flag;
}

QfxMapUnit QfxItemPool::GetMetric(sal_uInt16 which) const
{
    const QfxItemPool* p = poolFor(which);
    return p && p != this ? p->GetMetric(which) : meMetric;
}
