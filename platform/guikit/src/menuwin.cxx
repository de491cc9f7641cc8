// Menus on a display: a popup menu opens as a window of its own over the window it belongs to,
// and Execute turns the loop until the person chooses or closes it; the menu bar's titles open
// their menus below them. Headless, menus answer from their script (menu.cxx) instead.

#include "menuwin.hxx"

#include <guikit/ctrl.hxx>
#include <guikit/display.hxx>
#include <guikit/menu.hxx>
#include <guikit/mnemonic.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include "displaybackend.hxx"

#include <algorithm>
#include <vector>

namespace
{
// The height of a text row in pixels. It also turns the window's height into a number of rows for
// paging and for the wheel.
constexpr long ITEM_HEIGHT = 22;
constexpr long SEPARATOR_HEIGHT = 7;
// The column before the text holds the check mark or the item's image.
constexpr long MARK_WIDTH = 26;
// The column after it holds a sub menu's arrow.
constexpr long ARROW_WIDTH = 22;
// Menus with short texts are widened to this.
constexpr long MIN_WIDTH = 140;
// Added on both sides of a title in the menu bar.
constexpr long TITLE_PADDING = 8;
// This and the three arrows below are drawn as text, so they take the text colour of their row.
constexpr sal_Unicode CHECK_MARK = 0x2713;
constexpr sal_Unicode SUBMENU_ARROW = 0x25B8;
constexpr sal_Unicode MORE_ABOVE = 0x25B4;
constexpr sal_Unicode MORE_BELOW = 0x25BE;
// Items a notch of the wheel scrolls.
constexpr long WHEEL_LINES = 3;

// The menus open on the display, the innermost last.
std::vector<MenuFloatWindow*>& openFloats()
{
    static std::vector<MenuFloatWindow*> aFloats;
    return aFloats;
}

// Child windows of a menu count as part of it.
bool insideOpenFloat(const Window* pWindow)
{
    for (const MenuFloatWindow* pFloat : openFloats())
        if (pFloat->IsWindowOrChild(pWindow))
            return true;
    return false;
}

// A press anywhere but on an open menu closes every open menu (the press goes on to its window,
// where a menu bar takes it to switch menus).
long pressElsewhere(void*, void* pData)
{
    const auto* pEvent = static_cast<VclWindowEvent*>(pData);
    if (pEvent->GetId() != VCLEVENT_WINDOW_MOUSEBUTTONDOWN || insideOpenFloat(pEvent->GetWindow()))
        return 0;
    // End only marks the windows, so the list stays unchanged during the walk. The
    // ImplRunMenuFloat call behind each one takes its own entry out later.
    for (MenuFloatWindow* pFloat : openFloats())
        pFloat->End(0);
    return 0;
}

// Stricter than the test for highlighting: a disabled item can be highlighted but not chosen.
bool choosable(const Menu& rMenu, sal_uInt16 nPos)
{
    return rMenu.GetItemType(nPos) != MENUITEM_SEPARATOR && rMenu.IsItemShownAt(nPos) &&
           rMenu.IsItemEnabled(rMenu.GetItemId(nPos));
}

// The height of the screen a menu opens on; a taller menu scrolls.
long screenHeight()
{
    const std::vector<Rectangle> aScreens = guikit::GetDisplayScreens();
    // Without a known screen the limit is so large that no menu has to scroll.
    return aScreens.empty() ? 0x7FFFFFFF : aScreens.front().GetHeight();
}

// The place in the parent's pixels where a menu of that size fits the screen best.
Point fitToScreen(const Window& rParent, const Point& rPos, const Size& rSize)
{
    const std::vector<Rectangle> aScreens = guikit::GetDisplayScreens();
    if (aScreens.empty())
        return rPos;
    const Rectangle& rScreen = aScreens.front();
    // The screen's edges are in screen pixels and rPos in the parent's, so the place is converted
    // for the comparison and back at the end.
    Point aScreenPos = rParent.OutputToScreenPixel(rPos);
    // On a screen from 0 to 1919, a menu 200 wide at 1800 would reach 2000 and moves to 1719. The
    // max keeps the left edge on the screen when the menu is wider than the screen; the same holds
    // below for the height.
    if (aScreenPos.X() + rSize.Width() > rScreen.Right())
        aScreenPos.X() = std::max(rScreen.Left(), rScreen.Right() - rSize.Width());
    if (aScreenPos.Y() + rSize.Height() > rScreen.Bottom())
        aScreenPos.Y() = std::max(rScreen.Top(), rScreen.Bottom() - rSize.Height());
    return rParent.ScreenToOutputPixel(aScreenPos);
}
} // namespace

