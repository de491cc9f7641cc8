// The player window: a child window of an office window that shows the player's video at a
// zoom level, hands mouse and focus input to the office's listeners and shows the pointer the
// office asks for. The pictures come from the player's frame store and are painted by the
// toolkit like any other child, so the video is clipped and composed with the office's windows.

#pragma once

#include "gstpipeline.hxx"

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/XFocusListener.hxx>
#include <com/tav/quor/awt/XMouseListener.hxx>
#include <com/tav/quor/awt/XMouseMotionListener.hxx>
#include <com/tav/quor/awt/XWindowListener.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/media/XPlayerWindow.hxx>
#include <cppo/implbase.hxx>
#include <cppo/interfacecontainer.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>

#include <atomic>

namespace videvur::gst
{

namespace orv = com::tav::quor::orv;
namespace media = com::tav::quor::media;
namespace awt = com::tav::quor::awt;

class Player;
class VideoArea;

/** Where the video goes in a window of W x H at a zoom level (a ZoomLevel value), for a video
    of w x h; an empty rectangle when nothing can be placed. */
awt::Rectangle layoutVideo(sal_Int32 nLevel, sal_Int32 nVideoWidth, sal_Int32 nVideoHeight,
                           sal_Int32 nWindowWidth, sal_Int32 nWindowHeight);

class PlayerWindow
    : public cppo::WeakImplHelper<media::XPlayerWindow, com::tav::quor::lang::XComponent,
                                  com::tav::quor::lang::XServiceInfo>
{
public:
    explicit PlayerWindow(const rtl::Reference<Player>& xPlayer);
    ~PlayerWindow() override;

    /** Builds the child window: the parent's component window first, then a Rectangle; false
        when either is missing or the player shows no video. */
    bool createVideoWindow(const orv::Sequence<orv::Any>& rArguments);

    // lang::XComponent: the window ends with the object, not with dispose
    void SAL_CALL dispose() override;
    void SAL_CALL
    addEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>& x) override;
    void SAL_CALL
    removeEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>& x) override;

    // awt::XWindow
    void SAL_CALL setPosSize(sal_Int32 nX, sal_Int32 nY, sal_Int32 nWidth, sal_Int32 nHeight,
                             sal_Int16 nFlags) override;
    awt::Rectangle SAL_CALL getPosSize() override;
    void SAL_CALL setVisible(bool bVisible) override;
    void SAL_CALL setEnable(bool bEnable) override;
    void SAL_CALL setFocus() override;
    void SAL_CALL addWindowListener(const orv::Reference<awt::XWindowListener>& x) override;
    void SAL_CALL removeWindowListener(const orv::Reference<awt::XWindowListener>& x) override;
    void SAL_CALL addFocusListener(const orv::Reference<awt::XFocusListener>& x) override;
    void SAL_CALL removeFocusListener(const orv::Reference<awt::XFocusListener>& x) override;

    // media::XPlayerWindow
    void SAL_CALL addMouseListener(const orv::Reference<awt::XMouseListener>& x) override;
    void SAL_CALL removeMouseListener(const orv::Reference<awt::XMouseListener>& x) override;
    void SAL_CALL
    addMouseMotionListener(const orv::Reference<awt::XMouseMotionListener>& x) override;
    void SAL_CALL
    removeMouseMotionListener(const orv::Reference<awt::XMouseMotionListener>& x) override;
    void SAL_CALL update() override;
    bool SAL_CALL setZoomLevel(sal_Int32 nLevel) override;
    sal_Int32 SAL_CALL getZoomLevel() override;
    void SAL_CALL setPointerType(sal_Int32 nType) override;

    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

    // From the child window, on the user-interface thread.
    void focusGained();
    enum class MouseAction
    {
        MOVED,
        PRESSED,
        RELEASED
    };
    void mouse(MouseAction eAction, const awt::MouseEvent& rEvent);
    void childDying() { m_pArea = nullptr; }
    sal_Int32 pointerType() const { return m_nPointerType; }

private:
    void layout();
    void detachFromFrames();
    static long LinkStubFrameArrived(void* pThis, void* pCaller);
    void frameArrived();

    rtl::Reference<Player> m_xPlayer;
    osl::Mutex m_aListenerMutex;
    cppo::OInterfaceContainerHelper m_aEventListeners;
    cppo::OInterfaceContainerHelper m_aWindowListeners;
    cppo::OInterfaceContainerHelper m_aFocusListeners;
    cppo::OInterfaceContainerHelper m_aMouseListeners;
    cppo::OInterfaceContainerHelper m_aMotionListeners;
    sal_Int32 m_nZoomLevel = 0; // none until the window exists
    VideoArea* m_pArea = nullptr;
    sal_Int32 m_nPointerType = 0;
    std::atomic<bool> m_bPosted = false; // a repaint was posted and has not run yet
    sal_uInt32 m_nPostedEvent = 0;       // its id, written under the frame store's lock
};

} // namespace videvur::gst
