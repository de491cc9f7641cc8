// The slide-show engine: shows one page at a time through the document's page rendering, plays
// the page's transition and runs its animation tree on the application's (virtual) clock. The
// engine moves only when called: tick brings it up to the clock and says how long the caller may
// wait; reports to the show listeners are sent after the engine's own state is settled, outside
// its mutex, in the order the changes happened.
#include "showanimated.hxx"
#include "showpen.hxx"
#include "showsounds.hxx"
#include "showtimeline.hxx"
#include "showtransition.hxx"

#include <cppo/exception.hxx>
#include <office/componentlibrary.hxx>

#include <awtbridge/device.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/svapp.hxx>
#include <guikit/urlfieldarea.hxx>
#include <guikit/virdev.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/awt/MouseButton.hxx>
#include <com/tav/quor/awt/MouseEvent.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/XMouseListener.hxx>
#include <com/tav/quor/awt/XMouseMotionListener.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/geometry/AffineMatrix2D.hxx>
#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/geometry/RealSize2D.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/presentation/XSlideShow.hxx>
#include <com/tav/quor/presentation/XSlideShowListener.hxx>
#include <com/tav/quor/presentation/XSlideShowView.hxx>
#include <com/tav/quor/presentation/XShapeEventListener.hxx>
#include <com/tav/quor/rendering/CompositeOperation.hxx>
#include <com/tav/quor/rendering/RenderState.hxx>
#include <com/tav/quor/rendering/ViewState.hxx>
#include <com/tav/quor/rendering/XBitmap.hxx>
#include <com/tav/quor/rendering/XSpriteCanvas.hxx>
#include <com/tav/quor/view/XRenderable.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace geometry = com::tav::quor::geometry;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
namespace rendering = com::tav::quor::rendering;
namespace view = com::tav::quor::view;
using quorshow::NodeRef;
using quorshow::SlideImage;
using rtl::OUString;

// How often a running transition asks for a frame, in seconds.
constexpr double FRAME_INTERVAL = 1.0 / 60.0;
constexpr sal_Int32 DEFAULT_PAGE_WIDTH = 28000; // 1/100 mm, a screen slide
// The command of an effect's "stop previous sound" option.
constexpr sal_Int16 COMMAND_STOP_AUDIO = 5;
// 28000 by 21000 is 280 mm by 210 mm, a 4 to 3 page. The two defaults stand in for a missing
// property. A page that reports zero or less is not replaced by them: its image stays white, it
// gets no video places and ShapeHolds finds no shape on it.
constexpr sal_Int32 DEFAULT_PAGE_HEIGHT = 21000;

class FrameBitmap : public cppo::WeakImplHelper<rendering::XBitmap>
{
public:
    explicit FrameBitmap(SlideImage aImage) : maImage(std::move(aImage)) {}
    bool hasAlpha() override { return false; }
    // Frames are made at the view's size and never scaled.
    orv::Reference<rendering::XBitmap> getScaledBitmap(const geometry::RealSize2D&, bool) override
    {
        return {};
    }
    geometry::IntegerSize2D getSize() override
    {
        return geometry::IntegerSize2D(maImage.nWidth, maImage.nHeight);
    }
    orv::Sequence<sal_Int8> getPixels() override
    {
        // Four bytes per pixel in the order red, green, blue, alpha. The pixel 0x00123456 becomes
        // 12 34 56 FF; the unused top byte of the source is not copied, and the alpha is written
        // as opaque to agree with hasAlpha.
        orv::Sequence<sal_Int8> aRet(sal_Int32(maImage.aPixels.size() * 4));
        sal_Int8* p = aRet.getArray();
        for (sal_uInt32 n : maImage.aPixels)
        {
            *p++ = sal_Int8((n >> 16) & 0xFF);
            *p++ = sal_Int8((n >> 8) & 0xFF);
            *p++ = sal_Int8(n & 0xFF);
            *p++ = sal_Int8(0xFF);
        }
        return aRet;
    }

private:
    // Owned by the bitmap, so the canvas may keep the bitmap after the engine has gone on to
    // compose the next frame.
    SlideImage maImage;
};

// Reads one property of the page and falls back to aDefault when there is no property set, when
// the read throws, or when the value is not of a type that T can take. showSlide relies on the
// last case: it reads "Sound" once as a string and once as a bool, and the reading that does not
// fit the stored value gives its default.
template <class T>
T pageValue(const orv::Reference<beans::XPropertySet>& xProps, const char16_t* pName, T aDefault)
{
    if (!xProps.is())
        return aDefault;
    try
    {
        // Starts from the default and is returned just when the extraction succeeds, so a value of
        // another type cannot leave a half-set result.
        T aValue = aDefault;
        if (xProps->getPropertyValue(OUString(pName)) >>= aValue)
            return aValue;
    }
    catch (const orv::Exception&)
    {
        // a page without the property plays with the default
        cppo::logDroppedException();
    }
    return aDefault;
}

SlideImage blankImage(sal_Int32 nWidth, sal_Int32 nHeight, sal_uInt32 nColor)
{
    SlideImage a;
    a.nWidth = nWidth;
    a.nHeight = nHeight;
    a.aPixels.assign(size_t(nWidth) * size_t(nHeight), nColor);
    return a;
}

// One shape as the selection of the page rendering: it paints that shape alone.
class OneShape : public cppo::WeakImplHelper<drawing::XShapes>
{
public:
    // Passed to the renderer as its selection by RecordShape. It reports a count of one and gives
    // the same shape for whatever index is asked, and add and remove do nothing, so the painter
    // cannot change what is recorded.
    explicit OneShape(orv::Reference<drawing::XShape> xShape) : mxShape(std::move(xShape)) {}
    void add(const orv::Reference<drawing::XShape>&) override {}
    void remove(const orv::Reference<drawing::XShape>&) override {}
    sal_Int32 getCount() override { return 1; }
    orv::Any getByIndex(sal_Int32) override { return orv::Any(mxShape); }
    orv::Type getElementType() override { return orv::typeOf<drawing::XShape>(); }
    bool hasElements() override { return true; }

private:
    orv::Reference<drawing::XShape> mxShape;
};

class SlideShowEngine;

// The moves that both the pen and shape clicks are made of. While no pen is in use, MouseEvent
// treats a Release of the left button as the click and ignores Press and Drag.
enum class PenMove
{
    Press,
    Drag,
    Release
};

// The mouse over one view: the pen's presses, drags and releases, and clicks on shapes.
class ViewMouseInput : public cppo::WeakImplHelper<awt::XMouseListener, awt::XMouseMotionListener>
{
public:
    ViewMouseInput(SlideShowEngine* pEngine,
                   const orv::Reference<presentation::XSlideShowView>& xView)
        : mpEngine(pEngine), mxView(xView)
    {
    }
    // The engine lets go of the view; later events reach nobody.
    void Detach();

    // These arrive from the view, and go through Tell, which first asks Engine whether the engine
    // is still attached.
    void mousePressed(const awt::MouseEvent& e) override;
    void mouseReleased(const awt::MouseEvent& e) override;
    void mouseEntered(const awt::MouseEvent&) override {}
    void mouseExited(const awt::MouseEvent&) override {}
    void mouseDragged(const awt::MouseEvent& e) override;
    void mouseMoved(const awt::MouseEvent& e) override;
    void disposing(const lang::EventObject&) override {}

private:
    void Tell(PenMove eMove, const awt::MouseEvent& e);
    // The engine, while it has not let go of the view.
    rtl::Reference<SlideShowEngine> Engine();

    osl::Mutex maMutex;
    // A plain pointer, because a counted reference would form a ring: the engine holds this object
    // in its view entry. It is read and cleared under maMutex, and null after Detach.
    SlideShowEngine* mpEngine;
    // This closes a ring, as the view holds its listeners and this listener holds the view.
    // LetGoOfView breaks it by removing the listener from the view.
    orv::Reference<presentation::XSlideShowView> mxView;
};

