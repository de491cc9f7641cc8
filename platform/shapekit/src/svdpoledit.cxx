// Point editing of the marked paths: their point handles, marking and dragging points,
// inserting a point, and the edits of the marked points (delete, rip up, segment kinds,
// smoothness, open and close). A point is named by its index through the path's polygons,
// control points included; edits that add or take control points keep the marks on the same
// points by their order among the points that are not control points.

#include "segmentdistance.hxx"
#include "svdpointdrag.hxx"

#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdview.hxx>

#include <guikit/outdev.hxx>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace
{
using PointMarks = std::vector<std::pair<const QdrObject*, sal_uInt16>>;

// A point as polygon number and index within that polygon, the form the edits work in. The point
// marks and the handles hold the flat index instead; locate and flatIndex turn one into the other.
struct PolyPos
{
    sal_uInt16 nPoly;
    sal_uInt16 nPoint;
};

/** Where the flat index lies in the poly-polygon; false beyond its end. */
bool locate(const PolyPolygon& rPoly, sal_uInt16 nIndex, PolyPos& rPos)
{
    for (sal_uInt16 i = 0; i < rPoly.Count(); ++i)
    {
        const sal_uInt16 nSize = rPoly.GetObject(i).GetSize();
        // With polygons of 4 and 3 points, index 5 is not below 4, becomes 1 and is found as point
        // 1 of polygon 1. Index 7 runs past both, and rPos is then left as it was.
        if (nIndex < nSize)
        {
            rPos = PolyPos{i, nIndex};
            return true;
        }
        nIndex = sal_uInt16(nIndex - nSize);
    }
    return false;
}

// The reverse of locate: with polygons of 4 and 3 points, polygon 1 and point 1 give 4 + 1 = 5.
// The position must name an existing polygon; nothing is checked here.
sal_uInt16 flatIndex(const PolyPolygon& rPoly, const PolyPos& rPos)
{
    sal_uInt16 nIndex = 0;
    for (sal_uInt16 i = 0; i < rPos.nPoly; ++i)
        nIndex = sal_uInt16(nIndex + rPoly.GetObject(i).GetSize());
    return sal_uInt16(nIndex + rPos.nPoint);
}

/** The order of a point among the points of its polygon that are not control points. */
sal_uInt16 ordinalOf(const Polygon& rPoly, sal_uInt16 nPoint)
{
    // In a curve of point, control, control, point the last one has order 1 although its index is
    // 3. Turning the curve into a line changes the index to 1 but not the order, which is why
    // marks are carried over edits in this form.
    sal_uInt16 nOrd = 0;
    for (sal_uInt16 j = 0; j < nPoint; ++j)
        if (!rPoly.IsControl(j))
            ++nOrd;
    return nOrd;
}

/** The point of that order; the size of the polygon when there is none. */
sal_uInt16 pointOfOrdinal(const Polygon& rPoly, sal_uInt16 nOrd)
{
    // The count goes down at points only, as the test for a control point comes first and ends the
    // condition. For order 1 in point, control, control, point it drops to 0 at index 0, skips 1
    // and 2, and index 3 is returned.
    for (sal_uInt16 j = 0; j < rPoly.GetSize(); ++j)
        if (!rPoly.IsControl(j) && nOrd-- == 0)
            return j;
    return rPoly.GetSize();
}

/** The marked points of the object, in its polygons (sorted). */
std::vector<PolyPos> markedPoints(const PointMarks& rMarks, const QdrPathObj& rPath)
{
    // A mark whose index lies beyond the path's points is left out, so callers can use each
    // position without a further range check as long as the path is unchanged.
    std::vector<PolyPos> aPoints;
    for (const auto& [pObj, nIndex] : rMarks)
        if (pObj == &rPath)
            if (PolyPos aPos; locate(rPath.GetPathPoly(), nIndex, aPos))
                aPoints.push_back(aPos);
    // Ascending order is what lets callers walk the result backwards and insert or remove points
    // without shifting the positions still to come.
    std::sort(aPoints.begin(), aPoints.end(),
              [](const PolyPos& a, const PolyPos& b)
              { return a.nPoly != b.nPoly ? a.nPoly < b.nPoly : a.nPoint < b.nPoint; });
    return aPoints;
}

bool isCurveAt(const Polygon& rPoly, sal_uInt16 nPoint)
{
    // A curve takes four entries: its start, two control points and its end. So three entries must
    // follow the start, and the first of them being a control point tells it from a line.
    return nPoint + 3 < rPoly.GetSize() && rPoly.IsControl(sal_uInt16(nPoint + 1));
}

/** Whether a segment starts at the point: it is not the last of its polygon. */
bool hasSegmentAt(const Polygon& rPoly, sal_uInt16 nPoint)
{
    if (rPoly.IsControl(nPoint))
        return false;
    for (sal_uInt16 j = sal_uInt16(nPoint + 1); j < rPoly.GetSize(); ++j)
        if (!rPoly.IsControl(j))
            return true;
    return false;
}

// This decides whether smoothness means anything at a point: a corner between two straight lines
// has no control point to put in line.
bool hasControlBeside(const Polygon& rPoly, sal_uInt16 nPoint)
{
    return (nPoint > 0 && rPoly.IsControl(sal_uInt16(nPoint - 1))) ||
           (nPoint + 1 < rPoly.GetSize() && rPoly.IsControl(sal_uInt16(nPoint + 1)));
}

// Coordinates are rounded to the nearest unit, not cut off: from 0 to 10, a third gives 3 and two
// thirds give 7.
Point lerp(const Point& a, const Point& b, double t)
{
    return Point(long(std::lround(a.X() + (b.X() - a.X()) * t)),
                 long(std::lround(a.Y() + (b.Y() - a.Y()) * t)));
}

/** The segment starting at the point becomes a curve (control points at a third and two
    thirds of the line) or a line. */
void setSegmentKind(Polygon& rPoly, sal_uInt16 nPoint, bool bCurve)
{
    // A segment that is of the wanted kind already is left alone, so a curve asked to be a curve
    // keeps the control points it has.
    if (bCurve == isCurveAt(rPoly, nPoint))
        return;
    if (!bCurve)
    {
        rPoly.Remove(sal_uInt16(nPoint + 1), 2);
        return;
    }
    // Both ends are read before the inserts move them. The farther control point goes in first and
    // the nearer one then pushes it back at the same index: from (0,0) to (90,0) the order becomes
    // 0, 60, 90 and then 0, 30, 60, 90. A point must follow nPoint, which the callers here check
    // with hasSegmentAt.
    const Point aStart = rPoly.GetPoint(nPoint);
    const Point aEnd = rPoly.GetPoint(sal_uInt16(nPoint + 1));
    rPoly.Insert(sal_uInt16(nPoint + 1), lerp(aStart, aEnd, 2.0 / 3.0), POLY_CONTROL);
    rPoly.Insert(sal_uInt16(nPoint + 1), lerp(aStart, aEnd, 1.0 / 3.0), POLY_CONTROL);
}

double length(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

/** The point's flag, and for a smooth join its two control points put in line through it
    (the symmetric join at their mean distance). */
void setSmooth(Polygon& rPoly, sal_uInt16 nPoint, QdrPathSmoothKind eKind)
{
    const PolyFlags eFlag = eKind == QDRPATHSMOOTH_SYMMETRIC    ? POLY_SYMMTR
                            : eKind == QDRPATHSMOOTH_ASYMMETRIC ? POLY_SMOOTH
                                                                : POLY_NORMAL;
    // The flag is set even where the point has a control point on one side only. Nothing can be
    // put in line there, so only the flag changes.
    rPoly.SetFlags(nPoint, eFlag);
    if (eFlag == POLY_NORMAL || nPoint == 0 || nPoint + 1 >= rPoly.GetSize() ||
        !rPoly.IsControl(sal_uInt16(nPoint - 1)) || !rPoly.IsControl(sal_uInt16(nPoint + 1)))
        return;
    const Point aP = rPoly.GetPoint(nPoint);
    const Point aPrev = rPoly.GetPoint(sal_uInt16(nPoint - 1));
    const Point aNext = rPoly.GetPoint(sal_uInt16(nPoint + 1));
    // Worked through for a point at (0,0), the control before it at (-10,0) and the one after at
    // (0,20): the unit vectors (0,1) and (-1,0) subtract to (1,1), so the join runs along the
    // diagonal. A symmetric join uses the mean length 15 and puts the controls at (11,11) and
    // (-11,-11); a smooth one keeps the lengths 20 and 10.
    double fLenPrev = length(double(aPrev.X() - aP.X()), double(aPrev.Y() - aP.Y()));
    double fLenNext = length(double(aNext.X() - aP.X()), double(aNext.Y() - aP.Y()));
    // the direction halfway between the way out and the way back in
    double fDX = (aNext.X() - aP.X()) / std::max(1.0, fLenNext) -
                 (aPrev.X() - aP.X()) / std::max(1.0, fLenPrev);
    // A length below 1 is taken as 1, so a control point lying on its point adds nothing to the
    // direction instead of dividing by zero, and the other control point decides alone.
    double fDY = (aNext.Y() - aP.Y()) / std::max(1.0, fLenNext) -
                 (aPrev.Y() - aP.Y()) / std::max(1.0, fLenPrev);
    const double fLen = length(fDX, fDY);
    // The two directions cancel out when both control points lie the same way from the point, or
    // both on it. There is no line to choose then, and they stay where they are with the flag
    // already set.
    if (fLen == 0.0)
        return;
    fDX /= fLen;
    fDY /= fLen;
    if (eFlag == POLY_SYMMTR)
        fLenPrev = fLenNext = (fLenPrev + fLenNext) / 2.0;
    rPoly.SetPoint(Point(aP.X() + long(std::lround(fDX * fLenNext)),
                         aP.Y() + long(std::lround(fDY * fLenNext))),
                   sal_uInt16(nPoint + 1));
    rPoly.SetPoint(Point(aP.X() - long(std::lround(fDX * fLenPrev)),
                         aP.Y() - long(std::lround(fDY * fLenPrev))),
                   sal_uInt16(nPoint - 1));
}

/** Takes the point out with the control points of the curve that ends at it (of the one that
    starts at it, for the first point): the segments on both sides become one. */
void removePoint(Polygon& rPoly, sal_uInt16 nPoint)
{
    // With points at 0, 3 and 6 and control points between them, removing point 3 takes out
    // entries 1 to 3. Point 0 is then followed by the control points of the second curve, which
    // now runs from 0 to 6. Taking the point alone would leave four control points in a row.
    if (nPoint >= 2 && rPoly.IsControl(sal_uInt16(nPoint - 1)))
        rPoly.Remove(sal_uInt16(nPoint - 2), 3);
    else if (nPoint == 0 && isCurveAt(rPoly, 0))
        rPoly.Remove(0, 3);
    else
        rPoly.Remove(nPoint, 1);
}

// The repeated start of a closed polygon counts as well, so callers that want distinct points have
// to take one off.
sal_uInt16 pointCount(const Polygon& rPoly)
{
    sal_uInt16 n = 0;
    for (sal_uInt16 j = 0; j < rPoly.GetSize(); ++j)
        if (!rPoly.IsControl(j))
            ++n;
    return n;
}

/** A closed polygon that repeats its first point at its end: the two are one point. */
bool repeatsStart(const Polygon& rPoly)
{
    // The size test keeps a line of two equal points, such as BegInsObjPoint starts with, from
    // being taken for a closed polygon.
    return rPoly.GetSize() > 2 && rPoly.IsClosed();
}

/** Whether the segment that closes a polygon of a closed object without repeating its start
    begins at the point: the last point joins the first. */
bool hasClosingSegmentAt(const Polygon& rPoly, sal_uInt16 nPoint, bool bClosed)
{
    // In a closed object's polygon of three points without a repeated start, point 2 begins the
    // segment back to point 0. With two points there is no such segment, since it would only run
    // back along the first.
    return bClosed && !repeatsStart(rPoly) && pointCount(rPoly) > 2 &&
           nPoint + 1 == rPoly.GetSize() && !rPoly.IsControl(nPoint);
}

/** Whether a segment, drawn or closing, begins at the point. */
bool startsSegment(const Polygon& rPoly, sal_uInt16 nPoint, bool bClosed)
{
    return hasSegmentAt(rPoly, nPoint) || hasClosingSegmentAt(rPoly, nPoint, bClosed);
}

// Marked objects of other kinds are skipped. The result is a list of its own, so the edits can
// change the marking while they go through it.
std::vector<QdrPathObj*> markedPaths(const QdrMarkList& rMarks)
{
    std::vector<QdrPathObj*> aPaths;
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        if (auto* pPath = dynamic_cast<QdrPathObj*>(rMarks.GetMark(i)->GetMarkedQdrObj()))
            aPaths.push_back(pPath);
    return aPaths;
}

/** The answers of the marked points, joined: one answer, or the mixed one. */
template <class T> struct Joined
{
    // Comparing with the latest value alone is enough, because bMixed stays set once two
    // neighbouring answers differ: A, B, B is mixed from the second on. bAny keeps the first
    // answer from being compared with the default value.
    bool bAny = false;
    bool bMixed = false;
    T eValue{};
    void add(T e)
    {
        if (bAny && e != eValue)
            bMixed = true;
        bAny = true;
        eValue = e;
    }
};

using shapekit::distanceToSegment;
} // namespace

// ---- marks and handles ----------------------------------------------------------------------

void QdrView::UnmarkAllPoints()
{
    if (maPointMarks.empty())
        return;
    // The handles are rebuilt because the control points' handles appear only beside marked points
    // and have to go with the marks.
    maPointMarks.clear();
    AdjustMarkHdl();
}

bool QdrView::isPointEditing() const
{
    // The qualified call runs this class's own count, whatever a derived view may override.
    return !IsFrameHandles() && QdrView::GetMarkablePointCount() != 0;
}

bool QdrView::IsPointMarkable(const QdrHdl& rHdl) const
{
    // Control points have handles of kind HDL_BWGT and so can be dragged but not marked; the code
    // relies on marks naming points only.
    const auto* pHdl = dynamic_cast<const QdrPolyHdl*>(&rHdl);
    return pHdl && pHdl->GetKind() == HDL_POLY && !IsFrameHandles();
}

bool QdrView::MarkPoint(QdrHdl& rHdl, bool bUnmark)
{
    if (!QdrView::IsPointMarkable(rHdl))
        return false;
    const auto& rPoly = static_cast<const QdrPolyHdl&>(rHdl);
    // The key is the object with the flat index over all its polygons, the same number that
    // addPointHdl gave the handle.
    const std::pair<const QdrObject*, sal_uInt16> aKey(rPoly.GetObj(), rPoly.GetPointIndex());
    auto it = std::find(maPointMarks.begin(), maPointMarks.end(), aKey);
    // One test covers both requests that change nothing: marking a point that is marked, and
    // unmarking one that is not. The caller gets false and the handles are not rebuilt.
    if (bUnmark == (it == maPointMarks.end()))
        return false;
    if (bUnmark)
        maPointMarks.erase(it);
    else
        maPointMarks.push_back(aKey);
    AdjustMarkHdl();
    return true;
}

void QdrView::addPointHdl()
{
    for (QdrPathObj* pPath : markedPaths(maMarkList))
    {
        const PolyPolygon& rPoly = pPath->GetPathPoly();
        // The index is not reset for the next polygon, so it stays the flat index that locate
        // understands. It advances in the loop's own step, which also runs after the continue
        // below.
        sal_uInt16 nIndex = 0;
        for (sal_uInt16 i = 0; i < rPoly.Count(); ++i)
        {
            const Polygon& rOne = rPoly.GetObject(i);
            for (sal_uInt16 j = 0; j < rOne.GetSize(); ++j, ++nIndex)
            {
                if (!rOne.IsControl(j))
                {
                    maHdlList.AddHdl(
                        std::make_unique<QdrPolyHdl>(rOne.GetPoint(j), HDL_POLY, pPath, nIndex));
                    continue;
                }
                // a control point shows beside a marked point of its curve
                const bool bAfterPoint = j > 0 && !rOne.IsControl(sal_uInt16(j - 1));
                // In point, control, control, point the first control belongs to the point before
                // it and the second to the point after it, so each shows only when its own end of
                // the curve is marked.
                const sal_uInt16 nAnchor =
                    bAfterPoint ? sal_uInt16(nIndex - 1) : sal_uInt16(nIndex + 1);
                // For a control point that does not follow a point, the next entry must exist and
                // be a point. Without that test the index after the last entry would name the
                // first point of the next polygon.
                if ((bAfterPoint ||
                     (j + 1 < rOne.GetSize() && !rOne.IsControl(sal_uInt16(j + 1)))) &&
                    IsPointMarked(pPath, nAnchor))
                    maHdlList.AddHdl(
                        std::make_unique<QdrPolyHdl>(rOne.GetPoint(j), HDL_BWGT, pPath, nIndex));
            }
        }
    }
}

void QdrView::paintPointHdl(OutputDevice& rOut, const QdrHdl& rHdl, const Rectangle& rPixel) const
{
    const auto& rPoly = static_cast<const QdrPolyHdl&>(rHdl);
    if (rHdl.GetKind() == HDL_BWGT)
    {
        // a control point: a small disc tied to its point by a line
        const auto* pPath = dynamic_cast<const QdrPathObj*>(rPoly.GetObj());
        PolyPos aPos;
        // The path is asked for the anchor at painting time, as the handle knows only its own
        // index and position. If the index is not found, the disc is drawn without its line.
        if (pPath && locate(pPath->GetPathPoly(), rPoly.GetPointIndex(), aPos))
        {
            const Polygon& rOne = pPath->GetPathPoly().GetObject(aPos.nPoly);
            const bool bAfterPoint =
                aPos.nPoint > 0 && !rOne.IsControl(sal_uInt16(aPos.nPoint - 1));
            // The same choice of neighbour as in addPointHdl, which makes such a handle only when
            // that neighbour is a point.
            const Point aAnchor =
                rOne.GetPoint(sal_uInt16(bAfterPoint ? aPos.nPoint - 1 : aPos.nPoint + 1));
            rOut.SetLineColor(Color(COL_LIGHTBLUE));
            rOut.DrawLine(aAnchor, rHdl.GetPos());
        }
        // One pixel less on each side makes the disc smaller than the squares of the points. The
        // rectangle is in pixels and is turned into logical units only for drawing.
        Rectangle aSmall(rPixel);
        aSmall.Left() += 1;
        aSmall.Top() += 1;
        aSmall.Right() -= 1;
        aSmall.Bottom() -= 1;
        rOut.SetLineColor(Color(COL_BLUE));
        rOut.SetFillColor(Color(COL_LIGHTBLUE));
        rOut.DrawEllipse(rOut.PixelToLogic(aSmall));
        return;
    }
    // a marked point is filled, the others hollow
    rOut.SetLineColor(Color(COL_BLACK));
    rOut.SetFillColor(
        Color(IsPointMarked(rPoly.GetObj(), rPoly.GetPointIndex()) ? COL_LIGHTRED : COL_WHITE));
    rOut.DrawRect(rOut.PixelToLogic(rPixel));
}

// ---- actions ----------------------------------------------------------------------------------

void QdrView::BegMarkPoints(const Point& rPnt, bool bUnmark)
{
    // Any action still running is broken off first, so that its state does not mix with the new
    // one. The unmark flag is kept until endPointAction reads it, when the rectangle is complete.
    BrkAction();
    meAction = Action::PointMark;
    mbUnmarkRect = bUnmark;
    maActionStart = maActionNow = rPnt;
    mnMinMov = 0;
    mbMinMoved = false;
}

// Starts a drag of all marked points, or of one control point when its handle is taken. It only
// gathers state: the paths change in movePointDrag, and endPointAction or breakPointDrag finishes
// or takes back the drag.
bool QdrView::BegDragPoints(const Point& rPnt, QdrHdl* pHdl, long nMinMov)
{
    BrkAction();
    const auto* pPolyHdl = dynamic_cast<const QdrPolyHdl*>(pHdl);
    if (!pPolyHdl || !IsMoveAllowed() || !IsResizeAllowed())
        return false;
    auto pState = std::make_unique<PointDragState>();
    if (pPolyHdl->GetKind() == HDL_BWGT)
    {
        pState->pControlPath = dynamic_cast<QdrPathObj*>(pPolyHdl->GetObj());
        pState->nControlIndex = pPolyHdl->GetPointIndex();
    }
    else if (!IsPointMarked(pPolyHdl->GetObj(), pPolyHdl->GetPointIndex()))
        return false;
    for (QdrPathObj* pPath : markedPaths(maMarkList))
    {
        // A control point's drag concerns its own path alone, while a drag of points takes in each
        // marked path that has at least one marked point.
        const bool bDragged =
            pState->pControlPath ? pPath == pState->pControlPath
                                 : std::any_of(maPointMarks.begin(), maPointMarks.end(),
                                               [pPath](const auto& r) { return r.first == pPath; });
        if (!bDragged)
            continue;
        // The undo action is made now because it has to hold the geometry from before the drag. It
        // stays null when undo is off, and it reaches the model only if the drag ends with a
        // change.
        std::unique_ptr<QdrUndoAction> pUndo;
        if (mpModel && mpModel->IsUndoEnabled())
            pUndo.reset(mpModel->GetQdrUndoFactory().CreateUndoGeoObject(*pPath));
        // The base is a copy of the points as they are at the press. Each move starts again from
        // it, so rounding and offsets do not add up over many mouse moves.
        pState->aPaths.push_back({pPath, pPath->GetPathPoly(), std::move(pUndo)});
    }
    if (pState->aPaths.empty())
        return false;
    mpPointDrag = std::move(pState);
    // This tells endPointAction that a press and release without movement is a mere click here,
    // unlike after an insertion.
    mbPointInserted = false;
    meAction = Action::PointDrag;
    maActionStart = maActionNow = rPnt;
    mnMinMov = std::max<long>(0, nMinMov);
    mbMinMoved = false;
    return true;
}

namespace
{
/** The base polygon with the points moved by the offset: the marked points with the control
    points beside them, or one control point (its partner across a smooth point following). */
void movePoints(Polygon& rPoly, const Polygon& rBase, const std::set<sal_uInt16>& rMarked, long nDX,
                long nDY)
{
    // Positions are read from the base and written to the copy, so both polygons must have the
    // same number of points in the same order.
    const auto moveOne = [&](sal_uInt16 j)
    { rPoly.SetPoint(Point(rBase.GetPoint(j).X() + nDX, rBase.GetPoint(j).Y() + nDY), j); };
    // The set keeps each index once, however many marked points name it. With point 3 marked in a
    // run of two curves, it holds 2, 3 and 4: the point and the control point on either side, so
    // the curve keeps its shape at the point.
    std::set<sal_uInt16> aMoved;
    for (sal_uInt16 j : rMarked)
    {
        aMoved.insert(j);
        if (j > 0 && rBase.IsControl(sal_uInt16(j - 1)))
            aMoved.insert(sal_uInt16(j - 1));
        if (j + 1 < rBase.GetSize() && rBase.IsControl(sal_uInt16(j + 1)))
            aMoved.insert(sal_uInt16(j + 1));
    }
    // the repeated start of a closed polygon goes with its start
    const sal_uInt16 nLast = sal_uInt16(rBase.GetSize() - 1);
    // Start and repeated start are two entries for one corner. If one of them moved alone, the
    // polygon would no longer end where it begins.
    if (repeatsStart(rBase) && (aMoved.count(0) || aMoved.count(nLast)))
    {
        aMoved.insert(0);
        aMoved.insert(nLast);
    }
    for (sal_uInt16 j : aMoved)
        moveOne(j);
}

void moveControlPoint(Polygon& rPoly, const Polygon& rBase, sal_uInt16 j, long nDX, long nDY)
{
    const Point aNew(rBase.GetPoint(j).X() + nDX, rBase.GetPoint(j).Y() + nDY);
    rPoly.SetPoint(aNew, j);
    const bool bAfterPoint = j > 0 && !rBase.IsControl(sal_uInt16(j - 1));
    // Signed numbers are needed here, as the partner may lie outside the polygon: for control
    // point 1 the anchor is 0 and the partner -1, which the next test turns away.
    const int nAnchor = bAfterPoint ? j - 1 : j + 1;
    const int nPartner = bAfterPoint ? j - 2 : j + 2;
    // The partner follows only across a smooth or symmetric point and only if it is a control
    // point itself; where a line meets the curve there is nothing to turn.
    if (nAnchor < 0 || nAnchor >= rBase.GetSize() || nPartner < 0 || nPartner >= rBase.GetSize() ||
        !rBase.IsSmooth(sal_uInt16(nAnchor)) || !rBase.IsControl(sal_uInt16(nPartner)))
        return;
    const Point aP = rBase.GetPoint(sal_uInt16(nAnchor));
    const Point aOld = rBase.GetPoint(sal_uInt16(nPartner));
    const double fOut = length(double(aNew.X() - aP.X()), double(aNew.Y() - aP.Y()));
    // A control point dragged onto its own point gives no direction, so the partner keeps its
    // place.
    if (fOut == 0.0)
        return;
    // With the anchor at (0,0), the dragged control point at (30,40) is 50 away. A partner 10 long
    // goes to (-6,-8) at a smooth point and keeps its length; at a symmetric point it takes the
    // new length and goes to (-30,-40).
    const double fLen = rBase.GetFlags(sal_uInt16(nAnchor)) == POLY_SYMMTR
                            ? fOut
                            : length(double(aOld.X() - aP.X()), double(aOld.Y() - aP.Y()));
    rPoly.SetPoint(Point(aP.X() - long(std::lround((aNew.X() - aP.X()) * fLen / fOut)),
                         aP.Y() - long(std::lround((aNew.Y() - aP.Y()) * fLen / fOut))),
                   sal_uInt16(nPartner));
}
} // namespace

void QdrView::movePointDrag(const Point& rPnt)
{
    maActionNow = rPnt;
    // Once the pointer has gone beyond the minimum distance the drag stays live, even if the
    // pointer comes back to where it started.
    if (!mbMinMoved)
        mbMinMoved = beyondMinMove();
    if (!mpPointDrag || !mbMinMoved)
        return;
    // The offset is the whole way from the press, not the step since the last move, because it is
    // applied to the unchanged base.
    const long nDX = maActionNow.X() - maActionStart.X();
    const long nDY = maActionNow.Y() - maActionStart.Y();
    for (const PointDragState::Path& rPath : mpPointDrag->aPaths)
    {
        PolyPolygon aPoly = rPath.aBase;
        if (mpPointDrag->pControlPath)
        {
            if (PolyPos aPos; locate(aPoly, mpPointDrag->nControlIndex, aPos))
                moveControlPoint(aPoly[aPos.nPoly], rPath.aBase.GetObject(aPos.nPoly), aPos.nPoint,
                                 nDX, nDY);
        }
        else
        {
            // The marks are sorted by polygon first, as movePoints works on one polygon and needs
            // all its marked points together.
            std::map<sal_uInt16, std::set<sal_uInt16>> aMarked;
            for (const auto& [pObj, nIndex] : maPointMarks)
                if (PolyPos aPos; pObj == rPath.pPath && locate(aPoly, nIndex, aPos))
                    aMarked[aPos.nPoly].insert(aPos.nPoint);
            for (const auto& [nPoly, rPoints] : aMarked)
                movePoints(aPoly[nPoly], rPath.aBase.GetObject(nPoly), rPoints, nDX, nDY);
        }
        rPath.pPath->SetPathPoly(aPoly);
    }
    AdjustMarkHdl();
    invalidateAll();
}

// Inserts a point into the nearest segment of the marked paths, or adds a new polygon to the
// nearest path, and goes straight on into a drag of the new point. It fails when moving or
// resizing is not allowed or no path can take the point.
bool QdrView::BegInsObjPoint(const Point& rPnt, bool bNewObj)
{
    BrkAction();
    if (!IsMoveAllowed() || !IsResizeAllowed())
        return false;
    // the nearest segment of the marked paths
    QdrPathObj* pBest = nullptr;
    PolyPos aBestPos{0, 0};
    double fBest = 0.0, fBestT = 0.0;
    for (QdrPathObj* pPath : markedPaths(maMarkList))
    {
        const PolyPolygon& rPoly = pPath->GetPathPoly();
        for (sal_uInt16 i = 0; i < rPoly.Count(); ++i)
        {
            const Polygon& rOne = rPoly.GetObject(i);
            for (sal_uInt16 j = 0; j < rOne.GetSize(); ++j)
            {
                if (!hasSegmentAt(rOne, j))
                    continue;
                // A segment ends three entries on if it is a curve and one entry on if it is a
                // line; the index of the nearest one's start is all that is kept.
                const sal_uInt16 nEnd = isCurveAt(rOne, j) ? sal_uInt16(j + 3) : sal_uInt16(j + 1);
                double fT = 0.0;
                // The distance is measured to the straight line between the segment's ends, for
                // curves too. The place found along that line is used below as the parameter at
                // which the curve is split.
                const double fDist =
                    distanceToSegment(rPnt, rOne.GetPoint(j), rOne.GetPoint(nEnd), fT);
                // At equal distance the segment found first stays chosen.
                if (!pBest || fDist < fBest)
                {
                    pBest = pPath;
                    aBestPos = PolyPos{i, j};
                    fBest = fDist;
                    fBestT = fT;
                }
            }
        }
        // A new polygon needs no segment to attach to, so a path without any can still be chosen
        // while nothing better has been found.
        if (bNewObj && !pBest)
            pBest = pPath;
    }
    if (!pBest)
        return false;

    // Made before the point goes in, so that one undo step takes back the insertion together with
    // the drag that follows.
    std::unique_ptr<QdrUndoAction> pUndo;
    if (mpModel && mpModel->IsUndoEnabled())
        pUndo.reset(mpModel->GetQdrUndoFactory().CreateUndoGeoObject(*pBest));
    PolyPolygon aPoly = pBest->GetPathPoly();
    PolyPos aNew{0, 0};
    if (bNewObj)
    {
        // a new polygon of the path: a line from the press, its end dragged
        Polygon aStart;
        aStart.Insert(POLY_APPEND, rPnt);
        aStart.Insert(POLY_APPEND, rPnt);
        aPoly.Insert(aStart);
        // Both points lie at the press. The second, index 1, is the one marked and dragged, while
        // the first stays as the start of the line.
        aNew = PolyPos{sal_uInt16(aPoly.Count() - 1), 1};
    }
    else
    {
        Polygon& rOne = aPoly[aBestPos.nPoly];
        const sal_uInt16 j = aBestPos.nPoint;
        if (isCurveAt(rOne, j))
        {
            // the curve split where the press lies along it (de Casteljau)
            const Point a = rOne.GetPoint(j), b = rOne.GetPoint(sal_uInt16(j + 1)),
                        c = rOne.GetPoint(sal_uInt16(j + 2)), d = rOne.GetPoint(sal_uInt16(j + 3));
            // For the curve (0,0), (0,30), (30,30), (30,0) split in the middle, the first step
            // gives (0,15), (15,30) and (30,15), the second (8,23) and (23,23). These five are the
            // control points of the two halves, with the middle one, bc, used only on the way.
            const Point ab = lerp(a, b, fBestT), bc = lerp(b, c, fBestT), cd = lerp(c, d, fBestT);
            const Point abc = lerp(ab, bc, fBestT), bcd = lerp(bc, cd, fBestT);
            rOne.SetPoint(ab, sal_uInt16(j + 1));
            rOne.SetPoint(abc, sal_uInt16(j + 2));
            // The two old control points are overwritten and three entries are inserted at the
            // same index, last one first. The order becomes a, ab, abc, the press, bcd, cd, d. The
            // point itself is put at the press, so it lies under the pointer.
            rOne.Insert(sal_uInt16(j + 3), cd, POLY_CONTROL);
            rOne.Insert(sal_uInt16(j + 3), bcd, POLY_CONTROL);
            rOne.Insert(sal_uInt16(j + 3), rPnt);
            aNew = PolyPos{aBestPos.nPoly, sal_uInt16(j + 3)};
        }
        else
        {
            rOne.Insert(sal_uInt16(j + 1), rPnt);
            aNew = PolyPos{aBestPos.nPoly, sal_uInt16(j + 1)};
        }
    }
    pBest->SetPathPoly(aPoly);
    // The old marks may name other points now that indexes have shifted, so the new point becomes
    // the only mark, and with it the only one the drag moves.
    maPointMarks.clear();
    maPointMarks.emplace_back(pBest, flatIndex(aPoly, aNew));
    AdjustMarkHdl();
    auto pState = std::make_unique<PointDragState>();
    // The base already contains the new point, unlike the undo action beside it, which holds the
    // path without it.
    pState->aPaths.push_back({pBest, aPoly, std::move(pUndo)});
    mpPointDrag = std::move(pState);
    mbPointInserted = true;
    meAction = Action::PointDrag;
    maActionStart = maActionNow = rPnt;
    mnMinMov = 0;
    mbMinMoved = false;
    invalidateAll();
    return true;
}

bool QdrView::EndInsObjPoint(QdrCreateCmd /*eCmd*/)
{
    if (!IsInsObjPoint())
        return false;
    return EndAction();
}

namespace
{
/** Whether the point lies so nearly on the line between its neighbours that it adds no corner
    (the angle it turns by at most the limit, 1/100 degree). */
bool isInLine(const Polygon& rPoly, sal_uInt16 j, sal_Int32 nLimit)
{
    // Only a point between two straight segments can be superfluous: the ends of the polygon and
    // points beside a control point shape the path whatever their angle.
    if (j == 0 || j + 1 >= rPoly.GetSize() || rPoly.IsControl(sal_uInt16(j - 1)) ||
        rPoly.IsControl(sal_uInt16(j + 1)))
        return false;
    const Point a = rPoly.GetPoint(sal_uInt16(j - 1)), p = rPoly.GetPoint(j),
                b = rPoly.GetPoint(sal_uInt16(j + 1));
    const double fIn = std::atan2(double(p.Y() - a.Y()), double(p.X() - a.X()));
    const double fOut = std::atan2(double(b.Y() - p.Y()), double(b.X() - p.X()));
    // Radians become 1/100 degree. A way in at 179 degrees and out at -179 gives 35800, though the
    // line turns by 2 degrees only; the step below brings it to 200.
    double fTurn = std::fabs(fOut - fIn) * 18000.0 / M_PI;
    if (fTurn > 18000.0)
        fTurn = 36000.0 - fTurn;
    return fTurn <= double(nLimit);
}
} // namespace

bool QdrView::endPointAction(Action eAction, const Rectangle& rRect, bool bMoved)
{
    if (eAction == Action::PointMark)
        return MarkPoints(&rRect, mbUnmarkRect);
    // Taking the state out of the view ends the drag on every way out of this method, and the undo
    // actions that are not handed on are freed with it.
    std::unique_ptr<PointDragState> pState = std::move(mpPointDrag);
    const bool bInserted = mbPointInserted;
    mbPointInserted = false;
    if (!pState)
        return false;
    if (!bMoved && !bInserted)
    {
        // a click: nothing changed, nothing to undo
        return false;
    }
    // Dragged points that now lie in line with their neighbours are taken out. A control point's
    // drag moves no point, so it is left out of this.
    if (IsEliminatePolyPoints() && !pState->pControlPath)
        for (const PointDragState::Path& rPath : pState->aPaths)
        {
            PolyPolygon aPoly = rPath.pPath->GetPathPoly();
            std::vector<PolyPos> aMarked = markedPoints(maPointMarks, *rPath.pPath);
            bool bChanged = false;
            // Going from the last marked point to the first keeps the remaining indexes valid, and
            // each point is tested against the neighbours it has after the earlier removals.
            for (auto it = aMarked.rbegin(); it != aMarked.rend(); ++it)
                if (isInLine(aPoly.GetObject(it->nPoly), it->nPoint,
                             GetEliminatePolyPointLimitAngle()))
                {
                    aPoly[it->nPoly].Remove(it->nPoint, 1);
                    bChanged = true;
                }
            if (bChanged)
            {
                // The flat indexes no longer fit once points are gone, so the marks of this path
                // are dropped and those of other paths stay.
                std::erase_if(maPointMarks,
                              [&rPath](const auto& r) { return r.first == rPath.pPath; });
                rPath.pPath->SetPathPoly(aPoly);
            }
        }
    // The actions of all dragged paths go into one group and are undone in one step. Calling
    // release hands each action over to the model.
    BegUndo();
    for (PointDragState::Path& rPath : pState->aPaths)
        if (rPath.pUndo && mpModel)
            mpModel->AddUndo(rPath.pUndo.release());
    EndUndo();
    AdjustMarkHdl();
    invalidateAll();
    return true;
}

void QdrView::breakPointDrag()
{
    std::unique_ptr<PointDragState> pState = std::move(mpPointDrag);
    if (!pState)
        return;
    // The recorded actions are played back directly and never given to the model, so a drag broken
    // off leaves no undo step behind.
    for (PointDragState::Path& rPath : pState->aPaths)
        if (rPath.pUndo)
            rPath.pUndo->Undo();
    // After an insertion the only mark is that of the inserted point, which the undo has just
    // taken out.
    if (mbPointInserted)
        maPointMarks.clear();
    mbPointInserted = false;
    AdjustMarkHdl();
    invalidateAll();
}

// ---- edits of the marked points --------------------------------------------------------------

template <class F> void QdrView::changeMarkedPaths(const rtl::OUString& rComment, F aChange)
{
    // The frame of the edits that change segments or smoothness: aChange gets a copy of the path's
    // points, its marked points in ascending order and whether the path is closed. It may add or
    // take control points and append points, but must keep the order of the existing points, or
    // the marks end up on others.
    const bool bUndo = mpModel && mpModel->IsUndoEnabled();
    BegUndo(rComment);
    PointMarks aNewMarks;
    for (QdrPathObj* pPath : markedPaths(maMarkList))
    {
        std::vector<PolyPos> aMarked = markedPoints(maPointMarks, *pPath);
        if (aMarked.empty())
            continue;
        PolyPolygon aPoly = pPath->GetPathPoly();
        // the marks by their order among the points, kept across the change
        std::vector<PolyPos> aOrdinals;
        // If the line from point 0 to point 1 becomes a curve, a mark on point 1 has to move to
        // index 3. Its order, 1, is the same before and after.
        for (const PolyPos& r : aMarked)
            aOrdinals.push_back(PolyPos{r.nPoly, ordinalOf(aPoly.GetObject(r.nPoly), r.nPoint)});
        if (bUndo)
            mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoGeoObject(*pPath));
        aChange(aPoly, aMarked, pPath->IsClosedObj());
        pPath->SetPathPoly(aPoly);
        // The marks are looked up in the changed points; one whose polygon or order no longer
        // exists is dropped.
        for (const PolyPos& r : aOrdinals)
            if (r.nPoly < aPoly.Count())
                if (const sal_uInt16 j = pointOfOrdinal(aPoly.GetObject(r.nPoly), r.nPoint);
                    j < aPoly.GetObject(r.nPoly).GetSize())
                    aNewMarks.emplace_back(pPath, flatIndex(aPoly, PolyPos{r.nPoly, j}));
    }
    EndUndo();
    // The new marks replace the old ones only after the loop, because markedPoints still reads the
    // old ones for each further path.
    maPointMarks = std::move(aNewMarks);
    AdjustMarkHdl();
    invalidateAll();
}

