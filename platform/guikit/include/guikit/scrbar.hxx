// Scroll bars and the box between two of them.
#ifndef GUIKIT_SCRBAR_HXX
#define GUIKIT_SCRBAR_HXX

#include <guikit/ctrl.hxx>

enum ScrollType
{
    SCROLL_DONTKNOW,
    SCROLL_LINEUP,
    SCROLL_LINEDOWN,
    SCROLL_PAGEUP,
    SCROLL_PAGEDOWN,
    SCROLL_DRAG,
    SCROLL_SET
};

// A scroll bar, horizontal with WB_HORZ, vertical with WB_VERT. The thumb runs from the
// range's minimum to its maximum less the visible size. The arrows scroll by the line size,
// the areas beside the thumb by the page size; every move calls Scroll, then EndScroll.
class ScrollBar : public Control
{
public:
    explicit ScrollBar(Window* pParent, WinBits nStyle = WB_VERT);

    void SetRange(const Range& rRange);
    Range GetRange() const { return Range(mnMin, mnMax); }
    void SetRangeMin(long nNewRange) { SetRange(Range(nNewRange, mnMax)); }
    void SetRangeMax(long nNewRange) { SetRange(Range(mnMin, nNewRange)); }
    long GetRangeMin() const { return mnMin; }
    long GetRangeMax() const { return mnMax; }
    void SetThumbPos(long nThumbPos);
    long GetThumbPos() const { return mnThumbPos; }
    void SetLineSize(long nSize) { mnLineSize = nSize; }
    long GetLineSize() const { return mnLineSize; }
    void SetPageSize(long nSize) { mnPageSize = nSize; }
    long GetPageSize() const { return mnPageSize; }
    void SetVisibleSize(long nNewSize);
    long GetVisibleSize() const { return mnVisibleSize; }
    void SetDragEnabled(bool b) { mbDrag = b; }
    bool IsHorizontal() const { return (GetStyle() & WB_HORZ) != 0; }

    // Moves the thumb to nNewPos (clamped) as the user would: returns the distance moved.
    long DoScroll(long nNewPos);
    long DoScrollAction(ScrollType eScrollType);
    ScrollType GetType() const { return meScrollType; }
    long GetDelta() const { return mnDelta; }

    void SetScrollHdl(const Link& rLink) { maScrollHdl = rLink; }
    void SetEndScrollHdl(const Link& rLink) { maEndScrollHdl = rLink; }
    virtual void Scroll();
    virtual void EndScroll();

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;
    // The bar's thickness across, and as long as two arrows along.
    Size GetOptimalSize(long nMaxWidth = 0) const override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::ScrollBar; }
    void FillAccessibleStates(sal_uInt64& rStates) const override;

private:
    long ImplClamp(long nPos) const;
    long ImplArrowSize() const;
    Rectangle ImplThumbRect() const;

    long mnMin = 0;
    long mnMax = 100;
    long mnThumbPos = 0;
    long mnVisibleSize = 0;
    long mnLineSize = 1;
    long mnPageSize = 1;
    long mnDelta = 0;
    bool mbDrag = true;
    ScrollType meScrollType = SCROLL_DONTKNOW;
    Link maScrollHdl;
    Link maEndScrollHdl;
};

// The square where a horizontal and a vertical scroll bar meet.
class ScrollBarBox : public Window
{
public:
    explicit ScrollBarBox(Window* pParent, WinBits nStyle = 0);
};

#endif
