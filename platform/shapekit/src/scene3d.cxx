// 3D scenes: the camera's projection, the scene's members, and painting them as flat-shaded
// faces in depth order (the farthest first, so nearer faces cover them).

#include <shapekit/scene3d.hxx>

#include <shapekit/svdpage.hxx>

#include <guikit/outdev.hxx>

#include <algorithm>
#include <cmath>

TYPEINIT1(E3dScene, E3dObject);
TYPEINIT1(E3dPolyScene, E3dScene);

using basegfx::B3DPoint;

namespace
{
struct E3dSceneGeoData : QdrObjGeoData
{
    basegfx::B3DHomMatrix aTransformation;
    Camera3D aCamera;
};

// Where the light falls from, in the camera's coordinates: above left, from the viewer.
const B3DPoint aLightDirection = B3DPoint(-0.4, 0.5, -1.0).normalized();

// The face's normal by Newell's method over its outer loop.
B3DPoint faceNormal(const std::vector<B3DPoint>& rLoop)
{
    double fX = 0, fY = 0, fZ = 0;
    for (std::size_t i = 0; i < rLoop.size(); ++i)
    {
        const B3DPoint& a = rLoop[i];
        const B3DPoint& b = rLoop[(i + 1) % rLoop.size()];
        fX += (a.getY() - b.getY()) * (a.getZ() + b.getZ());
        fY += (a.getZ() - b.getZ()) * (a.getX() + b.getX());
        fZ += (a.getX() - b.getX()) * (a.getY() + b.getY());
    }
    return B3DPoint(fX, fY, fZ).normalized();
}

Color shaded(const Color& rColor, double fLight)
{
    auto channel = [fLight](sal_uInt8 n)
    { return sal_uInt8(std::lround(std::clamp(n * fLight, 0.0, 255.0))); };
    return Color(channel(rColor.GetRed()), channel(rColor.GetGreen()), channel(rColor.GetBlue()));
}
// The camera's axes, made once for all the points a paint projects.
struct EyeBasis
{
    explicit EyeBasis(const Camera3D& rCamera)
        : maPosition(rCamera.GetPosition()), mfFocalLength(rCamera.GetFocalLength()),
          mbPerspective(rCamera.IsPerspective())
    {
        maAhead = (rCamera.GetLookAt() - maPosition).normalized();
        if (maAhead.getLength() == 0.0)
            maAhead = B3DPoint(0, 0, -1);
        maRight = maAhead.cross(B3DPoint(0, 1, 0)).normalized();
        if (maRight.getLength() == 0.0)
            maRight = B3DPoint(1, 0, 0);
        maUp = maRight.cross(maAhead);
        if (const double fBank = rCamera.GetBankAngle(); fBank != 0.0)
        {
            const double fS = std::sin(fBank), fC = std::cos(fBank);
            const B3DPoint aR = maRight * fC + maUp * fS;
            maUp = maUp * fC - maRight * fS;
            maRight = aR;
        }
    }

    B3DPoint toEye(const B3DPoint& rPoint) const
    {
        const B3DPoint d = rPoint - maPosition;
        return B3DPoint(d.scalar(maRight), d.scalar(maUp), d.scalar(maAhead));
    }

    B3DPoint projectEye(const B3DPoint& rEye) const
    {
        if (!mbPerspective)
            return rEye;
        // Points at or behind the camera are held just in front of it.
        const double fDist = std::max(rEye.getZ(), mfFocalLength * 0.01);
        const double fScale = mfFocalLength / fDist;
        return B3DPoint(rEye.getX() * fScale, rEye.getY() * fScale, rEye.getZ());
    }

    B3DPoint maPosition, maAhead, maRight, maUp;
    double mfFocalLength;
    bool mbPerspective;
};
} // namespace

// ---- Camera3D

bool Camera3D::SetFocalLength(double f)
{
    if (!(f > 0.0) || !std::isfinite(f))
        return false;
    mfFocalLength = f;
    return true;
}

bool Camera3D::SetViewWindow(double fX, double fY, double fWidth, double fHeight)
{
    if (!(fWidth > 0.0) || !(fHeight > 0.0) || !std::isfinite(fX) || !std::isfinite(fY) ||
        !std::isfinite(fWidth) || !std::isfinite(fHeight))
        return false;
    maViewWindow = E3dViewWindow{fX, fY, fWidth, fHeight};
    return true;
}

void Camera3D::SetDefaults(const B3DPoint& rPos, const B3DPoint& rLookAt, double fFocalLength,
                           double fBankAngle)
{
    maDefaultPosition = rPos;
    maDefaultLookAt = rLookAt;
    mfDefaultFocalLength = fFocalLength;
    mfDefaultBankAngle = fBankAngle;
}

void Camera3D::Reset()
{
    maPosition = maDefaultPosition;
    maLookAt = maDefaultLookAt;
    mfFocalLength = mfDefaultFocalLength;
    mfBankAngle = mfDefaultBankAngle;
}

B3DPoint Camera3D::ToEye(const B3DPoint& rPoint) const
{
    return EyeBasis(*this).toEye(rPoint);
}

