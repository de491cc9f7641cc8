// The component window of each live toolkit window, made on first request and disposed when the
// window dies.
#include <awtbridge/orvhelper.hxx>

#include <awtbridge/accwindow.hxx>
#include <awtbridge/device.hxx>

#include <com/tav/quor/accessibility/XAccessible.hxx>
#include <com/tav/quor/accessibility/XAccessibleContext.hxx>
#include <com/tav/quor/awt/PosSize.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/FocusEvent.hxx>
#include <com/tav/quor/awt/KeyEvent.hxx>
#include <com/tav/quor/awt/KeyModifier.hxx>
#include <com/tav/quor/awt/MouseButton.hxx>
#include <com/tav/quor/awt/MouseEvent.hxx>
#include <com/tav/quor/awt/PaintEvent.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/WindowEvent.hxx>
#include <com/tav/quor/awt/XControl.hxx>
#include <com/tav/quor/awt/XFocusListener.hxx>
#include <com/tav/quor/awt/XGraphics.hxx>
#include <com/tav/quor/awt/XKeyListener.hxx>
#include <com/tav/quor/awt/XMouseListener.hxx>
#include <com/tav/quor/awt/XMouseMotionListener.hxx>
#include <com/tav/quor/awt/XPaintListener.hxx>
#include <com/tav/quor/awt/XTopWindow.hxx>
#include <com/tav/quor/awt/XTopWindowListener.hxx>
#include <com/tav/quor/awt/XView.hxx>
#include <com/tav/quor/awt/XWindow2.hxx>
#include <com/tav/quor/awt/XWindowEvents.hxx>
#include <com/tav/quor/awt/XWindowListener.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <guikit/event.hxx>
#include <guikit/outdev.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <map>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;

