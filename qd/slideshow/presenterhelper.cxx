// The presenter helper service: windows and canvases made for the console, bitmaps loaded from
// local files, the mouse capture and window extents.

#include <slideshow/presenterhelper.hxx>

#include <slideshow/presenterbitmap.hxx>
#include <slideshow/presentercanvas.hxx>

#include <awtbridge/orvhelper.hxx>
#include <basetools/stream.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <osl/file.hxx>
#include <uitools/filter.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/supportsservice.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;
namespace rendering = com::tav::quor::rendering;
using rtl::OUString;

namespace qd::presenter
{
namespace
{
// The window style of a window of the system's own (the toolkit knows no other kind).
constexpr WinBits WB_SYSTEMCHILDWINDOW = WinBits(0x8000000000ULL);
} // namespace

PresenterHelper::PresenterHelper(const orv::Reference<orv::XComponentContext>& rxContext)
    : PresenterHelperBase(m_aMutex), mxComponentContext(rxContext)
{
}

PresenterHelper::~PresenterHelper() = default;

void PresenterHelper::disposing()
{
    SolarMutexGuard aGuard;
    // children before their parents
    while (!maWindows.empty())
        maWindows.pop_back();
    mpGraphicFilter.reset();
}

orv::Reference<awt::XWindow>
PresenterHelper::createWindow(const orv::Reference<awt::XWindow>& rxParentWindow,
                              bool bCreateSystemChildWindow, bool bInitiallyVisible,
                              bool /*bEnableChildTransparentMode*/, bool /*bEnableParentClip*/)
{
    SolarMutexGuard aGuard;
    ::Window* pParent = ZAVOrvHelper::GetWindow(rxParentWindow);
    std::unique_ptr<::Window> pWindow;
    if (bCreateSystemChildWindow)
        pWindow = std::make_unique<WorkWindow>(pParent, WB_SYSTEMCHILDWINDOW);
    else
        pWindow = std::make_unique<::Window>(pParent, 0);
    // the headless toolkit paints no overlapping windows: it has no parent clip or
    // transparency modes to set
    pWindow->Show(bInitiallyVisible);
    pWindow->SetMapMode(MapMode(MAP_PIXEL));
    pWindow->SetBackground();
    const orv::Reference<awt::XWindow> xWindow = ZAVOrvHelper::GetInterface(pWindow.get());
    if (const orv::Reference<lang::XComponent> xComponent{xWindow, orv::QUERY}; xComponent.is())
        xComponent->addEventListener(this);
    maWindows.push_back({xWindow, std::move(pWindow)});
    return xWindow;
}

void PresenterHelper::disposing(const lang::EventObject& rEvent)
{
    SolarMutexGuard aGuard;
    const auto it = std::find_if(
        maWindows.begin(), maWindows.end(),
        [&](const OwnWindow& r)
        { return orv::Reference<orv::XInterface>(r.xWindow, orv::QUERY) == rEvent.Source; });
    if (it != maWindows.end())
        maWindows.erase(it);
}

orv::Reference<rendering::XCanvas>
PresenterHelper::createSharedCanvas(const orv::Reference<rendering::XSpriteCanvas>& rxUpdateCanvas,
                                    const orv::Reference<awt::XWindow>& rxUpdateWindow,
                                    const orv::Reference<rendering::XCanvas>& rxSharedCanvas,
                                    const orv::Reference<awt::XWindow>& rxSharedWindow,
                                    const orv::Reference<awt::XWindow>& rxWindow)
{
    if (!rxSharedCanvas.is() || !rxSharedWindow.is() || !rxWindow.is())
        throw orv::RuntimeException(u"illegal argument", static_cast<cppo::OWeakObject*>(this));
    if (rxWindow == rxSharedWindow)
        return rxSharedCanvas;
    return new PresenterCanvas(rxUpdateCanvas, rxUpdateWindow, rxSharedCanvas, rxSharedWindow,
                               rxWindow);
}

orv::Reference<rendering::XCanvas>
PresenterHelper::createCanvas(const orv::Reference<awt::XWindow>& rxWindow, sal_Int16,
                              const OUString& rsOptionalCanvasServiceName)
{
    ::Window* pWindow = ZAVOrvHelper::GetWindow(rxWindow);
    if (!pWindow)
        throw orv::RuntimeException();
    const orv::Sequence<orv::Any> aArguments{
        orv::Any(sal_Int64(reinterpret_cast<sal_IntPtr>(pWindow))), orv::Any(),
        orv::Any(awt::Rectangle()), orv::Any(false), orv::Any(rxWindow)};
    const orv::Reference<lang::XMultiServiceFactory> xFactory(
        mxComponentContext.is() ? mxComponentContext->getServiceManager() : nullptr, orv::QUERY);
    if (!xFactory.is())
        return {};
    return orv::Reference<rendering::XCanvas>(
        xFactory->createInstanceWithArguments(rsOptionalCanvasServiceName.isEmpty()
                                                  ? OUString(u"com.tav.quor.rendering.GKTCanvas")
                                                  : rsOptionalCanvasServiceName,
                                              aArguments),
        orv::QUERY);
}

void PresenterHelper::bringToTop(const orv::Reference<awt::XWindow>& rxWindow)
{
    SolarMutexGuard aGuard;
    if (::Window* pWindow = ZAVOrvHelper::GetWindow(rxWindow))
    {
        pWindow->ToTop(0);
        pWindow->SetZOrder(nullptr, WINDOW_ZORDER_LAST);
    }
}

orv::Reference<rendering::XBitmap>
PresenterHelper::loadBitmap(const OUString& rsURL,
                            const orv::Reference<rendering::XCanvas>& rxCanvas)
{
    if (!rxCanvas.is())
        return {};
    SolarMutexGuard aGuard;
    if (!mpGraphicFilter)
        mpGraphicFilter = std::make_unique<GraphicFilter>();
    // only a file of the file system is read, never a URL of another protocol
    OUString aPath;
    if (rsURL.isEmpty() ||
        osl::FileBase::getSystemPathFromFileURL(rsURL, aPath) != osl::FileBase::E_None)
        return {};
    QvFileStream aStream(aPath, STREAM_READ);
    Graphic aGraphic;
    if (aStream.GetError() != ERRCODE_NONE ||
        mpGraphicFilter->ImportGraphic(aGraphic, aPath, aStream) != GRFILTER_OK)
        return {};
    return CreateCanvasBitmap(aGraphic.GetBitmapEx(), rxCanvas);
}

void PresenterHelper::captureMouse(const orv::Reference<awt::XWindow>& rxWindow)
{
    SolarMutexGuard aGuard;
    if (::Window* pWindow = ZAVOrvHelper::GetWindow(rxWindow);
        pWindow && !pWindow->IsMouseCaptured())
        pWindow->CaptureMouse();
}

void PresenterHelper::releaseMouse(const orv::Reference<awt::XWindow>& rxWindow)
{
    SolarMutexGuard aGuard;
    if (::Window* pWindow = ZAVOrvHelper::GetWindow(rxWindow);
        pWindow && pWindow->IsMouseCaptured())
        pWindow->ReleaseMouse();
}

awt::Rectangle
PresenterHelper::getWindowExtentsRelative(const orv::Reference<awt::XWindow>& rxWindow,
                                          const orv::Reference<awt::XWindow>& rxRelativeTo)
{
    SolarMutexGuard aGuard;
    const ::Window* pWindow = ZAVOrvHelper::GetWindow(rxWindow);
    const ::Window* pRelativeTo = ZAVOrvHelper::GetWindow(rxRelativeTo);
    if (!pWindow || !pRelativeTo)
        return awt::Rectangle(0, 0, 0, 0);
    const Rectangle aBox = pWindow->GetWindowExtentsRelative(pRelativeTo);
    return awt::Rectangle(sal_Int32(aBox.Left()), sal_Int32(aBox.Top()), sal_Int32(aBox.GetWidth()),
                          sal_Int32(aBox.GetHeight()));
}

bool PresenterHelper::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

OUString PresenterHelper::getImplementationName_static()
{
    return u"com.tav.quor.comp.Draw.PresenterHelper";
}

orv::Sequence<OUString> PresenterHelper::getSupportedServiceNames_static()
{
    return {u"com.tav.quor.drawing.PresenterHelper"};
}

orv::Reference<orv::XInterface>
PresenterHelper_createInstance(const orv::Reference<orv::XComponentContext>& rxContext)
{
    return static_cast<cppo::OWeakObject*>(new PresenterHelper(rxContext));
}
} // namespace qd::presenter
