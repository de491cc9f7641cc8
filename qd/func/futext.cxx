// The text function: text frames made by click or drag, text opened and edited under the pointer,
// keys handed to the open text, and empty frames removed.

#include <func/futext.hxx>
#include <slots/editslots.hxx>

#include <func/navigatorjump.hxx>
#include <docshell/drawdocshell.hxx>

#include <view/view.hxx>
#include <viewshell/toolbarmanager.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>

#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <guikit/help.hxx>
#include <basetools/urlobj.hxx>
#include <itemstore/items.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/textitems.hxx>
#include <uitools/ctrltool.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/tablecontroller.hxx>
#include <shapekit/xitems.hxx>

namespace qd
{
namespace
{
// Turns presses, drags and clicks into new text frames or into editing of existing text, and
// passes keys to the open text. The object worked on is held in mxTextObj: EnterTextEdit opens it,
// and endTextEdit closes it and lets go of a frame the view deleted. A press decides between link,
// table cell, existing text, marking and a new frame, and the release finishes the action that was
// begun. The slot id decides the writing direction and whether a new frame grows with its text or
// scales the text to its size. GrowOrShrinkFont stands apart and works on the view it is given.
bool isVerticalSlot(sal_uInt16 nSlot)
{
    return nSlot == SID_ATTR_CHAR_VERTICAL || nSlot == SID_TEXT_FITTOSIZE_VERTICAL;
}

// The vertical fit command answers to both tests, so its frame is written vertically and also
// scales its text.
bool isFitToSizeSlot(sal_uInt16 nSlot)
{
    return nSlot == SID_TEXT_FITTOSIZE || nSlot == SID_TEXT_FITTOSIZE_VERTICAL;
}
} // namespace

FuText::FuText(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
               QfxRequest& rReq)
    : FuConstruct(pViewSh, pWin, pView, pDoc, rReq)
{
}

// Returns null for an object whose text this function does not open, and for null. The inventor is
// tested first because an object identifier has a meaning only together with its inventor.
QdrTextObj* FuText::EditableText(QdrObject* pObj)
{
    auto* pText = dynamic_cast<QdrTextObj*>(pObj);
    if (!pText || pText->GetObjInventor() != QdrInventor)
        return nullptr;
    switch (pText->GetObjIdentifier())
    {
    case OBJ_TEXT:
    case OBJ_TEXTEXT:
    case OBJ_TITLETEXT:
    case OBJ_OUTLINETEXT:
    case OBJ_RECT:
    case OBJ_CIRC:
    case OBJ_CUSTOMSHAPE:
    case OBJ_TABLE:
        return pText;
    default:
        return nullptr;
    }
}
// Only constructs the function. DoExecute is a separate call, unlike in the style and snap line
// functions, whose Create runs it at once.
FunctionReference FuText::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                 QdDrawDocument* pDoc, QfxRequest& rReq)
{
    return FunctionReference(new FuText(pViewSh, pWin, pView, pDoc, rReq));
}

void FuText::disposing()
{
    endTextEdit();
}

// Does nothing when no text is open, so it can be called at any point. Ending the edit can delete
// the frame, and the reference is dropped then so that EnterTextEdit does not take up a deleted
// object.
void FuText::endTextEdit()
{
    View* pView = GetView();
    if (pView && pView->IsTextEdit() && pView->QdrEndTextEdit() == QDRENDTEXTEDIT_DELETED)
        mxTextObj.reset();
}

void FuText::DoExecute(QfxRequest&)
{
    View* pView = GetView();
    if (!pView)
        return;
    // The text object bar's commands (and its tool bar) while the text tool is current.
    constexpr ToolBarManager::ShellId TEXT_OBJECT_BAR_SHELL = 23016;
    // A marked table keeps its bar beside the text's, as the selection has them.
    if (ViewShell* pShell = GetViewShell())
        if (const std::shared_ptr<ToolBarManager> pBars =
                pShell->GetViewShellBase().GetToolBarManager())
        {
            if (pView->getSelectionController())
                pBars->SelectionHasChanged(*pShell, *pView);
            else
                pBars->SetObjectBarShell(ToolBarManager::SelectionGroup, TEXT_OBJECT_BAR_SHELL);
        }
    // Text opens right away only if exactly one object is marked and it is one that EditableText
    // accepts. The caret is placed only after the edit has begun, because it needs the edit's
    // outliner view.
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    if (rMarks.GetMarkCount() == 1)
        if (QdrTextObj* pText = EditableText(rMarks.GetMark(0)->GetMarkedQdrObj()))
        {
            mxTextObj = pText;
            if (EnterTextEdit())
                placeCaretAtPointer();
        }
}