namespace
{
// Presents toolkit windows as component windows: calls from clients become toolkit calls under the
// SolarMutex, and toolkit events become listener calls. GetInterface finds or makes the WindowPeer
// of a window in the map behind peers(), and GetWindow goes the other way. A peer hears its own
// window through WindowEventHdl and, once a key or mouse listener is added, the whole application
// through InsideEventHdl. Listener lists are guarded by m_aMutex and copied before listeners are
// notified of window events. When the window dies, Detach cuts the peer from window and map, and
// dispose then tells the listeners.
class WindowPeer;

// The component window of every live toolkit window that has one. The window's death ends
// the entry, so a window's component window keeps its identity and its listeners while the
// window lives, whoever else holds it.
std::map<Window*, rtl::Reference<WindowPeer>>& peers()
{
    // Never destroyed: windows still alive at exit must not be asked about after the
    // toolkit's own state has gone.
    static auto* s_pPeers = new std::map<Window*, rtl::Reference<WindowPeer>>;
    // The map has no lock of its own. Whoever looks up, adds or erases an entry must already be
    // kept apart from other threads, for which the toolkit's lock is the SolarMutex.
    return *s_pPeers;
}

// Reference counted, with one reference held by the map, so a peer outlives the clients that drop
// it and keeps its listeners. A client may still hold it after the window has gone: mpWindow is
// null then, and the calls from outside that use the window test for that and do nothing or return
// an empty value.
class WindowPeer : protected cppo::BaseMutex,
                   public cppo::WeakComponentImplHelper<awt::XWindow2, awt::XTopWindow,
                                                        com::tav::quor::accessibility::XAccessible,
                                                        awt::XWindowEvents, awt::XView>
{
public:
    // The window must not be null, as its parent is read at once. The link holds a bare pointer to
    // this peer, not a reference, so Detach has to take it off before the peer is destroyed.
    explicit WindowPeer(Window* pWindow)
        : WeakComponentImplHelper(m_aMutex), mpWindow(pWindow), mbTop(!pWindow->GetParent())
    {
        mpWindow->AddEventListener(LINK(this, WindowPeer, WindowEventHdl));
    }

    // Only a window without a parent is a top window.
    orv::Any queryInterface(const orv::Type& rType) override
    {
        // The class implements XTopWindow for every window, so the interface has to be hidden
        // here. The empty Any makes a query for it on a child window come back as an empty
        // reference, which is how clients tell the two kinds apart.
        if (!mbTop && rType == orv::typeOf<awt::XTopWindow>())
            return {};
        return WeakComponentImplHelper::queryInterface(rType);
    }
    void acquire() noexcept override { WeakComponentImplHelper::acquire(); }
    void release() noexcept override { WeakComponentImplHelper::release(); }

    // Null once Detach has run. No lock is taken, and the pointer is not checked for life here;
    // ZAVOrvHelper::GetWindow does that.
    Window* GetWindow() const { return mpWindow; }

    // XAccessible: the window's accessible object, so that a client holding the component
    // window (a frame's container window, over the remote bridge too) can walk the tree.
    orv::Reference<com::tav::quor::accessibility::XAccessibleContext>
    getAccessibleContext() override
    {
        SolarMutexGuard aGuard;
        if (!mpWindow)
            return nullptr;
        orv::Reference<com::tav::quor::accessibility::XAccessible> xAccessible =
            awtbridge::GetAccessibleOfWindow(mpWindow);
        return xAccessible.is() ? xAccessible->getAccessibleContext() : nullptr;
    }

    void setPosSize(sal_Int32 nX, sal_Int32 nY, sal_Int32 nWidth, sal_Int32 nHeight,
                    sal_Int16 nFlags) override
    {
        SolarMutexGuard aGuard;
        if (!mpWindow)
            return;
        // Starts from the present place and size and replaces just the flagged parts, so one
        // toolkit call does for any mix of flags. A window at 10, 20 sized 300 by 200, called with
        // only WIDTH and 400, ends at 10, 20 sized 400 by 200.
        Point aPos = mpWindow->GetPosPixel();
        Size aSize = mpWindow->GetSizePixel();
        if (nFlags & awt::PosSize::X)
            aPos.setX(nX);
        if (nFlags & awt::PosSize::Y)
            aPos.setY(nY);
        if (nFlags & awt::PosSize::WIDTH)
            aSize.setWidth(nWidth);
        if (nFlags & awt::PosSize::HEIGHT)
            aSize.setHeight(nHeight);
        mpWindow->SetPosSizePixel(aPos, aSize);
    }
    awt::Rectangle getPosSize() override
    {
        SolarMutexGuard aGuard;
        if (!mpWindow)
            return awt::Rectangle();
        const Point aPos = mpWindow->GetPosPixel();
        const Size aSize = mpWindow->GetSizePixel();
        return awt::Rectangle(aPos.X(), aPos.Y(), aSize.Width(), aSize.Height());
    }
    void setVisible(bool bVisible) override
    {
        SolarMutexGuard aGuard;
        if (mpWindow)
            mpWindow->Show(bVisible);
    }
    void setEnable(bool bEnable) override
    {
        SolarMutexGuard aGuard;
        if (mpWindow)
            mpWindow->Enable(bEnable);
    }
    void setFocus() override
    {
        SolarMutexGuard aGuard;
        if (mpWindow)
            mpWindow->GrabFocus();
    }
    void addWindowListener(const orv::Reference<awt::XWindowListener>& xListener) override
    {
        addTo(maListeners, xListener);
    }
    void removeWindowListener(const orv::Reference<awt::XWindowListener>& xListener) override
    {
        removeFrom(maListeners, xListener);
    }
    void addFocusListener(const orv::Reference<awt::XFocusListener>& xListener) override
    {
        addTo(maFocusListeners, xListener);
    }
    void removeFocusListener(const orv::Reference<awt::XFocusListener>& xListener) override
    {
        removeFrom(maFocusListeners, xListener);
    }
    bool isActive() override
    {
        SolarMutexGuard aGuard;
        return mpWindow && mpWindow->IsActive();
    }
    void addTopWindowListener(const orv::Reference<awt::XTopWindowListener>& xListener) override
    {
        addTo(maTopListeners, xListener);
    }
    void removeTopWindowListener(const orv::Reference<awt::XTopWindowListener>& xListener) override
    {
        removeFrom(maTopListeners, xListener);
    }

    // Keys and the mouse are heard in the windows inside this one too: a compound window
    // (a field editor) takes them in its fields.
    void addKeyListener(const orv::Reference<awt::XKeyListener>& xListener) override
    {
        addTo(maKeyListeners, xListener);
        // Comes after addTo has let go of m_aMutex, because listenInside waits for the SolarMutex.
        // Event handling takes the two in the order SolarMutex, then m_aMutex; waiting the other
        // way round could deadlock.
        listenInside();
    }
    void removeKeyListener(const orv::Reference<awt::XKeyListener>& xListener) override
    {
        removeFrom(maKeyListeners, xListener);
    }
    void addMouseListener(const orv::Reference<awt::XMouseListener>& xListener) override
    {
        addTo(maMouseListeners, xListener);
        listenInside();
    }
    void removeMouseListener(const orv::Reference<awt::XMouseListener>& xListener) override
    {
        removeFrom(maMouseListeners, xListener);
    }
    void addMouseMotionListener(const orv::Reference<awt::XMouseMotionListener>& xListener) override
    {
        addTo(maMotionListeners, xListener);
        listenInside();
    }
    void
    removeMouseMotionListener(const orv::Reference<awt::XMouseMotionListener>& xListener) override
    {
        removeFrom(maMotionListeners, xListener);
    }
    void addPaintListener(const orv::Reference<awt::XPaintListener>& xListener) override
    {
        addTo(maPaintListeners, xListener);
    }
    void removePaintListener(const orv::Reference<awt::XPaintListener>& xListener) override
    {
        removeFrom(maPaintListeners, xListener);
    }

    bool setGraphics(const orv::Reference<awt::XGraphics>& xGraphics) override
    {
        SolarMutexGuard aGuard;
        // An empty context is accepted and clears the present one. Any other must come from a
        // ZAVXDevice that still has its output device, since draw has no other way to reach the
        // pixels; a refused context leaves the earlier one in place.
        if (xGraphics.is() && !ZAVXDevice::GetOutputDevice(xGraphics->getDevice()))
            return false;
        mxGraphics = xGraphics;
        return true;
    }
    orv::Reference<awt::XGraphics> getGraphics() override
    {
        SolarMutexGuard aGuard;
        return mxGraphics;
    }
    awt::Size getSize() override
    {
        SolarMutexGuard aGuard;
        if (!mpWindow)
            return awt::Size();
        // The output area, whereas getPosSize reports the window's GetSizePixel; the two need not
        // agree.
        const Size aSize = mpWindow->GetOutputSizePixel();
        return awt::Size(aSize.Width(), aSize.Height());
    }
    void draw(sal_Int32 nX, sal_Int32 nY) override
    {
        SolarMutexGuard aGuard;
        // The device is looked up anew for each drawing, as it may have lost its output device
        // since setGraphics accepted it. With no window, no context or no device left, nothing is
        // drawn.
        OutputDevice* pDevice = mpWindow && mxGraphics.is()
                                    ? ZAVXDevice::GetOutputDevice(mxGraphics->getDevice())
                                    : nullptr;
        if (!pDevice)
            return;
        const Bitmap aPicture = RenderWindow(*mpWindow);
        // The target position is in pixels, so the device's map mode is switched off for the one
        // call and put back afterwards for whoever paints next.
        const bool bMap = pDevice->IsMapModeEnabled();
        pDevice->EnableMapMode(false);
        pDevice->DrawBitmap(Point(nX, nY), aPicture);
        pDevice->EnableMapMode(bMap);
    }
    void setZoom(float fZoomX, float) override
    {
        SolarMutexGuard aGuard;
        // Only the horizontal factor is used, for both directions. Zero and negative factors are
        // ignored and leave the zoom as it was.
        if (mpWindow && fZoomX > 0)
            mpWindow->SetZoom(Fraction(double(fZoomX)));
    }

    void disposing() override
    {
        // The lists are swapped out under the mutex and told after it is released. A listener that
        // answers by removing itself then finds an empty member list and cannot disturb the vector
        // being walked here.
        std::vector<orv::Reference<awt::XWindowListener>> aListeners;
        std::vector<orv::Reference<awt::XFocusListener>> aFocusListeners;
        std::vector<orv::Reference<awt::XTopWindowListener>> aTopListeners;
        std::vector<orv::Reference<awt::XKeyListener>> aKeyListeners;
        std::vector<orv::Reference<awt::XMouseListener>> aMouseListeners;
        std::vector<orv::Reference<awt::XMouseMotionListener>> aMotionListeners;
        std::vector<orv::Reference<awt::XPaintListener>> aPaintListeners;
        {
            osl::MutexGuard aGuard(m_aMutex);
            aListeners.swap(maListeners);
            aFocusListeners.swap(maFocusListeners);
            aTopListeners.swap(maTopListeners);
            aKeyListeners.swap(maKeyListeners);
            aMouseListeners.swap(maMouseListeners);
            aMotionListeners.swap(maMotionListeners);
            aPaintListeners.swap(maPaintListeners);
        }
        const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
        tellDisposing(aListeners, aEvent);
        tellDisposing(aFocusListeners, aEvent);
        tellDisposing(aTopListeners, aEvent);
        tellDisposing(aKeyListeners, aEvent);
        tellDisposing(aMouseListeners, aEvent);
        tellDisposing(aMotionListeners, aEvent);
        tellDisposing(aPaintListeners, aEvent);
        {
            SolarMutexGuard aGuard;
            mxGraphics.clear();
        }
        // If the window's death led here, Detach has already run and this call returns at once. If
        // a client disposed the component, this is where the links and the map entry go; the
        // window lives on, and the next GetInterface for it makes a new peer.
        Detach();
    }

private:
    DECL_LINK(WindowEventHdl, VclWindowEvent*);
    DECL_LINK(InsideEventHdl, VclWindowEvent*);

    template <class L>
    static void tellDisposing(const std::vector<orv::Reference<L>>& rListeners,
                              const lang::EventObject& rEvent)
    {
        for (const auto& xListener : rListeners)
            xListener->disposing(rEvent);
    }

    // Gives the notifying loops their own list, so listeners may add or remove entries while being
    // called and no call is made under m_aMutex. A listener removed during a round can still hear
    // that round's event.
    template <class L>
    std::vector<orv::Reference<L>> copyOf(const std::vector<orv::Reference<L>>& r)
    {
        osl::MutexGuard aGuard(m_aMutex);
        return r;
    }

    // The windows inside this one tell only their own listeners: the application's listener
    // hears them all, and is asked for once.
    void listenInside()
    {
        SolarMutexGuard aGuard;
        // The flag keeps one application listener however many key and mouse listeners are added.
        // It stays on when the last of them is removed and is taken off only in Detach, so without
        // a window it must not be switched on at all.
        if (mbListensInside || !mpWindow)
            return;
        mbListensInside = true;
        Application::AddEventListener(LINK(this, WindowPeer, InsideEventHdl));
    }

    void notifyKey(const VclWindowEvent& rEvent);
    void notifyMouse(const VclWindowEvent& rEvent);
    void notifyPaint(const Rectangle& rArea);

    template <class L>
    void addTo(std::vector<orv::Reference<L>>& rListeners, const orv::Reference<L>& xListener)
    {
        if (!xListener.is())
            return;
        // The test and the insertion share the mutex with the swap in disposing(). A listener
        // therefore either gets into the list before the swap and is told there, or finds the
        // component ending and is told here.
        osl::MutexGuard aGuard(m_aMutex);
        if (rBHelper.bDisposed || rBHelper.bInDispose)
        {
            // As with every component: a listener added too late hears of the end at once.
            xListener->disposing(lang::EventObject(static_cast<cppo::OWeakObject*>(this)));
            return;
        }
        rListeners.push_back(xListener);
    }
    template <class L>
    void removeFrom(std::vector<orv::Reference<L>>& rListeners, const orv::Reference<L>& xListener)
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Takes out one entry, the first that matches: a listener added twice to this peer has to
        // be removed twice. An unknown listener is ignored.
        const auto it = std::find(rListeners.begin(), rListeners.end(), xListener);
        if (it != rListeners.end())
            rListeners.erase(it);
    }
    /** The focus came (bGained) or went; on leaving, the event names the window it went to. */
    void notifyFocus(bool bGained)
    {
        std::vector<orv::Reference<awt::XFocusListener>> aListeners;
        {
            osl::MutexGuard aGuard(m_aMutex);
            aListeners = maFocusListeners;
        }
        awt::FocusEvent aEvent;
        aEvent.Source = static_cast<cppo::OWeakObject*>(this);
        // Asked at the time of the loss, so it is whichever window holds the focus now.
        // GetInterface may make a peer for that window, and gives an empty reference if there is
        // no focus window.
        if (!bGained)
            aEvent.NextFocus = ZAVOrvHelper::GetInterface(Window::GetFocusWindow());
        for (const auto& xListener : aListeners)
        {
            if (bGained)
                xListener->focusGained(aEvent);
            else
                xListener->focusLost(aEvent);
        }
    }

