// 3D objects: the bodies' geometry and the factory of the 3D inventor.

#include <shapekit/obj3d.hxx>

#include <shapekit/itemids.hxx>
#include <shapekit/scene3d.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <guikit/bmpacc.hxx>
#include <itemstore/items.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

// Bodies produce their faces in their own coordinates from a few dimensions and the merged
// attributes. Collecting the faces then transforms them, adds colours, line and fill flags and a
// shared texture, and finally computes smooth corner normals for that one body. Loop direction
// carries meaning throughout: a loop seen counter-clockwise faces the viewer, so the geometry code
// and the mirroring step both take care to preserve it. Each object holds its own transformation,
// which undo data saves along with the 2D geometry. A factory hooked into the drawing layer
// creates the objects by identifier.
TYPEINIT1(E3dObject, QdrObject);
TYPEINIT1(E3dCompoundObject, E3dObject);
TYPEINIT1(E3dCubeObj, E3dCompoundObject);
TYPEINIT1(E3dSphereObj, E3dCompoundObject);
TYPEINIT1(E3dExtrudeObj, E3dCompoundObject);
TYPEINIT1(E3dLatheObj, E3dCompoundObject);

using basegfx::B3DPoint;

namespace
{
// Adds the transformation to the base class's saved geometry, so that restoring an object brings
// back its place in space as well.
struct E3dObjGeoData : QdrObjGeoData
{
    basegfx::B3DHomMatrix aTransformation;
};

sal_uInt32 uint32Attr(const QdrObject& rObj, sal_uInt16 nWhich)
{
    // The cast is unchecked: the id must belong to an attribute stored as a 32-bit item.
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

double determinant3(const basegfx::B3DHomMatrix& m)
{
    // Covers the upper left 3 × 3 part, leaving translation out. A negative result means the
    // matrix mirrors, which is what CollectFaces asks for.
    return m.get(0, 0) * (m.get(1, 1) * m.get(2, 2) - m.get(1, 2) * m.get(2, 1)) -
           m.get(0, 1) * (m.get(1, 0) * m.get(2, 2) - m.get(1, 2) * m.get(2, 0)) +
           m.get(0, 2) * (m.get(1, 0) * m.get(2, 1) - m.get(1, 1) * m.get(2, 0));
}

sal_uInt16 uint16Attr(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    return static_cast<const QfxUInt16Item&>(rSet.Get(nWhich)).GetValue();
}

template <typename Enum> Enum enumAttr(const QfxItemSet& rSet, sal_uInt16 nWhich, Enum eLast)
{
    const sal_uInt16 n = uint16Attr(rSet, nWhich);
    // A stored number above the last enumerator falls back to enumerator 0, so later code meets no
    // value outside the enum. This relies on the enumerators running from 0 to eLast without gaps.
    return n <= sal_uInt16(eLast) ? Enum(n) : Enum(0);
}

// The texture of a body filled with a bitmap; null for other fills or an empty bitmap.
std::shared_ptr<const E3dTexture> makeTexture(const QdrObject& rObj,
                                              const basegfx::B3DHomMatrix& rToOuter,
                                              const std::vector<E3dFace>& rGeometry)
{
    const QfxItemSet& rSet = rObj.GetMergedItemSet();
    if (static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue() != XFILL_BITMAP)
        return nullptr;
    const Bitmap& rBitmap =
        static_cast<const XFillBitmapItem&>(rSet.Get(XATTR_FILLBITMAP)).GetBitmapValue();
    if (rBitmap.GetSizePixel().Width() <= 0 || rBitmap.GetSizePixel().Height() <= 0)
        return nullptr;
    auto pTexture = std::make_shared<E3dTexture>();
    pTexture->aBitmap = rBitmap;
    pTexture->eProjectionX = enumAttr(rSet, QDRATTR_3DOBJ_TEXTURE_PROJ_X, E3D_TEXPROJ_SPHERE);
    pTexture->eProjectionY = enumAttr(rSet, QDRATTR_3DOBJ_TEXTURE_PROJ_Y, E3D_TEXPROJ_SPHERE);
    pTexture->eKind = enumAttr(rSet, QDRATTR_3DOBJ_TEXTURE_KIND, E3D_TEXKIND_COLOR);
    pTexture->eMode = enumAttr(rSet, QDRATTR_3DOBJ_TEXTURE_MODE, E3D_TEXMODE_BLEND);
    pTexture->bFilter =
        static_cast<const QfxBoolItem&>(rSet.Get(QDRATTR_3DOBJ_TEXTURE_FILTER)).GetValue();
    // The inverse leads from outer coordinates back to the body, where the texture is laid out. A
    // matrix that flattens the body has no inverse, and then the body gets no texture.
    pTexture->aToBody = rToOuter;
    if (!pTexture->aToBody.invert())
        return nullptr;
    // The volume is taken from the untransformed faces, so rGeometry must be passed in before its
    // points are moved.
    for (const E3dFace& rFace : rGeometry)
        for (const auto& rLoop : rFace.aLoops)
            for (const B3DPoint& rPt : rLoop)
                pTexture->aVolume.expand(rPt);
    return pTexture;
}

// The corner normals of the faces from nFirst on (one body's): corners meet where their
// points agree to a thousandth of a unit.
void smoothNormals(std::vector<E3dFace>& rFaces, std::size_t nFirst)
{
    using Key = std::tuple<long long, long long, long long>;
    auto key = [](const B3DPoint& r)
    {
        return Key(std::llround(r.getX() * 1000), std::llround(r.getY() * 1000),
                   std::llround(r.getZ() * 1000));
    };
    std::vector<B3DPoint> aFaceNormals;
    std::map<Key, std::vector<std::size_t>> aAt; // corner: the faces meeting there
    for (std::size_t i = nFirst; i < rFaces.size(); ++i)
    {
        // A face is represented by its first loop, for its normal and its corners alike. A face
        // without loops still adds an entry, so that the normals stay aligned with the faces.
        const auto& rLoops = rFaces[i].aLoops;
        aFaceNormals.push_back(rLoops.empty() ? B3DPoint() : E3dLoopNormal(rLoops.front()));
        if (!rLoops.empty())
            for (const B3DPoint& rPt : rLoops.front())
                aAt[key(rPt)].push_back(i - nFirst);
    }
    for (std::size_t i = nFirst; i < rFaces.size(); ++i)
    {
        E3dFace& rFace = rFaces[i];
        if (rFace.aLoops.empty())
            continue;
        const B3DPoint& rOwn = aFaceNormals[i - nFirst];
        for (const B3DPoint& rPt : rFace.aLoops.front())
        {
            B3DPoint aSum;
            // With unit normals 0.5 is the cosine of 60°. Faces meeting at a smaller angle are
            // averaged and sharper edges stay sharp: a cube's faces have a product of 0 and keep
            // flat shading, while neighbours 30° apart give 0.87 and blend.
            for (std::size_t n : aAt[key(rPt)])
                if (aFaceNormals[n].scalar(rOwn) > 0.5)
                    aSum = aSum + aFaceNormals[n];
            // If nothing could be summed, the face's own normal is used, so the first loop has
            // exactly one normal per corner.
            rFace.aNormals.push_back(aSum.getLength() > 0.0 ? aSum.normalized() : rOwn);
        }
    }
}

// Twice the signed area of a polygon, positive when it turns counter-clockwise with y up.
double signedArea(const std::vector<basegfx::B2DPoint>& rPts, double fYSign)
{
    double f = 0;
    for (std::size_t i = 0; i < rPts.size(); ++i)
    {
        const basegfx::B2DPoint& a = rPts[i];
        const basegfx::B2DPoint& b = rPts[(i + 1) % rPts.size()];
        // With fYSign 1 the unit square (0,0), (1,0), (1,1), (0,1) gives 2. Outlines whose y grows
        // downward pass -1, which turns the same points into -2.
        f += a.fX * b.fY * fYSign - b.fX * a.fY * fYSign;
    }
    return f;
}

bool inside(const basegfx::B2DPoint& rPt, const std::vector<basegfx::B2DPoint>& rPoly)
{
    // Counts the edges crossed by a ray toward larger x; an odd count means inside. The first test
    // lets through only edges whose ends lie on different sides of the ray, so the division never
    // meets equal y values, and horizontal edges are skipped.
    bool bIn = false;
    for (std::size_t i = 0, j = rPoly.size() - 1; i < rPoly.size(); j = i++)
        if ((rPoly[i].fY > rPt.fY) != (rPoly[j].fY > rPt.fY) &&
            rPt.fX <
                (rPoly[j].fX - rPoly[i].fX) * (rPt.fY - rPoly[i].fY) / (rPoly[j].fY - rPoly[i].fY) +
                    rPoly[i].fX)
            bIn = !bIn;
    return bIn;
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
        // A polygon left with few or no points is still added, because callers use the same index
        // for this list and the source polygons.
        aAll.push_back(std::move(aPts));
    }
    return aAll;
}
} // namespace

