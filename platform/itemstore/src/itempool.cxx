// Item pools: defaults, secondary pools, slot ids, and pooled items shared by reference count.
#include <itemstore/itempool.hxx>

#include <algorithm>

QfxItemPool::QfxItemPool(const rtl::OUString& name, sal_uInt16 start, sal_uInt16 end,
                         const QfxItemInfo* infos, QfxPoolItem** defaults)
    : m_aName(name), m_nStart(std::min(start, end)), m_nEnd(std::max(start, end))
{
    const std::size_t n = std::size_t(m_nEnd - m_nStart) + 1;
    if (infos)
        m_aInfos.assign(infos, infos + n);
    else
        m_aInfos.assign(n, QfxItemInfo{0, 0});
    m_aPoolDefaults.resize(n);
    SetDefaults(defaults);
}

QfxItemPool::~QfxItemPool()
{
    if (m_pMaster != this && m_pMaster->m_pSecondary == this)
        m_pMaster->m_pSecondary = nullptr;
    if (m_pSecondary)
        m_pSecondary->m_pMaster = m_pSecondary;
    for (auto& [which, items] : m_aItems)
        for (QfxPoolItem* p : items)
            delete p;
    for (QfxPoolItem* p : m_aForeign)
        delete p;
    for (QfxPoolItem* p : m_aStaticDefaults)
        if (p)
            p->m_nKind = QfxPoolItem::Kind::Plain;
}

void QfxItemPool::SetDefaults(QfxPoolItem** defaults)
{
    ReleaseDefaults(false);
    if (!defaults)
        return;
    const std::size_t n = std::size_t(m_nEnd - m_nStart) + 1;
    m_aStaticDefaults.assign(defaults, defaults + n);
    for (std::size_t i = 0; i < n; ++i)
        if (QfxPoolItem* p = m_aStaticDefaults[i])
        {
            p->m_nKind = QfxPoolItem::Kind::StaticDefault;
            p->SetWhich(sal_uInt16(m_nStart + i));
        }
}

void QfxItemPool::ReleaseDefaults(bool deleteItems)
{
    for (QfxPoolItem* p : m_aStaticDefaults)
        if (p)
        {
            p->m_nKind = QfxPoolItem::Kind::Plain;
            if (deleteItems)
                delete p;
        }
    m_aStaticDefaults.clear();
}

void QfxItemPool::SetSecondaryPool(QfxItemPool* pool)
{
    if (m_pSecondary)
        m_pSecondary->m_pMaster = m_pSecondary;
    m_pSecondary = pool;
    if (pool)
        pool->m_pMaster = m_pMaster;
}

bool QfxItemPool::IsInChain(sal_uInt16 which) const
{
    return poolFor(which) != nullptr;
}

const QfxItemPool* QfxItemPool::poolFor(sal_uInt16 which) const
{
    for (const QfxItemPool* p = this; p; p = p->m_pSecondary)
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
    m_bFrozen = false;
    GetFrozenIdRanges();
    m_bFrozen = true;
}

const sal_uInt16* QfxItemPool::GetFrozenIdRanges() const
{
    if (!m_bFrozen || m_aRanges.empty())
    {
        m_aRanges.clear();
        for (const QfxItemPool* p = this; p; p = p->m_pSecondary)
        {
            m_aRanges.push_back(p->m_nStart);
            m_aRanges.push_back(p->m_nEnd);
        }
        m_aRanges.push_back(0);
    }
    return m_aRanges.data();
}

const QfxPoolItem& QfxItemPool::GetDefaultItem(sal_uInt16 which) const
{
    const QfxItemPool* p = poolFor(which);
    if (!p)
        return m_aVoid;
    const std::size_t i = which - p->m_nStart;
    if (p->m_aPoolDefaults[i])
        return *p->m_aPoolDefaults[i];
    if (i < p->m_aStaticDefaults.size() && p->m_aStaticDefaults[i])
        return *p->m_aStaticDefaults[i];
    return m_aVoid;
}

