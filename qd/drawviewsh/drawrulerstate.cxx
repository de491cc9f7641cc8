// The draw view shell's ruler commands: the states the rulers show (the page and its borders
// relative to the view, the marked objects' edges, in text edit the text's frame and paragraph
// margins) and the edits they send back.

#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/rulerslots.hxx>
#include <slots/editslots.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/pageformatundo.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <func/fupoor.hxx>
#include <modulebase/qdresid.hxx>
#include <drawviewsh/ruler.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/rulritem.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/tstpitem.hxx>
#include <uitools/undo.hxx>

#include <algorithm>

namespace qd
{
namespace
{
constexpr sal_uInt16 STR_UNDO_CHANGE_PAGEBORDER = 20284;
// Compared with both the document's default writing mode and a paragraph's writing direction, so
// it has to mean right to left in both.
constexpr sal_Int32 WRITING_MODE_RIGHT_TO_LEFT = 1;

/** What the rulers measure against: the view origin o (the page's corner in the view), the
    view size V, the page size P, and the distances R from the view's edges to the page's. */
struct RulerGeometry
{
    Point aOrigin;
    Size aView;
    Size aPage;
    // With a view 63000 wide, a page 21000 wide and the origin at 21000, this leaves 63000 - 21000
    // - 21000 = 21000 to the right of the page.
    long nRight() const { return aView.Width() - aPage.Width() - aOrigin.X(); }
    long nBottom() const { return aView.Height() - aPage.Height() - aOrigin.Y(); }
};

// Takes a snapshot: the values do not follow a later zoom, scroll or page change, so each command
// and each state query takes its own.
RulerGeometry geometryOf(const qd::Window& rWin, const QdPage& rPage)
{
    return RulerGeometry{rWin.GetViewOrigin(), rWin.GetViewSize(), rPage.GetSize()};
}

/** The marked object being edited, when it is one of the drawing layer's own. */
const QdrObject* editedDrawObject(const View& rView)
{
    // Only the first marked object is looked at. Null means no text edit, no mark, or an object of
    // another inventor, and GetRulerState then treats the selection as plain objects.
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    if (!rView.IsTextEdit() || rMarks.GetMarkCount() == 0)
        return nullptr;
    const QdrObject* pObj = rMarks.GetMark(0)->GetMarkedQdrObj();
    return pObj && pObj->GetObjInventor() == QdrInventor ? pObj : nullptr;
}

sal_Int32 textLeftDistance(const QdrObject& rObj)
{
    const QfxItemSet& rAttr = rObj.GetMergedItemSet();
    const QfxPoolItem* pItem = nullptr;
    // Only a distance that is explicitly set counts; an object living on the default yields 0.
    if (rAttr.GetItemState(QDRATTR_TEXT_LEFTDIST, true, &pItem) != QFX_ITEM_SET)
        return 0;
    const auto* pDist = dynamic_cast<const QdrTextLeftDistItem*>(pItem);
    return pDist ? pDist->GetValue() : 0;
}

} // namespace

bool DrawViewShell::IsPresentationFunctionCurrent() const
{
    // The result is false when no function is current.
    const FunctionReference xFunc = GetCurrentFunction();
    return xFunc &&
           (xFunc->GetSlotID() == SID_PRESENTATION || xFunc->GetSlotID() == SID_PRESENTATION_FIRST);
}

// Fills rSet with what the rulers show, in view coordinates: page positions plus the view origin.
// There are three cases: nothing marked, text being edited, and objects marked. The margins, null
// offset and protection start with the page's values and are put into the set last, so that the
// text edit case can replace them. Without a window, view, page or document the set stays
// untouched.
void DrawViewShell::GetRulerState(QfxItemSet& rSet)
{
    qd::Window* pWin = GetActiveWindow();
    View* pView = GetView();
    QdPage* pPage = GetActualPage();
    QdDrawDocument* pDoc = GetDoc();
    if (!pWin || !pView || !pPage || !pDoc)
        return;
    const RulerGeometry g = geometryOf(*pWin, *pPage);
    const Point& o = g.aOrigin;
    const QdrPageView* pPV = pView->GetQdrPageView();
    const Point aPageOrigin = pPV ? pPV->GetPageOrigin() : Point();
    const bool bTextEdit = pView->IsTextEdit();

    // Outside text edit the rectangle is only a carrier for four distances, left, top, right and
    // bottom, and not a pair of corners.
    rSet.Put(QfxRectangleItem(SID_RULER_BORDER_DISTANCE,
                              bTextEdit ? Rectangle(pWin->GetWinPos(), Size(-1, -1))
                                        : Rectangle(o.X(), o.Y(), g.nRight(), g.nBottom())));
    // Margins are measured from the view's edges, not the page's. With a view of 63000, a page of
    // 21000, the origin at 21000 and borders of 1000, both sides give 22000. ExecuteRulerCommands
    // reverses this sum, so the two must change together.
    QvxLongLRSpaceItem aLR(pPage->GetLftBorder() + o.X(), pPage->GetRgtBorder() + g.nRight());
    QvxLongULSpaceItem aUL(pPage->GetUppBorder() + o.Y(), pPage->GetLwrBorder() + g.nBottom());
    // The negated origin is the view's corner as seen from the page; the size is that of the view,
    // not of the page.
    rSet.Put(QvxPagePosSizeItem(Point(-o.X(), -o.Y()), g.aView.Width(), g.aView.Height()));
    QfxPointItem aNullOffset(SID_RULER_NULL_OFFSET, aPageOrigin + o);
    QvxProtectItem aProtect;
    // Remembered for ExecuteRulerCommands, which applies a ruler's edit to this rectangle, and for
    // setMarkedRectFromRuler, which compares against it. It stays in page coordinates, without the
    // view origin.
    maMarkRect = pView->GetMarkedObjRect();
    // The document's default stands when nothing is marked; the cases below replace it with the
    // paragraph's direction or disable it.
    rSet.Put(QfxBoolItem(SID_RULER_TEXT_RIGHT_TO_LEFT,
                         pDoc->GetDefaultWritingMode() == WRITING_MODE_RIGHT_TO_LEFT));

    if (!pView->AreObjectsMarked())
    {
        // With nothing marked there are no object edges and no tab stops to show, while the page's
        // margins remain.
        rSet.DisableItem(SID_RULER_OBJECT);
        rSet.DisableItem(SID_ATTR_TABSTOP);
    }
    else if (const QdrObject* pEdited = editedDrawObject(*pView))
    {
        // The rulers measure the text's frame: its left edge plus the text's left distance.
        QfxItemSet aEditAttr(pDoc->GetItemPool(), EE_PARA_START, EE_ITEMS_END);
        pView->GetAttributes(aEditAttr);
        // States below the default carry no single value to show, so the slot is then left out of
        // the set. The same test guards the indents and the writing direction.
        if (aEditAttr.GetItemState(EE_PARA_TABS) >= QFX_ITEM_DEFAULT)
            if (const auto* pTabs =
                    dynamic_cast<const QvxTabStopItem*>(&aEditAttr.Get(EE_PARA_TABS)))
            {
                // The edit engine's item has its own id; the copy is given the slot's id so that
                // the ruler finds it.
                QvxTabStopItem aTabs(*pTabs);
                aTabs.SetWhich(SID_ATTR_TABSTOP);
                rSet.Put(aTabs);
            }
        if (aEditAttr.GetItemState(EE_PARA_LRSPACE) >= QFX_ITEM_DEFAULT)
        {
            const auto& rLR = static_cast<const QvxLRSpaceItem&>(aEditAttr.Get(EE_PARA_LRSPACE));
            rSet.Put(QvxLRSpaceItem(rLR.GetLeft(), rLR.GetRight(), rLR.GetTxtLeft(),
                                    rLR.GetTxtFirstLineOfst(), SID_ATTR_PARA_LRSPACE));
        }
        const Rectangle& M = maMarkRect;
        const long nDist = textLeftDistance(*pEdited);
        // Zero on the rulers moves from the page origin to where the text starts: a frame at 3000
        // with a text distance of 250 and the view origin at 21000 gives 24250.
        aNullOffset.SetValue(Point(M.Left() + o.X() + nDist, M.Top() + o.Y()));
        aLR =
            QvxLongLRSpaceItem(M.Left() + o.X() + nDist, g.nRight() + g.aPage.Width() - M.Right());
        // The lower value is the distance from the frame's bottom edge to the view's bottom edge,
        // the page's own lower border playing no part.
        aUL = QvxLongULSpaceItem(M.Top() + o.Y(), g.nBottom() + g.aPage.Height() - M.Bottom());
        rSet.DisableItem(SID_RULER_OBJECT);
        // The frame's size and position are reported as protected while its text is being edited.
        aProtect.SetSizeProtect(true);
        aProtect.SetPosProtect(true);
        if (aEditAttr.GetItemState(EE_PARA_WRITINGDIR) >= QFX_ITEM_DEFAULT)
            rSet.Put(QfxBoolItem(
                SID_RULER_TEXT_RIGHT_TO_LEFT,
                static_cast<const QvxFrameDirectionItem&>(aEditAttr.Get(EE_PARA_WRITINGDIR))
                        .GetValue() == WRITING_MODE_RIGHT_TO_LEFT));
    }
    else
    {
        // Tab stops and text direction belong to text being edited, so this also takes back the
        // direction put into the set above.
        rSet.DisableItem(SID_ATTR_TABSTOP);
        rSet.DisableItem(SID_RULER_TEXT_RIGHT_TO_LEFT);
        if (pView->IsResizeAllowed())
        {
            // The copy is moved into view coordinates; maMarkRect itself has to keep its page
            // coordinates.
            Rectangle aRect = maMarkRect;
            aRect.Move(o.X(), o.Y());
            rSet.Put(QvxObjectItem(aRect.Left(), aRect.Right(), aRect.Top(), aRect.Bottom()));
        }
        else
            rSet.DisableItem(SID_RULER_OBJECT);
    }
    rSet.Put(aLR);
    rSet.Put(aUL);
    rSet.Put(aNullOffset);
    rSet.Put(aProtect);
}

// Takes a rectangle in page coordinates. One equal to the remembered rectangle changes nothing, so
// a ruler sending back what it was shown does not touch the objects.
void DrawViewShell::setMarkedRectFromRuler(const Rectangle& rRect)
{
    View* pView = GetView();
    if (!pView || rRect == maMarkRect)
        return;
    pView->SetMarkedObjRect(rRect);
    // Read back instead of copied from rRect, so that the remembered rectangle is what the view
    // now reports for the objects.
    maMarkRect = pView->GetMarkedObjRect();
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetBindings().Invalidate(SID_RULER_OBJECT);
}

// Gives the new borders to every page and every master page of the current kind, not just the
// visible one, and collects one undo action for each in rGroup. The pair is left and right, or
// upper and lower, depending on bLeftRight. The caller must have checked that there is a document.
void DrawViewShell::setPageBordersFromRuler(bool bLeftRight, sal_Int32 nFirst, sal_Int32 nSecond,
                                            QdUndoGroup& rGroup)
{
    QdDrawDocument* pDoc = GetDoc();
    auto apply = [&](QdPage& rPage)
    {
        if (bLeftRight)
        {
            // The action takes the old borders from the page, so it has to be made before the
            // setters run; afterwards undo would restore the new values.
            rGroup.AddAction(new QdPageLRUndoAction(pDoc, &rPage, rPage.GetLftBorder(),
                                                    rPage.GetRgtBorder(), nFirst, nSecond));
            rPage.SetLftBorder(nFirst);
            rPage.SetRgtBorder(nSecond);
        }
        else
        {
            // As for left and right, the old borders must be read before they are overwritten.
            rGroup.AddAction(new QdPageULUndoAction(pDoc, &rPage, rPage.GetUppBorder(),
                                                    rPage.GetLwrBorder(), nFirst, nSecond));
            rPage.SetUppBorder(nFirst);
            rPage.SetLwrBorder(nSecond);
        }
    };
    for (sal_uInt16 i = 0; i < pDoc->GetQdPageCount(mePageKind); ++i)
        apply(*pDoc->GetQdPage(i, mePageKind));
    for (sal_uInt16 i = 0; i < pDoc->GetMasterQdPageCount(mePageKind); ++i)
        apply(*pDoc->GetMasterQdPage(i, mePageKind));
    // One repaint after both loops covers all the changed pages.
    InvalidateContentWindow();
}

// Carries out what a ruler sends back, turning view coordinates into page coordinates, the reverse
// of GetRulerState. It builds on maMarkRect as the last state query or ruler edit left it. Nothing
// happens while a presentation function is current or when the window, view, page or document is
// missing.
void DrawViewShell::ExecuteRulerCommands(QfxRequest& rReq)
{
    if (IsPresentationFunctionCurrent())
        return;
    rReq.Ignore();
    qd::Window* pWin = GetActiveWindow();
    View* pView = GetView();
    QdPage* pPage = GetActualPage();
    QdDrawDocument* pDoc = GetDoc();
    if (!pWin || !pView || !pPage || !pDoc)
        return;
    const RulerGeometry g = geometryOf(*pWin, *pPage);
    const Point& o = g.aOrigin;
    const bool bTextEdit = pView->IsTextEdit();
    const sal_uInt16 nSlot = rReq.GetSlot();
    std::unique_ptr<QdUndoGroup> pUndo;
    if (nSlot == SID_ATTR_LONG_ULSPACE || nSlot == SID_ATTR_LONG_LRSPACE)
    {
        // Made for exactly the two slots whose cases dereference pUndo below; another case that
        // changes page borders must be added to this condition too.
        pUndo = std::make_unique<QdUndoGroup>(pDoc);
        pUndo->SetComment(QdResId(STR_UNDO_CHANGE_PAGEBORDER).toString());
    }
    // The marked rectangle as the rulers see it, and back.
    Rectangle aRect = maMarkRect;
    aRect.Move(o.X(), o.Y());
    // Moves aRect itself back into page coordinates, so it may run only once per command.
    auto setFromRuler = [&]()
    {
        aRect.Move(-o.X(), -o.Y());
        setMarkedRectFromRuler(aRect);
    };
    QfxBindings* pBindings = GetViewFrame() ? &GetViewFrame()->GetBindings() : nullptr;
    switch (nSlot)
    {
    case SID_ATTR_PARA_LRSPACE:
    {
        const auto* pArg = rReq.GetArg<QvxLRSpaceItem>(SID_ATTR_PARA_LRSPACE);
        if (!bTextEdit || !pArg)
            break;
        // The set holds just this one attribute, so applying it leaves the paragraph's other
        // attributes alone.
        QfxItemSet aEditAttr(pDoc->GetItemPool(), EE_PARA_LRSPACE, EE_PARA_LRSPACE);
        QvxLRSpaceItem aLR(pArg->GetLeft(), pArg->GetRight(), pArg->GetTxtLeft(),
                           pArg->GetTxtFirstLineOfst(), EE_PARA_LRSPACE);
        aEditAttr.Put(aLR);
        pView->SetAttributes(aEditAttr, false);
        if (pBindings)
            pBindings->Invalidate(SID_ATTR_PARA_LRSPACE);
        break;
    }
    case SID_ATTR_TABSTOP:
    {
        const auto* pArg = rReq.GetArg<QvxTabStopItem>(SID_ATTR_TABSTOP);
        if (!bTextEdit || !pArg)
            break;
        QfxItemSet aEditAttr(pDoc->GetItemPool(), EE_PARA_TABS, EE_PARA_TABS);
        QvxTabStopItem aTabs(*pArg);
        // The reverse of the renaming in GetRulerState: the slot's id becomes the edit engine's
        // again, as the set above accepts only that one.
        aTabs.SetWhich(EE_PARA_TABS);
        aEditAttr.Put(aTabs);
        pView->SetAttributes(aEditAttr, false);
        if (pBindings)
            pBindings->Invalidate(SID_ATTR_TABSTOP);
        break;
    }
    case SID_RULER_OBJECT:
    {
        const auto* pArg = rReq.GetArg<QvxObjectItem>(SID_RULER_OBJECT);
        if (!pArg)
            break;
        // Equal start and end mean that this axis was not sent, and its edges stay as they were.
        // With X from 24000 to 30000 and Y from 0 to 0, only the left and right edges change.
        if (pArg->GetStartX() != pArg->GetEndX())
        {
            aRect.Left() = pArg->GetStartX();
            aRect.Right() = pArg->GetEndX();
        }
        if (pArg->GetStartY() != pArg->GetEndY())
        {
            aRect.Top() = pArg->GetStartY();
            aRect.Bottom() = pArg->GetEndY();
        }
        setFromRuler();
        break;
    }
    case SID_ATTR_LONG_ULSPACE:
    {
        const auto* pArg = rReq.GetArg<QvxLongULSpaceItem>(SID_ATTR_LONG_ULSPACE);
        if (!pArg)
            break;
        if (bTextEdit)
        {
            aRect.Top() = pArg->GetUpper();
            // The lower value counts from the view's bottom edge: in a view 59400 high, 30000 puts
            // the frame's bottom at 29400, still including the view origin that setFromRuler takes
            // off.
            aRect.Bottom() = g.aView.Height() - pArg->GetLower();
            setFromRuler();
            break;
        }
        // Borders never become negative.
        const long nUpper = std::max<long>(0, pArg->GetUpper() - o.Y());
        // With a page 29700 high in a view of 59400 and the origin at 14850, a lower value of
        // 15850 gives 29700 + 14850 + 15850 - 59400 = 1000. One of 14000 would give -850 and
        // becomes 0.
        const long nLower =
            std::max<long>(0, g.aPage.Height() + o.Y() + pArg->GetLower() - g.aView.Height());
        setPageBordersFromRuler(false, sal_Int32(nUpper), sal_Int32(nLower), *pUndo);
        break;
    }
    case SID_ATTR_LONG_LRSPACE:
    {
        const auto* pArg = rReq.GetArg<QvxLongLRSpaceItem>(SID_ATTR_LONG_LRSPACE);
        if (!pArg)
            break;
        if (bTextEdit)
        {
            aRect.Left() = pArg->GetLeft();
            // A right value of 27000 in a view 63000 wide means 36000; less an origin of 21000,
            // the frame ends at 15000 on the page.
            aRect.Right() = g.aView.Width() - pArg->GetRight();
            setFromRuler();
            break;
        }
        // Reverses the sum in GetRulerState: 22000 with the origin at 21000 is a border of 1000,
        // and a margin dragged to the left of the page becomes 0.
        const long nLeft = std::max<long>(0, pArg->GetLeft() - o.X());
        const long nRight =
            std::max<long>(0, pArg->GetRight() + g.aPage.Width() + o.X() - g.aView.Width());
        setPageBordersFromRuler(true, sal_Int32(nLeft), sal_Int32(nRight), *pUndo);
        break;
    }
    default: // the other commands only show
        break;
    }
    // In text edit the group stays empty: no undo step that undoes nothing.
    if (!pUndo || pUndo->Count() == 0)
        return;
    QfxViewFrame* pFrame = GetViewFrame();
    QfxUndoManager* pManager =
        pFrame && pFrame->GetObjectShell() ? pFrame->GetObjectShell()->GetUndoManager() : nullptr;
    // The manager takes over the group on release. Without a manager the group is simply destroyed
    // here, and the borders stay changed without an undo step.
    if (pManager)
        pManager->AddUndoAction(pUndo.release(), false);
}
} // namespace qd
