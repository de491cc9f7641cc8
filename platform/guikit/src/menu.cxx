// Menus, menu bars and context menus.

#include <guikit/dlgres.hxx>
#include "displaybackend.hxx"

#include <guikit/menu.hxx>
#include <guikit/window.hxx>

#include "displaybackend.hxx"
#include "menuwin.hxx"

#include <algorithm>
#include <deque>
#include <string>

Menu::Menu() = default;
Menu::~Menu() = default;

// Looks at text items alone, so a separator is never returned whatever its id. The pointer goes
// into maItems, so an insert or erase can leave it dangling; use it at once and don't keep it.
Menu::Item* Menu::ImplFind(sal_uInt16 nItemId)
{
    for (Item& r : maItems)
        if (r.nId == nItemId && r.eType == MENUITEM_STRING)
            return &r;
    return nullptr;
}

// Shares the search of the other overload. Casting const away does no harm, as that search changes
// nothing.
const Menu::Item* Menu::ImplFind(sal_uInt16 nItemId) const
{
    return const_cast<Menu*>(this)->ImplFind(nItemId);
}

void Menu::InsertItem(sal_uInt16 nItemId, const rtl::OUString& rStr, MenuItemBits nBits,
                      sal_uInt16 nPos)
{
    // Id 0 stays free to mean "no item" in GetItemId and "nothing chosen" in Execute. A duplicate
    // is refused because lookups by id stop at the first match.
    if (nItemId == 0 || ImplFind(nItemId))
        return;
    Item aItem;
    aItem.nId = nItemId;
    aItem.aText = rStr;
    aItem.nBits = nBits;
    // A position past the end appends: with three items, nPos 65535 becomes 3.
    maItems.insert(maItems.begin() + std::min<size_t>(nPos, maItems.size()), aItem);
}

void Menu::InsertSeparator(sal_uInt16 nPos)
{
    Item aItem;
    aItem.eType = MENUITEM_SEPARATOR;
    maItems.insert(maItems.begin() + std::min<size_t>(nPos, maItems.size()), aItem);
}

// Takes a position, not an id. The positions of the items behind it move down by one.
void Menu::RemoveItem(sal_uInt16 nPos)
{
    if (nPos < maItems.size())
        maItems.erase(maItems.begin() + nPos);
}

void Menu::Clear()
{
    maItems.clear();
}

// Out of range gives 0, which InsertItem never accepts as an id.
sal_uInt16 Menu::GetItemId(sal_uInt16 nPos) const
{
    return nPos < maItems.size() ? maItems[nPos].nId : 0;
}

sal_uInt16 Menu::GetItemPos(sal_uInt16 nItemId) const
{
    for (size_t i = 0; i < maItems.size(); ++i)
        if (maItems[i].nId == nItemId && maItems[i].eType == MENUITEM_STRING)
            return sal_uInt16(i);
    return MENU_ITEM_NOTFOUND;
}

// MENUITEM_STRINGIMAGE is worked out here and never stored by these methods: an item with an image
// keeps eType MENUITEM_STRING, so lookups by id still find it. Callers that want items with text
// should therefore test for "not a separator" rather than for MENUITEM_STRING.
MenuItemType Menu::GetItemType(sal_uInt16 nPos) const
{
    if (nPos >= maItems.size())
        return MENUITEM_DONTKNOW;
    const Item& r = maItems[nPos];
    return r.eType == MENUITEM_STRING && !r.aImage.GetBitmapEx().IsEmpty() ? MENUITEM_STRINGIMAGE
                                                                           : r.eType;
}

// Like the other setters by id, this ignores an unknown id without a word; the getters answer with
// an empty or zero value.
void Menu::SetItemCommand(sal_uInt16 nItemId, const rtl::OUString& rCommand)
{
    if (Item* p = ImplFind(nItemId))
        p->aCommand = rCommand;
}

rtl::OUString Menu::GetItemCommand(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->aCommand : rtl::OUString();
}

void Menu::SetItemImage(sal_uInt16 nItemId, const Image& rImage)
{
    if (Item* p = ImplFind(nItemId))
        p->aImage = rImage;
}

Image Menu::GetItemImage(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->aImage : Image();
}

void Menu::SetHelpText(sal_uInt16 nItemId, const rtl::OUString& rText)
{
    if (Item* p = ImplFind(nItemId))
        p->aHelpText = rText;
}

rtl::OUString Menu::GetHelpText(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->aHelpText : rtl::OUString();
}

