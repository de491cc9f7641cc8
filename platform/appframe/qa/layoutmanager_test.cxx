// The frame's layout manager headless: the module's configuration read, elements made, docked
// and hidden by URL, menu items' states from their commands, choices run through the dispatcher.

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/layoutmanager.hxx>
#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/statusindicator.hxx>
#include <appframe/uiconfig.hxx>
#include <appframe/viewfrm.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/ui/XUIElement.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/status/Visibility.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <cppo/implbase.hxx>
#include <guikit/menu.hxx>
#include <guikit/status.hxx>
#include <guikit/svapp.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/window.hxx>
#include <itemstore/items.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace layoutmanagertest
{
using rtl::OUString;

// Slot ids that double as item ids: the tests ask menus and tool boxes for IsItemEnabled(SID_UNDO)
// directly. A command without a slot here, such as .orv:Nobody, has to be found by its position
// instead.
enum : sal_uInt16
{
    SID_UNDO = 5701,
    SID_CUT = 5710,
    SID_GRID = 27322
};

// Slots run so far, oldest first. It is global because the static ExecStub fills it, so SetUp
// clears it; otherwise the size checks would count the runs of an earlier test.
std::vector<sal_uInt16> gRun;
// Shared by all three slots through its address. Its type pointer is null until SetUp fills it in,
// which then reaches every slot at once, so no slot may be used before that.
QfxItemTypeInfo aVoid{nullptr, 0, nullptr};

// A view whose Undo is disabled until something was done, and whose grid is a switch.
class MenuViewShell : public QfxViewShell
{
public:
    using QfxViewShell::QfxViewShell;
    // Plain flags that StateStub reads. Changing one tells nobody: a menu picks it up when it next
    // opens, while a tool bar needs InvalidateStates and a turn of the loop.
    bool mbChanged = false;
    bool mbGrid = false;
    // One handler serves all three slots and tells them apart by id. The cast holds because aSlots
    // is handed out by this class's own interface. Running the grid slot flips mbGrid, so two runs
    // restore it; the other slots are just recorded.
    static void ExecStub(QfxShell* p, QfxRequest& r)
    {
        auto* pSelf = static_cast<MenuViewShell*>(p);
        gRun.push_back(r.GetSlot());
        if (r.GetSlot() == SID_GRID)
            pSelf->mbGrid = !pSelf->mbGrid;
        r.Done();
    }
    // Answers for the ids in the set it is given. Undo is disabled while mbChanged is false, the
    // grid gets a bool that shows as a check mark, and an id left untouched, as Cut is, counts as
    // enabled.
    static void StateStub(QfxShell* p, QfxItemSet& rSet)
    {
        auto* pSelf = static_cast<MenuViewShell*>(p);
        QfxWhichIter aIter(rSet);
        // An id of 0 ends the walk, so no slot of this shell may have the id 0.
        for (sal_uInt16 n = aIter.FirstWhich(); n; n = aIter.NextWhich())
            if (n == SID_UNDO && !pSelf->mbChanged)
                rSet.DisableItem(SID_UNDO);
            else if (n == SID_GRID)
                rSet.Put(QfxBoolItem(SID_GRID, pSelf->mbGrid));
    }
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
};

// The slot pointers form a ring: Undo leads to Cut, Cut to GridVisible and GridVisible back to
// Undo. A new slot has to be linked into the ring and counted in GetStaticInterface.
QfxSlot aSlots[] = {
    {SID_UNDO, 0, SID_UNDO, 0, 0xFFFF, 0, &MenuViewShell::ExecStub, &MenuViewShell::StateStub,
     &aVoid, ".Undo", ".Undo", nullptr, &aSlots[1], nullptr, 0, 0, "Undo"},
    {SID_CUT, 0, SID_CUT, 0, 0xFFFF, 0, &MenuViewShell::ExecStub, &MenuViewShell::StateStub, &aVoid,
     ".Cut", ".Cut", nullptr, &aSlots[2], nullptr, 0, 0, "Cut"},
    {SID_GRID, 0, SID_GRID, 0, 0xFFFF, 0, &MenuViewShell::ExecStub, &MenuViewShell::StateStub,
     &aVoid, ".GridVisible", ".GridVisible", nullptr, &aSlots[0], nullptr, 0, 0, "GridVisible"},
};

QfxInterface* MenuViewShell::GetStaticInterface()
{
    // Built on the first call and shared by all views of this class. The last argument is the
    // number of entries in aSlots and is kept in step by hand.
    static QfxInterface aIF("MenuViewShell", 0u, 363, nullptr, aSlots, 3);
    return &aIF;
}

// Columns are separated by tabs: command, label, then an optional icon. The tests address Edit's
// entries by position, and the separator counts: Undo 0, separator 1, Cut 2, Nobody 3, More 4.
// Inserting a line shifts those numbers. The leading comment line yields no item.
constexpr char MENUBAR[] = "# a comment\n"
                           "Menu\t~Edit\n"
                           ".orv:Undo\t~Undo\tedit-undo\n"
                           "-\n"
                           ".orv:Cut\tCu~t\n"
                           ".orv:Nobody\t~Nothing\n"
                           "Menu\t~More\n"
                           ".orv:GridVisible\t~Grid\n"
                           "End\n"
                           "End\n";

// Gives each test a document, its frame, one pushed view and a layout manager with six configured
// elements. No element is requested here, so a test starts with an empty window and asks for the
// bars it needs.
class LayoutManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Application and PopupMenu are reached through static calls, so their state outlasts a
        // test. Both are reset on the way in and again in TearDown, which keeps scripted choices
        // of one test out of the next.
        Application::ImplResetForTest();
        PopupMenu::ResetScript();
        // Done before the frame and the view exist, as the slots already point at aVoid.
        aVoid.nType = QfxVoidItem::StaticType();
        gRun.clear();
        mpFrame = std::make_unique<QfxViewFrame>(&maDoc);
        // The geometry tests count on this size: the status bar has to end at 600 and a row of
        // tool bars has to fill 800.
        mpFrame->GetWindow().SetPosSizePixel(Point(), Size(800, 600));
        mpView = std::make_unique<MenuViewShell>(mpFrame.get(), 1);
        // Until the view is pushed the dispatcher has no shell with these slots, and Undo, Cut and
        // GridVisible would be as unknown as .orv:Nobody.
        mpFrame->GetDispatcher()->Push(*mpView);
        qfx::UIConfiguration aConfig;
        aConfig.SetElement(qfx::MENUBAR_URL, qfx::UIConfiguration::Parse(MENUBAR, "menubar"));
        aConfig.SetElement(u"private:resource/toolbar/standardbar",
                           qfx::UIConfiguration::Parse(".orv:Undo\tUndo\tedit-undo\n"
                                                       ".orv:Cut\tCut\n",
                                                       "standardbar"));
        aConfig.SetElement(u"private:resource/toolbar/toolbar",
                           qfx::UIConfiguration::Parse(".orv:Cut\tCut\n", "toolbar"));
        aConfig.SetElement(u"private:resource/toolbar/secondbar",
                           qfx::UIConfiguration::Parse(".orv:Undo\tUndo\n", "secondbar"));
        // The other tool bars keep the default and dock at the top. This one goes to the bottom,
        // so the docking test sees both edges in use.
        aConfig.SetDock(u"private:resource/toolbar/toolbar", qfx::Dock::Bottom);
        aConfig.SetElement(qfx::STATUSBAR_URL,
                           qfx::UIConfiguration::Parse(".orv:Cut\tCut\t*\n", "statusbar"));
        aConfig.SetElement(
            u"private:resource/popupmenu/edit",
            qfx::UIConfiguration::Parse(".orv:Undo\tUndo\n.orv:Cut\tCut\n", "popupmenu"));
        mxManager = new qfx::LayoutManager(*mpFrame, aConfig);
        // Records each area the manager reports, which lets a test count the layouts as well as
        // check the last result. The handler holds the fixture's address, so the manager is
        // disposed while maAreas still exists.
        mxManager->SetComponentAreaHdl([this](const Rectangle& r) { maAreas.push_back(r); });
    }
    void TearDown() override
    {
        // The order runs against that of SetUp: the manager goes while its frame and windows still
        // stand, then the view, which was built on the frame's pointer, and then the frame.
        mxManager->dispose();
        mxManager.clear();
        mpView.reset();
        mpFrame.reset();
        PopupMenu::ResetScript();
        Application::ImplResetForTest();
    }
    // Works only after a test has requested the menu bar, since neither pointer is checked.
    // Position 0 is Edit, the single title in MENUBAR.
    PopupMenu& editMenu()
    {
        MenuBar* pBar = mpFrame->GetWindow().GetMenuBar();
        return *pBar->GetPopupMenu(pBar->GetItemId(0));
    }

    // Declared first and so destroyed last: the frame is built on its address and must not outlive
    // it.
    QfxObjectShell maDoc;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<MenuViewShell> mpView;
    rtl::Reference<qfx::LayoutManager> mxManager;
    std::vector<Rectangle> maAreas;
};

