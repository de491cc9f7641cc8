// The page tab bar: clicks that switch, insert and set up pages, renaming in place, and tabs
// dragged to move or copy slides.

#include <drawviewsh/tabcontrol.hxx>

#include <drawviewsh/contextmenu.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/graphicviewshell.hxx>
#include <view/view.hxx>
#include <slots/editslots.hxx>
#include <docshell/drawdocshell.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <rtl/ref.hxx>

namespace qd
{
// What a drag of tabs carries: nothing but the sign that it is this bar's own.
class TabControl::TabControlTransferable : public TransferableHelper
{
public:
    explicit TabControlTransferable(TabControl& rParent) : mrParent(rParent) {}

protected:
    void AddSupportedFormats() override { AddFormat(QOT_FORMATSTR_ID_TABCONTROL); }
    bool GetData(sal_uInt32) override { return false; }
    void DragFinished(sal_Int8) override { mrParent.mbInternalMove = false; }

private:
    static constexpr sal_uInt32 QOT_FORMATSTR_ID_TABCONTROL = 61;
    TabControl& mrParent;
};

namespace
{
constexpr WinBits TABCONTROL_STYLE = 0x02100068;
constexpr long TABCONTROL_MAX_PAGE_WIDTH = 150;
constexpr sal_uInt16 RID_PAGETAB_POPUP = 20050;
constexpr sal_uInt16 RID_DRAW_PAGETAB_POPUP = 20075;
} // namespace

TabControl::TabControl(DrawViewShell& rViewShell, ::Window* pParent)
    : TabBar(pParent, TABCONTROL_STYLE | WB_SIZEABLE), DropTargetHelper(this),
      mrViewShell(rViewShell)
{
    SetSizePixel(Size(0, 0));
    SetMaxPageWidth(TABCONTROL_MAX_PAGE_WIDTH);
}

TabControl::~TabControl() = default;

void TabControl::dispatch(sal_uInt16 nSlot, bool bAsync)
{
    QfxViewFrame* pFrame = mrViewShell.GetViewFrame();
    if (!pFrame)
        return;
    pFrame->GetDispatcher()->Execute(
        nSlot, (bAsync ? QFX_CALLMODE_ASYNCHRON : QFX_CALLMODE_SYNCHRON) | QFX_CALLMODE_RECORD);
}

void TabControl::SendPageActivatedEvent()
{
    CallEventListeners(VCLEVENT_TABBAR_PAGEACTIVATED,
                       reinterpret_cast<void*>(sal_uIntPtr(GetCurPageId())));
}

void TabControl::SendPageDeactivatedEvent()
{
    CallEventListeners(VCLEVENT_TABBAR_PAGEDEACTIVATED,
                       reinterpret_cast<void*>(sal_uIntPtr(GetCurPageId())));
}

void TabControl::MouseButtonDown(const MouseEvent& rMEvt)
{
    const bool bAltOrShift = (rMEvt.GetModifier() & (KEY_MOD2 | KEY_SHIFT)) != 0;
    if (IsInSplitHandle(rMEvt.GetPosPixel()))
    {
        // the bar's width is dragged, not a click beside the tabs
        TabBar::MouseButtonDown(rMEvt);
        return;
    }
    if (rMEvt.IsLeft() && !rMEvt.IsMod1() && !bAltOrShift)
    {
        // Beside the tabs a click makes a new page.
        if (GetPageId(rMEvt.GetPosPixel()) == 0)
            dispatch(SID_INSERTPAGE_QUICK, false);
    }
    else if (rMEvt.IsLeft() && rMEvt.IsMod1() && !bAltOrShift)
    {
        // The page under the mouse becomes current first, so that a drag copies it.
        if (const sal_uInt16 nId = GetPageId(rMEvt.GetPosPixel()))
            mrViewShell.SwitchPage(sal_uInt16(nId - 1));
    }
    else if (rMEvt.IsRight() && !rMEvt.IsLeft())
    {
        // The tab under the mouse becomes current before its context menu.
        TabBar::MouseButtonDown(MouseEvent(rMEvt.GetPosPixel(), rMEvt.GetClicks(), rMEvt.GetMode(),
                                           MOUSE_LEFT, rMEvt.GetModifier()));
    }
    TabBar::MouseButtonDown(rMEvt);
}

void TabControl::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() != COMMAND_CONTEXTMENU)
    {
        TabBar::Command(rCEvt);
        return;
    }
    const bool bDrawing = dynamic_cast<GraphicViewShell*>(&mrViewShell) != nullptr;
    ExecuteContextMenu(bDrawing ? RID_DRAW_PAGETAB_POPUP : RID_PAGETAB_POPUP, this,
                       rCEvt.GetMousePosPixel(), mrViewShell.GetViewFrame());
}

void TabControl::Select()
{
    dispatch(SID_SWITCHPAGE, true);
}

void TabControl::DoubleClick()
{
    if (GetCurPageId() != 0)
        dispatch(SID_MODIFYPAGE, false);
}

void TabControl::ActivatePage()
{
    if (mrViewShell.MayLeavePage())
        dispatch(SID_SWITCHPAGE, true);
}

long TabControl::DeactivatePage()
{
    return mrViewShell.MayLeavePage() ? 1 : 0;
}

long TabControl::StartRenaming()
{
    // Notes and handout pages take their names from the slides.
    if (mrViewShell.GetPageKind() != PK_STANDARD)
        return 0;
    if (View* pView = mrViewShell.GetView(); pView && pView->IsTextEdit())
        pView->QdrEndTextEdit(true);
    return 1;
}

