// 3D scenes: the camera's projection, the scene's members, and painting them as flat-shaded
// faces lit by the scene's lights in depth order (the farthest first, so nearer faces cover
// them), after the shadows the bodies cast; textured faces are coloured pixel by pixel.

#include <shapekit/scene3d.hxx>

#include <shapekit/itemids.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/textitems.hxx>

#include <guikit/bmpacc.hxx>
#include <guikit/outdev.hxx>
#include <guikit/region.hxx>
#include <itemstore/items.hxx>

#include <algorithm>
#include <cmath>

TYPEINIT1(E3dScene, E3dObject);
TYPEINIT1(E3dPolyScene, E3dScene);

using basegfx::B3DPoint;

namespace
{
// The scene's part of the undo geometry. GetGeoData fills it and SetGeoData recognises it by its
// type.
struct E3dSceneGeoData : QdrObjGeoData
{
    basegfx::B3DHomMatrix aTransformation;
    Camera3D aCamera;
};

// How strongly a face is lit, per channel (1 keeps its colour).
struct Lit
{
    // The sums may pass 1 when several lights meet; channel cuts the colour off at 255 later.
    double fRed, fGreen, fBlue;
};

// Adds each light in proportion to the cosine of its angle to the normal, so both vectors must
// have length 1. Ambient 51 gives 0.2; a white light at 60 degrees adds 0.5, together 0.7.
Lit lightingOf(const B3DPoint& rNormal, const Color& rAmbient,
               const std::vector<E3dScene::Light>& rLights)
{
    Lit a{rAmbient.GetRed() / 255.0, rAmbient.GetGreen() / 255.0, rAmbient.GetBlue() / 255.0};
    for (const E3dScene::Light& r : rLights)
    {
        const double f = rNormal.scalar(r.aDirection);
        // A light from behind the face adds nothing; without this test it would take away from the
        // ambient light.
        if (f <= 0.0)
            continue;
        a.fRed += f * r.aColor.GetRed() / 255.0;
        a.fGreen += f * r.aColor.GetGreen() / 255.0;
        a.fBlue += f * r.aColor.GetBlue() / 255.0;
    }
    return a;
}

// Clamps before rounding, so the cast to a byte cannot wrap: 300 becomes 255 and -5 becomes 0.
sal_uInt8 channel(double f)
{
    return sal_uInt8(std::lround(std::clamp(f, 0.0, 255.0)));
}

Color shaded(const Color& rColor, const Lit& rLit)
{
    return Color(channel(rColor.GetRed() * rLit.fRed), channel(rColor.GetGreen() * rLit.fGreen),
                 channel(rColor.GetBlue() * rLit.fBlue));
}

// A texel met with the face's colour as the texture's mode says.
Color textured(const E3dTexture& rTexture, const Color& rTexel, const Color& rFill, const Lit& rLit)
{
    switch (rTexture.eMode)
    {
    case E3D_TEXMODE_REPLACE:
        return rTexel;
    case E3D_TEXMODE_MODULATE:
        return shaded(rTexel, rLit);
    case E3D_TEXMODE_BLEND:
    {
        // The texel lifts the lit colour towards white: lit 100 with texel 128 gives 100 + 155 *
        // 128 / 255, rounded to 178. A black texel leaves the lit colour, a white one gives 255.
        const Color aLit = shaded(rFill, rLit);
        auto mix = [](sal_uInt8 nLit, sal_uInt8 nTex)
        { return channel(nLit + (255.0 - nLit) * nTex / 255.0); };
        return Color(mix(aLit.GetRed(), rTexel.GetRed()), mix(aLit.GetGreen(), rTexel.GetGreen()),
                     mix(aLit.GetBlue(), rTexel.GetBlue()));
    }
    }
    return rTexel;
}

// The camera's axes, made once for all the points a paint projects.
struct EyeBasis
{
    explicit EyeBasis(const Camera3D& rCamera)
        : maPosition(rCamera.GetPosition()), mfFocalLength(rCamera.GetFocalLength()),
          mbPerspective(rCamera.IsPerspective())
    {
        maAhead = (rCamera.GetLookAt() - maPosition).normalized();
        // A camera placed on the point it looks at has no direction, so it looks along negative z.
        if (maAhead.getLength() == 0.0)
            maAhead = B3DPoint(0, 0, -1);
        // The right axis comes from the sight and the y axis. Looking straight up or down makes
        // that product zero, and the x axis is taken instead.
        maRight = maAhead.cross(B3DPoint(0, 1, 0)).normalized();
        if (maRight.getLength() == 0.0)
            maRight = B3DPoint(1, 0, 0);
        maUp = maRight.cross(maAhead);
        if (const double fBank = rCamera.GetBankAngle(); fBank != 0.0)
        {
            const double fS = std::sin(fBank), fC = std::cos(fBank);
            // The new right axis waits in a local, because the line for the up axis still needs
            // the old one. At a quarter turn right becomes up, and up becomes the old left.
            const B3DPoint aR = maRight * fC + maUp * fS;
            maUp = maUp * fC - maRight * fS;
            maRight = aR;
        }
    }

