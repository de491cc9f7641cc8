// View frames and child windows.

#include <appframe/docfac.hxx>
#include <appframe/objsh.hxx>
#include <appframe/viewfac.hxx>
#include <appframe/viewfrm.hxx>

#include "ctrlregistry.hxx"

#include <guikit/dockwin.hxx>
#include <guikit/event.hxx>
#include <guikit/split.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <algorithm>
#include <utility>
#include <map>
#include <vector>

namespace
{
// Holds the living frames in order of construction, without owning them. Both constructors append
// and the destructor removes; GetFirst and GetNext walk this list.
std::vector<QfxViewFrame*>& frames()
{
    static std::vector<QfxViewFrame*> aFrames;
    return aFrames;
}
// What Current() returns. SetCurrent can change it without touching any shell.
QfxViewFrame* pCurrentFrame = nullptr;
// The frame whose shells were activated last, or null after that frame has closed. MakeActive sets
// it together with the current frame.
QfxViewFrame* pActiveFrame = nullptr;

// The frames the framework opened for documents, which it owns.
std::vector<std::unique_ptr<QfxViewFrame>>& openedFrames()
{
    static std::vector<std::unique_ptr<QfxViewFrame>> aFrames;
    return aFrames;
}

// Each registration remembers its module, which takes it along when it ends.
struct ChildWinEntry
{
    QfxChildWinFactory aFact;
    // Compared by address only. Null marks a registration made without a module.
    const QfxModule* pModule;
};

// Per id the registrations in their order; the last one serves, and one of a module that ends
// gives way to the one before it.
std::map<sal_uInt16, std::vector<ChildWinEntry>>& factories()
{
    static std::map<sal_uInt16, std::vector<ChildWinEntry>> aMap;
    return aMap;
}

struct ContextEntry
{
    sal_uInt16 nChildWindowId;
    const QfxModule* pModule;
};

// One interface id may have several child windows; entries with the same id keep the order in
// which they were registered.
std::multimap<sal_uInt16, ContextEntry>& contexts()
{
    static std::multimap<sal_uInt16, ContextEntry> aMap;
    return aMap;
}

// A null pDoc accepts frames of every document. To count as visible, a frame must be neither
// marked hidden nor have an invisible window.
bool matches(const QfxViewFrame& r, const QfxObjectShell* pDoc, bool bOnlyVisible)
{
    if (pDoc && r.GetObjectShell() != pDoc)
        return false;
    return !bOnlyVisible || (!r.IsHidden() && const_cast<QfxViewFrame&>(r).GetWindow().IsVisible());
}
} // namespace

// Makes a top window of its own, 800 by 600 pixels. The frame joins the list last, when its
// dispatcher and window are ready for whoever finds it there.
QfxViewFrame::QfxViewFrame(QfxObjectShell* pObjShell, bool bHidden)
    : mpObjShell(pObjShell), mpWindow(std::make_unique<WorkWindow>()), maDispatcher(this),
      maFrame(*this)
{
    maBindings.SetDispatcher(&maDispatcher);
    mpWindow->AddEventListener(LINK(this, QfxViewFrame, WindowFocusHdl));
    mpWindow->SetSizePixel(Size(800, 600));
    if (!bHidden)
        mpWindow->Show();
    frames().push_back(this);
}

// Takes over a window the caller has made and leaves its size and showing to the caller. Such a
// frame also listens to the events of the whole application, so focus landing in any child of its
// window makes it the active frame.
QfxViewFrame::QfxViewFrame(QfxObjectShell* pObjShell, std::unique_ptr<WorkWindow> pWindow,
                           bool bHidden)
    : mpObjShell(pObjShell), mbHidden(bHidden), mbFollowsFocus(true), mpWindow(std::move(pWindow)),
      maDispatcher(this), maFrame(*this)
{
    maBindings.SetDispatcher(&maDispatcher);
    mpWindow->AddEventListener(LINK(this, QfxViewFrame, WindowFocusHdl));
    frames().push_back(this);
    Application::AddEventListener(LINK(this, QfxViewFrame, FocusHdl));
}