    void notifyActivation(bool bActivated)
    {
        std::vector<orv::Reference<awt::XTopWindowListener>> aListeners;
        {
            osl::MutexGuard aGuard(m_aMutex);
            aListeners = maTopListeners;
        }
        const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
        for (const auto& xListener : aListeners)
        {
            if (bActivated)
                xListener->windowActivated(aEvent);
            else
                xListener->windowDeactivated(aEvent);
        }
    }

    // Ends the tie between peer and window, and may be called more than once. The map's reference
    // can be the last one, so the peer may be destroyed when this returns; a caller that goes on
    // using it needs a reference of its own, as WindowEventHdl has.
    void Detach()
    {
        Window* pWindow = mpWindow;
        if (!pWindow)
            return;
        // Cleared before anything else, so a second call finds nothing to do. The local copy is
        // still needed to take off the link and as the key of the map entry.
        mpWindow = nullptr;
        // The application outlives the window, so this link is removed whatever state the window
        // is in; left behind, it would point at a destroyed peer.
        if (mbListensInside)
            Application::RemoveEventListener(LINK(this, WindowPeer, InsideEventHdl));
        mbListensInside = false;
        if (Window::IsAlive(pWindow) && !pWindow->IsDisposed())
            pWindow->RemoveEventListener(LINK(this, WindowPeer, WindowEventHdl));
        // Erasing the entry drops the map's reference; this one keeps the peer alive until the
        // function has finished.
        const rtl::Reference<WindowPeer> xKeep(this);
        peers().erase(pWindow);
    }

