// The window tree: geometry, z-order, state, focus and capture, and the routing of input.

#include "cairorender.hxx"
#include "displaybackend.hxx"

#include <guikit/accessible.hxx>
#include <guikit/dialog.hxx>
#include <guikit/display.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>
#include <guikit/taskpanelist.hxx>
#include <guikit/window.hxx>

#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <unordered_set>

namespace
{
// Keeps the window tree and routes key, mouse and command input through it, with focus, capture
// and application listeners held in one process-wide state. Parents own their children, and the
// last child in the list is the topmost. Dispatching picks a target, calls its listeners, then
// PreNotify up the parents, then the target's handler; the default handlers pass keys and commands
// on to the parent. Handlers may dispose or delete windows, so liveness is checked by pointer
// value before a window is used again. Disposing hides and silences a window, while its memory and
// place in the tree remain until destruction.
struct ToolkitState
{
    // Looking a pointer up here does not dereference it, so even a pointer to a deleted window can
    // be asked about.
    std::unordered_set<const Window*> aAlive;
    Window* pFocus = nullptr;
    Window* pCapture = nullptr;
    Window* pLastMouse = nullptr;
    // Last pointer position in screen pixels, written by ImplMouse and turned into window
    // coordinates by GetPointerPosPixel.
    Point aPointerScreen;
    std::vector<Link> aAppListeners;
    Window* pAppWindow = nullptr;
    sal_Int32 nDisplays = 1;
};

ToolkitState& state();

void callAppListeners(VclWindowEvent& rEvent)
{
    // The copy lets a listener add or remove others while the walk runs. One removed meanwhile is
    // skipped by the lookup below; one added meanwhile waits for the next event.
    std::vector<Link> aCopy(state().aAppListeners);
    for (const Link& rLink : aCopy)
    {
        const auto& rNow = state().aAppListeners;
        if (std::find(rNow.begin(), rNow.end(), rLink) != rNow.end())
            rLink.Call(&rEvent);
    }
}

ToolkitState& state()
{
    // Built at first use, so a window created during static initialisation elsewhere still finds
    // it ready.
    static ToolkitState aState;
    return aState;
}

// Watches a window across a handler call that may delete it.
class WindowWatch
{
public:
    explicit WindowWatch(const Window* p) : mp(p) {}
    // A disposed window counts as dead too. IsAlive comes first because IsDisposed would read the
    // memory of a deleted window.
    bool IsDead() const { return !Window::IsAlive(mp) || mp->IsDisposed(); }

private:
    const Window* mp;
};

rtl::OUString stripMnemonic(const rtl::OUString& r)
{
    rtl::OUStringBuffer aBuf;
    for (sal_Int32 i = 0; i < r.getLength(); ++i)
    {
        // "~File" becomes "File": the tilde marks the mnemonic and is not part of the name.
        if (r[i] == '~')
            continue;
        aBuf.append(r[i]);
    }
    return aBuf.makeStringAndClear();
}
} // namespace

Window::Window(Window* pParent, WinBits nStyle)
    : OutputDevice(OUTDEV_WINDOW), mpParent(pParent), mnStyle(nStyle), maZoom(1, 1)
{
    // Registered before the parent announces it, since listeners of the child-created event
    // receive this pointer and may ask IsAlive about it.
    state().aAlive.insert(this);
    if (mpParent)
    {
        mpParent->ImplInsertChild(this, mpParent->maChildren.size());
        // Derived constructors have not run yet, so a listener that calls a virtual method on the
        // new child reaches Window's own version.
        mpParent->CallEventListeners(VCLEVENT_WINDOW_CHILDCREATED, this);
    }
}

Window::~Window()
{
    // Dispose has already sent this event for a window that went through it.
    if (!mbDisposed)
        CallEventListeners(VCLEVENT_OBJECT_DYING);
    if (guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend())
        pBackend->TopWindowDying(*this);
    ToolkitState& s = state();
    // The child's destructor takes it out of maChildren through ImplRemoveChild, which is what
    // ends this loop. An iterator kept across the delete would be invalid.
    while (!maChildren.empty())
        delete maChildren.back();
    // The shared pointers are cleared directly, without LoseFocus: the derived parts of this
    // object are already destroyed, so their handlers can no longer be reached.
    if (s.pFocus == this)
        s.pFocus = nullptr;
    if (s.pCapture == this)
        s.pCapture = nullptr;
    if (s.pLastMouse == this)
        s.pLastMouse = nullptr;
    if (mpParent)
    {
        // Unlinked before the event, so a listener that walks the parent's children no longer
        // meets this window.
        mpParent->ImplRemoveChild(this);
        mpParent->CallEventListeners(VCLEVENT_WINDOW_CHILDDESTROYED, this);
    }
    delete mpAccessible;
    // A window made later at the same address must not inherit what this one painted.
    guikit::ImplForgetPaintedUnshown(*this);
    // Comes last because CallEventListeners stops for a window that is not in the set, which would
    // cut off the dying event sent above.
    s.aAlive.erase(this);
}

void Window::Dispose()
{
    if (mbDisposed)
        return;
    // Must run before mbDisposed is set, since Show returns at once for a disposed window.
    Hide();
    ToolkitState& s = state();
    // Hide does nothing for a window that was hidden already, so focus and capture inside this
    // subtree are dropped here as well.
    if (s.pFocus && IsWindowOrChild(s.pFocus))
        ImplSetFocus(nullptr);
    if (s.pCapture && IsWindowOrChild(s.pCapture))
        s.pCapture = nullptr;
    for (Window* pChild : std::vector<Window*>(maChildren))
        pChild->Dispose();
    // Sent before the flag is set, because CallEventListeners is silent once the window is
    // disposed. The children have sent theirs by then.
    CallEventListeners(VCLEVENT_OBJECT_DYING);
    mbDisposed = true;
    maEventListeners.clear();
}

bool Window::IsAlive(const Window* pWindow)
{
    return pWindow && state().aAlive.count(pWindow) != 0;
}

void Window::ImplResetForTest()
{
    // The set of live windows is left alone: windows that still exist must stay known to IsAlive.
    ToolkitState& s = state();
    s.pFocus = nullptr;
    s.pCapture = nullptr;
    s.pLastMouse = nullptr;
    s.aPointerScreen = Point();
    s.aAppListeners.clear();
    s.pAppWindow = nullptr;
    s.nDisplays = 1;
}

