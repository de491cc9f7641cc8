// A view of an edit engine in a window: selection, typing, caret keys, mouse placement and
// painting.
#include <shapekit/editview.hxx>

#include "editlayout.hxx"

#include <shapekit/dialmgr.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/svdglue.hxx>

#include <guikit/clipboard.hxx>
#include <guikit/event.hxx>
#include <guikit/font.hxx>
#include <guikit/menu.hxx>
#include <guikit/window.hxx>
#include <basetools/poly.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{
// The selection's highlight under the text.
constexpr Color SELECTION_COLOUR(0xB4, 0xD5, 0xFE);

// What the presses of a run (a double, a triple click) select by their count.
enum PressRun : sal_uInt16
{
    // The values are click counts, as MouseButtonDown casts the event's count straight to this
    // type; other counts take its default branch.
    PRESS_CARET = 1,
    PRESS_WORD = 2,
    PRESS_PARAGRAPH = 3
};

// In vertical text the caret keys go as the text runs: down and up along a column (a line),
// left to the next column and right to the one before.
sal_uInt16 turnedKey(sal_uInt16 nCode)
{
    // Codes other than the four arrows pass unchanged, so Home, End and the deleting keys act the
    // same in vertical text.
    switch (nCode)
    {
    case KEY_UP:
        return KEY_LEFT;
    case KEY_DOWN:
        return KEY_RIGHT;
    case KEY_LEFT:
        return KEY_DOWN;
    case KEY_RIGHT:
        return KEY_UP;
    default:
        return nCode;
    }
}

// The shown paragraph next to nPara in that direction; nPara itself at the end.
sal_uInt16 shownNeighbour(const EditEngine& rEngine, sal_uInt16 nPara, bool bForward)
{
    // The index runs as an int so that a step before paragraph 0 gives -1 and ends the loop
    // instead of wrapping to 65535. Callers take a result equal to nPara as the sign that there is
    // nowhere to go.
    const sal_uInt16 nCount = rEngine.GetParagraphCount();
    for (int i = int(nPara) + (bForward ? 1 : -1); i >= 0 && i < nCount; i += bForward ? 1 : -1)
        if (rEngine.IsParagraphShown(sal_uInt16(i)))
            return sal_uInt16(i);
    return nPara;
}
} // namespace

EditView::EditView(EditEngine* pEngine, Window* pWindow) : mpEngine(pEngine), mpWindow(pWindow)
{
    // Without a window the output area is left alone, and the methods that paint or handle the
    // mouse return early; editing and selecting still work.
    if (mpWindow)
        maOutArea = Rectangle(Point(0, 0), mpWindow->GetOutputSizePixel());
}

// Limits both ends to the text but keeps their order, so a backward selection stays backward. The
// engine must hold at least one paragraph, as the last index is the count less one.
ESelection EditView::clamp(const ESelection& rSel) const
{
    ESelection aSel(rSel);
    const sal_uInt16 nLast = sal_uInt16(mpEngine->GetParagraphCount() - 1);
    // Paragraphs are limited before positions, because each position is measured against the
    // length of the paragraph it ends up in. With two paragraphs, the second of 5 characters, an
    // end of (0xFFFF, 0xFFFF) becomes (1, 5).
    aSel.nStartPara = std::min(aSel.nStartPara, nLast);
    aSel.nEndPara = std::min(aSel.nEndPara, nLast);
    aSel.nStartPos = std::min(aSel.nStartPos, mpEngine->GetTextLen(aSel.nStartPara));
    aSel.nEndPos = std::min(aSel.nEndPos, mpEngine->GetTextLen(aSel.nEndPara));
    return aSel;
}

// Goes out through the engine's own notification, the type that EENotification2Hint turns into a
// selection hint.
void EditView::selectionChanged()
{
    EENotify aNotify;
    aNotify.eNotificationType = EE_NOTIFY_TEXTVIEWSELECTIONCHANGED;
    mpEngine->CallNotify(aNotify);
}

void EditView::SetSelection(const ESelection& rSel)
{
    maSel = clamp(rSel);
    // A new selection ends a run of Up and Down keys; handleKey puts the kept column back after
    // its own call of this method.
    mnUpDownX = -1;
    Invalidate();
    selectionChanged();
}

rtl::OUString EditView::GetSelected() const
{
    // The engine's text may have changed under the view.
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    return mpEngine->GetText(aSel);
}

// Other programs get the fields as they show, not the character they stand on.
rtl::OUString EditView::shownSelection() const
{
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    return mpEngine->GetShownText(aSel);
}

