// The presenter pane canvas: drawing calls moved by the window's offset and clipped to it, and the
// one shared screen update per main loop turn.

#include <slideshow/presentercanvas.hxx>

#include <awtbridge/orvhelper.hxx>
#include <basegfx/range/b2drange.hxx>
#include <canvas/canvastools.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/rendering/XLinePolyPolygon2D.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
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
// Lets a presenter window draw on a shared canvas: PresenterCanvas forwards drawing calls with the
// view state moved by the window's offset and clipped to the window's area. The offset is cached
// and measured again once a window notice or updateScreen has set the pending flag. Custom sprites
// are wrapped, so that moving and clipping them takes the window into account too. Screen updates
// go to one CanvasUpdateRequester for each update canvas, kept in this list, which joins requests
// into one posted event. A canvas made by the service factory must be initialized before it can
// draw.
RequesterList& Requesters()
{
    static RequesterList aList;
    return aList;
}
} // namespace

// Canvases with the same update canvas get the same requester, and only that lets their requests
// merge into one update. An update canvas not yet in the list gets a new entry.
std::shared_ptr<CanvasUpdateRequester>
CanvasUpdateRequester::Instance(const orv::Reference<rendering::XSpriteCanvas>& rxCanvas)
{
    RequesterList& rList = Requesters();
    const auto it = std::find_if(rList.begin(), rList.end(),
                                 [&](const auto& rEntry) { return rEntry.first == rxCanvas; });
    if (it != rList.end())
        return it->second;
    auto pRequester = std::make_shared<CanvasUpdateRequester>(rxCanvas);
    // The list shares ownership, so the requester outlives the PresenterCanvas that asked for it
    // and an event already posted still finds its target.
    rList.emplace_back(rxCanvas, pRequester);
    return pRequester;
}

CanvasUpdateRequester::CanvasUpdateRequester(
    const orv::Reference<rendering::XSpriteCanvas>& rxCanvas)
    : mxCanvas(rxCanvas)
{
}

// The posted event links to this object's address, so one still waiting has to be withdrawn before
// the object goes. An id of 0 means that none is waiting.
CanvasUpdateRequester::~CanvasUpdateRequester()
{
    if (mnUserEventId != 0)
        Application::RemoveUserEvent(mnUserEventId);
}

// Posts an event for the first request and folds later ones into it until the event is delivered.
// Calls with false, true and false in one turn post a single event, and Callback then updates with
// true.
void CanvasUpdateRequester::RequestUpdate(bool bUpdateAll)
{
    if (mnUserEventId != 0)
    {
        // A waiting request for a full update must not be weakened by a later partial one, so the
        // flag can only go from false to true here.
        mbUpdateFlag = mbUpdateFlag || bUpdateAll;
        return;
    }
    mbUpdateFlag = bUpdateAll;
    mnUserEventId = Application::PostUserEvent(LINK(this, CanvasUpdateRequester, Callback));
}

IMPL_LINK_NOARG(CanvasUpdateRequester, Callback)
{
    // Cleared before updateScreen runs, so that a request made during the update posts an event of
    // its own instead of relying on one already delivered.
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

// Takes the shared canvas before the shared window, while initialize expects them the other way
// round. Nothing is refused here: without a shared canvas the object exists, but its drawing calls
// throw from ThrowIfDisposed.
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
        // Lowered directly and not through release, which would delete the object under
        // construction if the window had kept no reference.
        osl_atomic_decrement(&m_refCount);
    }
    if (mxUpdateCanvas.is())
        mpUpdateRequester = CanvasUpdateRequester::Instance(mxUpdateCanvas);
}

PresenterCanvas::~PresenterCanvas() = default;

// If the window went first, its disposing notice has already cleared mxWindow and there is no
// listener left to remove.
void PresenterCanvas::disposing()
{
    if (mxWindow.is())
        mxWindow->removeWindowListener(this);
}

