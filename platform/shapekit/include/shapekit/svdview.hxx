// The drawing view: the page it shows, marked objects, actions, editing and text edit.
#pragma once

#include <guikit/bitmapex.hxx>
#include <guikit/button.hxx>
#include <guikit/gdimtf.hxx>

// The drawing view: the page it shows, the marked objects with their handles, their
// attributes, the work area, the undo bracket, the marked objects copied into a model of their
// own, painting the shown page (svdpaint.hxx), and the interaction the editing functions drive:
// picking, the actions (create an object, drag marked objects or a handle, a marking
// rectangle), editing marked objects, and text edit of one object through an outliner view.
// Every edit is one undo step of the model.

#include <guikit/mapmod.hxx>
#include <guikit/timer.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/svdhdl.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdpoledit.hxx>
#include <shapekit/svdtypes.hxx>
#include <basetools/color.hxx>
#include <basetools/fract.hxx>
#include <basetools/gen.hxx>
#include <basetools/poly.hxx>
#include <basetools/link.hxx>
#include <basetools/weakbase.hxx>
#include <itemstore/brdcst.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

enum class QdrMergeMode : sal_uInt16;
enum class QvxDistributeHorizontal : sal_uInt16;
enum class QvxDistributeVertical : sal_uInt16;

class OutputDevice;
class QdrModel;
class QfxStyleSheet;
class QdrObject;
class QdrObjList;
class QdrDragMethod;
class QdrPage;
class QdrLayer;
class QfxItemSet;
class QvStream;
class KeyEvent;
class Outliner;
class OutlinerView;
class QdrOutliner;
class Window;

/** Options of QdrView::Paste. */
inline constexpr sal_uInt32 QDRINSERT_DONTMARK = 0x0001;
inline constexpr sal_uInt32 QDRINSERT_SETDEFLAYER = 0x0008;

/** How QdrView::EndCreateObj ends a step of creating: an object made of several points (the
    parts of an ellipse: the frame, then the start and the end angle) takes the next point, or
    the creation ends at once with what it has. */
enum QdrCreateCmd
{
    QDRCREATE_NEXTPOINT = 0,
    QDRCREATE_NEXTOBJECT = 1,
    QDRCREATE_FORCEEND = 2
};

/** A help line of a page view: a point, or a vertical or horizontal line through it. */
struct QdrHelpLine
{
    enum Kind
    {
        POINT,
        VERTICAL,
        HORIZONTAL
    };
    Kind eKind = POINT;
    Point aPos;
    bool operator==(const QdrHelpLine& r) const { return eKind == r.eKind && aPos == r.aPos; }
};
using QdrHelpLineList = std::vector<QdrHelpLine>;

/** The view's showing of one page. */
/** What a press does in the view: plain editing marks and drags, creating begins an object of
    the current kind (a press on a handle still drags it). */
enum QdrViewEditMode
{
    QDREDITMODE_EDIT,
    QDREDITMODE_CREATE
};

/** What the view would begin at a press, as QdrView::PickAnything finds it. */
enum class QdrViewEventKind
{
    BegCreateObj, // a new object of the current kind
    BegDragObj,   // the handle, or the marked objects
    BegTextEdit,  // typing into the marked text object under the press
    BegMark       // marking the object under the press and dragging it, or a marking rectangle
};

struct QdrViewEvent
{
    QdrViewEventKind eEvent = QdrViewEventKind::BegMark;
    QdrHdl* pHdl = nullptr;     // the handle hit
    QdrObject* pObj = nullptr;  // the object hit
    bool bMarkedObjHit = false; // a marked object lies under the press
};

class QdrPageView
{
public:
    explicit QdrPageView(QdrPage& rPage) : mrPage(rPage) {}
    QdrPage* GetPage() const { return &mrPage; }
    /** Where the rulers count from, relative to the page's top left corner. */
    void SetPageOrigin(const Point& rOrigin) { maPageOrigin = rOrigin; }
    const Point& GetPageOrigin() const { return maPageOrigin; }
    void SetHelpLines(const QdrHelpLineList& rLines) { maHelpLines = rLines; }
    const QdrHelpLineList& GetHelpLines() const { return maHelpLines; }
    /** The colour the page shows where no background covers it (the view's). */
    void SetApplicationDocumentColor(const Color& rColor) { maDocumentColor = rColor; }
    const Color& GetApplicationDocumentColor() const { return maDocumentColor; }
    /** The list marking, picking, marking rectangles and inserting work in: the members of
        the group entered last, else the page. */
    QdrObjList* GetObjList() const;
    /** The group entered last; null on the page itself. */
    QdrObject* GetCurrentGroup() const;
    sal_uInt16 GetEnteredLevel() const { return sal_uInt16(maEntered.size()); }
    /** Enters a group or 3D scene of the current list; false for any other object. */
    bool EnterGroup(QdrObject* pObj);
    /** Leaves one level (all of them); the group left, or null when none was entered. */
    QdrObject* LeaveOneGroup();
    QdrObject* LeaveAllGroup();
    /** Whether the object is of the current list or lies below it. */
    bool IsObjInCurrentList(const QdrObject& rObj) const;
    /** Leaves the entered groups from the first that no longer stands in the list it was
        entered from (removed, or its grouping undone); true when any was left. */
    bool LeaveRemovedGroups();
    /** A logical position (rectangle) as the rulers count it, from the page origin. */
    Point LogicToPagePos(const Point& rPnt) const { return rPnt - maPageOrigin; }
    Rectangle LogicToPagePos(const Rectangle& rRect) const
    {
        Rectangle aRect = rRect;
        aRect.Move(-maPageOrigin.X(), -maPageOrigin.Y());
        return aRect;
    }

private:
    QdrPage& mrPage;
    Point maPageOrigin;
    QdrHelpLineList maHelpLines;
    Color maDocumentColor{COL_WHITE};
    // The entered groups, outermost first.
    std::vector<tools::WeakReference<QdrObject>> maEntered;
};

class QdrMark
{
public:
    QdrMark(QdrObject* pObj, QdrPageView* pPageView) : mpObj(pObj), mpPageView(pPageView) {}
    QdrObject* GetMarkedQdrObj() const { return mpObj; }
    QdrPageView* GetPageView() const { return mpPageView; }

private:
    QdrObject* mpObj;
    QdrPageView* mpPageView;
};

/** The marked objects in the order they were marked. */
class QdrMarkList
{
public:
    sal_uInt32 GetMarkCount() const { return sal_uInt32(maMarks.size()); }
    QdrMark* GetMark(sal_uInt32 nNum) const
    {
        return nNum < maMarks.size() ? const_cast<QdrMark*>(&maMarks[nNum]) : nullptr;
    }

private:
    friend class QdrView;
    std::vector<QdrMark> maMarks;
};

/** How a text edit ended. */
enum QdrEndTextEditKind
{
    QDRENDTEXTEDIT_CHANGED = 0,
    QDRENDTEXTEDIT_UNCHANGED = 1,
    QDRENDTEXTEDIT_DELETED = 2,
    QDRENDTEXTEDIT_SHOULDBEDELETED = 3
};

/** What the marked objects call for, as tool bars follow it. */
enum QdrViewContext
{
    QDRCONTEXT_STANDARD = 0,
    QDRCONTEXT_POINTEDIT = 1,
    QDRCONTEXT_GLUEPOINTEDIT = 2,
    QDRCONTEXT_GRAPHIC = 3,
    QDRCONTEXT_MEDIA = 4,
    QDRCONTEXT_TABLE = 5
};

/** What dragging the marked objects' handles does (svddrgmt.hxx): rotate turns by the corners
    about the rotation centre (HDL_REF1) and slants by the edges; shear slants; mirror mirrors
    about its axis (HDL_REF1, HDL_REF2, HDL_MIRX) a handle is dragged across; crook bends by the
    edges; gradient and transparence move the start and end (HDL_GRADSTART, HDL_GRADEND) of the
    single marked object's fill; crop cuts the sides of the single marked picture by its frame
    handles (other objects' handles do nothing there). Distort drags as move does. */
enum QdrDragMode
{
    SDRDRAG_MOVE,
    SDRDRAG_RESIZE,
    SDRDRAG_ROTATE,
    SDRDRAG_MIRROR,
    SDRDRAG_SHEAR,
    SDRDRAG_CROOK,
    SDRDRAG_DISTORT,
    SDRDRAG_TRANSPARENCE,
    SDRDRAG_GRADIENT,
    SDRDRAG_CROP
};

