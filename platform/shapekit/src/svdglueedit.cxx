// Glue point editing of the drawing view: the marked objects' own glue points shown, picked,
// marked one by one or by a rectangle, inserted, dragged, and given their placing and escape
// directions, each change one undo step.

#include <shapekit/svdview.hxx>

#include <shapekit/svdmodel.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>

#include <guikit/outdev.hxx>

#include <algorithm>
#include <cstdlib>

namespace
{
// Looks the point up by its id, because an index may shift when the list changes. Null comes back
// both for an object without a list and for an id the list does not hold; FindGluePoint reports
// the latter as 0xFFFF. The pointer leads into the object's list, so use it before that list
// changes.
const QdrGluePoint* ownGluePoint(const QdrObject& rObj, sal_uInt16 nId)
{
    const QdrGluePointList* pList = rObj.GetGluePointList();
    const sal_uInt16 n = pList ? pList->FindGluePoint(nId) : 0xFFFF;
    return n == 0xFFFF ? nullptr : &(*pList)[n];
}

// A glue point as a cross of the arm's length, or (marked, or highlighted) as a filled square.
void paintGlueCross(OutputDevice& rOut, const Point& rPos, long nArm)
{
    // The arm reaches out to both sides of the position: with nArm 3 the diagonals run from -3 to
    // +3 around it. The colours are the caller's to set.
    rOut.DrawLine(Point(rPos.X() - nArm, rPos.Y() - nArm), Point(rPos.X() + nArm, rPos.Y() + nArm));
    rOut.DrawLine(Point(rPos.X() - nArm, rPos.Y() + nArm), Point(rPos.X() + nArm, rPos.Y() - nArm));
}

void paintGlueSquare(OutputDevice& rOut, const Point& rPos, long nArm)
{
    rOut.DrawRect(Rectangle(rPos.X() - nArm, rPos.Y() - nArm, rPos.X() + nArm, rPos.Y() + nArm));
}
} // namespace

void QdrView::SetGluePointEditMode(bool bOn)
{
    if (mbGlueEditMode == bOn)
        return;
    mbGlueEditMode = bOn;
    // Leaving the mode drops the marks, while entering it keeps whatever marks there are.
    if (!bOn)
        maGlueMarks.clear();
    invalidateAll();
}

// Searches the marked objects only and writes rpObj and rnId only on a hit, so a caller must not
// read them after false.
bool QdrView::PickGluePoint(const Point& rPnt, long nTol, QdrObject*& rpObj, sal_uInt16& rnId) const
{
    const auto& rMarks = maMarkList.maMarks;
    // Both loops run backwards, the reverse of the order in paintGluePoints, so where points
    // overlap the one painted last is picked.
    for (auto it = rMarks.rbegin(); it != rMarks.rend(); ++it)
    {
        QdrObject* pObj = it->GetMarkedQdrObj();
        const QdrGluePointList* pList = pObj->GetGluePointList();
        // The unsigned counter runs from the count down to 1 and the index is i - 1; counting down
        // to 0 inclusive would wrap around and never end.
        for (sal_uInt16 i = pList ? pList->GetCount() : 0; i > 0; --i)
        {
            const Point aPos = (*pList)[i - 1].GetAbsolutePos(*pObj);
            // The tolerance is a square, not a circle: with nTol 5 a point off by (5, 5) is hit
            // and one off by (6, 0) is not.
            if (std::labs(aPos.X() - rPnt.X()) <= nTol && std::labs(aPos.Y() - rPnt.Y()) <= nTol)
            {
                rpObj = pObj;
                rnId = (*pList)[i - 1].GetId();
                return true;
            }
        }
    }
    return false;
}

