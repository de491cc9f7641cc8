// The bezier object bar: its command interface, the point edits of the marked path run on the path
// editor, and the state of each command.

#include <view/bezierobjectbar.hxx>
#include <slots/editslots.hxx>

#include <docmodel/drawdoc.hxx>
#include <viewshell/functioncalls.hxx>
#include <modulebase/qdresid.hxx>
#include <slots/slottable.hxx>
#include <view/objectbarshell.hxx>
#include <view/smarttag.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpoledit.hxx>
#include <shapekit/svdundo.hxx>

namespace qd
{
namespace
{
// Runs the point commands of a path and reports their state. Execute and GetAttrState are bound by
// name as the slot handlers, and both ask getPathEditor which object edits points now: the view, a
// selected smart tag, or none. After each command Execute invalidates the bar, so the state is
// asked for again and GetAttrState rebuilds it from the editor's answers. Nothing about the points
// is cached here; the view, the tag and the current function hold it.
constexpr sal_uInt16 SID_BEZIER_DELETE = 10120;
constexpr sal_uInt16 SID_BEZIER_CLOSE = 10122;
constexpr sal_uInt16 SID_BEZIER_SMOOTH = 10123;
constexpr sal_uInt16 SID_BEZIER_CUTLINE = 10127;
constexpr sal_uInt16 SID_BEZIER_ELIMINATE_POINTS = 27030;
constexpr sal_uInt16 SID_BEZIER_CONVERT = 27065;
constexpr sal_uInt16 SID_BEZIER_EDGE = 27066;
constexpr sal_uInt16 SID_BEZIER_SYMMTR = 27067;
constexpr sal_uInt16 STR_UNDO_BEZCLOSE = 20127;
constexpr sal_uInt16 HID_BEZIER_OBJECT_BAR = 208;

// The slots GetAttrState disables together when the view forbids moving or resizing. A new command
// of the bar has to be added here too, or it stays enabled in that case.
constexpr sal_uInt16 aAllSlots[] = {SID_BEZIER_MOVE,    SID_BEZIER_INSERT,
                                    SID_BEZIER_DELETE,  SID_BEZIER_CUTLINE,
                                    SID_BEZIER_CONVERT, SID_BEZIER_EDGE,
                                    SID_BEZIER_SMOOTH,  SID_BEZIER_SYMMTR,
                                    SID_BEZIER_CLOSE,   SID_BEZIER_ELIMINATE_POINTS};

/** The current function, whose edit mode (move or insert points) the bar shows. */
FuPoor* currentFunction(ViewShell* pViewShell)
{
    return pViewShell ? pViewShell->GetCurrentFunction().get() : nullptr;
}

void initBezierBarInterface()
{
    // The compiler checks the member pointer but not the string beside it, so a renamed handler
    // needs its string changed by hand.
    slots::BindExecMember("qd::BezierObjectBar::Execute",
                          &ForwardExec<BezierObjectBar, &BezierObjectBar::Execute>);
    slots::BindStateMember("qd::BezierObjectBar::GetAttrState",
                           &ForwardState<BezierObjectBar, &BezierObjectBar::GetAttrState>);
}
} // namespace

TYPEINIT1(BezierObjectBar, QfxShell);

QfxInterface* BezierObjectBar::pInterface = nullptr;

QfxInterface* BezierObjectBar::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "BezierObjectBar", &initBezierBarInterface);
}

void BezierObjectBar::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

BezierObjectBar::BezierObjectBar(ViewShell* pViewShell, View* pView)
    : mpView(pView), mpViewShell(pViewShell)
{
    SetUpObjectBar(*this, pViewShell, pView, HID_BEZIER_OBJECT_BAR);
}

BezierObjectBar::~BezierObjectBar()
{
    SetRepeatTarget(nullptr);
}

IPolyPolygonEditorController* BezierObjectBar::getPathEditor() const
{
    if (!mpView)
        return nullptr;
    // Marked objects win over a selected smart tag, so the tag is asked only when nothing is
    // marked.
    if (mpView->AreObjectsMarked())
        return mpView;
    // The cast gives null both when no tag is selected and when the selected one does not edit
    // points. Callers have to expect null.
    return dynamic_cast<IPolyPolygonEditorController*>(mpView->getSmartTags().GetSelected().get());
}

