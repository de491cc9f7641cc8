// Accessible objects of windows: a view over the window tree and its events.

#include <guikit/accessible.hxx>

#include <algorithm>

// Answers accessibility queries about a window by asking the window itself at each call, and
// passes the window's events on to listeners. Window events enter through ImplWindowEvent, which
// translates them into accessible events and hands them to fire. The dying event is the last one
// handled: it sets mbDefunc, after which the state is reported as defunct, navigation yields
// nothing and new listeners are ignored.
AccessibleWindow::AccessibleWindow(Window* pWindow) : mpWindow(pWindow) {}

AccessibleRole AccessibleWindow::GetRole() const
{
    return mpWindow->GetAccessibleRole();
}

rtl::OUString AccessibleWindow::GetName() const
{
    return mpWindow->GetAccessibleName();
}

rtl::OUString AccessibleWindow::GetDescription() const
{
    return mpWindow->GetAccessibleDescription();
}

sal_uInt64 AccessibleWindow::GetStates() const
{
    // A defunct object reports this one state alone. mbDefunc is tested first, so the window
    // pointer is not followed once the dying event has been handled.
    if (mbDefunc || mpWindow->IsDisposed())
        return ACCESSIBLE_STATE_DEFUNC;
    sal_uInt64 n = 0;
    if (mpWindow->IsEnabled())
        n |= ACCESSIBLE_STATE_ENABLED | ACCESSIBLE_STATE_SENSITIVE;
    if (mpWindow->IsVisible())
        n |= ACCESSIBLE_STATE_VISIBLE;
    if (mpWindow->IsReallyVisible())
        n |= ACCESSIBLE_STATE_SHOWING;
    if (mpWindow->IsTabStop())
        n |= ACCESSIBLE_STATE_FOCUSABLE;
    if (mpWindow->HasFocus())
        n |= ACCESSIBLE_STATE_FOCUSED;
    if (!mpWindow->GetParent() && mpWindow->HasChildPathFocus())
        n |= ACCESSIBLE_STATE_ACTIVE;
    // Runs last, so the window works on the complete set of common states. CHECKED is not set
    // above, so the value read back in ImplWindowEvent can come only from here.
    mpWindow->FillAccessibleStates(n);
    return n;
}

sal_Int32 AccessibleWindow::GetChildCount() const
{
    return mbDefunc ? 0 : mpWindow->GetAccessibleChildWindowCount();
}

AccessibleWindow* AccessibleWindow::GetChild(sal_Int32 n) const
{
    // The range test has to precede the cast below: -1 would otherwise turn into child 65535.
    if (mbDefunc || n < 0 || n >= GetChildCount())
        return nullptr;
    Window* pChild = mpWindow->GetAccessibleChildWindow(sal_uInt16(n));
    return pChild ? pChild->GetAccessible() : nullptr;
}

AccessibleWindow* AccessibleWindow::GetParent() const
{
    Window* pParent = mbDefunc ? nullptr : mpWindow->GetAccessibleParentWindow();
    return pParent ? pParent->GetAccessible() : nullptr;
}

sal_Int32 AccessibleWindow::GetIndexInParent() const
{
    Window* pParent = mbDefunc ? nullptr : mpWindow->GetAccessibleParentWindow();
    if (!pParent)
        return -1;
    // Searches the same child list that GetChild reads, so an index found here leads back to this
    // window through the parent's GetChild. A window its parent does not list gets -1, as does one
    // without a parent.
    for (sal_uInt16 i = 0; i < pParent->GetAccessibleChildWindowCount(); ++i)
        if (pParent->GetAccessibleChildWindow(i) == mpWindow)
            return i;
    return -1;
}

Rectangle AccessibleWindow::GetBounds() const
{
    return Rectangle(mpWindow->GetPosPixel(), mpWindow->GetSizePixel());
}

void AccessibleWindow::AddEventListener(const Link& rLink)
{
    if (!mbDefunc)
        maListeners.push_back(rLink);
}

void AccessibleWindow::RemoveEventListener(const Link& rLink)
{
    // Takes out one matching entry, so a link added twice has to be removed twice. An unknown link
    // is ignored.
    auto it = std::find(maListeners.begin(), maListeners.end(), rLink);
    if (it != maListeners.end())
        maListeners.erase(it);
}

void AccessibleWindow::fire(const AccessibleEvent& rEvent)
{
    // A listener may add or remove links while it is being called, which would invalidate
    // iterators into maListeners. A link removed during the round is therefore still called in
    // that round.
    std::vector<Link> aCopy(maListeners);
    for (const Link& rLink : aCopy)
        rLink.Call(const_cast<AccessibleEvent*>(&rEvent));
}

void AccessibleWindow::ImplWindowEvent(const VclWindowEvent& rEvent)
{
    if (mbDefunc)
        return;
    auto state = [this](sal_uInt64 nState, bool bNew)
    {
        AccessibleEvent aEvt{AccessibleEventId::StateChanged, nState, bNew, nullptr};
        fire(aEvt);
    };
    switch (rEvent.GetId())
    {
    case VCLEVENT_WINDOW_SHOW:
    case VCLEVENT_WINDOW_HIDE:
    {
        bool bShown = rEvent.GetId() == VCLEVENT_WINDOW_SHOW;
        state(ACCESSIBLE_STATE_VISIBLE, bShown);
        if (Window* pParent = mpWindow->GetParent())
            if (AccessibleWindow* pAcc = pParent->GetAccessible(false))
                pAcc->fire(
                    {bShown ? AccessibleEventId::ChildAdded : AccessibleEventId::ChildRemoved, 0,
                     bShown, mpWindow});
        break;
    }
    case VCLEVENT_WINDOW_GETFOCUS:
        state(ACCESSIBLE_STATE_FOCUSED, true);
        break;
    case VCLEVENT_WINDOW_LOSEFOCUS:
        state(ACCESSIBLE_STATE_FOCUSED, false);
        break;
    case VCLEVENT_WINDOW_ENABLED:
        state(ACCESSIBLE_STATE_ENABLED, true);
        break;
    case VCLEVENT_WINDOW_DISABLED:
        state(ACCESSIBLE_STATE_ENABLED, false);
        break;
    case VCLEVENT_CHECKBOX_TOGGLE:
    case VCLEVENT_RADIOBUTTON_TOGGLE:
    case VCLEVENT_TOOLBOX_ITEMCHECKED:
        // The new value is not taken from the event but read back from the window, which serves
        // all three controls alike.
        state(ACCESSIBLE_STATE_CHECKED, (GetStates() & ACCESSIBLE_STATE_CHECKED) != 0);
        break;
    case VCLEVENT_LISTBOX_SELECT:
    case VCLEVENT_TABPAGE_ACTIVATE:
    case VCLEVENT_TABBAR_PAGEACTIVATED:
        fire({AccessibleEventId::SelectionChanged, 0, true, nullptr});
        break;
    case VCLEVENT_EDIT_MODIFY:
    case VCLEVENT_SCROLLBAR_SCROLL:
        fire({AccessibleEventId::ValueChanged, 0, true, nullptr});
        break;
    case VCLEVENT_WINDOW_RESIZE:
    case VCLEVENT_WINDOW_MOVE:
        fire({AccessibleEventId::BoundRectChanged, 0, true, nullptr});
        break;
    case VCLEVENT_OBJECT_DYING:
        // Listeners have to be told before the list is cleared, or nobody would hear of the end.
        // The flag then makes later events return at the top.
        state(ACCESSIBLE_STATE_DEFUNC, true);
        mbDefunc = true;
        maListeners.clear();
        break;
    default:
        break;
    }
}
