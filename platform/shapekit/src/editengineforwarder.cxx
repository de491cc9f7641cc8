// A text forwarder over an edit engine.
#include <shapekit/editengineforwarder.hxx>

#include <itemstore/itempool.hxx>
#include <guikit/window.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdpool.hxx>

#include <algorithm>

// Passes text, attribute and layout queries, and edits, on to an edit engine, and does the same
// for an outliner view's selection, clipboard and coordinates. The engine methods fetch the engine
// through engine() on every call and take null to mean there is none: they then answer with a
// neutral value or do nothing, so callers need no check of their own. Quick edits go straight
// through, while Delete and InsertText also reformat the document before they return. The view
// methods work on mrView and convert between logic units and window pixels by way of two map mode
// helpers.
QfxItemSet QvxEditEngineForwarder::spareSet() const
{
    // Created on first need and then kept, since the returned sets are built on this pool. The
    // pool must outlive them, so a set from here must not be held longer than the forwarder.
    if (!mpSparePool)
        mpSparePool = std::make_unique<EditEngineItemPool>();
    return QfxItemSet(*mpSparePool, {EE_PARA_START, EE_ITEMS_END});
}

sal_uInt16 QvxEditEngineForwarder::GetParagraphCount() const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetParagraphCount() : 0;
}

sal_uInt16 QvxEditEngineForwarder::GetTextLen(sal_uInt16 nPara) const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetTextLen(nPara) : 0;
}

rtl::OUString QvxEditEngineForwarder::GetText(const ESelection& rSel) const
{
    // The engine separates paragraphs by a line feed, the line end of this system.
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetText(rSel) : rtl::OUString();
}

// Without an engine the caller still gets a usable, empty set from spareSet().
QfxItemSet QvxEditEngineForwarder::GetAttribs(const ESelection& rSel, sal_uInt8 nMode) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return spareSet();
    if (rSel.nStartPara == rSel.nEndPara)
    {
        // The engine call for a range inside one paragraph takes flags, the one for a whole
        // selection takes the mode itself. Mode 0 becomes 0xFF, 1 becomes 0x06, 2 becomes 0x04 and
        // any other mode 0. A new mode needs an entry here as well, or it gives 0 for selections
        // within one paragraph only.
        const sal_uInt8 nFlags = nMode == 0 ? 0xFF : nMode == 1 ? 0x06 : nMode == 2 ? 0x04 : 0;
        return pEngine->GetAttribs(rSel.nStartPara, rSel.nStartPos, rSel.nEndPos, nFlags);
    }
    return pEngine->GetAttribs(rSel, nMode);
}

// Works on a copy of the engine's set, so filling it up does not change the paragraph.
QfxItemSet QvxEditEngineForwarder::GetParaAttribs(sal_uInt16 nPara) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return spareSet();
    QfxItemSet aSet(pEngine->GetParaAttribs(nPara));
    // Both ends of the range are included. An item that the set does not report as set, but that
    // the engine has for the paragraph, is put in explicitly, so that callers see it as set. Items
    // already set keep their value.
    for (sal_uInt16 nWhich = EE_PARA_START; nWhich <= EE_PARA_END; ++nWhich)
        if (aSet.GetItemState(nWhich, true) != QFX_ITEM_SET &&
            pEngine->HasParaAttrib(nPara, nWhich))
            aSet.Put(pEngine->GetParaAttrib(nPara, nWhich), nWhich);
    return aSet;
}

void QvxEditEngineForwarder::SetParaAttribs(sal_uInt16 nPara, const QfxItemSet& rSet)
{
    if (EditEngine* pEngine = engine())
        pEngine->SetParaAttribs(nPara, rSet);
}

void QvxEditEngineForwarder::RemoveAttribs(const ESelection& rSel, bool bRemoveParaAttribs,
                                           sal_uInt16 nWhich)
{
    if (EditEngine* pEngine = engine())
        pEngine->RemoveAttribs(rSel, bRemoveParaAttribs, nWhich);
}