    std::vector<orv::Reference<awt::XWindowListener>> Listeners()
    {
        osl::MutexGuard aGuard(m_aMutex);
        return maListeners;
    }

    // Needs a window, so it is called only from WindowEventHdl, which has tested for one. The
    // event is built once before the listeners are called, and each of them sees the same geometry
    // even if an earlier one moves the window.
    awt::WindowEvent MakeWindowEvent() const
    {
        awt::WindowEvent aEvent;
        aEvent.Source = static_cast<cppo::OWeakObject*>(const_cast<WindowPeer*>(this));
        const Point aPos = mpWindow->GetPosPixel();
        const Size aSize = mpWindow->GetSizePixel();
        aEvent.X = aPos.X();
        aEvent.Y = aPos.Y();
        aEvent.Width = aSize.Width();
        aEvent.Height = aSize.Height();
        return aEvent;
    }

    // Not owned. Detach sets it to null and nothing sets it again.
    Window* mpWindow;
    std::vector<orv::Reference<awt::XWindowListener>> maListeners;
    std::vector<orv::Reference<awt::XFocusListener>> maFocusListeners;
    std::vector<orv::Reference<awt::XTopWindowListener>> maTopListeners;
    std::vector<orv::Reference<awt::XKeyListener>> maKeyListeners;
    std::vector<orv::Reference<awt::XMouseListener>> maMouseListeners;
    std::vector<orv::Reference<awt::XMouseMotionListener>> maMotionListeners;
    std::vector<orv::Reference<awt::XPaintListener>> maPaintListeners;
    // Guarded by the SolarMutex, unlike the listener lists above, which belong to m_aMutex.
    orv::Reference<awt::XGraphics> mxGraphics;
    const bool mbTop;
    bool mbListensInside = false;
    // Whether the mouse was last moved over this window or one inside it.
    bool mbMouseInside = false;
};