long TabControl::AllowRenaming()
{
    rtl::OUString aName = GetEditText();
    if (aName == GetPageText(GetEditPageId()))
        return TABBAR_RENAMING_YES;
    // The document shell may ask for another name; without one the shell checks it at the end.
    DrawDocShell* pDocSh = mrViewShell.GetDoc() ? mrViewShell.GetDoc()->GetDocSh() : nullptr;
    if (!pDocSh)
        return TABBAR_RENAMING_YES;
    if (!pDocSh->CheckPageName(this, aName))
        return TABBAR_RENAMING_CANCEL;
    SetEditText(aName);
    return TABBAR_RENAMING_YES;
}

void TabControl::EndRenaming()
{
    if (!IsEditModeCanceled())
        mrViewShell.RenamePageFromTab(GetEditPageId(), GetEditText());
}

void TabControl::StartDrag(sal_Int8, const Point&)
{
    mbInternalMove = true;
    rtl::Reference<TabControlTransferable> xTransfer(new TabControlTransferable(*this));
    xTransfer->StartDrag(this, DND_ACTION_COPYMOVE);
}

bool TabControl::isReadOnly() const
{
    QdDrawDocument* pDoc = mrViewShell.GetDoc();
    const QfxObjectShell* pDocSh = pDoc ? pDoc->GetDocSh() : nullptr;
    return pDocSh && pDocSh->IsReadOnly();
}

sal_Int8 TabControl::AcceptDrop(const AcceptDropEvent& rEvt)
{
    if (rEvt.mbLeaving)
        EndSwitchPage();
    if (isReadOnly())
        return DND_ACTION_NONE;
    if (mbInternalMove)
    {
        if (rEvt.mbLeaving || mrViewShell.GetEditMode() == EM_MASTERPAGE)
        {
            HideDropPos();
            return DND_ACTION_NONE;
        }
        ShowDropPos(rEvt.maPosPixel);
        return rEvt.mnAction;
    }
    HideDropPos();
    const sal_uInt16 nPageNum = pageNumberAt(rEvt.maPosPixel);
    const sal_Int8 nAccepted = nPageNum == 0xFFFF
                                   ? DND_ACTION_NONE
                                   : mrViewShell.AcceptDrop(rEvt, *this, nullptr, nPageNum, 255);
    // Resting on a tab shows its page, so that the drop can land there.
    if (!rEvt.mbLeaving)
        SwitchPage(rEvt.maPosPixel);
    return nAccepted;
}

// Tabs count the pages of the shell's kind; the drop goes to that page's place in the model.
sal_uInt16 TabControl::pageNumberAt(const Point& rPosPixel) const
{
    const sal_uInt16 nPageId = GetPageId(rPosPixel);
    QdDrawDocument* pDoc = mrViewShell.GetDoc();
    if (nPageId == 0 || !pDoc)
        return 0xFFFF;
    const QdPage* pPage =
        mrViewShell.GetEditMode() == EM_MASTERPAGE
            ? pDoc->GetMasterQdPage(sal_uInt16(nPageId - 1), mrViewShell.GetPageKind())
            : pDoc->GetQdPage(sal_uInt16(nPageId - 1), mrViewShell.GetPageKind());
    return pPage && !pPage->IsMasterPage() ? pPage->GetPageNum() : 0xFFFF;
}

sal_Int8 TabControl::ExecuteDrop(const ExecuteDropEvent& rEvt)
{
    sal_Int8 nRet = DND_ACTION_NONE;
    if (mbInternalMove)
        nRet = executeInternalMove(rEvt);
    else
    {
        if (const sal_uInt16 nPageNum = pageNumberAt(rEvt.maPosPixel); nPageNum != 0xFFFF)
            nRet = mrViewShell.ExecuteDrop(rEvt, *this, nullptr, nPageNum, 255);
    }
    HideDropPos();
    return nRet;
}

// The slides go before the tab under the mouse; a copy of the current slide goes there first.
sal_Int8 TabControl::executeInternalMove(const ExecuteDropEvent& rEvt)
{
    QdDrawDocument* pDoc = mrViewShell.GetDoc();
    if (!pDoc || !mrViewShell.MayLeavePage())
        return rEvt.mnAction;
    ShowDropPos(rEvt.maPosPixel);
    sal_uInt16 nTarget = sal_uInt16(GetDropPos() - 1);
    if (rEvt.mnAction == DND_ACTION_COPY)
    {
        const sal_uInt16 nCopy = pDoc->DuplicateSlide(sal_uInt16(GetCurPageId() - 1));
        mrViewShell.SwitchPage(nCopy);
        if (nCopy <= nTarget && nTarget != 0xFFFF)
            ++nTarget;
        if (pDoc->MoveSelectedPages(nTarget))
        {
            if (nCopy >= nTarget || nTarget == 0xFFFF)
                ++nTarget;
            mrViewShell.RebuildPageTabs();
            SetCurPageId(GetPageId(nTarget));
            dispatch(SID_SWITCHPAGE, true);
        }
    }
    else if (rEvt.mnAction == DND_ACTION_MOVE && pDoc->MoveSelectedPages(nTarget))
    {
        mrViewShell.RebuildPageTabs();
        dispatch(SID_SWITCHPAGE, true);
    }
    return rEvt.mnAction;
}
} // namespace qd
