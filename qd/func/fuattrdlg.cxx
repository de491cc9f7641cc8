// The line, area, character and paragraph dialog functions: each dialog run on the view's
// attributes and its output applied to the view.

#include <func/fuattrdlg.hxx>

#include <dialogs/textattrdlg.hxx>
#include <docmodel/drawdoc.hxx>
#include <docshell/drawdocshell.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/request.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/zoomdlg.hxx>

#include <memory>

namespace qd
{
namespace
{
// Opens a dialog on the view's current attributes and writes the result back, in two ways. Line
// and area act only on requests without arguments and apply the dialog's output directly.
// Characters and paragraphs open a dialog only when arguments are missing, store its result in the
// request with Done and then apply the request's arguments, so a call that brings arguments takes
// the same path without a dialog. Each Create executes its function at once, and a completed run
// ends by invalidating the matching slots.
constexpr sal_uInt16 RID_QVXDLG_LINE = 10050;
constexpr sal_uInt16 RID_QVXDLG_AREA = 10055;

// The lists are in ascending order and close with 0; keep both when adding a slot.
constexpr sal_uInt16 aLineSlots[] = {10169, 10170, 10171, 10172, 0};
constexpr sal_uInt16 aAreaSlots[] = {10164, 10165, 10166, 10167, 10168, 0};
constexpr sal_uInt16 aCharSlots[] = {10007, 10008, 10009, 10014, 10015, 10017, 10294, 10295, 0};
constexpr sal_uInt16 aParaSlots[] = {10002, 10028, 10029, 10030, 10031, 10034, 10035, 10036, 10043,
                                     10950, 10951, 10952, 27346, 27347, 27514, 27515, 0};

/** The shared dialog's output becomes the view's attributes. */
void applyOutput(View& rView, const QfxAbstractTabDialog& rDlg)
{
    // There may be no output set even after OK; the view then stays as it is.
    if (const QfxItemSet* pOut = rDlg.GetOutputItemSet())
        rView.SetAttributes(*pOut);
}
bool isLengthUnit(sal_uInt16 nUnit)
{
    return nUnit == FUNIT_MM || nUnit == FUNIT_CM || nUnit == FUNIT_POINT || nUnit == FUNIT_PICA ||
           nUnit == FUNIT_INCH;
}
} // namespace

// A missing document gives FUNIT_MM, and so does a UI unit that isLengthUnit does not list. A
// document set to FUNIT_INCH keeps inches.
DocumentLengthUnit::DocumentLengthUnit(const QdDrawDocument* pDoc)
    : maScope(pDoc && isLengthUnit(pDoc->GetUIUnit()) ? FieldUnit(pDoc->GetUIUnit()) : FUNIT_MM)
{
}

FunctionReference FuLine::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                 QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuLine(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuLine::DoExecute(QfxRequest& rReq)
{
    // Marked as ignored on every path, whether or not the dialog runs, unlike FuChar and
    // FuParagraph, which complete the request with Done.
    rReq.Ignore();
    View* pView = GetView();
    if (rReq.GetArgs() || !pView || !GetDoc())
        return;
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    const bool bHasMarked = rMarks.GetMarkCount() != 0;
    // The dialog gets an object only when exactly one is marked. With three marked, bHasMarked is
    // true and pObj null; with none, false and null.
    const QdrObject* pObj =
        rMarks.GetMarkCount() == 1 ? rMarks.GetMark(0)->GetMarkedQdrObj() : nullptr;
    QfxItemSet aSet(GetDoc()->GetItemPool());
    pView->GetAttributes(aSet);
    // Has to exist before the dialog is made. Declared ahead of pDlg, it is also destroyed after
    // it, so the unit holds for the dialog's whole life.
    const DocumentLengthUnit aUnit(GetDoc());
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    std::unique_ptr<QfxAbstractTabDialog> pDlg(
        pFactory
            ? pFactory->CreateLineDialog(nullptr, aSet, GetDoc(), RID_QVXDLG_LINE, pObj, bHasMarked)
            : nullptr);
    // Cancelling leaves the attributes alone, but the slots are invalidated either way.
    if (pDlg && pDlg->Execute() == RET_OK)
        applyOutput(*pView, *pDlg);
    InvalidateSlots(aLineSlots);
}

FunctionReference FuArea::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                 QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuArea(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuArea::DoExecute(QfxRequest& rReq)
{
    rReq.Ignore();
    View* pView = GetView();
    if (rReq.GetArgs() || !pView || !GetDoc())
        return;
    QfxItemSet aSet(GetDoc()->GetItemPool());
    pView->GetAttributes(aSet);
    const DocumentLengthUnit aUnit(GetDoc());
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    std::unique_ptr<QfxAbstractTabDialog> pDlg(
        pFactory ? pFactory->CreateAreaDialog(nullptr, aSet, GetDoc(), RID_QVXDLG_AREA, pView)
                 : nullptr);
    if (pDlg && pDlg->Execute() == RET_OK)
        applyOutput(*pView, *pDlg);
    InvalidateSlots(aAreaSlots);
}

QfxItemSet TextDialogAttributes(const ViewShell* pViewShell, const View& rView,
                                QdDrawDocument& rDoc)
{
    QfxItemSet aEditAttr(rDoc.GetItemPool());
    rView.GetAttributes(aEditAttr);
    QfxItemPool* pShellPool = pViewShell ? pViewShell->GetPool() : nullptr;
    // The set covers just the text items from EE_ITEMS_FIRST to EE_FEATURE_FIELD, so the Put below
    // carries over no line or area attributes.
    QfxItemSet aNewAttr(pShellPool ? *pShellPool : rDoc.GetItemPool(), EE_ITEMS_FIRST,
                        EE_FEATURE_FIELD);
    aNewAttr.Put(aEditAttr, false);
    return aNewAttr;
}

FunctionReference FuChar::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                 QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuChar(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuChar::DoExecute(QfxRequest& rReq)
{
    View* pView = GetView();
    QdDrawDocument* pDoc = GetDoc();
    if (!pView || !pDoc)
        return;
    if (!rReq.GetArgs())
    {
        const QfxItemSet aNewAttr = TextDialogAttributes(GetViewShell(), *pView, *pDoc);
        const DocumentLengthUnit aUnit(pDoc);
        QdDialogFactory* pFactory = LoadDialogFactory();
        std::unique_ptr<QdAbstractItemDialog> pDlg(
            pFactory ? pFactory->CreateCharacterDialog(nullptr, aNewAttr, pDoc->GetDocSh())
                     : nullptr);
        // Cancelling, or having no factory, ends before Done: the request gets no arguments, and
        // neither view nor slots are touched.
        if (!pDlg || pDlg->Execute() != RET_OK)
            return;
        // Same pool and ranges as the input set, so the dialog can return each kind of item it was
        // given.
        QfxItemSet aOut(*aNewAttr.GetPool(), aNewAttr.GetRanges());
        pDlg->GetAttr(aOut);
        rReq.Done(aOut);
    }
    // Not null on either path: the caller brought arguments, or Done has just stored aOut.
    const QfxItemSet& rArgs = *rReq.GetArgs();
    pView->SetAttributes(rArgs);
    InvalidateSlots(aCharSlots);
    // With false, only items in the set itself count; a language inherited from a parent set is no
    // change.
    const auto setsLanguage = [&rArgs](sal_uInt16 nWhich)
    { return rArgs.GetItemState(nWhich, false) == QFX_ITEM_SET; };
    // Earlier spelling results do not fit a new language, so the check is stopped and started
    // afresh. One of the three language items is enough.
    if (pDoc->GetOnlineSpell() &&
        (setsLanguage(EE_CHAR_LANGUAGE) || setsLanguage(EE_CHAR_LANGUAGE_CJK) ||
         setsLanguage(EE_CHAR_LANGUAGE_CTL)))
    {
        pDoc->StopOnlineSpelling();
        pDoc->StartOnlineSpelling();
    }
}

FunctionReference FuParagraph::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                      QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuParagraph(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuParagraph::DoExecute(QfxRequest& rReq)
{
    View* pView = GetView();
    QdDrawDocument* pDoc = GetDoc();
    if (!pView || !pDoc)
        return;
    if (!rReq.GetArgs())
    {
        QfxItemSet aEditAttr(pDoc->GetItemPool());
        pView->GetAttributes(aEditAttr);
        // The ids are pairs of first and last: the text items, ATTR_TABSTOP_OFFSET alone, and the
        // two numbering restart items. An item outside these ranges would not be taken into the
        // set.
        QfxItemSet aNewAttr(pDoc->GetItemPool(),
                            {EE_ITEMS_FIRST, EE_FEATURE_FIELD, ATTR_TABSTOP_OFFSET,
                             ATTR_TABSTOP_OFFSET, ATTR_NUMBER_NEWSTART, ATTR_NUMBER_NEWSTART_AT});
        aNewAttr.Put(aEditAttr, false);
        // The dialog gets the paragraph's left indent as its tab stop offset: an indent of 1000
        // puts 1000 into ATTR_TABSTOP_OFFSET.
        const auto& rLRSpace = static_cast<const QvxLRSpaceItem&>(aEditAttr.Get(EE_PARA_LRSPACE));
        aNewAttr.Put(QfxInt32Item(ATTR_TABSTOP_OFFSET, sal_Int32(rLRSpace.GetTxtLeft())));
        const DocumentLengthUnit aUnit(pDoc);
        QdDialogFactory* pFactory = LoadDialogFactory();
        std::unique_ptr<QdAbstractItemDialog> pDlg;
        // SID_PARA_DLG opens the paragraph dialog and every other slot the line spacing dialog.
        // Its last argument is true for SID_PARA_LINESPACE, so SID_PARA_NEWLINE would pass false.
        if (pFactory && rReq.GetSlot() == SID_PARA_DLG)
            pDlg = pFactory->CreateParagraphDialog(nullptr, aNewAttr);
        else if (pFactory)
            pDlg = pFactory->CreateLineSpacingDialog(nullptr, aNewAttr,
                                                     rReq.GetSlot() == SID_PARA_LINESPACE);
        if (!pDlg || pDlg->Execute() != RET_OK)
            return;
        QfxItemSet aOut(*aNewAttr.GetPool(), aNewAttr.GetRanges());
        pDlg->GetAttr(aOut);
        rReq.Done(aOut);
    }
    // As in FuChar, the arguments are the caller's or those just stored by Done.
    pView->SetAttributes(*rReq.GetArgs());
    InvalidateSlots(aParaSlots);
}
} // namespace qd