KeyFuncType KeyCode::GetFunction() const
{
    struct Entry
    {
        sal_uInt16 nCode;
        KeyFuncType eFunc;
    };
    static const Entry aTable[] = {
        {KEY_N | KEY_MOD1, KEYFUNC_NEW},   {KEY_O | KEY_MOD1, KEYFUNC_OPEN},
        {KEY_S | KEY_MOD1, KEYFUNC_SAVE},  {KEY_P | KEY_MOD1, KEYFUNC_PRINT},
        {KEY_W | KEY_MOD1, KEYFUNC_CLOSE}, {KEY_Q | KEY_MOD1, KEYFUNC_QUIT},
        {KEY_X | KEY_MOD1, KEYFUNC_CUT},   {KEY_DELETE | KEY_SHIFT, KEYFUNC_CUT},
        {KEY_C | KEY_MOD1, KEYFUNC_COPY},  {KEY_INSERT | KEY_MOD1, KEYFUNC_COPY},
        {KEY_V | KEY_MOD1, KEYFUNC_PASTE}, {KEY_INSERT | KEY_SHIFT, KEYFUNC_PASTE},
        {KEY_Z | KEY_MOD1, KEYFUNC_UNDO},  {KEY_Y | KEY_MOD1, KEYFUNC_REDO},
        {KEY_DELETE, KEYFUNC_DELETE},      {KEY_F | KEY_MOD1, KEYFUNC_FIND},
    };
    // The whole code is compared, modifiers included. Delete alone is KEYFUNC_DELETE and with
    // Shift KEYFUNC_CUT, while an extra modifier, as in KEY_S with both KEY_MOD1 and KEY_SHIFT,
    // matches no entry.
    for (const Entry& r : aTable)
        if (r.nCode == mnCode)
            return r.eFunc;
    return KEYFUNC_DONTKNOW;
}

// ---- tree -----------------------------------------------------------------------------------

void Window::ImplInsertChild(Window* pChild, size_t nPos)
{
    // A position past the end is cut to the end, which is the top of the z-order.
    maChildren.insert(maChildren.begin() + std::min(nPos, maChildren.size()), pChild);
}

void Window::ImplRemoveChild(Window* pChild)
{
    auto it = std::find(maChildren.begin(), maChildren.end(), pChild);
    if (it != maChildren.end())
        maChildren.erase(it);
}

void Window::SetParent(Window* pNewParent)
{
    // Refusing the window itself and its descendants keeps the tree free of cycles, on which the
    // loops up the parents would not end.
    if (pNewParent == mpParent || pNewParent == this || (pNewParent && IsChild(pNewParent)))
        return;
    if (mpParent)
        mpParent->ImplRemoveChild(this);
    // a top window that becomes a child shows in its parent's frame, not in one of its own
    else if (pNewParent)
        if (guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend())
            pBackend->TopWindowDying(*this);
    // maPos is not converted: a window at (10, 10) stays at (10, 10), now counted from the new
    // parent's corner.
    mpParent = pNewParent;
    if (mpParent)
        mpParent->ImplInsertChild(this, mpParent->maChildren.size());
    Invalidate();
}

Window* Window::GetChild(sal_uInt16 nChild) const
{
    return nChild < maChildren.size() ? maChildren[nChild] : nullptr;
}

bool Window::IsChild(const Window* pWindow, bool) const
{
    // Starts at the parent, so a window is not its own child; IsWindowOrChild adds that case.
    for (const Window* p = pWindow ? pWindow->mpParent : nullptr; p; p = p->mpParent)
        if (p == this)
            return true;
    return false;
}

bool Window::IsWindowOrChild(const Window* pWindow, bool bSystemWindow) const
{
    return pWindow == this || IsChild(pWindow, bSystemWindow);
}

Window* Window::GetTopWindow()
{
    Window* p = this;
    while (p->mpParent)
        p = p->mpParent;
    return p;
}

void Window::ToTop(sal_uInt16)
{
    // Raises the window among its siblings; the ancestors keep their own order.
    if (mpParent)
        SetZOrder(nullptr, WINDOW_ZORDER_LAST);
}

void Window::SetZOrder(Window* pRefWindow, sal_uInt16 nFlags)
{
    if (!mpParent)
        return;
    std::vector<Window*>& rSiblings = mpParent->maChildren;
    // Checked before the window is unlinked, so a refused call leaves it where it was.
    if ((nFlags & (WINDOW_ZORDER_BEFORE | WINDOW_ZORDER_BEHIND)) &&
        (!pRefWindow || pRefWindow == this || pRefWindow->mpParent != mpParent))
        return;
    // Unlinking comes before the search for the reference, so the index fits the shortened list.
    // For A, B, C with A placed before C, the list is then B, C, the reference is at 1 and A goes
    // in at 2: B, C, A.
    mpParent->ImplRemoveChild(this);
    size_t nPos = rSiblings.size();
    if (nFlags & WINDOW_ZORDER_FIRST)
        nPos = 0;
    else if (nFlags & (WINDOW_ZORDER_BEFORE | WINDOW_ZORDER_BEHIND))
    {
        size_t nRef = std::find(rSiblings.begin(), rSiblings.end(), pRefWindow) - rSiblings.begin();
        // Before the reference means above it, behind means below it.
        nPos = (nFlags & WINDOW_ZORDER_BEFORE) ? nRef + 1 : nRef;
    }
    mpParent->ImplInsertChild(this, nPos);
    Invalidate();
}

Window* Window::FindChildById(sal_uInt16 nId) const
{
    // Depth first: a match deep inside the first child wins over a direct child that comes later
    // in the list.
    for (Window* pChild : maChildren)
    {
        if (pChild->mnId == nId)
            return pChild;
        if (Window* pDeep = pChild->FindChildById(nId))
            return pDeep;
    }
    return nullptr;
}

// ---- geometry -------------------------------------------------------------------------------

void Window::SetPosSizePixel(const Point& rPos, const Size& rSize)
{
    if (mbDisposed)
        return;
    Size aNewSize(std::max<long>(rSize.Width(), 0), std::max<long>(rSize.Height(), 0));
    // Both comparisons are made before anything is stored; a call that repeats the current
    // geometry notifies nobody.
    bool bMoved = rPos != maPos;
    bool bResized = aNewSize != GetOutputSizePixel();
    maPos = rPos;
    if (bResized)
        ImplSetOutputSizePixel(aNewSize);
    if (bMoved || bResized)
        if (guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend())
            pBackend->TopWindowGeometry(*this);
    // When both changed, Resize is called before Move, but maPos already holds the new position by
    // then.
    if (bResized)
    {
        Invalidate();
        WindowWatch aWatch(this);
        Resize();
        if (aWatch.IsDead())
            return;
        CallEventListeners(VCLEVENT_WINDOW_RESIZE);
    }
    if (bMoved)
    {
        WindowWatch aWatch(this);
        Move();
        if (aWatch.IsDead())
            return;
        CallEventListeners(VCLEVENT_WINDOW_MOVE);
    }
}