// Without an engine rEnds is left as the caller passed it, not cleared.
void QvxEditEngineForwarder::GetPortions(sal_uInt16 nPara, std::vector<sal_uInt16>& rEnds) const
{
    if (EditEngine* pEngine = engine())
        pEngine->GetPortions(nPara, rEnds);
}

// Asks the engine's own paragraph set, not the filled-up one that GetParaAttribs above returns.
sal_uInt16 QvxEditEngineForwarder::GetItemState(sal_uInt16 nPara, sal_uInt16 nWhich) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return QFX_ITEM_DISABLED;
    return pEngine->GetParaAttribs(nPara).GetItemState(nWhich, true);
}

sal_uInt16 QvxEditEngineForwarder::GetItemState(const ESelection& rSel, sal_uInt16 nWhich) const
{
    EditEngine* pEngine = engine();
    return pEngine ? GetSelectionItemState(*pEngine, rSel, nWhich) : QFX_ITEM_DISABLED;
}

// Tells whether one item covers the selection evenly. Each paragraph gets a state of its own from
// its character runs, and the first paragraph's item and state become the measure for the rest.
// The first mismatch ends the search with QFX_ITEM_DONTCARE. A selection that starts behind the
// last paragraph gives QFX_ITEM_DEFAULT, as the loop does not run.
sal_uInt16 QvxEditEngineForwarder::GetSelectionItemState(const EditEngine& rEngine,
                                                         const ESelection& rSel, sal_uInt16 nWhich)
{
    // Must come before the subtraction below: with no paragraphs, 0 - 1 would turn into 65535 as a
    // sal_uInt16.
    if (rEngine.GetParagraphCount() == 0)
        return QFX_ITEM_DEFAULT;
    // Cuts off an end behind the text: with 3 paragraphs and nEndPara 9, nLast is 2. Paragraph 2
    // is then not the selection's end paragraph, so it is checked up to its full length.
    const sal_uInt16 nLast = std::min<sal_uInt16>(rSel.nEndPara, rEngine.GetParagraphCount() - 1);
    sal_uInt16 nResult = QFX_ITEM_DEFAULT;
    const QfxPoolItem* pFirst = nullptr;
    bool bHaveFirst = false;
    // Equal by pointer or by value. Two null pointers also match, so paragraphs that both lack the
    // item agree, while null against an item does not.
    const auto same = [](const QfxPoolItem* a, const QfxPoolItem* b)
    { return a == b || (a && b && *a == *b); };
    for (sal_uInt16 nPara = rSel.nStartPara; nPara <= nLast; ++nPara)
    {
        const sal_Int32 nFrom = nPara == rSel.nStartPara ? rSel.nStartPos : 0;
        const sal_Int32 nTo = nPara == rSel.nEndPara ? rSel.nEndPos : rEngine.GetTextLen(nPara);
        const QfxPoolItem* pParaItem = nullptr;
        bool bEmpty = true;
        bool bGaps = false;
        sal_Int32 nLastEnd = nFrom;
        for (const EECharAttrib& rAttr : rEngine.GetCharAttribs(nPara))
        {
            const bool bZero = rAttr.nStart == rAttr.nEnd;
            // Ending the loop here relies on the runs being ordered by start. Empty runs count on
            // both borders, others must overlap the range. For the range 2 to 5, a run 5 to 5 is
            // looked at but 5 to 7 ends the loop; below, 2 to 2 is looked at but 0 to 2 is
            // skipped.
            if (bZero ? rAttr.nStart > nTo : rAttr.nStart >= nTo)
                break;
            if (bZero ? rAttr.nEnd < nFrom : rAttr.nEnd <= nFrom)
                continue;
            if (!rAttr.pItem || rAttr.pItem->Which() != nWhich)
                continue;
            // Two different values of the item within one paragraph settle the answer for the
            // whole selection.
            if (pParaItem && !same(pParaItem, rAttr.pItem.get()))
                return QFX_ITEM_DONTCARE;
            if (!pParaItem)
                pParaItem = rAttr.pItem.get();
            bEmpty = false;
            // For the range 0 to 10, equal runs 0 to 4 and 4 to 10 join up and give QFX_ITEM_SET.
            // With 0 to 4 and 6 to 10, 6 lies behind nLastEnd 4, which is a gap. A single run 0 to
            // 4 leaves no gap here but fails the end test below. Since nLastEnd begins at nFrom, a
            // missing start is a gap too.
            if (!bGaps && rAttr.nStart > nLastEnd)
                bGaps = true;
            nLastEnd = rAttr.nEnd;
        }
        // Set only when the runs reach the range's end.
        const sal_uInt16 nState = bEmpty                      ? QFX_ITEM_DEFAULT
                                  : (bGaps || nLastEnd < nTo) ? QFX_ITEM_DONTCARE
                                                              : QFX_ITEM_SET;
        if (!bHaveFirst)
        {
            bHaveFirst = true;
            pFirst = pParaItem;
            nResult = nState;
        }
        // A paragraph unlike the first, with another item, none or a part: don't care.
        else if (!same(pParaItem, pFirst) || nState != nResult)
            return QFX_ITEM_DONTCARE;
    }
    return nResult;
}

