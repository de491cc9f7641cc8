#include <func/fuconstr.hxx>
#include <func/editslots.hxx>

#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>

#include <appframe/request.hxx>
#include <guikit/event.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/xitems.hxx>

#include <algorithm>

namespace qd
{
namespace
{

// The construction slots whose objects are drawn without fill.
constexpr sal_uInt16 aUnfilledSlots[] = {10378, 10379, 10382, 10383, 10384, 10387, 10393,
                                         10386, 10389, 10391, 10395, 10396, 10397, 10464};

long argValue(const QfxItemSet& rArgs, sal_uInt16 nWhich)
{
    const auto* pItem = dynamic_cast<const QfxUInt32Item*>(&rArgs.Get(nWhich));
    return pItem ? long(pItem->GetValue()) : 0;
}
} // namespace

FuConstruct::FuConstruct(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                         QfxRequest& rReq)
    : FuDraw(pViewSh, pWin, pView, pDoc, rReq)
{
}

bool FuConstruct::MouseButtonDown(const MouseEvent& rMEvt)
{
    bool bReturn = FuDraw::MouseButtonDown(rMEvt);
    mbButtonDown = true;
    mbSelectionChanged = false;
    View* pView = GetView();
    if (!pView)
        return bReturn;
    if (pView->IsAction())
        return true;
    if (!rMEvt.IsLeft() || !pView->IsExtendedMouseEventDispatcherEnabled())
        return bReturn;
    if (GetWindow())
        GetWindow()->CaptureMouse();
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    QdrHdl* pHdl = pView->PickHandle(maPressPosition);
    if (pHdl || pView->IsMarkedObjHit(maPressPosition, nTol))
    {
        pView->BegDragObj(maPressPosition, pHdl, nTol);
        return true;
    }
    if (pView->AreObjectsMarked())
    {
        pView->UnmarkAllObj();
        bReturn = true;
    }
    return bReturn;
}

bool FuConstruct::MouseMove(const MouseEvent& rMEvt)
{
    FuDraw::MouseMove(rMEvt);
    if (GetView() && GetView()->IsAction())
    {
        AutoScroll(rMEvt.GetPosPixel());
        GetView()->MovAction(LogicPos(rMEvt));
    }
    return true;
}

bool FuConstruct::MouseButtonUp(const MouseEvent& rMEvt)
{
    bool bReturn = true;
    FuDraw::MouseButtonUp(rMEvt);
    View* pView = GetView();
    if (!pView)
        return false;
    if (pView->IsDragObj() || pView->IsMarkObj())
        pView->EndAction();
    else
        bReturn = false;
    if (!pView->IsAction())
    {
        if (GetWindow())
            GetWindow()->ReleaseMouse();
        if (!pView->AreObjectsMarked())
        {
            const Point aPos = LogicPos(rMEvt);
            if (!pView->PickObj(aPos, PixelToLogic(HIT_TOLERANCE_PIXELS)))
                pView->MarkObj(aPos, PixelToLogic(HIT_TOLERANCE_PIXELS));
            DispatchAsync(SID_OBJECT_SELECT);
        }
    }
    mbButtonDown = false;
    return bReturn;
}

void FuConstruct::Activate()
{
    if (GetView())
        GetView()->SetEditMode(QDREDITMODE_CREATE);
    FuDraw::Activate();
}

void FuConstruct::Deactivate()
{
    FuDraw::Deactivate();
    if (GetView())
    {
        GetView()->BrkAction();
        GetView()->SetEditMode(QDREDITMODE_EDIT);
    }
}

void FuConstruct::SetStyleSheet(QfxItemSet& rAttr, QdrObject* pObj) const
{
    if (!pObj || !IsSlotIn(aUnfilledSlots, GetSlotID()))
        return;
    rAttr.Put(XFillStyleItem(XFILL_NONE));
}

void FuConstruct::ApplyStyleSheet(QdrObject* pObj) const
{
    QfxItemSet aAttr(GetDoc()->GetItemPool(), XATTR_FILLSTYLE, XATTR_FILLSTYLE);
    SetStyleSheet(aAttr, pObj);
    if (aAttr.Count())
        pObj->SetMergedItemSet(aAttr);
}

bool FuConstruct::ForceEndCreationOnRelease(const MouseEvent& rMEvt)
{
    bool bReturn = false;
    View* pView = GetView();
    if (pView && pView->IsCreateObj() && rMEvt.IsLeft())
    {
        pView->EndCreateObj(QDRCREATE_FORCEEND);
        bReturn = true;
    }
    bReturn = FuConstruct::MouseButtonUp(rMEvt) || bReturn;
    if (!IsPermanent())
        DispatchAsync(SID_OBJECT_SELECT);
    return bReturn;
}

// ---- FuConstructRectangle -------------------------------------------------------------------

FuConstructRectangle::FuConstructRectangle(ViewShell* pViewSh, Window* pWin, View* pView,
                                           QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuConstruct(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuConstructRectangle::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                               QdDrawDocument* pDoc, QfxRequest& rReq,
                                               bool bPermanent)
{
    return MakeConstruction(new FuConstructRectangle(pViewSh, pWin, pView, pDoc, rReq), rReq,
                            bPermanent);
}

sal_uInt16 FuConstructRectangle::KindOfSlot(sal_uInt16 nSlotId)
{
    switch (nSlotId)
    {
    case 10110:
    case 10384:
    case 10385:
    case 10386:
        return OBJ_CIRC;
    case 10254:
    case 10906:
        return OBJ_CAPTION;
    case 27051:
        return OBJ_MEASURE;
    case 27058:
        return OBJ_EDGE;
    case 10102:
    case 10103:
        return OBJ_LINE;
    default:
        break;
    }
    if (nSlotId >= 27119 && nSlotId <= 27145)
        return OBJ_EDGE;
    if (nSlotId >= 27172 && nSlotId <= 27178)
        return OBJ_LINE;
    return OBJ_RECT;
}

void FuConstructRectangle::DoExecute(QfxRequest& rReq)
{
    const QfxItemSet* pArgs = rReq.GetArgs();
    View* pView = GetView();
    if (!pArgs || !pView || !pView->GetQdrPageView())
        return;
    Rectangle aRect;
    sal_uInt16 nKind = OBJ_RECT;
    if (rReq.GetSlot() == SID_DRAW_RECT)
        aRect = Rectangle(argValue(*pArgs, 27200), argValue(*pArgs, 27201), argValue(*pArgs, 27204),
                          argValue(*pArgs, 27205));
    else if (rReq.GetSlot() == SID_DRAW_ELLIPSE)
    {
        const long nX = argValue(*pArgs, 27210);
        const long nY = argValue(*pArgs, 27211);
        const long nAxisX = long(sal_uInt32(argValue(*pArgs, 27206)) / 2);
        const long nAxisY = long(sal_uInt32(argValue(*pArgs, 27207)) / 2);
        aRect = Rectangle(nX - nAxisX, nY - nAxisY, nX + nAxisX, nY + nAxisY);
        nKind = OBJ_CIRC;
    }
    else
        return;
    aRect.Justify();
    QdrObject* pObj = QdrObjFactory::MakeNewObject(QdrInventor, nKind, nullptr, GetDoc());
    if (!pObj)
        return;
    pObj->NbcSetLogicRect(aRect);
    pView->InsertObjectAtView(pObj);
}

void FuConstructRectangle::Activate()
{
    if (GetView())
        GetView()->SetCurrentObj(KindOfSlot(GetSlotID()));
    FuConstruct::Activate();
}

bool FuConstructRectangle::MouseButtonDown(const MouseEvent& rMEvt)
{
    bool bReturn = FuConstruct::MouseButtonDown(rMEvt);
    View* pView = GetView();
    if (!pView || !rMEvt.IsLeft() || pView->IsAction())
        return bReturn;
    if (GetWindow())
        GetWindow()->CaptureMouse();
    bReturn = pView->BegCreateObj(maPressPosition, PixelToLogic(HIT_TOLERANCE_PIXELS));
    if (QdrObject* pObj = pView->GetCreateObj())
    {
        ApplyStyleSheet(pObj);
    }
    return bReturn;
}

bool FuConstructRectangle::MouseButtonUp(const MouseEvent& rMEvt)
{
    bool bReturn = false;
    View* pView = GetView();
    if (pView && pView->IsCreateObj() && !rMEvt.IsRight())
    {
        pView->EndAction();
        bReturn = true;
    }
    bReturn = FuConstruct::MouseButtonUp(rMEvt) || bReturn;
    if (!IsPermanent())
        DispatchAsync(SID_OBJECT_SELECT);
    return bReturn;
}

QdrObject* FuConstructRectangle::CreateDefaultObject(sal_uInt16 nSlotId, const Rectangle& rRect)
{
    const sal_uInt16 nKind = KindOfSlot(nSlotId);
    Rectangle aRect = rRect;
    if ((nSlotId >= 10380 && nSlotId <= 10383) || nSlotId == 10385 || nSlotId == 10386)
        aRect = MakeSquare(aRect);
    QdrObject* pObj = nKind == OBJ_LINE
                          ? new QdrPathObj(Point(aRect.Left(), (aRect.Top() + aRect.Bottom()) / 2),
                                           Point(aRect.Right(), (aRect.Top() + aRect.Bottom()) / 2))
                          : QdrObjFactory::MakeNewObject(QdrInventor, nKind, nullptr, GetDoc());
    if (!pObj)
        return nullptr;
    if (nKind != OBJ_LINE)
        pObj->NbcSetLogicRect(aRect);
    ApplyStyleSheet(pObj);
    return pObj;
}
} // namespace qd