// Returns true only when the set of marks has changed. The object must be marked itself and must
// own a point with this id, otherwise nothing happens.
bool QdrView::MarkGluePoint(const QdrObject* pObj, sal_uInt16 nId, bool bUnmark)
{
    const bool bMarkedObj =
        std::any_of(maMarkList.maMarks.begin(), maMarkList.maMarks.end(),
                    [pObj](const QdrMark& r) { return r.GetMarkedQdrObj() == pObj; });
    if (!pObj || !bMarkedObj || !ownGluePoint(*pObj, nId))
        return false;
    const std::pair<const QdrObject*, sal_uInt16> aKey(pObj, nId);
    auto it = std::find(maGlueMarks.begin(), maGlueMarks.end(), aKey);
    // Catches both cases with nothing to do: unmarking a point that is not marked (true == true)
    // and marking one that already is (false == false). This keeps each key in the list once, and
    // erase never gets the end iterator.
    if (bUnmark == (it == maGlueMarks.end()))
        return false;
    if (bUnmark)
        maGlueMarks.erase(it);
    else
        maGlueMarks.push_back(aKey);
    invalidateAll();
    return true;
}

bool QdrView::IsGluePointMarked(const QdrObject* pObj, sal_uInt16 nId) const
{
    // The key is the object's address together with the id, since ids are looked up per object and
    // the same id may occur in two of them.
    return std::find(maGlueMarks.begin(), maGlueMarks.end(), std::pair(pObj, nId)) !=
           maGlueMarks.end();
}

void QdrView::UnmarkAllGluePoints()
{
    if (maGlueMarks.empty())
        return;
    maGlueMarks.clear();
    invalidateAll();
}

sal_uInt32 QdrView::GetMarkedGluePointCount() const
{
    return sal_uInt32(maGlueMarks.size());
}

// Only sets up the rectangle action. The points are marked or unmarked in endGlueAction, which
// reads the direction back from mbUnmarkRect.
void QdrView::BegMarkGluePoints(const Point& rPnt, bool bUnmark)
{
    // The running action has to be broken off first, before the shared action fields are
    // overwritten with the new one's start.
    BrkAction();
    meAction = Action::GlueMark;
    mbUnmarkRect = bUnmark;
    maActionStart = maActionNow = rPnt;
    mnMinMov = 0;
    mbMinMoved = false;
}

// Needs at least one marked point. The points themselves stay where they are until endGlueAction
// applies the whole distance.
bool QdrView::BegDragGluePoints(const Point& rPnt, long nMinMov)
{
    // This comes before the test for marks, so a running action is ended even when the result is
    // false.
    BrkAction();
    if (maGlueMarks.empty())
        return false;
    meAction = Action::GlueDrag;
    maActionStart = maActionNow = rPnt;
    // A negative minimum distance counts as 0.
    mnMinMov = std::max<long>(0, nMinMov);
    mbMinMoved = false;
    return true;
}

// Inserts a point into the last marked object whose bound rectangle holds the position, makes it
// the sole marked point and starts dragging it, so the user can place it in the same gesture.
bool QdrView::BegInsGluePoint(const Point& rPnt)
{
    const auto& rMarks = maMarkList.maMarks;
    auto it = std::find_if(rMarks.rbegin(), rMarks.rend(),
                           [&](const QdrMark& r)
                           { return r.GetMarkedQdrObj()->GetCurrentBoundRect().IsInside(rPnt); });
    // A miss returns before BrkAction, so the running action goes on undisturbed.
    if (it == rMarks.rend())
        return false;
    QdrObject* pObj = it->GetMarkedQdrObj();
    BrkAction();
    const bool bUndo = mpModel && mpModel->IsUndoEnabled();
    if (bUndo)
    {
        mpModel->BegUndo();
        // The undo action is created from the object before the insertion, so that it keeps the
        // geometry without the new point.
        mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoGeoObject(*pObj));
    }
    QdrGluePoint aPoint;
    aPoint.SetAbsolutePos(rPnt, *pObj);
    const sal_uInt16 nIndex = pObj->ForceGluePointList()->Insert(aPoint);
    // The group is closed before the result is tested, so a failed insertion cannot leave it open.
    // A drag that follows opens its own group in changeMarkedGluePoints.
    if (bUndo)
        mpModel->EndUndo();
    if (nIndex == 0xFFFF)
        return false;
    pObj->SetChanged();
    pObj->BroadcastObjectChange();
    // Insert gives an index but marks hold ids, so the index is turned into the new point's id
    // here.
    maGlueMarks.assign(1, {pObj, (*pObj->GetGluePointList())[nIndex].GetId()});
    invalidateAll();
    return BegDragGluePoints(rPnt);
}

