// The frame's layout manager: the menu bar along the top of the frame window, the tool bars in
// rows below it (or above the status bar when their configuration docks them at the bottom), the
// status bar along the bottom, and the view in what is left. The elements are the toolkit's
// menu bar window, tool boxes and status bar; their items' states come from the frame's bindings
// (tool boxes and the status bar through their managers) or are asked of the dispatcher when a
// menu opens. A command runs through the frame's dispatcher after the menu has closed. In a
// component frame the commands go through the frame's dispatch provider instead and the items
// follow the states its dispatchers report.

#include <appframe/layoutmanager.hxx>

#include "dispatchstates.hxx"

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/objsh.hxx>
#include <appframe/stbctrl.hxx>
#include <appframe/tbxctrl.hxx>
#include <appframe/viewfrm.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/FrameAction.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XStatusbarController.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/exception.hxx>
#include <office/loader.hxx>
#include <com/tav/quor/frame/FrameActionEvent.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/status.hxx>
#include <guikit/svapp.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/window.hxx>
#include <itemstore/items.hxx>

#include <algorithm>
#include <map>

namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace qfx
{
// What an element is.
enum class ElementKind
{
    MenuBar,
    ToolBar,
    StatusBar
};

namespace
{
// Pixels that Layout takes off the lower edge for the status bar. A tool bar's height is asked of
// the tool box instead.
constexpr long STATUSBAR_HEIGHT = 22;
constexpr long ICON_SIZE = 16;
using Kind = ElementKind;

// Only the two fixed URLs are recognised, and whatever else comes in counts as a tool bar. That is
// why requestElement turns popup menu URLs away before it asks here.
Kind kindOf(const OUString& rURL)
{
    if (rURL == MENUBAR_URL)
        return Kind::MenuBar;
    if (rURL == STATUSBAR_URL)
        return Kind::StatusBar;
    return Kind::ToolBar;
}

// The slot a command URL names in the interfaces of the shells on the stack or in any registered
// interface, 0 for none.
sal_uInt16 slotOf(QfxDispatcher& rDispatcher, const OUString& rCommand)
{
    // The walk ends at the first index without a shell. The first interface that knows the command
    // decides, so a shell on the stack goes before the registered interfaces searched below.
    for (sal_uInt16 i = 0; QfxShell* pShell = rDispatcher.GetShell(i); ++i)
        if (const QfxInterface* pInterface = pShell->GetInterface())
            if (const QfxSlot* pSlot = pInterface->GetSlot(rCommand))
                return pSlot->GetSlotId();
    // Bars are filled once, with fixed ids. A command whose shell is not on the stack at that
    // moment still gets its real slot id here, and its item can follow the state once the shell is
    // there.
    for (const QfxInterface* pInterface : QfxInterface::GetRegistered())
        if (const QfxSlot* pSlot = pInterface->GetSlot(rCommand))
            return pSlot->GetSlotId();
    return 0;
}

// The map is a static inside the function, so it exists from the first call on. A factory can then
// be registered from another unit's static initialiser, whatever the order in which the units
// start.
std::map<OUString, ToolBarItemFactory>& itemWindowFactories()
{
    static std::map<OUString, ToolBarItemFactory> s_aFactories;
    return s_aFactories;
}

std::map<OUString, StatusBarItemFactory>& statusItemWindowFactories()
{
    static std::map<OUString, StatusBarItemFactory> s_aFactories;
    return s_aFactories;
}

// The mnemonic mark belongs to menus; a button's text and its tip do without it.
OUString tipOf(const UIItem& rItem)
{
    return GetNonMnemonicString(rItem.aLabel);
}

// A command chosen in a menu, run on a later turn of the loop: the menu has closed by then,
// whatever the command does to the frame.
struct PostedCommand
{
    // A counted reference, as the manager may be disposed and let go before the event runs.
    // DispatchSlot then finds neither frame nor window and gives false.
    rtl::Reference<LayoutManager> xManager;
    sal_uInt16 nSlot;
    orv::Sequence<com::tav::quor::beans::PropertyValue> aArgs = {};
    static long Run(void*, void* pData)
    {
        // Takes the payload over from the event first, so that it is freed even if the command
        // throws.
        std::unique_ptr<PostedCommand> p(static_cast<PostedCommand*>(pData));
        p->xManager->DispatchSlot(p->nSlot, p->aArgs);
        return 0;
    }
};
} // namespace

// Sets the items of a menu from the dispatcher of a view frame, the submenus with it. The item ids
// have to be slot ids, as the dispatcher is asked with them directly.
void UpdateMenuStates(QfxDispatcher& rDispatcher, Menu& rMenu)
{
    for (sal_uInt16 nPos = 0; nPos < rMenu.GetItemCount(); ++nPos)
    {
        const sal_uInt16 nId = rMenu.GetItemId(nPos);
        if (rMenu.GetItemType(nPos) == MENUITEM_SEPARATOR || !nId)
            continue;
        // An entry that opens a submenu has an id that stands for no command. It is not asked for
        // a state; only the items inside are.
        if (PopupMenu* pSub = rMenu.GetPopupMenu(nId))
        {
            UpdateMenuStates(rDispatcher, *pSub);
            continue;
        }
        const QfxPoolItem* pState = nullptr;
        const QfxItemState eState = rDispatcher.QueryState(nId, pState);
        // Three things must agree: the slot has a usable state, it is allowed, and the dispatcher
        // is not locked. A slot whose state is set still shows disabled while the dispatcher is
        // locked.
        rMenu.EnableItem(nId, eState != QFX_ITEM_DISABLED && eState != QFX_ITEM_UNKNOWN &&
                                  rDispatcher.IsAllowed(nId) && !rDispatcher.IsLocked());
        // The item is looked at only when the state is set, as pState need not point to anything
        // otherwise. A state that is not a boolean leaves the entry without a check mark, which
        // also clears one from an earlier opening.
        const auto* pBool = eState == QFX_ITEM_SET ? PtrCast<QfxBoolItem>(pState) : nullptr;
        rMenu.CheckItem(nId, pBool && pBool->GetValue());
    }
}

ToolBarItemWindow::~ToolBarItemWindow() = default;

// Registering a command again replaces its factory. Bars that are already built keep the item
// windows they have, because the factories are asked only while a bar is being created.
void RegisterToolBarItemWindow(const OUString& rCommand, ToolBarItemFactory aFactory)
{
    itemWindowFactories()[rCommand] = std::move(aFactory);
}

void RegisterStatusBarItemWindow(const OUString& rCommand, StatusBarItemFactory aFactory)
{
    statusItemWindowFactories()[rCommand] = std::move(aFactory);
}

// One bar and what drives it. In a view frame a tool bar or status bar has its manager and the two
// lists at the end stay empty; in a component frame it is the other way round. Dropping an Element
// does not delete its window, so ImplDestroy has to run first.
struct LayoutManager::Element
{
    OUString aURL;
    Kind eKind = Kind::ToolBar;
    Dock eDock = Dock::Top;
    bool bHidden = false;
    std::unique_ptr<MenuBar> pMenuBar;
    // A bare pointer, since the frame window can delete its children itself. Code that uses it
    // after the bar is built checks Window::IsAlive where the window may have gone, and
    // ImplDestroy deletes only a living one.
    Window* pWindow = nullptr; // a child of the frame window
    std::unique_ptr<QfxToolBoxManager> pToolBoxManager;
    std::unique_ptr<QfxStatusBarManager> pStatusBarManager;
    // A component frame's item windows by item id, with their commands; children of the bar.
    struct ItemWindow
    {
        sal_uInt16 nId;
        OUString aCommand;
        std::unique_ptr<ToolBarItemWindow> pItem;
    };
    std::vector<ItemWindow> aItemWindows;
    // A component frame's tool bar and status bar items' own controllers, by item id.
    std::map<sal_uInt16, orv::Reference<orv::XInterface>> aControllers;
};

// The manager of a view frame. It leaves mpStates empty, and the other methods tell the two sorts
// of frame apart by whether mpStates or mpFrame is set.
LayoutManager::LayoutManager(QfxViewFrame& rFrame, UIConfiguration aConfig)
    : mpFrame(&rFrame), mpWindow(&rFrame.GetWindow()), maConfig(std::move(aConfig))
{
    // The listener hears the events of the whole application; InputHdl picks out those of this
    // frame. The link holds a bare this, so dispose has to take it off again.
    Application::AddEventListener(Link(this, &LayoutManager::InputHdl));
    mbListening = true;
}

// The manager of a component frame. It has no mpFrame and does not listen to input, as the
// provider's dispatchers report changes of state by themselves.
LayoutManager::LayoutManager(WorkWindow& rWindow,
                             const orv::Reference<frame::XDispatchProvider>& xProvider,
                             UIConfiguration aConfig)
    : mpWindow(&rWindow), mpStates(std::make_unique<DispatchStates>(xProvider)),
      mxProvider(xProvider), maConfig(std::move(aConfig))
{
    // The callback holds a bare this on purpose of ownership: a counted reference in an object the
    // manager itself owns would keep the manager alive for good.
    mpStates->SetChangedHdl([this](sal_uInt16 nId) { ImplStateChanged(nId); });
}

LayoutManager::~LayoutManager()
{
    dispose();
}

// Cuts off the callers first, then destroys the bars, and clears the pointers last because
// ImplDestroy still needs mpWindow to take the menu bar off it. The destructor comes through here
// again after an explicit call; mpStates is kept, so its own dispose has to bear a second call.
void LayoutManager::dispose()
{
    if (mbListening)
    {
        Application::RemoveEventListener(Link(this, &LayoutManager::InputHdl));
        mbListening = false;
    }
    // The waiting event carries a bare this and would reach a dead object if it stayed in the
    // queue. Posted commands can stay, as each holds a reference to the manager.
    if (mnInvalidateEvent)
        Application::RemoveUserEvent(mnInvalidateEvent);
    mnInvalidateEvent = 0;
    if (mpStates)
        mpStates->dispose();
    for (auto& pElement : maElements)
        ImplDestroy(*pElement);
    maElements.clear();
    mpFrame = nullptr;
    mpWindow = nullptr;
}

LayoutManager::Element* LayoutManager::ImplFind(const OUString& rResourceURL) const
{
    for (const auto& pElement : maElements)
        if (pElement->aURL == rResourceURL)
            return pElement.get();
    return nullptr;
}

// Turns a command into the id its items carry in menus and bars. A component frame takes it from
// mpStates, a view frame uses the slot id, so that its bindings and dispatcher can be asked with
// the item id as it is.
sal_uInt16 LayoutManager::ImplIdOf(const OUString& rCommand)
{
    if (mpStates)
        return mpStates->IdOf(rCommand);
    if (const sal_uInt16 nSlot = mpFrame ? slotOf(*mpFrame->GetDispatcher(), rCommand) : 0)
        return nSlot;
    // A command no interface knows gets an id no slot has: nobody serves it, so it shows
    // disabled.
    for (const auto& [nId, aCommand] : maUnknownCommands)
        if (aCommand == rCommand)
            return nId;
    // The pair is remembered so that the same command gets the same id in each bar and menu. The
    // counter is shared with the submenus: if it stands at n, an unknown command takes n and the
    // next submenu n + 1, and the two cannot meet in one menu.
    maUnknownCommands.emplace_back(mnNextFreeId, rCommand);
    return mnNextFreeId++;
}

// Fills one level and calls itself for each submenu. The handlers are set on every level, since
// the menu that opens or is chosen from is the one passed to them. The menu bar and the local
// popup menus are both built here.
void LayoutManager::ImplFillMenu(Menu& rMenu, const std::vector<UIItem>& rItems)
{
    for (const UIItem& rItem : rItems)
    {
        switch (rItem.eKind)
        {
        case UIItem::Kind::Separator:
            rMenu.InsertSeparator();
            break;
        case UIItem::Kind::SubMenu:
        {
            // The entry of a submenu has no command, so it takes a new id just to be found by
            // GetPopupMenu later.
            const sal_uInt16 nId = mnNextFreeId++;
            rMenu.InsertItem(nId, rItem.aLabel);
            auto pSub = std::make_unique<PopupMenu>();
            ImplFillMenu(*pSub, rItem.aChildren);
            pSub->SetSelectHdl(Link(this, &LayoutManager::MenuSelectHdl));
            pSub->SetActivateHdl(Link(this, &LayoutManager::MenuActivateHdl));
            rMenu.SetOwnedPopupMenu(nId, std::move(pSub));
            break;
        }
        case UIItem::Kind::Command:
        {
            const sal_uInt16 nId = ImplIdOf(rItem.aCommand);
            rMenu.InsertItem(nId, rItem.aLabel);
            rMenu.SetItemCommand(nId, rItem.aCommand);
            if (!rItem.aIcon.isEmpty())
                rMenu.SetItemImage(nId, FindThemeIcon(rItem.aIcon, ICON_SIZE));
            break;
        }
        }
    }
    rMenu.SetSelectHdl(Link(this, &LayoutManager::MenuSelectHdl));
    rMenu.SetActivateHdl(Link(this, &LayoutManager::MenuActivateHdl));
}

// The element owns the menu, while the bar window and the frame window only refer to it.
// ImplDestroy therefore takes it off the frame window and deletes the bar window before it frees
// the menu.
void LayoutManager::ImplCreateMenuBar(Element& rElement, const std::vector<UIItem>& rItems)
{
    rElement.pMenuBar = std::make_unique<MenuBar>();
    ImplFillMenu(*rElement.pMenuBar, rItems);
    WorkWindow& rWindow = *mpWindow;
    rElement.pWindow = new MenuBarWindow(&rWindow, *rElement.pMenuBar);
    // The frame window offers the bar the keys nothing else took (Alt and a title's letter).
    rWindow.SetMenuBar(rElement.pMenuBar.get());
}

// Inserts the buttons, then splits: in a view frame a manager on the bindings takes over, in a
// component frame the states, item windows, controllers and handlers are set up here. The element
// is not in maElements during this, which the steps below depend on.
void LayoutManager::ImplCreateToolBar(Element& rElement, const std::vector<UIItem>& rItems)
{
    auto* pBox = new ToolBox(mpWindow);
    pBox->SetImagesShown(true);
    for (const UIItem& rItem : rItems)
    {
        if (rItem.eKind == UIItem::Kind::Separator)
        {
            pBox->InsertSeparator();
            continue;
        }
        // Submenus have no place in a tool box and are left out.
        if (rItem.eKind != UIItem::Kind::Command)
            continue;
        const sal_uInt16 nId = ImplIdOf(rItem.aCommand);
        // Ids must be unique within the box. If a command is listed twice, or two commands lead to
        // the same slot, the first one gets the button.
        if (pBox->GetItemPos(nId) != TOOLBOX_ITEM_NOTFOUND)
            continue;
        // A command without an icon shows its label; one with an icon has the label as tip.
        pBox->InsertItem(nId, tipOf(rItem));
        pBox->SetItemCommand(nId, rItem.aCommand);
        pBox->SetQuickHelpText(nId, tipOf(rItem));
        if (!rItem.aIcon.isEmpty())
            pBox->SetItemImage(nId, FindThemeIcon(rItem.aIcon, ICON_SIZE));
    }
    rElement.eDock = maConfig.GetDock(rElement.aURL);
    rElement.pWindow = pBox;
    if (mpFrame)
    {
        // The manager serves the states and the clicks of a view frame's tool bar, so none of the
        // handlers below are set for it.
        rElement.pToolBoxManager =
            std::make_unique<QfxToolBoxManager>(*pBox, mpFrame->GetBindings());
        return;
    }
    ImplCreateItemWindows(rElement, *pBox);
    // Gives each button the state known so far. ImplControllerOf does not find this element yet,
    // so buttons that are about to get a controller take their command's state too.
    for (sal_uInt16 nPos = 0; nPos < pBox->GetItemCount(); ++nPos)
        ImplApplyState(*pBox, pBox->GetItemId(nPos));
    ImplCreateControllers(rElement, *pBox, rItems);
    // Once the element is listed, ImplApplyState leaves buttons with a controller alone. One that
    // had started disabled would stay so, hence they are enabled here by hand.
    for (const auto& rController : rElement.aControllers)
        pBox->EnableItem(rController.first, true);
    pBox->SetSelectHdl(Link(this, &LayoutManager::ToolBoxSelectHdl));
    pBox->SetDropdownClickHdl(Link(this, &LayoutManager::ToolBoxDropdownHdl));
}

// Creates the controller service named by an item and starts it with its frame, command and bar.
// Without a component context or service manager no item can have one, so the whole loop ends; a
// failure of a single controller costs only that item its controller.
void LayoutManager::ImplCreateControllers(Element& rElement, Window& rBar,
                                          const std::vector<UIItem>& rItems)
{
    // The dispatch provider is normally the frame itself. If it does not support XFrame the
    // reference is empty and is handed on like that.
    const orv::Reference<frame::XFrame> xFrame(mxProvider, orv::QUERY);
    for (const UIItem& rItem : rItems)
    {
        if (rItem.eKind != UIItem::Kind::Command || rItem.aController.isEmpty())
            continue;
        const sal_uInt16 nId = ImplIdOf(rItem.aCommand);
        try
        {
            const orv::Reference<orv::XComponentContext> xContext =
                office::getProcessComponentContext();
            if (!xContext.is() || !xContext->getServiceManager().is())
                return;
            const orv::Reference<orv::XInterface> xController =
                xContext->getServiceManager()->createInstanceWithContext(rItem.aController,
                                                                         xContext);
            // A controller that cannot be initialised would not learn which command it stands for.
            // It is dropped, and the item goes on running its own command.
            const orv::Reference<lang::XInitialization> xInit(xController, orv::QUERY);
            if (!xInit.is())
                continue;
            auto arg = [](const char16_t* pName, const orv::Any& rValue)
            {
                return orv::Any(com::tav::quor::beans::PropertyValue(
                    pName, 0, rValue, com::tav::quor::beans::PropertyState_DIRECT_VALUE));
            };
            const orv::Sequence<orv::Any> aArgs = {
                arg(u"Frame", orv::Any(xFrame)), arg(u"CommandURL", orv::Any(rItem.aCommand)),
                arg(u"ServiceManager", orv::Any(orv::Reference<lang::XMultiServiceFactory>(
                                           xContext->getServiceManager(), orv::QUERY))),
                arg(u"ParentWindow", orv::Any(ZAVOrvHelper::GetInterface(&rBar)))};
            xInit->initialize(aArgs);
            // Entered only after initialize has returned, so a controller that threw is not asked
            // for clicks later.
            rElement.aControllers[nId] = xController;
        }
        catch (const orv::Exception&)
        {
            // The item without its controller still runs its own command.
            cppo::logDroppedException();
        }
    }
}

// Gives nothing if the controller is of another sort than a tool bar's. The click then falls
// through to the plain dispatch of the command.
orv::Reference<frame::XToolbarController> LayoutManager::ImplControllerOf(const ToolBox& rBox,
                                                                          sal_uInt16 nId) const
{
    return orv::Reference<frame::XToolbarController>(ImplControllerOf(&rBox, nId), orv::QUERY);
}

// Looked up by bar and id together, as the same command has the same id in different bars but a
// controller of its own in each. A bar still being built is not listed and gives nothing.
orv::Reference<orv::XInterface> LayoutManager::ImplControllerOf(const Window* pBar,
                                                                sal_uInt16 nId) const
{
    for (const auto& pElement : maElements)
        if (pElement->pWindow == pBar)
            if (const auto it = pElement->aControllers.find(nId);
                it != pElement->aControllers.end())
                return it->second;
    return {};
}

long LayoutManager::StatusBarDoubleClickHdl(void* pThis, void* pBar)
{
    // A field with a controller of its own hands it the double click; the controller runs
    // the field's command.
    auto* pSelf = static_cast<LayoutManager*>(pThis);
    auto* pStatusBar = static_cast<StatusBar*>(pBar);
    if (const orv::Reference<frame::XStatusbarController> xController(
            pSelf->ImplControllerOf(pStatusBar, pStatusBar->GetCurItemId()), orv::QUERY);
        xController.is())
        xController->doubleClick();
    return 0;
}

long LayoutManager::ToolBoxDropdownHdl(void* pThis, void* pBox)
{
    auto* pSelf = static_cast<LayoutManager*>(pThis);
    auto* pToolBox = static_cast<ToolBox*>(pBox);
    // Only a controller can open something here; the drop-down of a button without one does
    // nothing.
    if (const orv::Reference<frame::XToolbarController> xController =
            pSelf->ImplControllerOf(*pToolBox, pToolBox->GetCurItemId());
        xController.is())
        xController->createPopupWindow();
    return 0;
}

// Replaces buttons by the windows registered for their commands. Positions without an id or a
// factory are passed over, and a factory that returns null leaves the ordinary button in place.
void LayoutManager::ImplCreateItemWindows(Element& rElement, ToolBox& rBox)
{
    const auto& rFactories = itemWindowFactories();
    for (sal_uInt16 nPos = 0; nPos < rBox.GetItemCount(); ++nPos)
    {
        const sal_uInt16 nId = rBox.GetItemId(nPos);
        const auto it = nId ? rFactories.find(rBox.GetItemCommand(nId)) : rFactories.end();
        if (it == rFactories.end())
            continue;
        std::unique_ptr<ToolBarItemWindow> pItem = it->second(rBox, ImplItemDispatch(nId));
        if (!pItem)
            continue;
        // The window's address has to be taken before the line below moves pItem into the element.
        rBox.SetItemWindow(nId, &pItem->GetWindow());
        ImplAddItemWindow(rElement, nId, rBox.GetItemCommand(nId), std::move(pItem));
    }
}

// Gives an item window the function that runs its command. The function holds the manager, and the
// manager's element holds the item window, so while the window keeps the function they keep each
// other alive. ImplDestroy ends this by clearing the item windows.
ToolBarItemDispatch LayoutManager::ImplItemDispatch(sal_uInt16 nId)
{
    // The command runs on the next turn, as a click's: it may close the frame.
    rtl::Reference<LayoutManager> xSelf(this);
    return [xSelf, nId](const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs)
    {
        // Counted at once, not when the command runs. A state reported in between would otherwise
        // put the old value back into the window in which the user has just chosen a new one.
        ++xSelf->maPendingItemCommands[nId];
        Application::PostUserEvent(Link(nullptr, &LayoutManager::ItemCommandHdl),
                                   new PostedCommand{xSelf, nId, rArgs});
    };
}

// Runs an item window's command like PostedCommand::Run, and settles the count from
// ImplItemDispatch afterwards, whether the command returns or throws. A missed count would leave
// the item's windows without new states from then on.
long LayoutManager::ItemCommandHdl(void*, void* pData)
{
    std::unique_ptr<PostedCommand> p(static_cast<PostedCommand*>(pData));
    try
    {
        p->xManager->DispatchSlot(p->nSlot, p->aArgs);
    }
    catch (...)
    {
        p->xManager->ImplItemCommandRan(p->nSlot); // the windows follow whatever the state is
        throw;
    }
    p->xManager->ImplItemCommandRan(p->nSlot);
    return 0;
}

void LayoutManager::ImplItemCommandRan(sal_uInt16 nId)
{
    // Two quick choices of one item make the count 2. After the first command it is 1 and the
    // windows still wait; after the second it is 0 and they are told. The entry is erased rather
    // than left at 0, since ImplTellItemWindows only tests whether there is one.
    const auto it = maPendingItemCommands.find(nId);
    if (it == maPendingItemCommands.end() || --it->second > 0)
        return;
    // The last one has run: its windows show the state it left.
    maPendingItemCommands.erase(it);
    for (const auto& pElement : maElements)
        ImplTellItemWindows(*pElement, nId);
}

// Called for component frames only, as mpStates is used without a test. The window must get its
// first state here, because the later ways to it go through maElements, where the element is still
// missing.
void LayoutManager::ImplAddItemWindow(Element& rElement, sal_uInt16 nId, const OUString& rCommand,
                                      std::unique_ptr<ToolBarItemWindow> pItem)
{
    // The element is not listed yet: the window is told the state it starts with here.
    if (const DispatchStates::State* pState = mpStates->StateOf(nId))
    {
        pItem->GetWindow().Enable(pState->bEnabled);
        pItem->StateChanged(pState->bEnabled, pState->aValue);
    }
    rElement.aItemWindows.push_back({nId, rCommand, std::move(pItem)});
}

// The item window stays the element's; the pointer is good until that bar is destroyed. If the
// bar's window has gone, its child windows have gone too, so nothing is handed out.
ToolBarItemWindow* LayoutManager::GetItemWindow(const OUString& rResourceURL,
                                                const OUString& rCommand) const
{
    const Element* pElement = ImplFind(rResourceURL);
    if (!pElement || !Window::IsAlive(pElement->pWindow))
        return nullptr;
    for (const auto& r : pElement->aItemWindows)
        if (r.aCommand == rCommand)
            return r.pItem.get();
    return nullptr;
}

// Inserts the fields and then splits as ImplCreateToolBar does: a manager for a view frame; item
// windows, first states and controllers for a component frame.
void LayoutManager::ImplCreateStatusBar(Element& rElement, const std::vector<UIItem>& rItems)
{
    auto* pBar = new StatusBar(mpWindow);
    for (const UIItem& rItem : rItems)
    {
        if (rItem.eKind != UIItem::Kind::Command)
            continue;
        const sal_uInt16 nId = ImplIdOf(rItem.aCommand);
        if (pBar->GetItemPos(nId) != STATUSBAR_ITEM_NOTFOUND)
            continue;
        // A width of 0 marks a field that grows: it is inserted with width 1, left-aligned, with
        // SIB_AUTOSIZE. A width of 60 gives a centred field of fixed width 60.
        pBar->InsertItem(nId, sal_uInt32(std::max<long>(rItem.nWidth, 1)),
                         rItem.nWidth ? SIB_CENTER | SIB_IN : SIB_LEFT | SIB_IN | SIB_AUTOSIZE);
    }
    rElement.eDock = Dock::Bottom;
    rElement.pWindow = pBar;
    if (mpFrame)
    {
        rElement.pStatusBarManager =
            std::make_unique<QfxStatusBarManager>(*pBar, mpFrame->GetBindings());
        return;
    }
    const auto& rFactories = statusItemWindowFactories();
    // Goes through the items, not the bar's positions, because the commands are not stored in the
    // status bar. ImplIdOf gives the id the field was inserted with.
    for (const UIItem& rItem : rItems)
    {
        const auto it = rItem.eKind == UIItem::Kind::Command ? rFactories.find(rItem.aCommand)
                                                             : rFactories.end();
        if (it == rFactories.end())
            continue;
        const sal_uInt16 nId = ImplIdOf(rItem.aCommand);
        if (std::unique_ptr<ToolBarItemWindow> pItem = it->second(*pBar, ImplItemDispatch(nId)))
            ImplAddItemWindow(rElement, nId, rItem.aCommand, std::move(pItem));
    }
    // Sets the first texts. The item windows are not reached from here, as the element is not
    // listed; ImplAddItemWindow has already told them.
    for (sal_uInt16 nPos = 0; nPos < pBar->GetItemCount(); ++nPos)
        ImplApplyState(*pBar, pBar->GetItemId(nPos));
    ImplCreateControllers(rElement, *pBar, rItems);
    pBar->SetDoubleClickHdl(Link(this, &LayoutManager::StatusBarDoubleClickHdl));
}

// Brings one button in line with the state its dispatcher reported. In a view frame there is no
// mpStates and so nothing to do. A box without the id is passed over, since ImplStateChanged
// offers the id to each tool bar.
void LayoutManager::ImplApplyState(ToolBox& rBox, sal_uInt16 nId) const
{
    const DispatchStates::State* pState = mpStates ? mpStates->StateOf(nId) : nullptr;
    // A button with a controller of its own shows the command the controller chose, which
    // the controller keeps to one that is enabled.
    if (!pState || rBox.GetItemPos(nId) == TOOLBOX_ITEM_NOTFOUND ||
        ImplControllerOf(rBox, nId).is())
        return;
    rBox.EnableItem(nId, pState->bEnabled);
    // A command that reports no checked state at all shows as unchecked.
    rBox.CheckItem(nId, pState->bChecked.value_or(false));
    if (rBox.IsItemVisible(nId) != pState->bVisible)
        rBox.ShowItem(nId, pState->bVisible);
    for (const auto& pElement : maElements)
        if (pElement->pWindow == &rBox)
            ImplTellItemWindows(*pElement, nId);
}

// Passes a state on to the windows of one item, except while a command chosen there is still
// waiting to run. Nothing is lost by that: ImplItemCommandRan comes here again after the last one,
// and the state is read afresh from mpStates.
void LayoutManager::ImplTellItemWindows(const Element& rElement, sal_uInt16 nId) const
{
    const DispatchStates::State* pState = mpStates ? mpStates->StateOf(nId) : nullptr;
    if (!pState || maPendingItemCommands.count(nId))
        return;
    for (const auto& r : rElement.aItemWindows)
        if (r.nId == nId)
        {
            r.pItem->GetWindow().Enable(pState->bEnabled);
            r.pItem->StateChanged(pState->bEnabled, pState->aValue);
        }
}

// Needed after each placing of the bar, as the fields' rectangles depend on its size. Tool bars
// are left out: their item windows were given to the box with SetItemWindow, which places them.
void LayoutManager::ImplPlaceItemWindows(const Element& rElement)
{
    // A status bar's item windows cover their items.
    if (rElement.eKind != Kind::StatusBar || !Window::IsAlive(rElement.pWindow))
        return;
    const auto* pBar = static_cast<const StatusBar*>(rElement.pWindow);
    for (const auto& r : rElement.aItemWindows)
    {
        const Rectangle aRect = pBar->GetItemRect(r.nId);
        r.pItem->GetWindow().SetPosSizePixel(aRect.TopLeft(), aRect.GetSize());
        r.pItem->GetWindow().Show();
    }
}

void LayoutManager::ImplApplyState(StatusBar& rBar, sal_uInt16 nId) const
{
    const DispatchStates::State* pState = mpStates ? mpStates->StateOf(nId) : nullptr;
    if (!pState || rBar.GetItemPos(nId) == STATUSBAR_ITEM_NOTFOUND)
        return;
    // A report without a text leaves the field as it was; an empty text clears it.
    if (pState->aText)
        rBar.SetItemText(nId, *pState->aText);
    for (const auto& pElement : maElements)
        if (pElement->pWindow == &rBar)
            ImplTellItemWindows(*pElement, nId);
}

// Called by mpStates when a dispatcher reports. The id goes to each living tool bar and status
// bar, and those without the item ignore it. Menus are not touched, since they are brought up to
// date when they open.
void LayoutManager::ImplStateChanged(sal_uInt16 nId)
{
    for (const auto& pElement : maElements)
    {
        if (!Window::IsAlive(pElement->pWindow))
            continue;
        if (pElement->eKind == Kind::ToolBar)
            ImplApplyState(*static_cast<ToolBox*>(pElement->pWindow), nId);
        else if (pElement->eKind == Kind::StatusBar)
            ImplApplyState(*static_cast<StatusBar*>(pElement->pWindow), nId);
    }
}

// The component frame's counterpart to the free UpdateMenuStates. Submenus are done along with the
// menu that opens, before they are opened themselves.
void LayoutManager::ImplUpdateMenuStates(Menu& rMenu)
{
    for (sal_uInt16 nPos = 0; nPos < rMenu.GetItemCount(); ++nPos)
    {
        const sal_uInt16 nId = rMenu.GetItemId(nPos);
        if (rMenu.GetItemType(nPos) == MENUITEM_SEPARATOR || !nId)
            continue;
        if (PopupMenu* pSub = rMenu.GetPopupMenu(nId))
        {
            ImplUpdateMenuStates(*pSub);
            continue;
        }
        // The state is fetched anew before it is read, so the pointer has to be taken after this
        // call and not before.
        mpStates->Refresh(nId);
        const DispatchStates::State* pState = mpStates->StateOf(nId);
        // An item without a state is disabled and unchecked but stays visible; only a reported
        // state can hide it.
        rMenu.EnableItem(nId, pState && pState->bEnabled);
        rMenu.CheckItem(nId, pState && pState->bChecked.value_or(false));
        rMenu.ShowItem(nId, !pState || pState->bVisible);
    }
}

long LayoutManager::ToolBoxSelectHdl(void* pThis, void* pBox)
{
    // Run on the next turn, as a menu's choice: the command may close the frame and its bars.
    auto* pSelf = static_cast<LayoutManager*>(pThis);
    // Read now, as the box's current item belongs to this click and may be another one, or none,
    // by the next turn.
    const sal_uInt16 nId = static_cast<ToolBox*>(pBox)->GetCurItemId();
    // A button with a controller of its own runs the command the controller shows now.
    if (const orv::Reference<frame::XToolbarController> xController =
            pSelf->ImplControllerOf(*static_cast<ToolBox*>(pBox), nId);
        xController.is())
    {
        // Runs within the click, unlike the posted command below, and tells the controller no
        // modifier keys.
        xController->execute(0);
        return 0;
    }
    // A click with modifier keys tells them, as the command's "KeyModifier".
    orv::Sequence<com::tav::quor::beans::PropertyValue> aArgs;
    if (const sal_uInt16 nModifier = static_cast<ToolBox*>(pBox)->GetModifier())
        aArgs = {com::tav::quor::beans::PropertyValue(
            u"KeyModifier", 0, orv::Any(sal_Int16(nModifier)),
            com::tav::quor::beans::PropertyState_DIRECT_VALUE)};
    // After dispose there is no window, and a click still under way posts nothing. The payload
    // takes a reference to the manager, which lives until the command has run.
    if (pSelf->mpWindow && nId)
        Application::PostUserEvent(Link(nullptr, &PostedCommand::Run),
                                   new PostedCommand{pSelf, nId, aArgs});
    return 0;
}

// Takes a bar down from the inside out: item windows, controllers, managers, the window, and the
// menu last. The managers refer to the bar and the bar window refers to the menu, so each goes
// before what it refers to.
void LayoutManager::ImplDestroy(Element& rElement)
{
    // The item windows are the tool box's children: they go before it, as its controllers do.
    rElement.aItemWindows.clear();
    // The controllers are taken out of the map before any is disposed. If one calls back
    // meanwhile, the map is empty and it is not found again.
    for (const auto& rController : std::exchange(rElement.aControllers, {}))
        if (const orv::Reference<lang::XComponent> xComponent(rController.second, orv::QUERY);
            xComponent.is())
            xComponent->dispose();
    rElement.pToolBoxManager.reset();
    rElement.pStatusBarManager.reset();
    // Taken off only if the frame window still shows this very bar, so that a menu bar set since
    // is left in place.
    if (mpWindow && rElement.pMenuBar && mpWindow->GetMenuBar() == rElement.pMenuBar.get())
        mpWindow->SetMenuBar(nullptr);
    // If the frame window has already deleted its children, the pointer is merely cleared.
    if (Window::IsAlive(rElement.pWindow))
        delete rElement.pWindow;
    rElement.pWindow = nullptr;
    rElement.pMenuBar.reset();
}

// ---- XLayoutManager -----------------------------------------------------------------------------

void LayoutManager::lock()
{
    // Locks nest; layouts asked for meanwhile are only noted in mbLayoutPending.
    ++mnLockCount;
}

void LayoutManager::unlock()
{
    // After two locks the first unlock brings the count to 1 and does nothing, the second brings
    // it to 0 and lays out once if that was asked for. An unlock without a lock is ignored.
    if (mnLockCount > 0 && --mnLockCount == 0 && mbLayoutPending)
        Layout();
}

// Shows an element and builds it if need be. One that was only hidden is shown again with its
// windows and states as they are. False means that the manager is disposed or that the
// configuration has no such bar.
bool LayoutManager::requestElement(const OUString& rResourceURL)
{
    if (!mpWindow)
        return false;
    if (Element* pElement = ImplFind(rResourceURL))
    {
        pElement->bHidden = false;
        Layout();
        return true;
    }
    const std::vector<UIItem>* pItems = maConfig.GetElement(rResourceURL);
    // Popup menus are in the configuration too, but they are built anew each time ExecutePopup
    // shows one and do not become elements.
    if (!pItems || rResourceURL.startsWith(POPUPMENU_PREFIX))
        return false;
    auto pElement = std::make_unique<Element>();
    pElement->aURL = rResourceURL;
    pElement->eKind = kindOf(rResourceURL);
    switch (pElement->eKind)
    {
    case Kind::MenuBar:
        ImplCreateMenuBar(*pElement, *pItems);
        break;
    case Kind::StatusBar:
        ImplCreateStatusBar(*pElement, *pItems);
        break;
    case Kind::ToolBar:
        ImplCreateToolBar(*pElement, *pItems);
        break;
    }
    // Listed only when complete, so that layouts and reported states do not meet a half-built bar.
    // From here on ImplStateChanged reaches it.
    maElements.push_back(std::move(pElement));
    Layout();
    return true;
}

// An unknown URL is ignored. The layout at the end gives the bar's space to the others and the
// view.
void LayoutManager::destroyElement(const OUString& rResourceURL)
{
    auto it = std::find_if(maElements.begin(), maElements.end(),
                           [&](const auto& p) { return p->aURL == rResourceURL; });
    if (it == maElements.end())
        return;
    ImplDestroy(**it);
    maElements.erase(it);
    Layout();
}

// A switch for the bars as a whole, kept apart from each element's bHidden. Off and on again
// therefore leaves a bar hidden by hideElement hidden.
void LayoutManager::setVisible(bool bVisible)
{
    if (mbVisible == bVisible)
        return;
    mbVisible = bVisible;
    Layout();
}

// Only marks the element. Its window and controllers stay, and requestElement brings it back
// without building it again.
bool LayoutManager::hideElement(const OUString& rResourceURL)
{
    Element* pElement = ImplFind(rResourceURL);
    if (!pElement)
        return false;
    pElement->bHidden = true;
    Layout();
    return true;
}

void LayoutManager::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    // The one property that can be set; other names are ignored. A value that does not convert to
    // a boolean leaves the old one in place.
    if (rName == u"AutomaticToolbars")
        rValue >>= mbAutomaticToolbars;
}