void FuText::ReceiveRequest(QfxRequest& rReq)
{
    SetSlotID(rReq.GetSlot());
    FuConstruct::ReceiveRequest(rReq);
    View* pView = GetView();
    // Text that is already open stays as it is. Otherwise these two commands open the single
    // marked text, here without moving the caret to the pointer.
    if (!pView || pView->IsTextEdit() ||
        (GetSlotID() != SID_TEXTEDIT && GetSlotID() != SID_ATTR_CHAR))
        return;
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    if (rMarks.GetMarkCount() == 1)
        if (QdrTextObj* pText = EditableText(rMarks.GetMark(0)->GetMarkedQdrObj()))
        {
            mxTextObj = pText;
            EnterTextEdit();
        }
}

void FuText::placeCaretAtPointer()
{
    View* pView = GetView();
    ::Window* pWin = GetWindow();
    OutlinerView* pOLV = pView ? pView->GetTextEditOutlinerView() : nullptr;
    if (!pOLV || !pWin || !pView->GetTextEditObject())
        return;
    const Point aPixel = pWin->GetPointerPosPixel();
    // a table's text is its active cell's, which the pointer must be over
    const auto* pTable = dynamic_cast<const qdr::table::QdrTableObj*>(pView->GetTextEditObject());
    sal_Int32 nColumn = 0, nRow = 0;
    if (pTable)
        pTable->GetActiveCell(nColumn, nRow);
    // If the pointer lies elsewhere, for example over a menu or another cell, the caret stays
    // where opening the text put it.
    const Rectangle aOn = pTable ? pTable->GetCellRect(nColumn, nRow)
                                 : pView->GetTextEditObject()->GetCurrentBoundRect();
    if (!aOn.IsInside(pWin->PixelToLogic(aPixel)))
        return;
    // As a click there: press and release.
    const MouseEvent aClick(aPixel, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT);
    // Both halves of the click are sent, so that the edit view does not go on as if the button
    // were still held.
    pOLV->GetEditView().MouseButtonDown(aClick);
    pOLV->GetEditView().MouseButtonUp(aClick);
}

bool FuText::EnterTextEdit()
{
    View* pView = GetView();
    QdrObject* pObj = mxTextObj.get();
    // After a page change the remembered object may lie on a page that is no longer shown. It is
    // forgotten then, and the same branch handles a missing object or page view.
    if (!pView || !pObj || !pView->GetQdrPageView() ||
        pObj->GetPage() != pView->GetQdrPageView()->GetPage())
    {
        mxTextObj.reset();
        return false;
    }
    // Text that is already open counts as success, and its placeholder handling is not repeated.
    if (pView->GetTextEditObject() == pObj)
        return true;
    if (!pView->QdrBeginTextEdit(pObj, GetWindow()))
        return false;
    // MouseButtonDown reads this flag: once a text has been opened, a tool that is not permanent
    // marks on empty ground instead of drawing another frame.
    mbFirstObjectCreated = true;
    ClearPlaceholderText();
    return true;
}

// Empties the prompt text of a title, outline, notes or text placeholder when it is opened. Master
// pages are left out, so their prompt text can itself be edited. The result is false if nothing
// was cleared.
bool FuText::ClearPlaceholderText()
{
    QdrObject* pObj = mxTextObj.get();
    auto* pPage = pObj && pObj->IsEmptyPresObj() ? dynamic_cast<QdPage*>(pObj->GetPage()) : nullptr;
    ::Outliner* pOutliner = GetView() ? GetView()->GetTextEditOutliner() : nullptr;
    if (!pPage || pPage->IsMasterPage() || !pOutliner)
        return false;
    const PresObjKind eKind = pPage->GetPresObjKind(pObj);
    if (eKind != PRESOBJ_TITLE && eKind != PRESOBJ_OUTLINE && eKind != PRESOBJ_NOTES &&
        eKind != PRESOBJ_TEXT)
        return false;
    // Fetched before the text is replaced, because notes and text placeholders get this paragraph
    // style back afterwards.
    QfxStyleSheet* pSheet = pOutliner->GetStyleSheet(0);
    const bool bUndo = pOutliner->IsUndoEnabled();
    // Undo is off while the prompt text goes, so that undoing in the open text cannot bring it
    // back. The earlier state is restored, not simply switched on.
    pOutliner->EnableUndo(false);
    pOutliner->SetText(rtl::OUString(), pOutliner->GetParagraph(0));
    pOutliner->EnableUndo(bUndo);
    if ((eKind == PRESOBJ_NOTES || eKind == PRESOBJ_TEXT) && pSheet)
        pOutliner->SetStyleSheet(0, pSheet);
    // Clearing the prompt does not make the object an ordinary one: it still counts as an empty
    // placeholder.
    pObj->SetEmptyPresObj(true);
    return true;
}