Point Window::OutputToScreenPixel(const Point& rPos) const
{
    Point aPos(rPos);
    // A top window's position is its place on the screen. For a child at (5, 5) in a top window at
    // (100, 50), the point (1, 2) becomes (106, 57).
    for (const Window* p = this; p; p = p->mpParent)
        aPos += p->maPos;
    return aPos;
}

Point Window::ScreenToOutputPixel(const Point& rPos) const
{
    Point aOrigin = OutputToScreenPixel(Point());
    return Point(rPos.X() - aOrigin.X(), rPos.Y() - aOrigin.Y());
}

Rectangle Window::GetWindowExtentsRelative(const Window* pRelativeWindow) const
{
    Point aPos = OutputToScreenPixel(Point());
    // Without a reference window the result stays in screen pixels.
    if (pRelativeWindow)
        aPos = pRelativeWindow->ScreenToOutputPixel(aPos);
    return Rectangle(aPos, GetSizePixel());
}

Point Window::GetPointerPosPixel() const
{
    return ScreenToOutputPixel(state().aPointerScreen);
}

Window* Window::FindWindow(const Point& rPos)
{
    // Checked at each level, so the part of a child that reaches beyond its parent cannot be hit.
    if (!Rectangle(Point(), GetSizePixel()).IsInside(rPos))
        return nullptr;
    // Walked from the back so that the topmost child gets the point first. Disabled windows are
    // found too: they cover what lies under them, and ImplMouse then drops the event.
    for (auto it = maChildren.rbegin(); it != maChildren.rend(); ++it)
    {
        Window* pChild = *it;
        if (!pChild->mbVisible || pChild->mbDisposed)
            continue;
        Point aChildPos(rPos.X() - pChild->maPos.X(), rPos.Y() - pChild->maPos.Y());
        if (Window* pHit = pChild->FindWindow(aChildPos))
            return pHit;
    }
    return this;
}

// ---- state ----------------------------------------------------------------------------------

void Window::Show(bool bVisible)
{
    if (mbDisposed || mbVisible == bVisible)
        return;
    // Stored before the handlers run, so a handler that asks for the same visibility again returns
    // at once.
    mbVisible = bVisible;
    if (guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend())
        pBackend->TopWindowShown(*this, bVisible);
    WindowWatch aWatch(this);
    if (bVisible)
    {
        // Sent at each change from hidden to shown, not just the first time.
        StateChanged(STATE_CHANGE_INITSHOW);
        if (aWatch.IsDead())
            return;
    }
    else
    {
        ToolkitState& s = state();
        // A hidden subtree must not keep the focus. It goes to the top window if the parent can
        // still be seen, otherwise to no window; hiding a top window therefore clears it.
        if (s.pFocus && IsWindowOrChild(s.pFocus))
            ImplSetFocus(mpParent && mpParent->IsReallyVisible() ? GetTopWindow() : nullptr);
        if (s.pCapture && IsWindowOrChild(s.pCapture))
            s.pCapture = nullptr;
    }
    if (aWatch.IsDead())
        return;
    StateChanged(STATE_CHANGE_VISIBLE);
    if (aWatch.IsDead())
        return;
    // The parent repaints the area that this window uncovers or now covers.
    if (mpParent)
        mpParent->Invalidate();
    CallEventListeners(bVisible ? VCLEVENT_WINDOW_SHOW : VCLEVENT_WINDOW_HIDE);
}

bool Window::IsReallyVisible() const
{
    // One hidden or disposed ancestor is enough to make the window invisible.
    for (const Window* p = this; p; p = p->mpParent)
        if (!p->mbVisible || p->mbDisposed)
            return false;
    return true;
}

void Window::Enable(bool bEnable, bool bChild)
{
    // The children come before the early return, so they follow even if this window's own flag
    // already has the wanted value. The list is copied because their handlers may change it.
    if (bChild)
        for (Window* pChild : std::vector<Window*>(maChildren))
            pChild->Enable(bEnable, true);
    if (mbEnabled == bEnable || mbDisposed)
        return;
    mbEnabled = bEnable;
    Invalidate();
    WindowWatch aWatch(this);
    StateChanged(STATE_CHANGE_ENABLE);
    if (aWatch.IsDead())
        return;
    CallEventListeners(bEnable ? VCLEVENT_WINDOW_ENABLED : VCLEVENT_WINDOW_DISABLED);
}

void Window::EnableInput(bool bEnable, bool bChild)
{
    // IsInputReachable reads this flag when input is routed. Unlike Enable, setting it repaints
    // nothing and sends no event.
    mbInputEnabled = bEnable;
    if (bChild)
        for (Window* pChild : maChildren)
            pChild->EnableInput(bEnable, true);
}

sal_uInt16 Window::GetInputLanguage() const
{
    // 0 stands for an unknown language when no layout name is available.
    const std::string aLayout = guikit::GetKeyboardLayout();
    return aLayout.empty() ? 0 : guikit::LanguageOfKeyboardLayout(aLayout);
}

bool Window::IsInputReachable() const
{
    // The ancestors count as well: disabling a dialog blocks its controls although their own flags
    // still say enabled.
    for (const Window* p = this; p; p = p->mpParent)
        if (!p->mbVisible || !p->mbEnabled || !p->mbInputEnabled || p->mbDisposed)
            return false;
    return true;
}

namespace
{
// A move of the focus from one top window to another deactivates the one and activates the
// other, once the focus has moved (whatever the focus handlers did meanwhile).
class ActivationNotice
{
public:
    // Both top windows are found before the focus moves, as focus handlers may rearrange the tree.
    // They are kept as bare pointers, so the destructor asks live() before using them.
    ActivationNotice(Window* pOld, Window* pNew)
        : mpOldTop(pOld && Window::IsAlive(pOld) && !pOld->IsDisposed() ? pOld->GetTopWindow()
                                                                        : nullptr),
          mpNewTop(pNew ? pNew->GetTopWindow() : nullptr)
    {
    }
    // Runs on whichever path ImplSetFocus returns and judges by where the focus ended up. If it
    // was to go from D to M but a handler put it back into D, D is still active and M is not, so
    // neither is told.
    ~ActivationNotice()
    {
        if (mpOldTop == mpNewTop)
            return;
        if (live(mpOldTop) && !mpOldTop->IsActive())
            mpOldTop->CallEventListeners(VCLEVENT_WINDOW_DEACTIVATE);
        if (live(mpNewTop) && mpNewTop->IsActive())
            mpNewTop->CallEventListeners(VCLEVENT_WINDOW_ACTIVATE);
    }
    ActivationNotice(const ActivationNotice&) = delete;
    ActivationNotice& operator=(const ActivationNotice&) = delete;

private:
    static bool live(Window* p) { return p && Window::IsAlive(p) && !p->IsDisposed(); }
    Window* mpOldTop;
    Window* mpNewTop;
};
} // namespace

