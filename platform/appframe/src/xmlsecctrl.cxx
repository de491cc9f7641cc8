// The status bar control of a document's digital signature state.
#include <appframe/xmlsecctrl.hxx>

#include <guikit/status.hxx>
#include <itemstore/items.hxx>

XmlSecStatusBarControl::XmlSecStatusBarControl(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rBar)
    : QfxStatusBarControl(nSlotId, nId, rBar)
{
}

void XmlSecStatusBarControl::RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule)
{
    RegisterStatusBarControl(
        pModule, QfxStbCtrlFactory{[](sal_uInt16 nSlot, sal_uInt16 nId,
                                      StatusBar& rBar) -> QfxStatusBarControl*
                                   { return new XmlSecStatusBarControl(nSlot, nId, rBar); },
                                   QfxUInt16Item::StaticType(), nSlotId});
}

long XmlSecStatusBarControl::GetDefItemWidth(const StatusBar& rBar)
{
    // Room for the signature symbol and a margin on each side.
    return rBar.GetTextWidth(rtl::OUString(u" XX "));
}

void XmlSecStatusBarControl::StateChanged(sal_uInt16, QfxItemState eState,
                                          const QfxPoolItem* pState)
{
    const auto* pValue = eState == QFX_ITEM_SET || eState == QFX_ITEM_DEFAULT
                             ? PtrCast<QfxUInt16Item>(pState)
                             : nullptr;
    mnState = pValue ? pValue->GetValue() : 0;
}
