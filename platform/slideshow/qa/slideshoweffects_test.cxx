// What the show draws of its effects and transitions: frames at chosen moments of the virtual
// clock, probed at pixels. The slide (20000 × 10000, 1/100 mm) shows on a 200 × 100 pixel view,
// so one pixel is 100 units; a blue shape stands at pixels 50 … 89 × 25 … 74 on white.
#include <officefixture.hxx>

#include <awtbridge/device.hxx>
#include <guikit/font.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <guikit/svapp.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/EffectNodeType.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XAnimateMotion.hxx>
#include <com/tav/quor/animations/XAnimateTransform.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/animations/XTransitionFilter.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/XDevice.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/presentation/XSlideShow.hxx>
#include <com/tav/quor/presentation/XSlideShowListener.hxx>
#include <com/tav/quor/text/XTextRange.hxx>
#include <com/tav/quor/view/XRenderable.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <rtl/ref.hxx>

#include <showview.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace slideshoweffectstest
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
namespace view = com::tav::quor::view;
namespace TT = com::tav::quor::animations::TransitionType;
namespace TST = com::tav::quor::animations::TransitionSubType;
using rtl::OUString;
using NodeRef = orv::Reference<animations::XAnimationNode>;
using orv::Any;

// Twice as wide as high, like the view, so the page fills all 200 × 100 pixels and pixel positions
// follow from page positions by dividing by 100.
constexpr sal_Int32 PAGE_W = 20000;
constexpr sal_Int32 PAGE_H = 10000;
constexpr sal_uInt32 WHITE = 0xFFFFFF;
constexpr sal_uInt32 BLUE = 0x0000FF;

// A rectangle in one colour, with paragraphs of text drawn in black when it has any.
struct ColorShape
    : cppo::WeakImplHelper<drawing::XShape, beans::XPropertySet, container::XEnumerationAccess>
{
    // Without paragraphs the shape is a plain rectangle and hasElements() is false; with them it
    // also offers its text by enumeration.
    ColorShape(awt::Point aPos, awt::Size aSize, sal_uInt32 nColor,
               std::vector<OUString> aParagraphs = {})
        : maPos(aPos), maSize(aSize), mnColor(nColor), maParagraphs(std::move(aParagraphs))
    {
    }
    OUString getShapeType() override { return u"com.tav.quor.drawing.RectangleShape"; }
    awt::Point getPosition() override { return maPos; }
    // Setters ignore what they are given, so a shape's own position and size stay fixed. Movement
    // seen at a probe therefore comes from what the show draws and not from a changed shape.
    void setPosition(const awt::Point&) override {}
    awt::Size getSize() override { return maSize; }
    void setSize(const awt::Size&) override {}
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString&, const Any&) override {}
    // Answers the two colours that Paint() uses, the rectangle's fill and black for the text. Any
    // other name throws, so the show has to manage without further properties.
    Any getPropertyValue(const OUString& rName) override
    {
        if (rName == u"FillColor")
            return Any(sal_Int32(mnColor));
        if (rName == u"CharColor")
            return Any(sal_Int32(0));
        throw beans::UnknownPropertyException(rName, {});
    }
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    orv::Type getElementType() override { return orv::typeOf<com::tav::quor::text::XTextRange>(); }
    bool hasElements() override { return !maParagraphs.empty(); }
    // Hands out the paragraphs in order as text ranges. The enumeration works on its own copy of
    // the strings, and asking beyond the end throws from at().
    orv::Reference<container::XEnumeration> createEnumeration() override
    {
        struct Range : cppo::WeakImplHelper<com::tav::quor::text::XTextRange>
        {
            explicit Range(OUString a) : maText(std::move(a)) {}
            OUString getString() override { return maText; }
            OUString maText;
        };
        struct Enum : cppo::WeakImplHelper<container::XEnumeration>
        {
            std::vector<OUString> a;
            size_t n = 0;
            bool hasMoreElements() override { return n < a.size(); }
            Any nextElement() override
            {
                return Any(orv::Reference<com::tav::quor::text::XTextRange>(new Range(a.at(n++))));
            }
        };
        rtl::Reference<Enum> x = new Enum;
        x->a = maParagraphs;
        return x.get();
    }
    // each paragraph on a line of its own, 2000 high, its letters 1000 apart (a pixel is 100)
    void Paint(OutputDevice& rOut) const
    {
        // No outline, so the pixels at the rectangle's edge have the fill colour as well.
        rOut.SetLineColor();
        rOut.SetFillColor(Color(mnColor));
        rOut.DrawRect(Rectangle(Point(maPos.X, maPos.Y), Size(maSize.Width, maSize.Height)));
        Font aFont(u"DejaVu Sans", Size(0, 1000));
        rOut.SetFont(aFont);
        rOut.SetTextColor(Color(COL_BLACK));
        for (size_t i = 0; i < maParagraphs.size(); ++i)
        {
            // The advances are counted from the start of the line: four letters give 1000, 2000,
            // 3000, 4000. With the 200 offset below, the letters of a shape at 5000 begin at
            // pixels 52, 62, 72 and 82 whatever the font's widths are, which lets the tests bound
            // single letters.
            std::vector<sal_Int32> aDX;
            for (sal_Int32 k = 1; k <= maParagraphs[i].getLength(); ++k)
                aDX.push_back(k * 1000);
            // For a shape at 2500 the lines are placed at 4000 and 6000, pixel rows 40 and 60.
            rOut.DrawTextArray(Point(maPos.X + 200, maPos.Y + 1500 + sal_Int32(i) * 2000),
                               maParagraphs[i], aDX.data());
        }
    }
    awt::Point maPos;
    awt::Size maSize;
    sal_uInt32 mnColor;
    std::vector<OUString> maParagraphs;
};

// A shape whose object has gone: every call fails.
struct GoneShape : cppo::WeakImplHelper<drawing::XShape>
{
    OUString getShapeType() override { throw lang::DisposedException(); }
    awt::Point getPosition() override { throw lang::DisposedException(); }
    void setPosition(const awt::Point&) override { throw lang::DisposedException(); }
    awt::Size getSize() override { throw lang::DisposedException(); }
    void setSize(const awt::Size&) override { throw lang::DisposedException(); }
};

