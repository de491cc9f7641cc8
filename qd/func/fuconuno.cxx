// The form control function: a control of the requested kind drawn by a drag onto the controls
// layer.

#include <func/fuconuno.hxx>
#include <slots/editslots.hxx>

#include <docmodel/drawdoc.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/request.hxx>
#include <guikit/event.hxx>
#include <itemstore/items.hxx>
#include <shapekit/svdobj.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_FM_CONTROL_IDENTIFIER = 10631;
constexpr sal_uInt16 SID_FM_CONTROL_INVENTOR = 10632;
constexpr sal_uInt16 POINTER_DRAW_RECT = 54;
} // namespace

FuConstructOrvControl::FuConstructOrvControl(ViewShell* pViewSh, Window* pWin, View* pView,
                                             QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuConstruct(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuConstructOrvControl::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                                QdDrawDocument* pDoc, QfxRequest& rReq,
                                                bool bPermanent)
{
    return MakeConstruction(new FuConstructOrvControl(pViewSh, pWin, pView, pDoc, rReq), rReq,
                            bPermanent);
}

void FuConstructOrvControl::DoExecute(QfxRequest& rReq)
{
    FuConstruct::DoExecute(rReq);
    if (const auto* pInventor = rReq.GetArg<QfxUInt32Item>(SID_FM_CONTROL_INVENTOR))
        mnInventor = pInventor->GetValue();
    if (const auto* pIdentifier = rReq.GetArg<QfxUInt16Item>(SID_FM_CONTROL_IDENTIFIER))
        mnIdentifier = pIdentifier->GetValue();
}

void FuConstructOrvControl::Activate()
{
    if (View* pView = GetView())
    {
        pView->SetCurrentObj(mnIdentifier, mnInventor);
        maOldLayer = pView->GetActiveLayer();
        pView->SetActiveLayer(QdResId(STR_LAYER_CONTROLS).toString());
    }
    if (Window* pWin = GetWindow())
    {
        mnSavedPointer = pWin->GetPointer();
        pWin->SetPointer(POINTER_DRAW_RECT);
    }
    FuConstruct::Activate();
}

void FuConstructOrvControl::Deactivate()
{
    FuConstruct::Deactivate();
    if (View* pView = GetView())
        pView->SetActiveLayer(maOldLayer);
    if (Window* pWin = GetWindow())
        pWin->SetPointer(mnSavedPointer);
}

bool FuConstructOrvControl::MouseButtonDown(const MouseEvent& rMEvt)
{
    bool bReturn = FuConstruct::MouseButtonDown(rMEvt);
    View* pView = GetView();
    if (!pView || !rMEvt.IsLeft() || pView->IsAction())
        return bReturn;
    if (GetWindow())
        GetWindow()->CaptureMouse();
    pView->BegCreateObj(maPressPosition, PixelToLogic(HIT_TOLERANCE_PIXELS));
    return true;
}

bool FuConstructOrvControl::MouseButtonUp(const MouseEvent& rMEvt)
{
    return ForceEndCreationOnRelease(rMEvt);
}

QdrObject* FuConstructOrvControl::CreateDefaultObject(sal_uInt16, const Rectangle& rRect)
{
    QdrObject* pObj = QdrObjFactory::MakeNewObject(mnInventor, mnIdentifier, nullptr, GetDoc());
    if (pObj)
        pObj->SetLogicRect(rRect);
    return pObj;
}
} // namespace qd