// Takes the frame apart in a fixed order: listeners first, so no event reaches a half-dead frame,
// then the view shell while windows and document still exist, then handlers, splitters and child
// windows.
QfxViewFrame::~QfxViewFrame()
{
    if (mpWindow)
        mpWindow->RemoveEventListener(LINK(this, QfxViewFrame, WindowFocusHdl));
    // Only the constructor that takes a window added this listener.
    if (mbFollowsFocus)
        Application::RemoveEventListener(LINK(this, QfxViewFrame, FocusHdl));
    // A closing frame is no longer active; nothing takes its place until a frame is activated.
    if (pActiveFrame == this)
        pActiveFrame = nullptr;
    // The view shell may still reach the frame, its windows and its document.
    mpOwnedViewShell.reset();
    // Both handlers go before the windows, so nothing that happens while those die can call out to
    // their receivers.
    maViewAreaHdl = nullptr;
    maChildWidthHdl = nullptr;
    maSplitters.clear();
    maChildWindows.clear();
    auto& rFrames = frames();
    rFrames.erase(std::remove(rFrames.begin(), rFrames.end(), this), rFrames.end());
    for (QfxViewFrame* p : rFrames)
        if (p->mpCurrentBefore == this)
            p->mpCurrentBefore = mpCurrentBefore;
    if (pCurrentFrame == this)
        pCurrentFrame = mpCurrentBefore;
}

namespace
{
// Empty until SetDocumentShower is called, and CreateViewFrame tests it for that.
QfxViewFrame::DocumentShower& documentShower()
{
    static QfxViewFrame::DocumentShower s_aShower;
    return s_aShower;
}
} // namespace

// Replaces the earlier function; passing an empty one makes CreateViewFrame open its own frames
// again.
void QfxViewFrame::SetDocumentShower(DocumentShower aShower)
{
    documentShower() = std::move(aShower);
}

// Takes the document over and returns the frame that shows it, or null without a document. A
// visible request with view id 0 goes to the document shower if one is set, which then receives
// the document and supplies the result. A hidden request, or one for view 3, say, gets a frame
// here in any case.
QfxViewFrame* QfxViewFrame::CreateViewFrame(std::unique_ptr<QfxObjectShell> pDoc,
                                            sal_uInt16 nViewId, bool bHidden)
{
    if (!pDoc)
        return nullptr;
    if (!bHidden && nViewId == 0 && documentShower())
        return documentShower()(std::move(pDoc));
    auto pFrame = std::make_unique<QfxViewFrame>(pDoc.get(), bHidden);
    // mpObjShell already points to the same document; this member is what keeps it alive.
    pFrame->mpOwnedDoc = std::move(pDoc);
    pFrame->mnViewId = nViewId;
    openedFrames().push_back(std::move(pFrame));
    // The bare pointer stays valid when the list grows, because only the unique_ptrs move, not the
    // frames.
    QfxViewFrame* pNew = openedFrames().back().get();
    // Done once the frame is in the list, so a view shell that looks for its frame there while
    // being built finds it. When no factory has the ordinal, the frame is returned without a view
    // shell.
    pNew->CreateOwnedViewShell(nViewId, false);
    return pNew;
}

// Opens a further frame on a document that stays with the caller and must therefore outlive the
// frame. A null window gives null.
QfxViewFrame* QfxViewFrame::CreateViewFrame(QfxObjectShell& rDoc,
                                            std::unique_ptr<WorkWindow> pWindow, sal_uInt16 nViewId,
                                            bool bHidden)
{
    if (!pWindow)
        return nullptr;
    openedFrames().push_back(
        std::unique_ptr<QfxViewFrame>(new QfxViewFrame(&rDoc, std::move(pWindow), bHidden)));
    QfxViewFrame* pNew = openedFrames().back().get();
    pNew->mnViewId = nViewId;
    pNew->CreateOwnedViewShell(nViewId, false);
    return pNew;
}

// Gets the focus events of all windows in the application, so it must first check that the window
// belongs to this frame.
IMPL_LINK(QfxViewFrame, FocusHdl, void*, pData)
{
    const auto* pEvent = static_cast<const VclWindowEvent*>(pData);
    if (pEvent && pEvent->GetId() == VCLEVENT_WINDOW_GETFOCUS && pEvent->GetWindow() &&
        mpWindow->IsWindowOrChild(pEvent->GetWindow()))
        MakeActive();
    return 0;
}

