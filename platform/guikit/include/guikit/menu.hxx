// Menus, menu bars and popup menus, and the windows that show them.
#ifndef GUIKIT_MENU_HXX
#define GUIKIT_MENU_HXX

#include <basetools/link.hxx>
#include <basetools/resid.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <guikit/image.hxx>
#include <guikit/msgbox.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <memory>
#include <vector>

class MenuBarWindow;
class PopupMenu;
class Window;

#define MENU_APPEND ((sal_uInt16)0xFFFF)
#define MENU_ITEM_NOTFOUND ((sal_uInt16)0xFFFF)

#define POPUPMENU_EXECUTE_DOWN ((sal_uInt16)0x0001)

typedef sal_uInt16 MenuItemBits;
#define MIB_CHECKABLE ((MenuItemBits)0x0001)
#define MIB_RADIOCHECK ((MenuItemBits)0x0002)
#define MIB_AUTOCHECK ((MenuItemBits)0x0004)

enum MenuItemType
{
    MENUITEM_DONTKNOW,
    MENUITEM_STRING,
    MENUITEM_SEPARATOR,
    // A text item that shows an image as well.
    MENUITEM_STRINGIMAGE
};

// Items with ids, texts, check and enable states, accelerator keys and sub menus (not owned).
// Choosing an item (by accelerator, by a scripted Execute or by Select) makes it the current
// item, applies auto-check, and calls Select on the menu that holds it.
class Menu
{
public:
    Menu();
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void InsertItem(sal_uInt16 nItemId, const rtl::OUString& rStr, MenuItemBits nBits = 0,
                    sal_uInt16 nPos = MENU_APPEND);
    void InsertSeparator(sal_uInt16 nPos = MENU_APPEND);
    void RemoveItem(sal_uInt16 nPos);
    void Clear();
    sal_uInt16 GetItemCount() const { return sal_uInt16(maItems.size()); }
    sal_uInt16 GetItemId(sal_uInt16 nPos) const;
    sal_uInt16 GetItemPos(sal_uInt16 nItemId) const;
    MenuItemType GetItemType(sal_uInt16 nPos) const;
    void SetItemText(sal_uInt16 nItemId, const rtl::OUString& rStr);
    rtl::OUString GetItemText(sal_uInt16 nItemId) const;
    void SetItemBits(sal_uInt16 nItemId, MenuItemBits nBits);
    MenuItemBits GetItemBits(sal_uInt16 nItemId) const;
    void CheckItem(sal_uInt16 nItemId, bool bCheck = true);
    bool IsItemChecked(sal_uInt16 nItemId) const;
    void EnableItem(sal_uInt16 nItemId, bool bEnable = true);
    bool IsItemEnabled(sal_uInt16 nItemId) const;
    // A hidden item takes no row and no key; a separator shows only between shown items.
    void ShowItem(sal_uInt16 nItemId, bool bVisible = true);
    void HideItem(sal_uInt16 nItemId) { ShowItem(nItemId, false); }
    bool IsItemVisible(sal_uInt16 nItemId) const;
    bool IsItemShownAt(sal_uInt16 nPos) const;
    void SetAccelKey(sal_uInt16 nItemId, const KeyCode& rKeyCode);
    KeyCode GetAccelKey(sal_uInt16 nItemId) const;
    void SetPopupMenu(sal_uInt16 nItemId, PopupMenu* pMenu);
    // The same for a sub menu this menu keeps until it dies (menus built from resources).
    void SetOwnedPopupMenu(sal_uInt16 nItemId, std::unique_ptr<PopupMenu> pMenu);
    PopupMenu* GetPopupMenu(sal_uInt16 nItemId) const;
    void SetHelpId(sal_uInt16 nItemId, const std::string& rHelpId);
    std::string GetHelpId(sal_uInt16 nItemId) const;
    // What the frame's bar controllers read off an item: its command URL, image, help and tip
    // texts. An item with an image is of type MENUITEM_STRINGIMAGE.
    void SetItemCommand(sal_uInt16 nItemId, const rtl::OUString& rCommand);
    rtl::OUString GetItemCommand(sal_uInt16 nItemId) const;
    void SetItemImage(sal_uInt16 nItemId, const Image& rImage);
    Image GetItemImage(sal_uInt16 nItemId) const;
    void SetHelpText(sal_uInt16 nItemId, const rtl::OUString& rText);
    rtl::OUString GetHelpText(sal_uInt16 nItemId) const;
    void SetTipHelpText(sal_uInt16 nItemId, const rtl::OUString& rText);
    rtl::OUString GetTipHelpText(sal_uInt16 nItemId) const;