// ---- E3dObject

void E3dObject::NbcSetTransform(const basegfx::B3DHomMatrix& rMatrix)
{
    // Sets the matrix alone, with no change flag, repaint or notification; SetTransform adds
    // those.
    maTransformation = rMatrix;
}

void E3dObject::SetTransform(const basegfx::B3DHomMatrix& rMatrix)
{
    if (rMatrix == maTransformation)
        return;
    // The old bounds must be read before the matrix changes, as the user call reports the area the
    // object used to cover.
    const Rectangle aOld(GetCurrentBoundRect());
    NbcSetTransform(rMatrix);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(QDRUSERCALL_RESIZE, aOld);
}

basegfx::B3DRange E3dObject::GetTransformedBoundVolume() const
{
    // The box is transformed, not the body's points, so a rotated body may get a larger box than
    // it strictly fills.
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
    // Starts with the object itself if it is a scene and climbs through the parents, so with
    // nested scenes the outermost is returned. An object outside a scene gives null.
    E3dScene* pScene = dynamic_cast<E3dScene*>(const_cast<E3dObject*>(this));
    for (E3dScene* pUp = GetParentObj(); pUp; pUp = pUp->GetParentObj())
        pScene = pUp;
    return pScene;
}

QdrObjGeoData* E3dObject::GetGeoData() const
{
    auto* pGeo = new E3dObjGeoData;
    // The base class returns its data on the heap. Its contents are copied into the base part of
    // the new object and the temporary is freed by the unique_ptr; the result belongs to the
    // caller.
    static_cast<QdrObjGeoData&>(*pGeo) = *std::unique_ptr<QdrObjGeoData>(QdrObject::GetGeoData());
    pGeo->aTransformation = maTransformation;
    return pGeo;
}

