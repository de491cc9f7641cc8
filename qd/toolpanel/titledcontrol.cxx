// The titled control: its title bar at index 0 of its container, the control at index 1,
// the control made on demand, and the keys that expand, collapse and move the focus.

#include <toolpanel/titledcontrol.hxx>

#include <toolpanel/controlcontainer.hxx>
#include <toolpanel/controlfactory.hxx>
#include <toolpanel/focuslinktable.hxx>

#include <guikit/event.hxx>

#include <algorithm>
#include <cassert>

namespace qd::toolpanel
{
namespace
{
// The width a titled control asks for when it knows none.
constexpr sal_Int32 DEFAULT_WIDTH = 300;

::Window* windowOf(TreeNode* pParent)
{
    // The helper runs inside the base initialiser, before a constructor body could test pParent,
    // so a missing parent is answered here with a null window.
    return pParent ? pParent->GetWindow() : nullptr;
}
} // namespace

// Both public constructors delegate here, so the title bar is in the container before either of
// their bodies runs. Control takes the parent's window and TreeNode the parent node, which keeps
// the window tree and the node tree parallel.
TitledControl::TitledControl(TreeNode* pParent, const rtl::OUString& rsTitle,
                             ClickHandler aClickHandler, TitleBar::TitleBarType eType,
                             bool bExpandable)
    : Control(windowOf(pParent), WB_TABSTOP), TreeNode(pParent), msTitle(rsTitle),
      maClickHandler(std::move(aClickHandler))
{
    SetAccessibleName(rsTitle);
    // This must be the first child added, since GetTitleBar and GetControl find their nodes by
    // position alone. The container owns the title bar from here on.
    GetControlContainer().AddControl(std::make_unique<TitleBar>(this, rsTitle, eType, bExpandable));
}

// The expandable flag is read from pControl while the pointer still owns the node; the move into
// the container follows in the body.
TitledControl::TitledControl(TreeNode* pParent, std::unique_ptr<TreeNode> pControl,
                             const rtl::OUString& rsTitle, ClickHandler aClickHandler,
                             TitleBar::TitleBarType eType)
    : TitledControl(pParent, rsTitle, std::move(aClickHandler), eType,
                    pControl && pControl->IsExpandable())
{
    assert(pControl && "a titled control is built around a control");
    AddControlWithLinks(std::move(pControl));
    // TitleBar is both a window and a node, and each side has a Show; the qualified call names the
    // window's.
    GetTitleBar()->Control::Show();
    GetTitleBar()->AddEventListener(LINK(this, TitledControl, WindowEventListener));
    UpdateStates();
}

// There is no control to ask yet, so the title bar is made expandable outright, the same answer
// IsExpandable gives while the control is missing.
TitledControl::TitledControl(TreeNode* pParent, std::unique_ptr<ControlFactory> pControlFactory,
                             const rtl::OUString& rsTitle, ClickHandler aClickHandler,
                             TitleBar::TitleBarType eType)
    : TitledControl(pParent, rsTitle, std::move(aClickHandler), eType, true)
{
    mpControlFactory = std::move(pControlFactory);
    GetTitleBar()->Control::Show();
    GetTitleBar()->AddEventListener(LINK(this, TitledControl, WindowEventListener));
    UpdateStates();
}

TitledControl::~TitledControl()
{
    // The link is built from the same object and method as at registration, so that it compares
    // equal to the registered one.
    if (TitleBar* pTitleBar = GetTitleBar())
        pTitleBar->RemoveEventListener(LINK(this, TitledControl, WindowEventListener));
    // The link table is one shared instance, so entries naming this window would outlive it if
    // they stayed.
    FocusLinkTable::Instance().DropLinks(this);
    // The control's window is a child of this one: it goes before this window does.
    GetControlContainer().DeleteChildren();
}

void TitledControl::AddControlWithLinks(std::unique_ptr<TreeNode> pControl)
{
    // A factory may return nothing; then neither a child nor a focus link is added.
    if (!pControl)
        return;
    // The pointer is kept because pControl is empty once the container has taken it, while the
    // links below still need the node's window.
    TreeNode* pNode = pControl.get();
    pNode->SetParentNode(this);
    GetControlContainer().AddControl(std::move(pControl));
    FocusLinkTable::Instance().AddDownLink(this, pNode->GetWindow());
    FocusLinkTable::Instance().AddUpLink(pNode->GetWindow(), this);
}

TitleBar* TitledControl::GetTitleBar() const
{
    return dynamic_cast<TitleBar*>(
        const_cast<TitledControl*>(this)->GetControlContainer().GetControl(0));
}

TreeNode* TitledControl::GetControl(bool bCreate)
{
    TreeNode* pControl = GetControlContainer().GetControl(1);
    if (!pControl && bCreate && mpControlFactory)
    {
        // The factory is kept after use, but a control at index 1 stops it from being asked again.
        // After a null result the next call with bCreate asks it once more.
        std::unique_ptr<TreeNode> pNew = mpControlFactory->CreateControl(this);
        pControl = pNew.get();
        AddControlWithLinks(std::move(pNew));
    }
    return pControl;
}

Size TitledControl::GetPreferredSize()
{
    sal_Int32 nWidth = GetOutputSizePixel().Width(), nHeight = 0;
    // Measuring passes false, so that a layout pass never makes a panel that nobody has opened.
    if (TreeNode* pControl = GetControl(false))
    {
        const Size aControlSize = pControl->GetPreferredSize();
        nWidth = aControlSize.Width();
        // An expanded control of 250 by 400 under a title 20 high gives 250 by 420 in all;
        // collapsed, the pair asks for 250 by 20.
        nHeight = IsExpanded() ? aControlSize.Height() : 0;
    }
    if (nWidth == 0)
        nWidth = DEFAULT_WIDTH;
    return Size(nWidth, nHeight + GetTitleBar()->GetPreferredHeight(nWidth));
}

sal_Int32 TitledControl::GetPreferredWidth(sal_Int32 nHeight)
{
    sal_Int32 nWidth = GetOutputSizePixel().Width();
    // The offered height covers the pair, so the title's share comes off first: 400 offered with a
    // title 20 high asks the control about 380.
    if (TreeNode* pControl = GetControl(false))
        nWidth = pControl->GetPreferredWidth(nHeight - GetTitleBar()->GetSizePixel().Height());
    return nWidth == 0 ? DEFAULT_WIDTH : nWidth;
}

sal_Int32 TitledControl::GetPreferredHeight(sal_Int32 nWidth)
{
    sal_Int32 nHeight = GetTitleBar()->GetPreferredHeight(nWidth);
    // Collapsed, the pair is just as high as its title, and ToolPanel stacks the inactive titles
    // by this value.
    if (TreeNode* pControl = GetControl(false); pControl && IsExpanded())
        nHeight += pControl->GetPreferredHeight(nWidth);
    return nHeight;
}

bool TitledControl::IsResizable()
{
    TreeNode* pControl = GetControl(false);
    return IsExpanded() && pControl && pControl->IsResizable();
}

// Brings the title bar and the control to the same state, asking each only if it differs. bChanged
// collects whether either one moved, so the pair fires one event of its own.
bool TitledControl::Expand(bool bExpanded)
{
    if (!IsExpandable())
        return false;
    bool bChanged = false;
    if (GetTitleBar()->IsExpanded() != bExpanded)
        bChanged |= GetTitleBar()->Expand(bExpanded);
    // Expanding makes the control, collapsing does not.
    TreeNode* pControl = GetControl(bExpanded);
    if (pControl && pControl->IsExpanded() != bExpanded)
        bChanged |= pControl->Expand(bExpanded);
    // A factory that made no control leaves nothing expanded, the title included.
    if (!pControl && bExpanded)
        GetTitleBar()->Expand(false);
    if (bChanged)
    {
        // The windows are brought up to date before the event, so that listeners already see the
        // new state.
        UpdateStates();
        // Listeners (the accessible object) follow the expansion.
        FireStateChangeEvent(NODE_EXPANSION_CHANGED);
    }
    return bChanged;
}

// The control alone decides; the title bar is not consulted, and a missing control counts as
// collapsed.
bool TitledControl::IsExpanded() const
{
    TreeNode* pControl = const_cast<TitledControl*>(this)->GetControl(false);
    return pControl && pControl->IsExpanded();
}

bool TitledControl::IsExpandable() const
{
    TreeNode* pControl = const_cast<TitledControl*>(this)->GetControl(false);
    // A missing control has to count as expandable, or Expand would return early and the factory
    // would never be asked.
    return !pControl || pControl->IsExpandable();
}

void TitledControl::Show(bool bVisible)
{
    if (bVisible == mbVisible)
        return;
    mbVisible = bVisible;
    UpdateStates();
}

void TitledControl::UpdateStates()
{
    Control::Show(mbVisible);
    TreeNode* pControl = GetControl(false);
    // The control's window needs both conditions: this window visible and the pair expanded.
    if (::Window* pWindow = pControl ? pControl->GetWindow() : nullptr)
        pWindow->Show(IsVisible() && IsExpanded());
}

void TitledControl::Resize()
{
    const Size aSize = GetOutputSizePixel();
    // With 300 by 500 and a title 20 high, the control starts at y 20 and gets a height of 480. If
    // the whole is only 10 high, the clamp below gives 0 instead of -10.
    const sal_Int32 nTitleHeight = GetTitleBar()->GetPreferredHeight(aSize.Width());
    GetTitleBar()->SetPosSizePixel(Point(0, 0), Size(aSize.Width(), nTitleHeight));
    TreeNode* pControl = GetControl(false);
    if (::Window* pWindow = pControl ? pControl->GetWindow() : nullptr;
        pWindow && pWindow->IsVisible())
        pWindow->SetPosSizePixel(
            Point(0, nTitleHeight),
            Size(aSize.Width(), std::max<long>(0, aSize.Height() - nTitleHeight)));
}

void TitledControl::GetFocus()
{
    Control::GetFocus();
    if (TitleBar* pTitleBar = GetTitleBar())
        pTitleBar->SetFocus(true);
}

void TitledControl::LoseFocus()
{
    Control::LoseFocus();
    if (TitleBar* pTitleBar = GetTitleBar())
        pTitleBar->SetFocus(false);
}

// Handles keys in two situations: those left over by a focused window inside, and those typed on
// the title itself. What neither takes goes on to Control::KeyInput.
void TitledControl::KeyInput(const KeyEvent& rEvent)
{
    const KeyCode& rCode = rEvent.GetKeyCode();
    FocusLinkTable& rLinks = FocusLinkTable::Instance();
    // A key the focused control inside did not take: its own links first, and Escape leads
    // up to this title.
    ::Window* pFocus = ::Window::GetFocusWindow();
    // IsWindowOrChild also accepts this window, so it is excluded explicitly; its own keys belong
    // to the part below.
    if (pFocus && pFocus != this && IsWindowOrChild(pFocus))
    {
        if (rLinks.PassFocus(pFocus, rCode))
            return;
        if (rCode.GetFullCode() == KEY_ESCAPE)
        {
            GrabFocus();
            return;
        }
        Control::KeyInput(rEvent);
        return;
    }
    ControlContainer* pContainer =
        GetParentNode() ? &GetParentNode()->GetControlContainer() : nullptr;
    // Only plain keys act on the stack, and without a parent node there is no stack to act on.
    if (rCode.GetModifier() != 0 || !pContainer)
    {
        Control::KeyInput(rEvent);
        return;
    }
    switch (rCode.GetCode())
    {
    case KEY_SPACE:
        pContainer->SetExpansionState(this, EXPAND_FLIP);
        return;
    case KEY_RETURN:
    {
        // A control made by the factory gets its focus link only in AddControlWithLinks, so the
        // expansion has to come before the link is tried.
        pContainer->SetExpansionState(this, EXPAND_ON);
        if (rLinks.PassFocus(this, rCode))
            return;
        TreeNode* pControl = GetControl(false);
        if (::Window* pWindow = pControl ? pControl->GetWindow() : nullptr; pWindow && IsExpanded())
            pWindow->GrabFocus();
        return;
    }
    case KEY_ESCAPE:
        // A registered link wins; the parent window is the fallback when none matches.
        if (!rLinks.PassFocus(this, rCode) && GetParent())
            GetParent()->GrabFocus();
        return;
    case KEY_UP:
    case KEY_DOWN:
        // The stack's cursor links wrap at its ends; inside it the keys move one title on.
        if (rLinks.PassFocus(this, rCode) ||
            MoveFocusInStack(*pContainer, rCode.GetCode() == KEY_DOWN))
            return;
        break;
    default:
        break;
    }
    Control::KeyInput(rEvent);
}

bool TitledControl::MoveFocusInStack(ControlContainer& rContainer, bool bDown)
{
    const sal_uInt32 nIndex = rContainer.GetControlIndex(this);
    const sal_uInt32 nOther =
        bDown ? rContainer.GetNextIndex(nIndex) : rContainer.GetPreviousIndex(nIndex);
    TreeNode* pOther = rContainer.GetControl(nOther);
    ::Window* pWindow = pOther ? pOther->GetWindow() : nullptr;
    // Without a window at the neighbouring index the result is false, and KeyInput hands the key
    // to the base class.
    if (!pWindow)
        return false;
    pWindow->GrabFocus();
    return true;
}

IMPL_LINK(TitledControl, WindowEventListener, VclWindowEvent*, pEvent)
{
    // The link is registered on the title bar, not on this window, and receives its other window
    // events too; these are ignored.
    if (!pEvent || pEvent->GetId() != VCLEVENT_WINDOW_MOUSEBUTTONUP)
        return 0;
    // The clicked title takes the focus, so that the keys go on from there.
    GrabFocus();
    if (maClickHandler)
        maClickHandler(*this);
    return 0;
}
} // namespace qd::toolpanel
