// The control base, and the keys, mouse and painting of a component window as its listeners
// hear them.
#include <awtbridge/device.hxx>
#include <awtbridge/orvcontrol.hxx>
#include <awtbridge/orvhelper.hxx>

#include <com/tav/quor/awt/KeyEvent.hxx>
#include <com/tav/quor/awt/KeyModifier.hxx>
#include <com/tav/quor/awt/MouseButton.hxx>
#include <com/tav/quor/awt/MouseEvent.hxx>
#include <com/tav/quor/awt/PaintEvent.hxx>
#include <com/tav/quor/awt/PosSize.hxx>
#include <com/tav/quor/awt/WindowEvent.hxx>
#include <com/tav/quor/awt/XKeyListener.hxx>
#include <com/tav/quor/awt/XMouseListener.hxx>
#include <com/tav/quor/awt/XMouseMotionListener.hxx>
#include <com/tav/quor/awt/XPaintListener.hxx>
#include <com/tav/quor/awt/XView.hxx>
#include <com/tav/quor/awt/XWindowEvents.hxx>
#include <com/tav/quor/awt/XWindowListener.hxx>
#include <com/tav/quor/awt/XWindowPeer.hxx>
#include <cppo/implbase.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/virdev.hxx>
#include <guikit/wall.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;

// Owns its window as a member, so the window lives exactly as long as the peer. The window is
// handed out as the component window that ZAVOrvHelper keeps for it.
class ChildPeer : public cppo::WeakImplHelper<awt::XWindowPeer>
{
public:
    explicit ChildPeer(Window* pParent) : maWindow(pParent, 0) {}
    orv::Reference<awt::XWindow> getWindow() override
    {
        return ZAVOrvHelper::GetInterface(&maWindow);
    }
    Window maWindow;
};

// A control whose peer is a plain child window.
class ChildControl : public OrvControl
{
public:
    // The toolkit argument is not used, which is why the tests pass an empty reference. The
    // parent's component window is turned back into a toolkit window to be the parent of the new
    // one, and setPeer then gives the peer to the base class, which brings the stored settings to
    // it.
    void createPeer(const orv::Reference<awt::XToolkit>&,
                    const orv::Reference<awt::XWindow>& xParent) override
    {
        mxPeer = new ChildPeer(ZAVOrvHelper::GetWindow(xParent));
        setPeer(mxPeer.get());
    }
    rtl::OUString getImplementationName() override { return u"test.Control"; }
    bool supportsService(const rtl::OUString&) override { return false; }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override { return {}; }
    // Kept with its concrete type so that the tests can reach maWindow, which the peer interface
    // does not show.
    rtl::Reference<ChildPeer> mxPeer;
};

// Writes one string per change of place or visibility. The end of the window is left out of the
// log, so it cannot disturb a comparison.
class PlaceRecorder : public cppo::WeakImplHelper<awt::XWindowListener>
{
public:
    void windowResized(const awt::WindowEvent& e) override
    {
        log.push_back("resized " + std::to_string(e.Width) + "x" + std::to_string(e.Height));
    }
    void windowMoved(const awt::WindowEvent& e) override
    {
        log.push_back("moved " + std::to_string(e.X) + "," + std::to_string(e.Y));
    }
    void windowShown(const lang::EventObject&) override { log.push_back("shown"); }
    void windowHidden(const lang::EventObject&) override { log.push_back("hidden"); }
    void disposing(const lang::EventObject&) override {}
    std::vector<std::string> log;
};