orv::Any LayoutManager::getPropertyValue(const OUString& rName)
{
    if (rName == u"AutomaticToolbars")
        return orv::Any(mbAutomaticToolbars);
    if (rName == u"Visible")
        return orv::Any(mbVisible);
    // An unknown name gives an empty Any rather than an exception.
    return {};
}

// ---- questions ----------------------------------------------------------------------------------

bool LayoutManager::isElementVisible(const OUString& rResourceURL)
{
    // Answers from the window, not from the flags. While the layout is locked, a bar just hidden
    // still counts as visible until the unlock.
    const Element* pElement = ImplFind(rResourceURL);
    return pElement && pElement->pWindow && pElement->pWindow->IsVisible();
}

// In the order in which they were asked for, hidden ones included.
std::vector<OUString> LayoutManager::getElements() const
{
    std::vector<OUString> aURLs;
    for (const auto& pElement : maElements)
        aURLs.push_back(pElement->aURL);
    return aURLs;
}

namespace
{
// An element as the layout manager's callers see it: looked up again at every call, so that
// one destroyed since gives nothing.
class UIElement : public cppo::WeakImplHelper<com::tav::quor::ui::XUIElement>
{
public:
    // Holds the manager and the URL instead of the element, so it can outlive the bar. If the bar
    // is destroyed and asked for again, the same object finds the new one.
    UIElement(rtl::Reference<LayoutManager> xManager, OUString aURL)
        : mxManager(std::move(xManager)), maURL(std::move(aURL))
    {
    }
    orv::Reference<orv::XInterface> getRealInterface() override
    {
        // Callers can come from the bridge's threads, and the element list may be changed only
        // under this mutex while it is searched.
        SolarMutexGuard aGuard;
        Window* pWindow = mxManager->GetElementWindow(maURL);
        return pWindow ? orv::Reference<orv::XInterface>(ZAVOrvHelper::GetInterface(pWindow))
                       : orv::Reference<orv::XInterface>();
    }
    OUString getResourceURL() override { return maURL; }

private:
    rtl::Reference<LayoutManager> mxManager;
    OUString maURL;
};
} // namespace