// The focus given to the frame's top window (by the display, when the person turns to the
// window) goes on to the view, so keys work before anything is clicked. A key that still
// reaches the top window itself (a view that shows no window to take the focus) gets the
// frame's accelerators.
IMPL_LINK(QfxViewFrame, WindowFocusHdl, void*, pData)
{
    const auto* pEvent = static_cast<const VclWindowEvent*>(pData);
    if (!pEvent || pEvent->GetWindow() != mpWindow.get())
        return 0;
    // The event's data is read as a KeyEvent, which holds for this event id only; the id is tested
    // before the cast.
    if (pEvent->GetId() == VCLEVENT_WINDOW_KEYINPUT && mpViewShell && pEvent->GetData())
    {
        mpViewShell->ExecuteAccelerator(*static_cast<const KeyEvent*>(pEvent->GetData()));
        return 0;
    }
    if (pEvent->GetId() != VCLEVENT_WINDOW_GETFOCUS || !mpWindow->HasFocus())
        return 0;
    // The view must lie inside this top window and be open to input; otherwise the focus stays
    // where it is.
    if (Window* pView = mpViewShell ? mpViewShell->GetWindow() : nullptr)
        if (mpWindow->IsWindowOrChild(pView) && pView->IsInputReachable())
            pView->GrabFocus();
    return 0;
}

// Deactivates the shells of the frame active so far, then makes this one current and activates its
// shells. A call for the frame that is already active does nothing, so repeated focus events
// inside one window are cheap.
void QfxViewFrame::MakeActive()
{
    if (pActiveFrame == this)
        return;
    // Set before any shell is called, so IsActive already answers for the new frame in their
    // handlers, and a handler that activates a third frame can be noticed below.
    QfxViewFrame* pOld = std::exchange(pActiveFrame, this);
    if (pOld)
        pOld->ActivateShells(false);
    // a deactivated shell may have activated another frame in turn
    if (pActiveFrame != this)
        return;
    if (pCurrentFrame != this)
        mpCurrentBefore = pCurrentFrame;
    SetCurrent(this);
    // While the count is above 0, DoClose only notes the wish to close. Without it, a shell
    // closing the frame from its Activate would destroy the frame that ActivateShells is still
    // working on.
    ++mnActivating;
    ActivateShells(true);
    // Must stay the last step, because DoClose may destroy this frame.
    if (--mnActivating == 0 && mbClosePending)
        DoClose();
}

bool QfxViewFrame::IsActive() const
{
    return pActiveFrame == this;
}

// Activates the shells from the bottom of the stack up, and deactivates them from the top down, so
// an upper shell works only while those below it are active.
void QfxViewFrame::ActivateShells(bool bActivate)
{
    maDispatcher.Flush();
    // A copy of the stack, since the handlers called below may push or pop shells.
    std::vector<QfxShell*> aShells; // bottom first
    // With three shells, n runs 3, 2, 1 and reads the levels 2, 1, 0. Counting down to n > 0 keeps
    // the unsigned counter from wrapping, also for an empty stack.
    for (sal_uInt16 n = maDispatcher.GetShellCount(); n > 0; --n)
        aShells.push_back(maDispatcher.GetShell(sal_uInt16(n - 1)));
    if (!bActivate)
        std::reverse(aShells.begin(), aShells.end());
    for (QfxShell* pShell : aShells)
    {
        // an earlier shell's handler may have taken a later one off the stack
        if (maDispatcher.GetShellLevel(*pShell) == 0xFFFF)
            continue;
        if (bActivate)
            pShell->Activate(true);
        else
            pShell->Deactivate(true);
    }
}

