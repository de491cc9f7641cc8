// The graphic window of a formula view and the controllers of the view's windows.
#include <view.hxx>

#include <accformula.hxx>
#include <awtbridge/accwindow.hxx>
#include <cfgitem.hxx>
#include <docsh.hxx>
#include <editwin.hxx>
#include <node.hxx>
#include <qmconfig.hxx>
#include <qmmod.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/wall.hxx>
#include <itemstore/items.hxx>
#include <office/resource.hxx>
#include <uitools/colorcfg.hxx>

#include <algorithm>

namespace
{
// Shows the formula in a scrolling, zoomable window and ties it to the text in the edit window.
// Paint places the formula and stores its offset, which FrameNode uses to outline a token and
// MouseButtonDown uses to turn a click back into a text selection. Zoom changes reset the map
// mode, then the scroll size, then repaint. The controllers at the end carry state changes from
// the bindings into the graphic and edit windows.
bool showCursorOption()
{
    QmModule* pMod = QmModule::Get();
    // Without a running module there is no configuration to ask, and the cursor frame counts as
    // switched on.
    return pMod ? pMod->Configuration().GetFormulaCursor() : true;
}
} // namespace

QmGraphicWindow::QmGraphicWindow(QmViewShell& rShell)
    : ScrollableWindow(&rShell.GetViewFrame()->GetWindow(), 0,
                       SCROLLABLE_HSCROLL | SCROLLABLE_VSCROLL | SCROLLABLE_AUTOHIDE),
      mrViewShell(rShell)
{
    Hide();
    // Has to precede UpdateTotalSize, which converts the formula size through the current map
    // mode.
    SetMapMode(MapMode(MAP_100TH_MM));
    ApplyDocumentColour(*this);
    UpdateTotalSize();
    SetHelpId("63068");
    SetUniqueId(63068);
    SetAccessibleName(
        office::getResourceManager().findString("qm", 20808).value_or(rtl::OUString()));
}

// Others may still hold the accessible object after the window is gone, so it is detached from the
// window and told to forget it before this reference is dropped.
QmGraphicWindow::~QmGraphicWindow()
{
    if (mpAccessible)
    {
        awtbridge::SetWindowAccessible(this, nullptr);
        mpAccessible->ClearWindow();
    }
    mpAccessible.clear();
}

// Created on first request; later calls return the same object.
rtl::Reference<QmGraphicAccessible> QmGraphicWindow::CreateAccessible()
{
    if (!mpAccessible)
    {
        mpAccessible = new QmGraphicAccessible(this);
        awtbridge::SetWindowAccessible(this, mpAccessible.get());
    }
    return mpAccessible;
}

void QmGraphicWindow::ApplyDocumentColour(Window& rWindow)
{
    const qvtools::ColorConfigValue aValue =
        qvtools::ColorConfig().GetColorValue(qvtools::DOCCOLOR, true);
    rWindow.SetBackground(Wallpaper(Color(aValue.nColor)));
    rWindow.Invalidate();
}

void QmGraphicWindow::SetZoomPercent(long nZoom)
{
    // Clamping happens on the long value, before it is narrowed to 16 bits, so a negative or huge
    // request ends at a limit instead of wrapping around.
    mnZoom = sal_uInt16(std::clamp<long>(nZoom, MIN_ZOOM, MAX_ZOOM));
    MapMode aMap(MAP_100TH_MM);
    aMap.SetScaleX(Fraction(mnZoom, 100));
    aMap.SetScaleY(Fraction(mnZoom, 100));
    SetMapMode(aMap);
    UpdateTotalSize();
    if (QfxViewFrame* pFrame = mrViewShell.GetViewFrame())
        pFrame->GetBindings().Invalidate(QM_SID_ATTR_ZOOM);
    Invalidate();
}

