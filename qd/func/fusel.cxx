// The selection function: marking by click and rectangle, dragging objects and handles in each
// transformation mode, and clicks that run an object's action.

#include <func/fusel.hxx>

#include <shapekit/svdoole2.hxx>
#include <func/futext.hxx>
#include <slots/editslots.hxx>

#include <viewshell/drawshellaccess.hxx>
#include <func/navigatorjump.hxx>
#include <docmodel/anminfo.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/bindings.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>

#include <view/view.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/stlpool.hxx>
#include <modulebase/moduleservices.hxx>

#include <appframe/commonslots.hxx>
#include <basetools/urlobj.hxx>
#include <docshell/drawdocshell.hxx>
#include <guikit/msgbox.hxx>
#include <modulebase/qdresid.hxx>
#include <uitools/imap.hxx>
#include <guikit/event.hxx>
#include <shapekit/svdundo.hxx>
#include <uitools/style.hxx>
#include <shapekit/obj3d.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/bmpmask.hxx>
#include <shapekit/extrusionbar.hxx>
#include <shapekit/svdograf.hxx>
#include <mediakit/mediaplayer.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/frame/DispatchResultEvent.hxx>
#include <com/tav/quor/frame/DispatchResultState.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XDispatchResultListener.hxx>
#include <com/tav/quor/frame/XNotifyingDispatch.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/tablecontroller.hxx>
#include <viewshell/toolbarmanager.hxx>
#include <viewshell/viewshellbase.hxx>
#include <shapekit/xitems.hxx>

#include <cmath>
#include <memory>
#include <cstdlib>

