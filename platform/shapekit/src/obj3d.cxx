// 3D objects: the bodies' geometry and the factory of the 3D inventor.

#include <shapekit/obj3d.hxx>

#include <shapekit/itemids.hxx>
#include <shapekit/scene3d.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/xitems.hxx>

#include <itemstore/items.hxx>

#include <algorithm>
#include <cmath>

TYPEINIT1(E3dObject, QdrObject);
TYPEINIT1(E3dCompoundObject, E3dObject);
TYPEINIT1(E3dCubeObj, E3dCompoundObject);
TYPEINIT1(E3dSphereObj, E3dCompoundObject);
TYPEINIT1(E3dExtrudeObj, E3dCompoundObject);
TYPEINIT1(E3dLatheObj, E3dCompoundObject);

using basegfx::B3DPoint;

namespace
{
struct E3dObjGeoData : QdrObjGeoData
{
    basegfx::B3DHomMatrix aTransformation;
};

sal_uInt32 uint32Attr(const QdrObject& rObj, sal_uInt16 nWhich)
{
    return static_cast<const QfxUInt32Item&>(rObj.GetMergedItem(nWhich)).GetValue();
}

sal_uInt32 segmentsIn(sal_uInt32 n)
{
    return std::clamp(n, E3D_MIN_SEGMENTS, E3D_MAX_SEGMENTS);
}

E3dFace quad(const B3DPoint& a, const B3DPoint& b, const B3DPoint& c, const B3DPoint& d)
{
    E3dFace aFace;
    aFace.aLoops.push_back({a, b, c, d});
    return aFace;
}

// The polygons' points, curves taken as their ends; a closed polygon repeats no point.
std::vector<std::vector<basegfx::B2DPoint>> pointsOf(const basegfx::B2DPolyPolygon& rPoly)
{
    std::vector<std::vector<basegfx::B2DPoint>> aAll;
    for (std::size_t i = 0; i < rPoly.count(); ++i)
    {
        const basegfx::B2DPolygon& r = rPoly.getB2DPolygon(i);
        std::vector<basegfx::B2DPoint> aPts;
        for (std::size_t n = 0; n < r.count(); ++n)
            if (aPts.empty() || aPts.back() != r.getB2DPoint(n))
                aPts.push_back(r.getB2DPoint(n));
        if (r.isClosed() && aPts.size() > 1 && aPts.front() == aPts.back())
            aPts.pop_back();
        aAll.push_back(std::move(aPts));
    }
    return aAll;
}
} // namespace

// ---- E3dObject

void E3dObject::NbcSetTransform(const basegfx::B3DHomMatrix& rMatrix)
{
    maTransformation = rMatrix;
}

void E3dObject::SetTransform(const basegfx::B3DHomMatrix& rMatrix)
{
    if (rMatrix == maTransformation)
        return;
    const Rectangle aOld(GetCurrentBoundRect());
    NbcSetTransform(rMatrix);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(QDRUSERCALL_RESIZE, aOld);
}

basegfx::B3DRange E3dObject::GetTransformedBoundVolume() const
{
    basegfx::B3DRange aRange = GetBoundVolume();
    aRange.transform(maTransformation);
    return aRange;
}

E3dScene* E3dObject::GetParentObj() const
{
    return dynamic_cast<E3dScene*>(GetUpGroup());
}

E3dScene* E3dObject::GetScene() const
{
    E3dScene* pScene = dynamic_cast<E3dScene*>(const_cast<E3dObject*>(this));
    for (E3dScene* pUp = GetParentObj(); pUp; pUp = pUp->GetParentObj())
        pScene = pUp;
    return pScene;
}

QdrObjGeoData* E3dObject::GetGeoData() const
{
    auto* pGeo = new E3dObjGeoData;
    static_cast<QdrObjGeoData&>(*pGeo) = *std::unique_ptr<QdrObjGeoData>(QdrObject::GetGeoData());
    pGeo->aTransformation = maTransformation;
    return pGeo;
}