void QmGraphicWindow::FitZoomToWindow()
{
    QmDocShell* pDoc = mrViewShell.GetDoc();
    if (!pDoc)
        return;
    // Measures the formula at 100 %, so the ratio below is directly a zoom percentage that fills
    // 85 % of the window. With a window of 800 by 600 pixels and a formula of 400 by 100, the
    // candidates are 170 and 510, and the smaller one, 170, fits both ways.
    SetMapMode(MapMode(MAP_100TH_MM));
    const Size aFormula = LogicToPixel(pDoc->GetFormulaSize());
    const Size aWindow = GetOutputSizePixel();
    if (aFormula.Width() >= 1 && aFormula.Height() >= 1)
        SetZoomPercent(std::min(aWindow.Width() * 85 / aFormula.Width(),
                                aWindow.Height() * 85 / aFormula.Height()));
    else
        SetZoomPercent(mnZoom);
}

void QmGraphicWindow::UpdateTotalSize()
{
    QmDocShell* pDoc = mrViewShell.GetDoc();
    if (!pDoc)
        return;
    // The trip through pixels rounds the size to what the current zoom can show, which is why this
    // must run again after each zoom change.
    const Size aTotal = PixelToLogic(LogicToPixel(pDoc->GetFormulaSize()));
    if (aTotal != GetTotalSize())
        SetTotalSize(aTotal);
}

// Row and column count from 1, as Paint passes them. Values outside 16 bits are refused before the
// cast, since they would wrap to another position. When no node is found, the old frame is removed
// and null is returned.
const QmNode* QmGraphicWindow::FrameTokenAt(sal_Int32 nRow, sal_Int32 nColumn)
{
    QmDocShell* pDoc = mrViewShell.GetDoc();
    const QmNode* pNode = nullptr;
    if (pDoc && pDoc->GetFormulaTree() && nRow >= 0 && nRow <= 0xFFFF && nColumn >= 0 &&
        nColumn <= 0xFFFF)
        pNode = pDoc->GetFormulaTree()->FindNodeAtPosition(sal_uInt16(nRow), sal_uInt16(nColumn));
    if (pNode)
        FrameNode(*pNode);
    else
        ShowCursorFrame(false);
    return pNode;
}

void QmGraphicWindow::FrameNode(const QmNode& rNode)
{
    QmDocShell* pDoc = mrViewShell.GetDoc();
    const QmNode* pTree = pDoc ? pDoc->GetFormulaTree() : nullptr;
    if (!pTree)
        return;
    // Moves the node from tree coordinates to window coordinates. With node left 500, tree left
    // 100, offset 300 and italic space 20, the frame starts at 680.
    const long nLeft =
        rNode.GetLeft() + maFormulaOffset.X() - pTree->GetLeft() - rNode.GetItalicLeftSpace();
    const long nTop = rNode.GetTop() + maFormulaOffset.Y() - pTree->GetTop();
    SetCursorFrame(Rectangle(Point(nLeft, nTop), Size(rNode.GetItalicWidth(), rNode.GetHeight())));
}

void QmGraphicWindow::SetCursorFrame(const Rectangle& rFrame)
{
    // The old frame has to be inverted away while maCursorFrame still holds its rectangle;
    // afterwards its place would be lost and the outline would stay on screen.
    if (mbCursorShown)
        ShowCursorFrame(false);
    maCursorFrame = rFrame;
    if (showCursorOption())
        ShowCursorFrame(true);
}

void QmGraphicWindow::ShowCursorFrame(bool bShow)
{
    // Drawing is a toggle, so a second call with the same state would undo the first. The flag
    // must therefore match what is on screen.
    if (bShow == mbCursorShown)
        return;
    // Inverting the frame twice restores what was under it.
    if (!maCursorFrame.IsEmpty())
    {
        Push();
        SetRasterOp(ROP_INVERT);
        SetLineColor(Color(COL_BLACK));
        SetFillColor();
        DrawRect(maCursorFrame);
        Pop();
    }
    mbCursorShown = bShow;
}

