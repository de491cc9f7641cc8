// The slide-show engine as the show controller drives it: pages shown through a document's page
// rendering, transitions drawn at chosen moments of the virtual clock, the animation tree's
// reports in order and on time, rehearsed timings, and refused trees.
#include <officefixture.hxx>

#include <awtbridge/device.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <guikit/svapp.hxx>
#include <guikit/urlfieldarea.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/EffectNodeType.hxx>
#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/EventTrigger.hxx>
#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>
#include <com/tav/quor/animations/XAnimateSet.hxx>
#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/awt/MouseEvent.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/XDevice.hxx>
#include <com/tav/quor/geometry/AffineMatrix2D.hxx>
#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/rendering/RenderState.hxx>
#include <com/tav/quor/rendering/ViewState.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/media/XManager.hxx>
#include <com/tav/quor/media/XPlayerWindow.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <cppo/factory.hxx>
#include <com/tav/quor/presentation/XSlideShow.hxx>
#include <com/tav/quor/presentation/XSlideShowListener.hxx>
#include <com/tav/quor/presentation/XShapeEventListener.hxx>
#include <com/tav/quor/presentation/XSlideShowView.hxx>
#include <com/tav/quor/rendering/XBitmap.hxx>
#include <com/tav/quor/rendering/XSpriteCanvas.hxx>
#include <com/tav/quor/view/XRenderable.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <rtl/ref.hxx>

#include <showview.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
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
namespace TT = com::tav::quor::animations::TransitionType;
namespace TST = com::tav::quor::animations::TransitionSubType;
using rtl::OUString;
using NodeRef = orv::Reference<animations::XAnimationNode>;
using orv::Any;

// A slide is 20 x 10 cm and the fixture's slide area 200 x 100 pixels, so one pixel is 100 units
// each way. The pixel positions in the tests follow from this: 5000 units across is slide pixel
// 50, which is window pixel 60 once the area's offset of 10 is added.
constexpr sal_Int32 PAGE_W = 20000; // 1/100 mm
constexpr sal_Int32 PAGE_H = 10000;

// A default-made shape has zero position and size and serves as a mere animation target, where
// only its identity counts. Tests that click on shapes pass a rectangle in page units.
struct TestShape : cppo::WeakImplHelper<drawing::XShape>
{
    TestShape() = default;
    TestShape(awt::Point aPos, awt::Size aSize) : maPos(aPos), maSize(aSize) {}
    OUString getShapeType() override { return u"com.tav.quor.drawing.RectangleShape"; }
    awt::Point getPosition() override { return maPos; }
    // Setters are ignored, so the rectangle a test computes its clicks from stays as constructed.
    void setPosition(const awt::Point&) override {}
    awt::Size getSize() override { return maSize; }
    void setSize(const awt::Size&) override {}
    awt::Point maPos;
    awt::Size maSize;
};

// Writes "name@x,y" for each click it hears into the shared log; one that fails throws.
struct ClickLog : cppo::WeakImplHelper<presentation::XShapeEventListener>
{
    // The log is held by reference and has to outlive the listener. Several listeners share one
    // log, so the order of its entries is the order in which they were called.
    ClickLog(std::vector<std::string>& rLog, std::string aName, bool bFails = false)
        : mrLog(rLog), maName(std::move(aName)), mbFails(bFails)
    {
    }
    void click(const orv::Reference<drawing::XShape>&, const Any& rEvent) override
    {
        // If the Any holds something other than a mouse event, the extraction leaves this at its
        // defaults and the entry reads "name@0,0".
        awt::MouseEvent aEvent;
        rEvent >>= aEvent;
        // Logged before the throw below, so that a failing listener still shows that it was
        // reached.
        mrLog.push_back(maName + "@" + std::to_string(aEvent.X) + "," + std::to_string(aEvent.Y));
        if (mbFails)
            throw orv::RuntimeException(u"listener failed", {});
    }
    void disposing(const lang::EventObject&) override {}
    std::vector<std::string>& mrLog;
    std::string maName;
    bool mbFails;
};

// A slide: its shapes and its properties; left and right half are painted in two colours.
struct TestPage
    : cppo::SilentProperties<cppo::WeakImplHelper<drawing::XDrawPage, beans::XPropertySet>>
{
    // These three properties are the only ones a new page has. Sound, transition and automatic
    // advance are unknown to it until a test sets them, so showing a plain page also exercises how
    // the engine copes with UnknownPropertyException.
    TestPage(sal_Int16 nNumber, sal_uInt32 nLeft, sal_uInt32 nRight)
        : mnLeft(nLeft), mnRight(nRight)
    {
        maProps[u"Number"] = Any(nNumber);
        maProps[u"Width"] = Any(PAGE_W);
        maProps[u"Height"] = Any(PAGE_H);
    }
    void add(const orv::Reference<drawing::XShape>& x) override { maShapes.push_back(x); }
    void remove(const orv::Reference<drawing::XShape>&) override {}
    sal_Int32 getCount() override { return sal_Int32(maShapes.size()); }
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and is
    // refused the same way.
    Any getByIndex(sal_Int32 n) override { return Any(maShapes.at(size_t(n))); }
    orv::Type getElementType() override { return orv::typeOf<drawing::XShape>(); }
    bool hasElements() override { return !maShapes.empty(); }

    // There is no property info to consult; whether a property exists shows only in
    // getPropertyValue returning or throwing.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString& rName, const Any& rValue) override
    {
        maProps[rName] = rValue;
    }
    Any getPropertyValue(const OUString& rName) override
    {
        // find() rather than operator[], because the latter would insert a void value and turn an
        // unknown property into a known, empty one.
        const auto it = maProps.find(rName);
        if (it == maProps.end())
            throw beans::UnknownPropertyException(rName, {});
        return it->second;
    }
    // Sets type, subtype and duration but leaves "TransitionDirection" as it is. The values stay
    // on the page until overwritten, so a loop that reuses a page has to set them again in each
    // round.
    void Transition(sal_Int16 nType, sal_Int16 nSubtype, double fSeconds)
    {
        maProps[u"TransitionType"] = Any(nType);
        maProps[u"TransitionSubtype"] = Any(nSubtype);
        maProps[u"TransitionDuration"] = Any(fSeconds);
    }
    std::vector<orv::Reference<drawing::XShape>> maShapes;
    std::map<OUString, Any> maProps;
    // Kept in page units; renderToDevice turns them into device pixels at the time of drawing,
    // when the device's mapping is known.
    std::vector<std::pair<Rectangle, OUString>> maLinks; // URL fields drawn, in 1/100 mm
    sal_uInt32 mnLeft;
    sal_uInt32 mnRight;
};

// The document's page rendering: each slide paints its two halves in 1/100 mm.
struct TestDocument : cppo::WeakImplHelper<view::XRenderable>
{
    sal_Int32 countRenderPages(const Any&, const orv::Sequence<beans::PropertyValue>&) override
    {
        return sal_Int32(maPages.size());
    }
    orv::Sequence<beans::PropertyValue>
    describeRenderPage(sal_Int32, const Any&, const orv::Sequence<beans::PropertyValue>&) override
    {
        return {};
    }
    // Paints slide nRenderer, counted from 0, on the device found in the options under
    // "RenderDevice". Without a device, or with an index outside the pages, it returns with
    // nothing painted.
    void renderToDevice(sal_Int32 nRenderer, const Any&,
                        const orv::Sequence<beans::PropertyValue>& rOptions) override
    {
        ++mnRendered;
        orv::Reference<awt::XDevice> xDevice;
        for (const auto& r : rOptions)
            if (r.Name == u"RenderDevice")
                r.Value >>= xDevice;
        OutputDevice* pOut = ZAVXDevice::GetOutputDevice(xDevice);
        // Both checks come before maPages is indexed and pOut is used; a test without a matching
        // page gets a blank device, not a crash.
        if (!pOut || nRenderer < 0 || nRenderer >= sal_Int32(maPages.size()))
            return;
        const TestPage& rPage = *maPages[size_t(nRenderer)];
        // Has to precede the drawing calls and LogicToPixel below, since all the coordinates here
        // are in 1/100 mm.
        pOut->SetMapMode(MapMode(MAP_100TH_MM));
        // No outline, so the halves are plain fills and the pixels along their common edge keep
        // the fill colours the tests probe.
        pOut->SetLineColor();
        pOut->SetFillColor(Color(rPage.mnLeft));
        // The halves meet at 10000 units, which is slide pixel 100 of 200. That is why tests look
        // at x = 99 and x = 100: the last pixel of the left half and the first of the right.
        pOut->DrawRect(Rectangle(Point(0, 0), Size(PAGE_W / 2, PAGE_H)));
        pOut->SetFillColor(Color(rPage.mnRight));
        pOut->DrawRect(Rectangle(Point(PAGE_W / 2, 0), Size(PAGE_W / 2, PAGE_H)));
        // what a painter of text fields tells a recording device
        if (GDIMetaFile* pMtf = pOut->GetConnectMetaFile())
            for (const auto& [aArea, aURL] : rPage.maLinks)
                pMtf->AddAction(guikit::MakeURLFieldComment({pOut->LogicToPixel(aArea), aURL}));
    }
    std::vector<rtl::Reference<TestPage>> maPages;
    int mnRendered = 0;
};

