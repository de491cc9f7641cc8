// The task pane view shell: the tool panel in the content window, its panels built on first
// use, and the panel requests of the drawing framework by panel id.

#include <toolpanel/taskpaneviewshell.hxx>

#include <toolpanel/animationpanes.hxx>
#include <framework/frameworkhelper.hxx>
#include <modulebase/qdresid.hxx>
#include <slots/slottable.hxx>
#include <toolpanel/controlcontainer.hxx>
#include <toolpanel/controlfactory.hxx>
#include <toolpanel/focuslinktable.hxx>
#include <toolpanel/layoutmenu.hxx>
#include <toolpanel/subtoolpanel.hxx>
#include <toolpanel/tabledesignpane.hxx>
#include <toolpanel/masterpagespanel.hxx>
#include <toolpanel/taskpaneshellmanager.hxx>
#include <toolpanel/titledcontrol.hxx>
#include <toolpanel/toolpanel.hxx>
#include <viewshell/panechildwindows.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <viewshell/window.hxx>

#include <cppo/exception.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/event.hxx>
#include <guikit/dockwin.hxx>
#include <guikit/menu.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/scrbar.hxx>

namespace qd::toolpanel
{
// Builds a tool panel inside the content window, fills it with six titled panels at the first
// layout or panel request, and drives them through the tool panel's control container. Callers
// name a panel by id, and GetPanelIndex turns the id into the container index that AddPanel noted
// for it. The title menu works on container indexes directly, with item ids offset by
// MENU_FIRST_PANEL. The shell manager for the panels is registered with the frame's view shell
// manager and has to outlive the tool panel, which the destructor ensures by its order.
TYPEINIT1(TaskPaneViewShell, ViewShell);

QfxInterface* TaskPaneViewShell::pInterface = nullptr;

namespace
{
void initInterface() {}

// The panels' titles.
constexpr sal_uInt16 STR_MASTER_PAGES = 20703, STR_LAYOUTS = 20713, STR_TABLE_DESIGN = 20974,
                     STR_ANIMATION_SCHEMES = 20877, STR_CUSTOM_ANIMATION = 20951,
                     STR_SLIDE_TRANSITION = 20952, STR_DOCK = 20705, STR_UNDOCK = 20706;
constexpr char HID_TASKPANE_WINDOW[] = "59904";
constexpr char HID_TASKPANE_MENU[] = "59941";
// The size the animation schemes panel asks for.
const Size SCHEMES_PANE_SIZE(100, 200);

const Size TABLE_DESIGN_PANE_SIZE(200, 420);

/** The table design pane; none with a broken resource. */
std::unique_ptr<::Window> CreateTableDesignPane(::Window* pParent, ViewShellBase& rBase)
{
    try
    {
        return CreateTableDesignPaneWindow(pParent, rBase);
    }
    catch (const DialogResourceError&)
    {
        // The panel then stays without a control.
        cppo::logDroppedException();
        return nullptr;
    }
}

/** The animation schemes pane; none without a document shell or with a broken resource. */
std::unique_ptr<::Window> CreateSchemesPaneWindow(::Window* pParent, ViewShellBase& rBase)
{
    try
    {
        // The qualifier selects the maker in namespace qd; the bare name would also find this
        // wrapper, which has the same name and parameters.
        return qd::CreateSchemesPaneWindow(pParent, rBase);
    }
    catch (const DialogResourceError&)
    {
        // The panel then stays without a control, as the pane's makers answer without a shell.
        cppo::logDroppedException();
        return nullptr;
    }
}
} // namespace

QfxInterface* TaskPaneViewShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "TaskPaneViewShell", &initInterface);
}