void Menu::SetTipHelpText(sal_uInt16 nItemId, const rtl::OUString& rText)
{
    if (Item* p = ImplFind(nItemId))
        p->aTipHelpText = rText;
}

rtl::OUString Menu::GetTipHelpText(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->aTipHelpText : rtl::OUString();
}

void Menu::SetItemText(sal_uInt16 nItemId, const rtl::OUString& rStr)
{
    if (Item* p = ImplFind(nItemId))
        p->aText = rStr;
}

rtl::OUString Menu::GetItemText(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->aText : rtl::OUString();
}

void Menu::SetItemBits(sal_uInt16 nItemId, MenuItemBits nBits)
{
    if (Item* p = ImplFind(nItemId))
        p->nBits = nBits;
}

MenuItemBits Menu::GetItemBits(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->nBits : 0;
}

// Radio items form a group by standing next to each other; a separator or an item without
// MIB_RADIOCHECK ends it. With radio items at 0, 1 and 2, a plain item at 3 and a radio item at 4,
// checking 1 clears 0 and 2 and leaves 4 alone. Unchecking a radio item touches no neighbour.
void Menu::CheckItem(sal_uInt16 nItemId, bool bCheck)
{
    Item* p = ImplFind(nItemId);
    if (!p)
        return;
    // A radio item unchecks the radio items next to it.
    if (bCheck && (p->nBits & MIB_RADIOCHECK))
    {
        size_t nPos = p - maItems.data();
        // The test compares before it decrements, so the body sees the index below, and the
        // wrapped value of an unsigned 0 is never used as an index.
        for (size_t i = nPos;
             i-- > 0 && maItems[i].eType == MENUITEM_STRING && (maItems[i].nBits & MIB_RADIOCHECK);)
            maItems[i].bChecked = false;
        for (size_t i = nPos + 1; i < maItems.size() && maItems[i].eType == MENUITEM_STRING &&
                                  (maItems[i].nBits & MIB_RADIOCHECK);
             ++i)
            maItems[i].bChecked = false;
    }
    p->bChecked = bCheck;
}

bool Menu::IsItemChecked(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p && p->bChecked;
}

void Menu::EnableItem(sal_uInt16 nItemId, bool bEnable)
{
    if (Item* p = ImplFind(nItemId))
        p->bEnabled = bEnable;
}

bool Menu::IsItemEnabled(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p && p->bEnabled;
}

void Menu::ShowItem(sal_uInt16 nItemId, bool bVisible)
{
    if (Item* p = ImplFind(nItemId))
        p->bVisible = bVisible;
}

bool Menu::IsItemVisible(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p && p->bVisible;
}

// Drawing, sizing and hit tests all ask this, so they agree on which rows exist. Take A,
// separator, hidden B, separator, C: the first separator shows, since A stands before it and C
// after it; the second does not, since nothing shown lies between the two. Leading and trailing
// separators vanish by the same rule.
bool Menu::IsItemShownAt(sal_uInt16 nPos) const
{
    if (nPos >= maItems.size())
        return false;
    if (maItems[nPos].eType != MENUITEM_SEPARATOR)
        return maItems[nPos].bVisible;
    // A separator needs a shown item after it, and one before it since the previous separator.
    auto bShownItem = [](const Item& r) { return r.eType != MENUITEM_SEPARATOR && r.bVisible; };
    bool bBefore = false;
    for (sal_uInt16 i = nPos; i > 0 && maItems[i - 1].eType != MENUITEM_SEPARATOR; --i)
        bBefore = bBefore || bShownItem(maItems[i - 1]);
    bool bAfter = false;
    for (size_t i = nPos + 1; i < maItems.size() && !bAfter; ++i)
        bAfter = bShownItem(maItems[i]);
    return bBefore && bAfter;
}

void Menu::SetAccelKey(sal_uInt16 nItemId, const KeyCode& rKeyCode)
{
    if (Item* p = ImplFind(nItemId))
        p->aAccel = rKeyCode;
}

KeyCode Menu::GetAccelKey(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->aAccel : KeyCode();
}

// Stores a plain pointer without taking ownership, so the caller must keep the popup alive while
// the item refers to it.
void Menu::SetPopupMenu(sal_uInt16 nItemId, PopupMenu* pMenu)
{
    if (Item* p = ImplFind(nItemId))
        p->pPopup = pMenu;
}

