// The player window: a toolkit child window that paints the player's latest picture where the
// zoom level places it, on black, and hands its input to the office's listeners.
#include "playerwindow.hxx"

#include "player.hxx"

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/FocusEvent.hxx>
#include <com/tav/quor/awt/MouseButton.hxx>
#include <com/tav/quor/awt/MouseEvent.hxx>
#include <com/tav/quor/awt/XFocusListener.hxx>
#include <com/tav/quor/awt/XMouseListener.hxx>
#include <com/tav/quor/awt/XMouseMotionListener.hxx>
#include <com/tav/quor/awt/XWindowListener.hxx>
#include <com/tav/quor/media/ZoomLevel.hxx>
#include <cppo/supportsservice.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>
#include <guikit/window.hxx>

namespace videvur::gst
{
using rtl::OUString;
namespace ZoomLevel = media::ZoomLevel;

// Gives the video's place relative to the window's corner. Fixed zoom levels scale and centre it:
// 100 x 50 doubled in 300 x 300 is 200 x 100 at (50, 100). A scaled video that does not fit, and
// any level not listed, falls through to fitting.
awt::Rectangle layoutVideo(sal_Int32 nLevel, sal_Int32 w, sal_Int32 h, sal_Int32 W, sal_Int32 H)
{
    switch (nLevel)
    {
    case ZoomLevel::NOT_AVAILABLE:
        return {};
    case ZoomLevel::FILLED:
    case ZoomLevel::STRETCHED:
        // The whole window is used here, whatever the video's aspect.
        return {0, 0, W, H};
    case ZoomLevel::QUARTER:
    case ZoomLevel::HALF:
    case ZoomLevel::DOUBLE:
    case ZoomLevel::FOUR_TIMES:
    {
        // Shifts by 1 halve or double, shifts by 2 quarter or quadruple.
        const int nShift = nLevel == ZoomLevel::QUARTER || nLevel == ZoomLevel::FOUR_TIMES ? 2 : 1;
        // This relies on the order of the ZoomLevel values: the two shrinking levels must not lie
        // above HALF, and the two enlarging ones must.
        if (nLevel <= ZoomLevel::HALF)
        {
            w >>= nShift;
            h >>= nShift;
        }
        else
        {
            w <<= nShift;
            h <<= nShift;
        }
        if (w <= W && h <= H)
            return {(W - w) >> 1, (H - h) >> 1, w, h};
        // w and h are already scaled at this point, but the fitting below needs only their ratio.
        break; // too big: fitted
    }
    default:
        break;
    }
    // Fitted into the window, keeping the video's own aspect.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return {};
    // The side that limits the video takes the full window size. A 400 x 200 video in 300 x 300
    // has aspect 2 against 1, so it gets width 300, height 150 and y = 75. A 300 x 400 video in
    // 800 x 400 has 0.75 against 2, so it gets height 400, width 300 and x = 250.
    const double fAspect = double(w) / double(h);
    const bool bNarrower = fAspect < double(W) / double(H);
    const sal_Int32 nWidth = bNarrower ? sal_Int32(H * fAspect) : W;
    const sal_Int32 nHeight = bNarrower ? H : sal_Int32(W / fAspect);
    return {(W - nWidth) >> 1, (H - nHeight) >> 1, nWidth, nHeight};
}

// The child window itself: black where the video is not, the latest picture where it is.
class VideoArea : public ::Window
{
public:
    VideoArea(::Window* pParent, PlayerWindow& rOwner, FrameStore& rFrames)
        : ::Window(pParent), m_pOwner(&rOwner), m_rFrames(rFrames)
    {
        SetBackground(Wallpaper(Color(COL_BLACK)));
    }
    // When the area is destroyed while its owner lives on, the owner must forget its pointer, or
    // its later calls would reach a deleted window.
    ~VideoArea() override
    {
        if (m_pOwner)
            m_pOwner->childDying();
    }
    // Called just before the owner deletes the area, so that the destructor does not call back
    // into an object that is itself being destroyed.
    void ownerGone() { m_pOwner = nullptr; }
    void placeVideo(const awt::Rectangle& rPlace)
    {
        m_aPlace = rPlace;
        Invalidate();
    }
    void newFrame()
    {
        // Only a newer picture marks the bitmap as outdated. The conversion waits for Paint, so
        // several pictures arriving between two paints cost one conversion.
        if (m_rFrames.takeNewer(m_aFrame))
            m_bFresh = true;
        Invalidate();
    }

