// The drawing view's interaction: picking and handles, the actions a press begins (creating an
// object, dragging the marked objects or one of their handles, a marking rectangle), the edits
// of the marked objects, and text edit through an outliner view. Each change of the model is
// one undo step; an action abandoned before its end leaves the model as it was.

#include <shapekit/svdview.hxx>

#include <shapekit/dialmgr.hxx>

#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdconvert.hxx>
#include <shapekit/svddrgmt.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdocapt.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdoorv.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdomeasure.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpolyclip.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/transfrm.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/xitems.hxx>

#include "itemhelp.hxx"
#include "markorder.hxx"
#include "svdoutline.hxx"

#include <basetools/poly.hxx>
#include <uitools/style.hxx>
#include <guikit/outdev.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

// ---- handles --------------------------------------------------------------------------------

QdrHdl* QdrHdlList::IsHdlListHit(const Point& rPnt, long nTol) const
{
    // A handle counts when the point is within nTol on both axes, which makes a square; among
    // those the smallest sum of the two distances wins. With nTol 10 a handle off by (6, 6) scores
    // 12 and loses to one off by (9, 0), which scores 9. The result is null without a hit and
    // points into the list, so it must not be used after Clear.
    QdrHdl* pBest = nullptr;
    long nBest = 0;
    for (const auto& pHdl : maList)
    {
        const long nDX = std::labs(pHdl->GetPos().X() - rPnt.X());
        const long nDY = std::labs(pHdl->GetPos().Y() - rPnt.Y());
        if (nDX > nTol || nDY > nTol)
            continue;
        // on a tie the later handle wins: it is painted on top (the mirror axis over the frame)
        if (!pBest || nDX + nDY <= nBest)
        {
            pBest = pHdl.get();
            nBest = nDX + nDY;
        }
    }
    return pBest;
}

// Walks the focus through the handles with NO_FOCUS as an extra stop between the two ends. With 8
// handles, a forward step from 7 gives NO_FOCUS and the next one gives 0; a backward step from 0
// gives NO_FOCUS and the next one gives 7.
void QdrHdlList::TravelFocusHdl(bool bForward)
{
    const sal_uInt32 nCount = GetHdlCount();
    if (nCount == 0)
    {
        mnFocus = NO_FOCUS;
        return;
    }
    if (mnFocus == NO_FOCUS)
        mnFocus = bForward ? 0 : nCount - 1;
    else if (bForward)
        mnFocus = mnFocus + 1 < nCount ? mnFocus + 1 : NO_FOCUS;
    else
        mnFocus = mnFocus > 0 ? mnFocus - 1 : NO_FOCUS;
}

void QdrHdlList::SetFrame(const Rectangle& rRect)
{
    // The focus stays on the same place of the frame when the frame only moved.
    const sal_uInt32 nFocus = mnFocus;
    // Clear also resets mnFocus, which is why the index is saved before it. An empty frame leaves
    // the list without handles and without focus.
    Clear();
    if (rRect.IsEmpty())
        return;
    const long nMidX = (rRect.Left() + rRect.Right()) / 2;
    const long nMidY = (rRect.Top() + rRect.Bottom()) / 2;
    // This order becomes the order of the list: three on top, two at the sides, three below.
    // TravelFocusHdl walks the handles in it, and IsHdlListHit lets the later one win a tie.
    const struct
    {
        long nX, nY;
        QdrHdlKind eKind;
    } aFrame[] = {
        {rRect.Left(), rRect.Top(), HDL_UPLFT},  {nMidX, rRect.Top(), HDL_UPPER},
        {rRect.Right(), rRect.Top(), HDL_UPRGT}, {rRect.Left(), nMidY, HDL_LEFT},
        {rRect.Right(), nMidY, HDL_RIGHT},       {rRect.Left(), rRect.Bottom(), HDL_LWLFT},
        {nMidX, rRect.Bottom(), HDL_LOWER},      {rRect.Right(), rRect.Bottom(), HDL_LWRGT}};
    for (const auto& r : aFrame)
        maList.push_back(std::make_unique<QdrHdl>(Point(r.nX, r.nY), r.eKind));
    // Only an index among the eight frame handles survives. Handles that AdjustMarkHdl appends
    // afterwards are not in the list yet, so a focus on one of those ends here.
    if (nFocus < maList.size())
        mnFocus = nFocus;
}

void QdrHdlList::Clear()
{
    maList.clear();
    mnFocus = NO_FOCUS;
}

// ---- picking --------------------------------------------------------------------------------

namespace
{
// CheckHit gets the tolerance in 16 bits. Without the clamp 65536 would wrap to 0, and a negative
// value would turn into a large one.
bool hitsObject(const QdrObject& rObj, const Point& rPnt, long nTol)
{
    return rObj.CheckHit(rPnt, sal_uInt16(std::clamp(nTol, 0L, 0xFFFFL)), nullptr) != nullptr;
}

/** Edits each marked object after its undo action, all in one undo step. */
template <class MakeUndo, class Edit>
void editEachWithUndo(QdrModel* pModel, const QdrMarkList& rMarks, MakeUndo makeUndo, Edit edit)
{
    // Without a model the edits still run but nothing is recorded. With one, BegUndo and EndUndo
    // are called as a pair even while recording is off, so the nesting stays balanced for callers
    // that have opened a step of their own.
    const bool bUndo = pModel && pModel->IsUndoEnabled();
    if (pModel)
        pModel->BegUndo();
    // The marks are read by index on each round, so the edit passed in must not mark or unmark
    // anything.
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
    {
        QdrObject& rObj = *rMarks.GetMark(i)->GetMarkedQdrObj();
        if (bUndo)
            pModel->AddUndo(makeUndo(pModel->GetQdrUndoFactory(), rObj));
        edit(rObj);
    }
    if (pModel)
        pModel->EndUndo();
}

/** The id of the model's layer of that name; QDRLAYER_NOTFOUND without one. */
QdrLayerID layerIdOf(const QdrModel* pModel, const rtl::OUString& rName)
{
    return pModel ? pModel->GetLayerAdmin().GetLayerID(rName) : QDRLAYER_NOTFOUND;
}

/** Takes the object out of its list, into an undo action when the model records them. */
void removeWithUndo(QdrModel* pModel, QdrObject& rObj)
{
    // An object that is in no list is left alone, neither removed nor deleted.
    QdrObjList* pList = rObj.GetObjList();
    if (!pList)
        return;
    const sal_uInt32 nOrd = rObj.GetOrdNum();
    const bool bUndo = pModel && pModel->IsUndoEnabled();
    // The action is created while the object still has its list and its order number; after
    // RemoveObject both would be lost to it.
    if (bUndo)
        pModel->AddUndo(pModel->GetQdrUndoFactory().CreateUndoDeleteObject(rObj));
    QdrObject* pRemoved = pList->RemoveObject(nOrd);
    // With recording off the object is destroyed here. Callers must not touch rObj after this call
    // and have to read its list and position beforehand, as replaceByOne does.
    if (!bUndo)
        delete pRemoved;
}

// Compares object identity with the marked objects themselves; a member of a marked group does not
// count as marked.
bool isMarked(const QdrMarkList& rList, const QdrObject* pObj)
{
    for (sal_uInt32 i = 0; i < rList.GetMarkCount(); ++i)
        if (rList.GetMark(i)->GetMarkedQdrObj() == pObj)
            return true;
    return false;
}

bool isFormControl(const QdrObject& rObj)
{
    return dynamic_cast<const QdrOrvObj*>(&rObj) != nullptr;
}

// A drag may run up or to the left. Justify swaps the edges, so a drag from (300, 200) to (100,
// 50) gives left 100, top 50, right 300 and bottom 200.
Rectangle justified(const Point& rA, const Point& rB)
{
    Rectangle aRect(rA, rB);
    aRect.Justify();
    return aRect;
}
} // namespace

// Looks through the list from its end, because the last object is painted on top, and returns the
// first hit. Objects on hidden or locked layers are passed over, so one below them can be picked;
// form controls can be picked in design mode only.
QdrObject* QdrView::PickObj(const Point& rPnt, long nTol) const
{
    if (!mpPageView)
        return nullptr;
    const QdrObjList* pList = mpPageView->GetObjList();
    for (sal_uInt32 n = pList->GetObjCount(); n > 0; --n)
    {
        QdrObject* pObj = pList->GetObj(n - 1);
        if (pObj && IsObjOnEditableLayer(*pObj) && (mbDesignMode || !isFormControl(*pObj)) &&
            hitsObject(*pObj, rPnt, nTol))
            return pObj;
    }
    return nullptr;
}

void QdrView::SetDesignMode(bool bOn)
{
    if (mbDesignMode == bOn)
        return;
    mbDesignMode = bOn;
    if (bOn)
        return;
    // Leaving design mode unmarks the form controls, since PickObj no longer offers them. The loop
    // runs backwards because each unmarking takes an entry out of the list being walked, which
    // would make a forward loop skip the following one.
    for (size_t n = maMarkList.maMarks.size(); n > 0; --n)
        if (QdrObject* pObj = maMarkList.maMarks[n - 1].GetMarkedQdrObj(); isFormControl(*pObj))
            MarkObj(pObj, mpPageView.get(), true);
}

// Connectors lie over the glue points they are attached to: the pick looks beneath them.
QdrObject* QdrView::pickConnectNode(const Point& rPnt) const
{
    if (!mpPageView)
        return nullptr;
    const long nTol = GetHdlTolerance();
    const QdrObjList* pList = mpPageView->GetObjList();
    for (sal_uInt32 n = pList->GetObjCount(); n > 0; --n)
        if (QdrObject* pObj = pList->GetObj(n - 1);
            pObj && !dynamic_cast<const QdrEdgeObj*>(pObj) && IsObjOnEditableLayer(*pObj) &&
            hitsObject(*pObj, rPnt, nTol))
            return pObj;
    return nullptr;
}

// Unlike PickObj this ignores what lies on top: a marked object is hit even where an unmarked one
// covers it.
bool QdrView::IsMarkedObjHit(const Point& rPnt, long nTol) const
{
    for (const QdrMark& rMark : maMarkList.maMarks)
        if (hitsObject(*rMark.GetMarkedQdrObj(), rPnt, nTol))
            return true;
    return false;
}

// Decides what a press would start without starting it; DoMouseEvent carries the answer out. A
// handle comes first, then create mode, then a marked object. When none of them applies, the event
// keeps the kind it was constructed with. The event holds plain pointers to the handle and the
// object, so it should be used before either list changes.
QdrViewEvent QdrView::PickAnything(const Point& rPnt, long nTol) const
{
    QdrViewEvent aEvent;
    aEvent.pHdl = PickHandle(rPnt);
    aEvent.pObj = PickObj(rPnt, nTol);
    // The top object, when marked, answers without a second hit test of the marked ones.
    aEvent.bMarkedObjHit =
        (aEvent.pObj && isMarked(maMarkList, aEvent.pObj)) || IsMarkedObjHit(rPnt, nTol);
    if (aEvent.pHdl)
        aEvent.eEvent = QdrViewEventKind::BegDragObj;
    else if (IsCreateMode())
        aEvent.eEvent = QdrViewEventKind::BegCreateObj;
    else if (aEvent.bMarkedObjHit)
    {
        // Text edit needs the topmost object itself to be marked. When the press hits a marked
        // object that lies beneath an unmarked one, bTyped stays false and the press starts a
        // drag.
        const auto* pText = dynamic_cast<const QdrTextObj*>(aEvent.pObj);
        const bool bTyped = pText && isMarked(maMarkList, aEvent.pObj) &&
                            (IsQuickTextEditMode() || pText->IsTextFrame());
        aEvent.eEvent = bTyped ? QdrViewEventKind::BegTextEdit : QdrViewEventKind::BegDragObj;
    }
    return aEvent;
}

bool QdrView::DoMouseEvent(const QdrViewEvent& rEvent, const Point& rPnt, long nTol)
{
    switch (rEvent.eEvent)
    {
    case QdrViewEventKind::BegCreateObj:
        return BegCreateObj(rPnt, nTol);
    case QdrViewEventKind::BegDragObj:
        return BegDragObj(rPnt, rEvent.pHdl, nTol);
    case QdrViewEventKind::BegTextEdit:
        return rEvent.pObj && QdrBeginTextEdit(rEvent.pObj);
    case QdrViewEventKind::BegMark:
        // A press that marks replaces the old marks. On an object it also begins the drag, so
        // marking and moving work in one gesture; on empty ground it opens a marking rectangle.
        // The result is true even if the drag is refused, because the marks have changed by then.
        UnmarkAllObj();
        if (rEvent.pObj && mpPageView)
        {
            MarkObj(rEvent.pObj, mpPageView.get());
            BegDragObj(rPnt, nullptr, nTol);
        }
        else
            BegMarkObj(rPnt);
        return true;
    }
    return false;
}

// With bToggle a marked object gets unmarked; an unmarked one gets marked either way. The result
// tells that an object was found, not that the marks changed.
bool QdrView::MarkObj(const Point& rPnt, long nTol, bool bToggle)
{
    QdrObject* pObj = PickObj(rPnt, nTol);
    if (!pObj)
        return false;
    MarkObj(pObj, mpPageView.get(), bToggle && isMarked(maMarkList, pObj));
    return true;
}

bool QdrView::MarkNextObj(bool bPrev)
{
    if (!mpPageView)
        return false;
    const QdrObjList* pList = mpPageView->GetObjList();
    const sal_uInt32 nCount = pList->GetObjCount();
    if (nCount == 0)
        return false;
    // Without marks the walk starts at the lowest object, or at the topmost one when going back.
    sal_uInt32 nNext = bPrev ? nCount - 1 : 0;
    if (AreObjectsMarked())
    {
        const sal_uInt32 nLast =
            maMarkList.GetMark(maMarkList.GetMarkCount() - 1)->GetMarkedQdrObj()->GetOrdNum();
        // At either end the marks stay as they are and false is returned. The test for 0 also
        // keeps the unsigned nLast - 1 from wrapping. With 3 objects, forward from number 2 stops
        // because 2 + 1 >= 3.
        if (bPrev ? nLast == 0 : nLast + 1 >= nCount)
            return false;
        nNext = bPrev ? nLast - 1 : nLast + 1;
    }
    UnmarkAllObj();
    MarkObj(pList->GetObj(nNext), mpPageView.get());
    return true;
}

long QdrView::GetHdlTolerance() const
{
    // The tolerance is four pixels in the units of the output device, so handles stay equally easy
    // to hit at each zoom. The lower limit of 1 matters at high zoom, where four pixels may come
    // out as 0 units; without a device 100 units are used.
    if (!mpOut)
        return 100;
    return std::max<long>(1, mpOut->PixelToLogic(Size(4, 4)).Width());
}

QdrHdl* QdrView::PickHandle(const Point& rPnt) const
{
    return maHdlList.IsHdlListHit(rPnt, GetHdlTolerance());
}

namespace
{
// A single marked measure line is edited by its two points, not by a frame.
bool addMeasureHdl(QdrHdlList& rList, const QdrMarkList& rMarks, QdrDragMode eMode)
{
    // False tells AdjustMarkHdl to build the usual frame. Outside the move and resize modes a
    // measure line gets that frame too.
    if (rMarks.GetMarkCount() != 1 || (eMode != SDRDRAG_MOVE && eMode != SDRDRAG_RESIZE))
        return false;
    auto* pMeasure = dynamic_cast<QdrMeasureObj*>(rMarks.GetMark(0)->GetMarkedQdrObj());
    if (!pMeasure)
        return false;
    // The list is cleared only after the checks, so a false result leaves it untouched. The handle
    // number i is the index of the point it moves.
    rList.Clear();
    for (sal_uInt16 i = 0; i < 2; ++i)
        rList.AddHdl(std::make_unique<QdrMeasureHdl>(pMeasure->GetPoint(i), *pMeasure, i));
    return true;
}
} // namespace

// Rebuilds all handles from the current marks, mode and edit state; code that changes any of these
// calls it afterwards. The handles are invalidated before and after, because the first call covers
// the places they leave and the second the places they take. The old handle objects are destroyed,
// so pointers from PickHandle do not survive it.
void QdrView::AdjustMarkHdl()
{
    invalidateHdl();
    if (mbMarkHdlHidden || IsTextEdit())
        maHdlList.Clear();
    else
    {
        if (isPointEditing())
        {
            maHdlList.Clear();
            addPointHdl();
        }
        else if (!addMeasureHdl(maHdlList, maMarkList, meDragMode))
        {
            // SetFrame clears the list, so it has to come before the calls that append further
            // handles. Those come later in the list and thereby win a tie in IsHdlListHit against
            // the frame.
            maHdlList.SetFrame(GetMarkedObjRect());
            QdrAddCaptionTailHdl(maMarkList, maHdlList);
            QdrAddCustomShapeHdl(maMarkList, maHdlList);
        }
        addModeHandles();
        AddCustomHdl();
    }
    invalidateHdl();
}

// ---- actions --------------------------------------------------------------------------------

void QdrView::SetCurrentObj(sal_uInt16 nIdent, sal_uInt32 nInvent)
{
    mnCurrentIdent = nIdent;
    mnCurrentInvent = nInvent;
}