TaskPaneViewShell::TaskPaneViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                     ::Window* pParentWindow, FrameView* pFrameView)
    : ViewShell(pFrame, pParentWindow, rBase)
{
    SetShellType(ST_TASK_PANE);
    // The task pane has neither scroll bars nor rulers: the tool panel fills the view.
    for (::Window* pWindow : {static_cast<::Window*>(GetHorizontalScrollBar()),
                              static_cast<::Window*>(GetVerticalScrollBar()),
                              static_cast<::Window*>(GetScrollBarBox())})
        if (pWindow)
            pWindow->Hide();
    if (qd::Window* pContent = GetContentWindow())
        pContent->SetCenterAllowed(false);
    // The tool panel starts without panels, which EnsureInitialized adds later. It has to exist
    // before the focus link below takes its address.
    mpTaskPane = std::make_unique<ToolPanel>(GetContentWindow(), this);
    if (pParentWindow)
    {
        pParentWindow->SetHelpId(HID_TASKPANE_WINDOW);
        FocusLinkTable::Instance().AddDownLink(pParentWindow, mpTaskPane.get());
    }
    AddTitleMenu();
    ConnectFrameView(pFrameView);
    SetName(rtl::OUString(u"TaskPaneViewShell"));
    // The manager keeps a reference to this shell and names it as the parent in its calls, so it
    // must not be used after the shell is gone.
    mpSubShellManager = std::make_shared<TaskPaneShellManager>(rBase.GetViewShellManager(), *this);
    if (std::shared_ptr<ViewShellManager> pManager = rBase.GetViewShellManager())
        pManager->AddSubShellFactory(this, mpSubShellManager);
}

void TaskPaneViewShell::AddTitleMenu()
{
    // The pane's title drops down a menu of its panels to show or hide.
    if (auto* pDocking = dynamic_cast<PaneDockingWindow*>(GetDockingWindow()))
    {
        pDocking->InitializeTitleToolBox();
        const rtl::OUString aTitle = pDocking->GetTitle();
        // The id is kept so that ToolboxClickHandler can tell a click on this menu from clicks on
        // other items of the tool box.
        mnMenuId = pDocking->AddMenu(aTitle.isEmpty() ? rtl::OUString(u"Tasks") : aTitle,
                                     HID_TASKPANE_MENU,
                                     LINK(this, TaskPaneViewShell, ToolboxClickHandler));
    }
}

bool TaskPaneViewShell::MoveToParentWindow(::Window* pNewParentWindow)
{
    // the focus links and the title menu go with the pane to its new parent
    if (::Window* pOld = GetParentWindow(); pOld && mpTaskPane)
    {
        // The links are dropped in both directions, and before the base class call, because they
        // are found through the old parent window.
        FocusLinkTable::Instance().DropLinks(pOld, mpTaskPane.get());
        FocusLinkTable::Instance().DropLinks(mpTaskPane.get(), pOld);
    }
    ViewShell::MoveToParentWindow(pNewParentWindow);
    // The docking window is searched from the current parent window, so the menu can be added only
    // after the base class has moved the shell.
    AddTitleMenu();
    if (pNewParentWindow && mpTaskPane)
        FocusLinkTable::Instance().AddDownLink(pNewParentWindow, mpTaskPane.get());
    ArrangeWindows();
    return true;
}

std::unique_ptr<PopupMenu> TaskPaneViewShell::CreatePanelMenu() const
{
    auto pMenu = std::make_unique<PopupMenu>();
    if (!mpTaskPane)
        return pMenu;
    const ControlContainer& rContainer = mpTaskPane->GetControlContainer();
    for (sal_uInt32 i = 0; i < rContainer.GetControlCount(); ++i)
        if (auto* pTitled = dynamic_cast<TitledControl*>(rContainer.GetControl(i)))
        {
            // The item id comes from the container index, not from the panel id: index 0 becomes
            // item 4, index 2 becomes item 6. A control that is no TitledControl gets no item but
            // still uses up its index, so PanelMenuSelected can simply subtract the offset.
            const auto nId = sal_uInt16(MENU_FIRST_PANEL + i);
            pMenu->InsertItem(nId, pTitled->GetTitle(), MIB_CHECKABLE);
            pMenu->CheckItem(nId, rContainer.GetControl(i)->IsShowing());
        }
    if (const DockingWindow* pDocking = GetDockingWindow())
    {
        pMenu->InsertSeparator();
        if (pDocking->IsFloatingMode())
            pMenu->InsertItem(MENU_DOCK, QdResId(STR_DOCK).toString());
        else
            pMenu->InsertItem(MENU_UNDOCK, QdResId(STR_UNDOCK).toString());
    }
    return pMenu;
}