// Expects the update canvas, update window, shared window, shared canvas and own window, in that
// order. The last three are required. The listener is added after all checks, so a refused call
// registers nothing at the window.
void PresenterCanvas::initialize(const orv::Sequence<orv::Any>& rArgs)
{
    // The flags are tested here first because ThrowIfDisposed also throws when there is no shared
    // canvas, which is the normal state before initialization. Calling it unconditionally would
    // make every first initialize fail.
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
    // The extraction fails for a value of another type; the second test catches a reference of the
    // right type that is empty.
    if (!(rArgs[2] >>= mxSharedWindow) || !mxSharedWindow.is())
        refuse(u"PresenterCanvas: invalid shared window", 1);
    if (!(rArgs[3] >>= mxSharedCanvas) || !mxSharedCanvas.is())
        refuse(u"PresenterCanvas: invalid shared canvas", 2);
    if (!(rArgs[4] >>= mxWindow) || !mxWindow.is())
        refuse(u"PresenterCanvas: invalid window", 3);
    // as when made with the references: no requester whose updates would go nowhere
    if (mxUpdateCanvas.is())
        mpUpdateRequester = CanvasUpdateRequester::Instance(mxUpdateCanvas);
    // An offset measured earlier says nothing about the windows just set, so the next drawing call
    // must measure.
    mbOffsetUpdatePending = true;
    if (mxWindow.is())
        mxWindow->addWindowListener(this);
}

// Rejects three states with the same exception: disposed, being disposed, and without a shared
// canvas. Callers may therefore use mxSharedCanvas without a test of their own after this returns.
void PresenterCanvas::ThrowIfDisposed()
{
    if (rBHelper.bDisposed || rBHelper.bInDispose || !mxSharedCanvas.is())
        throw lang::DisposedException(u"PresenterCanvas object has already been disposed",
                                      static_cast<cppo::OWeakObject*>(this));
}

// Gives the window's top left corner in pixels of the base window, for example (100, 50), or (0,
// 0) when either has no toolkit window. The base is a parameter because a sprite may belong to the
// update canvas and be measured against that canvas's window.
awt::Point PresenterCanvas::GetOffset(const orv::Reference<awt::XWindow>& rxBaseWindow)
{
    const ::Window* pWindow = ZAVOrvHelper::GetWindow(mxWindow);
    const ::Window* pBase = ZAVOrvHelper::GetWindow(rxBaseWindow);
    if (!pWindow || !pBase)
        return awt::Point(0, 0);
    const Rectangle aExtents = pWindow->GetWindowExtentsRelative(pBase);
    return awt::Point(sal_Int32(aExtents.Left()), sal_Int32(aExtents.Top()));
}

// Measures the offset only when a notice or an update has marked it stale, so a run of drawing
// calls costs one measurement.
rendering::ViewState PresenterCanvas::MergeViewState(const rendering::ViewState& rViewState)
{
    if (mbOffsetUpdatePending)
    {
        maOffset = GetOffset(mxSharedWindow);
        mbOffsetUpdatePending = false;
    }
    return MergeViewState(rViewState, maOffset);
}

// Moves a view state by the offset and limits its clip to the window. The range is first taken
// relative to the window, then brought into view coordinates, and only then is the offset added to
// the transform. Without a shared canvas or its device the state comes back unchanged.
rendering::ViewState PresenterCanvas::MergeViewState(const rendering::ViewState& rViewState,
                                                     const awt::Point& rOffset)
{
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
        // A Rectangle's right and bottom are inclusive, hence the 1 added below. A 200 by 150
        // window at (100, 50) has right 299 and bottom 199; with that offset taken off, the range
        // is 0 to 200 by 0 to 150.
        const Rectangle aBox = pWindow->GetWindowExtentsRelative(pSharedWindow);
        aWindowRange = basegfx::B2DRange(
            double(aBox.Left() - rOffset.X), double(aBox.Top() - rOffset.Y),
            double(aBox.Right() - rOffset.X + 1), double(aBox.Bottom() - rOffset.Y + 1));
        // the clip is taken in view coordinates
        basegfx::B2DHomMatrix aInverse;
        // Has to read the transform before the offset goes in, since the offset is already taken
        // out of the range. A view scaled by 2 turns the range 0 to 200 into 0 to 100.
        canvas::tools::setAffineMatrix(aInverse, aViewState.AffineTransform);
        if (aInverse.invert())
            aWindowRange.transform(aInverse);
    }
    // Only the translation changes, so the offset counts in device pixels whatever the view's
    // scale: m02 of 10 with an offset of 100 becomes 110.
    aViewState.AffineTransform.m02 += rOffset.X;
    aViewState.AffineTransform.m12 += rOffset.Y;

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
    // When no window range was found and the caller gave no clip, this sets a polypolygon without
    // polygons, not an empty reference.
    aViewState.Clip = canvas::tools::xPolyPolygonFromB2DPolyPolygon(xDevice, aClip);
    return aViewState;
}

