// The bindings of a view frame: the slots that controls (controller items) watch, and their
// states. Invalidating only marks a state dirty and asks the loop for one refresh; the refresh
// (or an explicit Update) asks each dirty slot's shell once per state handler, with an item
// set holding every dirty slot that handler serves, and tells the controllers whose state
// changed and those registered since the last refresh.

#pragma once

#include <itemstore/itemset.hxx>
#include <sal/types.h>

#include <map>
#include <memory>
#include <vector>

class QfxControllerItem;
class QfxDispatcher;
class QfxPoolItem;

class QfxBindings
{
public:
    QfxBindings();
    ~QfxBindings();
    QfxBindings(const QfxBindings&) = delete;
    QfxBindings& operator=(const QfxBindings&) = delete;

    void SetDispatcher(QfxDispatcher* pDisp);
    QfxDispatcher* GetDispatcher() const { return mpDispatcher; }

    void Invalidate(sal_uInt16 nId);
    // A zero-terminated list of ids.
    void Invalidate(const sal_uInt16* pIds);
    // bWithMsg: the slots' records are looked up again (the shell stack may have changed).
    void InvalidateAll(bool bWithMsg);
    // Refreshes one slot now (and anything else dirty that its handler serves).
    void Update(sal_uInt16 nId);
    // Refreshes everything dirty now.
    void Update();
    bool IsUpdatePending() const { return mnUpdateEvent != 0; }

    // Sets states from a set (each item for its which id), as if the shells had answered.
    void SetState(const QfxItemSet& rSet);
    void SetState(const QfxPoolItem& rItem);
    void SetVisibleState(sal_uInt16 nId, bool bShow);
    bool IsVisible(sal_uInt16 nId) const;

    // While registrations are open, the refresh waits.
    void EnterRegistrations();
    void LeaveRegistrations();
    bool IsInRegistrations() const { return mnRegLevel > 0; }

    // The last state reported for a slot: QFX_ITEM_UNKNOWN before any refresh.
    QfxItemState GetState(sal_uInt16 nId, const QfxPoolItem** ppItem = nullptr) const;
    // How many state handler calls the refreshes have made (for the state cost per refresh).
    sal_uInt64 GetStateCallCount() const { return mnStateCalls; }

    void Register(QfxControllerItem& rItem);
    void Release(QfxControllerItem& rItem);

private:
    struct Cache
    {
        std::vector<QfxControllerItem*> aControllers;
        // Registered since the state was last told: the next refresh tells them even when the
        // state has not changed.
        std::vector<QfxControllerItem*> aUntold;
        QfxItemState eState = QFX_ITEM_UNKNOWN;
        std::unique_ptr<QfxPoolItem> pItem;
        bool bDirty = true;
        bool bVisible = true;
    };
    void ImplScheduleUpdate();
    void ImplRefresh(const std::vector<sal_uInt16>& rIds);
    void ImplSetState(sal_uInt16 nId, Cache& rCache, QfxItemState eState, const QfxPoolItem* pItem);
    static long ImplUpdateHdl(void* pThis, void*);

    QfxDispatcher* mpDispatcher = nullptr;
    std::map<sal_uInt16, Cache> maCaches;
    sal_uInt32 mnUpdateEvent = 0;
    int mnRegLevel = 0;
    bool mbInUpdate = false;
    sal_uInt64 mnStateCalls = 0;
};