DockingWindow* TaskPaneViewShell::GetDockingWindow() const
{
    // The search starts with the parent window itself and goes outwards, so the innermost docking
    // window wins.
    for (::Window* p = GetParentWindow(); p; p = p->GetParent())
        if (auto* pDocking = dynamic_cast<DockingWindow*>(p))
            return pDocking;
    return nullptr;
}

void TaskPaneViewShell::PanelMenuSelected(sal_uInt16 nItemId)
{
    if (nItemId == MENU_UNDOCK || nItemId == MENU_DOCK)
    {
        if (DockingWindow* pDocking = GetDockingWindow())
            pDocking->SetFloatingMode(nItemId == MENU_UNDOCK);
        return;
    }
    // Reverses the numbering of CreatePanelMenu: item 6 is index 2 and flips the third panel. Ids
    // 0 and 3 lie below the first panel and do nothing, and an id past the last panel is dropped
    // by the count test. The cast keeps that comparison signed, as the subtraction yields an int.
    if (mpTaskPane && nItemId >= MENU_FIRST_PANEL &&
        nItemId - MENU_FIRST_PANEL < sal_Int32(mpTaskPane->GetControlContainer().GetControlCount()))
        mpTaskPane->GetControlContainer().SetVisibilityState(sal_uInt32(nItemId - MENU_FIRST_PANEL),
                                                             SHOW_FLIP);
}

IMPL_LINK(TaskPaneViewShell, ToolboxClickHandler, ToolBox*, pToolBox)
{
    if (!pToolBox || !mnMenuId || pToolBox->GetCurItemId() != mnMenuId)
        return 0;
    // The menu is built anew for each click, so its check marks and its dock or undock item match
    // the present state.
    std::unique_ptr<PopupMenu> pMenu = CreatePanelMenu();
    const sal_uInt16 nChoice =
        pMenu->Execute(pToolBox, pToolBox->GetItemRect(mnMenuId), POPUPMENU_EXECUTE_DOWN);
    PanelMenuSelected(nChoice);
    return 1;
}

TaskPaneViewShell::~TaskPaneViewShell()
{
    if (std::shared_ptr<ViewShellManager> pManager = GetViewShellBase().GetViewShellManager())
        pManager->RemoveSubShellFactory(this, mpSubShellManager);
    // The panels' shells leave the manager while the manager still lives.
    mpTaskPane.reset();
    // The explicit order matters: members are destroyed in reverse order of declaration, which
    // would let go of this pointer before the tool panel.
    mpSubShellManager.reset();
}

void TaskPaneViewShell::ArrangeWindows()
{
    ViewShell::ArrangeWindows();
    // The first layout builds the panels; later ones find them there and only resize the tool
    // panel to the content window.
    EnsureInitialized();
    if (mpTaskPane && GetContentWindow())
        mpTaskPane->SetPosSizePixel(Point(0, 0), GetContentWindow()->GetOutputSizePixel());
}

bool TaskPaneViewShell::KeyInput(const KeyEvent& rEvent, qd::Window* pWindow)
{
    // Return takes the focus into the tool panel and is used up here; without a tool panel it goes
    // to the base class like other keys.
    if (rEvent.GetKeyCode().GetFullCode() == KEY_RETURN && mpTaskPane)
    {
        mpTaskPane->GrabFocus();
        return true;
    }
    return ViewShell::KeyInput(rEvent, pWindow);
}