void WindowPeer::notifyKey(const VclWindowEvent& rEvent)
{
    Window* pFrom = rEvent.GetWindow();
    // A key the focus window left goes on to its system window's listeners: heard already.
    Window* pFocus = Window::GetFocusWindow();
    // With the focus in a field inside a panel, a key first comes from the field, where pFrom is
    // pFocus, and is reported. When the same key comes again from the panel, the field is a child
    // of pFrom and the event is skipped. Without the test listeners would hear one key twice.
    if (pFocus && pFocus != pFrom && pFrom->IsChild(pFocus))
        return;
    const awt::KeyEvent aEvent = ZAVOrvHelper::CreateKeyEvent(
        *static_cast<const KeyEvent*>(rEvent.GetData()), static_cast<cppo::OWeakObject*>(this));
    const bool bPressed = rEvent.GetId() == VCLEVENT_WINDOW_KEYINPUT;
    for (const auto& xListener : copyOf(maKeyListeners))
    {
        if (bPressed)
            xListener->keyPressed(aEvent);
        else
            xListener->keyReleased(aEvent);
    }
}

// Gets the mouse events of all the application's windows, not only of those inside this one,
// because a move over another window is what shows that the mouse has left. What it needs from
// mpWindow is read before the first listener is called, since a listener may dispose this peer and
// so clear the pointer.
void WindowPeer::notifyMouse(const VclWindowEvent& rEvent)
{
    Window* pFrom = rEvent.GetWindow();
    const bool bInside = mpWindow->IsWindowOrChild(pFrom);
    const MouseEvent& rMouse = *static_cast<const MouseEvent*>(rEvent.GetData());
    awt::MouseEvent aEvent =
        ZAVOrvHelper::CreateMouseEvent(rMouse, static_cast<cppo::OWeakObject*>(this));
    // The position is relative to the window the event came from and is carried over by way of the
    // screen. For a child whose output area starts at 30, 40 in this window, a mouse at 5, 6 in
    // the child is reported at 35, 46.
    const Point aAt =
        mpWindow->ScreenToOutputPixel(pFrom->OutputToScreenPixel(rMouse.GetPosPixel()));
    aEvent.X = aAt.X();
    aEvent.Y = aAt.Y();
    if (rEvent.GetId() == VCLEVENT_WINDOW_MOUSEMOVE)
    {
        // Entering and leaving are worked out from a change between two moves. Going from this
        // window to one inside it changes nothing, as both count as inside. The flag is updated
        // before the calls, so the same change is not reported again.
        if (bInside != mbMouseInside)
        {
            mbMouseInside = bInside;
            for (const auto& xListener : copyOf(maMouseListeners))
            {
                if (bInside)
                    xListener->mouseEntered(aEvent);
                else
                    xListener->mouseExited(aEvent);
            }
        }
        if (!bInside)
            return;
        for (const auto& xListener : copyOf(maMotionListeners))
        {
            // A move with any button held is a drag; the same listeners get one call or the other,
            // never both.
            if (aEvent.Buttons)
                xListener->mouseDragged(aEvent);
            else
                xListener->mouseMoved(aEvent);
        }
        return;
    }
    if (!bInside)
        return;
    const bool bPressed = rEvent.GetId() == VCLEVENT_WINDOW_MOUSEBUTTONDOWN;
    for (const auto& xListener : copyOf(maMouseListeners))
    {
        if (bPressed)
            xListener->mousePressed(aEvent);
        else
            xListener->mouseReleased(aEvent);
    }
}

