// Scrollable windows: a content area with the scroll bars it needs.
#ifndef GUIKIT_SCRWND_HXX
#define GUIKIT_SCRWND_HXX

#include <guikit/scrbar.hxx>

// Scroll flags of a scrollable window.
#define SCROLLABLE_HSCROLL ((sal_uInt16)0x0001)
#define SCROLLABLE_VSCROLL ((sal_uInt16)0x0002)
#define SCROLLABLE_AUTOHIDE ((sal_uInt16)0x0004)

// A window that shows part of a larger area (its total size, in logic units) and scrolls it
// with scroll bars of its own along the right and bottom edges. The scroll position is kept in
// pixels and applied as the origin of the map mode, so what is drawn at a logic position moves
// as the user scrolls. The wheel scrolls; bars that are not needed hide with SCROLLABLE_AUTOHIDE.
class ScrollableWindow : public Window
{
public:
    ScrollableWindow(Window* pParent, WinBits nStyle = 0,
                     sal_uInt16 nFlags = SCROLLABLE_HSCROLL | SCROLLABLE_VSCROLL);
    ~ScrollableWindow() override;

    // The map mode with the scroll position applied to its origin.
    void SetMapMode(const MapMode& rNewMapMode);
    const MapMode& GetUnscrolledMapMode() const { return maMapMode; }

    void SetTotalSize(const Size& rNewSize);
    const Size& GetTotalSize() const { return maTotalSize; }
    // The part of the total area shown, in logic units.
    Rectangle GetVisibleArea() const;
    // The pixel size left for the content beside the bars.
    Size GetContentSizePixel() const;
    // Scrolls by pixels (clamped to the total area).
    void ScrollContent(long nDeltaX, long nDeltaY);
    // Scrolls so that the logic rectangle is shown (as much of it as fits, its top left first).
    void MakeVisible(const Rectangle& rTarget);
    Point GetScrollOffsetPixel() const { return Point(mnOffsetX, mnOffsetY); }
    ScrollBar& GetHScroll() { return *mpHScroll; }
    ScrollBar& GetVScroll() { return *mpVScroll; }

    void Resize() override;
    void Command(const CommandEvent& rCEvt) override;

private:
    void ImplLayout();
    void ImplApply();
    static long ScrollHdl(void* pThis, void* pBar);

    MapMode maMapMode;
    Size maTotalSize;
    long mnOffsetX = 0;
    long mnOffsetY = 0;
    sal_uInt16 mnFlags;
    ScrollBar* mpHScroll;
    ScrollBar* mpVScroll;
    bool mbInLayout = false;
};

#endif