// Gives the letter after the first single tilde, with a to z raised to capitals: "Save ~as" gives
// 'A'. A double tilde stands for a tilde in the text and is jumped over as a pair, so "A~~B~c"
// gives 'C'. Returns 0 when there is none; a tilde at the very end marks nothing.
sal_Unicode GetMnemonicChar(const rtl::OUString& rText)
{
    for (sal_Int32 i = 0; i + 1 < rText.getLength(); ++i)
    {
        if (rText[i] != '~')
            continue;
        if (rText[i + 1] == '~')
        {
            ++i;
            continue;
        }
        const sal_Unicode c = rText[i + 1];
        return c >= 'a' && c <= 'z' ? sal_Unicode(c - 'a' + 'A') : c;
    }
    return 0;
}

// The text as a person sees it, used for measuring: "~File" becomes "File" and "A~~B" becomes
// "A~B". A lone tilde at the end is dropped.
rtl::OUString GetNonMnemonicString(const rtl::OUString& rText)
{
    rtl::OUStringBuffer aShown;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        if (rText[i] == '~' && !(i + 1 < rText.getLength() && rText[i + 1] == '~'))
            continue;
        aShown.append(rText[i]);
        if (rText[i] == '~')
            ++i;
    }
    return aShown.makeStringAndClear();
}

// ---- MenuFloatWindow --------------------------------------------------------------------------

MenuFloatWindow::MenuFloatWindow(Window* pParent, PopupMenu& rMenu, bool bFromBar)
    : Dialog(pParent, 0), mrMenu(rMenu), mbFromBar(bFromBar)
{
    SetBackground(Wallpaper(Color(guikit::look::FIELD)));
}

// Only records the result. The loop in ImplRunMenuFloat sees the flag, reads choice and key, and
// deletes the window, so this may be called from the window's own event handlers. A later call
// replaces the result of an earlier one.
void MenuFloatWindow::End(sal_uInt16 nChoice, sal_uInt16 nEndKey)
{
    mnChoice = nChoice;
    mnEndKey = nEndKey;
    mbEnded = true;
}

// A height of 0 means that the row isn't shown; the methods that add up rows rely on it to pass
// over hidden items.
long MenuFloatWindow::ImplRowHeight(sal_uInt16 nPos) const
{
    if (!mrMenu.IsItemShownAt(nPos))
        return 0;
    return mrMenu.GetItemType(nPos) == MENUITEM_SEPARATOR ? SEPARATOR_HEIGHT : ITEM_HEIGHT;
}

Size MenuFloatWindow::CalcSize(long nMaxHeight)
{
    long nWidth = MIN_WIDTH;
    // One pixel each for the frame at the top and at the bottom.
    long nHeight = 2;
    const sal_uInt16 nMaxRows = mrMenu.GetVisibleLineCount();
    sal_uInt16 nRows = 0;
    bool bFull = false;
    // Every item counts for the width, so that the ones scrolled into view fit too.
    for (sal_uInt16 nPos = 0; nPos < mrMenu.GetItemCount(); ++nPos)
    {
        const long nRow = ImplRowHeight(nPos);
        if (!nRow)
            continue;
        // Once a row doesn't fit, no later one is added, even a lower separator, since the view
        // shows consecutive rows. With 100 pixels and text rows alone, four fit (2 + 4 * 22 = 90)
        // and the fifth would need 112. A line count of 0 sets no limit.
        bFull = bFull || (nMaxRows && nRows == nMaxRows) || nHeight + nRow > nMaxHeight;
        if (!bFull)
        {
            nHeight += nRow;
            ++nRows;
        }
        if (mrMenu.GetItemType(nPos) == MENUITEM_SEPARATOR)
            continue;
        const rtl::OUString aText =
            GetNonMnemonicString(mrMenu.GetItemText(mrMenu.GetItemId(nPos)));
        nWidth = std::max(nWidth, GetTextWidth(aText) + MARK_WIDTH + ARROW_WIDTH + 2);
    }
    return Size(nWidth, nHeight);
}

