// Dragging the selected text of an edit view: within the text it moves (or, with Ctrl, copies)
// with its character attributes and fields; to other drop targets it goes as plain text, and a
// move they take removes it from the text it came from.

#include <shapekit/editview.hxx>

#include <shapekit/flditem.hxx>
#include <shapekit/svdglue.hxx>

#include <guikit/event.hxx>
#include <guikit/window.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/transfer.hxx>

#include <rtl/ref.hxx>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr sal_uInt32 FORMAT_STRING = 1;

// A character attribute of the dragged text, its place counted from the text's start: the
// paragraph within the text and the position within that paragraph's piece.
struct DraggedAttrib
{
    sal_uInt16 nPara;
    sal_uInt16 nStart;
    sal_uInt16 nEnd;
    std::shared_ptr<QfxPoolItem> pItem;
};

std::vector<DraggedAttrib> attribsOf(const EditEngine& rEngine, const ESelection& rSel)
{
    std::vector<DraggedAttrib> aAttribs;
    for (sal_uInt16 p = rSel.nStartPara; p <= rSel.nEndPara; ++p)
    {
        const sal_uInt16 nFrom = p == rSel.nStartPara ? rSel.nStartPos : 0;
        const sal_uInt16 nTo = p == rSel.nEndPara ? rSel.nEndPos : rEngine.GetTextLen(p);
        for (const EECharAttrib& r : rEngine.GetCharAttribs(p))
        {
            const sal_uInt16 nStart = std::max(r.nStart, nFrom);
            const sal_uInt16 nEnd = std::min(r.nEnd, nTo);
            if (nStart >= nEnd || !r.pItem)
                continue;
            aAttribs.push_back({sal_uInt16(p - rSel.nStartPara), sal_uInt16(nStart - nFrom),
                                sal_uInt16(nEnd - nFrom), r.pItem});
        }
    }
    return aAttribs;
}

// Plain text as other programs read it: each field as it shows.
rtl::OUString plainTextOf(const EditEngine& rEngine, const ESelection& rSel)
{
    return rEngine.GetShownText(rSel);
}

// Where the text ends that starts at the position.
ESelection endAfter(sal_uInt16 nPara, sal_uInt16 nPos, const rtl::OUString& rText)
{
    sal_Int32 nAt = nPos;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        if (rText[i] == u'\n')
        {
            ++nPara;
            nAt = 0;
        }
        else
            ++nAt;
    }
    return ESelection(nPara, sal_uInt16(nAt));
}
} // namespace

/** The selected text while it is dragged. */
class EditDragSource : public TransferableHelper
{
public:
    EditDragSource(EditView& rView, const ESelection& rSel)
        : mpView(&rView), maSel(rSel), mnChange(rView.GetEditEngine()->GetChangeCount()),
          maPlain(plainTextOf(*rView.GetEditEngine(), rSel))
    {
    }

    const ESelection& GetSelection() const { return maSel; }
    void Detach() { mpView = nullptr; }

protected:
    void AddSupportedFormats() override { AddFormat(FORMAT_STRING); }
    bool GetData(sal_uInt32 nFormat) override
    {
        return nFormat == FORMAT_STRING && SetString(maPlain);
    }
    // A move somewhere else takes the text away here, unless the text changed meanwhile (then
    // the selection no longer says which text went).
    void DragFinished(sal_Int8 nDropAction) override
    {
        EditView* pView = mpView;
        mpView = nullptr;
        if (!pView || !(nDropAction & DND_ACTION_MOVE) ||
            pView->GetEditEngine()->GetChangeCount() != mnChange)
            return;
        pView->SetSelection(maSel);
        pView->DeleteSelected();
    }

private:
    EditView* mpView;
    ESelection maSel;
    sal_uInt32 mnChange;
    rtl::OUString maPlain;
};

EditView::~EditView()
{
    if (!mpDragSource)
        return;
    mpDragSource->Detach();
    mpDragSource->release();
}

Point EditView::docPointAt(const Point& rWindowPt) const
{
    const Point aOrigin = textOrigin();
    Point aLogic = mpWindow->PixelToLogic(rWindowPt);
    if (mnTurn)
    {
        const double f = -mnTurn * M_PI / 18000.0;
        RotatePoint(aLogic, maTurnPivot, std::sin(f), std::cos(f));
    }
    return Point(aLogic.X() - aOrigin.X(), aLogic.Y() - aOrigin.Y());
}

const QvxFieldItem* EditView::GetFieldUnderMousePointer(const Point& rPosPixel) const
{
    if (!mpWindow)
        return nullptr;
    const Point aDoc = docPointAt(rPosPixel);
    const EPosition aPos = mpEngine->FindDocPosition(aDoc);
    // The nearest caret place stands before or after the character under the point.
    for (const sal_uInt16 nIndex : {aPos.nIndex, sal_uInt16(aPos.nIndex - 1)})
    {
        if (nIndex >= mpEngine->GetTextLen(aPos.nPara))
            continue;
        if (!mpEngine->GetCharacterBounds(EPosition{aPos.nPara, nIndex}).IsInside(aDoc))
            continue;
        for (const EECharAttrib& r : mpEngine->GetCharAttribs(aPos.nPara))
            if (r.nStart == nIndex)
                if (const auto* pField = dynamic_cast<const QvxFieldItem*>(r.pItem.get()))
                    return pField;
    }
    return nullptr;
}