class SlideShowEngine
    : public cppo::WeakImplHelper<presentation::XSlideShow, lang::XComponent, lang::XServiceInfo>
{
public:
    explicit SlideShowEngine(const orv::Reference<orv::XComponentContext>& xContext)
        : maSounds(xContext)
    {
    }
    ~SlideShowEngine() override
    {
        // A view can hold its mouse input longer than the engine lives. Without the Detach, a
        // later mouse event would go through a pointer to a destroyed engine.
        for (const ViewEntry& rEntry : maViews)
            rEntry.xMouseInput->Detach();
    }

    // XSlideShow
    void notifyFlag(bool bFlag) override;
    bool advanceEffect() override;
    void showSlide(const orv::Reference<drawing::XDrawPage>& xPage, const NodeRef& xRoot,
                   const orv::Sequence<beans::PropertyValue>& rProperties) override;
    bool setPaused(bool bPaused) override;
    bool applyProperty(const beans::PropertyValue& rProperty) override;
    bool attachView(const orv::Reference<presentation::XSlideShowView>& xView) override;
    bool detachView(const orv::Reference<presentation::XSlideShowView>& xView) override;
    bool tick(double& rNextWait) override;
    void
    attachShowListener(const orv::Reference<presentation::XSlideShowListener>& xListener) override;
    void
    detachShowListener(const orv::Reference<presentation::XSlideShowListener>& xListener) override;
    void attachShapeListener(const orv::Reference<presentation::XShapeEventListener>& xListener,
                             const orv::Reference<drawing::XShape>& xShape) override;
    void detachShapeListener(const orv::Reference<presentation::XShapeEventListener>& xListener,
                             const orv::Reference<drawing::XShape>& xShape) override;
    void setShapePointer(const orv::Reference<drawing::XShape>& xShape,
                         sal_Int16 nPointer) override;

    // XComponent
    void dispose() override;
    void addEventListener(const orv::Reference<lang::XEventListener>& xListener) override;
    void removeEventListener(const orv::Reference<lang::XEventListener>& xListener) override;

    // XServiceInfo
    OUString getImplementationName() override { return u"com.tav.quor.comp.slideshow.SlideShow"; }
    bool supportsService(const OUString& rName) override
    {
        return rName == u"com.tav.quor.presentation.SlideShow";
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(u"com.tav.quor.presentation.SlideShow")};
    }

    // A move of the mouse over the view: the pen's while it is in use, else a release of the
    // left button clicks the topmost watched shape under it.
    void MouseEvent(const orv::Reference<presentation::XSlideShowView>& xView, PenMove eMove,
                    const awt::MouseEvent& e);
    // A move without a button: the view shows the pointer set for the topmost shape under it
    // that has one, else the arrow; the pen keeps its own.
    void MouseMoved(const orv::Reference<presentation::XSlideShowView>& xView,
                    const awt::MouseEvent& e);

private:
    using Report = std::function<void(presentation::XSlideShowListener&)>;
    // What the engine keeps for one attached view. On a new slide aLastFrame is copied to
    // aOldFrame, and while a transition runs RenderViews mixes aOldFrame with the new slide into
    // aLastFrame. Keeping the two apart matters: mixing from aLastFrame itself would feed one
    // mixed frame into the next.
    struct ViewEntry
    {
        orv::Reference<presentation::XSlideShowView> xView;
        rtl::Reference<ViewMouseInput> xMouseInput;
        SlideImage aLastFrame; // what the view shows; the old side of the next transition
        SlideImage aOldFrame;  // the old side of the running transition
        SlideImage aComposed;  // the slide with its animated shapes, this frame
    };

    double Now() const;
    // Queues a report under maMutex instead of calling listeners there. The public methods that
    // run the show swap the queue out before they unlock and hand it to Flush, so the order of the
    // Post calls is the order in which listeners hear of the changes.
    void Post(Report aReport) { maReports.push_back(std::move(aReport)); }
    void Flush(std::vector<Report> aReports);
    quorshow::TimelineSink Sink();
    void Update(double fNow);
    void EndTransition(double fTime);
    void EndSlide(double fTime);
    void StoreRehearsedTime(double fTime);
    double AutoAdvanceWait() const;
    void PenEvent(PenMove eMove, double fX, double fY, bool bLeft);
    using ShapeListeners = std::vector<std::pair<orv::Reference<presentation::XShapeEventListener>,
                                                 orv::Reference<drawing::XShape>>>;
    ShapeListeners ListenersOfShapeAt(double fX, double fY) const;
    // The URL of the link field drawn last at the point of the slide's unit square, or none.
    rtl::OUString LinkAt(double fX, double fY) const;
    ShapeListeners ClickShapesAt(double fX, double fY);
    bool ShapeHolds(const orv::Reference<drawing::XShape>& xShape, double fX, double fY) const;
    const SlideImage& SlideImageFor(sal_Int32 nWidth, sal_Int32 nHeight);
    orv::Reference<view::XRenderable> Renderer() const;
    GDIMetaFile RecordShape(const orv::Reference<drawing::XShape>& xShape);
    void RenderViews(double fNow);
    // The shape's rectangle in each view's pixels, with the window its canvas shows in.
    std::vector<quorshow::ShowSounds::VideoPlace>
    VideoPlacesOf(const orv::Reference<drawing::XShape>& xShape) const;
    // The view's mouse input stops and leaves the view, which would keep it (and through it
    // the view itself) alive otherwise.
    static void LetGoOfView(const ViewEntry& rEntry);
    void CheckDisposed() const;

    osl::Mutex maMutex;
    bool mbDisposed = false;
    // Driven from two sides: showSlide starts the slide's sound and media shapes, and the begin
    // and end callbacks of Sink start and stop audio nodes as the timeline reaches them.
    quorshow::ShowSounds maSounds;
    // Filled and swapped out with maMutex held.
    std::vector<Report> maReports;
    std::vector<ViewEntry> maViews;
    std::vector<orv::Reference<presentation::XSlideShowListener>> maShowListeners;
    std::vector<orv::Reference<lang::XEventListener>> maEventListeners;
    ShapeListeners maShapeListeners; // in the order the shapes were watched
    std::vector<std::pair<orv::Reference<drawing::XShape>, sal_Int16>> maShapePointers;

    // properties
    orv::Reference<orv::XInterface> mxDocument;
    bool mbAdvanceOnClick = true;
    bool mbForceManual = false;
    bool mbRehearse = false;
    bool mbNoTransitions = false;
    bool mbFlag = false;
    // Seconds to wait after the animations end on pages that do not set their own time. A negative
    // value means that such pages do not advance by themselves.
    double mfAutoAdvance = -1.0;
    // An empty value means no pen. applyProperty stores a value here just when it is empty or
    // holds a sal_Int32, which is why PenEvent extracts the colour without checking the result.
    orv::Any maPenColor;
    quorshow::PenStrokes maPenStrokes;

    // the page being shown
    orv::Reference<drawing::XDrawPage> mxPage;
    orv::Reference<beans::XPropertySet> mxPageProps;
    quorshow::ShowTimeline maTimeline;
    quorshow::AnimatedShapes maAnimated;
    // Drawings of the current page keyed by pixel width and height, so two views of one size share
    // a drawing. References into a std::map stay valid when other sizes are inserted, which
    // SlideImageFor and RenderViews depend on. The map must be cleared whenever the page or the
    // document changes.
    std::map<std::pair<sal_Int32, sal_Int32>, SlideImage> maImages;
    // Where the page rendering drew URL fields, in the slide's unit square; renewed with the
    // images.
    struct LinkArea
    {
        // Half-open ranges: the left and top edges belong to the area, the right and bottom do
        // not. Being fractions of the slide, they serve views of every size.
        double fLeft, fTop, fRight, fBottom;
        rtl::OUString aURL;
    };
    std::vector<LinkArea> maLinkAreas;
    // This and the other times of the page are in seconds of Now(), which stands still during a
    // pause.
    double mfSlideStart = 0.0;
    bool mbInTransition = false;
    double mfTransitionStart = 0.0;
    // Greater than zero whenever mbInTransition is true, since showSlide does not begin a
    // transition otherwise. RenderViews divides by it.
    double mfTransitionDuration = 0.0;
    sal_Int16 mnTransitionType = 0;
    sal_Int16 mnTransitionSubtype = 0;
    bool mbTransitionForward = true;
    sal_uInt32 mnFadeColor = 0;
    bool mbAnimationsEnded = false;
    // Meaningful once mbAnimationsEnded is true; the automatic advance counts from here.
    double mfAnimationsEnd = 0.0;
    bool mbSlideEnded = false;

    // pause bookkeeping, in milliseconds of the application's clock
    bool mbPaused = false;
    // The clock value at which the current pause began; read just while mbPaused is true.
    sal_uInt64 mnPauseStart = 0;
    // The sum of all finished pauses. A pause under way is not in it yet; Now() covers that one by
    // reading mnPauseStart in place of the clock.
    sal_uInt64 mnPausedTotal = 0;
};