// Parses the fixture's menu text and follows the nesting down: one title, five entries below it
// and one entry in the inner menu.
TEST(UIConfigurationTest, ReadsItemsSeparatorsAndSubMenus)
{
    const std::vector<qfx::UIItem> aItems = qfx::UIConfiguration::Parse(MENUBAR, "menubar");
    ASSERT_EQ(aItems.size(), 1u);
    EXPECT_EQ(aItems[0].eKind, qfx::UIItem::Kind::SubMenu);
    EXPECT_EQ(aItems[0].aLabel, u"~Edit");
    const auto& rEdit = aItems[0].aChildren;
    ASSERT_EQ(rEdit.size(), 5u);
    EXPECT_EQ(rEdit[0].aCommand, u".orv:Undo");
    EXPECT_EQ(rEdit[0].aIcon, u"edit-undo");
    EXPECT_EQ(rEdit[1].eKind, qfx::UIItem::Kind::Separator);
    // Cut's line stops after the label, so the missing third column reads as an empty icon, not as
    // an error.
    EXPECT_TRUE(rEdit[2].aIcon.isEmpty());
    ASSERT_EQ(rEdit[4].aChildren.size(), 1u);
    EXPECT_EQ(rEdit[4].aChildren[0].aCommand, u".orv:GridVisible");
    // A status bar field's width.
    EXPECT_EQ(qfx::UIConfiguration::Parse(".orv:Zoom\tZoom\t60\n", "s")[0].nWidth, 60);
    // A button's own controller, named after its icon.
    const qfx::UIItem aNew =
        qfx::UIConfiguration::Parse(".orv:New\tNew\tdocument-new\tcom.example.Drop\n", "t")[0];
    EXPECT_EQ(aNew.aIcon, u"document-new");
    EXPECT_EQ(aNew.aController, u"com.example.Drop");
    EXPECT_TRUE(rEdit[0].aController.isEmpty());
}

// Each case is a text with one mistake. The message has to begin with the name given to Parse,
// here "b", then the line number and the reason.
TEST(UIConfigurationTest, RefusesBrokenFilesNamingTheLine)
{
    const struct
    {
        const char* pText;
        const char* pWhy;
    } aCases[] = {
        {"End\n", "b:1: End without a Menu"},
        {"Menu\t~File\n.orv:Open\tOpen\n", "b:2: a Menu without its End"},
        {".orv:Open\n", "b:1: the command .orv:Open needs a label"},
        {"Open\tOpen\n", "b:1: neither a command URL"},
        {"Menu\n", "b:1: a Menu needs a label"},
        {"Dock\tLeft\n", "b:1: Dock takes Top or Bottom"},
    };
    for (const auto& rCase : aCases)
    {
        try
        {
            qfx::UIConfiguration::Parse(rCase.pText, "b");
            // Reached when Parse did not throw. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << rCase.pText << " was taken";
        }
        catch (const qfx::UIConfigError& e)
        {
            // With a start of 0, rfind can match at index 0 or not at all, so this is a test for a
            // prefix. The message may go on after the expected words.
            EXPECT_EQ(std::string(e.what()).rfind(rCase.pWhy, 0), 0u) << e.what();
        }
    }
}

TEST(UIConfigurationTest, FindsThemeIconsByName)
{
    // The icons come from the theme installed on the machine. Without it the lookups below would
    // fail for a reason that has nothing to do with the code, so the test stops here and says what
    // to install.
    ASSERT_TRUE(std::filesystem::is_directory("/usr/share/icons/Adwaita/16x16"))
        << "the Adwaita icon theme is missing: apt-get install adwaita-icon-theme";
    const Image aSave = qfx::FindThemeIcon(u"document-save");
    EXPECT_EQ(aSave.GetSizePixel(), Size(16, 16));
    EXPECT_EQ(qfx::FindThemeIcon(u"x-office-presentation").GetSizePixel(), Size(16, 16));
    // An icon that is not found comes back as an empty Image, with no exception. A name that
    // contains path steps gets the same answer.
    EXPECT_TRUE(!qfx::FindThemeIcon(u"no-such-icon-anywhere"));
    EXPECT_TRUE(!qfx::FindThemeIcon(u"../../etc/passwd"));
}