void BezierObjectBar::Execute(QfxRequest& rReq)
{
    const sal_uInt16 nSlot = rReq.GetSlot();
    switch (nSlot)
    {
    case SID_BEZIER_INSERT:
    case SID_BEZIER_MOVE:
        // The slot id itself serves as the mode. GetAttrState reads it back and uses it as the id
        // of the item it checks. The path is not touched.
        functioncalls::SetPointEditMode(currentFunction(mpViewShell), nSlot);
        rReq.Ignore();
        break;
    case SID_BEZIER_DELETE:
    case SID_BEZIER_CUTLINE:
    case SID_BEZIER_CONVERT:
    case SID_BEZIER_SMOOTH:
    case SID_BEZIER_EDGE:
    case SID_BEZIER_SYMMTR:
    case SID_BEZIER_CLOSE:
    {
        IPolyPolygonEditorController* pEditor = getPathEditor();
        // An editor implies a view, because getPathEditor returns null without one; mpView needs
        // no test of its own here. No edit starts while the view is in the middle of another
        // action.
        if (pEditor && !mpView->IsAction())
        {
            switch (nSlot)
            {
            case SID_BEZIER_DELETE:
                pEditor->DeleteMarkedPoints();
                break;
            case SID_BEZIER_CUTLINE:
                pEditor->RipUpAtMarkedPoints();
                break;
            case SID_BEZIER_CONVERT:
                // The toggle value lets one command work both ways, so the caller need not know
                // whether the segments are lines or curves.
                pEditor->SetMarkedSegmentsKind(QDRPATHSEGMENT_TOGGLE);
                break;
            case SID_BEZIER_SMOOTH:
                pEditor->SetMarkedPointsSmooth(QDRPATHSMOOTH_ASYMMETRIC);
                break;
            case SID_BEZIER_EDGE:
                pEditor->SetMarkedPointsSmooth(QDRPATHSMOOTH_ANGULAR);
                break;
            case SID_BEZIER_SYMMTR:
                pEditor->SetMarkedPointsSmooth(QDRPATHSMOOTH_SYMMETRIC);
                break;
            case SID_BEZIER_CLOSE:
                // Works from the view's mark list rather than through pEditor, and brings its own
                // undo step.
                CloseFirstMarkedPath(*mpView);
                break;
            default:
                break;
            }
        }
        // The editor was picked before the edit. If it was the view, something was marked then, so
        // an empty mark list now means the edit removed the last marked object, as deleting all
        // its points can. The selection tool is then started asynchronously, after this handler
        // has returned.
        if (pEditor == mpView && !mpView->AreObjectsMarked() && mpViewShell &&
            mpViewShell->GetViewFrame())
            mpViewShell->GetViewFrame()->GetDispatcher()->Execute(SID_OBJECT_SELECT,
                                                                  QFX_CALLMODE_ASYNCHRON);
        rReq.Ignore();
        break;
    }
    case SID_BEZIER_ELIMINATE_POINTS:
        if (mpView)
            mpView->SetEliminatePolyPoints(!mpView->IsEliminatePolyPoints());
        Invalidate(SID_BEZIER_ELIMINATE_POINTS);
        rReq.Done();
        break;
    default:
        break;
    }
    // Reached for every slot, since no case returns early. Without an argument it covers the whole
    // bar, because one edit can change the state of several commands: a deleted point may also
    // change the smoothness or the closed state shown.
    Invalidate();
}

void CloseFirstMarkedPath(View& rView)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    // Looks at the first mark only. An empty mark list and a first object that is not a path both
    // give null.
    auto* pPath = rMarks.GetMarkCount()
                      ? dynamic_cast<QdrPathObj*>(rMarks.GetMark(0)->GetMarkedQdrObj())
                      : nullptr;
    QdrModel* pModel = rView.GetModel();
    // Leaves before the undo step is opened, so no empty step remains and every BegUndo has its
    // EndUndo.
    if (!pPath || !pModel)
        return;
    pModel->BegUndo(QdResId(STR_UNDO_BEZCLOSE).toString());
    rView.UnmarkAllPoints();
    // The undo action has to be made before ToggleClosed, while the path still has the geometry
    // that undo must bring back.
    if (pModel->IsUndoEnabled())
        pModel->AddUndo(pModel->GetQdrUndoFactory().CreateUndoGeoObject(*pPath));
    pPath->ToggleClosed();
    rView.EndUndo();
}

