// The simple canvas: current font, colors, clip and transformation kept as state and turned
// into the wrapped canvas's view and render states. The font, the device colors and the clip
// polygon are derived only when a drawing call needs them after their input changed.
#include <basegfx/matrix/b2dhommatrix.hxx>
#include <canvas/canvastools.hxx>
#include <comphelper/servicedecl.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <office/componentlibrary.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceName.hxx>
#include <com/tav/quor/rendering/CompositeOperation.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/geometry/AffineMatrix2D.hxx>
#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/geometry/Matrix2D.hxx>
#include <com/tav/quor/geometry/RealPoint2D.hxx>
#include <com/tav/quor/geometry/RealRectangle2D.hxx>
#include <com/tav/quor/rendering/FontMetrics.hxx>
#include <com/tav/quor/rendering/FontRequest.hxx>
#include <com/tav/quor/rendering/RenderState.hxx>
#include <com/tav/quor/rendering/StringContext.hxx>
#include <com/tav/quor/rendering/ViewState.hxx>
#include <com/tav/quor/rendering/XCanvas.hxx>
#include <com/tav/quor/rendering/XCanvasFont.hxx>
#include <com/tav/quor/rendering/XGraphicDevice.hxx>
#include <com/tav/quor/rendering/XLinePolyPolygon2D.hxx>
#include <com/tav/quor/rendering/XSimpleCanvas.hxx>
#include <osl/mutex.hxx>

#include <functional>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace geometry = com::tav::quor::geometry;
namespace rendering = com::tav::quor::rendering;
using rtl::OUString;