TEST(OrvControl, WhatIsSetBeforeThePeerReachesItsWindow)
{
    // Declared first and so destroyed last: the peer's window is a child of this one and has to go
    // before it.
    WorkWindow aTop(nullptr, 0);
    const rtl::Reference<ChildControl> xControl = new ChildControl;
    const rtl::Reference<PlaceRecorder> xEarly = new PlaceRecorder, xRemoved = new PlaceRecorder;
    xControl->addWindowListener(xEarly.get());
    xControl->addWindowListener(xRemoved.get());
    // There is no peer yet, so both the adding and the removing act on what the control itself
    // keeps.
    xControl->removeWindowListener(xRemoved.get());
    // The SIZE flag makes the width and height count and the two zeros for the place be ignored.
    // That is why the window's place is checked below to be untouched.
    xControl->setPosSize(0, 0, 40, 30, awt::PosSize::SIZE);
    xControl->setEnable(false);
    EXPECT_EQ(xControl->getPosSize().Width, 40) << "kept without a peer";
    EXPECT_FALSE(xControl->getPeer().is());

    xControl->createPeer({}, ZAVOrvHelper::GetInterface(&aTop));
    Window& rWindow = xControl->mxPeer->maWindow;
    EXPECT_EQ(rWindow.GetParent(), &aTop);
    EXPECT_EQ(rWindow.GetSizePixel(), Size(40, 30));
    EXPECT_EQ(rWindow.GetPosPixel(), Point()) << "the place was never set";
    EXPECT_TRUE(rWindow.IsVisible());
    EXPECT_FALSE(rWindow.IsEnabled());

    // From now on the listener set early hears the window; the removed one hears nothing.
    xControl->setPosSize(5, 6, 0, 0, awt::PosSize::POS);
    // POS alone: the zero width and height are ignored, so a move is heard but no "resized 0x0".
    xControl->setVisible(false);
    // The log begins with the move. The size and the showing that createPeer brought to the window
    // are not reported to the early listener.
    EXPECT_EQ(xEarly->log, (std::vector<std::string>{"moved 5,6", "hidden"}));
    EXPECT_TRUE(xRemoved->log.empty());
    EXPECT_EQ(xControl->getPosSize().X, 5);
    EXPECT_EQ(xControl->getPeer(), orv::Reference<awt::XWindowPeer>(xControl->mxPeer.get()));
}

// Turns a mouse event into one string for the log. Buttons, clicks and the popup mark appear only
// when set, so a plain move reads "moved 35,40" and a right click ends in "clicks 1 popup".
std::string mouse(const char* pWhat, const awt::MouseEvent& e)
{
    std::string s = std::string(pWhat) + " " + std::to_string(e.X) + "," + std::to_string(e.Y);
    if (e.Buttons)
        s += " buttons " + std::to_string(e.Buttons);
    if (e.ClickCount)
        s += " clicks " + std::to_string(e.ClickCount);
    if (e.PopupTrigger)
        s += " popup";
    return s;
}

// Writes what reaches each of the four listener kinds, in order.
class InputRecorder : public cppo::WeakImplHelper<awt::XKeyListener, awt::XMouseListener,
                                                  awt::XMouseMotionListener, awt::XPaintListener>
{
public:
    void keyPressed(const awt::KeyEvent& e) override { key("pressed", e); }
    void keyReleased(const awt::KeyEvent& e) override { key("released", e); }
    void mousePressed(const awt::MouseEvent& e) override { log.push_back(mouse("pressed", e)); }
    void mouseReleased(const awt::MouseEvent& e) override { log.push_back(mouse("released", e)); }
    void mouseEntered(const awt::MouseEvent& e) override { log.push_back(mouse("entered", e)); }
    void mouseExited(const awt::MouseEvent& e) override { log.push_back(mouse("exited", e)); }
    void mouseDragged(const awt::MouseEvent& e) override { log.push_back(mouse("dragged", e)); }
    void mouseMoved(const awt::MouseEvent& e) override { log.push_back(mouse("moved", e)); }
    // The rectangle is written as place and size, so a full repaint of a 100 x 80 window reads
    // "paint 0,0 100x80".
    void windowPaint(const awt::PaintEvent& e) override
    {
        const awt::Rectangle& r = e.UpdateRect;
        log.push_back("paint " + std::to_string(r.X) + "," + std::to_string(r.Y) + " " +
                      std::to_string(r.Width) + "x" + std::to_string(r.Height));
    }
    void disposing(const lang::EventObject& e) override
    {
        // An event without a source gets a different text, so a comparison with "disposing" also
        // checks that the source was set.
        log.push_back(e.Source.is() ? "disposing" : "disposing without source");
    }

    // Registers the same object once for each of the four kinds. One log then shows the order
    // across kinds, and the end of the window is heard four times. Removing the recorder for one
    // kind leaves the other three in place.
    void listenTo(const orv::Reference<awt::XWindowEvents>& x)
    {
        x->addKeyListener(this);
        x->addMouseListener(this);
        x->addMouseMotionListener(this);
        x->addPaintListener(this);
    }
    // Hands over the log and leaves it empty, so each check sees just what happened since the last
    // one.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> log;

private:
    // Character and modifiers are written only when they are not zero. The cast to char is enough
    // for the ASCII letters typed here.
    void key(const char* pWhat, const awt::KeyEvent& e)
    {
        std::string s = std::string(pWhat) + " " + std::to_string(e.KeyCode);
        if (e.KeyChar)
            s += " '" + std::string(1, char(e.KeyChar)) + "'";
        if (e.Modifiers)
            s += " modifiers " + std::to_string(e.Modifiers);
        log.push_back(s);
    }
};