    void Paint(const Rectangle&) override
    {
        if (m_bFresh)
            makeBitmap();
        // Until there is a picture and a place for it, only the black background shows.
        if (m_aPicture.IsEmpty() || m_aPlace.Width <= 0 || m_aPlace.Height <= 0)
            return;
        DrawBitmap(Point(m_aPlace.X, m_aPlace.Y), Size(m_aPlace.Width, m_aPlace.Height),
                   m_aPicture);
    }
    void GetFocus() override
    {
        ::Window::GetFocus();
        if (m_pOwner)
            m_pOwner->focusGained();
    }
    void MouseMove(const MouseEvent& rEvent) override
    {
        tell(PlayerWindow::MouseAction::MOVED, rEvent);
        // The pointer the office asked for shows from this move on.
        if (m_pOwner)
            SetPointer(pointerFor(m_pOwner->pointerType()));
    }
    void MouseButtonDown(const MouseEvent& rEvent) override
    {
        tell(PlayerWindow::MouseAction::PRESSED, rEvent);
    }
    void MouseButtonUp(const MouseEvent& rEvent) override
    {
        tell(PlayerWindow::MouseAction::RELEASED, rEvent);
    }

private:
    static sal_uInt16 pointerFor(sal_Int32 nType)
    {
        // Only these three types are passed on to the toolkit; any other number shows the arrow.
        switch (nType)
        {
        case POINTER_WAIT:
        case POINTER_CROSS:
        case POINTER_MOVE:
            return sal_uInt16(nType);
        default:
            return POINTER_ARROW;
        }
    }
    // Translates a toolkit mouse event for the office's listeners. Positions are pixels within
    // this area, not within the picture.
    void tell(PlayerWindow::MouseAction eAction, const MouseEvent& rEvent)
    {
        if (!m_pOwner)
            return;
        awt::MouseEvent aEvent;
        // Shift is bit 1 and the first modifier key bit 2, so both together give 3.
        aEvent.Modifiers = sal_Int16((rEvent.IsShift() ? 1 : 0) | (rEvent.IsMod1() ? 2 : 0));
        if (eAction != PlayerWindow::MouseAction::MOVED)
        {
            const sal_uInt16 nButtons = rEvent.GetButtons();
            // One button is reported per event; with several down, left wins over right and right
            // over middle. A move leaves the buttons and the click count untouched.
            aEvent.Buttons = nButtons & MOUSE_LEFT     ? awt::MouseButton::LEFT
                             : nButtons & MOUSE_RIGHT  ? awt::MouseButton::RIGHT
                             : nButtons & MOUSE_MIDDLE ? awt::MouseButton::MIDDLE
                                                       : 0;
            aEvent.ClickCount = 1;
        }
        aEvent.X = rEvent.GetPosPixel().X();
        aEvent.Y = rEvent.GetPosPixel().Y();
        aEvent.PopupTrigger = false;
        m_pOwner->mouse(eAction, aEvent);
    }
    void makeBitmap()
    {
        // The flag is cleared first, so a picture without a size is not tried again on each paint,
        // and the previous bitmap stays.
        m_bFresh = false;
        if (m_aFrame.nWidth <= 0 || m_aFrame.nHeight <= 0)
            return;
        m_aPicture = Bitmap(Size(m_aFrame.nWidth, m_aFrame.nHeight), 24);
        BitmapWriteAccess aAccess(m_aPicture);
        // The bytes are blue, green, red and one unused, so 10, 20, 30, x becomes the colour (30,
        // 20, 10). The pointer runs on from row to row, which requires rows of exactly four bytes
        // per pixel without padding.
        const guint8* p = m_aFrame.aBGRx.data();
        for (long y = 0; y < m_aFrame.nHeight; ++y)
            for (long x = 0; x < m_aFrame.nWidth; ++x, p += 4)
                aAccess.SetPixel(y, x, BitmapColor(p[2], p[1], p[0]));
    }

