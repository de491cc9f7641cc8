// A presentation played as a slide show by posted key and mouse events on the toolkit's
// virtual clock: three slides, an effect waiting for a click on the first, a fade into the
// second; the office's slide-show engine draws the slides through the document's rendering.
#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <module/qdmod.hxx>
#include "documenteventlog.hxx"
#include "fakefilepicker.hxx"
#include <officefixture.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>
#include <slideshow/showdialogs.hxx>
#include <slideshow/showlistenerproxy.hxx>
#include <slideshow/showwindow.hxx>
#include <slideshow/slidelist.hxx>
#include <slideshow/slideshow.hxx>
#include <view/docprev.hxx>
#include <slideshow/showclickaction.hxx>
#include <slideshow/slideshowimpl.hxx>
#include <slideshow/sliderenderer.hxx>
#include <slideshow/slideshowrestarter.hxx>
#include <slideshow/slideshowview.hxx>
#include <unoapi/unodrawpage.hxx>
#include <unoapi/unomodel.hxx>

#include <appframe/request.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <cppo/factory.hxx>
#include <itemstore/saveoptions.hxx>
#include <appframe/viewfrm.hxx>
#include <controllerframe.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <awtbridge/orvhelper.hxx>
#include <itemstore/items.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/event.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/winrender.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <osl/file.hxx>
#include <docmodel/presobj.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <com/tav/quor/animations/EffectNodeType.hxx>
#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/EventTrigger.hxx>
#include <com/tav/quor/awt/XBitmap.hxx>
#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/geometry/AffineMatrix2D.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XMasterPageTarget.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <com/tav/quor/presentation/XPresentationSupplier.hxx>
#include <com/tav/quor/presentation/XSlideShowController.hxx>
#include <com/tav/quor/presentation/XSlideShowListener.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
namespace frame = com::tav::quor::frame;
using rtl::OUString;
using NodeRef = orv::Reference<animations::XAnimationNode>;
using Log = std::vector<std::string>;

// What the show's listeners hear, as words.
struct ReportLog : cppo::WeakImplHelper<presentation::XSlideShowListener>
{
    void disposing(const lang::EventObject&) override { maLog.push_back("disposing"); }
    // Counted rather than logged, so that tests comparing maLog as a whole see slides and pauses
    // and not the animation nodes. The trigger shape test reads the count before and after a click
    // to learn how many nodes it started.
    void beginEvent(const NodeRef&) override { ++mnBegins; }
    void endEvent(const NodeRef&) override {}
    void repeat(const NodeRef&, sal_Int32) override {}
    void paused() override { maLog.push_back("paused"); }
    void resumed() override { maLog.push_back("resumed"); }
    void slideTransitionStarted() override { maLog.push_back("transition"); }
    void slideTransitionEnded() override {}
    void slideAnimationsEnded() override {}
    void slideEnded() override { maLog.push_back("slide ended"); }
    void hyperLinkClicked(const OUString& rUrl) override
    {
        maLog.push_back("link " + std::string(rUrl.toUtf8().view()));
    }
    Log maLog;
    int mnBegins = 0;
};

// A click as the payload of a posted event. Click() makes it with new and gives it up; Run, called
// through the Link with no instance, is the one to delete it. The window may have been destroyed
// between posting and delivery, so IsAlive is asked before it is used.
struct PostedClick
{
    ::Window* pWindow;
    Point aPos;
    static long Run(void*, void* p)
    {
        std::unique_ptr<PostedClick> pClick(static_cast<PostedClick*>(p));
        if (::Window::IsAlive(pClick->pWindow))
            pClick->pWindow->SimulateClick(pClick->aPos);
        return 0;
    }
};

// Colours of the boxes that tell the slides apart; the slides are white.
constexpr sal_uInt32 RED = 0xFF0000;
constexpr sal_uInt32 BLUE = 0x0000FF;
constexpr sal_uInt32 GREEN = 0x00FF00;

// Starts an office in the process with the slide-show engine, and gives a test an empty document
// and a window of known size. A typical test builds slides with MakeThreeSlides(), plays them with
// Start(), then steers by Key(), Click() and Wait() and reads Index(), BoxPixel() or WindowMode().
// The show stands still between these calls, as its clock is moved by Wait(). Tests of previews
// and full-screen shows bypass Start() and set mxShow and mxController themselves when they need
// the helpers.
class SlideShowOfAPresentation : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
        // A fatal failure inside StartOffice would leave just that function; the macro ends SetUp
        // too, before the context it was to provide is used.
        ASSERT_NO_FATAL_FAILURE(
            StartOffice({OUString(u"libslideshow.so"), OUString(u"libanimcore.so"),
                         OUString(u"libawttoolkit.so"), OUString(u"libdshowplayer.so")}));
        // The office's context becomes the process's before the module object and the document
        // shell are made. TearDown goes the other way: show, shell, window, module, context,
        // office.
        office::setProcessComponentContext(m_xContext);
        qd::InitModuleObject();
        mpShell = std::make_unique<qd::DrawDocShell>();
        // The size set next is one pixel more each way than the slide's picture, because the view
        // scales the slide to the window less one pixel: the view's own test gets 1024 × 768 from
        // a window of 1025 × 769.
        mpParent = std::make_unique<WorkWindow>(nullptr, 0);
        // one pixel a half millimetre: the 100 × 50 mm slides fill 200 × 100 pixels
        mpParent->SetSizePixel(Size(201, 101));
        mpParent->Show();
    }
    void TearDown() override
    {
        // A failed assertion can leave a show running, so it is ended while its document exists.
        // Tests that closed the document leave a disposed show, which is not asked again.
        if (mxShow.is() && !mxShow->IsDisposed())
            mxShow->endShow();
        mxShow.clear();
        // Automatic saving and the number of displays are set process-wide by some tests; they are
        // put back here and not just in those tests, so that it happens even when an assertion cut
        // one short.
        QvtSaveOptions::SetAutoSave(false);
        Application::SetDisplayCount(1);
        mpShell.reset();
        mpParent.reset();
        // Delivers what is still posted while the module object exists. A late PostedClick finds
        // its window gone and just frees itself.
        Application::ProcessPending();
        qd::ExitModuleObject();
        office::setProcessComponentContext({});
        OfficeFixture::TearDown();
        Application::ImplResetForTest();
    }

    // Dereferences the shell, so neither Doc() nor Slide() may be called after a test has reset
    // mpShell.
    QdDrawDocument& Doc() { return *mpShell->GetDoc(); }
    QdPage& Slide(sal_uInt16 n) { return *Doc().GetQdPage(n, PK_STANDARD); }

    // Three slides with a red, a blue and a green box; a fade of one second into the second.
    void MakeThreeSlides(bool bClickEffect = true)
    {
        Doc().CreateFirstPages();
        Doc().InsertNewSlide(0);
        Doc().InsertNewSlide(1);
        ASSERT_EQ(Doc().GetQdPageCount(PK_STANDARD), 3);
        const sal_uInt32 aColours[] = {RED, BLUE, GREEN};
        for (sal_uInt16 n = 0; n < 3; ++n)
        {
            QdPage& rSlide = Slide(n);
            // Lengths are in hundredths of a millimetre: 10000 × 5000 is 100 × 50 mm, shown at 2
            // pixels a millimetre. The box then covers pixels 120 to 180 across and 20 to 80 down,
            // so its centre is (150, 50), the point BoxPixel() reads, and (20, 20), where Click()
            // goes by default, lies beside it.
            rSlide.SetSize(Size(10000, 5000));
            rSlide.SetBorder(0, 0, 0, 0);
            // 60 … 90 mm across, 10 … 40 mm down
            QdrRectObj* pBox = new QdrRectObj(Rectangle(Point(6000, 1000), Size(3000, 3000)));
            pBox->SetModel(&Doc());
            pBox->SetMergedItem(XFillStyleItem(XFILL_SOLID));
            pBox->SetMergedItem(XFillColorItem(OUString(), Color(aColours[n])));
            pBox->SetMergedItem(XLineStyleItem(XLINE_NONE));
            rSlide.NbcInsertObject(pBox);
            // maBoxes[n] is the box of slide n. The pointers are borrowed, nothing here deletes
            // them, and they hold as long as the document does.
            maBoxes.push_back(pBox);
        }
        // The second slide alone has a transition. A test that enters it forwards has to wait out
        // this second before it reads plain colours, and before a click that is meant to move on.
        const orv::Reference<beans::XPropertySet> xSecond(Slide(1).getOrvPage(), orv::QUERY_THROW);
        xSecond->setPropertyValue(u"TransitionType", orv::Any(animations::TransitionType::FADE));
        xSecond->setPropertyValue(u"TransitionSubtype",
                                  orv::Any(animations::TransitionSubType::CROSSFADE));
        xSecond->setPropertyValue(u"TransitionDuration", orv::Any(1.0));
        // With the effect the first slide takes two inputs to leave, one to play it and one to go
        // on; tests about something else pass false and leave it with one.
        if (bClickEffect)
            ClickEffectOnTheFirstBox();
    }

    // Makes an animation node by the last part of its service name. The node type goes into the
    // user data under node-type; the default of -1 leaves the user data alone, for plain
    // containers.
    NodeRef Node(const char16_t* pService, sal_Int16 nNodeType = -1)
    {
        NodeRef x(
            ServiceFactory()->createInstance(OUString(u"com.tav.quor.animations.") + pService),
            orv::QUERY_THROW);
        if (nNodeType >= 0)
            x->setUserData({beans::NamedValue(u"node-type", orv::Any(nNodeType))});
        return x;
    }
    static void Append(const NodeRef& xParent, const NodeRef& xChild)
    {
        orv::Reference<animations::XTimeContainer>(xParent, orv::QUERY_THROW)->appendChild(xChild);
    }
    void ClickEffectOnTheFirstBox() { ClickEffectOn(0); }
    // Slide n's main sequence: one effect of half a second on its box that waits for a click;
    // setting the box's visibility to rTo when given ("visible": an entrance, hidden before).
    void ClickEffectOn(sal_uInt16 n, const orv::Any& rTo = orv::Any())
    {
        // The nodes nest as main sequence, click group, timing container, effect, set. ON_CLICK is
        // noted on the effect container, three levels below the sequence, and the timing container
        // begins at 0 within its group.
        const NodeRef xRoot = Slide(n).getAnimationNode();
        const NodeRef xMain =
            Node(u"SequenceTimeContainer", animations::EffectNodeType::MAIN_SEQUENCE);
        Append(xRoot, xMain);
        const NodeRef xGroup = Node(u"ParallelTimeContainer");
        Append(xMain, xGroup);
        const NodeRef xTiming = Node(u"ParallelTimeContainer");
        xTiming->setBegin(orv::Any(0.0));
        Append(xGroup, xTiming);
        const NodeRef xEffect =
            Node(u"ParallelTimeContainer", animations::EffectNodeType::ON_CLICK);
        Append(xTiming, xEffect);
        const NodeRef xSet = Node(u"AnimateSet");
        xSet->setDuration(orv::Any(0.5));
        const orv::Reference<animations::XAnimate> xAnimate(xSet, orv::QUERY_THROW);
        xAnimate->setTarget(orv::Any(Shape(n)));
        xAnimate->setAttributeName(u"Visibility");
        // Left without a value the set changes nothing visible but still takes its half second,
        // which is what the tests of waiting effects need; the box stays on view from the start.
        if (rTo.hasValue())
            xAnimate->setTo(rTo);
        Append(xEffect, xSet);
    }
    // The box as its slide hands it out, with the presentation properties of a slide's shape.
    orv::Reference<drawing::XShape> Shape(sal_uInt16 n)
    {
        // Goes through the page's own component and finds the box by its order number, so the
        // shape handed to the engine and to click actions is the one the slide itself gives out,
        // even when a test has put other objects on the slide.
        const orv::Reference<drawing::XShapes> xShapes(Slide(n).getOrvPage(), orv::QUERY_THROW);
        return orv::Reference<drawing::XShape>(
            xShapes->getByIndex(sal_Int32(maBoxes[n]->GetOrdNum())), orv::QUERY_THROW);
    }

    static beans::PropertyValue Arg(const char16_t* pName, const orv::Any& rValue)
    {
        beans::PropertyValue a;
        a.Name = pName;
        a.Handle = -1;
        a.Value = rValue;
        return a;
    }
    // A show in the test's window; the listener log hears it from the start.
    void Start(std::vector<beans::PropertyValue> aMore = {})
    {
        // The caller's arguments come by value and get two more: no full screen, and mpParent as
        // the window to show in. An empty document starts no show and leaves mxController empty,
        // hence the check before the listener is added. Tests keep mxController after the show has
        // ended to ask where it stopped.
        mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
        ASSERT_TRUE(mxShow.is());
        aMore.push_back(Arg(u"IsFullScreen", orv::Any(false)));
        aMore.push_back(Arg(u"ParentWindow", orv::Any(ZAVOrvHelper::GetInterface(mpParent.get()))));
        mxShow->startShowWithArguments(
            orv::Sequence<beans::PropertyValue>(aMore.data(), sal_Int32(aMore.size())));
        mxController = mxShow->GetController();
        if (mxController.is())
            mxController->addShowListener(mxLog.get());
        // This 100 ms counts towards the slide's time, so tests of automatic advance begin their
        // sums with it.
        Wait(100);
    }
    void Wait(sal_uInt32 nMs)
    {
        // Events already posted run first, so that timers they start begin before the clock moves;
        // the second round delivers what the expired timers posted. The time is virtual, so a wait
        // of 20000 does not take twenty real seconds.
        Application::ProcessPending();
        Application::AdvanceTime(nMs);
        Application::ProcessPending();
    }
    // A key posted to the focus window; the show takes input again 20 ms after a slide change.
    void Key(sal_uInt16 nCode, sal_Unicode c = 0)
    {
        ::Window::PostKeyEvent(KeyEvent(c, KeyCode(nCode)));
        // Fifty milliseconds clear the 20 in which the show takes no input, so the next Key() or
        // Click() is heard.
        Wait(50);
    }
    void Click(Point aPos = Point(20, 20))
    {
        // PostedClick::Run deletes the object. Posting brings the click in through the event loop
        // that Wait() then runs, as a user's click would come.
        Application::PostUserEvent(Link(nullptr, &PostedClick::Run),
                                   new PostedClick{mpParent.get(), aPos});
        Wait(50);
    }
    // Where the view shows a point of the slide's frame (as BoxPixel reads it) in the window.
    Point FrameToWindow(sal_Int32 x, sal_Int32 y) const
    {
        // Adds the view's offset, the third column of its matrix. A slide of 28000 × 15750 in a
        // window of 1025 × 769 sits 96 pixels down, so frame point (20, 20) is (20, 116) in the
        // window. Needs a running show, as the view is not checked.
        const auto m = mxController->GetShowView()->getTransformation();
        return Point(sal_Int32(m.m02) + x, sal_Int32(m.m12) + y);
    }
    // Without a controller the answer is -2, apart from the -1 a slide list gives for a slide
    // outside it, so no comparison with a slide's index passes by chance.
    sal_Int32 Index() const { return mxController.is() ? mxController->currentSlideIndex() : -2; }
    // The box's centre in the frame the engine drew last.
    sal_uInt32 BoxPixel() const
    {
        // A colour that is none of the boxes' nor white, so a test reading a show without a view
        // fails on its comparison rather than on a null pointer.
        if (!mxController.is() || !mxController->GetShowView())
            return 0xDEAD;
        return mxController->GetShowView()->GetShowCanvas()->FramePixel(150, 50);
    }
    // A press at the first point, a drag through the others and a release at the last, on the
    // show window, with the left button.
    void Stroke(std::vector<Point> aPoints)
    {
        // The events go straight to the show window and not through the queue. The first point
        // gets a move as well as the press, and press and release together still count as a click:
        // without the pen a stroke moves the show on.
        qd::ShowWindow* pWindow = mxController->GetShowWindow();
        ASSERT_NE(pWindow, nullptr);
        pWindow->MouseButtonDown(MouseEvent(aPoints.front(), 1, 0, MOUSE_LEFT));
        for (const Point& rPoint : aPoints)
            pWindow->MouseMove(MouseEvent(rPoint, 0, 0, MOUSE_LEFT));
        pWindow->MouseButtonUp(MouseEvent(aPoints.back(), 1, 0, MOUSE_LEFT));
        Wait(50);
    }
    // The context menu by the right button, answered by the script: nChoice (0 closes it);
    // pState receives which items the menu enabled, checked and offered.
    void ContextMenu(sal_uInt16 nChoice, std::string* pState = nullptr)
    {
        // The script has to be in place before the button is released, because the menu asks it
        // for the choice while it is open. It stays until Wait() has run what the choice set
        // going, and is then removed so that it answers no other menu.
        PopupMenu::SetScript(
            [nChoice, pState](PopupMenu& rMenu)
            {
                if (pState)
                    *pState = MenuState(rMenu);
                return nChoice;
            });
        mxController->GetShowWindow()->MouseButtonUp(MouseEvent(Point(30, 30), 1, 0, MOUSE_RIGHT));
        Wait(50);
        PopupMenu::ResetScript();
    }
    // "id" per enabled item, "-id" disabled, "*" after checked ones, sub menus in brackets.
    static std::string MenuState(const ::Menu& rMenu)
    {
        // Builds the text the menu test compares. An enabled item 3 whose sub menu has a disabled
        // 8 and a checked 20 reads 3[-8 20*]; separators are left out, and sub menus are read by
        // the same function.
        std::string s;
        for (sal_uInt16 n = 0; n < rMenu.GetItemCount(); ++n)
        {
            const sal_uInt16 nId = rMenu.GetItemId(n);
            if (rMenu.GetItemType(n) == MENUITEM_SEPARATOR)
                continue;
            s += (s.empty() ? "" : " ") + std::string(rMenu.IsItemEnabled(nId) ? "" : "-") +
                 std::to_string(nId) + (rMenu.IsItemChecked(nId) ? "*" : "");
            if (const PopupMenu* pSub = rMenu.GetPopupMenu(nId))
                s += "[" + MenuState(*pSub) + "]";
        }
        return s;
    }
    sal_uInt32 FramePixel(sal_Int32 x, sal_Int32 y) const
    {
        return mxController->GetShowView()->GetShowCanvas()->FramePixel(x, y);
    }
    // A show without a window reads as NORMAL, so NORMAL alone does not prove that there is a
    // window; mxController itself must be set.
    qd::ShowWindow::Mode WindowMode() const
    {
        return mxController->GetShowWindow() ? mxController->GetShowWindow()->GetMode()
                                             : qd::ShowWindow::SHOWWINDOWMODE_NORMAL;
    }

    std::unique_ptr<qd::DrawDocShell> mpShell;
    std::unique_ptr<WorkWindow> mpParent;
    std::vector<QdrObject*> maBoxes;
    rtl::Reference<qd::SlideShow> mxShow;
    rtl::Reference<qd::SlideshowImpl> mxController;
    rtl::Reference<ReportLog> mxLog = new ReportLog;
};

