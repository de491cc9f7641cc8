/*
 * Turns mouse and rename events of the page tabs into commands and calls on the draw view shell,
 * and holds no page state of its own. Most actions go through dispatch as recorded slots; a
 * copying drag's page switch and the final rename call the shell directly. Page ids count from 1,
 * with 0 for no tab, while the shell counts pages from 0. Renaming runs in three steps:
 * StartRenaming may refuse, AllowRenaming checks the name and may put another in the edit field,
 * and EndRenaming hands the field's text to the shell.
 */
#include <view/tabcontrol.hxx>

#include <drawviewsh/drawviewshell.hxx>
#include <view/view.hxx>
#include <func/editslots.hxx>
#include <docshell/drawdocshell.hxx>
#include <docmodel/drawdoc.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>

namespace qd
{
namespace
{
constexpr WinBits TABCONTROL_STYLE = 0x02100068;
constexpr long TABCONTROL_MAX_PAGE_WIDTH = 150;
} // namespace

TabControl::TabControl(DrawViewShell& rViewShell, ::Window* pParent)
    : TabBar(pParent, TABCONTROL_STYLE), mrViewShell(rViewShell)
{
    SetSizePixel(Size(0, 0));
    SetMaxPageWidth(TABCONTROL_MAX_PAGE_WIDTH);
}

TabControl::~TabControl() = default;

// Does nothing while the shell has no view frame. With bAsync the command runs after the current
// event handler has returned, else before this call does.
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
    // The id itself travels in the pointer argument: listeners must cast it back to a number and
    // not follow it.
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
    // Alt or Shift rules out both left-button cases below, so such a press goes to the base class
    // alone.
    const bool bAltOrShift = (rMEvt.GetModifier() & (KEY_MOD2 | KEY_SHIFT)) != 0;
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
    // The base class gets the original press in every case, after the extra step. A right press
    // thus reaches it twice, first as a left one; that first call names the base class, so beside
    // the tabs it inserts no page.
    TabBar::MouseButtonDown(rMEvt);
}

void TabControl::Select()
{
    dispatch(SID_SWITCHPAGE, true);
}

void TabControl::DoubleClick()
{
    // Id 0 means that there is no current page to set up.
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
    // The same question ActivatePage asks before it switches; 0 refuses to leave the page.
    return mrViewShell.MayLeavePage() ? 1 : 0;
}

long TabControl::StartRenaming()
{
    // Notes and handout pages take their names from the slides.
    if (mrViewShell.GetPageKind() != PK_STANDARD)
        return 0;
    // A text edit still open is ended before the name field opens.
    if (View* pView = mrViewShell.GetView(); pView && pView->IsTextEdit())
        pView->QdrEndTextEdit(true);
    return 1;
}

long TabControl::AllowRenaming()
{
    rtl::OUString aName = GetEditText();
    // An unchanged name is accepted without asking the document shell about it.
    if (aName == GetPageText(GetEditPageId()))
        return TABBAR_RENAMING_YES;
    // The document shell may ask for another name; without one the shell checks it at the end.
    DrawDocShell* pDocSh = mrViewShell.GetDoc() ? mrViewShell.GetDoc()->GetDocSh() : nullptr;
    if (!pDocSh)
        return TABBAR_RENAMING_YES;
    if (!pDocSh->CheckPageName(this, aName))
        return TABBAR_RENAMING_CANCEL;
    // CheckPageName may have put another name into aName. EndRenaming reads the edit field again,
    // so the name has to be written back there.
    SetEditText(aName);
    return TABBAR_RENAMING_YES;
}

void TabControl::EndRenaming()
{
    // A cancelled edit leaves the page's name as it was.
    if (!IsEditModeCanceled())
        mrViewShell.RenamePageFromTab(GetEditPageId(), GetEditText());
}
} // namespace qd
