// The content window: its view geometry, zoom with its limits, scrolling, and input handed to its
// view shell.

#include <viewshell/window.hxx>

#include <guikit/help.hxx>

#include <viewshell/drawshellaccess.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/frameview.hxx>
#include <view/view.hxx>
#include <docmodel/drawdoc.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/windowupdater.hxx>

#include <appframe/viewfrm.hxx>
#include <awtbridge/accwindow.hxx>
#include <guikit/wall.hxx>

#include <algorithm>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_ZOOMSLIDER = 11065;
constexpr sal_uInt16 SID_DEFAULT_BULLET = 20138;
constexpr sal_uInt16 SID_ZOOM_PAGE = 10100;
constexpr long DRAW_MARGIN_PIXEL = 8;
constexpr long DROP_SCROLL_EDGE = 20;
constexpr long DROP_SCROLL_MIN_SIZE = 60;
// Count of edge events absorbed before a drag starts to scroll. It counts events, not
// milliseconds.
constexpr sal_Int32 DROP_SCROLL_DELAY = 20;

// Integer halves truncate towards zero, as the zoom arithmetic expects.
long half(long n)
{
    // C++ integer division gives half(-3) = -1, where a right shift would commonly give -2. The
    // centring code below passes negative differences, so the two are not interchangeable.
    return n / 2;
}
// How long the pointer rests before the view's help shows, as a tool bar's tip does.
constexpr sal_uInt32 REST_DELAY_MS = 600;
} // namespace

Window::Window(::Window* pParent) : ::Window(pParent, 0), DropTargetHelper(this)
{
    init();
}

Window::Window(::Window* pParent, WinBits nStyle)
    : ::Window(pParent, nStyle), DropTargetHelper(this)
{
    init();
}

// Both constructors end here, before any view shell is known, so whatever is installed has to cope
// with a null mpViewShell until SetViewShell is called.
void Window::init()
{
    SetDialogControlFlags(3);
    MapMode aMap(GetMapMode());
    // Logical units are hundredths of a millimetre. Window position, view origin, view size and
    // GetOutputSize() are all compared in these units, so the visible size shrinks as the zoom
    // grows.
    aMap.SetMapUnit(MAP_100TH_MM);
    SetMapMode(aMap);
    SetBackground(Wallpaper(Color(COL_WHITE)));
    SetDrawMode(0); // the headless toolkit has no high-contrast mode
    SetUniqueId(CONTENT_WINDOW_ID);
    // Assistive technology reads the view shell's accessible document view of this window.
    awtbridge::SetWindowAccessibleMaker(
        this,
        [this]() -> com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>
        {
            // The callback looks up the shell when it is asked, not when it is installed, so it
            // follows later changes of shell and yields an empty reference while there is none.
            if (!mpViewShell)
                return nullptr;
            return com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>(
                mpViewShell->CreateAccessibleDocumentView(this), com::tav::quor::orv::QUERY);
        });
    EnableRTL(false);
    maRestTimer.SetTimeout(REST_DELAY_MS);
    maRestTimer.SetTimeoutHdl(LINK(this, Window, RestHdl));
}

// The timer stops first so that no rest event reaches a half-destroyed window. The overlay goes
// while the shell is still set, then SetViewShell(nullptr) unregisters from the shell's updater,
// and last the accessibility callback, which captures this, is removed.
Window::~Window()
{
    maRestTimer.Stop();
    if (mbRestHelpShown)
        Help::HideQuickHelp();
    mpOverlay.reset();
    SetViewShell(nullptr);
    awtbridge::SetWindowAccessibleMaker(this, {});
}

// The old shell is still asked for its updater here, so it must be alive when it is replaced; a
// shell that is going away has to be detached from the window first. Passing the current shell
// again keeps the accessible view and merely unregisters and registers the window once more.
void Window::SetViewShell(ViewShell* pViewShell)
{
    // The accessible view belongs to the shell: it goes with it.
    if (pViewShell != mpViewShell)
        awtbridge::ClearWindowAccessible(this);
    if (mpViewShell)
        if (WindowUpdater* pUpdater = mpViewShell->GetWindowUpdater())
            pUpdater->UnregisterWindow(this);
    mpViewShell = pViewShell;
    if (mpViewShell)
        if (WindowUpdater* pUpdater = mpViewShell->GetWindowUpdater())
            pUpdater->RegisterWindow(this);
}