// The first slide has an effect waiting for a click, so it takes two inputs to leave; the others
// take one. The test walks forwards, back, by typed number and off the end, checked by the index
// and, where a slide has settled, by the colour of its box.
TEST_F(SlideShowOfAPresentation, PlaysFromTheFirstSlideToTheEndScreenByKeysAndClicks)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides());
    Start();
    ASSERT_TRUE(mxShow->isShowRunning());
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(mxController->countSlides(), 3);
    EXPECT_EQ(BoxPixel(), RED);

    Key(KEY_RIGHT); // starts the effect waiting for a click
    EXPECT_EQ(Index(), 0) << "the first key plays the effect, the slide stays";
    Wait(1000);
    Click(); // nothing waits any more: the slide ends
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(mxLog->maLog, (Log{"slide ended", "transition"}));
    Wait(450); // half way through the fade from red to blue
    // Click() used 50 ms and the wait 450, half of the one-second fade. An even mix of 0xFF0000
    // and 0x0000FF has about 0x80 in both its red and blue parts, so 0x40 leaves room for the
    // engine's steps.
    const sal_uInt32 nMid = BoxPixel();
    EXPECT_GT(nMid >> 16, 0x40u) << std::hex << nMid;
    EXPECT_GT(nMid & 0xFF, 0x40u) << std::hex << nMid;
    Wait(1000);
    EXPECT_EQ(BoxPixel(), BLUE);

    Key(KEY_LEFT);
    EXPECT_EQ(Index(), 0) << "back";
    EXPECT_EQ(BoxPixel(), RED);
    // The digit is just collected; Return makes the jump. The number typed counts from 1, so 3
    // gives index 2.
    Key(KEY_0 + 3, u'3');
    Key(KEY_RETURN);
    EXPECT_EQ(Index(), 2) << "typed number and Return";
    Wait(100);
    EXPECT_EQ(BoxPixel(), GREEN);
    Key(KEY_PAGEUP);
    EXPECT_EQ(Index(), 1);
    Wait(1500);
    Key(KEY_SPACE);
    EXPECT_EQ(Index(), 2);
    // Stepping on from the last slide brings the end screen, a state of its own in which the show
    // is still running but paused. It takes one more key to end it.
    Key(KEY_SPACE);
    EXPECT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_END);
    EXPECT_TRUE(mxController->isShowPaused()) << "the end screen pauses the show";
    EXPECT_TRUE(mxShow->isShowRunning());
    Key(KEY_SPACE); // any key but a way back ends the show from the end screen
    EXPECT_FALSE(mxShow->isShowRunning());
    EXPECT_FALSE(mxShow->GetController().is());
}

// A few pixels of the frame the engine drew last, in rows: what tells slides apart.
std::vector<sal_uInt32> FrameSamples(const qd::SlideshowImpl& rController)
{
    // Ten rows at y 5 to 95 and twenty columns at x 5 to 195 give 200 samples. Equal vectors stand
    // for the same slide, so the frames compared should be taken when nothing is fading.
    std::vector<sal_uInt32> aSamples;
    for (sal_Int32 y = 5; y < 100; y += 10)
        for (sal_Int32 x = 5; x < 200; x += 10)
            aSamples.push_back(rController.GetShowView()->GetShowCanvas()->FramePixel(x, y));
    return aSamples;
}

// The presentation the shipped example makes over the remote bridge and saves through an
// office process, loaded as the desktop loads a file and played through by keys: every
// slide, then the end screen; its custom show plays its own two slides.
TEST_F(SlideShowOfAPresentation, TheExamplesPresentationPlaysFromTheFirstSlideToTheEndScreen)
{
    quortest::TempDir aDir("qdexampleshow");
    std::string aOutput;
    std::vector<std::pair<std::string, std::string>> aEnvironment{
        {"PYTHONPATH", QD_PROGRAM_DIR ":" QD_TOOLS_DIR}};
#ifdef QD_PYTHON_PRELOAD
    // The interpreter is not instrumented: the sanitizers' runtime must be loaded before the
    // bridge, and its leak check would report what the interpreter keeps at its exit.
    aEnvironment.emplace_back("LD_PRELOAD", QD_PYTHON_PRELOAD);
    const char* pOptions = std::getenv("ASAN_OPTIONS");
    aEnvironment.emplace_back("ASAN_OPTIONS",
                              std::string(pOptions ? pOptions : "") + ":detect_leaks=0");
#endif
    const int nStatus =
        quortest::run({QUOR_PYTHON, QD_TOOLS_DIR "/officeprocess.py", QD_PROGRAM_DIR, "--",
                       QUOR_PYTHON, QD_EXAMPLES_DIR "/presentation.py", aDir.path().string()},
                      &aOutput, {}, nullptr, aEnvironment);
    ASSERT_EQ(nStatus, 0) << "examples/presentation.py must save its presentation through an "
                             "office process (the office host and the Python bridge built):\n"
                          << aOutput;
    OUString aURL;
    ASSERT_EQ(
        osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aDir.file("slides.odp")), aURL),
        osl::FileBase::E_None);
    const beans::PropertyValue aLoad[] = {Arg(u"URL", orv::Any(aURL))};
    try
    {
        static_cast<QdXBrevantDocument*>(mpShell->GetBaseModel())
            ->load(orv::Sequence<beans::PropertyValue>(aLoad, 1));
    }
    catch (const orv::Exception& e)
    {
        FAIL() << "the saved presentation must load: " << e.Message.toUtf8().view();
    }
    ASSERT_EQ(Doc().GetQdPageCount(PK_STANDARD), 3);

    Start();
    ASSERT_TRUE(mxShow->isShowRunning());
    EXPECT_EQ(mxController->countSlides(), 3);
    std::vector<std::vector<sal_uInt32>> aFrames;
    // One key a slide: this relies on the example having no effects that wait for a click. The
    // frame is sampled before the key, and a frame whose samples are all white counts as an empty
    // slide. The third key leads to the end screen.
    for (sal_Int32 n = 0; n < 3; ++n)
    {
        EXPECT_EQ(Index(), n);
        aFrames.push_back(FrameSamples(*mxController));
        EXPECT_TRUE(std::any_of(aFrames.back().begin(), aFrames.back().end(),
                                [](sal_uInt32 c) { return c != 0xFFFFFF; }))
            << "slide " << n + 1 << " shows what it holds";
        Key(KEY_SPACE);
    }
    EXPECT_NE(aFrames[0], aFrames[1]);
    EXPECT_NE(aFrames[1], aFrames[2]);
    EXPECT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_END);
    Key(KEY_SPACE);
    EXPECT_FALSE(mxShow->isShowRunning());

    // The property selects the custom show by name for the shows started after it on the same
    // mxShow. Start() gets that show again from the document and a new controller with it, which
    // counts two slides; their frames are compared with those of the first run.
    mxShow->setPropertyValue(u"CustomShow", orv::Any(OUString(u"Short")));
    Start();
    ASSERT_TRUE(mxShow->isShowRunning());
    EXPECT_EQ(mxController->countSlides(), 2);
    EXPECT_EQ(FrameSamples(*mxController), aFrames[0]) << "the title slide first";
    Key(KEY_SPACE);
    EXPECT_EQ(FrameSamples(*mxController), aFrames[2]) << "then the slide of shapes";
    Key(KEY_SPACE);
    EXPECT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_END);
    Key(KEY_ESCAPE);
    EXPECT_FALSE(mxShow->isShowRunning());
}

// The pointer over the show: hidden from the start unless the settings keep it visible or the
// pen is on, and as it was after moves and the mouse timer.
TEST_F(SlideShowOfAPresentation, ThePointerIsHiddenUnlessTheShowKeepsItVisible)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    struct Case
    {
        bool bMouseVisible, bPen, bShown;
    } const aCases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message()
                     << "mouse visible " << c.bMouseVisible << ", pen " << c.bPen);
        // Every case starts a show of its own and ends it at the bottom of the loop; the pointer
        // is read three times, at the start, after a move and after the timer, since each could
        // change it.
        Start(
            {Arg(u"IsMouseVisible", orv::Any(c.bMouseVisible)), Arg(u"UsePen", orv::Any(c.bPen))});
        ASSERT_TRUE(mxController.is());
        const qd::ShowWindow* pWindow = mxController->GetShowWindow();
        ASSERT_NE(pWindow, nullptr);
        EXPECT_EQ(pWindow->IsPointerVisible(), c.bShown) << "at the start";
        mpParent->DispatchMouseMove(MouseEvent(Point(40, 40)));
        EXPECT_EQ(pWindow->IsPointerVisible(), c.bShown) << "after a move";
        Wait(qd::ShowWindow::MOUSE_TIMEOUT);
        EXPECT_EQ(pWindow->IsPointerVisible(), c.bShown) << "after the mouse timer";
        mxShow->endShow();
    }
}

// Hiding switched on during the show takes a shown pointer away when the mouse timer runs out,
// or at once with a move; switched off, the next move or button brings it back.
TEST_F(SlideShowOfAPresentation, ThePointerGoesWithTheMouseTimerAndComesBackWithTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    Start({Arg(u"IsMouseVisible", orv::Any(true))});
    ASSERT_TRUE(mxController.is());
    const qd::ShowWindow* pWindow = mxController->GetShowWindow();
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(pWindow->IsPointerVisible());

    mxController->setMouseVisible(false);
    // One millisecond short of the timeout and then that one more: the two waits pin the moment
    // the pointer goes.
    Wait(qd::ShowWindow::MOUSE_TIMEOUT - 1);
    EXPECT_TRUE(pWindow->IsPointerVisible()) << "until the timer runs out";
    Wait(1);
    EXPECT_FALSE(pWindow->IsPointerVisible()) << "when it runs out";

    // Allowing the pointer again changes nothing by itself; it takes a mouse event to bring it
    // back. Forbidding it, further down, takes effect with the next move, without waiting for the
    // timer.
    mxController->setMouseVisible(true);
    EXPECT_FALSE(pWindow->IsPointerVisible()) << "until the mouse moves";
    mpParent->DispatchMouseMove(MouseEvent(Point(40, 40)));
    EXPECT_TRUE(pWindow->IsPointerVisible()) << "with a move";

    mxController->setMouseVisible(false);
    mpParent->DispatchMouseMove(MouseEvent(Point(41, 40)));
    EXPECT_FALSE(pWindow->IsPointerVisible()) << "a move hides it at once";
    mpParent->DispatchMouseButtonDown(MouseEvent(Point(41, 40), 1, 0, MOUSE_LEFT));
    EXPECT_FALSE(pWindow->IsPointerVisible()) << "a button leaves it hidden";
    mpParent->DispatchMouseButtonUp(MouseEvent(Point(41, 40), 1, 0, MOUSE_LEFT));

    mxController->setMouseVisible(true);
    mpParent->DispatchMouseButtonDown(MouseEvent(Point(41, 40), 1, 0, MOUSE_LEFT));
    EXPECT_TRUE(pWindow->IsPointerVisible()) << "a button brings it back";
    mpParent->DispatchMouseButtonUp(MouseEvent(Point(41, 40), 1, 0, MOUSE_LEFT));
    mxShow->endShow();
}

