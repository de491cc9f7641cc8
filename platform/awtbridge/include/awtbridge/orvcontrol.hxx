// The base of controls that make a window peer of their own: the model, the peer, and the
// place, size, zoom, graphics, visibility and enabled state set on the control, which reach the
// peer's window when it is made and whenever they change afterwards; window, focus, key, mouse,
// mouse motion and paint listeners set on the control are registered at the peer's window
// alike.

#pragma once

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/XControlModel.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/XFocusListener.hxx>
#include <com/tav/quor/awt/XGraphics.hxx>
#include <com/tav/quor/awt/XKeyListener.hxx>
#include <com/tav/quor/awt/XMouseListener.hxx>
#include <com/tav/quor/awt/XMouseMotionListener.hxx>
#include <com/tav/quor/awt/XPaintListener.hxx>
#include <com/tav/quor/awt/XPeerControl.hxx>
#include <com/tav/quor/awt/XView.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/awt/XWindowEvents.hxx>
#include <com/tav/quor/awt/XWindowListener.hxx>
#include <com/tav/quor/awt/XWindowPeer.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>

#include <vector>

class OrvControl
    : public cppo::WeakImplHelper<com::tav::quor::awt::XPeerControl, com::tav::quor::awt::XWindow,
                                  com::tav::quor::awt::XWindowEvents, com::tav::quor::awt::XView,
                                  com::tav::quor::lang::XServiceInfo>
{
public:
    void setModel(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XControlModel>& xModel) override;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XControlModel> getModel() override;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindowPeer> getPeer() override;

    void setPosSize(sal_Int32 nX, sal_Int32 nY, sal_Int32 nWidth, sal_Int32 nHeight,
                    sal_Int16 nFlags) override;
    com::tav::quor::awt::Rectangle getPosSize() override;
    void setVisible(bool bVisible) override;
    void setEnable(bool bEnable) override;
    void setFocus() override;
    void addWindowListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindowListener>& x) override;
    void removeWindowListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindowListener>& x) override;
    void addFocusListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XFocusListener>& x) override;
    void removeFocusListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XFocusListener>& x) override;

    void addKeyListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XKeyListener>& x) override;
    void removeKeyListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XKeyListener>& x) override;
    void addMouseListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XMouseListener>& x) override;
    void removeMouseListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XMouseListener>& x) override;
    void addMouseMotionListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XMouseMotionListener>& x)
        override;
    void removeMouseMotionListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XMouseMotionListener>& x)
        override;
    void addPaintListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XPaintListener>& x) override;
    void removePaintListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XPaintListener>& x) override;

    /** Kept for the peer, whose view draws onto it. */
    bool setGraphics(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XGraphics>& xGraphics) override;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XGraphics> getGraphics() override;
    com::tav::quor::awt::Size getSize() override;
    /** The peer's window drawn onto the graphics; nothing without a peer. */
    void draw(sal_Int32 nX, sal_Int32 nY) override;
    void setZoom(float fZoomX, float fZoomY) override;

protected:
    OrvControl() = default;
    ~OrvControl() override;
    /** Takes the peer and hands its window what was set on the control so far. */
    void setPeer(const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindowPeer>& xPeer);

    osl::Mutex maMutex;

private:
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> peerWindow();
    com::tav::quor::orv::Reference<com::tav::quor::awt::XView> peerView();

    // Keeps (or drops) a listener and registers (or removes) it at the peer's window.
    template <class I, class L>
    void keep(std::vector<com::tav::quor::orv::Reference<L>>& rListeners,
              const com::tav::quor::orv::Reference<L>& x,
              void (I::*pAdd)(const com::tav::quor::orv::Reference<L>&));
    template <class I, class L>
    void drop(std::vector<com::tav::quor::orv::Reference<L>>& rListeners,
              const com::tav::quor::orv::Reference<L>& x,
              void (I::*pRemove)(const com::tav::quor::orv::Reference<L>&));

    com::tav::quor::orv::Reference<com::tav::quor::awt::XControlModel> mxModel;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindowPeer> mxPeer;
    com::tav::quor::awt::Rectangle maPosSize;
    // The parts of the place and size that were set (PosSize flags).
    sal_Int16 mnPosSizeSet = 0;
    bool mbVisible = true;
    bool mbEnabled = true;
    float mfZoomX = 1;
    float mfZoomY = 1;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XGraphics> mxGraphics;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::awt::XWindowListener>>
        maWindowListeners;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::awt::XFocusListener>>
        maFocusListeners;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::awt::XKeyListener>> maKeyListeners;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::awt::XMouseListener>>
        maMouseListeners;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::awt::XMouseMotionListener>>
        maMotionListeners;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::awt::XPaintListener>>
        maPaintListeners;
};
