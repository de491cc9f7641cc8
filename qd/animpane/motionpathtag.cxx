// The motion path tag: the effect's path as a path object of its own (not on the page), drawn
// half-transparent grey and dashed over the slide, following its shape when that moves. A
// selected tag shows a frame of eight handles, or in point editing a handle per point; a drag
// of its own handle moves the path, of a frame handle resizes it, of a point moves that point.
// The cursor keys move the path (or the focused handle), Escape and Delete act on the tag; a
// double click asks the view for point editing.

#include <animpane/motionpathtag.hxx>

#include <animpane/customanimationpane.hxx>

#include <slots/editslots.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/util/XChangesListener.hxx>
#include <com/tav/quor/util/XChangesNotifier.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <shapekit/svdhdl.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;
namespace util = com::tav::quor::util;
namespace lang = com::tav::quor::lang;

// Hands the changes of the effect's nodes to its tag while the tag lives: what changes the
// effect's path elsewhere (undo, a script, another view) is drawn at once.
class MotionPathTag::ChangesListener : public cppo::WeakImplHelper<util::XChangesListener>
{
public:
    explicit ChangesListener(MotionPathTag& rTag) : mpTag(&rTag) {}
    void changesOccurred(const util::ChangesEvent&) override
    {
        SolarMutexGuard aGuard;
        if (mpTag)
            mpTag->Resync();
    }
    void disposing(const lang::EventObject&) override {}
    void detach() { mpTag = nullptr; }

private:
    MotionPathTag* mpTag;
};

namespace
{
// the path's look: a grey dash of dots and dashes of 0.8 mm, half transparent
constexpr sal_uInt32 DASH_LENGTH = 80;
constexpr sal_uInt16 LINE_TRANSPARENCE = 50;
const Color PATH_COLOR(0x808080);
// the area around a handle the keyboard focuses that is scrolled into view
constexpr long FOCUS_SPAN = 200;

/** Where a point index of the path (counted through its polygons) stands. */
bool locatePoint(const PolyPolygon& rPath, sal_uInt16 nIndex, sal_uInt16& rPoly, sal_uInt16& rPnt)
{
    for (sal_uInt16 i = 0; i < rPath.Count(); ++i)
    {
        const sal_uInt16 nSize = rPath.GetObject(i).GetSize();
        if (nIndex < nSize)
        {
            rPoly = i;
            rPnt = nIndex;
            return true;
        }
        nIndex = sal_uInt16(nIndex - nSize);
    }
    return false;
}

/** The point of the curve a control point pulls: the one before it when it follows a point,
    else the one after it. */
sal_uInt16 anchorOf(const Polygon& rPoly, sal_uInt16 nControl)
{
    return nControl > 0 && !rPoly.IsControl(sal_uInt16(nControl - 1)) ? sal_uInt16(nControl - 1)
                                                                      : sal_uInt16(nControl + 1);
}

Point lerp(const Point& a, const Point& b, double t)
{
    return Point(a.X() + long(std::lround(double(b.X() - a.X()) * t)),
                 a.Y() + long(std::lround(double(b.Y() - a.Y()) * t)));
}

double distance(const Point& a, const Point& b)
{
    return std::hypot(double(a.X() - b.X()), double(a.Y() - b.Y()));
}

/** A segment of the path: from the point at nFrom, over its control points, to nTo. */
struct Segment
{
    sal_uInt16 nPoly = 0;
    sal_uInt16 nFrom = 0;
    sal_uInt16 nTo = 0;
    double fT = 0.0;
    double fDistance = -1.0;
};

/** Where on a curve of two control points (or a line) the point is nearest, sampled. */
void nearestOnSegment(const Polygon& rPoly, Segment& rSeg, const Point& rAt)
{
    constexpr int SAMPLES = 64;
    const bool bCurve = rSeg.nTo - rSeg.nFrom == 3;
    for (int n = 0; n <= SAMPLES; ++n)
    {
        const double t = double(n) / SAMPLES;
        Point aOn = lerp(rPoly[rSeg.nFrom], rPoly[rSeg.nTo], t);
        if (bCurve)
        {
            const Point a = lerp(rPoly[rSeg.nFrom], rPoly[sal_uInt16(rSeg.nFrom + 1)], t);
            const Point b =
                lerp(rPoly[sal_uInt16(rSeg.nFrom + 1)], rPoly[sal_uInt16(rSeg.nFrom + 2)], t);
            const Point c = lerp(rPoly[sal_uInt16(rSeg.nFrom + 2)], rPoly[rSeg.nTo], t);
            aOn = lerp(lerp(a, b, t), lerp(b, c, t), t);
        }
        const double f = distance(aOn, rAt);
        if (rSeg.fDistance < 0 || f < rSeg.fDistance)
        {
            rSeg.fDistance = f;
            rSeg.fT = t;
        }
    }
}

/** Inserts a point into the path's segment nearest to the point (a curve split where it passes
    nearest, keeping its shape); the new point's index through the path, or false without a
    segment. */
bool insertPoint(PolyPolygon& rPath, const Point& rAt, sal_uInt16& rIndex)
{
    Segment aBest;
    for (sal_uInt16 i = 0; i < rPath.Count(); ++i)
    {
        const Polygon& rPoly = rPath.GetObject(i);
        for (sal_uInt16 j = 0; j + 1 < rPoly.GetSize(); ++j)
        {
            if (rPoly.IsControl(j))
                continue;
            Segment aSeg{i, j, sal_uInt16(j + 1)};
            while (aSeg.nTo < rPoly.GetSize() && rPoly.IsControl(aSeg.nTo))
                ++aSeg.nTo;
            // only lines and curves of two control points are split
            if (aSeg.nTo >= rPoly.GetSize() || (aSeg.nTo - j != 1 && aSeg.nTo - j != 3))
                continue;
            nearestOnSegment(rPoly, aSeg, rAt);
            if (aBest.fDistance < 0 || aSeg.fDistance < aBest.fDistance)
                aBest = aSeg;
        }
    }
    if (aBest.fDistance < 0)
        return false;
    Polygon& rPoly = rPath[aBest.nPoly];
    sal_uInt16 nNew = sal_uInt16(aBest.nFrom + 1);
    if (aBest.nTo - aBest.nFrom == 1)
        rPoly.Insert(nNew, lerp(rPoly[aBest.nFrom], rPoly[aBest.nTo], aBest.fT));
    else
    {
        // the curve split in two at its parameter
        const double t = aBest.fT;
        const Point p0 = rPoly[aBest.nFrom], c1 = rPoly[sal_uInt16(aBest.nFrom + 1)],
                    c2 = rPoly[sal_uInt16(aBest.nFrom + 2)], p3 = rPoly[aBest.nTo];
        const Point a = lerp(p0, c1, t), e = lerp(c1, c2, t), d = lerp(c2, p3, t);
        const Point b = lerp(a, e, t), c = lerp(e, d, t), m = lerp(b, c, t);
        rPoly.SetPoint(a, sal_uInt16(aBest.nFrom + 1));
        rPoly.SetPoint(b, sal_uInt16(aBest.nFrom + 2));
        rPoly.Insert(sal_uInt16(aBest.nFrom + 3), d, POLY_CONTROL);
        rPoly.Insert(sal_uInt16(aBest.nFrom + 3), c, POLY_CONTROL);
        rPoly.Insert(sal_uInt16(aBest.nFrom + 3), m, POLY_SMOOTH);
        nNew = sal_uInt16(aBest.nFrom + 3);
    }
    rIndex = nNew;
    for (sal_uInt16 i = 0; i < aBest.nPoly; ++i)
        rIndex = sal_uInt16(rIndex + rPath.GetObject(i).GetSize());
    return true;
}

/** The reference point a frame handle resizes about: the opposite side or corner. */
Point resizeReference(const Rectangle& rFrame, QdrHdlKind eKind)
{
    switch (eKind)
    {
    case HDL_UPLFT:
        return rFrame.BottomRight();
    case HDL_UPPER:
        return rFrame.BottomCenter();
    case HDL_UPRGT:
        return rFrame.BottomLeft();
    case HDL_LEFT:
        return rFrame.RightCenter();
    case HDL_RIGHT:
        return rFrame.LeftCenter();
    case HDL_LWLFT:
        return rFrame.TopRight();
    case HDL_LOWER:
        return rFrame.TopCenter();
    default:
        return rFrame.TopLeft();
    }
}
} // namespace

