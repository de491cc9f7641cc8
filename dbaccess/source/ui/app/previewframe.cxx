// The preview's frame: it loads a component into the preview's window and keeps it filling it.
#include <app/previewframe.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/frame/XFrameLoader.hxx>
#include <com/tav/quor/frame/XLoadEventListener.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/exception.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <rtl/ref.hxx>

namespace dared
{

namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
class LoadResult : public cppo::WeakImplHelper<frame::XLoadEventListener>
{
public:
    void loadFinished(const orv::Reference<frame::XFrameLoader>&) override { m_bFinished = true; }
    void loadCancelled(const orv::Reference<frame::XFrameLoader>&) override {}
    void disposing(const lang::EventObject&) override {}
    bool m_bFinished = false;
};
} // namespace

OPreviewFrame::OPreviewFrame(const orv::Reference<lang::XMultiServiceFactory>& xORB,
                             Window& rContainer, const orv::Reference<orv::XInterface>& xCreator)
    : m_xORB(xORB), m_pContainer(&rContainer), m_xCreator(xCreator)
{
    m_pContainer->AddEventListener(Link(this, &OPreviewFrame::containerEvent));
}

OPreviewFrame::~OPreviewFrame() = default;

orv::Reference<frame::XController> OPreviewFrame::getController()
{
    return m_xController;
}

bool OPreviewFrame::isActive()
{
    SolarMutexGuard aGuard;
    return m_pContainer && m_pContainer->HasChildPathFocus();
}

orv::Reference<awt::XWindow> OPreviewFrame::getContainerWindow()
{
    SolarMutexGuard aGuard;
    return m_pContainer ? ZAVOrvHelper::GetInterface(m_pContainer) : nullptr;
}

bool OPreviewFrame::setComponent(const orv::Reference<awt::XWindow>& xWindow,
                                 const orv::Reference<frame::XController>& xController)
{
    SolarMutexGuard aGuard;
    m_xComponentWindow = xWindow;
    m_xController = xController;
    fit();
    return true;
}

orv::Reference<lang::XComponent>
OPreviewFrame::loadComponentFromURL(const OUString& rURL, const OUString&, sal_Int32,
                                    const orv::Sequence<beans::PropertyValue>& rArgs)
{
    SolarMutexGuard aGuard;
    if (!m_pContainer || !m_xORB.is())
        return {};
    if (!rURL.startsWith(u".component:"))
        throw lang::IllegalArgumentException(u"the preview shows only components, not " + rURL,
                                             static_cast<cppo::OWeakObject*>(this), 0);
    const orv::Reference<frame::XFrameLoader> xLoader(
        m_xORB->createInstance(u"com.tav.quor.qdb.ContentLoader"), orv::QUERY);
    if (!xLoader.is())
        return {};
    releaseComponent();
    const rtl::Reference<LoadResult> xResult = new LoadResult;
    xLoader->load(this, rURL, rArgs, xResult.get());
    if (!xResult->m_bFinished || !m_xController.is())
    {
        releaseComponent();
        return {};
    }
    fit();
    return this;
}

void OPreviewFrame::dispose()
{
    SolarMutexGuard aGuard;
    releaseComponent();
    if (m_pContainer)
        m_pContainer->RemoveEventListener(Link(this, &OPreviewFrame::containerEvent));
    m_pContainer = nullptr;
}

void OPreviewFrame::releaseComponent()
{
    const orv::Reference<lang::XComponent> xComponent(m_xController, orv::QUERY);
    m_xController.clear();
    m_xComponentWindow.clear();
    if (!xComponent.is())
        return;
    try
    {
        xComponent->dispose();
    }
    catch (const orv::RuntimeException&)
    {
        // A controller that is gone already has nothing left to show.
        cppo::logDroppedException();
    }
}

Window* OPreviewFrame::componentWindow() const
{
    return m_xComponentWindow.is() ? ZAVOrvHelper::GetWindow(m_xComponentWindow) : nullptr;
}

void OPreviewFrame::fit()
{
    Window* pComponent = componentWindow();
    if (!m_pContainer || !pComponent || !Window::IsAlive(pComponent))
        return;
    pComponent->SetPosSizePixel(Point(), m_pContainer->GetOutputSizePixel());
    pComponent->Show();
}

long OPreviewFrame::containerEvent(void* pThis, void* pData)
{
    auto* pSelf = static_cast<OPreviewFrame*>(pThis);
    const sal_uInt32 nId = static_cast<VclWindowEvent*>(pData)->GetId();
    if (nId == VCLEVENT_WINDOW_RESIZE)
        pSelf->fit();
    else if (nId == VCLEVENT_OBJECT_DYING)
        pSelf->dispose();
    return 0;
}

} // namespace dared