// Builds one bar of each kind and checks the stack from top to bottom: menu bar, standard bar,
// view, drawing bar, status bar. Then it takes bars away and checks that the view gets their room.
TEST_F(LayoutManagerTest, DocksElementsAroundTheView)
{
    EXPECT_TRUE(mxManager->requestElement(qfx::MENUBAR_URL));
    EXPECT_TRUE(mxManager->requestElement(u"private:resource/toolbar/standardbar"));
    EXPECT_TRUE(mxManager->requestElement(u"private:resource/toolbar/toolbar"));
    EXPECT_TRUE(mxManager->requestElement(qfx::STATUSBAR_URL));
    // The configuration has no such URL, so nothing is made and the request reports false.
    EXPECT_FALSE(mxManager->requestElement(u"private:resource/toolbar/nosuchbar"));
    Window* pMenu = mxManager->GetElementWindow(qfx::MENUBAR_URL);
    Window* pStandard = mxManager->GetElementWindow(u"private:resource/toolbar/standardbar");
    Window* pDrawing = mxManager->GetElementWindow(u"private:resource/toolbar/toolbar");
    Window* pStatus = mxManager->GetElementWindow(qfx::STATUSBAR_URL);
    ASSERT_TRUE(pMenu && pStandard && pDrawing && pStatus);
    EXPECT_EQ(pMenu->GetPosPixel(), Point(0, 0));
    EXPECT_EQ(pStandard->GetPosPixel().Y(), pMenu->GetSizePixel().Height());
    EXPECT_EQ(pStatus->GetPosPixel().Y() + pStatus->GetSizePixel().Height(), 600);
    // Of two elements at the bottom the status bar keeps the edge, and the tool bar ends exactly
    // where it begins.
    EXPECT_EQ(pDrawing->GetPosPixel().Y() + pDrawing->GetSizePixel().Height(),
              pStatus->GetPosPixel().Y());
    const Rectangle aArea = mxManager->GetComponentArea();
    EXPECT_EQ(aArea.Top(), pStandard->GetPosPixel().Y() + pStandard->GetSizePixel().Height());
    // Bottom is the last row inside the rectangle, hence the + 1: an area whose Bottom is 549
    // meets a bar placed at 550.
    EXPECT_EQ(aArea.Bottom() + 1, pDrawing->GetPosPixel().Y());
    // The handler was told the same area that the getter returns, so a view may rely on either.
    EXPECT_EQ(maAreas.back(), aArea);

    // Hidden, the bar leaves its room to the view; asked again, it is back.
    EXPECT_TRUE(mxManager->hideElement(u"private:resource/toolbar/standardbar"));
    // The window pointer is still good here: hiding keeps the window, whereas destroyElement
    // further down ends it.
    EXPECT_FALSE(pStandard->IsVisible());
    EXPECT_EQ(mxManager->GetComponentArea().Top(), pMenu->GetSizePixel().Height());
    mxManager->requestElement(u"private:resource/toolbar/standardbar");
    EXPECT_EQ(mxManager->GetComponentArea(), aArea);
    // An invisible layout manager gives the view the whole window.
    mxManager->setVisible(false);
    EXPECT_EQ(mxManager->GetComponentArea(), Rectangle(Point(), Size(800, 600)));
    // An element counts as visible only if the manager is too. Its own state survives, so the menu
    // bar is back after setVisible(true) without a new request.
    EXPECT_FALSE(mxManager->isElementVisible(qfx::MENUBAR_URL));
    mxManager->setVisible(true);
    EXPECT_TRUE(mxManager->isElementVisible(qfx::MENUBAR_URL));
    mxManager->destroyElement(u"private:resource/toolbar/toolbar");
    // Four elements were made and one destroyed, which leaves the menu bar, the standard bar and
    // the status bar. pDrawing must not be used from here on.
    EXPECT_EQ(mxManager->getElements().size(), 3u);
    EXPECT_EQ(mxManager->GetComponentArea().Bottom() + 1, pStatus->GetPosPixel().Y());
}

// An element is had through the component interface as its window's component face while it
// stands; an element not requested or destroyed is none.
TEST_F(LayoutManagerTest, ElementsGiveTheirWindowsWhileTheyStand)
{
    // The bar is configured but not requested yet, and asking for it does not make it.
    EXPECT_FALSE(mxManager->getElement(u"private:resource/toolbar/toolbar").is());
    mxManager->requestElement(qfx::MENUBAR_URL);
    mxManager->requestElement(u"private:resource/toolbar/toolbar");
    const com::tav::quor::orv::Reference<com::tav::quor::ui::XUIElement> xBar =
        mxManager->getElement(u"private:resource/toolbar/toolbar");
    ASSERT_TRUE(xBar.is());
    EXPECT_EQ(xBar->getResourceURL(), u"private:resource/toolbar/toolbar");
    // The element hands out its window as a general interface; the query turns that into an
    // XWindow, or into an empty reference if it is none.
    const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> xWindow(
        xBar->getRealInterface(), com::tav::quor::orv::QUERY);
    EXPECT_EQ(ZAVOrvHelper::GetWindow(xWindow),
              mxManager->GetElementWindow(u"private:resource/toolbar/toolbar"));
    // Needed beside the comparison above, which would also hold if both sides were null.
    EXPECT_NE(ZAVOrvHelper::GetWindow(xWindow), nullptr);
    mxManager->destroyElement(u"private:resource/toolbar/toolbar");
    // The test still holds xBar, so the element object outlives the bar. It has to answer with an
    // empty reference and not with the window that is gone.
    EXPECT_FALSE(xBar->getRealInterface().is()) << "a bar destroyed has no window";
    EXPECT_FALSE(mxManager->getElement(u"private:resource/toolbar/toolbar").is());
}

// Takes an indicator through its whole life: ignored before start, scaled to percent while it
// runs, set back by reset and closed by end. Then the bar is removed in the middle of an
// operation.
TEST_F(LayoutManagerTest, AStatusIndicatorShowsItsProgressInTheStatusBar)
{
    ASSERT_TRUE(mxManager->requestElement(qfx::STATUSBAR_URL));
    auto* pBar = dynamic_cast<StatusBar*>(mxManager->GetElementWindow(qfx::STATUSBAR_URL));
    ASSERT_NE(pBar, nullptr);
    const rtl::Reference<qfx::StatusIndicator> xIndicator = new qfx::StatusIndicator(mxManager);
    xIndicator->setValue(2); // not started: nothing shown
    EXPECT_FALSE(pBar->IsProgressMode());

    xIndicator->start(u"Saving", 4);
    ASSERT_TRUE(pBar->IsProgressMode());
    EXPECT_EQ(pBar->GetProgressText(), u"Saving");
    EXPECT_EQ(pBar->GetProgressValue(), 0);
    struct Case
    {
        const char* what;
        sal_Int32 nValue;
        sal_uInt16 nPercent;
    };
    // The range is 4, so 1 gives 1 * 100 / 4 = 25 and 3 gives 75. Values outside the range are
    // clamped: 9 counts as 4 and gives 100, -3 counts as 0.
    const Case aCases[] = {{"one of four", 1, 25},
                           {"three of four", 3, 75},
                           {"past the range", 9, 100},
                           {"below it", -3, 0}};
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.what);
        xIndicator->setValue(rCase.nValue);
        EXPECT_EQ(pBar->GetProgressValue(), rCase.nPercent);
    }
    // Moves the bar to 50 percent, so that the 0 after reset is a real change and not left over
    // from the last case.
    xIndicator->setValue(2);
    xIndicator->setText(u"Saving content");
    EXPECT_EQ(pBar->GetProgressText(), u"Saving content");
    xIndicator->reset();
    EXPECT_EQ(pBar->GetProgressValue(), 0);
    // reset goes back to the beginning but does not finish: the bar stays in progress mode until
    // end is called.
    EXPECT_TRUE(pBar->IsProgressMode());
    xIndicator->end();
    EXPECT_FALSE(pBar->IsProgressMode());

    // The bar gone while an operation runs: the progress shows nowhere.
    xIndicator->start(u"Loading", 3);
    mxManager->destroyElement(qfx::STATUSBAR_URL);
    xIndicator->setValue(2);
    // The indicator keeps counting without a bar. 2 of 3 is 200 / 3, cut down to 66.
    EXPECT_EQ(xIndicator->GetPercent(), 66);
    xIndicator->end();
    EXPECT_FALSE(xIndicator->IsStarted());
    // No frame interface shows the document: no indicator for it.
    EXPECT_FALSE(qfx::StatusIndicatorOf(maDoc).is());
}