/** A drag begun on a handle of the selected tag: it follows the pointer on a copy of the path
    and changes the tag's path object only at its end. */
class PathDrag
{
public:
    PathDrag(const PolyPolygon& rBase, const Point& rStart, long nMinMove)
        : maBase(rBase), maStart(rStart), maNow(rStart), mnMinMove(nMinMove)
    {
    }
    virtual ~PathDrag() = default;
    void Mov(const Point& rNow)
    {
        maNow = rNow;
        if (std::labs(maNow.X() - maStart.X()) > mnMinMove ||
            std::labs(maNow.Y() - maStart.Y()) > mnMinMove)
            mbMoved = true;
    }
    /** Whether the pointer went beyond the minimum move: a press alone changes nothing. */
    bool IsMoved() const { return mbMoved; }
    /** The drag changes the path even where the pointer stays (an inserted point). */
    void SetMoved() { mbMoved = true; }
    long DX() const { return mbMoved ? maNow.X() - maStart.X() : 0; }
    long DY() const { return mbMoved ? maNow.Y() - maStart.Y() : 0; }
    /** The path as the drag would leave it now. */
    virtual PolyPolygon Dragged() const = 0;
    /** Whether the drag only moves the whole path. */
    virtual bool IsMove() const { return false; }

protected:
    PolyPolygon maBase;

private:
    Point maStart;
    Point maNow;
    long mnMinMove;
    bool mbMoved = false;
};

/** The whole path follows the pointer. */
class PathDragMove : public PathDrag
{
public:
    using PathDrag::PathDrag;
    PolyPolygon Dragged() const override
    {
        PolyPolygon aPath(maBase);
        aPath.Move(DX(), DY());
        return aPath;
    }
    bool IsMove() const override { return true; }
};

