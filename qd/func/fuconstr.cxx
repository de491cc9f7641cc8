// The construction base and the rectangle function: press, drag and release make the object, each
// slot with its kind, fill, line ends and caption attributes.

#include <func/fuconstr.hxx>
#include <slots/editslots.hxx>

#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlpool.hxx>
#include <modulebase/qdresid.hxx>

#include <appframe/request.hxx>
#include <guikit/event.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/dialmgr.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdocapt.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdomeasure.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>
#include <shapekit/xtable.hxx>

#include <algorithm>
#include <cmath>

namespace qd
{
namespace
{

// The construction slots whose objects are drawn filled, on a master too.
constexpr sal_uInt16 aFilledSlots[] = {10104, 10105, 10380, 10381, 10110, 10112, 10392,
                                       10385, 10388, 10115, 10117, 10394, 10463, 10118};
// The construction slots whose objects are drawn without fill.
constexpr sal_uInt16 aUnfilledSlots[] = {10378, 10379, 10382, 10383, 10384, 10387, 10393,
                                         10386, 10389, 10391, 10395, 10396, 10397, 10464};

// The graphic style unfilled objects take off a master.
constexpr sal_uInt16 STR_POOLSHEET_OBJWITHOUTFILL = 20807;

// Each of these slots also stands in one of the two fill tables above, so 10379 draws a rounded
// rectangle without fill and 10105 a filled one.
constexpr sal_uInt16 aRoundedSlots[] = {10105, 10379, 10381, 10383};
constexpr sal_Int32 ROUNDED_CORNER_RADIUS = 500;
// The plain connectors of each family draw without line ends.
constexpr sal_uInt16 aPlainConnectors[] = {27058, 27125, 27132, 27139};
constexpr sal_uInt16 SID_DRAW_MEASURELINE = 27051;
constexpr sal_uInt16 STR_POOLSHEET_MEASURE = 20818;
constexpr sal_uInt16 RID_QVXSTR_SQUARE = 10301, RID_QVXSTR_CIRCLE = 10302;

// None means that no item is written for that end, so the object keeps what it has there.
enum class LineEndShape
{
    None,
    Arrow,
    Square,
    Circle
};

struct LineEnds
{
    LineEndShape eStart, eEnd;
};

// The ends a connector or line slot draws with; each connector family repeats the same seven.
LineEnds lineEndsOfSlot(sal_uInt16 nSlot)
{
    using E = LineEndShape;
    // Six entries only: the seventh slot of each family is its plain connector, which the test
    // below sends to the end of the function.
    constexpr LineEnds aFamily[] = {{E::Arrow, E::None},  {E::None, E::Arrow},
                                    {E::Arrow, E::Arrow}, {E::Circle, E::None},
                                    {E::None, E::Circle}, {E::Circle, E::Circle}};
    // In the order of the slots from 27172 on: 27175 is entry 3, an arrow at the start and a
    // circle at the end.
    constexpr LineEnds aLines[] = {
        {E::Arrow, E::None},   {E::None, E::Arrow},   {E::Arrow, E::Arrow}, {E::Arrow, E::Circle},
        {E::Circle, E::Arrow}, {E::Arrow, E::Square}, {E::Square, E::Arrow}};
    if (nSlot >= 27172 && nSlot <= 27178)
        return aLines[nSlot - 27172];
    // The plain connectors must stay out of the index calculation. For 27132 it would give 7 % 7 -
    // 1, which is below 0 and no entry of the table.
    if (nSlot >= 27119 && nSlot <= 27145 && !IsSlotIn(aPlainConnectors, nSlot))
    {
        // 27119 to 27124, then 27126 to 27131 and so on after each family's plain connector
        const sal_uInt16 nIndex = nSlot < 27125 ? nSlot - 27119 : (nSlot - 27125) % 7 - 1;
        // For 27126 the index is 1 % 7 - 1 = 0, an arrow at the start. For 27145 it is 20 % 7 - 1
        // = 5, circles at both ends, so the table's six entries are enough.
        return aFamily[nIndex];
    }
    return {E::None, E::None};
}

// Stands in for an entry the document's line end list does not have. The outlines are closed by
// repeating the first point as the last, so a new shape here needs one point more than it has
// corners.
PolyPolygon fallbackShape(LineEndShape eShape)
{
    switch (eShape)
    {
    case LineEndShape::Arrow:
    {
        // A triangle with its tip at the top, 20 wide and 30 high.
        const Point aPoints[] = {Point(10, 0), Point(0, 30), Point(20, 30), Point(10, 0)};
        return PolyPolygon(Polygon(4, aPoints));
    }
    case LineEndShape::Square:
    {
        const Point aPoints[] = {Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10),
                                 Point(0, 0)};
        return PolyPolygon(Polygon(5, aPoints));
    }
    case LineEndShape::Circle:
    {
        // a closed circle of radius 250 around the origin, as a fine polygon
        constexpr int nSteps = 32;
        // One point more than there are steps, for the closing point.
        Point aPoints[nSteps + 1];
        for (int i = 0; i <= nSteps; ++i)
        {
            // The remainder brings the last step back to angle 0, so point 32 is exactly point 0,
            // (250, 0), with no rounding difference. Point 8 is a quarter turn on, at (0, 250).
            const double fAngle = 2 * M_PI * (i % nSteps) / nSteps;
            aPoints[i] =
                Point(std::lround(250 * std::cos(fAngle)), std::lround(250 * std::sin(fAngle)));
        }
        return PolyPolygon(Polygon(nSteps + 1, aPoints));
    }
    case LineEndShape::None:
        break;
    }
    return PolyPolygon();
}

// The resource id of the name under which the shape is looked up in the line end list. None has no
// name and gives 0; SetLineEnds skips such an end before it asks.
sal_uInt16 nameOfShape(LineEndShape eShape)
{
    switch (eShape)
    {
    case LineEndShape::Arrow:
        return RID_QVXSTR_ARROW;
    case LineEndShape::Square:
        return RID_QVXSTR_SQUARE;
    case LineEndShape::Circle:
        return RID_QVXSTR_CIRCLE;
    case LineEndShape::None:
        break;
    }
    return 0;
}

// ---- captions
constexpr sal_uInt16 SID_DRAW_CAPTION = 10254;
// A caption is begun at this size; the pointer then places its frame.
constexpr long CAPTION_START_SIZE = 846;
constexpr sal_Int32 CAPTION_TEXT_DISTANCE = 100;

bool isCaptionSlot(sal_uInt16 nSlot)
{
    return nSlot == SID_DRAW_CAPTION || nSlot == SID_DRAW_CAPTION_VERTICAL;
}

// The frame keeps at least the size it has now and grows with its text.
void putCaptionAttributes(QfxItemSet& rAttr, const QdrObject& rObj, sal_uInt16 nSlot)
{
    // The size is read at the time of the call, so the caption must already have its rectangle.
    // CreateDefaultObject therefore sets the rectangle before it applies the attributes.
    const Rectangle& rRect = rObj.GetLogicRect();
    rAttr.Put(QdrTextMinFrameHeightItem(sal_Int32(rRect.GetHeight())));
    rAttr.Put(QdrTextMinFrameWidthItem(sal_Int32(rRect.GetWidth())));
    rAttr.Put(QdrTextAutoGrowHeightItem(true));
    rAttr.Put(QdrTextAutoGrowWidthItem(true));
    // The text block fills the frame across the writing direction's lines: horizontally for the
    // plain caption, vertically for the vertical one.
    if (nSlot == SID_DRAW_CAPTION)
        rAttr.Put(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_BLOCK));
    else
        rAttr.Put(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_BLOCK));
    rAttr.Put(QvxAdjustItem(QVX_ADJUST_CENTER));
    rAttr.Put(QdrTextLeftDistItem(CAPTION_TEXT_DISTANCE));
    rAttr.Put(QdrTextRightDistItem(CAPTION_TEXT_DISTANCE));
    rAttr.Put(QdrTextUpperDistItem(CAPTION_TEXT_DISTANCE));
    rAttr.Put(QdrTextLowerDistItem(CAPTION_TEXT_DISTANCE));
}