// The common path of the setters and of the finished drag: aChange is called with each marked
// point that still exists and its object, all within one undo group.
template <class F> void QdrView::changeMarkedGluePoints(F aChange)
{
    if (maGlueMarks.empty())
        return;
    const bool bUndo = mpModel && mpModel->IsUndoEnabled();
    if (bUndo)
        mpModel->BegUndo();
    std::vector<const QdrObject*> aDone;
    for (const auto& [pConstObj, nId] : maGlueMarks)
    {
        // The marks store const pointers, which is enough for comparing and reading; changing the
        // point needs the cast.
        auto* pObj = const_cast<QdrObject*>(pConstObj);
        QdrGluePointList* pList = pObj->ForceGluePointList();
        const sal_uInt16 n = pList->FindGluePoint(nId);
        // A mark may outlive its point, for instance when the point has gone from the list; such a
        // mark is passed over.
        if (n == 0xFFFF)
            continue;
        // One undo action per object is enough, and it must be made before the object's first
        // change. With three marked points on one object, an action made at the second point would
        // already contain the first one's new state.
        if (bUndo && std::find(aDone.begin(), aDone.end(), pObj) == aDone.end())
        {
            mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoGeoObject(*pObj));
            aDone.push_back(pObj);
        }
        aChange((*pList)[n], *pObj);
    }
    if (bUndo)
        mpModel->EndUndo();
    for (const QdrObject* pObj : aDone)
    {
        const_cast<QdrObject*>(pObj)->SetChanged();
        pObj->BroadcastObjectChange();
    }
    invalidateAll();
}

// Completes either action begun above. A drag uses only the start and current positions and
// ignores rRect; marking uses only the rectangle.
void QdrView::endGlueAction(Action eAction, const Rectangle& rRect)
{
    if (eAction == Action::GlueDrag)
    {
        // The Size serves as a signed distance: from (100, 100) to (130, 90) it is (30, -10).
        const Size aDelta(maActionNow.X() - maActionStart.X(), maActionNow.Y() - maActionStart.Y());
        changeMarkedGluePoints(
            [&](QdrGluePoint& rPoint, const QdrObject& rObj)
            {
                // Going through the absolute position moves points by the same distance whether
                // they are placed in percent or by alignment.
                const Point aPos = rPoint.GetAbsolutePos(rObj);
                rPoint.SetAbsolutePos(Point(aPos.X() + aDelta.Width(), aPos.Y() + aDelta.Height()),
                                      rObj);
            });
        return;
    }
    for (const QdrMark& rMark : maMarkList.maMarks)
    {
        const QdrObject* pObj = rMark.GetMarkedQdrObj();
        const QdrGluePointList* pList = pObj->GetGluePointList();
        for (sal_uInt16 i = 0; pList && i < pList->GetCount(); ++i)
            if (rRect.IsInside((*pList)[i].GetAbsolutePos(*pObj)))
                MarkGluePoint(pObj, (*pList)[i].GetId(), mbUnmarkRect);
    }
}

void QdrView::SetMarkedGluePointsPercent(bool bOn)
{
    changeMarkedGluePoints(
        [bOn](QdrGluePoint& rPoint, const QdrObject& rObj)
        {
            // The absolute position is read before the switch and written back after it, so that
            // the stored position is worked out anew for the other way of placing and the point
            // does not jump.
            const Point aPos = rPoint.GetAbsolutePos(rObj);
            rPoint.SetPercent(bOn);
            rPoint.SetAbsolutePos(aPos, rObj);
        });
}

