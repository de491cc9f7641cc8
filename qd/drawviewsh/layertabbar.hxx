// The layer tab bar of a drawing's shell: one tab per layer (tab id = the layer's index in the
// document's layer admin + 1). A click beside the tabs inserts a layer, Shift+click shows or
// hides one, a click switches the active layer, a double click modifies it, and a tab renames
// its layer in place (one undo step). The five standard layers are not renamed. Objects dragged
// onto a tab go onto its layer.
#pragma once

#include <guikit/tabbar.hxx>
#include <uitools/transfer.hxx>

class MouseEvent;

namespace qd
{
/** The warning that a layer name is taken or empty. */
inline constexpr sal_uInt16 STR_WARN_NAME_DUPLICATE = 20139;
class DrawViewShell;

/** The page bit of the tab of a layer that is not shown. */
inline constexpr sal_uInt16 TPB_SPECIAL = 0x04;

class LayerTabBar : public TabBar, public DropTargetHelper
{
public:
    LayerTabBar(DrawViewShell& rViewShell, ::Window* pParent);
    ~LayerTabBar() override;

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    /** A context menu request opens the layer tabs' menu. */
    void Command(const CommandEvent& rCEvt) override;
    void Select() override;
    void DoubleClick() override;
    void ActivatePage() override;
    long StartRenaming() override;
    long AllowRenaming() override;
    void EndRenaming() override;

    /** A drag over a tab: the draw view shell is asked with the tab's layer, and the tab is
        highlighted for switching; nothing in a read-only document. */
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override;
    /** The drop onto the tab's layer, by the draw view shell. */
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override;

    /** Whether the name is one of the five standard layers'. */
    static bool IsStandardLayerName(const rtl::OUString& rName);

private:
    void dispatch(sal_uInt16 nSlot, bool bAsync);
    /** The layer of the tab at the position; the layer admin's answer for no tab. */
    sal_uInt8 layerAt(const Point& rPos) const;

    DrawViewShell& mrViewShell;
};
} // namespace qd