void QvxEditEngineForwarder::QuickInsertText(const rtl::OUString& rText, const ESelection& rSel)
{
    if (EditEngine* pEngine = engine())
        pEngine->QuickInsertText(rText, rSel);
}

void QvxEditEngineForwarder::QuickSetAttribs(const QfxItemSet& rSet, const ESelection& rSel)
{
    if (EditEngine* pEngine = engine())
        pEngine->QuickSetAttribs(rSet, rSel);
}

void QvxEditEngineForwarder::QuickInsertLineBreak(const ESelection& rSel)
{
    if (EditEngine* pEngine = engine())
        pEngine->QuickInsertLineBreak(rSel);
}

QfxItemPool* QvxEditEngineForwarder::GetPool() const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetEmptyItemSetPool() : nullptr;
}

// The caller owns the copy; null means that there is no engine.
std::unique_ptr<QfxItemSet> QvxEditEngineForwarder::GetEmptyItemSet() const
{
    EditEngine* pEngine = engine();
    return pEngine ? std::make_unique<QfxItemSet>(pEngine->GetEmptyItemSet()) : nullptr;
}

// Paragraphs count from 0, so the present count is the index just behind the last one.
void QvxEditEngineForwarder::AppendParagraph()
{
    if (EditEngine* pEngine = engine())
        pEngine->InsertParagraph(pEngine->GetParagraphCount(), rtl::OUString());
}

// Returns the paragraph's new length, which is where a next portion would start, or 0 if there is
// no engine or no such paragraph. The document is not formatted here.
sal_uInt16 QvxEditEngineForwarder::AppendTextPortion(sal_uInt16 nPara, const rtl::OUString& rText,
                                                     const QfxItemSet& rSet)
{
    EditEngine* pEngine = engine();
    if (!pEngine || nPara >= pEngine->GetParagraphCount())
        return 0;
    // The length is read before and after the insertion, so the attributes cover just the new
    // text. Adding "abc" to a paragraph of 5 characters sets them on 5 to 8 and returns 8.
    const sal_uInt16 nStart = pEngine->GetTextLen(nPara);
    pEngine->QuickInsertText(rText, ESelection(nPara, nStart));
    const sal_uInt16 nEnd = pEngine->GetTextLen(nPara);
    pEngine->QuickSetAttribs(rSet, ESelection(nPara, nStart, nPara, nEnd));
    return nEnd;
}