void TaskPaneViewShell::EnsureInitialized()
{
    if (mbIsInitialized)
        return;
    // The flag is set before the panels are built, so a call that comes back here meanwhile
    // returns at once instead of adding the panels twice.
    mbIsInitialized = true;
    InitializePanels();
}

void TaskPaneViewShell::AddPanel(sal_Int32 nPanelId, const rtl::OUString& rsPanelURL,
                                 sal_uInt16 nTitleId, const char* pHelpId,
                                 std::unique_ptr<ControlFactory> pFactory)
{
    ViewShellBase& rBase = GetViewShellBase();
    // The handler holds a plain pointer to the tool panel and a reference to the base, so it must
    // not be called after either is gone.
    ToolPanel* pTaskPane = mpTaskPane.get();
    // A click expands the panel and asks the framework for the panel's resource.
    auto aClickHandler = [pTaskPane, &rBase, rsPanelURL](TitledControl& rTitled)
    {
        pTaskPane->GetControlContainer().SetExpansionState(&rTitled, EXPAND_ON);
        if (std::shared_ptr<framework::FrameworkHelper> pHelper =
                framework::FrameworkHelper::Instance(rBase))
            pHelper->RequestTaskPanel(rsPanelURL);
    };
    const sal_uInt32 nIndex = mpTaskPane->AddControl(
        std::move(pFactory), QdResId(nTitleId).toString(), pHelpId, std::move(aClickHandler));
    // Notes which panel id sits at which container index, for GetPanelIndex to search. The two
    // numberings differ: with indexes counted from 0, table design (3) is at index 2, but
    // animation schemes (5) is at index 3, as there is no panel 4. An index beyond the slots is
    // not noted, and such a panel cannot be found by id.
    if (nIndex < PANEL_SLOT_COUNT)
        maPanelIds[nIndex] = nPanelId;
}

void TaskPaneViewShell::InitializePanels()
{
    using framework::FrameworkHelper;
    ViewShellBase& rBase = GetViewShellBase();
    // The order of these calls sets the container indexes and with them the order of the menu
    // items. The factories are only handed over here.
    AddPanel(PID_MASTER_PAGES, FrameworkHelper::MasterPagesPanelUrl, STR_MASTER_PAGES, "59905",
             controls::MasterPagesPanel::CreateControlFactory(rBase));
    AddPanel(PID_LAYOUT, FrameworkHelper::LayoutsPanelUrl, STR_LAYOUTS, "59909",
             LayoutMenu::CreateControlFactory(rBase));
    AddPanel(PID_TABLE_DESIGN, FrameworkHelper::TableDesignPanelUrl, STR_TABLE_DESIGN, "59968",
             CreatePaneFactory(&CreateTableDesignPane, rBase, TABLE_DESIGN_PANE_SIZE));
    AddPanel(PID_ANIMATION_SCHEMES, FrameworkHelper::AnimationSchemesPanelUrl,
             STR_ANIMATION_SCHEMES, "59969",
             CreatePaneFactory(&CreateSchemesPaneWindow, rBase, SCHEMES_PANE_SIZE));
    AddPanel(PID_CUSTOM_ANIMATION, FrameworkHelper::CustomAnimationsPanelUrl, STR_CUSTOM_ANIMATION,
             "59910", CreatePaneFactory(&CreateCustomAnimationPane, rBase, Size(0, 0)));
    AddPanel(PID_SLIDE_TRANSITION, FrameworkHelper::SlideTransitionsPanelUrl, STR_SLIDE_TRANSITION,
             "59911", CreatePaneFactory(&CreateSlideTransitionPane, rBase, Size(100, 200)));
    // The layouts panel is the one expanded at the start. It is looked up by id, so this has to
    // follow its AddPanel call.
    mpTaskPane->GetControlContainer().SetExpansionState(GetPanelIndex(PID_LAYOUT), EXPAND_ON);
    mpTaskPane->Control::Show();
}