    sal_uInt16 GetCurItemId() const { return mnCurItemId; }
    void SetSelectHdl(const Link& rLink) { maSelectHdl = rLink; }
    virtual void Select();
    // Called (with the menu) just before the menu opens, so its owner can bring the items'
    // states up to date; sub menus are activated when they open.
    void SetActivateHdl(const Link& rLink) { maActivateHdl = rLink; }
    void Activate();
    // The person's highlight in the open menu moved onto another item (by a key or the
    // pointer): its id is GetHighlightItemId and the highlight handler runs (with the menu).
    void SetHighlightHdl(const Link& rLink) { maHighlightHdl = rLink; }
    void HighlightItem(sal_uInt16 nItemId);
    sal_uInt16 GetHighlightItemId() const { return mnHighlightItemId; }
    void ResetHighlight() { mnHighlightItemId = 0; }

    // Chooses the item as the user would, in this menu or a sub menu; false when it is
    // unknown, disabled, a separator or a sub menu's title.
    bool ChooseItem(sal_uInt16 nItemId);
    // Runs the item whose accelerator is the key; false when none (or it is disabled).
    bool HandleAccelerator(const KeyCode& rKeyCode);

private:
    struct Item
    {
        sal_uInt16 nId = 0;
        MenuItemType eType = MENUITEM_STRING;
        rtl::OUString aText;
        MenuItemBits nBits = 0;
        bool bChecked = false;
        bool bEnabled = true;
        bool bVisible = true;
        KeyCode aAccel;
        PopupMenu* pPopup = nullptr;
        std::string aHelpId;
        rtl::OUString aCommand;
        Image aImage;
        rtl::OUString aHelpText;
        rtl::OUString aTipHelpText;
    };
    Item* ImplFind(sal_uInt16 nItemId);
    const Item* ImplFind(sal_uInt16 nItemId) const;
    // The menu (this or a sub menu) that holds the item.
    Menu* ImplFindOwner(sal_uInt16 nItemId);

    std::vector<Item> maItems;
    std::vector<std::unique_ptr<PopupMenu>> maOwnedPopups;
    sal_uInt16 mnCurItemId = 0;
    sal_uInt16 mnHighlightItemId = 0;
    Link maSelectHdl;
    Link maActivateHdl;
    Link maHighlightHdl;
};

// The menu bar of a work window: the window offers it the keys nothing else took. Shown by a
// MenuBarWindow, Alt and the mnemonic letter of a title ("~File": Alt+F) open that menu there.
class MenuBar : public Menu
{
public:
    void SetDisplayWindow(MenuBarWindow* pWindow) { mpDisplayWindow = pWindow; }
    MenuBarWindow* GetDisplayWindow() const { return mpDisplayWindow; }
    // Opens the title whose mnemonic the key is (Alt+letter, or F10 for the first); false when
    // no title has it or the bar is not shown.
    bool HandleMnemonic(const KeyCode& rKeyCode);

private:
    MenuBarWindow* mpDisplayWindow = nullptr;
};

// The mnemonic letter of a text ("~File": 'F'), upper case; 0 when it has none.
sal_Unicode GetMnemonicChar(const rtl::OUString& rText);
// The text as shown: "~~" stands for a tilde, a single one is dropped.
rtl::OUString GetNonMnemonicString(const rtl::OUString& rText);

// A context menu. Execute asks the script for the chosen id (0: the menu was closed without a
// choice), chooses it and returns it; without a script it throws ModalScriptMissing, and an
// answer that names no choosable item throws ModalScriptInvalid. On a display and with no script
// set, the menu opens as a window of its own (MenuFloatWindow) that the person clicks or works
// by keys, and Execute returns when it closes.
class PopupMenu : public Menu
{
public:
    PopupMenu() = default;
    // Built from a menu resource (guikit/dlgres.hxx); throws DialogResourceError.
    explicit PopupMenu(const ResId& rResId);
    sal_uInt16 Execute(Window* pWindow, const Point& rPopupPos);
    // Opens at a rectangle of the window: below it with POPUPMENU_EXECUTE_DOWN, else at its
    // top left.
    sal_uInt16 Execute(Window* pWindow, const Rectangle& rRect, sal_uInt16 nFlags);
    bool IsInExecute() const { return mbInExecute; }
    static bool IsInExecute_() { return gnExecuting > 0; }