bool QdrView::IsDeleteMarkedPointsPossible() const
{
    return !maPointMarks.empty() && IsMoveAllowed() && IsResizeAllowed();
}

void QdrView::DeleteMarkedPoints()
{
    if (!IsDeleteMarkedPointsPossible())
        return;
    const bool bUndo = mpModel && mpModel->IsUndoEnabled();
    BegUndo();
    // Paths left without a polygon are only noted here and removed after the loop. They keep their
    // old points, so undoing the deletion brings them back whole.
    std::vector<QdrObject*> aEmptied;
    for (QdrPathObj* pPath : markedPaths(maMarkList))
    {
        std::vector<PolyPos> aMarked = markedPoints(maPointMarks, *pPath);
        if (aMarked.empty())
            continue;
        PolyPolygon aPoly = pPath->GetPathPoly();
        // The sets sort the points and merge doubles: marks on both the start and its repetition
        // become one entry, so the corner is removed once.
        std::map<sal_uInt16, std::set<sal_uInt16>> aByPoly;
        for (const PolyPos& r : aMarked)
        {
            // the repeated start of a closed polygon is its start
            const Polygon& rOne = aPoly.GetObject(r.nPoly);
            const bool bEnd = repeatsStart(rOne) && r.nPoint + 1 == rOne.GetSize();
            aByPoly[r.nPoly].insert(bEnd ? 0 : r.nPoint);
        }
        // Polygons and points are both taken from the last to the first, so that a removal does
        // not shift those still to be handled.
        for (auto itPoly = aByPoly.rbegin(); itPoly != aByPoly.rend(); ++itPoly)
        {
            Polygon& rOne = aPoly[itPoly->first];
            const bool bRepeat = repeatsStart(rOne);
            // The repetition is taken off so that the start can be deleted like any other point,
            // and is then made again from the new first point: A B C D A without A becomes B C D
            // and then B C D B.
            if (bRepeat)
                rOne.Remove(sal_uInt16(rOne.GetSize() - 1), 1);
            for (auto it = itPoly->second.rbegin(); it != itPoly->second.rend(); ++it)
                removePoint(rOne, *it);
            if (bRepeat && rOne.GetSize() > 0)
                rOne.Insert(POLY_APPEND, rOne.GetPoint(0));
            const sal_uInt16 nLeft = sal_uInt16(pointCount(rOne) - (bRepeat ? 1 : 0));
            // A triangle that loses a corner has 2 points left and is taken out of a closed path,
            // while an open line of three points that loses one still has 2 and stays.
            if (nLeft < (pPath->IsClosedObj() ? 3 : 2))
                aPoly.Remove(itPoly->first);
        }
        if (aPoly.Count() == 0)
        {
            aEmptied.push_back(pPath);
            continue;
        }
        if (bUndo)
            mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoGeoObject(*pPath));
        pPath->SetPathPoly(aPoly);
    }
    maPointMarks.clear();
    // an object without points goes
    for (QdrObject* pObj : aEmptied)
    {
        MarkObj(pObj, mpPageView.get(), true);
        QdrObjList* pList = pObj->GetObjList();
        if (!pList)
            continue;
        // The action is made while the object is still in its list, where its place can be
        // recorded.
        if (bUndo)
            mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoDeleteObject(*pObj));
        QdrObject* pRemoved = pList->RemoveObject(pObj->GetOrdNum());
        // With undo on, the recorded action still needs the object, so it must not be deleted
        // here. Without undo nothing else takes it over.
        if (!bUndo)
            delete pRemoved;
    }
    EndUndo();
    AdjustMarkHdl();
    invalidateAll();
}