    PlayerWindow* m_pOwner;
    // The store lives in the player, which the owner's reference keeps alive.
    FrameStore& m_rFrames;
    // The area's own picture, which Paint can read while streaming threads put newer ones in the
    // store.
    FrameStore::Frame m_aFrame;
    Bitmap m_aPicture;
    bool m_bFresh = false;
    awt::Rectangle m_aPlace;
};

// All listener containers share one mutex, which therefore has to be declared before them in the
// class.
PlayerWindow::PlayerWindow(const rtl::Reference<Player>& xPlayer)
    : m_xPlayer(xPlayer), m_aEventListeners(m_aListenerMutex), m_aWindowListeners(m_aListenerMutex),
      m_aFocusListeners(m_aListenerMutex), m_aMouseListeners(m_aListenerMutex),
      m_aMotionListeners(m_aListenerMutex)
{
}

// The order matters: first no picture can call this object any more, then the area loses its way
// back to it, and only then is the area deleted. If the area has already gone, childDying has
// cleared the pointer.
PlayerWindow::~PlayerWindow()
{
    detachFromFrames();
    if (m_pArea)
    {
        m_pArea->ownerGone();
        delete m_pArea;
    }
}

void PlayerWindow::detachFromFrames()
{
    // Under the store's lock: once it has no listener, no picture posts a repaint any more.
    m_xPlayer->frames().setListener(this, nullptr);
    // A posted event that has not run still carries a pointer to this object, so it must be
    // withdrawn. With the listener gone, neither the flag nor the event's id can be changed by a
    // new picture.
    if (m_bPosted)
        Application::RemoveUserEvent(m_nPostedEvent);
}

// Creates the area at the given place, connects it to the player's pictures and shows it filled. A
// second call keeps the existing window and succeeds.
bool PlayerWindow::createVideoWindow(const orv::Sequence<orv::Any>& rArguments)
{
    if (m_pArea)
        return true;
    if (!m_xPlayer->showsVideo() || rArguments.getLength() < 2)
        return false;
    // The parent is the office window's component window: a number is no window here, and an
    // address taken from a number could point anywhere.
    orv::Reference<awt::XWindow> xParent;
    rArguments[0] >>= xParent;
    ::Window* pParent = xParent.is() ? ZAVOrvHelper::GetWindow(xParent) : nullptr;
    if (!pParent)
        return false;
    awt::Rectangle aPlace;
    rArguments[1] >>= aPlace;
    m_pArea = new VideoArea(pParent, *this, m_xPlayer->frames());
    m_pArea->SetPosSizePixel(Point(aPlace.X, aPlace.Y), Size(aPlace.Width, aPlace.Height));
    m_pArea->Show();
    // The callback runs on the thread that delivers the picture, so it only posts an event and
    // leaves the area alone. The exchange lets just the first picture post; those that follow find
    // the flag set until frameArrived clears it.
    m_xPlayer->frames().setListener(this,
                                    [this]
                                    {
                                        // New pictures ask for one repaint at a time on the
                                        // user-interface thread.
                                        if (!m_bPosted.exchange(true))
                                            m_nPostedEvent = Application::PostUserEvent(
                                                Link(this, &PlayerWindow::LinkStubFrameArrived));
                                    });
    // layout and setZoomLevel do nothing while the level is NOT_AVAILABLE, so the level has to be
    // set before layout is called.
    m_nZoomLevel = ZoomLevel::FILLED;
    layout();
    // A picture stored before the listener was connected posted no event, so it is fetched here.
    m_pArea->newFrame();
    return true;
}

long PlayerWindow::LinkStubFrameArrived(void* pThis, void*)
{
    static_cast<PlayerWindow*>(pThis)->frameArrived();
    return 0;
}

void PlayerWindow::frameArrived()
{
    // Cleared before the picture is taken: one that arrives during the work below then posts a new
    // event. Cleared afterwards, such a picture could go unshown until the next one came.
    m_bPosted = false;
    // The end of the stream loops or stops the player, as a call of it would.
    m_xPlayer->processEvents();
    if (m_pArea)
        m_pArea->newFrame();
}

// Must run again whenever the window's size or the zoom level changes, as the area keeps only the
// computed rectangle.
void PlayerWindow::layout()
{
    if (m_nZoomLevel == ZoomLevel::NOT_AVAILABLE || !m_pArea)
        return;
    const awt::Size aVideo = m_xPlayer->getPreferredPlayerWindowSize();
    const awt::Rectangle aWindow = getPosSize();
    m_pArea->placeVideo(
        layoutVideo(m_nZoomLevel, aVideo.Width, aVideo.Height, aWindow.Width, aWindow.Height));
}

void PlayerWindow::dispose() {}

void PlayerWindow::addEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>& x)
{
    m_aEventListeners.addInterface(x);
}

void PlayerWindow::removeEventListener(
    const orv::Reference<com::tav::quor::lang::XEventListener>& x)
{
    m_aEventListeners.removeInterface(x);
}

void PlayerWindow::setPosSize(sal_Int32 nX, sal_Int32 nY, sal_Int32 nWidth, sal_Int32 nHeight,
                              sal_Int16)
{
    if (!m_pArea)
        return;
    // The flags are not consulted: position and size are both applied on every call.
    m_pArea->SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
    layout();
}