void WindowPeer::notifyPaint(const Rectangle& rArea)
{
    awt::PaintEvent aEvent;
    aEvent.Source = static_cast<cppo::OWeakObject*>(this);
    aEvent.UpdateRect =
        awt::Rectangle(rArea.Left(), rArea.Top(), rArea.GetWidth(), rArea.GetHeight());
    // Zero says that no further paint events follow as part of this one.
    aEvent.Count = 0;
    for (const auto& xListener : copyOf(maPaintListeners))
        xListener->windowPaint(aEvent);
}

IMPL_LINK(WindowPeer, InsideEventHdl, VclWindowEvent*, pEvent)
{
    // An event without data is dropped here because notifyKey and notifyMouse cast the data and
    // use it without a test.
    if (!pEvent || !mpWindow || !pEvent->GetWindow() || !pEvent->GetData())
        return 0;
    // A listener may dispose this component and drop the last outside reference; this one keeps
    // the object valid until the handler returns.
    const rtl::Reference<WindowPeer> xKeep(this);
    switch (pEvent->GetId())
    {
    case VCLEVENT_WINDOW_KEYINPUT:
    case VCLEVENT_WINDOW_KEYUP:
        if (mpWindow->IsWindowOrChild(pEvent->GetWindow()))
            notifyKey(*pEvent);
        break;
    case VCLEVENT_WINDOW_MOUSEMOVE:
    case VCLEVENT_WINDOW_MOUSEBUTTONDOWN:
    case VCLEVENT_WINDOW_MOUSEBUTTONUP:
        // Passed on without the inside test that keys get, as notifyMouse must see moves elsewhere
        // to report mouseExited.
        notifyMouse(*pEvent);
        break;
    default:
        break;
    }
    return 0;
}