// Writes what it hears as "what@milliseconds"; nodes by the labels the test gave them.
struct Recorder : cppo::WeakImplHelper<presentation::XSlideShowListener>
{
    // Finds the label among the node's user data, where the fixture's Node() put it under
    // "test-label". A node made without one gives "?".
    std::string Label(const NodeRef& x)
    {
        for (const auto& r : x->getUserData())
        {
            OUString a;
            if (r.Name == u"test-label" && (r.Value >>= a))
                return std::string(a.toUtf8().view());
        }
        return "?";
    }
    void Add(const std::string& s)
    {
        // Both values are unsigned, so mnBase may not lie ahead of the clock. With a base of 3000,
        // an event at clock time 5000 is logged as "@2000".
        maLog.push_back(s + "@" + std::to_string(Application::GetVirtualTime() - mnBase));
    }
    void beginEvent(const NodeRef& x) override
    {
        // Nodes without a label are left out, which keeps helper nodes such as an effect's timing
        // group out of the expected logs.
        if (Label(x) != "?")
            Add("begin " + Label(x));
    }
    void endEvent(const NodeRef& x) override
    {
        if (Label(x) != "?")
            Add("end " + Label(x));
    }
    void repeat(const NodeRef& x, sal_Int32 n) override
    {
        // Unlike begin and end, a repeat of an unlabelled node is logged too, as "repeat ? n".
        Add("repeat " + Label(x) + " " + std::to_string(n));
    }
    void paused() override { Add("paused"); }
    void resumed() override { Add("resumed"); }
    void slideTransitionStarted() override { Add("transition starts"); }
    void slideTransitionEnded() override { Add("transition ends"); }
    void slideAnimationsEnded() override { Add("animations end"); }
    void slideEnded() override { Add("slide ends"); }
    void hyperLinkClicked(const OUString& rUrl) override
    {
        Add("link " + std::string(rUrl.toUtf8().view()));
    }
    void disposing(const lang::EventObject&) override { Add("disposing"); }
    std::vector<std::string> maLog;
    // The clock time that counts as 0 in the log. Clearing maLog does not reset it, so later
    // entries go on counting from the same moment unless the test sets it again.
    sal_uInt64 mnBase = 0;
};

// A node that can hold itself or be of a kind no service makes: what a broken tree looks like.
struct OddNode : cppo::WeakImplHelper<animations::XAnimationNode, container::XEnumerationAccess>
{
    explicit OddNode(sal_Int16 nType) : mnType(nType) {}
    sal_Int16 getType() override { return mnType; }
    // The timing getters answer void or zero and the setters drop their value. Only the kind and
    // the children of such a node can matter to the engine.
    Any getBegin() override { return {}; }
    void setBegin(const Any&) override {}
    Any getDuration() override { return {}; }
    void setDuration(const Any&) override {}
    Any getEnd() override { return {}; }
    void setEnd(const Any&) override {}
    Any getRepeatCount() override { return {}; }
    void setRepeatCount(const Any&) override {}
    sal_Int16 getFill() override { return 0; }
    void setFill(sal_Int16) override {}
    sal_Int16 getRestart() override { return 0; }
    void setRestart(sal_Int16) override {}
    double getAcceleration() override { return 0; }
    void setAcceleration(double) override {}
    double getDecelerate() override { return 0; }
    void setDecelerate(double) override {}
    bool getAutoReverse() override { return false; }
    void setAutoReverse(bool) override {}
    Any getEndSync() override { return {}; }
    void setEndSync(const Any&) override {}
    orv::Sequence<beans::NamedValue> getUserData() override { return {}; }
    void setUserData(const orv::Sequence<beans::NamedValue>&) override {}
    orv::Reference<orv::XInterface> getParent() override { return {}; }
    void setParent(const orv::Reference<orv::XInterface>&) override {}
    orv::Type getElementType() override { return orv::typeOf<animations::XAnimationNode>(); }
    bool hasElements() override { return !maChildren.empty(); }
    // Hands out a copy of the child list, so an enumeration under way is not disturbed when a test
    // changes maChildren.
    orv::Reference<container::XEnumeration> createEnumeration() override
    {
        struct Enum : cppo::WeakImplHelper<container::XEnumeration>
        {
            std::vector<NodeRef> a;
            size_t n = 0;
            bool hasMoreElements() override { return n < a.size(); }
            // Past the end at() throws std::out_of_range; callers are expected to ask
            // hasMoreElements first.
            Any nextElement() override { return Any(a.at(n++)); }
        };
        rtl::Reference<Enum> x = new Enum;
        x->a = maChildren;
        return x.get();
    }
    sal_Int16 mnType;
    // Strong references: two nodes that hold each other keep each other alive until a test clears
    // one of the lists.
    std::vector<NodeRef> maChildren;
};

// A media player that writes what it is asked to do, with the time of the virtual clock.
struct SoundLog
{
    std::vector<std::string> maLog;
    sal_uInt64 mnBase = 0;
    // Works as Recorder::Add does but with a base of its own, so sounds can be timed from the
    // showing of a slide while the show's events keep another zero.
    void Add(const std::string& s)
    {
        maLog.push_back(s + "@" + std::to_string(Application::GetVirtualTime() - mnBase));
    }
};

// Logs the calls that change playback and answers the queries with fixed values. The name is the
// file's name and also decides whether the player has a picture. The log is held by reference and
// must outlive the player.
struct TestPlayer : cppo::WeakImplHelper<com::tav::quor::media::XPlayer>
{
    TestPlayer(SoundLog& rLog, std::string aName) : mrLog(rLog), maName(std::move(aName)) {}
    void start() override
    {
        // Each call is logged, even on a player already playing, so a superfluous start or stop
        // would show up as an extra entry.
        mbPlaying = true;
        mrLog.Add("start " + maName);
    }
    void stop() override
    {
        mbPlaying = false;
        mrLog.Add("stop " + maName);
    }
    bool isPlaying() override { return mbPlaying; }
    // Ten seconds is longer than the tests play, so a sound without a duration in the tree is
    // still running when the slide changes.
    double getDuration() override { return 10.0; }
    void setMediaTime(double) override {}
    double getMediaTime() override { return 0.0; }
    void setStopTime(double) override {}
    double getStopTime() override { return 10.0; }
    void setRate(double) override {}
    double getRate() override { return 1.0; }
    // Only switching the loop on is logged. A call with false leaves no trace, and the expected
    // logs therefore say nothing about whether it was made.
    void setPlaybackLoop(bool b) override
    {
        mbLoop = b;
        if (b)
            mrLog.Add("loop " + maName);
    }
    bool isPlaybackLoop() override { return mbLoop; }
    void setVolumeDB(sal_Int16 n) override
    {
        // The level is written with the name first, as in "click.wav at -6 dB". In the expected
        // logs it comes before the start, so no sound is heard at the wrong volume.
        mrLog.Add(maName + " at " + std::to_string(n) + " dB");
    }
    sal_Int16 getVolumeDB() override { return 0; }
    void setMute(bool b) override
    {
        // As with the loop, only switching on is logged.
        if (b)
            mrLog.Add("mute " + maName);
    }
    bool isMute() override { return false; }
    // a video of 160 x 120 for a ".ogv", a sound for every other file
    awt::Size getPreferredPlayerWindowSize() override
    {
        // The size tells a video from a sound: "clip.ogv" has a picture and gets a window,
        // "tone.wav" answers 0 x 0 and gets none.
        return maName.ends_with(".ogv") ? awt::Size{160, 120} : awt::Size{0, 0};
    }
    // Defined after TestPlayerWindow, because its body creates one and needs the complete type.
    orv::Reference<com::tav::quor::media::XPlayerWindow>
    createPlayerWindow(const orv::Sequence<Any>& rArguments) override;
    orv::Reference<com::tav::quor::media::XFrameGrabber> createFrameGrabber() override
    {
        return {};
    }
    SoundLog& mrLog;
    std::string maName;
    bool mbPlaying = false;
    bool mbLoop = false;
};

// A player's video window that writes where it was made and when it goes.
struct TestPlayerWindow : cppo::WeakImplHelper<com::tav::quor::media::XPlayerWindow>
{
    TestPlayerWindow(SoundLog& rLog, std::string aName) : mrLog(rLog), maName(std::move(aName)) {}
    // Runs when the last reference goes, so the "gone" entry proves that the engine has let go of
    // the window and not just hidden it. The log must still exist then.
    ~TestPlayerWindow() override { mrLog.Add("window " + maName + " gone"); }
    void setPosSize(sal_Int32, sal_Int32, sal_Int32, sal_Int32, sal_Int16) override {}
    awt::Rectangle getPosSize() override { return {}; }
    void setVisible(bool b) override { mrLog.Add(std::string(b ? "show " : "hide ") + maName); }
    void setEnable(bool) override {}
    void setFocus() override {}
    void addWindowListener(const orv::Reference<awt::XWindowListener>&) override {}
    void removeWindowListener(const orv::Reference<awt::XWindowListener>&) override {}
    void addFocusListener(const orv::Reference<awt::XFocusListener>&) override {}
    void removeFocusListener(const orv::Reference<awt::XFocusListener>&) override {}
    void addMouseListener(const orv::Reference<awt::XMouseListener>&) override {}
    void removeMouseListener(const orv::Reference<awt::XMouseListener>&) override {}
    void addMouseMotionListener(const orv::Reference<awt::XMouseMotionListener>&) override {}
    void removeMouseMotionListener(const orv::Reference<awt::XMouseMotionListener>&) override {}
    void update() override {}
    bool setZoomLevel(sal_Int32) override { return true; }
    sal_Int32 getZoomLevel() override { return 1; }
    void setPointerType(sal_Int32) override {}
    SoundLog& mrLog;
    std::string maName;
};

// Takes exactly two arguments, the parent window's name and the rectangle in that window. Anything
// else gives an empty reference and no log entry, so a wrong call shows up as an absent "window"
// line.
orv::Reference<com::tav::quor::media::XPlayerWindow>
TestPlayer::createPlayerWindow(const orv::Sequence<Any>& rArguments)
{
    OUString aParent;
    awt::Rectangle r;
    // The length is tested first; the short-circuit keeps the indexing off a sequence that is too
    // short.
    if (rArguments.getLength() != 2 || !(rArguments[0] >>= aParent) || !(rArguments[1] >>= r))
        return {};
    mrLog.Add("window " + maName + " in " + std::string(aParent.toUtf8()) + " at " +
              std::to_string(r.X) + "," + std::to_string(r.Y) + " " + std::to_string(r.Width) +
              "x" + std::to_string(r.Height));
    return new TestPlayerWindow(mrLog, maName);
}

// A canvas that names the window it draws into, as the office's show canvas does.
struct WindowedCanvas : cppo::SilentProperties<
                            cppo::ImplInheritanceHelper<quortest::FrameCanvas, beans::XPropertySet>>
{
    explicit WindowedCanvas(OUString aWindow) : maWindow(std::move(aWindow)) {}
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString&, const Any&) override {}
    Any getPropertyValue(const OUString& rName) override
    {
        // "Window" is the only property known. A view whose canvas answers it can show video, and
        // the name appears in the player window's log entry.
        if (rName != u"Window")
            throw beans::UnknownPropertyException(rName, {});
        return Any(maWindow);
    }
    OUString maWindow;
};