// Chooses the view factory and lets it build the shell. With bFirst the first registered factory
// is taken and nViewId is ignored; otherwise the ordinal must match. If there is no document or no
// fitting factory, the frame keeps the shell and view id it has.
void QfxViewFrame::CreateOwnedViewShell(sal_uInt16 nViewId, bool bFirst)
{
    const QfxObjectFactory* pFactory = mpObjShell ? &mpObjShell->GetFactory() : nullptr;
    if (!pFactory || pFactory->GetViewFactoryCount() == 0)
        return;
    const QfxViewFactory* pViewFactory =
        bFirst ? &pFactory->GetViewFactory(0) : pFactory->GetViewFactoryByOrdinal(nViewId);
    if (!pViewFactory)
        return;
    // Stored before CreateInstance, so the new view shell can already ask the frame for its view
    // id.
    mnViewId = pViewFactory->GetOrdinal();
    mpOwnedViewShell.reset(pViewFactory->CreateInstance(this, nullptr));
}

// Replaces the document inside an existing frame and shows it with its first registered view. The
// result is true whenever a document was given, even if that document has no view factory. A null
// document leaves the frame untouched.
bool QfxViewFrame::InsertDocument(std::unique_ptr<QfxObjectShell> pDoc)
{
    if (!pDoc)
        return false;
    // The old view shell goes while its document still exists.
    mpOwnedViewShell.reset();
    // Redirected before the assignment below destroys the old owned document, so the pointer does
    // not lead to a dead one.
    mpObjShell = pDoc.get();
    mpOwnedDoc = std::move(pDoc);
    CreateOwnedViewShell(0, true);
    return true;
}

// Closes a frame that the framework owns. False means the frame is not in openedFrames, as one its
// creator holds directly, and it stays open. After true the caller must not use the frame any
// more, though during activation its end is put off until MakeActive has finished.
bool QfxViewFrame::DoClose()
{
    auto& rOpened = openedFrames();
    auto it =
        std::find_if(rOpened.begin(), rOpened.end(),
                     [this](const std::unique_ptr<QfxViewFrame>& p) { return p.get() == this; });
    if (it == rOpened.end())
        return false;
    if (mnActivating)
    {
        mbClosePending = true;
        return true;
    }
    // Taken out first: a view shell dying with the frame may look at the list.
    std::unique_ptr<QfxViewFrame> pThis = std::move(*it);
    // Removes the slot that the move left empty. The frame itself dies when pThis goes out of
    // scope at the return.
    rOpened.erase(it);
    return true;
}

// Closes the newest frame first and looks at the list afresh each time, since a dying frame's
// shell may close others.
void QfxViewFrame::CloseAllOpened()
{
    while (!openedFrames().empty())
        openedFrames().back()->DoClose();
}

TYPEINIT1(QfxFrameItem, QfxPoolItem);

// Frames are compared by address.
bool QfxFrameItem::operator==(const QfxPoolItem& rItem) const
{
    return QfxPoolItem::operator==(rItem) &&
           static_cast<const QfxFrameItem&>(rItem).mpFrame == mpFrame;
}

// The copy points to the same frame and belongs to the caller; the pool plays no part.
QfxPoolItem* QfxFrameItem::Clone(QfxItemPool*) const
{
    return new QfxFrameItem(*this);
}

bool QfxViewFrame::Resize(bool)
{
    return mpViewShell != nullptr;
}

QfxViewFrame* QfxViewFrame::Current()
{
    return pCurrentFrame;
}

// Only moves the pointer. A frame that should have its shells activated needs MakeActive.
void QfxViewFrame::SetCurrent(QfxViewFrame* pFrame)
{
    pCurrentFrame = pFrame;
}

QfxViewFrame* QfxViewFrame::GetFirst(const QfxObjectShell* pDoc, bool bOnlyVisible)
{
    for (QfxViewFrame* p : frames())
        if (matches(*p, pDoc, bOnlyVisible))
            return p;
    return nullptr;
}

// Continues the walk begun by GetFirst with the same filter. Null means the end, or that rPrev is
// no longer in the list.
QfxViewFrame* QfxViewFrame::GetNext(const QfxViewFrame& rPrev, const QfxObjectShell* pDoc,
                                    bool bOnlyVisible)
{
    auto& rFrames = frames();
    auto it = std::find(rFrames.begin(), rFrames.end(), &rPrev);
    if (it == rFrames.end())
        return nullptr;
    for (++it; it != rFrames.end(); ++it)
        if (matches(**it, pDoc, bOnlyVisible))
            return *it;
    return nullptr;
}

