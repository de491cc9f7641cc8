// Menu controls: a menu item bound to a slot, enabled and checked by the slot's state.

#pragma once

#include <appframe/ctrlitem.hxx>

class Menu;
class QfxMenuControl;
class QfxModule;
struct QfxSlot;

typedef QfxMenuControl* (*QfxMenuCtrlCtor)(sal_uInt16 nSlotId, Menu& rMenu);

struct QfxMenuCtrlFactory
{
    QfxMenuCtrlCtor pCtor;
    TypeId nTypeId; // the item type served when nSlotId is 0
    sal_uInt16 nSlotId;
};

class QfxMenuControl : public QfxControllerItem
{
public:
    QfxMenuControl(sal_uInt16 nSlotId, Menu& rMenu);

    sal_uInt16 GetSlotId() const { return mnSlotId; }
    Menu& GetMenu() const { return mrMenu; }

    // Disabled states disable the item; a true bool item checks it.
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;

    // The plain control for a slot of the module.
    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule);
    // Factories by slot id (or item type with slot id 0) per module, found as tool box
    // controls' are.
    static void RegisterMenuControl(QfxModule* pModule, const QfxMenuCtrlFactory& rFact);
    static const QfxMenuCtrlFactory* FindFactory(sal_uInt16 nSlotId, TypeId nType,
                                                 const QfxModule* pModule = nullptr);
    static QfxMenuControl* CreateControl(sal_uInt16 nSlotId, Menu& rMenu,
                                         const QfxSlot* pSlot = nullptr,
                                         const QfxModule* pModule = nullptr);

private:
    sal_uInt16 mnSlotId;
    Menu& mrMenu;
};