/** The path scales about the side or corner opposite the frame handle dragged. */
class PathDragResize : public PathDrag
{
public:
    PathDragResize(const PolyPolygon& rBase, const Point& rStart, long nMinMove, QdrHdlKind eKind)
        : PathDrag(rBase, rStart, nMinMove), maFrame(rBase.GetBoundRect()),
          maRef(resizeReference(maFrame, eKind)), maHandle(rStart),
          mbX(eKind != HDL_UPPER && eKind != HDL_LOWER),
          mbY(eKind != HDL_LEFT && eKind != HDL_RIGHT)
    {
    }
    PolyPolygon Dragged() const override
    {
        const double fX = factor(mbX, maHandle.X() - maRef.X(), DX());
        const double fY = factor(mbY, maHandle.Y() - maRef.Y(), DY());
        PolyPolygon aPath(maBase);
        aPath.Move(-maRef.X(), -maRef.Y());
        aPath.Scale(fX, fY);
        aPath.Move(maRef.X(), maRef.Y());
        return aPath;
    }

private:
    // a side without extent (a straight path) keeps its size
    static double factor(bool bFree, long nFrom, long nDelta)
    {
        return bFree && nFrom != 0 ? double(nFrom + nDelta) / double(nFrom) : 1.0;
    }
    Rectangle maFrame;
    Point maRef;
    Point maHandle;
    bool mbX;
    bool mbY;
};

/** One point of the path follows the pointer: a point takes the control points of its curves
    along, a control point moves alone. */
class PathDragObjOwn : public PathDrag
{
public:
    PathDragObjOwn(const PolyPolygon& rBase, const Point& rStart, long nMinMove, sal_uInt16 nIndex)
        : PathDrag(rBase, rStart, nMinMove), mnIndex(nIndex)
    {
    }
    PolyPolygon Dragged() const override
    {
        PolyPolygon aPath(maBase);
        sal_uInt16 nPoly = 0;
        sal_uInt16 nPnt = 0;
        if (!locatePoint(aPath, mnIndex, nPoly, nPnt))
            return aPath;
        Polygon& rPoly = aPath[nPoly];
        const auto move = [&](sal_uInt16 n)
        { rPoly.SetPoint(Point(rPoly[n].X() + DX(), rPoly[n].Y() + DY()), n); };
        move(nPnt);
        if (rPoly.IsControl(nPnt))
            return aPath;
        if (nPnt > 0 && rPoly.IsControl(sal_uInt16(nPnt - 1)))
            move(sal_uInt16(nPnt - 1));
        if (nPnt + 1 < rPoly.GetSize() && rPoly.IsControl(sal_uInt16(nPnt + 1)))
            move(sal_uInt16(nPnt + 1));
        return aPath;
    }

private:
    sal_uInt16 mnIndex;
};

MotionPathTag::MotionPathTag(View& rView, CustomAnimationPane& rPane,
                             const CustomAnimationEffectPtr& pEffect)
    : SmartTag(rView), mrPane(rPane), mpEffect(pEffect), mpPathObj(pEffect->createPathObject()),
      maOriginPos(ShapePosition()), maLastPath(pEffect->getPath())
{
    if (QdrPageView* pPageView = rView.GetQdrPageView())
        mpPathObj->SetPage(pPageView->GetPage());
    XDash aDash;
    aDash.eStyle = XDASH_RECT;
    aDash.nDots = 1;
    aDash.nDotLen = DASH_LENGTH;
    aDash.nDashes = 1;
    aDash.nDashLen = DASH_LENGTH;
    aDash.nDistance = DASH_LENGTH;
    mpPathObj->SetMergedItem(XLineDashItem(rtl::OUString(u"?"), aDash));
    mpPathObj->SetMergedItem(XLineStyleItem(XLINE_DASH));
    mpPathObj->SetMergedItem(XLineColorItem(rtl::OUString(u"?"), PATH_COLOR));
    mpPathObj->SetMergedItem(XFillStyleItem(XFILL_NONE));
    mpPathObj->SetMergedItem(XLineTransparenceItem(LINE_TRANSPARENCE));
    if (const orv::Reference<util::XChangesNotifier> xNotifier(pEffect->getNode(), orv::QUERY);
        xNotifier.is())
    {
        mxChangesListener = new ChangesListener(*this);
        xNotifier->addChangesListener(mxChangesListener.get());
    }
}

MotionPathTag::~MotionPathTag()
{
    StopListening();
}

void MotionPathTag::StopListening()
{
    if (!mxChangesListener.is())
        return;
    mxChangesListener->detach();
    if (const orv::Reference<util::XChangesNotifier> xNotifier(mpEffect->getNode(), orv::QUERY);
        xNotifier.is())
        xNotifier->removeChangesListener(mxChangesListener.get());
    mxChangesListener.clear();
}

Point MotionPathTag::ShapePosition() const
{
    const orv::Reference<drawing::XShape> xShape = mpEffect->getTargetShape();
    if (!xShape.is())
        return Point();
    const com::tav::quor::awt::Point aPos = xShape->getPosition();
    return Point(aPos.X, aPos.Y);
}

void MotionPathTag::FollowShape()
{
    if (!mpPathObj)
        return;
    const Point aPos = ShapePosition();
    if (aPos == maOriginPos)
        return;
    // the path keeps its place relative to the shape; the effect's path is relative already
    mpPathObj->NbcMove(Size(aPos.X() - maOriginPos.X(), aPos.Y() - maOriginPos.Y()));
    maOriginPos = aPos;
}