enum QdrCrookMode
{
    SDRCROOK_ROTATE,
    SDRCROOK_SLANT,
    SDRCROOK_STRETCH
};

namespace qdr::table
{
class QdrTableObj;
class TableController;
} // namespace qdr::table

class QdrView : public QfxListener, public IPolyPolygonEditorController
{
public:
    explicit QdrView(QdrModel* pModel, OutputDevice* pOut = nullptr);
    ~QdrView() override;
    QdrView(const QdrView&) = delete;
    QdrView& operator=(const QdrView&) = delete;

    QdrModel* GetModel() const { return mpModel; }
    OutputDevice* GetFirstOutputDevice() const { return mpOut; }

    // ---- the page shown --------------------------------------------------------------------
    /** Shows the page (a page of another model is refused); marks go with the old page. */
    QdrPageView* ShowQdrPage(QdrPage* pPage);
    virtual void HideQdrPage();
    QdrPageView* GetQdrPageView() const { return mpPageView.get(); }

    // ---- painting ----------------------------------------------------------------------------
    /** How the shown page is painted (master page, placeholder frames). */
    void SetPaintInfo(const QdrPaintInfo& rInfo) { maPaintInfo = rInfo; }
    const QdrPaintInfo& GetPaintInfo() const { return maPaintInfo; }
    /** Paints the shown page's objects within the area (all of them for an empty area) onto
        the device, or onto the view's device when none is given; nothing without a page. */
    virtual void CompleteRedraw(OutputDevice* pOut, const Rectangle& rArea);
    /** An editing view also shows the page: the area beyond it in the application
        background colour, the page's own area in the document colour under its objects, a
        border round it, the frame of a running action and the handles of the marked objects.
        Previews, printing and export leave it off and paint the objects alone. While it is on,
        edits of what the view shows invalidate their areas on the view's window. */
    void SetPageVisible(bool bVisible);
    bool IsPageVisible() const { return mbPageVisible; }
    void SetApplicationBackgroundColor(const Color& rColor) { maAppBackground = rColor; }
    const Color& GetApplicationBackgroundColor() const { return maAppBackground; }
    void SetApplicationDocumentColor(const Color& rColor);
    const Color& GetApplicationDocumentColor() const { return maDocumentColor; }
    /** The side of a handle's square in pixels. */
    void SetMarkHdlSizePixel(sal_uInt16 nSize) { mnHdlSizePixel = nSize; }
    sal_uInt16 GetMarkHdlSizePixel() const { return mnHdlSizePixel; }

    // ---- marks -----------------------------------------------------------------------------
    const QdrMarkList& GetMarkedObjectList() const { return maMarkList; }
    /** Objects of the page shown only. */
    void MarkObj(QdrObject* pObj, QdrPageView* pPV, bool bUnmark = false);
    void MarkAllObj(QdrPageView* pPV = nullptr);
    /** While text is edited all of that text, else every object. */
    void MarkAll();
    void UnmarkAllObj();
    bool AreObjectsMarked() const { return maMarkList.GetMarkCount() != 0; }
    /** The union of the marked objects' snap rectangles (a turned object's bound, where its
        frame handles stand); empty without marks. */
    Rectangle GetMarkedObjRect() const;
    /** The marked objects resized and moved so that their union fills the rectangle; one undo
        step. Nothing without marks or for an empty rectangle. */
    void SetMarkedObjRect(const Rectangle& rRect);
    /** The marked objects' frame, rotation angle and protection as the geometry items of
        shapekit/transfrm.hxx, over the model's pool; an angle or flag the objects do not share
        is undecided. Empty without marks. */
    QfxItemSet GetGeoAttrFromMarked() const;
    /** The geometry items of the set given to the marked objects, one undo step: protection
        taken off first, then the frame moved and sized (unless protected), each object turned
        to the angle about the frame's centre, protection put on last. */
    void SetGeoAttrToMarked(const QfxItemSet& rAttr);
    /** What the view does, for the status bar: the running action, the text being edited, or
        how many objects are marked; empty when nothing is. */
    rtl::OUString GetStatusText() const;
    /** Point editing while the marked paths show their point handles, graphic (media) when
        every marked object is a graphic (media object), table while one table is marked and
        its text is not edited, standard otherwise. */
    QdrViewContext GetContext() const;
    /** The controller of the one marked table (made when the marks changed to it); null when
        anything else is marked or a text is edited. */
    qdr::table::TableController* getSelectionController() const;
    void SetMarkHdlHidden(bool bHidden) { mbMarkHdlHidden = bHidden; }
    bool IsMarkHdlHidden() const { return mbMarkHdlHidden; }

    /** The area objects may be placed in; empty when anything goes. */
    void SetWorkArea(const Rectangle& rRect) { maWorkArea = rRect; }
    const Rectangle& GetWorkArea() const { return maWorkArea; }

    // ---- entered groups ----------------------------------------------------------------------
    /** Enters the first marked group (or 3D scene) of the current list: its members are then
        what is marked, picked and drawn into. The marks go. False when none is marked. */
    bool EnterMarkedGroup();
    /** Leaves the group entered last (every entered group); the group left (the outermost)
        is marked alone. */
    void LeaveOneGroup();
    void LeaveAllGroup();
    bool IsGroupEntered() const;

    /** Marks the topmost object hit at the point (toggling it with bToggle); false when none. */
    bool MarkObj(const Point& rPnt, long nTol, bool bToggle = false);
    /** Marks the object after (or before) the last marked one in the page's order; false at
        the end. */
    bool MarkNextObj(bool bPrev = false);

    // ---- picking and handles ---------------------------------------------------------------
    /** The topmost object of the shown page whose bound rectangle lies within the tolerance. */
    QdrObject* PickObj(const Point& rPnt, long nTol) const;
    /** The link of the URL field under the point as the window shows the texts: in the text
        being edited, or in the topmost text object there; none elsewhere. */
    std::optional<QvxURLField> PickURLField(const Point& rPnt, long nTol, ::Window& rWin) const;
    bool IsMarkedObjHit(const Point& rPnt, long nTol) const;
    const QdrHdlList& GetHdlList() const { return maHdlList; }
    QdrHdlList& GetHdlList() { return maHdlList; }
    QdrHdl* PickHandle(const Point& rPnt) const;
    /** The handles follow the marked objects' rectangle; none while hidden. */
    void AdjustMarkHdl();
    /** Half a handle's side in logical units (4 pixels of the view's device, 100 without one). */
    long GetHdlTolerance() const;

    /** The first help line of the shown page within nTol (logical units) of the point: a point
        near in both directions, a line near across it; none without a shown page. */
    std::optional<size_t> PickHelpLine(const Point& rPnt, long nTol) const;
    /** Brings the area (logical units) into view in the window; the drawing layer alone
        scrolls nothing, a view in a scrolling shell does. */
    virtual void MakeVisible(const Rectangle& /*rRect*/, ::Window& /*rWin*/) {}
    /** Every window of the view paints anew. */
    void InvalidateAllWin() const { invalidateAll(); }