void Window::ImplSetFocus(Window* pNewFocus)
{
    ToolkitState& s = state();
    Window* pOld = s.pFocus;
    if (pOld == pNewFocus)
        return;
    // Must be built while the old focus is known; its destructor sends the activation events after
    // the focus handlers below are done.
    const ActivationNotice aNotice(pOld, pNewFocus);
    // Stored before LoseFocus is called, so HasFocus is already false in that handler and
    // GetFocusWindow gives the new window.
    s.pFocus = pNewFocus;
    if (pOld && IsAlive(pOld) && !pOld->mbDisposed)
    {
        WindowWatch aWatch(pOld);
        pOld->LoseFocus();
        if (!aWatch.IsDead())
            pOld->CallEventListeners(VCLEVENT_WINDOW_LOSEFOCUS);
        // The parents hear of it too (a grid learns its cell editor lost the focus).
        if (!aWatch.IsDead())
        {
            NotifyEvent aEvt(EVENT_LOSEFOCUS, pOld);
            pOld->PreNotify(aEvt);
        }
    }
    // A LoseFocus handler may have moved the focus elsewhere: that decision stands.
    if (s.pFocus != pNewFocus || !pNewFocus || !IsAlive(pNewFocus))
        return;
    // GetFocus may delete the window or pass the focus on. The parents hear of it just if the
    // window still has the focus afterwards.
    WindowWatch aWatch(pNewFocus);
    pNewFocus->GetFocus();
    if (!aWatch.IsDead())
        pNewFocus->CallEventListeners(VCLEVENT_WINDOW_GETFOCUS);
    if (!aWatch.IsDead() && s.pFocus == pNewFocus)
    {
        NotifyEvent aEvt(EVENT_GETFOCUS, pNewFocus);
        pNewFocus->PreNotify(aEvt);
    }
}

void Window::GrabFocus()
{
    // Visibility is not asked here: a hidden window can hold the focus, but keyTarget gives it no
    // keys.
    if (mbDisposed || !mbEnabled)
        return;
    ImplSetFocus(this);
}

bool Window::HasFocus() const
{
    return state().pFocus == this;
}

bool Window::HasChildPathFocus() const
{
    return state().pFocus && IsWindowOrChild(state().pFocus);
}

Window* Window::GetFocusWindow()
{
    return state().pFocus;
}

bool Window::IsActive() const
{
    // True just for a top window that has the focus somewhere in its tree; a child gives false
    // even when it has the focus itself.
    Window* pFocus = state().pFocus;
    return pFocus && const_cast<Window*>(this)->GetTopWindow() == pFocus->GetTopWindow() &&
           mpParent == nullptr;
}

void Window::CaptureMouse()
{
    // ImplMouse then sends mouse events here wherever the pointer is. A second window that
    // captures replaces the first without telling it.
    if (!mbDisposed)
        state().pCapture = this;
}

void Window::ReleaseMouse()
{
    // A window cannot release a capture that another one holds.
    if (state().pCapture == this)
        state().pCapture = nullptr;
}

bool Window::IsMouseCaptured() const
{
    return state().pCapture == this;
}

Window* Window::GetCaptureWindow()
{
    return state().pCapture;
}

void Window::Invalidate(sal_uInt16 nFlags)
{
    mbInvalid = true;
    // While this is set, maInvalidPixel is not used and smaller areas are not added to it.
    mbInvalidWhole = true;
    if (!(nFlags & INVALIDATE_NOCHILDREN))
        for (Window* pChild : maChildren)
            pChild->Invalidate(nFlags);
}

void Window::Invalidate(const Rectangle& rRect, sal_uInt16 nFlags)
{
    if (rRect.IsEmpty())
        return;
    // Every pixel the last logical unit covers counts, not only where its corner falls.
    Rectangle aLogic(rRect);
    aLogic.Justify();
    // At 3 pixels per unit and no offset, unit 2 covers pixels 6 to 8: the start is 6, and the end
    // is the corner of unit 3, which is 9, less 1. Where several units share one pixel both
    // corners can coincide, and the maximum below keeps at least that pixel.
    const Point aEnd = LogicToPixel(Point(aLogic.Right() + 1, aLogic.Bottom() + 1));
    const Point aStart = LogicToPixel(aLogic.TopLeft());
    invalidatePixel(Rectangle(aStart, Point(std::max(aStart.X(), aEnd.X() - 1),
                                            std::max(aStart.Y(), aEnd.Y() - 1))),
                    nFlags);
}

void Window::invalidatePixel(const Rectangle& rPixel, sal_uInt16 nFlags)
{
    // Clipping makes the recursion stop at children that the area does not touch.
    const Rectangle aPart = rPixel.GetIntersection(Rectangle(Point(), GetSizePixel()));
    if (aPart.IsEmpty())
        return;
    // The first area is taken as it is and later ones are joined to it. A window already invalid
    // as a whole stays so.
    if (!mbInvalid)
    {
        mbInvalid = true;
        mbInvalidWhole = false;
        maInvalidPixel = aPart;
    }
    else if (!mbInvalidWhole)
        maInvalidPixel.Union(aPart);
    if (nFlags & INVALIDATE_NOCHILDREN)
        return;
    for (Window* pChild : maChildren)
    {
        // A fresh copy for each child, moved into its coordinates: an area starting at (15, 12)
        // starts at (5, 2) in a child at (10, 10).
        Rectangle aChildPart(aPart);
        aChildPart.Move(-pChild->maPos.X(), -pChild->maPos.Y());
        pChild->invalidatePixel(aChildPart, nFlags);
    }
}

Rectangle Window::GetInvalidRectPixel() const
{
    // The empty rectangle means that nothing needs painting.
    if (!mbInvalid)
        return Rectangle();
    return mbInvalidWhole ? Rectangle(Point(), GetSizePixel()) : maInvalidPixel;
}

void Window::Scroll(long nHorzScroll, long nVertScroll, sal_uInt16 nFlags)
{
    // The children's positions change directly, without their Move handlers or move events. No
    // pixels are shifted either; the whole window is invalidated instead.
    if (nFlags & SCROLL_CHILDREN)
        for (Window* pChild : maChildren)
            pChild->maPos += Point(nHorzScroll, nVertScroll);
    Invalidate();
}