bool MotionPathTag::IsPointMode() const
{
    return !GetView().IsFrameHandles();
}

void MotionPathTag::MovePath(long dx, long dy)
{
    if (!mpPathObj || (dx == 0 && dy == 0))
        return;
    mpPathObj->Move(Size(dx, dy));
    // held: the pane's undo step may rebuild the tags
    const MotionPathTagPtr xKeep = std::static_pointer_cast<MotionPathTag>(shared_from_this());
    {
        // the path the tag writes is its own already
        const bool bWas = std::exchange(mbInUpdate, true);
        mrPane.UpdatePathFromTag(*this);
        mbInUpdate = bWas;
    }
    maLastPath = mpEffect->getPath();
    GetView().AdjustMarkHdl();
}

void MotionPathTag::SetPath(const PolyPolygon& rPath)
{
    if (!mpPathObj || rPath == mpPathObj->GetPathPoly())
        return;
    mpPathObj->SetPathPoly(rPath);
    const MotionPathTagPtr xKeep = std::static_pointer_cast<MotionPathTag>(shared_from_this());
    {
        // the path the tag writes is its own already
        const bool bWas = std::exchange(mbInUpdate, true);
        mrPane.UpdatePathFromTag(*this);
        mbInUpdate = bWas;
    }
    maLastPath = mpEffect->getPath();
    GetView().AdjustMarkHdl();
}

void MotionPathTag::Resync()
{
    if (!mpPathObj || mbInUpdate || mpEffect->getPath() == maLastPath)
        return;
    maLastPath = mpEffect->getPath();
    mpEffect->updatePathObjectFromPath(*mpPathObj);
    maOriginPos = ShapePosition();
    // marks of points the new path may not have
    maMarkedPoints.clear();
    GetView().AdjustMarkHdl();
}

void MotionPathTag::Paint(OutputDevice& rOut) const
{
    if (!mpPathObj)
        return;
    if (!mpDrag || !mpDrag->IsMoved())
    {
        QdrPaintObject(rOut, *mpPathObj, QdrPaintInfo());
        return;
    }
    // the path where the drag puts it, in the path's own look
    std::unique_ptr<QdrObject> pShown(mpPathObj->Clone());
    if (auto* pPath = dynamic_cast<QdrPathObj*>(pShown.get()))
    {
        pPath->NbcSetPathPoly(mpDrag->Dragged());
        QdrPaintObject(rOut, *pPath, QdrPaintInfo());
    }
}

void MotionPathTag::InvalidateWindow() const
{
    if (ViewShell* pShell = GetView().GetViewShell())
        if (qd::Window* pWin = pShell->GetActiveWindow())
            pWin->Invalidate();
}

void MotionPathTag::BeginDrag(const QdrHdl& rHdl, const Point& rStart, long nMinMove)
{
    const PolyPolygon& rPath = mpPathObj->GetPathPoly();
    const auto* pPointHdl = dynamic_cast<const MotionPathPointHdl*>(&rHdl);
    switch (rHdl.GetKind())
    {
    case HDL_MOVE:
        mpDrag = std::make_unique<PathDragMove>(rPath, rStart, nMinMove);
        break;
    case HDL_POLY:
    case HDL_BWGT:
        // a control point drags alone: it would otherwise resize the whole path
        if (pPointHdl)
            mpDrag = std::make_unique<PathDragObjOwn>(rPath, rStart, nMinMove,
                                                      pPointHdl->GetPointIndex());
        break;
    default:
        mpDrag = std::make_unique<PathDragResize>(rPath, rStart, nMinMove, rHdl.GetKind());
        break;
    }
}

bool MotionPathTag::EndDrag()
{
    const std::unique_ptr<PathDrag> pDrag = std::move(mpDrag);
    if (!pDrag || !mpPathObj)
        return false;
    InvalidateWindow();
    if (!pDrag->IsMoved())
        return false;
    if (pDrag->IsMove())
        MovePath(pDrag->DX(), pDrag->DY());
    else
        SetPath(pDrag->Dragged());
    return true;
}

bool MotionPathTag::IsHit(const Point& rPnt, long nTol) const
{
    return mpPathObj && mpPathObj->IsHit(rPnt, sal_uInt16(std::clamp(nTol, 0L, 0xFFFFL)));
}

