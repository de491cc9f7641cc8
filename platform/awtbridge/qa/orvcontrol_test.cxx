#include <awtbridge/orvcontrol.hxx>
#include <awtbridge/orvhelper.hxx>

#include <com/tav/quor/awt/PosSize.hxx>
#include <com/tav/quor/awt/WindowEvent.hxx>
#include <com/tav/quor/awt/XWindowListener.hxx>
#include <com/tav/quor/awt/XWindowPeer.hxx>
#include <guikit/window.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;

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
    void createPeer(const orv::Reference<awt::XToolkit>&,
                    const orv::Reference<awt::XWindow>& xParent) override
    {
        mxPeer = new ChildPeer(ZAVOrvHelper::GetWindow(xParent));
        setPeer(mxPeer.get());
    }
    rtl::OUString getImplementationName() override { return u"test.Control"; }
    bool supportsService(const rtl::OUString&) override { return false; }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override { return {}; }
    rtl::Reference<ChildPeer> mxPeer;
};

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
    WorkWindow aTop(nullptr, 0);
    const rtl::Reference<ChildControl> xControl = new ChildControl;
    const rtl::Reference<PlaceRecorder> xEarly = new PlaceRecorder, xRemoved = new PlaceRecorder;
    xControl->addWindowListener(xEarly.get());
    xControl->addWindowListener(xRemoved.get());
    xControl->removeWindowListener(xRemoved.get());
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
    xControl->setVisible(false);
    EXPECT_EQ(xEarly->log, (std::vector<std::string>{"moved 5,6", "hidden"}));
    EXPECT_TRUE(xRemoved->log.empty());
    EXPECT_EQ(xControl->getPosSize().X, 5);
    EXPECT_EQ(xControl->getPeer(), orv::Reference<awt::XWindowPeer>(xControl->mxPeer.get()));
}
} // namespace