// Tells whether the id has a registration, not whether this frame has such a window.
bool QfxViewFrame::KnowsChildWindow(sal_uInt16 nId) const
{
    return QfxChildWindow::GetFactory(nId) != nullptr;
}

// True only for a window that is showing. One that was hidden rather than deleted counts as absent
// here, though GetChildWindow still returns it.
bool QfxViewFrame::HasChildWindow(sal_uInt16 nId) const
{
    auto it = maChildWindows.find(nId);
    return it != maChildWindows.end() && it->second->GetWindow() &&
           it->second->GetWindow()->IsVisible();
}

QfxChildWindow* QfxViewFrame::GetChildWindow(sal_uInt16 nId) const
{
    auto it = maChildWindows.find(nId);
    return it == maChildWindows.end() ? nullptr : it->second.get();
}

// Switches a child window on or off. Off asks QueryClose first, which may refuse, and then hides
// or deletes. On creates the window if the frame has none, then shows it. Either way the slot is
// invalidated, so its buttons fetch the new state, and the layout is redone. An id without a
// factory, or switching off what does not exist, changes nothing.
void QfxViewFrame::SetChildWindow(sal_uInt16 nId, bool bOn, bool bSetFocus)
{
    auto it = maChildWindows.find(nId);
    if (!bOn)
    {
        if (it == maChildWindows.end() || !it->second->QueryClose())
            return;
        // A window that is only hidden keeps its contents, and the next switching on shows it
        // again without asking the factory.
        if (it->second->IsHideNotDelete())
        {
            if (Window* pWin = it->second->GetWindow())
                pWin->Hide();
        }
        else
            maChildWindows.erase(it);
        maBindings.Invalidate(nId);
        ArrangeChildWindows();
        return;
    }
    if (it == maChildWindows.end())
    {
        const QfxChildWinFactory* pFact = QfxChildWindow::GetFactory(nId);
        if (!pFact || !pFact->pCtor)
            return;
        // A copy, so whatever the creation function changes in it leaves the registration as it
        // was.
        QfxChildWinInfo aInfo = pFact->aInfo;
        QfxChildWindow* pChild = pFact->pCtor(mpWindow.get(), nId, &maBindings, &aInfo);
        if (!pChild)
            return;
        it = maChildWindows.emplace(nId, std::unique_ptr<QfxChildWindow>(pChild)).first;
    }
    if (Window* pWin = it->second->GetWindow())
    {
        pWin->Show();
        if (bSetFocus && it->second->WantsFocus())
            pWin->GrabFocus();
    }
    maBindings.Invalidate(nId);
    ArrangeChildWindows();
}

// Goes by visibility, so a hidden child window is shown again rather than closed.
void QfxViewFrame::ToggleChildWindow(sal_uInt16 nId)
{
    SetChildWindow(nId, !HasChildWindow(nId));
}

// Only changes the visibility of an existing child window: it creates none, does not ask
// QueryClose and invalidates no slot.
void QfxViewFrame::ShowChildWindow(sal_uInt16 nId, bool bVisible)
{
    if (QfxChildWindow* pChild = GetChildWindow(nId))
        if (Window* pWin = pChild->GetWindow())
            pWin->Show(bVisible);
    ArrangeChildWindows();
}

// ---- the view's area and the docked child windows ----------------------------------------------

void QfxViewFrame::SetViewAreaHdl(std::function<void(const Rectangle&)> aHdl)
{
    // The handler gets the rectangle left for the view each time ArrangeChildWindows has run;
    // setting it does not call it.
    maViewAreaHdl = std::move(aHdl);
}

void QfxViewFrame::SetChildWindowWidthHdl(std::function<void(sal_uInt16, long)> aHdl)
{
    maChildWidthHdl = std::move(aHdl);
}

// A width set by SetChildWindowWidth comes first, then the size a docking window asks for if it is
// above 0, then the default.
long QfxViewFrame::GetChildWindowWidth(sal_uInt16 nId) const
{
    if (auto it = maChildWidths.find(nId); it != maChildWidths.end())
        return it->second;
    if (QfxChildWindow* pChild = GetChildWindow(nId))
        if (auto* pDock = dynamic_cast<DockingWindow*>(pChild->GetWindow()))
            if (const long nWidth = pDock->CalcDockingSize().Width(); nWidth > 0)
                return nWidth;
    return DEFAULT_CHILD_WIDTH;
}

