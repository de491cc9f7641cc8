// The frame inside the database window's preview: the data browser shows the selected table's
// or query's rows in it, without menus or bars, filling the preview's window.
#pragma once

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XComponentFrame.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <cppo/implbase.hxx>
#include <orv/Reference.hxx>

class Window;

namespace dared
{

namespace orv = com::tav::quor::orv;

class OPreviewFrame
    : public cppo::WeakImplHelper<
          com::tav::quor::frame::XWindowFrame, com::tav::quor::frame::XComponentFrame,
          com::tav::quor::frame::XComponentLoader, com::tav::quor::lang::XComponent>
{
public:
    /** A frame over rContainer, made by xCreator; it lets go of the window when either goes. */
    OPreviewFrame(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                  Window& rContainer, const orv::Reference<orv::XInterface>& xCreator);
    ~OPreviewFrame() override;

    // XFrame
    orv::Reference<com::tav::quor::frame::XController> getController() override;
    bool isActive() override;
    void addFrameActionListener(
        const orv::Reference<com::tav::quor::frame::XFrameActionListener>&) override
    {
    }
    void removeFrameActionListener(
        const orv::Reference<com::tav::quor::frame::XFrameActionListener>&) override
    {
    }
    // XWindowFrame
    orv::Reference<com::tav::quor::awt::XWindow> getContainerWindow() override;
    orv::Reference<orv::XInterface> getCreator() override { return m_xCreator; }
    bool isTop() override { return false; }
    // XComponentFrame
    bool
    setComponent(const orv::Reference<com::tav::quor::awt::XWindow>& xWindow,
                 const orv::Reference<com::tav::quor::frame::XController>& xController) override;
    // XComponentLoader: a ".component:" URL through the database content loader, replacing
    // what the frame shows; the frame itself when it loaded, else empty.
    orv::Reference<com::tav::quor::lang::XComponent>
    loadComponentFromURL(const rtl::OUString& rURL, const rtl::OUString& rTarget, sal_Int32 nFlags,
                         const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    // XComponent
    void dispose() override;
    void addEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }

    /** Lets go of the component shown: the preview is empty. */
    void releaseComponent();
    /** The window the loaded component shows in, or null. */
    Window* componentWindow() const;

private:
    void fit();
    static long containerEvent(void* pThis, void* pData);

    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    Window* m_pContainer;
    orv::Reference<orv::XInterface> m_xCreator;
    orv::Reference<com::tav::quor::frame::XController> m_xController;
    orv::Reference<com::tav::quor::awt::XWindow> m_xComponentWindow;
};

} // namespace dared