// A vertical caption writes top to bottom, its frame growing in width only, its text at the
// right and centred upright.
void makeCaptionVertical(QdrCaptionObj& rCaption)
{
    // Runs once the drag has ended and replaces part of what putCaptionAttributes gave at the
    // press: growth in height goes from on to off, and the vertical adjustment from block to
    // centre.
    rCaption.SetVerticalWriting(true);
    rCaption.SetMergedItem(QdrTextAutoGrowWidthItem(true));
    rCaption.SetMergedItem(QdrTextAutoGrowHeightItem(false));
    rCaption.SetMergedItem(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_CENTER));
    rCaption.SetMergedItem(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_RIGHT));
    rCaption.SetMergedItem(QvxWritingModeItem(2));
}

// The connector and line-end tools: they unmark what is marked and show the glue points.
bool IsConnectingSlot(sal_uInt16 nSlot)
{
    // The single connector slot, the four connector families without a gap, and the lines with
    // ends. Activate, Deactivate and DoExecute share this test, so glue points shown for a slot
    // are also hidden for it.
    return nSlot == 27058 || (nSlot >= 27119 && nSlot <= 27145) ||
           (nSlot >= 27172 && nSlot <= 27178);
}

long argValue(const QfxItemSet& rArgs, sal_uInt16 nWhich)
{
    // An item of another type reads as 0, so the callers need no check of their own.
    const auto* pItem = dynamic_cast<const QfxUInt32Item*>(&rArgs.Get(nWhich));
    return pItem ? long(pItem->GetValue()) : 0;
}
} // namespace

