// A view of an edit engine in a window: the selection, typing and caret keys, mouse placement
// of the caret, the clipboard, and painting of the engine's lines with the selection and the
// caret. The window's logical units are the engine's reference device's. Selection changes
// reach the engine's notification handler.

#pragma once

#include <shapekit/editeng.hxx>

#include <basetools/gen.hxx>
#include <rtl/ustring.hxx>

#include <vector>

class KeyEvent;
class Link;
class MouseEvent;
class QvxFieldItem;
class QvxSearchItem;
class Window;

class EditView
{
public:
    EditView(EditEngine* pEngine, Window* pWindow);
    EditView(const EditView&) = delete;
    EditView& operator=(const EditView&) = delete;

    EditEngine* GetEditEngine() const { return mpEngine; }
    Window* GetWindow() const { return mpWindow; }

    // The selection keeps its direction (start is the anchor, end the caret); positions
    // beyond the text are clamped to it.
    ESelection GetSelection() const { return clamp(maSel); }
    void SetSelection(const ESelection& rSel);
    bool HasSelection() const { return maSel.HasRange(); }
    rtl::OUString GetSelected() const;

    // Replaces the selection; with bSelect the inserted text becomes the selection, else the
    // caret stands after it. False, with text and selection as they were, for a text that
    // does not fit the engine (EditEngine::CanInsertText).
    bool InsertText(const rtl::OUString& rText, bool bSelect = false);
    // Replaces the selection by the field item's field; the caret stands after it.
    void InsertField(const QfxPoolItem& rField);
    // The field whose character the selection starts at, when the selection lies in one
    // paragraph and covers at most that character; null otherwise.
    const QvxFieldItem* GetFieldAtSelection() const;
    // A URL field there becomes the text it shows, without the link, and is selected.
    void RemoveHyperlinkAtSelection();

    // Whether the character nearest to the point (window pixels) or the caret stands in, or
    // at an end of, a word the online spelling marked.
    bool IsWrongSpelledWordAtPos(const Point& rPosPixel) const;
    bool IsCursorAtWrongSpelledWord() const;
    // The menu of the marked word at the point (else at the caret), opened there: the
    // speller's proposals (a chosen one replaces the word), "Ignore All" (the word's marks go
    // and the callback hears SPELLCMD_IGNOREWORD with the word) and "Spellcheck..."
    // (SPELLCMD_STARTSPELLDLG). Without a marked word nothing opens.
    void ExecuteSpellPopup(const Point& rPosPixel, const Link& rCallback);
    static constexpr sal_uInt16 SPELL_MENU_IGNORE = 100;
    static constexpr sal_uInt16 SPELL_MENU_DIALOG = 101;
    void DeleteSelected();
    // The selection as plain text through the window's clipboard; Paste inserts plain text
    // (false when there is none or it does not fit).
    void Cut();
    void Copy();
    bool Paste();

    // One step of the item's command from the selection, as the search dialog asks it. Find
    // (and find all: the view has one selection) selects the next match in the item's
    // direction; replace puts the replacement over a selected match, else selects the next
    // one; replace all replaces every match of the text. The number of matches found or
    // replaced; 0 leaves text and selection as they were.
    sal_uInt16 StartSearchAndReplace(const QvxSearchItem& rItem);
    // The spelling dialog's changed sentence into the text, as the engine's
    // ApplyChangedSentence; the dialog checks no grammar, so there is nothing to check again.
    void ApplyChangedSentence(const qvx::SpellPortions& rPortions, bool /*bRecheck*/ = false)
    {
        mpEngine->ApplyChangedSentence(*this, rPortions);
    }

    // Change of case.
    // The word at the caret (the selection's end) becomes the selection; off a word the
    // selection is the caret alone.
    void SelectCurrentWord(sal_Int16 nWordType = EE_WORDTYPE_ANYWORD_IGNOREWHITESPACES);
    // The selected text transliterated; the selection covers it afterwards. Nothing without
    // a selection.
    void TransliterateText(utl::TransliterationModules eMode);

    // Replaces the selection by a line break; the caret stands at the start of the new line.
    void InsertLineBreak();

    // Typing (over the selection), Backspace, Delete, Return (with Shift a line break) and the
    // caret keys (with Shift extending the selection); false for every other key. Left and
    // Right with Ctrl go a word (EditEngine::WordLeft, WordRight); Up and Down to the line
    // above or below, as near as it allows to where the first of a run of them started; Home
    // and End to the ends of the caret's line (with Ctrl, of the text). A key that leaves
    // another selection, as a drag's end or a double or triple press, offers the selected text
    // as the primary selection.
    bool PostKeyEvent(const KeyEvent& rKEvt);
    // A left press puts the caret at the caret place nearest to the point on the line under it
    // (with Shift, the selection's end goes there); moves with the button held drag the end
    // along until the release. A double press selects the word there, a triple one the
    // paragraph.
    bool MouseButtonDown(const MouseEvent& rMEvt);
    bool MouseButtonUp(const MouseEvent& rMEvt);
    bool MouseMove(const MouseEvent& rMEvt);
    // Whether a press's drag is under way.
    bool IsSelecting() const { return mbSelecting; }

    // In the window's logical units.
    void SetOutputArea(const Rectangle& rRect) { maOutArea = rRect; }
    const Rectangle& GetOutputArea() const { return maOutArea; }
    // Where a turned frame shows the text: the output area turned by nAngle (1/100 degree,
    // counter-clockwise) about rPivot. Clicks are turned back into it.
    void SetOutputTurn(long nAngle, const Point& rPivot)
    {
        mnTurn = nAngle;
        maTurnPivot = rPivot;
    }
    // The part of the text shown, in the engine's units from the text's top left.
    void SetVisArea(const Rectangle& rRect) { maVisArea = rRect; }
    const Rectangle& GetVisArea() const { return maVisArea; }
    // The engine's text height and the width of its widest line.
    long GetTextHeight() const;
    long GetTextWidth() const;
    void ShowCursor() {}
    // The selection's lines highlighted, the text, and the caret, within the output area.
    void Paint(const Rectangle& rRect);
    // The bands the selection covers, one for each selected piece of a line, in the window's
    // logical units (not turned by the output turn); a selected paragraph end is a narrow
    // band behind its line.
    std::vector<Rectangle> GetSelectionBands() const;

private:
    ESelection clamp(const ESelection& rSel) const;
    // The paragraph (y) and position (x) nearest to a point in window pixels.
    Point positionAt(const Point& rWindowPt) const;
    // Where the text's top left stands in the window.
    Point textOrigin() const;
    void paintSelection();
    // Where the caret (the selection's end) goes: to the position, keeping the anchor with
    // bExtend.
    void moveCaretTo(sal_uInt16 nPara, sal_uInt16 nPos, bool bExtend);
    void selectionChanged();
    // The selected text as the window's primary selection (nothing without a selection).
    void offerSelection();
    bool handleKey(const KeyEvent& rKEvt);
    // Where Up or Down takes the caret, as near as the line allows to rX (from the text's
    // left; the caret's own x where negative, which rX then becomes).
    ESelection lineMove(sal_uInt16 nPara, sal_uInt16 nPos, bool bDown, long& rX);

    EditEngine* mpEngine;
    Window* mpWindow;
    ESelection maSel;
    // Where a run of Up and Down keys started, from the text's left; -1 outside such a run.
    long mnUpDownX = -1;
    Rectangle maOutArea;
    Rectangle maVisArea;
    long mnTurn = 0;
    Point maTurnPivot;
    bool mbSelecting = false;
};