void FuText::Activate()
{
    if (GetView())
    {
        // Frames drawn from now on are text objects. If a text is still open, its cursor, which
        // Deactivate hides, is shown again.
        GetView()->SetCurrentObj(OBJ_TEXT);
        if (GetView()->IsTextEdit())
            GetView()->ShowTextEditCursor(true);
    }
    FuConstruct::Activate();
}

void FuText::Deactivate()
{
    if (GetView())
        GetView()->ShowTextEditCursor(false);
    FuConstruct::Deactivate();
    // Text does not stay open once the tool is left. This comes before the tool bar is updated
    // below, which goes by the selection that remains.
    endTextEdit();
    // A table whose cell was edited stays marked: its bar comes back in place of the text's.
    View* pView = GetView();
    ViewShell* pShell = GetViewShell();
    if (pView && pShell && pView->getSelectionController())
        if (const std::shared_ptr<ToolBarManager> pBars =
                pShell->GetViewShellBase().GetToolBarManager())
            pBars->SelectionHasChanged(*pShell, *pView);
}

bool FuText::KeyInput(const KeyEvent& rKEvt)
{
    View* pView = GetView();
    if (!pView)
        return false;
    const sal_uInt16 nCode = rKEvt.GetKeyCode().GetCode();
    // Clipboard keys are tried before the text sees the key, and only while a text is open.
    if (pView->IsTextEdit() && clipboardKey(rKEvt))
        return true;
    // Escape and the page keys skip the text and go to the handling below. Other keys reach it
    // only if the open text does not use them.
    if (pView->IsTextEdit() && nCode != KEY_ESCAPE && nCode != KEY_PAGEUP && nCode != KEY_PAGEDOWN)
    {
        // A title breaks lines on Return instead of starting paragraphs.
        const bool bTitle = pView->GetTextEditObject()->GetObjIdentifier() == OBJ_TITLETEXT;
        if (bTitle && nCode == KEY_RETURN && !rKEvt.GetKeyCode().IsShift())
        {
            // Adding Shift turns the key into a line break. A Return that already has Shift takes
            // the normal way and gives the same result.
            const KeyEvent aShifted(rKEvt.GetCharCode(),
                                    KeyCode(nCode, rKEvt.GetKeyCode().GetModifier() | KEY_SHIFT));
            if (IsDocReadOnly())
                return true;
            return pView->KeyInput(aShifted);
        }
        // In a read-only document the key counts as handled, so that it neither changes the text
        // nor triggers a command further down.
        if (IsDocReadOnly())
            return true;
        // Has to come before the view gets the key, which would otherwise treat Backspace as an
        // ordinary deletion.
        if (toggleBulletsAtStart(rKEvt))
            return true;
        if (pView->KeyInput(rKEvt))
            return true;
    }
    if (nCode == KEY_ESCAPE && !rKEvt.GetKeyCode().GetModifier())
        return SwitchToSelection();
    return FuConstruct::KeyInput(rKEvt);
}