bool MotionPathTag::MouseButtonDown(const MouseEvent& rMEvt, SmartHdl& rHdl)
{
    if (!mpPathObj)
        return false;
    if (!IsSelected())
    {
        GetView().getSmartTags().Select(shared_from_this());
        return true;
    }
    ViewShell* pShell = GetView().GetViewShell();
    if (rMEvt.IsLeft() && rMEvt.GetClicks() == 2)
    {
        mpDrag.reset();
        if (pShell && pShell->GetViewFrame())
            pShell->GetViewFrame()->GetDispatcher()->Execute(SID_BEZIER_EDIT,
                                                             QFX_CALLMODE_ASYNCHRON);
        return true;
    }
    if (!rMEvt.IsLeft())
        return false;
    const qd::Window* pWin = pShell ? pShell->GetActiveWindow() : nullptr;
    if (!pWin)
        return true;
    const Point aPos = pWin->PixelToLogic(rMEvt.GetPosPixel());
    if (IsPointMode() && GetView().IsInsObjPointMode() && rHdl.GetKind() == HDL_MOVE)
    {
        InsertPointAndDrag(aPos);
        return true;
    }
    // what marking the point rebuilds the handles, and so the handle with them
    const auto* pPointHdl = dynamic_cast<const MotionPathPointHdl*>(&rHdl);
    if (pPointHdl && pPointHdl->GetKind() == HDL_POLY)
    {
        const sal_uInt16 nIndex = pPointHdl->GetPointIndex();
        const bool bMarked = IsPointMarked(nIndex);
        if (rMEvt.IsShift() && bMarked)
        {
            MarkPoint(rHdl, true);
            return true;
        }
        const MotionPathPointHdl aHdl(*pPointHdl);
        if (!bMarked)
        {
            if (!rMEvt.IsShift())
                maMarkedPoints.clear();
            maMarkedPoints.insert(nIndex);
            GetView().AdjustMarkHdl();
        }
        BeginDrag(aHdl, aPos, pWin->PixelToLogic(Size(MIN_DRAG_PIXELS, 0)).Width());
        return true;
    }
    BeginDrag(rHdl, aPos, pWin->PixelToLogic(Size(MIN_DRAG_PIXELS, 0)).Width());
    return true;
}

void MotionPathTag::InsertPointAndDrag(const Point& rPos)
{
    PolyPolygon aPath = mpPathObj->GetPathPoly();
    sal_uInt16 nIndex = 0;
    if (!insertPoint(aPath, rPos, nIndex))
        return;
    // the drag carries the new point; the path object takes it with the drag's end
    maMarkedPoints = {nIndex};
    GetView().AdjustMarkHdl();
    mpDrag = std::make_unique<PathDragObjOwn>(aPath, rPos, 0, nIndex);
    mpDrag->SetMoved();
    InvalidateWindow();
}

bool MotionPathTag::MouseMove(const MouseEvent& rMEvt)
{
    if (!mpDrag)
        return false;
    ViewShell* pShell = GetView().GetViewShell();
    if (const qd::Window* pWin = pShell ? pShell->GetActiveWindow() : nullptr)
        mpDrag->Mov(pWin->PixelToLogic(rMEvt.GetPosPixel()));
    InvalidateWindow();
    return true;
}

bool MotionPathTag::MouseButtonUp(const MouseEvent& rMEvt)
{
    if (!mpDrag)
        return false;
    ViewShell* pShell = GetView().GetViewShell();
    if (const qd::Window* pWin = pShell ? pShell->GetActiveWindow() : nullptr)
        mpDrag->Mov(pWin->PixelToLogic(rMEvt.GetPosPixel()));
    EndDrag();
    return true;
}

void MotionPathTag::MoveByKey(const QdrHdl* pFocus, long dx, long dy)
{
    if (!pFocus)
    {
        MovePath(dx, dy);
        return;
    }
    // the focused handle is dragged by the step at once; a control point has no keyboard drag
    if (pFocus->GetKind() == HDL_BWGT)
        return;
    BeginDrag(*pFocus, pFocus->GetPos(), 0);
    if (!mpDrag)
        return;
    mpDrag->Mov(Point(pFocus->GetPos().X() + dx, pFocus->GetPos().Y() + dy));
    EndDrag();
}

bool MotionPathTag::KeyInput(const KeyEvent& rKEvt)
{
    if (!mpPathObj)
        return false;
    const KeyCode& rCode = rKEvt.GetKeyCode();
    ViewShell* pShell = GetView().GetViewShell();
    qd::Window* pWin = pShell ? pShell->GetActiveWindow() : nullptr;
    long nStep = KEY_STEP;
    if (rCode.IsMod2())
        nStep = pWin ? std::max(pWin->PixelToLogic(Size(1, 1)).Width(), 1L) : KEY_STEP;
    QdrHdlList& rHandles = GetView().GetHdlList();
    // the focus on a handle of this tag moves that handle
    QdrHdl* pFocus = rHandles.GetFocusHdl();
    if (auto* pSmart = dynamic_cast<SmartHdl*>(pFocus); !pSmart || pSmart->getTag().get() != this)
        pFocus = nullptr;
    switch (rCode.GetCode())
    {
    case KEY_DOWN:
        MoveByKey(pFocus, 0, nStep);
        return true;
    case KEY_UP:
        MoveByKey(pFocus, 0, -nStep);
        return true;
    case KEY_LEFT:
        MoveByKey(pFocus, -nStep, 0);
        return true;
    case KEY_RIGHT:
        MoveByKey(pFocus, nStep, 0);
        return true;
    case KEY_ESCAPE:
        mpDrag.reset();
        GetView().getSmartTags().Deselect();
        return true;
    case KEY_TAB:
        if (!rCode.IsMod1() && !rCode.IsMod2())
            return false;
        rHandles.TravelFocusHdl(!rCode.IsShift());
        if (pWin && rHandles.GetFocusHdl())
        {
            const Point aAt = rHandles.GetFocusHdl()->GetPos();
            GetView().MakeVisible(
                Rectangle(Point(aAt.X() - FOCUS_SPAN / 2, aAt.Y() - FOCUS_SPAN / 2),
                          Size(FOCUS_SPAN, FOCUS_SPAN)),
                *pWin);
        }
        return true;
    case KEY_SPACE:
        if (auto* pPoint = dynamic_cast<MotionPathPointHdl*>(pFocus);
            pPoint && pPoint->IsPointHandle())
        {
            const sal_uInt16 nIndex = pPoint->GetPointIndex();
            if (!IsPointMarked(nIndex))
            {
                if (!rCode.IsShift())
                    maMarkedPoints.clear();
                maMarkedPoints.insert(nIndex);
            }
            else if (rCode.IsShift())
                maMarkedPoints.erase(nIndex);
            GetView().AdjustMarkHdl();
        }
        return true;
    case KEY_DELETE:
    {
        const MotionPathTagPtr xKeep = std::static_pointer_cast<MotionPathTag>(shared_from_this());
        mrPane.RemoveEffect(mpEffect);
        return true;
    }
    default:
        return false;
    }
}

