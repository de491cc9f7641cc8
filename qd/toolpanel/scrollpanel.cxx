// The scroll panel: the required size of its stack, the scroll bars it needs for it, the
// placement of the controls below each other, and scrolling titles and items into view.

#include <toolpanel/scrollpanel.hxx>

#include <toolpanel/controlcontainer.hxx>
#include <toolpanel/focuslinktable.hxx>

#include <guikit/event.hxx>
#include <guikit/valueset.hxx>
#include <guikit/wall.hxx>

#include <algorithm>

namespace qd::toolpanel
{
namespace
{
::Window* scrollPanelWindowOf(TreeNode* pNode)
{
    return pNode ? pNode->GetWindow() : nullptr;
}
// A value set's item is scrolled into view with this much room above and below it.
constexpr long ITEM_MARGIN = 4;
} // namespace

// The scroll window and both scroll bars are children of the panel itself, while AddControl moves
// the stacked controls into the scroll window. The bars therefore stay in place when
// LayoutChildren shifts the stack.
ScrollPanel::ScrollPanel(TreeNode* pParent)
    : Control(scrollPanelWindowOf(pParent), 0), TreeNode(pParent), maScrollWindow(this, 0),
      maVerticalScrollBar(this, WB_VERT), maHorizontalScrollBar(this, WB_HORZ)
{
    SetAccessibleName(rtl::OUString(u"Sub Task Panel"));
    GetControlContainer().SetMultiExpansion(true);
    SetBorderStyle(1);
    SetBackground(Wallpaper(Color(guikit::look::FIELD)));
    maScrollWindow.SetBackground(Wallpaper(Color(guikit::look::FIELD)));
    maScrollWindow.Show();
    for (ScrollBar* pBar : {&maVerticalScrollBar, &maHorizontalScrollBar})
    {
        pBar->SetScrollHdl(LINK(this, ScrollPanel, ScrollBarHandler));
        pBar->SetDragEnabled(true);
    }
}

// The listeners go first, so that deleting the controls below sends no events into a panel being
// torn down. The controls are deleted here, in the body, because their windows sit in
// maScrollWindow, a member that is destroyed once the body is done.
ScrollPanel::~ScrollPanel()
{
    for (::Window* pWindow : maListenedWindows)
        if (Window::IsAlive(pWindow))
            pWindow->RemoveEventListener(LINK(this, ScrollPanel, WindowEventListener));
    maListenedWindows.clear();
    GetControlContainer().DeleteChildren();
}

// Hooks the control's windows to WindowEventListener, links it for keyboard travel, moves its
// window into the scroll window and hands it to the container. A null control adds nothing and
// returns the current count, which is not the index of a control.
sal_uInt32 ScrollPanel::AddControl(std::unique_ptr<TreeNode> pControl)
{
    ControlContainer& rContainer = GetControlContainer();
    if (!pControl)
        return rContainer.GetControlCount();
    ::Window* pWindow = pControl->GetWindow();
    auto listen = [this](::Window* pListened)
    {
        if (!pListened)
            return;
        pListened->AddEventListener(LINK(this, ScrollPanel, WindowEventListener));
        maListenedWindows.push_back(pListened);
    };
    // A titled control needs two listeners: focus events are handled for the titled window,
    // selection events for a value set, which is the control inside it.
    listen(pWindow);
    if (auto* pTitled = dynamic_cast<TitledControl*>(pControl.get()))
        if (TreeNode* pInner = pTitled->GetControl(true))
            listen(pInner->GetWindow());

    FocusLinkTable& rLinks = FocusLinkTable::Instance();
    // The first and last control are linked as a ring, up from the first and down from the last.
    // The links between the first and the former last are dropped before the new control takes
    // that place: with A and B present, adding C drops A-B and links A up to C and C down to A.
    // This must run before the container gets the control, while GetLastIndex still means the
    // former last.
    if (rContainer.GetControlCount() > 0)
    {
        ::Window* pFirst =
            scrollPanelWindowOf(rContainer.GetControl(rContainer.GetFirstIndex(true)));
        ::Window* pLast = scrollPanelWindowOf(rContainer.GetControl(rContainer.GetLastIndex(true)));
        if (pFirst && pLast)
        {
            rLinks.DropLinks(pFirst, pLast);
            rLinks.DropLinks(pLast, pFirst);
        }
        rLinks.AddLink(pFirst, pWindow, KeyCode(KEY_UP));
        rLinks.AddLink(pWindow, pFirst, KeyCode(KEY_DOWN));
    }
    else
        rLinks.AddDownLink(GetParent(), pWindow);
    rLinks.AddUpLink(pWindow, GetParent());

    // LayoutChildren gives positions relative to the scroll window, so the control's window has to
    // be its child.
    if (pWindow)
        pWindow->SetParent(&maScrollWindow);
    const sal_uInt32 nIndex = rContainer.AddControl(std::move(pControl));
    rContainer.SetExpansionState(rContainer.GetLastIndex(true), EXPAND_ON);
    return nIndex;
}

// The title's click handler flips the state through the container. The raw pointer is taken before
// the move, since ownership passes to the other AddControl overload, and stays valid as long as
// the container keeps the control.
TitledControl* ScrollPanel::AddControl(std::unique_ptr<TreeNode> pControl,
                                       const rtl::OUString& rsTitle, const std::string& rsHelpId)
{
    auto pTitled = std::make_unique<TitledControl>(
        this, std::move(pControl), rsTitle,
        [this](TitledControl& rTitled)
        { GetControlContainer().SetExpansionState(&rTitled, EXPAND_FLIP); },
        TitleBar::TBT_SUB_CONTROL_HEADLINE);
    TitledControl* pResult = pTitled.get();
    if (TitleBar* pTitleBar = pResult->GetTitleBar())
        pTitleBar->SetHelpId(rsHelpId);
    AddControl(std::move(pTitled));
    return pResult;
}

void ScrollPanel::ExpandControl(TreeNode* pControl, bool bExpansionState)
{
    if (!pControl)
        return;
    pControl->Expand(bExpansionState);
    Rearrange();
    Invalidate();
}

// Adds up preferred heights, gaps and borders at the panel's width, or the minimum width if that
// is larger. A panel 200 wide measures its controls at 196; heights of 50, 60 and 70 give 180 + 2
// * 3 + 2 * 2 = 190. An empty stack is 4 high. Room for a scroll bar is not taken off here.
Size ScrollPanel::GetRequiredSize()
{
    ControlContainer& rContainer = GetControlContainer();
    sal_Int32 nWidth = std::max<sal_Int32>(GetSizePixel().Width(), GetMinimumWidth());
    nWidth -= 2 * HORIZONTAL_BORDER;
    const sal_uInt32 nCount = rContainer.GetControlCount();
    sal_Int32 nHeight =
        (nCount > 0 ? sal_Int32(nCount - 1) * VERTICAL_GAP : 0) + 2 * VERTICAL_BORDER;
    for (sal_uInt32 i = 0; i < nCount; ++i)
        nHeight += rContainer.GetControl(i)->GetPreferredHeight(nWidth);
    return Size(nWidth, nHeight);
}

Size ScrollPanel::GetPreferredSize()
{
    return GetRequiredSize();
}

sal_Int32 ScrollPanel::GetPreferredWidth(sal_Int32)
{
    return GetRequiredSize().Width();
}

sal_Int32 ScrollPanel::GetPreferredHeight(sal_Int32)
{
    return GetRequiredSize().Height();
}

// Marks the work and leaves it to the next Paint, so a burst of child events costs one layout.
void ScrollPanel::RequestResize()
{
    mbIsRearrangePending = true;
    mbIsLayoutPending = true;
    Invalidate();
}

void ScrollPanel::Resize()
{
    Control::Resize();
    mbIsRearrangePending = true;
    mbIsLayoutPending = true;
}

// The order matters: the scroll bars decide the available size, that gives the children's width,
// and the width gives their heights. If no size is required, the pending flag stays set and the
// next Paint tries again.
void ScrollPanel::Rearrange()
{
    const Size aRequiredSize = GetRequiredSize();
    if (aRequiredSize.Width() <= 0 || aRequiredSize.Height() <= 0)
        return;
    const Size aAvailableSize = SetupScrollBars(aRequiredSize);
    maScrollWindow.SetPosSizePixel(Point(0, 0), aAvailableSize);
    mnChildrenWidth = maHorizontalScrollBar.IsVisible()
                          ? sal_Int32(std::max(aRequiredSize.Width(), aAvailableSize.Width()))
                          : sal_Int32(aAvailableSize.Width());
    mnChildrenWidth -= 2 * HORIZONTAL_BORDER;
    const sal_Int32 nHeight = LayoutChildren();
    // SetupVerticalScrollBar took its range from heights measured without regard to a bar.
    // Narrower controls may want other heights, so the range is set again from the finished
    // layout.
    maVerticalScrollBar.SetRangeMax(nHeight + VERTICAL_BORDER);
    mbIsRearrangePending = false;
}

// Decides on both bars before placing either, because showing one can force the other. If a bar
// were 10 thick, a stack 195 high would fit a window 200 high alone, but not above a horizontal
// bar. The results are clamped at zero for panels smaller than a bar.
Size ScrollPanel::SetupScrollBars(const Size& rRequiredSize)
{
    const Size aWindowSize = GetSizePixel();
    bool bShowHorizontal = rRequiredSize.Width() > aWindowSize.Width();
    bool bShowVertical = rRequiredSize.Height() > aWindowSize.Height();
    // One bar takes room the other direction may then need.
    if (bShowHorizontal && !bShowVertical &&
        rRequiredSize.Height() + guikit::look::SCROLLBAR_SIZE > aWindowSize.Height())
        bShowVertical = true;
    else if (bShowVertical && !bShowHorizontal &&
             GetMinimumWidth() + guikit::look::SCROLLBAR_SIZE > aWindowSize.Width())
        bShowHorizontal = true;
    const sal_Int32 nWidth = SetupVerticalScrollBar(bShowVertical, rRequiredSize);
    const sal_Int32 nHeight = SetupHorizontalScrollBar(bShowHorizontal, rRequiredSize);
    return Size(std::max<sal_Int32>(0, nWidth), std::max<sal_Int32>(0, nHeight));
}

namespace
{
/** Thumb clamped into the range less the visible size; the offset follows the thumb. */
long clampThumb(ScrollBar& rBar, long nOffset)
{
    // The offset is the thumb with its sign turned: offset -30 asks for thumb 30. With range 0 to
    // 100 and visible size 80 the thumb is capped at 20 and -20 is returned. When everything is
    // visible the cap is the range's minimum.
    long nThumb = std::max(-nOffset, rBar.GetRangeMin());
    nThumb =
        std::min(nThumb, std::max(rBar.GetRangeMin(), rBar.GetRangeMax() - rBar.GetVisibleSize()));
    rBar.SetThumbPos(nThumb);
    return -nThumb;
}
} // namespace

// Returns the width left for the scroll window. Without a bar the offset goes back to zero, or the
// stack would stay shifted with no bar to bring it back.
sal_Int32 ScrollPanel::SetupVerticalScrollBar(bool bShow, const Size& rRequiredSize)
{
    const Size aOutput = GetOutputSizePixel();
    const long nBar = guikit::look::SCROLLBAR_SIZE;
    if (!bShow)
    {
        maVerticalScrollBar.Hide();
        maScrollOffset.Y() = 0;
        return aOutput.Width();
    }
    maVerticalScrollBar.SetPosSizePixel(Point(aOutput.Width() - nBar, 0),
                                        Size(nBar, aOutput.Height()));
    maVerticalScrollBar.Show();
    maVerticalScrollBar.SetRange(Range(0, rRequiredSize.Height() + 2 * VERTICAL_BORDER));
    maVerticalScrollBar.SetVisibleSize(aOutput.Height());
    maVerticalScrollBar.SetLineSize(std::max<long>(1, aOutput.Height() / 10));
    maVerticalScrollBar.SetPageSize(aOutput.Height());
    // Range and visible size must be set by now, as clampThumb reads both. The clamp matters after
    // the stack shrinks or the panel grows.
    maScrollOffset.Y() = clampThumb(maVerticalScrollBar, maScrollOffset.Y());
    return aOutput.Width() - nBar;
}

sal_Int32 ScrollPanel::SetupHorizontalScrollBar(bool bShow, const Size& rRequiredSize)
{
    const Size aOutput = GetOutputSizePixel();
    const long nBar = guikit::look::SCROLLBAR_SIZE;
    if (!bShow)
    {
        maHorizontalScrollBar.Hide();
        maScrollOffset.X() = 0;
        return aOutput.Height();
    }
    maHorizontalScrollBar.SetPosSizePixel(Point(0, aOutput.Height() - nBar),
                                          Size(aOutput.Width(), nBar));
    maHorizontalScrollBar.Show();
    maHorizontalScrollBar.SetRange(Range(0, rRequiredSize.Width() + 2 * HORIZONTAL_BORDER));
    maHorizontalScrollBar.SetVisibleSize(aOutput.Width());
    // The added 1 keeps the steps above zero in a very narrow panel; a width of 200 gives 11 and
    // 101.
    maHorizontalScrollBar.SetLineSize(aOutput.Width() / 20 + 1);
    maHorizontalScrollBar.SetPageSize(aOutput.Width() / 2 + 1);
    maScrollOffset.X() = clampThumb(maHorizontalScrollBar, maScrollOffset.X());
    return aOutput.Height() - nBar;
}

// Stacks the controls from the scroll offset down and records the empty stripes between them. At
// offset 0, heights 50 and 60 put the controls at 2 and 55 with a stripe from 52 to 54, ending at
// 115. In a window 100 high the result is 117. Subtracting the offset at the end makes it a height
// of the content, not a position in the window.
sal_Int32 ScrollPanel::LayoutChildren()
{
    maStripeList.clear();
    const sal_Int32 nX = maScrollOffset.X() + HORIZONTAL_BORDER;
    sal_Int32 nY = maScrollOffset.Y();
    maStripeList.emplace_back(nY, nY + VERTICAL_BORDER - 1);
    nY += VERTICAL_BORDER;
    ControlContainer& rContainer = GetControlContainer();
    for (sal_uInt32 i = 0; i < rContainer.GetControlCount(); ++i)
    {
        if (i > 0)
        {
            maStripeList.emplace_back(nY, nY + VERTICAL_GAP - 1);
            nY += VERTICAL_GAP;
        }
        TreeNode* pControl = rContainer.GetControl(i);
        const sal_Int32 nHeight = pControl->GetPreferredHeight(mnChildrenWidth);
        if (::Window* pWindow = pControl->GetWindow())
            pWindow->SetPosSizePixel(Point(nX, nY), Size(mnChildrenWidth, nHeight));
        nY += nHeight;
    }
    const sal_Int32 nWindowHeight = maScrollWindow.GetSizePixel().Height();
    sal_Int32 nBase = nY;
    if (nY < nWindowHeight)
    {
        maStripeList.emplace_back(nY, nWindowHeight - 1);
        nBase = nWindowHeight;
    }
    mbIsLayoutPending = false;
    return nBase + VERTICAL_BORDER - maScrollOffset.Y();
}

// Rearrange includes the layout, so the second check mostly serves scrolling, which leaves sizes
// and bars as they are.
void ScrollPanel::Paint(const Rectangle& rRect)
{
    if (mbIsRearrangePending)
        Rearrange();
    if (mbIsLayoutPending)
        LayoutChildren();
    Control::Paint(rRect);
}

long ScrollPanel::Notify(NotifyEvent& rNEvt)
{
    if (rNEvt.GetType() == EVENT_COMMAND)
        if (const CommandEvent* pCommand = rNEvt.GetCommandEvent())
            switch (pCommand->GetCommand())
            {
            case COMMAND_WHEEL:
            case COMMAND_STARTAUTOSCROLL:
            case COMMAND_AUTOSCROLL:
                if (HandleScrollCommand(*pCommand, &maHorizontalScrollBar, &maVerticalScrollBar))
                    return 1;
                break;
            default:
                break;
            }
    return Control::Notify(rNEvt);
}

// Changes the caller's rectangle: it is moved into the coordinates of the whole stack, the ones
// the thumb counts in. A window at -20 under offset -50 lies at 30; with the thumb at 50 the bar
// is scrolled to 30. Without a vertical bar there is nothing to scroll.
void ScrollPanel::MakeRectangleVisible(Rectangle& aRectangle, ::Window* pWindow)
{
    if (!maVerticalScrollBar.IsVisible() || aRectangle.GetWidth() <= 0 ||
        aRectangle.GetHeight() <= 0)
        return;
    const Rectangle aRelative = pWindow->GetWindowExtentsRelative(&maScrollWindow);
    aRectangle.Move(aRelative.Left() - maScrollOffset.X(), aRelative.Top() - maScrollOffset.Y());
    const long nThumb = maVerticalScrollBar.GetThumbPos();
    const long nVisible = maVerticalScrollBar.GetVisibleSize();
    if (aRectangle.Bottom() >= nThumb + nVisible)
        maVerticalScrollBar.DoScroll(aRectangle.Bottom() - nVisible);
    else if (aRectangle.Top() < nThumb)
        maVerticalScrollBar.DoScroll(aRectangle.Top());
}

// The stack moves against the thumb: a delta of 10 lowers the offset by 10. The bars keep their
// geometry, so the layout alone is marked.
IMPL_LINK(ScrollPanel, ScrollBarHandler, ScrollBar*, pBar)
{
    if (pBar == &maHorizontalScrollBar)
        maScrollOffset.X() -= pBar->GetDelta();
    else if (pBar == &maVerticalScrollBar)
        maScrollOffset.Y() -= pBar->GetDelta();
    mbIsLayoutPending = true;
    Invalidate();
    return 0;
}

IMPL_LINK(ScrollPanel, WindowEventListener, VclWindowEvent*, pEvent)
{
    if (!pEvent)
        return 0;
    switch (pEvent->GetId())
    {
    case VCLEVENT_OBJECT_DYING:
        // Drops every entry of the window, so the destructor does not reach for it later.
        std::erase(maListenedWindows, pEvent->GetWindow());
        break;
    case VCLEVENT_WINDOW_RESIZE:
    case VCLEVENT_WINDOW_SHOW:
    case VCLEVENT_WINDOW_HIDE:
    case VCLEVENT_WINDOW_ACTIVATE:
        RequestResize();
        break;
    case VCLEVENT_WINDOW_GETFOCUS:
        if (auto* pTitled = dynamic_cast<TitledControl*>(pEvent->GetWindow()))
            if (TitleBar* pTitleBar = pTitled->GetTitleBar())
            {
                Rectangle aBox(pTitleBar->GetPosPixel(), pTitleBar->GetSizePixel());
                MakeRectangleVisible(aBox, pTitleBar);
            }
        break;
    case VCLEVENT_LISTBOX_SELECT:
        if (auto* pValueSet = dynamic_cast<ValueSet*>(pEvent->GetWindow()))
        {
            Rectangle aBox = pValueSet->GetItemRect(pValueSet->GetSelectItemId());
            // The item's box grows on both sides: 100 to 134 becomes 96 to 138.
            aBox.Top() -= ITEM_MARGIN;
            aBox.Bottom() += ITEM_MARGIN;
            MakeRectangleVisible(aBox, pValueSet);
        }
        break;
    default:
        break;
    }
    return 0;
}
} // namespace qd::toolpanel
