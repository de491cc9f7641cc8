// The control base: what is set on a control before its peer exists is kept and handed on.
#include <awtbridge/orvcontrol.hxx>

#include <com/tav/quor/awt/PosSize.hxx>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;

// Keeps a control's settings apart from the peer that shows them. The setters for placing,
// visibility, enabling, zoom and graphics store their value under maMutex, let go of it, and then
// pass the call to the peer's window or view if there is one. setPeer replays the stored state on
// a new peer, so a control can be set up before or after its peer arrives. Listeners take the same
// path through keep and drop. Calls to the peer are made outside maMutex, and new code has to hold
// to that.
OrvControl::~OrvControl() = default;

void OrvControl::setModel(const orv::Reference<awt::XControlModel>& xModel)
{
    osl::MutexGuard aGuard(maMutex);
    mxModel = xModel;
}

orv::Reference<awt::XControlModel> OrvControl::getModel()
{
    osl::MutexGuard aGuard(maMutex);
    return mxModel;
}

orv::Reference<awt::XWindowPeer> OrvControl::getPeer()
{
    osl::MutexGuard aGuard(maMutex);
    return mxPeer;
}

// Copies the peer under maMutex and asks it for its window after the guard has gone, since
// getWindow runs code outside this class. The result is empty while no peer is set, so callers
// test it before use.
orv::Reference<awt::XWindow> OrvControl::peerWindow()
{
    orv::Reference<awt::XWindowPeer> xPeer;
    {
        osl::MutexGuard aGuard(maMutex);
        xPeer = mxPeer;
    }
    return xPeer.is() ? xPeer->getWindow() : orv::Reference<awt::XWindow>();
}

orv::Reference<awt::XView> OrvControl::peerView()
{
    return orv::Reference<awt::XView>(peerWindow(), orv::QUERY);
}

// Stores the peer and copies the kept state in one guarded block, then replays the copy. The kept
// values stay in place, so a later peer gets them as well. A null peer is stored too: the setters
// then go back to only keeping.
void OrvControl::setPeer(const orv::Reference<awt::XWindowPeer>& xPeer)
{
    awt::Rectangle aPosSize;
    sal_Int16 nPosSizeSet;
    bool bVisible, bEnabled;
    float fZoomX, fZoomY;
    orv::Reference<awt::XGraphics> xGraphics;
    std::vector<orv::Reference<awt::XWindowListener>> aWindowListeners;
    std::vector<orv::Reference<awt::XFocusListener>> aFocusListeners;
    std::vector<orv::Reference<awt::XKeyListener>> aKeyListeners;
    std::vector<orv::Reference<awt::XMouseListener>> aMouseListeners;
    std::vector<orv::Reference<awt::XMouseMotionListener>> aMotionListeners;
    std::vector<orv::Reference<awt::XPaintListener>> aPaintListeners;
    {
        osl::MutexGuard aGuard(maMutex);
        mxPeer = xPeer;
        aPosSize = maPosSize;
        nPosSizeSet = mnPosSizeSet;
        bVisible = mbVisible;
        bEnabled = mbEnabled;
        fZoomX = mfZoomX;
        fZoomY = mfZoomY;
        xGraphics = mxGraphics;
        aWindowListeners = maWindowListeners;
        aFocusListeners = maFocusListeners;
        aKeyListeners = maKeyListeners;
        aMouseListeners = maMouseListeners;
        aMotionListeners = maMotionListeners;
        aPaintListeners = maPaintListeners;
    }
    // The window is told without the control's mutex: its listeners may call back.
    const orv::Reference<awt::XWindow> xWindow = xPeer.is() ? xPeer->getWindow() : nullptr;
    if (!xWindow.is())
        return;
    const orv::Reference<awt::XView> xView(xWindow, orv::QUERY);
    if (xView.is())
        xView->setZoom(fZoomX, fZoomY);
    // Only what was set: a control never placed keeps the size its peer chose.
    if (nPosSizeSet)
        xWindow->setPosSize(aPosSize.X, aPosSize.Y, aPosSize.Width, aPosSize.Height, nPosSizeSet);
    xWindow->setVisible(bVisible);
    xWindow->setEnable(bEnabled);
    // The listeners come after placing and showing, so those calls are made before any listener is
    // registered here.
    for (const auto& x : aWindowListeners)
        xWindow->addWindowListener(x);
    for (const auto& x : aFocusListeners)
        xWindow->addFocusListener(x);
    if (const orv::Reference<awt::XWindowEvents> xEvents(xWindow, orv::QUERY); xEvents.is())
    {
        for (const auto& x : aKeyListeners)
            xEvents->addKeyListener(x);
        for (const auto& x : aMouseListeners)
            xEvents->addMouseListener(x);
        for (const auto& x : aMotionListeners)
            xEvents->addMouseMotionListener(x);
        for (const auto& x : aPaintListeners)
            xEvents->addPaintListener(x);
    }
    if (xView.is() && xGraphics.is())
        xView->setGraphics(xGraphics);
}

