// Connectors and path objects: their points, ends attached to glue points, and geometry.
#include <shapekit/svdoedge.hxx>

#include <shapekit/svdglue.hxx>

#include <algorithm>
#include <cmath>
#include <memory>

#include "svdedgetrack.hxx"
#include "svdfit.hxx"

// Keeps the points of path objects and of connectors, whose path is computed from their two ends.
// After a direct change to the points, updateRect brings the bounding rectangle back in step with
// them. For a connector, trackEnd describes each end, CalcEdgeTrack chooses a route between them,
// and placeEnds stores that route if it differs from the present one. relayout does this with a
// broadcast, for changes to what the connector hangs on, while PlaceConnectedEnds does it silently
// after the connector's own Nbc changes. Both hold mbPlacing meanwhile, so that a change set off
// by the placing does not start another.
TYPEINIT1(QdrPathObj, QdrTextObj);
TYPEINIT1(QdrEdgeObj, QdrPathObj);

namespace
{
// The geometry record of a path: the text object's record plus the points and the kind. The kind
// belongs here because ToggleClosed changes it without touching a point.
struct QdrPathGeoData : QdrObjGeoData
{
    PolyPolygon aPath;
    QdrObjKind eKind = OBJ_PLIN;
};
} // namespace

QdrObjGeoData* QdrPathObj::GetGeoData() const
{
    auto* pGeo = new QdrPathGeoData;
    // The base class hands out a record of its own on the heap. Its contents are copied into the
    // base part of the larger record, and the temporary is freed at the end of the statement.
    static_cast<QdrObjGeoData&>(*pGeo) = *std::unique_ptr<QdrObjGeoData>(QdrTextObj::GetGeoData());
    pGeo->aPath = maPath;
    pGeo->eKind = meTextKind;
    return pGeo;
}

void QdrPathObj::SetGeoData(const QdrObjGeoData& rGeo)
{
    // The base goes first: NbcSetPathPoly then derives the rectangle from the restored points,
    // which has to be the last word. A record of another type restores the base part and leaves
    // the path alone.
    QdrTextObj::SetGeoData(rGeo);
    if (const auto* pPath = dynamic_cast<const QdrPathGeoData*>(&rGeo))
    {
        meTextKind = pPath->eKind;
        NbcSetPathPoly(pPath->aPath);
    }
    SetChanged();
}

void QdrPathObj::TakeObjInfo(QdrObjTransformInfoRec& rInfo) const
{
    const bool bShear = rInfo.bShearAllowed;
    QdrTextObj::TakeObjInfo(rInfo);
    rInfo.bShearAllowed = bShear && maPath.Count() != 0;
}

// A kind that is no path kind becomes OBJ_PLIN. Connectors take this way too: they pass OBJ_EDGE,
// which IsPathKind does not list, so the rules for OBJ_LINE never apply to them.
QdrPathObj::QdrPathObj(QdrObjKind kind, const PolyPolygon& poly)
    : QdrTextObj(IsPathKind(kind) ? kind : OBJ_PLIN), maPath(poly)
{
    // A line made without points starts as one at the origin, so that it can be placed.
    if (kind == OBJ_LINE && !maPath.Count())
        maPath.Insert(Polygon(2));
    updateRect();
}

QdrPathObj::QdrPathObj(const Point& start, const Point& end) : QdrTextObj(OBJ_LINE)
{
    Polygon aLine(2);
    aLine[0] = start;
    aLine[1] = end;
    maPath.Insert(aLine);
    updateRect();
}

bool QdrPathObj::IsPathKind(QdrObjKind kind)
{
    switch (kind)
    {
    case OBJ_LINE:
    case OBJ_PLIN:
    case OBJ_POLY:
    case OBJ_PATHLINE:
    case OBJ_PATHFILL:
    case OBJ_FREELINE:
    case OBJ_FREEFILL:
    case OBJ_SPLNLINE:
    case OBJ_SPLNFILL:
    case OBJ_PATHPOLY:
    case OBJ_PATHPLIN:
        return true;
    default:
        return false;
    }
}

bool QdrPathObj::IsClosedKind(QdrObjKind kind)
{
    switch (kind)
    {
    case OBJ_POLY:
    case OBJ_PATHFILL:
    case OBJ_FREEFILL:
    case OBJ_SPLNFILL:
    case OBJ_PATHPOLY:
        return true;
    default:
        return false;
    }
}