void QdrView::resetAction()
{
    // The area is invalidated first, because GetActionRect depends on meAction and on the object
    // or drag method that the next lines drop. It is skipped before the minimum move, when nothing
    // has been shown yet.
    if (IsAction() && mbMinMoved)
        invalidateArea(GetActionRect());
    meAction = Action::None;
    // An object still held here was never inserted and is destroyed. EndAction moves it out of the
    // member before calling this.
    mpCreateObj.reset();
    mpDragMethod.reset();
    mbMinMoved = false;
    mnCreatePoint = 0;
}

bool QdrView::beyondMinMove() const
{
    // Either axis is enough, and the distance must be exceeded, not just reached: with mnMinMov 3
    // a move by 3 is still a click and a move by 4 is a drag. With 0 the smallest move counts.
    return std::labs(maActionNow.X() - maActionStart.X()) > mnMinMov ||
           std::labs(maActionNow.Y() - maActionStart.Y()) > mnMinMov;
}

namespace
{
// A text frame the view makes shows its text alone: no line and no fill until it is given them.
void setTextFrameDefaults(QdrObject& rObj)
{
    const auto* pText = dynamic_cast<const QdrTextObj*>(&rObj);
    // Only plain text frames are changed; title and outline texts have other identifiers and keep
    // their attributes.
    if (!pText || !pText->IsTextFrame() || rObj.GetObjIdentifier() != OBJ_TEXT)
        return;
    rObj.SetMergedItem(XLineStyleItem(XLINE_NONE));
    rObj.SetMergedItem(XFillColorItem(rtl::OUString(), Color(COL_WHITE)));
    rObj.SetMergedItem(XFillStyleItem(XFILL_NONE));
}
// The parts of an ellipse take their angles as further points after the frame.
bool isCirclePart(const QdrObject* pObj)
{
    const auto* pCirc = dynamic_cast<const QdrCircObj*>(pObj);
    return pCirc && pCirc->GetCircleKind() != OBJ_CIRC;
}

// The angle (1/100 degree, counter-clockwise from three o'clock) at which the point lies
// seen from the centre of the frame, measured on the frame's ellipse.
sal_Int32 angleInFrame(const Rectangle& rFrame, const Point& rPnt)
{
    // Dividing by the half axes turns the ellipse into a circle before the angle is taken; the
    // minimum of 1 avoids a division by zero for a flat frame. In a frame from (0, 0) to (200,
    // 100) the point (100, 0) becomes (0, 1), which is 9000.
    const double fRx = std::max(1.0, (rFrame.Right() - rFrame.Left()) / 2.0);
    const double fRy = std::max(1.0, (rFrame.Bottom() - rFrame.Top()) / 2.0);
    const double fX = (rPnt.X() - (rFrame.Left() + fRx)) / fRx;
    const double fY = ((rFrame.Top() + fRy) - rPnt.Y()) / fRy;
    // The centre has no direction; it is given the angle 0.
    if (fX == 0.0 && fY == 0.0)
        return 0;
    const long nAngle = std::lround(std::atan2(fY, fX) * 18000.0 / M_PI);
    // atan2 yields -18000 to 18000. The double remainder brings that into 0 to 35999, so -9000,
    // straight below the centre, becomes 27000.
    return sal_Int32((nAngle % 36000 + 36000) % 36000);
}
} // namespace

bool QdrView::BegCreateObj(const Point& rPnt, long nMinMov)
{
    // A running action is abandoned before the checks, so it is gone even when this call returns
    // false.
    BrkAction();
    if (!mpPageView || mnCurrentIdent == OBJ_NONE)
        return false;
    if (mnCurrentInvent == QdrInventor && mnCurrentIdent == OBJ_CAPTION)
        return BegCreateCaptionObj(rPnt, Size(), nMinMov);
    // A line is made directly as a path whose two points both lie at the press; other kinds come
    // from the factory. A null result from the factory is caught by BegCreatePreparedObj.
    QdrObject* pObj = mnCurrentInvent == QdrInventor && mnCurrentIdent == OBJ_LINE
                          ? new QdrPathObj(rPnt, rPnt)
                          : QdrObjFactory::MakeNewObject(mnCurrentInvent, mnCurrentIdent,
                                                         mpPageView->GetPage(), mpModel);
    return BegCreatePreparedObj(rPnt, pObj, nMinMov);
}

bool QdrView::BegCreatePreparedObj(const Point& rPnt, QdrObject* pObj, long nMinMov)
{
    // The object belongs to this method from the call on. If there is no page view, xObj deletes
    // it, so the caller must not use or delete it after a false result.
    std::unique_ptr<QdrObject> xObj(pObj);
    BrkAction();
    if (!mpPageView || !pObj)
        return false;
    // BrkAction above resets mpCreateObj, so the new object may go into the member only after it.
    xObj.release();
    pObj->SetModel(mpModel);
    pObj->SetPage(mpPageView->GetPage());
    setTextFrameDefaults(*pObj);
    mpCreateObj.reset(pObj);
    meAction = Action::Create;
    mnCreatePoint = 0;
    // The start is snapped like the later positions in MovAction; with a raw start the first
    // snapped position could already look like a move.
    maActionStart = maActionNow = GetSnapPos(rPnt);
    mnMinMov = std::max<long>(0, nMinMov);
    mbMinMoved = false;
    maCreateEnds[0] = maCreateEnds[1] = CreateEnd();
    if (isPathCreate())
        begPathCreate();
    return true;
}

bool QdrView::BegCreateCaptionObj(const Point& rPnt, const Size& rObjSiz, long nMinMov)
{
    if (!BegCreatePreparedObj(rPnt, new QdrCaptionObj, nMinMov))
        return false;
    // BegCreate is given maActionStart, the snapped press, which exists only once
    // BegCreatePreparedObj has succeeded. That call has also put the caption into mpCreateObj, so
    // the cast holds.
    static_cast<QdrCaptionObj*>(mpCreateObj.get())->BegCreate(maActionStart, rObjSiz);
    return true;
}

// The rectangle is not justified: its top left is the press and its bottom right the free end,
// even for a drag up or to the left. Lines and measure lines take their two points from it and
// would lose their direction if the edges were sorted.
Rectangle QdrView::createRect() const
{
    Point aEnd = maActionNow;
    if (mbOrtho)
    {
        // Equal sides (a square, a circle, a line at a multiple of 45 degrees).
        const long nDX = aEnd.X() - maActionStart.X();
        const long nDY = aEnd.Y() - maActionStart.Y();
        // The longer side sets the length for both axes, and the signs of the drag are kept: 100
        // by -30 becomes 100 by -100.
        const long nSide = std::max(std::labs(nDX), std::labs(nDY));
        const bool bLine = mnCurrentIdent == OBJ_LINE;
        // A line drops an axis shorter than half the longer one. A drag of 100 by 30 becomes
        // horizontal because 30 < 50, while 100 by 60 becomes 100 by 100, a diagonal.
        const long nLineLimit = nSide / 2;
        const long nX = bLine && std::labs(nDX) < nLineLimit ? 0 : nSide;
        const long nY = bLine && std::labs(nDY) < nLineLimit ? 0 : nSide;
        aEnd = Point(maActionStart.X() + (nDX < 0 ? -nX : nX),
                     maActionStart.Y() + (nDY < 0 ? -nY : nY));
    }
    return Rectangle(maActionStart, aEnd);
}

void QdrView::SetDragMode(QdrDragMode eMode)
{
    meDragMode = eMode;
    // Choosing the rotate mode lets the reference point follow the marks again; EndAction switches
    // that off once the user has dragged the point.
    mbRefFollowsMarks = eMode == SDRDRAG_ROTATE;
    if (eMode == SDRDRAG_MIRROR)
    {
        // upright through the middle of the marked objects
        const Rectangle aRect = GetMarkedObjRect();
        const long nX = (aRect.Left() + aRect.Right()) / 2;
        maRef1 = Point(nX, aRect.Top());
        maRef2 = Point(nX, aRect.Bottom());
    }
    AdjustMarkHdl();
}

void QdrView::SetRef1(const Point& rPt)
{
    maRef1 = rPt;
    // Only in mirror mode do the reference points have handles of their own that need to be
    // rebuilt here.
    if (meDragMode == SDRDRAG_MIRROR)
        AdjustMarkHdl();
}

void QdrView::SetRef2(const Point& rPt)
{
    maRef2 = rPt;
    if (meDragMode == SDRDRAG_MIRROR)
        AdjustMarkHdl();
}

// Chooses the action from the handle: tails and custom shape handles, then the mirror axis, then
// handles with a drag method, and last a plain resize or move. The order matters, because the
// earlier cases would otherwise be taken for frame handles and resize the object. Nothing in the
// model changes before EndAction or EndDragObj.
bool QdrView::BegDragObj(const Point& rPnt, QdrHdl* pHdl, long nMinMov)
{
    BrkAction();
    if (!AreObjectsMarked())
        return false;
    // Without a handle the press lies on the object itself and moves it.
    const QdrHdlKind eKind = pHdl ? pHdl->GetKind() : HDL_MOVE;
    if (dynamic_cast<const QdrCaptionTailHdl*>(pHdl) ||
        dynamic_cast<const QdrCustomShapeHdl*>(pHdl))
        return IsResizeAllowed() && begDragMethod(rPnt, *pHdl, nMinMov);
    // Dragging the mirror axis changes no object, so protected objects do not prevent it.
    // HDL_MIRX, the axis itself, moves both of its ends.
    if (eKind == HDL_REF1 || eKind == HDL_REF2 || eKind == HDL_MIRX)
    {
        meAction = Action::RefPoint;
        meDragHdl = eKind;
        maActionStart = maActionNow = rPnt;
        mnMinMov = std::max<long>(0, nMinMov);
        mbMinMoved = false;
        return true;
    }
    // A handle the mode gives a method of its own never resizes instead.
    if (pHdl && (QdrDragMethod::IsMethodHandle(meDragMode, eKind) ||
                 dynamic_cast<const QdrMeasureHdl*>(pHdl)))
        return begDragMethod(rPnt, *pHdl, nMinMov);
    const bool bResize = eKind != HDL_MOVE && eKind != HDL_POLY;
    if (bResize ? !IsResizeAllowed() : !IsMoveAllowed())
        return false;
    meAction = bResize ? Action::Resize : Action::Move;
    meDragHdl = eKind;
    // The frame at the start is kept because the resize and the move are computed from it at each
    // step, not from the previous step; rounding errors therefore do not add up.
    maDragStartRect = GetMarkedObjRect();
    // A resize starts at a snapped point, since MovAction snaps the pointer for it too. A move
    // keeps the raw press, because there the corner of the objects snaps and not the pointer.
    maActionStart = maActionNow = bResize ? GetSnapPos(rPnt) : rPnt;
    mnMinMov = std::max<long>(0, nMinMov);
    mbMinMoved = false;
    return true;
}

void QdrView::BegMarkObj(const Point& rPnt, bool bUnmark)
{
    BrkAction();
    meAction = Action::Mark;
    mbUnmarkRect = bUnmark;
    maActionStart = maActionNow = rPnt;
    // With a minimum of 0 the rectangle shows from the first movement on.
    mnMinMov = 0;
    mbMinMoved = false;
}

void QdrView::MovAction(const Point& rPnt)
{
    if (!IsAction())
        return;
    // The area shown so far has to be invalidated before maActionNow changes; afterwards
    // GetActionRect would only know the new one.
    if (mbMinMoved)
        invalidateArea(GetActionRect());
    switch (meAction)
    {
    case Action::Create:
    case Action::Resize:
        maActionNow = GetSnapPos(rPnt);
        break;
    case Action::Move:
    {
        // The dragged objects' top left corner snaps; the pointer keeps its offset to it.
        const Point aCorner(maDragStartRect.Left() + rPnt.X() - maActionStart.X(),
                            maDragStartRect.Top() + rPnt.Y() - maActionStart.Y());
        // The correction found for the corner is added to the pointer. With the frame's left edge
        // at 1000, a press at 1200 and the pointer at 1295, the corner would be at 1095; if it
        // snaps to 1100, maActionNow becomes 1300 and the objects move by exactly 100.
        const Point aSnapped = GetSnapPos(aCorner);
        maActionNow =
            Point(rPnt.X() + aSnapped.X() - aCorner.X(), rPnt.Y() + aSnapped.Y() - aCorner.Y());
        break;
    }
    case Action::PointDrag:
        // Dragged points do their own snapping, moving and repainting, so the common part below
        // must not run for them.
        movePointDrag(rPnt);
        return;
    case Action::Mark:
    case Action::GlueMark:
    case Action::GlueDrag:
    case Action::HelpLine:
    case Action::PageOrg:
    case Action::RefPoint:
    case Action::PointMark:
    case Action::None:
        maActionNow = rPnt;
        break;
    case Action::Transform:
        maActionNow = rPnt;
        mpDragMethod->Mov(rPnt);
        break;
    }
    if (meAction == Action::HelpLine || meAction == Action::PageOrg)
    {
        // A help line spans the window; the origin has no area of its own.
        mbMinMoved = true;
        invalidateAll();
        return;
    }
    // Once set, the flag stays for the rest of the action. Dragging back to the start is then a
    // drag of zero and no longer a click.
    if (!mbMinMoved && beyondMinMove())
        mbMinMoved = true;
    // The object follows only after the minimum move, and before the invalidation below, because
    // GetActionRect uses the object's own bounds.
    if (meAction == Action::Create && mbMinMoved)
        moveCreateObj();
    if (mbMinMoved)
        invalidateArea(GetActionRect());
}

void QdrView::moveCreateObj()
{
    // mnCreatePoint counts the finished steps of an ellipse part: 0 while the frame is drawn, 1
    // while the start angle is set, 2 while the end angle is set. EndCreateObj raises it only for
    // ellipse parts, which makes the cast valid.
    if (mnCreatePoint > 0)
    {
        // The frame stands; the pointer gives the start, then the end angle.
        auto* pCirc = static_cast<QdrCircObj*>(mpCreateObj.get());
        const sal_Int32 nAngle = angleInFrame(pCirc->GetLogicRect(), maActionNow);
        if (mnCreatePoint == 1)
            pCirc->SetAngles(nAngle, pCirc->GetEndAngle());
        else
            pCirc->SetAngles(pCirc->GetStartAngle(), nAngle);
        return;
    }
    if (isPathCreate())
        movePathCreate();
    else if (auto* pCaption = dynamic_cast<QdrCaptionObj*>(mpCreateObj.get()))
        pCaption->MovCreate(maActionNow);
    else if ((mnCurrentIdent == OBJ_LINE || mnCurrentIdent == OBJ_EDGE) &&
             mnCurrentInvent == QdrInventor)
    {
        // A connector, like a line, runs from the press to the pointer; its ends go to the
        // glue points of the objects under them.
        const Rectangle aRect = createRect();
        // A connector starts with the same two points as a line. An end is then replaced by what
        // connectEnd returns; if that equals the pointer's position, the second point keeps the
        // value from createRect, including its constraint to equal sides.
        Point aPoints[2] = {aRect.TopLeft(), aRect.BottomRight()};
        if (mnCurrentIdent == OBJ_EDGE)
        {
            aPoints[0] = connectEnd(false, maActionStart);
            if (const Point aEnd = connectEnd(true, maActionNow); aEnd != maActionNow)
                aPoints[1] = aEnd;
        }
        static_cast<QdrPathObj*>(mpCreateObj.get())
            ->NbcSetPathPoly(PolyPolygon(Polygon(2, aPoints)));
    }
    else if (auto* pMeasure = dynamic_cast<QdrMeasureObj*>(mpCreateObj.get()))
    {
        // A measure line measures from the press to the pointer.
        const Rectangle aRect = createRect();
        pMeasure->NbcSetPoint(aRect.TopLeft(), 0);
        pMeasure->NbcSetPoint(aRect.BottomRight(), 1);
    }
    else
    {
        // The pointer's end of the frame comes from createRect and so respects the equal sides.
        // With a press at 500 and an end at 700, drawing from the centre puts the other edge at 2
        // * 500 - 700 = 300.
        const Point aEnd = createRect().BottomRight();
        // From the centre the frame reaches as far to the other side of the press.
        const Point aStart = mbCreateAtCenter ? Point(2 * maActionStart.X() - aEnd.X(),
                                                      2 * maActionStart.Y() - aEnd.Y())
                                              : maActionStart;
        mpCreateObj->NbcSetLogicRect(justified(aStart, aEnd));
    }
}

// True means that the object was finished and inserted. False covers both an abandoned creation
// and one that waits for its next point; IsAction tells these apart.
bool QdrView::EndCreateObj(QdrCreateCmd eCmd)
{
    if (meAction != Action::Create || !mpCreateObj)
        return false;
    if (!mbMinMoved)
    {
        // A frame never dragged makes nothing.
        BrkAction();
        return false;
    }
    if (isPathCreate())
    {
        // A negative step means the path goes on, zero that it is given up, and a positive one
        // that it is complete and can be inserted.
        const int nStep = endPathCreateStep(eCmd);
        if (nStep < 0)
        {
            invalidateArea(GetActionRect());
            return false;
        }
        if (nStep == 0)
        {
            BrkAction();
            return false;
        }
        return EndAction();
    }
    // An ellipse part needs three ends: the frame, the start angle and the end angle. The first
    // two raise mnCreatePoint from 0 to 2 and return false, the third inserts the object.
    // QDRCREATE_FORCEEND cuts this short with the angles it has.
    if (eCmd == QDRCREATE_FORCEEND || !isCirclePart(mpCreateObj.get()) || mnCreatePoint >= 2)
        return EndAction();
    ++mnCreatePoint;
    invalidateArea(GetActionRect());
    return false;
}

