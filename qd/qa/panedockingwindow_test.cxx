// The side panes' docking window: its title bar with the close button at its right edge (none
// while floating), a menu item before it, and the content window inside the borders. The close
// button's command is tested with the navigator, which is such a window.
#include "viewframetest.hxx"

#include <viewshell/panechildwindows.hxx>

#include <guikit/svapp.hxx>
#include <guikit/toolbox.hxx>
#include <appframe/interface.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using qd::PaneDockingWindow;

class PaneDockingWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void TearDown() override
    {
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
};

TEST_F(PaneDockingWindowTest, TheCloseButtonStandsAtTheRightOfTheTitleAndTheContentBelow)
{
    ::Window aParent(nullptr);
    PaneDockingWindow aPane(&aParent, nullptr, qd::RightPaneChildWindow::ID,
                            rtl::OUString(u"Tasks"));
    aPane.SetPosSizePixel(Point(0, 0), Size(300, 400));
    const std::shared_ptr<ToolBox> pBox = aPane.GetTitleToolBox();
    ASSERT_NE(pBox, nullptr);
    ASSERT_EQ(pBox->GetItemCount(), 1);
    const long nTitle = aPane.GetTitleHeight();
    EXPECT_GT(nTitle, 10);
    EXPECT_EQ(pBox->GetPosPixel().X() + pBox->GetSizePixel().Width(), 300);
    EXPECT_TRUE(pBox->IsItemVisible(PaneDockingWindow::CLOSE_ITEM));
    const ::Window* pContent = aPane.GetContentWindow();
    EXPECT_EQ(pContent->GetPosPixel(), Point(3, nTitle + 1));
    EXPECT_EQ(pContent->GetSizePixel(), Size(300 - 3 - 3, 400 - nTitle - 1 - 3));

    // Floating, the window's frame closes it; docked again the button is back.
    aPane.SetFloatingMode(true);
    EXPECT_FALSE(pBox->IsItemVisible(PaneDockingWindow::CLOSE_ITEM));
    aPane.SetFloatingMode(false);
    EXPECT_TRUE(pBox->IsItemVisible(PaneDockingWindow::CLOSE_ITEM));

    // A menu goes before the close button and the tool box spans the title.
    int nOpened = 0;
    const Link aOpen(&nOpened,
                     [](void* pCount, void*) -> long
                     {
                         ++*static_cast<int*>(pCount);
                         return 1;
                     });
    const sal_uInt16 nMenu = aPane.AddMenu(rtl::OUString(u"Menu"), "help:menu", aOpen);
    EXPECT_EQ(nMenu, 2);
    EXPECT_EQ(pBox->GetItemId(0), nMenu);
    EXPECT_EQ(pBox->GetItemId(1), PaneDockingWindow::CLOSE_ITEM);
    EXPECT_EQ(pBox->GetPosPixel().X(), 2);
    EXPECT_EQ(pBox->GetSizePixel().Width(), 298);
    // A click on the menu's item, not only on its arrow, opens the menu.
    EXPECT_TRUE(pBox->TriggerItem(nMenu));
    EXPECT_EQ(1, nOpened);
}

// Each pane's shell has its interface, with no commands, registering its pane's child window.
TEST_F(PaneDockingWindowTest, ThePaneShellsHaveInterfacesWithTheirChildWindows)
{
    struct Case
    {
        const QfxInterface* pInterface;
        QfxInterfaceId nId;
        sal_uInt16 nChildWindow;
    } const aCases[] = {
        {qd::LeftBrevantPaneShell::GetStaticInterface(), 224, qd::LeftPaneBrevantChildWindow::ID},
        {qd::LeftDrawPaneShell::GetStaticInterface(), 225, qd::LeftPaneDrawChildWindow::ID},
        {qd::RightPaneShell::GetStaticInterface(), 226, qd::RightPaneChildWindow::ID}};
    for (const Case& c : aCases)
    {
        ASSERT_NE(c.pInterface, nullptr);
        SCOPED_TRACE(c.pInterface->GetClassName());
        EXPECT_EQ(c.pInterface->GetInterfaceId(), c.nId);
        EXPECT_EQ(c.pInterface->GetGenoType(), nullptr);
        ASSERT_EQ(c.pInterface->GetChildWindows().size(), 1u);
        EXPECT_EQ(c.pInterface->GetChildWindows()[0].nId, c.nChildWindow);
        EXPECT_FALSE(c.pInterface->GetChildWindows()[0].bContext);
    }
    qd::RightPaneShell aShell;
    EXPECT_EQ(aShell.GetInterface(), qd::RightPaneShell::GetStaticInterface());
    EXPECT_TRUE(aShell.IsA(qd::RightPaneShell::StaticType()));
    EXPECT_TRUE(aShell.IsA(QfxShell::StaticType()));
    EXPECT_FALSE(aShell.IsA(qd::LeftDrawPaneShell::StaticType()));
}
} // namespace