// The order of the tests decides what a press means: a link first, then the open text, then
// another text under the pointer, and only then marking or a new frame. A press with another
// button is left to the base class.
bool FuText::MouseButtonDown(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    FuDraw::MouseButtonDown(rMEvt);
    mbButtonDown = true;
    if (!pView || !rMEvt.IsLeft())
        return false;
    // Converted from pixels to logical units, so the reach on the screen stays the same at each
    // zoom.
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    if (GetWindow())
        if (const std::optional<QvxURLField> oURL =
                pView->PickURLField(maPressPosition, nTol, *GetWindow()))
        {
            // A plain click follows the link and one with the first modifier key opens it in a new
            // frame.
            if (!rMEvt.IsMod2())
            {
                openURL(*oURL, rMEvt.IsMod1());
                return true;
            }
            // Alt moves the object that holds the link.
            endTextEdit();
            // The object is picked after the open text has ended, since ending it can delete a
            // frame. If none is found, the press goes on through the tests below.
            if (QdrObject* pObj = pView->PickObj(maPressPosition, nTol))
            {
                pView->UnmarkAllObj();
                pView->MarkObj(pObj, pView->GetQdrPageView());
                GetWindow()->CaptureMouse();
                pView->BegDragObj(maPressPosition, nullptr, nTol);
                return true;
            }
        }
    if (pView->IsTextEdit())
    {
        QdrObject* pEdit = pView->GetTextEditObject();
        // The table test comes first because the bounding box covers the whole table. It declines
        // a press in the cell being edited, which then goes to the edit view like a press in other
        // text.
        if (pEdit->GetCurrentBoundRect().IsInside(maPressPosition) && pressInTableCell(rMEvt))
            return true;
        if (pEdit->GetCurrentBoundRect().IsInside(maPressPosition))
        {
            pView->GetTextEditOutlinerView()->GetEditView().MouseButtonDown(rMEvt);
            return true;
        }
        // The press outside closes this text and is not used up by it, so a single click can move
        // on to another text.
        endTextEdit();
    }
    if (QdrTextObj* pText = EditableText(pView->PickObj(maPressPosition, nTol)))
    {
        // a table opens the cell under the press
        sal_Int32 nColumn = 0, nRow = 0;
        // The active cell is set before the edit begins, because the edit opens the cell that is
        // active at that moment.
        if (auto* pTable = dynamic_cast<qdr::table::QdrTableObj*>(pText);
            pTable && pTable->GetCellAt(maPressPosition, nColumn, nRow))
            pTable->SetActiveCell(nColumn, nRow);
        mxTextObj = pText;
        EnterTextEdit();
        return true;
    }
    // The text edit command draws no frames. A tool used once draws until its first text has been
    // opened and marks after that, while a permanent tool goes on drawing. Shift keeps the present
    // marks.
    if (GetSlotID() == SID_TEXTEDIT || (!IsPermanent() && mbFirstObjectCreated))
    {
        if (!rMEvt.IsShift())
            pView->UnmarkAllObj();
        pView->BegMarkObj(maPressPosition);
        return true;
    }
    if (GetWindow())
        GetWindow()->CaptureMouse();
    pView->SetCurrentObj(OBJ_TEXT);
    pView->BegCreateObj(maPressPosition, nTol);
    return true;
}

bool FuText::MouseMove(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    // While the button is held in open text, movement belongs to the edit view, which extends its
    // selection with it.
    if (pView && pView->IsTextEdit() && mbButtonDown)
        return pView->GetTextEditOutlinerView()->GetEditView().MouseMove(rMEvt);
    return FuConstruct::MouseMove(rMEvt);
}

bool FuText::MouseButtonUp(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    if (!pView)
        return false;
    // A release counts for the open text only if the press came here too. The flag is cleared
    // early so that each path below leaves it in the same state.
    const bool bWasDown = mbButtonDown;
    mbButtonDown = false;
    if (GetWindow())
        GetWindow()->ReleaseMouse();
    FuDraw::MouseButtonUp(rMEvt);
    if (pView->IsTextEdit())
    {
        // The edit view ends its selection or text drag there (and offers what it selected).
        if (OutlinerView* pOLV = pView->GetTextEditOutlinerView(); pOLV && bWasDown)
            pOLV->GetEditView().MouseButtonUp(rMEvt);
        return bWasDown;
    }
    if (pView->IsDragObj())
    {
        pView->EndAction();
        return true;
    }
    if (pView->IsMarkObj())
    {
        // Once something has been marked, a tool that is not permanent gives way to the selection
        // tool. The change is posted because this function is still running.
        pView->EndAction();
        if (!IsPermanent())
            DispatchAsync(SID_OBJECT_SELECT);
        return true;
    }
    if (!pView->IsCreateObj())
        return false;
    // The frame gets its direction and growth before the action ends, while it still belongs to
    // the view's drawing action.
    if (auto* pNew = dynamic_cast<QdrTextObj*>(pView->GetCreateObj()))
    {
        if (isVerticalSlot(GetSlotID()))
            pNew->SetVerticalWriting(true);
        ApplyNewFrameAttributes(*pNew);
    }
    // True means that the drag was large enough to leave a frame. Otherwise no object was made,
    // and the code further down treats the gesture as a click.
    if (pView->EndAction())
    {
        mxTextObj = pView->GetLastCreatedObj();
        if (auto* pText = dynamic_cast<QdrTextObj*>(mxTextObj.get()))
        {
            // A frame either scales its text or grows with it, so just one of the two sets is
            // applied. The handles are adjusted afterwards, because both can change the frame's
            // size.
            if (isFitToSizeSlot(GetSlotID()))
                ApplyFitToSizeAttributes(*pText);
            else
                ApplyAutoGrowAttributes(*pText);
            pView->AdjustMarkHdl();
        }
        EnterTextEdit();
        return true;
    }
    // A click: a frame from the press to a little beyond the release that grows with its text
    // in both directions.
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    const Point aEnd = LogicPos(rMEvt);
    pView->BegCreateObj(maPressPosition, 0);
    // With a tolerance of 50 units, a release at 1000, 1000 puts the far corner at 1100, 1100. The
    // minimum distance of 0 given above lets even such a small move create a frame.
    pView->MovAction(Point(aEnd.X() + 2 * nTol, aEnd.Y() + 2 * nTol));
    if (!pView->EndAction())
        return false;
    mxTextObj = pView->GetLastCreatedObj();
    if (auto* pText = dynamic_cast<QdrTextObj*>(mxTextObj.get()))
    {
        pText->SetTextFrame(true);
        applyClickFrameAttributes(*pText);
        pView->AdjustMarkHdl();
    }
    EnterTextEdit();
    return true;
}

