// The drawing view with 3D: making scenes for new bodies, turning marked 2D objects into
// extruded or rotated bodies, breaking scenes back into 2D polygons, and the 3D attributes of
// the marked scenes. Every edit is one undo step of the model.

#pragma once

#include <shapekit/scene3d.hxx>
#include <shapekit/svdview.hxx>

#include <basegfx/polygon/b2dpolygon.hxx>

class QfxItemSet;

/** The defaults new scenes and bodies are made with. */
struct E3dDefaultAttributes
{
    double fDefaultCamPosZ = 10000.0;
    double fDefaultCamFocal = 10000.0;
    sal_uInt32 nDefaultExtrudeDepth = 1000;
};

class E3dView : public QdrView
{
public:
    explicit E3dView(QdrModel* pModel, OutputDevice* pOut = nullptr);
    ~E3dView() override;

    const E3dDefaultAttributes& Get3DDefaultAttributes() const { return maDefaults; }
    double GetDefaultCamPosZ() const { return maDefaults.fDefaultCamPosZ; }
    double GetDefaultCamFocal() const { return maDefaults.fDefaultCamFocal; }

    /** A new scene holding the body (which it takes), its camera looking down the z axis at
        the default distance beyond the body, its view window the body's projection; the scene
        is what BegCreatePreparedObj then makes. */
    E3dScene* SetCurrent3DObj(E3dObject* pObj);

    /** Whether the marked objects can become bodies: some has a usable outline and none is a
        3D object. */
    bool IsConvertTo3DObjPossible() const;
    /** The marked objects with a usable outline become bodies of one scene in the place of the
        lowest of them: extruded, or turned about the axis through the two points (model
        coordinates). The scene is marked. One undo step; false when nothing was converted. */
    bool ConvertMarkedObjTo3D(bool bExtrude, const Point& rAxis1, const Point& rAxis2);

    /** Rotation body creation: started on the marked objects with the axis (the view's mirror
        axis, GetRef1/GetRef2) along the left edge of their rectangle. */
    void Start3DCreation();
    bool Is3DRotationCreationActive() const { return mbRotationCreation; }
    void Set3DCreationAxis(const Point& rAxis1, const Point& rAxis2);
    /** Makes the rotation bodies (about the left edge with bUseDefaultValuesForMirrorAxes, else
        about the axis set) and ends the creation. */
    void End3DCreation(bool bUseDefaultValuesForMirrorAxes = false);
    void Reset3DCreation() { mbRotationCreation = false; }

    /** Whether a 3D scene is marked. */
    bool IsBreak3DObjPossible() const;
    /** Each marked scene becomes a group of the polygons it shows; one undo step. */
    void Break3DObj();
    /** The marked objects become polygon objects: 2D objects with an outline their polygons
        (curves by their points), scenes the group of polygons they show. One undo step. */
    void ConvertMarkedToPolyObj(bool bLineToArea);

    /** The 3D attributes (and fill and line) of the first marked body, with the camera's
        distance and focal length; the defaults when no scene is marked. */
    void Get3DAttributes(QfxItemSet& rAttr) const;
    /** Applies the set's 3D attributes and fill and line to every body of the marked scenes,
        distance and focal length to their cameras; one undo step. A segment count, depth,
        angle, distance or focal length out of range refuses the whole set (false, nothing
        changed); false too when no scene is marked. */
    bool Set3DAttributes(const QfxItemSet& rAttr);

private:
    std::vector<E3dScene*> markedScenes() const;

    E3dDefaultAttributes maDefaults;
    bool mbRotationCreation = false;
};