// Places two top bars in a window that holds both, then narrows the window until the second has to
// move to a new row.
TEST_F(LayoutManagerTest, ToolBarsShareARowWhileTheyFit)
{
    mxManager->requestElement(u"private:resource/toolbar/standardbar");
    mxManager->requestElement(u"private:resource/toolbar/secondbar");
    auto* pStandard =
        static_cast<ToolBox*>(mxManager->GetElementWindow(u"private:resource/toolbar/standardbar"));
    Window* pSecond = mxManager->GetElementWindow(u"private:resource/toolbar/secondbar");
    ASSERT_TRUE(pStandard && pSecond);
    // The natural size, asked of the bar itself, so the test does not depend on fonts or icon
    // sizes.
    const long nWidth = pStandard->CalcWindowSizePixel().Width();
    const long nHeight = pStandard->CalcWindowSizePixel().Height();
    // Side by side, the last one taking the rest of the row.
    EXPECT_EQ(pStandard->GetPosPixel(), Point(0, 0));
    EXPECT_EQ(pStandard->GetSizePixel().Width(), nWidth);
    EXPECT_EQ(pSecond->GetPosPixel(), Point(nWidth, 0));
    EXPECT_EQ(pSecond->GetSizePixel().Width(), 800 - nWidth);
    // Both bars share one row, so the view starts one bar height down and not two.
    EXPECT_EQ(mxManager->GetComponentArea().Top(), nHeight);
    // Too narrow for both: the second bar starts a row of its own.
    mpFrame->GetWindow().SetPosSizePixel(Point(), Size(nWidth + 4, 600));
    // Four pixels beside the first bar are too few for the second. Layout is called directly, so
    // the new places can be checked at once.
    mxManager->Layout();
    // Now the last bar in its row, the first one is stretched to the full width, as the second was
    // before.
    EXPECT_EQ(pStandard->GetSizePixel().Width(), nWidth + 4);
    EXPECT_EQ(pSecond->GetPosPixel(), Point(0, nHeight));
    EXPECT_EQ(mxManager->GetComponentArea().Top(), nHeight + pSecond->GetSizePixel().Height());
}

// Locks are counted. After two locks the first unlock leaves one standing and nothing is laid out;
// the second lays out once for both elements requested in between.
TEST_F(LayoutManagerTest, LayoutWaitsForTheLastUnlock)
{
    mxManager->lock();
    mxManager->lock();
    mxManager->requestElement(qfx::MENUBAR_URL);
    mxManager->requestElement(qfx::STATUSBAR_URL);
    mxManager->unlock();
    EXPECT_TRUE(maAreas.empty());
    mxManager->unlock();
    ASSERT_EQ(maAreas.size(), 1u) << "laid out once";
}

// Shows that a menu asks for its states each time it opens: the same menu is opened before and
// after the view's flags change, with no notification in between.
TEST_F(LayoutManagerTest, MenuItemsFollowTheirCommandsStates)
{
    mxManager->requestElement(qfx::MENUBAR_URL);
    PopupMenu& rEdit = editMenu();
    // Execute needs a scripted answer, as nobody is there to click. 0 is no item's id: the menu
    // opens, refreshes its states and closes without a choice.
    PopupMenu::PushScriptedChoice(0);
    rEdit.Execute(&mpFrame->GetWindow(), Point());
    EXPECT_FALSE(rEdit.IsItemEnabled(SID_UNDO)) << "nothing to undo on a fresh document";
    EXPECT_TRUE(rEdit.IsItemEnabled(SID_CUT));
    // A command no shell knows is shown, disabled.
    const sal_uInt16 nNobody = rEdit.GetItemId(3);
    EXPECT_EQ(rEdit.GetItemCommand(nNobody), u".orv:Nobody");
    EXPECT_FALSE(rEdit.IsItemEnabled(nNobody));
    // The inner menu is not opened itself. Its states are refreshed along with Edit, so the
    // pointer can be kept and checked again after the second opening.
    PopupMenu* pMore = rEdit.GetPopupMenu(rEdit.GetItemId(4));
    ASSERT_TRUE(pMore);
    EXPECT_FALSE(pMore->IsItemChecked(SID_GRID));

    mpView->mbChanged = true;
    mpView->mbGrid = true;
    PopupMenu::PushScriptedChoice(0);
    rEdit.Execute(&mpFrame->GetWindow(), Point());
    EXPECT_TRUE(rEdit.IsItemEnabled(SID_UNDO)) << "after a change";
    EXPECT_TRUE(pMore->IsItemChecked(SID_GRID));
}

TEST_F(LayoutManagerTest, ChosenItemsRunThroughTheDispatcherAfterTheMenuCloses)
{
    mxManager->requestElement(qfx::MENUBAR_URL);
    PopupMenu::PushScriptedChoice(SID_CUT);
    editMenu().Execute(&mpFrame->GetWindow(), Point());
    // A choice from the menu bar is posted and runs on a later turn of the loop, so the command
    // does not run while the menu is still on the stack.
    EXPECT_TRUE(gRun.empty()) << "not from inside the menu";
    Application::ProcessPending();
    EXPECT_EQ(gRun, std::vector<sal_uInt16>{SID_CUT});

    // A choice from a context menu by name.
    PopupMenu::PushScriptedChoice(SID_CUT);
    // The manager completes the short name to private:resource/popupmenu/edit. Unlike the menu
    // bar, this call runs the choice before it returns: gRun has its second entry with no
    // ProcessPending in between.
    EXPECT_TRUE(mxManager->ExecutePopup(u"edit", nullptr, Point(10, 10)));
    EXPECT_EQ(gRun.size(), 2u);
    EXPECT_FALSE(mxManager->ExecutePopup(u"nosuchmenu", nullptr, Point()));
    // Alt and a title's mnemonic open that menu (Alt+E: Edit); other letters are no title's.
    MenuBar& rBar = *mpFrame->GetWindow().GetMenuBar();
    // KEY_A + 23 is X, which is no title's mnemonic, so the key is left unhandled.
    EXPECT_FALSE(rBar.HandleMnemonic(KeyCode(KEY_A + 23, KEY_MOD2)));
    // The choice has to be pushed before the key is handled, because the menu opens and closes
    // inside HandleMnemonic. Undo must also be enabled by then, hence mbChanged.
    PopupMenu::PushScriptedChoice(SID_UNDO + 0);
    mpView->mbChanged = true;
    EXPECT_TRUE(rBar.HandleMnemonic(KeyCode(KEY_A + 4, KEY_MOD2)));
    Application::ProcessPending();
    EXPECT_EQ(gRun.back(), SID_UNDO);
}