// Handles a press in a cell other than the one being edited. False hands the press back to the
// caller, which sends it to the open text: this happens outside a table, between cells and in the
// edited cell itself.
bool FuText::pressInTableCell(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    auto* pTable = dynamic_cast<qdr::table::QdrTableObj*>(pView->GetTextEditObject());
    sal_Int32 nColumn = 0, nRow = 0, nActiveColumn = 0, nActiveRow = 0;
    if (!pTable || !pTable->GetCellAt(maPressPosition, nColumn, nRow))
        return false;
    // Changes column and row in place to those of the cell's origin, so that a press anywhere in a
    // merged cell compares equal to the active cell.
    pTable->GetCellOrigin(nColumn, nRow);
    pTable->GetActiveCell(nActiveColumn, nActiveRow);
    if (nColumn == nActiveColumn && nRow == nActiveRow)
        return false;
    if (rMEvt.IsShift())
    {
        // the cells from the edited one to this one are selected, as the selection tool has them
        endTextEdit();
        // The controller is asked for only after the edit has ended. The active cell was read
        // further up for this reason, as it is the fixed end of the new selection.
        if (qdr::table::TableController* pCells = pView->getSelectionController())
        {
            pCells->SelectCell(nActiveColumn, nActiveRow, false);
            pCells->SelectCell(nColumn, nRow, true);
        }
        // The press is used up by the cell selection, so later movement is not taken for a drag in
        // the text.
        mbButtonDown = false;
        DispatchAsync(SID_OBJECT_SELECT);
        return true;
    }
    // Cells are counted row by row from 0: with 4 columns, row 2 and column 1 give 2 * 4 + 1 = 9.
    // If the move fails, the press stays with the caller.
    if (!pView->MoveTextEditTo(nRow * pTable->getColumnCount() + nColumn, true))
        return false;
    // Fetched anew from the view after the move, so that the press reaches the text of the cell
    // just opened and sets the caret there.
    pView->GetTextEditOutlinerView()->GetEditView().MouseButtonDown(rMEvt);
    return true;
}

void FuText::openURL(const QvxURLField& rURL, bool bNewFrame)
{
    // The mouse is let go before the link is followed, since another window may take over. This
    // happens even if there is no frame or the link is empty.
    if (GetWindow())
        GetWindow()->ReleaseMouse();
    QfxViewFrame* pFrame = GetViewShell() ? GetViewShell()->GetViewFrame() : nullptr;
    if (!pFrame || rURL.GetURL().isEmpty())
        return;
    const DrawDocShell* pDocShell = GetDoc() ? GetDoc()->GetDocSh() : nullptr;
    OpenURLInFrame(*pFrame, rURL.GetURL(), pDocShell ? pDocShell->GetMediumName() : rtl::OUString(),
                   bNewFrame);
}