FuConstruct::FuConstruct(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                         QfxRequest& rReq)
    : FuDraw(pViewSh, pWin, pView, pDoc, rReq)
{
}

bool FuConstruct::MouseButtonDown(const MouseEvent& rMEvt)
{
    bool bReturn = FuDraw::MouseButtonDown(rMEvt);
    mbButtonDown = true;
    mbSelectionChanged = false;
    View* pView = GetView();
    if (!pView)
        return bReturn;
    // An action already under way keeps the press: it is reported as handled and nothing new is
    // begun.
    if (pView->IsAction())
        return true;
    if (!rMEvt.IsLeft() || !pView->IsExtendedMouseEventDispatcherEnabled())
        return bReturn;
    if (GetWindow())
        GetWindow()->CaptureMouse();
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    // The handle is asked for first, so a press on a handle of a marked object drags that handle.
    // A hit on the object itself passes a null handle on to BegDragObj.
    QdrHdl* pHdl = pView->PickHandle(maPressPosition);
    if (pHdl || pView->IsMarkedObjHit(maPressPosition, nTol))
    {
        pView->BegDragObj(maPressPosition, pHdl, nTol);
        return true;
    }
    // A press beside the marked objects clears the selection and starts no action. That leaves the
    // way free for a derived class, which begins its own object only while the view has no action.
    if (pView->AreObjectsMarked())
    {
        pView->UnmarkAllObj();
        bReturn = true;
    }
    return bReturn;
}

bool FuConstruct::MouseMove(const MouseEvent& rMEvt)
{
    FuDraw::MouseMove(rMEvt);
    // Scrolling comes before the position is worked out, so the action moves to the point that
    // lies under the pointer after the scroll.
    if (GetView() && GetView()->IsAction())
    {
        AutoScroll(rMEvt.GetPosPixel());
        GetView()->MovAction(LogicPos(rMEvt));
    }
    return true;
}

bool FuConstruct::MouseButtonUp(const MouseEvent& rMEvt)
{
    bool bReturn = true;
    FuDraw::MouseButtonUp(rMEvt);
    View* pView = GetView();
    if (!pView)
        return false;
    // Only a drag or a marking ends here. A creation is left alone, so derived classes have to end
    // theirs before they call this.
    if (pView->IsDragObj() || pView->IsMarkObj())
        pView->EndAction();
    else
        bReturn = false;
    // While an action is still running the mouse stays captured, since its release is yet to come.
    if (!pView->IsAction())
    {
        if (GetWindow())
            GetWindow()->ReleaseMouse();
        if (!pView->AreObjectsMarked())
        {
            const Point aPos = LogicPos(rMEvt);
            if (!pView->PickObj(aPos, PixelToLogic(HIT_TOLERANCE_PIXELS)))
                pView->MarkObj(aPos, PixelToLogic(HIT_TOLERANCE_PIXELS));
            // A release that leaves nothing marked goes back to the selection tool, and here the
            // permanent mode is not asked.
            DispatchAsync(SID_OBJECT_SELECT);
        }
    }
    mbButtonDown = false;
    return bReturn;
}