// Copies only from another forwarder of this class. For any other source the cast gives null and
// the text here stays as it was.
void QvxEditEngineForwarder::CopyText(const QvxTextForwarder& rSource)
{
    const auto* pSource = dynamic_cast<const QvxEditEngineForwarder*>(&rSource);
    EditEngine* pSourceEngine = pSource ? pSource->engine() : nullptr;
    EditEngine* pEngine = engine();
    if (!pSourceEngine || !pEngine)
        return;
    // The text object is a temporary owned here and freed on return.
    const std::unique_ptr<EditTextObject> pText(pSourceEngine->CreateTextObject());
    pEngine->SetText(*pText);
}

// An engine whose update mode is off counts as not valid, even though the other methods still
// reach it.
bool QvxEditEngineForwarder::IsValid() const
{
    EditEngine* pEngine = engine();
    return pEngine && pEngine->GetUpdateMode();
}

sal_uInt16 QvxEditEngineForwarder::GetLanguage(sal_uInt16 nPara, sal_uInt16 nIndex) const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetLanguage(nPara, nIndex) : 255;
}

Rectangle QvxEditEngineForwarder::GetCharBounds(sal_uInt16 nPara, sal_uInt16 nIndex) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return Rectangle(0, 0, 0, 0);
    if (nIndex < pEngine->GetTextLen(nPara))
        return pEngine->GetCharacterBounds(EPosition{nPara, nIndex});
    // Behind the text: a one pixel wide caret box right of the last character, as high as the
    // whole text.
    Rectangle aLast(0, 0, 0, 0);
    if (nIndex > 0)
        aLast = pEngine->GetCharacterBounds(EPosition{nPara, sal_uInt16(nIndex - 1)});
    aLast.Move(aLast.Right() - aLast.Left(), 0);
    return Rectangle(aLast.TopLeft(), Size(1, long(pEngine->GetTextHeight())));
}

// The height is that of the paragraph, but the width is calculated for the engine's text, so
// paragraphs share the same width.
Rectangle QvxEditEngineForwarder::GetParaBounds(sal_uInt16 nPara) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return Rectangle(0, 0, 0, 0);
    const Point aTopLeft = pEngine->GetDocPosTopLeft(nPara);
    return Rectangle(aTopLeft.X(), aTopLeft.Y(), aTopLeft.X() + long(pEngine->CalcTextWidth()),
                     aTopLeft.Y() + long(pEngine->GetTextHeight(nPara)));
}

MapMode QvxEditEngineForwarder::GetMapMode() const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetRefMapMode() : MapMode(MAP_100TH_MM);
}

OutputDevice* QvxEditEngineForwarder::GetRefDevice() const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetRefDevice() : nullptr;
}

// rPara and rIndex are written only when the result is true.
bool QvxEditEngineForwarder::GetIndexAtPoint(const Point& rPoint, sal_uInt16& rPara,
                                             sal_uInt16& rIndex) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return false;
    const EPosition aPos = pEngine->FindDocPosition(rPoint);
    rPara = aPos.nPara;
    rIndex = aPos.nIndex;
    return true;
}

bool QvxEditEngineForwarder::GetWordIndices(sal_uInt16 nPara, sal_uInt16 nIndex, sal_uInt16& rStart,
                                            sal_uInt16& rEnd) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return false;
    // An empty selection at the index asks for the word around it. A word that reaches into
    // another paragraph is refused, because rStart and rEnd could not say which paragraph they
    // belong to; they then stay unchanged.
    const ESelection aWord =
        pEngine->GetWord(ESelection(nPara, nIndex, nPara, nIndex), EE_WORDTYPE_DICTIONARY);
    if (aWord.nStartPara != nPara || aWord.nEndPara != nPara)
        return false;
    rStart = aWord.nStartPos;
    rEnd = aWord.nEndPos;
    return true;
}

bool QvxEditEngineForwarder::GetAttributeRun(sal_uInt16& rStart, sal_uInt16& rEnd, sal_uInt16 nPara,
                                             sal_uInt16 nIndex) const
{
    EditEngine* pEngine = engine();
    return pEngine && QvxEditSourceHelper::GetAttributeRun(rStart, rEnd, *pEngine, nPara, nIndex);
}

