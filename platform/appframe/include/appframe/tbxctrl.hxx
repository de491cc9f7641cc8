// Tool box controls: a tool box item bound to a slot. The item follows the slot's state
// (disabled, checked for a true bool item) and pressing it executes the slot through the
// bindings' dispatcher.

#pragma once

#include <appframe/ctrlitem.hxx>
#include <appframe/msg.hxx>

#include <map>
#include <memory>
#include <vector>

class QfxDispatcher;
class QfxItemSet;
class QfxModule;
class QfxToolBoxControl;
class QfxViewFrame;
class ToolBox;
class Window;

typedef QfxToolBoxControl* (*QfxTbxCtrlCtor)(sal_uInt16 nSlotId, sal_uInt16 nId, ToolBox& rBox);

struct QfxTbxCtrlFactory
{
    QfxTbxCtrlCtor pCtor;
    TypeId nTypeId; // the item type served when nSlotId is 0
    sal_uInt16 nSlotId;
};

class QfxToolBoxControl : public QfxControllerItem
{
public:
    QfxToolBoxControl(sal_uInt16 nSlotId, sal_uInt16 nId, ToolBox& rBox);
    ~QfxToolBoxControl() override;

    sal_uInt16 GetSlotId() const { return mnSlotId; }
    sal_uInt16 GetId() const { return mnItemId; }
    ToolBox& GetToolBox() const { return mrBox; }

    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;
    // The item was pressed: executes the slot (with the key modifiers).
    virtual void Select(sal_uInt16 nModifier);
    // A window to put into the item, or null.
    virtual Window* CreateItemWindow(Window* pParent);
    // What a press of the item's drop-down arrow opens: 0 nothing, else CreatePopupWindow is
    // called, which may open it itself and answer null.
    virtual sal_uInt16 GetPopupWindowType() const;
    virtual Window* CreatePopupWindow();
    // Opens the tool bar of the resource URL through the frame's layout manager.
    void createAndPositionSubToolBar(const rtl::OUString& rSubToolBarResName);
    // The view frame whose dispatcher the control's bindings use, or null.
    QfxViewFrame* GetViewFrame() const;

    // Whether tool bars show their big images (an office-wide setting).
    static bool IsBigImages();
    static void SetBigImages(bool bBig);

    // Executes a command URL (".orv:Name") on the dispatcher; false when nothing ran it.
    static bool Dispatch(QfxDispatcher& rDispatcher, const rtl::OUString& rCommand,
                         const QfxItemSet* pArgs = nullptr);

    // Factories by slot id (or item type with slot id 0) per module (null: the application).
    static void RegisterToolBoxControl(QfxModule* pModule, const QfxTbxCtrlFactory& rFact);
    // The factory for the slot, else for its item type; the module's own before the
    // application's. Without a module any module's factory serves.
    static const QfxTbxCtrlFactory* FindFactory(sal_uInt16 nSlotId, TypeId nType,
                                                const QfxModule* pModule = nullptr);
    static QfxToolBoxControl* CreateControl(sal_uInt16 nSlotId, sal_uInt16 nId, ToolBox& rBox,
                                            const QfxSlot* pSlot,
                                            const QfxModule* pModule = nullptr);

private:
    sal_uInt16 mnSlotId;
    sal_uInt16 mnItemId;
    ToolBox& mrBox;
};

// Binds every button item of a tool box to the slot of the same id and routes presses.
class QfxToolBoxManager
{
public:
    QfxToolBoxManager(ToolBox& rBox, QfxBindings& rBindings);
    ~QfxToolBoxManager();
    QfxToolBoxControl* GetControl(sal_uInt16 nItemId) const;

private:
    static long SelectHdl(void* pThis, void* pBox);
    static long DropdownHdl(void* pThis, void* pBox);
    ToolBox& mrBox;
    QfxBindings& mrBindings;
    std::map<sal_uInt16, std::unique_ptr<QfxToolBoxControl>> maControls;
};
