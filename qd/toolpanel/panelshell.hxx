// The command shell of a control of the task pane: the shell manager puts it on the
// dispatcher's stack while the control is in use, and its commands go to the control's
// Execute and GetState. The control gives the interface (GetStaticInterface).
#pragma once

#include <slots/slottable.hxx>

#include <appframe/shell.hxx>

class QfxItemSet;
class QfxRequest;

namespace qd::toolpanel
{
template <class Control> class PanelShell : public QfxShell
{
public:
    explicit PanelShell(Control& rControl) : mrControl(rControl) {}
    const QfxInterface* GetInterface() const override { return Control::GetStaticInterface(); }
    Control& GetControl() const { return mrControl; }

    /** The exec and state members the control binds to its interface's handler names. */
    static void Execute(QfxShell& rShell, QfxRequest& rReq)
    {
        if (auto* pShell = dynamic_cast<PanelShell*>(&rShell))
            pShell->mrControl.Execute(rReq);
    }
    static void GetState(QfxShell& rShell, QfxItemSet& rSet)
    {
        if (auto* pShell = dynamic_cast<PanelShell*>(&rShell))
            pShell->mrControl.GetState(rSet);
        else
            slots::DisableAll(rSet);
    }

private:
    Control& mrControl;
};
} // namespace qd::toolpanel