void MotionPathTag::AddCustomHdl(QdrHdlList& rHandles)
{
    if (!mpPathObj)
        return;
    FollowShape();
    const Rectangle aBounds = mpPathObj->GetCurrentBoundRect();
    rHandles.AddHdl(std::make_unique<SmartHdl>(shared_from_this(), mpPathObj.get(),
                                               aBounds.TopLeft(), HDL_MOVE));
    if (!IsSelected())
        return;
    if (IsPointMode())
    {
        AddPointHdl(rHandles);
        return;
    }
    if (aBounds.IsEmpty())
        return;
    // the frame of the selected path; a straight path has no frame across itself
    const bool bWide = aBounds.Right() != aBounds.Left();
    const bool bHigh = aBounds.Bottom() != aBounds.Top();
    if (!bWide || !bHigh)
    {
        rHandles.AddHdl(std::make_unique<SmartHdl>(shared_from_this(), mpPathObj.get(),
                                                   aBounds.TopLeft(), HDL_UPLFT));
        if (bWide || bHigh)
            rHandles.AddHdl(std::make_unique<SmartHdl>(shared_from_this(), mpPathObj.get(),
                                                       aBounds.BottomRight(), HDL_LWRGT));
        return;
    }
    const Point aCorners[] = {aBounds.TopLeft(),      aBounds.TopCenter(),   aBounds.TopRight(),
                              aBounds.LeftCenter(),   aBounds.RightCenter(), aBounds.BottomLeft(),
                              aBounds.BottomCenter(), aBounds.BottomRight()};
    for (sal_uInt16 n = 0; n < 8; ++n)
        rHandles.AddHdl(std::make_unique<SmartHdl>(shared_from_this(), mpPathObj.get(), aCorners[n],
                                                   QdrHdlKind(HDL_UPLFT + n)));
}

void MotionPathTag::AddPointHdl(QdrHdlList& rHandles)
{
    const PolyPolygon& rPath = mpPathObj->GetPathPoly();
    sal_uInt16 nIndex = 0;
    for (sal_uInt16 i = 0; i < rPath.Count(); ++i)
    {
        const Polygon& rPoly = rPath.GetObject(i);
        for (sal_uInt16 j = 0; j < rPoly.GetSize(); ++j, ++nIndex)
        {
            if (!rPoly.IsControl(j))
            {
                rHandles.AddHdl(std::make_unique<MotionPathPointHdl>(
                    shared_from_this(), mpPathObj.get(), rPoly[j], HDL_POLY, nIndex,
                    IsPointMarked(nIndex)));
                continue;
            }
            // a control point shows beside the marked point of its curve
            const sal_uInt16 nAnchor = anchorOf(rPoly, j);
            if (nAnchor < rPoly.GetSize() && !rPoly.IsControl(nAnchor) &&
                IsPointMarked(sal_uInt16(nIndex - j + nAnchor)))
                rHandles.AddHdl(std::make_unique<MotionPathPointHdl>(
                    shared_from_this(), mpPathObj.get(), rPoly[j], HDL_BWGT, nIndex, false));
        }
    }
}

void MotionPathTag::Deselect()
{
    mpDrag.reset();
    SmartTag::Deselect();
    maMarkedPoints.clear();
}

bool MotionPathTag::GetContext(QdrViewContext& rContext)
{
    if (!mpPathObj || !IsSelected() || !IsPointMode())
        return false;
    rContext = QDRCONTEXT_POINTEDIT;
    return true;
}

sal_uInt32 MotionPathTag::GetMarkablePointCount() const
{
    if (!mpPathObj || !IsSelected())
        return 0;
    sal_uInt32 nCount = 0;
    const PolyPolygon& rPath = mpPathObj->GetPathPoly();
    for (sal_uInt16 i = 0; i < rPath.Count(); ++i)
        for (sal_uInt16 j = 0; j < rPath.GetObject(i).GetSize(); ++j)
            if (!rPath.GetObject(i).IsControl(j))
                ++nCount;
    return nCount;
}

sal_uInt32 MotionPathTag::GetMarkedPointCount() const
{
    return sal_uInt32(maMarkedPoints.size());
}