namespace
{
// An output derived from an input on demand, again only after the input was set.
template <class Input, class Output> class LazyCache
{
public:
    using Derive = std::function<Output(const Input&)>;

    // Nothing is derived here: m_bDirty starts true, so the first getOutput runs the derivation.
    // An aDerive that refers to its owner can therefore be handed over while that owner is still
    // being constructed.
    LazyCache(const Input& rInput, Derive aDerive) : m_aInput(rInput), m_aDerive(std::move(aDerive))
    {
    }

    // Marks the output stale even if rInput equals the old input; no comparison is made.
    void setInput(const Input& rInput)
    {
        m_aInput = rInput;
        m_bDirty = true;
    }
    const Input& getInput() const { return m_aInput; }
    // For changing parts of the input in place. The output is marked stale at this call, not at
    // the later writes, so finish writing through the reference before the next getOutput; a write
    // after that would leave the old output in use.
    Input& editInput()
    {
        m_bDirty = true;
        return m_aInput;
    }
    const Output& getOutput()
    {
        if (m_bDirty)
        {
            // The flag is cleared after the derivation, so if m_aDerive throws, the output stays
            // stale and the next call tries again.
            m_aOutput = m_aDerive(m_aInput);
            m_bDirty = false;
        }
        return m_aOutput;
    }

private:
    Input m_aInput;
    Output m_aOutput{};
    Derive m_aDerive;
    bool m_bDirty = true;
};

// Splits the color into four components from 0 to 1, highest byte first. The shift binds tighter
// than the mask, so 0xFF800000 gives 255, 128, 0, 0 and, scaled, 1.0, about 0.502, 0.0, 0.0.
orv::Sequence<double> colorToDevice(sal_uInt32 nColor)
{
    constexpr double SCALE = 1.0 / 255.0;
    return {double(nColor >> 24 & 0xFF) * SCALE, double(nColor >> 16 & 0xFF) * SCALE,
            double(nColor >> 8 & 0xFF) * SCALE, double(nColor & 0xFF) * SCALE};
}

orv::Reference<rendering::XPolyPolygon2D>
rectToPolygon(const geometry::RealRectangle2D& rRect,
              const orv::Reference<rendering::XGraphicDevice>& xDevice)
{
    // One polygon with the corners in order around the rectangle: X1=0, Y1=0, X2=10, Y2=5 gives
    // (0,0), (10,0), (10,5), (0,5).
    const orv::Sequence<orv::Sequence<geometry::RealPoint2D>> aPoints{
        {geometry::RealPoint2D(rRect.X1, rRect.Y1), geometry::RealPoint2D(rRect.X2, rRect.Y1),
         geometry::RealPoint2D(rRect.X2, rRect.Y2), geometry::RealPoint2D(rRect.X1, rRect.Y2)}};
    orv::Reference<rendering::XLinePolyPolygon2D> xPoly(
        xDevice->createCompatibleLinePolyPolygon(aPoints), orv::QUERY_THROW);
    // Four points in a row make three sides; closing polygon 0 adds the one from the last corner
    // back to the first, which the outline needs.
    xPoly->setClosed(0, true);
    return xPoly;
}

// The clip as set; until a clip rectangle is set there is none, so that a fresh object draws
// on the whole canvas instead of inside an empty rectangle.
struct ClipInput
{
    geometry::RealRectangle2D aRect;
    bool bSet = false;
};

using SimpleCanvasBase =
    cppo::WeakComponentImplHelper<rendering::XSimpleCanvas, lang::XServiceName>;

// Setters store input, and drawing calls turn it into arguments for the wrapped canvas while
// holding m_aMutex. BaseMutex comes first among the bases so that m_aMutex exists when it is
// passed to SimpleCanvasBase. The helpers renderState, translated and strokeAndFill take no lock
// themselves and rely on the public method that calls them.
class SimpleCanvasImpl : public cppo::BaseMutex, public SimpleCanvasBase
{
public:
    // Members are initialized in declaration order: m_xCanvas must precede m_xDevice, which is
    // obtained from it, and m_xDevice must precede m_aClip, whose derivation copies it. The font
    // derivation captures this and reads m_xCanvas when it runs, not now. A throw from canvasOf
    // ends construction before a device is requested.
    SimpleCanvasImpl(const orv::Sequence<orv::Any>& rArguments,
                     const orv::Reference<orv::XComponentContext>&)
        : SimpleCanvasBase(m_aMutex), m_xCanvas(canvasOf(rArguments)),
          m_xDevice(m_xCanvas->getDevice()),
          m_aFont(rendering::FontRequest(), [this](const rendering::FontRequest& rRequest)
                  { return m_xCanvas->createFont(rRequest, {}, geometry::Matrix2D(0, 0, 0, 0)); }),
          m_aPenColor(0, &colorToDevice), m_aFillColor(0, &colorToDevice),
          m_aClip(ClipInput(), makeClipDerive(m_xDevice))
    {
        canvas::tools::initViewState(m_aViewState);
        canvas::tools::setIdentityAffineMatrix2D(m_aTransform);
    }

    OUString SAL_CALL getServiceName() override { return u"com.tav.quor.rendering.SimpleCanvas"; }