// Opens one tool bar's items as a menu under a button of another. The bar that drops down,
// secondbar, is never requested as an element; its configuration is enough.
TEST_F(LayoutManagerTest, ASubToolBarDropsDownAsAMenuBelowItsButton)
{
    mxManager->requestElement(u"private:resource/toolbar/standardbar");
    auto* pBox = dynamic_cast<ToolBox*>(
        mxManager->GetElementWindow(u"private:resource/toolbar/standardbar"));
    ASSERT_TRUE(pBox);
    const Rectangle aButton = pBox->GetItemRect(SID_CUT);
    std::vector<std::pair<sal_uInt16, bool>> aShown;
    // The script stands in for the person at the open menu: it notes each item's id and whether it
    // is enabled, then chooses Undo. Checking later would be too late, as the menu is over once
    // the call returns.
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu)
        {
            for (sal_uInt16 nPos = 0; nPos < rMenu.GetItemCount(); ++nPos)
                aShown.emplace_back(rMenu.GetItemId(nPos),
                                    rMenu.IsItemEnabled(rMenu.GetItemId(nPos)));
            return sal_uInt16(SID_UNDO);
        });
    mpView->mbChanged = true;
    EXPECT_TRUE(mxManager->ExecuteSubToolBar(u"private:resource/toolbar/secondbar", pBox, aButton));
    EXPECT_EQ(aShown, (std::vector<std::pair<sal_uInt16, bool>>{{SID_UNDO, true}}));
    EXPECT_EQ(PopupMenu::GetLastExecuteWindow(), pBox);
    // The position is the button's lower left corner in the coordinates of pBox, the window the
    // menu is opened on.
    EXPECT_EQ(PopupMenu::GetLastExecutePos(), Point(aButton.Left(), aButton.Bottom()));
    EXPECT_EQ(gRun, std::vector<sal_uInt16>{SID_UNDO});
    // Only tool bars drop down; a name the configuration lacks opens nothing.
    EXPECT_FALSE(mxManager->ExecuteSubToolBar(u"private:resource/popupmenu/edit", pBox, aButton));
    EXPECT_FALSE(
        mxManager->ExecuteSubToolBar(u"private:resource/toolbar/nosuchbar", pBox, aButton));
    // Still the single entry from the first call, so the two refused calls did not open a menu.
    EXPECT_EQ(aShown.size(), 1u);
}

// The same commands through a tool bar, which stays on screen and so cannot wait for an opening to
// refresh: it follows the frame's bindings.
TEST_F(LayoutManagerTest, ToolBarItemsFollowTheBindings)
{
    mxManager->requestElement(u"private:resource/toolbar/standardbar");
    auto* pBox = dynamic_cast<ToolBox*>(
        mxManager->GetElementWindow(u"private:resource/toolbar/standardbar"));
    ASSERT_TRUE(pBox);
    EXPECT_EQ(pBox->GetQuickHelpText(SID_UNDO), u"Undo");
    // Makes the bindings ask for the states now, so the first checks do not wait for the loop.
    mpFrame->GetBindings().Update();
    EXPECT_FALSE(pBox->IsItemEnabled(SID_UNDO));
    EXPECT_TRUE(pBox->IsItemEnabled(SID_CUT));
    mpView->mbChanged = true;
    mxManager->InvalidateStates();
    // One turn of the loop: the states are refreshed in the turn that handles the input.
    Application::Yield();
    EXPECT_TRUE(pBox->IsItemEnabled(SID_UNDO));
    pBox->TriggerItem(SID_UNDO);
    // In a view's frame a click runs the slot at once, with no turn of the loop in between. A
    // component frame's tool bar posts it instead.
    EXPECT_EQ(gRun, std::vector<sal_uInt16>{SID_UNDO});
}

// Reads the layout manager as a property of the frame interface, the way a caller that knows just
// the component interfaces would.
TEST_F(LayoutManagerTest, FrameInterfaceAnswersItsLayoutManager)
{
    const rtl::Reference<qfx::FrameInterface> xFrame =
        qfx::FrameInterface::Connect(*mpFrame, u"nosuchmodule");
    const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> xProps(
        mpFrame->GetFrame().GetFrameInterface(), com::tav::quor::orv::QUERY);
    ASSERT_TRUE(xProps.is());
    com::tav::quor::orv::Reference<com::tav::quor::frame::XLayoutManager> xLayouter;
    // The extraction reports false if the property holds something other than a layout manager.
    EXPECT_TRUE(xProps->getPropertyValue(u"LayoutManager") >>= xLayouter);
    EXPECT_TRUE(xLayouter.is());
    // A module without configuration has no elements.
    EXPECT_FALSE(xLayouter->requestElement(qfx::MENUBAR_URL));
    // Disposing also takes the interface off the frame, which then answers with an empty
    // reference.
    xFrame->dispose();
    EXPECT_FALSE(mpFrame->GetFrame().GetFrameInterface().is());
}