double SlideShowEngine::Now() const
{
    // While paused the clock reading is frozen at the start of the pause, and finished pauses are
    // taken off. Paused at 5000 ms and resumed at 8000 ms, the result is 5.0 during the pause, and
    // still 5.0 at 8000 ms once 3000 has been added to mnPausedTotal, so the show goes on without
    // a jump.
    const sal_uInt64 nNow = mbPaused ? mnPauseStart : Application::GetVirtualTime();
    return double(nNow - mnPausedTotal) / 1000.0;
}

void SlideShowEngine::CheckDisposed() const
{
    if (mbDisposed)
        throw lang::DisposedException(
            OUString(), static_cast<cppo::OWeakObject*>(const_cast<SlideShowEngine*>(this)));
}

void SlideShowEngine::Flush(std::vector<Report> aReports)
{
    // The listener list is copied under the lock and called without it, so a listener may call
    // back into the engine or detach itself while reports go out. One that is attached during this
    // round first hears the reports of a later Flush.
    std::vector<orv::Reference<presentation::XSlideShowListener>> aListeners;
    {
        osl::MutexGuard aGuard(maMutex);
        aListeners = maShowListeners;
    }
    // The outer loop runs over the reports: all listeners hear one change before any of them hears
    // the next.
    for (const Report& rReport : aReports)
        for (const auto& xListener : aListeners)
        {
            try
            {
                // The references are not null, because attachShowListener refuses empty ones.
                rReport(*xListener.get());
            }
            catch (const orv::Exception&)
            {
                // a failing listener does not stop the show or the other listeners
                cppo::logDroppedException();
            }
        }
}

quorshow::TimelineSink SlideShowEngine::Sink()
{
    // The callbacks capture this and are passed to a timeline call that uses them while the caller
    // holds maMutex. Sounds react at once inside the callback, whereas the listeners' part is
    // merely posted and goes out after the lock is released.
    quorshow::TimelineSink aSink;
    aSink.begin = [this](const NodeRef& x)
    {
        // Audio nodes start their sound here. For other nodes the query for XCommand decides
        // whether the node is a command, and a stop-audio command silences what is playing. The
        // node is captured by value for the report, which runs after this callback has returned.
        if (x->getType() == animations::AnimationNodeType::AUDIO)
            maSounds.NodeBegins(x);
        else if (const orv::Reference<animations::XCommand> xCommand(x, orv::QUERY);
                 xCommand.is() && xCommand->getCommand() == COMMAND_STOP_AUDIO)
            maSounds.StopSounds();
        Post([x](auto& r) { r.beginEvent(x); });
    };
    aSink.end = [this](const NodeRef& x)
    {
        if (x->getType() == animations::AnimationNodeType::AUDIO)
            maSounds.NodeEnds(x);
        Post([x](auto& r) { r.endEvent(x); });
    };
    aSink.repeat = [this](const NodeRef& x, sal_Int32 n)
    { Post([x, n](auto& r) { r.repeat(x, n); }); };
    return aSink;
}

// Gives the seconds to wait after the last animation, or a negative value for no automatic
// advance. Manual advance wins over everything, then the page's own time when its "Change" is 1,
// then the show-wide value. A page with "Change" 1 and "Duration" 5 waits 5 seconds even if
// mfAutoAdvance is 2; a negative page duration counts as 0.
double SlideShowEngine::AutoAdvanceWait() const
{
    if (mbForceManual)
        return -1.0;
    if (pageValue<sal_Int32>(mxPageProps, u"Change", 0) == 1)
        return double(std::max<sal_Int32>(0, pageValue<sal_Int32>(mxPageProps, u"Duration", 0)));
    return mfAutoAdvance;
}

void SlideShowEngine::EndTransition(double fTime)
{
    // The report is posted before the timeline starts, so listeners hear the end of the transition
    // before the begin of the first animation. fTime becomes the root's start: the planned end
    // when the transition ran out, or the time of the click that cut it short.
    mbInTransition = false;
    Post([](auto& r) { r.slideTransitionEnded(); });
    maTimeline.Start(fTime, Sink());
}

void SlideShowEngine::StoreRehearsedTime(double fTime)
{
    // Without rehearsing, the page's stored duration is left alone.
    if (!mbRehearse || !mxPageProps.is())
        return;
    try
    {
        // Stored in whole seconds, rounded, and not below zero: a slide entered at 10.0 and left
        // at 13.6 gets 4. As both times come from Now(), pauses are not counted.
        mxPageProps->setPropertyValue(
            u"Duration", orv::Any(sal_Int32(std::lround(std::max(0.0, fTime - mfSlideStart)))));
    }
    catch (const orv::Exception&)
    {
        // a page that takes no duration keeps none; the show goes on
        cppo::logDroppedException();
    }
}

void SlideShowEngine::EndSlide(double fTime)
{
    // From here Update and advanceEffect do nothing and tick asks for no further call, until
    // showSlide clears the flag. This is what keeps slideEnded to one report per slide.
    mbSlideEnded = true;
    StoreRehearsedTime(fTime);
    Post([](auto& r) { r.slideEnded(); });
}

// Runs the page's transition, its animations and the automatic advance up to fNow.
void SlideShowEngine::Update(double fNow)
{
    // Callers hold maMutex. Calling this more than once for the same time does no harm, and
    // advanceEffect and ClickShapesAt use it to bring the state up to now before they apply a
    // click.
    if (!mxPage.is() || mbSlideEnded)
        return;
    // The planned end is passed on, not fNow, so a late call does not shift the animations. With a
    // start at 10.0, a duration of 2.0 and a call at 12.3, the timeline starts at 12.0 and the
    // AdvanceTo below then runs what fell due in the 0.3 seconds since.
    if (mbInTransition && fNow >= mfTransitionStart + mfTransitionDuration)
        EndTransition(mfTransitionStart + mfTransitionDuration);
    // The animation tree is not started before the transition is over, so there is nothing to
    // advance yet.
    if (mbInTransition)
        return;
    maTimeline.AdvanceTo(fNow, Sink());
    if (!mbAnimationsEnded && maTimeline.Finished())
    {
        mbAnimationsEnded = true;
        // The tree's own finish time may lie before this call; the wait counts from then, so a
        // late call does not lengthen the slide. The minimum keeps the value from lying in the
        // future.
        mfAnimationsEnd = std::min(fNow, maTimeline.FinishTime());
        Post([](auto& r) { r.slideAnimationsEnded(); });
    }
    // Read anew on each call, so a changed property of the show or the page takes effect on the
    // slide already showing.
    const double fWait = AutoAdvanceWait();
    // The tolerance of 1e-9 lets a call that comes exactly at the due time succeed despite
    // rounding in the sum; otherwise tick could return a wait of almost zero again. The slide ends
    // at its due time, not at the time of the call, so a rehearsed duration is not affected by a
    // late call.
    if (mbAnimationsEnded && fWait >= 0.0 && fNow >= mfAnimationsEnd + fWait - 1e-9)
        EndSlide(mfAnimationsEnd + fWait);
}

/** The current page drawn by the document into a device whose resolution maps the page onto
    nWidth × nHeight pixels. Without a document (or when it cannot paint) the slide is white. */
