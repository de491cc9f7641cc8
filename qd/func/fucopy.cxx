// The duplicate function: the dialog's or the arguments' values, and the copies made, moved,
// resized, turned and coloured in one undo step.

#include <func/fucopy.hxx>

#include <view/view.hxx>
#include <dialogs/qdattr.hxx>
#include <docmodel/drawdoc.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>

#include <appframe/request.hxx>
#include <basetools/fract.hxx>
#include <guikit/dialog.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/baseitems.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/xitems.hxx>

#include <algorithm>
#include <optional>
#include <vector>

namespace qd
{
namespace
{
struct CopyParameters
{
    sal_uInt16 nCopies = 0;
    long nMoveX = 0, nMoveY = 0;
    sal_Int32 nAngle = 0;
    long nWidth = 0, nHeight = 0;
    std::optional<Color> aStart, aEnd;
    bool IsFaded() const { return aStart && aEnd && *aStart != *aEnd; }
};

CopyParameters readParameters(const QfxItemSet& rArgs)
{
    CopyParameters a;
    a.nCopies = ItemValueOr<QfxUInt16Item>(rArgs, ATTR_COPY_NUMBER, 0);
    a.nMoveX = ItemValueOr<QfxInt32Item>(rArgs, ATTR_COPY_MOVE_X, 0);
    a.nMoveY = ItemValueOr<QfxInt32Item>(rArgs, ATTR_COPY_MOVE_Y, 0);
    a.nAngle = ItemValueOr<QfxInt32Item>(rArgs, ATTR_COPY_ANGLE, 0);
    a.nWidth = ItemValueOr<QfxInt32Item>(rArgs, ATTR_COPY_WIDTH, 0);
    a.nHeight = ItemValueOr<QfxInt32Item>(rArgs, ATTR_COPY_HEIGHT, 0);
    a.aStart = ItemColour(rArgs, ATTR_COPY_START_COLOR);
    a.aEnd = ItemColour(rArgs, ATTR_COPY_END_COLOR);
    return a;
}

// The colour of copy i of n, each component from start to end in integer steps.
Color fadedColor(const Color& rStart, const Color& rEnd, long i, long n)
{
    const auto step = [i, n](int nFrom, int nTo)
    { return sal_uInt8(nFrom + (nTo - nFrom) * i / n); };
    return Color(step(rStart.GetRed(), rEnd.GetRed()), step(rStart.GetGreen(), rEnd.GetGreen()),
                 step(rStart.GetBlue(), rEnd.GetBlue()));
}

void fillMarked(View& rView, QdDrawDocument& rDoc, const Color& rColor)
{
    QfxItemSet aFill(rDoc.GetItemPool(), XATTR_FILLSTYLE, XATTR_FILLCOLOR);
    aFill.Put(XFillStyleItem(XFILL_SOLID));
    aFill.Put(XFillColorItem(rtl::OUString(), rColor));
    rView.SetAttributes(aFill);
}

// What the marked objects cover as they are turned: the union of their snap rectangles.
Rectangle markedSnapRect(const View& rView)
{
    Rectangle aRect;
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
    {
        const Rectangle& rSnap = rMarks.GetMark(i)->GetMarkedQdrObj()->GetSnapRect();
        if (aRect.IsEmpty())
            aRect = rSnap;
        else
            aRect.Union(rSnap);
    }
    return aRect;
}

/** The duplicate dialog, started with the marked objects' solid fill colour; true when the user
    confirmed, with the request finished by the dialog's values as its arguments. */
bool askDuplicateDialog(const View& rView, QdDrawDocument& rDoc, QfxRequest& rReq)
{
    QfxItemSet aSet(rDoc.GetItemPool(), ATTR_COPY_START, ATTR_COPY_END);
    QfxItemSet aAttr(rDoc.GetItemPool(), XATTR_FILLSTYLE, XATTR_FILLCOLOR);
    rView.GetAttributes(aAttr);
    const QfxPoolItem* pStyle = nullptr;
    const QfxPoolItem* pColor = nullptr;
    if (aAttr.GetItemState(XATTR_FILLSTYLE, true, &pStyle) == QFX_ITEM_SET &&
        aAttr.GetItemState(XATTR_FILLCOLOR, true, &pColor) == QFX_ITEM_SET &&
        static_cast<const XFillStyleItem*>(pStyle)->GetValue() == XFILL_SOLID)
    {
        const auto* pFill = static_cast<const XFillColorItem*>(pColor);
        aSet.Put(XColorItem(ATTR_COPY_START_COLOR, pFill->GetName(), pFill->GetColorValue()));
    }
    QdDialogFactory* pFactory = LoadDialogFactory();
    std::unique_ptr<QdAbstractItemDialog> pDlg =
        pFactory ? pFactory->CreateCopyDlg(nullptr, aSet, &rDoc.GetColorTable()) : nullptr;
    if (!pDlg || pDlg->Execute() != RET_OK)
        return false;
    pDlg->GetAttr(aSet);
    rReq.Done(aSet);
    return true;
}

std::vector<QdrObject*> markedObjects(const View& rView)
{
    std::vector<QdrObject*> aObjs;
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        aObjs.push_back(rMarks.GetMark(i)->GetMarkedQdrObj());
    return aObjs;
}
} // namespace

FuCopy::FuCopy(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
               QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuCopy::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                 QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuCopy(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuCopy::DoExecute(QfxRequest& rReq)
{
    View* pView = GetView();
    if (!pView || !GetDoc() || !pView->AreObjectsMarked())
        return;
    pView->BegUndo();
    if (!rReq.GetArgs() && !askDuplicateDialog(*pView, *GetDoc(), rReq))
    {
        pView->EndUndo();
        return;
    }
    CopyParameters a = readParameters(*rReq.GetArgs());
    const std::vector<QdrObject*> aSource = markedObjects(*pView);
    Rectangle aRect = markedSnapRect(*pView);
    // Copies that would shrink to nothing are not made.
    if (a.nWidth < 0)
        a.nCopies =
            sal_uInt16(std::min<long>(a.nCopies, -((aRect.Right() - aRect.Left()) / a.nWidth)));
    if (a.nHeight < 0)
        a.nCopies =
            sal_uInt16(std::min<long>(a.nCopies, -((aRect.Bottom() - aRect.Top()) / a.nHeight)));
    for (long i = 1; i <= a.nCopies; ++i)
    {
        aRect = markedSnapRect(*pView);
        if (i == 1 && a.IsFaded())
            fillMarked(*pView, *GetDoc(), *a.aStart);
        pView->CopyMarkedObj();
        const std::vector<QdrObject*> aCopies = markedObjects(*pView);
        for (QdrObject* pCopy : aCopies)
        {
            pCopy->SetMoveProtect(false);
            pCopy->SetResizeProtect(false);
        }
        const long nW = aRect.Right() - aRect.Left(), nH = aRect.Bottom() - aRect.Top();
        if (pView->IsResizeAllowed() && nW > 0 && nH > 0 && (a.nWidth || a.nHeight))
            pView->ResizeMarkedObj(aRect.TopLeft(), Fraction(nW + a.nWidth, nW),
                                   Fraction(nH + a.nHeight, nH));
        if (pView->IsRotateAllowed())
            pView->RotateMarkedObj(aRect.Center(), a.nAngle * 100);
        if (pView->IsMoveAllowed())
            pView->MoveMarkedObj(Size(a.nMoveX, a.nMoveY));
        // The copies keep their sources' protection, once they are where they belong.
        if (aCopies.size() == aSource.size())
            for (size_t n = 0; n < aCopies.size(); ++n)
                if (aCopies[n]->GetObjInventor() == aSource[n]->GetObjInventor() &&
                    aCopies[n]->GetObjIdentifier() == aSource[n]->GetObjIdentifier())
                {
                    aCopies[n]->SetMoveProtect(aSource[n]->IsMoveProtect());
                    aCopies[n]->SetResizeProtect(aSource[n]->IsResizeProtect());
                }
        if (a.IsFaded())
            fillMarked(*pView, *GetDoc(), fadedColor(*a.aStart, *a.aEnd, i, a.nCopies));
    }
    pView->AdjustMarkHdl();
    pView->EndUndo();
    rReq.Done();
}
} // namespace qd