// A preview plays one slide in the caller's window and ends by itself once the slide has
// played, or at the first key; a master page has no preview.
TEST_F(SlideShowOfAPresentation, APreviewPlaysOneSlideInTheWindowAndEndsByItselfOrAtAKey)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
    ASSERT_TRUE(mxShow.is());
    const orv::Reference<drawing::XDrawPage> xSecond(Slide(1).getOrvPage(), orv::QUERY_THROW);
    EXPECT_TRUE(mxShow->StartPreview(xSecond, {}, mpParent.get()));
    mxController = mxShow->GetController();
    ASSERT_TRUE(mxController.is());
    EXPECT_EQ(mxShow->GetShowMode(), qd::SlideshowImpl::ANIMATIONMODE_PREVIEW);
    // A preview is a show of one slide: it counts 1, while the number of the slide shown is still
    // its place in the document, 1 for the second.
    EXPECT_EQ(mxController->countSlides(), 1);
    EXPECT_EQ(mxShow->GetCurrentSlideNumber(), 1);
    qd::ShowWindow* pWindow = mxController->GetShowWindow();
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetParent(), mpParent.get());
    EXPECT_EQ(pWindow->GetMode(), qd::ShowWindow::SHOWWINDOWMODE_PREVIEW);
    EXPECT_FALSE(mxController->showsFullScreen());
    Wait(1100); // past the fade into the slide
    EXPECT_EQ(BoxPixel(), BLUE) << "the second slide plays";
    Wait(2000);
    EXPECT_FALSE(mxShow->GetController().is()) << "the preview ends after its slide";

    // the first key ends a preview, with its own effects as with the slide's
    for (const NodeRef& xNode : {NodeRef(), Slide(1).getAnimationNode()})
    {
        EXPECT_TRUE(mxShow->StartPreview(xSecond, xNode, mpParent.get()));
        mxController = mxShow->GetController();
        ASSERT_TRUE(mxController.is());
        ASSERT_NE(mxController->GetShowWindow(), nullptr);
        // Given straight to the preview's window, because Key() posts to whichever window has the
        // focus.
        mxController->GetShowWindow()->KeyInput(KeyEvent(0, KeyCode(KEY_SPACE)));
        Wait(50);
        EXPECT_FALSE(mxShow->GetController().is()) << "a key ends it";
    }

    const orv::Reference<drawing::XMasterPageTarget> xTarget(xSecond, orv::QUERY_THROW);
    // StartPreview() answers true here too although nothing was started; the controller is what
    // tells whether a preview runs.
    EXPECT_TRUE(mxShow->StartPreview(xTarget->getMasterPage(), {}, mpParent.get()));
    EXPECT_FALSE(mxShow->GetController().is()) << "no preview of a master page";
    mxController.clear();
}

// A frame closed under a running show deletes the show's window with its own: the show lets
// go of it (deleting it again would free it twice) and draws no more into it.
TEST_F(SlideShowOfAPresentation, AShowWhoseWindowGoesWithItsParentLetsItGo)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
    ASSERT_TRUE(mxShow.is());
    // A parent of the test's own, deleted below by hand while the preview is running in it.
    // Deleting it takes the show window, its child, along.
    auto* pFrame = new WorkWindow(mpParent.get());
    pFrame->SetSizePixel(Size(400, 300));
    const orv::Reference<drawing::XDrawPage> xSecond(Slide(1).getOrvPage(), orv::QUERY_THROW);
    ASSERT_TRUE(mxShow->StartPreview(xSecond, {}, pFrame));
    mxController = mxShow->GetController();
    ASSERT_TRUE(mxController.is());
    ASSERT_NE(mxController->GetShowWindow(), nullptr);
    Wait(300);
    delete pFrame;
    EXPECT_EQ(mxController->GetShowWindow(), nullptr);
    Wait(300); // the engine's ticks find no window to draw into
    mxShow->endShow();
    EXPECT_FALSE(mxShow->GetController().is());
    mxController.clear();
}

// A step back from the end screen leads to the last slide, index 2, and not to the one before it,
// and lifts the pause the end screen set.
TEST_F(SlideShowOfAPresentation, GoingBackFromTheEndScreenShowsTheLastSlideAgain)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    Start();
    Key(KEY_END);
    EXPECT_EQ(Index(), 2);
    Key(KEY_SPACE);
    ASSERT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_END);
    Key(KEY_PAGEUP);
    EXPECT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_NORMAL);
    EXPECT_EQ(Index(), 2);
    EXPECT_FALSE(mxController->isShowPaused());
    Key(KEY_HOME);
    EXPECT_EQ(Index(), 0);
}

// A step back enters the slide before as its effects left it, at once: no transition, and the
// box its entrance shows is there. Entered forwards the slide fades in with the box hidden.
TEST_F(SlideShowOfAPresentation, ASlideEnteredBackwardsShowsItsEffectsEndedWithoutTransition)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    ClickEffectOn(1, orv::Any(OUString(u"visible")));
    Start();
    const auto transitions = [this]
    { return std::count(mxLog->maLog.begin(), mxLog->maLog.end(), "transition"); };
    Key(KEY_END);
    ASSERT_EQ(Index(), 2);
    Wait(100);
    ASSERT_EQ(BoxPixel(), GREEN);
    Key(KEY_LEFT);
    EXPECT_EQ(Index(), 1);
    // The count is still 0, because the last slide has no transition and the second was entered
    // backwards. Further down the same slide entered forwards raises it to 1.
    EXPECT_EQ(transitions(), 0) << "the step back played the slide's transition";
    EXPECT_EQ(BoxPixel(), BLUE) << "the box its entrance shows is hidden";
    Key(KEY_HOME);
    ASSERT_EQ(Index(), 0);
    Key(KEY_RIGHT);
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(transitions(), 1);
    Wait(1500);
    // White is the slide itself: the fade is over, yet the box stays hidden until its entrance has
    // been started. The next key plays the entrance, half a second long, and the box is there.
    EXPECT_EQ(BoxPixel(), 0xFFFFFFu) << "entered forwards, the box waits for its click";
    Key(KEY_RIGHT);
    Wait(1000);
    EXPECT_EQ(BoxPixel(), BLUE);
}

TEST_F(SlideShowOfAPresentation, EscapeEndsTheShowAndRemembersTheSlideShown)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    Start();
    Click();
    ASSERT_EQ(Index(), 1);
    Key(KEY_ESCAPE);
    EXPECT_FALSE(mxShow->isShowRunning());
    // Asked of the controller the test still holds, after the show has ended: the slide where the
    // show stopped, counted from 0.
    EXPECT_EQ(mxController->GetRestartPage(), 1);
    EXPECT_FALSE(mpParent->GetChildCount() > 0) << "the show window has gone";
}

// A video on the slide plays in the player's window, a child of the show window over the
// shape's place; it goes with the slide and with the show.
TEST_F(SlideShowOfAPresentation, AVideoPlaysInAWindowOverItsShapeWhileItsSlideShows)
{
    const quortest::TempDir aDir("qdshowvideo");
    const std::string aClip = aDir.file("clip.ogv");
    std::string aOut;
    ASSERT_EQ(0,
              quortest::run({"/usr/bin/gst-launch-1.0", "-q", "videotestsrc", "num-buffers=5",
                             "pattern=solid-color", "foreground-color=0xff3080c0", "!",
                             "video/x-raw,width=160,height=120,framerate=10/1", "!", "videoconvert",
                             "!", "theoraenc", "!", "oggmux", "!", "filesink", "location=" + aClip},
                            &aOut))
        << "gst-launch-1.0 could not write the clip (apt-get install gstreamer1.0-tools "
           "gstreamer1.0-plugins-base): "
        << aOut;
    OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aClip), aURL);
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    // 10 mm from the left and the top, 40 x 20 mm: 80 x 40 pixels at (20, 20) of the slide
    auto* pVideo = new QdrMediaObj(Rectangle(Point(1000, 1000), Size(4000, 2000)));
    pVideo->SetModel(&Doc());
    pVideo->setURL(aURL);
    Slide(0).NbcInsertObject(pVideo);
    Start();
    ASSERT_TRUE(mxShow->isShowRunning());
    // Picks the show window's children of exactly 80 × 40 pixels, the size of the video's place,
    // to tell the player's window apart. It returns an empty list when the show has no window.
    const auto videoWindows = [this]
    {
        std::vector<::Window*> aFound;
        const qd::ShowWindow* pShow = mxController->GetShowWindow();
        for (sal_uInt16 n = 0; pShow && n < pShow->GetChildCount(); ++n)
            if (pShow->GetChild(n)->GetSizePixel() == Size(80, 40))
                aFound.push_back(pShow->GetChild(n));
        return aFound;
    };
    std::vector<::Window*> aWindows = videoWindows();
    ASSERT_EQ(1u, aWindows.size());
    EXPECT_EQ(FrameToWindow(20, 20), aWindows[0]->GetPosPixel());
    EXPECT_TRUE(aWindows[0]->IsVisible());
    Key(KEY_RIGHT);
    ASSERT_EQ(Index(), 1);
    EXPECT_TRUE(videoWindows().empty()) << "the next slide closes it";
    Key(KEY_LEFT);
    ASSERT_EQ(Index(), 0);
    EXPECT_EQ(1u, videoWindows().size());
    Key(KEY_ESCAPE);
    EXPECT_FALSE(mxShow->isShowRunning());
    EXPECT_FALSE(mpParent->GetChildCount() > 0) << "the show window has gone";
}

TEST_F(SlideShowOfAPresentation, MediaKeysMoveBlankResumeAndEndTheShow)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    Start();
    ASSERT_TRUE(mxShow->isShowRunning());
    // a media key as a window hears it from a remote control
    const auto media = [this](sal_Int16 nCode, sal_uInt16 nCommand = COMMAND_MEDIA)
    {
        // The code travels as a pointer in the event's data, which holds since the listeners are
        // called before the lambda returns. The event goes through mpParent's listeners, where the
        // show started in that window hears it.
        const CommandEvent aCommand(Point(), nCommand, false, &nCode);
        mpParent->CallEventListeners(VCLEVENT_WINDOW_COMMAND, const_cast<CommandEvent*>(&aCommand));
        Wait(50);
    };
    // The steps build on one another, each beginning where the one before left off. Pause given
    // twice stays paused and play given twice stays playing, while 6 switches between the two at
    // each press.
    const struct
    {
        sal_Int16 nCode;
        sal_Int32 nIndex;
        bool bPaused;
    } aSteps[] = {
        {3, 1, false},                 // next track: the next effect, here the next slide
        {21, 2, false},                // next track held: the last slide
        {7, 1, false},                 // previous track
        {9, 0, false},                 // rewind: the first slide
        {8, 0, false},                 // a key the show leaves alone
        {4, 0, true},                  // pause: a black screen
        {4, 0, true},   {5, 0, false}, // play
        {5, 0, false},  {6, 0, true},  // play or pause
        {6, 0, false},
    };
    for (const auto& c : aSteps)
    {
        media(c.nCode);
        EXPECT_EQ(Index(), c.nIndex) << c.nCode;
        EXPECT_EQ(mxController->isShowPaused(), c.bPaused) << c.nCode;
    }
    media(3, COMMAND_WHEEL);
    EXPECT_EQ(Index(), 0) << "another command is no media key";
    // Moved to the second slide before stopping, so that the restart page of 1 is told apart from
    // a mere 0.
    media(3);
    media(10); // stop
    EXPECT_FALSE(mxShow->isShowRunning());
    EXPECT_EQ(mxController->GetRestartPage(), 1);
    media(3); // heard no more
}

TEST_F(SlideShowOfAPresentation, TheNavigatorMovesTheShowByPageAndNameAndTurnsThePen)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    maBoxes[2]->SetName(u"Chart");
    const OUString aSecond = Slide(1).GetName(); // the name the user sees
    const OUString aMaster = static_cast<QdPage&>(Slide(0).TRG_GetMasterPage()).GetName();
    ASSERT_FALSE(aMaster.isEmpty());
    Start();
    ASSERT_TRUE(mxShow->isShowRunning());
    const auto navigate = [this](const QfxPoolItem& rArgument)
    {
        // The request carries its one argument under the argument's own id, so the item chosen
        // decides which command runs: 27292 a step, 27293 a name, 27291 the pen.
        QfxRequest aReq(rArgument.Which(), QFX_CALLMODE_SYNCHRON, Doc().GetItemPool());
        aReq.AppendItem(rArgument);
        mxShow->ExecuteNavigatorCommand(aReq);
        Wait(50);
    };
    // Each row starts from the slide the row before reached. The steps run last, back, first,
    // next, and 9 moves nothing; a name may be an object's or a slide's, and one that fits neither
    // leaves the show where it is, as the row with Nothing stays at 1.
    const struct
    {
        sal_uInt16 nStep; // 0: by name
        const char16_t* pName;
        sal_Int32 nIndex;
    } aSteps[] = {
        {4, nullptr, 2},  {2, nullptr, 1},          {1, nullptr, 0},          {3, nullptr, 1},
        {9, nullptr, 1},  {0, u"Chart", 2},         {0, aSecond.getStr(), 1}, {0, u"Nothing", 1},
        {0, u"Chart", 2}, {0, aMaster.getStr(), 2}, // a master page is no slide
    };
    for (const auto& c : aSteps)
    {
        if (c.pName)
            navigate(QfxStringItem(27293, OUString(c.pName)));
        else
            navigate(QfxUInt16Item(27292, c.nStep));
        EXPECT_EQ(Index(), c.nIndex)
            << c.nStep << " " << (c.pName ? OUString(c.pName) : OUString());
    }
    EXPECT_FALSE(mxShow->IsPenActive());
    // The item is sent without a value chosen by the test: the same item turns the pen on and then
    // off again.
    navigate(QfxBoolItem(27291));
    EXPECT_TRUE(mxShow->IsPenActive());
    navigate(QfxBoolItem(27291));
    EXPECT_FALSE(mxShow->IsPenActive());

    mxShow->endShow();
    navigate(QfxUInt16Item(27292, 1)); // no show: nothing
    EXPECT_FALSE(mxShow->IsPenActive());
}