const SlideImage& SlideShowEngine::SlideImageFor(sal_Int32 nWidth, sal_Int32 nHeight)
{
    const auto aKey = std::make_pair(nWidth, nHeight);
    // The drawing is kept until the page or the document changes, so a running transition or
    // animation does not paint the page again for each frame.
    if (auto it = maImages.find(aKey); it != maImages.end())
        return it->second;
    // The white image goes into the cache before anything is drawn. Every early return below
    // therefore leaves a usable image of the right size, and the next frame takes it from the
    // cache instead of trying to draw again.
    SlideImage& rImage = maImages[aKey] = blankImage(nWidth, nHeight, 0xFFFFFF);
    const orv::Reference<view::XRenderable> xRender = Renderer();
    if (!xRender.is())
        return rImage;
    const sal_Int32 nPageW = pageValue<sal_Int32>(mxPageProps, u"Width", DEFAULT_PAGE_WIDTH);
    const sal_Int32 nPageH = pageValue<sal_Int32>(mxPageProps, u"Height", DEFAULT_PAGE_HEIGHT);
    if (nPageW <= 0 || nPageH <= 0)
        return rImage;
    // A resolution in steps of 127 dots per inch is a whole number of pixels per 0.2 mm, so
    // page edges and halves fall on pixel edges; the image is then sampled down.
    const auto resolution = [](sal_Int32 nPixels, sal_Int32 nLogic)
    {
        // For 1920 pixels across a page of 28000 the need is 1920 * 2540 / 28000, about 174.2 dots
        // per inch, which goes up to 254. For 1400 pixels it is exactly 127; the 1e-9 keeps
        // rounding noise from lifting such an exact fit to the next step. Rounding up means the
        // device has at least as many pixels as the view, so sampling does not enlarge.
        const double fNeeded = nPixels * 2540.0 / nLogic;
        return sal_Int32(127 * std::max(1.0, std::ceil(fNeeded / 127.0 - 1e-9)));
    };
    VirtualDevice aDevice;
    aDevice.SetReferenceDPI(resolution(nWidth, nPageW), resolution(nHeight, nPageH));
    aDevice.SetMapMode(MapMode(MAP_100TH_MM));
    // The map mode is set for this one conversion: at 254 dots per inch the 28000 units become
    // 2800 pixels. It is reset at once, since the size, the background and the bitmap are all
    // handled in pixels.
    const Size aPixels = aDevice.LogicToPixel(Size(nPageW, nPageH));
    aDevice.SetMapMode(MapMode());
    if (aPixels.Width() < 1 || aPixels.Height() < 1 || !aDevice.SetOutputSizePixel(aPixels))
        return rImage;
    // No outline, white fill: the ground the page is painted on, also where the painter draws
    // nothing.
    aDevice.SetLineColor();
    aDevice.SetFillColor(Color(COL_WHITE));
    aDevice.DrawRect(Rectangle(Point(0, 0), aPixels));
    const rtl::Reference<ZAVXDevice> xDevice(new ZAVXDevice(&aDevice));
    // The recording gives the places of the text fields the painter drew.
    GDIMetaFile aRecorded;
    // Recording starts after the background is drawn and runs beside the drawing: the device gets
    // the pixels and the metafile gets the places of the URL fields.
    aRecorded.Record(&aDevice);
    beans::PropertyValue aDeviceArg;
    aDeviceArg.Name = u"RenderDevice";
    aDeviceArg.Value <<= orv::Reference<com::tav::quor::awt::XDevice>(xDevice.get());
    // the animated shapes are drawn by the engine, over the rest
    beans::PropertyValue aHiddenArg;
    aHiddenArg.Name = u"HiddenShapes";
    // AnimatedShapes must have been prepared for the page before its first image is made. A shape
    // that is not named here would be in the slide image at rest and be painted a second time by
    // RenderViews.
    const auto aHidden = maAnimated.Shapes();
    aHiddenArg.Value <<=
        orv::Sequence<orv::Reference<drawing::XShape>>(aHidden.data(), sal_Int32(aHidden.size()));
    try
    {
        // The page's "Number" counts from 1 and the renderer's index from 0, so a page without a
        // number is drawn as the first. The renderer itself is passed as the selection, which here
        // means the whole page, unlike the single shape in RecordShape.
        const sal_Int16 nNumber = pageValue<sal_Int16>(mxPageProps, u"Number", 1);
        xRender->renderToDevice(nNumber - 1, orv::Any(orv::Reference<orv::XInterface>(xRender)),
                                {aDeviceArg, aHiddenArg});
    }
    catch (const orv::Exception&)
    {
        // a page the document cannot paint shows white rather than stopping the show
        cppo::logDroppedException();
    }
    aRecorded.Stop();
    // The device object is counted and the painter may still hold it, but the virtual device it
    // draws to ends with this function, so the tie is cut here.
    xDevice->SetOutputDevice(nullptr);
    // A drawing for another view size replaces the areas instead of adding to them; as they are
    // fractions of the page, the latest set fits every view.
    maLinkAreas.clear();
    for (const guikit::URLFieldArea& r : guikit::GetURLFieldAreas(aRecorded))
        maLinkAreas.push_back({double(r.aPixels.Left()) / aPixels.Width(),
                               double(r.aPixels.Top()) / aPixels.Height(),
                               double(r.aPixels.Right() + 1) / aPixels.Width(),
                               double(r.aPixels.Bottom() + 1) / aPixels.Height(), r.aURL});
    // Back to pixels in case the painter left another map mode, as GetBitmap is given a pixel
    // size.
    aDevice.SetMapMode(MapMode());
    Bitmap aBitmap = aDevice.GetBitmap(Point(0, 0), aPixels);
    Bitmap::ScopedReadAccess pAccess(aBitmap);
    if (!pAccess)
        return rImage;
    // Takes the nearest source pixel to the left and above, without averaging. From 2800 to 1920
    // columns, target column 960 reads source column 960 * 2800 / 1920 = 1400. The accessor takes
    // the row first, hence sy before sx.
    const Size aGot = aBitmap.GetSizePixel();
    for (sal_Int32 y = 0; y < nHeight; ++y)
        for (sal_Int32 x = 0; x < nWidth; ++x)
        {
            const long sx = std::min<long>(aGot.Width() - 1, long(x) * aGot.Width() / nWidth);
            const long sy = std::min<long>(aGot.Height() - 1, long(y) * aGot.Height() / nHeight);
            const BitmapColor c = pAccess->GetColor(sy, sx);
            rImage.aPixels[size_t(y) * nWidth + x] =
                (sal_uInt32(c.GetRed()) << 16) | (sal_uInt32(c.GetGreen()) << 8) | c.GetBlue();
        }
    return rImage;
}

orv::Reference<view::XRenderable> SlideShowEngine::Renderer() const
{
    // The document set by the "Document" property comes first. When there is none, or it cannot
    // render, the page's parent is tried; the result is empty when neither can, and callers must
    // test for that.
    orv::Reference<view::XRenderable> xRender(mxDocument, orv::QUERY);
    if (!xRender.is())
        xRender.set(orv::Reference<container::XChild>(mxPage, orv::QUERY).is()
                        ? orv::Reference<container::XChild>(mxPage, orv::QUERY)->getParent()
                        : orv::Reference<orv::XInterface>(),
                    orv::QUERY);
    return xRender;
}

// Gives the drawing of one shape as a metafile, for AnimatedShapes, which asks for it through the
// callback in showSlide. mxPageProps must already belong to the new page, since the page number is
// read from it. The result is empty when there is no renderer or no device.
GDIMetaFile SlideShowEngine::RecordShape(const orv::Reference<drawing::XShape>& xShape)
{
    GDIMetaFile aRecorded;
    const orv::Reference<view::XRenderable> xRender = Renderer();
    if (!xRender.is())
        return aRecorded;
    // a tiny device: only the recording is wanted, in the page's own units
    VirtualDevice aDevice;
    aDevice.SetReferenceDPI(254, 254);
    if (!aDevice.SetOutputSizePixel(Size(1, 1)))
        return aRecorded;
    const rtl::Reference<ZAVXDevice> xDevice(new ZAVXDevice(&aDevice));
    aRecorded.Record(&aDevice);
    beans::PropertyValue aDeviceArg;
    aDeviceArg.Name = u"RenderDevice";
    aDeviceArg.Value <<= orv::Reference<com::tav::quor::awt::XDevice>(xDevice.get());
    try
    {
        const sal_Int16 nNumber = pageValue<sal_Int16>(mxPageProps, u"Number", 1);
        xRender->renderToDevice(nNumber - 1,
                                orv::Any(orv::Reference<drawing::XShapes>(new OneShape(xShape))),
                                {aDeviceArg});
    }
    catch (const orv::Exception&)
    {
        // a shape the document cannot paint is not drawn
        cppo::logDroppedException();
    }
    aRecorded.Stop();
    xDevice->SetOutputDevice(nullptr);
    return aRecorded;
}