void E3dObject::SetGeoData(const QdrObjGeoData& rGeo)
{
    QdrObject::SetGeoData(rGeo);
    if (const auto* p3D = dynamic_cast<const E3dObjGeoData*>(&rGeo))
        maTransformation = p3D->aTransformation;
}

// ---- E3dCompoundObject

const Rectangle& E3dCompoundObject::GetLogicRect() const
{
    const E3dScene* pScene = GetScene();
    maSceneRect = pScene ? pScene->GetLogicRect() : Rectangle();
    return maSceneRect;
}

basegfx::B3DRange E3dCompoundObject::GetBoundVolume() const
{
    basegfx::B3DRange aRange;
    for (const E3dFace& rFace : CreateGeometry())
        for (const auto& rLoop : rFace.aLoops)
            for (const B3DPoint& rPt : rLoop)
                aRange.expand(rPt);
    return aRange;
}

bool E3dCompoundObject::GetDoubleSided() const
{
    return static_cast<const QfxBoolItem&>(GetMergedItem(QDRATTR_3DOBJ_DOUBLE_SIDED)).GetValue();
}

sal_uInt32 E3dCompoundObject::GetHorizontalSegments() const
{
    return segmentsIn(uint32Attr(*this, QDRATTR_3DOBJ_HORZ_SEGS));
}

sal_uInt32 E3dCompoundObject::GetVerticalSegments() const
{
    return segmentsIn(uint32Attr(*this, QDRATTR_3DOBJ_VERT_SEGS));
}

void E3dCompoundObject::CollectFaces(std::vector<E3dFace>& rFaces,
                                     const basegfx::B3DHomMatrix& rToOuter) const
{
    const basegfx::B3DHomMatrix aAll = GetTransform() * rToOuter;
    const QfxItemSet& rSet = GetMergedItemSet();
    const auto& rFillStyle = static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE));
    const auto& rLineStyle = static_cast<const XLineStyleItem&>(rSet.Get(XATTR_LINESTYLE));
    const Color aFill =
        static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR)).GetColorValue();
    const Color aLine =
        static_cast<const XLineColorItem&>(rSet.Get(XATTR_LINECOLOR)).GetColorValue();
    for (E3dFace& rFace : CreateGeometry())
    {
        for (auto& rLoop : rFace.aLoops)
            for (B3DPoint& rPt : rLoop)
                rPt = aAll * rPt;
        rFace.aFillColor = aFill;
        rFace.bFilled = rFillStyle.GetValue() != XFILL_NONE;
        rFace.bLined = rLineStyle.GetValue() != XLINE_NONE;
        rFace.aLineColor = aLine;
        rFaces.push_back(std::move(rFace));
    }
}

// ---- bodies

E3dCubeObj::E3dCubeObj(const B3DPoint& rPos, const basegfx::B3DVector& rSize)
    : maPos(rPos), maSize(rSize)
{
}

std::vector<E3dFace> E3dCubeObj::CreateGeometry() const
{
    const double x0 = maPos.getX(), y0 = maPos.getY(), z0 = maPos.getZ();
    const double x1 = x0 + maSize.getX(), y1 = y0 + maSize.getY(), z1 = z0 + maSize.getZ();
    auto p = [](double x, double y, double z) { return B3DPoint(x, y, z); };
    return {quad(p(x0, y0, z1), p(x1, y0, z1), p(x1, y1, z1), p(x0, y1, z1)),  // front
            quad(p(x1, y0, z0), p(x0, y0, z0), p(x0, y1, z0), p(x1, y1, z0)),  // back
            quad(p(x0, y0, z0), p(x0, y0, z1), p(x0, y1, z1), p(x0, y1, z0)),  // left
            quad(p(x1, y0, z1), p(x1, y0, z0), p(x1, y1, z0), p(x1, y1, z1)),  // right
            quad(p(x0, y1, z1), p(x1, y1, z1), p(x1, y1, z0), p(x0, y1, z0)),  // top
            quad(p(x0, y0, z0), p(x1, y0, z0), p(x1, y0, z1), p(x0, y0, z1))}; // bottom
}

E3dSphereObj::E3dSphereObj(const B3DPoint& rCenter, const basegfx::B3DVector& rSize)
    : maCenter(rCenter), maSize(rSize)
{
}