void FuConstruct::Activate()
{
    if (GetView())
    {
        // The edit mode changes before the edge mode is checked again. Deactivate keeps the same
        // order on the way back.
        GetView()->SetEditMode(QDREDITMODE_CREATE);
        GetView()->CheckEdgeMode();
    }
    FuDraw::Activate();
}

void FuConstruct::Deactivate()
{
    FuDraw::Deactivate();
    if (GetView())
    {
        // The running action is broken off while the view is still in create mode; only then does
        // the view return to editing.
        GetView()->BrkAction();
        GetView()->SetEditMode(QDREDITMODE_EDIT);
        GetView()->CheckEdgeMode();
    }
}

namespace
{
QfxStyleSheet* findStyleSheet(const QdDrawDocument& rDoc, const rtl::OUString& rName,
                              QfxStyleFamily eFamily)
{
    QfxStyleSheetBasePool* pPool = rDoc.GetStyleSheetPool();
    // Null stands for a missing pool, an unknown name and a sheet of another class alike, so
    // callers have one case to handle.
    return pPool ? dynamic_cast<QfxStyleSheet*>(pPool->Find(rName, eFamily)) : nullptr;
}

/** The background objects style of the master the view shows, when it shows a slide master of
    a presentation. */
QfxStyleSheet* masterBackgroundObjectsSheet(const View* pView, const QdDrawDocument& rDoc)
{
    // Each step may be missing: no view, no page view, or a page that is no QdPage. All of them
    // end in null, as does any page other than a standard master in a presentation.
    const QdrPageView* pPV = pView ? pView->GetQdrPageView() : nullptr;
    const auto* pPage = pPV ? dynamic_cast<const QdPage*>(pPV->GetPage()) : nullptr;
    if (!pPage || !pPage->IsMasterPage() || pPage->GetPageKind() != PK_STANDARD ||
        rDoc.GetDocumentType() != DOCUMENT_TYPE_IMPRESS)
        return nullptr;
    // The sheet is named after the master's layout: the layout's master name, the separator, then
    // the name of the background objects style from the resources. Each master thus leads to its
    // own sheet.
    const rtl::OUString aPrefix = QdLayoutMasterName(pPage->GetLayoutName()) +
                                  rtl::OUString::createFromAscii(QD_LT_SEPARATOR);
    return findStyleSheet(rDoc, aPrefix + QdResId(STR_LAYOUT_BACKGROUNDOBJECTS).toString(),
                          QFX_STYLE_FAMILY_PAGE);
}
} // namespace

// The style sheet goes straight onto the object, while a fill that has to differ from it is mostly
// left in rAttr for the caller to set. Slots in neither fill table keep the fill of whatever style
// applies.
void FuConstruct::SetStyleSheet(QfxItemSet& rAttr, QdrObject* pObj) const
{
    if (!pObj)
        return;
    const sal_uInt16 nSlot = GetSlotID();
    const bool bUseFill = IsSlotIn(aFilledSlots, nSlot);
    const bool bUseNoFill = IsSlotIn(aUnfilledSlots, nSlot);
    auto fillOf = [](QfxStyleSheet& rSheet)
    { return static_cast<const XFillStyleItem&>(rSheet.GetItemSet().Get(XATTR_FILLSTYLE)); };
    if (QfxStyleSheet* pSheet = masterBackgroundObjectsSheet(GetView(), *GetDoc()))
    {
        // Drawn on a master, an object takes the master's style for what lies behind slides.
        pObj->SetStyleSheet(pSheet, false);
        // A fill is written only where sheet and slot disagree. A filled slot on a sheet with a
        // fill adds nothing, so the object goes on following the sheet.
        const bool bSheetFilled = fillOf(*pSheet).GetValue() != XFILL_NONE;
        if (bUseFill && !bSheetFilled)
            rAttr.Put(XFillStyleItem(XFILL_SOLID));
        else if (bUseNoFill && bSheetFilled)
            rAttr.Put(XFillStyleItem(XFILL_NONE));
        return;
    }
    // Off a master, filled slots and slots in neither table need nothing more.
    if (!bUseNoFill)
        return;
    // The view gives new objects no default attributes of their own, so the object's own
    // attributes are the style's fill alone.
    if (QfxStyleSheet* pSheet = findStyleSheet(
            *GetDoc(), QdResId(STR_POOLSHEET_OBJWITHOUTFILL).toString(), QFX_STYLE_FAMILY_PARA))
    {
        pObj->SetStyleSheet(pSheet, false);
        pObj->SetMergedItem(fillOf(*pSheet));
        return;
    }
    // Without the style in the pool, the missing fill is set as a plain attribute.
    rAttr.Put(XFillStyleItem(XFILL_NONE));
}