// A slide with a left and a right half in colours of their own, a list of shapes and a property
// map. The tests write the transition properties straight into the map.
struct Page : cppo::SilentProperties<cppo::WeakImplHelper<drawing::XDrawPage, beans::XPropertySet>>
{
    // nNumber counts from 1 while Document::maPages counts from 0, so page 1 is maPages[0].
    Page(sal_Int16 nNumber, sal_uInt32 nLeft, sal_uInt32 nRight) : mnLeft(nLeft), mnRight(nRight)
    {
        maProps[u"Number"] = Any(nNumber);
        maProps[u"Width"] = Any(PAGE_W);
        maProps[u"Height"] = Any(PAGE_H);
    }
    void add(const orv::Reference<drawing::XShape>& x) override { maShapes.push_back(x); }
    void remove(const orv::Reference<drawing::XShape>&) override {}
    sal_Int32 getCount() override { return sal_Int32(maShapes.size()); }
    Any getByIndex(sal_Int32 n) override { return Any(maShapes.at(size_t(n))); }
    orv::Type getElementType() override { return orv::typeOf<drawing::XShape>(); }
    bool hasElements() override { return !maShapes.empty(); }
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString& rName, const Any& rValue) override
    {
        maProps[rName] = rValue;
    }
    Any getPropertyValue(const OUString& rName) override
    {
        // A property that was not set throws instead of giving an empty value. Page 1 in the
        // transition tests thus has no transition at all.
        const auto it = maProps.find(rName);
        if (it == maProps.end())
            throw beans::UnknownPropertyException(rName, {});
        return it->second;
    }
    // Painted in this order, so a later shape covers an earlier one.
    std::vector<orv::Reference<drawing::XShape>> maShapes;
    std::map<OUString, Any> maProps;
    sal_uInt32 mnLeft, mnRight;
};

// The page rendering: a slide paints its halves and its shapes, or the selected shapes alone;
// the shapes named "HiddenShapes" are left out of a slide.
struct Document : cppo::WeakImplHelper<view::XRenderable>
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
    // Null for a shape of another class, GoneShape among them. Callers that paint test for it, so
    // such a shape is passed over without any call to it.
    static ColorShape* colorShape(const orv::Reference<drawing::XShape>& x)
    {
        return dynamic_cast<ColorShape*>(x.get());
    }
    // nRenderer is the index into maPages. The options are gone through first, as they bring the
    // device to paint on; without a device or with an index outside the pages nothing is painted.
    void renderToDevice(sal_Int32 nRenderer, const Any& rSelection,
                        const orv::Sequence<beans::PropertyValue>& rOptions) override
    {
        orv::Reference<awt::XDevice> xDevice;
        std::set<ColorShape*> aHidden;
        for (const auto& r : rOptions)
            if (r.Name == u"RenderDevice")
                r.Value >>= xDevice;
            else if (orv::Sequence<orv::Reference<drawing::XShape>> a;
                     r.Name == u"HiddenShapes" && (r.Value >>= a))
                for (const auto& x : a)
                    aHidden.insert(colorShape(x));
        OutputDevice* pOut = ZAVXDevice::GetOutputDevice(xDevice);
        if (!pOut || nRenderer < 0 || nRenderer >= sal_Int32(maPages.size()))
            return;
        // From here positions are in 1/100 mm, the unit of the shapes and of PAGE_W and PAGE_H.
        pOut->SetMapMode(MapMode(MAP_100TH_MM));
        // A selection of shapes is painted without the slide's background, so the result holds
        // nothing but those shapes. HiddenShapes plays no part in this branch.
        if (orv::Reference<drawing::XShapes> xShapes{rSelection, orv::QUERY}; xShapes.is())
        {
            for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
                if (ColorShape* p = colorShape(
                        orv::Reference<drawing::XShape>(xShapes->getByIndex(i), orv::QUERY)))
                    p->Paint(*pOut);
            return;
        }
        const Page& rPage = *maPages[size_t(nRenderer)];
        pOut->SetLineColor();
        pOut->SetFillColor(Color(rPage.mnLeft));
        pOut->DrawRect(Rectangle(Point(0, 0), Size(PAGE_W / 2, PAGE_H)));
        pOut->SetFillColor(Color(rPage.mnRight));
        pOut->DrawRect(Rectangle(Point(PAGE_W / 2, 0), Size(PAGE_W / 2, PAGE_H)));
        // The halves are painted first and shapes over them. A hidden shape leaves the background
        // visible where it stands.
        for (const auto& x : rPage.maShapes)
            if (ColorShape* p = colorShape(x); p && !aHidden.count(p))
                p->Paint(*pOut);
    }
    std::vector<rtl::Reference<Page>> maPages;
};

// Notes the virtual time at which labelled nodes begin. Tree() puts the label on the effect's
// container alone, so the containers around it and the animations inside it add no entry.
struct BeginLog : cppo::WeakImplHelper<presentation::XSlideShowListener>
{
    void beginEvent(const NodeRef& x) override
    {
        for (const auto& r : x->getUserData())
            if (r.Name == u"test-label")
                maBegins.push_back(Application::GetVirtualTime());
    }
    void endEvent(const NodeRef&) override {}
    void repeat(const NodeRef&, sal_Int32) override {}
    void paused() override {}
    void resumed() override {}
    void slideTransitionStarted() override {}
    void slideTransitionEnded() override {}
    void slideAnimationsEnded() override {}
    void slideEnded() override {}
    void hyperLinkClicked(const OUString&) override {}
    void disposing(const lang::EventObject&) override {}
    std::vector<sal_uInt64> maBegins;
};

// Channels within a tolerance: a mix is rounded once or twice.
::testing::AssertionResult Near(sal_uInt32 nGot, sal_uInt32 nWanted, int nTolerance = 3)
{
    for (int nShift = 0; nShift <= 16; nShift += 8)
        if (std::abs(int((nGot >> nShift) & 0xFF) - int((nWanted >> nShift) & 0xFF)) > nTolerance)
        {
            char a[64];
            std::snprintf(a, sizeof a, "got %06x, wanted %06x", unsigned(nGot), unsigned(nWanted));
            return ::testing::AssertionFailure() << a;
        }
    return ::testing::AssertionSuccess();
}