sal_uInt16 QvxEditEngineForwarder::GetLineCount(sal_uInt16 nPara) const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetLineCount(nPara) : 0;
}

sal_uInt16 QvxEditEngineForwarder::GetLineLen(sal_uInt16 nPara, sal_uInt16 nLine) const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetLineLen(nPara, nLine) : 0;
}

// True means that an engine was there to take the call, not that any text was removed.
bool QvxEditEngineForwarder::Delete(const ESelection& rSel)
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return false;
    pEngine->QuickDelete(rSel);
    // Formatting comes after the change, so that later line and bounds queries see the new text.
    pEngine->QuickFormatDoc(false);
    return true;
}

bool QvxEditEngineForwarder::InsertText(const rtl::OUString& rText, const ESelection& rSel)
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return false;
    pEngine->QuickInsertText(rText, rSel);
    pEngine->QuickFormatDoc(false);
    return true;
}

// The argument is ignored; the engine is passed false whatever the caller gives.
bool QvxEditEngineForwarder::QuickFormatDoc(bool)
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return false;
    pEngine->QuickFormatDoc(false);
    return true;
}

// ---- edit view forwarder over an outliner view ----------------------------------------------

namespace
{
// The device's map mode with its origin at (0, 0), and one with only its unit.
MapMode originMode(const OutputDevice& rDev)
{
    // Scale and unit stay as the device has them. Only the origin is dropped, so a scrolled origin
    // does not shift the pixel results.
    MapMode aMode(rDev.GetMapMode());
    aMode.SetOrigin(Point(0, 0));
    return aMode;
}
MapMode unitMode(const OutputDevice& rDev)
{
    return MapMode(rDev.GetMapMode().GetMapUnit());
}
} // namespace

// An empty rectangle stands for a view without a window.
Rectangle QvxDrawOutlinerViewForwarder::GetVisArea() const
{
    const Window* pWindow = mrView.GetWindow();
    if (!pWindow)
        return Rectangle();
    return pWindow->LogicToPixel(mrView.GetEditView().GetVisArea(), originMode(*pWindow));
}

Point QvxDrawOutlinerViewForwarder::LogicToPixel(const Point& rPoint, const MapMode& rMapMode) const
{
    const Window* pWindow = mrView.GetWindow();
    if (!pWindow)
        return Point(0, 0);
    // Goes by way of the window's plain unit: first from the caller's map mode into that unit,
    // then to pixels with the window's scale but without its origin.
    const MapMode aUnit = unitMode(*pWindow);
    return pWindow->LogicToPixel(pWindow->LogicToLogic(rPoint, &rMapMode, &aUnit),
                                 originMode(*pWindow));
}

Point QvxDrawOutlinerViewForwarder::PixelToLogic(const Point& rPoint, const MapMode& rMapMode) const
{
    const Window* pWindow = mrView.GetWindow();
    if (!pWindow)
        return Point(0, 0);
    // The steps of LogicToPixel in reverse order, with the same two map modes. Change both methods
    // together, or a point no longer comes back to where it started.
    const MapMode aUnit = unitMode(*pWindow);
    return pWindow->LogicToLogic(pWindow->PixelToLogic(rPoint, originMode(*pWindow)), &aUnit,
                                 &rMapMode);
}

bool QvxDrawOutlinerViewForwarder::GetSelection(ESelection& rSelection) const
{
    rSelection = mrView.GetSelection();
    return true;
}

bool QvxDrawOutlinerViewForwarder::SetSelection(const ESelection& rSelection)
{
    mrView.SetSelection(rSelection);
    return true;
}

bool QvxDrawOutlinerViewForwarder::Copy()
{
    mrView.GetEditView().Copy();
    return true;
}

bool QvxDrawOutlinerViewForwarder::Cut()
{
    mrView.GetEditView().Cut();
    return true;
}

// Unlike Copy and Cut, which report true regardless, this hands on the view's own result.
bool QvxDrawOutlinerViewForwarder::Paste()
{
    return mrView.Paste();
}