bool MotionPathTag::MarkPoint(QdrHdl& rHdl, bool bUnmark)
{
    const auto* pHdl = dynamic_cast<const MotionPathPointHdl*>(&rHdl);
    if (!mpPathObj || !pHdl || !pHdl->IsPointHandle() || pHdl->getTag().get() != this)
        return false;
    const sal_uInt16 nIndex = pHdl->GetPointIndex();
    const bool bChanged =
        bUnmark ? maMarkedPoints.erase(nIndex) != 0 : maMarkedPoints.insert(nIndex).second;
    if (bChanged)
        GetView().AdjustMarkHdl();
    return bChanged;
}

bool MotionPathTag::MarkPoints(const Rectangle* pRect, bool bUnmark)
{
    if (!mpPathObj || !IsSelected())
        return false;
    bool bChanged = false;
    const PolyPolygon& rPath = mpPathObj->GetPathPoly();
    sal_uInt16 nIndex = 0;
    for (sal_uInt16 i = 0; i < rPath.Count(); ++i)
        for (sal_uInt16 j = 0; j < rPath.GetObject(i).GetSize(); ++j, ++nIndex)
        {
            if (rPath.GetObject(i).IsControl(j) ||
                (pRect && !pRect->IsInside(rPath.GetObject(i)[j])))
                continue;
            bChanged |=
                bUnmark ? maMarkedPoints.erase(nIndex) != 0 : maMarkedPoints.insert(nIndex).second;
        }
    if (bChanged)
        GetView().AdjustMarkHdl();
    return bChanged;
}

bool MotionPathTag::IsDeleteMarkedPointsPossible() const
{
    return mpPathObj && IsSelected() && !maMarkedPoints.empty();
}

void MotionPathTag::DeleteMarkedPoints()
{
    if (!IsDeleteMarkedPointsPossible())
        return;
    mpDrag.reset();
    const PolyPolygon& rPath = mpPathObj->GetPathPoly();
    PolyPolygon aLeft;
    sal_uInt16 nIndex = 0;
    for (sal_uInt16 i = 0; i < rPath.Count(); ++i)
    {
        const Polygon& rPoly = rPath.GetObject(i);
        Polygon aKept;
        sal_uInt16 nPoints = 0;
        // a curve keeps its control points only while both of its ends stay
        for (sal_uInt16 j = 0; j < rPoly.GetSize(); ++j)
        {
            const sal_uInt16 nAt = sal_uInt16(nIndex + j);
            if (!rPoly.IsControl(j))
            {
                if (IsPointMarked(nAt))
                    continue;
                aKept.Insert(aKept.GetSize(), rPoly[j], rPoly.GetFlags(j));
                ++nPoints;
                continue;
            }
            // the run of control points between two points
            sal_uInt16 nEnd = j;
            while (nEnd < rPoly.GetSize() && rPoly.IsControl(nEnd))
                ++nEnd;
            const bool bBeforeKept = j > 0 && !IsPointMarked(sal_uInt16(nAt - 1));
            const bool bAfterKept =
                nEnd < rPoly.GetSize() && !IsPointMarked(sal_uInt16(nIndex + nEnd));
            if (bBeforeKept && bAfterKept)
                for (sal_uInt16 k = j; k < nEnd; ++k)
                    aKept.Insert(aKept.GetSize(), rPoly[k], POLY_CONTROL);
            j = sal_uInt16(nEnd - 1);
        }
        nIndex = sal_uInt16(nIndex + rPoly.GetSize());
        if (nPoints >= 2)
            aLeft.Insert(aKept);
    }
    maMarkedPoints.clear();
    // a path without points keeps its geometry
    if (aLeft.Count() != 0)
        SetPath(aLeft);
    else
        GetView().AdjustMarkHdl();
}

std::vector<std::pair<sal_uInt16, sal_uInt16>> MotionPathTag::markedPositions() const
{
    std::vector<std::pair<sal_uInt16, sal_uInt16>> aPositions;
    if (!mpPathObj)
        return aPositions;
    const PolyPolygon& rPath = mpPathObj->GetPathPoly();
    sal_uInt16 nStart = 0;
    for (sal_uInt16 i = 0; i < rPath.Count(); ++i)
    {
        const sal_uInt16 nSize = rPath.GetObject(i).GetSize();
        for (sal_uInt16 nIndex : maMarkedPoints)
            if (nIndex >= nStart && nIndex < nStart + nSize)
                aPositions.emplace_back(i, sal_uInt16(nIndex - nStart));
        nStart = sal_uInt16(nStart + nSize);
    }
    return aPositions;
}

bool MotionPathTag::IsSetMarkedSegmentsKindPossible() const
{
    if (!mpPathObj || !IsSelected())
        return false;
    for (const auto& [nPoly, nPoint] : markedPositions())
        if (qdrpoly::HasSegmentAt(mpPathObj->GetPathPoly().GetObject(nPoly), nPoint))
            return true;
    return false;
}