// A top window at the origin holding an outer window at (10, 10) with an inner one at
// (20, 30) in it, and a field beside the outer one.
struct WindowEventsTest : ::testing::Test
{
    WindowEventsTest()
    {
        maTop.SetPosSizePixel(Point(), Size(200, 150));
        maOuter.SetPosSizePixel(Point(10, 10), Size(100, 80));
        maInner.SetPosSizePixel(Point(20, 30), Size(40, 20));
        maBeside.SetPosSizePixel(Point(150, 10), Size(30, 20));
        // The cast gives the list a single element type: a WorkWindow pointer beside Window
        // pointers would not let the compiler deduce one.
        for (Window* p : {static_cast<Window*>(&maTop), &maOuter, &maInner, &maBeside})
            p->Show();
        mxOuter =
            orv::Reference<awt::XWindowEvents>(ZAVOrvHelper::GetInterface(&maOuter), orv::QUERY);
    }
    // Members are built in this order and destroyed in reverse, so each parent exists before its
    // children and goes after them.
    WorkWindow maTop{nullptr, 0};
    Window maOuter{&maTop, 0};
    Window maInner{&maOuter, 0};
    Window maBeside{&maTop, 0};
    // Asked for with QUERY, which leaves the reference empty rather than throwing when the
    // interface is not there.
    orv::Reference<awt::XWindowEvents> mxOuter;
};

TEST_F(WindowEventsTest, KeysTypedInTheWindowOrInsideItReachItsKeyListeners)
{
    // A failed query would leave an empty reference, and the calls below would go through null.
    ASSERT_TRUE(mxOuter.is());
    const rtl::Reference<InputRecorder> xRecorder = new InputRecorder;
    xRecorder->listenTo(mxOuter);
    struct Case
    {
        Window* pFocus;
        std::vector<std::string> aHeard;
    };
    // Key codes are written as decimal numbers, so the expected strings are built from the
    // constant and not typed in.
    const std::string sA = std::to_string(KEY_A);
    // The listeners belong to the outer window. They hear keys typed in its child as well as its
    // own, but none from the window beside it, which shares only the parent.
    for (const Case& c : {Case{&maInner, {"pressed " + sA + " 'a'", "released " + sA + " 'a'"}},
                          Case{&maOuter, {"pressed " + sA + " 'a'", "released " + sA + " 'a'"}},
                          Case{&maBeside, {}}})
    {
        c.pFocus->GrabFocus();
        // Key events are sent to whichever window has the focus, so without this the comparisons
        // below would say nothing about pFocus.
        ASSERT_EQ(Window::GetFocusWindow(), c.pFocus);
        Window::DispatchKeyInput(KeyEvent('a', KeyCode(KEY_A)));
        Window::DispatchKeyUp(KeyEvent('a', KeyCode(KEY_A)));
        EXPECT_EQ(xRecorder->take(), c.aHeard);
    }
    maInner.GrabFocus();
    Window::DispatchKeyInput(KeyEvent('A', KeyCode(KEY_A | KEY_SHIFT | KEY_MOD1)));
    // The code arrives as KEY_A alone. Shift and Mod1 are split off and reported as
    // awt::KeyModifier values, while the character stays the capital 'A'.
    EXPECT_EQ(xRecorder->take(), std::vector<std::string>{"pressed " + sA + " 'A' modifiers " +
                                                          std::to_string(awt::KeyModifier::SHIFT |
                                                                         awt::KeyModifier::MOD1)});

    mxOuter->removeKeyListener(xRecorder.get());
    // The focus is still in the inner window, whose keys were heard a moment ago, so silence here
    // comes from the removal.
    Window::DispatchKeyInput(KeyEvent('a', KeyCode(KEY_A)));
    EXPECT_TRUE(xRecorder->take().empty());
}