std::vector<E3dFace> E3dSphereObj::CreateGeometry() const
{
    const sal_uInt32 nHorz = std::max<sal_uInt32>(3, GetHorizontalSegments());
    const sal_uInt32 nVert = GetVerticalSegments();
    auto at = [&](sal_uInt32 h, sal_uInt32 v)
    {
        const double fTheta = 2.0 * M_PI * h / nHorz; // around the y axis
        const double fPhi = M_PI * v / nVert;         // from the top pole
        return B3DPoint(maCenter.getX() + maSize.getX() / 2 * std::sin(fPhi) * std::sin(fTheta),
                        maCenter.getY() + maSize.getY() / 2 * std::cos(fPhi),
                        maCenter.getZ() + maSize.getZ() / 2 * std::sin(fPhi) * std::cos(fTheta));
    };
    std::vector<E3dFace> aFaces;
    for (sal_uInt32 v = 0; v < nVert; ++v)
        for (sal_uInt32 h = 0; h < nHorz; ++h)
        {
            E3dFace aFace;
            std::vector<B3DPoint> aLoop{at(h, v), at(h, v + 1), at(h + 1, v + 1), at(h + 1, v)};
            // the poles' triangles
            if (v == 0)
                aLoop.erase(aLoop.begin() + 3);
            else if (v + 1 == nVert)
                aLoop.erase(aLoop.begin() + 1);
            aFace.aLoops.push_back(std::move(aLoop));
            aFaces.push_back(std::move(aFace));
        }
    return aFaces;
}

E3dExtrudeObj::E3dExtrudeObj(const basegfx::B2DPolyPolygon& rOutline) : maOutline(rOutline) {}

sal_uInt32 E3dExtrudeObj::GetExtrudeDepth() const
{
    return uint32Attr(*this, QDRATTR_3DOBJ_DEPTH);
}

std::vector<E3dFace> E3dExtrudeObj::CreateGeometry() const
{
    const double fDepth = GetExtrudeDepth();
    std::vector<E3dFace> aFaces;
    E3dFace aFront, aBack;
    const auto aOutlinePoints = pointsOf(maOutline);
    for (std::size_t i = 0; i < maOutline.count(); ++i)
    {
        const std::vector<basegfx::B2DPoint>& aPts = aOutlinePoints.at(i);
        const bool bClosed = maOutline.getB2DPolygon(i).isClosed();
        if (aPts.size() < 2)
            continue;
        const std::size_t nEdges = bClosed ? aPts.size() : aPts.size() - 1;
        for (std::size_t n = 0; n < nEdges; ++n)
        {
            const basegfx::B2DPoint& a = aPts[n];
            const basegfx::B2DPoint& b = aPts[(n + 1) % aPts.size()];
            aFaces.push_back(quad({a.fX, -a.fY, fDepth}, {a.fX, -a.fY, 0}, {b.fX, -b.fY, 0},
                                  {b.fX, -b.fY, fDepth}));
        }
        if (!bClosed || aPts.size() < 3)
            continue;
        std::vector<B3DPoint> aFrontLoop, aBackLoop;
        for (const basegfx::B2DPoint& r : aPts)
        {
            aFrontLoop.emplace_back(r.fX, -r.fY, fDepth);
            aBackLoop.emplace_back(r.fX, -r.fY, 0.0);
        }
        aFront.aLoops.push_back(std::move(aFrontLoop));
        aBack.aLoops.push_back(std::move(aBackLoop));
    }
    if (!aFront.aLoops.empty())
    {
        aFaces.push_back(std::move(aBack));
        aFaces.push_back(std::move(aFront));
    }
    return aFaces;
}

E3dLatheObj::E3dLatheObj(const basegfx::B2DPolyPolygon& rProfile) : maProfile(rProfile) {}

sal_uInt32 E3dLatheObj::GetEndAngle() const
{
    return std::clamp<sal_uInt32>(uint32Attr(*this, QDRATTR_3DOBJ_END_ANGLE), 1, 3600);
}

