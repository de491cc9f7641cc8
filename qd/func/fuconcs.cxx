#include <func/fuconcs.hxx>
#include <func/editslots.hxx>

#include <view/view.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>

#include <appframe/request.hxx>
#include <guikit/event.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

namespace qd
{
namespace
{
// The shape tool bars' commands and the plain custom shape command.
constexpr sal_uInt16 aCustomShapeSlots[] = {11047, 11048, 11049, 11050, 11051, 11052, 11053};
} // namespace

FuConstructCustomShape::FuConstructCustomShape(ViewShell* pViewSh, Window* pWin, View* pView,
                                               QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuConstruct(pViewSh, pWin, pView, pDoc, rReq)
{
}

FuConstructCustomShape::~FuConstructCustomShape()
{
    if (GetView() && GetView()->IsAction())
        GetView()->BrkAction();
}

FunctionReference FuConstructCustomShape::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                                 QdDrawDocument* pDoc, QfxRequest& rReq,
                                                 bool bPermanent)
{
    auto xFunc = std::shared_ptr<FuConstructCustomShape>(
        new FuConstructCustomShape(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    xFunc->SetPermanent(bPermanent);
    return xFunc;
}

bool FuConstructCustomShape::IsCustomShapeSlot(sal_uInt16 nSlotId)
{
    return IsSlotIn(aCustomShapeSlots, nSlotId);
}

void FuConstructCustomShape::DoExecute(QfxRequest& rReq)
{
    if (!rReq.GetArgs())
        return;
    if (const auto* pName = rReq.GetArg<QfxStringItem>(rReq.GetSlot()))
        maCustomShape = pName->GetValue();
}

void FuConstructCustomShape::Activate()
{
    if (GetView())
        GetView()->SetCurrentObj(OBJ_CUSTOMSHAPE, QdrInventor);
    FuConstruct::Activate();
}

bool FuConstructCustomShape::IsBasicShapeSlot() const
{
    return QdrObjCustomShape::doConstructOrthogonal(maCustomShape);
}

void FuConstructCustomShape::ApplyShapeAttributes(QdrObject* pObj)
{
    // No gallery of shapes is installed, so a shape starts from the type's defaults.
    auto* pShape = dynamic_cast<QdrObjCustomShape*>(pObj);
    if (!pShape)
        return;
    QfxItemSet aAttr(GetDoc()->GetItemPool(), QDRATTR_TEXT_AUTOGROWHEIGHT, EE_PARA_JUST);
    aAttr.Put(QvxAdjustItem(QVX_ADJUST_CENTER, EE_PARA_JUST));
    aAttr.Put(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_CENTER));
    aAttr.Put(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_BLOCK));
    aAttr.Put(QdrTextAutoGrowHeightItem(false));
    pShape->SetMergedItemSet(aAttr);
    pShape->MergeDefaultAttributes(&maCustomShape);
}

bool FuConstructCustomShape::beginShape(const MouseEvent& rMEvt, bool bNoLine)
{
    View* pView = GetView();
    if (!pView || !rMEvt.IsLeft() || pView->IsAction())
        return false;
    if (GetWindow())
        GetWindow()->CaptureMouse();
    if (!pView->BegCreateObj(LogicPos(rMEvt), PixelToLogic(HIT_TOLERANCE_PIXELS)))
        return false;
    QdrObject* pObj = pView->GetCreateObj();
    if (!pObj)
        return true;
    ApplyShapeAttributes(pObj);
    // A shape of an open outline takes no fill; the others keep the fill they have.
    QfxItemSet aAttr(GetDoc()->GetItemPool(), XATTR_LINESTYLE, XATTR_FILLSTYLE);
    const auto* pShape = dynamic_cast<const QdrObjCustomShape*>(pObj);
    if (pShape && pShape->UseNoFillStyle())
        aAttr.Put(XFillStyleItem(XFILL_NONE));
    if (bNoLine)
        aAttr.Put(XLineStyleItem(XLINE_NONE));
    if (aAttr.Count())
        pObj->SetMergedItemSet(aAttr);
    return true;
}

bool FuConstructCustomShape::MouseButtonDown(const MouseEvent& rMEvt)
{
    const bool bReturn = FuConstruct::MouseButtonDown(rMEvt);
    return beginShape(rMEvt, false) || bReturn;
}

bool FuConstructCustomShape::MouseButtonUp(const MouseEvent& rMEvt)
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

QdrObject* FuConstructCustomShape::CreateDefaultObject(sal_uInt16, const Rectangle& rRect)
{
    View* pView = GetView();
    if (!pView)
        return nullptr;
    QdrObject* pObj = QdrObjFactory::MakeNewObject(
        pView->GetCurrentObjInventor(), pView->GetCurrentObjIdentifier(), nullptr, GetDoc());
    if (!pObj)
        return nullptr;
    pObj->NbcSetLogicRect(IsBasicShapeSlot() ? MakeSquare(rRect) : rRect);
    ApplyShapeAttributes(pObj);
    QfxItemSet aAttr(GetDoc()->GetItemPool(), XATTR_FILLSTYLE, XATTR_FILLSTYLE);
    SetStyleSheet(aAttr, pObj);
    if (aAttr.Count())
        pObj->SetMergedItemSet(aAttr);
    return pObj;
}
} // namespace qd