void EditView::InsertField(const QfxPoolItem& rField)
{
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    // The field takes the place of the selected range and stands on a single character, hence the
    // caret one position behind the start.
    mpEngine->QuickInsertField(rField, aSel);
    maSel = clamp(ESelection(aSel.nStartPara, sal_uInt16(aSel.nStartPos + 1)));
    Invalidate();
    selectionChanged();
}

// Accepts a caret directly before the field or a selection of exactly its one character. The
// pointer belongs to the paragraph's attribute, so it must not be used after an edit that drops
// the attribute.
const QvxFieldItem* EditView::GetFieldAtSelection() const
{
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    if (aSel.nStartPara != aSel.nEndPara || aSel.nEndPos - aSel.nStartPos > 1)
        return nullptr;
    // Other attributes may start at the same position, so the search goes on until one of them
    // holds a field item.
    for (const EECharAttrib& rAttrib : mpEngine->GetCharAttribs(aSel.nStartPara))
        if (rAttrib.nStart == aSel.nStartPos)
            if (const auto* pField = dynamic_cast<const QvxFieldItem*>(rAttrib.pItem.get()))
                return pField;
    return nullptr;
}

namespace
{
// The most proposals the spelling popup offers.
constexpr size_t MAX_PROPOSALS = 15;
constexpr sal_uInt16 STR_SPELL_IGNORE_ALL = 10920;
constexpr sal_uInt16 STR_SPELL_DIALOG = 10921;

// The marked word the position of the paragraph lies in or at an end of.
std::optional<ESelection> wrongWordAt(const EditEngine& rEngine, sal_uInt16 nPara, sal_Int32 nPos)
{
    // Both ends count: a marked word from 4 to 9 is found with the caret at 4, at 9 or between.
    // Where two ranges touch, the first in the list wins.
    for (const EEWrongRange& r : rEngine.GetWrongList(nPara))
        if (r.nStart <= nPos && nPos <= r.nEnd)
            return ESelection(nPara, sal_uInt16(r.nStart), nPara, sal_uInt16(r.nEnd));
    return std::nullopt;
}
} // namespace

bool EditView::IsWrongSpelledWordAtPos(const Point& rPosPixel) const
{
    if (!mpWindow)
        return false;
    const Point aAt = positionAt(rPosPixel);
    // positionAt gives the character index in X and the paragraph in Y, so the two are passed on
    // in swapped order.
    return wrongWordAt(*mpEngine, sal_uInt16(aAt.Y()), aAt.X()).has_value();
}

bool EditView::IsCursorAtWrongSpelledWord() const
{
    const ESelection aSel = GetSelection();
    return wrongWordAt(*mpEngine, aSel.nEndPara, aSel.nEndPos).has_value();
}

// Looks for a marked word under the pointer first and then at the caret, selects it, and lets the
// menu's result decide: a proposal replaces the word, the two commands go to the callback.
void EditView::ExecuteSpellPopup(const Point& rPosPixel, const Link& rCallback)
{
    if (!mpWindow)
        return;
    const Point aAt = positionAt(rPosPixel);
    const ESelection aCaret = GetSelection();
    std::optional<ESelection> oWord = wrongWordAt(*mpEngine, sal_uInt16(aAt.Y()), aAt.X());
    if (!oWord)
        oWord = wrongWordAt(*mpEngine, aCaret.nEndPara, aCaret.nEndPos);
    if (!oWord)
        return;
    const rtl::OUString aWord = mpEngine->GetText(oWord->nStartPara)
                                    .copy(oWord->nStartPos, oWord->nEndPos - oWord->nStartPos);
    // Selecting the word shows what the menu is about, and it also makes the later InsertText
    // replace the word instead of adding to it.
    SetSelection(*oWord);
    std::vector<rtl::OUString> aProposals;
    if (const auto& pSpeller = mpEngine->GetSpeller())
        aProposals = pSpeller->getAlternatives(
            aWord, mpEngine->GetLanguage(oWord->nStartPara, oWord->nStartPos));
    // The smaller of the two sizes can just shorten the list, so no empty proposals are appended.
    aProposals.resize(std::min(aProposals.size(), MAX_PROPOSALS));
    PopupMenu aMenu;
    // Proposal ids begin at 1, which leaves 0 for no proposal; id 1 stands for aProposals[0].
    for (size_t i = 0; i < aProposals.size(); ++i)
        aMenu.InsertItem(sal_uInt16(i + 1), aProposals[i]);
    if (!aProposals.empty())
        aMenu.InsertSeparator();
    aMenu.InsertItem(SPELL_MENU_IGNORE, QvxResId(STR_SPELL_IGNORE_ALL).toString());
    aMenu.InsertItem(SPELL_MENU_DIALOG, QvxResId(STR_SPELL_DIALOG).toString());
    const sal_uInt16 nChosen = aMenu.Execute(mpWindow, rPosPixel);
    // This range is tested before the commands, so the ids of the two commands must lie above
    // MAX_PROPOSALS.
    if (nChosen >= 1 && nChosen <= aProposals.size())
    {
        InsertText(aProposals[nChosen - 1]);
        return;
    }
    // The info lives on the stack and the callback gets its address, so a handler may use it just
    // for the length of the call.
    SpellCallbackInfo aInfo;
    aInfo.aWord = aWord;
    switch (nChosen)
    {
    case SPELL_MENU_IGNORE:
        // The word's marks go before the callback runs, so the handler already finds the engine
        // without them.
        mpEngine->RemoveWrongWord(aWord);
        aInfo.nCommand = SPELLCMD_IGNOREWORD;
        rCallback.Call(&aInfo);
        break;
    case SPELL_MENU_DIALOG:
        aInfo.nCommand = SPELLCMD_STARTSPELLDLG;
        rCallback.Call(&aInfo);
        break;
    default: // closed: the word stays selected, as the menu showed it
        break;
    }
}