// Runs the real show engine against a document, a view and a listener made here. A test puts
// shapes on a page, builds an animation tree, calls showSlide(), moves the virtual clock with
// AtMs() and reads pixels from the view's canvas. Nothing waits in real time.
class ShowEffects : public officetest::OfficeFixture
{
public:
    void SetUp() override
    {
        Application::ImplResetForTest();
        // A fatal failure inside StartOffice() would only leave that function; the macro makes it
        // end SetUp() too.
        ASSERT_NO_FATAL_FAILURE(
            StartOffice({OUString(u"libslideshow.so"), OUString(u"libanimcore.so")}));
        // The query gives a null reference when the service cannot be created, which the assertion
        // below turns into a readable failure.
        mxShow.set(ServiceFactory()->createInstance(u"com.tav.quor.presentation.SlideShow"),
                   orv::QUERY);
        ASSERT_TRUE(mxShow.is()) << "the engine is not registered";
        // Both slides start out white, so the blue shape stands out at every probe. Tests replace
        // entries of this vector when they need a fresh page or other colours.
        mxDoc->maPages = {new Page(1, WHITE, WHITE), new Page(2, WHITE, WHITE)};
        beans::PropertyValue aDoc;
        aDoc.Name = u"Document";
        aDoc.Value <<=
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(mxDoc.get()));
        ASSERT_TRUE(mxShow->applyProperty(aDoc));
        mxShow->attachShowListener(mxLog.get());
        ASSERT_TRUE(mxShow->attachView(mxView.get()));
    }
    // Runs even when SetUp() stopped half way, so mxShow may still be null here; the query then
    // gives null and dispose() is not called. The show is disposed of and released before the
    // office under it is taken down.
    void TearDown() override
    {
        if (orv::Reference<lang::XComponent> x{mxShow, orv::QUERY}; x.is())
            x->dispose();
        mxShow.clear();
        OfficeFixture::TearDown();
    }
    // Throws when the service is missing, so a test does not go on with a null node.
    NodeRef Node(const char16_t* pService)
    {
        return NodeRef(
            ServiceFactory()->createInstance(OUString(u"com.tav.quor.animations.") + pService),
            orv::QUERY_THROW);
    }
    static void Append(const NodeRef& xParent, const NodeRef& xChild)
    {
        orv::Reference<animations::XTimeContainer>(xParent, orv::QUERY_THROW)->appendChild(xChild);
    }
    // The same node seen through another interface, not a copy: what is set on the result takes
    // effect in the tree. The tests use it for Animate, AnimateSet and AnimateColor nodes alike.
    static orv::Reference<animations::XAnimate> Animate(const NodeRef& x)
    {
        return orv::Reference<animations::XAnimate>(x, orv::QUERY_THROW);
    }
    // A slide's tree with one effect, fBegin seconds after the slide starts; the effect's
    // children are made by the test.
    NodeRef Tree(double fBegin, const std::function<void(const NodeRef& xEffect)>& rFill)
    {
        // The nesting is root, main sequence, click, timing, effect. The containers are created
        // from the outside in and joined from the inside out, once rFill has added the animations.
        const NodeRef xRoot = Node(u"ParallelTimeContainer");
        const NodeRef xMain = Node(u"SequenceTimeContainer");
        const NodeRef xClick = Node(u"ParallelTimeContainer");
        const NodeRef xTiming = Node(u"ParallelTimeContainer");
        // The delay stands on the container around the effect, so the effect's children count
        // their own begin times from the effect's start.
        xTiming->setBegin(Any(fBegin));
        const NodeRef xEffect = Node(u"ParallelTimeContainer");
        // The node type says that the effect follows on without a click, which is why moving the
        // clock is enough in these tests. BeginLog looks for the label.
        xEffect->setUserData(
            {beans::NamedValue(u"node-type", Any(animations::EffectNodeType::AFTER_PREVIOUS)),
             beans::NamedValue(u"test-label", Any(OUString(u"effect")))});
        // Called before Tree() returns, so the lambdas may safely capture a test's locals by
        // reference.
        rFill(xEffect);
        Append(xTiming, xEffect);
        Append(xClick, xTiming);
        Append(xMain, xClick);
        Append(xRoot, xMain);
        return xRoot;
    }
    // Adds one animation to xParent and returns it for the settings that depend on its kind. These
    // must be made before showSlide() gets the tree. fDuration is in seconds.
    NodeRef Child(const NodeRef& xParent, const char16_t* pService, const Any& rTarget,
                  const char16_t* pAttribute, double fDuration)
    {
        const NodeRef x = Node(pService);
        x->setDuration(Any(fDuration));
        // Holding keeps the last value once the time is up, so the tests can probe the end state
        // at any later moment. A test that wants the shape to go back sets another fill on the
        // returned node.
        x->setFill(3); // hold
        const auto xAnimate = Animate(x);
        xAnimate->setTarget(rTarget);
        // Null for animations that need no attribute, such as filters and motion paths.
        if (pAttribute)
            xAnimate->setAttributeName(OUString(pAttribute));
        Append(xParent, x);
        return x;
    }
    // The shape covers 5000 to 9000 by 2500 to 7500, so its centre is pixel (70, 50), the point
    // most tests probe. It goes on the page that is first at the time of the call, so a page has
    // to be replaced before its shape is added.
    orv::Reference<drawing::XShape> AddShape(std::vector<OUString> aParagraphs = {},
                                             sal_uInt32 nColor = BLUE)
    {
        orv::Reference<drawing::XShape> x(new ColorShape(
            awt::Point(5000, 2500), awt::Size(4000, 5000), nColor, std::move(aParagraphs)));
        mxDoc->maPages[0]->add(x);
        return x;
    }
    // Moves the clock on by nMs, counted from where it stands and not from the slide's start, and
    // then lets the show draw one frame. Calls add up: 500, 500 and 500 end at 1500.
    void AtMs(sal_uInt32 nMs)
    {
        Application::AdvanceTime(nMs);
        double fWait = 0.0;
        mxShow->tick(fWait);
    }
    sal_uInt32 At(sal_Int32 x, sal_Int32 y) const { return mxView->m_xCanvas->At(x, y); }
    // The dark pixels (black text over white or yellow) in a rectangle of the frame.
    int Dark(sal_Int32 x0, sal_Int32 y0, sal_Int32 x1, sal_Int32 y1) const
    {
        // Looks at red alone: white and yellow have 0xFF there and black has 0. A blue shape would
        // count as dark as well, so the text tests use yellow ones. The right and lower bounds are
        // excluded.
        int n = 0;
        for (sal_Int32 y = y0; y < y1; ++y)
            for (sal_Int32 x = x0; x < x1; ++x)
                n += (At(x, y) >> 16) < 0x80;
        return n;
    }

    orv::Reference<presentation::XSlideShow> mxShow;
    rtl::Reference<Document> mxDoc = new Document;
    rtl::Reference<quortest::SlideView> mxView = new quortest::SlideView(200, 100);
    // Attached in SetUp(), so it hears of every slide a test shows.
    rtl::Reference<BeginLog> mxLog = new BeginLog;
};

