/*
 * Checks the two-way link between toolkit windows and their component objects: a window has one
 * component window, found from either side, which tells its listeners of moves, sizes, showing,
 * focus and the window's end. The window tests register a recorder that turns events into strings,
 * drive the window from the component or the toolkit side, and compare the strings in order. Some
 * end a window on purpose and go on using its component object, which has to stay callable. The
 * control container is tested without windows, on controls that are nothing but identities.
 */
#include <awtbridge/orvhelper.hxx>

#include <com/tav/quor/awt/PosSize.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/FocusEvent.hxx>
#include <com/tav/quor/awt/XControl.hxx>
#include <com/tav/quor/awt/XControlContainer.hxx>
#include <com/tav/quor/awt/WindowEvent.hxx>
#include <com/tav/quor/awt/XFocusListener.hxx>
#include <com/tav/quor/awt/XWindowListener.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <cppo/implbase.hxx>
#include <guikit/window.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;

// Records what reaches a window listener, in order.
class Recorder : public cppo::WeakImplHelper<awt::XWindowListener>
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
    void disposing(const lang::EventObject& e) override
    {
        // A missing source gives another text, so comparing with "disposing" checks the source
        // too.
        log.push_back(e.Source.is() ? "disposing" : "disposing without source");
    }
    std::vector<std::string> log;
};

TEST(AwtBridge, OneComponentWindowPerWindowBothWays)
{
    WorkWindow aTop(nullptr, 0);
    auto* pChild = new Window(&aTop, 0);
    const orv::Reference<awt::XWindow> xTop = ZAVOrvHelper::GetInterface(&aTop);
    const orv::Reference<awt::XWindow> xChild = ZAVOrvHelper::GetInterface(pChild);
    ASSERT_TRUE(xTop.is());
    ASSERT_TRUE(xChild.is());
    EXPECT_NE(xTop.get(), xChild.get());
    // A second request gives the same object, so component windows can be compared by identity.
    EXPECT_EQ(xChild.get(), ZAVOrvHelper::GetInterface(pChild).get());
    EXPECT_EQ(&aTop, ZAVOrvHelper::GetWindow(xTop));
    EXPECT_EQ(pChild, ZAVOrvHelper::GetWindow(xChild));
    // Nothing maps to nothing in both directions: no window gives an empty reference, and an empty
    // reference gives a null pointer.
    EXPECT_FALSE(ZAVOrvHelper::GetInterface(nullptr).is());
    EXPECT_EQ(nullptr, ZAVOrvHelper::GetWindow({}));
}

TEST(AwtBridge, ListenersFollowTheWindowUntilItDies)
{
    struct Case
    {
        const char* sName;
        bool bDispose; // Dispose the window rather than delete it
    };
    for (const Case& c : {Case{"deleted", false}, Case{"disposed", true}})
    {
        SCOPED_TRACE(c.sName);
        WorkWindow aTop(nullptr, 0);
        auto* pChild = new Window(&aTop, 0);
        // Placed before the listener is added, so this is not in the log. The later calls really
        // change the place and the size.
        pChild->SetPosSizePixel(Point(0, 0), Size(10, 10));
        rtl::Reference<Recorder> xRecorder(new Recorder);
        rtl::Reference<Recorder> xComponentListener(new Recorder);
        orv::Reference<awt::XWindow> xChild = ZAVOrvHelper::GetInterface(pChild);
        xChild->addWindowListener(xRecorder.get());
        // The second recorder is registered through XComponent, as a plain event listener, so the
        // end of the window is all it can hear.
        orv::Reference<lang::XComponent>(xChild, orv::QUERY_THROW)
            ->addEventListener(xComponentListener.get());

        xChild->setPosSize(5, 6, 0, 0, awt::PosSize::POS);
        xChild->setPosSize(0, 0, 40, 30, awt::PosSize::SIZE);
        EXPECT_EQ(5, xChild->getPosSize().X);
        EXPECT_EQ(40, xChild->getPosSize().Width);
        pChild->Show();
        pChild->Hide();
        // The flags let each setPosSize call change one thing and give one event. Show and Hide
        // are called on the toolkit window itself and are heard just the same.
        const std::vector<std::string> aExpected{"moved 5,6", "resized 40x30", "shown", "hidden"};
        EXPECT_EQ(aExpected, xRecorder->log);

        if (c.bDispose)
            pChild->Dispose();
        else
            delete pChild;
        // The four earlier events are still in this log, so only its last entry is looked at.
        EXPECT_EQ("disposing", xRecorder->log.back());
        ASSERT_EQ(1u, xComponentListener->log.size());
        EXPECT_EQ(nullptr, ZAVOrvHelper::GetWindow(xChild));
        // Calls on a component window whose window has gone do nothing and do not crash.
        xChild->setPosSize(1, 1, 1, 1, awt::PosSize::POSSIZE);
        xChild->setVisible(true);
        // Without a window the place and size are reported as zero, not as the last known 40 x 30.
        EXPECT_EQ(0, xChild->getPosSize().Width);
        // A listener added after the end hears of it at once.
        rtl::Reference<Recorder> xLate(new Recorder);
        xChild->addWindowListener(xLate.get());
        EXPECT_EQ(std::vector<std::string>{"disposing"}, xLate->log);
        if (c.bDispose)
        {
            // A disposed window still exists as a C++ object, so it may be asked about, and it
            // gets no new component window. In the deleted case the pointer is dead and must not
            // be passed on.
            EXPECT_FALSE(ZAVOrvHelper::GetInterface(pChild).is());
            delete pChild;
        }
    }
}