// A media shape: its medium and settings as properties.
struct TestMediaShape
    : cppo::SilentProperties<cppo::WeakImplHelper<drawing::XShape, beans::XPropertySet>>
{
    // The medium and its two switches are properties, as on a page. Position and size are members
    // that the test sets directly.
    TestMediaShape(const OUString& rURL, bool bLoop, bool bMute)
    {
        maProps[u"MediaURL"] = Any(rURL);
        maProps[u"Loop"] = Any(bLoop);
        maProps[u"Mute"] = Any(bMute);
    }
    OUString getShapeType() override { return u"com.tav.quor.drawing.MediaShape"; }
    awt::Point getPosition() override { return maPos; }
    void setPosition(const awt::Point& r) override { maPos = r; }
    awt::Size getSize() override { return maSize; }
    void setSize(const awt::Size& r) override { maSize = r; }
    awt::Point maPos{0, 0};
    // The default covers 10 x 10 slide pixels at the page's corner; only the video window test
    // gives a shape another place.
    awt::Size maSize{1000, 1000};
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString& rName, const Any& rValue) override
    {
        maProps[rName] = rValue;
    }
    // An unset name throws, as on TestPage.
    Any getPropertyValue(const OUString& rName) override
    {
        const auto it = maProps.find(rName);
        if (it == maProps.end())
            throw beans::UnknownPropertyException(rName, {});
        return it->second;
    }
    std::map<OUString, Any> maProps;
};

// Players for every URL but "file:///broken.wav", named by the file.
struct TestMediaManager : cppo::WeakImplHelper<com::tav::quor::media::XManager>
{
    explicit TestMediaManager(SoundLog& rLog) : mrLog(rLog) {}
    orv::Reference<com::tav::quor::media::XPlayer> createPlayer(const OUString& rURL) override
    {
        // An empty reference stands for a medium that cannot be played. The engine has to pass
        // over it without an entry in the log.
        if (rURL == u"file:///broken.wav")
            return {};
        return new TestPlayer(mrLog, std::string(rURL.copy(rURL.lastIndexOf('/') + 1).toUtf8()));
    }
    SoundLog& mrLog;
};

// Each test gets a fresh engine with a two-slide document, a recorder as its listener and one view
// attached, but no slide shown yet. Time passes only when a test moves the virtual clock, which
// makes the millisecond counts in the logs exact.
class SlideShowEngine : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        // Comes first: a Recorder's base is 0 unless a test sets it, so the "@0" entries need a
        // clock that starts at zero.
        Application::ImplResetForTest();
        // A fatal assertion inside a helper returns only from that helper. This wrapper makes
        // SetUp stop as well, instead of going on with no office.
        ASSERT_NO_FATAL_FAILURE(
            StartOffice({OUString(u"libslideshow.so"), OUString(u"libanimcore.so")}));
        mxShow.set(ServiceFactory()->createInstance(u"com.tav.quor.presentation.SlideShow"),
                   orv::QUERY);
        ASSERT_TRUE(mxShow.is()) << "the engine is not registered";
        // Slide 1 is red and white, slide 2 green and blue. The four colours differ, so a single
        // pixel tells which slide and which half it came from.
        mxDoc->maPages = {new TestPage(1, 0xFF0000, 0xFFFFFF), new TestPage(2, 0x00FF00, 0x0000FF)};
        beans::PropertyValue aDoc;
        aDoc.Name = u"Document";
        // The cast picks one of the object's several XInterface bases; a direct conversion would
        // be ambiguous.
        aDoc.Value <<=
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(mxDoc.get()));
        // The document is set before any slide is shown, because the pages' pictures come from its
        // rendering.
        ASSERT_TRUE(mxShow->applyProperty(aDoc));
        mxShow->attachShowListener(mxLog.get());
        ASSERT_TRUE(mxShow->attachView(mxView.get()));
    }
    void TearDown() override
    {
        // Runs even when SetUp failed half way, hence the check for an empty reference. Disposing
        // before the base's TearDown lets the engine release views, listeners and players while
        // the office is still running.
        if (orv::Reference<lang::XComponent> x{mxShow, orv::QUERY}; x.is())
            x->dispose();
        // Drops the last reference held here before the office goes down.
        mxShow.clear();
        OfficeFixture::TearDown();
    }

    // Makes a node of the named animation service. A null label or a negative node type leaves
    // that entry out of the user data; an unlabelled node does not appear in the recorder's begin
    // and end entries.
    NodeRef Node(const char16_t* pService, const char* pLabel, sal_Int16 nNodeType = -1)
    {
        NodeRef x(
            ServiceFactory()->createInstance(OUString(u"com.tav.quor.animations.") + pService),
            orv::QUERY_THROW);
        std::vector<beans::NamedValue> aData;
        if (pLabel)
            aData.emplace_back(u"test-label", Any(OUString::fromUtf8(pLabel)));
        if (nNodeType >= 0)
            aData.emplace_back(u"node-type", Any(nNodeType));
        // Replaces the whole user data in one call, which is why label and node type are gathered
        // first.
        x->setUserData(orv::Sequence<beans::NamedValue>(aData.data(), sal_Int32(aData.size())));
        return x;
    }
    static void Append(const NodeRef& xParent, const NodeRef& xChild)
    {
        // QUERY_THROW makes a parent that cannot hold children fail here, rather than leave a tree
        // silently incomplete.
        orv::Reference<animations::XTimeContainer>(xParent, orv::QUERY_THROW)->appendChild(xChild);
    }
    // An effect as a saved main sequence holds it: a timing group starting fBegin after its
    // click group, holding the effect, holding one set of the shape's visibility.
    NodeRef Effect(const NodeRef& xClickGroup, const char* pLabel, sal_Int16 nKind, double fBegin,
                   double fDuration, const orv::Reference<drawing::XShape>& xShape)
    {
        // Unlabelled, so the log shows the effect and its set but not this level. With the label
        // "fly in" the entries are "fly in" and "fly in.set".
        const NodeRef xTiming = Node(u"ParallelTimeContainer", nullptr);
        // The delay sits on the timing group and not on the effect: fBegin 2.0 starts the effect
        // 2000 ms after the click group begins.
        xTiming->setBegin(Any(fBegin));
        const NodeRef xEffect = Node(u"ParallelTimeContainer", pLabel, nKind);
        const NodeRef xSet = Node(u"AnimateSet", (std::string(pLabel) + ".set").c_str());
        // The duration is given to the set alone; the containers above it end when it does. A set
        // of 0.5 s begun at 1000 ends set, effect and group at 1500.
        xSet->setDuration(Any(fDuration));
        orv::Reference<animations::XAnimate>(xSet, orv::QUERY_THROW)->setTarget(Any(xShape));
        Append(xEffect, xSet);
        Append(xTiming, xEffect);
        Append(xClickGroup, xTiming);
        return xEffect;
    }
    // A page's timing root holding its main sequence, labelled "root" and "main".
    std::pair<NodeRef, NodeRef> RootWithMainSequence()
    {
        // The node types are what mark these containers as the page's root and its main sequence.
        // Their labels serve only the log.
        const NodeRef xRoot =
            Node(u"ParallelTimeContainer", "root", animations::EffectNodeType::TIMING_ROOT);
        const NodeRef xMain =
            Node(u"SequenceTimeContainer", "main", animations::EffectNodeType::MAIN_SEQUENCE);
        Append(xRoot, xMain);
        return {xRoot, xMain};
    }
    // Also adds the shape to the page, which matters: a tree that animates a shape not on its page
    // is refused.
    orv::Reference<drawing::XShape> Shape(TestPage& rPage)
    {
        orv::Reference<drawing::XShape> x(new TestShape);
        rPage.add(x);
        return x;
    }
    // Ticks through the virtual clock until the engine waits for nothing (or nMaxMs has gone).
    void Play(sal_uInt64 nMaxMs)
    {
        // An absolute end, so that steps of differing length add up to no more than nMaxMs.
        const sal_uInt64 nEnd = Application::GetVirtualTime() + nMaxMs;
        double fWait = 0.0;
        // The tick comes first in the condition, so the engine is also ticked once at the very end
        // of the time allowed. When it has nothing to wait for, the loop stops and the clock stays
        // where the last event left it, often well before nMaxMs.
        while (mxShow->tick(fWait) && fWait >= 0.0 && Application::GetVirtualTime() < nEnd)
        {
            // Rounds the wait up to whole milliseconds: 1/60 s becomes 17. The small subtraction
            // keeps a wait of 10 ms with a floating-point remainder from turning into 11. At least
            // 1, or a wait of 0 would keep the loop on the spot.
            const sal_uInt64 nStep =
                std::max<sal_uInt64>(1, sal_uInt64(std::ceil(fWait * 1000 - 1e-6)));
            // Never steps past nEnd. The loop condition has just shown that the clock is before
            // it, so the unsigned difference cannot wrap.
            Application::AdvanceTime(
                sal_uInt32(std::min(nStep, nEnd - Application::GetVirtualTime())));
        }
    }
    // Moves the clock by nMs from now, not to that time, and ticks once: two calls with 1000 reach
    // 2000. With 0 it ticks without moving the clock.
    void AtMs(sal_uInt32 nMs)
    {
        Application::AdvanceTime(nMs);
        double fWait = 0.0;
        mxShow->tick(fWait);
    }
    // The test's media manager, writing to rLog, serves the office's media player's name.
    void UseTestMediaManager(SoundLog& rLog)
    {
        // The factory below takes a plain function, so its lambda cannot capture the log and reads
        // it through this static pointer. Each call redirects the managers created from then on,
        // and the log has to outlive what they make.
        static SoundLog* s_pLog = nullptr;
        s_pLog = &rLog;
        // Must be done before a slide with sound is shown, so that the engine finds this manager
        // when it looks for a player.
        orv::Reference<com::tav::quor::container::XSet>(ServiceFactory(), orv::QUERY_THROW)
            ->insert(Any(cppo::createSingleComponentFactory(
                [](const orv::Reference<orv::XComponentContext>&) -> orv::Reference<orv::XInterface>
                { return static_cast<cppo::OWeakObject*>(new TestMediaManager(*s_pLog)); },
                u"com.tav.quor.comp.test.MediaManager",
                {OUString(u"com.tav.quor.media.Manager_DirectX")})));
    }
    // The test's media manager writing to rLog (emptied); the first page with the slide's sound
    // "fanfare.wav" and the media shape "clip.ogv"; the root of its tree and one group of its
    // main sequence that starts at once.
    std::pair<NodeRef, NodeRef> SoundSlide(SoundLog& rLog, bool bLoopSound, bool bMuteClip)
    {
        // The logs passed in are static and keep their content from an earlier run, so they are
        // emptied here.
        rLog = SoundLog();
        UseTestMediaManager(rLog);
        TestPage& rPage = *mxDoc->maPages[0];
        rPage.add(new TestMediaShape(u"file:///clip.ogv", false, bMuteClip));
        rPage.maProps[u"Sound"] = Any(OUString(u"file:///fanfare.wav"));
        rPage.maProps[u"LoopSound"] = Any(bLoopSound);
        const auto [xRoot, xMain] = RootWithMainSequence();
        // The group has no begin and holds no on-click effect; that is why it starts together with
        // the main sequence.
        const NodeRef xGroup = Node(u"ParallelTimeContainer", "group");
        Append(xMain, xGroup);
        return {xRoot, xGroup};
    }
    // The first page shown with the tree, played for nMs on the log's clock from now.
    void PlaySoundSlide(SoundLog& rLog, const NodeRef& xRoot, sal_uInt64 nMs)
    {
        // Set before showSlide, since sounds start within that call and are to be logged at 0.
        rLog.mnBase = Application::GetVirtualTime();
        mxShow->showSlide(Page(0), xRoot, {});
        Play(nMs);
    }
    // Counts from 0: Page(0) is the slide whose "Number" is 1.
    orv::Reference<drawing::XDrawPage> Page(int n) { return mxDoc->maPages[size_t(n)].get(); }

    orv::Reference<presentation::XSlideShow> mxShow;
    rtl::Reference<TestDocument> mxDoc = new TestDocument;
    // A 200 × 100 pixel slide area at (10, 5) of the window.
    rtl::Reference<quortest::SlideView> mxView = new quortest::SlideView(200, 100, 10, 5);
    rtl::Reference<Recorder> mxLog = new Recorder;
};