orv::Reference<com::tav::quor::ui::XUIElement>
LayoutManager::getElement(const OUString& rResourceURL)
{
    if (!ImplFind(rResourceURL))
        return {};
    // A new object at each call; two callers asking for the same bar get different ones.
    return new UIElement(this, rResourceURL);
}

// The window stays the manager's, and the pointer holds only until the element is destroyed.
Window* LayoutManager::GetElementWindow(const OUString& rResourceURL) const
{
    const Element* pElement = ImplFind(rResourceURL);
    return pElement ? pElement->pWindow : nullptr;
}

// Setting the handler does not call it. It gets its first area from the next Layout.
void LayoutManager::SetComponentAreaHdl(std::function<void(const Rectangle&)> aHdl)
{
    maComponentAreaHdl = std::move(aHdl);
}

// ---- layout -------------------------------------------------------------------------------------

void LayoutManager::Layout()
{
    if (!mpWindow)
        return;
    // The work is put off to the last unlock, however many calls come in between.
    if (mnLockCount > 0)
    {
        mbLayoutPending = true;
        return;
    }
    mbLayoutPending = false;
    const Size aSize = mpWindow->GetOutputSizePixel();
    // A presentation hides the bars without changing mbVisible or bHidden, so the first layout
    // after it brings back what was shown before.
    const bool bShown = mbVisible && !(mpFrame && mpFrame->GetFrame().IsInPresentationMode());
    // nTop and nBottom close in on the view from both sides. In a window 800 by 600 the status bar
    // moves nBottom to 578; the menu bar moves nTop down by MenuBarWindow::HEIGHT, and the rows of
    // tool bars take the rest they need.
    long nTop = 0;
    long nBottom = aSize.Height();
    // The menu bar first, then the status bar along the bottom edge; the tool bars in the order
    // they were asked for fill rows inside those.
    std::vector<Window*> aTopBars, aBottomBars;
    // One pass for each kind, so the order along the edges does not depend on which bar was asked
    // for first. Within a kind the order of the requests holds.
    for (const Kind eKind : {Kind::MenuBar, Kind::StatusBar, Kind::ToolBar})
        for (const auto& pElement : maElements)
        {
            Window* pWindow = pElement->pWindow;
            if (pElement->eKind != eKind || !Window::IsAlive(pWindow))
                continue;
            if (!bShown || pElement->bHidden)
            {
                pWindow->Hide();
                continue;
            }
            pWindow->Show();
            if (eKind == Kind::ToolBar)
                (pElement->eDock == Dock::Top ? aTopBars : aBottomBars).push_back(pWindow);
            else if (eKind == Kind::MenuBar)
            {
                pWindow->SetPosSizePixel(Point(0, nTop),
                                         Size(aSize.Width(), MenuBarWindow::HEIGHT));
                nTop += MenuBarWindow::HEIGHT;
            }
            else
            {
                nBottom -= STATUSBAR_HEIGHT;
                pWindow->SetPosSizePixel(Point(0, nBottom), Size(aSize.Width(), STATUSBAR_HEIGHT));
                ImplPlaceItemWindows(*pElement);
            }
        }
    // Only after the passes, as the rows start below the menu bar and above the status bar.
    nTop += ImplLayoutRows(aTopBars, nTop, aSize.Width(), false);
    nBottom -= ImplLayoutRows(aBottomBars, nBottom, aSize.Width(), true);
    // In a window too low for its bars the two edges cross; the view then gets height 0, not a
    // negative one.
    maComponentArea = Rectangle(Point(0, nTop), Size(aSize.Width(), std::max(0L, nBottom - nTop)));
    // Called at the end of each layout that is carried out, even if the area is the same as
    // before.
    if (maComponentAreaHdl)
        maComponentAreaHdl(maComponentArea);
}