// Each axis apart takes the nearest candidate within the magnetic distance (help lines,
// page borders, object edges and points, as their switches allow); an axis none reaches
// goes to the snap grid while grid snapping is on, else keeps the pointer's position.
Point QdrView::GetSnapPos(const Point& rPnt) const
{
    long nX = rPnt.X(), nY = rPnt.Y();
    bool bSnappedX = false, bSnappedY = false;
    // A distance of 0, without a device or with the magnet off, still lets a candidate exactly at
    // the pointer count as snapped. That axis then stays off the grid.
    const long nMagnetic = magneticDistance();
    // The nearest of the candidates on each axis within the magnetic distance.
    long nBestX = nMagnetic + 1, nBestY = nMagnetic + 1;
    // Distances are measured from the original point, not from a candidate already taken, so the
    // candidates do not chain. The comparison is strict: of two equally near candidates the one
    // offered first wins, which puts help lines before page borders and those before objects.
    auto offerX = [&](long nCand)
    {
        if (const long nDist = std::labs(nCand - rPnt.X()); nDist < nBestX)
        {
            nBestX = nDist;
            nX = nCand;
            bSnappedX = true;
        }
    };
    auto offerY = [&](long nCand)
    {
        if (const long nDist = std::labs(nCand - rPnt.Y()); nDist < nBestY)
        {
            nBestY = nDist;
            nY = nCand;
            bSnappedY = true;
        }
    };
    if (maSettings.bHlplSnap && mpPageView)
        for (const QdrHelpLine& rLine : mpPageView->GetHelpLines())
            switch (rLine.eKind)
            {
            case QdrHelpLine::VERTICAL:
                offerX(rLine.aPos.X());
                break;
            case QdrHelpLine::HORIZONTAL:
                offerY(rLine.aPos.Y());
                break;
            case QdrHelpLine::POINT:
                // A point attracts only when it is near on both axes. Offered without this test,
                // it would pull like a full vertical and horizontal line across the page.
                if (std::labs(rLine.aPos.X() - rPnt.X()) <= nMagnetic &&
                    std::labs(rLine.aPos.Y() - rPnt.Y()) <= nMagnetic)
                {
                    offerX(rLine.aPos.X());
                    offerY(rLine.aPos.Y());
                }
                break;
            }
    if (maSettings.bBordSnap && mpPageView)
    {
        const QdrPage& rPage = *mpPageView->GetPage();
        const Size aSize = rPage.GetSize();
        offerX(rPage.GetLftBorder());
        offerX(aSize.Width() - rPage.GetRgtBorder());
        offerY(rPage.GetUppBorder());
        offerY(aSize.Height() - rPage.GetLwrBorder());
    }
    if ((maSettings.bOFrmSnap || maSettings.bOPntSnap) && mpPageView)
    {
        auto offerPoint = [&](const Point& rCand)
        {
            if (std::labs(rCand.X() - rPnt.X()) <= nMagnetic &&
                std::labs(rCand.Y() - rPnt.Y()) <= nMagnetic)
            {
                offerX(rCand.X());
                offerY(rCand.Y());
            }
        };
        const QdrPage& rPage = *mpPageView->GetPage();
        for (sal_uInt32 i = 0; i < rPage.GetObjCount(); ++i)
        {
            const QdrObject* pObj = rPage.GetObj(i);
            // The objects being dragged do not hold on to themselves.
            bool bMarked = false;
            // The exclusion covers moving and resizing the marked objects. Without it their own
            // old edges, which are the nearest ones at the start, would hold them in place.
            if (meAction == Action::Move || meAction == Action::Resize)
                for (const QdrMark& rMark : maMarkList.maMarks)
                    bMarked = bMarked || rMark.GetMarkedQdrObj() == pObj;
            if (!pObj || bMarked)
                continue;
            const Rectangle& rFrame = pObj->GetSnapRect();
            if (rFrame.IsEmpty())
                continue;
            if (maSettings.bOFrmSnap)
            {
                // An edge holds the pointer only along its own length.
                if (rPnt.Y() >= rFrame.Top() - nMagnetic && rPnt.Y() <= rFrame.Bottom() + nMagnetic)
                {
                    offerX(rFrame.Left());
                    offerX(rFrame.Right());
                }
                if (rPnt.X() >= rFrame.Left() - nMagnetic && rPnt.X() <= rFrame.Right() + nMagnetic)
                {
                    offerY(rFrame.Top());
                    offerY(rFrame.Bottom());
                }
            }
            if (maSettings.bOPntSnap)
            {
                // A path's own points; any other object's frame corners.
                const auto* pPath = dynamic_cast<const QdrPathObj*>(pObj);
                // Only paths have their outline computed. Curves come back flattened, so the
                // points offered also include those along a curve.
                const PolyPolygon aOutline = pPath ? QdrGetOutline(*pObj) : PolyPolygon();
                if (!pPath)
                {
                    offerPoint(rFrame.TopLeft());
                    offerPoint(rFrame.TopRight());
                    offerPoint(rFrame.BottomLeft());
                    offerPoint(rFrame.BottomRight());
                }
                for (sal_uInt16 j = 0; j < aOutline.Count(); ++j)
                    for (sal_uInt16 k = 0; k < aOutline.GetObject(j).GetSize(); ++k)
                        offerPoint(aOutline.GetObject(j).GetPoint(k));
            }
        }
    }
    if (maSettings.bGridSnap)
    {
        auto onGrid = [](long nPos, const Fraction& rStep)
        {
            const double fStep = double(rStep);
            // A step of 1 or less leaves the position unchanged; the negated comparison also
            // catches a value that is not a number, and no division by zero can occur.
            if (!(fStep > 1.0))
                return nPos;
            // The division is done in floating point so that fractional steps do not drift. With a
            // step of 500, 1240 gives 2.48 and goes to 1000, while 1260 gives 2.52 and goes to
            // 1500.
            return long(std::lround(std::round(double(nPos) / fStep) * fStep));
        };
        // The grid works on each axis alone: a point may hold to a help line horizontally and to
        // the grid vertically.
        if (!bSnappedX)
            nX = onGrid(rPnt.X(), maSettings.aSnapGridWidthX);
        if (!bSnappedY)
            nY = onGrid(rPnt.Y(), maSettings.aSnapGridWidthY);
    }
    return Point(nX, nY);
}

// The distance is set in pixels and converted with the device, so the pull feels the same at each
// zoom.
long QdrView::magneticDistance() const
{
    const long nPixel = maSettings.nSnapMagneticPixel;
    if (!mpOut || nPixel <= 0)
        return 0;
    return mpOut->PixelToLogic(Size(nPixel, 0)).Width();
}

Rectangle QdrView::resizedRect() const
{
    // The handle's edges follow the pointer; the others stay.
    const QdrHdlKind e = meDragHdl;
    // A corner handle sets one horizontal and one vertical flag, a side handle only one, so a side
    // handle ignores movement along the other axis.
    const bool bLeft = e == HDL_UPLFT || e == HDL_LEFT || e == HDL_LWLFT;
    const bool bRight = e == HDL_UPRGT || e == HDL_RIGHT || e == HDL_LWRGT;
    const bool bTop = e == HDL_UPLFT || e == HDL_UPPER || e == HDL_UPRGT;
    const bool bBottom = e == HDL_LWLFT || e == HDL_LOWER || e == HDL_LWRGT;
    const long nDX = maActionNow.X() - maActionStart.X();
    const long nDY = maActionNow.Y() - maActionStart.Y();
    Rectangle aRect = maDragStartRect;
    // About the centre the opposite edge moves as far the other way.
    const long nOppositeX = mbResizeAtCenter ? -nDX : 0;
    const long nOppositeY = mbResizeAtCenter ? -nDY : 0;
    // With a frame from 100 to 300, dragging the left handle by 20 gives 120 to 300, or 120 to 280
    // about the centre.
    if (bLeft)
    {
        aRect.Left() += nDX;
        aRect.Right() += nOppositeX;
    }
    if (bRight)
    {
        aRect.Right() += nDX;
        aRect.Left() += nOppositeX;
    }
    if (bTop)
    {
        aRect.Top() += nDY;
        aRect.Bottom() += nOppositeY;
    }
    if (bBottom)
    {
        aRect.Bottom() += nDY;
        aRect.Top() += nOppositeY;
    }
    // A handle dragged past the opposite edge swaps the two: 100 to 300 with the left edge moved
    // by 250 gives 350 to 300, which is sorted into 300 to 350.
    aRect.Justify();
    return aRect;
}

// Gives the area the running action covers now; MovAction and resetAction invalidate it, and
// EndAction takes its result from it. It reads meAction, the positions and the action's object, so
// it has to be called before any of them is reset.
Rectangle QdrView::GetActionRect() const
{
    switch (meAction)
    {
    case Action::Create:
        // a caption's tail lies outside its frame
        return mpCreateObj ? mpCreateObj->GetCurrentBoundRect() : Rectangle();
    case Action::Move:
    {
        Rectangle aRect = maDragStartRect;
        aRect.Move(maActionNow.X() - maActionStart.X(), maActionNow.Y() - maActionStart.Y());
        return aRect;
    }
    case Action::Resize:
        return resizedRect();
    case Action::Mark:
    case Action::GlueMark:
    case Action::GlueDrag:
    case Action::PointMark:
        return justified(maActionStart, maActionNow);
    case Action::HelpLine:
    case Action::PageOrg:
    case Action::RefPoint:
    case Action::PointDrag:
        return Rectangle(maActionNow, maActionNow);
    case Action::Transform:
        // Needs a live mpDragMethod. endDragMethod moves the method out and therefore sets the
        // action to None before anything asks for the rectangle again.
        return mpDragMethod->GetActionRect(maMarkList);
    case Action::None:
        break;
    }
    return Rectangle();
}

bool QdrView::EndAction()
{
    const Action eAction = meAction;
    if (eAction == Action::None)
        return false;
    // This comes before the reset below, which would destroy the drag method that still has to be
    // applied.
    if (eAction == Action::Transform)
        return endDragMethod(false);
    // Flag, rectangle and object are taken over before resetAction clears them. The action is
    // closed before the model changes, so handlers called by those changes find the view idle.
    // maActionStart, maActionNow and maDragStartRect are not cleared and remain usable below.
    const bool bMoved = mbMinMoved;
    const Rectangle aRect = GetActionRect();
    std::unique_ptr<QdrObject> pCreated = std::move(mpCreateObj);
    resetAction();
    switch (eAction)
    {
    case Action::Create:
        if (!bMoved || !pCreated || !mpPageView)
            return false;
        {
            QdrObject* pObj = pCreated.release();
            // A drawn object goes on the active layer.
            if (const QdrLayerID nLayer = layerIdOf(mpModel, maActiveLayer);
                nLayer != QDRLAYER_NOTFOUND)
                pObj->NbcSetLayer(nLayer);
            // A frame that grows with its text shrinks no smaller than it was drawn.
            if (auto* pText = dynamic_cast<QdrTextObj*>(pObj); pText && pText->IsTextFrame())
            {
                const Rectangle& rDrawn = pText->GetLogicRect();
                if (pText->IsAutoGrowHeight())
                    pText->SetMergedItem(QdrTextMinFrameHeightItem(sal_Int32(rDrawn.GetHeight())));
                if (pText->IsAutoGrowWidth())
                    pText->SetMergedItem(QdrTextMinFrameWidthItem(sal_Int32(rDrawn.GetWidth())));
            }
            attachCreatedEdge(*pObj);
            // InsertObjectAtView owns the object whatever the result and has deleted it when it
            // returns false, so pObj may only be used after a true result.
            if (!InsertObjectAtView(pObj))
                return false;
            mxLastCreated = pObj;
        }
        return true;
    case Action::Move:
        // A press and release without a drag is no move; false lets the caller treat it as a
        // click.
        if (!bMoved)
            return false;
        MoveMarkedObj(
            Size(maActionNow.X() - maActionStart.X(), maActionNow.Y() - maActionStart.Y()));
        return true;
    case Action::Resize:
    {
        const long nOldW = maDragStartRect.GetWidth();
        const long nOldH = maDragStartRect.GetHeight();
        // Zero sizes are refused before they become a denominator, and an empty result would
        // flatten the objects.
        if (!bMoved || nOldW <= 0 || nOldH <= 0 || aRect.IsEmpty())
            return false;
        // Scale about the corner opposite the handle, then place the frame exactly.
        const Fraction aX(aRect.GetWidth(), nOldW);
        const Fraction aY(aRect.GetHeight(), nOldH);
        BegUndo();
        // The scaling is done about the top left corner for each handle. The move then shifts the
        // objects by the distance between the wanted corner and where they really ended up, which
        // also takes up rounding in the scaling. GetMarkedObjRect must therefore be read after the
        // resize.
        ResizeMarkedObj(maDragStartRect.TopLeft(), aX, aY);
        MoveMarkedObj(
            Size(aRect.Left() - GetMarkedObjRect().Left(), aRect.Top() - GetMarkedObjRect().Top()));
        EndUndo();
        return true;
    }
    case Action::Mark:
    {
        if (!mpPageView)
            return false;
        const QdrObjList* pList = mpPageView->GetObjList();
        bool bChanged = false;
        for (sal_uInt32 i = 0; i < pList->GetObjCount(); ++i)
        {
            QdrObject* pObj = pList->GetObj(i);
            const Rectangle& rBound = pObj->GetCurrentBoundRect();
            // An object must lie completely inside the rectangle; touching it is not enough.
            if (rBound.IsEmpty() || !aRect.IsInside(rBound))
                continue;
            // Only objects whose state would change are handled: unmarked ones when marking,
            // marked ones when unmarking. The result is thus true only if the marks really
            // changed.
            if (isMarked(maMarkList, pObj) == mbUnmarkRect)
            {
                MarkObj(pObj, mpPageView.get(), mbUnmarkRect);
                bChanged = true;
            }
        }
        return bChanged;
    }
    case Action::GlueMark:
    case Action::GlueDrag:
        // A click without movement still counts for marking glue points, but not for dragging
        // them.
        if (!bMoved && eAction == Action::GlueDrag)
            return false;
        endGlueAction(eAction, aRect);
        return true;
    case Action::HelpLine:
    {
        if (!mpPageView)
            return false;
        putBackHelpLine(QdrHelpLine{meHelpLineKind, maActionNow});
        invalidateAll();
        return true;
    }
    case Action::PageOrg:
        if (!mpPageView)
            return false;
        mpPageView->SetPageOrigin(maActionNow);
        invalidateAll();
        return true;
    case Action::RefPoint:
    {
        if (!bMoved)
            return false;
        const Size aDelta(maActionNow.X() - maActionStart.X(), maActionNow.Y() - maActionStart.Y());
        const auto moved = [&aDelta](const Point& rPt)
        { return Point(rPt.X() + aDelta.Width(), rPt.Y() + aDelta.Height()); };
        // HDL_REF1 moves the first point, HDL_REF2 the second, and the axis handle passes both
        // tests and moves the two together, which keeps its direction.
        if (meDragHdl != HDL_REF2)
            maRef1 = moved(maRef1);
        if (meDragHdl != HDL_REF1)
            maRef2 = moved(maRef2);
        mbRefFollowsMarks = false;
        AdjustMarkHdl();
        return true;
    }
    case Action::PointMark:
    case Action::PointDrag:
        return endPointAction(eAction, aRect, bMoved);
    case Action::Transform:
    case Action::None:
        break;
    }
    return false;
}

bool QdrView::begDragMethod(const Point& rPnt, const QdrHdl& rHdl, long nMinMov)
{
    // The method is created before the state changes. If none fits the handle, the view stays
    // idle.
    std::unique_ptr<QdrDragMethod> pMethod = QdrDragMethod::Create(*this, rHdl, rPnt);
    if (!pMethod)
        return false;
    mpDragMethod = std::move(pMethod);
    meAction = Action::Transform;
    meDragHdl = rHdl.GetKind();
    maDragStartRect = GetMarkedObjRect();
    maActionStart = maActionNow = rPnt;
    mnMinMov = std::max<long>(0, nMinMov);
    mbMinMoved = false;
    return true;
}

bool QdrView::endDragMethod(bool bCopy)
{
    // This is read first, because resetAction clears mbMinMoved and the method leaves the member
    // below.
    const bool bChanging = mbMinMoved && mpDragMethod->IsChanging();
    if (mbMinMoved)
        invalidateArea(GetActionRect());
    const std::unique_ptr<QdrDragMethod> pMethod = std::move(mpDragMethod);
    // Setting the action to None first keeps resetAction from asking GetActionRect, which would
    // reach through the emptied mpDragMethod. The area was invalidated above for that reason.
    meAction = Action::None;
    resetAction();
    if (!bChanging || !AreObjectsMarked())
        return false;
    BegUndo();
    // Copying marks the copies in place of the originals, so the method is applied to the copies
    // and the originals stay where they are.
    if (bCopy)
        CopyMarkedObj();
    editEachWithUndo(
        mpModel, maMarkList,
        [&pMethod](QdrUndoFactory&, QdrObject& rObj) { return pMethod->MakeUndo(rObj); },
        [&pMethod](QdrObject& rObj) { pMethod->Apply(rObj); });
    EndUndo();
    AdjustMarkHdl();
    return true;
}