    // Changes the request in place and creates no font; the next drawText, getFontMetrics or
    // getCurrentFont does that once, however many selections came before.
    void SAL_CALL selectFont(const OUString& rName, double fSize, bool bBold, bool bItalic) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        rendering::FontRequest& rRequest = m_aFont.editInput();
        rRequest.FontDescription.FamilyName = rName;
        rRequest.CellSize = fSize;
        rRequest.FontDescription.FontDescription.Weight = bBold ? 8 : 6;
        rRequest.FontDescription.FontDescription.Letterform = bItalic ? 9 : 0;
    }
    void SAL_CALL setPenColor(sal_uInt32 nColor) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aPenColor.setInput(nColor);
    }
    void SAL_CALL setFillColor(sal_uInt32 nColor) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aFillColor.setInput(nColor);
    }
    void SAL_CALL setRectClip(const geometry::RealRectangle2D& rRect) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // From here on bSet stays true: a later call replaces the rectangle, and an empty
        // rectangle still counts as a clip.
        m_aClip.setInput(ClipInput{rRect, true});
    }
    void SAL_CALL setTransformation(const geometry::AffineMatrix2D& rTransform) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Needs no cache: the matrix goes as it is into each new render state, so the next drawing
        // call picks it up.
        m_aTransform = rTransform;
    }

    void SAL_CALL drawPixel(const geometry::RealPoint2D& rPoint) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // A point takes the fill color, where drawLine takes the pen color.
        m_xCanvas->drawPoint(rPoint, m_aViewState, renderState(true));
    }
    void SAL_CALL drawLine(const geometry::RealPoint2D& rStart,
                           const geometry::RealPoint2D& rEnd) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_xCanvas->drawLine(rStart, rEnd, m_aViewState, renderState(false));
    }
    void SAL_CALL drawRect(const geometry::RealRectangle2D& rRect) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        strokeAndFill(rectToPolygon(rRect, m_xDevice));
    }
    void SAL_CALL
    drawPolyPolygon(const orv::Reference<rendering::XPolyPolygon2D>& xPolyPolygon) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        strokeAndFill(xPolyPolygon);
    }
    void SAL_CALL drawText(const rendering::StringContext& rText,
                           const geometry::RealPoint2D& rOutPos, sal_Int8 nTextDirection) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The position travels in the render state, as the canvas call has no parameter for it.
        // The font may be created at this point, and if createFont throws, no text is drawn.
        m_xCanvas->drawText(rText, m_aFont.getOutput(), m_aViewState, translated(rOutPos),
                            nTextDirection);
    }
    void SAL_CALL drawBitmap(const orv::Reference<rendering::XBitmap>& xBitmap,
                             const geometry::RealPoint2D& rLeftTop) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_xCanvas->drawBitmap(xBitmap, m_aViewState, translated(rLeftTop));
    }

    orv::Reference<rendering::XGraphicDevice> SAL_CALL getDevice() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_xCanvas->getDevice();
    }
    orv::Reference<rendering::XCanvas> SAL_CALL getCanvas() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_xCanvas;
    }
    rendering::FontMetrics SAL_CALL getFontMetrics() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Without a prior selectFont, createFont receives the default-constructed request.
        return m_aFont.getOutput()->getFontMetrics();
    }
    orv::Reference<rendering::XCanvasFont> SAL_CALL getCurrentFont() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aFont.getOutput();
    }
    sal_uInt32 SAL_CALL getCurrentPenColor() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aPenColor.getInput();
    }
    sal_uInt32 SAL_CALL getCurrentFillColor() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aFillColor.getInput();
    }
    geometry::RealRectangle2D SAL_CALL getCurrentClipRect() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Before the first setRectClip this is the default-constructed rectangle, although drawing
        // is then unclipped.
        return m_aClip.getInput().aRect;
    }
    geometry::AffineMatrix2D SAL_CALL getCurrentTransformation() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aTransform;
    }
    rendering::ViewState SAL_CALL getCurrentViewState() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aViewState;
    }
    rendering::RenderState SAL_CALL getCurrentRenderState(bool bUseFillColor) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Gives the caller the same state the drawing calls use, deriving the clip and the chosen
        // color first if they are stale.
        return renderState(bUseFillColor);
    }