bool FuText::RequestHelp(const HelpEvent& rHEvt)
{
    View* pView = GetView();
    ::Window* pWin = GetWindow();
    QdrObject* pObj = mxTextObj.get();
    const bool bBalloon = Help::IsBalloonHelpEnabled();
    if (!pView || !pWin || !pObj || !pView->GetTextEditOutlinerView() ||
        (!bBalloon && !Help::IsQuickHelpEnabled()))
        return FuConstruct::RequestHelp(rHEvt);
    // The help event gives screen pixels, while links are found in logical units, so the position
    // is converted in two steps.
    const Point aLogic = pWin->PixelToLogic(pWin->ScreenToOutputPixel(rHEvt.GetMousePosPixel()));
    const std::optional<QvxURLField> oURL =
        pView->PickURLField(aLogic, PixelToLogic(HIT_TOLERANCE_PIXELS), *pWin);
    // The address is decoded for reading. Without a link the text stays empty, and the base class
    // supplies the help.
    const rtl::OUString aText =
        oURL ? INetURLObject::decode(oURL->GetURL(), INetURLObject::DECODE_WITH_CHARSET)
             : rtl::OUString();
    if (aText.isEmpty())
        return FuConstruct::RequestHelp(rHEvt);
    // Quick help is tied to an area, here the object's whole rectangle in screen pixels. Balloon
    // help needs just the mouse position.
    const Rectangle aPixels = pWin->LogicToPixel(pObj->GetLogicRect());
    const Rectangle aScreen(pWin->OutputToScreenPixel(aPixels.TopLeft()),
                            pWin->OutputToScreenPixel(aPixels.BottomRight()));
    return bBalloon ? Help::ShowBalloon(pWin, rHEvt.GetMousePosPixel(), aText)
                    : Help::ShowQuickHelp(pWin, aScreen, aText);
}

bool FuText::toggleBulletsAtStart(const KeyEvent& rKEvt)
{
    OutlinerView* pOLV = GetView()->GetTextEditOutlinerView();
    if (rKEvt.GetKeyCode().GetFullCode() != KEY_BACKSPACE || !pOLV)
        return false;
    // Only a plain Backspace with the caret at the very start of the text qualifies. A selection
    // or a later position leaves the key its usual meaning.
    const ESelection aSel = pOLV->GetSelection();
    if (aSel.HasRange() || aSel.nStartPara != 0 || aSel.nStartPos != 0)
        return false;
    const ::Outliner& rOutliner = *pOLV->GetOutliner();
    // The first paragraph must carry the bullet state itself, and it must be off. The toggle then
    // switches bullets on and the key is used up.
    if (!rOutliner.HasParaAttrib(0, EE_PARA_BULLETSTATE) ||
        static_cast<const QfxBoolItem&>(rOutliner.GetParaAttrib(0, EE_PARA_BULLETSTATE)).GetValue())
        return false;
    pOLV->ToggleBullets();
    return true;
}

namespace
{
/** The object's own font heights one size further, when its attributes give them. */
void stepObjectFontHeights(QdrTextObj& rText, bool bGrow)
{
    const QfxItemSet& rSet = rText.GetMergedItemSet();
    const QfxMapUnit eUnit =
        rSet.GetPool() ? rSet.GetPool()->GetMetric(EE_CHAR_FONTHEIGHT) : QFX_MAPUNIT_100TH_MM;
    // Copied for its item ranges and then emptied, so that only the font heights are written to
    // the object and its other attributes keep their origin.
    QfxItemSet aNew(rSet);
    aNew.ClearItem();
    // Western, Asian and complex text each step from their own height, so differing sizes stay
    // different.
    for (const sal_uInt16 nWhich :
         {EE_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL})
        if (const auto* pHeight = dynamic_cast<const QvxFontHeightItem*>(&rSet.Get(nWhich)))
            aNew.Put(QvxFontHeightItem(EditView::StepFontHeight(pHeight->GetHeight(), bGrow, eUnit),
                                       100, nWhich));
    rText.SetMergedItemSet(aNew);
}
} // namespace