using Log = std::vector<std::string>;

TEST_F(SlideShowEngine, IsTheServiceItsNameSays)
{
    orv::Reference<lang::XServiceInfo> xInfo(mxShow, orv::QUERY_THROW);
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.presentation.SlideShow"));
}

TEST_F(SlideShowEngine, ShowsThePageThroughTheDocumentsRendering)
{
    mxShow->showSlide(Page(0), {}, {});
    const quortest::FrameCanvas& rCanvas = *mxView->m_xCanvas;
    ASSERT_EQ(rCanvas.m_aSize.Width, 200);
    ASSERT_EQ(rCanvas.m_aSize.Height, 100);
    // The canvas is placed at the area's offset in the window, while At() counts from the slide's
    // own corner. Mouse positions in the later tests are window pixels and include the offset.
    EXPECT_EQ(rCanvas.m_fX, 10.0);
    EXPECT_EQ(rCanvas.m_fY, 5.0);
    EXPECT_EQ(rCanvas.At(0, 0), 0xFF0000u);
    EXPECT_EQ(rCanvas.At(99, 99), 0xFF0000u);
    EXPECT_EQ(rCanvas.At(100, 0), 0xFFFFFFu);
    EXPECT_EQ(rCanvas.At(199, 50), 0xFFFFFFu);
    // With nothing to run, the end of the animations is reported from within showSlide, without a
    // tick.
    EXPECT_EQ(mxLog->maLog, (Log{"animations end@0"})) << "no transition, no animations";
}

// The frame halfway through a 2 s transition from slide 1 (red | white) to slide 2
// (green | blue), probed left and right of the middle.
struct MidpointCase
{
    // Names the case in failure messages, through SCOPED_TRACE.
    const char* pName;
    sal_Int16 nType, nSubtype;
    bool bForward;
    sal_uInt32 aProbe[4]; // at x = 0, 99, 100, 199 (y = 50)
};
// Halfway, an edge or a sliding slide stands at x = 100, so the probes at 99 and 100 lie on its
// two sides. In the cross fade each channel is the mean of both slides: red FF0000 and green
// 00FF00 give 808000, white and blue give 8080FF.
const MidpointCase MIDPOINTS[] = {
    {"wipe from the left: slide 2's left half over slide 1's right half",
     TT::BAR_WIPE,
     TST::LEFT_TO_RIGHT,
     true,
     {0x00FF00, 0x00FF00, 0xFFFFFF, 0xFFFFFF}},
    {"wipe reversed: from the right",
     TT::BAR_WIPE,
     TST::LEFT_TO_RIGHT,
     false,
     {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF}},
    {"push from the left: slide 2's right half pushes slide 1's left half along",
     TT::PUSH_WIPE,
     TST::FROM_LEFT,
     true,
     {0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000}},
    {"push from the right",
     TT::PUSH_WIPE,
     TST::FROM_RIGHT,
     true,
     {0xFFFFFF, 0xFFFFFF, 0x00FF00, 0x00FF00}},
    {"cover from the left: slide 1 stays",
     TT::SLIDE_WIPE,
     TST::FROM_LEFT,
     true,
     {0x0000FF, 0x0000FF, 0xFFFFFF, 0xFFFFFF}},
    {"cross fade: half of each",
     TT::FADE,
     TST::CROSSFADE,
     true,
     {0x808000, 0x808000, 0x8080FF, 0x8080FF}},
    {"fade through black: black in the middle",
     TT::FADE,
     TST::FADE_TO_COLOR,
     true,
     {0x000000, 0x000000, 0x000000, 0x000000}},
    {"a type the engine does not know: slide 2 at once",
     sal_Int16(99),
     0,
     true,
     {0x00FF00, 0x00FF00, 0x0000FF, 0x0000FF}},
};

TEST_F(SlideShowEngine, TransitionsAtTheirMidpoint)
{
    for (const MidpointCase& c : MIDPOINTS)
    {
        SCOPED_TRACE(c.pName);
        // Slide 1 has no transition and appears at once, which gives every round the same starting
        // picture whatever the round before left.
        mxShow->showSlide(Page(0), {}, {});
        // Page 2 is used again in each round, so its transition and direction are both overwritten
        // before it is shown.
        mxDoc->maPages[1]->Transition(c.nType, c.nSubtype, 2.0);
        mxDoc->maPages[1]->maProps[u"TransitionDirection"] = Any(c.bForward);
        mxShow->showSlide(Page(1), {}, {});
        AtMs(1000);
        const quortest::FrameCanvas& rCanvas = *mxView->m_xCanvas;
        const sal_Int32 aX[4] = {0, 99, 100, 199};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rCanvas.At(aX[i], 50), c.aProbe[i]) << "x = " << aX[i];
        // Together with the first second this completes the 2 s; every kind must then show slide 2
        // alone, including the cover and the fade through black.
        AtMs(1000);
        EXPECT_EQ(rCanvas.At(0, 50), 0x00FF00u) << "after the transition: slide 2";
        EXPECT_EQ(rCanvas.At(199, 50), 0x0000FFu);
    }
}

TEST_F(SlideShowEngine, AWipesEdgeMovesWithTheClock)
{
    mxShow->showSlide(Page(0), {}, {});
    mxDoc->maPages[1]->Transition(TT::BAR_WIPE, TST::LEFT_TO_RIGHT, 2.0);
    mxShow->showSlide(Page(1), {}, {});
    const quortest::FrameCanvas& rCanvas = *mxView->m_xCanvas;
    // Read before any tick: showSlide itself must leave the first frame, still slide 1.
    EXPECT_EQ(rCanvas.At(0, 50), 0xFF0000u) << "at the start slide 1 shows";
    // The edge lies at 200 pixels times the share of time gone: 500 of 2000 ms gives 50, so pixel
    // 49 is new and 50 still old.
    AtMs(500); // a quarter: the edge at 50 pixels
    EXPECT_EQ(rCanvas.At(49, 50), 0x00FF00u);
    EXPECT_EQ(rCanvas.At(50, 50), 0xFF0000u);
    // Counts from the last step, so 1500 ms have gone and the edge is at 150. Pixel 149 is in
    // slide 2's blue half, 150 in slide 1's white one.
    AtMs(1000); // three quarters: 150
    EXPECT_EQ(rCanvas.At(149, 50), 0x0000FFu);
    EXPECT_EQ(rCanvas.At(150, 50), 0xFFFFFFu);
}

TEST_F(SlideShowEngine, DissolveTurnsPixelsOverAsTimeGoesBy)
{
    mxShow->showSlide(Page(0), {}, {});
    mxDoc->maPages[1]->Transition(TT::DISSOLVE, 0, 2.0);
    mxShow->showSlide(Page(1), {}, {});
    // The share of the left 100 x 100 pixels, all red before and green after, that have turned.
    // Looking at one half allows a comparison with a single colour.
    const auto newShare = [this]
    {
        const quortest::FrameCanvas& r = *mxView->m_xCanvas;
        int nNew = 0;
        for (sal_Int32 y = 0; y < 100; ++y)
            for (sal_Int32 x = 0; x < 100; ++x)
                nNew += r.At(x, y) == 0x00FF00u;
        return nNew / 10000.0;
    };
    EXPECT_EQ(newShare(), 0.0);
    AtMs(1000);
    // Which pixels turn first is up to the engine, so their number is checked only within 5
    // points. At the start and the end the share must be exactly 0 and 1.
    EXPECT_NEAR(newShare(), 0.5, 0.05);
    AtMs(500);
    EXPECT_NEAR(newShare(), 0.75, 0.05);
    AtMs(500);
    EXPECT_EQ(newShare(), 1.0);
}