// For classes that need the style but not the rectangle tool's attributes. SetStyleSheet returns
// at once for a null object and leaves the set empty, so a null pObj is not used below.
void FuConstruct::ApplyStyleSheet(QdrObject* pObj) const
{
    QfxItemSet aAttr(GetDoc()->GetItemPool(), XATTR_FILLSTYLE, XATTR_FILLSTYLE);
    SetStyleSheet(aAttr, pObj);
    if (aAttr.Count())
        pObj->SetMergedItemSet(aAttr);
}

bool FuConstruct::ForceEndCreationOnRelease(const MouseEvent& rMEvt)
{
    bool bReturn = false;
    View* pView = GetView();
    if (pView && pView->IsCreateObj() && rMEvt.IsLeft())
    {
        // The creation has to end before the base class sees the release, since that one ends only
        // drags and markings.
        pView->EndCreateObj(QDRCREATE_FORCEEND);
        bReturn = true;
    }
    // The base version is called by its class name, so an override of MouseButtonUp can call this
    // method without being entered again.
    bReturn = FuConstruct::MouseButtonUp(rMEvt) || bReturn;
    if (!IsPermanent())
        DispatchAsync(SID_OBJECT_SELECT);
    return bReturn;
}

// ---- FuConstructRectangle -------------------------------------------------------------------

void FuConstructRectangle::putOnMeasureLayer(QdrObject& rObj) const
{
    // The layer is found by its name from the resources. If the document has no such layer, the
    // object stays on the one it has.
    const QdrLayerID nLayer =
        GetDoc()->GetLayerAdmin().GetLayerID(QdResId(STR_LAYER_MEASURELINES).toString());
    if (nLayer != QDRLAYER_NOTFOUND)
        rObj.NbcSetLayer(nLayer);
}

// Works in two ways: item attributes are collected in rAttr, while style, layer and connector kind
// are set directly on the object and need no later step.
void FuConstructRectangle::SetAttributes(QfxItemSet& rAttr, QdrObject* pObj) const
{
    const sal_uInt16 nSlot = GetSlotID();
    if (IsSlotIn(aRoundedSlots, nSlot))
        rAttr.Put(QdrEckenradiusItem(ROUNDED_CORNER_RADIUS));
    if (nSlot == SID_DRAW_MEASURELINE && pObj)
    {
        if (QfxStyleSheet* pSheet = findStyleSheet(
                *GetDoc(), QdResId(STR_POOLSHEET_MEASURE).toString(), QFX_STYLE_FAMILY_PARA))
            pObj->SetStyleSheet(pSheet, false);
        // Done again in MouseButtonUp, because an object that is drawn leaves this layer for the
        // active one when its creation ends.
        putOnMeasureLayer(*pObj);
    }
    if (pObj && isCaptionSlot(nSlot))
        putCaptionAttributes(rAttr, *pObj, nSlot);
    auto* pEdge = dynamic_cast<QdrEdgeObj*>(pObj);
    if (!pEdge)
        return;
    // One range for each family, its plain connector first. Slot 27058 and the family from 27119
    // to 27124 match none and keep the kind a new connector has.
    if (nSlot >= 27125 && nSlot <= 27131)
        pEdge->SetEdgeKind(QDREDGE_ONELINE);
    else if (nSlot >= 27132 && nSlot <= 27138)
        pEdge->SetEdgeKind(QDREDGE_BEZIER);
    else if (nSlot >= 27139 && nSlot <= 27145)
        pEdge->SetEdgeKind(QDREDGE_THREELINES);
}

