#include <viewshell/viewshell.hxx>

#include <view/view.hxx>
#include <uitools/transfer.hxx>
#include <viewshell/toolbarmanagerlock.hxx>

#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/frameview.hxx>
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
TYPEINIT1(ViewShell, QfxShell);

namespace
{
constexpr sal_uInt16 SID_ZOOM_VISAREA = 27114;
constexpr sal_uInt16 SID_NAVIGATOR_INIT = 27289;
constexpr sal_uInt16 SID_3D_STATE = 10645;
constexpr sal_uInt16 SID_LEFT_PANE_IMPRESS = 27414;
constexpr sal_uInt16 SID_RIGHT_PANE = 27416;
constexpr sal_uInt16 SID_ATTR_CHAR_FONT = 10007;
constexpr sal_uInt16 SID_ATTR_CHAR_FONTHEIGHT = 10015;
constexpr sal_uInt16 SID_OUTPUT_QUALITY_COLOR = 27366;
constexpr sal_uInt16 SID_OUTPUT_QUALITY_GRAYSCALE = 27367;
constexpr sal_uInt16 SID_OUTPUT_QUALITY_BLACKWHITE = 27368;
constexpr sal_uInt16 SID_OUTPUT_QUALITY_CONTRAST = 27400;
constexpr sal_uInt16 SID_SCROLL_BODY_PAGE_DOWN = 6588;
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

void releaseWindow(std::unique_ptr<::Window>& rpWindow)
{
    if (rpWindow && !::Window::IsAlive(rpWindow.get()))
        (void)rpWindow.release();
    rpWindow.reset();
}
} // namespace

// Makes the object bars of a view shell for the view shell manager. The bars (Bezier, text,
// table, graphic, media, extrusion and fontwork) come with the editing layer, which is not
// here: every id answers none.
class ViewShellObjectBarFactory : public ShellFactory<QfxShell>
{
public:
    explicit ViewShellObjectBarFactory(ViewShell& rViewShell) : mrViewShell(rViewShell) {}
    QfxShell* CreateShell(ShellId, ::Window*, FrameView*) override { return nullptr; }
    void ReleaseShell(QfxShell* pShell) override { delete pShell; }

private:
    [[maybe_unused]] ViewShell& mrViewShell;
};

