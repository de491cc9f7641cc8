// The sub tool panel: its controls below each other, the resizable ones sharing what the fixed
// ones leave of its height.

#include <toolpanel/subtoolpanel.hxx>

#include <toolpanel/controlcontainer.hxx>
#include <toolpanel/focuslinktable.hxx>

#include <guikit/event.hxx>
#include <guikit/wall.hxx>

#include <algorithm>

namespace qd::toolpanel
{
SubToolPanel::SubToolPanel(TreeNode* pParent)
    : Control(pParent ? pParent->GetWindow() : nullptr, 0), TreeNode(pParent)
{
    SetAccessibleName(rtl::OUString(u"Sub Task Panel"));
    GetControlContainer().SetMultiExpansion(true);
    // No border of its own: the panes inside are laid out for the titled control's room, and
    // a frame's pixels would give them scroll bars at the task pane's usual height.
    SetBackground(Wallpaper(Color(guikit::look::FIELD)));
}

SubToolPanel::~SubToolPanel()
{
    for (::Window* pWindow : maListenedWindows)
        if (Window::IsAlive(pWindow))
            pWindow->RemoveEventListener(LINK(this, SubToolPanel, WindowEventListener));
    maListenedWindows.clear();
    GetControlContainer().DeleteChildren();
}

void SubToolPanel::Listen(::Window* pWindow)
{
    if (!pWindow)
        return;
    pWindow->AddEventListener(LINK(this, SubToolPanel, WindowEventListener));
    maListenedWindows.push_back(pWindow);
}

sal_uInt32 SubToolPanel::AddControl(std::unique_ptr<TreeNode> pControl)
{
    ControlContainer& rContainer = GetControlContainer();
    if (!pControl)
        return rContainer.GetControlCount();
    ::Window* pWindow = pControl->GetWindow();
    Listen(pWindow);
    FocusLinkTable& rLinks = FocusLinkTable::Instance();
    if (rContainer.GetControlCount() == 0)
        rLinks.AddDownLink(GetParent(), pWindow);
    rLinks.AddUpLink(pWindow, GetParent());
    if (pWindow && pWindow->GetParent() != this)
        pWindow->SetParent(this);
    const sal_uInt32 nIndex = rContainer.AddControl(std::move(pControl));
    RequestResize();
    return nIndex;
}

TitledControl* SubToolPanel::AddControl(std::unique_ptr<TreeNode> pControl,
                                        const rtl::OUString& rsTitle, const std::string& rsHelpId)
{
    if (pControl)
        Listen(pControl->GetWindow());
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

void SubToolPanel::ExpandControl(TreeNode* pControl, bool bExpansionState)
{
    if (!pControl)
        return;
    pControl->Expand(bExpansionState);
    Rearrange();
    Invalidate();
}

Size SubToolPanel::GetRequiredSize()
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

Size SubToolPanel::GetPreferredSize()
{
    return GetRequiredSize();
}

sal_Int32 SubToolPanel::GetPreferredWidth(sal_Int32)
{
    return GetRequiredSize().Width();
}

sal_Int32 SubToolPanel::GetPreferredHeight(sal_Int32)
{
    return GetRequiredSize().Height();
}

void SubToolPanel::RequestResize()
{
    mbIsRearrangePending = true;
    mbIsLayoutPending = true;
    Invalidate();
}

void SubToolPanel::Resize()
{
    Control::Resize();
    mbIsRearrangePending = true;
    mbIsLayoutPending = true;
    // the stack follows the panel's size at once, not only at the next paint
    Rearrange();
}

void SubToolPanel::Rearrange()
{
    // A pane that asks for no height of its own still takes the panel's: only a panel without
    // width has nothing to lay out.
    if (GetRequiredSize().Width() <= 0)
        return;
    mnChildrenWidth = GetOutputSizePixel().Width() - 2 * HORIZONTAL_BORDER;
    LayoutChildren();
    mbIsRearrangePending = false;
}

void SubToolPanel::LayoutChildren()
{
    ControlContainer& rContainer = GetControlContainer();
    const sal_uInt32 nCount = rContainer.GetControlCount();
    // what the fixed controls leave is shared by the resizable ones, the last taking the rest
    // (the gaps come out of the last control's share)
    sal_Int32 nRemaining = GetSizePixel().Height() - 2 * VERTICAL_BORDER;
    sal_Int32 nResizable = 0;
    for (sal_uInt32 i = 0; i < nCount; ++i)
    {
        TreeNode* pControl = rContainer.GetControl(i);
        if (pControl->IsResizable())
            ++nResizable;
        else
            nRemaining -= pControl->GetPreferredHeight(mnChildrenWidth);
    }
    // fixed controls needing more than the height leave the resizable ones nothing
    nRemaining = std::max<sal_Int32>(0, nRemaining);
    const sal_Int32 nX = HORIZONTAL_BORDER;
    sal_Int32 nY = VERTICAL_BORDER;
    for (sal_uInt32 i = 0; i < nCount; ++i)
    {
        if (i > 0)
            nY += VERTICAL_GAP;
        TreeNode* pControl = rContainer.GetControl(i);
        sal_Int32 nHeight = pControl->GetPreferredHeight(mnChildrenWidth);
        if (pControl->IsResizable() && nResizable > 0)
        {
            nHeight = nRemaining / nResizable;
            nRemaining -= nHeight;
            --nResizable;
        }
        if (::Window* pWindow = pControl->GetWindow())
            pWindow->SetPosSizePixel(Point(nX, nY), Size(mnChildrenWidth, nHeight));
        nY += nHeight;
    }
    mbIsLayoutPending = false;
}

void SubToolPanel::Paint(const Rectangle& rRect)
{
    if (mbIsRearrangePending)
        Rearrange();
    if (mbIsLayoutPending)
        LayoutChildren();
    Control::Paint(rRect);
}

IMPL_LINK(SubToolPanel, WindowEventListener, VclWindowEvent*, pEvent)
{
    if (!pEvent)
        return 0;
    switch (pEvent->GetId())
    {
    case VCLEVENT_OBJECT_DYING:
        std::erase(maListenedWindows, pEvent->GetWindow());
        break;
    case VCLEVENT_WINDOW_RESIZE:
    case VCLEVENT_WINDOW_SHOW:
    case VCLEVENT_WINDOW_HIDE:
    case VCLEVENT_WINDOW_ACTIVATE:
        RequestResize();
        break;
    default:
        break;
    }
    return 0;
}
} // namespace qd::toolpanel