std::vector<E3dFace> E3dLatheObj::CreateGeometry() const
{
    const sal_uInt32 nSegs = GetHorizontalSegments();
    const double fEnd = GetEndAngle() * M_PI / 1800.0;
    auto turned = [&](const basegfx::B2DPoint& r, sal_uInt32 nStep)
    {
        const double f = fEnd * nStep / nSegs;
        return B3DPoint(r.fX * std::sin(f), -r.fY, r.fX * std::cos(f));
    };
    std::vector<E3dFace> aFaces;
    const auto aAll = pointsOf(maProfile);
    for (std::size_t i = 0; i < aAll.size(); ++i)
    {
        const std::vector<basegfx::B2DPoint>& aPts = aAll[i];
        if (aPts.size() < 2)
            continue;
        const bool bClosed = maProfile.getB2DPolygon(i).isClosed();
        const std::size_t nEdges = bClosed ? aPts.size() : aPts.size() - 1;
        for (std::size_t n = 0; n < nEdges; ++n)
        {
            const basegfx::B2DPoint& a = aPts[n];
            const basegfx::B2DPoint& b = aPts[(n + 1) % aPts.size()];
            for (sal_uInt32 s = 0; s < nSegs; ++s)
            {
                E3dFace aFace;
                std::vector<B3DPoint> aLoop{turned(a, s), turned(b, s), turned(b, s + 1),
                                            turned(a, s + 1)};
                // an edge end on the axis makes a triangle
                if (b.fX == 0.0)
                    aLoop.erase(aLoop.begin() + 2);
                if (a.fX == 0.0)
                    aLoop.pop_back();
                if (aLoop.size() >= 3)
                {
                    aFace.aLoops.push_back(std::move(aLoop));
                    aFaces.push_back(std::move(aFace));
                }
            }
        }
    }
    return aFaces;
}

bool E3dIsUsableOutline(const basegfx::B2DPolyPolygon& rOutline)
{
    double fMinX = 0, fMaxX = 0, fMinY = 0, fMaxY = 0;
    bool bAny = false, bEdge = false;
    for (const auto& aPts : pointsOf(rOutline))
    {
        bEdge = bEdge || aPts.size() >= 2;
        for (const basegfx::B2DPoint& r : aPts)
        {
            if (!std::isfinite(r.fX) || !std::isfinite(r.fY))
                return false;
            fMinX = bAny ? std::min(fMinX, r.fX) : r.fX;
            fMaxX = bAny ? std::max(fMaxX, r.fX) : r.fX;
            fMinY = bAny ? std::min(fMinY, r.fY) : r.fY;
            fMaxY = bAny ? std::max(fMaxY, r.fY) : r.fY;
            bAny = true;
        }
    }
    return bEdge && (fMaxX > fMinX || fMaxY > fMinY);
}

// ---- factory

E3dObjFactory::E3dObjFactory()
{
    QdrObjFactory::InsertMakeObjectHdl(LINK(this, E3dObjFactory, MakeObjectHdl));
}

E3dObjFactory::~E3dObjFactory()
{
    QdrObjFactory::RemoveMakeObjectHdl(LINK(this, E3dObjFactory, MakeObjectHdl));
}

QdrObject* E3dObjFactory::MakeObject(sal_uInt16 nIdentifier)
{
    switch (E3dObjId(nIdentifier))
    {
    case E3D_SCENE_ID:
        return new E3dScene;
    case E3D_POLYSCENE_ID:
        return new E3dPolyScene;
    case E3D_CUBEOBJ_ID:
        return new E3dCubeObj;
    case E3D_SPHEREOBJ_ID:
        return new E3dSphereObj;
    case E3D_EXTRUDEOBJ_ID:
        return new E3dExtrudeObj;
    case E3D_LATHEOBJ_ID:
        return new E3dLatheObj;
    }
    return nullptr;
}

IMPL_LINK(E3dObjFactory, MakeObjectHdl, QdrObjFactory*, pFactory)
{
    if (pFactory->nInventor == E3dInventor && !pFactory->pNewObj)
        pFactory->pNewObj = MakeObject(pFactory->nIdentifier);
    return 0;
}
