// 3D objects (inventor E3dInventor): a body is a surface of flat faces in its own coordinates
// (x right, y up, z towards the viewer) placed by its transformation; the 2D outlines and
// profiles it is made of have y pointing down, as on the page (their y is the body's -y); a scene
// (scene3d.hxx) holds bodies and shows them through its camera in its 2D rectangle. The bodies'
// settings (extrusion depth, segment counts, double-sided faces) are attributes, so that the
// attribute undo and the style machinery serve them as any other.

#pragma once

#include <shapekit/svdobj.hxx>

#include <basegfx/matrix/b3dhommatrix.hxx>
#include <basegfx/polygon/b2dpolygon.hxx>
#include <basegfx/range/b3drange.hxx>
#include <basetools/color.hxx>
#include <guikit/bitmap.hxx>
#include <shapekit/e3ditems.hxx>

#include <memory>
#include <vector>

class E3dScene;

/** Identifiers of the 3D objects. */
enum E3dObjId : sal_uInt16
{
    E3D_SCENE_ID = 1,
    E3D_POLYSCENE_ID = 2,
    E3D_CUBEOBJ_ID = 3,
    E3D_SPHEREOBJ_ID = 4,
    E3D_EXTRUDEOBJ_ID = 5,
    E3D_LATHEOBJ_ID = 6
};

/** The limits a body's segment counts are kept in; counts outside are refused. */
inline constexpr sal_uInt32 E3D_MIN_SEGMENTS = 2;
inline constexpr sal_uInt32 E3D_MAX_SEGMENTS = 256;

/** A body's bitmap texture as the painter lays it on the body's faces. */
struct E3dTexture
{
    Bitmap aBitmap;
    E3dTextureProjection eProjectionX = E3D_TEXPROJ_OBJECT;
    E3dTextureProjection eProjectionY = E3D_TEXPROJ_OBJECT;
    E3dTextureKind eKind = E3D_TEXKIND_COLOR;
    E3dTextureMode eMode = E3D_TEXMODE_MODULATE;
    bool bFilter = false;
    /** From the coordinates the faces were collected in into the body's own. */
    basegfx::B3DHomMatrix aToBody;
    /** The body's own volume, which the projections span. */
    basegfx::B3DRange aVolume;

    /** Where a point of the body (its own coordinates) lies on the texture: 0 to 1 across
        and down it, repeating beyond. */
    basegfx::B2DPoint GetCoordinates(const basegfx::B3DPoint& rBodyPoint) const;
    /** The texture's colour there, as its kind takes it: the nearest texel, or the four
        nearest weighted when filtered. */
    Color Sample(const basegfx::B2DPoint& rAt) const;
};

/** One flat face of a body: its outer loop and holes, in the coordinates it was asked in. The
    outer loop turns counter-clockwise seen from outside the body (so its normal points out). */
struct E3dFace
{
    std::vector<std::vector<basegfx::B3DPoint>> aLoops;
    Color aFillColor;
    bool bFilled = true;
    bool bLined = false;
    Color aLineColor;
    /** Shown from behind too; otherwise only where its outside faces the viewer. */
    bool bDoubleSided = false;
    /** Casts a shadow of this colour. */
    bool bShadow = false;
    Color aShadowColor;
    /** Set for a body filled with a bitmap. */
    std::shared_ptr<const E3dTexture> pTexture;
    /** The surface's normals at the outer loop's corners, for smooth shading: each the mean of
        the normals of the body's faces meeting there that bend less than 60 degrees away from
        this one (so edges stay sharp); empty where not collected. */
    std::vector<basegfx::B3DPoint> aNormals;
};

class E3dObject : public QdrObject
{
public:
    TYPEINFO_OVERRIDE();

    sal_uInt32 GetObjInventor() const override { return E3dInventor; }

    const basegfx::B3DHomMatrix& GetTransform() const { return maTransformation; }
    virtual void NbcSetTransform(const basegfx::B3DHomMatrix& rMatrix);
    void SetTransform(const basegfx::B3DHomMatrix& rMatrix);

    /** The volume in the object's own coordinates. */
    virtual basegfx::B3DRange GetBoundVolume() const = 0;
    /** The volume after the object's transformation. */
    basegfx::B3DRange GetTransformedBoundVolume() const;

    /** The outermost scene the object lies in (a scene in no scene is its own); null for a
        body in none. */
    E3dScene* GetScene() const;
    /** The scene directly holding the object, or null. */
    E3dScene* GetParentObj() const;

    /** Appends the faces of the object (and its members) mapped by rToOuter after the object's
        own transformation. */
    virtual void CollectFaces(std::vector<E3dFace>& rFaces,
                              const basegfx::B3DHomMatrix& rToOuter) const = 0;

    QdrObjGeoData* GetGeoData() const override;
    void SetGeoData(const QdrObjGeoData& rGeo) override;

protected:
    E3dObject() = default;
    E3dObject(const E3dObject& r) = default;

private:
    basegfx::B3DHomMatrix maTransformation;
};

/** A body made of faces: the 2D rectangles are those of the scene it lies in. */
class E3dCompoundObject : public E3dObject
{
public:
    TYPEINFO_OVERRIDE();

    const Rectangle& GetLogicRect() const override;
    const Rectangle& GetSnapRect() const override { return GetLogicRect(); }
    const Rectangle& GetCurrentBoundRect() const override { return GetLogicRect(); }
    bool IsClosedObj() const override { return true; }

    basegfx::B3DRange GetBoundVolume() const override;
    void CollectFaces(std::vector<E3dFace>& rFaces,
                      const basegfx::B3DHomMatrix& rToOuter) const override;

