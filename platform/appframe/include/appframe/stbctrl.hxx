// Status bar controls: a status bar item bound to a slot, showing the slot's text state.

#pragma once

#include <appframe/ctrlitem.hxx>

#include <map>
#include <memory>

class CommandEvent;
class QfxModule;
class QfxStatusBarControl;
class Rectangle;
class StatusBar;

typedef QfxStatusBarControl* (*QfxStbCtrlCtor)(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rBar);

struct QfxStbCtrlFactory
{
    QfxStbCtrlCtor pCtor;
    TypeId nTypeId;
    sal_uInt16 nSlotId;
};

class QfxStatusBarControl : public QfxControllerItem
{
public:
    QfxStatusBarControl(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rBar);

    sal_uInt16 GetSlotId() const { return mnSlotId; }
    sal_uInt16 GetId() const { return mnItemId; }
    StatusBar& GetStatusBar() const { return mrBar; }

    // A string item's text is shown; any other state empties the item.
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;
    // A command (a context menu) over the item; the default does nothing.
    virtual void Command(const CommandEvent& rCEvt);
    // Painting of a user-drawn item; the default draws nothing.
    virtual void Paint(const Rectangle& rRect);
    void CaptureMouse();
    void ReleaseMouse();

    // Factories by slot id (or item type with slot id 0) per module (null: the application);
    // found as tool box controls' are.
    static void RegisterStatusBarControl(QfxModule* pModule, const QfxStbCtrlFactory& rFact);
    static const QfxStbCtrlFactory* FindFactory(sal_uInt16 nSlotId, TypeId nType,
                                                const QfxModule* pModule = nullptr);
    static QfxStatusBarControl* CreateControl(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rBar,
                                              TypeId nType = nullptr,
                                              const QfxModule* pModule = nullptr);

private:
    sal_uInt16 mnSlotId;
    sal_uInt16 mnItemId;
    StatusBar& mrBar;
};

// Binds every item of a status bar to the slot of the same id.
class QfxStatusBarManager
{
public:
    QfxStatusBarManager(StatusBar& rBar, QfxBindings& rBindings);
    ~QfxStatusBarManager();
    QfxStatusBarControl* GetControl(sal_uInt16 nItemId) const;

private:
    static long CommandHdl(void* pThis, void* pEvent);
    static long UserDrawHdl(void* pThis, void* pEvent);
    StatusBar& mrBar;
    std::map<sal_uInt16, std::unique_ptr<QfxStatusBarControl>> maControls;
};