// ---- look and identity ----------------------------------------------------------------------

void Window::SetStyle(WinBits nStyle)
{
    // An unchanged style sends no notice, whereas the colour, font and zoom setters below send
    // theirs even for an equal value.
    if (mnStyle == nStyle)
        return;
    mnStyle = nStyle;
    StateChanged(STATE_CHANGE_STYLE);
}

void Window::ImplNotifyChildren(StateChangedType nType)
{
    // A child's handler may delete its siblings, so the walk uses a copy and checks each window
    // before the call.
    for (Window* pChild : std::vector<Window*>(maChildren))
        if (IsAlive(pChild))
            pChild->StateChanged(nType);
}

void Window::SetControlForeground(const Color& rColor)
{
    maControlForeground = rColor;
    mbControlForeground = true;
    StateChanged(STATE_CHANGE_CONTROLFOREGROUND);
}

void Window::SetControlForeground()
{
    // The old colour value stays stored; just the flag that it was set is cleared.
    mbControlForeground = false;
    StateChanged(STATE_CHANGE_CONTROLFOREGROUND);
}

void Window::SetControlBackground(const Color& rColor)
{
    maControlBackground = rColor;
    mbControlBackground = true;
    StateChanged(STATE_CHANGE_CONTROLBACKGROUND);
}

void Window::SetControlBackground()
{
    mbControlBackground = false;
    StateChanged(STATE_CHANGE_CONTROLBACKGROUND);
}

void Window::SetControlFont(const Font& rFont)
{
    maControlFont = rFont;
    StateChanged(STATE_CHANGE_CONTROLFONT);
}

void Window::SetZoom(const Fraction& rZoom)
{
    maZoom = rZoom;
    StateChanged(STATE_CHANGE_ZOOM);
}

const Wallpaper& Window::GetDisplayBackground() const
{
    // The nearest window with a background of its own wins, starting with this one.
    for (const Window* p = this; p; p = p->mpParent)
        if (p->IsBackground())
            return p->GetBackground();
    return GetBackground();
}

void Window::EnterWait()
{
    // Counted, so nested waits work: after two calls of EnterWait the first LeaveWait still leaves
    // the window waiting.
    ++mnWaitCount;
    if (guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend())
        pBackend->PointerChanged(*this);
}

void Window::LeaveWait()
{
    // A surplus call is ignored and does not take the count below 0.
    if (mnWaitCount == 0)
        return;
    --mnWaitCount;
    if (guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend())
        pBackend->PointerChanged(*this);
}

sal_uInt16 Window::GetShownPointer() const
{
    // A waiting ancestor decides for its whole subtree, even over a window whose pointer is
    // hidden.
    for (const Window* p = this; p; p = p->GetParent())
        if (p->IsWait())
            return POINTER_WAIT;
    return IsPointerVisible() ? GetPointer() : sal_uInt16(POINTER_NULL);
}

void Window::SetText(const rtl::OUString& rStr)
{
    if (maText == rStr)
        return;
    maText = rStr;
    if (guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend())
        pBackend->TopWindowTitle(*this);
    Invalidate();
    // Once a name was set explicitly, the accessible name no longer follows the text, so there is
    // no change to report.
    if (mpAccessible && !mbAccNameSet)
        mpAccessible->ImplNameChanged();
    StateChanged(STATE_CHANGE_TEXT);
}

rtl::OUString Window::GetText() const
{
    return maText;
}

void Window::SetAccessibleName(const rtl::OUString& rName)
{
    maAccName = rName;
    mbAccNameSet = true;
    if (mpAccessible)
        mpAccessible->ImplNameChanged();
}

rtl::OUString Window::GetAccessibleName() const
{
    // An explicit name is returned unchanged, even if it is empty; the text is the fallback.
    return mbAccNameSet ? maAccName : stripMnemonic(GetText());
}

// ---- listeners ------------------------------------------------------------------------------

void Window::AddEventListener(const Link& rLink)
{
    if (!mbDisposed)
        maEventListeners.push_back(rLink);
}

void Window::RemoveEventListener(const Link& rLink)
{
    // Takes out one entry. A link added twice is in the list twice and has to be removed twice.
    auto it = std::find(maEventListeners.begin(), maEventListeners.end(), rLink);
    if (it != maEventListeners.end())
        maEventListeners.erase(it);
}

void Window::CallEventListeners(sal_uInt32 nEvent, void* pData)
{
    if (mbDisposed)
        return;
    VclWindowEvent aEvent(this, nEvent, pData);
    WindowWatch aWatch(this);
    // A listener may remove itself or others while being called: walk a copy, and call
    // only those still registered.
    std::vector<Link> aCopy(maEventListeners);
    for (const Link& rLink : aCopy)
    {
        // Disposal during the walk silences the remaining listeners, except for the dying event,
        // which they need in order to drop their pointers. A deleted window ends the walk in
        // either case, as the list went with it.
        if (aWatch.IsDead() && nEvent != VCLEVENT_OBJECT_DYING)
            return;
        if (!IsAlive(this))
            return;
        if (std::find(maEventListeners.begin(), maEventListeners.end(), rLink) ==
            maEventListeners.end())
            continue;
        rLink.Call(&aEvent);
    }
    // The order is fixed: the window's own listeners, then its accessible object, then the
    // application's listeners. The last two are skipped if the window was deleted on the way.
    if (mpAccessible && IsAlive(this))
        mpAccessible->ImplWindowEvent(aEvent);
    if (IsAlive(this))
        callAppListeners(aEvent);
}

void Application::AddEventListener(const Link& rLink)
{
    auto& rList = state().aAppListeners;
    // Unlike a window's list, this one holds a link at most once.
    if (std::find(rList.begin(), rList.end(), rLink) == rList.end())
        rList.push_back(rLink);
}

void Application::SetAppWindow(Window* pWindow)
{
    state().pAppWindow = pWindow;
}

Window* Application::GetAppWindow()
{
    Window* p = state().pAppWindow;
    // The window may have been deleted since it was set; the caller then gets null instead of a
    // dangling pointer.
    return Window::IsAlive(p) ? p : nullptr;
}

void Application::RemoveEventListener(const Link& rLink)
{
    auto& rList = state().aAppListeners;
    rList.erase(std::remove(rList.begin(), rList.end(), rLink), rList.end());
}