// Ownership goes to this menu. With an unknown id the popup is destroyed on return, as no item
// could refer to it.
void Menu::SetOwnedPopupMenu(sal_uInt16 nItemId, std::unique_ptr<PopupMenu> pMenu)
{
    if (!ImplFind(nItemId) || !pMenu)
        return;
    // The raw pointer has to be taken before the move, which leaves pMenu empty.
    SetPopupMenu(nItemId, pMenu.get());
    maOwnedPopups.push_back(std::move(pMenu));
}

PopupMenu* Menu::GetPopupMenu(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->pPopup : nullptr;
}

void Menu::SetHelpId(sal_uInt16 nItemId, const std::string& rHelpId)
{
    if (Item* p = ImplFind(nItemId))
        p->aHelpId = rHelpId;
}

std::string Menu::GetHelpId(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->aHelpId : std::string();
}

void Menu::Select()
{
    maSelectHdl.Call(this);
}

void Menu::Activate()
{
    maActivateHdl.Call(this);
}

// The id is stored before the handler runs, so a handler that highlights the same item again
// causes no second call.
void Menu::HighlightItem(sal_uInt16 nItemId)
{
    if (nItemId == mnHighlightItemId)
        return;
    mnHighlightItemId = nItemId;
    maHighlightHdl.Call(this);
}

// Searches depth first, with this menu's own items ahead of those in its popups, so an id used on
// two levels belongs to the outer one. A menu set as its own popup is passed over, or the search
// would never end.
Menu* Menu::ImplFindOwner(sal_uInt16 nItemId)
{
    if (ImplFind(nItemId))
        return this;
    for (Item& r : maItems)
        if (r.pPopup && r.pPopup != this)
            if (Menu* pOwner = static_cast<Menu*>(r.pPopup)->ImplFindOwner(nItemId))
                return pOwner;
    return nullptr;
}

// The id may belong to a sub menu at any depth; state and handler are those of the menu that owns
// the item, not of the one called. Returns false, with nothing changed, for an unknown, disabled
// or hidden item and for one that opens a sub menu.
bool Menu::ChooseItem(sal_uInt16 nItemId)
{
    Menu* pOwner = ImplFindOwner(nItemId);
    if (!pOwner)
        return false;
    Item* p = pOwner->ImplFind(nItemId);
    if (!p->bEnabled || !p->bVisible || p->pPopup)
        return false;
    // The check mark changes before Select, so the handler sees the new state. A radio item is
    // always set on, as choosing it twice must not leave its group without a mark.
    if (p->nBits & MIB_AUTOCHECK)
        pOwner->CheckItem(nItemId, (p->nBits & MIB_RADIOCHECK) ? true : !p->bChecked);
    pOwner->mnCurItemId = nItemId;
    pOwner->Select();
    return true;
}

// In a menu bar, the keys that open its titles come before the items' accelerators.
bool Menu::HandleAccelerator(const KeyCode& rKeyCode)
{
    if (auto* pBar = dynamic_cast<MenuBar*>(this); pBar && pBar->HandleMnemonic(rKeyCode))
        return true;
    for (Item& r : maItems)
    {
        if (r.eType != MENUITEM_STRING)
            continue;
        // The test for a non-zero code keeps items without an accelerator from matching an empty
        // key. A match ends the search in this menu even if the item is disabled. Returning at
        // once also means the loop doesn't go on over maItems after a handler may have changed
        // them.
        if (!r.pPopup && r.aAccel.GetFullCode() && r.aAccel == rKeyCode)
            return r.bEnabled && r.bVisible && ChooseItem(r.nId);
        // A disabled or hidden title shuts off the accelerators of its whole sub menu.
        if (r.pPopup && r.pPopup != this && r.bEnabled && r.bVisible &&
            static_cast<Menu*>(r.pPopup)->HandleAccelerator(rKeyCode))
            return true;
    }
    return false;
}

// ---- PopupMenu ------------------------------------------------------------------------------

int PopupMenu::gnExecuting = 0;

namespace
{
// The key that closed the last menu shown on the display, or 0 after a choice.
// MenuBarWindow::OpenMenu reads it to move to the neighbouring title.
sal_uInt16 g_nLastEndKey = 0;
} // namespace

sal_uInt16 PopupMenu::GetLastEndKey()
{
    return g_nLastEndKey;
}

void PopupMenu::EndExecuting()
{
    guikit::ImplEndMenuFloats();
}