TEST_F(SlideShowOfAPresentation, SlidesAdvanceByThemselvesAndAPauseHoldsThem)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    for (sal_uInt16 n = 0; n < 3; ++n)
    {
        const orv::Reference<beans::XPropertySet> xSlide(Slide(n).getOrvPage(), orv::QUERY_THROW);
        xSlide->setPropertyValue(u"Change", orv::Any(sal_Int32(1)));
        xSlide->setPropertyValue(u"Duration", orv::Any(sal_Int32(2)));
    }
    Start();
    EXPECT_EQ(Index(), 0);
    Wait(1500);
    EXPECT_EQ(Index(), 0);
    Wait(1000); // 2.6 s: the first slide's two seconds are over
    EXPECT_EQ(Index(), 1);
    mxShow->Pause(true);
    EXPECT_TRUE(mxController->isShowPaused());
    // Twenty seconds would play the whole show to its end if the pause did not stop the clock of
    // the slides.
    Wait(20000);
    EXPECT_EQ(Index(), 1) << "nothing moves while paused";
    mxShow->Pause(false);
    Wait(2000); // the fade and two seconds, less the 0.6 s shown before the pause
    EXPECT_EQ(Index(), 1);
    // The second slide needs its one-second fade and 2 seconds more. 0.6 s were used before the
    // pause, leaving 2.4: after 2 s it still shows, after 3 it has gone.
    Wait(1000);
    EXPECT_EQ(Index(), 2);
    Wait(4000);
    EXPECT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_END);
    const Log aPauses = [this]
    {
        Log a;
        for (const std::string& s : mxLog->maLog)
            if (s == "paused" || s == "resumed")
                a.push_back(s);
        return a;
    }();
    EXPECT_EQ(aPauses, (Log{"paused", "resumed", "paused"})) << "the end screen pauses too";
}

TEST_F(SlideShowOfAPresentation, AnEndlessShowPausesOnItsPauseScreenAndStartsAgain)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    for (sal_uInt16 n = 0; n < 3; ++n)
    {
        const orv::Reference<beans::XPropertySet> xSlide(Slide(n).getOrvPage(), orv::QUERY_THROW);
        xSlide->setPropertyValue(u"Change", orv::Any(sal_Int32(1)));
        xSlide->setPropertyValue(u"Duration", orv::Any(sal_Int32(1)));
    }
    Doc().getPresentationSettings().mbEndless = true;
    Doc().getPresentationSettings().mnPauseTimeout = 3;
    // Counted from the show's start, the first slide ends at 1 s, the second, with its fade, at 3
    // s and the third at 4 s; the pause screen counts 3 s and the show is back at 7. Start() and
    // Click() use 150 ms, so the checks fall that much behind these moments, at 1.15, 3.15, 4.15,
    // 5.15 and 7.15 s.
    Start();
    Click();
    EXPECT_EQ(Index(), 0) << "clicks do not advance an endless show";
    Wait(1000);
    ASSERT_EQ(Index(), 1);
    Wait(2000); // the fade and the second's second
    ASSERT_EQ(Index(), 2);
    Wait(1000);
    ASSERT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_PAUSE);
    EXPECT_EQ(mxController->GetShowWindow()->GetSecondsLeft(), 3);
    Wait(1000);
    EXPECT_EQ(mxController->GetShowWindow()->GetSecondsLeft(), 2);
    Wait(2000);
    EXPECT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_NORMAL);
    EXPECT_EQ(Index(), 0) << "the countdown over, the show starts again";
    Key(KEY_ESCAPE);
    EXPECT_FALSE(mxShow->isShowRunning());
}

// Counts the pixels of a colour in a rectangle of the bitmap (right and bottom included).
static long CountPixels(Bitmap& rBitmap, const Rectangle& rArea, sal_uInt32 nRGB)
{
    BitmapReadAccess* pAccess = rBitmap.AcquireReadAccess();
    long nCount = 0;
    // Without access to the pixels the count is 0. The rectangle must lie inside the bitmap, as
    // nothing is clipped here, and GetColor takes the row before the column.
    for (long y = rArea.Top(); pAccess && y <= rArea.Bottom(); ++y)
        for (long x = rArea.Left(); x <= rArea.Right(); ++x)
        {
            const BitmapColor c = pAccess->GetColor(y, x);
            nCount += (sal_uInt32(c.GetRed()) << 16 | sal_uInt32(c.GetGreen()) << 8 |
                       c.GetBlue()) == nRGB;
        }
    rBitmap.ReleaseAccess(pAccess);
    return nCount;
}

// The dialogs' preview control plays the transition of the slide it shows in itself, through a
// show of its own that leaves the document's show alone; a slide without a transition plays
// nothing, and the slide's picture is back when the transition is over.
TEST_F(SlideShowOfAPresentation, ThePreviewControlPlaysItsSlidesTransitionInItself)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    QdDocPreviewWin aPreview(mpParent.get());
    aPreview.SetPosSizePixel(Point(0, 0), Size(201, 101));
    const Rectangle aAll(Point(0, 0), Size(201, 101));
    aPreview.SetObjectShell(mpShell.get(), 0);
    aPreview.startPreview();
    EXPECT_FALSE(aPreview.IsPreviewRunning()) << "the first slide has no transition";
    EXPECT_EQ(aPreview.GetChildCount(), 0);

    aPreview.SetObjectShell(mpShell.get(), 1);
    Bitmap aPicture = RenderWindow(aPreview);
    const long nPictureBlue = CountPixels(aPicture, aAll, BLUE);
    EXPECT_GT(nPictureBlue, 1000) << "the second slide's box";
    aPreview.startPreview();
    ASSERT_TRUE(aPreview.IsPreviewRunning());
    ASSERT_EQ(aPreview.GetChildCount(), 1) << "the show's window";
    EXPECT_EQ(aPreview.GetChild(0)->GetOutputSizePixel(), aPreview.GetOutputSizePixel());
    EXPECT_FALSE(qd::SlideShow::GetRunningSlideShow(&Doc()).is()) << "not the document's show";
    Wait(500);
    Bitmap aHalf = RenderWindow(aPreview);
    // A box pixel halfway through the fade is a mixture, so pure BLUE must not occur yet, though
    // the box is already partly there.
    EXPECT_EQ(CountPixels(aHalf, aAll, BLUE), 0) << "halfway the box fades in";
    Wait(600);
    Bitmap aFaded = RenderWindow(aPreview);
    EXPECT_GT(CountPixels(aFaded, aAll, BLUE), 1000) << "the box shown by the show";
    aPreview.SetSizePixel(Size(161, 81));
    EXPECT_EQ(aPreview.GetChild(0)->GetOutputSizePixel(), aPreview.GetOutputSizePixel())
        << "the show follows the control's size";

    Wait(2000);
    EXPECT_FALSE(aPreview.IsPreviewRunning()) << "the preview ends after its slide";
    EXPECT_EQ(aPreview.GetChildCount(), 0);
    // Back to the first size before the last count, because the number of blue pixels depends on
    // the scale of the picture.
    aPreview.SetSizePixel(Size(201, 101));
    Bitmap aAfter = RenderWindow(aPreview);
    EXPECT_EQ(CountPixels(aAfter, aAll, BLUE), nPictureBlue) << "the slide's picture again";
}

// The pause screen of an endless show, which ends after 3 slides with a pause of 3 seconds.
class ShowPauseScreen : public SlideShowOfAPresentation
{
protected:
    void Check(bool bLogo);
};

void ShowPauseScreen::Check(bool bLogo)
{
    // at 96 pixels an inch the margin of 10 mm is 38 pixels; the logo file beside the program
    // is 160 × 48 pixels, dark blue (0x1C3F7A) inside a 3-pixel frame
    constexpr sal_uInt32 LOGO_BLUE = 0x1C3F7A;
    {
        ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
        // A larger window than the fixture's, set before Start(), leaves room for text and logo
        // apart from each other. The rectangles below are worked out for 640 × 360.
        mpParent->SetSizePixel(Size(640, 360));
        Doc().getPresentationSettings().mbEndless = true;
        Doc().getPresentationSettings().mnPauseTimeout = 3;
        Doc().getPresentationSettings().mbShowPauseLogo = bLogo;
        for (sal_uInt16 n = 0; n < 3; ++n)
        {
            const orv::Reference<beans::XPropertySet> xSlide(Slide(n).getOrvPage(),
                                                             orv::QUERY_THROW);
            xSlide->setPropertyValue(u"Change", orv::Any(sal_Int32(1)));
            xSlide->setPropertyValue(u"Duration", orv::Any(sal_Int32(1)));
        }
        Start();
        Wait(4000); // a second each and the fade into the second slide
        ASSERT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_PAUSE) << bLogo;
        qd::ShowWindow& rWindow = *mxController->GetShowWindow();
        EXPECT_EQ(rWindow.GetLogo().GetType() != GRAPHIC_NONE, bLogo);
        Bitmap aThree = RenderWindow(rWindow);
        if (bLogo)
        {
            EXPECT_TRUE(WriteBitmapToPNG(
                aThree, OUString::fromUtf8(::testing::TempDir() + "show-pause.png")));
        }
        ASSERT_EQ(aThree.GetSizePixel(), Size(640, 360));
        // The text begins at the margin of 38 pixels: the first and third rectangle end short of
        // it and must hold no white, the second begins at it and takes in the line of text. A
        // Rectangle made from the origin and a size of 640 × 36 ends at pixel (639, 35).
        const Rectangle aAboveText(Point(0, 0), Size(640, 36));
        const Rectangle aTextLine(Point(38, 38), Size(400, 24));
        const Rectangle aLeftOfText(Point(0, 36), Size(36, 30));
        EXPECT_EQ(CountPixels(aThree, aAboveText, 0xFFFFFF), 0);
        EXPECT_EQ(CountPixels(aThree, aLeftOfText, 0xFFFFFF), 0);
        EXPECT_GT(CountPixels(aThree, aTextLine, 0xFFFFFF), 100) << "the text in white";
        // the logo's inside, clear of its frame and its lettering: 442 … 602 across, 274 … 322
        const Rectangle aLogoCorner(Point(446, 278), Size(20, 20));
        // The logo ends 38 pixels from the right and the bottom: 640 − 38 − 160 = 442 and 360 − 38
        // − 48 = 274. Three pixels of frame put its inside at (445, 277), and the square of 20 ×
        // 20 from (446, 278) is blue in all its 400 pixels. The strip from x 604 checks that the
        // logo keeps out of the margin.
        EXPECT_EQ(CountPixels(aThree, aLogoCorner, LOGO_BLUE), bLogo ? 400 : 0);
        EXPECT_EQ(CountPixels(aThree, Rectangle(Point(604, 0), Size(36, 360)), LOGO_BLUE), 0);

        Wait(1000);
        ASSERT_EQ(rWindow.GetSecondsLeft(), 2);
        Bitmap aTwo = RenderWindow(rWindow);
        EXPECT_EQ(CountPixels(aTwo, aLogoCorner, LOGO_BLUE), bLogo ? 400 : 0);
        long nChanged = 0;
        {
            // Both bitmaps are read at once, compared pixel by pixel in the text line, and
            // released in turn. Any difference will do, as the digit's shape depends on the font.
            BitmapReadAccess* p3 = aThree.AcquireReadAccess();
            BitmapReadAccess* p2 = aTwo.AcquireReadAccess();
            for (long y = aTextLine.Top(); y <= aTextLine.Bottom(); ++y)
                for (long x = aTextLine.Left(); x <= aTextLine.Right(); ++x)
                    nChanged += !(p3->GetColor(y, x) == p2->GetColor(y, x));
            aThree.ReleaseAccess(p3);
            aTwo.ReleaseAccess(p2);
        }
        EXPECT_GT(nChanged, 0) << "the time left changed from 3 to 2 seconds";
        Wait(2000);
        EXPECT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_NORMAL);
        EXPECT_EQ(rWindow.GetLogo().GetType(), GRAPHIC_NONE) << "dropped with the screen";
        Key(KEY_ESCAPE);
        EXPECT_FALSE(mxShow->isShowRunning());
    }
}

TEST_F(ShowPauseScreen, CountsDownBesideItsTextAndShowsTheLogo)
{
    Check(true);
}

TEST_F(ShowPauseScreen, WithoutTheLogoShowsOnlyTheCountdown)
{
    Check(false);
}

TEST_F(SlideShowOfAPresentation, TheEndScreenShowsItsHintRightOfTheMiddle)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    mpParent->SetSizePixel(Size(640, 360));
    Start();
    Key(KEY_END);
    Key(KEY_RIGHT);
    ASSERT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_END);
    Bitmap aEnd = RenderWindow(*mxController->GetShowWindow());
    EXPECT_TRUE(WriteBitmapToPNG(aEnd, OUString::fromUtf8(::testing::TempDir() + "show-end.png")));
    // 25 mm left of the middle, 94 pixels: from x 226, one line (19 pixels) down
    EXPECT_EQ(CountPixels(aEnd, Rectangle(Point(0, 0), Size(224, 360)), 0xFFFFFF), 0);
    // The rectangles fence the hint in: no white left of x 224, above y 17 or from y 48 down, and
    // more than 200 white pixels in the band between. The few pixels between the bounds leave room
    // for the font.
    EXPECT_EQ(CountPixels(aEnd, Rectangle(Point(0, 0), Size(640, 17)), 0xFFFFFF), 0);
    EXPECT_GT(CountPixels(aEnd, Rectangle(Point(226, 17), Size(414, 28)), 0xFFFFFF), 200);
    EXPECT_EQ(CountPixels(aEnd, Rectangle(Point(0, 48), Size(640, 312)), 0xFFFFFF), 0);
}

TEST_F(SlideShowOfAPresentation, BlankScreenHoldsTheShowUntilAKey)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    Start();
    Key(KEY_W);
    EXPECT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_BLANK);
    EXPECT_EQ(mxController->GetShowWindow()->GetBackgroundColour().GetRGBColor(), 0xFFFFFFu);
    EXPECT_TRUE(mxController->isShowPaused());
    Key(KEY_A);
    EXPECT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_NORMAL);
    EXPECT_FALSE(mxController->isShowPaused());
    EXPECT_EQ(Index(), 0) << "back on the slide it left";
}

TEST_F(SlideShowOfAPresentation, OnlyALastingDeactivationPausesTheShow)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    Start();
    ASSERT_TRUE(mxController->isShowActive());
    // Deactivating pauses the show after a delay of 20 ms. Coming back after 10 cancels it, and
    // the wait of 100 shows that no late pause follows; staying away for 30 lets it through.
    // Coming back then resumes at once, with no wait between.
    mxController->deactivateShow();
    Wait(10);
    mxController->activateShow();
    Wait(100);
    EXPECT_TRUE(mxController->isShowActive());
    EXPECT_FALSE(mxController->isShowPaused()) << "back within 20 ms";
    mxController->deactivateShow();
    Wait(30);
    EXPECT_FALSE(mxController->isShowActive());
    EXPECT_TRUE(mxController->isShowPaused());
    mxController->activateShow();
    EXPECT_FALSE(mxController->isShowPaused());
}

