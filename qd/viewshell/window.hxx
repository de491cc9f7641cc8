// The content window of a view shell: the toolkit window in which the document is drawn. It
// keeps the geometry of the view (the logical area that may be scrolled over, the visible
// part's position in it, the zoom and its limits) and hands its input to its view shell.
#pragma once

#include <guikit/timer.hxx>
#include <guikit/window.hxx>
#include <uitools/transfer.hxx>

#include <memory>

namespace qd
{
class ViewShell;

class Window : public ::Window, public DropTargetHelper
{
public:
    /** Drops go to the view shell (page 0xFFFF, layer 255); none without one or while the
        document is read-only. A drag near the edges scrolls unless the shell is an outline. */
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override;
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override;

    explicit Window(::Window* pParent);
    Window(::Window* pParent, WinBits nStyle);
    ~Window() override;

    /** Moves the window from the old shell's window updater to the new one's. */
    void SetViewShell(ViewShell* pViewShell);
    ViewShell* GetViewShell() const { return mpViewShell; }

    /** Percent: the map mode's X scale times 100 (0 for a zero denominator). */
    long GetZoom() const;
    sal_uInt16 GetMinZoom() const { return mnMinZoom; }
    sal_uInt16 GetMaxZoom() const { return mnMaxZoom; }
    void SetMinZoom(long nMin) { mnMinZoom = sal_uInt16(nMin); }
    void SetMaxZoom(long nMax) { mnMaxZoom = sal_uInt16(nMax); }
    const Point& GetWinPos() const { return maWinPos; }
    void SetWinPos(const Point& rPos) { maWinPos = rPos; }
    const Point& GetViewOrigin() const { return maViewOrigin; }
    void SetViewOrigin(const Point& rOrigin) { maViewOrigin = rOrigin; }
    const Size& GetViewSize() const { return maViewSize; }
    /** Also recomputes the automatic minimum zoom. */
    void SetViewSize(const Size& rSize);
    void SetCenterAllowed(bool bIsAllowed) { mbCenterAllowed = bIsAllowed; }
    bool IsCenterAllowed() const { return mbCenterAllowed; }
    void SetMinZoomAutomatic(bool bAuto) { mbMinZoomAutoCalc = bAuto; }
    void SetUseDropScroll(bool bUse) { mbUseDropScroll = bUse; }

    double GetVisibleLeftFraction() const;
    double GetVisibleTopFraction() const;
    double GetVisibleWidthFraction() const;
    double GetVisibleHeightFraction() const;
    double GetLineStepWidth() const { return 0.05 * GetVisibleWidthFraction(); }
    double GetLineStepHeight() const { return 0.05 * GetVisibleHeightFraction(); }
    double GetPageStepWidth() const { return 0.5 * GetVisibleWidthFraction(); }
    double GetPageStepHeight() const { return 0.5 * GetVisibleHeightFraction(); }

    /** Each clamps to the minimum zoom and 3000 percent and returns the zoom applied. */
    long ApplyZoom(long nZoom);
    long ZoomAroundCenter(long nZoom);
    /** An empty rectangle means 100 percent. */
    long ZoomToRect(const Rectangle& rZoomRect);
    long ComputeZoomForRect(const Rectangle& rZoomRect) const;
    void ComputeMinZoom();

    void KeepOriginInView(bool bInvalidate);
    void ApplyMapOrigin();
    /** A negative fraction leaves its axis alone. */
    void ScrollToFraction(double fX, double fY);
    /** Takes the view area, zoom limits and zoom of another window, which it then shares. */
    void CopyViewArea(const Window& rOther);

    /** The window that covers this one and takes its input while it is visible; owned. */
    void SetOverlayWindow(std::unique_ptr<::Window> pWindow);
    ::Window* GetOverlayWindow() const { return mpOverlay.get(); }

    /** One drag-over event at a pixel position: near an edge the view scrolls one line from
        the 22nd such event on. */
    void ScrollAtDropEdge(const Point& rPixelPos);
    sal_Int32 GetDropScrollTicks() const { return mnTicks; }

    /** Resets the drop scroll count before the toolkit's focus handling. */
    void GrabFocus();

    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void PrePaint() override;
    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    void LoseFocus() override;
    void RequestHelp(const HelpEvent& rHEvt) override;
    void Command(const CommandEvent& rCEvt) override;
    void DataChanged(const DataChangedEvent& rDCEvt) override;
    long Notify(NotifyEvent& rNEvt) override;

    static constexpr sal_uInt16 MAX_ZOOM = 3000;
    static constexpr sal_uInt16 DEFAULT_MIN_ZOOM = 5;
    static constexpr sal_uInt32 CONTENT_WINDOW_ID = 59787;

private:
    void init();
    bool overlayTakesInput() const;
    void invalidateSlot(sal_uInt16 nSlot);
    bool isDrawViewShell() const;
    sal_uInt64 zoomFactorFor(const Rectangle& rZoomRect) const;

    // The pointer resting on the view asks its function for help (a link's address, what a
    // click does); moving on takes the help away.
    DECL_LINK(RestHdl, void*);
    Timer maRestTimer;
    Point maRestPos;
    bool mbRestHelpShown = false;

    std::unique_ptr<::Window> mpOverlay;
    Window* mpShareWin = nullptr;
    Point maWinPos;
    Point maViewOrigin;
    Size maViewSize{1000, 1000};
    sal_uInt16 mnMinZoom = DEFAULT_MIN_ZOOM;
    sal_uInt16 mnMaxZoom = MAX_ZOOM;
    bool mbMinZoomAutoCalc = false;
    bool mbCalcMinZoomByMinSide = true;
    bool mbCenterAllowed = true;
    sal_Int32 mnTicks = 0;
    bool mbKeyToOverlay = false; // a key is on its way to the overlay
    ViewShell* mpViewShell = nullptr;
    bool mbUseDropScroll = true;
};
} // namespace qd