// The qdrpoly functions lend this file's local helpers to other code and pass their arguments
// straight through.
bool qdrpoly::IsCurveAt(const Polygon& rPoly, sal_uInt16 nPoint)
{
    return isCurveAt(rPoly, nPoint);
}

bool qdrpoly::HasSegmentAt(const Polygon& rPoly, sal_uInt16 nPoint)
{
    return hasSegmentAt(rPoly, nPoint);
}

bool qdrpoly::HasControlBeside(const Polygon& rPoly, sal_uInt16 nPoint)
{
    return hasControlBeside(rPoly, nPoint);
}

// To make a curve of a line, a point has to follow nPoint; callers can make sure of that with
// HasSegmentAt.
void qdrpoly::SetSegmentKind(Polygon& rPoly, sal_uInt16 nPoint, bool bCurve)
{
    setSegmentKind(rPoly, nPoint, bCurve);
}

void qdrpoly::SetSmooth(Polygon& rPoly, sal_uInt16 nPoint, QdrPathSmoothKind eKind)
{
    setSmooth(rPoly, nPoint, eKind);
}

bool QdrView::IsRipUpAtMarkedPointsPossible() const
{
    if (!IsMoveAllowed() || !IsResizeAllowed())
        return false;
    for (QdrPathObj* pPath : markedPaths(maMarkList))
    {
        if (pPath->GetPathPoly().Count() != 1)
            continue;
        const Polygon& rOne = pPath->GetPathPoly().GetObject(0);
        // A closed path can be opened at any marked point. An open one can only be broken at an
        // inner point, as a break at either end would cut nothing off.
        for (const PolyPos& r : markedPoints(maPointMarks, *pPath))
            if (pPath->IsClosedObj() || (r.nPoint > 0 && hasSegmentAt(rOne, r.nPoint)))
                return true;
    }
    return false;
}