void OrvControl::setPosSize(sal_Int32 nX, sal_Int32 nY, sal_Int32 nWidth, sal_Int32 nHeight,
                            sal_Int16 nFlags)
{
    {
        osl::MutexGuard aGuard(maMutex);
        // The flags add up over calls while the rectangle keeps the latest value of each flagged
        // part. Setting X and Y to 10 and 20, and later only WIDTH to 300, leaves all three flags
        // set: setPeer then places the window at 10, 20 with width 300 and leaves the height to
        // the peer.
        mnPosSizeSet |= nFlags & awt::PosSize::POSSIZE;
        if (nFlags & awt::PosSize::X)
            maPosSize.X = nX;
        if (nFlags & awt::PosSize::Y)
            maPosSize.Y = nY;
        if (nFlags & awt::PosSize::WIDTH)
            maPosSize.Width = nWidth;
        if (nFlags & awt::PosSize::HEIGHT)
            maPosSize.Height = nHeight;
    }
    // The peer gets this call's own flags, not the sum, so parts not named now stay as the window
    // has them.
    if (const orv::Reference<awt::XWindow> xWindow = peerWindow(); xWindow.is())
        xWindow->setPosSize(nX, nY, nWidth, nHeight, nFlags);
}

awt::Rectangle OrvControl::getPosSize()
{
    // A live window knows its real place, which may have changed since setPosSize; the kept
    // rectangle answers only when there is no window.
    if (const orv::Reference<awt::XWindow> xWindow = peerWindow(); xWindow.is())
        return xWindow->getPosSize();
    osl::MutexGuard aGuard(maMutex);
    return maPosSize;
}

void OrvControl::setVisible(bool bVisible)
{
    {
        osl::MutexGuard aGuard(maMutex);
        mbVisible = bVisible;
    }
    if (const orv::Reference<awt::XWindow> xWindow = peerWindow(); xWindow.is())
        xWindow->setVisible(bVisible);
}

void OrvControl::setEnable(bool bEnable)
{
    {
        osl::MutexGuard aGuard(maMutex);
        mbEnabled = bEnable;
    }
    if (const orv::Reference<awt::XWindow> xWindow = peerWindow(); xWindow.is())
        xWindow->setEnable(bEnable);
}

void OrvControl::setFocus()
{
    // Focus is not kept: without a peer window the request is dropped, and setPeer does not repeat
    // it.
    if (const orv::Reference<awt::XWindow> xWindow = peerWindow(); xWindow.is())
        xWindow->setFocus();
}

template <class I, class L>
void OrvControl::keep(std::vector<orv::Reference<L>>& rListeners, const orv::Reference<L>& x,
                      void (I::*pAdd)(const orv::Reference<L>&))
{
    if (!x.is())
        return;
    {
        osl::MutexGuard aGuard(maMutex);
        rListeners.push_back(x);
    }
    if (const orv::Reference<I> xWindow(peerWindow(), orv::QUERY); xWindow.is())
        (xWindow.get()->*pAdd)(x);
}