// Erases nothing, since the pixels belong to the shared canvas; only the disposed check runs.
void PresenterCanvas::clear()
{
    ThrowIfDisposed();
}

// The other drawing calls follow this pattern. The check comes first because MergeViewState
// accepts a missing shared canvas, while the forwarded call would go through an empty reference.
// The render state passes unchanged, as the offset and the window clip live in the view state.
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

// A font has no position, so the request goes to the shared canvas without a view state to merge.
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

// The destination is always moved and clipped to this window. The source view state is merged only
// when the source is this canvas; another canvas's state refers to its own coordinates and must
// stay as given.
void PresenterCanvas::copyRect(const orv::Reference<rendering::XBitmapCanvas>& xSource,
                               const geometry::RealRectangle2D& aSourceRect,
                               const rendering::ViewState& aSourceViewState,
                               const rendering::RenderState& aSourceRenderState,
                               const geometry::RealRectangle2D& aDestRect,
                               const rendering::ViewState& aDestViewState,
                               const rendering::RenderState& aDestRenderState)
{
    ThrowIfDisposed();
    // A shared canvas that cannot copy bitmaps makes the call do nothing, without an exception.
    const orv::Reference<rendering::XBitmapCanvas> xBitmapCanvas(mxSharedCanvas, orv::QUERY);
    if (!xBitmapCanvas.is())
        return;
    // Copying within this canvas copies what the shared canvas shows in this window's place:
    // this canvas has no pixels of its own to read.
    const bool bOwn = xSource.get() == static_cast<rendering::XBitmapCanvas*>(this);
    xBitmapCanvas->copyRect(bOwn ? xBitmapCanvas : xSource, aSourceRect,
                            bOwn ? MergeViewState(aSourceViewState) : aSourceViewState,
                            aSourceRenderState, aDestRect, MergeViewState(aDestViewState),
                            aDestRenderState);
}

// The sprite is returned as the shared canvas made it, without the wrapper createCustomSprite
// adds. The result is empty when the shared canvas has no sprites.
orv::Reference<rendering::XAnimatedSprite>
PresenterCanvas::createSpriteFromAnimation(const orv::Reference<rendering::XAnimation>& xAnimation)
{
    ThrowIfDisposed();
    const orv::Reference<rendering::XSpriteCanvas> xSpriteCanvas(mxSharedCanvas, orv::QUERY);
    return xSpriteCanvas.is() ? xSpriteCanvas->createSpriteFromAnimation(xAnimation)
                              : orv::Reference<rendering::XAnimatedSprite>();
}

orv::Reference<rendering::XAnimatedSprite> PresenterCanvas::createSpriteFromBitmaps(
    const orv::Sequence<orv::Reference<rendering::XBitmap>>& aBitmaps, sal_Int8 nInterpolationMode)
{
    ThrowIfDisposed();
    const orv::Reference<rendering::XSpriteCanvas> xSpriteCanvas(mxSharedCanvas, orv::QUERY);
    return xSpriteCanvas.is() ? xSpriteCanvas->createSpriteFromBitmaps(aBitmaps, nInterpolationMode)
                              : orv::Reference<rendering::XAnimatedSprite>();
}

