// 3D scenes and bodies as dr3d: shapes. Points and vectors are written "(x y z)" in 1/100 mm,
// transformations as "matrix(...)" of the twelve values column by column, the camera by its
// position (dr3d:vrp), the direction back from where it looks (dr3d:vpn) and the distance
// between (dr3d:distance). A body's outline (svg:d) is its own, y pointing down. A scene's
// light is its attributes: ambient colour, shading and lighting mode, shadow slant, and its
// eight dr3d:light children (colour, direction towards the light, on or off).

#include "odf3d.hxx"

#include "odfitems.hxx"

#include <basegfx/polygon/b2dsvgpath.hxx>
#include <itemstore/items.hxx>
#include <shapekit/e3ditems.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/scene3d.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/textitems.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace qd::odf
{
namespace
{
using basegfx::B3DPoint;

// Converts 3D scenes between the drawing model and the file's shape records in both directions.
// Export3DScene and Make3DScene are the entry points; each handles the outermost scene and passes
// its contents to a recursive member function, which treats inner scenes the same way. Camera,
// lighting, transform and body geometry each have a matching export and import helper, so a change
// to one side needs the same change on the other. Import helpers leave a default in place when a
// value is absent or unreadable. Styles are left to the caller's rStyle callback.
std::string number(double f)
{
    char aBuf[40];
    // Rounding noise below 1e-9 becomes a plain 0, so a value such as -1e-17 does not end up in
    // the file.
    std::snprintf(aBuf, sizeof aBuf, "%.10g", std::fabs(f) < 1e-9 ? 0.0 : f);
    return aBuf;
}

std::string vectorText(const B3DPoint& r)
{
    return "(" + number(r.getX()) + " " + number(r.getY()) + " " + number(r.getZ()) + ")";
}

// The numbers of a list in parentheses or separated by spaces and commas; false for anything
// else or a number that is not finite.
bool numbersOf(std::string_view aText, std::vector<double>& rOut)
{
    std::string aClean(aText);
    // Brackets and commas become blanks, so "(1, 2 3)" and "1 2 3" both give 1, 2 and 3.
    for (char& c : aClean)
        if (c == '(' || c == ')' || c == ',')
            c = ' ';
    std::istringstream aIn(aClean);
    aIn.imbue(std::locale::classic());
    std::string aWord;
    while (aIn >> aWord)
    {
        char* pEnd = nullptr;
        const double f = std::strtod(aWord.c_str(), &pEnd);
        // The word must be used up, so "1cm" is refused; so is "1e999", which overflows to
        // infinity. Numbers read before the failure remain in rOut.
        if (*pEnd || !std::isfinite(f))
            return false;
        rOut.push_back(f);
    }
    return true;
}

bool vectorOf(const odfio::PropertyList& r, std::string_view aName, B3DPoint& rOut)
{
    std::vector<double> a;
    const std::string* p = r.Find(aName);
    // Empty text passes numbersOf with no values, so the count is checked too. rOut is written
    // only on success; callers preset it with their default and may ignore the result.
    if (!p || !numbersOf(*p, a) || a.size() != 3)
        return false;
    rOut = B3DPoint(a[0], a[1], a[2]);
    return true;
}

std::string matrixText(const basegfx::B3DHomMatrix& m)
{
    std::string aOut = "matrix(";
    // The fourth row is not written, as it is 0 0 0 1 for such transforms. The identity gives
    // "matrix(1 0 0 0 1 0 0 0 1 0 0 0)".
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            aOut += number(m.get(r, c)) + (c == 3 && r == 2 ? ")" : " ");
    return aOut;
}

// matrix(12 values), translate(x y z) and scale(x y z), the rightmost applied first.
bool transformOf(const std::string& rText, basegfx::B3DHomMatrix& rOut)
{
    struct Step
    {
        std::string aName;
        std::vector<double> aValues;
    };
    std::vector<Step> aSteps;
    std::size_t nPos = 0;
    while (nPos < rText.size())
    {
        const std::size_t nOpen = rText.find('(', nPos), nClose = rText.find(')', nPos);
        // An unmatched bracket ends the loop with text left over, which the check after the loop
        // turns into a failure.
        if (nOpen == std::string::npos || nClose == std::string::npos || nClose < nOpen)
            break;
        Step aStep;
        // Blanks and commas between steps are dropped here, so ", scale" is read as "scale".
        for (std::size_t i = nPos; i < nOpen; ++i)
            if (rText[i] != ' ' && rText[i] != ',')
                aStep.aName += rText[i];
        if (!numbersOf(std::string_view(rText).substr(nOpen + 1, nClose - nOpen - 1),
                       aStep.aValues))
            return false;
        aSteps.push_back(std::move(aStep));
        nPos = nClose + 1;
    }
    if (aSteps.empty() || rText.find_first_not_of(" ,", nPos) != std::string::npos)
        return false;
    basegfx::B3DHomMatrix aAll;
    // Multiplying from the back puts the last step first: with "translate(10 0 0) scale(2 2 2)", x
    // = 1 becomes 2 and then 12.
    for (auto it = aSteps.rbegin(); it != aSteps.rend(); ++it)
    {
        const std::vector<double>& v = it->aValues;
        basegfx::B3DHomMatrix aStep;
        if (it->aName == "matrix" && v.size() == 12)
        {
            // The same order as in matrixText: value 0 to 2 fill the first column, and 9 to 11 the
            // last, which holds the translation.
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 3; ++r)
                    aStep.set(r, c, v[c * 3 + r]);
        }
        else if (it->aName == "translate" && v.size() == 3)
            aStep.translate(v[0], v[1], v[2]);
        else if (it->aName == "scale" && v.size() == 3)
            aStep.scale(v[0], v[1], v[2]);
        else
            return false;
        aAll *= aStep;
    }
    rOut = aAll;
    return true;
}

void exportOutline(const basegfx::B2DPolyPolygon& rOutline, odfio::Shape& s)
{
    const basegfx::B2DPolyPolygon& aDown = rOutline;
    double fMinX = 0, fMinY = 0, fMaxX = 0, fMaxY = 0;
    bool bAny = false;
    for (std::size_t i = 0; i < aDown.count(); ++i)
        for (std::size_t n = 0; n < aDown.getB2DPolygon(i).count(); ++n)
        {
            const basegfx::B2DPoint& p = aDown.getB2DPolygon(i).getB2DPoint(n);
            // The first point seeds the bounds. Starting from 0 would stretch the box to the
            // origin: points from x 100 to 300 must give 100 and width 200. An outline without
            // points gives "0 0 0 0".
            fMinX = bAny ? std::min(fMinX, p.fX) : p.fX;
            fMinY = bAny ? std::min(fMinY, p.fY) : p.fY;
            fMaxX = bAny ? std::max(fMaxX, p.fX) : p.fX;
            fMaxY = bAny ? std::max(fMaxY, p.fY) : p.fY;
            bAny = true;
        }
    s.aAttributes3D.Set("svg:viewBox", number(std::floor(fMinX)) + " " + number(std::floor(fMinY)) +
                                           " " + number(std::ceil(fMaxX - fMinX)) + " " +
                                           number(std::ceil(fMaxY - fMinY)));
    s.aAttributes3D.Set("svg:d", basegfx::utils::exportToSvgD(aDown, false, false));
}

basegfx::B2DPolyPolygon importOutline(const odfio::Shape& s)
{
    basegfx::B2DPolyPolygon aDown;
    if (const std::string* p = s.aAttributes3D.Find("svg:d");
        !p || !basegfx::utils::importFromSvgD(aDown, *p))
        return {};
    return aDown;
}

void exportCamera(const Camera3D& rCam, odfio::PropertyList& r)
{
    const B3DPoint aBack = rCam.GetPosition() - rCam.GetLookAt();
    r.Set("dr3d:vrp", vectorText(rCam.GetPosition()));
    // When the camera stands on its target there is no direction to normalize, so the z axis is
    // written. Otherwise, position (0 0 5000) looking at (0 0 1000) gives (0 0 1) and distance
    // 4000.
    r.Set("dr3d:vpn", vectorText(aBack.getLength() > 0 ? aBack.normalized() : B3DPoint(0, 0, 1)));
    r.Set("dr3d:vup", vectorText(rCam.GetUpVector()));
    r.Set("dr3d:projection", rCam.IsPerspective() ? "perspective" : "parallel");
    r.Set("dr3d:distance", odfio::FormatLength(sal_Int32(std::lround(aBack.getLength()))));
    r.Set("dr3d:focal-length", odfio::FormatLength(sal_Int32(std::lround(rCam.GetFocalLength()))));
}

Camera3D importCamera(const odfio::PropertyList& r)
{
    Camera3D aCam;
    B3DPoint aPos = aCam.GetPosition(), aBack(0, 0, 1);
    vectorOf(r, "dr3d:vrp", aPos);
    if (vectorOf(r, "dr3d:vpn", aBack) && aBack.getLength() > 0)
        aBack = aBack.normalized();
    else
        aBack = B3DPoint(0, 0, 1);
    sal_Int32 nDistance = 0, nFocal = 0;
    const std::string* pDistance = r.Find("dr3d:distance");
    // Without a usable distance, the camera's distance from the origin is taken.
    double fDistance = aPos.getLength();
    if (pDistance && odfio::ParseLength(*pDistance, nDistance) && nDistance > 0)
        fDistance = nDistance;
    // Reverses exportCamera: (0 0 5000) minus (0 0 1) times 4000 looks at (0 0 1000) again.
    aCam.SetPosAndLookAt(aPos, aPos - aBack * fDistance);
    const std::string* pFocal = r.Find("dr3d:focal-length");
    aCam.SetFocalLength(pFocal && odfio::ParseLength(*pFocal, nFocal) && nFocal > 0
                            ? double(nFocal)
                            : std::max(fDistance, 1.0));
    // Perspective unless the file says exactly "parallel".
    aCam.SetPerspective(r.Get("dr3d:projection") != "parallel");
    // an up vector that cannot be read, or lies along the line of sight, keeps the camera upright
    if (B3DPoint aUp; vectorOf(r, "dr3d:vup", aUp))
        aCam.SetUpVector(aUp);
    // Done last, so that the camera's defaults are the values just read and not those it was
    // constructed with.
    aCam.SetDefaults(aCam.GetPosition(), aCam.GetLookAt(), aCam.GetFocalLength(),
                     aCam.GetBankAngle());
    return aCam;
}

// The shade modes' names in the order of E3dShadeMode.
constexpr const char* SHADE_MODE_NAMES[] = {"flat", "phong", "gouraud", "draft"};

template <class Item> const Item& sceneItem(const E3dScene& rScene, sal_uInt16 nWhich)
{
    // The cast is unchecked: the caller must name the item class that belongs to nWhich.
    return static_cast<const Item&>(rScene.GetMergedItem(nWhich));
}

void exportLighting(const E3dScene& rScene, odfio::Shape& s)
{
    odfio::PropertyList& r = s.aAttributes3D;
    r.Set("dr3d:shade-mode", SHADE_MODE_NAMES[rScene.GetShadeMode()]);
    r.Set("dr3d:ambient-color", ColorText(rScene.GetAmbientColor()));
    // on the scene a flag (true: both sides lit), the slant whole degrees
    r.Set("dr3d:lighting-mode", rScene.GetTwoSidedLighting() ? "true" : "false");
    r.Set("dr3d:shadow-slant", std::to_string(rScene.GetShadowSlant()));
    // Lights that are off are written too, because import knows a light only by its place in the
    // list. The ids of each property must be consecutive for + n to work.
    for (sal_uInt16 n = 0; n < E3D_LIGHT_COUNT; ++n)
    {
        odfio::PropertyList& rLight = s.aLights3D.emplace_back();
        rLight.Set(
            "dr3d:diffuse-color",
            ColorText(
                sceneItem<QvxColorItem>(rScene, QDRATTR_3DSCENE_LIGHTCOLOR_1 + n).GetValue()));
        rLight.Set("dr3d:direction", vectorText(sceneItem<QvxB3DVectorItem>(
                                                    rScene, QDRATTR_3DSCENE_LIGHTDIRECTION_1 + n)
                                                    .GetValue()));
        rLight.Set("dr3d:enabled",
                   sceneItem<QfxBoolItem>(rScene, QDRATTR_3DSCENE_LIGHTON_1 + n).GetValue()
                       ? "true"
                       : "false");
    }
}

// Degrees, with or without their unit, when 0 to 90.
bool slantOf(const std::string& rText, sal_uInt16& rOut)
{
    char* pEnd = nullptr;
    const double f = std::strtod(rText.c_str(), &pEnd);
    const std::string_view aUnit(pEnd);
    // "45deg" and "45" both give 45. The range is tested before rounding, so 90.4 is refused and
    // not rounded to 90. Writing it as a negated range also refuses NaN.
    if (pEnd == rText.c_str() || !(aUnit.empty() || aUnit == "deg") || !(f >= 0.0 && f <= 90.0))
        return false;
    rOut = sal_uInt16(std::lround(f));
    return true;
}

// What the file says of the scene's light; what it does not say, or says wrongly, stays. The
// lights it lists are the first ones, the others are off; a scene listing none keeps them.
void importLighting(const odfio::Shape& s, E3dScene& rScene)
{
    const odfio::PropertyList& r = s.aAttributes3D;
    // Each attribute is checked by itself, so one bad value does not stop the others from being
    // read.
    if (const int n = IndexOf(SHADE_MODE_NAMES, r.Get("dr3d:shade-mode")); n >= 0)
        rScene.SetMergedItem(QfxUInt16Item(QDRATTR_3DSCENE_SHADE_MODE, sal_uInt16(n)));
    Color aColor;
    if (ParseColor(r.Get("dr3d:ambient-color"), aColor))
        rScene.SetMergedItem(QvxColorItem(aColor, QDRATTR_3DSCENE_AMBIENTCOLOR));
    // the flag, or the names the graphic property takes
    if (const std::string aMode = r.Get("dr3d:lighting-mode");
        aMode == "true" || aMode == "false" || aMode == "standard" || aMode == "double-sided")
        rScene.SetMergedItem(QfxBoolItem(QDRATTR_3DSCENE_TWO_SIDED_LIGHTING,
                                         aMode == "true" || aMode == "double-sided"));
    if (sal_uInt16 nSlant = 0; slantOf(r.Get("dr3d:shadow-slant"), nSlant))
        rScene.SetMergedItem(QfxUInt16Item(QDRATTR_3DSCENE_SHADOW_SLANT, nSlant));
    if (s.aLights3D.empty())
        return;
    for (sal_uInt16 n = 0; n < E3D_LIGHT_COUNT; ++n)
    {
        // With three lights in the file, the fourth to eighth are switched off but keep their
        // colour and direction. Entries beyond the eighth are not looked at.
        const odfio::PropertyList* pLight = n < s.aLights3D.size() ? &s.aLights3D[n] : nullptr;
        // Anything but "true", including a missing attribute, switches a listed light off.
        rScene.SetMergedItem(QfxBoolItem(QDRATTR_3DSCENE_LIGHTON_1 + n,
                                         pLight && pLight->Get("dr3d:enabled") == "true"));
        if (!pLight)
            continue;
        if (ParseColor(pLight->Get("dr3d:diffuse-color"), aColor))
            rScene.SetMergedItem(QvxColorItem(aColor, QDRATTR_3DSCENE_LIGHTCOLOR_1 + n));
        if (B3DPoint aDirection; vectorOf(*pLight, "dr3d:direction", aDirection))
            rScene.SetMergedItem(
                QvxB3DVectorItem(QDRATTR_3DSCENE_LIGHTDIRECTION_1 + n, aDirection));
    }
}

bool exportBody(const E3dObject& rObj, odfio::Shape& s)
{
    if (const auto* pCube = dynamic_cast<const E3dCubeObj*>(&rObj))
    {
        s.eKind = odfio::ShapeKind::Cube3D;
        s.aAttributes3D.Set("dr3d:min-edge", vectorText(pCube->GetCubePos()));
        // The file has two corners where the object has corner and size: position -500 and size
        // 1000 give the maximum 500. makeBody subtracts them again.
        s.aAttributes3D.Set("dr3d:max-edge",
                            vectorText(pCube->GetCubePos() + pCube->GetCubeSize()));
    }
    else if (const auto* pSphere = dynamic_cast<const E3dSphereObj*>(&rObj))
    {
        s.eKind = odfio::ShapeKind::Sphere3D;
        s.aAttributes3D.Set("dr3d:center", vectorText(pSphere->GetCenter()));
        s.aAttributes3D.Set("dr3d:size", vectorText(pSphere->GetSize()));
    }
    else if (const auto* pExtrude = dynamic_cast<const E3dExtrudeObj*>(&rObj))
    {
        s.eKind = odfio::ShapeKind::Extrude3D;
        exportOutline(pExtrude->GetExtrudePolygon(), s);
    }
    else if (const auto* pLathe = dynamic_cast<const E3dLatheObj*>(&rObj))
    {
        s.eKind = odfio::ShapeKind::Rotate3D;
        exportOutline(pLathe->GetPolyPoly2D(), s);
    }
    else
        return false;
    return true;
}

E3dObject* makeBody(const odfio::Shape& s)
{
    switch (s.eKind)
    {
    case odfio::ShapeKind::Cube3D:
    {
        // A cube without edges is 1000 units wide and centred on the origin. Each edge falls back
        // by itself, so a file may give only one. The caller owns the new object.
        B3DPoint aMin(-500, -500, -500), aMax(500, 500, 500);
        vectorOf(s.aAttributes3D, "dr3d:min-edge", aMin);
        vectorOf(s.aAttributes3D, "dr3d:max-edge", aMax);
        return new E3dCubeObj(aMin, aMax - aMin);
    }
    case odfio::ShapeKind::Sphere3D:
    {
        B3DPoint aCenter(0, 0, 0), aSize(1000, 1000, 1000);
        vectorOf(s.aAttributes3D, "dr3d:center", aCenter);
        vectorOf(s.aAttributes3D, "dr3d:size", aSize);
        return new E3dSphereObj(aCenter, aSize);
    }
    case odfio::ShapeKind::Extrude3D:
        return new E3dExtrudeObj(importOutline(s));
    case odfio::ShapeKind::Rotate3D:
        return new E3dLatheObj(importOutline(s));
    default:
        return nullptr;
    }
}

void exportTransform(const E3dObject& rObj, odfio::Shape& s)
{
    // The identity is left out; on import a missing attribute leaves the new object's transform
    // alone.
    if (!rObj.GetTransform().isIdentity())
        s.aAttributes3D.Set("dr3d:transform", matrixText(rObj.GetTransform()));
}

void importTransform(const odfio::Shape& s, E3dObject& rObj)
{
    basegfx::B3DHomMatrix aMatrix;
    // The matrix is applied only when the whole text could be read.
    if (const std::string* p = s.aAttributes3D.Find("dr3d:transform");
        p && transformOf(*p, aMatrix))
        rObj.NbcSetTransform(aMatrix);
}

void exportMembers(const E3dScene& rScene, odfio::Shape& s,
                   const std::function<void(const QdrObject&, odfio::Shape&)>& rStyle)
{
    for (sal_uInt32 i = 0; i < rScene.Get3DObjCount(); ++i)
    {
        const E3dObject* pObj = rScene.Get3DObj(i);
        if (!pObj)
            continue;
        odfio::Shape c;
        if (const auto* pInner = dynamic_cast<const E3dScene*>(pObj))
        {
            // An inner scene gets camera, light and members like the outermost one, but no
            // rectangle; only Export3DScene writes that.
            c.eKind = odfio::ShapeKind::Scene3D;
            exportCamera(pInner->GetCamera(), c.aAttributes3D);
            exportLighting(*pInner, c);
            exportMembers(*pInner, c, rStyle);
        }
        else if (!exportBody(*pObj, c))
            continue;
        exportTransform(*pObj, c);
        // Called once kind, geometry and transform are in the record, so the callback can rely on
        // them.
        rStyle(*pObj, c);
        s.aChildren.push_back(std::move(c));
    }
}

void importMembers(const odfio::Shape& s, E3dScene& rScene, QdrModel& rModel,
                   const std::function<void(QdrObject&, const odfio::Shape&)>& rStyle)
{
    for (const odfio::Shape& c : s.aChildren)
    {
        // Holds the object until the scene takes it over, so an exception from the callback does
        // not leak it.
        std::unique_ptr<E3dObject> xObj;
        if (c.eKind == odfio::ShapeKind::Scene3D)
        {
            auto xInner = std::make_unique<E3dScene>();
            xInner->SetModel(&rModel);
            xInner->NbcSetCamera(importCamera(c.aAttributes3D));
            importLighting(c, *xInner);
            importMembers(c, *xInner, rModel, rStyle);
            xObj = std::move(xInner);
        }
        else
            xObj.reset(makeBody(c));
        // Child shapes that are neither a scene nor a known body are skipped, and the rest of the
        // scene is still read.
        if (!xObj)
            continue;
        xObj->SetModel(&rModel);
        importTransform(c, *xObj);
        rStyle(*xObj, c);
        // The object is inserted fully set up, with its own members, transform and style; release
        // hands ownership to the scene.
        rScene.Insert3DObj(xObj.release());
    }
}
} // namespace

