// Status bar controls and their manager.

#include <appframe/bindings.hxx>
#include <appframe/stbctrl.hxx>

#include "ctrlregistry.hxx"

#include <guikit/status.hxx>
#include <itemstore/items.hxx>

#include <vector>

// Connects the items of a status bar with slots, so that a slot's state appears as item text and
// mouse commands and drawing reach the item's control. The manager creates one control per item
// id, from a registered factory or as the plain base control, and binds it to the bindings. State
// then arrives through StateChanged, events through the two static handlers. The bar may die
// before its controls or manager, so calls made outside construction and event handling first ask
// whether it is alive.
QfxStatusBarControl::QfxStatusBarControl(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rBar)
    : mnSlotId(nSlotId), mnItemId(nId), mrBar(rBar)
{
}

// Only a set string item gives text. A disabled or unset slot, or an item of another type, empties
// the field, so no outdated text stays behind.
void QfxStatusBarControl::StateChanged(sal_uInt16, QfxItemState eState, const QfxPoolItem* pState)
{
    if (!Window::IsAlive(&mrBar))
        return;
    auto* pString = eState == QFX_ITEM_SET ? PtrCast<QfxStringItem>(pState) : nullptr;
    mrBar.SetItemText(mnItemId, pString ? pString->GetValue() : rtl::OUString());
}

void QfxStatusBarControl::Command(const CommandEvent&) {}

void QfxStatusBarControl::Paint(const Rectangle&) {}

void QfxStatusBarControl::CaptureMouse()
{
    if (Window::IsAlive(&mrBar))
        mrBar.CaptureMouse();
}

void QfxStatusBarControl::ReleaseMouse()
{
    if (Window::IsAlive(&mrBar))
        mrBar.ReleaseMouse();
}

void QfxStatusBarControl::RegisterStatusBarControl(QfxModule* pModule,
                                                   const QfxStbCtrlFactory& rFact)
{
    QfxStatusBarControlRegistry().Register(pModule, rFact);
}

const QfxStbCtrlFactory* QfxStatusBarControl::FindFactory(sal_uInt16 nSlotId, TypeId nType,
                                                          const QfxModule* pModule)
{
    return QfxStatusBarControlRegistry().Find(nSlotId, nType, pModule);
}

// The caller owns the new control. A slot without a matching factory gets the base control, which
// shows strings and ignores commands and painting.
QfxStatusBarControl* QfxStatusBarControl::CreateControl(sal_uInt16 nSlotId, sal_uInt16 nId,
                                                        StatusBar& rBar, TypeId nType,
                                                        const QfxModule* pModule)
{
    if (const QfxStbCtrlFactory* pFact = FindFactory(nSlotId, nType, pModule))
        return pFact->pCtor(nSlotId, nId, rBar);
    return new QfxStatusBarControl(nSlotId, nId, rBar);
}

QfxStatusBarManager::QfxStatusBarManager(StatusBar& rBar, QfxBindings& rBindings) : mrBar(rBar)
{
    // The bindings are held in registration mode until LeaveRegistrations below, so the two calls
    // have to stay paired around the loop that binds the controls.
    rBindings.EnterRegistrations();
    for (sal_uInt16 i = 0; i < rBar.GetItemCount(); ++i)
    {
        sal_uInt16 nId = rBar.GetItemId(i);
        // The item id doubles as the slot id, so a bar's items have to be numbered by the slots
        // they show.
        std::unique_ptr<QfxStatusBarControl> pCtrl(
            QfxStatusBarControl::CreateControl(nId, nId, rBar));
        pCtrl->Bind(nId, &rBindings);
        maControls.emplace(nId, std::move(pCtrl));
    }
    rBar.SetCommandHdl(Link(this, &QfxStatusBarManager::CommandHdl));
    rBar.SetUserDrawHdl(Link(this, &QfxStatusBarManager::UserDrawHdl));
    rBindings.LeaveRegistrations();
}

QfxStatusBarManager::~QfxStatusBarManager()
{
    if (!Window::IsAlive(&mrBar))
        return;
    // Both handlers carry this manager's address, so they are taken off before the controls are
    // destroyed; a later event would otherwise reach a dead manager. A bar that is already gone
    // needs no such step.
    mrBar.SetCommandHdl(Link());
    mrBar.SetUserDrawHdl(Link());
}

// pThis is the manager given to the Link in the constructor. The mouse position picks the item,
// and 0 is returned if no control belongs to it, 1 once a control has received the command.
long QfxStatusBarManager::CommandHdl(void* pThis, void* pEvent)
{
    auto* pManager = static_cast<QfxStatusBarManager*>(pThis);
    const auto& rCEvt = *static_cast<const CommandEvent*>(pEvent);
    QfxStatusBarControl* pCtrl =
        pManager->GetControl(pManager->mrBar.GetItemId(rCEvt.GetMousePosPixel()));
    if (!pCtrl)
        return 0;
    pCtrl->Command(rCEvt);
    return 1;
}

long QfxStatusBarManager::UserDrawHdl(void* pThis, void* pEvent)
{
    auto* pManager = static_cast<QfxStatusBarManager*>(pThis);
    const auto& rEvent = *static_cast<const StatusBarDrawEvent*>(pEvent);
    if (QfxStatusBarControl* pCtrl = pManager->GetControl(rEvent.nItemId))
        pCtrl->Paint(rEvent.aRect);
    return 0;
}

QfxStatusBarControl* QfxStatusBarManager::GetControl(sal_uInt16 nItemId) const
{
    auto it = maControls.find(nItemId);
    return it == maControls.end() ? nullptr : it->second.get();
}
