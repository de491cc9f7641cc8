// The form layer's shell and its control activation.
#include <shapekit/fmshell.hxx>

#include <shapekit/fmview.hxx>

#include <appframe/bindings.hxx>
#include <appframe/interface.hxx>
#include <appframe/msg.hxx>
#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

namespace
{
QfxItemTypeInfo aBoolType{nullptr, 0, nullptr};
QfxFormalArgument aDesignModeArg{&aBoolType, "DesignMode", FmFormShell::SID_FM_DESIGN_MODE};
// The two null pointers in the entry are the places for the execute and state functions.
// GetStaticInterface fills them in before the table is used by the interface.
QfxSlot aFormSlots[] = {
    {FmFormShell::SID_FM_DESIGN_MODE, 0, FmFormShell::SID_FM_DESIGN_MODE, 0, 0xFFFF, 0, nullptr,
     nullptr, &aBoolType, ".SwitchControlDesignMode", ".SwitchControlDesignMode", nullptr,
     &aFormSlots[0], &aDesignModeArg, 1, 0, "SwitchControlDesignMode"},
};
// An interface id of its own, beside the modules' and the frame's.
constexpr QfxInterfaceId FORM_SHELL_INTERFACE = 391;
} // namespace

TYPEINIT1(FmFormShell, QfxShell);

FmFormShell::FmFormShell(QfxViewShell* pParent, FmFormView* pView)
    : mpParent(pParent), mpFormView(pView)
{
    SetName(rtl::OUString(u"Form"));
}

FmFormShell::~FmFormShell() = default;

QfxInterface* FmFormShell::GetStaticInterface()
{
    // The lambda runs once, on the first call, and later calls return the same interface. It
    // completes the item type and the slot's functions first, so the interface is never built over
    // a half-filled table. The interface is not deleted, and it keeps pointing to the static
    // table.
    static QfxInterface* pIF = []
    {
        aBoolType.nType = QfxBoolItem::StaticType();
        aFormSlots[0].fnExec = &FmFormShell::ExecStub;
        aFormSlots[0].fnState = &FmFormShell::StateStub;
        return new QfxInterface("FmFormShell", 0u, FORM_SHELL_INTERFACE, nullptr, aFormSlots,
                                sal_uInt16(std::size(aFormSlots)));
    }();
    return pIF;
}

void FmFormShell::ExecStub(QfxShell* pShell, QfxRequest& rReq)
{
    // The cast is unchecked. It holds because these stubs are entered only in this class's own
    // slot table.
    auto* pSelf = static_cast<FmFormShell*>(pShell);
    FmFormView* pView = pSelf->mpFormView;
    if (!pView || rReq.GetSlot() != SID_FM_DESIGN_MODE)
    {
        rReq.Ignore();
        return;
    }
    const auto* pOn = rReq.GetArg<QfxBoolItem>(SID_FM_DESIGN_MODE);
    // A request with a value sets that mode; one without a value toggles it, so design mode that
    // is on goes off.
    pView->SetDesignMode(pOn ? pOn->GetValue() : !pView->IsDesignMode());
    // The mode has changed by now, so the states asked for again after this show the new value. A
    // shell with no parent or frame skips the step, and the request still counts as done.
    if (QfxViewFrame* pFrame = pSelf->mpParent ? pSelf->mpParent->GetViewFrame() : nullptr)
        pFrame->GetBindings().InvalidateAll(false);
    rReq.Done();
}

void FmFormShell::StateStub(QfxShell* pShell, QfxItemSet& rSet)
{
    const FmFormView* pView = static_cast<FmFormShell*>(pShell)->mpFormView;
    // Unknown means that the set has no place for this id, so there is nothing to answer.
    if (rSet.GetItemState(SID_FM_DESIGN_MODE) == QFX_ITEM_UNKNOWN)
        return;
    if (pView)
        rSet.Put(QfxBoolItem(SID_FM_DESIGN_MODE, pView->IsDesignMode()));
    else
        rSet.DisableItem(SID_FM_DESIGN_MODE);
}

sal_uInt16 FmFormShell::PrepareClose(bool, bool)
{
    // Both arguments are ignored and closing is always agreed to.
    return 1;
}

void FmFormShell::ControlActivated()
{
    maControlActivationHandler.Call(this);
}