// Decided by whether the shell also implements DrawShellAccess, not by its shell type. The answer
// controls the page margin in ApplyMapOrigin and the draw mode in DataChanged.
bool Window::isDrawViewShell() const
{
    return mpViewShell && dynamic_cast<const DrawShellAccess*>(mpViewShell);
}

// Does nothing without a shell or a view frame, so callers such as Resize need not check for
// either.
void Window::invalidateSlot(sal_uInt16 nSlot)
{
    if (QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr)
        pFrame->GetBindings().Invalidate(nSlot);
}

long Window::GetZoom() const
{
    const Fraction& rScale = GetMapMode().GetScaleX();
    if (rScale.GetDenominator() == 0)
        return 0;
    // The product is widened to 64 bits before the division, as long has 32 bits on some
    // platforms. The percentage is truncated: a scale of 1/3 gives 33.
    return long(sal_Int64(rScale.GetNumerator()) * 100 / rScale.GetDenominator());
}

void Window::SetViewSize(const Size& rSize)
{
    maViewSize = rSize;
    // The automatic minimum depends on the view size, so this may raise the current zoom and
    // thereby move the visible part as well.
    ComputeMinZoom();
}

// Can be negative when the view is narrower than the window and has been centred: a position of
// -200 in a view 1000 wide gives -0.2.
double Window::GetVisibleLeftFraction() const
{
    return maViewSize.Width() ? double(maWinPos.X()) / maViewSize.Width() : 0.0;
}

double Window::GetVisibleTopFraction() const
{
    return maViewSize.Height() ? double(maWinPos.Y()) / maViewSize.Height() : 0.0;
}

double Window::GetVisibleWidthFraction() const
{
    const long nView = maViewSize.Width();
    if (nView <= 0)
        return 0.0;
    // Capped at the view's own width, so the result never exceeds 1: an output 1500 wide over a
    // view 1000 wide gives 1.0, not 1.5.
    return double(std::min(GetOutputSize().Width(), nView)) / nView;
}

double Window::GetVisibleHeightFraction() const
{
    const long nView = maViewSize.Height();
    if (nView <= 0)
        return 0.0;
    return double(std::min(GetOutputSize().Height(), nView)) / nView;
}

long Window::ApplyZoom(long nZoom)
{
    // The upper limit is applied first and the minimum last, so the minimum wins should the two
    // ever conflict.
    nZoom = std::max<long>(std::min<long>(nZoom, MAX_ZOOM), mnMinZoom);
    MapMode aMap(GetMapMode());
    aMap.SetScaleX(Fraction(nZoom, 100));
    aMap.SetScaleY(Fraction(nZoom, 100));
    SetMapMode(aMap);
    // Must follow SetMapMode: the output size in logical units depends on the new scale, and the
    // position is clamped against that size.
    KeepOriginInView(true);
    return nZoom;
}

long Window::ZoomAroundCenter(long nZoom)
{
    nZoom = std::max<long>(std::min<long>(nZoom, MAX_ZOOM), mnMinZoom);
    const long nOld = GetZoom();
    const Size aOut = GetOutputSize();
    // Guards the divisions below; a minimum zoom of 0 can be set from outside.
    if (nZoom > 0)
    {
        const long nNewW = long(sal_Int64(nOld) * aOut.Width() / nZoom);
        const long nNewH = long(sal_Int64(nOld) * aOut.Height() / nZoom);
        // Moves the corner by half the change in visible size, which keeps the middle in place.
        // Going from 100 to 200 percent with 1000 units visible leaves 500 visible, so the corner
        // moves by 250 and the centre stays 500 from the old corner. Zooming out gives a negative
        // shift, which the next lines stop at 0.
        maWinPos.X() += half(aOut.Width() - nNewW);
        maWinPos.Y() += half(aOut.Height() - nNewH);
        maWinPos.X() = std::max<long>(maWinPos.X(), 0);
        maWinPos.Y() = std::max<long>(maWinPos.Y(), 0);
    }
    return ApplyZoom(nZoom);
}

// The factor (in ten-thousandths) that makes the rectangle fill the output; 0 when it cannot.
sal_uInt64 Window::zoomFactorFor(const Rectangle& rZoomRect) const
{
    // Callers must rule out a zero width or height, since both are divisors. The smaller ratio
    // wins so that the whole rectangle fits: an output of 1000 x 1000 and a rectangle of 500 x 250
    // give 20000 across and 40000 down, hence 20000, which doubles the zoom.
    const Size aOut = GetOutputSize();
    const auto nA = sal_uInt64(double(aOut.Height()) * 10000 / rZoomRect.GetHeight());
    const auto nB = sal_uInt64(double(aOut.Width()) * 10000 / rZoomRect.GetWidth());
    return std::min(nA, nB);
}

