// Bindings: slot states for the controls that watch them.

#include <appframe/bindings.hxx>
#include <appframe/ctrlitem.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/shell.hxx>

#include <basetools/link.hxx>
#include <guikit/svapp.hxx>

#include <algorithm>
#include <map>

QfxBindings::QfxBindings() = default;

QfxBindings::~QfxBindings()
{
    if (mnUpdateEvent)
        Application::RemoveUserEvent(mnUpdateEvent);
    for (auto& [nId, rCache] : maCaches)
        for (QfxControllerItem* p : rCache.aControllers)
            p->mpBindings = nullptr;
    if (mpDispatcher && mpDispatcher->GetBindings() == this)
        mpDispatcher->SetBindings(nullptr);
}

void QfxBindings::SetDispatcher(QfxDispatcher* pDisp)
{
    if (mpDispatcher && mpDispatcher->GetBindings() == this)
        mpDispatcher->SetBindings(nullptr);
    mpDispatcher = pDisp;
    if (mpDispatcher)
        mpDispatcher->SetBindings(this);
    InvalidateAll(true);
}

void QfxBindings::Register(QfxControllerItem& rItem)
{
    Cache& rCache = maCaches[rItem.GetId()];
    if (std::find(rCache.aControllers.begin(), rCache.aControllers.end(), &rItem) ==
        rCache.aControllers.end())
    {
        rCache.aControllers.push_back(&rItem);
        rCache.aUntold.push_back(&rItem);
    }
    rCache.bDirty = true;
    ImplScheduleUpdate();
}

void QfxBindings::Release(QfxControllerItem& rItem)
{
    auto it = maCaches.find(rItem.GetId());
    if (it == maCaches.end())
        return;
    for (auto* pList : {&it->second.aControllers, &it->second.aUntold})
        pList->erase(std::remove(pList->begin(), pList->end(), &rItem), pList->end());
}

void QfxBindings::ImplScheduleUpdate()
{
    if (mnUpdateEvent || mbInUpdate)
        return;
    mnUpdateEvent = Application::PostUserEvent(Link(this, &QfxBindings::ImplUpdateHdl));
}

long QfxBindings::ImplUpdateHdl(void* pThis, void*)
{
    auto* p = static_cast<QfxBindings*>(pThis);
    p->mnUpdateEvent = 0;
    if (p->mnRegLevel > 0)
        return 0; // LeaveRegistrations schedules it again
    p->Update();
    return 0;
}

void QfxBindings::Invalidate(sal_uInt16 nId)
{
    auto it = maCaches.find(nId);
    if (it == maCaches.end())
        return; // nobody watches it: nothing to refresh
    it->second.bDirty = true;
    ImplScheduleUpdate();
}

void QfxBindings::Invalidate(const sal_uInt16* pIds)
{
    for (; pIds && *pIds; ++pIds)
        Invalidate(*pIds);
}

void QfxBindings::InvalidateAll(bool)
{
    for (auto& [nId, rCache] : maCaches)
        rCache.bDirty = true;
    if (!maCaches.empty())
        ImplScheduleUpdate();
}

void QfxBindings::EnterRegistrations()
{
    ++mnRegLevel;
}

void QfxBindings::LeaveRegistrations()
{
    if (mnRegLevel > 0 && --mnRegLevel == 0)
        ImplScheduleUpdate();
}

void QfxBindings::Update(sal_uInt16 nId)
{
    auto it = maCaches.find(nId);
    if (it == maCaches.end() || !it->second.bDirty)
        return;
    ImplRefresh({nId});
}

void QfxBindings::Update()
{
    std::vector<sal_uInt16> aDirty;
    for (auto& [nId, rCache] : maCaches)
        if (rCache.bDirty)
            aDirty.push_back(nId);
    if (!aDirty.empty())
        ImplRefresh(aDirty);
}