// The office's recovery service as a show meets it: the automatic saving states it is told.
struct AutoRecoveryLog : cppo::WeakImplHelper<frame::XDispatch>
{
    // Writes a call down as the whole URL, a colon, and each argument with on or off; an argument
    // that is no boolean gets a question mark, so that a change of its type would be noticed.
    void dispatch(const com::tav::quor::util::URL& rUrl,
                  const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        std::string s = std::string(rUrl.Complete.toUtf8().getStr()) + ":";
        for (const auto& rArg : rArgs)
        {
            bool bOn = false;
            const bool bIsBool = rArg.Value >>= bOn;
            s += std::string(rArg.Name.toUtf8().getStr()) +
                 (bIsBool ? (bOn ? "=on" : "=off") : "=?");
        }
        maCalls.push_back(s);
    }
    void addStatusListener(const orv::Reference<frame::XStatusListener>&,
                           const com::tav::quor::util::URL&) override
    {
    }
    void removeStatusListener(const orv::Reference<frame::XStatusListener>&,
                              const com::tav::quor::util::URL&) override
    {
    }
    std::vector<std::string> maCalls;
};
// The factory's function below captures nothing, so it finds the log through this pointer; the
// test's own reference keeps the object.
AutoRecoveryLog* g_pRecovery = nullptr;

TEST_F(SlideShowOfAPresentation, AutomaticSavingIsOffWhileTheShowIsActive)
{
    const rtl::Reference<AutoRecoveryLog> xRecovery = new AutoRecoveryLog;
    g_pRecovery = xRecovery.get();
    const orv::Reference<com::tav::quor::container::XSet> xSet(m_xContext->getServiceManager(),
                                                               orv::QUERY_THROW);
    // Registers the log under the recovery service's name, so that the show is given it when it
    // asks for that service. It has to be there before Start(), which already sends the first
    // call.
    xSet->insert(orv::Any(cppo::createSingleComponentFactory(
        [](const orv::Reference<orv::XComponentContext>&)
        { return orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(g_pRecovery)); },
        u"test.AutoRecovery", {OUString(u"com.tav.quor.frame.AutoRecovery")})));
    const std::string OFF = "vnd.tav.quor.autorecovery:/setAutoSaveState:AutoSaveState=off";
    const std::string ON = "vnd.tav.quor.autorecovery:/setAutoSaveState:AutoSaveState=on";
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));

    // Expected is off at the start, on when the show has been inactive past the delay, off when it
    // is active again, and on at its end. A switch away for 10 ms sends nothing.
    QvtSaveOptions::SetAutoSave(true);
    Start();
    EXPECT_EQ(xRecovery->maCalls, std::vector<std::string>{OFF});
    mxController->deactivateShow();
    Wait(10);
    mxController->activateShow();
    EXPECT_EQ(xRecovery->maCalls, std::vector<std::string>{OFF}) << "a short switch away";
    mxController->deactivateShow();
    Wait(30);
    EXPECT_EQ(xRecovery->maCalls, (std::vector<std::string>{OFF, ON}));
    mxController->activateShow();
    EXPECT_EQ(xRecovery->maCalls, (std::vector<std::string>{OFF, ON, OFF}));
    mxShow->endShow();
    EXPECT_EQ(xRecovery->maCalls, (std::vector<std::string>{OFF, ON, OFF, ON}));

    // an office that saves nothing by itself is not told to save
    QvtSaveOptions::SetAutoSave(false);
    xRecovery->maCalls.clear();
    Start();
    mxController->deactivateShow();
    Wait(30);
    mxController->activateShow();
    mxShow->endShow();
    EXPECT_TRUE(xRecovery->maCalls.empty());
}

TEST_F(SlideShowOfAPresentation, LoopingShowsTakeOnlyEscape)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    Doc().getPresentationSettings().mbLoop = true;
    Start();
    Key(KEY_LEFT);
    EXPECT_EQ(Index(), 0) << "keys other than Escape do nothing";
    // Clicks still advance the loop, unlike keys. The wait before the second click matters: during
    // the fade a click would just finish it.
    Click();
    Wait(1500); // the fade into the second slide
    Click();
    ASSERT_EQ(Index(), 2);
    Click();
    EXPECT_EQ(Index(), 0) << "after the last slide the show starts again";
    Key(KEY_ESCAPE);
    EXPECT_FALSE(mxShow->isShowRunning());
}

TEST_F(SlideShowOfAPresentation, AShapesClickActionMovesTheShow)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    const orv::Reference<beans::XPropertySet> xBox(Shape(0), orv::QUERY_THROW);
    xBox->setPropertyValue(u"OnClick", orv::Any(presentation::ClickAction_LASTPAGE));
    Start();
    // The show watches the shapes of the current slide that have a click action, here the one box;
    // changing to a slide without any brings the count to 0.
    ASSERT_EQ(mxController->CountShapeEvents(), 1u);
    // the engine reports the click on the box to the proxy
    mxController->GetListenerProxy()->click(Shape(0), orv::Any());
    Wait(50);
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(mxController->CountShapeEvents(), 0u) << "the last slide has no click actions";
}

// A click posted on the box reaches the engine, which tells the show: the box's action runs
// and the click moves the show on no further; a click beside the box advances as ever.
TEST_F(SlideShowOfAPresentation, AClickOnAShapeRunsItsActionInsteadOfAdvancing)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    const orv::Reference<beans::XPropertySet> xSecondBox(Shape(1), orv::QUERY_THROW);
    xSecondBox->setPropertyValue(u"OnClick", orv::Any(presentation::ClickAction_PREVPAGE));
    Start();
    ASSERT_EQ(Index(), 0);
    Click(FrameToWindow(150, 50)); // the first box has no action: the click advances
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(mxController->CountShapeEvents(), 1u);
    // This click comes 50 ms into the second slide's fade, and the box's action runs all the same.
    // Had the click also advanced the show the index would be 1 again.
    Click(FrameToWindow(150, 50));
    EXPECT_EQ(Index(), 0) << "the second box goes back one slide, and no further";
    Click(FrameToWindow(20, 20));
    EXPECT_EQ(Index(), 1);
    Wait(1100); // past the fade into the second slide, which a click would only finish
    Click(FrameToWindow(20, 20)); // beside the box
    EXPECT_EQ(Index(), 2);
}

// A click on a sound button plays its sound and moves the show on no further; the next sound
// and the next slide stop the one playing.
TEST_F(SlideShowOfAPresentation, AClickOnASoundButtonPlaysItsSoundUntilTheNextSlide)
{
    // Static so that the factory's function, which captures nothing, can reach it; made anew when
    // the test runs and cleared at its end, since it would otherwise outlive the office.
    static rtl::Reference<qdtest::picker::FakeManager> s_xManager;
    s_xManager = new qdtest::picker::FakeManager;
    const orv::Reference<com::tav::quor::container::XSet> xSet(m_xContext->getServiceManager(),
                                                               orv::QUERY_THROW);
    // The show asks for a media manager by this service name and gets the fake, whose list of
    // players tells which sounds were started and whether they still play.
    xSet->insert(orv::Any(cppo::createSingleComponentFactory(
        [](const orv::Reference<orv::XComponentContext>&) {
            return orv::Reference<orv::XInterface>(
                static_cast<cppo::OWeakObject*>(s_xManager.get()));
        },
        u"test.MediaManager", {OUString(u"com.tav.quor.media.Manager_DirectX")})));
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    const orv::Reference<beans::XPropertySet> xBox(Shape(0), orv::QUERY_THROW);
    xBox->setPropertyValue(u"OnClick", orv::Any(presentation::ClickAction_SOUND));
    xBox->setPropertyValue(u"Bookmark", orv::Any(OUString(u"file:///sounds/bell.wav")));
    Start();
    const auto& rPlayers = s_xManager->maPlayers;
    Click(FrameToWindow(150, 50));
    EXPECT_EQ(Index(), 0) << "the sound button advanced the show";
    ASSERT_EQ(rPlayers.size(), 1u) << "no sound played";
    EXPECT_TRUE(rPlayers[0]->mbPlaying);
    Click(FrameToWindow(150, 50));
    ASSERT_EQ(rPlayers.size(), 2u);
    EXPECT_FALSE(rPlayers[0]->mbPlaying) << "the sound before plays on under the next";
    EXPECT_TRUE(rPlayers[1]->mbPlaying);
    Click(FrameToWindow(20, 20));
    EXPECT_EQ(Index(), 1);
    EXPECT_FALSE(rPlayers[1]->mbPlaying) << "the next slide keeps the sound";
    mxShow->endShow();
    s_xManager.clear();
}

// The pointer is a hand over a shape with a click action and the arrow beside it; the next
// slide, where the shape is not, gives the arrow back over its place.
TEST_F(SlideShowOfAPresentation, ThePointerIsAHandOverAShapeWithAClickAction)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    const orv::Reference<beans::XPropertySet> xBox(Shape(0), orv::QUERY_THROW);
    xBox->setPropertyValue(u"OnClick", orv::Any(presentation::ClickAction_NEXTPAGE));
    Start({Arg(u"IsMouseVisible", orv::Any(true))});
    qd::ShowWindow* pWindow = mxController->GetShowWindow();
    ASSERT_NE(pWindow, nullptr);
    struct Case
    {
        const char* what;
        Point aAt;
        sal_uInt16 nPointer;
    };
    // The third case goes back over the box, so that the hand is shown to return after the arrow
    // and not just to be the first shape set.
    for (const Case& c : {Case{"over the box", FrameToWindow(150, 50), POINTER_REFHAND},
                          Case{"beside it", FrameToWindow(20, 20), POINTER_ARROW},
                          Case{"back over it", FrameToWindow(150, 50), POINTER_REFHAND}})
    {
        SCOPED_TRACE(c.what);
        pWindow->MouseMove(MouseEvent(c.aAt));
        EXPECT_EQ(pWindow->GetPointer(), c.nPointer);
    }
    Click(FrameToWindow(150, 50));
    ASSERT_EQ(Index(), 1);
    pWindow->MouseMove(MouseEvent(FrameToWindow(150, 50)));
    EXPECT_EQ(pWindow->GetPointer(), POINTER_ARROW) << "on the next slide";
}

// A click on a link in a text opens the link and moves the show on no further; a click beside
// it advances as ever.
TEST_F(SlideShowOfAPresentation, AClickOnALinkInATextIsTheLinksAndDoesNotAdvance)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    // "Go there", 15 mm high, 5 … 55 mm across and 25 … 45 mm down; "there" links
    auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(500, 2500), Size(5000, 2000)));
    pText->SetModel(&Doc());
    pText->SetMergedItem(QvxFontHeightItem(1500, 100, EE_CHAR_FONTHEIGHT));
    ::Outliner aOutliner(&Doc().GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetText(u"Go ");
    // The field goes in at paragraph 0, position 3, right after the three characters of Go and its
    // space.
    aOutliner.QuickInsertField(QvxFieldItem(QvxURLField(u"#Slide 3", u"there")),
                               ESelection(0, 3, 0, 3));
    pText->SetOutlinerParaObject(aOutliner.CreateParaObject());
    Slide(0).NbcInsertObject(pText);
    Start();
    ASSERT_EQ(Index(), 0);
    // the link's text, blue rather than grey, in the frame the engine drew
    const qd::ShowCanvas& rCanvas = *mxController->GetShowView()->GetShowCanvas();
    // The bounds start turned inside out, so the first hit sets all four and a search without one
    // leaves nLeft above nRight, which the assertion catches.
    sal_Int32 nLeft = 1000, nRight = -1, nTop = 1000, nBottom = -1;
    // The rows 40 to 99 take in the text's place, 50 to 90 pixels down, and the columns stop at
    // 119, just before the red box.
    for (sal_Int32 y = 40; y < 100; ++y)
        for (sal_Int32 x = 0; x < 120; ++x)
        {
            const sal_uInt32 c = rCanvas.FramePixel(x, y);
            const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
            // Blue has to exceed both red and green by more than 60, which leaves out black and
            // the grey edges of the letters, whose three parts are about equal.
            if (b > r + 60 && b > g + 60)
            {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
                nTop = std::min(nTop, y);
                nBottom = std::max(nBottom, y);
            }
        }
    ASSERT_LE(nLeft, nRight) << "no link coloured pixels";
    mxLog->maLog.clear();
    Click(FrameToWindow((nLeft + nRight) / 2, (nTop + nBottom) / 2));
    EXPECT_EQ(mxLog->maLog, (Log{"link #Slide 3"}));
    EXPECT_EQ(Index(), 0) << "the link takes the click";
    // Clear of the box, which ends at 80 down, and of the text, which ends at 110 across.
    Click(FrameToWindow(180, 95)); // beside it
    EXPECT_EQ(Index(), 1);
}

namespace
{
// A frame's dispatch that notes each URL it is asked for and each dispatch with its argument count.
struct ScriptDispatch : cppo::WeakImplHelper<frame::XDispatchProvider, frame::XDispatch>
{
    orv::Reference<frame::XDispatch> queryDispatch(const com::tav::quor::util::URL& rURL,
                                                   const OUString&, sal_Int32) override
    {
        // Gives itself out as the dispatch for whatever URL it is asked for, so the log shows both
        // steps in order: first the query, then the dispatch with its number of arguments.
        maLog.push_back("query " + std::string(rURL.Complete.toUtf8().getStr()));
        return this;
    }
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>&) override
    {
        return {};
    }
    void dispatch(const com::tav::quor::util::URL& rURL,
                  const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        maLog.push_back("dispatch " + std::string(rURL.Complete.toUtf8().getStr()) + " with " +
                        std::to_string(rArgs.getLength()));
    }
    void addStatusListener(const orv::Reference<frame::XStatusListener>&,
                           const com::tav::quor::util::URL&) override
    {
    }
    void removeStatusListener(const orv::Reference<frame::XStatusListener>&,
                              const com::tav::quor::util::URL&) override
    {
    }
    std::vector<std::string> maLog;
};
} // namespace