B3DPoint Camera3D::Project(const B3DPoint& rPoint) const
{
    const EyeBasis aBasis(*this);
    return aBasis.projectEye(aBasis.toEye(rPoint));
}

bool Camera3D::operator==(const Camera3D& r) const
{
    return maPosition == r.maPosition && maLookAt == r.maLookAt &&
           mfFocalLength == r.mfFocalLength && mfBankAngle == r.mfBankAngle &&
           mbPerspective == r.mbPerspective && maViewWindow == r.maViewWindow &&
           maDefaultPosition == r.maDefaultPosition && maDefaultLookAt == r.maDefaultLookAt &&
           mfDefaultFocalLength == r.mfDefaultFocalLength &&
           mfDefaultBankAngle == r.mfDefaultBankAngle;
}

// ---- E3dScene

E3dScene::E3dScene() : mpSub(new QdrObjList(nullptr, nullptr))
{
    mpSub->SetOwnerObj(this);
}

E3dScene::E3dScene(const E3dScene& r)
    : E3dObject(r), mpSub(new QdrObjList(r.GetModel(), nullptr)), maCamera(r.maCamera)
{
    mpSub->SetOwnerObj(this);
    mpSub->CopyObjects(*r.mpSub);
}

E3dScene::~E3dScene()
{
    mpSub.reset();
}

void E3dScene::SetModel(QdrModel* pModel)
{
    E3dObject::SetModel(pModel);
    mpSub->SetModel(pModel);
}

void E3dScene::TakeObjInfo(QdrObjTransformInfoRec& rInfo) const
{
    // A scene becomes the polygons it shows; it is neither slanted nor a path.
    rInfo.bShearAllowed = false;
    rInfo.bCanConvToPath = false;
}

void E3dScene::SetPage(QdrPage* pPage)
{
    E3dObject::SetPage(pPage);
    mpSub->SetPage(pPage);
}

bool E3dScene::Insert3DObj(E3dObject* pObj)
{
    if (!pObj)
        return false;
    pObj->SetModel(GetModel());
    mpSub->NbcInsertObject(pObj);
    return true;
}

E3dObject* E3dScene::Remove3DObj(E3dObject* pObj)
{
    if (!pObj || pObj->GetObjList() != mpSub.get())
        return nullptr;
    return static_cast<E3dObject*>(mpSub->NbcRemoveObject(pObj->GetOrdNum()));
}

sal_uInt32 E3dScene::Get3DObjCount() const
{
    return mpSub->GetObjCount();
}

E3dObject* E3dScene::Get3DObj(sal_uInt32 n) const
{
    return dynamic_cast<E3dObject*>(mpSub->GetObj(n));
}

void E3dScene::NbcSetCamera(const Camera3D& rCamera)
{
    maCamera = rCamera;
}

void E3dScene::SetCamera(const Camera3D& rCamera)
{
    if (rCamera == maCamera)
        return;
    NbcSetCamera(rCamera);
    SetChanged();
    BroadcastObjectChange();
}

basegfx::B3DRange E3dScene::GetBoundVolume() const
{
    basegfx::B3DRange aRange;
    for (sal_uInt32 i = 0; i < Get3DObjCount(); ++i)
        if (const E3dObject* pObj = Get3DObj(i))
            aRange.expand(pObj->GetTransformedBoundVolume());
    return aRange;
}

void E3dScene::CollectFaces(std::vector<E3dFace>& rFaces,
                            const basegfx::B3DHomMatrix& rToOuter) const
{
    const basegfx::B3DHomMatrix aAll = GetTransform() * rToOuter;
    for (sal_uInt32 i = 0; i < Get3DObjCount(); ++i)
        if (const E3dObject* pObj = Get3DObj(i))
            pObj->CollectFaces(rFaces, aAll);
}

void E3dScene::FitViewWindowToContent()
{
    std::vector<E3dFace> aFaces;
    CollectFaces(aFaces, basegfx::B3DHomMatrix());
    basegfx::B3DRange aRange;
    const EyeBasis aBasis(maCamera);
    for (const E3dFace& rFace : aFaces)
        for (const auto& rLoop : rFace.aLoops)
            for (const B3DPoint& rPt : rLoop)
                aRange.expand(aBasis.projectEye(aBasis.toEye(rPt)));
    if (aRange.isEmpty())
        return;
    const double fW = std::max(aRange.getWidth(), 1.0);
    const double fH = std::max(aRange.getHeight(), 1.0);
    maCamera.SetViewWindow(aRange.getMinimum().getX(), aRange.getMinimum().getY(), fW, fH);
}

