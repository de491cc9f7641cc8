// The toolkit's window canvas: a sprite canvas the size of a toolkit window, whose screen
// updates paint the content with its sprites into the window.
#include <awtbridge/orvhelper.hxx>
#include <canvas/cairospritecanvas.hxx>
#include <comphelper/servicedecl.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <office/componentlibrary.hxx>

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;

// The window the arguments name: the fifth, the window's component reference. The first, the
// window's address, is not followed: a caller's number is no window.
::Window* windowOf(const orv::Sequence<orv::Any>& rArguments)
{
    orv::Reference<awt::XWindow> xWindow;
    if (rArguments.getLength() < 5 || !(rArguments[4] >>= xWindow))
        throw lang::IllegalArgumentException(u"GKTCanvas: the fifth argument must be the window",
                                             {}, 4);
    ::Window* pWindow = ZAVOrvHelper::GetWindow(xWindow);
    if (!pWindow)
        throw lang::IllegalArgumentException(u"GKTCanvas: the window is no toolkit window", {}, 4);
    return pWindow;
}

Size sizeOf(const ::Window& rWindow)
{
    const Size aSize = rWindow.GetOutputSizePixel();
    return Size(std::max(1L, aSize.Width()), std::max(1L, aSize.Height()));
}

// Paints what the screen update composed at the window's top left, in its pixels.
void paintInto(const orv::Reference<awt::XWindow>& xWindow, const canvas::CairoCanvas& rScreen)
{
    SolarMutexGuard aGuard;
    ::Window* pWindow = ZAVOrvHelper::GetWindow(xWindow);
    if (!pWindow)
        return; // the window has gone; the canvas keeps drawing into its content
    Bitmap aBitmap(Size(rScreen.getWidth(), rScreen.getHeight()), 24);
    {
        Bitmap::ScopedWriteAccess pAcc(aBitmap);
        if (!pAcc.get())
            return;
        for (int y = 0; y < rScreen.getHeight(); ++y)
            for (int x = 0; x < rScreen.getWidth(); ++x)
            {
                const sal_uInt32 c = rScreen.getPixel(x, y);
                pAcc->SetPixel(y, x,
                               BitmapColor(sal_uInt8(c >> 16), sal_uInt8(c >> 8), sal_uInt8(c)));
            }
    }
    const bool bMap = pWindow->IsMapModeEnabled();
    pWindow->EnableMapMode(false);
    pWindow->DrawBitmap(Point(0, 0), aBitmap);
    pWindow->EnableMapMode(bMap);
}

class WindowCanvas : public canvas::CairoSpriteCanvas
{
public:
    WindowCanvas(const orv::Sequence<orv::Any>& rArguments,
                 const orv::Reference<orv::XComponentContext>&)
        : WindowCanvas(windowOf(rArguments))
    {
    }

private:
    explicit WindowCanvas(::Window* pWindow)
        : CairoSpriteCanvas(
              int(sizeOf(*pWindow).Width()), int(sizeOf(*pWindow).Height()),
              [xWindow = ZAVOrvHelper::GetInterface(pWindow)](const canvas::CairoCanvas& rScreen)
              { paintInto(xWindow, rScreen); })
    {
    }
};

extern const comphelper::service_decl::ServiceDecl g_aWindowCanvasDecl;

orv::Reference<orv::XInterface>
CreateWindowCanvas(const orv::Sequence<orv::Any>& rArguments,
                   const orv::Reference<orv::XComponentContext>& rContext)
{
    SolarMutexGuard aGuard;
    return static_cast<cppo::OWeakObject*>(new comphelper::service_decl::ServiceImpl<WindowCanvas>(
        g_aWindowCanvasDecl, rArguments, rContext));
}

const comphelper::service_decl::ServiceDecl
    g_aWindowCanvasDecl(&CreateWindowCanvas, "com.tav.quor.comp.rendering.GKTCanvas",
                        "com.tav.quor.rendering.GKTCanvas");
} // namespace

OFFICE_SERVICE_DECL_COMPONENT_LIBRARY(g_aWindowCanvasDecl)