// A box whose click runs a script has the script's URL dispatched through the document's frame,
// without arguments; a macro named by library and module has no runtime to run it.
TEST_F(SlideShowOfAPresentation, AClickOnAScriptBoxDispatchesTheScriptThroughTheFrame)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    // The show dispatches scripts through the document's frame, which the fixture's shell does not
    // have. This puts a view frame on the shell, with a test frame behind it whose dispatches go
    // to the log, and makes it the current one.
    QfxViewFrame aViewFrame(mpShell.get(), true);
    const rtl::Reference<quortest::TestFrame> xFrame = new quortest::TestFrame(mpParent.get());
    const rtl::Reference<ScriptDispatch> xDispatch = new ScriptDispatch;
    xFrame->m_xDispatchProvider = xDispatch.get();
    aViewFrame.GetFrame().SetFrameInterface(xFrame.get());
    QfxViewFrame::SetCurrent(&aViewFrame);

    const OUString aScript(
        u"vnd.tav.quor.script:Standard.Module1.Hello?language=Basic&location=document");
    const orv::Reference<beans::XPropertySet> xFirst(Shape(0), orv::QUERY_THROW);
    xFirst->setPropertyValue(u"OnClick", orv::Any(presentation::ClickAction_MACRO));
    xFirst->setPropertyValue(u"Bookmark", orv::Any(aScript));
    const orv::Reference<beans::XPropertySet> xSecond(Shape(1), orv::QUERY_THROW);
    xSecond->setPropertyValue(u"OnClick", orv::Any(presentation::ClickAction_MACRO));
    // The second slide's box has the same action with a macro named in another form, by library
    // and module, which is no script URL and so is not dispatched.
    xSecond->setPropertyValue(u"Bookmark", orv::Any(OUString(u"Hello.Module1.Standard.BASIC")));
    Start();
    ASSERT_EQ(Index(), 0);
    Click(FrameToWindow(150, 50));
    const std::string aUrl(aScript.toUtf8().getStr());
    EXPECT_EQ(xDispatch->maLog,
              (std::vector<std::string>{"query " + aUrl, "dispatch " + aUrl + " with 0"}));
    EXPECT_EQ(Index(), 0) << "the script takes the click";

    Click(FrameToWindow(20, 20)); // beside the box
    ASSERT_EQ(Index(), 1);
    Wait(1100); // past the fade into the second slide
    xDispatch->maLog.clear();
    Click(FrameToWindow(150, 50));
    EXPECT_TRUE(xDispatch->maLog.empty()) << "no macro runtime, nothing dispatched";
    EXPECT_EQ(Index(), 1) << "the box takes the click all the same";
    mxShow->endShow();
    // The current frame is a process-wide setting, and aViewFrame ends with this function.
    QfxViewFrame::SetCurrent(nullptr);
}

// A click on a box that starts effects of its own plays them and leaves the slide as it is.
TEST_F(SlideShowOfAPresentation, AClickOnATriggerShapePlaysItsEffectsAndStaysOnTheSlide)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    const NodeRef xRoot = Slide(0).getAnimationNode();
    // The interactive sequence holds the effects set off by a click on a shape, beside the main
    // sequence that a plain click steps through. Its group begins at the event of a click on the
    // box, where the groups made by ClickEffectOn() have no begin set.
    const NodeRef xInteractive =
        Node(u"SequenceTimeContainer", animations::EffectNodeType::INTERACTIVE_SEQUENCE);
    Append(xRoot, xInteractive);
    const NodeRef xClick = Node(u"ParallelTimeContainer");
    xClick->setBegin(orv::Any(
        animations::Event(orv::Any(Shape(0)), animations::EventTrigger::ON_CLICK, orv::Any(), 0)));
    Append(xInteractive, xClick);
    const NodeRef xTiming = Node(u"ParallelTimeContainer");
    xTiming->setBegin(orv::Any(0.0));
    Append(xClick, xTiming);
    const NodeRef xEffect = Node(u"ParallelTimeContainer", animations::EffectNodeType::ON_CLICK);
    Append(xTiming, xEffect);
    const NodeRef xSet = Node(u"AnimateSet");
    xSet->setDuration(orv::Any(0.5));
    orv::Reference<animations::XAnimate>(xSet, orv::QUERY_THROW)->setTarget(orv::Any(Shape(0)));
    Append(xEffect, xSet);
    Slide(0).setAnimationNode(xRoot);
    Start();
    ASSERT_EQ(Index(), 0);
    EXPECT_EQ(mxController->CountShapeEvents(), 1u) << "the box is watched for its effects";
    // Nodes that began with the slide are in the count already, so the click is measured by the
    // difference: the four nodes from the click group down, without the sequence around them.
    const int nBegins = mxLog->mnBegins;
    Click(FrameToWindow(150, 50));
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(mxLog->mnBegins, nBegins + 4) << "click group, timing group, effect and set";
    Wait(600); // a click while the effect runs would end it
    Click(FrameToWindow(20, 20));
    EXPECT_EQ(Index(), 1) << "beside the box a click advances";
}

// The names click actions carry, as the show hands them on to be opened.
TEST_F(SlideShowOfAPresentation, ClickActionsNameTheirBookmarksPageAndProgramsOnlyFiles)
{
    // The number after #page becomes the name Slide with that number, as in #page3 to #Slide 3.
    // Other names stay, and so does a URL whose part after the first hash sign is more than a
    // page, as in a#b#page2.
    const struct
    {
        const char16_t* pUrl;
        const char16_t* pOpened;
    } aBookmarks[] = {
        {u"file:///talks/other.odp#page3", u"file:///talks/other.odp#Slide 3"},
        {u"file:///talks/other.odp#Summary", u"file:///talks/other.odp#Summary"},
        {u"https://example.org/a#b#page2", u"https://example.org/a#b#page2"},
        {u"https://example.org/", u"https://example.org/"},
        {u"#page12", u"#Slide 12"},
    };
    for (const auto& r : aBookmarks)
        EXPECT_EQ(OUString(r.pOpened), qd::ShowBookmarkUrl(r.pUrl)) << OUString(r.pUrl);

    const OUString aBase(u"file:///home/u/talks/deck.odp");
    // Relative bookmarks are resolved against the folder of the document: for deck.odp in
    // /home/u/talks, ../demo.odp gives /home/u/demo.odp. Four steps up from a folder three levels
    // deep stop at the root. Absolute paths and file URLs do not take the base's folder.
    const struct
    {
        const char16_t* pBookmark;
        const char16_t* pBase;
        const char16_t* pFile;
    } aPrograms[] = {
        {u"tools/demo.odp", aBase.getStr(), u"file:///home/u/talks/tools/demo.odp"},
        {u"../demo.odp", aBase.getStr(), u"file:///home/u/demo.odp"},
        {u"../../../../demo.odp", aBase.getStr(), u"file:///demo.odp"},
        {u"./a/./b.odp", aBase.getStr(), u"file:///home/u/talks/a/b.odp"},
        {u"/opt/demo.odp", aBase.getStr(), u"file:///opt/demo.odp"},
        {u"file:///opt/demo.odp", aBase.getStr(), u"file:///opt/demo.odp"},
        {u"tools/demo.odp", u"", u""},                          // a new document has no folder
        {u"tools/demo.odp", u"https://example.org/d.odp", u""}, // nor has a remote one
        {u"https://example.org/run.exe", aBase.getStr(), u""},
        {u"vnd.sun.star.script:x", aBase.getStr(), u""},
        {u"", aBase.getStr(), u""},
    };
    for (const auto& r : aPrograms)
        EXPECT_EQ(OUString(r.pFile), qd::ShowProgramFileUrl(r.pBookmark, r.pBase))
            << OUString(r.pBookmark) << " from " << OUString(r.pBase);
}

TEST(ShowSlideList, ExcludedSlidesAreSkippedButReachableByNumber)
{
    // A document of 5 slides of which the list gets four, slide 2 being left out; 7 is refused.
    // Index means the place in the list and number the place in the document, so index 2 is number
    // 3.
    qd::AnimationSlideController aList(5, {}, qd::AnimationSlideController::ModeAll);
    for (sal_Int32 n : {0, 1, 3, 4})
        aList.InsertSlideNumber(n);
    aList.InsertSlideNumber(7); // not a slide of the document
    ASSERT_EQ(aList.Count(), 4);
    ASSERT_TRUE(aList.SelectIndex(2));
    EXPECT_EQ(aList.CurrentNumber(), 3);
    ASSERT_TRUE(aList.StepBack());
    EXPECT_EQ(aList.CurrentNumber(), 1);
    // A slide outside the list can be shown by number. It has index -1, but the list keeps its
    // place: the step forward goes to 3, the entry after slide 1, which was current before.
    ASSERT_TRUE(aList.SelectNumber(2)) << "an excluded slide by its number";
    EXPECT_EQ(aList.CurrentIndex(), -1);
    EXPECT_EQ(aList.CurrentNumber(), 2);
    ASSERT_TRUE(aList.StepForward());
    EXPECT_EQ(aList.CurrentNumber(), 3) << "the list's entry after the one left";
    EXPECT_FALSE(aList.SelectNumber(5));
    ASSERT_TRUE(aList.SelectIndex(3));
    EXPECT_FALSE(aList.StepForward()) << "no wrap forward";
}

TEST(ShowSlideList, ALoopingListStepsBackFromTheFirstToTheLast)
{
    qd::AnimationSlideController aList(3, {}, qd::AnimationSlideController::ModeAll);
    for (sal_Int32 n : {0, 1, 2})
        aList.InsertSlideNumber(n);
    // The test before leaves wrapping off and cannot step past the last entry. With it on, the
    // step back from index 0 goes to index 2, the last of three.
    aList.SetWrap(true);
    ASSERT_TRUE(aList.SelectIndex(0));
    ASSERT_TRUE(aList.StepBack());
    EXPECT_EQ(aList.CurrentIndex(), 2);
}

TEST_F(SlideShowOfAPresentation, TheViewCentresTheSlideInTheWindow)
{
    Doc().CreateFirstPages();
    // The slide is fitted into the window less one pixel and centred. At 1024 × 768 a slide of
    // 28000 × 15750 gets the full width and 576 of the height, which leaves (768 − 576) / 2 = 96
    // above it. Mode 2 makes it smaller, 993 × 745, with offsets of 31 / 2 = 15 and 23 / 2 = 11,
    // the fractions dropped. A window without room still gets a scale of 1 and not 0.
    const struct
    {
        Size aWindow, aSlide;
        sal_Int32 eMode;
        double m00, m02, m11, m12;
    } aCases[] = {
        {Size(1025, 769), Size(28000, 21000), 0, 1024, 0, 768, 0},
        {Size(1025, 769), Size(28000, 15750), 0, 1024, 0, 576, 96},
        {Size(1025, 769), Size(28000, 21000), 2, 993, 15, 745, 11},
        {Size(0, 0), Size(28000, 21000), 0, 1, 0, 1, 0},
        {Size(1, 0), Size(28000, 21000), 0, 1, 0, 1, 0},
    };
    for (const auto& c : aCases)
    {
        Slide(0).SetSize(c.aSlide);
        mpParent->SetSizePixel(c.aWindow);
        qd::ShowWindow aWindow(nullptr, mpParent.get());
        aWindow.SetSizePixel(c.aWindow);
        rtl::Reference<qd::SlideShowView> xView(
            new qd::SlideShowView(aWindow, &Doc(), c.eMode, nullptr, false));
        const auto m = xView->getTransformation();
        EXPECT_EQ(m.m00, c.m00) << c.aWindow.Width() << " x " << c.aWindow.Height();
        EXPECT_EQ(m.m02, c.m02);
        EXPECT_EQ(m.m11, c.m11);
        EXPECT_EQ(m.m12, c.m12);
        EXPECT_EQ(m.m01, 0.0);
        EXPECT_EQ(m.m10, 0.0);
        // The view refers to aWindow, which ends with this round of the loop, so it is disposed
        // first.
        xView->dispose();
    }
}

TEST_F(SlideShowOfAPresentation, AShowOfAnEmptyPresentationDoesNotStart)
{
    // a document without slides
    Start();
    EXPECT_FALSE(mxShow->isShowRunning());
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_EQ(mpParent->GetChildCount(), 0u) << "no show window is left behind";
    // the document's own settings ask for a full-screen show
    mxShow->startShow();
    EXPECT_FALSE(mxShow->isShowRunning());
    EXPECT_EQ(mxShow->GetFullScreenWindow(), nullptr);
}

TEST_F(SlideShowOfAPresentation, ABadStartArgumentIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
    // A value out of range, a value of the wrong type and an unknown name. As start arguments all
    // three give the same exception; as properties an unknown name gives one of its own, which the
    // test of the properties checks.
    const struct
    {
        const char16_t* pName;
        orv::Any aValue;
    } aCases[] = {
        {u"Pause", orv::Any(sal_Int32(-1))},
        {u"IsEndless", orv::Any(sal_Int32(1))},
        {u"NoSuchArgument", orv::Any(true)},
    };
    for (const auto& rCase : aCases)
    {
        EXPECT_THROW(mxShow->startShowWithArguments({Arg(rCase.pName, rCase.aValue)}),
                     lang::IllegalArgumentException)
            << OUString(rCase.pName);
        EXPECT_FALSE(mxShow->isShowRunning());
    }
}

TEST_F(SlideShowOfAPresentation, ClosingTheDocumentDuringAShowEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides());
    Start();
    ASSERT_TRUE(mxShow->isShowRunning());
    // Starts the first slide's effect, so that the document goes while the engine is in the middle
    // of something.
    Key(KEY_RIGHT);
    mpShell.reset(); // the document goes with its shell
    EXPECT_FALSE(mxShow->isShowRunning());
    EXPECT_TRUE(mxShow->IsDisposed());
    // The show object outlives the document in mxShow, but disposed: starting it or asking for its
    // controller throws, while the calls made on the old controller below just do nothing.
    EXPECT_THROW(mxShow->startShow(), lang::DisposedException);
    EXPECT_THROW(mxShow->getShowController(), lang::DisposedException);
    EXPECT_EQ(mpParent->GetChildCount(), 0u);
    // what was under way finds nothing to act on
    mxController->nextEffect();
    mxController->nextSlide();
    Key(KEY_SPACE);
    Click();
    Wait(5000);
    EXPECT_FALSE(mxController->isEngineRunning());
}

// The document goes during a full-screen show: the show's own frame and window go first.
TEST_F(SlideShowOfAPresentation, ClosingTheDocumentDuringAFullScreenShowClosesItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
    mxShow->startShow(); // the document's settings: full screen
    ASSERT_TRUE(mxShow->isShowRunning());
    const qd::FullScreenWorkWindow* pWorkWindow = mxShow->GetFullScreenWindow();
    ASSERT_NE(pWorkWindow, nullptr);
    ASSERT_NE(QfxViewFrame::GetFirst(mpShell.get(), false), nullptr) << "the show's frame";
    // Kept as an address to look up by; the object itself is gone after the reset, and so is
    // pWorkWindow's.
    const QfxObjectShell* pGone = mpShell.get();
    mpShell.reset();
    EXPECT_TRUE(mxShow->IsDisposed());
    EXPECT_FALSE(::Window::IsAlive(pWorkWindow));
    EXPECT_EQ(QfxViewFrame::GetFirst(pGone, false), nullptr) << "no frame shows the shell";
}

