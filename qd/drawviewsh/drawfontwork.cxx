// The draw view shell and fontwork: the dialog shown or hidden, its controls' attributes set
// on the one marked text object, and its standard forms made from it.

#include <drawviewsh/drawviewshell.hxx>
#include <func/fupoor.hxx>

#include <docmodel/drawdoc.hxx>
#include <slots/editslots.hxx>
#include <view/view.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/fontwork.hxx>
#include <shapekit/svdotext.hxx>

namespace qd
{
namespace
{

/** The dialog while the frame shows it. */
QvxFontWorkDialog* fontWorkDialog(const DrawViewShell& rShell)
{
    QfxViewFrame* pFrame = rShell.GetViewFrame();
    // The frame is asked whether it shows the window before the window is fetched, so callers get
    // null while the dialog is hidden and must check for it.
    if (!pFrame || !pFrame->HasChildWindow(SID_FONTWORK))
        return nullptr;
    const auto* pChild =
        dynamic_cast<QvxFontWorkChildWindow*>(pFrame->GetChildWindow(SID_FONTWORK));
    return pChild ? pChild->GetFontWorkDialog() : nullptr;
}

// True if the running function's slot is one of those given; without a running function it is
// false.
bool isCurrentFunction(const DrawViewShell& rShell, std::initializer_list<sal_uInt16> aSlots)
{
    const FunctionReference xCurrent = rShell.GetCurrentFunction();
    if (!xCurrent)
        return false;
    for (const sal_uInt16 nSlot : aSlots)
        if (xCurrent->GetSlotID() == nSlot)
            return true;
    return false;
}

/** The one marked object, or null. */
QdrObject* markedAlone(const View* pView)
{
    // A non-null result also proves that the view exists. GetFontWorkState and
    // ExecuteFontWorkCommands rely on this when they use mpDrawView without a check of its own.
    if (!pView || pView->GetMarkedObjectList().GetMarkCount() != 1)
        return nullptr;
    return pView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj();
}

/** The request's fontwork arguments by their attributes' which-ids, whether they came by
    command (slot id) or by attribute. */
void collectFontWorkArgs(const QfxItemSet& rArgs, QfxItemSet& rAttr)
{
    QfxWhichIter aIter(rArgs);
    // The iterator ends with which-id 0, so 0 can never be a real argument here.
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        const QfxPoolItem* pItem = nullptr;
        if (rArgs.GetItemState(nWhich, false, &pItem) != QFX_ITEM_SET || !pItem)
            continue;
        // An id inside the attribute range is taken as it is; any other is looked up as a slot. A
        // lookup result of 0 means the argument is no fontwork attribute, and it is left out.
        const sal_uInt16 nAttr = nWhich >= XATTR_FORMTXT_FIRST && nWhich <= XATTR_FORMTXT_LAST
                                     ? nWhich
                                     : XFormTextWhichOfSlot(nWhich);
        // Stored under the attribute's id, not the item's own, so that both kinds of request end
        // up in the same place.
        if (nAttr)
            rAttr.Put(*pItem, nAttr);
    }
}
} // namespace

void DrawViewShell::ShowFontWork(QfxRequest& rReq)
{
    if (QfxViewFrame* pFrame = GetViewFrame())
    {
        // A request with a boolean sets the dialog to that state, so repeating it changes nothing;
        // a request without one toggles.
        if (const auto* pOn = rReq.GetArgs() ? rReq.GetArg<QfxBoolItem>(SID_FONTWORK) : nullptr)
            pFrame->SetChildWindow(SID_FONTWORK, pOn->GetValue(), true);
        else
            pFrame->ToggleChildWindow(SID_FONTWORK);
        pFrame->GetBindings().Invalidate(SID_FONTWORK);
    }
    ActivateOldFunction();
    rReq.Ignore();
}