    // ---- grid, snapping, help lines and dragging --------------------------------------------
    // Kept for the editing functions and the frame view's settings; a change of what is shown
    // repaints the view (the painter draws neither grid nor help lines yet).
    void SetGridVisible(bool v)
    {
        if (maSettings.bGridVisible != v)
        {
            maSettings.bGridVisible = v;
            invalidateAll();
        }
    }
    bool IsGridVisible() const { return maSettings.bGridVisible; }
    void SetGridFront(bool v)
    {
        if (maSettings.bGridFront != v)
        {
            maSettings.bGridFront = v;
            invalidateAll();
        }
    }
    bool IsGridFront() const { return maSettings.bGridFront; }
    void SetGridSnap(bool v) { maSettings.bGridSnap = v; }
    bool IsGridSnap() const { return maSettings.bGridSnap; }
    void SetBordSnap(bool v) { maSettings.bBordSnap = v; }
    bool IsBordSnap() const { return maSettings.bBordSnap; }
    void SetHlplSnap(bool v) { maSettings.bHlplSnap = v; }
    bool IsHlplSnap() const { return maSettings.bHlplSnap; }
    void SetOFrmSnap(bool v) { maSettings.bOFrmSnap = v; }
    bool IsOFrmSnap() const { return maSettings.bOFrmSnap; }
    void SetOPntSnap(bool v) { maSettings.bOPntSnap = v; }
    bool IsOPntSnap() const { return maSettings.bOPntSnap; }
    void SetHlplVisible(bool v)
    {
        if (maSettings.bHlplVisible != v)
        {
            maSettings.bHlplVisible = v;
            invalidateAll();
        }
    }
    bool IsHlplVisible() const { return maSettings.bHlplVisible; }
    void SetHlplFront(bool v)
    {
        if (maSettings.bHlplFront != v)
        {
            maSettings.bHlplFront = v;
            invalidateAll();
        }
    }
    bool IsHlplFront() const { return maSettings.bHlplFront; }
    void SetDragStripes(bool v) { maSettings.bDragStripes = v; }
    bool IsDragStripes() const { return maSettings.bDragStripes; }
    void SetPlusHandlesAlwaysVisible(bool v) { maSettings.bPlusHandlesAlwaysVisible = v; }
    bool IsPlusHandlesAlwaysVisible() const { return maSettings.bPlusHandlesAlwaysVisible; }
    void SetMarkedHitMovesAlways(bool v) { maSettings.bMarkedHitMovesAlways = v; }
    bool IsMarkedHitMovesAlways() const { return maSettings.bMarkedHitMovesAlways; }
    void SetMoveOnlyDragging(bool v) { maSettings.bMoveOnlyDragging = v; }
    bool IsMoveOnlyDragging() const { return maSettings.bMoveOnlyDragging; }
    void SetNoDragXorPolys(bool v) { maSettings.bNoDragXorPolys = v; }
    bool IsNoDragXorPolys() const { return maSettings.bNoDragXorPolys; }
    void SetCrookNoContortion(bool v) { maSettings.bCrookNoContortion = v; }
    bool IsCrookNoContortion() const { return maSettings.bCrookNoContortion; }
    void SetAngleSnapEnabled(bool v) { maSettings.bAngleSnapEnabled = v; }
    bool IsAngleSnapEnabled() const { return maSettings.bAngleSnapEnabled; }
    void SetBigOrtho(bool v) { maSettings.bBigOrtho = v; }
    bool IsBigOrtho() const { return maSettings.bBigOrtho; }
    void SetEliminatePolyPoints(bool v) { maSettings.bEliminatePolyPoints = v; }
    bool IsEliminatePolyPoints() const { return maSettings.bEliminatePolyPoints; }
    void SetSolidMarkHdl(bool v) { maSettings.bSolidMarkHdl = v; }
    bool IsSolidMarkHdl() const { return maSettings.bSolidMarkHdl; }
    void SetSolidDragging(bool v) { maSettings.bSolidDragging = v; }
    bool IsSolidDragging() const { return maSettings.bSolidDragging; }
    void SetQuickTextEditMode(bool v) { maSettings.bQuickTextEditMode = v; }
    bool IsQuickTextEditMode() const { return maSettings.bQuickTextEditMode; }
    void SetMasterPagePaintCaching(bool v) { maSettings.bMasterPagePaintCaching = v; }
    bool IsMasterPagePaintCaching() const { return maSettings.bMasterPagePaintCaching; }
    /** Frame handles, or (off) the marked paths' point handles. */
    void SetFrameHandles(bool v)
    {
        if (maSettings.bFrameHandles != v)
        {
            maSettings.bFrameHandles = v;
            AdjustMarkHdl();
        }
    }
    bool IsFrameHandles() const { return maSettings.bFrameHandles; }
    void SetGridCoarse(const Size& r)
    {
        if (maSettings.aGridCoarse != r)
        {
            maSettings.aGridCoarse = r;
            invalidateAll();
        }
    }
    const Size& GetGridCoarse() const { return maSettings.aGridCoarse; }
    void SetGridFine(const Size& r)
    {
        if (maSettings.aGridFine != r)
        {
            maSettings.aGridFine = r;
            invalidateAll();
        }
    }
    const Size& GetGridFine() const { return maSettings.aGridFine; }
    void SetSnapAngle(sal_Int32 v) { maSettings.nSnapAngle = v; }
    sal_Int32 GetSnapAngle() const { return maSettings.nSnapAngle; }
    void SetSnapMagneticPixel(sal_uInt16 v) { maSettings.nSnapMagneticPixel = v; }
    sal_uInt16 GetSnapMagneticPixel() const { return maSettings.nSnapMagneticPixel; }
    void SetEliminatePolyPointLimitAngle(sal_Int32 v)
    {
        maSettings.nEliminatePolyPointLimitAngle = v;
    }
    sal_Int32 GetEliminatePolyPointLimitAngle() const
    {
        return maSettings.nEliminatePolyPointLimitAngle;
    }
    void SetSnapGridWidth(const Fraction& rX, const Fraction& rY)
    {
        maSettings.aSnapGridWidthX = rX;
        maSettings.aSnapGridWidthY = rY;
    }
    const Fraction& GetSnapGridWidthX() const { return maSettings.aSnapGridWidthX; }
    const Fraction& GetSnapGridWidthY() const { return maSettings.aSnapGridWidthY; }

    // ---- the view's own answer to a press ---------------------------------------------------
    void SetEditMode(QdrViewEditMode eMode) { meEditMode = eMode; }
    QdrViewEditMode GetEditMode() const { return meEditMode; }
    bool IsCreateMode() const { return meEditMode == QDREDITMODE_CREATE; }
    /** On (as a view starts), the editing functions dispatch presses themselves: a press on a
        marked object or a handle drags it before the function's own step. */
    void EnableExtendedMouseEventDispatcher(bool bOn) { mbExtendedMouseDispatch = bOn; }
    bool IsExtendedMouseEventDispatcherEnabled() const { return mbExtendedMouseDispatch; }
    /** What a press at the point would begin in the edit mode. A marked text object's text is
        typed into when the quick text edit setting is on or the object is a text frame. */
    QdrViewEvent PickAnything(const Point& rPnt, long nTol) const;
    /** Begins what the event says at the point; true when an action runs or marks changed. */
    bool DoMouseEvent(const QdrViewEvent& rEvent, const Point& rPnt, long nTol);