TEST_F(WindowEventsTest, ClicksAndMovesReachTheMouseListenersInTheWindowsPixels)
{
    const rtl::Reference<InputRecorder> xRecorder = new InputRecorder;
    xRecorder->listenTo(mxOuter);
    // (45, 50) of the top window is (15, 10) of the inner window and (35, 40) of the outer.
    maTop.DispatchMouseMove(MouseEvent(Point(45, 50), 0, MOUSE_SIMPLEMOVE, 0));
    maTop.DispatchMouseButtonDown(MouseEvent(Point(45, 50), 1, 0, MOUSE_LEFT));
    // A move with the left button held is heard as "dragged" and not as "moved". The place (47,
    // 51) less the outer window's (10, 10) gives 37,41.
    maTop.DispatchMouseMove(MouseEvent(Point(47, 51), 0, MOUSE_SIMPLEMOVE, MOUSE_LEFT));
    maTop.DispatchMouseButtonUp(MouseEvent(Point(47, 51), 1, 0, MOUSE_LEFT));
    // The point (12, 12) is in the outer window but not in the inner one, which begins at (30, 40)
    // of the top window. It becomes 2,2, and the right button sets the popup mark on both press
    // and release.
    maTop.DispatchMouseButtonDown(MouseEvent(Point(12, 12), 1, 0, MOUSE_RIGHT));
    maTop.DispatchMouseButtonUp(MouseEvent(Point(12, 12), 1, 0, MOUSE_RIGHT));
    // Out of the window, and a click beside it.
    maTop.DispatchMouseMove(MouseEvent(Point(160, 15), 0, MOUSE_SIMPLEMOVE, 0));
    // This point lies in the window beside, so neither the press nor the release may show up in
    // the list.
    maTop.DispatchMouseButtonDown(MouseEvent(Point(160, 15), 1, 0, MOUSE_LEFT));
    maTop.DispatchMouseButtonUp(MouseEvent(Point(160, 15), 1, 0, MOUSE_LEFT));
    const std::string sLeft = std::to_string(awt::MouseButton::LEFT);
    const std::string sRight = std::to_string(awt::MouseButton::RIGHT);
    // Being over the inner window counts as being in the outer one, so there is one "entered"
    // although the pointer starts over the child. The "exited" place is still counted from the
    // outer window's corner, 160 - 10 and 15 - 10, and so lies beyond its width of 100.
    EXPECT_EQ(xRecorder->take(), (std::vector<std::string>{
                                     "entered 35,40",
                                     "moved 35,40",
                                     "pressed 35,40 buttons " + sLeft + " clicks 1",
                                     "dragged 37,41 buttons " + sLeft,
                                     "released 37,41 buttons " + sLeft + " clicks 1",
                                     "pressed 2,2 buttons " + sRight + " clicks 1 popup",
                                     "released 2,2 buttons " + sRight + " clicks 1 popup",
                                     "exited 150,5",
                                 }));

    mxOuter->removeMouseListener(xRecorder.get());
    mxOuter->removeMouseMotionListener(xRecorder.get());
    // The pointer was last outside, so with the listeners in place this move would give "entered"
    // and "moved", and the click a press and a release.
    maTop.DispatchMouseMove(MouseEvent(Point(45, 50), 0, MOUSE_SIMPLEMOVE, 0));
    maTop.SimulateClick(Point(45, 50));
    EXPECT_TRUE(xRecorder->take().empty());
}

