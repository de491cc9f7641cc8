// The style functions: styles made, edited, deleted, applied, made from or updated by the
// selection, and the watering can.

#include <func/futempl.hxx>
#include <func/fuattrdlg.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <slots/editslots.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/qdresid.hxx>
#include <view/outlineview.hxx>
#include <view/view.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdpage.hxx>

#include <memory>

namespace qd
{
namespace
{
// Carries out one style command per request, started by Create. DoExecute takes family and name
// from the request, finds, makes, removes or applies the sheet in a switch, and afterwards lets a
// dialog or the selection fill it. The result goes back as a mask in the request's return value,
// where 0xFFFF stands for no result. Changed sheets broadcast a hint to their listeners, and
// presentation styles pass it to the real layout sheet behind them. The watering can works
// differently: it leaves a flag in the module and a style in the pool for the selection tool to
// use.
constexpr sal_uInt16 NO_FAMILY = 0xFFFF;
constexpr sal_uInt16 SID_PARA_STYLE = 5542; // "ParaStyle"
// The layout style dialogs by what they show.
constexpr sal_uInt16 TAB_PRES_LAYOUT_TEMPLATE = 847;
constexpr sal_uInt16 TAB_PRES_LAYOUT_TEMPLATE_BACKGROUND = 846;
constexpr sal_uInt16 TAB_PRES_LAYOUT_TEMPLATE_BACKGROUND_OBJECTS = 844;
// The presentation style kinds passed to the layout style dialog.
constexpr sal_uInt16 PO_TITLE = 0;
constexpr sal_uInt16 PO_BACKGROUND = 1;
constexpr sal_uInt16 PO_BACKGROUNDOBJECTS = 2;
constexpr sal_uInt16 PO_OUTLINE_1 = 3;
constexpr sal_uInt16 PO_OUTLINE_2 = 4;
constexpr sal_uInt16 PO_OUTLINE_8 = 10;
constexpr sal_uInt16 PO_OUTLINE_9 = 11;
constexpr sal_uInt16 PO_NOTES = 12;
constexpr sal_uInt16 PO_SUBTITLE = 13;

constexpr sal_uInt16 aNamedSlots[] = {SID_STYLE_NEW,   SID_STYLE_EDIT,   SID_STYLE_DELETE,
                                      SID_STYLE_APPLY, SID_STYLE_FAMILY, SID_STYLE_NEW_BY_EXAMPLE};

rtl::OUString resString(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

// A request without a family searches all families. Making a style needs a definite one, so
// DoExecute turns such a request away before it gets here.
QfxStyleFamily familyOf(sal_uInt16 nFamily)
{
    return nFamily == NO_FAMILY ? QFX_STYLE_FAMILY_ALL : QfxStyleFamily(nFamily);
}

// The numeric family wins over the family name. Of the names only "graphics" selects the graphic
// styles; each other name counts as the presentation family.
sal_uInt16 familyArgument(const QfxRequest& rReq)
{
    if (const auto* p = rReq.GetArg<QfxUInt16Item>(SID_STYLE_FAMILY))
        return p->GetValue();
    if (const auto* p = rReq.GetArg<QfxStringItem>(SID_STYLE_FAMILYNAME))
        return p->GetValue() == u"graphics" ? sal_uInt16(QFX_STYLE_FAMILY_PARA)
                                            : sal_uInt16(QFX_STYLE_FAMILY_PSEUDO);
    return NO_FAMILY;
}

struct LayoutDialog
{
    sal_uInt16 nResId;
    sal_uInt16 nKind;
};

/** The layout style dialog and kind of a presentation style, by its name. */
std::optional<LayoutDialog> layoutDialogOf(const rtl::OUString& rName)
{
    struct Named
    {
        sal_uInt16 nString;
        LayoutDialog aDialog;
    };
    static constexpr Named aNamed[] = {
        {STR_PSEUDOSHEET_TITLE, {TAB_PRES_LAYOUT_TEMPLATE, PO_TITLE}},
        {STR_PSEUDOSHEET_SUBTITLE, {TAB_PRES_LAYOUT_TEMPLATE, PO_SUBTITLE}},
        {STR_PSEUDOSHEET_BACKGROUND, {TAB_PRES_LAYOUT_TEMPLATE_BACKGROUND, PO_BACKGROUND}},
        {STR_PSEUDOSHEET_BACKGROUNDOBJECTS,
         {TAB_PRES_LAYOUT_TEMPLATE_BACKGROUND_OBJECTS, PO_BACKGROUNDOBJECTS}},
        {STR_PSEUDOSHEET_NOTES, {TAB_PRES_LAYOUT_TEMPLATE, PO_NOTES}}};
    // These names must match as a whole. The outline styles are tested afterwards by searching for
    // their common text, because a level number follows it.
    for (const Named& r : aNamed)
        if (rName == resString(r.nString))
            return r.aDialog;
    const rtl::OUString aOutline = resString(STR_PSEUDOSHEET_OUTLINE);
    if (rName.indexOf(aOutline) < 0)
        return std::nullopt;
    const sal_Int32 nLevel =
        rName.copy(rName.indexOf(aOutline) + aOutline.getLength()).trim().toInt32();
    // The outline kinds follow each other, so level 3 gives kind 5 and level 9 gives kind 11. A
    // name without a readable number yields level 0 and falls back to the first outline level.
    const sal_uInt16 nKind = nLevel >= 1 && nLevel <= 9 ? sal_uInt16(nLevel + 2) : PO_OUTLINE_1;
    return LayoutDialog{TAB_PRES_LAYOUT_TEMPLATE, nKind};
}

// A null pointer or a sheet of another class fails the cast and is passed over, so callers may
// hand in the result of a search unchecked.
void notifyDataChanged(QfxStyleSheetBase* pStyle)
{
    if (auto* pSheet = dynamic_cast<QfxStyleSheet*>(pStyle))
        pSheet->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
}

void notifyRealLayoutStyle(QfxStyleSheetBase* pStyle)
{
    if (auto* pSheet = dynamic_cast<QdStyleSheet*>(pStyle))
        notifyDataChanged(pSheet->FindRealLayoutStyleSheet());
}

// Builds the form that layoutDialogOf takes apart again: the outline text, a space and the level.
rtl::OUString outlineName(sal_Int32 nLevel)
{
    return resString(STR_PSEUDOSHEET_OUTLINE) + u" " + rtl::OUString::number(nLevel);
}
} // namespace

FunctionReference FuTemplate::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                     QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuTemplate(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

// The test is a plain number range, so it depends on the style slots lying between these two ids.
// A command numbered outside them would not be recognised.
bool FuTemplate::IsStyleSlot(sal_uInt16 nSlot)
{
    return nSlot >= SID_STYLE_NEW && nSlot <= SID_STYLE_UPDATE_BY_EXAMPLE;
}

void FuTemplate::DoExecute(QfxRequest& rReq)
{
    QdDrawDocument* pDoc = GetDoc();
    QdStyleSheetPool* pPool = pDoc ? pDoc->GetQdStyleSheetPool() : nullptr;
    if (!pPool)
        return;
    const sal_uInt16 nSlot = rReq.GetSlot();
    const sal_uInt16 nFamily = familyArgument(rReq);
    // These commands carry the style name in an item that has the slot's own id. The watering can
    // reads its name itself, and the update command needs none.
    const bool bNamed = IsSlotIn(aNamedSlots, nSlot);

    // A style given by its programmatic name and family name is shown by its display name.
    if (bNamed && nSlot != SID_STYLE_NEW)
        if (const auto* pApiName = rReq.GetArg<QfxStringItem>(SID_APPLY_STYLE);
            pApiName && rReq.GetArg<QfxStringItem>(SID_STYLE_FAMILYNAME))
            if (QfxStyleSheetBase* pFound = pPool->Find(pApiName->GetValue(), familyOf(nFamily)))
                if (const rtl::OUString aDisplay = pFound->GetDisplayName(); !aDisplay.isEmpty())
                    rReq.AppendItem(QfxStringItem(nSlot, aDisplay));
    // Read after the step above, which may have added the display name under this same slot id.
    rtl::OUString aStyleName;
    if (const auto* pName = bNamed ? rReq.GetArg<QfxStringItem>(nSlot) : nullptr)
        aStyleName = pName->GetValue();

    // Keeps its starting value when a style is applied, when the watering can is used and when the
    // dialog is cancelled; no return value is set then.
    sal_uInt16 nRetMask = 0xFFFF;
    QfxStyleSheetBase* pStyle = nullptr;
    bool bMadeNew = false;
    switch (nSlot)
    {
    case SID_STYLE_NEW:
    case SID_STYLE_NEW_BY_EXAMPLE:
    {
        // A new style needs a name: without one the request is refused.
        if (aStyleName.isEmpty() || nFamily == NO_FAMILY)
            return;
        // The new style takes the place of one with the same name and family, and starts without
        // the attributes of the old one.
        if (QfxStyleSheetBase* pOld = pPool->Find(aStyleName, familyOf(nFamily)))
            pPool->Remove(pOld);
        pStyle = &pPool->Make(aStyleName, familyOf(nFamily), QFXSTYLEBIT_USERDEF);
        // Tells a style made for this request from one that existed before, since only the former
        // is taken out again when the dialog is cancelled.
        bMadeNew = true;
        const auto* pParent =
            nSlot == SID_STYLE_NEW ? rReq.GetArg<QfxStringItem>(SID_STYLE_REFERENCE) : nullptr;
        // A style made by example gets the standard parent only for now: newByExample replaces it
        // with the style of the selection, if there is one.
        pStyle->SetParent(pParent ? pParent->GetValue() : resString(STR_STANDARD_STYLESHEET_NAME));
        break;
    }
    case SID_STYLE_EDIT:
        pStyle = pPool->Find(aStyleName, familyOf(nFamily));
        break;
    case SID_STYLE_DELETE:
        pStyle = pPool->Find(aStyleName, familyOf(nFamily));
        if (pStyle)
        {
            // The pointer is cleared because the sheet must not be touched once the pool has given
            // it up. The result is 1 for a deleted style and 0 for one that was not found.
            pPool->Remove(pStyle);
            pStyle = nullptr;
            pDoc->SetChanged(true);
            nRetMask = 1;
        }
        else
            nRetMask = 0;
        break;
    case SID_STYLE_APPLY:
    {
        QfxStyleSheetBase* pFound = pPool->Find(aStyleName, familyOf(nFamily));
        if (pFound && pFound->GetFamily() != QFX_STYLE_FAMILY_PSEUDO)
            applyStyle(pFound);
        break;
    }
    case SID_STYLE_WATERCAN:
        watercan(rReq, nFamily);
        break;
    default:
        break;
    }

    if ((nSlot == SID_STYLE_NEW || nSlot == SID_STYLE_EDIT) && pStyle)
    {
        // On false the mask is still 0xFFFF, because editInDialog writes it only after the dialog
        // was confirmed.
        if (!editInDialog(*pStyle, nRetMask) && bMadeNew)
            pPool->Remove(pStyle);
    }
    else if (nSlot == SID_STYLE_NEW_BY_EXAMPLE && pStyle)
        nRetMask = newByExample(*pStyle);
    else if (nSlot == SID_STYLE_UPDATE_BY_EXAMPLE)
        nRetMask = updateByExample();

    if (nRetMask != 0xFFFF)
        rReq.SetReturnValue(QfxUInt16Item(nSlot, nRetMask));
}

void FuTemplate::applyStyle(QfxStyleSheetBase* pStyle)
{
    View* pView = GetView();
    auto* pSheet = dynamic_cast<QfxStyleSheet*>(pStyle);
    if (!pView || !pSheet)
        return;
    const QfxStyleSheet* pOld = pView->GetStyleSheet();
    const bool bDrawing = GetDoc()->GetDocumentType() == DOCUMENT_TYPE_DRAW;
    // The new style must be of the family the selection already has. The exception is a page style
    // in a drawing document, which may be replaced by another family. A selection that reports no
    // style accepts the new one.
    if (pOld && pOld->GetFamily() != pSheet->GetFamily() &&
        !(pOld->GetFamily() == QFX_STYLE_FAMILY_PAGE && bDrawing))
        return;
    pView->SetStyleSheet(pSheet, true);
    GetDoc()->SetChanged(true);
    const sal_uInt16 aSlots[] = {SID_PARA_STYLE, 0};
    InvalidateSlots(aSlots);
}

void FuTemplate::watercan(QfxRequest& rReq, sal_uInt16 nFamily)
{
    if (!HasModuleObject())
        return;
    QfxViewFrame* pFrame = GetViewShell() ? GetViewShell()->GetViewFrame() : nullptr;
    // The command is a switch: while the can is active, a further call only turns it off and
    // ignores a style name in the request.
    if (IsModuleWaterCan())
    {
        SetModuleWaterCan(false);
        if (pFrame)
            pFrame->GetBindings().InvalidateAll(false);
        return;
    }
    const auto* pName = rReq.GetArg<QfxStringItem>(SID_STYLE_WATERCAN);
    if (!pName)
        return;
    // Switched on before the style is looked up, and taken back below if there is no such style or
    // it is a presentation style.
    SetModuleWaterCan(true);
    QdStyleSheetPool* pPool = GetDoc()->GetQdStyleSheetPool();
    QfxStyleSheetBase* pStyle = pPool->Find(pName->GetValue(), familyOf(nFamily));
    if (!pStyle || pStyle->GetFamily() == QFX_STYLE_FAMILY_PSEUDO)
    {
        SetModuleWaterCan(false);
        return;
    }
    // The selection tool applies the style to each object clicked.
    pPool->SetActualStyleSheet(pStyle);
    // The tool change is posted, so it runs after this request, when the flag and the style are
    // already in place.
    if (pFrame)
        pFrame->GetDispatcher()->Execute(SID_OBJECT_SELECT,
                                         QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
}

bool FuTemplate::editInDialog(QfxStyleSheetBase& rStyle, sal_uInt16& rRetMask)
{
    QdDrawDocument* pDoc = GetDoc();
    const DocumentLengthUnit aUnit(pDoc);
    QdDialogFactory* pFactory = LoadDialogFactory();
    std::unique_ptr<QdAbstractItemDialog> pDlg;
    // Set only for a presentation style whose name is known. It therefore also tells the steps
    // below whether the layout handling applies.
    std::optional<LayoutDialog> oLayout;
    if (pFactory && rStyle.GetFamily() == QFX_STYLE_FAMILY_PARA)
        pDlg =
            pFactory->CreateGraphicStyleDialog(nullptr, pDoc->GetDocSh(), rStyle, pDoc, GetView());
    else if (pFactory && rStyle.GetFamily() == QFX_STYLE_FAMILY_PSEUDO &&
             (oLayout = layoutDialogOf(rStyle.GetName())))
        pDlg = pFactory->CreateLayoutStyleDialog(pDoc->GetDocSh(), nullptr, oLayout->nResId, rStyle,
                                                 oLayout->nKind, pDoc->GetQdStyleSheetPool());
    if (!pDlg || pDlg->Execute() != RET_OK)
        return false;
    rRetMask = rStyle.GetMask();
    // The copy brings the item ranges of the style; it is then emptied, so that only what the
    // dialog returns is written back.
    QfxItemSet aOut(rStyle.GetItemSet());
    aOut.ClearItem();
    pDlg->GetAttr(aOut);
    pDlg.reset();
    if (oLayout)
    {
        if (auto* pSheet = dynamic_cast<QdStyleSheet*>(&rStyle))
            pSheet->ScaleToFontHeight(aOut, true);
        aOut.ClearInvalidItems();
        // The bullets of the outline are those of its first level.
        const QfxPoolItem* pNumbering = nullptr;
        // Editing level 4, kind 6, with new bullets puts them into the first level's style. They
        // are then taken out of the set, so that level 4 gets none of its own. For level 1 the
        // bullets stay in the set and are written with the rest.
        if (oLayout->nKind >= PO_OUTLINE_2 && oLayout->nKind <= PO_OUTLINE_9 &&
            aOut.GetItemState(EE_PARA_NUMBULLET, false, &pNumbering) == QFX_ITEM_SET)
        {
            if (QfxStyleSheetBase* pFirst =
                    pDoc->GetQdStyleSheetPool()->Find(outlineName(1), QFX_STYLE_FAMILY_PSEUDO))
            {
                // The item belongs to the set being edited, so it has to be stored here before it
                // is cleared from that set.
                pFirst->GetItemSet().Put(*pNumbering);
                notifyRealLayoutStyle(pFirst);
            }
            aOut.ClearItem(EE_PARA_NUMBULLET);
        }
    }
    rStyle.GetItemSet().Put(aOut, true);
    if (oLayout)
    {
        // The edited style is announced first, then the levels below it: a change to level 3, kind
        // 5, goes on to levels 4 to 9. Level 9 has none below it, and a level missing from the
        // pool is passed over.
        notifyRealLayoutStyle(&rStyle);
        // The deeper outline levels take the change through their parents.
        if (oLayout->nKind >= PO_OUTLINE_1 && oLayout->nKind <= PO_OUTLINE_8)
            for (sal_Int32 nLevel = oLayout->nKind - PO_OUTLINE_1 + 2; nLevel <= 9; ++nLevel)
                notifyRealLayoutStyle(pDoc->GetQdStyleSheetPool()->Find(outlineName(nLevel),
                                                                        QFX_STYLE_FAMILY_PSEUDO));
    }
    notifyDataChanged(&rStyle);

    // Page previews on notes and handout pages show the style's change.
    if (auto* pDrawShell = dynamic_cast<DrawShellAccess*>(GetViewShell());
        pDrawShell &&
        (pDrawShell->GetPageKind() == PK_NOTES || pDrawShell->GetPageKind() == PK_HANDOUT))
        if (QdrPage* pPage = GetViewShell()->GetCurrentPage())
        {
            // The iterator goes into groups without returning the groups themselves, so previews
            // inside a group are refreshed too.
            QdrObjListIter aIter(*pPage, IM_DEEPNOGROUPS);
            while (aIter.IsMore())
                if (const auto* pPageObj = dynamic_cast<const QdrPageObj*>(aIter.Next()))
                {
                    pPageObj->ActionChanged();
                    pPageObj->BroadcastObjectChange();
                }
        }

    // Spelling results depend on the language, so checking starts over when the style itself sets
    // one for any of the three script types. Languages inherited from a parent do not count.
    const QfxItemSet& rAttr = rStyle.GetItemSet();
    if (pDoc->GetOnlineSpell() &&
        (rAttr.GetItemState(EE_CHAR_LANGUAGE, false) == QFX_ITEM_SET ||
         rAttr.GetItemState(EE_CHAR_LANGUAGE_CJK, false) == QFX_ITEM_SET ||
         rAttr.GetItemState(EE_CHAR_LANGUAGE_CTL, false) == QFX_ITEM_SET))
    {
        pDoc->StopOnlineSpelling();
        pDoc->StartOnlineSpelling();
    }
    pDoc->SetChanged(true);
    return true;
}

sal_uInt16 FuTemplate::newByExample(QfxStyleSheetBase& rStyle)
{
    View* pView = GetView();
    auto* pSheet = dynamic_cast<QfxStyleSheet*>(&rStyle);
    if (!pView || !pSheet)
        return rStyle.GetMask();
    // The attributes are read before the new style is set on the selection, since setting it may
    // change what the selection reports.
    QfxItemSet aAttr(GetDoc()->GetItemPool());
    pView->GetAttributes(aAttr, true);
    QfxStyleSheet* pCurrent = pView->GetStyleSheet();
    if (pCurrent != pSheet)
    {
        if (pCurrent)
            rStyle.SetParent(pCurrent->GetName());
        rStyle.GetItemSet().Put(aAttr);
        // During text editing the style is filled but not assigned to the selection.
        if (!pView->IsTextEdit())
            pView->SetStyleSheet(pSheet, false);
        notifyDataChanged(&rStyle);
        GetDoc()->SetChanged(true);
        const sal_uInt16 aSlots[] = {SID_PARA_STYLE, 0};
        InvalidateSlots(aSlots);
    }
    return rStyle.GetMask();
}

sal_uInt16 FuTemplate::updateByExample()
{
    View* pView = GetView();
    if (!pView)
        return 0xFFFF;
    // The one marked object's style, or in the outline the style of the caret's paragraph.
    QfxStyleSheet* pSheet = nullptr;
    // With a selection over several paragraphs in the outline, the style of the paragraph where it
    // ends is updated. Elsewhere exactly one object must be marked; otherwise no result is
    // reported.
    if (const auto* pOutline = dynamic_cast<OutlineView*>(pView))
    {
        if (const OutlinerView* pOLV = pOutline->GetActiveOutlinerView())
            pSheet = pOutline->GetOutliner().GetStyleSheet(pOLV->GetSelection().nEndPara);
    }
    else if (pView->GetMarkedObjectList().GetMarkCount() == 1)
        pSheet = pView->GetStyleSheet();
    if (!pSheet)
        return 0xFFFF;
    QfxItemSet aAttr(GetDoc()->GetItemPool());
    pView->GetAttributes(aAttr);
    pSheet->GetItemSet().Put(aAttr);
    // The style is set again only after it has taken over the attributes, so that the selection
    // receives it in its new state.
    pView->SetStyleSheet(pSheet, false);
    notifyDataChanged(pSheet);
    GetDoc()->SetChanged(true);
    const sal_uInt16 aSlots[] = {SID_PARA_STYLE, 0};
    InvalidateSlots(aSlots);
    return pSheet->GetMask();
}
} // namespace qd