IMPL_LINK(WindowPeer, WindowEventHdl, VclWindowEvent*, pEvent)
{
    if (!pEvent || pEvent->GetWindow() != mpWindow || !mpWindow)
        return 0;
    const rtl::Reference<WindowPeer> xKeep(this);
    switch (pEvent->GetId())
    {
    case VCLEVENT_OBJECT_DYING:
        // The window goes: its component window goes with it.
        Detach();
        // Detach has run by now, so mpWindow is null while the listeners are told. One that calls
        // back, say for the size, gets an empty value and does not reach into the dying window.
        dispose();
        break;
    case VCLEVENT_WINDOW_RESIZE:
    {
        const awt::WindowEvent aEvent = MakeWindowEvent();
        for (const auto& xListener : Listeners())
            xListener->windowResized(aEvent);
        break;
    }
    case VCLEVENT_WINDOW_MOVE:
    {
        const awt::WindowEvent aEvent = MakeWindowEvent();
        for (const auto& xListener : Listeners())
            xListener->windowMoved(aEvent);
        break;
    }
    case VCLEVENT_WINDOW_PAINT:
        if (pEvent->GetData())
            notifyPaint(*static_cast<const Rectangle*>(pEvent->GetData()));
        break;
    case VCLEVENT_WINDOW_GETFOCUS:
    case VCLEVENT_WINDOW_LOSEFOCUS:
        notifyFocus(pEvent->GetId() == VCLEVENT_WINDOW_GETFOCUS);
        break;
    case VCLEVENT_WINDOW_ACTIVATE:
    case VCLEVENT_WINDOW_DEACTIVATE:
        notifyActivation(pEvent->GetId() == VCLEVENT_WINDOW_ACTIVATE);
        break;
    case VCLEVENT_WINDOW_SHOW:
    case VCLEVENT_WINDOW_HIDE:
    {
        const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
        const bool bShown = pEvent->GetId() == VCLEVENT_WINDOW_SHOW;
        for (const auto& xListener : Listeners())
        {
            if (bShown)
                xListener->windowShown(aEvent);
            else
                xListener->windowHidden(aEvent);
        }
        break;
    }
    default:
        break;
    }
    return 0;
}
// The controls of a window by name, in the order they were added.
class ControlContainer : protected cppo::BaseMutex,
                         public cppo::WeakComponentImplHelper<awt::XControlContainer>
{
public:
    ControlContainer() : WeakComponentImplHelper(m_aMutex) {}

    orv::Sequence<orv::Reference<awt::XControl>> getControls() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        orv::Sequence<orv::Reference<awt::XControl>> aControls(sal_Int32(maControls.size()));
        for (size_t i = 0; i < maControls.size(); ++i)
            aControls[sal_Int32(i)] = maControls[i].second;
        return aControls;
    }
    orv::Reference<awt::XControl> getControl(const rtl::OUString& rName) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Names are not checked for being unique. With two controls of the same name the one added
        // first is found, and the second shows up only after the first has been removed.
        for (const auto& [aName, xControl] : maControls)
            if (aName == rName)
                return xControl;
        return {};
    }
    void addControl(const rtl::OUString& rName,
                    const orv::Reference<awt::XControl>& xControl) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // An empty control, or one that comes when the container is ending or has ended, is
        // ignored without an error.
        if (xControl.is() && !rBHelper.bDisposed && !rBHelper.bInDispose)
            maControls.emplace_back(rName, xControl);
    }
    void removeControl(const orv::Reference<awt::XControl>& xControl) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Goes by the control itself, not its name, and removes the first entry that holds it.
        const auto it = std::find_if(maControls.begin(), maControls.end(),
                                     [&](const auto& r) { return r.second == xControl; });
        if (it != maControls.end())
            maControls.erase(it);
    }
    void disposing() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Only lets go of the controls; they are not disposed here and live on with their other
        // holders.
        maControls.clear();
    }

