// Splitters: bars the user drags to divide two areas.
#ifndef GUIKIT_SPLIT_HXX
#define GUIKIT_SPLIT_HXX

#include <guikit/window.hxx>

// A bar the user drags to divide two areas: a WB_HORZ splitter moves along x (it splits
// left from right), a WB_VERT one along y. The position is kept inside the drag rectangle.
class Splitter : public Window
{
public:
    explicit Splitter(Window* pParent, WinBits nStyle = WB_HORZ);

    bool IsHorizontal() const { return (GetStyle() & WB_VERT) == 0; }
    void SetDragRectPixel(const Rectangle& rDragRect) { maDragRect = rDragRect; }
    const Rectangle& GetDragRectPixel() const { return maDragRect; }
    // Sets the position (clamped to the drag rectangle) without calling the handlers.
    void SetSplitPosPixel(long nPos);
    long GetSplitPosPixel() const { return mnSplitPos; }

    void SetStartSplitHdl(const Link& rLink) { maStartSplitHdl = rLink; }
    void SetSplitHdl(const Link& rLink) { maSplitHdl = rLink; }
    void SetEndSplitHdl(const Link& rLink) { maEndSplitHdl = rLink; }
    virtual void StartSplit();
    virtual void Split();
    virtual void EndSplit();
    bool IsSplitting() const { return mbDragging; }

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::SplitPane; }

private:
    long ImplClamp(long nPos) const;
    long ImplParentPos(const MouseEvent& rMEvt) const;

    Rectangle maDragRect;
    long mnSplitPos = 0;
    long mnStartPos = 0;
    bool mbDragging = false;
    Link maStartSplitHdl;
    Link maSplitHdl;
    Link maEndSplitHdl;
};

#endif
