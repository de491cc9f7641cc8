// The draw view shell's commands of page setup, slide design and insertion.

#include <drawviewsh/drawviewshell.hxx>

#include <slots/editslots.hxx>
#include <func/fuinsert.hxx>
#include <func/fuinsertole.hxx>
#include <func/fupage.hxx>
#include <func/fuprlout.hxx>
#include <view/view.hxx>
#include <viewshell/viewshellhint.hxx>

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

namespace qd
{
namespace
{
// Starts the functions behind page setup, slide design and insertion, each through its static
// Create, which does its work before returning. IsPageFunctionCommand names the slots and
// ExecutePageFunction picks the function. Whatever the slot, control then reaches a common end
// that makes the old function current again, settles the state of the request and refreshes the
// insert tool bar slot where needed.
constexpr sal_uInt16 SID_INSERT_VIDEVUR = 6696;           // "InsertVIDevur"
constexpr sal_uInt16 SID_INSERT_VIDEVUR_WITH_URL = 27530; // "InsertVIDevurWithUrl"
// Shares its number with the command above: the command's slot id is also the id of its argument.
constexpr sal_uInt16 SID_MEDIA_URL = 27530;               // its "MediaUrl"
} // namespace

// Objects to insert are recognised by FuInsertOLE itself, so their slots are not listed here and
// arrive in the default branch of ExecutePageFunction.
bool DrawViewShell::IsPageFunctionCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_PAGESETUP || nSlot == SID_PAGEBACKGROUND ||
           nSlot == SID_SELECT_BACKGROUND || nSlot == SID_PRESENTATION_LAYOUT ||
           nSlot == SID_INSERT_GRAPHIC || nSlot == SID_PASTE_SPECIAL || nSlot == SID_INSERTFILE ||
           nSlot == SID_INSERT_VIDEVUR || nSlot == SID_INSERT_VIDEVUR_WITH_URL ||
           FuInsertOLE::IsInsertObjectCommand(nSlot);
}

void DrawViewShell::ExecutePageFunction(QfxRequest& rReq)
{
    View* pView = GetView();
    const sal_uInt16 nSlot = rReq.GetSlot();
    switch (nSlot)
    {
    case SID_PAGESETUP:
    case SID_PAGEBACKGROUND:
    case SID_SELECT_BACKGROUND:
        FuPage::Create(this, GetActiveWindow(), pView, GetDoc(), rReq);
        break;
    case SID_PRESENTATION_LAYOUT:
        FuPresentationLayout::Create(this, GetActiveWindow(), pView, GetDoc(), rReq);
        break;
    case SID_INSERT_GRAPHIC:
        FuInsertGraphic::Create(this, GetActiveWindow(), pView, GetDoc(), rReq);
        break;
    case SID_INSERTFILE:
        // Views over the model hold still while the file comes in.
        Broadcast(ViewShellHint(ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_START));
        FuInsertFile::Create(this, GetActiveWindow(), pView, GetDoc(), rReq);
        // Has to follow every START, or the views would go on holding still.
        Broadcast(ViewShellHint(ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_END));
        break;
    case SID_PASTE_SPECIAL:
        FuInsertClipboard::Create(this, GetActiveWindow(), pView, GetDoc(), rReq);
        break;
    case SID_INSERT_VIDEVUR:
        FuInsertVIDevur::Create(this, GetActiveWindow(), pView, GetDoc(), rReq);
        break;
    case SID_INSERT_VIDEVUR_WITH_URL:
    {
        const QfxItemSet* pArgs = rReq.GetArgs();
        const auto* pURL = pArgs ? pArgs->GetItem<QfxStringItem>(SID_MEDIA_URL, false) : nullptr;
        // Without a URL nothing is inserted and no dialog takes its place, but the common end
        // still runs.
        if (pURL)
            FuInsertVIDevur::CreateWithUrl(this, GetActiveWindow(), pView, GetDoc(), rReq,
                                           pURL->GetValue());
        break;
    }
    default:
        if (FuInsertOLE::IsInsertObjectCommand(nSlot))
        {
            // The object goes onto the page, not into an entered group.
            if (pView && pView->IsGroupEntered())
                pView->LeaveAllGroup();
            FuInsertOLE::Create(this, GetActiveWindow(), pView, GetDoc(), rReq);
        }
        break;
    }
    // The functions are done inside Create: the old function is current again.
    ActivateOldFunction();
    // Three outcomes: an inserted file marks the request as done, a presentation layout leaves it
    // as Create left it, and the other slots are set to ignored, whatever Create did with the
    // request.
    if (nSlot == SID_INSERTFILE)
        rReq.Done();
    else if (nSlot != SID_PRESENTATION_LAYOUT)
        rReq.Ignore();
    // Only the insertions refresh this slot; page setup, slide design and paste special leave it
    // alone.
    if (nSlot == SID_INSERT_GRAPHIC || nSlot == SID_INSERTFILE || nSlot == SID_INSERT_VIDEVUR ||
        nSlot == SID_INSERT_VIDEVUR_WITH_URL || FuInsertOLE::IsInsertObjectCommand(nSlot))
        if (QfxViewFrame* pFrame = GetViewFrame())
            pFrame->GetBindings().Invalidate(SID_DRAWTBX_INSERT);
}
} // namespace qd
