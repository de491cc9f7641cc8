// The draw view shell's rulers.

#include <drawviewsh/ruler.hxx>

#include <drawviewsh/drawviewshell.hxx>
#include <view/view.hxx>

#include <appframe/bindings.hxx>
#include <guikit/event.hxx>
#include <itemstore/items.hxx>

namespace qd
{
RulerCtrlItem::RulerCtrlItem(sal_uInt16 nId, Ruler& rRuler, QfxBindings& rBindings)
    : QfxControllerItem(nId, rBindings), mrRuler(rRuler)
{
}

void RulerCtrlItem::StateChanged(sal_uInt16 nSID, QfxItemState, const QfxPoolItem* pState)
{
    if (nSID != SID_RULER_NULL_OFFSET)
        return;
    // A state without an item, or with an item of another class, gives null here, and the zero
    // point then stays where it was.
    const auto* pItem = dynamic_cast<const QfxPointItem*>(pState);
    if (!pItem)
        return;
    // Each ruler takes only its own axis: for a point of (500, 300) the horizontal ruler's zero
    // point goes to 500 and the vertical one's to 300.
    mrRuler.SetNullOffsetLogic(mrRuler.IsHorizontal() ? pItem->GetValue().X()
                                                      : pItem->GetValue().Y());
}

Ruler::Ruler(DrawViewShell& rViewShell, ::Window* pParent, ::Window* pWin, sal_uInt16 nRulerFlags,
             QfxBindings& rBindings, WinBits nWinStyle)
    : QvxRuler(pParent, pWin, nRulerFlags, rBindings, nWinStyle), mpQdWin(pWin),
      mrViewShell(rViewShell)
{
    // The item registers with the bindings as it is made, so its creation is enclosed in a
    // registration bracket; every enter needs its matching leave.
    rBindings.EnterRegistrations();
    mpCtrlItem = std::make_unique<RulerCtrlItem>(SID_RULER_NULL_OFFSET, *this, rBindings);
    rBindings.LeaveRegistrations();
    SetHelpId(std::to_string(IsHorizontal() ? HID_RULER_HORIZONTAL : HID_RULER_VERTICAL));
}

Ruler::~Ruler()
{
    // The bindings are fetched while the item still exists, because the bracket is closed after
    // the item is gone. The item refers to this ruler and so has to go before the ruler does.
    QfxBindings& rBindings = mpCtrlItem->GetBindings();
    rBindings.EnterRegistrations();
    mpCtrlItem.reset();
    rBindings.LeaveRegistrations();
}

bool Ruler::isTextEdit() const
{
    const View* pView = mrViewShell.GetView();
    return pView && pView->IsTextEdit();
}

void Ruler::MouseMove(const MouseEvent& rMEvt)
{
    QvxRuler::MouseMove(rMEvt);
}

void Ruler::MouseButtonDown(const MouseEvent& rMEvt)
{
    const RulerType eType = GetType(rMEvt.GetPosPixel());
    if (!isTextEdit() && rMEvt.IsLeft() && rMEvt.GetClicks() == 1 &&
        (eType == RULER_TYPE_DONTKNOW || eType == RULER_TYPE_OUTSIDE))
    {
        mrViewShell.BeginSnapLineDrag(*this, rMEvt);
        return;
    }
    QvxRuler::MouseButtonDown(rMEvt);
}

void Ruler::MouseButtonUp(const MouseEvent& rMEvt)
{
    // The toolkit ruler ends a drag of its margins at the release.
    if (IsDragging())
        QvxRuler::MouseButtonUp(rMEvt);
    else
        ::Window::MouseButtonUp(rMEvt);
}

void Ruler::Command(const CommandEvent& rCEvt)
{
    // Only a context menu request outside text editing reaches the base ruler; every other command
    // ends here.
    if (rCEvt.GetCommand() == COMMAND_CONTEXTMENU && !isTextEdit())
        QvxRuler::Command(rCEvt);
}

void Ruler::ExtraDown()
{
    if (!isTextEdit())
        QvxRuler::ExtraDown();
}
} // namespace qd
