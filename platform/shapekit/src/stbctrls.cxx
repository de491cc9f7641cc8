// Status bar controls of the modules: zoom, zoom slider, position, modified state and others.
#include <shapekit/stbctrls.hxx>
#include <shapekit/zoomitem.hxx>

#include <guikit/status.hxx>
#include <itemstore/items.hxx>

namespace
{
// Registers status bar controls with a module and turns item states into their texts. registerFor
// ties a slot and an item type to a factory that creates the control, and each RegisterControl
// names the item type its StateChanged expects. StateChanged then gets an item state, which
// isAvailable filters before the item is cast and written into the control's status bar field. A
// state without a usable item clears the zoom text, while the position and modified controls hand
// it to the base class.
template <class Control> void registerFor(sal_uInt16 nSlotId, QfxModule* pModule, TypeId nType)
{
    QfxStatusBarControl::RegisterStatusBarControl(
        pModule, QfxStbCtrlFactory{[](sal_uInt16 nSlot, sal_uInt16 nId,
                                      StatusBar& rBar) -> QfxStatusBarControl*
                                   { return new Control(nSlot, nId, rBar); },
                                   nType, nSlotId});
}

// A null item or a state other than set or default counts as unavailable, so callers may cast the
// item without a null check of their own.
bool isAvailable(QfxItemState eState, const QfxPoolItem* pState)
{
    return pState && (eState == QFX_ITEM_SET || eState == QFX_ITEM_DEFAULT);
}
} // namespace

QvxZoomStatusBarControl::QvxZoomStatusBarControl(sal_uInt16 nSlotId, sal_uInt16 nId,
                                                 StatusBar& rBar)
    : QfxStatusBarControl(nSlotId, nId, rBar)
{
}

void QvxZoomStatusBarControl::RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule)
{
    registerFor<QvxZoomStatusBarControl>(nSlotId, pModule, QvxZoomItem::StaticType());
}

long QvxZoomStatusBarControl::GetDefItemWidth(const StatusBar& rBar)
{
    // The width comes from a sample text with room for four digits and the percent sign.
    return rBar.GetTextWidth(rtl::OUString(u"  3000%  "));
}

void QvxZoomSliderControl::RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule)
{
    registerFor<QvxZoomSliderControl>(nSlotId, pModule, QvxZoomItem::StaticType());
}

QvxPosSizeStatusBarControl::QvxPosSizeStatusBarControl(sal_uInt16 nSlotId, sal_uInt16 nId,
                                                       StatusBar& rBar)
    : QfxStatusBarControl(nSlotId, nId, rBar)
{
}

void QvxPosSizeStatusBarControl::RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule)
{
    registerFor<QvxPosSizeStatusBarControl>(nSlotId, pModule, QfxPointItem::StaticType());
}

long QvxPosSizeStatusBarControl::GetDefItemWidth(const StatusBar& rBar)
{
    // Two coordinates and two sizes of up to six digits.
    return rBar.GetTextWidth(rtl::OUString(u" 000000 / 000000  000000 x 000000 "));
}

void QvxPosSizeStatusBarControl::StateChanged(sal_uInt16 nSID, QfxItemState eState,
                                              const QfxPoolItem* pState)
{
    // Both an unavailable state and an item of another type end up as null here, so one branch
    // hands both to the base class.
    const auto* pPoint = isAvailable(eState, pState) ? PtrCast<QfxPointItem>(pState) : nullptr;
    if (!pPoint)
    {
        QfxStatusBarControl::StateChanged(nSID, eState, pState);
        return;
    }
    // The window is tested before the text is set, because the status bar is held by reference and
    // may already be gone.
    if (Window::IsAlive(&GetStatusBar()))
        GetStatusBar().SetItemText(
            GetId(), rtl::OUString::number(sal_Int64(pPoint->GetValue().X())) + u" / " +
                         rtl::OUString::number(sal_Int64(pPoint->GetValue().Y())));
}

void QvxZoomStatusBarControl::StateChanged(sal_uInt16, QfxItemState eState,
                                           const QfxPoolItem* pState)
{
    // The text starts empty and is written in any case, so an unavailable zoom erases the last
    // value; a value of 75 shows as 75%.
    rtl::OUString aText;
    if (isAvailable(eState, pState))
        if (const auto* pZoom = PtrCast<QfxUInt16Item>(pState))
            aText = rtl::OUString::number(pZoom->GetValue()) + u"%";
    if (Window::IsAlive(&GetStatusBar()))
        GetStatusBar().SetItemText(GetId(), aText);
}

QvxModifyControl::QvxModifyControl(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rBar)
    : QfxStatusBarControl(nSlotId, nId, rBar)
{
}

void QvxModifyControl::RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule)
{
    registerFor<QvxModifyControl>(nSlotId, pModule, QfxBoolItem::StaticType());
}

long QvxModifyControl::GetDefItemWidth(const StatusBar& rBar)
{
    return rBar.GetTextWidth(rtl::OUString(u" * "));
}

void QvxModifyControl::StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState)
{
    // An unmodified document also has a usable item: its false value clears the field below
    // instead of going to the base class.
    const auto* pFlag = isAvailable(eState, pState) ? PtrCast<QfxBoolItem>(pState) : nullptr;
    if (!pFlag)
    {
        QfxStatusBarControl::StateChanged(nSID, eState, pState);
        return;
    }
    if (Window::IsAlive(&GetStatusBar()))
        GetStatusBar().SetItemText(GetId(),
                                   pFlag->GetValue() ? rtl::OUString(u"*") : rtl::OUString());
}

QvxUndoRedoControl::QvxUndoRedoControl(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rBar)
    : QfxStatusBarControl(nSlotId, nId, rBar)
{
}

void QvxUndoRedoControl::RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule)
{
    registerFor<QvxUndoRedoControl>(nSlotId, pModule, QfxStringItem::StaticType());
}
