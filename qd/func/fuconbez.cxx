// The path function: polygons, curves and free-hand lines drawn by presses and releases, their
// default objects, and paths turned into motion paths.

#include <func/fuconbez.hxx>
#include <slots/editslots.hxx>

#include <animations/customanimationeffect.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/request.hxx>
#include <appframe/unoanyitem.hxx>
#include <guikit/event.hxx>
#include <itemstore/itemset.hxx>
#include <orv/Sequence.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdhdl.hxx>
#include <shapekit/xitems.hxx>

#include <cmath>

namespace orv = com::tav::quor::orv;

namespace qd
{
namespace
{
// Draws polygons, curves and free-hand lines through the view's create mode and can turn a
// finished path into motion paths. Activate tells the view the object kind, MouseButtonDown starts
// a path or edits what it hits, and MouseButtonUp adds points until the path ends. DoExecute may
// have stored animation targets in maTargets; makeMotionPaths then uses them once a path is
// complete. CreateDefaultObject bypasses the mouse and lays out a fixed shape for each slot inside
// a rectangle.
constexpr sal_uInt16 SID_DRAW_POLYGON = 10117;
constexpr sal_uInt16 SID_DRAW_BEZIER_FILL = 10118;
constexpr sal_uInt16 SID_DRAW_POLYGON_NOFILL = 10395;
constexpr sal_uInt16 SID_DRAW_XPOLYGON = 10394;
constexpr sal_uInt16 SID_DRAW_XPOLYGON_NOFILL = 10396;
constexpr sal_uInt16 SID_DRAW_BEZIER_NOFILL = 10397;
constexpr sal_uInt16 SID_DRAW_FREELINE = 10463;
constexpr sal_uInt16 SID_DRAW_FREELINE_NOFILL = 10464;
// The id of the request argument that carries the animation targets. It is not in aBezierSlots, so
// IsBezierSlot is false for it.
constexpr sal_uInt16 SID_ADD_MOTION_PATH = 27441;
constexpr sal_uInt16 aBezierSlots[] = {SID_DRAW_POLYGON,         SID_DRAW_BEZIER_FILL,
                                       SID_DRAW_POLYGON_NOFILL,  SID_DRAW_XPOLYGON,
                                       SID_DRAW_XPOLYGON_NOFILL, SID_DRAW_BEZIER_NOFILL,
                                       SID_DRAW_FREELINE,        SID_DRAW_FREELINE_NOFILL};

Polygon pointsOf(std::initializer_list<Point> aPoints)
{
    Polygon aPoly;
    for (const Point& rPnt : aPoints)
        aPoly.Insert(POLY_APPEND, rPnt);
    return aPoly;
}

// Adds one Bezier segment of two control points and an end point. The segment starts at the
// polygon's last point, so the polygon must not be empty.
void appendCurve(Polygon& rPoly, const Point& rC1, const Point& rC2, const Point& rEnd)
{
    rPoly.Insert(POLY_APPEND, rC1, POLY_CONTROL);
    rPoly.Insert(POLY_APPEND, rC2, POLY_CONTROL);
    rPoly.Insert(POLY_APPEND, rEnd);
}

// Four quarter curves; the control points at the usual circle constant along the tangents.
Polygon ellipse(const Point& rC, long nRx, long nRy)
{
    // How far the control points lie from the ends of each quarter: a radius of 1000 gives 552.
    const long nKx = std::lround(nRx * 0.5522847498), nKy = std::lround(nRy * 0.5522847498);
    const long nX = rC.X(), nY = rC.Y();
    Polygon aPoly = pointsOf({Point(nX + nRx, nY)});
    appendCurve(aPoly, Point(nX + nRx, nY - nKy), Point(nX + nKx, nY - nRy), Point(nX, nY - nRy));
    appendCurve(aPoly, Point(nX - nKx, nY - nRy), Point(nX - nRx, nY - nKy), Point(nX - nRx, nY));
    appendCurve(aPoly, Point(nX - nRx, nY + nKy), Point(nX - nKx, nY + nRy), Point(nX, nY + nRy));
    // The last quarter ends on the starting point, which closes the outline with 1 + 4 * 3 = 13
    // points.
    appendCurve(aPoly, Point(nX + nKx, nY + nRy), Point(nX + nRx, nY + nKy), Point(nX + nRx, nY));
    return aPoly;
}

// Tries a floating point value first and a whole number second; anything else, an empty Any
// included, counts as 0.
double durationOf(const orv::Any& rAny)
{
    double fValue = 0.0;
    if (rAny >>= fValue)
        return fValue;
    sal_Int64 nValue = 0;
    return (rAny >>= nValue) ? double(nValue) : 0.0;
}
} // namespace

FuConstructBezierPolygon::FuConstructBezierPolygon(ViewShell* pViewSh, Window* pWin, View* pView,
                                                   QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuConstruct(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuConstructBezierPolygon::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                                   QdDrawDocument* pDoc, QfxRequest& rReq,
                                                   bool bPermanent)
{
    return MakeConstruction(new FuConstructBezierPolygon(pViewSh, pWin, pView, pDoc, rReq), rReq,
                            bPermanent);
}

bool FuConstructBezierPolygon::IsBezierSlot(sal_uInt16 nSlotId)
{
    return IsSlotIn(aBezierSlots, nSlotId);
}

sal_uInt16 FuConstructBezierPolygon::KindOfSlot(sal_uInt16 nSlotId)
{
    switch (nSlotId)
    {
    case SID_DRAW_POLYGON:
    case SID_DRAW_XPOLYGON:
        return OBJ_POLY;
    case SID_DRAW_BEZIER_FILL:
        return OBJ_PATHFILL;
    case SID_DRAW_POLYGON_NOFILL:
    case SID_DRAW_XPOLYGON_NOFILL:
        return OBJ_PLIN;
    case SID_DRAW_FREELINE:
        return OBJ_FREEFILL;
    case SID_DRAW_FREELINE_NOFILL:
        return OBJ_FREELINE;
    // Reached by SID_DRAW_BEZIER_NOFILL and by any slot that is no path tool, so the result does
    // not prove that the slot is one.
    default:
        return OBJ_PATHLINE;
    }
}

void FuConstructBezierPolygon::DoExecute(QfxRequest& rReq)
{
    // The base class handles the request before the targets are stored. A request without the
    // argument leaves maTargets as it was.
    FuConstruct::DoExecute(rReq);
    if (const auto* pItem = rReq.GetArg<QfxUnoAnyItem>(SID_ADD_MOTION_PATH))
        maTargets = pItem->GetValue();
}

// The extended mouse dispatcher is switched off while the tool is active; Deactivate switches it
// on again, so the two calls belong together. The kind has to be set before a press can create an
// object.
void FuConstructBezierPolygon::Activate()
{
    if (View* pView = GetView())
    {
        pView->EnableExtendedMouseEventDispatcher(false);
        pView->SetCurrentObj(KindOfSlot(GetSlotID()), QdrInventor);
    }
    FuConstruct::Activate();
}

void FuConstructBezierPolygon::Deactivate()
{
    if (GetView())
        GetView()->EnableExtendedMouseEventDispatcher(true);
    FuConstruct::Deactivate();
}

void FuConstructBezierPolygon::SetEditMode(sal_uInt16 nMode)
{
    // Stored before the slots are invalidated, so that a state query which follows sees the new
    // mode. The slot list ends with 0.
    mnEditMode = nMode;
    static constexpr sal_uInt16 aSlots[] = {SID_BEZIER_MOVE, SID_BEZIER_INSERT, 0};
    InvalidateSlots(aSlots);
}

void FuConstructBezierPolygon::SelectionHasChanged()
{
    // The focused handle may belong to the objects selected before, so the focus is dropped before
    // the base class reacts.
    if (GetView())
        GetView()->GetHdlList().ResetFocusHdl();
    FuConstruct::SelectionHasChanged();
}

// The press has three outcomes: it continues a running path, inserts a point into a marked one, or
// goes to the view as an event that starts a drag or a new path. The base class goes first;
// maPressPosition is not set in this class.
bool FuConstructBezierPolygon::MouseButtonDown(const MouseEvent& rMEvt)
{
    bool bReturn = FuConstruct::MouseButtonDown(rMEvt);
    View* pView = GetView();
    if (!pView || !rMEvt.IsLeft())
        return bReturn;
    // Later points of a path come with the releases; a curve's point stays at the press while
    // the drag pulls its control.
    if (pView->IsCreateObj())
    {
        const sal_uInt16 nKind = pView->GetCurrentObjIdentifier();
        if (nKind == OBJ_PATHLINE || nKind == OBJ_PATHFILL)
        {
            // The point is fixed at the press first, and only then do the moves start to pull the
            // control. MouseButtonUp switches the control drag off again.
            pView->MovAction(maPressPosition);
            pView->SetCreateControlDrag(true);
        }
        return true;
    }
    // Some other action of the view is running and must not be mixed with a new path.
    if (pView->IsAction())
        return bReturn;
    if (GetWindow())
        GetWindow()->CaptureMouse();
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    // A handle, or Ctrl, edits what is there; any other press draws a new path.
    pView->SetEditMode(pView->PickHandle(maPressPosition) || rMEvt.IsMod1() ? QDREDITMODE_EDIT
                                                                            : QDREDITMODE_CREATE);
    if (pView->IsCreateMode())
        pView->CheckEdgeMode();
    // Picked after the edit mode is set, so that the view judges the hit in the mode this press
    // calls for.
    QdrViewEvent aEvent = pView->PickAnything(maPressPosition, nTol);
    // No text is typed with a path tool: the press drags the text's object instead, and the
    // next press on marked objects drags them at once.
    const bool bOnText = aEvent.eEvent == QdrViewEventKind::BegTextEdit;
    if (bOnText)
        aEvent.eEvent = QdrViewEventKind::BegDragObj;
    pView->EnableExtendedMouseEventDispatcher(bOnText);
    // Insertion needs a hit on a marked object away from its handles; a press on a handle goes on
    // to the normal event and can drag it.
    if (mnEditMode == SID_BEZIER_INSERT && aEvent.bMarkedObjHit && !aEvent.pHdl)
    {
        // The mode is on just for this one call, so later presses are not taken for insertions.
        // MouseButtonUp completes the point through IsInsObjPoint.
        pView->SetInsObjPointMode(true);
        const bool bInserted = pView->BegInsObjPoint(maPressPosition, rMEvt.IsMod1());
        pView->SetInsObjPointMode(false);
        return bInserted || bReturn;
    }
    if (!pView->DoMouseEvent(aEvent, maPressPosition, nTol))
        return bReturn;
    // There is an object only if the event began a new path; after the start of a drag this is
    // null and no style is applied.
    if (QdrObject* pObj = pView->GetCreateObj())
    {
        ApplyStyleSheet(pObj);
    }
    return true;
}

bool FuConstructBezierPolygon::MouseButtonUp(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    if (!pView)
        return false;
    bool bReturn = false;
    bool bCreated = false;
    // An inserted point is finished by this one release, whereas a path under creation may need
    // many.
    if (pView->IsInsObjPoint())
        bReturn = pView->EndInsObjPoint(QDRCREATE_FORCEEND);
    else if (pView->IsCreateObj() && rMEvt.IsLeft())
    {
        pView->MovAction(LogicPos(rMEvt));
        const QdrObjList* pList = pView->GetQdrPageView()->GetPage();
        const sal_uInt32 nCount = pList->GetObjCount();
        // Judged before EndCreateObj, which changes or finishes the object. Up to 4 points still
        // count as the beginning, the size of a single curve with its start, two controls and end;
        // a double click never does.
        const bool bFirstPoint =
            pView->GetCreateObj() &&
            static_cast<QdrPathObj*>(pView->GetCreateObj())->GetPathPoly().GetObject(0).GetSize() <=
                4 &&
            rMEvt.GetClicks() < 2;
        const bool bFreeHand = pView->GetCurrentObjIdentifier() == OBJ_FREELINE ||
                               pView->GetCurrentObjIdentifier() == OBJ_FREEFILL;
        // A free-hand line ends with its first release, the other paths with a double click.
        const bool bEnd = bFreeHand || rMEvt.GetClicks() >= 2;
        // The path is also over when the view has no creation left, whatever EndCreateObj
        // returned.
        const bool bEnded = pView->EndCreateObj(bEnd ? QDRCREATE_FORCEEND : QDRCREATE_NEXTPOINT) ||
                            !pView->IsCreateObj();
        pView->SetCreateControlDrag(false);
        bReturn = true;
        if (bEnded)
        {
            // Exactly one more object must be on the page, so a path that ended without leaving an
            // object does not count as created.
            bCreated = pList->GetObjCount() == nCount + 1;
            mbButtonDown = false;
        }
        // A click that drew nothing: the function stays for the next try.
        if (bFirstPoint && !bCreated && !pView->IsAction())
        {
            // The base class is not reached on this way out, so the mouse captured by the press is
            // released here.
            if (GetWindow())
                GetWindow()->ReleaseMouse();
            return true;
        }
        // The path still waits for points, so the base class's release handling is put off until
        // it has ended.
        if (pView->IsCreateObj())
            return true;
    }
    bReturn = FuConstruct::MouseButtonUp(rMEvt) || bReturn;
    // Targets are looked at only after a real creation. When the path was taken away, even a
    // permanent tool goes back to selection.
    const bool bDeleted = bCreated && makeMotionPaths();
    if ((!IsPermanent() && bCreated) || bDeleted)
        DispatchAsync(SID_OBJECT_SELECT);
    return bReturn;
}

// Everything is checked before the first effect is appended, so a missing path, page, sequence or
// target list leaves both the slide and the animations unchanged.
bool FuConstructBezierPolygon::makeMotionPaths()
{
    View* pView = GetView();
    if (!maTargets.hasValue() || !pView)
        return false;
    const auto* pPath = dynamic_cast<const QdrPathObj*>(pView->GetLastCreatedObj());
    auto* pPage = dynamic_cast<QdPage*>(pView->GetQdrPageView()->GetPage());
    orv::Sequence<orv::Any> aTargets;
    // The list holds the duration at index 0 and the targets from index 1, so fewer than two
    // entries means that there is no target.
    if (!pPath || !pPage || !(maTargets >>= aTargets) || aTargets.getLength() < 2)
        return false;
    std::shared_ptr<MainSequence> pSequence = pPage->getMainSequence();
    if (!pSequence)
        return false;
    const double fDuration = durationOf(aTargets[0]);
    bool bMade = false;
    for (sal_Int32 i = 1; i < aTargets.getLength(); ++i)
    {
        CustomAnimationEffectPtr pEffect =
            pSequence->appendMotionPathEffect(*pPath, aTargets[i], fDuration);
        // The first effect that is made keeps its node type and each later one gets 2. If the
        // first of three targets yields no effect, the second counts as the first and only the
        // third gets 2.
        if (pEffect && bMade)
            pEffect->setNodeType(2);
        bMade = bMade || pEffect;
    }
    // A path that became no effect stays where it was drawn.
    if (bMade)
        pView->DeleteMarked();
    // True makes MouseButtonUp switch to the selection tool.
    return bMade;
}

// The kind comes from the slot, not from the view's current object, so this does not depend on
// Activate.
QdrObject* FuConstructBezierPolygon::CreateDefaultObject(sal_uInt16 nSlotId, const Rectangle& rRect)
{
    const sal_uInt16 nKind = KindOfSlot(nSlotId);
    QdrObject* pObj = QdrObjFactory::MakeNewObject(QdrInventor, nKind, nullptr, GetDoc());
    auto* pPath = dynamic_cast<QdrPathObj*>(pObj);
    // An object that is no path simply gets the rectangle; if none was made, null is returned.
    if (!pPath)
    {
        if (pObj)
            pObj->NbcSetLogicRect(rRect);
        return pObj;
    }
    const long nL = rRect.Left(), nT = rRect.Top(), nR = rRect.Right(), nB = rRect.Bottom();
    const long nW = rRect.GetWidth(), nH = rRect.GetHeight();
    const Point aCentre((nL + nR) / 2, (nT + nB) / 2);
    Polygon aPoly;
    switch (nSlotId)
    {
    case SID_DRAW_POLYGON:
    case SID_DRAW_POLYGON_NOFILL:
        // Inner corners lie at percentages of the frame, multiplied before the division so that
        // whole numbers lose little: left 1000 and width 2000 put 30 percent at 1600.
        aPoly = pointsOf({Point(nL, nB), Point(nL + nW * 30 / 100, nT + nH * 70 / 100),
                          Point(nL, nT + nH * 15 / 100), Point(nL + nW * 65 / 100, nT),
                          Point(nL + nW, nT + nH * 30 / 100),
                          Point(nL + nW * 80 / 100, nT + nH * 50 / 100),
                          Point(nL + nW * 80 / 100, nT + nH * 75 / 100), Point(nR, nB)});
        // The unfilled variant gets one more point, at the middle of the bottom edge, where its
        // line ends.
        if (nSlotId == SID_DRAW_POLYGON_NOFILL)
            aPoly.Insert(POLY_APPEND, Point(aCentre.X(), nB));
        break;
    case SID_DRAW_BEZIER_FILL:
        aPoly = ellipse(aCentre, nW / 2, nH / 2);
        break;
    case SID_DRAW_XPOLYGON:
    case SID_DRAW_XPOLYGON_NOFILL:
        // A stepped shape with horizontal and vertical edges only, which runs through the centre
        // of the frame.
        aPoly = pointsOf({Point(nL, nB), Point(nL, nT), Point(aCentre.X(), nT), aCentre,
                          Point(nR, aCentre.Y()), Point(nR, nB)});
        if (nSlotId == SID_DRAW_XPOLYGON_NOFILL)
            aPoly.Insert(POLY_APPEND, Point(aCentre.X(), nB));
        break;
    case SID_DRAW_FREELINE:
    case SID_DRAW_FREELINE_NOFILL:
        aPoly = pointsOf({Point(nL, nB)});
        appendCurve(aPoly, Point(nL, nT), Point(aCentre.X(), nT), aCentre);
        appendCurve(aPoly, Point(aCentre.X(), nB), Point(nR, nB), Point(nR, nT));
        // The filled shape gets the lower right corner as an extra point, so that its area reaches
        // down to the bottom edge.
        if (nSlotId == SID_DRAW_FREELINE)
            aPoly.Insert(POLY_APPEND, Point(nR, nB));
        break;
    default:
        // Two curves from the lower left corner through the centre to the upper right. The two
        // control points of each curve coincide, which bends it towards that single point.
        aPoly = pointsOf({Point(nL, nB)});
        appendCurve(aPoly, Point(aCentre.X(), nB), Point(aCentre.X(), nB), aCentre);
        appendCurve(aPoly, Point(aCentre.X(), nT), Point(aCentre.X(), nT), Point(nR, nT));
        break;
    }
    // The points span the rectangle; setting it again would scale them.
    pPath->NbcSetPathPoly(PolyPolygon(aPoly));
    // Comes after the points are set, and only for path objects, since the others have returned
    // above.
    ApplyStyleSheet(pObj);
    return pObj;
}
} // namespace qd