    // Gives the distances to the right, upwards and ahead of the camera; the third is the depth
    // the faces are sorted by.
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
        // At twice the focal length things appear at half size. The depth is passed on unscaled,
        // so sorting still sees true distances. The limit above keeps the scale at 100 or less.
        const double fScale = mfFocalLength / fDist;
        return B3DPoint(rEye.getX() * fScale, rEye.getY() * fScale, rEye.getZ());
    }

    // Undoes toEye. This works by plain sums because the three axes are perpendicular and of
    // length 1.
    B3DPoint fromEye(const B3DPoint& rEye) const
    {
        return maPosition + maRight * rEye.getX() + maUp * rEye.getY() + maAhead * rEye.getZ();
    }

    B3DPoint maPosition, maAhead, maRight, maUp;
    double mfFocalLength;
    bool mbPerspective;
};

// From the camera's coordinates onto the scene's rectangle and back along the line of sight.
struct ScreenMap
{
    // The scales read maWin, so maWin must stay declared before them: members are initialised in
    // the order of their declaration. The window's sides must not be 0, which
    // Camera3D::SetViewWindow ensures for the windows it sets.
    ScreenMap(const Camera3D& rCamera, const Rectangle& rRect)
        : maBasis(rCamera), maRect(rRect), maWin(rCamera.GetViewWindow()),
          mfSX(rRect.GetWidth() / maWin.fWidth), mfSY(rRect.GetHeight() / maWin.fHeight)
    {
    }

    // The view window's y axis points up and the page's down, so y is measured from the window's
    // top. With a window from 0 to 100 on a rectangle 200 high, y 100 lands on its top edge and y
    // 0 lands 200 below it.
    Point toScreen(const B3DPoint& rWorld, double& rDepth) const
    {
        const B3DPoint aP = maBasis.projectEye(maBasis.toEye(rWorld));
        rDepth = aP.getZ();
        return Point(maRect.Left() + std::lround((aP.getX() - maWin.fX) * mfSX),
                     maRect.Top() + std::lround((maWin.fY + maWin.fHeight - aP.getY()) * mfSY));
    }

    Polygon toScreen(const std::vector<B3DPoint>& rLoop, double& rDepthSum) const
    {
        Polygon aPoly(sal_uInt16(rLoop.size()));
        for (std::size_t n = 0; n < rLoop.size(); ++n)
        {
            double fDepth = 0;
            aPoly.SetPoint(toScreen(rLoop[n], fDepth), sal_uInt16(n));
            // Adds to the caller's sum without clearing it, so that a face's loops can be totalled
            // over several calls.
            rDepthSum += fDepth;
        }
        return aPoly;
    }

    // Where the line of sight through the point of the rectangle meets the plane (a point and
    // its normal, both as the faces have them); false when it runs along the plane.
    bool onPlane(double fX, double fY, const B3DPoint& rPlanePoint, const B3DPoint& rNormal,
                 B3DPoint& rWorld) const
    {
        // Reverses toScreen without its rounding, giving the point in the view window.
        const double fWX = maWin.fX + (fX - maRect.Left()) / mfSX;
        const double fWY = maWin.fY + maWin.fHeight - (fY - maRect.Top()) / mfSY;
        // The normal is expressed along the camera's axes, since the line of sight is set up
        // there.
        const B3DPoint aNormal(rNormal.scalar(maBasis.maRight), rNormal.scalar(maBasis.maUp),
                               rNormal.scalar(maBasis.maAhead));
        // In a parallel view the lines of sight all run straight ahead, each starting at its own
        // point of the view window.
        B3DPoint aFrom(fWX, fWY, 0), aAlong(0, 0, 1);
        if (maBasis.mbPerspective)
        {
            aFrom = B3DPoint(0, 0, 0);
            // In perspective they all start at the camera. Dividing by the focal length undoes the
            // scale of projectEye, so at depth z the line is at fWX * z / focal length.
            aAlong = B3DPoint(fWX / maBasis.mfFocalLength, fWY / maBasis.mfFocalLength, 1);
        }
        const double fAlong = aAlong.scalar(aNormal);
        if (std::fabs(fAlong) < 1e-12)
            return false;
        // The line's depth grows by 1 with each step of t and starts at 0, so t is the depth of
        // the point met.
        const double t = (maBasis.toEye(rPlanePoint) - aFrom).scalar(aNormal) / fAlong;
        rWorld = maBasis.fromEye(aFrom + aAlong * t);
        return true;
    }