// Adds up rows from mnTop, so the result depends on the scroll position. Unscrolled, the third of
// three text rows covers 45 to 66. Rows that are hidden, scrolled off the top or wholly below the
// view give an empty rectangle; one cut off by the lower edge still gives its full height.
Rectangle MenuFloatWindow::GetItemRect(sal_uInt16 nPos) const
{
    if (nPos < mnTop || !ImplRowHeight(nPos))
        return Rectangle();
    long nTop = 1;
    const long nRight = GetOutputSizePixel().Width() - 2;
    const long nBottom = GetOutputSizePixel().Height() - 1;
    for (sal_uInt16 i = mnTop; i < mrMenu.GetItemCount() && nTop < nBottom; ++i)
    {
        const long nHeight = ImplRowHeight(i);
        if (i == nPos)
            return Rectangle(1, nTop, nRight, nTop + nHeight - 1);
        nTop += nHeight;
    }
    return Rectangle();
}

// Walks up from the last item while rows still fit, which gives the furthest scroll position that
// leaves no blank space at the end. Ten text rows in a window 90 high have room for 88 pixels, so
// four rows fit and the answer is 6. If not even the last row fits, it is 0.
sal_uInt16 MenuFloatWindow::ImplMaxTop() const
{
    const long nRoom = GetOutputSizePixel().Height() - 2;
    long nUsed = 0;
    sal_uInt16 nTop = mrMenu.GetItemCount();
    while (nTop > 0 && nUsed + ImplRowHeight(sal_uInt16(nTop - 1)) <= nRoom)
        nUsed += ImplRowHeight(--nTop);
    return nTop < mrMenu.GetItemCount() ? nTop : 0;
}

// All scrolling comes through here, so mnTop can't pass the last useful position.
void MenuFloatWindow::SetTopPos(sal_uInt16 nPos)
{
    nPos = std::min(nPos, ImplMaxTop());
    if (nPos == mnTop)
        return;
    mnTop = nPos;
    Invalidate();
}

// An item above the view becomes the top row. For one further down, rows are dropped from the top
// one by one, but never the item itself.
void MenuFloatWindow::ImplMakeVisible(sal_uInt16 nPos)
{
    if (nPos < mnTop)
        return SetTopPos(nPos);
    const long nBottom = GetOutputSizePixel().Height() - 1;
    long nItemBottom = 0;
    for (sal_uInt16 i = mnTop; i <= nPos; ++i)
        nItemBottom += ImplRowHeight(i);
    sal_uInt16 nTop = mnTop;
    while (nItemBottom > nBottom && nTop < nPos)
        nItemBottom -= ImplRowHeight(nTop++);
    SetTopPos(nTop);
}

sal_uInt16 MenuFloatWindow::ImplItemAt(const Point& rPos) const
{
    for (sal_uInt16 nPos = 0; nPos < mrMenu.GetItemCount(); ++nPos)
        if (mrMenu.IsItemShownAt(nPos) && GetItemRect(nPos).IsInside(rPos))
            return nPos;
    return MENU_ITEM_NOTFOUND;
}

// Moving to "no item" repaints but neither scrolls nor calls the menu's highlight handler.
void MenuFloatWindow::SetHighlight(sal_uInt16 nPos)
{
    if (nPos == mnHighlight)
        return;
    mnHighlight = nPos;
    Invalidate();
    if (nPos == MENU_ITEM_NOTFOUND)
        return;
    ImplMakeVisible(nPos);
    mrMenu.HighlightItem(mrMenu.GetItemId(nPos));
}