TEST_F(SlideShowEngine, ReportsTransitionAnimationsAndSlideEndInOrder)
{
    TestPage& rPage = *mxDoc->maPages[1];
    rPage.Transition(TT::FADE, TST::CROSSFADE, 1.0);
    const auto xShape = Shape(rPage);
    const auto [xRoot, xMain] = RootWithMainSequence();
    const NodeRef xGroup = Node(u"ParallelTimeContainer", "group");
    Append(xMain, xGroup);
    Effect(xGroup, "fly in", animations::EffectNodeType::AFTER_PREVIOUS, 0.0, 0.5, xShape);

    mxShow->showSlide(Page(1), xRoot, {});
    Play(10000);
    // The animations wait for the transition: the root begins at 1000, when it ends. Containers
    // begin before their children and end after them, and the report that all animations are over
    // comes last.
    EXPECT_EQ(mxLog->maLog,
              (Log{"transition starts@0", "transition ends@1000", "begin root@1000",
                   "begin main@1000", "begin group@1000", "begin fly in@1000",
                   "begin fly in.set@1000", "end fly in.set@1500", "end fly in@1500",
                   "end group@1500", "end main@1500", "end root@1500", "animations end@1500"}));
    double fWait = 0;
    EXPECT_FALSE(mxShow->tick(fWait)) << "nothing more until a click";
    // A negative wait means that no time is set for anything, as opposed to 0, which would mean at
    // once. Play relies on the same signal.
    EXPECT_LT(fWait, 0.0);
    mxLog->maLog.clear();
    // With no effect left, a click ends the slide and still returns true. The next has nothing to
    // act on and returns false.
    EXPECT_TRUE(mxShow->advanceEffect());
    EXPECT_EQ(mxLog->maLog, (Log{"slide ends@1500"}));
    EXPECT_FALSE(mxShow->advanceEffect()) << "the slide has ended";
}

TEST_F(SlideShowEngine, SoundsPlayThroughTheMediaPlayerAsTheShowGoes)
{
    // Static because TearDown disposes the engine after the test's own variables are gone, and its
    // players may still write to the log.
    static SoundLog s_aSounds;
    // The slide's sound, looping; a media shape, muted; a sound of half a second at 0.2 s, at
    // half the volume; a sound without a duration; one the player cannot play.
    const auto [xRoot, xGroup] = SoundSlide(s_aSounds, true, true);
    // A duration of -1 leaves the node's duration unset, so that sound has no end of its own.
    struct Sound
    {
        const char16_t* pURL;
        double fBegin, fDuration, fVolume;
    };
    for (const Sound& r :
         {Sound{u"file:///click.wav", 0.2, 0.5, 0.5}, Sound{u"file:///long.wav", 0.0, -1, 1.0},
          Sound{u"file:///broken.wav", 0.0, 1.0, 1.0}})
    {
        const NodeRef xAudio = Node(u"Audio", nullptr);
        orv::Reference<animations::XAudio>(xAudio, orv::QUERY_THROW)
            ->setSource(Any(OUString(r.pURL)));
        // The volume is a linear factor that the player receives in decibels: 0.5 is 20 *
        // log10(0.5), about -6 dB, and 1.0 is 0 dB.
        orv::Reference<animations::XAudio>(xAudio, orv::QUERY_THROW)->setVolume(r.fVolume);
        xAudio->setBegin(Any(r.fBegin));
        if (r.fDuration > 0)
            xAudio->setDuration(Any(r.fDuration));
        Append(xGroup, xAudio);
    }

    PlaySoundSlide(s_aSounds, xRoot, 2000);
    // click.wav starts at 200 and stops after its 0.5 s at 700. long.wav has no stop, being
    // without a duration. The file that cannot be played leaves no entry and does not hold up the
    // others.
    EXPECT_EQ(s_aSounds.maLog,
              (Log{"fanfare.wav at 0 dB@0", "loop fanfare.wav@0", "start fanfare.wav@0",
                   "clip.ogv at 0 dB@0", "mute clip.ogv@0", "start clip.ogv@0",
                   "long.wav at 0 dB@0", "start long.wav@0", "click.wav at -6 dB@200",
                   "start click.wav@200", "stop click.wav@700"}));
    // Paused, the sounds hold; resumed, they go on.
    s_aSounds.maLog.clear();
    // Pausing stops the three sounds still playing, and resuming starts them in the same order.
    // click.wav had already ended and must not come back.
    ASSERT_TRUE(mxShow->setPaused(true));
    ASSERT_TRUE(mxShow->setPaused(false));
    // The next slide stops the sounds of this one's animations; the slide's sound goes on.
    mxShow->showSlide(Page(1), {}, {});
    // The slide's own sound outlives the change of slide, so only the end of the show stops it;
    // this is the last entry expected.
    orv::Reference<lang::XComponent>(mxShow, orv::QUERY_THROW)->dispose();
    // Play returns early once the engine waits for nothing, so the moment is read from the clock
    // instead of assumed. All the calls since then happened at this one time.
    const std::string t = "@" + std::to_string(Application::GetVirtualTime() - s_aSounds.mnBase);
    EXPECT_EQ(s_aSounds.maLog,
              (Log{"stop fanfare.wav" + t, "stop clip.ogv" + t, "stop long.wav" + t,
                   "start fanfare.wav" + t, "start clip.ogv" + t, "start long.wav" + t,
                   "stop clip.ogv" + t, "stop long.wav" + t, "stop fanfare.wav" + t}));
}

// The next slide's sound replaces the one playing; its "Sound" true (stop the previous sound)
// stops it with nothing in its place; a slide without a sound lets it play on.
TEST_F(SlideShowEngine, TheNextSlidesSoundReplacesStopsOrKeepsTheSoundPlaying)
{
    static SoundLog s_aSounds;
    s_aSounds = SoundLog();
    UseTestMediaManager(s_aSounds);
    // The sound is an Any because the property has two kinds of value: a string naming a file, or
    // a boolean.
    struct Case
    {
        const char* what;
        Any aSound;
        Log aHeard;
    };
    for (const Case& c : {Case{"a sound of its own", Any(OUString(u"file:///bell.wav")),
                               Log{"stop fanfare.wav@0", "bell.wav at 0 dB@0", "start bell.wav@0"}},
                          Case{"stop the previous sound", Any(true), Log{"stop fanfare.wav@0"}},
                          Case{"no sound", Any(OUString()), Log{}}})
    {
        SCOPED_TRACE(c.what);
        // Set in each round along with the next slide's value. Showing slide 1 then starts
        // fanfare.wav again, even after a round that replaced or stopped it.
        mxDoc->maPages[0]->maProps[u"Sound"] = Any(OUString(u"file:///fanfare.wav"));
        mxDoc->maPages[1]->maProps[u"Sound"] = c.aSound;
        mxShow->showSlide(Page(0), {}, {});
        // Cleared after slide 1 is up, so that only the change to slide 2 is compared. An empty
        // expected log means the sound is neither stopped nor started anew.
        s_aSounds.maLog.clear();
        s_aSounds.mnBase = Application::GetVirtualTime();
        mxShow->showSlide(Page(1), {}, {});
        EXPECT_EQ(s_aSounds.maLog, c.aHeard);
    }
}

// An effect's "stop previous sound" (a stop-audio command) stops, at its begin, the slide's
// sound and the audio nodes' sounds; the slide's media shapes play on.
TEST_F(SlideShowEngine, AStopAudioCommandStopsTheSoundsButNotTheMediaShapes)
{
    static SoundLog s_aSounds;
    const auto [xRoot, xGroup] = SoundSlide(s_aSounds, false, false);
    const NodeRef xAudio = Node(u"Audio", nullptr);
    orv::Reference<animations::XAudio>(xAudio, orv::QUERY_THROW)
        ->setSource(Any(OUString(u"file:///long.wav")));
    // Without a begin or a duration this sound starts with the group and would play on; the stop
    // at 300 can come only from the command.
    Append(xGroup, xAudio);
    const NodeRef xStop = Node(u"Command", nullptr);
    orv::Reference<animations::XCommand>(xStop, orv::QUERY_THROW)->setCommand(5); // stop audio
    // The command's own begin, counted from the group's, sets the moment of the stop: 0.3 s is the
    // "@300" in the log.
    xStop->setBegin(Any(0.3));
    Append(xGroup, xStop);

    PlaySoundSlide(s_aSounds, xRoot, 1000);
    EXPECT_EQ(s_aSounds.maLog,
              (Log{"fanfare.wav at 0 dB@0", "start fanfare.wav@0", "clip.ogv at 0 dB@0",
                   "start clip.ogv@0", "long.wav at 0 dB@0", "start long.wav@0",
                   "stop long.wav@300", "stop fanfare.wav@300"}));
}