    // Whether the viewer sees the side of a face its normal points to.
    bool facesViewer(const std::vector<B3DPoint>& rLoop, const B3DPoint& rNormal) const
    {
        // A parallel view has one direction of sight for the whole scene. In perspective it
        // differs from face to face, and the line to the average of the corners stands for the
        // face; the loop must not be empty.
        B3DPoint aSight = maBasis.maAhead;
        if (maBasis.mbPerspective)
        {
            B3DPoint aCentre;
            for (const B3DPoint& r : rLoop)
                aCentre = aCentre + r;
            aSight = (aCentre * (1.0 / double(rLoop.size())) - maBasis.maPosition).normalized();
        }
        // faces seen edge-on count as turned away
        return rNormal.scalar(aSight) < -1e-9;
    }

    EyeBasis maBasis;
    Rectangle maRect;
    E3dViewWindow maWin;
    double mfSX, mfSY;
};

// How a face is lit where it is shaded pixel by pixel: by its corners' normals (turned round
// where its inside is lit), or all alike.
struct FaceLight
{
    // The ambient colour and the lights are held by reference, so this must not outlive the locals
    // of GetPaintedFaces that it is made from.
    E3dShadeMode eMode;
    Lit aFlat;
    double fSide; // 1, or -1 for a face lit on its inside
    const Color& rAmbient;
    const std::vector<E3dScene::Light>& rLights;
};

// The weights of the outer loop's corners at a point of the face, from the triangle of the fan
// about the first corner that holds it; false outside them all.
bool cornerWeights(const std::vector<B3DPoint>& rLoop, const B3DPoint& rPt,
                   std::vector<double>& rWeights)
{
    // Clears what the last pixel left, so that corners outside the triangle found weigh nothing.
    rWeights.assign(rLoop.size(), 0.0);
    for (std::size_t k = 1; k + 1 < rLoop.size(); ++k)
    {
        // Solves for the point as a mix of the triangle's two sides, using scalar products only,
        // so it works in space on a plane of any tilt. For corners (0,0), (2,0), (0,2) and the
        // point (1, 0.5) it gives v = 0.5 and w = 0.25, leaving 0.25 for the first corner.
        const B3DPoint v0 = rLoop[k] - rLoop[0], v1 = rLoop[k + 1] - rLoop[0], v2 = rPt - rLoop[0];
        const double d00 = v0.scalar(v0), d01 = v0.scalar(v1), d11 = v1.scalar(v1);
        const double d20 = v2.scalar(v0), d21 = v2.scalar(v1);
        const double fDenom = d00 * d11 - d01 * d01;
        // A triangle whose corners lie on one line has no area to divide by; the next one of the
        // fan is tried.
        if (std::fabs(fDenom) < 1e-12)
            continue;
        const double v = (d11 * d20 - d01 * d21) / fDenom, w = (d00 * d21 - d01 * d20) / fDenom;
        // The small allowance keeps a point on the side shared by two triangles from being missed
        // by both through rounding.
        if (v < -1e-6 || w < -1e-6 || v + w > 1 + 1e-6)
            continue;
        rWeights[0] = 1 - v - w;
        rWeights[k] = v;
        rWeights[k + 1] = w;
        return true;
    }
    return false;
}

// Gives the light at one point of the face. The weights are only working space, passed in so that
// one vector serves all pixels. The smooth modes need one normal for each corner of the outer
// loop, which GetPaintedFaces checks before choosing them.
Lit lightAt(const E3dFace& rFace, const FaceLight& rLight, const std::vector<Lit>& rCornerLit,
            const B3DPoint& rPt, std::vector<double>& rWeights)
{
    if (rLight.eMode != E3D_SHADE_PHONG && rLight.eMode != E3D_SHADE_GOURAUD)
        return rLight.aFlat;
    // Points outside the outer loop, which occur as the picture covers the face's whole bounding
    // box, get the flat light.
    if (!cornerWeights(rFace.aLoops.front(), rPt, rWeights))
        return rLight.aFlat;
    if (rLight.eMode == E3D_SHADE_GOURAUD)
    {
        // the corners' colours blended
        Lit a{0, 0, 0};
        for (std::size_t i = 0; i < rWeights.size(); ++i)
        {
            a.fRed += rWeights[i] * rCornerLit[i].fRed;
            a.fGreen += rWeights[i] * rCornerLit[i].fGreen;
            a.fBlue += rWeights[i] * rCornerLit[i].fBlue;
        }
        return a;
    }
    // the corners' normals blended, then lit
    B3DPoint aNormal;
    for (std::size_t i = 0; i < rWeights.size(); ++i)
        aNormal = aNormal + rFace.aNormals[i] * rWeights[i];
    // A blend of unit normals is shorter than 1 where they differ, and lightingOf would take that
    // for a slanting light, so it is brought back to length 1 first.
    return lightingOf(aNormal.normalized() * rLight.fSide, rLight.rAmbient, rLight.rLights);
}