// The origin is always (0, 0), so this does not give back the position passed to setPosSize.
// layout needs only the size.
awt::Rectangle PlayerWindow::getPosSize()
{
    if (!m_pArea)
        return {};
    const Size aSize = m_pArea->GetOutputSizePixel();
    return {0, 0, sal_Int32(aSize.Width()), sal_Int32(aSize.Height())};
}

void PlayerWindow::setVisible(bool bVisible)
{
    // The area is missing before createVideoWindow and after the toolkit has destroyed it; calls
    // on the window then have no effect.
    if (m_pArea)
        m_pArea->Show(bVisible);
}

void PlayerWindow::setEnable(bool bEnable)
{
    if (m_pArea)
        m_pArea->Enable(bEnable);
}

void PlayerWindow::setFocus()
{
    if (m_pArea)
        m_pArea->GrabFocus();
}

void PlayerWindow::addWindowListener(const orv::Reference<awt::XWindowListener>& x)
{
    m_aWindowListeners.addInterface(x);
}

void PlayerWindow::removeWindowListener(const orv::Reference<awt::XWindowListener>& x)
{
    m_aWindowListeners.removeInterface(x);
}

void PlayerWindow::addFocusListener(const orv::Reference<awt::XFocusListener>& x)
{
    m_aFocusListeners.addInterface(x);
}

void PlayerWindow::removeFocusListener(const orv::Reference<awt::XFocusListener>& x)
{
    m_aFocusListeners.removeInterface(x);
}

void PlayerWindow::addMouseListener(const orv::Reference<awt::XMouseListener>& x)
{
    m_aMouseListeners.addInterface(x);
}

void PlayerWindow::removeMouseListener(const orv::Reference<awt::XMouseListener>& x)
{
    m_aMouseListeners.removeInterface(x);
}

void PlayerWindow::addMouseMotionListener(const orv::Reference<awt::XMouseMotionListener>& x)
{
    m_aMotionListeners.addInterface(x);
}

void PlayerWindow::removeMouseMotionListener(const orv::Reference<awt::XMouseMotionListener>& x)
{
    m_aMotionListeners.removeInterface(x);
}

void PlayerWindow::update()
{
    // This repaints the picture already held and does not ask the store for a newer one.
    if (m_pArea)
        m_pArea->Invalidate();
}

// Fails until the window has been created, and refuses NOT_AVAILABLE, so that a created window
// cannot return to the state without a level. Setting the current level again succeeds without a
// new layout.
bool PlayerWindow::setZoomLevel(sal_Int32 nLevel)
{
    if (m_nZoomLevel == ZoomLevel::NOT_AVAILABLE || nLevel == ZoomLevel::NOT_AVAILABLE)
        return false;
    if (nLevel != m_nZoomLevel)
    {
        m_nZoomLevel = nLevel;
        layout();
    }
    return true;
}

sal_Int32 PlayerWindow::getZoomLevel()
{
    return m_nZoomLevel;
}

void PlayerWindow::setPointerType(sal_Int32 nType)
{
    // Only the number is kept here; the area looks it up at the next mouse move.
    m_nPointerType = nType;
}

void PlayerWindow::focusGained()
{
    awt::FocusEvent aEvent;
    aEvent.FocusFlags = 0;
    aEvent.Temporary = false;
    m_aFocusListeners.notifyEach(&awt::XFocusListener::focusGained, aEvent);
}

// Moves go to the motion listeners, presses and releases to the mouse listeners, so a client that
// wants both has to register twice.
void PlayerWindow::mouse(MouseAction eAction, const awt::MouseEvent& rEvent)
{
    switch (eAction)
    {
    case MouseAction::MOVED:
        m_aMotionListeners.notifyEach(&awt::XMouseMotionListener::mouseMoved, rEvent);
        break;
    case MouseAction::PRESSED:
        m_aMouseListeners.notifyEach(&awt::XMouseListener::mousePressed, rEvent);
        break;
    case MouseAction::RELEASED:
        m_aMouseListeners.notifyEach(&awt::XMouseListener::mouseReleased, rEvent);
        break;
    }
}

OUString PlayerWindow::getImplementationName()
{
    return u"com.tav.quor.comp.videvur.Window_DirectX";
}

bool PlayerWindow::supportsService(const OUString& rName)
{
    // As with the player, the list below decides which names are accepted.
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> PlayerWindow::getSupportedServiceNames()
{
    return {OUString(u"com.tav.quor.media.Window_DirectX")};
}

} // namespace videvur::gst