// A media shape's video plays in a player window over each view that names its window, at the
// shape's place there; the window goes with the slide, before its player stops.
TEST_F(SlideShowEngine, VideosPlayInWindowsAtTheirShapesUntilTheSlideEnds)
{
    static SoundLog s_aLog;
    s_aLog = SoundLog();
    UseTestMediaManager(s_aLog);
    // a second view at twice the size that names no window: it shows no video
    rtl::Reference<quortest::SlideView> xPlain = new quortest::SlideView(400, 200);
    ASSERT_TRUE(mxShow->attachView(xPlain.get()));
    // The view was attached in SetUp with a canvas that names no window. This one has to be in
    // place before the slide is shown, because the video's window is made then.
    mxView->m_xCanvas = new WindowedCanvas(u"the show window");
    TestPage& rPage = *mxDoc->maPages[0];
    // the video at (5 cm, 2 cm), 10 x 5 cm, of the 20 x 10 cm page; a sound beside it
    rtl::Reference<TestMediaShape> xVideo = new TestMediaShape(u"file:///clip.ogv", false, false);
    // In slide pixels this is (50, 20) and 100 x 50. Adding the area's offset (10, 5) gives the
    // window position 60,25 of the expected log.
    xVideo->maPos = {5000, 2000};
    xVideo->maSize = {10000, 5000};
    rPage.add(xVideo.get());
    rPage.add(new TestMediaShape(u"file:///tone.wav", false, false));
    s_aLog.mnBase = Application::GetVirtualTime();
    mxShow->showSlide(Page(0), {}, {});
    // the slide's 200 x 100 pixels at (10, 5): the shape's quarter to three quarters
    EXPECT_EQ(s_aLog.maLog, (Log{"clip.ogv at 0 dB@0", "start clip.ogv@0",
                                 "window clip.ogv in the show window at 60,25 100x50@0",
                                 "tone.wav at 0 dB@0", "start tone.wav@0"}));
    s_aLog.maLog.clear();
    Play(500);
    // The expected order is window first, then player: hidden, released, and only then the sound
    // and picture stopped. A window must not be left over a player that has ended.
    mxShow->showSlide(Page(1), {}, {});
    const std::string t = "@" + std::to_string(Application::GetVirtualTime() - s_aLog.mnBase);
    EXPECT_EQ(s_aLog.maLog, (Log{"hide clip.ogv" + t, "window clip.ogv gone" + t,
                                 "stop clip.ogv" + t, "stop tone.wav" + t}));
    // back on the slide, a new window; the end of the show closes it
    s_aLog.maLog.clear();
    // The clock has not moved since t was computed, so the same suffix holds for the entries of
    // this second showing.
    mxShow->showSlide(Page(0), {}, {});
    orv::Reference<lang::XComponent>(mxShow, orv::QUERY_THROW)->dispose();
    EXPECT_EQ(s_aLog.maLog,
              (Log{"clip.ogv at 0 dB" + t, "start clip.ogv" + t,
                   "window clip.ogv in the show window at 60,25 100x50" + t, "tone.wav at 0 dB" + t,
                   "start tone.wav" + t, "hide clip.ogv" + t, "window clip.ogv gone" + t,
                   "stop clip.ogv" + t, "stop tone.wav" + t}));
}

TEST_F(SlideShowEngine, EffectsStartOnClickWithPreviousAndAfterPrevious)
{
    TestPage& rPage = *mxDoc->maPages[0];
    const auto xShape = Shape(rPage);
    const auto [xRoot, xMain] = RootWithMainSequence();
    // No begin is set here either. What makes the group wait is the on-click type of the effect it
    // holds; a group holding only after-previous effects starts at once.
    const NodeRef xFirst = Node(u"ParallelTimeContainer", "first click");
    Append(xMain, xFirst);
    Effect(xFirst, "A on click", animations::EffectNodeType::ON_CLICK, 0.0, 2.0, xShape);
    // the with-previous effect shares A's timing group
    const NodeRef xTiming = Node(u"ParallelTimeContainer", nullptr);
    // This group has no begin of its own, so B starts together with the click group and thus at
    // the same moment as A.
    Append(xFirst, xTiming);
    const NodeRef xB = Node(u"ParallelTimeContainer", "B with previous",
                            animations::EffectNodeType::WITH_PREVIOUS);
    const NodeRef xBSet = Node(u"AnimateSet", "B.set");
    xBSet->setDuration(Any(1.0));
    Append(xB, xBSet);
    Append(xTiming, xB);
    // The delay of 2.0 equals A's duration, which is how "after previous" shows in the tree: C
    // starts at 2000, when A ends.
    Effect(xFirst, "C after previous", animations::EffectNodeType::AFTER_PREVIOUS, 2.0, 0.5,
           xShape);
    const NodeRef xSecond = Node(u"ParallelTimeContainer", "second click");
    Append(xMain, xSecond);
    Effect(xSecond, "D on click", animations::EffectNodeType::ON_CLICK, 0.0, 1.0, xShape);

    mxShow->showSlide(Page(0), xRoot, {});
    // Returns at once, since the engine waits for a click and not for a time; the clock stays at
    // 0.
    Play(10000);
    EXPECT_EQ(mxLog->maLog, (Log{"begin root@0", "begin main@0"})) << "the first group waits";
    // Keeps the begins of groups and effects and drops the sets inside them, so the comparison is
    // about what starts when.
    const auto starts = [this]
    {
        Log a;
        for (const std::string& s : mxLog->maLog)
            if (s.rfind("begin ", 0) == 0 && s.find(".set") == std::string::npos &&
                s.find("timing") == std::string::npos)
                a.push_back(s);
        return a;
    };
    mxLog->maLog.clear();
    Application::AdvanceTime(3000);
    // The clock stood at 0 before the step of 3000, so the click below is logged as 0.
    mxLog->mnBase = 3000;
    ASSERT_TRUE(mxShow->advanceEffect());
    Play(10000);
    EXPECT_EQ(starts(), (Log{"begin first click@0", "begin A on click@0", "begin B with previous@0",
                             "begin C after previous@2000"}));
    // C starts at 2000 and lasts 0.5 s, which makes it the last to end. The main sequence has no
    // end entry here, because its second group is still to come.
    EXPECT_EQ(mxLog->maLog.back(), "end first click@2500") << "D waits for its click";
    mxLog->maLog.clear();
    ASSERT_TRUE(mxShow->advanceEffect());
    Play(10000);
    // The base is unchanged: the second click comes at 2500, where Play stopped, and D's one
    // second ends the slide's animations at 3500.
    EXPECT_EQ(starts(), (Log{"begin second click@2500", "begin D on click@2500"}));
    EXPECT_EQ(mxLog->maLog.back(), "animations end@3500");
}

TEST_F(SlideShowEngine, AClickWhileEffectsRunEndsThemAtOnce)
{
    TestPage& rPage = *mxDoc->maPages[0];
    const auto xShape = Shape(rPage);
    // The main sequence itself is passed as the tree, without a timing root above it; the engine
    // must accept that too.
    const NodeRef xMain =
        Node(u"SequenceTimeContainer", "main", animations::EffectNodeType::MAIN_SEQUENCE);
    const NodeRef xGroup = Node(u"ParallelTimeContainer", "group");
    Append(xMain, xGroup);
    Effect(xGroup, "slow", animations::EffectNodeType::AFTER_PREVIOUS, 0.0, 5.0, xShape);
    mxShow->showSlide(Page(0), xMain, {});
    // No tick follows, so advanceEffect has to bring the animations up to the present by itself.
    // The ends are logged at 1000 and not at the 5000 the effect would have taken.
    Application::AdvanceTime(1000);
    mxLog->maLog.clear();
    ASSERT_TRUE(mxShow->advanceEffect());
    // Ends run from the inside out. There is no "slide ends": a click during an effect finishes
    // the effect only, and the slide stays.
    EXPECT_EQ(mxLog->maLog, (Log{"end slow.set@1000", "end slow@1000", "end group@1000",
                                 "end main@1000", "animations end@1000"}));
}

TEST_F(SlideShowEngine, RepeatsAreReportedAtEachRound)
{
    TestPage& rPage = *mxDoc->maPages[0];
    // The smallest tree possible, a single set with no container around it.
    const NodeRef xSet = Node(u"AnimateSet", "blink");
    orv::Reference<animations::XAnimate>(xSet, orv::QUERY_THROW)->setTarget(Any(Shape(rPage)));
    xSet->setDuration(Any(0.5));
    xSet->setRepeatCount(Any(3.0));
    mxShow->showSlide(Page(0), xSet, {});
    Play(10000);
    // Three rounds of 500 ms. A repeat is reported when a new round starts, so there are two,
    // numbered 1 and 2; the third round finishes with the node's end.
    EXPECT_EQ(mxLog->maLog, (Log{"begin blink@0", "repeat blink 1@500", "repeat blink 2@1000",
                                 "end blink@1500", "animations end@1500"}));
}

TEST_F(SlideShowEngine, TickAnswersWithTheNextWait)
{
    mxDoc->maPages[1]->Transition(TT::FADE, TST::CROSSFADE, 1.0);
    double fWait = 0;
    EXPECT_FALSE(mxShow->tick(fWait)) << "no slide yet";
    mxShow->showSlide(Page(1), {}, {});
    ASSERT_TRUE(mxShow->tick(fWait));
    // While something moves, the engine asks to be called once per frame, at 60 frames a second.
    EXPECT_NEAR(fWait, 1.0 / 60.0, 1e-9) << "frames while the transition runs";
    AtMs(990);
    ASSERT_TRUE(mxShow->tick(fWait));
    // After 990 of 1000 ms the end is nearer than the next frame at about 17 ms, so the shorter
    // wait is given and the transition ends on time.
    EXPECT_NEAR(fWait, 0.010, 1e-9) << "no later than the transition's end";
    mxShow->setPaused(true);
    EXPECT_FALSE(mxShow->tick(fWait)) << "paused: nothing to wait for";
    // The clock goes on while the show is held. The transition still has 10 ms left afterwards,
    // but its end is logged at 6000, as the log uses the clock and not the show's own time.
    Application::AdvanceTime(5000);
    mxShow->setPaused(false);
    ASSERT_TRUE(mxShow->tick(fWait));
    EXPECT_NEAR(fWait, 0.010, 1e-9) << "the pause did not count";
    AtMs(10);
    EXPECT_FALSE(mxShow->tick(fWait));
    EXPECT_EQ(mxLog->maLog, (Log{"transition starts@0", "paused@990", "resumed@5990",
                                 "transition ends@6000", "animations end@6000"}));
}

TEST_F(SlideShowEngine, SlidesAdvanceAutomaticallyUnlessManualIsForced)
{
    TestPage& rPage = *mxDoc->maPages[0];
    // "Change" 1 with "Duration" 3 makes the slide end by itself after 3 s, and Play sees it
    // through because the engine reports a wait for it.
    rPage.maProps[u"Change"] = Any(sal_Int32(1));
    rPage.maProps[u"Duration"] = Any(sal_Int32(3));
    mxShow->showSlide(Page(0), {}, {});
    Play(10000);
    EXPECT_EQ(mxLog->maLog, (Log{"animations end@0", "slide ends@3000"}));

    beans::PropertyValue aManual;
    aManual.Name = u"ForceManualAdvance";
    aManual.Value <<= true;
    ASSERT_TRUE(mxShow->applyProperty(aManual));
    mxLog->maLog.clear();
    mxShow->showSlide(Page(0), {}, {});
    Play(10000);
    // The clock stood at 3000 when the slide was shown again. The page still carries its automatic
    // duration, but no "slide ends" may follow.
    EXPECT_EQ(mxLog->maLog, (Log{"animations end@3000"}));
}

