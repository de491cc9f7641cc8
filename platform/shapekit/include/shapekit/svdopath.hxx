// Lines, polylines, polygons and bezier paths: objects made of a poly-polygon in the model's
// coordinates. Their rectangle is the polygon's bound; moving or resizing them moves or scales
// their points.

#pragma once

#include <shapekit/svdotext.hxx>

#include <basetools/poly.hxx>

class QdrPathObj : public QdrTextObj
{
public:
    TYPEINFO_OVERRIDE();

    /** kind is one of OBJ_LINE, OBJ_PLIN, OBJ_POLY, OBJ_PATHLINE, OBJ_PATHFILL, OBJ_FREELINE,
        OBJ_FREEFILL, OBJ_SPLNLINE, OBJ_SPLNFILL, OBJ_PATHPOLY, OBJ_PATHPLIN (others make a
        polyline). */
    explicit QdrPathObj(QdrObjKind kind = OBJ_PLIN, const PolyPolygon& poly = PolyPolygon());
    /** A line from start to end. */
    QdrPathObj(const Point& start, const Point& end);

    QdrObject* Clone() const override { return new QdrPathObj(*this); }
    /** Its points can be slanted. */
    void TakeObjInfo(QdrObjTransformInfoRec& rInfo) const override;
    sal_uInt16 GetObjIdentifier() const override { return sal_uInt16(meTextKind); }
    bool IsClosedObj() const override { return IsClosedKind(meTextKind); }
    /** The kinds a path object is made as (connectors are their own class). */
    static bool IsPathKind(QdrObjKind kind);
    static bool IsClosedKind(QdrObjKind kind);

    const PolyPolygon& GetPathPoly() const { return maPath; }
    void NbcSetPathPoly(const PolyPolygon& poly);
    void SetPathPoly(const PolyPolygon& poly);
    /** Switches between the open and the closed kind of its family (polyline and polygon, open
        and filled path, ...). */
    void ToggleClosed();

    /** The rectangle is the polygon's bound; setting one scales the points into it. */
    void NbcSetLogicRect(const Rectangle& rect) override;
    void NbcMove(const Size& size) override;
    void NbcResize(const Point& ref, const Fraction& xFact, const Fraction& yFact) override;
    /** The points turn; a path keeps no angle. */
    void NbcRotate(const Point& ref, sal_Int32 angle, double sn, double cs) override;
    /** With the points and the kind (open or closed), which point edits change. */
    QdrObjGeoData* GetGeoData() const override;
    void SetGeoData(const QdrObjGeoData& geo) override;
    const Rectangle& GetSnapRect() const override { return aRect; }
    void NbcSetSnapRect(const Rectangle& rect) override { NbcSetLogicRect(rect); }

protected:
    QdrPathObj(const QdrPathObj& r) = default;
    void updateRect();

private:
    PolyPolygon maPath;
};