void SlideShowEngine::RenderViews(double fNow)
{
    // Draws one frame for every view and remembers it as that view's last frame. Its callers hold
    // maMutex and run Update first when time may have passed, so the frame shows settled state.
    if (!mxPage.is())
        return;
    for (ViewEntry& rEntry : maViews)
    {
        try
        {
            // The transformation takes the slide's unit square into the view: m00 and m11 are the
            // slide's width and height in pixels, m02 and m12 its offset. Reading it for each
            // frame lets a resized view get an image of its new size at the next frame.
            const geometry::AffineMatrix2D aMap = rEntry.xView->getTransformation();
            const sal_Int32 nWidth = sal_Int32(std::lround(aMap.m00));
            const sal_Int32 nHeight = sal_Int32(std::lround(aMap.m11));
            if (nWidth < 1 || nHeight < 1)
                continue;
            // without animated shapes the slide's drawing is the frame, and is not copied
            const SlideImage* pNew = &SlideImageFor(nWidth, nHeight);
            if (!maAnimated.Empty())
            {
                // Works on a copy, because Paint draws into the image it is given; painting into
                // the cached one would leave each frame's shapes behind in all later frames.
                rEntry.aComposed = *pNew;
                maAnimated.Paint(rEntry.aComposed, maTimeline, fNow);
                pNew = &rEntry.aComposed;
            }
            const SlideImage& rNew = *pNew;
            if (mbInTransition)
            {
                // The old frame is empty for a view that has shown nothing yet, and has the wrong
                // size after the view was resized. Black of the right size takes its place, as
                // ComposeTransition answers images of unequal size with the new image, which would
                // skip the transition.
                if (rEntry.aOldFrame.nWidth != nWidth || rEntry.aOldFrame.nHeight != nHeight)
                    rEntry.aOldFrame = blankImage(nWidth, nHeight, 0x000000);
                rEntry.aLastFrame = quorshow::ComposeTransition(
                    rEntry.aOldFrame, rNew, mnTransitionType, mnTransitionSubtype,
                    mbTransitionForward, mnFadeColor,
                    (fNow - mfTransitionStart) / mfTransitionDuration);
            }
            else
                rEntry.aLastFrame = rNew;
            // The strokes go on after the transition and the shapes, so they lie on top, and they
            // go into the frame, not the cached drawing. As the frame becomes the old side of the
            // next transition, they still show on the outgoing slide although showSlide has
            // cleared the strokes.
            maPenStrokes.PaintOnto(rEntry.aLastFrame);
            const orv::Reference<rendering::XSpriteCanvas> xCanvas = rEntry.xView->getCanvas();
            if (!xCanvas.is())
                continue;
            // The view state is the identity and the render state moves the bitmap by the rounded
            // offset, so that image pixels fall on whole view pixels. slidePoint rounds in the
            // same way to find the slide under the mouse. SOURCE replaces what the canvas had
            // instead of blending with it.
            rendering::ViewState aViewState;
            aViewState.AffineTransform = geometry::AffineMatrix2D(1, 0, 0, 0, 1, 0);
            rendering::RenderState aRenderState;
            aRenderState.AffineTransform =
                geometry::AffineMatrix2D(1, 0, std::round(aMap.m02), 0, 1, std::round(aMap.m12));
            aRenderState.CompositeOperation = rendering::CompositeOperation::SOURCE;
            xCanvas->drawBitmap(new FrameBitmap(rEntry.aLastFrame), aViewState, aRenderState);
        }
        catch (const orv::Exception&)
        {
            // a view that fails to draw misses this frame; the others still get it
            cppo::logDroppedException();
        }
    }
}

void SlideShowEngine::notifyFlag(bool bFlag)
{
    osl::MutexGuard aGuard(maMutex);
    mbFlag = bFlag;
}

// One step forward by the user. It is used up by the first of these that applies: cutting the
// transition short, a step of the animation tree, or ending the slide. The result is false when
// the engine is disposed, has no page, or the slide had ended before the call.
bool SlideShowEngine::advanceEffect()
{
    std::vector<Report> aReports;
    bool bDone = false;
    {
        osl::MutexGuard aGuard(maMutex);
        if (mbDisposed || !mxPage.is() || mbSlideEnded)
            return false;
        const double fNow = Now();
        // What is already due happens before the click counts. If that ends the slide by its
        // automatic advance, the click is spent on it and EndSlide is not run a second time.
        Update(fNow);
        if (mbSlideEnded)
            bDone = true;
        else if (mbInTransition)
        {
            // Ends the transition at the time of the click, so the animations start now and not at
            // the planned end.
            EndTransition(fNow);
            bDone = true;
        }
        else if (maTimeline.Click(fNow, Sink()))
            bDone = true;
        else
        {
            EndSlide(fNow);
            bDone = true;
        }
        // Runs what the step made due at this same moment and notices whether the tree has
        // finished with it, before the frame is drawn.
        Update(fNow);
        RenderViews(fNow);
        aReports.swap(maReports);
    }
    Flush(std::move(aReports));
    return bDone;
}

