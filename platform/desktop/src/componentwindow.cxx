// The frame a loader puts a component into: the top window as its container, the component's window
// filling it.
#include "componentwindow.hxx"

#include <awtbridge/orvhelper.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/frame/XComponentFrame.hxx>
#include <com/tav/quor/frame/XFrameLoader.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/implbase.hxx>

#include <cstdio>

namespace desktop
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace awt = com::tav::quor::awt;
using rtl::OUString;

// The frame a loader puts the component into: the top window as its container, the
// component's window filling it.
class ComponentFrame : public cppo::WeakImplHelper<frame::XWindowFrame, frame::XComponentFrame>
{
public:
    explicit ComponentFrame(WorkWindow& rWindow) : m_pWindow(&rWindow) {}

    orv::Reference<frame::XController> getController() override { return m_xController; }
    bool isActive() override
    {
        SolarMutexGuard aGuard;
        return m_pWindow && m_pWindow->IsActive();
    }
    // Nothing here acts on the frame: it only holds the component.
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    orv::Reference<awt::XWindow> getContainerWindow() override
    {
        SolarMutexGuard aGuard;
        return m_pWindow ? ZAVOrvHelper::GetInterface(m_pWindow) : nullptr;
    }
    orv::Reference<orv::XInterface> getCreator() override { return {}; }
    bool isTop() override { return true; }

    bool setComponent(const orv::Reference<awt::XWindow>& xWindow,
                      const orv::Reference<frame::XController>& xController) override
    {
        SolarMutexGuard aGuard;
        m_xController = xController;
        m_pComponent = ZAVOrvHelper::GetWindow(xWindow);
        Fit();
        return true;
    }

    void Fit()
    {
        if (m_pWindow && m_pComponent && ::Window::IsAlive(m_pComponent))
        {
            m_pComponent->SetPosSizePixel(Point(), m_pWindow->GetOutputSizePixel());
            m_pComponent->Show();
        }
    }
    void Release()
    {
        if (const orv::Reference<lang::XComponent> xComponent(m_xController, orv::QUERY);
            xComponent.is())
            xComponent->dispose();
        m_xController.clear();
        m_pComponent = nullptr;
        m_pWindow = nullptr;
    }

private:
    WorkWindow* m_pWindow;
    ::Window* m_pComponent = nullptr;
    orv::Reference<frame::XController> m_xController;
};

ComponentWindow::ComponentWindow() = default;

ComponentWindow::~ComponentWindow()
{
    // The controller goes with its view before the window that holds them.
    if (m_xFrame.is())
        m_xFrame->Release();
    m_pWindow.reset();
}

orv::Reference<frame::XController> ComponentWindow::GetController() const
{
    return m_xFrame.is() ? m_xFrame->getController() : nullptr;
}

long ComponentWindow::windowEvent(void* pThis, void* pData)
{
    auto* pSelf = static_cast<ComponentWindow*>(pThis);
    const sal_uInt32 nId = static_cast<VclWindowEvent*>(pData)->GetId();
    if (nId == VCLEVENT_WINDOW_RESIZE)
        pSelf->m_xFrame->Fit();
    else if (nId == VCLEVENT_WINDOW_CLOSE && !pSelf->m_bCloseAsked)
    {
        pSelf->m_bCloseAsked = true;
        Application::PostUserEvent(pSelf->m_aClosed);
    }
    return 0;
}

std::unique_ptr<ComponentWindow>
ComponentWindow::Open(const orv::Reference<orv::XComponentContext>& xContext, const OUString& rUrl,
                      long nWidth, long nHeight, const Link& aClosed)
{
    orv::Reference<frame::XFrameLoader> xLoader;
    try
    {
        xLoader.set(xContext->getServiceManager()->createInstanceWithContext(
                        u"com.tav.quor.qdb.ContentLoader", xContext),
                    orv::QUERY);
    }
    catch (const orv::Exception& e)
    {
        std::fprintf(stderr, "quoroffice: %s\n", e.Message.toUtf8().getStr());
    }
    if (!xLoader.is())
    {
        std::fprintf(stderr, "quoroffice: %s: no frame loader is installed\n",
                     rUrl.toUtf8().getStr());
        return nullptr;
    }
    std::unique_ptr<ComponentWindow> pShown(new ComponentWindow);
    pShown->m_pWindow = std::make_unique<WorkWindow>(nullptr);
    pShown->m_pWindow->SetText(rUrl.copy(rUrl.lastIndexOf('/') + 1));
    pShown->m_pWindow->SetPosSizePixel(Point(0, 0), Size(nWidth, nHeight));
    pShown->m_xFrame = new ComponentFrame(*pShown->m_pWindow);
    pShown->m_aClosed = aClosed;
    try
    {
        xLoader->load(pShown->m_xFrame.get(), rUrl, {}, {});
    }
    catch (const orv::Exception& e)
    {
        std::fprintf(stderr, "quoroffice: %s: %s\n", rUrl.toUtf8().getStr(),
                     e.Message.toUtf8().getStr());
    }
    if (!pShown->m_xFrame->getController().is())
    {
        std::fprintf(stderr, "quoroffice: %s: no component opens it\n", rUrl.toUtf8().getStr());
        return nullptr;
    }
    pShown->m_pWindow->AddEventListener(Link(pShown.get(), &ComponentWindow::windowEvent));
    pShown->m_pWindow->Show();
    pShown->m_xFrame->Fit();
    return pShown;
}
} // namespace desktop