// Steps the font by one size, either in the open text or, without an outliner view, in each marked
// text object. The second way changes both the sizes inside the text and those of the object, as a
// single undo step.
void FuText::GrowOrShrinkFont(bool bGrow, OutlinerView* pOLV, const FontList* pFontList,
                              View* pView)
{
    if (!pFontList || !pView)
        return;
    if (pOLV)
    {
        EditView& rEdit = pOLV->GetEditView();
        // The user's selection is put back after the change, even when the whole text was selected
        // for it.
        const ESelection aKept = rEdit.GetSelection();
        // Without a selection the whole text changes.
        if (!rEdit.HasSelection())
            rEdit.SetSelection(ESelection(0, 0, 0xFFFF, 0xFFFF));
        rEdit.ChangeFontSize(bGrow);
        rEdit.SetSelection(aKept);
        // Text of another size needs another amount of room, so the frame is fitted again while it
        // is open.
        pView->AdjustTextEditFrame();
        return;
    }
    QdDrawDocument& rDoc = pView->GetDoc();
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    // Read once, so that the opening and the closing of the undo group match.
    const bool bUndo = rDoc.IsUndoEnabled();
    if (bUndo)
        rDoc.BegUndo();
    for (sal_uInt32 n = 0; n < rMarks.GetMarkCount(); ++n)
    {
        auto* pText = dynamic_cast<QdrTextObj*>(rMarks.GetMark(n)->GetMarkedQdrObj());
        if (!pText)
            continue;
        // The attributes are recorded before the text or the heights change, since the undo action
        // has to hold the old state.
        if (bUndo)
            rDoc.AddUndo(rDoc.GetQdrUndoFactory().CreateUndoAttrObject(*pText));
        if (const OutlinerParaObject* pPara = pText->GetOutlinerParaObject())
        {
            // The text's own sizes, through an outliner of its own.
            ::Outliner aOutliner(&rDoc.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
            aOutliner.SetText(*pPara);
            OutlinerView aEdit(&aOutliner, nullptr);
            aEdit.SetSelection(ESelection(0, 0, 0xFFFF, 0xFFFF));
            // The text is replaced, and a text undo recorded, only if the step really changed a
            // size.
            if (aEdit.GetEditView().ChangeFontSize(bGrow))
            {
                // Made before the new text is set, so that it holds the old one; AfterSetText is
                // called once the new text is in place. The document takes over the action on
                // release.
                std::unique_ptr<QdrUndoAction> pSetText(
                    bUndo ? rDoc.GetQdrUndoFactory().CreateUndoObjectSetText(*pText, 0) : nullptr);
                pText->SetOutlinerParaObject(aOutliner.CreateParaObject());
                if (auto* pStep = dynamic_cast<QdrUndoObjSetText*>(pSetText.get()))
                    pStep->AfterSetText();
                if (pSetText)
                    rDoc.AddUndo(pSetText.release());
            }
        }
        // Done for objects without text as well, so that text typed into them later has the new
        // size.
        stepObjectFontHeights(*pText, bGrow);
    }
    if (bUndo)
        rDoc.EndUndo();
}

bool FuText::SwitchToSelection()
{
    // The text ends here, so that a frame it deletes is forgotten.
    View* pView = GetView();
    // A drag or other action in progress is left to the base class, which also handles the case
    // that no text is open.
    if (pView && pView->IsTextEdit() && !pView->IsAction())
    {
        endTextEdit();
        DispatchAsync(SID_OBJECT_SELECT);
        return true;
    }
    return FuConstruct::SwitchToSelection();
}

bool FuText::isPresentation() const
{
    return GetDoc() && GetDoc()->GetDocumentType() == DOCUMENT_TYPE_IMPRESS;
}

void FuText::adjustFrame(QdrTextObj& rText) const
{
    OutputDevice* pRef = GetWindow();
    if (!pRef)
        return;
    // The window serves as the device the text is measured on, so without one the frame keeps its
    // size. The rectangle is set only if it really differs.
    const Rectangle aRect = rText.GetAutoGrowRect(*pRef, rText.GetOutlinerParaObject());
    if (aRect != rText.GetLogicRect())
        rText.SetLogicRect(aRect);
}

void FuText::ApplyNewFrameAttributes(QdrTextObj& rText) const
{
    const bool bVertical = GetSlotID() == SID_ATTR_CHAR_VERTICAL;
    QfxItemSet aSet(GetDoc()->GetItemPool(), QDRATTR_START, QDRATTR_END);
    // Outside presentations only vertical text needs attributes here. Horizontal frames keep what
    // the view gave them.
    if (!isPresentation())
    {
        if (!bVertical)
            return;
        aSet.Put(QdrTextAutoGrowWidthItem(true));
        aSet.Put(QdrTextAutoGrowHeightItem(false));
        aSet.Put(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_BLOCK));
        aSet.Put(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_RIGHT));
        rText.SetMergedItemSet(aSet);
        return;
    }
    if (GetSlotID() != SID_ATTR_CHAR && !bVertical)
        return;
    if (bVertical)
    {
        // Vertical text adds its lines sideways, so width is the direction that grows; for
        // horizontal text it is height. The minimum of 0 lets the frame shrink to the text.
        aSet.Put(QdrTextMinFrameWidthItem(0));
        aSet.Put(QdrTextAutoGrowWidthItem(true));
        aSet.Put(QdrTextAutoGrowHeightItem(false));
        aSet.Put(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_RIGHT));
    }
    else
    {
        aSet.Put(QdrTextMinFrameHeightItem(0));
        aSet.Put(QdrTextAutoGrowWidthItem(false));
        aSet.Put(QdrTextAutoGrowHeightItem(true));
    }
    rText.SetMergedItemSet(aSet);
    adjustFrame(rText);
    // The size is read after the adjustment, so a frame measured at 600 units high gets 600 as its
    // maximum. ApplyAutoGrowAttributes sets that maximum back to 0 when the frame is finished.
    const Rectangle& rRect = rText.GetLogicRect();
    if (bVertical)
        rText.SetMergedItem(QdrTextMaxFrameWidthItem(sal_Int32(rRect.GetWidth())));
    else
        rText.SetMergedItem(QdrTextMaxFrameHeightItem(sal_Int32(rRect.GetHeight())));
}

