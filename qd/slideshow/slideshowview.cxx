// The show view: its canvas over the show window, the slide's map to the window's pixels, and the
// window's paint, size and mouse events passed to the engine.

#include <slideshow/slideshowview.hxx>

#include <slideshow/showwindow.hxx>
#include <slideshow/slideshowimpl.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <awtbridge/orvhelper.hxx>
#include <cppo/exception.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/event.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>

#include <com/tav/quor/awt/MouseButton.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/geometry/AffineMatrix2D.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/rendering/RenderState.hxx>
#include <com/tav/quor/rendering/ViewState.hxx>
#include <com/tav/quor/rendering/XBitmap.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

#include <algorithm>
#include <cstddef>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace geometry = com::tav::quor::geometry;
namespace lang = com::tav::quor::lang;
namespace rendering = com::tav::quor::rendering;
namespace util = com::tav::quor::util;

namespace qd
{
namespace
{
// Stands between the slide-show engine and the show window. The engine hands whole frames to
// ShowCanvas, which keeps the last one and draws it only while the window paints; outside a paint
// it merely invalidates the frame's area. SlideShowView tells the engine where the slide lies in
// the window and passes on paints, resizes and mouse input, then asks the controller for an
// update. Its recursive mutex guards the members and is released before mouse listeners are called
// or an update is requested. After dispose() the view has no window, canvas or controller, so the
// methods that need one test for it.
constexpr char16_t PROPERTY_WINDOW[] = u"Window";
constexpr char16_t PROPERTY_UNSAFE_SCROLLING[] = u"UnsafeScrolling";
} // namespace

// "Window" can be read but not set: here it counts as an unknown name and throws.
void ShowCanvas::setPropertyValue(const rtl::OUString& rName, const orv::Any&)
{
    if (rName != PROPERTY_UNSAFE_SCROLLING)
        throw com::tav::quor::beans::UnknownPropertyException(rName,
                                                              orv::Reference<orv::XInterface>());
}

orv::Any ShowCanvas::getPropertyValue(const rtl::OUString& rName)
{
    if (rName == PROPERTY_WINDOW)
        return orv::Any(ZAVOrvHelper::GetInterface(mpWindow));
    // Reads false even after true was set, since setPropertyValue() stores nothing.
    if (rName == PROPERTY_UNSAFE_SCROLLING)
        return orv::Any(false);
    throw com::tav::quor::beans::UnknownPropertyException(rName, orv::Reference<orv::XInterface>());
}

void ShowCanvas::clear()
{
    maPixels = {};
    maSize = geometry::IntegerSize2D();
    // Without this bitmap drawBitmap() skips its comparison, so the same frame drawn again after a
    // clear() still asks for a paint.
    mpFrameBitmap.reset();
}

void ShowCanvas::drawBitmap(const orv::Reference<rendering::XBitmap>& xBitmap,
                            const rendering::ViewState&, const rendering::RenderState& rState)
{
    if (!xBitmap.is())
        return;
    // Counts each bitmap handed over, also one that equals the last frame and is dropped below.
    ++mnFrames;
    const geometry::IntegerSize2D aSize = xBitmap->getSize();
    orv::Sequence<sal_Int8> aPixels = xBitmap->getPixels();
    // Only the translation of the render state is used, cut to whole pixels: 12.7 becomes 12.
    // Scaling in the matrix and the view state have no effect.
    const Point aPos(long(rState.AffineTransform.m02), long(rState.AffineTransform.m12));
    // The engine draws the slide again whenever it is asked to; a frame like the last one
    // changes nothing on the screen and asks for no paint (whose update would ask again).
    if (mpFrameBitmap && aPos == maFramePos && aSize.Width == maSize.Width &&
        aSize.Height == maSize.Height && aPixels == maPixels)
        return;
    maSize = aSize;
    maPixels = std::move(aPixels);
    // An empty mpFrameBitmap marks a frame that has not been painted yet; FrameBitmap() builds it
    // at the first paint.
    mpFrameBitmap.reset();
    maFramePos = aPos;
    // Four bytes per pixel: 640 by 480 needs 1228800. The product is taken in 64 bits, as 40000 by
    // 30000 would already overflow 32. FramePixel() relies on this check when it indexes maPixels.
    if (sal_Int64(maPixels.getLength()) != sal_Int64(maSize.Width) * maSize.Height * 4)
        clear(); // a bitmap whose pixels do not match its size is not painted
    PaintFrame();
}

sal_uInt32 ShowCanvas::FramePixel(sal_Int32 x, sal_Int32 y) const
{
    if (x < 0 || y < 0 || x >= maSize.Width || y >= maSize.Height)
        return 0;
    // Rows follow each other without padding. In a frame 4 wide, pixel (1, 2) starts at byte (2 *
    // 4 + 1) * 4 = 36; bytes 36 to 38 are red, green and blue, and the fourth is not read. The
    // cast to sal_uInt8 keeps a negative byte from spreading its sign into the higher colours.
    const std::size_t n = (std::size_t(y) * std::size_t(maSize.Width) + std::size_t(x)) * 4;
    return (sal_uInt32(sal_uInt8(maPixels[n])) << 16) |
           (sal_uInt32(sal_uInt8(maPixels[n + 1])) << 8) | sal_uInt8(maPixels[n + 2]);
}

bool ShowCanvas::updateScreen(bool)
{
    if (!mpWindow)
        return false;
    PaintFrame();
    // True means only that a window is there: outside a paint the frame has been requested, not
    // yet drawn.
    return true;
}

// Called by PaintFrame() after its size check, so the bitmap made here has a width and a height.
const Bitmap& ShowCanvas::FrameBitmap()
{
    if (mpFrameBitmap)
        return *mpFrameBitmap;
    mpFrameBitmap = std::make_unique<Bitmap>(Size(maSize.Width, maSize.Height), 24);
    Bitmap::ScopedWriteAccess pAcc(*mpFrameBitmap);
    if (pAcc.get())
        for (sal_Int32 y = 0; y < maSize.Height; ++y)
            for (sal_Int32 x = 0; x < maSize.Width; ++x)
            {
                const sal_uInt32 c = FramePixel(x, y);
                // SetPixel() takes the row before the column.
                pAcc->SetPixel(y, x,
                               BitmapColor(sal_uInt8(c >> 16), sal_uInt8(c >> 8), sal_uInt8(c)));
            }
    return *mpFrameBitmap;
}

void ShowCanvas::PaintFrame()
{
    if (!mpWindow || maSize.Width <= 0 || maSize.Height <= 0)
        return;
    // The frame is in pixels, whatever the window's map mode.
    const Rectangle aFrame(maFramePos, Size(maSize.Width, maSize.Height));
    if (!mpWindow->IsInPaint())
    {
        // Invalidate() is given logical coordinates, so the pixel rectangle goes through the
        // window's current map mode first.
        mpWindow->Invalidate(mpWindow->PixelToLogic(aFrame));
        return;
    }
    // The default map mode makes maFramePos count as pixels; the old mode is put back for whatever
    // draws into the window next.
    const MapMode aMapMode(mpWindow->GetMapMode());
    mpWindow->SetMapMode(MapMode());
    mpWindow->DrawBitmap(maFramePos, FrameBitmap());
    mpWindow->SetMapMode(aMapMode);
}

// Window, document and controller are held as plain pointers. dispose() drops the window and the
// controller and must run before either goes; the document is read only while a window is set.
SlideShowView::SlideShowView(ShowWindow& rWindow, QdDrawDocument* pDoc, sal_Int32 eAnimationMode,
                             SlideshowImpl* pController, bool bFullScreen)
    : mxCanvas(new ShowCanvas(&rWindow)), mpWindow(&rWindow), mpDoc(pDoc),
      mpController(pController), meAnimationMode(eAnimationMode), mbFullScreen(bFullScreen)
{
    // Called for its side effect: the presentation area is set in the view and in the window
    // before the engine first asks for the map.
    getTransformation();
}

orv::Reference<rendering::XSpriteCanvas> SlideShowView::getCanvas()
{
    std::lock_guard aGuard(maMutex);
    return mxCanvas.get();
}

void SlideShowView::clear()
{
    std::lock_guard aGuard(maMutex);
    SolarMutexGuard aSolarGuard;
    if (mxCanvas.is())
        mxCanvas->clear();
    if (mpWindow)
    {
        mpWindow->SetBackground(Wallpaper(Color(COL_BLACK)));
        mpWindow->Erase();
    }
}

// Maps the unit square to the slide's area in window pixels and stores that area on the way.
// Without a window, or with one less than a pixel wide or high, it returns the identity and leaves
// the stored area as it was.
geometry::AffineMatrix2D SlideShowView::getTransformation()
{
    std::lock_guard aGuard(maMutex);
    SolarMutexGuard aSolarGuard;
    geometry::AffineMatrix2D aIdentity(1, 0, 0, 0, 1, 0);
    if (!mpWindow)
        return aIdentity;
    const Size aWindowSize = mpWindow->GetSizePixel();
    if (aWindowSize.Width() < 1 || aWindowSize.Height() < 1)
        return aIdentity;
    const sal_Int32 W = sal_Int32(aWindowSize.Width() - 1);
    const sal_Int32 H = sal_Int32(aWindowSize.Height() - 1);
    sal_Int32 w = W;
    sal_Int32 h = H;
    if (meAnimationMode != SlideshowImpl::ANIMATIONMODE_SHOW)
    {
        // Modes other than the full show leave a margin: with W = 1023, w becomes 993 and the
        // slide starts at (1023 - 993) >> 1 = 15.
        w = sal_Int32(w * (1.0 / 1.03));
        h = sal_Int32(h * (1.0 / 1.03));
    }
    // The first slide's size gives the aspect ratio for the whole show; without a usable page the
    // slide fills the area.
    QdPage* pSlide = mpDoc ? mpDoc->GetQdPage(0, PK_STANDARD) : nullptr;
    if (pSlide && w > 0 && h > 0)
    {
        const sal_Int32 pw = sal_Int32(pSlide->GetSize().Width());
        const sal_Int32 ph = sal_Int32(pSlide->GetSize().Height());
        if (pw > 0 && ph > 0)
        {
            // The side that is too long shrinks. A page of 28000 by 21000 in a window of 1921 by
            // 1081 has W = 1920 and H = 1080; 1.33 is less than 1.78, so w = 28000 * 1080 / 21000
            // = 1440 and x = 240. The 64-bit product is formed before the division, which avoids
            // overflow and keeps precision.
            const double fPage = double(pw) / double(ph);
            const double fWindow = double(w) / double(h);
            if (fPage > fWindow)
                h = sal_Int32(sal_Int64(ph) * w / pw);
            else if (fPage < fWindow)
                w = sal_Int32(sal_Int64(pw) * h / ph);
        }
    }
    const sal_Int32 x = (W - w) >> 1;
    const sal_Int32 y = (H - h) >> 1;
    maPresentationArea = Rectangle(Point(x, y), Size(w, h));
    mpWindow->SetPresentationArea(maPresentationArea);
    // With the numbers above the unit square's corner (1, 1) lands at (1440 + 240, 1080 + 0) =
    // (1680, 1080).
    return geometry::AffineMatrix2D(w, 0, x, 0, h, y);
}

void SlideShowView::addTransformationListener(
    const orv::Reference<util::XModifyListener>& xListener)
{
    std::lock_guard aGuard(maMutex);
    for (const auto& rWeak : maTransformationListeners)
        if (rWeak.get() == xListener)
            return;
    // Held weakly, so the view does not keep the listener alive; windowResized() drops the entries
    // whose listener has gone.
    maTransformationListeners.emplace_back(xListener);
}

void SlideShowView::removeTransformationListener(
    const orv::Reference<util::XModifyListener>& xListener)
{
    std::lock_guard aGuard(maMutex);
    for (auto it = maTransformationListeners.begin(); it != maTransformationListeners.end(); ++it)
        if (it->get() == xListener)
        {
            maTransformationListeners.erase(it);
            return;
        }
}

void SlideShowView::setMouseCursor(sal_Int16 nPointerShape)
{
    std::lock_guard aGuard(maMutex);
    if (mpWindow)
        mpWindow->SetPointer(sal_uInt16(nPointerShape));
}

void SlideShowView::paint()
{
    std::unique_lock aGuard(maMutex);
    if (mbFirstPaint)
    {
        // Cleared before the controller is called, so a paint that arrives during FirstPaint()
        // takes the normal path below.
        mbFirstPaint = false;
        SlideshowImpl* pController = mpController;
        aGuard.unlock();
        if (pController)
            pController->FirstPaint();
        return;
    }
    if (mxCanvas.is())
        mxCanvas->PaintFrame();
    aGuard.unlock();
    updateRequest();
}

void SlideShowView::windowResized()
{
    std::unique_lock aGuard(maMutex);
    if (!mpWindow)
        return;
    lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
    for (auto it = maTransformationListeners.begin(); it != maTransformationListeners.end();)
    {
        // The strong reference keeps the listener alive during its call. A listener that calls
        // getTransformation() from modified() locks maMutex again on the same thread, which a
        // recursive mutex permits.
        const orv::Reference<util::XModifyListener> xListener = it->get();
        if (!xListener.is())
        {
            it = maTransformationListeners.erase(it);
            continue;
        }
        xListener->modified(aEvent);
        ++it;
    }
    aGuard.unlock();
    updateRequest();
}

namespace
{
// These lists hold strong references, unlike the transformation listeners. Null and a listener
// already in the list are ignored.
template <class T>
void AddViewListener(std::vector<orv::Reference<T>>& rList, const orv::Reference<T>& xListener)
{
    if (xListener.is() && std::find(rList.begin(), rList.end(), xListener) == rList.end())
        rList.push_back(xListener);
}

template <class T>
void RemoveViewListener(std::vector<orv::Reference<T>>& rList, const orv::Reference<T>& xListener)
{
    if (const auto it = std::find(rList.begin(), rList.end(), xListener); it != rList.end())
        rList.erase(it);
}
} // namespace

void SlideShowView::addMouseListener(const orv::Reference<awt::XMouseListener>& xListener)
{
    std::lock_guard aGuard(maMutex);
    AddViewListener(maMouseListeners, xListener);
}

void SlideShowView::removeMouseListener(const orv::Reference<awt::XMouseListener>& xListener)
{
    std::lock_guard aGuard(maMutex);
    RemoveViewListener(maMouseListeners, xListener);
}

void SlideShowView::addMouseMotionListener(
    const orv::Reference<awt::XMouseMotionListener>& xListener)
{
    std::lock_guard aGuard(maMutex);
    AddViewListener(maMouseMotionListeners, xListener);
}

void SlideShowView::removeMouseMotionListener(
    const orv::Reference<awt::XMouseMotionListener>& xListener)
{
    std::lock_guard aGuard(maMutex);
    RemoveViewListener(maMouseMotionListeners, xListener);
}

awt::MouseEvent SlideShowView::ToAwt(const MouseEvent& rEvent)
{
    awt::MouseEvent aEvent;
    aEvent.Source = static_cast<cppo::OWeakObject*>(this);
    aEvent.Modifiers = sal_Int16(rEvent.GetModifier());
    if (rEvent.IsLeft())
        aEvent.Buttons |= awt::MouseButton::LEFT;
    if (rEvent.IsRight())
        aEvent.Buttons |= awt::MouseButton::RIGHT;
    if (rEvent.GetButtons() & MOUSE_MIDDLE)
        aEvent.Buttons |= awt::MouseButton::MIDDLE;
    aEvent.X = sal_Int32(rEvent.GetPosPixel().X());
    aEvent.Y = sal_Int32(rEvent.GetPosPixel().Y());
    aEvent.ClickCount = rEvent.GetClicks();
    // A popup request is never marked, so listeners see a right click as a plain button press.
    aEvent.PopupTrigger = false;
    return aEvent;
}

void SlideShowView::Forward(MouseKind eKind, const awt::MouseEvent& rEvent)
{
    std::vector<orv::Reference<awt::XMouseListener>> aMouse;
    std::vector<orv::Reference<awt::XMouseMotionListener>> aMotion;
    {
        // The copies let a listener add or remove itself during its call without disturbing the
        // loops below, and keep each listener alive until the loop ends.
        std::lock_guard aGuard(maMutex);
        aMouse = maMouseListeners;
        aMotion = maMouseMotionListeners;
    }
    // Each call has its own try block, so one listener's RuntimeException does not keep the event
    // from the next. Other exceptions pass through.
    const auto call = [](const auto& rCall)
    {
        try
        {
            rCall();
        }
        catch (const orv::RuntimeException&)
        {
            // the engine's failure to take one event leaves the show as it was
            cppo::logDroppedException();
        }
    };
    switch (eKind)
    {
    case MouseKind::Pressed:
        for (const auto& x : aMouse)
            call([&] { x->mousePressed(rEvent); });
        break;
    case MouseKind::Released:
        for (const auto& x : aMouse)
            call([&] { x->mouseReleased(rEvent); });
        break;
    case MouseKind::Dragged:
        for (const auto& x : aMotion)
            call([&] { x->mouseDragged(rEvent); });
        break;
    case MouseKind::Moved:
        for (const auto& x : aMotion)
            call([&] { x->mouseMoved(rEvent); });
        break;
    }
}

bool SlideShowView::mousePressed(const MouseEvent& rEvent)
{
    std::unique_lock aGuard(maMutex);
    if (mpController && mpController->IsInputFrozen())
    {
        // The release that belongs to this press is swallowed too, even if input is no longer
        // frozen by then; otherwise the engine would see a release without its press.
        mbMousePressedEaten = true;
        return false;
    }
    // Drops a mark left by an earlier press whose release never came, so that this press gets its
    // own release through.
    mbMousePressedEaten = false;
    aGuard.unlock();
    Forward(MouseKind::Pressed, ToAwt(rEvent));
    updateRequest();
    return true;
}

bool SlideShowView::mouseReleased(const MouseEvent& rEvent)
{
    std::unique_lock aGuard(maMutex);
    if (mbMousePressedEaten)
    {
        // One mark eats one release: the next press and release pass normally.
        mbMousePressedEaten = false;
        return false;
    }
    if (!mpController || mpController->IsInputFrozen())
        return false;
    aGuard.unlock();
    Forward(MouseKind::Released, ToAwt(rEvent));
    updateRequest();
    return true;
}

void SlideShowView::mouseMoved(const MouseEvent& rEvent)
{
    // Any button held makes the move a drag. Moves are forwarded even while input is frozen.
    Forward(rEvent.GetButtons() ? MouseKind::Dragged : MouseKind::Moved, ToAwt(rEvent));
    updateRequest();
}

void SlideShowView::updateRequest()
{
    rtl::Reference<SlideshowImpl> xController;
    {
        std::lock_guard aGuard(maMutex);
        // The reference keeps the controller alive through RequestUpdate(), even if dispose()
        // clears mpController meanwhile. Callers release their own lock first, since the mutex is
        // recursive and would otherwise stay held during the call.
        xController = mpController;
    }
    if (xController.is())
        xController->RequestUpdate();
}

// Members are emptied under the lock and the listeners told after it, when the view already counts
// as gone. A second call finds empty lists and tells nobody.
void SlideShowView::dispose()
{
    std::vector<orv::WeakReference<util::XModifyListener>> aListeners;
    {
        std::lock_guard aGuard(maMutex);
        mpController = nullptr;
        // The engine may still hold the canvas; detached, it draws nothing and updateScreen()
        // returns false.
        if (mxCanvas.is())
            mxCanvas->Detach();
        mxCanvas.clear();
        mpWindow = nullptr;
        // With the list moved out, a listener that removes itself from disposing() does not change
        // the one being walked.
        aListeners.swap(maTransformationListeners);
        maMouseListeners.clear();
        maMouseMotionListeners.clear();
    }
    lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
    for (const auto& rWeak : aListeners)
        if (const orv::Reference<util::XModifyListener> xListener = rWeak.get(); xListener.is())
        {
            try
            {
                xListener->disposing(aEvent);
            }
            catch (const orv::RuntimeException&)
            {
                // a listener that fails while the view goes changes nothing
                cppo::logDroppedException();
            }
        }
}
} // namespace qd