void QfxBindings::ImplSetState(sal_uInt16 nId, Cache& rCache, QfxItemState eState,
                               const QfxPoolItem* pItem)
{
    bool bSame =
        rCache.eState == eState &&
        (!pItem ? !rCache.pItem
                : rCache.pItem && rCache.pItem->Type() == pItem->Type() && *rCache.pItem == *pItem);
    // A controller that came while the state stayed as it was (a tool bar made again for a
    // slot refreshed before it) has not heard it yet.
    std::vector<QfxControllerItem*> aControllers;
    aControllers.swap(rCache.aUntold);
    if (!bSame)
    {
        rCache.eState = eState;
        rCache.pItem.reset(pItem ? pItem->Clone() : nullptr);
        aControllers = rCache.aControllers;
    }
    // A controller may release itself or others while being told.
    for (QfxControllerItem* p : aControllers)
    {
        auto& rNow = maCaches[nId].aControllers;
        if (std::find(rNow.begin(), rNow.end(), p) != rNow.end())
            p->StateChanged(nId, eState, maCaches[nId].pItem.get());
    }
}

namespace
{
// Slots served by one shell's state handler, asked in one call.
struct StateGroup
{
    QfxShell* pShell;
    QfxStateFunc fnState;
    std::vector<sal_uInt16> aIds;
};

// Sorts the slots into groups by the shell and state handler that serve them, and the states
// known without asking a handler (no shell, not allowed, locked, an item of the shell's own,
// no handler) into rDirect.
void groupByStateHandler(QfxDispatcher* pDispatcher, const std::vector<sal_uInt16>& rIds,
                         std::vector<StateGroup>& rGroups,
                         std::vector<std::pair<sal_uInt16, QfxItemState>>& rDirect)
{
    for (sal_uInt16 nId : rIds)
    {
        QfxShell* pShell = nullptr;
        const QfxSlot* pSlot = nullptr;
        if (!pDispatcher || !pDispatcher->GetShellAndSlot(nId, &pShell, &pSlot) ||
            !pDispatcher->IsAllowed(nId) || pDispatcher->IsLocked())
        {
            rDirect.emplace_back(nId, QFX_ITEM_DISABLED);
            continue;
        }
        if (pShell->GetItem(nId))
        {
            rDirect.emplace_back(nId, QFX_ITEM_SET);
            continue;
        }
        if (!pSlot->GetStateFnc())
        {
            rDirect.emplace_back(nId, QFX_ITEM_DEFAULT);
            continue;
        }
        auto it = std::find_if(rGroups.begin(), rGroups.end(),
                               [&](const StateGroup& g)
                               { return g.pShell == pShell && g.fnState == pSlot->GetStateFnc(); });
        if (it == rGroups.end())
            rGroups.push_back(StateGroup{pShell, pSlot->GetStateFnc(), {nId}});
        else
            it->aIds.push_back(nId);
    }
}

// The which ranges of an item set holding the sorted slots: pairs of first and last, then 0.
std::vector<sal_uInt16> whichRanges(const std::vector<sal_uInt16>& rSorted)
{
    std::vector<sal_uInt16> aRanges;
    for (sal_uInt16 nId : rSorted)
    {
        if (!aRanges.empty() && aRanges.back() + 1 == nId)
            aRanges.back() = nId;
        else
        {
            aRanges.push_back(nId);
            aRanges.push_back(nId);
        }
    }
    aRanges.push_back(0);
    return aRanges;
}
} // namespace