sal_uInt16 PopupMenu::ImplExecuteOnDisplay(Window* pWindow, const Point& rPos)
{
    // Both flags count for one opening: they are copied and cleared here, and the menu bar sets
    // them again before its next Execute.
    const bool bFromBar = mbFromMenuBar;
    const bool bByKey = mbByKey;
    mbFromMenuBar = false;
    mbByKey = false;
    mbInExecute = true;
    ResetHighlight(); // each opening starts without a highlight
    ++gnExecuting;
    // Undoes the state on every way out, exceptions included. It runs after the return value is
    // worked out, so the menu still counts as executing while the select handler runs.
    struct Leave
    {
        PopupMenu& r;
        ~Leave()
        {
            r.mbInExecute = false;
            --gnExecuting;
        }
    } aLeave{*this};
    sal_uInt16 nEndKey = 0;
    const sal_uInt16 nChoice =
        guikit::ImplRunMenuFloat(pWindow, *this, rPos, bFromBar, bByKey, nEndKey);
    g_nLastEndKey = nChoice ? 0 : nEndKey;
    return nChoice && ChooseItem(nChoice) ? nChoice : 0;
}

PopupMenu::PopupMenu(const ResId& rResId)
{
    std::string aLabel;
    rtl::OUString aText = ReadWindowResource(rResId, aLabel);
    // The view points into aText, which has to live until the menu is built.
    BuildMenuFromResourceText(*this, std::u16string_view(aText.getStr(), aText.getLength()),
                              aLabel);
}

namespace
{
struct PopupScript
{
    std::deque<sal_uInt16> aChoices;
    std::function<sal_uInt16(PopupMenu&)> aHandler;
    Window* pLastWindow = nullptr;
    Point aLastPos;
};
// One script serves all popup menus. The static is made on first use, so it doesn't depend on the
// order in which files initialise their globals.
PopupScript& popupScript()
{
    static PopupScript aScript;
    return aScript;
}
} // namespace

void PopupMenu::PushScriptedChoice(sal_uInt16 nItemId)
{
    popupScript().aChoices.push_back(nItemId);
}

void PopupMenu::SetScript(std::function<sal_uInt16(PopupMenu&)> aScript)
{
    popupScript().aHandler = std::move(aScript);
}

void PopupMenu::ResetScript()
{
    popupScript() = PopupScript();
}

const Point& PopupMenu::GetLastExecutePos()
{
    return popupScript().aLastPos;
}

Window* PopupMenu::GetLastExecuteWindow()
{
    return popupScript().pLastWindow;
}

sal_uInt16 PopupMenu::Execute(Window* pWindow, const Rectangle& rRect, sal_uInt16 nFlags)
{
    return Execute(pWindow, (nFlags & POPUPMENU_EXECUTE_DOWN) ? Point(rRect.Left(), rRect.Bottom())
                                                              : rRect.TopLeft());
}

// The order of sources is queued choice, then script handler, then display, so a script wins even
// where a display is present. Without any of them the call throws instead of waiting for input
// that can't come.
sal_uInt16 PopupMenu::Execute(Window* pWindow, const Point& rPopupPos)
{
    PopupScript& rScript = popupScript();
    rScript.pLastWindow = pWindow;
    rScript.aLastPos = rPopupPos;
    // Runs before anything is shown or chosen, so the handler can still enable, hide or add items
    // for this opening.
    Activate();
    sal_uInt16 nChoice;
    if (rScript.aChoices.empty() && !rScript.aHandler && pWindow && guikit::ImplGetDisplayBackend())
        return ImplExecuteOnDisplay(pWindow, rPopupPos);
    if (!rScript.aChoices.empty())
    {
        nChoice = rScript.aChoices.front();
        // Taken off the queue before the choice is carried out, so a menu executed from the select
        // handler gets the next entry.
        rScript.aChoices.pop_front();
    }
    else if (rScript.aHandler)
        nChoice = rScript.aHandler(*this);
    else if (const guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend();
             pBackend && pBackend->IsConnected())
        return 0; // no menu window is shown on a display yet: a person chose nothing
    else
        throw ModalScriptMissing("a context menu was executed without a scripted choice");
    if (nChoice == 0)
        return 0;
    mbInExecute = true;
    ++gnExecuting;
    struct Leave
    {
        PopupMenu& r;
        ~Leave()
        {
            r.mbInExecute = false;
            --gnExecuting;
        }
    } aLeave{*this};
    // A scripted id that can't be chosen is an error here, while on the display the same refusal
    // gives 0.
    if (!ChooseItem(nChoice))
        throw ModalScriptInvalid("the scripted choice " + std::to_string(nChoice) +
                                 " is no enabled item of the context menu");
    return nChoice;
}