bool QdrView::EndDragObj(bool bCopy)
{
    if (meAction == Action::Transform)
        return endDragMethod(bCopy);
    // Copying happens only for a real drag; a click with the copy key would otherwise leave a copy
    // lying exactly on the original.
    if (!IsDragObj() || !bCopy || !mbMinMoved)
        return EndAction();
    BegUndo();
    // The copies are marked afterwards, so EndAction moves or resizes them. Copying and dragging
    // form one undo step.
    CopyMarkedObj();
    const bool bChanged = EndAction();
    EndUndo();
    return bChanged;
}

bool QdrView::BegDragHelpLine(const Point& rPnt, QdrHelpLine::Kind eKind)
{
    BrkAction();
    if (!mpPageView)
        return false;
    moDraggedHelpLine.reset();
    meAction = Action::HelpLine;
    meHelpLineKind = eKind;
    maActionStart = maActionNow = rPnt;
    // A new help line shows at once, without a minimum move. The empty moDraggedHelpLine marks it
    // as new, so abandoning it leaves nothing behind.
    mbMinMoved = true;
    invalidateAll();
    return true;
}

bool QdrView::BegDragHelpLine(size_t nIndex)
{
    BrkAction();
    if (!mpPageView || nIndex >= mpPageView->GetHelpLines().size())
        return false;
    QdrHelpLineList aLines = mpPageView->GetHelpLines();
    const QdrHelpLine aLine = aLines[nIndex];
    // The line leaves the page while it is dragged, so that it neither shows twice nor snaps to
    // itself. Its index and position are remembered, and putBackHelpLine inserts it at the same
    // index, at the new place or, after BrkAction, at the old one.
    aLines.erase(aLines.begin() + long(nIndex));
    mpPageView->SetHelpLines(aLines);
    meAction = Action::HelpLine;
    meHelpLineKind = aLine.eKind;
    maActionStart = maActionNow = maDraggedHelpLineStart = aLine.aPos;
    moDraggedHelpLine = nIndex;
    mbMinMoved = true;
    invalidateAll();
    return true;
}

void QdrView::putBackHelpLine(const QdrHelpLine& rLine)
{
    QdrHelpLineList aLines = mpPageView->GetHelpLines();
    // An index equal to the size is valid and inserts at the end. If the list has become shorter
    // in the meantime, the line is appended instead.
    if (moDraggedHelpLine && *moDraggedHelpLine <= aLines.size())
        aLines.insert(aLines.begin() + long(*moDraggedHelpLine), rLine);
    else
        aLines.push_back(rLine);
    moDraggedHelpLine.reset();
    mpPageView->SetHelpLines(aLines);
}

bool QdrView::BegSetPageOrg(const Point& rPnt)
{
    BrkAction();
    if (!mpPageView)
        return false;
    meAction = Action::PageOrg;
    maActionStart = maActionNow = rPnt;
    mbMinMoved = true;
    return true;
}

// Abandons whatever is running and may be called when nothing is. The methods that begin an action
// call it first. Help lines and dragged points have already changed something and are put back
// before the reset; the other actions keep their changes out of the model until their end.
void QdrView::BrkAction()
{
    if (meAction == Action::HelpLine)
    {
        // A line dragged from the page's lines goes back where it was.
        if (moDraggedHelpLine && mpPageView)
            putBackHelpLine(QdrHelpLine{meHelpLineKind, maDraggedHelpLineStart});
        moDraggedHelpLine.reset();
        invalidateAll();
    }
    if (meAction == Action::PointDrag)
        breakPointDrag();
    resetAction();
}

// ---- edits ----------------------------------------------------------------------------------

bool QdrView::IsMoveAllowed() const
{
    if (!AreObjectsMarked())
        return false;
    // One protected object blocks the whole selection; the marked objects are never moved in part.
    for (const QdrMark& rMark : maMarkList.maMarks)
        if (rMark.GetMarkedQdrObj()->IsMoveProtect())
            return false;
    return true;
}

bool QdrView::IsResizeAllowed() const
{
    // An object protected against moving cannot be resized either, since a resize also shifts
    // edges.
    if (!IsMoveAllowed())
        return false;
    for (const QdrMark& rMark : maMarkList.maMarks)
        if (rMark.GetMarkedQdrObj()->IsResizeProtect())
            return false;
    return true;
}

void QdrView::MoveMarkedObj(const Size& rSize)
{
    if (!AreObjectsMarked() || (rSize.Width() == 0 && rSize.Height() == 0))
        return;
    // The undo action stores only the distance, which is enough because a move can be reversed
    // exactly. Resizing rounds, so ResizeMarkedObj records the geometry instead.
    editEachWithUndo(
        mpModel, maMarkList,
        [&rSize](QdrUndoFactory& rFactory, QdrObject& rObj)
        { return rFactory.CreateUndoMoveObject(rObj, rSize); },
        [&rSize](QdrObject& rObj) { rObj.Move(rSize); });
    AdjustMarkHdl();
}

void QdrView::ResizeMarkedObj(const Point& rRef, const Fraction& rXFact, const Fraction& rYFact)
{
    if (!AreObjectsMarked())
        return;
    editEachWithUndo(
        mpModel, maMarkList,
        [](QdrUndoFactory& rFactory, QdrObject& rObj)
        { return rFactory.CreateUndoGeoObject(rObj); },
        [&](QdrObject& rObj) { rObj.Resize(rRef, rXFact, rYFact); });
    AdjustMarkHdl();
}

void QdrView::DeleteMarkedObj()
{
    if (!AreObjectsMarked())
        return;
    // The edit is ended first and with true, so that an emptied text frame is not deleted there;
    // it is among the marked objects collected next.
    if (IsTextEdit())
        QdrEndTextEdit(true);
    // The objects are copied out of the mark list, because UnmarkAllObj empties it. The marks have
    // to go before the objects do, as the list would otherwise point to removed objects.
    std::vector<QdrObject*> aObjs;
    for (const QdrMark& rMark : maMarkList.maMarks)
        aObjs.push_back(rMark.GetMarkedQdrObj());
    // From the top, so that the order numbers the undo actions keep stay right.
    std::sort(aObjs.begin(), aObjs.end(),
              [](const QdrObject* a, const QdrObject* b)
              { return a->GetOrdNum() > b->GetOrdNum(); });
    UnmarkAllObj();
    BegUndo();
    for (QdrObject* pObj : aObjs)
        removeWithUndo(mpModel, *pObj);
    EndUndo();
}

std::vector<QdrObject*> shapekit::MarkedByOrder(const QdrMarkList& rList)
{
    std::vector<QdrObject*> aObjs;
    for (sal_uInt32 i = 0; i < rList.GetMarkCount(); ++i)
        aObjs.push_back(rList.GetMark(i)->GetMarkedQdrObj());
    // Marks come in the order in which they were made. Sorting by order number makes results
    // depend on the stacking alone; the stable sort keeps objects of different lists with equal
    // numbers in the order they were marked.
    std::stable_sort(aObjs.begin(), aObjs.end(),
                     [](const QdrObject* a, const QdrObject* b)
                     { return a->GetOrdNum() < b->GetOrdNum(); });
    return aObjs;
}

namespace
{
using shapekit::MarkedByOrder;

void reorder(QdrModel* pModel, QdrObject& rObj, sal_uInt32 nNew)
{
    QdrObjList* pList = rObj.GetObjList();
    const sal_uInt32 nOld = rObj.GetOrdNum();
    // An object already in place gets no undo action, so callers may pass each marked object
    // without checking.
    if (!pList || nOld == nNew)
        return;
    if (pModel && pModel->IsUndoEnabled())
        pModel->AddUndo(pModel->GetQdrUndoFactory().CreateUndoObjectOrdNum(rObj, nOld, nNew));
    pList->SetObjectOrdNum(nOld, nNew);
}
} // namespace

void QdrView::PutMarkedToTop()
{
    if (!AreObjectsMarked())
        return;
    std::vector<QdrObject*> aObjs = MarkedByOrder(maMarkList);
    BegUndo();
    // Lowest first to the top keeps their order among themselves.
    for (QdrObject* pObj : aObjs)
        reorder(mpModel, *pObj, pObj->GetObjList()->GetObjCount() - 1);
    EndUndo();
}

void QdrView::PutMarkedToBtm()
{
    if (!AreObjectsMarked())
        return;
    std::vector<QdrObject*> aObjs = MarkedByOrder(maMarkList);
    BegUndo();
    // nNext is the lowest place still free for the marked objects. Taken lowest first, they end up
    // at 0, 1, 2 and keep their order; a limit object raises the place for the object it applies
    // to and for those after it.
    sal_uInt32 nNext = 0;
    for (QdrObject* pObj : aObjs)
    {
        sal_uInt32 nPos = nNext;
        const QdrObject* pLimit = GetMaxToBtmObj(pObj);
        if (pLimit && pLimit != pObj && pLimit->GetObjList() == pObj->GetObjList())
        {
            // Just above the limit: its place once the object left its own below it.
            const sal_uInt32 nLimit = pLimit->GetOrdNum();
            // With the limit at 3, an object at 5 goes to 4. An object at 1 leaves a gap below the
            // limit, which drops to 2, so the place just above it is 3.
            nPos = std::max(nPos, pObj->GetOrdNum() < nLimit ? nLimit : nLimit + 1);
        }
        reorder(mpModel, *pObj, nPos);
        nNext = nPos + 1;
    }
    EndUndo();
}

void QdrView::MoveMarkedOneUp()
{
    if (!AreObjectsMarked())
        return;
    std::vector<QdrObject*> aObjs = MarkedByOrder(maMarkList);
    BegUndo();
    // Highest first: a marked object above stays above the one that follows it up.
    for (auto it = aObjs.rbegin(); it != aObjs.rend(); ++it)
    {
        QdrObjList* pList = (*it)->GetObjList();
        const sal_uInt32 nPos = (*it)->GetOrdNum();
        // An object whose upper neighbour is marked stays. Once a marked block has reached the top
        // it therefore keeps its order; with A B C and B and C marked, neither moves. With A and B
        // marked, B goes over C first, then A does, giving C A B.
        if (pList && nPos + 1 < pList->GetObjCount() &&
            !isMarked(maMarkList, pList->GetObj(nPos + 1)))
            reorder(mpModel, **it, nPos + 1);
    }
    EndUndo();
}

void QdrView::MoveMarkedOneDown()
{
    if (!AreObjectsMarked())
        return;
    std::vector<QdrObject*> aObjs = MarkedByOrder(maMarkList);
    BegUndo();
    // Lowest first, the mirror image of MoveMarkedOneUp: the lower one makes room before the one
    // above it follows.
    for (QdrObject* pObj : aObjs)
    {
        QdrObjList* pList = pObj->GetObjList();
        const sal_uInt32 nPos = pObj->GetOrdNum();
        if (!pList || nPos == 0 || isMarked(maMarkList, pList->GetObj(nPos - 1)))
            continue;
        const QdrObject* pLimit = GetMaxToBtmObj(pObj);
        // The object stays when the limit is directly below it or already above it; one more step
        // down would put it under the limit.
        if (pLimit && pLimit != pObj && pLimit->GetObjList() == pList &&
            pLimit->GetOrdNum() >= nPos - 1)
            continue;
        reorder(mpModel, *pObj, nPos - 1);
    }
    EndUndo();
}

void QdrView::PutMarkedInFrontOfObj(const QdrObject* pRefObj)
{
    if (!AreObjectsMarked() || !pRefObj || isMarked(maMarkList, pRefObj))
        return;
    std::vector<QdrObject*> aObjs = MarkedByOrder(maMarkList);
    BegUndo();
    // Those below the reference go up to just above it, highest first; those above come down
    // to just above it, lowest first; either way their order among themselves stays.
    for (auto it = aObjs.rbegin(); it != aObjs.rend(); ++it)
        if ((*it)->GetObjList() == pRefObj->GetObjList() &&
            (*it)->GetOrdNum() < pRefObj->GetOrdNum())
            reorder(mpModel, **it, pRefObj->GetOrdNum());
    // The reference's number is read again, since the first loop has pushed it down. Objects that
    // loop has placed come first here and already stand at their numbers, so reorder leaves them
    // alone. With A B R C and A and B marked, the first loop gives R A B C.
    sal_uInt32 nNext = pRefObj->GetOrdNum() + 1;
    for (QdrObject* pObj : aObjs)
        if (pObj->GetObjList() == pRefObj->GetObjList() && pObj->GetOrdNum() > pRefObj->GetOrdNum())
            reorder(mpModel, *pObj, nNext++);
    EndUndo();
}

void QdrView::PutMarkedBehindObj(const QdrObject* pRefObj)
{
    if (!AreObjectsMarked() || !pRefObj || isMarked(maMarkList, pRefObj))
        return;
    std::vector<QdrObject*> aObjs = MarkedByOrder(maMarkList);
    BegUndo();
    // Each object put at the reference's number pushes the reference up by one, so the next one
    // lands between them. With R A B this gives A R B and then A B R. The number is read afresh on
    // each round for that reason.
    for (QdrObject* pObj : aObjs)
        if (pObj->GetObjList() == pRefObj->GetObjList() && pObj->GetOrdNum() > pRefObj->GetOrdNum())
            reorder(mpModel, *pObj, pRefObj->GetOrdNum());
    // The objects below are stacked downwards from the reference, highest first. With A X C R and
    // A and C marked, C keeps place 2 and A goes to 1, giving X A C R.
    sal_uInt32 nBelow = pRefObj->GetOrdNum();
    for (auto it = aObjs.rbegin(); it != aObjs.rend(); ++it)
        if ((*it)->GetObjList() == pRefObj->GetObjList() && (*it)->GetOrdNum() < nBelow)
            reorder(mpModel, **it, --nBelow);
    EndUndo();
}

bool QdrView::IsReverseOrderPossible() const
{
    // Two marked objects of one list.
    const std::vector<QdrObject*> aObjs = MarkedByOrder(maMarkList);
    for (size_t i = 1; i < aObjs.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (aObjs[i]->GetObjList() == aObjs[j]->GetObjList())
                return true;
    return false;
}

void QdrView::ReverseOrderOfMarked()
{
    if (!IsReverseOrderPossible())
        return;
    const std::vector<QdrObject*> aObjs = MarkedByOrder(maMarkList);
    BegUndo();
    // Marked objects may come from several lists. Each list is reversed once and by itself,
    // because order numbers of different lists cannot be compared.
    std::vector<const QdrObjList*> aDone;
    for (QdrObject* pFirst : aObjs)
    {
        const QdrObjList* pList = pFirst->GetObjList();
        if (!pList || std::find(aDone.begin(), aDone.end(), pList) != aDone.end())
            continue;
        aDone.push_back(pList);
        std::vector<QdrObject*> aOfList;
        for (QdrObject* pObj : aObjs)
            if (pObj->GetObjList() == pList)
                aOfList.push_back(pObj);
        // The outermost swap places, then the next pair inwards: the higher goes to the
        // lower's place (moving those between up by one), the lower then to the higher's
        // (moving them back).
        for (size_t i = 0, j = aOfList.size() - 1; i < j; ++i, --j)
        {
            // Both numbers are read before the first move, which shifts the lower object. With A X
            // B, moving B to 0 gives B A X, and moving A to 2 gives B X A; X is back in its place.
            const sal_uInt32 nLow = aOfList[i]->GetOrdNum(), nHigh = aOfList[j]->GetOrdNum();
            reorder(mpModel, *aOfList[j], nLow);
            reorder(mpModel, *aOfList[i], nHigh);
        }
    }
    EndUndo();
}

void QdrView::CopyMarkedObj()
{
    if (!AreObjectsMarked())
        return;
    // The originals are collected before the marks are cleared. Afterwards the copies are marked,
    // and callers such as EndDragObj rely on that.
    std::vector<QdrObject*> aObjs = MarkedByOrder(maMarkList);
    UnmarkAllObj();
    BegUndo();
    for (QdrObject* pObj : aObjs)
    {
        QdrObjList* pList = pObj->GetObjList();
        QdrObject* pCopy = pList ? pObj->Clone() : nullptr;
        // Objects without a list or without a clone are skipped and end up unmarked.
        if (!pCopy)
            continue;
        pList->InsertObject(pCopy);
        if (mpModel->IsUndoEnabled())
            mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoCopyObject(*pCopy));
        MarkObj(pCopy, mpPageView.get());
    }
    EndUndo();
    AdjustMarkHdl();
}

void QdrView::RotateMarkedObj(const Point& rRef, sal_Int32 nAngle)
{
    // Whole turns change nothing and are dropped before an undo step is made. The angle is in
    // hundredths of a degree, so 9000 gives a sine of 1 and a cosine of 0.
    if (!AreObjectsMarked() || nAngle % 36000 == 0)
        return;
    const double fRad = nAngle * M_PI / 18000.0;
    // Sine and cosine are computed once and handed to each object, so all are turned by the same
    // values.
    const double fSin = std::sin(fRad), fCos = std::cos(fRad);
    // The frame alone would not give a turned path its points back.
    editEachWithUndo(
        mpModel, maMarkList,
        [](QdrUndoFactory&, QdrObject& rObj) { return QdrCreateUndoGeometry(rObj); },
        [&](QdrObject& rObj) { rObj.Rotate(rRef, nAngle, fSin, fCos); });
    AdjustMarkHdl();
}

