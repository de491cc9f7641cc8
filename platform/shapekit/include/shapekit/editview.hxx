// A view of an edit engine in a window: the selection, typing and caret keys, mouse placement
// of the caret, the clipboard, and painting of the engine's lines with the selection and the
// caret. The window's logical units are the engine's reference device's. Selection changes
// reach the engine's notification handler.

#pragma once

#include <shapekit/editeng.hxx>

#include <basetools/gen.hxx>
#include <itemstore/poolitem.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <optional>
#include <vector>

class EditDragSource;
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
    ~EditView();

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
    // The field whose character lies under the point (window pixels); null elsewhere.
    const QvxFieldItem* GetFieldUnderMousePointer(const Point& rPosPixel) const;
    // Whether the point (window pixels) lies on the selected text.
    bool IsSelectionAtPos(const Point& rPosPixel) const;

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

    // The selected text one font size larger (or smaller) of the sizes a font list offers, each
    // run of it from its own size; whether anything changed (not without a selection).
    bool ChangeFontSize(bool bGrow);
    // A font height (in the unit given) one such size up or down.
    static sal_uInt32 StepFontHeight(sal_uInt32 nHeight, bool bGrow, QfxMapUnit eUnit);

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
    // A press on the selected text instead picks it up: moved a few pixels with the button
    // held, the text is dragged (as plain text to other drop targets). Released over the text
    // it moves there, with Ctrl a copy goes there; released elsewhere, the window's drop target
    // under the pointer gets it, and a move it takes removes the text here. A press on the
    // selection that does not move puts the caret there at the release.
    bool MouseButtonDown(const MouseEvent& rMEvt);
    bool MouseButtonUp(const MouseEvent& rMEvt);
    bool MouseMove(const MouseEvent& rMEvt);
    // Whether a press's drag is under way.
    bool IsSelecting() const { return mbSelecting; }
    // Whether the selected text is being dragged, and where it would land in the text (the
    // caret shows there meanwhile).
    bool IsDraggingText() const { return mpDragSource != nullptr; }
    const std::optional<EPosition>& GetDropPosition() const { return moDropAt; }
    // Where in the text a drop at the window's pixel would land; none out of the text.
    std::optional<EPosition> GetTextPositionAt(const Point& rPosPixel) const;
    // Ends the drag of the text without dropping it anywhere (the caller moves the text).
    void CancelTextDrag();
    // Pixels the pointer moves with the button held before a press on the selection drags it.
    static constexpr long DRAG_START_PIXELS = 4;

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
    // Where the caret is drawn, in the window's logical units; empty without a window.
    Rectangle GetCaretRect() const;
    // Marks for painting where the view showed its text and where it shows it now (the
    // output area, the text running past it, turned as the output is).
    void Invalidate();
    // The selection's lines highlighted, the text, and the caret, within the output area.
    void Paint(const Rectangle& rRect);
    // The bands the selection covers, one for each selected piece of a line, in the window's
    // logical units (not turned by the output turn); a selected paragraph end is a narrow
    // band behind its line.
    std::vector<Rectangle> GetSelectionBands() const;

private:
    ESelection clamp(const ESelection& rSel) const;
    rtl::OUString shownSelection() const;
    // The paragraph (y) and position (x) nearest to a point in window pixels.
    Point positionAt(const Point& rWindowPt) const;
    // Where the text's top left stands in the window.
    Point textOrigin() const;
    // What the view shows of its text now, in the window's logical units.
    Rectangle shownArea() const;
    void paintSelection();
    // Where the caret (the selection's end) goes: to the position, keeping the anchor with
    // bExtend.
    void moveCaretTo(sal_uInt16 nPara, sal_uInt16 nPos, bool bExtend);
    void selectionChanged();
    // The drag of the selected text: begun once the pointer went far enough from the press,
    // ended by the release.
    void beginTextDrag();
    bool endTextDrag(const MouseEvent& rMEvt);
    // The dragged text put at the position; the original goes when it is moved. False when
    // the position lies inside the dragged text (nothing changes).
    bool dropTextAt(sal_uInt16 nPara, sal_uInt16 nPos, bool bCopy);
    // The text point (the engine's units from the text's top left) under a window pixel.
    Point docPointAt(const Point& rWindowPt) const;
    friend class EditDragSource;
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
    // The area last invalidated, which the text may have left since.
    Rectangle maInvalidatedArea;
    long mnTurn = 0;
    Point maTurnPivot;
    bool mbSelecting = false;
    // A press on the selection that may become its drag, and where it was (window pixels).
    bool mbDragPending = false;
    Point maDragPress;
    // The running drag of the selected text, held (acquired) while it runs; it forgets the
    // view when the view goes first.
    EditDragSource* mpDragSource = nullptr;
    std::optional<EPosition> moDropAt;
};
