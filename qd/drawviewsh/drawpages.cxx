// The draw view shell's pages: the page tab bar with one tab per page or master page of the
// shell's kind, switching the shown page, page and master mode, and renaming from a tab.

#include <drawviewsh/drawviewshell.hxx>
#include <controller/drawcontroller.hxx>
#include <slots/editslots.hxx>

#include <drawviewsh/tabcontrol.hxx>
#include <view/view.hxx>
#include <viewshell/eventmultiplexer.hxx>
#include <viewshell/toolbarmanager.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <framework/upperviews.hxx>
#include <slideshow/slideshow.hxx>
#include <slots/toolbarnames.hxx>
#include <viewshell/formshellmanager.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/window.hxx>
#include <docshell/drawdocshell.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/modifypageundo.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/modulechildwindows.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/tabbar.hxx>
#include <shapekit/fmshell.hxx>
#include <uitools/undo.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 ID_VAL_WHATPAGE = 27212;
constexpr sal_uInt16 ID_VAL_WHATKIND = 27217;
constexpr sal_uInt16 ID_VAL_ISACTIVE = 27216;
constexpr sal_uInt16 aEditModeSlots[] = {27049, 27050, 27053, 27348, 27351, 27350, 27349};

// Resets the flag on every way out of a switch.
class SwitchGuard
{
public:
    explicit SwitchGuard(bool& rFlag) : mrFlag(rFlag) { mrFlag = true; }
    ~SwitchGuard() { mrFlag = false; }
    SwitchGuard(const SwitchGuard&) = delete;
    SwitchGuard& operator=(const SwitchGuard&) = delete;

private:
    bool& mrFlag;
};
} // namespace

bool DrawViewShell::IsPageSwitchCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_SWITCHPAGE || nSlot == SID_PAGEMODE || nSlot == SID_LAYERMODE;
}

rtl::OUString DrawViewShell::tabText(QdPage& rPage) const
{
    return ShownPageName(rPage);
}

// The rulers, both tab bars and the windows of objects active in place live in the pane too:
// the shell stays where it is, and a view asked for in another pane is made anew there.
bool DrawViewShell::MoveToParentWindow(::Window* pNewParentWindow)
{
    return pNewParentWindow && pNewParentWindow == GetParentWindow();
}

void DrawViewShell::fillPageTabs()
{
    QdDrawDocument* pDoc = GetDoc();
    if (!mpTabControl || !pDoc)
        return;
    mpTabControl->Clear();
    const bool bMaster = GetEditMode() == EM_MASTERPAGE;
    const sal_uInt16 nCount =
        bMaster ? pDoc->GetMasterQdPageCount(mePageKind) : pDoc->GetQdPageCount(mePageKind);
    for (sal_uInt16 i = 0; i < nCount; ++i)
    {
        QdPage* pPage =
            bMaster ? pDoc->GetMasterQdPage(i, mePageKind) : pDoc->GetQdPage(i, mePageKind);
        mpTabControl->InsertPage(sal_uInt16(i + 1), tabText(*pPage));
    }
}

bool DrawViewShell::isShownWithItsTab(sal_uInt16 nIndex, bool bMaster) const
{
    QdDrawDocument* pDoc = GetDoc();
    QdPage* pPage =
        bMaster ? pDoc->GetMasterQdPage(nIndex, mePageKind) : pDoc->GetQdPage(nIndex, mePageKind);
    const QdrPageView* pPageView = mpDrawView ? mpDrawView->GetQdrPageView() : nullptr;
    return pPage && GetCurrentPageTabId() == nIndex + 1 && GetCurrentPage() == pPage && pPageView &&
           pPageView->GetPage() == pPage &&
           (!mpTabControl || mpTabControl->GetPageText(sal_uInt16(nIndex + 1)) == tabText(*pPage));
}

bool DrawViewShell::MayLeavePage() const
{
    const std::shared_ptr<FormShellManager> pManager = GetViewShellBase().GetFormShellManager();
    FmFormShell* pFormShell = pManager ? pManager->GetFormShell() : nullptr;
    return !pFormShell || pFormShell->PrepareClose(false) != 0;
}

QdPage* DrawViewShell::slideOfMaster(const QdPage& rMaster) const
{
    QdDrawDocument* pDoc = GetDoc();
    const sal_uInt16 nCount = pDoc->GetQdPageCount(mePageKind);
    for (const bool bSelectedOnly : {true, false})
        for (sal_uInt16 i = 0; i < nCount; ++i)
            if (QdPage* pPage = pDoc->GetQdPage(i, mePageKind);
                (!bSelectedOnly || pPage->IsSelected()) && pPage->TRG_HasMasterPage() &&
                &pPage->TRG_GetMasterPage() == &rMaster)
                return pPage;
    return nCount ? pDoc->GetQdPage(0, mePageKind) : nullptr;
}