void EditView::RemoveHyperlinkAtSelection()
{
    const QvxFieldItem* pItem = GetFieldAtSelection();
    const auto* pURL = pItem ? dynamic_cast<const QvxURLField*>(pItem->GetField()) : nullptr;
    // Fields of other kinds, and positions without a field, are left as they are.
    if (!pURL)
        return;
    // Copied: the field goes with the text it is replaced by.
    const rtl::OUString aText =
        pURL->GetRepresentation().isEmpty() ? pURL->GetURL() : pURL->GetRepresentation();
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    // GetFieldAtSelection also accepts a bare caret, so the selection is first set to the field's
    // one character; otherwise the text would be inserted beside the field.
    maSel = ESelection(aSel.nStartPara, aSel.nStartPos, aSel.nStartPara,
                       sal_uInt16(aSel.nStartPos + 1));
    InsertText(aText, true);
}

// Replaces the selection. When the engine refuses the text, the method returns false with text and
// selection unchanged and no notification sent.
bool EditView::InsertText(const rtl::OUString& rText, bool bSelect)
{
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    if (!mpEngine->CanInsertText(rText, aSel))
        return false;
    mpEngine->QuickInsertText(rText, aSel);
    // The caret lands after the text, which may span paragraphs.
    sal_uInt16 nPara = aSel.nStartPara;
    // Each line feed opens a paragraph: "ab\ncd" inserted at paragraph 2, position 3 leaves the
    // caret in paragraph 3 at position 2.
    sal_Int32 nPos = aSel.nStartPos;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        if (rText[i] == u'\n')
        {
            ++nPara;
            nPos = 0;
        }
        else
            ++nPos;
    }
    const ESelection aEnd(nPara, sal_uInt16(nPos));
    maSel = bSelect ? ESelection(aSel.nStartPara, aSel.nStartPos, nPara, sal_uInt16(nPos)) : aEnd;
    // The end was counted from the text passed in, not read back from the engine, so it is limited
    // to what the paragraphs really hold.
    maSel = clamp(maSel);
    Invalidate();
    selectionChanged();
    return true;
}

void EditView::InsertLineBreak()
{
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    // A line break stays within the paragraph and takes one position, unlike the line feed given
    // to InsertText, which starts a new paragraph.
    mpEngine->QuickInsertLineBreak(aSel);
    maSel = ESelection(aSel.nStartPara, sal_uInt16(aSel.nStartPos + 1));
    Invalidate();
    selectionChanged();
}

void EditView::DeleteSelected()
{
    maSel = clamp(maSel);
    // Without a range nothing is deleted, repainted or notified; handleKey counts on that for
    // Backspace at the text's start and Delete at its end.
    if (!maSel.HasRange())
        return;
    ESelection aSel(maSel);
    aSel.Adjust();
    mpEngine->QuickDelete(aSel);
    // The adjusted start comes before the deleted text, so it stays valid after the deletion,
    // whichever way the selection was made.
    maSel = ESelection(aSel.nStartPara, aSel.nStartPos);
    Invalidate();
    selectionChanged();
}