void MenuFloatWindow::Paint(const Rectangle&)
{
    const Size aSize = GetOutputSizePixel();
    SetLineColor(Color(guikit::look::SHADOW));
    SetFillColor();
    DrawRect(Rectangle(Point(), Size(aSize.Width(), aSize.Height())));
    bool bMoreBelow = false;
    for (sal_uInt16 nPos = mnTop; nPos < mrMenu.GetItemCount(); ++nPos)
    {
        if (!mrMenu.IsItemShownAt(nPos))
            continue;
        const Rectangle aRect = GetItemRect(nPos);
        // Rows are drawn whole or not at all. The first one that doesn't fit ends the drawing and
        // asks for the lower arrow.
        if (aRect.IsEmpty() || aRect.Bottom() >= aSize.Height() - 1)
        {
            bMoreBelow = true;
            break;
        }
        if (mrMenu.GetItemType(nPos) == MENUITEM_SEPARATOR)
        {
            const long nY = aRect.Top() + SEPARATOR_HEIGHT / 2;
            SetLineColor(Color(guikit::look::SHADOW));
            DrawLine(Point(aRect.Left() + 4, nY), Point(aRect.Right() - 4, nY));
            continue;
        }
        const sal_uInt16 nId = mrMenu.GetItemId(nPos);
        const bool bEnabled = mrMenu.IsItemEnabled(nId);
        const bool bHighlight = nPos == mnHighlight;
        if (bHighlight)
        {
            // No line colour, so the bar is filled without an outline.
            SetLineColor();
            SetFillColor(Color(bEnabled ? guikit::look::HIGHLIGHT : guikit::look::CHECKED));
            DrawRect(aRect);
        }
        SetTextColor(Color(!bEnabled    ? guikit::look::DISABLED_TEXT
                           : bHighlight ? guikit::look::FIELD
                                        : guikit::look::TEXT));
        const Image aImage = mrMenu.GetItemImage(nId);
        const Rectangle aMark(aRect.Left(), aRect.Top(), aRect.Left() + MARK_WIDTH - 1,
                              aRect.Bottom());
        // The mark and the image share one column, and a checked item shows the mark in place of
        // its image.
        if (mrMenu.IsItemChecked(nId))
            DrawText(aMark, rtl::OUString(CHECK_MARK), TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
        else if (!!aImage)
        {
            const Size aImageSize = aImage.GetSizePixel();
            // Centred in the column: an image of 16 by 16 goes 5 pixels in and 3 down.
            DrawBitmapEx(Point(aMark.Left() + (MARK_WIDTH - aImageSize.Width()) / 2,
                               aMark.Top() + (ITEM_HEIGHT - aImageSize.Height()) / 2),
                         aImage.GetBitmapEx());
        }
        // The mnemonic underlined, so a person sees which letter chooses the item.
        DrawMnemonicText(*this,
                         Rectangle(aRect.Left() + MARK_WIDTH, aRect.Top(),
                                   aRect.Right() - ARROW_WIDTH, aRect.Bottom()),
                         mrMenu.GetItemText(nId),
                         TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER | TEXT_DRAW_MNEMONIC);
        if (mrMenu.GetPopupMenu(nId))
            DrawText(
                Rectangle(aRect.Right() - ARROW_WIDTH, aRect.Top(), aRect.Right(), aRect.Bottom()),
                rtl::OUString(SUBMENU_ARROW), TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
    }
    // The arrows in the sub menu column tell of the items scrolled away.
    SetTextColor(Color(guikit::look::TEXT));
    // Drawn after the rows, so the arrows lie on top of whatever the first and last row show
    // there.
    const long nArrowLeft = aSize.Width() - 1 - ARROW_WIDTH;
    if (mnTop > 0)
        DrawText(Rectangle(nArrowLeft, 1, aSize.Width() - 2, ITEM_HEIGHT),
                 rtl::OUString(MORE_ABOVE), TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
    if (bMoreBelow)
        DrawText(Rectangle(nArrowLeft, aSize.Height() - 1 - ITEM_HEIGHT, aSize.Width() - 2,
                           aSize.Height() - 2),
                 rtl::OUString(MORE_BELOW), TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
}

void MenuFloatWindow::Command(const CommandEvent& rCEvt)
{
    const CommandWheelData* pData =
        rCEvt.GetCommand() == COMMAND_WHEEL ? rCEvt.GetWheelData() : nullptr;
    // Horizontal scrolling, other wheel modes and other commands go to the base class.
    if (!pData || pData->GetMode() != COMMAND_WHEEL_SCROLL || pData->IsHorz())
        return Dialog::Command(rCEvt);
    // A notch down (negative delta) shows the items further down.
    const long nLines = pData->GetScrollLines() == COMMAND_WHEEL_PAGESCROLL
                            ? std::max(1L, (GetOutputSizePixel().Height() - 2) / ITEM_HEIGHT)
                            : std::max(WHEEL_LINES, long(pData->GetScrollLines()));
    // The sum is done in long and held at 0 before the cast, since a negative value would wrap to
    // a large position. From top 5, one notch down at three lines gives 8, and two notches up give
    // -1, which becomes 0. SetTopPos holds the other end.
    SetTopPos(sal_uInt16(std::max(0L, long(mnTop) - pData->GetNotchDelta() * nLines)));
}

// Steps to the next shown item, disabled ones included, and wraps at both ends.
void MenuFloatWindow::ImplMove(int nStep)
{
    const int nCount = mrMenu.GetItemCount();
    if (nCount == 0)
        return;
    // Without a highlight it starts just outside the menu, so a step down lands on the first item
    // and a step up on the last.
    int nPos = mnHighlight == MENU_ITEM_NOTFOUND ? (nStep > 0 ? -1 : nCount) : mnHighlight;
    // Round the menu once at most: separators and hidden items are passed over.
    for (int i = 0; i < nCount; ++i)
    {
        // Adding nCount keeps the remainder from going negative when stepping up from 0.
        nPos = (nPos + nStep + nCount) % nCount;
        if (mrMenu.GetItemType(sal_uInt16(nPos)) != MENUITEM_SEPARATOR &&
            mrMenu.IsItemShownAt(sal_uInt16(nPos)))
        {
            SetHighlight(sal_uInt16(nPos));
            return;
        }
    }
}

void MenuFloatWindow::ImplPage(int nStep)
{
    // A page keeps one item of the old view in the new one and stops at the ends.
    long nLeft = std::max(1L, (GetOutputSizePixel().Height() - 2) / ITEM_HEIGHT - 1);
    const int nCount = mrMenu.GetItemCount();
    int nPos = mnHighlight == MENU_ITEM_NOTFOUND ? (nStep > 0 ? -1 : nCount) : mnHighlight;
    int nFound = -1;
    // Unlike ImplMove this doesn't wrap. Near an end it takes the last shown item it passed, and
    // with none left the highlight stays.
    for (int i = nPos + nStep; i >= 0 && i < nCount && nLeft > 0; i += nStep)
        if (mrMenu.GetItemType(sal_uInt16(i)) != MENUITEM_SEPARATOR &&
            mrMenu.IsItemShownAt(sal_uInt16(i)))
        {
            nFound = i;
            --nLeft;
        }
    if (nFound >= 0)
        SetHighlight(sal_uInt16(nFound));
}

// Ends the menu with the item's id, or opens its sub menu and waits in a nested loop until that
// closes. The id chosen there is passed on through End, level by level, until the outermost menu
// returns it and ChooseItem finds its owner.
void MenuFloatWindow::ImplActivate(sal_uInt16 nPos, bool bByKey)
{
    if (nPos == MENU_ITEM_NOTFOUND || !choosable(mrMenu, nPos))
        return;
    const sal_uInt16 nId = mrMenu.GetItemId(nPos);
    PopupMenu* pSub = mrMenu.GetPopupMenu(nId);
    if (!pSub)
    {
        End(nId);
        return;
    }
    SetHighlight(nPos);
    // Before the sub menu is measured, so that its handler can still change the items.
    pSub->Activate();
    const Rectangle aRect = GetItemRect(nPos);
    sal_uInt16 nEndKey = 0;
    const sal_uInt16 nChoice = guikit::ImplRunMenuFloat(
        this, *pSub, Point(aRect.Right() - 2, aRect.Top() - 1), false, bByKey, nEndKey);
    // The nested loop handles any event, including one that destroys this window; no member may be
    // touched before this check.
    if (!Window::IsAlive(this))
        return;
    // Left and Escape come back to this menu; a choice or a press elsewhere closes it too.
    if (nChoice || (nEndKey != KEY_LEFT && nEndKey != KEY_ESCAPE))
        End(nChoice);
}

void MenuFloatWindow::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    switch (rCode.GetCode())
    {
    case KEY_UP:
        ImplMove(-1);
        return;
    case KEY_DOWN:
        ImplMove(1);
        return;
    case KEY_HOME:
        // Clearing the highlight makes ImplMove start from outside the menu and so reach the first
        // item; End does the same for the last one.
        mnHighlight = MENU_ITEM_NOTFOUND;
        ImplMove(1);
        return;
    case KEY_PAGEDOWN:
        ImplPage(1);
        return;
    case KEY_PAGEUP:
        ImplPage(-1);
        return;
    case KEY_END:
        mnHighlight = MENU_ITEM_NOTFOUND;
        ImplMove(-1);
        return;
    case KEY_RETURN:
    case KEY_SPACE:
        ImplActivate(mnHighlight, true);
        return;
    case KEY_ESCAPE:
        End(0, KEY_ESCAPE);
        return;
    case KEY_LEFT:
        // The parent menu takes this key as "come back to me", and the menu bar as "open the title
        // to the left".
        End(0, KEY_LEFT);
        return;
    case KEY_RIGHT:
        // Right opens a sub menu if there is one. Otherwise it goes on to the next title, but only
        // in a menu opened straight from the bar; sub menus are run with bFromBar false and stay
        // open.
        if (mnHighlight != MENU_ITEM_NOTFOUND && mrMenu.GetPopupMenu(mrMenu.GetItemId(mnHighlight)))
            ImplActivate(mnHighlight, true);
        else if (mbFromBar)
            End(0, KEY_RIGHT);
        return;
    default:
        break;
    }
    // A letter (with Alt or alone) chooses the item whose mnemonic it is.
    sal_Unicode c = rKEvt.GetCharCode();
    // The key code is preferred to the character for letters, as Alt with a letter may bring no
    // character. Other mnemonics, such as digits, come from the character.
    if (rCode.GetCode() >= KEY_A && rCode.GetCode() < KEY_A + 26)
        c = sal_Unicode('A' + (rCode.GetCode() - KEY_A));
    if (c >= 'a' && c <= 'z')
        c = sal_Unicode(c - 'a' + 'A');
    if (!c || rCode.IsMod1())
        return;
    // The first item with the letter takes the key, even if it is disabled and ImplActivate then
    // does nothing.
    for (sal_uInt16 nPos = 0; nPos < mrMenu.GetItemCount(); ++nPos)
        if (mrMenu.GetItemType(nPos) != MENUITEM_SEPARATOR && mrMenu.IsItemShownAt(nPos) &&
            GetMnemonicChar(mrMenu.GetItemText(mrMenu.GetItemId(nPos))) == c)
        {
            ImplActivate(nPos, true);
            return;
        }
}

void MenuFloatWindow::MouseMove(const MouseEvent& rMEvt)
{
    // The highlight stays when the pointer leaves, so the arrow keys go on from there.
    if (rMEvt.IsLeaveWindow())
        return;
    const sal_uInt16 nPos = ImplItemAt(rMEvt.GetPosPixel());
    if (nPos != MENU_ITEM_NOTFOUND && mrMenu.GetItemType(nPos) != MENUITEM_SEPARATOR &&
        mrMenu.IsItemShownAt(nPos))
        SetHighlight(nPos);
}

// Items are chosen on the press, not on the release. A press between items gives
// MENU_ITEM_NOTFOUND, which ImplActivate ignores.
void MenuFloatWindow::MouseButtonDown(const MouseEvent& rMEvt)
{
    ImplActivate(ImplItemAt(rMEvt.GetPosPixel()), false);
}

// ---- running a menu on the display ------------------------------------------------------------

namespace guikit
{
// Shows the menu and returns when it has ended, with the chosen id or 0. rEndKey tells why it
// closed without a choice. Sub menus come through here again from ImplActivate, so calls nest and
// openFloats grows by one for each level.
sal_uInt16 ImplRunMenuFloat(Window* pParent, PopupMenu& rMenu, const Point& rPos, bool bFromBar,
                            bool bByKey, sal_uInt16& rEndKey)
{
    rEndKey = 0;
    DisplayBackend* pBackend = ImplGetDisplayBackend();
    if (!pBackend || !pParent)
        return 0;
    auto* pFloat = new MenuFloatWindow(pParent, rMenu, bFromBar);
    const Size aSize = pFloat->CalcSize(screenHeight());
    pFloat->SetPosSizePixel(fitToScreen(*pParent, rPos, aSize), aSize);
    Window* pOldFocus = Window::GetFocusWindow();
    // Has to be read before the push, after which the list is never empty. One listener serves all
    // levels: the outermost menu adds it, and it goes when the list is empty again.
    const bool bFirst = openFloats().empty();
    openFloats().push_back(pFloat);
    const Link aPressLink(nullptr, &pressElsewhere);
    if (bFirst)
        Application::AddEventListener(aPressLink);
    pFloat->Show();
    pFloat->GrabFocus();
    // A menu opened by key starts with its first shown item highlighted, by the same path as a
    // real Down key.
    if (bByKey)
        pFloat->KeyInput(KeyEvent(0, KeyCode(KEY_DOWN)));
    // The display's nested loop turns here until the menu ends; a window that dies meanwhile
    // (its document closed) takes the menu with it, and the office's end (Quit) ends it too,
    // as it ends a dialog's loop.
    Application::ImplExecuteOnDisplayWhile(
        [pFloat] { return Window::IsAlive(pFloat) && !pFloat->IsEnded(); });
    sal_uInt16 nChoice = 0;
    auto& rFloats = openFloats();
    // Needed even if the window has died, or the list would keep a dangling pointer. The pointer
    // is only compared here, not followed.
    rFloats.erase(std::remove(rFloats.begin(), rFloats.end(), pFloat), rFloats.end());
    if (rFloats.empty())
        Application::RemoveEventListener(aPressLink);
    if (Window::IsAlive(pFloat))
    {
        // Both results must be read before the delete. If the window died, they stay 0.
        nChoice = pFloat->GetChoice();
        rEndKey = pFloat->GetEndKey();
        delete pFloat;
    }
    // The window that had the focus may have been destroyed or blocked while the loop ran.
    if (Window::IsAlive(pOldFocus) && pOldFocus->IsInputReachable())
        pOldFocus->GrabFocus();
    return nChoice;
}

void ImplEndMenuFloats()
{
    for (MenuFloatWindow* pFloat : openFloats())
        pFloat->End(0);
}
} // namespace guikit

// ---- MenuBarWindow ------------------------------------------------------------------------------

MenuBarWindow::MenuBarWindow(Window* pParent, MenuBar& rMenuBar)
    : Window(pParent), mrMenuBar(rMenuBar)
{
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
    // Lets MenuBar::HandleMnemonic reach this window to open titles by key.
    mrMenuBar.SetDisplayWindow(this);
}

MenuBarWindow::~MenuBarWindow()
{
    // Another window may have registered itself since; its entry must stay.
    if (mrMenuBar.GetDisplayWindow() == this)
        mrMenuBar.SetDisplayWindow(nullptr);
}

// Titles run from left to right from x = 4. A text 30 wide gives a title of 46, from 4 to 49, and
// the next starts at 50. Paint and MouseButtonDown both use this, so what is drawn is what can be
// pressed.
Rectangle MenuBarWindow::GetTitleRect(sal_uInt16 nPos) const
{
    long nX = 4;
    for (sal_uInt16 i = 0; i < mrMenuBar.GetItemCount(); ++i)
    {
        if (mrMenuBar.GetItemType(i) == MENUITEM_SEPARATOR)
            continue;
        const long nWidth =
            GetTextWidth(GetNonMnemonicString(mrMenuBar.GetItemText(mrMenuBar.GetItemId(i)))) +
            2 * TITLE_PADDING;
        if (i == nPos)
            return Rectangle(nX, 0, nX + nWidth - 1, HEIGHT - 2);
        nX += nWidth;
    }
    return Rectangle();
}

void MenuBarWindow::Paint(const Rectangle&)
{
    const Size aSize = GetOutputSizePixel();
    SetLineColor(Color(guikit::look::SHADOW));
    DrawLine(Point(0, aSize.Height() - 1), Point(aSize.Width(), aSize.Height() - 1));
    for (sal_uInt16 nPos = 0; nPos < mrMenuBar.GetItemCount(); ++nPos)
    {
        if (mrMenuBar.GetItemType(nPos) == MENUITEM_SEPARATOR)
            continue;
        const Rectangle aRect = GetTitleRect(nPos);
        const bool bOpen = nPos == mnOpen;
        if (bOpen)
        {
            SetLineColor();
            SetFillColor(Color(guikit::look::HIGHLIGHT));
            DrawRect(aRect);
        }
        const bool bEnabled = mrMenuBar.IsItemEnabled(mrMenuBar.GetItemId(nPos));
        SetTextColor(Color(!bEnabled ? guikit::look::DISABLED_TEXT
                           : bOpen   ? guikit::look::FIELD
                                     : guikit::look::TEXT));
        // Alt and the underlined letter open the title's menu.
        DrawMnemonicText(*this, aRect, mrMenuBar.GetItemText(mrMenuBar.GetItemId(nPos)),
                         TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER | TEXT_DRAW_MNEMONIC);
    }
}

void MenuBarWindow::MouseButtonDown(const MouseEvent& rMEvt)
{
    sal_uInt16 nPos = MENU_ITEM_NOTFOUND;
    for (sal_uInt16 i = 0; i < mrMenuBar.GetItemCount(); ++i)
        if (GetTitleRect(i).IsInside(rMEvt.GetPosPixel()))
            nPos = i;
    if (mnOpen != MENU_ITEM_NOTFOUND)
    {
        // A menu is open (the press has closed it): another title opens next.
        mnSwitchTo = nPos == mnOpen ? MENU_ITEM_NOTFOUND : nPos;
        return;
    }
    if (nPos != MENU_ITEM_NOTFOUND && rMEvt.IsLeft())
        OpenMenu(nPos, false);
}

// Opens a title's menu and stays in the loop while the person moves from title to title by key or
// mouse. Returns the chosen id, or 0 when a menu closes without a choice and without a move, or
// when a title is disabled or has no menu.
sal_uInt16 MenuBarWindow::OpenMenu(sal_uInt16 nPos, bool bByKey)
{
    const sal_uInt16 nCount = mrMenuBar.GetItemCount();
    while (nPos < nCount)
    {
        const sal_uInt16 nId = mrMenuBar.GetItemId(nPos);
        PopupMenu* pMenu = mrMenuBar.GetPopupMenu(nId);
        if (!pMenu || !mrMenuBar.IsItemEnabled(nId))
            return 0;
        mnOpen = nPos;
        // Cleared before the menu runs, so that what is read afterwards comes from a press during
        // this opening.
        mnSwitchTo = MENU_ITEM_NOTFOUND;
        Invalidate();
        const Rectangle aTitle = GetTitleRect(nPos);
        pMenu->SetFromMenuBar(true, bByKey);
        const sal_uInt16 nChoice = pMenu->Execute(this, Point(aTitle.Left(), aTitle.Bottom() + 2));
        const sal_uInt16 nEndKey = PopupMenu::GetLastEndKey();
        // A chosen command may have closed the window this bar belongs to; its members are gone
        // then.
        if (!Window::IsAlive(this))
            return nChoice;
        mnOpen = MENU_ITEM_NOTFOUND;
        Invalidate();
        if (nChoice)
            return nChoice;
        if (mnSwitchTo != MENU_ITEM_NOTFOUND)
        {
            nPos = mnSwitchTo;
            // A menu reached by mouse opens without a highlighted item. Moves by arrow key keep
            // the setting they started with.
            bByKey = false;
        }
        else if (nEndKey == KEY_LEFT)
            nPos = sal_uInt16((nPos + nCount - 1) % nCount);
        else if (nEndKey == KEY_RIGHT)
            nPos = sal_uInt16((nPos + 1) % nCount);
        else
            return 0;
    }
    return 0;
}

// Handles F10 and Alt with a letter. True means that the key is used up, even if the title found
// is disabled and opens nothing. Without a visible bar window the key is left to the accelerators.
bool MenuBar::HandleMnemonic(const KeyCode& rKeyCode)
{
    if (!mpDisplayWindow || !mpDisplayWindow->IsReallyVisible() || GetItemCount() == 0)
        return false;
    if (rKeyCode.GetFullCode() == KEY_F10)
    {
        mpDisplayWindow->OpenMenu(0, true);
        return true;
    }
    const sal_uInt16 nCode = rKeyCode.GetCode();
    // Alt has to be the sole modifier, so combinations with Shift or Ctrl stay free for
    // accelerators.
    if (rKeyCode.GetModifier() != KEY_MOD2 || nCode < KEY_A || nCode >= KEY_A + 26)
        return false;
    // Letter key codes follow one another, so Alt+F is KEY_A + 5 and gives 'F', which matches
    // "~File".
    const sal_Unicode c = sal_Unicode('A' + (nCode - KEY_A));
    for (sal_uInt16 nPos = 0; nPos < GetItemCount(); ++nPos)
        if (GetItemType(nPos) != MENUITEM_SEPARATOR &&
            GetMnemonicChar(GetItemText(GetItemId(nPos))) == c)
        {
            mpDisplayWindow->OpenMenu(nPos, true);
            return true;
        }
    return false;
}