// The pixels of a face over its bounds, each of the point of the face seen there: its texel,
// its light shaded smoothly.
Bitmap rasterFace(const E3dFace& rFace, const B3DPoint& rNormal, const FaceLight& rLight,
                  const Rectangle& rBound, const ScreenMap& rMap)
{
    // as fine as a picture of the whole scene 400 pixels across
    auto pixels = [](long nPart, long nWhole)
    { return std::clamp<long>(long(std::ceil(400.0 * nPart / std::max(nWhole, 1L))), 1, 400); };
    // A face 500 wide in a scene 2000 wide gets 400 * 500 / 2000 = 100 pixels. A tiny face still
    // gets one, and a scene of no width does not divide by zero.
    const long nW = pixels(rBound.GetWidth(), rMap.maRect.GetWidth());
    const long nH = pixels(rBound.GetHeight(), rMap.maRect.GetHeight());
    Bitmap aBmp(Size(nW, nH), 24);
    Bitmap::ScopedWriteAccess pAcc(aBmp);
    // With no picture Paint falls back to filling the face with its flat colour.
    if (!pAcc)
        return Bitmap();
    std::vector<Lit> aCornerLit;
    // The corners' light is worked out once for the face; Gouraud shading then only blends it at
    // each pixel.
    for (const B3DPoint& r : rFace.aNormals)
        aCornerLit.push_back(lightingOf(r * rLight.fSide, rLight.rAmbient, rLight.rLights));
    std::vector<double> aWeights;
    const B3DPoint& rOnPlane = rFace.aLoops.front().front();
    for (long y = 0; y < nH; ++y)
        for (long x = 0; x < nW; ++x)
        {
            // Takes the middle of the pixel, not its corner: with 100 pixels over 500 units from
            // 1000, the first one is sampled at 1002.5.
            const double fX = rBound.Left() + (x + 0.5) * rBound.GetWidth() / nW;
            const double fY = rBound.Top() + (y + 0.5) * rBound.GetHeight() / nH;
            B3DPoint aWorld;
            // Stays the pixel's colour when its line of sight runs along the face's plane and
            // meets no point of it.
            Color aColor = shaded(rFace.aFillColor, rLight.aFlat);
            if (rMap.onPlane(fX, fY, rOnPlane, rNormal, aWorld))
            {
                const Lit aLit = lightAt(rFace, rLight, aCornerLit, aWorld, aWeights);
                const E3dTexture* pTexture = rFace.pTexture.get();
                // The point is taken from the scene's space back into the body's, where the
                // texture's coordinates are worked out, so the picture stays fixed to the body
                // when it is turned.
                aColor = pTexture ? textured(*pTexture,
                                             pTexture->Sample(pTexture->GetCoordinates(
                                                 pTexture->aToBody * aWorld)),
                                             rFace.aFillColor, aLit)
                                  : shaded(rFace.aFillColor, aLit);
            }
            pAcc->SetPixel(y, x, BitmapColor(aColor));
        }
    return aBmp;
}

// Whether the face's corners bend away from it, so that smooth shading shows.
bool isCurved(const E3dFace& rFace, const B3DPoint& rNormal)
{
    // The normals have length 1, so a scalar product below 1 means a corner's normal leans away.
    // When none does, every pixel would get the same light and a plain fill serves as well.
    return std::any_of(rFace.aNormals.begin(), rFace.aNormals.end(),
                       [&](const B3DPoint& r) { return r.scalar(rNormal) < 1.0 - 1e-9; });
}
} // namespace

// ---- Camera3D

bool Camera3D::SetFocalLength(double f)
{
    // Written as a negated comparison so that NaN is refused too. A refused value leaves the old
    // focal length in place.
    if (!(f > 0.0) || !std::isfinite(f))
        return false;
    mfFocalLength = f;
    return true;
}

