#pragma once

// A view of an edit engine in a window: the selection, typing and caret keys, mouse placement
// of the caret, the clipboard, and painting of the paragraphs, one line each, in the window's
// pixels. Selection changes reach the engine's notification handler.

#include <shapekit/editeng.hxx>

#include <basetools/gen.hxx>
#include <rtl/ustring.hxx>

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
    // caret stands after it.
    void InsertText(const rtl::OUString& rText, bool bSelect = false);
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
    // The selection as plain text through the window's clipboard; Paste inserts plain text.
    void Cut();
    void Copy();
    void Paste();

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

    // Typing, Backspace, Delete, Return and the caret keys (with Shift extending); false for
    // every other key.
    bool PostKeyEvent(const KeyEvent& rKEvt);
    // A left press puts the caret at the character nearest to the point.
    bool MouseButtonDown(const MouseEvent& rMEvt);
    bool MouseButtonUp(const MouseEvent& rMEvt);
    bool MouseMove(const MouseEvent& rMEvt);

    // In the window's pixels.
    void SetOutputArea(const Rectangle& rRect) { maOutArea = rRect; }
    const Rectangle& GetOutputArea() const { return maOutArea; }
    // The part of the text shown, in pixels of the text.
    void SetVisArea(const Rectangle& rRect) { maVisArea = rRect; }
    const Rectangle& GetVisArea() const { return maVisArea; }
    // The height of all paragraphs and the width of the widest one, in pixels.
    long GetTextHeight() const;
    long GetTextWidth() const;
    void ShowCursor() {}
    void Paint(const Rectangle& rRect);

private:
    ESelection clamp(const ESelection& rSel) const;
    Point positionAt(const Point& rWindowPt) const;
    long lineHeight() const;
    void selectionChanged();

    EditEngine* mpEngine;
    Window* mpWindow;
    ESelection maSel;
    Rectangle maOutArea;
    Rectangle maVisArea;
};