namespace
{
void notifyTree(Window& rWindow, const DataChangedEvent& rDCEvt)
{
    // Parents are told before their children. The children are gathered after this call, so those
    // it creates are included and those it deletes are not.
    rWindow.DataChanged(rDCEvt);
    if (!Window::IsAlive(&rWindow))
        return;
    std::vector<Window*> aChildren;
    for (sal_uInt16 i = 0; i < rWindow.GetChildCount(); ++i)
        aChildren.push_back(rWindow.GetChild(i));
    for (Window* p : aChildren)
        if (Window::IsAlive(p))
            notifyTree(*p, rDCEvt);
}
} // namespace

sal_Int32 Application::GetDisplayCount()
{
    return state().nDisplays;
}

void Application::SetDisplayCount(sal_Int32 nDisplays)
{
    // Counts below 1 and an unchanged count are ignored, so windows are notified just on a real
    // change.
    if (nDisplays < 1 || nDisplays == state().nDisplays)
        return;
    state().nDisplays = nDisplays;
    DataChangedEvent aEvent(DATACHANGED_DISPLAY);
    NotifyAllWindows(aEvent);
}

void Application::NotifyAllWindows(DataChangedEvent& rDCEvt)
{
    // Collected first, because handlers may create or delete windows and so change the set while
    // it is being walked. The set is unordered, so the top windows are reached in no particular
    // order.
    std::vector<Window*> aTops;
    for (const Window* p : state().aAlive)
        if (!p->GetParent() && !p->IsDisposed())
            aTops.push_back(const_cast<Window*>(p));
    for (Window* p : aTops)
        if (Window::IsAlive(p))
            notifyTree(*p, rDCEvt);
    // The application-wide event comes after the windows have been told and names no window, so
    // listeners must expect null there.
    VclWindowEvent aEvent(nullptr, VCLEVENT_APPLICATION_DATACHANGED, &rDCEvt);
    callAppListeners(aEvent);
}

// ---- default handlers -----------------------------------------------------------------------

void Window::MouseMove(const MouseEvent&) {}
void Window::MouseButtonDown(const MouseEvent&) {}
void Window::MouseButtonUp(const MouseEvent&) {}
void Window::KeyUp(const KeyEvent&) {}
void Window::PrePaint() {}
void Window::Paint(const Rectangle&) {}
void Window::Resize() {}
void Window::Move() {}
void Window::GetFocus() {}
void Window::LoseFocus() {}
void Window::StateChanged(StateChangedType) {}

void Window::DataChanged(const DataChangedEvent& rDCEvt)
{
    // The event travels as an untyped pointer, hence the cast; it is valid just during the call.
    CallEventListeners(VCLEVENT_WINDOW_DATACHANGED, const_cast<DataChangedEvent*>(&rDCEvt));
}

namespace
{
// Where keys go: the focus window's preferred key input window; null without a focus window
// that takes input.
Window* keyTarget(Window* pFocus)
{
    // Without this check a key could reach a focus window that has since been hidden or disabled,
    // by itself or through a parent.
    if (!pFocus || pFocus->IsDisposed() || !pFocus->IsInputReachable())
        return nullptr;
    Window* pTarget = pFocus->GetPreferredKeyInputWindow();
    return Window::IsAlive(pTarget) && !pTarget->IsDisposed() ? pTarget : pFocus;
}
} // namespace

void Window::KeyInput(const KeyEvent& rKEvt)
{
    // Notify gets the key before the parents do, which is how a window with WB_DIALOGCONTROL takes
    // Tab from its children. A derived KeyInput that calls this one passes the key on up.
    NotifyEvent aNEvt(EVENT_KEYINPUT, this, &rKEvt);
    WindowWatch aWatch(this);
    if (Notify(aNEvt) || aWatch.IsDead())
        return;
    // The context menu key and Shift+F10 that the window did not take ask it for its context
    // menu (which goes up the parents as any command).
    const sal_uInt16 nFull = rKEvt.GetKeyCode().GetFullCode();
    if (nFull == KEY_CONTEXTMENU || nFull == (KEY_F10 | KEY_SHIFT))
    {
        // Not a mouse event, so the position is not one the user pointed at.
        Command(CommandEvent(Point(), COMMAND_CONTEXTMENU, false));
        return;
    }
    if (mpParent && !mpParent->mbDisposed)
        mpParent->KeyInput(rKEvt);
    else if (!mpParent && !GetTaskPaneList(this)->HandleKeyEvent(rKEvt)) // F6 through its panes
    {
        // A key no window below took is the system window's own: its listeners (the frame's
        // accelerators) hear it as they hear a key it has the focus for. That one they heard
        // already, before it came here.
        if (keyTarget(state().pFocus) != this)
            CallEventListeners(VCLEVENT_WINDOW_KEYINPUT, const_cast<KeyEvent*>(&rKEvt));
    }
}

void Window::Command(const CommandEvent& rCEvt)
{
    NotifyEvent aNEvt(EVENT_COMMAND, this, &rCEvt);
    WindowWatch aWatch(this);
    if (Notify(aNEvt) || aWatch.IsDead())
        return;
    if (!mpParent || mpParent->mbDisposed)
        return;
    // The position is moved into the parent's coordinates: (3, 4) in a child at (10, 20) becomes
    // (13, 24).
    Point aPos = rCEvt.GetMousePosPixel() + maPos;
    CommandEvent aParentEvt(aPos, rCEvt.GetCommand(), rCEvt.IsMouseEvent(), rCEvt.GetData());
    mpParent->Command(aParentEvt);
}

long Window::PreNotify(NotifyEvent& rNEvt)
{
    // Goes up to the top window; an override on the way can take the event by returning nonzero.
    // This version itself takes nothing.
    if (mpParent && !mpParent->mbDisposed)
        return mpParent->PreNotify(rNEvt);
    return 0;
}

long Window::Notify(NotifyEvent& rNEvt)
{
    if (rNEvt.GetType() == EVENT_KEYINPUT && (mnStyle & WB_DIALOGCONTROL))
        return ImplHandleDialogKey(*rNEvt.GetKeyEvent()) ? 1 : 0;
    return 0;
}

bool Window::IsTabStop() const
{
    // WB_NOTABSTOP wins if both bits are set.
    return (mnStyle & WB_TABSTOP) && !(mnStyle & WB_NOTABSTOP);
}

void Window::ImplCollectTabStops(std::vector<Window*>& rOut)
{
    for (Window* pChild : maChildren)
    {
        // Skips the whole subtree: controls inside a hidden or disabled panel are no tab stops
        // either.
        if (!pChild->mbVisible || !pChild->mbEnabled || pChild->mbDisposed)
            continue;
        if (pChild->IsTabStop())
            rOut.push_back(pChild);
        // A nested dialog-control window keeps its own cycle, but its controls still take
        // part in the outer order, as tab pages inside a tab dialog do.
        pChild->ImplCollectTabStops(rOut);
    }
}