namespace
{
// The outline of an object as the painter draws it, turned like the object, in model
// coordinates: a path's curves kept, an ellipse's and a rounded corner's followed by straight
// edges; empty for objects without one (groups, pictures, OLE objects, connectors ...).
PolyPolygon combineOutline(const QdrObject& rObj)
{
    if (const auto* pPath = dynamic_cast<const QdrPathObj*>(&rObj))
        return pPath->GetPathPoly();
    if (const auto* pMeasure = dynamic_cast<const QdrMeasureObj*>(&rObj))
    {
        const Point aPoints[2] = {pMeasure->GetPoint(0), pMeasure->GetPoint(1)};
        return PolyPolygon(Polygon(2, aPoints));
    }
    const sal_uInt16 nKind = rObj.GetObjIdentifier();
    const bool bCirc = dynamic_cast<const QdrCircObj*>(&rObj) != nullptr;
    Polygon aCurve;
    // A text frame's outline is where its text stands, not a shape of its own.
    if ((!bCirc && rObj.GetLogicRect().IsEmpty()) || qdr::IsTextKind(nKind) ||
        !qdr::UprightOutline(rObj, aCurve))
        return PolyPolygon();
    // A segment's chord closes it; a sector's curve returns to the centre itself.
    if (nKind == OBJ_CCUT && aCurve.GetSize())
        aCurve.Insert(POLY_APPEND, aCurve.GetPoint(0));
    qdr::TurnAsObject(rObj, aCurve);
    return PolyPolygon(QdrFlattenPolygon(aCurve));
}

} // namespace

// Returns straight edges only, curves replaced by points along them. Objects without an outline
// give an empty result.
PolyPolygon QdrGetOutline(const QdrObject& rObj)
{
    const PolyPolygon aOutline = combineOutline(rObj);
    PolyPolygon aPlain;
    for (sal_uInt16 i = 0; i < aOutline.Count(); ++i)
        aPlain.Insert(QdrFlattenPolygon(aOutline.GetObject(i)));
    return aPlain;
}

namespace
{
long combineDistance2(const Point& a, const Point& b)
{
    // The squared distance is enough for comparing and needs no root.
    const long dx = a.X() - b.X(), dy = a.Y() - b.Y();
    return dx * dx + dy * dy;
}

Polygon turnedPolygon(const Polygon& rPoly)
{
    Polygon aBack;
    // Points and their flags are copied together from the end; the control points of a curve would
    // otherwise turn into corners.
    for (sal_uInt16 i = rPoly.GetSize(); i-- > 0;)
        aBack.Insert(POLY_APPEND, rPoly.GetPoint(i), rPoly.GetFlags(i));
    return aBack;
}

// One polyline through every polygon in order, each turned so that it begins at the end
// nearer to where the line stands.
Polygon connectOutlines(const PolyPolygon& rAll)
{
    Polygon aLine;
    for (sal_uInt16 i = 0; i < rAll.Count(); ++i)
    {
        const Polygon& rPoly = rAll.GetObject(i);
        if (rPoly.GetSize() == 0)
            continue;
        // If the line ends at (10, 0) and the next polygon runs from (50, 0) to (12, 0), the
        // squared distances are 1600 and 4, so it is turned and joined at (12, 0). The first
        // polygon is never turned.
        const bool bTurn =
            aLine.GetSize() > 0 &&
            combineDistance2(aLine.GetPoint(aLine.GetSize() - 1),
                             rPoly.GetPoint(rPoly.GetSize() - 1)) <
                combineDistance2(aLine.GetPoint(aLine.GetSize() - 1), rPoly.GetPoint(0));
        aLine.Insert(POLY_APPEND, bTurn ? turnedPolygon(rPoly) : rPoly);
    }
    return aLine;
}

// A new path object with the pattern's attributes and layer.
QdrPathObj* combinePart(const QdrObject& rPattern, QdrObjKind eKind, const PolyPolygon& rPoly)
{
    auto* pNew = new QdrPathObj(eKind, rPoly);
    // The model comes first, before layer and attributes are set. The attributes are the merged
    // ones, so values the pattern gets from its style are carried over as well.
    pNew->SetModel(rPattern.GetModel());
    pNew->NbcSetLayer(rPattern.GetLayer());
    pNew->SetMergedItemSet(rPattern.GetMergedItemSet());
    return pNew;
}

void insertWithUndo(QdrModel* pModel, QdrObjList& rList, QdrObject* pObj, sal_uInt32 nPos)
{
    // The object is inserted before the action is made, the reverse of removeWithUndo, because the
    // action has to see it in its list.
    rList.InsertObject(pObj, nPos);
    if (pModel && pModel->IsUndoEnabled())
        pModel->AddUndo(pModel->GetQdrUndoFactory().CreateUndoNewObject(*pObj));
}

bool polygonHasCurves(const Polygon& rPoly)
{
    for (sal_uInt16 i = 0; i < rPoly.GetSize(); ++i)
        if (rPoly.IsControl(i))
            return true;
    return false;
}

// The corner points of a polygon, its curves' control points dropped.
Polygon cornerPoints(const Polygon& rPoly)
{
    Polygon aCorners;
    for (sal_uInt16 i = 0; i < rPoly.GetSize(); ++i)
        if (!rPoly.IsControl(i))
            aCorners.Insert(POLY_APPEND, rPoly.GetPoint(i));
    return aCorners;
}
} // namespace

void QdrView::replaceByOne(const std::vector<QdrObject*>& rSources, QdrObject* pNew)
{
    // rSources must not be empty and must be sorted from the lowest up, as MarkedByOrder gives it.
    // List and position are read first: without undo recording the removal below deletes rFirst.
    // The new object takes the place of the lowest source.
    QdrObject& rFirst = *rSources.front();
    QdrObjList& rList = *rFirst.GetObjList();
    const sal_uInt32 nPos = rFirst.GetOrdNum();
    UnmarkAllObj();
    BegUndo();
    // from the top, so that the order numbers of the undo actions stay right
    for (auto it = rSources.rbegin(); it != rSources.rend(); ++it)
        removeWithUndo(mpModel, **it);
    insertWithUndo(mpModel, rList, pNew, nPos);
    EndUndo();
    MarkObj(pNew, mpPageView.get());
    AdjustMarkHdl();
}

void QdrView::replaceEach(const std::vector<std::pair<QdrObject*, QdrObject*>>& rChanges)
{
    // The new objects belong to this method from the call on. Without a page view there is nowhere
    // to put them, so they are deleted.
    if (!GetQdrPageView())
    {
        for (const auto& r : rChanges)
            delete r.second;
        return;
    }
    if (rChanges.empty())
        return;
    // Text edit ends before the marks are cleared and with true, so that none of the objects to be
    // replaced is deleted by it.
    if (IsTextEdit())
        QdrEndTextEdit(true);
    UnmarkAllObj();
    BegUndo();
    // From the top, so that the places the undo actions keep stay right.
    for (auto it = rChanges.rbegin(); it != rChanges.rend(); ++it)
        ReplaceObjectAtView(it->first, *GetQdrPageView(), it->second, false);
    EndUndo();
    for (const auto& r : rChanges)
        MarkObj(r.second, GetQdrPageView());
    AdjustMarkHdl();
}

bool QdrView::IsCombinePossible(bool /*bNoPolyPoly*/) const
{
    // Both ways take the same objects: those with an outline.
    size_t nSources = 0;
    // Stops at the second suitable object, so a large selection does not have all its outlines
    // computed.
    for (QdrObject* pObj : MarkedByOrder(maMarkList))
        if (pObj->GetObjList() && combineOutline(*pObj).Count() != 0 && ++nSources == 2)
            return true;
    return false;
}

void QdrView::CombineMarkedObjects(bool bNoPolyPoly)
{
    std::vector<QdrObject*> aSources;
    PolyPolygon aAll;
    bool bClosed = false, bCurves = false;
    for (QdrObject* pObj : MarkedByOrder(maMarkList))
    {
        const PolyPolygon aOutline = combineOutline(*pObj);
        if (aOutline.Count() == 0 || !pObj->GetObjList())
            continue;
        // The lowest source decides whether the result is closed, just as it lends its attributes.
        // Curves in any source make the whole result a curve object.
        if (aSources.empty())
            bClosed = pObj->IsClosedObj();
        aSources.push_back(pObj);
        for (sal_uInt16 i = 0; i < aOutline.Count(); ++i)
        {
            aAll.Insert(aOutline.GetObject(i));
            bCurves = bCurves || polygonHasCurves(aOutline.GetObject(i));
        }
    }
    if (aSources.size() < 2)
        return;
    if (IsTextEdit())
        QdrEndTextEdit(true);
    QdrObject& rFirst = *aSources.front();
    // With bNoPolyPoly everything is strung into one open line. Otherwise the polygons stay
    // separate parts of one object, whose kind follows from closed and curved: for example two
    // closed shapes without curves give OBJ_POLY.
    QdrPathObj* pNew = bNoPolyPoly ? combinePart(rFirst, bCurves ? OBJ_PATHLINE : OBJ_PLIN,
                                                 PolyPolygon(connectOutlines(aAll)))
                                   : combinePart(rFirst,
                                                 bCurves ? (bClosed ? OBJ_PATHFILL : OBJ_PATHLINE)
                                                         : (bClosed ? OBJ_POLY : OBJ_PLIN),
                                                 aAll);
    replaceByOne(aSources, pNew);
}

void QdrView::MergeMarkedObjects(QdrMergeMode eMode)
{
    std::vector<QdrObject*> aSources;
    PolyPolygon aArea;
    for (QdrObject* pObj : MarkedByOrder(maMarkList))
    {
        const PolyPolygon aOutline = combineOutline(*pObj);
        if (aOutline.Count() == 0 || !pObj->GetObjList())
            continue;
        // Each next area in turn: objects that overlap one another stay one area.
        aArea = aSources.empty() ? QdrClipPolyPolygon(aOutline, PolyPolygon(), QdrMergeMode::Merge)
                                 : QdrClipPolyPolygon(aArea, aOutline, eMode);
        aSources.push_back(pObj);
    }
    // Nothing is thrown away for an empty result.
    if (aSources.size() < 2 || aArea.Count() == 0)
        return;
    if (IsTextEdit())
        QdrEndTextEdit(true);
    replaceByOne(aSources, combinePart(*aSources.front(), OBJ_POLY, aArea));
}

namespace
{
// The objects a path object is taken apart into: one per polygon, or with bMakeLines one line
// per segment (control points of curves dropped).
std::vector<std::pair<QdrObjKind, PolyPolygon>> dismantledPieces(const QdrPathObj& rPath,
                                                                 bool bMakeLines)
{
    const PolyPolygon& rPolys = rPath.GetPathPoly();
    std::vector<std::pair<QdrObjKind, PolyPolygon>> aPieces;
    for (sal_uInt16 i = 0; i < rPolys.Count(); ++i)
    {
        const Polygon& rPoly = rPolys.GetObject(i);
        if (!bMakeLines)
        {
            // A polygon counts as closed by its own points or because the whole path object is
            // closed.
            const bool bClosed = rPoly.IsClosed() || rPath.IsClosedObj();
            aPieces.emplace_back(polygonHasCurves(rPoly) ? (bClosed ? OBJ_PATHFILL : OBJ_PATHLINE)
                                                         : (bClosed ? OBJ_POLY : OBJ_PLIN),
                                 PolyPolygon(rPoly));
            continue;
        }
        const Polygon aCorners = cornerPoints(rPoly);
        // Pairs of neighbouring corners become lines: four corner points give three lines. A
        // polygon with fewer than two corners gives none.
        for (sal_uInt16 n = 1; n < aCorners.GetSize(); ++n)
        {
            const Point aEnds[] = {aCorners.GetPoint(n - 1), aCorners.GetPoint(n)};
            aPieces.emplace_back(OBJ_LINE, PolyPolygon(Polygon(2, aEnds)));
        }
    }
    return aPieces;
}
} // namespace

bool QdrView::IsDismantlePossible(bool bMakeLines) const
{
    // One path that falls into at least two pieces is enough; the same limit is used in
    // DismantleMarkedObjects.
    for (QdrObject* pObj : MarkedByOrder(maMarkList))
    {
        auto* pPath = dynamic_cast<QdrPathObj*>(pObj);
        if (pPath && pPath->GetObjList() && dismantledPieces(*pPath, bMakeLines).size() >= 2)
            return true;
    }
    return false;
}

void QdrView::DismantleMarkedObjects(bool bMakeLines)
{
    std::vector<QdrObject*> aObjs = MarkedByOrder(maMarkList);
    if (aObjs.empty())
        return;
    if (IsTextEdit())
        QdrEndTextEdit(true);
    UnmarkAllObj();
    std::vector<QdrObject*> aParts;
    BegUndo();
    // from the top, so that the lower objects keep their order numbers
    for (auto it = aObjs.rbegin(); it != aObjs.rend(); ++it)
    {
        auto* pPath = dynamic_cast<QdrPathObj*>(*it);
        if (!pPath || !pPath->GetObjList())
            continue;
        const std::vector<std::pair<QdrObjKind, PolyPolygon>> aPieces =
            dismantledPieces(*pPath, bMakeLines);
        // A path with a single piece stays as it is. It is also left unmarked afterwards, as only
        // the new parts are marked.
        if (aPieces.size() < 2)
            continue;
        QdrObjList& rList = *pPath->GetObjList();
        const sal_uInt32 nPos = pPath->GetOrdNum();
        std::vector<QdrObject*> aNew;
        // The parts are built before the path is removed, because they copy its attributes and
        // removal without undo deletes it.
        for (const auto& [eKind, rPoly] : aPieces)
            aNew.push_back(combinePart(*pPath, eKind, rPoly));
        removeWithUndo(mpModel, *pPath);
        // The first part takes the path's place and the others follow above it, so a path at 2
        // with three pieces becomes the objects 2, 3 and 4.
        for (size_t n = 0; n < aNew.size(); ++n)
            insertWithUndo(mpModel, rList, aNew[n], nPos + sal_uInt32(n));
        aParts.insert(aParts.end(), aNew.begin(), aNew.end());
    }
    EndUndo();
    for (QdrObject* pPart : aParts)
        MarkObj(pPart, mpPageView.get());
    AdjustMarkHdl();
}

namespace
{
// The marked objects of the list the page view works in (the page or the entered group),
// lowest first.
std::vector<QdrObject*> markedOfPage(const QdrMarkList& rMarks, const QdrPageView* pPV)
{
    std::vector<QdrObject*> aObjs;
    const QdrObjList* pList = pPV ? pPV->GetObjList() : nullptr;
    // Marked objects of other lists are left out, since a group can only take members from one
    // list.
    for (QdrObject* pObj : MarkedByOrder(rMarks))
        if (pList && pObj->GetObjList() == pList)
            aObjs.push_back(pObj);
    return aObjs;
}

// An undo action that takes the object out of (puts it back into) the list it is in now.
void addListUndo(QdrModel* pModel, QdrObject& rObj, bool bInsert)
{
    // The caller must call this for a removal while the object is still in the list, and for an
    // insertion after it has entered the new one; the action is made from the object's present
    // list.
    if (!pModel || !pModel->IsUndoEnabled())
        return;
    QdrUndoFactory& rFactory = pModel->GetQdrUndoFactory();
    pModel->AddUndo(bInsert ? rFactory.CreateUndoInsertObject(rObj)
                            : rFactory.CreateUndoRemoveObject(rObj));
}

// A mirror about a fixed axis is its own inverse: undo and redo mirror again, which gives back
// every kind of object exactly, whatever its geometry keeps.
void mirrorObject(QdrObject& rObj, const Point& rRef, bool bHorizontal)
{
    // Scaling by -1 along one axis mirrors about the line through rRef; the other axis keeps its
    // scale of 1.
    rObj.Resize(rRef, Fraction(bHorizontal ? -1 : 1, 1), Fraction(bHorizontal ? 1 : -1, 1));
}

class MirrorUndo : public QdrUndoObj
{
public:
    MirrorUndo(QdrObject& rObj, const Point& rRef, bool bHorizontal)
        : QdrUndoObj(rObj), maRef(rRef), mbHorizontal(bHorizontal)
    {
    }
    void Undo() override { mirror(); }
    void Redo() override { mirror(); }

private:
    void mirror()
    {
        // The object is asked for through mxObj each time, and nothing happens when there is none.
        if (QdrObject* pObj = mxObj.get())
            mirrorObject(*pObj, maRef, mbHorizontal);
    }
    Point maRef;
    bool mbHorizontal;
};
} // namespace

bool QdrView::IsGroupPossible() const
{
    return markedOfPage(maMarkList, mpPageView.get()).size() >= 2;
}

void QdrView::GroupMarked()
{
    const std::vector<QdrObject*> aObjs = markedOfPage(maMarkList, mpPageView.get());
    if (aObjs.size() < 2)
        return;
    if (IsTextEdit())
        QdrEndTextEdit(true);
    QdrObjList& rList = *aObjs.front()->GetObjList();
    // The group takes the topmost member's place once the others below it have left.
    const sal_uInt32 nPos = aObjs.back()->GetOrdNum() - sal_uInt32(aObjs.size() - 1);
    auto* pGroup = new QdrObjGroup;
    pGroup->SetModel(mpModel);
    // Only the group's own layer: the members keep theirs.
    pGroup->QdrObject::NbcSetLayer(aObjs.back()->GetLayer());
    UnmarkAllObj();
    // The order inside this step matters: remove actions while the members are in the page list,
    // then the group's insertion, then insert actions while they are in the group. Undo runs
    // backwards and finds each member in the list its action expects.
    BegUndo();
    // from the top, so that the order numbers of the undo actions stay right
    for (auto it = aObjs.rbegin(); it != aObjs.rend(); ++it)
    {
        addListUndo(mpModel, **it, false);
        rList.NbcRemoveObject((*it)->GetOrdNum());
    }
    for (QdrObject* pObj : aObjs)
        pGroup->GetSubList()->NbcInsertObject(pObj);
    insertWithUndo(mpModel, rList, pGroup, nPos);
    // Undone first, these take the members out of the group before it goes.
    for (QdrObject* pObj : aObjs)
        addListUndo(mpModel, *pObj, true);
    EndUndo();
    MarkObj(pGroup, mpPageView.get());
    AdjustMarkHdl();
}