void QmGraphicWindow::Paint(const Rectangle&)
{
    QmDocShell* pDoc = mrViewShell.GetDoc();
    if (!pDoc)
        return;
    // A formula smaller than the window stands in its middle, in each direction on its own;
    // a larger one starts at the scroll area's origin.
    const Rectangle aVisible = GetVisibleArea();
    const Size aTotal = GetTotalSize();
    // With a visible area starting at 0 and 5000 wide, a formula 2000 wide is drawn from X 1500.
    Point aPos(0, 0);
    if (aTotal.Width() < aVisible.GetWidth())
        aPos.X() = aVisible.Left() + (aVisible.GetWidth() - aTotal.Width()) / 2;
    if (aTotal.Height() < aVisible.GetHeight())
        aPos.Y() = aVisible.Top() + (aVisible.GetHeight() - aTotal.Height()) / 2;
    pDoc->DrawFormula(*this, aPos);
    // Stored before the token is framed below, because FrameNode reads it.
    maFormulaOffset = aPos;
    // Painting erased the inverted frame.
    mbCursorShown = false;
    if (QmEditWindow* pEdit = mrViewShell.GetEditWindow())
    {
        sal_uInt16 nPara = 0;
        sal_uInt16 nPos = 0;
        QmEditWindow::FirstSelectionPoint(pEdit->GetTextSelection(), nPara, nPos);
        // The edit window counts paragraphs and positions from 0, the tree from 1: paragraph 0,
        // position 4 is looked up as row 1, column 5.
        const QmNode* pNode = FrameTokenAt(nPara + 1, nPos + 1);
        if (pNode && showCursorOption())
            ShowCursorFrame(true);
    }
}

void QmGraphicWindow::MouseButtonDown(const MouseEvent& rMEvt)
{
    ScrollableWindow::MouseButtonDown(rMEvt);
    QmEditWindow* pEdit = mrViewShell.GetEditWindow();
    QmDocShell* pDoc = mrViewShell.GetDoc();
    if (!rMEvt.IsLeft() || !pEdit || !pDoc || !pDoc->GetFormulaTree())
        return;
    const QmNode* pTree = pDoc->GetFormulaTree();
    // The reverse of the shift in FrameNode: at offset 300 and tree left 100, a click at logical X
    // 700 becomes 500 in the tree.
    const Point aLogic = PixelToLogic(rMEvt.GetPosPixel()) - maFormulaOffset;
    // Node positions are relative to the tree's own origin.
    const QmPoint aPoint{sal_Int32(aLogic.X() + pTree->GetLeft()),
                         sal_Int32(aLogic.Y() + pTree->GetTop())};
    if (pTree->OrientedDistance(aPoint) > 0)
        return;
    const QmNode* pNode = pTree->FindNearestNode(aPoint);
    if (!pNode)
        return;
    const QmFormulaToken& rToken = pNode->GetToken();
    // Turns the token's position, counted from 1, back into the edit window's count from 0. A row
    // or column of 0 stays 0 instead of wrapping to 65535.
    const sal_uInt16 nPara = rToken.row ? sal_uInt16(rToken.row - 1) : 0;
    const sal_uInt16 nCol = rToken.column ? sal_uInt16(rToken.column - 1) : 0;
    sal_uInt16 nEnd = nCol;
    // A single click only puts the cursor before the token, while a multiple click or a
    // placeholder selects its whole text. A token at column 5 with three characters gives the
    // selection 4 to 7.
    if (rMEvt.GetClicks() != 1 || rToken.kind == QmTokenKind::Place)
        nEnd = sal_uInt16(nEnd + rToken.text.getLength());
    pEdit->SetTextSelection(ESelection(nPara, nCol, nPara, nEnd));
    FrameNode(*pNode);
    pEdit->GrabFocus();
}

// The view shell gets the key first; scrolling sees just the keys it leaves unhandled.
void QmGraphicWindow::KeyInput(const KeyEvent& rKEvt)
{
    if (!mrViewShell.KeyInput(rKEvt))
        ScrollableWindow::KeyInput(rKEvt);
}

void QmGraphicWindow::LoseFocus()
{
    ScrollableWindow::LoseFocus();
    if (mpAccessible)
        mpAccessible->NotifyAccessibleEvent(qmacc::EVENT_STATE_CHANGED,
                                            com::tav::quor::orv::makeAny(qmacc::STATE_FOCUSED),
                                            com::tav::quor::orv::Any());
}