void QdrView::RipUpAtMarkedPoints()
{
    if (!IsRipUpAtMarkedPointsPossible())
        return;
    const bool bUndo = mpModel && mpModel->IsUndoEnabled();
    BegUndo();
    std::vector<QdrObject*> aNew;
    for (QdrPathObj* pPath : markedPaths(maMarkList))
    {
        if (pPath->GetPathPoly().Count() != 1)
            continue;
        std::vector<PolyPos> aMarked = markedPoints(maPointMarks, *pPath);
        if (aMarked.empty())
            continue;
        Polygon aOne = pPath->GetPathPoly().GetObject(0);
        // The marks are held by their order, because opening a closed path turns its points round
        // and changes every index.
        std::vector<sal_uInt16> aOrdinals;
        for (const PolyPos& r : aMarked)
            aOrdinals.push_back(ordinalOf(aOne, r.nPoint));
        if (bUndo)
            mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoGeoObject(*pPath));
        const bool bWasClosed = pPath->IsClosedObj();
        if (bWasClosed)
        {
            // opened at the first marked point: it starts and ends there
            if (repeatsStart(aOne))
                aOne.Remove(sal_uInt16(aOne.GetSize() - 1), 1);
            // A mark on the repeated start has an order one past the end now that the repetition
            // is gone: order 4 of the four points left becomes 4 % 4 = 0, the start.
            const sal_uInt16 nAt = pointOfOrdinal(aOne, aOrdinals.front() % pointCount(aOne));
            Polygon aOpened;
            // A B C D opened at C becomes C D A B C. The second loop runs up to and including the
            // opening point, which therefore stands at both ends.
            for (sal_uInt16 j = nAt; j < aOne.GetSize(); ++j)
                aOpened.Insert(POLY_APPEND, aOne.GetPoint(j), aOne.GetFlags(j));
            for (sal_uInt16 j = 0; j <= nAt; ++j)
                aOpened.Insert(POLY_APPEND, aOne.GetPoint(j), aOne.GetFlags(j));
            const sal_uInt16 nShift = ordinalOf(aOne, nAt);
            const sal_uInt16 nCount = pointCount(aOne);
            // The orders are turned round with the points: B, formerly 1, becomes (1 + 4 - 2) % 4
            // = 3, its place in C D A B C. Adding the count first keeps the difference from going
            // below zero.
            for (sal_uInt16& n : aOrdinals)
                n = sal_uInt16((n + nCount - nShift) % nCount);
            // The first mark has been used up by the opening.
            aOrdinals.erase(aOrdinals.begin());
            aOne = aOpened;
            pPath->ToggleClosed();
        }
        // broken at each further marked point that is inside the line, from the end
        std::sort(aOrdinals.begin(), aOrdinals.end());
        // Breaking from the end leaves the earlier part whole. Points 0 to 4 broken at 1 and 3
        // give first 3 4, then 1 2 3, and the path itself keeps 0 1.
        for (auto it = aOrdinals.rbegin(); it != aOrdinals.rend(); ++it)
        {
            const sal_uInt16 nAt = pointOfOrdinal(aOne, *it);
            if (nAt == 0 || nAt >= aOne.GetSize() || !hasSegmentAt(aOne, nAt))
                continue;
            Polygon aRest;
            for (sal_uInt16 j = nAt; j < aOne.GetSize(); ++j)
                aRest.Insert(POLY_APPEND, aOne.GetPoint(j), aOne.GetFlags(j));
            // Only what follows the break is cut off, so the point stays as the end of this piece
            // and is also the start of the other.
            aOne.Remove(sal_uInt16(nAt + 1), sal_uInt16(aOne.GetSize() - nAt - 1));
            // The copy brings the path's attributes along and is made after ToggleClosed, so the
            // pieces of a closed path are open as well.
            auto* pRest = static_cast<QdrPathObj*>(pPath->Clone());
            pRest->NbcSetPathPoly(PolyPolygon(aRest));
            if (QdrObjList* pList = pPath->GetObjList())
            {
                // Each piece goes directly above the path and so below the pieces cut off before
                // it, which leaves them stacked in the order they follow along the line.
                pList->InsertObject(pRest, pPath->GetOrdNum() + 1);
                if (bUndo)
                    mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoNewObject(*pRest));
                aNew.push_back(pRest);
            }
            else
                delete pRest;
        }
        pPath->SetPathPoly(PolyPolygon(aOne));
    }
    EndUndo();
    maPointMarks.clear();
    // The new pieces are marked beside the original path, so all parts stay selected. This waits
    // until the loop is done.
    for (QdrObject* pObj : aNew)
        MarkObj(pObj, mpPageView.get());
    AdjustMarkHdl();
    invalidateAll();
}