void FuConstructRectangle::SetLineEnds(QfxItemSet& rAttr, QdrObject* pObj) const
{
    const LineEnds aEnds = lineEndsOfSlot(GetSlotID());
    // Slots without line ends write nothing at all, not even a width.
    if (!pObj || (aEnds.eStart == LineEndShape::None && aEnds.eEnd == LineEndShape::None))
        return;
    const XLineEndList& rList = GetDoc()->GetLineEndList();
    // Line ends are three times as wide as the pool's default line: a default of 50 gives 150. A
    // default of 0, or none, leaves 300, as three times 0 would make the ends vanish.
    sal_Int32 nWidth = 300;
    if (const auto* pLine = dynamic_cast<const XLineWidthItem*>(
            GetDoc()->GetItemPool().GetPoolDefaultItem(XATTR_LINEWIDTH));
        pLine && pLine->GetValue() > 0)
        nWidth = 3 * pLine->GetValue();
    for (bool bEnd : {false, true})
    {
        const LineEndShape eShape = bEnd ? aEnds.eEnd : aEnds.eStart;
        if (eShape == LineEndShape::None)
            continue;
        // The list of the document goes first, so a line end changed there is the one drawn. The
        // item gets the looked-up name in both cases, also with the fallback shape.
        const rtl::OUString aName = QvxResId(nameOfShape(eShape)).toString();
        const XLineEndEntry* pEntry = rList.Get(aName);
        const PolyPolygon aShape = pEntry ? pEntry->GetValue() : fallbackShape(eShape);
        if (bEnd)
        {
            rAttr.Put(XLineEndItem(aName, aShape));
            rAttr.Put(XLineEndWidthItem(nWidth));
        }
        else
        {
            rAttr.Put(XLineStartItem(aName, aShape));
            rAttr.Put(XLineStartWidthItem(nWidth));
        }
    }
}

void FuConstructRectangle::ApplyAttributes(QdrObject* pObj) const
{
    // the paragraph adjustment of captions with the drawing attributes
    QfxItemSet aAttr(GetDoc()->GetItemPool(),
                     {QDRATTR_START, QDRATTR_END, EE_PARA_JUST, EE_PARA_JUST});
    // The style goes on first and the collected attributes last, so that they lie over the style.
    // Slot 10383 off a master, for instance, gets the style without fill and then the rounded
    // corners.
    SetStyleSheet(aAttr, pObj);
    SetAttributes(aAttr, pObj);
    SetLineEnds(aAttr, pObj);
    if (aAttr.Count())
        pObj->SetMergedItemSet(aAttr);
}