// Records the focus coming and going: "gained", "lost to NAME" (the window the focus went to,
// by the names the test gives the component windows), "disposing".
class FocusRecorder : public cppo::WeakImplHelper<awt::XFocusListener>
{
public:
    void focusGained(const awt::FocusEvent& e) override
    {
        log.push_back(e.Source.is() ? "gained" : "gained without source");
    }
    // Finds the name of the window that takes the focus. "none" stays when NextFocus is empty or
    // is a window the test has not named.
    void focusLost(const awt::FocusEvent& e) override
    {
        std::string sTo = "none";
        for (const auto& [sName, xWindow] : names)
            if (orv::Reference<orv::XInterface>(xWindow, orv::QUERY) == e.NextFocus)
                sTo = sName;
        log.push_back("lost to " + sTo);
    }
    void disposing(const lang::EventObject&) override { log.push_back("disposing"); }
    std::vector<std::pair<std::string, orv::Reference<awt::XWindow>>> names;
    std::vector<std::string> log;
};

TEST(AwtBridge, FocusListenersHearWhereTheFocusWent)
{
    WorkWindow aTop(nullptr, 0);
    // The top window and both children are shown before any of them is asked to take the focus.
    aTop.Show();
    auto* pFirst = new Window(&aTop, 0);
    auto* pSecond = new Window(&aTop, 0);
    pFirst->Show();
    pSecond->Show();
    rtl::Reference<FocusRecorder> xRecorder(new FocusRecorder);
    const orv::Reference<awt::XWindow> xFirst = ZAVOrvHelper::GetInterface(pFirst);
    xRecorder->names = {{"first", xFirst}, {"second", ZAVOrvHelper::GetInterface(pSecond)}};
    xFirst->addFocusListener(xRecorder.get());
    // The focus is set from the component side here and from the toolkit side below; the listener
    // has to hear both.
    xFirst->setFocus();
    pSecond->GrabFocus();
    pFirst->GrabFocus();
    // Removed while the first window has the focus, so the loss that follows is missing from the
    // expected log.
    xFirst->removeFocusListener(xRecorder.get());
    pSecond->GrabFocus();
    EXPECT_EQ((std::vector<std::string>{"gained", "lost to second", "gained"}), xRecorder->log);

    xFirst->addFocusListener(xRecorder.get());
    xRecorder->log.clear();
    // The focus is in the second window by now, so the deletion gives "disposing" with no "lost"
    // before it.
    delete pFirst;
    EXPECT_EQ(std::vector<std::string>{"disposing"}, xRecorder->log);
    delete pSecond;
}

// A control for the container: nothing but an identity.
class PlainControl : public cppo::WeakImplHelper<awt::XControl>
{
public:
    orv::Reference<awt::XControlModel> getModel() override { return {}; }
};

TEST(AwtBridge, ControlContainerFindsItsControlsByNameUntilDisposed)
{
    const orv::Reference<awt::XControlContainer> xContainer =
        ZAVOrvHelper::CreateControlContainer();
    ASSERT_TRUE(xContainer.is());
    const orv::Reference<awt::XControl> xGrid(new PlainControl), xOther(new PlainControl);
    xContainer->addControl(u"Grid", xGrid);
    // A name may be used twice. Both controls are kept in the order they were added, and a search
    // by name gives the earlier one.
    xContainer->addControl(u"Grid", xOther);
    // An empty reference is not taken in: the count below is 2.
    xContainer->addControl(u"", {});
    EXPECT_TRUE(xContainer->getControl(u"Grid") == xGrid) << "the first of a name";
    // Names are compared with regard to case.
    EXPECT_FALSE(xContainer->getControl(u"grid").is());
    ASSERT_EQ(2, xContainer->getControls().getLength());
    EXPECT_TRUE(xContainer->getControls()[1] == xOther);
    // Removal goes by the object and not by the name, so the second "Grid" stays and is now the
    // one found.
    xContainer->removeControl(xGrid);
    EXPECT_TRUE(xContainer->getControl(u"Grid") == xOther);
    orv::Reference<lang::XComponent>(xContainer, orv::QUERY_THROW)->dispose();
    EXPECT_EQ(0, xContainer->getControls().getLength());
    // A disposed container is empty and takes in nothing more, but the call itself does not fail.
    xContainer->addControl(u"Late", xGrid);
    EXPECT_FALSE(xContainer->getControl(u"Late").is());
}

TEST(AwtBridge, RemovedListenerHearsNothing)
{
    WorkWindow aTop(nullptr, 0);
    rtl::Reference<Recorder> xRecorder(new Recorder);
    const orv::Reference<awt::XWindow> xTop = ZAVOrvHelper::GetInterface(&aTop);
    xTop->addWindowListener(xRecorder.get());
    xTop->removeWindowListener(xRecorder.get());
    // Place, size and visibility all change here, so a listener still registered would have
    // something to write.
    aTop.SetPosSizePixel(Point(1, 2), Size(3, 4));
    aTop.Show();
    EXPECT_TRUE(xRecorder->log.empty());
}
} // namespace