    // ---- the actions a press begins and a release ends -------------------------------------
    /** The kind of object BegCreateObj makes. */
    void SetCurrentObj(sal_uInt16 nIdent, sal_uInt32 nInvent = QdrInventor);
    sal_uInt16 GetCurrentObjIdentifier() const { return mnCurrentIdent; }
    sal_uInt32 GetCurrentObjInventor() const { return mnCurrentInvent; }
    /** Square frames and 45 degree lines while creating or resizing. */
    void SetOrtho(bool bOn) { mbOrtho = bOn; }
    bool IsOrtho() const { return mbOrtho; }
    /** A frame shape being created has its press at its centre, not at a corner. */
    void SetCreate1stPointAsCenter(bool bOn) { mbCreateAtCenter = bOn; }
    bool IsCreate1stPointAsCenter() const { return mbCreateAtCenter; }
    /** A handle dragged resizes about the centre: the opposite edges move the other way. */
    void SetResizeAtCenter(bool bOn) { mbResizeAtCenter = bOn; }
    bool IsResizeAtCenter() const { return mbResizeAtCenter; }
    /** Begins creating an object of the current kind at the point; it becomes real only once
        the pointer moved by more than nMinMov logical units. False without a page or kind. */
    bool BegCreateObj(const Point& rPnt, long nMinMov = 0);
    /** The same with an object made beforehand (the view takes it; it is deleted when the
        creation is refused or broken). */
    bool BegCreatePreparedObj(const Point& rPnt, QdrObject* pPreparedObj, long nMinMov = 0);
    /** Begins a caption: its tail at the point, its frame of the size following the pointer
        with its top left corner. False without a page. */
    bool BegCreateCaptionObj(const Point& rPnt, const Size& rObjSiz, long nMinMov = 0);
    /** Begins moving the marked objects (no handle, or the move handle) or resizing them by
        the handle, or what the handle does in the drag mode. False without marks or when they
        are protected against it. */
    bool BegDragObj(const Point& rPnt, QdrHdl* pHdl = nullptr, long nMinMov = 0);
    /** Ends dragging the marked objects (any other action as EndAction does); with bCopy the
        change goes to copies of them (on top, marked in their place) and the objects
        themselves stay. One undo step; true when something changed. */
    bool EndDragObj(bool bCopy = false);
    /** The drag mode; mirror puts the axis through the middle of the marked objects, upright,
        with a handle at each end (HDL_REF1, HDL_REF2) and one in its middle (HDL_MIRX). A
        drag of an end moves it, of the middle the whole axis. Rotate puts the rotation centre
        (HDL_REF1, dragged as the axis' end) in the middle of the marked objects, and keeps it
        there as the marks change until it is dragged. */
    void SetDragMode(QdrDragMode eMode);
    QdrDragMode GetDragMode() const { return meDragMode; }
    void SetCrookMode(QdrCrookMode eMode) { meCrookMode = eMode; }
    QdrCrookMode GetCrookMode() const { return meCrookMode; }
    const Point& GetRef1() const { return maRef1; }
    const Point& GetRef2() const { return maRef2; }
    void SetRef1(const Point& rPt);
    void SetRef2(const Point& rPt);
    /** Whether the running drag moves the mirror axis or an end of it. */
    bool IsDragRefPoint() const { return meAction == Action::RefPoint; }
    /** Begins a marking rectangle: objects wholly inside it are marked (unmarked) at its end. */
    void BegMarkObj(const Point& rPnt, bool bUnmark = false);
    void MovAction(const Point& rPnt);
    /** Ends the running action; true when it changed something. */
    bool EndAction();
    /** Ends a step of the running creation. The parts of an ellipse (sector, arc, segment)
        take three: the frame as dragged, then the start and the end angle where the pointer
        points from the frame's centre; each next point before the last answers false and keeps
        the creation running. True when the object was made and inserted; a frame that never
        moved beyond the minimum move is dropped. */
    bool EndCreateObj(QdrCreateCmd eCmd);
    /** Which point of a several-point creation comes next (0 while the frame is dragged). */
    sal_uInt16 GetCreatePointNum() const { return mnCreatePoint; }
    /** While a curve is created point by point: the pointer pulls the control of the last
        point (it stays, smooth, its next control mirrored) instead of moving the point. */
    void SetCreateControlDrag(bool bOn) { mbCreateControlDrag = bOn; }
    /** Where snapping puts a pointer position: help lines, page borders, unmarked objects'
        frame edges and points (paths' points, others' corners) within the magnetic distance
        (SetSnapMagneticPixel, device pixels), else the snap grid, each while its switch is
        on; the nearest wins per axis. Creating, moving and resizing follow it. */
    Point GetSnapPos(const Point& rPnt) const;
    /** Begins dragging a new help line of the kind at the point (it follows MovAction; ends
        in the shown page's help lines); false without a shown page. */
    bool BegDragHelpLine(const Point& rPnt, QdrHelpLine::Kind eKind);
    /** Begins dragging the shown page's help line of the index: it leaves the page's lines while
        it is dragged (neither shown there nor snapped to) and goes back to its place at the end,
        where the pointer is, or where it was when the drag is broken off. False for an index
        beyond the lines. */
    bool BegDragHelpLine(size_t nIndex);
    bool IsDragHelpLine() const { return meAction == Action::HelpLine; }
    /** The help line being dragged (its kind and where it stands now). */
    QdrHelpLine GetDraggedHelpLine() const { return QdrHelpLine{meHelpLineKind, maActionNow}; }
    /** Begins setting the page origin at the point (it follows MovAction and is set at the end,
        relative to the page's top left corner); false without a shown page. */
    bool BegSetPageOrg(const Point& rPnt);
    bool IsSetPageOrg() const { return meAction == Action::PageOrg; }
    /** Abandons the running action: the model is as before it began. */
    void BrkAction();
    bool IsAction() const { return meAction != Action::None; }
    bool IsCreateObj() const { return meAction == Action::Create; }
    bool IsDragObj() const
    {
        return meAction == Action::Move || meAction == Action::Resize ||
               meAction == Action::Transform;
    }
    /** The method of the running drag beyond move and resize; null for those. */
    const QdrDragMethod* GetDragMethod() const { return mpDragMethod.get(); }
    bool IsMarkObj() const { return meAction == Action::Mark; }
    /** The object being created, in no list yet. */
    QdrObject* GetCreateObj() const { return mpCreateObj.get(); }
    /** The rectangle the running action covers now (the new frame, the marking rectangle, or
        the dragged objects' rectangle). */
    Rectangle GetActionRect() const;
    /** The last object an action created, while it lives. */
    QdrObject* GetLastCreatedObj() const { return mxLastCreated.get(); }

    // ---- objects whose application record runs a macro (svdmacro.cxx) ----------------------
    /** The topmost object of the current list under the point (within the tolerance) that a
        record of it answers as a macro object (HasMacro, hit by its CheckMacroHit); null
        without one. Hidden layers' objects are passed through. */
    QdrObject* PickMacroObj(const Point& rPnt, long nTol) const;
    /** Begins the press on the macro object: its macro runs at the release only while the
        pointer is then still over it (MovMacroObj follows the pointer). */
    void BegMacroObj(const Point& rPnt, long nTol, QdrObject* pObj, OutputDevice* pOut);
    void MovMacroObj(const Point& rPnt);
    void BrkMacroObj();
    /** Ends the press: runs the object's macro (its record's DoMacro) when the pointer is still
        over the object; true when the macro ran and answered true. */
    bool EndMacroObj();
    bool IsMacroObj() const { return mxMacroObj.get() != nullptr; }
    /** The object of the running press on a macro object; null without one. */
    QdrObject* GetMacroObj() const { return mxMacroObj.get(); }
    /** Whether the pointer is over the object of the running press (its macro would run). */
    bool IsMacroObjDown() const { return mbMacroDown; }

    // ---- connectors while drawing (svdconnect.cxx) ------------------------------------------
    /** While on, the glue points of the shown objects (the four every object has and their
        own) are painted, as the connector and line tools show them. */
    void SetGlueVisible(bool bOn);
    bool IsGlueVisible() const { return mbGlueVisible; }
    /** The connector check: while the create mode makes connectors and no action runs, the
        connector marker (the object under the pointer, its glue points highlighted) follows
        the pointer; otherwise it is hidden. True while it follows. */
    bool CheckEdgeMode();
    /** The view's own handling of a pointer move (logical position): the connector marker
        goes to the object within the handle tolerance under it. False: the move is left to
        the caller. */
    bool MouseMove(const Point& rPnt);
    /** The object the connector marker shows; null while hidden. */
    const QdrObject* GetConnectMarkerObj() const { return mxConnectMarker.get(); }

    // ---- glue points of the marked objects ---------------------------------------------------
    /** Glue point editing: the marked objects' own glue points are painted, picked, marked and
        dragged. Leaving it unmarks them. */
    void SetGluePointEditMode(bool bOn);
    bool IsGluePointEditMode() const { return mbGlueEditMode; }
    /** Whether a press on a marked object inserts a glue point there. */
    void SetInsGluePointMode(bool bOn) { mbInsGluePointMode = bOn; }
    bool IsInsGluePointMode() const { return mbInsGluePointMode; }
    /** In design mode the form controls are edited as shapes; out of it they are used, so a
        pick passes through them and leaving it unmarks them. */
    void SetDesignMode(bool bOn);
    bool IsDesignMode() const { return mbDesignMode; }
    /** The own glue point of a marked object within the tolerance of the point (the topmost
        object first); false when there is none. */
    bool PickGluePoint(const Point& rPnt, long nTol, QdrObject*& rpObj, sal_uInt16& rnId) const;
    /** Marks (unmarks) the own glue point of that id of a marked object; false when there is
        no such point or nothing changed. */
    bool MarkGluePoint(const QdrObject* pObj, sal_uInt16 nId, bool bUnmark = false);
    bool IsGluePointMarked(const QdrObject* pObj, sal_uInt16 nId) const;
    void UnmarkAllGluePoints();
    /** The points of the marked path objects (control points aside) that can be marked: none
        while the frame handles are on. */
    virtual sal_uInt32 GetMarkablePointCount() const;
    virtual bool HasMarkablePoints() const { return GetMarkablePointCount() != 0; }
    virtual sal_uInt32 GetMarkedPointCount() const { return sal_uInt32(maPointMarks.size()); }
    virtual bool HasMarkedPoints() const { return GetMarkedPointCount() != 0; }
    /** Marks (or unmarks) the markable points inside the rectangle, every one without a
        rectangle; false when no mark changed. */
    virtual bool MarkPoints(const Rectangle* pRect, bool bUnmark);
    bool MarkAllPoints() { return MarkPoints(nullptr, false); }
    bool IsPointMarked(const QdrObject* pObj, sal_uInt16 nIndex) const;
    void UnmarkAllPoints();
    /** Whether the handle is that of a markable point (a point handle of a marked path). */
    virtual bool IsPointMarkable(const QdrHdl& rHdl) const;
    /** Marks (unmarks) the point of the handle; false when it is no point handle or nothing
        changed. */
    virtual bool MarkPoint(QdrHdl& rHdl, bool bUnmark = false);