// Sums up a yes or no question over the marked points: none gives STATE_NOCHECK, all STATE_CHECK,
// a mixture STATE_DONTKNOW. With one of two points fitting, bSome is true and bAll false, hence
// STATE_DONTKNOW.
template <class F> TriState QdrView::markedGluePointsHave(F aHas) const
{
    bool bSome = false, bAll = true;
    for (const auto& [pObj, nId] : maGlueMarks)
        if (const QdrGluePoint* pPoint = ownGluePoint(*pObj, nId))
        {
            const bool bHas = aHas(*pPoint);
            bSome = bSome || bHas;
            bAll = bAll && bHas;
        }
    // Tested first because bAll is still true when no point was looked at; without marks the
    // answer is thus STATE_NOCHECK.
    if (!bSome)
        return STATE_NOCHECK;
    return bAll ? STATE_CHECK : STATE_DONTKNOW;
}

TriState QdrView::IsMarkedGluePointsPercent() const
{
    return markedGluePointsHave([](const QdrGluePoint& rPoint) { return rPoint.IsPercent(); });
}

// Points placed in percent do not take part, as SetMarkedGluePointsAlign leaves them alone too. An
// empty result means that the others differ; if there are none, the centre value is returned.
std::optional<sal_uInt16> QdrView::GetMarkedGluePointsAlign(bool bVert) const
{
    std::optional<sal_uInt16> oAlign;
    for (const auto& [pObj, nId] : maGlueMarks)
        if (const QdrGluePoint* pPoint = ownGluePoint(*pObj, nId); pPoint && !pPoint->IsPercent())
        {
            const sal_uInt16 nAlign = bVert ? pPoint->GetVertAlign() : pPoint->GetHorzAlign();
            if (oAlign && *oAlign != nAlign)
                return std::nullopt;
            oAlign = nAlign;
        }
    return oAlign ? oAlign : std::optional<sal_uInt16>(QDRHORZALIGN_CENTER);
}

void QdrView::SetMarkedGluePointsAlign(bool bVert, sal_uInt16 nAlign)
{
    changeMarkedGluePoints(
        [bVert, nAlign](QdrGluePoint& rPoint, const QdrObject& rObj)
        {
            if (rPoint.IsPercent())
                return;
            const Point aPos = rPoint.GetAbsolutePos(rObj);
            // Horizontal alignment sits in the low byte and vertical in the high byte. The axis
            // that is not being set is read back from the point and joined with the new one, so
            // setting one never loses the other.
            rPoint.SetAlign(bVert ? sal_uInt16(rPoint.GetHorzAlign() | (nAlign & 0xFF00))
                                  : sal_uInt16(rPoint.GetVertAlign() | (nAlign & 0x00FF)));
            rPoint.SetAbsolutePos(aPos, rObj);
        });
}

void QdrView::SetMarkedGluePointsEscDir(sal_uInt16 nDir, bool bOn)
{
    changeMarkedGluePoints(
        [nDir, bOn](QdrGluePoint& rPoint, const QdrObject&)
        {
            // Directions are bits: from 0x3, switching 0x4 on gives 0x7, and switching 0x1 off
            // again gives 0x6. The operators yield int, hence the casts.
            rPoint.SetEscDir(bOn ? sal_uInt16(rPoint.GetEscDir() | nDir)
                                 : sal_uInt16(rPoint.GetEscDir() & ~nDir));
        });
}

void QdrView::SetMarkedGluePointsEscDirTo(sal_uInt16 nDirs)
{
    // Replaces the whole set of directions, unlike SetMarkedGluePointsEscDir, which leaves the
    // bits outside nDir alone.
    changeMarkedGluePoints([nDirs](QdrGluePoint& rPoint, const QdrObject&)
                           { rPoint.SetEscDir(nDirs); });
}