TEST_F(SlideShowEngine, RehearsalStoresEachSlidesTimeOnThePage)
{
    beans::PropertyValue aRehearse;
    aRehearse.Name = u"RehearseTimings";
    aRehearse.Value <<= true;
    ASSERT_TRUE(mxShow->applyProperty(aRehearse));
    mxShow->showSlide(Page(0), {}, {});
    // Part of the slide's time, as opposed to the minute below: 3400 ms is stored as 3 seconds,
    // and the second slide's 1600 ms as 2, so times are rounded to the nearest second.
    Application::AdvanceTime(3400);
    mxShow->setPaused(true);
    Application::AdvanceTime(60000); // a pause is not the slide's time
    mxShow->setPaused(false);
    mxShow->showSlide(Page(1), {}, {});
    Application::AdvanceTime(1600);
    // With no effect on the slide, this click ends it, and the end is what stores its time. Slide
    // 1's was stored when slide 2 replaced it.
    ASSERT_TRUE(mxShow->advanceEffect());
    const auto duration = [this](int n)
    {
        sal_Int32 nSeconds = -1;
        // If the engine stored nothing, the extraction fails and -1 is returned, which no expected
        // value equals.
        mxDoc->maPages[size_t(n)]->maProps[u"Duration"] >>= nSeconds;
        return nSeconds;
    };
    EXPECT_EQ(duration(0), 3);
    EXPECT_EQ(duration(1), 2);
}

TEST_F(SlideShowEngine, BrokenTreesAreRefusedAndThePreviousSlideStays)
{
    // Gives the checks below a picture to hold on to: red at the corner means slide 1.
    mxShow->showSlide(Page(0), {}, {});
    const rtl::Reference<OddNode> xCycle = new OddNode(animations::AnimationNodeType::PAR);
    const rtl::Reference<OddNode> xInner = new OddNode(animations::AnimationNodeType::SEQ);
    // Each node is the other's child. A walk that does not remember the nodes it is inside would
    // never come to an end.
    xCycle->maChildren = {xInner.get()};
    xInner->maChildren = {xCycle.get()};
    const NodeRef xUnknown(new OddNode(77));
    const NodeRef xGone = Node(u"AnimateSet", "gone");
    // The shape is made for this call alone and added to no page.
    orv::Reference<animations::XAnimate>(xGone, orv::QUERY_THROW)
        ->setTarget(Any(orv::Reference<drawing::XShape>(new TestShape)));
    // Puts the bad target below the root, so that the whole tree has to be examined and not just
    // its first node.
    const NodeRef xWrapped = Node(u"ParallelTimeContainer", "wrapped");
    Append(xWrapped, xGone);
    const struct
    {
        const char* pName;
        NodeRef xRoot;
        const char* pWhy;
    } aCases[] = {
        {"a cycle", xCycle.get(), "cycle"},
        {"an unknown kind", xUnknown, "unknown kind 77"},
        {"an effect on a shape not on the page", xWrapped, "not on the page"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        try
        {
            mxShow->showSlide(Page(1), c.xRoot, {});
            // Reached only when the broken tree was taken. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "accepted";
        }
        catch (const lang::IllegalArgumentException& e)
        {
            EXPECT_NE(std::string(e.Message.toUtf8().view()).find(c.pWhy), std::string::npos)
                << e.Message.toUtf8().view();
        }
        // The picture is checked after a tick, so a change that a refused slide had merely
        // scheduled would show up too.
        AtMs(100);
        EXPECT_EQ(mxView->m_xCanvas->At(0, 0), 0xFF0000u) << "slide 1 still shows";
    }
    // The two nodes own each other; without this their reference counts would never reach zero.
    xInner->maChildren.clear(); // let the cycle go
    // A refusal must not harm the engine: the same page with no tree is accepted and shown.
    mxShow->showSlide(Page(1), {}, {});
    EXPECT_EQ(mxView->m_xCanvas->At(0, 0), 0x00FF00u);
}

TEST_F(SlideShowEngine, DisposingTellsTheListenersAndRefusesFurtherSlides)
{
    mxShow->showSlide(Page(0), {}, {});
    mxLog->maLog.clear();
    // Establishes that the engine did register with the view, so that the empty lists after
    // disposing mean something.
    ASSERT_EQ(mxView->m_aMouse.size(), 1u);
    ASSERT_EQ(mxView->m_aMotion.size(), 1u);
    orv::Reference<lang::XComponent>(mxShow, orv::QUERY_THROW)->dispose();
    // Disposing while a slide is up reports "disposing" alone, with no "slide ends" before it.
    EXPECT_EQ(mxLog->maLog, (Log{"disposing@0"}));
    // The view keeps none of the engine's mouse listeners, which hold the view in turn.
    EXPECT_TRUE(mxView->m_aMouse.empty());
    EXPECT_TRUE(mxView->m_aMotion.empty());
    double fWait = 0;
    // A disposed engine answers the polling calls with false, so a timer still running ends
    // quietly, while asking for a slide is an error. TearDown disposes it once more, which has to
    // be harmless.
    EXPECT_FALSE(mxShow->tick(fWait));
    EXPECT_FALSE(mxShow->advanceEffect());
    EXPECT_THROW(mxShow->showSlide(Page(0), {}, {}), lang::DisposedException);
}
} // namespace

TEST_F(SlideShowEngine, ThePenDrawsWhileTheButtonIsHeldAndItsLinesLastUntilTheNextSlide)
{
    mxShow->showSlide(Page(0), {}, {});
    const quortest::FrameCanvas& rCanvas = *mxView->m_xCanvas;
    // Draws along row y of the slide from x = 20 to 160, then ticks so that a frame can show the
    // result.
    const auto stroke = [&](sal_Int32 y)
    {
        // window pixels: the slide area starts at (10, 5)
        mxView->Press(30, 5 + y);
        mxView->Drag(110, 5 + y);
        mxView->Drag(170, 5 + y);
        mxView->Release(170, 5 + y);
        AtMs(10);
    };
    stroke(20);
    EXPECT_EQ(rCanvas.At(60, 20), 0xFF0000u) << "without a pen colour nothing is drawn";

    beans::PropertyValue aPen;
    aPen.Name = u"UserPaintColor";
    aPen.Value <<= sal_Int32(0x0000FF);
    ASSERT_TRUE(mxShow->applyProperty(aPen));
    // Slide pixel (20, 20); the move takes the line to (100, 20), so the probe at x = 60 is in its
    // middle.
    mxView->Press(30, 25);
    mxView->Drag(110, 25);
    AtMs(10);
    EXPECT_EQ(rCanvas.At(60, 20), 0x0000FFu) << "drawn while the button is held";
    // The second segment runs from (100, 20) to (160, 60) on the slide. Its midpoint (130, 40) is
    // one of the probes below.
    mxView->Drag(170, 65);
    mxView->Release(170, 65);
    mxView->Drag(190, 95); // the button is up: no line
    AtMs(10);
    struct Probe
    {
        sal_Int32 x, y;
        sal_uInt32 nColor;
        const char* pWhat;
    };
    // The line is three pixels wide and centred on row 20: it covers rows 19 to 21, so 21 is
    // coloured and 22 is not. The last probe lies where the move after the release, window (190,
    // 95), would have ended.
    const Probe aProbes[] = {
        {20, 20, 0x0000FF, "where the press was"},
        {60, 21, 0x0000FF, "within the line's three pixels"},
        {60, 22, 0xFF0000, "beside the line"},
        {130, 40, 0x0000FF, "on the second, slanted segment"},
        {160, 60, 0x0000FF, "where the release was"},
        {170, 70, 0xFFFFFF, "past the release"},
        {180, 90, 0xFFFFFF, "a move without the button"},
    };
    for (const Probe& p : aProbes)
        EXPECT_EQ(rCanvas.At(p.x, p.y), p.nColor) << p.pWhat;

    aPen.Value.clear(); // the pen goes down; its lines stay
    ASSERT_TRUE(mxShow->applyProperty(aPen));
    // The same stroke on another row. It must leave no mark, while the line on row 20 is still
    // there.
    stroke(80);
    EXPECT_EQ(rCanvas.At(60, 20), 0x0000FFu);
    EXPECT_EQ(rCanvas.At(60, 80), 0xFF0000u);

    // A value of the wrong type is refused by returning false, not by an exception.
    aPen.Value <<= OUString(u"blue");
    EXPECT_FALSE(mxShow->applyProperty(aPen)) << "a colour is a number";
    // Green at a spot that was blue a moment ago: the lines belong to the slide on which they were
    // drawn.
    mxShow->showSlide(Page(1), {}, {});
    EXPECT_EQ(rCanvas.At(60, 20), 0x00FF00u) << "the next slide starts clean";
}