// Answers which zoom ZoomToRect would aim for without touching the window. An empty rectangle
// yields 100 as it stands, without regard to the minimum.
long Window::ComputeZoomForRect(const Rectangle& rZoomRect) const
{
    if (rZoomRect.GetWidth() == 0 || rZoomRect.GetHeight() == 0)
        return 100;
    const sal_uInt64 nFactor = zoomFactorFor(rZoomRect);
    if (nFactor == 0)
        return GetZoom();
    long nZoom = long(nFactor * sal_uInt64(GetZoom()) / 10000);
    return std::max<long>(std::min<long>(nZoom, MAX_ZOOM), mnMinZoom);
}

long Window::ZoomToRect(const Rectangle& rZoomRect)
{
    if (rZoomRect.GetWidth() == 0 || rZoomRect.GetHeight() == 0)
    {
        ZoomAroundCenter(100);
        return 100;
    }
    Size aOut = GetOutputSize();
    sal_uInt64 nFactor = zoomFactorFor(rZoomRect);
    // The factor truncates to 0 when a side of the rectangle is more than 10000 times the output.
    // The view is then left as it is, which also keeps 0 from becoming a divisor below.
    if (nFactor == 0)
        return GetZoom();
    long nZoom = long(nFactor * sal_uInt64(GetZoom()) / 10000);
    if (nZoom > MAX_ZOOM)
    {
        // The factor is cut back along with the zoom, because the visible size below is computed
        // from it. At 100 percent a factor of 400000 asks for 4000 percent; capped to 3000 it
        // becomes 300000, so the centring matches the zoom really applied.
        nFactor = nFactor * MAX_ZOOM / sal_uInt64(nZoom);
        nZoom = MAX_ZOOM;
    }
    maWinPos = maViewOrigin + rZoomRect.TopLeft();
    // The size that will be visible after the zoom, worked out in advance because the map mode
    // still has the old scale.
    aOut = Size(long(double(aOut.Width()) * 10000 / double(nFactor)),
                long(double(aOut.Height()) * 10000 / double(nFactor)));
    // Centres the rectangle in the coming visible area. With 500 x 250 shown in 500 x 500, the top
    // moves up by 125, leaving equal space above and below.
    maWinPos.X() += half(rZoomRect.GetWidth() - aOut.Width());
    maWinPos.Y() += half(rZoomRect.GetHeight() - aOut.Height());
    maWinPos.X() = std::max<long>(maWinPos.X(), 0);
    maWinPos.Y() = std::max<long>(maWinPos.Y(), 0);
    return ApplyZoom(nZoom);
}

void Window::ComputeMinZoom()
{
    // Without automatic calculation the minimum stays as set, and a zoom below it is not raised
    // here.
    if (!mbMinZoomAutoCalc)
        return;
    if (mpShareWin)
    {
        // The shared window brings its own minimum up to date first, so both windows work with the
        // same limit.
        mpShareWin->ComputeMinZoom();
        mnMinZoom = mpShareWin->GetMinZoom();
    }
    else if (maViewSize.Width() > 0 && maViewSize.Height() > 0)
    {
        const Size aOut = GetOutputSize();
        const auto nX = sal_uInt64(double(aOut.Width()) * 10000 / maViewSize.Width());
        const auto nY = sal_uInt64(double(aOut.Height()) * 10000 / maViewSize.Height());
        // The smaller ratio allows zooming out until the whole view fits, the larger only until
        // one side does. At 100 percent, an output of 500 x 400 over a view of 1000 x 1000 gives
        // 5000 and 4000, so the minimum becomes 40 or 50 percent.
        const sal_uInt64 nFact = mbCalcMinZoomByMinSide ? std::min(nX, nY) : std::max(nX, nY);
        const long nMin = long(nFact * sal_uInt64(GetZoom()) / 10000);
        mnMinZoom = sal_uInt16(std::clamp<long>(nMin, DEFAULT_MIN_ZOOM, MAX_ZOOM));
    }
    // A higher minimum takes effect at once. ApplyZoom does not come back to this method, so there
    // is no recursion.
    if (GetZoom() < mnMinZoom)
        ApplyZoom(mnMinZoom);
}

