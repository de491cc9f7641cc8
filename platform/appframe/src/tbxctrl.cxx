// Tool box controls and their manager.

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/layoutmanager.hxx>
#include <appframe/tbxctrl.hxx>
#include <appframe/viewfrm.hxx>

#include "ctrlregistry.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <guikit/toolbox.hxx>
#include <itemstore/items.hxx>

#include <vector>

namespace
{
// Held once for the whole process. SetBigImages only stores the value, so a tool box that already
// exists learns nothing of a change.
bool g_bBigImages = false;
} // namespace

namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace orv = com::tav::quor::orv;

// The control keeps a reference to the box and does not own it. It starts unbound: the manager
// calls Bind afterwards, and until then Select does nothing and GetViewFrame gives null.
QfxToolBoxControl::QfxToolBoxControl(sal_uInt16 nSlotId, sal_uInt16 nId, ToolBox& rBox)
    : mnSlotId(nSlotId), mnItemId(nId), mrBox(rBox)
{
}

QfxToolBoxControl::~QfxToolBoxControl() = default;

// Turns a slot's state into the look of its button. A QfxBoolItem that is true gives an enabled,
// checked button; QFX_ITEM_DONTCARE gives an enabled button in the undecided state, whatever
// pState holds.
void QfxToolBoxControl::StateChanged(sal_uInt16, QfxItemState eState, const QfxPoolItem* pState)
{
    // The reference does not keep the box alive, so a state that arrives after the box is gone is
    // dropped.
    if (!Window::IsAlive(&mrBox))
        return;
    mrBox.EnableItem(mnItemId, eState != QFX_ITEM_DISABLED);
    // Stays the result for a null pState, an item of another type and a false value alike.
    TriState eCheck = STATE_NOCHECK;
    if (eState == QFX_ITEM_DONTCARE)
        eCheck = STATE_DONTKNOW;
    else if (auto* pBool = PtrCast<QfxBoolItem>(pState); pBool && pBool->GetValue())
        eCheck = STATE_CHECK;
    mrBox.SetItemState(mnItemId, eCheck);
}

// Runs the control's own slot through the dispatcher. A click is dropped silently while the
// control is unbound or its bindings have no dispatcher.
void QfxToolBoxControl::Select(sal_uInt16 nModifier)
{
    if (!IsBound() || !GetBindings().GetDispatcher())
        return;
    GetBindings().GetDispatcher()->Execute(mnSlotId, QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD,
                                           {}, nModifier);
}

// Null tells the manager's constructor to leave the plain button in place instead of calling
// SetItemWindow.
Window* QfxToolBoxControl::CreateItemWindow(Window*)
{
    return nullptr;
}

// With 0 the manager's DropdownHdl does not go on to CreatePopupWindow, so a plain control ignores
// the drop-down click.
sal_uInt16 QfxToolBoxControl::GetPopupWindowType() const
{
    return 0;
}

Window* QfxToolBoxControl::CreatePopupWindow()
{
    return nullptr;
}

// Goes from the bindings to the dispatcher to its frame. Callers must expect null, as
// createAndPositionSubToolBar does.
QfxViewFrame* QfxToolBoxControl::GetViewFrame() const
{
    return IsBound() && GetBindings().GetDispatcher() ? GetBindings().GetDispatcher()->GetFrame()
                                                      : nullptr;
}

// Walks from the view frame to the frame's property set to its layout manager, and gives up
// without a message at the first link that is absent.
void QfxToolBoxControl::createAndPositionSubToolBar(const rtl::OUString& rSubToolBarResName)
{
    QfxViewFrame* pFrame = GetViewFrame();
    if (!pFrame)
        return;
    const orv::Reference<beans::XPropertySet> xFrameProperties(
        pFrame->GetFrame().GetFrameInterface(), orv::QUERY);
    if (!xFrameProperties.is())
        return;
    orv::Reference<frame::XLayoutManager> xLayouter;
    // The extraction fails when the property holds another type, and is() catches a reference that
    // is empty, so xLayouter can be used below.
    if (!(xFrameProperties->getPropertyValue(u"LayoutManager") >>= xLayouter) || !xLayouter.is())
        return;
    // The frame's own layout manager docks its bars only: the sub tool bar drops down below
    // the button as a menu of its items instead.
    if (auto* pOwn = dynamic_cast<qfx::LayoutManager*>(xLayouter.get()))
    {
        ToolBox& rBox = GetToolBox();
        pOwn->ExecuteSubToolBar(rSubToolBarResName, &rBox, rBox.GetItemRect(GetId()));
        return;
    }
    // Another layout manager is given only the resource name, without the button's rectangle.
    xLayouter->requestElement(rSubToolBarResName);
}

bool QfxToolBoxControl::IsBigImages()
{
    return g_bBigImages;
}

void QfxToolBoxControl::SetBigImages(bool bBig)
{
    g_bBigImages = bBig;
}

// The error is read straight after Execute, before another command can replace it, so the result
// belongs to this command.
bool QfxToolBoxControl::Dispatch(QfxDispatcher& rDispatcher, const rtl::OUString& rCommand,
                                 const QfxItemSet* pArgs)
{
    rDispatcher.Execute(rCommand, QFX_CALLMODE_SYNCHRON, pArgs);
    return rDispatcher.GetLastError() == QfxDispatchError::None;
}