void EditView::Cut()
{
    if (!HasSelection())
        return;
    // Copying has to come first, since the deletion collapses the selection it reads.
    Copy();
    DeleteSelected();
}

void EditView::Copy()
{
    // With nothing selected the clipboard keeps its content.
    if (mpWindow && HasSelection())
        guikit::TextDataObject::CopyStringTo(shownSelection(), mpWindow->GetClipboard());
}

bool EditView::Paste()
{
    if (!mpWindow)
        return false;
    rtl::OUString aText;
    // True only if the clipboard gave a text and the engine took it.
    return TransferableDataHelper::CreateFromSystemClipboard(mpWindow).GetString(1, aText) &&
           InsertText(aText, false);
}

void EditView::offerSelection()
{
    // As X programs do, what is selected is other programs' to paste by a middle click; the
    // clipboard stays as it was.
    if (mpWindow && HasSelection())
        guikit::TextDataObject::CopyStringTo(shownSelection(), mpWindow->GetPrimarySelection());
}

bool EditView::PostKeyEvent(const KeyEvent& rKEvt)
{
    // The selection is limited before and after the key, so the comparison below is between
    // positions that lie in the text.
    const ESelection aBefore = clamp(maSel);
    const bool bTaken = handleKey(rKEvt);
    // Offered just when a key leaves a selection that differs from the one before, so plain typing
    // and caret moves leave the primary selection alone.
    if (bTaken && HasSelection() && !(clamp(maSel) == aBefore))
        offerSelection();
    return bTaken;
}

// Returns whether the key was used up; a key that is known but has nothing to do, such as Left at
// the text's start, still counts as used.
bool EditView::handleKey(const KeyEvent& rKEvt)
{
    maSel = clamp(maSel);
    // Only Up and Down go on with a run of them.
    const long nKeptX = mnUpDownX;
    // Cleared for every key up front; the Up and Down branch stores the column again, so another
    // key between two Downs makes the next one measure afresh.
    mnUpDownX = -1;
    const KeyCode& rCode = rKEvt.GetKeyCode();
    const bool bShift = rCode.IsShift();
    sal_uInt16 nPara = maSel.nEndPara;
    sal_uInt16 nPos = maSel.nEndPos;
    const sal_uInt16 nLast = sal_uInt16(mpEngine->GetParagraphCount() - 1);
    auto moveTo = [&](sal_uInt16 nNewPara, sal_uInt16 nNewPos)
    { moveCaretTo(nNewPara, nNewPos, bShift); };
    const sal_uInt16 nCode = mpEngine->IsVertical() ? turnedKey(rCode.GetCode()) : rCode.GetCode();
    // Tested on the turned code, so in vertical text the word moves follow the direction of the
    // text too. With Mod2 held as well, the key falls through to the single step below.
    if ((nCode == KEY_LEFT || nCode == KEY_RIGHT) && rCode.IsMod1() && !rCode.IsMod2())
    {
        const EPosition aFrom{nPara, nPos};
        const EPosition aTo =
            nCode == KEY_LEFT ? mpEngine->WordLeft(aFrom) : mpEngine->WordRight(aFrom);
        moveTo(aTo.nPara, aTo.nIndex);
        return true;
    }
    switch (nCode)
    {
    case KEY_LEFT:
    {
        const sal_uInt16 nPrev = shownNeighbour(*mpEngine, nPara, false);
        // Within the paragraph the caret goes back one; at position 0 it goes to the end of the
        // shown paragraph before. With none there, moveTo on the same place still collapses a
        // selection unless Shift is held.
        if (nPos > 0)
            moveTo(nPara, sal_uInt16(nPos - 1));
        else if (nPrev != nPara)
            moveTo(nPrev, mpEngine->GetTextLen(nPrev));
        else
            moveTo(nPara, nPos);
        return true;
    }
    case KEY_RIGHT:
    {
        const sal_uInt16 nNext = shownNeighbour(*mpEngine, nPara, true);
        if (nPos < mpEngine->GetTextLen(nPara))
            moveTo(nPara, sal_uInt16(nPos + 1));
        else if (nNext != nPara)
            moveTo(nNext, 0);
        else
            moveTo(nPara, nPos);
        return true;
    }
    case KEY_UP:
    case KEY_DOWN:
    {
        long nX = nKeptX;
        // A negative nX asks lineMove to fill in the caret's own column.
        const ESelection aTo = lineMove(nPara, nPos, nCode == KEY_DOWN, nX);
        moveTo(aTo.nEndPara, aTo.nEndPos);
        // Must follow moveTo, as SetSelection clears the column. Keeping it lets the caret pass a
        // short line and return to its old column on a longer one.
        mnUpDownX = nX;
        return true;
    }
    case KEY_HOME:
    case KEY_END:
    {
        const bool bEnd = nCode == KEY_END;
        if (rCode.IsMod1())
        {
            moveTo(bEnd ? nLast : 0, bEnd ? mpEngine->GetTextLen(nLast) : 0);
            return true;
        }
        EditLayout& rLayout = mpEngine->layout();
        // Home and End go by the line as laid out, which may be a part of a wrapped paragraph.
        const size_t nLine = rLayout.CaretAt(nPara, nPos).nLine;
        moveTo(nPara, bEnd ? rLayout.LineEnd(nPara, nLine) : rLayout.LineStart(nPara, nLine));
        return true;
    }
    case KEY_BACKSPACE:
    case KEY_DELETE:
        // Without a range, the neighbouring character is selected and then deleted like a
        // selection. At a paragraph's edge the range spans the paragraph boundary instead, for
        // example from the end of paragraph 1 to the start of paragraph 2, so that deleting it
        // joins the two.
        if (!maSel.HasRange())
        {
            const bool bBack = nCode == KEY_BACKSPACE;
            if (bBack && (nPos > 0 || nPara > 0))
                maSel = nPos > 0
                            ? ESelection(nPara, sal_uInt16(nPos - 1), nPara, nPos)
                            : ESelection(sal_uInt16(nPara - 1),
                                         mpEngine->GetTextLen(sal_uInt16(nPara - 1)), nPara, 0);
            else if (!bBack && (nPos < mpEngine->GetTextLen(nPara) || nPara < nLast))
                maSel = nPos < mpEngine->GetTextLen(nPara)
                            ? ESelection(nPara, nPos, nPara, sal_uInt16(nPos + 1))
                            : ESelection(nPara, nPos, sal_uInt16(nPara + 1), 0);
        }
        DeleteSelected();
        return true;
    case KEY_RETURN:
        // Left unused, so the caller may give Return with a modifier another meaning.
        if (rCode.IsMod1() || rCode.IsMod2())
            return false;
        if (bShift)
            InsertLineBreak();
        else
            InsertText(rtl::OUString(u"\n"));
        return true;
    default:
        break;
    }
    if (rCode.IsMod1() && rCode.GetCode() == KEY_A)
    {
        // The end lies past the text on purpose; SetSelection limits it to the last paragraph's
        // end.
        SetSelection(ESelection(0, 0, 0xFFFF, 0xFFFF));
        return true;
    }
    // Tab is named by its character, so it is typed whether or not the event counts as simple
    // character input.
    if (rKEvt.IsSimpleCharInput() || rKEvt.GetCharCode() == u'\t')
    {
        InsertText(rtl::OUString(rKEvt.GetCharCode()));
        return true;
    }
    return false;
}

