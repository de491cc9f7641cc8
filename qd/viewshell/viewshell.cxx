// The view shell base class: its windows made and released, input passed to the current function,
// the pane's layout, and the shell's link to the document.

#include <viewshell/viewshell.hxx>
#include <viewshell/functioncalls.hxx>
#include <viewshell/showcalls.hxx>
#include <controller/drawcontroller.hxx>
#include <view/bezierobjectbar.hxx>
#include <view/graphicobjectbar.hxx>
#include <view/textobjectbar.hxx>
#include <view/mediaobjectbar.hxx>
#include <view/tableobjectbar.hxx>
#include <view/smarttag.hxx>
#include <slots/editslots.hxx>

#include <view/view.hxx>
#include <uitools/transfer.hxx>
#include <viewshell/toolbarmanagerlock.hxx>

#include <docmodel/docviewhooks.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/outputquality.hxx>
#include <viewshell/window.hxx>
#include <viewshell/windowupdater.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <viewshell/zoomlist.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdundo.hxx>

#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/menu.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/wall.hxx>
#include <itemstore/items.hxx>

#include <algorithm>

namespace qd
{
// Builds a document pane and keeps it running: the constructors all end in construct(), which
// makes the content window and scroll bars and registers the object bar factory, and the
// destructor takes these down in a fixed order. Events reach the smart tags before the current
// editing function, and a mouse press holds back tool bar changes until it is over. Resize takes
// the parent window's size as the view area and ArrangeWindows divides it up. mxCurrentFunction
// and mxOldFunction are shared by the input and function methods, which dispose a function once
// neither needs it. Init and Exit, like Activate and Deactivate, are pairs that make and undo the
// link to the document shell.
TYPEINIT1(ViewShell, QfxShell);

namespace
{
constexpr sal_uInt16 SID_ZOOM_VISAREA = 27114;
// The status bar's zoom field and zoom slider.
constexpr sal_uInt16 ZOOM_STATE_SLOTS[] = {10000, 11065};
constexpr sal_uInt16 SID_NAVIGATOR_INIT = 27289;
constexpr sal_uInt16 SID_3D_STATE = 10645;
constexpr sal_uInt16 SID_ATTR_CHAR_FONT = 10007;
constexpr sal_uInt16 SID_ATTR_CHAR_FONTHEIGHT = 10015;
constexpr QfxCallMode CALLMODE_ASYNCHRON_RECORD = QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD;
constexpr WinBits SCROLLBAR_HORZ_STYLE = WB_HORZ | WB_DRAG;
constexpr WinBits SCROLLBAR_VERT_STYLE = WB_VERT | WB_DRAG;

// The shell's windows are children of the pane window, which deletes its children when it
// dies first: a child already gone is not deleted again.
template <class T> std::shared_ptr<T> childWindow(T* pWindow)
{
    return std::shared_ptr<T>(pWindow,
                              [](T* p)
                              {
                                  if (::Window::IsAlive(p))
                                      delete p;
                              });
}

// The settings the document was read with for the window being opened: the n-th window showing
// the document (its own frame already counts) starts from the n-th frame view of the document.
FrameView* storedFrameViewOf(QdDrawDocument* pDoc)
{
    DrawDocShell* pShell = pDoc ? pDoc->GetDocSh() : nullptr;
    if (!pShell)
        return nullptr;
    // Counts the frames on this document whose view shell is a ViewShellBase; frames with another
    // kind of view shell do not shift the index.
    sal_uInt32 nBases = 0;
    for (QfxViewFrame* pFrame = QfxViewFrame::GetFirst(pShell, false); pFrame;
         pFrame = QfxViewFrame::GetNext(*pFrame, pShell, false))
        if (dynamic_cast<ViewShellBase*>(pFrame->GetViewShell()))
            ++nBases;
    // With two windows open nBases is 2 and frame view 1 is asked for. Zero needs its own answer
    // because nBases is unsigned and nBases - 1 would wrap round to a huge index.
    return nBases > 0 ? pDoc->GetFrameView(nBases - 1) : nullptr;
}

// The rulers are held by a plain unique_ptr, whose deleter knows nothing of a parent that has
// already destroyed the window. In that case the pointer is let go without a delete, and the reset
// after it finds nothing to do.
void releaseWindow(std::unique_ptr<::Window>& rpWindow)
{
    if (rpWindow && !::Window::IsAlive(rpWindow.get()))
        (void)rpWindow.release();
    rpWindow.reset();
}

// Null when the document has no document shell, or when that shell has no active view shell; both
// hooks below build on this answer.
ViewShell* activeShellOf(const QdDrawDocument& rDoc)
{
    const DrawDocShell* pDocShell = rDoc.GetDocSh();
    return pDocShell ? pDocShell->GetActiveViewShell() : nullptr;
}

// Installed as a document view hook by construct(). The page in the drawing view's page view comes
// first; the shell's own actual page is the answer only while there is no view or the view shows
// no page.
QdrPage* shownPageOf(const QdDrawDocument& rDoc)
{
    const ViewShell* pShell = activeShellOf(rDoc);
    if (!pShell)
        return nullptr;
    if (pShell->GetView() && pShell->GetView()->GetQdrPageView())
        return pShell->GetView()->GetQdrPageView()->GetPage();
    return pShell->GetActualPage();
}

// The second hook. It touches the view only if something is marked, so a view without a selection
// gets no unmark call.
void unmarkActiveViewOf(const QdDrawDocument& rDoc)
{
    if (ViewShell* pShell = activeShellOf(rDoc))
        if (View* pView = pShell->GetView(); pView && pView->AreObjectsMarked())
            pView->UnmarkAllObj();
}
} // namespace

// Makes the object bars of a view shell for the view shell manager, a new one on every call,
// over the view shell and its drawing view. Of the bars the bezier, text, table, graphic and
// media object bars are built; the others (extrusion and fontwork) answer none.
class ViewShellObjectBarFactory : public ShellFactory<QfxShell>
{
public:
    explicit ViewShellObjectBarFactory(ViewShell& rViewShell) : mrViewShell(rViewShell) {}
    // The caller owns the returned shell and gives it back through ReleaseShell, which deletes it.
    // The window and frame view arguments play no part.
    QfxShell* CreateShell(ShellId nId, ::Window*, FrameView*) override
    {
        switch (nId)
        {
        case BEZIER_OBJECT_BAR:
            return new BezierObjectBar(&mrViewShell, mrViewShell.GetView());
        // This bar also needs the document's item pool, so a shell without a document gets no text
        // bar instead of a null dereference.
        case TEXT_OBJECT_BAR:
            return mrViewShell.GetDoc()
                       ? new TextObjectBar(&mrViewShell, mrViewShell.GetDoc()->GetItemPool(),
                                           mrViewShell.GetView())
                       : nullptr;
        case TABLE_OBJECT_BAR:
            return new TableObjectBar(&mrViewShell, mrViewShell.GetView());
        case GRAPHIC_OBJECT_BAR:
            return new GraphicObjectBar(&mrViewShell, mrViewShell.GetView());
        case MEDIA_OBJECT_BAR:
            return new MediaObjectBar(&mrViewShell, mrViewShell.GetView());
        default:
            return nullptr;
        }
    }
    void ReleaseShell(QfxShell* pShell) override { delete pShell; }

private:
    static constexpr ShellId BEZIER_OBJECT_BAR = 23015;
    static constexpr ShellId TEXT_OBJECT_BAR = 23016;
    static constexpr ShellId TABLE_OBJECT_BAR = 23018;
    static constexpr ShellId GRAPHIC_OBJECT_BAR = 23030;
    static constexpr ShellId MEDIA_OBJECT_BAR = 23031;
    ViewShell& mrViewShell;
};

// Gives the number that WriteUserDataSequence stores behind "view": an outline shell yields
// "view3". Kinds without a case of their own, such as notes and handout, share 1 with the slide
// view.
sal_Int32 ViewShell::Implementation::GetViewId() const
{
    switch (mrViewShell.GetShellType())
    {
    case ST_OUTLINE:
        return 3;
    case ST_SLIDE_SORTER:
        return 2;
    case ST_PRESENTATION:
        return 4;
    default:
        return 1;
    }
}

// The frame argument is unused, since GetViewFrame asks the view shell base for it each time.
ViewShell::ViewShell(QfxViewFrame*, ::Window* pParentWindow, ViewShellBase& rViewShellBase,
                     bool bAllowCenter)
    : mpParentWindow(pParentWindow), mpViewShellBase(&rViewShellBase)
{
    construct(bAllowCenter);
}

// Takes over only the view shell base and the centring choice of the other shell; the windows are
// made anew in the given parent. If the other shell has no content window, centring is allowed.
ViewShell::ViewShell(QfxViewFrame*, ::Window* pParentWindow, const ViewShell& rShell)
    : mpParentWindow(pParentWindow), mpViewShellBase(rShell.mpViewShellBase)
{
    construct(!rShell.mpContentWindow || rShell.mpContentWindow->IsCenterAllowed());
}

// For a shell without a pane: it makes a work window of its own to serve as parent, and
// mpOwnParent keeps that window for the shell.
ViewShell::ViewShell(ViewShellBase& rViewShellBase)
    : mpParentWindow(nullptr), mpViewShellBase(&rViewShellBase)
{
    mpOwnParent = std::make_unique<WorkWindow>();
    mpParentWindow = mpOwnParent.get();
    construct(true);
}

// Common part of the three constructors. mpParentWindow and mpViewShellBase must be set before the
// call, because the windows, the preview test and the manager lookup below use them.
void ViewShell::construct(bool bAllowCenter)
{
    // The hooks are reached through one accessor and take plain functions, not this shell: they
    // look up the active shell at the time of the call, so a later shell writes the same two
    // values again.
    DocumentViewHooks& rHooks = GetDocumentViewHooks();
    rHooks.mpShownPage = &shownPageOf;
    rHooks.mpUnmarkActiveView = &unmarkActiveViewOf;
    try
    {
        mpWindowUpdater = std::make_unique<WindowUpdater>();
        mpImpl = std::make_unique<Implementation>(*this);
        meShellType = ST_NONE;
        mpZoomList = std::make_unique<ZoomList>(this);

        mpContentWindow = childWindow(new qd::Window(mpParentWindow));
        // No function exists yet, so this only records the window; later calls also pass the
        // window on to the current function.
        SetActiveWindow(mpContentWindow.get());
        if (mpParentWindow)
            mpParentWindow->SetBackground();
        mpContentWindow->SetBackground();
        mpContentWindow->SetCenterAllowed(bAllowCenter);
        // The window now points back at this shell. The destructor and the catch block below both
        // clear that pointer.
        mpContentWindow->SetViewShell(this);
        if (mpParentWindow)
            mpContentWindow->SetPosSizePixel(mpParentWindow->GetPosPixel(),
                                             mpParentWindow->GetSizePixel());
        mpContentWindow->Show();
        mpContentWindow->Resize();

        // A preview gets no scroll bars and no corner box, so these pointers may be null for the
        // whole life of the shell and the layout code has to test them.
        if (!mpViewShellBase->IsPreview())
        {
            mpHScrollBar = childWindow(new ScrollBar(mpParentWindow, SCROLLBAR_HORZ_STYLE));
            mpVScrollBar = childWindow(new ScrollBar(mpParentWindow, SCROLLBAR_VERT_STYLE));
            mpHScrollBar->EnableRTL(false);
            for (ScrollBar* pBar : {mpHScrollBar.get(), mpVScrollBar.get()})
            {
                pBar->SetSizePixel(pBar->GetOptimalSize());
                pBar->SetRange(Range(0, SCROLL_RANGE));
                pBar->Show();
            }
            mpHScrollBar->SetScrollHdl(LINK(this, ViewShell, HScrollHdl));
            mpVScrollBar->SetScrollHdl(LINK(this, ViewShell, VScrollHdl));
            // The vertical bar's width and the horizontal bar's height, which the layout takes off
            // the right and the bottom edge. They are read after the bars got their optimal size
            // above.
            maScrBarWH =
                Size(mpVScrollBar->GetSizePixel().Width(), mpHScrollBar->GetSizePixel().Height());
            mpScrBarWH = childWindow(new ScrollBarBox(mpParentWindow));
            mpScrBarWH->Show();
        }

        SetName(rtl::OUString(u"ViewShell"));
        mpWindowUpdater->SetViewShell(*this);
        mpWindowUpdater->SetDocument(GetDoc());

        // The same shared pointer is kept in mpImpl because the destructor needs it to take the
        // factory out of the manager again.
        mpImpl->mpObjectBarFactory = std::make_shared<ViewShellObjectBarFactory>(*this);
        if (std::shared_ptr<ViewShellManager> pManager = mpViewShellBase->GetViewShellManager())
            pManager->AddSubShellFactory(this, mpImpl->mpObjectBarFactory);

        if (mpParentWindow)
            mpParentWindow->Show();
        // The result is dropped on purpose: the call fills mxDocShell, which the destructor later
        // locks without having to ask for the document.
        docShell();
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor throws, so the window's
        // pointer to this half-built shell has to be cleared here before the members are
        // destroyed.
        if (mpContentWindow)
            mpContentWindow->SetViewShell(nullptr);
        throw;
    }
}

// Answers from the weak reference while it is alive and otherwise asks the document again. A
// failed lookup is not remembered, so a shell that gets its document later still finds the
// document shell. The lock yields a pointer to a pointer, hence the dereference.
DrawDocShell* ViewShell::docShell()
{
    if (auto pShell = mxDocShell.lock())
        return *pShell;
    QdDrawDocument* pDoc = GetDoc();
    DrawDocShell* pDocShell = pDoc ? pDoc->GetDocSh() : nullptr;
    if (pDocShell)
        mxDocShell = pDocShell->GetWeakReference();
    return pDocShell;
}

// Only the main view shell is the one the document works with.
void ViewShell::connectToDocShell()
{
    if (DrawDocShell* pDocShell = docShell())
        pDocShell->Connect(this);
}

// Locks the weak reference instead of calling docShell(), so that a document shell that is gone is
// not looked up afresh just to be disconnected.
void ViewShell::disconnectFromDocShell()
{
    if (auto pShell = mxDocShell.lock())
        (*pShell)->Disconnect(this);
}

// Goes from the outside in: the document shell and the view shell manager let go of this shell
// first, then the window loses its back pointer, and only then are the members destroyed.
ViewShell::~ViewShell()
{
    DeleteClients();
    if (auto pShell = mxDocShell.lock())
        (*pShell)->Disconnect(this);
    // A shell that dies while still active must not stay on the stack as a dangling entry.
    if (std::shared_ptr<ViewShellManager> pManager = mpViewShellBase->GetViewShellManager())
        pManager->DeactivateViewShell(this);
    // The pane window may have died first and taken the content window with it; the shared pointer
    // is then still set but must not be followed.
    if (mpContentWindow && ::Window::IsAlive(mpContentWindow.get()))
        mpContentWindow->SetViewShell(nullptr);
    mpZoomList.reset();
    // This must come before mpImpl is reset, since mpImpl holds the factory pointer that names the
    // registration.
    if (mpImpl && mpImpl->mpObjectBarFactory)
        if (std::shared_ptr<ViewShellManager> pManager = mpViewShellBase->GetViewShellManager())
            pManager->RemoveSubShellFactory(this, mpImpl->mpObjectBarFactory);
    mpWindowUpdater.reset();
    mpImpl.reset();
    mxOldFunction.reset();
    mxCurrentFunction.reset();
    mpScrBarWH.reset();
    releaseWindow(mpVRuler);
    releaseWindow(mpHRuler);
    mpVScrollBar.reset();
    mpHScrollBar.reset();
    mpContentWindow.reset();
    mpActiveWindow = nullptr;
    if (mbFrameViewConnected && mpFrameView)
        mpFrameView->Disconnect();
}

QfxViewFrame* ViewShell::GetViewFrame() const
{
    return mpViewShellBase ? mpViewShellBase->GetViewFrame() : nullptr;
}

namespace
{
// Walks the dispatcher's shells from index 0 until none is left and does not stop at a match, so
// the highest index wins: if shells 0 and 3 both offer the slot, 3 is taken. If the winner is
// rShell itself the answer is null, which keeps ExecuteOnFrame and GetFrameState from calling back
// into the shell they came from.
QfxShell* frameShellFor(const ViewShell& rShell, sal_uInt16 nSlot)
{
    QfxViewFrame* pFrame = rShell.GetViewFrame();
    QfxDispatcher* pDispatcher = pFrame ? pFrame->GetDispatcher() : nullptr;
    QfxShell* pFound = nullptr;
    for (sal_uInt16 i = 0; pDispatcher && pDispatcher->GetShell(i); ++i)
        if (QfxShell* p = pDispatcher->GetShell(i);
            p->GetInterface() && p->GetInterface()->GetSlot(nSlot))
            pFound = p;
    return pFound == &rShell ? nullptr : pFound;
}
} // namespace

// Passes a request on to another shell on the dispatcher that offers the slot. Without one the
// request is marked as ignored, not done.
void ViewShell::ExecuteOnFrame(QfxRequest& rReq)
{
    if (QfxShell* pFrameShell = frameShellFor(*this, rReq.GetSlot()))
        pFrameShell->ExecuteSlot(rReq);
    else
        rReq.Ignore();
}

// Carries over only whether the slot is disabled; values that the other shell puts into its state
// are not copied to rSet. A slot that no other shell offers counts as disabled.
void ViewShell::GetFrameState(QfxItemSet& rSet, sal_uInt16 nWhich)
{
    QfxShell* pFrameShell = frameShellFor(*this, nWhich);
    if (!pFrameShell)
    {
        rSet.DisableItem(nWhich);
        return;
    }
    // A set for this single slot, so that the other shell's answer cannot touch the rest of rSet.
    QfxItemSet aState(rSet.GetPool() ? *rSet.GetPool() : GetDoc()->GetItemPool(), nWhich, nWhich);
    pFrameShell->GetSlotState(nWhich, nullptr, &aState);
    if (aState.GetItemState(nWhich) == QFX_ITEM_DISABLED)
        rSet.DisableItem(nWhich);
}

Point ViewShell::GetWinPos() const
{
    return mpContentWindow ? mpContentWindow->GetWinPos() : Point();
}

Point ViewShell::GetViewOrigin() const
{
    return mpContentWindow ? mpContentWindow->GetViewOrigin() : Point();
}

bool ViewShell::IsMainViewShell() const
{
    return mpImpl->mbIsMainViewShell;
}

void ViewShell::SetIsMainViewShell(bool bIsMainViewShell)
{
    // Without this test a repeated call would connect or disconnect the document shell a second
    // time.
    if (mpImpl->mbIsMainViewShell == bIsMainViewShell)
        return;
    mpImpl->mbIsMainViewShell = bIsMainViewShell;
    if (bIsMainViewShell)
        connectToDocShell();
    else
        disconnectFromDocShell();
}

void ViewShell::ConnectFrameView(FrameView* pFrameView)
{
    if (mbFrameViewConnected && mpFrameView)
        mpFrameView->Disconnect();
    // Without a frame view from the caller a new one is made, starting from the settings stored
    // for this window's place among the document's windows.
    mpFrameView = pFrameView ? pFrameView : new FrameView(GetDoc(), storedFrameViewOf(GetDoc()));
    mpFrameView->Connect();
    mbFrameViewConnected = true;
}

// Null when there is no document or when it has no standard pages.
QdPage* ViewShell::GetFirstSlide() const
{
    QdDrawDocument* pDoc = GetDoc();
    return pDoc && pDoc->GetQdPageCount(PK_STANDARD) > 0 ? pDoc->GetQdPage(0, PK_STANDARD)
                                                         : nullptr;
}

// Applies the new settings to the view at once through ReadFrameViewData, whereas ConnectFrameView
// only stores the pointer and leaves the reading to a later call.
void ViewShell::SetFrameView(FrameView* pFrameView)
{
    mpFrameView = pFrameView;
    ReadFrameViewData(mpFrameView);
}

// ---- life cycle --------------------------------------------------------------------------

void ViewShell::Init(bool bIsMainViewShell)
{
    mpImpl->mbIsInitialized = true;
    SetIsMainViewShell(bIsMainViewShell);
    if (bIsMainViewShell)
        SetActiveWindow(mpContentWindow.get());

    QfxViewFrame* pFrame = GetViewFrame();
    // Notes, handout and outline shells ask for the left pane, and an outline shell for the right
    // pane as well. The requests are asynchronous, so the panes do not change while Init is still
    // running.
    if (meShellType == ST_NOTES || meShellType == ST_HANDOUT || meShellType == ST_OUTLINE)
        if (pFrame)
            pFrame->GetDispatcher()->Execute(SID_LEFT_PANE_IMPRESS, CALLMODE_ASYNCHRON_RECORD);
    if (meShellType == ST_OUTLINE)
    {
        mbInitialRightPaneRequest = true;
        if (pFrame)
            pFrame->GetDispatcher()->Execute(SID_RIGHT_PANE, CALLMODE_ASYNCHRON_RECORD);
    }
}

void ViewShell::Exit()
{
    // The next view of the document reads what kind went: a slide selection an outline view
    // left is taken up by the slide view after it.
    if (QdDrawDocument* pDoc = GetDoc())
    {
        pDoc->GetViewHandOver().bLastExitWasSlideView = meShellType == ST_IMPRESS;
        pDoc->GetViewHandOver().bLastExitWasOutline = meShellType == ST_OUTLINE;
    }
    // Runs while the shell still counts as the main one, because Deactivate looks at that flag to
    // decide whether to disconnect from the document shell.
    Deactivate(true);
    SetIsMainViewShell(false);
}

void ViewShell::Activate(bool bIsMDIActivate)
{
    QfxShell::Activate(bIsMDIActivate);
    // Only the activation of the whole window wakes the show, the current function and the
    // preview; any other activation just reads the frame view and connects to the document shell.
    if (bIsMDIActivate)
    {
        if (QfxDispatcher* pDispatcher = GetDispatcher())
        {
            QfxBoolItem aItem(SID_NAVIGATOR_INIT, true);
            pDispatcher->Execute(SID_NAVIGATOR_INIT, CALLMODE_ASYNCHRON_RECORD, {&aItem});
        }
        if (QfxViewFrame* pFrame = GetViewFrame())
            pFrame->GetBindings().Invalidate(SID_3D_STATE);
        showcalls::ActivateForBase(GetViewShellBase());
        if (mxCurrentFunction)
            functioncalls::Activate(*mxCurrentFunction);
        UpdatePreview(GetActualPage(), true);
    }
    ReadFrameViewData(mpFrameView);
    // Deactivate disconnects a main shell but leaves its main flag set. SetIsMainViewShell(true)
    // would then return early, so the link has to be renewed here.
    if (IsMainViewShell())
        connectToDocShell();
}

void ViewShell::Deactivate(bool bIsMDIActivate)
{
    if (IsMainViewShell())
        disconnectFromDocShell();
    // Stores the view's settings in the frame view, where the ReadFrameViewData call of the next
    // Activate picks them up.
    WriteFrameViewData();
    if (bIsMDIActivate)
    {
        showcalls::DeactivateForBase(GetViewShellBase());
        if (mxCurrentFunction)
            functioncalls::Deactivate(*mxCurrentFunction);
    }
    QfxShell::Deactivate(bIsMDIActivate);
}

// ---- input ---------------------------------------------------------------------------------

bool ViewShell::KeyInput(const KeyEvent& rKEvt, qd::Window* pWin)
{
    // The window the event came from becomes the active one first, so that the current function
    // already works with it when the key arrives.
    if (pWin)
        SetActiveWindow(pWin);

    // Opens a chain in which each stage sees the key only if the ones before left it unhandled:
    // the view shell base, the smart tags, the current function, and last the redraw shortcut
    // below.
    bool bReturn = mpViewShellBase->KeyInput(rKEvt);
    // A selected smart tag takes the keys before the function.
    if (!bReturn && mpView)
        bReturn = mpView->getSmartTags().KeyInput(rKEvt);
    // Held for the call: a function may replace itself while it handles the event.
    if (FunctionReference xFunc = mxCurrentFunction; !bReturn && xFunc)
        bReturn = functioncalls::KeyInput(*xFunc, rKEvt);

    if (!bReturn && mpActiveWindow)
    {
        const KeyCode& rCode = rKEvt.GetKeyCode();
        // Shift+Mod1+R repaints the content window, provided that nothing earlier in the chain
        // used the key.
        if (rCode.GetCode() == KEY_R && rCode.IsShift() && rCode.IsMod1())
        {
            InvalidateContentWindow();
            bReturn = true;
        }
    }
    return bReturn;
}

void ViewShell::MouseButtonDown(const MouseEvent& rMEvt, qd::Window* pWin)
{
    // A second button pressed before the first is released would leave the first lock owning
    // itself, out of reach of the shell's end: one lock at a time.
    if (std::shared_ptr<Implementation::ToolBarManagerLock> pOld =
            mpImpl->mpUpdateLockForMouse.lock())
        pOld->Release(true);
    // Taken before the focus change and the function call, so that tool bar updates they set off
    // are held back too. mpUpdateLockForMouse does not own the lock; the lock keeps itself alive
    // until it is released or its timer ends it.
    mpImpl->mpUpdateLockForMouse =
        Implementation::ToolBarManagerLock::Create(mpViewShellBase->GetToolBarManager());
    if (pWin && !pWin->HasFocus())
    {
        pWin->GrabFocus();
        SetActiveWindow(pWin);
    }
    // A press on a smart tag's handle is the tag's.
    if (mpView && mpView->getSmartTags().MouseButtonDown(rMEvt))
        return;
    if (FunctionReference xFunc = mxCurrentFunction)
        functioncalls::MouseButtonDown(*xFunc, rMEvt);
}

void ViewShell::MouseMove(const MouseEvent& rMEvt, qd::Window* pWin)
{
    // Leaving the window ends the lock only if no window has captured the pointer. During a
    // captured drag the lock stays and its timer looks again every 100 ms.
    if (rMEvt.IsLeaveWindow())
        releaseToolBarLock();
    if (pWin)
        SetActiveWindow(pWin);
    // A smart tag's drag follows the pointer instead of the function.
    if (mpView && mpView->getSmartTags().MouseMove(rMEvt))
        return;
    if (FunctionReference xFunc = mxCurrentFunction)
        functioncalls::MouseMove(*xFunc, rMEvt);
}

void ViewShell::MouseButtonUp(const MouseEvent& rMEvt, qd::Window* pWin)
{
    if (pWin)
        SetActiveWindow(pWin);
    if (!(mpView && mpView->getSmartTags().MouseButtonUp(rMEvt)))
        if (FunctionReference xFunc = mxCurrentFunction)
            functioncalls::MouseButtonUp(*xFunc, rMEvt);
    // Comes last so that tool bar changes caused by the function's handling of the release are
    // still held back. It also runs when a smart tag took the event.
    releaseToolBarLock();
}

void ViewShell::releaseToolBarLock()
{
    // Finds nothing when the timer has already ended the lock or no button was pressed, and then
    // there is nothing to release.
    if (std::shared_ptr<Implementation::ToolBarManagerLock> pLock =
            mpImpl->mpUpdateLockForMouse.lock())
        pLock->Release(false);
}

void ViewShell::Command(const CommandEvent& rCEvt, qd::Window* pWin)
{
    // Scrolling comes before everything else; a command used for it reaches neither the branch
    // below nor the current function.
    if (HandleScrollCommand(rCEvt, pWin))
        return;
    if (rCEvt.GetCommand() == COMMAND_INPUTLANGUAGECHANGE)
    {
        if (QfxViewFrame* pFrame = GetViewFrame())
        {
            // A new input language can change which font attributes apply at the cursor, so the
            // two character font slots are asked for their state again. The current function does
            // not see this command.
            pFrame->GetBindings().Invalidate(SID_ATTR_CHAR_FONT);
            pFrame->GetBindings().Invalidate(SID_ATTR_CHAR_FONTHEIGHT);
        }
    }
    else if (mxCurrentFunction)
        functioncalls::Command(*mxCurrentFunction, rCEvt);
}

bool ViewShell::Notify(NotifyEvent& rNEvt, qd::Window* pWin)
{
    // Only command events that scroll are taken here; for any other event the false answer leaves
    // the handling to the caller.
    if (rNEvt.GetType() == EVENT_COMMAND)
        if (const CommandEvent* pCmd = rNEvt.GetCommandEvent())
            return HandleScrollCommand(*pCmd, pWin);
    return false;
}

bool ViewShell::RequestHelp(const HelpEvent& rHEvt, qd::Window*)
{
    if (rHEvt.GetMode() != 0 && mxCurrentFunction)
        return functioncalls::RequestHelp(*mxCurrentFunction, rHEvt);
    return false;
}

// ---- windows -------------------------------------------------------------------------------

void ViewShell::SetActiveWindow(qd::Window* pWindow)
{
    mpActiveWindow = pWindow;
    // Keeps the current function on the same window as the shell; otherwise it would go on working
    // with the window that was active before.
    if (mxCurrentFunction)
        functioncalls::SetWindow(*mxCurrentFunction, pWindow);
}

void ViewShell::SetPosSizePixel(const Point& rPos, const Size& rSize)
{
    // Only records the area. Nothing moves until ArrangeWindows runs, and Resize overwrites both
    // values with the parent window's origin and size.
    maViewPos = rPos;
    maViewSize = rSize;
}

void ViewShell::SetRulersVisible(bool bVisible)
{
    // A preview never gets rulers, whatever the caller asks for. Rulers that do not exist yet are
    // not made here but by the next GetBorder or Resize.
    mbHasRuler = bVisible && !mpViewShellBase->IsPreview();
    for (::Window* pRuler : {mpHRuler.get(), mpVRuler.get()})
        if (pRuler)
            pRuler->Show(mbHasRuler);
    if (IsMainViewShell())
        mpViewShellBase->InvalidateBorder();
}

// Makes only the rulers that are not there, so it can be called on every layout. A Create method
// may answer null, and the next call then tries again.
void ViewShell::createMissingRulers()
{
    if (!mbHasRuler || !mpContentWindow)
        return;
    long nVRulerWidth = 0;
    if (!mpVRuler)
    {
        mpVRuler = CreateVerticalRuler(mpActiveWindow);
        if (mpVRuler)
        {
            mpVRuler->Show();
            nVRulerWidth = mpVRuler->GetSizePixel().Width();
        }
    }
    if (!mpHRuler)
    {
        mpHRuler = CreateHorizontalRuler(mpActiveWindow, true);
        if (mpHRuler)
        {
            // Moves the ruler to the right of a vertical ruler made in this same call: with one 20
            // pixels wide it starts at x = 20. ArrangeWindows sets the lasting position.
            mpHRuler->SetPosPixel(Point(nVRulerWidth, mpHRuler->GetPosPixel().Y()));
            mpHRuler->Show();
        }
    }
}

// Adds up what surrounds the content window. Hidden scroll bars count as nothing, and the argument
// is not used.
ViewShell::Border ViewShell::GetBorder(bool)
{
    Border aBorder;
    if (mpVScrollBar && mpVScrollBar->IsVisible())
        aBorder.nRight = maScrBarWH.Width();
    if (mpHScrollBar && mpHScrollBar->IsVisible())
        aBorder.nBottom = maScrBarWH.Height();
    if (mbHasRuler && mpContentWindow)
    {
        // The rulers have to exist before they can be measured; without this the first border
        // would leave out their room.
        createMissingRulers();
        if (mpHRuler)
            aBorder.nTop = mpHRuler->GetSizePixel().Height();
        if (mpVRuler)
            aBorder.nLeft = mpVRuler->GetSizePixel().Width();
    }
    return aBorder;
}

// Lays out the content window, the scroll bars, their box, the rulers and the layer tab bar
// in the view area; re-entered calls (from resizes it causes) do nothing.
void ViewShell::ArrangeWindows()
{
    if (mpImpl->mbArrangeActive)
        return;
    mpImpl->mbArrangeActive = true;

    // The four edges shrink as each part takes its strip. For an 800 by 600 area with bars 16 and
    // rulers 20 pixels thick, the horizontal bar lies at (0,584), the vertical bar at (784,0) with
    // height 584 and the box at (784,584). The rulers then push the corner to (20,20), which
    // leaves 764 by 564 for the content window.
    long nLeft = maViewPos.X();
    long nTop = maViewPos.Y();
    long nRight = nLeft + maViewSize.Width();
    long nBottom = nTop + maViewSize.Height();

    if (mpHScrollBar && mpHScrollBar->IsVisible())
    {
        long nLeftEdge = nLeft;
        ::Window* pLayerTabBar = GetLayerTabBar();
        if (pLayerTabBar && pLayerTabBar->IsVisible())
            nLeftEdge += pLayerTabBar->GetSizePixel().Width();
        // nRight has not been reduced yet, so the corner box's width is taken off here. With a
        // layer tab bar of 200 pixels in the example above, the bar starts at x = 200 and is 584
        // wide.
        mpHScrollBar->SetPosSizePixel(
            Point(nLeftEdge, nBottom - maScrBarWH.Height()),
            Size(nRight - maScrBarWH.Width() - nLeftEdge, maScrBarWH.Height()));
        // Done before the vertical bar is placed, so that the bar ends above the horizontal one
        // instead of running beside it.
        nBottom -= maScrBarWH.Height();
    }
    if (mpVScrollBar && mpVScrollBar->IsVisible())
    {
        nRight -= maScrBarWH.Width();
        mpVScrollBar->SetPosSizePixel(Point(nRight, nTop),
                                      Size(maScrBarWH.Width(), nBottom - nTop));
    }
    if (mpScrBarWH)
    {
        // The box fills the corner between the two bars, so it is shown only when both are
        // visible.
        if (mpHScrollBar && mpHScrollBar->IsVisible() && mpVScrollBar && mpVScrollBar->IsVisible())
        {
            mpScrBarWH->SetPosSizePixel(Point(nRight, nBottom), maScrBarWH);
            mpScrBarWH->Show();
        }
        else
            mpScrBarWH->Hide();
    }
    if (mbHasRuler && mpContentWindow)
    {
        if (mpHRuler)
        {
            const long nHeight = mpHRuler->GetSizePixel().Height();
            mpHRuler->SetPosSizePixel(Point(nLeft, nTop), Size(nRight - nLeft, nHeight));
            nTop += nHeight;
        }
        if (mpVRuler)
        {
            const long nWidth = mpVRuler->GetSizePixel().Width();
            mpVRuler->SetPosSizePixel(Point(nLeft, nTop), Size(nWidth, nBottom - nTop));
            nLeft += nWidth;
        }
    }
    if (mpContentWindow)
        mpContentWindow->SetPosSizePixel(Point(nLeft, nTop), Size(nRight - nLeft, nBottom - nTop));

    // The area without the bars' strips but with the rulers in it, 784 by 584 in the example. The
    // strips come off even when the bars are hidden.
    maAllWindowRect = Rectangle(maViewPos, Size(maViewSize.Width() - maScrBarWH.Width(),
                                                maViewSize.Height() - maScrBarWH.Height()));
    // Needs the window's new size, and may move the origin, which is why the scroll bars are
    // updated after it.
    if (mpContentWindow)
        mpContentWindow->KeepOriginInView(true);
    UpdateScrollBars();
    mpImpl->mbArrangeActive = false;
}

void ViewShell::Resize()
{
    createMissingRulers();
    if (!mpParentWindow)
        return;
    const Size aSize = mpParentWindow->GetSizePixel();
    // A parent without any extent, for example before its first layout, leaves the last
    // arrangement as it is.
    if (aSize.Width() == 0 || aSize.Height() == 0)
        return;
    maViewPos = Point(0, 0);
    maViewSize = aSize;
    // Read before the layout because ArrangeWindows can change it; the comparison below then tells
    // whether the status bar is out of date.
    const long nZoom = mpContentWindow ? mpContentWindow->GetZoom() : 0;
    ArrangeWindows();
    // The page fitted to the new size has a zoom of its own: the status bar shows it.
    if (mpContentWindow && mpContentWindow->GetZoom() != nZoom)
        if (QfxViewFrame* pFrame = GetViewFrame())
            for (const sal_uInt16 nSlot : ZOOM_STATE_SLOTS)
                pFrame->GetBindings().Invalidate(nSlot);
}

void ViewShell::ShowControls(bool bVisible)
{
    mpImpl->mbIsShowingControls = bVisible;
    // Rulers switched off by SetRulersVisible stay hidden even when the controls are shown again.
    if (mbHasRuler)
        for (::Window* pRuler : {mpHRuler.get(), mpVRuler.get()})
            if (pRuler)
                pRuler->Show(bVisible);
    for (::Window* pWindow :
         {static_cast<::Window*>(mpVScrollBar.get()), static_cast<::Window*>(mpHScrollBar.get()),
          static_cast<::Window*>(mpScrBarWH.get())})
        if (pWindow)
            pWindow->Show(bVisible);
    // In a print preview, hiding the controls leaves the content window visible; showing them
    // shows it in either case.
    if (mpContentWindow && (bVisible || !mpViewShellBase->IsPrintPreview()))
        mpContentWindow->Show(bVisible);
}

bool ViewShell::MoveToParentWindow(::Window* pNewParentWindow)
{
    // No layout happens here: the size of the new parent is taken up by the next Resize.
    mpParentWindow = pNewParentWindow;
    if (mpParentWindow)
        mpParentWindow->SetBackground();
    for (::Window* pWindow :
         {static_cast<::Window*>(mpContentWindow.get()), static_cast<::Window*>(mpHScrollBar.get()),
          static_cast<::Window*>(mpVScrollBar.get()), static_cast<::Window*>(mpScrBarWH.get())})
        if (pWindow)
            pWindow->SetParent(pNewParentWindow);
    return true;
}

void ViewShell::SetupWindowGeometry(const Point& rViewOrigin, const Size& rViewSize,
                                    const Point& rWinPos, bool bRepaint)
{
    if (mpContentWindow)
    {
        mpContentWindow->SetViewOrigin(rViewOrigin);
        mpContentWindow->SetViewSize(rViewSize);
        mpContentWindow->SetWinPos(rWinPos);
        // Without a repaint the origin stays exactly as given; with one it may be moved to stay in
        // the view before the window is redrawn. The visible area is reported in both cases.
        if (bRepaint)
        {
            mpContentWindow->KeepOriginInView(true);
            mpContentWindow->Invalidate();
        }
    }
    reportVisArea();
}

void ViewShell::InvalidateContentWindow()
{
    if (mpContentWindow)
        mpContentWindow->Invalidate();
}

void ViewShell::UpdateContentWindow()
{
    if (mpContentWindow)
        mpContentWindow->Update();
}

// ---- user data -----------------------------------------------------------------------------

void ViewShell::WriteUserData(rtl::OUString&)
{
    // Nothing is put into the string; the settings go into the frame view.
    WriteFrameViewData();
}

void ViewShell::ReadUserData(const rtl::OUString&)
{
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetDispatcher()->Execute(SID_ZOOM_VISAREA, CALLMODE_ASYNCHRON_RECORD);
}

void ViewShell::WriteUserDataSequence(
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence, bool bBrowse)
{
    std::shared_ptr<ViewShell> pMain = mpViewShellBase->GetMainViewShell();
    // The id describes the main view shell, which need not be this one; without a main view shell
    // it falls back to 1.
    const sal_Int32 nViewId = pMain ? pMain->GetImpl().GetViewId() : 1;
    // Appends behind what the caller has already collected: with three entries the new one gets
    // index 3 and the length becomes 4. The frame view adds its own settings afterwards.
    const sal_Int32 nIndex = rSequence.getLength();
    rSequence.realloc(nIndex + 1);
    rSequence[nIndex].Name = rtl::OUString(u"ViewId");
    rSequence[nIndex].Value <<= rtl::OUString(u"view") + rtl::OUString::number(nViewId);
    if (mpFrameView)
        mpFrameView->WriteUserDataSequence(rSequence, bBrowse);
}

void ViewShell::ReadUserDataSequence(
    const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence,
    bool bBrowse)
{
    if (mpFrameView)
        mpFrameView->ReadUserDataSequence(rSequence, bBrowse);
}

sal_uInt16 ViewShell::PrepareClose(bool, bool)
{
    // Only a form shell could object, and none is shown here.
    return 1;
}

// Null if neither the frame's object shell nor the document has an undo manager, so callers have
// to test the result.
QfxUndoManager* ViewShell::GetActiveUndoManager() const
{
    QfxViewFrame* pFrame = GetViewFrame();
    QfxObjectShell* pDocShell = pFrame ? pFrame->GetObjectShell() : nullptr;
    if (QfxUndoManager* pManager = pDocShell ? pDocShell->GetUndoManager() : nullptr)
        return pManager;
    // The document shell hands out the document's own undo manager.
    return GetDoc() ? GetDoc()->GetDocUndoManager() : nullptr;
}

void ViewShell::VisAreaChanged(const Rectangle& rRect)
{
    mpViewShellBase->VisAreaChanged(rRect);
    // Videos playing over their frames scroll and zoom with them.
    if (mpView && mpActiveWindow)
        mpView->MediaWindowsFollow(*mpActiveWindow);
    // The controller's "VisibleArea" is the main view's; its listeners place what it shows.
    if (DrawController* pController = mpViewShellBase->GetDrawController();
        pController && mpViewShellBase->GetMainViewShell().get() == this)
        pController->NotifyVisibleAreaChanged(rRect);
}

// ---- editing functions ---------------------------------------------------------------------

void ViewShell::SetCurrentFunction(const FunctionReference& xFunction)
{
    // A function is disposed when it is replaced, unless mxOldFunction still holds it: that one is
    // to be returned to and must stay usable. Activating the new function is left to the caller.
    if (mxCurrentFunction && mxCurrentFunction != mxOldFunction)
        functioncalls::Dispose(*mxCurrentFunction);
    mxCurrentFunction = xFunction;
}

void ViewShell::SetOldFunction(const FunctionReference& xFunction)
{
    // The counterpart of the rule in SetCurrentFunction: the remembered function is disposed only
    // if it is neither the running one nor the one being set again.
    if (mxOldFunction && xFunction != mxOldFunction && mxCurrentFunction != mxOldFunction)
        functioncalls::Dispose(*mxOldFunction);
    mxOldFunction = xFunction;
}

void ViewShell::DeactivateCurrentFunction(bool bPermanent)
{
    if (!mxCurrentFunction)
        return;
    // A permanent end also forgets the function as the one to return to, which lets the test below
    // dispose it. If it is not permanent, a function held in both members is only deactivated, and
    // ActivateOldFunction can start it again.
    if (bPermanent && mxOldFunction == mxCurrentFunction)
        mxOldFunction.reset();
    functioncalls::Deactivate(*mxCurrentFunction);
    if (mxCurrentFunction != mxOldFunction)
        functioncalls::Dispose(*mxCurrentFunction);
    mxCurrentFunction.reset();
}

void ViewShell::DisposeFunctions()
{
    if (mxCurrentFunction)
    {
        // The member is emptied before the calls, so that code they reach finds no current
        // function, while xTemp keeps the object alive until both are done.
        FunctionReference xTemp(std::move(mxCurrentFunction));
        mxCurrentFunction.reset();
        functioncalls::Deactivate(*xTemp);
        functioncalls::Dispose(*xTemp);
    }
    if (mxOldFunction)
    {
        functioncalls::Dispose(*mxOldFunction);
        mxOldFunction.reset();
    }
}

void ViewShell::ActivateOldFunction()
{
    // A temporary function is deactivated and disposed before the remembered one starts. If the
    // remembered one is already current, it is only activated again.
    if (mxCurrentFunction && mxCurrentFunction != mxOldFunction)
    {
        FunctionReference xTemp(std::move(mxCurrentFunction));
        mxCurrentFunction.reset();
        functioncalls::Deactivate(*xTemp);
        functioncalls::Dispose(*xTemp);
    }
    if (mxOldFunction)
    {
        // Both members now name the same function, the state in which SetCurrentFunction and
        // DeactivateCurrentFunction leave it undisposed.
        mxCurrentFunction = mxOldFunction;
        functioncalls::Activate(*mxCurrentFunction);
    }
}

// ---- commands ------------------------------------------------------------------------------

void ViewShell::ExecuteOutputQuality(QfxRequest& rReq)
{
    if (rReq.GetSlot() == SID_SCROLL_BODY_PAGE_DOWN)
    {
        // The function is told before and after the content moves by one line. Without a current
        // function nothing scrolls, yet the request still counts as done.
        if (mxCurrentFunction)
        {
            functioncalls::ScrollStart(*mxCurrentFunction);
            ScrollLines(0, -1);
            functioncalls::ScrollEnd(*mxCurrentFunction);
        }
        rReq.Done();
        return;
    }
    const OutputQuality* pQuality = FindOutputQuality(rReq.GetSlot());
    // A slot that stands for no output quality leaves the request untouched, neither done nor
    // ignored.
    if (!pQuality)
        return;
    const sal_uInt32 nMode = pQuality->nDrawMode;
    if (mpActiveWindow)
    {
        mpActiveWindow->SetDrawMode(nMode);
        mpActiveWindow->Invalidate();
    }
    // Also stored in the frame view, so that the choice is kept with the view's settings and not
    // just in the window showing now.
    if (mpFrameView)
        mpFrameView->SetDrawMode(nMode);
    Invalidate();
    rReq.Done();
}
sal_Int8 ViewShell::AcceptDrop(const AcceptDropEvent& rEvt, DropTargetHelper& rTarget,
                               ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer)
{
    // Without a drawing view there is nothing to drop on, so the drop is refused; ExecuteDrop
    // answers in the same way.
    return mpView ? mpView->AcceptDrop(rEvt, rTarget, pWindow, nPage, nLayer) : DND_ACTION_NONE;
}

sal_Int8 ViewShell::ExecuteDrop(const ExecuteDropEvent& rEvt, DropTargetHelper& rTarget,
                                ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer)
{
    return mpView ? mpView->ExecuteDrop(rEvt, rTarget, pWindow, nPage, nLayer) : DND_ACTION_NONE;
}
} // namespace qd