// Prefers sprites of the shared canvas and falls back to the update canvas. The base window passed
// along must belong to the canvas that makes the sprite, because the wrapper measures its offset
// against it. With neither canvas available the result is empty.
orv::Reference<rendering::XCustomSprite>
PresenterCanvas::createCustomSprite(const geometry::RealSize2D& aSpriteSize)
{
    ThrowIfDisposed();
    const orv::Reference<rendering::XSpriteCanvas> xSpriteCanvas(mxSharedCanvas, orv::QUERY);
    if (xSpriteCanvas.is())
        return new PresenterCustomSprite(this, xSpriteCanvas->createCustomSprite(aSpriteSize),
                                         mxSharedWindow, aSpriteSize);
    if (mxUpdateCanvas.is())
        return new PresenterCustomSprite(this, mxUpdateCanvas->createCustomSprite(aSpriteSize),
                                         mxUpdateWindow, aSpriteSize);
    return {};
}

// Uses the same order of canvases as createCustomSprite.
orv::Reference<rendering::XSprite>
PresenterCanvas::createClonedSprite(const orv::Reference<rendering::XSprite>& xOriginal)
{
    ThrowIfDisposed();
    const orv::Reference<rendering::XSpriteCanvas> xSpriteCanvas(mxSharedCanvas, orv::QUERY);
    if (xSpriteCanvas.is())
        return xSpriteCanvas->createClonedSprite(xOriginal);
    if (mxUpdateCanvas.is())
        return mxUpdateCanvas->createClonedSprite(xOriginal);
    return {};
}

// Only the size is taken, since the position is relative to the parent. After the window has gone
// the size is 0 by 0, which getPixels turns into an empty sequence.
geometry::IntegerSize2D PresenterCanvas::getSize()
{
    ThrowIfDisposed();
    if (!mxWindow.is())
        return {0, 0};
    const awt::Rectangle aBox = mxWindow->getPosSize();
    return {aBox.Width, aBox.Height};
}

// Cuts the window's part out of the shared canvas's pixels, four bytes each. The disposed check
// happens inside getSize.
orv::Sequence<sal_Int8> PresenterCanvas::getPixels()
{
    const geometry::IntegerSize2D aSize = getSize();
    const orv::Reference<rendering::XBitmap> xShared(mxSharedCanvas, orv::QUERY);
    if (!xShared.is() || aSize.Width <= 0 || aSize.Height <= 0)
        return {};
    if (mbOffsetUpdatePending)
    {
        maOffset = GetOffset(mxSharedWindow);
        mbOffsetUpdatePending = false;
    }
    const geometry::IntegerSize2D aShared = xShared->getSize();
    const orv::Sequence<sal_Int8> aAll = xShared->getPixels();
    // The copy below relies on tightly packed rows of four-byte pixels; any other length would
    // make its index arithmetic wrong, so nothing is returned.
    if (sal_Int64(aAll.getLength()) != sal_Int64(aShared.Width) * aShared.Height * 4)
        return {};
    // The window's part of the shared canvas; what lies outside it is transparent.
    orv::Sequence<sal_Int8> aPixels(aSize.Width * aSize.Height * 4);
    std::fill(aPixels.getArray(), aPixels.getArray() + aPixels.getLength(), sal_Int8(0));
    for (sal_Int32 y = 0; y < aSize.Height; ++y)
    {
        // The window may reach beyond the shared canvas on any side, so rows and columns are
        // tested separately. Those outside keep the zeros filled in above.
        const sal_Int32 sy = y + maOffset.Y;
        if (sy < 0 || sy >= aShared.Height)
            continue;
        for (sal_Int32 x = 0; x < aSize.Width; ++x)
        {
            const sal_Int32 sx = x + maOffset.X;
            if (sx < 0 || sx >= aShared.Width)
                continue;
            // With an offset of (100, 50) and a shared width of 800, the window's pixel (0, 0) is
            // read from byte (50 * 800 + 100) * 4 = 160400.
            const sal_Int8* pIn = aAll.getConstArray() + (sal_Int64(sy) * aShared.Width + sx) * 4;
            std::copy(pIn, pIn + 4, aPixels.getArray() + (sal_Int64(y) * aSize.Width + x) * 4);
        }
    }
    return aPixels;
}