QdrPathSegmentKind MotionPathTag::GetMarkedSegmentsKind() const
{
    QdrPathSegmentKind eKind = QDRPATHSEGMENT_DONTCARE;
    bool bFirst = true;
    for (const auto& [nPoly, nPoint] : markedPositions())
    {
        const Polygon& rPoly = mpPathObj->GetPathPoly().GetObject(nPoly);
        if (!qdrpoly::HasSegmentAt(rPoly, nPoint))
            continue;
        const QdrPathSegmentKind eThis =
            qdrpoly::IsCurveAt(rPoly, nPoint) ? QDRPATHSEGMENT_CURVE : QDRPATHSEGMENT_LINE;
        if (!bFirst && eThis != eKind)
            return QDRPATHSEGMENT_DONTCARE;
        eKind = eThis;
        bFirst = false;
    }
    return eKind;
}

void MotionPathTag::SetMarkedSegmentsKind(QdrPathSegmentKind eKind)
{
    if (!IsSetMarkedSegmentsKindPossible() || eKind == QDRPATHSEGMENT_DONTCARE)
        return;
    const bool bCurve = eKind == QDRPATHSEGMENT_TOGGLE
                            ? GetMarkedSegmentsKind() != QDRPATHSEGMENT_CURVE
                            : eKind == QDRPATHSEGMENT_CURVE;
    mpDrag.reset();
    const std::vector<std::pair<sal_uInt16, sal_uInt16>> aMarked = markedPositions();
    PolyPolygon aPath = mpPathObj->GetPathPoly();
    // the points' order among the points without the control points, which come and go
    std::vector<std::pair<sal_uInt16, sal_uInt16>> aOrdinals;
    for (const auto& [nPoly, nPoint] : aMarked)
    {
        const Polygon& rPoly = aPath.GetObject(nPoly);
        sal_uInt16 nOrd = 0;
        for (sal_uInt16 j = 0; j < nPoint; ++j)
            nOrd = sal_uInt16(nOrd + !rPoly.IsControl(j));
        aOrdinals.emplace_back(nPoly, nOrd);
    }
    // from the end, so that the earlier points keep their places
    for (auto it = aMarked.rbegin(); it != aMarked.rend(); ++it)
        if (qdrpoly::HasSegmentAt(aPath.GetObject(it->first), it->second))
            qdrpoly::SetSegmentKind(aPath[it->first], it->second, bCurve);
    std::set<sal_uInt16> aMarks;
    for (const auto& [nPoly, nOrd] : aOrdinals)
    {
        sal_uInt16 nStart = 0;
        for (sal_uInt16 i = 0; i < nPoly; ++i)
            nStart = sal_uInt16(nStart + aPath.GetObject(i).GetSize());
        const Polygon& rPoly = aPath.GetObject(nPoly);
        for (sal_uInt16 j = 0, n = 0; j < rPoly.GetSize(); ++j)
            if (!rPoly.IsControl(j) && n++ == nOrd)
                aMarks.insert(sal_uInt16(nStart + j));
    }
    SetPath(aPath);
    maMarkedPoints = aMarks;
    GetView().AdjustMarkHdl();
}

bool MotionPathTag::IsSetMarkedPointsSmoothPossible() const
{
    if (!mpPathObj || !IsSelected())
        return false;
    for (const auto& [nPoly, nPoint] : markedPositions())
        if (qdrpoly::HasControlBeside(mpPathObj->GetPathPoly().GetObject(nPoly), nPoint))
            return true;
    return false;
}

QdrPathSmoothKind MotionPathTag::GetMarkedPointsSmooth() const
{
    QdrPathSmoothKind eKind = QDRPATHSMOOTH_DONTCARE;
    bool bFirst = true;
    for (const auto& [nPoly, nPoint] : markedPositions())
    {
        const Polygon& rPoly = mpPathObj->GetPathPoly().GetObject(nPoly);
        if (!qdrpoly::HasControlBeside(rPoly, nPoint))
            continue;
        const PolyFlags eFlag = rPoly.GetFlags(nPoint);
        const QdrPathSmoothKind eThis = eFlag == POLY_SYMMTR   ? QDRPATHSMOOTH_SYMMETRIC
                                        : eFlag == POLY_SMOOTH ? QDRPATHSMOOTH_ASYMMETRIC
                                                               : QDRPATHSMOOTH_ANGULAR;
        if (!bFirst && eThis != eKind)
            return QDRPATHSMOOTH_DONTCARE;
        eKind = eThis;
        bFirst = false;
    }
    return eKind;
}

void MotionPathTag::SetMarkedPointsSmooth(QdrPathSmoothKind eKind)
{
    if (!IsSetMarkedPointsSmoothPossible() || eKind == QDRPATHSMOOTH_DONTCARE)
        return;
    mpDrag.reset();
    PolyPolygon aPath = mpPathObj->GetPathPoly();
    for (const auto& [nPoly, nPoint] : markedPositions())
        if (qdrpoly::HasControlBeside(aPath.GetObject(nPoly), nPoint))
            qdrpoly::SetSmooth(aPath[nPoly], nPoint, eKind);
    const std::set<sal_uInt16> aMarks = maMarkedPoints;
    SetPath(aPath);
    maMarkedPoints = aMarks;
}

void MotionPathTag::disposing()
{
    StopListening();
    mpDrag.reset();
    mpPathObj.reset();
    SmartTag::disposing();
}
} // namespace qd
