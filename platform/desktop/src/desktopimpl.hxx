// The desktop and its frames.
#pragma once

#include <desktop/desktop.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDesktop.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFrameActionListener.hxx>
#include <com/tav/quor/frame/XFrames.hxx>
#include <com/tav/quor/frame/XFramesSupplier.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XTerminateListener.hxx>
#include <com/tav/quor/frame/XUntitledNumbers.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <comphelper/numberedcollection.hxx>
#include <cppo/implbase.hxx>
#include <orv/WeakReference.hxx>
#include <rtl/ref.hxx>

#include <mutex>
#include <vector>

namespace desktop
{

class Desktop;

// The view of a model that makes no controller of its own, in a frame: enough for scripts that
// go frame -> controller -> model.
com::tav::quor::orv::Reference<com::tav::quor::frame::XController>
makeGenericController(const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& xModel,
                      com::tav::quor::frame::XFrame* pFrame);

// A loaded document's frame. It leaves the desktop when its document is closed or disposed,
// by whomever.
class Frame
    : public cppo::WeakImplHelper<com::tav::quor::frame::XFrame, com::tav::quor::util::XCloseable,
                                  com::tav::quor::lang::XEventListener>
{
public:
    Frame(Desktop* pDesktop,
          const com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent>& xComponent);
    // Starts listening to the document; called once the desktop lists the frame.
    void attach();
    // The desktop lets go of the frame: it tells it nothing more.
    void detach();
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent>& getComponent() const
    {
        return m_xComponent;
    }
    // The document is shown in a window whose frame (with the window's controller and layout
    // manager) is the frame the desktop hands out from now on; empty: no longer shown.
    void showIn(const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& xWindowFrame);
    // What the desktop lists for this frame: the window's frame while there is one.
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> face();

    // XFrame: the controller of the document when it is a model.
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> getController() override;
    bool isActive() override;
    void addFrameActionListener(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrameActionListener>&
            xListener) override;
    void removeFrameActionListener(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrameActionListener>&
            xListener) override;

    // XCloseable: closes the document (its close listeners may veto: CloseVetoException, the
    // frame stays); a document that cannot be closed is disposed.
    void close(bool bDeliverOwnership) override;
    void addCloseListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XCloseListener>& xListener)
        override;
    void removeCloseListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XCloseListener>& xListener)
        override;

    // XEventListener: the document was disposed.
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

private:
    void gone();

    std::mutex m_aMutex;
    Desktop* m_pDesktop; // null once the frame has left it
    com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> m_xComponent;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> m_xController;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> m_xWindowFrame;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::frame::XFrameActionListener>>
        m_aActionListeners;
};

// One per service manager: its factory holds it until the service manager is disposed.
class Desktop : public cppo::WeakImplHelper<
                    com::tav::quor::frame::XDesktop, com::tav::quor::frame::XComponentLoader,
                    com::tav::quor::frame::XFramesSupplier, com::tav::quor::frame::XUntitledNumbers,
                    com::tav::quor::lang::XServiceInfo>
{
public:
    explicit Desktop(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
    ~Desktop() override;

    // XComponentLoader: the target frame and search flags are not looked at: every document
    // gets a new frame.
    com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> loadComponentFromURL(
        const rtl::OUString& rURL, const rtl::OUString& rTargetFrameName, sal_Int32 nSearchFlags,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments)
        override;

    // XDesktop: every terminate listener is asked (one veto: false, nothing closed), every
    // frame closed (one veto: false), then the listeners are told and forgotten.
    bool terminate() override;
    void addTerminateListener(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XTerminateListener>& xListener)
        override;
    void removeTerminateListener(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XTerminateListener>& xListener)
        override;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> getCurrentComponent() override;

    // XFramesSupplier: the frames as they are now, oldest first; the active one is the newest.
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrames> getFrames() override;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> getActiveFrame() override;

    // XUntitledNumbers: the office's numbers of untitled documents.
    sal_Int32 leaseNumber(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xComponent) override;
    void releaseNumber(sal_Int32 nNumber) override;
    void releaseNumberForComponent(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xComponent) override;
    rtl::OUString getUntitledPrefix() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    void frameGone(Frame* pFrame);
    // A document made in the office, not loaded through the desktop, gets a frame of its own
    // as a loaded one does.
    void adopt(const com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent>& xDocument);
    // The document's frame is shown in a window (see Frame::showIn); false when the desktop
    // holds no frame of the document.
    bool showIn(const com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent>& xDocument,
                const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& xWindowFrame);
    // A window of a component that is no document (the database window, the data source
    // browser) is listed among the frames, after the documents', until it goes.
    void
    listComponentFrame(const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& xFrame,
                       bool bListed);
    // The service manager goes away: the documents still open are disposed.
    void shutDown();

private:
    void checkAlive(); // m_aMutex held

    std::mutex m_aMutex;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> m_xContext;
    rtl::Reference<comphelper::NumberedCollection> m_xNumbers;
    std::vector<rtl::Reference<Frame>> m_aFrames;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>> m_aComponentFrames;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::frame::XTerminateListener>>
        m_aTerminateListeners;
    bool m_bDisposed = false;
};

} // namespace desktop