void FuText::ApplyFitToSizeAttributes(QdrTextObj& rText) const
{
    QfxItemSet aSet(GetDoc()->GetItemPool(), QDRATTR_START, QDRATTR_END);
    aSet.Put(QdrTextFitToSizeTypeItem(QDRTEXTFIT_PROPORTIONAL));
    // Growth is off in both directions, because a frame that followed its text would leave nothing
    // to scale.
    aSet.Put(QdrTextAutoGrowHeightItem(false));
    aSet.Put(QdrTextAutoGrowWidthItem(false));
    rText.SetMergedItemSet(aSet);
    adjustFrame(rText);
}

void FuText::ApplyAutoGrowAttributes(QdrTextObj& rText) const
{
    if (!isPresentation())
        return;
    QfxItemSet aSet(GetDoc()->GetItemPool(), QDRATTR_START, QDRATTR_END);
    if (GetSlotID() == SID_ATTR_CHAR)
    {
        aSet.Put(QdrTextMinFrameHeightItem(0));
        aSet.Put(QdrTextMaxFrameHeightItem(0));
        aSet.Put(QdrTextAutoGrowHeightItem(true));
        aSet.Put(QdrTextAutoGrowWidthItem(false));
    }
    else if (GetSlotID() == SID_ATTR_CHAR_VERTICAL)
    {
        aSet.Put(QdrTextMinFrameWidthItem(0));
        aSet.Put(QdrTextMaxFrameWidthItem(0));
        aSet.Put(QdrTextAutoGrowWidthItem(true));
        aSet.Put(QdrTextAutoGrowHeightItem(false));
    }
    // Slots other than the two text commands put nothing into the set, and their frame is only
    // adjusted.
    if (aSet.Count())
        rText.SetMergedItemSet(aSet);
    adjustFrame(rText);
}

void FuText::applyClickFrameAttributes(QdrTextObj& rText) const
{
    QfxItemSet aSet(GetDoc()->GetItemPool(), QDRATTR_START, QDRATTR_END);
    aSet.Put(QdrTextMinFrameHeightItem(0));
    aSet.Put(QdrTextMinFrameWidthItem(0));
    aSet.Put(QdrTextAutoGrowHeightItem(true));
    // A clicked frame is tiny, so its width grows as well; with a fixed width the text would wrap
    // almost at once.
    aSet.Put(QdrTextAutoGrowWidthItem(true));
    if (GetSlotID() == SID_ATTR_CHAR_VERTICAL)
    {
        rText.SetVerticalWriting(true);
        // Vertical lines run from right to left, so the text is held at the right and top, and new
        // lines extend to the left.
        aSet.Put(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_RIGHT));
        aSet.Put(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_TOP));
    }
    else
        aSet.Put(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_LEFT));
    rText.SetMergedItemSet(aSet);
    adjustFrame(rText);
}

// Makes a text frame without the mouse, with the same steps in the same order as a drawn one. The
// object is new and is not put on a page here, so the caller takes it over.
QdrObject* FuText::CreateDefaultObject(sal_uInt16 nSlotId, const Rectangle& rRect)
{
    auto* pText = new QdrRectObj(OBJ_TEXT, rRect);
    // The model comes first, since the attributes set below belong to the document's item pool.
    pText->SetModel(GetDoc());
    // As the view makes text frames: the text alone, no line and no fill.
    pText->SetMergedItem(XLineStyleItem(XLINE_NONE));
    pText->SetMergedItem(XFillStyleItem(XFILL_NONE));
    if (isVerticalSlot(nSlotId))
        pText->SetVerticalWriting(true);
    // These come before the growth attributes, which replace the maximum size set here with 0.
    ApplyNewFrameAttributes(*pText);
    if (isFitToSizeSlot(GetSlotID()))
        ApplyFitToSizeAttributes(*pText);
    else
        ApplyAutoGrowAttributes(*pText);
    return pText;
}
} // namespace qd
