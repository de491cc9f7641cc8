// The module's tool box and status bar controls: the buttons that stand for sub tool bars, the
// layout field of the status bar, the slide sorter's pages-per-row field and the glue point
// escape direction list. The framework makes them through the factories RegisterControl
// registers, one per slot.
#pragma once

#include <appframe/stbctrl.hxx>
#include <appframe/tbxctrl.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/menu.hxx>
#include <itemstore/poolitem.hxx>

class QfxUInt16Item;
class QfxViewFrame;

namespace qd
{
/** Whether a state the bindings report counts as available (the slot is served and not
    disabled, with or without a value). */
inline bool IsStateAvailable(QfxItemState eState)
{
    return eState == QFX_ITEM_SET || eState == QFX_ITEM_DEFAULT;
}
} // namespace qd

/** A button for a sub tool bar: it shows the image of the tool last chosen there, checked while
    that tool stays active, and keeps the drawing-tool buttons exclusive. */
class QdTbxControl : public QfxToolBoxControl
{
public:
    QdTbxControl(sal_uInt16 nSlotId, sal_uInt16 nId, ToolBox& rTbx);

    void StateChanged(sal_uInt16 nSId, QfxItemState eState, const QfxPoolItem* pState) override;
    sal_uInt16 GetPopupWindowType() const override;
    /** Opens the slot's sub tool bar, if it has one; returns no window of its own. */
    Window* CreatePopupWindow() override;

    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pMod = nullptr);
    /** Whether a button showing this tool is drawn checked. */
    static bool IsPersistentToolSlot(sal_uInt16 nSlotId);
};

/** The status bar field with the current page's layout name; its context menu assigns one of
    the document's master pages. */
class QdTemplateControl : public QfxStatusBarControl
{
public:
    QdTemplateControl(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rStb);

    void StateChanged(sal_uInt16 nSId, QfxItemState eState, const QfxPoolItem* pState) override;
    void Command(const CommandEvent& rCEvt) override;
    void Paint(const Rectangle& rRect) override;

    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pMod = nullptr);

private:
    rtl::OUString msTemplate;
};

/** The menu of master pages; remembers the item chosen. */
class TemplatePopup_Impl : public PopupMenu
{
public:
    void Select() override { mnSelectedItem = GetCurItemId(); }
    sal_uInt16 GetSelectedItem() const { return mnSelectedItem; }

private:
    sal_uInt16 mnSelectedItem = 0xFFFF;
};

/** The number of slides per row, 1 to 15. */
class QdPagesField : public MetricField
{
public:
    QdPagesField(Window* pParent, QfxViewFrame* pFrame, WinBits nBits);
    /** Shows the item's value, or empties the field without one. */
    void UpdateFromItem(const QfxUInt16Item* pItem);

protected:
    void Modify() override;

private:
    QfxViewFrame* mpFrame;
};

class QdTbxCtlDiaPages : public QfxToolBoxControl
{
public:
    QdTbxCtlDiaPages(sal_uInt16 nSlotId, sal_uInt16 nId, ToolBox& rTbx);

    void StateChanged(sal_uInt16 nSId, QfxItemState eState, const QfxPoolItem* pState) override;
    Window* CreateItemWindow(Window* pParent) override;

    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pMod = nullptr);
};

/** The five escape directions of a glue point. */
class GlueEscDirLB : public ListBox
{
public:
    GlueEscDirLB(Window* pParent, QfxViewFrame* pFrame);
    void InsertDirectionEntries();

protected:
    void Select() override;

private:
    QfxViewFrame* mpFrame;
};

class QdTbxCtlGlueEscDir : public QfxToolBoxControl
{
public:
    QdTbxCtlGlueEscDir(sal_uInt16 nSlotId, sal_uInt16 nId, ToolBox& rTbx);

    void StateChanged(sal_uInt16 nSId, QfxItemState eState, const QfxPoolItem* pState) override;
    Window* CreateItemWindow(Window* pParent) override;

    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pMod = nullptr);
    /** The list position of a direction value, 99 when it has none. */
    static sal_uInt16 EntryPosOfDirection(sal_uInt16 nValue);
};