void E3dObject::SetGeoData(const QdrObjGeoData& rGeo)
{
    QdrObject::SetGeoData(rGeo);
    // Geometry data saved without a transformation restores the base part and leaves the current
    // matrix alone.
    if (const auto* p3D = dynamic_cast<const E3dObjGeoData*>(&rGeo))
        maTransformation = p3D->aTransformation;
}

// ---- E3dCompoundObject

const Rectangle& E3dCompoundObject::GetLogicRect() const
{
    const E3dScene* pScene = GetScene();
    // A body has no flat rectangle of its own and reports its scene's. The member exists because a
    // reference is returned; each call refreshes it, so a reference kept from earlier sees the new
    // value.
    maSceneRect = pScene ? pScene->GetLogicRect() : Rectangle();
    return maSceneRect;
}

basegfx::B3DRange E3dCompoundObject::GetBoundVolume() const
{
    // The geometry is generated anew on each call, so attribute changes such as segment counts or
    // depth show at once. The result is in body coordinates, and a body without faces gives an
    // empty range.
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

bool E3dCompoundObject::GetShadow3D() const
{
    return static_cast<const QfxBoolItem&>(GetMergedItem(QDRATTR_3DOBJ_SHADOW_3D)).GetValue();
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
    const Color aShadow =
        static_cast<const XColorItem&>(rSet.Get(QDRATTR_SHADOWCOLOR)).GetColorValue();
    // Kept unchanged in body coordinates for the texture's volume; the loop below works on copies.
    const std::vector<E3dFace> aGeometry = CreateGeometry();
    const std::shared_ptr<const E3dTexture> pTexture = makeTexture(*this, aAll, aGeometry);
    // a mirroring transformation turns the loops the other way round
    const bool bMirrored = determinant3(aAll) < 0.0;
    const bool bDoubleSided = GetDoubleSided(), bShadow = GetShadow3D();
    // The caller's vector may already hold other bodies' faces. Remembering where this one begins
    // keeps smoothing from blending corners of touching bodies.
    const std::size_t nFirst = rFaces.size();
    for (E3dFace rFace : aGeometry)
    {
        for (auto& rLoop : rFace.aLoops)
        {
            for (B3DPoint& rPt : rLoop)
                rPt = aAll * rPt;
            // Without this a mirrored body would show its inside, as its normals would point
            // inward.
            if (bMirrored)
                std::reverse(rLoop.begin(), rLoop.end());
        }
        rFace.aFillColor = aFill;
        rFace.bFilled = rFillStyle.GetValue() != XFILL_NONE;
        rFace.bLined = rLineStyle.GetValue() != XLINE_NONE;
        rFace.aLineColor = aLine;
        rFace.bDoubleSided = bDoubleSided;
        rFace.bShadow = bShadow;
        rFace.aShadowColor = aShadow;
        rFace.pTexture = pTexture;
        rFaces.push_back(std::move(rFace));
    }
    // Runs after the points are in outer coordinates, so the normals come out in those coordinates
    // too.
    smoothNormals(rFaces, nFirst);
}

// ---- E3dTexture

namespace
{
double repeated(double f)
{
    // Keeps the fraction, so the bitmap tiles in both directions: 1.25 becomes 0.25 and -0.25
    // becomes 0.75. NaN and infinity become 0, since converting them to a pixel index would be
    // undefined.
    return std::isfinite(f) ? f - std::floor(f) : 0.0;
}

double across(double f, double fMin, double fExtent)
{
    // A body flat in this direction has nothing to spread the bitmap over; the middle is used and
    // the division by zero avoided.
    return fExtent > 0.0 ? (f - fMin) / fExtent : 0.5;
}
} // namespace

basegfx::B2DPoint E3dTexture::GetCoordinates(const B3DPoint& rPt) const
{
    // The point must already be in body coordinates, like the volume; aToBody is not applied here.
    // The two axes choose their projection independently.
    const B3DPoint aMin = aVolume.getMinimum(), aMax = aVolume.getMaximum();
    const B3DPoint aCentre = (aMin + aMax) * 0.5;
    const B3DPoint d = rPt - aCentre;
    basegfx::B2DPoint aOut;
    // the body's own mapping is the parallel one: its bodies have none of their own
    if (eProjectionX == E3D_TEXPROJ_SPHERE)
        aOut.fX = 0.5 + std::atan2(d.getX(), d.getZ()) / (2.0 * M_PI);
    else
        aOut.fX = across(rPt.getX(), aMin.getX(), aVolume.getWidth());
    if (eProjectionY == E3D_TEXPROJ_SPHERE)
    {
        const double fLen = d.getLength();
        // Runs from 0 at the top pole to 1 at the bottom. The clamp keeps a rounding error just
        // above 1 from making acos return NaN; the exact centre, which has no direction, gets 0.5.
        aOut.fY = fLen > 0.0 ? std::acos(std::clamp(d.getY() / fLen, -1.0, 1.0)) / M_PI : 0.5;
    }
    else
        aOut.fY = across(aMax.getY() - rPt.getY(), 0.0, aVolume.getHeight());
    // In the parallel case y was measured down from the top of the volume, so that the bitmap's
    // first row lands on the body's upper edge.
    return aOut;
}

Color E3dTexture::Sample(const basegfx::B2DPoint& rAt) const
{
    const Size aSize = aBitmap.GetSizePixel();
    if (aSize.Width() <= 0 || aSize.Height() <= 0)
        return Color(COL_WHITE);
    Bitmap::ScopedReadAccess pAcc(const_cast<Bitmap&>(aBitmap));
    if (!pAcc)
        return Color(COL_WHITE);
    const long nW = aSize.Width(), nH = aSize.Height();
    // For a tiny negative input the fraction can round up to exactly 1, giving an index equal to
    // the width or height. The unfiltered lookup below caps it at the last pixel for that reason.
    const double fX = repeated(rAt.fX) * nW, fY = repeated(rAt.fY) * nH;
    double fR = 0, fG = 0, fB = 0;
    auto add = [&](long nX, long nY, double fWeight)
    {
        // The double modulo also wraps negative indices: column -1 of a bitmap 4 wide becomes (-1
        // + 4) % 4 = 3. The row comes first in GetColor.
        const BitmapColor c = pAcc->GetColor((nY % nH + nH) % nH, (nX % nW + nW) % nW);
        fR += c.GetRed() * fWeight;
        fG += c.GetGreen() * fWeight;
        fB += c.GetBlue() * fWeight;
    };
    if (bFilter)
    {
        // between the centres of the four texels around, wrapping at the edges
        const double fLX = fX - 0.5, fLY = fY - 0.5;
        // Texel centres lie at half positions. At fX = 0 the shifted value is -0.5, so nX is -1
        // and fAX 0.5: the last and first columns mix equally, which hides the seam between tiles.
        // The four weights add up to 1.
        const long nX = long(std::floor(fLX)), nY = long(std::floor(fLY));
        const double fAX = fLX - nX, fAY = fLY - nY;
        add(nX, nY, (1 - fAX) * (1 - fAY));
        add(nX + 1, nY, fAX * (1 - fAY));
        add(nX, nY + 1, (1 - fAX) * fAY);
        add(nX + 1, nY + 1, fAX * fAY);
    }
    else
        add(std::min(long(fX), nW - 1), std::min(long(fY), nH - 1), 1.0);
    auto channel = [](double f) { return sal_uInt8(std::lround(std::clamp(f, 0.0, 255.0))); };
    if (eKind == E3D_TEXKIND_COLOR)
        return Color(channel(fR), channel(fG), channel(fB));
    // Kinds other than colour reduce the sample to its brightness. The weights total 1000, so
    // white stays 255, while pure green gives 149.685, rounded to 150.
    const sal_uInt8 nGrey = channel((fR * 299 + fG * 587 + fB * 114) / 1000);
    return Color(nGrey, nGrey, nGrey);
}

// ---- bodies

E3dCubeObj::E3dCubeObj(const B3DPoint& rPos, const basegfx::B3DVector& rSize)
    : maPos(rPos), maSize(rSize)
{
}

std::vector<E3dFace> E3dCubeObj::CreateGeometry() const
{
    // The position is the corner with the smallest coordinates, given a positive size. Corner
    // order in the quads makes each face point outward; swapping two corners would turn or twist
    // that face.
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
    // Fewer than three steps around the axis would enclose no volume, whatever the attribute's
    // lower limit allows.
    const sal_uInt32 nHorz = std::max<sal_uInt32>(3, GetHorizontalSegments());
    const sal_uInt32 nVert = GetVerticalSegments();
    auto at = [&](sal_uInt32 h, sal_uInt32 v)
    {
        const double fTheta = 2.0 * M_PI * h / nHorz; // around the y axis
        const double fPhi = M_PI * v / nVert;         // from the top pole
        // The size is a full extent per axis, so half of it is the radius; unequal extents give an
        // ellipsoid.
        return B3DPoint(maCenter.getX() + maSize.getX() / 2 * std::sin(fPhi) * std::sin(fTheta),
                        maCenter.getY() + maSize.getY() / 2 * std::cos(fPhi),
                        maCenter.getZ() + maSize.getZ() / 2 * std::sin(fPhi) * std::cos(fTheta));
    };
    std::vector<E3dFace> aFaces;
    for (sal_uInt32 v = 0; v < nVert; ++v)
        for (sal_uInt32 h = 0; h < nHorz; ++h)
        {
            E3dFace aFace;
            // At h + 1 == nHorz the angle is 2π, whose sine is not exactly 0 in floating point.
            // The seam still closes for shading, because smoothNormals compares corners rounded to
            // thousandths.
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
    auto aOutlinePoints = pointsOf(maOutline);
    // Outlines turn counter-clockwise (seen from the front, y up) and holes, inside an odd
    // number of others, clockwise: then every side faces out.
    for (std::size_t i = 0; i < aOutlinePoints.size(); ++i)
    {
        std::vector<basegfx::B2DPoint>& aPts = aOutlinePoints[i];
        if (!maOutline.getB2DPolygon(i).isClosed() || aPts.size() < 3)
            continue;
        bool bHole = false;
        // Each other closed outline that contains the first point flips the answer, so a ring's
        // inner outline is a hole and an island inside that hole is solid again. Reversing an
        // outline does not disturb these tests, since containment ignores direction.
        for (std::size_t j = 0; j < aOutlinePoints.size(); ++j)
            if (j != i && maOutline.getB2DPolygon(j).isClosed() && aOutlinePoints[j].size() >= 3 &&
                inside(aPts.front(), aOutlinePoints[j]))
                bHole = !bHole;
        // The outline's y grows downward, hence the -1. A solid outline is reversed if it turns
        // clockwise, a hole if it turns counter-clockwise.
        if ((signedArea(aPts, -1.0) > 0.0) == bHole)
            std::reverse(aPts.begin(), aPts.end());
    }
    for (std::size_t i = 0; i < maOutline.count(); ++i)
    {
        const std::vector<basegfx::B2DPoint>& aPts = aOutlinePoints.at(i);
        const bool bClosed = maOutline.getB2DPolygon(i).isClosed();
        if (aPts.size() < 2)
            continue;
        // A closed outline has one more edge, from the last point back to the first. An open one
        // yields a wall without front or back.
        const std::size_t nEdges = bClosed ? aPts.size() : aPts.size() - 1;
        for (std::size_t n = 0; n < nEdges; ++n)
        {
            const basegfx::B2DPoint& a = aPts[n];
            const basegfx::B2DPoint& b = aPts[(n + 1) % aPts.size()];
            // The sides run from z = 0 to the depth, and y is negated because it points up in
            // space.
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
        // the back looks the other way
        std::reverse(aBackLoop.begin(), aBackLoop.end());
        // The loops of all closed outlines go into one front and one back face, so that a hole is
        // a further loop of the same face and not a face of its own.
        aFront.aLoops.push_back(std::move(aFrontLoop));
        aBack.aLoops.push_back(std::move(aBackLoop));
    }
    // Front and back loops are added in pairs, so testing one list covers both.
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
    // The angle is in tenths of a degree and is held between 0.1° and a full turn.
    return std::clamp<sal_uInt32>(uint32Attr(*this, QDRATTR_3DOBJ_END_ANGLE), 1, 3600);
}

std::vector<E3dFace> E3dLatheObj::CreateGeometry() const
{
    const sal_uInt32 nSegs = GetHorizontalSegments();
    // Tenths of a degree to radians: 1800 gives π and 3600 gives 2π.
    const double fEnd = GetEndAngle() * M_PI / 1800.0;
    auto turned = [&](const basegfx::B2DPoint& r, sal_uInt32 nStep)
    {
        // The profile's x is the distance from the y axis. Step 0 puts the profile in the plane x
        // = 0, facing +z, and the last step reaches the end angle exactly.
        const double f = fEnd * nStep / nSegs;
        return B3DPoint(r.fX * std::sin(f), -r.fY, r.fX * std::cos(f));
    };
    std::vector<E3dFace> aFaces;
    auto aAll = pointsOf(maProfile);
    for (std::size_t i = 0; i < aAll.size(); ++i)
    {
        std::vector<basegfx::B2DPoint>& aPts = aAll[i];
        if (aPts.size() < 2)
            continue;
        const bool bClosed = maProfile.getB2DPolygon(i).isClosed();
        // A closed profile turning clockwise (y up) goes down the side away from the axis:
        // then the faces look out.
        if (bClosed && aPts.size() >= 3 && signedArea(aPts, -1.0) > 0.0)
            std::reverse(aPts.begin(), aPts.end());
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
                // An edge lying on the axis has lost both copies and sweeps no area, so it adds no
                // face.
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

B3DPoint E3dLoopNormal(const std::vector<B3DPoint>& rLoop)
{
    // Newell's method: right for any plane polygon, whatever its corners
    double fX = 0, fY = 0, fZ = 0;
    for (std::size_t i = 0; i < rLoop.size(); ++i)
    {
        const B3DPoint& a = rLoop[i];
        const B3DPoint& b = rLoop[(i + 1) % rLoop.size()];
        // Each component is twice the area of the loop's shadow on one coordinate plane. A unit
        // square counter-clockwise in the x-y plane sums to (0, 0, 2) and normalises to (0, 0, 1),
        // toward the viewer.
        fX += (a.getY() - b.getY()) * (a.getZ() + b.getZ());
        fY += (a.getZ() - b.getZ()) * (a.getX() + b.getX());
        fZ += (a.getX() - b.getX()) * (a.getY() + b.getY());
    }
    return B3DPoint(fX, fY, fZ).normalized();
}

bool E3dIsUsableOutline(const basegfx::B2DPolyPolygon& rOutline)
{
    double fMinX = 0, fMaxX = 0, fMinY = 0, fMaxY = 0;
    bool bAny = false, bEdge = false;
    for (const auto& aPts : pointsOf(rOutline))
    {
        // One polygon with two differing neighbouring points is enough; single points elsewhere do
        // no harm.
        bEdge = bEdge || aPts.size() >= 2;
        for (const basegfx::B2DPoint& r : aPts)
        {
            // One infinite or NaN coordinate rejects the whole outline, as it would spoil the
            // extents and the geometry built from them.
            if (!std::isfinite(r.fX) || !std::isfinite(r.fY))
                return false;
            // The first point sets the limits. Starting from the zeros instead would wrongly draw
            // the origin into the extent.
            fMinX = bAny ? std::min(fMinX, r.fX) : r.fX;
            fMaxX = bAny ? std::max(fMaxX, r.fX) : r.fX;
            fMinY = bAny ? std::min(fMinY, r.fY) : r.fY;
            fMaxY = bAny ? std::max(fMaxY, r.fY) : r.fY;
            bAny = true;
        }
    }
    // Extent in one direction is enough, so a straight horizontal or vertical line passes.
    return bEdge && (fMaxX > fMinX || fMaxY > fMinY);
}

// ---- factory

E3dObjFactory::E3dObjFactory()
{
    // Registers this object's address with the shared factory, so it has to outlive its
    // registration; the destructor removes the same link.
    QdrObjFactory::InsertMakeObjectHdl(LINK(this, E3dObjFactory, MakeObjectHdl));
}

E3dObjFactory::~E3dObjFactory()
{
    QdrObjFactory::RemoveMakeObjectHdl(LINK(this, E3dObjFactory, MakeObjectHdl));
}

QdrObject* E3dObjFactory::MakeObject(sal_uInt16 nIdentifier)
{
    // An unknown identifier falls through to null. The new object belongs to the caller.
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
    // Handlers share one request, so this answers only for its own inventor and leaves an object
    // made by an earlier handler in place; overwriting the pointer would leak it.
    if (pFactory->nInventor == E3dInventor && !pFactory->pNewObj)
        pFactory->pNewObj = MakeObject(pFactory->nIdentifier);
    return 0;
}