void SlideShowEngine::showSlide(const orv::Reference<drawing::XDrawPage>& xPage,
                                const NodeRef& xRoot,
                                const orv::Sequence<beans::PropertyValue>& rProperties)
{
    // A slide entered backwards shows as its last click left it, without its transition.
    bool bSkipTransition = false, bSkipEffects = false;
    for (const beans::PropertyValue& rProperty : rProperties)
        if (rProperty.Name == u"SkipSlideTransition")
            rProperty.Value >>= bSkipTransition;
        else if (rProperty.Name == u"SkipAllMainSequenceEffects")
            rProperty.Value >>= bSkipEffects;
    std::vector<Report> aReports;
    {
        osl::MutexGuard aGuard(maMutex);
        CheckDisposed();
        if (!xPage.is())
            throw lang::IllegalArgumentException(u"no page to show",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        // Built aside and moved in later. When the tree is refused, the exception leaves the
        // current slide, its timeline and its images as they were. The last argument of the
        // exceptions is the position of the bad parameter: 0 for the page, 1 for the root.
        quorshow::ShowTimeline aTimeline;
        OUString aError;
        if (!aTimeline.Build(xRoot, xPage, aError))
            throw lang::IllegalArgumentException(aError, static_cast<cppo::OWeakObject*>(this), 1);
        const double fNow = Now();
        // The old slide first catches up with the clock. Reports from that are queued ahead of
        // those of the new slide.
        Update(fNow);
        // A slide that is left before it ended gets its rehearsed time here, while mxPageProps is
        // still the old page's; one that ended had it stored by EndSlide.
        if (mxPage.is() && !mbSlideEnded)
            StoreRehearsedTime(fNow);

        // The order from here matters: the page, its properties and the timeline must be the new
        // ones before Prepare uses them, and Prepare must be done before the first drawing, which
        // asks it which shapes to hide.
        mxPage = xPage;
        mxPageProps.set(xPage, orv::QUERY);
        maTimeline = std::move(aTimeline);
        // The cache is keyed by size alone, so without this the new slide would show the old
        // page's drawing.
        maImages.clear();
        maAnimated.Prepare(
            maTimeline, mxPage, pageValue<sal_Int32>(mxPageProps, u"Width", DEFAULT_PAGE_WIDTH),
            pageValue<sal_Int32>(mxPageProps, u"Height", DEFAULT_PAGE_HEIGHT),
            [this](const orv::Reference<drawing::XShape>& xShape) { return RecordShape(xShape); });
        maLinkAreas.clear();
        maPenStrokes.Clear();
        for (ViewEntry& rEntry : maViews)
            rEntry.aOldFrame = rEntry.aLastFrame;
        // The slide's time counts from its appearance, so a rehearsed duration includes the
        // transition.
        mfSlideStart = fNow;
        mbAnimationsEnded = false;
        mbSlideEnded = false;
        mnTransitionType = pageValue<sal_Int16>(mxPageProps, u"TransitionType", 0);
        mnTransitionSubtype = pageValue<sal_Int16>(mxPageProps, u"TransitionSubtype", 0);
        mbTransitionForward = pageValue<bool>(mxPageProps, u"TransitionDirection", true);
        // Keeps the low 24 bits, the 0x00RRGGBB form of the image pixels.
        mnFadeColor =
            sal_uInt32(pageValue<sal_Int32>(mxPageProps, u"TransitionFadeColor", 0)) & 0xFFFFFF;
        mfTransitionDuration = pageValue<double>(mxPageProps, u"TransitionDuration", 0.0);
        // All four conditions must hold. When one fails the slide appears at once and its
        // animation tree starts right here instead of in EndTransition.
        mbInTransition = !mbNoTransitions && !bSkipTransition &&
                         quorshow::IsDrawnTransition(mnTransitionType) &&
                         mfTransitionDuration > 0.0;
        mfTransitionStart = fNow;
        // The slide's sound comes with its transition, whether that is drawn or not.
        // "Sound" true asks the previous sound to stop, with nothing of its own in its place.
        maSounds.SlideBegins(pageValue<OUString>(mxPageProps, u"Sound", OUString()),
                             pageValue<bool>(mxPageProps, u"LoopSound", false),
                             pageValue<bool>(mxPageProps, u"Sound", false));
        maSounds.PlayMediaShapes(xPage, [this](const orv::Reference<drawing::XShape>& xShape)
                                 { return VideoPlacesOf(xShape); });
        if (mbInTransition)
            Post([](auto& r) { r.slideTransitionStarted(); });
        else
        {
            maTimeline.Start(fNow, Sink());
            if (bSkipEffects)
                maTimeline.SkipClicks(fNow, Sink());
        }
        // Runs what starts at time zero of the slide, so the first frame already shows it.
        Update(fNow);
        RenderViews(fNow);
        aReports.swap(maReports);
    }
    Flush(std::move(aReports));
}

bool SlideShowEngine::setPaused(bool bPaused)
{
    {
        osl::MutexGuard aGuard(maMutex);
        // Asking for the state the show is already in changes nothing, sends no report and gives
        // false. This also protects mnPauseStart: a second pause would otherwise move it and the
        // time before it would count as played.
        if (mbDisposed || bPaused == mbPaused)
            return false;
        const sal_uInt64 nNow = Application::GetVirtualTime();
        if (bPaused)
            mnPauseStart = nNow;
        else
            mnPausedTotal += nNow - mnPauseStart;
        mbPaused = bPaused;
        maSounds.Pause(bPaused);
    }
    // Goes straight to Flush without passing through maReports, as nothing else changed in this
    // call.
    Flush({bPaused ? Report([](auto& r) { r.paused(); }) : Report([](auto& r) { r.resumed(); })});
    return true;
}

// True when the name is known and the value has the type it needs; a value of the wrong type
// leaves the setting as it was. Nothing is redrawn or advanced here: a change shows at the next
// call that runs the show, such as tick.
bool SlideShowEngine::applyProperty(const beans::PropertyValue& rProperty)
{
    osl::MutexGuard aGuard(maMutex);
    if (mbDisposed)
        return false;
    const OUString& rName = rProperty.Name;
    bool b = false;
    const auto flag = [&](bool& rFlag)
    {
        if (!(rProperty.Value >>= b))
            return false;
        rFlag = b;
        return true;
    };
    if (rName == u"AdvanceOnClick")
        return flag(mbAdvanceOnClick);
    if (rName == u"ForceManualAdvance")
        return flag(mbForceManual);
    if (rName == u"RehearseTimings")
        return flag(mbRehearse);
    if (rName == u"NoSlideTransitions")
        return flag(mbNoTransitions);
    if (rName == u"ImageAnimationsAllowed" || rName == u"DisableAnimationZOrder")
        return rProperty.Value >>= b;
    if (rName == u"AutomaticAdvancement")
    {
        double f = 0.0;
        if (!(rProperty.Value >>= f))
            return false;
        mfAutoAdvance = f;
        return true;
    }
    if (rName == u"UserPaintColor")
    {
        // an empty value puts the pen down; what it drew stays until the next slide
        sal_Int32 nColor = 0;
        // The test for a value comes first, so that an empty one is taken as "no pen" instead of
        // being refused as the wrong type.
        if (rProperty.Value.hasValue() && !(rProperty.Value >>= nColor))
            return false;
        maPenColor = rProperty.Value;
        // Ends the stroke in progress, so that points after a change of colour do not join a line
        // begun in the old one.
        maPenStrokes.End();
        return true;
    }
    if (rName == u"Document")
    {
        rProperty.Value >>= mxDocument;
        // The cached drawings and the link areas came from the previous document; the next frame
        // draws the page anew.
        maImages.clear();
        maLinkAreas.clear();
        return true;
    }
    if (rName == u"WaitSymbolBitmap")
        return true;
    return false;
}

std::vector<quorshow::ShowSounds::VideoPlace>
SlideShowEngine::VideoPlacesOf(const orv::Reference<drawing::XShape>& xShape) const
{
    std::vector<quorshow::ShowSounds::VideoPlace> aPlaces;
    const double fPageWidth = pageValue<sal_Int32>(mxPageProps, u"Width", DEFAULT_PAGE_WIDTH);
    const double fPageHeight = pageValue<sal_Int32>(mxPageProps, u"Height", DEFAULT_PAGE_HEIGHT);
    if (fPageWidth <= 0 || fPageHeight <= 0)
        return aPlaces;
    const awt::Point aPos = xShape->getPosition();
    const awt::Size aSize = xShape->getSize();
    for (const ViewEntry& rEntry : maViews)
    {
        try
        {
            // the canvas names the window it draws into
            const orv::Reference<beans::XPropertySet> xCanvas(rEntry.xView->getCanvas(),
                                                              orv::QUERY);
            if (!xCanvas.is())
                continue;
            quorshow::ShowSounds::VideoPlace aPlace;
            aPlace.aParent = xCanvas->getPropertyValue(u"Window");
            const geometry::AffineMatrix2D aMap = rEntry.xView->getTransformation();
            const auto toX = [&](double f)
            { return std::lround(aMap.m00 * f / fPageWidth + aMap.m02); };
            const auto toY = [&](double f)
            { return std::lround(aMap.m11 * f / fPageHeight + aMap.m12); };
            // Each edge is rounded by itself and the size is the difference of the edges, so
            // shapes that touch on the page touch in the view too. With a slide 1280 pixels wide
            // at offset 0 and a page of 28000, a shape at 7000 with width 14000 has its edges at
            // 320 and 960 and a width of 640.
            const long nLeft = toX(aPos.X), nTop = toY(aPos.Y);
            aPlace.aArea = awt::Rectangle(sal_Int32(nLeft), sal_Int32(nTop),
                                          sal_Int32(toX(aPos.X + aSize.Width) - nLeft),
                                          sal_Int32(toY(aPos.Y + aSize.Height) - nTop));
            aPlaces.push_back(aPlace);
        }
        catch (const beans::UnknownPropertyException&)
        {
            // a canvas that names no window shows no video
            cppo::logDroppedException();
        }
        catch (const orv::RuntimeException&)
        {
            // a view that went shows nothing
            cppo::logDroppedException();
        }
    }
    return aPlaces;
}

bool SlideShowEngine::attachView(const orv::Reference<presentation::XSlideShowView>& xView)
{
    osl::MutexGuard aGuard(maMutex);
    if (mbDisposed)
        return false;
    if (!xView.is())
        throw lang::IllegalArgumentException(u"no view", static_cast<cppo::OWeakObject*>(this), 0);
    // A view that is attached already is refused; a second entry would draw it twice and report
    // each of its mouse events twice.
    for (const ViewEntry& r : maViews)
        if (r.xView == xView)
            return false;
    rtl::Reference<ViewMouseInput> xMouseInput = new ViewMouseInput(this, xView);
    xView->addMouseListener(xMouseInput.get());
    xView->addMouseMotionListener(xMouseInput.get());
    maViews.push_back({xView, xMouseInput, {}, {}, {}});
    // The new view gets the current picture at once instead of at the next tick. Without a page
    // this draws nothing.
    RenderViews(Now());
    return true;
}

bool SlideShowEngine::detachView(const orv::Reference<presentation::XSlideShowView>& xView)
{
    osl::MutexGuard aGuard(maMutex);
    const auto it = std::find_if(maViews.begin(), maViews.end(),
                                 [&](const ViewEntry& r) { return r.xView == xView; });
    if (it == maViews.end())
        return false;
    // A copy, because the erase destroys the entry while its view and mouse input are still
    // needed.
    const ViewEntry aEntry = *it;
    maViews.erase(it);
    LetGoOfView(aEntry);
    return true;
}

void SlideShowEngine::LetGoOfView(const ViewEntry& rEntry)
{
    // Detach comes first, so the engine hears no more from the view even if removing the listeners
    // throws.
    rEntry.xMouseInput->Detach();
    try
    {
        rEntry.xView->removeMouseListener(rEntry.xMouseInput.get());
        rEntry.xView->removeMouseMotionListener(rEntry.xMouseInput.get());
    }
    catch (const orv::RuntimeException&)
    {
        // a view that is going keeps no listener worth removing
        cppo::logDroppedException();
    }
}

namespace
{
// Where the mouse is in the slide's unit square of the view; false for a view without a size.
bool slidePoint(const orv::Reference<presentation::XSlideShowView>& xView, const awt::MouseEvent& e,
                double& rX, double& rY)
{
    const geometry::AffineMatrix2D aMap = xView->getTransformation();
    if (aMap.m00 <= 0.0 || aMap.m11 <= 0.0)
        return false;
    // Undoes the placing done by RenderViews, with the same rounded offset and size. For a slide
    // 1280 pixels wide at offset 40, the mouse at 680 gives 640 / 1280 = 0.5. A point beside the
    // slide also gives true, with a value below 0 or from 1 up, and the tests on shapes and links
    // then reject it.
    rX = (e.X - std::round(aMap.m02)) / std::lround(aMap.m00);
    rY = (e.Y - std::round(aMap.m12)) / std::lround(aMap.m11);
    return true;
}

constexpr sal_Int16 POINTER_ARROW = 0;
} // namespace

void SlideShowEngine::MouseMoved(const orv::Reference<presentation::XSlideShowView>& xView,
                                 const awt::MouseEvent& e)
{
    sal_Int16 nPointer = POINTER_ARROW;
    {
        osl::MutexGuard aGuard(maMutex);
        double fX = 0.0, fY = 0.0;
        // Leaving here does not touch the view's cursor, which is how the pen keeps its own.
        if (mbDisposed || !mxPage.is() || maPenColor.hasValue() || !slidePoint(xView, e, fX, fY))
            return;
        // the shapes of other slides are back at the arrow, so only the slide's own count
        for (auto it = maShapePointers.rbegin(); it != maShapePointers.rend(); ++it)
            if (it->second != POINTER_ARROW && ShapeHolds(it->first, fX, fY))
            {
                nPointer = it->second;
                break;
            }
    }
    // Called after the lock is released, as it goes out to the view.
    xView->setMouseCursor(nPointer);
}

void SlideShowEngine::MouseEvent(const orv::Reference<presentation::XSlideShowView>& xView,
                                 PenMove eMove, const awt::MouseEvent& e)
{
    ShapeListeners aClicked;
    std::vector<Report> aReports;
    {
        osl::MutexGuard aGuard(maMutex);
        if (mbDisposed || !mxPage.is())
            return;
        double fX = 0.0, fY = 0.0;
        if (!slidePoint(xView, e, fX, fY))
            return;
        const bool bLeft = (e.Buttons & awt::MouseButton::LEFT) != 0;
        // The pen is given every event, and with a pen in use nothing further happens: drawing
        // over a shape or a link does not click it.
        const bool bPen = maPenColor.hasValue();
        PenEvent(eMove, fX, fY, bLeft);
        if (bPen || eMove != PenMove::Release || !bLeft)
            return;
        // a link field takes the click before the shapes under it
        if (const rtl::OUString aURL = LinkAt(fX, fY); !aURL.isEmpty())
            Post([aURL](auto& r) { r.hyperLinkClicked(aURL); });
        else
            aClicked = ClickShapesAt(fX, fY);
        // A click may have started animations, whose reports go out first; the shape listeners are
        // told after them. Both happen outside the lock, so a listener can call the engine, for
        // instance to show another slide.
        aReports.swap(maReports);
    }
    Flush(std::move(aReports));
    for (const auto& [xListener, xShape] : aClicked)
    {
        try
        {
            xListener->click(xShape, orv::Any(e));
        }
        catch (const orv::RuntimeException&)
        {
            // a listener that fails leaves the show as it is
            cppo::logDroppedException();
        }
    }
}

// The listeners of the watched shape the click at the point reaches; the last trigger shape
// under the pointer starts what it triggers, unless another watched shape lies there.
SlideShowEngine::ShapeListeners SlideShowEngine::ClickShapesAt(double fX, double fY)
{
    // The trigger under the pointer starts its part when no watched shape is there, or when the
    // topmost watched shape is the trigger itself; then its listeners are told as well. A
    // different watched shape takes the click and the trigger stays unused.
    ShapeListeners aClicked = ListenersOfShapeAt(fX, fY);
    const auto aTriggers = maTimeline.TriggerShapes();
    for (auto it = aTriggers.rbegin(); it != aTriggers.rend(); ++it)
    {
        const orv::Reference<drawing::XShape> xTrigger(*it, orv::QUERY);
        if (!ShapeHolds(xTrigger, fX, fY))
            continue;
        if (aClicked.empty() || aClicked.front().second == xTrigger)
        {
            // The timeline is brought up to now first, so that changes already due are run before
            // those the click starts.
            const double fNow = Now();
            Update(fNow);
            maTimeline.ClickShape(*it, fNow, Sink());
        }
        // The search ends at the topmost trigger that holds the point, whether it was started or
        // not; a trigger beneath it does not get the click.
        break;
    }
    return aClicked;
}

rtl::OUString SlideShowEngine::LinkAt(double fX, double fY) const
{
    // Goes backwards through the drawing order, so where link fields overlap the one drawn last is
    // found.
    for (auto it = maLinkAreas.rbegin(); it != maLinkAreas.rend(); ++it)
        if (fX >= it->fLeft && fX < it->fRight && fY >= it->fTop && fY < it->fBottom)
            return it->aURL;
    return {};
}

void SlideShowEngine::PenEvent(PenMove eMove, double fX, double fY, bool bLeft)
{
    // A release ends the stroke whichever button it was, and so does any event that arrives while
    // no pen is set.
    if (eMove == PenMove::Release || !maPenColor.hasValue())
    {
        maPenStrokes.End();
        return;
    }
    sal_Int32 nColor = 0;
    maPenColor >>= nColor;
    if (eMove == PenMove::Press && bLeft)
        maPenStrokes.Begin(fX, fY, sal_uInt32(nColor));
    else if (eMove == PenMove::Drag)
        maPenStrokes.Extend(fX, fY);
}

// Whether the shape's bounds hold the point of the slide's unit square.
bool SlideShowEngine::ShapeHolds(const orv::Reference<drawing::XShape>& xShape, double fX,
                                 double fY) const
{
    const double fPageW = pageValue<sal_Int32>(mxPageProps, u"Width", DEFAULT_PAGE_WIDTH);
    const double fPageH = pageValue<sal_Int32>(mxPageProps, u"Height", DEFAULT_PAGE_HEIGHT);
    if (!xShape.is() || fPageW <= 0.0 || fPageH <= 0.0)
        return false;
    // Takes the point to page units: 0.25 on a page of 28000 is 7000. The test uses the upright
    // rectangle of position and size. A shape at 7000 with width 14000 holds 7000 but not 21000,
    // so of two shapes that touch, one gets the point.
    const double fLogicX = fX * fPageW;
    const double fLogicY = fY * fPageH;
    const awt::Point aPos = xShape->getPosition();
    const awt::Size aSize = xShape->getSize();
    return fLogicX >= aPos.X && fLogicY >= aPos.Y && fLogicX < aPos.X + aSize.Width &&
           fLogicY < aPos.Y + aSize.Height;
}

// The listeners of the shape last watched (the topmost: the controller watches a slide's shapes
// in paint order) that holds the point.
SlideShowEngine::ShapeListeners SlideShowEngine::ListenersOfShapeAt(double fX, double fY) const
{
    for (auto it = maShapeListeners.rbegin(); it != maShapeListeners.rend(); ++it)
    {
        if (!ShapeHolds(it->second, fX, fY))
            continue;
        // The search from the end finds the shape; this pass from the front then collects every
        // listener of that shape, in the order they were attached.
        ShapeListeners aFound;
        for (const auto& r : maShapeListeners)
            if (r.second == it->second)
                aFound.push_back(r);
        return aFound;
    }
    return {};
}

void ViewMouseInput::Detach()
{
    osl::MutexGuard aGuard(maMutex);
    mpEngine = nullptr;
}

rtl::Reference<SlideShowEngine> ViewMouseInput::Engine()
{
    osl::MutexGuard aGuard(maMutex);
    // The pointer becomes a counted reference under the lock, so the engine stays alive for the
    // call that follows. The lock is released before that call: the engine takes its own mutex
    // there, and it calls Detach with that mutex held, so holding both in the opposite order could
    // block two threads on each other.
    return mpEngine;
}

void ViewMouseInput::Tell(PenMove eMove, const awt::MouseEvent& e)
{
    if (const rtl::Reference<SlideShowEngine> xEngine = Engine(); xEngine.is())
        xEngine->MouseEvent(mxView, eMove, e);
}

void ViewMouseInput::mousePressed(const awt::MouseEvent& e)
{
    Tell(PenMove::Press, e);
}

void ViewMouseInput::mouseReleased(const awt::MouseEvent& e)
{
    Tell(PenMove::Release, e);
}

void ViewMouseInput::mouseDragged(const awt::MouseEvent& e)
{
    Tell(PenMove::Drag, e);
}

void ViewMouseInput::mouseMoved(const awt::MouseEvent& e)
{
    if (const rtl::Reference<SlideShowEngine> xEngine = Engine(); xEngine.is())
        xEngine->MouseMoved(mxView, e);
}

// Brings the show up to the clock, draws it and gives the seconds until the next call is needed.
// False with rNextWait at -1 means that time alone changes nothing more: the show is paused, the
// slide has ended, or the tree waits for a click. A wait of 0 with true means to call again at
// once.
bool SlideShowEngine::tick(double& rNextWait)
{
    std::vector<Report> aReports;
    rNextWait = -1.0;
    {
        osl::MutexGuard aGuard(maMutex);
        if (mbDisposed || !mxPage.is())
            return false;
        const double fNow = Now();
        Update(fNow);
        RenderViews(fNow);
        aReports.swap(maReports);
        if (!mbPaused && !mbSlideEnded)
        {
            double fNext = -1.0;
            // Keeps the earliest of the offered times and passes over negative ones, which stand
            // for "nothing scheduled" in NextEventTime.
            const auto offer = [&](double f)
            {
                if (f >= 0.0 && (fNext < 0.0 || f < fNext))
                    fNext = f;
            };
            if (mbInTransition)
                offer(std::min(fNow + FRAME_INTERVAL, mfTransitionStart + mfTransitionDuration));
            else
            {
                // A drawn transition wants a frame every sixtieth of a second, or sooner if it
                // ends before that: at 10.49 with the end at 10.5 the wait is 0.01. After the
                // transition the next change in the tree, the next frame of a moving shape and the
                // automatic advance compete.
                offer(maTimeline.NextEventTime());
                // drawn effects under way want every frame
                if (!maAnimated.Empty() && maTimeline.Running())
                    offer(fNow + FRAME_INTERVAL);
                const double fWait = AutoAdvanceWait();
                if (mbAnimationsEnded && fWait >= 0.0)
                    offer(mfAnimationsEnd + fWait);
            }
            if (fNext >= 0.0)
                rNextWait = std::max(0.0, fNext - fNow);
        }
    }
    Flush(std::move(aReports));
    return rNextWait >= 0.0;
}

void SlideShowEngine::attachShowListener(
    const orv::Reference<presentation::XSlideShowListener>& xListener)
{
    osl::MutexGuard aGuard(maMutex);
    // A listener is kept once, however often it is attached, so it hears each report once.
    if (!mbDisposed && xListener.is() &&
        std::find(maShowListeners.begin(), maShowListeners.end(), xListener) ==
            maShowListeners.end())
        maShowListeners.push_back(xListener);
}

void SlideShowEngine::detachShowListener(
    const orv::Reference<presentation::XSlideShowListener>& xListener)
{
    osl::MutexGuard aGuard(maMutex);
    maShowListeners.erase(std::remove(maShowListeners.begin(), maShowListeners.end(), xListener),
                          maShowListeners.end());
}

void SlideShowEngine::attachShapeListener(
    const orv::Reference<presentation::XShapeEventListener>& xListener,
    const orv::Reference<drawing::XShape>& xShape)
{
    osl::MutexGuard aGuard(maMutex);
    // The same pair may be attached more than once, and detachShapeListener removes one entry per
    // call. New entries go to the end, which ListenersOfShapeAt takes as the top of the paint
    // order.
    if (!mbDisposed && xListener.is() && xShape.is())
        maShapeListeners.emplace_back(xListener, xShape);
}

void SlideShowEngine::detachShapeListener(
    const orv::Reference<presentation::XShapeEventListener>& xListener,
    const orv::Reference<drawing::XShape>& xShape)
{
    osl::MutexGuard aGuard(maMutex);
    const auto it = std::find(maShapeListeners.begin(), maShapeListeners.end(),
                              std::make_pair(xListener, xShape));
    if (it != maShapeListeners.end())
        maShapeListeners.erase(it);
}

void SlideShowEngine::setShapePointer(const orv::Reference<drawing::XShape>& xShape,
                                      sal_Int16 nPointer)
{
    osl::MutexGuard aGuard(maMutex);
    for (auto& r : maShapePointers)
        if (r.first == xShape)
        {
            // A shape keeps its place in the list when its pointer changes. MouseMoved searches
            // from the end, so the place decides which of two overlapping shapes sets the pointer.
            r.second = nPointer;
            return;
        }
    maShapePointers.emplace_back(xShape, nPointer);
}

void SlideShowEngine::dispose()
{
    std::vector<orv::Reference<presentation::XSlideShowListener>> aShow;
    std::vector<orv::Reference<lang::XEventListener>> aOthers;
    std::vector<ViewEntry> aViews;
    {
        osl::MutexGuard aGuard(maMutex);
        if (mbDisposed)
            return;
        // Set before anything is let go. The lists are swapped out under the lock and worked
        // through after it, so a listener that calls back finds an engine that is already disposed
        // and empty, and a second dispose returns at once.
        mbDisposed = true;
        aShow.swap(maShowListeners);
        aOthers.swap(maEventListeners);
        // The shape listeners are event listeners too and hear of the end along with the others.
        for (const auto& r : maShapeListeners)
            aOthers.push_back(r.first.get());
        maShapeListeners.clear();
        aViews.swap(maViews);
        maImages.clear();
        maLinkAreas.clear();
        mxPage.clear();
        mxPageProps.clear();
        mxDocument.clear();
        // A fresh timeline drops the references to the animation nodes.
        maTimeline = quorshow::ShowTimeline();
        maAnimated.Clear();
        maSounds.StopAll();
    }
    // Outside the lock: a view may call back while it lets go of the listeners.
    for (const ViewEntry& rEntry : aViews)
        LetGoOfView(rEntry);
    // The event holds a reference to the engine, which keeps it alive while the listeners let go
    // of theirs.
    const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
    for (const auto& x : aShow)
        aOthers.push_back(x.get());
    for (const auto& x : aOthers)
    {
        try
        {
            x->disposing(aEvent);
        }
        catch (const orv::Exception&)
        {
            // a listener that fails while hearing of the end is let go all the same
            cppo::logDroppedException();
        }
    }
}

// A listener that comes after the engine was disposed is told so at once instead of being stored,
// as no later call would tell it. The lock is cleared before that call goes out.
void SlideShowEngine::addEventListener(const orv::Reference<lang::XEventListener>& xListener)
{
    osl::ClearableMutexGuard aGuard(maMutex);
    if (!mbDisposed)
    {
        if (xListener.is())
            maEventListeners.push_back(xListener);
        return;
    }
    aGuard.clear();
    if (xListener.is())
        xListener->disposing(lang::EventObject(static_cast<cppo::OWeakObject*>(this)));
}

void SlideShowEngine::removeEventListener(const orv::Reference<lang::XEventListener>& xListener)
{
    osl::MutexGuard aGuard(maMutex);
    maEventListeners.erase(std::remove(maEventListeners.begin(), maEventListeners.end(), xListener),
                           maEventListeners.end());
}

orv::Reference<orv::XInterface>
createSlideShow(const orv::Reference<orv::XComponentContext>& xContext)
{
    // The class inherits from several interfaces, so the cast to OWeakObject picks the one base
    // that the returned reference is made from. That reference then owns the new engine.
    return static_cast<cppo::OWeakObject*>(new SlideShowEngine(xContext));
}

OUString slideShowImplName()
{
    // The same name as getImplementationName returns, as slideShowServices repeats
    // getSupportedServiceNames; a change must be made in both places.
    return u"com.tav.quor.comp.slideshow.SlideShow";
}

orv::Sequence<OUString> slideShowServices()
{
    return {OUString(u"com.tav.quor.presentation.SlideShow")};
}

// The table ends with an entry of null pointers, which marks its end for the reader; new
// implementations go before it.
const cppo::ImplementationEntry g_aEntries[] = {
    {createSlideShow, slideShowImplName, slideShowServices, cppo::createSingleComponentFactory,
     nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