private:
    std::vector<std::pair<rtl::OUString, orv::Reference<awt::XControl>>> maControls;
};
} // namespace

namespace
{
// Translates the toolkit's modifier bits one by one into those of the component interface. Bits
// other than these three are dropped, so a new modifier has to be added here to reach the
// listeners.
sal_Int16 modifiersOf(sal_uInt16 nCode)
{
    sal_Int16 n = 0;
    if (nCode & KEY_SHIFT)
        n |= awt::KeyModifier::SHIFT;
    if (nCode & KEY_MOD1)
        n |= awt::KeyModifier::MOD1;
    if (nCode & KEY_MOD2)
        n |= awt::KeyModifier::MOD2;
    return n;
}
} // namespace

awt::KeyEvent ZAVOrvHelper::CreateKeyEvent(const KeyEvent& rEvent,
                                           const orv::Reference<orv::XInterface>& xSource)
{
    awt::KeyEvent aEvent;
    aEvent.Source = xSource;
    aEvent.Modifiers = modifiersOf(rEvent.GetKeyCode().GetModifier());
    // The code comes without its modifiers, which travel in their own field, and is passed on as
    // the same number with no table between toolkit and component keys.
    aEvent.KeyCode = sal_Int16(rEvent.GetKeyCode().GetCode());
    aEvent.KeyChar = rEvent.GetCharCode();
    return aEvent;
}

awt::MouseEvent ZAVOrvHelper::CreateMouseEvent(const MouseEvent& rEvent,
                                               const orv::Reference<orv::XInterface>& xSource)
{
    awt::MouseEvent aEvent;
    aEvent.Source = xSource;
    aEvent.Modifiers = modifiersOf(rEvent.GetModifier());
    const sal_uInt16 nButtons = rEvent.GetButtons();
    aEvent.Buttons = sal_Int16(((nButtons & MOUSE_LEFT) ? awt::MouseButton::LEFT : 0) |
                               ((nButtons & MOUSE_RIGHT) ? awt::MouseButton::RIGHT : 0) |
                               ((nButtons & MOUSE_MIDDLE) ? awt::MouseButton::MIDDLE : 0));
    // Relative to the window the toolkit event belongs to. A caller that reports for another
    // window has to replace both values, as notifyMouse does.
    aEvent.X = rEvent.GetPosPixel().X();
    aEvent.Y = rEvent.GetPosPixel().Y();
    aEvent.ClickCount = rEvent.GetClicks();
    aEvent.PopupTrigger = (nButtons & MOUSE_RIGHT) != 0;
    return aEvent;
}

orv::Reference<awt::XControlContainer> ZAVOrvHelper::CreateControlContainer()
{
    return new ControlContainer;
}

// Gives the same component window for as long as the toolkit window lives and its peer is not
// disposed. It takes no lock, so the caller must hold the SolarMutex.
orv::Reference<awt::XWindow> ZAVOrvHelper::GetInterface(Window* pWindow)
{
    // The order matters: the pointer may belong to a window already deleted, so IsAlive has to
    // pass before IsDisposed may look into it.
    if (!pWindow || !Window::IsAlive(pWindow) || pWindow->IsDisposed())
        return {};
    auto& rPeers = peers();
    const auto it = rPeers.find(pWindow);
    if (it != rPeers.end())
        return it->second.get();
    rtl::Reference<WindowPeer> xPeer(new WindowPeer(pWindow));
    rPeers.emplace(pWindow, xPeer);
    return xPeer.get();
}

Window* ZAVOrvHelper::GetWindow(const orv::Reference<awt::XWindow>& xWindow)
{
    // Only peers made here are recognised. An empty reference, a proxy for a remote window or
    // another implementation such as a control gives null, so callers have to expect that.
    const auto* pPeer = dynamic_cast<const WindowPeer*>(xWindow.get());
    if (!pPeer)
        return nullptr;
    Window* pWindow = pPeer->GetWindow();
    return pWindow && Window::IsAlive(pWindow) && !pWindow->IsDisposed() ? pWindow : nullptr;
}