    // ---- point editing of the marked paths (svdpoledit.cxx) ---------------------------------
    // Without frame handles the marked paths show a handle at each of their points (control
    // points beside marked points too); presses mark them, drags move them.
    /** Begins a rectangle that marks (unmarks) the markable points inside it. */
    void BegMarkPoints(const Point& rPnt, bool bUnmark = false);
    bool IsMarkPoints() const { return meAction == Action::PointMark; }
    /** Begins dragging the marked points (a control point's handle: that control point alone,
        its partner across a smooth point following); false without a point handle, with
        nothing to drag or when the paths may not change. */
    bool BegDragPoints(const Point& rPnt, QdrHdl* pHdl, long nMinMov = 0);
    bool IsDragPoints() const { return meAction == Action::PointDrag; }
    /** Whether a press on a marked path inserts a point (the bezier bar's insert mode). */
    void SetInsObjPointMode(bool bOn) { mbInsObjPointMode = bOn; }
    bool IsInsObjPointMode() const { return mbInsObjPointMode; }
    /** Inserts a point at the press into the nearest segment of the marked paths (bNewObj: a
        new polygon of that path, starting there), marks it alone and begins dragging it; the
        insertion and the drag are one undo step. False when no marked path can take one. */
    bool BegInsObjPoint(const Point& rPnt, bool bNewObj);
    bool IsInsObjPoint() const { return IsDragPoints() && mbPointInserted; }
    /** Ends the insertion's drag; true when the point was inserted. */
    bool EndInsObjPoint(QdrCreateCmd eCmd);

    void DeleteMarkedPoints() override;
    bool IsDeleteMarkedPointsPossible() const override;
    void RipUpAtMarkedPoints() override;
    bool IsRipUpAtMarkedPointsPossible() const override;
    bool IsSetMarkedSegmentsKindPossible() const override;
    QdrPathSegmentKind GetMarkedSegmentsKind() const override;
    void SetMarkedSegmentsKind(QdrPathSegmentKind eKind) override;
    bool IsSetMarkedPointsSmoothPossible() const override;
    QdrPathSmoothKind GetMarkedPointsSmooth() const override;
    void SetMarkedPointsSmooth(QdrPathSmoothKind eKind) override;
    void CloseMarkedObjects(bool bToggle = true, bool bOpen = false) override;
    bool IsOpenCloseMarkedObjectsPossible() const override;
    QdrObjClosedKind GetMarkedObjectsClosedState() const override;
    sal_uInt32 GetMarkedGluePointCount() const;
    /** Begins a rectangle that marks (unmarks) the own glue points of the marked objects
        inside it. */
    void BegMarkGluePoints(const Point& rPnt, bool bUnmark = false);
    /** Begins dragging the marked glue points; false when none is marked. */
    bool BegDragGluePoints(const Point& rPnt, long nMinMov = 0);
    /** Inserts a glue point (in percent) at the point into the topmost marked object whose
        frame holds it, marks it alone and begins dragging it; false when no marked object
        holds the point. The insertion is one undo step, the drag another. */
    bool BegInsGluePoint(const Point& rPnt);
    bool IsMarkGluePoints() const { return meAction == Action::GlueMark; }
    bool IsDragGluePoints() const { return meAction == Action::GlueDrag; }
    /** The marked glue points placed in percent of their object's size, or from an aligned
        edge; each keeps its place. One undo step. */
    void SetMarkedGluePointsPercent(bool bOn);
    /** Whether the marked glue points are in percent: every one (STATE_CHECK), none or no
        marks (STATE_NOCHECK), or some of them (STATE_DONTKNOW). */
    TriState IsMarkedGluePointsPercent() const;
    /** The horizontal (QDRHORZALIGN_...) or vertical (QDRVERTALIGN_...) alignment of the marked
        glue points that are not in percent; each keeps its place. One undo step. */
    void SetMarkedGluePointsAlign(bool bVert, sal_uInt16 nAlign);
    /** The horizontal (or vertical) alignment the marked glue points that are not in percent
        share; centred when there are none, nothing when they differ. */
    std::optional<sal_uInt16> GetMarkedGluePointsAlign(bool bVert) const;
    /** The escape direction bit set on (or cleared from) every marked glue point; one undo
        step. */
    void SetMarkedGluePointsEscDir(sal_uInt16 nDir, bool bOn);
    /** Whether the direction bit is set on the marked glue points: on every one, on none (or
        no marks), or on some of them. */
    TriState IsMarkedGluePointsEscDir(sal_uInt16 nDir) const;
    /** Every marked glue point given exactly these escape direction bits (QDRESC_SMART: none);
        one undo step. */
    void SetMarkedGluePointsEscDirTo(sal_uInt16 nDirs);
    /** The escape direction bits every marked glue point has; none without marks or when they
        differ. */
    std::optional<sal_uInt16> GetMarkedGluePointsEscDirs() const;