bool Camera3D::SetViewWindow(double fX, double fY, double fWidth, double fHeight)
{
    // Width and height must be above 0, because ScreenMap divides by them. Nothing is stored
    // unless all four values pass.
    if (!(fWidth > 0.0) || !(fHeight > 0.0) || !std::isfinite(fX) || !std::isfinite(fY) ||
        !std::isfinite(fWidth) || !std::isfinite(fHeight))
        return false;
    maViewWindow = E3dViewWindow{fX, fY, fWidth, fHeight};
    return true;
}

// Only remembers the values; the current view does not change until Reset is called.
void Camera3D::SetDefaults(const B3DPoint& rPos, const B3DPoint& rLookAt, double fFocalLength,
                           double fBankAngle)
{
    maDefaultPosition = rPos;
    maDefaultLookAt = rLookAt;
    mfDefaultFocalLength = fFocalLength;
    mfDefaultBankAngle = fBankAngle;
}

// Restores position, target, focal length and bank angle. The view window and the kind of
// projection have no defaults here and stay as they are.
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
    // Makes the axes anew on every call. Loops over many points keep one EyeBasis instead, as
    // FitViewWindowToContent does.
    const EyeBasis aBasis(*this);
    return aBasis.projectEye(aBasis.toEye(rPoint));
}

B3DPoint Camera3D::GetUpVector() const
{
    return EyeBasis(*this).maUp;
}

bool Camera3D::SetUpVector(const B3DPoint& rUp)
{
    // The wanted direction is measured against the axes of a copy without bank, so the result is
    // the whole angle and not an addition to the present one.
    Camera3D aUnturned(*this);
    aUnturned.mfBankAngle = 0.0;
    const EyeBasis aBasis(aUnturned);
    // Only the part of the vector across the line of sight counts. One pointing to the unturned
    // right gives atan2(-1, 0), a bank of -90 degrees, and the up axis then is that right. A zero
    // vector, or one along the line of sight, is refused and the bank stays.
    const double fUp = rUp.scalar(aBasis.maUp), fRight = rUp.scalar(aBasis.maRight);
    if (std::hypot(fUp, fRight) <= 1e-9 * rUp.getLength())
        return false;
    // the basis turns up towards -right by the bank angle
    mfBankAngle = std::atan2(-fRight, fUp);
    return true;
}

// The defaults count as well, so SetCamera also takes over a camera that differs only in what
// Reset would restore.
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
    // The new list must name this scene as its owner, not the one copied from. The contained
    // objects are copied too, so the two scenes share none.
    mpSub->SetOwnerObj(this);
    mpSub->CopyObjects(*r.mpSub);
}

E3dScene::~E3dScene()
{
    // Drops the contained objects while the scene's other members still exist, since their list
    // refers to the scene as its owner.
    mpSub.reset();
}

void E3dScene::SetModel(QdrModel* pModel)
{
    E3dObject::SetModel(pModel);
    // The contained objects must follow to the same model; SetPage does likewise for the page.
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

// The object gets the scene's model before it joins the list. Nothing is marked as changed or
// broadcast here; that is left to the caller.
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
    // An object of another list, such as a nested scene's, is refused: its order number would pick
    // out a different object here.
    if (!pObj || pObj->GetObjList() != mpSub.get())
        return nullptr;
    return static_cast<E3dObject*>(mpSub->NbcRemoveObject(pObj->GetOrdNum()));
}

sal_uInt32 E3dScene::Get3DObjCount() const
{
    return mpSub->GetObjCount();
}

// Gives null for an entry that is no 3D object, so callers walking the list test each result.
E3dObject* E3dScene::Get3DObj(sal_uInt32 n) const
{
    return dynamic_cast<E3dObject*>(mpSub->GetObj(n));
}

void E3dScene::NbcSetCamera(const Camera3D& rCamera)
{
    maCamera = rCamera;
}

// The announcing form of NbcSetCamera: an equal camera changes nothing, so the document is not
// marked as modified for it.
void E3dScene::SetCamera(const Camera3D& rCamera)
{
    if (rCamera == maCamera)
        return;
    NbcSetCamera(rCamera);
    SetChanged();
    BroadcastObjectChange();
}

// Joins the volumes of the contained objects after their own transformations. The scene's own
// transformation is not applied, and an empty scene gives an empty range.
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
    // The scene's transformation is combined with that of whatever surrounds it and handed down,
    // so a nested scene's faces end up in the outermost scene's space.
    const basegfx::B3DHomMatrix aAll = GetTransform() * rToOuter;
    for (sal_uInt32 i = 0; i < Get3DObjCount(); ++i)
        if (const E3dObject* pObj = Get3DObj(i))
            pObj->CollectFaces(rFaces, aAll);
}