TEST_F(WindowEventsTest, RepaintsOfTheWindowItselfReachItsPaintListeners)
{
    const rtl::Reference<InputRecorder> xRecorder = new InputRecorder;
    xRecorder->listenTo(mxOuter);
    // The first rendering paints everything, so the listener gets the outer window's whole area,
    // counted from its own corner and not from the top window's.
    RenderWindow(maTop);
    EXPECT_EQ(xRecorder->take(), std::vector<std::string>{"paint 0,0 100x80"});
    // Only what is painted again: nothing, then the inner window alone, then a part.
    RenderWindow(maTop);
    // A repaint of a child alone is no repaint of its parent, so the outer window's listener stays
    // silent.
    maInner.Invalidate();
    RenderWindow(maTop);
    EXPECT_TRUE(xRecorder->take().empty());
    // With part painting enabled, the rectangle given to Invalidate is what gets painted, and it
    // is reported unchanged.
    maOuter.EnablePartPaint(true);
    maOuter.Invalidate(Rectangle(Point(5, 6), Size(7, 8)));
    RenderWindow(maTop);
    EXPECT_EQ(xRecorder->take(), std::vector<std::string>{"paint 5,6 7x8"});

    mxOuter->removePaintListener(xRecorder.get());
    // Without a rectangle the whole window is due to be painted again, so a listener still
    // registered would hear of it.
    maOuter.Invalidate();
    RenderWindow(maTop);
    EXPECT_TRUE(xRecorder->take().empty());
}

TEST_F(WindowEventsTest, EveryListenerHearsTheWindowGo)
{
    // Made on the heap, since its end has to come in the middle of the test.
    auto* pGoing = new Window(&maTop, 0);
    const rtl::Reference<InputRecorder> xRecorder = new InputRecorder;
    // The reference to the component window is a temporary. The listeners have to hear the end
    // although the test itself holds nothing but the recorder.
    xRecorder->listenTo(
        orv::Reference<awt::XWindowEvents>(ZAVOrvHelper::GetInterface(pGoing), orv::QUERY_THROW));
    delete pGoing;
    // One "disposing" for each of the four kinds the recorder was registered for, each with its
    // source set.
    EXPECT_EQ(xRecorder->take(), std::vector<std::string>(4, "disposing"));
    // The events of other windows no longer ask after the window that went.
    maTop.DispatchMouseMove(MouseEvent(Point(45, 50), 0, MOUSE_SIMPLEMOVE, 0));
    EXPECT_TRUE(xRecorder->take().empty());
}

// A graphics of no device this toolkit knows.
class ForeignGraphics : public cppo::WeakImplHelper<awt::XGraphics>
{
public:
    // The empty device is what makes this graphics unusable: it leads to no output device.
    orv::Reference<awt::XDevice> getDevice() override { return {}; }
};