std::unique_ptr<ControlFactory> TaskPaneViewShell::CreatePaneFactory(PaneCreator aCreator,
                                                                     ViewShellBase& rBase,
                                                                     const Size& rPreferredSize)
{
    // The factory runs this function only when a control is asked for. It owns copies of the maker
    // and the size but only refers to the base, which therefore has to outlive the factory.
    return std::make_unique<FunctionControlFactory>(
        [aCreator = std::move(aCreator), &rBase, rPreferredSize](TreeNode* pParent)
        {
            // the pane fills a sub tool panel of its own
            auto pPanel = std::make_unique<SubToolPanel>(pParent);
            // The sub tool panel is made first because it is the parent window of the pane. If the
            // maker is empty or returns null, the unused sub tool panel is destroyed on return.
            std::unique_ptr<::Window> pPane = aCreator ? aCreator(pPanel.get(), rBase) : nullptr;
            // Without a pane window the panel stays without a control.
            if (!pPane)
                return std::unique_ptr<TreeNode>();
            pPanel->AddControl(
                std::make_unique<PaneWrapper>(pPanel.get(), std::move(pPane), rPreferredSize));
            // Both returns name the same pointer type, since the lambda's return type is deduced
            // and differing types would not compile.
            return std::unique_ptr<TreeNode>(std::move(pPanel));
        });
}

sal_uInt32 TaskPaneViewShell::GetPanelIndex(sal_Int32 nPanelId) const
{
    const sal_uInt32 nCount = mpTaskPane ? mpTaskPane->GetControlContainer().GetControlCount() : 0;
    // An id that is not found gives the count, one past the last valid index: with six panels, id
    // 5 gives 3 and id 4 gives 6. Unfilled slots hold 0, the value of PID_UNKNOWN, so that id is
    // kept from matching one. Before the panels are built the count, and so the answer, is 0.
    for (sal_uInt32 i = 0; i < nCount && i < PANEL_SLOT_COUNT; ++i)
        if (maPanelIds[i] == nPanelId && nPanelId != PID_UNKNOWN)
            return i;
    return nCount;
}

void TaskPaneViewShell::ShowPanel(sal_Int32 nPanelId)
{
    // The panels have to be there before the lookup, as no id has an index until AddPanel has
    // noted it.
    EnsureInitialized();
    mpTaskPane->GetControlContainer().SetVisibilityState(GetPanelIndex(nPanelId), SHOW_ON);
}

void TaskPaneViewShell::HidePanel(sal_Int32 nPanelId)
{
    EnsureInitialized();
    mpTaskPane->GetControlContainer().SetVisibilityState(GetPanelIndex(nPanelId), SHOW_OFF);
}

void TaskPaneViewShell::ExpandPanel(sal_Int32 nPanelId)
{
    EnsureInitialized();
    mpTaskPane->GetControlContainer().SetExpansionState(GetPanelIndex(nPanelId), EXPAND_ON);
}

void TaskPaneViewShell::CollapsePanel(sal_Int32 nPanelId)
{
    EnsureInitialized();
    mpTaskPane->GetControlContainer().SetExpansionState(GetPanelIndex(nPanelId), EXPAND_OFF);
}

bool TaskPaneViewShell::IsPanelVisible(sal_Int32 nPanelId) const
{
    // This query is const and builds nothing; a missing control counts as not visible.
    const TreeNode* pPanel = mpTaskPane->GetControlContainer().GetControl(GetPanelIndex(nPanelId));
    return pPanel && pPanel->IsShowing();
}

bool TaskPaneViewShell::IsPanelExpanded(sal_Int32 nPanelId) const
{
    const sal_uInt32 nIndex = GetPanelIndex(nPanelId);
    // The count test comes first because an unknown id yields the count itself, which must not be
    // compared with the active index. Before the panels are built it reads 0 < 0, so the answer is
    // false.
    return nIndex < mpTaskPane->GetControlContainer().GetControlCount() &&
           mpTaskPane->GetControlContainer().GetActiveControlIndex() == nIndex;
}
} // namespace qd::toolpanel
