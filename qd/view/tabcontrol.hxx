#pragma once

// The page tab bar of a draw view shell: one tab per page (or master page in master mode) of
// the shell's kind, whose clicks switch, insert and set up pages and whose in-place renaming
// renames them. The shell fills the tabs and keeps the current one.

#include <guikit/tabbar.hxx>

class MouseEvent;

namespace qd
{
class DrawViewShell;

class TabControl : public TabBar
{
public:
    TabControl(DrawViewShell& rViewShell, ::Window* pParent);
    ~TabControl() override;

    void SendPageActivatedEvent();
    void SendPageDeactivatedEvent();

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void Select() override;
    void DoubleClick() override;
    void ActivatePage() override;
    long DeactivatePage() override;
    long StartRenaming() override;
    long AllowRenaming() override;
    void EndRenaming() override;

private:
    void dispatch(sal_uInt16 nSlot, bool bAsync);

    DrawViewShell& mrViewShell;
};
} // namespace qd