// A component frame's controller: it dispatches what it serves and tells its listeners the
// states, here set by the test.
class StateController : public cppo::WeakImplHelper<com::tav::quor::frame::XDispatchProvider,
                                                    com::tav::quor::frame::XDispatch>
{
public:
    // What the controller knows of one command: the two values that go into a status event, under
    // the command's URL.
    struct Command
    {
        OUString aURL;
        bool bEnabled = false;
        com::tav::quor::orv::Any aState;
    };
    // A command is served if it is listed here, enabled or not. Both start disabled. A test that
    // needs another adds it before it requests the bar, since the manager asks for the dispatch
    // when it makes the items.
    std::vector<Command> maServed{{u".orv:RecSave", false, {}},
                                  {u".orv:DSBrowserExplorer", false, {}}};
    // One entry per registration, as pairs of URL and listener, so a listener may stand here under
    // several commands. The tests read the size to see who listens.
    std::vector<
        std::pair<OUString, com::tav::quor::orv::Reference<com::tav::quor::frame::XStatusListener>>>
        maListeners;
    std::vector<OUString> maDispatched;

    // Compares the complete URL and returns itself as the dispatch. An empty reference tells the
    // caller that nobody serves the command.
    com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch>
    queryDispatch(const com::tav::quor::util::URL& rURL, const OUString&, sal_Int32) override
    {
        for (const Command& r : maServed)
            if (r.aURL == rURL.Complete)
                return this;
        return {};
    }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch>>
    queryDispatches(
        const com::tav::quor::orv::Sequence<com::tav::quor::frame::DispatchDescriptor>&) override
    {
        return {};
    }
    // Filled together with maDispatched, so entry n holds the arguments of the nth command.
    std::vector<com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>> maArgs;
    // Records the call without looking at bEnabled. When a disabled command does not turn up in
    // the record, it was the manager that held it back.
    void dispatch(
        const com::tav::quor::util::URL& rURL,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override
    {
        maDispatched.push_back(rURL.Complete);
        maArgs.push_back(rArgs);
    }
    void addStatusListener(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XStatusListener>& xListener,
        const com::tav::quor::util::URL& rURL) override
    {
        maListeners.emplace_back(rURL.Complete, xListener);
        // A new listener hears the current state before this call returns, so it need not wait for
        // the next change.
        tell(rURL.Complete, xListener);
    }
    void removeStatusListener(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XStatusListener>& xListener,
        const com::tav::quor::util::URL& rURL) override
    {
        // Both parts have to match, so a listener that leaves one command keeps its other
        // registrations.
        std::erase_if(maListeners, [&](const auto& r)
                      { return r.first == rURL.Complete && r.second == xListener; });
    }
    // The command's state changes; the listeners hear of it unless the report is still on its
    // way (a controller tells its changes on a later turn).
    void set(const char16_t* pURL, bool bEnabled, com::tav::quor::orv::Any aState = {},
             bool bTell = true)
    {
        // Updates the stored state first, so that a listener that asks while it is being told gets
        // the new one. A URL that is not served changes nothing.
        for (Command& r : maServed)
            if (r.aURL == pURL)
            {
                r.bEnabled = bEnabled;
                r.aState = aState;
            }
        if (!bTell)
            return;
        // Walks over a copy of the list, because a listener may register or leave while it is
        // told, and that would break a loop over maListeners itself.
        for (const auto& [aURL, xListener] : std::vector(maListeners))
            if (aURL == pURL)
                tell(aURL, xListener);
    }

private:
    // Sends one event with the stored state. For a URL not in maServed nothing is sent, so a
    // listener registered for one would hear nothing.
    void tell(const OUString& rURL,
              const com::tav::quor::orv::Reference<com::tav::quor::frame::XStatusListener>& x)
    {
        for (const Command& r : maServed)
            if (r.aURL == rURL)
            {
                com::tav::quor::frame::FeatureStateEvent aEvent;
                aEvent.FeatureURL.Complete = rURL;
                aEvent.IsEnabled = r.bEnabled;
                aEvent.State = r.aState;
                x->statusChanged(aEvent);
            }
    }
};

// Edit's positions are RecSave 0, DSBrowserExplorer 1 and Nobody 2. The controller serves the
// first two; the third stands for a command without a dispatch.
constexpr char COMPONENT_MENUBAR[] = "Menu\t~Edit\n"
                                     ".orv:RecSave\t~Save Record\n"
                                     ".orv:DSBrowserExplorer\t~Explorer\n"
                                     ".orv:Nobody\t~Nothing\n"
                                     "End\n";

// The second way to build a layout manager: on a bare window and a dispatch provider, with no view
// frame, shell or bindings. All states come through status events and all commands leave through
// dispatch.
class ComponentLayoutManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        PopupMenu::ResetScript();
        mpWindow = std::make_unique<WorkWindow>(nullptr);
        mpWindow->SetPosSizePixel(Point(), Size(800, 600));
        mxController = new StateController;
        qfx::UIConfiguration aConfig;
        aConfig.SetElement(qfx::MENUBAR_URL,
                           qfx::UIConfiguration::Parse(COMPONENT_MENUBAR, "menubar"));
        aConfig.SetElement(u"private:resource/toolbar/toolbar",
                           qfx::UIConfiguration::Parse(".orv:RecSave\tSave Record\n"
                                                       ".orv:DSBrowserExplorer\tExplorer\n"
                                                       ".orv:Nobody\tNothing\n",
                                                       "toolbar"));
        mxManager = new qfx::LayoutManager(*mpWindow, mxController.get(), aConfig);
    }
    void TearDown() override
    {
        // The manager goes before the window its bars stand in. One test has already disposed it
        // by this point, so a second dispose must do no harm.
        mxManager->dispose();
        mxManager.clear();
        mpWindow.reset();
        PopupMenu::ResetScript();
        Application::ImplResetForTest();
    }
    // Requests the bar on each call and returns its window. Requesting is also what makes the
    // manager register for the items' states.
    ToolBox& toolBar()
    {
        mxManager->requestElement(u"private:resource/toolbar/toolbar");
        return *static_cast<ToolBox*>(
            mxManager->GetElementWindow(u"private:resource/toolbar/toolbar"));
    }
    // The tool bar's item of a command.
    static sal_uInt16 itemOf(const ToolBox& rBox, const char16_t* pCommand)
    {
        for (sal_uInt16 nPos = 0; nPos < rBox.GetItemCount(); ++nPos)
            if (rBox.GetItemCommand(rBox.GetItemId(nPos)) == pCommand)
                return rBox.GetItemId(nPos);
        return 0;
    }

    std::unique_ptr<WorkWindow> mpWindow;
    rtl::Reference<StateController> mxController;
    rtl::Reference<qfx::LayoutManager> mxManager;
};

// Sends states one at a time and checks all items after each, so a state that reached the wrong
// item would show.
TEST_F(ComponentLayoutManagerTest, ToolBarItemsFollowTheStatusEvents)
{
    ToolBox& rBox = toolBar();
    const sal_uInt16 nSave = itemOf(rBox, u".orv:RecSave");
    const sal_uInt16 nExplorer = itemOf(rBox, u".orv:DSBrowserExplorer");
    const sal_uInt16 nNobody = itemOf(rBox, u".orv:Nobody");
    ASSERT_TRUE(nSave && nExplorer && nNobody);
    // Each served command is listened at once; the one nobody serves is not asked again.
    EXPECT_EQ(mxController->maListeners.size(), 2u);
    // The rows build on each other: each changes one command, and the other keeps its state from
    // the rows before. RecSave, enabled in row two, stays so until row five. A bool state sets the
    // check mark and a text does not. Visibility{false} hides Explorer, and Visibility{true}
    // brings it back, enabled but unchecked.
    const struct
    {
        const char16_t* pCommand;
        bool bEnabled;
        com::tav::quor::orv::Any aState;
        bool bSaveEnabled, bExplorerEnabled, bExplorerChecked;
        bool bExplorerShown = true;
    } aCases[] = {
        {u".orv:RecSave", false, {}, false, false, false},
        {u".orv:RecSave", true, {}, true, false, false},
        {u".orv:DSBrowserExplorer", true, com::tav::quor::orv::Any(true), true, true, true},
        {u".orv:DSBrowserExplorer", true, com::tav::quor::orv::Any(false), true, true, false},
        {u".orv:RecSave", false, com::tav::quor::orv::Any(OUString(u"Save Record")), false, true,
         false},
        {u".orv:DSBrowserExplorer", false,
         com::tav::quor::orv::Any(com::tav::quor::frame::status::Visibility{false}), false, false,
         false, false},
        {u".orv:DSBrowserExplorer", true,
         com::tav::quor::orv::Any(com::tav::quor::frame::status::Visibility{true}), false, true,
         false, true},
    };
    for (const auto& rCase : aCases)
    {
        mxController->set(rCase.pCommand, rCase.bEnabled, rCase.aState);
        EXPECT_EQ(rBox.IsItemEnabled(nSave), rCase.bSaveEnabled);
        EXPECT_EQ(rBox.IsItemEnabled(nExplorer), rCase.bExplorerEnabled);
        EXPECT_EQ(rBox.IsItemChecked(nExplorer), rCase.bExplorerChecked);
        EXPECT_EQ(rBox.IsItemVisible(nExplorer), rCase.bExplorerShown);
        EXPECT_FALSE(rBox.IsItemEnabled(nNobody)) << "nobody serves it";
    }
}

// A click is posted like a choice in the menu bar, and whether the command may run depends on the
// last state its controller reported.
TEST_F(ComponentLayoutManagerTest, ClickedItemsDispatchOnTheNextTurnWhileEnabled)
{
    ToolBox& rBox = toolBar();
    const sal_uInt16 nSave = itemOf(rBox, u".orv:RecSave");
    mxController->set(u".orv:RecSave", true);
    rBox.TriggerItem(nSave);
    EXPECT_TRUE(mxController->maDispatched.empty()) << "not from inside the click";
    Application::ProcessPending();
    EXPECT_EQ(mxController->maDispatched, std::vector<OUString>{u".orv:RecSave"});
    // A command its controller disabled, or nobody serves, does not run.
    mxController->set(u".orv:RecSave", false);
    // Dispatch answers false in both cases, for a command that is disabled and for one without a
    // dispatch, and the controller's record does not grow.
    EXPECT_FALSE(mxManager->Dispatch(u".orv:RecSave"));
    EXPECT_FALSE(mxManager->Dispatch(u".orv:Nobody"));
    EXPECT_EQ(mxController->maDispatched.size(), 1u);
}