// Gives the place one line up or down as a collapsed selection. rX is the wanted column: a
// negative value is replaced by the caret's, another is kept, so a run of moves aims at the same
// column.
ESelection EditView::lineMove(sal_uInt16 nPara, sal_uInt16 nPos, bool bDown, long& rX)
{
    EditLayout& rLayout = mpEngine->layout();
    const EditLayout::Caret aCaret = rLayout.CaretAt(nPara, nPos);
    if (rX < 0)
        rX = aCaret.nX;
    const long nX = rX;
    const sal_uInt16 nLines = mpEngine->GetLineCount(nPara);
    // While the paragraph has a further line in that direction, the move stays inside it.
    if (bDown ? aCaret.nLine + 1 < nLines : aCaret.nLine > 0)
    {
        const size_t nLine = bDown ? aCaret.nLine + 1 : aCaret.nLine - 1;
        return ESelection(nPara, rLayout.PositionOnLine(nPara, nLine, nX));
    }
    const sal_uInt16 nTo = shownNeighbour(*mpEngine, nPara, bDown);
    // Past the first line the caret goes to the text's start, past the last to its end.
    if (nTo == nPara)
        return ESelection(nPara, bDown ? mpEngine->GetTextLen(nPara) : 0);
    const size_t nLine =
        bDown ? 0 : size_t(std::max<sal_uInt16>(1, mpEngine->GetLineCount(nTo)) - 1);
    return ESelection(nTo, rLayout.PositionOnLine(nTo, nLine, nX));
}

