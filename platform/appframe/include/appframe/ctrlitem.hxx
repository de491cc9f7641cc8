// A watcher of one slot's state: registered with the bindings, told by StateChanged.

#pragma once

#include <itemstore/poolitem.hxx>
#include <sal/types.h>

class QfxBindings;

class QfxControllerItem
{
public:
    QfxControllerItem();
    QfxControllerItem(sal_uInt16 nId, QfxBindings& rBindings);
    virtual ~QfxControllerItem();
    QfxControllerItem(const QfxControllerItem&) = delete;
    QfxControllerItem& operator=(const QfxControllerItem&) = delete;

    void Bind(sal_uInt16 nNewId, QfxBindings* pBindings = nullptr);
    void UnBind();
    bool IsBound() const { return mpBindings != nullptr; }
    sal_uInt16 GetId() const { return mnId; }
    QfxBindings& GetBindings() const { return *mpBindings; }

    // eState: QFX_ITEM_SET (pState set), QFX_ITEM_DEFAULT, QFX_ITEM_DISABLED, QFX_ITEM_DONTCARE.
    virtual void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState);

private:
    friend class QfxBindings;
    sal_uInt16 mnId = 0;
    QfxBindings* mpBindings = nullptr;
};