// The mirror of keep: the listener leaves the list, so that setPeer does not hand it to a later
// peer, and is taken off the present window. One that was never kept leaves the list as it is.
template <class I, class L>
void OrvControl::drop(std::vector<orv::Reference<L>>& rListeners, const orv::Reference<L>& x,
                      void (I::*pRemove)(const orv::Reference<L>&))
{
    {
        osl::MutexGuard aGuard(maMutex);
        std::erase(rListeners, x);
    }
    if (const orv::Reference<I> xWindow(peerWindow(), orv::QUERY); xWindow.is())
        (xWindow.get()->*pRemove)(x);
}

void OrvControl::addWindowListener(const orv::Reference<awt::XWindowListener>& x)
{
    keep(maWindowListeners, x, &awt::XWindow::addWindowListener);
}

void OrvControl::removeWindowListener(const orv::Reference<awt::XWindowListener>& x)
{
    drop(maWindowListeners, x, &awt::XWindow::removeWindowListener);
}

void OrvControl::addFocusListener(const orv::Reference<awt::XFocusListener>& x)
{
    keep(maFocusListeners, x, &awt::XWindow::addFocusListener);
}

void OrvControl::removeFocusListener(const orv::Reference<awt::XFocusListener>& x)
{
    drop(maFocusListeners, x, &awt::XWindow::removeFocusListener);
}

void OrvControl::addKeyListener(const orv::Reference<awt::XKeyListener>& x)
{
    keep(maKeyListeners, x, &awt::XWindowEvents::addKeyListener);
}

void OrvControl::removeKeyListener(const orv::Reference<awt::XKeyListener>& x)
{
    drop(maKeyListeners, x, &awt::XWindowEvents::removeKeyListener);
}

void OrvControl::addMouseListener(const orv::Reference<awt::XMouseListener>& x)
{
    keep(maMouseListeners, x, &awt::XWindowEvents::addMouseListener);
}

void OrvControl::removeMouseListener(const orv::Reference<awt::XMouseListener>& x)
{
    drop(maMouseListeners, x, &awt::XWindowEvents::removeMouseListener);
}

void OrvControl::addMouseMotionListener(const orv::Reference<awt::XMouseMotionListener>& x)
{
    keep(maMotionListeners, x, &awt::XWindowEvents::addMouseMotionListener);
}

void OrvControl::removeMouseMotionListener(const orv::Reference<awt::XMouseMotionListener>& x)
{
    drop(maMotionListeners, x, &awt::XWindowEvents::removeMouseMotionListener);
}

void OrvControl::addPaintListener(const orv::Reference<awt::XPaintListener>& x)
{
    keep(maPaintListeners, x, &awt::XWindowEvents::addPaintListener);
}

void OrvControl::removePaintListener(const orv::Reference<awt::XPaintListener>& x)
{
    drop(maPaintListeners, x, &awt::XWindowEvents::removePaintListener);
}

bool OrvControl::setGraphics(const orv::Reference<awt::XGraphics>& xGraphics)
{
    {
        osl::MutexGuard aGuard(maMutex);
        mxGraphics = xGraphics;
    }
    // With a view its verdict is returned, though the context stays kept either way; without one
    // nothing can refuse it yet, so the answer is true.
    if (const orv::Reference<awt::XView> xView = peerView(); xView.is())
        return xView->setGraphics(xGraphics);
    return true;
}

orv::Reference<awt::XGraphics> OrvControl::getGraphics()
{
    osl::MutexGuard aGuard(maMutex);
    return mxGraphics;
}

awt::Size OrvControl::getSize()
{
    const awt::Rectangle aPosSize = getPosSize();
    return awt::Size(aPosSize.Width, aPosSize.Height);
}

void OrvControl::draw(sal_Int32 nX, sal_Int32 nY)
{
    if (const orv::Reference<awt::XView> xView = peerView(); xView.is())
        xView->draw(nX, nY);
}

void OrvControl::setZoom(float fZoomX, float fZoomY)
{
    {
        // Both factors are stored in one guarded step, so setPeer cannot copy a new X with an old
        // Y. No range is checked here.
        osl::MutexGuard aGuard(maMutex);
        mfZoomX = fZoomX;
        mfZoomY = fZoomY;
    }
    if (const orv::Reference<awt::XView> xView = peerView(); xView.is())
        xView->setZoom(fZoomX, fZoomY);
}