void Window::KeepOriginInView(bool bInvalidate)
{
    const Size aOut = GetOutputSize();
    const Point aOldPos = maWinPos;
    const MapMode aOldMap = GetMapMode();
    if (mbCenterAllowed)
    {
        // Holds the right and bottom edges of the visible part inside the view. If the view is
        // smaller than the output this goes negative, which the centring below then replaces.
        maWinPos.X() = std::min(maWinPos.X(), maViewSize.Width() - aOut.Width());
        maWinPos.Y() = std::min(maWinPos.Y(), maViewSize.Height() - aOut.Height());
        // Centres the axis: a view 1000 wide in an output 1400 wide puts the position at 500 - 700
        // = -200, which leaves 200 free on each side.
        if (aOut.Width() > maViewSize.Width() || maWinPos.X() < 0)
            maWinPos.X() = half(maViewSize.Width()) - half(aOut.Width());
        if (aOut.Height() > maViewSize.Height() || maWinPos.Y() < 0)
            maWinPos.Y() = half(maViewSize.Height()) - half(aOut.Height());
    }
    // Runs even when centring is not allowed, since it is what carries the position over into the
    // map mode. It may also adjust the position, so the comparison for repainting has to come
    // after it.
    ApplyMapOrigin();
    if (bInvalidate && (aOldPos != maWinPos || aOldMap != GetMapMode()))
        Invalidate();
}

void Window::ApplyMapOrigin()
{
    // The window position counts from the view area's corner, while the map mode counts from the
    // document's origin; the view origin is the difference. A position of 500 with a view origin
    // of 200 gives a map origin of -300.
    const Point aLogic = maWinPos - maViewOrigin;
    Size aPixel = LogicToPixel(Size(aLogic.X(), aLogic.Y()));
    if (isDrawViewShell())
    {
        // A view scrolled to its edge keeps a small margin round the page.
        if (aPixel.Width() == 0)
            aPixel.Width() = -DRAW_MARGIN_PIXEL;
        if (aPixel.Height() == 0)
            aPixel.Height() = -DRAW_MARGIN_PIXEL;
    }
    // The trip through pixels and back puts the origin on a whole pixel, and the position is
    // rewritten to match so that the two cannot drift apart.
    const Size aSnapped = PixelToLogic(aPixel);
    const Point aPos(aSnapped.Width(), aSnapped.Height());
    maWinPos = aPos + maViewOrigin;
    MapMode aMap(GetMapMode());
    aMap.SetOrigin(Point(-aPos.X(), -aPos.Y()));
    SetMapMode(aMap);
}

void Window::ScrollToFraction(double fX, double fY)
{
    const Point aOldPos = maWinPos;
    if (fX >= 0)
        maWinPos.X() = long(fX * maViewSize.Width());
    if (fY >= 0)
        maWinPos.Y() = long(fY * maViewSize.Height());
    // No repaint is requested here because the content is moved by Scroll below. The distance is
    // measured only afterwards, as clamping and pixel snapping may have changed the position asked
    // for.
    KeepOriginInView(false);
    const Size aDelta = LogicToPixel(Size(aOldPos.X() - maWinPos.X(), aOldPos.Y() - maWinPos.Y()));
    Scroll(aDelta.Width(), aDelta.Height(), 2);
    Update();
}

void Window::CopyViewArea(const Window& rOther)
{
    // Remembered but not owned: ComputeMinZoom calls into the other window later, so it must still
    // exist then. The remaining values are copied once and do not follow later changes.
    mpShareWin = const_cast<Window*>(&rOther);
    maViewOrigin = rOther.maViewOrigin;
    maViewSize = rOther.maViewSize;
    mnMinZoom = rOther.mnMinZoom;
    mnMaxZoom = rOther.mnMaxZoom;
    mbCenterAllowed = rOther.mbCenterAllowed;
    const long nZoom = rOther.GetZoom();
    MapMode aMap(GetMapMode());
    aMap.SetScaleX(Fraction(nZoom, 100));
    aMap.SetScaleY(Fraction(nZoom, 100));
    aMap.SetOrigin(rOther.GetMapMode().GetOrigin());
    SetMapMode(aMap);
}

void Window::SetOverlayWindow(std::unique_ptr<::Window> pWindow)
{
    mpOverlay = std::move(pWindow);
}

