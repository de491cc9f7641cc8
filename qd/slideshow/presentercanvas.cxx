#include <slideshow/presentercanvas.hxx>

#include <awtbridge/orvhelper.hxx>
#include <basegfx/range/b2drange.hxx>
#include <canvas/canvastools.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/supportsservice.hxx>

#include <algorithm>
#include <utility>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace geometry = com::tav::quor::geometry;
namespace lang = com::tav::quor::lang;
namespace rendering = com::tav::quor::rendering;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace qd::presenter
{
// ---- CanvasUpdateRequester ----------------------------------------------------------------

namespace
{
using RequesterList = std::vector<
    std::pair<orv::Reference<rendering::XSpriteCanvas>, std::shared_ptr<CanvasUpdateRequester>>>;
RequesterList& Requesters()
{
    static RequesterList aList;
    return aList;
}
} // namespace

std::shared_ptr<CanvasUpdateRequester>
CanvasUpdateRequester::Instance(const orv::Reference<rendering::XSpriteCanvas>& rxCanvas)
{
    RequesterList& rList = Requesters();
    const auto it = std::find_if(rList.begin(), rList.end(),
                                 [&](const auto& rEntry) { return rEntry.first == rxCanvas; });
    if (it != rList.end())
        return it->second;
    auto pRequester = std::make_shared<CanvasUpdateRequester>(rxCanvas);
    rList.emplace_back(rxCanvas, pRequester);
    return pRequester;
}

CanvasUpdateRequester::CanvasUpdateRequester(
    const orv::Reference<rendering::XSpriteCanvas>& rxCanvas)
    : mxCanvas(rxCanvas)
{
}

CanvasUpdateRequester::~CanvasUpdateRequester()
{
    if (mnUserEventId != 0)
        Application::RemoveUserEvent(mnUserEventId);
}

void CanvasUpdateRequester::RequestUpdate(bool bUpdateAll)
{
    if (mnUserEventId != 0)
    {
        mbUpdateFlag = mbUpdateFlag || bUpdateAll;
        return;
    }
    mbUpdateFlag = bUpdateAll;
    mnUserEventId = Application::PostUserEvent(LINK(this, CanvasUpdateRequester, Callback));
}

IMPL_LINK_NOARG(CanvasUpdateRequester, Callback)
{
    mnUserEventId = 0;
    if (mxCanvas.is())
    {
        mxCanvas->updateScreen(mbUpdateFlag);
        mbUpdateFlag = false;
    }
    return 0;
}

// ---- PresenterCanvas ----------------------------------------------------------------------

PresenterCanvas::PresenterCanvas() : PresenterCanvasBase(m_aMutex) {}

PresenterCanvas::PresenterCanvas(const orv::Reference<rendering::XSpriteCanvas>& rxUpdateCanvas,
                                 const orv::Reference<awt::XWindow>& rxUpdateWindow,
                                 const orv::Reference<rendering::XCanvas>& rxSharedCanvas,
                                 const orv::Reference<awt::XWindow>& rxSharedWindow,
                                 const orv::Reference<awt::XWindow>& rxWindow)
    : PresenterCanvasBase(m_aMutex), mxUpdateCanvas(rxUpdateCanvas), mxUpdateWindow(rxUpdateWindow),
      mxSharedCanvas(rxSharedCanvas), mxSharedWindow(rxSharedWindow), mxWindow(rxWindow)
{
    if (mxWindow.is())
    {
        // the listener holds a reference to this object while it is being made
        osl_atomic_increment(&m_refCount);
        mxWindow->addWindowListener(this);
        osl_atomic_decrement(&m_refCount);
    }
    if (mxUpdateCanvas.is())
        mpUpdateRequester = CanvasUpdateRequester::Instance(mxUpdateCanvas);
}

PresenterCanvas::~PresenterCanvas() = default;

void PresenterCanvas::disposing()
{
    if (mxWindow.is())
        mxWindow->removeWindowListener(this);
}

void PresenterCanvas::initialize(const orv::Sequence<orv::Any>& rArgs)
{
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        ThrowIfDisposed();
    if (rArgs.getLength() != 5)
        throw orv::RuntimeException(u"PresenterCanvas: invalid number of arguments",
                                    static_cast<cppo::OWeakObject*>(this));
    // the update canvas and its window are optional
    rArgs[0] >>= mxUpdateCanvas;
    rArgs[1] >>= mxUpdateWindow;
    const auto refuse = [this](const char16_t* pMessage, sal_Int16 nPosition)
    {
        throw lang::IllegalArgumentException(pMessage, static_cast<cppo::OWeakObject*>(this),
                                             nPosition);
    };
    if (!(rArgs[2] >>= mxSharedWindow) || !mxSharedWindow.is())
        refuse(u"PresenterCanvas: invalid shared window", 1);
    if (!(rArgs[3] >>= mxSharedCanvas) || !mxSharedCanvas.is())
        refuse(u"PresenterCanvas: invalid shared canvas", 2);
    if (!(rArgs[4] >>= mxWindow) || !mxWindow.is())
        refuse(u"PresenterCanvas: invalid window", 3);
    // as when made with the references: no requester whose updates would go nowhere
    if (mxUpdateCanvas.is())
        mpUpdateRequester = CanvasUpdateRequester::Instance(mxUpdateCanvas);
    mbOffsetUpdatePending = true;
    if (mxWindow.is())
        mxWindow->addWindowListener(this);
}

void PresenterCanvas::ThrowIfDisposed()
{
    if (rBHelper.bDisposed || rBHelper.bInDispose || !mxSharedCanvas.is())
        throw lang::DisposedException(u"PresenterCanvas object has already been disposed",
                                      static_cast<cppo::OWeakObject*>(this));
}

awt::Point PresenterCanvas::GetOffset(const orv::Reference<awt::XWindow>& rxBaseWindow)
{
    mbOffsetUpdatePending = false;
    const ::Window* pWindow = ZAVOrvHelper::GetWindow(mxWindow);
    const ::Window* pBase = ZAVOrvHelper::GetWindow(rxBaseWindow);
    if (!pWindow || !pBase)
        return awt::Point(0, 0);
    const Rectangle aExtents = pWindow->GetWindowExtentsRelative(pBase);
    return awt::Point(sal_Int32(aExtents.Left()), sal_Int32(aExtents.Top()));
}

rendering::ViewState PresenterCanvas::MergeViewState(const rendering::ViewState& rViewState)
{
    if (mbOffsetUpdatePending)
        maOffset = GetOffset(mxSharedWindow);
    if (!mxSharedCanvas.is())
        return rViewState;
    const orv::Reference<rendering::XGraphicDevice> xDevice = mxSharedCanvas->getDevice();
    if (!xDevice.is())
        return rViewState;

    rendering::ViewState aViewState(rViewState);
    basegfx::B2DRange aWindowRange;
    const ::Window* pWindow = ZAVOrvHelper::GetWindow(mxWindow);
    const ::Window* pSharedWindow = ZAVOrvHelper::GetWindow(mxSharedWindow);
    if (pWindow && pSharedWindow)
    {
        const Rectangle aBox = pWindow->GetWindowExtentsRelative(pSharedWindow);
        aWindowRange = basegfx::B2DRange(
            double(aBox.Left() - maOffset.X), double(aBox.Top() - maOffset.Y),
            double(aBox.Right() - maOffset.X + 1), double(aBox.Bottom() - maOffset.Y + 1));
        // the clip is taken in view coordinates
        basegfx::B2DHomMatrix aInverse;
        canvas::tools::setAffineMatrix(aInverse, aViewState.AffineTransform);
        if (aInverse.invert())
            aWindowRange.transform(aInverse);
    }
    aViewState.AffineTransform.m02 += maOffset.X;
    aViewState.AffineTransform.m12 += maOffset.Y;

    basegfx::B2DPolyPolygon aClip;
    if (aViewState.Clip.is())
    {
        basegfx::B2DPolyPolygon aRequested;
        // a clip the conversion cannot read keeps only the window
        if (canvas::tools::b2DPolyPolygonFromXPolyPolygon2D(aRequested, aViewState.Clip))
            aClip = basegfx::utils::clipPolyPolygonOnRange(aRequested, aWindowRange);
        else if (!aWindowRange.isEmpty())
            aClip.append(basegfx::createPolygonFromRect(aWindowRange));
    }
    else if (!aWindowRange.isEmpty())
        aClip.append(basegfx::createPolygonFromRect(aWindowRange));
    aViewState.Clip = canvas::tools::xPolyPolygonFromB2DPolyPolygon(xDevice, aClip);
    return aViewState;
}

void PresenterCanvas::clear()
{
    ThrowIfDisposed();
}

void PresenterCanvas::drawPoint(const geometry::RealPoint2D& aPoint,
                                const rendering::ViewState& aViewState,
                                const rendering::RenderState& aRenderState)
{
    ThrowIfDisposed();
    mxSharedCanvas->drawPoint(aPoint, MergeViewState(aViewState), aRenderState);
}

void PresenterCanvas::drawLine(const geometry::RealPoint2D& aStartPoint,
                               const geometry::RealPoint2D& aEndPoint,
                               const rendering::ViewState& aViewState,
                               const rendering::RenderState& aRenderState)
{
    ThrowIfDisposed();
    mxSharedCanvas->drawLine(aStartPoint, aEndPoint, MergeViewState(aViewState), aRenderState);
}

void PresenterCanvas::drawPolyPolygon(const orv::Reference<rendering::XPolyPolygon2D>& xPoly,
                                      const rendering::ViewState& aViewState,
                                      const rendering::RenderState& aRenderState)
{
    ThrowIfDisposed();
    mxSharedCanvas->drawPolyPolygon(xPoly, MergeViewState(aViewState), aRenderState);
}

void PresenterCanvas::fillPolyPolygon(const orv::Reference<rendering::XPolyPolygon2D>& xPoly,
                                      const rendering::ViewState& aViewState,
                                      const rendering::RenderState& aRenderState)
{
    ThrowIfDisposed();
    mxSharedCanvas->fillPolyPolygon(xPoly, MergeViewState(aViewState), aRenderState);
}

orv::Reference<rendering::XCanvasFont>
PresenterCanvas::createFont(const rendering::FontRequest& aFontRequest,
                            const orv::Sequence<beans::PropertyValue>& aExtraFontProperties,
                            const geometry::Matrix2D& aFontMatrix)
{
    ThrowIfDisposed();
    return mxSharedCanvas->createFont(aFontRequest, aExtraFontProperties, aFontMatrix);
}

void PresenterCanvas::drawText(const rendering::StringContext& aText,
                               const orv::Reference<rendering::XCanvasFont>& xFont,
                               const rendering::ViewState& aViewState,
                               const rendering::RenderState& aRenderState, sal_Int8 nTextDirection)
{
    ThrowIfDisposed();
    mxSharedCanvas->drawText(aText, xFont, MergeViewState(aViewState), aRenderState,
                             nTextDirection);
}

void PresenterCanvas::drawBitmap(const orv::Reference<rendering::XBitmap>& xBitmap,
                                 const rendering::ViewState& aViewState,
                                 const rendering::RenderState& aRenderState)
{
    ThrowIfDisposed();
    mxSharedCanvas->drawBitmap(xBitmap, MergeViewState(aViewState), aRenderState);
}

orv::Reference<rendering::XGraphicDevice> PresenterCanvas::getDevice()
{
    ThrowIfDisposed();
    return mxSharedCanvas->getDevice();
}

bool PresenterCanvas::updateScreen(bool bUpdateAll)
{
    ThrowIfDisposed();
    mbOffsetUpdatePending = true;
    if (!mpUpdateRequester)
        return false;
    mpUpdateRequester->RequestUpdate(bUpdateAll);
    return true;
}

void PresenterCanvas::windowResized(const awt::WindowEvent&)
{
    mbOffsetUpdatePending = true;
}

void PresenterCanvas::windowMoved(const awt::WindowEvent&)
{
    mbOffsetUpdatePending = true;
}

void PresenterCanvas::windowShown(const lang::EventObject&)
{
    mbOffsetUpdatePending = true;
}

void PresenterCanvas::windowHidden(const lang::EventObject&) {}

// The window's notices raise nothing back at the window, disposed or not.
void PresenterCanvas::disposing(const lang::EventObject& rEvent)
{
    if (rEvent.Source == orv::Reference<orv::XInterface>(mxWindow, orv::QUERY))
        mxWindow.clear();
}

bool PresenterCanvas::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

OUString PresenterCanvas::getImplementationName_static()
{
    return u"com.tav.quor.comp.Draw.PresenterCanvasFactory";
}

orv::Sequence<OUString> PresenterCanvas::getSupportedServiceNames_static()
{
    return {u"com.tav.quor.rendering.Canvas"};
}

orv::Reference<orv::XInterface>
PresenterCanvas_createInstance(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new PresenterCanvas);
}
} // namespace qd::presenter