void DrawViewShell::selectSlideOfMaster(const QdPage& rMaster)
{
    QdDrawDocument* pDoc = GetDoc();
    QdPage* pSlide = slideOfMaster(rMaster);
    mpActualPage = pSlide;
    if (!pSlide)
        return;
    const sal_uInt16 nCount = pDoc->GetQdPageCount(mePageKind);
    for (sal_uInt16 i = 0; i < nCount; ++i)
        pDoc->SetPageSelection(*pDoc->GetQdPage(i, mePageKind), false);
    pDoc->SetPageSelection(*pSlide, true);
}

QdPage* DrawViewShell::GetActualPage() const
{
    QdPage* pShown = GetCurrentPage();
    if (!pShown || !pShown->IsMasterPage())
        return pShown;
    QdDrawDocument* pDoc = GetDoc();
    for (sal_uInt16 i = 0; mpActualPage && i < pDoc->GetQdPageCount(mePageKind); ++i)
        if (QdPage* pPage = pDoc->GetQdPage(i, mePageKind); pPage == mpActualPage)
        {
            if (pPage->TRG_HasMasterPage() && &pPage->TRG_GetMasterPage() == pShown)
                return pPage;
            break;
        }
    return slideOfMaster(*pShown);
}

bool DrawViewShell::SwitchPage(sal_uInt16 nIndex)
{
    QdDrawDocument* pDoc = GetDoc();
    if (mbInSwitchPage || !pDoc)
        return false;
    SwitchGuard aGuard(mbInSwitchPage);
    // Not in the middle of a paint: the switch runs when the paint is over.
    if (const ::Window* pWin = GetActiveWindow(); pWin && pWin->IsInPaint())
    {
        maSwitchPageCall.Schedule([this, nIndex] { SwitchPage(nIndex); }, 10);
        return false;
    }
    const bool bMaster = GetEditMode() == EM_MASTERPAGE;
    const sal_uInt16 nCount =
        bMaster ? pDoc->GetMasterQdPageCount(mePageKind) : pDoc->GetQdPageCount(mePageKind);
    if (nIndex == 0xFFFF || nCount == 0)
        nIndex = 0;
    else if (nIndex >= nCount)
        nIndex = sal_uInt16(nCount - 1);
    if (!MayLeavePage())
        return false;
    if (!bMaster && GetFrameView())
        GetFrameView()->SetSelectedPage(nIndex);
    // The page shown already is not shown anew: the text being edited on it stays open for
    // the keys that follow (a switch posted during a paint comes after them).
    const bool bShown = nCount != 0 && isShownWithItsTab(nIndex, bMaster);
    if (nCount != 0)
    {
        if (!bMaster)
        {
            // The shown slide is the selected one, its notes page with it.
            for (sal_uInt16 i = 0; i < nCount; ++i)
                pDoc->SetPageSelection(*pDoc->GetQdPage(i, mePageKind), false);
            pDoc->SetPageSelection(*pDoc->GetQdPage(nIndex, mePageKind), true);
        }
        else if (!bShown)
            selectSlideOfMaster(*pDoc->GetMasterQdPage(nIndex, mePageKind));
        QdPage* pPage = bMaster ? pDoc->GetMasterQdPage(nIndex, mePageKind)
                                : pDoc->GetQdPage(nIndex, mePageKind);
        if (mpTabControl && mpTabControl->GetPageText(sal_uInt16(nIndex + 1)) != tabText(*pPage))
            mpTabControl->SetPageText(sal_uInt16(nIndex + 1), tabText(*pPage));
    }
    if (!bShown)
    {
        // An object active in place on the page left closes; a full-screen show runs in a
        // frame of its own and keeps its objects.
        const rtl::Reference<SlideShow> xShow = SlideShow::GetRunningSlideShow(pDoc);
        if (!xShow.is() || xShow->GetShowMode() != 0)
            DisconnectAllClients();
        SetCurrentPageTabId(sal_uInt16(nIndex + 1));
    }
    // the task panes and the controller's listeners (the slide pane's selection) follow the
    // shown page, whichever way it changed: a new slide, the tabs, the end of the show
    if (nCount != 0 && IsMainViewShell())
    {
        if (const auto pMultiplexer = GetViewShellBase().GetEventMultiplexer())
            pMultiplexer->BroadcastEvent(tools::EventMultiplexerEvent::EventCurrentPage, nullptr);
        if (DrawController* pController = GetViewShellBase().GetDrawController())
            pController->NotifyCurrentPageChanged(bMaster
                                                      ? pDoc->GetMasterQdPage(nIndex, mePageKind)
                                                      : pDoc->GetQdPage(nIndex, mePageKind));
    }
    if (QfxViewFrame* pFrame = GetViewFrame())
    {
        pFrame->GetBindings().Invalidate(27287);
        // The navigator's page buttons follow the page shown.
        pFrame->GetBindings().Invalidate(27288);
        pFrame->GetBindings().Invalidate(27086);
    }
    return true;
}