TEST(OrvControlView, ZoomGraphicsAndListenersSetEarlyReachThePeer)
{
    WorkWindow aTop(nullptr, 0);
    aTop.SetPosSizePixel(Point(), Size(100, 100));
    aTop.Show();
    VirtualDevice aDevice;
    aDevice.SetOutputSizePixel(Size(40, 30));
    aDevice.SetBackground(Wallpaper(Color(COL_WHITE)));
    aDevice.Erase();
    // Wraps aDevice by its address, so it is cut off at the end of the test before aDevice is
    // destroyed.
    const rtl::Reference<ZAVXDevice> xDevice = new ZAVXDevice(&aDevice);
    const orv::Reference<awt::XGraphics> xGraphics = xDevice->createGraphics();
    ASSERT_TRUE(xGraphics.is());
    // The graphics leads back to the very object it was made by, not to a second wrapper of the
    // same device.
    EXPECT_EQ(xGraphics->getDevice(), orv::Reference<awt::XDevice>(xDevice.get()));

    const rtl::Reference<ChildControl> xControl = new ChildControl;
    const rtl::Reference<InputRecorder> xRecorder = new InputRecorder;
    // From here to createPeer everything is set on a control that has no window yet, so it has to
    // be stored and passed on later.
    xRecorder->listenTo(xControl.get());
    xControl->setZoom(1.5f, 1.5f);
    EXPECT_TRUE(xControl->setGraphics(xGraphics));
    xControl->setPosSize(0, 0, 20, 10, awt::PosSize::SIZE);
    xControl->draw(0, 0); // no peer: nothing to draw, nothing fails
    xControl->createPeer({}, ZAVOrvHelper::GetInterface(&aTop));

    Window& rWindow = xControl->mxPeer->maWindow;
    // A background unlike the white of the device lets the drawn window be told from what lies
    // around it.
    rWindow.SetBackground(Wallpaper(Color(COL_LIGHTRED)));
    // The zoom set as 1.5 before the peer existed arrives as the exact fraction 3/2.
    EXPECT_EQ(rWindow.GetZoom(), Fraction(3, 2));
    const orv::Reference<awt::XView> xPeerView(xControl->mxPeer->getWindow(), orv::QUERY);
    ASSERT_TRUE(xPeerView.is());
    EXPECT_EQ(xPeerView->getGraphics(), xGraphics);
    EXPECT_EQ(xControl->getGraphics(), xGraphics);
    EXPECT_EQ(xControl->getSize().Width, 20);
    EXPECT_EQ(xPeerView->getSize().Height, 10);

    // What the control's listeners hear now comes from the peer's window.
    rWindow.GrabFocus();
    Window::DispatchKeyInput(KeyEvent('x', KeyCode(KEY_X)));
    // The window fills the top left corner of its parent, so (3, 4) is the same point in both.
    aTop.SimulateClick(Point(3, 4));
    RenderWindow(aTop);
    const std::string sLeft = std::to_string(awt::MouseButton::LEFT);
    // The paint covers 20 x 10 pixels although the zoom is 3/2: the zoom does not change the
    // window's size.
    EXPECT_EQ(xRecorder->take(), (std::vector<std::string>{
                                     "pressed " + std::to_string(KEY_X) + " 'x'",
                                     "pressed 3,4 buttons " + sLeft + " clicks 1",
                                     "released 3,4 buttons " + sLeft + " clicks 1",
                                     "paint 0,0 20x10",
                                 }));
    // With a peer in place a new zoom goes straight to the window, not just into the control.
    xControl->setZoom(2, 2);
    EXPECT_EQ(rWindow.GetZoom(), Fraction(2, 1));

    // The red window drawn with its top left at (5, 6) of the white device.
    xControl->draw(5, 6);
    Bitmap aPixels = aDevice.GetBitmap(Point(), Size(40, 30));
    BitmapReadAccess* pAccess = aPixels.AcquireReadAccess();
    // An assertion that ends the test, since the lambda below reads through this pointer.
    ASSERT_NE(nullptr, pAccess);
    // GetColor takes the row first, so the lambda swaps its arguments to let the checks be written
    // as x, y.
    const auto at = [&](long x, long y) { return Color(pAccess->GetColor(y, x)); };
    // The window is 20 x 10 pixels, so drawn at (5, 6) it covers columns 5 to 24 and rows 6 to 15.
    // These two points are its first and last pixels; the three after them lie just outside its
    // left, right and lower edges.
    EXPECT_EQ(at(5, 6), Color(COL_LIGHTRED));
    EXPECT_EQ(at(24, 15), Color(COL_LIGHTRED));
    EXPECT_EQ(at(4, 6), Color(COL_WHITE));
    EXPECT_EQ(at(25, 15), Color(COL_WHITE));
    EXPECT_EQ(at(5, 16), Color(COL_WHITE));
    // Given back while the bitmap is still alive, since the access was taken from it.
    aPixels.ReleaseAccess(pAccess);

    // A graphics the toolkit cannot draw on is refused, and the peer keeps its own.
    EXPECT_FALSE(xPeerView->setGraphics(new ForeignGraphics));
    EXPECT_EQ(xPeerView->getGraphics(), xGraphics);
    xDevice->SetOutputDevice(nullptr);
}
} // namespace
