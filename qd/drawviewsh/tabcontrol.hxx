// The page tab bar of a draw view shell: one tab per page (or master page in master mode) of
// the shell's kind, whose clicks switch, insert and set up pages, whose in-place renaming
// renames them, and whose tabs are dragged to move or copy slides; other data dropped on a tab
// goes onto that tab's page. The shell fills the tabs and keeps the current one.
#pragma once

#include <guikit/tabbar.hxx>
#include <uitools/transfer.hxx>

class MouseEvent;

namespace qd
{
class DrawViewShell;

class TabControl : public TabBar, public DropTargetHelper
{
public:
    TabControl(DrawViewShell& rViewShell, ::Window* pParent);
    ~TabControl() override;

    void SendPageActivatedEvent();
    void SendPageDeactivatedEvent();

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    /** A context menu request opens the page tabs' menu. */
    void Command(const CommandEvent& rCEvt) override;
    void Select() override;
    void DoubleClick() override;
    void ActivatePage() override;
    long DeactivatePage() override;
    long StartRenaming() override;
    long AllowRenaming() override;
    void EndRenaming() override;

    /** A drag of the current tab's slide starts (as the drag gesture over a tab starts it). */
    void StartDrag(sal_Int8 nAction, const Point& rPosPixel);
    bool IsInternalMove() const { return mbInternalMove; }
    /** Own tabs are moved or copied where the drop position shows (not in master mode, not in
        a read-only document); other data is offered to the page of the tab under the mouse. */
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override;
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override;

private:
    class TabControlTransferable;
    bool isReadOnly() const;
    /** The model's number of the slide whose tab lies under the point; 0xFFFF for none (and
        for masters, which take no drops). */
    sal_uInt16 pageNumberAt(const Point& rPosPixel) const;
    sal_Int8 executeInternalMove(const ExecuteDropEvent& rEvt);

    void dispatch(sal_uInt16 nSlot, bool bAsync);

    DrawViewShell& mrViewShell;
    bool mbInternalMove = false;
};
} // namespace qd