FuConstructRectangle::FuConstructRectangle(ViewShell* pViewSh, Window* pWin, View* pView,
                                           QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuConstruct(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuConstructRectangle::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                               QdDrawDocument* pDoc, QfxRequest& rReq,
                                               bool bPermanent)
{
    return MakeConstruction(new FuConstructRectangle(pViewSh, pWin, pView, pDoc, rReq), rReq,
                            bPermanent);
}

// Decides the kind for drawing with the mouse as well as for default objects. A slot that is not
// named here makes a rectangle, so the square and rounded variants need no entry.
sal_uInt16 FuConstructRectangle::KindOfSlot(sal_uInt16 nSlotId)
{
    switch (nSlotId)
    {
    case 10110:
    case 10384:
    case 10385:
    case 10386:
        return OBJ_CIRC;
    case 10254:
    case 10906:
        return OBJ_CAPTION;
    case 27051:
        return OBJ_MEASURE;
    case 27058:
        return OBJ_EDGE;
    case 10102:
    case 10103:
        return OBJ_LINE;
    default:
        break;
    }
    // These ranges must match those of lineEndsOfSlot and IsConnectingSlot; a slot added to one of
    // them needs the others too.
    if (nSlotId >= 27119 && nSlotId <= 27145)
        return OBJ_EDGE;
    if (nSlotId >= 27172 && nSlotId <= 27178)
        return OBJ_LINE;
    return OBJ_RECT;
}

void FuConstructRectangle::DoExecute(QfxRequest& rReq)
{
    const QfxItemSet* pArgs = rReq.GetArgs();
    View* pView = GetView();
    const sal_uInt16 nSlot = rReq.GetSlot();
    // This comes before the check for arguments, so the marks also go when the tool is only picked
    // for drawing.
    if (pView && IsConnectingSlot(nSlot))
        pView->UnmarkAllObj();
    // Without arguments there is nothing to make now; the tool waits for the mouse.
    if (!pArgs || !pView || !pView->GetQdrPageView())
        return;
    Rectangle aRect;
    sal_uInt16 nKind = OBJ_RECT;
    // The four arguments are the edges in the order left, top, right, bottom. One of another type
    // counts as 0.
    if (rReq.GetSlot() == SID_DRAW_RECT)
        aRect = Rectangle(argValue(*pArgs, 27200), argValue(*pArgs, 27201), argValue(*pArgs, 27204),
                          argValue(*pArgs, 27205));
    else if (rReq.GetSlot() == SID_DRAW_ELLIPSE)
    {
        const long nX = argValue(*pArgs, 27210);
        const long nY = argValue(*pArgs, 27211);
        // The ellipse comes as a centre and two full axes. With a centre at 5000 and an axis of
        // 3000 the edges lie at 3500 and 6500; an odd axis of 1001 is halved to 500.
        const long nAxisX = long(sal_uInt32(argValue(*pArgs, 27206)) / 2);
        const long nAxisY = long(sal_uInt32(argValue(*pArgs, 27207)) / 2);
        aRect = Rectangle(nX - nAxisX, nY - nAxisY, nX + nAxisX, nY + nAxisY);
        nKind = OBJ_CIRC;
    }
    else
        return;
    // Edges given in reverse order, such as a right of 100 and a left of 900, are put in order
    // before the object gets them.
    aRect.Justify();
    QdrObject* pObj = QdrObjFactory::MakeNewObject(QdrInventor, nKind, nullptr, GetDoc());
    if (!pObj)
        return;
    pObj->NbcSetLogicRect(aRect);
    pView->InsertObjectAtView(pObj);
}

void FuConstructRectangle::Activate()
{
    if (GetView())
    {
        // Set before the base class switches to create mode, and read back at the press, where the
        // current kind decides whether a caption is begun.
        GetView()->SetCurrentObj(KindOfSlot(GetSlotID()));
        if (IsConnectingSlot(GetSlotID()))
            GetView()->SetGlueVisible(true);
    }
    FuConstruct::Activate();
}

void FuConstructRectangle::Deactivate()
{
    // Undoes what Activate showed, under the same condition, so other tools do not find the glue
    // points switched on.
    if (GetView() && IsConnectingSlot(GetSlotID()))
        GetView()->SetGlueVisible(false);
    FuConstruct::Deactivate();
}

bool FuConstructRectangle::MouseButtonDown(const MouseEvent& rMEvt)
{
    bool bReturn = FuConstruct::MouseButtonDown(rMEvt);
    View* pView = GetView();
    // If the base class has begun to drag a marked object, its answer stands and no object is
    // created.
    if (!pView || !rMEvt.IsLeft() || pView->IsAction())
        return bReturn;
    if (GetWindow())
        GetWindow()->CaptureMouse();
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    if (pView->GetCurrentObjIdentifier() == OBJ_CAPTION)
        bReturn = pView->BegCreateCaptionObj(maPressPosition,
                                             Size(CAPTION_START_SIZE, CAPTION_START_SIZE), nTol);
    else
        bReturn = pView->BegCreateObj(maPressPosition, nTol);
    // The attributes go on at the press, so the object already shows them while it is drawn.
    if (QdrObject* pObj = pView->GetCreateObj())
    {
        ApplyAttributes(pObj);
        if (auto* pCaption = dynamic_cast<QdrCaptionObj*>(pObj);
            pCaption && GetSlotID() == SID_DRAW_CAPTION_VERTICAL)
            pCaption->SetVerticalWriting(true);
    }
    return bReturn;
}

bool FuConstructRectangle::MouseButtonUp(const MouseEvent& rMEvt)
{
    bool bReturn = false;
    View* pView = GetView();
    if (pView && pView->IsCreateObj() && !rMEvt.IsRight())
    {
        // Fetched before EndAction, since afterwards no object is being created any more. It is
        // used only when EndAction reports success.
        QdrObject* pCreated = pView->GetCreateObj();
        if (pView->EndAction())
        {
            // A measure line leaves the active layer for that of measure lines.
            if (GetSlotID() == SID_DRAW_MEASURELINE)
                putOnMeasureLayer(*pCreated);
            else if (GetSlotID() == SID_DRAW_CAPTION_VERTICAL)
                if (auto* pCaption = dynamic_cast<QdrCaptionObj*>(pView->GetLastCreatedObj()))
                    makeCaptionVertical(*pCaption);
        }
        bReturn = true;
    }
    // By now the creation is over, so the base class finds no action and can release the mouse.
    bReturn = FuConstruct::MouseButtonUp(rMEvt) || bReturn;
    if (!IsPermanent())
        DispatchAsync(SID_OBJECT_SELECT);
    return bReturn;
}

QdrObject* FuConstructRectangle::CreateDefaultObject(sal_uInt16 nSlotId, const Rectangle& rRect)
{
    const sal_uInt16 nKind = KindOfSlot(nSlotId);
    Rectangle aRect = rRect;
    // The slots for squares and circles: 10380 to 10383, 10385 and 10386. The others take the
    // rectangle as it is given.
    if ((nSlotId >= 10380 && nSlotId <= 10383) || nSlotId == 10385 || nSlotId == 10386)
        aRect = MakeSquare(aRect);
    // A line gets its two points when it is made, level at half height: a top of 1000 and a bottom
    // of 2000 put it at 1500.
    QdrObject* pObj = nKind == OBJ_LINE
                          ? new QdrPathObj(Point(aRect.Left(), (aRect.Top() + aRect.Bottom()) / 2),
                                           Point(aRect.Right(), (aRect.Top() + aRect.Bottom()) / 2))
                          : QdrObjFactory::MakeNewObject(QdrInventor, nKind, nullptr, GetDoc());
    if (!pObj)
        return nullptr;
    if (auto* pEdge = dynamic_cast<QdrEdgeObj*>(pObj))
    {
        // A connector has no rectangle to set; it runs from the top left to the bottom right
        // corner.
        pEdge->SetTailPoint(false, aRect.TopLeft());
        pEdge->SetTailPoint(true, aRect.BottomRight());
    }
    else if (auto* pMeasure = dynamic_cast<QdrMeasureObj*>(pObj))
    {
        // A measure line lies level at half height, like the plain line, with point 0 at the left
        // and point 1 at the right.
        const long nMiddle = (aRect.Top() + aRect.Bottom()) / 2;
        pMeasure->NbcSetPoint(Point(aRect.Left(), nMiddle), 0);
        pMeasure->NbcSetPoint(Point(aRect.Right(), nMiddle), 1);
    }
    else if (auto* pCaption = dynamic_cast<QdrCaptionObj*>(pObj))
    {
        if (nSlotId == SID_DRAW_CAPTION_VERTICAL)
        {
            pCaption->SetVerticalWriting(true);
            pCaption->SetMergedItem(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_CENTER));
            pCaption->SetMergedItem(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_RIGHT));
        }
        pCaption->NbcSetLogicRect(aRect);
        // The tail points up and to the left of the frame, by half its size. A frame at (2000,
        // 3000), 1000 wide and 600 high, has its tail at (1500, 2700).
        pCaption->NbcSetTailPos(
            Point(aRect.Left() - aRect.GetWidth() / 2, aRect.Top() - aRect.GetHeight() / 2));
    }
    else if (nKind != OBJ_LINE)
        pObj->NbcSetLogicRect(aRect);
    // Comes after the geometry, because a caption takes its smallest frame size from the rectangle
    // it has now.
    ApplyAttributes(pObj);
    return pObj;
}
} // namespace qd