const QfxPoolItem* QfxItemPool::GetPoolDefaultItem(sal_uInt16 which) const
{
    const QfxItemPool* p = poolFor(which);
    return p ? p->m_aPoolDefaults[which - p->m_nStart].get() : nullptr;
}

void QfxItemPool::SetPoolDefaultItem(const QfxPoolItem& item)
{
    QfxItemPool* p = poolFor(item.Which());
    if (!p)
        return;
    std::unique_ptr<QfxPoolItem> copy(item.Clone(this));
    copy->SetWhich(item.Which());
    copy->m_nKind = QfxPoolItem::Kind::PoolDefault;
    p->m_aPoolDefaults[item.Which() - p->m_nStart] = std::move(copy);
}

void QfxItemPool::ResetPoolDefaultItem(sal_uInt16 which)
{
    if (QfxItemPool* p = poolFor(which))
        p->m_aPoolDefaults[which - p->m_nStart].reset();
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
        copy->m_nRefCount = 1;
        m_aForeign.push_back(copy);
        return *copy;
    }
    if (p != this)
        return p->Put(item, which);

    // Defaults are handed out as they are, never counted.
    if (item.IsDefaultItem() && &GetDefaultItem(which) == &item)
        return item;

    std::vector<QfxPoolItem*>& items = m_aItems[which];
    // An item the pool holds is found by its address before any other is compared with it: a
    // set copied or put into another hands its pooled items in again.
    for (QfxPoolItem* pooled : items)
        if (pooled == &item)
        {
            ++pooled->m_nRefCount;
            return *pooled;
        }
    const bool poolable = IsItemFlag(which, QFX_ITEM_POOLABLE);
    for (QfxPoolItem* pooled : items)
        if (poolable && pooled->Type() == item.Type() && *pooled == item)
        {
            ++pooled->m_nRefCount;
            return *pooled;
        }
    QfxPoolItem* copy = item.Clone(this);
    copy->SetWhich(which);
    copy->m_nRefCount = 1;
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
        if (--(*it)->m_nRefCount == 0)
        {
            delete *it;
            items.erase(it);
        }
        return true;
    };
    if (QfxItemPool* p = poolFor(item.Which()))
    {
        auto found = p->m_aItems.find(item.Which());
        if (found != p->m_aItems.end() && release(found->second))
            return;
    }
    for (QfxItemPool* p = m_pMaster; p; p = p->m_pSecondary)
        if (release(p->m_aForeign))
            return;
    release(m_aForeign);
}

sal_uInt32 QfxItemPool::GetItemCount(sal_uInt16 which) const
{
    const QfxItemPool* p = poolFor(which);
    if (!p)
        return 0;
    auto it = p->m_aItems.find(which);
    return it == p->m_aItems.end() ? 0 : sal_uInt32(it->second.size());
}

const QfxPoolItem* QfxItemPool::GetItem(sal_uInt16 which, sal_uInt32 index) const
{
    const QfxItemPool* p = poolFor(which);
    if (!p)
        return nullptr;
    auto it = p->m_aItems.find(which);
    if (it == p->m_aItems.end() || index >= it->second.size())
        return nullptr;
    return it->second[index];
}

sal_uInt16 QfxItemPool::GetTrueSlotId(sal_uInt16 which, bool deep) const
{
    if (!IsWhich(which))
        return 0;
    for (const QfxItemPool* p = this; p; p = deep ? p->m_pSecondary : nullptr)
        if (p->IsInRange(which))
            return p->m_aInfos[which - p->m_nStart]._nSID;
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
    for (const QfxItemPool* p = this; p; p = deep ? p->m_pSecondary : nullptr)
        for (std::size_t i = 0; i < p->m_aInfos.size(); ++i)
            if (p->m_aInfos[i]._nSID == slot)
                return sal_uInt16(p->m_nStart + i);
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
    return p && (p->m_aInfos[which - p->m_nStart]._nFlags & flag) == flag;
}

QfxMapUnit QfxItemPool::GetMetric(sal_uInt16 which) const
{
    const QfxItemPool* p = poolFor(which);
    return p && p != this ? p->GetMetric(which) : m_eMetric;
}