    // Answers for the next Executes, in order.
    static void PushScriptedChoice(sal_uInt16 nItemId);
    // Answers every Execute without a queued choice.
    static void SetScript(std::function<sal_uInt16(PopupMenu&)> aScript);
    static void ResetScript();
    // Where the last Execute opened the menu (the window's pixels), for a test to check.
    static const Point& GetLastExecutePos();
    static Window* GetLastExecuteWindow();
    // How the last Execute on a display ended without a choice: KEY_LEFT or KEY_RIGHT when the
    // person moved on to the menu beside it, KEY_ESCAPE, or 0 (a click elsewhere).
    static sal_uInt16 GetLastEndKey();
    // The next Execute opens from a menu bar (Left and Right end it with that key), by the
    // keyboard (the first item highlighted) or not.
    void SetFromMenuBar(bool bFromBar, bool bByKey = false)
    {
        mbFromMenuBar = bFromBar;
        mbByKey = bByKey;
    }
    // Ends the menu open on the display (and its sub menus) without a choice.
    static void EndExecuting();
    // On a display at most this many items show at once (0: as many as the screen holds); the
    // others scroll into view.
    void SetVisibleLineCount(sal_uInt16 nLines) { mnVisibleLines = nLines; }
    sal_uInt16 GetVisibleLineCount() const { return mnVisibleLines; }

private:
    sal_uInt16 ImplExecuteOnDisplay(Window* pWindow, const Point& rPos);
    sal_uInt16 mnVisibleLines = 0;
    bool mbInExecute = false;
    bool mbFromMenuBar = false;
    bool mbByKey = false;
    static int gnExecuting;
};

// A popup menu on the display: a window of its own over the window it was opened in, listing
// the items (disabled ones grey, checked ones marked, sub menus with an arrow). Up and Down move
// the highlight, Return or a click chooses, Right opens a sub menu, Left and Escape close, a
// letter chooses the item with that mnemonic; a click outside closes it. A menu taller than its
// window scrolls: the keys keep the highlight in view, the wheel moves the items, and arrows at
// the top and bottom say that more items lie beyond.
class MenuFloatWindow : public Dialog
{
public:
    MenuFloatWindow(Window* pParent, PopupMenu& rMenu, bool bFromBar);
    // The item chosen (in this menu or a sub menu), 0 for none.
    sal_uInt16 GetChoice() const { return mnChoice; }
    bool IsEnded() const { return mbEnded; }
    sal_uInt16 GetEndKey() const { return mnEndKey; }
    void End(sal_uInt16 nChoice, sal_uInt16 nEndKey = 0);
    // The size the items need, in whole rows no taller than nMaxHeight and no more rows than the
    // menu's visible line count.
    Size CalcSize(long nMaxHeight = 0x7FFFFFFF);
    // The first item position shown; the items above it are scrolled away.
    sal_uInt16 GetTopPos() const { return mnTop; }
    void SetTopPos(sal_uInt16 nPos);
    // The highlighted item's position (MENU_ITEM_NOTFOUND: none).
    void SetHighlight(sal_uInt16 nPos);
    sal_uInt16 GetHighlight() const { return mnHighlight; }
    Rectangle GetItemRect(sal_uInt16 nPos) const;

    void Paint(const Rectangle& rRect) override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void Command(const CommandEvent& rCEvt) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Menu; }

private:
    sal_uInt16 ImplItemAt(const Point& rPos) const;
    long ImplRowHeight(sal_uInt16 nPos) const;
    // The largest top position that still fills the window down to the last item.
    sal_uInt16 ImplMaxTop() const;
    void ImplMakeVisible(sal_uInt16 nPos);
    void ImplMove(int nStep);
    void ImplPage(int nStep);
    void ImplActivate(sal_uInt16 nPos, bool bByKey);

    PopupMenu& mrMenu;
    bool mbFromBar;
    sal_uInt16 mnHighlight = MENU_ITEM_NOTFOUND;
    sal_uInt16 mnTop = 0;
    sal_uInt16 mnChoice = 0;
    sal_uInt16 mnEndKey = 0;
    bool mbEnded = false;
};

// A menu bar's titles along the top of a work window. A click on a title (or Alt and its
// mnemonic) opens its menu below it; Left and Right in an open menu go to the title beside.
// The choice runs through the bar's select handler (Menu::Select).
class MenuBarWindow : public Window
{
public:
    MenuBarWindow(Window* pParent, MenuBar& rMenuBar);
    ~MenuBarWindow() override;
    MenuBar& GetMenuBar() const { return mrMenuBar; }
    // Opens the menu of the title at nPos and the ones the person moves on to; the chosen item
    // runs. Returns the item chosen, 0 for none.
    sal_uInt16 OpenMenu(sal_uInt16 nPos, bool bByKey);
    Rectangle GetTitleRect(sal_uInt16 nPos) const;
    sal_uInt16 GetOpenPos() const { return mnOpen; }
    static constexpr long HEIGHT = 22;

    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Menu; }

private:
    MenuBar& mrMenuBar;
    sal_uInt16 mnOpen = MENU_ITEM_NOTFOUND;
    sal_uInt16 mnSwitchTo = MENU_ITEM_NOTFOUND;
};

#endif
