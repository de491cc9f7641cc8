// The control base: what is set on a control before its peer exists is kept and handed on.
#include <awtbridge/orvcontrol.hxx>

#include <com/tav/quor/awt/PosSize.hxx>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;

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

orv::Reference<awt::XWindow> OrvControl::peerWindow()
{
    orv::Reference<awt::XWindowPeer> xPeer;
    {
        osl::MutexGuard aGuard(maMutex);
        xPeer = mxPeer;
    }
    return xPeer.is() ? xPeer->getWindow() : orv::Reference<awt::XWindow>();
}

void OrvControl::setPeer(const orv::Reference<awt::XWindowPeer>& xPeer)
{
    awt::Rectangle aPosSize;
    sal_Int16 nPosSizeSet;
    bool bVisible, bEnabled;
    std::vector<orv::Reference<awt::XWindowListener>> aWindowListeners;
    std::vector<orv::Reference<awt::XFocusListener>> aFocusListeners;
    {
        osl::MutexGuard aGuard(maMutex);
        mxPeer = xPeer;
        aPosSize = maPosSize;
        nPosSizeSet = mnPosSizeSet;
        bVisible = mbVisible;
        bEnabled = mbEnabled;
        aWindowListeners = maWindowListeners;
        aFocusListeners = maFocusListeners;
    }
    // The window is told without the control's mutex: its listeners may call back.
    const orv::Reference<awt::XWindow> xWindow = xPeer.is() ? xPeer->getWindow() : nullptr;
    if (!xWindow.is())
        return;
    // Only what was set: a control never placed keeps the size its peer chose.
    if (nPosSizeSet)
        xWindow->setPosSize(aPosSize.X, aPosSize.Y, aPosSize.Width, aPosSize.Height, nPosSizeSet);
    xWindow->setVisible(bVisible);
    xWindow->setEnable(bEnabled);
    for (const auto& x : aWindowListeners)
        xWindow->addWindowListener(x);
    for (const auto& x : aFocusListeners)
        xWindow->addFocusListener(x);
}

void OrvControl::setPosSize(sal_Int32 nX, sal_Int32 nY, sal_Int32 nWidth, sal_Int32 nHeight,
                            sal_Int16 nFlags)
{
    {
        osl::MutexGuard aGuard(maMutex);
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
    if (const orv::Reference<awt::XWindow> xWindow = peerWindow(); xWindow.is())
        xWindow->setPosSize(nX, nY, nWidth, nHeight, nFlags);
}

awt::Rectangle OrvControl::getPosSize()
{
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
    if (const orv::Reference<awt::XWindow> xWindow = peerWindow(); xWindow.is())
        xWindow->setFocus();
}

void OrvControl::addWindowListener(const orv::Reference<awt::XWindowListener>& x)
{
    {
        osl::MutexGuard aGuard(maMutex);
        maWindowListeners.push_back(x);
    }
    if (const orv::Reference<awt::XWindow> xWindow = peerWindow(); xWindow.is())
        xWindow->addWindowListener(x);
}

void OrvControl::removeWindowListener(const orv::Reference<awt::XWindowListener>& x)
{
    {
        osl::MutexGuard aGuard(maMutex);
        std::erase(maWindowListeners, x);
    }
    if (const orv::Reference<awt::XWindow> xWindow = peerWindow(); xWindow.is())
        xWindow->removeWindowListener(x);
}

void OrvControl::addFocusListener(const orv::Reference<awt::XFocusListener>& x)
{
    {
        osl::MutexGuard aGuard(maMutex);
        maFocusListeners.push_back(x);
    }
    if (const orv::Reference<awt::XWindow> xWindow = peerWindow(); xWindow.is())
        xWindow->addFocusListener(x);
}

void OrvControl::removeFocusListener(const orv::Reference<awt::XFocusListener>& x)
{
    {
        osl::MutexGuard aGuard(maMutex);
        std::erase(maFocusListeners, x);
    }
    if (const orv::Reference<awt::XWindow> xWindow = peerWindow(); xWindow.is())
        xWindow->removeFocusListener(x);
}
