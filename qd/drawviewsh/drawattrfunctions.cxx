// The draw view shell's attribute dialogs, special characters, bullets and links: each command
// runs its editing function once.

#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/stlsheet.hxx>
#include <slots/editslots.hxx>
#include <func/fuattrdlg.hxx>
#include <func/fubullet.hxx>
#include <func/fuformatpaintbrush.hxx>
#include <func/fuoaprms.hxx>
#include <func/fuobjdlg.hxx>
#include <func/futempl.hxx>
#include <func/futransf.hxx>
#include <view/formatclipboard.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/linkmgr.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdobj.hxx>

namespace qd
{
namespace
{
/** The dialogs of the marked objects. */
constexpr sal_uInt16 aObjectDialogs[] = {SID_ATTRIBUTES_LINE, SID_ATTRIBUTES_AREA,
                                         SID_TEXTATTR_DLG,    SID_MEASURE_DLG,
                                         SID_CONNECTION_DLG,  SID_ATTR_TRANSFORM};
/** The dialogs of the marked objects' or the open text's text. */
constexpr sal_uInt16 aTextDialogs[] = {SID_CHAR_DLG, SID_PARA_DLG, SID_PARA_NEWLINE,
                                       SID_PARA_LINESPACE, SID_OUTLINE_BULLET};
} // namespace

// Decides which slots ExecuteAttributeFunction is meant for. A slot accepted here without a case
// of its own there ends in the default branch and runs FuBullet, so a new command needs an entry
// in both. SID_STYLE_FAMILY stays out because it serves here as an argument of the style commands,
// not as a command.
bool DrawViewShell::IsAttributeFunctionCommand(sal_uInt16 nSlot)
{
    return IsSlotIn(aObjectDialogs, nSlot) || IsSlotIn(aTextDialogs, nSlot) ||
           nSlot == SID_MANAGE_LINKS || FuBullet::IsInsertSlot(nSlot) ||
           (FuTemplate::IsStyleSlot(nSlot) && nSlot != SID_STYLE_FAMILY) ||
           nSlot == SID_FORMATPAINTBRUSH || nSlot == SID_ANIMATION_EFFECTS ||
           nSlot == SID_INSERT_ANIMATION_PARAM;
}

namespace
{
constexpr sal_uInt16 SID_STYLE_DESIGNER = 5539; // the framework's stylist

/** The style sheet EditStyle edits without arguments: the view's, a master's layout sheet as
    its pseudo sheet. */
QfxStyleSheet* styleToEdit(const View& rView)
{
    // Only a page family sheet that is a QdStyleSheet is exchanged for its pseudo sheet; others
    // are returned unchanged. The result can be null, and the caller tests for it.
    QfxStyleSheet* pSheet = rView.GetStyleSheet();
    if (pSheet && pSheet->GetFamily() == QFX_STYLE_FAMILY_PAGE)
        if (auto* pLayout = dynamic_cast<QdStyleSheet*>(pSheet))
            return pLayout->FindPseudoStyleSheet();
    return pSheet;
}
} // namespace

// The view is used without a test, so callers must make sure there is one, as
// ExecuteAttributeFunction does.
void DrawViewShell::executeStyleCommand(QfxRequest& rReq)
{
    View* pView = GetView();
    const sal_uInt16 nSlot = rReq.GetSlot();
    if (nSlot == SID_STYLE_EDIT && !rReq.GetArgs())
    {
        QfxStyleSheet* pSheet = styleToEdit(*pView);
        // An open text edit is ended only if the first lookup found no sheet, since ending it
        // interrupts the user. The lookup is then repeated because the view's answer may differ
        // once the edit is closed.
        if (!pSheet && pView->IsTextEdit())
        {
            pView->QdrEndTextEdit();
            pSheet = styleToEdit(*pView);
        }
        if (!pSheet)
        {
            rReq.Ignore();
            return;
        }
        // The sheet's name and family become arguments of the request, so it passes the test for
        // arguments below and reaches FuTemplate like a request that came with them.
        rReq.AppendItem(QfxStringItem(SID_STYLE_EDIT, pSheet->GetName()));
        rReq.AppendItem(QfxUInt16Item(SID_STYLE_FAMILY, sal_uInt16(pSheet->GetFamily())));
    }
    QfxViewFrame* pFrame = GetViewFrame();
    // SID_STYLE_EDIT has its arguments by now or has returned, so this branch is for the other
    // style commands.
    if (!rReq.GetArgs())
    {
        // Without a style: apply asks the stylist, the others do nothing.
        if (nSlot == SID_STYLE_APPLY && pFrame)
            pFrame->GetDispatcher()->Execute(SID_STYLE_DESIGNER, QFX_CALLMODE_ASYNCHRON);
        ActivateOldFunction();
        rReq.Ignore();
        return;
    }
    startTemporaryFunction(FuTemplate::Create(this, GetActiveWindow(), pView, GetDoc(), rReq));
    // Applying a style changes what the controls for this slot show, so their state has to be
    // asked for again.
    if (nSlot == SID_STYLE_APPLY && pFrame)
        pFrame->GetBindings().Invalidate(SID_STYLE_APPLY);
    ActivateOldFunction();
    rReq.Ignore();
}

// Runs one command and settles the request. Cases that break leave this to the test at the end: a
// request the function marked as done stays so, any other is ignored. The style commands and the
// paintbrush settle it themselves and return early.
void DrawViewShell::ExecuteAttributeFunction(QfxRequest& rReq)
{
    View* pView = GetView();
    if (!pView)
    {
        rReq.Ignore();
        return;
    }
    qd::Window* pWin = GetActiveWindow();
    QdDrawDocument* pDoc = GetDoc();
    switch (rReq.GetSlot())
    {
    case SID_ATTRIBUTES_LINE:
        FuLine::Create(this, pWin, pView, pDoc, rReq);
        break;
    case SID_ATTRIBUTES_AREA:
        FuArea::Create(this, pWin, pView, pDoc, rReq);
        break;
    case SID_CHAR_DLG:
        FuChar::Create(this, pWin, pView, pDoc, rReq);
        break;
    // The three paragraph commands share one function, which receives the request and with it the
    // slot that was called.
    case SID_PARA_DLG:
    case SID_PARA_NEWLINE:
    case SID_PARA_LINESPACE:
        FuParagraph::Create(this, pWin, pView, pDoc, rReq);
        break;
    case SID_OUTLINE_BULLET:
        FuOutlineBullet::Create(this, pWin, pView, pDoc, rReq);
        break;
    case SID_TEXTATTR_DLG:
        FuTextAttrDlg::Create(this, pWin, pView, pDoc, rReq);
        break;
    case SID_MEASURE_DLG:
        FuMeasureDlg::Create(this, pWin, pView, pDoc, rReq);
        break;
    case SID_CONNECTION_DLG:
        FuConnectionDlg::Create(this, pWin, pView, pDoc, rReq);
        break;
    case SID_ATTR_TRANSFORM:
        FuTransform::Create(this, pWin, pView, pDoc, rReq);
        break;
    case SID_MANAGE_LINKS:
        FuLink::Create(this, pWin, pView, pDoc, rReq);
        break;
    case SID_STYLE_NEW:
    case SID_STYLE_EDIT:
    case SID_STYLE_DELETE:
    case SID_STYLE_APPLY:
    case SID_STYLE_WATERCAN:
    case SID_STYLE_NEW_BY_EXAMPLE:
    case SID_STYLE_UPDATE_BY_EXAMPLE:
        executeStyleCommand(rReq);
        return;
    case SID_ANIMATION_EFFECTS:
        FuObjectAnimationParameters::Create(this, pWin, pView, pDoc, rReq);
        break;
    case SID_INSERT_ANIMATION_PARAM:
    {
        // Both the kind and the URL, or nothing.
        const auto* pKind = rReq.GetArg<QfxUInt32Item>(ID_VAL_ANIMATION_KIND);
        const auto* pUrl = rReq.GetArg<QfxStringItem>(ID_VAL_ANIMATION_URL);
        // With either argument missing no function is created, and the request is ignored at the
        // end.
        if (pKind && pUrl)
            FuObjectAnimationParameters::Create(this, pWin, pView, pDoc, rReq, pKind->GetValue(),
                                                pUrl->GetValue());
        break;
    }
    case SID_FORMATPAINTBRUSH:
    {
        // The paintbrush works as a switch. With an empty clipboard the command copies the format
        // and starts the function; called again while the clipboard is still filled, it empties it
        // and goes back to the former function.
        QdFormatClipboard* pClipboard = GetFormatClipboardSingleton();
        QfxViewFrame* pFrame = GetViewFrame();
        if (pClipboard->IsFilled())
        {
            pClipboard->Reset();
            if (pFrame)
                pFrame->GetBindings().Invalidate(SID_FORMATPAINTBRUSH);
            ActivateOldFunction();
            rReq.Ignore();
            return;
        }
        // A missing argument counts as false, so the format is kept for repeated use only when the
        // request asks for it explicitly.
        const auto* pPersistent = rReq.GetArg<QfxBoolItem>(SID_FORMATPAINTBRUSH);
        pClipboard->CopyFormat(*pView, pPersistent && pPersistent->GetValue());
        // The paintbrush pastes on the next clicks.
        startTemporaryFunction(FuFormatPaintBrush::Create(this, pWin, pView, pDoc, rReq));
        // The button shows whether the clipboard is filled, so its state is asked for again after
        // filling, just as after the reset above.
        if (pFrame)
            pFrame->GetBindings().Invalidate(SID_FORMATPAINTBRUSH);
        rReq.Done();
        return;
    }
    // The insert commands that FuBullet::IsInsertSlot accepts have no case of their own and arrive
    // here.
    default:
        FuBullet::Create(this, pWin, pView, pDoc, rReq);
        break;
    }
    // Cancelled dialogs leave the request as they found it.
    if (!rReq.IsDone())
        rReq.Ignore();
}

// Settles the general slots first, then lets FuBullet treat its own, and handles the paintbrush
// last because it needs a value as well as a state.
void DrawViewShell::GetAttributeFunctionState(QfxItemSet& rSet)
{
    const View* pView = GetView();
    const bool bMarked = pView && pView->AreObjectsMarked();
    const bool bText = pView && pView->IsTextEdit();
    const qfx2::LinkManager* pLinks = GetDoc() ? GetDoc()->GetLinkManager() : nullptr;
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        // Slots that are already disabled or already hold a value are left alone.
        if (rSet.GetItemState(nWhich) != QFX_ITEM_DEFAULT)
            continue;
        // The first matching test decides. With text open and nothing marked, SID_CHAR_DLG gives
        // false or true and stays enabled, while SID_ATTRIBUTES_LINE depends on marks alone and is
        // disabled. Links need a link manager with at least one link, and slots not named here
        // stay enabled.
        const bool bEnabled = IsSlotIn(aObjectDialogs, nWhich) ? bMarked
                              : IsSlotIn(aTextDialogs, nWhich) ? bMarked || bText
                              : nWhich == SID_MANAGE_LINKS ? pLinks && pLinks->GetLinkCount() != 0
                              : nWhich == SID_ANIMATION_EFFECTS ? bMarked
                                                                : true;
        if (!bEnabled)
            rSet.DisableItem(nWhich);
    }
    FuBullet::GetSlotState(rSet, this, GetViewFrame());
    if (rSet.GetItemState(SID_FORMATPAINTBRUSH) == QFX_ITEM_DEFAULT)
    {
        // Asked with false, the clipboard may come back as null, which counts as empty.
        const QdFormatClipboard* pClipboard = GetFormatClipboardSingleton(false);
        const bool bFilled = pClipboard && pClipboard->IsFilled();
        rSet.Put(QfxBoolItem(SID_FORMATPAINTBRUSH, bFilled));
        const QdrMarkList* pMarks = pView ? &pView->GetMarkedObjectList() : nullptr;
        const QdrObject* pOnly =
            pMarks && pMarks->GetMarkCount() == 1 ? pMarks->GetMark(0)->GetMarkedQdrObj() : nullptr;
        // A filled clipboard keeps the command enabled even with nothing marked, so that it can be
        // switched off again. With an empty one, exactly one marked object of a copyable kind is
        // needed: two marked objects leave pOnly null and disable it.
        if (!bFilled && !(pOnly && QdFormatClipboard::IsCopyableKind(pOnly->GetObjInventor(),
                                                                     pOnly->GetObjIdentifier())))
            rSet.DisableItem(SID_FORMATPAINTBRUSH);
    }
}
} // namespace qd