bool QdrView::IsSetMarkedSegmentsKindPossible() const
{
    if (!IsMoveAllowed() || !IsResizeAllowed())
        return false;
    for (QdrPathObj* pPath : markedPaths(maMarkList))
        for (const PolyPos& r : markedPoints(maPointMarks, *pPath))
            if (startsSegment(pPath->GetPathPoly().GetObject(r.nPoly), r.nPoint,
                              pPath->IsClosedObj()))
                return true;
    return false;
}

QdrPathSegmentKind QdrView::GetMarkedSegmentsKind() const
{
    Joined<QdrPathSegmentKind> aKind;
    for (QdrPathObj* pPath : markedPaths(maMarkList))
        for (const PolyPos& r : markedPoints(maPointMarks, *pPath))
        {
            const Polygon& rOne = pPath->GetPathPoly().GetObject(r.nPoly);
            if (startsSegment(rOne, r.nPoint, pPath->IsClosedObj()))
                aKind.add(isCurveAt(rOne, r.nPoint) ? QDRPATHSEGMENT_CURVE : QDRPATHSEGMENT_LINE);
        }
    // No answer at all and differing answers both come out as DONTCARE.
    return aKind.bAny && !aKind.bMixed ? aKind.eValue : QDRPATHSEGMENT_DONTCARE;
}