void QfxBindings::ImplRefresh(const std::vector<sal_uInt16>& rIds)
{
    if (mbInUpdate)
        return; // a state handler asked for an update: a later turn covers it
    mbInUpdate = true;
    // What a handler or controller invalidates during the refresh is refreshed on a later turn.
    struct Leave
    {
        QfxBindings& r;
        ~Leave()
        {
            r.mbInUpdate = false;
            for (auto& [nId, rCache] : r.maCaches)
                if (rCache.bDirty && !rCache.aControllers.empty())
                {
                    r.ImplScheduleUpdate();
                    break;
                }
        }
    } aLeave{*this};
    // Pending stack changes invalidate everything: let them do so before this refresh starts.
    if (mpDispatcher)
        mpDispatcher->Flush();
    for (sal_uInt16 nId : rIds)
        maCaches[nId].bDirty = false;

    std::vector<StateGroup> aGroups;
    std::vector<std::pair<sal_uInt16, QfxItemState>> aDirect;
    groupByStateHandler(mpDispatcher, rIds, aGroups, aDirect);

    for (auto& [nId, eState] : aDirect)
    {
        QfxShell* pShell = nullptr;
        const QfxSlot* pSlot = nullptr;
        const QfxPoolItem* pItem = nullptr;
        if (eState == QFX_ITEM_SET && mpDispatcher->GetShellAndSlot(nId, &pShell, &pSlot))
            pItem = pShell->GetItem(nId);
        ImplSetState(nId, maCaches[nId], eState, pItem);
    }

    // Groups exist only when a dispatcher found their shells.
    for (StateGroup& g : aGroups)
    {
        std::sort(g.aIds.begin(), g.aIds.end());
        const std::vector<sal_uInt16> aRanges = whichRanges(g.aIds);
        QfxItemSet aSet(mpDispatcher->GetPool(), aRanges.data());
        ++mnStateCalls;
        g.fnState(g.pShell, aSet);
        for (sal_uInt16 nId : g.aIds)
        {
            const QfxPoolItem* pItem = nullptr;
            QfxItemState eState = aSet.GetItemState(nId, false, &pItem);
            ImplSetState(nId, maCaches[nId], eState, eState == QFX_ITEM_SET ? pItem : nullptr);
        }
    }
}

void QfxBindings::SetState(const QfxPoolItem& rItem)
{
    auto it = maCaches.find(rItem.Which());
    if (it == maCaches.end())
        return;
    it->second.bDirty = false;
    ImplSetState(rItem.Which(), it->second, QFX_ITEM_SET, &rItem);
}

void QfxBindings::SetState(const QfxItemSet& rSet)
{
    QfxItemIter aIter(rSet);
    for (const QfxPoolItem* p = aIter.FirstItem(); p; p = aIter.NextItem())
        SetState(*p);
}

void QfxBindings::SetVisibleState(sal_uInt16 nId, bool bShow)
{
    maCaches[nId].bVisible = bShow;
}

bool QfxBindings::IsVisible(sal_uInt16 nId) const
{
    auto it = maCaches.find(nId);
    return it == maCaches.end() || it->second.bVisible;
}

QfxItemState QfxBindings::GetState(sal_uInt16 nId, const QfxPoolItem** ppItem) const
{
    auto it = maCaches.find(nId);
    if (ppItem)
        *ppItem = it == maCaches.end() ? nullptr : it->second.pItem.get();
    return it == maCaches.end() ? QFX_ITEM_UNKNOWN : it->second.eState;
}

// ---- QfxControllerItem ----------------------------------------------------------------------

QfxControllerItem::QfxControllerItem() = default;

QfxControllerItem::QfxControllerItem(sal_uInt16 nId, QfxBindings& rBindings)
{
    Bind(nId, &rBindings);
}

QfxControllerItem::~QfxControllerItem()
{
    UnBind();
}

void QfxControllerItem::Bind(sal_uInt16 nNewId, QfxBindings* pBindings)
{
    if (!pBindings)
        pBindings = mpBindings;
    UnBind();
    mnId = nNewId;
    mpBindings = pBindings;
    if (mpBindings && mnId)
        mpBindings->Register(*this);
}

void QfxControllerItem::UnBind()
{
    if (mpBindings)
        mpBindings->Release(*this);
    mpBindings = nullptr;
}

void QfxControllerItem::StateChanged(sal_uInt16, QfxItemState, const QfxPoolItem*) {}