    // ---- edits of the marked objects --------------------------------------------------------
    /** One undo step each; nothing without marks. */
    void MoveMarkedObj(const Size& rSize);
    void ResizeMarkedObj(const Point& rRef, const Fraction& rXFact, const Fraction& rYFact);
    void DeleteMarkedObj();
    /** What the delete command runs: here DeleteMarkedObj; a derived view may keep what the
        deleted objects leave behind. */
    virtual void DeleteMarked() { DeleteMarkedObj(); }
    /** The marked objects for undo comments: one object's kind, several of one kind that kind
        in the plural with their number, else their number of drawing objects; empty without
        marks. */
    rtl::OUString GetDescriptionOfMarkedObjects() const;
    void PutMarkedToTop();
    /** The marked objects to the bottom of their lists in their order, each no lower than just
        above its limit (GetMaxToBtmObj); one undo step. */
    void PutMarkedToBtm();
    /** The marked objects directly in front of (behind) the object, keeping their order among
        themselves; one undo step. Nothing without marks, or for an object of another list or
        one of the marked. */
    void PutMarkedInFrontOfObj(const QdrObject* pRefObj);
    /** Each marked object one place up (down) in its list, past the unmarked object next to it,
        keeping the order of the marked among themselves; down stops above the object's limit
        (GetMaxToBtmObj). One undo step; nothing moves that is at the end already. */
    void MoveMarkedOneUp();
    void MoveMarkedOneDown();
    void PutMarkedBehindObj(const QdrObject* pRefObj);
    /** Copies of the marked objects go on top of their lists and become the marked objects;
        one undo step. */
    void CopyMarkedObj();
    /** Turns the marked objects about the point by the angle (1/100 degree, counter-clockwise);
        one undo step. */
    void RotateMarkedObj(const Point& rRef, sal_Int32 nAngle);
    bool IsRotateAllowed() const { return IsMoveAllowed(); }
    /** Whether the single marked object's fill has a gradient, which the gradient mode's
        handles change. */
    bool IsGradientAllowed() const;
    /** Whether a single closed object is marked, whose fill the transparence mode's handles
        give a transparence gradient. */
    bool IsTransparenceAllowed() const;
    /** Whether two or more marked objects of one list can change places. */
    bool IsReverseOrderPossible() const;
    /** The marked objects of each list take each other's places in reverse order (the lowest
        the highest's place, ...); one undo step. */
    void ReverseOrderOfMarked();
    /** Whether some marked object has an outline with a line or a fill to make a contour of. */
    bool IsConvertToContourPossible() const;
    /** The marked objects with an outline become path objects in their place, keeping their
        attributes: bezier paths of their outlines (straight edges as curves, to be bent) with their
       text, or with bLineToArea the contour of the area they cover, line width included, as one
       filled polygon without a line (filled with the fill colour, or the line colour where there
       was no fill). One undo step; the new objects are marked. */
    void ConvertMarkedToPathObj(bool bLineToArea);
    /** Joins the marked objects that have an outline (paths, rectangles, ellipses and their
        arcs) into one object in place of the lowest of them, with its attributes and layer:
        a poly-polygon of every outline, or with bNoPolyPoly one open polyline through them,
        each outline turned to go on from the end nearest to the last. The new object is
        marked alone; the text of the sources is not kept. One undo step; nothing with fewer
        than two such objects. */
    void CombineMarkedObjects(bool bNoPolyPoly);
    /** Whether CombineMarkedObjects joins anything: two marked objects with an outline. */
    bool IsCombinePossible(bool bNoPolyPoly = false) const;
    /** Replaces the marked objects that have an outline (those CombineMarkedObjects joins) by
        one polygon object of their areas, in place of the lowest of them with its attributes
        and layer: the lowest's area merged with, less, or cut down to each next one's in turn.
        The new object is marked alone; texts are not kept. One undo step; nothing with fewer
        than two such objects, or when no area is left. */
    void MergeMarkedObjects(QdrMergeMode eMode);
    /** Runs the distribution dialog (shapekit/distribdlg.hxx) for the marked objects and, on
        OK, distributes them as chosen there. */
    void DistributeMarkedObjects();
    /** Spreads three or more marked objects evenly between the two outermost in each
        direction: their left, middle or right (top, middle or bottom) edges at equal steps,
        or equal gaps between them (Distance). The outermost stay. One undo step. */
    void DistributeMarkedObjects(QvxDistributeHorizontal eHor, QvxDistributeVertical eVer);
    /** Takes each marked path object apart in its place, with its attributes: one object per
        polygon, or with bMakeLines one line per segment (control points of curves are
        dropped). The parts are marked. One undo step; objects that make only one part stay. */
    void DismantleMarkedObjects(bool bMakeLines);
    /** Whether DismantleMarkedObjects would take some marked object apart. */
    bool IsDismantlePossible(bool bMakeLines = false) const;
    /** Moves the marked objects of the shown page's list, in their order, into a new group in
        place of the topmost of them; the group is marked alone. One undo step; nothing with
        fewer than two such objects. */
    void GroupMarked();
    /** Whether GroupMarked groups anything: two marked objects of the shown page's list. */
    bool IsGroupPossible() const;
    /** Each marked group gives its members, in their order, to its own list in its place and
        goes; the members are marked. One undo step. */
    void UnGroupMarked();
    /** Whether a group is marked. */
    bool IsUnGroupPossible() const;
    /** Moves each marked object to the edge or centre of the marked objects' rectangle (of the
        shown page's frame within its borders when one object is marked): nHor 1 left, 2 right,
        3 centre, nVer 1 top, 2 bottom, 3 centre, 0 leaves that direction. The rectangles are the
        snap rectangles, or the bound rectangles with bBoundRects. One undo step. */
    void AlignMarkedObjects(sal_uInt16 nHor, sal_uInt16 nVer, bool bBoundRects = false);
    /** Mirrors the marked objects about the upright (bHorizontal: left and right change
        places) or level axis through the middle of their rectangle. One undo step. */
    void MirrorMarkedObj(bool bHorizontal);
    /** Whether a metafile picture is marked (one with a preferred size). */
    bool IsImportMtfPossible() const;
    /** The drawing actions of the marked metafile pictures together. */
    size_t GetMarkedMtfActionCount() const;
    /** Each marked metafile picture becomes the objects of its lines, rectangles, ellipses and
        polygons (with the line and fill colours they were drawn with), placed where the
        picture showed them; several go into a group. Texts and bitmaps make none; a picture
        that makes none stays. The new objects are marked; one undo step. */
    void DoImportMarkedMtf();
    /** Inserts the object into the shown page (one undo step) and marks it alone; false (the
        object deleted) without a page. */
    bool InsertObjectAtView(QdrObject* pObj);
    /** The new object takes the old one's place in the page view's page, one undo action
        (which keeps the old object; without undo it is deleted); with bMark the new one is
        marked in place of the marks. */
    void ReplaceObjectAtView(QdrObject* pOldObj, QdrPageView& rPV, QdrObject* pNewObj,
                             bool bMark = true);
    bool IsMoveAllowed() const;
    bool IsResizeAllowed() const;
    /** Whether the marked objects can be slanted: none protected, each a path (whose points
        are slanted; other outlines become paths first). */
    bool IsShearAllowed() const;
    /** Whether the marked objects' frame corners can move freely: none protected and each a
        path; never without contortion (bNoContortion), as the outline always bends. */
    bool IsDistortAllowed(bool bNoContortion = false) const;
    /** Whether the marked objects can be bent along an arc: with bNoContortion each moves
        and turns whole (none move-protected), else none is protected and each is a path. */
    bool IsCrookAllowed(bool bNoContortion = false) const;
    /** Whether the marked objects can be mirrored (about any axis, or one of 45 or 90
        degrees): every object can, unless it is move or resize protected. */
    bool IsMirrorAllowed(bool b45Deg = false, bool b90Deg = false) const;
    /** Whether some marked object can become a path (a polygon) object. */
    bool IsConvertToPathObjPossible(bool bLineToArea) const;
    bool IsConvertToPolyObjPossible(bool bLineToArea) const;
    /** Copies of the objects of the model's pages go onto the page (the shown page without
        one) of this view's model, moved so that their bounding rectangle is centred on the
       position, in one undo step, and marked alone unless the options hold QDRINSERT_DONTMARK.
       Style sheets of another model become the target model's sheets of the same name and family,
       or none (the attributes kept). False when nothing was pasted. */
    virtual bool Paste(const QdrModel& rModel, const Point& rPos, QdrPage* pPage = nullptr,
                       sal_uInt32 nOptions = 0);
    /** A new text frame holding the text (line feeds part paragraphs), as wide as its
        widest paragraph and growing with it, centred on the position, on the page as above; one
        undo step. False for an empty text, one the text engine cannot hold
        (EditEngine::CanInsertText) or without a page. */
    bool Paste(const rtl::OUString& rText, const Point& rPos, QdrPage* pPage = nullptr,
               sal_uInt32 nOptions = 0);
    /** The same with the text the stream holds in the edit engine's format; false, with
        nothing inserted, when the engine cannot read it. */
    bool Paste(QvStream& rInput, const rtl::OUString& rBaseURL, sal_uInt16 eFormat,
               const Point& rPos, QdrPage* pPage = nullptr, sal_uInt32 nOptions = 0);

    // ---- text editing ------------------------------------------------------------------------
    /** Opens the text of a text object of the shown page in an outliner view on the window
        (the view's device when none is given), ending any text edit first. False for other
        objects. */
    virtual bool QdrBeginTextEdit(QdrObject* pObj, ::Window* pWin = nullptr);
    /** Writes the edited text back (one undo step when it changed). A text frame left empty
        is deleted with it unless bDontDeleteReally. */
    virtual QdrEndTextEditKind QdrEndTextEdit(bool bDontDeleteReally = false);
    bool IsTextEdit() const { return mpTextEditObj != nullptr; }
    /** What the edited text stands on: a table's active cell's background, else the page's
        background colour; COL_AUTO without a text edit. */
    Color ImpGetTextEditBackgroundColor() const;
    QdrObject* GetTextEditObject() const { return mpTextEditObj; }
    Outliner* GetTextEditOutliner() const;
    OutlinerView* GetTextEditOutlinerView() const { return mpTextEditView.get(); }
    /** A key for the open text edit; false when there is none or it does not take the key. In
        a table's cell Tab and Shift+Tab go on to the next and the previous cell (in the last
        and the first nothing happens), and an arrow key that cannot move the caret further
        goes on to the neighbouring cell that way. */
    bool KeyInput(const KeyEvent& rKEvt);
    /** While one text of an object holding several (a table's cell) is edited: ends that edit
        (its own undo step) and opens the text of the index instead, the caret at the start or
        the end of its text. False when there is no such edit or the index names no text. */
    bool MoveTextEditTo(sal_Int32 nText, bool bCaretAtEnd);
    /** The open text's frame follows its text as its auto-grow attributes say (the rectangle
        the edit began with is restored or kept, with an undo step, when it ends). */
    void AdjustTextEditFrame();
    /** The caret of the open text edit, painted by the view: while shown it blinks, visible
        and hidden by turns every TEXTEDIT_CARET_BLINK_MS on the toolkit's clock; a text edit
        begins with it shown. */
    void ShowTextEditCursor(bool bShow);
    bool IsTextEditCursorShown() const { return mbCaretShown; }
    /** Whether the caret is painted now: a text edit is open, its caret shown and in its
        visible phase. */
    bool IsTextEditCaretVisible() const { return IsTextEdit() && mbCaretShown && mbCaretOn; }
    /** Where the caret of the open text stands, in logical units; empty without a text edit. */
    Rectangle GetTextEditCaretRect() const;
    static constexpr sal_uInt32 TEXTEDIT_CARET_BLINK_MS = 500;

