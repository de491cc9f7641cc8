// Editing the points of path objects: the questions and edits the bezier bar asks of whatever
// edits points (the drawing view over the marked paths' marked points, or a smart tag over
// its own path), and the handle of one point of a marked path.

#pragma once

#include <shapekit/svdhdl.hxx>

#include <sal/types.h>

class Polygon;
class QdrObject;

/** The kind of the segments that start at the marked points. */
enum QdrPathSegmentKind : sal_uInt16
{
    QDRPATHSEGMENT_DONTCARE = 0, // mixed
    QDRPATHSEGMENT_LINE = 1,
    QDRPATHSEGMENT_CURVE = 2,
    QDRPATHSEGMENT_TOGGLE = 3 // lines become curves, or curves lines when all are curves
};

/** How a marked point joins the curves on its two sides. */
enum QdrPathSmoothKind : sal_uInt16
{
    QDRPATHSMOOTH_DONTCARE = 0,   // mixed
    QDRPATHSMOOTH_ANGULAR = 1,    // a corner
    QDRPATHSMOOTH_ASYMMETRIC = 2, // smooth: the control points in line, any distance
    QDRPATHSMOOTH_SYMMETRIC = 3   // in line at equal distances
};

/** Whether the marked paths are closed. */
enum QdrObjClosedKind : sal_uInt16
{
    QDROBJCLOSED_DONTCARE = 0,
    QDROBJCLOSED_OPEN = 1,
    QDROBJCLOSED_CLOSED = 2
};

/** The edits of one polygon's points that the bezier bar's commands are made of; a point is an
    index into the polygon, control points counted. */
namespace qdrpoly
{
/** A curve starts at the point. */
bool IsCurveAt(const Polygon& rPoly, sal_uInt16 nPoint);
/** A segment starts at the point: it is no control point and not the last point. */
bool HasSegmentAt(const Polygon& rPoly, sal_uInt16 nPoint);
/** A control point lies beside the point: it joins curves and can be smooth. */
bool HasControlBeside(const Polygon& rPoly, sal_uInt16 nPoint);
/** The segment starting at the point becomes a curve or a line. */
void SetSegmentKind(Polygon& rPoly, sal_uInt16 nPoint, bool bCurve);
/** The point joins its curves so. */
void SetSmooth(Polygon& rPoly, sal_uInt16 nPoint, QdrPathSmoothKind eKind);
} // namespace qdrpoly

class IPolyPolygonEditorController
{
public:
    /** The marked points go (with their control points); a polygon left with too few points
        goes, and an object left with no polygon. One undo step. */
    virtual void DeleteMarkedPoints() = 0;
    virtual bool IsDeleteMarkedPointsPossible() const = 0;
    /** A closed polygon opens at each marked point, an open one breaks in two there (the part
        after it a new object). One undo step. */
    virtual void RipUpAtMarkedPoints() = 0;
    virtual bool IsRipUpAtMarkedPointsPossible() const = 0;
    virtual bool IsSetMarkedSegmentsKindPossible() const = 0;
    virtual QdrPathSegmentKind GetMarkedSegmentsKind() const = 0;
    virtual void SetMarkedSegmentsKind(QdrPathSegmentKind eKind) = 0;
    virtual bool IsSetMarkedPointsSmoothPossible() const = 0;
    virtual QdrPathSmoothKind GetMarkedPointsSmooth() const = 0;
    virtual void SetMarkedPointsSmooth(QdrPathSmoothKind eKind) = 0;
    /** Each marked path closed (bToggle: closed or opened by turns; else opened with bOpen).
        One undo step. */
    virtual void CloseMarkedObjects(bool bToggle = true, bool bOpen = false) = 0;
    virtual bool IsOpenCloseMarkedObjectsPossible() const = 0;
    virtual QdrObjClosedKind GetMarkedObjectsClosedState() const = 0;

protected:
    ~IPolyPolygonEditorController() = default;
};

/** The handle of a point of a marked path (HDL_POLY), or of a control point beside a marked
    point (HDL_BWGT). The index counts through the path's polygons in order, control points
    included. */
class QdrPolyHdl : public QdrHdl
{
public:
    QdrPolyHdl(const Point& rPos, QdrHdlKind eKind, QdrObject* pObj, sal_uInt16 nIndex)
        : QdrHdl(rPos, eKind), mpObj(pObj), mnIndex(nIndex)
    {
    }
    QdrObject* GetObj() const { return mpObj; }
    sal_uInt16 GetPointIndex() const { return mnIndex; }

private:
    QdrObject* mpObj;
    sal_uInt16 mnIndex;
};