// A release of the left button over a watched shape reaches that shape's listeners: the topmost
// shape under the pointer (the one watched last), each of its listeners even when one fails.
TEST_F(SlideShowEngine, AClickOnAWatchedShapeReachesItsListeners)
{
    // page units 1/100 mm; the slide's 20000 × 10000 are 200 × 100 pixels at (10, 5)
    const orv::Reference<drawing::XShape> xLower(new TestShape({2000, 2000}, {6000, 4000}));
    // In window pixels the lower shape covers 30 to 90 across and 25 to 65 down, the upper one 60
    // to 120 and 35 to 75. They overlap from (60, 35) to (90, 65), which is where (75, 45) lies.
    // Neither is added to the page; being watched is enough.
    const orv::Reference<drawing::XShape> xUpper(new TestShape({5000, 3000}, {6000, 4000}));
    Log aClicks;
    const orv::Reference<presentation::XShapeEventListener> xLowerLog(
        new ClickLog(aClicks, "lower"));
    const orv::Reference<presentation::XShapeEventListener> xFailing(
        new ClickLog(aClicks, "failing", true));
    const orv::Reference<presentation::XShapeEventListener> xUpperLog(
        new ClickLog(aClicks, "upper"));
    mxShow->showSlide(Page(0), {}, {});
    mxLog->maLog.clear();
    mxShow->attachShapeListener(xLowerLog, xLower);
    // The failing listener is attached first on purpose: the one after it must still be called.
    mxShow->attachShapeListener(xFailing, xUpper);
    mxShow->attachShapeListener(xUpperLog, xUpper);

    struct Case
    {
        sal_Int32 x, y;
        const char* pHeard;
    };
    // The right and bottom edges are exclusive: 11000 units is window pixel 120, so 119 is still
    // inside and 120 is outside.
    const Case aCases[] = {
        {35, 30, "lower@35,30"},                  // the lower shape alone
        {75, 45, "failing@75,45 upper@75,45"},    // both: the upper one takes it
        {119, 74, "failing@119,74 upper@119,74"}, // the upper one's last pixel
        {120, 75, ""},                            // past it
        {5, 3, ""},                               // beside the slide
    };
    for (const Case& r : aCases)
    {
        aClicks.clear();
        mxView->Press(r.x, r.y);
        // The listeners are called on the release, so nothing may have arrived yet.
        EXPECT_TRUE(aClicks.empty()) << "a press is no click";
        mxView->Release(r.x, r.y);
        std::string aHeard;
        for (const std::string& a : aClicks)
            aHeard += (aHeard.empty() ? "" : " ") + a;
        EXPECT_EQ(r.pHeard, aHeard) << r.x << "," << r.y;
    }

    // a listener no longer attached hears nothing; with the pen the button draws
    aClicks.clear();
    mxShow->detachShapeListener(xLowerLog, xLower);
    // The same spot that gave "lower@35,30" above. A release alone is enough here, as it is the
    // event that would be reported.
    mxView->Release(35, 30);
    beans::PropertyValue aPen;
    aPen.Name = u"UserPaintColor";
    aPen.Value <<= sal_Int32(0x0000FF);
    ASSERT_TRUE(mxShow->applyProperty(aPen));
    mxView->Press(75, 45);
    mxView->Release(75, 45);
    EXPECT_TRUE(aClicks.empty());
    // Covers all the clicks since the log was cleared, those that hit no shape included.
    EXPECT_TRUE(mxLog->maLog.empty()) << "a click on a shape moves the show on by no effect";
}

// A click on a URL field the page rendering drew is the field's link: the listeners hear its
// URL and no shape under it hears the click.
TEST_F(SlideShowEngine, AClickOnALinkFieldReportsItsURLAndNoShapeClick)
{
    // page units 1/100 mm; the slide's 20000 × 10000 are 200 × 100 pixels at (10, 5)
    mxDoc->maPages[0]->maLinks = {
        {Rectangle(Point(2000, 2000), Size(4000, 1000)), u"https://example.org/one"},
        {Rectangle(Point(2000, 6000), Size(4000, 1000)), u"#Slide 2"}};
    // Covers window pixels 20 to 100 across and 15 to 95 down, so it lies under both link fields
    // and would hear every click that they do not take.
    const orv::Reference<drawing::XShape> xUnder(new TestShape({1000, 1000}, {8000, 8000}));
    Log aClicks;
    const orv::Reference<presentation::XShapeEventListener> xShapeLog(
        new ClickLog(aClicks, "shape"));
    mxShow->showSlide(Page(0), {}, {});
    // A tick without moving the clock, which keeps the link reports at "@0".
    AtMs(0);
    mxShow->attachShapeListener(xShapeLog, xUnder);
    mxLog->maLog.clear();

    struct Case
    {
        sal_Int32 x, y;
        const char* pReport;
        const char* pShape;
    };
    // The first field covers window pixels 30 to 70 across and 25 to 35 down, the second 65 to 75
    // down. Like shapes, fields exclude their right and bottom edges. In no case do link and shape
    // both hear the click.
    const Case aCases[] = {
        {31, 26, "link https://example.org/one@0", ""}, // inside the first field
        {69, 34, "link https://example.org/one@0", ""}, // its last pixel
        {71, 36, "", "shape@71,36"},                    // past it: the shape's
        {40, 66, "link #Slide 2@0", ""},                // the second field
        {5, 3, "", ""},                                 // beside the slide
    };
    for (const Case& r : aCases)
    {
        aClicks.clear();
        mxLog->maLog.clear();
        mxView->Press(r.x, r.y);
        mxView->Release(r.x, r.y);
        std::string aReports, aShapes;
        for (const std::string& a : mxLog->maLog)
            aReports += (aReports.empty() ? "" : " ") + a;
        for (const std::string& a : aClicks)
            aShapes += (aShapes.empty() ? "" : " ") + a;
        EXPECT_EQ(r.pReport, aReports) << r.x << "," << r.y;
        EXPECT_EQ(r.pShape, aShapes) << r.x << "," << r.y;
    }

    // the next slide has no links; the pen's button draws and clicks nothing
    mxShow->showSlide(Page(1), {}, {});
    AtMs(0);
    mxLog->maLog.clear();
    // The place of slide 1's first link. Links left over from the previous slide would be reported
    // here.
    mxView->Release(31, 26);
    EXPECT_TRUE(mxLog->maLog.empty());
    // Back on the slide with links, so that only the pen can be the reason why the click reports
    // none.
    mxShow->showSlide(Page(0), {}, {});
    AtMs(0);
    beans::PropertyValue aPen;
    aPen.Name = u"UserPaintColor";
    aPen.Value <<= sal_Int32(0x0000FF);
    ASSERT_TRUE(mxShow->applyProperty(aPen));
    mxLog->maLog.clear();
    mxView->Press(31, 26);
    mxView->Release(31, 26);
    // Other reports are allowed; rfind with position 0 asks only whether an entry starts with
    // "link".
    for (const std::string& a : mxLog->maLog)
        EXPECT_EQ(a.rfind("link", 0), std::string::npos) << a;
}

// A click on the shape an interactive sequence names starts its click groups one by one; the
// main sequence waits for its own click, and the slide's end does not wait for the shape.
TEST_F(SlideShowEngine, AClickOnATriggerShapeStartsItsSequence)
{
    TestPage& rPage = *mxDoc->maPages[0];
    // Has no size, so no click can land on it; it serves as the effects' target only.
    const auto xTarget = Shape(rPage);
    const orv::Reference<drawing::XShape> xTrigger(new TestShape({2000, 2000}, {4000, 4000}));
    rPage.add(xTrigger);
    const auto [xRoot, xMain] = RootWithMainSequence();
    const NodeRef xMainClick = Node(u"ParallelTimeContainer", "main click");
    Append(xMain, xMainClick);
    Effect(xMainClick, "M", animations::EffectNodeType::ON_CLICK, 0.0, 1.0, xTarget);
    const NodeRef xInteractive = Node(u"SequenceTimeContainer", "interactive",
                                      animations::EffectNodeType::INTERACTIVE_SEQUENCE);
    // Sits next to the main sequence under the root, not inside it, so each advances by its own
    // clicks.
    Append(xRoot, xInteractive);
    for (const char* pName : {"I1", "I2"})
    {
        const NodeRef xClick = Node(u"ParallelTimeContainer", nullptr);
        // The begin is an event, a click on the trigger shape, instead of a time. Both groups name
        // the same shape, so it is the sequence that decides which of them a click starts.
        xClick->setBegin(
            Any(animations::Event(Any(xTrigger), animations::EventTrigger::ON_CLICK, Any(), 0)));
        Append(xInteractive, xClick);
        Effect(xClick, pName, animations::EffectNodeType::ON_CLICK, 0.0, 1.0, xTarget);
    }
    mxShow->showSlide(Page(0), xRoot, {});
    Play(5000);
    // Returns what has been logged since the last call and empties the log. Groups, sets, the root
    // and the main sequence are filtered out, leaving the effects, the interactive sequence and
    // the show's own reports.
    const auto effects = [this]
    {
        Log a;
        for (const std::string& s : mxLog->maLog)
            if (s.find(".set") == std::string::npos && s.find("click") == std::string::npos &&
                s.find("root") == std::string::npos && s.find("main@") == std::string::npos)
                a.push_back(s);
        mxLog->maLog.clear();
        return a;
    };
    // The interactive sequence ends as soon as it begins, without waiting for a click, and so
    // cannot hold up the end of the slide's animations.
    EXPECT_EQ(effects(), (Log{"begin interactive@0", "end interactive@0"}))
        << "nothing starts by itself";

    // window pixels of the trigger: 30 … 70 across, 25 … 65 down
    const auto click = [this](sal_Int32 x, sal_Int32 y)
    {
        mxView->Press(x, y);
        mxView->Release(x, y);
        Play(5000);
    };
    // Play stops the clock wherever the last effect ended, so the base is set anew before a click
    // for its effects to count from 0.
    mxLog->mnBase = Application::GetVirtualTime();
    click(40, 35);
    EXPECT_EQ(effects(), (Log{"begin I1@0", "end I1@1000"}));
    mxLog->mnBase = Application::GetVirtualTime();
    // Starts nothing and takes no time, so the base set above still fits the next click, whose
    // effect is expected at 0.
    click(100, 80); // beside it: nothing
    EXPECT_EQ(effects(), Log{});
    // Near the trigger's far corner, just inside its edge at (70, 65). The second click takes the
    // second group, not the first again.
    click(69, 64);
    EXPECT_EQ(effects(), (Log{"begin I2@0", "end I2@1000"}));
    mxLog->mnBase = Application::GetVirtualTime();
    click(40, 35); // played through: from the first again
    EXPECT_EQ(effects(), (Log{"begin I1@0", "end I1@1000"}));

    // the main sequence's click is the show's own
    mxLog->mnBase = Application::GetVirtualTime();
    // A click of the show goes to the main sequence, which was still waiting after all the clicks
    // on the shape.
    EXPECT_TRUE(mxShow->advanceEffect());
    Play(5000);
    // Kept in a variable because effects() empties the log, so a second call would return nothing.
    const Log aMain = effects();
    // Fatal, since front() of an empty vector is undefined. Only the first entry is compared; what
    // follows M's begin is left open.
    ASSERT_FALSE(aMain.empty());
    EXPECT_EQ(aMain.front(), "begin M@0");
}