    // ---- layers
    // ----------------------------------------------------------------------------------
    /** The layer new objects go on, by name. */
    void SetActiveLayer(const rtl::OUString& rName) { maActiveLayer = rName; }
    const rtl::OUString& GetActiveLayer() const { return maActiveLayer; }
    /** Whether the layer's objects are shown, may be marked and changed, and are printed; kept
        by the view for every page it shows. Names of no layer change nothing and read as
        visible, printable and unlocked. */
    void SetLayerVisible(const rtl::OUString& rName, bool bShow);
    bool IsLayerVisible(const rtl::OUString& rName) const;
    void SetLayerLocked(const rtl::OUString& rName, bool bLock);
    bool IsLayerLocked(const rtl::OUString& rName) const;
    void SetLayerPrintable(const rtl::OUString& rName, bool bPrn);
    bool IsLayerPrintable(const rtl::OUString& rName) const;
    /** Whether the object lies on a layer that is shown and not locked. */
    bool IsObjOnEditableLayer(const QdrObject& rObj) const;
    /** A new layer of the name at the admin's position, one undo step; null when the name is
        taken or every layer id is used. */
    QdrLayer* InsertNewLayer(const rtl::OUString& rName, sal_uInt16 nPos = 0xFFFF);
    /** The layer and every object on it, on every page and master page of the model, in one
        undo step; false (nothing changed) when there is no such layer. */
    bool DeleteLayer(const rtl::OUString& rName);

    // ---- attributes of the marked objects ----------------------------------------------------
    /** Merges the marked objects' attributes (with their style sheets' unless bOnlyHardAttr)
        into the set: items that differ become invalid. False without marks. */
    virtual bool GetAttributes(QfxItemSet& rTargetSet, bool bOnlyHardAttr = false) const;
    /** Puts the set into every marked object (first clearing their own items with
        bReplaceAll), each change undoable. False without marks. */
    virtual bool SetAttributes(const QfxItemSet& rSet, bool bReplaceAll = false);

    /** The style sheet every marked object has (the open text's object's during a text edit);
        null when they differ or nothing is marked. */
    QfxStyleSheet* GetStyleSheet() const;
    /** Every marked object gets the sheet, each change undoable; their own attributes go
        unless bDontRemoveHardAttr. False without marks. */
    virtual bool SetStyleSheet(QfxStyleSheet* pSheet, bool bDontRemoveHardAttr);

    void BegUndo(const rtl::OUString& rComment = rtl::OUString());
    void EndUndo();

    /** A new model (the model's AllocModel) with one page of the shown page's size that holds
        copies of the marked objects; null without marks. The caller owns it. */
    virtual QdrModel* GetAllMarkedModel() const;
    /** The marked objects painted in their page order as a metafile in 1/100 mm, moved so
        that their bounding rectangle starts at 0, 0 (its preferred size); empty without marks.
        The flag (use a single marked object's own metafile) is accepted and changes nothing:
        objects hold no metafiles here. */
    GDIMetaFile GetAllMarkedMetaFile(bool bNoVDevIfOneMtfMarked = false) const;
    /** That metafile on white at the screen's resolution; empty without marks or beyond the
        toolkit's bitmap limit. */
    BitmapEx GetAllMarkedBitmap(bool bNoVDevIfOneBmpMarked = false) const;

    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;
    /** Runs in the loop's next turn after the model's objects or pages changed, once for all
        the changes since the last call; the drawing view itself has then nothing left to do. */
    virtual void ModelHasChanged() {}
    /** Whether a change of the model waits for ModelHasChanged. */
    bool IsModelChangePending() const { return maModelChangedTimer.IsActive(); }

protected:
    /** After the frame's handles were made: a derived view adds handles of its own. */
    virtual void AddCustomHdl() {}
    /** The marked objects changed (marked or unmarked by the view's mark calls, or a marked
        object left the page). */
    virtual void MarkListHasChanged() {}
    /** An edit of what the view shows asks its window to paint the area (logical units) again,
        or all of it; a view that paints outside the toolkit's paint cycle paints here. */
    virtual void InvalidateOneWin(::Window& rWin, const Rectangle& rRect);
    virtual void InvalidateOneWin(::Window& rWin);
    /** The object of the same list that the object must stay above when sent to the bottom;
        null for no limit. */
    virtual const QdrObject* GetMaxToBtmObj(const QdrObject* /*pObj*/) const { return nullptr; }
    /** Each changed object (first) gives way to its new one (second, owned until then), all in
        one undo step, and the new ones are marked; without a page view the new ones are
        deleted and nothing changes. */
    void replaceEach(const std::vector<std::pair<QdrObject*, QdrObject*>>& rChanges);

private:
    enum class Action
    {
        None,
        Create,
        Move,
        Resize,
        Mark,
        GlueMark,
        GlueDrag,
        HelpLine,
        PageOrg,
        RefPoint,
        PointMark,
        PointDrag,
        Transform
    };
    /** Begins the drag method of the handle in the drag mode; false when the handle only moves
        or resizes there. */
    bool begDragMethod(const Point& rPnt, const QdrHdl& rHdl, long nMinMov);
    bool endDragMethod(bool bCopy);
    void addModeHandles();
    /** The outlines a transforming drag carries, and the mirror axis or the line from a
        gradient's start to its end, under the handles. */
    void paintModeLines(OutputDevice& rOut) const;
    /** The sources (at least one, the first the lowest) go and the new object takes the first's
        place, marked alone; one undo step. */
    void replaceByOne(const std::vector<QdrObject*>& rSources, QdrObject* pNew);
    void forgetObject(const QdrObject* pObj);
    void leaveGroups(bool bAll);
    /** Where a new object goes: the current list, unless that is a 3D scene's (left first). */
    QdrObjList* listForInsertion();
    /** The same for a paste onto the page: onto the shown page that list, else the page. */
    QdrObjList* listForPaste(QdrPage* pPage);
    void resetAction();
    /** The line into the shown page's lines: at the dragged line's place, else at the end. */
    void putBackHelpLine(const QdrHelpLine& rLine);
    Rectangle createRect() const;
    Rectangle resizedRect() const;
    bool beyondMinMove() const;
    void endTextEditCleanup();
    /** The table keys of KeyInput; nothing when the key is the edit view's. */
    std::optional<bool> tableCellKey(const KeyEvent& rKEvt);
    /** While a table's cell is edited: the cell's last row follows the text's height, never
        lower than the row was when the edit began (true, whether it changed or not); false for
        other edits. */
    bool growTableToCellText();
    /** The end of a cell's edit: its text, and the rows that grew with it, one undo step. */
    QdrEndTextEditKind endTableCellEdit(qdr::table::QdrTableObj& rTable,
                                        std::unique_ptr<OutlinerParaObject> pNewText,
                                        bool bModified);
    bool setTextEditAttributes(const QfxItemSet& rSet, bool bReplaceAll);
    void paintDecoration(OutputDevice& rOut, const Rectangle& rArea) const;
    void paintOverlay(OutputDevice& rOut) const;
    void paintGrid(OutputDevice& rOut) const;
    void paintHelpLines(OutputDevice& rOut) const;
    void paintHelpLine(OutputDevice& rOut, const QdrHelpLine& rLine) const;
    long magneticDistance() const;
    void moveCreateObj();
    // Point by point creation of polygons, curves and free-hand lines (svdcrtpath.cxx).
    bool isPathCreate() const;
    void begPathCreate();
    void movePathCreate();
    /** A step of a path's creation: the next point, or the end; -1 while it goes on. */
    int endPathCreateStep(QdrCreateCmd eCmd);
    void paintGluePoints(OutputDevice& rOut) const;
    // Connectors while drawing (svdconnect.cxx; the pick beside the others in svdaction.cxx).
    /** The object a connector end at the point attaches to: not a connector, within the
        handle tolerance; null for none. */
    QdrObject* pickConnectNode(const Point& rPnt) const;
    void setConnectMarker(QdrObject* pObj);
    /** Where a connector end at the point goes: the nearest glue point of the object under
        it, which the end is attached to at the creation's end, else the point itself. */
    Point connectEnd(bool bTail, const Point& rPnt);
    void attachCreatedEdge(QdrObject& rObj) const;
    void paintConnectPoints(OutputDevice& rOut) const;
    // Point editing (svdpoledit.cxx).
    bool isPointEditing() const;
    void addPointHdl();
    void paintPointHdl(OutputDevice& rOut, const QdrHdl& rHdl, const Rectangle& rPixel) const;
    void movePointDrag(const Point& rPnt);
    bool endPointAction(Action eAction, const Rectangle& rRect, bool bMoved);
    void breakPointDrag();
    /** Each marked path with marked points changed by the function (path, indices of its
        marked points), in one undo step; the marks follow the points by their order. */
    template <class F> void changeMarkedPaths(const rtl::OUString& rComment, F aChange);
    void endGlueAction(Action eAction, const Rectangle& rRect);
    /** Each marked glue point changed by the function, in one undo step. */
    template <class F> void changeMarkedGluePoints(F aChange);
    /** Whether the marked glue points pass the test: all, none (or no marks), or some. */
    template <class F> TriState markedGluePointsHave(F aHas) const;
    // Invalidation of the view's window while the page is visible (areas in logical units).
    ::Window* invalidationTarget() const;
    void invalidateArea(const Rectangle& rArea) const;
    void invalidateAll() const;
    void invalidateHdl() const;
    void invalidateObject(const QdrObject& rObj);
    void rememberShownBounds();
    DECL_LINK(CaretBlinkHdl, void*);
    DECL_LINK(ModelChangedHdl, void*);
    /** The caret visible again and its blinking started anew (after a key or a click). */
    void restartCaret();
    void invalidateCaret();
    Rectangle caretRectOn(OutputDevice& rOut) const;
    /** The text edit's selection, a see-through band over each selected piece of a line. */
    void paintTextEditSelection(OutputDevice& rOut) const;