Window* Window::ImplGetDlgWindow(sal_uInt16 nIndex, bool bForward)
{
    std::vector<Window*> aStops;
    ImplCollectTabStops(aStops);
    if (aStops.empty())
        return nullptr;
    // Counts from the front or from the back. With 4 stops, index 5 forward wraps to stop 1, and
    // index 0 backward is stop 3.
    return aStops[(bForward ? nIndex : aStops.size() - 1 - nIndex) % aStops.size()];
}

bool Window::ImplHandleDialogKey(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    // Tab with KEY_MOD1 or KEY_MOD2 is left for others; Shift just turns the direction round.
    if (rCode.GetCode() != KEY_TAB || rCode.IsMod1() || rCode.IsMod2())
        return false;
    std::vector<Window*> aStops;
    ImplCollectTabStops(aStops);
    if (aStops.empty())
        return false;
    Window* pFocus = state().pFocus;
    auto it = std::find(aStops.begin(), aStops.end(), pFocus);
    // The list size stands for "the focus is on no tab stop"; Tab then goes to the first stop and
    // Shift+Tab to the last. With 3 stops and the focus on the last, Tab wraps to 0 and Shift+Tab
    // goes to 1.
    size_t nCur = it == aStops.end() ? aStops.size() : size_t(it - aStops.begin());
    size_t nNext;
    if (rCode.IsShift())
        nNext = nCur == aStops.size() || nCur == 0 ? aStops.size() - 1 : nCur - 1;
    else
        nNext = nCur == aStops.size() || nCur + 1 == aStops.size() ? 0 : nCur + 1;
    aStops[nNext]->GrabFocus();
    return true;
}

// ---- input routing --------------------------------------------------------------------------

bool Window::DispatchKeyInput(const KeyEvent& rKEvt)
{
    Window* pTarget = keyTarget(state().pFocus);
    // False means that no window could take the key. Once there is a target the result is true,
    // even if nothing used the key.
    if (!pTarget)
        return false;
    WindowWatch aWatch(pTarget);
    pTarget->CallEventListeners(VCLEVENT_WINDOW_KEYINPUT, const_cast<KeyEvent*>(&rKEvt));
    if (aWatch.IsDead())
        return true;
    NotifyEvent aNEvt(EVENT_KEYINPUT, pTarget, &rKEvt);
    // The parents can take the key before the menu bar and the target itself see it.
    if (pTarget->PreNotify(aNEvt) || aWatch.IsDead())
        return true;
    // Keys in an open menu are the menu's: the bar's accelerators and mnemonics would open
    // another menu or run a command under it. So are a dialog's: a window's menu bar under a
    // dialog would run its commands while the dialog is open.
    bool bInDialog = false;
    for (Window* p = pTarget; p && !bInDialog; p = p->GetParent())
        bInDialog = dynamic_cast<Dialog*>(p) != nullptr;
    // Asked before KeyInput, so a menu accelerator wins over the target's own use of the same key.
    if (auto* pWork = dynamic_cast<WorkWindow*>(pTarget->GetTopWindow());
        pWork && !bInDialog && !dynamic_cast<MenuFloatWindow*>(pTarget))
        if (MenuBar* pMenuBar = pWork->GetMenuBar())
            if (pMenuBar->HandleAccelerator(rKEvt.GetKeyCode()))
                return true;
    // The menu bar was handed the key and may have run code that removed the target.
    if (aWatch.IsDead())
        return true;
    pTarget->KeyInput(rKEvt);
    return true;
}

bool Window::DispatchKeyUp(const KeyEvent& rKEvt)
{
    Window* pTarget = keyTarget(state().pFocus);
    if (!pTarget)
        return false;
    // Same order as for a key press, but without the menu bar.
    WindowWatch aWatch(pTarget);
    pTarget->CallEventListeners(VCLEVENT_WINDOW_KEYUP, const_cast<KeyEvent*>(&rKEvt));
    if (aWatch.IsDead())
        return true;
    NotifyEvent aNEvt(EVENT_KEYUP, pTarget, &rKEvt);
    if (pTarget->PreNotify(aNEvt) || aWatch.IsDead())
        return true;
    pTarget->KeyUp(rKEvt);
    return true;
}

namespace
{
struct PostedKey
{
    KeyEvent aEvent;
    static long Run(void*, void* pData)
    {
        PostedKey* p = static_cast<PostedKey*>(pData);
        // The target is chosen now, so the key goes to the window that has the focus when the
        // event runs, not when it was posted.
        Window::DispatchKeyInput(p->aEvent);
        delete p;
        return 0;
    }
};
} // namespace

void Window::PostKeyEvent(const KeyEvent& rKEvt)
{
    // The event gets its own copy of the key, since the caller's may be gone by then; Run deletes
    // it after use.
    Application::PostUserEvent(Link(nullptr, &PostedKey::Run), new PostedKey{rKEvt});
}

void Window::ImplMouse(sal_uInt16 nType, const MouseEvent& rMEvt)
{
    if (mbDisposed)
        return;
    ToolkitState& s = state();
    Point aScreen = OutputToScreenPixel(rMEvt.GetPosPixel());
    // Recorded before a target is looked for, so GetPointerPosPixel is up to date even if no
    // window takes the event.
    s.aPointerScreen = aScreen;
    // A live capture window comes before the hit test and may even belong to another top window.
    Window* pTarget = s.pCapture;
    if (!pTarget || !IsAlive(pTarget) || pTarget->mbDisposed)
        pTarget = FindWindow(rMEvt.GetPosPixel());
    if (!pTarget)
        return;

    if (nType == EVENT_MOUSEMOVE && s.pLastMouse && s.pLastMouse != pTarget &&
        IsAlive(s.pLastMouse) && !s.pLastMouse->mbDisposed)
    {
        // Tells the previous window that the pointer left. The position is in that window's
        // coordinates and may lie outside it; neither its listeners nor PreNotify see this event.
        MouseEvent aLeave(s.pLastMouse->ScreenToOutputPixel(aScreen), 0, MOUSE_LEAVEWINDOW,
                          rMEvt.GetButtons(), rMEvt.GetModifier());
        s.pLastMouse->MouseMove(aLeave);
    }
    s.pLastMouse = pTarget;
    // The leave handler may have deleted or disabled the new target.
    if (!IsAlive(pTarget) || !pTarget->IsInputReachable())
        return;

    // The position arrived relative to this window, while the target may be a deep child or the
    // capture window, so it is converted by way of the screen.
    MouseEvent aEvt(pTarget->ScreenToOutputPixel(aScreen), rMEvt.GetClicks(), rMEvt.GetMode(),
                    rMEvt.GetButtons(), rMEvt.GetModifier());
    WindowWatch aWatch(pTarget);
    sal_uInt32 nListenerEvent = nType == EVENT_MOUSEBUTTONDOWN ? VCLEVENT_WINDOW_MOUSEBUTTONDOWN
                                : nType == EVENT_MOUSEBUTTONUP ? VCLEVENT_WINDOW_MOUSEBUTTONUP
                                                               : VCLEVENT_WINDOW_MOUSEMOVE;
    pTarget->CallEventListeners(nListenerEvent, &aEvt);
    if (aWatch.IsDead())
        return;
    // A nonzero result from PreNotify keeps the event from the target's own handler.
    NotifyEvent aNEvt(nType, pTarget, &aEvt);
    if (pTarget->PreNotify(aNEvt) || aWatch.IsDead())
        return;
    switch (nType)
    {
    case EVENT_MOUSEBUTTONDOWN:
        pTarget->MouseButtonDown(aEvt);
        // The right button asks the window under it for its context menu.
        if (aEvt.IsRight() && !aWatch.IsDead() && IsAlive(pTarget))
            pTarget->Command(CommandEvent(aEvt.GetPosPixel(), COMMAND_CONTEXTMENU, true));
        break;
    case EVENT_MOUSEBUTTONUP:
        pTarget->MouseButtonUp(aEvt);
        break;
    default:
        pTarget->MouseMove(aEvt);
        break;
    }
}

