// The cross-fading function: the two outlines given equal polygons and points, and the steps
// between them interpolated into a group.

#include <func/fumorph.hxx>

#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <docmodel/drawdoc.hxx>

#include <appframe/request.hxx>
#include <basegfx/range/b2drange.hxx>
#include <guikit/dialog.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdconvert.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/xitems.hxx>

#include <algorithm>
#include <cmath>

namespace qd
{
namespace
{
using basegfx::B2DPoint;
using basegfx::B2DPolygon;
using basegfx::B2DPolyPolygon;
using basegfx::B2DRange;

constexpr sal_uInt16 STR_UNDO_MORPHING = 20164;

// The box grows point by point through all the points, whether the polygon is open or closed. The
// point morphing uses its centre and its width and height.
B2DRange rangeOf(const B2DPolygon& rPoly)
{
    B2DRange aRange;
    for (std::size_t i = 0; i < rPoly.count(); ++i)
        aRange.expand(rPoly.getB2DPoint(i));
    return aRange;
}

// The box of all the polygons together, so a step can be placed as a whole instead of polygon by
// polygon.
B2DRange rangeOf(const B2DPolyPolygon& rPolyPoly)
{
    B2DRange aRange;
    for (std::size_t i = 0; i < rPolyPoly.count(); ++i)
        for (std::size_t j = 0; j < rPolyPoly.getB2DPolygon(i).count(); ++j)
            aRange.expand(rPolyPoly.getB2DPolygon(i).getB2DPoint(j));
    return aRange;
}

// The middle of the box, not the mean of the points: a box from 0 to 100 gives 50 however the
// points crowd to one side.
B2DPoint centreOf(const B2DRange& r)
{
    return B2DPoint{(r.getMinX() + r.getMaxX()) / 2.0, (r.getMinY() + r.getMaxY()) / 2.0};
}

double distance(const B2DPoint& a, const B2DPoint& b)
{
    return std::hypot(a.fX - b.fX, a.fY - b.fY);
}

// The factor 0 gives a and 1 gives b. From 100 to 0 at 0.75 this is 100 + (0 - 100) * 0.75 = 25.
B2DPoint lerp(const B2DPoint& a, const B2DPoint& b, double f)
{
    return B2DPoint{a.fX + (b.fX - a.fX) * f, a.fY + (b.fY - a.fY) * f};
}

B2DPolygon withPoints(const std::vector<B2DPoint>& rPoints, bool bClosed)
{
    B2DPolygon aPoly;
    for (const B2DPoint& r : rPoints)
        aPoly.append(r);
    aPoly.setClosed(bClosed);
    return aPoly;
}

std::vector<B2DPoint> polygonPointsOf(const B2DPolygon& rPoly)
{
    std::vector<B2DPoint> aPoints;
    for (std::size_t i = 0; i < rPoly.count(); ++i)
        aPoints.push_back(rPoly.getB2DPoint(i));
    return aPoints;
}

/** Twice the signed area: positive when the points run counter-clockwise on the page. */
double signedArea(const B2DPolygon& rPoly)
{
    // The modulo joins the last point to the first, so an open polygon is measured as if it were
    // closed. The points (0,0), (10,0), (10,10) add 0, 100 and 0: the sum 100 is twice the
    // triangle's area of 50. A polygon without points gives 0.
    double f = 0.0;
    const std::size_t n = rPoly.count();
    for (std::size_t i = 0; i < n; ++i)
    {
        const B2DPoint& a = rPoly.getB2DPoint(i);
        const B2DPoint& b = rPoly.getB2DPoint((i + 1) % n);
        f += a.fX * b.fY - b.fX * a.fY;
    }
    return f;
}

// Zero counts as positive, so a straight line or a single point is left in its own order by
// corrected().
bool isPositive(const B2DPolygon& rPoly)
{
    return signedArea(rPoly) >= 0.0;
}

/** The points in the other direction; a closed polygon keeps its first point. */
B2DPolygon flipped(const B2DPolygon& rPoly)
{
    // Closed points 0 1 2 3 become 0 3 2 1, open ones 3 2 1 0. Keeping the first point of a closed
    // outline means that only the direction changes, not the place where the outline starts.
    std::vector<B2DPoint> aPoints = polygonPointsOf(rPoly);
    if (rPoly.isClosed() && aPoints.size() > 1)
        std::reverse(aPoints.begin() + 1, aPoints.end());
    else
        std::reverse(aPoints.begin(), aPoints.end());
    return withPoints(aPoints, rPoly.isClosed());
}

B2DPolyPolygon flipped(const B2DPolyPolygon& rPolyPoly)
{
    B2DPolyPolygon aOut;
    for (std::size_t i = 0; i < rPolyPoly.count(); ++i)
        aOut.append(flipped(rPolyPoly.getB2DPolygon(i)));
    return aOut;
}

/** Each polygon the same way round, without points repeated one after another. */
B2DPolyPolygon corrected(const B2DPolyPolygon& rPolyPoly)
{
    B2DPolyPolygon aOut;
    for (std::size_t i = 0; i < rPolyPoly.count(); ++i)
    {
        const B2DPolygon& rPoly = rPolyPoly.getB2DPolygon(i);
        // Repeated points would make segments without length, and would take part in the point
        // counts that are compared later.
        std::vector<B2DPoint> aPoints;
        for (const B2DPoint& r : polygonPointsOf(rPoly))
            if (aPoints.empty() || aPoints.back() != r)
                aPoints.push_back(r);
        // A closed polygon joins its ends by itself, so a last point equal to the first is one too
        // many. Taking off one is enough, since equal neighbours are already gone, and the size
        // test leaves a polygon of one point its point.
        if (rPoly.isClosed() && aPoints.size() > 1 && aPoints.front() == aPoints.back())
            aPoints.pop_back();
        B2DPolygon aClean = withPoints(aPoints, rPoly.isClosed());
        aOut.append(isPositive(aClean) ? aClean : flipped(aClean));
    }
    return aOut;
}

/** The outline of a drawing object as polygons of double points. */
B2DPolyPolygon outlineOf(const QdrObject& rObj)
{
    const PolyPolygon aOutline = QdrGetOutline(rObj);
    B2DPolyPolygon aOut;
    for (sal_uInt16 i = 0; i < aOutline.Count(); ++i)
    {
        const Polygon& rPoly = aOutline.GetObject(i);
        B2DPolygon aPoly;
        for (sal_uInt16 j = 0; j < rPoly.GetSize(); ++j)
            aPoly.append(B2DPoint{double(rPoly.GetPoint(j).X()), double(rPoly.GetPoint(j).Y())});
        // The object as a whole says whether it is closed, and each polygon of its outline gets
        // the same answer.
        aPoly.setClosed(rObj.IsClosedObj());
        // Polygons without points are dropped here, so each polygon handed on has at least one
        // point and a box with a centre. An outline with nothing left has a count of 0, which
        // DoExecute tests before it asks for polygon 0.
        if (aPoly.count())
            aOut.append(aPoly);
    }
    return aOut;
}

PolyPolygon toPolyPolygon(const B2DPolyPolygon& rPolyPoly)
{
    PolyPolygon aOut;
    for (std::size_t i = 0; i < rPolyPoly.count(); ++i)
    {
        Polygon aPoly;
        // The steps are computed in doubles and rounded to whole units only here, so no rounding
        // adds up from step to step. Halves go away from zero: 10.5 becomes 11 and -10.5 becomes
        // -11. Only the points are passed on, not the closed flag.
        for (const B2DPoint& r : polygonPointsOf(rPolyPoly.getB2DPolygon(i)))
            aPoly.Insert(POLY_APPEND, Point(std::lround(r.fX), std::lround(r.fY)));
        aOut.Insert(aPoly);
    }
    return aOut;
}

Color fadedColour(const Color& rStart, const Color& rEnd, double f)
{
    // The difference is taken in doubles because the end may be darker than the start: from 200 to
    // 100 at 0.25 gives 200 - 25 = 175. With a factor from 0 to 1 the result stays between the two
    // values and so fits the byte.
    const auto mix = [f](sal_uInt8 a, sal_uInt8 b)
    { return sal_uInt8(std::lround(a + (double(b) - double(a)) * f)); };
    return Color(mix(rStart.GetRed(), rEnd.GetRed()), mix(rStart.GetGreen(), rEnd.GetGreen()),
                 mix(rStart.GetBlue(), rEnd.GetBlue()));
}

// The cast is not checked: the caller must name the item class that belongs to nWhich.
template <class Item> const Item& itemOf(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    return static_cast<const Item&>(rSet.Get(nWhich));
}
} // namespace

FuMorph::FuMorph(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                 QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuMorph::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                  QdDrawDocument* pDoc, QfxRequest& rReq)
{
    // The function does its whole work within Create; the reference comes back even when DoExecute
    // left early.
    FunctionReference xFunc(new FuMorph(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuMorph::DoExecute(QfxRequest&)
{
    View* pView = GetView();
    // There must be exactly two marked objects. The first mark is the start of the fade and the
    // second its end.
    if (!pView || pView->GetMarkedObjectList().GetMarkCount() != 2)
        return;
    const QdrObject* pObj1 = pView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj();
    const QdrObject* pObj2 = pView->GetMarkedObjectList().GetMark(1)->GetMarkedQdrObj();
    // The outlines only; the objects' texts take no part.
    B2DPolyPolygon aStart = outlineOf(*pObj1);
    B2DPolyPolygon aEnd = outlineOf(*pObj2);
    QdDialogFactory* pFactory = LoadDialogFactory();
    std::unique_ptr<QdAbstractMorphDialog> pDlg =
        pFactory ? pFactory->CreateMorphDlg(nullptr, pObj1, pObj2) : nullptr;
    if (!pDlg || pDlg->Execute() != RET_OK)
        return;
    // The settings are kept once the dialog is confirmed, even if an outline turns out to have no
    // polygon and nothing is drawn.
    pDlg->SaveSettings();
    if (!aStart.count() || !aEnd.count())
        return;
    // Both outlines are brought to the same direction first, so that the choice about orientation
    // below starts from a known state.
    aStart = corrected(aStart);
    aEnd = corrected(aEnd);
    if (isPositive(aStart.getB2DPolygon(0)) != isPositive(aEnd.getB2DPolygon(0)))
        aEnd = flipped(aEnd);
    // This has to come before the loop over the polygons, which uses one index for both sides and
    // needs equal counts.
    if (aStart.count() < aEnd.count())
        AddMissingPolygons(aStart, aEnd);
    else if (aEnd.count() < aStart.count())
        AddMissingPolygons(aEnd, aStart);
    // With the end turned round, the points pair in opposite directions: point 1 of a closed
    // square then meets the end's former point 3, and the steps fold over between the two. It is
    // done before the point counts are equalised, because that step chooses the starting point
    // from the order it finds.
    if (!pDlg->IsOrientationFade())
        aEnd = flipped(aEnd);
    // Polygons are values here: each is equalised and put back in place.
    B2DPolyPolygon aStartEq, aEndEq;
    for (std::size_t i = 0; i < aStart.count(); ++i)
    {
        B2DPolygon aA = aStart.getB2DPolygon(i);
        B2DPolygon aE = aEnd.getB2DPolygon(i);
        // Only the polygon with fewer points is changed. With equal counts both stay as they are,
        // their starting points included.
        if (aA.count() < aE.count())
            EqualizePointCount(aA, aE);
        else if (aE.count() < aA.count())
            EqualizePointCount(aE, aA);
        aStartEq.append(aA);
        aEndEq.append(aE);
    }
    PolyPolygonList aSteps;
    MorphPolygons(aStartEq, aEndEq, pDlg->GetFadeSteps(), aSteps);
    // The deletion and the insertion in InsertMorphedObjects lie between BegUndo and EndUndo,
    // under this one name.
    pView->BegUndo(QdResId(STR_UNDO_MORPHING).toString());
    InsertMorphedObjects(aSteps, pDlg->IsAttributeFade(), *pObj1, *pObj2);
    pView->EndUndo();
}

B2DPolygon FuMorph::ExpandPolygon(const B2DPolygon& rPoly, std::size_t nNew)
{
    // The points are set at equal distances along the outline, so old corners need not survive: an
    // open line at 0, 3, 10 spread to four points gives 0, 3.33, 6.67 and 10, without the 3.
    const std::size_t nOld = rPoly.count();
    if (!nOld || !nNew || nNew == nOld)
        return rPoly;
    const bool bClosed = rPoly.isClosed();
    // A closed polygon has one more segment, from the last point back to the first. A single point
    // counts as one segment without length, which yields nNew copies of it.
    const std::size_t nSegments = nOld == 1 ? 1 : (bClosed ? nOld : nOld - 1);
    const auto segmentEnd = [&](std::size_t s)
    { return nOld == 1 ? rPoly.getB2DPoint(0) : rPoly.getB2DPoint((s + 1) % nOld); };
    double fLength = 0.0;
    for (std::size_t s = 0; s < nSegments; ++s)
        fLength += distance(rPoly.getB2DPoint(s % nOld), segmentEnd(s));
    // In a closed polygon the last new point stops one step before the first: a square of side 10
    // with 8 points has the step 40 / 8 = 5. An open one must reach its end, so 10 units with 3
    // points have the step 10 / 2 = 5, giving 0, 5 and 10.
    const double fStep =
        bClosed ? fLength / double(nNew) : (nNew > 1 ? fLength / double(nNew - 1) : 0.0);
    std::vector<B2DPoint> aPoints;
    std::size_t s = 0;
    // fDest is the wanted distance from the start; fA and fB are the distances at which segment s
    // begins and ends. All three only grow, so one pass over the segments serves all the points.
    double fDest = 0.0, fA = 0.0;
    double fB = distance(rPoly.getB2DPoint(0), segmentEnd(0));
    for (std::size_t i = 0; i < nNew; ++i)
    {
        // Rounding may carry the last point past the end: it stays on the last segment.
        while (fB < fDest && s + 1 < nSegments)
        {
            ++s;
            fA = fB;
            fB = fA + distance(rPoly.getB2DPoint(s % nOld), segmentEnd(s));
        }
        const double fSegment = fB - fA;
        // A segment without length would divide by zero, so its start is taken. The limit of 1
        // keeps a rounded distance from running beyond the segment's end.
        const double fT = fSegment > 0.0 ? std::min(1.0, (fDest - fA) / fSegment) : 0.0;
        aPoints.push_back(lerp(rPoly.getB2DPoint(s % nOld), segmentEnd(s), fT));
        fDest += fStep;
    }
    // Two points or fewer enclose nothing, so such a result is left open.
    return withPoints(aPoints, bClosed && aPoints.size() > 2);
}

std::size_t FuMorph::NearestPointIndex(const B2DPolygon& rPoly, const B2DPoint& rPoint)
{
    std::size_t nBest = 0;
    double fBest = 0.0;
    for (std::size_t i = 0; i < rPoly.count(); ++i)
    {
        const double f = distance(rPoly.getB2DPoint(i), rPoint);
        // The first point is taken whatever its distance, so fBest needs no large starting value.
        // A polygon without points gives index 0, which the caller must not use to read a point.
        if (i == 0 || f < fBest)
        {
            nBest = i;
            fBest = f;
        }
    }
    return nBest;
}

void FuMorph::EqualizePointCount(B2DPolygon& rSmall, const B2DPolygon& rBig)
{
    const std::size_t n = rBig.count();
    if (!n)
        return;
    const B2DPolygon aExpanded = ExpandPolygon(rSmall, n);
    const B2DRange aSmallRange = rangeOf(rSmall);
    const B2DRange aBigRange = rangeOf(rBig);
    // A box without width or height, as a straight line has, would divide by zero; that direction
    // is then left unscaled.
    const auto ratio = [](double fTo, double fFrom) { return fFrom != 0.0 ? fTo / fFrom : 1.0; };
    basegfx::B2DHomMatrix aTrans;
    const B2DPoint aBigCentre = centreOf(aBigRange);
    const B2DPoint aSmallCentre = centreOf(aSmallRange);
    // The big polygon's box is laid over the small one's: centre to the origin, scaled, then out
    // to the small centre. With a big box from 0 to 100 and a small one from 10 to 20, the big
    // first point at 0 goes to -50, to -5, and to 10. Without this, the nearest point would depend
    // on where the objects lie on the page rather than on their shape.
    aTrans.translate(-aBigCentre.fX, -aBigCentre.fY);
    aTrans.scale(ratio(aSmallRange.getMaxX() - aSmallRange.getMinX(),
                       aBigRange.getMaxX() - aBigRange.getMinX()),
                 ratio(aSmallRange.getMaxY() - aSmallRange.getMinY(),
                       aBigRange.getMaxY() - aBigRange.getMinY()));
    aTrans.translate(aSmallCentre.fX, aSmallCentre.fY);
    const std::size_t k = NearestPointIndex(aExpanded, aTrans * rBig.getB2DPoint(0));
    const std::size_t nExpanded = aExpanded.count();
    std::vector<B2DPoint> aPoints(nExpanded);
    // The points are turned round the ring so that point k comes first: with 4 points and k = 3,
    // point 3 goes to (3 + 4 - 3) % 4 = 0 and point 0 to 1. Adding the count first keeps the
    // unsigned difference from going below zero.
    for (std::size_t i = 0; i < nExpanded; ++i)
        aPoints[(i + nExpanded - k) % nExpanded] = aExpanded.getB2DPoint(i);
    rSmall = withPoints(aPoints, rBig.isClosed());
}

void FuMorph::AddMissingPolygons(B2DPolyPolygon& rSmaller, const B2DPolyPolygon& rBigger)
{
    if (!rSmaller.count() || !rBigger.count())
        return;
    // The first polygons serve as the reference that carries a place in the bigger outline over to
    // the smaller one.
    const B2DPoint aBigFirst = centreOf(rangeOf(rBigger.getB2DPolygon(0)));
    const B2DPoint aSmallFirst = centreOf(rangeOf(rSmaller.getB2DPolygon(0)));
    while (rSmaller.count() < rBigger.count())
    {
        // The count of the smaller one is also the index of the next missing partner, and each
        // append moves it on by one.
        const B2DPolygon& rPartner = rBigger.getB2DPolygon(rSmaller.count());
        const B2DPoint aCentre = centreOf(rangeOf(rPartner));
        // With first centres at (50,50) and (10,10), a partner centred at (70,50) gets its point
        // at (30,10), the same offset from the first polygon.
        const B2DPoint aAt{aCentre.fX - aBigFirst.fX + aSmallFirst.fX,
                           aCentre.fY - aBigFirst.fY + aSmallFirst.fY};
        // As many equal points as the partner has, so the partner grows out of, or shrinks into,
        // one spot and the two need no equalising afterwards.
        rSmaller.append(withPoints(std::vector<B2DPoint>(rPartner.count(), aAt), false));
    }
}

bool FuMorph::MorphPolygons(const B2DPolyPolygon& rStart, const B2DPolyPolygon& rEnd,
                            sal_uInt16 nSteps, PolyPolygonList& rList)
{
    // No steps is a valid wish: the list stays as it is, and InsertMorphedObjects then leaves the
    // marked objects alone.
    if (!nSteps)
        return true;
    const B2DPoint aStartCentre = centreOf(rangeOf(rStart));
    const B2DPoint aEndCentre = centreOf(rangeOf(rEnd));
    // The start and the end are not steps themselves, hence the extra one: 3 steps lie at 0.25,
    // 0.5 and 0.75.
    const double fStep = 1.0 / double(nSteps + 1);
    double fValue = 0.0;
    for (sal_uInt16 i = 0; i < nSteps; ++i)
    {
        fValue += fStep;
        B2DPolyPolygon aStep = CreateMorphedPolyPolygon(rStart, rEnd, fValue);
        // Points interpolated one by one need not keep the middle of the box on the line between
        // the two centres. Each step is therefore moved as a whole until its box centre lies
        // there.
        const B2DPoint aTarget = lerp(aStartCentre, aEndCentre, fValue);
        const B2DPoint aNow = centreOf(rangeOf(aStep));
        basegfx::B2DHomMatrix aMove;
        aMove.translate(aTarget.fX - aNow.fX, aTarget.fY - aNow.fY);
        aStep.transform(aMove);
        rList.push_back(aStep);
    }
    return true;
}

B2DPolyPolygon FuMorph::CreateMorphedPolyPolygon(const B2DPolyPolygon& rStart,
                                                 const B2DPolyPolygon& rEnd, double fMorphingFactor)
{
    B2DPolyPolygon aOut;
    for (std::size_t i = 0; i < rStart.count() && i < rEnd.count(); ++i)
    {
        const B2DPolygon& rA = rStart.getB2DPolygon(i);
        const B2DPolygon& rE = rEnd.getB2DPolygon(i);
        std::vector<B2DPoint> aPoints;
        // The mixing runs from the end towards the start, hence 1 - factor: a start of 0 and an
        // end of 100 at 0.25 give 100 - 100 * 0.75 = 25. Points or polygons without a partner are
        // left out.
        for (std::size_t j = 0; j < rA.count() && j < rE.count(); ++j)
            aPoints.push_back(lerp(rE.getB2DPoint(j), rA.getB2DPoint(j), 1.0 - fMorphingFactor));
        aOut.append(withPoints(aPoints, rA.isClosed() && rE.isClosed()));
    }
    return aOut;
}

void FuMorph::InsertMorphedObjects(const PolyPolygonList& rList, bool bAttributeFade,
                                   const QdrObject& rObj1, const QdrObject& rObj2)
{
    View* pView = GetView();
    // Leaving here, before anything is deleted, keeps the two marked objects when there are no
    // steps to show.
    if (!pView->GetQdrPageView() || rList.empty())
        return;
    const QfxItemSet& rSet1 = rObj1.GetMergedItemSet();
    const QfxItemSet& rSet2 = rObj2.GetMergedItemSet();
    const XLineStyle eLine1 = itemOf<XLineStyleItem>(rSet1, XATTR_LINESTYLE).GetValue();
    const XLineStyle eLine2 = itemOf<XLineStyleItem>(rSet2, XATTR_LINESTYLE).GetValue();
    const XFillStyle eFill1 = itemOf<XFillStyleItem>(rSet1, XATTR_FILLSTYLE).GetValue();
    const XFillStyle eFill2 = itemOf<XFillStyleItem>(rSet2, XATTR_FILLSTYLE).GetValue();
    bool bLineFade = false, bNoLine = false, bFillFade = false, bNoFill = false;
    if (bAttributeFade)
    {
        // If only one object has a line, neither line flag holds and the steps keep a solid line
        // with the first object's colour and width. The fill works alike, but only solid fills
        // fade, so a gradient on either side also leaves the first object's fill colour.
        bLineFade = eLine1 != XLINE_NONE && eLine2 != XLINE_NONE;
        bNoLine = eLine1 == XLINE_NONE && eLine2 == XLINE_NONE;
        bFillFade = eFill1 == XFILL_SOLID && eFill2 == XFILL_SOLID;
        bNoFill = eFill1 == XFILL_NONE && eFill2 == XFILL_NONE;
    }
    const Color aLineStart = itemOf<XLineColorItem>(rSet1, XATTR_LINECOLOR).GetColorValue();
    const Color aLineEnd = itemOf<XLineColorItem>(rSet2, XATTR_LINECOLOR).GetColorValue();
    const sal_Int32 nWidthStart = itemOf<XLineWidthItem>(rSet1, XATTR_LINEWIDTH).GetValue();
    const sal_Int32 nWidthEnd = itemOf<XLineWidthItem>(rSet2, XATTR_LINEWIDTH).GetValue();
    const Color aFillStart = itemOf<XFillColorItem>(rSet1, XATTR_FILLCOLOR).GetColorValue();
    const Color aFillEnd = itemOf<XFillColorItem>(rSet2, XATTR_FILLCOLOR).GetColorValue();

    // Whatever is not faded comes from the first object. Solid line and fill are put in before the
    // loop so that a "none" put in there replaces them.
    QfxItemSet aStepAttr(rSet1);
    aStepAttr.Put(XLineStyleItem(XLINE_SOLID));
    aStepAttr.Put(XFillStyleItem(XFILL_SOLID));
    auto* pGroup = new QdrObjGroup;
    pGroup->SetModel(GetDoc());
    QdrObjList* pList = pGroup->GetSubList();
    // The same fractions as in MorphPolygons, so colour and width keep pace with the shape as long
    // as rList holds the steps in order.
    const double fStep = 1.0 / double(rList.size() + 1);
    double fT = fStep;
    for (const B2DPolyPolygon& rStep : rList)
    {
        auto* pPath = new QdrPathObj(OBJ_POLY, toPolyPolygon(rStep));
        pPath->SetModel(GetDoc());
        if (bLineFade)
        {
            aStepAttr.Put(XLineColorItem(rtl::OUString(), fadedColour(aLineStart, aLineEnd, fT)));
            // From width 0 to 100 at 0.25 this is 25.5 cut to 25, plus the start width 0.
            aStepAttr.Put(
                XLineWidthItem(sal_Int32((nWidthEnd - nWidthStart) * fT + 0.5) + nWidthStart));
        }
        else if (bNoLine)
            aStepAttr.Put(XLineStyleItem(XLINE_NONE));
        if (bFillFade)
            aStepAttr.Put(XFillColorItem(rtl::OUString(), fadedColour(aFillStart, aFillEnd, fT)));
        else if (bNoFill)
            aStepAttr.Put(XFillStyleItem(XFILL_NONE));
        pPath->SetMergedItemSetAndBroadcast(aStepAttr);
        pList->InsertObject(pPath);
        fT += fStep;
    }
    // The first object's copy goes to position 0, before the steps, and the second's is added
    // after them.
    pList->InsertObject(rObj1.Clone(), 0);
    pList->InsertObject(rObj2.Clone());
    // The marked objects are the very rObj1 and rObj2, so the copies and all reading of their
    // items must be finished before this line.
    pView->DeleteMarkedObj();
    pView->InsertObjectAtView(pGroup);
}
} // namespace qd
