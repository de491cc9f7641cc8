// The object attribute dialog functions (text, dimension line, connector), the bullets and
// numbering dialog, and the links dialog.

#include <func/fuobjdlg.hxx>

#include <func/fuattrdlg.hxx>

#include <docmodel/drawdoc.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <view/outlineview.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/zoomdlg.hxx>

#include <algorithm>
#include <memory>
#include <optional>

namespace qd
{
namespace
{
constexpr sal_uInt32 RID_QVXDLG_TEXT = 10183;
constexpr sal_uInt32 RID_QVXPAGE_MEASURE = 10161;
constexpr sal_uInt32 RID_QVXPAGE_CONNECTION = 10191;
constexpr sal_uInt16 SID_DEFAULT_BULLET = 20138; // "DefaultBullet"

// TextAttributes' arguments, each under its own id.
constexpr sal_uInt16 ARG_IS_AUTOGROW = 27230;
constexpr sal_uInt16 ARG_IS_CENTER = 27231;
constexpr sal_uInt16 ARG_IS_FITTOSIZE = 27232;
constexpr sal_uInt16 ARG_LEFT_BORDER = 27233;
constexpr sal_uInt16 ARG_RIGHT_BORDER = 27234;
constexpr sal_uInt16 ARG_TOP_BORDER = 27235;
constexpr sal_uInt16 ARG_BOTTOM_BORDER = 27236;

/** The arguments as attributes: those under attribute ids as they are, TextAttributes' own
    ones as the attributes they name. */
QfxItemSet attributesOf(const QfxItemSet& rArgs, QfxItemPool& rPool)
{
    QfxItemSet aAttr(rPool);
    aAttr.Put(rArgs, false);
    const auto* pGrow = rArgs.GetItem<QfxBoolItem>(ARG_IS_AUTOGROW, false);
    if (pGrow)
        aAttr.Put(QdrTextAutoGrowHeightItem(pGrow->GetValue()));
    if (const auto* pCenter = rArgs.GetItem<QfxBoolItem>(ARG_IS_CENTER, false))
    {
        aAttr.Put(QdrTextVertAdjustItem(pCenter->GetValue() ? QDRTEXTVERTADJUST_CENTER
                                                            : QDRTEXTVERTADJUST_TOP));
        aAttr.Put(QdrTextHorzAdjustItem(pCenter->GetValue() ? QDRTEXTHORZADJUST_CENTER
                                                            : QDRTEXTHORZADJUST_BLOCK));
    }
    if (const auto* pFit = rArgs.GetItem<QfxBoolItem>(ARG_IS_FITTOSIZE, false))
        aAttr.Put(
            QdrTextFitToSizeTypeItem(pFit->GetValue() ? QDRTEXTFIT_PROPORTIONAL : QDRTEXTFIT_NONE));
    const auto border = [&rArgs](sal_uInt16 nArg) -> std::optional<sal_Int32>
    {
        if (const auto* p = rArgs.GetItem<QfxUInt32Item>(nArg, false))
            return sal_Int32(std::min<sal_uInt32>(p->GetValue(), SAL_MAX_INT32));
        return std::nullopt;
    };
    if (const auto o = border(ARG_LEFT_BORDER))
        aAttr.Put(QdrTextLeftDistItem(*o));
    if (const auto o = border(ARG_RIGHT_BORDER))
        aAttr.Put(QdrTextRightDistItem(*o));
    if (const auto o = border(ARG_TOP_BORDER))
        aAttr.Put(QdrTextUpperDistItem(*o));
    if (const auto o = border(ARG_BOTTOM_BORDER))
        aAttr.Put(QdrTextLowerDistItem(*o));
    return aAttr;
}

/** The outliner view the bullets apply to: the outline view's in the shell's active window, or
    the drawing view's text edit. */
OutlinerView* bulletTarget(ViewShell* pShell, View* pView)
{
    if (auto* pOutlineView = dynamic_cast<OutlineView*>(pView))
        return pShell ? pOutlineView->GetViewByWindow(pShell->GetActiveWindow()) : nullptr;
    return pView ? pView->GetTextEditOutlinerView() : nullptr;
}

/** The selected paragraphs show their bullets or not. */
void setBulletState(OutlinerView& rOLV, bool bOn)
{
    ::Outliner* pOutliner = rOLV.GetOutliner();
    QfxItemSet aSet(pOutliner->GetEmptyItemSet());
    aSet.Put(QfxBoolItem(EE_PARA_BULLETSTATE, bOn));
    pOutliner->QuickSetAttribs(aSet, rOLV.GetSelection());
}
} // namespace

FunctionReference FuLink::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                 QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuLink(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuLink::DoExecute(QfxRequest&)
{
    QdDrawDocument* pDoc = GetDoc();
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    if (!pDoc || !pFactory)
        return;
    std::unique_ptr<VclAbstractDialog> pDlg(
        pFactory->CreateLinksDialog(GetViewShell() ? GetViewShell()->GetActiveWindow() : nullptr,
                                    pDoc->GetLinkManager(), false));
    if (!pDlg)
        return;
    pDlg->Execute();
    const sal_uInt16 aSlots[] = {SID_MANAGE_LINKS, 0};
    InvalidateSlots(aSlots);
}

FunctionReference FuOutlineBullet::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                          QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuOutlineBullet(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuOutlineBullet::DoExecute(QfxRequest& rReq)
{
    View* pView = GetView();
    QdDrawDocument* pDoc = GetDoc();
    if (!pView || !pDoc)
        return;
    if (!rReq.GetArgs())
    {
        const QfxItemSet aNewAttr = TextDialogAttributes(GetViewShell(), *pView, *pDoc);
        QdDialogFactory* pFactory = LoadDialogFactory();
        std::unique_ptr<QdAbstractItemDialog> pDlg(
            pFactory ? pFactory->CreateOutlineBulletDialog(nullptr, aNewAttr, pView) : nullptr);
        if (!pDlg || pDlg->Execute() != RET_OK)
            return;
        // The dialog's choice shows: the paragraphs get their bullets first.
        if (OutlinerView* pOLV = bulletTarget(GetViewShell(), pView))
            setBulletState(*pOLV, true);
        QfxItemSet aOut(*aNewAttr.GetPool(), aNewAttr.GetRanges());
        pDlg->GetAttr(aOut);
        rReq.Done(aOut);
    }
    const QfxItemSet& rArgs = *rReq.GetArgs();
    pView->SetAttributes(rArgs);
    const QfxPoolItem* pItem = nullptr;
    if (rArgs.GetItemState(EE_PARA_NUMBULLET, false, &pItem) != QFX_ITEM_SET)
        return;
    const auto* pNumbering = dynamic_cast<const QvxNumBulletItem*>(pItem);
    OutlinerView* pOLV = bulletTarget(GetViewShell(), pView);
    if (pNumbering && pOLV && pNumbering->GetNumRule().IsBulletsOff())
    {
        setBulletState(*pOLV, false);
        const sal_uInt16 aSlots[] = {SID_DEFAULT_BULLET, 0};
        InvalidateSlots(aSlots);
    }
}

void FuObjectAttrDlg::DoExecute(QfxRequest& rReq)
{
    View* pView = GetView();
    if (!pView || !GetDoc())
        return;
    QfxItemSet aNewAttr(GetDoc()->GetItemPool());
    pView->GetAttributes(aNewAttr);
    if (!rReq.GetArgs())
    {
        const DocumentLengthUnit aUnit(GetDoc());
        QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
        std::unique_ptr<QfxAbstractTabDialog> pDlg;
        if (pFactory && GetSlotID() == SID_TEXTATTR_DLG)
            pDlg.reset(pFactory->CreateTextTabDialog(nullptr, aNewAttr, RID_QVXDLG_TEXT, pView));
        else if (pFactory)
            pDlg.reset(pFactory->CreateSingleTabDialog(
                nullptr, aNewAttr,
                GetSlotID() == SID_MEASURE_DLG ? RID_QVXPAGE_MEASURE : RID_QVXPAGE_CONNECTION,
                pView));
        if (!pDlg || pDlg->Execute() != RET_OK || !pDlg->GetOutputItemSet())
            return;
        rReq.Done(*pDlg->GetOutputItemSet());
    }
    pView->SetAttributes(attributesOf(*rReq.GetArgs(), GetDoc()->GetItemPool()));
}

FunctionReference FuTextAttrDlg::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                        QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuTextAttrDlg(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

FunctionReference FuMeasureDlg::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                       QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuMeasureDlg(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

FunctionReference FuConnectionDlg::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                          QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuConnectionDlg(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}
} // namespace qd