TEST_F(ComponentLayoutManagerTest, MenuItemsShowTheReportedStates)
{
    mxManager->requestElement(qfx::MENUBAR_URL);
    MenuBar* pBar = mpWindow->GetMenuBar();
    ASSERT_TRUE(pBar);
    PopupMenu& rEdit = *pBar->GetPopupMenu(pBar->GetItemId(0));
    // Reported before the menu first opens, so the opening has to show a state that arrived
    // earlier.
    mxController->set(u".orv:DSBrowserExplorer", true, com::tav::quor::orv::Any(true));
    PopupMenu::PushScriptedChoice(0);
    rEdit.Execute(mpWindow.get(), Point());
    const sal_uInt16 nSave = rEdit.GetItemId(0), nExplorer = rEdit.GetItemId(1),
                     nNobody = rEdit.GetItemId(2);
    EXPECT_FALSE(rEdit.IsItemEnabled(nSave)) << "no row was edited";
    EXPECT_TRUE(rEdit.IsItemEnabled(nExplorer));
    EXPECT_TRUE(rEdit.IsItemChecked(nExplorer));
    EXPECT_FALSE(rEdit.IsItemEnabled(nNobody));

    mxController->set(u".orv:RecSave", true);
    // The command was enabled just before, with a report, and the choice then reaches the
    // controller after a turn of the loop.
    PopupMenu::PushScriptedChoice(nSave);
    rEdit.Execute(mpWindow.get(), Point());
    Application::ProcessPending();
    EXPECT_EQ(mxController->maDispatched, std::vector<OUString>{u".orv:RecSave"});
}

TEST_F(ComponentLayoutManagerTest, AnOpeningMenuShowsStatesWhoseReportIsStillOnItsWay)
{
    mxManager->requestElement(qfx::MENUBAR_URL);
    MenuBar* pBar = mpWindow->GetMenuBar();
    ASSERT_TRUE(pBar);
    PopupMenu& rEdit = *pBar->GetPopupMenu(pBar->GetItemId(0));
    const sal_uInt16 nSave = rEdit.GetItemId(0), nExplorer = rEdit.GetItemId(1);
    // Taken while the menu is made but not yet opened, to compare with the count after several
    // openings.
    const size_t nListeners = mxController->maListeners.size();
    // A key pressed as the menu opens picks what the commands are now, not what they were.
    for (const bool bEnabled : {true, false, true})
    {
        // With false as the last argument the state changes but no event is sent, so the manager
        // still holds the old one when the menu opens.
        mxController->set(u".orv:RecSave", bEnabled, {}, false);
        mxController->set(u".orv:DSBrowserExplorer", true, com::tav::quor::orv::Any(bEnabled),
                          false);
        PopupMenu::PushScriptedChoice(0);
        rEdit.Execute(mpWindow.get(), Point());
        // This controller tells a state when it changes or when a listener registers. No change
        // was reported, so the right answer here means that opening the menu registered anew.
        EXPECT_EQ(rEdit.IsItemEnabled(nSave), bEnabled);
        EXPECT_EQ(rEdit.IsItemChecked(nExplorer), bEnabled);
    }
    // The fresh registrations have replaced the old ones. If they were added on top, the list
    // would grow with each opening and every change would be told several times.
    EXPECT_EQ(mxController->maListeners.size(), nListeners) << "each command listened at once";
    // Chosen at once, it runs.
    PopupMenu::PushScriptedChoice(nSave);
    rEdit.Execute(mpWindow.get(), Point());
    Application::ProcessPending();
    EXPECT_EQ(mxController->maDispatched, std::vector<OUString>{u".orv:RecSave"});
}

// A Visibility state takes the item out of the opened menu and puts it back, while its position
// and id stay the same.
TEST_F(ComponentLayoutManagerTest, MenuItemsReportedInvisibleAreHidden)
{
    mxManager->requestElement(qfx::MENUBAR_URL);
    MenuBar* pBar = mpWindow->GetMenuBar();
    ASSERT_TRUE(pBar);
    PopupMenu& rEdit = *pBar->GetPopupMenu(pBar->GetItemId(0));
    const sal_uInt16 nExplorer = rEdit.GetItemId(1);
    const struct
    {
        bool bVisible;
        bool bShown;
    } aCases[] = {{false, false}, {true, true}};
    for (const auto& rCase : aCases)
    {
        mxController->set(
            u".orv:DSBrowserExplorer", true,
            com::tav::quor::orv::Any(com::tav::quor::frame::status::Visibility{rCase.bVisible}));
        PopupMenu::PushScriptedChoice(0);
        rEdit.Execute(mpWindow.get(), Point());
        EXPECT_EQ(rEdit.IsItemVisible(nExplorer), rCase.bShown);
        // Checks the place in the menu besides the item's own flag, so the item has to be missing
        // from what is shown, and its neighbour must not go with it.
        EXPECT_EQ(rEdit.IsItemShownAt(1), rCase.bShown);
        EXPECT_TRUE(rEdit.IsItemShownAt(0)) << "the others stay";
    }
    // A command nobody serves shows, disabled.
    EXPECT_TRUE(rEdit.IsItemVisible(rEdit.GetItemId(2)));
}

// Both a tool bar and a menu bar are made, so dispose has two sets of registrations to give back.
// The controller outlives the manager and would otherwise go on calling it.
TEST_F(ComponentLayoutManagerTest, DisposingStopsListening)
{
    toolBar();
    mxManager->requestElement(qfx::MENUBAR_URL);
    EXPECT_FALSE(mxController->maListeners.empty());
    mxManager->dispose();
    EXPECT_TRUE(mxController->maListeners.empty());
    EXPECT_EQ(mpWindow->GetMenuBar(), nullptr);
    // A late event finds nobody; a late request makes nothing.
    mxController->set(u".orv:RecSave", true);
    // After dispose a request is refused even though the configuration knows the URL.
    EXPECT_FALSE(mxManager->requestElement(qfx::MENUBAR_URL));
}
// A registered item window stands in a component frame's tool bar for its command: it starts
// with the command's state, follows it, and runs the command with arguments on the next turn.
class ItemWindowProbe : public qfx::ToolBarItemWindow
{
public:
    // The window is made as a child of the bar, which is a tool box in one test and a status bar
    // in the other. Its size of 70 by 20 is just a start that the bar's layout may change.
    ItemWindowProbe(Window& rBar, qfx::ToolBarItemDispatch aDispatch)
        : mpWindow(new Window(&rBar)), maDispatch(std::move(aDispatch))
    {
        mpWindow->SetSizePixel(Size(70, 20));
    }
    // The bar may have taken its child windows with it before the probe goes. Asking first whether
    // the window is alive avoids deleting it twice.
    ~ItemWindowProbe() override
    {
        if (Window::IsAlive(mpWindow))
            delete mpWindow;
    }
    Window& GetWindow() override { return *mpWindow; }
    // Keeps each state in order of arrival, so back() is the latest and the size shows whether
    // anything came in.
    void StateChanged(bool bEnabled, const com::tav::quor::orv::Any& rValue) override
    {
        maSeen.emplace_back(bEnabled, rValue);
    }
    Window* mpWindow;
    qfx::ToolBarItemDispatch maDispatch;
    std::vector<std::pair<bool, com::tav::quor::orv::Any>> maSeen;
};