bool QdrView::IsUnGroupPossible() const
{
    // One group among the marked objects is enough; UnGroupMarked leaves the others out.
    for (const QdrMark& rMark : maMarkList.maMarks)
        if (rMark.GetMarkedQdrObj()->GetObjIdentifier() == OBJ_GRUP &&
            rMark.GetMarkedQdrObj()->GetObjInventor() == QdrInventor)
            return true;
    return false;
}

void QdrView::UnGroupMarked()
{
    std::vector<QdrObject*> aGroups;
    for (QdrObject* pObj : MarkedByOrder(maMarkList))
        if (pObj->GetObjIdentifier() == OBJ_GRUP && pObj->GetObjInventor() == QdrInventor &&
            pObj->GetObjList() && pObj->GetSubList())
            aGroups.push_back(pObj);
    if (aGroups.empty())
        return;
    if (IsTextEdit())
        QdrEndTextEdit(true);
    // Objects that are not groups lose their mark too; afterwards only the freed members are
    // marked.
    UnmarkAllObj();
    std::vector<QdrObject*> aMembers;
    BegUndo();
    // from the top, so that the lower groups keep their order numbers
    for (auto it = aGroups.rbegin(); it != aGroups.rend(); ++it)
    {
        QdrObject& rGroup = **it;
        QdrObjList& rList = *rGroup.GetObjList();
        QdrObjList& rSub = *rGroup.GetSubList();
        // Members go in directly above their group and keep their order. A group at 2 with three
        // members puts them at 3, 4 and 5; when the group leaves they are at 2, 3 and 4.
        sal_uInt32 nPos = rGroup.GetOrdNum() + 1;
        while (rSub.GetObjCount() != 0)
        {
            // The first member is taken each time until the list is empty. The two actions frame
            // the transfer: one records leaving the group, the other arriving in the outer list.
            QdrObject* pObj = rSub.GetObj(0);
            addListUndo(mpModel, *pObj, false);
            rSub.NbcRemoveObject(0);
            rList.NbcInsertObject(pObj, nPos++);
            addListUndo(mpModel, *pObj, true);
            aMembers.push_back(pObj);
        }
        // The group is empty by now, so deleting it without undo recording takes no member with
        // it.
        removeWithUndo(mpModel, rGroup);
    }
    EndUndo();
    if (mpModel)
        mpModel->SetChanged();
    for (QdrObject* pObj : aMembers)
        MarkObj(pObj, mpPageView.get());
    AdjustMarkHdl();
}

void QdrView::AlignMarkedObjects(sal_uInt16 nHor, sal_uInt16 nVer, bool bBoundRects)
{
    if (!AreObjectsMarked() || (nHor == 0 && nVer == 0))
        return;
    // The bounding rectangle includes what is painted beyond the geometry, such as line widths;
    // the snap rectangle does not.
    auto rectOf = [bBoundRects](const QdrObject& rObj)
    { return bBoundRects ? rObj.GetCurrentBoundRect() : rObj.GetSnapRect(); };
    Rectangle aBound;
    if (maMarkList.GetMarkCount() == 1)
    {
        // One object goes to the page's frame within its borders.
        const QdrPage* pPage = mpPageView ? mpPageView->GetPage() : nullptr;
        if (!pPage)
            return;
        aBound = Rectangle(Point(pPage->GetLftBorder(), pPage->GetUppBorder()),
                           Point(pPage->GetWdt() - pPage->GetRgtBorder() - 1,
                                 pPage->GetHgt() - pPage->GetLwrBorder() - 1));
    }
    else
        for (const QdrMark& rMark : maMarkList.maMarks)
        {
            // The common frame is complete before the first object moves, so the objects align to
            // where they stood and not to one another's new places.
            const Rectangle aRect = rectOf(*rMark.GetMarkedQdrObj());
            if (aBound.IsEmpty())
                aBound = aRect;
            else
                aBound.Union(aRect);
        }
    // Value 1 aligns the low edges (left or top), 2 the high ones, 3 the middles; others leave the
    // axis alone. For a frame from 100 to 500 and an object from 200 to 260 the offsets are -100,
    // 240 and 300 - 230 = 70.
    auto offset = [](sal_uInt16 nAlign, long nLo, long nHi, long nBoundLo, long nBoundHi) -> long
    {
        switch (nAlign)
        {
        case 1:
            return nBoundLo - nLo;
        case 2:
            return nBoundHi - nHi;
        case 3:
            return (nBoundLo + nBoundHi) / 2 - (nLo + nHi) / 2;
        default:
            return 0;
        }
    };
    auto moveOf = [&](const QdrObject& rObj)
    {
        // This runs twice per object, for the undo action and for the move. The object has not
        // moved in between, so both get the same distance.
        const Rectangle aRect = rectOf(rObj);
        return Size(offset(nHor, aRect.Left(), aRect.Right(), aBound.Left(), aBound.Right()),
                    offset(nVer, aRect.Top(), aRect.Bottom(), aBound.Top(), aBound.Bottom()));
    };
    editEachWithUndo(
        mpModel, maMarkList,
        [&](QdrUndoFactory& rFactory, QdrObject& rObj)
        { return rFactory.CreateUndoMoveObject(rObj, moveOf(rObj)); },
        [&](QdrObject& rObj) { rObj.Move(moveOf(rObj)); });
    AdjustMarkHdl();
}

void QdrView::MirrorMarkedObj(bool bHorizontal)
{
    const Rectangle aRect = GetMarkedObjRect();
    if (aRect.IsEmpty())
        return;
    // Scaling by minus one about the middle; the far edge counts as exclusive.
    const Point aRef((aRect.Left() + aRect.Right() + 1) / 2,
                     (aRect.Top() + aRect.Bottom() + 1) / 2);
    editEachWithUndo(
        mpModel, maMarkList,
        [&](QdrUndoFactory&, QdrObject& rObj)
        { return static_cast<QdrUndoAction*>(new MirrorUndo(rObj, aRef, bHorizontal)); },
        [&](QdrObject& rObj) { mirrorObject(rObj, aRef, bHorizontal); });
    AdjustMarkHdl();
}

// Takes ownership in each case: the object is deleted when there is no page view. On success it is
// the only marked object.
bool QdrView::InsertObjectAtView(QdrObject* pObj)
{
    if (!pObj)
        return false;
    if (!mpPageView)
    {
        delete pObj;
        return false;
    }
    listForInsertion()->InsertObject(pObj);
    if (mpModel && mpModel->IsUndoEnabled())
        mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoNewObject(*pObj));
    UnmarkAllObj();
    MarkObj(pObj, mpPageView.get());
    return true;
}

void QdrView::ReplaceObjectAtView(QdrObject* pOldObj, QdrPageView& rPV, QdrObject* pNewObj,
                                  bool bMark)
{
    QdrPage* pPage = rPV.GetPage();
    QdrObjList* pList = pOldObj ? pOldObj->GetObjList() : nullptr;
    // The replacement happens only if both objects exist and the old one is in a list on the page
    // shown by rPV. Otherwise nothing is changed, and neither object is deleted.
    if (!pOldObj || !pNewObj || !pPage || !pList || pOldObj->GetPage() != pPage)
        return;
    const bool bUndo = mpModel && mpModel->IsUndoEnabled();
    // The action is created first, while the old object is still in its place. With recording on
    // it keeps the old object; with recording off that object is deleted below.
    if (bUndo)
        mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoReplaceObject(*pOldObj, *pNewObj));
    // The marks go before the exchange, so that the mark list never refers to an object that has
    // been replaced.
    if (bMark)
        UnmarkAllObj();
    // in the old object's own list: in an entered group that is the group's
    pList->ReplaceObject(pNewObj, pOldObj->GetOrdNum());
    if (!bUndo)
        delete pOldObj;
    if (bMark)
        MarkObj(pNewObj, &rPV);
}

namespace
{
// The sheet of the target model that stands for the pasted object's sheet of another model.
QfxStyleSheet* pastedStyleSheet(QfxStyleSheet* pSheet, QdrModel& rTarget)
{
    QfxStyleSheetBasePool* pPool = rTarget.GetStyleSheetPool();
    if (!pSheet || !pPool)
        return nullptr;
    // A sheet from the target's own pool can be used as it is. One from another pool is looked up
    // by name and family, and without a match the result is null, so the object never refers to a
    // foreign pool.
    if (&pSheet->GetPool() == pPool)
        return pSheet;
    return dynamic_cast<QfxStyleSheet*>(pPool->Find(pSheet->GetName(), pSheet->GetFamily()));
}
} // namespace

QdrObjList* QdrView::listForPaste(QdrPage* pPage)
{
    // Onto the shown page means into what the page view works in.
    return mpPageView && pPage == mpPageView->GetPage() ? listForInsertion() : pPage;
}

bool QdrView::Paste(const QdrModel& rModel, const Point& rPos, QdrPage* pPage, sal_uInt32 nOptions)
{
    if (!pPage && mpPageView)
        pPage = mpPageView->GetPage();
    // Pasting a model into itself is refused; the loop would read from the pages it adds to.
    if (!pPage || !mpModel || &rModel == mpModel)
        return false;
    std::vector<const QdrObject*> aSources;
    Rectangle aBound;
    for (sal_uInt16 nPg = 0; nPg < rModel.GetPageCount(); ++nPg)
    {
        const QdrPage* pSource = rModel.GetPage(nPg);
        for (sal_uInt32 i = 0; i < pSource->GetObjCount(); ++i)
        {
            // Objects from all pages are gathered into one frame, and the copies keep their
            // positions relative to one another.
            aSources.push_back(pSource->GetObj(i));
            const Rectangle& rRect = aSources.back()->GetSnapRect();
            if (aBound.IsEmpty())
                aBound = rRect;
            else
                aBound.Union(rRect);
        }
    }
    if (aSources.empty())
        return false;
    // Half the size back from the position, so that a position made as top left plus half the
    // size gives that top left again.
    const Size aSize = aBound.GetSize();
    const Size aMove(rPos.X() - aSize.Width() / 2 - aBound.Left(),
                     rPos.Y() - aSize.Height() / 2 - aBound.Top());
    QdrObjList* pList = listForPaste(pPage);
    // The copies are marked only when they land on the page the view shows; marks on another page
    // would have no place in it.
    const bool bMark =
        !(nOptions & QDRINSERT_DONTMARK) && mpPageView && mpPageView->GetPage() == pPage;
    if (bMark)
        UnmarkAllObj();
    const bool bUndo = mpModel->IsUndoEnabled();
    BegUndo();
    for (const QdrObject* pSource : aSources)
    {
        QdrObject* pCopy = pSource->Clone();
        if (!pCopy)
            continue;
        // The sheet is looked up before SetModel changes the copy's model. It is then set only if
        // it differs, which includes null for a sheet without a counterpart.
        QfxStyleSheet* pSheet = pastedStyleSheet(pCopy->GetStyleSheet(), *mpModel);
        pCopy->SetModel(mpModel);
        if (pSheet != pCopy->GetStyleSheet())
            pCopy->NbcSetStyleSheet(pSheet, true);
        pCopy->NbcMove(aMove);
        pList->InsertObject(pCopy);
        if (bUndo)
            mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoNewObject(*pCopy));
        if (bMark)
            MarkObj(pCopy, mpPageView.get());
    }
    EndUndo();
    return true;
}

bool QdrView::Paste(const rtl::OUString& rText, const Point& rPos, QdrPage* pPage,
                    sal_uInt32 nOptions)
{
    if (!pPage && mpPageView)
        pPage = mpPageView->GetPage();
    if (!pPage || !mpModel || rText.isEmpty())
        return false;
    // The frame is measured in the model's unit, where the text is drawn.
    VirtualDevice aRefDev;
    aRefDev.SetMapMode(MapMode(MAP_100TH_MM));
    QdrOutliner aOutliner(&mpModel->GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetRefDevice(&aRefDev);
    // A text the engine's positions cannot hold is no object's text.
    if (!aOutliner.CanInsertText(rText, ESelection()))
        return false;
    aOutliner.SetText(rText);
    // Each side is at least 1, so the frame is never empty. It is then centred on rPos by half its
    // size.
    const Size aSize(std::max<long>(1, long(aOutliner.CalcTextWidth())),
                     std::max<long>(1, long(aOutliner.GetTextHeight())));
    const Rectangle aRect(Point(rPos.X() - aSize.Width() / 2, rPos.Y() - aSize.Height() / 2),
                          aSize);
    auto* pText = new QdrRectObj(OBJ_TEXT, aRect);
    pText->SetModel(mpModel);
    // The text frame flag has to be set before setTextFrameDefaults, which ignores objects that
    // are not text frames.
    pText->SetTextFrame(true);
    setTextFrameDefaults(*pText);
    pText->NbcSetOutlinerParaObject(aOutliner.CreateParaObject());
    QdrObjList* pList = listForPaste(pPage);
    const bool bMark =
        !(nOptions & QDRINSERT_DONTMARK) && mpPageView && mpPageView->GetPage() == pPage;
    if (bMark)
        UnmarkAllObj();
    BegUndo();
    pList->InsertObject(pText);
    if (mpModel->IsUndoEnabled())
        mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoNewObject(*pText));
    EndUndo();
    if (bMark)
        MarkObj(pText, mpPageView.get());
    return true;
}

bool QdrView::Paste(QvStream& rInput, const rtl::OUString& rBaseURL, sal_uInt16 eFormat,
                    const Point& rPos, QdrPage* pPage, sal_uInt32 nOptions)
{
    if (!mpModel)
        return false;
    // The engine is used only to read the stream. Its plain text is handed on, so character
    // formatting in the input is not carried over.
    EditEngine aReader(&mpModel->GetItemPool());
    if (aReader.Read(rInput, rBaseURL, EETextFormat(eFormat)) != ERRCODE_NONE)
        return false;
    return Paste(aReader.GetText(), rPos, pPage, nOptions);
}

// ---- text edit ------------------------------------------------------------------------------

Outliner* QdrView::GetTextEditOutliner() const
{
    return mpTextEditOutliner.get();
}

bool QdrView::QdrBeginTextEdit(QdrObject* pObj, ::Window* pWin)
{
    auto* pText = dynamic_cast<QdrTextObj*>(pObj);
    // The object must be a text object on the page shown, and a model must be present, as the
    // outliner takes its item pool from there.
    if (!pText || !mpPageView || pObj->GetPage() != mpPageView->GetPage() || !mpModel)
        return false;
    // A measure line shows its length; it has no text to type into.
    if (dynamic_cast<QdrMeasureObj*>(pObj))
        return false;
    // Only one edit can be open. The previous one is finished before its outliner, view and object
    // are overwritten below.
    if (IsTextEdit())
        QdrEndTextEdit();
    BrkAction();
    if (!pWin)
        pWin = dynamic_cast<::Window*>(mpOut);
    // An outline object's Tab changes levels; in other texts it is a tab character.
    const sal_uInt16 nKind = pObj->GetObjIdentifier();
    mpTextEditOutliner = std::make_unique<QdrOutliner>(
        &mpModel->GetItemPool(), nKind == OBJ_OUTLINETEXT ? OUTLINERMODE_OUTLINEOBJECT
                                 : nKind == OBJ_TITLETEXT ? OUTLINERMODE_TITLEOBJECT
                                                          : OUTLINERMODE_TEXTOBJECT);
    mpTextEditOutliner->SetTextObj(pText);
    // A table opens its active cell's text; its rows may grow with it.
    mnTextEditText = pText->getActiveText();
    // The row heights are kept for two uses: growTableToCellText does not shrink a row below them,
    // and endTableCellEdit finds out from them whether rows have grown. For other objects the list
    // stays empty.
    maTableRowsBeforeEdit.clear();
    if (const auto* pTable = dynamic_cast<const qdr::table::QdrTableObj*>(pText))
        maTableRowsBeforeEdit = pTable->GetRowHeights();
    if (const OutlinerParaObject* pPara = pText->getText(mnTextEditText))
        mpTextEditOutliner->SetText(*pPara);
    // Loading the text counts as a modification, so the flag is cleared after it; QdrEndTextEdit
    // would otherwise report a change when nobody typed.
    mpTextEditOutliner->ClearModifyFlag();
    mpTextEditView = std::make_unique<OutlinerView>(mpTextEditOutliner.get(), pWin);
    // The caret stands at the end of the text.
    const sal_uInt16 nLast = sal_uInt16(mpTextEditOutliner->GetParagraphCount() - 1);
    mpTextEditView->SetSelection(ESelection(nLast, mpTextEditOutliner->GetTextLen(nLast)));
    // This must be set before the next line, because ImpGetTextEditBackgroundColor reads it. The
    // frame stored below is the one QdrEndTextEdit goes back to before it records undo.
    mpTextEditObj = pObj;
    mpTextEditOutliner->SetBackgroundColor(ImpGetTextEditBackgroundColor());
    maTextEditStartRect = pObj->GetLogicRect();
    invalidateArea(pObj->GetCurrentBoundRect());
    UnmarkAllObj();
    MarkObj(pObj, mpPageView.get());
    AdjustMarkHdl();
    mbCaretShown = true;
    restartCaret();
    return true;
}

