// The scrolling host of a pane laid out for a minimum size: it gives its one child the room it
// has and scroll bars for what the child lacks.
#pragma once

#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <guikit/ctrl.hxx>

#include <memory>

class ScrollBar;
class ScrollBarBox;

namespace qd
{
class DialogListBox : public Control
{
public:
    /** Bit 28 of the style allows a horizontal scroll bar. */
    static constexpr WinBits WB_AUTOHSCROLL_CHILD = 0x10000000;

    DialogListBox(::Window* pParent, WinBits nStyle);
    ~DialogListBox() override;

    /** Takes the child (the previous one is deleted) with the size it needs. */
    void SetChildWindow(std::unique_ptr<Control> pChild, const Size& rMinSize);
    Control* GetChildWindow() const { return mpChild.get(); }

    void Resize() override;
    void GetFocus() override;
    void StateChanged(StateChangedType nType) override;
    long Notify(NotifyEvent& rNEvt) override;
    /** Keys go to the child. */
    ::Window* GetPreferredKeyInputWindow() override;

    bool IsVScrollShown() const { return mbVScroll; }
    bool IsHScrollShown() const { return mbHScroll; }
    ScrollBar& GetVScrollBar() const { return *mpVScrollBar; }

private:
    void CheckScrollBars();
    void ResizeControls();
    void ResizeChild();
    void InitScrollBars();
    DECL_LINK(ScrollBarHdl, void*);

    // the scroll bars and the box are child windows, deleted by the window tree before the child
    ScrollBar* mpHScrollBar;
    ScrollBar* mpVScrollBar;
    ScrollBarBox* mpScrollBarBox;
    std::unique_ptr<Control> mpChild;
    bool mbVScroll = false;
    bool mbHScroll = false;
    bool mbAutoHScroll;
    Size maMinSize;
    Size maInnerSize;
};
} // namespace qd
