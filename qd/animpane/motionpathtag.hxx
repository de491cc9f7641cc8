// The drawn path of a motion path effect on the edit view: a grey dashed path object placed
// relative to the animated shape, selected by a click on its handle, then dragged whole, by its
// frame or (in point editing) by its points, or moved by the cursor keys. What the tag changes
// is written into the effect (one undo step); what changes the effect elsewhere (undo) is drawn
// anew.
#pragma once

#include <animations/customanimationeffect.hxx>
#include <view/smarttag.hxx>

#include <basetools/poly.hxx>
#include <shapekit/svdpoledit.hxx>
#include <rtl/ref.hxx>

#include <memory>
#include <set>
#include <utility>
#include <vector>

class OutputDevice;
class QdrPathObj;

namespace qd
{
class CustomAnimationPane;
class PathDrag;

/** A handle of a point of the tag's path (HDL_POLY), or of a control point beside a marked
    point (HDL_BWGT); the index counts through the path's polygons, control points included. */
class MotionPathPointHdl : public SmartHdl
{
public:
    MotionPathPointHdl(const SmartTagReference& xTag, QdrObject* pObject, const Point& rPnt,
                       QdrHdlKind eKind, sal_uInt16 nIndex, bool bSelected)
        : SmartHdl(xTag, pObject, rPnt, eKind), mnIndex(nIndex), mbSelected(bSelected)
    {
    }
    sal_uInt16 GetPointIndex() const { return mnIndex; }
    bool IsSelected() const { return mbSelected; }
    bool IsPointHandle() const override { return GetKind() == HDL_POLY; }

private:
    sal_uInt16 mnIndex;
    bool mbSelected;
};

class MotionPathTag : public SmartTag, public IPolyPolygonEditorController
{
public:
    /** Logic units one cursor key moves the path; with Alt, one pixel. */
    static constexpr long KEY_STEP = 100;
    /** Pixels the pointer moves before a press becomes a drag. */
    static constexpr long MIN_DRAG_PIXELS = 2;

    MotionPathTag(View& rView, CustomAnimationPane& rPane, const CustomAnimationEffectPtr& pEffect);
    ~MotionPathTag() override;

    const CustomAnimationEffectPtr& GetEffect() const { return mpEffect; }
    /** None once the tag is disposed. */
    QdrPathObj* GetPathObject() const { return mpPathObj.get(); }
    /** Moves the drawn path and writes it into the effect. */
    void MovePath(long dx, long dy);
    /** The drawn path becomes the geometry and is written into the effect. */
    void SetPath(const PolyPolygon& rPath);
    /** The effect's path changed elsewhere: the drawn path follows. */
    void Resync();
    /** Draws the path over the slide, as a running drag would leave it. */
    void Paint(OutputDevice& rOut) const override;
    bool IsDragging() const { return mpDrag != nullptr; }

    /** A press on the drawn path itself, not only on the tag's handle, is the tag's. */
    bool IsHit(const Point& rPnt, long nTol) const override;
    bool MouseButtonDown(const MouseEvent& rMEvt, SmartHdl& rHdl) override;
    bool MouseMove(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    bool KeyInput(const KeyEvent& rKEvt) override;
    void AddCustomHdl(QdrHdlList& rHandles) override;
    void Deselect() override;
    bool GetContext(QdrViewContext& rContext) override;

    sal_uInt32 GetMarkablePointCount() const override;
    sal_uInt32 GetMarkedPointCount() const override;
    bool MarkPoint(QdrHdl& rHdl, bool bUnmark = false) override;
    bool MarkPoints(const Rectangle* pRect, bool bUnmark) override;
    bool IsPointMarked(sal_uInt16 nIndex) const { return maMarkedPoints.count(nIndex) != 0; }

    void DeleteMarkedPoints() override;
    bool IsDeleteMarkedPointsPossible() const override;
    // A motion path is one line: it is not broken into two, and it stays as open or closed as
    // its preset made it.
    void RipUpAtMarkedPoints() override {}
    bool IsRipUpAtMarkedPointsPossible() const override { return false; }
    bool IsSetMarkedSegmentsKindPossible() const override;
    QdrPathSegmentKind GetMarkedSegmentsKind() const override;
    /** Each segment starting at a marked point becomes a curve or a line; one undo step. */
    void SetMarkedSegmentsKind(QdrPathSegmentKind eKind) override;
    bool IsSetMarkedPointsSmoothPossible() const override;
    QdrPathSmoothKind GetMarkedPointsSmooth() const override;
    /** Each marked point between curves joins them so; one undo step. */
    void SetMarkedPointsSmooth(QdrPathSmoothKind eKind) override;
    void CloseMarkedObjects(bool = true, bool = false) override {}
    bool IsOpenCloseMarkedObjectsPossible() const override { return false; }
    QdrObjClosedKind GetMarkedObjectsClosedState() const override { return QDROBJCLOSED_OPEN; }

protected:
    void disposing() override;

private:
    /** The polygon and the point in it of each marked point, in the path's order. */
    std::vector<std::pair<sal_uInt16, sal_uInt16>> markedPositions() const;
    void FollowShape();
    Point ShapePosition() const;
    bool IsPointMode() const;
    /** The press or key begins the drag its handle kind asks for. */
    void BeginDrag(const QdrHdl& rHdl, const Point& rStart, long nMinMove);
    /** Ends the running drag; true when it changed the path. */
    bool EndDrag();
    void AddPointHdl(QdrHdlList& rHandles);
    /** Insert-point mode: a point where the path was pressed, then dragged. */
    void InsertPointAndDrag(const Point& rPos);
    void MoveByKey(const QdrHdl* pFocus, long dx, long dy);
    void InvalidateWindow() const;
    void StopListening();

    CustomAnimationPane& mrPane;
    CustomAnimationEffectPtr mpEffect;
    std::unique_ptr<QdrPathObj> mpPathObj;
    // where the shape stood when the path was last placed
    Point maOriginPos;
    // the effect's path as the tag last wrote or read it
    rtl::OUString maLastPath;
    // the marked points of point editing, as indexes of the path's points
    std::set<sal_uInt16> maMarkedPoints;
    std::unique_ptr<PathDrag> mpDrag;
    class ChangesListener;
    rtl::Reference<ChangesListener> mxChangesListener;
    // set while the tag writes its own path into the effect
    bool mbInUpdate = false;
};

using MotionPathTagPtr = std::shared_ptr<MotionPathTag>;
} // namespace qd