Point EditView::textOrigin() const
{
    // Where the text's own origin falls in the window: an output area starting at 100 with the
    // view scrolled by 30 puts it at 70.
    return Point(maOutArea.Left() - maVisArea.Left(), maOutArea.Top() - maVisArea.Top());
}

Point EditView::positionAt(const Point& rWindowPt) const
{
    const EPosition aPos = mpEngine->FindDocPosition(docPointAt(rWindowPt));
    return Point(aPos.nIndex, aPos.nPara);
}

void EditView::moveCaretTo(sal_uInt16 nPara, sal_uInt16 nPos, bool bExtend)
{
    // When extending, the start stays as the anchor and just the end moves, so the end may come
    // before the start; users of the range adjust a copy first.
    SetSelection(bExtend ? ESelection(maSel.nStartPara, maSel.nStartPos, nPara, nPos)
                         : ESelection(nPara, nPos));
}

bool EditView::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (!mpWindow || !rMEvt.IsLeft())
        return false;
    maSel = clamp(maSel);
    const Point aAt = positionAt(rMEvt.GetPosPixel());
    const sal_uInt16 nPara = sal_uInt16(aAt.Y());
    const sal_uInt16 nPos = sal_uInt16(aAt.X());
    // Both mouse states are dropped at each press, so a release that went elsewhere cannot carry
    // over into this one.
    mbSelecting = false;
    mbDragPending = false;
    switch (PressRun(rMEvt.GetClicks()))
    {
    case PRESS_WORD:
        SetSelection(
            mpEngine->GetWord(ESelection(nPara, nPos), EE_WORDTYPE_ANYWORD_IGNOREWHITESPACES));
        offerSelection();
        break;
    case PRESS_PARAGRAPH:
        SetSelection(ESelection(nPara, 0, nPara, mpEngine->GetTextLen(nPara)));
        offerSelection();
        break;
    case PRESS_CARET:
    default:
        // A plain press on the selection may begin a text drag, so the caret is not moved yet:
        // MouseMove starts the drag once the pointer has gone far enough, otherwise MouseButtonUp
        // places the caret.
        if (!rMEvt.IsShift() && IsSelectionAtPos(rMEvt.GetPosPixel()))
        {
            mbDragPending = true;
            maDragPress = rMEvt.GetPosPixel();
            break;
        }
        // Later presses of a run count as single ones again.
        moveCaretTo(nPara, nPos, rMEvt.IsShift());
        // From here on MouseMove extends the selection. Word and paragraph presses leave this off,
        // so a small move after them does not change what they selected.
        mbSelecting = true;
        break;
    }
    return true;
}

bool EditView::MouseButtonUp(const MouseEvent& rMEvt)
{
    if (!mpWindow || !rMEvt.IsLeft())
        return false;
    // A drag's selection is offered once, when it ends.
    if (mbSelecting)
        offerSelection();
    mbSelecting = false;
    // The drag is finished before the pending press is looked at, since its release drops text
    // instead of placing the caret.
    if (IsDraggingText())
        return endTextDrag(rMEvt);
    if (mbDragPending)
    {
        // The press on the selection was a click: the caret goes there.
        mbDragPending = false;
        const Point aAt = positionAt(rMEvt.GetPosPixel());
        moveCaretTo(sal_uInt16(aAt.Y()), sal_uInt16(aAt.X()), false);
    }
    return true;
}

bool EditView::MouseMove(const MouseEvent& rMEvt)
{
    if (!mpWindow)
        return false;
    // A move without the left button held ends a drag whose release went elsewhere.
    if (mbSelecting && !rMEvt.IsLeft())
        mbSelecting = false;
    if (mbDragPending && !rMEvt.IsLeft())
        mbDragPending = false;
    // The larger of the two axis distances counts: 2 pixels across and 5 down make 5.
    if (mbDragPending &&
        std::max(std::labs(rMEvt.GetPosPixel().X() - maDragPress.X()),
                 std::labs(rMEvt.GetPosPixel().Y() - maDragPress.Y())) >= DRAG_START_PIXELS)
        beginTextDrag();
    if (IsDraggingText())
    {
        const EPosition aAt = mpEngine->FindDocPosition(docPointAt(rMEvt.GetPosPixel()));
        // Repaints when the drop place changes, not at each pointer move over the same character.
        if (!moDropAt || moDropAt->nPara != aAt.nPara || moDropAt->nIndex != aAt.nIndex)
        {
            moDropAt = aAt;
            Invalidate();
        }
    }
    if (mbDragPending || IsDraggingText())
        return true;
    if (!mbSelecting)
        return true;
    const Point aAt = positionAt(rMEvt.GetPosPixel());
    const ESelection aSel(maSel.nStartPara, maSel.nStartPos, sal_uInt16(aAt.Y()),
                          sal_uInt16(aAt.X()));
    // Pointer moves that stay at the same character position cause no repaint and no notification.
    if (!(clamp(aSel) == clamp(maSel)))
        SetSelection(aSel);
    return true;
}