// Answers false instead of throwing when there is no shared canvas.
bool PresenterCanvas::hasAlpha()
{
    const orv::Reference<rendering::XBitmap> xShared(mxSharedCanvas, orv::QUERY);
    return xShared.is() && xShared->hasAlpha();
}

orv::Reference<rendering::XBitmap> PresenterCanvas::getScaledBitmap(const geometry::RealSize2D&,
                                                                    bool)
{
    ThrowIfDisposed();
    return {};
}

// Hands out this canvas and not the shared one, so that drawing through it keeps the offset, the
// clip and the joined updates.
orv::Reference<rendering::XSpriteCanvas> PresenterCanvas::GetSpriteCanvas()
{
    ThrowIfDisposed();
    return this;
}

// Limits a sprite's clip to the window, in coordinates that start at the sprite's location.
// Without an original clip the window's outline becomes the clip. If the window or the device is
// missing, the original comes back as it was.
orv::Reference<rendering::XPolyPolygon2D>
PresenterCanvas::UpdateSpriteClip(const orv::Reference<rendering::XPolyPolygon2D>& rxOriginalClip,
                                  const geometry::RealPoint2D& rLocation)
{
    const orv::Reference<rendering::XGraphicDevice> xDevice =
        mxSharedCanvas.is() ? mxSharedCanvas->getDevice()
                            : orv::Reference<rendering::XGraphicDevice>();
    if (!mxWindow.is() || !xDevice.is())
        return rxOriginalClip;
    const awt::Rectangle aBox = mxWindow->getPosSize();
    // The window's corner is at minus the location as seen from the sprite. For a 200 by 150
    // window and a sprite at (30, 20) the range runs from -30 to 170 and from -20 to 130.
    const double fLeft = -rLocation.X, fTop = -rLocation.Y;
    const double fRight = aBox.Width - rLocation.X, fBottom = aBox.Height - rLocation.Y;
    if (rxOriginalClip.is())
    {
        basegfx::B2DPolyPolygon aRequested;
        if (!canvas::tools::b2DPolyPolygonFromXPolyPolygon2D(aRequested, rxOriginalClip))
            return rxOriginalClip;
        return canvas::tools::xPolyPolygonFromB2DPolyPolygon(
            xDevice, basegfx::utils::clipPolyPolygonOnRange(
                         aRequested, basegfx::B2DRange(fLeft, fTop, fRight, fBottom)));
    }
    const orv::Sequence<orv::Sequence<geometry::RealPoint2D>> aCorners{
        {{fLeft, fTop}, {fRight, fTop}, {fRight, fBottom}, {fLeft, fBottom}}};
    const orv::Reference<rendering::XLinePolyPolygon2D> xRect =
        xDevice->createCompatibleLinePolyPolygon(aCorners);
    // The four corners describe three edges; closing the polygon adds the fourth.
    if (xRect.is())
        xRect->setClosed(0, true);
    return xRect;
}

// True means that an update has been queued, not that the screen has changed; the requester does
// that from the main loop. Without an update canvas there is no requester and the result is false.
bool PresenterCanvas::updateScreen(bool bUpdateAll)
{
    ThrowIfDisposed();
    // Measuring again after each update also picks up a shift between the two windows for which
    // this window got no notice.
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
    // Both sides are compared as XInterface, which identifies the object whichever of its
    // interfaces the event carries. Clearing the reference keeps a later dispose from calling a
    // window that is gone.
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

// The new object has no shared canvas yet, so its drawing calls throw DisposedException until
// initialize has succeeded.
orv::Reference<orv::XInterface>
PresenterCanvas_createInstance(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new PresenterCanvas);
}

