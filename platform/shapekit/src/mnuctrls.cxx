// The menu controls and child windows the drawing layer registers for the modules.
#include <shapekit/childwins.hxx>
#include <shapekit/mnuctrls.hxx>
#include <shapekit/textitems.hxx>

// Menu controls here keep a copy of the last item state they were told of, and register themselves
// per module through a factory record. That record ties a slot id and an item type to a function
// that creates the control. The child window function yields no window.
QfxChildWindow* QvxCreateNoChildWindow(Window*, sal_uInt16, QfxBindings*, QfxChildWinInfo*)
{
    return nullptr;
}

QvxItemMenuControl::~QvxItemMenuControl() = default;

void QvxItemMenuControl::StateChanged(sal_uInt16 nSID, QfxItemState eState,
                                      const QfxPoolItem* pState)
{
    QfxMenuControl::StateChanged(nSID, eState, pState);
    // The item passed in belongs to the caller, hence the clone. A null item, or a state ranking
    // below QFX_ITEM_DEFAULT, drops the earlier copy, so no stale value is left.
    mpState.reset(pState && eState >= QFX_ITEM_DEFAULT ? pState->Clone() : nullptr);
}

void QvxFontMenuControl::RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule)
{
    RegisterMenuControl(pModule,
                        QfxMenuCtrlFactory{[](sal_uInt16 nSlot, Menu& rMenu) -> QfxMenuControl*
                                           { return new QvxFontMenuControl(nSlot, rMenu); },
                                           QvxFontItem::StaticType(), nSlotId});
}

void QvxFontSizeMenuControl::RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule)
{
    RegisterMenuControl(pModule,
                        QfxMenuCtrlFactory{[](sal_uInt16 nSlot, Menu& rMenu) -> QfxMenuControl*
                                           { return new QvxFontSizeMenuControl(nSlot, rMenu); },
                                           QvxFontHeightItem::StaticType(), nSlotId});
}