// A hidden overlay stays owned but gets no input, so hiding it hands mouse and keys back to the
// shell.
bool Window::overlayTakesInput() const
{
    return mpOverlay && mpOverlay->IsVisible();
}

sal_Int8 Window::AcceptDrop(const AcceptDropEvent& rEvt)
{
    QdDrawDocument* pDoc = mpViewShell ? mpViewShell->GetDoc() : nullptr;
    if (!pDoc || (pDoc->GetDocSh() && pDoc->GetDocSh()->IsReadOnly()))
        return DND_ACTION_NONE;
    const sal_Int8 nResult = mpViewShell->AcceptDrop(rEvt, *this, this, 0xFFFF, 255);
    // Scrolling is independent of the shell's answer: a drag it refuses at this spot can still
    // scroll the view towards a spot it accepts.
    if (mbUseDropScroll && mpViewShell->GetShellType() != ViewShell::ST_OUTLINE)
        ScrollAtDropEdge(rEvt.maPosPixel);
    return nResult;
}

sal_Int8 Window::ExecuteDrop(const ExecuteDropEvent& rEvt)
{
    return mpViewShell ? mpViewShell->ExecuteDrop(rEvt, *this, this, 0xFFFF, 255) : DND_ACTION_NONE;
}

void Window::ScrollAtDropEdge(const Point& rPos)
{
    const Size aSize = GetOutputSizePixel();
    auto direction = [](long nPos, long nSize) -> long
    {
        // In a small window the two edge strips would leave hardly any middle, so such an axis
        // does not scroll. With a width of 200, positions 0 to 19 scroll left and 180 onwards
        // scroll right.
        if (nSize <= DROP_SCROLL_MIN_SIZE)
            return 0;
        if (nPos >= nSize - DROP_SCROLL_EDGE)
            return 1;
        return nPos < DROP_SCROLL_EDGE ? -1 : 0;
    };
    const long nDx = direction(rPos.X(), aSize.Width());
    const long nDy = direction(rPos.Y(), aSize.Height());
    // The exact corner (0, 0) is not treated as an edge position. Returning here leaves the count
    // as it is, so a drag that leaves the edge and comes back continues it; releasing the mouse or
    // a change of focus resets it.
    if ((nDx == 0 && nDy == 0) || (rPos.X() == 0 && rPos.Y() == 0))
        return;
    if (mnTicks <= DROP_SCROLL_DELAY)
        ++mnTicks;
    else if (mpViewShell)
        mpViewShell->ScrollLines(nDx, nDy);
}

void Window::GrabFocus()
{
    mnTicks = 0;
    ::Window::GrabFocus();
}

void Window::LoseFocus()
{
    mnTicks = 0;
    ::Window::LoseFocus();
}

IMPL_LINK_NOARG(Window, RestHdl)
{
    // The timer fires well after the mouse event that started it, so the window may have been
    // disposed or hidden, or have lost its shell, in the meantime.
    if (IsDisposed() || !IsReallyVisible() || !mpViewShell || !Help::IsQuickHelpEnabled())
        return 0;
    const size_t nShown = Help::GetShown().size();
    RequestHelp(HelpEvent(OutputToScreenPixel(maRestPos), HELPMODE_QUICK));
    // Whether help appeared is told from the number of shown helps before and after the request.
    // Only then do MouseMove and the destructor take help away, which leaves help opened elsewhere
    // alone.
    mbRestHelpShown = Help::GetShown().size() != nShown;
    return 0;
}

void Window::MouseMove(const MouseEvent& rMEvt)
{
    maRestTimer.Stop();
    if (mbRestHelpShown)
        Help::HideQuickHelp();
    mbRestHelpShown = false;
    // Rest help is for a pointer idling over the window, so neither leaving it nor dragging with a
    // button held starts the timer again.
    if (!rMEvt.IsLeaveWindow() && !rMEvt.GetButtons())
    {
        maRestPos = rMEvt.GetPosPixel();
        maRestTimer.Start();
    }
    if (overlayTakesInput())
        mpOverlay->MouseMove(rMEvt);
    else if (mpViewShell)
        mpViewShell->MouseMove(rMEvt, this);
}

void Window::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (overlayTakesInput())
        mpOverlay->MouseMove(rMEvt);
    else if (mpViewShell)
        mpViewShell->MouseButtonDown(rMEvt, this);
}

