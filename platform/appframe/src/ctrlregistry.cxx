// The control factories of the modules, the menu controls and the template item.

#include <appframe/interface.hxx>
#include <appframe/mnuctrl.hxx>
#include <appframe/msg.hxx>
#include <appframe/stbctrl.hxx>
#include <appframe/tbxctrl.hxx>
#include <appframe/tplitem.hxx>

#include <guikit/menu.hxx>
#include <itemstore/items.hxx>

#include "ctrlregistry.hxx"

QfxControlRegistry<QfxTbxCtrlFactory>& QfxToolBoxControlRegistry()
{
    static QfxControlRegistry<QfxTbxCtrlFactory> aRegistry;
    return aRegistry;
}

QfxControlRegistry<QfxStbCtrlFactory>& QfxStatusBarControlRegistry()
{
    static QfxControlRegistry<QfxStbCtrlFactory> aRegistry;
    return aRegistry;
}

QfxControlRegistry<QfxMenuCtrlFactory>& QfxMenuControlRegistry()
{
    static QfxControlRegistry<QfxMenuCtrlFactory> aRegistry;
    return aRegistry;
}

void QfxForgetModuleRegistrations(const QfxModule* pModule)
{
    QfxToolBoxControlRegistry().Forget(pModule);
    QfxStatusBarControlRegistry().Forget(pModule);
    QfxMenuControlRegistry().Forget(pModule);
    QfxForgetModuleChildWindows(pModule);
    QfxInterface::ForgetModule(pModule);
}

QfxMenuControl::QfxMenuControl(sal_uInt16 nSlotId, Menu& rMenu) : mnSlotId(nSlotId), mrMenu(rMenu)
{
}

void QfxMenuControl::StateChanged(sal_uInt16, QfxItemState eState, const QfxPoolItem* pState)
{
    mrMenu.EnableItem(mnSlotId, eState != QFX_ITEM_DISABLED);
    const auto* pBool = eState == QFX_ITEM_SET ? PtrCast<QfxBoolItem>(pState) : nullptr;
    mrMenu.CheckItem(mnSlotId, pBool && pBool->GetValue());
}

void QfxMenuControl::RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule)
{
    RegisterMenuControl(pModule,
                        QfxMenuCtrlFactory{[](sal_uInt16 nSlot, Menu& rMenu) -> QfxMenuControl*
                                           { return new QfxMenuControl(nSlot, rMenu); },
                                           QfxVoidItem::StaticType(), nSlotId});
}

void QfxMenuControl::RegisterMenuControl(QfxModule* pModule, const QfxMenuCtrlFactory& rFact)
{
    QfxMenuControlRegistry().Register(pModule, rFact);
}

const QfxMenuCtrlFactory* QfxMenuControl::FindFactory(sal_uInt16 nSlotId, TypeId nType,
                                                      const QfxModule* pModule)
{
    return QfxMenuControlRegistry().Find(nSlotId, nType, pModule);
}

QfxMenuControl* QfxMenuControl::CreateControl(sal_uInt16 nSlotId, Menu& rMenu, const QfxSlot* pSlot,
                                              const QfxModule* pModule)
{
    const TypeId aType = pSlot && pSlot->pType ? pSlot->pType->nType : nullptr;
    if (const QfxMenuCtrlFactory* pFact = FindFactory(nSlotId, aType, pModule))
        return pFact->pCtor(nSlotId, rMenu);
    return new QfxMenuControl(nSlotId, rMenu);
}

TYPEINIT1(QfxTemplateItem, QfxPoolItem);

bool QfxTemplateItem::operator==(const QfxPoolItem& rItem) const
{
    if (!QfxPoolItem::operator==(rItem))
        return false;
    const auto& r = static_cast<const QfxTemplateItem&>(rItem);
    return r.maStyle == maStyle && r.mnFamily == mnFamily;
}

QfxPoolItem* QfxTemplateItem::Clone(QfxItemPool*) const
{
    return new QfxTemplateItem(*this);
}