void BezierObjectBar::GetAttrState(QfxItemSet& rSet)
{
    if (!mpView)
        return;
    if (QdDrawDocument* pDoc = mpViewShell ? mpViewShell->GetDoc() : nullptr)
    {
        // The attributes of the marked objects go in first, so the slot states put or disabled
        // below have the last word.
        QfxItemSet aAttrSet(pDoc->GetItemPool());
        mpView->GetAttributes(aAttrSet);
        rSet.Put(aAttrSet, false);
    }
    // The mode is a slot id, so in insert mode the item SID_BEZIER_INSERT is put as true and
    // nothing is put for SID_BEZIER_MOVE.
    if (const std::optional<sal_uInt16> oMode =
            functioncalls::GetPointEditMode(currentFunction(mpViewShell)))
        rSet.Put(QfxBoolItem(*oMode, true));

    // One missing permission is enough to disable all ten commands, the mode put just above
    // included. The return keeps the code below from giving any of them a state again.
    if (!mpView->IsMoveAllowed() || !mpView->IsResizeAllowed())
    {
        for (sal_uInt16 nSlot : aAllSlots)
            rSet.DisableItem(nSlot);
        return;
    }
    IPolyPolygonEditorController* pEditor = getPathEditor();
    if (!pEditor || !pEditor->IsRipUpAtMarkedPointsPossible())
        rSet.DisableItem(SID_BEZIER_CUTLINE);
    if (!pEditor || !pEditor->IsDeleteMarkedPointsPossible())
        rSet.DisableItem(SID_BEZIER_DELETE);

    if (!pEditor || !pEditor->IsSetMarkedSegmentsKindPossible())
        rSet.DisableItem(SID_BEZIER_CONVERT);
    else
        switch (pEditor->GetMarkedSegmentsKind())
        {
        // Marked segments of both kinds have no single answer, so the command is shown as
        // undecided instead of on or off.
        case QDRPATHSEGMENT_DONTCARE:
        case QDRPATHSEGMENT_TOGGLE:
            rSet.InvalidateItem(SID_BEZIER_CONVERT);
            break;
        case QDRPATHSEGMENT_LINE:
            rSet.Put(QfxBoolItem(SID_BEZIER_CONVERT, false));
            break;
        case QDRPATHSEGMENT_CURVE:
            rSet.Put(QfxBoolItem(SID_BEZIER_CONVERT, true));
            break;
        }

    // The three smoothness commands exclude each other. At most one is put as true, and points of
    // mixed smoothness check none of them.
    if (!pEditor || !pEditor->IsSetMarkedPointsSmoothPossible())
    {
        rSet.DisableItem(SID_BEZIER_EDGE);
        rSet.DisableItem(SID_BEZIER_SMOOTH);
        rSet.DisableItem(SID_BEZIER_SYMMTR);
    }
    else
        switch (pEditor->GetMarkedPointsSmooth())
        {
        case QDRPATHSMOOTH_ANGULAR:
            rSet.Put(QfxBoolItem(SID_BEZIER_EDGE, true));
            break;
        case QDRPATHSMOOTH_ASYMMETRIC:
            rSet.Put(QfxBoolItem(SID_BEZIER_SMOOTH, true));
            break;
        case QDRPATHSMOOTH_SYMMETRIC:
            rSet.Put(QfxBoolItem(SID_BEZIER_SYMMTR, true));
            break;
        case QDRPATHSMOOTH_DONTCARE:
            break;
        }

    // Checked means closed: an open path gives false, a closed one true, and a mixture of both the
    // undecided state.
    if (!pEditor || !pEditor->IsOpenCloseMarkedObjectsPossible())
        rSet.DisableItem(SID_BEZIER_CLOSE);
    else
        switch (pEditor->GetMarkedObjectsClosedState())
        {
        case QDROBJCLOSED_DONTCARE:
            rSet.InvalidateItem(SID_BEZIER_CLOSE);
            break;
        case QDROBJCLOSED_OPEN:
            rSet.Put(QfxBoolItem(SID_BEZIER_CLOSE, false));
            break;
        case QDROBJCLOSED_CLOSED:
            rSet.Put(QfxBoolItem(SID_BEZIER_CLOSE, true));
            break;
        }

    // Eliminating points is a setting of the view, not of a smart tag, so the command is offered
    // only while the view itself is the editor.
    if (pEditor == mpView)
        rSet.Put(QfxBoolItem(SID_BEZIER_ELIMINATE_POINTS, mpView->IsEliminatePolyPoints()));
    else
        rSet.DisableItem(SID_BEZIER_ELIMINATE_POINTS);
}
} // namespace qd