void DrawViewShell::GetFontWorkState(QfxItemSet& rSet) const
{
    QvxFontWorkDialog* pDlg = fontWorkDialog(*this);
    const auto* pText = dynamic_cast<const QdrTextObj*>(markedAlone(mpDrawView.get()));
    if (!pText || !pText->HasText() || !GetDoc())
    {
        // Without a single marked object that holds text, the whole slot range is disabled,
        // whether or not each slot was asked for.
        for (sal_uInt16 nSlot = SID_FORMTEXT_FIRST; nSlot <= SID_FORMTEXT_LAST; ++nSlot)
            rSet.DisableItem(nSlot);
        return;
    }
    // The dialog is optional here: the states are still reported without it, but an open one is
    // handed the document's colours on each query.
    if (pDlg)
        pDlg->SetColorTable(GetDoc()->GetColorTable());
    // The set spans only the fontwork attributes, so the view's other attributes are not
    // collected.
    QfxItemSet aAttr(GetDoc()->GetItemPool(), XATTR_FORMTXT_FIRST, XATTR_FORMTXT_LAST);
    mpDrawView->GetAttributes(aAttr);
    // The state set asks by command; each command carries its attribute.
    for (sal_uInt16 nSlot = SID_FORMTEXT_FIRST; nSlot <= SID_FORMTEXT_LAST; ++nSlot)
    {
        if (rSet.GetItemState(nSlot) == QFX_ITEM_UNKNOWN)
            continue;
        const sal_uInt16 nWhich = XFormTextWhichOfSlot(nSlot);
        const QfxItemState eState = aAttr.GetItemState(nWhich);
        // Set and default both have a value to show. In any other state there is no single value,
        // so the control is shown as undetermined.
        if (eState == QFX_ITEM_SET || eState == QFX_ITEM_DEFAULT)
            rSet.Put(aAttr.Get(nWhich), nSlot);
        else
            rSet.InvalidateItem(nSlot);
    }
}

void DrawViewShell::ExecuteFontWorkCommands(QfxRequest& rReq)
{
    // Ignoring comes first so that it holds for every early return below as well as for the normal
    // end.
    rReq.Ignore();
    if (IsPresentationFunctionCurrent())
        return;
    QdrObject* pObj = markedAlone(mpDrawView.get());
    const QfxItemSet* pArgs = rReq.GetArgs();
    if (!pObj || !pArgs || !GetDoc() || mpDrawView->IsPresObjSelected(true, true, false, false))
        return;
    if (mpDrawView->IsTextEdit())
        mpDrawView->QdrEndTextEdit();
    QfxItemSet aAttr(GetDoc()->GetItemPool(), XATTR_FORMTXT_FIRST, XATTR_FORMTXT_LAST);
    collectFontWorkArgs(*pArgs, aAttr);
    // A standard form other than none takes a path of its own: the dialog builds it from the
    // marked object with the collected attributes, and the method returns without setting them on
    // the object directly.
    const QfxPoolItem* pForm = nullptr;
    if (aAttr.GetItemState(XATTR_FORMTXTSTDFORM, false, &pForm) == QFX_ITEM_SET &&
        static_cast<const XFormTextStdFormItem*>(pForm)->GetValue() != XFTFORM_NONE)
    {
        const sal_uInt16 nForm = static_cast<const XFormTextStdFormItem*>(pForm)->GetValue();
        QvxFontWorkDialog* pDlg = fontWorkDialog(*this);
        // Building the form needs both the open dialog and a page view; if either is absent, no
        // form is made.
        if (QdrPageView* pPageView = mpDrawView->GetQdrPageView(); pDlg && pPageView)
            pDlg->CreateStdFormObj(*mpDrawView, *pPageView, aAttr, *pObj, nForm);
        // During point editing the switch command is sent again, asynchronously, so it runs after
        // this request has finished and not in the middle of it.
        if (isCurrentFunction(*this, {SID_BEZIER_EDIT}))
            if (QfxViewFrame* pFrame = GetViewFrame())
                pFrame->GetDispatcher()->Execute(SID_SWITCH_POINTEDIT,
                                                 QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
        return;
    }
    // What is left here is at most the form value none, which is no attribute to set. If it was
    // the only argument, the set is now empty and the object stays untouched.
    aAttr.ClearItem(XATTR_FORMTXTSTDFORM);
    if (aAttr.Count() == 0)
        return;
    mpDrawView->SetAttributes(aAttr, false);
}
} // namespace qd