void QdrView::SetMarkedSegmentsKind(QdrPathSegmentKind eKind)
{
    if (!IsSetMarkedSegmentsKindPossible() || eKind == QDRPATHSEGMENT_DONTCARE)
        return;
    // Toggling makes lines only when all the marked segments are curves. A mixed marking gives
    // DONTCARE here and so becomes curves throughout.
    const bool bCurve = eKind == QDRPATHSEGMENT_TOGGLE
                            ? GetMarkedSegmentsKind() != QDRPATHSEGMENT_CURVE
                            : eKind == QDRPATHSEGMENT_CURVE;
    changeMarkedPaths(
        rtl::OUString(),
        [bCurve](PolyPolygon& rPoly, const std::vector<PolyPos>& rMarked, bool bClosed)
        {
            // from the end, so that the earlier points keep their places
            for (auto it = rMarked.rbegin(); it != rMarked.rend(); ++it)
            {
                Polygon& rOne = rPoly[it->nPoly];
                // a closing segment that becomes a curve needs its end point
                if (bCurve && hasClosingSegmentAt(rOne, it->nPoint, bClosed))
                    rOne.Insert(POLY_APPEND, rOne.GetPoint(0));
                // In a closed triangle A B C with C marked, the start appended above gives A B C
                // A, and C now has a segment that can take control points. If a line is asked for,
                // nothing is appended and the closing segment, straight already, is passed over.
                if (hasSegmentAt(rOne, it->nPoint))
                    setSegmentKind(rOne, it->nPoint, bCurve);
            }
        });
}