TEST_F(SlideShowOfAPresentation, ThePenDrawsOnTheSlideAndAKeyPutsItDown)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    Doc().getPresentationSettings().mnPenColor = 0x0000FF;
    Start({Arg(u"UsePen", orv::Any(true))});
    ASSERT_TRUE(mxController->isPenUsed());
    EXPECT_EQ(mxController->getPenColour(), 0x0000FF);
    EXPECT_FALSE(mxController->GetShowWindow()->IsMouseAutoHide()) << "the pen is seen";

    // The line runs at y 30 from x 20 to 180, across the white of the slide and the box, which
    // covers 120 to 180 by 20 to 80. The samples at x 40 and 150 lie on it, the one at y 50 in the
    // box but below it.
    Stroke({Point(20, 30), Point(180, 30)});
    EXPECT_EQ(Index(), 0) << "with the pen a click draws, it does not advance";
    EXPECT_EQ(FramePixel(40, 30), 0x0000FFu) << "on the white slide";
    EXPECT_EQ(FramePixel(150, 30), 0x0000FFu) << "over the red box";
    EXPECT_EQ(FramePixel(150, 50), RED) << "below the line";

    mxController->setPenColour(0x00FF00);
    Stroke({Point(20, 80), Point(100, 80)});
    EXPECT_EQ(FramePixel(60, 80), GREEN) << "the new colour";
    EXPECT_EQ(FramePixel(40, 30), 0x0000FFu) << "the first line keeps its own";

    Key(KEY_SPACE);
    EXPECT_FALSE(mxController->isPenUsed()) << "a key puts the pen down";
    EXPECT_EQ(Index(), 0) << "and does nothing else";
    EXPECT_EQ(FramePixel(40, 30), 0x0000FFu) << "what was drawn stays";
    // The same movement without the pen is an ordinary click, so it leaves the slide. The fade is
    // waited out before the next slide is read, where the old line must not show.
    Stroke({Point(20, 90), Point(100, 90)});
    EXPECT_EQ(FramePixel(60, 90), 0xFFFFFFu) << "without the pen nothing is drawn";
    EXPECT_EQ(Index(), 1) << "and a click advances again";
    Wait(1500);
    EXPECT_EQ(FramePixel(40, 30), 0xFFFFFFu) << "the next slide is clean";
}

TEST_F(SlideShowOfAPresentation, ASelectedCustomShowPlaysItsSlidesInItsOrder)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    // The custom show sets the order, excluded slides drop out of it, and a slide may come twice.
    // When the exclusion would leave nothing, as in the third case, it is disregarded; a custom
    // show without slides plays the document's three.
    const struct
    {
        std::vector<sal_uInt16> aShow;
        std::vector<sal_uInt16> aExcluded;
        std::vector<sal_Int32> aPlayed;
    } aCases[] = {
        {{2, 0}, {}, {2, 0}},
        {{2, 1, 0}, {1}, {2, 0}},
        {{1, 1}, {1}, {1, 1}}, // all excluded: all shown
        {{}, {}, {0, 1, 2}},   // an empty custom show: every slide
    };
    QdCustomShowList* pShows = Doc().GetCustomShowList(true);
    for (const auto& c : aCases)
    {
        for (sal_uInt16 n = 0; n < 3; ++n)
            Slide(n).SetExcluded(std::find(c.aExcluded.begin(), c.aExcluded.end(), n) !=
                                 c.aExcluded.end());
        auto* pShow = new QdCustomShow(&Doc());
        pShow->SetName(u"Backwards");
        for (sal_uInt16 n : c.aShow)
            pShow->Insert(&Slide(n));
        // Remove() hands the show back without deleting it, so that is done here. One show under
        // the name is in the list at a time, and the property finds it by that name.
        while (pShows->Count())
            delete pShows->Remove(0);
        pShows->Insert(pShow);
        mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
        mxShow->setPropertyValue(u"CustomShow", orv::Any(OUString(u"Backwards")));
        Start();
        ASSERT_TRUE(mxController.is());
        std::vector<sal_Int32> aPlayed;
        for (sal_Int32 i = 0; i < mxController->countSlides(); ++i)
        {
            // The index is the place in the show played, the number read back the place in the
            // document, which is what aPlayed lists.
            mxController->jumpToIndex(i);
            aPlayed.push_back(mxController->GetCurrentSlideNumber());
        }
        EXPECT_EQ(aPlayed, c.aPlayed) << c.aShow.size() << " slides in the custom show";
        mxShow->endShow();
    }
    for (sal_uInt16 n = 0; n < 3; ++n)
        Slide(n).SetExcluded(false);
    mxShow->setPropertyValue(u"IsShowAll", orv::Any(true));
    Start();
    EXPECT_EQ(mxController->countSlides(), 3) << "showing all deselects the custom show";
}

TEST_F(SlideShowOfAPresentation, ThePropertiesAreTheDocumentsShowSettings)
{
    Doc().CreateFirstPages();
    Doc().CompleteNewOrLoad(NEW_DOC); // only a complete document takes modification marks
    mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
    qd::SlideShowSettings& rSettings = Doc().getPresentationSettings();
    const orv::Reference<beans::XPropertySet> xProps(
        static_cast<beans::XPropertySet*>(mxShow.get()));
    // The rows build on one another. bModifies is false where the value is the one already held,
    // as in the second IsLoop and the repeated pages, or where the name fits no custom show. The
    // pen colour keeps its lower 24 bits, 0x12345678 giving 0x345678, and is read back unsigned.
    // After a first page the show no longer plays all slides, so the same IsShowAll that changed
    // nothing in the first row counts as a change later.
    const struct
    {
        const char16_t* pName;
        orv::Any aValue;
        orv::Any aRead; // void: the value written
        bool bModifies;
    } aCases[] = {
        {u"IsShowAll", orv::Any(true), {}, false},
        {u"IsLoop", orv::Any(true), {}, true},
        {u"IsLoop", orv::Any(true), {}, false},
        {u"PenColor", orv::Any(sal_Int32(0x12345678)), orv::Any(sal_uInt32(0x345678)), true},
        {u"Pause", orv::Any(sal_Int32(3)), {}, true},
        {u"IsTransitionOnClick", orv::Any(false), {}, true},
        {u"IsAutomatic", orv::Any(true), {}, true},
        {u"CustomShow", orv::Any(OUString(u"Any")), orv::Any(OUString()), false},
        {u"FirstPage", orv::Any(OUString(u"page2")), {}, true},
        {u"FirstPage", orv::Any(OUString(u"page2")), {}, false},
        {u"LastPage", orv::Any(OUString(u"page3")), {}, true},
        {u"LastPage", orv::Any(OUString(u"page3")), {}, false},
        {u"IsShowAll", orv::Any(true), {}, true},
        {u"FirstPage", orv::Any(OUString(u"page2")), {}, true}, // the range replaces all slides
        {u"IsShowAll", orv::Any(true), {}, true},
    };
    for (const auto& c : aCases)
    {
        Doc().SetChanged(false);
        xProps->setPropertyValue(c.pName, c.aValue);
        EXPECT_EQ(xProps->getPropertyValue(c.pName), c.aRead.hasValue() ? c.aRead : c.aValue)
            << OUString(c.pName);
        EXPECT_EQ(Doc().IsChanged(), c.bModifies) << OUString(c.pName);
    }
    EXPECT_EQ(rSettings.mnPenColor, 0x345678);
    // Two of the properties are stored under other names: IsTransitionOnClick set to false is
    // mbLockedPages true, and IsAutomatic set to true is mbManual true.
    EXPECT_TRUE(rSettings.mbLockedPages);
    EXPECT_TRUE(rSettings.mbManual);
    EXPECT_TRUE(rSettings.mbAll);
    EXPECT_EQ(xProps->getPropertyValue(u"FirstPage"), orv::Any(OUString()))
        << "no range while all slides are shown";
    // The page is stored under the name the user sees, translated from page2, and it stays stored
    // while showing all slides hides it from FirstPage.
    EXPECT_EQ(rSettings.maPresPage, QdGenericDrawPage::ApiNameToUiName(u"page2"));

    Doc().SetChanged(false);
    EXPECT_THROW(xProps->setPropertyValue(u"Pause", orv::Any(sal_Int32(-1))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(xProps->setPropertyValue(u"IsEndless", orv::Any(sal_Int32(1))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(xProps->setPropertyValue(u"NoSuchSetting", orv::Any(true)),
                 beans::UnknownPropertyException);
    EXPECT_EQ(rSettings.mnPauseTimeout, 3) << "a refused value changes nothing";
    EXPECT_FALSE(Doc().IsChanged());
    EXPECT_FALSE(Doc().GetCustomShowList()) << "no custom show list was made for the setting";

    mxShow->dispose();
    EXPECT_THROW(xProps->getPropertyValue(u"Pause"), lang::DisposedException);
}

TEST_F(SlideShowOfAPresentation, TheDocumentModelHandsOutItsShowAsAComponent)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    const rtl::Reference<QdXBrevantDocument> xModel =
        QdXBrevantDocument::GetDocumentObjectOfModel(Doc());
    ASSERT_TRUE(xModel.is());
    const orv::Reference<presentation::XPresentationSupplier> xSupplier(
        static_cast<cppo::OWeakObject*>(xModel.get()), orv::QUERY);
    ASSERT_TRUE(xSupplier.is());
    const orv::Reference<presentation::XPresentation2> xPresentation = xSupplier->getSlideShow();
    ASSERT_TRUE(xPresentation.is());
    mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
    EXPECT_EQ(xPresentation.get(), static_cast<presentation::XPresentation2*>(mxShow.get()))
        << "the document's one show";
    const orv::Reference<lang::XServiceInfo> xInfo(xPresentation, orv::QUERY_THROW);
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.presentation.Presentation"));
    EXPECT_FALSE(xPresentation->getShowController().is());

    xPresentation->startShowWithArguments(
        {Arg(u"IsFullScreen", orv::Any(false)),
         Arg(u"ParentWindow", orv::Any(ZAVOrvHelper::GetInterface(mpParent.get())))});
    Wait(100);
    ASSERT_TRUE(xPresentation->isShowRunning());
    const orv::Reference<presentation::XSlideShowController> xController =
        xPresentation->getShowController();
    ASSERT_TRUE(xController.is());
    EXPECT_EQ(xController->countSlides(), 3);
    xController->nextSlide();
    EXPECT_EQ(xController->currentSlideIndex(), 1);
    EXPECT_EQ(xController->currentSlide(),
              orv::Reference<drawing::XDrawPage>(Slide(1).getOrvPage(), orv::QUERY));
    EXPECT_THROW(xController->slideAt(3), lang::IndexOutOfBoundsException);
    xPresentation->endShow();
    EXPECT_FALSE(xPresentation->isShowRunning());
    EXPECT_FALSE(xPresentation->getShowController().is());
}

// The document's listeners hear that a show starts and that it ends, the document as source.
TEST_F(SlideShowOfAPresentation, TheDocumentsListenersHearTheShowStartAndEnd)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    const rtl::Reference<QdXBrevantDocument> xModel =
        QdXBrevantDocument::GetDocumentObjectOfModel(Doc());
    ASSERT_TRUE(xModel.is());
    const rtl::Reference<qdtest::DocumentEventLog> xLog = new qdtest::DocumentEventLog;
    xModel->addDocumentEventListener(xLog.get());
    Start();
    ASSERT_TRUE(mxShow->isShowRunning());
    EXPECT_EQ((std::vector<std::string>{"OnStartPresentation"}), xLog->Names(true));
    // A slide change in between must not reach the document's listeners; the list below is
    // compared whole and has no place for it.
    Key(KEY_RIGHT);
    mxShow->endShow();
    EXPECT_EQ((std::vector<std::string>{"OnStartPresentation", "OnEndPresentation"}),
              xLog->Names(true));
    for (const auto& rHeard : xLog->maHeard)
        EXPECT_EQ(orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xModel.get())),
                  rHeard.xSource);
    xModel->removeDocumentEventListener(xLog.get());
}

TEST_F(SlideShowOfAPresentation, AChangeOfTheDisplaysStartsAFullScreenShowAnewAtItsSlide)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
    mxShow->startShow(); // the document's settings: full screen
    ASSERT_NE(mxShow->GetFullScreenWindow(), nullptr);
    EXPECT_EQ(qd::SlideShowRestarter::CountDisplays(), 1);
    const rtl::Reference<qd::SlideshowImpl> xFirst = mxShow->GetController();
    xFirst->nextSlide();
    ASSERT_EQ(xFirst->GetCurrentSlideNumber(), 1);

    // The change of displays just posts a restart. The second change comes while it is pending and
    // adds no other; when the event runs, the count has gone from 1 to 3, and the show starts
    // again at the slide it was on.
    Application::SetDisplayCount(2);
    ASSERT_TRUE(mxShow->GetFullScreenWindow()->GetRestarter()->IsRestartPending());
    Application::SetDisplayCount(3); // before the restart ran: still one restart
    EXPECT_EQ(mxShow->GetController(), xFirst) << "nothing happens before the posted event";
    Wait(10);
    const rtl::Reference<qd::SlideshowImpl> xSecond = mxShow->GetController();
    ASSERT_TRUE(xSecond.is());
    EXPECT_NE(xSecond, xFirst) << "ended and started anew";
    EXPECT_TRUE(xFirst->IsDisposed());
    EXPECT_TRUE(mxShow->isShowRunning());
    EXPECT_EQ(xSecond->GetCurrentSlideNumber(), 1) << "at the slide it was showing";
    EXPECT_EQ(xSecond->GetSettings().maPresPage, QdGenericDrawPage::ApiNameToUiName(u"page2"));

    // the new window counted three displays: a change that ends at three again does nothing
    Application::SetDisplayCount(2);
    // The displays are compared with the 3 the window counted when it was made, so going to 2 and
    // back is no change by the time the event runs.
    Application::SetDisplayCount(3);
    Wait(10);
    EXPECT_EQ(mxShow->GetController(), xSecond);

    // a named slide is found by its name
    Slide(1).SetName(u"Middle");
    Application::SetDisplayCount(2);
    Wait(10);
    const rtl::Reference<qd::SlideshowImpl> xThird = mxShow->GetController();
    ASSERT_TRUE(xThird.is());
    EXPECT_NE(xThird, xSecond);
    EXPECT_EQ(xThird->GetCurrentSlideNumber(), 1) << "at the named slide it was showing";
    EXPECT_EQ(xThird->GetSettings().maPresPage, u"Middle");
}