// Places tool bars in rows from nEdge, downwards or upwards, and returns the height used so that
// the caller can move its edge. The windows must be tool boxes, as they are cast without a test.
long LayoutManager::ImplLayoutRows(const std::vector<Window*>& rBars, long nEdge, long nWidth,
                                   bool bUpwards)
{
    // A bar goes beside the one before while it fits the width, else it starts a row; the last
    // bar of a row takes the rest of it, so the row shows one face.
    std::vector<std::vector<Window*>> aRows;
    long nX = 0;
    for (Window* pBar : rBars)
    {
        const long nBarWidth = static_cast<ToolBox*>(pBar)->CalcWindowSizePixel().Width();
        // With width 800 and bars of 500, 250 and 200, the first two make 750 and share a row; the
        // third would make 950 and starts the next. A bar wider than the window still gets a row,
        // of its own unless a later one fits.
        if (aRows.empty() || nX + nBarWidth > nWidth)
        {
            aRows.emplace_back();
            nX = 0;
        }
        aRows.back().push_back(pBar);
        nX += nBarWidth;
    }
    long nUsed = 0;
    for (const std::vector<Window*>& rRow : aRows)
    {
        // The tallest bar sets the height of the row, and the others are stretched to it.
        long nHeight = 0;
        for (Window* pBar : rRow)
            nHeight =
                std::max(nHeight, static_cast<ToolBox*>(pBar)->CalcWindowSizePixel().Height());
        // Upwards, the first row lies nearest the edge. From 578 with rows of 28 and 30, the first
        // starts at 550 and the second at 520, and 58 is returned.
        const long nY = bUpwards ? nEdge - nUsed - nHeight : nEdge + nUsed;
        nX = 0;
        for (size_t i = 0; i < rRow.size(); ++i)
        {
            // In the row of 500 and 250 within 800, the last bar gets 300 instead of its 250.
            const long nBarWidth =
                i + 1 == rRow.size()
                    ? std::max(0L, nWidth - nX)
                    : static_cast<ToolBox*>(rRow[i])->CalcWindowSizePixel().Width();
            rRow[i]->SetPosSizePixel(Point(nX, nY), Size(nBarWidth, nHeight));
            nX += nBarWidth;
        }
        nUsed += nHeight;
    }
    return nUsed;
}