// Empty both when the marked points differ and when there is no point to ask, so a caller cannot
// tell the two apart from the result.
std::optional<sal_uInt16> QdrView::GetMarkedGluePointsEscDirs() const
{
    std::optional<sal_uInt16> oDirs;
    for (const auto& [pObj, nId] : maGlueMarks)
        if (const QdrGluePoint* pPoint = ownGluePoint(*pObj, nId))
        {
            if (oDirs && *oDirs != pPoint->GetEscDir())
                return std::nullopt;
            oDirs = pPoint->GetEscDir();
        }
    return oDirs;
}

TriState QdrView::IsMarkedGluePointsEscDir(sal_uInt16 nDir) const
{
    // All bits of nDir must be set: asked for 0x3, a point with only 0x1 does not count.
    return markedGluePointsHave([nDir](const QdrGluePoint& rPoint)
                                { return (rPoint.GetEscDir() & nDir) == nDir; });
}

void QdrView::paintGluePoints(OutputDevice& rOut) const
{
    // Crosses of the marked objects' own points; the marked ones in a filled square.
    const long nArm = rOut.PixelToLogic(Size(3, 0)).Width();
    // Push and Pop enclose the colour changes, so the device gets its former colours back.
    rOut.Push();
    for (const QdrMark& rMark : maMarkList.maMarks)
    {
        const QdrObject* pObj = rMark.GetMarkedQdrObj();
        const QdrGluePointList* pList = pObj->GetGluePointList();
        for (sal_uInt16 i = 0; pList && i < pList->GetCount(); ++i)
        {
            const Point aPos = (*pList)[i].GetAbsolutePos(*pObj);
            if (IsGluePointMarked(pObj, (*pList)[i].GetId()))
            {
                // Set for each point because marked and unmarked ones may alternate in the list.
                rOut.SetLineColor(Color(COL_BLACK));
                rOut.SetFillColor(Color(COL_LIGHTRED));
                paintGlueSquare(rOut, aPos, nArm);
                continue;
            }
            rOut.SetLineColor(Color(COL_BLUE));
            paintGlueCross(rOut, aPos, nArm);
        }
    }
    rOut.Pop();
}

// Paints two independent things: crosses on the page's objects if glue points are visible, and the
// highlighted target of a connector end, which appears even when they are not.
void QdrView::paintConnectPoints(OutputDevice& rOut) const
{
    const QdrObject* pMarker = mxConnectMarker.get();
    if (!(mbGlueVisible && mpPageView) && !pMarker)
        return;
    const long nArm = rOut.PixelToLogic(Size(3, 0)).Width();
    rOut.Push();
    if (mbGlueVisible && mpPageView)
    {
        rOut.SetLineColor(Color(COL_BLUE));
        const QdrObjList* pList = mpPageView->GetObjList();
        // The marker is left out because it gets its squares below. Connectors and objects on
        // layers that cannot be edited show no crosses.
        for (sal_uInt32 i = 0; i < pList->GetObjCount(); ++i)
            if (const QdrObject* pObj = pList->GetObj(i); pObj && pObj != pMarker &&
                                                          !dynamic_cast<const QdrEdgeObj*>(pObj) &&
                                                          IsObjOnEditableLayer(*pObj))
                for (const QdrConnectPoint& rPoint : QdrGetConnectPoints(*pObj))
                    paintGlueCross(rOut, rPoint.aPos, nArm);
    }
    // The marker may have been taken out of its list since it was set, in which case no frame is
    // drawn.
    if (pMarker && pMarker->IsInserted())
    {
        // The object a connector end would attach to: its frame and its glue points.
        rOut.SetFillColor();
        rOut.SetLineColor(Color(COL_LIGHTRED));
        rOut.DrawRect(pMarker->GetCurrentBoundRect());
        rOut.SetLineColor(Color(COL_BLACK));
        rOut.SetFillColor(Color(COL_LIGHTRED));
        for (const QdrConnectPoint& rPoint : QdrGetConnectPoints(*pMarker))
            paintGlueSquare(rOut, rPoint.aPos, nArm);
    }
    rOut.Pop();
}