void QdrPathObj::updateRect()
{
    const Rectangle aBound = maPath.GetBoundRect();
    aRect = aBound.IsEmpty() ? Rectangle() : aBound;
}

void QdrPathObj::NbcSetPathPoly(const PolyPolygon& poly)
{
    maPath = poly;
    updateRect();
}

// The announcing counterpart of NbcSetPathPoly. The old bounds are taken before the points change,
// since the user call reports where the object was.
void QdrPathObj::SetPathPoly(const PolyPolygon& poly)
{
    const Rectangle old(GetCurrentBoundRect());
    NbcSetPathPoly(poly);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(QDRUSERCALL_RESIZE, old);
}

void QdrPathObj::ToggleClosed()
{
    // The first matching pair wins, so the order counts: OBJ_POLY stands in two pairs and opens to
    // OBJ_PLIN. A line toggled twice therefore goes from OBJ_LINE to OBJ_POLY to OBJ_PLIN. The
    // points stay as they are.
    static constexpr std::pair<QdrObjKind, QdrObjKind> PAIRS[] = {
        {OBJ_PLIN, OBJ_POLY},         {OBJ_PATHLINE, OBJ_PATHFILL}, {OBJ_FREELINE, OBJ_FREEFILL},
        {OBJ_SPLNLINE, OBJ_SPLNFILL}, {OBJ_PATHPLIN, OBJ_PATHPOLY}, {OBJ_LINE, OBJ_POLY},
    };
    for (const auto& [eOpen, eClosed] : PAIRS)
        if (meTextKind == eOpen || meTextKind == eClosed)
        {
            meTextKind = meTextKind == eOpen ? eClosed : eOpen;
            break;
        }
    SetChanged();
    BroadcastObjectChange();
}

namespace
{
// A line whose points all lie on one spot has no extent to scale.
bool isPointLine(QdrObjKind eKind, const PolyPolygon& rPath)
{
    if (eKind != OBJ_LINE)
        return false;
    // A path without any points passes as well, because neither loop finds a point that differs.
    for (sal_uInt16 i = 0; i < rPath.Count(); ++i)
        for (sal_uInt16 k = 0; k < rPath[i].GetSize(); ++k)
            if (rPath[i][k] != rPath[0][0])
                return false;
    return true;
}
} // namespace

void QdrPathObj::NbcSetLogicRect(const Rectangle& rect)
{
    Rectangle aNew(rect);
    aNew.Justify();
    // A line given only a rectangle runs from its top left to its bottom right corner.
    if (isPointLine(meTextKind, maPath))
    {
        const Point aLine[] = {aNew.TopLeft(), aNew.BottomRight()};
        NbcSetPathPoly(PolyPolygon(Polygon(2, aLine)));
        return;
    }
    const Rectangle aOld = maPath.GetBoundRect();
    if (aOld.IsEmpty())
    {
        // With no extent to scale from, the rectangle alone is kept. It lasts until the next
        // updateRect, which derives it from the points again.
        aRect = aNew;
        return;
    }
    qdr::FitPoints(*this, aOld, aNew);
}

void QdrPathObj::NbcMove(const Size& size)
{
    maPath.Move(size.Width(), size.Height());
    updateRect();
}

void QdrPathObj::NbcResize(const Point& ref, const Fraction& xFact, const Fraction& yFact)
{
    for (sal_uInt16 i = 0; i < maPath.Count(); ++i)
    {
        Polygon& rPoly = maPath[i];
        for (sal_uInt16 k = 0; k < rPoly.GetSize(); ++k)
        {
            Point& p = rPoly[k];
            p = Point(qdr::ScaleAbout(p.X(), ref.X(), xFact),
                      qdr::ScaleAbout(p.Y(), ref.Y(), yFact));
        }
    }
    updateRect();
}

// ---- connectors