void QmGraphicWindow::Command(const CommandEvent& rCEvt)
{
    QfxViewFrame* pFrame = mrViewShell.GetViewFrame();
    // While the document is edited in place, both the context menu and wheel zoom are skipped and
    // the event goes to the base class.
    const bool bInPlace = pFrame && pFrame->GetFrame().IsInPlace();
    if (!bInPlace && rCEvt.GetCommand() == COMMAND_CONTEXTMENU && pFrame)
    {
        if (GetParent())
            GetParent()->ToTop();
        // A menu opened without the mouse has no pointer position, so it appears near the window's
        // corner.
        const Point aPos = rCEvt.IsMouseEvent() ? rCEvt.GetMousePosPixel() : Point(5, 5);
        // The view's commands, each offered as its state says (Update with nothing to update,
        // 100 % at 100 % are greyed), run through the frame's dispatcher.
        QfxDispatcher& rDisp = *pFrame->GetDispatcher();
        PopupMenu aMenu(QmResId(20702));
        for (sal_uInt16 i = 0; i < aMenu.GetItemCount(); ++i)
        {
            const sal_uInt16 nId = aMenu.GetItemId(i);
            const QfxPoolItem* pState = nullptr;
            // Entries with id 0 have no command to query and are left as they are.
            if (nId && rDisp.QueryState(nId, pState) == QFX_ITEM_DISABLED)
                aMenu.EnableItem(nId, false);
        }
        // A result of 0 means nothing was chosen, and then no command runs.
        if (const sal_uInt16 nChoice = aMenu.Execute(this, aPos))
            rDisp.Execute(nChoice, QFX_CALLMODE_SYNCHRON);
        return;
    }
    if (!bInPlace && rCEvt.GetCommand() == COMMAND_WHEEL)
    {
        const CommandWheelData* pData = rCEvt.GetWheelData();
        if (pData && pData->GetMode() == COMMAND_WHEEL_ZOOM)
        {
            // One wheel event moves the zoom by ten points whatever the size of the delta, for
            // example from 100 to 110. SetZoomPercent keeps the result within the limits.
            SetZoomPercent(long(mnZoom) + (pData->GetDelta() < 0 ? -10 : 10));
            return;
        }
    }
    ScrollableWindow::Command(rCEvt);
}

void QmGraphicWindow::StateChanged(StateChangedType nType)
{
    // The constructor hides the window, so it is made visible here when it is first shown.
    if (nType == STATE_CHANGE_INITSHOW)
        Show();
    ScrollableWindow::StateChanged(nType);
}

void QmGraphicWindow::DataChanged(const DataChangedEvent& rDCEvt)
{
    ApplyDocumentColour(*this);
    ScrollableWindow::DataChanged(rDCEvt);
}

// ---- controllers ----------------------------------------------------------------------------

QmGraphicController::QmGraphicController(QmGraphicWindow& rWindow, sal_uInt16 nId,
                                         QfxBindings& rBindings)
    : QfxControllerItem(nId, rBindings), mrWindow(rWindow)
{
}

void QmGraphicController::StateChanged(sal_uInt16 nSID, QfxItemState eState,
                                       const QfxPoolItem* pState)
{
    // The scroll size is brought up to date before the repaint, since Paint centres the formula by
    // it.
    mrWindow.UpdateTotalSize();
    mrWindow.Invalidate();
    QfxControllerItem::StateChanged(nSID, eState, pState);
}

QmEditController::QmEditController(QmEditWindow& rWindow, sal_uInt16 nId, QfxBindings& rBindings)
    : QfxControllerItem(nId, rBindings), mrWindow(rWindow)
{
}

void QmEditController::StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState)
{
    // The cast gives null for a missing state or another item type, and the text then stays as it
    // is. Text equal to what the window already holds is not set again, so such an update leaves
    // the window untouched.
    if (const auto* pItem = dynamic_cast<const QfxStringItem*>(pState))
        if (pItem->GetValue() != mrWindow.GetText())
            mrWindow.SetText(pItem->GetValue());
    QfxControllerItem::StateChanged(nSID, eState, pState);
}