bool Export3DScene(const QdrObject& rObj, odfio::Shape& s,
                   const std::function<void(const QdrObject&, odfio::Shape&)>& rStyle)
{
    const auto* pScene = dynamic_cast<const E3dScene*>(&rObj);
    // Any other object is refused with s untouched, so the caller can go on to treat it as
    // something else.
    if (!pScene)
        return false;
    s.eKind = odfio::ShapeKind::Scene3D;
    const Rectangle& rRect = pScene->GetLogicRect();
    s.nX = sal_Int32(rRect.Left());
    s.nY = sal_Int32(rRect.Top());
    s.nWidth = sal_Int32(rRect.GetWidth());
    s.nHeight = sal_Int32(rRect.GetHeight());
    exportCamera(pScene->GetCamera(), s.aAttributes3D);
    exportTransform(*pScene, s);
    exportLighting(*pScene, s);
    // rStyle runs for the members at every depth but not for this scene, whose own style is the
    // caller's business. The same holds for Make3DScene.
    exportMembers(*pScene, s, rStyle);
    return true;
}

QdrObject* Make3DScene(const odfio::Shape& s, QdrModel& rModel,
                       const std::function<void(QdrObject&, const odfio::Shape&)>& rStyle)
{
    if (s.eKind != odfio::ShapeKind::Scene3D)
        return nullptr;
    auto xScene = std::make_unique<E3dPolyScene>();
    xScene->SetModel(&rModel);
    xScene->NbcSetCamera(importCamera(s.aAttributes3D));
    importTransform(s, *xScene);
    importLighting(s, *xScene);
    importMembers(s, *xScene, rModel, rStyle);
    // Follows the camera, transform and members because it fits the view to them; called earlier,
    // it would see an empty scene.
    xScene->FitViewWindowToContent();
    xScene->NbcSetLogicRect(
        Rectangle(Point(s.nX, s.nY), Size(std::max(1, s.nWidth), std::max(1, s.nHeight))));
    // Ownership passes to the caller.
    return xScene.release();
}
} // namespace qd::odf