sal_Int32 ViewShell::Implementation::GetViewId() const
{
    switch (m_rViewShell.GetShellType())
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

ViewShell::ViewShell(QfxViewFrame*, ::Window* pParentWindow, ViewShellBase& rViewShellBase,
                     bool bAllowCenter)
    : m_pParentWindow(pParentWindow), m_pViewShellBase(&rViewShellBase)
{
    construct(bAllowCenter);
}

ViewShell::ViewShell(QfxViewFrame*, ::Window* pParentWindow, const ViewShell& rShell)
    : m_pParentWindow(pParentWindow), m_pViewShellBase(rShell.m_pViewShellBase)
{
    construct(!rShell.m_pContentWindow || rShell.m_pContentWindow->IsCenterAllowed());
}

ViewShell::ViewShell(ViewShellBase& rViewShellBase)
    : m_pParentWindow(nullptr), m_pViewShellBase(&rViewShellBase)
{
    m_pOwnParent = std::make_unique<WorkWindow>();
    m_pParentWindow = m_pOwnParent.get();
    construct(true);
}

void ViewShell::construct(bool bAllowCenter)
{
    try
    {
        m_pWindowUpdater = std::make_unique<WindowUpdater>();
        m_pImpl = std::make_unique<Implementation>(*this);
        m_eShellType = ST_NONE;
        m_pZoomList = std::make_unique<ZoomList>(this);

        m_pContentWindow = childWindow(new qd::Window(m_pParentWindow));
        SetActiveWindow(m_pContentWindow.get());
        if (m_pParentWindow)
            m_pParentWindow->SetBackground();
        m_pContentWindow->SetBackground();
        m_pContentWindow->SetCenterAllowed(bAllowCenter);
        m_pContentWindow->SetViewShell(this);
        if (m_pParentWindow)
            m_pContentWindow->SetPosSizePixel(m_pParentWindow->GetPosPixel(),
                                              m_pParentWindow->GetSizePixel());
        m_pContentWindow->Show();
        m_pContentWindow->Resize();

        if (!m_pViewShellBase->IsPreview())
        {
            m_pHScrollBar = childWindow(new ScrollBar(m_pParentWindow, SCROLLBAR_HORZ_STYLE));
            m_pVScrollBar = childWindow(new ScrollBar(m_pParentWindow, SCROLLBAR_VERT_STYLE));
            m_pHScrollBar->EnableRTL(false);
            for (ScrollBar* pBar : {m_pHScrollBar.get(), m_pVScrollBar.get()})
            {
                pBar->SetSizePixel(pBar->GetOptimalSize());
                pBar->SetRange(Range(0, SCROLL_RANGE));
                pBar->Show();
            }
            m_pHScrollBar->SetScrollHdl(LINK(this, ViewShell, HScrollHdl));
            m_pVScrollBar->SetScrollHdl(LINK(this, ViewShell, VScrollHdl));
            m_aScrBarWH =
                Size(m_pVScrollBar->GetSizePixel().Width(), m_pHScrollBar->GetSizePixel().Height());
            m_pScrBarWH = childWindow(new ScrollBarBox(m_pParentWindow));
            m_pScrBarWH->Show();
        }

        SetName(rtl::OUString(u"ViewShell"));
        m_pWindowUpdater->SetViewShell(*this);
        m_pWindowUpdater->SetDocument(GetDoc());

        m_pImpl->mpObjectBarFactory = std::make_shared<ViewShellObjectBarFactory>(*this);
        if (std::shared_ptr<ViewShellManager> pManager = m_pViewShellBase->GetViewShellManager())
            pManager->AddSubShellFactory(this, m_pImpl->mpObjectBarFactory);

        if (m_pParentWindow)
            m_pParentWindow->Show();
        docShell();
    }
    catch (...)
    {
        if (m_pContentWindow)
            m_pContentWindow->SetViewShell(nullptr);
        throw;
    }
}

DrawDocShell* ViewShell::docShell()
{
    if (auto pShell = m_xDocShell.lock())
        return *pShell;
    QdDrawDocument* pDoc = GetDoc();
    DrawDocShell* pDocShell = pDoc ? pDoc->GetDocSh() : nullptr;
    if (pDocShell)
        m_xDocShell = pDocShell->GetWeakReference();
    return pDocShell;
}

// Only the main view shell is the one the document works with.
void ViewShell::connectToDocShell()
{
    if (DrawDocShell* pDocShell = docShell())
        pDocShell->Connect(this);
}

void ViewShell::disconnectFromDocShell()
{
    if (auto pShell = m_xDocShell.lock())
        (*pShell)->Disconnect(this);
}

ViewShell::~ViewShell()
{
    if (auto pShell = m_xDocShell.lock())
        (*pShell)->Disconnect(this);
    // A shell that dies while still active must not stay on the stack as a dangling entry.
    if (std::shared_ptr<ViewShellManager> pManager = m_pViewShellBase->GetViewShellManager())
        pManager->DeactivateViewShell(this);
    if (m_pContentWindow && ::Window::IsAlive(m_pContentWindow.get()))
        m_pContentWindow->SetViewShell(nullptr);
    m_pZoomList.reset();
    if (m_pImpl && m_pImpl->mpObjectBarFactory)
        if (std::shared_ptr<ViewShellManager> pManager = m_pViewShellBase->GetViewShellManager())
            pManager->RemoveSubShellFactory(this, m_pImpl->mpObjectBarFactory);
    m_pWindowUpdater.reset();
    m_pImpl.reset();
    m_xOldFunction.reset();
    m_xCurrentFunction.reset();
    m_pScrBarWH.reset();
    releaseWindow(m_pVRuler);
    releaseWindow(m_pHRuler);
    m_pVScrollBar.reset();
    m_pHScrollBar.reset();
    m_pContentWindow.reset();
    m_pActiveWindow = nullptr;
    if (m_bFrameViewConnected && m_pFrameView)
        m_pFrameView->Disconnect();
}

QfxViewFrame* ViewShell::GetViewFrame() const
{
    return m_pViewShellBase ? m_pViewShellBase->GetViewFrame() : nullptr;
}

Point ViewShell::GetWinPos() const
{
    return m_pContentWindow ? m_pContentWindow->GetWinPos() : Point();
}

Point ViewShell::GetViewOrigin() const
{
    return m_pContentWindow ? m_pContentWindow->GetViewOrigin() : Point();
}

bool ViewShell::IsMainViewShell() const
{
    return m_pImpl->m_bIsMainViewShell;
}

void ViewShell::SetIsMainViewShell(bool bIsMainViewShell)
{
    if (m_pImpl->m_bIsMainViewShell == bIsMainViewShell)
        return;
    m_pImpl->m_bIsMainViewShell = bIsMainViewShell;
    if (bIsMainViewShell)
        connectToDocShell();
    else
        disconnectFromDocShell();
}

void ViewShell::ConnectFrameView(FrameView* pFrameView)
{
    if (m_bFrameViewConnected && m_pFrameView)
        m_pFrameView->Disconnect();
    m_pFrameView = pFrameView ? pFrameView : new FrameView(GetDoc());
    m_pFrameView->Connect();
    m_bFrameViewConnected = true;
}

QdPage* ViewShell::GetFirstSlide() const
{
    QdDrawDocument* pDoc = GetDoc();
    return pDoc && pDoc->GetQdPageCount(PK_STANDARD) > 0 ? pDoc->GetQdPage(0, PK_STANDARD)
                                                         : nullptr;
}

void ViewShell::SetFrameView(FrameView* pFrameView)
{
    m_pFrameView = pFrameView;
    ReadFrameViewData(m_pFrameView);
}

// ---- life cycle --------------------------------------------------------------------------

void ViewShell::Init(bool bIsMainViewShell)
{
    m_pImpl->m_bIsInitialized = true;
    SetIsMainViewShell(bIsMainViewShell);
    if (bIsMainViewShell)
        SetActiveWindow(m_pContentWindow.get());

    QfxViewFrame* pFrame = GetViewFrame();
    if (m_eShellType == ST_NOTES || m_eShellType == ST_HANDOUT || m_eShellType == ST_OUTLINE)
        if (pFrame)
            pFrame->GetDispatcher()->Execute(SID_LEFT_PANE_IMPRESS, CALLMODE_ASYNCHRON_RECORD);
    if (m_eShellType == ST_OUTLINE)
    {
        m_bInitialRightPaneRequest = true;
        if (pFrame)
            pFrame->GetDispatcher()->Execute(SID_RIGHT_PANE, CALLMODE_ASYNCHRON_RECORD);
    }
}

void ViewShell::Exit()
{
    Deactivate(true);
    SetIsMainViewShell(false);
}

void ViewShell::Activate(bool bIsMDIActivate)
{
    QfxShell::Activate(bIsMDIActivate);
    if (bIsMDIActivate)
    {
        if (QfxDispatcher* pDispatcher = GetDispatcher())
        {
            QfxBoolItem aItem(SID_NAVIGATOR_INIT, true);
            pDispatcher->Execute(SID_NAVIGATOR_INIT, CALLMODE_ASYNCHRON_RECORD, {&aItem});
        }
        if (QfxViewFrame* pFrame = GetViewFrame())
            pFrame->GetBindings().Invalidate(SID_3D_STATE);
        if (m_xCurrentFunction)
            m_xCurrentFunction->Activate();
        UpdatePreview(GetActualPage(), true);
    }
    ReadFrameViewData(m_pFrameView);
    if (IsMainViewShell())
        connectToDocShell();
}

void ViewShell::Deactivate(bool bIsMDIActivate)
{
    if (IsMainViewShell())
        disconnectFromDocShell();
    WriteFrameViewData();
    if (bIsMDIActivate && m_xCurrentFunction)
        m_xCurrentFunction->Deactivate();
    QfxShell::Deactivate(bIsMDIActivate);
}

// ---- input ---------------------------------------------------------------------------------

bool ViewShell::KeyInput(const KeyEvent& rKEvt, qd::Window* pWin)
{
    if (pWin)
        SetActiveWindow(pWin);

    bool bReturn = m_pViewShellBase->KeyInput(rKEvt);
    if (!bReturn && m_xCurrentFunction)
        bReturn = m_xCurrentFunction->KeyInput(rKEvt);

    if (!bReturn && m_pActiveWindow)
    {
        const KeyCode& rCode = rKEvt.GetKeyCode();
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
    m_pImpl->mpUpdateLockForMouse =
        Implementation::ToolBarManagerLock::Create(m_pViewShellBase->GetToolBarManager());
    if (pWin && !pWin->HasFocus())
    {
        pWin->GrabFocus();
        SetActiveWindow(pWin);
    }
    if (m_xCurrentFunction)
        m_xCurrentFunction->MouseButtonDown(rMEvt);
}

void ViewShell::MouseMove(const MouseEvent& rMEvt, qd::Window* pWin)
{
    if (rMEvt.IsLeaveWindow())
        releaseToolBarLock();
    if (pWin)
        SetActiveWindow(pWin);
    if (m_xCurrentFunction)
        m_xCurrentFunction->MouseMove(rMEvt);
}

void ViewShell::MouseButtonUp(const MouseEvent& rMEvt, qd::Window* pWin)
{
    if (pWin)
        SetActiveWindow(pWin);
    if (m_xCurrentFunction)
        m_xCurrentFunction->MouseButtonUp(rMEvt);
    releaseToolBarLock();
}

void ViewShell::releaseToolBarLock()
{
    if (std::shared_ptr<Implementation::ToolBarManagerLock> pLock =
            m_pImpl->mpUpdateLockForMouse.lock())
        pLock->Release(false);
}

void ViewShell::Command(const CommandEvent& rCEvt, qd::Window* pWin)
{
    if (HandleScrollCommand(rCEvt, pWin))
        return;
    if (rCEvt.GetCommand() == COMMAND_INPUTLANGUAGECHANGE)
    {
        if (QfxViewFrame* pFrame = GetViewFrame())
        {
            pFrame->GetBindings().Invalidate(SID_ATTR_CHAR_FONT);
            pFrame->GetBindings().Invalidate(SID_ATTR_CHAR_FONTHEIGHT);
        }
    }
    else if (m_xCurrentFunction)
        m_xCurrentFunction->Command(rCEvt);
}

bool ViewShell::Notify(NotifyEvent& rNEvt, qd::Window* pWin)
{
    if (rNEvt.GetType() == EVENT_COMMAND)
        if (const CommandEvent* pCmd = rNEvt.GetCommandEvent())
            return HandleScrollCommand(*pCmd, pWin);
    return false;
}

bool ViewShell::RequestHelp(const HelpEvent& rHEvt, qd::Window*)
{
    if (rHEvt.GetMode() != 0 && m_xCurrentFunction)
        return m_xCurrentFunction->RequestHelp(rHEvt);
    return false;
}

// ---- windows -------------------------------------------------------------------------------

void ViewShell::SetActiveWindow(qd::Window* pWindow)
{
    m_pActiveWindow = pWindow;
    if (m_xCurrentFunction)
        m_xCurrentFunction->SetWindow(pWindow);
}

void ViewShell::SetPosSizePixel(const Point& rPos, const Size& rSize)
{
    m_aViewPos = rPos;
    m_aViewSize = rSize;
}

void ViewShell::SetRulersVisible(bool bVisible)
{
    m_bHasRuler = bVisible && !m_pViewShellBase->IsPreview();
    for (::Window* pRuler : {m_pHRuler.get(), m_pVRuler.get()})
        if (pRuler)
            pRuler->Show(m_bHasRuler);
    if (IsMainViewShell())
        m_pViewShellBase->InvalidateBorder();
}

void ViewShell::createMissingRulers()
{
    if (!m_bHasRuler || !m_pContentWindow)
        return;
    long nVRulerWidth = 0;
    if (!m_pVRuler)
    {
        m_pVRuler = CreateVerticalRuler(m_pActiveWindow);
        if (m_pVRuler)
        {
            m_pVRuler->Show();
            nVRulerWidth = m_pVRuler->GetSizePixel().Width();
        }
    }
    if (!m_pHRuler)
    {
        m_pHRuler = CreateHorizontalRuler(m_pActiveWindow, true);
        if (m_pHRuler)
        {
            m_pHRuler->SetPosPixel(Point(nVRulerWidth, m_pHRuler->GetPosPixel().Y()));
            m_pHRuler->Show();
        }
    }
}

ViewShell::Border ViewShell::GetBorder(bool)
{
    Border aBorder;
    if (m_pVScrollBar && m_pVScrollBar->IsVisible())
        aBorder.nRight = m_aScrBarWH.Width();
    if (m_pHScrollBar && m_pHScrollBar->IsVisible())
        aBorder.nBottom = m_aScrBarWH.Height();
    if (m_bHasRuler && m_pContentWindow)
    {
        createMissingRulers();
        if (m_pHRuler)
            aBorder.nTop = m_pHRuler->GetSizePixel().Height();
        if (m_pVRuler)
            aBorder.nLeft = m_pVRuler->GetSizePixel().Width();
    }
    return aBorder;
}

void ViewShell::ArrangeWindows()
{
    if (m_pImpl->m_bArrangeActive)
        return;
    m_pImpl->m_bArrangeActive = true;

    long nLeft = m_aViewPos.X();
    long nTop = m_aViewPos.Y();
    long nRight = nLeft + m_aViewSize.Width();
    long nBottom = nTop + m_aViewSize.Height();

    if (m_pHScrollBar && m_pHScrollBar->IsVisible())
    {
        long nLeftEdge = nLeft;
        ::Window* pLayerTabBar = GetLayerTabBar();
        if (pLayerTabBar && pLayerTabBar->IsVisible())
            nLeftEdge += pLayerTabBar->GetSizePixel().Width();
        m_pHScrollBar->SetPosSizePixel(
            Point(nLeftEdge, nBottom - m_aScrBarWH.Height()),
            Size(nRight - m_aScrBarWH.Width() - nLeftEdge, m_aScrBarWH.Height()));
        nBottom -= m_aScrBarWH.Height();
    }
    if (m_pVScrollBar && m_pVScrollBar->IsVisible())
    {
        nRight -= m_aScrBarWH.Width();
        m_pVScrollBar->SetPosSizePixel(Point(nRight, nTop),
                                       Size(m_aScrBarWH.Width(), nBottom - nTop));
    }
    if (m_pScrBarWH)
    {
        if (m_pHScrollBar && m_pHScrollBar->IsVisible() && m_pVScrollBar &&
            m_pVScrollBar->IsVisible())
        {
            m_pScrBarWH->SetPosSizePixel(Point(nRight, nBottom), m_aScrBarWH);
            m_pScrBarWH->Show();
        }
        else
            m_pScrBarWH->Hide();
    }
    if (m_bHasRuler && m_pContentWindow)
    {
        if (m_pHRuler)
        {
            const long nHeight = m_pHRuler->GetSizePixel().Height();
            m_pHRuler->SetPosSizePixel(Point(nLeft, nTop), Size(nRight - nLeft, nHeight));
            nTop += nHeight;
        }
        if (m_pVRuler)
        {
            const long nWidth = m_pVRuler->GetSizePixel().Width();
            m_pVRuler->SetPosSizePixel(Point(nLeft, nTop), Size(nWidth, nBottom - nTop));
            nLeft += nWidth;
        }
    }
    if (m_pContentWindow)
        m_pContentWindow->SetPosSizePixel(Point(nLeft, nTop), Size(nRight - nLeft, nBottom - nTop));

    m_aAllWindowRect = Rectangle(m_aViewPos, Size(m_aViewSize.Width() - m_aScrBarWH.Width(),
                                                  m_aViewSize.Height() - m_aScrBarWH.Height()));
    if (m_pContentWindow)
        m_pContentWindow->KeepOriginInView(true);
    UpdateScrollBars();
    m_pImpl->m_bArrangeActive = false;
}

void ViewShell::Resize()
{
    createMissingRulers();
    if (!m_pParentWindow)
        return;
    const Size aSize = m_pParentWindow->GetSizePixel();
    if (aSize.Width() == 0 || aSize.Height() == 0)
        return;
    m_aViewPos = Point(0, 0);
    m_aViewSize = aSize;
    ArrangeWindows();
}

void ViewShell::ShowControls(bool bVisible)
{
    m_pImpl->m_bIsShowingControls = bVisible;
    if (m_bHasRuler)
        for (::Window* pRuler : {m_pHRuler.get(), m_pVRuler.get()})
            if (pRuler)
                pRuler->Show(bVisible);
    for (::Window* pWindow :
         {static_cast<::Window*>(m_pVScrollBar.get()), static_cast<::Window*>(m_pHScrollBar.get()),
          static_cast<::Window*>(m_pScrBarWH.get())})
        if (pWindow)
            pWindow->Show(bVisible);
    if (m_pContentWindow && (bVisible || !m_pViewShellBase->IsPrintPreview()))
        m_pContentWindow->Show(bVisible);
}

bool ViewShell::MoveToParentWindow(::Window* pNewParentWindow)
{
    m_pParentWindow = pNewParentWindow;
    if (m_pParentWindow)
        m_pParentWindow->SetBackground();
    for (::Window* pWindow :
         {static_cast<::Window*>(m_pContentWindow.get()),
          static_cast<::Window*>(m_pHScrollBar.get()), static_cast<::Window*>(m_pVScrollBar.get()),
          static_cast<::Window*>(m_pScrBarWH.get())})
        if (pWindow)
            pWindow->SetParent(pNewParentWindow);
    return true;
}

void ViewShell::SetupWindowGeometry(const Point& rViewOrigin, const Size& rViewSize,
                                    const Point& rWinPos, bool bRepaint)
{
    if (m_pContentWindow)
    {
        m_pContentWindow->SetViewOrigin(rViewOrigin);
        m_pContentWindow->SetViewSize(rViewSize);
        m_pContentWindow->SetWinPos(rWinPos);
        if (bRepaint)
        {
            m_pContentWindow->KeepOriginInView(true);
            m_pContentWindow->Invalidate();
        }
    }
    reportVisArea();
}

void ViewShell::InvalidateContentWindow()
{
    if (m_pContentWindow)
        m_pContentWindow->Invalidate();
}

void ViewShell::UpdateContentWindow()
{
    if (m_pContentWindow)
        m_pContentWindow->Update();
}

// ---- user data -----------------------------------------------------------------------------

void ViewShell::WriteUserData(rtl::OUString&)
{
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
    std::shared_ptr<ViewShell> pMain = m_pViewShellBase->GetMainViewShell();
    const sal_Int32 nViewId = pMain ? pMain->GetImpl().GetViewId() : 1;
    const sal_Int32 nIndex = rSequence.getLength();
    rSequence.realloc(nIndex + 1);
    rSequence[nIndex].Name = rtl::OUString(u"ViewId");
    rSequence[nIndex].Value <<= rtl::OUString(u"view") + rtl::OUString::number(nViewId);
    if (m_pFrameView)
        m_pFrameView->WriteUserDataSequence(rSequence, bBrowse);
}

void ViewShell::ReadUserDataSequence(
    const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence,
    bool bBrowse)
{
    if (m_pFrameView)
        m_pFrameView->ReadUserDataSequence(rSequence, bBrowse);
}

sal_uInt16 ViewShell::PrepareClose(bool, bool)
{
    // Only a form shell could object, and none is shown here.
    return 1;
}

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
    m_pViewShellBase->VisAreaChanged(rRect);
}

// ---- editing functions ---------------------------------------------------------------------

void ViewShell::SetCurrentFunction(const FunctionReference& xFunction)
{
    if (m_xCurrentFunction && m_xCurrentFunction != m_xOldFunction)
        m_xCurrentFunction->Dispose();
    m_xCurrentFunction = xFunction;
}

void ViewShell::SetOldFunction(const FunctionReference& xFunction)
{
    if (m_xOldFunction && xFunction != m_xOldFunction && m_xCurrentFunction != m_xOldFunction)
        m_xOldFunction->Dispose();
    m_xOldFunction = xFunction;
}

void ViewShell::DeactivateCurrentFunction(bool bPermanent)
{
    if (!m_xCurrentFunction)
        return;
    if (bPermanent && m_xOldFunction == m_xCurrentFunction)
        m_xOldFunction.reset();
    m_xCurrentFunction->Deactivate();
    if (m_xCurrentFunction != m_xOldFunction)
        m_xCurrentFunction->Dispose();
    m_xCurrentFunction.reset();
}

void ViewShell::DisposeFunctions()
{
    if (m_xCurrentFunction)
    {
        FunctionReference xTemp(std::move(m_xCurrentFunction));
        m_xCurrentFunction.reset();
        xTemp->Deactivate();
        xTemp->Dispose();
    }
    if (m_xOldFunction)
    {
        m_xOldFunction->Dispose();
        m_xOldFunction.reset();
    }
}

void ViewShell::ActivateOldFunction()
{
    if (m_xCurrentFunction && m_xCurrentFunction != m_xOldFunction)
    {
        FunctionReference xTemp(std::move(m_xCurrentFunction));
        m_xCurrentFunction.reset();
        xTemp->Deactivate();
        xTemp->Dispose();
    }
    if (m_xOldFunction)
    {
        m_xCurrentFunction = m_xOldFunction;
        m_xCurrentFunction->Activate();
    }
}

// ---- commands ------------------------------------------------------------------------------

void ViewShell::ExecuteOutputQuality(QfxRequest& rReq)
{
    sal_uInt32 nMode = 0;
    switch (rReq.GetSlot())
    {
    case SID_OUTPUT_QUALITY_COLOR:
        nMode = 0;
        break;
    case SID_OUTPUT_QUALITY_GRAYSCALE:
        nMode = 0x364;
        break;
    case SID_OUTPUT_QUALITY_BLACKWHITE:
        nMode = 0x1200105;
        break;
    case SID_OUTPUT_QUALITY_CONTRAST:
        nMode = 0x1E000000;
        break;
    case SID_SCROLL_BODY_PAGE_DOWN:
        if (m_xCurrentFunction)
        {
            m_xCurrentFunction->ScrollStart();
            ScrollLines(0, -1);
            m_xCurrentFunction->ScrollEnd();
        }
        rReq.Done();
        return;
    default:
        return;
    }
    if (m_pActiveWindow)
    {
        m_pActiveWindow->SetDrawMode(nMode);
        m_pActiveWindow->Invalidate();
    }
    if (m_pFrameView)
        m_pFrameView->SetDrawMode(nMode);
    Invalidate();
    rReq.Done();
}
sal_Int8 ViewShell::AcceptDrop(const AcceptDropEvent& rEvt, DropTargetHelper& rTarget,
                               ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer)
{
    return m_pView ? m_pView->AcceptDrop(rEvt, rTarget, pWindow, nPage, nLayer) : DND_ACTION_NONE;
}

sal_Int8 ViewShell::ExecuteDrop(const ExecuteDropEvent& rEvt, DropTargetHelper& rTarget,
                                ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer)
{
    return m_pView ? m_pView->ExecuteDrop(rEvt, rTarget, pWindow, nPage, nLayer) : DND_ACTION_NONE;
}
} // namespace qd
