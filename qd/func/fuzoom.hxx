// Zoom by the mouse: a dragged rectangle fills the window, a click doubles the zoom about the
// point clicked; as "ZoomPanning" the mouse moves the visible area instead. One zoom, then the
// function before comes back.
#pragma once

#include <func/fupoor.hxx>

#include <basetools/gen.hxx>

namespace qd
{
// The zoom commands the function and the shell's zoom commands answer.
inline constexpr sal_uInt16 SID_ATTR_ZOOM = 10000;
inline constexpr sal_uInt16 SID_ZOOM_TOOLBOX = 10096;
inline constexpr sal_uInt16 SID_ZOOM_IN = 10097;
inline constexpr sal_uInt16 SID_ZOOM_OUT = 10098;
inline constexpr sal_uInt16 SID_ZOOM_PANNING = 27017;
inline constexpr sal_uInt16 SID_SIZE_REAL = 10099; // "Zoom100Percent"
inline constexpr sal_uInt16 SID_SIZE_PAGE = 10100; // "ZoomPage"
inline constexpr sal_uInt16 SID_SIZE_ALL = 10101;  // "ZoomOptimal"
inline constexpr sal_uInt16 SID_SIZE_PAGE_WIDTH = 27098;
inline constexpr sal_uInt16 SID_SIZE_OPTIMAL = 27099; // "ZoomObjects"
inline constexpr sal_uInt16 SID_ZOOM_NEXT = 10402;
inline constexpr sal_uInt16 SID_ZOOM_PREV = 10403;
inline constexpr sal_uInt16 SID_ZOOM_SLIDER = 11065;

class FuZoom : public FuPoor
{
public:
    /** DoExecute is not run: the function waits for the mouse. */
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);

    void Activate() override;
    void Deactivate() override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseMove(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;

    /** The rectangle being dragged, in logical units; empty before the first move. */
    const Rectangle& GetZoomRect() const { return maZoomRect; }

private:
    FuZoom(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc, QfxRequest& rReq);

    Point maPressPixel;
    Point maBeginPos;
    Point maEndPos;
    Rectangle maZoomRect;
    bool mbStarted = false;
    sal_uInt16 mnSavedPointer = 0;
};
} // namespace qd