void DrawViewShell::ChangeEditMode(EditMode eMode, bool bLayerMode)
{
    if (eMode == meEditMode && bLayerMode == mbLayerModeActive)
        return;
    const ViewShellManager::UpdateLock aShellLock(GetViewShellBase().GetViewShellManager());
    // The controller announces the modes: the slide pane beside shows masters or slides.
    if (DrawController* pController = GetViewShellBase().GetDrawController())
    {
        pController->NotifyMasterPageModeChanged(eMode == EM_MASTERPAGE);
        pController->NotifyLayerModeChanged(bLayerMode);
    }
    if (mpDrawView && mpDrawView->IsTextEdit())
        mpDrawView->QdrEndTextEdit();
    if (mpTabControl && mpTabControl->IsInEditMode())
        mpTabControl->EndEditMode(true);
    QdPage* pShown = GetCurrentPage();
    meEditMode = eMode;
    mbLayerModeActive = bLayerMode;
    // The master view's own tool bar goes with the master view (a handout has none).
    const bool bMasterDisplay = GetEditMode() == EM_MASTERPAGE && GetShellType() != ST_HANDOUT;
    const std::shared_ptr<ToolBarManager> pToolBars = GetImpl().mbIsInitialized && IsMainViewShell()
                                                          ? GetViewShellBase().GetToolBarManager()
                                                          : nullptr;
    const ToolBarManager::UpdateLock aToolBarLock(pToolBars);
    if (pToolBars && !bMasterDisplay)
        pToolBars->ResetGroup(ToolBarManager::MasterGroup);
    QdDrawDocument* pDoc = GetDoc();
    sal_uInt16 nIndex = 0;
    if (pDoc && GetEditMode() == EM_MASTERPAGE)
    {
        // The animator assembles pictures on slides: its window goes in the master view.
        if (QfxViewFrame* pFrame = GetViewFrame();
            pFrame && pFrame->HasChildWindow(AnimationChildWindow::ID))
            pFrame->SetChildWindow(AnimationChildWindow::ID, false);
        // The master of the page shown so far.
        QdrPage* pMaster =
            pShown && !pShown->IsMasterPage() ? pShown->TRG_GetMasterPagePtr() : pShown;
        for (sal_uInt16 i = 0; i < pDoc->GetMasterQdPageCount(mePageKind); ++i)
            if (pDoc->GetMasterQdPage(i, mePageKind) == pMaster)
                nIndex = i;
    }
    else if (pDoc)
    {
        for (sal_uInt16 i = pDoc->GetQdPageCount(mePageKind); i-- > 0;)
            if (pDoc->GetQdPage(i, mePageKind)->IsSelected())
                nIndex = i;
    }
    fillPageTabs();
    SwitchPage(nIndex);
    if (pToolBars && bMasterDisplay)
        pToolBars->SetToolBar(ToolBarManager::MasterGroup, MasterViewToolBarName);
    RebuildLayerTabs();
    if (QfxViewFrame* pFrame = GetViewFrame())
        for (sal_uInt16 nSlot : aEditModeSlots)
            pFrame->GetBindings().Invalidate(nSlot);
}

void DrawViewShell::RebuildPageTabs()
{
    const sal_uInt16 nCurrent = mnCurrentTabId;
    fillPageTabs();
    SwitchPage(nCurrent ? sal_uInt16(nCurrent - 1) : 0);
}

bool DrawViewShell::RenamePageFromTab(sal_uInt16 nTabId, const rtl::OUString& rNewName)
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pDoc || nTabId == 0)
        return false;
    const bool bMaster = GetEditMode() == EM_MASTERPAGE;
    QdPage* pPage = bMaster ? pDoc->GetMasterQdPage(sal_uInt16(nTabId - 1), mePageKind)
                            : pDoc->GetQdPage(sal_uInt16(nTabId - 1), mePageKind);
    if (!pPage)
        return false;
    const rtl::OUString aOldName = pPage->GetName();
    const bool bRenamed = RenamePageWithUndo(*pDoc, *pPage, rNewName);
    // A refused name leaves the tab showing the page's own.
    if (mpTabControl)
        mpTabControl->SetPageText(nTabId, tabText(*pPage));
    // The navigator lists the pages by name.
    if (QfxViewFrame* pFrame = bRenamed ? GetViewFrame() : nullptr)
    {
        constexpr sal_uInt16 SID_NAVIGATOR_INIT = 27289;
        const QfxBoolItem aInit(SID_NAVIGATOR_INIT, true);
        pFrame->GetDispatcher()->Execute(SID_NAVIGATOR_INIT,
                                         QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD, {&aInit});
    }
    if (bRenamed)
        slidesorter::services::SlideRenamed(GetViewShellBase(), sal_uInt16(nTabId - 1), aOldName);
    return bRenamed;
}