// ---- states and commands ------------------------------------------------------------------------

void LayoutManager::InvalidateStates()
{
    // Any number of keys and clicks within a turn lead to one refresh, as an event already waiting
    // is enough. A component frame has no bindings and needs none of this.
    if (!mpFrame || mnInvalidateEvent)
        return;
    mnInvalidateEvent = Application::PostUserEvent(Link(this, &LayoutManager::InvalidateHdl));
}

long LayoutManager::InvalidateHdl(void* pThis, void*)
{
    auto* pSelf = static_cast<LayoutManager*>(pThis);
    // Cleared before the work, so that an invalidation during the update can post a new event, and
    // dispose does not remove one that has already run.
    pSelf->mnInvalidateEvent = 0;
    if (!pSelf->mpFrame)
        return 0;
    // Refreshed at once, not a turn later: the screen painted after this turn shows the new
    // states.
    QfxBindings& rBindings = pSelf->mpFrame->GetBindings();
    rBindings.InvalidateAll(false);
    // While registrations are under way only the marking as invalid is done, and the update is
    // left to the bindings.
    if (!rBindings.IsInRegistrations())
        rBindings.Update();
    return 0;
}

long LayoutManager::InputHdl(void* pThis, void* pData)
{
    // Keys and clicks in the frame's window may change the selection and so the commands'
    // states.
    auto* pSelf = static_cast<LayoutManager*>(pThis);
    const auto* pEvent = static_cast<VclWindowEvent*>(pData);
    const sal_uInt32 nId = pEvent->GetId();
    // The release of the button counts, not the press: by then a selection made with the mouse is
    // finished.
    if (nId != VCLEVENT_WINDOW_KEYINPUT && nId != VCLEVENT_WINDOW_MOUSEBUTTONUP)
        return 0;
    // The events come from the windows of the whole application, so those outside this frame's
    // window are sorted out here.
    if (pSelf->mpFrame && pSelf->mpFrame->GetWindow().IsWindowOrChild(pEvent->GetWindow()))
        pSelf->InvalidateStates();
    return 0;
}