// The width is kept even when the frame has no such child window yet, and is used once it opens.
void QfxViewFrame::SetChildWindowWidth(sal_uInt16 nId, long nWidth)
{
    // A width nobody could grab again is no width to keep.
    maChildWidths[nId] = std::max(nWidth, MIN_CHILD_WIDTH);
    ArrangeChildWindows();
}

Splitter* QfxViewFrame::GetChildWindowSplitter(sal_uInt16 nId) const
{
    auto it = maSplitters.find(nId);
    return it == maSplitters.end() ? nullptr : it->second.get();
}

// Remembers the area, so later changes to the child windows can be laid out again without the
// caller passing it anew.
void QfxViewFrame::ArrangeChildWindows(const Rectangle& rArea)
{
    maViewArea = rArea;
    mbHasViewArea = true;
    ArrangeChildWindows();
}

// Bottom bars along the area's bottom edge at their own height, the whole width; then left
// ones from the left edge inwards, right ones from the right edge, each followed by its
// splitter; a side takes no more than the area leaves, so a tiny window shows the view with
// width 0 rather than windows of negative size.
void QfxViewFrame::ArrangeChildWindows()
{
    // Nothing is placed until an area was given once. mbArranging stops a second run from starting
    // inside this one, as when the view area handler changes a child window.
    if (!mbHasViewArea || mbArranging || !mpWindow)
        return;
    mbArranging = true;
    long nLeft = maViewArea.Left();
    // nLeft and nRight bound the part not yet taken, with nRight just past its last pixel. An area
    // at 0 with width 1000 starts as 0 and 1000, and both move inwards as windows are placed.
    long nRight = maViewArea.Left() + std::max(0L, maViewArea.GetWidth());
    const long nTop = maViewArea.Top();
    long nHeight = std::max(0L, maViewArea.GetHeight());
    for (auto& [nId, pChild] : maChildWindows)
        if (Window* pWin = pChild->GetWindow(); pChild->GetAlignment() == QFX_ALIGN_BOTTOM &&
                                                Window::IsAlive(pWin) && pWin->IsVisible())
        {
            // A docking window at the bottom is placed by the view it serves (the formula's
            // command window keeps its own share), or floats: only plain bars are placed here.
            if (dynamic_cast<const DockingWindow*>(pWin))
                continue;
            // The bar gets what is left at most. In an area 600 high, a bar of 40 leaves 560 and
            // sits 560 below the top; a second bar is then placed above it.
            const long nOwn = std::min(pWin->GetOutputSizePixel().Height(), nHeight);
            nHeight -= nOwn;
            pWin->SetPosSizePixel(Point(nLeft, nTop + nHeight), Size(nRight - nLeft, nOwn));
        }
    for (auto& [nId, pChild] : maChildWindows)
    {
        const QfxChildAlignment eAlign = pChild->GetAlignment();
        Window* pWin = pChild->GetWindow();
        // a docking window that floats takes no room of the frame
        const auto* pDock = dynamic_cast<const DockingWindow*>(pWin);
        // Only windows aligned left or right take room at the sides, and a floating one gives its
        // room back.
        const bool bDocked = (eAlign == QFX_ALIGN_LEFT || eAlign == QFX_ALIGN_RIGHT) &&
                             !(Window::IsAlive(pWin) && pDock && pDock->IsFloatingMode());
        const bool bShown = bDocked && Window::IsAlive(pWin) && pWin->IsVisible();
        // Makes an empty entry for a child window that has had no splitter yet, so code walking
        // maSplitters can meet null pointers.
        std::unique_ptr<Splitter>& rpSplitter = maSplitters[nId];
        if (!bShown)
        {
            // The splitter is kept for the next time the window is shown or docked.
            if (rpSplitter)
                rpSplitter->Hide();
            continue;
        }
        if (!rpSplitter)
        {
            rpSplitter = std::make_unique<Splitter>(mpWindow.get(), WB_HORZ);
            rpSplitter->SetEndSplitHdl(Link(this, &QfxViewFrame::SplitHdl));
        }
        // Room is set aside for the splitter first. If SPLITTER_WIDTH were 4 and 100 pixels were
        // free, a window wanting 150 would get 96 and the splitter 4, leaving the view 0. With 3
        // pixels free, the window would get 0 and the splitter 3. Thus nLeft does not pass nRight.
        const long nRoom = std::max(0L, nRight - nLeft - SPLITTER_WIDTH);
        const long nWidth = std::min(GetChildWindowWidth(nId), nRoom);
        const long nSplitter = std::min(SPLITTER_WIDTH, nRight - nLeft - nWidth);
        if (eAlign == QFX_ALIGN_LEFT)
        {
            pWin->SetPosSizePixel(Point(nLeft, nTop), Size(nWidth, nHeight));
            rpSplitter->SetPosSizePixel(Point(nLeft + nWidth, nTop), Size(nSplitter, nHeight));
            // The position is the bar's left edge, in the coordinates in which the windows are
            // placed; ImplSplitDone counts on that.
            rpSplitter->SetSplitPosPixel(nLeft + nWidth);
            // The bar cannot be dragged further left than MIN_CHILD_WIDTH from the window's edge.
            // The rectangle stays at least 1 pixel wide even when the frame is narrower than that.
            rpSplitter->SetDragRectPixel(
                Rectangle(Point(nLeft + MIN_CHILD_WIDTH, nTop),
                          Size(std::max(1L, nRight - nLeft - MIN_CHILD_WIDTH), 1)));
            nLeft += nWidth + nSplitter;
        }
        else
        {
            pWin->SetPosSizePixel(Point(nRight - nWidth, nTop), Size(nWidth, nHeight));
            rpSplitter->SetPosSizePixel(Point(nRight - nWidth - nSplitter, nTop),
                                        Size(nSplitter, nHeight));
            rpSplitter->SetSplitPosPixel(nRight - nWidth - nSplitter);
            // The mirror case: here the bar is kept MIN_CHILD_WIDTH away from the right edge.
            rpSplitter->SetDragRectPixel(Rectangle(
                Point(nLeft, nTop), Size(std::max(1L, nRight - nLeft - MIN_CHILD_WIDTH), 1)));
            nRight -= nWidth + nSplitter;
        }
        rpSplitter->Show();
    }
    // The splitter of a child window that was deleted goes with it.
    for (auto& [nId, rpSplitter] : maSplitters)
        if (rpSplitter && !maChildWindows.count(nId))
            rpSplitter->Hide();
    // What neither the bottom bars nor the side windows took. It may be empty, but has no negative
    // size.
    const Rectangle aRest(Point(nLeft, nTop), Size(std::max(0L, nRight - nLeft), nHeight));
    // Called while mbArranging is still set, so a handler that causes another arrangement does not
    // recurse.
    if (maViewAreaHdl)
        maViewAreaHdl(aRest);
    mbArranging = false;
}