namespace
{
// An end as the route sees it: a free end at its point; an attached one at its glue point, or
// at any of the object's when it names none (or one the object no longer has).
qdr::EdgeTrackEnd trackEnd(const QdrObject* pNode, sal_uInt16 nGlueId, const Point& rTail)
{
    qdr::EdgeTrackEnd aEnd;
    if (!pNode)
    {
        // A free end has this single anchor and leaves aBound as it was constructed, as there is
        // no object to bound.
        aEnd.aAnchors.push_back({rTail, QDRESC_SMART});
        return aEnd;
    }
    aEnd.aBound = pNode->GetSnapRect();
    // The id 0xFFFF stands for no particular glue point. If the lookup of a named one fails,
    // control falls through to the list of all connect points.
    if (QdrGluePoint aGlue; nGlueId != 0xFFFF && pNode->GetGluePoint(nGlueId, aGlue))
    {
        aEnd.aAnchors.push_back({aGlue.GetAbsolutePos(*pNode), aGlue.GetEscDir()});
        return aEnd;
    }
    for (const QdrConnectPoint& r : QdrGetConnectPoints(*pNode))
        aEnd.aAnchors.push_back({r.aPos, r.nEscDir});
    return aEnd;
}
} // namespace

// It starts as a point at the origin, so that it can be placed before it is attached.
QdrEdgeObj::QdrEdgeObj() : QdrPathObj(OBJ_EDGE, PolyPolygon(Polygon(2))) {}

QdrEdgeObj::QdrEdgeObj(const Point& start, const Point& end) : QdrPathObj(OBJ_EDGE)
{
    Polygon aLine(2);
    aLine[0] = start;
    aLine[1] = end;
    // The points have to be stored before the placing, because a free end is read back from the
    // current path.
    NbcSetPathPoly(PolyPolygon(aLine));
    PlaceConnectedEnds();
}

QdrEdgeObj::QdrEdgeObj(const QdrEdgeObj& r)
    : QdrPathObj(r), qdr::ObjectUser(), meKind(r.meKind),
      mbSuppressDefaultConnect(r.mbSuppressDefaultConnect)
{
    // A copy is not attached: the objects it would hang on belong to the original's list.
}

QdrEdgeObj::~QdrEdgeObj()
{
    // Signs off at the objects still attached, so that none of them notifies a connector that is
    // gone.
    for (End& r : maEnds)
        if (QdrObject* pNode = r.xObj.get())
            pNode->RemoveObjectUser(*this);
}

void QdrEdgeObj::SetEdgeKind(QdrEdgeKind kind)
{
    if (meKind == kind)
        return;
    meKind = kind;
    relayout();
}

// Attaches the start (index 0) or the tail (index 1), or detaches it when obj is null. A connector
// cannot hang on itself; asking for that detaches the end.
void QdrEdgeObj::ConnectToNode(bool tail, QdrObject* obj, sal_uInt16 glueId)
{
    if (obj == this)
        obj = nullptr;
    End& r = maEnds[tail ? 1 : 0];
    QdrObject* pOld = r.xObj.get();
    r.xObj.reset(obj);
    r.nGlueId = obj ? glueId : 0xFFFF;
    // The end has to hold its new object by now: releaseNode looks at both ends and signs off only
    // if neither still uses the old one. With both ends on one object, moving one of them keeps
    // the registration.
    if (pOld && pOld != obj)
        releaseNode(pOld);
    if (obj)
        obj->AddObjectUser(*this);
    relayout();
}

void QdrEdgeObj::releaseNode(QdrObject* obj)
{
    if (maEnds[0].xObj.get() != obj && maEnds[1].xObj.get() != obj)
        obj->RemoveObjectUser(*this);
}

// The end stays where it was: the object it hung on is asked nothing more.
void QdrEdgeObj::ObjectInDestruction(const QdrObject& object)
{
    // The loop runs on after a hit because both ends may hang on the same object.
    for (End& r : maEnds)
        if (r.xObj.get() == &object)
        {
            r.xObj.reset();
            r.nGlueId = 0xFFFF;
        }
}

void QdrEdgeObj::ObjectChanged(const QdrObject& /*object*/)
{
    relayout();
}

void QdrEdgeObj::relayout()
{
    if (mbPlacing)
        return;
    // Held through the broadcast: connectors attached to each other follow once.
    mbPlacing = true;
    if (placeEnds())
    {
        SetChanged();
        BroadcastObjectChange();
    }
    mbPlacing = false;
}