bool EditView::IsSelectionAtPos(const Point& rPosPixel) const
{
    if (!mpWindow || !HasSelection())
        return false;
    const Point aDoc = docPointAt(rPosPixel);
    const Point aOrigin = textOrigin();
    for (Rectangle aBand : GetSelectionBands())
    {
        aBand.Move(-aOrigin.X(), -aOrigin.Y());
        if (aBand.IsInside(aDoc))
            return true;
    }
    return false;
}

void EditView::beginTextDrag()
{
    mbDragPending = false;
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    if (!aSel.HasRange())
        return;
    mpDragSource = new EditDragSource(*this, aSel);
    mpDragSource->acquire();
    mpDragSource->StartDrag(mpWindow, DND_ACTION_COPYMOVE);
}

std::optional<EPosition> EditView::GetTextPositionAt(const Point& rPosPixel) const
{
    if (!mpWindow)
        return std::nullopt;
    const Point aDoc = docPointAt(rPosPixel);
    const Rectangle aText(Point(0, 0), maOutArea.GetSize());
    if (!aText.IsInside(Point(aDoc.X() + maVisArea.Left(), aDoc.Y() + maVisArea.Top())))
        return std::nullopt;
    return mpEngine->FindDocPosition(aDoc);
}

void EditView::CancelTextDrag()
{
    if (!mpDragSource)
        return;
    const rtl::Reference<EditDragSource> xSource = mpDragSource;
    mpDragSource->release();
    mpDragSource = nullptr;
    moDropAt.reset();
    Invalidate();
    xSource->Detach();
    if (TransferableHelper::GetRunningDrag() == xSource.get())
        TransferableHelper::DropRunningDrag(nullptr, Point(), DND_ACTION_NONE);
}

bool EditView::endTextDrag(const MouseEvent& rMEvt)
{
    const rtl::Reference<EditDragSource> xSource = mpDragSource;
    const bool bCopy = rMEvt.IsMod1();
    const std::optional<EPosition> oAt = GetTextPositionAt(rMEvt.GetPosPixel());
    if (!oAt)
    {
        mpDragSource->release();
        mpDragSource = nullptr;
        moDropAt.reset();
        Invalidate();
        // Out of the text: the drop target of the window takes it, or nobody does.
        if (TransferableHelper::GetRunningDrag() == xSource.get())
            TransferableHelper::DropRunningDrag(mpWindow, rMEvt.GetPosPixel(),
                                                bCopy ? DND_ACTION_COPY : DND_ACTION_MOVE);
        return true;
    }
    // Within the text the view moves it itself; the drag ends without a drop.
    CancelTextDrag();
    maSel = xSource->GetSelection();
    dropTextAt(oAt->nPara, oAt->nIndex, bCopy);
    return true;
}

bool EditView::dropTextAt(sal_uInt16 nPara, sal_uInt16 nPos, bool bCopy)
{
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    const EPosition aStart{aSel.nStartPara, aSel.nStartPos};
    const EPosition aEnd{aSel.nEndPara, aSel.nEndPos};
    const EPosition aTo{nPara, nPos};
    auto before = [](const EPosition& a, const EPosition& b)
    { return a.nPara < b.nPara || (a.nPara == b.nPara && a.nIndex < b.nIndex); };
    // Onto itself the text stays where it is.
    if (!aSel.HasRange() || (!before(aTo, aStart) && !before(aEnd, aTo)))
    {
        SetSelection(ESelection(nPara, nPos));
        return false;
    }
    const rtl::OUString aText = mpEngine->GetText(aSel);
    const std::vector<DraggedAttrib> aAttribs = attribsOf(*mpEngine, aSel);
    if (bCopy && !mpEngine->CanInsertText(aText, ESelection(nPara, nPos)))
        return false;
    EPosition aInsert = aTo;
    if (!bCopy)
    {
        // What stood behind the text moves up when the text goes.
        if (before(aEnd, aTo))
        {
            if (aTo.nPara == aEnd.nPara)
            {
                aInsert.nPara = aStart.nPara;
                aInsert.nIndex = sal_uInt16(aStart.nIndex + (aTo.nIndex - aEnd.nIndex));
            }
            else
                aInsert.nPara = sal_uInt16(aTo.nPara - (aEnd.nPara - aStart.nPara));
        }
        mpEngine->QuickDelete(aSel);
    }
    mpEngine->QuickInsertText(aText, ESelection(aInsert.nPara, aInsert.nIndex));
    for (const DraggedAttrib& r : aAttribs)
    {
        const sal_uInt16 nAtPara = sal_uInt16(aInsert.nPara + r.nPara);
        const sal_uInt16 nOffset = r.nPara == 0 ? aInsert.nIndex : 0;
        const ESelection aRange(nAtPara, sal_uInt16(nOffset + r.nStart), nAtPara,
                                sal_uInt16(nOffset + r.nEnd));
        if (dynamic_cast<const QvxFieldItem*>(r.pItem.get()))
        {
            mpEngine->QuickInsertField(*r.pItem, aRange);
            continue;
        }
        QfxItemSet aSet(mpEngine->GetEmptyItemSet());
        aSet.Put(*r.pItem);
        mpEngine->QuickSetAttribs(aSet, aRange);
    }
    // The dropped text is selected where it landed.
    const ESelection aAfter = endAfter(aInsert.nPara, aInsert.nIndex, aText);
    SetSelection(ESelection(aInsert.nPara, aInsert.nIndex, aAfter.nStartPara, aAfter.nStartPos));
    return true;
}
