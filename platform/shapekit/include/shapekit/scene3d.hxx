// A 3D scene: a 2D object holding 3D objects, shown through its camera. The scene's
// transformation places its members; the camera looks from its position at the look-at point
// and projects (in perspective or parallel) onto its view window, a rectangle of the look-at
// plane that the scene's 2D rectangle shows. Painted as flat-shaded faces lit by the scene's
// lights, the farthest first.

#pragma once

#include <shapekit/obj3d.hxx>

#include <basetools/poly.hxx>

#include <memory>

class OutputDevice;
class QdrObjList;

/** A 2D rectangle in doubles (the camera's view window). */
struct E3dViewWindow
{
    double fX = -500.0;
    double fY = -500.0;
    double fWidth = 1000.0;
    double fHeight = 1000.0;
    bool operator==(const E3dViewWindow& r) const
    {
        return fX == r.fX && fY == r.fY && fWidth == r.fWidth && fHeight == r.fHeight;
    }
};

class Camera3D
{
public:
    Camera3D() = default;
    Camera3D(const basegfx::B3DPoint& rPos, const basegfx::B3DPoint& rLookAt, double fFocalLength)
        : maPosition(rPos), maLookAt(rLookAt), mfFocalLength(fFocalLength)
    {
    }

    void SetPosAndLookAt(const basegfx::B3DPoint& rPos, const basegfx::B3DPoint& rLookAt)
    {
        maPosition = rPos;
        maLookAt = rLookAt;
    }
    void SetPosition(const basegfx::B3DPoint& r) { maPosition = r; }
    const basegfx::B3DPoint& GetPosition() const { return maPosition; }
    const basegfx::B3DPoint& GetLookAt() const { return maLookAt; }
    /** The distance at which the projection keeps sizes; refused (false) unless positive. */
    bool SetFocalLength(double f);
    double GetFocalLength() const { return mfFocalLength; }
    /** Turned about the line of sight, radians. */
    void SetBankAngle(double f) { mfBankAngle = f; }
    double GetBankAngle() const { return mfBankAngle; }
    /** Which way is up in the picture, as a unit vector across the line of sight. */
    basegfx::B3DPoint GetUpVector() const;
    /** Turns the camera about its line of sight until up in the picture points along the
        vector's part across it; refused (false) for a vector along the line of sight. */
    bool SetUpVector(const basegfx::B3DPoint& rUp);
    void SetPerspective(bool b) { mbPerspective = b; }
    bool IsPerspective() const { return mbPerspective; }
    /** Refused (false) for a window without area. */
    bool SetViewWindow(double fX, double fY, double fWidth, double fHeight);
    const E3dViewWindow& GetViewWindow() const { return maViewWindow; }
    /** What the camera returns to (the 3D effects' reset). */
    void SetDefaults(const basegfx::B3DPoint& rPos, const basegfx::B3DPoint& rLookAt,
                     double fFocalLength, double fBankAngle);
    void Reset();

    /** The point in the camera's coordinates: x right, y up, z the distance ahead. */
    basegfx::B3DPoint ToEye(const basegfx::B3DPoint& rPoint) const;
    /** The point projected onto the view window's plane. */
    basegfx::B3DPoint Project(const basegfx::B3DPoint& rPoint) const;

    bool operator==(const Camera3D& r) const;

private:
    basegfx::B3DPoint maPosition{0, 0, 10000};
    basegfx::B3DPoint maLookAt;
    double mfFocalLength = 10000.0;
    double mfBankAngle = 0.0;
    bool mbPerspective = true;
    E3dViewWindow maViewWindow;
    basegfx::B3DPoint maDefaultPosition{0, 0, 10000};
    basegfx::B3DPoint maDefaultLookAt;
    double mfDefaultFocalLength = 10000.0;
    double mfDefaultBankAngle = 0.0;
};

class E3dScene : public E3dObject
{
public:
    TYPEINFO_OVERRIDE();

    E3dScene();
    ~E3dScene() override;

    QdrObject* Clone() const override { return new E3dScene(*this); }
    sal_uInt16 GetObjIdentifier() const override { return E3D_SCENE_ID; }
    QdrObjList* GetSubList() const override { return mpSub.get(); }
    void TakeObjInfo(QdrObjTransformInfoRec& rInfo) const override;
    void SetModel(QdrModel* pModel) override;
    void SetPage(QdrPage* pPage) override;

    /** Takes ownership of a 3D object (others are deleted and refused: false). */
    bool Insert3DObj(E3dObject* pObj);
    /** Takes the object out; the caller owns it. */
    E3dObject* Remove3DObj(E3dObject* pObj);
    sal_uInt32 Get3DObjCount() const;
    E3dObject* Get3DObj(sal_uInt32 n) const;

    const Camera3D& GetCamera() const { return maCamera; }
    void NbcSetCamera(const Camera3D& rCamera);
    void SetCamera(const Camera3D& rCamera);

    /** The view window becomes the projection's extent of the members (nothing for an empty
        scene). */
    void FitViewWindowToContent();

    /** The scene's light (its own attributes): ambient and the lights switched on, each with
        its direction towards the light in the coordinates the camera stands in. */
    struct Light
    {
        basegfx::B3DPoint aDirection;
        Color aColor;
    };
    Color GetAmbientColor() const;
    std::vector<Light> GetLightsOn() const;
    bool GetTwoSidedLighting() const;
    E3dShadeMode GetShadeMode() const;
    /** Degrees the ground the shadows fall on is tilted towards the viewer, 0 to 90. */
    sal_uInt16 GetShadowSlant() const;

    basegfx::B3DRange GetBoundVolume() const override;
    void CollectFaces(std::vector<E3dFace>& rFaces,
                      const basegfx::B3DHomMatrix& rToOuter) const override;

    /** The faces as the scene shows them in 2D: the shadows first, then each face turned to
        the viewer (or shown from behind where its body is double-sided) projected into the
        rectangle and lit by the scene's lights, the farthest first. */
    struct Painted
    {
        PolyPolygon aPolygon;
        Color aFillColor;
        bool bFilled = true;
        bool bLined = false;
        Color aLineColor;
        /** A textured face's pixels over aTextureRect, shown inside the polygon. */
        Bitmap aTexture;
        Rectangle aTextureRect;
    };
    std::vector<Painted> GetPaintedFaces() const;
    void Paint(OutputDevice& rOut) const;

    /** The rectangle is the scene's; turning turns the scene about the line of sight too. */
    void NbcRotate(const Point& rRef, sal_Int32 nAngle, double fSin, double fCos) override;
    QdrObject* CheckHit(const Point& rPnt, sal_uInt16 nTol,
                        const SetOfByte* pVisibleLayers) const override;
    bool IsClosedObj() const override { return true; }

    QdrObjGeoData* GetGeoData() const override;
    void SetGeoData(const QdrObjGeoData& rGeo) override;

protected:
    E3dScene(const E3dScene& r);

private:
    std::unique_ptr<QdrObjList> mpSub;
    Camera3D maCamera;
};

/** The scene the editing views make (the same scene; its own identifier). */
class E3dPolyScene : public E3dScene
{
public:
    TYPEINFO_OVERRIDE();
    E3dPolyScene() = default;
    QdrObject* Clone() const override { return new E3dPolyScene(*this); }
    sal_uInt16 GetObjIdentifier() const override { return E3D_POLYSCENE_ID; }

protected:
    E3dPolyScene(const E3dPolyScene& r) = default;
};