TEST_F(SlideShowOfAPresentation, TheContextMenuOffersWhatTheShowCanDoAndDoesIt)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    Start();
    std::string aState;
    // A choice of 0 closes the menu, which is enough to read it. Items 20 to 22 of the go-to menu
    // stand for the three slides, with the star at the current one; 8 is disabled on the first
    // slide and 9 on the last.
    ContextMenu(0, &aState);
    // in a window: no pen; nothing to go back to; the first slide is current
    EXPECT_EQ(aState, "2 -1 3[-8 9 20* 21 22] -14 4[5 6 11] -12 -13 -16 7");
    EXPECT_FALSE(mxController->isShowPaused()) << "a menu closed without a choice resumes";

    ContextMenu(22); // slide 3 from the go-to menu
    EXPECT_EQ(Index(), 2);
    ContextMenu(0, &aState);
    EXPECT_EQ(aState, "-2 1 3[8 -9 20 21 22*] 14 4[5 6 11] -12 -13 -16 7");
    // Back returns to the slide seen before the jump, index 0; the previous slide would be index
    // 1.
    ContextMenu(14); // back
    EXPECT_EQ(Index(), 0);

    ContextMenu(5); // black
    EXPECT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_BLANK);
    EXPECT_EQ(mxController->GetShowWindow()->GetBackgroundColour().GetRGBColor(), 0x000000u);
    EXPECT_TRUE(mxController->isShowPaused()) << "blanked from the menu, the show stays paused";
    // The button that opens the menu at other times here ends the blank. No script is set for a
    // menu, as none comes up.
    mxController->GetShowWindow()->MouseButtonUp(MouseEvent(Point(30, 30), 1, 0, MOUSE_RIGHT));
    Wait(50);
    EXPECT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_NORMAL) << "any button ends a blank";
    EXPECT_FALSE(mxController->isShowPaused());

    // The show resumes after a menu just when the menu itself paused it; a pause from before is
    // kept and has to be lifted separately.
    mxController->pauseShow();
    ContextMenu(0);
    EXPECT_TRUE(mxController->isShowPaused()) << "a paused show stays paused";
    mxController->resumeShow();
    ContextMenu(2);
    EXPECT_EQ(Index(), 1) << "next";
    ContextMenu(7);
    EXPECT_FALSE(mxShow->isShowRunning()) << "end show";
    EXPECT_EQ(mxController->GetRestartPage(), 1);
}

TEST_F(SlideShowOfAPresentation, TheNotesDialogFollowsTheShowToTheEndScreen)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    const auto notes = [this](sal_uInt16 n, const char16_t* pText)
    {
        // The notes page of slide n has the same number among the notes pages. The lambda's
        // assertions leave only the lambda, hence the macro around its calls.
        QdPage* pNotes = Doc().GetQdPage(n, PK_NOTES);
        ASSERT_NE(pNotes, nullptr);
        QdrObject* pObject = pNotes->GetPresObj(PRESOBJ_NOTES);
        if (!pObject) // the test's pages have no layout that would make one
            pObject = pNotes->CreateDefaultPresObj(PRESOBJ_NOTES, true);
        ASSERT_NE(pObject, nullptr);
        pNotes->SetTextForPageObj(PRESOBJ_NOTES, pText);
        pObject->SetEmptyPresObj(false); // written by the presenter, no longer the prompt
    };
    ASSERT_NO_FATAL_FAILURE(notes(0, u"Say hello"));
    ASSERT_NO_FATAL_FAILURE(notes(1, u"Show the figures"));
    Start();
    ContextMenu(11);
    // The pointer is good until the show ends and takes the dialog with it, after which
    // GetNotesDialog() gives null.
    qd::QdNotesDlg* pNotes = mxController->GetNotesDialog();
    ASSERT_NE(pNotes, nullptr);
    EXPECT_TRUE(pNotes->IsVisible());
    EXPECT_EQ(pNotes->GetPageLine().GetText(), u"1");
    EXPECT_EQ(pNotes->GetNotesEdit().GetText(), u"Say hello");
    Key(KEY_SPACE); // the show window has the focus back
    ASSERT_EQ(Index(), 1);
    EXPECT_EQ(pNotes->GetPageLine().GetText(), u"2");
    EXPECT_EQ(pNotes->GetNotesEdit().GetText(), u"Show the figures");
    Key(KEY_END);
    EXPECT_EQ(pNotes->GetPageLine().GetText(), u"3");
    EXPECT_EQ(pNotes->GetNotesEdit().GetText(), u"") << "a slide without notes";
    Key(KEY_SPACE);
    ASSERT_EQ(WindowMode(), qd::ShowWindow::SHOWWINDOWMODE_END);
    EXPECT_EQ(pNotes->GetPageLine().GetText(), u"");
    EXPECT_FALSE(pNotes->GetPageLine().IsEnabled());
    EXPECT_FALSE(pNotes->GetNotesEdit().IsEnabled());
    std::string aState;
    ContextMenu(0, &aState);
    EXPECT_NE(aState.find("-11"), std::string::npos) << "no notes on the end screen: " << aState;
    mxShow->endShow();
    EXPECT_EQ(mxController->GetNotesDialog(), nullptr) << "the dialog ends with the show";
}

TEST_F(SlideShowOfAPresentation, ThePenColourDialogListsThePaletteAfterTheColourInUse)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    XColorTable& rPalette = Doc().GetColorTable();
    rPalette.Insert(XColorEntry(u"Blue", Color(0x0000FF)));
    rPalette.Insert(XColorEntry(u"Red", Color(0xFF0000)));
    rPalette.Insert(XColorEntry(u"Green", Color(0x00FF00)));
    Doc().getPresentationSettings().mnPenColor = 0x123456;
    mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
    // The pen's menu items are disabled in a window, so the show starts full screen; Start(),
    // which asks for a window, is left aside and mxController set by hand for ContextMenu().
    mxShow->startShowWithArguments({Arg(u"UsePen", orv::Any(true))}); // full screen
    mxController = mxShow->GetController();
    ASSERT_TRUE(mxController.is());
    std::string aState;
    ContextMenu(0, &aState);
    EXPECT_NE(aState.find("-12 13 16"), std::string::npos) << "full screen with the pen";

    // The colour in use heads the list. When the palette has it, it moves up and is not listed
    // again, so red gives three entries and 0x123456 four. The position chosen counts in that
    // list: 3 is Green in the first case, and 1 is Blue in the second. Cancelling leaves the
    // colour.
    const struct
    {
        sal_Int32 nColour;
        std::vector<std::string> aEntries;
        sal_uInt16 nChoose; // 0xFFFF: cancel
        sal_Int32 nAfter;
    } aCases[] = {
        {0x123456, {"", "Blue", "Red", "Green"}, 3, 0x00FF00},
        {0xFF0000, {"Red", "Blue", "Green"}, 1, 0x0000FF},
        {0xFF0000, {"Red", "Blue", "Green"}, 0xFFFF, 0xFF0000},
    };
    for (const auto& c : aCases)
    {
        mxController->setPenColour(c.nColour);
        std::vector<std::string> aEntries;
        sal_uInt16 nSelected = 0xFFFF;
        // Queued before the menu, whose choice of 16 opens the dialog. The handler copies what it
        // sees into locals; they are compared after ContextMenu() has returned.
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                ListBox& rList = static_cast<qd::QdSetPenColorDlg&>(rDialog).GetColorList();
                nSelected = rList.GetSelectEntryPos();
                for (sal_uInt16 n = 0; n < rList.GetEntryCount(); ++n)
                    aEntries.push_back(std::string(rList.GetEntry(n).toUtf8().view()));
                if (c.nChoose == 0xFFFF)
                {
                    rDialog.EndDialog(RET_CANCEL);
                    return;
                }
                rList.SelectEntryPos(c.nChoose);
                rDialog.GetControl<PushButton>(1)->Click();
            });
        ContextMenu(16);
        EXPECT_EQ(aEntries, c.aEntries) << std::hex << c.nColour;
        EXPECT_EQ(nSelected, 0) << "the colour in use is selected";
        EXPECT_EQ(mxController->getPenColour(), c.nAfter);
        EXPECT_FALSE(DialogScript::HasPending());
    }
    DialogScript::Reset();
}

TEST(SlideRendererSize, TheLargestSizeOfTheSlidesRatioInsideTheMaximum)
{
    const rtl::Reference<qd::presenter::SlideRenderer> xRenderer = new qd::presenter::SlideRenderer;
    // The height follows from the width or the width from the height, whichever fits: ratio 4:3 in
    // 400 × 400 gives 400 × 300, ratio 2 in 401 × 100 gives 200 × 100. Fractions are dropped, 100
    // / 3 giving 33, and a zero in the ratio or the maximum gives an empty size.
    const struct
    {
        double fRatio;
        sal_Int32 nWidth, nHeight, nExpectedWidth, nExpectedHeight;
    } aCases[] = {
        {4.0 / 3.0, 400, 400, 400, 300}, {0.5, 400, 400, 200, 400}, {4.0 / 3.0, 400, 0, 0, 0},
        {0.0, 400, 400, 0, 0},           {2.0, 401, 100, 200, 100}, {1.0 / 3.0, 100, 100, 33, 100},
    };
    for (const auto& c : aCases)
    {
        const com::tav::quor::awt::Size aSize =
            xRenderer->computePreviewSize(c.fRatio, {c.nWidth, c.nHeight});
        EXPECT_EQ(aSize.Width, c.nExpectedWidth) << c.fRatio << " in " << c.nWidth;
        EXPECT_EQ(aSize.Height, c.nExpectedHeight) << c.fRatio << " in " << c.nWidth;
    }
}

TEST_F(SlideShowOfAPresentation, TheSlideRendererPaintsASlidesPreviewAtItsRatio)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    const rtl::Reference<qd::presenter::SlideRenderer> xRenderer = new qd::presenter::SlideRenderer;
    const orv::Reference<drawing::XDrawPage> xSlide(Slide(0).getOrvPage(), orv::QUERY_THROW);
    // Factors out of the ordinary, 0, negative and large, must paint the slide as well as 1 does.
    for (const sal_Int16 nFactor :
         {sal_Int16(1), sal_Int16(0), sal_Int16(-3), sal_Int16(4), sal_Int16(25)})
    {
        const BitmapEx aPreview = xRenderer->CreatePreview(xSlide, {300, 300}, nFactor);
        // The slide is twice as wide as high, so 300 × 300 gives 300 × 150 at 3 pixels a
        // millimetre. The box then covers 180 to 270 across and 30 to 120 down, with its centre at
        // (225, 75); (100, 75) is the white beside it.
        ASSERT_EQ(aPreview.GetSizePixel(), Size(300, 150)) << nFactor;
        Bitmap aBitmap = aPreview.GetBitmap();
        if (nFactor == 4)
        {
            EXPECT_TRUE(WriteBitmapToPNG(
                aBitmap, OUString::fromUtf8(::testing::TempDir() + "slide-preview.png")));
        }
        BitmapReadAccess* pAccess = aBitmap.AcquireReadAccess();
        ASSERT_NE(pAccess, nullptr);
        const auto rgb = [pAccess](long x, long y)
        {
            const BitmapColor c = pAccess->GetColor(y, x);
            return sal_uInt32(c.GetRed()) << 16 | sal_uInt32(c.GetGreen()) << 8 | c.GetBlue();
        };
        // the box lies 60 … 90 mm across and 10 … 40 mm down the 100 × 50 mm slide
        EXPECT_EQ(rgb(225, 75), RED) << nFactor;
        EXPECT_EQ(rgb(100, 75), 0xFFFFFFu) << nFactor;
        if (nFactor <= 1)
        {
            EXPECT_NE(rgb(0, 0), 0xFFFFFFu) << "the frame, " << nFactor;
        }
        aBitmap.ReleaseAccess(pAccess);
    }
    EXPECT_EQ(xRenderer->CreatePreview(xSlide, {300, 0}, 1).GetSizePixel(), Size(0, 0));
    const auto aBitmap = xRenderer->createPreview(xSlide, {100, 100}, 2);
    ASSERT_TRUE(aBitmap.is());
    EXPECT_EQ(aBitmap->getSize().Width, 100);
    EXPECT_EQ(aBitmap->getSize().Height, 50);
    try
    {
        // Caught by hand because the test also looks into the exception, at the position of the
        // argument and the message; the line after the call is reached if nothing is thrown.
        xRenderer->createPreview({}, {100, 100}, 1);
        ADD_FAILURE() << "no slide was accepted";
    }
    catch (const lang::IllegalArgumentException& e)
    {
        EXPECT_EQ(e.ArgumentPosition, 0);
        EXPECT_EQ(e.Message, u"SlideRenderer::createPreview() called with invalid slide");
    }
}

TEST_F(SlideShowOfAPresentation, ARehearsalEndsWithTheTotalOfTheTimesItTook)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
    mxShow->startShowWithArguments(
        {Arg(u"RehearseTimings", orv::Any(true)), Arg(u"IsFullScreen", orv::Any(false)),
         Arg(u"ParentWindow", orv::Any(ZAVOrvHelper::GetInterface(mpParent.get())))});
    mxController = mxShow->GetController();
    ASSERT_TRUE(mxController.is());
    ModalScript::Reset();
    qd::ShowWindow::Mode eBehindTheBox = qd::ShowWindow::SHOWWINDOWMODE_NORMAL;
    // The box opens during the last Key(), and the handler answers it; the mode of the window is
    // read at that moment, as the show has ended by the time Key() returns.
    ModalScript::SetHandler(
        [&](const ModalRecord&)
        {
            eBehindTheBox = WindowMode();
            return short(RET_OK);
        });
    // Key() adds 50 ms to the slide after it, so the slides have 2.0, 3.05 and 61.05 s. In whole
    // seconds that is 2, 3 and 61, together 66, which the message gives as 00:01:06.
    for (const sal_uInt32 nMs : {2000u, 3000u, 61000u})
    {
        Wait(nMs);
        Key(KEY_SPACE);
    }
    ASSERT_EQ(ModalScript::GetShown().size(), 1u) << "one box at the end";
    EXPECT_EQ(ModalScript::GetShown().back().aMessage,
              u"The new timings of the slides add up to 00:01:06 ");
    EXPECT_EQ(eBehindTheBox, qd::ShowWindow::SHOWWINDOWMODE_BLANK);
    EXPECT_FALSE(mxShow->isShowRunning()) << "and the show ends";
    EXPECT_EQ(Slide(0).GetTime(), 2u);
    EXPECT_EQ(Slide(2).GetTime(), 61u);
    ModalScript::Reset();
}

TEST_F(SlideShowOfAPresentation, TheDisplayOptionChoosesTheScreenOfAFullScreenShow)
{
    ASSERT_NO_FATAL_FAILURE(MakeThreeSlides(false));
    mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
    // Option 0 leads to screen 0 with one display as with three, and a higher option n to screen n
    // − 1, as 2 gives 1 and 1 gives 0. The option is set anew before each start, with the displays
    // already in place.
    const struct
    {
        sal_Int32 nOption, nDisplays, nScreen;
    } aCases[] = {{0, 1, 0}, {2, 3, 1}, {1, 2, 0}, {0, 3, 0}};
    for (const auto& c : aCases)
    {
        Application::SetDisplayCount(c.nDisplays);
        mxShow->setPropertyValue(u"Display", orv::Any(c.nOption));
        EXPECT_EQ(mxShow->getPropertyValue(u"Display"), orv::Any(c.nOption));
        mxShow->startShow();
        ASSERT_NE(mxShow->GetFullScreenWindow(), nullptr);
        EXPECT_EQ(mxShow->GetFullScreenWindow()->GetFullScreenDisplay(), c.nScreen)
            << "option " << c.nOption;
        mxShow->endShow();
    }
    mxShow->setPropertyValue(u"Display", orv::Any(sal_Int32(0)));
}
} // namespace