void DrawViewShell::ExecutePageSwitch(QfxRequest& rReq)
{
    const QfxItemSet* pArgs = rReq.GetArgs();
    switch (rReq.GetSlot())
    {
    case SID_SWITCHPAGE:
    {
        if (mpDrawView && mpDrawView->IsTextEdit())
            mpDrawView->QdrEndTextEdit();
        const sal_uInt16 nTab = mpTabControl ? mpTabControl->GetCurPageId() : mnCurrentTabId;
        sal_uInt16 nIndex = sal_uInt16(nTab ? nTab - 1 : 0);
        if (pArgs && pArgs->Count())
        {
            const auto* pPage = rReq.GetArg<QfxUInt32Item>(ID_VAL_WHATPAGE);
            const auto* pKind = rReq.GetArg<QfxUInt32Item>(ID_VAL_WHATKIND);
            // Both arguments, a kind of page and one of its pages, or nothing switches.
            if (pArgs->Count() != 2 || !pPage || !pKind || pKind->GetValue() > PK_HANDOUT)
            {
                rReq.Ignore();
                return;
            }
            const auto eKind = PageKind(pKind->GetValue());
            if (GetEditMode() != EM_MASTERPAGE && GetDoc() &&
                pPage->GetValue() > GetDoc()->GetQdPageCount(eKind))
            {
                rReq.Ignore();
                return;
            }
            mePageKind = eKind;
            nIndex = GetEditMode() == EM_MASTERPAGE ? 0 : sal_uInt16(pPage->GetValue());
        }
        SwitchPage(nIndex);
        break;
    }
    case SID_PAGEMODE:
    {
        const auto* pActive = rReq.GetArg<QfxBoolItem>(ID_VAL_ISACTIVE);
        const auto* pKind = rReq.GetArg<QfxUInt32Item>(ID_VAL_WHATKIND);
        bool bLayer = mbLayerModeActive;
        if (pArgs && pArgs->Count() == 2 && pActive && pKind && pKind->GetValue() <= PK_HANDOUT)
        {
            mePageKind = PageKind(pKind->GetValue());
            bLayer = pActive->GetValue();
        }
        ChangeEditMode(EM_PAGE, bLayer);
        break;
    }
    default: // SID_LAYERMODE
    {
        const auto* pActive = rReq.GetArg<QfxBoolItem>(ID_VAL_ISACTIVE);
        const auto* pLayer = rReq.GetArg<QfxUInt32Item>(ID_VAL_WHATLAYER);
        EditMode eMode = meEditMode;
        bool bLayer = mbLayerModeActive;
        if (pArgs && pArgs->Count() == 2 && pActive && pLayer && pLayer->GetValue() <= 1)
        {
            eMode = EditMode(pLayer->GetValue());
            bLayer = pActive->GetValue();
        }
        ChangeEditMode(eMode, !bLayer);
        break;
    }
    }
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetBindings().InvalidateAll(false);
    rReq.Done();
}

void DrawViewShell::ShareWidthWithScrollBar(TabBar& rBar)
{
    const long nRoom =
        GetViewSizePixel().Width() - GetScrollBarSizePixel().Width() - rBar.GetPosPixel().X();
    const long nWidth = std::min(rBar.GetSplitSize(), nRoom - 1);
    rBar.SetSizePixel(Size(nWidth, rBar.GetSizePixel().Height()));
    // The page tabs and the layer tabs stand in the same place: they keep one width.
    if (::Window* pLayers = GetLayerTabBar(); pLayers && &rBar == mpTabControl.get())
        pLayers->SetSizePixel(Size(nWidth, pLayers->GetSizePixel().Height()));
    if (ScrollBar* pScroll = GetHorizontalScrollBar())
        pScroll->SetPosSizePixel(Point(rBar.GetPosPixel().X() + nWidth, rBar.GetPosPixel().Y()),
                                 Size(nRoom - nWidth, GetScrollBarSizePixel().Height()));
}

IMPL_LINK(DrawViewShell, OnTabSplitterMoved, TabBar*, pBar)
{
    if (pBar)
        ShareWidthWithScrollBar(*pBar);
    return 0;
}
} // namespace qd
