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
    explicit ComponentFrame(WorkWindow& rWindow) : mpWindow(&rWindow) {}

    orv::Reference<frame::XController> getController() override { return mxController; }
    bool isActive() override
    {
        SolarMutexGuard aGuard;
        return mpWindow && mpWindow->IsActive();
    }
    // Nothing here acts on the frame: it only holds the component.
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    orv::Reference<awt::XWindow> getContainerWindow() override
    {
        SolarMutexGuard aGuard;
        return mpWindow ? ZAVOrvHelper::GetInterface(mpWindow) : nullptr;
    }
    orv::Reference<orv::XInterface> getCreator() override { return {}; }
    bool isTop() override { return true; }

    bool setComponent(const orv::Reference<awt::XWindow>& xWindow,
                      const orv::Reference<frame::XController>& xController) override
    {
        SolarMutexGuard aGuard;
        mxController = xController;
        mpComponent = ZAVOrvHelper::GetWindow(xWindow);
        Fit();
        return true;
    }

    void Fit()
    {
        if (mpWindow && mpComponent && ::Window::IsAlive(mpComponent))
        {
            mpComponent->SetPosSizePixel(Point(), mpWindow->GetOutputSizePixel());
            mpComponent->Show();
        }
    }
    void Release()
    {
        if (const orv::Reference<lang::XComponent> xComponent(mxController, orv::QUERY);
            xComponent.is())
            xComponent->dispose();
        mxController.clear();
        mpComponent = nullptr;
        mpWindow = nullptr;
    }

private:
    WorkWindow* mpWindow;
    ::Window* mpComponent = nullptr;
    orv::Reference<frame::XController> mxController;
};

ComponentWindow::ComponentWindow() = default;

ComponentWindow::~ComponentWindow()
{
    // The controller goes with its view before the window that holds them.
    if (mxFrame.is())
        mxFrame->Release();
    mpWindow.reset();
}

orv::Reference<frame::XController> ComponentWindow::GetController() const
{
    return mxFrame.is() ? mxFrame->getController() : nullptr;
}

long ComponentWindow::windowEvent(void* pThis, void* pData)
{
    auto* pSelf = static_cast<ComponentWindow*>(pThis);
    const sal_uInt32 nId = static_cast<VclWindowEvent*>(pData)->GetId();
    if (nId == VCLEVENT_WINDOW_RESIZE)
        pSelf->mxFrame->Fit();
    else if (nId == VCLEVENT_WINDOW_CLOSE && !pSelf->mbCloseAsked)
    {
        pSelf->mbCloseAsked = true;
        Application::PostUserEvent(pSelf->maClosed);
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
    pShown->mpWindow = std::make_unique<WorkWindow>(nullptr);
    pShown->mpWindow->SetText(rUrl.copy(rUrl.lastIndexOf('/') + 1));
    pShown->mpWindow->SetPosSizePixel(Point(0, 0), Size(nWidth, nHeight));
    pShown->mxFrame = new ComponentFrame(*pShown->mpWindow);
    pShown->maClosed = aClosed;
    try
    {
        xLoader->load(pShown->mxFrame.get(), rUrl, {}, {});
    }
    catch (const orv::Exception& e)
    {
        std::fprintf(stderr, "quoroffice: %s: %s\n", rUrl.toUtf8().getStr(),
                     e.Message.toUtf8().getStr());
    }
    if (!pShown->mxFrame->getController().is())
    {
        std::fprintf(stderr, "quoroffice: %s: no component opens it\n", rUrl.toUtf8().getStr());
        return nullptr;
    }
    pShown->mpWindow->AddEventListener(Link(pShown.get(), &ComponentWindow::windowEvent));
    pShown->mpWindow->Show();
    pShown->mxFrame->Fit();
    return pShown;
}
} // namespace desktop