// The link passes only the splitter, so the child window's id is found by comparing pointers.
long QfxViewFrame::SplitHdl(void* pThis, void* pSplitter)
{
    auto* pFrame = static_cast<QfxViewFrame*>(pThis);
    for (auto& [nId, rpSplitter] : pFrame->maSplitters)
        if (rpSplitter.get() == pSplitter)
        {
            pFrame->ImplSplitDone(nId, rpSplitter->GetSplitPosPixel());
            break;
        }
    return 0;
}

// Turns the place where the bar was dropped into a width, stores it and reports it. For a window
// on the left at x 10, a bar dropped at 260 gives 250. For one on the right whose right edge is at
// 1000, a bar at 596 with a splitter width of 4 would give 400.
void QfxViewFrame::ImplSplitDone(sal_uInt16 nId, long nSplitPos)
{
    QfxChildWindow* pChild = GetChildWindow(nId);
    if (!pChild || !pChild->GetWindow())
        return;
    const Window* pWin = pChild->GetWindow();
    // The bar's new place is the child window's new inner edge.
    const long nWidth =
        pChild->GetAlignment() == QFX_ALIGN_LEFT
            ? nSplitPos - pWin->GetPosPixel().X()
            : pWin->GetPosPixel().X() + pWin->GetSizePixel().Width() - nSplitPos - SPLITTER_WIDTH;
    // Also arranges the windows anew, so the bar jumps back if the width had to be raised to the
    // minimum.
    SetChildWindowWidth(nId, nWidth);
    // Reports the width as stored, after the lower limit was applied, not the raw one from the
    // drag.
    if (maChildWidthHdl)
        maChildWidthHdl(nId, GetChildWindowWidth(nId));
}

