// The drawing layer's menu controls of the font name and the font height.
//
// Simulated: the menus list no fonts or sizes; each control keeps the slot's last font or
// height item and enables its menu item as the plain menu control does.

#pragma once

#include <appframe/mnuctrl.hxx>

#include <memory>

class QvxItemMenuControl : public QfxMenuControl
{
public:
    using QfxMenuControl::QfxMenuControl;
    ~QvxItemMenuControl() override;
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;
    const QfxPoolItem* GetStateItem() const { return mpState.get(); }

private:
    std::unique_ptr<QfxPoolItem> mpState;
};

class QvxFontMenuControl : public QvxItemMenuControl
{
public:
    using QvxItemMenuControl::QvxItemMenuControl;
    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule);
};

class QvxFontSizeMenuControl : public QvxItemMenuControl
{
public:
    using QvxItemMenuControl::QvxItemMenuControl;
    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule);
};