namespace qd
{
namespace
{
QdrDragMode dragModeOf(sal_uInt16 nSlot)
{
    switch (nSlot)
    {
    case SID_OBJECT_ROTATE:
        return SDRDRAG_ROTATE;
    case SID_CONVERT_TO_3D_LATHE:
    case SID_OBJECT_MIRROR:
        return SDRDRAG_MIRROR;
    case SID_OBJECT_CROOK_ROTATE:
    case SID_OBJECT_CROOK_SLANT:
    case SID_OBJECT_CROOK_STRETCH:
        return SDRDRAG_CROOK;
    case SID_OBJECT_TRANSPARENCE:
        return SDRDRAG_TRANSPARENCE;
    case SID_OBJECT_GRADIENT:
        return SDRDRAG_GRADIENT;
    case SID_OBJECT_SHEAR:
        return SDRDRAG_SHEAR;
    case SID_OBJECT_CROP:
        return SDRDRAG_CROP;
    default:
        return SDRDRAG_MOVE;
    }
}

// "Start the program "%"?": the placeholder is the program's path.
constexpr sal_uInt16 STR_RUN_PROGRAM = 20632;

// A file name of the document as a URL: a URL as it is, an absolute path as a file, a relative
// one against the folder of the document's own URL (none for a new document).
INetURLObject resolveAgainst(const rtl::OUString& rName, const rtl::OUString& rBase)
{
    if (rName.isEmpty())
        return INetURLObject();
    if (rName[0] == u'/')
        return INetURLObject(INetURLObject::GetFileURLFromSystemPath(rName));
    if (INetURLObject aAbsolute(rName); !aAbsolute.HasError())
        return aAbsolute;
    INetURLObject aURL(rBase);
    if (rBase.isEmpty() || aURL.HasError() || !aURL.removeSegment())
        return INetURLObject();
    sal_Int32 nIndex = 0;
    do
    {
        const rtl::OUString aSegment = rName.getToken(0, u'/', nIndex);
        if (aSegment == u"..")
            aURL.removeSegment();
        else if (!aSegment.isEmpty() && aSegment != u".")
            aURL.insertName(aSegment);
    } while (nIndex >= 0);
    return aURL;
}

constexpr sal_uInt16 SID_FONTWORK_GALLERY_EDITOR = 13026;
// The key modifier the gallery's request carries.
constexpr sal_uInt16 FONTWORK_GALLERY_MODIFIER = 4;

constexpr char16_t SCRIPT_PROTOCOL[] = u"vnd.tav.quor.script:";

// What a script dispatched for a click answered: the click is taken only on a boolean true.
class ScriptAnswer : public cppo::WeakImplHelper<com::tav::quor::frame::XDispatchResultListener>
{
public:
    void dispatchFinished(const com::tav::quor::frame::DispatchResultEvent& rEvent) override
    {
        bool bTrue = false;
        mbTrue = rEvent.State == com::tav::quor::frame::DispatchResultState::SUCCESS &&
                 (rEvent.Result >>= bTrue) && bTrue;
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    bool mbTrue = false;
};

bool isMirrorAxisHandle(QdrHdlKind eKind)
{
    return eKind == HDL_REF1 || eKind == HDL_REF2 || eKind == HDL_MIRX;
}

// Whether the point lies on the first side of the line through the axis' first point: the
// angle from it, less 270 degrees, below 180.
bool mirrorSideOf(const Point& rRef1, const Point& rPnt)
{
    double fDeg =
        std::atan2(-double(rPnt.Y() - rRef1.Y()), double(rPnt.X() - rRef1.X())) * 180.0 / M_PI;
    fDeg = std::fmod(fDeg - 270.0 + 720.0, 360.0);
    return fDeg < 180.0;
}
} // namespace

FuSelection::FuSelection(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                         QfxRequest& rReq)
    : FuDraw(pViewSh, pWin, pView, pDoc, rReq)
{
}

FuSelection::~FuSelection()
{
    if (View* pView = GetView())
    {
        pView->UnmarkAllPoints();
        pView->Reset3DCreation();
        if (pView->GetDragMode() != SDRDRAG_MOVE)
            pView->SetDragMode(SDRDRAG_MOVE);
    }
    stopSound();
}

void FuSelection::Activate()
{
    if (View* pView = GetView())
    {
        pView->Reset3DCreation();
        const QdrDragMode eMode = dragModeOf(GetSlotID());
        if (pView->GetDragMode() != eMode)
        {
            pView->SetDragMode(eMode);
            if (eMode == SDRDRAG_CROOK)
                pView->SetCrookMode(GetSlotID() == SID_OBJECT_CROOK_ROTATE  ? SDRCROOK_ROTATE
                                    : GetSlotID() == SID_OBJECT_CROOK_SLANT ? SDRCROOK_SLANT
                                                                            : SDRCROOK_STRETCH);
        }
        if (GetSlotID() != SID_OBJECT_ROTATE)
            mbTempRotation = false;
        else if (auto* pDrawShell = dynamic_cast<DrawShellAccess*>(GetViewShell()))
            pDrawShell->RememberToolBoxCommand(SID_OBJECT_ROTATE);
        if (GetSlotID() == SID_CONVERT_TO_3D_LATHE && !pView->Is3DRotationCreationActive())
        {
            mbSuppressSelectionChanges = true;
            pView->Start3DCreation();
            mbSuppressSelectionChanges = false;
        }
    }
    FuDraw::Activate();
}

void FuSelection::Deactivate()
{
    if (GetWindow())
        GetWindow()->SetPointer(POINTER_ARROW);
    FuDraw::Deactivate();
}

void FuSelection::forcePointer(const Point& rPnt, bool bAlt)
{
    View* pView = GetView();
    ::Window* pWin = GetWindow();
    if (!pView || !pWin)
        return;
    sal_uInt16 nPointer = POINTER_ARROW;
    const bool bMarkedHit = pView->IsMarkedObjHit(rPnt, PixelToLogic(HIT_TOLERANCE_PIXELS));
    if (pView->IsAction() || pView->PickHandle(rPnt))
        nPointer = POINTER_ARROW;
    else if (isWaterCanMode())
        nPointer = POINTER_FILL;
    else if (const std::optional<bool> oPipette = pipetteState())
        nPointer = *oPipette ? POINTER_REFHAND : POINTER_ARROW;
    else if (bMarkedHit && pView->GetDragMode() == SDRDRAG_ROTATE && isSingle3DMarked())
        nPointer = POINTER_ROTATE;
    else if (QdrObject* pObj = pickObject(rPnt); pObj && !bAlt && !bMarkedHit &&
                                                 dynamic_cast<DrawShellAccess*>(GetViewShell()) &&
                                                 (isInteractiveAt(*pObj, rPnt) || urlFieldAt(rPnt)))
        nPointer = POINTER_REFHAND;
    else if (!bAlt && !IsDocReadOnly() && pView->IsQuickTextEditMode() && quickEditTarget(rPnt))
        nPointer = POINTER_TEXT;
    if (pWin->GetPointer() != nPointer)
        pWin->SetPointer(nPointer);
}

std::optional<bool> FuSelection::pipetteState() const
{
    ViewShell* pShell = GetViewShell();
    QfxViewFrame* pFrame = pShell ? pShell->GetViewFrame() : nullptr;
    if (!pFrame || !pFrame->HasChildWindow(QvxBmpMaskChildWindow::GetChildWindowId()))
        return std::nullopt;
    const auto* pChild = dynamic_cast<QvxBmpMaskChildWindow*>(
        pFrame->GetChildWindow(QvxBmpMaskChildWindow::GetChildWindowId()));
    const QvxBmpMask* pMask = pChild ? pChild->GetBmpMask() : nullptr;
    return pMask && pMask->IsPipetteOn();
}

bool FuSelection::isSingle3DMarked() const
{
    const QdrMarkList& rMarks = GetView()->GetMarkedObjectList();
    return rMarks.GetMarkCount() == 1 &&
           rMarks.GetMark(0)->GetMarkedQdrObj()->GetObjInventor() == E3dInventor;
}

bool FuSelection::isInteractiveAt(QdrObject& rObj, const Point& rPnt) const
{
    namespace presentation = com::tav::quor::presentation;
    if (!isHitWellInside(rObj, rPnt))
        return false;
    if (const IMapObject* pArea = GetHitImageMapObject(&rObj, rPnt);
        pArea && !pArea->GetURL().isEmpty())
        return true;
    const QdAnimationInfo* pInfo = GetDoc()->GetDocumentType() == DOCUMENT_TYPE_IMPRESS
                                       ? GetAnimationInfoIfAny(&rObj)
                                       : nullptr;
    if (!pInfo)
        return false;
    // The actions runClickAction runs here; the others belong to the show.
    switch (presentation::ClickAction(pInfo->meClickAction))
    {
    case presentation::ClickAction_PREVPAGE:
    case presentation::ClickAction_NEXTPAGE:
    case presentation::ClickAction_FIRSTPAGE:
    case presentation::ClickAction_LASTPAGE:
    case presentation::ClickAction_BOOKMARK:
    case presentation::ClickAction_DOCUMENT:
    case presentation::ClickAction_PROGRAM:
    case presentation::ClickAction_SOUND:
    case presentation::ClickAction_VERB:
    case presentation::ClickAction_MACRO:
        return true;
    default:
        return false;
    }
}

void FuSelection::end3DCreation()
{
    View* pView = GetView();
    mbSuppressSelectionChanges = true;
    pView->End3DCreation();
    mbSuppressSelectionChanges = false;
}

FunctionReference FuSelection::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                      QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuSelection(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

// A press runs an object's click action, selects a cell of the marked table (Shift extends the
// cells), drags a handle or a marked object, or marks what lies under it and drags it, else
// begins a rubber band; the watering can only notes its candidate.
bool FuSelection::MouseButtonDown(const MouseEvent& rMEvt)
{
    bool bReturn = FuDraw::MouseButtonDown(rMEvt);
    View* pView = GetView();
    mbButtonDown = true;
    mbSelectionChanged = false;
    if (!pView)
        return bReturn;
    if (pView->IsAction())
    {
        if (rMEvt.IsRight())
            pView->BrkAction();
        return true;
    }
    if (!rMEvt.IsLeft() && !rMEvt.IsRight())
        return bReturn;
    if (isPointMode())
        return pointModeButtonDown(rMEvt) || bReturn;

    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    const bool bShift = rMEvt.IsShift();
    const bool bAlt = (rMEvt.GetModifier() & KEY_MOD2) != 0;
    const bool bReadOnly = IsDocReadOnly();
    if (GetWindow())
        GetWindow()->CaptureMouse();
    QdrHdl* pHdl = pView->PickHandle(maPressPosition);
    mbPressedHandle = pHdl != nullptr;
    mbPressedAxisHandle = pHdl && isMirrorAxisHandle(pHdl->GetKind());
    mbMirrorSide = mirrorSideOf(pView->GetRef1(), maPressPosition);
    if (!pHdl && pView->Is3DRotationCreationActive())
    {
        end3DCreation();
        pView->Reset3DCreation();
    }

    mpWaterCanCandidate = nullptr;
    const bool bWaterCan = isWaterCanMode();
    if (!bAlt && !pHdl && beginMacroPress())
        return true;
    // An object's interaction runs on a press; only what has none is marked.
    if (!bAlt && !rMEvt.IsRight() && !pHdl && !pView->IsMarkedObjHit(maPressPosition, nTol) &&
        dynamic_cast<DrawShellAccess*>(GetViewShell()))
    {
        if (QdrObject* pObj = pickObject(maPressPosition);
            pObj && AnimateObj(pObj, maPressPosition))
            return true;
    }
    // A link in an unmarked text opens at a click (with Ctrl in a frame of its own); with Alt
    // its object is marked instead.
    if (!bAlt && rMEvt.IsLeft() && rMEvt.GetClicks() == 1 && !pHdl &&
        !pView->IsMarkedObjHit(maPressPosition, nTol) && openURLAt(maPressPosition, rMEvt.IsMod1()))
        return true;
    // Quick edit: a press inside a text frame types there at once, with Shift too (which leaves
    // the other marks to the text tool); its border still marks.
    if (!bReadOnly && !bWaterCan && !bAlt && !rMEvt.IsMod1() && rMEvt.IsLeft() &&
        rMEvt.GetClicks() == 1 && !pHdl && quickEdit(bShift))
        return true;
    // A press in the marked table selects its cell; with shift it extends the cells selected
    // rather than unmarking the table.
    mbPressedInMarkedTable = false;
    if (!pHdl && !rMEvt.IsRight() && !bAlt && selectTableCell(bShift))
    {
        if (bShift)
            return true;
        mbPressedInMarkedTable = rMEvt.GetClicks() == 1 && !rMEvt.IsMod1();
    }
    // A press on a handle or a marked object drags it.
    if (!bReadOnly && rMEvt.GetClicks() != 2 &&
        (pHdl || (pView->IsMarkedObjHit(maPressPosition, nTol) && !bShift && !bAlt)))
    {
        if (bWaterCan)
            mpWaterCanCandidate = pickObject(maPressPosition);
        if (!rMEvt.IsRight())
        {
            pView->BegDragObj(maPressPosition, pHdl, nTol);
            if (!pHdl && !bWaterCan)
                StartDragTimer();
        }
        return true;
    }
    // The watering can marks nothing: the release gives the object its style.
    if (bWaterCan)
    {
        if (!bShift && !bAlt)
            mpWaterCanCandidate = pickObject(maPressPosition);
        return bReturn;
    }

    if (!bShift && !bAlt)
        pView->UnmarkAllObj();
    bool bMarked = false;
    if (!rMEvt.IsMod1())
    {
        if (bAlt)
            bMarked = pView->MarkNextObj(bShift);
        else
            bMarked = pView->MarkObj(maPressPosition, nTol,
                                     bShift && pView->GetMarkedObjectList().GetMarkCount() > 1);
    }
    mbSelectionChanged = true;
    if (bMarked)
        selectTableCell(false);
    if (!bReadOnly && bMarked && (!bShift || pView->IsMarkedObjHit(maPressPosition, nTol)))
    {
        if (!rMEvt.IsRight())
        {
            QdrHdl* pPressedHdl = pView->PickHandle(maPressPosition);
            pView->BegDragObj(maPressPosition, pPressedHdl, nTol);
            if (!pPressedHdl)
                StartDragTimer();
        }
    }
    else if (!rMEvt.IsRight())
        pView->BegMarkObj(maPressPosition);
    return true;
}

bool FuSelection::beginMacroPress()
{
    View* pView = GetView();
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    if (pView->IsMarkedObjHit(maPressPosition, nTol))
        return false;
    QdrObject* pMacroObj = pView->PickMacroObj(maPressPosition, nTol);
    if (!pMacroObj)
        return false;
    pView->BegMacroObj(maPressPosition, nTol, pMacroObj, GetWindow());
    return true;
}

bool FuSelection::quickEdit(bool bKeepMarks)
{
    View* pView = GetView();
    QdrTextObj* pText = pView->IsQuickTextEditMode() ? quickEditTarget(maPressPosition) : nullptr;
    QfxViewFrame* pFrame = pText ? GetViewShell()->GetViewFrame() : nullptr;
    if (!pFrame)
        return false;
    if (!bKeepMarks)
        pView->UnmarkAllObj();
    pView->MarkObj(pText, pView->GetQdrPageView());
    // The text tool takes over, with the caret at the press. This function is replaced inside
    // the call: nothing of it is touched after.
    pFrame->GetDispatcher()->Execute(SID_TEXTEDIT, QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
    return true;
}

bool FuSelection::selectTableCell(bool bExtend)
{
    View* pView = GetView();
    qdr::table::TableController* pCells = pView ? pView->getSelectionController() : nullptr;
    if (!pCells || !pCells->SelectCellAt(maPressPosition, bExtend))
        return false;
    // what the table commands can do follows the cells selected
    if (ViewShell* pShell = GetViewShell(); pShell && pShell->GetViewFrame())
        for (sal_uInt16 nSlot :
             {qdr::table::SID_TABLE_MERGE_CELLS, qdr::table::SID_TABLE_SPLIT_CELL,
              qdr::table::SID_TABLE_DELETE_ROWS, qdr::table::SID_TABLE_DELETE_COLUMNS,
              qdr::table::SID_TABLE_VERT_TOP, qdr::table::SID_TABLE_VERT_CENTER,
              qdr::table::SID_TABLE_VERT_BOTTOM})
            pShell->GetViewFrame()->GetBindings().Invalidate(nSlot);
    return true;
}

bool FuSelection::MouseMove(const MouseEvent& rMEvt)
{
    const bool bReturn = FuDraw::MouseMove(rMEvt);
    DragTimerMove();
    if (GetView() && GetView()->IsMacroObj())
    {
        GetView()->MovMacroObj(LogicPos(rMEvt));
        return bReturn;
    }
    if (!mbButtonDown)
        forcePointer(LogicPos(rMEvt), (rMEvt.GetModifier() & KEY_MOD2) != 0);
    if (GetView() && GetView()->IsAction())
    {
        AutoScroll(rMEvt.GetPosPixel());
        GetView()->MovAction(LogicPos(rMEvt));
    }
    return bReturn;
}

bool FuSelection::MouseButtonUp(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    maDragTimer.Stop();
    mbDragStartedByTimer = false;
    if (!pView)
        return FuDraw::MouseButtonUp(rMEvt);
    if (pView->IsMacroObj())
    {
        mbButtonDown = false;
        if (GetWindow())
            GetWindow()->ReleaseMouse();
        FuDraw::MouseButtonUp(rMEvt);
        // Last: the macro may replace this function.
        pView->EndMacroObj();
        return true;
    }
    if (isPointMode() || pView->IsDragPoints() || pView->IsMarkPoints())
    {
        pointModeButtonUp(rMEvt);
        return false;
    }
    const bool bDragged = pView->IsDragObj() || pView->IsDragRefPoint();
    const Point aPnt = LogicPos(rMEvt);
    const long nMinMove = PixelToLogic(HIT_TOLERANCE_PIXELS);
    const bool bCountsAsDrag = rMEvt.IsShift() || rMEvt.IsMod1() ||
                               (rMEvt.GetModifier() & KEY_MOD2) || mbSelectionChanged ||
                               std::abs(aPnt.X() - maPressPosition.X()) >= nMinMove ||
                               std::abs(aPnt.Y() - maPressPosition.Y()) >= nMinMove;
    const bool bLatheDrag = bDragged && GetSlotID() == SID_CONVERT_TO_3D_LATHE && bCountsAsDrag;
    if (bLatheDrag && mbPressedHandle && !mbPressedAxisHandle &&
        pView->Is3DRotationCreationActive() && mirrorSideOf(pView->GetRef1(), aPnt) != mbMirrorSide)
    {
        // A handle dragged across the axis makes the body of the shape as it was.
        pView->BrkAction();
        end3DCreation();
        SetSlotID(SID_OBJECT_SELECT);
        Activate();
    }
    else
    {
        if (pView->IsDragObj())
            pView->EndDragObj(isDragWithCopy(rMEvt));
        else if (pView->IsAction())
            pView->EndAction();
        // A click in a cell of the marked table types into that cell: queued, as the text
        // tool replaces this function.
        if (mbPressedInMarkedTable && !bCountsAsDrag && rMEvt.IsLeft() && !IsDocReadOnly())
            DispatchAsync(SID_TEXTEDIT);
        else if (bDragged && !bCountsAsDrag && GetSlotID() != SID_CONVERT_TO_3D_LATHE)
            toggleRotationMode(rMEvt);
        if (bLatheDrag && !mbPressedHandle && !pView->Is3DRotationCreationActive())
        {
            mbSuppressSelectionChanges = true;
            pView->Start3DCreation();
            mbSuppressSelectionChanges = false;
        }
    }
    if (isWaterCanMode())
        applyWaterCan(rMEvt);
    mbPressedHandle = mbPressedAxisHandle = mbPressedInMarkedTable = false;
    if (rMEvt.GetClicks() == 2 && rMEvt.IsLeft() && mbButtonDown && !rMEvt.IsMod1() &&
        !rMEvt.IsShift())
        DoubleClick(rMEvt);
    mbButtonDown = false;
    if (GetWindow())
        GetWindow()->ReleaseMouse();
    FuDraw::MouseButtonUp(rMEvt);
    if ((GetSlotID() == SID_OBJECT_SELECT || pView->AreObjectsMarked()) && isDragModeAllowed())
        return false;
    // Nothing left the mode could work on: back to the plain selection tool (queued, as it
    // replaces this function).
    DispatchAsync(SID_OBJECT_SELECT);
    return true;
}

QdrObject* FuSelection::pickObject(const Point& rPnt) const
{
    return GetView() ? GetView()->PickObj(rPnt, PixelToLogic(HIT_TOLERANCE_PIXELS)) : nullptr;
}

std::optional<QvxURLField> FuSelection::urlFieldAt(const Point& rPnt) const
{
    if (!GetWindow() || !GetView() || !dynamic_cast<DrawShellAccess*>(GetViewShell()))
        return std::nullopt;
    std::optional<QvxURLField> oURL =
        GetView()->PickURLField(rPnt, PixelToLogic(HIT_TOLERANCE_PIXELS), *GetWindow());
    if (oURL && oURL->GetURL().isEmpty())
        return std::nullopt;
    return oURL;
}

bool FuSelection::openURLAt(const Point& rPnt, bool bNewFrame)
{
    const std::optional<QvxURLField> oURL = urlFieldAt(rPnt);
    QfxViewFrame* pFrame = oURL ? GetViewShell()->GetViewFrame() : nullptr;
    if (!pFrame)
        return false;
    GetWindow()->ReleaseMouse();
    OpenURLInFrame(*pFrame, oURL->GetURL(), mediumName(), bNewFrame);
    return true;
}

QdrTextObj* FuSelection::quickEditTarget(const Point& rPnt) const
{
    View* pView = GetView();
    QdrTextObj* pText = FuText::EditableText(pickObject(rPnt));
    // A table's cells are chosen by its own clicks; a shape's text opens by a double click.
    if (!pText || !dynamic_cast<DrawShellAccess*>(GetViewShell()) || !pView->GetQdrPageView() ||
        pText->GetPage() != pView->GetQdrPageView()->GetPage())
        return nullptr;
    const sal_uInt16 nKind = pText->GetObjIdentifier();
    const bool bTextKind = nKind == OBJ_TEXT || nKind == OBJ_TITLETEXT || nKind == OBJ_OUTLINETEXT;
    if (nKind == OBJ_TABLE || !(bTextKind || pText->IsTextFrame()) ||
        (pText->IsEmptyPresObj() && !bTextKind))
        return nullptr;
    // The point as the unturned frame sees it.
    Point aPnt = rPnt;
    const Rectangle& rFrame = pText->GetLogicRect();
    if (const sal_Int32 nAngle = pText->GetRotateAngle())
    {
        const double f = -nAngle * M_PI / 18000.0;
        RotatePoint(aPnt, rFrame.TopLeft(), std::sin(f), std::cos(f));
    }
    const long nBorder = PixelToLogic(HIT_TOLERANCE_PIXELS);
    if (rFrame.GetWidth() <= 4 * nBorder || rFrame.GetHeight() <= 4 * nBorder)
        return nullptr;
    const Rectangle aInner(rFrame.Left() + nBorder, rFrame.Top() + nBorder,
                           rFrame.Right() - nBorder, rFrame.Bottom() - nBorder);
    return aInner.IsInside(aPnt) ? pText : nullptr;
}

bool FuSelection::AnimateObj(QdrObject* pObj, const Point& rPnt)
{
    // The caller makes sure the view is a draw view shell's.
    QfxViewFrame* pFrame = GetViewShell()->GetViewFrame();
    if (!pFrame)
        return false;
    if (!isHitWellInside(*pObj, rPnt))
        return false;
    if (const IMapObject* pArea = GetHitImageMapObject(pObj, rPnt);
        pArea && !pArea->GetURL().isEmpty())
    {
        GetWindow()->ReleaseMouse();
        OpenURLInFrame(*pFrame, pArea->GetURL(), mediumName());
        return true;
    }
    if (GetDoc()->GetDocumentType() != DOCUMENT_TYPE_IMPRESS)
        return false;
    const QdAnimationInfo* pInfo = GetAnimationInfoIfAny(pObj);
    return pInfo && runClickAction(*pObj, *pInfo, *pFrame);
}

bool FuSelection::isHitWellInside(const QdrObject& rObj, const Point& rPnt) const
{
    // A filled area reacts only well inside its outline, not at its very edge; an unfilled or
    // open object is hit on its outline, so the pick alone decides.
    const bool bFilled =
        static_cast<const XFillStyleItem&>(rObj.GetMergedItem(XATTR_FILLSTYLE)).GetValue() !=
        XFILL_NONE;
    if (!rObj.IsClosedObj() || !bFilled)
        return true;
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    for (const Point& rProbe :
         {Point(rPnt.X() + 2 * nTol, rPnt.Y()), Point(rPnt.X() - 2 * nTol, rPnt.Y()),
          Point(rPnt.X(), rPnt.Y() + 2 * nTol), Point(rPnt.X(), rPnt.Y() - 2 * nTol)})
        if (!rObj.IsHit(rProbe, sal_uInt16(nTol)))
            return false;
    return true;
}

rtl::OUString FuSelection::mediumName() const
{
    const DrawDocShell* pDocShell = GetDoc()->GetDocSh();
    return pDocShell ? pDocShell->GetMediumName() : rtl::OUString();
}

bool FuSelection::runClickAction(QdrObject& rObj, const QdAnimationInfo& rInfo,
                                 QfxViewFrame& rFrame)
{
    namespace presentation = com::tav::quor::presentation;
    sal_uInt16 nJump = 0;
    switch (presentation::ClickAction(rInfo.meClickAction))
    {
    case presentation::ClickAction_PREVPAGE:
        nJump = PAGE_PREVIOUS;
        break;
    case presentation::ClickAction_NEXTPAGE:
        nJump = PAGE_NEXT;
        break;
    case presentation::ClickAction_FIRSTPAGE:
        nJump = PAGE_FIRST;
        break;
    case presentation::ClickAction_LASTPAGE:
        nJump = PAGE_LAST;
        break;
    case presentation::ClickAction_BOOKMARK:
    {
        GetWindow()->ReleaseMouse();
        const QfxStringItem aBookmark(SID_NAVIGATOR_OBJECT, rInfo.maBookmark);
        rFrame.GetDispatcher()->Execute(SID_NAVIGATOR_OBJECT, QFX_CALLMODE_RECORD, {&aBookmark});
        return true;
    }
    case presentation::ClickAction_DOCUMENT:
        GetWindow()->ReleaseMouse();
        if (!rInfo.maBookmark.isEmpty())
            OpenURLInFrame(rFrame, rInfo.maBookmark, mediumName());
        return true;
    case presentation::ClickAction_PROGRAM:
        GetWindow()->ReleaseMouse();
        openProgram(rInfo.maBookmark, rFrame);
        return true;
    case presentation::ClickAction_SOUND:
        GetWindow()->ReleaseMouse();
        playSound(rInfo.maBookmark);
        return true;
    case presentation::ClickAction_VERB:
    {
        GetWindow()->ReleaseMouse();
        // The shell runs the verb on the one marked object.
        View* pView = GetView();
        pView->UnmarkAllObj();
        pView->MarkObj(&rObj, pView->GetQdrPageView());
        GetViewShell()->DoVerb(rInfo.mnVerb);
        return true;
    }
    case presentation::ClickAction_MACRO:
        GetWindow()->ReleaseMouse();
        return runScript(rInfo.maBookmark, rFrame);
    default:
        return false;
    }
    GetWindow()->ReleaseMouse();
    const QfxUInt16Item aJump(SID_NAVIGATOR_PAGE, nJump);
    rFrame.GetDispatcher()->Execute(SID_NAVIGATOR_PAGE, QFX_CALLMODE_RECORD, {&aJump});
    return true;
}

bool FuSelection::runScript(const rtl::OUString& rURL, QfxViewFrame& rFrame)
{
    namespace orv = com::tav::quor::orv;
    namespace frame = com::tav::quor::frame;
    // A macro named by library and module is of the office's Basic, which this system has not.
    if (!rURL.startsWith(SCRIPT_PROTOCOL))
        return false;
    const orv::Reference<frame::XDispatchProvider> xProvider(rFrame.GetFrame().GetFrameInterface(),
                                                             orv::QUERY);
    if (!xProvider.is())
        return false;
    com::tav::quor::util::URL aURL;
    aURL.Complete = aURL.Main = rURL;
    aURL.Protocol = SCRIPT_PROTOCOL;
    try
    {
        const orv::Reference<frame::XDispatch> xDispatch =
            xProvider->queryDispatch(aURL, rtl::OUString(), 0);
        const orv::Reference<frame::XNotifyingDispatch> xNotifying(xDispatch, orv::QUERY);
        if (!xNotifying.is())
        {
            // Without an answer the script cannot claim the click.
            if (xDispatch.is())
                xDispatch->dispatch(aURL, {});
            return false;
        }
        const rtl::Reference<ScriptAnswer> xAnswer = new ScriptAnswer;
        xNotifying->dispatchWithNotification(aURL, {}, xAnswer.get());
        return xAnswer->mbTrue;
    }
    catch (const orv::Exception&)
    {
        // A script that fails leaves the click to the marking.
        cppo::logDroppedException();
        return false;
    }
}

void FuSelection::playSound(const rtl::OUString& rURL)
{
    stopSound();
    try
    {
        mxSoundPlayer = videvur::createPlayer(resolveAgainst(rURL, mediumName()).GetMainURL());
        if (mxSoundPlayer.is())
            mxSoundPlayer->start();
    }
    catch (const com::tav::quor::orv::RuntimeException&)
    {
        // A sound the player cannot play leaves the click silent; it still counts as run.
        cppo::logDroppedException();
        mxSoundPlayer.clear();
    }
}

void FuSelection::stopSound()
{
    const com::tav::quor::orv::Reference<com::tav::quor::media::XPlayer> xPlaying =
        std::move(mxSoundPlayer);
    mxSoundPlayer.clear();
    if (!xPlaying.is())
        return;
    try
    {
        xPlaying->stop();
    }
    catch (const com::tav::quor::orv::RuntimeException&)
    {
        // A player that went is silent already.
        cppo::logDroppedException();
    }
}

void FuSelection::openProgram(const rtl::OUString& rFileName, QfxViewFrame& rFrame)
{
    const INetURLObject aURL = resolveAgainst(rFileName, mediumName());
    if (aURL.GetProtocol() != INET_PROT_FILE)
        return;
    // What runs is chosen by the document: the user sees the program's name and agrees first.
    const rtl::OUString aName = aURL.getFSysPath();
    QueryBox aAsk(GetWindow(), WB_YES_NO | WB_DEF_NO,
                  QdResId(STR_RUN_PROGRAM).toString().replaceAll(u"%", aName));
    if (aAsk.Execute() != RET_YES)
        return;
    const QfxStringItem aFile(SID_FILE_NAME, aURL.GetMainURL());
    const QfxBoolItem aBrowse(SID_BROWSE, true);
    rFrame.GetDispatcher()->Execute(SID_OPENDOC, QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD,
                                    {&aFile, &aBrowse});
}

bool FuSelection::isWaterCanMode()
{
    return IsModuleWaterCan();
}

void FuSelection::applyWaterCan(const MouseEvent& rMEvt)
{
    const QdrObject* pCandidate = mpWaterCanCandidate;
    mpWaterCanCandidate = nullptr;
    if (rMEvt.IsRight())
    {
        DispatchAsync(SID_UNDO);
        return;
    }
    QdrObject* pObj = pickObject(LogicPos(rMEvt));
    QdStyleSheetPool* pPool = GetDoc() ? GetDoc()->GetQdStyleSheetPool() : nullptr;
    auto* pSheet = pPool ? dynamic_cast<QfxStyleSheet*>(pPool->GetActualStyleSheet()) : nullptr;
    if (!pObj || pObj != pCandidate || !pSheet)
        return;
    QdrUndoFactory& rFactory = GetDoc()->GetQdrUndoFactory();
    std::unique_ptr<QdrUndoAction> pAttrUndo(rFactory.CreateUndoAttrObject(*pObj, true));
    GetDoc()->BegUndo(pAttrUndo->GetComment());
    GetDoc()->AddUndo(rFactory.CreateUndoGeoObject(*pObj));
    GetDoc()->AddUndo(pAttrUndo.release());
    pObj->SetStyleSheet(pSheet, true);
    GetDoc()->EndUndo();
}

bool FuSelection::isDragWithCopy(const MouseEvent& rMEvt) const
{
    const ViewShell* pShell = GetViewShell();
    const FrameView* pFrameView = pShell ? pShell->GetFrameView() : nullptr;
    return rMEvt.IsMod1() && pFrameView && pFrameView->GetSettings().bDragWithCopy &&
           !GetView()->IsPresObjSelected(false, true, false, false);
}

void FuSelection::toggleRotationMode(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    if (mbPressedHandle || rMEvt.IsRight())
        return;
    if (GetSlotID() == SID_OBJECT_ROTATE)
    {
        SetSlotID(SID_OBJECT_SELECT);
        Activate();
        return;
    }
    if (GetSlotID() != SID_OBJECT_SELECT || !pView->IsRotateAllowed())
        return;
    const bool bOne3D = isSingle3DMarked();
    const ViewShell* pShell = GetViewShell();
    const FrameView* pFrameView = pShell ? pShell->GetFrameView() : nullptr;
    if (!bOne3D && !(pFrameView && pFrameView->GetSettings().bClickChangeRotation))
        return;
    mbTempRotation = true;
    SetSlotID(SID_OBJECT_ROTATE);
    Activate();
}

bool FuSelection::isDragModeAllowed() const
{
    const View* pView = GetView();
    // A rotation body is made of the drawing layer's own shapes, and of no measure line.
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    if (GetSlotID() == SID_CONVERT_TO_3D_LATHE && rMarks.GetMarkCount() == 1)
    {
        const QdrObject* pObj = rMarks.GetMark(0)->GetMarkedQdrObj();
        if (pObj->GetObjInventor() != QdrInventor || pObj->GetObjIdentifier() == OBJ_MEASURE)
            return false;
    }
    switch (pView->GetDragMode())
    {
    case SDRDRAG_CROOK:
        return pView->IsCrookAllowed(pView->IsCrookNoContortion());
    case SDRDRAG_SHEAR:
        return pView->IsShearAllowed() || pView->IsDistortAllowed(false);
    case SDRDRAG_MOVE:
    case SDRDRAG_RESIZE:
    case SDRDRAG_ROTATE:
    case SDRDRAG_MIRROR:
    case SDRDRAG_DISTORT:
    case SDRDRAG_TRANSPARENCE:
    case SDRDRAG_GRADIENT:
    case SDRDRAG_CROP:
        break;
    }
    return true;
}

void FuSelection::DoubleClick(const MouseEvent&)
{
    View* pView = GetView();
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    if (IsDocReadOnly())
        return;
    // On empty space (or what lies outside the group) one group level is left.
    if (rMarks.GetMarkCount() == 0 && pView->IsGroupEntered())
    {
        pView->LeaveOneGroup();
        return;
    }
    if (rMarks.GetMarkCount() != 1)
        return;
    // An embedded object is activated in place, unless one of the document's already is.
    if (auto* pOle = dynamic_cast<QdrOle2Obj*>(rMarks.GetMark(0)->GetMarkedQdrObj()))
    {
        ActivateObject(pOle);
        return;
    }
    // A group or 3D scene of the page (not of its master) is entered.
    if (const QdrObject* pObj = rMarks.GetMark(0)->GetMarkedQdrObj();
        pObj->GetSubList() && pObj->GetPage() == pView->GetQdrPageView()->GetPage())
    {
        pView->EnterMarkedGroup();
        return;
    }
    // An empty picture placeholder asks for its picture.
    const QdrObject* pMarked = rMarks.GetMark(0)->GetMarkedQdrObj();
    if (dynamic_cast<const QdrGrafObj*>(pMarked) && pMarked->IsEmptyPresObj())
    {
        DispatchAsync(SID_INSERT_GRAPHIC);
        return;
    }
    // A fontwork shape asks for the fontwork gallery instead of its text.
    if (sal_uInt32 nFontwork = 0; qvx::checkForSelectedFontWork(pView, nFontwork))
    {
        if (QfxViewFrame* pFrame = GetViewShell()->GetViewFrame())
            pFrame->GetDispatcher()->Execute(SID_FONTWORK_GALLERY_EDITOR, QFX_CALLMODE_ASYNCHRON,
                                             {}, FONTWORK_GALLERY_MODIFIER);
        return;
    }
    // Queued: the text tool replaces this function, which must not die inside its own call.
    if (dynamic_cast<const QdrTextObj*>(pMarked))
        DispatchAsync(SID_TEXTEDIT);
}

bool FuSelection::SwitchToSelection()
{
    View* pView = GetView();
    if (pView && pView->Is3DRotationCreationActive())
    {
        pView->Reset3DCreation();
        DispatchAsync(SID_OBJECT_SELECT);
        return true;
    }
    // The selection tool is current already: Escape only ends or unmarks.
    return pView && escapeStep() != EscapeStep::Nothing;
}

void FuSelection::SelectionHasChanged()
{
    mbSelectionChanged = true;
    View* pView = GetView();
    if (pView && pView->Is3DRotationCreationActive() && !mbSuppressSelectionChanges)
    {
        pView->Reset3DCreation();
        SetSlotID(SID_OBJECT_SELECT);
        Activate();
    }
    FuDraw::SelectionHasChanged();
    // the object bars follow what is marked
    if (ViewShell* pShell = GetViewShell(); pShell && pView)
        if (std::shared_ptr<ToolBarManager> pManager =
                pShell->GetViewShellBase().GetToolBarManager())
            pManager->SelectionHasChanged(*pShell, *pView);
}
} // namespace qd