// ---- QfxChildWindow -------------------------------------------------------------------------

QfxChildWindow::QfxChildWindow(Window* pParentWindow, sal_uInt16 nId)
    : mpParent(pParentWindow), mnType(nId)
{
}

// The child window owns its window, but the window may already have gone, so it is deleted only
// while alive.
QfxChildWindow::~QfxChildWindow()
{
    if (Window::IsAlive(mpWindow))
        delete mpWindow;
}

// Without a living window the default values are returned.
QfxChildWinInfo QfxChildWindow::GetInfo() const
{
    QfxChildWinInfo aInfo;
    if (mpWindow && Window::IsAlive(mpWindow))
    {
        aInfo.bVisible = mpWindow->IsVisible();
        aInfo.aPos = mpWindow->GetPosPixel();
        aInfo.aSize = mpWindow->GetSizePixel();
    }
    return aInfo;
}

// Stores a copy of the factory, with bVisible taking the place of the visibility in its info. If
// module A registers an id, then B, B's factory serves; if A registers it again, its old entry
// goes, the new one is added last and A's serves.
void QfxChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule,
                                         const QfxChildWinFactory& rFact)
{
    QfxChildWinFactory aFact = rFact;
    aFact.aInfo.bVisible = bVisible;
    // A module registering an id again replaces its own registration.
    std::vector<ChildWinEntry>& rEntries = factories()[rFact.nId];
    std::erase_if(rEntries, [pModule](const ChildWinEntry& r) { return r.pModule == pModule; });
    rEntries.push_back(ChildWinEntry{aFact, pModule});
}

// Null for an id never registered, and also for one whose list became empty when its modules
// ended. The pointer leads into the list and is good only until registrations for that id change.
const QfxChildWinFactory* QfxChildWindow::GetFactory(sal_uInt16 nId)
{
    auto it = factories().find(nId);
    return it == factories().end() || it->second.empty() ? nullptr : &it->second.back().aFact;
}

// Removes the module's entries from both tables, after which GetFactory falls back to an earlier
// registration of another module, if there is one.
void QfxForgetModuleChildWindows(const QfxModule* pModule)
{
    for (auto& [nId, rEntries] : factories())
        std::erase_if(rEntries, [pModule](const ChildWinEntry& r) { return r.pModule == pModule; });
    std::erase_if(contexts(), [pModule](const auto& r) { return r.second.pModule == pModule; });
}

void QfxChildWindow::ImplResetFactoriesForTest()
{
    // A live module's registrations stay: it registers them once and takes them when it ends.
    QfxForgetModuleChildWindows(nullptr);
}

// Entries are only added, so registering the same pair twice makes GetContexts list the id twice.
void QfxChildWindowContext::RegisterChildWindowContext(sal_uInt16 nInterfaceId, QfxModule* pModule,
                                                       sal_uInt16 nChildWindowId)
{
    contexts().emplace(nInterfaceId, ContextEntry{nChildWindowId, pModule});
}

// Gives the child window ids in order of registration, or an empty list for an unknown interface.
std::vector<sal_uInt16> QfxChildWindowContext::GetContexts(sal_uInt16 nInterfaceId)
{
    std::vector<sal_uInt16> aIds;
    auto aRange = contexts().equal_range(nInterfaceId);
    for (auto it = aRange.first; it != aRange.second; ++it)
        aIds.push_back(it->second.nChildWindowId);
    return aIds;
}

// Looks through all frames of this document, hidden ones included, and is true as soon as one is
// in place. A document without frames gives false.
bool QfxObjectShell::IsUIActive() const
{
    for (QfxViewFrame* pFrame = QfxViewFrame::GetFirst(this, false); pFrame;
         pFrame = QfxViewFrame::GetNext(*pFrame, this, false))
        if (pFrame->GetFrame().IsInPlace())
            return true;
    return false;
}