std::vector<E3dScene::Painted> E3dScene::GetPaintedFaces() const
{
    std::vector<E3dFace> aFaces;
    CollectFaces(aFaces, basegfx::B3DHomMatrix());
    const Rectangle& rRect = GetLogicRect();
    const E3dViewWindow& rWin = maCamera.GetViewWindow();
    const double fSX = rRect.GetWidth() / rWin.fWidth;
    const double fSY = rRect.GetHeight() / rWin.fHeight;
    struct Sorted
    {
        double fDepth;
        Painted aPainted;
    };
    std::vector<Sorted> aSorted;
    const EyeBasis aBasis(maCamera);
    for (const E3dFace& rFace : aFaces)
    {
        if (rFace.aLoops.empty() || rFace.aLoops.front().size() < 3)
            continue;
        Sorted aOne;
        double fDepth = 0;
        std::size_t nPoints = 0;
        // the outer loop in the camera's coordinates, for the light
        std::vector<B3DPoint> aEyeLoop;
        for (const auto& rLoop : rFace.aLoops)
        {
            const bool bOuter = &rLoop == &rFace.aLoops.front();
            Polygon aPoly(sal_uInt16(rLoop.size()));
            for (std::size_t n = 0; n < rLoop.size(); ++n)
            {
                const B3DPoint aEye = aBasis.toEye(rLoop[n]);
                if (bOuter)
                    aEyeLoop.push_back(aEye);
                const B3DPoint aP = aBasis.projectEye(aEye);
                fDepth += aP.getZ();
                ++nPoints;
                aPoly.SetPoint(
                    Point(rRect.Left() + std::lround((aP.getX() - rWin.fX) * fSX),
                          rRect.Top() + std::lround((rWin.fY + rWin.fHeight - aP.getY()) * fSY)),
                    sal_uInt16(n));
            }
            aOne.aPainted.aPolygon.Insert(aPoly);
        }
        aOne.fDepth = fDepth / double(nPoints);
        // Lit by how squarely the face meets the light, from either side.
        const double fLight = 0.35 + 0.65 * std::fabs(faceNormal(aEyeLoop).scalar(aLightDirection));
        aOne.aPainted.aFillColor = shaded(rFace.aFillColor, fLight);
        aOne.aPainted.bFilled = rFace.bFilled;
        aOne.aPainted.bLined = rFace.bLined;
        aOne.aPainted.aLineColor = rFace.aLineColor;
        aSorted.push_back(std::move(aOne));
    }
    std::stable_sort(aSorted.begin(), aSorted.end(),
                     [](const Sorted& a, const Sorted& b) { return a.fDepth > b.fDepth; });
    std::vector<Painted> aOut;
    aOut.reserve(aSorted.size());
    for (Sorted& r : aSorted)
        aOut.push_back(std::move(r.aPainted));
    return aOut;
}

void E3dScene::Paint(OutputDevice& rOut) const
{
    rOut.Push();
    for (const Painted& r : GetPaintedFaces())
    {
        if (r.bFilled)
        {
            rOut.SetFillColor(r.aFillColor);
            // the edges in the face's colour close the seams between neighbours
            rOut.SetLineColor(r.bLined ? r.aLineColor : r.aFillColor);
        }
        else
        {
            rOut.SetFillColor();
            rOut.SetLineColor(r.bLined ? r.aLineColor : Color(COL_BLACK));
        }
        rOut.DrawPolyPolygon(r.aPolygon);
    }
    rOut.Pop();
}

void E3dScene::NbcRotate(const Point& rRef, sal_Int32 nAngle, double fSin, double fCos)
{
    const Point aCenter = aRect.Center();
    const double fDX = aCenter.X() - rRef.X(), fDY = aCenter.Y() - rRef.Y();
    // counter-clockwise on the page, whose y axis points down
    const Point aNew(rRef.X() + std::lround(fDX * fCos + fDY * fSin),
                     rRef.Y() + std::lround(fDY * fCos - fDX * fSin));
    aRect.Move(aNew.X() - aCenter.X(), aNew.Y() - aCenter.Y());
    basegfx::B3DHomMatrix aTurn = GetTransform();
    aTurn.rotate(0.0, 0.0, nAngle * M_PI / 18000.0);
    NbcSetTransform(aTurn);
}

QdrObject* E3dScene::CheckHit(const Point& rPnt, sal_uInt16 nTol,
                              const SetOfByte* pVisibleLayers) const
{
    if (pVisibleLayers && !pVisibleLayers->IsSet(GetLayer()))
        return nullptr;
    Rectangle aArea(GetCurrentBoundRect());
    aArea.Left() -= nTol;
    aArea.Top() -= nTol;
    aArea.Right() += nTol;
    aArea.Bottom() += nTol;
    return aArea.IsInside(rPnt) ? const_cast<E3dScene*>(this) : nullptr;
}

QdrObjGeoData* E3dScene::GetGeoData() const
{
    auto* pGeo = new E3dSceneGeoData;
    static_cast<QdrObjGeoData&>(*pGeo) = *std::unique_ptr<QdrObjGeoData>(QdrObject::GetGeoData());
    pGeo->aTransformation = GetTransform();
    pGeo->aCamera = maCamera;
    return pGeo;
}

void E3dScene::SetGeoData(const QdrObjGeoData& rGeo)
{
    QdrObject::SetGeoData(rGeo);
    if (const auto* p3D = dynamic_cast<const E3dSceneGeoData*>(&rGeo))
    {
        NbcSetTransform(p3D->aTransformation);
        maCamera = p3D->aCamera;
    }
}