void LayoutManager::UpdateMenuStates(Menu& rMenu)
{
    // The qualified name is needed, as inside the class the member hides the free function. After
    // dispose neither branch applies, and the menu keeps the states it had.
    if (mpFrame)
        qfx::UpdateMenuStates(*mpFrame->GetDispatcher(), rMenu);
    else if (mpStates && mpWindow)
        ImplUpdateMenuStates(rMenu);
}

long LayoutManager::MenuActivateHdl(void* pThis, void* pMenu)
{
    static_cast<LayoutManager*>(pThis)->UpdateMenuStates(*static_cast<Menu*>(pMenu));
    return 0;
}

long LayoutManager::MenuSelectHdl(void* pThis, void* pMenu)
{
    auto* pSelf = static_cast<LayoutManager*>(pThis);
    // The id is read while the menu is still there; the posted command carries only the number.
    const sal_uInt16 nId = static_cast<Menu*>(pMenu)->GetCurItemId();
    if (pSelf->mpWindow && nId)
        Application::PostUserEvent(Link(nullptr, &PostedCommand::Run),
                                   new PostedCommand{pSelf, nId});
    return 0;
}

// Runs a command by the id ImplIdOf gave it and says whether it was carried out. The arguments go
// along only in a component frame. Runs at once, so callers within a bar's or menu's own handler
// post it instead.
bool LayoutManager::DispatchSlot(sal_uInt16 nSlot,
                                 const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs)
{
    if (mpStates)
        return mpWindow && mpStates->Dispatch(nSlot, rArgs);
    if (!mpFrame)
        return false;
    QfxDispatcher& rDispatcher = *mpFrame->GetDispatcher();
    // Synchronous, so that the error asked for next is the one of this command.
    rDispatcher.Execute(nSlot, QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
    return rDispatcher.GetLastError() == QfxDispatchError::None;
}

bool LayoutManager::Dispatch(const OUString& rCommand)
{
    return DispatchSlot(ImplIdOf(rCommand));
}

// Shows configured items as a popup menu and runs the choice. The menu gets its states from
// MenuActivateHdl when it opens. False covers an unknown URL, a menu closed without a choice and a
// command that failed.
bool LayoutManager::ImplExecuteItems(const OUString& rURL, Window* pWindow, const Rectangle& rAt,
                                     sal_uInt16 nFlags)
{
    const std::vector<UIItem>* pItems = maConfig.GetElement(rURL);
    if (!mpWindow || !pItems)
        return false;
    PopupMenu aMenu;
    ImplFillMenu(aMenu, *pItems);
    // The choice runs here, not posted: the menu is a local one.
    aMenu.SetSelectHdl(Link());
    // Execute returns only when the menu has closed, with the chosen id or 0. Without a window
    // given, the frame's own serves as the parent.
    const sal_uInt16 nChoice = aMenu.Execute(pWindow ? pWindow : mpWindow, rAt, nFlags);
    return nChoice && DispatchSlot(nChoice);
}

bool LayoutManager::ExecutePopup(const OUString& rName, Window* pWindow, const Point& rPos)
{
    // The name may come with the prefix or without it; both lead to the same menu.
    const OUString aURL =
        rName.startsWith(POPUPMENU_PREFIX) ? rName : OUString(POPUPMENU_PREFIX) + rName;
    return ImplExecuteItems(aURL, pWindow, Rectangle(rPos, rPos), 0);
}

bool LayoutManager::ExecuteSubToolBar(const OUString& rResourceURL, Window* pWindow,
                                      const Rectangle& rButton)
{
    // The items of a tool bar are shown as a menu below the button, without making the bar an
    // element. URLs of other kinds are refused.
    return rResourceURL.startsWith(TOOLBAR_PREFIX) &&
           ImplExecuteItems(rResourceURL, pWindow, rButton, POPUPMENU_EXECUTE_DOWN);
}

// ---- FrameInterface -----------------------------------------------------------------------------

FrameInterface::FrameInterface(QfxViewFrame& rFrame, rtl::Reference<LayoutManager> xLayoutManager)
    : mpFrame(&rFrame), mxLayoutManager(std::move(xLayoutManager))
{
}

// Creates the layout manager and the interface together and makes the interface known to the
// frame. No bar exists yet after this; RequestDefaultElements or single requests create them.
rtl::Reference<FrameInterface> FrameInterface::Connect(QfxViewFrame& rFrame,
                                                       const OUString& rModule)
{
    rtl::Reference<FrameInterface> xFrame(
        new FrameInterface(rFrame, new LayoutManager(rFrame, UIConfiguration::ForModule(rModule))));
    rFrame.GetFrame().SetFrameInterface(xFrame.get());
    return xFrame;
}

// The lock around the requests makes one layout out of three. A bar missing from the module's
// configuration is skipped, since the answers are not looked at.
void LayoutManager::RequestDefaultElements()
{
    // The module's elements that every window of it shows; the view asks for its own tool bars.
    lock();
    requestElement(MENUBAR_URL);
    requestElement(OUString(TOOLBAR_PREFIX) + u"standardbar");
    requestElement(STATUSBAR_URL);
    unlock();
}

// A frame the desktop hands out is asked from the bridge's threads too: under the
// user-interface mutex, as the view it looks at changes under it.
orv::Reference<frame::XController> FrameInterface::getController()
{
    SolarMutexGuard aGuard;
    // After dispose there is no frame, and the answer is an empty reference, as it is for a frame
    // without a view.
    QfxViewShell* pShell = mpFrame ? mpFrame->GetViewShell() : nullptr;
    return pShell ? pShell->GetController() : orv::Reference<frame::XController>();
}

bool FrameInterface::isActive()
{
    SolarMutexGuard aGuard;
    return mpFrame && mpFrame->IsActive();
}

void FrameInterface::addFrameActionListener(
    const orv::Reference<frame::XFrameActionListener>& xListener)
{
    SolarMutexGuard aGuard;
    // Fire calls the listeners without a test, so an empty reference must not get into the list.
    if (xListener.is())
        maListeners.push_back(xListener);
}

void FrameInterface::removeFrameActionListener(
    const orv::Reference<frame::XFrameActionListener>& xListener)
{
    SolarMutexGuard aGuard;
    // Takes out every entry of the listener, even if it was added more than once.
    maListeners.erase(std::remove(maListeners.begin(), maListeners.end(), xListener),
                      maListeners.end());
}

orv::Any FrameInterface::getPropertyValue(const OUString& rName)
{
    SolarMutexGuard aGuard;
    if (rName == u"LayoutManager" && mxLayoutManager.is())
        return orv::Any(orv::Reference<frame::XLayoutManager>(mxLayoutManager.get()));
    return {};
}

void FrameInterface::Fire(frame::FrameAction eAction)
{
    frame::FrameActionEvent aEvent;
    aEvent.Source = static_cast<cppo::OWeakObject*>(this);
    aEvent.Frame = this;
    aEvent.Action = eAction;
    // Goes over a copy, so a listener may add or remove listeners, itself included, while it is
    // being called. One removed during the round is still called in it.
    for (const auto& xListener : std::vector(maListeners))
        xListener->frameAction(aEvent);
}

// The frame pointer goes last, as the first step needs it, and a second call then skips that step.
// The listeners are dropped without a call.
void FrameInterface::dispose()
{
    // Takes itself off the frame only if the frame still has this interface; one set since stays.
    if (mpFrame && mpFrame->GetFrame().GetFrameInterface().get() == this)
        mpFrame->GetFrame().SetFrameInterface(nullptr);
    maListeners.clear();
    if (mxLayoutManager.is())
        mxLayoutManager->dispose();
    mpFrame = nullptr;
}
} // namespace qfx