TEST_F(ComponentLayoutManagerTest, RegisteredItemWindowsShowStatesAndRunWithArguments)
{
    // The registration is not tied to a manager and stays after this test. The command is used
    // nowhere else in these tests, so the other bars keep their plain buttons.
    qfx::RegisterToolBarItemWindow(u".orv:ItemProbe",
                                   [](ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch)
                                   { return std::make_unique<ItemWindowProbe>(rBox, aDispatch); });
    // Served before the bar is requested, so the item window finds a dispatch and gets 7 as its
    // first value.
    mxController->maServed.push_back(
        {u".orv:ItemProbe", true, com::tav::quor::orv::Any(sal_Int32(7))});
    qfx::UIConfiguration aConfig;
    aConfig.SetElement(
        u"private:resource/toolbar/probebar",
        qfx::UIConfiguration::Parse(".orv:RecSave\tSave\n.orv:ItemProbe\tProbe\n", "probebar"));
    // A second manager on the fixture's window, with a configuration of its own. TearDown does not
    // know it, so the test disposes it itself at the end.
    const rtl::Reference<qfx::LayoutManager> xManager =
        new qfx::LayoutManager(*mpWindow, mxController.get(), aConfig);
    ASSERT_TRUE(xManager->requestElement(u"private:resource/toolbar/probebar"));
    auto* pItem = static_cast<ItemWindowProbe*>(
        xManager->GetItemWindow(u"private:resource/toolbar/probebar", u".orv:ItemProbe"));
    ASSERT_NE(pItem, nullptr);
    // A command without a registered window has a plain button and gives null.
    EXPECT_EQ(xManager->GetItemWindow(u"private:resource/toolbar/probebar", u".orv:RecSave"),
              nullptr);
    auto* pBox =
        static_cast<ToolBox*>(xManager->GetElementWindow(u"private:resource/toolbar/probebar"));
    EXPECT_EQ(pBox->GetItemWindow(itemOf(*pBox, u".orv:ItemProbe")), pItem->mpWindow);
    ASSERT_FALSE(pItem->maSeen.empty());
    EXPECT_EQ(pItem->maSeen.back().second, com::tav::quor::orv::Any(sal_Int32(7)));
    mxController->set(u".orv:ItemProbe", false, com::tav::quor::orv::Any(sal_Int32(9)));
    EXPECT_FALSE(pItem->maSeen.back().first);
    EXPECT_EQ(pItem->maSeen.back().second, com::tav::quor::orv::Any(sal_Int32(9)));
    // The manager disables the window itself; the probe does nothing but record the state.
    EXPECT_FALSE(pItem->mpWindow->IsEnabled());
    mxController->set(u".orv:ItemProbe", false);
    EXPECT_FALSE(pItem->maSeen.back().second.hasValue()) << "no value any more";

    // Enabled again first, because a disabled command would not be run.
    mxController->set(u".orv:ItemProbe", true, com::tav::quor::orv::Any(sal_Int32(9)));
    pItem->maDispatch(
        {com::tav::quor::beans::PropertyValue(u"Value", 0, com::tav::quor::orv::Any(sal_Int32(3)),
                                              com::tav::quor::beans::PropertyState_DIRECT_VALUE)});
    EXPECT_TRUE(mxController->maDispatched.empty()) << "not from inside the item window";
    Application::ProcessPending();
    ASSERT_EQ(mxController->maDispatched, std::vector<OUString>{u".orv:ItemProbe"});
    ASSERT_EQ(mxController->maArgs.back().getLength(), 1);
    EXPECT_EQ(mxController->maArgs.back()[0].Name, u"Value");

    // While commands the window posted wait, states do not reach it (an earlier command's
    // state would undo what the person chose since); once the last has run it shows the state.
    const size_t nSeen = pItem->maSeen.size();
    // Two commands are posted and both still wait when the state 4 arrives, so the window must not
    // hear of it yet.
    pItem->maDispatch({});
    pItem->maDispatch({});
    mxController->set(u".orv:ItemProbe", true, com::tav::quor::orv::Any(sal_Int32(4)));
    EXPECT_EQ(pItem->maSeen.size(), nSeen);
    Application::ProcessPending();
    // One dispatch from before and the two just posted. After the last of them the held back state
    // is delivered, so the window ends on 4.
    EXPECT_EQ(mxController->maDispatched.size(), 3u);
    ASSERT_GT(pItem->maSeen.size(), nSeen);
    EXPECT_EQ(pItem->maSeen.back().second, com::tav::quor::orv::Any(sal_Int32(4)));
    xManager->dispose();
}

// A status bar's item window covers its item wherever the layout puts the bar.
TEST_F(ComponentLayoutManagerTest, StatusBarItemWindowsCoverTheirItems)
{
    qfx::RegisterStatusBarItemWindow(u".orv:StatusProbe",
                                     [](StatusBar& rBar, qfx::ToolBarItemDispatch aDispatch) {
                                         return std::make_unique<ItemWindowProbe>(rBar, aDispatch);
                                     });
    mxController->maServed.push_back(
        {u".orv:StatusProbe", true, com::tav::quor::orv::Any(sal_Int16(120))});
    qfx::UIConfiguration aConfig;
    aConfig.SetElement(qfx::STATUSBAR_URL,
                       qfx::UIConfiguration::Parse(".orv:RecSave\tSave\t60\n"
                                                   ".orv:StatusProbe\tProbe\t90\n",
                                                   "statusbar"));
    const rtl::Reference<qfx::LayoutManager> xManager =
        new qfx::LayoutManager(*mpWindow, mxController.get(), aConfig);
    ASSERT_TRUE(xManager->requestElement(qfx::STATUSBAR_URL));
    // Places the bar and its items now, so that the rectangles below are final.
    xManager->Layout();
    auto* pItem = static_cast<ItemWindowProbe*>(
        xManager->GetItemWindow(qfx::STATUSBAR_URL, u".orv:StatusProbe"));
    ASSERT_NE(pItem, nullptr);
    auto* pBar = static_cast<StatusBar*>(xManager->GetElementWindow(qfx::STATUSBAR_URL));
    sal_uInt16 nId = 0;
    // The ids are not known here, so the item is found by its configured width: 90 belongs to
    // StatusProbe and 60 to RecSave. 0 means that no item had that width.
    for (sal_uInt16 nPos = 0; nPos < pBar->GetItemCount(); ++nPos)
        if (pBar->GetItemRect(pBar->GetItemId(nPos)).GetWidth() == 90)
            nId = pBar->GetItemId(nPos);
    ASSERT_NE(nId, 0);
    // The probe made its window 70 by 20, so an exact match with the item of width 90 means the
    // layout has both moved and resized it.
    EXPECT_EQ(Rectangle(pItem->mpWindow->GetPosPixel(), pItem->mpWindow->GetSizePixel()),
              pBar->GetItemRect(nId));
    EXPECT_EQ(pItem->maSeen.back().second, com::tav::quor::orv::Any(sal_Int16(120)));
    xManager->dispose();
}
} // namespace layoutmanagertest
} // namespace
