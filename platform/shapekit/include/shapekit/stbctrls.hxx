// Status bar fields the modules register for their slots: the zoom and the zoom slider, the
// position and size, the modification indicator and the undo and redo field.
//
// Simulated: each shows its slot's state as the item's text; there are no context menus.

#pragma once

#include <appframe/stbctrl.hxx>

class QfxModule;

// The zoom as "N%" of a zoom or number state; empty without one.
class QvxZoomStatusBarControl : public QfxStatusBarControl
{
public:
    QvxZoomStatusBarControl(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rBar);
    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule);
    // The width the field needs in the status bar's font.
    static long GetDefItemWidth(const StatusBar& rBar);
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;
};

// The zoom slider's zoom as "N%", as the zoom field shows it.
class QvxZoomSliderControl : public QvxZoomStatusBarControl
{
public:
    using QvxZoomStatusBarControl::QvxZoomStatusBarControl;
    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule);
};

// The position of a point state as "X / Y"; a text state is shown as it is.
class QvxPosSizeStatusBarControl : public QfxStatusBarControl
{
public:
    QvxPosSizeStatusBarControl(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rBar);
    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule);
    static long GetDefItemWidth(const StatusBar& rBar);
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;
};

// "*" while a true flag is the state, empty otherwise; a text state is shown as it is.
class QvxModifyControl : public QfxStatusBarControl
{
public:
    QvxModifyControl(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rBar);
    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule);
    static long GetDefItemWidth(const StatusBar& rBar);
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;
};

// The undo or redo state's text (the action that would be undone or redone).
class QvxUndoRedoControl : public QfxStatusBarControl
{
public:
    QvxUndoRedoControl(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rBar);
    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule);
};