    /** The faces in the body's own coordinates, without colours. */
    virtual std::vector<E3dFace> CreateGeometry() const = 0;

    bool GetDoubleSided() const;
    bool GetShadow3D() const;
    sal_uInt32 GetHorizontalSegments() const;
    sal_uInt32 GetVerticalSegments() const;

protected:
    E3dCompoundObject() = default;
    E3dCompoundObject(const E3dCompoundObject& r) = default;

private:
    mutable Rectangle maSceneRect;
};

class E3dCubeObj : public E3dCompoundObject
{
public:
    TYPEINFO_OVERRIDE();
    /** The box from rPos to rPos + rSize. */
    E3dCubeObj(const basegfx::B3DPoint& rPos, const basegfx::B3DVector& rSize);
    E3dCubeObj() : E3dCubeObj({-500, -500, -500}, {1000, 1000, 1000}) {}

    QdrObject* Clone() const override { return new E3dCubeObj(*this); }
    sal_uInt16 GetObjIdentifier() const override { return E3D_CUBEOBJ_ID; }
    std::vector<E3dFace> CreateGeometry() const override;

    const basegfx::B3DPoint& GetCubePos() const { return maPos; }
    const basegfx::B3DVector& GetCubeSize() const { return maSize; }
    void SetCubePos(const basegfx::B3DPoint& r) { maPos = r; }
    void SetCubeSize(const basegfx::B3DVector& r) { maSize = r; }

private:
    basegfx::B3DPoint maPos;
    basegfx::B3DVector maSize;
};

/** An ellipsoid of that centre and size, cut into horizontal segments around the y axis and
    vertical segments from pole to pole. */
class E3dSphereObj : public E3dCompoundObject
{
public:
    TYPEINFO_OVERRIDE();
    E3dSphereObj(const basegfx::B3DPoint& rCenter, const basegfx::B3DVector& rSize);
    E3dSphereObj() : E3dSphereObj({0, 0, 0}, {1000, 1000, 1000}) {}

    QdrObject* Clone() const override { return new E3dSphereObj(*this); }
    sal_uInt16 GetObjIdentifier() const override { return E3D_SPHEREOBJ_ID; }
    std::vector<E3dFace> CreateGeometry() const override;

    const basegfx::B3DPoint& GetCenter() const { return maCenter; }
    const basegfx::B3DVector& GetSize() const { return maSize; }
    void SetCenter(const basegfx::B3DPoint& r) { maCenter = r; }
    void SetSize(const basegfx::B3DVector& r) { maSize = r; }

private:
    basegfx::B3DPoint maCenter;
    basegfx::B3DVector maSize;
};

/** A 2D outline (y down) in the z = 0 plane pushed towards the viewer by the depth attribute: a
   front and a back face for each closed polygon, and a side strip for every edge. */
class E3dExtrudeObj : public E3dCompoundObject
{
public:
    TYPEINFO_OVERRIDE();
    explicit E3dExtrudeObj(const basegfx::B2DPolyPolygon& rOutline = basegfx::B2DPolyPolygon());

    QdrObject* Clone() const override { return new E3dExtrudeObj(*this); }
    sal_uInt16 GetObjIdentifier() const override { return E3D_EXTRUDEOBJ_ID; }
    std::vector<E3dFace> CreateGeometry() const override;

    const basegfx::B2DPolyPolygon& GetExtrudePolygon() const { return maOutline; }
    void SetExtrudePolygon(const basegfx::B2DPolyPolygon& r) { maOutline = r; }
    sal_uInt32 GetExtrudeDepth() const;

private:
    basegfx::B2DPolyPolygon maOutline;
};

/** A 2D profile (x the distance from the axis, y down along it) turned about the y axis by the end
    angle attribute in the horizontal segments. */
class E3dLatheObj : public E3dCompoundObject
{
public:
    TYPEINFO_OVERRIDE();
    explicit E3dLatheObj(const basegfx::B2DPolyPolygon& rProfile = basegfx::B2DPolyPolygon());

    QdrObject* Clone() const override { return new E3dLatheObj(*this); }
    sal_uInt16 GetObjIdentifier() const override { return E3D_LATHEOBJ_ID; }
    std::vector<E3dFace> CreateGeometry() const override;

    const basegfx::B2DPolyPolygon& GetPolyPoly2D() const { return maProfile; }
    void SetPolyPoly2D(const basegfx::B2DPolyPolygon& r) { maProfile = r; }
    /** Tenths of a degree, 1 to 3600. */
    sal_uInt32 GetEndAngle() const;

private:
    basegfx::B2DPolyPolygon maProfile;
};

/** The unit normal of a plane loop, pointing to the side it turns counter-clockwise on. */
basegfx::B3DPoint E3dLoopNormal(const std::vector<basegfx::B3DPoint>& rLoop);

/** Whether an outline is usable for a body: some polygon with two distinct points, and an
    extent that is not a point. */
bool E3dIsUsableOutline(const basegfx::B2DPolyPolygon& rOutline);

/** Makes the 3D objects for QdrObjFactory while it lives. */
class E3dObjFactory
{
public:
    E3dObjFactory();
    ~E3dObjFactory();
    E3dObjFactory(const E3dObjFactory&) = delete;
    E3dObjFactory& operator=(const E3dObjFactory&) = delete;

    /** A new 3D object of the identifier; null for an unknown one. */
    static QdrObject* MakeObject(sal_uInt16 nIdentifier);

private:
    DECL_LINK(MakeObjectHdl, QdrObjFactory*);
};
