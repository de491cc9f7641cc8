// A controller's frame on an X display of the test's own (Xvfb): when the window system gives
// the input focus to the frame's top window and then to another top window of the office, the
// document hears OnFocus and OnUnfocus and becomes, then stays, the office's current component.
#include "documenteventmodel.hxx"

#include <appframe/objsh.hxx>
#include <controllerframe.hxx>
#include <guikit/display.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <runcommand.hxx>
#include <xvfbserver.hxx>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using frametest::DocumentController;
using frametest::EventModel;
using frametest::Events;
using Clock = std::chrono::steady_clock;

quortest::XvfbServer* gpServer = nullptr;

class X11Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        gpServer = new quortest::XvfbServer;
        std::string aError;
        ASSERT_TRUE(gpServer->Start(aError)) << aError << " (install xvfb)";
        ASSERT_TRUE(guikit::OpenX11Display(gpServer->Display().c_str(), aError)) << aError;
    }
    void TearDown() override
    {
        guikit::CloseDisplay();
        delete gpServer;
        gpServer = nullptr;
    }
};

const auto* const gpEnvironment = ::testing::AddGlobalTestEnvironment(new X11Environment);

// Turns the loop until the condition holds; false when the generous bound ran out first.
bool pumpUntil(const std::function<bool()>& rCondition)
{
    const auto aEnd = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < aEnd)
    {
        Application::Yield();
        if (rCondition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// xdotool (Debian's xdotool) on the test's display; its exit status.
int xdotool(const std::vector<std::string>& rArgs)
{
    std::vector<std::string> aArgs{"xdotool"};
    aArgs.insert(aArgs.end(), rArgs.begin(), rArgs.end());
    std::string aOut;
    return quortest::run(aArgs, &aOut, std::string(), nullptr,
                         {{"DISPLAY", gpServer ? gpServer->Display() : ""}});
}

std::string hexId(const Window& rWindow)
{
    char aBuf[32];
    std::snprintf(aBuf, sizeof(aBuf), "0x%x", unsigned(guikit::GetNativeWindowId(rWindow)));
    return aBuf;
}

TEST(ControllerFrameOnX11, TheWindowSystemsFocusSendsOnFocusAndOnUnfocus)
{
    QfxObjectShell::SetCurrentComponent({});
    auto pDocument = std::make_unique<WorkWindow>(nullptr);
    pDocument->SetText(rtl::OUString(u"Quor document"));
    pDocument->SetPosSizePixel(Point(20, 20), Size(200, 150));
    auto pOther = std::make_unique<WorkWindow>(nullptr);
    pOther->SetText(rtl::OUString(u"Quor other"));
    pOther->SetPosSizePixel(Point(300, 20), Size(200, 150));
    pDocument->Show();
    pOther->Show();
    const rtl::Reference<EventModel> xModel = new EventModel;
    const rtl::Reference<DocumentController> xController = new DocumentController(xModel.get());
    const rtl::Reference<quortest::TestFrame> xFrame = new quortest::TestFrame(pDocument.get());
    xController->attachFrame(xFrame.get());
    const auto isCurrent = [&]
    {
        return QfxObjectShell::GetCurrentComponent() ==
               com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>(
                   static_cast<com::tav::quor::frame::XModel*>(xModel.get()));
    };

    ASSERT_EQ(xdotool({"windowfocus", "--sync", hexId(*pDocument)}), 0)
        << "xdotool failed (install xdotool)";
    ASSERT_TRUE(pumpUntil([&] { return xController->isFrameActive(); }));
    EXPECT_TRUE(isCurrent());
    ASSERT_EQ(xdotool({"windowfocus", "--sync", hexId(*pOther)}), 0);
    ASSERT_TRUE(pumpUntil([&] { return !xController->isFrameActive(); }));
    EXPECT_EQ(xModel->take(), (Events{"OnFocus", "OnUnfocus"}));
    // The document stays current until another one is named.
    EXPECT_TRUE(isCurrent());
    ASSERT_EQ(xdotool({"windowfocus", "--sync", hexId(*pDocument)}), 0);
    ASSERT_TRUE(pumpUntil([&] { return xController->isFrameActive(); }));
    EXPECT_EQ(xModel->take(), Events{"OnFocus"});

    xController->dispose();
}

} // namespace