// Sets the view window to the bounds of all projected corners. The projection does not depend on
// the window, so the old one has no influence on the result. The camera is changed in place, with
// no broadcast.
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
    // SetViewWindow refuses a side of 0, so content seen as a line or a point still gets a window
    // one unit wide or high.
    const double fW = std::max(aRange.getWidth(), 1.0);
    const double fH = std::max(aRange.getHeight(), 1.0);
    maCamera.SetViewWindow(aRange.getMinimum().getX(), aRange.getMinimum().getY(), fW, fH);
}

Color E3dScene::GetAmbientColor() const
{
    return static_cast<const QvxColorItem&>(GetMergedItem(QDRATTR_3DSCENE_AMBIENTCOLOR)).GetValue();
}

std::vector<E3dScene::Light> E3dScene::GetLightsOn() const
{
    std::vector<Light> aLights;
    // Switch, direction and colour of a light are found by adding the same number to three ids, so
    // those ids must stay consecutive and in step. The order of the result matters: addShadows
    // casts along the first light left in it.
    for (sal_uInt16 n = 0; n < E3D_LIGHT_COUNT; ++n)
    {
        if (!static_cast<const QfxBoolItem&>(GetMergedItem(QDRATTR_3DSCENE_LIGHTON_1 + n))
                 .GetValue())
            continue;
        // Made length 1, so that lightingOf can use the scalar product as the cosine.
        const B3DPoint aDirection = static_cast<const QvxB3DVectorItem&>(
                                        GetMergedItem(QDRATTR_3DSCENE_LIGHTDIRECTION_1 + n))
                                        .GetValue()
                                        .normalized();
        // a light from no direction lights nothing
        if (aDirection.getLength() == 0.0)
            continue;
        aLights.push_back({aDirection, static_cast<const QvxColorItem&>(
                                           GetMergedItem(QDRATTR_3DSCENE_LIGHTCOLOR_1 + n))
                                           .GetValue()});
    }
    return aLights;
}

bool E3dScene::GetTwoSidedLighting() const
{
    return static_cast<const QfxBoolItem&>(GetMergedItem(QDRATTR_3DSCENE_TWO_SIDED_LIGHTING))
        .GetValue();
}

E3dShadeMode E3dScene::GetShadeMode() const
{
    const sal_uInt16 n =
        static_cast<const QfxUInt16Item&>(GetMergedItem(QDRATTR_3DSCENE_SHADE_MODE)).GetValue();
    // A stored number beyond the known modes is drawn flat instead of being cast to a mode that
    // does not exist.
    return n <= E3D_SHADE_DRAFT ? E3dShadeMode(n) : E3D_SHADE_FLAT;
}

sal_uInt16 E3dScene::GetShadowSlant() const
{
    // At 0 the shadow's ground lies level, at 90 it stands upright facing along z; larger values
    // are held at 90.
    return std::min<sal_uInt16>(
        static_cast<const QfxUInt16Item&>(GetMergedItem(QDRATTR_3DSCENE_SHADOW_SLANT)).GetValue(),
        90);
}

namespace
{
// The shadows the bodies cast along the first light onto the ground below the scene, tilted
// towards the viewer by the slant; none when the light does not come from above that ground.
void addShadows(const std::vector<E3dFace>& rFaces, const std::vector<E3dScene::Light>& rLights,
                sal_uInt16 nSlant, const ScreenMap& rMap, std::vector<E3dScene::Painted>& rOut)
{
    if (rLights.empty() ||
        std::none_of(rFaces.begin(), rFaces.end(), [](const E3dFace& r) { return r.bShadow; }))
        return;
    // All the faces set the ground's height, including those that cast no shadow, so it lies under
    // the whole scene.
    basegfx::B3DRange aAll;
    for (const E3dFace& rFace : rFaces)
        for (const auto& rLoop : rFace.aLoops)
            for (const B3DPoint& rPt : rLoop)
                aAll.expand(rPt);
    const double fSlant = nSlant * M_PI / 180.0;
    // The ground's normal: (0, 1, 0) with no slant, (0, 0, 1) at 90 degrees.
    const B3DPoint aGround(0, std::cos(fSlant), std::sin(fSlant));
    // The ground is tilted about a line at the scene's lowest y and halfway through its depth.
    const B3DPoint aOnGround(0, aAll.getMinimum().getY(),
                             (aAll.getMinimum().getZ() + aAll.getMaximum().getZ()) / 2);
    const B3DPoint& rLight = rLights.front().aDirection;
    const double fTowards = rLight.scalar(aGround);
    // Below 0.05 the light comes in more than about 87 degrees off the normal, and the division by
    // this value would stretch the shadows enormously or turn them round.
    if (fTowards < 0.05)
        return;
    for (const E3dFace& rFace : rFaces)
    {
        if (!rFace.bShadow || rFace.aLoops.empty())
            continue;
        E3dScene::Painted aShadow;
        for (const auto& rLoop : rFace.aLoops)
        {
            std::vector<B3DPoint> aCast;
            // Slides the corner along the light until it lies on the ground. On level ground at y
            // 0 with light (0.6, 0.8, 0), the point (0, 8, 0) goes 8 / 0.8 = 10 units back and
            // lands at (-6, 0, 0).
            for (const B3DPoint& rPt : rLoop)
                aCast.push_back(rPt - rLight * ((rPt - aOnGround).scalar(aGround) / fTowards));
            // The depth is not used: shadows are not sorted, as they all go in front of the faces
            // in the list.
            double fDepth = 0;
            aShadow.aPolygon.Insert(rMap.toScreen(aCast, fDepth));
        }
        aShadow.aFillColor = rFace.aShadowColor;
        rOut.push_back(std::move(aShadow));
    }
}
} // namespace