// Uses the window without a test, so callers check it first, as Invalidate does.
Rectangle EditView::shownArea() const
{
    // The text may run past the output area (a frame too small for it), and a selected
    // paragraph end shows a band behind its line's end.
    Rectangle aArea(maOutArea);
    const Point aOrigin = textOrigin();
    const long nHigh = GetTextHeight();
    const long nWide = GetTextWidth();
    // Vertical text stands its lines side by side: either extent may run either way.
    const Size aText = mpEngine->IsVertical() ? Size(std::max(nHigh, nWide), std::max(nHigh, nWide))
                                              : Size(nWide + nHigh / 4 + 1, nHigh + 1);
    aArea.Union(Rectangle(aOrigin, aText));
    if (mnTurn)
    {
        Polygon aTurned(aArea);
        // The turn is in hundredths of a degree: 9000 gives pi / 2. The area is turned corner by
        // corner, and the box around the result is what needs repainting.
        const double f = mnTurn * M_PI / 18000.0;
        for (sal_uInt16 i = 0; i < aTurned.GetSize(); ++i)
            RotatePoint(aTurned[i], maTurnPivot, std::sin(f), std::cos(f));
        aArea = aTurned.GetBoundRect();
    }
    // Edges of anti-aliased glyphs and the caret's two pixels reach past the logical area.
    const Size aMargin = mpWindow->PixelToLogic(Size(2, 2));
    aArea.Left() -= aMargin.Width();
    aArea.Top() -= aMargin.Height();
    aArea.Right() += aMargin.Width();
    aArea.Bottom() += aMargin.Height();
    return aArea;
}

void EditView::Invalidate()
{
    if (!mpWindow)
        return;
    // Where the text was shown and where it shows now, not the whole window: a key in a shape's
    // text repaints the shapes about it only.
    const Rectangle aShown = shownArea();
    Rectangle aArea(maInvalidatedArea);
    // Before the first call there is no earlier area to join.
    if (aArea.IsEmpty())
        aArea = aShown;
    else
        aArea.Union(aShown);
    // Stores the present area alone, not the union, so the repainted region does not grow from
    // call to call.
    maInvalidatedArea = aShown;
    mpWindow->Invalidate(aArea);
}

long EditView::GetTextHeight() const
{
    return long(mpEngine->GetTextHeight());
}

long EditView::GetTextWidth() const
{
    return long(mpEngine->CalcTextWidth());
}

// Each selected piece of a line gets a band from the caret place at its start to the one at its
// end; a selection going on past a line's end reaches the end of the line's text.
std::vector<Rectangle> EditView::GetSelectionBands() const
{
    std::vector<Rectangle> aBands;
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    if (!aSel.HasRange())
        return aBands;
    const Point aOrigin = textOrigin();
    EditLayout& rLayout = mpEngine->layout();
    const qdr::LaidText& rLaid = rLayout.Laid();
    for (sal_uInt16 p = aSel.nStartPara; p <= aSel.nEndPara && p < rLaid.aParas.size(); ++p)
    {
        if (!rLayout.IsShown(p))
            continue;
        const qdr::LaidPara& rPara = rLaid.aParas[p];
        const sal_uInt16 nFrom = p == aSel.nStartPara ? aSel.nStartPos : 0;
        // On paragraphs before the last selected one the range runs to the paragraph's end; the
        // first starts at the selection's start and the others at 0.
        const sal_uInt16 nTo = p == aSel.nEndPara ? aSel.nEndPos : mpEngine->GetTextLen(p);
        for (size_t nLine = 0; nLine < rPara.aLines.size(); ++nLine)
        {
            const sal_uInt16 nStart = rLayout.LineStart(p, nLine);
            const sal_uInt16 nEnd = nStart + mpEngine->GetLineLen(p, sal_uInt16(nLine));
            const sal_uInt16 nA = std::max(nFrom, nStart);
            const sal_uInt16 nB = std::min(nTo, nEnd);
            // An empty overlap is skipped unless it is on the paragraph's last line and the
            // selection goes on below. That exception makes an empty paragraph inside the
            // selection visible.
            if (nA > nB || (nA == nB && !(p < aSel.nEndPara && nLine + 1 == rPara.aLines.size())))
                continue;
            const long nLeft = rLayout.XOnLine(p, nLine, nA);
            // A selected paragraph end shows as a little band behind the text.
            long nRight = rLayout.XOnLine(p, nLine, nB);
            if (nA == nB)
                nRight += std::max(1L, rPara.aLines[nLine].nHeight / 4);
            const qdr::TextLine& rLine = rPara.aLines[nLine];
            const long nTop = rPara.nTop + rLine.nTop;
            // Rectangles include their last coordinate, hence the -1. The band is built in layout
            // coordinates, turned by ToPaper, and then moved to the window.
            Rectangle aBand =
                rLayout.ToPaper(Rectangle(nLeft, nTop, nRight - 1, nTop + rLine.nHeight - 1));
            aBand.Move(aOrigin.X(), aOrigin.Y());
            aBands.push_back(aBand);
        }
    }
    return aBands;
}