// What is registered here is what FindFactory looks up, and through it CreateControl.
void QfxToolBoxControl::RegisterToolBoxControl(QfxModule* pModule, const QfxTbxCtrlFactory& rFact)
{
    QfxToolBoxControlRegistry().Register(pModule, rFact);
}

const QfxTbxCtrlFactory* QfxToolBoxControl::FindFactory(sal_uInt16 nSlotId, TypeId nType,
                                                        const QfxModule* pModule)
{
    return QfxToolBoxControlRegistry().Find(nSlotId, nType, pModule);
}

// Makes the registered control for the slot, or a plain QfxToolBoxControl when no factory fits, so
// a button without a special control still works. The caller owns the result; the manager puts it
// into a unique_ptr at once.
QfxToolBoxControl* QfxToolBoxControl::CreateControl(sal_uInt16 nSlotId, sal_uInt16 nId,
                                                    ToolBox& rBox, const QfxSlot* pSlot,
                                                    const QfxModule* pModule)
{
    // Without a slot, or with a slot that has no type, the factory is looked up with a null type.
    const TypeId aType = pSlot && pSlot->pType ? pSlot->pType->nType : nullptr;
    if (const QfxTbxCtrlFactory* pFact = FindFactory(nSlotId, aType, pModule))
        return pFact->pCtor(nSlotId, nId, rBox);
    return new QfxToolBoxControl(nSlotId, nId, rBox);
}

// ---- QfxToolBoxManager ----------------------------------------------------------------------

QfxToolBoxManager::QfxToolBoxManager(ToolBox& rBox, QfxBindings& rBindings)
    : mrBox(rBox), mrBindings(rBindings)
{
    // Opens the bracket that LeaveRegistrations closes at the end. The loop has no early return,
    // so the two calls stay paired.
    mrBindings.EnterRegistrations();
    for (sal_uInt16 i = 0; i < rBox.GetItemCount(); ++i)
    {
        // Separators and other items that are no buttons have no command to bind.
        if (rBox.GetItemType(i) != TOOLBOXITEM_BUTTON)
            continue;
        // The item id serves as the slot id too, which is why it is passed twice to CreateControl.
        sal_uInt16 nId = rBox.GetItemId(i);
        QfxShell* pShell = nullptr;
        const QfxSlot* pSlot = nullptr;
        if (QfxDispatcher* pDisp = rBindings.GetDispatcher())
            pDisp->GetShellAndSlot(nId, &pShell, &pSlot);
        std::unique_ptr<QfxToolBoxControl> pCtrl(
            QfxToolBoxControl::CreateControl(nId, nId, rBox, pSlot));
        // Bound before CreateItemWindow, so a control that builds its own window can already reach
        // its bindings there.
        pCtrl->Bind(nId, &rBindings);
        if (Window* pWin = pCtrl->CreateItemWindow(&rBox))
            rBox.SetItemWindow(nId, pWin);
        maControls.emplace(nId, std::move(pCtrl));
    }
    // The box now holds a bare pointer to this manager, which the destructor takes back.
    rBox.SetSelectHdl(Link(this, &QfxToolBoxManager::SelectHdl));
    rBox.SetDropdownClickHdl(Link(this, &QfxToolBoxManager::DropdownHdl));
    mrBindings.LeaveRegistrations();
}

// Clears both handlers so that a box outliving its manager cannot call into it. When the box went
// first there is nothing to clear.
QfxToolBoxManager::~QfxToolBoxManager()
{
    if (!Window::IsAlive(&mrBox))
        return;
    mrBox.SetSelectHdl(Link());
    mrBox.SetDropdownClickHdl(Link());
}

// Null for an id without a control, such as that of a separator; both handlers test for it.
QfxToolBoxControl* QfxToolBoxManager::GetControl(sal_uInt16 nItemId) const
{
    auto it = maControls.find(nItemId);
    return it == maControls.end() ? nullptr : it->second.get();
}

// A static handler: the link passes the manager as pThis and the box as pBox, and the box's
// current item id tells which button was meant. No modifier reaches Select from here.
long QfxToolBoxManager::SelectHdl(void* pThis, void* pBox)
{
    auto* pManager = static_cast<QfxToolBoxManager*>(pThis);
    if (QfxToolBoxControl* pCtrl =
            pManager->GetControl(static_cast<ToolBox*>(pBox)->GetCurItemId()))
        pCtrl->Select(0);
    return 0;
}

// Finds the control as SelectHdl does, but acts only for one that reports a popup type other than
// 0.
long QfxToolBoxManager::DropdownHdl(void* pThis, void* pBox)
{
    auto* pManager = static_cast<QfxToolBoxManager*>(pThis);
    QfxToolBoxControl* pCtrl = pManager->GetControl(static_cast<ToolBox*>(pBox)->GetCurItemId());
    if (pCtrl && pCtrl->GetPopupWindowType() != 0)
        pCtrl->CreatePopupWindow();
    return 0;
}