// Turns the scene into a flat list in painting order. Faces are gathered in the scene's space,
// projected, lit and sorted by depth; Paint then draws them one after another without looking at
// depth again.
std::vector<E3dScene::Painted> E3dScene::GetPaintedFaces() const
{
    std::vector<E3dFace> aFaces;
    CollectFaces(aFaces, basegfx::B3DHomMatrix());
    const ScreenMap aMap(maCamera, GetLogicRect());
    const Color aAmbient = GetAmbientColor();
    const std::vector<Light> aLights = GetLightsOn();
    const bool bTwoSided = GetTwoSidedLighting();
    const E3dShadeMode eShade = GetShadeMode();
    std::vector<Painted> aOut;
    // Must run while the list is still empty, so that the shadows lie under every face.
    addShadows(aFaces, aLights, GetShadowSlant(), aMap, aOut);
    struct Sorted
    {
        double fDepth;
        Painted aPainted;
    };
    std::vector<Sorted> aSorted;
    for (const E3dFace& rFace : aFaces)
    {
        // Fewer than three corners span no plane, so there is no normal to light or to test by.
        if (rFace.aLoops.empty() || rFace.aLoops.front().size() < 3)
            continue;
        B3DPoint aNormal = E3dLoopNormal(rFace.aLoops.front());
        const bool bFront = aMap.facesViewer(rFace.aLoops.front(), aNormal);
        // A face turned away is left out unless it is double-sided, as on a closed body nearer
        // faces cover it.
        if (!bFront && !rFace.bDoubleSided)
            continue;
        Sorted aOne;
        double fDepth = 0;
        std::size_t nPoints = 0;
        for (const auto& rLoop : rFace.aLoops)
        {
            aOne.aPainted.aPolygon.Insert(aMap.toScreen(rLoop, fDepth));
            nPoints += rLoop.size();
        }
        // One depth for the whole face: the average over the corners of all its loops, holes
        // included.
        aOne.fDepth = fDepth / double(nPoints);
        // seen from behind, a face is lit on that side only with two-sided lighting
        const double fSide = !bFront && bTwoSided ? -1.0 : 1.0;
        const Lit aLit = lightingOf(aNormal * fSide, aAmbient, aLights);
        aOne.aPainted.aFillColor = shaded(rFace.aFillColor, aLit);
        aOne.aPainted.bFilled = rFace.bFilled;
        aOne.aPainted.bLined = rFace.bLined;
        aOne.aPainted.aLineColor = rFace.aLineColor;
        // Smooth shading needs a normal for each outer corner, or the weights would not match
        // them. A face whose normals all agree is left to the cheaper fill.
        const bool bSmooth = (eShade == E3D_SHADE_PHONG || eShade == E3D_SHADE_GOURAUD) &&
                             rFace.aNormals.size() == rFace.aLoops.front().size() &&
                             isCurved(rFace, aNormal);
        if (rFace.bFilled && (rFace.pTexture || bSmooth))
        {
            // A textured face without smooth shading goes through the same pixel loop in flat
            // mode, where lightAt gives the one light everywhere.
            const FaceLight aLight{bSmooth ? eShade : E3D_SHADE_FLAT, aLit, fSide, aAmbient,
                                   aLights};
            aOne.aPainted.aTextureRect = aOne.aPainted.aPolygon.GetBoundRect();
            aOne.aPainted.aTexture =
                rasterFace(rFace, aNormal, aLight, aOne.aPainted.aTextureRect, aMap);
        }
        aSorted.push_back(std::move(aOne));
    }
    // Larger depths come first. The stable sort keeps faces of equal depth in the order they were
    // collected, so they do not change places from one paint to the next.
    std::stable_sort(aSorted.begin(), aSorted.end(),
                     [](const Sorted& a, const Sorted& b) { return a.fDepth > b.fDepth; });
    aOut.reserve(aOut.size() + aSorted.size());
    for (Sorted& r : aSorted)
        aOut.push_back(std::move(r.aPainted));
    return aOut;
}

