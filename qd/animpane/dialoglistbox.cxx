// The dialog list box: its one child placed in the interior left by the scroll bars, and moved
// against the host as the bars scroll.

#include <animpane/dialoglistbox.hxx>

#include <guikit/event.hxx>
#include <guikit/scrbar.hxx>

namespace qd
{
namespace
{
// The toolkit has no style settings of its own: the bars are as thick as its other bars.
constexpr long SCROLL_BAR_SIZE = 16;
// Pixels that one step of a bar's line scrolling moves the child, set on both bars by
// InitScrollBars.
constexpr long LINE_SIZE = 16;
} // namespace

// The bars and the corner box are made once and later only shown or hidden. They start hidden, in
// step with mbVScroll and mbHScroll, which start false. Whether a horizontal bar may appear is
// settled here from the style.
DialogListBox::DialogListBox(::Window* pParent, WinBits nStyle)
    : Control(pParent, nStyle), mpHScrollBar(new ScrollBar(this, WB_HORZ | WB_DRAG)),
      mpVScrollBar(new ScrollBar(this, WB_VERT | WB_DRAG)), mpScrollBarBox(new ScrollBarBox(this)),
      mbAutoHScroll((nStyle & WB_AUTOHSCROLL_CHILD) != 0)
{
    // Both bars share one handler: it does not ask which bar moved, since ResizeChild reads both
    // thumbs.
    const Link aLink = LINK(this, DialogListBox, ScrollBarHdl);
    mpHScrollBar->SetScrollHdl(aLink);
    mpVScrollBar->SetScrollHdl(aLink);
    mpHScrollBar->Hide();
    mpVScrollBar->Hide();
    mpScrollBarBox->Hide();
}

DialogListBox::~DialogListBox()
{
    // the child first, while the bars it may be told about still live
    mpChild.reset();
}

void DialogListBox::SetChildWindow(std::unique_ptr<Control> pChild, const Size& rMinSize)
{
    mpChild = std::move(pChild);
    maMinSize = rMinSize;
    // ResizeControls places the new child with the bars as they stand. CheckScrollBars then
    // decides the bars from the new minimum size and lays out again if one of them changed.
    ResizeControls();
    CheckScrollBars();
}

void DialogListBox::Resize()
{
    Control::Resize();
    ResizeControls();
    CheckScrollBars();
}

void DialogListBox::GetFocus()
{
    // The host passes the focus on; it keeps it only while there is no child.
    if (mpChild)
        mpChild->GrabFocus();
}

::Window* DialogListBox::GetPreferredKeyInputWindow()
{
    return mpChild ? mpChild.get() : this;
}

long DialogListBox::Notify(NotifyEvent& rNEvt)
{
    // The wheel without a modifier scrolls the child as the bars do.
    if (const CommandEvent* pCommand = rNEvt.GetCommandEvent();
        pCommand && pCommand->GetCommand() == COMMAND_WHEEL)
        if (const CommandWheelData* pData = pCommand->GetWheelData();
            pData && pData->GetMode() == COMMAND_WHEEL_SCROLL && pData->GetModifier() == 0 &&
            HandleScrollCommand(*pCommand, mbHScroll ? mpHScrollBar : nullptr,
                                mbVScroll ? mpVScrollBar : nullptr))
            return 1;
    // A bar that is not shown was handed over as null above, so the wheel moves only along a
    // visible bar. Events not used up there take the normal way.
    return Control::Notify(rNEvt);
}

void DialogListBox::StateChanged(StateChangedType nType)
{
    if (nType == STATE_CHANGE_INITSHOW)
        CheckScrollBars();
    else if (nType == STATE_CHANGE_ZOOM && mpChild)
    {
        mpChild->SetZoom(GetZoom());
        Resize();
    }
    else if (nType == STATE_CHANGE_CONTROLFONT && mpChild)
        mpChild->SetControlFont(GetControlFont());
    else if (nType == STATE_CHANGE_CONTROLFOREGROUND && mpChild)
    {
        // An unset colour is passed on as a reset, so the child does not keep a colour that the
        // host has dropped.
        if (IsControlForeground())
            mpChild->SetControlForeground(GetControlForeground());
        else
            mpChild->SetControlForeground();
    }
    else if (nType == STATE_CHANGE_CONTROLBACKGROUND && mpChild)
    {
        if (IsControlBackground())
            mpChild->SetControlBackground(GetControlBackground());
        else
            mpChild->SetControlBackground();
    }
    else if (nType == STATE_CHANGE_VISIBLE && mpChild)
        mpChild->Show(IsVisible());
    else if (nType == STATE_CHANGE_ENABLE)
    {
        mpHScrollBar->Enable(IsEnabled());
        mpVScrollBar->Enable(IsEnabled());
        mpScrollBarBox->Enable(IsEnabled());
        Invalidate();
    }
    Control::StateChanged(nType);
}

// Each bar takes room from the other direction, so one can force the other. With a minimum of 200
// x 300, a host of 210 x 290 needs the vertical bar; that leaves 194 of width, so the horizontal
// one appears too. In a host of 190 x 310 the horizontal bar comes first and leaves 294 of height,
// which brings the vertical one.
void DialogListBox::CheckScrollBars()
{
    const Size aOut = GetOutputSizePixel();
    bool bV = aOut.Height() < maMinSize.Height();
    bool bH = false;
    if (mbAutoHScroll)
    {
        const long nWidth = aOut.Width() - (bV ? SCROLL_BAR_SIZE : 0);
        bH = nWidth < maMinSize.Width();
        if (bH && !bV)
            bV = aOut.Height() - SCROLL_BAR_SIZE < maMinSize.Height();
    }
    // The layout is repeated only when a bar comes or goes, but the ranges are set each time
    // because the host's size may have changed.
    if (bV != mbVScroll || bH != mbHScroll)
    {
        mbVScroll = bV;
        mbHScroll = bH;
        ResizeControls();
    }
    InitScrollBars();
}

void DialogListBox::ResizeControls()
{
    const Size aOut = GetOutputSizePixel();
    const long s = SCROLL_BAR_SIZE;
    maInnerSize = Size(aOut.Width() - (mbVScroll ? s : 0), aOut.Height() - (mbHScroll ? s : 0));
    if (mbVScroll && mbHScroll)
    {
        mpScrollBarBox->SetPosSizePixel(Point(maInnerSize.Width(), maInnerSize.Height()),
                                        Size(s, s));
        mpScrollBarBox->Show();
    }
    else
        mpScrollBarBox->Hide();
    if (mbVScroll)
    {
        mpVScrollBar->SetPosSizePixel(Point(aOut.Width() - s, 0), Size(s, maInnerSize.Height()));
        mpVScrollBar->Show();
    }
    else
        mpVScrollBar->Hide();
    if (mbHScroll)
    {
        mpHScrollBar->SetPosSizePixel(Point(0, aOut.Height() - s), Size(maInnerSize.Width(), s));
        mpHScrollBar->Show();
    }
    else
        mpHScrollBar->Hide();
    ResizeChild();
}

// The child moves up and left by the thumb positions and grows by the same amount, so its far
// edges stay on the interior's edges. With 200 of interior height and the thumb at 50 it sits at
// -50 and is 250 high. A bar that is not shown counts as 0, whatever its thumb says.
void DialogListBox::ResizeChild()
{
    if (!mpChild)
        return;
    const long h = mbHScroll ? mpHScrollBar->GetThumbPos() : 0;
    const long v = mbVScroll ? mpVScrollBar->GetThumbPos() : 0;
    mpChild->SetPosSizePixel(Point(-h, -v),
                             Size(maInnerSize.Width() + h, maInnerSize.Height() + v));
}

void DialogListBox::InitScrollBars()
{
    if (!mpChild)
        return;
    const Size aOut = GetOutputSizePixel();
    const Size aAvailable(aOut.Width() - (mbVScroll ? SCROLL_BAR_SIZE : 0),
                          aOut.Height() - (mbHScroll ? SCROLL_BAR_SIZE : 0));
    if (mbVScroll)
    {
        // The range is the child's minimum and the visible part is the room left beside the other
        // bar: 300 against 200 leaves 100 to scroll.
        mpVScrollBar->SetRangeMax(maMinSize.Height());
        mpVScrollBar->SetVisibleSize(aAvailable.Height());
        mpVScrollBar->SetLineSize(LINE_SIZE);
    }
    if (mbHScroll)
    {
        mpHScrollBar->SetRangeMax(maMinSize.Width());
        mpHScrollBar->SetVisibleSize(aAvailable.Width());
        mpHScrollBar->SetLineSize(LINE_SIZE);
    }
}

IMPL_LINK_NOARG(DialogListBox, ScrollBarHdl)
{
    ResizeChild();
    return 0;
}
} // namespace qd