bool QdrView::IsSetMarkedPointsSmoothPossible() const
{
    if (!IsMoveAllowed() || !IsResizeAllowed())
        return false;
    for (QdrPathObj* pPath : markedPaths(maMarkList))
        for (const PolyPos& r : markedPoints(maPointMarks, *pPath))
            if (hasControlBeside(pPath->GetPathPoly().GetObject(r.nPoly), r.nPoint))
                return true;
    return false;
}

QdrPathSmoothKind QdrView::GetMarkedPointsSmooth() const
{
    Joined<QdrPathSmoothKind> aKind;
    for (QdrPathObj* pPath : markedPaths(maMarkList))
        for (const PolyPos& r : markedPoints(maPointMarks, *pPath))
        {
            const Polygon& rOne = pPath->GetPathPoly().GetObject(r.nPoly);
            // Corners between straight lines have no smoothness to report and would otherwise make
            // the answer mixed.
            if (!hasControlBeside(rOne, r.nPoint))
                continue;
            const PolyFlags eFlag = rOne.GetFlags(r.nPoint);
            aKind.add(eFlag == POLY_SYMMTR   ? QDRPATHSMOOTH_SYMMETRIC
                      : eFlag == POLY_SMOOTH ? QDRPATHSMOOTH_ASYMMETRIC
                                             : QDRPATHSMOOTH_ANGULAR);
        }
    return aKind.bAny && !aKind.bMixed ? aKind.eValue : QDRPATHSMOOTH_DONTCARE;
}