Color QdrView::ImpGetTextEditBackgroundColor() const
{
    if (!mpTextEditObj || !mpTextEditObj->GetPage())
        return Color(COL_AUTO);
    const Color aPage = mpTextEditObj->GetPage()->GetPageBackgroundColor(mpPageView.get(), true);
    // For a table the active cell's background counts, with the page colour passed along as what
    // lies beneath.
    if (const auto* pTable = dynamic_cast<const qdr::table::QdrTableObj*>(mpTextEditObj))
    {
        sal_Int32 nColumn = 0, nRow = 0;
        pTable->GetActiveCell(nColumn, nRow);
        return qdr::table::CellBackground(*pTable, nColumn, nRow, aPage);
    }
    return aPage;
}

namespace
{
/** The heights of a table's rows before and after a cell's text made them grow. */
class TableRowsUndo : public QdrUndoObj
{
public:
    // maAfter is read from the table right here, so the action must be created after the rows have
    // grown; only the earlier heights are passed in.
    TableRowsUndo(qdr::table::QdrTableObj& rTable, std::vector<long> aBefore)
        : QdrUndoObj(rTable), maBefore(std::move(aBefore)), maAfter(rTable.GetRowHeights())
    {
    }
    void Undo() override { restore(maBefore); }
    void Redo() override { restore(maAfter); }

private:
    void restore(const std::vector<long>& rHeights)
    {
        // The cast gives null for a missing object as well, and then nothing is restored.
        if (auto* pTable = dynamic_cast<qdr::table::QdrTableObj*>(mxObj.get()))
        {
            pTable->SetRowHeights(rHeights);
            pTable->BroadcastObjectChange();
        }
    }
    std::vector<long> maBefore, maAfter;
};
} // namespace

bool QdrView::growTableToCellText()
{
    auto* pTable = dynamic_cast<qdr::table::QdrTableObj*>(mpTextEditObj);
    // False means that this is no table case and AdjustTextEditFrame should go on with its own
    // measuring. A table whose row needs no change returns true.
    if (!pTable || !mpOut)
        return false;
    // the text as the edit lays it out in the cell's width, against the room its rows give
    sal_Int32 nColumn = 0, nRow = 0;
    pTable->GetActiveCell(nColumn, nRow);
    mpTextEditOutliner->SetRefDevice(mpOut);
    // The width is fixed and the height left open, so the text breaks as in the cell and reports
    // the height it needs. nMore is negative when there is room to spare.
    mpTextEditOutliner->SetPaperSize(Size(pTable->GetActiveTextRect().GetWidth(), 0));
    const long nMore =
        long(mpTextEditOutliner->GetTextHeight()) - pTable->GetActiveTextRect().GetHeight();
    // In a cell spanning several rows only the last of them takes the difference.
    const sal_Int32 nLastRow = nRow + pTable->GetRowSpan(nColumn, nRow) - 1;
    // Deleted text gives back what typing took, but no row gets lower than it was set.
    const long nNow = pTable->GetRowHeight(nLastRow);
    // The stored height is used only while the number of rows still matches. Otherwise the present
    // height takes its place, and the row can only grow.
    const long nSet = std::size_t(nLastRow) < maTableRowsBeforeEdit.size() &&
                              maTableRowsBeforeEdit.size() == std::size_t(pTable->getRowCount())
                          ? maTableRowsBeforeEdit[nLastRow]
                          : nNow;
    // For a row set to 500 and now 800, a cell with 100 to spare goes to 700. With 400 to spare it
    // would be 400, but stays at 500.
    const long nHeight = std::max(nSet, nNow + nMore);
    if (nHeight == nNow)
        return true;
    invalidateArea(pTable->GetCurrentBoundRect());
    invalidateHdl();
    pTable->SetRowHeight(nLastRow, nHeight);
    pTable->BroadcastObjectChange();
    AdjustMarkHdl();
    invalidateArea(pTable->GetCurrentBoundRect());
    return true;
}

void QdrView::AdjustTextEditFrame()
{
    // A table's row grows with its cell's text.
    if (growTableToCellText())
        return;
    auto* pText = dynamic_cast<QdrTextObj*>(mpTextEditObj);
    if (!pText || !mpOut)
        return;
    // Measured by the edit's engine on the view's device, as the painter lays the text out: the
    // paragraphs a key did not touch keep their lines.
    Outliner& rEdit = *mpTextEditOutliner;
    // The device is set before GetAutoGrowRect calls the measuring function, which lays out the
    // text for each extent it is asked for.
    rEdit.SetRefDevice(mpOut);
    const Rectangle aNew = pText->GetAutoGrowRect(
        [&rEdit](long nAlong)
        {
            // Vertical lines run down the paper, columns as wide as the text is high.
            if (rEdit.IsVertical())
            {
                rEdit.SetPaperSize(Size(0, std::max(0L, nAlong)));
                return Size(long(rEdit.GetTextHeight()), long(rEdit.CalcTextWidth()));
            }
            rEdit.SetPaperSize(Size(std::max(0L, nAlong), 0));
            return Size(long(rEdit.CalcTextWidth()), long(rEdit.GetTextHeight()));
        });
    // Most keys leave the frame as it is; returning here avoids changing the object and rebuilding
    // the handles for them.
    if (aNew == pText->GetLogicRect())
        return;
    invalidateHdl();
    pText->SetLogicRect(aNew);
    AdjustMarkHdl();
    invalidateHdl();
}

// The order matters: the caret's area and the object's bounds are invalidated while they are still
// known. The view goes before the outliner it was constructed with, and the handles are rebuilt
// last, when the view is no longer in text edit.
void QdrView::endTextEditCleanup()
{
    maCaretTimer.Stop();
    invalidateArea(maPaintedCaret);
    maPaintedCaret = Rectangle();
    moCaretLayout.reset();
    if (mpTextEditObj)
        invalidateArea(mpTextEditObj->GetCurrentBoundRect());
    mpTextEditView.reset();
    mpTextEditOutliner.reset();
    mpTextEditObj = nullptr;
    AdjustMarkHdl();
}

QdrEndTextEditKind QdrView::QdrEndTextEdit(bool bDontDeleteReally)
{
    if (!IsTextEdit())
        return QDRENDTEXTEDIT_UNCHANGED;
    QdrObject* pObj = mpTextEditObj;
    // Everything needed from the outliner is read here, before endTextEditCleanup destroys it. An
    // empty text is represented by a null pointer, not by an object with an empty paragraph.
    const bool bModified = mpTextEditOutliner->IsModified();
    const bool bEmpty =
        mpTextEditOutliner->GetParagraphCount() <= 1 && mpTextEditOutliner->GetText(0).isEmpty();
    std::unique_ptr<OutlinerParaObject> pNewText(bEmpty ? nullptr
                                                        : mpTextEditOutliner->CreateParaObject());
    const Rectangle aStartRect = maTextEditStartRect;
    endTextEditCleanup();

    // Tables are handled apart, because their rows grow instead of the frame and an empty cell
    // never deletes the table.
    if (auto* pTable = dynamic_cast<qdr::table::QdrTableObj*>(pObj))
        return endTableCellEdit(*pTable, std::move(pNewText), bModified);
    const bool bUndo = mpModel->IsUndoEnabled();
    const bool bFrame = pObj->GetObjInventor() == QdrInventor &&
                        pObj->GetObjIdentifier() == OBJ_TEXT && !pObj->IsEmptyPresObj();
    // The frame grew with the typing; the model's step takes it from where the edit began.
    const Rectangle aGrownRect = pObj->GetLogicRect();
    // The frame goes back to its size from before the edit, so that the undo actions made below
    // record that state. It is set to the grown size again in the last step.
    if (aGrownRect != aStartRect)
        pObj->SetLogicRect(aStartRect);
    if (bEmpty && bFrame)
    {
        // With bDontDeleteReally the object survives and the caller decides. Callers that hold
        // pointers to the marked objects pass true for this reason.
        if (bDontDeleteReally)
            return QDRENDTEXTEDIT_SHOULDBEDELETED;
        UnmarkAllObj();
        removeWithUndo(mpModel, *pObj);
        return QDRENDTEXTEDIT_DELETED;
    }
    if (!bModified)
        return QDRENDTEXTEDIT_UNCHANGED;
    std::unique_ptr<QdrUndoAction> pUndo;
    const sal_Int32 nText = mnTextEditText;
    // The action has to be made before the text is set, to keep the old one; AfterSetText then
    // completes it with the new one.
    if (bUndo)
        pUndo.reset(mpModel->GetQdrUndoFactory().CreateUndoObjectSetText(*pObj, nText));
    if (auto* pText = dynamic_cast<QdrTextObj*>(pObj))
        pText->setText(nText, pNewText.release());
    else
        pObj->SetOutlinerParaObject(pNewText.release());
    // Setting the text may have grown the frame by the model's measure; the view's, which the
    // edit showed, wins, as a step from where the edit began.
    if (pObj->GetLogicRect() != aStartRect)
        pObj->SetLogicRect(aStartRect);
    if (auto* pSetText = dynamic_cast<QdrUndoObjSetText*>(pUndo.get()))
    {
        pSetText->AfterSetText();
        // A text typed and taken back is marked as modified but does not differ. The action is
        // then dropped with pUndo, and the undo list does not get an empty step.
        if (!pSetText->IsDifferent())
            return QDRENDTEXTEDIT_UNCHANGED;
    }
    if (aGrownRect == aStartRect)
    {
        if (pUndo)
            mpModel->AddUndo(pUndo.release());
        return QDRENDTEXTEDIT_CHANGED;
    }
    BegUndo();
    if (pUndo)
        mpModel->AddUndo(pUndo.release());
    // The geometry action is made while the frame still has its starting size and after the text
    // action, so undoing first restores the frame and then the text.
    if (bUndo)
        mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoGeoObject(*pObj));
    pObj->SetLogicRect(aGrownRect);
    EndUndo();
    return QDRENDTEXTEDIT_CHANGED;
}

QdrEndTextEditKind QdrView::endTableCellEdit(qdr::table::QdrTableObj& rTable,
                                             std::unique_ptr<OutlinerParaObject> pNewText,
                                             bool bModified)
{
    // rows that grew with the text are one step with it
    const std::vector<long> aGrown = rTable.GetRowHeights();
    // Rows count as grown only if their number is unchanged; heights of different row sets cannot
    // be compared or restored.
    const bool bRows =
        maTableRowsBeforeEdit.size() == aGrown.size() && maTableRowsBeforeEdit != aGrown;
    const bool bUndo = mpModel->IsUndoEnabled();
    std::unique_ptr<QdrUndoAction> pUndo;
    if (bModified)
    {
        if (bUndo)
            pUndo.reset(
                mpModel->GetQdrUndoFactory().CreateUndoObjectSetText(rTable, mnTextEditText));
        rTable.setText(mnTextEditText, pNewText.release());
    }
    auto* pSetText = dynamic_cast<QdrUndoObjSetText*>(pUndo.get());
    if (pSetText)
        pSetText->AfterSetText();
    // With recording off there is no action to ask for a difference, so the modified flag alone
    // decides.
    const bool bText = bModified && (!pSetText || pSetText->IsDifferent());
    if (!bText && !bRows)
        return QDRENDTEXTEDIT_UNCHANGED;
    if (!bUndo)
        return QDRENDTEXTEDIT_CHANGED;
    BegUndo();
    if (bText && pUndo)
        mpModel->AddUndo(pUndo.release());
    // TableRowsUndo reads the later heights from the table itself, which still has the grown rows
    // at this point.
    if (bRows)
        mpModel->AddUndo(new TableRowsUndo(rTable, maTableRowsBeforeEdit));
    EndUndo();
    return QDRENDTEXTEDIT_CHANGED;
}

bool QdrView::MoveTextEditTo(sal_Int32 nText, bool bCaretAtEnd)
{
    auto* pText = dynamic_cast<QdrTextObj*>(mpTextEditObj);
    // A text object with only one text has nowhere to move to, and an index out of range leaves
    // the edit as it is.
    if (!pText || pText->getTextCount() < 2 || nText < 0 || nText >= pText->getTextCount())
        return false;
    ::Window* pWin = mpTextEditView->GetWindow();
    // The window is fetched above because ending the edit destroys the view. The active text is
    // set between end and begin: the end still writes to the old one, and the begin opens
    // whichever is active.
    QdrEndTextEdit(true);
    pText->setActiveText(nText);
    if (!QdrBeginTextEdit(pText, pWin))
        return false;
    // QdrBeginTextEdit leaves the caret at the end of the text, so only the other case needs work.
    if (!bCaretAtEnd)
        mpTextEditView->SetSelection(ESelection(0, 0));
    restartCaret();
    return true;
}

// No value means that the key is no matter for the table and KeyInput should handle it as usual.
// Otherwise the key has been dealt with, and the value is what KeyInput returns.
std::optional<bool> QdrView::tableCellKey(const KeyEvent& rKEvt)
{
    auto* pTable = dynamic_cast<qdr::table::QdrTableObj*>(mpTextEditObj);
    const KeyCode& rCode = rKEvt.GetKeyCode();
    if (!pTable || rCode.IsMod1() || rCode.IsMod2())
        return std::nullopt;
    sal_Int32 nColumn = 0, nRow = 0;
    pTable->GetActiveCell(nColumn, nRow);
    const sal_Int32 nColumns = pTable->getColumnCount();
    if (rCode.GetCode() == KEY_TAB)
    {
        // the next (previous) cell in reading order that is no covered one
        const sal_Int32 nStep = rCode.IsShift() ? -1 : 1;
        // Cells are numbered row by row. In a table with 3 columns, Tab in column 2 of row 0 tries
        // 0 * 3 + 2 + 1 = 3, which is column 0 of row 1. At the last or first cell no target is
        // left, but the key is still consumed and does not enter a tab.
        for (sal_Int32 n = nRow * nColumns + nColumn + nStep; n >= 0 && n < pTable->getTextCount();
             n += nStep)
            if (!pTable->IsCellCovered(n % nColumns, n / nColumns))
            {
                MoveTextEditTo(n, true);
                break;
            }
        return true;
    }
    const sal_uInt16 nKey = rCode.GetCode();
    // Shift with an arrow extends the selection and so must not leave the cell.
    if ((nKey != KEY_LEFT && nKey != KEY_RIGHT && nKey != KEY_UP && nKey != KEY_DOWN) ||
        rCode.IsShift())
        return std::nullopt;
    // The view gets the key first. Only if the selection is the same afterwards was the caret at
    // the border of the text in that direction.
    const ESelection aBefore = mpTextEditView->GetSelection();
    if (!mpTextEditView->PostKeyEvent(rKEvt))
        return false;
    if (!(mpTextEditView->GetSelection() == aBefore))
        return true; // moved inside the cell
    // At the text's end that way: the neighbouring cell, if there is one.
    sal_Int32 nToColumn = nKey == KEY_LEFT    ? nColumn - 1
                          : nKey == KEY_RIGHT ? nColumn + pTable->GetColumnSpan(nColumn, nRow)
                                              : nColumn;
    sal_Int32 nToRow = nKey == KEY_UP     ? nRow - 1
                       : nKey == KEY_DOWN ? nRow + pTable->GetRowSpan(nColumn, nRow)
                                          : nRow;
    if (nToColumn < 0 || nToRow < 0 || nToColumn >= nColumns || nToRow >= pTable->getRowCount())
        return true;
    // The target may be covered by a merged cell; the indices are then replaced by those of the
    // cell that holds the text.
    pTable->GetCellOrigin(nToColumn, nToRow);
    // Going left or up enters the new cell at the end of its text, going right or down at its
    // start, so the caret carries on in the direction of the key.
    MoveTextEditTo(nToRow * nColumns + nToColumn, nKey == KEY_LEFT || nKey == KEY_UP);
    return true;
}

bool QdrView::KeyInput(const KeyEvent& rKEvt)
{
    if (!mpTextEditView)
        return false;
    // This comes before the usual path, because Tab and the arrows at a cell's border would
    // otherwise be taken by the outliner. These keys type nothing, so the frame need not be
    // adjusted.
    if (const std::optional<bool> oTable = tableCellKey(rKEvt))
    {
        if (mpTextEditObj)
            invalidateArea(mpTextEditObj->GetCurrentBoundRect());
        restartCaret();
        return *oTable;
    }
    if (!mpTextEditView->PostKeyEvent(rKEvt))
        return false;
    // The old bounds are invalidated before the frame changes. The caret comes last, as its place
    // depends on the new layout.
    invalidateArea(mpTextEditObj->GetCurrentBoundRect());
    AdjustTextEditFrame();
    restartCaret();
    return true;
}

// ---- layers ---------------------------------------------------------------------------------