void EditView::paintSelection()
{
    const std::vector<Rectangle> aBands = GetSelectionBands();
    if (aBands.empty())
        return;
    // Changes the window's colours without restoring them; Paint calls it between Push and Pop.
    mpWindow->SetLineColor();
    mpWindow->SetFillColor(SELECTION_COLOUR);
    for (const Rectangle& rBand : aBands)
        mpWindow->DrawRect(rBand);
}

void EditView::Paint(const Rectangle&)
{
    if (!mpWindow)
        return;
    EditLayout& rLayout = mpEngine->layout();
    const qdr::LaidText& rLaid = rLayout.Laid();
    const Point aOrigin = textOrigin();
    mpWindow->Push();
    mpWindow->IntersectClipRegion(maOutArea);
    // The bands come before the glyphs, which would otherwise be covered.
    paintSelection();
    const bool bVertical = mpEngine->IsVertical();
    const Point aTurn = rLayout.TurnOrigin();
    const Point aPen(aOrigin.X() + aTurn.X(), aOrigin.Y() + aTurn.Y());
    for (const qdr::LaidPara& rPara : rLaid.aParas)
    {
        if (!rLayout.IsShown(rPara.nPara))
            continue;
        // The pen already includes the layout's turn origin, so vertical text needs just the turn
        // itself passed along.
        qdr::PaintLaidPara(*mpWindow, rPara, aPen, bVertical ? qdr::VERTICAL_TURN : 0,
                           mpEngine->GetBackgroundColor());
        const Point aStart = rLayout.ToPaper(Rectangle(Point(0, rPara.nTop), Size(1, 1))).TopLeft();
        // What the engine's owner draws in front of a paragraph stands left of the text,
        // outside the output area the text is clipped to.
        mpWindow->Pop();
        mpEngine->PaintingFirstLine(
            rPara.nPara, Point(aOrigin.X() + aStart.X(), aOrigin.Y() + aStart.Y()), *mpWindow);
        // Sets up the clipping again for the next paragraph and keeps Push and Pop paired, so the
        // Pop after the loop matches.
        mpWindow->Push();
        mpWindow->IntersectClipRegion(maOutArea);
    }
    mpWindow->SetLineColor();
    mpWindow->SetFillColor(mpEngine->GetAutoColor());
    // The caret is drawn last, over the text and the bands.
    mpWindow->DrawRect(GetCaretRect());
    mpWindow->Pop();
}

Rectangle EditView::GetCaretRect() const
{
    if (!mpWindow)
        return Rectangle();
    // Two pixels thick at the selection's end, across the line.
    EditLayout& rLayout = mpEngine->layout();
    const ESelection aSel = GetSelection();
    const EditLayout::Caret aCaret = rLayout.CaretAt(aSel.nEndPara, aSel.nEndPos);
    const Size aTwo = mpWindow->PixelToLogic(Size(2, 2));
    // The thickness is given along the layout's line. For vertical text that direction runs down
    // the window, so the pixel height is converted; at least one unit keeps the caret visible when
    // zoomed in.
    const long nWide = std::max(1L, mpEngine->IsVertical() ? aTwo.Height() : aTwo.Width());
    Rectangle aBar = rLayout.ToPaper(
        Rectangle(Point(aCaret.nX, aCaret.nTop), Size(nWide, std::max(1L, aCaret.nHeight))));
    const Point aOrigin = textOrigin();
    aBar.Move(aOrigin.X(), aOrigin.Y());
    return aBar;
}