void E3dScene::Paint(OutputDevice& rOut) const
{
    rOut.Push();
    // Faces meet edge to edge: smooth edges would let what is behind show through the seams.
    const sal_uInt16 nAntialiasing = rOut.GetAntialiasing();
    rOut.SetAntialiasing(nAntialiasing & ~ANTIALIASING_ENABLE_B2DDRAW);
    for (const Painted& r : GetPaintedFaces())
    {
        if (r.bFilled && !r.aTexture.IsEmpty())
        {
            // under the pixels the face's own colour, for the edge pixels the clip leaves
            // part open
            rOut.SetFillColor(r.aFillColor);
            rOut.SetLineColor();
            rOut.DrawPolyPolygon(r.aPolygon);
            // The clip holds for the picture alone. It is taken off before the outline is drawn,
            // which would otherwise lose the half of its width lying outside the face.
            rOut.Push(PUSH_CLIPREGION);
            rOut.IntersectClipRegion(Region(r.aPolygon));
            rOut.DrawBitmap(r.aTextureRect.TopLeft(), r.aTextureRect.GetSize(), r.aTexture);
            rOut.Pop();
            // The fill is already drawn, so an unlined face is finished; a lined one goes on with
            // an empty fill to the shared call below, which adds only the outline.
            if (!r.bLined)
                continue;
            rOut.SetFillColor();
            rOut.SetLineColor(r.aLineColor);
        }
        else if (r.bFilled)
        {
            rOut.SetFillColor(r.aFillColor);
            // the edges in the face's colour close the seams between neighbours
            rOut.SetLineColor(r.bLined ? r.aLineColor : r.aFillColor);
        }
        else
        {
            rOut.SetFillColor();
            // A face with neither fill nor lines is still drawn, as a black outline.
            rOut.SetLineColor(r.bLined ? r.aLineColor : Color(COL_BLACK));
        }
        rOut.DrawPolyPolygon(r.aPolygon);
    }
    rOut.SetAntialiasing(nAntialiasing);
    rOut.Pop();
}

// Moves the rectangle with its centre about the reference point but keeps it upright and at its
// size; the turn itself goes into the 3D transformation about the z axis. With the centre 100 to
// the right of the reference and a quarter turn, sine 1 and cosine 0, it ends up 100 above.
void E3dScene::NbcRotate(const Point& rRef, sal_Int32 nAngle, double fSin, double fCos)
{
    const Point aCenter = aRect.Center();
    const double fDX = aCenter.X() - rRef.X(), fDY = aCenter.Y() - rRef.Y();
    // counter-clockwise on the page, whose y axis points down
    const Point aNew(rRef.X() + std::lround(fDX * fCos + fDY * fSin),
                     rRef.Y() + std::lround(fDY * fCos - fDX * fSin));
    aRect.Move(aNew.X() - aCenter.X(), aNew.Y() - aCenter.Y());
    basegfx::B3DHomMatrix aTurn = GetTransform();
    // The angle comes in hundredths of a degree, so 18000 is half a turn.
    aTurn.rotate(0.0, 0.0, nAngle * M_PI / 18000.0);
    NbcSetTransform(aTurn);
}

// Tests the bounding rectangle widened by the tolerance, not the faces, so a click in an empty
// corner of it also hits the scene. The scene itself is returned, not the body under the point. No
// layer set means that every layer counts.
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
    // The base class makes its own record on the heap; its values are copied into the base part of
    // this one, and the unique_ptr frees it.
    static_cast<QdrObjGeoData&>(*pGeo) = *std::unique_ptr<QdrObjGeoData>(QdrObject::GetGeoData());
    pGeo->aTransformation = GetTransform();
    pGeo->aCamera = maCamera;
    return pGeo;
}

void E3dScene::SetGeoData(const QdrObjGeoData& rGeo)
{
    QdrObject::SetGeoData(rGeo);
    // A record without the scene's part restores only the base geometry and leaves transformation
    // and camera alone.
    if (const auto* p3D = dynamic_cast<const E3dSceneGeoData*>(&rGeo))
    {
        NbcSetTransform(p3D->aTransformation);
        maCamera = p3D->aCamera;
    }
}