void QdrView::SetMarkedPointsSmooth(QdrPathSmoothKind eKind)
{
    if (!IsSetMarkedPointsSmoothPossible() || eKind == QDRPATHSMOOTH_DONTCARE)
        return;
    changeMarkedPaths(rtl::OUString(),
                      [eKind](PolyPolygon& rPoly, const std::vector<PolyPos>& rMarked, bool)
                      {
                          // The order does not matter here, since setSmooth moves control points
                          // and sets flags but adds and removes nothing.
                          for (const PolyPos& r : rMarked)
                              if (hasControlBeside(rPoly.GetObject(r.nPoly), r.nPoint))
                                  setSmooth(rPoly[r.nPoly], r.nPoint, eKind);
                      });
}

bool QdrView::IsOpenCloseMarkedObjectsPossible() const
{
    const std::vector<QdrPathObj*> aPaths = markedPaths(maMarkList);
    return !aPaths.empty() && IsMoveAllowed() && IsResizeAllowed();
}

QdrObjClosedKind QdrView::GetMarkedObjectsClosedState() const
{
    Joined<QdrObjClosedKind> aKind;
    for (QdrPathObj* pPath : markedPaths(maMarkList))
        aKind.add(pPath->IsClosedObj() ? QDROBJCLOSED_CLOSED : QDROBJCLOSED_OPEN);
    return aKind.bAny && !aKind.bMixed ? aKind.eValue : QDROBJCLOSED_DONTCARE;
}

void QdrView::CloseMarkedObjects(bool bToggle, bool bOpen)
{
    if (!IsOpenCloseMarkedObjectsPossible())
        return;
    const bool bUndo = mpModel && mpModel->IsUndoEnabled();
    BegUndo();
    for (QdrPathObj* pPath : markedPaths(maMarkList))
    {
        // When toggling, each path turns to its own opposite, so a mixed marking is swapped and
        // not made alike; bOpen counts only without bToggle.
        const bool bClose = bToggle ? !pPath->IsClosedObj() : !bOpen;
        // A path that is in the wanted state already gets no undo action.
        if (bClose == pPath->IsClosedObj())
            continue;
        if (bUndo)
            mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoGeoObject(*pPath));
        pPath->ToggleClosed();
    }
    EndUndo();
    // The marks are not carried over the change between open and closed; the user marks points
    // anew.
    maPointMarks.clear();
    AdjustMarkHdl();
    invalidateAll();
}