void Window::MouseButtonUp(const MouseEvent& rMEvt)
{
    if (overlayTakesInput())
    {
        mpOverlay->MouseMove(rMEvt);
        return;
    }
    mnTicks = 0;
    if (mpViewShell)
        mpViewShell->MouseButtonUp(rMEvt, this);
    invalidateSlot(SID_DEFAULT_BULLET);
}

void Window::KeyInput(const KeyEvent& rKEvt)
{
    if (overlayTakesInput())
    {
        // A key the overlay hands up to its parent, this window, ends here: sent to the
        // overlay again it would circle until the stack ends.
        if (mbKeyToOverlay)
            return;
        mbKeyToOverlay = true;
        mpOverlay->KeyInput(rKEvt);
        // The overlay's key handling may destroy this window, so the flag is a member that can be
        // written only after checking that the window still exists.
        if (Window::IsAlive(this))
            mbKeyToOverlay = false;
        return;
    }
    // The shell may close the view, and this window with it.
    ViewShell* pShell = mpViewShell;
    if (!pShell)
    {
        ::Window::KeyInput(rKEvt);
        return;
    }
    if (!pShell->KeyInput(rKEvt, this))
    {
        if (rKEvt.GetKeyCode().GetFullCode() == KEY_ESCAPE)
            pShell->GetViewShellBase().Escape();
        else
            ::Window::KeyInput(rKEvt);
    }
    // The same check is needed after the shell has handled the key, since invalidateSlot reads
    // members of this window.
    if (Window::IsAlive(this))
        invalidateSlot(SID_DEFAULT_BULLET);
}

void Window::PrePaint()
{
    if (mpViewShell)
        mpViewShell->PrePaint();
}

void Window::Paint(const Rectangle& rRect)
{
    if (mpViewShell)
        mpViewShell->Paint(rRect, this);
}

void Window::Resize()
{
    ::Window::Resize();
    // A new output size changes the automatic minimum, and with it possibly the zoom, so this
    // comes before the zoom slider is told to refresh.
    ComputeMinZoom();
    if (mpOverlay && mpOverlay->IsVisible())
        mpOverlay->SetSizePixel(GetOutputSizePixel());
    else
        invalidateSlot(SID_ZOOMSLIDER);
}

void Window::RequestHelp(const HelpEvent& rHEvt)
{
    // The toolkit's own help is the fallback when there is no shell or the shell has none to offer
    // for this spot.
    if (!mpViewShell || !mpViewShell->RequestHelp(rHEvt, this))
        ::Window::RequestHelp(rHEvt);
}

void Window::Command(const CommandEvent& rCEvt)
{
    if (mpViewShell)
        mpViewShell->Command(rCEvt, this);
}

long Window::Notify(NotifyEvent& rNEvt)
{
    long nResult = 0;
    if (mpViewShell)
        nResult = mpViewShell->Notify(rNEvt, this) ? 1 : 0;
    if (!nResult)
        ::Window::Notify(rNEvt);
    return nResult;
}

void Window::DataChanged(const DataChangedEvent& rDCEvt)
{
    ::Window::DataChanged(rDCEvt);
    const sal_uInt16 nType = rDCEvt.GetType();
    // A settings change matters only if it touches the style; other settings events leave at the
    // next test.
    const bool bSettings = nType == DATACHANGED_SETTINGS && (rDCEvt.GetFlags() & SETTINGS_STYLE);
    if (!bSettings && nType != DATACHANGED_PRINTER && nType != DATACHANGED_DISPLAY &&
        nType != DATACHANGED_FONTS && nType != DATACHANGED_FONTSUBSTITUTION)
        return;
    if (bSettings)
    {
        // The previous style settings travel with the event; a changed style means the page
        // may no longer fit, so the view zooms to the page again.
        if (rDCEvt.GetData())
            if (QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr)
                pFrame->GetDispatcher()->Execute(SID_ZOOM_PAGE,
                                                 QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
        // Called directly although the window size is the same, to recompute the minimum zoom and
        // refit a visible overlay under the new style.
        Resize();
        if (mpViewShell)
        {
            constexpr sal_uInt32 nDrawMode = 0; // no high-contrast mode here
            if (isDrawViewShell())
            {
                SetDrawMode(nDrawMode);
                if (FrameView* pFrameView = mpViewShell->GetFrameView())
                    pFrameView->SetDrawMode(nDrawMode);
                Invalidate();
            }
            mpViewShell->Invalidate();
            mpViewShell->ArrangeWindows();
        }
    }
    Invalidate();
}
} // namespace qd
