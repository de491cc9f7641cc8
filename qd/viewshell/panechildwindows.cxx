// The side panes' child windows: their docking windows with title bar, close button, borders
// and content window, and their registration with the view frame.

#include <viewshell/panechildwindows.hxx>

#include <modulebase/qdresid.hxx>
#include <slots/slottable.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/font.hxx>
#include <guikit/toolbox.hxx>
#include <itemstore/items.hxx>

#include <algorithm>

namespace qd
{
namespace
{
// The close button's label (the toolkit's tool box shows texts) and its help.
constexpr sal_Unicode CLOSE_LABEL[] = u"\u00D7";
// The room a title bar keeps around its text, in pixels.
constexpr long TITLE_PADDING = 4;
// The fill of the title bar and the borders, and the edge inside them.
constexpr ColorData TITLE_FILL = RGB_COLORDATA(0xC6, 0xDB, 0xFF);
// The line colour of the edge that Paint draws one pixel outside the content window.
constexpr ColorData INNER_EDGE = guikit::look::SHADOW;
// The text of a title: left, centred in its height, broken into lines where it must.
constexpr sal_uInt16 TITLE_TEXT_STYLE = 0x3110;
} // namespace

// The content window is created in the initializer list because InitializeTitleToolBox ends with a
// call of Layout, which moves that window without testing for null. Both children must exist
// before the first Resize or Paint can arrange them properly.
PaneDockingWindow::PaneDockingWindow(::Window* pParent, QfxBindings* pBindings,
                                     sal_uInt16 nChildWindowId, const rtl::OUString& rTitle)
    : DockingWindow(pParent), mpBindings(pBindings), maTitle(rTitle),
      mnChildWindowId(nChildWindowId), mpContentWindow(new ::Window(this, 0))
{
    // No background of its own: Paint fills the title bar and the borders, and the content window
    // covers the rest.
    SetBackground();
    InitializeTitleToolBox();
    mpContentWindow->Show();
}

// A pane without a command: with id 0 and no bindings, a click on the close button ends in
// OnTitleToolBoxSelect with 0 and sends nothing.
PaneDockingWindow::PaneDockingWindow(::Window* pParent)
    : PaneDockingWindow(pParent, nullptr, 0, rtl::OUString())
{
}

PaneDockingWindow::~PaneDockingWindow() = default;

// On a repeated call the tool box object stays and only its items go, so its handler, style and
// background are set once. Menus added with AddMenu are removed too and have to be added again.
void PaneDockingWindow::InitializeTitleToolBox()
{
    if (mpTitleToolBox)
        mpTitleToolBox->Clear();
    else
    {
        // A child of this window, which deletes it when it goes first.
        mpTitleToolBox = std::shared_ptr<ToolBox>(new ToolBox(this, 0),
                                                  [](ToolBox* p)
                                                  {
                                                      // GetTitleToolBox gives out shared copies, so the
                                                      // last owner may let go after this window has
                                                      // already deleted its children. The test prevents a
                                                      // second delete then.
                                                      if (::Window::IsAlive(p))
                                                          delete p;
                                                  });
        mpTitleToolBox->SetSelectHdl(Link(this, &PaneDockingWindow::LinkStubOnTitleToolBoxSelect));
        mpTitleToolBox->SetOutStyle(4);
        mpTitleToolBox->SetControlBackground(Color(TITLE_FILL));
        mpTitleToolBox->Show();
    }
    // The close button goes in first and takes id 1; the ids and positions in AddMenu count on its
    // being there.
    mpTitleToolBox->InsertItem(CLOSE_ITEM, rtl::OUString(CLOSE_LABEL));
    mpTitleToolBox->ShowItem(CLOSE_ITEM);
    Layout();
}

// Ids follow the item count: with the close button alone the count is 1, so the first menu gets id
// 2 at position 0; the next gets id 3 at position 1. The close button thus stays last.
// maMenuCallback holds a single link, so the latest callback answers a click on any of the menu
// items.
sal_uInt16 PaneDockingWindow::AddMenu(const rtl::OUString& rText, const std::string& rHelpId,
                                      const Link& rCallback)
{
    const sal_uInt16 nCount = mpTitleToolBox->GetItemCount();
    const auto nId = sal_uInt16(nCount + 1);
    mpTitleToolBox->InsertItem(nId, rText, TIB_DROPDOWN,
                               nCount > 0 ? sal_uInt16(nCount - 1) : TOOLBOX_APPEND);
    mpTitleToolBox->SetHelpId(nId, rHelpId);
    mpTitleToolBox->SetDropdownClickHdl(rCallback);
    // Kept besides the tool box's own drop-down handler, because a click on the item's text
    // arrives in OnTitleToolBoxSelect instead.
    maMenuCallback = rCallback;
    Layout();
    Invalidate();
    return nId;
}

// Returns the menu callback's result for a menu item, 1 when the close command was sent and 0 when
// there was nothing to do. The callback gets the tool box as its argument, so it can ask for the
// current item.
IMPL_LINK_NOARG(PaneDockingWindow, OnTitleToolBoxSelect)
{
    // the whole menu item opens its menu, not its arrow alone
    if (mpTitleToolBox->GetCurItemId() != CLOSE_ITEM && maMenuCallback.IsSet())
        return maMenuCallback.Call(mpTitleToolBox.get());
    // A menu item without a callback ends here as well, so that only the close button gets as far
    // as the dispatcher.
    if (mpTitleToolBox->GetCurItemId() != CLOSE_ITEM || !mnChildWindowId || !mpBindings ||
        !mpBindings->GetDispatcher())
        return 0;
    // The pane's command closes it, so that the drawing framework lets its resources go too.
    const QfxBoolItem aOff(mnChildWindowId, false);
    // Sent asynchronously, so that the pane is not closed while its tool box is still inside this
    // select call. The item says false outright, so the command switches the pane off rather than
    // toggling it.
    mpBindings->GetDispatcher()->Execute(mnChildWindowId,
                                         QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD, {&aOff});
    return 1;
}

// The larger of the padded text and the tool box: a text of 13 pixels needs 13 + 2 * 4 = 21, but a
// tool box 24 high makes the bar 24. Layout and Paint both ask here, which keeps the painted bar
// and the content window's top together.
long PaneDockingWindow::GetTitleHeight() const
{
    long nHeight = GetTextHeight() + 2 * TITLE_PADDING;
    if (mpTitleToolBox)
        nHeight = std::max(nHeight, mpTitleToolBox->CalcWindowSizePixel().Height());
    return nHeight;
}

// Arranges the tool box and the content window from the current size. It has to run after every
// change of size, items or floating mode; it does not repaint, so AddMenu invalidates the window
// itself.
void PaneDockingWindow::Layout()
{
    const Size aSize = GetOutputSizePixel();
    const long nTitleHeight = GetTitleHeight();
    if (mpTitleToolBox)
    {
        // Floating, the window's own frame closes it.
        mpTitleToolBox->ShowItem(CLOSE_ITEM, !IsFloatingMode());
        // Measured after the close button was shown or hidden, so that the box has the width of
        // what it really shows.
        const Size aBox = mpTitleToolBox->CalcWindowSizePixel();
        const long nY = (nTitleHeight - aBox.Height()) / 2;
        // With menus the box spans the bar from x = 2, which leaves the painted title no width.
        // With the close button alone it keeps its own width at the right edge: a box of 20 in a
        // pane of 200 starts at x = 180.
        if (mpTitleToolBox->GetItemCount() > 1)
            mpTitleToolBox->SetPosSizePixel(Point(2, nY), Size(aSize.Width() - 2, aBox.Height()));
        else
            mpTitleToolBox->SetPosSizePixel(Point(aSize.Width() - aBox.Width(), nY), aBox);
    }
    // For a pane of 200 x 300 with a title of 21 the content starts at (3, 22) and measures 194 x
    // 275. A pane smaller than its borders gives a size of 0, not a negative one.
    mpContentWindow->SetPosSizePixel(
        Point(BORDER_LEFT, nTitleHeight + BORDER_TOP),
        Size(std::max(0L, aSize.Width() - BORDER_LEFT - BORDER_RIGHT),
             std::max(0L, aSize.Height() - nTitleHeight - BORDER_TOP - BORDER_BOTTOM)));
}

void PaneDockingWindow::Resize()
{
    DockingWindow::Resize();
    Layout();
}

// Called before the mode changes, so IsFloatingMode still tells the old state and the position is
// recorded only on the way to floating.
bool PaneDockingWindow::PrepareToggleFloatingMode()
{
    // a pane that goes floating stays where it stood, as a window of its own
    if (!IsFloatingMode())
        SetFloatingPos(GetPosPixel());
    return DockingWindow::PrepareToggleFloatingMode();
}

void PaneDockingWindow::ToggleFloatingMode()
{
    // The base class switches the mode first; from here on IsFloatingMode tells the new state.
    DockingWindow::ToggleFloatingMode();
    // Floating, the pane is a window of its own on the screen, where it stood in its frame;
    // docked, it goes back into the frame it came from.
    const bool bShown = IsVisible();
    // The parent test keeps a pane that has already been detached from overwriting mpDockParent
    // with null.
    if (IsFloatingMode() && GetParent())
    {
        // The parent is remembered and the position converted to screen coordinates before
        // SetParent(nullptr), after which neither could be found out.
        mpDockParent = GetParent();
        const Point aScreen = mpDockParent->OutputToScreenPixel(GetPosPixel());
        const Size aSize = GetSizePixel();
        Hide();
        SetParent(nullptr);
        SetText(maTitle);
        SetPosSizePixel(aScreen, aSize);
    }
    else if (!IsFloatingMode() && !GetParent() && ::Window::IsAlive(mpDockParent))
    {
        // Reached only while the former frame window still exists; otherwise the pane remains
        // without a parent.
        Hide();
        SetParent(mpDockParent);
    }
    // The pane was hidden while its parent changed, so it is shown again only if it was visible
    // before.
    if (bShown)
        Show();
    // The close button depends on the mode, so the layout is needed even if the size did not
    // change.
    Layout();
    // the frame gives the pane's room to the view, or takes it back
    if (QfxDispatcher* pDispatcher = mpBindings ? mpBindings->GetDispatcher() : nullptr)
        if (QfxViewFrame* pFrame = pDispatcher->GetFrame())
            pFrame->ArrangeChildWindows();
}

// Fills the bar and the three borders as overlapping strips in one colour, then draws the edge and
// the title over them. The rectangle to repaint goes to the base class only; the strips, edge and
// title are drawn whole each time.
void PaneDockingWindow::Paint(const Rectangle& rRect)
{
    DockingWindow::Paint(rRect);
    const Size aSize = GetOutputSizePixel();
    const long nTitleHeight = GetTitleHeight();
    const long nBottom = aSize.Height() - BORDER_BOTTOM;
    const long nRight = aSize.Width() - BORDER_RIGHT;
    SetLineColor();
    SetFillColor(Color(TITLE_FILL));
    DrawRect(Rectangle(Point(0, 0), Size(aSize.Width(), nTitleHeight + BORDER_TOP)));
    DrawRect(Rectangle(Point(0, 0), Size(BORDER_LEFT, aSize.Height())));
    DrawRect(Rectangle(Point(nRight, 0), Size(BORDER_RIGHT, aSize.Height())));
    DrawRect(Rectangle(Point(0, nBottom), Size(aSize.Width(), BORDER_BOTTOM)));
    SetLineColor(Color(INNER_EDGE));
    // With a title of 21 the edge runs at y = 21 and x = 2, just before the content at (3, 22). At
    // the far sides nRight and nBottom are the first pixels behind the content.
    const long nTop = nTitleHeight + BORDER_TOP - 1;
    DrawLine(Point(BORDER_LEFT - 1, nTop), Point(nRight, nTop));
    DrawLine(Point(BORDER_LEFT - 1, nTop), Point(BORDER_LEFT - 1, nBottom));
    DrawLine(Point(BORDER_LEFT - 1, nBottom), Point(nRight, nBottom));
    DrawLine(Point(nRight, nTop), Point(nRight, nBottom));
    Font aFont = GetFont();
    aFont.SetWeight(WEIGHT_BOLD);
    SetFont(aFont);
    SetTextColor(Color(guikit::look::TEXT));
    // The title ends where the tool box begins; if that is left of x = 3, the width is held at 0.
    const long nTextRight =
        mpTitleToolBox ? mpTitleToolBox->GetPosPixel().X() : aSize.Width() - TITLE_PADDING;
    DrawText(Rectangle(Point(3, 0), Size(std::max(0L, nTextRight - 3), nTitleHeight)), maTitle,
             TITLE_TEXT_STYLE);
}

// The id decides title and side, and is also handed to the docking window as the command its close
// button sends.
PaneChildWindow::PaneChildWindow(::Window* pParentWindow, sal_uInt16 nId, QfxBindings* pBindings)
    : QfxChildWindow(pParentWindow, nId)
{
    sal_uInt16 nTitle = STR_RIGHT_PANE_TITLE;
    if (nId == LeftPaneBrevantChildWindow::ID)
        nTitle = STR_LEFT_PANE_BREVANT_TITLE;
    else if (nId == LeftPaneDrawChildWindow::ID)
        nTitle = STR_LEFT_PANE_DRAW_TITLE;
    auto* pWindow =
        new PaneDockingWindow(pParentWindow, pBindings, nId, QdResId(nTitle).toString());
    SetWindow(pWindow);
    SetAlignment(nId == RightPaneChildWindow::ID ? QFX_ALIGN_RIGHT : QFX_ALIGN_LEFT);
    // Closing only hides the docking window, so the content window inside it outlives the closing.
    SetHideNotDelete(true);
}

PaneChildWindow::~PaneChildWindow() = default;

namespace
{
// One factory function serves the three panes, since the constructor tells them apart by id. The
// window info is not used.
QfxChildWindow* CreatePaneChildWindow(::Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                                      QfxChildWinInfo*)
{
    return new PaneChildWindow(pParent, nId, pBindings);
}

void Register(sal_uInt16 nId, bool bVisible, QfxModule* pModule, sal_uInt16 nFlags)
{
    QfxChildWinFactory aFactory{CreatePaneChildWindow, nId, 0xFFFF, 0, QfxChildWinInfo()};
    // Added to the flags the factory already has instead of replacing them.
    aFactory.nFlags |= nFlags;
    QfxChildWindow::RegisterChildWindow(bVisible, pModule, aFactory);
}
} // namespace

void LeftPaneBrevantChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule,
                                                     sal_uInt16 nFlags)
{
    Register(ID, bVisible, pModule, nFlags);
}

void LeftPaneDrawChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule,
                                                  sal_uInt16 nFlags)
{
    Register(ID, bVisible, pModule, nFlags);
}

void RightPaneChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags)
{
    Register(ID, bVisible, pModule, nFlags);
}

TYPEINIT1(LeftBrevantPaneShell, QfxShell);
TYPEINIT1(LeftDrawPaneShell, QfxShell);
TYPEINIT1(RightPaneShell, QfxShell);

// Null until the first GetStaticInterface call of each class.
QfxInterface* LeftBrevantPaneShell::pInterface = nullptr;
QfxInterface* LeftDrawPaneShell::pInterface = nullptr;
QfxInterface* RightPaneShell::pInterface = nullptr;

// The lambda works on the static pInterface, so GetClassInterface must have filled that pointer
// before it runs it. The id links this shell's interface to the child window registered above.
QfxInterface* LeftBrevantPaneShell::GetStaticInterface()
{
    return slots::GetClassInterface(
        pInterface, "LeftBrevantPaneShell",
        [] { pInterface->RegisterChildWindow(LeftPaneBrevantChildWindow::ID); });
}

QfxInterface* LeftDrawPaneShell::GetStaticInterface()
{
    return slots::GetClassInterface(
        pInterface, "LeftDrawPaneShell",
        [] { pInterface->RegisterChildWindow(LeftPaneDrawChildWindow::ID); });
}

QfxInterface* RightPaneShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "RightPaneShell",
                                    []
                                    { pInterface->RegisterChildWindow(RightPaneChildWindow::ID); });
}
} // namespace qd