void Window::DispatchMouseButtonDown(const MouseEvent& rMEvt)
{
    ImplMouse(EVENT_MOUSEBUTTONDOWN, rMEvt);
}

void Window::DispatchMouseButtonUp(const MouseEvent& rMEvt)
{
    ImplMouse(EVENT_MOUSEBUTTONUP, rMEvt);
}

void Window::DispatchMouseMove(const MouseEvent& rMEvt)
{
    ImplMouse(EVENT_MOUSEMOVE, rMEvt);
}

void Window::SimulateClick(const Point& rPos, sal_uInt16 nClicks, sal_uInt16 nModifier)
{
    WindowWatch aWatch(this);
    DispatchMouseButtonDown(MouseEvent(rPos, nClicks, MOUSE_SIMPLECLICK, MOUSE_LEFT, nModifier));
    // The press may close or delete this window, in which case no release follows.
    if (!aWatch.IsDead())
        DispatchMouseButtonUp(MouseEvent(rPos, nClicks, MOUSE_SIMPLECLICK, MOUSE_LEFT, nModifier));
}

void Window::DispatchCommand(const CommandEvent& rCEvt)
{
    if (mbDisposed)
        return;
    Window* pTarget = nullptr;
    if (rCEvt.IsMouseEvent())
        pTarget = FindWindow(rCEvt.GetMousePosPixel());
    else
        pTarget = state().pFocus && IsWindowOrChild(state().pFocus) ? state().pFocus : this;
    if (!pTarget || !pTarget->IsInputReachable())
        return;
    // A mouse position is converted to the target's coordinates; that of a keyboard command is
    // passed on as it came.
    Point aPos = rCEvt.IsMouseEvent()
                     ? pTarget->ScreenToOutputPixel(OutputToScreenPixel(rCEvt.GetMousePosPixel()))
                     : rCEvt.GetMousePosPixel();
    CommandEvent aEvt(aPos, rCEvt.GetCommand(), rCEvt.IsMouseEvent(), rCEvt.GetData());
    WindowWatch aWatch(pTarget);
    pTarget->CallEventListeners(VCLEVENT_WINDOW_COMMAND, &aEvt);
    if (aWatch.IsDead())
        return;
    NotifyEvent aNEvt(EVENT_COMMAND, pTarget, &aEvt);
    if (pTarget->PreNotify(aNEvt) || aWatch.IsDead())
        return;
    pTarget->Command(aEvt);
}

// ---- accessibility --------------------------------------------------------------------------

AccessibleRole Window::GetAccessibleRole() const
{
    return mpParent ? AccessibleRole::Panel : AccessibleRole::Window;
}

void Window::FillAccessibleStates(sal_uInt64&) const {}

Window* Window::GetAccessibleParentWindow() const
{
    return mpParent;
}

sal_uInt16 Window::GetAccessibleChildWindowCount() const
{
    sal_uInt16 n = 0;
    // GetAccessibleChildWindow must use the same test, so that its indices run from 0 to this
    // count less 1.
    for (Window* pChild : maChildren)
        if (pChild->mbVisible && !pChild->mbDisposed)
            ++n;
    return n;
}

Window* Window::GetAccessibleChildWindow(sal_uInt16 n) const
{
    // The index drops just at children that pass the first two tests. With a hidden child, then A
    // and B, index 1 skips the hidden one, counts A and returns B.
    for (Window* pChild : maChildren)
        if (pChild->mbVisible && !pChild->mbDisposed && n-- == 0)
            return pChild;
    return nullptr;
}

AccessibleWindow* Window::GetAccessible(bool bCreate)
{
    // Created at the first request and owned by the window, whose destructor deletes it. A
    // disposed window gets no new one but still returns one made earlier.
    if (!mpAccessible && bCreate && !mbDisposed)
        mpAccessible = new AccessibleWindow(this);
    return mpAccessible;
}

// ---- WorkWindow -----------------------------------------------------------------------------

WorkWindow::WorkWindow(Window* pParent, WinBits nStyle) : Window(pParent, nStyle)
{
    SetBackground(Wallpaper(Color(0xF0, 0xF0, 0xF0)));
}

void WorkWindow::ShowFullScreenMode(bool bFullScreen, sal_Int32 nDisplay)
{
    // Another display counts as a change while going or being full screen; on leaving, the display
    // is ignored and the last one stays stored.
    if (bFullScreen == mbFullScreen && (!bFullScreen || nDisplay == mnFullScreenDisplay))
        return;
    mbFullScreen = bFullScreen;
    if (bFullScreen)
        mnFullScreenDisplay = nDisplay;
    // A child window just records the mode, as it has no frame of its own to change.
    if (!GetParent())
        if (guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend())
            pBackend->TopWindowFullScreen(*this);
}

void WorkWindow::SetAlwaysOnTop(bool bOnTop)
{
    if (bOnTop == mbAlwaysOnTop)
        return;
    mbAlwaysOnTop = bOnTop;
    // Set before this call, the new flag can be read by the backend from the window it is given.
    if (!GetParent())
        if (guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend())
            pBackend->TopWindowAlwaysOnTop(*this);
}