// The colours a pixel should have half way through the effect and from its end on.
struct Probe
{
    sal_Int32 x, y;
    sal_uInt32 nMid, nEnd;
};

// Sets the visibility for a millisecond and holds it. With true this makes an entrance, for which
// the shape is hidden until the effect begins; with false the shape shows until then.
void Visible(ShowEffects& r, const NodeRef& xEffect, const Any& rShape, bool bVisible,
             double fDuration = 0.001)
{
    r.Animate(r.Child(xEffect, u"AnimateSet", rShape, u"Visibility", fDuration))
        ->setTo(Any(OUString(bVisible ? u"visible" : u"hidden")));
}

// Goes through one effect of each family on a slide of its own. The effect begins after 1 s, and
// the frames probed are at 1.5 s, 2 s and 3 s: half way, at the end, and a second later, when the
// last value must still hold.
TEST_F(ShowEffects, EachFamilyAtItsMidpointAndEnd)
{
    using Build = std::function<void(ShowEffects&, const NodeRef&, const Any&)>;
    struct Case
    {
        const char* pName;
        Build aBuild;
        std::vector<Probe> aProbes;
    };
    const Case aCases[] = {
        {"appear: hidden until its effect begins",
         [](auto& r, const NodeRef& x, const Any& s) { Visible(r, x, s, true); },
         {{70, 50, BLUE, BLUE}}},
        {"disappear: shown until its effect, then hidden",
         [](auto& r, const NodeRef& x, const Any& s) { Visible(r, x, s, false); },
         {{70, 50, WHITE, WHITE}}},
        {"fade in: half way, half blue",
         [](auto& r, const NodeRef& x, const Any& s)
         {
             // The shape has to be made visible first; the opacity alone decides how much of it is
             // seen. At 0.5, blue over white gives 0x80 in red and green and leaves blue at 0xFF.
             Visible(r, x, s, true);
             const auto a = r.Animate(r.Child(x, u"Animate", s, u"Opacity", 1.0));
             a->setFrom(Any(0.0));
             a->setTo(Any(1.0));
         },
         {{70, 50, 0x8080FF, BLUE}}},
        {"fly in from the left: the shape's centre from off the slide to its place",
         [](auto& r, const NodeRef& x, const Any& s)
         {
             // X is the shape's centre as a part of the slide's width. The shape is 0.2 wide and
             // stands at 0.35, so it goes from -0.1 to 0.35; half way is 0.125, pixel 25, where
             // the first probe finds it.
             Visible(r, x, s, true);
             r.Animate(r.Child(x, u"Animate", s, u"X", 1.0))
                 ->setValues({Any(OUString(u"0-width/2")), Any(OUString(u"x"))});
         },
         {{25, 50, BLUE, WHITE}, {70, 50, WHITE, BLUE}}},
        {"fly out to the right, then hidden",
         [](auto& r, const NodeRef& x, const Any& s)
         {
             // From 0.35 to 1.1, so half way the centre is at 0.725, pixel 145.
             r.Animate(r.Child(x, u"Animate", s, u"X", 1.0))
                 ->setValues({Any(OUString(u"x")), Any(OUString(u"1+width/2"))});
             const NodeRef xHide = r.Child(x, u"AnimateSet", s, u"Visibility", 0.001);
             r.Animate(xHide)->setTo(Any(OUString(u"hidden")));
             // Hiding starts 1 s into the effect, just when the movement is over. Without this
             // begin the shape would vanish at the start of its flight.
             xHide->setBegin(Any(1.0));
         },
         {{145, 50, BLUE, WHITE}, {55, 50, WHITE, WHITE}}},
        {"wipe from the left: the left half of the shape half way",
         [](auto& r, const NodeRef& x, const Any& s)
         {
             // Half way the wipe has uncovered pixels 50 to 69, so the probe at 55 is blue and the
             // one at 85 still white.
             Visible(r, x, s, true);
             const auto f = orv::Reference<animations::XTransitionFilter>(
                 r.Child(x, u"TransitionFilter", s, nullptr, 1.0), orv::QUERY_THROW);
             f->setTransition(TT::BAR_WIPE);
             f->setSubtype(TST::LEFT_TO_RIGHT);
             f->setMode(true);
         },
         {{55, 50, BLUE, BLUE}, {85, 50, WHITE, BLUE}}},
        {"wipe out: the right half is left half way",
         [](auto& r, const NodeRef& x, const Any& s)
         {
             const auto f = orv::Reference<animations::XTransitionFilter>(
                 r.Child(x, u"TransitionFilter", s, nullptr, 1.0), orv::QUERY_THROW);
             f->setTransition(TT::BAR_WIPE);
             f->setSubtype(TST::LEFT_TO_RIGHT);
             // False turns the filter into an exit: the same wipe now takes the shape away from
             // the left, and the probes show the opposite of the case above.
             f->setMode(false);
         },
         {{55, 50, WHITE, WHITE}, {85, 50, BLUE, WHITE}}},
        {"grow to twice the size round the centre",
         [](auto& r, const NodeRef& x, const Any& s)
         {
             const auto t = orv::Reference<animations::XAnimateTransform>(
                 r.Child(x, u"AnimateTransform", s, u"Transform", 1.0), orv::QUERY_THROW);
             t->setTransformType(1); // scale
             // Half way the scale is 1.5 and the shape 60 pixels wide, from 40 to 99: 45 is inside
             // and 35 outside. At 2 it reaches from 30 to 109 and over the full height, which the
             // probe at (70, 10) shows.
             t->setTo(Any(OUString(u"2,2")));
         },
         {{45, 50, BLUE, BLUE}, {35, 50, WHITE, BLUE}, {70, 10, WHITE, BLUE}}},
        {"zoom in from nothing",
         [](auto& r, const NodeRef& x, const Any& s)
         {
             Visible(r, x, s, true);
             // Half way the shape has half its size, 20 × 25 pixels round its centre, so (70, 50)
             // is covered and (55, 30) is not yet.
             r.Animate(r.Child(x, u"Animate", s, u"Width", 1.0))
                 ->setValues({Any(0.0), Any(OUString(u"width"))});
             r.Animate(r.Child(x, u"Animate", s, u"Height", 1.0))
                 ->setValues({Any(0.0), Any(OUString(u"height"))});
         },
         {{70, 50, BLUE, BLUE}, {55, 30, WHITE, BLUE}}},
        {"spin a quarter turn: upright becomes wide",
         [](auto& r, const NodeRef& x, const Any& s)
         { r.Animate(r.Child(x, u"Animate", s, u"Rotate", 1.0))->setBy(Any(90.0)); },
         {{47, 50, BLUE, BLUE}, {70, 27, BLUE, WHITE}, {47, 27, WHITE, WHITE}}},
        {"fill colour to red",
         [](auto& r, const NodeRef& x, const Any& s) {
             // No start value is given, so the change sets out from the shape's own blue; the
             // middle between 0x0000FF and 0xFF0000 is 0x800080.
             r.Animate(r.Child(x, u"AnimateColor", s, u"FillColor", 1.0))
                 ->setTo(Any(sal_Int32(0xFF0000)));
         },
         {{70, 50, 0x800080, 0xFF0000}}},
        {"transparency to a half",
         [](auto& r, const NodeRef& x, const Any& s)
         { r.Animate(r.Child(x, u"Animate", s, u"Opacity", 1.0))->setTo(Any(0.5)); },
         {{70, 50, 0x4040FF, 0x8080FF}}},
        {"motion path a quarter of the slide to the right",
         [](auto& r, const NodeRef& x, const Any& s)
         {
             // Path coordinates are parts of the slide, so 0.25 is 50 pixels. Half way the shape
             // covers 75 to 114 and at the end 100 to 139: pixel 100 is blue both times, 130 only
             // at the end, and 55 is left behind in both.
             orv::Reference<animations::XAnimateMotion>(
                 r.Child(x, u"AnimateMotion", s, nullptr, 1.0), orv::QUERY_THROW)
                 ->setPath(Any(OUString(u"M 0 0 L 0.25 0")));
         },
         {{100, 50, BLUE, BLUE}, {55, 50, WHITE, WHITE}, {130, 50, WHITE, BLUE}}},
        {"dimmed after its effect",
         [](auto& r, const NodeRef& x, const Any& s) {
             // The change takes a millisecond, so it is already complete at the half-way probe.
             r.Animate(r.Child(x, u"AnimateColor", s, u"DimColor", 0.001))
                 ->setTo(Any(sal_Int32(0x808080)));
         },
         {{70, 50, 0x808080, 0x808080}}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        // A new page for each case, so that the shape of the case before is not drawn along.
        mxDoc->maPages[0] = new Page(1, WHITE, WHITE);
        mxLog->maBegins.clear();
        const auto xShape = AddShape();
        const NodeRef xTree =
            Tree(1.0, [&](const NodeRef& xEffect) { c.aBuild(*this, xEffect, Any(xShape)); });
        mxShow->showSlide(mxDoc->maPages[0].get(), xTree, {});
        // The virtual clock has not moved since the slide was shown, so this is the slide's start
        // time.
        const sal_uInt64 nStart = Application::GetVirtualTime();
        // before the effect a shape shows as its first effect wants it
        AtMs(500);
        AtMs(500);
        // Asserted, not expected, because the next line reads the first entry.
        ASSERT_EQ(1u, mxLog->maBegins.size());
        EXPECT_EQ(1000u, mxLog->maBegins[0] - nStart) << "the effect begins as the tree says";
        AtMs(500);
        for (const auto& p : c.aProbes)
            EXPECT_TRUE(Near(At(p.x, p.y), p.nMid)) << "half way at " << p.x << "," << p.y;
        AtMs(500);
        for (const auto& p : c.aProbes)
            EXPECT_TRUE(Near(At(p.x, p.y), p.nEnd)) << "at the end at " << p.x << "," << p.y;
        AtMs(1000);
        for (const auto& p : c.aProbes)
            EXPECT_TRUE(Near(At(p.x, p.y), p.nEnd)) << "held after it at " << p.x << "," << p.y;
    }
}

TEST_F(ShowEffects, AnEntranceHidesTheShapeUntilItBeginsAndAnExitHidesItAfter)
{
    // The two steps bracket the start at 1000 ms: 999 ms is just before it and 1001 ms just after,
    // when the 1 ms animation is through as well.
    const auto xShape = AddShape();
    const NodeRef xTree =
        Tree(1.0,
             [&](const NodeRef& xEffect)
             {
                 Animate(Child(xEffect, u"AnimateSet", Any(xShape), u"Visibility", 0.001))
                     ->setTo(Any(OUString(u"visible")));
             });
    mxShow->showSlide(mxDoc->maPages[0].get(), xTree, {});
    // No tick has run yet, so this is the frame that showSlide() itself drew. The shape must not
    // flash up in it.
    EXPECT_EQ(WHITE, At(70, 50)) << "before its entrance";
    AtMs(999);
    EXPECT_EQ(WHITE, At(70, 50));
    AtMs(2);
    EXPECT_EQ(BLUE, At(70, 50)) << "once it has begun";
}

TEST_F(ShowEffects, WhileAnEffectMovesTheShowAsksForEveryFrame)
{
    const auto xShape = AddShape();
    const NodeRef xTree = Tree(
        0.0, [&](const NodeRef& xEffect)
        { Animate(Child(xEffect, u"Animate", Any(xShape), u"Opacity", 1.0))->setTo(Any(0.5)); });
    mxShow->showSlide(mxDoc->maPages[0].get(), xTree, {});
    double fWait = 0.0;
    // The effect starts with the slide, so this first tick already finds it running. The tick
    // returns true while it wants another one and puts the seconds to wait into fWait.
    ASSERT_TRUE(mxShow->tick(fWait));
    EXPECT_NEAR(fWait, 1.0 / 60.0, 1e-9) << "a frame while it runs";
    // A full second brings the effect exactly to its end, and from there no more frames are
    // needed.
    Application::AdvanceTime(1000);
    EXPECT_FALSE(mxShow->tick(fWait)) << "once it has ended only a click moves the show on";
}

TEST_F(ShowEffects, AnEffectWithAFillThatRemovesItEndsWithTheShapeAsBefore)
{
    const auto xShape = AddShape();
    const NodeRef xTree =
        Tree(0.0,
             [&](const NodeRef& xEffect)
             {
                 const NodeRef x = Child(xEffect, u"AnimateColor", Any(xShape), u"FillColor", 1.0);
                 // Replaces the hold that Child() set, so the red must go once the time is up.
                 x->setFill(1); // remove
                 Animate(x)->setTo(Any(sal_Int32(0xFF0000)));
             });
    mxShow->showSlide(mxDoc->maPages[0].get(), xTree, {});
    AtMs(500);
    EXPECT_TRUE(Near(At(70, 50), 0x800080));
    // 1100 ms in all, past the end at 1000. The comparison is exact, since the shape's own blue is
    // drawn again with nothing mixed in.
    AtMs(600);
    EXPECT_EQ(BLUE, At(70, 50));
}

TEST_F(ShowEffects, TextAppearsParagraphByParagraphAndLetterByLetter)
{
    // two paragraphs of four letters: lines in pixels 27 … 45 and 47 … 65, letters 10 apart
    // from 52
    const orv::Reference<drawing::XShape> xShape(new ColorShape(
        awt::Point(5000, 2500), awt::Size(4000, 5000), 0xFFFF00, {u"HHHH", u"HHHH"}));
    // Type 0 goes by paragraph and gives two parts, type 2 goes by letter and gives eight.
    for (const sal_Int16 nIterateType : {sal_Int16(0), sal_Int16(2)})
    {
        SCOPED_TRACE(nIterateType == 0 ? "by paragraph" : "by letter");
        mxDoc->maPages[0] = new Page(1, WHITE, WHITE);
        mxDoc->maPages[0]->add(xShape);
        const NodeRef xTree = Tree(
            0.0,
            [&](const NodeRef& xEffect)
            {
                const NodeRef xIterate = Node(u"IterateContainer");
                const orv::Reference<animations::XIterateContainer> x(xIterate, orv::QUERY_THROW);
                // The container names the shape, and the animation inside it has an empty target:
                // the iteration applies it to one part after the other.
                x->setTarget(Any(xShape));
                x->setSubItem(2); // the text
                x->setIterateType(nIterateType);
                // The parts start a second apart. By paragraph they begin at 0 and 1 s, by letter
                // from 0 to 7 s, so at 500 ms exactly one part shows in either case.
                x->setIterateInterval(1.0);
                Append(xEffect, xIterate);
                Animate(Child(xIterate, u"AnimateSet", Any(), u"Visibility", 0.001))
                    ->setTo(Any(OUString(u"visible")));
            });
        mxShow->showSlide(mxDoc->maPages[0].get(), xTree, {});
        EXPECT_EQ(0xFFFF00u, At(70, 30)) << "the shape itself shows from the start";
        AtMs(500);
        const int nFirstLine = Dark(50, 27, 90, 45), nSecondLine = Dark(50, 47, 90, 65);
        EXPECT_GT(nFirstLine, 0) << "the first part shows";
        EXPECT_EQ(nSecondLine, 0) << "the second paragraph waits";
        if (nIterateType == 2)
        {
            // The second letter would begin at pixel 62, so nothing dark may stand from 61 on.
            EXPECT_EQ(Dark(61, 27, 90, 45), 0) << "only the first letter";
        }
        // 8.5 s in all, later than the start of the eighth letter at 7 s.
        AtMs(8000);
        EXPECT_GT(Dark(50, 47, 90, 65), 0) << "all of it in the end";
        // The last letter of the first line begins at pixel 82, so this shows that the line is
        // complete and not just begun.
        EXPECT_GT(Dark(80, 27, 90, 45), 0);
    }
}

TEST_F(ShowEffects, AnEffectOnOneParagraphLeavesTheOthersAndTheShapeAlone)
{
    // the second paragraph flies in from the left a second after the slide starts
    const auto xShape = AddShape({u"HHHH", u"HHHH"}, 0xFFFF00);
    // Paragraphs are counted from 0, so 1 is the second. The target is used for both the
    // visibility and the movement, and neither may touch the rest of the shape.
    const Any aSecond(animations::ParagraphTarget(xShape, 1));
    const NodeRef xTree =
        Tree(1.0,
             [&](const NodeRef& xEffect)
             {
                 Visible(*this, xEffect, aSecond, true);
                 Animate(Child(xEffect, u"Animate", aSecond, u"X", 1.0))
                     ->setValues({Any(OUString(u"0-width/2")), Any(OUString(u"x"))});
             });
    mxShow->showSlide(mxDoc->maPages[0].get(), xTree, {});
    EXPECT_GT(Dark(50, 27, 90, 46), 0) << "the first paragraph shows from the start";
    EXPECT_EQ(Dark(50, 47, 90, 66), 0) << "the second waits for its effect";
    // A point below both lines and inside the shape, so it is yellow as long as the shape itself
    // is drawn in its place.
    EXPECT_EQ(0xFFFF00u, At(85, 70)) << "the shape itself shows";
    // One second until the effect begins and half of its one second of movement. The text is then
    // looked for in the columns left of pixel 50, outside the shape.
    AtMs(1500);
    EXPECT_EQ(Dark(50, 47, 90, 66), 0) << "half way the paragraph is left of its place";
    EXPECT_GT(Dark(0, 47, 50, 66), 0);
    EXPECT_EQ(0xFFFF00u, At(85, 70)) << "the shape stays in its place";
    // 2.5 s in all, half a second after the movement ended; the text is held in its place.
    AtMs(1000);
    EXPECT_GT(Dark(50, 47, 90, 66), 0) << "in its place at the end";
}

TEST_F(ShowEffects, EffectsOnAShapeThatHasGoneDrawTheRest)
{
    const auto xShape = AddShape();
    const orv::Reference<drawing::XShape> xGone(new GoneShape);
    // The gone shape is on the page as well as in the tree, so the show meets it both when it
    // looks at the slide and when it runs the effects.
    mxDoc->maPages[0]->add(xGone);
    const NodeRef xTree =
        Tree(0.0,
             [&](const NodeRef& xEffect)
             {
                 // The gone shape's animation comes first, so a failure there that stopped the
                 // effect would keep the second one from turning the other shape red.
                 for (const auto& x : {xGone, xShape})
                     Animate(Child(xEffect, u"AnimateColor", Any(x), u"FillColor", 1.0))
                         ->setTo(Any(sal_Int32(0xFF0000)));
             });
    mxShow->showSlide(mxDoc->maPages[0].get(), xTree, {});
    AtMs(1500);
    EXPECT_EQ(0xFF0000u, At(70, 50));
}

TEST_F(ShowEffects, ValuesThatMeanNothingLeaveTheShapeAsItIs)
{
    // each animation of the shape's centre has a value that cannot be read, or one that sends
    // it far away: the shape stays where it is, or leaves the slide, and the show goes on
    const struct
    {
        // bStays separates two outcomes. An expression that cannot be parsed or has no finite
        // result must leave the shape in its place: 1/0, or 1.2 to the power 1e308, which
        // overflows. 1e300 is a finite number, so it is obeyed and sends the shape off the slide.
        const char16_t* pFrom;
        const char16_t* pTo;
        bool bStays;
    } aCases[] = {
        {u"1/0", u"x", true},
        {u"x", u"((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((x", true},
        {u"x", u"(1+width)^1e308", true},
        {u"sqrt(0-1)", u"log(0)", true},
        {u"x", u"nonsense(", true},
        {u"x", u"1e300", false},
        {u"x", u"0-1e300", false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(std::string(OUString(c.pTo).toUtf8().view()));
        mxDoc->maPages[0] = new Page(1, WHITE, WHITE);
        const auto xShape = AddShape();
        const NodeRef xTree = Tree(
            0.0,
            [&](const NodeRef& xEffect)
            {
                Animate(Child(xEffect, u"Animate", Any(xShape), u"X", 1.0))
                    ->setValues({Any(OUString(c.pFrom)), Any(OUString(c.pTo))});
                // A path that cannot be read either, running at the same time. In the cases where
                // the shape stays, it must not move it.
                orv::Reference<animations::XAnimateMotion>(
                    Child(xEffect, u"AnimateMotion", Any(xShape), nullptr, 1.0), orv::QUERY_THROW)
                    ->setPath(Any(OUString(u"M 0 0 L nan Q 1")));
            });
        mxShow->showSlide(mxDoc->maPages[0].get(), xTree, {});
        // One frame while the animations run and one after their end, so bad values go through
        // both the interpolation and the hold.
        AtMs(500);
        AtMs(1000);
        // The shape's centre: blue when the shape has stayed, the white of the slide when it has
        // left.
        EXPECT_EQ(c.bStays ? BLUE : WHITE, At(70, 50));
    }
}

// Transitions from slide 1 (red | white) to slide 2 (green | blue), half way through 2 s:
// a pixel the new slide has reached and one it has not.
TEST_F(ShowEffects, TransitionFamiliesAtTheirMidpoint)
{
    // The two pixels are chosen so that half way one belongs to each slide. The two barn door
    // cases differ just in bForward, and their pixels change places: opening from the middle
    // reaches (100, 50) first, closing from the sides reaches (5, 50).
    struct Case
    {
        const char* pName;
        sal_Int16 nType, nSubtype;
        bool bForward;
        sal_Int32 nNewX, nNewY, nOldX, nOldY;
    };
    const Case aCases[] = {
        {"box wipe from the top left", TT::BOX_WIPE, TST::TOP_LEFT, true, 10, 10, 190, 90},
        {"four boxes from the corners", TT::FOUR_BOX_WIPE, TST::CORNERS_IN, true, 5, 5, 100, 50},
        {"split (barn door) from the middle", TT::BARN_DOOR_WIPE, TST::VERTICAL, true, 100, 50, 5,
         50},
        {"split closing from the sides", TT::BARN_DOOR_WIPE, TST::VERTICAL, false, 5, 50, 100, 50},
        {"diagonal from the top left", TT::DIAGONAL_WIPE, TST::TOP_LEFT, true, 5, 5, 195, 95},
        {"double barn door", TT::MISC_DIAGONAL_WIPE, TST::DOUBLE_BARN_DOOR, true, 100, 50, 100, 5},
        {"iris: a box from the centre", TT::IRIS_WIPE, TST::RECTANGLE, true, 100, 50, 5, 5},
        {"iris closing in", TT::IRIS_WIPE, TST::RECTANGLE, false, 5, 5, 100, 50},
        {"circle from the centre", TT::ELLIPSE_WIPE, TST::CIRCLE, true, 100, 50, 2, 2},
        {"clock from twelve", TT::CLOCK_WIPE, TST::CLOCKWISE_TWELVE, true, 150, 50, 50, 50},
        {"blinds across", TT::BLINDS_WIPE, TST::VERTICAL, true, 5, 50, 25, 50},
        {"checkerboard across", TT::CHECKER_BOARD_WIPE, TST::ACROSS, true, 5, 5, 5, 20},
        {"snake row by row", TT::SNAKE_WIPE, TST::TOP_LEFT_HORIZONTAL, true, 5, 5, 5, 95},
        {"spiral from the outside", TT::SPIRAL_WIPE, TST::TOP_LEFT_CLOCKWISE, true, 5, 95, 100, 50},
        {"waterfall", TT::WATERFALL_WIPE, TST::VERTICAL_LEFT, true, 5, 5, 195, 95},
        {"fan from the top", TT::FAN_WIPE, TST::CENTER_TOP, true, 100, 90, 5, 5},
        {"vee downwards", TT::VEE_WIPE, TST::DOWN, true, 100, 5, 100, 95},
        {"bow tie", TT::BOW_TIE_WIPE, TST::VERTICAL, true, 100, 50, 5, 50},
        {"zoom from the centre", TT::ZOOM, 0, true, 100, 50, 2, 2},
        {"uncover to the right", TT::SLIDE_WIPE, TST::FROM_LEFT, false, 5, 50, 50, 50},
        {"cover from the top", TT::SLIDE_WIPE, TST::FROM_TOP, true, 5, 5, 5, 95},
        {"push from the bottom", TT::PUSH_WIPE, TST::FROM_BOTTOM, true, 5, 95, 5, 5},
    };
    // Four different colours, so a pixel tells which slide it comes from and from which half of
    // it. That shows a slide that has moved as well as one that has been replaced.
    mxDoc->maPages = {new Page(1, 0xFF0000, 0xFFFFFF), new Page(2, 0x00FF00, 0x0000FF)};
    // The colours the slides have at column x when they lie in their places; the halves meet at
    // pixel 100.
    const auto newAt = [](sal_Int32 x) { return x < 100 ? 0x00FF00u : 0x0000FFu; };
    const auto oldAt = [](sal_Int32 x) { return x < 100 ? 0xFF0000u : 0xFFFFFFu; };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        // Goes back to the first slide, which has no transition properties, so every case starts
        // from the same picture.
        mxShow->showSlide(mxDoc->maPages[0].get(), {}, {});
        Page& rNext = *mxDoc->maPages[1];
        // The transition belongs to the slide that comes in, and its properties have to be set
        // before that slide is shown.
        rNext.maProps[u"TransitionType"] = Any(c.nType);
        rNext.maProps[u"TransitionSubtype"] = Any(c.nSubtype);
        rNext.maProps[u"TransitionDuration"] = Any(2.0);
        rNext.maProps[u"TransitionDirection"] = Any(c.bForward);
        mxShow->showSlide(mxDoc->maPages[1].get(), {}, {});
        AtMs(1000);
        // Push and zoom draw the new slide shifted or scaled, so a pixel of it need not have the
        // colour of its own column. For these two the test asks merely that the old colour has
        // gone.
        const bool bMoves = c.nType == TT::PUSH_WIPE || c.nType == TT::ZOOM;
        if (c.nType == TT::SLIDE_WIPE && !c.bForward)
        {
            // The new slide lies still underneath while the old one moves off to the right. After
            // half the time it has gone 100 pixels, so what was at pixel 50 is now at 150: red,
            // where an unmoved slide would be white.
            EXPECT_EQ(newAt(c.nNewX), At(c.nNewX, c.nNewY)) << "the new slide is uncovered";
            EXPECT_EQ(oldAt(c.nOldX), At(c.nOldX + 100, c.nOldY)) << "the old slide moved on";
        }
        else if (!bMoves)
        {
            EXPECT_EQ(newAt(c.nNewX), At(c.nNewX, c.nNewY)) << "the new slide has come";
            EXPECT_EQ(oldAt(c.nOldX), At(c.nOldX, c.nOldY)) << "the old slide is still there";
        }
        else
        {
            EXPECT_NE(oldAt(c.nNewX), At(c.nNewX, c.nNewY)) << "the new slide has come";
            EXPECT_EQ(oldAt(c.nOldX), At(c.nOldX, c.nOldY)) << "the old slide is still there";
        }
        // Completes the 2 s. One probe in each half shows that the whole new slide is there,
        // unshifted.
        AtMs(1000);
        EXPECT_EQ(0x00FF00u, At(5, 50)) << "at the end the new slide";
        EXPECT_EQ(0x0000FFu, At(195, 50));
    }
}

TEST_F(ShowEffects, RandomBarsTurnOverAboutHalfTheBarsHalfWay)
{
    // One colour for a whole slide, so that the two ends of a row can be compared without regard
    // to halves.
    mxDoc->maPages = {new Page(1, 0xFF0000, 0xFF0000), new Page(2, 0x00FF00, 0x00FF00)};
    mxShow->showSlide(mxDoc->maPages[0].get(), {}, {});
    Page& rNext = *mxDoc->maPages[1];
    rNext.maProps[u"TransitionType"] = Any(TT::RANDOM_BAR_WIPE);
    rNext.maProps[u"TransitionSubtype"] = Any(TST::HORIZONTAL);
    rNext.maProps[u"TransitionDuration"] = Any(2.0);
    mxShow->showSlide(mxDoc->maPages[1].get(), {}, {});
    AtMs(1000);
    int nNew = 0;
    for (sal_Int32 y = 0; y < 100; ++y)
    {
        // Counts the rows of the new slide by their first pixel.
        nNew += At(0, y) == 0x00FF00u;
        // a bar is whole: the same on every pixel of its row
        EXPECT_EQ(At(0, y), At(199, y)) << y;
    }
    // Which bars have turned is random, so the bounds are wide: between 26 and 74 of the 100 rows.
    EXPECT_GT(nNew, 25);
    EXPECT_LT(nNew, 75);
}
} // namespace slideshoweffectstest
} // namespace
