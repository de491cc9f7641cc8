// The 3D body function: each body's profile or shape made in a scene of its own, drawn by a drag or
// placed in the default size.

#include <func/fuconstr3d.hxx>
#include <slots/editslots.hxx>

#include <view/view.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>

#include <guikit/event.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/scene3d.hxx>
#include <shapekit/view3d.hxx>
#include <shapekit/xitems.hxx>

#include <cmath>
#include <memory>

namespace qd
{
namespace
{
enum Body3D : sal_uInt16
{
    SID_3D_CUBE = 27296,
    SID_3D_SPHERE = 27297,
    SID_3D_CYLINDER = 27298,
    SID_3D_CONE = 27299,
    SID_3D_PYRAMID = 27300,
    SID_3D_SHELL = 27311,
    SID_3D_TORUS = 27312,
    SID_3D_HALF_SPHERE = 27313
};
constexpr sal_uInt16 a3DSlots[] = {SID_3D_CUBE,  SID_3D_SPHERE,     SID_3D_CYLINDER,
                                   SID_3D_CONE,  SID_3D_PYRAMID,    SID_3D_SHELL,
                                   SID_3D_TORUS, SID_3D_HALF_SPHERE};

using basegfx::B2DPoint;

basegfx::B2DPolyPolygon profile(std::initializer_list<B2DPoint> aPoints, bool bClosed)
{
    basegfx::B2DPolygon aPoly;
    for (const B2DPoint& r : aPoints)
        aPoly.append(r);
    aPoly.setClosed(bClosed);
    basegfx::B2DPolyPolygon aAll;
    aAll.append(aPoly);
    return aAll;
}

// Points of the arc of that centre and radii from one angle to the other (tenths of a
// degree, counter-clockwise with y up), one every 5 degrees, scaled by the factor.
void appendArc(basegfx::B2DPolygon& rPoly, B2DPoint aCentre, double fRX, double fRY, int nFrom,
               int nTo, double fScale)
{
    const int nSteps = std::max(1, std::abs(nTo - nFrom) / 50);
    for (int i = 0; i <= nSteps; ++i)
    {
        const double f = (nFrom + (nTo - nFrom) * double(i) / nSteps) * M_PI / 1800.0;
        rPoly.append(
            {(aCentre.fX + fRX * std::cos(f)) * fScale, (aCentre.fY + fRY * std::sin(f)) * fScale});
    }
}

basegfx::B2DPolyPolygon coneProfile()
{
    return profile({{0, -5000},
                    {125, -4500},
                    {250, -4000},
                    {500, -3000},
                    {1000, -1000},
                    {1500, 1000},
                    {2000, 3000},
                    {2500, 5000},
                    {2000, 5000},
                    {1500, 5000},
                    {1000, 5000},
                    {500, 5000},
                    {250, 5000},
                    {0, 5000}},
                   true);
}

// The shell's open arc: centre (0, 1250), radii 2500, from 0 to 90 degrees, times 5.
basegfx::B2DPolygon shellArc()
{
    basegfx::B2DPolygon aArc;
    appendArc(aArc, {0, 1250}, 2500, 2500, 0, 900, 5.0);
    return aArc;
}

double rotationOf(sal_uInt16 nSlot)
{
    switch (nSlot)
    {
    case SID_3D_CUBE:
        return 0.3490658503988;
    case SID_3D_SHELL:
    case SID_3D_HALF_SPHERE:
        return 3.490658503988;
    case SID_3D_TORUS:
        return 1.5707963267946;
    default:
        return 0.0;
    }
}

bool isSquareBody(sal_uInt16 nSlot)
{
    return nSlot == SID_3D_CUBE || nSlot == SID_3D_SPHERE || nSlot == SID_3D_TORUS;
}
} // namespace

FuConstruct3dObject::FuConstruct3dObject(ViewShell* pViewSh, Window* pWin, View* pView,
                                         QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuConstruct(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuConstruct3dObject::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                              QdDrawDocument* pDoc, QfxRequest& rReq,
                                              bool bPermanent)
{
    return MakeConstruction(new FuConstruct3dObject(pViewSh, pWin, pView, pDoc, rReq), rReq,
                            bPermanent);
}

bool FuConstruct3dObject::Is3DSlot(sal_uInt16 nSlotId)
{
    return IsSlotIn(a3DSlots, nSlotId);
}

void FuConstruct3dObject::DoExecute(QfxRequest&) {}

void FuConstruct3dObject::Activate()
{
    if (GetView())
        GetView()->SetCurrentObj(OBJ_NONE, QdrInventor);
    FuConstruct::Activate();
}

E3dCompoundObject* FuConstruct3dObject::CreateBasic3DShape() const
{
    E3dCompoundObject* pBody = nullptr;
    switch (GetSlotID())
    {
    case SID_3D_SPHERE:
        pBody = new E3dSphereObj({0, 0, 0}, {5000, 5000, 5000});
        break;
    case SID_3D_CYLINDER:
        pBody = new E3dLatheObj(profile({{0, 5000},
                                         {250, 5000},
                                         {500, 5000},
                                         {1000, 5000},
                                         {1500, 5000},
                                         {2000, 5000},
                                         {2250, 5000},
                                         {2500, 5000},
                                         {2500, -5000},
                                         {2250, -5000},
                                         {2000, -5000},
                                         {1500, -5000},
                                         {1000, -5000},
                                         {500, -5000},
                                         {250, -5000},
                                         {0, -5000}},
                                        true));
        break;
    case SID_3D_CONE:
        pBody = new E3dLatheObj(coneProfile());
        break;
    case SID_3D_PYRAMID:
        pBody = new E3dLatheObj(coneProfile());
        pBody->SetModel(GetDoc());
        pBody->SetMergedItem(QfxUInt32Item(QDRATTR_3DOBJ_HORZ_SEGS, 4));
        break;
    case SID_3D_SHELL:
    {
        basegfx::B2DPolyPolygon aShell;
        aShell.append(shellArc());
        pBody = new E3dLatheObj(aShell);
        pBody->SetModel(GetDoc());
        pBody->SetMergedItem(QfxBoolItem(QDRATTR_3DOBJ_DOUBLE_SIDED, true));
        break;
    }
    case SID_3D_TORUS:
    {
        basegfx::B2DPolygon aCircle;
        appendArc(aCircle, {1000, 0}, 500, 500, 0, 3550, 1.0);
        aCircle.setClosed(true);
        basegfx::B2DPolyPolygon aTorus;
        aTorus.append(aCircle);
        pBody = new E3dLatheObj(aTorus);
        break;
    }
    case SID_3D_HALF_SPHERE:
    {
        basegfx::B2DPolygon aHalf = shellArc();
        for (const B2DPoint& r : {B2DPoint{12000, 6250}, B2DPoint{10000, 6250},
                                  B2DPoint{7500, 6250}, B2DPoint{5000, 6250}, B2DPoint{2500, 6250},
                                  B2DPoint{1250, 6250}, B2DPoint{250, 6250}, B2DPoint{0, 6250}})
            aHalf.append(r);
        basegfx::B2DPolyPolygon aAll;
        aAll.append(aHalf);
        pBody = new E3dLatheObj(aAll);
        break;
    }
    default:
        pBody = new E3dCubeObj({-2500, -2500, -2500}, {5000, 5000, 5000});
        break;
    }
    pBody->SetModel(GetDoc());
    return pBody;
}

void FuConstruct3dObject::PrepareScene(const E3dCompoundObject& rBody, E3dScene& rScene) const
{
    const double fDepth = rBody.GetTransformedBoundVolume().getDepth();
    const E3dView* pView = GetView();
    const E3dDefaultAttributes aDefaults =
        pView ? pView->Get3DDefaultAttributes() : E3dDefaultAttributes();
    Camera3D aCamera = rScene.GetCamera();
    aCamera.SetPosAndLookAt(basegfx::B3DPoint(0, 0, aDefaults.fDefaultCamPosZ + fDepth / 2),
                            basegfx::B3DPoint(0, 0, 0));
    aCamera.SetFocalLength(aDefaults.fDefaultCamFocal);
    rScene.NbcSetCamera(aCamera);
    basegfx::B3DHomMatrix aTurn;
    aTurn.rotate(rotationOf(GetSlotID()), 0.0, 0.0);
    rScene.NbcSetTransform(rScene.GetTransform() * aTurn);
    rScene.SetChanged();
    rScene.BroadcastObjectChange();
}

void FuConstruct3dObject::SetBodyAttributes(E3dCompoundObject& rBody) const
{
    QfxItemSet aAttr(GetDoc()->GetItemPool(), XATTR_LINESTYLE, XATTR_FILLSTYLE);
    SetStyleSheet(aAttr, &rBody);
    aAttr.Put(XLineStyleItem(XLINE_NONE));
    rBody.SetMergedItemSet(aAttr);
}

bool FuConstruct3dObject::MouseButtonDown(const MouseEvent& rMEvt)
{
    const bool bReturn = FuConstruct::MouseButtonDown(rMEvt);
    View* pView = GetView();
    if (!pView || !rMEvt.IsLeft() || pView->IsAction())
        return bReturn;
    if (GetWindow())
        GetWindow()->CaptureMouse();
    E3dCompoundObject* pBody = CreateBasic3DShape();
    E3dScene* pScene = pView->SetCurrent3DObj(pBody);
    PrepareScene(*pBody, *pScene);
    // the turned body shown whole in the frame the drag makes
    pScene->FitViewWindowToContent();
    const bool bCreating =
        pView->BegCreatePreparedObj(LogicPos(rMEvt), pScene, PixelToLogic(HIT_TOLERANCE_PIXELS));
    if (pView->GetCreateObj())
        SetBodyAttributes(*pBody);
    return bCreating || bReturn;
}

bool FuConstruct3dObject::MouseButtonUp(const MouseEvent& rMEvt)
{
    return ForceEndCreationOnRelease(rMEvt);
}

QdrObject* FuConstruct3dObject::CreateDefaultObject(sal_uInt16, const Rectangle& rRect)
{
    E3dCompoundObject* pBody = CreateBasic3DShape();
    const basegfx::B3DRange aVolume = pBody->GetTransformedBoundVolume();
    const double fW = aVolume.getWidth(), fH = aVolume.getHeight();
    const E3dDefaultAttributes aDefaults =
        GetView() ? GetView()->Get3DDefaultAttributes() : E3dDefaultAttributes();
    auto* pScene = new E3dPolyScene;
    pScene->SetModel(GetDoc());
    Camera3D aCamera;
    aCamera.SetViewWindow(-fW / 2, -fH / 2, fW, fH);
    const double fZ =
        std::max(aDefaults.fDefaultCamPosZ, (fW + fH) / 4 + aVolume.getMaximum().getZ());
    aCamera.SetPosAndLookAt(basegfx::B3DPoint(0, 0, fZ), basegfx::B3DPoint(0, 0, 0));
    aCamera.SetFocalLength(aDefaults.fDefaultCamFocal);
    aCamera.SetDefaults(basegfx::B3DPoint(0, 0, aDefaults.fDefaultCamPosZ),
                        basegfx::B3DPoint(0, 0, 0), aDefaults.fDefaultCamFocal, 0.0);
    pScene->NbcSetCamera(aCamera);
    pScene->Insert3DObj(pBody);
    pScene->NbcSetSnapRect(Rectangle(Point(0, 0), Size(std::lround(fW), std::lround(fH))));
    PrepareScene(*pBody, *pScene);
    SetBodyAttributes(*pBody);
    pScene->SetRectsDirty();
    pScene->NbcSetLogicRect(isSquareBody(GetSlotID()) ? MakeSquare(rRect) : rRect);
    return pScene;
}
} // namespace qd