    QdrModel* mpModel;
    OutputDevice* mpOut;
    std::unique_ptr<QdrPageView> mpPageView;
    QdrMarkList maMarkList;
    Rectangle maWorkArea;
    bool mbMarkHdlHidden = false;
    // The marked table's controller, kept while that table stays marked alone.
    mutable std::shared_ptr<qdr::table::TableController> mpTableController;
    QdrPaintInfo maPaintInfo;
    QdrHdlList maHdlList;
    bool mbPageVisible = false;
    Color maAppBackground{COL_LIGHTGRAY};
    Color maDocumentColor{COL_WHITE};
    sal_uInt16 mnHdlSizePixel = 9;
    // Where each object of the shown page and its master was last painted, so that a change
    // repaints the place it left as well as the one it took.
    std::unordered_map<const QdrObject*, Rectangle> maShownBounds;

    QdrViewEditMode meEditMode = QDREDITMODE_EDIT;
    bool mbExtendedMouseDispatch = true;
    sal_uInt16 mnCurrentIdent = OBJ_NONE;
    sal_uInt32 mnCurrentInvent = QdrInventor;
    bool mbOrtho = false;
    bool mbCreateAtCenter = false;
    bool mbResizeAtCenter = false;
    Action meAction = Action::None;
    Point maActionStart;
    Point maActionNow;
    long mnMinMov = 0;
    bool mbMinMoved = false;
    sal_uInt16 mnCreatePoint = 0;
    bool mbCreateControlDrag = false;
    QdrHelpLine::Kind meHelpLineKind = QdrHelpLine::POINT;
    // The place in the page's lines of a line dragged from there, and where it stood.
    std::optional<size_t> moDraggedHelpLine;
    Point maDraggedHelpLineStart;
    bool mbGlueEditMode = false;
    bool mbGlueVisible = false;
    tools::WeakReference<QdrObject> mxConnectMarker;
    // The objects and glue points the ends of the connector being created go to.
    struct CreateEnd
    {
        tools::WeakReference<QdrObject> xNode;
        sal_uInt16 nGlueId = 0xFFFF;
    };
    CreateEnd maCreateEnds[2];
    bool mbInsGluePointMode = false;
    bool mbDesignMode = true;
    // The marked glue points: an object of the marked ones and the id of its own point.
    std::vector<std::pair<const QdrObject*, sal_uInt16>> maGlueMarks;
    std::vector<std::pair<const QdrObject*, sal_uInt16>> maPointMarks; // object, point index
    bool mbInsObjPointMode = false;
    bool mbPointInserted = false;
    // The point drag: the paths as they were when it began, with their undo actions.
    struct PointDragState;
    std::unique_ptr<PointDragState> mpPointDrag;
    bool mbUnmarkRect = false;
    QdrHdlKind meDragHdl = HDL_MOVE;
    QdrDragMode meDragMode = SDRDRAG_MOVE;
    QdrCrookMode meCrookMode = SDRCROOK_ROTATE;
    Point maRef1;
    Point maRef2;
    // The rotation centre follows the marks until it is dragged.
    bool mbRefFollowsMarks = false;
    std::unique_ptr<QdrDragMethod> mpDragMethod;
    Rectangle maDragStartRect;
    std::unique_ptr<QdrObject> mpCreateObj;
    tools::WeakReference<QdrObject> mxLastCreated;
    // The press on a macro object: the object, where it began and where the pointer is.
    tools::WeakReference<QdrObject> mxMacroObj;
    Point maMacroDownPos;
    Point maMacroPos;
    long mnMacroTol = 0;
    OutputDevice* mpMacroOut = nullptr;
    bool mbMacroDown = false;

    rtl::OUString maActiveLayer;
    SetOfByte maHiddenLayers;
    SetOfByte maLockedLayers;
    SetOfByte maUnprintableLayers;

    QdrObject* mpTextEditObj = nullptr;
    std::unique_ptr<QdrOutliner> mpTextEditOutliner;
    std::unique_ptr<OutlinerView> mpTextEditView;
    Rectangle maTextEditStartRect;
    sal_Int32 mnTextEditText = 0;            // which of the object's texts is edited
    std::vector<long> maTableRowsBeforeEdit; // an edited table's row heights at its start
    Timer maCaretTimer;
    Timer maModelChangedTimer;
    bool mbCaretShown = true;
    bool mbCaretOn = true;
    Rectangle maPaintedCaret;
    // The caret as last laid out, kept while the text, the caret's place, the frame and the
    // device's mapping stay: a blink or a paint does not lay the text out again.
    struct CaretLayout
    {
        const OutputDevice* pOut = nullptr;
        MapMode aMapMode;
        const QdrObject* pObj = nullptr;
        Rectangle aFrame;
        sal_uInt32 nTextChange = 0;
        ESelection aSelection;
        Rectangle aCaret;
        long nAngle = 0;
        Polygon aTurned; // the caret of a turned frame, aCaret its bounds
    };
    mutable std::optional<CaretLayout> moCaretLayout;
    struct Settings
    {
        bool bGridVisible = false;
        bool bGridFront = false;
        bool bHlplFront = false;
        bool bGridSnap = false;
        bool bBordSnap = false;
        bool bHlplSnap = false;
        bool bOFrmSnap = false;
        bool bOPntSnap = false;
        bool bHlplVisible = false;
        bool bDragStripes = false;
        bool bPlusHandlesAlwaysVisible = false;
        bool bMarkedHitMovesAlways = false;
        bool bMoveOnlyDragging = false;
        bool bNoDragXorPolys = false;
        bool bCrookNoContortion = false;
        bool bAngleSnapEnabled = false;
        bool bBigOrtho = false;
        bool bEliminatePolyPoints = false;
        bool bSolidMarkHdl = false;
        bool bSolidDragging = false;
        bool bQuickTextEditMode = false;
        bool bMasterPagePaintCaching = false;
        bool bFrameHandles = true;
        Size aGridCoarse = {};
        Size aGridFine = {};
        sal_Int32 nSnapAngle = 0;
        sal_uInt16 nSnapMagneticPixel = 0;
        sal_Int32 nEliminatePolyPointLimitAngle = 0;
        Fraction aSnapGridWidthX{1, 1};
        Fraction aSnapGridWidthY{1, 1};
    };
    Settings maSettings;
};