private:
    static orv::Reference<rendering::XCanvas> canvasOf(const orv::Sequence<orv::Any>& rArguments)
    {
        orv::Reference<rendering::XCanvas> xCanvas;
        // No argument, a first argument that holds no canvas and a null canvas all leave xCanvas
        // null and end in the same exception. Further arguments are ignored.
        if (rArguments.getLength() > 0)
            rArguments[0] >>= xCanvas;
        if (!xCanvas.is())
            throw lang::IllegalArgumentException();
        return xCanvas;
    }

    static LazyCache<ClipInput, orv::Reference<rendering::XPolyPolygon2D>>::Derive
    makeClipDerive(const orv::Reference<rendering::XGraphicDevice>& xDevice)
    {
        // Captures the device by value, so the derivation holds its own reference and does not
        // depend on the object's address.
        return [xDevice](const ClipInput& rClip)
        {
            // The null polygon stands for no clip in the render state; a polygon made from an
            // empty rectangle would be a clip.
            return rClip.bSet ? rectToPolygon(rClip.aRect, xDevice)
                              : orv::Reference<rendering::XPolyPolygon2D>();
        };
    }

    // Builds a new state from the current transformation, clip and color. getOutput may derive and
    // store, so the method is not const and the caller must hold m_aMutex.
    rendering::RenderState renderState(bool bFill)
    {
        return rendering::RenderState(m_aTransform, m_aClip.getOutput(),
                                      bFill ? m_aFillColor.getOutput() : m_aPenColor.getOutput(),
                                      rendering::CompositeOperation::OVER);
    }

    rendering::RenderState translated(const geometry::RealPoint2D& rPos)
    {
        // Works on a copy, so the offset affects one call and m_aTransform stays as set. For rPos
        // (30, 20) the appended matrix moves by 30 in x and 20 in y.
        rendering::RenderState aState = renderState(false);
        basegfx::B2DHomMatrix aOffset;
        aOffset.translate(rPos.X, rPos.Y);
        canvas::tools::appendToRenderState(aState, aOffset);
        return aState;
    }

    // The fill color fills (drawing the outline twice, once in each color, would leave a
    // filled shape unfilled); the pen color outlines on top.
    void strokeAndFill(const orv::Reference<rendering::XPolyPolygon2D>& xPolyPolygon)
    {
        // A color of 0 leaves its step out, and the test covers all 32 bits: 0x000000FF still
        // fills. A fresh object has both colors 0, so drawRect and drawPolyPolygon draw nothing
        // until a color is set; drawLine and drawText make no such test.
        if (m_aFillColor.getInput() != 0)
            m_xCanvas->fillPolyPolygon(xPolyPolygon, m_aViewState, renderState(true));
        if (m_aPenColor.getInput() != 0)
            m_xCanvas->drawPolyPolygon(xPolyPolygon, m_aViewState, renderState(false));
    }

    orv::Reference<rendering::XCanvas> m_xCanvas;
    // Fetched once: rectangles and the clip are made through it.
    orv::Reference<rendering::XGraphicDevice> m_xDevice;
    LazyCache<rendering::FontRequest, orv::Reference<rendering::XCanvasFont>> m_aFont;
    // Set up in the constructor and then passed unchanged to every drawing call; transformation,
    // clip and color go into the render state instead.
    rendering::ViewState m_aViewState;
    LazyCache<sal_uInt32, orv::Sequence<double>> m_aPenColor;
    LazyCache<sal_uInt32, orv::Sequence<double>> m_aFillColor;
    LazyCache<ClipInput, orv::Reference<rendering::XPolyPolygon2D>> m_aClip;
    geometry::AffineMatrix2D m_aTransform;
};

// Declared ahead because the factory below names it, while its definition in turn needs the
// factory's address.
extern const comphelper::service_decl::ServiceDecl g_aSimpleCanvasDecl;

orv::Reference<orv::XInterface>
CreateSimpleCanvasInstance(const orv::Sequence<orv::Any>& rArguments,
                           const orv::Reference<orv::XComponentContext>& rContext)
{
    // The implementation reaches XInterface through more than one base, so the cast to OWeakObject
    // picks one path. An exception from the constructor, such as the one for a missing canvas,
    // passes on to the caller.
    return static_cast<cppo::OWeakObject*>(
        new comphelper::service_decl::ServiceImpl<SimpleCanvasImpl>(g_aSimpleCanvasDecl, rArguments,
                                                                    rContext));
}

// The last string is the service name that clients ask for; keep it in step with getServiceName.
const comphelper::service_decl::ServiceDecl
    g_aSimpleCanvasDecl(&CreateSimpleCanvasInstance, "com.tav.quor.comp.rendering.SimpleCanvas",
                        "com.tav.quor.rendering.SimpleCanvas");
} // namespace

OFFICE_SERVICE_DECL_COMPONENT_LIBRARY(g_aSimpleCanvasDecl)