namespace
{
void setLayerFlag(SetOfByte& rSet, const QdrModel* pModel, const rtl::OUString& rName, bool bOn)
{
    // An unknown layer name is ignored; without this test the id for a missing layer would be set
    // in the set.
    const QdrLayerID nId = layerIdOf(pModel, rName);
    if (nId != QDRLAYER_NOTFOUND)
        rSet.Set(nId, bOn);
}

bool hasLayerFlag(const SetOfByte& rSet, const QdrModel* pModel, const rtl::OUString& rName)
{
    const QdrLayerID nId = layerIdOf(pModel, rName);
    return nId != QDRLAYER_NOTFOUND && rSet.IsSet(nId);
}

/** Takes the page's objects on the layer out, into undo actions when the model records
    them. */
void removeObjectsOnLayer(QdrModel* pModel, QdrPage& rPage, QdrLayerID nLayer)
{
    // From the end, since each removal shifts the objects above it down and a forward loop would
    // miss the next one.
    for (sal_uInt32 n = rPage.GetObjCount(); n > 0; --n)
        if (QdrObject* pObj = rPage.GetObj(n - 1); pObj && pObj->GetLayer() == nLayer)
            removeWithUndo(pModel, *pObj);
}
} // namespace

void QdrView::SetLayerVisible(const rtl::OUString& rName, bool bShow)
{
    // The set holds the hidden layers, so showing clears the flag. Layers start visible that way
    // without being entered anywhere.
    setLayerFlag(maHiddenLayers, mpModel, rName, !bShow);
    invalidateAll();
    if (!bShow)
    {
        // What can no longer be seen can no longer stay marked.
        std::vector<QdrObject*> aHidden;
        for (const QdrMark& rMark : maMarkList.maMarks)
            if (!IsObjOnEditableLayer(*rMark.GetMarkedQdrObj()))
                aHidden.push_back(rMark.GetMarkedQdrObj());
        for (QdrObject* pObj : aHidden)
            MarkObj(pObj, mpPageView.get(), true);
        AdjustMarkHdl();
    }
}

bool QdrView::IsLayerVisible(const rtl::OUString& rName) const
{
    // An unknown name counts as visible, since it has no flag in the set. The same holds for
    // printable, while an unknown layer is never locked.
    return !hasLayerFlag(maHiddenLayers, mpModel, rName);
}

void QdrView::SetLayerLocked(const rtl::OUString& rName, bool bLock)
{
    setLayerFlag(maLockedLayers, mpModel, rName, bLock);
}

bool QdrView::IsLayerLocked(const rtl::OUString& rName) const
{
    return hasLayerFlag(maLockedLayers, mpModel, rName);
}

void QdrView::SetLayerPrintable(const rtl::OUString& rName, bool bPrn)
{
    setLayerFlag(maUnprintableLayers, mpModel, rName, !bPrn);
}

bool QdrView::IsLayerPrintable(const rtl::OUString& rName) const
{
    return !hasLayerFlag(maUnprintableLayers, mpModel, rName);
}

bool QdrView::IsObjOnEditableLayer(const QdrObject& rObj) const
{
    const QdrLayerID nId = rObj.GetLayer();
    return !maHiddenLayers.IsSet(nId) && !maLockedLayers.IsSet(nId);
}

QdrLayer* QdrView::InsertNewLayer(const rtl::OUString& rName, sal_uInt16 nPos)
{
    if (!mpModel)
        return nullptr;
    QdrLayerAdmin& rAdmin = mpModel->GetLayerAdmin();
    // Names identify layers throughout the view, so a second layer of the same name is refused
    // with null.
    if (rAdmin.GetLayer(rName))
        return nullptr;
    QdrLayer* pLayer = rAdmin.NewLayer(rName, nPos);
    if (!pLayer)
        return nullptr;
    // A new layer starts shown, printable and unlocked whatever its id was used for before.
    const QdrLayerID nId = pLayer->GetID();
    maHiddenLayers.Clear(nId);
    maLockedLayers.Clear(nId);
    maUnprintableLayers.Clear(nId);
    // The action is made after the layer exists, because it needs its final position; nPos may
    // have been out of range.
    if (mpModel->IsUndoEnabled())
        mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoNewLayer(rAdmin.GetLayerPos(pLayer),
                                                                         rAdmin, *mpModel));
    mpModel->SetChanged();
    return pLayer;
}

bool QdrView::DeleteLayer(const rtl::OUString& rName)
{
    if (!mpModel)
        return false;
    QdrLayerAdmin& rAdmin = mpModel->GetLayerAdmin();
    QdrLayer* pLayer = rAdmin.GetLayer(rName);
    if (!pLayer)
        return false;
    // Id and position are read before anything is removed; the objects are found by the id, the
    // layer is taken out by its position.
    const QdrLayerID nId = pLayer->GetID();
    const sal_uInt16 nPos = rAdmin.GetLayerPos(pLayer);
    if (IsTextEdit())
        QdrEndTextEdit();
    // All marks are dropped, not just those on this layer, so none can refer to an object that is
    // about to be removed.
    UnmarkAllObj();
    BegUndo();
    // The objects go before the layer and within the same step. Undo runs the other way round and
    // brings back the layer first, so the objects return to one that exists.
    for (sal_uInt16 i = 0; i < mpModel->GetMasterPageCount(); ++i)
        removeObjectsOnLayer(mpModel, *mpModel->GetMasterPage(i), nId);
    for (sal_uInt16 i = 0; i < mpModel->GetPageCount(); ++i)
        removeObjectsOnLayer(mpModel, *mpModel->GetPage(i), nId);
    if (mpModel->IsUndoEnabled())
    {
        mpModel->AddUndo(
            mpModel->GetQdrUndoFactory().CreateUndoDeleteLayer(nPos, rAdmin, *mpModel));
        rAdmin.RemoveLayer(nPos); // the undo action owns it now
    }
    else
        rAdmin.DeleteLayer(pLayer);
    EndUndo();
    mpModel->SetChanged();
    return true;
}

namespace
{
// The status texts of what a view does.
constexpr sal_uInt16 STR_VIEW_CREATE = 10900;
constexpr sal_uInt16 STR_VIEW_MOVE = 10901;
constexpr sal_uInt16 STR_VIEW_RESIZE = 10902;
constexpr sal_uInt16 STR_VIEW_MARK = 10903;
constexpr sal_uInt16 STR_VIEW_MARK_GLUE = 10904;
constexpr sal_uInt16 STR_VIEW_DRAG_GLUE = 10905;
constexpr sal_uInt16 STR_VIEW_HELPLINE = 10906;
constexpr sal_uInt16 STR_VIEW_PAGEORG = 10907;
constexpr sal_uInt16 STR_VIEW_TEXTEDIT = 10908;
constexpr sal_uInt16 STR_VIEW_MARKED_ONE = 10909;
constexpr sal_uInt16 STR_VIEW_MARKED_MANY = 10910;

// What a drag by a handle does in the drag mode.
sal_uInt16 transformStatusId(QdrDragMode eMode)
{
    switch (eMode)
    {
    case SDRDRAG_ROTATE:
        return 10911;
    case SDRDRAG_SHEAR:
        return 10912;
    case SDRDRAG_MIRROR:
        return 10913;
    case SDRDRAG_CROOK:
        return 10914;
    case SDRDRAG_GRADIENT:
        return 10915;
    case SDRDRAG_TRANSPARENCE:
        return 10916;
    case SDRDRAG_MOVE:
    case SDRDRAG_RESIZE:
    case SDRDRAG_DISTORT:
    case SDRDRAG_CROP:
        break;
    }
    // Modes without a text of their own are reported as moving.
    return STR_VIEW_MOVE;
}
} // namespace

void QdrView::SetMarkedObjRect(const Rectangle& rRect)
{
    const Rectangle aOld = GetMarkedObjRect();
    // An empty old frame has no size to scale from, and an empty new one would flatten the
    // objects.
    if (!AreObjectsMarked() || aOld.IsEmpty() || rRect.IsEmpty())
        return;
    // Sizes as the objects have them (both edges inside); an extent of one keeps its scale.
    const long nOldWidth = aOld.GetWidth();
    const long nOldHeight = aOld.GetHeight();
    const Fraction aXFact = nOldWidth > 1 ? Fraction(rRect.GetWidth(), nOldWidth) : Fraction(1, 1);
    const Fraction aYFact =
        nOldHeight > 1 ? Fraction(rRect.GetHeight(), nOldHeight) : Fraction(1, 1);
    BegUndo();
    // The resize is done about the old top left corner, which therefore stays where it was; that
    // is why the move below can be computed from aOld. If only the position changes, no resize is
    // recorded.
    if (aXFact != Fraction(1, 1) || aYFact != Fraction(1, 1))
        ResizeMarkedObj(aOld.TopLeft(), aXFact, aYFact);
    MoveMarkedObj(Size(rRect.Left() - aOld.Left(), rRect.Top() - aOld.Top()));
    EndUndo();
}

namespace
{
/** The set's item of the id when it is set there (not undecided), else null. */
template <class Item> const Item* setItem(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    const QfxPoolItem* pItem = nullptr;
    // Default and undecided items give null, so the callers change only what was set on purpose.
    // The cast also gives null for an item of an unexpected type.
    if (rSet.GetItemState(nWhich, false, &pItem) != QFX_ITEM_SET)
        return nullptr;
    return dynamic_cast<const Item*>(pItem);
}

sal_Int32 normalAngle(sal_Int32 nAngle)
{
    // The remainder keeps the sign of the angle, so -9000 stays -9000 and becomes 27000 by adding
    // a full turn. The result lies between 0 and 35999.
    nAngle %= 36000;
    return nAngle < 0 ? nAngle + 36000 : nAngle;
}
} // namespace

QfxItemSet QdrView::GetGeoAttrFromMarked() const
{
    QfxItemSet aSet(mpModel->GetItemPool(), aQvxTransformRanges);
    const Rectangle aRect = GetMarkedObjRect();
    // Without marked objects, or with an empty frame, the set is returned without any of its items
    // set.
    if (aRect.IsEmpty())
        return aSet;
    aSet.Put(QfxInt32Item(SID_ATTR_TRANSFORM_POS_X, sal_Int32(aRect.Left())));
    aSet.Put(QfxInt32Item(SID_ATTR_TRANSFORM_POS_Y, sal_Int32(aRect.Top())));
    aSet.Put(QfxUInt32Item(SID_ATTR_TRANSFORM_WIDTH, sal_uInt32(aRect.GetWidth())));
    aSet.Put(QfxUInt32Item(SID_ATTR_TRANSFORM_HEIGHT, sal_uInt32(aRect.GetHeight())));
    using qdr::itemhelp::commonValue;
    using qdr::itemhelp::putOrInvalidate;
    const auto markedObj = [](const QdrMark& rMark) -> const QdrObject&
    { return *rMark.GetMarkedQdrObj(); };
    // The angle is normalized before the objects are compared, so that -9000 and 27000 count as
    // the same value.
    putOrInvalidate<QfxInt32Item>(
        aSet, SID_ATTR_TRANSFORM_ANGLE,
        commonValue<sal_Int32>(maMarkList.maMarks, [&](const QdrMark& rMark)
                               { return normalAngle(markedObj(rMark).GetRotateAngle()); }));
    putOrInvalidate<QfxBoolItem>(aSet, SID_ATTR_TRANSFORM_PROTECT_POS,
                                 commonValue<bool>(maMarkList.maMarks, [&](const QdrMark& rMark)
                                                   { return markedObj(rMark).IsMoveProtect(); }));
    putOrInvalidate<QfxBoolItem>(aSet, SID_ATTR_TRANSFORM_PROTECT_SIZE,
                                 commonValue<bool>(maMarkList.maMarks, [&](const QdrMark& rMark)
                                                   { return markedObj(rMark).IsResizeProtect(); }));
    return aSet;
}

void QdrView::SetGeoAttrToMarked(const QfxItemSet& rAttr)
{
    if (!AreObjectsMarked())
        return;
    const auto* pMoveProtect = setItem<QfxBoolItem>(rAttr, SID_ATTR_TRANSFORM_PROTECT_POS);
    const auto* pSizeProtect = setItem<QfxBoolItem>(rAttr, SID_ATTR_TRANSFORM_PROTECT_SIZE);
    // bOn: the flags the set switches on, else those it switches off.
    const auto protect = [&](bool bOn)
    {
        const bool bMove = pMoveProtect && pMoveProtect->GetValue() == bOn;
        const bool bSize = pSizeProtect && pSizeProtect->GetValue() == bOn;
        if (!bMove && !bSize)
            return;
        editEachWithUndo(
            mpModel, maMarkList,
            [](QdrUndoFactory&, QdrObject& rObj) { return QdrCreateUndoGeometry(rObj); },
            [&](QdrObject& rObj)
            {
                if (bMove)
                    rObj.SetMoveProtect(bOn);
                if (bSize)
                    rObj.SetResizeProtect(bOn);
            });
    };
    BegUndo();
    // Protection is switched off before the geometry is changed and switched on after it. A set
    // that releases an object and moves it thus works in one go, and one that moves an object and
    // protects it is not stopped by its own flag.
    protect(false);
    const Rectangle aOld = GetMarkedObjRect();
    Rectangle aNew = aOld;
    // If one of the marked objects is still protected, the position is left out for all of them.
    // Coordinates missing from the set keep their present value.
    if (IsMoveAllowed())
    {
        const auto* pX = setItem<QfxInt32Item>(rAttr, SID_ATTR_TRANSFORM_POS_X);
        const auto* pY = setItem<QfxInt32Item>(rAttr, SID_ATTR_TRANSFORM_POS_Y);
        aNew.SetPos(Point(pX ? pX->GetValue() : aOld.Left(), pY ? pY->GetValue() : aOld.Top()));
    }
    if (IsResizeAllowed())
    {
        const auto* pWidth = setItem<QfxUInt32Item>(rAttr, SID_ATTR_TRANSFORM_WIDTH);
        const auto* pHeight = setItem<QfxUInt32Item>(rAttr, SID_ATTR_TRANSFORM_HEIGHT);
        // An empty frame would lose the objects.
        const long nWidth =
            pWidth && pWidth->GetValue() ? long(pWidth->GetValue()) : aOld.GetWidth();
        const long nHeight =
            pHeight && pHeight->GetValue() ? long(pHeight->GetValue()) : aOld.GetHeight();
        aNew.SetSize(Size(nWidth, nHeight));
    }
    // An unchanged frame makes no move or resize, so a set with only an angle or a flag records
    // just that.
    if (aNew != aOld)
        SetMarkedObjRect(aNew);
    const auto* pAngle = setItem<QfxInt32Item>(rAttr, SID_ATTR_TRANSFORM_ANGLE);
    if (pAngle && IsRotateAllowed())
    {
        // The centre is taken after the move and the resize and is fixed for all objects, so they
        // turn about one common point.
        const Point aCentre = GetMarkedObjRect().Center();
        const sal_Int32 nAngle = normalAngle(pAngle->GetValue());
        editEachWithUndo(
            mpModel, maMarkList,
            [](QdrUndoFactory&, QdrObject& rObj) { return QdrCreateUndoGeometry(rObj); },
            [&](QdrObject& rObj)
            {
                // The item gives the final angle, so each object is turned by what it lacks. From
                // 3000 to 9000 that is 6000; from 35000 to 1000 the difference of -34000 becomes
                // 2000.
                const sal_Int32 nTurn = normalAngle(nAngle - rObj.GetRotateAngle());
                if (nTurn == 0)
                    return;
                const double fRad = nTurn * M_PI / 18000.0;
                rObj.Rotate(aCentre, nTurn, std::sin(fRad), std::cos(fRad));
            });
    }
    protect(true);
    EndUndo();
    AdjustMarkHdl();
}

rtl::OUString QdrView::GetStatusText() const
{
    // 0 stands for no text yet. A running action comes first, then text edit, and last the number
    // of marked objects.
    sal_uInt16 nId = 0;
    switch (meAction)
    {
    case Action::Create:
        nId = STR_VIEW_CREATE;
        break;
    case Action::Move:
        nId = STR_VIEW_MOVE;
        break;
    case Action::Resize:
        nId = STR_VIEW_RESIZE;
        break;
    case Action::Mark:
        nId = STR_VIEW_MARK;
        break;
    case Action::GlueMark:
        nId = STR_VIEW_MARK_GLUE;
        break;
    case Action::GlueDrag:
        nId = STR_VIEW_DRAG_GLUE;
        break;
    case Action::HelpLine:
        nId = STR_VIEW_HELPLINE;
        break;
    case Action::PageOrg:
        nId = STR_VIEW_PAGEORG;
        break;
    case Action::PointMark:
        nId = STR_VIEW_MARK;
        break;
    case Action::PointDrag:
        nId = STR_VIEW_MOVE;
        break;
    case Action::Transform:
        // An action of this kind has a drag method as long as it runs, so the pointer is valid
        // here.
        nId = transformStatusId(mpDragMethod->GetKind());
        break;
    case Action::RefPoint: // the mirror axis has no text of its own
    case Action::None:
        break;
    }
    if (!nId && IsTextEdit())
        nId = STR_VIEW_TEXTEDIT;
    if (nId)
        return QvxResId(nId).toString();
    const sal_uInt32 nMarked = maMarkList.GetMarkCount();
    if (nMarked == 0)
        return rtl::OUString();
    if (nMarked == 1)
        return QvxResId(STR_VIEW_MARKED_ONE).toString();
    // The text contains %N as a placeholder, which is replaced by the number of marked objects.
    return QvxResId(STR_VIEW_MARKED_MANY)
        .toString()
        .replaceAll(u"%N", rtl::OUString::number(sal_Int64(nMarked)));
}