// Tells where an attached end meets its object; for a free end it returns false and leaves out
// untouched. Both ends are described even though one is asked for, since the route picks the two
// anchors together. The index it returns refers to the anchor list passed in.
bool QdrEdgeObj::GetConnectedPos(bool tail, Point& out) const
{
    if (!maEnds[tail ? 1 : 0].xObj.get())
        return false;
    const qdr::EdgeTrackEnd aEnds[2] = {
        trackEnd(maEnds[0].xObj.get(), maEnds[0].nGlueId, GetTailPoint(false)),
        trackEnd(maEnds[1].xObj.get(), maEnds[1].nGlueId, GetTailPoint(true))};
    const qdr::EdgeTrack aTrack = qdr::CalcEdgeTrack(meKind, aEnds[0], aEnds[1]);
    const std::size_t nAnchor = tail ? aTrack.nEndAnchor : aTrack.nStartAnchor;
    out = aEnds[tail ? 1 : 0].aAnchors[nAnchor].aPos;
    return true;
}

bool QdrEdgeObj::PlaceConnectedEnds()
{
    if (mbPlacing)
        return false;
    mbPlacing = true;
    const bool bMoved = placeEnds();
    mbPlacing = false;
    return bMoved;
}

// Free ends take part with their present position, so whatever moved the path before this call has
// moved them too. Returns false when the stored path already equals the route, which spares
// relayout a needless broadcast.
bool QdrEdgeObj::placeEnds()
{
    const qdr::EdgeTrack aTrack = qdr::CalcEdgeTrack(
        meKind, trackEnd(maEnds[0].xObj.get(), maEnds[0].nGlueId, GetTailPoint(false)),
        trackEnd(maEnds[1].xObj.get(), maEnds[1].nGlueId, GetTailPoint(true)));
    const PolyPolygon aPath(aTrack.aPoly);
    if (GetPathPoly().Count() == 1 && GetPathPoly() == aPath)
        return false;
    NbcSetPathPoly(aPath);
    return true;
}

void QdrEdgeObj::NbcSetLogicRect(const Rectangle& rect)
{
    const Rectangle aOld = GetPathPoly().GetBoundRect();
    // A connector with no extent yet, such as a new one with both points at the origin, is
    // stretched from corner to corner: the rectangle (100,200) to (500,300) gives exactly those
    // two points. The base class does this for OBJ_LINE, which a connector's kind is not.
    if (aOld.IsEmpty() || (aOld.GetWidth() <= 1 && aOld.GetHeight() <= 1))
    {
        Rectangle aNew(rect);
        aNew.Justify();
        const Point aLine[] = {aNew.TopLeft(), aNew.BottomRight()};
        NbcSetPathPoly(PolyPolygon(Polygon(2, aLine)));
    }
    else
        QdrPathObj::NbcSetLogicRect(rect);
    PlaceConnectedEnds();
}

// The connector's own changes leave an attached end where it belongs.
void QdrEdgeObj::NbcMove(const Size& size)
{
    QdrPathObj::NbcMove(size);
    PlaceConnectedEnds();
}

void QdrEdgeObj::NbcResize(const Point& ref, const Fraction& xFact, const Fraction& yFact)
{
    QdrPathObj::NbcResize(ref, xFact, yFact);
    PlaceConnectedEnds();
}

void QdrEdgeObj::NbcRotate(const Point& ref, sal_Int32 angle, double sn, double cs)
{
    QdrPathObj::NbcRotate(ref, angle, sn, cs);
    PlaceConnectedEnds();
}

QdrObject* QdrEdgeObj::GetConnectedNode(bool tail) const
{
    return maEnds[tail ? 1 : 0].xObj.get();
}

Point QdrEdgeObj::GetTailPoint(bool tail) const
{
    const PolyPolygon& rPath = GetPathPoly();
    if (!rPath.Count() || !rPath[0].GetSize())
        return Point();
    const Polygon& rPoly = rPath[0];
    return tail ? rPoly[sal_uInt16(rPoly.GetSize() - 1)] : rPoly[0];
}

// Works on a copy of the path and makes sure of two points, so that start and tail are never the
// same one. A position given to an attached end does not last, as the placing puts it back on its
// object.
void QdrEdgeObj::SetTailPoint(bool tail, const Point& pt)
{
    PolyPolygon aPath = GetPathPoly();
    if (!aPath.Count())
        aPath.Insert(Polygon(2));
    Polygon& rPoly = aPath[0];
    if (rPoly.GetSize() < 2)
        rPoly.SetSize(2);
    rPoly[tail ? sal_uInt16(rPoly.GetSize() - 1) : 0] = pt;
    NbcSetPathPoly(aPath);
    PlaceConnectedEnds();
}