// ---- PresenterCustomSprite ----------------------------------------------------------------

PresenterCustomSprite::PresenterCustomSprite(
    const rtl::Reference<PresenterCanvas>& rpCanvas,
    const orv::Reference<rendering::XCustomSprite>& rxSprite,
    const orv::Reference<awt::XWindow>& rxBaseWindow, const geometry::RealSize2D& rSpriteSize)
    : PresenterCustomSpriteBase(m_aMutex), mpCanvas(rpCanvas), mxSprite(rxSprite),
      mxBaseWindow(rxBaseWindow), maSpriteSize(rSpriteSize)
{
}

PresenterCustomSprite::~PresenterCustomSprite() = default;

// Disposes the wrapped sprite along with the wrapper and lets go of the canvas, which the wrapper
// has kept alive until now.
void PresenterCustomSprite::disposing()
{
    const orv::Reference<lang::XComponent> xComponent(mxSprite, orv::QUERY);
    // Emptied before the dispose call, so that anything calling back into this wrapper meanwhile
    // finds no sprite to use.
    mxSprite.clear();
    if (xComponent.is())
        xComponent->dispose();
    mpCanvas.clear();
}

// An empty mxSprite counts as disposed, which also covers a canvas that returned no sprite when
// the wrapper was made.
void PresenterCustomSprite::ThrowIfDisposed()
{
    if (rBHelper.bDisposed || rBHelper.bInDispose || !mxSprite.is())
        throw lang::DisposedException(u"PresenterCustomSprite object has already been disposed",
                                      static_cast<cppo::OWeakObject*>(this));
}

void PresenterCustomSprite::setAlpha(double nAlpha)
{
    ThrowIfDisposed();
    mxSprite->setAlpha(nAlpha);
}

// Moves the sprite with the window's offset merged into the view state, then renews its clip,
// because the window's outline seen from the sprite shifts with every move.
void PresenterCustomSprite::move(const geometry::RealPoint2D& rNewPos,
                                 const rendering::ViewState& rViewState,
                                 const rendering::RenderState& rRenderState)
{
    ThrowIfDisposed();
    // Stored before the clip call below, which computes the window's outline from it.
    maPosition = rNewPos;
    // the sprite's canvas may be the update canvas: measured against the sprite's base window
    const awt::Point aOffset = mpCanvas->GetOffset(mxBaseWindow);
    mxSprite->move(rNewPos, mpCanvas->MergeViewState(rViewState, aOffset), rRenderState);
    // An empty clip selects the window's whole outline. It replaces a clip set earlier, so a
    // caller that wants its own has to set it again after moving.
    clip(orv::Reference<rendering::XPolyPolygon2D>());
}

void PresenterCustomSprite::transform(const geometry::AffineMatrix2D& rTransformation)
{
    ThrowIfDisposed();
    mxSprite->transform(rTransformation);
}

// The clip is given in the sprite's coordinates and cut to the window as of the last move, so a
// clip set before a move reflects the old position.
void PresenterCustomSprite::clip(const orv::Reference<rendering::XPolyPolygon2D>& rClip)
{
    ThrowIfDisposed();
    mxSprite->clip(mpCanvas->UpdateSpriteClip(rClip, maPosition));
}

void PresenterCustomSprite::setPriority(double nPriority)
{
    ThrowIfDisposed();
    mxSprite->setPriority(nPriority);
}

void PresenterCustomSprite::show()
{
    ThrowIfDisposed();
    mxSprite->show();
}

void PresenterCustomSprite::hide()
{
    ThrowIfDisposed();
    mxSprite->hide();
}

// This is the sprite's own canvas, not wrapped, so drawing on it gets neither the window's offset
// nor its clip.
orv::Reference<rendering::XCanvas> PresenterCustomSprite::getContentCanvas()
{
    ThrowIfDisposed();
    return mxSprite->getContentCanvas();
}
} // namespace qd::presenter
